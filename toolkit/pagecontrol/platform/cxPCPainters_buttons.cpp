// The button styles: tabs drawn as raised 3D push buttons, or as flat buttons
// with etched separators between the neighbours of one line.
#include <algorithm>

#include "cxPCPainters.h"

// --- Shared ------------------------------------------------------------------------------------
bool TcxPCButtonedPainter::IsTabDown(int AVisibleIndex) {
  TcxTab* tab = TabControl()->Tabs()->VisibleTab(AVisibleIndex);
  // Any one of the three conditions is enough, so several buttons can look down at once: the one
  // being pressed, those marked as selected, and the control's current tab.
  return tab->IsPressed() || tab->Selected() || AVisibleIndex == TabControl()->SelectedVisibleTab();
}

bool TcxPCButtonedPainter::IsTabFocused(int AVisibleIndex) {
  return TabControl()->Tabs()->VisibleTab(AVisibleIndex)->IsKeyboardFocused();
}

TRect TcxPCButtonedPainter::GetTabsAreaMargins() {
  // A gap between the buttons and the page.
  TRect m = TcxPCStandardPainter::GetTabsAreaMargins();
  // Without rows, or with the tabs hidden, there is nothing to set apart from the page and the
  // inherited margins stay as they are.
  if (TabControl()->RowCount() > 0 && !TabControl()->HideTabs()) m.Top += 2;
  return m;
}

// Highlighting wins over the tab's own colour, and the own colour wins over the state. The lighter
// face of the selected button therefore shows only on tabs whose own colour is clDefault.
TColor TcxPCButtonedPainter::GetTabColor(int AVisibleIndex) {
  if (ParentInfo()->VisibleTab(AVisibleIndex)->Highlighted()) return GetHighlightedTabColor();
  const TColor own = GetTabOwnColor(AVisibleIndex);
  if (own != clDefault) return own;
  return AVisibleIndex == TabControl()->SelectedVisibleTab() ? clBtnHighlight : clBtnFace;
}

void TcxPCButtonedPainter::GetTextMargins(int, int AMargins[2]) {
  AMargins[0] = HasImages() ? 3 : 4;
  AMargins[1] = 4;
}

// Uses the same test as the pressed branch of TcxPCFlatButtonsPainter::DrawTabShape. Change both
// together, or the state and the frame will disagree.
int TcxPCButtonedPainter::GetTabDrawState(int AVisibleIndex) {
  return IsTabDown(AVisibleIndex) && !IsTabFocused(AVisibleIndex) ? 1 : 0;
}

// --- Buttons -----------------------------------------------------------------------------------
int TcxPCButtonsPainter::GetTabDrawState(int AVisibleIndex) {
  // Unlike the inherited version, keyboard focus alone counts here too, because DrawTabShape below
  // sinks a focused button.
  return IsTabDown(AVisibleIndex) || IsTabFocused(AVisibleIndex) ? 1 : 0;
}

// Two nested one-pixel frames make the 3D edge, and exchanging their light and dark colours turns
// raised into sunken. The face starts two pixels in: a button spanning 0 to 80 by 0 to 22 is
// filled from 2 to 78 by 2 to 20.
void TcxPCButtonsPainter::DrawTabShape(TcxTab* ATab, int AVisibleIndex) {
  const TRect r = ATab->FullRect();
  if (IsTabDown(AVisibleIndex) || IsTabFocused(AVisibleIndex)) {
    FrameTwoColors(r, cl3DDkShadow, clBtnHighlight);
    FrameTwoColors(InflateRectXY(r, -1, -1), clBtnShadow, cl3DLight);
  } else {
    FrameTwoColors(r, clBtnHighlight, cl3DDkShadow);
    FrameTwoColors(InflateRectXY(r, -1, -1), cl3DLight, clBtnShadow);
  }
  TabControl()->Canvas()->FillRect(InflateRectXY(r, -2, -2), GetTabColor(AVisibleIndex));
  DrawTabFocusRect(AVisibleIndex, InflateRectXY(r, -1, -1));
}

// --- Flat buttons ------------------------------------------------------------------------------
void TcxPCFlatButtonsPainter::DrawTabShape(TcxTab* ATab, int AVisibleIndex) {
  TRect r = ATab->FullRect();
  const bool focused = IsTabFocused(AVisibleIndex);
  // Focus goes before the pressed look: a button that is down and focused takes the raised frame
  // of the next branch.
  if (IsTabDown(AVisibleIndex) && !focused) {
    TcxPCStandardPainter::DrawNavigatorButtonFrame(r, nbsPressed);
  } else if (ATab->IsHot() || focused) {
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    // The light line stops at B - 2 and R - 2, which leaves the bottom row and the right column,
    // corners included, to the dark line.
    DrawPoints({{L, B - 2}, {L, T}, {R - 2, T}}, clBtnHighlight);
    DrawPoints({{L, B - 1}, {R - 1, B - 1}, {R - 1, T}}, clBtnShadow);
    r = InflateRectXY(r, -1, -1);
  }
  TabControl()->Canvas()->FillRect(r, GetTabColor(AVisibleIndex));
  // For a focused button r was inset by one pixel above, so growing it by one hands over the full
  // rectangle again.
  DrawTabFocusRect(AVisibleIndex, InflateRectXY(r, 1, 1));
}

// Tells whether a separator is due after this button. Unrotated, the neighbour is the next visible
// index, provided it is in the same row. With Rotate on, the neighbour is in the next row, so the
// tabs are searched for one of Row + 1 that starts at the same coordinate; the last row has none.
bool TcxPCFlatButtonsPainter::HasFollowingButton(int AVisibleIndex) {
  TcxTabs* tabs = TabControl()->Tabs();
  TcxTab* tab = tabs->VisibleTab(AVisibleIndex);
  const int count = TabControl()->VisibleTabs().Count();
  if (!TabControl()->Rotate())
    return AVisibleIndex + 1 < count && tabs->VisibleTab(AVisibleIndex + 1)->Layout.Row == tab->Layout.Row;
  if (TabControl()->RowCount() <= 1 || tab->Layout.Row >= TabControl()->RowCount() - 1) return false;
  const bool alongX = TabsAreHorizontal();
  const int start = RectNearEdge(tab->NormalRect(), alongX);
  for (int i = 0; i < count; ++i) {
    TcxTab* other = tabs->VisibleTab(i);
    if (other->Layout.Row == tab->Layout.Row + 1 && RectNearEdge(other->NormalRect(), alongX) == start) return true;
  }
  return false;
}

void TcxPCFlatButtonsPainter::DrawTab(int AVisibleIndex) {
  TcxPCStandardPainter::DrawTab(AVisibleIndex);
  if (!HasFollowingButton(AVisibleIndex)) return;
  const TRect r = TabControl()->Tabs()->VisibleTab(AVisibleIndex)->FullRect();
  const int gap = GetTabsSpacing().X;
  // Horizontal captions read along X, so the gap between buttons lies along X.
  const bool gapAlongX = !IsVerticalTab(TabControl()->TabPosition(), TabControl()->Rotate());
  // In reversed order the following button lies before this one, so the gap is on the near side of
  // the rectangle.
  const bool before = TabControl()->Layout().IsReversedOrder() && !TabControl()->Rotate();
  const int start = before ? RectNearEdge(r, gapAlongX) - gap : RectFarEdge(r, gapAlongX);
  const TRect gapRect = gapAlongX ? TRect{start, r.Top, start + gap, r.Bottom} : TRect{r.Left, start, r.Right, start + gap};
  TcxCanvas* canvas = TabControl()->Canvas();
  if (!canvas->RectVisible(gapRect)) return;
  // Centres the two-pixel separator in the gap: for a gap of 8 starting at 80 the lines fall on 83
  // and 84, with three pixels free on either side.
  const int line = start + (gap - 2) / 2;
  if (gapAlongX) {
    DrawLine(line, r.Top + 1, line, r.Bottom - 2, clBtnShadow);
    DrawLine(line + 1, r.Top + 1, line + 1, r.Bottom - 2, clBtnHighlight);
    canvas->ExcludeClipRectangle(TRect{line, r.Top + 1, line + 2, r.Bottom - 1});
  } else {
    DrawLine(r.Left + 1, line, r.Right - 2, line, clBtnShadow);
    DrawLine(r.Left + 1, line + 1, r.Right - 2, line + 1, clBtnHighlight);
    canvas->ExcludeClipRectangle(TRect{r.Left + 1, line, r.Right - 1, line + 2});
  }
  // The separator was taken out of the clip region just before, so this fill colours only the rest
  // of the gap. Excluding the whole gap afterwards keeps later painting off both.
  canvas->FillRect(gapRect, TabControl()->Color());
  canvas->ExcludeClipRectangle(gapRect);
}
