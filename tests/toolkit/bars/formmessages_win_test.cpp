// What a manager does with its form's messages: floating bars hide when
// another program takes the activation and come back with it, a window of our
// own leaves them; bars outside a shrunken work area come back; F1 over a
// button asks for its help through the help dispatcher; font and colour
// changes are taken again; bars wait for the owner's new window; and a
// shortcut of another form of the same top form runs from the keyboard.
#include "HelpService.h"
#include "dxBarAccessibility_win.h"
#include "dxBarSubMenu_win.h"
#include "docking_test_support.h"
#include "support/RealKeys.h"
#include "syscolors_test_support.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

class FormMessagesTest : public testing::Test {
 protected:
  void SetUp() override {
    F = std::make_unique<TDockFixture>();
    F->Form->Show();
    Floating = F->MakeBar({40, 40});
    Floating->SetFloatLeft(F->Form->Left() + 120);
    Floating->SetFloatTop(F->Form->Top() + 150);
    Activate(WA_ACTIVE, nullptr);
    F->Show(Floating, dsNone);
    test_support::Pump();
  }
  void TearDown() override { F.reset(); }
  void Activate(int State, HWND Other) {
    SendMessageW(F->Form->Handle(), WM_ACTIVATE, WPARAM(State), reinterpret_cast<LPARAM>(Other));
  }
  bool FloatingShown() const {
    TCustomdxBarControl* control = Floating->GetBarControl();
    return control && control->HandleAllocated() && IsWindowVisible(control->Handle());
  }
  std::unique_ptr<TDockFixture> F;
  TdxBar* Floating = nullptr;
};

// The desktop window belongs to another process under Wine and Windows alike.
HWND OtherProgramWindow() {
  HWND desktop = GetDesktopWindow();
  return IsOtherProcessWindow(desktop) ? desktop : nullptr;
}

TEST_F(FormMessagesTest, AnotherProgramTakingTheActivationHidesFloatingBars) {
  HWND other = OtherProgramWindow();
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(FloatingShown());
  EXPECT_TRUE(F->Manager->FormActive());
  Activate(WA_INACTIVE, other);
  EXPECT_FALSE(FloatingShown()) << "another program took the activation";
  EXPECT_FALSE(F->Manager->FormActive());
  Activate(WA_ACTIVE, other);
  EXPECT_TRUE(FloatingShown()) << "coming back shows them";
  SendMessageW(F->Form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(FloatingShown()) << "the application lost the activation";
  Activate(WA_ACTIVE, other);
  EXPECT_TRUE(FloatingShown());
}

// A command whose toolbar control writes down each time its bar's window is
// hidden (false) or shown again (true) while it is the selected control.
class TListeningItem : public TFixedItem {
  VAMIRE_CLASS(TListeningItem, TFixedItem)
 public:
  using TFixedItem::TFixedItem;
};
class TListeningControl : public TFixedItemControl {
  VAMIRE_CLASS(TListeningControl, TFixedItemControl)
 public:
  using TFixedItemControl::TFixedItemControl;
  void ParentShown(bool Visible) override { Heard.push_back(Visible); }
  std::vector<bool> Heard;
};

TEST_F(FormMessagesTest, TheSelectedControlHearsItsFloatingBarGoAndComeBack) {
  RegisterBarItem(TListeningItem::StaticClass(), TListeningControl::StaticClass(), false);
  auto* item = new TListeningItem(F->Form);
  item->SetCategory(0);
  TdxBarItemLink* link = Floating->ItemLinks()->AddItem(item);
  test_support::Pump();
  TCustomdxBarControl* bar = Floating->GetBarControl();
  auto* listening = dynamic_cast<TListeningControl*>(link->Control());
  ASSERT_NE(listening, nullptr);
  bar->SetSelectedControl(listening);
  ASSERT_EQ(bar->GetSelectedItemControl(), listening);
  HWND other = OtherProgramWindow();
  ASSERT_NE(other, nullptr);

  Activate(WA_INACTIVE, other);
  ASSERT_FALSE(FloatingShown());
  EXPECT_EQ(listening->Heard, std::vector<bool>{false}) << "told while its bar hides";
  bar->SetSelectedControl(listening);  // the bar's window going took its selection
  Activate(WA_ACTIVE, other);
  ASSERT_TRUE(FloatingShown());
  EXPECT_EQ(listening->Heard, (std::vector<bool>{false, true})) << "and when it shows again";

  bar->SetSelectedControl(nullptr);
  Activate(WA_INACTIVE, other);
  Activate(WA_ACTIVE, other);
  EXPECT_TRUE(FloatingShown());
  EXPECT_EQ(listening->Heard.size(), 2u) << "a control that is not selected hears nothing";
}

// Keyboard navigation belongs to the active form: losing the activation to
// another program ends it, and a cancelled mode stops the key-tip wait.
TEST_F(FormMessagesTest, LosingTheActivationEndsKeyboardNavigationAndKeyTipWaiting) {
  TdxBarNavigationController* navigation = GetBarNavigationController();
  ASSERT_NE(navigation, nullptr);
  IdxBarAccessibilityHelper* root = QueryBarAccessibilityHelper(Floating->GetBarControl());
  ASSERT_NE(root, nullptr);
  navigation->BeginNavigationAt(root);
  navigation->StartKeyTipsWaiting(root);
  ASSERT_NE(navigation->GetSelectedObject(), nullptr);
  ASSERT_TRUE(navigation->IsAwaitingKeyTips());
  Activate(WA_INACTIVE, OtherProgramWindow());
  EXPECT_EQ(navigation->GetSelectedObject(), nullptr) << "the selection goes with the activation";
  EXPECT_FALSE(navigation->IsAwaitingKeyTips());
  EXPECT_EQ(navigation->WaitingTimer(), nullptr);
  Activate(WA_ACTIVE, OtherProgramWindow());

  navigation->StartKeyTipsWaiting(root);
  ASSERT_TRUE(navigation->IsAwaitingKeyTips());
  SendMessageW(F->Form->Handle(), WM_CANCELMODE, 0, 0);
  EXPECT_FALSE(navigation->IsAwaitingKeyTips()) << "a cancelled mode stops the wait";
  EXPECT_FALSE(navigation->IsKeyTipsShown()) << "without showing the key tips";
}

// A window of the form's own that took the activation gives it on to
// another program and takes it back: the form's manager hears both.
TEST_F(FormMessagesTest, AnotherProgramTakingTheActivationFromAWindowOfOurOwnHidesThem) {
  HWND dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_CAPTION, 0, 0, 80, 50, F->Form->Handle(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  Activate(WA_INACTIVE, dialog);
  SendMessageW(dialog, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(F->Form->Handle()));
  EXPECT_TRUE(FloatingShown()) << "the form's own window";
  SendMessageW(dialog, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(OtherProgramWindow()));
  EXPECT_FALSE(FloatingShown()) << "another program took the activation from it";
  SendMessageW(dialog, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(OtherProgramWindow()));
  EXPECT_TRUE(FloatingShown()) << "and back to it";
  DestroyWindow(dialog);
}

TEST_F(FormMessagesTest, AWindowOfOurOwnLeavesThem) {
  HWND dropDown = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, F->Form->Handle(),
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
  Activate(WA_INACTIVE, dropDown);
  EXPECT_TRUE(FloatingShown()) << "a drop-down of our own";
  DestroyWindow(dropDown);
  Activate(WA_ACTIVE, nullptr);
  F->Manager->SetHideFloatingBarsWhenInactive(false);
  Activate(WA_INACTIVE, OtherProgramWindow());
  EXPECT_TRUE(FloatingShown()) << "they stay when the manager does not hide them";
}

TRect GWorkArea;
TRect FixedWorkArea(const TPoint&) { return GWorkArea; }

TEST_F(FormMessagesTest, BarsOutsideTheWorkAreaAreBroughtBack) {
  GWorkArea = TRect{0, 0, 700, 500};
  const TcxWorkAreaReader previous = SetWorkAreaReader(&FixedWorkArea);
  TCustomdxBarControl* control = Floating->GetBarControl();
  control->SetBounds(650, 480, control->Width(), control->Height());
  TdxBar* hidden = F->MakeBar({40});
  hidden->SetDockingStyle(dsNone);
  hidden->SetFloatLeft(-300);
  hidden->SetFloatTop(-200);
  SendMessageW(F->Form->Handle(), WM_DISPLAYCHANGE, 24, MAKELPARAM(700, 500));
  RECT r{};
  GetWindowRect(control->Handle(), &r);
  EXPECT_EQ(r.right, 700);
  EXPECT_EQ(r.bottom, 500);
  EXPECT_EQ(hidden->FloatLeft(), 0) << "a bar without a window moves its float position";
  EXPECT_EQ(hidden->FloatTop(), 0);
  GWorkArea = TRect{100, 100, 100 + control->Width() / 2, 100 + control->Height() / 2};
  SendMessageW(F->Form->Handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  GetWindowRect(control->Handle(), &r);
  EXPECT_EQ(TPoint(r.left, r.top), TPoint(100, 100)) << "too large: top and left win";
  SetWorkAreaReader(previous);
}

// F1 over a toolbar button whose item has context 12, on a form with the help
// caption button (a context pop-up under the button) and on one without.
TEST(FormHelpTest, HelpOverAButtonGoesThroughTheDispatcher) {
  for (bool helpButton : {true, false}) {
    TDockFixture f;
    if (helpButton) f.Form->SetBorderIcons(TBorderIcons{biSystemMenu, biHelp});
    f.Form->Show();
    TdxBar* bar = f.MakeBar({40, 40});
    f.Show(bar, dsTop);
    test_support::Pump();
    TdxBarItemLink* link = bar->ItemLinks()->Links(1);
    link->Item()->SetHelpContext(12);
    // The request for a point of the button (DX from its middle); Bottom: the middle of its bottom edge.
    POINT bottom{};
    auto request = [&](int DX) {
      HWND window = bar->GetBarControl()->Handle();
      const TRect item = link->ItemRect();
      bottom = POINT{(item.Left + item.Right) / 2, item.Bottom};
      POINT at{bottom.x + DX, (item.Top + item.Bottom) / 2};
      ClientToScreen(window, &bottom);
      ClientToScreen(window, &at);
      HELPINFO info{sizeof(info), HELPINFO_WINDOW, 0, window, 0, at};
      SendMessageW(f.Form->Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    };
    THelpRecorder help;
    request(0);
    if (helpButton) {
      ASSERT_EQ(help.Requests().size(), 2u);
      EXPECT_EQ(help.Requests()[0].Command, UINT(HELP_SETPOPUP_POS));
      EXPECT_EQ(help.Requests()[0].Data, ULONG_PTR(MAKELONG(bottom.x, bottom.y))) << "under the button";
      EXPECT_EQ(help.Requests()[1].Command, UINT(HELP_CONTEXTPOPUP));
      EXPECT_EQ(help.Requests()[1].Data, 12u);
    } else {
      ASSERT_EQ(help.Requests().size(), 1u) << "without the help button: the context itself";
      EXPECT_EQ(help.Requests()[0].Command, UINT(HELP_CONTEXT));
      EXPECT_EQ(help.Requests()[0].Data, 12u);
    }
    THelpRecorder none;
    request(-40);
    EXPECT_TRUE(none.Requests().empty()) << "the first button has no context: no help";
  }
}

TEST_F(FormMessagesTest, FontAndColourChangesAreTakenAgain) {
  int fontChanges = 0;
  struct TCounter {
    int* Count;
    void Changed(TObject*, const void*) { ++*Count; }
  } counter{&fontChanges};
  F->Manager->SetUseSystemFont(true);
  F->Manager->SystemFontChangedHandlers()->Add(TcxEventHandler(&counter, &TCounter::Changed));
  SendMessageW(F->Form->Handle(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  EXPECT_EQ(fontChanges, 1) << "the system font is read again";
  SendMessageW(F->Form->Handle(), WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0);
  EXPECT_EQ(fontChanges, 1);

  auto faceBrushColor = [this] {
    LOGBRUSH brush{};
    GetObjectW(F->Manager->FlatBrush(1), sizeof(brush), &brush);
    return brush.lbColor;
  };
  const COLORREF before = faceBrushColor();
  TSysColors colors({{COLOR_BTNFACE, TColor(RGB(200, 40, 40))}, {COLOR_BTNSHADOW, TColor(RGB(90, 10, 10))}});
  EXPECT_EQ(faceBrushColor(), before) << "nothing until the message";
  SendMessageW(F->Form->Handle(), WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_NE(faceBrushColor(), before);
  EXPECT_EQ(faceBrushColor(), COLORREF(ColorToRGB(F->Manager->GetFlatFaceColor())));
}

TEST_F(FormMessagesTest, BarsHiddenWithTheOwnersWindowComeBackWithTheNext) {
  TdxBar* bar = F->MakeBar({40});
  F->Manager->AddBarToRestoringList(bar);
  EXPECT_TRUE(F->Manager->HasRestoringList());
  EXPECT_FALSE(bar->Visible());
  F->Form->RecreateWnd();
  F->Form->HandleNeeded();
  EXPECT_TRUE(bar->Visible()) << "the new window's WM_CREATE brought it back";
  EXPECT_FALSE(F->Manager->HasRestoringList()) << "the list goes once empty";
  EXPECT_FALSE(F->Manager->IsRestoringHiddenBars());
}

// What a manager reports of its bars' visibility: each bar and whether it
// stood in the restoring list when it was shown again.
class TVisibilityLog : public TObject {
 public:
  void Changed(TdxBarManager* Sender, TdxBar* ABar) {
    Entries.push_back({ABar, ABar->Visible(), Sender->IsRestoringHiddenBars()});
  }
  struct Entry {
    TdxBar* Bar;
    bool Visible, Restoring;
  };
  std::vector<Entry> Entries;
};

// The form's window made again: the bars showing go with the old window and
// come back with the new one, where they were; a bar hidden before stays hidden.
TEST_F(FormMessagesTest, TheOwnersWindowGoingTakesItsShownBarsToTheNext) {
  TdxBar* docked = F->MakeBar({40, 40});
  F->Show(docked, dsTop);
  TdxBar* hidden = F->MakeBar({40});
  test_support::Pump();
  ASSERT_TRUE(FloatingShown());
  const int floatLeft = Floating->FloatLeft(), floatTop = Floating->FloatTop();
  TVisibilityLog log;
  F->Manager->OnBarVisibleChange = TdxBarEvent(&log, &TVisibilityLog::Changed);
  F->Form->RecreateWnd();
  F->Form->HandleNeeded();
  test_support::Pump();
  F->Manager->OnBarVisibleChange = TdxBarEvent();
  auto seen = [&](TdxBar* ABar) {
    std::vector<std::pair<bool, bool>> changes;
    for (const TVisibilityLog::Entry& e : log.Entries)
      if (e.Bar == ABar) changes.push_back({e.Visible, e.Restoring});
    return changes;
  };
  const std::vector<std::pair<bool, bool>> hiddenThenRestored{{false, false}, {true, true}};
  EXPECT_EQ(seen(Floating), hiddenThenRestored) << "hidden with the old window, shown by the new one's creation";
  EXPECT_EQ(seen(docked), hiddenThenRestored);
  EXPECT_TRUE(seen(hidden).empty());
  EXPECT_FALSE(F->Manager->HasRestoringList());
  EXPECT_FALSE(hidden->Visible());
  EXPECT_EQ(docked->DockingStyle(), dsTop);
  ASSERT_NE(docked->GetBarControl(), nullptr);
  EXPECT_TRUE(docked->GetBarControl()->HandleAllocated());
  EXPECT_TRUE(FloatingShown()) << "the floating bar shows again";
  EXPECT_EQ(Floating->DockingStyle(), dsNone);
  EXPECT_EQ(TPoint(Floating->FloatLeft(), Floating->FloatTop()), TPoint(floatLeft, floatTop));
  Activate(WA_INACTIVE, OtherProgramWindow());
  EXPECT_FALSE(FloatingShown()) << "the new window is heard as the old one was";
}

// The application's activation as the bars keep it, heard through the form's window.
TEST_F(FormMessagesTest, TheApplicationsActivationIsHeardThroughTheForm) {
  SendMessageW(F->Form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(dxBarApplicationActive());
  Activate(WA_INACTIVE, OtherProgramWindow());
  EXPECT_TRUE(dxBarOtherProcessActive()) << "another program took the activation";
  EXPECT_FALSE(ApplicationHasActiveWindow());
  SendMessageW(F->Form->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(dxBarApplicationActive());
  EXPECT_FALSE(dxBarOtherProcessActive());
}

// Two forms inside one top form and a form of its own: the ring of the same top form.
class ManagerRingTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterFixedKind();
    Top = MakeForm();
    Top->SetBounds(60, 60, 600, 400);
    Inner = TCustomForm::Create<THostForm>(nullptr);
    Inner->SetParent(Top);
    Inner->SetBounds(10, 100, 400, 200);
    Inner->HandleNeeded();
    Alone = MakeForm();
    TopManager = new TdxBarManager(Top);
    InnerManager = new TdxBarManager(Inner);
    AloneManager = new TdxBarManager(Alone);
    for (TdxBarManager* m : {TopManager, InnerManager, AloneManager}) m->SetStyle(bmsStandard);
  }
  void TearDown() override {
    Alone->Free();
    Inner->Free();
    Top->Free();
  }
  // An edit on the top form, made before the forms show.
  TEdit* AddEdit() {
    auto* edit = new TEdit(Top);
    edit->SetParent(Top);
    edit->SetBounds(10, 10, 100, 24);
    return edit;
  }
  // Shows the forms and focuses the edit.
  void ShowAndFocus(TEdit* AEdit) {
    Top->Show();
    Inner->Show();
    SetForegroundWindow(Top->Handle());
    AEdit->SetFocus();
    test_support::PumpFor(50);
    ASSERT_EQ(GetFocus(), AEdit->Handle());
  }
  THostForm *Top = nullptr, *Inner = nullptr, *Alone = nullptr;
  TdxBarManager *TopManager = nullptr, *InnerManager = nullptr, *AloneManager = nullptr;
};

// The manager of a form inside another follows the top form's activation
// (its floating bars hide and come back) though the top form has no manager
// of its own, whether the inner form was put inside before its manager came
// or after.
TEST(InnerFormTest, AnInnerFormsManagerFollowsTheTopFormsActivation) {
  RegisterFixedKind();
  THostForm* host = MakeForm();
  host->SetBounds(60, 60, 600, 400);
  const HWND other = OtherProgramWindow();
  for (bool managerFirst : {false, true}) {
    THostForm* inner = TCustomForm::Create<THostForm>(nullptr);
    TdxBarManager* manager = nullptr;
    if (managerFirst) manager = new TdxBarManager(inner);
    inner->SetParent(host);
    inner->SetBounds(10, 10, 300, 200);
    inner->HandleNeeded();
    if (!managerFirst) manager = new TdxBarManager(inner);
    manager->SetStyle(bmsStandard);
    host->Show();
    inner->Show();
    auto activate = [host](int State, HWND Other) {
      SendMessageW(host->Handle(), WM_ACTIVATE, WPARAM(State), reinterpret_cast<LPARAM>(Other));
    };
    activate(WA_ACTIVE, nullptr);
    TdxBar* bar = manager->Bars()->Add();
    auto* item = new TFixedItem(inner);
    item->SetCategory(0);
    bar->ItemLinks()->AddItem(item);
    bar->SetFloatLeft(host->Left() + 100);
    bar->SetFloatTop(host->Top() + 420);
    bar->SetDockingStyle(dsNone);
    bar->SetVisible(true);
    test_support::Pump();
    auto shown = [bar] {
      TCustomdxBarControl* control = bar->GetBarControl();
      return control && control->HandleAllocated() && IsWindowVisible(control->Handle());
    };
    const char* when = managerFirst ? "put inside after its manager came" : "inside before";
    ASSERT_TRUE(shown()) << when;
    activate(WA_INACTIVE, other);
    EXPECT_FALSE(shown()) << when;
    activate(WA_ACTIVE, other);
    EXPECT_TRUE(shown()) << when;
    inner->Free();
  }
  host->Free();
}

TEST_F(ManagerRingTest, NextManagerStaysWithinTheTopForm) {
  TdxBarManagerList* list = dxBarManagerList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->NextManager(TopManager, true), InnerManager);
  EXPECT_EQ(list->NextManager(InnerManager, true), TopManager) << "past the end it starts again";
  EXPECT_EQ(list->NextManager(TopManager, false), InnerManager);
  EXPECT_EQ(list->NextManager(AloneManager, true), AloneManager) << "alone in its top form";
  EXPECT_EQ(list->GetCustomizingManager(), nullptr);
  InnerManager->SetCustomizing(true);
  EXPECT_EQ(list->GetCustomizingManager(), InnerManager);
  InnerManager->SetCustomizing(false);
}

// A pop-up menu class that takes Ctrl+M itself when its manager searches.
class TShortCutTakingMenu : public TdxBarPopupMenu {
 public:
  using TdxBarPopupMenu::TdxBarPopupMenu;
  bool HandleManagerShortCut(uint16_t AShortCut) override {
    ++Asked;
    return AShortCut == (uint16_t('M') | 0x4000);
  }
  int Asked = 0;
};

TEST_F(ManagerRingTest, AMenuOfTheManagerIsAskedForAShortCutNobodyElseTakes) {
  auto* menu = new TShortCutTakingMenu(Top);
  menu->SetBarManager(TopManager);
  ShowAndFocus(AddEdit());
  test_support::TypeHandled({VK_CONTROL, 'M'});
  EXPECT_GE(menu->Asked, 1) << "the manager's search asks the menu";
  EXPECT_TRUE(ExecuteShortCut(TopManager, uint16_t('M') | 0x4000)) << "the menu took it";
  EXPECT_FALSE(ExecuteShortCut(TopManager, uint16_t('J') | 0x4000)) << "nobody takes another";
}

TEST_F(ManagerRingTest, AShortCutOfAnotherFormOfTheSameTopFormRuns) {
  TdxBar* bar = InnerManager->Bars()->Add();
  auto* item = new TFixedItem(Inner);
  item->SetCategory(0);
  item->SetShortCut(uint16_t('K') | 0x4000);
  bar->ItemLinks()->AddItem(item);
  bar->SetDockingStyle(dsTop);
  bar->SetVisible(true);
  TEdit* edit = AddEdit();
  EXPECT_FALSE(ExecuteShortCut(AloneManager, uint16_t('K') | 0x4000)) << "another top form's shortcut is not ours";
  EXPECT_EQ(item->Clicks, 0);
  ShowAndFocus(edit);
  test_support::TypeHandled({VK_CONTROL, 'K'});
  EXPECT_EQ(item->Clicks, 1) << "found through the ring from the focused form's manager";
  EXPECT_TRUE(ExecuteShortCut(TopManager, uint16_t('K') | 0x4000));
  EXPECT_EQ(item->Clicks, 2);
  EXPECT_FALSE(ExecuteShortCut(TopManager, uint16_t('J') | 0x4000)) << "nobody takes it";
}

}  // namespace
