// The thread's one broadcast listener: every handler hears what its window
// gets, in the order they were added, from one hidden top-level window that
// a real broadcast reaches; handlers removed while others are told are not
// told any more, and the window goes with the last handler, even when that
// one leaves while it is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BroadcastListener.h"

namespace {

const UINT kPing = WM_APP + 7;
// Broadcast for real: every top-level window of the session gets it, and
// only this test knows it.
const UINT kBroadcastPing = RegisterWindowMessageW(L"VamireBroadcastListenerTestPing");

// Notes what it hears; OnHear runs first, for handlers that change the listener.
class THearer : public TObject {
 public:
  THearer(std::vector<std::string>* Log, std::string Name) : FLog(Log), FName(std::move(Name)) {}
  TWndMethod Method() { return TWndMethod(this, &THearer::WndProc); }
  std::function<void()> OnHear;

 private:
  void WndProc(TMessage& Message) {
    if (Message.Msg != kPing && Message.Msg != kBroadcastPing) return;
    if (OnHear) OnHear();
    FLog->push_back(FName);
    Message.Result = 99;  // not the window's answer
  }
  std::vector<std::string>* FLog;
  std::string FName;
};

TEST(BroadcastListenerTest, OneTopLevelWindowTellsEveryHandlerInOrderAndGoesWithTheLast) {
  std::vector<std::string> log;
  THearer a(&log, "a"), b(&log, "b");
  ASSERT_EQ(BroadcastListenerWindow(), nullptr);
  AddBroadcastHandler(a.Method());
  const HWND wnd = BroadcastListenerWindow();
  ASSERT_TRUE(IsWindow(wnd));
  AddBroadcastHandler(b.Method());
  AddBroadcastHandler(a.Method());  // once is enough
  EXPECT_EQ(BroadcastListenerWindow(), wnd) << "one window for every handler";
  EXPECT_EQ(GetParent(wnd), nullptr) << "top level, so broadcasts reach it";
  EXPECT_FALSE(IsWindowVisible(wnd));

  EXPECT_EQ(SendMessageW(wnd, kPing, 0, 0), 0) << "the window answers, not the handlers";
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

  RemoveBroadcastHandler(a.Method());
  log.clear();
  SendMessageW(wnd, kPing, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  EXPECT_TRUE(IsWindow(wnd));
  RemoveBroadcastHandler(b.Method());
  EXPECT_FALSE(IsWindow(wnd)) << "the last handler takes the window with it";
  EXPECT_EQ(BroadcastListenerWindow(), nullptr);
  RemoveBroadcastHandler(b.Method());  // nothing left: nothing happens
}

TEST(BroadcastListenerTest, ARealBroadcastReachesTheHandlers) {
  std::vector<std::string> log;
  THearer a(&log, "a");
  AddBroadcastHandler(a.Method());
  DWORD_PTR result = 0;
  SendMessageTimeoutW(HWND_BROADCAST, kBroadcastPing, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
  RemoveBroadcastHandler(a.Method());
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

// Handlers that change the listener while they are told, each case from a
// fresh listener of three handlers a, b, c.
TEST(BroadcastListenerTest, ChangesWhileTellingTakeEffectAtOnce) {
  struct TCase {
    const char* Name;
    // What a does when it hears (it is told first).
    std::function<void(THearer& a, THearer& b, THearer& c, THearer& d)> Change;
    std::vector<std::string> Told;
    bool WindowLeft;
  };
  const std::vector<TCase> cases = {
      {"a removes b: b is not told", [](THearer&, THearer& b, THearer&, THearer&) { RemoveBroadcastHandler(b.Method()); },
       {"a", "c"}, true},
      {"a removes itself: the others are told",
       [](THearer& a, THearer&, THearer&, THearer&) { RemoveBroadcastHandler(a.Method()); }, {"a", "b", "c"}, true},
      {"a adds d: d hears from the next message on",
       [](THearer&, THearer&, THearer&, THearer& d) { AddBroadcastHandler(d.Method()); }, {"a", "b", "c"}, true},
      {"a removes everyone: the window goes after the telling",
       [](THearer& a, THearer& b, THearer& c, THearer&) {
         for (THearer* h : {&a, &b, &c}) RemoveBroadcastHandler(h->Method());
       },
       {"a"}, false},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    std::vector<std::string> log;
    THearer a(&log, "a"), b(&log, "b"), c(&log, "c"), d(&log, "d");
    a.OnHear = [&] {
      if (test.Change) test.Change(a, b, c, d);
    };
    for (THearer* h : {&a, &b, &c}) AddBroadcastHandler(h->Method());
    const HWND wnd = BroadcastListenerWindow();
    SendMessageW(wnd, kPing, 0, 0);
    EXPECT_EQ(log, test.Told);
    EXPECT_EQ(IsWindow(wnd) != FALSE, test.WindowLeft);
    for (THearer* h : {&a, &b, &c, &d}) RemoveBroadcastHandler(h->Method());
    EXPECT_FALSE(IsWindow(wnd));
  }
}

TEST(BroadcastListenerTest, EachThreadHasItsOwnWindow) {
  std::vector<std::string> log;
  THearer a(&log, "a"), b(&log, "b");
  AddBroadcastHandler(a.Method());
  HWND other = nullptr;
  DWORD otherThread = 0;
  std::thread worker([&] {
    AddBroadcastHandler(b.Method());
    other = BroadcastListenerWindow();
    otherThread = GetWindowThreadProcessId(other, nullptr);
    RemoveBroadcastHandler(b.Method());
  });
  worker.join();
  EXPECT_NE(other, nullptr);
  EXPECT_NE(other, BroadcastListenerWindow());
  EXPECT_NE(otherThread, GetCurrentThreadId());
  EXPECT_EQ(GetWindowThreadProcessId(BroadcastListenerWindow(), nullptr), GetCurrentThreadId());
  RemoveBroadcastHandler(a.Method());
}

}  // namespace
