// What the non-client paint of a skinned 800 x 600 form costs next to the
// system's own frame of the same form: a form skinned with a built-in skin,
// and beside it a plain window with the window styles of such a form kept
// unskinned, on a thread of its own that never starts the application, each
// sent WM_NCPAINT for its whole frame 1,000 times, taking turns. Prints the
// medians and their ratio. In the plain prefix the skinned frame keeps the
// system's sizes; in the themed prefix it takes the skin's.
// Then what skinned forms cost the rest of their thread: 50 characters typed
// (key down, character, key up) into a top-level system EDIT while the
// skinned form lives, against the same typing into an edit of a second thread
// that never had skinned forms, in turns.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "Runtime.h"
#include "skinforms_skins.h"
#include "support/BenchTiming.h"

using skinforms_test::Pump;

namespace {

constexpr int Paints = 1000;
constexpr int TypingRounds = 40, Characters = 50;

class TBenchForm : public TForm {
  VAMIRE_CLASS(TBenchForm, TForm)
 public:
  using TForm::TForm;
};

struct TKeeper {
  TWinControl* Unskinned = nullptr;
  void SkinForm(TObject*, TWinControl* AForm, bool& UseSkin, String&) {
    if (AForm == Unskinned) UseSkin = false;
  }
};

TBenchForm* MakeForm(int ALeft, const wchar_t* ACaption) {
  TBenchForm* form = TCustomForm::Create<TBenchForm>(nullptr);
  form->SetBounds(ALeft, 0, 800, 600);
  form->SetCaption(ACaption);
  form->HandleNeeded();
  SetWindowPos(form->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  form->SetVisible(true);
  return form;
}

double NCPaint(HWND AWindow) {
  const double start = vamire_bench::Now();
  SendMessageW(AWindow, WM_NCPAINT, 1, 0);
  GdiFlush();
  return vamire_bench::Now() - start;
}

// The window server's requests of a phase are counted between markers an
// atom look-up leaves in its log (wineserver -d1); each thread's requests
// carry its id.
void Mark(const wchar_t* AName) { GlobalFindAtomW(AName); }

// A system EDIT as a top-level window of its own: no runtime control.
struct TPlainEditWindow {
  HWND Edit = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE | ES_AUTOHSCROLL, 400, 620, 240, 80,
                              nullptr, nullptr, nullptr, nullptr);
  ~TPlainEditWindow() { DestroyWindow(Edit); }

  // Microseconds for the characters and the text cleared again.
  double Type() const {
    const double start = vamire_bench::Now();
    for (int i = 0; i < Characters; ++i) {
      const WPARAM key = WPARAM(L'A' + i % 26);
      SendMessageW(Edit, WM_KEYDOWN, key, 1);
      SendMessageW(Edit, WM_CHAR, WPARAM(L'a' + i % 26), 1);
      SendMessageW(Edit, WM_KEYUP, key, LPARAM(0xC0000001));
    }
    SetWindowTextW(Edit, L"");
    return vamire_bench::Now() - start;
  }
};

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  skinforms_test::StartSkinForms();
  TKeeper keeper;
  auto* controller = new TdxSkinController(nullptr);
  controller->OnSkinForm = TdxSkinControllerSkinFormEvent(&keeper, &TKeeper::SkinForm);
  controller->SetSkinName(L"Blue");
  controller->SetNativeStyle(false);

  TBenchForm* skinned = MakeForm(0, L"Skinned form");
  // The window styles of such a form kept unskinned, read from one.
  DWORD style = 0, exStyle = 0;
  {
    TBenchForm* unskinned = TCustomForm::Create<TBenchForm>(nullptr);
    keeper.Unskinned = unskinned;
    unskinned->HandleNeeded();
    style = DWORD(GetWindowLongPtrW(unskinned->Handle(), GWL_STYLE)) & ~WS_VISIBLE;
    exStyle = DWORD(GetWindowLongPtrW(unskinned->Handle(), GWL_EXSTYLE));
    const bool skinnedToo = IsSkinnedWindow(unskinned->Handle());
    delete unskinned;
    keeper.Unskinned = nullptr;
    if (skinnedToo) {
      std::printf("the forms are not set up as intended\n");
      return 1;
    }
  }
  vamire_bench::TPlainThread apart;
  HWND system = nullptr;
  apart.Run([&] {
    system = CreateWindowExW(exStyle, L"STATIC", L"System form", style, 820, 0, 800, 600, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    SetWindowPos(system, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Pump();
  });
  Pump();
  if (!IsSkinnedWindow(skinned->Handle())) {
    std::printf("the forms are not set up as intended\n");
    return 1;
  }
  const auto paintSystem = [&] {
    double us = 0;
    apart.Run([&] { us = NCPaint(system); });
    return us;
  };
  for (int i = 0; i < 50; ++i) {  // warm-up: element caches, fonts, theme handles
    NCPaint(skinned->Handle());
    paintSystem();
  }
  std::vector<double> tSkinned, tSystem;
  for (int i = 0; i < Paints; ++i) {
    tSkinned.push_back(NCPaint(skinned->Handle()));
    tSystem.push_back(paintSystem());
  }
  const double mSkinned = vamire_bench::Median(tSkinned), mSystem = vamire_bench::Median(tSystem);
  std::printf("WM_NCPAINT of an 800 x 600 form, median of %d (%s frame sizes):\n", Paints,
              AreThemesEnabled() ? "the skin's" : "the system's");
  std::printf("  skinned frame (Blue)  %8.1f us   system frame  %8.1f us   ratio %.2f\n", mSkinned, mSystem,
              mSkinned / mSystem);

  {
    TPlainEditWindow window;
    const auto other = apart.Make<TPlainEditWindow>();
    Pump();
    std::vector<double> tHere, tOther;
    Mark(L"vamire-bench-typing");
    for (int round = 0; round < TypingRounds + 1; ++round) {
      const double here = window.Type();
      double there = 0;
      apart.Run([&] { there = other->Type(); });
      if (round == 0) continue;
      tHere.push_back(here);
      tOther.push_back(there);
    }
    Mark(L"vamire-bench-end");
    const double mHere = vamire_bench::Median(tHere), mOther = vamire_bench::Median(tOther);
    std::printf("what the skinned forms' thread hooks add to typing: 50 characters typed into a top-level system edit,"
                " both sides the system's edit, median:\n");
    std::printf("  in the skinned form's thread  %.1f us   in a thread without skinned forms  %.1f us   ratio %.2f\n",
                mHere, mOther, mHere / mOther);
  }
  apart.Run([&] { DestroyWindow(system); });
  delete skinned;
  delete controller;
  skinforms_test::EndSkinForms();
  return 0;
}
