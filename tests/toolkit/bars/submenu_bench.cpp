// A pop-up menu of 20 rows with shortcuts and two sub-items, opened (its window
// shown and painted) and closed, next to the system's TrackPopupMenu of the
// same items ended at its first WM_ENTERIDLE, in the same run; the system's
// menu and its owner live on a thread of their own that never starts the
// application. Prints the medians and the ratio.
#include <windows.h>

#include <utility>
#include <vector>

#include "Menus.h"
#include "Runtime.h"
#include "dxBarSubMenu_win.h"
#include "bars_test_support.h"
#include "support/BenchTiming.h"

namespace {

constexpr int Rounds = 15, Repeats = 4, Rows = 20;

// The system menu's owner: the menu is ended as soon as it is up and idle.
LRESULT CALLBACK OwnerProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_ENTERIDLE) {
    EndMenu();
    return 0;
  }
  return DefWindowProcW(Window, Msg, WParam, LParam);
}

BOOL WINAPI Silent(LPCWSTR, HMODULE, DWORD) { return TRUE; }

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  bars_test::StartUnits();
  SetdxBarPlaySoundProc(&Silent);
  bars_test::THostForm* form = bars_test::MakeForm();
  form->Show();
  auto* manager = new TdxBarManager(form);
  manager->SetStyle(bmsStandard);
  auto* popup = new TdxBarPopupMenu(form);
  // The system's menu as plain data: each row's text, and whether it opens a sub-menu.
  std::vector<std::pair<String, bool>> rows;
  for (int i = 0; i < Rows; ++i) {
    const String caption = L"Command " + IntToStr(i + 1);
    if (i == 5 || i == 12) {
      auto* sub = new TdxBarSubItem(form);
      sub->SetCaption(caption);
      auto* inner = new TdxBarButton(form);
      inner->SetCaption(L"Inner");
      sub->ItemLinks()->AddItem(inner);
      popup->ItemLinks()->AddItem(sub);
      rows.push_back({caption, true});
      continue;
    }
    auto* button = new TdxBarButton(form);
    button->SetCaption(caption);
    button->SetShortCut(uint16_t(0x4000 | ('A' + i)));  // Ctrl+letter
    popup->ItemLinks()->AddItem(button);
    rows.push_back({caption + L"\tCtrl+" + String(1, wchar_t('A' + i)), false});
  }
  vamire_bench::TPlainThread apart;
  HMENU menu = nullptr;
  HWND owner = nullptr;
  apart.Run([&] {
    menu = CreatePopupMenu();
    for (int i = 0; i < Rows; ++i) {
      const auto& [text, opens] = rows[size_t(i)];
      if (opens) {
        HMENU child = CreatePopupMenu();
        AppendMenuW(child, MF_STRING, 900 + i, L"Inner");
        AppendMenuW(menu, MF_POPUP, UINT_PTR(child), text.c_str());
      } else {
        AppendMenuW(menu, MF_STRING, 100 + i, text.c_str());
      }
    }
    WNDCLASSW cls{};
    cls.lpfnWndProc = &OwnerProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"MenuBenchOwner";
    RegisterClassW(&cls);
    owner = CreateWindowExW(0, cls.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                            cls.hInstance, nullptr);
    test_support::Pump();
  });
  test_support::Pump();

  const auto times = vamire_bench::MeasureApart(
      [&] {
        popup->PopupEx(200, 200, 0, 0, false, nullptr, false, form);
        if (TdxBarSubMenuControl* control = popup->GetBarControl()) {
          UpdateWindow(control->Handle());
          control->CloseUpChain();
        }
      },
      apart,
      [&] {
        SetForegroundWindow(owner);
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, 200, 200, 0, owner, nullptr);
      },
      Rounds, Repeats);
  vamire_bench::PrintSideBySide("pop-up menu of 20 rows with shortcuts and 2 sub-items opened, painted and closed",
                                times, "TrackPopupMenu of the same items");
  apart.Run([&] {
    DestroyWindow(owner);
    DestroyMenu(menu);
  });
  form->Free();
  FinalizeUnits();
  return 0;
}
