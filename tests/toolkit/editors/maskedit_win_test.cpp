// The mask modes on a real EDIT under real keys: overwrite typing across a
// literal, forced characters coming and going with their neighbour, refused
// characters with and without a beep, and the keys a masked editor ignores.
#include <gtest/gtest.h>
#include <windows.h>

#include "Runtime.h"
#include "Sleep.h"
#include "SysUtils.h"
#include "cxMaskEditModes_win.h"
#include "support/HostForm.h"
#include "support/RealKeys.h"

namespace {

int GBeeps = 0;
void CountBeep() { ++GBeeps; }

std::string Narrow(const String& S) { return std::string(S.begin(), S.end()); }

class MaskEditWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    FormatSettings().TimeSeparator = L':';
    FForm = test_support::MakeForm(300, 120);
    FEdit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200, 24,
                            FForm->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    FForm->Show();
    SetForegroundWindow(FForm->Handle());
    SetFocus(FEdit);
    test_support::Pump();
    GBeeps = 0;
    FSavedBeep = SetBeepProc(&CountBeep);
  }
  void TearDown() override {
    SetBeepProc(FSavedBeep);
    FHost.reset();
    delete FForm;
  }
  void Attach(TcxEditMaskKind Kind, const wchar_t* Mask, bool BeepOnError = true) {
    TcxMaskEditModeOptions Options;
    Options.BeepOnError = BeepOnError;
    FHost = std::make_unique<TcxMaskEditWindowHost>(FEdit, Kind, Mask, Options);
  }
  // Types a line of digits, letters (capitals with Shift) and '-' with real keys.
  void TypeText(const char* Text) {
    for (const char* p = Text; *p; ++p) {
      if (*p == '-') test_support::Type({VK_OEM_MINUS});
      else if (*p >= 'A' && *p <= 'Z') test_support::Type({VK_SHIFT, WORD(*p)});
      else test_support::Type({WORD(*p >= 'a' && *p <= 'z' ? *p - 32 : *p)});
    }
  }
  std::string Shown() const {
    const std::string t = Narrow(FHost->Text());
    const int s = FHost->SelStart(), n = FHost->SelLength();
    if (n == 0) return t.substr(0, size_t(s)) + "|" + t.substr(size_t(s));
    return t.substr(0, size_t(s)) + "[" + t.substr(size_t(s), size_t(n)) + "]" + t.substr(size_t(s + n));
  }

  test_support::THostForm* FForm = nullptr;
  HWND FEdit = nullptr;
  std::unique_ptr<TcxMaskEditWindowHost> FHost;
  TBeepProc FSavedBeep = nullptr;
};

TEST_F(MaskEditWindow, StandardMaskOverwritesAndSkipsTheLiteral) {
  Attach(emkStandard, L"00:00");
  EXPECT_EQ(Shown(), "[_]_:__");
  TypeText("12");
  EXPECT_EQ(Shown(), "12:[_]_");
  TypeText("x");  // refused without a sound
  EXPECT_EQ(GBeeps, 0);
  test_support::Type({VK_LEFT});
  EXPECT_EQ(Shown(), "1[2]:__");
  // Backspace steps back first: the position before the block is blanked.
  test_support::Type({VK_BACK});
  EXPECT_EQ(Shown(), "[_]2:__");
  test_support::Type({VK_UP});
  test_support::Type({VK_DOWN});
  test_support::Type({VK_ESCAPE});
  EXPECT_EQ(Shown(), "[_]2:__");
  TypeText("987");
  EXPECT_EQ(Narrow(FHost->Text()), "98:7_");
}

TEST_F(MaskEditWindow, ExtendedMaskInsertsAndDeletesForcedCharacters) {
  Attach(emkRegExprEx, L"\\d\\d-\\d\\d");
  TypeText("12");
  EXPECT_EQ(Shown(), "12-|");
  test_support::Type({VK_BACK});
  EXPECT_EQ(Shown(), "1|");
  TypeText("234");
  EXPECT_EQ(Shown(), "12-34|");
  test_support::Type({VK_LEFT});
  test_support::Type({VK_LEFT});
  EXPECT_EQ(Shown(), "12-|34");
  test_support::Type({VK_LEFT});
  EXPECT_EQ(Shown(), "1|2-34");
  TypeText("a");
  EXPECT_EQ(GBeeps, 1);
  EXPECT_EQ(Narrow(FHost->Text()), "12-34");
}

TEST_F(MaskEditWindow, RegularExpressionRefusesWithABeepAndCutsWhatNoLongerFits) {
  Attach(emkRegExpr, L"\\d[A-Z]");
  TypeText("a");
  EXPECT_EQ(GBeeps, 1);
  EXPECT_EQ(Shown(), "|");
  TypeText("1a");  // a range does not fold case: the small letter is refused
  EXPECT_EQ(Shown(), "1|");
  TypeText("A");
  EXPECT_EQ(Shown(), "1A|");
  test_support::Type({VK_HOME});
  test_support::Type({VK_DELETE});
  EXPECT_EQ(Shown(), "|");
  EXPECT_EQ(GBeeps, 2);
}

// A second host on the same EDIT takes it over; the first lets go. Each host
// used to find the newest one at every message and hand the message back to
// itself without end, and dropping the first put the EDIT's own procedure back
// under the second.
TEST_F(MaskEditWindow, ASecondHostTakesTheEditOver) {
  Attach(emkStandard, L"00:00");
  TypeText("1");
  auto first = std::move(FHost);
  Attach(emkRegExprEx, L"\\d\\d-\\d\\d");
  TypeText("12");
  EXPECT_EQ(Shown(), "12-|");
  first.reset();
  TypeText("3a");
  EXPECT_EQ(Shown(), "12-3|");
  EXPECT_EQ(GBeeps, 1);
  FHost.reset();
  TypeText("a");
  wchar_t text[16] = {};
  GetWindowTextW(FEdit, text, 16);
  EXPECT_EQ(Narrow(text), "12-3a") << "without a host the EDIT takes every character";
}

// The mode's edits reach the EDIT as replacements of the changed run, as
// typing would: the whole text set again repaints and notifies all of it.
int GWholeTexts = 0;
WNDPROC GEditProc = nullptr;
LRESULT CALLBACK CountWholeTexts(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_SETTEXT) ++GWholeTexts;
  return CallWindowProcW(GEditProc, Wnd, Msg, WParam, LParam);
}

TEST_F(MaskEditWindow, TypingReplacesTheChangedRunNotTheWholeText) {
  GEditProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(FEdit, GWLP_WNDPROC, LONG_PTR(&CountWholeTexts)));
  for (const auto kind : {emkStandard, emkRegExprEx}) {
    SCOPED_TRACE(int(kind));
    Attach(kind, kind == emkStandard ? L"00:00" : L"\\d\\d-\\d\\d");
    GWholeTexts = 0;
    TypeText("1234");
    test_support::Type({VK_BACK});
    EXPECT_EQ(Narrow(FHost->Text()), kind == emkStandard ? "12:3_" : "12-3");
    EXPECT_EQ(GWholeTexts, 0);
    FHost.reset();
  }
  SetWindowLongPtrW(FEdit, GWLP_WNDPROC, LONG_PTR(GEditProc));
}

}  // namespace
