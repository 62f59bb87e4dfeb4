// A screen tip shown (measured, placed and painted) by the library's hint
// window against a tooltip control shown with TTM_TRACKACTIVATE with the same
// text, in one run with alternating rounds; the tooltip and the window it
// belongs to live on a thread of their own that never starts the application.
// Prints the medians and the ratio.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>

#include "Runtime.h"
#include "bars_test_support.h"
#include "dxScreenTip_win.h"
#include "support/BenchTiming.h"

namespace {

constexpr int Rounds = 30, Repeats = 20;
const wchar_t kDescription[] = L"Opens a wall layout from a file.";

// A hint source that offers the same hint on each call and ignores the shortcut argument; the
// benchmark passes the shortcut text to ShowHint itself.
class TTipSource : public TcxIUnknownObject, public IdxBarHintSource {
  VAMIRE_CLASS(TTipSource, TcxIUnknownObject)
 public:
  TTipSource(TdxBarManager* AManager, TdxBarScreenTip* ATip) : Manager(AManager), Tip(ATip) {}
  bool GetInterface(const TGUID& iid, void** obj) override {
    return InterfaceTable<IdxBarHintSource>(this, iid, obj) || inherited::GetInterface(iid, obj);
  }
  bool HasHint(String& AHint, String&) override {
    AHint = L"Open";
    return true;
  }
  bool IsEnabled() override { return true; }
  // Each call makes a new view, built directly with the screen-tip class, so the screen-tip look
  // is measured whatever the manager's style.
  TdxBarCustomHintViewInfo* CreateHintView(const String& AHint, const String& AShortCut) override {
    return new TdxBarScreenTipViewInfo(Tip, AHint, AShortCut, Manager->Painter());
  }
  TdxBarManager* Manager;
  TdxBarScreenTip* Tip;
};

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  bars_test::StartUnits();
  bars_test::THostForm* form = bars_test::MakeForm();
  auto* manager = new TdxBarManager(form);
  auto* repository = new TdxBarScreenTipRepository(form);
  TdxBarScreenTip* tip = repository->Items()->Add();
  tip->UseHintAsHeader = true;
  // A new tip's header holds its name. It must be emptied for the hint to take its place under
  // UseHintAsHeader.
  tip->Header()->SetText(String());
  tip->Description()->SetText(kDescription);
  // The source lives on the stack and the manager is given its address, so the hint is hidden at
  // the end before it goes away.
  TTipSource source(manager, tip);
  TdxBarHintWindow* window = dxBarHintWindow();

  INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);
  vamire_bench::TPlainThread apart;
  HWND owner = nullptr, tooltip = nullptr;
  wchar_t text[] = L"Open (Ctrl+O)\nOpens a wall layout from a file.";
  TTTOOLINFOW tool{};
  // A window belongs to the thread that creates it, so the owner and the tooltip are both made on
  // the separate thread.
  apart.Run([&] {
    owner = vamire_bench::PlainHost(60, 60, 400, 300, WS_POPUP);
    tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0,
                              0, 0, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    tool.cbSize = sizeof(tool);
    // With these flags the tooltip ignores the mouse: it appears only on TTM_TRACKACTIVATE, at
    // exactly the position set below.
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A tooltip breaks its text at the newline only once a maximum width is set.
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, 300);
    SendMessageW(tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(200, 200));
  });

  manager->UpdateHint(true, String(), &source);
  vamire_bench::PrintSideBySide(
      "screen tip shown and painted",
      vamire_bench::MeasureApart(
          [&] {
            window->ShowHint(manager, L"Open", L" (Ctrl+O)");
            // Forces the painting to happen inside the measured time; otherwise WM_PAINT would
            // wait in the queue and the window would be hidden unpainted. The tooltip's side does
            // the same.
            UpdateWindow(window->Handle());
            window->HideHint();
          },
          apart,
          [&] {
            SendMessageW(tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
            UpdateWindow(tooltip);
            SendMessageW(tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
          },
          Rounds, Repeats),
      "tooltip TTM_TRACKACTIVATE");
  // DestroyWindow works only on the thread that created the window.
  apart.Run([&] { DestroyWindow(owner); });
  manager->HideHint();
  form->Free();
  return 0;
}
