#include "Links.h"

#include <windows.h>

#include <atomic>

#include "Dialogs.h"
#include "Forms.h"
#include "SerialComm.h"
#include "Sleep.h"
#include "Sockets.h"

namespace {

// The runtime's message: captioned with the program's title, and answerable by
// the dialog service, so no test run waits for a person.
void SystemMessage(const String& text) { ShowMessage(text); }

std::atomic<TLinkMessageProc> MessageProc{&SystemMessage};

bool English(IConsoleState& console) { return console.Language() == 1; }

// Once the operator's session ends nothing is opened: the platform may end
// the process at any moment, and a port or a connection that fails would
// say so in a box nobody can answer.
bool SessionEnding() { return Application && Application->SessionEnding(); }

void Write(TComm* comm, const void* bytes, uint16_t length) {
  if (comm) comm->WriteData(bytes, length);
}

enum class TBridgeState { Connecting, Connected, Closed };

String RemoteStatus(IConsoleState& console, const String& ip, const String& port, TBridgeState state) {
  if (English(console)) {
    const wchar_t* const texts[] = {L" connecting...", L" connect", L" disconnect"};
    return L"RemoteAddr:" + ip + L":" + port + texts[int(state)];
  }
  const wchar_t* const texts[] = {L" 正在连接…", L" 已连接", L" 关闭"};
  return L"无线地址:" + ip + L":" + port + texts[int(state)];
}

// A send the platform refused, or that went out only in part, closed the
// connection: the console shows it closed, as after "断开", so the operator
// sees why nothing more arrives and can connect again.
void Send(IConsoleState& console, const void* bytes, uint16_t length) {
  TTcpClient* client = console.SocketClient();
  if (!client) return;
  const bool connected = client->Connected();
  client->SendBuf(bytes, length, 0);
  if (!connected || client->Connected()) return;
  console.SetStatusText(RemoteStatus(console, console.RemoteHost(), console.RemotePort(), TBridgeState::Closed));
  console.SetLinkOpen(false);
  console.UpdateControlStates();
}

// Opens one port; on failure tells the operator, closes it again and answers false.
bool OpenPort(IConsoleState& console, TComm* comm, const String& port) {
  if (!comm || SessionEnding()) return false;
  try {
    comm->OpenPort();
    return true;
  } catch (const Exception&) {
    if (English(console)) {
      ShowLinkMessage(L"open" + port + L"error，please check it！");
      console.SetStatusText(port + L" error!");
    } else {
      ShowLinkMessage(L"打开" + port + L"错误，请确认该串口是否存在或被其他程序占用！");
      console.SetStatusText(port + L" 错误!");
    }
    comm->ClosePort();
    return false;
  }
}

// Serves the thread's messages while the bridge connect is pending: the
// windows paint, the timers tick, and a window may be closed (its caption's
// buttons, Alt+F4, a WM_CLOSE from outside). No other click or key reaches
// a control, so nothing the operator does runs halfway into the connect.
// WM_QUIT gives the connect up and is posted again for the loop it ends.
class TConnectWait {
 public:
  bool Serve() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        Quitting = true;
        PostQuitMessage(int(msg.wParam));
        return false;
      }
      if (OperatorInput(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return true;
  }
  bool Quitting = false;

 private:
  static bool OperatorInput(const MSG& msg) {
    if (msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP) return msg.wParam != VK_F4;
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) return true;
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) return true;
    if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK && msg.message != WM_NCMOUSEMOVE) {
      switch (msg.wParam) {
        case HTCAPTION:
        case HTCLOSE:
        case HTSYSMENU:
        case HTMINBUTTON:
        case HTMAXBUTTON: return false;
        default: return true;  // the menu bar and the rest
      }
    }
    return false;
  }
};

}  // namespace

TLinkMessageProc SetLinkMessageProc(TLinkMessageProc proc) { return MessageProc.exchange(proc ? proc : &SystemMessage); }

void ShowLinkMessage(const String& text) { MessageProc.load()(text); }

void SendWallFrame(const TWallFrame& frame) {
  IConsoleState* console = LinkConsole();
  if (!console) return;
  if (console->SerialChosen()) {
    // One write per byte: each is queued as its own buffer, in frame order.
    for (uint8_t byte : frame) Write(console->Comm1(), &byte, 1);
  } else {
    Send(*console, frame.data(), uint16_t(frame.size()));
  }
  SleepMs(WallFramePauseMs);
  if (console->DebugMode()) console->AddLogLine(WallFrameEchoLine(frame));
}

void SendWallFrame(int b0, int b1, int b2, int b3, int b4, int b5) {
  SendWallFrame(BuildWallFrame(b0, b1, b2, b3, b4, b5));
}

void SendWallCommand(int cmd, int par) {
  IConsoleState* console = LinkConsole();
  if (!console) return;
  SendWallFrame(BuildWallCommand(console->WallSelection(), cmd, par));
}

void SendWallSequence(const TWallSequence& steps) {
  for (const TWallStep& step : steps) {
    SendWallFrame(step.Frame);
    if (step.PauseAfterMs) SleepMs(step.PauseAfterMs);
  }
}

void NameCommPorts() {
  IConsoleState* console = LinkConsole();
  if (!console) return;
  if (TComm* comm = console->Comm1()) comm->SetCommName(L"//./" + console->WallPortName());
  if (TComm* comm = console->Comm2()) comm->SetCommName(L"//./" + console->VideoPortName());
  if (TComm* comm = console->Comm3()) comm->SetCommName(L"//./" + console->VgaPortName());
}

void OpenCommPorts(bool open) {
  IConsoleState* console = LinkConsole();
  if (!console || (open && SessionEnding())) return;
  const String wall = console->WallPortName();
  const String portA = console->VideoPortName();
  const String portB = console->VgaPortName();
  String state;
  if (English(*console)) state = open ? L" opened" : L" closed";
  else state = open ? L" 已打开" : L" 关闭";
  console->SetStatusText(wall + L" " + portA + L" " + portB + state);

  TComm* comm1 = console->Comm1();
  TComm* comm2 = console->Comm2();
  TComm* comm3 = console->Comm3();
  bool ok = true;
  if (open) {
    if (comm1 && !comm1->Opened()) ok = OpenPort(*console, comm1, wall) && ok;
    if (portA != wall && comm2 && !comm2->Opened() && console->VideoLinkage()) {
      if (portB == portA && console->VgaLinkage()) {
        // Both matrices on one port: refused, and LinkOpen keeps its value.
        ShowLinkMessage(English(*console) ? L"The video and RGB matrices are on one port" : L"视频、RGB矩阵串口冲突");
        return;
      }
      ok = OpenPort(*console, comm2, portA) && ok;
    }
    if (portB != wall && console->VgaLinkage() && comm3 && !comm3->Opened())
      ok = OpenPort(*console, comm3, portB) && ok;
  } else {
    if (comm1) comm1->ClosePort();
    if (comm2 && comm2->Opened()) comm2->ClosePort();
    if (comm3 && comm3->Opened()) comm3->ClosePort();
  }
  console->SetLinkOpen(open && ok);
  console->UpdateControlStates();
}

void ConnectRemote(bool connect) {
  IConsoleState* console = LinkConsole();
  if (!console || (connect && SessionEnding())) return;
  TTcpClient* client = console->SocketClient();
  if (!client) return;
  const String ip = console->RemoteHost();
  const String port = console->RemotePort();
  bool result = false;
  if (connect) {
    client->SetRemoteHost(ip);
    client->SetRemotePort(port);
    if (client->Connected()) {
      result = true;
    } else {
      TConnectWait wait;
      console->SetStatusText(RemoteStatus(*console, ip, port, TBridgeState::Connecting));
      console->SetLinkWaiting(true);
      result = client->ConnectWithin(BridgeConnectTimeoutMs, [&wait] { return wait.Serve(); });
      // Closed while it waited: the console is ending, and says nothing more.
      if (wait.Quitting) return;
      console->SetLinkWaiting(false);
      console->SetStatusText(RemoteStatus(*console, ip, port, result ? TBridgeState::Connected : TBridgeState::Closed));
      if (!result) ShowLinkMessage(English(*console) ? L"Connection failed" : L"连接失败");
    }
  } else {
    if (client->Connected()) {
      client->Disconnect();
      client->SetActive(false);
    }
    console->SetStatusText(RemoteStatus(*console, ip, port, TBridgeState::Closed));
  }
  console->SetLinkOpen(result);
  console->UpdateControlStates();
}

void SendToVideoMatrix(const void* bytes, uint16_t length) {
  IConsoleState* console = LinkConsole();
  if (!console) return;
  if (!console->SerialChosen()) return Send(*console, bytes, length);
  bool ownPort = console->VideoLinkage() && console->VideoPortName() != console->WallPortName();
  Write(ownPort ? console->Comm2() : console->Comm1(), bytes, length);
}

void SendToVgaMatrix(const void* bytes, uint16_t length) {
  IConsoleState* console = LinkConsole();
  if (!console) return;
  if (!console->SerialChosen()) return Send(*console, bytes, length);
  const String portB = console->VgaPortName();
  if (console->VgaLinkage() && portB != console->WallPortName()) {
    TComm* comm2 = console->Comm2();
    bool shared = comm2 && comm2->Opened() && console->VideoPortName() == portB;
    Write(shared ? comm2 : console->Comm3(), bytes, length);
  } else {
    Write(console->Comm1(), bytes, length);
  }
}

void SendToBridge(const void* bytes, uint16_t length) {
  if (IConsoleState* console = LinkConsole()) Send(*console, bytes, length);
}
