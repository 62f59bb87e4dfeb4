// The timer component: ticks reach OnTimer from the message loop, a change of
// interval re-arms it, and an exception in the handler does not stop it.
#include <gtest/gtest.h>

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

// The hidden utility windows of this thread (the system adds windows of its
// own to a thread's first window).
int ThreadWindowCount() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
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
