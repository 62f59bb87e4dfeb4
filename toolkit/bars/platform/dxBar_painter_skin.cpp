// The skin look. Every element comes from the skin information the
// look-and-feel registry keeps for the manager's skin painter, asked again at
// each use; an element the skin lacks leaves the part to the base drawing.
// Elements with transparency (or none at all) get the dock painted behind
// them first, so a translucent bar shows the dock rather than black.
#include <windows.h>

#include "cxGeometry.h"
#include "cxLookAndFeelPainters_win.h"
#include "dxBarDock_win.h"
#include "dxBarPaintUtils.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"
#include "dxSkinInfo.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsLookAndFeelPainter.h"

using namespace dxbar_paint;
using E = TdxSkinElementSlot;
using P = TdxSkinPropertySlot;

namespace {

// A selected split part by its pressed (1) and down (2) flags.
constexpr TdxSkinElementState kToolbarStates[4] = {esHot, esPressed, esHotCheck, esCheckPressed};

// A skin colour counts only when it is neither "default" nor "none".
bool Defined(TColor Color) { return Color != clDefault && Color != clNone; }

// A declared minimum wins as a whole as soon as one of its sides is positive: 0 x 5 comes back as
// 0 x 5, and only 0 x 0 falls through to the picture's own size. A null element gives 0 x 0.
TSize MinSizeOf(TdxSkinElement* AElement) {
  if (!AElement) return TSize{0, 0};
  const TSize min{AElement->MinSize()->Width(), AElement->MinSize()->Height()};
  if (min.cx > 0 || min.cy > 0) return min;
  return AElement->GetImageSize();
}

// The widths between an element's edge and its content, by side. A null element gives zeros, so a
// caller such as DockedBorderWidths can use the result without testing for a missing element.
TRect ContentOffsetOf(TdxSkinElement* AElement) {
  return AElement ? AElement->ContentOffset()->Rect() : TRect{0, 0, 0, 0};
}

bool OnStatusBar(const TdxBarItemPaintInfo& Item) { return Item.BarControl && Item.BarControl->IsStatusBar(); }

}  // namespace

// FBarCache keeps the pictures of bar bodies, drawn in DrawBarBackgroundOf; FItemCache keeps those
// of the smaller parts: grips, marks, item frames and whatever goes through DrawElement. Elements
// drawn with DrawToDC pass through neither.
TdxBarSkinPainter::TdxBarSkinPainter(TcxCustomLookAndFeelPainter* ASkinPainter)
    : TdxBarPainter(ASkinPainter),
      FBarCache(std::make_unique<TdxSkinElementCacheList>()),
      FItemCache(std::make_unique<TdxSkinElementCacheList>()) {}

TdxBarSkinPainter::~TdxBarSkinPainter() = default;

TdxSkinInfo* TdxBarSkinPainter::SkinInfo() const {
  // Through the skin painter itself: a built-in skin is read at its first use there.
  const TcxCustomLookAndFeelPainter* painter = SkinPainter();
  // The class test must come before the cast, since the manager's painter may be of another kind.
  // A null result here makes Element return null for each slot, which sends the callers to their
  // fallbacks.
  if (!painter || !painter->InheritsFrom(TdxSkinLookAndFeelPainter::StaticClass())) return nullptr;
  return static_cast<const TdxSkinLookAndFeelPainter*>(painter)->GetSkinInfo();
}

// Null stands alike for the slot None, for a painter without a skin and for a skin without this
// element. Callers need only the one test.
TdxSkinElement* TdxBarSkinPainter::Element(TdxSkinElementSlot ASlot) const {
  if (ASlot == E::None) return nullptr;
  TdxSkinInfo* info = SkinInfo();
  return info ? info->Element(ASlot) : nullptr;
}

// Returns false, with nothing painted, when the skin has no such element. Several callers use that
// result to run the base drawing instead, so it must not turn true before something is drawn.
bool TdxBarSkinPainter::DrawElement(HDC DC, TdxSkinElementSlot ASlot, const TRect& R, int AState,
                                    int AImageIndex) const {
  TdxSkinElement* element = Element(ASlot);
  if (!element) return false;
  // An index past the last picture takes the last one: index 6 of an element with 4 pictures draws
  // picture 3, so an element with fewer pictures still shows something.
  const int index = std::clamp(AImageIndex, 0, element->ImageCount() - 1);
  // Drawn through GDI+ an element costs a millisecond under Wine; a bar
  // repaints the same few at the same places, which its kept pictures copy.
  FItemCache->Draw(DC, element, index, TdxSkinElementState(AState), R);
  return true;
}

// --- Element choice ------------------------------------------------------------------------

TdxSkinElementSlot TdxBarSkinPainter::BarElementSlot(const TdxBarControlPaintInfo& Bar) {
  // The order of the tests decides: a menu wins over the bar flags, and a main menu over a status
  // bar. A status bar has the same element in both directions, as Vertical is asked only after it.
  if (Bar.Menu) return E::BarsPopupMenu;
  // A vertical main menu has no element of its own: it is a vertical bar.
  if (Bar.MainMenu) return Bar.Vertical ? E::BarsBarVertical : E::BarsMainMenu;
  if (Bar.StatusBarLike) return E::BarsStatusBar;
  return Bar.Vertical ? E::BarsBarVertical : E::BarsBar;
}

// Chooses the element whose text colour the items take, which need not be the one painted. A
// vertical bar reads the horizontal bar's colour, so a borderless bar docked at the left goes from
// BarsBarVertical to BarsBar and then to BarsDock. A floating bar (dsNone) stays at BarsBar even
// without a border.
TdxSkinElementSlot TdxBarSkinPainter::TextElementSlot(const TdxBarControlPaintInfo& Bar) {
  TdxSkinElementSlot slot = BarElementSlot(Bar);
  if (slot == E::BarsBarVertical) slot = E::BarsBar;
  // A bar without a border shows the dock, and its texts follow the dock.
  if (slot == E::BarsBar && !Bar.Menu && !Bar.HasBorder && Bar.DockingStyle != dsNone) slot = E::BarsDock;
  return slot;
}

// An item that is not selected is reported as checked without a look at Down, so callers must
// first rule out items that are neither selected nor down, as DrawGlyphFrame does. A pressed item
// whose menu is open counts as hot, not pressed, unless it is also down.
int TdxBarSkinPainter::LinkState(const TdxBarItemPaintInfo& Item) {
  if (!Item.Selected) return esChecked;
  if (Item.Down) return Item.Pressed ? esCheckPressed : esHotCheck;
  return Item.Pressed && !Item.DroppedDown ? esPressed : esHot;
}

// A horizontal main menu uses its own mark only if the skin has one, else the plain bar's. The
// slot returned may still have no element, so the caller has to look it up and test it.
TdxSkinElementSlot TdxBarSkinPainter::MarkSlot(const TdxBarControlPaintInfo& Bar) const {
  if (Bar.MainMenu && !Bar.Vertical && Element(E::BarsMainMenuCustomize)) return E::BarsMainMenuCustomize;
  return Bar.Vertical ? E::BarsBarCustomizeVertical : E::BarsBarCustomize;
}

// Follows the same rule as MarkSlot. Only the picture changes with the kind of bar: the room left
// for it comes from GripWidth, which measures BarsBarDragGrip for all of them.
TdxSkinElementSlot TdxBarSkinPainter::GripSlot(const TdxBarControlPaintInfo& Bar) const {
  if (Bar.MainMenu && !Bar.Vertical && Element(E::BarsMainMenuDrag)) return E::BarsMainMenuDrag;
  return Bar.Vertical ? E::BarsBarDragGripVertical : E::BarsBarDragGrip;
}

// The qualified call passes by this class's own FillBarBackgroundFromDock, which on a status bar
// would paint the status element instead of the dock. An opaque element needs nothing behind it
// and skips the work.
void TdxBarSkinPainter::DrawBehind(HDC DC, const TdxBarControlPaintInfo& Bar, TdxSkinElement* AElement,
                                   const TRect& R) const {
  if (!AElement || AElement->HasTransparency()) TdxBarPainter::FillBarBackgroundFromDock(DC, Bar, Bar.DockOrigin, R);
}

// --- Metrics -------------------------------------------------------------------------------

int TdxBarSkinPainter::GripWidth() const {
  // The width of the horizontal grip also serves vertical bars, where DrawBarBackgroundOf takes it
  // as the height of the strip at the top.
  TdxSkinElement* grip = Element(E::BarsBarDragGrip);
  return grip ? MinSizeOf(grip).cx : TdxBarPainter::GripWidth();
}

int TdxBarSkinPainter::MenuBeginGroupIndent() const {
  // The menu indents come from the shared flat painter, here and in SubMenuItemTextIndent, so they
  // do not depend on the skin. The base values serve only when there is no such painter.
  TdxBarFlatPainter* flat = GetSharedFlatPainter();
  return flat ? flat->MenuBeginGroupIndent() : TdxBarPainter::MenuBeginGroupIndent();
}

int TdxBarSkinPainter::SubMenuItemTextIndent(const TdxBarItemPaintInfo& Item) const {
  TdxBarFlatPainter* flat = GetSharedFlatPainter();
  return flat ? flat->SubMenuItemTextIndent(Item) : TdxBarPainter::SubMenuItemTextIndent(Item);
}

int TdxBarSkinPainter::ToolbarSeparatorSize() const {
  TdxSkinElement* separator = Element(E::BarsBarSeparator);
  return separator ? MinSizeOf(separator).cx : TdxBarPainter::ToolbarSeparatorSize();
}

int TdxBarSkinPainter::MarkSize() const {
  TdxSkinElement* mark = Element(E::BarsBarCustomize);
  return mark ? MinSizeOf(mark).cx : TdxBarPainter::MarkSize();
}

int TdxBarSkinPainter::MenuSeparatorHeight() const {
  // This height is also the band that SubMenuBeginGroupRect reserves above an item, so the
  // measured and the painted separator stay in step.
  TdxSkinElement* separator = Element(E::BarsPopupMenuSeparator);
  return separator ? MinSizeOf(separator).cy : TdxBarPainter::MenuSeparatorHeight();
}

void TdxBarSkinPainter::CalcMenuArrowMetrics(HDC DC, int TextSize, int& ArrowWidth, int& ArrowHeight) const {
  // The base call must come first because it sets both results. The skin then replaces the height
  // alone, and the width stays as the base worked it out.
  TdxBarPainter::CalcMenuArrowMetrics(DC, TextSize, ArrowWidth, ArrowHeight);
  if (TdxSkinElement* expand = Element(E::BarsPopupMenuExpandButton)) ArrowHeight = MinSizeOf(expand).cy;
}

int TdxBarSkinPainter::FloatingCaptionTextLeft(const TdxBarControlPaintInfo& Bar, TRect& Text) const {
  return TdxBarPainter::FloatingCaptionTextLeft(Bar, Text);
}

// --- Colours -------------------------------------------------------------------------------

void TdxBarSkinPainter::ItemDisabledTextColors(bool Selected, bool Flat, TColor& First, TColor& Second) const {
  TdxSkinInfo* info = SkinInfo();
  const TColor disabled = info ? info->ColorValue(P::BarsDisabledTextColor) : clDefault;
  if (Defined(disabled)) {
    // With a skin colour both results are the same, and Selected and Flat make no difference.
    First = Second = disabled;
    return;
  }
  TdxBarPainter::ItemDisabledTextColors(Selected, Flat, First, Second);
}

// clDefault is the one answer for "no colour here": a missing element and a colour of clNone both
// turn into it. Callers compare with clDefault alone, so clNone must not get through.
TColor TdxBarSkinPainter::ElementTextColor(TdxSkinElementSlot ASlot, bool Selected) const {
  TdxSkinElement* element = Element(ASlot);
  if (!element) return clDefault;
  // Button state 2 is hot: "TextColorHot" where the element has it, else its text colour.
  const TColor color = element->GetTextColor(Selected ? 2 : 1);
  return Defined(color) ? color : clDefault;
}

// No bar is known here, so the plain bar's element gives the colour. ItemTextColors refines it
// where the item's parent can be reached.
TColor TdxBarSkinPainter::ItemTextColor(bool Selected, bool Flat) const {
  const TColor color = ElementTextColor(E::BarsBar, Selected);
  return color != clDefault ? color : TdxBarPainter::ItemTextColor(Selected, Flat);
}

void TdxBarSkinPainter::ItemTextColors(bool Enabled, bool Selected, bool Flat, TColor& First, TColor& Second,
                                       const TdxBarItemControl* AItemControl) const {
  // The base result is needed even when a skin colour follows: comparing First with the default
  // colour is how an item with a colour of its own is told apart. Disabled items and items without
  // a parent keep the base colours.
  TdxBarPainter::ItemTextColors(Enabled, Selected, Flat, First, Second, AItemControl);
  TCustomdxBarControl* parent = AItemControl ? AItemControl->Parent() : nullptr;
  // An item whose style gives its own colour keeps it.
  if (!Enabled || !parent || First != ItemDefaultTextColor(Selected, Flat)) return;
  // Only the fields that TextElementSlot and BarElementSlot read are filled. If either begins to
  // read another field, it has to be set here too, or the text colour is chosen for the wrong kind
  // of bar.
  TdxBarControlPaintInfo bar;
  bar.Menu = dynamic_cast<TdxBarSubMenuControl*>(parent) != nullptr;
  bar.MainMenu = parent->IsMainMenu();
  bar.StatusBarLike = parent->IsStatusBar();
  bar.Vertical = parent->IsVertical();
  if (auto* toolbar = dynamic_cast<TdxBarControl*>(parent)) {
    bar.DockingStyle = toolbar->DockingStyle();
    // A toolbar without a bar object counts as borderless, so when docked it takes the dock's text
    // colour.
    bar.HasBorder = toolbar->Bar() && toolbar->Bar()->BorderStyle() != bbsNone;
  }
  const TColor color = ElementTextColor(TextElementSlot(bar), Selected);
  if (color != clDefault) First = Second = color;
}

void TdxBarSkinPainter::FillBarBackgroundFromDock(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& Origin,
                                                  const TRect& R) const {
  // Only a status bar with a skin element is handled here; other bars get the dock from the base.
  TdxSkinElement* status = Element(E::BarsStatusBar);
  if (!status || !Bar.StatusBarLike) return TdxBarPainter::FillBarBackgroundFromDock(DC, Bar, Origin, R);
  TdxBarClipScope clip(DC);
  // The element is stretched over Origin, the whole area, while only R may change. Drawing it into
  // R itself would squeeze the full picture into the part being repainted.
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  // The dock goes first because the status element lets it show through. In the other order it
  // would cover the element.
  if (status->HasTransparency()) TdxBarPainter::FillBarBackgroundFromDock(DC, Bar, Origin, R);
  status->DrawToDC(DC, Origin, 0, esNormal);
}

TColor TdxBarSkinPainter::CaptionTextColor() const {
  TdxSkinElement* floatBar = Element(E::BarsFloatBar);
  return floatBar && Defined(floatBar->TextColor()) ? floatBar->TextColor() : TdxBarPainter::CaptionTextColor();
}

TColor TdxBarSkinPainter::ScreenTipDescriptionColor() const {
  TdxSkinInfo* info = SkinInfo();
  const TColor color = info ? info->ColorValue(P::BarsScreenTipWindowScreenTipItem) : clDefault;
  return Defined(color) ? color : TdxBarPainter::ScreenTipDescriptionColor();
}

TColor TdxBarSkinPainter::ScreenTipHeaderColor() const {
  TdxSkinInfo* info = SkinInfo();
  const TColor color = info ? info->ColorValue(P::BarsScreenTipWindowScreenTipTitleItem) : clDefault;
  return Defined(color) ? color : TdxBarPainter::ScreenTipHeaderColor();
}

// The line is as high as the element's picture; its declared minimum size is not consulted, unlike
// for the bar and menu separators.
int TdxBarSkinPainter::ScreenTipFooterLineHeight() const {
  TdxSkinElement* line = Element(E::BarsScreenTipSeparator);
  return line ? line->GetImageSize().cy : TdxBarPainter::ScreenTipFooterLineHeight();
}

void TdxBarSkinPainter::DrawScreenTipBackground(HDC DC, const TRect& R) const {
  DrawElement(DC, E::BarsScreenTipWindow, R);
}

void TdxBarSkinPainter::DrawScreenTipFooterLine(HDC DC, const TRect& R) const {
  DrawElement(DC, E::BarsScreenTipSeparator, R);
}

// --- Items ---------------------------------------------------------------------------------

void TdxBarSkinPainter::FillItemBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, bool Solid,
                                           const TRect& R) const {
  // A brush is used only when the caller asks for a solid fill and gives one. On toolbars and
  // menus the many calls with Solid false therefore ignore the brush, even one that is not null.
  if (!(Solid && Brush)) {
    // Not solid: the bar's or menu's own picture shows behind the item.
    TdxBarControlPaintInfo bar;
    if (auto* toolbar = dynamic_cast<TdxBarControl*>(Item.BarControl)) {
      toolbar->FillClientPaintInfo(bar);
      // With both flags off, DrawBarBackgroundOf treats the bar as having neither grip nor mark,
      // so neither can be painted over the item.
      bar.ShowsGrip = false;
      bar.ShowsCaptionButtons = false;
    } else if (auto* menu = dynamic_cast<TdxBarSubMenuControl*>(Item.BarControl)) {
      menu->FillPaintInfo(bar);
    } else {
      // A parent that is neither a toolbar nor a menu, or no parent at all, has no picture to
      // continue, so the base fills the item.
      return TdxBarPainter::FillItemBackground(DC, Item, Brush, Solid, R);
    }
    TdxBarClipScope clip(DC);
    // The calls below lay the picture out over the whole bar or menu. The clip keeps them to this
    // item, so its background joins its neighbours' without a seam and they are not painted over.
    IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    if (bar.Menu)
      SubMenuFillBackground(DC, bar, Item.BarBrush, R);
    else
      DrawBarBackground(DC, bar, Item.BarBrush, clBtnFace, bar.Bounds, R);
    return;
  }
  TdxBarPainter::FillItemBackground(DC, Item, Brush, Solid, R);
}

// In a menu this adds only the frame round a checked item's image, using picture 1 of the check
// element. Picture 0 is the mark itself, which DrawMenuCheckMark draws.
void TdxBarSkinPainter::DrawGlyphFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  if (Item.InMenu) {
    // A checked menu item with an image shows the check element's frame around it.
    if (Item.Down && Item.ShowsGlyph) DrawElement(DC, E::BarsPopupMenuCheck, Shrunk(R, 2), esNormal, 1);
    return;
  }
  // The background is repainted before the test, so an item that has just lost its selection or
  // its down state loses the old frame as well.
  FillItemBackground(DC, Item, Item.Brush, false, R);
  if (!Item.Selected && !Item.Down) return;
  // An item that is down but not selected reaches this call too, and LinkState gives it the
  // checked picture.
  DrawElement(DC, Item.MainMenuSubItem ? E::BarsMainMenuLinkSelected : E::BarsLinkSelected, R, LinkState(Item));
}

void TdxBarSkinPainter::DrawSplitArrowBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush,
                                                 TRect R) const {
  // The base background goes down first and remains the whole result in the cases that return
  // below, as well as when the skin lacks the element.
  TdxBarPainter::DrawSplitArrowBackground(DC, Item, Brush, R);
  // On a bar, an item whose menu is open gets no skin picture behind its arrow, whatever its other
  // flags are.
  if (!Item.InMenu && Item.DroppedDown) return;
  // In a menu only a selected item goes on. On a bar an item that is down goes on as well and
  // takes the checked state further below.
  if (!Item.Selected && (Item.InMenu || !Item.Down)) return;
  const TdxSkinElementSlot slot = Item.InMenu ? E::BarsPopupMenuDropDownButtonArrow : E::BarsLinkSelected;
  TdxSkinElement* element = Element(slot);
  if (!element) return;
  // For a selected item on a bar the table index is 1 for pressed plus 2 for down: down alone
  // gives 2, esHotCheck, and both give 3, esCheckPressed.
  int state = 0;
  if (Item.InMenu)
    state = Item.Enabled ? esHot : esDisabled;
  else if (!Item.Selected)
    state = esChecked;
  else
    state = kToolbarStates[(Item.Pressed ? 1 : 0) + (Item.Down ? 2 : 0)];
  // A part narrower than the picture's fixed edges keeps its right end's shape.
  TdxBarClipScope clip(DC);
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  const TRect margins = element->Image()->Margins()->Rect();
  TRect target = R;
  // With fixed edges of 3 and 3 and a part from 10 to 14, the target starts at 14 - 6 = 8. The
  // picture is drawn 6 wide, so its edges do not overlap, and the clip shows only its right 4
  // columns.
  if (R.Right - R.Left < margins.Left + margins.Right) target.Left = R.Right - margins.Left - margins.Right;
  FItemCache->Draw(DC, element, 0, TdxSkinElementState(state), target);
}

// Paints the row over the whole item rectangle, not just under the glyph. DrawHeaderBackground
// relies on that for a selected header. For a split item with an arrow the label picture stops
// ArrowWidth short of the right end, which leaves the arrow's part to DrawSplitArrowBackground.
void TdxBarSkinPainter::DrawMenuGlyphArea(HDC DC, const TdxBarItemPaintInfo& Item) const {
  const TRect& r = Item.ItemRect;
  FillItemBackground(DC, Item, nullptr, false, r);
  if (!Item.Selected) return;
  // A selected item that is disabled still shows a selection, in the element's disabled state.
  const int state = Item.Enabled ? esHot : esDisabled;
  if (Item.SplitButton && Item.ShowsArrow)
    DrawElement(DC, E::BarsPopupMenuDropDownButtonLabel, TRect{r.Left, r.Top, r.Right - Item.ArrowWidth, r.Bottom},
                state);
  else
    DrawElement(DC, E::BarsPopupMenuLinkSelected, r, state);
}

void TdxBarSkinPainter::DrawMenuCheckMark(HDC DC, const TRect& GlyphRect, int FontPoints, TColor Color,
                                          bool Enabled) const {
  TdxSkinElement* check = Element(E::BarsPopupMenuCheck);
  if (!check) {
    TdxBarPainter::DrawMenuCheckMark(DC, GlyphRect, FontPoints, Color, Enabled);
    return;
  }
  // The mark keeps its own size and is centred: a 16 pixel picture in a glyph area from 0 to 20
  // runs from 2 to 18. FontPoints, Color and Enabled matter only to the base drawing, so the
  // skin's mark looks the same on a disabled item.
  const TSize size = check->GetImageSize();
  const int x = (GlyphRect.Left + GlyphRect.Right - size.cx) / 2, y = (GlyphRect.Top + GlyphRect.Bottom - size.cy) / 2;
  check->DrawToDC(DC, TRect{x, y, x + size.cx, y + size.cy}, 0, esNormal);
}

void TdxBarSkinPainter::DrawExpandArrows(HDC DC, const TRect& R, int Size, bool Selected) const {
  if (!DrawElement(DC, E::BarsPopupMenuExpandButton, R)) TdxBarPainter::DrawExpandArrows(DC, R, Size, Selected);
}

void TdxBarSkinPainter::DrawExpandButtonFrame(HDC DC, const TRect& R, HBRUSH LightBrush) const {
  // The button borrows the selected item's picture, in its hot state. LightBrush is used only by
  // the fallback.
  if (!DrawElement(DC, E::BarsPopupMenuLinkSelected, R, esHot)) TdxBarPainter::DrawExpandButtonFrame(DC, R, LightBrush);
}

// --- Bars and docks ------------------------------------------------------------------------

namespace {

// Whether the paint information describes the client area alone, in client
// coordinates (the bar's client rectangle then lies inside the window's).
bool PaintsClientOnly(const TdxBarControlPaintInfo& Bar) {
  // Two things must hold: the sizes are equal, and the client area starts away from the window's
  // corner. Bounds of 0,0,196,22 with a client rectangle of 2,2,198,24 pass, since both measure
  // 196 x 22 and 2 + 2 > 0. A client area at 0,0 gives false, which does no harm because both
  // coordinate systems then agree.
  const TRect& c = Bar.ClientRect;
  return Bar.Bounds.Right - Bar.Bounds.Left == c.Right - c.Left && Bar.Bounds.Bottom - Bar.Bounds.Top == c.Bottom - c.Top &&
         c.Left + c.Top > 0;
}

}  // namespace

void TdxBarSkinPainter::FillDockBackground(HDC DC, const TdxBarDockPaintInfo& Dock, const TRect& R,
                                           const TRect& Origin, TColor Color, HBRUSH Brush) const {
  TdxSkinElement* dock = Element(E::BarsDock);
  TBitmap* cache = Dock.Cache;
  const int width = Dock.Bounds.Right - Dock.Bounds.Left, height = Dock.Bounds.Bottom - Dock.Bounds.Top;
  // Without a skin element, a cache bitmap or a real area there is nothing to keep a picture of,
  // so the base fills directly.
  if (!dock || !cache || width <= 0 || height <= 0) {
    TdxBarPainter::FillDockBackground(DC, Dock, R, Origin, Color, Brush);
    return;
  }
  // Only the size is compared. A dock that changes its look at the same size keeps showing the old
  // picture until its cache bitmap is emptied.
  if (cache->Empty() || cache->Width() != width || cache->Height() != height) {
    cache->SetSize(width, height);
    dock->DrawToDC(cache->Canvas()->Handle(), TRect{0, 0, width, height}, 0, esNormal);
  }
  // Origin is where the dock's corner lies in the coordinates of DC. For a bar 40 pixels into the
  // dock it is -40, so a rectangle starting at 0 copies from column 0 - (-40) = 40 of the cached
  // picture.
  BitBlt(DC, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top, cache->Canvas()->Handle(), R.Left - Origin.Left,
         R.Top - Origin.Top, SRCCOPY);
}

// Splits the bar lengthwise into grip, body and mark and paints each with its own element. Partial
// stops after the body, but the body is inset in the same way, so a partial repaint puts the
// picture exactly where the full one did.
void TdxBarSkinPainter::DrawBarBackgroundOf(HDC DC, const TdxBarControlPaintInfo& Bar, bool Partial) const {
  const TRect whole = Bar.Bounds;
  TRect content = whole;
  const int grip = Bar.ShowsGrip ? GripWidth() : 0;
  const TRect mark = Bar.ShowsCaptionButtons ? MarkRect(Bar, TRect{}) : TRect{};
  // An empty mark rectangle counts as no mark, and the body then runs on to the bar's end.
  const bool hasMark = mark.Right > mark.Left && mark.Bottom > mark.Top;
  if (Bar.Vertical) {
    content.Top += grip;
    if (hasMark) content.Bottom -= mark.Bottom - mark.Top;
  } else {
    // For a bar from 0 to 200 with a grip of 7 and a mark of 12, the body runs from 7 to 188. A
    // vertical bar does the same from top to bottom.
    content.Left += grip;
    if (hasMark) content.Right -= mark.Right - mark.Left;
  }
  const TdxSkinElementSlot slot = BarElementSlot(Bar);
  TdxSkinElement* element = Element(slot);
  // The dock goes behind the whole bar, not only the body. When the body's element is opaque
  // nothing is painted here, and the mark and the grip then see to their own background.
  DrawBehind(DC, Bar, element, whole);
  if (element) FBarCache->Draw(DC, element, 0, esNormal, content);
  if (Partial) return;
  if (hasMark) DrawMarkBackground(DC, Bar, 0, Bar.ToolbarBrush, mark);
  if (grip > 0) {
    const TRect strip = Bar.Vertical ? TRect{whole.Left, whole.Top, whole.Right, whole.Top + grip}
                                     : TRect{whole.Left, whole.Top, whole.Left + grip, whole.Bottom};
    TdxSkinElement* gripElement = Element(GripSlot(Bar));
    DrawBehind(DC, Bar, gripElement, strip);
    if (gripElement) FItemCache->Draw(DC, gripElement, 0, esNormal, strip);
  }
}

TRect TdxBarSkinPainter::DockedBorderWidths(TdxBar* ABar, TdxBarDockingStyle AStyle) const {
  // Fills the fields BarElementSlot reads, so the border is measured on the same element that is
  // later painted. A null bar is measured as an ordinary toolbar, and a skin without the element
  // gives no border.
  TdxBarControlPaintInfo bar;
  bar.DockingStyle = AStyle;
  bar.MainMenu = ABar && ABar->IsMainMenu();
  bar.StatusBarLike = ABar && ABar->IsStatusBar();
  bar.Vertical = AStyle == dsLeft || AStyle == dsRight;
  return ContentOffsetOf(Element(BarElementSlot(bar)));
}

TRect TdxBarSkinPainter::DockedBarFrameWidths(TdxBar* ABar, TdxBarDockingStyle AStyle) const {
  // Adds the grip to the side it is painted on: the top of a vertical bar, the left of a
  // horizontal one. With a border of 2 and a GripSize of 9, the left side of a horizontal bar
  // becomes 11.
  TRect widths = DockedBorderWidths(ABar, AStyle);
  // The grip shows on a bordered bar that can be moved elsewhere, as the bar control draws it.
  if (AStyle != dsNone && ABar && ABar->BorderStyle() == bbsSingle && ABar->CanDockAnywhere()) {
    if (AStyle == dsLeft || AStyle == dsRight)
      widths.Top += GripSize();
    else
      widths.Left += GripSize();
  }
  return widths;
}

void TdxBarSkinPainter::FillDockedBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  // A borderless bar shows the dock and a bar with a background image shows that image, so the
  // base paints both, as it does when the skin has no element for the bar.
  if (!Bar.HasBorder || Bar.HasBackgroundImage || !Element(BarElementSlot(Bar))) {
    TdxBarPainter::FillDockedBarBackground(DC, Bar, R);
    return;
  }
  TdxBarClipScope clip(DC);
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  const TRect& c = Bar.ClientRect;
  if (PaintsClientOnly(Bar)) {
    // The client area shows its part of the picture of the whole bar, whose
    // border, grip and mark the non-client painting draws.
    TdxBarControlPaintInfo whole = Bar;
    // The window's corner is placed at minus the client offset. With a client area at 2,2 in a
    // window of 200 x 26 and bounds starting at 0,0, the whole bar becomes -2,-2 to 198,24, and
    // the body meets the border that DrawDockedBarBorder paints.
    whole.Bounds = TRect{Bar.Bounds.Left - c.Left, Bar.Bounds.Top - c.Top,
                         Bar.Bounds.Left - c.Left + Bar.WindowRect.Right - Bar.WindowRect.Left,
                         Bar.Bounds.Top - c.Top + Bar.WindowRect.Bottom - Bar.WindowRect.Top};
    DrawBarBackgroundOf(DC, whole, true);
    return;
  }
  // A part of the bar repainted leaves its grip and mark as they are.
  DrawBarBackgroundOf(DC, Bar, R != Bar.Bounds);
}

void TdxBarSkinPainter::DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  if (!Element(BarElementSlot(Bar))) return;
  TdxBarClipScope clip(DC);
  // The client area is cut out, as FillDockedBarBackground paints it. Both lay out the same
  // picture over the whole window, so they have to agree on bounds, grip and mark for the two
  // parts to fit together.
  ExcludeClipRect(DC, Bar.ClientRect.Left, Bar.ClientRect.Top, Bar.ClientRect.Right, Bar.ClientRect.Bottom);
  TdxBarControlPaintInfo whole = Bar;
  // Here R is the whole window, and Partial is false so that the grip and the mark are drawn with
  // the frame.
  whole.Bounds = R;
  DrawBarBackgroundOf(DC, whole, false);
}

void TdxBarSkinPainter::FillFloatingBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush,
                                                  const TRect& R) const {
  TdxSkinElement* floatBar = Element(E::BarsFloatBar);
  if (!floatBar || Bar.HasBackgroundImage) {
    TdxBarPainter::FillFloatingBarBackground(DC, Bar, Brush, R);
    return;
  }
  TdxBarClipScope clip(DC);
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  // A floating bar has no dock behind it: what a transparent element leaves
  // open shows the bar's own element, whose text colour its items take, and
  // never whatever the paint buffer held.
  // The client area alone is painted in its own coordinates.
  const TRect client = PaintsClientOnly(Bar) ? Bar.Bounds : Bar.ClientRect;
  // The layers go from back to front. The base fill is needed only when the bar's element is
  // missing or translucent itself, the bar's element comes next, and the floating bar's element
  // goes on top. An opaque floating element covers everything and needs none of them.
  if (floatBar->HasTransparency()) {
    TdxSkinElement* bar = Element(BarElementSlot(Bar));
    if (!bar || bar->HasTransparency()) TdxBarPainter::FillFloatingBarBackground(DC, Bar, Brush, R);
    if (bar) bar->DrawToDC(DC, client, 0, esNormal);
  }
  floatBar->DrawToDC(DC, client, 0, esNormal);
}

// The caption is a flat fill in the element's colour, not its picture. Brush serves only when the
// skin gives no colour.
void TdxBarSkinPainter::FillFloatingCaption(HDC DC, HBRUSH Brush, const TRect& R) const {
  TdxSkinElement* floatBar = Element(E::BarsFloatBar);
  if (floatBar && Defined(floatBar->Color()))
    FillColor(DC, R, floatBar->Color());
  else
    TdxBarPainter::FillFloatingCaption(DC, Brush, R);
}

void TdxBarSkinPainter::DrawFloatingBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  TdxSkinElement* floatBar = Element(E::BarsFloatBar);
  if (!floatBar) return TdxBarPainter::DrawFloatingBarBorder(DC, Bar, R);
  // The first border's colour is used for all four sides. The second frame lies one pixel inside
  // the first and takes the element's own colour, the same one that fills the caption.
  const TColor border = floatBar->Borders()->Items(0)->Color();
  FrameColor(DC, R, Defined(border) ? border : clBtnShadow);
  FrameColor(DC, Shrunk(R, 1), Defined(floatBar->Color()) ? floatBar->Color() : clBtnFace);
}

void TdxBarSkinPainter::DrawFloatingCloseButton(HDC DC, const TdxBarControlPaintInfo&, bool Pressed,
                                                const TRect& R) const {
  TdxBarClipScope clip(DC);
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  // The caption is laid down again before the button, so the picture of the earlier state cannot
  // remain under the new one.
  FillFloatingCaption(DC, nullptr, R);
  DrawElement(DC, E::DockingDockWindowButton, R, Pressed ? esPressed : esActive);
  // This glyph and the one in DrawCaptionButtonGlyph are pictures 2 and 6 of the same element.
  DrawElement(DC, E::DockingDockWindowButtonGlyphs, R, esNormal, 2);
}

void TdxBarSkinPainter::DrawCaptionButtonGlyph(HDC DC, const TdxBarControlPaintInfo& Bar, int State, const TRect& R,
                                               TColor Color) const {
  if (!DrawElement(DC, E::DockingDockWindowButtonGlyphs, R, esNormal, 6))
    TdxBarPainter::DrawCaptionButtonGlyph(DC, Bar, State, R, Color);
}

// Any state other than 0 shows as hot. DrawBarBackgroundOf calls this with 0 when it paints the
// whole bar. The brush is not used, since the dock or the element covers the area.
void TdxBarSkinPainter::DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State, HBRUSH,
                                           const TRect& R) const {
  const TdxSkinElementSlot slot = MarkSlot(Bar);
  TdxSkinElement* mark = Element(slot);
  DrawBehind(DC, Bar, mark, R);
  if (mark) FItemCache->Draw(DC, mark, 0, State == 0 ? esNormal : esHot, R);
}

void TdxBarSkinPainter::DrawToolbarSeparator(HDC DC, const TdxBarControlPaintInfo& Bar, bool HorizontalLine,
                                             HBRUSH Brush, const TRect& R) const {
  // The slot is named after the bar's direction, not the line's: a horizontal line divides the
  // items of a vertical bar.
  const TdxSkinElementSlot slot = HorizontalLine ? E::BarsBarSeparatorVertical : E::BarsBarSeparator;
  if (!Element(slot)) return TdxBarPainter::DrawToolbarSeparator(DC, Bar, HorizontalLine, Brush, R);
  // The bar's background is painted first within R, so it shows wherever the separator's picture
  // leaves the area open.
  DrawBarBackground(DC, Bar, nullptr, clNone, Bar.Bounds, R);
  DrawElement(DC, slot, R);
}

void TdxBarSkinPainter::DrawMDIButton(HDC DC, int Kind, int State, bool FlatClose, const TRect& R) const {
  // Kind 0 is minimize, 1 is restore and any other value is close.
  const TdxSkinElementSlot slot =
      Kind == 0 ? E::BarsMDIButtonMinimize : Kind == 1 ? E::BarsMDIButtonRestore : E::BarsMDIButtonClose;
  TdxSkinElement* button = Element(slot);
  if (!button) return TdxBarPainter::DrawMDIButton(DC, Kind, State, FlatClose, R);
  // What shows through a translucent button is the system's button face colour, not the bar's
  // picture.
  if (button->HasTransparency()) FillRect(DC, AsRect(R), GetSysColorBrush(COLOR_BTNFACE));
  // The states given are 1 disabled, 2 hot and 4 pressed. Any other number, 3 included, draws the
  // normal picture.
  const TdxSkinElementState state = State == 1 ? esDisabled : State == 2 ? esHot : State == 4 ? esPressed : esNormal;
  button->DrawToDC(DC, R, 0, state);
}

// --- Menus ---------------------------------------------------------------------------------

void TdxBarSkinPainter::SubMenuDrawSeparator(HDC DC, const TRect& R) const {
  if (!DrawElement(DC, E::BarsPopupMenuSeparator, R)) TdxBarPainter::SubMenuDrawSeparator(DC, R);
}

// The band sits directly above the item and outside its rectangle: an item at 40 with a separator
// height of 3 gets 37 to 40. The flag in the second parameter makes no difference here.
TRect TdxBarSkinPainter::SubMenuBeginGroupRect(const TRect& Item, bool) const {
  return TRect{Item.Left, Item.Top - MenuSeparatorHeight(), Item.Right, Item.Top};
}

void TdxBarSkinPainter::SubMenuDrawBeginGroup(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  if (!Element(E::BarsPopupMenuSeparator)) return TdxBarPainter::SubMenuDrawBeginGroup(DC, Item, R);
  // The menu's own picture (side strip included) runs on behind the band.
  FillItemBackground(DC, Item, nullptr, false, R);
  // The line starts where the item's text does, past the check column and the indents, and not at
  // the menu's edge. It lies at the bottom of the band, SeparatorLineSize high, so any remaining
  // height stays empty above it.
  const int left = R.Left + Item.CheckColumnWidth + MenuBeginGroupIndent() + MenuItemTextIndent(Item.InMenu, Item.TextSize);
  DrawElement(DC, E::BarsPopupMenuSeparator, TRect{left, R.Bottom - SeparatorLineSize(), R.Right, R.Bottom});
}

void TdxBarSkinPainter::SubMenuFillBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush,
                                              const TRect& R) const {
  TdxSkinElement* menu = Element(E::BarsPopupMenu);
  // A menu with a background bitmap of its own is left to the base, even when the skin has a menu
  // element.
  if (!menu || Bar.BackgroundBitmap) return TdxBarPainter::SubMenuFillBackground(DC, Bar, Brush, R);
  const TRect margins = SubMenuClientMargins(Bar);
  const TRect c = Bar.ClientRect;
  const TRect content{c.Left + margins.Left, c.Top + margins.Top, c.Right - margins.Right, c.Bottom - margins.Bottom};
  TdxBarClipScope clip(DC);
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  // The menu's border falls outside the client area: the window frame shows it.
  const int b = SubMenuBorderWidth();
  menu->DrawToDC(DC, TRect{content.Left - b, content.Top - b, content.Right + b, content.Bottom + b}, 0, esNormal);
  // The strip grows with the check column, so check marks and icons both stand on it. It is drawn
  // after the menu's picture and has to stay on top of it.
  const int strip = SubMenuIconAreaSize(Bar) + Bar.CheckColumnWidth + 2;
  DrawElement(DC, Bar.PaintingNonRecentRow ? E::BarsPopupMenuSideStripNonRecent : E::BarsPopupMenuSideStrip,
              TRect{content.Left, content.Top, content.Left + strip, content.Bottom});
}

// --- Editor buttons and progress bars --------------------------------------------------------

const TcxCustomLookAndFeelPainter* TdxBarSkinPainter::LookAndFeelPainter() const {
  // Gives the painter only when there is skin information behind it. The editor, progress, push
  // button and size grip methods below take null as the sign to use the base drawing.
  return SkinInfo() ? SkinPainter() : nullptr;
}

// Returns false before anything is painted if the skin or the paint canvas is missing, so a caller
// can still run the base drawing.
bool TdxBarSkinPainter::PaintEditButton(HDC DC, const TRect& R, int Kind, int State) const {
  const TcxCustomLookAndFeelPainter* painter = LookAndFeelPainter();
  TcxPaintCanvas* canvas = GetPaintCanvas();
  if (!painter || !canvas) return false;
  canvas->BeginPaintOnDC(DC);
  // The guard ends the painting on each way out of the method. BeginPaintOnDC and EndPaint must
  // stay paired, as the canvas is shared with the other methods here.
  TdxBarFinally end([canvas] { canvas->EndPaint(); });
  // The state is brought into 1 to 4 before it is cast to the button state, so 0 is drawn as 1 and
  // 7 as 4.
  painter->PaintEditButton(canvas, R, TcxEditBtnKind(Kind), TcxButtonState(std::clamp(State, 1, 4)), cxbpRight);
  return true;
}

void TdxBarSkinPainter::DrawComboButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  if (!LookAndFeelPainter()) return TdxBarPainter::DrawComboButton(DC, Item, R);
  FillColor(DC, R, EditColor(Item.Enabled, clDefault, Item.BarBrush));
  // The first match wins: disabled, then an open list, then selected. A disabled item therefore
  // never looks hot or pressed.
  const int state = !Item.Enabled ? cxbsDisabled : Item.DroppedDown ? cxbsPressed : Item.Selected ? cxbsHot : cxbsNormal;
  PaintEditButton(DC, R, cxbkComboBtn, state);
}

void TdxBarSkinPainter::DrawSpinButton(HDC DC, const TdxBarItemPaintInfo& Item, int Button, int State,
                                       const TRect& R) const {
  // The spin states 1..4 are the button states normal, hot, pressed and disabled.
  if (!PaintEditButton(DC, R, Button == 1 ? cxbkSpinUpBtn : cxbkSpinDownBtn, State))
    TdxBarPainter::DrawSpinButton(DC, Item, Button, State, R);
}

void TdxBarSkinPainter::DrawEllipsisButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  const int state = !Item.Enabled ? cxbsDisabled : Item.Pressed ? cxbsPressed : Item.Selected ? cxbsHot : cxbsNormal;
  if (!PaintEditButton(DC, R, cxbkEllipsisBtn, state)) TdxBarPainter::DrawEllipsisButton(DC, Item, R);
}

// R goes in as the whole bar and comes out as the room left for the chunks, which the caller has
// to use from then on. Without a skin or a canvas only the row's background is painted and R stays
// as it was.
void TdxBarSkinPainter::DrawProgressBackground(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const {
  FillItemBackground(DC, Item, nullptr, false, R);
  const TcxCustomLookAndFeelPainter* painter = LookAndFeelPainter();
  TcxPaintCanvas* canvas = GetPaintCanvas();
  if (!painter || !canvas) return;
  {
    canvas->BeginPaintOnDC(DC);
    TdxBarFinally end([canvas] { canvas->EndPaint(); });
    painter->PaintProgressFill(canvas, R, Item.Vertical);
  }
  // The chunks keep off the frame.
  R = ShrinkRectByMargins(R, painter->GetProgressFrameRect(Item.Vertical));
}

// A menu progress bar without a glyph starts where the items' texts start; the item's
// rectangle already begins right of any side band.
int TdxBarSkinPainter::ProgressMenuIndent(const TdxBarItemPaintInfo& Item) const {
  if (!Item.InMenu || Item.ShowsGlyph) return 0;
  // Only the icon column's width is passed on to SubMenuTextLeft; the other fields keep their
  // defaults.
  TdxBarControlPaintInfo bar;
  bar.IconColumnWidth = Item.IconColumnWidth;
  return SubMenuTextLeft(bar);
}

void TdxBarSkinPainter::FillProgressPart(HDC DC, HBRUSH Brush, const TRect& R) const {
  const TcxCustomLookAndFeelPainter* painter = LookAndFeelPainter();
  TcxPaintCanvas* canvas = GetPaintCanvas();
  if (!painter || !canvas || R.Right <= R.Left || R.Bottom <= R.Top)
    return TdxBarPainter::FillProgressPart(DC, Brush, R);
  canvas->BeginPaintOnDC(DC);
  TdxBarFinally end([canvas] { canvas->EndPaint(); });
  painter->PaintProgressChunk(canvas, R, R.Bottom - R.Top > R.Right - R.Left);
}

// --- Edits ---------------------------------------------------------------------------------

namespace {

// The skin painter's editor colour, or clDefault when it has none.
TColor EditorColor(const TcxCustomLookAndFeelPainter* Painter, bool Text, TcxEditStateColorKind State) {
  // With no painter the answer is clDefault, the same as for a painter that has no colour. The
  // four edit colour methods below therefore need a single test before they turn to the base.
  if (!Painter) return clDefault;
  return Text ? Painter->GetEditorTextColorForState(State) : Painter->GetEditorBackgroundColorForState(State);
}

}  // namespace

TColor TdxBarSkinPainter::EditBackgroundColor() const {
  const TColor color = EditorColor(LookAndFeelPainter(), false, esckNormal);
  return color != clDefault ? color : TdxBarPainter::EditBackgroundColor();
}

TColor TdxBarSkinPainter::DisabledEditBackgroundColor(HBRUSH BarBrush) const {
  // BarBrush matters only when the skin has no disabled colour of its own.
  const TColor color = EditorColor(LookAndFeelPainter(), false, esckDisabled);
  return color != clDefault ? color : TdxBarPainter::DisabledEditBackgroundColor(BarBrush);
}

TColor TdxBarSkinPainter::EditTextColor() const {
  const TColor color = EditorColor(LookAndFeelPainter(), true, esckNormal);
  return color != clDefault ? color : TdxBarPainter::EditTextColor();
}

TColor TdxBarSkinPainter::DisabledEditTextColor() const {
  const TColor color = EditorColor(LookAndFeelPainter(), true, esckDisabled);
  return color != clDefault ? color : TdxBarPainter::DisabledEditTextColor();
}

int TdxBarSkinPainter::EditCaptionMargin(const TdxBarItemPaintInfo& Item) const {
  return Item.InMenu ? SubMenuItemTextIndent(Item) : TdxBarPainter::EditCaptionMargin(Item);
}

// The glyph keeps the text margins of an edit on a bar but starts flush at the left.
// ClearEditBorder uses the same margins, so the two areas match.
TRect TdxBarSkinPainter::EditGlyphMargins() const {
  TRect margins = EditTextMargins(false);
  margins.Left = 0;
  return margins;
}

// R goes in as the edit's outer rectangle and comes out as the part left for the value, whether or
// not a frame was drawn, so the text does not shift when an edit opens.
void TdxBarSkinPainter::DrawEditBorder(HDC DC, const TdxBarItemPaintInfo& Item, bool EditActive, TRect& R) const {
  const TcxCustomLookAndFeelPainter* painter = LookAndFeelPainter();
  if (!painter) return TdxBarPainter::DrawEditBorder(DC, Item, EditActive, R);
  const TRect m = EditTextMargins(Item.InMenu);
  const TRect content{R.Left + m.Left, R.Top + m.Top, R.Right - m.Right, R.Bottom - m.Bottom};
  {
    // Nothing else paints the margins round the value: what the frame leaves
    // of them shows the row's background, not a fresh buffer or an old frame.
    TdxBarClipScope clip(DC);
    ExcludeClipRect(DC, content.Left, content.Top, content.Right, content.Bottom);
    FillItemBackground(DC, Item, nullptr, false, R);
  }
  // An open editor goes without the frame unless the item around it is hot on a bar.
  const bool hot = EditIsHighlighted(Item);
  // A closed edit has its frame in any case. An open one has it only when it is hot and on a bar;
  // in a menu an open edit goes without. The frame is drawn one pixel outside the content, within
  // the margins just filled.
  if (!(EditActive && (!hot || Item.InMenu))) {
    // The hot border colour is for bars only. In a menu the row's selection already shows which
    // item is hot.
    const TColor border = painter->GetEditBorderColor(hot && !Item.InMenu);
    FrameColor(DC, Shrunk(content, -1), border != clDefault ? border : clBtnShadow);
  }
  R = content;
}

void TdxBarSkinPainter::DrawEditCaptionBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& Caption,
                                                  const TRect& Glyph) const {
  const TRect& r = Item.ItemRect;
  TdxBarClipScope clip(DC);
  // Everything right of the caption or the glyph, whichever reaches further, is cut out, so the
  // value part is not erased. The fill still covers the whole item rectangle to keep the picture
  // in line with the row.
  ExcludeClipRect(DC, std::max(Caption.Right, Glyph.Right), r.Top, r.Right, r.Bottom);
  FillItemBackground(DC, Item, nullptr, false, r);
}

void TdxBarSkinPainter::DrawEditMenuSelection(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R,
                                              const TRect& Edit) const {
  if (!Element(E::BarsPopupMenuLinkSelected)) return TdxBarPainter::DrawEditMenuSelection(DC, Item, R, Edit);
  // The edit part keeps its own background and frame; an open edit's frame
  // lies one pixel outside it.
  const TRect edit = Item.EditActive && Item.Selected && Item.InMenu ? Shrunk(Edit, -1) : Edit;
  TdxBarClipScope clip(DC);
  // The selection is drawn across the whole row with a hole for the edit, so its picture runs on
  // unbroken on both sides.
  ExcludeClipRect(DC, edit.Left, edit.Top, edit.Right, edit.Bottom);
  DrawElement(DC, E::BarsPopupMenuLinkSelected, R, Item.Enabled ? esHot : esDisabled);
}

void TdxBarSkinPainter::ClearEditBorder(HDC DC, HBRUSH BarBrush, const TRect& R) const {
  const TRect m = EditGlyphMargins();
  // Fills with the colour of an enabled edit, as no item is given here to ask. FillSpinBackground
  // does ask its item.
  FillColor(DC, TRect{R.Left + m.Left, R.Top + m.Top, R.Right - m.Right, R.Bottom - m.Bottom},
            EditColor(true, clDefault, BarBrush));
}

void TdxBarSkinPainter::FillSpinBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  const TRect m = SpinButtonMargins();
  FillColor(DC, TRect{R.Left + m.Left, R.Top + m.Top, R.Right - m.Right, R.Bottom - m.Bottom},
            EditColor(Item.Enabled, clDefault, Item.BarBrush));
}

// --- Push buttons, separators, labels, headers and size grips --------------------------------

bool TdxBarSkinPainter::DrawElementInside(HDC DC, TdxSkinElementSlot ASlot, const TRect& R, int AState) const {
  // Shows only the inside of an element. It is drawn larger than R by its content offsets and
  // clipped to R: with offsets of 2, an area from 10 to 50 is drawn from 8 to 52, and the
  // element's border falls outside.
  TdxSkinElement* element = Element(ASlot);
  if (!element) return false;
  const TRect o = ContentOffsetOf(element);
  TdxBarClipScope clip(DC);
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  element->DrawToDC(DC, TRect{R.Left - o.Left, R.Top - o.Top, R.Right + o.Right, R.Bottom + o.Bottom}, 0,
                    TdxSkinElementState(AState));
  return true;
}

void TdxBarSkinPainter::DrawPushButton(HDC DC, TdxBarManager* AManager, const TRect& R, const String& Caption,
                                       bool Pressed) const {
  const TcxCustomLookAndFeelPainter* painter = LookAndFeelPainter();
  TcxPaintCanvas* canvas = GetPaintCanvas();
  if (!painter || !canvas) return TdxBarPainter::DrawPushButton(DC, AManager, R, Caption, Pressed);
  // The window colour goes down first, so whatever the button's picture leaves open does not show
  // old pixels.
  FillRect(DC, AsRect(R), GetSysColorBrush(COLOR_WINDOW));
  canvas->BeginPaintOnDC(DC);
  TdxBarFinally end([canvas] { canvas->EndPaint(); });
  painter->PaintButtonCell(canvas, R, Caption, Pressed ? cxbsPressed : cxbsNormal, true, clDefault, clDefault, false,
                           false);
}

TColor TdxBarSkinPainter::PushButtonHeaderColor() const {
  TdxSkinElement* floatBar = Element(E::BarsFloatBar);
  return floatBar && Defined(floatBar->Color()) ? floatBar->Color() : TdxBarPainter::PushButtonHeaderColor();
}

void TdxBarSkinPainter::DrawSeparatorCaption(HDC DC, const TdxBarItemPaintInfo& Item) const {
  if (!Element(E::BarsItemSeparator)) return TdxBarPainter::DrawSeparatorCaption(DC, Item);
  const TRect& r = Item.ItemRect;
  FillItemBackground(DC, Item, nullptr, false, r);
  DrawElement(DC, E::BarsItemSeparator, r);
  // The lines above and below are the separator's own; the caption keeps clear of them.
  const int line = SeparatorSize();
  // The first separator in a bar has no line above it, so its text starts at the very top. In a
  // row from 0 to 24 with lines of 2, the text takes 0 to 22 for the first one and 2 to 22 for the
  // others.
  const TRect text{r.Left + SeparatorCaptionMargins().Left, Item.FirstInBar ? r.Top : r.Top + line, r.Right,
                   r.Bottom - line};
  // The device context belongs to the caller, so its font is put back on the way out. Otherwise
  // the item's font would stay selected there after this drawing.
  const HGDIOBJ oldFont = Item.Font ? SelectObject(DC, Item.Font) : nullptr;
  TdxBarFinally restoreFont([&] {
    if (oldFont) SelectObject(DC, oldFont);
  });
  DrawItemText(DC, DT_SINGLELINE, true, false, Item.Vertical, false, Item.Enabled, 0, text, Item.Caption);
}

void TdxBarSkinPainter::DrawStaticBackground(HDC DC, const TdxBarItemPaintInfo& Item, bool Pushed) const {
  TdxBarPainter::DrawStaticBackground(DC, Item, Pushed);
  // On a status bar the inside of the link element goes over the base background. The element's
  // border is left to DrawStaticBorder, which paints it only for items with a border style.
  if (OnStatusBar(Item)) DrawElementInside(DC, E::BarsLinkStatic, Item.ItemRect);
}

TRect TdxBarSkinPainter::StaticBorderWidths(const TdxBarItemPaintInfo& Item) const {
  // This condition has to stay the same as the one in DrawStaticBorder. Otherwise the room
  // measured for the border would differ from the border drawn.
  TdxSkinElement* link = Item.BorderStyle != 0 && OnStatusBar(Item) ? Element(E::BarsLinkStatic) : nullptr;
  return link ? ContentOffsetOf(link) : TdxBarPainter::StaticBorderWidths(Item);
}

void TdxBarSkinPainter::DrawStaticBorder(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const {
  TdxSkinElement* link = Item.BorderStyle != 0 && OnStatusBar(Item) ? Element(E::BarsLinkStatic) : nullptr;
  if (!link) return TdxBarPainter::DrawStaticBorder(DC, Item, R);
  const TRect w = ContentOffsetOf(link);
  const TRect content{R.Left + w.Left, R.Top + w.Top, R.Right - w.Right, R.Bottom - w.Bottom};
  {
    TdxBarClipScope clip(DC);
    // Only the ring between R and the content is painted: first the row's background, then the
    // element over it. The content painted earlier by DrawStaticBackground is kept.
    ExcludeClipRect(DC, content.Left, content.Top, content.Right, content.Bottom);
    FillItemBackground(DC, Item, Item.Brush, false, R);
    link->DrawToDC(DC, R, 0, esNormal);
  }
  // The caller gets back the area inside the border and draws the content there.
  R = content;
}

void TdxBarSkinPainter::DrawHeaderBackground(HDC DC, const TdxBarItemPaintInfo& Item) const {
  if (!Element(E::BarsPopupMenuSideStrip)) return TdxBarPainter::DrawHeaderBackground(DC, Item);
  // A selected header looks like any other selected menu item. Otherwise the whole header shows
  // the inside of the side strip's picture over the menu's background.
  if (Item.Selected) return DrawMenuGlyphArea(DC, Item);
  FillItemBackground(DC, Item, nullptr, false, Item.ItemRect);
  DrawElementInside(DC, E::BarsPopupMenuSideStrip, Item.ItemRect);
}

// The grip takes the size of the skin's scroll bar corner.
TSize TdxBarSkinPainter::SizeGripSize() const {
  const TcxCustomLookAndFeelPainter* painter = LookAndFeelPainter();
  return painter ? painter->GetScrollBarCornerSize() : TdxBarPainter::SizeGripSize();
}

void TdxBarSkinPainter::PaintSizeGrip(HDC DC, const TRect& R) const {
  const TcxCustomLookAndFeelPainter* painter = LookAndFeelPainter();
  TcxPaintCanvas* canvas = GetPaintCanvas();
  if (!painter || !canvas) return TdxBarPainter::PaintSizeGrip(DC, R);
  canvas->BeginPaintOnDC(DC);
  TdxBarFinally end([canvas] { canvas->EndPaint(); });
  painter->PaintSizeGripAt(canvas, R, clNone, coBottomRight);
}
