// What the application's watch for the session's end costs. The watch is a
// hook that sees every message sent to a window of the application's
// thread, which the platform serves with a round trip each; it is there
// only while the platform asks to end the session. The same work, a message
// sent to a window of the thread, is timed on the application's thread and
// on a thread of the same program without the application, in alternating
// rounds, each side timing its own round: first as ordinary work goes, with
// no end asked, then while an end is asked (after WM_QUERYENDSESSION,
// before the end is called off). Last, what a window of a class of the
// program's own costs, whose every message passes the class's entry that
// tells the session: against a plain class's window on the thread without
// the application, and the entry alone, the same procedure in both classes
// on that thread.
//   runtime_session_watch_bench [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "Forms.h"
#include "Threads.h"
#include "support/BenchTiming.h"

namespace {

const int Repeats = 20000;

LRESULT CALLBACK PlainWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

const wchar_t* PlainClass() {
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &PlainWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VamireWatchBench";
    return RegisterClassW(&wc);
  }();
  return atom ? L"VamireWatchBench" : nullptr;
}

// The same procedure in a class of the program's own.
const wchar_t* OwnClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &PlainWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VamireWatchBenchOwn";
    return RegisterOwnWindowClass(wc);
  }();
  return atom ? L"VamireWatchBenchOwn" : nullptr;
}

HWND MakeWindow(const wchar_t* Class) {
  return CreateWindowExW(0, Class, L"", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The work of one round, `Repeats` messages sent on the calling thread to
// Wnd, which then goes: microseconds a message.
double TimeSendsTo(HWND wnd) {
  const double start = vamire_bench::Now();
  for (int i = 0; i < Repeats; ++i) SendMessageW(wnd, WM_GETTEXTLENGTH, 0, 0);
  const double us = (vamire_bench::Now() - start) / Repeats;
  DestroyWindow(wnd);
  return us;
}

double TimeSends() { return TimeSendsTo(MakeWindow(PlainClass())); }
double TimeSendsToOwn() { return TimeSendsTo(MakeWindow(OwnClass())); }

// Medians of `Rounds` rounds, after one not counted: `round` gives ours and
// the platform's figure of one round.
template <class F>
std::pair<double, double> MedianRounds(int Rounds, F round) {
  std::vector<double> ours, theirs;
  for (int n = 0; n < Rounds + 1; ++n) {
    const auto [a, b] = round(n);
    if (n == 0) continue;  // warm-up
    ours.push_back(a);
    theirs.push_back(b);
  }
  return {vamire_bench::Median(ours), vamire_bench::Median(theirs)};
}

void Compare(const char* What, double (*Ours)(), double (*Theirs)(), int Rounds, vamire_bench::TPlainThread& plain,
             const char* Goal = nullptr) {
  const auto medians = MedianRounds(Rounds, [&](int) {
    const double ours = Ours();
    double theirs = 0;
    plain.Run([&] { theirs = Theirs(); });
    return std::pair{ours, theirs};
  });
  vamire_bench::PrintSideBySide(What, medians, "a thread without the application", Goal);
}

// The entry's cost alone: one thread, the same procedure, the same work, the
// class of the program's own against the plain class, the two taking turns
// which goes first.
void CompareEntry(int Rounds, vamire_bench::TPlainThread& plain) {
  const auto medians = MedianRounds(Rounds, [&](int round) {
    double withEntry = 0, without = 0;
    plain.Run([&] {
      if (round % 2) withEntry = TimeSendsToOwn();
      without = TimeSends();
      if (round % 2 == 0) withEntry = TimeSendsToOwn();
    });
    return std::pair{withEntry, without};
  });
  vamire_bench::PrintSideBySide("message sent to a window of a class of the program's own", medians,
                                "the same procedure's plain class", "1.1");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 15;
  InitializeUnits({ThreadsUnit, FormsUnit});
  std::printf("The application's thread against a thread without the application (medians of %d rounds):\n",
              rounds);
  {
    vamire_bench::TPlainThread plain;
    // Both threads on one core: a message costs well under a microsecond,
    // and two cores in different states would tell more than the watch.
    const DWORD_PTR core = DWORD_PTR(1) << GetCurrentProcessorNumber();
    SetThreadAffinityMask(GetCurrentThread(), core);
    plain.Run([core] { SetThreadAffinityMask(GetCurrentThread(), core); });
    Compare("message sent to a window of the thread, no session end asked", &TimeSends, &TimeSends, rounds, plain,
            "1.2");
    SendMessageW(Application->Handle(), WM_QUERYENDSESSION, 0, 0);
    if (!Application->SessionWatched()) std::printf("the question did not start the watch\n");
    Compare("message sent to a window of the thread, while the session's end is asked", &TimeSends, &TimeSends,
            rounds, plain);
    SendMessageW(Application->Handle(), WM_ENDSESSION, FALSE, 0);
    Compare("message sent to a window of a class of the program's own", &TimeSendsToOwn, &TimeSends, rounds, plain,
            "1.2");
    std::printf("The entry of a class of the program's own alone, on a thread without the application (medians of %d "
                "rounds):\n",
                rounds);
    CompareEntry(rounds, plain);
  }
  FinalizeUnits();
  return 0;
}
