// Widths as a stored form gives them to the tab strip and the status bar: any
// int a TabWidth, a MaxRotatedTabWidth or a panel's Width and MinWidth may hold,
// on a control up to 64K wide. Whatever they are, the laid-out tabs follow one
// another along their row and every rectangle keeps its edges in order; the
// panels' widths are never negative and add up within an int.
#include <vector>

#include "FuzzSupport.h"
#include "cxPC.h"
#include "dxStatusBar.h"

namespace {

class TStoredHost : public IcxPCLayoutHost {
 public:
  std::vector<int> Widths;
  std::vector<TcxPCTabLayoutInfo> Tabs;
  int Width = 0, Height = 0, TabHeight = 0, MinTabWidth = 0;
  TPoint Spacing;

  int LayoutTabCount() override { return int(Tabs.size()); }
  TcxPCTabLayoutInfo& LayoutTab(int i) override { return Tabs.at(size_t(i)); }
  int CalculateTabNormalHeight() override { return TabHeight; }
  int CalculateTabNormalWidth(int i) override { return Widths.at(size_t(i)); }
  int GetMinTabWidth(int) override { return MinTabWidth; }
  TPoint GetTabsSpacing() override { return Spacing; }
  void GetTabsAreaInfo(const TcxPCNavigatorButtons& AButtons, TcxPCTabsAreaInfo& AInfo) override {
    const int along = Horizontal ? Width : Height;
    const int row = along - CountNavigatorButtons(AButtons) * 15;
    AInfo.TabsAreaRect = {0, 0, Width, Height};
    AInfo.RowLength = row;
    AInfo.RowsBounds = Horizontal ? TRect{0, 0, row, Height} : TRect{0, 0, Width, row};
  }
  bool KeepsSelectedRowAdjacent() override { return true; }
  int MeasureTabCaptionWidth(int i) override { return Widths.at(size_t(i)) / 2; }
  void NavigatorButtonsLaidOut() override {}
  bool Horizontal = true;
};

void LayOutTabs(fuzz::TFuzzReader& in) {
  TStoredHost host;
  TcxPCLayout layout(&host);
  const unsigned count = in.Pick(24);
  const int stored = in.Int<int32_t>();  // the TabWidth every tab takes when above 0
  for (unsigned i = 0; i < count; ++i) host.Widths.push_back(stored > 0 ? stored : 20 + in.Pick(200));
  host.Tabs.resize(count);
  host.Width = in.Int<uint16_t>();
  host.Height = in.Int<uint16_t>();
  host.TabHeight = in.Bool() ? in.Int<int32_t>() : 20;
  host.MinTabWidth = in.Pick(40);
  host.Spacing = {int(in.Pick(8)), int(in.Pick(8))};
  TcxPCLayoutSettings& s = layout.Settings;
  s.TabPosition = TcxTabPosition(in.Pick(4));
  host.Horizontal = s.TabPosition == tpTop || s.TabPosition == tpBottom;
  s.MultiLine = in.Bool();
  s.Rotate = in.Bool();
  s.RaggedRight = in.Bool();
  s.ScrollOpposite = in.Bool();
  s.MaxRotatedTabWidth = in.Bool() ? in.Int<int32_t>() : 0;
  layout.SelectedVisibleTab = count ? int(in.Pick(count)) : -1;
  layout.Calculate();
  if (layout.TabsAreaInfo.RowLength < 1) return;

  const bool x = layout.IsAlongX(), reversed = layout.IsReversedOrder();
  // Every tab the strip placed, in view or not, starts on the strip's side of its start.
  for (const TcxPCTabLayoutInfo& tab : host.Tabs) {
    const int at = x ? tab.Position.X : tab.Position.Y;
    fuzz::Check(reversed ? at < layout.TabsAreaInfo.RowLength : at >= 0, "a tab is placed before the strip's start");
  }
  int first, last;
  layout.GetTabsInViewRange(first, last);
  for (int i = first; i <= last && i >= 0; ++i) {
    const TRect r = layout.TabNormalRect(i);
    fuzz::Check(r.Left <= r.Right && r.Top <= r.Bottom, "a tab's rectangle turns inside out");
    if (i == first || host.Tabs[size_t(i)].Row != host.Tabs[size_t(i - 1)].Row) continue;
    const TRect p = layout.TabNormalRect(i - 1);
    const int at = x ? r.Left : r.Top, before = x ? p.Left : p.Top;
    fuzz::Check(reversed ? at <= before : at >= before, "a tab lies before the one it follows");
  }
}

void LayOutPanels(fuzz::TFuzzReader& in) {
  std::vector<TdxStatusBarLayoutPanel> panels(in.Pick(8));
  for (TdxStatusBarLayoutPanel& p : panels) {
    p.MinWidth = in.Bool() ? in.Int<int32_t>() : int(in.Pick(40));
    p.Width = in.Int<int32_t>();
    p.Fixed = in.Bool();
  }
  const TdxStatusBarLayout l = dxCalcStatusBarLayout(panels, int(in.Pick(8)), in.Int<uint16_t>());
  int64_t sum = 0;
  for (int w : l.Widths) {
    fuzz::Check(w >= 0, "a panel gets a negative width");
    sum += w;
  }
  fuzz::Check(sum <= INT32_MAX, "the panels reach past what an int holds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 512) return 0;
  fuzz::TFuzzReader in(data, size);
  if (in.Bool())
    LayOutTabs(in);
  else
    LayOutPanels(in);
  return 0;
}
