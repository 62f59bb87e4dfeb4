// Notebook tabs: drawn by the system's "Tab" theme on a bitmap that always
// holds the tab as a top tab (turned and mirrored into place), or with classic
// 3D lines. The selected tab stands out by two pixels and joins the page.
#include <algorithm>

#include "cxPCPainters.h"
#include "cxLookAndFeels.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"

namespace {

// Theme part numbers have meaning only together with the handle of their own theme class: the pane
// goes with totTab, the spin part with totSpin and the close part with totWindow.
constexpr int kPanePart = 9;
constexpr int kSpinDownPart = 2;
constexpr int kWindowSmallClosePart = 19;

bool IsKind(int AKind, std::initializer_list<int> AKinds) {
  return std::find(AKinds.begin(), AKinds.end(), AKind) != AKinds.end();
}

// Moves the one edge that faces the page and leaves the other three alone. A positive distance
// grows the rectangle over the page and a negative one pulls it back: with tpBottom and distance
// 1, Top goes from 20 to 19.
TRect ExtendTowardsPage(TRect R, int ADistance, TcxTabPosition APosition) {
  switch (APosition) {
    case tpTop: R.Bottom += ADistance; break;
    case tpBottom: R.Top -= ADistance; break;
    case tpLeft: R.Right += ADistance; break;
    case tpRight: R.Left -= ADistance; break;
  }
  return R;
}

}  // namespace

// Accepts the standard and native styles; the flat style belongs to TcxPCFlatPainter, which
// replaces this test with its own.
bool TcxPCTabsPainter::IsLookAndFeelSupported(TcxLookAndFeel* ALookAndFeel) {
  const TcxLookAndFeelStyle style = ALookAndFeel->Painter()->GetPainterStyle();
  return style == lfsStandard || style == lfsNative;
}

bool TcxPCTabsPainter::IsNativeFor(TcxLookAndFeel* ALookAndFeel) { return ALookAndFeel->NativeStyle(); }

// The tests run from left to right, so a control that is being destroyed is never asked for its
// look and feel, and the theme handle is requested last. Sizes and drawing both depend on this
// answer, so a change of theme or style calls for a new layout as well as a repaint.
bool TcxPCTabsPainter::IsNativePainting() {
  TcxCustomTabControl* control = TabControl();
  return !control->ComponentState().Contains(csDestroying) && control->LookAndFeel()->NativeStyle() &&
         CanUseThemes() && AcquireThemeHandle(totTab) != nullptr;
}

// The selected tab gets one extra pixel on the page side so that it covers the page's edge line.
// The clip region, the bitmap size and the final drawing position all come from here and must stay
// in step, or the tab would be cut off or misplaced.
TRect TcxPCTabsPainter::TabRectTowardsPage(int AVisibleIndex) {
  const TRect r = TabControl()->Tabs()->VisibleTab(AVisibleIndex)->VisibleRect();
  return AVisibleIndex == TabControl()->SelectedVisibleTab() ? ExtendTowardsPage(r, 1, TabControl()->TabPosition()) : r;
}

// The values are changes per edge, negative meaning left or up. The selected tab grows by two
// pixels on three sides and by one towards the page: a top tab at 10,2,60,20 becomes 8,0,62,21.
// Other tabs get zeros.
void TcxPCTabsPainter::GetTabRectCorrection(int AVisibleIndex, TRect& ADeltas) {
  ADeltas = TRect{};
  if (AVisibleIndex != TabControl()->SelectedVisibleTab()) return;
  switch (TabControl()->TabPosition()) {
    case tpTop: ADeltas = TRect{-2, -2, 2, 1}; break;
    case tpBottom: ADeltas = TRect{-2, -1, 2, 2}; break;
    case tpLeft: ADeltas = TRect{-2, -2, 1, 2}; break;
    case tpRight: ADeltas = TRect{-1, -2, 2, 2}; break;
  }
}

void TcxPCTabsPainter::PaintTabSheetBackground(HDC DC, TObject* ATabSheet) {
  auto* sheet = dynamic_cast<TControl*>(ATabSheet);
  const HTHEME theme = AcquireThemeHandle(totTab);
  if (!sheet || !theme) return;
  // The pane is laid out in the tab control's coordinates, then shifted by the sheet's position,
  // so the sheet shows its own part of one continuous pane. With the inner area starting at 0,20
  // and the sheet at 4,24, the pane starts at -6,-6 on the sheet.
  const TRect r = OffsetRectBy(InflateRectXY(CalculateTabsAreaInnerRect(), 2, 2), -sheet->Left(), -sheet->Top());
  const RECT box{r.Left, r.Top, r.Right, r.Bottom};
  DrawThemeBackground(theme, DC, kPanePart, 0, &box, nullptr);
}

TcxPCNavigatorButtonState TcxPCTabsPainter::GetNavigatorArrowOffset(TcxPCNavigatorButton AButton, TPoint& AOffset) {
  return GetFixedNavigatorArrowOffset(AButton, AOffset);
}

// Natively the dialog button takes its width from the theme's spin-down part, the same part
// DrawNavigatorButton paints for it. The other buttons are 17 wide, which is also the fallback
// when the theme is absent, the call fails or the width is not positive.
int TcxPCTabsPainter::GetNavigatorButtonWidth(TcxPCNavigatorButton AButton) {
  if (!IsNativePainting()) return TcxPCStandardPainter::GetNavigatorButtonWidth(AButton);
  if (AButton != nbGoDialog) return 17;
  SIZE size{};
  const HTHEME theme = AcquireThemeHandle(totSpin);
  if (theme && SUCCEEDED(GetThemePartSize(theme, nullptr, kSpinDownPart, 1, nullptr, TS_TRUE, &size)) && size.cx > 0)
    return size.cx;
  return 17;
}

TRect TcxPCTabsPainter::GetDisplayAreaMargins() {
  TRect m = TcxPCStandardPainter::GetDisplayAreaMargins();
  if (!IsNativePainting()) return m;
  // The theme's margins are turned to the side the tabs are on, then take the place of two pixels
  // of the standard margin on each edge. A standard margin of 4 with a theme margin of 3 gives 4 -
  // 2 + 3 = 5.
  const TRect content = RotateMarginsFromSide(GetNativeContentMargins(), TabControl()->TabPosition());
  return TRect{m.Left - 2 + content.Left, m.Top - 2 + content.Top, m.Right - 2 + content.Right,
               m.Bottom - 2 + content.Bottom};
}

TRect TcxPCTabsPainter::GetTabsAreaMargins() {
  TRect m = TcxPCStandardPainter::GetTabsAreaMargins();
  // The pixel is taken off only while there are rows to show; with no rows or with hidden tabs the
  // standard margins stay as they are.
  if (TabControl()->RowCount() > 0 && !TabControl()->HideTabs()) --m.Top;
  return m;
}

void TcxPCTabsPainter::GetTabImageOffsets(int AVisibleIndex, int AOffsets[4]) {
  TcxPCStandardPainter::GetTabImageOffsets(AVisibleIndex, AOffsets);
  // GetTabTextOffsets adds the same unit for the same layout kinds. Keep both lists equal, or
  // picture and caption drift apart by a pixel.
  if (IsKind(TabControl()->Tabs()->VisibleTab(AVisibleIndex)->LayoutKind(), {5, 7, 10})) ++AOffsets[3];
}

void TcxPCTabsPainter::GetTabTextOffsets(int AVisibleIndex, int AOffsets[4]) {
  TcxPCStandardPainter::GetTabTextOffsets(AVisibleIndex, AOffsets);
  if (IsKind(TabControl()->Tabs()->VisibleTab(AVisibleIndex)->LayoutKind(), {5, 7, 10})) ++AOffsets[3];
  if (GetTabDrawState(AVisibleIndex) == 1 && !HasImages()) AOffsets[0] += 2;
}

void TcxPCTabsPainter::GetImageOnlyTabOffsets(int AVisibleIndex, int AOffsets[2]) {
  AOffsets[0] = AOffsets[1] = 0;
  if (!TabControl()->Rotate() || AVisibleIndex != TabControl()->SelectedVisibleTab()) return;
  // These are the kinds that CaptionTurn turns by minus 90 degrees, where start and end change
  // places. A selected rotated tab of kind 3 gets offsets 2 and 1, one of kind 2 gets 1 and 2.
  const bool reversed = IsKind(TabControl()->Tabs()->VisibleTab(AVisibleIndex)->LayoutKind(), {3, 6, 11});
  AOffsets[0] = reversed ? 2 : 1;
  AOffsets[1] = reversed ? 1 : 2;
}

std::unique_ptr<TcxRegion> TcxPCTabsPainter::CreateTabClipRegion(int AVisibleIndex) {
  return std::make_unique<TcxRegion>(TabRectTowardsPage(AVisibleIndex));
}

TcxRegionCombineMode TcxPCTabsPainter::GetTabClipOperation(int AVisibleIndex) {
  // Replacing the clip lets the selected tab paint on pixels that were already excluded, such as
  // the page area once DrawNativeClientArea has run; its extra pixel lies there. The other tabs
  // intersect and so stay within what is left.
  return AVisibleIndex == TabControl()->SelectedVisibleTab() ? roSet : roIntersect;
}

// Draw state 0 has equal margins of 3. In other states a rotated caption has 4 and 5, and the
// reversed kinds swap them to 5 and 4; without rotation both are 5 and the swap changes nothing.
void TcxPCTabsPainter::GetTextMargins(int AVisibleIndex, int AMargins[2]) {
  if (GetTabDrawState(AVisibleIndex) == 0) {
    AMargins[0] = AMargins[1] = 3;
  } else {
    AMargins[0] = TabControl()->Rotate() ? 4 : 5;
    AMargins[1] = 5;
  }
  if (IsKind(TabControl()->Tabs()->VisibleTab(AVisibleIndex)->LayoutKind(), {3, 6, 11}))
    std::swap(AMargins[0], AMargins[1]);
}

void TcxPCTabsPainter::GetNativeTabPartAndState(int AVisibleIndex, int& APart, int& AState) {
  TcxCustomTabControl* control = TabControl();
  const bool selected = AVisibleIndex == control->SelectedVisibleTab();
  const TcxPCLineIndexBoundsArray ranges = control->Layout().GetRowTabRanges();
  const int row = control->Tabs()->VisibleTab(AVisibleIndex)->Layout.DisplayRow;
  // A tab whose row is not in the list gets default bounds, which avoids reading past the end of
  // the array.
  const TcxPCLineIndexBounds bounds =
      row >= 0 && row < int(ranges.size()) ? ranges[std::size_t(row)] : TcxPCLineIndexBounds{};
  int edge;
  // Here rows need not fill the whole width, so the right-edge shape goes to the very last visible
  // tab and not to the last tab of each row. When that tab is selected it takes the middle shape:
  // the last of five tabs in a single line gets part 5, state 3.
  if (!control->MultiLine() || control->RaggedRight()) {
    edge = bounds.Left == AVisibleIndex ? 0 : AVisibleIndex == control->VisibleTabs().Count() - 1 ? 2 : 1;
    if (selected && edge == 2) edge = 1;
  } else {
    // In filled rows each row has its own right edge. Right is tested before left, so a tab that
    // is alone in its row gets the right-edge part; the branch above tests left first and gives
    // such a tab the left-edge part.
    edge = bounds.Right == AVisibleIndex ? 2 : bounds.Left == AVisibleIndex ? 0 : 1;
  }
  // The first index is 1 for the selected tab, the second is the edge: 0 left, 1 middle, 2 right.
  // An unselected left tab is therefore part 2, a selected one part 6.
  static constexpr int kParts[2][3] = {{2, 1, 3}, {6, 5, 7}};
  APart = kParts[selected ? 1 : 0][edge];
  AState = selected ? 3 : AVisibleIndex == control->HotTab() ? 2 : 1;
}

// Reserves the room that GetTabRectCorrection later uses: two pixels at both ends of a row and two
// on the side away from the page. RowLength must shrink by the sum of both ends, so a length of
// 200 becomes 196.
void TcxPCTabsPainter::GetTabsAreaInfo(const TcxPCNavigatorButtons& AButtons, TcxPCTabsAreaInfo& AInfo) {
  TcxPCStandardPainter::GetTabsAreaInfo(AButtons, AInfo);
  TRect& b = AInfo.RowsBounds;
  if (TabsAreHorizontal()) {
    b.Left += 2;
    b.Right -= 2;
  } else {
    b.Top += 2;
    b.Bottom -= 2;
  }
  switch (TabControl()->TabPosition()) {
    case tpTop: b.Top += 2; break;
    case tpBottom: b.Bottom -= 2; break;
    case tpLeft: b.Left += 2; break;
    case tpRight: b.Right -= 2; break;
  }
  AInfo.RowLength -= 4;
  const bool nearSide = TabControl()->TabPosition() == tpTop || TabControl()->TabPosition() == tpLeft;
  AInfo.FirstShift = nearSide ? 1 : 0;
  AInfo.SecondShift = nearSide ? 0 : -1;
  AInfo.RowSpacing = 0;
}

void TcxPCTabsPainter::SetTabImageAndTextRects(int AVisibleIndex, const TRect& AImageRect, const TRect& ATextRect) {
  // Picture and caption move down together by one pixel, and only for the selected tab in the
  // native look. Both rectangles use the same test, so their distance stays the same.
  const bool shift = IsNativePainting() && AVisibleIndex == TabControl()->SelectedVisibleTab() &&
                     IsKind(TabControl()->Tabs()->VisibleTab(AVisibleIndex)->LayoutKind(), {5, 7, 10});
  TcxPCStandardPainter::SetTabImageAndTextRects(AVisibleIndex, shift ? OffsetRectBy(AImageRect, 0, 1) : AImageRect,
                                                shift ? OffsetRectBy(ATextRect, 0, 1) : ATextRect);
}

// The extra page-side pixel is included for every tab, selected or not. A tab that has just lost
// the selection still has its old pixel on the page's edge, and this is what gets it erased.
void TcxPCTabsPainter::InvalidateTab(int AVisibleIndex) {
  InvalidateRect(ExtendTowardsPage(TabControl()->Tabs()->VisibleTab(AVisibleIndex)->VisibleRect(), 1,
                                   TabControl()->TabPosition()));
}

void TcxPCTabsPainter::RepaintTab(int AVisibleIndex, TcxPCTabChangeReason AReason) {
  // On a selection change, a tab that is not the selected one needs no more than its visible
  // rectangle redrawn. All other cases take the standard route.
  if (AReason == tcrSelection && AVisibleIndex != TabControl()->SelectedVisibleTab()) {
    InvalidateRect(TabControl()->Tabs()->VisibleTab(AVisibleIndex)->VisibleRect());
    return;
  }
  TcxPCStandardPainter::RepaintTab(AVisibleIndex, AReason);
}

int TcxPCTabsPainter::GetTabContentHeight() {
  // Two pixels are always taken off, and a third when the tabs are not rotated: a standard height
  // of 20 becomes 17, or 18 with rotation.
  return TcxPCStandardPainter::GetTabContentHeight() - 2 - (TabControl()->Rotate() ? 0 : 1);
}

void TcxPCTabsPainter::DrawTabs() {
  const int selected = TabControl()->SelectedVisibleTab();
  // The selected tab is drawn first, and is skipped when it has no visible area. The loop below
  // leaves it out so that it is not drawn twice, and does nothing when the first index is
  // negative.
  if (selected >= 0 && !RectHasNoArea(TabControl()->Tabs()->VisibleTab(selected)->VisibleRect())) DrawTab(selected);
  int first, last;
  TabControl()->Layout().GetTabsInViewRange(first, last);
  for (int i = first; i >= 0 && i <= last; ++i)
    if (i != selected) DrawTab(i);
}

// --- Native look ---------------------------------------------------------------------------------
void TcxPCTabsPainter::DrawNativeTab(HDC DC, int AVisibleIndex, const TRect& R) {
  int part, state;
  GetNativeTabPartAndState(AVisibleIndex, part, state);
  const RECT box{R.Left, R.Top, R.Right, R.Bottom};
  if (const HTHEME theme = AcquireThemeHandle(totTab)) DrawThemeBackground(theme, DC, part, state, &box, nullptr);
}

namespace {

// Bringing a top-tab image into screen orientation and back, and turning it so
// that horizontal text drawn on it ends up reading the caption's way.
bool IsMirroredKind(int AKind) { return IsKind(AKind, {4, 5, 6, 10, 11, 12}); }

// This first turn is made in PrepareTabBitmap, ScreenTurn's in DrawTabShape, and the caption
// belongs between them. For kind 2 the image turns by plus 90 and later by minus 90, so the tab is
// upright again while anything drawn in between ends up sideways.
TcxBitmapRotation CaptionTurn(int AKind) {
  if (IsKind(AKind, {2, 9, 12})) return raPlus90;
  if (IsKind(AKind, {3, 6, 11})) return raMinus90;
  if (IsKind(AKind, {4, 7})) return ra180;
  return raNone;
}

// Completes what CaptionTurn began, so the two lists must be changed together. Kind 7 turns by 180
// and then by minus 90, a quarter turn in total; kind 8 gets its whole quarter turn here; kinds 6
// and 9 already had theirs.
TcxBitmapRotation ScreenTurn(int AKind) {
  if (IsKind(AKind, {2, 4, 7, 11})) return raMinus90;
  if (IsKind(AKind, {3, 5, 8, 12})) return raPlus90;
  return raNone;
}

}  // namespace

void TcxPCTabsPainter::PrepareTabBitmap(TcxTab* ATab, int AVisibleIndex) {
  const TRect r = TabRectTowardsPage(AVisibleIndex);
  int w = r.Right - r.Left, h = r.Bottom - r.Top;
  // The theme draws top tabs, so for tabs at the side width and height change places: a tab 24
  // wide and 100 high is painted on a bitmap of 100 by 24. The later turns bring it back to its
  // size on screen.
  if (!TabsAreHorizontal()) std::swap(w, h);
  // A collapsed tab still gets a bitmap of at least one pixel each way, while the fill and the
  // theme use the real size.
  TBitmap* bitmap = TabBitmap(std::max(w, 1), std::max(h, 1));
  SetTabPaintBitmap(bitmap);
  // The background must come before the theme image, which may leave corners or other parts
  // transparent; old bitmap content would show through there.
  FillTabBitmapBackground(bitmap, TRect{0, 0, w, h}, ATab);
  DrawNativeTab(bitmap->Canvas()->Handle(), AVisibleIndex, TRect{0, 0, w, h});
  const int kind = ATab->LayoutKind();
  TcxCanvas canvas(bitmap->Canvas());
  if (CaptionTurn(kind) != raNone || IsMirroredKind(kind)) canvas.RotateBitmap(bitmap, CaptionTurn(kind), IsMirroredKind(kind));
}

void TcxPCTabsPainter::FillTabBitmapBackground(TBitmap* ABitmap, const TRect& R, TcxTab*) {
  ABitmap->Canvas()->Brush()->SetColor(GetBackgroundColor());
  ABitmap->Canvas()->FillRect(R);
}

// Needs PrepareTabBitmap to have run for the same tab. It makes the last turn, copies the image to
// the control and draws the focus rectangle on the control itself, in screen orientation. Without
// a bitmap or native painting the classic shape is drawn instead.
void TcxPCTabsPainter::DrawTabShape(TcxTab* ATab, int AVisibleIndex) {
  TBitmap* bitmap = TabPaintBitmap();
  if (!bitmap || !IsNativePainting()) {
    DrawClassicTabShape(AVisibleIndex);
    return;
  }
  const TRect r = TabRectTowardsPage(AVisibleIndex);
  TcxCanvas canvas(bitmap->Canvas());
  const TcxBitmapRotation turn = ScreenTurn(ATab->LayoutKind());
  if (turn != raNone) canvas.RotateBitmap(bitmap, turn);
  TabControl()->Canvas()->DrawGraphic(r.Left, r.Top, bitmap);
  TRect focus;
  CalculateFocusRect(r, focus);
  DrawTabFocusRect(AVisibleIndex, focus);
}

void TcxPCTabsPainter::DrawNativeClientArea(TcxCanvas* ACanvas) {
  TRect r = CalculateTabsAreaInnerRect();
  if (RectHasNoArea(r)) return;
  const TRect m = GetNativeContentMargins();
  // Keeps the pane at least as large as its own margins: with 3 on each side, a width of 4 is
  // raised to 6. An empty area has already returned above and is not enlarged.
  r.Right = std::max(r.Right, r.Left + m.Left + m.Right);
  r.Bottom = std::max(r.Bottom, r.Top + m.Top + m.Bottom);
  const HTHEME theme = AcquireThemeHandle(totTab);
  // The canvas may belong to something other than the control. The parent's background and the
  // clip change apply only to the control's own canvas; any other one gets a plain fill under the
  // pane.
  const bool own = ACanvas == TabControl()->Canvas();
  if (own && theme && IsThemeBackgroundPartiallyTransparent(theme, kPanePart, 0) && TabControl()->ParentBackground())
    PaintParentBackground(TabControl(), ACanvas, r, false);
  else
    ACanvas->FillRect(r, TabControl()->Color());
  const RECT box{r.Left, r.Top, r.Right, r.Bottom};
  if (theme) DrawThemeBackground(theme, ACanvas->Handle(), kPanePart, 0, &box, nullptr);
  // Takes the page out of the clip after it is painted, so later drawing on this canvas does not
  // overwrite it.
  if (own) ACanvas->ExcludeClipRectangle(r);
}

void TcxPCTabsPainter::DrawClientArea() {
  if (IsNativePainting())
    DrawNativeClientArea(TabControl()->Canvas());
  else
    TcxPCStandardPainter::DrawClientArea();
}

void TcxPCTabsPainter::DrawNavigatorButton(TcxPCNavigatorButton AButton, const TRect& R) {
  if (!IsNativePainting()) {
    TcxPCStandardPainter::DrawNavigatorButton(AButton, R);
    return;
  }
  const bool close = AButton == nbClose;
  const HTHEME theme = AcquireThemeHandle(close ? totWindow : totSpin);
  int part = kWindowSmallClosePart;
  // Apart from the close button, all buttons use spin parts, with different numbers for horizontal
  // and vertical arrows. The dialog button shows the down arrow whichever way the tabs run.
  if (!close) {
    const bool horizontal = TabsAreHorizontal();
    if (AButton == nbGoDialog) part = 2;
    else if (AButton == nbTopLeft) part = horizontal ? 4 : 1;
    else part = horizontal ? 3 : 2;
  }
  // Indexed by the navigator button state, so the table depends on the order of that enumeration.
  // Pressed and hot are the other way round in the theme: index 1, pressed, gives theme state 3.
  static constexpr int kStates[] = {1, 3, 2, 4};  // normal, pressed, hot, disabled
  const int state = kStates[TabControl()->NavigatorButtonState(AButton)];
  if (theme && TabControl()->ParentBackground() && IsThemeBackgroundPartiallyTransparent(theme, part, state))
    PaintParentBackground(TabControl(), TabControl()->Canvas(), R, false);
  else
    TabControl()->Canvas()->FillRect(R, TabControl()->Color());
  const RECT box{R.Left, R.Top, R.Right, R.Bottom};
  if (theme) DrawThemeBackground(theme, TabControl()->Canvas()->Handle(), part, state, &box, nullptr);
}

// --- Classic look --------------------------------------------------------------------------------
void TcxPCTabsPainter::DrawClassicTabShape(int AVisibleIndex) {
  TcxCanvas* canvas = TabControl()->Canvas();
  const TcxTabPosition p = TabControl()->TabPosition();
  const TRect r = TabControl()->Tabs()->VisibleTab(AVisibleIndex)->FullRect();
  // Leaves two pixels for the border on three sides and runs the fill up to the page side. A top
  // tab of 10,0,60,20 shrinks to 12,2,58,18 and is then extended to a bottom of 20.
  const TRect face = ExtendTowardsPage(InflateRectXY(r, -2, -2), 2, p);
  canvas->FillRect(face, GetTabColor(AVisibleIndex));
  if (AVisibleIndex == TabControl()->SelectedVisibleTab()) {
    DrawTabFocusRect(AVisibleIndex, ExtendTowardsPage(face, -1, p));
  } else {
    // An unselected tab is followed by a two-pixel strip in the control's colour between its face
    // and the page. For a face ending at 20 the strip covers rows 20 and 21.
    TRect strip = face;
    switch (p) {
      case tpTop: strip = TRect{face.Left, face.Bottom, face.Right, face.Bottom + 2}; break;
      case tpBottom: strip = TRect{face.Left, face.Top - 2, face.Right, face.Top}; break;
      case tpLeft: strip = TRect{face.Right, face.Top, face.Right + 2, face.Bottom}; break;
      case tpRight: strip = TRect{face.Left - 2, face.Top, face.Left, face.Bottom}; break;
    }
    canvas->FillRect(strip, TabControl()->Color());
  }
  // The border goes on last, because its lines lie over the edges of the fill.
  DrawClassicTabBorder(AVisibleIndex);
}

void TcxPCTabsPainter::DrawClassicTabBorder(int AVisibleIndex) {
  const TRect rect = TabControl()->Tabs()->VisibleTab(AVisibleIndex)->FullRect();
  const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
  const TColor c = GetTabColor(AVisibleIndex);
  const bool selected = AVisibleIndex == TabControl()->SelectedVisibleTab();
  const int width = TabControl()->Width(), height = TabControl()->Height();
  switch (TabControl()->TabPosition()) {
    case tpTop:
      DrawPoints({{L, B - 1}, {L, T + 2}, {L + 2, T}, {R - 3, T}}, clBtnHighlight);
      DrawPoints({{L + 1, B - 1}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 3, T + 1}}, cl3DLight);
      DrawPoints({{R - 1, B - 1}, {R - 1, T + 2}, {R - 2, T + 1}}, cl3DDkShadow);
      DrawPoints({{R - 2, B - 1}, {R - 2, T + 2}}, clBtnShadow);
      // The selected tab also paints row B, just outside its rectangle, in its own colour, so the
      // page's edge line is broken and tab and page look like one piece. Where the tab touches the
      // control's left or right side, its edge colours run on through that row. With L = 0, R = 50
      // and a width of 200, pixel 0 is highlight, 1 is light and 2 to 49 have the tab colour.
      if (selected) {
        if (L == 0) {
          DrawPoints({{0, B}}, clBtnHighlight);
          DrawPoints({{1, B}}, cl3DLight);
        } else {
          DrawPoints({{L, B}, {L + 1, B}}, cl3DLight);
        }
        if (R == width) {
          DrawPoints({{L + 2, B}, {R - 3, B}}, c);
          DrawPoints({{R - 2, B}}, clBtnShadow);
          DrawPoints({{R - 1, B}}, cl3DDkShadow);
        } else {
          DrawPoints({{L + 2, B}, {R - 1, B}}, c);
        }
      }
      break;
    case tpBottom:
      DrawPoints({{L, T}, {L, B - 3}, {L + 1, B - 2}}, clBtnHighlight);
      DrawPoints({{L + 1, T}, {L + 1, B - 3}}, cl3DLight);
      DrawPoints({{L + 2, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T}}, cl3DDkShadow);
      DrawPoints({{L + 2, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T}}, clBtnShadow);
      // The joining row is now T - 1, above the tab. Away from the control's right side the last
      // two pixels are clBtnShadow, where a top tab keeps its own colour.
      if (selected) {
        if (L == 0) {
          DrawPoints({{0, T - 1}}, clBtnHighlight);
          DrawPoints({{1, T - 1}}, cl3DLight);
          DrawPoints({{2, T - 1}, {R - 3, T - 1}}, c);
        } else {
          DrawPoints({{L, T - 1}, {R - 3, T - 1}}, c);
        }
        if (R == width) {
          DrawPoints({{R - 2, T - 1}}, clBtnShadow);
          DrawPoints({{R - 1, T - 1}}, cl3DDkShadow);
        } else {
          DrawPoints({{R - 2, T - 1}, {R - 1, T - 1}}, clBtnShadow);
        }
      }
      break;
    case tpLeft:
      DrawPoints({{L, B - 3}, {L, T + 2}, {L + 2, T}, {R - 1, T}}, clBtnHighlight);
      DrawPoints({{L + 1, B - 3}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 1, T + 1}}, cl3DLight);
      DrawPoints({{L + 2, B - 2}, {L + 3, B - 1}, {R - 1, B - 1}}, cl3DDkShadow);
      DrawPoints({{L + 1, B - 2}, {L + 2, B - 1}, {L + 3, B - 2}, {R - 1, B - 2}}, clBtnShadow);
      // For side tabs the join is a column, here R, and the tests for touching the control's edge
      // use top and height instead of left and width.
      if (selected) {
        if (T == 0) {
          DrawPoints({{R, 0}}, clBtnHighlight);
          DrawPoints({{R, 1}}, cl3DLight);
        } else {
          DrawPoints({{R, T}, {R, T + 1}}, cl3DLight);
        }
        if (B == height) {
          DrawPoints({{R, T + 2}, {R, B - 3}}, c);
          DrawPoints({{R, B - 2}}, clBtnShadow);
          DrawPoints({{R, B - 1}}, cl3DDkShadow);
        } else {
          DrawPoints({{R, T + 2}, {R, B - 1}}, c);
        }
      }
      break;
    case tpRight:
      DrawPoints({{L, T}, {R - 3, T}, {R - 2, T + 1}}, clBtnHighlight);
      DrawPoints({{L, T + 1}, {R - 3, T + 1}}, cl3DLight);
      DrawPoints({{L, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T + 2}}, cl3DDkShadow);
      DrawPoints({{L, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T + 2}}, clBtnShadow);
      // The joining column is L - 1. As with bottom tabs, the last two pixels stay in shadow when
      // the tab does not reach the end of the control.
      if (selected) {
        if (T == 0) {
          DrawPoints({{L - 1, 0}}, clBtnHighlight);
          DrawPoints({{L - 1, 1}}, cl3DLight);
          DrawPoints({{L - 1, 2}, {L - 1, B - 3}}, c);
        } else {
          DrawPoints({{L - 1, T}, {L - 1, B - 3}}, c);
        }
        if (B == height) {
          DrawPoints({{L - 1, B - 2}}, clBtnShadow);
          DrawPoints({{L - 1, B - 1}}, cl3DDkShadow);
        } else {
          DrawPoints({{L - 1, B - 2}, {L - 1, B - 1}}, clBtnShadow);
        }
      }
      break;
  }
  // The border lines cut across the outer corners and leave three pixels in each; this call fills
  // them with whatever should appear behind the tab.
  DrawTabCorners(AVisibleIndex);
}

void TcxPCTabsPainter::GetTabCornerColors(int AVisibleIndex, TColor& AFirst, TColor& ALast) {
  TcxCustomTabControl* control = TabControl();
  const int row = control->Tabs()->VisibleTab(AVisibleIndex)->Layout.DisplayRow;
  const int rows = control->RowCount(), nearRows = ParentInfo()->NearRowCount();
  // True for the outermost row on either side of the page, where the control's own background lies
  // behind the corners. With three rows, one of them near, rows 0 and 2 qualify and row 1 does
  // not; with all three near, only row 0 does.
  if ((row == 0 && nearRows > 0) || (row == rows - 1 && nearRows != rows)) {
    AFirst = ALast = control->Color();
  } else {
    AFirst = ALast = clBtnFace;
    // In an inner row the corners show button face, but the selected tab sticks out past the row's
    // end. A first or last tab therefore shows the control's colour at its outer corner.
    if (AVisibleIndex == control->SelectedVisibleTab() && !control->Rotate()) {
      const TcxPCLineIndexBoundsArray ranges = control->Layout().GetRowTabRanges();
      if (row >= 0 && row < int(ranges.size())) {
        if (ranges[std::size_t(row)].Left == AVisibleIndex) AFirst = control->Color();
        if (ranges[std::size_t(row)].Right == AVisibleIndex) ALast = control->Color();
      }
    }
  }
  const TcxTabPosition p = control->TabPosition();
  // DrawTabCorners uses the first colour for the upper corner of a side tab. Unless the caption
  // rotation is 2, the colours are exchanged so that they match the corners they were worked out
  // for.
  if ((p == tpLeft || p == tpRight) && GetTabCaptionRotation(p, control->Rotate(), control->Options()) != 2)
    std::swap(AFirst, ALast);
}

void TcxPCTabsPainter::DrawTabCorners(int AVisibleIndex) {
  const TRect rect = TabControl()->Tabs()->VisibleTab(AVisibleIndex)->FullRect();
  const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
  TColor first, last;
  GetTabCornerColors(AVisibleIndex, first, last);
  // Each list is an L of three pixels around one corner, matching the pixels the border lines
  // leave out. The switch picks the two corners on the side away from the page.
  const TPoint topLeft[] = {{L, T + 1}, {L, T}, {L + 1, T}};
  const TPoint topRight[] = {{R - 2, T}, {R - 1, T}, {R - 1, T + 1}};
  const TPoint bottomLeft[] = {{L, B - 2}, {L, B - 1}, {L + 1, B - 1}};
  const TPoint bottomRight[] = {{R - 2, B - 1}, {R - 1, B - 1}, {R - 1, B - 2}};
  const TPoint* a = topLeft;
  const TPoint* b = topRight;
  switch (TabControl()->TabPosition()) {
    case tpTop: break;
    case tpBottom: a = bottomLeft, b = bottomRight; break;
    case tpLeft: a = topLeft, b = bottomLeft; break;
    case tpRight: a = topRight, b = bottomRight; break;
  }
  DrawPolyline(a, 2, nullptr, first);
  DrawPolyline(b, 2, nullptr, last);
}

// --- Flat ----------------------------------------------------------------------------------------
bool TcxPCFlatPainter::IsLookAndFeelSupported(TcxLookAndFeel* ALookAndFeel) {
  return ALookAndFeel->Painter()->GetPainterStyle() == lfsFlat;
}

// The flat border draws nothing beyond the tab's own rectangle, so the clip needs no extra pixel
// on the page side, even for the selected tab.
std::unique_ptr<TcxRegion> TcxPCFlatPainter::CreateTabClipRegion(int AVisibleIndex) {
  return std::make_unique<TcxRegion>(TabControl()->Tabs()->VisibleTab(AVisibleIndex)->VisibleRect());
}

TcxPCNavigatorButtonState TcxPCFlatPainter::GetNavigatorArrowOffset(TcxPCNavigatorButton AButton, TPoint& AOffset) {
  const TcxPCNavigatorButtonState state = TcxPCTabsPainter::GetNavigatorArrowOffset(AButton, AOffset);
  AOffset = TPoint{AOffset.X - 1, AOffset.Y - 1};
  return state;
}

// Swapping the two colours makes a pressed button look sunken. R is changed for the caller: it
// comes back one pixel smaller on each side, as the area inside the frame.
void TcxPCFlatPainter::DrawNavigatorButtonFrame(TRect& R, TcxPCNavigatorButtonState AState) {
  const bool pressed = AState == nbsPressed;
  FrameTwoColors(R, pressed ? clBtnShadow : clBtnHighlight, pressed ? clBtnHighlight : clBtnShadow);
  R = InflateRectXY(R, -1, -1);
}

void TcxPCFlatPainter::DrawFrameBorder(const TRect& R) { FrameTwoColors(R, clBtnHighlight, clBtnShadow); }

void TcxPCFlatPainter::DrawClassicTabBorder(int AVisibleIndex) {
  const TRect rect = TabControl()->Tabs()->VisibleTab(AVisibleIndex)->FullRect();
  const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
  // The colour may be a system colour index, so it is turned into real RGB values before its
  // brightness is scaled.
  const TColor bright = ScaleColorBrightnessRGB(ColorToRGB(GetTabColor(AVisibleIndex)), 185);
  switch (TabControl()->TabPosition()) {
    case tpTop:
      DrawPoints({{L, B - 1}, {L, T + 2}, {L + 2, T}, {R - 3, T}, {R - 2, T + 1}}, clBtnHighlight);
      DrawPoints({{R - 1, T + 2}, {R - 1, B - 1}}, clBtnShadow);
      DrawPoints({{L + 1, B - 1}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 3, T + 1}, {R - 2, T + 2}, {R - 2, B - 1}},
                 bright);
      break;
    // Bottom and right tabs use the brightened colour on the inner line of their lit sides and
    // clBtnFace on the shaded ones; top and left tabs use it for the whole inner line.
    case tpBottom:
      DrawPoints({{L, T}, {L, B - 3}, {L + 1, B - 2}}, clBtnHighlight);
      DrawPoints({{L + 2, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T}}, clBtnShadow);
      DrawPoints({{L + 1, T}, {L + 1, B - 3}}, bright);
      DrawPoints({{L + 2, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T}}, clBtnFace);
      break;
    case tpLeft:
      DrawPoints({{R - 1, B - 1}, {L + 2, B - 1}}, clBtnShadow);
      DrawPoints({{L + 1, B - 2}, {L, B - 3}, {L, T + 2}, {L + 2, T}, {R - 1, T}}, clBtnHighlight);
      DrawPoints({{R - 1, B - 2}, {L + 2, B - 2}, {L + 1, B - 3}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 1, T + 1}},
                 bright);
      break;
    case tpRight:
      DrawPoints({{L, T}, {R - 3, T}, {R - 2, T + 1}}, clBtnHighlight);
      DrawPoints({{R - 1, T + 2}, {R - 1, B - 3}, {R - 3, B - 1}, {L, B - 1}}, clBtnShadow);
      DrawPoints({{L, T + 1}, {R - 3, T + 1}}, bright);
      DrawPoints({{R - 2, T + 2}, {R - 2, B - 3}, {R - 3, B - 2}, {L, B - 2}}, clBtnFace);
      break;
  }
  // The flat outline leaves out the same outer corner pixels as the classic one, so the shared
  // corner step applies here too and must come after the lines.
  DrawTabCorners(AVisibleIndex);
}
