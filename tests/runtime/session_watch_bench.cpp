// What the application's watch for the session's end costs: it sees every
// message sent to a window of the application's thread, so the platform
// calls it for each. The same work, a message sent to a window of the
// thread, is timed on the application's thread and on a thread of the same
// program without the watch, in alternating rounds; each side times its own
// round.
//   runtime_session_watch_bench [ROUNDS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Forms.h"
#include "Threads.h"
#include "support/BenchTiming.h"

namespace {

const int Repeats = 2000;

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

HWND MakeWindow() {
  return CreateWindowExW(0, PlainClass(), L"", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, GetModuleHandleW(nullptr),
                         nullptr);
}

// The work of one round, `Repeats` times on the calling thread: microseconds a time.
double TimeSends() {
  HWND wnd = MakeWindow();
  const double start = vamire_bench::Now();
  for (int i = 0; i < Repeats; ++i) SendMessageW(wnd, WM_GETTEXTLENGTH, 0, 0);
  const double us = (vamire_bench::Now() - start) / Repeats;
  DestroyWindow(wnd);
  return us;
}

void Compare(const char* What, double (*Work)(), int Rounds, vamire_bench::TPlainThread& plain) {
  std::vector<double> watched, unwatched;
  for (int round = 0; round < Rounds + 1; ++round) {
    const double ours = Work();
    double theirs = 0;
    plain.Run([&] { theirs = Work(); });
    if (round == 0) continue;  // warm-up
    watched.push_back(ours);
    unwatched.push_back(theirs);
  }
  vamire_bench::PrintSideBySide(What, {vamire_bench::Median(watched), vamire_bench::Median(unwatched)},
                                "a thread without it");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 15;
  InitializeUnits({ThreadsUnit, FormsUnit});
  std::printf("The application's thread with the session's watch against a thread without it (medians of %d rounds):\n",
              rounds);
  {
    vamire_bench::TPlainThread plain;
    Compare("message sent to a window of the thread", &TimeSends, rounds, plain);
  }
  FinalizeUnits();
  return 0;
}
