// Messages of controls: dispatch with inherited handling and the default
// handler, a replaced WindowProc, reflection of a wrapped system control's
// notifications, key routing (CN_KEYDOWN first, dialog keys, accelerators),
// focus events, the wheel, mouse enter/leave, and exceptions in handlers.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "FocusRead.h"
#include "Menus.h"
#include "controls_test_support.h"

using namespace controls_test;

namespace {

// Sends messages to controls in three ways and checks who sees them, in what order and with what
// result. Perform goes through the control's WindowProc, SendMessageW calls the window procedure
// directly, and PostMessageW with PumpMessages takes the way through the message loop, where keys
// are routed. Recording classes override Dispatch, note what concerns the test and pass the
// message to their base, while TEvents receives the controls' events. WM_PROBE lies in the range
// that Windows leaves to applications, so the system does not send it.
constexpr UINT WM_PROBE = WM_APP + 7;

// Records the messages it sees; handles WM_PROBE itself and counts colour
// changes before passing them on.
class TLoggingPanel : public TMyPanel {
  VAMIRE_CLASS(TLoggingPanel, TMyPanel)
 public:
  using TMyPanel::TMyPanel;
  std::vector<UINT> Log;
  int ColorChanges = 0;
  bool ConsumeCNKeyDown = false;

  // A return ends the handling here, with Result as the answer; a break leads to the inherited
  // Dispatch at the end.
  void Dispatch(TMessage& Message) override {
    switch (Message.Msg) {
      case WM_PROBE:
        Message.Result = 42;
        return;
      case CM_COLORCHANGED:
        ++ColorChanges;
        break;  // and inherited
      case CN_KEYDOWN:
      case WM_KEYDOWN:
      case WM_CHAR:
        Log.push_back(Message.Msg);
        // A nonzero result tells the key routing that the key is used up. The message is logged
        // before this check, so a consumed key still shows in Log.
        if (Message.Msg == CN_KEYDOWN && ConsumeCNKeyDown) {
          Message.Result = 1;
          return;
        }
        break;
    }
    TMyPanel::Dispatch(Message);
  }
};

// A wrapped system edit box.
class TMyEdit : public TWinControl {
  VAMIRE_CLASS(TMyEdit, TWinControl)
 public:
  using TWinControl::TWinControl;
  // Notification codes in order of arrival, such as EN_CHANGE.
  std::vector<WORD> Notifications;

 protected:
  void CreateParams(TCreateParams& Params) override {
    TWinControl::CreateParams(Params);
    // Comes after the inherited call, which fills in Params first; the style below is added to
    // that result, not put in its place.
    CreateSubClass(Params, L"EDIT");
    Params.Style |= WS_TABSTOP | ES_AUTOHSCROLL;
  }
  void Dispatch(TMessage& Message) override {
    // A notifying system control puts its code in the high word of wParam and its id in the low
    // word. CN_COMMAND is that WM_COMMAND, handed back from the parent to the control it came
    // from.
    if (Message.Msg == CN_COMMAND) Notifications.push_back(HIWORD(Message.WParam));
    TWinControl::Dispatch(Message);
  }
};

// Receives the events of several controls and logs them by sender name. The casts to TComponent
// are unchecked, so it may be connected just to events whose sender is a component.
struct TEvents : TObject {
  std::vector<std::wstring> Log;
  int Clicks = 0;
  bool Throw = false;
  std::wstring Failure;
  void Click(TObject*) {
    // Counted before throwing, so a click whose handler fails is still counted.
    ++Clicks;
    if (Throw) throw EConvertError(L"bad click");
  }
  void Enter(TObject* Sender) { Log.push_back(L"enter " + static_cast<TComponent*>(Sender)->Name()); }
  void Exit(TObject* Sender) { Log.push_back(L"exit " + static_cast<TComponent*>(Sender)->Name()); }
  void Wheel(TObject* Sender, TShiftState, int Delta, TPoint, bool& Handled) {
    Log.push_back(L"wheel " + static_cast<TComponent*>(Sender)->Name() + L" " + std::to_wstring(Delta));
    // Ends the wheel message's way up through the parents.
    Handled = true;
  }
  void Failed(TObject*, const Exception& E) { Failure = E.Message(); }
};

// Records the mouse entering and leaving it.
template <class Base>
class TEnterLeave : public Base {
 public:
  using Base::Base;
  std::vector<UINT> Log;
  // Notes the two messages and passes them on with the rest, so the base class still does its own
  // enter and leave handling.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE) Log.push_back(Message.Msg);
    Base::Dispatch(Message);
  }
};
using TEnterLeaveShape = TEnterLeave<TMyShape>;
using TEnterLeavePanel = TEnterLeave<TMyPanel>;

TEST(ControlMessageTest, HandlersRunInheritedAndUnhandledMessagesReachTheWindow) {
  THost host(nullptr);
  auto* panel = new TLoggingPanel(&host);
  panel->SetParent(&host);
  host.Show();
  // 42 can come only from the override, which returns before the inherited Dispatch.
  EXPECT_EQ(panel->Perform(WM_PROBE), 42);
  panel->SetColor(clRed);
  EXPECT_EQ(panel->ColorChanges, 1);
  EXPECT_EQ(panel->Brush()->Color(), clRed) << "the inherited colour handling ran after the override";
  panel->SetText(L"caption");
  wchar_t buf[16] = {};
  // Asks the window, not the control, for its text, so the check fails if the text stayed in the
  // control object.
  GetWindowTextW(panel->Handle(), buf, 16);
  EXPECT_STREQ(buf, L"caption") << "WM_SETTEXT went on to the window's default procedure";
}

TEST(ControlMessageTest, AReplacedWindowProcSeesMessagesFirstAndPassesThemOn) {
  // Stands in front of a control's own procedure: it answers WM_PROBE + 1 itself and hands
  // everything else to Old. Declared before the panel, it outlives the panel that still points to
  // it.
  struct THook : TObject {
    TWndMethod Old;
    std::vector<UINT> Seen;
    void Proc(TMessage& M) {
      Seen.push_back(M.Msg);
      if (M.Msg == WM_PROBE + 1) {
        M.Result = 7;
        return;
      }
      Old(M);
    }
  } hook;
  TLoggingPanel panel(nullptr);
  // Has to be read before the replacement; afterwards it would return the hook, which would then
  // call itself without end.
  hook.Old = panel.WindowProc();
  panel.SetWindowProc(TWndMethod(&hook, &THook::Proc));
  EXPECT_EQ(panel.Perform(WM_PROBE + 1), 7);
  EXPECT_EQ(panel.Perform(WM_PROBE), 42);
  EXPECT_EQ(hook.Seen, (std::vector<UINT>{WM_PROBE + 1, WM_PROBE}));
}

// The window hears of a font only when its handle changes: a new colour, or
// properties that end where they began, send nothing; a child taking its
// parent's new font gets it at once.
TEST(ControlMessageTest, TheWindowGetsAFontOnlyWhenItsHandleChanges) {
  // Counts WM_SETFONT on its way to the edit's former procedure and changes nothing.
  struct TCounter : TObject {
    TWndMethod Old;
    int Fonts = 0;
    void Proc(TMessage& M) {
      if (M.Msg == WM_SETFONT) ++Fonts;
      Old(M);
    }
  } counter;
  THost host(nullptr);
  auto* edit = new TMyEdit(&host);
  edit->SetParent(&host);
  host.Show();
  // Hooked in after the window is shown, so fonts sent while it was being created are not counted.
  counter.Old = edit->WindowProc();
  edit->SetWindowProc(TWndMethod(&counter, &TCounter::Proc));
  host.Font()->SetName(L"Arial");
  EXPECT_EQ(counter.Fonts, 1) << "the parent's new font reaches the child's window";
  // Colour is no part of a Windows font handle, so neither this change nor the child's own one
  // below gives the window a reason to get a font.
  host.Font()->SetColor(clBlue);
  edit->Font()->SetColor(clRed);
  EXPECT_EQ(counter.Fonts, 1) << "a new colour leaves the font as it was";
  const int height = edit->Font()->Height();
  // One message for the smaller height and one for the way back, added to the one from the
  // parent's font, make 3.
  edit->Font()->SetHeight(height - 3);
  edit->Font()->SetHeight(height);
  EXPECT_EQ(counter.Fonts, 3) << "each new height sends its font";
  // The window must end up with the very handle the font object holds now.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit->Handle(), WM_GETFONT, 0, 0)), edit->Font()->Handle());
  edit->SetWindowProc(counter.Old);
}

TEST(ControlMessageTest, AWrappedEditWorksAndGetsItsCommandsReflected) {
  THost host(nullptr);
  auto* edit = new TMyEdit(&host);
  edit->SetParent(&host);
  edit->SetBounds(10, 10, 120, 24);
  edit->SetText(L"ab");
  host.Show();
  EXPECT_EQ(WindowClassName(edit->Handle()), L"TMyEdit");
  // The caret stands at the start of the text, so typing c into "ab" gives "cab".
  SendMessageW(edit->Handle(), WM_CHAR, L'c', 1);
  EXPECT_EQ(edit->Text(), L"cab") << "the system edit's procedure handles what the control leaves";
  EXPECT_NE(std::find(edit->Notifications.begin(), edit->Notifications.end(), WORD(EN_CHANGE)),
            edit->Notifications.end())
      << "EN_CHANGE reached the edit object as CN_COMMAND";
  // The typed character went straight to the old window, so the text must be fetched from it
  // before it is destroyed and given to the new one.
  edit->RecreateWnd();
  EXPECT_EQ(edit->Text(), L"cab") << "typed text survives re-creation";
}

TEST(ControlMessageTest, KeysAreOfferedAsCNKeyDownBeforeTheWindowGetsThem) {
  THost host(nullptr);
  auto* panel = new TLoggingPanel(&host);
  panel->SetParent(&host);
  host.Show();
  // Posted, not sent: the offer as CN_KEYDOWN is made by the message loop, and WM_CHAR arises
  // there too when the key is translated.
  PostMessageW(panel->Handle(), WM_KEYDOWN, 'A', 1);
  PumpMessages();
  EXPECT_EQ(panel->Log, (std::vector<UINT>{CN_KEYDOWN, WM_KEYDOWN, WM_CHAR}));
  panel->Log.clear();
  panel->ConsumeCNKeyDown = true;
  PostMessageW(panel->Handle(), WM_KEYDOWN, 'B', 1);
  PumpMessages();
  EXPECT_EQ(panel->Log, (std::vector<UINT>{CN_KEYDOWN})) << "a consumed key never reaches the window";
}

TEST(ControlMessageTest, TabMovesTheFocusWithExitBeforeEnter) {
  TEvents ev;
  THost host(nullptr);
  TMyPanel* panels[3];
  for (int i = 0; i < 3; ++i) {
    panels[i] = new TMyPanel(&host);
    panels[i]->SetName(std::wstring(1, wchar_t(L'A' + i)));
    panels[i]->SetParent(&host);
    // A and C are tab stops, B is not.
    panels[i]->SetTabStop(i != 1);
    panels[i]->OnEnter = TNotifyEvent(&ev, &TEvents::Enter);
    panels[i]->OnExit = TNotifyEvent(&ev, &TEvents::Exit);
  }
  host.Show();
  panels[0]->SetFocus();
  PumpMessages();
  ASSERT_TRUE(panels[0]->Focused());
  EXPECT_EQ(host.ActiveControl(), panels[0]);
  // Drops the entries from giving A the focus, so the log holds the Tab move alone.
  ev.Log.clear();
  PostMessageW(panels[0]->Handle(), WM_KEYDOWN, VK_TAB, 1);
  PumpMessages();
  EXPECT_TRUE(panels[2]->Focused()) << "B has no tab stop";
  EXPECT_EQ(ev.Log, (std::vector<std::wstring>{L"exit A", L"enter C"}));
  EXPECT_EQ(host.ActiveControl(), panels[2]);
}

// Focused must follow the real focus to windows that are not the runtime's,
// to nowhere, and not believe a WM_SETFOCUS sent by hand; also inside a focus
// read scope, which keeps the focus it read once: asked before each move, it
// must still see the move.
void CheckFocusedFollowsTheRealFocus(bool Scoped) {
  THost host(nullptr);
  auto* panel = new TMyPanel(&host);
  panel->SetParent(&host);
  panel->SetTabStop(true);
  host.Show();
  // A plain system window inside the host, with no control object behind it.
  const HWND foreign = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 60, 80, 20, host.Handle(), nullptr,
                                       nullptr, nullptr);
  ASSERT_TRUE(foreign);
  // One move of the focus, and whether the panel should count as focused afterwards.
  struct TStep {
    const char* What;
    std::function<void()> Act;
    bool PanelFocused;
  } steps[] = {
      {"focus on the panel", [&] { panel->SetFocus(); }, true},
      {"focus on a system window of no control", [&] { ::SetFocus(foreign); }, false},
      {"a hand-sent WM_SETFOCUS", [&] { SendMessageW(panel->Handle(), WM_SETFOCUS, 0, 0); }, false},
      {"focus back on the panel", [&] { ::SetFocus(panel->Handle()); }, true},
      {"focus on nothing", [&] { ::SetFocus(nullptr); }, false},
      {"focus on the panel again", [&] { ::SetFocus(panel->Handle()); }, true},
  };
  // Optional so that the same steps run with and without the scope; once made, it lasts through
  // all of them.
  std::optional<TFocusReadScope> scope;
  if (Scoped) scope.emplace();
  for (const TStep& step : steps) {
    // The answer is ignored on purpose. Asking makes the scope read and keep the focus before it
    // moves, so a value that is not refreshed would show up in the checks below.
    panel->Focused();
    step.Act();
    PumpMessages();
    EXPECT_EQ(panel->Focused(), step.PanelFocused) << step.What;
    // The line above compares with the table, this one with Windows itself, so a step that failed
    // to move the focus is noticed as well.
    EXPECT_EQ(panel->Focused(), GetFocus() == panel->Handle()) << step.What;
    EXPECT_EQ(ReadFocusWindow(), GetFocus()) << step.What;
  }
  DestroyWindow(foreign);
}

TEST(ControlMessageTest, FocusedFollowsTheRealFocusIntoForeignWindowsAndNowhere) {
  CheckFocusedFollowsTheRealFocus(false);
}

TEST(ControlMessageTest, FocusedFollowsTheRealFocusInsideAFocusReadScope) { CheckFocusedFollowsTheRealFocus(true); }

// Case does not matter, and a doubled ampersand is a literal one that marks nothing. In "A && &C"
// the pair is skipped and the single ampersand marks C; in "A && B" nothing is marked, and in "Q&"
// no character follows.
TEST(ControlMessageTest, AcceleratorsMatchTheCharacterAfterTheAmpersand) {
  struct TCase {
    wchar_t Key;
    const wchar_t* Caption;
    bool Match;
  } cases[] = {{L'S', L"&Save", true},  {L's', L"&Save", true},    {L'a', L"&Save", false},
               {L'x', L"E&xit", true},  {L'&', L"A && B", false},  {L'B', L"A && B", false},
               {L'C', L"A && &C", true}, {L'Q', L"", false},       {L'Q', L"Q&", false}};
  for (const auto& c : cases) EXPECT_EQ(IsAccel(c.Key, c.Caption), c.Match) << c.Caption << " / " << char(c.Key);
}

TEST(ControlMessageTest, AnUnhandledWheelGoesToTheParent) {
  TEvents ev;
  THost host(nullptr);
  host.SetName(L"host");
  auto* panel = new TMyPanel(&host);
  panel->SetName(L"panel");
  panel->SetParent(&host);
  host.OnMouseWheel = TMouseWheelEvent(&ev, &TEvents::Wheel);
  host.Show();
  // The distance is a signed 16-bit number in the high word: -120 travels as 65416 and must be
  // read back as signed. The panel has no wheel handler, so the host's runs, with the host as
  // sender.
  SendMessageW(panel->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(short(-WHEEL_DELTA))), MAKELPARAM(50, 50));
  EXPECT_EQ(ev.Log, (std::vector<std::wstring>{L"wheel host -120"}));
}

TEST(ControlMessageTest, TheMouseEntersAndLeavesWindowlessChildren) {
  THost host(nullptr);
  auto* shape = new TEnterLeaveShape(&host);
  shape->SetBounds(10, 10, 40, 40);
  shape->SetParent(&host);
  host.Show();
  // Sent to the host, because the shape has no window. It covers 10 to 50 on both axes, so the
  // first two points are inside and give a single enter, while (200, 200) is outside and gives the
  // leave.
  SendMessageW(host.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  SendMessageW(host.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(25, 25));
  EXPECT_EQ(shape->Log, (std::vector<UINT>{CM_MOUSEENTER}));
  SendMessageW(host.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 200));
  EXPECT_EQ(shape->Log, (std::vector<UINT>{CM_MOUSEENTER, CM_MOUSELEAVE}));
}

// A popup menu that records where it was asked to open instead of opening.
class TRecordingPopup : public TPopupMenu {
  VAMIRE_CLASS(TRecordingPopup, TPopupMenu)
 public:
  using TPopupMenu::TPopupMenu;
  std::vector<TPoint> Shown;
  // Replaces the real call, which would wait for the user to close the menu and so hold up the
  // test.
  void Popup(int X, int Y) override { Shown.push_back(TPoint{X, Y}); }
};

TEST(ControlMessageTest, TheContextMenuOpensThePopupMenuUnlessTheEventTakesIt) {
  // Notes the position it is given and, through Take, decides whether the event counts as handled.
  struct TTaker : TObject {
    bool Take = false;
    TPoint At;
    void Context(TObject*, TPoint MousePos, bool& Handled) {
      At = MousePos;
      Handled = Take;
    }
  } taker;
  THost host(nullptr);
  auto* menu = new TRecordingPopup(&host);
  auto* panel = new TMyPanel(&host);
  panel->SetParent(&host);
  panel->SetBounds(10, 20, 50, 50);
  panel->SetPopupMenu(menu);
  panel->OnContextPopup = TContextPopupEvent(&taker, &TTaker::Context);
  host.Show();
  // WM_CONTEXTMENU carries screen coordinates, so the expected points are built from the panel's
  // corner on the screen.
  const TPoint origin = panel->ClientToScreen(TPoint{0, 0});
  SendMessageW(panel->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->Handle()),
               MAKELPARAM(origin.X + 5, origin.Y + 6));
  ASSERT_EQ(menu->Shown.size(), 1u);
  EXPECT_EQ(menu->Shown[0], (TPoint{origin.X + 5, origin.Y + 6}));
  EXPECT_EQ(taker.At, (TPoint{5, 6})) << "the event sees client coordinates";
  EXPECT_EQ(menu->PopupComponent(), panel);
  // From the keyboard: at the control's top-left corner.
  SendMessageW(panel->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->Handle()), MAKELPARAM(-1, -1));
  ASSERT_EQ(menu->Shown.size(), 2u);
  // Windows sends (-1, -1) when the menu is asked for by keyboard. It is a marker, not a point,
  // and must be replaced by the control's corner.
  EXPECT_EQ(menu->Shown[1], origin);
  taker.Take = true;
  SendMessageW(panel->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(panel->Handle()), MAKELPARAM(-1, -1));
  EXPECT_EQ(menu->Shown.size(), 2u) << "a handled event keeps the menu closed";
  // The panel refers to the menu without owning it, so the menu's end has to clear that reference
  // or it would dangle.
  delete menu;
  EXPECT_EQ(panel->PopupMenu(), nullptr) << "a freed menu is forgotten";
}

TEST(ControlMessageTest, AWindowedControlIsClickedOnlyByAReleaseInsideIt) {
  TEvents ev;
  THost host(nullptr);
  auto* panel = new TEnterLeavePanel(&host);
  panel->SetBounds(10, 10, 50, 50);
  panel->SetParent(&host);
  panel->OnClick = TNotifyEvent(&ev, &TEvents::Click);
  host.Show();
  const HWND wnd = panel->Handle();
  SendMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(panel->Log, (std::vector<UINT>{CM_MOUSEENTER}));
  // Holding the mouse lets the control hear of a release outside its window, which it needs to
  // tell a click from a press that was dragged away.
  SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(GetCapture(), wnd) << "a pressed control holds the mouse";
  SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(6, 7));
  EXPECT_EQ(ev.Clicks, 1);
  EXPECT_EQ(GetCapture(), nullptr);
  SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  // The panel is 50 wide, so x = 300 lies outside; the press above alone makes no click.
  SendMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(300, 5));
  EXPECT_EQ(ev.Clicks, 1) << "released outside: no click";
  SendMessageW(wnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(panel->Log, (std::vector<UINT>{CM_MOUSEENTER, CM_MOUSELEAVE}));
}

// Posts two clicks whose handler throws. The exception must end up in the callback handler and not
// escape from PumpMessages, or the second click would not run.
TEST(ControlMessageTest, AClickHandlersExceptionReachesTheHandlerAndTheLoopGoesOn) {
  TEvents ev;
  SetCallbackExceptionHandler(TExceptionHandler(&ev, &TEvents::Failed));
  THost host(nullptr);
  auto* shape = new TMyShape(&host);
  shape->SetBounds(10, 10, 40, 40);
  shape->SetParent(&host);
  shape->OnClick = TNotifyEvent(&ev, &TEvents::Click);
  host.Show();
  ev.Throw = true;
  for (int i = 0; i < 2; ++i) {
    // Posted to the host at a point inside the shape, which has no window and gets its mouse
    // messages through its parent.
    PostMessageW(host.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    PostMessageW(host.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
  }
  PumpMessages();
  // The handler refers to ev, a local of this test, so it is cleared before ev goes away.
  SetCallbackExceptionHandler(TExceptionHandler());
  EXPECT_EQ(ev.Failure, L"bad click");
  EXPECT_EQ(ev.Clicks, 2) << "the second click still ran";
  EXPECT_EQ(GetCapture(), nullptr) << "the mouse is not left captured";
}

}  // namespace
