// Typing 20 characters, focused, through each editor's whole key path (the
// inner control's WM_CHAR, the editor's key handling, the mode, the change
// handling): a mask editor under an extended regular-expression mask and
// under a standard mask, beside the unmasked text editor and a system EDIT
// doing the same work, in alternating rounds of one run. A standard mask
// shows a block cursor: after each character the next is selected, a second
// selection change the plain EDIT does not make; its fair twin is a system
// EDIT that selects the next character after each. Typed at the end of the
// text that EDIT has no next character to select, while the mask's text is
// whole from the start and each key overwrites its blank: the same work is a
// system EDIT holding the mask's blank text that types over the selected
// blank and selects the next one, past the literals (the last column). Only
// the typing is timed; emptying the editor and moving the focus are not. The
// system EDITs live on a plain window of a thread of their own that never
// starts the application, which types into them in their turns.
// Prints the medians and the ratios.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "Runtime.h"
#include "maskeditor_test_support.h"
#include "support/BenchTiming.h"

namespace {

// A benchmark run has no one to show an error to.
struct TSilent : TObject {
  void Ignore(TObject*, const Exception&) {}
};

struct TSide {
  const char* Name;
  HWND Window;                   // what the characters are sent to
  std::function<void()> Prepare;  // focused and emptied, untimed
  std::vector<double> Times;
  bool BlockCursor = false;  // each character typed, then the next selected
  String Overwritten;         // the blank text typed over, empty for none
  bool Apart = false;         // the window lives on the plain thread
};

// What waits in the plain thread's queue, served as its message loop would.
void ServePlain() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The position after AIndex in a mask's blank text that takes a character.
int NextBlank(const String& ABlank, int AIndex, wchar_t ABlankChar) {
  int next = AIndex + 1;
  while (next < int(ABlank.size()) && ABlank[size_t(next)] != ABlankChar) ++next;
  return next;
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  edit_test::StartEditUnits();
  InitializeUnits({cxDrawTextUtilsUnit, cxTextEditUnit, cxMaskEditUnit});
  Application->Initialize();
  TSilent silent;
  Application->OnException = TExceptionEvent(&silent, &TSilent::Ignore);
  FormatSettings().TimeSeparator = L':';

  test_support::THostForm* form = test_support::MakeForm(420, 230);
  auto place = [&](TcxCustomEdit* AEdit, int ATop) {
    AEdit->SetParent(form);
    AEdit->SetBounds(10, ATop, 200, 21);
  };
  auto* regExpr = new TcxMaskEdit(form);
  place(regExpr, 10);
  regExpr->Properties()->SetMaskKind(emkRegExprEx);
  regExpr->Properties()->SetEditMask(L"\\d\\d\\d\\d-\\d\\d-\\d\\d' '\\d\\d:\\d\\d:\\d\\d'.'\\d\\d\\d");
  auto* standard = new TcxMaskEdit(form);
  place(standard, 40);
  standard->Properties()->SetEditMask(L"0000-00-00 00-00-00-000000;1;_");
  auto* text = new TcxTextEdit(form);
  place(text, 70);
  vamire_bench::TPlainThread apart;
  HWND host = nullptr, system = nullptr, block = nullptr, overwrite = nullptr;
  apart.Run([&] {
    host = vamire_bench::PlainHost(500, 60, 420, 230, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const auto edit = [&](int ATop) {
      HWND w = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, ATop, 200,
                               21, host, nullptr, GetModuleHandleW(nullptr), nullptr);
      SendMessageW(w, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
      return w;
    };
    system = edit(100);
    block = edit(130);
    overwrite = edit(160);
  });
  const auto* standardMode = static_cast<TcxMaskEditStandardMode*>(standard->Mode());
  const String blankText = standardMode->Mask().EmptyText();
  const wchar_t blankChar = standardMode->GetBlank();
  form->Show();
  SetForegroundWindow(form->Handle());
  Application->ProcessMessages();

  auto systemSide = [](const char* AName, HWND AEdit, bool ABlockCursor) {
    return TSide{AName, AEdit,
                 [AEdit] {
                   SetFocus(AEdit);
                   SendMessageW(AEdit, WM_SETTEXT, 0, LPARAM(L""));
                   ServePlain();
                 },
                 {}, ABlockCursor, {}, true};
  };
  auto inner = [](TcxCustomTextEdit* AEdit) { return AEdit->GetInnerTextEdit()->InnerWindowControl()->Handle(); };
  auto editorSide = [&](const char* AName, TcxCustomTextEdit* AEdit) {
    return TSide{AName, inner(AEdit), [AEdit] {
                   AEdit->SetFocus();
                   AEdit->SetEditValue(Variant::Null());
                   AEdit->SetSelection(0, 0);
                   Application->ProcessMessages();
                 },
                 {}, false, {}};
  };
  TSide overwriteSide{"system EDIT, overwriting blanks", overwrite,
                      [overwrite, &blankText, blankChar] {
                        SetFocus(overwrite);
                        SendMessageW(overwrite, WM_SETTEXT, 0, LPARAM(blankText.c_str()));
                        const int first = NextBlank(blankText, -1, blankChar);
                        SendMessageW(overwrite, EM_SETSEL, first, first + 1);
                        ServePlain();
                      },
                      {}, false, blankText, true};
  std::vector<TSide> sides = {
      editorSide("mask editor, extended expression", regExpr),
      editorSide("mask editor, standard mask", standard),
      editorSide("text editor, no mask", text),
      systemSide("system EDIT", system, false),
      systemSide("system EDIT, block cursor", block, true),
      overwriteSide,
  };

  const char* const digits = "20261211235959123456";
  const int rounds = 15;
  for (int round = 0; round <= rounds; ++round)
    for (TSide& side : sides) {
      double us = 0;
      const auto type = [&] {
        side.Prepare();
        const double start = vamire_bench::Now();
        int at = side.Overwritten.empty() ? 0 : NextBlank(side.Overwritten, -1, blankChar);
        for (const char* p = digits; *p; ++p) {
          SendMessageW(side.Window, WM_CHAR, WPARAM(*p), 0);
          if (side.BlockCursor) SendMessageW(side.Window, EM_SETSEL, p - digits + 1, p - digits + 2);
          if (!side.Overwritten.empty()) {
            at = NextBlank(side.Overwritten, at, blankChar);
            SendMessageW(side.Window, EM_SETSEL, at, at + 1);
          }
        }
        if (side.Apart) ServePlain();
        else Application->ProcessMessages();
        us = vamire_bench::Now() - start;
      };
      if (side.Apart) apart.Run(type);
      else type();
      if (round > 0) side.Times.push_back(us);
    }

  // Each of our editors (the first three sides) against each system EDIT (the
  // other three), then each mask editor against the unmasked text editor (what
  // the mask costs), one comparison a line.
  std::printf("20 characters typed, focused (median us of %d rounds):\n", rounds);
  const std::size_t ours = 3, unmasked = 2;
  const auto compare = [&](std::size_t i, std::size_t j) {
    const double median = vamire_bench::Median(sides[i].Times), other = vamire_bench::Median(sides[j].Times);
    std::printf("  %-34s %9.1f us   %-34s %9.1f us   ratio %.2f\n", sides[i].Name, median, sides[j].Name, other,
                median / other);
  };
  for (std::size_t i = 0; i < ours; ++i)
    for (std::size_t j = ours; j < sides.size(); ++j) compare(i, j);
  for (std::size_t i = 0; i < unmasked; ++i) compare(i, unmasked);
  for (TSide& side : sides) {
    wchar_t shown[64] = {};
    const auto read = [&] { GetWindowTextW(side.Window, shown, 64); };
    if (side.Apart) apart.Run(read);
    else read();
    std::printf("  text shown, %s: %ls\n", side.Name, shown);
  }
  apart.Run([&] { DestroyWindow(host); });
  delete form;
  FinalizeUnits();
  return 0;
}
