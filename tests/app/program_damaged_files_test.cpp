// The real console started on damaged files, as an operator's folder can
// hold them after a hand edit, a cut copy or an import of the wrong picture:
// the main window must show and answer with no box in the way, the refused
// value must give way to its default, and after a clean close cfg.ini must
// hold every other key as it was; so must a file of 5 MB. The program runs
// from a folder of this test's own beside the run folder, with a cfg.ini
// written whole per case.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Graphics.h"
#include "Jpeg.h"
#include "ProgramInput.h"
#include "ProgramRun.h"
#include "SysUtils.h"

namespace {

using app_test::TProgramRun;
using app_test::WaitFor;

const String RunFolder = app_test::WindowsPath(VAMIRE_RUN_FOLDER);

// Links stay closed, so no port or peer decides the outcome.
const char* const BaseLines =
    "[config]\r\nlanguage=0\r\nrow=2\r\ncol=3\r\nname=WALL\r\n"
    "[setting]\r\nauto open port=0\r\nserialCtrl=1\r\ncom port=5\r\nsignalindex=0\r\n"
    "[scene]\r\nMatrix 1=03\r\nMatrix 2=02\r\nMatrix 3=01\r\nMatrix 4=01\r\nMatrix 5=02\r\n"
    "scene A=01\r\nscene B=03\r\nTime C=10\r\nscene1=First\r\n";

// The smallest whole PNG: one grey pixel.
const char PngBytes[] =
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x00\0\0\0\x3a\x7e\x9b\x55\0\0\0\x0aIDAT"
    "\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01\xe5\x27\xde\xfc\0\0\0\0IEND\xae\x42\x60\x82";
const std::string Png(PngBytes, sizeof PngBytes - 1);
// A JPEG start and then no segment where the next one should be.
const char DamagedJpegBytes[] = "\xFF\xD8\x00\x00 not the rest of a picture";
const std::string DamagedJpeg(DamagedJpegBytes, sizeof DamagedJpegBytes - 1);

struct TKey {
  const char* Section;
  const char* Key;
  const char* Value;
};

struct TCase {
  const char* Name;
  std::vector<TKey> Stored;  // written over the base file
  const char* LogoFile;      // a picture file put beside the program, or null
  const std::string* LogoBytes;
  // The refused values that the program writes back as their defaults.
  std::vector<TKey> Changed;
};

const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases = {
      {"a PNG copied to clogo.jpg", {}, "clogo.jpg", &Png, {}},
      {"a damaged clogo.jpg", {}, "clogo.jpg", &DamagedJpeg, {}},
      {"a damaged start-up logo",
       {{"StartAnimation", "ifshow", "1"},
        {"StartAnimation", "logoPath", "logo.jpg"},
        {"StartAnimation", "Still", "0"},
        {"StartAnimation", "width", "200"},
        {"StartAnimation", "height", "100"}},
       "logo.jpg",
       &DamagedJpeg,
       {}},
      {"a video input count that is no number",
       {{"setting", "linkage", "1"}, {"setting", "video_inport", "abc"}}, nullptr, nullptr, {}},
      {"an empty video input count", {{"setting", "linkage", "1"}, {"setting", "video_inport", ""}}, nullptr, nullptr,
       {}},
      {"an armed scene-switch slot with an hour that is no number",
       {{"SceneSwitch", "switch1", "1"}, {"SceneSwitch", "v1", "2"}, {"SceneSwitch", "h1", "xx"},
        {"SceneSwitch", "m1", "30"}},
       nullptr,
       nullptr,
       {{"SceneSwitch", "h1", "0"}}},
      {"an armed scene-switch slot with a minute that is no number",
       {{"SceneSwitch", "switch3", "1"}, {"SceneSwitch", "v3", "4"}, {"SceneSwitch", "h3", "7"},
        {"SceneSwitch", "m3", "?"}},
       nullptr,
       nullptr,
       {{"SceneSwitch", "m3", "0"}}},
  };
  return cases;
}

String Widen(const char* text) { return String(text, text + strlen(text)); }

// Every key of an ini file with its value, "section/key" -> value.
std::map<String, String> Keys(const String& file) {
  std::map<String, String> keys;
  std::vector<wchar_t> sections(65536), names(65536), value(4096);
  GetPrivateProfileSectionNamesW(sections.data(), DWORD(sections.size()), file.c_str());
  for (const wchar_t* s = sections.data(); *s; s += wcslen(s) + 1) {
    GetPrivateProfileStringW(s, nullptr, L"", names.data(), DWORD(names.size()), file.c_str());
    for (const wchar_t* k = names.data(); *k; k += wcslen(k) + 1) {
      GetPrivateProfileStringW(s, k, L"", value.data(), DWORD(value.size()), file.c_str());
      keys[String(s) + L"/" + k] = value.data();
    }
  }
  return keys;
}

String Folder() { return RunFolder + L"\\damaged"; }
String Cfg() { return Folder() + L"\\cfg.ini"; }

// Whether the ini file `file` holds every key of `expected` with its value.
testing::AssertionResult HoldsEveryKey(const String& file, const std::map<String, String>& expected) {
  const std::map<String, String> found = Keys(file);
  std::string wrong;
  for (const auto& [key, value] : expected) {
    const auto f = found.find(key);
    if (f == found.end()) wrong += " " + UTF8Encode(key) + " was lost;";
    else if (f->second != value)
      wrong += " " + UTF8Encode(key) + " is \"" + UTF8Encode(f->second) + "\", not \"" + UTF8Encode(value) + "\";";
  }
  if (wrong.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << UTF8Encode(file) << ":" << wrong;
}

// Another program reading cfg.ini: while it holds the file open, the file
// cannot be replaced.
HANDLE HoldForReading() {
  return CreateFileW(Cfg().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                     nullptr);
}

class ProgramDamagedFilesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(app_test::MakeProgramFolder(RunFolder, Folder())); }
  void SetUp() override {
    // The last good copy of an earlier case would be taken for this one's.
    for (const wchar_t* file : {L"cfg.ini", L"cfg.ini.bak", L"cfg.ini.cut", L"clogo.jpg", L"logo.jpg"})
      DeleteFileW((Folder() + L"\\" + file).c_str());
  }
  // Closes the console as the operator does and checks that cfg.ini holds
  // `expected`, every key of it.
  static void CloseAndCompare(const TProgramRun& program, HWND main, const std::map<String, String>& expected) {
    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.EndsCleanly(15000));
    EXPECT_TRUE(HoldsEveryKey(Cfg(), expected));
  }
  // Starts the console on a cfg.ini found cut while another program holds
  // it, so that the start cannot mend it; once the cut is noted beside the
  // file, ends the console without its close, as a power loss ends it, and
  // the holder lets go.
  static void StartHeldUntilTheCutIsNoted() {
    HANDLE holder = HoldForReading();
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    {
      TProgramRun program(Folder());
      EXPECT_TRUE(program.Started && program.WaitForMainWindow() != nullptr) << "the main window never showed";
      EXPECT_TRUE(
          WaitFor([] { return GetFileAttributesW((Cfg() + L".cut").c_str()) != INVALID_FILE_ATTRIBUTES; }, 20000))
          << "the cut was not noted beside the file";
    }
    CloseHandle(holder);
  }
  // Starts the console, runs `whileOpen` once its main window shows, and
  // closes it as above.
  static void RunOnce(const std::map<String, String>& expected,
                      const std::function<void(const TProgramRun&)>& whileOpen = nullptr) {
    TProgramRun program(Folder());
    ASSERT_TRUE(program.Started);
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr) << "the main window never showed";
    if (whileOpen) whileOpen(program);
    CloseAndCompare(program, main, expected);
  }
};

class ProgramDamagedFileCases : public ProgramDamagedFilesTest, public testing::WithParamInterface<size_t> {};

TEST_P(ProgramDamagedFileCases, TheMainWindowShowsAndAnswersAndNoSettingIsLost) {
  const TCase& c = Cases()[GetParam()];
  SCOPED_TRACE(c.Name);
  app_test::WriteFileBytes(Cfg(), BaseLines);
  for (const TKey& k : c.Stored)
    WritePrivateProfileStringW(Widen(k.Section).c_str(), Widen(k.Key).c_str(), Widen(k.Value).c_str(), Cfg().c_str());
  if (c.LogoFile) app_test::WriteFileBytes(Folder() + L"\\" + Widen(c.LogoFile), *c.LogoBytes);
  std::map<String, String> expected = Keys(Cfg());
  ASSERT_GE(expected.size(), 17u) << "the base file was read";
  for (const TKey& k : c.Changed) expected[Widen(k.Section) + L"/" + Widen(k.Key)] = Widen(k.Value);

  TProgramRun program(Folder());
  ASSERT_TRUE(program.Started);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr) << "the main window never showed";
  EXPECT_TRUE(app_test::Answers(main)) << "the window answers";
  // Nothing was reported: a damaged logo is skipped as a missing one is, and
  // a stored value that is unreadable takes its default without a word.
  const std::vector<HWND> shown = program.VisibleWindows();
  EXPECT_EQ(shown.size(), 1u) << "a box or the start-up window is in the way";
  CloseAndCompare(program, main, expected);
}

// A stopped browse stores its start fields as typed; every show of the main
// window reads them again, also its return from the mini panel.
TEST_F(ProgramDamagedFilesTest, BrowseStartFieldsThatAreNoNumbersLetTheMainWindowReturnFromTheMiniPanel) {
  app_test::WriteFileBytes(Cfg(), BaseLines);
  WritePrivateProfileStringW(L"scene", L"Matrix 4", L"abc", Cfg().c_str());
  WritePrivateProfileStringW(L"scene", L"scene A", L"x1", Cfg().c_str());
  const std::map<String, String> expected = Keys(Cfg());
  TProgramRun program(Folder());
  ASSERT_TRUE(program.Started);
  HWND main = program.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  const std::vector<app_test::TChild> children = app_test::Children(main);
  const app_test::TChild* mini = app_test::Find(children, L"TcxButton", L"迷你面板");
  ASSERT_NE(mini, nullptr);
  app_test::ClickAt(app_test::Centre(mini->Rect));
  HWND panel = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (panel = program.WindowOfClass(L"TForm10")) && !IsWindowVisible(main); }, 20000))
      << "the mini panel did not replace the main window";
  PostMessageW(panel, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; }, 20000)) << "the main window did not return";
  EXPECT_TRUE(app_test::Answers(main)) << "the window answers";
  EXPECT_EQ(program.VisibleWindows().size(), 1u) << "a box is in the way";
  CloseAndCompare(program, main, expected);
}

// cfg.ini cut short, as a crash or a power loss while it was written leaves
// it (empty, cut mid-line, or its end zeroed): the start puts back the last
// good copy the console kept beside it, and no setting is lost. One changed
// by hand while the console was closed is no cut file, also when whole lines
// are gone from its end with or without the last line break (the operator
// deleted the last section): it is kept, and the last good copy stays the
// last file the console wrote.
TEST_F(ProgramDamagedFilesTest, ACutSettingsFileComesBackWholeAtTheNextStart) {
  const String lastGood = Cfg() + L".bak";
  DeleteFileW(lastGood.c_str());
  app_test::WriteFileBytes(Cfg(), BaseLines);
  WritePrivateProfileStringW(L"config", L"password", L"2468", Cfg().c_str());
  const std::map<String, String> expected = Keys(Cfg());
  RunOnce(expected);
  const std::string whole = app_test::ReadFileBytes(Cfg());
  ASSERT_EQ(app_test::ReadFileBytes(lastGood), whole) << "no last good copy was kept";
  const auto copiesLeft = [] {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((Cfg() + L".*.new").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
  };
  const size_t skin = whole.find("[SkinName]");
  ASSERT_NE(skin, std::string::npos) << "the close stored the skin";
  ASSERT_EQ(whole.find('[', skin + 1), std::string::npos) << "the skin is the last section";
  const std::string skinless = whole.substr(0, skin);
  ASSERT_EQ(skinless.substr(skinless.size() - 2), "\r\n");
  const struct {
    const char* Name;
    std::string Bytes;
    bool PutBack;
  } found[] = {
      {"empty", "", true},
      {"cut mid-line", whole.substr(0, whole.find("password") + 5), true},
      {"its end zeroed", whole.substr(0, 20) + std::string(whole.size() - 20, '\0'), true},
      {"its last section deleted", skinless, false},
      {"its last section deleted and no final line break", skinless.substr(0, skinless.size() - 2), false},
  };
  for (const auto& f : found) {
    SCOPED_TRACE(f.Name);
    app_test::WriteFileBytes(Cfg(), f.Bytes);
    app_test::WriteFileBytes(lastGood, whole);
    RunOnce(f.PutBack ? expected : Keys(Cfg()), [&](const TProgramRun& program) {
      EXPECT_EQ(program.VisibleWindows().size(), 1u) << "a box is in the way";
      EXPECT_EQ(app_test::ReadFileBytes(Cfg()), f.PutBack ? whole : f.Bytes)
          << (f.PutBack ? "not put back before the first window read it" : "the operator's file was not kept");
      EXPECT_EQ(app_test::ReadFileBytes(lastGood), whole) << "the last good copy was replaced by the file found";
    });
    EXPECT_FALSE(copiesLeft()) << "a copy was left beside it";
  }

  app_test::WriteFileBytes(Cfg(), whole);
  app_test::WriteFileBytes(lastGood, whole);
  WritePrivateProfileStringW(L"config", L"password", L"1357", Cfg().c_str());
  std::map<String, String> edited = expected;
  edited[L"config/password"] = L"1357";
  RunOnce(edited);
  EXPECT_EQ(app_test::ReadFileBytes(lastGood), whole) << "a file taken at start became the last good copy";
}

// cfg.ini found cut at a start while another program holds it longer than
// the start waits for it: it cannot be put back then, and the console starts
// on what it holds. The first change, here the close's store of the skin once
// the holder has let go, puts the last good copy back with it: the key that
// was cut off is there again, and the last good copy is that whole file,
// never the cut one.
TEST_F(ProgramDamagedFilesTest, ACutFileHeldThroughTheStartIsPutBackByTheFirstChange) {
  const String lastGood = Cfg() + L".bak";
  const std::string good = std::string(BaseLines) + "[hand]\r\nKJ=1\r\n";
  const std::string cut = good.substr(0, good.size() - 4);  // ends in "KJ"
  app_test::WriteFileBytes(Cfg(), good);
  const std::map<String, String> expected = Keys(Cfg());
  app_test::WriteFileBytes(Cfg(), cut);
  app_test::WriteFileBytes(lastGood, good);
  HANDLE reader = HoldForReading();
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  RunOnce(expected, [&](const TProgramRun&) {
    EXPECT_EQ(app_test::ReadFileBytes(Cfg()), cut) << "put back while it was held";
    CloseHandle(reader);
    reader = INVALID_HANDLE_VALUE;
  });
  if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
  const std::string stored = app_test::ReadFileBytes(Cfg());
  EXPECT_NE(stored.find("\r\nKJ=1\r\n"), std::string::npos) << "the key cut off did not come back";
  EXPECT_EQ(app_test::ReadFileBytes(lastGood), stored) << "the last good copy is not the file the console stored";
}

// cfg.ini cut while the console runs, after another program stored a key
// in it: its end zeroed from a line of [scene] on (the shape a power loss
// leaves). The cut file is no prefix of the console's last good copy, and
// still it is known as cut: the close's store of the skin, the next change,
// keeps the other program's key, gets back every key the zeros took, and
// the last good copy is that whole file, holding no zero byte.
TEST_F(ProgramDamagedFilesTest, AFileCutAfterAnotherProgramsStoreIsMendedByTheNextChange) {
  const String lastGood = Cfg() + L".bak";
  app_test::WriteFileBytes(Cfg(), BaseLines);
  RunOnce(Keys(Cfg()));
  const std::string written = app_test::ReadFileBytes(Cfg());
  ASSERT_EQ(app_test::ReadFileBytes(lastGood), written) << "the close kept no last good copy";
  std::map<String, String> expected = Keys(Cfg());
  expected[L"config/s17other"] = L"1";
  RunOnce(expected, [&](const TProgramRun& program) {
    ASSERT_TRUE(WritePrivateProfileStringW(L"config", L"s17other", L"1", Cfg().c_str()));
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, Cfg().c_str());
    const std::string bytes = app_test::ReadFileBytes(Cfg());
    const size_t at = bytes.find("scene B=");
    ASSERT_NE(at, std::string::npos);
    app_test::WriteFileBytes(Cfg(), bytes.substr(0, at) + std::string(bytes.size() - at, '\0'));
    EXPECT_EQ(program.VisibleWindows().size(), 1u) << "a box is in the way";
  });
  const std::string stored = app_test::ReadFileBytes(Cfg());
  EXPECT_EQ(stored.find('\0'), std::string::npos) << "the zeros were kept";
  EXPECT_EQ(app_test::ReadFileBytes(lastGood), stored) << "the last good copy is not the file the console stored";
}

// The lines of the keys "k<first>".."k<last>", two digits each, with values
// long enough to be cut inside.
std::string NumberedKeys(int first, int last) {
  std::string bytes;
  for (int n = first; n <= last; ++n) {
    const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
    bytes += "k" + nn + "=value-" + nn + "-of-some-length\r\n";
  }
  return bytes;
}

// A [s17keep] section of twelve keys after the base lines.
std::string WithTwelveKeys() { return std::string(BaseLines) + "[s17keep]\r\n" + NumberedKeys(1, 12); }

// cfg.ini whose middle never reached the disk: zeros from inside one key's
// value to inside another's, every line after them whole. The start mends
// it: the keys the zeros touched come back from the last good copy, those
// before and after them stay, and no zero byte is left.
TEST_F(ProgramDamagedFilesTest, AFileWhoseMiddleNeverReachedTheDiskIsMendedAtTheStart) {
  const String lastGood = Cfg() + L".bak";
  app_test::WriteFileBytes(Cfg(), WithTwelveKeys());
  RunOnce(Keys(Cfg()));
  const std::string whole = app_test::ReadFileBytes(Cfg());
  ASSERT_EQ(app_test::ReadFileBytes(lastGood), whole) << "no last good copy was kept";
  const std::map<String, String> expected = Keys(Cfg());
  std::string zeroed = whole;
  const size_t from = whole.find("k08=value-0") + 11, to = whole.find("k10=value") + 9;
  std::fill(zeroed.begin() + long(from), zeroed.begin() + long(to), '\0');
  app_test::WriteFileBytes(Cfg(), zeroed);
  RunOnce(expected, [&](const TProgramRun& program) {
    EXPECT_EQ(program.VisibleWindows().size(), 1u) << "a box is in the way";
    EXPECT_EQ(app_test::ReadFileBytes(Cfg()), whole) << "not mended before the first window read it";
  });
  EXPECT_EQ(app_test::ReadFileBytes(Cfg()).find('\0'), std::string::npos) << "the zeros were kept";
  EXPECT_EQ(app_test::ReadFileBytes(lastGood), app_test::ReadFileBytes(Cfg()));
}

// cfg.ini found cut inside a value at a start while another program holds
// it, and the console ended before it could mend it (the cut is noted beside
// the file). Another program then stores the key the cut began, through the
// platform's writer, and is told it is stored. The next start mends the cut
// and keeps that key as stored: only what the cut took comes back.
TEST_F(ProgramDamagedFilesTest, AKeyStoredAfterARememberedCutIsKeptAcrossTheRestart) {
  const String lastGood = Cfg() + L".bak";
  app_test::WriteFileBytes(Cfg(), WithTwelveKeys());
  RunOnce(Keys(Cfg()));
  const std::string whole = app_test::ReadFileBytes(Cfg());
  std::map<String, String> expected = Keys(Cfg());
  app_test::WriteFileBytes(Cfg(), whole.substr(0, whole.find("k12=value-1") + 11));
  ASSERT_NO_FATAL_FAILURE(StartHeldUntilTheCutIsNoted());
  ASSERT_TRUE(WritePrivateProfileStringW(L"s17keep", L"k12", L"0", Cfg().c_str()));
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, Cfg().c_str());
  expected[L"s17keep/k12"] = L"0";
  RunOnce(expected);
  EXPECT_EQ(GetFileAttributesW((Cfg() + L".cut").c_str()), INVALID_FILE_ATTRIBUTES) << "the cut was not mended";
  EXPECT_EQ(app_test::ReadFileBytes(lastGood), app_test::ReadFileBytes(Cfg()));
}

// Zeros in place of `bytes`' [from, to).
void Zero(std::string& bytes, size_t from, size_t to) {
  std::fill(bytes.begin() + long(from), bytes.begin() + long(to), '\0');
}

// cfg.ini cut in three places after another program changed it (a key of
// its own added, one of the console's removed): zeros over a stretch inside
// [setting], zeros over the header of [s19two], and its end inside the line
// of k15, the fifth key after that header, as "k15=value". Whether the
// console was closed then (the start mends it) or ran (the next change, the
// close's store of the skin, does), every key of the last good copy comes
// back with its value, the key removed too (one brought back can be removed
// again, one lost cannot be found), the other program's key stays, and the
// last good copy is the file so mended.
TEST_F(ProgramDamagedFilesTest, AFileCutInThreePlacesAfterAnotherProgramsChangeGetsBackEveryKey) {
  const String lastGood = Cfg() + L".bak";
  app_test::WriteFileBytes(Cfg(), std::string(BaseLines) + "[s19one]\r\n" + NumberedKeys(1, 10) + "[s19two]\r\n" +
                                      NumberedKeys(11, 20));
  RunOnce(Keys(Cfg()));
  const std::string whole = app_test::ReadFileBytes(Cfg());
  ASSERT_EQ(app_test::ReadFileBytes(lastGood), whole) << "no last good copy was kept";
  std::map<String, String> expected = Keys(Cfg());
  ASSERT_EQ(expected.count(L"config/name"), 1u);
  expected[L"config/s19other"] = L"1";
  const auto changeAndCut = [] {
    ASSERT_TRUE(WritePrivateProfileStringW(L"config", L"s19other", L"1", Cfg().c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"config", L"name", nullptr, Cfg().c_str()));
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, Cfg().c_str());
    std::string bytes = app_test::ReadFileBytes(Cfg());
    const size_t stretch = bytes.find("serialCtrl=1"), header = bytes.find("[s19two]"), end = bytes.find("k15=value");
    ASSERT_TRUE(stretch != std::string::npos && header != std::string::npos && end != std::string::npos);
    Zero(bytes, stretch + 4, bytes.find("com port=5") + 3);
    Zero(bytes, header, header + 8);
    app_test::WriteFileBytes(Cfg(), bytes.substr(0, end + 9));
  };
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "cut while the console runs" : "cut while the console is closed");
    app_test::WriteFileBytes(Cfg(), whole);
    app_test::WriteFileBytes(lastGood, whole);
    if (!running) {
      ASSERT_NO_FATAL_FAILURE(changeAndCut());
    }
    RunOnce(expected, [&](const TProgramRun& program) {
      if (running) {
        ASSERT_NO_FATAL_FAILURE(changeAndCut());
      }
      EXPECT_EQ(program.VisibleWindows().size(), 1u) << "a box is in the way";
    });
    EXPECT_EQ(app_test::ReadFileBytes(Cfg()).find('\0'), std::string::npos) << "the zeros were kept";
    EXPECT_TRUE(HoldsEveryKey(lastGood, expected)) << "the loss became the last good copy";
  }
}

// cfg.ini found cut after "scene5=会" at a start while another program held
// it, and the console ended before it could mend it (the cut is noted beside
// the file). Before the next start a second power cut zeros it from inside
// scene2's value to its end. The next start mends both: every preset name
// comes back, and so does every other key of the last good copy.
TEST_F(ProgramDamagedFilesTest, ARememberedCutAndASecondCutBeforeItsMendGiveBackEveryPresetName) {
  const String lastGood = Cfg() + L".bak";
  std::string presets = BaseLines;  // scene1=First
  for (int n = 2; n <= 16; ++n)
    presets += "scene" + std::to_string(n) + "=\xBB\xE1\xD2\xE9\xCA\xD2" + std::to_string(n) + "\r\n";  // 会议室n
  app_test::WriteFileBytes(Cfg(), presets);
  RunOnce(Keys(Cfg()));
  const std::string whole = app_test::ReadFileBytes(Cfg());
  ASSERT_EQ(app_test::ReadFileBytes(lastGood), whole) << "no last good copy was kept";
  const std::map<String, String> expected = Keys(Cfg());
  ASSERT_EQ(expected.at(L"scene/scene5"), L"会议室5");
  app_test::WriteFileBytes(Cfg(), whole.substr(0, whole.find("scene5=") + 9));
  ASSERT_NO_FATAL_FAILURE(StartHeldUntilTheCutIsNoted());
  std::string bytes = app_test::ReadFileBytes(Cfg());
  const size_t second = bytes.find("scene2=");
  ASSERT_NE(second, std::string::npos) << "the file was changed while it was held";
  Zero(bytes, second + 9, bytes.size());
  app_test::WriteFileBytes(Cfg(), bytes);
  RunOnce(expected);
  EXPECT_EQ(GetFileAttributesW((Cfg() + L".cut").c_str()), INVALID_FILE_ATTRIBUTES) << "the cut was not mended";
  EXPECT_TRUE(HoldsEveryKey(lastGood, expected)) << "the loss became the last good copy";
}

// cfg.ini cut to nothing (empty, only zeros, cut inside its first line) at
// a start while another program holds it: the start cannot mend it and the
// console runs on its defaults. Once the holder lets go, another program
// stores [hand] added=1 through the platform's writer. The next change, the
// close's store of the skin, brings back every key of the last good copy
// and keeps the other program's key, and so does the last good copy.
TEST_F(ProgramDamagedFilesTest, AFileCutToNothingWhileHeldThroughTheStartGetsEveryKeyBackAtTheNextChange) {
  const String lastGood = Cfg() + L".bak";
  app_test::WriteFileBytes(Cfg(), std::string(BaseLines) + "[hand]\r\nOther=x\r\nKJ=1\r\n");
  RunOnce(Keys(Cfg()));
  const std::string whole = app_test::ReadFileBytes(Cfg());
  ASSERT_EQ(app_test::ReadFileBytes(lastGood), whole) << "no last good copy was kept";
  std::map<String, String> expected = Keys(Cfg());
  expected[L"hand/added"] = L"1";
  const struct {
    const char* Name;
    std::string Bytes;
  } cuts[] = {
      {"empty", ""},
      {"only zeros", std::string(whole.size(), '\0')},
      {"cut inside its first line", whole.substr(0, 4)},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.Name);
    DeleteFileW((Cfg() + L".cut").c_str());
    app_test::WriteFileBytes(lastGood, whole);
    app_test::WriteFileBytes(Cfg(), c.Bytes);
    HANDLE holder = HoldForReading();
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    RunOnce(expected, [&](const TProgramRun&) {
      EXPECT_EQ(app_test::ReadFileBytes(Cfg()), c.Bytes) << "put back while it was held";
      CloseHandle(holder);
      holder = INVALID_HANDLE_VALUE;
      ASSERT_TRUE(WritePrivateProfileStringW(L"hand", L"added", L"1", Cfg().c_str()));
      WritePrivateProfileStringW(nullptr, nullptr, nullptr, Cfg().c_str());
    });
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
    EXPECT_TRUE(HoldsEveryKey(lastGood, expected)) << "the loss became the last good copy";
  }
}

// Every section of an ini file with its listing, as the platform lists them:
// a read per section, each `step`-th section's only in a file of more
// sections than a read per section goes through in seconds (each read walks
// the sections before it).
std::map<String, std::wstring> Listing(const String& file, size_t step) {
  std::map<String, std::wstring> listing;
  std::vector<wchar_t> names(1 << 23), list(1 << 16);
  const DWORD n = GetPrivateProfileSectionNamesW(names.data(), DWORD(names.size()), file.c_str());
  size_t index = 0;
  for (const wchar_t* s = names.data(); s < names.data() + n && *s; s += wcslen(s) + 1, ++index) {
    const DWORD length =
        index % step == 0 ? GetPrivateProfileSectionW(s, list.data(), DWORD(list.size()), file.c_str()) : 0;
    listing[s] = std::wstring(list.data(), length);
  }
  return listing;
}

// A cfg.ini of 5 MB, many thousands of sections: a close, which stores the
// skin, ends (the check of the copy once read the file again for each
// section, and compared names alike but for their digits beyond ASCII pair by
// pair, each of which took minutes), every key of the file is as it was
// written, and the skin is stored beside them. The sections are ASCII-named
// with 24 keys each, or Chinese-named with two ("场景000001"...). The bound is
// generous, for a machine loaded by the whole suite (a close takes about half
// a minute alone): it catches the hang, a benchmark the speed.
TEST_F(ProgramDamagedFilesTest, AFileOfFiveMegabytesClosesWithEveryKeyAsWritten) {
  const struct {
    const char* Name;
    std::string (*Section)(int n);
    size_t Step;  // of the sections whose keys are compared
  } cases[] = {
      {"ASCII-named sections",
       [](int n) {
         std::string lines = "[wall" + std::to_string(n) + "]\r\n";
         for (int k = 1; k <= 24; ++k) lines += "cell" + std::to_string(k) + "=" + std::to_string(n * 31 + k) + "\r\n";
         return lines;
       },
       1},
      {"Chinese-named sections of one shape",
       [](int n) {
         char number[16];
         std::snprintf(number, sizeof number, "%06d", n);
         return "[\xB3\xA1\xBE\xB0" + std::string(number) + "]\r\nname=\xB4\xF3\r\nrow=" + std::to_string(n % 9) + "\r\n";
       },
       97},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string bytes = BaseLines;
    for (int n = 1; bytes.size() < 5 * 1024 * 1024; ++n) bytes += c.Section(n);
    app_test::WriteFileBytes(Cfg(), bytes);
    DeleteFileW((Cfg() + L".bak").c_str());
    const std::map<String, std::wstring> before = Listing(Cfg(), c.Step);
    ASSERT_GT(before.size(), 10000u);
    ASSERT_EQ(before.count(L"SkinName"), 0u);
    TProgramRun program(Folder());
    ASSERT_TRUE(program.Started);
    HWND main = program.WaitForMainWindow();
    ASSERT_NE(main, nullptr) << "the main window never showed";
    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.EndsCleanly(300000));
    std::map<String, std::wstring> after = Listing(Cfg(), c.Step);
    const auto skin = after.find(L"SkinName");
    ASSERT_NE(skin, after.end()) << "the close stored no skin";
    std::vector<wchar_t> stored(64);
    stored.resize(GetPrivateProfileSectionW(L"SkinName", stored.data(), DWORD(stored.size()), Cfg().c_str()));
    EXPECT_TRUE(stored.size() > 6 && std::wstring(stored.begin(), stored.begin() + 5) == L"Skin=" &&
                std::all_of(stored.begin() + 5, stored.end() - 1, [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; }))
        << UTF8Encode(std::wstring(stored.begin(), stored.end()));
    after.erase(skin);
    EXPECT_TRUE(after == before) << "a key was lost or changed";
    EXPECT_EQ(app_test::ReadFileBytes(Cfg() + L".bak"), app_test::ReadFileBytes(Cfg())) << "no last good copy";
  }
}

// A start-up logo stored to stay for 16 hours in a window larger than any
// screen: the window, which stays on top of every other, is no larger than
// the screen, and the main window follows after the default hold.
TEST_F(ProgramDamagedFilesTest, AStartUpLogoIsBoundByWhatAScreenShows) {
  {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(40, 20);
    bitmap.Canvas()->Brush()->SetColor(TColor(0x2060C0));
    bitmap.Canvas()->FillRect(TRect{0, 0, 40, 20});
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    jpeg.SaveToFile(Folder() + L"\\logo.jpg");
  }
  app_test::WriteFileBytes(Cfg(), std::string(BaseLines) +
                                      "[StartAnimation]\r\nifshow=1\r\nlogoPath=logo.jpg\r\nStill=99999\r\n"
                                      "width=99999\r\nheight=99999\r\n");
  TProgramRun program(Folder());
  ASSERT_TRUE(program.Started);
  HWND splash = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (splash = program.WindowOfClass(L"TForm18")) != nullptr; }, 20000))
      << "no start-up logo";
  RECT r{};
  GetWindowRect(splash, &r);
  EXPECT_LE(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN));
  // The default hold is 2.2 s; a loaded machine gets some seconds more.
  HWND main = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (main = program.WindowOfClass(L"TForm1")) != nullptr; }, 15000))
      << "the logo stays for hours";
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.EndsCleanly(15000));
}

// The fixtures are what their names say: the runtime cannot decode either
// as the JPEG the console reads the logo as.
TEST(ProgramDamagedFilesFixtures, TheLogoFixturesDoNotDecode) {
  for (const std::string* bytes : {&Png, &DamagedJpeg}) {
    TJPEGImage jpeg;
    EXPECT_THROW(jpeg.LoadFromBytes(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), Exception);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramDamagedFileCases, testing::Range(size_t(0), Cases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return app_test::CaseName(Cases()[info.param].Name);
                         });

}  // namespace
