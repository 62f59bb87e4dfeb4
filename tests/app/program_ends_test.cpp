// The real console's ends that none of its own close buttons starts: a start
// that fails because one window cannot be made (a copy of the program whose
// form of TForm20 names a class the program lacks), and the operator's
// session that ends, or is called off, while the console runs. Each program
// runs from a folder of this test's own beside the run folder, with a
// cfg.ini written whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgramInput.h"
#include "ProgramRun.h"
#include "ProgramSession.h"
#include "SysUtils.h"

namespace {

using namespace app_test;

const String RunFolder = WindowsPath(VAMIRE_RUN_FOLDER);

// Vamire.exe of `folder` with the first label of TForm20's form naming the
// class "TLabeX", which no unit registers: that window cannot be made.
::testing::AssertionResult BreakTheForm20Window(const String& folder) {
  const String program = folder + L"\\Vamire.exe";
  std::string bytes = ReadFileBytes(program);
  const std::string form("\x07TForm20\x06" "Form20", 15);
  const size_t at = bytes.find(form);
  if (at == std::string::npos) return ::testing::AssertionFailure() << "no form of TForm20 in the program";
  const size_t label = bytes.find("\x06TLabel", at);
  if (label == std::string::npos) return ::testing::AssertionFailure() << "no label in TForm20's form";
  bytes[label + 6] = 'X';
  WriteFileBytes(program, bytes);
  return ::testing::AssertionSuccess();
}

struct TFailedStart {
  const char* Look;
  int Skin;
  bool Animated;  // the start-up logo on: its timer must not end the box either
};

const TFailedStart FailedStarts[] = {{"Black", 0, false}, {"plain", 4, true}, {"Silver", 5, false}};

// The box that says why stays, unanswered, for as long as nobody answers
// it; answered, the program ends with exit code 1 and prints nothing. The
// three looks start side by side, so the wait is spent once.
TEST(ProgramEndsTest, AStartThatFailsSaysWhyUntilTheBoxIsAnsweredInEveryLook) {
  std::vector<std::unique_ptr<TProgramRun>> programs;
  for (const TFailedStart& c : FailedStarts) {
    SCOPED_TRACE(c.Look);
    const String folder = RunFolder + L"\\ends-start-" + IntToStr(c.Skin);
    ASSERT_TRUE(MakeProgramFolder(RunFolder, folder));
    ASSERT_TRUE(BreakTheForm20Window(folder));
    DeleteFileW((folder + L"\\cfg.ini.bak").c_str());
    std::string cfg = "[SkinName]\r\nSkin=" + std::to_string(c.Skin) + "\r\n";
    if (c.Animated) {
      WriteLogoBitmap(folder + L"\\logo.bmp");
      cfg += "[StartAnimation]\r\nifshow=1\r\nlogoPath=logo.bmp\r\nStill=0\r\n";
    }
    WriteFileBytes(folder + L"\\cfg.ini", cfg);
    programs.push_back(std::make_unique<TProgramRun>(folder));
    ASSERT_TRUE(programs.back()->Started);
  }
  std::vector<TBox> boxes(programs.size());
  for (size_t i = 0; i < programs.size(); ++i) {
    SCOPED_TRACE(FailedStarts[i].Look);
    ASSERT_TRUE(WaitForBox(*programs[i], boxes[i], 60000)) << "no box said why the start failed";
    EXPECT_EQ(boxes[i].Text, String(L"Class TLabeX not found."));
  }
  Sleep(15000);
  for (size_t i = 0; i < programs.size(); ++i) {
    SCOPED_TRACE(FailedStarts[i].Look);
    DWORD code = 0;
    ASSERT_FALSE(programs[i]->WaitForEnd(0, code)) << "the program ended unanswered, with code " << code;
    EXPECT_TRUE(IsWindowVisible(boxes[i].Window)) << "the box went away unanswered";
  }
  for (size_t i = 0; i < programs.size(); ++i) {
    SCOPED_TRACE(FailedStarts[i].Look);
    // The boxes lie over one another: the one answered is brought up first.
    ASSERT_TRUE(BringToFront(boxes[i].Window));
    Dismiss(boxes[i]);
    DWORD code = 0;
    ASSERT_TRUE(programs[i]->WaitForEnd(15000, code)) << "the program still runs after the box";
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(programs[i]->Output(), "");
  }
}

// The console started in Blue shows, and the operator takes Xmas2008Blue
// in its skin list; `main` is its main window.
::testing::AssertionResult XmasChosenOverBlue(const TProgramRun& program, HWND& main) {
  if (!program.Started) return ::testing::AssertionFailure() << "the program did not start";
  main = program.WaitForMainWindow();
  if (!main) return ::testing::AssertionFailure() << "no main window";
  HWND skins = SkinList(main, L"播放设置", L"换肤");
  if (!skins) return ::testing::AssertionFailure() << "no skin list";
  if (TextOfWindow(skins) != L"Blue")
    return ::testing::AssertionFailure() << "started in " << UTF8Encode(TextOfWindow(skins));
  return ChooseSkin(skins, {VK_END}, L"Xmas2008Blue");
}

// Started in Blue, the operator picks Xmas2008Blue in the skin list and
// leaves the list open. A session end called off leaves the console as it
// was; a session that ends stores the skin shown before the program ends,
// as the operator's own close would, with exit code 0 and nothing printed.
TEST(ProgramEndsTest, ASessionThatEndsKeepsTheSkinShownAndOneCalledOffChangesNothing) {
  const String folder =
      ProgramFolderWith(RunFolder, L"ends-session", "[config]\r\nlanguage=0\r\n[SkinName]\r\nSkin=1\r\n");
  ASSERT_FALSE(folder.empty());
  const String cfg = folder + L"\\cfg.ini";
  TProgramRun program(folder);
  HWND main = nullptr;
  ASSERT_TRUE(XmasChosenOverBlue(program, main));
  Key(VK_F4);  // the list stays open while the session ends

  EXPECT_TRUE(EndTheSession(program, false)) << "a window refused the session's end";
  DWORD code = 0;
  EXPECT_FALSE(program.WaitForEnd(1000, code)) << "a session end called off ended the program";
  EXPECT_TRUE(Answers(main)) << "the console hangs";
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(GetPrivateProfileIntW(L"SkinName", L"Skin", -1, cfg.c_str()), 1) << "stored before any end";

  EXPECT_TRUE(EndTheSession(program, true)) << "a window refused the session's end";
  // The close's work is done before the last message is answered: the skin
  // is in the file whether or not the program has ended yet.
  EXPECT_EQ(GetPrivateProfileIntW(L"SkinName", L"Skin", -1, cfg.c_str()), 6) << "the skin shown was not stored";
  EXPECT_TRUE(program.EndsCleanly(15000));
}

// A close from outside (a task manager's "end task" closes a program by a
// window of its own) ends the console as its close button does: the skin
// chosen is stored, and the program ends as a close ends it, whether the
// main window is told or the application's hidden window, whose close is
// the start-up window's (the application's main form).
TEST(ProgramEndsTest, ACloseFromOutsideKeepsTheSkinChosen) {
  for (const wchar_t* told : {L"TForm1", L"TApplication"}) {
    SCOPED_TRACE(UTF8Encode(told));
    const String folder = ProgramFolderWith(RunFolder, String(L"ends-outside-") + told,
                                            "[config]\r\nlanguage=0\r\n[SkinName]\r\nSkin=1\r\n");
    ASSERT_FALSE(folder.empty());
    TProgramRun program(folder);
    HWND main = nullptr;
    ASSERT_TRUE(XmasChosenOverBlue(program, main));
    HWND window = program.AnyWindowOfClass(told);
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.EndsCleanly(15000));
    EXPECT_EQ(GetPrivateProfileIntW(L"SkinName", L"Skin", -1, (folder + L"\\cfg.ini").c_str()), 6)
        << "the skin chosen was not stored";
  }
}

// The mini panel open (modal, the main window hidden in its place) after the
// operator chose a skin other than the one stored: a session end called off
// leaves the panel up and answering; a session that ends has stored the skin
// chosen as soon as the first WM_ENDSESSION that any window hears has
// returned (the platform may end the process then), whichever window hears
// it first, and the program then ends as a close ends it.
struct TMiniPanelCase {
  const char* Look;
  int Language, StoredSkin, ChosenSkin;
  const wchar_t *ChosenName, *SkinLabel, *Page, *Mini;
  bool HiddenMainFirst;  // else the platform's order, the panel on top first
};

const TMiniPanelCase MiniPanelCases[] = {
    {"Xmas2008Blue, LiquidSky chosen, English", 1, 6, 3, L"LiquidSky", L"Skin", L"Play Setting", L"Mini", false},
    {"Silver, Black chosen, Chinese", 0, 5, 0, L"Black", L"换肤", L"播放设置", L"迷你面板", true},
};

TEST(ProgramEndsTest, ASessionThatEndsWithTheMiniPanelOpenKeepsTheSkinChosen) {
  for (const TMiniPanelCase& c : MiniPanelCases) {
    SCOPED_TRACE(c.Look);
    const std::string lines = "[config]\r\nlanguage=" + std::to_string(c.Language) + "\r\n[SkinName]\r\nSkin=" +
                              std::to_string(c.StoredSkin) + "\r\n";
    const String folder = ProgramFolderWith(RunFolder, L"ends-mini-" + IntToStr(c.Language), lines);
    ASSERT_FALSE(folder.empty());
    const String cfg = folder + L"\\cfg.ini";
    TProgramRun program(folder);
    ASSERT_TRUE(program.Started);
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr) << "no main window";
    std::vector<WORD> keys{VK_HOME};
    keys.insert(keys.end(), c.ChosenSkin, VK_DOWN);
    HWND skins = SkinList(main, c.Page, c.SkinLabel);
    ASSERT_NE(skins, nullptr) << "no skin list";
    ASSERT_TRUE(ChooseSkin(skins, keys, c.ChosenName));
    const TChild* mini = UpperButton(main, c.Mini);
    ASSERT_NE(mini, nullptr) << "no mini panel button";
    ClickAt(Centre(mini->Rect));
    HWND panel = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (panel = program.WindowOfClass(L"TForm10")) && !IsWindowVisible(main); }, 20000))
        << "the mini panel did not replace the main window";

    EXPECT_TRUE(EndTheSession(program, false)) << "a window refused the session's end";
    DWORD code = 0;
    EXPECT_FALSE(program.WaitForEnd(1000, code)) << "a session end called off ended the program";
    EXPECT_TRUE(Answers(panel)) << "the panel hangs";
    DWORD_PTR answer = 0;
    EXPECT_TRUE(IsWindowVisible(panel)) << "a session end called off closed the panel";
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_EQ(GetPrivateProfileIntW(L"SkinName", L"Skin", -1, cfg.c_str()), c.StoredSkin) << "stored before any end";

    std::vector<HWND> windows = program.TopLevelWindows();
    ASSERT_TRUE(AskEveryWindow(windows)) << "a window refused the session's end";
    if (c.HiddenMainFirst) {
      const auto at = std::find(windows.begin(), windows.end(), main);
      ASSERT_NE(at, windows.end()) << "the hidden main window is not among the program's windows";
      std::rotate(windows.begin(), at, at + 1);
    }
    ASSERT_TRUE(SendMessageTimeoutW(windows[0], WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer))
        << "the first WM_ENDSESSION was not answered";
    EXPECT_EQ(GetPrivateProfileIntW(L"SkinName", L"Skin", -1, cfg.c_str()), c.ChosenSkin)
        << "the skin chosen was not stored when the first WM_ENDSESSION returned";
    for (size_t i = 1; i < windows.size(); ++i)
      SendMessageTimeoutW(windows[i], WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer);
    EXPECT_TRUE(program.EndsCleanly(15000));
    EXPECT_EQ(GetPrivateProfileIntW(L"SkinName", L"Skin", -1, cfg.c_str()), c.ChosenSkin);
  }
}

// The operator closes the console while another program holds cfg.ini, so
// the close cannot store the skin and its box says so; the session then
// ends. The close under way is not started again (no second box), every
// WM_ENDSESSION is answered at once, and the program ends as a close ends it.
TEST(ProgramEndsTest, ASessionEndThatMeetsACloseUnderWayLetsThatCloseFinish) {
  const std::string lines = "[config]\r\nlanguage=0\r\nrow=2\r\ncol=3\r\n[setting]\r\nauto open port=0\r\n";
  const String folder = ProgramFolderWith(RunFolder, L"ends-closing", lines);
  ASSERT_FALSE(folder.empty());
  const String cfg = folder + L"\\cfg.ini";
  // Open for reading with no one else allowed to write, as another program may hold it.
  HANDLE lock = CreateFileW(cfg.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  TProgramRun program(folder);
  ASSERT_TRUE(program.Started);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr) << "no main window";
  PostMessageW(main, WM_CLOSE, 0, 0);
  TBox box;
  ASSERT_TRUE(WaitForBox(program, box, 10000)) << "the close did not say the skin could not be stored";

  const std::vector<HWND> windows = program.TopLevelWindows();
  AskEveryWindow(windows);
  DWORD_PTR answer = 0;
  size_t boxesSeen = 0;
  for (HWND window : windows) {
    // A window gone with the program that ended needs no answer.
    EXPECT_TRUE(SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 5000, &answer) || !IsWindow(window))
        << "a WM_ENDSESSION was not answered within 5 s";
    size_t boxes = 0;
    for (HWND shown : program.VisibleWindows()) boxes += IsBox(shown) ? 1 : 0;
    boxesSeen = std::max(boxesSeen, boxes);
  }
  EXPECT_LE(boxesSeen, 1u) << "the close was started again";
  EXPECT_TRUE(program.EndsCleanly(15000));
  CloseHandle(lock);
  EXPECT_EQ(ReadFileBytes(cfg), lines);
}

}  // namespace
