// Twenty arrow keys typed through the input queue across a main menu and its
// open menus: the bars' main menu entered with Alt, next to a system menu bar
// (SetMenu) of the same items entered the same way, in the same run. A second
// thread types each key and waits until the GUI thread has taken its release,
// so the time covers the handling of every key. The system's menu bar is on a
// window of a thread of its own that never starts the application, which takes
// the keys in its rounds. Prints the medians and the ratio.
#include <windows.h>

#include <atomic>
#include <thread>

#include "Runtime.h"
#include "dxBarButtons_win.h"
#include "dxBarDock_win.h"
#include "dxBarSubMenu_win.h"
#include "bars_test_support.h"
#include "support/BenchTiming.h"

namespace {

constexpr int Rounds = 7;
constexpr const wchar_t* kMenus[] = {L"&File", L"&Edit", L"&View"};
constexpr int Rows = 6;
constexpr WORD kKeys[20] = {VK_DOWN, VK_DOWN, VK_DOWN,  VK_RIGHT, VK_DOWN, VK_DOWN, VK_RIGHT,
                            VK_DOWN, VK_UP,   VK_LEFT,  VK_DOWN,  VK_DOWN, VK_LEFT, VK_DOWN,
                            VK_UP,   VK_RIGHT, VK_DOWN, VK_DOWN,  VK_UP,   VK_RIGHT};

std::atomic<int> GTakenUps{0};
DWORD GGuiThread = 0;
TCustomdxBarControl* GMenuBar = nullptr;
bool GMenuOpen = false;
LRESULT CALLBACK CountUps(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION && (LParam & 0x80000000)) ++GTakenUps;
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

// Types a key and waits until the GUI thread took its release.
bool TypeAndWait(WORD Key) {
  const int expected = GTakenUps + 1;
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = Key;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, input, sizeof(INPUT));
  const double start = vamire_bench::Now();
  while (GTakenUps < expected) {
    if (vamire_bench::Now() - start > 3e6) return false;
    Sleep(0);
  }
  return true;
}

// One round: Alt enters the menu, the twenty keys are timed, Escapes leave.
// The GUI thread serves its messages (or a menu's own loop) meanwhile.
double RunRound(HWND AForeground) {
  SetForegroundWindow(AForeground);
  std::atomic<bool> done{false};
  double elapsed = 0;
  std::thread typist([&] {
    TypeAndWait(VK_MENU);
    Sleep(30);
    const double start = vamire_bench::Now();
    for (WORD key : kKeys) TypeAndWait(key);
    elapsed = vamire_bench::Now() - start;
    // Whether a menu was still open after the keys: the keys moved through menus, not past them.
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GMenuOpen = (GetGUIThreadInfo(GGuiThread, &info) && (info.flags & (GUI_POPUPMENUMODE | GUI_INMENUMODE))) ||
                (GetActiveBarControl() && GetActiveBarControl() != GMenuBar);
    for (int i = 0; i < 4; ++i) TypeAndWait(VK_ESCAPE);
    done = true;
  });
  while (!done) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  typist.join();
  test_support::Pump();
  return elapsed;
}

LRESULT CALLBACK NativeProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return DefWindowProcW(Window, Msg, WParam, LParam);
}

BOOL WINAPI Silent(LPCWSTR, HMODULE, DWORD) { return TRUE; }

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  // Installed before the bars' hooks, so it is called after them: a key counts once handled.
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD, &CountUps, nullptr, GetCurrentThreadId());
  bars_test::StartUnits();
  SetdxBarPlaySoundProc(&Silent);
  bars_test::THostForm* form = bars_test::MakeForm();
  form->SetBounds(100, 100, 500, 300);
  auto* manager = new TdxBarManager(form);
  manager->SetStyle(bmsStandard);
  TdxBar* bar = manager->Bars()->Add();
  bar->SetIsMainMenu(true);
  std::vector<std::vector<String>> rows;
  for (const wchar_t* caption : kMenus) {
    auto* sub = new TdxBarSubItem(form);
    sub->SetCaption(caption);
    rows.emplace_back();
    for (int i = 0; i < Rows; ++i) {
      const String text = String(caption + 1) + L" command " + IntToStr(i + 1);
      auto* button = new TdxBarButton(form);
      button->SetCaption(text);
      sub->ItemLinks()->AddItem(button);
      rows.back().push_back(text);
    }
    bar->ItemLinks()->AddItem(sub);
  }
  bar->SetDockingStyle(dsTop);
  bar->SetVisible(true);
  form->Show();

  // The system's menu bar of the same items, and the same count of the keys taken, on a thread of its own.
  vamire_bench::TPlainThread apart;
  HWND native = nullptr;
  HHOOK nativeHook = nullptr;
  apart.Run([&] {
    nativeHook = SetWindowsHookExW(WH_KEYBOARD, &CountUps, nullptr, GetCurrentThreadId());
    HMENU menuBar = CreateMenu();
    for (size_t m = 0; m < rows.size(); ++m) {
      HMENU popup = CreatePopupMenu();
      for (size_t i = 0; i < rows[m].size(); ++i) AppendMenuW(popup, MF_STRING, UINT_PTR(100 + i), rows[m][i].c_str());
      AppendMenuW(menuBar, MF_POPUP, UINT_PTR(popup), kMenus[m]);
    }
    WNDCLASSW cls{};
    cls.lpfnWndProc = &NativeProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"NavigationBenchNative";
    RegisterClassW(&cls);
    native = CreateWindowExW(0, cls.lpszClassName, L"Native", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500, 300,
                             nullptr, menuBar, cls.hInstance, nullptr);
    test_support::Pump();
  });
  test_support::Pump();

  GMenuBar = bar->GetBarControl();
  std::vector<double> ours, platform;
  bool oursOpen = true, nativeOpen = true;
  for (int round = 0; round < Rounds + 1; ++round) {
    apart.Run([&] { ShowWindow(native, SW_HIDE); });
    GGuiThread = GetCurrentThreadId();
    const double a = RunRound(form->Handle());
    oursOpen = oursOpen && GMenuOpen;
    double b = 0;
    apart.Run([&] {
      GGuiThread = GetCurrentThreadId();
      ShowWindow(native, SW_SHOW);
      b = RunRound(native);
    });
    nativeOpen = nativeOpen && GMenuOpen;
    if (round == 0) continue;
    ours.push_back(a);
    platform.push_back(b);
  }
  vamire_bench::PrintSideBySide("20 arrow keys across the main menu and its menus",
                                {vamire_bench::Median(ours), vamire_bench::Median(platform)},
                                "a SetMenu menu bar, same items");
  std::printf("a menu was open after the keys in every round: ours %s, system %s\n", oursOpen ? "yes" : "no",
              nativeOpen ? "yes" : "no");
  apart.Run([&] {
    DestroyWindow(native);
    UnhookWindowsHookEx(nativeHook);
  });
  form->Free();
  FinalizeUnits();
  UnhookWindowsHookEx(hook);
  return 0;
}
