// The button styles under Wine: where they stand in the registration order,
// that no look-and-feel picks them, their metrics, and the sunken, raised and
// separator pixels of a shown control.
#include "support/WindowCapture.h"
#include "cxPCPainters.h"
#include "tabcontrol_test_support.h"

using namespace pc_test;

namespace {

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so nothing here deletes it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TPaintersUnits);

class ButtonStylesTest : public TRealStylesTest {
 protected:
  ButtonStylesTest() : TRealStylesTest(TSize{320, 150}) {}
  // The cast is unchecked: call this only after SetStyle has chosen style 2 or 3. Tests that may
  // have another painter go through control->Painter() instead.
  TcxPCButtonedPainter* Painter() { return static_cast<TcxPCButtonedPainter*>(control->Painter()); }
  TRect TabRect(int AVisibleIndex) { return control->Tabs()->VisibleTab(AVisibleIndex)->FullRect(); }
};

TEST_F(ButtonStylesTest, TheStylesRegisterInTheirOrder) {
  const wchar_t* const expected[] = {L"Tabs", L"Buttons", L"FlatButtons", L"ExtraFlat", L"UltraFlat", L"Flat",
                                     L"Office11", L"Slanted", L"OneNote"};
  // Position and style ID are different numbers. PainterClass counts from 0 in registration order,
  // while FindPainterClass takes the ID: Buttons is at position 1 with ID 2, FlatButtons at
  // position 2 with ID 3.
  for (int i = 0; i < int(std::size(expected)); ++i) {
    ASSERT_NE(PaintersFactory()->PainterClass(i), nullptr) << i;
    EXPECT_EQ(PaintersFactory()->PainterClass(i)->GetStyleName(), expected[i]) << i;
  }
  EXPECT_EQ(FindPainterClass(2), TcxPCButtonsPainter::PainterStaticClass());
  EXPECT_EQ(FindPainterClass(3), TcxPCFlatButtonsPainter::PainterStaticClass());
}

TEST_F(ButtonStylesTest, NoLookAndFeelChoosesAButtonStyle) {
  AddPage(L"One");
  for (bool native : {false, true}) {
    control->LookAndFeel()->SetNativeStyle(native);
    // Style 0 leaves the choice of painter to the look-and-feel, tried here with native style off
    // and then on.
    control->SetStyle(0);
    const String name = control->Painter()->PainterClass()->GetStyleName();
    EXPECT_NE(name, L"Buttons");
    EXPECT_NE(name, L"FlatButtons");
  }
}

// One row of the metrics table: the style, the horizontal gap it leaves between tabs and the first
// of its two text margins.
struct TMetricsCase {
  TcxPCStyleID Style;
  int Spacing;
  int FirstMargin;
};

TEST_F(ButtonStylesTest, MetricsOfBothStyles) {
  AddPage(L"One");
  AddPage(L"Two");
  // Style 2 keeps its buttons 3 pixels apart. Style 3 needs 10, since its separator lines are
  // drawn in the gap; the separator test below measures the same 10 on the screen.
  for (const TMetricsCase& c : {TMetricsCase{2, 3, 4}, TMetricsCase{3, 10, 4}}) {
    control->SetStyle(c.Style);
    SCOPED_TRACE(c.Style);
    EXPECT_TRUE(control->Painter()->PainterClass()->AllowsMultiSelect());
    EXPECT_TRUE(control->Painter()->PainterClass()->SelectsTabOnMouseUp());
    EXPECT_FALSE(control->Painter()->PainterClass()->KeepsSelectedRowAdjacent());
    EXPECT_EQ(Painter()->GetTabsSpacing().X, c.Spacing);
    EXPECT_GE(Painter()->CalculateTabNormalHeight(), 20);
    int margins[2];
    Painter()->GetTextMargins(0, margins);
    EXPECT_EQ(margins[0], c.FirstMargin);
    EXPECT_EQ(margins[1], 4);
    // The active tab is lighter than the others while neither has a colour.
    EXPECT_EQ(Painter()->GetTabColor(0), clBtnHighlight);
    EXPECT_EQ(Painter()->GetTabColor(1), clBtnFace);
    // Two pixels between the buttons and the page.
    EXPECT_EQ(Painter()->GetTabsAreaMargins().Top,
              control->Layout().GetTabsAreaMargins(false, control->Width(), control->Height()).Top + 2);
  }
}

TEST_F(ButtonStylesTest, ASelectedButtonStaysSunkenWhileAnotherIsActive) {
  AddPage(L"First");
  AddPage(L"Second");
  AddPage(L"Third");
  control->SetStyle(TcxPCButtonsPainter::GetStyleID());
  control->SetTabIndex(0);
  // Selecting a tab does not activate it: page 0 stays active, page 2 is selected as well, and
  // page 1 is left as the raised one to compare with.
  control->Tabs()->VisibleTab(2)->SetSelected(true);
  const vamire_test::Capture shot = Shot();
  EXPECT_TRUE(shot.SavePng(L"pagecontrol_buttons.png"));
  // The samples are taken 3 pixels below the top, clear of the corners where the horizontal and
  // vertical edges meet.
  for (int vi : {0, 2}) {
    const TRect r = TabRect(vi);
    SCOPED_TRACE(vi);
    EXPECT_EQ(shot.At(r.Left, r.Top + 3), CapturedRgb(cl3DDkShadow)) << "sunken outer top-left";
    EXPECT_EQ(shot.At(r.Left + 1, r.Top + 3), CapturedRgb(clBtnShadow));
    EXPECT_EQ(shot.At(r.Right - 1, r.Top + 3), CapturedRgb(clBtnHighlight));
  }
  // The raised edge is the sunken one turned round: highlight on the left, and on the right the
  // dark shadow outside with the lighter shadow inside it.
  const TRect raised = TabRect(1);
  EXPECT_EQ(shot.At(raised.Left, raised.Top + 3), CapturedRgb(clBtnHighlight));
  EXPECT_EQ(shot.At(raised.Right - 1, raised.Top + 3), CapturedRgb(cl3DDkShadow));
  EXPECT_EQ(shot.At(raised.Right - 2, raised.Top + 3), CapturedRgb(clBtnShadow));
  // Three pixels in is past the edge, which is two pixels wide, so this reads the face itself.
  EXPECT_EQ(shot.At(raised.Left + 3, raised.Bottom - 3), CapturedRgb(clBtnFace));
  EXPECT_EQ(shot.At(TabRect(0).Left + 3, TabRect(0).Bottom - 3), CapturedRgb(clBtnHighlight)) << "the active face";
}

TEST_F(ButtonStylesTest, FlatButtonsOfOneRowAreSeparatedButTheLastIsNot) {
  AddPage(L"First");
  AddPage(L"Second");
  AddPage(L"Third");
  control->SetStyle(TcxPCFlatButtonsPainter::GetStyleID());
  control->SetTabIndex(1);
  const vamire_test::Capture shot = Shot();
  EXPECT_TRUE(shot.SavePng(L"pagecontrol_flatbuttons.png"));
  for (int vi : {0, 1}) {
    const TRect r = TabRect(vi), next = TabRect(vi + 1);
    SCOPED_TRACE(vi);
    EXPECT_EQ(next.Left - r.Right, 10) << "the gap";
    // The separator is two columns inside the gap. If a button ends at 60, the gap is 60 to 69,
    // the dark line is at 64, the light one at 65, and column 62 still shows the control's colour.
    const int x = r.Right + 4, y = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(shot.At(x, y), CapturedRgb(clBtnShadow));
    EXPECT_EQ(shot.At(x + 1, y), CapturedRgb(clBtnHighlight));
    EXPECT_EQ(shot.At(x - 2, y), CapturedRgb(control->Color())) << "the rest of the gap";
    EXPECT_EQ(shot.At(x, r.Top), CapturedRgb(control->Color())) << "the lines start one pixel in";
  }
  const TRect last = TabRect(2);
  const int y = (last.Top + last.Bottom) / 2;
  // Scans the ten columns where a separator's gap would be, stopping at the control's edge so that
  // no pixel outside it is read.
  for (int x = last.Right; x < last.Right + 10 && x < control->Width(); ++x)
    EXPECT_NE(shot.At(x, y), CapturedRgb(clBtnShadow)) << x;
  // The active button is sunken with the navigator-button edge; the others flat.
  const TRect active = TabRect(1);
  // The two left-hand colours are in the opposite order to the Buttons style: shadow outside, dark
  // shadow inside. The inactive button below has no edge, so its face begins at its first column.
  EXPECT_EQ(shot.At(active.Left, active.Top + 3), CapturedRgb(clBtnShadow));
  EXPECT_EQ(shot.At(active.Left + 1, active.Top + 3), CapturedRgb(cl3DDkShadow));
  EXPECT_EQ(shot.At(TabRect(0).Left, TabRect(0).Top + 3), CapturedRgb(clBtnFace));
}

}  // namespace
