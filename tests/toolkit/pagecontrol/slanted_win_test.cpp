// The Slanted style under Wine: the cut value and the overlap it gives
// neighbouring tabs, what Rotate and empty slant positions change, and the
// highlight band and outline in pixels.
#include <algorithm>
#include <map>
#include <set>

#include "support/WindowCapture.h"
#include "cxPCPainters.h"
#include "tabcontrol_test_support.h"

using namespace pc_test;

namespace {

const auto* const kUnits = testing::AddGlobalTestEnvironment(new TPaintersUnits);

class SlantedTest : public TRealStylesTest {
 protected:
  SlantedTest() : TRealStylesTest(TSize{360, 150}) {}
  void SetUp() override {
    TRealStylesTest::SetUp();
    control->SetStyle(TcxPCSlantedPainter::GetStyleID());
    AddPage(L"First");
    AddPage(L"Second");
    AddPage(L"Third");
  }
  TcxPCSlantedPainter* Painter() { return static_cast<TcxPCSlantedPainter*>(control->Painter()); }
  TRect TabRect(int AVisibleIndex) { return control->Tabs()->VisibleTab(AVisibleIndex)->FullRect(); }
  void Slants(TcxTabSlantKind AKind, TcxTabSlantPositions APositions) {
    control->TabSlants()->SetKind(AKind);
    control->TabSlants()->SetPositions(APositions);
    Pump();
  }
};

TEST_F(SlantedTest, BothSidesSlantedAtHeightTwentyCutNineteenAndOverlapEighteen) {
  control->SetTabHeight(20);
  Slants(skSlant, TcxTabSlantPositions{spLeft, spRight});
  EXPECT_EQ(Painter()->CalculateTabNormalHeight(), 20);
  EXPECT_EQ(Painter()->CutValue(), 19);
  EXPECT_EQ(Painter()->GetTabsSpacing().X, -18);
  const TRect a = control->Tabs()->VisibleTab(1)->NormalRect(), b = control->Tabs()->VisibleTab(2)->NormalRect();
  EXPECT_EQ(b.Left - a.Right, -18) << "neighbours overlap";
  EXPECT_EQ(Painter()->GetMinSlantedTabWidth(), 19 * 2 - 4 + 8);
  int margins[2];
  Painter()->GetTextMargins(0, margins);
  EXPECT_EQ(margins[0], 19);
  EXPECT_EQ(margins[1], 19);
}

struct TSlantCase {
  TcxTabSlantKind Kind;
  TcxTabSlantPositions Positions;
  bool Rotate;
  int Spacing;       // along a row
  int MinWidth;      // GetMinSlantedTabWidth
  bool FullSlants;   // GetFullSlantSides not empty
};

TEST_F(SlantedTest, WhatKindPositionsAndRotateChange) {
  control->SetTabHeight(20);
  const TSlantCase cases[] = {
      {skSlant, TcxTabSlantPositions{spLeft}, false, -9, 19 - 2 + 8, true},
      {skSlant, TcxTabSlantPositions{spLeft, spRight}, true, 1, 0, false},  // slants become 2-pixel cuts
      {skSlant, TcxTabSlantPositions{}, false, 1, 8, false},
      {skCutCorner, TcxTabSlantPositions{spLeft, spRight}, false, 1, 6 * 2 + 4, false},
      {skCutCorner, TcxTabSlantPositions{spRight}, false, 1, 6 + 1 + 4, false},
  };
  for (const TSlantCase& c : cases) {
    control->SetRotate(c.Rotate);
    Slants(c.Kind, c.Positions);
    SCOPED_TRACE(testing::Message() << c.Kind << " " << c.Rotate << " " << c.MinWidth);
    EXPECT_EQ(Painter()->GetTabsSpacing().X, c.Spacing);
    EXPECT_EQ(Painter()->GetTabsSpacing().Y, -3);
    EXPECT_EQ(Painter()->GetMinSlantedTabWidth(), c.MinWidth);
    EXPECT_EQ(!Painter()->GetFullSlantSides().Empty(), c.FullSlants);
  }
}

TEST_F(SlantedTest, TheActiveAndTheHotTabCarryAFourPixelBand) {
  control->SetHotTrack(true);
  control->SetTabIndex(0);
  Slants(skCutCorner, TcxTabSlantPositions{spLeft, spRight});
  const TRect hot = TabRect(2);
  // Hot tracking reads the real pointer.
  POINT p{(hot.Left + hot.Right) / 2, hot.Bottom - 3};
  ClientToScreen(control->Handle(), &p);
  SetCursorPos(p.x, p.y);
  Pump();
  SendMessageW(control->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM((hot.Left + hot.Right) / 2, hot.Bottom - 3));
  Pump();
  ASSERT_EQ(control->HotTab(), 2);
  const vamire_test::Capture shot = Shot();
  EXPECT_TRUE(shot.SavePng(L"pagecontrol_slanted.png"));
  for (int vi : {0, 2}) {
    const TRect r = TabRect(vi);
    const int x = (r.Left + r.Right) / 2;
    SCOPED_TRACE(vi);
    EXPECT_EQ(shot.At(x, r.Top), CapturedRgb(clBtnShadow)) << "the outline";
    for (int y = r.Top + 1; y < r.Top + 4; ++y) EXPECT_EQ(shot.At(x, y), CapturedRgb(clHighlight)) << y;
    EXPECT_NE(shot.At(x, r.Top + 5), CapturedRgb(clHighlight));
  }
  const TRect plain = TabRect(1);
  EXPECT_NE(shot.At((plain.Left + plain.Right) / 2, plain.Top + 2), CapturedRgb(clHighlight));
  // The cut corners: the corner pixel itself lies outside the tab.
  EXPECT_NE(shot.At(plain.Left, plain.Top), CapturedRgb(clBtnShadow));
  EXPECT_EQ(shot.At(plain.Left, plain.Bottom - 2), CapturedRgb(clBtnShadow));
  // The active tab joins the page: the line below it is the tab's colour.
  const TRect active = TabRect(0);
  EXPECT_EQ(shot.At((active.Left + active.Right) / 2, active.Bottom), CapturedRgb(control->Color()));
  EXPECT_EQ(shot.At((plain.Left + plain.Right) / 2, plain.Bottom), CapturedRgb(clBtnShadow)) << "the page-side line";
}

TEST_F(SlantedTest, RowsOfSlantedTabsOverlapAndTheActiveOneStaysOnTop) {
  for (int i = 0; i < 9; ++i) AddPage(L"Output");
  control->SetMultiLine(true);
  control->SetTabHeight(20);
  Slants(skSlant, TcxTabSlantPositions{spLeft, spRight});
  control->SetTabIndex(1);
  ASSERT_GT(control->RowCount(), 1);
  const vamire_test::Capture shot = Shot();
  EXPECT_TRUE(shot.SavePng(L"pagecontrol_slanted_rows.png"));
  // Where the active tab overlaps its right neighbour, the active face wins:
  // the neighbour's outline does not cross it.
  const TRect active = TabRect(1), next = TabRect(2);
  ASSERT_EQ(active.Top, next.Top) << "one row";
  ASSERT_LT(next.Left, active.Right);
  const int y = active.Bottom - 3;
  for (int x = next.Left; x < next.Left + 4; ++x) EXPECT_NE(shot.At(x, y), CapturedRgb(clBtnShadow)) << x;
  // A click on the overlap goes to the active tab.
  EXPECT_EQ(control->TabAt(next.Left + 1, y), 1);
}

constexpr TColor kStale = TColor(0xFF00FF);  // no painter's colour

// Leaves its colour all over the controls' shared paint buffer, where the
// page control paints next.
class TStaleFill : public TcxControl {
  VAMIRE_CLASS(TStaleFill, TcxControl)
 public:
  using TcxControl::TcxControl;

 protected:
  void Paint() override { Canvas()->FillRect(ClientRect(), kStale); }
};

// A paint leaves nothing of what the shared paint buffer held before: every
// pixel a tab claims is painted, the last row of each tab and the pixels
// along its right-hand slant too. (Unpainted, they showed whatever another
// control had drawn there, an old caption's pixels say.)
TEST_F(SlantedTest, APaintCoversEveryPixelOfTheTabs) {
  for (int i = 0; i < 9; ++i) AddPage(L"Output");
  control->SetMultiLine(true);
  control->SetTabHeight(20);
  control->SetTabIndex(1);
  const struct {
    const char* What;
    TcxTabSlantKind Kind;
    TcxTabSlantPositions Positions;
    TcxTabPosition Side;
  } cases[] = {
      {"both sides slanted, on top", skSlant, TcxTabSlantPositions{spLeft, spRight}, tpTop},
      {"left side slanted, on top", skSlant, TcxTabSlantPositions{spLeft}, tpTop},
      {"cut corners, on top", skCutCorner, TcxTabSlantPositions{spLeft, spRight}, tpTop},
      {"both sides slanted, below", skSlant, TcxTabSlantPositions{spLeft, spRight}, tpBottom},
      {"both sides slanted, on the left", skSlant, TcxTabSlantPositions{spLeft, spRight}, tpLeft},
  };
  int shotIndex = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    control->SetTabPosition(c.Side);
    Slants(c.Kind, c.Positions);
    auto* stale = new TStaleFill(form);
    stale->SetBounds(control->Left(), control->Top(), control->Width(), control->Height());
    stale->SetParent(form);
    stale->BringToFront();
    stale->Repaint();
    Pump();
    ASSERT_EQ(vamire_test::CaptureClient(stale->Handle()).At(0, 0), CapturedRgb(kStale)) << "the buffer is filled";
    delete stale;
    const vamire_test::Capture shot = Shot();
    EXPECT_TRUE(shot.SavePng(L"pagecontrol_slanted_repaint_" + std::to_wstring(shotIndex++) + L".png"));
    int unpainted = 0;
    TPoint first{-1, -1};
    for (int y = 0; y < control->Height(); ++y)
      for (int x = 0; x < control->Width(); ++x)
        if (shot.At(x, y) == CapturedRgb(kStale) && unpainted++ == 0) first = TPoint{x, y};
    EXPECT_EQ(unpainted, 0) << "first at " << first.X << "," << first.Y;
  }
}

// Tabs on the left turn their captions. The face behind a turned caption is
// the tab's gradient, lined up with the face around it: each column of the
// caption's rectangle shows, between the letters, the colour the face has in
// that column just outside the caption (a flat block of the tab's colour was
// drawn there before).
TEST_F(SlantedTest, ATurnedCaptionSitsOnTheTabsGradient) {
  control->SetHeight(240);  // every tab in view
  control->SetTabPosition(tpLeft);
  control->SetTabIndex(0);
  ASSERT_TRUE(control->Options().Contains(pcoGradient));
  const struct {
    const wchar_t* Name;
    TcxPCStyleID Style;
  } styles[] = {{L"slanted", TcxPCSlantedPainter::GetStyleID()}, {L"onenote", TcxPCOneNotePainter::GetStyleID()}};
  for (const auto& style : styles) {
    SCOPED_TRACE(testing::Message() << style.Style);
    control->SetStyle(style.Style);
    const vamire_test::Capture shot = Shot();
    EXPECT_TRUE(shot.SavePng(std::wstring(L"pagecontrol_") + style.Name + L"_left_caption.png"));
    // The last tab drawn is a tab that is not active: its face is a gradient.
    const TcxPCTabContent content = control->Painter()->TabContent();
    ASSERT_NE(content.VisibleIndex, control->SelectedVisibleTab());
    const TRect text = content.TextRect;
    ASSERT_GT(text.Bottom - text.Top, 10);
    int columns = 0, lined = 0;
    std::set<uint32_t> faces;
    for (int x = text.Left + 1; x < text.Right - 1; ++x) {
      const uint32_t face = shot.At(x, text.Top - 1);
      std::map<uint32_t, int> counts;
      for (int y = text.Top; y < text.Bottom; ++y) ++counts[shot.At(x, y)];
      const auto most = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& l, const auto& r) { return l.second < r.second; });
      ++columns;
      faces.insert(face);
      if (most->first == face) ++lined;
    }
    EXPECT_GT(faces.size(), 2U) << "the face is a gradient across the tab";
    EXPECT_EQ(lined, columns) << "columns whose ground is the face's colour there";
  }
}

TEST_F(SlantedTest, TheNotebookStyleRefusesRotateAndSpacesByItsCut) {
  control->SetRotate(true);
  control->SetTabHeight(20);
  control->SetStyle(TcxPCOneNotePainter::GetStyleID());
  EXPECT_FALSE(control->Rotate()) << "taking the style switches Rotate off";
  EXPECT_THROW(control->SetRotate(true), EdxException);
  EXPECT_FALSE(control->Rotate());
  control->SetTabIndex(1);
  Pump();
  auto* painter = static_cast<TcxPCOneNotePainter*>(control->Painter());
  EXPECT_EQ(painter->CutValue(), 22);
  EXPECT_EQ(painter->GetTabsSpacing().X, 5 - 22);
  EXPECT_EQ(painter->GetMinSlantedTabWidth(), 26);
  const TRect a = control->Tabs()->VisibleTab(0)->NormalRect(), b = control->Tabs()->VisibleTab(1)->NormalRect();
  EXPECT_EQ(b.Left - a.Right, 5 - 22);
  EXPECT_EQ(a.Left, 4) << "the row starts 4 pixels in";
  const vamire_test::Capture shot = Shot();
  EXPECT_TRUE(shot.SavePng(L"pagecontrol_onenote.png"));
  // The long side of the first tab is its outline, one pixel wide in the outline colour of a tab
  // that is not active, rising one pixel per pixel from its bottom-left corner.
  const TRect r = TabRect(0);
  const int k = (r.Bottom - r.Top) / 2;
  EXPECT_EQ(shot.At(r.Left + 1 + k, r.Bottom - 1 - k), CapturedRgb(PCOneNoteColor(1)));
  EXPECT_NE(shot.At(r.Left + k, r.Bottom - 1 - k), CapturedRgb(PCOneNoteColor(1))) << "outside the slant";
}

}  // namespace
