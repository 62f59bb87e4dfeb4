// The real console's session that ends while something of it waits: a box
// or a dialog that hears the session's end first (the platform tells the
// windows in an order of its own), and the mini panel open over links that
// could not be opened. The wall controller is the device peer's COM5, so the
// test sees when the console lets its port go. Started in Xmas2008Blue, the
// operator takes Black each time: the close stored it when Black is in the
// file. Each program runs from a folder of this test's own beside the run
// folder.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "OneOpenStore.h"
#include "ProgramInput.h"
#include "ProgramRun.h"
#include "ProgramSession.h"
#include "SysUtils.h"
#include "support/DevicePeer.h"
#include "support/SilentListener.h"

namespace {

using namespace app_test;

const String RunFolder = WindowsPath(VAMIRE_RUN_FOLDER);
// The video matrix linked on a port the machine does not have.
const std::string MatrixOnCom9 = "com port A=9\r\nauto open port A=1\r\n";

// Milliseconds since `start`, by the performance counter.
double MsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return double(now.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

class ProgramSessionTest : public SessionProgramTest {
 public:
  ProgramSessionTest() : SessionProgramTest(RunFolder) {}
  void TearDown() override { Unlock(); }

  // The mini panel in the main window's place, settled, or null.
  HWND OpenMiniPanel() {
    const TChild* mini = UpperButton(main, L"迷你面板");
    if (!mini) return nullptr;
    ClickAt(Centre(mini->Rect));
    HWND panel = nullptr;
    const bool shown =
        WaitFor([&] { return (panel = program->WindowOfClass(L"TForm10")) && !IsWindowVisible(main); }, 20000);
    return shown && Settled(panel) ? panel : nullptr;
  }
  // cfg.ini held open for reading with no one else allowed to write it.
  bool Lock() {
    lock = CreateFileW(Cfg().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    return lock != INVALID_HANDLE_VALUE;
  }
  void Unlock() {
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
    lock = INVALID_HANDLE_VALUE;
  }
  bool BoxShown() const {
    const std::vector<HWND> shown = program->VisibleWindows();
    return std::any_of(shown.begin(), shown.end(), &IsBox);
  }

  HANDLE lock = INVALID_HANDLE_VALUE;
};

// --- A window whose procedure is not a form's hears it first ------------------------------

struct TWaitingWindow {
  const char* Name;
  std::string Setting;
  bool FailsAtStart;
  // Brings up the window that is to hear the session's end first; null when it did not come.
  HWND (*BringUp)(ProgramSessionTest& t);
  // Told unasked, as where the platform ends a session by force.
  bool Forced = false;
};

// "返回" on the mini panel: the main window comes back, and the matrix port
// that cannot be opened says so in the runtime's message box.
HWND PortBoxBackFromMiniPanel(ProgramSessionTest& t) {
  HWND panel = t.OpenMiniPanel();
  return t.ClickFor(panel ? Texted(panel, L"返回") : nullptr, L"TMessageForm");
}

HWND FontDialog(ProgramSessionTest& t) {
  HWND settings = t.ClickFor(UpperButton(t.main, L"字幕设置"), L"TfrmSubtitleSettings");
  return t.ClickFor(settings ? Texted(settings, L"字体设置") : nullptr, L"#32770");
}

// The language button's write refused (another program holds cfg.ini): the
// platform's box says so; the file is let go while the box is up.
HWND ErrorBox(ProgramSessionTest& t) {
  const TChild* language = UpperButton(t.main, L"English");
  if (!language || !t.Lock()) return nullptr;
  HWND box = t.ClickFor(language, L"#32770");
  t.Unlock();
  return box;
}

HWND ImeWindow(ProgramSessionTest& t) { return t.program->AnyWindowOfClass(L"IME"); }

// The language button: the runtime's message box says the change shows
// after a restart.
HWND LanguageBox(ProgramSessionTest& t) { return t.ClickFor(UpperButton(t.main, L"English"), L"TMessageForm"); }

const TWaitingWindow WaitingWindows[] = {
    {"the runtime's message box of a port, over the main window back from the mini panel",
     WallOnCom5 + MatrixOnCom9, true, &PortBoxBackFromMiniPanel},
    {"the platform's font dialog of the subtitle settings", WallOnCom5, false, &FontDialog},
    {"the platform's box of an error over the main window", WallOnCom5, false, &ErrorBox},
    {"the thread's IME window", WallOnCom5, false, &ImeWindow},
    {"the runtime's message box of the language button, by force", WallOnCom5, false, &LanguageBox, true},
};

// Whichever window of the console hears WM_ENDSESSION first, one whose
// procedure is not a form's included, and where the platform ends the
// session by force, unasked, whichever of the console's own, the main
// window's close has run when that message returns: the skin chosen is in the file and the wall's port
// is let go before any other window is told. The program then ends as a
// close ends it.
TEST_F(ProgramSessionTest, WhicheverWindowHearsTheEndFirstTheCloseHasRunWhenItReturns) {
  int n = 0;
  for (const TWaitingWindow& c : WaitingWindows) {
    SCOPED_TRACE(c.Name);
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Start(L"session-first-" + IntToStr(n++), c.Setting, c.FailsAtStart));
    ASSERT_TRUE(peer.Held("com5")) << "the wall's port was not opened at the start";
    HWND first = c.BringUp(*this);
    ASSERT_NE(first, nullptr) << "the window to hear it first did not come";

    ASSERT_NO_FATAL_FAILURE(EndTheSessionTellingFirst(first, c.Forced));
    EXPECT_TRUE(program->EndsCleanly(15000));
    EXPECT_EQ(Stored(), ChosenSkin);
    program.reset();
  }
}

// --- The return from the mini panel cut short by the end ------------------------------------

// What another program changes in cfg.ini's [setting] while the console waits
// in a box: were the return's show to go on after the close, it would read
// the linkage box ticked and store the channel window's own "MXSQ" over this.
const wchar_t* const ChangedWhileTheBoxIsUp[][2] = {{L"linkage", L"1"}, {L"MXSQ", L"1"}};

// "返回" on the mini panel brings the main window back, whose show waits in
// the box of the matrix port that cannot be opened; the platform ends the
// session by force and tells that box first. When that message returns the
// close has let cfg.ini go, and nothing it cut short (the show's remaining
// steps, the link being opened) reads or writes the file again: the program
// ends with cfg.ini byte for byte as the close stored it, another program's
// change kept.
TEST_F(ProgramSessionTest, AReturnFromTheMiniPanelCutShortByTheEndLeavesCfgIniAsTheCloseStoredIt) {
  ASSERT_NO_FATAL_FAILURE(Start(L"session-cut-return", WallOnCom5 + MatrixOnCom9, true));
  HWND box = PortBoxBackFromMiniPanel(*this);
  ASSERT_NE(box, nullptr) << "the port's box did not come over the returning main window";
  for (const auto& key : ChangedWhileTheBoxIsUp)
    ASSERT_TRUE(WritePrivateProfileStringW(L"setting", key[0], key[1], Cfg().c_str()));
  // The profile functions' cache of this process lets the file go.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, Cfg().c_str());
  // The close's store, made here the way the console makes it: the skin
  // chosen written into a copy of the file as it stands.
  const String closed = folder + L"\\closed.ini";
  WriteFileBytes(closed, ReadFileBytes(Cfg()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"SkinName", L"Skin", IntToStr(ChosenSkin).c_str(), closed.c_str()));
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, closed.c_str());
  const std::string expected = ReadFileBytes(closed);

  ASSERT_NO_FATAL_FAILURE(EndTheSessionTellingFirst(box, true));
  EXPECT_TRUE(program->EndsCleanly(15000));
  EXPECT_EQ(ReadFileBytes(Cfg()), expected) << "cfg.ini was written after the close";
}

// --- The mini panel open over links that could not be opened --------------------------------

struct TUnopened {
  const char* Name;
  std::string Setting;  // "%PORT%" is the silent bridge's port
  bool HiddenMainFirst;  // else the platform's order, the panel on top first
  bool WallOpens;
};

const TUnopened UnopenedLinks[] = {
    {"the wall's port missing", "serialCtrl=1\r\ncom port=9\r\nauto open port=1\r\n", false, false},
    {"the video matrix's port missing, the wall's opened", WallOnCom5 + MatrixOnCom9, true, true},
    {"a bridge that does not answer",
     "serialCtrl=0\r\nIPAddress=127.0.0.1\r\nPort=%PORT%\r\nauto open port=1\r\n", false, false},
};

// With the mini panel open, the session's end hands the main window back
// without opening a link again: no box comes up that nobody could answer,
// no connect is waited for, and a port that was opened is let go and not
// opened again. Every WM_ENDSESSION is answered within 2 s, the skin chosen
// is stored at the first answer, and the program ends as a close ends it.
TEST_F(ProgramSessionTest, WithTheMiniPanelOpenTheEndOpensNoLinkAndWaitsOnNoBox) {
  int n = 0;
  for (const TUnopened& c : UnopenedLinks) {
    SCOPED_TRACE(c.Name);
    SetUp();
    vamire_test::TSilentListener hole;
    std::string setting = c.Setting;
    if (const size_t at = setting.find("%PORT%"); at != std::string::npos) {
      ASSERT_NE(hole.Port, 0) << "no silent bridge";
      setting.replace(at, 6, std::to_string(hole.Port));
    }
    ASSERT_NO_FATAL_FAILURE(Start(L"session-mini-" + IntToStr(n++), setting, true));
    EXPECT_EQ(peer.Held("com5"), c.WallOpens);
    HWND panel = OpenMiniPanel();
    ASSERT_NE(panel, nullptr) << "the mini panel did not replace the main window";

    std::vector<HWND> windows = program->TopLevelWindows();
    ASSERT_TRUE(AskEveryWindow(windows)) << "a window refused the session's end";
    if (c.HiddenMainFirst) {
      const auto at = std::find(windows.begin(), windows.end(), main);
      ASSERT_NE(at, windows.end()) << "the hidden main window is not among the program's windows";
      std::rotate(windows.begin(), at, at + 1);
    }
    for (size_t i = 0; i < windows.size(); ++i) {
      LARGE_INTEGER start;
      QueryPerformanceCounter(&start);
      DWORD_PTR answer = 0;
      const bool answered = SendMessageTimeoutW(windows[i], WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 2000, &answer);
      // A window gone with the program that ended needs no answer.
      EXPECT_TRUE(answered || !IsWindow(windows[i]))
          << "WM_ENDSESSION " << i + 1 << " was not answered within 2 s (" << MsSince(start) << " ms)";
      if (i == 0) {
        EXPECT_EQ(Stored(), ChosenSkin) << "the skin chosen was not stored at the first answer";
      }
      EXPECT_FALSE(BoxShown()) << "a box is up after WM_ENDSESSION " << i + 1;
      // Only where the wall's port was opened can it be held again.
      if (c.WallOpens) {
        EXPECT_FALSE(peer.Held("com5")) << "the wall's port is held after WM_ENDSESSION " << i + 1;
      }
    }
    EXPECT_TRUE(program->EndsCleanly(15000));
    EXPECT_EQ(Stored(), ChosenSkin);
    program.reset();
  }
}

// The skin cannot be stored at the session's end (another program holds
// cfg.ini): the close tries as it always does, but no box says so, for
// nobody is there to answer it. Every WM_ENDSESSION is answered at once,
// the file is as it was, and the program ends as a close ends it.
TEST_F(ProgramSessionTest, AStoreThatFailsAtTheEndWaitsOnNoBox) {
  ASSERT_NO_FATAL_FAILURE(Start(L"session-locked", WallOnCom5, false));
  const std::string before = ReadFileBytes(Cfg());
  ASSERT_TRUE(Lock());
  const std::vector<HWND> windows = program->TopLevelWindows();
  ASSERT_TRUE(AskEveryWindow(windows)) << "a window refused the session's end";
  for (size_t i = 0; i < windows.size(); ++i) {
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(windows[i], WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 2000, &answer) ||
                !IsWindow(windows[i]))
        << "WM_ENDSESSION " << i + 1 << " was not answered within 2 s";
    EXPECT_FALSE(BoxShown()) << "a box is up after WM_ENDSESSION " << i + 1;
  }
  EXPECT_FALSE(peer.Held("com5"));
  EXPECT_TRUE(program->EndsCleanly(15000));
  Unlock();
  EXPECT_EQ(ReadFileBytes(Cfg()), before) << "the file was changed";
}


// Another program reads cfg.ini while the session ends (a monitoring tool),
// so the close's store waits for it; meanwhile a third program stores a key,
// trying again while the console holds the file to look at it, until it is
// told the key is stored. The close's store goes onto the file as that left
// it: when the first WM_ENDSESSION returns the skin chosen is stored and the
// key is still there.
struct TReaderDuringTheEnd {
  String Folder;
  HANDLE Reader = INVALID_HANDLE_VALUE;
  bool CopySeen = false;
  bool Stored = false;
};

// The copy of cfg.ini the console's store writes into, beside it.
bool StoreUnderWay(const String& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\cfg.ini.*.new").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool copy = false;
  do copy = copy || !wcsstr(found.cFileName, L".bak.");
  while (FindNextFileW(search, &found));
  FindClose(search);
  return copy;
}

DWORD WINAPI StoreAKeyWhileTheCloseWaits(void* data) {
  auto* t = static_cast<TReaderDuringTheEnd*>(data);
  t->CopySeen = WaitFor([&] { return StoreUnderWay(t->Folder); }, 20000);
  if (t->CopySeen) {
    const String cfg = t->Folder + L"\\cfg.ini";
    // Tried again at once: the console lets the file go only for a moment
    // between its looks while the reader holds it.
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    while (!(t->Stored = StoreInOneOpen(cfg, "hand", "added", "1")) && MsSince(start) < 1500) continue;
  }
  // Let go at once, well inside the console's wait for readers.
  CloseHandle(t->Reader);
  return 0;
}

TEST_F(ProgramSessionTest, AKeyAnotherProgramStoresWhileTheEndWaitsForAReaderIsKept) {
  ASSERT_NO_FATAL_FAILURE(Start(L"session-reader", WallOnCom5, false));
  TReaderDuringTheEnd reading{folder, CreateFileW(Cfg().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                  nullptr, OPEN_EXISTING, 0, nullptr)};
  ASSERT_NE(reading.Reader, INVALID_HANDLE_VALUE);
  HANDLE thread = CreateThread(nullptr, 0, &StoreAKeyWhileTheCloseWaits, &reading, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EndTheSessionTellingFirst(nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, 30000), WAIT_OBJECT_0);
  CloseHandle(thread);
  EXPECT_TRUE(reading.CopySeen) << "the close stored nothing";
  EXPECT_TRUE(reading.Stored) << "the key was refused through the console's wait";
  wchar_t added[16] = {};
  GetPrivateProfileStringW(L"hand", L"added", L"lost", added, 16, Cfg().c_str());
  EXPECT_STREQ(added, L"1") << "the key another program stored was lost";
  EXPECT_TRUE(program->EndsCleanly(15000));
  EXPECT_EQ(Stored(), ChosenSkin);
}

// [setting] KJ as cfg.ini's first bytes hold it, where the console's
// sections stand before the records that make the file large: read in one
// short open, so that the test's look stands in the console's way no more
// than any reader's. -1 when they hold none.
int DelayedStored(const String& cfg) {
  HANDLE f = CreateFileW(cfg.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return -1;
  char head[4096];
  DWORD read = 0;
  const bool ok = ReadFile(f, head, sizeof head, &read, nullptr);
  CloseHandle(f);
  const std::string text(head, ok ? read : 0);
  const size_t section = text.find("[setting]\r\n");
  const size_t key = section == std::string::npos ? section : text.find("\r\nKJ=", section);
  if (key == std::string::npos || key + 5 >= text.size()) return -1;
  const char value = text[key + 5];
  return value == '0' || value == '1' ? value - '0' : -1;
}

// A wall's records after the console's sections, `size` bytes of them.
std::string WallRecords(size_t size) {
  std::string bytes;
  for (int n = 1; bytes.size() < size; ++n) {
    bytes += "[wall" + std::to_string(n) + "]\r\n";
    for (int k = 1; k <= 24; ++k) bytes += "cell" + std::to_string(k) + "=" + std::to_string(n * 31 + k) + "\r\n";
  }
  return bytes;
}

// How long the console waits for other programs before it refuses a change.
const double LongestWaitMs = 2000;

const struct {
  const char* Name;
  size_t Records;  // bytes of records after the console's sections
} WriterFiles[] = {{"a file of a few lines", 0}, {"a file of 1 MB", 1 << 20}, {"a file of 5 MB", 5 << 20}};

// Another program stores keys in cfg.ini without pause, one open of the file
// for each store, each a key of its own, so that a store the console's
// replacement of the file took away shows. Each change the operator makes
// ("延迟开机" on, then off, three times) is stored, or refused with the box,
// within the 2 s wait and the time of one copy of the file (a change made
// before the other program began stands for it), and the window answers
// within that, in a file of a few lines, of 1 MB and of 5 MB. Every change
// stored is in the file when the next is made, and at the end; the close
// stores the skin chosen. How many stores the other program lost in the
// moment before the console's renames is recorded.
TEST_F(ProgramSessionTest, AProgramStoringWithoutPauseGetsEachChangeStoredOrRefusedWithinTheBound) {
  int run = 0;
  for (const auto& c : WriterFiles) {
    SCOPED_TRACE(c.Name);
    SetUp();
    ASSERT_NO_FATAL_FAILURE(
        Start(L"session-writer-" + IntToStr(run++), WallOnCom5 + "KJ=0\r\n" + WallRecords(c.Records), false));
    const std::vector<TChild> children = Children(main);
    const TChild* delayed = Find(children, L"TcxCheckBox", L"延迟开机");
    ASSERT_NE(delayed, nullptr);
    const String cfg = Cfg();
    ASSERT_EQ(DelayedStored(cfg), 0);
    // The operator's click, answered: the change stored (KJ `want`) or
    // refused with the box, and then the window answering. The times since
    // the click, by the performance counter.
    struct TServed {
      bool Refused;
      double Done, Answered;
    };
    const auto click = [&](int want) {
      LARGE_INTEGER start;
      QueryPerformanceCounter(&start);
      ClickAt(Centre(delayed->Rect));
      TServed served{false, 0, 0};
      EXPECT_TRUE(WaitFor([&] { return DelayedStored(cfg) == want || BoxShown(); }, 60000))
          << "the click was not served";
      served.Done = MsSince(start);
      served.Refused = BoxShown();
      EXPECT_TRUE(Answers(main, 60000)) << "the window does not answer";
      served.Answered = MsSince(start);
      return served;
    };
    // A change alone is one copy of the file, read back and renamed.
    double alone = 0;
    for (int want : {1, 0}) {
      const TServed served = click(want);
      ASSERT_FALSE(served.Refused) << "a change was refused with no other program";
      alone = std::max(alone, served.Answered);
    }
    TStoringWithoutPause writer;
    writer.Path = cfg;
    HANDLE thread = CreateThread(nullptr, 0, &StoreWithoutPause, &writer, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(WaitFor([&] { return writer.Stored > 10; }, 20000)) << "the other program does not store";
    int stored = 0, ticked = 0, refused = 0;
    double longest = 0;
    std::string times;
    for (int n = 1; n <= 6; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(DelayedStored(cfg), stored) << "a change stored before was lost";
      const int want = 1 - ticked;
      const TServed served = click(want);
      ticked = want;
      longest = std::max(longest, served.Answered);
      times += (times.empty() ? "" : " ") + std::to_string(int(served.Answered)) + (served.Refused ? "r" : "s");
      // D-155's bound, with as much again for a loaded machine.
      EXPECT_LT(served.Done, 2 * (LongestWaitMs + alone)) << "neither stored nor refused within the bound";
      EXPECT_LT(served.Answered, 2 * (LongestWaitMs + alone)) << "the window did not answer within the bound";
      if (served.Refused) {
        ++refused;
        TBox box;
        ASSERT_TRUE(WaitForBox(*program, box, 20000));
        ASSERT_NO_FATAL_FAILURE(Dismiss(box));
        // The box ticked as the file holds it again, which stores nothing,
        // so that the next click is a change.
        ticked = stored;
        ClickAt(Centre(delayed->Rect));
        ASSERT_TRUE(Settled(main, 60000)) << "the window does not settle";
      } else {
        stored = want;
      }
    }
    writer.Stop = true;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_GT(writer.Refused, 0) << "the other program was never refused: the console never held the file";
    EXPECT_EQ(DelayedStored(cfg), stored) << "a change stored was lost";
    const std::string key = CaseName(c.Name) + "_";
    RecordProperty(key + "change_alone_ms", int(alone));
    RecordProperty(key + "longest_change_ms", int(longest));
    RecordProperty(key + "changes_refused", refused);
    RecordProperty(key + "change_ms", times);
    RecordProperty(key + "writer_stores", writer.Stored.load());
    RecordProperty(key + "writer_stores_lost", int(LostStores(writer, ReadFileBytes(cfg)).size()));
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program->EndsCleanly(120000));
    EXPECT_EQ(Stored(), ChosenSkin);
    EXPECT_EQ(DelayedStored(cfg), stored);
    program.reset();
  }
}

}  // namespace
