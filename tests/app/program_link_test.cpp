// The console's links as the real program opens them, with the device peer
// on the far side of each: the serial lines it sets up (seen from the
// peer's side of each pseudo-terminal), a device that answers with the XOFF
// byte, and bridge addresses and ports, stored or typed, that must be
// refused before anything is dialled. The program runs from a folder of
// this test's own beside the run folder, with a cfg.ini written whole per case.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgramInput.h"
#include "ProgramRun.h"
#include "SysUtils.h"
#include "support/DevicePeer.h"
#include "support/SilentListener.h"

namespace {

using app_test::TChild;
using app_test::TProgramRun;
using app_test::WaitFor;

const String RunFolder = app_test::WindowsPath(VAMIRE_RUN_FOLDER);
String Folder() { return RunFolder + L"\\link"; }
String Cfg() { return Folder() + L"\\cfg.ini"; }
// How long the console waits for a bridge's answer (BridgeConnectTimeoutMs).
const int64_t BridgeWaitMs = 5000;

// A listener of the test on a loopback port where a misread port would land
// (114277 wraps to 48741, -1 to 65535): it counts the connections it got.
// A port another program holds is not watched.
class TWatchedPort {
 public:
  explicit TWatchedPort(int port) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    FSocket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(u_short(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    u_long nonBlocking = 1;
    Watching = FSocket != INVALID_SOCKET && bind(FSocket, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
               listen(FSocket, 4) == 0 && ioctlsocket(FSocket, FIONBIO, &nonBlocking) == 0;
  }
  ~TWatchedPort() {
    if (FSocket != INVALID_SOCKET) closesocket(FSocket);
    WSACleanup();
  }
  TWatchedPort(const TWatchedPort&) = delete;
  TWatchedPort& operator=(const TWatchedPort&) = delete;
  int Accepted() {
    for (SOCKET c; Watching && (c = accept(FSocket, nullptr, nullptr)) != INVALID_SOCKET; ++FAccepted) closesocket(c);
    return FAccepted;
  }
  bool Watching = false;

 private:
  SOCKET FSocket = INVALID_SOCKET;
  int FAccepted = 0;
};

// Milliseconds since `start`, by the performance counter.
int64_t MsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
}

// The console's message box and the texts it shows.
String BoxText(HWND box) {
  String text;
  for (const TChild& c : app_test::Children(box)) text += c.Text + L"\n";
  return text;
}

class ProgramLinkTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(app_test::MakeProgramFolder(RunFolder, Folder())); }
  void SetUp() override {
    for (const char* c : {"com5", "com6", "com7", "tcp"}) peer.Reset(c);
    bridge = peer.BridgePort();
  }
  void TearDown() override {
    if (program) Close();
  }
  // A whole cfg.ini in the console's own form: CR LF lines, Chinese code page.
  void WriteCfg(bool serial, bool autoOpen, const String& host, const String& port) {
    const std::string text = "[config]\r\nlanguage=0\r\nrow=3\r\ncol=3\r\n[StartAnimation]\r\nifshow=0\r\n"
                             "[setting]\r\ncom port=5\r\ncom port A=6\r\ncom port B=7\r\nauto open port=" +
                             std::string(autoOpen ? "1" : "0") +
                             "\r\nauto open port A=1\r\nauto open port B=1\r\nserialCtrl=" + (serial ? "1" : "0") +
                             "\r\nIPAddress=" + UTF8Encode(host) + "\r\nPort=" + UTF8Encode(port) +
                             "\r\nsignalindex=0\r\nlinkage=0\r\n";
    app_test::WriteFileBytes(Cfg(), text);
  }
  // Starts the console; true once its main window or a message box of its
  // first show is up.
  bool Start() {
    program = std::make_unique<TProgramRun>(Folder());
    return program->Started &&
           WaitFor([&] { return program->WindowOfClass(L"TForm1") || program->WindowOfClass(L"TMessageForm"); }, 30000);
  }
  // The message box the console shows (its own message dialog, or the
  // system's box an operator error comes in), answered with its default
  // button; its texts, or "" when none came within `ms`.
  String AnswerBox(DWORD ms = 20000) {
    HWND box = nullptr;
    const auto shown = [&] {
      return (box = program->WindowOfClass(L"TMessageForm")) != nullptr ||
             (box = program->WindowOfClass(L"#32770")) != nullptr;
    };
    if (!WaitFor(shown, ms) || !app_test::Settled(box)) return L"";
    const String text = BoxText(box);
    EXPECT_TRUE(app_test::BringToFront(box)) << "the box did not come to the front";
    app_test::Key(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 20000)) << "the box stays";
    return text;
  }
  HWND Main() { return program->WaitForMainWindow(); }
  // Starts the console on the bridge at `port`, opened at start.
  void StartOnSilentBridge(int port) {
    WriteCfg(false, true, L"127.0.0.1", IntToStr(port));
    program = std::make_unique<TProgramRun>(Folder());
    ASSERT_TRUE(program->Started);
  }
  // The console, told to close, ends cleanly and soon.
  void ExpectEndedAfterClose() {
    EXPECT_TRUE(program->EndsCleanly(15000));
    program.reset();
  }
  void Close() {
    HWND main = program->WindowOfClass(L"TForm1");
    ASSERT_NE(main, nullptr);
    PostMessageW(main, WM_CLOSE, 0, 0);
    ExpectEndedAfterClose();
  }
  // What the connect came to: with `connects`, no box and the one connection
  // at the peer; otherwise "连接失败", no connection at the peer or at
  // `watched`, and cfg.ini as `cfg` was.
  void ExpectOutcome(bool connects, const String& box, TWatchedPort& watched, const std::string& cfg) {
    if (connects) {
      EXPECT_EQ(UTF8Encode(box), "");
      EXPECT_TRUE(WaitFor([&] { return peer.Accepted() == 1; }, 20000)) << "the bridge got no connection";
      return;
    }
    EXPECT_NE(box.find(L"连接失败"), String::npos) << UTF8Encode(box);
    EXPECT_EQ(peer.Accepted(), 0);
    EXPECT_EQ(watched.Accepted(), 0) << "a port it was not given was dialled";
    EXPECT_EQ(app_test::ReadFileBytes(Cfg()), cfg) << "the connect wrote over the operator's settings";
  }
  // Types `port` into the communication window's bridge port, with the
  // wireless choice, and stores it with its OK button.
  // Opens the communication window, picks the bridge and types `port` over
  // the port field's text; the window's children come back in `controls`.
  void TypeBridgePort(const String& port, HWND& dialog, std::vector<TChild>& controls) {
    PressUpper(L"通讯配置");
    ASSERT_TRUE(WaitFor([&] { return (dialog = program->WindowTitled(L"通讯配置")) != nullptr; }, 20000));
    ASSERT_TRUE(app_test::BringToFront(dialog)) << "the communication window did not come to the front";
    controls = app_test::Children(dialog);
    const TChild* remote = app_test::Find(controls, L"TcxRadioButton", L"无线网络");
    ASSERT_NE(remote, nullptr);
    app_test::ClickAt(app_test::Centre(remote->Rect));
    const TChild* portEdit = nullptr;
    for (const TChild& c : controls)
      if (c.Class == L"TEdit" && (!portEdit || c.Rect.left > portEdit->Rect.left)) portEdit = &c;
    ASSERT_NE(portEdit, nullptr);
    app_test::ClickAt(app_test::Centre(portEdit->Rect));
    SendMessageW(portEdit->Window, EM_SETSEL, 0, -1);
    app_test::Type(port.c_str());
  }
  void PressButton(const std::vector<TChild>& controls, const String& caption) {
    const TChild* button = app_test::Find(controls, L"TcxButton", caption.c_str());
    ASSERT_NE(button, nullptr) << UTF8Encode(caption);
    app_test::ClickAt(app_test::Centre(button->Rect));
  }
  void SetBridgePort(const String& port) {
    HWND dialog = nullptr;
    std::vector<TChild> controls;
    ASSERT_NO_FATAL_FAILURE(TypeBridgePort(port, dialog, controls));
    ASSERT_NO_FATAL_FAILURE(PressButton(controls, L"确定"));
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); }, 20000));
  }
  // The console, `main` answering meanwhile, gives up the silent bridge it
  // dialled at `start` no sooner than the bound, with "连接失败"; the live
  // bridge, typed in once the main window shows, connects.
  void ExpectGivenUpThenLiveBridgeConnects(HWND main, const LARGE_INTEGER& start) {
    const int64_t shown = AnsweringUntilBox(main, start, 40000);
    ASSERT_GE(shown, 0) << "no message after 40 s";
    EXPECT_GE(shown, int64_t(BridgeWaitMs)) << "given up before the bound";
    EXPECT_NE(AnswerBox().find(L"连接失败"), String::npos);
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(peer.Accepted(), 0);
    ASSERT_NO_FATAL_FAILURE(SetBridgePort(IntToStr(bridge)));
    PressUpper(L"连接串口/无线");
    EXPECT_EQ(UTF8Encode(AnswerBox(1500)), "");
    EXPECT_TRUE(WaitFor([&] { return peer.Accepted() == 1; }, 20000)) << "the bridge got no connection";
  }
  // Until the console's box shows (at most `ms`): the window `main` answers
  // every message from outside within half the bridge's wait (a window held
  // by the wait is silent for all of it; a loaded machine delays an answer by
  // a second or two), and, while it is shown, repaints what the test
  // invalidates as soon. The box's time since `start`, or -1 when none came.
  int64_t AnsweringUntilBox(HWND main, const LARGE_INTEGER& start, DWORD ms) {
    int64_t shown = -1;
    int asked = 0;
    const DWORD bound = DWORD(BridgeWaitMs / 2);
    while (MsSince(start) < ms) {
      if (program->WindowOfClass(L"TMessageForm")) {
        shown = MsSince(start);
        break;
      }
      DWORD_PTR result = 0;
      ++asked;
      if (!app_test::Ask(main, WM_NULL, 0, 0, result, bound)) {
        ADD_FAILURE() << "the window did not answer within " << bound << " ms, at " << MsSince(start) << " ms";
        return -1;
      }
      if (IsWindowVisible(main)) {
        InvalidateRect(main, nullptr, FALSE);
        EXPECT_TRUE(WaitFor([&] { return !GetUpdateRect(main, nullptr, FALSE); }, bound))
            << "the window did not paint at " << MsSince(start) << " ms";
      }
      Sleep(200);
    }
    EXPECT_GE(asked, 10) << "asked too seldom to tell";
    return shown;
  }
  void PressUpper(const wchar_t* text) {
    const TChild* button = app_test::UpperButton(Main(), text);
    ASSERT_NE(button, nullptr) << UTF8Encode(text);
    app_test::ClickAt(app_test::Centre(button->Rect));
  }

  vamire_test::DevicePeer peer;
  int bridge = 0;
  std::unique_ptr<TProgramRun> program;
};

// The three ports open at 9600 baud, one stop bit, with no flow control:
// the line each pseudo-terminal holds after the console opened it, from a
// state with every handshake on. Then the wall controller answers with an
// XOFF byte, and the next splice still reaches it whole.
TEST_F(ProgramLinkTest, TheSerialPortsRunWithoutHandshakeAndAnXoffFromTheDeviceStopsNothing) {
  for (const char* c : {"com5", "com6", "com7"}) peer.Line(c, "baud=1200 stop=2 ixon=1 ixoff=1 crtscts=1");
  WriteCfg(true, true, L"127.0.0.1", IntToStr(bridge));
  ASSERT_TRUE(Start());
  HWND main = Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(program->VisibleWindows().size(), 1u) << "a box is in the way: " << UTF8Encode(AnswerBox(100));
  for (const char* c : {"com5", "com6", "com7"})
    EXPECT_EQ(peer.Line(c), "baud=9600 stop=1 ixon=0 ixoff=0 crtscts=0") << c;

  peer.Send("com5", {0x13});
  Sleep(300);
  const std::vector<TChild> children = app_test::Children(main);
  const TChild* splice = app_test::Find(children, L"TcxButton", L"拼接");
  ASSERT_NE(splice, nullptr);
  app_test::ClickAt(app_test::Centre(splice->Rect));
  peer.WaitFor("com5", 6, 20000);
  Sleep(100);
  EXPECT_EQ(vamire_test::Hex(peer.Received("com5")), "C6 11 11 20 00 BB");
  for (const char* c : {"com6", "com7", "tcp"}) EXPECT_EQ(vamire_test::Hex(peer.Received(c)), "") << c;
}

struct TBridgeCase {
  const char* Name;
  const wchar_t* Host;
  String (*Port)(int bridge);  // from the peer's listener port
  bool Connects;
};

String Plain(int bridge) { return IntToStr(bridge); }

const std::vector<TBridgeCase>& BridgeCases() {
  static const std::vector<TBridgeCase> cases = {
      {"the peer's address and port", L"127.0.0.1", &Plain, true},
      {"a port with a leading zero", L"127.0.0.1", [](int b) { return L"0" + IntToStr(b); }, true},
      // Ports the resolver would read as the peer's own: wrapped or hexadecimal.
      // (Blanks around a stored value never reach the link: the platform's ini
      // reading trims them; typed ones do, see below.)
      {"the port plus 65536", L"127.0.0.1", [](int b) { return IntToStr(b + 65536); }, false},
      {"the port in hexadecimal", L"127.0.0.1", [](int b) { return L"$" + IntToHex(b, 4); }, false},
      {"port 114277", L"127.0.0.1", [](int) { return String(L"114277"); }, false},
      {"port 0", L"127.0.0.1", [](int) { return String(L"0"); }, false},
      {"port -1", L"127.0.0.1", [](int) { return String(L"-1"); }, false},
      {"port 65536", L"127.0.0.1", [](int) { return String(L"65536"); }, false},
      {"port $50", L"127.0.0.1", [](int) { return String(L"$50"); }, false},
      {"port abc", L"127.0.0.1", [](int) { return String(L"abc"); }, false},
      // Addresses the resolver would read as this machine.
      {"an octal address", L"0177.0.0.1", &Plain, false},
      {"a shortened address", L"127.1", &Plain, false},
      {"the unspecified address", L"0.0.0.0", &Plain, false},
      {"no address", L"", &Plain, false},
  };
  return cases;
}

class ProgramBridgeCases : public ProgramLinkTest, public testing::WithParamInterface<size_t> {};

// A stored address or port is dialled only as the peer it plainly names;
// any other is refused as a failed connection is, with nothing dialled
// anywhere and nothing written over the operator's cfg.ini.
TEST_P(ProgramBridgeCases, AStoredBridgeAddressConnectsOnlyWhereItSays) {
  const TBridgeCase& c = BridgeCases()[GetParam()];
  SCOPED_TRACE(c.Name);
  const String port = c.Port(bridge);
  WriteCfg(false, true, c.Host, port);
  const std::string before = app_test::ReadFileBytes(Cfg());
  TWatchedPort wrapped(114277 - 65536), negative(65535);
  ASSERT_TRUE(Start());
  ExpectOutcome(c.Connects, AnswerBox(c.Connects ? 1500 : 10000), wrapped, before);
  EXPECT_EQ(negative.Accepted(), 0) << "port 65535 was dialled";
  ASSERT_NE(Main(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramBridgeCases, testing::Range(size_t(0), BridgeCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return app_test::CaseName(BridgeCases()[info.param].Name);
                         });

// Ports typed in the communication window are stored as typed (one with
// blanks around it, which the file would drop, is refused and only kept in
// force), and the connect button refuses those that are not the peer's
// plainly; the one that is connects.
TEST_F(ProgramLinkTest, ATypedBridgePortConnectsOnlyWhereItSays) {
  WriteCfg(false, false, L"127.0.0.1", IntToStr(bridge));
  ASSERT_TRUE(Start());
  ASSERT_NE(Main(), nullptr);
  TWatchedPort wrapped(114277 - 65536);
  const struct {
    String Typed;
    bool Connects;
  } typed[] = {{IntToStr(bridge + 65536), false}, {L" " + IntToStr(bridge), false}, {IntToStr(bridge) + L" ", false},
               {L"114277", false},  {L" 8899", false}, {IntToStr(bridge), true}};
  for (const auto& t : typed) {
    SCOPED_TRACE(UTF8Encode(t.Typed));
    HWND dialog = nullptr;
    std::vector<TChild> controls;
    ASSERT_NO_FATAL_FAILURE(TypeBridgePort(t.Typed, dialog, controls));
    const std::string before = app_test::ReadFileBytes(Cfg());
    ASSERT_NO_FATAL_FAILURE(PressButton(controls, L"确定"));
    if (Trim(t.Typed) != t.Typed) {
      // The platform's ini functions would drop the blanks around it: refused,
      // nothing stored, and the typed port stays in force until the program
      // ends, as after "取消".
      EXPECT_NE(AnswerBox().find(L"开头或结尾的空格"), String::npos);
      EXPECT_EQ(app_test::ReadFileBytes(Cfg()), before);
      ASSERT_TRUE(IsWindowVisible(dialog)) << "closed as if stored";
      ASSERT_NO_FATAL_FAILURE(PressButton(controls, L"取消"));
    }
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); }, 20000));
    if (Trim(t.Typed) == t.Typed) {
      wchar_t port[64] = {};
      GetPrivateProfileStringW(L"setting", L"Port", L"", port, 64, Cfg().c_str());
      EXPECT_EQ(UTF8Encode(port), UTF8Encode(t.Typed)) << "stored as typed";
    }
    const std::string stored = app_test::ReadFileBytes(Cfg());

    PressUpper(L"连接串口/无线");
    ExpectOutcome(t.Connects, AnswerBox(t.Connects ? 1500 : 10000), wrapped, stored);
  }
}

// A bridge that does not answer at start: the console waits a few seconds
// for it, answering and closable meanwhile, then says "连接失败" as for a
// refused connect and shows its window; a later connect to the live bridge
// from the communication window works.
TEST_F(ProgramLinkTest, ABridgeThatDoesNotAnswerAtStartIsGivenUpAfterAFewSecondsAndTheWindowAnswersMeanwhile) {
  vamire_test::TSilentListener hole;
  ASSERT_TRUE(hole.Holding) << "no loopback port that leaves a connect unanswered";
  WriteCfg(false, true, L"127.0.0.1", IntToStr(hole.Port));
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  program = std::make_unique<TProgramRun>(Folder());
  ASSERT_TRUE(program->Started);
  HWND main = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (main = program->AnyWindowOfClass(L"TForm1")) != nullptr; }, 30000));
  ASSERT_NO_FATAL_FAILURE(ExpectGivenUpThenLiveBridgeConnects(main, start));
}

// The same from the connect button, with the window shown: it paints and
// answers while it waits, the message comes after the bound, and the live
// bridge then connects.
TEST_F(ProgramLinkTest, ABridgeThatDoesNotAnswerFromTheConnectButtonLeavesTheWindowPaintingAndAnswering) {
  vamire_test::TSilentListener hole;
  ASSERT_TRUE(hole.Holding) << "no loopback port that leaves a connect unanswered";
  WriteCfg(false, false, L"127.0.0.1", IntToStr(bridge));
  ASSERT_TRUE(Start());
  HWND main = Main();
  ASSERT_NE(main, nullptr);
  ASSERT_NO_FATAL_FAILURE(SetBridgePort(IntToStr(hole.Port)));
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  PressUpper(L"连接串口/无线");
  ASSERT_NO_FATAL_FAILURE(ExpectGivenUpThenLiveBridgeConnects(main, start));
}

// Closed while it waits for a bridge that does not answer, the console ends
// at once, with nothing more to say.
TEST_F(ProgramLinkTest, ClosedWhileItWaitsForTheBridgeTheConsoleEnds) {
  vamire_test::TSilentListener hole;
  ASSERT_TRUE(hole.Holding) << "no loopback port that leaves a connect unanswered";
  ASSERT_NO_FATAL_FAILURE(StartOnSilentBridge(hole.Port));
  HWND main = nullptr;
  // Into the connect: the wait shows the window before its show is done.
  ASSERT_TRUE(WaitFor([&] { return (main = program->WindowOfClass(L"TForm1")) != nullptr; }, 30000))
      << "the window did not show while it waited";
  ASSERT_TRUE(app_test::Answers(main)) << "the window does not answer while it waits";
  PostMessageW(main, WM_CLOSE, 0, 0);
  ExpectEndedAfterClose();
}

// While it waits for a bridge that does not answer at start, the console is
// on the screen (not only after the bound and its message): the operator
// sees it connecting and closes it with its title bar's close button.
TEST_F(ProgramLinkTest, WhileItWaitsForTheBridgeAtStartTheWindowShowsAndItsCloseButtonEndsTheConsole) {
  vamire_test::TSilentListener hole;
  ASSERT_TRUE(hole.Holding) << "no loopback port that leaves a connect unanswered";
  ASSERT_NO_FATAL_FAILURE(StartOnSilentBridge(hole.Port));
  HWND main = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (main = program->AnyWindowOfClass(L"TForm1")) != nullptr && IsWindowVisible(main); },
                      30000))
      << "the window did not show while it waited";
  EXPECT_EQ(program->WindowOfClass(L"TMessageForm"), nullptr) << "shown only after giving up";
  // The close button, wherever the skinned frame draws it.
  RECT frame{};
  GetWindowRect(main, &frame);
  POINT close{};
  for (LONG y = frame.top + 2; y < frame.top + 40 && !close.x; y += 2)
    for (LONG x = frame.right - 2; x > frame.right - 120; x -= 2) {
      DWORD_PTR hit = 0;
      app_test::Ask(main, WM_NCHITTEST, 0, MAKELPARAM(x, y), hit);
      if (hit == HTCLOSE) {
        close = POINT{x, y};
        break;
      }
    }
  ASSERT_NE(close.x, 0) << "no close button found";
  app_test::ClickAt(close);
  ExpectEndedAfterClose();
}

}  // namespace
