// Pop-up menus tracked for real: chosen with keys, dismissed, and the popup
// list handing the menu's messages to the right menu.
#include <gtest/gtest.h>

#include <string>

#include "Menus.h"
#include "menus_test_support.h"

namespace {

using menus_test::PumpPending;
using menus_test::TMenuDriver;

// Opens popup menus and steers them with scripted keys, or sends commands straight to the shared
// popup list window, then checks which handlers ran. The way a command arrives decides when its
// click happens: a chosen entry posts its command, which waits until PumpPending runs the queue,
// while one sent with SendMessageW is handled before the call returns. The fixture's three items
// report to one TEvents by name. The window test at the end does without the fixture, because it
// has to start with no popup menu alive.
struct TEvents : TObject {
  std::vector<String> Clicks;
  int Popups = 0;
  void Click(TObject* Sender) { Clicks.push_back(static_cast<TComponent*>(Sender)->Name()); }
  void Popup(TObject*) { ++Popups; }
};

class MenuPopupTest : public testing::Test {
 protected:
  MenuPopupTest() {
    Menu = new TPopupMenu(&Owner);
    // Events is declared after Menu, but members are all built before the constructor body runs,
    // so its address can be used here.
    Menu->OnPopup = TNotifyEvent(&Events, &TEvents::Popup);
    for (const wchar_t* name : {L"First", L"Second", L"Third"}) {
      auto* item = new TMenuItem(&Owner);
      item->SetName(name);
      item->SetCaption(name);
      item->OnClick = TNotifyEvent(&Events, &TEvents::Click);
      Menu->Items()->Add(item);
    }
  }

  TComponent Owner{nullptr};
  TPopupMenu* Menu;
  TEvents Events;
};

TEST_F(MenuPopupTest, ChosenEntryRunsItsClickFromTheMessageLoop) {
  {
    // The first Down highlights First, the second moves on to Second, and Return chooses it.
    TMenuDriver driver({VK_DOWN, VK_DOWN, VK_RETURN});
    Menu->Popup(40, 40);
    EXPECT_EQ(driver.IdleCount > 0, true) << "the menu was never tracked";
  }
  EXPECT_EQ(Events.Popups, 1);
  EXPECT_EQ(Menu->PopupPoint(), (TPoint{40, 40}));
  // The command is still in the queue after Popup returns; without this the click would not have
  // run yet.
  PumpPending();
  EXPECT_EQ(Events.Clicks, (std::vector<String>{L"Second"}));
}

TEST_F(MenuPopupTest, DismissedMenuClicksNothing) {
  // Two ways to close: the Escape key, and an empty script, for which the driver ends the menu
  // itself.
  for (std::vector<WORD> keys : {std::vector<WORD>{VK_ESCAPE}, std::vector<WORD>{}}) {
    TMenuDriver driver(keys);
    Menu->Popup(40, 40);
    PumpPending();
  }
  EXPECT_EQ(Events.Popups, 2);
  EXPECT_TRUE(Events.Clicks.empty());
}

TEST_F(MenuPopupTest, DisabledEntryCannotBeChosen) {
  Menu->Items()->Items(0)->SetEnabled(false);
  {
    // Down can land on the disabled First. Return must then run no click, and the driver closes
    // the menu if it is still open at the next idle moment.
    TMenuDriver driver({VK_DOWN, VK_RETURN});
    Menu->Popup(40, 40);
  }
  PumpPending();
  EXPECT_TRUE(Events.Clicks.empty());
}

TEST_F(MenuPopupTest, PopupListHandsCommandsToTheirOwnMenu) {
  auto* other = new TPopupMenu(&Owner);
  auto* item = new TMenuItem(&Owner);
  item->SetName(L"OtherItem");
  item->OnClick = TNotifyEvent(&Events, &TEvents::Click);
  other->Items()->Add(item);
  ASSERT_NE(PopupListWindow(), nullptr);
  // The window receives nothing but a command number, so items of different menus need different
  // numbers for the right one to be found.
  SendMessageW(PopupListWindow(), WM_COMMAND, MAKEWPARAM(Menu->Items()->Items(2)->Command(), 0), 0);
  SendMessageW(PopupListWindow(), WM_COMMAND, MAKEWPARAM(item->Command(), 0), 0);
  EXPECT_EQ(Events.Clicks, (std::vector<String>{L"Third", L"OtherItem"}));
}

TEST_F(MenuPopupTest, ExceptionsInClickHandlersStayInsideTheWindowProcedure) {
  struct TThrower : TObject {
    void Click(TObject*) { throw EConvertError(L"bad click"); }
    void Failed(TObject*, const Exception& E) { Messages.push_back(E.Message()); }
    std::vector<String> Messages;
  } thrower;
  Menu->Items()->Items(0)->OnClick = TNotifyEvent(&thrower, &TThrower::Click);
  SetCallbackExceptionHandler(TExceptionHandler(&thrower, &TThrower::Failed));
  SendMessageW(PopupListWindow(), WM_COMMAND, MAKEWPARAM(Menu->Items()->Items(0)->Command(), 0), 0);
  // The handler points at the local thrower and must be removed before that object goes out of
  // scope.
  SetCallbackExceptionHandler(TExceptionHandler());
  EXPECT_EQ(thrower.Messages, (std::vector<String>{L"bad click"}));
}

TEST_F(MenuPopupTest, PopupComponentIsClearedWhenItGoes) {
  auto* control = new TComponent(nullptr);
  Menu->SetPopupComponent(control);
  EXPECT_EQ(Menu->PopupComponent(), control);
  // The control has no owner and does not belong to the menu, so the menu has to learn of the
  // deletion to drop its pointer.
  delete control;
  EXPECT_EQ(Menu->PopupComponent(), nullptr);
  EXPECT_TRUE(Menu->AutoPopup());
}

// Made when first asked for: menus that never pop up keep no hidden window.
BOOL CALLBACK CountUtilityWindows(HWND Window, LPARAM Count) {
  wchar_t name[32];
  if (GetClassNameW(Window, name, 32) && std::wstring(name) == L"TPUtilWindow") ++*reinterpret_cast<int*>(Count);
  // TRUE keeps the enumeration going, so that a match does not end the count.
  return TRUE;
}
int UtilityWindowsOfThisThread() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountUtilityWindows, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST(MenuPopupListTest, WindowLivesWhileAnyPopupMenuDoes) {
  // With no popup menu alive, asking for the window gives null and creates nothing.
  EXPECT_EQ(PopupListWindow(), nullptr);
  const int utilityWindows = UtilityWindowsOfThisThread();
  auto* a = new TPopupMenu(nullptr);
  auto* b = new TPopupMenu(nullptr);
  EXPECT_EQ(UtilityWindowsOfThisThread(), utilityWindows) << "no window before one is needed";
  HWND window = PopupListWindow();
  EXPECT_EQ(UtilityWindowsOfThisThread(), utilityWindows + 1);
  EXPECT_TRUE(IsWindow(window));
  // The window outlives the first menu, as b still needs it, and goes with the last one.
  delete a;
  EXPECT_EQ(PopupListWindow(), window);
  delete b;
  EXPECT_EQ(PopupListWindow(), nullptr);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
