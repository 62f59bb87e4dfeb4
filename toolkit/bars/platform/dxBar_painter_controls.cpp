// What the bar painter base answers the bar controls and item controls: their
// brushes, shadows, heights and parts. Nothing here keeps state between calls.
#include <windows.h>

#include "dxBarControl_win.h"
#include "dxBarPaintUtils.h"
#include "dxBar_internal.h"
#include "dxBar_win.h"
#include "cxGraphics_dib.h"

// Answers the bar and item controls' questions about brushes, heights and part rectangles, and
// draws the small shapes they share. The methods that split an item return its rectangles through
// Parts in a fixed order, and callers pick them by index: the ellipsis edit reuses the combo's
// split, and the flat and skin spin edits adjust what the base computed. Margins, gaps and look
// flags are asked of other painter methods, so a change there moves several layouts at once. The
// longest path is the item glyph: it is sized, placed and recorded in the view info, then
// background, image and frame are drawn in that order.
HBRUSH TdxBarPainter::DownBrush() const { return CheckedButtonBrush(); }

bool TdxBarPainter::BarControlHasShadow(TCustomdxBarControl* ABarControl) const {
  return UsesFlatPopupLook() && ABarControl->DockControl() == nullptr;
}

// A shadow must exist before it can reach the parent. A popup with no parent bar, or whose parent
// is itself undocked, answers true; a popup opened from a docked bar answers false.
bool TdxBarPainter::BarControlShadowReachesParent(TCustomdxBarControl* ABarControl) const {
  if (!BarControlHasShadow(ABarControl)) return false;
  TCustomdxBarControl* parent = ABarControl->ParentBar();
  return parent == nullptr || parent->DockControl() == nullptr;
}

// The bar's own brush wins. A null bar and a bar without a brush both fall back to the toolbar
// brush, so callers may pass null here.
HBRUSH TdxBarPainter::BarControlBrush(TCustomdxBarControl* ABarControl) const {
  HBRUSH own = ABarControl ? ABarControl->BackgroundBrush() : nullptr;
  return own ? own : ToolbarBrush();
}

// Measures with whatever font is selected in the DC, so the caller selects the edit's font first.
// A text 13 high gives 19.
int TdxBarPainter::EditHeight(HDC DC) const {
  SIZE size{};
  GetTextExtentPoint32W(DC, L"Wg", 2, &size);
  return size.cy + 6;
}

// The margins are asked for as outside a menu, whatever the item's place, so the height does not
// depend on where the edit is shown.
int TdxBarPainter::EditItemHeight(int TextHeight) const {
  const TRect margins = EditTextMargins(false), offsets = CaptionOffsets();
  return TextHeight + margins.Top + margins.Bottom + offsets.Top + offsets.Bottom;
}

int TdxBarPainter::MenuItemHeight(TCustomdxBarControl* ABarControl) const {
  TdxBarItemLinks* links = ABarControl->ItemLinks();
  // Large items take 40 scaled by the bar's ratio, so a ratio of 1.5 gives 60. A bar without links
  // is measured by its text size, like one with ordinary items.
  int height = links && links->GetMenuItemSize() == misLarge ? int(Round(40.0 * ABarControl->Ratio()))
                                                              : ABarControl->TextSize();
  AdjustMenuItemHeight(height);
  return height;
}

int TdxBarPainter::MenuIconAreaSize(TdxBarItemControl* AItemControl) const {
  return AItemControl->Parent() ? AItemControl->Parent()->IconAreaSize() : 0;
}

TRect TdxBarPainter::CalcItemTextRect(HDC DC, const String& Caption) const {
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only measures and draws nothing. Without DT_NOPREFIX an accelerator marker adds no
  // width, so "&Open" measures as "Open".
  DrawTextW(DC, Caption.c_str(), int(Caption.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return TRect{r.left, r.top, r.right, r.bottom};
}

void TdxBarPainter::CalcButtonParts(bool HasDropDownPart, int ArrowWidth, const TRect& R,
                                    std::vector<TRect>& Parts) const {
  // Both parts start as the whole of R and are then cut at one shared edge. For R from 0 to 40 and
  // an arrow of 12 the button gets 0 to 28 and the arrow 28 to 40. ArrowWidth is not clamped, so
  // it has to fit within R.
  Parts.assign(HasDropDownPart ? 2 : 1, R);
  if (!HasDropDownPart) return;
  const int split = R.Right - ArrowWidth;
  Parts[0].Right = split;
  Parts[1].Left = split;
}

void TdxBarPainter::CalcEditParts(const TRect& R, int CaptionWidth, int ButtonWidth, bool InMenu,
                                  std::vector<TRect>& Parts) const {
  // A caption wider than the item is cut at its right edge, which leaves the edit part empty
  // instead of reversed.
  const int left = std::min(R.Right, R.Left + CaptionWidth);
  const TRect edit{left, R.Top, R.Right, R.Bottom};
  // The text sits inside the border ring the look draws; beside a drop-down
  // button it ends where the combo's text part does.
  const TRect m = EditBorderMargins(InMenu);
  TRect inner{edit.Left + m.Left, edit.Top + m.Top, edit.Right - m.Right, edit.Bottom - m.Bottom};
  // The button and its gap come off the inner text only; the edit part still covers the button.
  // With an edit from 30 to 100, margins of 2, a button of 15 and a gap of 1, the text runs from
  // 32 to 82.
  if (ButtonWidth > 0) inner.Right -= ButtonWidth + EditButtonGap();
  // In a very small item the margins can exceed the room, so the far edges are held at the near
  // ones and the rectangle becomes empty, not inverted.
  inner.Right = std::max(inner.Right, inner.Left);
  inner.Bottom = std::max(inner.Bottom, inner.Top);
  Parts = {TRect{R.Left, R.Top, left, R.Bottom}, edit, inner};
}

void TdxBarPainter::CalcComboParts(const TRect& R, const TRect& EditArea, int ButtonWidth, bool InMenu,
                                   std::vector<TRect>& Parts) const {
  const TRect m = EditBorderMargins(InMenu);
  TRect button{R.Right - m.Right - ButtonWidth, R.Top + m.Top, R.Right - m.Right, R.Bottom - m.Bottom};
  // A narrow item shrinks the button from its left so that it does not cover the caption. With a
  // right margin of 2 and a width of 17 in an item ending at 100 the button is 81 to 98; if the
  // edit area starts at 90 it becomes 90 to 98 and the text part is empty.
  button.Left = std::min(button.Right, std::max(button.Left, EditArea.Left));
  button.Bottom = std::max(button.Bottom, button.Top);
  const int textRight = std::max(EditArea.Left, button.Left - EditButtonGap());
  // The order is caption, an unused empty slot, text, button. CalcEllipsisEditParts reads entries
  // 2 and 3 by index, so the empty slot has to stay.
  Parts = {TRect{R.Left, R.Top, EditArea.Left, R.Bottom}, TRect{}, TRect{EditArea.Left, R.Top, textRight, R.Bottom},
           button};
}

void TdxBarPainter::FillBarClientExtra(HDC DC, const TdxBarControlPaintInfo& Bar) const {
  // An empty area or a missing brush leaves the DC untouched.
  if (Bar.ClientExtra.Right > Bar.ClientExtra.Left && Bar.ClientExtra.Bottom > Bar.ClientExtra.Top && Bar.ToolbarBrush)
    FillRect(DC, AsRect(Bar.ClientExtra), Bar.ToolbarBrush);
}

TRect TdxBarPainter::CalcEllipsisButtonRect(const TRect& Item, bool HasButton) const {
  const int w = EllipsisButtonWidth(Item.Bottom - Item.Top);
  // The button is given up when it would take more than half of the item: with a width of 20 an
  // item 39 wide has none and one 40 wide has it. The empty rectangle tells callers there is no
  // button.
  if (!HasButton || Item.Right - Item.Left < 2 * w) return TRect{};
  return TRect{Item.Right - w, Item.Top, Item.Right, Item.Bottom};
}

int TdxBarPainter::EllipsisButtonWidth(int Height) const {
  const TRect m = SpinButtonMargins();
  // The integer division comes first on purpose, as it rounds down to a multiple of 7; reordering
  // the factors would lose that. A height of 22 gives 18, then 14, and with side margins of 1 each
  // the width is 16. DrawEllipsisGlyph likewise takes a seventh of its width as the dot size.
  return (Height - 4) / 7 * 7 - m.Left - m.Right + 4;
}

void TdxBarPainter::CalcEllipsisEditParts(const TRect& Item, const TRect& ImageBounds, bool HasButton,
                                          int DropDownWidth, bool InMenu, std::vector<TRect>& Parts) const {
  const TRect button = CalcEllipsisButtonRect(Item, HasButton);
  TRect edit = Item;
  // The text ends where the ellipsis button begins; an empty button rectangle leaves the item's
  // full width.
  if (button.Right > button.Left) edit.Right = button.Left;
  if (ItemHasImageBounds(ImageBounds)) edit.Right -= EditGlyphMargins().Left;
  if (!EditHasInnerGlyph()) edit.Right -= EditBorderMargins(InMenu).Right;
  // The margins taken off above may pass the left edge, so the width is brought back to zero
  // before the combo split uses this rectangle.
  edit.Right = std::max(edit.Right, edit.Left);
  TRect dropDown;
  if (DropDownWidth > 0) {
    std::vector<TRect> combo;
    // The edit serves as both item and edit area, so the combo's caption part is empty and the
    // drop-down button lands just left of the ellipsis button.
    CalcComboParts(edit, edit, DropDownWidth, InMenu, combo);
    edit.Right = combo[2].Right;
    dropDown = combo[3];
  }
  Parts = {edit, button, dropDown};
}

void TdxBarPainter::CalcSpinEditParts(const TRect& Item, bool InMenu, std::vector<TRect>& Parts) const {
  TRect text = CalcSpinTextRect(Item);
  const TRect up = CalcSpinButtonRect(Item, 1), down = CalcSpinButtonRect(Item, 2);
  // The text gives up its right margin only when an up button exists, and never ends left of its
  // own start. The overrides below rely on the order text, up, down.
  if (up.Right > up.Left) text.Right = std::max(text.Left, text.Right - EditTextMargins(InMenu).Right);
  Parts = {text, up, down};
}

void TdxBarFlatPainter::CalcSpinEditParts(const TRect& Item, bool InMenu, std::vector<TRect>& Parts) const {
  TdxBarPainter::CalcSpinEditParts(Item, InMenu, Parts);
  if (Parts[1].Bottom > Parts[1].Top) {
    // Both edges move by one, so buttons that met at row 10 now meet at row 11: the up button
    // gains a row and the down button loses it. An up button without height leaves both alone.
    ++Parts[1].Bottom;
    ++Parts[2].Top;
  }
}

void TdxBarSkinPainter::CalcSpinEditParts(const TRect& Item, bool InMenu, std::vector<TRect>& Parts) const {
  TdxBarPainter::CalcSpinEditParts(Item, InMenu, Parts);
  // The text is stretched or cut to end exactly at the down button, which replaces the margin the
  // base took off. Without a down button the base's result stands.
  if (Parts[2].Right > Parts[2].Left) Parts[0].Right = Parts[2].Left;
}

void TdxBarPainter::DrawItemCaption(TdxBarItemControlDrawParams* AParams, HDC DC, UINT Format, const TRect& R,
                                    int Alignment) const {
  // Outside a menu a hot item shows by its edge or its frame, as a toolbar
  // button's caption does: in the selected (highlight) text colour the caption
  // would stand unreadable on the button's face.
  const bool inMenu = AParams->PaintKind == 1;
  // Outside a menu Flat is passed as true and Selected as false, but DrawItemText still combines
  // Flat with HasFlatLook. A disabled toolbar caption in a look that is not flat can therefore
  // still get two colours and be drawn twice, one pixel apart.
  DrawItemText(DC, Format, !inMenu || AParams->ItemControl()->UsesFlatLook(), false, AParams->PaintKind == 2,
               inMenu && AParams->DrawSelected, AParams->Enabled, Alignment, R, AParams->Caption,
               AParams->ItemControl());
}

void TdxBarPainter::DrawLargeButtonCaption(TdxBarItemControlDrawParams* AParams, HDC DC, const TRect& ItemRect,
                                           const TRect& GlyphRect, int Layout) const {
  if (!(AParams->ContentParts & dxBarCaptionPart)) return;
  int alignment = 1;
  const bool rotated = AParams->PaintKind == 2;
  // The rectangle depends on where the glyph was put, so GlyphRect must come from the same layout
  // and rotation. The alignment chosen for that layout comes back through the last argument.
  TRect text = CalcLargeButtonTextRect(ItemRect, GlyphRect, Layout, rotated, alignment);
  // A caption cut with an ellipsis would otherwise fill the button from frame
  // to frame: it keeps a little room at both of its ends.
  constexpr int kEndRoom = 2;
  // Rotated text runs from top to bottom, so its ends are the top and bottom edges, not the left
  // and right ones.
  if (rotated) {
    text.Top += kEndRoom;
    text.Bottom -= kEndRoom;
  } else {
    text.Left += kEndRoom;
    text.Right -= kEndRoom;
  }
  DrawItemCaption(AParams, DC, DT_SINGLELINE | DT_END_ELLIPSIS, text, alignment);
}

// --- Colours and flags ---------------------------------------------------------------------

namespace {

// System colours go through the runtime's colour reader, so a replaced reader
// (a test's, or a look's) reaches every shape drawn here.
TColor ResolvedSysColor(int Index) { return TColor(ColorToRGB(SystemColor(Index))); }

void FillWith(HDC DC, const TRect& R, int ColorIndex) { dxbar_paint::FillColor(DC, R, SystemColor(ColorIndex)); }

// Only the three colour bytes are compared; the high byte is masked off.
bool ButtonFaceIsWhite() { return (ColorToRGB(clBtnFace) & 0xFFFFFF) == 0xFFFFFF; }

}  // namespace

TColor TdxBarPainter::ItemArrowColor(bool Enabled, bool Selected, bool Flat) const {
  // clDefault tells the caller that this look does not tie its arrows to the text colour.
  // Otherwise only the first text colour is used, so a disabled arrow does not take the second,
  // highlight colour.
  if (!ItemArrowUsesTextColor()) return clDefault;
  TColor first{}, second{};
  ItemTextColors(Enabled, Selected, Flat, first, second);
  return first;
}

bool TdxBarPainter::UseFadedDisabledImages(TdxBarManager* AManager) const {
  return AManager && AManager->MakeDisabledImagesFaded();
}

bool TdxBarPainter::FlatStyleOnColouredFace() const { return HasFlatLook() && !ButtonFaceIsWhite(); }

int TdxBarPainter::SubItemArrowOffset(int FontHeight, bool) const {
  // Minus half the height, rounded towards minus infinity: 13 gives -7.
  const int negated = -FontHeight;
  // C++ division rounds towards zero, so -13 / 2 would give -6. Halving the positive value rounded
  // up and negating it gives -7, while 12 gives -6.
  return negated >= 0 ? negated / 2 : -((-negated + 1) / 2);
}

int TdxBarPainter::ButtonGlyphSize(TdxBarManager* AManager) const {
  return AManager ? AManager->GetButtonGlyphSize() : 16;
}

int TdxBarPainter::LargeButtonGlyphSpace(TdxBarManager* AManager) const {
  const int space = ((AManager && AManager->LargeIcons()) ? 2 : 1) * ButtonGlyphSize(AManager);
  // An odd space is raised to the next even number: a glyph size of 17 gives 18, and with large
  // icons 34 stays 34.
  return space + space % 2;
}

// The flag is the index into the two-entry table: false picks the inactive caption colour, true
// the active one.
TColor TdxBarPainter::CaptionColor(bool Active) const { return ResolvedSysColor(dxBarTearOffCaptionColors[Active]); }
TColor TdxBarPainter::CaptionTextColor() const { return ResolvedSysColor(COLOR_CAPTIONTEXT); }
TColor TdxBarPainter::MarkArrowColor(int) const { return ResolvedSysColor(COLOR_CAPTIONTEXT); }

// --- Shapes --------------------------------------------------------------------------------

void TdxBarPainter::DrawMark(HDC DC, const TdxBarControlPaintInfo&, const TRect& R, bool Horizontal,
                             bool QuickCustomizing, bool HasHiddenLinks, int ClientWidth, int State) const {
  const bool small = BarIsSmall(R);
  if (QuickCustomizing) {
    // A three-row (or three-column) triangle: 5, 3 and 1 pixels.
    if (Horizontal) {
      // For a bar from 0 to 20 in height the rows lie at 13, 14 and 15, or one lower on a small
      // bar. Each row loses a pixel at both ends, so the triangle points down.
      const int x = R.Left + 3, y = R.Bottom - 7 + (small ? 1 : 0);
      for (int i = 0; i < 3; ++i) FillWith(DC, TRect{x + i, y + i, x + 5 - i, y + i + 1}, MarkElementColor(State));
    } else {
      const int x = R.Left + 5, y = R.Top + 3;
      // The columns go from right to left while they shorten, so on a vertical bar the triangle
      // points left.
      for (int i = 0; i < 3; ++i) FillWith(DC, TRect{x - i, y + i, x - i + 1, y + 5 - i}, MarkElementColor(State));
    }
  }
  // Two chevrons are drawn four pixels apart along the bar. ClientWidth matters only on a vertical
  // bar, where DrawMarkChevrons places them from the right edge.
  if (HasHiddenLinks)
    for (const int offset : {2, 6})
      DrawMarkChevrons(DC, Horizontal, small, (Horizontal ? R.Left : R.Top) + offset, ClientWidth);
}

void TdxBarPainter::DrawSpinArrow(HDC DC, const TRect& R, int ArrowSize, bool Up, bool Enabled, bool) const {
  // Odd widths keep the apex on one middle pixel.
  const int width = ArrowSize - (ArrowSize + 1) % 2;
  if (width <= 0) return;
  const int rows = (width + 1) / 2;
  const int x = (R.Left + R.Right - width) / 2, y = (R.Top + R.Bottom - rows) / 2;
  auto draw = [&](int Offset, int ColorIndex) {
    for (int i = 0; i < rows; ++i) {
      // Step i is always 2 * i pixels narrower than the base. An up arrow places the steps from
      // the bottom row upwards, so the same loop serves both directions.
      const int row = Up ? rows - 1 - i : i;
      FillWith(DC, TRect{x + i + Offset, y + row + Offset, x + width - i + Offset, y + row + 1 + Offset}, ColorIndex);
    }
  };
  if (Enabled) {
    draw(0, COLOR_BTNTEXT);
  } else {
    // The highlight copy goes first, one pixel right and down; drawn second it would cover parts
    // of the shadow-coloured arrow.
    draw(1, COLOR_BTNHIGHLIGHT);
    draw(0, COLOR_BTNSHADOW);
  }
}

void TdxBarPainter::DrawPushButtonCaption(HDC DC, const TRect& R, const String& Caption, bool Opaque,
                                          int Offset) const {
  // The background fills R itself; Offset shifts only the text, so a pressed caption moves while
  // the face stays put.
  if (Opaque) FillWith(DC, R, COLOR_BTNFACE);
  const COLORREF oldText = SetTextColor(DC, dxbar_paint::RGBOf(clBtnText));
  const int oldMode = SetBkMode(DC, TRANSPARENT);
  RECT r{R.Left + Offset, R.Top + Offset, R.Right + Offset, R.Bottom + Offset};
  DrawTextW(DC, Caption.c_str(), int(Caption.size()), &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  SetBkMode(DC, oldMode);
  SetTextColor(DC, oldText);
}

void TdxBarPainter::DrawExpandArrows(HDC DC, const TRect& R, int Size, bool Selected) const {
  if (Size <= 0) return;
  // On a white face a flat look's selected button gets arrows in the face colour; in all other
  // cases they take the button text colour.
  const int colour = ButtonFaceIsWhite() && HasFlatLook() && Selected ? COLOR_BTNFACE : COLOR_BTNTEXT;
  HPEN pen = CreatePen(PS_SOLID, 1, dxbar_paint::RGBOf(SystemColor(colour)));
  HGDIOBJ old = SelectObject(DC, pen);
  // Two Vs one above the other, each a pair of lines a row apart.
  const int cx = (R.Left + R.Right) / 2, top = (R.Top + R.Bottom - (2 * Size + 3)) / 2;
  for (int v = 0; v < 2; ++v)
    for (int k = 0; k < 2; ++k) {
      const int y = top + v * (Size + 2) + k;
      // Polyline leaves out its last point, so the right arm is aimed one pixel further: with Size
      // 2 it is aimed at cx + 3 and its last drawn pixel is at cx + 2, level with the left end.
      POINT p[3] = {{cx - Size, y}, {cx, y + Size}, {cx + Size + 1, y - 1}};
      Polyline(DC, p, 3);
    }
  // The pen has to leave the DC before it is deleted, since GDI does not free an object that is
  // still selected.
  SelectObject(DC, old);
  DeleteObject(pen);
}

void TdxBarPainter::DrawExpandButtonFrame(HDC DC, const TRect& R, HBRUSH LightBrush) const {
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  DrawEdge(DC, &r, BDR_RAISEDINNER, BF_RECT);
  // DrawEdge without BF_ADJUST leaves the rectangle as it was, so the one-pixel edge is taken off
  // by hand before the inside is filled.
  InflateRect(&r, -1, -1);
  FillRect(DC, &r, LightBrush);
}

void TdxBarPainter::PaintExpandButton(HDC DC, const TRect& R, int ArrowSize, bool Selected, HBRUSH Background,
                                      HBRUSH LightBrush) const {
  const int w = R.Right - R.Left, h = R.Bottom - R.Top;
  // An empty rectangle returns before any GDI object is made, and the clip region stays as it was.
  if (w <= 0 || h <= 0) return;
  void* bits = nullptr;
  // The button is composed in a memory bitmap and copied in one step, so background, frame and
  // arrows do not appear one after another on screen. Coordinates in the bitmap start at 0, hence
  // the local rectangle.
  HDC memory = CreateCompatibleDC(DC);
  HBITMAP bitmap = cxCreateTopDownDIB(memory, w, h, 24, &bits);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const TRect local{0, 0, w, h};
  RECT r{0, 0, w, h};
  FillRect(memory, &r, Background);
  if (Selected) DrawExpandButtonFrame(memory, local, LightBrush);
  DrawExpandArrows(memory, local, ArrowSize, Selected);
  BitBlt(DC, R.Left, R.Top, w, h, memory, 0, 0, SRCCOPY);
  // The old bitmap goes back first, so that the new one is no longer selected when it is deleted;
  // the memory DC goes last.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  // The button's area stays excluded from the DC's clip on return, so later background fills do
  // not paint over it. A caller that must draw there again has to restore the clip itself.
  ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
}

void TdxBarPainter::DrawLoweredFrame(HDC DC, TRect& R) const {
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  DrawEdge(DC, &r, BDR_SUNKENOUTER, BF_RECT);
  // The caller's rectangle comes back without the one-pixel frame: 0 to 20 becomes 1 to 19.
  R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
}

void TdxBarPainter::FillDisabledShadow(HDC DC, const TRect& R) const { FillWith(DC, R, COLOR_BTNSHADOW); }

void TdxBarPainter::DrawEllipsisDot(HDC DC, const TRect& R, bool Enabled, bool Selected) const {
  if (!Enabled)
    FillDisabledShadow(DC, R);
  else
    // On a white face a flat look fills the selected button with the highlight colour, where
    // face-coloured dots show; an edge-only selection keeps the white face, where they would vanish.
    FillWith(DC, R, Selected && HasFlatLook() && ButtonFaceIsWhite() ? COLOR_BTNFACE : COLOR_BTNTEXT);
}

TRect TdxBarPainter::CalcCaptionContentRect(const TRect& R) const {
  const TRect o = CaptionOffsets(), b = CaptionBorderWidths();
  // The caption's border widths count only at the top and bottom; the sides use the offsets alone.
  return TRect{R.Left + o.Left, R.Top + o.Top + b.Top, R.Right - o.Right, R.Bottom - o.Bottom - b.Bottom};
}

TSize TdxBarPainter::SizeGripSize() const {
  return TSize{GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

namespace {

// A bar shows its grip when it can dock somewhere: its own and its manager's
// exclusions leave a docking style.
bool ShowsGrip(TdxBar* ABar) {
  TdxBarManager* manager = ABar->BarManager();
  // Floating counts as a style here too: a bar barred from all four sides but free to float still
  // shows its grip. A bar without a manager is judged by its own exclusions alone.
  for (const TdxBarDockingStyle style : {dsNone, dsLeft, dsTop, dsRight, dsBottom})
    if (!ABar->NotDocking().Contains(style) && !(manager && manager->NotDocking().Contains(style))) return true;
  return false;
}

}  // namespace

// The result holds four border widths, not a position. A docked bar without a single border has
// none, except a bar filling the whole bottom row.
TRect TdxBarPainter::CalcBarBorders(TdxBar* ABar, TdxBarDockingStyle AStyle, bool ASizeGrip) const {
  if (AStyle == dsNone) {
    // Until the bar has a window it is measured with its caption.
    const int fw = FloatingFrameWidth(), fh = FloatingFrameHeight(), indent = FloatingCaptionIndent();
    return TRect{fw + indent, fh + FloatingCaptionHeight() + FloatingCaptionTopSpace(), fw + indent,
                 fh + FloatingCaptionBottomSpace()};
  }
  if (ABar->BorderStyle() == bbsSingle) {
    TRect b = DockedBorderWidths(ABar, AStyle);
    // The grip, or the indent that replaces it, sits at the leading end: left on a horizontal bar,
    // top on a vertical one.
    const int room = ShowsGrip(ABar) ? GripSize() : GriplessIndent();
    if (AStyle == dsTop || AStyle == dsBottom) b.Left += room;
    else b.Top += room;
    return b;
  }
  TRect b{};
  if (AStyle == dsBottom && ABar->WholeRow()) {
    const TRect o = StatusBarBorderOffsets();
    b = TRect{o.Left, StatusBarTopSpace() + o.Top, o.Right, o.Bottom};
    // The size grip widens the right border only for a whole-row bottom bar; in the other cases
    // ASizeGrip has no effect.
    if (ASizeGrip) b.Right += SizeGripSize().cx;
  }
  return b;
}

TRect TdxBarPainter::PlaceLargeGlyph(const TRect& Area, const TSize& Glyph, bool ShowsCaption, int Layout,
                                     bool Rotated) const {
  // The glyph starts centred on both axes and the layout then moves just one of them, so without a
  // caption it simply stays in the middle.
  int x = Area.Left + (Area.Right - Area.Left - Glyph.cx) / 2, y = Area.Top + (Area.Bottom - Area.Top - Glyph.cy) / 2;
  if (ShowsCaption) {
    switch (Layout) {
      // The conditional picks which coordinate is assigned. Rotation turns left into top and top
      // into right: a 16 by 16 glyph in an area 40 by 100 with glLeft rotated lands at x 12, y 4,
      // and with glTop rotated at x 22, y 42.
      case glLeft: (Rotated ? y : x) = Rotated ? Area.Top + 4 : Area.Left + 4; break;
      case glRight: (Rotated ? y : x) = Rotated ? Area.Bottom - 4 - Glyph.cy : Area.Right - 4 - Glyph.cx; break;
      case glTop: (Rotated ? x : y) = Rotated ? Area.Right - 2 - Glyph.cx : Area.Top + 2; break;
      case glBottom: (Rotated ? x : y) = Rotated ? Area.Left + 2 : Area.Bottom - 2 - Glyph.cy; break;
      default: break;
    }
  }
  return TRect{x, y, x + Glyph.cx, y + Glyph.cy};
}

TRect TdxBarPainter::CalcLargeButtonTextRect(const TRect& ItemRect, const TRect& GlyphRect, int Layout, bool Rotated,
                                             int& Alignment) const {
  // The text takes what the glyph leaves on its side of the item. Beside the glyph it keeps 3
  // pixels away and aligns towards it, so a glyph ending at 20 starts the text at 23; above or
  // below there is no gap and the text stays centred.
  TRect r = ItemRect;
  Alignment = 1;
  switch (Layout) {
    case glLeft:
      Alignment = 0;
      (Rotated ? r.Top : r.Left) = (Rotated ? GlyphRect.Bottom : GlyphRect.Right) + 3;
      break;
    case glRight:
      Alignment = 2;
      (Rotated ? r.Bottom : r.Right) = (Rotated ? GlyphRect.Top : GlyphRect.Left) - 3;
      break;
    case glTop:
      if (Rotated) r.Right = GlyphRect.Left;
      else r.Top = GlyphRect.Bottom;
      break;
    case glBottom:
      if (Rotated) r.Left = GlyphRect.Right;
      else r.Bottom = GlyphRect.Top;
      break;
    default: break;
  }
  return r;
}

// --- Glyphs of item controls ---------------------------------------------------------------

bool TdxBarPainter::NeedsGlyphBackground(TdxBarItemControlDrawParams* AParams) const {
  if (AParams->ItemControl()->ShownByExpansion) return true;
  // In a menu, selection or an open submenu is enough; on a bar only a pressed item needs the
  // background.
  if (AParams->PaintKind == 1) return AParams->Pressed || AParams->DrawSelected || AParams->DroppedDown;
  return AParams->Pressed;
}

bool TdxBarPainter::DrawsGlyphBackground(TdxBarItemControlDrawParams*) const {
  // Outside the native look neither a non-recent row nor the bar controls of
  // this library have the background drawn before the glyph.
  return UsesNativeGlyphFrame();
}

void TdxBarPainter::DrawItemGlyph(TdxBarItemControlDrawParams* AParams, HDC DC, const TRect& R) const {
  TdxBarItemControl* control = AParams->ItemControl();
  TdxBarManager* manager = control->BarManager();
  // A missing image skips only the image itself: the bounds are still recorded, and background and
  // frame are still drawn.
  const bool noImage = !control->HasImage(AParams->ViewSize());
  TSize size = control->GetGlyphSize(AParams->ViewSize());
  const bool inMenu = AParams->PaintKind == 1;
  TRect area = R, glyph;
  if (AParams->ViewSize() != 2 || inMenu) {
    // Along the bar the glyph area is one button.
    if (AParams->PaintKind == 2) area.Bottom = std::min(area.Bottom, area.Top + int(AParams->ButtonSize.cy));
    else area.Right = std::min(area.Right, area.Left + int(AParams->ButtonSize.cx));
    if (inMenu && manager && manager->StretchGlyphs() && control->Parent()) {
      const double ratio = control->Parent()->Ratio();
      TSize stretched{int(Round(size.cx * ratio)), int(Round(size.cy * ratio))};
      const int aw = area.Right - area.Left, ah = area.Bottom - area.Top;
      // Grown both ways with parities unlike the area's: one less keeps it centred.
      if (stretched.cx > size.cx && stretched.cy > size.cy && (stretched.cx - aw) % 2 != 0 &&
          (stretched.cy - ah) % 2 != 0) {
        // A 16 pixel glyph at ratio 1.25 becomes 20, which cannot be centred in an area of 25. At
        // 19 it leaves 3 pixels on each side. Both sizes shrink together, so the proportions hold.
        --stretched.cx;
        --stretched.cy;
      }
      size = stretched;
    } else if (!inMenu && AParams->ViewSize() == 1 && manager) {
      TdxBarItem* item = control->Item();
      // The size of a large icon comes from the manager's large image list, then from the item's
      // own large glyph if the manager allows it, and otherwise from doubling the small size.
      if (manager->LargeImages()) size = TSize{manager->LargeImages()->Width(), manager->LargeImages()->Height()};
      else if (manager->UseLargeImagesForLargeIcons() && item && item->LargeGlyph() && !item->LargeGlyph()->Empty())
        size = TSize{item->LargeGlyph()->Width(), item->LargeGlyph()->Height()};
      else size = TSize{2 * size.cx, 2 * size.cy};
    }
    const int x = area.Left + (area.Right - area.Left - size.cx) / 2 + (AParams->Pressed ? GlyphShiftX() : 0);
    const int y = area.Top + (area.Bottom - area.Top - size.cy) / 2 + (AParams->Pressed ? GlyphShiftY() : 0);
    glyph = TRect{x, y, x + size.cx, y + size.cy};
  } else {
    TdxBarItem* item = control->Item();
    glyph = PlaceLargeGlyph(area, size, (AParams->ContentParts & dxBarCaptionPart) != 0,
                            item ? int(item->GlyphLayout()) : int(glTop), AParams->PaintKind == 2);
  }
  control->ViewInfo()->SetImageBounds(glyph);
  const TRect& Area = area;
  const TRect& GlyphRect = glyph;
  TdxBarItemPaintInfo info;
  control->FillPaintInfo(info);
  const int gw = GlyphRect.Right - GlyphRect.Left, gh = GlyphRect.Bottom - GlyphRect.Top;
  const int aw = Area.Right - Area.Left, ah = Area.Bottom - Area.Top;
  const int room = AParams->PaintKind == 1 ? ButtonGlyphSize(manager) + 2 : 0;
  // A menu row needs more than the button glyph size plus 2 both ways, so 16 calls for at least
  // 19. Elsewhere one spare pixel on each side of the glyph is enough, so 16 calls for 18. Without
  // that room the frame takes the whole area.
  const bool framed = AParams->PaintKind == 1 ? aw > room && ah > room : aw >= gw + 2 && ah >= gh + 2;
  const TRect frame = framed ? TRect{Area.Left + 1, Area.Top + 1, Area.Right - 1, Area.Bottom - 1} : Area;
  HBRUSH brush = GlyphBackgroundBrush(info);
  const bool drawsBackground = DrawsGlyphBackground(AParams);
  if (!UsesNativeGlyphFrame() && (NeedsGlyphBackground(AParams) || drawsBackground))
    // A brush of the glyph's own (a checked face, the item's style) is filled
    // as it is; without one the bar's background shows through.
    FillItemBackground(DC, info, brush, brush != nullptr, frame);
  // A frame that fills (UsesNativeGlyphFrame) is the caller's, drawn under the whole button first.
  if (!noImage) {
    int index = -1;
    TCustomImageList* images = nullptr;
    TBitmap* bitmap = nullptr;
    control->GetImageInfo(AParams->ViewSize(), index, images, bitmap);
    // When the background counts as already drawn, no brush is passed, so the image code is not
    // told to fill behind the glyph again.
    dxBarDrawItemImage(*this, DC, info, drawsBackground ? nullptr : brush, index, images, bitmap, GlyphRect);
  }
  // The frame comes after the image so that a glyph reaching the edge does not cover it.
  if (!UsesNativeGlyphFrame()) DrawGlyphFrame(DC, info, frame);
}

void dxBarDrawItemImage(const TdxBarPainter& APainter, HDC DC, const TdxBarItemPaintInfo& AItem, HBRUSH ABrush,
                        int AImageIndex, TCustomImageList* AImages, TBitmap* AGlyph, const TRect& R) {
  TdxBarItemControl* control = AItem.ItemControl;
  TdxBarManager* manager = control ? control->BarManager() : nullptr;
  TdxBarImageDrawState state;
  state.Faded = APainter.UseFadedDisabledImages(manager);
  state.HighlightShadow = APainter.GlyphHighlightShadow();
  state.Pressed = AItem.Pressed;
  state.Down = AItem.Down;
  state.Selected = AItem.Selected;
  // The switch's name is older than its use: the looks that set it draw an
  // enabled glyph at rest lighter and, with the highlight shadow, a hot one shadowed.
  state.Lighten = APainter.UseGrayGlyphsWhenDisabled();
  state.Grayed = control && control->UsesGrayScaleGlyph();
  // An item without a control has no look of its own to ask, so its enabled state decides.
  state.NormalLook = control ? control->UsesNormalImageLook() : AItem.Enabled;
  // Without a manager or its options, glyphs are neither cached nor smoothed, and the left bottom
  // pixel still counts as the transparent colour.
  TdxBarImageOptions* options = manager ? manager->ImageOptions() : nullptr;
  DrawItemControlImage(control ? control->CachedImageOptions() : nullptr, options && options->CacheGlyphs(), DC,
                       ABrush, !options || options->UseLeftBottomPixelAsTransparent(),
                       options && options->SmoothGlyphs(), state, manager ? manager->ImageListBkColor() : clNone,
                       AImageIndex, AImages, AGlyph, R, R);
}
