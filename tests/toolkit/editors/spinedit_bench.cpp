// 1,000 Up steps of the whole spin editor (its key path, the arithmetic, the
// text into its EDIT, the change events and the buttons' repaint) side by side
// with a system up-down control bound to an EDIT doing the same steps, in
// alternating rounds: by position (DoSpin beside UDM_SETPOS32) and by the Up
// key sent to the focused window of each. The spin editor steps with the
// focus, where every step moves the caret; the buddy EDIT of the first rows
// has no focus, so the same steps are timed again with the buddy focused (the
// fair twin), and by position with the form holding the focus. The up-down
// control and its EDIT live on a plain window of a thread of their own that
// never starts the application, where that window stands for the form.
// Prints the medians and ratios.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "Runtime.h"
#include "cxSpinEdit_win.h"
#include "support/BenchTiming.h"
#include "support/HostForm.h"
#include "textedit_test_support.h"

namespace {

constexpr int kSteps = 1000;
// Rounds of each side: enough for a steady median, few enough for scripts/bench.
constexpr int kRounds = 7;

void PressUp(HWND AWindow) {
  SendMessageW(AWindow, WM_KEYDOWN, VK_UP, 0x00480001);
  SendMessageW(AWindow, WM_KEYUP, VK_UP, LPARAM(0xC0480001u));
}

// One round of AWork timed, AFocus given the focus, untimed, before it.
double FocusedRound(const std::function<void()>& AWork, HWND AFocus) {
  SetFocus(AFocus);
  test_support::Pump();
  const double start = vamire_bench::Now();
  AWork();
  GdiFlush();
  return vamire_bench::Now() - start;
}

// The medians of two sides in alternating rounds (after one warm-up), each
// side's window given the focus, untimed, before its round; the system's on
// APlain's thread.
std::pair<double, double> MeasureFocused(const std::function<void()>& AOurs, HWND AOursFocus,
                                         vamire_bench::TPlainThread& APlain, const std::function<void()>& ASystem,
                                         HWND ASystemFocus) {
  const std::vector<double> medians = vamire_bench::MeasureRounds(
      {[&] { return FocusedRound(AOurs, AOursFocus); },
       [&] {
         double us = 0;
         APlain.Run([&] { us = FocusedRound(ASystem, ASystemFocus); });
         return us;
       }},
      kRounds);
  return {medians[0], medians[1]};
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  edit_test::StartEditUnits();
  InitializeUnits({cxDrawTextUtilsUnit, cxTextEditUnit, cxMaskEditUnit, cxSpinEditUnit});
  Application->Initialize();
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);
  test_support::THostForm* form = test_support::MakeForm(420, 120);
  auto* spin = new TcxSpinEdit(form);
  spin->SetParent(form);
  spin->SetBounds(10, 10, 160, 21);
  spin->Properties()->SetMaxValue(1000000);
  vamire_bench::TPlainThread apart;
  HWND host = nullptr, buddy = nullptr, updown = nullptr;
  apart.Run([&] {
    host = vamire_bench::PlainHost(500, 60, 420, 120, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    buddy = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"0", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 200, 10, 160, 21,
                            host, nullptr, GetModuleHandleW(nullptr), nullptr);
    updown = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                             WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS | UDS_ARROWKEYS,
                             0, 0, 0, 0, host, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(updown, UDM_SETBUDDY, WPARAM(buddy), 0);
    SendMessageW(updown, UDM_SETRANGE32, 0, 1000000);
    test_support::Pump();
  });
  form->Show();
  SetForegroundWindow(form->Handle());
  spin->SetFocus();
  test_support::Pump();
  HWND spinInner = GetFocus();

  int position = 0;
  const auto spinSteps = [&] {
    for (int i = 0; i < kSteps; ++i) spin->DoSpin(cxSpinForward);
    test_support::Pump();
  };
  const auto updownSteps = [&] {
    for (int i = 0; i < kSteps; ++i) SendMessageW(updown, UDM_SETPOS32, 0, ++position);
    test_support::Pump();
  };
  const auto spinKeys = [&] {
    for (int i = 0; i < kSteps; ++i) PressUp(spinInner);
    test_support::Pump();
  };
  const auto buddyKeys = [&] {
    for (int i = 0; i < kSteps; ++i) PressUp(buddy);
    test_support::Pump();
  };
  const auto byPosition = vamire_bench::MeasureApart(spinSteps, apart, updownSteps, kRounds, 1);
  const auto byKey = vamire_bench::MeasureApart(spinKeys, apart, buddyKeys, kRounds, 1);
  const auto byPositionFocused = MeasureFocused(spinSteps, spinInner, apart, updownSteps, buddy);
  const auto byKeyFocused = MeasureFocused(spinKeys, spinInner, apart, buddyKeys, buddy);
  // The form (and the plain window standing for it) holding the focus: neither editor moves a caret.
  const auto byPositionUnfocused = MeasureFocused(spinSteps, form->Handle(), apart, updownSteps, host);
  wchar_t buddyText[32] = {};
  apart.Run([&] { GetWindowTextW(buddy, buddyText, 32); });
  std::printf("1,000 Up steps (median of %d rounds; the spin editor ends at %ls, the buddy EDIT at %ls)\n", kRounds,
              spin->GetDisplayText().c_str(), buddyText);
  vamire_bench::PrintSideBySide("spin editor DoSpin x1000", byPosition, "up-down UDM_SETPOS32 x1000");
  vamire_bench::PrintSideBySide("spin editor Up key x1000", byKey, "up-down buddy Up key x1000");
  vamire_bench::PrintSideBySide("spin editor DoSpin x1000, both focused", byPositionFocused,
                                "UDM_SETPOS32 x1000, buddy focused");
  vamire_bench::PrintSideBySide("spin editor Up key x1000, both focused", byKeyFocused, "buddy Up key x1000, focused");
  vamire_bench::PrintSideBySide("spin editor DoSpin x1000, neither focused", byPositionUnfocused,
                                "UDM_SETPOS32 x1000, buddy unfocused");
  apart.Run([&] { DestroyWindow(host); });
  delete form;
  FinalizeUnits();
  return 0;
}
