// The real console's messages as an operator meets them, read back from the
// boxes the program shows: a cfg.ini it may not write (held by this test so
// that no other program may write it, as a read-only file is to an operator
// without the right to write it; a change reported as
// not saved, in the UI language, with no success before it, and a close that
// still ends the program), the buttons of its boxes in its own language
// whatever the system's code page, and a matrix id or base port that is no
// number, in the console's words. The program runs from a folder of this
// test's own beside the run folder, one per code page, with a cfg.ini
// written whole per case.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CfgIni.h"
#include "ProgramInput.h"
#include "ProgramRun.h"
#include "SysUtils.h"

namespace {

using app_test::Centre;
using app_test::Children;
using app_test::ClickAt;
using app_test::Dismiss;
using app_test::Find;
using app_test::TBox;
using app_test::TChild;
using app_test::TProgramRun;
using app_test::WaitFor;
using app_test::WaitForBox;

const String RunFolder = app_test::WindowsPath(VAMIRE_RUN_FOLDER);

String Folder() { return RunFolder + L"\\messages-" + IntToStr(int(GetACP())); }
String Cfg() { return Folder() + L"\\cfg.ini"; }

const TChild* Button(HWND window, const String& caption) {
  static std::vector<TChild> children;
  children = Children(window);
  return Find(children, L"TcxButton", caption.c_str());
}

// The button of `window` captioned `caption`, or null when it has none. A
// button on a page of the window's page control that is not shown is
// reached as the operator reaches it: the page's tab is clicked first (the
// tabs are found by trying the tab strip from its left).
const TChild* Reach(HWND window, const String& caption) {
  const TChild* button = Button(window, caption);
  std::vector<TChild> all = Children(window);
  const TChild* pages = Find(all, L"TcxPageControl");
  for (int x = 8; !button && pages && pages->Rect.left + x < pages->Rect.right; x += 24) {
    ClickAt(POINT{pages->Rect.left + x, pages->Rect.top + 10});
    button = Button(window, caption);
  }
  return button;
}

// Clicks the button of `window` captioned `caption`; false when it has none.
bool Press(HWND window, const String& caption) {
  const TChild* button = Reach(window, caption);
  if (!button) return false;
  ClickAt(Centre(button->Rect));
  return true;
}

String Words(int language, const wchar_t* chinese, const wchar_t* english) { return language == 1 ? english : chinese; }

String NotSavedText(int language) {
  if (language == 1) return L"The setting could not be saved: \"" + Cfg() + L"\" cannot be written.";
  return L"设置未能保存：无法写入文件“" + Cfg() + L"”。";
}

// The links stay closed and nothing is stored but the language and the
// wall's size, so every change the operator makes needs a write.
std::string BaseLines(int language) {
  return "[config]\r\nlanguage=" + std::to_string(language) + "\r\nrow=2\r\ncol=3\r\n[setting]\r\nauto open port=0\r\n";
}

class ProgramMessagesTest : public testing::Test {
 public:
  static void SetUpTestSuite() {
    ASSERT_TRUE(app_test::MakeProgramFolder(RunFolder, Folder()));
  }
  void SetUp() override {
    DeleteFileW(Cfg().c_str());
    DeleteFileW((Cfg() + L".bak").c_str());  // an earlier case's last good copy
  }
  void TearDown() override { Unlock(); }

  // Starts the console on `lines` and waits for its main window. A locked
  // file is open here for reading with no one else allowed to write it; a
  // partly unreadable one, once the main window shows, has a range past its
  // first 16 KB locked here against every other reader (as a disk error
  // fails a read part-way).
  void Start(const std::string& lines, bool locked, bool partlyUnreadable = false) {
    Unlock();
    app_test::WriteFileBytes(Cfg(), lines);
    if (locked) {
      lock = CreateFileW(Cfg().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    }
    program = std::make_unique<TProgramRun>(Folder());
    ASSERT_TRUE(program->Started);
    main = program->WaitForMainWindow();
    ASSERT_NE(main, nullptr) << "the main window never showed";
    ASSERT_EQ(program->VisibleWindows().size(), 1u) << "a box or another window is in the way at the start";
    if (partlyUnreadable) {
      ASSERT_GT(lines.size(), UnreadableFrom + UnreadableLength);
      lock = CreateFileW(Cfg().c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(lock, INVALID_HANDLE_VALUE);
      OVERLAPPED range = {};
      range.Offset = UnreadableFrom;
      ASSERT_TRUE(LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, UnreadableLength, 0, &range));
    }
  }
  // The program's visible window of class `kind` once it shows and has
  // settled; null when none does.
  HWND WaitForWindow(const wchar_t* kind) {
    HWND window = nullptr;
    WaitFor([&] { return (window = program->WindowOfClass(kind)) != nullptr; }, 20000);
    return window && app_test::Settled(window) ? window : nullptr;
  }

  void Unlock() {
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    lock = INVALID_HANDLE_VALUE;
  }

  static const DWORD UnreadableFrom = 20000, UnreadableLength = 1000;
  std::unique_ptr<TProgramRun> program;
  HWND main = nullptr;
  HANDLE lock = INVALID_HANDLE_VALUE;
};

// --- A cfg.ini the console may not write ------------------------------------------------------

struct TWriterCase {
  const char* Name;
  int Language;
  // The operator's steps up to the change being stored; false when a step
  // found nothing to press.
  bool (*Change)(ProgramMessagesTest& t, int language);
  const wchar_t* StaysOpen;  // the window that must stay open after the box, or null
  bool PartlyUnreadable = false;  // else held against writing
};

bool ChangePassword(ProgramMessagesTest& t, int language) {
  if (!Press(t.main, Words(language, L"管理员", L"Administrator"))) return false;
  HWND login = t.WaitForWindow(L"TForm7");
  if (!login || !Press(login, Words(language, L"修改密码", L"Reset Password"))) return false;
  HWND change = t.WaitForWindow(L"TForm8");
  if (!change) return false;
  // The old password, the new one twice; Enter walks the fields.
  for (const wchar_t* text : {L"9174", L"1234", L"1234"}) {
    app_test::Type(text);
    app_test::Key(VK_RETURN);
  }
  return Press(change, Words(language, L"更改", L"Change"));
}

bool ToggleLanguage(ProgramMessagesTest& t, int language) {
  return Press(t.main, Words(language, L"English", L"中文"));
}

bool ConfirmCommSettings(ProgramMessagesTest& t, int language) {
  if (!Press(t.main, Words(language, L"通讯配置", L"Com. Setting"))) return false;
  HWND comm = t.WaitForWindow(L"TForm2");
  return comm && Press(comm, Words(language, L"确定", L"OK"));
}

bool SaveSubtitle(ProgramMessagesTest& t, int language) {
  if (!Press(t.main, Words(language, L"字幕设置", L"Subtitle Setting"))) return false;
  HWND subtitle = t.WaitForWindow(L"TfrmSubtitleSettings");
  return subtitle && Press(subtitle, Words(language, L"保存", L"Save"));
}

const std::vector<TWriterCase>& WriterCases() {
  static const std::vector<TWriterCase> cases = {
      {"password change, Chinese", 0, &ChangePassword, L"TForm8"},
      {"password change, English", 1, &ChangePassword, L"TForm8"},
      {"language button, Chinese", 0, &ToggleLanguage, nullptr},
      {"language button, English", 1, &ToggleLanguage, nullptr},
      {"communication settings, Chinese", 0, &ConfirmCommSettings, L"TForm2"},
      {"communication settings, English", 1, &ConfirmCommSettings, L"TForm2"},
      {"subtitle settings, Chinese", 0, &SaveSubtitle, L"TfrmSubtitleSettings"},
      {"subtitle settings, English", 1, &SaveSubtitle, L"TfrmSubtitleSettings"},
      {"communication settings, a part unreadable, Chinese", 0, &ConfirmCommSettings, L"TForm2", true},
      {"communication settings, a part unreadable, English", 1, &ConfirmCommSettings, L"TForm2", true},
  };
  return cases;
}

class ProgramUnwritableSettings : public ProgramMessagesTest, public testing::WithParamInterface<size_t> {};

// One box says, in the UI language and with its button in it, that the
// setting was not saved; no success and no second box come after it; the
// file is as it was; and closing the main window still ends the program,
// after the same box for the skin choice it could not store.
TEST_P(ProgramUnwritableSettings, AChangeIsReportedAsNotSavedAndTheConsoleStillCloses) {
  const TWriterCase& c = WriterCases()[GetParam()];
  SCOPED_TRACE(c.Name);
  std::string lines = BaseLines(c.Language);
  if (c.PartlyUnreadable) {
    lines += "[other]\r\n";
    for (int n = 1; lines.size() < 32000; ++n) lines += "key" + std::to_string(n) + "=" + std::to_string(n * 7) + "\r\n";
  }
  ASSERT_NO_FATAL_FAILURE(Start(lines, !c.PartlyUnreadable, c.PartlyUnreadable));
  const String ok = Words(c.Language, L"确定", L"OK");

  ASSERT_TRUE(c.Change(*this, c.Language)) << "a button of the steps was not found";
  TBox box;
  ASSERT_TRUE(WaitForBox(*program, box, 5000)) << "nothing was reported:" << app_test::ShownWindows(*program);
  EXPECT_EQ(box.Text, NotSavedText(c.Language));
  EXPECT_EQ(box.ButtonTexts(), std::vector<String>{ok});
  Dismiss(box);
  TBox more;
  EXPECT_FALSE(WaitForBox(*program, more, 1500)) << "a second box: " << UTF8Encode(more.Text);
  if (c.StaysOpen) {
    EXPECT_NE(program->WindowOfClass(c.StaysOpen), nullptr) << "the window closed as if stored";
  }

  PostMessageW(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitForBox(*program, box, 5000)) << "the skin choice was not reported";
  EXPECT_EQ(box.Text, NotSavedText(c.Language));
  Dismiss(box);
  ASSERT_TRUE(program->EndsCleanly(15000));
  Unlock();
  EXPECT_EQ(app_test::ReadFileBytes(Cfg()), lines) << "the file was replaced";
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramUnwritableSettings, testing::Range(size_t(0), WriterCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return app_test::CaseName(WriterCases()[info.param].Name);
                         });

// Another console (this test) in the middle of a batch when this one saves
// the communication settings: the save waits for the other one's batch to
// be in the file and then writes into it, so neither console's keys are
// lost and no box shows.
TEST_F(ProgramMessagesTest, ASaveWaitsForAnotherConsolesWriteAndBothAreKept) {
  ASSERT_NO_FATAL_FAILURE(Start(BaseLines(0), false));
  bool waited = false;
  {
    TSettingsBatch batch;
    TCfgIni other(Cfg());
    for (int k = 1; k <= PresetCount; ++k) other.WriteString(L"scene", L"scene" + IntToStr(k), L"Other" + IntToStr(k));
    ASSERT_TRUE(ConfirmCommSettings(*this, 0)) << "a button of the steps was not found";
    // The console stops answering while it waits for this batch.
    waited = WaitFor(
        [&] {
          DWORD_PTR answer = 0;
          return SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 200, &answer) == 0;
        },
        5000);
    ASSERT_NO_THROW(batch.Commit()) << "the other console's batch was not stored";
  }
  EXPECT_TRUE(waited) << "the console wrote while another one wrote the file";
  EXPECT_TRUE(WaitFor([&] { return program->WindowOfClass(L"TForm2") == nullptr; }, 15000))
      << "the communication settings were not stored:" << app_test::ShownWindows(*program);
  EXPECT_EQ(program->VisibleWindows().size(), 1u) << "a box:" << app_test::ShownWindows(*program);
  PostMessageW(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program->EndsCleanly(15000));
  TCfgIni after(Cfg());
  for (int k = 1; k <= PresetCount; ++k)
    EXPECT_EQ(after.ReadString(L"scene", L"scene" + IntToStr(k), L""), L"Other" + IntToStr(k)) << k;
  EXPECT_NE(after.ReadString(L"setting", L"serialCtrl", L""), L"") << "the console's own save was lost";
  EXPECT_EQ(after.ReadString(L"config", L"row", L""), L"2");
  EXPECT_NE(after.ReadString(L"SkinName", L"Skin", L""), L"") << "the close stored nothing";
}

// A cfg.ini it may not write that holds what the console would store says nothing:
// the show writes back what it read, and a close with the skin choice as
// stored stores nothing new.
TEST_F(ProgramMessagesTest, AnUnwritableFileThatHoldsEveryChoiceStaysQuiet) {
  // The skin index the console stores on close, learnt from a writable run.
  ASSERT_NO_FATAL_FAILURE(Start(BaseLines(0) + "linkage=1\r\nsignalindex=1\r\n", false));
  PostMessageW(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program->EndsCleanly(15000));
  const std::string stored = app_test::ReadFileBytes(Cfg());
  ASSERT_NE(stored.find("[SkinName]"), std::string::npos);

  ASSERT_NO_FATAL_FAILURE(Start(stored, true));
  PostMessageW(main, WM_CLOSE, 0, 0);
  TBox box;
  EXPECT_FALSE(WaitForBox(*program, box, 1500)) << UTF8Encode(box.Text);
  ASSERT_TRUE(program->EndsCleanly(15000));
}

// --- Values the file cannot give back as typed -------------------------------------------------

// The edit fields of `window`, top to bottom.
std::vector<TChild> EditFields(HWND window) {
  std::vector<TChild> edits;
  for (const TChild& c : Children(window))
    if (c.Class == L"TEdit") edits.push_back(c);
  std::sort(edits.begin(), edits.end(), [](const TChild& a, const TChild& b) { return a.Rect.top < b.Rect.top; });
  return edits;
}

void SetText(HWND field, const String& text) {
  DWORD_PTR result = 0;
  app_test::Ask(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), result);
}

struct TStoreCase {
  const char* Name;
  int Language;
  const wchar_t* Typed;
  const wchar_t* Named;  // what the box names, in the case's language
};

// The private-profile reader drops blanks and like quotes around a value,
// and the file's code page (936, or 1252 in the second run) lacks Hangul:
// each would read back otherwise at the next start.
const std::vector<TStoreCase>& PasswordCases() {
  static const std::vector<TStoreCase> cases = {
      {"a blank after, Chinese", 0, L"1234 ", L"开头或结尾的空格"},
      {"a blank before, Chinese", 0, L" 1234", L"开头或结尾的空格"},
      {"double quotes around, Chinese", 0, L"\"12\"", L"两端相同的引号"},
      {"single quotes around, English", 1, L"'ab'", L"a quote at both ends"},
      {"a blank after, English", 1, L"1234 ", L"blanks at the start or end"},
      {"Hangul, Chinese", 0, L"12한", L"字符“한”"},
  };
  return cases;
}

String NotStorableText(int language, const String& named) {
  if (language == 1) return L"The setting was not saved: \"cfg.ini\" cannot hold " + named + L".";
  return L"设置未能保存：“cfg.ini”无法保存" + named + L"。";
}

class ProgramUnstorablePasswords : public ProgramMessagesTest, public testing::WithParamInterface<size_t> {};

// The change is refused with one box naming what the file cannot hold, in
// the UI language; no success is reported, the file is as it was, the
// window stays open for the password to be mended, and the old password
// still logs in.
TEST_P(ProgramUnstorablePasswords, APasswordTheFileCannotGiveBackIsRefusedAndNothingIsWritten) {
  const TStoreCase& c = PasswordCases()[GetParam()];
  SCOPED_TRACE(c.Name);
  const std::string lines = BaseLines(c.Language);
  ASSERT_NO_FATAL_FAILURE(Start(lines, false));
  ASSERT_TRUE(Press(main, Words(c.Language, L"管理员", L"Administrator")));
  HWND login = WaitForWindow(L"TForm7");
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(Press(login, Words(c.Language, L"修改密码", L"Reset Password")));
  HWND change = WaitForWindow(L"TForm8");
  ASSERT_NE(change, nullptr);
  const std::vector<TChild> fields = EditFields(change);
  ASSERT_EQ(fields.size(), 3u);
  SetText(fields[0].Window, L"9174");
  SetText(fields[1].Window, c.Typed);
  SetText(fields[2].Window, c.Typed);
  ASSERT_TRUE(Press(change, Words(c.Language, L"更改", L"Change")));
  TBox box;
  ASSERT_TRUE(WaitForBox(*program, box, 5000)) << "nothing was reported:" << app_test::ShownWindows(*program);
  EXPECT_EQ(box.Text, NotStorableText(c.Language, c.Named));
  Dismiss(box);
  TBox more;
  EXPECT_FALSE(WaitForBox(*program, more, 1500)) << "a second box: " << UTF8Encode(more.Text);
  EXPECT_NE(program->WindowOfClass(L"TForm8"), nullptr) << "the window closed as if stored";
  EXPECT_EQ(app_test::ReadFileBytes(Cfg()), lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramUnstorablePasswords, testing::Range(size_t(0), PasswordCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return app_test::CaseName(PasswordCases()[info.param].Name);
                         });

// A preset renamed with a character the file's code page lacks would come
// back with "?" in its place: refused, and the list keeps the old name.
TEST_F(ProgramMessagesTest, APresetNameTheFileCannotHoldIsRefusedAndTheListKeepsTheOldName) {
  const std::string lines = BaseLines(0);
  ASSERT_NO_FATAL_FAILURE(Start(lines, false));
  ASSERT_TRUE(Press(main, L"更改名称 "));
  HWND rename = WaitForWindow(L"TForm9");
  ASSERT_NE(rename, nullptr);
  const std::vector<TChild> fields = EditFields(rename);
  ASSERT_EQ(fields.size(), 1u);
  SetText(fields[0].Window, L"Hall 한");
  const std::vector<TChild> controls = Children(rename);
  const TChild* change = Find(controls, L"TButton", L"修改");  // the runtime's plain button here
  ASSERT_NE(change, nullptr);
  ClickAt(Centre(change->Rect));
  TBox box;
  ASSERT_TRUE(WaitForBox(*program, box, 5000)) << "nothing was reported:" << app_test::ShownWindows(*program);
  EXPECT_EQ(box.Text, NotStorableText(0, L"字符“한”"));
  Dismiss(box);
  EXPECT_EQ(app_test::ReadFileBytes(Cfg()), lines);
  EXPECT_NE(program->WindowOfClass(L"TForm9"), nullptr) << "the window closed as if stored";
}

// --- The language ---------------------------------------------------------------------------------

// Only 0 and 1 name a language: any other stored value is the documented
// Chinese, throughout, not a console of both.
TEST_F(ProgramMessagesTest, ALanguageOtherThanZeroOrOneIsChinese) {
  for (const char* stored : {"2", "-1", "7"}) {
    SCOPED_TRACE(stored);
    ASSERT_NO_FATAL_FAILURE(Start("[config]\r\nlanguage=" + std::string(stored) +
                                      "\r\nrow=2\r\ncol=3\r\n[setting]\r\nauto open port=0\r\n",
                                  false));
    EXPECT_NE(Reach(main, L"拼接"), nullptr);
    EXPECT_NE(Reach(main, L"English"), nullptr) << "the language button offers the other language";
    EXPECT_EQ(Reach(main, L"中文"), nullptr);
    ASSERT_TRUE(Press(main, L"管理员"));
    HWND login = WaitForWindow(L"TForm7");
    ASSERT_NE(login, nullptr);
    app_test::Type(L"0000");
    ASSERT_TRUE(Press(login, L"登录"));
    TBox box;
    ASSERT_TRUE(WaitForBox(*program, box, 5000));
    EXPECT_EQ(box.Text, L"密码错误，请确认后重新输入!");
    program.reset();
  }
}

// --- The boxes' buttons ---------------------------------------------------------------------------

// The administrator's login box answers in the console's language, under
// either system code page (this program runs under each).
TEST_F(ProgramMessagesTest, TheLoginBoxButtonSpeaksTheConsolesLanguage) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    ASSERT_NO_FATAL_FAILURE(Start(BaseLines(language), false));
    ASSERT_TRUE(Press(main, Words(language, L"管理员", L"Administrator")));
    HWND login = WaitForWindow(L"TForm7");
    ASSERT_NE(login, nullptr);
    app_test::Type(L"9174");
    ASSERT_TRUE(Press(login, Words(language, L"登录", L"Login")));
    TBox box;
    ASSERT_TRUE(WaitForBox(*program, box, 5000));
    EXPECT_EQ(box.Text, Words(language, L"管理员登录成功，请操作完成后及时退出", L"OK, Please logout in time after operation"));
    EXPECT_EQ(box.ButtonTexts(), std::vector<String>{Words(language, L"确定", L"OK")});
    Dismiss(box);
    program.reset();
  }
}

// --- Numbers the matrix frames need --------------------------------------------------------------

struct TMatrixCase {
  const char* Name;
  int Language;
  const char* Keys;  // [setting] lines
  const wchar_t* Message;
};

// VGA with linkage: the brand VGA01 takes its id as a number, Samplex its
// input base port.
const std::vector<TMatrixCase>& MatrixCases() {
  static const std::vector<TMatrixCase> cases = {
      {"VGA01 id, Chinese", 0, "vgamux=2\r\nvga_id=0x\r\n", L"“0x”不是有效的整数值。"},
      {"VGA01 id, English", 1, "vgamux=2\r\nvga_id=0x\r\n", L"'0x' is not a valid integer value."},
      {"Samplex input base port, Chinese", 0, "vgamux=1\r\nvga_id=01\r\nmux_in0=a1\r\n", L"“a1”不是有效的整数值。"},
  };
  return cases;
}

class ProgramMatrixNumbers : public ProgramMessagesTest, public testing::WithParamInterface<size_t> {};

// A panel clicked and the splice pressed: the one box names the text in the
// console's words and language.
TEST_P(ProgramMatrixNumbers, ATextThatIsNoNumberIsReportedInTheUiLanguage) {
  const TMatrixCase& c = MatrixCases()[GetParam()];
  SCOPED_TRACE(c.Name);
  ASSERT_NO_FATAL_FAILURE(Start(BaseLines(c.Language) + "signalindex=1\r\nlinkage=1\r\n" + c.Keys, false));
  const std::vector<TChild> children = Children(main);
  const TChild* grid = Find(children, L"TStringGrid");
  ASSERT_NE(grid, nullptr);
  // The linkage box refilled the input list with nothing chosen: the
  // operator opens the list beside its label and takes input 1 (with none
  // chosen the splice refuses input 0 before any frame is made).
  ASSERT_TRUE(app_test::ChooseFirstMatrixInput(main, Words(c.Language, L"矩阵输入通道", L"Matrix Input").c_str()));
  // The first panel, past the grid's header column and row.
  ClickAt(POINT{grid->Rect.left + 30, grid->Rect.top + 30});
  ASSERT_TRUE(Press(main, Words(c.Language, L"拼接", L"Run")));
  TBox box;
  ASSERT_TRUE(WaitForBox(*program, box, 5000)) << "nothing was reported";
  EXPECT_EQ(box.Text, c.Message);
  EXPECT_EQ(box.ButtonTexts(), std::vector<String>{Words(c.Language, L"确定", L"OK")});
  Dismiss(box);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramMatrixNumbers, testing::Range(size_t(0), MatrixCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return app_test::CaseName(MatrixCases()[info.param].Name);
                         });

}  // namespace
