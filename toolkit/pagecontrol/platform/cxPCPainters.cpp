// The standard base of the page-control styles: navigator layout and classic
// buttons, tab sizes from per-kind metric tables, the order one tab is drawn
// in, and the 3D frame. The styles register here in one ordered list.
#include "cxPCPainters.h"

#include <algorithm>

#include "cxControlsBase.h"
#include "cxPCPaintersFactory.h"

namespace {

// Metric tables: [draw state][style kind] (tab, button, flat button).
constexpr int kImageOffsets[2][3][4] = {{{6, 1, 0, 0}, {6, -1, 0, 1}, {6, -1, 0, 1}},
                                        {{8, 1, 0, 3}, {7, -1, 0, 1}, {7, -1, 0, 1}}};
constexpr int kTextOffsets[2][3][4] = {{{5, 1, 5, -1}, {6, 0, 4, 1}, {6, 0, 4, 1}},
                                       {{5, 1, 5, 2}, {6, 0, 4, 1}, {6, 0, 4, 1}}};
constexpr int kTextMargins[2][3][2] = {{{2, 2}, {3, 3}, {2, 2}}, {{4, 4}, {3, 3}, {4, 2}}};
constexpr int kTruncatedTextMargins[2][3][2] = {{{2, 2}, {3, 3}, {2, 2}}, {{4, 4}, {3, 3}, {3, 2}}};
// Indexed by style kind alone. The first value is X and the second Y of GetTabsSpacing, the gaps
// along and between rows before the layout swaps them for rotated tabs.
constexpr int kTabsSpacing[3][2] = {{0, 0}, {3, 3}, {10, 3}};
constexpr int kMinTabNormalHeight[3] = {18, 20, 20};

}  // namespace

TcxPCStandardPainter::TcxPCStandardPainter(TcxCustomTabControl* ATabControl) : TcxPCCustomPainter(ATabControl) {}

bool TcxPCStandardPainter::TabsAreHorizontal() const {
  const TcxTabPosition p = TabControl()->TabPosition();
  return p == tpTop || p == tpBottom;
}

// The strip runs from left to right or from top to bottom, so a top or bottom strip looks at the
// left half of the position and a side strip at its top half.
bool TcxPCStandardPainter::IsNavigatorAtStart() const {
  const TcxPCNavigatorPosition n = TabControl()->NavigatorPosition();
  return TabsAreHorizontal() ? (n == npLeftTop || n == npLeftBottom) : (n == npLeftTop || n == npRightTop);
}

// --- Navigator -----------------------------------------------------------------------------------
void TcxPCStandardPainter::GetNavigatorButtons(const TcxPCNavigatorButtons& AButtons,
                                               TcxPCNavigatorButtonPositions& AList) {
  // Close lies at the outer end on either side, first at the start and last at the end, while the
  // two arrows keep their order. The rectangles stay empty until CalculateNavigatorButtons fills
  // them.
  static constexpr TcxPCNavigatorButton kStart[] = {nbClose, nbTopLeft, nbBottomRight, nbGoDialog};
  static constexpr TcxPCNavigatorButton kEnd[] = {nbGoDialog, nbTopLeft, nbBottomRight, nbClose};
  AList.clear();
  for (TcxPCNavigatorButton b : IsNavigatorAtStart() ? kStart : kEnd)
    if (AButtons.Contains(b)) AList.push_back({b, TRect{}});
}

// Widths plus the spacing after each button but the last. CalculateNavigatorButtons steps by the
// same amounts, so the buttons exactly fill the length of the area sized with this.
int TcxPCStandardPainter::GetNavigatorButtonsLength(const TcxPCNavigatorButtons& AButtons) {
  TcxPCNavigatorButtonPositions list;
  GetNavigatorButtons(AButtons, list);
  int result = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    result += GetNavigatorButtonWidth(list[i].Button);
    if (i + 1 < list.size()) result += GetNavigatorButtonSpacing(list[i].Button, list[i + 1].Button);
  }
  return result;
}

// The indents count only when there is a button, so an empty set takes nothing from the row.
// TakeNavigatorOff removes this width.
int TcxPCStandardPainter::GetNavigatorAreaWidth(const TcxPCNavigatorButtons& AButtons) {
  int result = GetNavigatorButtonsLength(AButtons);
  if (result > 0) result += GetNavigatorAreaLeadingIndent() + GetNavigatorAreaTrailingIndent();
  return result;
}

void TcxPCStandardPainter::CalculateNavigatorAreaBounds(const TcxPCNavigatorButtons& AButtons) {
  // W runs along the strip and H across it, so the two change places in the rectangle of a side
  // strip. The navigator position picks the end along the strip and the tab position the side. At
  // the right end of a control 300 wide, W 60 and an indent of 2 give a left edge of 238.
  const int W = GetNavigatorButtonsLength(AButtons);
  const int H = GetNavigatorButtonHeight();
  const int width = TabControl()->Width(), height = TabControl()->Height();
  const TcxPCNavigatorPosition n = TabControl()->NavigatorPosition();
  const TcxTabPosition p = TabControl()->TabPosition();
  if (TabsAreHorizontal()) {
    const int left = (n == npLeftTop || n == npLeftBottom) ? GetNavigatorAreaLeadingIndent()
                                                           : width - W - GetNavigatorAreaLeadingIndent();
    const int top = p == tpTop ? GetNavigatorAreaSideIndent() : height - H - GetNavigatorAreaSideIndent();
    FNavigatorArea = TRect{left, top, left + W, top + H};
  } else {
    const int left = p == tpLeft ? GetNavigatorAreaSideIndent() : width - H - GetNavigatorAreaSideIndent();
    const int top = (n == npLeftTop || n == npRightTop) ? GetNavigatorAreaLeadingIndent()
                                                        : height - W - GetNavigatorAreaLeadingIndent();
    FNavigatorArea = TRect{left, top, left + H, top + W};
  }
}

void TcxPCStandardPainter::CalculateNavigatorButtons(const TcxPCNavigatorButtons& AButtons) {
  // Clearing before the early return leaves nothing to draw or hit when the set is empty.
  // FNavigatorArea keeps its old value then, which is why InvalidateNavigatorArea checks the list
  // first.
  FNavigatorButtons.clear();
  if (AButtons.Empty()) return;
  CalculateNavigatorAreaBounds(AButtons);
  GetNavigatorButtons(AButtons, FNavigatorButtons);
  const int H = GetNavigatorButtonHeight();
  int x = FNavigatorArea.Left, y = FNavigatorArea.Top;
  for (std::size_t i = 0; i < FNavigatorButtons.size(); ++i) {
    TcxPCNavigatorButtonPosition& entry = FNavigatorButtons[i];
    const int w = GetNavigatorButtonWidth(entry.Button);
    const int spacing =
        i + 1 < FNavigatorButtons.size() ? GetNavigatorButtonSpacing(entry.Button, FNavigatorButtons[i + 1].Button) : 0;
    if (TabsAreHorizontal()) {
      entry.Rect = TRect{x, y, x + w, y + H};
      x += w + spacing;
    } else {
      entry.Rect = TRect{x, y, x + H, y + w};
      y += w + spacing;
    }
  }
}

int TcxPCStandardPainter::GetNavigatorButtonWidth(TcxPCNavigatorButton AButton) {
  if (AButton == nbGoDialog) return TabsAreHorizontal() ? 12 : 13;
  return 20;
}

TColor TcxPCStandardPainter::GetNavigatorButtonColor(TcxPCNavigatorButtonState) { return clBtnFace; }

TColor TcxPCStandardPainter::GetNavigatorArrowColor(TcxPCNavigatorButtonState AState) {
  return AState == nbsHot ? clHotLight : clBtnText;
}

bool TcxPCStandardPainter::GetNavigatorButtonInfo(TcxPCNavigatorButton AButton, TcxPCNavigatorButtonInfo& AInfo) {
  const TcxPCNavigatorButtonState state = TabControl()->NavigatorButtonState(AButton);
  AInfo.BrushColor = AInfo.PenColor = GetNavigatorArrowColor(state);
  // A disabled control counts every button as disabled. The colours are set regardless, and
  // DrawNavigatorButton replaces them when the result is false.
  AInfo.Enabled = TabControl()->Enabled() && state != nbsDisabled;
  AInfo.SmallCross = false;
  return AInfo.Enabled;
}

namespace {

// The glyph's size as drawn: close 8 x 7 (7 x 8 on a vertical strip), arrows
// L x (2L - 1) turned along the strip, the tab-list arrow always pointing down.
TSize NavigatorGlyphSize(TcxPCNavigatorButton AButton, bool AHorizontal) {
  if (AButton == nbClose) return AHorizontal ? TSize{8, 7} : TSize{7, 8};
  const int L = AButton == nbGoDialog ? 4 : 5;
  const bool pointsDown = AButton == nbGoDialog || !AHorizontal;
  return pointsDown ? TSize{2 * L - 1, L} : TSize{L, 2 * L - 1};
}

}  // namespace

TcxPCNavigatorButtonState TcxPCStandardPainter::GetNavigatorArrowOffset(TcxPCNavigatorButton AButton,
                                                                          TPoint& AOffset) {
  const TcxPCNavigatorButtonState state = TabControl()->NavigatorButtonState(AButton);
  const TSize glyph = NavigatorGlyphSize(AButton, TabsAreHorizontal());
  // The glyph is centred in the whole button, whose sides are swapped first on a side strip. For a
  // right arrow on a horizontal strip, a width of 20 and a glyph of 5 give (20 - 5) / 2 = 7.
  int w = GetNavigatorButtonWidth(AButton), h = GetNavigatorButtonHeight();
  if (!TabsAreHorizontal()) std::swap(w, h);
  AOffset = TPoint{(w - glyph.cx) / 2, (h - glyph.cy) / 2};
  if (AButton == nbGoDialog) ++AOffset.Y;
  if (state == nbsPressed) {
    if (AButton != nbGoDialog) ++AOffset.X;
    ++AOffset.Y;
  }
  return state;
}

// An alternative to GetNavigatorArrowOffset with set places per button instead of centring; here
// pressing moves the tab-list arrow to the right as well.
TcxPCNavigatorButtonState TcxPCStandardPainter::GetFixedNavigatorArrowOffset(TcxPCNavigatorButton AButton, TPoint& AOffset) {
  const TcxPCNavigatorButtonState state = TabControl()->NavigatorButtonState(AButton);
  const bool horizontal = TabsAreHorizontal();
  switch (AButton) {
    case nbTopLeft: AOffset = horizontal ? TPoint{6, 5} : TPoint{5, 7}; break;
    case nbBottomRight: AOffset = horizontal ? TPoint{8, 5} : TPoint{5, 7}; break;
    case nbGoDialog: AOffset = horizontal ? TPoint{2, 8} : TPoint{6, 4}; break;
    case nbClose: AOffset = TPoint{5, 5}; break;
  }
  if (state == nbsPressed) AOffset = TPoint{AOffset.X + 1, AOffset.Y + 1};
  return state;
}

void TcxPCStandardPainter::DrawLine(int X1, int Y1, int X2, int Y2, TColor AColor) {
  const TPoint points[] = {{X1, Y1}, {X2, Y2}};
  DrawPolyline(points, 1, nullptr, AColor);
}

void TcxPCStandardPainter::FrameTwoColors(const TRect& R, TColor ALeftTop, TColor ARightBottom) {
  TcxCanvas* canvas = TabControl()->Canvas();
  canvas->FillRect(TRect{R.Left, R.Top, R.Right, R.Top + 1}, ALeftTop);
  canvas->FillRect(TRect{R.Left, R.Top, R.Left + 1, R.Bottom}, ALeftTop);
  // The right and bottom edges are filled last and so own the top right and bottom left corner
  // pixels.
  canvas->FillRect(TRect{R.Right - 1, R.Top, R.Right, R.Bottom}, ARightBottom);
  canvas->FillRect(TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}, ARightBottom);
}

void TcxPCStandardPainter::DrawNavigatorGlyph(TcxPCNavigatorButton AButton, const TPoint& O,
                                              const TcxPCNavigatorButtonInfo& AInfo, TColor APen, TColor ABrush) {
  TcxCanvas* canvas = TabControl()->Canvas();
  const bool horizontal = TabsAreHorizontal();
  if (AButton == nbClose) {
    // Each entry is a start point and an end point relative to the origin O. The large cross is
    // the same for both directions; only the small one has a turned form.
    static constexpr int kBig[6][4] = {{1, 0, 8, 7}, {0, 0, 8, 8}, {0, 1, 7, 8},
                                       {0, 7, 7, 0}, {0, 8, 8, 0}, {1, 8, 8, 1}};
    static constexpr int kSmallVertical[4][4] = {{0, 0, 6, 6}, {0, 1, 6, 7}, {0, 6, 6, 0}, {0, 7, 6, 1}};
    static constexpr int kSmallHorizontal[4][4] = {{1, 0, 7, 6}, {0, 0, 6, 6}, {0, 6, 6, 0}, {1, 6, 7, 0}};
    if (!AInfo.SmallCross) {
      for (const auto& l : kBig) DrawLine(O.X + l[0], O.Y + l[1], O.X + l[2], O.Y + l[3], APen);
    } else {
      for (const auto& l : horizontal ? kSmallHorizontal : kSmallVertical)
        DrawLine(O.X + l[0], O.Y + l[1], O.X + l[2], O.Y + l[3], APen);
    }
  } else {
    // M is the last coordinate of a side L pixels long. With L = 5 the points run from 0 to 4 one
    // way and from 0 to 8 the other, which is the 5 by 9 size that NavigatorGlyphSize gives for
    // centring.
    const int L = AButton == nbGoDialog ? 4 : 5, M = L - 1;
    std::vector<TPoint> points;
    const bool vertical = AButton == nbGoDialog || !horizontal;
    const bool forward = AButton != nbTopLeft;
    if (vertical)
      points = forward ? std::vector<TPoint>{{0, 0}, {2 * M, 0}, {M, M}} : std::vector<TPoint>{{0, M}, {M, 0}, {2 * M, M}};
    else
      points = forward ? std::vector<TPoint>{{0, 0}, {M, M}, {0, 2 * M}} : std::vector<TPoint>{{0, M}, {M, 0}, {M, 2 * M}};
    for (TPoint& p : points) p = TPoint{p.X + O.X, p.Y + O.Y};
    canvas->Canvas()->Pen()->SetColor(APen);
    canvas->Canvas()->Brush()->SetColor(ABrush);
    canvas->Canvas()->Brush()->SetStyle(bsSolid);
    canvas->Polygon(points);
  }
  canvas->Canvas()->Brush()->SetStyle(bsSolid);
}

void TcxPCStandardPainter::DrawNavigatorButton(TcxPCNavigatorButton AButton, const TRect& R) {
  const TcxPCNavigatorButtonState state = TabControl()->NavigatorButtonState(AButton);
  TRect inner = R;
  // The frame shrinks inner to what is left inside it, so it must come before the fill. The glyph
  // offset counts from R, because it was computed for the whole button.
  DrawNavigatorButtonFrame(inner, state);
  FillNavigatorButton(inner, state);
  TcxPCNavigatorButtonInfo info;
  const bool enabled = GetNavigatorButtonInfo(AButton, info);
  TPoint offset;
  GetNavigatorArrowOffset(AButton, offset);
  const TPoint origin{R.Left + offset.X, R.Top + offset.Y};
  if (enabled) {
    DrawNavigatorGlyph(AButton, origin, info, info.PenColor, info.BrushColor);
  } else {
    // The highlight copy one pixel down and right goes first and the shadow copy over it, which
    // gives a disabled glyph its engraved look.
    DrawNavigatorGlyph(AButton, TPoint{origin.X + 1, origin.Y + 1}, info, clBtnHighlight, clBtnHighlight);
    DrawNavigatorGlyph(AButton, origin, info, clBtnShadow, clBtnShadow);
  }
}

void TcxPCStandardPainter::FillNavigatorButton(const TRect& R, TcxPCNavigatorButtonState AState) {
  TabControl()->Canvas()->FillRect(R, GetNavigatorButtonColor(AState));
}

void TcxPCStandardPainter::DrawNavigatorButtonFrame(TRect& R, TcxPCNavigatorButtonState AState) {
  const bool pressed = AState == nbsPressed;
  // A pressed button exchanges the light and dark colours of the opposite edges, so that it looks
  // sunk.
  const TColor outerTL = pressed ? clBtnShadow : cl3DLight, innerTL = pressed ? cl3DDkShadow : clBtnHighlight;
  const TColor outerBR = pressed ? clBtnHighlight : cl3DDkShadow, innerBR = pressed ? cl3DLight : clBtnShadow;
  const int l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
  const TPoint a[] = {{l, b - 2}, {l, t}, {r - 2, t}};
  const TPoint c[] = {{l + 1, b - 3}, {l + 1, t + 1}, {r - 3, t + 1}};
  const TPoint d[] = {{l, b - 1}, {r - 1, b - 1}, {r - 1, t}};
  const TPoint e[] = {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t + 1}};
  DrawPolyline(a, 2, nullptr, outerTL);
  DrawPolyline(c, 2, nullptr, innerTL);
  DrawPolyline(d, 2, nullptr, outerBR);
  DrawPolyline(e, 2, nullptr, innerBR);
  R = InflateRectXY(R, -2, -2);
}

void TcxPCStandardPainter::DrawNavigatorButtons() {
  TcxCanvas* canvas = TabControl()->Canvas();
  for (const TcxPCNavigatorButtonPosition& entry : FNavigatorButtons) {
    if (RectHasNoArea(entry.Rect) || !canvas->RectVisible(entry.Rect)) continue;
    SaveClipRegion();
    canvas->IntersectClipRectangle(entry.Rect);
    DrawNavigatorButton(entry.Button, entry.Rect);
    // The clip is restored before the exclusion, or the exclusion would be lost with it. Leaving
    // the button out of the clip keeps later painting, such as the background, off it.
    RestoreClipRegion();
    canvas->ExcludeClipRectangle(entry.Rect);
  }
}

bool TcxPCStandardPainter::GetNavigatorButtonAt(int X, int Y, TcxPCNavigatorButton& AButton) {
  for (const TcxPCNavigatorButtonPosition& entry : FNavigatorButtons)
    if (XYInRect(entry.Rect, X, Y)) {
      AButton = entry.Button;
      return true;
    }
  return false;
}

// Without a tab-list button the result is an empty rectangle at 0, 0, which makes
// TcxPCGoDialog::Popup open at the control's client origin.
TRect TcxPCStandardPainter::GetGoDialogButtonRect() {
  for (const TcxPCNavigatorButtonPosition& entry : FNavigatorButtons)
    if (entry.Button == nbGoDialog) return entry.Rect;
  return TRect{};
}

void TcxPCStandardPainter::InvalidateNavigatorButtons(TcxPCNavigatorButton AButton, TcxPCNavigatorButtonState) {
  for (const TcxPCNavigatorButtonPosition& entry : FNavigatorButtons)
    if (entry.Button == AButton) InvalidateRect(entry.Rect);
}

void TcxPCStandardPainter::InvalidateNavigatorArea() {
  if (!FNavigatorButtons.empty()) InvalidateRect(FNavigatorArea);
}

// --- Sizes and metrics ---------------------------------------------------------------------------
int TcxPCStandardPainter::GetMinTabNormalHeight() { return kMinTabNormalHeight[StyleKind()]; }

TColor TcxPCStandardPainter::GetBackgroundColor() { return TabControl()->Color(); }

// Index -1 stands for no particular tab and counts as having an image. Rotated tabs without an
// image also keep the room, as long as the control has images. An image 16 wide with no border
// gives 16 + 18 = 34, a tab without room for one 12.
int TcxPCStandardPainter::GetTabExtraWidth(int AVisibleIndex) {
  const bool showsNoImage = AVisibleIndex >= 0 && !TabHasImage(AVisibleIndex);
  if (!HasImages() || (showsNoImage && !TabControl()->Rotate())) return 12;
  return GetImageSize().cx + 2 * TabControl()->ImageBorder() + 18;
}

// The taller of text and image decides: a caption of 13 gives 21, an image of 16 without border
// 22, so the result is 22.
int TcxPCStandardPainter::GetTabContentHeight() {
  int result = GetMaxCaptionHeight() + 8;
  if (HasImages()) result = std::max(result, GetImageSize().cy + 2 * TabControl()->ImageBorder() + 6);
  return result;
}

int TcxPCStandardPainter::CalculateTabNormalWidth(TcxTab* ATab) {
  // A TabWidth set on the control is taken as it is, without the minimum. Otherwise the caption is
  // measured without its accelerator marks, and an empty caption isn't measured.
  if (TabControl()->TabWidth() > 0) return TabControl()->TabWidth();
  const int vi = ATab->VisibleIndex();
  int result = GetTabExtraWidth(vi);
  if (!ATab->Caption().empty()) {
    TSize size{};
    MeasureTabText(ATab, RemoveAcceleratorsW(ATab->Caption(), false), nullptr, size);
    result += size.cx;
  }
  return std::max(result, GetMinTabWidth(vi));
}

int TcxPCStandardPainter::CalculateTabNormalHeight() {
  int result = std::max(GetTabContentHeight(), GetMinTabNormalHeight());
  const int image = GetImageSize().cy;
  // A rotated tab grows by one pixel if the room around the image is odd, so that the image can
  // sit in the middle: height 21 with an image of 16 leaves 5 and becomes 22. A larger TabHeight
  // is then taken as it is.
  if (TabControl()->Rotate() && image > 0 && (result - image) % 2 != 0) ++result;
  return std::max(result, TabControl()->TabHeight());
}

int TcxPCStandardPainter::GetMinTabWidth(int AVisibleIndex) {
  return std::max(GetTabExtraWidth(AVisibleIndex), GetStandardMinTabWidth());
}

// The result is the first index of the metric tables, which have two entries: 1 for the selected
// tab and 0 for the others.
int TcxPCStandardPainter::GetTabDrawState(int AVisibleIndex) {
  return AVisibleIndex == TabControl()->SelectedVisibleTab() ? 1 : 0;
}

void TcxPCStandardPainter::GetTabImageOffsets(int AVisibleIndex, int AOffsets[4]) {
  std::copy_n(kImageOffsets[GetTabDrawState(AVisibleIndex)][StyleKind()], 4, AOffsets);
}

void TcxPCStandardPainter::GetTabTextOffsets(int AVisibleIndex, int AOffsets[4]) {
  std::copy_n(kTextOffsets[GetTabDrawState(AVisibleIndex)][StyleKind()], 4, AOffsets);
}

void TcxPCStandardPainter::GetTextMargins(int AVisibleIndex, int AMargins[2]) {
  std::copy_n(kTextMargins[GetTabDrawState(AVisibleIndex)][StyleKind()], 2, AMargins);
}

void TcxPCStandardPainter::GetTruncatedTextMargins(int AVisibleIndex, int AMargins[2]) {
  std::copy_n(kTruncatedTextMargins[GetTabDrawState(AVisibleIndex)][StyleKind()], 2, AMargins);
}

TPoint TcxPCStandardPainter::GetTabsSpacing() {
  return TPoint{kTabsSpacing[StyleKind()][0], kTabsSpacing[StyleKind()][1]};
}

TColor TcxPCStandardPainter::GetTabColor(int AVisibleIndex) {
  if (ParentInfo()->VisibleTab(AVisibleIndex)->Highlighted()) return GetHighlightedTabColor();
  const TColor own = GetTabOwnColor(AVisibleIndex);
  return own == clDefault ? clBtnFace : own;
}

// The rectangles go into the shared TabContent, from which DrawTab later cuts them out of the clip
// region.
void TcxPCStandardPainter::SetTabImageAndTextRects(int AVisibleIndex, const TRect& AImageRect,
                                                   const TRect& ATextRect) {
  TabContent() = TcxPCTabContent{AImageRect, ATextRect, AVisibleIndex};
}

void TcxPCStandardPainter::GetTabsAreaInfo(const TcxPCNavigatorButtons& AButtons, TcxPCTabsAreaInfo& AInfo) {
  TRect margins;
  GetTabsRowMargins(margins);
  TRect row = ShrinkRectByMargins(TRect{0, 0, TabControl()->Width(), TabControl()->Height()}, margins);
  // The navigator's share comes off after the margins, so RowLength is what tabs can use. The call
  // also places the buttons for the same set; when the layout asks twice, the buttons of the
  // second set remain.
  if (!AButtons.Empty()) TakeNavigatorOff(row, GetNavigatorAreaWidth(AButtons));
  AInfo.TabsAreaRect = row;
  AInfo.RowLength = TabsAreHorizontal() ? row.Right - row.Left : row.Bottom - row.Top;
  AInfo.RowsBounds = row;
  AInfo.FirstShift = AInfo.SecondShift = 0;
  AInfo.RowSpacing = GetTabsSpacing().Y;
  CalculateNavigatorButtons(AButtons);
}

void TcxPCStandardPainter::TakeNavigatorOff(TRect& ARow, int AWidth) {
  const TcxPCNavigatorPosition n = TabControl()->NavigatorPosition();
  if (TabsAreHorizontal()) {
    if (n == npRightTop || n == npRightBottom)
      ARow.Right -= AWidth;
    else
      ARow.Left += AWidth;
  } else if (n == npLeftBottom || n == npRightBottom) {
    ARow.Bottom -= AWidth;
  } else {
    ARow.Top += AWidth;
  }
}

// --- Drawing -------------------------------------------------------------------------------------
void TcxPCStandardPainter::DrawTab(int AVisibleIndex) {
  TcxCanvas* canvas = TabControl()->Canvas();
  TcxTab* tab = TabControl()->Tabs()->VisibleTab(AVisibleIndex);
  auto region = CreateTabClipRegion(AVisibleIndex);
  SaveClipRegion();
  // SetClipRegion is handed the released region, so a second one is created for the subtraction
  // below.
  canvas->SetClipRegion(region.release(), GetTabClipOperation(AVisibleIndex));
  const bool ownerDrawn = IsOwnerDrawActive() && DoOwnerDrawTab(AVisibleIndex);
  if (!ownerDrawn) {
    // A native style draws the tab on a bitmap first, given for this tab only.
    struct TBitmapRelease {
      TcxPCStandardPainter* Painter;
      ~TBitmapRelease() { Painter->SetTabPaintBitmap(nullptr); }
    } release{this};
    if (IsNativePainting()) PrepareTabBitmap(tab, AVisibleIndex);
    DrawTabImageAndText(tab, AVisibleIndex);
    DrawTabShape(tab, AVisibleIndex);
  }
  RestoreClipRegion();
  // After the old clip is back, either the tab's whole region is taken out or, for a tab that
  // clips its content only, just the image and text rectangles, so later painting can still fill
  // in around them.
  if (ownerDrawn || !ClipsTabContentOnly(AVisibleIndex)) {
    OwnerDrawTab(AVisibleIndex);
    canvas->SetClipRegion(CreateTabClipRegion(AVisibleIndex).release(), roSubtract);
  } else {
    canvas->ExcludeClipRectangle(TabContent().ImageRect);
    canvas->ExcludeClipRectangle(TabContent().TextRect);
  }
}

// Hands out a 32-bit bitmap of the given size from a small store kept in order of use, with the
// latest at the back. The store owns it and replaces the one unused longest when full, so the
// pointer is for the current drawing only. A bitmap found in the right size still holds its old
// picture.
TBitmap* TcxPCStandardPainter::TabBitmap(int AWidth, int AHeight) {
  constexpr std::size_t kKept = 8;
  auto sized = [&](int AW, int AH) {
    return std::find_if(FTabBitmaps.begin(), FTabBitmaps.end(), [&](const std::unique_ptr<TBitmap>& b) {
      return b->Width() == AW && b->Height() == AH && b->PixelFormat() == pf32bit;
    });
  };
  auto it = sized(AWidth, AHeight);
  if (it == FTabBitmaps.end() && (it = sized(AHeight, AWidth)) != FTabBitmaps.end()) {
    // A side tab's bitmap comes back turned a quarter: turned back, emptied
    // first so that the old picture is not copied.
    (*it)->SetHeight(0);
    (*it)->SetWidth(AWidth);
    (*it)->SetHeight(AHeight);
  }
  if (it == FTabBitmaps.end()) {
    // A new one rather than the oldest resized: resizing copies the old picture.
    if (FTabBitmaps.size() < kKept) {
      FTabBitmaps.emplace_back();
      it = FTabBitmaps.end() - 1;
    } else {
      it = FTabBitmaps.begin();
    }
    *it = std::make_unique<TBitmap>();
    (*it)->SetPixelFormat(pf32bit);
    (*it)->SetSize(AWidth, AHeight);
  }
  // Moving the entry to the back keeps the front as the one unused longest; the bitmaps themselves
  // stay where they are, since only their owners move.
  std::rotate(it, it + 1, FTabBitmaps.end());
  TBitmap* bitmap = FTabBitmaps.back().get();
  // Whatever the last tab left set on the canvas goes.
  const TCanvas fresh;
  TCanvas* canvas = bitmap->Canvas();
  canvas->SetFont(fresh.Font());
  canvas->SetBrush(fresh.Brush());
  canvas->SetPen(fresh.Pen());
  canvas->SetCopyMode(fresh.CopyMode());
  canvas->SetTextFlags(fresh.TextFlags());
  return bitmap;
}

void TcxPCStandardPainter::DrawTabs() {
  int first, last;
  TabControl()->Layout().GetTabsInViewRange(first, last);
  for (int i = first; i >= 0 && i <= last; ++i) DrawTab(i);
}

void TcxPCStandardPainter::DrawTabFocusRect(int AVisibleIndex, const TRect& R) {
  TcxTab* tab = TabControl()->Tabs()->VisibleTab(AVisibleIndex);
  if (AVisibleIndex != TabControl()->SelectedVisibleTab() || !tab->RealEnabled() || !TabControl()->Focused()) return;
  const TRect visible = tab->VisibleRect();
  if (RectHasNoArea(visible)) return;
  TcxCanvas* canvas = TabControl()->Canvas();
  SaveClipRegion();
  // For the moment the clip is replaced, not narrowed, so the rectangle shows even where drawing
  // the tab has already cut it out of the clip.
  canvas->SetClipRegion(new TcxRegion(visible), roSet);
  canvas->DrawFocusRect(InflateRectXY(R, -1, -1));
  RestoreClipRegion();
}

void TcxPCStandardPainter::DrawFrameBorder(const TRect& R) {
  FrameTwoColors(R, clBtnHighlight, cl3DDkShadow);
  FrameTwoColors(InflateRectXY(R, -1, -1), cl3DLight, clBtnShadow);
}

void TcxPCStandardPainter::DrawFrame() {
  TRect r = CalculateTabsAreaInnerRect();
  // The frame keeps a least size, so that on a tiny control the edges don't cross over.
  const int least = GetMinFrameSize();
  r.Right = std::max(r.Right, r.Left + least);
  r.Bottom = std::max(r.Bottom, r.Top + least);
  DrawFrameBorder(r);
}

void TcxPCStandardPainter::PaintAll() {
  // The base class paints first and the background last. The fill covers the whole control, and
  // only the clip left by DrawTab and DrawNavigatorButtons keeps it off what they drew.
  inherited::PaintAll();
  TcxCanvas* canvas = TabControl()->Canvas();
  const TRect all{0, 0, TabControl()->Width(), TabControl()->Height()};
  if (IsNativePainting() && TabControl()->ParentBackground())
    PaintParentBackground(TabControl(), canvas, all, false);
  else
    canvas->FillRect(all, GetBackgroundColor());
}

void TcxPCStandardPainter::RepaintTab(int AVisibleIndex, TcxPCTabChangeReason) {
  // Tabs of a side strip drop their caption bitmap, so that a changed caption isn't drawn from the
  // old one.
  if (!TabsAreHorizontal()) TabControl()->Tabs()->VisibleTab(AVisibleIndex)->DropCaptionBitmap();
  InvalidateTab(AVisibleIndex);
}

// --- Registration --------------------------------------------------------------------------------
namespace {

// clNone means not computed yet; PCLightFaceColor fills it in on first use and
// cxPCPainters_Initialize resets it.
TColor& LightFace() {
  static TColor color = clNone;
  return color;
}

// In registration order: the first is the default style where no other fits,
// and where several accept a look-and-feel the later one wins. The button
// styles go after Tabs, the slanted ones after Office11.
TcxPCPainterClass const* RegisteredStyles(std::size_t& ACount) {
  static const TcxPCPainterClass kStyles[] = {
      TcxPCTabsPainter::PainterStaticClass(),      TcxPCButtonsPainter::PainterStaticClass(),
      TcxPCFlatButtonsPainter::PainterStaticClass(), TcxPCExtraFlatPainter::PainterStaticClass(),
      TcxPCUltraFlatPainter::PainterStaticClass(), TcxPCFlatPainter::PainterStaticClass(),
      TcxPCOffice11Painter::PainterStaticClass(),  TcxPCSlantedPainter::PainterStaticClass(),
      TcxPCOneNotePainter::PainterStaticClass()};
  ACount = std::size(kStyles);
  return kStyles;
}

}  // namespace

void PCOneNoteColors_Initialize();
void PCOneNoteColors_Finalize();

TColor PCLightFaceColor() {
  if (LightFace() == clNone) {
    // A system colour is turned into real RGB first, since its channels can't be raised otherwise.
    // Each channel goes up by 20 and stops at 255: 212 becomes 232 and 240 becomes 255. The result
    // is kept until the next initialization, also when the system colours change.
    const TColor face = ColorToRGB(clBtnFace);
    auto raise = [](int AChannel) { return std::min(AChannel + 20, 255); };
    LightFace() = TColor(RGB(raise(GetRValue(face)), raise(GetGValue(face)), raise(GetBValue(face))));
  }
  return LightFace();
}

void cxPCPainters_Initialize() {
  LightFace() = clNone;
  PCLightFaceColor();
  PCOneNoteColors_Initialize();
  std::size_t count = 0;
  TcxPCPainterClass const* styles = RegisteredStyles(count);
  for (std::size_t i = 0; i < count; ++i) RegisterPainterClass(styles[i]);
}

void cxPCPainters_Finalize() {
  std::size_t count = 0;
  TcxPCPainterClass const* styles = RegisteredStyles(count);
  for (std::size_t i = 0; i < count; ++i) UnregisterPainterClass(styles[i]);
  // The OneNote colours go last, after the styles are unregistered, the reverse of the set-up
  // order.
  PCOneNoteColors_Finalize();
}

const TUnitEntry cxPCPaintersUnit{L"cxPCPainters", &cxPCPainters_Initialize, &cxPCPainters_Finalize};
