// The combo box against a system combo box holding the same items, side by
// side in alternating rounds: F4 to the painted list and Esc back, with 20 and
// with 1,000 items (the system's list opened with CB_SHOWDROPDOWN), and the
// console's refill of 18 items (Items cleared, each item added, ItemIndex
// set) against CB_RESETCONTENT, CB_ADDSTRING and CB_SETCURSEL. The system's
// combo box lives on a plain window of a thread of its own that never starts
// the application. Prints the medians and the ratios.
#include <windows.h>

#include <cstdio>
#include <string>

#include "Forms.h"
#include "Runtime.h"
#include "cxDropDownEdit_combo_win.h"
#include "edit_test_support.h"
#include "support/BenchTiming.h"

namespace {

// What waits in the queue is served, as the message loop would before the next key.
void Serve() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

String ItemText(int AIndex) { return L"Signal " + std::to_wstring(AIndex + 1) + L": DVI"; }

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  edit_test::StartEditUnits();
  InitializeUnits({cxContainerPopupsUnit, cxDrawTextUtilsUnit, cxTextEditUnit, cxDropDownEditUnit});
  Application->Initialize();

  TForm* form = TCustomForm::Create<TForm>(nullptr);
  form->SetBounds(0, 0, 420, 420);
  auto* combo = new TcxComboBox(form);
  combo->SetParent(form);
  combo->SetBounds(10, 10, 180, 21);
  combo->Style()->LookAndFeel()->SetNativeStyle(false);
  vamire_bench::TPlainThread apart;
  HWND host = nullptr, system = nullptr;
  COMBOBOXINFO info{};
  apart.Run([&] {
    host = vamire_bench::PlainHost(440, 0, 420, 420, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    system = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, 220, 10, 180, 300,
                             host, nullptr, nullptr, nullptr);
    SendMessageW(system, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    Serve();
    info.cbSize = sizeof info;
    GetComboBoxInfo(system, &info);
  });
  form->Show();
  SetForegroundWindow(form->Handle());
  Serve();

  auto fill = [&](int ACount) {
    TStringList* items = combo->Properties()->Items();
    items->BeginUpdate();
    items->Clear();
    for (int i = 0; i < ACount; ++i) items->Add(ItemText(i));
    items->EndUpdate();
    combo->SetItemIndex(ACount / 2);
    apart.Run([&] {
      SendMessageW(system, CB_RESETCONTENT, 0, 0);
      for (int i = 0; i < ACount; ++i) SendMessageW(system, CB_ADDSTRING, 0, LPARAM(ItemText(i).c_str()));
      SendMessageW(system, CB_SETCURSEL, ACount / 2, 0);
    });
  };
  HWND inner = combo->InnerControl()->Handle();
  bool allOpened = true;
  auto openOurs = [&] {
    combo->SetFocus();
    SendMessageW(inner, WM_KEYDOWN, VK_F4, 0);
    Serve();
    TcxCustomEditPopupWindow* popup = combo->PopupWindow();
    allOpened = allOpened && combo->DroppedDown() && IsWindowVisible(popup->Handle());
    RedrawWindow(popup->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    SendMessageW(inner, WM_KEYDOWN, VK_ESCAPE, 0);
    Serve();
  };
  auto openSystem = [&] {
    SetFocus(system);
    SendMessageW(system, CB_SHOWDROPDOWN, TRUE, 0);
    Serve();
    allOpened = allOpened && IsWindowVisible(info.hwndList);
    RedrawWindow(info.hwndList, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    SendMessageW(system, CB_SHOWDROPDOWN, FALSE, 0);
    Serve();
  };
  std::printf("Combo box against a system combo box (median us)\n");
  for (int count : {20, 1000}) {
    fill(count);
    const auto t = vamire_bench::MeasureApart(openOurs, apart, openSystem, 15, 3);
    char what[64];
    std::snprintf(what, sizeof what, "F4 to the painted list and back, %d items", count);
    vamire_bench::PrintSideBySide(what, t, "CB_SHOWDROPDOWN");
  }
  // The console refills a list as it is: cleared, each item added, the item
  // chosen; then its handler returns to the message loop, which serves what
  // the refill left in the queue.
  auto refillOurs = [&] {
    TStringList* items = combo->Properties()->Items();
    items->Clear();
    for (int i = 0; i < 18; ++i) items->Add(ItemText(i));
    combo->SetItemIndex(0);
    Serve();
  };
  auto refillSystem = [&] {
    SendMessageW(system, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < 18; ++i) SendMessageW(system, CB_ADDSTRING, 0, LPARAM(ItemText(i).c_str()));
    SendMessageW(system, CB_SETCURSEL, 0, 0);
    Serve();
  };
  const auto r = vamire_bench::MeasureApart(refillOurs, apart, refillSystem, 15, 20);
  vamire_bench::PrintSideBySide("clear and refill 18 items, ItemIndex 0", r, "CB_RESETCONTENT/ADDSTRING");
  const bool refilled = combo->Properties()->Items()->Count() == 18 && combo->ItemIndex() == 0;
  if (!allOpened) std::printf("a list did not open\n");

  apart.Run([&] { DestroyWindow(host); });
  delete form;
  FinalizeUnits();
  return allOpened && refilled ? 0 : 1;
}
