// The demonstration form as it shows in the standard and enhanced looks:
// docks laid out as the form file says, every toolbar painted through the
// painters, captured to PNG for a person to look at.
#include "bars_demo_support.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

TRect ScreenBounds(TWinControl* AControl) {
  RECT r{};
  GetWindowRect(AControl->Handle(), &r);
  return TRect{r.left, r.top, r.right, r.bottom};
}

TEST(DemoLook, TheFormFileDocksItsBarsWhereItSays) {
  TBarsDemoForm* form = MakeDemoForm(bmsStandard);
  ASSERT_NE(form, nullptr);
  TdxBarControl* menu = form->Toolbar(L"MainMenuBar");
  TdxBarControl* standard = form->Toolbar(L"StandardBar");
  TdxBarControl* format = form->Toolbar(L"FormatBar");
  TdxBarControl* status = form->Toolbar(L"StatusBar");
  ASSERT_TRUE(menu && standard && format && status);
  auto* top = static_cast<TdxDockControl*>(menu->DockControl());
  ASSERT_EQ(top->GetRowCount(), 2);
  EXPECT_EQ(top->Row(0)->GetColCount(), 1) << "the main menu has its row";
  EXPECT_EQ(menu->Width(), top->ClientWidth());
  EXPECT_EQ(top->Row(1)->GetColCount(), 2);
  EXPECT_EQ(standard->Top(), format->Top());
  EXPECT_LE(standard->Left() + standard->Width(), format->Left());
  EXPECT_EQ(status->DockingStyle(), dsBottom);
  EXPECT_TRUE(static_cast<TdxBarButton*>(form->FindComponent(L"LeftButton"))->Down()) << "the checked group's first";
  const TRect client = ScreenBounds(form);
  const TRect bottom = ScreenBounds(status);
  auto* panel = static_cast<TWinControl*>(form->FindComponent(L"WorkPanel"));
  EXPECT_EQ(ScreenBounds(panel).Bottom, bottom.Top) << "the work panel fills what the docks leave";
  EXPECT_EQ(ScreenBounds(panel).Top, ScreenBounds(top).Bottom);
  (void)client;
  form->Free();
}

// Every look draws every toolbar: buttons, glyphs, separators, labels.
TEST(DemoLook, TheFormInTheStandardAndEnhancedLooks) {
  for (const TdxBarManagerStyle style : {bmsStandard, bmsEnhanced}) {
    TBarsDemoForm* form = MakeDemoForm(style);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(SaveDemoShot(form, style == bmsStandard ? L"bars_demo_standard" : L"bars_demo_enhanced"));
    // The glyph of the first button (navy) is drawn inside it.
    EXPECT_GT(CountButtonPixels(form, L"StandardBar", 0, 0x000080), 40) << "the first glyph shows";
    form->Free();
  }
}

}  // namespace
