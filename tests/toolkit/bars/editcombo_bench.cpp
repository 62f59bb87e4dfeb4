// A toolbar's combo and edit next to the system's controls doing the same work
// in the same run: a combo item's list of 100 strings opened and closed
// against CB_SHOWDROPDOWN on a system combo box with the same strings, and 50
// characters typed (key down, character, key up) into an edit item's editor
// against a system EDIT on a system toolbar, unfocused and, as the item's editor
// is, focused; the system's controls on a plain window of a thread of their
// own that never starts the application. Prints the medians and the ratios.
// Then the thread-wide cost of
// a bar manager: the same 50 characters typed into a system EDIT on a form of
// its own while a manager lives on another form, against the same edit once
// every manager is gone (each message sent in the thread passes the manager's
// hooks while they are set).
#include <windows.h>

#include <commctrl.h>

#include <cstdio>

#include "Runtime.h"
#include "editcombo_test_support.h"
#include "support/BenchTiming.h"

namespace {

constexpr int Rounds = 25, Repeats = 10, Characters = 50;

void TypeInto(HWND AWindow) {
  for (int i = 0; i < Characters; ++i) {
    const wchar_t c = wchar_t(L'a' + i % 26);
    const WPARAM key = WPARAM(L'A' + i % 26);
    SendMessageW(AWindow, WM_KEYDOWN, key, 1);
    SendMessageW(AWindow, WM_CHAR, WPARAM(c), 1);
    SendMessageW(AWindow, WM_KEYUP, key, LPARAM(0xC0000001));
  }
  SetWindowTextW(AWindow, L"");
}

// A plain top-level window holding a system EDIT, apart from any manager's form.
struct TPlainEdit {
  HWND Host = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 100, 240, 80, nullptr,
                              nullptr, nullptr, nullptr);
  HWND Edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 4, 4, 200, 22, Host, nullptr,
                              nullptr, nullptr);
  ~TPlainEdit() { DestroyWindow(Host); }
};

// The window server's requests are counted around a phase by markers an atom
// look-up leaves in its log (wineserver -d1).
void Mark(const wchar_t* AName) { GlobalFindAtomW(AName); }

double TypeIntoPlainEdit(const TPlainEdit& APlain, const wchar_t* AMarker) {
  std::vector<double> times;
  Mark(AMarker);
  for (int round = 0; round < Rounds + 1; ++round) {
    const double start = vamire_bench::Now();
    TypeInto(APlain.Edit);
    if (round > 0) times.push_back(vamire_bench::Now() - start);
  }
  Mark(L"vamire-bench-end");
  return vamire_bench::Median(times);
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  bars_test::StartUnits();
  INITCOMMONCONTROLSEX init{sizeof(init), ICC_BAR_CLASSES};
  InitCommonControlsEx(&init);
  int status = 0;
  TPlainEdit plain;
  double withManager = 0;
  {
    bars_test::TEditComboFixture f;
    f.Form->Show();
    SetForegroundWindow(f.Form->Handle());
    f.Combo->Items()->Clear();
    for (int i = 0; i < 100; ++i) f.Combo->Items()->Add(L"Line " + IntToStr(i));
    test_support::Pump();

    // The system's side: a combo box with the same strings, and an edit on a toolbar.
    vamire_bench::TPlainThread apart;
    std::vector<String> lines;
    for (int i = 0; i < 100; ++i) lines.push_back(L"Line " + IntToStr(i));
    RECT form{};
    GetWindowRect(f.Form->Handle(), &form);
    HWND host = nullptr, combo = nullptr, edit = nullptr, sameStyle = nullptr;
    apart.Run([&] {
      host = vamire_bench::PlainHost(form.right + 20, form.top, form.right - form.left, form.bottom - form.top);
      combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL, 10, 120, 120,
                              200, host, nullptr, nullptr, nullptr);
      for (const String& line : lines) SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(line.c_str()));
      HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_BOTTOM, 0, 0, 0, 0, host,
                                     nullptr, nullptr, nullptr);
      edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 4, 2, 100, 20, toolbar, nullptr,
                             nullptr, nullptr);
      // The same window style as the item's editor, so the remaining ratio is the library's own work.
      sameStyle = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_MULTILINE, 110, 2, 100,
                                  20, toolbar, nullptr, nullptr, nullptr);
      test_support::Pump();
    });
    test_support::Pump();

    TdxBarComboControl* control = f.ComboControl();
    f.Toolbar->TakeFocus(control);
    control->SetFocused(true);
    test_support::Pump();
    if (!control->HasFocus()) {
      std::printf("the combo item could not take the focus\n");
      return 1;
    }
    const auto [oursList, systemList] = vamire_bench::MeasureApart(
        [&] {
          control->SetListOpen(true);
          control->SetListOpen(false);
        },
        apart,
        [&] {
          SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
          SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        },
        Rounds, Repeats);
    std::printf("The bar's combo and edit items beside system controls, medians:\n");
    std::printf("  combo list of 100 opened and closed  %.1f us   system combo box, CB_SHOWDROPDOWN  %.1f us   "
                "ratio %.2f\n", oursList, systemList, oursList / systemList);
    control->SetFocused(false);

    f.Toolbar->TakeFocus(f.EditControl());
    f.EditControl()->SetFocused(true);
    HWND inner = f.EditControl()->InnerHandle();
    if (!inner) return 1;
    const std::vector<double> typing = vamire_bench::MeasureRounds(
        {vamire_bench::Here([&] { TypeInto(inner); }, 1), apart.Side([&] { TypeInto(edit); }, 1),
         apart.Side([&] { TypeInto(sameStyle); }, 1)},
        Rounds);
    std::printf("  50 characters typed into the edit item  %.1f us   system edit  %.1f us   ratio %.2f\n", typing[0],
                typing[1], typing[0] / typing[1]);
    std::printf("  50 characters typed into the edit item  %.1f us   system multi-line edit like the editor  %.1f us   "
                "ratio %.2f\n", typing[0], typing[2], typing[0] / typing[2]);
    // The focused editor moves its caret with each character and the system edits
    // above have none: the same work is a system edit typed into while it holds
    // the focus, each side focused in its turn (untimed).
    std::vector<double> focused[3];
    const HWND systemEdits[] = {edit, sameStyle};
    for (int round = 0; round < Rounds + 1; ++round) {
      f.Toolbar->TakeFocus(f.EditControl());
      f.EditControl()->SetFocused(true);
      double start = vamire_bench::Now();
      TypeInto(inner);
      if (round > 0) focused[0].push_back(vamire_bench::Now() - start);
      f.EditControl()->SetFocused(false);
      for (int i = 0; i < 2; ++i) {
        double us = 0;
        apart.Run([&] {
          SetFocus(systemEdits[i]);
          const double begun = vamire_bench::Now();
          TypeInto(systemEdits[i]);
          us = vamire_bench::Now() - begun;
        });
        if (round > 0) focused[i + 1].push_back(us);
      }
    }
    const double oursTyping = vamire_bench::Median(focused[0]);
    for (int i = 1; i < 3; ++i) {
      const double systemTyping = vamire_bench::Median(focused[i]);
      std::printf("  the same, the edit item holding the focus  %.1f us   system %s holding the focus  %.1f us   "
                  "ratio %.2f\n", oursTyping, i == 1 ? "edit" : "multi-line edit like the editor", systemTyping,
                  oursTyping / systemTyping);
    }
    apart.Run([&] { DestroyWindow(host); });
    withManager = TypeIntoPlainEdit(plain, L"vamire-bench-with-manager");
  }
  const double withoutManager = TypeIntoPlainEdit(plain, L"vamire-bench-without-manager");
  std::printf("what the bar manager's thread hooks add to typing: 50 characters typed into a system edit on a plain"
              " form, both sides the system's edit:\n");
  std::printf("  with a bar manager in the thread  %.1f us   in a thread without one  %.1f us   ratio %.2f\n",
              withManager, withoutManager, withManager / withoutManager);
  FinalizeUnits();
  return status;
}
