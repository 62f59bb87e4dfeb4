// The flat look: one-pixel frames instead of 3D edges, fills from the tinted
// brushes the manager derives from the system colours, a striped grip, single
// shadow lines for separators, and menus left open toward the button that
// dropped them down. Colours go through the colour reader, so a test can give
// the system colours; the tinted brushes are read, never freed here.
#include <windows.h>

#include <algorithm>

#include "dxBarControl_win.h"
#include "dxBarPaintUtils.h"
#include "dxBar_internal.h"
#include "dxOffice11_win.h"

using namespace dxbar_paint;

namespace {

// The mask drops the top byte of the resolved value, so the comparison looks at red, green and
// blue alone.
bool FaceIsWhite() { return (ColorToRGB(clBtnFace) & 0xFFFFFF) == 0xFFFFFF; }
bool FaceIsBlack() { return (ColorToRGB(clBtnFace) & 0xFFFFFF) == 0; }

// A black face with text that is not white reads as a high-contrast scheme:
// the highlight frame would vanish there, so it takes the highlight text colour.
bool HighContrastFrame() {
  // The face must be black before the text is looked at: a black face with white text still gets
  // the ordinary highlight frame.
  if (!FaceIsBlack()) return false;
  return (ColorToRGB(clBtnText) & 0xFFFFFF) != 0xFFFFFF;
}

// Zero or negative width or height counts as empty, so a plain TRect{} passed as an owner link
// tells DrawOwnerFrame that there is no opening to leave.
bool IsEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// Indexed by the Kind given to DrawMDIButton, 0 to 2; that method turns a Kind outside the range
// into 2, the close glyph.
constexpr UINT kMDIKinds[3] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};

}  // namespace

// --- Brushes -------------------------------------------------------------------------------

TdxBarFlatPainter::~TdxBarFlatPainter() {
  // Only brushes made by FlatBrush itself are stored here. A brush that came from FBrushOwner is
  // returned without being stored, so it is not deleted with the painter.
  for (HBRUSH& brush : FOwnBrushes)
    if (brush) DeleteObject(brush);
}

// Gives the tinted brush for slots 0 to 4 and null for other indexes. The caller borrows the
// handle and must not delete it: it belongs to the owner or to this painter.
HBRUSH TdxBarFlatPainter::FlatBrush(int Index) const {
  if (Index < 0 || Index > 4) return nullptr;
  // An owner that has no brush for the slot returns null, and the painter then falls through to
  // its own.
  if (FBrushOwner)
    if (HBRUSH brush = FBrushOwner->FlatBrush(Index)) return brush;
  // No manager (the unit's shared painter): the same colour rules, made once.
  if (!FOwnBrushes[Index]) {
    // Slots 0 and 1 take their colour from the button shadow and the button face; the other three
    // are mixtures of system colours.
    TColor color{};
    switch (Index) {
      case 0: color = TColor(dxBarFlatBorderRGB(uint32_t(ColorToRGB(clBtnShadow)))); break;
      case 1: color = TColor(dxBarFlatFaceRGB(uint32_t(ColorToRGB(clBtnFace)))); break;
      case 2: color = MixSystemColors(11, 9, 73); break;
      case 3: color = MixSystemColors(14, 44, 40); break;
      default: color = MixSystemColors(-2, 30, 72); break;
    }
    // The slot is filled on first use and reused afterwards, so an own brush keeps the colour it
    // was created with for as long as the painter lives.
    FOwnBrushes[Index] = CreateSolidBrush(RGBOf(color));
  }
  return FOwnBrushes[Index];
}

int TdxBarFlatPainter::LargeButtonGlyphSpace(TdxBarManager* AManager) const {
  return TdxBarPainter::LargeButtonGlyphSpace(AManager) - 1;
}

int TdxBarFlatPainter::ButtonGlyphSize(TdxBarManager* AManager) const {
  return TdxBarPainter::ButtonGlyphSize(AManager) - 1;
}

// Half of what remains after taking 4 off, rounded down to an even number once it reaches 5. Size
// 18 gives 7 and so 6, size 16 gives 6, while size 12 gives 4 and size 10 keeps its odd 3.
int TdxBarFlatPainter::SubMenuCheckSize(int Size) const {
  const int check = (Size - 4) / 2;
  return check >= 5 ? check - check % 2 : check;
}

// The argument is ignored, so the caption has the same colour whatever the caller passes.
TColor TdxBarFlatPainter::CaptionColor(bool) const { return TColor(ColorToRGB(clInactiveCaption)); }

// State 2 is the opened or pressed look, whose background is filled with the toolbar brush instead
// of the caption colour, hence the button text colour. DrawFloatingCloseButton takes its cross
// colour from here too.
TColor TdxBarFlatPainter::MarkArrowColor(int State) const {
  return TColor(ColorToRGB(State == 2 ? clBtnText : clCaptionText));
}

// On a white face the hot mark's fill is the highlight colour itself: text colour would vanish in it.
int TdxBarFlatPainter::MarkElementColor(int State) const {
  // The result is a system colour index such as COLOR_BTNTEXT, not a TColor, so it must not go
  // through the colour conversions used elsewhere here.
  return FaceIsWhite() && State == 1 ? COLOR_BTNFACE : COLOR_BTNTEXT;
}

// Large menus use a fixed offset of 8 whatever the font height; other menus leave the calculation
// to the base painter.
int TdxBarFlatPainter::SubItemArrowOffset(int FontHeight, bool LargeMenu) const {
  return LargeMenu ? 8 : TdxBarPainter::SubItemArrowOffset(FontHeight, LargeMenu);
}

TColor TdxBarFlatPainter::ComboArrowColor(const TdxBarItemPaintInfo& Item) const {
  // This is the condition under which ItemBackgroundBrush picks DownSelectedBrush, so the two must
  // change together or the arrow loses its contrast. It is tested before Enabled, so a disabled
  // item that is selected and open gets the highlight text colour as well.
  if (Item.Selected && (Item.DroppedDown || FaceIsWhite())) return clHighlightText;
  return Item.Enabled ? clBtnText : clBtnShadow;
}

HBRUSH TdxBarFlatPainter::BarBrush(TCustomdxBarControl* ABarControl) const {
  // Main menus and status bars take the plain face colour from a system brush, which must not be
  // deleted. A null bar control is accepted and gets the toolbar brush.
  if (ABarControl && (ABarControl->IsMainMenu() || ABarControl->IsStatusBar())) return GetSysColorBrush(COLOR_BTNFACE);
  return ToolbarBrush();
}

// The order of the tests is the priority of the states. An open item shows the toolbar brush even
// when it is also down and selected, because its button has to match the menu it is joined to; the
// combined down and selected case must come before either state alone.
HBRUSH TdxBarFlatPainter::GlyphBackgroundBrush(const TdxBarItemPaintInfo& Item) const {
  if (Item.DroppedDown) return ToolbarBrush();
  if (Item.Down && Item.Selected) return DownSelectedBrush();
  if (Item.Down) return DownBrush();
  if (Item.Selected) return SelectedBrush();
  if (Item.InMenu) return MenuIconColumnBrush();
  return Item.Brush;
}

// An unselected item is left to the base painter. A selected one gets the stronger tint when it is
// open, or when the face is white.
HBRUSH TdxBarFlatPainter::ItemBackgroundBrush(const TdxBarItemPaintInfo& Item) const {
  if (!Item.Selected) return TdxBarPainter::ItemBackgroundBrush(Item);
  return Item.DroppedDown || FaceIsWhite() ? DownSelectedBrush() : SelectedBrush();
}

// Outside menus one of these four states is enough for a solid fill; an item at rest is not solid,
// which lets FillItemBackground show the bar through it.
bool TdxBarFlatPainter::FillsItemBackgroundSolid(const TdxBarItemPaintInfo& Item) const {
  if (Item.InMenu) return TdxBarPainter::FillsItemBackgroundSolid(Item);
  return Item.Selected || Item.Down || Item.Pressed || Item.DroppedDown;
}

// The choice between bar and brush rests on the item's own brush, compared by handle with the
// bar's, and not on the Brush argument. A caller may therefore pass ToolbarBrush() with Solid
// false and still get the bar's background, with its brush ignored.
void TdxBarFlatPainter::FillItemBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, bool Solid,
                                           const TRect& R) const {
  // An item without a brush of its own shows what the bar draws under it.
  if (!Solid && Item.BarControl && Item.Brush == Item.BarBrush)
    Item.BarControl->FillBackgroundPart(DC, R);
  else
    TdxBarPainter::FillItemBackground(DC, Item, Brush, Solid, R);
}

HBRUSH TdxBarFlatPainter::ComboButtonBrush(const TdxBarItemPaintInfo& Item) const {
  if (Item.InMenu && !Item.Selected) return ToolbarBrush();
  return TdxBarPainter::ComboButtonBrush(Item);
}

// --- Items ---------------------------------------------------------------------------------

void TdxBarFlatPainter::DrawCheckMarkGlyph(HDC DC, const TPoint& P, int Scale, TColor, bool Enabled) const {
  // The colour argument is ignored: the tick is black, white on a white face, or shadow when
  // disabled, and the disabled test wins over the white face.
  TColor color = clBlack;
  if (!Enabled)
    color = clBtnShadow;
  else if (FaceIsWhite())
    color = clWhite;
  // A disabled tick sits one pixel lower than an enabled one.
  const int s = Scale, x = P.X, y = P.Y + (Enabled ? 0 : 1);
  HPEN pen = CreatePen(PS_SOLID, 1, RGBOf(color));
  const HGDIOBJ old = SelectObject(DC, pen);
  // 2s rows of the tick; a polyline leaves its end pixel out, so it ends one step further.
  for (int i = 0; i < 2 * s; ++i) {
    // At scale 1 from the point (0, 0) the first stroke goes (1, 2), (3, 4), (9, -2) and the
    // second is the same one row lower. The last pixel really drawn on the first is (8, -1).
    const POINT p[3] = {{x + s, y + 2 * s + i}, {x + 3 * s, y + 4 * s + i}, {x + 8 * s + 1, y - s - 1 + i}};
    Polyline(DC, p, 3);
  }
  // The old pen goes back first, because a GDI object must not be deleted while it is selected
  // into a DC.
  SelectObject(DC, old);
  DeleteObject(pen);
}

// Draws the outline alone and ignores the item, which is why callers without an item can pass a
// default one. The inside is the caller's to fill, usually as Shrunk(R, 1).
void TdxBarFlatPainter::DrawSelectionBackground(HDC DC, const TdxBarItemPaintInfo&, const TRect& R) const {
  FrameColor(DC, R, HighContrastFrame() ? clHighlightText : clHighlight);
}

// The open state is tested first, so a button that is both open and down gets the frame with the
// gap toward its menu instead of a closed selection frame.
void TdxBarFlatPainter::DrawGlyphFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  if (Item.DroppedDown && !Item.InMenu) {
    // The button stays open toward the menu it dropped down.
    DrawOwnerFrame(DC, R, DroppedDownOwnerLink(Item, R));
    return;
  }
  // A checked item is framed in menus as well, while selection alone frames the glyph only outside
  // them.
  if (Item.Down || (Item.Selected && !Item.InMenu)) {
    DrawSelectionBackground(DC, Item, R);
    return;
  }
  // A menu row's selection frame goes round the whole row (DrawMenuGlyphArea).
}

// Paints a menu row around its icon in two stages: the one-pixel outer ring, then the inside in
// pieces. The icon rectangle itself is not touched here. With icon.Right at 21 the column is 22,
// the ring changes brush at x 22, the strip beside the icon covers 21 and 22, and the text area
// starts at 23.
void TdxBarFlatPainter::DrawMenuGlyphArea(HDC DC, const TdxBarItemPaintInfo& Item) const {
  const TRect& r = Item.ItemRect;
  const TRect icon = SubMenuItemIconRect(Item);
  const int column = icon.Right + 1;  // the icon area plus 1
  // Selected rows and rows outside the recent set are painted with brushes even over a menu
  // picture.
  const bool solid = Item.Selected || Item.NonRecent;
  // Over the menu's own picture a row at rest paints neither its shaded
  // column nor its white: the picture shows through, the text over it.
  const bool own = solid || !ShowsBarPicture(Item);
  if (Item.Selected) {
    DrawSelectionBackground(DC, Item, r);
  } else {
    // The top, bottom and left edges of the icon column. They pass own, because without a picture
    // the shaded column must be filled by brush: a false flag could hand the strip to the bar and
    // lose the shading.
    FillItemBackground(DC, Item, ToolbarBrush(), own, TRect{r.Left, r.Top, column, r.Top + 1});
    FillItemBackground(DC, Item, ToolbarBrush(), own, TRect{r.Left, r.Bottom - 1, column, r.Bottom});
    FillItemBackground(DC, Item, ToolbarBrush(), own, TRect{r.Left, r.Top, r.Left + 1, r.Bottom});
    // The remaining edges belong to the text side and pass solid instead, so a recent row at rest
    // can take them from the bar's own background.
    FillItemBackground(DC, Item, Item.Brush, solid, TRect{column, r.Top, r.Right, r.Top + 1});
    FillItemBackground(DC, Item, Item.Brush, solid, TRect{column, r.Bottom - 1, r.Right, r.Bottom});
    FillItemBackground(DC, Item, Item.Brush, solid, TRect{r.Right - 1, r.Top, r.Right, r.Bottom});
  }
  // The item may come without a selected brush; the painter's own then stands in.
  const HBRUSH columnBrush = Item.Selected ? (Item.SelectedBrush ? Item.SelectedBrush : SelectedBrush())
                                           : ToolbarBrush();
  const TRect inner{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  // Two pixels wide, from icon.Right up to column + 1, so it closes the space between the icon and
  // the text area.
  FillItemBackground(DC, Item, columnBrush, own, TRect{icon.Right, inner.Top, column + 1, inner.Bottom});
  FillItemBackground(DC, Item, columnBrush, own, TRect{inner.Left, inner.Top, icon.Right, icon.Top});
  FillItemBackground(DC, Item, columnBrush, own, TRect{inner.Left, icon.Bottom, icon.Right, inner.Bottom});
  // A quick-customization menu's check column, left of the icon.
  FillItemBackground(DC, Item, columnBrush, own, TRect{inner.Left, icon.Top, icon.Left, icon.Bottom});
  const HBRUSH text = Item.Selected ? (Item.SelectedBrush ? Item.SelectedBrush : SelectedBrush()) : Item.Brush;
  // A row outside the recent set passes false here unless selected, so its text area goes to the
  // bar when its brush is the bar's and is filled with its own brush otherwise. A recent row is
  // filled by brush unless a picture has to show.
  FillItemBackground(DC, Item, text, Item.Selected || (!Item.NonRecent && own),
                     TRect{column + 1, inner.Top, inner.Right, inner.Bottom});
}

// R is changed for the caller: it comes back one pixel smaller on each side, ready for the
// content.
void TdxBarFlatPainter::DrawLoweredFrame(HDC DC, TRect& R) const {
  FrameColor(DC, R, clBtnShadow);
  R = Shrunk(R, 1);
}

void TdxBarFlatPainter::DrawEditFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  if (Item.Selected) {
    DrawSelectionBackground(DC, Item, R);
    FillBrush(DC, Shrunk(R, 1), Item.Pressed ? DownSelectedBrush() : SelectedBrush());
  } else {
    // The frame is painted at rest too, in the bar's brush, so that a selection frame left from an
    // earlier paint is covered.
    FrameBrush(DC, R, Item.BarBrush);
    FillBrush(DC, Shrunk(R, 1), Item.BarBrush);
  }
}

// The caption starts where the menu's texts start, measured from the end of a square as wide as
// the row is high. A text indent of 30 with a row height of 22 gives 8; an indent of 20 would give
// -2 and is held at 0. Without a bar control the icon column width stands in for the row height.
int TdxBarFlatPainter::EditMenuCaptionMargin(const TdxBarItemPaintInfo& Item) const {
  const int itemHeight = Item.BarControl ? MenuItemHeight(Item.BarControl) : Item.IconColumnWidth;
  return std::max(0, SubMenuItemTextIndent(Item) - itemHeight);
}

// The order of the cases matters: an inactive edit in a menu takes the toolbar brush even when
// disabled, so the shadow frame is left to disabled edits outside menus. R loses one pixel on each
// side in all cases, which keeps the content in place when the state changes.
void TdxBarFlatPainter::DrawEditBorder(HDC DC, const TdxBarItemPaintInfo& Item, bool EditActive, TRect& R) const {
  if (EditIsHighlighted(Item))
    DrawSelectionBackground(DC, Item, R);
  else if (Item.InMenu && !EditActive)
    FrameBrush(DC, R, ToolbarBrush());
  else if (Item.Enabled || EditActive)
    FrameBrush(DC, R, Item.BarBrush);
  else
    FrameColor(DC, R, clBtnShadow);
  R = Shrunk(R, 1);
}

void TdxBarFlatPainter::DrawSplitArrowFrame(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush,
                                            const TRect& R) const {
  // At rest outside a menu the frame takes the background's brush and so does not stand out. A
  // menu row that is not selected gets a shadow line even when pressed.
  if (!Item.Selected && !Item.InMenu && !Item.Pressed)
    FrameBrush(DC, R, Brush);
  else if (!Item.InMenu || Item.Selected)
    DrawSelectionBackground(DC, Item, R);
  else
    FrameColor(DC, R, clBtnShadow);
}

// The base paints the background first because the frame has to lie on top of it. R is a copy, so
// moving its left edge does not reach the caller.
void TdxBarFlatPainter::DrawSplitArrowBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush,
                                                 TRect R) const {
  TdxBarPainter::DrawSplitArrowBackground(DC, Item, Brush, R);
  if (Item.DroppedDown && !Item.InMenu) return;
  // An arrow part starting at x 40 is framed from 39, the last column of the main part, so one
  // line is seen between them instead of two.
  if (!Item.InMenu) --R.Left;  // the frames of the two parts share a column
  // The condition rules out the resting case of DrawSplitArrowFrame, so the brush passed along is
  // not used on this path.
  if (Item.Selected || Item.Pressed || Item.InMenu) DrawSplitArrowFrame(DC, Item, Item.BarBrush, R);
}

// Frames the button in the edit's background colour so that it blends into the edit; a disabled
// item takes the bar's brush instead.
void TdxBarFlatPainter::FrameComboButtonInEditBrush(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  HBRUSH edit = Item.Enabled ? CreateSolidBrush(RGBOf(EditBackgroundColor())) : nullptr;
  const HBRUSH frame = edit ? edit : Item.BarBrush;
  FrameBrush(DC, R, frame);
  // One more column just left of R, at x 79 when R starts at 80, closes the gap between the edit
  // and its button.
  FillBrush(DC, TRect{R.Left - 1, R.Top, R.Left, R.Bottom}, frame);
  // Only the brush created here is deleted; the bar's brush is borrowed.
  if (edit) DeleteObject(edit);
}

// When selected, the frame is drawn one pixel outside R. R then shrinks by one for the caller, and
// that smaller area is what the button brush fills.
void TdxBarFlatPainter::DrawComboButtonFrame(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const {
  if (Item.Selected) {
    DrawSelectionBackground(DC, Item, TRect{R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1});
  } else {
    FrameComboButtonInEditBrush(DC, Item, R);
  }
  R = Shrunk(R, 1);
  FillBrush(DC, R, ComboButtonBrush(Item));
}

void TdxBarFlatPainter::DrawSpinArrow(HDC DC, const TRect& R, int ArrowSize, bool Up, bool Enabled,
                                      bool Selected) const {
  // Forces an odd width so that the arrow ends in a single pixel: sizes 5 and 6 both give 5, drawn
  // in 3 rows of 5, 3 and 1 pixels. Size 0 gives -1 and nothing is drawn.
  const int width = ArrowSize - (ArrowSize + 1) % 2;
  if (width <= 0) return;
  const int rows = (width + 1) / 2;
  const int x = (R.Left + R.Right - width) / 2, y = (R.Top + R.Bottom - rows) / 2;
  // On a white face the selection's tint is dark enough for a face-coloured arrow.
  const TColor color = !Enabled ? clBtnShadow : Selected && FaceIsWhite() ? clBtnFace : clBtnText;
  for (int i = 0; i < rows; ++i) {
    // The widest line comes first in the loop; an arrow pointing up puts it in the bottom row and
    // works upward.
    const int row = Up ? rows - 1 - i : i;
    FillColor(DC, TRect{x + i, y + row, x + width - i, y + row + 1}, color);
  }
}

// The button has a single look, the selected one; the brush argument is ignored.
void TdxBarFlatPainter::DrawExpandButtonFrame(HDC DC, const TRect& R, HBRUSH) const {
  TdxBarItemPaintInfo none;
  DrawSelectionBackground(DC, none, R);
  FillBrush(DC, Shrunk(R, 1), SelectedBrush());
}

// Neither the manager nor the pressed state changes the drawing. The frame is two pixels thick,
// shadow outside and face inside, so the caption gets what is left after taking 2 off each side.
void TdxBarFlatPainter::DrawPushButton(HDC DC, TdxBarManager*, const TRect& R, const String& Caption,
                                       bool) const {
  FrameColor(DC, R, clBtnShadow);
  FrameColor(DC, Shrunk(R, 1), clBtnFace);
  DrawPushButtonCaption(DC, Shrunk(R, 2), Caption, true, 0);
}

void TdxBarFlatPainter::DrawStaticBorder(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const {
  // A style of 0 or below means no border, and R stays as it was.
  if (Item.BorderStyle <= 0) return;
  // This TRect holds four border widths, not a position. Widths of 1 turn R (0, 0, 100, 20) into
  // the content (1, 1, 99, 19).
  const TRect w = StaticBorderWidths(Item);
  const TRect content{R.Left + w.Left, R.Top + w.Top, R.Right - w.Right, R.Bottom - w.Bottom};
  HRGN ring = CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom);
  HRGN inside = CreateRectRgn(content.Left, content.Top, content.Right, content.Bottom);
  // Subtracting the content from the full rectangle leaves the ring, so sides of different widths
  // are filled in one call and the content is not painted over.
  CombineRgn(ring, ring, inside, RGN_DIFF);
  FillRgn(DC, ring, StaticBorderBrush());
  DeleteObject(inside);
  DeleteObject(ring);
  R = content;
}

TRect TdxBarFlatPainter::QuickCustItemCheckRect(const TRect& Item) const {
  return Shrunk(TdxBarPainter::QuickCustItemCheckRect(Item), 1);
}

// An unchecked box has its ring erased one pixel outside R. A checked one is framed on R itself,
// and two columns to its right take the selected tint so that it runs on toward the glyph.
void TdxBarFlatPainter::DrawQuickCustItemCheck(HDC DC, const TRect& R, bool Checked, const TRect&, HBRUSH) const {
  if (!Checked) {
    FrameBrush(DC, TRect{R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1}, ToolbarBrush());
    return;
  }
  TdxBarItemPaintInfo none;
  DrawSelectionBackground(DC, none, R);
  FillBrush(DC, TRect{R.Right, R.Top, R.Right + 2, R.Bottom}, SelectedBrush());
}

// --- Bars ----------------------------------------------------------------------------------

int TdxBarFlatPainter::FloatingCaptionTextLeft(const TdxBarControlPaintInfo& Bar, TRect& Text) const {
  return TdxBarPainter::FloatingCaptionTextLeft(Bar, Text) + 2;
}

// A line in the caption colour parts the button from the close button beside it.
void TdxBarFlatPainter::DrawCaptionButtonGlyph(HDC DC, const TdxBarControlPaintInfo& Bar, int State, const TRect& R,
                                               TColor Color) const {
  if (Bar.ShowsCloseButton) FillColor(DC, TRect{R.Right - 1, R.Top, R.Right, R.Bottom}, Bar.CaptionColor);
  // The button gives up its last column when a close button follows, so that the background drawn
  // next does not cover the dividing line.
  const TRect button{R.Left, R.Top, Bar.ShowsCloseButton ? R.Right - 1 : R.Right, R.Bottom};
  // In state 2 the button is drawn open, with an empty link and therefore a closed border. The
  // base draws the glyph last, on top of either background.
  if (State == 2)
    DrawDroppedDownFrame(DC, button, TRect{});
  else
    DrawCaptionButtonBackground(DC, Bar, State, button);
  TdxBarPainter::DrawCaptionButtonGlyph(DC, Bar, State, button, Color);
}

// The background goes down in two parts, before and after the line, so the line's own pixels are
// painted once. With R from 10 to 16 and an inset of 2, the background covers 10 to 12 and 13 to
// 16, and the line is the row at 12.
void TdxBarFlatPainter::DrawToolbarSeparator(HDC DC, const TdxBarControlPaintInfo& Bar, bool HorizontalLine,
                                             HBRUSH Brush, const TRect& R) const {
  const int inset = ToolbarSeparatorInset();
  if (HorizontalLine) {
    DrawBarBackground(DC, Bar, Brush, clBtnFace, Bar.Bounds, TRect{R.Left, R.Top, R.Right, R.Top + inset});
    DrawBarBackground(DC, Bar, Brush, clBtnFace, Bar.Bounds, TRect{R.Left, R.Top + inset + 1, R.Right, R.Bottom});
    FillColor(DC, TRect{R.Left, R.Top + inset, R.Right, R.Top + inset + 1}, clBtnShadow);
  } else {
    DrawBarBackground(DC, Bar, Brush, clBtnFace, Bar.Bounds, TRect{R.Left, R.Top, R.Left + inset, R.Bottom});
    DrawBarBackground(DC, Bar, Brush, clBtnFace, Bar.Bounds, TRect{R.Left + inset + 1, R.Top, R.Right, R.Bottom});
    FillColor(DC, TRect{R.Left + inset, R.Top, R.Left + inset + 1, R.Bottom}, clBtnShadow);
  }
}

void TdxBarFlatPainter::DrawFloatingCloseButton(HDC DC, const TdxBarControlPaintInfo& Bar, bool Pressed,
                                                const TRect& R) const {
  DrawCaptionButtonBackground(DC, Bar, Pressed ? 2 : 0, R);
  TRect c{R.Left + 3, R.Top + 4, R.Right - 3, R.Bottom - 4};
  int side = std::min(c.Right - c.Left, c.Bottom - c.Top);
  // An even side, centred in the inset rectangle. A 16 by 14 button leaves 10 by 6, so the side is
  // 6 and the cross starts at (5, 4). A button too small for this keeps just its background.
  side -= side % 2;
  if (side <= 0) return;
  c = TRect{(c.Left + c.Right - side) / 2, (c.Top + c.Bottom - side) / 2, 0, 0};
  HPEN pen = CreatePen(PS_SOLID, 1, RGBOf(MarkArrowColor(Pressed ? 2 : 0)));
  const HGDIOBJ old = SelectObject(DC, pen);
  // Two diagonals, each two pixels thick.
  for (int d = 0; d < 2; ++d) {
    // LineTo leaves its end point out, so each stroke covers exactly side rows, 4 to 9 in the
    // example above; the second pass moves both strokes sideways by one pixel.
    MoveToEx(DC, c.Left + d, c.Top, nullptr);
    LineTo(DC, c.Left + side + d, c.Top + side);
    MoveToEx(DC, c.Left + side - 1 - d, c.Top, nullptr);
    LineTo(DC, c.Left - 1 - d, c.Top + side);
  }
  SelectObject(DC, old);
  DeleteObject(pen);
}

// Besides the outer ring, the four pixels diagonally inside its corners take the face colour,
// which softens the corners of the bar.
void TdxBarFlatPainter::DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  FrameColor(DC, R, clBtnFace);
  const TRect in = Shrunk(R, 1);
  for (const TPoint p : {TPoint{in.Left, in.Top}, TPoint{in.Right - 1, in.Top}, TPoint{in.Left, in.Bottom - 1},
                         TPoint{in.Right - 1, in.Bottom - 1}})
    FillColor(DC, TRect{p.X, p.Y, p.X + 1, p.Y + 1}, clBtnFace);
  if (!Bar.ShowsGrip) return;
  // The striped grip: shadow lines at even offsets, the bar's brush between.
  const int from = GripOffset(), w = GripWidth();
  for (int i = 0; i < w; ++i) {
    // On a vertical bar the lines lie flat and follow each other downward; on a horizontal one
    // they stand and follow each other to the right. Both keep 3 pixels clear at their ends.
    const TRect line = Bar.Vertical ? TRect{in.Left + 3, in.Top + from + i, in.Right - 3, in.Top + from + i + 1}
                                    : TRect{in.Left + from + i, in.Top + 3, in.Left + from + i + 1, in.Bottom - 3};
    if (i % 2 == 0)
      FillColor(DC, line, clBtnShadow);
    else
      FillBrush(DC, line, Bar.ToolbarBrush);
  }
}

void TdxBarFlatPainter::DrawFloatingBarBorder(HDC DC, const TdxBarControlPaintInfo&, const TRect& R) const {
  FrameBrush(DC, R, FlatBrush(0));
  FrameColor(DC, Shrunk(R, 1), clBtnHighlight);
  // The two outer rings are done, so the toolbar brush fills the rest of the frame: a frame width
  // of 4 leaves rings 2 and 3.
  for (int d = 2; d < FloatingFrameWidth(); ++d) FrameBrush(DC, Shrunk(R, d), ToolbarBrush());
}

void TdxBarFlatPainter::DrawMDIButton(HDC DC, int Kind, int State, bool, const TRect& R) const {
  const int w = R.Right - R.Left, h = R.Bottom - R.Top;
  // One pixel on each side goes to the frame, so a button of 2 pixels or less has no inside to
  // draw a glyph in.
  if (w <= 2 || h <= 2) return;
  // State 0 normal, 1 disabled, 2 hot, 4 pressed.
  TdxBarItemPaintInfo none;
  if (State == 2) {
    FillBrush(DC, R, SelectedBrush());
    DrawSelectionBackground(DC, none, R);
  } else if (State == 4) {
    FillBrush(DC, R, DownSelectedBrush());
    DrawSelectionBackground(DC, none, R);
  } else {
    FillBrush(DC, R, ToolbarBrush());
  }
  // The system's glyph, rendered one pixel larger than the inside on every
  // side, goes on transparently: only its glyph pixels, not its face.
  const TRect inside = Shrunk(R, 1);
  // Adding the 2 back makes the bitmap as large as R: an 18 by 16 button has an inside of 16 by 14
  // and a bitmap of 18 by 16, copied to R's own corner.
  const int bw = inside.Right - inside.Left + 2, bh = inside.Bottom - inside.Top + 2;
  HDC memory = CreateCompatibleDC(DC);
  HBITMAP bitmap = CreateCompatibleBitmap(DC, bw, bh);
  const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  RECT all{0, 0, bw, bh};
  UINT flags = kMDIKinds[Kind < 0 || Kind > 2 ? 2 : Kind] | DFCS_FLAT | (State == 1 ? DFCS_INACTIVE : 0);
  DrawFrameControl(memory, &all, DFC_CAPTION, flags);
  // Read after the glyph is drawn, from just inside the corner, where the system has painted its
  // face. TransparentBlt then leaves out the pixels of that colour.
  const COLORREF face = GetPixel(memory, 1, 1);
  TransparentBlt(DC, inside.Left - 1, inside.Top - 1, bw, bh, memory, 0, 0, bw, bh, face);
  // The bitmap has to leave the memory DC before it is deleted, and the DC goes last.
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void TdxBarFlatPainter::DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State, HBRUSH Brush,
                                           const TRect& R) const {
  TdxBarItemPaintInfo none;
  // State 2 is open and 1 is hot. The rest get the ring in Brush and the bar's background inside,
  // which removes an earlier hot frame.
  if (State == 2) {
    DrawDroppedDownFrame(DC, R, TRect{});
  } else if (State == 1) {
    DrawSelectionBackground(DC, none, R);
    FillBrush(DC, Shrunk(R, 1), SelectedBrush());
  } else {
    FrameBrush(DC, R, Brush);
    DrawBarBackground(DC, Bar, Brush, clBtnFace, Bar.Bounds, Shrunk(R, 1));
  }
}

// --- Dropped-down elements -----------------------------------------------------------------

void TdxBarFlatPainter::DrawDroppedDownFrame(HDC DC, const TRect& R, const TRect& OwnerLink) const {
  // The frame and the link both lie on the outermost ring, so filling the inside one pixel in
  // afterwards damages neither.
  DrawOwnerFrame(DC, R, OwnerLink);
  FillBrush(DC, Shrunk(R, 1), ToolbarBrush());
}

// Draws a border with a gap at OwnerLink. The link is filled first and then cut out of the clip
// region, so the full border drawn after it cannot close the gap. The caller's clip region returns
// at the end of the scope, even if drawing throws.
void TdxBarFlatPainter::DrawOwnerFrame(HDC DC, const TRect& R, const TRect& OwnerLink) const {
  if (IsEmpty(OwnerLink)) {
    DrawOwnerBorder(DC, R);
    return;
  }
  FillOwnerLink(DC, OwnerLink);
  HRGN saved = nullptr;
  bool exists = false;
  SaveDCClipRegion(DC, saved, exists);
  TdxBarFinally restore([&] { RestoreDCClipRegion(DC, saved, exists); });
  ExcludeClipRect(DC, OwnerLink.Left, OwnerLink.Top, OwnerLink.Right, OwnerLink.Bottom);
  DrawOwnerBorder(DC, R);
}

// Sides are 0 left, 1 top, 2 right and otherwise bottom. A negative side means not known, and then
// a vertical item opens to the right and a horizontal one downward. The strip is one pixel thick
// and leaves the corners to the border: R (0, 0, 23, 22) opening downward gives (1, 21, 22, 22).
TRect TdxBarFlatPainter::DroppedDownOwnerLink(const TdxBarItemPaintInfo& Item, const TRect& R) {
  const int side = Item.DroppedDownSide >= 0 ? Item.DroppedDownSide : Item.Vertical ? 2 : 3;
  switch (side) {
    case 0: return TRect{R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1};
    case 1: return TRect{R.Left + 1, R.Top, R.Right - 1, R.Top + 1};
    case 2: return TRect{R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1};
    default: return TRect{R.Left + 1, R.Bottom - 1, R.Right - 1, R.Bottom};
  }
}

void TdxBarFlatPainter::DrawOwnerBorder(HDC DC, const TRect& R) const { FrameBrush(DC, R, FlatBrush(0)); }

void TdxBarFlatPainter::FillOwnerLink(HDC DC, const TRect& OwnerLink) const {
  // The same brush fills the inside in DrawDroppedDownFrame, so no line remains between the link
  // and the area it opens into.
  FillBrush(DC, OwnerLink, ToolbarBrush());
}

// --- Menus ---------------------------------------------------------------------------------

TRect TdxBarFlatPainter::SubMenuItemIconRect(const TdxBarItemPaintInfo& Item) const {
  // Works on a copy of the item with the row's one-pixel ring taken off. The column loses 2, one
  // for each side, so a 24-pixel column is laid out as 22.
  TdxBarItemPaintInfo inner = Item;
  inner.ItemRect = Shrunk(Item.ItemRect, 1);
  inner.IconColumnWidth = Item.IconColumnWidth - 2;
  return TdxBarPainter::SubMenuItemIconRect(inner);
}

TRect TdxBarFlatPainter::SubMenuItemTextRect(const TdxBarItemPaintInfo& Item) const {
  TdxBarItemPaintInfo inner = Item;
  const TRect& r = Item.ItemRect;
  // The left edge stays where it is, so the text indent still counts from the row's own left; the
  // other three sides give up the frame's pixel.
  inner.ItemRect = TRect{r.Left, r.Top + 1, r.Right - 1, r.Bottom - 1};
  return TdxBarPainter::SubMenuItemTextRect(inner);
}

TRect TdxBarFlatPainter::SubMenuBeginGroupRect(const TRect& Item, bool) const {
  // The band lies above the row and takes nothing from it: a row starting at 40 with a separator
  // height of 3 has its band from 37 to 40.
  return TRect{Item.Left, Item.Top - MenuSeparatorHeight(), Item.Right, Item.Top};
}

TRect TdxBarFlatPainter::SubMenuItemContentRect(const TRect& R) const { return Shrunk(R, 2); }

void TdxBarFlatPainter::SubMenuDrawBorder(HDC DC, const TdxBarControlPaintInfo& Bar) const {
  const TRect& b = Bar.Bounds;
  DrawOwnerFrame(DC, b, Bar.OwnerLinkRect);
  FillBarClientExtra(DC, Bar);
  // Without a tear-off strip the menu is finished here.
  if (Bar.TearOffHeight <= 0) return;
  const TRect in = Shrunk(b, 1);
  const HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
  FillBrush(DC, TRect{in.Left, in.Top, in.Right, in.Top + 1}, window);
  // The window-coloured edge has a top and two sides but no bottom. With the menu at 0 and a strip
  // height of 7, the edge runs from 1 to 8 and the strip inside it from 2 to 8.
  const int bottom = in.Top + Bar.TearOffHeight;
  FillBrush(DC, TRect{in.Left, in.Top, in.Left + 1, bottom}, window);
  FillBrush(DC, TRect{in.Right - 1, in.Top, in.Right, bottom}, window);
  SubMenuDrawTearOffBar(DC, Bar.TearOffActive, TRect{in.Left + 1, in.Top + 1, in.Right - 1, bottom});
}

void TdxBarFlatPainter::SubMenuDrawClientBorder(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH MenuBrush,
                                                const TRect& R) const {
  FrameBrush(DC, R, Bar.ToolbarBrush ? Bar.ToolbarBrush : MenuItemBrush());
  // Painted after the ring because it replaces the ring's left column, all but its two corner
  // pixels, with the menu's brush.
  FillBrush(DC, TRect{R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, MenuBrush);
}

void TdxBarFlatPainter::SubMenuDrawTearOffBar(HDC DC, bool Active, const TRect& R) const {
  if (Active) {
    TdxBarItemPaintInfo none;
    DrawSelectionBackground(DC, none, R);
    FillBrush(DC, Shrunk(R, 1), SelectedBrush());
  } else {
    FillBrush(DC, R, ToolbarBrush());
  }
  // The grip is a fixed 33 pixels wide and centred, with a line on every second row. A strip from
  // 2 to 8 gets lines at 3 and 5.
  const int width = 33, left = (R.Left + R.Right - width) / 2;
  for (int y = R.Top + 1; y < R.Bottom - 1; y += 2)
    FillColor(DC, TRect{left, y, left + width, y + 1}, Active ? clBtnText : clBtnShadow);
}

void TdxBarFlatPainter::SubMenuDrawBeginGroup(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  // Both columns left of the texts share the shading, so the check column of a quick-customization
  // menu counts here too.
  const int column = R.Left + Item.CheckColumnWidth + Item.IconColumnWidth;
  // A recent row's band shows the menu's own picture, as the row does.
  const bool own = Item.NonRecent || !ShowsBarPicture(Item);
  FillItemBackground(DC, Item, ToolbarBrush(), own, TRect{R.Left, R.Top, column, R.Bottom});
  // A row outside the recent set gets the menu item brush in its band unless the look keeps the
  // menu's own.
  const HBRUSH rest = Item.NonRecent && !NonRecentKeepsMenuBrush() ? MenuItemBrush() : Item.Brush;
  FillItemBackground(DC, Item, rest, own, TRect{column, R.Top, R.Right, R.Bottom});
  // Rounded down: a band from 37 to 40 has its line at 38. The line starts after the shaded column
  // plus the indent, so it does not cross the icons.
  const int y = (R.Top + R.Bottom) / 2;
  SubMenuDrawSeparator(DC, TRect{column + MenuBeginGroupIndent(), y, R.Right + 1, y + 1});
}

void TdxBarFlatPainter::SubMenuDrawSeparator(HDC DC, const TRect& R) const {
  // Only the top row of R is drawn, however high R is.
  FillColor(DC, TRect{R.Left, R.Top, R.Right, R.Top + 1}, FlatSeparatorColor());
}
