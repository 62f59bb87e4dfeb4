// The demonstration form's menus under the real pointer: a click on the main
// menu opens the File menu, a hovered sub-item its nested menu at the open
// timer's tick, a chosen row runs once and closes every menu; a right click on
// the work panel opens its context menu. The form is captured with its menus
// open in each prefix for a person to look at.
#include <algorithm>
#include <functional>
#include <initializer_list>

#include "bars_demo_support.h"
#include "dxBarSubMenu_win.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

TdxBarSubMenuControl* MenuOf(TdxBarItemLinks* ALinks) {
  return dynamic_cast<TdxBarSubMenuControl*>(ALinks->BarControl());
}

std::vector<String> Captions(TdxBarSubMenuControl* AMenu) {
  std::vector<String> captions;
  for (int i = 0; i < AMenu->ItemLinks()->GetShownLinkCount(); ++i)
    captions.push_back(AMenu->ItemLinks()->GetShownLink(i)->Caption());
  return captions;
}

class DemoMenusTest : public TDemoFormInFrontTest {
 protected:
  TdxBarManagerStyle Style() override { return vamire_test::InThemedPrefix() ? bmsOffice11 : bmsEnhanced; }
  TdxBarItemLinks* LinksOf(const wchar_t* AName) {
    return static_cast<TCustomdxBarSubItem*>(Form->FindComponent(AName))->ItemLinks();
  }
  // The screen where the form and the given windows lie, saved as Base plus the prefix's suffix.
  void SaveScreen(const std::wstring& Base, std::initializer_list<HWND> AWindows) {
    test_support::PumpFor(150);
    EXPECT_TRUE(SaveScreenAround(Form->Handle(), AWindows, Base));
  }
};

TEST_F(DemoMenusTest, TheFileMenuOpensByAClickItsNestedMenuByHoverAndALineRunsOnce) {
  TdxBarControl* mainMenu = Form->Toolbar(L"MainMenuBar");
  Click(LinkCentreOnScreen(mainMenu, Form->Link(L"MainMenuBar", 0)));
  pointer_test::WaitFor([&] { return MenuOf(LinksOf(L"FileMenu")) != nullptr; });
  TdxBarSubMenuControl* file = MenuOf(LinksOf(L"FileMenu"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Captions(file), (std::vector<String>{L"&New", L"&Open", L"\x4FDD\x5B58(&S)",
                                                 L"\x6700\x8FD1\x7684\x6587\x4EF6(&R)", L"\x9000\x51FA(&X)"}));
  EXPECT_EQ(Form->Clicks[L"FileMenu"], 1) << "the sub-item is clicked as its menu opens";

  MoveTo(LinkCentreOnScreen(file, LinksOf(L"FileMenu")->Links(3)));
  pointer_test::WaitFor([&] { return MenuOf(LinksOf(L"RecentMenu")) != nullptr; });
  TdxBarSubMenuControl* recent = MenuOf(LinksOf(L"RecentMenu"));
  ASSERT_NE(recent, nullptr);
  pointer_test::WaitFor([&] { return IsWindowVisible(recent->Handle()) != FALSE; });
  EXPECT_EQ(Captions(recent), (std::vector<String>{L"&1 Plan.txt", L"&2 \x62FC\x63A5\x5899\x5E03\x5C40.cfg"}));
  SaveScreen(L"demo_menus_file", {file->Handle(), recent->Handle()});

  Click(LinkCentreOnScreen(recent, recent->ItemLinks()->GetShownLink(1)));
  pointer_test::WaitFor([&] { return Form->Clicks[L"RecentList"] > 0; });
  test_support::PumpFor(100);
  EXPECT_EQ(Form->Clicks[L"RecentList"], 1);
  EXPECT_EQ(static_cast<TdxBarListItem*>(Form->FindComponent(L"RecentList"))->ItemIndex(), 1);
  EXPECT_EQ(Form->Clicks.size(), 2u) << "nothing else ran";
  EXPECT_EQ(MenuOf(LinksOf(L"FileMenu")), nullptr);
  EXPECT_EQ(GetActiveBarControl(), nullptr) << "every menu closed";
}

TEST_F(DemoMenusTest, TheViewMenuOpensByKeysAndItsNestedMenuByTheRightArrow) {
  test_support::Type({VK_MENU, 'V'});
  pointer_test::WaitFor([&] { return MenuOf(LinksOf(L"ViewMenu")) != nullptr; });
  TdxBarSubMenuControl* view = MenuOf(LinksOf(L"ViewMenu"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ItemLinks()->Links(0)->Control(), view->GetSelectedItemControl()) << "opened by keys: first row";
  test_support::Type({VK_RIGHT});
  pointer_test::WaitFor([&] { return MenuOf(LinksOf(L"AlignMenu")) != nullptr; });
  TdxBarSubMenuControl* align = MenuOf(LinksOf(L"AlignMenu"));
  ASSERT_NE(align, nullptr);
  test_support::Type({VK_DOWN, VK_RETURN});
  pointer_test::WaitFor([&] { return Form->Clicks[L"CenterButton"] > 0; });
  test_support::PumpFor(100);
  EXPECT_EQ(Form->Clicks[L"CenterButton"], 1);
  EXPECT_TRUE(static_cast<TdxBarButton*>(Form->FindComponent(L"CenterButton"))->Down()) << "a checked row toggles Down";
  EXPECT_EQ(GetActiveBarControl(), nullptr);
}

// The context menu runs its own message loop until it closes: what the test
// does while it is open runs from a timer inside that loop.
std::function<void()> GWhileOpen;
void CALLBACK RunWhileOpen(HWND AWindow, UINT, UINT_PTR AId, DWORD) {
  KillTimer(AWindow, AId);
  if (GWhileOpen) GWhileOpen();
}

TEST_F(DemoMenusTest, TheWorkPanelsContextMenuOpensOnARightClickAndRunsARow) {
  auto* panel = static_cast<TWinControl*>(Form->FindComponent(L"WorkPanel"));
  auto* popup = static_cast<TdxBarPopupMenu*>(Form->FindComponent(L"WorkPopup"));
  ASSERT_TRUE(panel && popup);
  std::vector<String> captions;
  GWhileOpen = [&] {
    TdxBarSubMenuControl* menu = popup->GetBarControl();
    if (!menu) return;
    captions = Captions(menu);
    SaveScreen(L"demo_menus_popup", {menu->Handle()});
    Click(LinkCentreOnScreen(menu, menu->ItemLinks()->GetShownLink(1)));
  };
  SetTimer(Form->Handle(), 11, 300, &RunWhileOpen);
  RECT r{};
  GetWindowRect(panel->Handle(), &r);
  Click(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  pointer_test::WaitFor([&] { return Form->Clicks[L"CopyButton"] > 0; });
  test_support::PumpFor(100);
  GWhileOpen = nullptr;
  EXPECT_EQ(captions, (std::vector<String>{L"Cu&t", L"&Copy", L"&Paste", L"\x5BF9\x9F50(&A)"}));
  EXPECT_EQ(Form->Clicks[L"CopyButton"], 1);
  EXPECT_EQ(Form->Clicks.size(), 1u);
  EXPECT_EQ(popup->GetBarControl(), nullptr);
  EXPECT_FALSE(popup->IsOpen());
}

}  // namespace
