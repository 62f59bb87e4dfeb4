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
  // The console's main window once it shows (null after 30 s), brought to
  // the front, its first show's loading block and links done.
  HWND WaitForMainWindow() const {
    HWND main = nullptr;
    if (!WaitFor([&] { return (main = WindowOfClass(L"TForm1")) != nullptr; }, 30000)) return nullptr;
    SetForegroundWindow(main);
    Sleep(700);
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
