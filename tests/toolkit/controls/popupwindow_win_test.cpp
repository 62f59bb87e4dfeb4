// The container unit's drop-down window: placed under its owner (above it
// when the work area has no room below) without taking the activation; a
// capture-focus popup takes the focus and runs its loop until its modal
// result, a close-up request or a deactivation ends it; the thread hooks
// close popups on a click elsewhere (real pointer input), a press on the
// owner's caption, the owner hidden or closed and the program deactivated;
// an owner freed while its popup is open leaves nothing behind; and an open
// popup with a list, captured to "controls_popup_list.png".
#include <thread>

#include "ExtCtrls.h"
#include "Menus.h"
#include "support/RealKeys.h"
#include "popuplist_test_support.h"

using namespace controls_test;
using namespace popuplist_test;

namespace {

const auto* const kUnits = testing::AddGlobalTestEnvironment(new TPopupUnits);

TRect& InjectedArea() {
  static TRect area;
  return area;
}
TRect ReadInjectedArea(const TPoint&) { return InjectedArea(); }

// A popup that logs what happens to it and may swallow outside clicks.
class TLoggingPopup : public TcxCustomPopupWindow {
  VAMIRE_CLASS(TLoggingPopup, TcxCustomPopupWindow)
 public:
  TLoggingPopup(TWinControl* AOwner, std::vector<std::string>* ALog, std::string AName)
      : TcxCustomPopupWindow(AOwner), FLog(ALog), FName(std::move(AName)) {
    SetBounds(0, 0, 120, 80);
  }
  static void* operator new(std::size_t Size) { return TQuarantine::Allocate(Size); }
  static void operator delete(void* P) { TQuarantine::Keep(P); }
  bool Swallow = false;
  bool AdjustToWorkArea = false;
  int OutsideClicks = 0;
  // Window-position changes that moved it in the z-order.
  int ZOrderMoves = 0;
  using TcxCustomPopupWindow::CorrectBoundsToWorkArea;

 protected:
  bool AdjustsToWorkArea() override { return AdjustToWorkArea; }
  bool HandleOutsideClick(HWND, UINT, const TPoint&, TShiftState) override {
    ++OutsideClicks;
    return Swallow;
  }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_WINDOWPOSCHANGING && !(reinterpret_cast<WINDOWPOS*>(Message.LParam)->flags & SWP_NOZORDER))
      ++ZOrderMoves;
    TcxCustomPopupWindow::WndProc(Message);
  }
  void NotifyShowing() override {
    FLog->push_back(FName + " showing");
    TcxCustomPopupWindow::NotifyShowing();
  }
  void NotifyClosing() override {
    FLog->push_back(FName + " closing");
    TcxCustomPopupWindow::NotifyClosing();
  }

 private:
  std::vector<std::string>* FLog;
  std::string FName;
};

class PopupWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    previousArea = SetWorkAreaReader(&ReadInjectedArea);
    InjectedArea() = TRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    form = TCustomForm::Create<TCountingForm>(nullptr);
    form->SetBounds(60, 60, 420, 320);
    owner = new TCountingEdit(form);
    owner->SetParent(form);
    owner->SetBounds(20, 40, 150, 21);
    other = new TCountingEdit(form);
    other->SetParent(form);
    other->SetBounds(20, 200, 150, 21);
    form->Show();
    SetForegroundWindow(form->Handle());
    Pump();
  }
  void TearDown() override {
    for (TLoggingPopup* p : popups) delete p;
    ReleaseCapture();
    delete form;
    Pump();
    SetWorkAreaReader(previousArea);
    EXPECT_TRUE(VisiblePopups().empty());
  }
  TLoggingPopup* MakePopup(TWinControl* AOwner, bool ACaptureFocus, std::string AName = "popup") {
    auto* popup = new TLoggingPopup(AOwner, &log, std::move(AName));
    popup->SetCaptureFocus(ACaptureFocus);
    popups.push_back(popup);
    return popup;
  }
  TRect OwnerOnScreen() const {
    RECT r;
    GetWindowRect(owner->Handle(), &r);
    return TRect{r.left, r.top, r.right, r.bottom};
  }

  TcxWorkAreaReader previousArea = nullptr;
  TCountingForm* form = nullptr;
  TCountingEdit* owner = nullptr;
  TCountingEdit* other = nullptr;
  std::vector<TLoggingPopup*> popups;
  std::vector<std::string> log;
};

TEST_F(PopupWindowTest, OpensUnderItsOwnerOrAboveWithoutTakingTheActivation) {
  const TRect o = OwnerOnScreen();
  struct TCase {
    const char* What;
    int AreaBottom;
    int ExpectedTop;
  };
  for (const TCase c : {TCase{"room below", GetSystemMetrics(SM_CYSCREEN), o.Bottom},
                        TCase{"no room below", o.Bottom + 40, o.Top - 80}}) {
    SCOPED_TRACE(c.What);
    InjectedArea().Bottom = c.AreaBottom;
    TLoggingPopup* popup = MakePopup(owner, false);
    popup->Popup(nullptr);
    Pump();
    ASSERT_TRUE(IsPopupVisible(popup));
    EXPECT_TRUE(IsWindowVisible(popup->Handle()));
    EXPECT_EQ(popup->BoundsRect(), (TRect{o.Left, c.ExpectedTop, o.Left + 120, c.ExpectedTop + 80}));
    EXPECT_EQ(GetActiveWindow(), form->Handle()) << "shown without activation";
    EXPECT_EQ(GetWindowLongPtrW(popup->Handle(), GWL_STYLE) & (WS_CHILD | WS_POPUP), WS_CHILD);
    EXPECT_NE(GetWindowLongPtrW(popup->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_NE(GetWindowLongPtrW(popup->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    popup->Popup(nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "popup showing"), 1) << "a second show does nothing";
    popup->CloseUp();
    EXPECT_FALSE(IsPopupVisible(popup));
    EXPECT_FALSE(IsWindowVisible(popup->Handle()));
    log.clear();
  }
}

// Owner bounds set by the one who opens it (in the owner's parent's client coordinates) place it.
TEST_F(PopupWindowTest, OwnerBoundsSetByTheOpenerPlaceThePopup) {
  TLoggingPopup* popup = MakePopup(owner, false);
  popup->OwnerBounds = TRect{200, 100, 300, 120};
  popup->Popup(nullptr);
  const TPoint corner = form->ClientToScreen(TPoint{200, 120});
  EXPECT_EQ(popup->BoundsRect().TopLeft(), corner);
  EXPECT_EQ(popup->CalculateOwnerScreenBounds(),
            (TRect{corner.X, corner.Y - 20, corner.X + 100, corner.Y}));
}

TEST_F(PopupWindowTest, ChangingTheModeOfAShownPopupShowsItAgainInTheNewMode) {
  TLoggingPopup* popup = MakePopup(owner, false);
  popup->Popup(nullptr);
  const HWND before = popup->Handle();
  log.clear();
  popup->SetFollowOwnerTopmost(true);
  EXPECT_EQ(log, (std::vector<std::string>{"popup closing", "popup showing"}));
  EXPECT_TRUE(IsPopupVisible(popup));
  EXPECT_TRUE(IsWindowVisible(popup->Handle()));
  EXPECT_NE(popup->Handle(), before) << "the window was made again";
  log.clear();
  popup->SetFollowOwnerTopmost(true);
  EXPECT_TRUE(log.empty()) << "no change, nothing happens";
}

TEST_F(PopupWindowTest, TheFocusGoesToARequestedTabStopElseTheFirstElseThePopup) {
  TLoggingPopup* popup = MakePopup(owner, true);
  auto* first = new TCountingEdit(popup);
  first->SetParent(popup);
  first->SetBounds(5, 5, 60, 21);
  auto* noStop = new TCountingEdit(popup);
  noStop->SetParent(popup);
  noStop->SetBounds(5, 30, 60, 21);
  noStop->SetTabStop(false);
  popup->SetVisible(true);
  EXPECT_EQ(FindPopupFocusControl(popup, first), first);
  EXPECT_EQ(FindPopupFocusControl(popup, noStop), first);
  EXPECT_EQ(FindPopupFocusControl(popup, nullptr), popup);
  first->SetTabStop(false);
  EXPECT_EQ(FindPopupFocusControl(popup, noStop), popup);
  // A window inside a popup stands for its owner's window.
  EXPECT_EQ(GetPopupOwnerWindow(noStop->Handle()), owner->Handle());
  EXPECT_EQ(GetPopupOwnerWindow(other->Handle()), other->Handle());
  popup->SetVisible(false);
}

TEST_F(PopupWindowTest, APopupOfAHiddenOwnerDoesNotShow) {
  TLoggingPopup* popup = MakePopup(owner, false);
  owner->SetVisible(false);
  popup->Popup(nullptr);
  EXPECT_FALSE(IsPopupVisible(popup));
  EXPECT_TRUE(log.empty());
}

TEST_F(PopupWindowTest, ACaptureFocusPopupTakesTheFocusAndLoopsUntilItsModalResult) {
  TLoggingPopup* popup = MakePopup(owner, true);
  auto* inner = new TCountingEdit(popup);
  inner->SetParent(popup);
  inner->SetBounds(10, 10, 80, 21);
  struct TSeen {
    bool Listed = false, Focused = false, Active = false, Owned = false;
  } seen;
  TPopupEvents events;
  events.OnShown = [&](TcxCustomPopupWindow* p) {
    seen = TSeen{IsPopupVisible(p), GetFocus() == inner->Handle() && p->Focused(), GetActiveWindow() == p->Handle(),
                 GetWindow(p->Handle(), GW_OWNER) == form->Handle()};
    p->SetModalResult(mrOk);
  };
  popup->OnPopupShown = TNotifyEvent(&events, &TPopupEvents::Shown);
  popup->Popup(inner);  // returns when the loop ends
  EXPECT_TRUE(seen.Listed);
  EXPECT_TRUE(seen.Focused) << "the requested control has the focus";
  EXPECT_TRUE(seen.Active);
  EXPECT_TRUE(seen.Owned) << "owned by the owner's form";
  EXPECT_EQ(GetWindowLongPtrW(popup->Handle(), GWL_STYLE) & (WS_CHILD | WS_POPUP), WS_POPUP);
  EXPECT_FALSE(IsPopupVisible(popup));
  EXPECT_FALSE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(popup->ModalResult(), mrOk);
}

// A refused close keeps the loop running; the posted close-up request ends it
// and gives the owner WM_SETFOCUS.
TEST_F(PopupWindowTest, ARefusedModalResultKeepsTheLoopAndACloseUpRequestEndsIt) {
  TLoggingPopup* popup = MakePopup(owner, true);
  TPopupEvents events;
  int queries = 0;
  events.OnShown = [&](TcxCustomPopupWindow* p) {
    p->SetModalResult(mrCancel);
    PostPopupCloseUp(p);
  };
  events.OnCloseQuery = [&](bool& CanClose) {
    ++queries;
    CanClose = false;
  };
  popup->OnPopupShown = TNotifyEvent(&events, &TPopupEvents::Shown);
  popup->OnCloseQuery = TCloseQueryEvent(&events, &TPopupEvents::CloseQuery);
  owner->RequestedFocus = 0;
  popup->Popup(nullptr);
  EXPECT_EQ(queries, 1);
  EXPECT_EQ(popup->ModalResult(), mrNone) << "refused: the result goes back to none";
  EXPECT_FALSE(IsPopupVisible(popup));
  EXPECT_EQ(owner->RequestedFocus, 1) << "the request sends the owner WM_SETFOCUS";
}

TEST_F(PopupWindowTest, APopupFreedByItsShownHandlerEndsQuietly) {
  TLoggingPopup* popup = MakePopup(owner, true);
  popups.clear();
  TPopupEvents events;
  events.OnShown = [&](TcxCustomPopupWindow* p) { delete p; };
  popup->OnPopupShown = TNotifyEvent(&events, &TPopupEvents::Shown);
  popup->Popup(nullptr);
  EXPECT_TRUE(VisiblePopups().empty());
  EXPECT_TRUE(TQuarantine::Intact());
}

// A capture-focus popup asked to close (Alt+F4) closes, and the close passes
// on to the owner's window as though the popup were not there.
TEST_F(PopupWindowTest, ClosingACaptureFocusPopupPassesTheCloseToTheOwnersWindow) {
  TLoggingPopup* popup = MakePopup(owner, true);
  TPopupEvents events;
  events.OnShown = [&](TcxCustomPopupWindow* p) { SendMessageW(p->Handle(), WM_CLOSE, 0, 0); };
  popup->OnPopupShown = TNotifyEvent(&events, &TPopupEvents::Shown);
  popup->Popup(nullptr);
  EXPECT_FALSE(IsPopupVisible(popup));
  EXPECT_FALSE(form->Visible()) << "the owner's form was closed too";
}

// Esc while the popup holds the mouse only releases the mouse; the key goes no further.
TEST_F(PopupWindowTest, EscWhileThePopupHoldsTheMouseReleasesItAndIsSwallowed) {
  TLoggingPopup* popup = MakePopup(owner, true);
  auto* inner = new TCountingEdit(popup);
  inner->SetParent(popup);
  inner->SetBounds(10, 10, 80, 21);
  TPopupEvents events;
  HWND captureAfter = HWND(1);
  events.OnShown = [&](TcxCustomPopupWindow* p) {
    SetCapture(p->Handle());
    SendMessageW(inner->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    captureAfter = GetCapture();
    SendMessageW(inner->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    p->SetModalResult(mrCancel);
  };
  popup->OnPopupShown = TNotifyEvent(&events, &TPopupEvents::Shown);
  popup->Popup(inner);
  EXPECT_EQ(captureAfter, nullptr);
  EXPECT_EQ(inner->KeyDowns, std::vector<uint16_t>{VK_ESCAPE}) << "only the second Esc reached the control";
}

struct TMenuClicks {
  int Count = 0;
  void Clicked(TObject*) { ++Count; }
};

// Keys typed into a popup that takes the focus: what the popup leaves goes to
// its owner's form, whose menu runs its shortcut; other keys stay the popup's.
TEST_F(PopupWindowTest, AShortcutThePopupLeavesGoesToTheOwnersForm) {
  auto* menu = new TMainMenu(form);
  auto* file = new TMenuItem(menu);
  file->SetCaption(L"&File");
  menu->Items()->Add(file);
  auto* go = new TMenuItem(menu);
  go->SetCaption(L"&Go");
  go->SetShortCut(ShortCut(uint16_t('K'), TShiftState{ssCtrl}));
  TMenuClicks clicks;
  go->OnClick = TNotifyEvent(&clicks, &TMenuClicks::Clicked);
  file->Add(go);
  form->SetMenu(menu);
  TLoggingPopup* popup = MakePopup(owner, true);
  popup->SetTopLevelMode(false);
  auto* field = new TCountingEdit(popup);
  field->SetParent(popup);
  field->SetBounds(10, 10, 80, 21);
  popup->Popup(field);
  PumpFor(50);
  ASSERT_EQ(GetFocus(), field->Handle());
  test_support::TypeInProgram({VK_CONTROL, uint16_t('K')});
  EXPECT_EQ(clicks.Count, 1) << "the owner's form's menu";
  test_support::TypeInProgram({uint16_t('A')});
  EXPECT_EQ(field->Text(), L"a");
  EXPECT_EQ(clicks.Count, 1);
  popup->CloseUp();
}

TEST_F(PopupWindowTest, ACaptureFocusPopupClosesWhenAnotherWindowTakesTheActivation) {
  TLoggingPopup* popup = MakePopup(owner, true);
  TCountingForm* second = TCustomForm::Create<TCountingForm>(nullptr);
  second->SetBounds(600, 60, 200, 100);
  second->Show();
  TPopupEvents events;
  events.OnShown = [&](TcxCustomPopupWindow*) { SetActiveWindow(second->Handle()); };
  popup->OnPopupShown = TNotifyEvent(&events, &TPopupEvents::Shown);
  popup->Popup(nullptr);
  EXPECT_FALSE(IsPopupVisible(popup));
  delete second;
}

TEST_F(PopupWindowTest, TheOwnersFormKeepsItsActiveCaptionWhileThePopupShows) {
  TLoggingPopup* popup = MakePopup(owner, false);
  popup->Popup(nullptr);
  form->InactiveCaptions = 0;
  SendMessageW(form->Handle(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(form->InactiveCaptions, 0) << "swallowed while the popup shows";
  popup->CloseUp();
  SendMessageW(form->Handle(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(form->InactiveCaptions, 1);
  SendMessageW(form->Handle(), WM_NCACTIVATE, TRUE, 0);
}

// The program losing the activation turns the form's caption inactive even
// when its popup stays open (here a disabled one): that news is posted to the
// form, and the watch in the form's procedure sees posted messages too.
TEST_F(PopupWindowTest, TheProgramsDeactivationReachesTheFormOfAPopupThatStays) {
  TLoggingPopup* popup = MakePopup(owner, false);
  popup->Popup(nullptr);
  ASSERT_TRUE(IsPopupVisible(popup));
  EnableWindow(popup->Handle(), FALSE);
  form->InactiveCaptions = 0;
  SendMessageW(form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  Pump();
  EXPECT_TRUE(IsPopupVisible(popup)) << "a disabled popup stays";
  EXPECT_EQ(form->InactiveCaptions, 1);
  SendMessageW(form->Handle(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(form->InactiveCaptions, 1) << "a caption change sent while the popup shows is still swallowed";
  EnableWindow(popup->Handle(), TRUE);
  popup->CloseUp();
  SendMessageW(form->Handle(), WM_NCACTIVATE, TRUE, 0);
}

// Each message sent in the thread passes a call-window hook: the hooks are
// set only while they have work, and a popup closed from a hook takes them off.
TEST_F(PopupWindowTest, TheHooksAreSetOnlyWhileAPopupShowsOrTheFocusChangeIsLocked) {
  EXPECT_FALSE(ArePopupHooksInstalled());
  LockFocusChange(true);
  EXPECT_TRUE(ArePopupHooksInstalled());
  LockFocusChange(false);
  EXPECT_FALSE(ArePopupHooksInstalled());
  TLoggingPopup* first = MakePopup(owner, false, "first");
  TLoggingPopup* second = MakePopup(other, false, "second");
  first->Popup(nullptr);
  second->Popup(nullptr);
  EXPECT_TRUE(ArePopupHooksInstalled());
  EXPECT_FALSE(IsPopupCallWndProcHookInstalled()) << "the owners' windows are watched instead";
  EXPECT_TRUE(IsPopupWatchingWindow(owner) && IsPopupWatchingWindow(form) && IsPopupWatchingWindow(first));
  first->CloseUp();
  EXPECT_TRUE(ArePopupHooksInstalled()) << "one popup still shows";
  SendMessageW(other->Handle(), WM_SHOWWINDOW, FALSE, 0);
  EXPECT_FALSE(IsPopupVisible(second)) << "closed by the hook";
  EXPECT_FALSE(ArePopupHooksInstalled());
  first->Popup(nullptr);
  EXPECT_TRUE(ArePopupHooksInstalled()) << "set again for the next popup";
  first->CloseUp();
  EXPECT_FALSE(ArePopupHooksInstalled());
  EXPECT_FALSE(IsPopupWatchingWindow(owner) || IsPopupWatchingWindow(form) || IsPopupWatchingWindow(first));
}

// Hidden by the system's show command (WM_SHOWWINDOW) or by the control's
// Visible (a window-position change only): a popup opened from inside the
// owner's popup closes too.
TEST_F(PopupWindowTest, TheRuntimesActivationMessagesAreSwallowedWhileTheFocusChangeIsLocked) {
  LockFocusChange(true);
  EXPECT_EQ(SendMessageW(form->Handle(), CM_ACTIVATE, 0, 0), 1);
  LockFocusChange(false);
  EXPECT_EQ(form->Activations, 0);
  SendMessageW(form->Handle(), CM_ACTIVATE, 0, 0);
  EXPECT_EQ(form->Activations, 1) << "the form's own procedure is back";
  EXPECT_FALSE(IsFocusChangeLocked());
}

TEST_F(PopupWindowTest, HidingTheOwnerClosesItsPopupsAndThoseOpenedFromThem) {
  for (const bool byShowCommand : {true, false}) {
    SCOPED_TRACE(byShowCommand ? "ShowWindow" : "Visible");
    TLoggingPopup* first = MakePopup(owner, false, "first");
    first->SetBounds(0, 0, 160, 90);
    auto* inner = new TCountingEdit(first);
    inner->SetParent(first);
    inner->SetBounds(5, 5, 100, 21);
    TLoggingPopup* second = MakePopup(inner, false, "second");
    first->Popup(nullptr);
    second->Popup(nullptr);
    ASSERT_TRUE(IsPopupVisible(second));
    log.clear();
    if (byShowCommand) {
      ShowWindow(owner->Handle(), SW_HIDE);
      EXPECT_EQ(log, (std::vector<std::string>{"second closing", "first closing"})) << "the newest first";
    } else {
      owner->SetVisible(false);
    }
    EXPECT_TRUE(VisiblePopups().empty());
    owner->SetVisible(true);
    ShowWindow(owner->Handle(), SW_SHOW);
  }
}

// The system tells each top-level window of the thread, the owner's form and
// the popup among them.
TEST_F(PopupWindowTest, TheProgramLosingTheActivationClosesNonCapturingPopups) {
  TLoggingPopup* popup = MakePopup(owner, false);
  for (const bool toPopup : {false, true}) {
    SCOPED_TRACE(toPopup ? "the popup" : "the form");
    popup->Popup(nullptr);
    SendMessageW(toPopup ? popup->Handle() : form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(IsPopupVisible(popup));
  }
}

// Hidden with a parent: the popup of an owner inside a panel closes when the
// panel is hidden, by the system's show command or by its Visible.
TEST_F(PopupWindowTest, HidingAParentOfTheOwnerClosesThePopup) {
  for (const bool byShowCommand : {true, false}) {
    SCOPED_TRACE(byShowCommand ? "ShowWindow" : "Visible");
    auto* outer = new TPanel(form);
    outer->SetParent(form);
    outer->SetBounds(200, 20, 180, 120);
    auto* inner = new TPanel(outer);
    inner->SetParent(outer);
    inner->SetBounds(10, 10, 160, 80);
    auto* edit = new TCountingEdit(inner);
    edit->SetParent(inner);
    edit->SetBounds(5, 5, 100, 21);
    TLoggingPopup* popup = MakePopup(edit, false);
    popup->Popup(nullptr);
    ASSERT_TRUE(IsPopupVisible(popup));
    if (byShowCommand) ShowWindow(outer->Handle(), SW_HIDE);
    else outer->SetVisible(false);
    EXPECT_FALSE(IsPopupVisible(popup));
    delete popup;
    popups.pop_back();
    delete outer;
  }
}

TEST_F(PopupWindowTest, SystemKeysANonCapturingPopupRefusesNeverArrive) {
  TLoggingPopup* popup = MakePopup(owner, false);
  popup->Popup(nullptr);
  for (const WPARAM key : {WPARAM('F'), WPARAM(VK_DOWN), WPARAM(VK_F4), WPARAM(VK_RETURN)})
    PostMessageW(other->Handle(), WM_SYSKEYDOWN, key, 0x20000000);
  Pump();
  EXPECT_EQ(other->SysKeyDowns, (std::vector<uint16_t>{VK_DOWN, VK_F4}));
  popup->CloseUp();
  PostMessageW(other->Handle(), WM_SYSKEYDOWN, 'F', 0x20000000);
  Pump();
  EXPECT_EQ(other->SysKeyDowns.back(), uint16_t('F')) << "no popup: nothing is turned away";
}

// A popup that takes the focus has no system keys to turn away: no message
// hook is set for it, which costs three round trips per message taken.
TEST_F(PopupWindowTest, TheMessageHookIsSetOnlyForAPopupThatLeavesTheFocus) {
  TLoggingPopup* capturing = MakePopup(owner, true, "capturing");
  capturing->SetTopLevelMode(false);
  TLoggingPopup* leaving = MakePopup(other, false, "leaving");
  capturing->Popup(nullptr);
  ASSERT_TRUE(IsPopupVisible(capturing));
  EXPECT_TRUE(ArePopupHooksInstalled()) << "the mouse hook still closes it on a click elsewhere";
  EXPECT_FALSE(IsPopupMessageHookInstalled());
  PostMessageW(capturing->Handle(), WM_SYSKEYDOWN, 'F', 0x20000000);
  leaving->Popup(nullptr);
  EXPECT_TRUE(IsPopupMessageHookInstalled());
  leaving->CloseUp();
  EXPECT_FALSE(IsPopupMessageHookInstalled());
  capturing->CloseUp();
  EXPECT_FALSE(ArePopupHooksInstalled());
}

// Shown, a popup lies over its owner's form, topmost when it leaves the focus
// where it was; its window is put there by one move at most.
TEST_F(PopupWindowTest, ShowingPutsThePopupOverTheFormInOneMove) {
  auto isAbove = [](HWND AWindow, HWND ABelow) {
    for (HWND w = GetWindow(AWindow, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
      if (w == ABelow) return true;
    return false;
  };
  for (const bool capture : {false, true}) {
    SCOPED_TRACE(capture ? "capturing" : "leaving the focus");
    TLoggingPopup* popup = MakePopup(owner, capture);
    popup->SetTopLevelMode(false);
    popup->HandleNeeded();  // a window made floats by a move of its own
    for (int round = 0; round < 2; ++round) {
      popup->ZOrderMoves = 0;
      // The focus stays in the owner's form, as an editor's list leaves it.
      popup->Popup(capture ? static_cast<TWinControl*>(owner) : nullptr);
      ASSERT_TRUE(IsPopupVisible(popup));
      EXPECT_TRUE(isAbove(popup->Handle(), form->Handle()));
      EXPECT_EQ((GetWindowLongPtrW(popup->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, !capture);
      EXPECT_LE(popup->ZOrderMoves, 1) << "round " << round;
      popup->CloseUp();
    }
  }
}

// Read from the system, a snapshot's work area answers for every point of
// its monitor, and a point off every monitor is read as the system reads it.
TEST_F(PopupWindowTest, AWorkAreaSnapshotAnswersAsTheSystem) {
  SetWorkAreaReader(nullptr);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  const TPoint points[] = {{0, 0},   {w - 1, h - 1}, {w / 2, h / 2}, {w, h / 2},
                           {-5000, -40}, {w + 5000, h + 10}, {10, h + 3000}};
  {
    const TcxWorkAreaSnapshot snapshot;
    for (const TPoint& p : points) EXPECT_EQ(cxWorkAreaAt(p), GetWorkAreaAtPoint(p)) << p.X << "," << p.Y;
  }
  for (const TPoint& p : points) EXPECT_EQ(cxWorkAreaAt(p), GetWorkAreaAtPoint(p));
  SetWorkAreaReader(&ReadInjectedArea);
  {
    const TcxWorkAreaSnapshot snapshot;
    InjectedArea() = TRect{0, 0, 640, 480};
    EXPECT_EQ(cxWorkAreaAt(TPoint{5, 5}), (TRect{0, 0, 640, 480}));
    InjectedArea() = TRect{0, 0, 800, 600};
    EXPECT_EQ(cxWorkAreaAt(TPoint{5, 5}), (TRect{0, 0, 640, 480})) << "kept while the snapshot lives";
    EXPECT_EQ(cxWorkAreaAt(TPoint{6, 5}), (TRect{0, 0, 800, 600})) << "another reader's areas are kept by point";
  }
}

TEST_F(PopupWindowTest, TheShownListRefusesNullDoubleAndUnknownPopups) {
  TLoggingPopup* popup = MakePopup(owner, false);
  EXPECT_THROW(AddVisiblePopup(nullptr), EAssertionFailed);
  EXPECT_THROW(RemoveVisiblePopup(popup), EAssertionFailed);
  AddVisiblePopup(popup);
  EXPECT_THROW(AddVisiblePopup(popup), EAssertionFailed);
  RemoveVisiblePopup(popup);
  EXPECT_THROW(RemoveVisiblePopup(nullptr), EAssertionFailed);
}

TEST_F(PopupWindowTest, BoundsAreCutToTheWorkAreaWhenThePopupAsks) {
  InjectedArea() = TRect{0, 0, 800, 600};
  TLoggingPopup* popup = MakePopup(owner, false);
  struct TCase {
    TPoint In;
    bool Adjusts;
    TPoint Out;
    TSize Size;
  };
  for (const TCase c : {TCase{{100, 100}, true, {100, 100}, {120, 80}}, TCase{{-30, -20}, true, {0, 0}, {90, 60}},
                        TCase{{750, 560}, true, {750, 560}, {50, 40}}, TCase{{750, 560}, false, {750, 560}, {120, 80}}}) {
    popup->SetBounds(0, 0, 120, 80);
    popup->AdjustToWorkArea = c.Adjusts;
    TPoint p = c.In;
    popup->CorrectBoundsToWorkArea(p);
    EXPECT_EQ(p, c.Out);
    EXPECT_EQ((TSize{popup->Width(), popup->Height()}), c.Size);
  }
}

// The owner freed while its popup shows: the popup closes and forgets it,
// and nothing later reaches the freed owner (its memory stays poisoned).
TEST_F(PopupWindowTest, AnOwnerFreedWhileThePopupShowsLeavesNothingBehind) {
  auto* doomed = new TQuarantinedEdit(form);
  doomed->SetParent(form);
  doomed->SetBounds(200, 40, 100, 21);
  TLoggingPopup* popup = MakePopup(doomed, false);
  TLoggingPopup* modal = MakePopup(other, true, "modal");
  popup->Popup(nullptr);
  ASSERT_TRUE(IsPopupVisible(popup));
  delete doomed;
  EXPECT_FALSE(IsPopupVisible(popup));
  EXPECT_EQ(popup->OwnerControl(), nullptr);
  // The hooks and the popup keep working without it.
  SendMessageW(form->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  popup->Popup(nullptr);
  EXPECT_FALSE(IsPopupVisible(popup)) << "no owner, no show";
  // A capture-focus popup whose owner goes while its loop runs: the loop ends.
  TPopupEvents events;
  events.OnShown = [&](TcxCustomPopupWindow*) {
    delete other;
    other = nullptr;
  };
  modal->OnPopupShown = TNotifyEvent(&events, &TPopupEvents::Shown);
  modal->Popup(nullptr);
  EXPECT_FALSE(IsPopupVisible(modal));
  EXPECT_EQ(modal->OwnerControl(), nullptr);
  EXPECT_TRUE(TQuarantine::Intact());
}

// D-57: an owner on no form has no form window, so any closed window closes its popup.
TEST_F(PopupWindowTest, APopupWhoseOwnerIsOnNoFormClosesWithAnyClosedWindow) {
  auto* loose = static_cast<TCountingEdit*>(TWinControl::CreateParented(TCountingEdit::StaticClass(), form->Handle()));
  loose->SetBounds(200, 120, 100, 21);
  loose->SetVisible(true);
  TLoggingPopup* popup = MakePopup(loose, false);
  popup->Popup(nullptr);
  ASSERT_TRUE(IsPopupVisible(popup));
  HWND scratch = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SendMessageW(scratch, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsPopupVisible(popup));
  DestroyWindow(scratch);
  delete popup;
  popups.clear();
  delete loose;
}

// --- Real pointer input: the mouse hook ---------------------------------------------------------
class PopupClickTest : public PopupWindowTest {
 protected:
  TLoggingPopup* Open(bool Swallow) {
    TLoggingPopup* popup = MakePopup(owner, false);
    popup->Swallow = Swallow;
    popup->Popup(nullptr);
    Pump();
    return popup;
  }
};

TEST_F(PopupClickTest, AClickElsewhereClosesThePopupAndReachesItsTargetUnlessSwallowed) {
  struct TCase {
    const char* What;
    bool OnOwner;
    bool Swallow;
    bool Reaches;
  };
  int x = 10;
  for (const TCase c : {TCase{"another control", false, false, true}, TCase{"another control, swallowed", false, true, false},
                        TCase{"the owner", true, false, true}, TCase{"the owner, swallow asked", true, true, true}}) {
    SCOPED_TRACE(c.What);
    TLoggingPopup* popup = Open(c.Swallow);
    TCountingEdit* target = c.OnOwner ? owner : other;
    target->MouseDowns = 0;
    // Apart from the last click, so that no two make a double click.
    x += 30;
    ClickAt(target->ClientToScreen(TPoint{x, 10}));
    EXPECT_FALSE(IsPopupVisible(popup));
    EXPECT_EQ(popup->OutsideClicks, 1);
    EXPECT_EQ(target->MouseDowns, c.Reaches ? 1 : 0);
  }
}

TEST_F(PopupClickTest, AClickElsewhereEndsACaptureFocusPopupsLoop) {
  TLoggingPopup* popup = MakePopup(owner, true);
  TPopupEvents events;
  events.OnShown = [&](TcxCustomPopupWindow*) { ClickAt(other->ClientToScreen(TPoint{100, 5})); };
  popup->OnPopupShown = TNotifyEvent(&events, &TPopupEvents::Shown);
  other->MouseDowns = 0;
  popup->Popup(nullptr);  // returns once the click closed it
  EXPECT_FALSE(IsPopupVisible(popup));
  EXPECT_EQ(popup->OutsideClicks, 1);
  EXPECT_EQ(other->MouseDowns, 1);
}

// An owner on a document of a multiple-document frame: a click on another
// document, on the frame's client area or on the frame closes its popup.
TEST_F(PopupClickTest, AClickElsewhereInTheFrameClosesThePopupOfAnOwnerOnADocument) {
  TCustomForm* frame = Application->CreateForm(TCountingForm::StaticClass());
  ASSERT_EQ(Application->MainForm(), frame);
  frame->SetFormStyle(fsMDIForm);
  frame->SetBounds(520, 60, 560, 460);
  frame->Show();
  auto* panel = new TPanel(frame);
  panel->SetAlign(alTop);
  panel->SetHeight(40);
  panel->SetParent(frame);
  auto document = [](const TRect& ABounds) {
    TCustomForm* doc = Application->CreateForm(TCountingForm::StaticClass());
    doc->SetFormStyle(fsMDIChild);
    doc->SetBounds(ABounds.Left, ABounds.Top, ABounds.Right - ABounds.Left, ABounds.Bottom - ABounds.Top);
    doc->Show();
    return doc;
  };
  TCustomForm* first = document(TRect{5, 5, 245, 165});
  TCustomForm* second = document(TRect{260, 5, 500, 165});
  auto* docOwner = new TCountingEdit(first);
  docOwner->SetParent(first);
  docOwner->SetBounds(10, 10, 150, 21);
  SetForegroundWindow(frame->Handle());
  PumpFor(50);
  RECT client;
  GetWindowRect(frame->ClientHandle(), &client);
  const struct {
    const char* What;
    TPoint Point;
  } cases[] = {
      {"another document", second->ClientToScreen(TPoint{100, 60})},
      {"the frame's client area", TPoint{client.left + 100, client.bottom - 40}},
      {"a control of the frame", panel->ClientToScreen(TPoint{200, 20})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TLoggingPopup* popup = MakePopup(docOwner, false);
    popup->Popup(nullptr);
    Pump();
    ASSERT_TRUE(IsPopupVisible(popup));
    ClickAt(c.Point);
    EXPECT_FALSE(IsPopupVisible(popup));
    EXPECT_EQ(popup->OutsideClicks, 1);
  }
  for (TLoggingPopup* p : popups) delete p;
  popups.clear();
  frame->Free();
  Pump();
}

TEST_F(PopupClickTest, AClickInsideThePopupKeepsItOpen) {
  TLoggingPopup* popup = Open(false);
  ClickAt(popup->ClientToScreen(TPoint{30, 30}));
  EXPECT_TRUE(IsPopupVisible(popup));
  EXPECT_EQ(popup->OutsideClicks, 0);
}

TEST_F(PopupClickTest, PressingTheOwnersCaptionToMoveItClosesThePopup) {
  TLoggingPopup* popup = Open(false);
  RECT frame;
  GetWindowRect(form->Handle(), &frame);
  ClickAt(TPoint{(frame.left + frame.right) / 2, frame.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2});
  EXPECT_FALSE(IsPopupVisible(popup));
}

// A window of another thread: clicking it moves the activation away from the
// program's thread, which the system tells the thread's top-level windows.
class TOtherThreadWindow {
 public:
  explicit TOtherThreadWindow(const TRect& ABounds) {
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    FThread = std::thread([this, ABounds, ready] {
      FThreadId = GetCurrentThreadId();
      WNDCLASSW kind{};
      kind.lpfnWndProc = DefWindowProcW;
      kind.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
      kind.lpszClassName = L"OtherThreadWindow";
      RegisterClassW(&kind);
      FWindow = CreateWindowExW(0, kind.lpszClassName, L"other", WS_POPUP | WS_BORDER, ABounds.Left, ABounds.Top,
                                ABounds.Right - ABounds.Left, ABounds.Bottom - ABounds.Top, nullptr, nullptr, nullptr,
                                nullptr);
      ShowWindow(FWindow, SW_SHOWNOACTIVATE);
      SetEvent(ready);
      MSG m;
      while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
      DestroyWindow(FWindow);
    });
    WaitForSingleObject(ready, 5000);
    CloseHandle(ready);
  }
  ~TOtherThreadWindow() {
    PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
    FThread.join();
  }
  HWND Window() const { return FWindow; }

 private:
  std::thread FThread;
  DWORD FThreadId = 0;
  HWND FWindow = nullptr;
};

TEST_F(PopupClickTest, AClickOnAnotherThreadsWindowClosesANonCapturingPopup) {
  TOtherThreadWindow window(TRect{520, 400, 680, 480});
  ASSERT_NE(window.Window(), nullptr);
  SetForegroundWindow(form->Handle());
  PumpFor(100);
  ASSERT_EQ(GetForegroundWindow(), form->Handle());
  TLoggingPopup* popup = Open(false);
  ASSERT_TRUE(IsPopupVisible(popup));
  ClickAt(TPoint{600, 440});
  EXPECT_EQ(GetForegroundWindow(), window.Window()) << "the click took the activation";
  EXPECT_FALSE(IsPopupVisible(popup));
  EXPECT_EQ(popup->OutsideClicks, 0) << "no click of this thread's windows";
  SetForegroundWindow(form->Handle());
  Pump();
}

}  // namespace

namespace {

// An open drop-down with a list of Latin and Chinese items, under its owner,
// the own scroll bar over the list's native one.
TEST_F(PopupWindowTest, ScreenshotOfAnOpenPopupWithAList) {
  TLoggingPopup* popup = MakePopup(owner, false);
  popup->SetBorderStyle(pbsSingle);
  auto* list = new TcxCustomInnerListBox(popup);
  list->SetParent(popup);
  list->SetBounds(0, 0, 150, 120);
  for (const wchar_t* s : {L"北京 Beijing", L"上海 Shanghai", L"深圳 Shenzhen", L"广州 Guangzhou", L"杭州 Hangzhou",
                           L"南京 Nanjing", L"成都 Chengdu", L"武汉 Wuhan", L"西安 Xi'an", L"重庆 Chongqing"})
    list->Items()->Add(s);
  list->SetItemIndex(1);
  popup->Popup(nullptr);
  Pump();
  ASSERT_TRUE(IsPopupVisible(popup));
  EXPECT_EQ(popup->Width(), 152) << "sized around the list and its frame";
  ASSERT_NE(list->VScrollBar(), nullptr);
  EXPECT_TRUE(list->VScrollBar()->Visible());
  EXPECT_EQ(list->VScrollBar()->Parent(), popup);
  RedrawWindow(popup->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  const vamire_test::Capture cap = vamire_test::CaptureWindow(popup->Handle());
  EXPECT_EQ(cap.At(0, 0), 0x000000u) << "the frame in the frame colour";
  EXPECT_EQ(cap.At(151, 60), 0x000000u);
  EXPECT_GT(cap.CountNot(0xFFFFFFu), 500u) << "items and bar drawn";
  RECT f, p;
  GetWindowRect(form->Handle(), &f);
  GetWindowRect(popup->Handle(), &p);
  HDC screen = GetDC(nullptr);
  const vamire_test::Capture all =
      vamire_test::CaptureDC(screen, f.left, f.top, f.right - f.left, std::max(f.bottom, p.bottom) - f.top);
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(all.SavePng(L"controls_popup_list.png"));
}

}  // namespace
