// Alt, F10 and the arrows under the real keyboard, typed through the system's
// input queue so the bars' thread hooks see them as a person's keys: a form
// whose main menu has File and Edit menus and a View button, and an edit that
// holds the focus.
#include "ExtCtrls.h"
#include "HelpService.h"
#include "StdCtrls.h"
#include "dxBarAccessibility_win.h"
#include "dxBarButtons_win.h"
#include "dxBarDock_win.h"
#include "dxBarHooks_win.h"
#include "dxBarSubMenu_win.h"
#include "bars_test_support.h"
#include "support/RealKeys.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Keys that reach the edit, counted by message; Alt and F10 that reach it as
// system keys are dropped, so the form's own menu loop never starts.
HWND GEdit = nullptr;
int GEditKeyDowns[256]{}, GEditKeyUps[256]{}, GSystemKeys = 0;
HHOOK GMessageHook = nullptr;
LRESULT CALLBACK WatchMessages(int Code, WPARAM WParam, LPARAM LParam) {
  auto* msg = reinterpret_cast<MSG*>(LParam);
  if (Code == HC_ACTION && WParam == PM_REMOVE && msg->hwnd == GEdit && msg->wParam < 256) {
    switch (msg->message) {
      case WM_KEYDOWN: ++GEditKeyDowns[msg->wParam]; break;
      case WM_KEYUP: ++GEditKeyUps[msg->wParam]; break;
      case WM_SYSKEYDOWN:
      case WM_SYSKEYUP:
        if (msg->message == WM_SYSKEYDOWN) ++GEditKeyDowns[msg->wParam];
        else ++GEditKeyUps[msg->wParam];
        ++GSystemKeys;
        msg->message = WM_NULL;
        break;
      default: break;
    }
  }
  return CallNextHookEx(GMessageHook, Code, WParam, LParam);
}

class TCounter : public TObject {
 public:
  std::map<String, int> Clicks;
  void Click(TObject* Sender) { ++Clicks[static_cast<TdxBarItem*>(Sender)->Caption()]; }
};

class NavigationInput : public testing::Test {
 protected:
  void SetUp() override {
    // A menu that opens under the resting pointer selects the item there,
    // as a moved mouse would: the keys alone choose here, the pointer is
    // kept off the form (a program before this one may have left it anywhere).
    pointer_test::MoveTo(TPoint{2, 2});
    Form = MakeForm();
    Form->SetBounds(80, 80, 460, 300);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsStandard);
    Menu = Manager->Bars()->Add();
    Menu->SetIsMainMenu(true);
    File = AddSub(L"&File");
    AddButton(File->ItemLinks(), L"&New");
    AddButton(File->ItemLinks(), L"&Open");
    Edit = AddSub(L"&Edit");
    AddButton(Edit->ItemLinks(), L"Cu&t");
    AddButton(Edit->ItemLinks(), L"&Copy");
    AddButton(Menu->ItemLinks(), L"&View");
    Menu->SetDockingStyle(dsTop);
    Menu->SetVisible(true);
    Text = new TEdit(Form);
    Text->SetParent(Form);
    Text->SetBounds(20, 120, 200, 24);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
    Text->SetFocus();
    GEdit = Text->Handle();
    std::fill(std::begin(GEditKeyDowns), std::end(GEditKeyDowns), 0);
    std::fill(std::begin(GEditKeyUps), std::end(GEditKeyUps), 0);
    GSystemKeys = 0;
    GetBarNavigationController()->LeaveNavigationMode();
    GMessageHook = SetWindowsHookExW(WH_GETMESSAGE, &WatchMessages, nullptr, GetCurrentThreadId());
    test_support::PumpFor(100);
  }
  void TearDown() override {
    UnhookWindowsHookEx(GMessageHook);
    GEdit = nullptr;
    if (GetBarNavigationController()) GetBarNavigationController()->EndKeyboardControl();
    Form->Free();
  }
  TdxBarSubItem* AddSub(const String& ACaption) {
    auto* item = new TdxBarSubItem(Form);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    Menu->ItemLinks()->AddItem(item);
    return item;
  }
  void AddButton(TdxBarItemLinks* ALinks, const String& ACaption) {
    auto* item = new TdxBarButton(Form);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    item->SetOnClick(TNotifyEvent(&Counter, &TCounter::Click));
    ALinks->AddItem(item);
  }
  TdxBarControl* MenuBar() { return static_cast<TdxBarControl*>(Menu->GetBarControl()); }
  TdxBarItemLink* MenuLink(int Index) { return Menu->ItemLinks()->Links(Index); }
  static TdxBarNavigationController* Controller() { return GetBarNavigationController(); }
  // Presses and releases in the order given.
  static void Sequence(std::initializer_list<std::pair<WORD, bool>> AKeys) {
    std::vector<INPUT> input;
    for (const auto& [key, down] : AKeys) {
      INPUT i{};
      i.type = INPUT_KEYBOARD;
      i.ki.wVk = key;
      i.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
      input.push_back(i);
    }
    SendInput(UINT(input.size()), input.data(), sizeof(INPUT));
    test_support::PumpFor(200);
  }
  // Down on the selected menu title: its menu, once open with an item selected (null if it does not open).
  static TdxBarSubMenuControl* DownOpens(TdxBarSubItem* ASub) {
    test_support::TypeHandled({VK_DOWN});
    pointer_test::WaitFor([ASub] { return ASub->ItemLinks()->BarControl() != nullptr; });
    auto* menu = dynamic_cast<TdxBarSubMenuControl*>(ASub->ItemLinks()->BarControl());
    if (menu) pointer_test::WaitFor([menu] { return menu->SelectedLink() != nullptr; });
    return menu;
  }
  void EnterWithAlt() {
    test_support::TypeHandled({VK_MENU});
    pointer_test::WaitFor([this] { return GetActiveBarControl() == MenuBar(); });
  }

  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Menu = nullptr;
  TdxBarSubItem *File = nullptr, *Edit = nullptr;
  TEdit* Text = nullptr;
  TCounter Counter;
};

// Another window taking the activation ends the keyboard navigation: the
// next arrow key goes to whatever has the focus, not to the menu.
TEST_F(NavigationInput, ActivatingAnotherWindowEndsKeyboardNavigation) {
  EnterWithAlt();
  ASSERT_TRUE(Controller()->NavigationMode());
  ASSERT_NE(Controller()->GetSelectedObject(), nullptr);
  THostForm* other = MakeForm();
  other->SetBounds(600, 80, 200, 150);
  other->Show();
  SetForegroundWindow(other->Handle());
  pointer_test::WaitFor([other] { return GetForegroundWindow() == other->Handle(); });
  test_support::PumpFor(50);
  EXPECT_EQ(Controller()->GetSelectedObject(), nullptr) << "the selection went with the activation";
  EXPECT_FALSE(Controller()->IsNavigatedBarControl(MenuBar()));
  EXPECT_EQ(GetActiveBarControl(), nullptr);
  EXPECT_EQ(MenuBar()->SelectedLink(), nullptr);
  other->Free();
}

TEST_F(NavigationInput, AltPressedAndReleasedSelectsFileAndStartsNavigation) {
  EnterWithAlt();
  ASSERT_EQ(GetActiveBarControl(), MenuBar());
  EXPECT_EQ(MenuBar()->SelectedLink(), MenuLink(0));
  EXPECT_TRUE(Controller()->NavigationMode());
  EXPECT_TRUE(Controller()->IsNavigatedBarControl(MenuBar()));
  EXPECT_EQ(BarHelperOf(Controller()->GetSelectedObject()),
            BarHelperOf(QueryBarAccessibilityHelper(MenuLink(0)->Control())));
  EXPECT_EQ(GEditKeyUps[VK_MENU], 0) << "the release of Alt selected the menu and went no further";
}

TEST_F(NavigationInput, RightDownAndEnterOpenAMenuAndRunItsItem) {
  EnterWithAlt();
  test_support::TypeHandled({VK_RIGHT});
  EXPECT_EQ(MenuBar()->SelectedLink(), MenuLink(1));
  TdxBarSubMenuControl* menu = DownOpens(Edit);
  ASSERT_NE(menu, nullptr) << "Down opened the Edit menu";
  EXPECT_EQ(menu->SelectedLink(), Edit->ItemLinks()->Links(0));
  test_support::TypeHandled({VK_RETURN});
  pointer_test::WaitFor([this] { return Counter.Clicks[L"Cu&t"] > 0; });
  EXPECT_EQ(Counter.Clicks[L"Cu&t"], 1);
  EXPECT_EQ(Counter.Clicks.size(), 1u);
  EXPECT_EQ(GetActiveBarControl(), nullptr);
  EXPECT_EQ(GEditKeyDowns[VK_RETURN] + GEditKeyUps[VK_RETURN], 0) << "Enter went to the menu alone";
}

// F1 in an open menu asks for the help of its selected item and closes the menu.
TEST_F(NavigationInput, F1InAnOpenMenuAsksForTheSelectedItemsHelp) {
  File->ItemLinks()->Links(0)->Item()->SetHelpContext(21);
  THelpRecorder help;
  EnterWithAlt();
  TdxBarSubMenuControl* menu = DownOpens(File);
  ASSERT_NE(menu, nullptr) << "Down opened the File menu";
  ASSERT_EQ(menu->SelectedLink(), File->ItemLinks()->Links(0));
  test_support::TypeHandled({VK_F1});
  pointer_test::WaitFor([&] { return !help.Requests().empty(); });
  ASSERT_EQ(help.Requests().size(), 1u);
  EXPECT_EQ(help.Requests()[0].Command, UINT(HELP_CONTEXT));
  EXPECT_EQ(help.Requests()[0].Data, 21u);
  EXPECT_EQ(GetActiveBarControl(), nullptr) << "the menu closed for the help";
}

TEST_F(NavigationInput, AltWithAnotherKeyBeforeItsReleaseDoesNotSelect) {
  Sequence({{VK_MENU, true}, {'Q', true}, {'Q', false}, {VK_MENU, false}});
  test_support::PumpFor(100);
  EXPECT_EQ(GetActiveBarControl(), nullptr);
  EXPECT_FALSE(Controller()->IsNavigatedBarControl(MenuBar()));
  EXPECT_FALSE(dxBarMenuKeyAlone());
}

TEST_F(NavigationInput, EscapeLeavesAndTheSwallowedKeysNeverReachTheEdit) {
  EnterWithAlt();
  test_support::TypeHandled({VK_RIGHT});
  test_support::TypeHandled({VK_ESCAPE});
  pointer_test::WaitFor([] { return GetActiveBarControl() == nullptr; });
  EXPECT_EQ(GetActiveBarControl(), nullptr);
  EXPECT_EQ(GEditKeyDowns[VK_RIGHT] + GEditKeyUps[VK_RIGHT], 0);
  EXPECT_EQ(GEditKeyDowns[VK_ESCAPE], 0);
  EXPECT_EQ(GEditKeyUps[VK_ESCAPE], 0) << "the release of the key that closed the menu is swallowed too";
  EXPECT_TRUE(Counter.Clicks.empty());
  // The next key is the edit's again.
  test_support::TypeHandled({VK_RIGHT});
  EXPECT_EQ(GEditKeyDowns[VK_RIGHT], 1);
}

TEST_F(NavigationInput, F10ReachesTheFormWithoutUseF10ForMenuAndShiftF10NeverOpensTheMenu) {
  Manager->UseF10ForMenu = false;
  test_support::TypeHandled({VK_F10});
  EXPECT_EQ(GetActiveBarControl(), nullptr);
  EXPECT_EQ(GEditKeyDowns[VK_F10], 1) << "F10 went to the form";
  Manager->UseF10ForMenu = true;
  test_support::TypeHandled({VK_SHIFT, VK_F10});
  EXPECT_EQ(GetActiveBarControl(), nullptr) << "Shift+F10 is not menu activation";
  EXPECT_EQ(GEditKeyDowns[VK_F10], 2);
  test_support::TypeHandled({VK_F10});
  pointer_test::WaitFor([this] { return GetActiveBarControl() == MenuBar(); });
  EXPECT_EQ(GetActiveBarControl(), MenuBar()) << "a bare F10 with UseF10ForMenu selects the menu";
  EXPECT_EQ(MenuBar()->SelectedLink(), MenuLink(0));
}

TEST_F(NavigationInput, TabMovesInAMenuAndRightAndLeftGoOnToTheNeighbouringMenus) {
  EnterWithAlt();
  test_support::TypeHandled({VK_DOWN});
  pointer_test::WaitFor([this] { return File->ItemLinks()->BarControl() != nullptr; });
  auto* menu = dynamic_cast<TdxBarSubMenuControl*>(File->ItemLinks()->BarControl());
  ASSERT_NE(menu, nullptr);
  pointer_test::WaitFor([&] { return menu->SelectedLink() != nullptr; });
  ASSERT_EQ(menu->SelectedLink(), File->ItemLinks()->Links(0));
  Controller()->HandleKey(VK_TAB, TShiftState());
  EXPECT_EQ(menu->SelectedLink(), File->ItemLinks()->Links(1));
  Controller()->HandleKey(VK_TAB, TShiftState());
  EXPECT_EQ(menu->SelectedLink(), File->ItemLinks()->Links(0)) << "wrapping round";
  Controller()->HandleKey(VK_TAB, TShiftState{ssShift});
  EXPECT_EQ(menu->SelectedLink(), File->ItemLinks()->Links(1));
  test_support::TypeHandled({VK_RIGHT});
  pointer_test::WaitFor([this] { return Edit->ItemLinks()->BarControl() != nullptr; });
  EXPECT_NE(Edit->ItemLinks()->BarControl(), nullptr) << "Right in a menu goes on to the next menu of the bar";
  EXPECT_EQ(File->ItemLinks()->BarControl(), nullptr);
  test_support::TypeHandled({VK_LEFT});
  pointer_test::WaitFor([this] { return File->ItemLinks()->BarControl() != nullptr; });
  EXPECT_NE(File->ItemLinks()->BarControl(), nullptr) << "and Left back";
  EXPECT_EQ(Edit->ItemLinks()->BarControl(), nullptr);
  EXPECT_TRUE(Counter.Clicks.empty());
}

TEST_F(NavigationInput, ASubItemsKeyTipOpensItsMenu) {
  EnterWithAlt();
  TdxBarKeyTipInfo info;
  BarHelperOf(QueryBarAccessibilityHelper(MenuLink(1)->Control()))->GetKeyTipInfo(info);
  EXPECT_EQ(info.KeyTip, L"E");
  ASSERT_TRUE(info.OnExecute);
  info.OnExecute(nullptr);
  pointer_test::WaitFor([this] { return Edit->ItemLinks()->BarControl() != nullptr; });
  TCustomdxBarControl* menu = Edit->ItemLinks()->BarControl();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetActiveBarControl(), menu);
  EXPECT_TRUE(Counter.Clicks.empty()) << "opening runs nothing";
}

// A menu opened by the mouse has nothing selected: Up (Left, turned for the
// menu) starts at its first item as Down does, not at its last.
TEST_F(NavigationInput, UpInAMenuWithNothingSelectedSelectsTheFirstItem) {
  for (WORD key : {WORD(VK_UP), WORD(VK_DOWN)}) {
    SCOPED_TRACE(key == VK_UP ? "Up" : "Down");
    const TRect r = MenuLink(0)->ItemRect();
    const TPoint centre = MenuBar()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    pointer_test::MoveTo(centre);
    pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
    pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
    pointer_test::WaitFor([this] { return File->ItemLinks()->BarControl() != nullptr; });
    auto* menu = dynamic_cast<TdxBarSubMenuControl*>(File->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    pointer_test::MoveTo(TPoint{centre.X + 300, centre.Y + 200});
    ASSERT_EQ(menu->SelectedLink(), nullptr) << "opened by the mouse, nothing selected";
    test_support::TypeHandled({key});
    EXPECT_EQ(menu->SelectedLink(), File->ItemLinks()->Links(0));
    test_support::TypeHandled({VK_ESCAPE});
    test_support::TypeHandled({VK_ESCAPE});
    pointer_test::WaitFor([this] { return File->ItemLinks()->BarControl() == nullptr; });
    Text->SetFocus();
    test_support::PumpFor(50);
  }
  EXPECT_TRUE(Counter.Clicks.empty());
}

// --- The thread hooks, set only once input can reach a manager ---------------------------
// Each case types or clicks at the moment the hooks must have come: a key a
// hook misses goes to the focused edit instead.

// A shown, active form with a focused edit; the forms the cases add.
class InputHooks : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(dxBarManagerCount(), 0);
    ASSERT_EQ(dxBarKeyboardHook(), nullptr);
    GMessageHook = SetWindowsHookExW(WH_GETMESSAGE, &WatchMessages, nullptr, GetCurrentThreadId());
  }
  void TearDown() override {
    UnhookWindowsHookEx(GMessageHook);
    GEdit = nullptr;
    if (GetBarNavigationController()) GetBarNavigationController()->EndKeyboardControl();
    for (THostForm* form : Forms) form->Free();
  }
  THostForm* AddForm(int X) {
    THostForm* form = MakeForm();
    form->SetBounds(X, 80, 300, 240);
    Forms.push_back(form);
    return form;
  }
  // Shows AForm in front with an edit holding the focus.
  void ShowWithFocusedEdit(THostForm* AForm) {
    auto* text = new TEdit(AForm);
    text->SetParent(AForm);
    text->SetBounds(20, 120, 200, 24);
    AForm->Show();
    SetForegroundWindow(AForm->Handle());
    pointer_test::WaitFor([AForm] { return GetForegroundWindow() == AForm->Handle(); });
    text->SetFocus();
    // Alt and F10 the bars miss stop there rather than start the form's own menu loop.
    GEdit = text->Handle();
    test_support::PumpFor(50);
  }
  TdxBarButton* AddButton(TdxBarManager* AManager, TdxBarItemLinks* ALinks, const String& ACaption,
                          uint16_t AShortCut = 0) {
    auto* item = new TdxBarButton(AManager->Owner());
    item->SetBarManager(AManager);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    item->SetShortCut(AShortCut);
    item->SetOnClick(TNotifyEvent(&Counter, &TCounter::Click));
    if (ALinks) ALinks->AddItem(item);
    return item;
  }
  // A bar docked on AManager's form with "&View", and "Keyed" under Ctrl+K.
  TdxBarControl* AddBar(TdxBarManager* AManager, bool AMainMenu) {
    TdxBar* bar = AManager->Bars()->Add();
    bar->SetIsMainMenu(AMainMenu);
    AddButton(AManager, bar->ItemLinks(), L"&View");
    AddButton(AManager, bar->ItemLinks(), L"Keyed", uint16_t(0x4000 | 'K'));
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
    return static_cast<TdxBarControl*>(bar->GetBarControl());
  }
  int Clicks() const {
    int total = 0;
    for (const auto& [caption, count] : Counter.Clicks) total += count;
    return total;
  }

  std::vector<THostForm*> Forms;
  TCounter Counter;
};

// The form that holds the manager comes on screen after it: its shortcuts,
// Alt and F10 reach the bars from the first key.
TEST_F(InputHooks, ShortcutsAltAndF10WorkOnAFormShownAfterItsManager) {
  THostForm* form = AddForm(80);
  auto* manager = new TdxBarManager(form);
  manager->UseF10ForMenu = true;
  TdxBarControl* menu = AddBar(manager, true);
  EXPECT_EQ(dxBarKeyboardHook(), nullptr) << "nothing on screen yet";
  ShowWithFocusedEdit(form);
  test_support::TypeHandled({VK_CONTROL, 'K'});
  EXPECT_EQ(Counter.Clicks[L"Keyed"], 1) << "Ctrl+K ran the item";
  test_support::TypeHandled({VK_MENU});
  pointer_test::WaitFor([menu] { return GetActiveBarControl() == menu; });
  EXPECT_EQ(GetActiveBarControl(), menu) << "Alt selected the main menu";
  test_support::TypeHandled({VK_ESCAPE});
  pointer_test::WaitFor([] { return GetActiveBarControl() == nullptr; });
  test_support::TypeHandled({VK_F10});
  pointer_test::WaitFor([menu] { return GetActiveBarControl() == menu; });
  EXPECT_EQ(GetActiveBarControl(), menu) << "F10 selected the main menu";
}

// A manager made on a form already active takes the next key.
TEST_F(InputHooks, AManagerMadeOnTheActiveFormTakesItsShortcutsAtOnce) {
  THostForm* form = AddForm(80);
  ShowWithFocusedEdit(form);
  AddBar(new TdxBarManager(form), false);
  test_support::TypeHandled({VK_CONTROL, 'K'});
  EXPECT_EQ(Counter.Clicks[L"Keyed"], 1) << "Ctrl+K ran the item";
}

// A panel holding its own manager, made off screen and then put on the
// active form: its toolbar's shortcut runs while the form's edit keeps the focus.
TEST_F(InputHooks, AManagerOnAPanelPutOnTheActiveFormTakesItsShortcuts) {
  THostForm* form = AddForm(80);
  ShowWithFocusedEdit(form);
  auto* panel = new TPanel(form);
  panel->SetBounds(0, 0, 300, 60);
  AddBar(new TdxBarManager(panel), false);
  EXPECT_EQ(dxBarKeyboardHook(), nullptr) << "the panel is on no form yet";
  panel->SetParent(form);
  test_support::PumpFor(50);
  ASSERT_EQ(GetFocus(), GEdit);
  test_support::TypeHandled({VK_CONTROL, 'K'});
  EXPECT_EQ(Counter.Clicks[L"Keyed"], 1) << "Ctrl+K ran the panel's item";
}

// The pop-up menu of a manager whose form never showed: the arrows and Enter
// choose in it, and a press on the active form beside closes it.
TEST_F(InputHooks, APopupMenuOfAHiddenFormsManagerTakesKeysAndAClickOutsideClosesIt) {
  THostForm* front = AddForm(80);
  ShowWithFocusedEdit(front);
  THostForm* hidden = AddForm(420);
  auto* manager = new TdxBarManager(hidden);
  auto* popup = new TdxBarPopupMenu(hidden);
  popup->SetBarManager(manager);
  AddButton(manager, popup->ItemLinks(), L"First");
  AddButton(manager, popup->ItemLinks(), L"Second");
  EXPECT_EQ(dxBarKeyboardHook(), nullptr) << "the manager's form is hidden";
  popup->PopupEx(400, 300, 0, 0, false, nullptr, false, nullptr);
  ASSERT_NE(popup->GetBarControl(), nullptr);
  test_support::TypeHandled({VK_DOWN});
  test_support::TypeHandled({VK_RETURN});
  pointer_test::WaitFor([this] { return Clicks() == 1; });
  EXPECT_EQ(Clicks(), 1) << "Down and Enter chose an item";
  EXPECT_EQ(popup->GetBarControl(), nullptr);

  if (TCustomdxBarControl* open = GetActiveBarControl()) open->CloseUpChain();
  popup->PopupEx(400, 300, 0, 0, false, nullptr, false, nullptr);
  ASSERT_NE(popup->GetBarControl(), nullptr);
  pointer_test::MoveTo(front->ClientToScreen(TPoint{250, 40}));
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  pointer_test::WaitFor([popup] { return popup->GetBarControl() == nullptr; });
  EXPECT_EQ(popup->GetBarControl(), nullptr) << "the press outside closed the menu";
  EXPECT_EQ(GetActiveBarControl(), nullptr);
  EXPECT_EQ(Clicks(), 1);
}

}  // namespace
