// The painter operations of bars, docks, menus and item kinds in the base look.
// System colours are read through the colour reader, so a test can give them;
// what the system itself draws (edges, frame controls) takes the system's own.
// Every brush, pen and font made here is deleted before the operation returns,
// and every clip region changed is put back, also when drawing raises.
#include <windows.h>

#include <algorithm>

#include "dxBarEdit_win.h"
#include "dxBarPaintUtils.h"
#include "dxBar_internal.h"

using namespace dxbar_paint;

namespace {

// Measures with whatever font is selected in the DC, so the caller selects the item's font first.
// The height is that of the font's line, not of the letters in the sample, and it stays 0 when the
// call fails.
int TextHeightOf(HDC DC, const wchar_t* Sample) {
  SIZE size{};
  GetTextExtentPoint32W(DC, Sample, int(wcslen(Sample)), &size);
  return size.cy;
}

// Empty text gives 0 without asking GDI. As with the height, the result belongs to the font
// selected at the moment of the call, which is why the description is split before the bold font
// goes in.
int TextWidthOf(HDC DC, const String& Text) {
  SIZE size{};
  if (!Text.empty()) GetTextExtentPoint32W(DC, Text.c_str(), int(Text.size()), &size);
  return size.cx;
}

// The colour of a solid brush.
TColor BrushColor(HBRUSH Brush, TColor FallBack) {
  LOGBRUSH info{};
  // A null handle, a failed query or a pattern or hatched brush gives the fallback, because only a
  // solid brush has one colour that can stand for the whole of it.
  if (!Brush || !GetObjectW(Brush, sizeof(info), &info) || info.lbStyle != BS_SOLID) return FallBack;
  return TColor(info.lbColor);
}

// Item text alignment: the control's 0 left, 1 right, 2 centre against the
// painter's 0 left, 1 centre, 2 right.
int PainterAlignment(int Alignment) { return Alignment == 1 ? 2 : Alignment == 2 ? 1 : 0; }

}  // namespace

// --- Bar controls --------------------------------------------------------------------------

TRect TdxBarPainter::DockedBarFrameWidths(TdxBar*, TdxBarDockingStyle) const {
  const int w = DockedBarFrameWidth();
  return TRect{w, w, w, w};
}

TSize TdxBarPainter::CaptionButtonSize() const { return TSize{SmallCaptionHeight(), SmallCaptionHeight()}; }

// The caption buttons sit at the caption's end, so the text keeps its start and
// ends before them.
int TdxBarPainter::FloatingCaptionTextLeft(const TdxBarControlPaintInfo& Bar, TRect& Text) const {
  // The rectangle is narrowed in place and the start of the text is returned, so the caller uses
  // both results. With text from 0 to 200 and buttons starting at 150, Text.Right becomes 150 and
  // the result is 2. A text that already ends before the buttons keeps its end.
  Text.Right = std::min(Text.Right, Bar.CaptionButtonsRect.Left);
  return Text.Left + 2;
}

// A docked bar has its mark at its far end: a strip MarkSize high at the bottom of a vertical bar,
// or MarkSize wide at the right of a horizontal one. Other docking styles fall through to the
// caption, where the mark is at most as wide as the caption is high.
TRect TdxBarPainter::MarkRect(const TdxBarControlPaintInfo& Bar, const TRect& Caption) const {
  const TRect& c = Bar.ClientRect;
  switch (Bar.DockingStyle) {
    case dsLeft:
    case dsRight:
      return TRect{c.Left, c.Bottom - Bar.MarkSize, c.Right, c.Bottom};
    case dsTop:
    case dsBottom:
      return TRect{c.Right - Bar.MarkSize, c.Top, c.Right, c.Bottom};
    default:
      break;
  }
  const int side = Caption.Bottom - Caption.Top;
  // When there are caption buttons the mark takes the start of their area and is cut at the area's
  // right edge. The close button needs no allowance on this path.
  if (Bar.ShowsCaptionButtons) {
    const TRect& area = Bar.CaptionButtonsRect;
    return TRect{area.Left, area.Top, std::min(area.Left + side, area.Right), area.Bottom};
  }
  // A square at the caption's right end, moved left past the close button and one pixel of gap.
  // For a caption from 0 to 100 that is 16 high, with a close button 14 wide, the square goes from
  // 84..100 to 69..85.
  TRect r{Caption.Right - side, Caption.Top, Caption.Right, Caption.Bottom};
  if (Bar.ShowsCloseButton) {
    r.Left -= Bar.CloseButtonWidth + 1;
    r.Right -= Bar.CloseButtonWidth + 1;
  }
  // A caption too short for the move pushes the square back to the caption's left edge at its full
  // width: -5..11 becomes 0..16. Right has to be corrected first, since the distance is taken from
  // the old Left.
  if (r.Left < Caption.Left) {
    r.Right += Caption.Left - r.Left;
    r.Left = Caption.Left;
  }
  return r;
}

void TdxBarPainter::FillFloatingCaption(HDC DC, HBRUSH Brush, const TRect& R) const { FillBrush(DC, R, Brush); }

// The dock's origin goes with the dock's bitmap and colour, not the bar's own bounds, so the bar's
// background is placed relative to the dock. No brush is passed.
void TdxBarPainter::FillDockedBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  FillBarBackground(DC, R, Bar.DockOrigin, Bar.DockBitmap, Bar.DockColor, nullptr);
}

void TdxBarPainter::FillDockBackground(HDC DC, const TdxBarDockPaintInfo&, const TRect& R, const TRect& Origin,
                                       TColor Color, HBRUSH Brush) const {
  FillBarBackground(DC, R, Origin, nullptr, Color, Brush);
}

// A floating bar has no dock to follow, so its own bounds are the origin and the manager's bitmap
// takes the place of the dock's.
void TdxBarPainter::FillFloatingBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush,
                                              const TRect& R) const {
  FillBarBackground(DC, R, Bar.Bounds, Bar.ManagerBarBitmap, clBtnFace, Brush);
}

void TdxBarPainter::FillBarBackgroundFromDock(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& Origin,
                                              const TRect& R) const {
  FillBarBackground(DC, R, Origin, nullptr, Bar.DockColor, nullptr);
}

// The first matching source wins: the bar's own bitmap, the dock colour for a status bar, the
// bar's own colour, the dock, then the floating look. Color and Origin count only for the first of
// these, and Brush only for the first and the last, so passing them does not guarantee their use.
void TdxBarPainter::DrawBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush, TColor Color,
                                      const TRect& Origin, const TRect& R) const {
  if (Bar.BackgroundBitmap && !Bar.BackgroundBitmap->Empty()) {
    FillBarBackground(DC, R, Origin, Bar.BackgroundBitmap, Color, Brush);
  } else if (Bar.StatusBarLike && (!Bar.ManagerBarBitmap || Bar.ManagerBarBitmap->Empty())) {
    // This is tested before the bar's own colour, so a status bar without a manager bitmap takes
    // the dock's colour even when Bar.Color is set.
    FillBarBackgroundFromDock(DC, Bar, Bar.Bounds, R);
  } else if (Bar.Color != clDefault) {
    FillColor(DC, R, Bar.Color);
  } else if (Bar.DockingStyle != dsNone) {
    FillDockedBarBackground(DC, Bar, R);
  } else {
    FillFloatingBarBackground(DC, Bar, Brush, R);
  }
}

// The two inset strips beside the line are painted with the bar's background, and the etched line
// is drawn at the start of what remains. With R from 0 to 10 and an inset of 2, the strips are
// 0..2 and 8..10 and the line sits at 2. The space after the line is not filled here.
void TdxBarPainter::DrawToolbarSeparator(HDC DC, const TdxBarControlPaintInfo& Bar, bool HorizontalLine, HBRUSH Brush,
                                         const TRect& R) const {
  const int inset = ToolbarSeparatorInset();
  TRect line = R;
  if (HorizontalLine) {
    DrawBarBackground(DC, Bar, Brush, clBtnFace, Bar.Bounds, TRect{R.Left, R.Top, R.Right, R.Top + inset});
    DrawBarBackground(DC, Bar, Brush, clBtnFace, Bar.Bounds, TRect{R.Left, R.Bottom - inset, R.Right, R.Bottom});
    line.Top += inset;
    line.Bottom -= inset;
    Edge(DC, line, EDGE_ETCHED, BF_TOP);
  } else {
    DrawBarBackground(DC, Bar, Brush, clBtnFace, Bar.Bounds, TRect{R.Left, R.Top, R.Left + inset, R.Bottom});
    DrawBarBackground(DC, Bar, Brush, clBtnFace, Bar.Bounds, TRect{R.Right - inset, R.Top, R.Right, R.Bottom});
    line.Left += inset;
    line.Right -= inset;
    Edge(DC, line, EDGE_ETCHED, BF_LEFT);
  }
}

// State 1 is the hot button and state 2 the pressed one; other values get the plain caption
// colour. The two special states fill one pixel inside R and leave the outer ring as it was, while
// the plain state covers all of R.
void TdxBarPainter::DrawCaptionButtonBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State,
                                                const TRect& R) const {
  if (State == 1 || State == 2)
    FillBrush(DC, Shrunk(R, 1), State == 1 ? Bar.SelectedBrush : Bar.DownSelectedBrush, clHighlight);
  else
    FillColor(DC, R, Bar.CaptionColor);
}

void TdxBarPainter::DrawBarCaptionButton(HDC DC, const TdxBarControlPaintInfo& Bar, int State, bool Enabled,
                                         TBitmap* Glyph, const TRect& R) const {
  DrawCaptionButtonBackground(DC, Bar, State, R);
  if (!Glyph || Glyph->Empty()) return;
  // A glyph larger than the button is cut, not scaled, because the same width and height serve for
  // source and target. A glyph 10 wide in a button from 0 to 16 starts at (0 + 16 - 10) / 2 = 3.
  const int w = std::min(Glyph->Width(), R.Right - R.Left), h = std::min(Glyph->Height(), R.Bottom - R.Top);
  const int x = (R.Left + R.Right - w) / 2, y = (R.Top + R.Bottom - h) / 2;
  HDC source = Glyph->Canvas()->Handle();
  // The bottom left pixel of the glyph names its transparent colour, for the enabled and the
  // disabled drawing alike. A glyph whose shape reaches into that corner would lose the shape's
  // colour.
  const COLORREF transparent = GetPixel(source, 0, Glyph->Height() - 1);
  if (Enabled) {
    GdiTransparentBlt(DC, x, y, w, h, source, 0, 0, w, h, transparent);
    return;
  }
  // Disabled: the glyph's shape embossed, as the system greys a disabled image.
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  HDC maskDC = CreateCompatibleDC(DC);
  HGDIOBJ old = SelectObject(maskDC, mask);
  // Copying from a colour DC to a monochrome one turns pixels of the source's background colour
  // white and the others black. Setting that colour to the transparent one therefore leaves the
  // glyph's shape in black. The old value is put back because the source DC belongs to the glyph's
  // canvas.
  const COLORREF back = SetBkColor(source, transparent);
  BitBlt(maskDC, 0, 0, w, h, source, 0, 0, SRCCOPY);
  SetBkColor(source, back);
  // The mask has to leave its memory DC before DrawStateW uses it, as a bitmap can be selected
  // into only one DC at a time, and before it is deleted below.
  SelectObject(maskDC, old);
  DeleteDC(maskDC);
  DrawStateW(DC, nullptr, nullptr, LPARAM(mask), 0, x, y, w, h, DST_BITMAP | DSS_DISABLED);
  DeleteObject(mask);
}

void TdxBarPainter::DrawFloatingCaption(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush, const TRect& R) const {
  // This one-pixel line lies just under R, outside the caption rectangle, so the caller has to
  // allow for a row more than R covers.
  FillBrush(DC, TRect{R.Left, R.Bottom, R.Right, R.Bottom + 1}, Brush);
  const bool themed = FloatingCaptionUsesTheme();
  if (themed) FillFloatingCaption(DC, Brush, R);
  TRect text = R;
  if (Bar.ShowsCloseButton) text.Right -= SmallCaptionHeight();
  if (Bar.ShowsCaptionButtons) {
    // The buttons' area keeps the caption's colour between and around the buttons.
    if (!themed) FillColor(DC, TRect{Bar.CaptionButtonsRect.Left, R.Top, text.Right, R.Bottom}, Bar.CaptionColor);
    // The call cuts text.Right back to the start of the buttons. The fill above needs the uncut
    // value as its right edge, so it has to come first; after the call it would have no width.
    text.Left = FloatingCaptionTextLeft(Bar, text);
  } else {
    text.Left = R.Left + 2;
  }
  // Leaving here is possible without any clean-up, because no font has been made and the DC has
  // not been changed yet.
  if (text.Right - text.Left <= 0) return;

  HFONT font = Bar.CaptionFont;
  HFONT made = nullptr;
  // A font given by the bar is only borrowed. Without one the system's small caption font is
  // created, and "made" remembers it so that the clean-up deletes this font and not the bar's.
  if (!font) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    font = made = CreateFontIndirectW(&metrics.lfSmCaptionFont);
  }
  const HGDIOBJ oldFont = SelectObject(DC, font);
  const COLORREF oldText = SetTextColor(DC, RGBOf(Bar.CaptionTextColor));
  const COLORREF oldBack = SetBkColor(DC, RGBOf(Bar.CaptionColor));
  const int oldMode = SetBkMode(DC, themed ? TRANSPARENT : OPAQUE);
  // The old font is selected again before the made one is deleted, since a GDI font must not be
  // deleted while a DC still holds it.
  TdxBarFinally restore([&] {
    SelectObject(DC, oldFont);
    SetTextColor(DC, oldText);
    SetBkColor(DC, oldBack);
    SetBkMode(DC, oldMode);
    if (made) DeleteObject(made);
  });
  const int y = (R.Top + R.Bottom - TextHeightOf(DC, L"Wg")) / 2;
  // The clip starts at R.Left, not at the text. In the unthemed look the text call also fills this
  // rectangle with the caption colour, so the two-pixel gap before the text is covered too. A
  // themed caption is already painted, so its text is drawn without a background.
  const RECT clip{R.Left, R.Top, text.Right, R.Bottom};
  ExtTextOutW(DC, text.Left, y, ETO_CLIPPED | (themed ? 0 : ETO_OPAQUE), &clip, Bar.Caption.c_str(),
              UINT(Bar.Caption.size()), nullptr);
}

void TdxBarPainter::DrawStatusBarTopBand(HDC DC, const TdxBarControlPaintInfo& Bar) const {
  const TRect& c = Bar.ClientRect;
  DrawBarBackground(DC, Bar, Bar.ToolbarBrush, clBtnFace, Bar.Bounds,
                    TRect{c.Left, c.Top, c.Right, c.Top + StatusBarTopSpace()});
}

// --- Buttons and combos --------------------------------------------------------------------

TRect TdxBarPainter::QuickCustItemCheckRect(const TRect& Item) const {
  // A square at the row's left end with the row's height as its side: a row from 10 to 32 gives a
  // check area 22 wide.
  return TRect{Item.Left, Item.Top, Item.Left + (Item.Bottom - Item.Top), Item.Bottom};
}

// Content moves right and down by one pixel when the item is pressed or down, and by two when it
// is both. Only the position changes, not the size, and a flat look does not move it.
void TdxBarPainter::OffsetPressedContent(const TdxBarItemPaintInfo& Item, TRect& R) const {
  if (HasFlatLook()) return;
  const int d = (Item.Pressed || Item.Down ? 1 : 0) + (Item.Pressed && Item.Down ? 1 : 0);
  R = TRect{R.Left + d, R.Top + d, R.Right + d, R.Bottom + d};
}

void TdxBarPainter::OffsetPressedEllipsis(bool Pressed, TRect& R) const {
  if (Pressed && !HasFlatLook()) R = TRect{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
}

// Ordinary items fill with their own brush. A non-recent one lets the bar's background show,
// except in a flat look while it is hot or dropped down.
bool TdxBarPainter::FillsItemBackgroundSolid(const TdxBarItemPaintInfo& Item) const {
  return !Item.NonRecent || (HasFlatLook() && (Item.Selected || Item.DroppedDown));
}

// Outside the flat looks, only a dropped-down item of a look with flat popups inverts its arrow.
// In a flat look a dropped-down menu row does so, and on a white button face a hot item does too,
// unless it is a dropped-down toolbar button.
bool TdxBarPainter::ArrowDrawnInverted(const TdxBarItemPaintInfo& Item) const {
  if (!HasFlatLook()) return UsesFlatPopupLook() && Item.DroppedDown;
  const bool whiteFace = ColorToRGB(clBtnFace) == 0xFFFFFF;
  return (whiteFace && Item.Selected && (Item.InMenu || !Item.DroppedDown)) || (Item.InMenu && Item.DroppedDown);
}

bool TdxBarPainter::ShowsBarPicture(const TdxBarItemPaintInfo& Item) {
  return Item.BarControl && Item.BarControl->HasBackgroundImage();
}

void TdxBarPainter::FillItemBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, bool Solid,
                                       const TRect& R) const {
  // A non-solid fill prefers the picture of the bar itself, then the bar's brush, and uses Brush
  // only when the item has no BarBrush. A solid fill takes Brush straight away and so hides the
  // picture.
  if (!Solid && ShowsBarPicture(Item)) return Item.BarControl->FillBackgroundPart(DC, R);
  FillBrush(DC, R, Solid || !Item.BarBrush ? Brush : Item.BarBrush);
}

void TdxBarPainter::DrawItemGlyphImage(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  // The image list is used only when the index lies inside it. With a missing list, a negative
  // index or one past the end, the item's own bitmap is tried instead.
  const bool fromList = Item.Images && Item.ImageIndex >= 0 && Item.ImageIndex < Item.Images->Count();
  TSize size{};
  if (fromList) size = TSize{Item.Images->Width(), Item.Images->Height()};
  else if (Item.Glyph && !Item.Glyph->Empty()) size = TSize{Item.Glyph->Width(), Item.Glyph->Height()};
  if (size.cx > 0 && size.cy > 0) {
    // Centred, drawn over what is already there.
    const int x = (R.Left + R.Right - size.cx) / 2, y = (R.Top + R.Bottom - size.cy) / 2;
    dxBarDrawItemImage(*this, DC, Item, nullptr, fromList ? Item.ImageIndex : -1, fromList ? Item.Images : nullptr,
                       fromList ? nullptr : Item.Glyph, TRect{x, y, x + size.cx, y + size.cy});
  } else if (Item.Down && Item.InMenu) {
    // The check mark stands in for a missing image only. A checked row that has an image gets no
    // mark here, so its state has to show through the frame and background.
    DrawMenuCheckMark(DC, R, 8, clBtnText, Item.Enabled);
  }
}

void TdxBarPainter::SplitMenuDescription(HDC DC, const String& Text, int Width, String& First, String& Second) const {
  // Words go to the first line while it fits; the second holds the rest,
  // which its drawing cuts with an ellipsis.
  First.clear();
  Second.clear();
  size_t at = 0, end = 0;
  // Each round measures the text from its start up to the next space. If "Open file" fits and
  // "Open file now" does not, end stays at 9, First is "Open file" and Second becomes "now". The
  // test on end lets the first word through even when it is too wide, so the loop cannot stop with
  // nothing taken.
  while (at < Text.size()) {
    size_t next = Text.find(L' ', at);
    if (next == String::npos) next = Text.size();
    const String candidate = Text.substr(0, next);
    if (end > 0 && TextWidthOf(DC, candidate) > Width) break;
    end = next;
    at = next + 1;
  }
  // A first word wider than the line is cut where it stops fitting.
  if (end > 0 && TextWidthOf(DC, Text.substr(0, end)) > Width) {
    int fit = 0;
    SIZE size{};
    // GDI reports how many characters fit into the width. At least one is taken even when none
    // fits, so the first line is not left empty, and the rest of the word continues on the second
    // line.
    GetTextExtentExPointW(DC, Text.c_str(), int(end), Width, &fit, nullptr, &size);
    end = size_t(std::max(fit, 1));
  }
  First = Text.substr(0, end);
  String rest = end < Text.size() ? Text.substr(end) : String();
  // The break leaves its space at the front of the rest, so both ends are trimmed. A rest of
  // nothing but spaces gives an empty Second, and the caller then draws no second line.
  const size_t from = rest.find_first_not_of(L' '), to = rest.find_last_not_of(L' ');
  Second = from == String::npos ? String() : rest.substr(from, to - from + 1);
}

// Menu rows and toolbar buttons are laid out separately, but both paint the background first, then
// glyph and text, and the arrow comes last for either. That order matters, as the background fills
// would cover content drawn before them.
void TdxBarPainter::DrawButtonLikeItem(HDC DC, const TdxBarItemPaintInfo& Item) const {
  TRect r = Item.ItemRect;
  if (Item.ButtonGroupFrame) DrawLoweredFrame(DC, r);
  // The font is selected for the whole method because the description's height and line break are
  // measured with it. A null result means there is nothing to select back.
  const HGDIOBJ oldFont = SelectFontIfNeeded(DC, Item.Font);
  TdxBarFinally restoreFont([&] {
    if (oldFont) SelectObject(DC, oldFont);
  });
  if (Item.InMenu) {
    const TRect icon = SubMenuItemIconRect(Item);
    TRect text = SubMenuItemTextRect(Item);
    DrawMenuGlyphArea(DC, Item);
    // The glyph column of a row at rest shows the menu's own picture; a row's
    // state (hot, checked, pressed, dropped down, non-recent) paints over it.
    const bool atRest = !Item.Selected && !Item.Down && !Item.Pressed && !Item.DroppedDown && !Item.NonRecent;
    FillItemBackground(DC, Item, GlyphBackgroundBrush(Item),
                       FillsItemBackgroundSolid(Item) && !(atRest && ShowsBarPicture(Item)), icon);
    if (Item.ShowsGlyph) {
      // A look whose frame fills (UsesNativeGlyphFrame) draws it under the image.
      if (UsesNativeGlyphFrame()) DrawGlyphFrame(DC, Item, icon);
      DrawItemGlyphImage(DC, Item, icon);
      // Looks without a native frame draw it after the image, so its edge stays visible where the
      // two meet.
      if (!UsesNativeGlyphFrame()) DrawGlyphFrame(DC, Item, icon);
    }
    text.Top -= MenuTextVerticalGrow();
    text.Bottom += MenuTextVerticalGrow();
    TRect captionRect = text;
    if (Item.ShowsDescription && !Item.Description.empty()) {
      const int h = TextHeightOf(DC, L"Wg"), H = r.Bottom - r.Top;
      // The row is planned as three lines, and the height left over is divided by four. With a row
      // of 60 and a line of 15 that is (60 - 45) / 4 = 3, so the description starts 2 * 3 + 2 * 15
      // = 36 above the bottom. The caption gets the 24 above it, and 6 stay free below the second
      // line.
      const TRect desc{text.Left, r.Bottom - (2 * ((H - 3 * h) / 4) + 2 * h), r.Right - Item.TextSize, r.Bottom};
      String first, second;
      SplitMenuDescription(DC, Item.Description, desc.Right - desc.Left, first, second);
      const UINT format = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT | DT_TOP;
      DrawItemText(DC, format, true, true, false, Item.Selected, Item.Enabled, 0,
                   TRect{desc.Left, desc.Top, desc.Right, desc.Top + h}, first);
      if (!second.empty())
        DrawItemText(DC, format, true, true, false, Item.Selected, Item.Enabled, 0,
                     TRect{desc.Left, desc.Top + h, desc.Right, desc.Top + 2 * h}, second);
      captionRect.Bottom = desc.Top;
      LOGFONTW bold{};
      // The bold font is copied from the one now in the DC, so it keeps the item's face and size
      // and changes only the weight. It is deselected before it is deleted.
      GetObjectW(GetCurrentObject(DC, OBJ_FONT), sizeof(bold), &bold);
      bold.lfWeight = FW_BOLD;
      HFONT boldFont = CreateFontIndirectW(&bold);
      const HGDIOBJ previous = SelectObject(DC, boldFont);
      DrawItemText(DC, DT_SINGLELINE, true, false, false, Item.Selected, Item.Enabled, 0, captionRect, Item.Caption);
      SelectObject(DC, previous);
      DeleteObject(boldFont);
    } else {
      DrawItemText(DC, DT_SINGLELINE, true, false, false, Item.Selected, Item.Enabled, 0, captionRect, Item.Caption);
    }
    // The shortcut is right-aligned and ends TextSize + 5 before the row's edge, which keeps it
    // clear of the sub-menu arrow. With a TextSize of 20 and an arrow size of 4, the text ends 25
    // before the edge and the arrow begins 16 before it.
    if (!Item.ShortCutText.empty())
      DrawItemText(DC, DT_SINGLELINE, true, false, false, Item.Selected, Item.Enabled, 2,
                   TRect{text.Left, text.Top, r.Right - (Item.TextSize + 5), text.Bottom}, Item.ShortCutText);
  } else {
    TRect button = r;
    // The arrow part of a split button is left out here because DrawSplitDropDownPart paints its
    // background and arrow itself, over the same ArrowWidth pixels.
    if (Item.SplitButton && Item.ShowsArrow) button.Right -= Item.ArrowWidth;
    FillItemBackground(DC, Item, GlyphBackgroundBrush(Item), FillsItemBackgroundSolid(Item), button);
    // A native frame is the button's face: the glyph and caption go over it.
    if (UsesNativeGlyphFrame()) DrawGlyphFrame(DC, Item, button);
    // Only this copy is moved for a pressed button. Background and frame keep using the unmoved
    // rectangle, so the content shifts inside a face that stays in place.
    TRect content = button;
    OffsetPressedContent(Item, content);
    const int glyphWidth = ButtonWidthForGlyph(Item.GlyphSize);
    TRect glyph = content;
    // Without a caption the glyph is centred in the whole content. With one it gets the leading
    // part, below which the caption follows on a vertical bar and beside which on a horizontal
    // one; the minimum keeps that part inside a small button.
    if (Item.ShowsCaption) {
      if (Item.Vertical)
        glyph.Bottom = std::min(glyph.Bottom, glyph.Top + ButtonHeightForGlyph(Item.GlyphSize));
      else
        glyph.Right = std::min(glyph.Right, glyph.Left + glyphWidth);
    }
    if (Item.ShowsGlyph) DrawItemGlyphImage(DC, Item, glyph);
    if (Item.ShowsCaption) {
      TRect text = content;
      if (Item.Vertical)
        text.Top = Item.ShowsGlyph ? glyph.Bottom : text.Top + 2;
      else
        text.Left = Item.ShowsGlyph ? glyph.Right : text.Left + 2;
      // A hot toolbar button shows by its edge, not by highlighted text.
      DrawItemText(DC, DT_SINGLELINE, true, false, Item.Vertical, false, Item.Enabled, 0, text, Item.Caption);
    }
    if (!UsesNativeGlyphFrame()) DrawGlyphFrame(DC, Item, button);
  }
  if (Item.ShowsArrow) {
    if (Item.SplitButton) {
      DrawSplitDropDownPart(DC, Item);
    } else {
      DrawSubItemArrow(DC, Item);
    }
  }
}

void TdxBarPainter::DrawItemArrow(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  TRect r = R;
  // A dropped-down arrow moves by one pixel like pressed content, except in looks with flat
  // popups. On a toolbar it moves only if its part is at least 10 wide; a part of 9 or less keeps
  // it in place.
  if (Item.DroppedDown && !UsesFlatPopupLook() && (R.Right - R.Left > 9 || Item.InMenu))
    r = TRect{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  TColor color = ItemArrowColor(Item.Enabled, Item.Selected && Item.InMenu, HasFlatLook());
  // The order of these overrides counts: inversion replaces the normal colour, and the disabled
  // grey that follows replaces both.
  if (ArrowDrawnInverted(Item)) color = clHighlightText;
  if (!Item.Enabled) color = clGrayText;
  if (Item.InMenu)
    DrawArrowOfSize(DC, r, dxBarArrowRight, color, HasFlatLook(), Item.Enabled, Item.Selected, Item.ArrowSize);
  else
    DrawArrowInRect(DC, r, dxBarArrowDown, color, HasFlatLook(), Item.Enabled, Item.Selected && HasFlatLook());
}

// A flat split button on a toolbar starts its arrow part one pixel further left, over the edge of
// the main part, and paints nothing while dropped down, so what is there remains. R is a copy, so
// the caller's arrow is still placed in the original part.
void TdxBarPainter::DrawSplitArrowBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, TRect R) const {
  if (SplitButtonIsFlat() && !Item.InMenu) {
    --R.Left;
    if (Item.DroppedDown) return;
  }
  FillItemBackground(DC, Item, Brush, FillsItemBackgroundSolid(Item), R);
}

void TdxBarPainter::DrawSplitDropDownPart(HDC DC, const TdxBarItemPaintInfo& Item) const {
  const TRect& r = Item.ItemRect;
  const TRect part{r.Right - Item.ArrowWidth, r.Top, r.Right, r.Bottom};
  DrawSplitArrowBackground(DC, Item, Item.Brush, part);
  DrawItemArrow(DC, Item, part);
}

void TdxBarPainter::DrawComboArrow(HDC DC, const TRect& R, int Size, TColor Color, bool Enabled) const {
  DrawArrowOfSize(DC, R, dxBarArrowDown, !HasFlatLook() && !Enabled ? clDefault : Color, HasFlatLook(), Enabled, false,
                  Size);
}

// The arrow's size comes from the full width R, while its position comes from r after the frame
// was drawn. A look that changes r in its frame therefore moves the arrow without changing its
// size.
void TdxBarPainter::DrawComboButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  TRect r = R;
  DrawComboButtonFrame(DC, Item, r);
  DrawComboArrow(DC, r, dxBarComboArrowSize(R.Right - R.Left), ComboArrowColor(Item), Item.Enabled);
}

void TdxBarPainter::DrawDropDownListBorder(HDC DC, const TRect& R, TColor Color) const {
  FrameColor(DC, R, clBtnShadow);
  FrameColor(DC, Shrunk(R, 1), Color);
}

// --- Sub-menus -----------------------------------------------------------------------------

void TdxBarPainter::CalcMenuArrowMetrics(HDC DC, int TextSize, int& ArrowWidth, int& ArrowHeight) const {
  ArrowWidth = SubMenuArrowWidth(TextSize);
  ArrowHeight = TextHeightOf(DC, L"0") + 1;
  const int check = SubMenuCheckSize(ArrowHeight);
  // An odd check size replaces the text-based height by twice that size plus 4: a check of 7 gives
  // 18. An even size keeps the text height plus one pixel.
  if (check % 2 != 0) ArrowHeight = 2 * check + 4;
}

TRect TdxBarPainter::SubMenuClientMargins(const TdxBarControlPaintInfo&) const {
  const int b = SubMenuInnerBorder();
  return TRect{b, b, b, b};
}

int TdxBarPainter::SubMenuTextLeft(const TdxBarControlPaintInfo& Bar) const {
  int left = Bar.SideBandWidth + Bar.IconColumnWidth;
  AdjustMenuItemHeight(left);
  return left;
}

TRect TdxBarPainter::SubMenuItemIconRect(const TdxBarItemPaintInfo& Item) const {
  const TRect& r = Item.ItemRect;
  const int left = r.Left + Item.CheckColumnWidth;
  return TRect{left, r.Top, left + Item.IconColumnWidth, r.Bottom};
}

TRect TdxBarPainter::SubMenuItemTextRect(const TdxBarItemPaintInfo& Item) const {
  TRect r = Item.ItemRect;
  r.Left += SubMenuItemTextIndent(Item);
  return r;
}

// The band lies above the item, not inside it. For an item at 100 and a separator height of 8 it
// is 92..100, or 91..99 when the recent group changes there, which leaves one pixel free above the
// item.
TRect TdxBarPainter::SubMenuBeginGroupRect(const TRect& Item, bool ChangesRecentGroup) const {
  const int bottom = Item.Top - (ChangesRecentGroup ? 1 : 0);
  return TRect{Item.Left, bottom - MenuSeparatorHeight(), Item.Right, bottom};
}

TRect TdxBarPainter::SubMenuItemContentRect(const TRect& R) const { return Shrunk(R, 3); }

void TdxBarPainter::SubMenuDrawBorder(HDC DC, const TdxBarControlPaintInfo& Bar) const {
  const TRect& b = Bar.Bounds;
  FillColor(DC, TRect{b.Left, b.Top, b.Left + 1, b.Bottom}, clBtnFace);
  FillColor(DC, TRect{b.Left, b.Top, b.Right, b.Top + 1}, clBtnFace);
  Edge(DC, b, BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
  if (Bar.TearOffHeight <= 0) return;
  TRect r = Shrunk(b, 1);
  Edge(DC, r, BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_RIGHT);
  r = Shrunk(r, 1);
  // The band starts two pixels inside the bounds and ends TearOffHeight - 1 below that. With
  // bounds starting at 0 and a height of 8 it covers 2..9; its outer ring is button face, and the
  // caption colour fills 3..8.
  const TRect band{r.Left, r.Top, r.Right, r.Top + Bar.TearOffHeight - 1};
  FrameColor(DC, band, clBtnFace);
  SubMenuDrawTearOffBar(DC, Bar.TearOffActive, Shrunk(band, 1));
}

void TdxBarPainter::SubMenuDrawClientBorder(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH MenuBrush,
                                            const TRect& R) const {
  TRect r = R;
  // With a tear-off band the client frame begins two pixels higher than R says, and both rings
  // drawn below follow that moved top.
  if (Bar.TearOffHeight > 0) r.Top -= 2;
  Edge(DC, r, BDR_RAISEDINNER, BF_RECT);
  if (MenuBrush)
    FrameRect(DC, AsRect(Shrunk(r, 1)), MenuBrush);
  else
    FrameColor(DC, Shrunk(r, 1), clBtnFace);
}

void TdxBarPainter::SubMenuDrawTearOffBar(HDC DC, bool Active, const TRect& R) const {
  FillColor(DC, R, SystemColor(dxBarTearOffCaptionColors[Active ? 1 : 0]));
}

void TdxBarPainter::SubMenuDrawSeparator(HDC DC, const TRect& R) const { Edge(DC, R, EDGE_ETCHED, BF_TOP); }

// The etched line starts four pixels below the top of the band and is shortened at both ends by
// the look's indent. The whole band is filled first, so the line has to come after it.
void TdxBarPainter::SubMenuDrawBeginGroup(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  // A recent row's band shows the menu's own picture.
  const bool solid = Item.NonRecent ? FillsItemBackgroundSolid(Item) : !ShowsBarPicture(Item);
  FillItemBackground(DC, Item, Item.Brush, solid, R);
  const int indent = MenuBeginGroupIndent();
  SubMenuDrawSeparator(DC, TRect{R.Left + indent, R.Top + 4, R.Right - indent, R.Bottom - 4});
}

TRect TdxBarPainter::ScrollButtonRect(const TRect& ItemsRect, int TextSize, bool Top) const {
  const int h = ScrollButtonHeight(TextSize);
  if (Top) return TRect{ItemsRect.Left, ItemsRect.Top, ItemsRect.Right, ItemsRect.Top + h};
  return TRect{ItemsRect.Left, ItemsRect.Bottom - h, ItemsRect.Right, ItemsRect.Bottom};
}

void TdxBarPainter::DrawScrollButtonBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush,
                                               const TRect& R) const {
  SubMenuFillBackground(DC, Bar, Brush, R);
}

// The line is drawn for the bottom button only, and only when the flag is set. It is one pixel
// wider than the button on each side and is then taken out of the clip region, so the button's
// background and frame, drawn next, cannot cover it.
void TdxBarPainter::DrawScrollButtonSeparator(HDC DC, const TRect& R, bool Top, bool FirstVisibleBeginsGroup) const {
  if (Top || !FirstVisibleBeginsGroup) return;
  const TRect line{R.Left - 1, R.Top, R.Right + 1, R.Top + 1};
  FillColor(DC, line, SystemColor(dxBarSubMenuSeparatorColors[1]));
  ExcludeClipRect(DC, line.Left, line.Top, line.Right, line.Bottom);
}

// The button is finished with an exclusion of its rectangle from the clip region, which lasts
// beyond the return. Rows drawn afterwards cannot paint over it, so a caller can draw the buttons
// first and has to restore the clipping itself.
void TdxBarPainter::DrawScrollButton(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush, const TRect& ItemsRect,
                                     int TextSize, bool Top, const TPoint& Cursor,
                                     bool FirstVisibleBeginsGroup) const {
  const TRect r = ScrollButtonRect(ItemsRect, TextSize, Top);
  // Right and bottom edges do not belong to the button, so a cursor exactly on them is not over
  // it.
  const bool hot = Cursor.X >= r.Left && Cursor.X < r.Right && Cursor.Y >= r.Top && Cursor.Y < r.Bottom;
  DrawScrollButtonSeparator(DC, r, Top, FirstVisibleBeginsGroup);
  DrawScrollButtonBackground(DC, Bar, Brush, r);
  SubMenuDrawScrollButtonFrame(DC, r, hot);
  const int size = ScrollArrowSize(r.Bottom - r.Top);
  const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  // The arrow's box is 2 * size + 1 pixels each way, an odd number, so that it has a middle pixel.
  // In a button from 0 to 12 with a size of 3 the box runs from 3 to 10.
  DrawArrowTriangle(DC, TRect{cx - size, cy - size, cx + size + 1, cy + size + 1}, Top ? adUp : adDown, clBtnText);
  ExcludeClipRect(DC, r.Left, r.Top, r.Right, r.Bottom);
}

// --- Edit and combo items ------------------------------------------------------------------

TColor TdxBarPainter::DisabledEditBackgroundColor(HBRUSH BarBrush) const {
  // A disabled edit blends into its bar by taking the colour of the bar's brush. A bar painted
  // with a pattern has no single colour, so the button face is used there.
  return BrushColor(BarBrush, TColor(ColorToRGB(clBtnFace)));
}

// The disabled state is tested first, so a style's colour does not show in a disabled edit. For an
// enabled one clDefault means that the style sets nothing and the look decides; the font colour
// follows the same rule.
TColor TdxBarPainter::EditColor(bool Enabled, TColor StyleColor, HBRUSH BarBrush) const {
  if (!Enabled) return DisabledEditBackgroundColor(BarBrush);
  return StyleColor != clDefault ? StyleColor : EditBackgroundColor();
}

TColor TdxBarPainter::EditFontColor(bool Enabled, TColor StyleTextColor) const {
  if (!Enabled) return DisabledEditTextColor();
  return StyleTextColor != clDefault ? StyleTextColor : EditTextColor();
}

// The change notice is sent before the selection, so a handler that alters the text has finished
// when all of it is selected. The range from 0 to -1 is the edit control's way of saying the whole
// text. Without a window nothing happens.
void TdxBarPainter::SelectAllEditText(HWND Edit, bool NotifyChange) const {
  if (!Edit) return;
  if (NotifyChange) SendMessageW(Edit, WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), LPARAM(Edit));
  SendMessageW(Edit, EM_SETSEL, 0, -1);
}

void TdxBarPainter::DrawEllipsisButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  DrawEditFrame(DC, Item, R);
  DrawEllipsisGlyph(DC, R, Item.Enabled, Item.Selected, Item.Pressed);
}

// The second frame lies one row lower, so together they cover two rows at the top and two at the
// bottom. The lowest of these is just outside R.
void TdxBarPainter::ClearEditBorder(HDC DC, HBRUSH BarBrush, const TRect& R) const {
  FrameRect(DC, AsRect(R), BarBrush);
  FrameRect(DC, AsRect(TRect{R.Left, R.Top + 1, R.Right, R.Bottom + 1}), BarBrush);
}

// --- Other item kinds ----------------------------------------------------------------------

void TdxBarPainter::DrawPushButton(HDC DC, TdxBarManager*, const TRect& R, const String& Caption,
                                   bool Pressed) const {
  if (Pressed) {
    RECT r{R.Left, R.Top, R.Right, R.Bottom};
    DrawFrameControl(DC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  } else {
    const int l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
    // The raised edge is built from single-pixel lines, from the outer ring inwards. The dark
    // lines own the bottom left, bottom right and top right corners, as the light ones stop one
    // pixel short of them.
    FillColor(DC, TRect{l, b - 1, r, b}, clBtnText);
    FillColor(DC, TRect{r - 1, t, r, b}, clBtnText);
    FillColor(DC, TRect{l, t, r - 1, t + 1}, clBtnFace);
    FillColor(DC, TRect{l, t, l + 1, b - 1}, clBtnFace);
    FillColor(DC, TRect{l + 1, b - 2, r - 1, b - 1}, clBtnShadow);
    FillColor(DC, TRect{r - 2, t + 1, r - 1, b - 1}, clBtnShadow);
    FillColor(DC, TRect{l + 1, t + 1, r - 2, t + 2}, clBtnHighlight);
    FillColor(DC, TRect{l + 1, t + 1, l + 2, b - 2}, clBtnHighlight);
    // This puts the face colour on the top right pixel of the inner ring, where the shadow line
    // has just ended, so it has to be the last of the lines.
    FillColor(DC, TRect{r - 2, t + 1, r - 1, t + 2}, clBtnFace);
  }
  DrawPushButtonCaption(DC, Shrunk(R, 2), Caption, !Pressed, Pressed ? 1 : 0);
}

// The height is that of both buttons together. For 22 each half is 11, less 2 is 9, halved is 4,
// which gives an arrow 7 wide and 4 high. Below a height of 8 there is no positive size.
TSize TdxBarPainter::SpinArrowSize(int ButtonHeight) const {
  const int a = ((ButtonHeight / 2) - 2) / 2;
  return TSize{2 * a - 1, a};
}

// The arrow's width, its height on either side and 4 more pixels, less the look's margins. For a
// height of 22 that is 7 + 8 + 4 = 19 before the margins; CalcSpinButtonRect adds them back.
int TdxBarPainter::SpinButtonWidth(int ButtonHeight) const {
  const TSize arrow = SpinArrowSize(ButtonHeight);
  const TRect m = SpinButtonMargins();
  return arrow.cx + 2 * arrow.cy + 4 - m.Left - m.Right;
}

// Button 1 is the upper half, 2 the lower, and another number gives the area of both. An odd
// height puts the extra row into the lower half: 21 is split into 10 and 11.
TRect TdxBarPainter::CalcSpinButtonRect(const TRect& Item, int Button) const {
  const int h = Item.Bottom - Item.Top;
  const TRect m = SpinButtonMargins();
  const int w = SpinButtonWidth(h) + m.Left + m.Right;
  // Buttons that would take half of the item or more are dropped, and the empty rectangle tells
  // callers so. With a width of 19, an item has to be at least 39 wide to have them.
  if (2 * w >= Item.Right - Item.Left) return TRect{};
  TRect area{Item.Right - w, Item.Top, Item.Right, Item.Bottom};
  if (Button == 1)
    area.Bottom = Item.Top + h / 2;
  else if (Button == 2)
    area.Top = Item.Top + h / 2;
  return area;
}

// The states are ranked: disabled (4) beats pressed (3), pressed beats hot (2), and 1 is at rest.
// DrawSpinButton turns these numbers back into flags.
int TdxBarPainter::SpinButtonState(bool Enabled, int Button, int PressedButton, int HotButton) const {
  if (!Enabled) return 4;
  if (Button == PressedButton) return 3;
  if (Button == HotButton) return 2;
  return 1;
}

void TdxBarPainter::DrawProgressBackground(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const {
  FillItemBackground(DC, Item, Item.Brush, false, R);
}

void TdxBarPainter::FillProgressPart(HDC DC, HBRUSH Brush, const TRect& R) const {
  if (R.Right > R.Left && R.Bottom > R.Top) FillRect(DC, AsRect(R), Brush);
}

void TdxBarPainter::DrawProgressSegments(HDC DC, bool Vertical, HBRUSH Brush, const TRect& Bar,
                                         const TRect& Done) const {
  const int thickness = Vertical ? Bar.Right - Bar.Left : Bar.Bottom - Bar.Top;
  // A block is two thirds of the bar's thickness, followed by a gap of 2. With a thickness of 15
  // and 30 done, the blocks are 0..10, 12..22 and 24..30, the last cut at the end. The minimum of
  // 1 keeps the step positive, since a negative thickness could otherwise stop the loop from
  // advancing.
  const int block = std::max(1, MulDiv(thickness, 2, 3));
  const int start = Vertical ? Done.Top : Done.Left, end = Vertical ? Done.Bottom : Done.Right;
  for (int at = start; at < end; at += block + 2) {
    const int stop = std::min(at + block, end);
    FillProgressBlock(DC, Brush,
                      Vertical ? TRect{Done.Left, at, Done.Right, stop} : TRect{at, Done.Top, stop, Done.Bottom});
  }
}

void TdxBarPainter::DrawProgress(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& Bounds) const {
  TRect R = Bounds;
  // The rectangle is handed over as a changeable copy, so a look can take its frame off it here.
  // The length has to be worked out afterwards.
  DrawProgressBackground(DC, Item, R);
  // A frame wider than the bar leaves no room: nothing is done.
  const int length = std::max(0, Item.Vertical ? R.Bottom - R.Top : R.Right - R.Left);
  // A range that is empty or upside down shows nothing done.
  int done = 0;
  // MulDiv keeps the product from overflowing and rounds. With a length of 200, a range of 0 to 50
  // and position 10, 40 pixels are done. Positions outside the range are clamped to an empty or
  // full bar, which needs a length that is not negative.
  if (Item.Max > Item.Min) done = std::clamp(MulDiv(length, Item.Position - Item.Min, Item.Max - Item.Min), 0, length);
  const TRect part =
      Item.Vertical ? TRect{R.Left, R.Top, R.Right, R.Top + done} : TRect{R.Left, R.Top, R.Left + done, R.Bottom};
  HBRUSH brush = CreateSolidBrush(RGBOf(ProgressColor()));
  TdxBarFinally release([&] { DeleteObject(brush); });
  if (Item.SmoothProgress)
    FillProgressPart(DC, brush, part);
  else
    DrawProgressSegments(DC, Item.Vertical, brush, R, part);
}

TRect TdxBarPainter::StaticBorderWidths(const TdxBarItemPaintInfo& Item) const {
  const int style = Item.BorderStyle;
  const int w = style >= 0 && style <= 4 ? dxBarStaticBorderWidths[style] : 0;
  return TRect{w, w, w, w};
}

void TdxBarPainter::DrawStaticBackground(HDC DC, const TdxBarItemPaintInfo& Item, bool Pushed) const {
  FillItemBackground(DC, Item, Item.Brush, StaticIsPushed(Pushed), Item.ItemRect);
}

// R is narrowed by the border, so the caller gets the room left inside. Style 4 draws two rings,
// raised outside and sunken inside, and takes one pixel for each. Styles outside 1 to 4 draw
// nothing and leave R as it is.
void TdxBarPainter::DrawStaticBorder(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const {
  const int BorderStyle = Item.BorderStyle;
  if (BorderStyle >= 1 && BorderStyle <= 3) {
    Edge(DC, R, dxBarStaticBorderEdges[BorderStyle], BF_RECT);
    const TRect w = StaticBorderWidths(Item);
    R = TRect{R.Left + w.Left, R.Top + w.Top, R.Right - w.Right, R.Bottom - w.Bottom};
  } else if (BorderStyle == 4) {
    Edge(DC, R, BDR_RAISEDINNER, BF_RECT);
    R = Shrunk(R, 1);
    Edge(DC, R, BDR_SUNKENOUTER, BF_RECT);
    R = Shrunk(R, 1);
  }
}

void TdxBarPainter::DrawStaticItem(HDC DC, const TdxBarItemPaintInfo& Item) const {
  DrawStaticBackground(DC, Item, false);
  const TRect& r = Item.ItemRect;
  const HGDIOBJ oldFont = SelectFontIfNeeded(DC, Item.Font);
  TdxBarFinally restoreFont([&] {
    if (oldFont) SelectObject(DC, oldFont);
  });
  const TSize button = ButtonSize(Item.GlyphSize);
  // The glyph is the list's image or, without one, the item's bitmap.
  const bool glyph = Item.ShowsGlyph && ((Item.Images && Item.ImageIndex >= 0) || (Item.Glyph && !Item.Glyph->Empty()));
  if (glyph) {
    // The glyph gets the icon column in a menu and a button's size beside or above a caption.
    // Without a caption on a toolbar it has the whole item and is centred in it.
    TRect g = r;
    if (Item.InMenu)
      g.Right = g.Left + Item.IconColumnWidth;
    else if (Item.ShowsCaption && Item.Vertical)
      g.Bottom = g.Top + button.cy;
    else if (Item.ShowsCaption)
      g.Right = g.Left + button.cx;
    DrawItemGlyphImage(DC, Item, g);
  }
  if (!Item.ShowsCaption) return;
  const bool centred = Item.Alignment == 2;
  TRect text = r;
  // Centred text is measured against the full item when there is no glyph, so no indent is added
  // that would push it off centre. Other text without a glyph starts a quarter of TextSize in: 5
  // pixels for a size of 20.
  if (!glyph)
    text.Left += centred ? 0 : Item.TextSize / 4;
  else if (Item.InMenu)
    text.Left += SubMenuItemTextIndent(Item);
  else
    text.Left += button.cx + 2;
  if (!centred) text.Right -= 2;
  DrawItemText(DC, DT_SINGLELINE, true, false, Item.Vertical, false, Item.Enabled, PainterAlignment(Item.Alignment),
               text, Item.Caption);
}

void TdxBarPainter::DrawSeparatorItem(HDC DC, const TdxBarItemPaintInfo& Item,
                                      const TdxBarControlPaintInfo& Bar) const {
  const TRect& r = Item.ItemRect;
  if (Item.ShowsCaption && !Item.Caption.empty()) {
    DrawSeparatorCaption(DC, Item);
    const int size = SeparatorSize();
    // The first item of a bar has nothing above it to be divided from, so only its lower line is
    // drawn.
    if (!Item.FirstInBar) DrawSeparatorLine(DC, TRect{r.Left, r.Top, r.Right, r.Top + size});
    DrawSeparatorLine(DC, TRect{r.Left, r.Bottom - size, r.Right, r.Bottom});
  } else if (Item.InMenu) {
    SubMenuDrawBeginGroup(DC, Item, r);
  } else {
    // Item.Vertical is passed as the line's direction because a vertical bar stacks its items, so
    // the line between them has to be horizontal.
    DrawToolbarSeparator(DC, Bar, Item.Vertical, Bar.ToolbarBrush, r);
  }
}

// This paints as well as measures: the indents are filled with the bar's brush, the border is
// drawn inside them, and what remains for the content is returned. A call made only for the size
// would still draw on the DC.
TRect TdxBarPainter::CalcStaticItemSize(HDC DC, const TdxBarItemPaintInfo& Item, int LeadingIndent,
                                        int TrailingIndent) const {
  TRect r = Item.ItemRect;
  if (Item.Vertical) {
    FillBrush(DC, TRect{r.Left, r.Top, r.Right, r.Top + LeadingIndent}, Item.BarBrush);
    FillBrush(DC, TRect{r.Left, r.Bottom - TrailingIndent, r.Right, r.Bottom}, Item.BarBrush);
    r.Top += LeadingIndent;
    r.Bottom -= TrailingIndent;
  } else {
    FillBrush(DC, TRect{r.Left, r.Top, r.Left + LeadingIndent, r.Bottom}, Item.BarBrush);
    FillBrush(DC, TRect{r.Right - TrailingIndent, r.Top, r.Right, r.Bottom}, Item.BarBrush);
    r.Left += LeadingIndent;
    r.Right -= TrailingIndent;
  }
  DrawStaticBorder(DC, Item, r);
  return r;
}

// --- Headers -------------------------------------------------------------------------------

void TdxBarPainter::DrawHeaderBackground(HDC DC, const TdxBarItemPaintInfo& Item) const {
  const TRect& r = Item.ItemRect;
  // The top row of pixels keeps the bar's own brush, which separates the header from what is above
  // it. The header's fill and its selection both start one pixel lower.
  FillBrush(DC, TRect{r.Left, r.Top, r.Right, r.Top + 1}, Item.BarBrush);
  const TRect rest{r.Left, r.Top + 1, r.Right, r.Bottom};
  FillBrush(DC, rest, Item.Selected && Item.SelectedBrush ? Item.SelectedBrush : HeaderBrush());
  if (Item.Selected) DrawSelectionBackground(DC, Item, rest);
}

void TdxBarPainter::DrawHeaderArrow(HDC DC, const TdxBarItemPaintInfo& Item, bool Expanded) const {
  const TRect& r = Item.ItemRect;
  const int size = Item.ArrowSize;
  // The arrow ends at the text indent from the right edge and is twice its size in width. With a
  // right edge of 200, an indent of 5 and a size of 4 it occupies 187..195.
  const TRect arrow{r.Right - HeaderTextIndent() - 2 * size, r.Top, r.Right - HeaderTextIndent(), r.Bottom};
  DrawSubMenuArrow(DC, arrow, Expanded ? dxBarArrowDown : dxBarArrowRight, size,
                   ItemArrowColor(Item.Enabled, Item.Selected, HasFlatLook()), true, false);
}

void TdxBarPainter::DrawHeaderItem(HDC DC, const TdxBarItemPaintInfo& Item, bool Expanded) const {
  DrawHeaderBackground(DC, Item);
  const HGDIOBJ oldFont = SelectFontIfNeeded(DC, Item.Font);
  TdxBarFinally restoreFont([&] {
    if (oldFont) SelectObject(DC, oldFont);
  });
  const TRect& r = Item.ItemRect;
  DrawItemText(DC, DT_SINGLELINE, HeaderFlatText(Item), false, false, HeaderTextSelected(Item), Item.Enabled, 0,
               TRect{r.Left + HeaderTextIndent(), r.Top, r.Right, r.Bottom}, Item.Caption);
  if (Item.Enabled) DrawHeaderArrow(DC, Item, Expanded);
}

// --- Spin buttons --------------------------------------------------------------------------

TPoint TdxBarPainter::SpinArrowOrigin(const TRect& Button, int ArrowOffset, int ArrowSize, bool Up) const {
  // The result is the row of the arrow's base. For a button from 0 to 11 and an arrow 4 high, y is
  // 3; an arrow pointing down has its base there and one pointing up at 3 + 4 - 1 = 6.
  const int y = Button.Top + ((Button.Bottom - Button.Top) - ArrowSize) / 2;
  return TPoint{Button.Left + ArrowOffset, Up ? y + ArrowSize - 1 : y};
}

// Button 0 asks for the area of both buttons. If it comes back empty because the item is too
// narrow, the text keeps the whole item.
TRect TdxBarPainter::CalcSpinTextRect(const TRect& Item) const {
  TRect r = Item;
  const TRect buttons = CalcSpinButtonRect(Item, 0);
  if (buttons.Right > buttons.Left) r.Right = buttons.Left - SpinButtonMargins().Left;
  return r;
}

void TdxBarPainter::DrawSpinButton(HDC DC, const TdxBarItemPaintInfo& Item, int Button, int State,
                                   const TRect& R) const {
  // The frame reads its state from the item, so a copy carries the state of this one button. A
  // pressed button counts as hot too, and the item itself remains unchanged.
  TdxBarItemPaintInfo button = Item;
  button.Pressed = State == 3;
  button.Selected = State == 2 || State == 3;
  button.Enabled = State != 4;
  DrawEditFrame(DC, button, R);
  // SpinArrowSize expects the height of both buttons, hence the doubling. A button 11 high gives a
  // width of 7, and (7 + 1) / 2 recovers the 4 rows.
  const int size = SpinArrowSize(2 * (R.Bottom - R.Top)).cx, rows = (size + 1) / 2;
  const TPoint origin = SpinArrowOrigin(R, Item.ArrowOffset, rows, Button == 1);
  const int shift = button.Pressed ? SpinArrowPressedShift() : 0;
  // The origin is the row at the arrow's base: the bottom row of an up arrow.
  const int top = (Button == 1 ? origin.Y - rows + 1 : origin.Y) + shift;
  DrawSpinArrow(DC, TRect{origin.X + shift, top, origin.X + shift + size, top + rows}, size, Button == 1,
                button.Enabled, Item.Selected);
}

void TdxBarPainter::FillSpinBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  FillItemBackground(DC, Item, Item.BarBrush, false, R);
}

// --- Edit items ----------------------------------------------------------------------------

bool TdxBarPainter::EditCaptionSolid(const TdxBarItemPaintInfo& Item) const {
  return Item.InMenu && (Item.Selected || Item.NonRecent);
}

// Unlike the caption, the margin after it does not turn solid on a hot row, only on a non-recent
// one. The highlight therefore ends before the margin, and DrawEditCaptionBackground fills the two
// separately.
bool TdxBarPainter::EditMarginSolid(const TdxBarItemPaintInfo& Item) const { return Item.InMenu && Item.NonRecent; }

int TdxBarPainter::EditCaptionLeftMargin(const TdxBarItemPaintInfo& Item) const {
  if (!Item.ShowsGlyph) return EditCaptionMargin(Item);
  return Item.InMenu ? EditMenuCaptionMargin(Item) : 0;
}

// Part 0 is the caption; another number means the glyph. On a toolbar the glyph's left margin
// centres it in a button's width: a button of 23 and a glyph of 16 give 3.
TRect TdxBarPainter::EditPartMargins(const TdxBarItemPaintInfo& Item, int Part) const {
  if (Part == 0) return TRect{EditCaptionLeftMargin(Item), 0, EditCaptionRightMargin(), 0};
  if (Item.InMenu) return EditMenuGlyphMargins(Item);
  return TRect{(ButtonSize(Item.GlyphSize).cx - Item.GlyphSize) / 2, 0, ItemTextMargins().Left, 0};
}

TRect TdxBarPainter::CalcInnerGlyphRect(const TRect& R, const TRect& ImageBounds, int GlyphWidth) const {
  TRect r = R;
  if (EditHasInnerGlyph() && ItemHasImageBounds(ImageBounds)) r.Right = r.Left + GlyphWidth + EditGlyphMargins().Right;
  return r;
}

void TdxBarPainter::DrawEditCaptionBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& Caption,
                                              const TRect& Glyph) const {
  const HBRUSH area = Item.InMenu && Item.Selected && Item.SelectedBrush ? Item.SelectedBrush : Item.BarBrush;
  if (Item.ShowsCaption) {
    const int margin = EditPartMargins(Item, 0).Right;
    FillItemBackground(DC, Item, area, EditCaptionSolid(Item),
                       TRect{Caption.Left, Caption.Top, Caption.Right - margin, Caption.Bottom});
    FillItemBackground(DC, Item, EditCaptionBrush(Item), EditMarginSolid(Item),
                       TRect{Caption.Right - margin, Caption.Top, Caption.Right, Caption.Bottom});
  }
  // In a menu the glyph's background is not filled here; on a toolbar it takes the same brush as
  // the caption.
  if (!Item.InMenu && Item.ShowsGlyph) FillItemBackground(DC, Item, area, EditCaptionSolid(Item), Glyph);
}

void TdxBarPainter::DrawEditCaption(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  TRect r = R;
  r.Right -= EditPartMargins(Item, 0).Right;
  const HGDIOBJ oldFont = SelectFontIfNeeded(DC, Item.Font);
  DrawItemText(DC, DT_SINGLELINE, true, false, false, Item.InMenu && Item.Selected, Item.Enabled, 2, r, Item.Caption);
  if (oldFont) SelectObject(DC, oldFont);
  // The full rectangle is excluded, including the margin that the text was kept out of, so the
  // border and value drawn later cannot touch it. The exclusion lasts until the caller restores
  // the clip region.
  ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
}

void TdxBarPainter::DrawEditItemGlyph(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  TRect r = R;
  if (!Item.InMenu) {
    const TRect m = EditPartMargins(Item, 1);
    r.Left += m.Left;
    r.Right -= m.Right;
  }
  // The glyph drawing takes the pressed state from the item, so the look's choice is set in a copy
  // and the real state of the edit does not reach it.
  TdxBarItemPaintInfo glyph = Item;
  glyph.Pressed = EditGlyphShowsPressed();
  DrawItemGlyphImage(DC, glyph, r);
  ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
}

void TdxBarPainter::DrawEditBorder(HDC DC, const TdxBarItemPaintInfo& Item, bool EditActive, TRect& R) const {
  if (EditIsHighlighted(Item))
    Edge(DC, R, BDR_SUNKENOUTER, BF_RECT);
  else
    FrameBrush(DC, R, Item.BarBrush);
  const TRect inner = Shrunk(R, 1);
  // The inner ring in the bar's brush while the value can be edited, lighter when it cannot.
  if (Item.Enabled || EditActive)
    FrameBrush(DC, inner, Item.BarBrush);
  else
    FrameColor(DC, inner, clBtnHighlight);
  // The two rings are taken off R, which hands the caller the rectangle for the value. Drawing the
  // value in the old rectangle would cover the border.
  R = Shrunk(R, 2);
}

// The line is centred on the content but keeps its full height. Content 2..20 with a height of 15
// gives 4..19; content 4..14 with a height of 16 gives 1..17, which reaches past both edges.
TRect TdxBarPainter::EditValueTextRect(const TRect& R, int TextHeight) const {
  const TRect content = CalcCaptionContentRect(R);
  const int y = content.Top + (content.Bottom - content.Top) / 2 - TextHeight / 2;
  return TRect{content.Left, y, content.Right, y + TextHeight};
}

// Brush, font and text colour are those selected in the DC, so they have to be set before the
// call, as DrawEditText does. The background fill covers all of R, also where the text line is
// smaller.
void TdxBarPainter::DrawEditValue(HDC DC, const TRect& R, const String& Text) const {
  FillRect(DC, AsRect(R), static_cast<HBRUSH>(GetCurrentObject(DC, OBJ_BRUSH)));
  // The whole line: where the offsets and borders leave less than a line (the flat looks),
  // a rectangle between them would clip the tops of tall letters and the descenders.
  TEXTMETRICW tm{};
  GetTextMetricsW(DC, &tm);
  const TRect line = EditValueTextRect(R, int(tm.tmHeight));
  RECT r{line.Left, line.Top, line.Right, line.Bottom};
  const int oldMode = SetBkMode(DC, TRANSPARENT);
  DrawTextW(DC, Text.c_str(), int(Text.size()), &r, DT_NOPREFIX | DT_SINGLELINE | DT_TOP | DT_LEFT);
  SetBkMode(DC, oldMode);
}

void TdxBarPainter::DrawComboListLine(HDC DC, const TRect& R, const String& Text) const {
  FillRect(DC, AsRect(R), static_cast<HBRUSH>(GetCurrentObject(DC, OBJ_BRUSH)));
  RECT r{R.Left + 2, R.Top, R.Right, R.Bottom};
  const int oldMode = SetBkMode(DC, TRANSPARENT);
  DrawTextW(DC, Text.c_str(), int(Text.size()), &r, DT_NOPREFIX | DT_SINGLELINE | DT_TOP | DT_LEFT);
  SetBkMode(DC, oldMode);
}

// --- Arrows --------------------------------------------------------------------------------

void TdxBarPainter::DrawSubMenuArrow(HDC DC, const TRect& R, int Direction, int Size, TColor Color, bool Enabled,
                                     bool Selected) const {
  DrawArrowOfSize(DC, R, Direction, Color, HasFlatLook(), Enabled, Selected, Size);
}

void TdxBarPainter::DrawSubItemArrow(HDC DC, const TdxBarItemPaintInfo& Item) const {
  TRect r = Item.ItemRect;
  TdxBarItemPaintInfo dropped = Item;
  // An open sub-menu counts as pressed, so on a toolbar the arrow moves by the same rule as the
  // button's content.
  dropped.Pressed = Item.DroppedDown;
  if (!Item.InMenu) OffsetPressedContent(dropped, r);
  const int size = Item.InMenu ? Item.ArrowSize : Item.ArrowSize - 1;
  const int direction = Item.InMenu || Item.Vertical ? dxBarArrowRight : dxBarArrowDown;
  TColor color = ItemArrowColor(Item.Enabled, Item.Selected && Item.InMenu, HasFlatLook());
  if (!Item.Enabled) color = clGrayText;
  TRect arrow;
  if (Item.InMenu) {
    // In a menu the arrow stands in a column measured from the row's right edge. With an edge of
    // 200, a TextSize of 20 and a size of 4 it covers 184..189.
    const int left = r.Right + size - Item.TextSize;
    arrow = TRect{left, r.Top, left + size + 1, r.Bottom};
  } else {
    // Below the centre line by the look's offset for the bar's font (no toolbar is a large menu).
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2 - SubItemArrowOffset(Item.TextSize, false);
    arrow = TRect{cx - size, cy - size, cx + size, cy + size};
  }
  DrawSubMenuArrow(DC, arrow, direction, size, color, Item.Enabled, Item.InMenu && Item.Selected);
}

// --- Menus and panes -----------------------------------------------------------------------

void TdxBarPainter::SubMenuFillBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush,
                                          const TRect& R) const {
  FillBarBackground(DC, R, Bar.Bounds, Bar.BackgroundBitmap, clBtnFace, Brush);
}

void TdxBarPainter::ExtraPaneFillBackground(HDC DC, const TdxBarControlPaintInfo& Pane, HBRUSH Brush,
                                            const TRect& R) const {
  FillBarBackground(DC, R, Pane.Bounds, Pane.BackgroundBitmap, clBtnFace, Brush);
}

void TdxBarPainter::AppMenuDrawExtraPaneArea(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& Excluded,
                                             const TRect& R) const {
  HRGN region = nullptr;
  bool exists = false;
  SaveDCClipRegion(DC, region, exists);
  // The region is put back by this guard, set up before the exclusion, so a fill that raises does
  // not leave the excluded part unpaintable for later drawing.
  TdxBarFinally restore([&] { RestoreDCClipRegion(DC, region, exists); });
  ExcludeClipRect(DC, Excluded.Left, Excluded.Top, Excluded.Right, Excluded.Bottom);
  SubMenuFillBackground(DC, Bar, Bar.ToolbarBrush, R);
}

// The strip is as wide as the grip but runs the full height between the bar's border offsets. For
// bounds of 300 by 22, offsets of 2 at the top and 1 at the right and bottom, and a grip 12 wide,
// it covers 287..299 by 2..21.
TRect dxBarStatusBarGripStrip(const TdxBarPainter& APainter, const TRect& ABounds) {
  const TRect offsets = APainter.StatusBarBorderOffsets();
  const TSize grip = APainter.SizeGripSize();
  const int right = ABounds.Right - offsets.Right;
  return TRect{right - int(grip.cx), ABounds.Top + offsets.Top, right, ABounds.Bottom - offsets.Bottom};
}

TRect dxBarStatusBarGripRect(const TdxBarPainter& APainter, const TRect& ABounds) {
  const TRect strip = dxBarStatusBarGripStrip(APainter, ABounds);
  // The grip stands at the bottom of the strip. A grip 12 high in a strip ending at 21 starts at
  // 9, and the part above it shows only the background that DrawStatusBarSizeGrip fills over the
  // whole strip.
  return TRect{strip.Left, strip.Bottom - int(APainter.SizeGripSize().cy), strip.Right, strip.Bottom};
}

void TdxBarPainter::DrawStatusBarSizeGrip(HDC DC, const TdxBarControlPaintInfo& Bar) const {
  if (!Bar.StatusBarLike || !Bar.ShowsSizeGrip) return;
  DrawBarBackground(DC, Bar, Bar.ToolbarBrush, clBtnFace, Bar.Bounds, dxBarStatusBarGripStrip(*this, Bar.ClientRect));
  PaintSizeGrip(DC, dxBarStatusBarGripRect(*this, Bar.ClientRect));
}

void TdxBarPainter::PaintSizeGrip(HDC DC, const TRect& R) const { DrawTransparentSizeGrip(DC, R); }

void TdxBarPainter::EditColors(bool Enabled, TColor StyleColor, TColor StyleTextColor, HBRUSH BarBrush, TColor& Text,
                               TColor& Back) const {
  Text = EditFontColor(Enabled, StyleTextColor);
  Back = EditColor(Enabled, StyleColor, BarBrush);
}

void TdxBarPainter::DrawEditText(HDC DC, const TdxBarItemPaintInfo& Item, TColor StyleColor, TColor StyleTextColor,
                                 const TRect& R, const String& Text) const {
  TColor text{}, back{};
  EditColors(Item.Enabled, StyleColor, StyleTextColor, Item.BarBrush, text, back);
  HBRUSH brush = CreateSolidBrush(RGBOf(back));
  // Brush, font and text colour are selected here because the value's drawing takes them from the
  // DC, whether the edit draws itself or DrawEditValue does.
  const HGDIOBJ oldBrush = SelectObject(DC, brush);
  const HGDIOBJ oldFont = SelectFontIfNeeded(DC, Item.Font);
  const COLORREF oldText = SetTextColor(DC, RGBOf(text));
  HRGN region = nullptr;
  bool exists = false;
  SaveDCClipRegion(DC, region, exists);
  // The clip region and the old objects go back before the brush is deleted, as a brush still
  // selected in the DC must not be deleted.
  TdxBarFinally restore([&] {
    RestoreDCClipRegion(DC, region, exists);
    SetTextColor(DC, oldText);
    if (oldFont) SelectObject(DC, oldFont);
    SelectObject(DC, oldBrush);
    DeleteObject(brush);
  });
  IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  // The item draws its own value (a combo its chosen line); a sample without a control shows Text.
  auto* control = dynamic_cast<TdxBarEditControl*>(Item.ItemControl);
  // An item without a control, or with one of another kind, gives a null cast and ends up at
  // DrawEditValue, as does a control that has no edit.
  if (TdxBarEdit* edit = control ? control->Edit() : nullptr)
    edit->DrawInterior(control, DC, control->ItemLink(), R);
  else
    DrawEditValue(DC, R, Text);
}

// The order carries the drawing: caption background, then the menu row's selection over it, then
// glyph and caption, then the border, which narrows the edit rectangle, and the value in what is
// left.
void TdxBarPainter::DrawEditItem(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& Caption, const TRect& Glyph,
                                 const TRect& Edit, const String& Text) const {
  DrawEditCaptionBackground(DC, Item, Caption, Glyph);
  if (Item.InMenu && Item.Selected) DrawEditMenuSelection(DC, Item, Item.ItemRect, Edit);
  {
    // The caption and glyph parts keep themselves out of what follows until the item is done.
    HRGN region = nullptr;
    bool exists = false;
    SaveDCClipRegion(DC, region, exists);
    TdxBarFinally restore([&] { RestoreDCClipRegion(DC, region, exists); });
    if (Item.ShowsGlyph) DrawEditItemGlyph(DC, Item, Glyph);
    if (Item.ShowsCaption) DrawEditCaption(DC, Item, Caption);
    TRect edit = Edit;
    DrawEditBorder(DC, Item, Item.EditActive, edit);
    auto* control = dynamic_cast<TdxBarCustomEditControl*>(Item.ItemControl);
    // Without a custom edit control both colours are clDefault, which leaves the choice to the
    // look's own colours in EditColor and EditFontColor.
    DrawEditText(DC, Item, control ? control->StyleEditColor() : clDefault,
                 control ? control->StyleEditTextColor() : clDefault, edit, Text);
  }
}

void TdxBarPainter::AssignEditLookAndFeel(TdxBarManager* AManager, TcxLookAndFeel* ALookAndFeel) const {
  // Nothing happens unless both the manager and the look-and-feel are given, so a caller without a
  // manager keeps its settings.
  if (AManager && ALookAndFeel) AManager->ApplyStyleToLookAndFeel(ALookAndFeel);
}
