// The timer component: ticks reach OnTimer from the message loop, a change of
// interval re-arms it, and an exception in the handler does not stop it.
#include <gtest/gtest.h>

#include <thread>

#include "ExtCtrls.h"

namespace {

// Runs the message loop until done() or the time is up.
template <class F>
bool PumpUntil(F done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }
  return true;
}

struct TTicks : TObject {
  int ticks = 0;
  int failures = 0;
  bool raise = false;
  void Tick(TObject*) {
    ++ticks;
    if (raise && ticks == 1) throw EConvertError(L"bad tick");
  }
  void Failed(TObject*, const Exception& e) {
    EXPECT_EQ(e.Message(), L"bad tick");
    ++failures;
  }
};

TEST(TimerTest, TicksReachTheHandler) {
  TTicks t;
  TTimer timer(nullptr);
  timer.SetInterval(10);
  timer.SetOnTimer(TNotifyEvent(&t, &TTicks::Tick));
  EXPECT_TRUE(PumpUntil([&] { return t.ticks >= 3; }, 5000));
}

BOOL CALLBACK CountWindow(HWND Window, LPARAM Counter) {
  wchar_t name[32] = {};
  GetClassNameW(Window, name, 32);
  if (lstrcmpW(name, L"TPUtilWindow") == 0) ++*reinterpret_cast<int*>(Counter);
  return TRUE;
}

// The hidden utility windows of this thread, top level or message-only (the
// system adds windows of its own to a thread's first window).
int ThreadWindowCount() {
  for (;;) {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&count));
    HWND last = nullptr;
    for (HWND window; (window = FindWindowExW(HWND_MESSAGE, last, L"TPUtilWindow", nullptr)) != nullptr; last = window)
      if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) ++count;
    // Message-only windows are shared by every program on the desktop: another
    // program freeing the window the walk stood on ends the walk early, before
    // ours. Walk again then.
    if (!last || IsWindow(last)) return count;
  }
}

TEST(TimerTest, OnlyAnArmedTimerMakesAWindow) {
  TTicks t;
  const int before = ThreadWindowCount();
  {
    TTimer off(nullptr), unheard(nullptr), zero(nullptr);
    off.SetEnabled(false);
    off.SetOnTimer(TNotifyEvent(&t, &TTicks::Tick));
    zero.SetInterval(0);
    zero.SetOnTimer(TNotifyEvent(&t, &TTicks::Tick));
    EXPECT_EQ(ThreadWindowCount(), before) << "timers that never ran made windows";
    off.SetInterval(10);
    off.SetEnabled(true);
    EXPECT_EQ(ThreadWindowCount(), before + 1);
    EXPECT_TRUE(PumpUntil([&] { return t.ticks >= 1; }, 5000));
    off.SetEnabled(false);
    const int seen = t.ticks;
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(t.ticks, seen) << "a timer switched off after its window was made still ticks";
  }
  EXPECT_EQ(ThreadWindowCount(), before) << "a freed timer left its window";
}

// Each timer still reaches its own handler through the thread's one window,
// also once others are freed, one by its own handler; the last takes the
// window with it.
TEST(TimerTest, TheTimersOfAThreadShareOneWindowAndEachTicksItsOwnHandler) {
  const int before = ThreadWindowCount();
  TTicks a, b, c;
  auto* first = new TTimer(nullptr);
  auto* second = new TTimer(nullptr);
  auto* third = new TTimer(nullptr);
  struct TFreeOnTick : TObject {
    TTimer* Timer = nullptr;
    int Ticks = 0;
    void Tick(TObject* Sender) {
      EXPECT_EQ(Sender, Timer);
      ++Ticks;
      delete Timer;
      Timer = nullptr;
    }
  } selfFreeing;
  first->SetInterval(10);
  first->SetOnTimer(TNotifyEvent(&a, &TTicks::Tick));
  second->SetInterval(15);
  second->SetOnTimer(TNotifyEvent(&b, &TTicks::Tick));
  selfFreeing.Timer = third;
  third->SetInterval(10);
  third->SetOnTimer(TNotifyEvent(&selfFreeing, &TFreeOnTick::Tick));
  EXPECT_EQ(ThreadWindowCount(), before + 1) << "three running timers, one window";
  EXPECT_TRUE(PumpUntil([&] { return a.ticks >= 2 && b.ticks >= 2 && !selfFreeing.Timer; }, 5000));
  EXPECT_EQ(selfFreeing.Ticks, 1) << "a timer freed by its own handler ticked again";
  delete first;
  const int seen = b.ticks;
  EXPECT_TRUE(PumpUntil([&] { return b.ticks >= seen + 2; }, 5000)) << "the last timer stopped with the others";
  EXPECT_EQ(ThreadWindowCount(), before + 1);
  TTimer later(nullptr);
  later.SetInterval(10);
  later.SetOnTimer(TNotifyEvent(&c, &TTicks::Tick));
  EXPECT_EQ(ThreadWindowCount(), before + 1) << "a timer armed later joins the window";
  delete second;
  EXPECT_TRUE(PumpUntil([&] { return c.ticks >= 1; }, 5000));
  EXPECT_EQ(ThreadWindowCount(), before + 1);
}

// A window made by a timer on another thread belongs to that thread: each
// thread that arms timers gets its own, and its ticks run there.
TEST(TimerTest, ATimerArmedOnAnotherThreadTicksOnThatThread) {
  const int before = ThreadWindowCount();
  struct TRun : TObject {
    DWORD TickThread = 0;
    void Tick(TObject*) { TickThread = GetCurrentThreadId(); }
  } run;
  DWORD worker = 0;
  std::thread thread([&] {
    worker = GetCurrentThreadId();
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.SetOnTimer(TNotifyEvent(&run, &TRun::Tick));
    PumpUntil([&] { return run.TickThread != 0; }, 5000);
  });
  thread.join();
  EXPECT_EQ(run.TickThread, worker);
  EXPECT_EQ(ThreadWindowCount(), before) << "the worker's timer made a window on this thread";
}

TEST(TimerTest, ChangingTheIntervalReArmsTheTimer) {
  TTicks t;
  TTimer timer(nullptr);
  timer.SetInterval(60000);
  timer.SetOnTimer(TNotifyEvent(&t, &TTicks::Tick));
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(t.ticks, 0);
  timer.SetInterval(10);
  EXPECT_TRUE(PumpUntil([&] { return t.ticks >= 1; }, 5000)) << "the new interval was not armed";
}

TEST(TimerTest, DisabledOrZeroIntervalTimersStayQuiet) {
  TTicks t;
  TTimer timer(nullptr);
  timer.SetInterval(10);
  timer.SetEnabled(false);
  timer.SetOnTimer(TNotifyEvent(&t, &TTicks::Tick));
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(t.ticks, 0);
  timer.SetEnabled(true);
  EXPECT_TRUE(PumpUntil([&] { return t.ticks >= 1; }, 5000));
  timer.SetInterval(0);
  int seen = t.ticks;
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(t.ticks, seen);
}

TEST(TimerTest, AnExceptionInTheHandlerGoesToTheHandlerOfCallbacksAndTicksGoOn) {
  TTicks t;
  t.raise = true;
  SetCallbackExceptionHandler(TExceptionHandler(&t, &TTicks::Failed));
  {
    TTimer timer(nullptr);
    timer.SetInterval(10);
    timer.SetOnTimer(TNotifyEvent(&t, &TTicks::Tick));
    EXPECT_TRUE(PumpUntil([&] { return t.ticks >= 3; }, 5000));
  }
  SetCallbackExceptionHandler(TExceptionHandler());
  EXPECT_EQ(t.failures, 1);
}

}  // namespace
