// The console as a whole: the real program started from the run folder that
// scripts/run-folder prepared, with its start-up animation running on the
// real timer, and closed the way an operator closes it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

using app_test::TProgramRun;
using app_test::WaitFor;

const String RunFolder = app_test::WindowsPath(VAMIRE_RUN_FOLDER);

// A folder of this program's own, with the run folder's cfg.ini: the keys set
// here (a start-up window shown for a minute) must not reach the consoles of
// the tests run beside it from the run folder, nor this test's other build
// (without GDI+), which sets them back when it ends.
String OwnFolder() {
  wchar_t gdiplus[8] = L"";
  const bool without = GetEnvironmentVariableW(L"VAMIRE_GDIPLUS", gdiplus, 8) > 0 && String(gdiplus) == L"0";
  const String folder = RunFolder + (without ? L"\\program-nogdiplus" : L"\\program");
  if (!app_test::MakeProgramFolder(RunFolder, folder) ||
      !CopyFileW((RunFolder + L"\\cfg.ini").c_str(), (folder + L"\\cfg.ini").c_str(), FALSE))
    return RunFolder + L"\\<no folder of its own>";
  return folder;
}

const String Folder = OwnFolder();

void SetKey(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
  const String file = Folder + L"\\cfg.ini";
  WritePrivateProfileStringW(section, key, value, file.c_str());
}

int LayeredAlpha(HWND window) {
  BYTE alpha = 0;
  DWORD flags = 0;
  return GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) ? alpha : -1;
}

// The start-up window, the program's main form, fades in on the real timer;
// closing it ends the program with a clean exit.
TEST(ProgramTest, ClosingTheStartUpWindowEndsTheProgram) {
  // The keys are set by hand beside the console: its last good copy would be
  // the older file.
  DeleteFileW((Folder + L"\\cfg.ini.bak").c_str());
  app_test::WriteLogoBitmap(Folder + L"\\logo.bmp");
  SetKey(L"StartAnimation", L"ifshow", L"1");
  SetKey(L"StartAnimation", L"logoPath", L"logo.bmp");
  SetKey(L"StartAnimation", L"Still", L"100");  // the longest the console keeps it: a minute
  SetKey(L"StartAnimation", L"width", L"240");
  SetKey(L"StartAnimation", L"height", L"160");
  TProgramRun program(Folder);
  ASSERT_TRUE(program.Started);
  HWND splash = nullptr;
  ASSERT_TRUE(WaitFor(
      [&] {
        splash = program.WindowTitled(L"Form18");
        return splash != nullptr;
      },
      20000));
  EXPECT_TRUE(WaitFor([&] { return LayeredAlpha(splash) == 255; }, 10000)) << "faded in";
  RECT r{};
  GetWindowRect(splash, &r);
  EXPECT_EQ(r.right - r.left, 240);
  EXPECT_EQ(r.bottom - r.top, 160);
  EXPECT_TRUE(GetWindowLongPtrW(splash, GWL_EXSTYLE) & WS_EX_TOPMOST);
  PostMessageW(splash, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.EndsCleanly(10000));
  SetKey(L"StartAnimation", L"ifshow", L"0");
}

// What only later work needs (a dialog, the shell, sound, automation, the
// bridge's socket) is loaded at that work, not before the first window shows:
// under Wine each library loaded costs the start its mapping and its start-up.
TEST(ProgramTest, TheFirstWindowShowsWithoutTheLibrariesOnlyLaterWorkNeeds) {
  TProgramRun program(Folder);
  ASSERT_TRUE(program.Started);
  std::vector<HWND> shown;
  ASSERT_TRUE(WaitFor([&] { return !(shown = program.VisibleWindows()).empty(); }, 30000));
  const std::vector<String> loaded = program.ModuleNames();
  ASSERT_FALSE(loaded.empty()) << "the program's modules could not be listed";
  for (const wchar_t* later : {L"ws2_32.dll", L"comdlg32.dll", L"shell32.dll", L"winmm.dll", L"oleaut32.dll"}) {
    EXPECT_EQ(std::find(loaded.begin(), loaded.end(), String(later)), loaded.end())
        << std::string(later, later + wcslen(later)) << " loaded before the first window showed";
  }
  PostMessageW(shown.front(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.EndsCleanly(15000));
}

// Closed in each skin of the skin file and in the plain look ("Skin" 4, no
// skin of the file), the console ends as it ends unskinned: the close's own
// work done and nothing escaping it. Only the skin is set, as a new operator's
// file holds it after the first choice.
TEST(ProgramTest, TheConsoleEndsCleanlyWhenClosedInEveryLook) {
  const String folder = Folder + L"\\looks";
  ASSERT_TRUE(app_test::MakeProgramFolder(RunFolder, folder));
  for (int skin = 0; skin <= 6; ++skin) {
    SCOPED_TRACE("Skin=" + std::to_string(skin));
    DeleteFileW((folder + L"\\cfg.ini.bak").c_str());
    app_test::WriteFileBytes(folder + L"\\cfg.ini", "[SkinName]\r\nSkin=" + std::to_string(skin) + "\r\n");
    TProgramRun program(folder);
    ASSERT_TRUE(program.Started);
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.EndsCleanly(15000));
    EXPECT_EQ(GetPrivateProfileIntW(L"SkinName", L"Skin", -1, (folder + L"\\cfg.ini").c_str()), skin)
        << "the close kept another skin";
  }
}

#ifdef VAMIRE_PACKAGE_FOLDER
// The Windows package as an administrator installs it: unpacked (by
// scripts_package_test), its sample cfg.ini in GBK beside the program, and
// the program started from that folder. Its main window shows, captioned from
// the sample's settings, and closing it ends the program.
TEST(PackageTest, TheUnpackedProgramShowsItsMainWindowWithTheSampleSettings) {
  const String folder = app_test::WindowsPath(VAMIRE_PACKAGE_FOLDER);
  TProgramRun program(folder);
  ASSERT_TRUE(program.Started) << "no Vamire.exe in the unpacked package";
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr) << "the packaged program showed no main window";
  wchar_t caption[256] = {};
  GetWindowTextW(main, caption, 256);
  EXPECT_EQ(String(caption), String(L"大屏幕拼接控制系统"));
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.EndsCleanly(15000));
}
#endif

}  // namespace
