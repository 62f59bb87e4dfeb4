// Timing for the benchmarks: the performance counter in microseconds, the
// median of a round's times, two ways of doing the same work measured in
// alternating rounds, and the plain thread the platform's side runs on.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vamire_bench {

inline double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return double(counter.QuadPart) * 1e6 / double(frequency.QuadPart);
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One round of some work: ARepeats calls, the GDI batch flushed before the
// clock stops. Microseconds a call.
inline double TimeRound(const std::function<void()>& AWork, int ARepeats) {
  const double start = Now();
  for (int i = 0; i < ARepeats; ++i) AWork();
  GdiFlush();
  return (Now() - start) / ARepeats;
}

// One side of a comparison: a round of its work, timed on the thread it runs
// on, in microseconds a call.
using TRound = std::function<double()>;

// A side done on the calling thread.
inline TRound Here(std::function<void()> AWork, int ARepeats) {
  return [AWork, ARepeats] { return TimeRound(AWork, ARepeats); };
}

// The median of each side's rounds over ARounds rounds (after one warm-up),
// the sides taking turns.
inline std::vector<double> MeasureRounds(const std::vector<TRound>& ASides, int ARounds) {
  std::vector<std::vector<double>> times(ASides.size());
  for (int round = 0; round < ARounds + 1; ++round)
    for (std::size_t s = 0; s < ASides.size(); ++s) {
      const double us = ASides[s]();
      if (round > 0) times[s].push_back(us);
    }
  std::vector<double> medians;
  for (const auto& t : times) medians.push_back(Median(t));
  return medians;
}

// The median microseconds of one call of each of AWork's functions over
// ARounds rounds (after one warm-up), taking turns on the calling thread,
// each ARepeats calls a round.
inline std::vector<double> MeasureInTurns(const std::vector<std::function<void()>>& AWork, int ARounds,
                                          int ARepeats) {
  std::vector<TRound> sides;
  for (const auto& work : AWork) sides.push_back(Here(work, ARepeats));
  return MeasureRounds(sides, ARounds);
}

// Two sides of MeasureInTurns.
inline std::pair<double, double> MeasureSideBySide(const std::function<void()>& AFirst,
                                                   const std::function<void()>& ASecond, int ARounds, int ARepeats) {
  const std::vector<double> medians = MeasureInTurns({AFirst, ASecond}, ARounds, ARepeats);
  return {medians[0], medians[1]};
}

// A thread of the program that never starts the application: no window of
// ours, no hook of ours, a message queue of its own. The platform's side of a
// comparison runs here, its windows made, served and destroyed here, because
// the application and our controls keep state for their thread and may hook
// it (a hook the platform calls for every message sent there, which Wine
// serves with a call to its server each time), and the platform's side would
// pay for that on their thread.
// Work is handed over one function at a time and waited for; in between the
// thread serves its windows' messages, as a program's idle thread does.
// Each thread has a focus of its own: a window of this thread that works
// focused is given the focus once and keeps it, where on one thread the two
// sides took it in turns (across threads that would move the activation
// between them every round, which both sides would then pay for).
class TPlainThread {
 public:
  TPlainThread() { FThread = CreateThread(nullptr, 0, &Main, this, 0, nullptr); }
  ~TPlainThread() {
    FStop = true;
    SetEvent(FAsked);
    WaitForSingleObject(FThread, INFINITE);
    for (HANDLE h : {FThread, FAsked, FDone}) CloseHandle(h);
  }
  TPlainThread(const TPlainThread&) = delete;
  TPlainThread& operator=(const TPlainThread&) = delete;

  // AWork done on the thread; what it throws is thrown here. While waiting the
  // caller answers only what is sent to it (a window of the thread may ask one
  // of the caller's something), so nothing posted to its own windows runs.
  void Run(const std::function<void()>& AWork) {
    FWork = &AWork;
    FFailure = nullptr;
    SetEvent(FAsked);
    while (MsgWaitForMultipleObjects(1, &FDone, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    FWork = nullptr;
    if (FFailure) std::rethrow_exception(FFailure);
  }

  // One round of AWork timed on the thread (TimeRound there).
  double TimeRound(const std::function<void()>& AWork, int ARepeats) {
    double us = 0;
    Run([&] { us = vamire_bench::TimeRound(AWork, ARepeats); });
    return us;
  }

  // A side of MeasureRounds done on the thread.
  TRound Side(std::function<void()> AWork, int ARepeats) {
    return [this, AWork, ARepeats] { return TimeRound(AWork, ARepeats); };
  }

  // An object made on the thread (its windows are the thread's) and freed
  // there when the pointer lets it go, which must be before the thread ends.
  template <class T>
  using TOwned = std::unique_ptr<T, std::function<void(T*)>>;
  template <class T, class... TArgs>
  TOwned<T> Make(TArgs&&... AArgs) {
    T* made = nullptr;
    Run([&] { made = new T(std::forward<TArgs>(AArgs)...); });
    return TOwned<T>(made, [this](T* AObject) { Run([AObject] { delete AObject; }); });
  }

 private:
  static DWORD WINAPI Main(LPVOID ASelf) {
    auto* self = static_cast<TPlainThread*>(ASelf);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, made before any work
    for (;;) {
      if (MsgWaitForMultipleObjects(1, &self->FAsked, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&msg);
          DispatchMessageW(&msg);
        }
        continue;
      }
      if (self->FStop) return 0;
      try {
        (*self->FWork)();
      } catch (...) {
        self->FFailure = std::current_exception();
      }
      SetEvent(self->FDone);
    }
  }

  HANDLE FAsked = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE FDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE FThread = nullptr;
  const std::function<void()>* FWork = nullptr;
  std::exception_ptr FFailure;
  bool FStop = false;
};

// A top-level window of a system class (a static control) holding the
// platform's controls on its own thread, where ours would be on a form. Shown
// (WS_VISIBLE) without taking the activation from our side's windows.
inline HWND PlainHost(int ALeft, int ATop, int AWidth, int AHeight, DWORD AStyle = WS_POPUP | WS_VISIBLE) {
  HWND host = CreateWindowExW(0, L"STATIC", L"", AStyle & ~WS_VISIBLE, ALeft, ATop, AWidth, AHeight, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  if (AStyle & WS_VISIBLE) ShowWindow(host, SW_SHOWNOACTIVATE);
  return host;
}

// Our work on the calling thread against the platform's on APlain's thread,
// the medians of MeasureRounds.
inline std::pair<double, double> MeasureApart(const std::function<void()>& AOurs, TPlainThread& APlain,
                                              const std::function<void()>& APlatform, int ARounds, int ARepeats) {
  const std::vector<double> medians =
      MeasureRounds({Here(AOurs, ARepeats), APlain.Side(APlatform, ARepeats)}, ARounds);
  return {medians[0], medians[1]};
}

// One line of a benchmark's report: our median, the platform's doing the same
// work, and their ratio, with the largest ratio aimed at where the line has
// a goal of its own.
inline void PrintSideBySide(const char* AWhat, std::pair<double, double> ATimes, const char* APlatform,
                            const char* AGoal = nullptr) {
  std::printf("%-44s ours %8.2f us   %-28s %8.2f us   ratio %.2f", AWhat, ATimes.first, APlatform, ATimes.second,
              ATimes.first / ATimes.second);
  if (AGoal) std::printf(" (goal %s)", AGoal);
  std::printf("\n");
}

// A window's client area painted by the window itself (WM_PRINTCLIENT) into
// DC with its top-left corner at X, Y.
inline void PrintClientAt(HWND AWindow, HDC DC, int X, int Y) {
  const int saved = SaveDC(DC);
  SetViewportOrgEx(DC, X, Y, nullptr);
  SendMessageW(AWindow, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(DC), PRF_CLIENT);
  RestoreDC(DC, saved);
}

}  // namespace vamire_bench
