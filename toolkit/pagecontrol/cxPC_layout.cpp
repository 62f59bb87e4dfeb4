// Tab layout: sizes, the single-line strip with its scroll range and navigator
// set, rows with balancing and stretching, row order and placement.
#include <algorithm>
#include <cstdint>

#include "cxPC.h"

namespace {

TRect EmptyRect() { return TRect{}; }

// A stored TabWidth or MaxRotatedTabWidth may be anything up to 2^31 - 1: one tab
// never takes more than this, so sums of a few tabs stay in range.
constexpr int MaxTabExtent = 1 << 20;
// Positions are summed wide and kept within this, far off any screen, so a strip
// of many huge tabs still lays out where the drawing code can add to it.
constexpr int64_t MaxTabCoordinate = int64_t(1) << 30;

int Bounded(int64_t AValue) { return int(std::clamp(AValue, -MaxTabCoordinate, MaxTabCoordinate)); }

}  // namespace

// A positive limit is raised to the host's general minimum width, asked for with index -1. Zero or
// less comes back unchanged, and CalculateRowExtent takes that as no limit.
int TcxPCLayout::MaxRotatedTabWidth() {
  const int value = Settings.MaxRotatedTabWidth;
  if (value > 0) return std::max(value, FHost->GetMinTabWidth(-1));
  return value;
}

bool TcxPCLayout::IsReversedOrder() const {
  return IsReversedVerticalStrip(Settings.TabPosition, Settings.Rotate, Settings.Options) ||
         IsReversedHorizontalStrip(Settings.TabPosition, Settings.Rotate, Settings.Options);
}

// The tab's size along the strip. A rotated tab lies with its height along the strip and its
// NormalWidth across it, so the sizes from CalculateTabNormalSizes must be there first.
int TcxPCLayout::TabExtent(int AVisibleIndex) {
  return Settings.Rotate ? TabHeight : FHost->LayoutTab(AVisibleIndex).NormalWidth;
}

// X of the result is the gap between neighbours in a row and Y the gap between rows. The host's
// pair is swapped for rotated tabs, so PositionTabsInLine and PlaceRows need no case for them.
TPoint TcxPCLayout::RowSpacing() {
  const TPoint spacing = FHost->GetTabsSpacing();
  return Settings.Rotate ? TPoint{spacing.Y, spacing.X} : spacing;
}

TcxPCNavigatorButtons TcxPCLayout::GetNavigatorButtons(bool AAllFit) const {
  TcxPCNavigatorButtons result;
  if (Settings.MultiLine) return result;
  const TcxPCOptions& o = Settings.Options;
  if (o.Contains(pcoCloseButton)) result.Include(nbClose);
  if (!AAllFit && !o.Contains(pcoNoArrows)) result += TcxPCNavigatorButtons{nbTopLeft, nbBottomRight};
  if (o.Contains(pcoGoDialog) && (!AAllFit || o.Contains(pcoAlwaysShowGoDialogButton))) result.Include(nbGoDialog);
  return result;
}

bool TcxPCLayout::IsNavigatorButtonEnabled(TcxPCNavigatorButton AButton) {
  const TcxPCNavigatorButton forward = IsReversedOrder() ? nbTopLeft : nbBottomRight;
  switch (AButton) {
    case nbTopLeft:
    case nbBottomRight:
      // Going forward ends when the last tab is shown whole. It also ends when the last tab is the
      // only one shown: if it is longer than the row it would never be whole, and the button would
      // stay enabled with nothing left to scroll to.
      if (AButton == forward)
        return !(LastVisibleTab == FHost->LayoutTabCount() - 1 &&
                 (LastTabFullyVisible || LastVisibleTab == FirstVisibleTab));
      return FirstVisibleTab > 0;
    case nbClose: return SelectedVisibleTab != -1;
    default: return true;
  }
}

bool TcxPCLayout::CalculateTabsArea(const TcxPCNavigatorButtons& AButtons) {
  NavigatorButtons = AButtons;
  TabsAreaInfo = TcxPCTabsAreaInfo{};
  FHost->GetTabsAreaInfo(AButtons, TabsAreaInfo);
  return !NoRoom();
}

// Widths are taken from the host afresh on each pass, because AssignRows and LayOutRows overwrite
// NormalWidth; starting from the stretched values would feed one layout into the next. Negative
// sizes become 0.
void TcxPCLayout::CalculateTabNormalSizes() {
  TabHeight = std::clamp(FHost->CalculateTabNormalHeight(), 0, MaxTabExtent);
  const int count = FHost->LayoutTabCount();
  for (int i = 0; i < count; ++i)
    FHost->LayoutTab(i).NormalWidth = std::clamp(FHost->CalculateTabNormalWidth(i), 0, MaxTabExtent);
}

void TcxPCLayout::Calculate() {
  FirstTabsArea = SecondTabsArea = EmptyRect();
  const int count = FHost->LayoutTabCount();
  if (FirstVisibleTab == -1 && count > 0) FirstVisibleTab = 0;
  // With no tabs, an index of 0 or more turns into -1 here, which GetTabsInViewRange reports as an
  // empty range.
  if (FirstVisibleTab >= count) FirstVisibleTab = count - 1;
  LastVisibleTab = FirstVisibleTab;
  if (SelectedVisibleTab >= count) SelectedVisibleTab = -1;
  RowCount = 0;
  NearRowCount = 0;
  if (count == 0) {
    CalculateTabsArea({});
    FHost->NavigatorButtonsLaidOut();
    return;
  }
  CalculateTabNormalSizes();
  if (Settings.MultiLine)
    CalculateMultiLine();
  else
    CalculateSingleLine();
}

void TcxPCLayout::CalculateSingleLine() {
  RowCount = 1;
  // The only row counts as near, on the low-coordinate side, for top and left strips, and as far
  // for bottom and right ones, so PlaceRows measures it from the matching edge.
  NearRowCount = (Settings.TabPosition == tpTop || Settings.TabPosition == tpLeft) ? 1 : 0;
  if (!LayOutLine()) return;
  for (int i = FirstVisibleTab; i <= LastVisibleTab; ++i) {
    FHost->LayoutTab(i).Row = 0;
    FHost->LayoutTab(i).DisplayRow = 0;
  }
  CalculateRowExtent();
  PlaceRows();
}

void TcxPCLayout::SpreadAlongRowRect() {
  const bool x = IsAlongX();
  for (TRect* area : {&FirstTabsArea, &SecondTabsArea}) {
    RectNearEdge(*area, x) = RectNearEdge(TabsAreaInfo.TabsAreaRect, x);
    RectFarEdge(*area, x) = RectFarEdge(TabsAreaInfo.TabsAreaRect, x);
  }
}

bool TcxPCLayout::LayOutLine() {
  const int last = FHost->LayoutTabCount() - 1;
  const int remembered = FirstVisibleTab;
  FirstVisibleTab = 0;
  if (!CalculateTabsArea(GetNavigatorButtons(true))) return false;
  // The trial run starts at tab 0 and places all tabs, with the buttons meant for a strip that
  // fits. Only if the last tab overruns does the remembered scroll position return, and the area
  // is measured again because the arrows may shorten the row.
  PositionTabsInLine(FirstVisibleTab, last, true);
  if (!LastTabFullyVisible) {
    FirstVisibleTab = remembered;
    if (!CalculateTabsArea(GetNavigatorButtons(false))) return false;
    PositionTabsInLine(FirstVisibleTab, last, false);
    // No empty room at the end of the strip while earlier tabs are scrolled away.
    if (LastTabFullyVisible) {
      // Earlier tabs are brought back one at a time until the last tab no longer fits, then the
      // step is undone and the positions written again. With tabs 0 to 3 of 50 each, no spacing
      // and a row of 120, a strip starting at 3 goes back to 2, where the tabs take 100; from 1
      // they would take 150.
      while (FirstVisibleTab > 0) {
        --FirstVisibleTab;
        PositionTabsInLine(FirstVisibleTab, last, false);
        if (!LastTabFullyVisible) {
          ++FirstVisibleTab;
          PositionTabsInLine(FirstVisibleTab, last, false);
          break;
        }
      }
    }
  }
  FHost->NavigatorButtonsLaidOut();
  SpreadAlongRowRect();
  return true;
}

void TcxPCLayout::PositionTabsInLine(int AFirst, int ALast, bool APositionAll) {
  const bool x = IsAlongX();
  const int length = TabsAreaInfo.RowLength;
  const int start = RectNearEdge(TabsAreaInfo.RowsBounds, x);
  const bool reversed = IsReversedOrder();
  const int64_t direction = reversed ? -1 : 1;
  // Coordinates are inclusive pixels, hence the - 1 and + 1. With start 0, length 100, no spacing
  // and a tab of 30, a forward tab covers 0 to 29 and the next starts at 30; a reversed one covers
  // 99 down to 70 and the next starts at 69. Position holds the lower coordinate either way, 0 or
  // 70.
  int64_t cursor = reversed ? int64_t(start) + length - 1 : start;
  const int64_t end = reversed ? start : int64_t(start) + length - 1;
  auto beyond = [&](int64_t at) { return reversed ? at < end : at > end; };
  const int64_t spacing = RowSpacing().X;
  int64_t farEdge = cursor;
  for (int i = AFirst; i <= ALast; ++i) {
    LastVisibleTab = i;
    farEdge = cursor + direction * (TabExtent(i) - 1);
    PointAxis(FHost->LayoutTab(i).Position, x) = Bounded(reversed ? farEdge : cursor);
    cursor = farEdge + direction * (spacing + 1);
    if (!APositionAll && beyond(cursor)) break;
  }
  LastTabFullyVisible = !beyond(farEdge) && LastVisibleTab == ALast;
}

void TcxPCLayout::CalculateMultiLine() {
  if (!CalculateTabsArea({})) {
    FHost->NavigatorButtonsLaidOut();
    return;
  }
  FHost->NavigatorButtonsLaidOut();
  AssignRows();
  // A single row goes through LayOutLine and is not stretched; only two or more rows reach
  // LayOutRows. RowExtent must be known before OrderRows, which ends by placing the rows with it.
  if (RowCount == 1) {
    if (!LayOutLine()) return;
  } else {
    LayOutRows();
    if (NoRoom()) return;
    SpreadAlongRowRect();
  }
  CalculateRowExtent();
  OrderRows();
}

// Tabs fill a row greedily and open a new one when the next would overrun. A tab as long as the
// row or longer gets a row to itself and splits the rest into runs, which are balanced separately.
// With a row of 100 and no spacing, 40, 50 and 30 give rows 40 + 50 and 30.
void TcxPCLayout::AssignRows() {
  const int count = FHost->LayoutTabCount();
  const int length = TabsAreaInfo.RowLength;
  const int spacing = RowSpacing().X;
  const bool balance = !(Settings.Rotate && Settings.RaggedRight);
  RowCount = 1;
  int used = 0;
  int runStart = 0;  // the first tab after the last long one
  auto balanceRun = [&](int ALastTab) {
    if (balance && runStart <= ALastTab && FHost->LayoutTab(runStart).Row != FHost->LayoutTab(ALastTab).Row)
      BalanceRows(runStart, ALastTab);
  };
  for (int i = 0; i < count; ++i) {
    const int extent = TabExtent(i);
    TcxPCTabLayoutInfo& tab = FHost->LayoutTab(i);
    if (extent < length) {
      if (length < used + extent) {
        ++RowCount;
        used = extent + spacing;
      } else {
        used += extent + spacing;
      }
      tab.Row = RowCount - 1;
      continue;
    }
    if (used != 0) {
      ++RowCount;
      used = 0;
    }
    balanceRun(i - 1);
    // An unrotated long tab is cut to the row length, unless its minimum width doesn't allow it.
    if (!Settings.Rotate && FHost->GetMinTabWidth(i) < length) tab.NormalWidth = length;
    tab.Row = RowCount - 1;
    if (i != count - 1) ++RowCount;
    runStart = i + 1;
  }
  balanceRun(count - 1);
}

// Moves row boundaries to even out the free space; tab order and row count stay as they are. Each
// round adopts a new arrangement only if its score is lower than the one it started from, so the
// loop ends when no tried move helps.
void TcxPCLayout::BalanceRows(int AFirstTab, int ALastTab) {
  const int length = TabsAreaInfo.RowLength;
  const int spacing = RowSpacing().X;
  const int firstRow = FHost->LayoutTab(AFirstTab).Row;
  std::vector<int> extents;
  for (int i = AFirstTab; i <= ALastTab; ++i) extents.push_back(TabExtent(i));

  // Rows as (first, last) positions into extents.
  TRowRun current;
  for (int i = AFirstTab; i <= ALastTab; ++i) {
    const int row = FHost->LayoutTab(i).Row - firstRow;
    if (int(current.First.size()) <= row) {
      current.First.push_back(i - AFirstTab);
      current.Last.push_back(i - AFirstTab);
    } else {
      current.Last[row] = i - AFirstTab;
    }
  }
  const int rows = int(current.First.size());
  auto fill = [&](int first, int last) {
    int sum = 0;
    for (int i = first; i <= last; ++i) sum += extents[i];
    return sum + spacing * (last - first);
  };
  auto score = [&](const TRowRun& run) {
    TcxPCRowScore result;
    for (int r = 0; r < rows; ++r) result.Add(length - fill(run.First[r], run.Last[r]));
    return result;
  };
  // A move that would empty its donor row is refused outright.
  auto accepts = [&](int oldFill, int newFirst, int newLast) {
    // The receiving row must still fit and become fuller. In a row of 100 without spacing, tabs of
    // 30 split as 90 and 30 may become 60 and 60, since 60 fits and leaves 40 free instead of 70.
    const int newFill = fill(newFirst, newLast);
    return newFill <= length && length - newFill < length - oldFill;
  };
  auto canPullBack = [&](const TRowRun& run, int r) {
    return r >= 1 && run.First[r - 1] < run.Last[r - 1] &&
           accepts(fill(run.First[r], run.Last[r]), run.Last[r - 1], run.Last[r]);
  };
  auto pullBack = [](TRowRun& run, int r) { --run.Last[r - 1], --run.First[r]; };
  auto canPullForward = [&](const TRowRun& run, int r) {
    return r + 1 < rows && run.First[r + 1] < run.Last[r + 1] &&
           accepts(fill(run.First[r], run.Last[r]), run.First[r], run.First[r + 1]);
  };
  auto pullForward = [](TRowRun& run, int r) { ++run.Last[r], ++run.First[r + 1]; };

  for (;;) {
    const TcxPCRowScore start = score(current);
    bool changed = false;
    // The copy is carried on from row to row, and a pull that raises the score stays in it when
    // the inner loop stops. Moves in the rows above may make up for it; until the whole beats the
    // starting score, current is left alone.
    TRowRun work = current;
    for (int r = rows - 1; r >= 1 && !changed; --r) {
      while (canPullBack(work, r)) {
        const TcxPCRowScore before = score(work);
        pullBack(work, r);
        if (score(work) > before) break;
      }
      if (score(work) < start) {
        current = work;
        changed = true;
      }
    }
    for (int r = 0; r < rows && !changed; ++r) {
      TRowRun trial = current;
      if (!canPullForward(trial, r)) continue;
      pullForward(trial, r);
      if (score(trial) < start) {
        current = trial;
        changed = true;
      }
    }
    for (int r = 0; r < rows && !changed; ++r) {
      TRowRun trial = current;
      if (!canPullBack(trial, r)) continue;
      pullBack(trial, r);
      if (score(trial) < start) {
        current = trial;
        changed = true;
      }
    }
    if (!changed) break;
  }
  for (int r = 0; r < rows; ++r)
    for (int i = current.First[r]; i <= current.Last[r]; ++i) FHost->LayoutTab(AFirstTab + i).Row = firstRow + r;
}

void TcxPCLayout::LayOutRows() {
  if (!CalculateTabsArea({})) return;
  const bool stretch = !Settings.Rotate && !Settings.RaggedRight;
  const int count = FHost->LayoutTabCount();
  const int length = TabsAreaInfo.RowLength;
  const int spacing = RowSpacing().X;
  int first = 0;
  while (first < count) {
    int last = first;
    while (last + 1 < count && FHost->LayoutTab(last + 1).Row == FHost->LayoutTab(first).Row) ++last;
    if (stretch) {
      long long widths = 0;
      int64_t rowFill = int64_t(spacing) * (last - first);
      for (int i = first; i <= last; ++i) {
        widths += FHost->LayoutTab(i).NormalWidth;
        rowFill += TabExtent(i);
      }
      const int64_t free = length - rowFill;
      // Free room is shared in proportion to the widths, rounded down, and the last tab takes the
      // remainder so the row ends flush. With a row of 200, no spacing and widths 50 and 100, the
      // 50 spare go 16 and 34, giving 66 and 134.
      if (free > 0 && widths > 0) {
        int given = 0;
        for (int i = first; i < last; ++i) {
          TcxPCTabLayoutInfo& tab = FHost->LayoutTab(i);
          const int gain = int(tab.NormalWidth * free / widths);
          tab.NormalWidth += gain;
          given += gain;
        }
        FHost->LayoutTab(last).NormalWidth += int(free - given);
      }
    }
    PositionTabsInLine(first, last, false);
    first = last + 1;
  }
}

void TcxPCLayout::CalculateRowExtent() {
  if (!Settings.Rotate) {
    RowExtent = TabHeight;
    return;
  }
  int first = 0, last = FHost->LayoutTabCount() - 1;
  // Without the fixed-width option, only the tabs in view set the thickness of a rotated single
  // line, so it can change as the strip scrolls.
  if (!Settings.MultiLine && !Settings.Options.Contains(pcoFixedTabWidthWhenRotated)) {
    first = FirstVisibleTab;
    last = first < 0 ? -1 : LastVisibleTab;
  }
  int longest = -1;
  for (int i = first; i <= last; ++i)
    if (longest == -1 || FHost->LayoutTab(i).NormalWidth > FHost->LayoutTab(longest).NormalWidth) longest = i;
  if (longest == -1) {
    RowExtent = WidestRotatedCaption = 0;
    return;
  }
  WidestRotatedCaption = FHost->MeasureTabCaptionWidth(longest);
  RowExtent = FHost->LayoutTab(longest).NormalWidth;
  const int maxWidth = MaxRotatedTabWidth();
  if (maxWidth > 0 && maxWidth >= FHost->GetMinTabWidth(-1) && maxWidth < RowExtent) RowExtent = maxWidth;
}

void TcxPCLayout::OrderRows() {
  const int count = FHost->LayoutTabCount();
  if (RowCount <= 0 || count == 0) return;
  const TcxTabPosition position = Settings.TabPosition;
  const bool topToBottom = Settings.Options.Contains(pcoTopToBottomText);
  // For an unrotated bottom strip this reverses the rows, and the mirroring further down turns
  // them back, so row 0 ends as display row 0 unless the selected row is moved in between.
  const bool reversed = (position == tpLeft || position == tpRight)
                            ? ((!Settings.Rotate && topToBottom) != (position == tpRight))
                            : ((Settings.Rotate && !topToBottom) != (position == tpBottom));
  for (int i = 0; i < count; ++i) {
    TcxPCTabLayoutInfo& tab = FHost->LayoutTab(i);
    tab.DisplayRow = reversed ? RowCount - tab.Row - 1 : tab.Row;
  }
  NearRowCount = RowCount;
  if (SelectedVisibleTab >= 0 && SelectedVisibleTab < count) {
    const int selected = FHost->LayoutTab(SelectedVisibleTab).DisplayRow;
    // Rows up to the selected one stay on the tabs' side and the others go to the opposite side.
    if (Settings.ScrollOpposite) {
      NearRowCount = selected + 1;
    } else if (FHost->KeepsSelectedRowAdjacent()) {
      for (int i = 0; i < count; ++i) {
        TcxPCTabLayoutInfo& tab = FHost->LayoutTab(i);
        // A cyclic shift puts the selected row last and keeps the order of the others. With 3 rows
        // and row 0 selected, rows 0, 1, 2 become 2, 0, 1.
        tab.DisplayRow = (tab.DisplayRow + RowCount - selected - 1) % RowCount;
      }
    }
  }
  if (position == tpBottom || position == tpRight) {
    for (int i = 0; i < count; ++i) {
      TcxPCTabLayoutInfo& tab = FHost->LayoutTab(i);
      tab.DisplayRow = RowCount - tab.DisplayRow - 1;
    }
    NearRowCount = RowCount - NearRowCount;
  }
  PlaceRows();
}

void TcxPCLayout::PlaceRows() {
  const bool across = !IsAlongX();  // the across axis is X for side strips
  const int64_t rowsStart = RectNearEdge(TabsAreaInfo.RowsBounds, across);
  const int64_t rowsEnd = RectFarEdge(TabsAreaInfo.RowsBounds, across);
  const int64_t extent = RowExtent;
  const int64_t gap = RowSpacing().Y;
  const int64_t n = RowCount;
  int first, last;
  GetTabsInViewRange(first, last);
  for (int i = first; i <= last && i >= 0; ++i) {
    TcxPCTabLayoutInfo& tab = FHost->LayoutTab(i);
    const int d = tab.DisplayRow;
    // Near rows count from the start of the bounds, far rows back from the end. With an extent of
    // 20, a gap of 3, 3 rows and bounds 0 to 100, near row 1 lies at 23, far row 1 at 57 and far
    // row 2 at 80.
    PointAxis(tab.Position, across) =
        Bounded(IsNearRow(d) ? d * (extent + gap) + rowsStart : rowsEnd - (n - d) * extent - (n - d - 1) * gap);
  }
  const TRect& rowRect = TabsAreaInfo.TabsAreaRect;
  RectNearEdge(FirstTabsArea, across) = RectNearEdge(rowRect, across);
  RectFarEdge(FirstTabsArea, across) = Bounded(std::min<int64_t>(
      RectFarEdge(rowRect, across), rowsStart + NearRowCount * (extent + gap) - gap + TabsAreaInfo.FirstShift));
  RectFarEdge(SecondTabsArea, across) = RectFarEdge(rowRect, across);
  RectNearEdge(SecondTabsArea, across) =
      Bounded(std::max<int64_t>(RectNearEdge(rowRect, across),
                                rowsEnd - (n - NearRowCount) * (extent + gap) + gap + TabsAreaInfo.SecondShift));
  // When rows lie on both sides and the areas would meet, the tabs' own side keeps its room and
  // the opposite area is cut back, with RowSpacing left between them.
  if (NearRowCount > 0 && NearRowCount < n) {
    const TcxTabPosition position = Settings.TabPosition;
    if (position == tpTop || position == tpLeft)
      RectNearEdge(SecondTabsArea, across) =
          std::max(RectNearEdge(SecondTabsArea, across),
                   std::min(RectFarEdge(FirstTabsArea, across) + TabsAreaInfo.RowSpacing, RectFarEdge(rowRect, across)));
    else
      RectFarEdge(FirstTabsArea, across) =
          std::min(RectFarEdge(FirstTabsArea, across),
                   std::max(RectNearEdge(SecondTabsArea, across) - TabsAreaInfo.RowSpacing,
                            RectNearEdge(rowRect, across)));
  }
}

// Only FirstVisibleTab changes here, so positions are stale until the next Calculate. A tab beyond
// the end becomes the last one shown, with as many earlier tabs as fit: with tabs of 40, no
// spacing and a row of 100, tab 5 makes tab 4 the first.
void TcxPCLayout::MakeTabVisible(int AVisibleIndex) {
  if (AVisibleIndex < FirstVisibleTab) {
    FirstVisibleTab = AVisibleIndex;
    return;
  }
  if (AVisibleIndex < LastVisibleTab || (AVisibleIndex == LastVisibleTab && LastTabFullyVisible)) return;
  const bool room = CalculateTabsArea(NavigatorButtons);
  FirstVisibleTab = AVisibleIndex;
  if (!room) return;
  const int spacing = RowSpacing().X;
  const int length = TabsAreaInfo.RowLength;
  int used = TabExtent(AVisibleIndex);
  while (spacing + used < length && FirstVisibleTab > 0) {
    --FirstVisibleTab;
    used += spacing + TabExtent(FirstVisibleTab);
    if (used > length) {
      ++FirstVisibleTab;
      break;
    }
  }
}

void TcxPCLayout::GetTabsInViewRange(int& AFirst, int& ALast) {
  if (Settings.MultiLine) {
    AFirst = 0;
    ALast = FHost->LayoutTabCount() - 1;
  } else if (FirstVisibleTab == -1 || RowCount == 0) {
    AFirst = 0;
    ALast = -1;
  } else {
    AFirst = FirstVisibleTab;
    ALast = LastVisibleTab;
  }
}

TcxPCLineIndexBoundsArray TcxPCLayout::GetRowTabRanges() {
  TcxPCLineIndexBoundsArray result(std::size_t(std::max(RowCount, 0)));
  int first, last;
  GetTabsInViewRange(first, last);
  for (int i = first; i <= last && i >= 0; ++i) {
    const int d = FHost->LayoutTab(i).DisplayRow;
    if (d < 0 || d >= RowCount) continue;
    TcxPCLineIndexBounds& b = result[std::size_t(d)];
    if (b.Left == -1 || i < b.Left) b.Left = i;
    if (i > b.Right) b.Right = i;
  }
  return result;
}

TRect TcxPCLayout::TabNormalRect(int AVisibleIndex) {
  const bool x = IsAlongX();
  const TPoint p = FHost->LayoutTab(AVisibleIndex).Position;
  TRect r{p.X, p.Y, p.X, p.Y};
  RectFarEdge(r, x) += TabExtent(AVisibleIndex);
  RectFarEdge(r, !x) += RowExtent;
  return r;
}

const TRect& TcxPCLayout::TabsAreaOf(int AVisibleIndex) {
  return IsNearRow(FHost->LayoutTab(AVisibleIndex).DisplayRow) ? FirstTabsArea : SecondTabsArea;
}

// Top is the margin on the tabs' own side and Bottom the opposite one, whatever the position: a
// right strip starting at 270 in a width of 300 gives Top 30.
TRect TcxPCLayout::GetTabsAreaMargins(bool AHideTabs, int AWidth, int AHeight) {
  TRect m;
  if (AHideTabs || RowCount == 0) return m;
  const bool opposite = (Settings.TabPosition == tpTop || Settings.TabPosition == tpLeft)
                            ? NearRowCount != RowCount
                            : NearRowCount != 0;
  const bool noRoom = NoRoom();
  switch (Settings.TabPosition) {
    case tpTop:
      m.Top = FirstTabsArea.Bottom;
      if (opposite) m.Bottom = AHeight - SecondTabsArea.Top;
      break;
    case tpBottom:
      // Without room the areas are still the empty ones Calculate started with, and the
      // subtraction would give the whole height.
      m.Top = noRoom ? 0 : AHeight - SecondTabsArea.Top;
      if (opposite) m.Bottom = FirstTabsArea.Bottom;
      break;
    case tpLeft:
      m.Top = FirstTabsArea.Right;
      if (opposite) m.Bottom = AWidth - SecondTabsArea.Left;
      break;
    case tpRight:
      m.Top = noRoom ? 0 : AWidth - SecondTabsArea.Left;
      if (opposite) m.Bottom = FirstTabsArea.Right;
      break;
  }
  return m;
}
