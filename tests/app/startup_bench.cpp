// Start-up cost of Vamire.exe side by side in the same run with a minimal
// Win32 window program (startup_minimal.cpp), and with a
// program that shows a window with Chinese text (startup_chinese_window.cpp),
// what any window like the console's first one costs under Wine, and with that
// program after it has asked of the platform what the console's units ask while
// they start (the same source built with STARTUP_PLATFORM_WORK), what the
// console's start cannot avoid and the goal's measure: each started N times in turn,
// from CreateProcess until the process has ended or, for a console that
// stays open, until its first window shows (which is then closed, unmeasured).
// Prints the medians, their ratio and the peak working set of each.
//   app_startup_bench [RUNS [PROGRAM]]   PROGRAM replaces Vamire.exe (another build of it, say)
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "FirstShownWindow.h"

namespace {

// The build knows its programs by their Linux paths; Wine shows the Linux root as Z:.
std::wstring WindowsPath(const char* unixPath) {
  std::wstring path = L"Z:";
  for (const char* p = unixPath; *p; ++p) path += *p == '/' ? L'\\' : wchar_t(static_cast<unsigned char>(*p));
  return path;
}

struct TRun {
  double Ms = 0;
  SIZE_T PeakWorkingSet = 0;  // 0 when the platform does not tell it for an ended process
  DWORD ExitCode = 0;
};

TRun Start(const std::wstring& program) {
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  LARGE_INTEGER frequency, begin, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&begin);
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fwprintf(stderr, L"cannot start %ls (error %lu)\n", program.c_str(), GetLastError());
    std::exit(2);
  }
  // Wine tells a process's peak working set only while the process is alive, so it is
  // asked every millisecond until the end; the peak only grows, and the last answer stands.
  TRun run;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  HWND shown = nullptr;
  while (WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT) {
    if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof(counters)))
      run.PeakWorkingSet = std::max(run.PeakWorkingSet, counters.PeakWorkingSetSize);
    if ((shown = FirstShownWindow(process.dwProcessId))) break;
  }
  QueryPerformanceCounter(&end);
  if (shown) {
    PostMessageW(shown, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 15000);
  }
  run.Ms = double(end.QuadPart - begin.QuadPart) * 1000.0 / double(frequency.QuadPart);
  GetExitCodeProcess(process.hProcess, &run.ExitCode);
  if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof(counters)))
    run.PeakWorkingSet = std::max(run.PeakWorkingSet, counters.PeakWorkingSetSize);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

struct TFigures {
  double MedianMs;
  double PeakMiB;
};

TFigures Report(const char* label, std::vector<TRun>& runs) {
  std::sort(runs.begin(), runs.end(), [](const TRun& a, const TRun& b) { return a.Ms < b.Ms; });
  SIZE_T peak = 0;
  for (const TRun& r : runs) peak = std::max(peak, r.PeakWorkingSet);
  TFigures figures{runs[runs.size() / 2].Ms, double(peak) / (1024.0 * 1024.0)};
  std::printf("  %-26s runs %zu  median %.1f ms  min %.1f ms  max %.1f ms  peak working set ", label, runs.size(),
              figures.MedianMs, runs.front().Ms, runs.back().Ms);
  if (peak) std::printf("%.1f MiB\n", figures.PeakMiB);
  else std::printf("not told\n");
  return figures;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 20;
  const std::wstring vamire = argc > 2 ? std::wstring(argv[2]) : WindowsPath(VAMIRE_EXE);
  const std::wstring minimal = WindowsPath(MINIMAL_EXE);
  const std::wstring chinese = WindowsPath(CHINESE_WINDOW_EXE);
  const std::wstring platform = WindowsPath(PLATFORM_WINDOW_EXE);
  // A window of its own keeps the desktop up for the whole run, as it always is on
  // Windows; otherwise Wine would start its desktop process again for each program.
  HWND keeper = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  // Each program's own figures are indented under this heading: the table takes
  // every line that is not indented for the heading of the rows after it.
  std::printf("start-up: %d runs each, in turn, after one unmeasured start of each:\n", runs);
  Start(vamire);
  Start(minimal);
  Start(chinese);
  Start(platform);
  std::vector<TRun> vamireRuns, minimalRuns, chineseRuns, platformRuns;
  for (int i = 0; i < runs; ++i) {
    vamireRuns.push_back(Start(vamire));
    minimalRuns.push_back(Start(minimal));
    chineseRuns.push_back(Start(chinese));
    platformRuns.push_back(Start(platform));
    if (vamireRuns.back().ExitCode != 0 || minimalRuns.back().ExitCode != 0 || chineseRuns.back().ExitCode != 0 ||
        platformRuns.back().ExitCode != 0) {
      std::printf("a program ended with code %lu / %lu / %lu / %lu\n", vamireRuns.back().ExitCode,
                  minimalRuns.back().ExitCode, chineseRuns.back().ExitCode, platformRuns.back().ExitCode);
      return 1;
    }
  }
  const TFigures ours = Report("Vamire.exe", vamireRuns);
  const TFigures floor = Report("minimal window program", minimalRuns);
  const TFigures shown = Report("window with Chinese text", chineseRuns);
  const TFigures platformStart = Report("the same after units' asks", platformRuns);
  // Each comparison on one line, the console's figure first, then the
  // platform program's, then their ratio.
  const struct {
    const char* Heading;
    const char* Program;
    const TFigures& Figures;
  } against[] = {
      {"the console against the minimal window program (no goal: the platform's own parts are in it)",
       "minimal window program", floor},
      {"the console against a window that asks of the platform what the units ask (goal: start-up within 1.3x, "
       "peak working set within 1.5x)",
       "a Chinese-text window program after the platform calls the console's units make at start", platformStart},
      {"the console against a window with Chinese text (no goal: what showing any such window costs)",
       "window with Chinese text", shown},
  };
  for (const auto& a : against) {
    std::printf("%s\n", a.Heading);
    std::printf("  start-up  %.1f ms   %s  %.1f ms   ratio %.2f\n", ours.MedianMs, a.Program, a.Figures.MedianMs,
                ours.MedianMs / a.Figures.MedianMs);
    if (ours.PeakMiB > 0 && a.Figures.PeakMiB > 0)
      std::printf("  peak working set  %.1f MiB   %s  %.1f MiB   ratio %.2f\n", ours.PeakMiB, a.Program,
                  a.Figures.PeakMiB, ours.PeakMiB / a.Figures.PeakMiB);
  }
  // What the console's start cannot avoid: the platform against itself, no row of the table.
  std::printf("the window that asks what the units ask, beside the minimal program:\n");
  std::printf("  start-up %.1f ms against %.1f ms\n",
              platformStart.MedianMs, floor.MedianMs);
  DestroyWindow(keeper);
  return 0;
}
