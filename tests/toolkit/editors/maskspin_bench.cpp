// Two measures, side by side with the platform doing the same work in the same
// run, in alternating rounds:
// - 1,000 Up steps: the spin arithmetic and the new text into an EDIT, beside a
//   system up-down control setting its buddy EDIT (UDM_SETPOS32);
// - 20 characters typed (WM_CHAR) into an EDIT under an extended
//   regular-expression mask, beside the same into an unmasked EDIT.
// The platform's up-down and unmasked EDIT live on a plain window of a thread
// of their own, apart from our form's. Prints the medians and their ratios.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <memory>

#include "Runtime.h"
#include "SysUtils.h"
#include "cxMaskEditModes_win.h"
#include "cxSpinEditValues.h"
#include "support/BenchTiming.h"
#include "support/HostForm.h"

namespace {

HWND MakeEdit(HWND Parent, int X) {
  return CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, X, 10, 160, 24,
                         Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);
  test_support::THostForm* form = test_support::MakeForm(760, 120);
  HWND spinEdit = MakeEdit(form->Handle(), 10);
  HWND masked = MakeEdit(form->Handle(), 370);
  vamire_bench::TPlainThread apart;
  HWND plainHost = nullptr, updown = nullptr, plain = nullptr;
  apart.Run([&] {
    plainHost = vamire_bench::PlainHost(60, 200, 760, 120, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND buddy = MakeEdit(plainHost, 190);
    updown = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                             WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS, 0, 0, 0, 0,
                             plainHost, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(updown, UDM_SETBUDDY, WPARAM(buddy), 0);
    SendMessageW(updown, UDM_SETRANGE32, 0, 1000000);
    plain = MakeEdit(plainHost, 550);
    test_support::Pump();
  });
  form->Show();
  test_support::Pump();

  const int steps = 1000;
  TcxSpinEditRange range;
  range.Bounds = {true, true, 0, 1000000};
  TcxSpinNumber value = TcxSpinNumber::OfInt(0);
  int position = 0;
  const auto [spinOurs, spinPlatform] = vamire_bench::MeasureApart(
      [&] {
        for (int i = 0; i < steps; ++i) {
          TcxSpinNumber next;
          if (range.CalcNewValue(value, cxSpinForward, next)) value = next;
          const String text = SpinNumberToText(value);
          SendMessageW(spinEdit, WM_SETTEXT, 0, LPARAM(text.c_str()));
        }
        test_support::Pump();
      },
      apart,
      [&] {
        for (int i = 0; i < steps; ++i) SendMessageW(updown, UDM_SETPOS32, 0, ++position);
        test_support::Pump();
      },
      7, 1);

  TcxMaskEditModeOptions options;
  TcxMaskEditWindowHost host(masked, emkRegExprEx, L"\\d\\d\\d\\d-\\d\\d-\\d\\d' '\\d\\d:\\d\\d:\\d\\d'.'\\d\\d\\d",
                             options);
  const char* digits = "20261211235959123456";
  const auto typeInto = [&](HWND edit, bool isMasked) {
    if (isMasked) host.SetInternalDisplayValue(host.Mode()->GetFormattedText(String(), true));
    else SendMessageW(edit, WM_SETTEXT, 0, LPARAM(L""));
    for (const char* p = digits; *p; ++p) SendMessageW(edit, WM_CHAR, WPARAM(*p), 0);
    test_support::Pump();
  };
  const auto [maskOurs, maskPlatform] =
      vamire_bench::MeasureApart([&] { typeInto(masked, true); }, apart, [&] { typeInto(plain, false); }, 9, 3);
  char maskedText[64] = {};
  GetWindowTextA(masked, maskedText, sizeof maskedText);

  std::printf("1,000 Up steps (median ms, 7 rounds; ours ends at %lld):\n", (long long)value.Int);
  std::printf("  ours (arithmetic + EDIT text)  up-down (UDM_SETPOS32)  ratio\n");
  std::printf("  %10.2f                     %10.2f              %5.2f\n", spinOurs / 1000, spinPlatform / 1000,
              spinOurs / spinPlatform);
  std::printf("20 characters typed (median ms, 9 rounds; masked text \"%s\"):\n", maskedText);
  std::printf("  masked EDIT  plain EDIT  ratio\n");
  std::printf("  %10.3f  %10.3f  %5.2f\n", maskOurs / 1000, maskPlatform / 1000, maskOurs / maskPlatform);
  apart.Run([&] { DestroyWindow(plainHost); });
  delete form;
  return 0;
}
