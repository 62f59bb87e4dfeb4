// The whole console as an operator meets it, in the real program started
// from its run folder: every window opened from where the operator opens it
// (buttons of the upper pages, the grid's pop-up menu, the menu bar, the
// login, the subtitle settings, the mini panel), seen on the screen, closed,
// and the console still answering; the windows nothing opens never show.
// Then the program closed with its three serial ports open: it ends at once
// and cleanly, sends nothing, stores the skin and leaves the ports free.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Classes.h"
#include "ConsoleForms.h"
#include "Graphics.h"
#include "Jpeg.h"
#include "ProgramInput.h"
#include "ProgramRun.h"
#include "SysUtils.h"
#include "dxSkinsDefaultPainters_win.h"
#include "link/PeerTest.h"
#include "support/WindowCapture.h"

namespace {

using namespace app_test;

const String Folder = WindowsPath(VAMIRE_RUN_FOLDER);

void SetKey(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
  WritePrivateProfileStringW(section, key, value, (Folder + L"\\cfg.ini").c_str());
}
String ReadKey(const wchar_t* section, const wchar_t* key) {
  wchar_t value[256] = {};
  GetPrivateProfileStringW(section, key, L"<none>", value, 256, (Folder + L"\\cfg.ini").c_str());
  return value;
}

String Title(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// The three ports a serial console holds are opened by a program of the
// test while the console runs and after it ended.
HANDLE OpenPortOfTest(const wchar_t* name) {
  return CreateFileW((String(L"\\\\.\\") + name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                     nullptr);
}

class ConsoleWalkTest : public link_test::TPeerTest {
 protected:
  void SetUp() override {
    StartConsoleUnits();  // the skin file's reader, for the stored skin
    link_test::TPeerTest::SetUp();
  }
  // The console started in Chinese with the animation off; `linksOpen`
  // opens the wall port and both matrix ports at the first show.
  bool Start(bool linksOpen, const wchar_t* language = L"0") {
    SetKey(L"StartAnimation", L"ifshow", L"0");
    SetKey(L"config", L"language", language);
    SetKey(L"setting", L"KJ", L"0");
    SetKey(L"config", L"row", L"3");
    SetKey(L"config", L"col", L"3");
    SetKey(L"setting", L"serialCtrl", L"1");
    SetKey(L"subtitle", L"displaytext", L"大屏幕字幕");
    SetKey(L"subtitle", L"interval", L"0");
    for (const wchar_t* key : {L"auto open port", L"auto open port A", L"auto open port B"})
      SetKey(L"setting", key, linksOpen ? L"1" : L"0");
    program = std::make_unique<TProgramRun>(Folder);
    if (!program->Started) return false;
    main = program->WaitForMainWindow();
    if (!main) return false;
    return true;
  }

  // The run folder is shared with the other programs that start the console:
  // the keys a case changes go back to what the folder was made with.
  void TearDown() override {
    SetKey(L"config", L"language", L"0");
    SetKey(L"setting", L"KJ", L"0");
    SetKey(L"setting", L"auto open port", L"1");
    for (const wchar_t* key : {L"auto open port A", L"auto open port B"}) SetKey(L"setting", key, nullptr);
  }

  // The console's thread is back in a loop and takes a message: what it was
  // doing is done, however long a loaded machine took for it.
  bool Answers() { return app_test::Answers(main); }
  // The program's visible windows but the main one and a hint the pointer
  // left showing, by title.
  std::set<std::wstring> Others() {
    std::set<std::wstring> titles;
    for (HWND w : program->VisibleWindows()) {
      wchar_t kind[64] = {};
      GetClassNameW(w, kind, 64);
      if (w != main && String(kind).find(L"Hint") == String::npos) titles.insert(Title(w));
    }
    return titles;
  }
  // The program's window titled `title` once it shows and has settled; null,
  // with a failure, when none does.
  HWND WaitForWindow(const String& title) {
    HWND found = nullptr;
    WaitFor(
        [&] {
          found = program->WindowTitled(title);
          return found != nullptr;
        },
        20000);
    if (found && !Settled(found)) {
      ADD_FAILURE() << "\"" << link_test::Utf8(title) << "\" shows but does not settle";
      return nullptr;
    }
    if (!found) {
      std::string shown;
      for (const std::wstring& t : Others()) shown += " \"" + link_test::Utf8(t) + "\"";
      ADD_FAILURE() << "no window \"" << link_test::Utf8(title) << "\"; shown:" << shown;
    }
    return found;
  }
  const TChild* UpperButton(const wchar_t* text) { return app_test::UpperButton(main, text); }
  void PressUpper(const wchar_t* text) {
    const TChild* button = UpperButton(text);
    ASSERT_NE(button, nullptr) << link_test::Utf8(text);
    ClickAt(Centre(button->Rect));
  }
  // Picks `item` of the wall grid's pop-up menu, opened on the first panel.
  void GridMenu(const wchar_t* item) { ASSERT_TRUE(ChooseFromGridMenu(main, item)) << link_test::Utf8(item); }
  // The window is on the screen, painted, with the console behind
  // it answering and no other window of its own; it is captured for a
  // person ("walk_<name>.png") and closed from its title bar.
  void SeeAndClose(HWND window, const char* name) {
    See(window, name);
    if (HasFatalFailure()) return;
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(window); }, 20000)) << name << " did not close";
    EXPECT_TRUE(Answers()) << "the console hangs after " << name;
    EXPECT_EQ(Others(), std::set<std::wstring>{}) << "after " << name;
  }
  void See(HWND window, const char* name) {
    ASSERT_NE(window, nullptr) << name << " did not open";
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_GT(r.right - r.left, 40) << name;
    EXPECT_GT(r.bottom - r.top, 20) << name;
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= GetSystemMetrics(SM_CXSCREEN) &&
                r.bottom <= GetSystemMetrics(SM_CYSCREEN))
        << name << " lies off the screen";
    EXPECT_TRUE(Settled(window)) << name << " did not settle within 10 s";
    const vamire_test::Capture shot = vamire_test::CaptureWindow(window);
    EXPECT_GT(shot.CountNot(shot.At(shot.Width / 2, shot.Height / 2)), 0u) << name << " shows nothing";
    EXPECT_TRUE(shot.SavePng(L"walk_" + std::wstring(name, name + strlen(name)) + L".png"));
  }
  // The maintenance password typed into the login window, and its login.
  void LogIn(HWND login) { EXPECT_TRUE(LogInAt(*program, login, L"40716")) << "the maintenance login failed"; }
  // Closes the main window as the operator does: the process ends at once
  // and cleanly.
  void CloseConsole() {
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program->EndsCleanly(10000));
  }

  std::unique_ptr<TProgramRun> program;
  HWND main = nullptr;
};

TEST_F(ConsoleWalkTest, EveryWindowOpensFromItsPlaceShowsAndCloses) {
  ASSERT_TRUE(Start(false));
  EXPECT_EQ(Others(), std::set<std::wstring>{}) << "only the main window shows at start";

  // The pages of the upper page control.
  const struct {
    const wchar_t* Button;
    const wchar_t* Title;
    const char* Name;
  } buttons[] = {
      {L"播放设置", L"播放设置", "TfrmPlayMode"},   {L"背景颜色", L"背景颜色设置", "TForm20"},
      {L"定时设置", L"定时设置", "TfrmTimingSetting"}, {L"通讯配置", L"通讯配置", "TForm2"},
      {L"拼接配置", L"拼接配置", "TForm15"},       {L"版本信息", L"版本信息", "TForm5"},
  };
  for (const auto& b : buttons) {
    PressUpper(b.Button);
    SeeAndClose(WaitForWindow(b.Title), b.Name);
  }

  // The subtitle settings open the horizontal subtitle, which their
  // "关闭字幕" closes again.
  PressUpper(L"字幕设置");
  HWND subtitles = WaitForWindow(L"字幕设置");
  ASSERT_NE(subtitles, nullptr);
  const std::vector<TChild> settings = Children(subtitles);
  const TChild* open = Find(settings, L"TcxButton", L"打开字幕");
  const TChild* close = Find(settings, L"TcxButton", L"关闭字幕");
  ASSERT_TRUE(open && close);
  ClickAt(Centre(open->Rect));
  HWND marquee = WaitForWindow(L"frmLEDDisplay");
  See(marquee, "TfrmLEDDisplay");
  ClickAt(Centre(close->Rect));
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(marquee); }, 20000)) << "the subtitle did not close";
  SeeAndClose(subtitles, "TfrmSubtitleSettings");

  // The scene group: the rename window, and the mini panel that stands in
  // for the main window until it closes.
  std::vector<TChild> children = Children(main);
  const TChild* rename = Find(children, L"TcxButton", L"更改名称 ");
  ASSERT_NE(rename, nullptr);
  ClickAt(Centre(rename->Rect));
  SeeAndClose(WaitForWindow(L"更改名称 "), "TForm9");
  const TChild* mini = Find(children, L"TcxButton", L"迷你面板");
  ASSERT_NE(mini, nullptr);
  ClickAt(Centre(mini->Rect));
  HWND panel = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (panel = program->WindowOfClass(L"TForm10")) && !IsWindowVisible(main); }, 20000))
      << "the mini panel did not replace the main window";
  See(panel, "TForm10");
  PostMessageW(panel, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; }, 20000)) << "the main window did not return";
  EXPECT_TRUE(Answers());

  // The grid's pop-up: the windows every operator may open from it.
  GridMenu(L"边缘融合");
  SeeAndClose(WaitForWindow(L"边缘融合"), "TForm11");
  GridMenu(L"异型调节");
  SeeAndClose(WaitForWindow(L"异形调节"), "TForm16");

  // The maintenance login, typed: administrator rights and debug mode.
  PressUpper(L"管理员");
  HWND login = WaitForWindow(L"管理员");
  ASSERT_NE(login, nullptr);
  LogIn(login);
  // Logged in, the login window leads to the password window.
  PressUpper(L"管理员");
  login = WaitForWindow(L"管理员");
  ASSERT_NE(login, nullptr);
  ClickAt(Centre(Find(Children(login), L"TcxButton", L"修改密码")->Rect));
  HWND password = WaitForWindow(L"修改密码");
  See(password, "TForm8");
  PostMessageW(password, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(password); }, 20000)) << "TForm8 did not close";
  SeeAndClose(login, "TForm7");

  // What the administrator opens: the matrix configuration and the picture
  // adjustment; in debug mode the menu bar's manual debug window.
  PressUpper(L"矩阵配置");
  SeeAndClose(WaitForWindow(L"矩阵配置"), "TForm3");
  GridMenu(L"图像调整");
  SeeAndClose(WaitForWindow(L"参数调整"), "TForm4");
  // The menu bar by its keys: "帮助", the third title, then its third item.
  EXPECT_TRUE(BringToFront(main)) << "the main window did not come to the front";
  for (WORD key : {WORD(VK_MENU), WORD(VK_RIGHT), WORD(VK_RIGHT), WORD(VK_DOWN), WORD(VK_DOWN), WORD(VK_DOWN),
                   WORD(VK_RETURN)})
    Key(key);
  SeeAndClose(WaitForWindow(L"调试"), "TForm6");

  // The windows nothing opens never showed: each check above found no
  // window but the main one. The console closes as at any other time.
  CloseConsole();
}


TEST_F(ConsoleWalkTest, ClosingWithThreePortsOpenEndsCleanlyAndStoresTheSkin) {
  // No stored skin: the console selects the default and stores its index.
  WritePrivateProfileStringW(L"SkinName", nullptr, nullptr, (Folder + L"\\cfg.ini").c_str());
  TStringList skins;
  ASSERT_TRUE(ReadSkinNames(Folder + L"\\AllSkins.skinres", &skins, false));
  const int moneyTwins = skins.IndexOf(L"MoneyTwins");
  ASSERT_GE(moneyTwins, 0);

  ASSERT_TRUE(Start(true));
  const TChild* disconnect = UpperButton(L"断开串口/无线");
  ASSERT_NE(disconnect, nullptr);
  EXPECT_TRUE(IsWindowEnabled(disconnect->Window)) << "the links are open";
  CloseConsole();
  EXPECT_EQ(ReadKey(L"SkinName", L"Skin"), IntToStr(moneyTwins));
  // Nothing is sent on the way out.
  Sleep(100);
  for (const char* channel : Channels) EXPECT_EQ(vamire_test::Hex(peer.Received(channel)), "") << channel;
  // Each port is free again and carries a byte to its peer.
  for (const auto& [port, channel] : {std::pair{L"COM5", "com5"}, {L"COM6", "com6"}, {L"COM7", "com7"}}) {
    HANDLE h = OpenPortOfTest(port);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << channel << ": " << GetLastError();
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(h, "\x5A", 1, &written, nullptr));
    CloseHandle(h);
    peer.WaitFor(channel, 1, 20000);
    EXPECT_EQ(vamire_test::Hex(peer.Received(channel)), "5A") << channel;
  }
}

// The operator's buttons, boxes and menus of the main window, each pressed
// with the real pointer or keys, and what reaches the wall controller's port
// or the settings file. Panels 1,1 to 2,1 are selected first.
class ConsoleOperatorTest : public ConsoleWalkTest {
 protected:
  const TChild* Button(const wchar_t* text) {
    static std::vector<TChild> children;
    children = Children(main);
    const TChild* found = Find(children, L"TcxButton", text);
    EXPECT_NE(found, nullptr) << link_test::Utf8(text);
    return found;
  }
  void Press(const wchar_t* text) {
    if (const TChild* b = Button(text)) ClickAt(Centre(b->Rect));
  }
  // What the wall was sent: `bytes` waited for (a whole frame with a bound for
  // a loaded machine; one byte, where nothing may come, for 5 s).
  std::string Wall(size_t bytes) {
    peer.WaitFor("com5", bytes, bytes > 1 ? 20000 : 5000);
    Sleep(150);  // nothing more follows
    const std::string got = vamire_test::Hex(peer.Received("com5"));
    ResetChannels();
    return got;
  }
  RECT GridRect() {
    const std::vector<TChild> children = Children(main);
    const TChild* grid = Find(children, L"TStringGrid");
    EXPECT_NE(grid, nullptr);
    return grid ? grid->Rect : RECT{};
  }
  // A drag over the wall grid of 3 x 3 panels, from panel c1,r1 to c2,r2.
  void SelectPanels(int c1, int r1, int c2, int r2) {
    const RECT g = GridRect();
    const int w = (g.right - g.left - 16) / 3, h = (g.bottom - g.top - 14) / 3;
    auto at = [&](int c, int r) { return POINT{g.left + 16 + (c - 1) * w + w / 2, g.top + 14 + (r - 1) * h + h / 2}; };
    MoveTo(at(c1, r1));
    app_test::Mouse(MOUSEEVENTF_LEFTDOWN);
    MoveTo(at(c2, r2));
    app_test::Mouse(MOUSEEVENTF_LEFTUP);
  }
  void MenuKeys(std::initializer_list<WORD> keys) {
    EXPECT_TRUE(BringToFront(main)) << "the main window did not come to the front";
    Key(VK_MENU);
    for (WORD k : keys) Key(k);
  }
  void Login() {
    MenuKeys({VK_DOWN, VK_RETURN});  // "文件" → "管理员"
    HWND login = WaitForWindow(L"管理员");
    ASSERT_NE(login, nullptr);
    See(login, "menu_TForm7");
    LogIn(login);
  }
};

TEST_F(ConsoleOperatorTest, PowerSingleDisplayPresetsLinksAndSaveReachTheWall) {
  ASSERT_TRUE(Start(true));
  SelectPanels(1, 1, 2, 1);
  ResetChannels();

  Press(L"单显");
  EXPECT_EQ(Wall(12), "C6 11 11 20 00 BB C6 21 21 20 00 BB") << "one frame per panel";
  Press(L"开机");
  EXPECT_EQ(Wall(6), "C6 11 21 10 01 BB");
  Press(L"待机");
  EXPECT_EQ(Wall(6), "C6 11 21 10 00 BB");

  // "延迟开机" is stored at once, and power-on then goes panel by panel.
  const std::vector<TChild> children = Children(main);
  const TChild* delayed = Find(children, L"TcxCheckBox", L"延迟开机");
  ASSERT_NE(delayed, nullptr);
  ClickAt(Centre(delayed->Rect));
  EXPECT_TRUE(WaitFor([&] { return ReadKey(L"setting", L"KJ") == L"1"; }, 20000)) << link_test::Utf8(ReadKey(L"setting", L"KJ"));
  Press(L"开机");
  EXPECT_EQ(Wall(12), "C6 11 11 10 01 BB C6 21 21 10 01 BB");
  ClickAt(Centre(delayed->Rect));
  EXPECT_TRUE(WaitFor([&] { return ReadKey(L"setting", L"KJ") == L"0"; }, 20000));

  Press(L"保存预案");
  EXPECT_EQ(Wall(6), "C6 11 FF 59 01 BB") << "the first preset, stored by every panel";
  Press(L"调入预案");
  EXPECT_EQ(Wall(6), "C6 11 FF 5A 01 BB");

  // "本机保存" of the grid's menu: the panels keep their settings.
  GridMenu(L"本机保存");
  EXPECT_EQ(Wall(6), "C6 11 21 53 01 BB");

  // Disconnected, the wall port is free and a press sends nothing; connected
  // again, the same press reaches the wall.
  PressUpper(L"断开串口/无线");
  HANDLE port = INVALID_HANDLE_VALUE;
  EXPECT_TRUE(WaitFor([&] { return (port = OpenPortOfTest(L"COM5")) != INVALID_HANDLE_VALUE; }, 20000))
      << "the console did not let the port go";
  if (port != INVALID_HANDLE_VALUE) CloseHandle(port);
  Press(L"待机");
  EXPECT_EQ(Wall(1), "");
  PressUpper(L"连接串口/无线");
  // Connected once the links can be broken again.
  EXPECT_TRUE(WaitFor(
      [&] {
        const TChild* disconnect = UpperButton(L"断开串口/无线");
        return disconnect && IsWindowEnabled(disconnect->Window);
      },
      20000))
      << "the links did not open again";
  Press(L"待机");
  EXPECT_EQ(Wall(6), "C6 11 21 10 00 BB");
  CloseConsole();
}

// A program that reads cfg.ini through the profile functions (as this test
// does while it waits for a key, or another console) holds it for the
// moment of each read. A click on "延迟开机" given during a delayed
// power-on is served once the pauses end, maybe while such a reader holds
// the file: the setting is stored once the reader lets go, no box comes,
// and the console answers the next click.
TEST_F(ConsoleOperatorTest, AClickDuringADelayedPowerOnIsStoredWhileAnotherProgramReadsTheSettings) {
  ASSERT_TRUE(Start(true));
  SelectPanels(1, 1, 2, 1);
  const std::vector<TChild> children = Children(main);
  const TChild* delayed = Find(children, L"TcxCheckBox", L"延迟开机");
  ASSERT_NE(delayed, nullptr);
  ClickAt(Centre(delayed->Rect));
  ASSERT_TRUE(WaitFor([&] { return ReadKey(L"setting", L"KJ") == L"1"; }, 20000));
  ResetChannels();

  Press(L"开机");
  peer.WaitFor("com5", 6, 20000);  // the first panel: the pauses have begun
  const String cfg = Folder + L"\\cfg.ini";
  HANDLE reader = CreateFileW(cfg.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  ClickAt(Centre(delayed->Rect));
  // Once the pauses end the console writes its copy beside the file, to put
  // it in the file's place.
  auto copyMade = [&] {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((cfg + L".*.new").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
  };
  auto boxShown = [&] {
    for (HWND w : program->VisibleWindows())
      if (IsBox(w)) return true;
    return false;
  };
  EXPECT_TRUE(WaitFor([&] { return copyMade() || boxShown(); }, 20000)) << "the click was not served";
  Sleep(300);
  CloseHandle(reader);
  EXPECT_TRUE(WaitFor([&] { return ReadKey(L"setting", L"KJ") == L"0"; }, 20000)) << "the setting was not stored";
  TBox box;
  EXPECT_FALSE(WaitForBox(*program, box, 0)) << "a box for a file that was only read: " << link_test::Utf8(box.Text);
  EXPECT_EQ(Wall(12), "C6 11 11 10 01 BB C6 21 21 10 01 BB");
  Press(L"保存预案");
  EXPECT_EQ(Wall(6), "C6 11 FF 59 01 BB") << "the next click";
  CloseConsole();
}

// The menu bar's "关于", "管理员" and "图像调整" by their keys, the last
// only for the administrator; the frame dragged larger with the real pointer
// (the grid follows) and smaller than the layout allows (the window keeps it).
TEST_F(ConsoleOperatorTest, TheMenuBarAndTheWindowsFrame) {
  ASSERT_TRUE(Start(false));
  See(main, "TForm1_zh");
  // An unset panel (the last one, clear of its text) shows one colour at
  // the start and after the splice configuration's OK rebuilt the grid.
  auto lastPanel = [&] {
    RECT w{};
    GetWindowRect(main, &w);
    const RECT g = GridRect();
    const vamire_test::Capture shot = vamire_test::CaptureWindow(main);
    return shot.At(g.right - w.left - 40, g.bottom - w.top - 40);
  };
  const uint32_t unset = lastPanel();
  EXPECT_EQ(unset, 0xFFFFFFu);
  PressUpper(L"拼接配置");
  HWND splice = WaitForWindow(L"拼接配置");
  ASSERT_NE(splice, nullptr);
  ClickAt(Centre(Find(Children(splice), L"TcxButton", L"确定")->Rect));
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(splice); }, 20000));
  EXPECT_TRUE(Settled(main)) << "the main window did not settle after the splice configuration";
  EXPECT_EQ(lastPanel(), unset) << "after the splice configuration's OK";
  MenuKeys({VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN});  // "帮助" → "关于"
  SeeAndClose(WaitForWindow(L"版本信息"), "menu_TForm5");
  MenuKeys({VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // "系统配置" → "图像调整"
  Sleep(500);
  EXPECT_EQ(Others(), std::set<std::wstring>{}) << "the operator has no picture adjustment";
  Login();
  MenuKeys({VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  SeeAndClose(WaitForWindow(L"参数调整"), "menu_TForm4");

  RECT before{};
  GetWindowRect(main, &before);
  const RECT gridBefore = GridRect();
  auto dragCorner = [&](int dx, int dy) {
    RECT r{};
    GetWindowRect(main, &r);
    MoveTo(POINT{r.right - 3, r.bottom - 3});
    app_test::Mouse(MOUSEEVENTF_LEFTDOWN);
    MoveTo(POINT{r.right - 3 + dx / 2, r.bottom - 3 + dy / 2});
    MoveTo(POINT{r.right - 3 + dx, r.bottom - 3 + dy});
    app_test::Mouse(MOUSEEVENTF_LEFTUP);
    // The frame is where the drag left it once the size loop is over: the
    // thread has taken what was queued before two messages from outside (the
    // pointer's press starts the loop) and is in no size loop.
    EXPECT_TRUE(WaitFor([&] { return Answers() && Answers() && !(GuiThreadOf(main).flags & GUI_INMOVESIZE); }, 10000))
        << "the drag did not end";
  };
  dragCorner(-200, -150);
  RECT shrunk{};
  GetWindowRect(main, &shrunk);
  EXPECT_EQ(shrunk.right - shrunk.left, before.right - before.left) << "no narrower than its layout";
  EXPECT_EQ(shrunk.bottom - shrunk.top, before.bottom - before.top) << "no lower than its layout";
  MoveWindow(main, 0, 0, before.right - before.left, before.bottom - before.top, TRUE);
  EXPECT_TRUE(WaitFor(
      [&] {
        RECT r{};
        GetWindowRect(main, &r);
        return r.left == 0 && r.top == 0 && Answers();
      },
      10000))
      << "the window did not move";
  dragCorner(20, 0);
  RECT grown{};
  EXPECT_TRUE(WaitFor(
      [&] {
        GetWindowRect(main, &grown);
        return grown.right - grown.left > before.right - before.left && Answers();
      },
      10000))
      << "the frame was not dragged";
  const RECT gridAfter = GridRect();
  EXPECT_EQ(gridAfter.right - gridAfter.left - (gridBefore.right - gridBefore.left),
            (grown.right - grown.left) - (before.right - before.left))
      << "the grid takes the room the window gained";
  EXPECT_TRUE(Answers());
  CloseConsole();
}

// In English the title stays English when the mini panel gives the main
// window back.
TEST_F(ConsoleOperatorTest, TheEnglishTitleComesBackWithTheMainWindow) {
  ASSERT_TRUE(Start(false, L"1"));
  EXPECT_EQ(Title(main), L" Quellor");
  See(main, "TForm1_en");
  const TChild* mini = Button(L"Mini");
  ASSERT_NE(mini, nullptr);
  ClickAt(Centre(mini->Rect));
  HWND panel = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (panel = program->WindowOfClass(L"TForm10")) && !IsWindowVisible(main); }, 20000));
  PostMessageW(panel, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main) != FALSE; }, 20000));
  EXPECT_EQ(Title(main), L" Quellor");
  See(main, "TForm1_en_returned");
  CloseConsole();
}

// The matrix button's hint "需管理员权限" goes once the window the button
// opened comes up, and does not come back over it while the pointer still
// rests on the button of the window behind: after a click on a hint shown,
// and after a click within the hint's pause.
TEST_F(ConsoleOperatorTest, TheMatrixButtonsHintGoesWhenItsWindowComesUp) {
  ASSERT_TRUE(Start(false));
  Login();
  auto hint = [&]() -> HWND {
    for (HWND w : program->VisibleWindows()) {
      wchar_t kind[64] = {};
      GetClassNameW(w, kind, 64);
      if (String(kind).find(L"Hint") != String::npos) return w;
    }
    return nullptr;
  };
  const struct {
    const char* Case;
    bool HintFirst;
    const char* Picture;
  } cases[] = {{"a click on the hint shown", true, "hint_after_shown_click"},
               {"a click within the hint's pause", false, "hint_after_quick_click"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    const TChild* button = UpperButton(L"矩阵配置");
    ASSERT_NE(button, nullptr);
    const RECT grid = GridRect();
    MoveTo(POINT{grid.left + 60, grid.top + 60});  // off the button, so the next move starts its pause
    MoveTo(Centre(button->Rect));
    if (c.HintFirst) {
      ASSERT_TRUE(WaitFor([&] { return hint() != nullptr; }, 4000)) << "the hint never showed over the button";
      wchar_t text[64] = {};
      GetWindowTextW(hint(), text, 64);
      EXPECT_EQ(String(text), L"需管理员权限");
    }
    app_test::Mouse(MOUSEEVENTF_LEFTDOWN);
    app_test::Mouse(MOUSEEVENTF_LEFTUP);
    HWND matrix = WaitForWindow(L"矩阵配置");
    ASSERT_NE(matrix, nullptr);
    // Longer than the pause a pending hint waits out.
    EXPECT_FALSE(WaitFor([&] { return hint() != nullptr; }, 2000)) << "a hint shows over the window that came up";
    See(matrix, c.Picture);
    PostMessageW(matrix, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(matrix); }, 20000));
  }
  CloseConsole();
}

// A PNG and a bitmap picked in the picture dialog of "图片导入" (its file
// name typed into the platform's own dialog) are stored as the JPEG
// "clogo.jpg", shown at once as the main window's logo and again after a
// restart.
TEST_F(ConsoleOperatorTest, APngOrBitmapPickedForTheLogoIsStoredAsAJpegAndShowsAfterARestart) {
  const String logo = Folder + L"\\clogo.jpg";
  const String png = Folder + L"\\import blue.png", bmp = Folder + L"\\import red.bmp";
  struct TCleanUp {
    std::vector<String> Files;
    ~TCleanUp() {
      for (const String& f : Files) DeleteFileW(f.c_str());
    }
  } cleanUp{{logo, png, bmp}};
  vamire_test::Capture blue;
  blue.Width = 40;
  blue.Height = 20;
  blue.Pixels.assign(40 * 20, 0x2040C0);
  ASSERT_TRUE(blue.SavePng(png.c_str()));
  {
    TBitmap red;
    red.SetPixelFormat(pf24bit);
    red.SetSize(40, 20);
    red.Canvas()->Brush()->SetColor(TColor(0x2020C0));
    red.Canvas()->FillRect(TRect{0, 0, 40, 20});
    red.SaveToFile(bmp);
  }
  // The middle of the logo at the bottom left, above the status bar.
  auto logoColour = [&] {
    RECT w{}, client{};
    GetWindowRect(main, &w);
    GetClientRect(main, &client);
    POINT at{100, client.bottom - 20 - 80};
    ClientToScreen(main, &at);
    return vamire_test::CaptureWindow(main).At(at.x - w.left, at.y - w.top);
  };
  auto similar = [](uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
      if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 24) return false;
    return true;
  };
  const struct {
    const String* File;
    uint32_t Rgb;
  } cases[] = {{&png, 0x2040C0}, {&bmp, 0xC02020}};
  for (const auto& c : cases) {
    SCOPED_TRACE(link_test::Utf8(*c.File));
    DeleteFileW(logo.c_str());
    ASSERT_TRUE(Start(false));
    PressUpper(L"拼接配置");
    HWND splice = WaitForWindow(L"拼接配置");
    ASSERT_NE(splice, nullptr);
    ClickAt(Centre(Find(Children(splice), L"TcxButton", L"图片导入")->Rect));
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = program->WindowOfClass(L"#32770")) != nullptr; }, 20000))
        << "no file dialog";
    // The dialog's file name box: its one edit field.
    const std::vector<TChild> parts = Children(dialog);
    const TChild* box = Find(parts, L"Edit");
    ASSERT_NE(box, nullptr) << "the dialog has no file name box";
    HWND name = box->Window;
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.File->c_str()));
    ASSERT_TRUE(BringToFront(dialog)) << "the file dialog did not come to the front";
    Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 20000));
    EXPECT_EQ(program->WindowOfClass(L"TMessageForm"), nullptr) << "the picture was refused";
    See(splice, "splice_logo_preview");
    ClickAt(Centre(Find(Children(splice), L"TcxButton", L"确定")->Rect));
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(splice); }, 20000));
    EXPECT_TRUE(Settled(main)) << "the main window did not settle after the splice configuration";
    EXPECT_TRUE(similar(logoColour(), c.Rgb)) << "at once: " << std::hex << logoColour();
    // What is stored is a JPEG the console decodes.
    TJPEGImage stored;
    EXPECT_NO_THROW(stored.LoadFromFile(logo));
    EXPECT_EQ(stored.Width(), 40);
    CloseConsole();
    ASSERT_TRUE(Start(false));
    EXPECT_TRUE(similar(logoColour(), c.Rgb)) << "after the restart: " << std::hex << logoColour();
    See(main, "TForm1_imported_logo");
    CloseConsole();
  }
}

}  // namespace
