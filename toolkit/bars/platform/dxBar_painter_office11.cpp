// The Office 11 look: docks in a horizontal two-colour gradient, docked
// toolbars in a gradient across the bar with rounded corners, a shadow line
// and a gradient mark, dotted grips, menus with a gradient icon column, and
// hot, pressed and checked items in gradients inside the selection frame.
// Every colour is read from the look-and-feel's Office 11 colour set, which the
// manager keeps referenced; the painter keeps one solid brush per colour it used.
#include <windows.h>

#include <algorithm>

#include "dxBarControl_win.h"
#include "dxBarPaintUtils.h"
#include "dxBar_internal.h"
#include "dxOffice11_win.h"

using namespace dxbar_paint;

namespace {

// Empty rectangles are skipped by the dock filling in DrawDockedBarBorder, and an empty window
// rectangle makes FillDockedBarBackground fall back to the bar's bounds.
bool IsEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

void Pixel(HDC DC, int X, int Y, TColor Color) { SetPixelV(DC, X, Y, RGBOf(Color)); }

// Keeps the DC's clip region as it was when the scope ends.
class TClipScope {
 public:
  // Saves at once, so the object must be created before the clip region is narrowed; narrowing it
  // earlier would make the narrow region the one restored.
  explicit TClipScope(HDC DC) : FDC(DC) { SaveDCClipRegion(DC, FRegion, FExists); }
  ~TClipScope() { RestoreDCClipRegion(FDC, FRegion, FExists); }
  // A copy would restore the same saved region a second time, so copying is ruled out.
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  HDC FDC;
  HRGN FRegion = nullptr;
  bool FExists = false;
};

}  // namespace

TdxBarOffice11Painter::~TdxBarOffice11Painter() {
  // Brushes handed out by ColorBrush end here, so nobody may hold one longer than the painter.
  for (auto& entry : FColorBrushes) DeleteObject(entry.second);
}

// Looks the colour up by its resolved RGB, so two named colours with the same value share one
// brush. The painter owns the result and callers must not delete it. A changed colour adds a new
// entry, and the earlier brushes stay valid until the painter is destroyed.
HBRUSH TdxBarOffice11Painter::ColorBrush(TColor Color) const {
  const COLORREF rgb = RGBOf(Color);
  for (const auto& entry : FColorBrushes)
    if (entry.first == rgb) return entry.second;
  HBRUSH brush = CreateSolidBrush(rgb);
  FColorBrushes.emplace_back(rgb, brush);
  return brush;
}

// --- Colours and brushes -------------------------------------------------------------------

TColor TdxBarOffice11Painter::ItemTextColor(bool Selected, bool Flat) const {
  // A flat item keeps the ordinary text colour even when selected. Otherwise selected text is
  // white on a white-face scheme and takes the set's selected colour elsewhere.
  if (!Selected || Flat) return Office11TextColor();
  return IsWhiteButtonFace() ? TColor(0xFFFFFF) : Office11SelectedTextColor();
}

void TdxBarOffice11Painter::ItemDisabledTextColors(bool, bool, TColor& First, TColor& Second) const {
  // Both colours are the same, so disabled text shows no second, lighter tone.
  First = Second = Office11DisabledTextColor();
}

TColor TdxBarOffice11Painter::CaptionColor(bool) const { return Office11CaptionColor(); }
TColor TdxBarOffice11Painter::CaptionTextColor() const { return Office11CaptionTextColor(); }

// State 1 is hot and 2 is pressed; other values count as normal.
TColor TdxBarOffice11Painter::MarkArrowColor(int State) const {
  if (State == 1) return Office11CaptionGlyphHotColor();
  if (State == 2) return Office11CaptionGlyphPressedColor();
  return Office11CaptionTextColor();
}

bool TdxBarOffice11Painter::ButtonCanShowPushed() const {
  // A themed scheme rules the pushed look out before the flat painter is asked.
  return !IsOffice11SchemeThemed() && TdxBarFlatPainter::ButtonCanShowPushed();
}

// The bar itself makes no difference: the argument is ignored and the brush is the edit button
// colour.
HBRUSH TdxBarOffice11Painter::BarControlBrush(TCustomdxBarControl*) const {
  return ColorBrush(Office11EditButtonColor());
}
HBRUSH TdxBarOffice11Painter::ToolbarBrush() const { return ColorBrush(Office11MenuColor()); }

void TdxBarOffice11Painter::FillBarClientExtra(HDC DC, const TdxBarControlPaintInfo& Bar) const {
  if (Bar.ClientExtra.Right > Bar.ClientExtra.Left && Bar.ClientExtra.Bottom > Bar.ClientExtra.Top)
    FillBrush(DC, Bar.ClientExtra, ColorBrush(Office11MenuColor()));
}
HBRUSH TdxBarOffice11Painter::DownBrush() const { return ColorBrush(Office11DownColor()); }
HBRUSH TdxBarOffice11Painter::DownSelectedBrush() const { return ColorBrush(Office11DownSelectedColor()); }
HBRUSH TdxBarOffice11Painter::SelectedBrush() const { return ColorBrush(Office11SelectedColor()); }
HBRUSH TdxBarOffice11Painter::StaticBorderBrush() const { return ColorBrush(Office11MenuBorderColor()); }
HBRUSH TdxBarOffice11Painter::HeaderBrush() const { return ColorBrush(Office11HeaderBrushColor()); }
TColor TdxBarOffice11Painter::PushButtonHeaderColor() const { return Office11HeaderColor(); }

void TdxBarOffice11Painter::DrawPushButton(HDC DC, TdxBarManager* AManager, const TRect& R, const String& Caption,
                                           bool Pressed) const {
  // The themed drawing needs a manager to ask, so a null manager takes the flat path.
  if (AManager && AManager->ThemesUsable())
    TdxBarXPPainter::DrawThemedPushButton(*this, DC, R, Caption, Pressed);
  else
    TdxBarFlatPainter::DrawPushButton(DC, AManager, R, Caption, Pressed);
}
TColor TdxBarOffice11Painter::DisabledEditTextColor() const { return Office11DisabledTextColor(); }
TColor TdxBarOffice11Painter::FlatSeparatorColor() const { return Office11SeparatorDarkColor(); }

// Disabled is tested first, so a disabled item shows the face colour even while selected. At rest
// the bar's brush is preferred, with the item's own used when the bar has none. Unlike the flat
// painter this one takes the selected tints from the item.
HBRUSH TdxBarOffice11Painter::ItemBackgroundBrush(const TdxBarItemPaintInfo& Item) const {
  if (!Item.Enabled) return GetSysColorBrush(COLOR_BTNFACE);
  if (!Item.Selected) return Item.BarBrush ? Item.BarBrush : Item.Brush;
  return Item.DroppedDown ? Item.DownSelectedBrush : Item.SelectedBrush;
}

// Disabled wins over selected here, the reverse of the flat painter. The highlight text colour is
// left for an open, selected item of a scheme that is not themed.
TColor TdxBarOffice11Painter::ComboArrowColor(const TdxBarItemPaintInfo& Item) const {
  if (!Item.Enabled) return Office11DisabledTextColor();
  if (!Item.Selected) return Office11TextColor();
  if (IsWhiteButtonFace()) return TColor(0xFFFFFF);
  return Item.DroppedDown && !IsOffice11SchemeThemed() ? clHighlightText : Office11TextColor();
}

// In menus an edit's caption lines up with the items' texts.
int TdxBarOffice11Painter::EditCaptionMargin(const TdxBarItemPaintInfo& Item) const {
  return Item.InMenu ? SubMenuItemTextIndent(Item) : TdxBarFlatPainter::EditCaptionMargin(Item);
}

// The glyph sits at the icon column's right.
TRect TdxBarOffice11Painter::EditMenuGlyphMargins(const TdxBarItemPaintInfo& Item) const {
  // The rectangle carries margins, and only the left one is set: a 24-pixel column with a 16-pixel
  // glyph gives 8.
  return TRect{Item.IconColumnWidth - Item.GlyphSize, 0, 0, 0};
}

// A menu progress bar without a glyph starts where the items' texts start; the item's
// rectangle already begins right of any side band.
int TdxBarOffice11Painter::ProgressMenuIndent(const TdxBarItemPaintInfo& Item) const {
  if (!Item.InMenu || Item.ShowsGlyph) return 0;
  // A temporary bar description carries just the icon column width to SubMenuTextLeft, the
  // function SubMenuFillBackground also uses, so the bar starts where the gradient column ends.
  TdxBarControlPaintInfo bar;
  bar.IconColumnWidth = Item.IconColumnWidth;
  return SubMenuTextLeft(bar);
}

HBRUSH TdxBarOffice11Painter::ComboButtonBrush(const TdxBarItemPaintInfo& Item) const {
  // Selected is tested before DroppedDown, so an open combo that is also selected gets
  // SelectedBrush here, where ItemBackgroundBrush would give DownSelectedBrush.
  if (Item.Selected) return Item.SelectedBrush;
  if (Item.DroppedDown) return Item.DownSelectedBrush;
  return ItemBackgroundBrush(Item);
}

bool TdxBarOffice11Painter::FillsItemBackgroundSolid(const TdxBarItemPaintInfo& Item) const {
  // In a menu a merely checked item is not solid, so the gradient icon column behind it stays
  // visible.
  return Item.InMenu ? Item.Selected : TdxBarFlatPainter::FillsItemBackgroundSolid(Item);
}

TRect TdxBarOffice11Painter::DockedBorderWidths(TdxBar* ABar, TdxBarDockingStyle AStyle) const {
  // Bars other than the main menu, and a null bar, keep the flat painter's widths. The main menu
  // has no border along its length, which DrawDockedBarBorder matches by painting just two bands
  // for it.
  const TRect base = TdxBarFlatPainter::DockedBorderWidths(ABar, AStyle);
  if (!ABar || !ABar->IsMainMenu()) return base;
  // Only across the bar: (0, 2, 0, 2) on a horizontal bar, (2, 0, 2, 0) on a vertical one.
  if (AStyle == dsTop || AStyle == dsBottom) return TRect{0, base.Top, 0, base.Bottom};
  return TRect{base.Left, 0, base.Right, 0};
}

// Picks the two ends of the gradient. Hot runs from hot 1 to hot 2, pressed alone from pressed 1
// to pressed 2, and pressed while selected swaps that pair. Equal results make a flat fill.
void TdxBarOffice11Painter::HotAndPressedColors(const TdxBarItemPaintInfo& Item, bool Pressed, bool Selected,
                                                TColor& Color1, TColor& Color2) const {
  // A pop-up toolbar's items light up flat, as menu rows do.
  if (Item.PopupToolbarChain) {
    Color1 = Color2 = Pressed ? Office11EditButtonColor() : Office11HotColor1();
  } else if (!Pressed) {
    Color1 = Office11HotColor1();
    Color2 = Office11HotColor2();
  } else if (Selected) {
    Color1 = Office11PressedColor2();
    Color2 = Office11PressedColor1();
  } else {
    Color1 = Office11PressedColor1();
    Color2 = Office11PressedColor2();
    // Compared after resolving to RGB, since two different system colour names can stand for one
    // colour. Where the pressed pair has no contrast, the down colour is used flat.
    if (ColorToRGB(Color1) == ColorToRGB(Color2)) Color1 = Color2 = Office11DownColor();
  }
}

// --- Items ---------------------------------------------------------------------------------

void TdxBarOffice11Painter::DrawSelectionBackground(HDC DC, const TdxBarItemPaintInfo&, const TRect& R) const {
  FrameOffice11Selection(DC, R);
}

void TdxBarOffice11Painter::DrawGlyphFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  // A selected row that has no glyph and is not checked gets the row's brush in the glyph place,
  // with no frame of its own.
  if (Item.InMenu && Item.Selected && !Item.ShowsGlyph && !Item.Down) {
    FillBrush(DC, R, Item.Brush);
    return;
  }
  const bool lit = Item.Down || Item.Selected || Item.Pressed;
  // Across the bar: top to bottom, left to right on a vertical bar.
  const bool across = Item.Vertical;
  // Tested before the lit states, because an open button may also be selected and must show the
  // open colours its menu's link continues. Split buttons, checked ones and those without an arrow
  // go on to the next case.
  if (Item.DroppedDown && !Item.Down && Item.ShowsArrow && !Item.SplitButton && !Item.InMenu) {
    GradientFillRect(DC, R, Office11OpenItemColor1(), Office11OpenItemColor2(), across);
  } else if (!Item.InMenu && lit) {
    TColor c1{}, c2{};
    // Being checked counts as pressed, so a checked item under the mouse is both pressed and
    // selected and gets the swapped pair.
    HotAndPressedColors(Item, Item.Pressed || Item.Down, Item.Selected, c1, c2);
    GradientFillRect(DC, R, c1, c2, across);
  } else if (Item.InMenu && lit) {
    FillItemBackground(DC, Item, GlyphBackgroundBrush(Item), true, R);
  }
  // The frame comes after the fills, which cover the whole of R. As in the flat look, a selected
  // menu row is left out because DrawMenuGlyphArea frames it.
  if (Item.DroppedDown && !Item.InMenu) {
    DrawOwnerFrame(DC, R, DroppedDownOwnerLink(Item, R));
  } else if ((Item.Selected && !Item.InMenu) || Item.Down) {
    FrameOffice11Selection(DC, R);
  }
}

// Repaints a row everywhere except the icon rectangle: first the one-pixel ring, then the inside.
// Since a row at rest passes false for solid, FillItemBackground can hand the pieces to the menu,
// which draws its gradient column there.
void TdxBarOffice11Painter::DrawMenuGlyphArea(HDC DC, const TdxBarItemPaintInfo& Item) const {
  const TRect& r = Item.ItemRect;
  const TRect icon = SubMenuItemIconRect(Item);
  // Solid only when selected: otherwise the menu's own background (the
  // gradient column and the menu colour) is repainted there.
  const bool solid = Item.Selected;
  // One brush serves both the column and the text side, because the gradient comes from the menu's
  // background and not from a separate column brush.
  const HBRUSH back = Item.BarBrush ? Item.BarBrush : ToolbarBrush();
  if (Item.Selected) {
    DrawSelectionBackground(DC, Item, r);
  } else {
    // A row shown only by the expansion has a column of its own colours: the
    // menu paints its background there again while it paints that row.
    if (Item.BarControl && Item.ItemControl && Item.ItemControl->ShownByExpansion)
      Item.BarControl->FillBackgroundPart(DC, r);
    // With the icon ending at 21 the top and bottom lines are split at 22, so no strip runs across
    // the whole row.
    const int column = icon.Right + 1;
    for (const TRect& line : {TRect{r.Left, r.Top, column, r.Top + 1}, TRect{r.Left, r.Bottom - 1, column, r.Bottom},
                              TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, TRect{column, r.Top, r.Right, r.Top + 1},
                              TRect{column, r.Bottom - 1, r.Right, r.Bottom}, TRect{r.Right - 1, r.Top, r.Right, r.Bottom}})
      FillItemBackground(DC, Item, back, false, line);
  }
  // The item's selected brush is preferred, and the painter's is the fallback when the item has
  // none.
  const HBRUSH inside = Item.Selected ? (Item.SelectedBrush ? Item.SelectedBrush : SelectedBrush()) : back;
  const TRect in{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  // Five pieces surround the icon: the two-pixel strip on its right, above, below, left, and the
  // text area. With the icon ending at 21 the strip covers 21 and 22 and the text area starts at
  // 23.
  for (const TRect& part : {TRect{icon.Right, in.Top, icon.Right + 2, in.Bottom}, TRect{in.Left, in.Top, icon.Right, icon.Top},
                            TRect{in.Left, icon.Bottom, icon.Right, in.Bottom}, TRect{in.Left, icon.Top, icon.Left, icon.Bottom},
                            TRect{icon.Right + 2, in.Top, in.Right, in.Bottom}})
    FillItemBackground(DC, Item, inside, solid, part);
}

// Selected wins over disabled. An enabled edit at rest has its frame in the bar's brush, so it
// does not stand out, while a disabled one is outlined in the disabled text colour over the plain
// face.
void TdxBarOffice11Painter::DrawEditFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  if (Item.Selected) {
    DrawSelectionBackground(DC, Item, R);
    FillBrush(DC, Shrunk(R, 1), Item.Pressed ? Item.DownSelectedBrush : Item.SelectedBrush);
  } else if (Item.Enabled) {
    FrameBrush(DC, R, Item.BarBrush);
    FillBrush(DC, Shrunk(R, 1), ColorBrush(Office11EditButtonColor()));
  } else {
    FrameColor(DC, R, Office11DisabledTextColor());
    FillBrush(DC, Shrunk(R, 1), GetSysColorBrush(COLOR_BTNFACE));
  }
}

void TdxBarOffice11Painter::DrawEditBorder(HDC DC, const TdxBarItemPaintInfo& Item, bool EditActive,
                                           TRect& R) const {
  // The disabled case is tested before the menu case, so a disabled edit is outlined inside menus
  // too, unlike in the flat look. An active edit skips both of those cases.
  if (EditIsHighlighted(Item))
    FrameOffice11Selection(DC, R);
  else if (!Item.Enabled && !EditActive)
    FrameColor(DC, R, Office11DisabledTextColor());
  else if (!Item.InMenu || EditActive)
    FrameBrush(DC, R, Item.BarBrush);
  else
    FrameBrush(DC, R, ColorBrush(Office11EditButtonColor()));
  // Done in all cases, so the content keeps its place whatever frame was drawn.
  R = Shrunk(R, 1);
}

void TdxBarOffice11Painter::DrawComboButtonFrame(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const {
  if (Item.Selected) {
    // The frame lies one pixel outside R, so the gradient can fill R to its edges without covering
    // it.
    FrameOffice11Selection(DC, TRect{R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1});
    TColor c1{}, c2{};
    // Open counts as pressed, and Selected is true on this path, so an open combo gets the swapped
    // pressed pair and a closed one the hot pair.
    HotAndPressedColors(Item, Item.DroppedDown, Item.Selected, c1, c2);
    GradientFillRect(DC, R, c1, c2, false);
    R = Shrunk(R, 1);
    return;
  }
  FrameComboButtonInEditBrush(DC, Item, R);
  R = Shrunk(R, 1);
  // In a menu an enabled button takes the edit button colour. Otherwise the bar's brush is used,
  // forced solid when the item is disabled.
  if (Item.InMenu && Item.Enabled)
    DrawEditButtonBackground(DC, Item, R);
  else
    FillItemBackground(DC, Item, Item.BarBrush, !Item.Enabled, R);
  // An open button that is not selected has its content rectangle moved one pixel right and down,
  // which makes the arrow look pushed in: (10, 10, 20, 20) becomes (11, 11, 21, 21).
  if (Item.DroppedDown) R = TRect{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
}

// Outside a menu the item's own background is used, and an item outside the recent set is filled
// by brush.
void TdxBarOffice11Painter::DrawEditButtonBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  if (Item.InMenu)
    FillBrush(DC, R, ColorBrush(Office11EditButtonColor()));
  else
    FillItemBackground(DC, Item, Item.Brush, Item.NonRecent, R);
}

void TdxBarOffice11Painter::DrawSubMenuArrow(HDC DC, const TRect& R, int Direction, int Size, TColor, bool Enabled,
                                             bool Selected) const {
  // The colour argument is not used. The direction is reduced to down or not down, so other
  // directions are passed on alike.
  DrawOffice11ArrowSized(DC, R, Direction == dxBarArrowDown, Size, Selected, Enabled);
}

void TdxBarOffice11Painter::DrawDropDownListBorder(HDC DC, const TRect& R, TColor) const {
  // Two rings: the menu border outside and the menu colour inside it, which separates the list
  // from its border by one pixel.
  FrameBrush(DC, R, ColorBrush(Office11MenuBorderColor()));
  FrameBrush(DC, Shrunk(R, 1), ColorBrush(Office11MenuColor()));
}

void TdxBarOffice11Painter::DrawSplitArrowFrame(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush,
                                                const TRect& R) const {
  // The same cases as in the flat painter: resting outside a menu blends in, a selected or pressed
  // part gets the selection frame, and an unselected menu row gets a separator-coloured line.
  if (!Item.Selected && !Item.InMenu && !Item.Pressed)
    FrameBrush(DC, R, Brush);
  else if (!Item.InMenu || Item.Selected)
    FrameOffice11Selection(DC, R);
  else
    FrameColor(DC, R, Office11SeparatorDarkColor());
}

void TdxBarOffice11Painter::DrawQuickCustItemCheck(HDC DC, const TRect& R, bool Checked, const TRect& GlyphRect,
                                                   HBRUSH HotBrush) const {
  // An unchecked box is left as it is; nothing is erased here, so the row's background has to be
  // painted before.
  if (!Checked) return;
  FrameOffice11Selection(DC, R);
  // Placed by the glyph's rectangle, not the box's: two columns right of the glyph, in the hot
  // brush when the caller gives one.
  FillBrush(DC, TRect{GlyphRect.Right, GlyphRect.Top, GlyphRect.Right + 2, GlyphRect.Bottom},
            HotBrush ? HotBrush : SelectedBrush());
}

void TdxBarOffice11Painter::DrawOwnerBorder(HDC DC, const TRect& R) const {
  FrameBrush(DC, R, ColorBrush(Office11MenuBorderColor()));
}

void TdxBarOffice11Painter::FillOwnerLink(HDC DC, const TRect& OwnerLink) const {
  // The strip takes the end of the open button's gradient it continues.
  const int w = OwnerLink.Right - OwnerLink.Left, h = OwnerLink.Bottom - OwnerLink.Top;
  // A strip wider than high lies on a top or bottom edge and takes the second open colour; a
  // standing strip takes the first. These are the colours DrawGlyphFrame uses for the open button.
  FillColor(DC, OwnerLink, w > h ? Office11OpenItemColor2() : Office11OpenItemColor1());
}

// --- Docks and bars ------------------------------------------------------------------------

namespace {

// The dock a docked bar lies on, as far as its gradient goes.
// The rounded ends copy the dock's gradient from the dock's own drawing of
// it: drawn again whole under a one-pixel clip, it was most of a repaint.
TdxBarDockPaintInfo DockBehind(const TdxBarControlPaintInfo& Bar) {
  // Only the docking side and the cache pointer are copied; the bitmap still belongs to whoever
  // set DockCache, and a null one leads to direct drawing.
  TdxBarDockPaintInfo dock;
  dock.DockingStyle = Bar.DockingStyle;
  dock.Cache = Bar.DockCache;
  return dock;
}

}  // namespace

// Paints the part R of a gradient that spans the whole dock. Origin is the dock's rectangle in the
// DC's coordinates, so bars and docks that paint different parts meet without a seam.
void TdxBarOffice11Painter::FillDockBackground(HDC DC, const TdxBarDockPaintInfo& Dock, const TRect& R,
                                               const TRect& Origin, TColor, HBRUSH) const {
  const TdxBarDockingStyle Side = Dock.DockingStyle;
  TBitmap* Cache = Dock.Cache;
  const int w = Origin.Right - Origin.Left, h = Origin.Bottom - Origin.Top;
  // An empty dock draws nothing, and no bitmap of zero size is asked for.
  if (w <= 0 || h <= 0) return;
  // A top or bottom dock runs from colour 1 to colour 2. On the left both ends are colour 1 and on
  // the right both are colour 2, so side docks are plain and continue the nearer end of the
  // horizontal ones.
  const TColor c1 = Side == dsRight ? Office11DockColor2() : Office11DockColor1();
  const TColor c2 = Side == dsLeft ? Office11DockColor1() : Office11DockColor2();
  if (!Cache) {
    TClipScope clip(DC);
    // The gradient is still drawn over the whole of Origin; the clip keeps just R. Drawing it over
    // R alone would restart the colours at R's left edge.
    IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    GradientFillRect(DC, Origin, c1, c2, true);
    return;
  }
  // The dock's gradient is drawn once into its bitmap; each request copies its part.
  if (Cache->Empty() || Cache->Width() != w || Cache->Height() != h) {
    // Redrawing depends on the size and on the bitmap being empty. New colours alone do not
    // trigger it, so the bitmap has to be emptied when the colour set changes.
    Cache->SetWidth(w);
    Cache->SetHeight(h);
    GradientFillRect(Cache->Canvas()->Handle(), TRect{0, 0, w, h}, c1, c2, true);
  }
  // The source position is R measured from the dock's corner: a bar whose dock starts at -100
  // copies its part at x 5 from x 105 of the bitmap.
  BitBlt(DC, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top, Cache->Canvas()->Handle(), R.Left - Origin.Left,
         R.Top - Origin.Top, SRCCOPY);
}

void TdxBarOffice11Painter::FillDockedBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  // A background image replaces the gradient altogether and is left to the flat painter.
  if (Bar.HasBackgroundImage) {
    TdxBarFlatPainter::FillDockedBarBackground(DC, Bar, R);
    return;
  }
  if (Bar.MainMenu || Bar.StatusBarLike) {
    // These lie on the dock as if transparent: its gradient from their place in it.
    if (Bar.DockBitmap)
      TdxBarFlatPainter::FillDockedBarBackground(DC, Bar, R);
    else
      FillDockBackground(DC, DockBehind(Bar), R, Bar.DockOrigin, Bar.DockColor, nullptr);
    return;
  }
  // The whole bar's gradient, shrunk by 1 across the bar for the shadow line, from the window's origin.
  const bool vertical = Bar.DockingStyle == dsLeft || Bar.DockingStyle == dsRight;
  // The window rectangle covers the frame as well as the client, so both are cut from one
  // gradient; the bounds are used when it is empty.
  const TRect& b = IsEmpty(Bar.WindowRect) ? Bar.Bounds : Bar.WindowRect;
  // The gradient gives up one column on the right of a vertical bar, or one row at the bottom of a
  // horizontal one.
  const TRect whole = vertical ? TRect{b.Left, b.Top, b.Right - 1, b.Bottom} : TRect{b.Left, b.Top, b.Right, b.Bottom - 1};
  const int w = b.Right - b.Left, h = b.Bottom - b.Top;
  TBitmap* cache = Bar.BackgroundCache;
  if (!cache || w <= 0 || h <= 0) {
    // Without a usable cache the whole gradient is drawn under a clip on R, so the part has the
    // same colours a cached copy would have.
    TClipScope clip(DC);
    IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    FillRectSplitGradient(DC, whole, Office11ToolbarColor1(), Office11ToolbarColor2(), vertical);
    return;
  }
  // Drawn once into the bar's bitmap (the bar empties it when it turns); each part is copied from there.
  if (cache->Empty() || cache->Width() != w || cache->Height() != h) {
    cache->SetWidth(w);
    cache->SetHeight(h);
    HDC memory = cache->Canvas()->Handle();
    // The bitmap has the bar's full size but the gradient is one pixel short, so the end colour
    // goes down first to give the last row or column a defined colour.
    FillRectWithColor(memory, TRect{0, 0, w, h}, Office11ToolbarColor2());
    FillRectSplitGradient(memory, TRect{0, 0, whole.Right - whole.Left, whole.Bottom - whole.Top},
                          Office11ToolbarColor1(), Office11ToolbarColor2(), vertical);
  }
  // R may reach beyond the bar; cutting it to b keeps the copy inside the bitmap. If nothing is
  // left, nothing is copied.
  const TRect part{std::max(R.Left, b.Left), std::max(R.Top, b.Top), std::min(R.Right, b.Right), std::min(R.Bottom, b.Bottom)};
  if (IsEmpty(part)) return;
  BitBlt(DC, part.Left, part.Top, part.Right - part.Left, part.Bottom - part.Top, cache->Canvas()->Handle(),
         part.Left - b.Left, part.Top - b.Top, SRCCOPY);
}

void TdxBarOffice11Painter::FillFloatingBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush,
                                                      const TRect& R) const {
  // A pop-up toolbar shows its own brush: the toolbar gradient is for bars floating on their own.
  if (Bar.PopupToolbarChain || Bar.HasBackgroundImage) {
    TdxBarFlatPainter::FillFloatingBarBackground(DC, Bar, Brush, R);
    return;
  }
  TClipScope clip(DC);
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  // Drawn over the whole client and clipped to R, so separate repaints of parts agree with each
  // other. The gradient runs from top to bottom.
  GradientFillRect(DC, Bar.ClientRect, Office11ToolbarColor1(), Office11ToolbarColor2(), false);
}

void TdxBarOffice11Painter::DrawToolbarSeparator(HDC DC, const TdxBarControlPaintInfo& Bar, bool HorizontalLine,
                                                 HBRUSH Brush, const TRect& R) const {
  // The background is laid over the whole of R first, and the two lines are drawn on it.
  DrawBarBackground(DC, Bar, Brush, clNone, Bar.Bounds, R);
  const int inset = ToolbarSeparatorInset();
  if (HorizontalLine) {
    const int y = R.Top + inset;
    // The light line is the dark one moved right and down by one, which gives an engraved look.
    // For R from 0 to 40 the dark line covers 3 to 36 and the light one 4 to 37.
    FillColor(DC, TRect{R.Left + 3, y, R.Right - 4, y + 1}, Office11SeparatorDarkColor());
    FillColor(DC, TRect{R.Left + 4, y + 1, R.Right - 3, y + 2}, Office11SeparatorLightColor());
  } else {
    const int x = R.Left + inset;
    FillColor(DC, TRect{x, R.Top + 3, x + 1, R.Bottom - 4}, Office11SeparatorDarkColor());
    FillColor(DC, TRect{x + 1, R.Top + 4, x + 2, R.Bottom - 3}, Office11SeparatorLightColor());
  }
}

void TdxBarOffice11Painter::DrawCaptionButtonBackground(HDC DC, const TdxBarControlPaintInfo&, int State,
                                                        const TRect& R) const {
  // Hot and pressed differ just in the fill inside the same frame; other states cover the whole
  // button with the caption colour, frame included.
  if (State == 1 || State == 2) {
    FrameOffice11Selection(DC, R);
    FillColor(DC, Shrunk(R, 1), State == 1 ? Office11HotColor1() : Office11HotColor2());
  } else {
    FillColor(DC, R, CaptionColor(true));
  }
}

// Builds the frame from outside to inside: the toolbar gradient under everything, dock colour over
// the edges, the shadow line with its blended corner pixels, then the grip. Later steps overwrite
// earlier pixels, so their order has to stay.
void TdxBarOffice11Painter::DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  const bool vertical = Bar.DockingStyle == dsLeft || Bar.DockingStyle == dsRight;
  // The dock behind the bar: its gradient in the bar's coordinates.
  const TRect dock = Bar.DockOrigin;
  // Repaints a part of the frame with the dock's gradient, so that it looks as if the bar were not
  // there.
  auto dockFill = [&](const TRect& Part) {
    if (!IsEmpty(Part))
      FillDockBackground(DC, DockBehind(Bar), Part, dock, Bar.DockColor, nullptr);
  };
  // Gives the dock's colour at one column. The two ends must be chosen exactly as in
  // FillDockBackground, or the blended corner pixels would not match the dock beside them.
  auto dockColorAt = [&](int X) {
    const TColor c1 = Bar.DockingStyle == dsRight ? Office11DockColor2() : Office11DockColor1();
    const TColor c2 = Bar.DockingStyle == dsLeft ? Office11DockColor1() : Office11DockColor2();
    return GradientColorAt(dock, X, c1, c2, true);
  };
  // The main menu has no edges of its own; its two-pixel bands across the bar simply show the
  // dock.
  if (Bar.MainMenu) {
    if (vertical) {
      dockFill(TRect{R.Left, R.Top, R.Left + 2, R.Bottom});
      dockFill(TRect{R.Right - 2, R.Top, R.Right, R.Bottom});
    } else {
      dockFill(TRect{R.Left, R.Top, R.Right, R.Top + 2});
      dockFill(TRect{R.Left, R.Bottom - 2, R.Right, R.Bottom});
    }
    return;
  }
  // The toolbar's own gradient under the whole frame, then the rounded ends.
  FillDockedBarBackground(DC, Bar, R);
  const TColor corner = Office11ToolbarCornerColor(), shadow = Office11ToolbarBorderColor();
  const int g = GripExtraOffset();
  if (vertical) {
    // The first g rows, the left column and the bottom row go back to the dock. The right column
    // is kept for the shadow.
    dockFill(TRect{R.Left, R.Top, R.Right, R.Top + g});
    dockFill(TRect{R.Left, R.Top, R.Left + 1, R.Bottom});
    dockFill(TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom});
    const int x = R.Right - 1;
    // The shadow starts 2 pixels after the leading offset and stops 3 short of the end, where the
    // corner pixels take over and turn it inward.
    FillColor(DC, TRect{x, R.Top + g + 2, x + 1, R.Bottom - 3}, shadow);
    Pixel(DC, x, R.Bottom - 3, corner);
    // Half corner colour and half dock colour at that column, which smooths the step of the
    // rounded end.
    Pixel(DC, x - 1, R.Bottom - 2, BlendColors(corner, dockColorAt(x - 1), 50));
  } else {
    // The horizontal bar in the same way: the first g columns, the top row and the right column
    // show the dock, and the bottom row is left for the shadow.
    dockFill(TRect{R.Left, R.Top, R.Left + g, R.Bottom});
    dockFill(TRect{R.Left, R.Top, R.Right, R.Top + 1});
    dockFill(TRect{R.Right - 1, R.Top, R.Right, R.Bottom});
    const int y = R.Bottom - 1;
    // With a mark the shadow stops where the mark begins, since the mark reaches over the bar's
    // edge. For a right edge of 200 and a mark of 11 it ends at 188, and without a mark at 197.
    const int end = Bar.HasMark ? R.Right - 1 - Bar.MarkSize : R.Right - 3;
    FillColor(DC, TRect{R.Left + g + 2, y, end, y + 1}, shadow);
    // The shadow line starts one pixel further on; this half-blended pixel leads into it.
    Pixel(DC, R.Left + g + 1, y, BlendColors(corner, dockColorAt(R.Left + g + 1), 50));
    // The trailing end is rounded with one full corner pixel and two half-blended ones, on the
    // last two rows of the bar.
    Pixel(DC, R.Right - 3, R.Bottom - 2, corner);
    Pixel(DC, R.Right - 2, R.Bottom - 2, BlendColors(corner, dockColorAt(R.Right - 2), 50));
    Pixel(DC, R.Right - 3, y, BlendColors(corner, dockColorAt(R.Right - 3), 50));
  }
  // The rounded corners at the leading end.
  const int lx = vertical ? R.Left + 1 : R.Left + g, ty = vertical ? R.Top + g : R.Top + 1;
  // The toolbar's first gradient colour is used for the mixture because the gradient starts at
  // this corner.
  Pixel(DC, lx, ty, BlendColors(dockColorAt(lx), Office11ToolbarColor1(), 50));
  // The far corners stand in the dock.
  for (const TPoint p : {TPoint{R.Left, R.Top}, TPoint{R.Right - 1, R.Top}, TPoint{R.Left, R.Bottom - 1},
                         TPoint{R.Right - 1, R.Bottom - 1}})
    dockFill(TRect{p.X, p.Y, p.X + 1, p.Y + 1});
  if (!Bar.ShowsGrip) return;
  // The grip is measured from 2 pixels inside the frame. It starts GripOffset() along the bar and
  // keeps 3 pixels clear across it.
  const TRect in = Shrunk(R, 2);
  const int from = GripOffset(), w = GripWidth();
  const TRect grip = vertical ? TRect{in.Left + 3, in.Top + from, in.Right - 3, in.Top + from + w}
                              : TRect{in.Left + from, in.Top + 3, in.Left + from + w, in.Bottom - 3};
  // The dots run across the bar, so they stand upright on a horizontal bar and lie flat on a
  // vertical one.
  DrawGripDots(DC, grip, !vertical);
}

void TdxBarOffice11Painter::DrawGripDots(HDC DC, const TRect& R, bool Vertical) const {
  DrawOffice11GripDots(DC, R, Vertical, nullptr, nullptr);
}

void TdxBarOffice11Painter::DrawFloatingBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  if (Bar.PopupToolbarChain) {
    // A pop-up toolbar is framed as a menu, its own brush up to the client.
    FrameBrush(DC, R, ColorBrush(Office11MenuBorderColor()));
    // The border took the outermost ring, so a frame width of 4 leaves rings 1 to 3 for the bar's
    // own brush.
    for (int d = 1; d < FloatingFrameWidth(); ++d) FrameBrush(DC, Shrunk(R, d), Bar.ToolbarBrush);
    return;
  }
  // Both brushes are made for this call and deleted at its end; they do not go into the painter's
  // colour list.
  HBRUSH outer = CreateSolidBrush(RGBOf(Office11FloatingBorderColor()));
  HBRUSH inner = CreateSolidBrush(RGBOf(Office11FloatingBorderInnerColor()));
  FrameRect(DC, AsRect(R), outer);
  FrameRect(DC, AsRect(Shrunk(R, 1)), outer);
  const TRect third = Shrunk(R, 2);
  FrameRect(DC, AsRect(third), inner);
  // The corners of the third ring take the outer colour, which rounds off the inside of the frame.
  // With R (0, 0, 100, 60) these are the pixels (2, 2), (97, 2), (2, 57) and (97, 57).
  for (const TPoint p : {TPoint{third.Left, third.Top}, TPoint{third.Right - 1, third.Top},
                         TPoint{third.Left, third.Bottom - 1}, TPoint{third.Right - 1, third.Bottom - 1}})
    FillBrush(DC, TRect{p.X, p.Y, p.X + 1, p.Y + 1}, outer);
  DeleteObject(inner);
  DeleteObject(outer);
}

void TdxBarOffice11Painter::DrawFloatingCaption(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH,
                                                const TRect& R) const {
  HBRUSH caption = CreateSolidBrush(RGBOf(Office11FloatingCaptionColor()));
  // The bar's description is constant, so a copy carries the floating caption colours to the flat
  // painter; the brush argument is replaced as well.
  TdxBarControlPaintInfo info = Bar;
  info.CaptionColor = Office11FloatingCaptionColor();
  info.CaptionTextColor = CaptionTextColor();
  // The temporary brush is deleted after the base has drawn with it, even when that drawing
  // throws.
  TdxBarFinally done([&] { DeleteObject(caption); });
  TdxBarFlatPainter::DrawFloatingCaption(DC, info, caption, R);
}

void TdxBarOffice11Painter::DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State, HBRUSH Brush,
                                               const TRect& R) const {
  // The state picks from the mark's colour sets, so values outside 0 to 2 are pulled to the
  // nearest end: -1 counts as 0 and 4 as 2.
  const int s = std::clamp(State, 0, 2);
  const bool across = Bar.DockingStyle == dsLeft || Bar.DockingStyle == dsRight;
  // A bar without a border (and a floating bar's caption) has no toolbar edge to round off.
  if (Bar.MainMenu || !Bar.HasBorder || Bar.DockingStyle == dsNone) {
    FillRectSplitGradient(DC, R, Office11MarkColors1(s), Office11MarkColors2(s), across);
    return;
  }
  // The mark leaves 2 pixels of toolbar at its leading side and grows by 2 both ways across the
  // bar to cover the border. On a horizontal bar R (180, 2, 191, 24) becomes (182, 0, 191, 26).
  TRect mark = R;
  if (across) {
    DrawBarBackground(DC, Bar, Brush, clNone, Bar.Bounds, TRect{R.Left, R.Top, R.Right, R.Top + 2});
    mark.Top += 2;
    mark.Left -= 2;
    mark.Right += 2;
  } else {
    DrawBarBackground(DC, Bar, Brush, clNone, Bar.Bounds, TRect{R.Left, R.Top, R.Left + 2, R.Bottom});
    mark.Left += 2;
    mark.Top -= 2;
    mark.Bottom += 2;
  }
  FillRectSplitGradient(DC, mark, Office11MarkColors1(s), Office11MarkColors2(s), across);
  // The 2 added here undoes the growth, so the toolbar's colour is taken at R's own edge, inside
  // the bar's bounds.
  const TColor toolbar = GradientColorAt(Bar.Bounds, across ? mark.Left + 2 : mark.Top + 2, Office11ToolbarColor1(),
                                         Office11ToolbarColor2(), across);
  // One pixel beside the leading corner, half mark and half toolbar, rounds the step where the
  // mark begins.
  if (across)
    Pixel(DC, mark.Left, mark.Top + 1, BlendColors(Office11MarkCornerColors(s), toolbar, 50));
  else
    Pixel(DC, mark.Left + 1, mark.Top, BlendColors(Office11MarkCornerColors(s), toolbar, 50));
}

void TdxBarOffice11Painter::DrawMark(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R, bool Horizontal,
                                     bool QuickCustomizing, bool HasHiddenLinks, int, int) const {
  // A bar without the rounded border has its mark's figures further in.
  const int d = !Bar.HasBorder || Bar.MainMenu ? 2 : 0, e = !Bar.HasBorder || Bar.MainMenu ? 1 : 0;
  // Draws the whole set of figures moved by D in both directions. It runs twice, once for the
  // shadow and once for the figures themselves.
  auto figures = [&](int D, TColor Color) {
    auto triangle = [&](POINT A, POINT B, POINT C) {
      // Pen and brush share the colour because Polygon outlines with one and fills with the other;
      // triangles this small are mostly outline.
      HPEN pen = CreatePen(PS_SOLID, 1, RGBOf(Color));
      HBRUSH brush = CreateSolidBrush(RGBOf(Color));
      const HGDIOBJ oldPen = SelectObject(DC, pen), oldBrush = SelectObject(DC, brush);
      const POINT p[3] = {{A.x + D, A.y + D}, {B.x + D, B.y + D}, {C.x + D, C.y + D}};
      Polygon(DC, p, 3);
      SelectObject(DC, oldPen);
      SelectObject(DC, oldBrush);
      DeleteObject(brush);
      DeleteObject(pen);
    };
    if (QuickCustomizing) {
      if (Horizontal) {
        // A 5-pixel line over a triangle pointing down. With R ending at (100, 30) and no inset,
        // the line covers x 94 to 98 at y 22, and the triangle narrows from y 25 to its tip at
        // (96, 27).
        const int x = R.Right - 6 - d, y = R.Bottom - 8 - e;
        FillColor(DC, TRect{x + D, y + D, x + 5 + D, y + 1 + D}, Color);
        triangle({x, y + 3}, {x + 4, y + 3}, {x + 2, y + 5});
      } else {
        // The same figure turned for a vertical bar: the line stands and the triangle points
        // right.
        const int x = R.Right - 8 - e, y = R.Bottom - 6 - d;
        FillColor(DC, TRect{x + D, y + D, x + 1 + D, y + 5 + D}, Color);
        triangle({x + 3, y}, {x + 3, y + 4}, {x + 5, y + 2});
      }
    }
    if (!HasHiddenLinks) return;
    // Two small arrowheads, 4 pixels apart, tell that links are hidden. They point right on a
    // horizontal bar and down on a vertical one.
    for (int k = 0; k < 2; ++k) {
      if (Horizontal) {
        const int x = R.Right - 7 - d + 4 * k, y = R.Top + 3 - e;
        triangle({x, y}, {x + 1, y + 1}, {x, y + 2});
      } else {
        const int x = R.Left + 3 - d, y = R.Bottom - 7 - e + 4 * k;
        triangle({x, y}, {x + 1, y + 1}, {x + 2, y});
      }
    }
  };
  // The shadow goes first, one pixel right and down, so the real figures cover it where the two
  // overlap.
  figures(1, Office11MarkArrowShadowColor());
  figures(0, Office11MarkArrowColor());
}

// --- Menus ---------------------------------------------------------------------------------

void TdxBarOffice11Painter::SubMenuFillBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush,
                                                  const TRect& R) const {
  // A picture that is present and not empty replaces the gradient column as well.
  if (Bar.BackgroundBitmap && !Bar.BackgroundBitmap->Empty()) {
    TdxBarFlatPainter::SubMenuFillBackground(DC, Bar, Brush, R);
    return;
  }
  TClipScope clip(DC);
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  const int textLeft = SubMenuTextLeft(Bar);
  // Set while the menu paints a row outside the recent set, which gets its own pair of column
  // colours.
  const bool nonRecent = Bar.PaintingNonRecentRow;
  const TColor second = nonRecent ? Office11NonRecentIconColor2() : Office11MenuIconColor2();
  // The gradient starts at x 0 and not at R.Left, and the clip trims it. A repaint of part of the
  // column therefore shows the same colours as a full one.
  FillRectSplitGradient(DC, TRect{0, R.Top, textLeft, R.Bottom},
                        nonRecent ? Office11NonRecentIconColor1() : Office11MenuIconColor1(), second, true);
  // A quick-customization menu's check column widens the column in the colour the gradient ends in.
  const int columnEnd = textLeft + Bar.CheckColumnWidth;
  FillColor(DC, TRect{textLeft, R.Top, columnEnd, R.Bottom}, second);
  // With the texts at 25 and a check column of 20 the brush starts at 45; when R itself starts at
  // 60 it starts there.
  FillBrush(DC, TRect{std::max(columnEnd, R.Left), R.Top, R.Right, R.Bottom}, Brush);
}

void TdxBarOffice11Painter::SubMenuDrawBorder(HDC DC, const TdxBarControlPaintInfo& Bar) const {
  const TRect& b = Bar.Bounds;
  DrawOwnerFrame(DC, b, Bar.OwnerLinkRect);
  FillBarClientExtra(DC, Bar);
  // The steps below are for a menu with a tear-off strip.
  if (Bar.TearOffHeight <= 0) return;
  const TRect in = Shrunk(b, 1);
  const HBRUSH menu = ColorBrush(Office11MenuColor());
  // The band is 5 pixels higher than the strip's height. With the menu at 0 and a height of 7 it
  // runs from 1 to 13, and the strip inside it from 3 to 12.
  const TRect band{in.Left, in.Top, in.Right, in.Top + Bar.TearOffHeight + 5};
  FrameBrush(DC, band, menu);
  // The frame gave the band one row at the top; this makes it two, and the strip starts below
  // them.
  FillBrush(DC, TRect{band.Left, band.Top, band.Right, band.Top + 2}, menu);
  FillBrush(DC, TRect{band.Left, band.Bottom - 1, band.Right, band.Bottom}, menu);
  SubMenuDrawTearOffBar(DC, Bar.TearOffActive, TRect{band.Left + 1, band.Top + 2, band.Right - 1, band.Bottom - 1});
}

void TdxBarOffice11Painter::SubMenuDrawClientBorder(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH,
                                                    const TRect& R) const {
  const HBRUSH menu = ColorBrush(Office11MenuColor());
  // With a background picture there is no gradient column to continue, so the whole ring takes the
  // menu colour.
  if (Bar.BackgroundBitmap && !Bar.BackgroundBitmap->Empty()) {
    FrameBrush(DC, R, menu);
    return;
  }
  FillBrush(DC, TRect{R.Left, R.Top, R.Right, R.Top + 1}, menu);
  FillBrush(DC, TRect{R.Right - 1, R.Top, R.Right, R.Bottom}, menu);
  FillBrush(DC, TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}, menu);
  // The left edge takes the colour the icon column's gradient begins with, so the column seems to
  // reach the border. The corner pixels stay in the menu colour.
  FillColor(DC, TRect{R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, Office11MenuIconColor1());
}

void TdxBarOffice11Painter::SubMenuDrawTearOffBar(HDC DC, bool Active, const TRect& R) const {
  const int w = R.Right - R.Left;
  TRect dots;
  if (Active) {
    FrameOffice11Selection(DC, R);
    FillBrush(DC, Shrunk(R, 1), ColorBrush(Office11SelectedColor()));
    // The dots take the middle half of the strip: a width of 100 puts them from 25 to 75. The
    // active strip leaves 1 pixel above and below for its frame.
    dots = TRect{R.Left + w / 4, R.Top + 1, R.Right - w / 4, R.Bottom - 1};
  } else {
    FillBrush(DC, R, ColorBrush(Office11TearOffColor()));
    // At rest the quarter is rounded to the nearest pixel and the vertical margin is 2: a width of
    // 102 gives 26 on each side, where the active strip has 25.
    dots = TRect{R.Left + (w + 2) / 4, R.Top + 2, R.Right - (w + 2) / 4, R.Bottom - 2};
  }
  DrawGripDots(DC, dots, false);
}
