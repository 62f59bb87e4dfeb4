// The operator's session that ends over the real program (TProgramRun), as
// the platform ends it: every top-level window of the program is asked, then
// told; and what the tests of it do first: a folder of their own holding
// the program and a cfg.ini, and a skin chosen other than the one stored, so
// that a close that stores it shows.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramInput.h"
#include "ProgramRun.h"
#include "SysUtils.h"

namespace app_test {

// A folder of the test's own, `name` beside the run folder, holding the
// program and a cfg.ini of `lines`, with no last good copy of an earlier
// run; empty when the program could not be copied there.
inline String ProgramFolderWith(const String& runFolder, const String& name, const std::string& lines) {
  const String folder = runFolder + L"\\" + name;
  if (!MakeProgramFolder(runFolder, folder)) return String();
  DeleteFileW((folder + L"\\cfg.ini.bak").c_str());
  WriteFileBytes(folder + L"\\cfg.ini", lines);
  return folder;
}

// The main window's skin list beside `label`, its page `page` brought up
// first, or null.
inline HWND SkinList(HWND main, const wchar_t* page, const wchar_t* label) {
  return UpperButton(main, page) ? ListBeside(main, label) : nullptr;
}

// The operator opens the skin list, presses `keys` and takes the skin they
// reach, which must be `name`.
inline ::testing::AssertionResult ChooseSkin(HWND skins, const std::vector<WORD>& keys, const String& name) {
  RECT r{};
  GetWindowRect(skins, &r);
  ClickAt(Centre(r));
  Key(VK_F4);
  for (WORD key : keys) Key(key);
  Key(VK_RETURN);
  if (!WaitFor([&] { return TextOfWindow(skins) == name; }, 10000))
    return ::testing::AssertionFailure() << "the skin list shows \"" << UTF8Encode(TextOfWindow(skins)) << "\"";
  return ::testing::AssertionSuccess();
}

// As the platform asks whether the session may end: every window in turn.
// Answers whether every window agreed.
inline bool AskEveryWindow(const std::vector<HWND>& windows) {
  bool agreed = !windows.empty();
  for (HWND window : windows) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer) || !answer) agreed = false;
  }
  return agreed;
}

// As the platform ends a session: every window is asked, then every window
// is told whether the session ends. Answers whether every window agreed.
inline bool EndTheSession(const TProgramRun& program, bool ending) {
  const std::vector<HWND> windows = program.TopLevelWindows();
  const bool agreed = AskEveryWindow(windows);
  for (HWND window : windows) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, ending, 0, SMTO_NORMAL, 10000, &ignored);
  }
  return agreed;
}

}  // namespace app_test
