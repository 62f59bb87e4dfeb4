// What the customization form costs next to the system doing the same work:
// opening it (streamed, lists filled, shown and painted) against a dialog of
// as many standard controls made by CreateDialogIndirect from a template, and
// refilling its commands list with 200 entries against 200 LB_ADDSTRING on a
// native list box (the same commands again, and those of another category),
// and the other category against a native owner-drawn list whose entries
// carry their objects, as the commands list's do. The system's windows live
// on a thread of their own that never starts the application, under a plain
// window of their own, their entries read from ours first.
// Prints the medians and ratios.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Runtime.h"
#include "bars_test_support.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationForm_win.h"
#include "support/BenchTiming.h"

namespace {

// A dialog template in memory: the frame, then each item aligned to a DWORD.
class TDialogTemplate {
 public:
  explicit TDialogTemplate(int ACount) {
    DWord(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | WS_VISIBLE);
    DWord(0);
    Word(WORD(ACount));
    Word(10), Word(10), Word(250), Word(200);
    Word(0), Word(0);  // no menu, the standard class
    Text(L"Customize");
    Word(8);
    Text(L"MS Sans Serif");
  }
  void Add(WORD AClass, DWORD AStyle, const wchar_t* AText, int X, int Y, int W, int H) {
    Align();
    DWord(WS_CHILD | WS_VISIBLE | AStyle);
    DWord(0);
    Word(WORD(X)), Word(WORD(Y)), Word(WORD(W)), Word(WORD(H));
    Word(WORD(100 + FItems++));
    Word(0xFFFF), Word(AClass);
    Text(AText);
    Word(0);
  }
  const DLGTEMPLATE* Template() const { return reinterpret_cast<const DLGTEMPLATE*>(FData.data()); }

 private:
  void Word(WORD W) { FData.push_back(W); }
  void DWord(DWORD D) { Word(LOWORD(D)), Word(HIWORD(D)); }
  void Text(const wchar_t* S) {
    for (; *S; ++S) Word(WORD(*S));
    Word(0);
  }
  void Align() {
    if (FData.size() % 2) Word(0);
  }
  std::vector<WORD> FData;
  int FItems = 0;
};

INT_PTR CALLBACK PlainDialogProc(HWND, UINT Msg, WPARAM, LPARAM) { return Msg == WM_INITDIALOG; }

void PumpPaint(HWND AWindow) {
  UpdateWindow(AWindow);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

int CountControls(TWinControl* AParent) {
  int n = 0;
  for (int i = 0; i < AParent->ControlCount(); ++i) {
    ++n;
    if (auto* child = dynamic_cast<TWinControl*>(AParent->Controls(i))) n += CountControls(child);
  }
  return n;
}

}  // namespace

// "bars_customizationform_bench profile N [other]" only refills the commands
// list N times (switching categories with "other"), for a profiler attached to
// the run or the window server's request count.
int wmain(int argc, wchar_t** argv) {
  InstallPlatformRuntime();
  bars_test::StartUnits();
  bars_test::THostForm* host = bars_test::MakeForm();
  auto* manager = new TdxBarManager(host);
  for (const wchar_t* caption : {L"Standard", L"Formatting", L"Tools"}) manager->Bars()->Add()->SetCaption(caption);
  // Two categories of 200 commands: refilling with the same category again,
  // and switching between the two (every entry new).
  manager->Categories()->Add(L"Second");
  for (int i = 0; i < 400; ++i) {
    auto* item = new TdxBarButton(host);
    item->SetBarManager(manager);
    item->SetCaption((i < 200 ? L"Command " : L"Other command ") + IntToStr(i % 200));
    item->SetCategory(i < 200 ? 0 : 1);
  }
  host->Show();
  PumpPaint(host->Handle());

  // The form's own control count decides the dialog's.
  manager->SetCustomizing(true);
  auto* form = static_cast<TdxBarCustomizationForm*>(GetActiveCustomizationForm());
  const int controls = CountControls(form);
  manager->SetCustomizing(false);
  TDialogTemplate dialog(controls);
  const WORD kinds[] = {0x0080 /* button */, 0x0083 /* list box */, 0x0082 /* static */, 0x0085 /* combo box */};
  const DWORD styles[] = {BS_PUSHBUTTON, LBS_NOTIFY | WS_BORDER | WS_VSCROLL, SS_LEFT, CBS_DROPDOWNLIST};
  for (int i = 0; i < controls; ++i)
    dialog.Add(kinds[i % 4], styles[i % 4], L"Entry", 4 + (i % 5) * 48, 4 + (i / 5) * 20, 44, 16);
  std::printf("  controls: %d\n", controls);

  vamire_bench::TPlainThread apart;
  HWND plainHost = nullptr;
  apart.Run([&] { plainHost = vamire_bench::PlainHost(480, 60, 400, 300); });
  vamire_bench::PrintSideBySide(
      "open the customization form",
      vamire_bench::MeasureApart(
          [&] {
            manager->SetCustomizing(true);
            PumpPaint(GetActiveCustomizationForm()->Handle());
            manager->SetCustomizing(false);
          },
          apart,
          [&] {
            HWND wnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), dialog.Template(), plainHost,
                                                  &PlainDialogProc, 0);
            PumpPaint(wnd);
            DestroyWindow(wnd);
          },
          15, 1),
      "CreateDialogIndirect");

  manager->SetCustomizing(true);
  form = static_cast<TdxBarCustomizationForm*>(GetActiveCustomizationForm());
  // The commands page in front, so the list's window holds the entries.
  form->PageControl->SetActivePage(form->tsItems);
  PumpPaint(form->Handle());
  if (argc > 2 && std::wstring(argv[1]) == L"profile") {
    const bool other = argc > 3 && std::wstring(argv[3]) == L"other";
    for (int round = _wtoi(argv[2]); round > 0; --round) {
      if (other) form->lbCategories->SetItemIndex(round % 2);
      form->RefillCommandsList();
    }
    manager->SetCustomizing(false);
    apart.Run([&] { DestroyWindow(plainHost); });
    host->Free();
    FinalizeUnits();
    return 0;
  }
  HWND native = nullptr;
  apart.Run([&] {
    native = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0, 190, 154,
                             plainHost, nullptr, nullptr, nullptr);
  });
  std::vector<String> names;
  for (int i = 0; i < 200; ++i) names.push_back(manager->Items(i)->Caption());
  vamire_bench::PrintSideBySide(
      "refill the commands list, 200 entries",
      vamire_bench::MeasureApart([&] { form->RefillCommandsList(); }, apart,
                                      [&] {
                                        SendMessageW(native, WM_SETREDRAW, FALSE, 0);
                                        SendMessageW(native, LB_RESETCONTENT, 0, 0);
                                        for (const String& s : names)
                                          SendMessageW(native, LB_ADDSTRING, 0, LPARAM(s.c_str()));
                                        SendMessageW(native, WM_SETREDRAW, TRUE, 0);
                                      },
                                      30, 1),
      "200 LB_ADDSTRING");
  std::vector<String> others;
  for (int i = 200; i < 400; ++i) others.push_back(manager->Items(i)->Caption());
  int turn = 0, nativeTurn = 0;
  const auto otherCategory = [&] {
    form->lbCategories->SetItemIndex(++turn % 2);
    form->RefillCommandsList();
  };
  vamire_bench::PrintSideBySide(
      "refill with the other category, 200 entries",
      vamire_bench::MeasureApart(
          otherCategory, apart,
          [&] {
            SendMessageW(native, WM_SETREDRAW, FALSE, 0);
            SendMessageW(native, LB_RESETCONTENT, 0, 0);
            for (const String& s : ++nativeTurn % 2 ? others : names)
              SendMessageW(native, LB_ADDSTRING, 0, LPARAM(s.c_str()));
            SendMessageW(native, WM_SETREDRAW, TRUE, 0);
          },
          30, 1),
      "200 LB_ADDSTRING");
  // The same work as the commands list: an owner-drawn list whose entries
  // carry their commands. Emptying it tells the parent of each entry going
  // (WM_DELETEITEM), and each entry takes its object in a message of its own.
  HWND drawn = nullptr;
  apart.Run([&] {
    drawn = CreateWindowExW(0, L"LISTBOX", L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 200,
                            0, 190, 154, plainHost, nullptr, nullptr, nullptr);
    SendMessageW(drawn, LB_SETITEMHEIGHT, 0, 22);
  });
  // Each entry's object, as the commands list keeps it.
  std::vector<LPARAM> objects;
  for (int i = 0; i < 400; ++i) objects.push_back(LPARAM(manager->Items(i)));
  int drawnTurn = 0;
  vamire_bench::PrintSideBySide(
      "  the same against an owner-drawn list",
      vamire_bench::MeasureApart(
          otherCategory, apart,
          [&] {
            const int first = ++drawnTurn % 2 ? 200 : 0;
            SendMessageW(drawn, WM_SETREDRAW, FALSE, 0);
            SendMessageW(drawn, LB_RESETCONTENT, 0, 0);
            for (int i = 0; i < 200; ++i) {
              const LRESULT at =
                  SendMessageW(drawn, LB_ADDSTRING, 0, LPARAM((first ? others : names)[size_t(i)].c_str()));
              SendMessageW(drawn, LB_SETITEMDATA, WPARAM(at), objects[size_t(first + i)]);
            }
            SendMessageW(drawn, WM_SETREDRAW, TRUE, 0);
          },
          30, 1),
      "LB_ADDSTRING, LB_SETITEMDATA");
  int nativeEntries = 0;
  apart.Run([&] {
    nativeEntries = int(SendMessageW(native, LB_GETCOUNT, 0, 0));
    DestroyWindow(plainHost);
  });
  std::printf("  entries: %d in the window, %d in the native list\n", int(form->lbItems->Perform(LB_GETCOUNT, 0, 0)),
              nativeEntries);
  manager->SetCustomizing(false);
  host->Free();
  FinalizeUnits();
  return 0;
}
