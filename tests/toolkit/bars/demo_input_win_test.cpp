// The demonstration form under the real pointer and keyboard: a click runs a
// button's command once, the pointer tracks the hot button, a toolbar that has
// the focus follows the keys through the keyboard hook, Escape leaves it and a
// click outside ends its chain through the mouse hook.
#include "bars_demo_support.h"
#include "dxBarSubMenu_win.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

using DemoInputTest = TDemoFormInFrontTest;

TEST_F(DemoInputTest, AClickOnAToolbarButtonRunsItsCommandOnce) {
  TdxBarControl* standard = Form->Toolbar(L"StandardBar");
  ASSERT_NE(standard, nullptr);
  Click(LinkCentreOnScreen(standard, Form->Link(L"StandardBar", 1)));
  pointer_test::WaitFor([&] { return Form->Clicks[L"OpenButton"] > 0; });
  test_support::PumpFor(100);
  EXPECT_EQ(Form->Clicks[L"OpenButton"], 1);
  EXPECT_EQ(Form->Clicks.size(), 1u) << "no other command ran";
  EXPECT_EQ(GetActiveBarControl(), nullptr) << "the command closed the toolbar's chain";
}

TEST_F(DemoInputTest, ThePointerTracksTheHotButton) {
  TdxBarControl* standard = Form->Toolbar(L"StandardBar");
  for (const int index : {2, 4}) {
    MoveTo(LinkCentreOnScreen(standard, Form->Link(L"StandardBar", index)));
    pointer_test::WaitFor([&] { return standard->SelectedLink() == Form->Link(L"StandardBar", index); });
    EXPECT_EQ(standard->SelectedLink(), Form->Link(L"StandardBar", index));
  }
  RECT panel{};
  GetWindowRect(static_cast<TWinControl*>(Form->FindComponent(L"WorkPanel"))->Handle(), &panel);
  MoveTo(TPoint{(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2});
  pointer_test::WaitFor([&] { return standard->SelectedLink() == nullptr; });
  EXPECT_EQ(standard->SelectedLink(), nullptr) << "leaving the toolbar clears the hot button";
}

// While another window of the program is active, the pointer over a docked
// toolbar makes none of its buttons hot; once the form is active again it does.
TEST_F(DemoInputTest, ADockedToolbarOfAFormInTheBackgroundStaysColdUnderThePointer) {
  TdxBarControl* standard = Form->Toolbar(L"StandardBar");
  ASSERT_NE(standard, nullptr);
  ASSERT_NE(standard->DockingStyle(), dsNone);
  TForm* other = TCustomForm::Create<TForm>(nullptr);
  other->SetBounds(GetSystemMetrics(SM_CXSCREEN) - 220, GetSystemMetrics(SM_CYSCREEN) - 160, 200, 140);
  other->Show();
  SetForegroundWindow(other->Handle());
  pointer_test::WaitFor([&] { return GetActiveWindow() == other->Handle(); });
  ASSERT_EQ(GetActiveWindow(), other->Handle());
  const TPoint over = LinkCentreOnScreen(standard, Form->Link(L"StandardBar", 2));
  MoveTo(over);
  test_support::PumpFor(200);
  EXPECT_EQ(standard->SelectedLink(), nullptr) << "a button of the form in the background went hot";

  SetForegroundWindow(Form->Handle());
  pointer_test::WaitFor([&] { return GetActiveWindow() == Form->Handle(); });
  MoveTo(TPoint{over.X + 1, over.Y});
  pointer_test::WaitFor([&] { return standard->SelectedLink() == Form->Link(L"StandardBar", 2); });
  EXPECT_EQ(standard->SelectedLink(), Form->Link(L"StandardBar", 2)) << "the active form's toolbar stays cold";
  other->Free();
}

TEST_F(DemoInputTest, AFocusedToolbarFollowsTheKeysAndEscapeLeaves) {
  TdxBarControl* standard = Form->Toolbar(L"StandardBar");
  standard->TakeFocus(nullptr);
  ASSERT_EQ(standard->SelectedLink(), Form->Link(L"StandardBar", 0));
  struct TStep {
    WORD Key;
    int Expected;
  };
  const TStep steps[] = {{VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_LEFT, 1}, {VK_END, 8}, {VK_RIGHT, 0}, {VK_HOME, 0},
                         {VK_LEFT, 8}};
  for (const TStep& s : steps) {
    test_support::Type({s.Key});
    // A loaded machine may deliver the typed key late.
    pointer_test::WaitFor([&] { return standard->SelectedLink() == Form->Link(L"StandardBar", s.Expected); });
    EXPECT_EQ(standard->SelectedLink(), Form->Link(L"StandardBar", s.Expected)) << "key " << s.Key;
  }
  test_support::Type({VK_ESCAPE});
  pointer_test::WaitFor([&] { return !standard->IsActive(); });
  EXPECT_FALSE(standard->IsActive());
  EXPECT_EQ(GetActiveBarControl(), nullptr);
  EXPECT_EQ(Form->Clicks.size(), 0u) << "moving runs nothing";
}

TEST_F(DemoInputTest, EnterOnTheSelectedButtonRunsIt) {
  TdxBarControl* standard = Form->Toolbar(L"StandardBar");
  standard->TakeFocus(nullptr);
  test_support::Type({VK_RIGHT});
  pointer_test::WaitFor([&] { return standard->SelectedLink() == Form->Link(L"StandardBar", 1); });
  test_support::Type({VK_RETURN});
  pointer_test::WaitFor([&] { return Form->Clicks[L"OpenButton"] > 0; });
  EXPECT_EQ(Form->Clicks[L"OpenButton"], 1);
  EXPECT_EQ(GetActiveBarControl(), nullptr);
}

TEST_F(DemoInputTest, AClickOutsideTheActiveToolbarEndsItsChain) {
  TdxBarControl* format = Form->Toolbar(L"FormatBar");
  format->TakeFocus(nullptr);
  ASSERT_EQ(GetActiveBarControl(), format);
  RECT panel{};
  GetWindowRect(static_cast<TWinControl*>(Form->FindComponent(L"WorkPanel"))->Handle(), &panel);
  Click(TPoint{(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2});
  pointer_test::WaitFor([] { return GetActiveBarControl() == nullptr; });
  EXPECT_EQ(GetActiveBarControl(), nullptr);
  EXPECT_FALSE(format->IsActive());
  EXPECT_EQ(Form->Manager()->FocusedBarControl, nullptr);
}

// Alt with a main-menu accelerator opens that menu (its sub-item clicked once,
// as it opens); the accelerator of a row then runs the row and closes every menu.
TEST_F(DemoInputTest, AltWithAnAcceleratorOpensTheMainMenuItemsMenu) {
  auto* edit = static_cast<TdxBarSubItem*>(Form->FindComponent(L"EditMenu"));
  test_support::Type({VK_MENU, 'E'});
  pointer_test::WaitFor([&] { return edit->ItemLinks()->BarControl() != nullptr; });
  TCustomdxBarControl* menu = edit->ItemLinks()->BarControl();
  ASSERT_NE(menu, nullptr);
  pointer_test::WaitFor([&] { return IsWindowVisible(menu->Handle()); });
  test_support::PumpFor(100);
  EXPECT_EQ(Form->Clicks[L"EditMenu"], 1);
  EXPECT_EQ(GetActiveBarControl(), menu);
  test_support::Type({'U'});
  pointer_test::WaitFor([&] { return Form->Clicks[L"UndoButton"] > 0; });
  test_support::PumpFor(100);
  EXPECT_EQ(Form->Clicks[L"UndoButton"], 1);
  EXPECT_EQ(Form->Clicks.size(), 2u) << "nothing else ran";
  EXPECT_EQ(edit->ItemLinks()->BarControl(), nullptr);
  EXPECT_EQ(GetActiveBarControl(), nullptr);
}

// Alt or F10 pressed and released alone selects the main menu's first item.
// (F10 without UseF10ForMenu reaches the form, whose system menu then waits
// for keys: the toolbar's own F10 test covers that side.)
TEST_F(DemoInputTest, AltOrF10AloneSelectsTheMainMenu) {
  TdxBarControl* menu = Form->Toolbar(L"MainMenuBar");
  for (const WORD key : {WORD(VK_MENU), WORD(VK_F10)}) {
    test_support::Type({key});
    pointer_test::WaitFor([&] { return GetActiveBarControl() == menu; });
    ASSERT_EQ(GetActiveBarControl(), menu) << "key " << key;
    EXPECT_EQ(menu->SelectedLink(), Form->Link(L"MainMenuBar", 0));
    test_support::Type({VK_RIGHT});
    pointer_test::WaitFor([&] { return menu->SelectedLink() == Form->Link(L"MainMenuBar", 1); });
    EXPECT_EQ(menu->SelectedLink(), Form->Link(L"MainMenuBar", 1)) << "the arrows reach the menu bar";
    test_support::Type({VK_ESCAPE});
    pointer_test::WaitFor([] { return GetActiveBarControl() == nullptr; });
    EXPECT_EQ(GetActiveBarControl(), nullptr);
  }
  EXPECT_TRUE(Form->Clicks.empty());
}

}  // namespace
