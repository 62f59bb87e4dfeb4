// Windows of controls: made on demand under the runtime class name, nested,
// freed with their owner, and re-created with everything they held.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "WindowWatch.h"
#include "controls_test_support.h"

using namespace controls_test;

namespace {

// Compares the state of controls with that of their real windows: creation, binding through
// FindControl, re-creation, release and destruction. Most tests build a THost with panels owned by
// it, copy the raw window handles while the controls live, act, and then ask Windows what is left
// of those handles. Messages are observed in two ways: a thread-wide watcher that records into the
// file's two globals, and TSeenMessages, which is chained in front of one control's window
// procedure.
TEST(ControlWindowTest, NestedControlsGetWindowsUnderTheirClassNames) {
  THost host(nullptr);
  auto* panel = new TMyPanel(&host);
  panel->SetParent(&host);
  panel->SetBounds(10, 10, 100, 80);
  auto* shape = new TMyShape(&host);
  shape->SetParent(panel);
  host.HandleNeeded();
  host.Show();

  ASSERT_TRUE(host.HandleAllocated());
  ASSERT_TRUE(panel->HandleAllocated()) << "a showing parent makes its children's windows";
  EXPECT_EQ(WindowClassName(host.Handle()), L"THost");
  EXPECT_EQ(WindowClassName(panel->Handle()), L"TMyPanel");
  EXPECT_EQ(GetParent(panel->Handle()), host.Handle());
  EXPECT_EQ(FindControl(panel->Handle()), panel);
  EXPECT_EQ(shape->Parent(), panel);
  // The shape has no window of its own but still counts as a child of the panel.
  EXPECT_EQ(panel->ControlCount(), 1);
  RECT r;
  GetWindowRect(panel->Handle(), &r);
  // Maps the rectangle's two corners from screen to host client coordinates, so that the left edge
  // can be compared with the 10 given to SetBounds.
  MapWindowPoints(HWND_DESKTOP, host.Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right - r.left, 100);
}

// Another process's window (another program of ours under the mouse during a
// drag) is no control here; nor is a window of ours once it is gone.
TEST(ControlWindowTest, AWindowOfAnotherProcessIsNoControlHere) {
  const HWND desktop = GetDesktopWindow();
  DWORD process = 0;
  GetWindowThreadProcessId(desktop, &process);
  // A precondition of the test: were the desktop window our own, the next check would say nothing
  // about foreign windows.
  ASSERT_NE(process, GetCurrentProcessId()) << "the desktop window belongs to the desktop process";
  EXPECT_EQ(FindControl(desktop), nullptr);
  THost host(nullptr);
  auto* panel = new TMyPanel(&host);
  panel->SetParent(&host);
  // Asking for the handle creates the window on demand, although the host was never shown.
  const HWND wnd = panel->Handle();
  EXPECT_EQ(FindControl(wnd), panel);
  delete panel;
  EXPECT_FALSE(IsWindow(wnd));
  EXPECT_EQ(FindControl(wnd), nullptr) << "a destroyed window leaves no binding behind";
}

// The watcher is a plain function and carries no context, so it records through this global. It
// has to point to a live vector for as long as HearLife is registered, because HearLife does not
// check it.
std::vector<std::pair<HWND, UINT>>* GHeard = nullptr;
// It also stays false if no WM_DESTROY is heard at all; the expected list in the test below rules
// that case out.
bool GDestroyedWhenHeard = false;

void HearLife(HWND AWnd, UINT AMsg, WPARAM, LPARAM) {
  if (AMsg != WM_CREATE && AMsg != WM_DESTROY) return;
  GHeard->push_back({AWnd, AMsg});
  // Heard before the control: its window is still bound to it.
  if (AMsg == WM_DESTROY) GDestroyedWhenHeard = FindControl(AWnd) == nullptr;
}

// A watcher hears the control windows of the thread that added it (once,
// however often it was added) until it is removed: not the system's windows
// nor another thread's controls.
TEST(ControlWindowTest, AWatcherHearsTheLifeOfItsThreadsControlWindows) {
  std::vector<std::pair<HWND, UINT>> heard;
  GHeard = &heard;
  AddWindowWatcher(&HearLife);
  // Added twice on purpose: each event must still be heard once, and the single removal below must
  // be enough.
  AddWindowWatcher(&HearLife);
  THost host(nullptr);
  auto* panel = new TMyPanel(&host);
  panel->SetParent(&host);
  const HWND wnd = panel->Handle();
  const HWND hostWnd = host.Handle();
  // The other host is created and destroyed on its own thread, and its window must leave no entry.
  // Joining first ensures that it has come and gone before the lists are compared.
  std::thread([] {
    THost other(nullptr);
    other.HandleNeeded();
  }).join();
  // A system window on the watching thread, created and destroyed at once; it belongs to no
  // control, so neither event may be recorded.
  DestroyWindow(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
  delete panel;
  EXPECT_FALSE(GDestroyedWhenHeard);
  RemoveWindowWatcher(&HearLife);
  THost after(nullptr);
  after.HandleNeeded();
  // The panel's handle was asked for first, but a child window needs its parent's, so the host's
  // WM_CREATE comes first. The host is still alive here and has no WM_DESTROY yet.
  const std::vector<std::pair<HWND, UINT>> expected{{hostWnd, WM_CREATE}, {wnd, WM_CREATE}, {wnd, WM_DESTROY}};
  EXPECT_EQ(heard, expected);
  GHeard = nullptr;
}

TEST(ControlWindowTest, FreeingTheOwnerDestroysEveryWindowOnce) {
  auto* host = new THost(nullptr);
  std::vector<HWND> windows;
  auto* a = new TMyPanel(host);
  a->SetParent(host);
  auto* b = new TMyPanel(host);
  b->SetParent(a);
  auto* c = new TMyShape(host);
  c->SetParent(b);
  host->Show();
  // Copied before the host is freed, since the controls cannot be asked for their handles
  // afterwards.
  windows = {host->Handle(), a->Handle(), b->Handle()};
  for (HWND w : windows) ASSERT_TRUE(IsWindow(w));
  host->Free();
  for (HWND w : windows) EXPECT_FALSE(IsWindow(w));
}

TEST(ControlWindowTest, RecreatingKeepsChildrenBoundsTextVisibilityAndZOrder) {
  THost host(nullptr);
  auto* a = new TMyPanel(&host);
  a->SetName(L"A");
  a->SetParent(&host);
  a->SetBounds(5, 6, 50, 40);
  auto* b = new TMyPanel(&host);
  b->SetName(L"B");
  b->SetParent(&host);
  b->SetBounds(20, 25, 60, 30);
  auto* hidden = new TMyPanel(&host);
  hidden->SetParent(&host);
  hidden->SetVisible(false);
  host.Show();
  // Order and text are changed once the windows exist, so re-creation has to carry them over from
  // live windows.
  a->BringToFront();
  a->SetText(L"first");
  const HWND oldHost = host.Handle(), oldA = a->Handle();

  host.RecreateWnd();

  ASSERT_TRUE(host.HandleAllocated());
  EXPECT_NE(host.Handle(), oldHost);
  EXPECT_FALSE(IsWindow(oldA));
  ASSERT_TRUE(a->HandleAllocated());
  EXPECT_EQ(GetParent(a->Handle()), host.Handle());
  EXPECT_EQ(a->Text(), L"first");
  wchar_t buf[32] = {};
  GetWindowTextW(a->Handle(), buf, 32);
  EXPECT_STREQ(buf, L"first") << "the new window carries the text";
  // Bounds are left, top, right, bottom: 20 + 60 = 80 and 25 + 30 = 55.
  EXPECT_EQ(b->BoundsRect(), (TRect{20, 25, 80, 55}));
  EXPECT_TRUE(IsWindowVisible(a->Handle()));
  // Either outcome is accepted for the hidden panel: no window at all, or one that is not visible.
  EXPECT_FALSE(hidden->HandleAllocated() && IsWindowVisible(hidden->Handle()));
  const auto order = ChildWindows(host.Handle());
  // Only two are certain, because the hidden panel may or may not have a window.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order.front(), a->Handle()) << "a was brought to the front before";
}

// The messages a control's window procedure hears, passed on to the one it had.
struct TSeenMessages : TObject {
  TWndMethod Old;
  std::vector<UINT> Seen;
  // Records before passing on, so a message sent from inside the old procedure is listed after the
  // one that caused it. Old must be set before this is installed.
  void Proc(TMessage& M) {
    Seen.push_back(M.Msg);
    Old(M);
  }
};

TEST(ControlWindowTest, AControlBeingFreedHearsNoMoreMessages) {
  // Declared before the host so that it outlives the panel whose window procedure points to it.
  TSeenMessages hook;
  THost host(nullptr);
  auto* panel = new TMyPanel(&host);
  panel->SetParent(&host);
  host.Show();
  const HWND wnd = panel->Handle();
  hook.Old = panel->WindowProc();
  panel->SetWindowProc(TWndMethod(&hook, &TSeenMessages::Proc));
  panel->Free();
  EXPECT_FALSE(IsWindow(wnd));
  for (UINT m : hook.Seen) EXPECT_NE(m, UINT(WM_DESTROY)) << "the window's end went to the default procedure only";
  EXPECT_EQ(FindControl(wnd), nullptr);
  EXPECT_EQ(host.ControlCount(), 0);
}

// A control lets its window go without destroying it, takes it back, and a
// window let go ends without the control hearing of it.
class TKeepingPanel : public TMyPanel {
 public:
  using TMyPanel::TMyPanel;
  using TWinControl::DestroySpareWindow;
  using TWinControl::ForgetHandle;
  using TWinControl::TakeBackHandle;
};

TEST(ControlWindowTest, AWindowLetGoLivesOnUnheardUntilTakenBackOrEnded) {
  TSeenMessages hook;
  THost host(nullptr);
  auto* panel = new TKeepingPanel(&host);
  panel->SetParent(&host);
  host.Show();
  const HWND first = panel->Handle();
  hook.Old = panel->WindowProc();
  panel->SetWindowProc(TWndMethod(&hook, &TSeenMessages::Proc));
  // A number from the application's private range, so that finding it in Seen means the test sent
  // it.
  const UINT probe = WM_APP + 17;

  EXPECT_EQ(panel->ForgetHandle(), first);
  EXPECT_FALSE(panel->HandleAllocated());
  EXPECT_TRUE(IsWindow(first)) << "let go, not destroyed";
  EXPECT_EQ(FindControl(first), nullptr);
  SendMessageW(first, probe, 0, 0);
  EXPECT_TRUE(std::find(hook.Seen.begin(), hook.Seen.end(), probe) == hook.Seen.end()) << "its own procedure only";

  const HWND second = panel->Handle();
  ASSERT_NE(second, first) << "asked for again, the control makes a new window";
  // The window is still bound to the panel, so this call must leave it alone; the same call
  // further down, once the window is let go, destroys it.
  TKeepingPanel::DestroySpareWindow(second);
  EXPECT_TRUE(IsWindow(second)) << "a window still the control's is no spare";

  // The panel holds the second window at this point. Taking the first one back swaps them, and the
  // second becomes the spare.
  panel->TakeBackHandle(first);
  EXPECT_EQ(panel->Handle(), first);
  EXPECT_EQ(FindControl(first), panel);
  EXPECT_TRUE(IsWindow(second)) << "the window taken over from is let go, not destroyed";
  EXPECT_EQ(FindControl(second), nullptr);
  hook.Seen.clear();
  SendMessageW(first, probe, 0, 0);
  EXPECT_TRUE(std::find(hook.Seen.begin(), hook.Seen.end(), probe) != hook.Seen.end()) << "heard again";

  hook.Seen.clear();
  TKeepingPanel::DestroySpareWindow(second);
  EXPECT_FALSE(IsWindow(second));
  EXPECT_TRUE(hook.Seen.empty()) << "the spare's end went to its own procedure only";
  EXPECT_EQ(panel->Handle(), first);
  // Takes the hook out again, so the panel is torn down with its own procedure in place.
  panel->SetWindowProc(hook.Old);
}

// D-9: at design time a control takes mouse presses only when it says so.
TEST(ControlWindowTest, AtDesignTimeTheMouseReachesOnlyControlsThatAskForIt) {
  class TDesignShape : public TMyShape {
   public:
    using TMyShape::TMyShape;
    bool Wants = false;
    int Downs = 0;
    // Answers the design-time question itself from Wants and passes everything else on. A non-zero
    // result lets the press through to MouseDown, which counts it.
    void Dispatch(TMessage& Message) override {
      if (Message.Msg == CM_DESIGNHITTEST) {
        Message.Result = Wants ? 1 : 0;
        return;
      }
      TMyShape::Dispatch(Message);
    }

   protected:
    void MouseDown(TMouseButton, TShiftState, int, int) override { ++Downs; }
  } shape(nullptr);
  // Perform hands the message straight to the control, so the shape needs neither a parent nor a
  // window here.
  shape.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  EXPECT_EQ(shape.Downs, 1) << "at run time every press arrives";
  shape.SetDesigning(true);
  shape.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  EXPECT_EQ(shape.Downs, 1);
  shape.Wants = true;
  shape.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  EXPECT_EQ(shape.Downs, 2);
}

}  // namespace
