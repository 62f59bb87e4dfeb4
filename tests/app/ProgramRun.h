// The real console program started from a run folder that scripts/run-folder
// prepared (the test's fixture), with the folder as its current directory,
// and its windows found by process. For the tests of the program as a whole.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "SysUtils.h"
#include "System.h"

namespace app_test {

// The build names its folders by their Linux paths; Wine shows the Linux root as Z:.
inline String WindowsPath(const char* unixPath) {
  String path = L"Z:";
  for (const char* p = unixPath; *p; ++p) path += *p == '/' ? L'\\' : wchar_t(static_cast<unsigned char>(*p));
  return path;
}

// A folder of a test's own: `folder`, holding the program and its skin file
// copied from the run folder, for a cfg.ini the test writes whole.
inline bool MakeProgramFolder(const String& runFolder, const String& folder) {
  CreateDirectoryW(folder.c_str(), nullptr);
  for (const wchar_t* file : {L"Vamire.exe", L"AllSkins.skinres"})
    if (!CopyFileW((runFolder + L"\\" + file).c_str(), (folder + L"\\" + file).c_str(), FALSE)) return false;
  return true;
}

inline void WriteFileBytes(const String& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(f);
}

// A small grey bitmap at `file`, for a start-up logo.
inline void WriteLogoBitmap(const String& file) {
  BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER), 8, 8, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const DWORD pixels = 8 * 8 * 3;
  BITMAPFILEHEADER head{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof info + pixels), 0, 0,
                        DWORD(sizeof(BITMAPFILEHEADER) + sizeof info)};
  std::string bytes(reinterpret_cast<const char*>(&head), sizeof head);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  bytes.append(pixels, '\x80');
  WriteFileBytes(file, bytes);
}

// The bytes of the file at `path` (none when it cannot be opened), read
// while the program or the test may hold it open.
inline std::string ReadFileBytes(const String& path) {
  std::string bytes;
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(f, buffer, sizeof buffer, &read, nullptr) && read) bytes.append(buffer, read);
  CloseHandle(f);
  return bytes;
}

// Waits on `done` for at most `timeoutMs`, checking every 20 ms.
template <class Pred>
bool WaitFor(Pred done, DWORD timeoutMs) {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (;;) {
    if (done()) return true;
    QueryPerformanceCounter(&now);
    if (DWORD((now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart) > timeoutMs) return false;
    Sleep(20);
  }
}

struct TChild {
  HWND Window;
  String Class, Text;
  RECT Rect;  // on the screen
};

inline BOOL CALLBACK CollectVisibleChild(HWND window, LPARAM data) {
  wchar_t kind[128] = {}, text[256] = {};
  GetClassNameW(window, kind, 128);
  GetWindowTextW(window, text, 256);
  TChild child{window, kind, text, {}};
  GetWindowRect(window, &child.Rect);
  if (IsWindowVisible(window)) reinterpret_cast<std::vector<TChild>*>(data)->push_back(child);
  return TRUE;
}

// The visible windows below `window`, at every depth.
inline std::vector<TChild> Children(HWND window) {
  std::vector<TChild> children;
  EnumChildWindows(window, &CollectVisibleChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

// `message` sent to `window` of the program, its answer in `answer`: false
// when the window's thread took no message within `timeoutMs`. Waited for as
// long as that, never cut short by the platform's "hung" answer, which a
// loaded machine gives a thread busy for some seconds.
inline bool Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer, DWORD timeoutMs = 10000) {
  return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &answer) != 0;
}

// Whether the GUI thread of `window` takes a message sent from outside within
// `timeoutMs`. It takes one only where it asks for messages: back in its
// loop, or in a modal one (a box's, a menu's), so what it was doing when
// asked is done. Not the platform's "hung" answer, which a loaded machine
// gives a thread busy for some seconds.
inline bool Answers(HWND window, DWORD timeoutMs = 10000) {
  DWORD_PTR result = 0;
  return Ask(window, WM_NULL, 0, 0, result, timeoutMs);
}

// `window` brought to the front, as the operator's click on it does: true
// once it is the foreground window and its thread has taken the activation
// (the platform tells the thread after the call returns), within `timeoutMs`.
inline bool BringToFront(HWND window, DWORD timeoutMs = 10000) {
  SetForegroundWindow(window);
  return WaitFor([&] { return GetForegroundWindow() == window; }, timeoutMs) && Answers(window, timeoutMs);
}

// Whether `window` has settled within `timeoutMs`: its thread has worked
// through what was queued for it (a show posts more work, such as the skin
// taking over its frame, which moves the children), no region of the window
// or of a child shown in it waits for a paint and the thread is back from
// the last one (a region is taken at the start of its paint), and the window
// and its children stand where they stood one round before. A message sent
// from outside is taken before what was posted, so the second of two is
// taken only once what was posted before the first has been handled. For a
// window's controls found and clicked, or its look read off the screen (a
// window that moves its text on a timer paints between two ticks).
inline bool Settled(HWND window, DWORD timeoutMs = 10000) {
  const auto waiting = [&] {
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
    for (const TChild& c : Children(window))
      if (GetUpdateRect(c.Window, nullptr, FALSE)) return true;
    return false;
  };
  const auto layout = [&] {
    RECT frame{};
    GetWindowRect(window, &frame);
    std::vector<RECT> rects{frame};
    for (const TChild& c : Children(window)) rects.push_back(c.Rect);
    return rects;
  };
  const auto same = [](const std::vector<RECT>& a, const std::vector<RECT>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const RECT& x, const RECT& y) {
             return EqualRect(&x, &y) != FALSE;
           });
  };
  std::vector<RECT> before = layout();
  return WaitFor(
      [&] {
        if (!Answers(window, timeoutMs) || !Answers(window, timeoutMs) || waiting() || !Answers(window, timeoutMs))
          return false;
        const std::vector<RECT> now = layout();
        const bool still = same(before, now);
        before = now;
        return still;
      },
      timeoutMs);
}

class TProgramRun;
inline std::string ShownWindows(const TProgramRun& program);

class TProgramRun {
 public:
  // Starts Vamire.exe of `folder`, in that folder.
  // Its standard output and error go to a file of the test's own, read once
  // it has ended: an exception that escapes the program is printed there.
  explicit TProgramRun(const String& folder) {
    const String program = folder + L"\\Vamire.exe";
    String commandLine = L"\"" + program + L"\"";
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    wchar_t temp[MAX_PATH] = {}, name[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    GetTempFileNameW(temp, L"vam", 0, name);
    FOutput = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    const bool captured = FOutput != INVALID_HANDLE_VALUE;
    if (captured) {
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdOutput = startup.hStdError = FOutput;
    }
    Started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, captured, 0, nullptr,
                             folder.c_str(), &startup, &FProcess) != 0;
  }
  ~TProgramRun() {
    if (FOutput != INVALID_HANDLE_VALUE) CloseHandle(FOutput);
    if (!Started) return;
    // A test that failed half-way leaves no console behind.
    if (WaitForSingleObject(FProcess.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(FProcess.hProcess, 99);
    CloseHandle(FProcess.hThread);
    CloseHandle(FProcess.hProcess);
  }
  TProgramRun(const TProgramRun&) = delete;
  TProgramRun& operator=(const TProgramRun&) = delete;

  // The program's visible top-level windows.
  std::vector<HWND> VisibleWindows() const { return Search(true, {}); }
  // Every top-level window of the program, shown or not, in the order the
  // platform lists them (the top one first).
  std::vector<HWND> TopLevelWindows() const { return Search(false, {}); }
  // The program's top-level window of class `kind`, shown or not yet, or null.
  HWND AnyWindowOfClass(const String& kind) const {
    const std::vector<HWND> found = Search(false, kind);
    return found.empty() ? nullptr : found[0];
  }
  // The program's visible window whose title is `caption`, or null.
  HWND WindowTitled(const String& caption) const {
    for (HWND window : VisibleWindows()) {
      wchar_t text[256] = {};
      GetWindowTextW(window, text, 256);
      if (caption == text) return window;
    }
    return nullptr;
  }
  // The program's visible window of class `kind` (the runtime registers
  // each window under its class name), or null.
  HWND WindowOfClass(const String& kind) const {
    for (HWND window : VisibleWindows()) {
      wchar_t name[128] = {};
      GetClassNameW(window, name, 128);
      if (kind == name) return window;
    }
    return nullptr;
  }
  // The console's main window once its first show is done (its loading block
  // and links), brought to the front and settled; null, with a failure that
  // says what did not come, after 30 s. The show is done when the main
  // window shows and the start-up window is hidden: the main window shows
  // only after its show's steps (or, waiting for a bridge, early, while the
  // start-up window stays), and the start-up window hides once that show has
  // returned (or, after a logo, before it starts). Its thread then takes a
  // message: nothing of the show is left on the way back to its loop. The
  // time all this takes is the machine's: seconds under load.
  HWND WaitForMainWindow() const {
    HWND main = nullptr;
    const auto shown = [&] { return (main = WindowOfClass(L"TForm1")) != nullptr && !WindowOfClass(L"TForm18"); };
    if (!WaitFor(shown, 30000)) {
      ADD_FAILURE() << (WindowOfClass(L"TForm1") ? "the main window shows, but the start-up window is still up after 30 s"
                                                 : "the main window did not show within 30 s")
                    << "; shown:" << ShownWindows(*this);
      return nullptr;
    }
    if (!Answers(main)) {
      ADD_FAILURE() << "the main window's thread did not come back to its loop within 10 s of its show";
      return nullptr;
    }
    if (!BringToFront(main)) {
      ADD_FAILURE() << "the main window did not come to the front within 10 s; shown:" << ShownWindows(*this);
      return nullptr;
    }
    if (!Settled(main)) {
      ADD_FAILURE() << "the main window did not settle within 10 s of its show";
      return nullptr;
    }
    return main;
  }
  // The file names of the modules the program has loaded now, in lower case.
  std::vector<String> ModuleNames() const {
    std::vector<HMODULE> modules(256);
    DWORD needed = 0;
    std::vector<String> names;
    if (!EnumProcessModules(FProcess.hProcess, modules.data(), DWORD(modules.size() * sizeof(HMODULE)), &needed))
      return names;
    modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (HMODULE module : modules) {
      wchar_t name[MAX_PATH] = {};
      if (!GetModuleBaseNameW(FProcess.hProcess, module, name, MAX_PATH)) continue;
      CharLowerW(name);
      names.push_back(name);
    }
    return names;
  }
  // True when the program ended within `timeoutMs`; its exit code in `code`.
  bool WaitForEnd(DWORD timeoutMs, DWORD& code) const {
    if (WaitForSingleObject(FProcess.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(FProcess.hProcess, &code);
    return true;
  }
  // What the program wrote on its standard output and error, once it has
  // ended (the file's place is shared with it until then).
  std::string Output() const {
    std::string text;
    if (FOutput == INVALID_HANDLE_VALUE || WaitForSingleObject(FProcess.hProcess, 0) != WAIT_OBJECT_0) return text;
    SetFilePointer(FOutput, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(FOutput, buffer, sizeof buffer, &read, nullptr) && read) text.append(buffer, read);
    return text;
  }
  // Whether the program ended within `timeoutMs` as a close ends it: exit
  // code 0 and nothing printed (an escaped exception ends it with code 3
  // and its name printed).
  ::testing::AssertionResult EndsCleanly(DWORD timeoutMs) const {
    DWORD code = 0;
    if (!WaitForEnd(timeoutMs, code))
      return ::testing::AssertionFailure() << "the program still runs " << timeoutMs << " ms after the close";
    const std::string printed = Output();
    if (code != 0 || !printed.empty())
      return ::testing::AssertionFailure() << "the program ended with code " << code << " and printed \"" << printed
                                           << "\"";
    return ::testing::AssertionSuccess();
  }

  bool Started = false;

 private:
  struct TSearch {
    DWORD Process;
    bool ShownOnly;
    String Kind;  // any class when empty
    std::vector<HWND> Found;
  };
  static BOOL CALLBACK Collect(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->Process || (search->ShownOnly && !IsWindowVisible(window))) return TRUE;
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    if (search->Kind.empty() || search->Kind == name) search->Found.push_back(window);
    return TRUE;
  }
  std::vector<HWND> Search(bool shownOnly, const String& kind) const {
    TSearch search{FProcess.dwProcessId, shownOnly, kind, {}};
    EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
    return search.Found;
  }

  PROCESS_INFORMATION FProcess{};
  HANDLE FOutput = INVALID_HANDLE_VALUE;
};

// Copies the program and its skin file from the run folder `from` into
// `folder` (made when missing), for a test that writes its own cfg.ini.
inline bool CopyProgram(const String& from, const String& folder) {
  CreateDirectoryW(folder.c_str(), nullptr);
  for (const wchar_t* file : {L"Vamire.exe", L"AllSkins.skinres"})
    if (!CopyFileW((from + L"\\" + file).c_str(), (folder + L"\\" + file).c_str(), FALSE)) return false;
  return true;
}

// A test's name from a case's: letters and digits kept, the rest "_".
inline std::string CaseName(const std::string& name) {
  std::string text;
  for (char c : name) text += isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return text;
}

// The program's visible windows, by class and title, for a failure's message.
inline std::string ShownWindows(const TProgramRun& program) {
  std::string text;
  for (HWND w : program.VisibleWindows()) {
    wchar_t kind[64] = {}, title[128] = {};
    GetClassNameW(w, kind, 64);
    GetWindowTextW(w, title, 128);
    text += " [" + UTF8Encode(kind) + " \"" + UTF8Encode(title) + "\"]";
  }
  return text;
}

// The titles of the program's visible windows other than `main`: a box or a
// dialog left open.
inline std::vector<String> OtherWindowTitles(const TProgramRun& program, HWND main) {
  std::vector<String> titles;
  for (HWND w : program.VisibleWindows())
    if (w != main) {
      wchar_t text[256] = {};
      GetWindowTextW(w, text, 256);
      titles.push_back(text);
    }
  return titles;
}

}  // namespace app_test
