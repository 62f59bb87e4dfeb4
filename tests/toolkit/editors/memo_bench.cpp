// 10,000 lines into the memo through its Lines setter, beside WM_SETTEXT of
// the same text on a system multi-line EDIT on a plain window of a thread of
// its own that never starts the application, in alternating rounds. Prints
// the medians and their ratio.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Runtime.h"
#include "support/BenchTiming.h"
#include "support/HostForm.h"
#include "cxMemo_win.h"
#include "textedit_test_support.h"

int wmain() {
  InstallPlatformRuntime();
  edit_test::StartEditUnits();
  InitializeUnits({cxDrawTextUtilsUnit, cxTextEditUnit, cxMemoUnit});
  Application->Initialize();

  test_support::THostForm* form = test_support::MakeForm(520, 320);
  auto* memo = new TcxMemo(form);
  memo->SetParent(form);
  memo->SetBounds(10, 10, 240, 200);
  memo->Properties()->SetScrollBars(ssVertical);
  vamire_bench::TPlainThread apart;
  HWND host = nullptr, system = nullptr;
  apart.Run([&] {
    host = vamire_bench::PlainHost(600, 60, 520, 320, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    system = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 260, 10, 240, 200,
                             host, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(system, EM_SETLIMITTEXT, 0, 0);
    test_support::Pump();
  });
  form->Show();
  test_support::Pump();

  const int lines = 10000;
  std::unique_ptr<TStringList> list(new TStringList);
  for (int i = 0; i < lines; ++i) list->Add(L"subtitle line " + IntToStr(i));
  String text;
  for (int i = 0; i < lines; ++i) text += (i ? L"\r\n" : L"") + list->Strings(i);
  // Each call a different first line, so no side finds its text unchanged.
  int oursCall = 0, platformCall = 0;
  const auto [ours, platform] = vamire_bench::MeasureApart(
      [&] {
        list->SetStrings(0, L"round " + IntToStr(++oursCall));
        memo->SetLines(list.get());
        test_support::Pump();
      },
      apart,
      [&] {
        const String round = L"round " + std::to_wstring(++platformCall) + text.substr(text.find(L'\r'));
        SendMessageW(system, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(round.c_str()));
        test_support::Pump();
      },
      5, 1);
  std::printf("%d lines (median of one assignment, 5 rounds; memo %d lines):\n", lines, memo->Lines()->Count());
  std::printf("  memo, its lines set  %10.2f ms   system multi-line EDIT, WM_SETTEXT  %10.2f ms   ratio %.2f\n",
              ours / 1000, platform / 1000, ours / platform);
  apart.Run([&] { DestroyWindow(host); });
  delete form;
  FinalizeUnits();
  return 0;
}
