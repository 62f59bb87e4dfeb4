// The operator's session that ends over the real program (TProgramRun), as
// the platform ends it: every top-level window of the program is asked, then
// told; and what the tests of it do first: a folder of their own holding
// the program and a cfg.ini, and a skin chosen other than the one stored, so
// that a close that stores it shows. SessionProgramTest starts the console
// so, its wall controller on the device peer's COM5, so that the test sees
// when the console lets its port go.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ProgramInput.h"
#include "ProgramRun.h"
#include "SysUtils.h"
#include "support/DevicePeer.h"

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

// The wall controller on the peer's COM5, opened at start.
inline const std::string WallOnCom5 = "serialCtrl=1\r\ncom port=5\r\nauto open port=1\r\n";

// Started in Xmas2008Blue, the operator takes Black each time: the close
// stored it when Black is in the file. Each program runs from a folder of
// the test's own beside the run folder.
class SessionProgramTest : public testing::Test {
 public:
  static constexpr int StoredSkin = 6, ChosenSkin = 0;

  explicit SessionProgramTest(const String& from) : runFolder(from) {}
  void SetUp() override {
    for (const char* c : {"com5", "com6", "com7"}) peer.Reset(c);
  }

  // Starts the console in a folder `name` with `setting` as its [setting]
  // section, answers the box of the link that would not open at the start
  // when `failsAtStart`, and takes the skin Black.
  void Start(const String& name, const std::string& setting, bool failsAtStart) {
    const std::string lines =
        "[config]\r\nlanguage=0\r\nrow=2\r\ncol=3\r\n[SkinName]\r\nSkin=" + std::to_string(StoredSkin) +
        "\r\n[setting]\r\n" + setting;
    folder = ProgramFolderWith(runFolder, name, lines);
    ASSERT_FALSE(folder.empty()) << "the program could not be copied";
    program = std::make_unique<TProgramRun>(folder);
    ASSERT_TRUE(program->Started);
    if (failsAtStart) {
      TBox box;
      ASSERT_TRUE(WaitForBox(*program, box, 30000)) << "the link that would not open said nothing";
      // Answered with its default button: the start-up window, invisible and
      // on top until the first show is done, may lie over the box's button.
      ASSERT_TRUE(BringToFront(box.Window)) << "the box did not come to the front";
      Key(VK_RETURN);
      ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(box.Window); }, 20000)) << "the box stays";
    }
    main = program->WaitForMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    HWND skins = SkinList(main, L"播放设置", L"换肤");
    ASSERT_NE(skins, nullptr) << "no skin list";
    ASSERT_TRUE(ChooseSkin(skins, {VK_HOME}, L"Black"));
  }
  String Cfg() const { return folder + L"\\cfg.ini"; }
  int Stored() const { return GetPrivateProfileIntW(L"SkinName", L"Skin", -1, Cfg().c_str()); }
  // Nobody holds cfg.ini: it opens with no sharing at all.
  bool CfgLetGo() const {
    HANDLE f = CreateFileW(Cfg().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    CloseHandle(f);
    return true;
  }

  // Ends the session as the platform does, `first` (when given) told before
  // the others: every window is asked, then told; `forced`, as where the
  // platform ends it by force, told unasked. The platform may end the
  // process once the first WM_ENDSESSION has returned, so by then the close
  // has stored the skin chosen and let the wall's port and cfg.ini go.
  void EndTheSessionTellingFirst(HWND first, bool forced = false) {
    std::vector<HWND> windows = program->TopLevelWindows();
    if (!forced) {
      ASSERT_TRUE(AskEveryWindow(windows)) << "a window refused the session's end";
    }
    if (first) {
      const auto at = std::find(windows.begin(), windows.end(), first);
      ASSERT_NE(at, windows.end()) << "the window is not among the program's";
      std::rotate(windows.begin(), at, at + 1);
    }
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(windows[0], WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer))
        << "the first WM_ENDSESSION was not answered";
    EXPECT_TRUE(CfgLetGo()) << "cfg.ini was held when the first WM_ENDSESSION returned";
    EXPECT_EQ(Stored(), ChosenSkin) << "the skin chosen was not stored when the first WM_ENDSESSION returned";
    EXPECT_FALSE(peer.Held("com5")) << "the wall's port was held when the first WM_ENDSESSION returned";
    for (size_t i = 1; i < windows.size(); ++i)
      SendMessageTimeoutW(windows[i], WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer);
  }
  // The program's shown window of class `kind`, once one shows and has
  // settled; null when none does.
  HWND WaitForShown(const wchar_t* kind) {
    HWND found = nullptr;
    WaitFor([&] { return (found = program->WindowOfClass(kind)) != nullptr; }, 20000);
    return found && Settled(found) ? found : nullptr;
  }
  // Clicks `button` (none: nothing) and answers the program's window of
  // class `kind` that shows then, or null.
  HWND ClickFor(const TChild* button, const wchar_t* kind) {
    if (!button) return nullptr;
    ClickAt(Centre(button->Rect));
    return WaitForShown(kind);
  }

  const String runFolder;
  vamire_test::DevicePeer peer;
  String folder;
  std::unique_ptr<TProgramRun> program;
  HWND main = nullptr;
};

}  // namespace app_test
