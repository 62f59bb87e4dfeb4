// What a 105 x 21 container (the console's field size) holding a runtime
// edit costs to repaint in each look, next to a system EDIT of the same size
// with its own border doing the same work, in the same run: each
// container's own window (its WM_PAINT: frame and background) and the whole
// field (with the inner edit's window) 2,000 times each, the fields taking
// turns. The system edit, with the window styles and font the runtime's edit
// gives it, lives on a plain window of a thread of its own that never starts
// the application. Prints the medians and the ratios to the system edit
// repainted whole. Run it in the themed prefix too for the native look.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "ImgList.h"
#include "Menus.h"
#include "Runtime.h"
#include "StdCtrls.h"
#include "Threads.h"
#include "cxContainer_win.h"
#include "cxControls_win.h"
#include "cxDWMApi.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxLookAndFeels.h"
#include "dxGDIPlusAPI.h"
#include "dxOffice11_win.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"
#include "support/BenchTiming.h"

namespace {

constexpr int Repaints = 2000;

class TBenchForm : public TForm {
  VAMIRE_CLASS(TBenchForm, TForm)
 public:
  using TForm::TForm;
};

// The whole field drawn anew, as an uncovered window is; without AChildren
// only the field's own window (the container's WM_PAINT, not its edit's).
double Repaint(HWND AWindow, bool AChildren) {
  const double start = vamire_bench::Now();
  RedrawWindow(AWindow, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | (AChildren ? RDW_ALLCHILDREN : RDW_NOCHILDREN));
  GdiFlush();
  return vamire_bench::Now() - start;
}

struct TField {
  const char* Name;
  TWinControl* Control;
  std::vector<double> Own, Whole;
};

// The system's edit as the runtime makes it, read from ours: its window's
// styles and font.
struct TPlainEdit {
  DWORD Style, ExStyle;
  LOGFONTW Font;
};

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  InitializeUnits({ThreadsUnit, ImgListUnit, MenusUnit, FormsUnit, StdCtrlsUnit, ExtCtrlsUnit, dxUxThemeUnit,
                   dxThemeManagerUnit, cxDWMApiUnit, dxGDIPlusAPIUnit, dxCoreUnit, cxClassesUnit, cxGraphicsUnit,
                   cxControlsBaseUnit, dxOffice11Unit, cxLookAndFeelsUnit, cxLookAndFeelPaintersUnit,
                   cxControlsUnit, cxContainerUnit});
  Application->Initialize();
  TBenchForm* form = TCustomForm::Create<TBenchForm>(nullptr);
  form->SetBounds(0, 0, 800, 120);
  form->HandleNeeded();

  struct TLook {
    const char* Name;
    TcxLookAndFeelKind Kind;
    bool Native;
  };
  const TLook looks[] = {{"standard", lfStandard, false}, {"flat", lfFlat, false}, {"ultra-flat", lfUltraFlat, false},
                         {"Office 11", lfOffice11, false}, {"native", lfStandard, true}};
  std::vector<TField> fields;
  int x = 10;
  for (const TLook& look : looks) {
    auto* c = new TcxContainer(form);
    c->SetBounds(x, 10, 105, 21);
    c->SetParent(form);
    c->Style()->LookAndFeel()->SetKind(look.Kind);
    c->Style()->LookAndFeel()->SetNativeStyle(look.Native);
    auto* edit = new TEdit(c);
    edit->SetBorderStyle(bsNone);
    edit->SetParent(c);
    edit->SetText(L"192.168.0.1");
    c->SetInnerControl(edit);
    c->HandleNeeded();
    fields.push_back({look.Name, c, {}, {}});
    x += 115;
  }
  TPlainEdit plain{};
  {
    auto* runtime = new TEdit(form);
    runtime->SetBorderStyle(bsSingle);
    runtime->SetParent(form);
    runtime->HandleNeeded();
    plain.Style = DWORD(GetWindowLongPtrW(runtime->Handle(), GWL_STYLE));
    plain.ExStyle = DWORD(GetWindowLongPtrW(runtime->Handle(), GWL_EXSTYLE));
    GetObjectW(runtime->Font()->Handle(), sizeof(plain.Font), &plain.Font);
    runtime->Free();
  }

  SetWindowPos(form->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  form->SetVisible(true);
  UpdateWindow(form->Handle());

  vamire_bench::TPlainThread apart;
  HWND host = nullptr, system = nullptr;
  HFONT font = nullptr;
  apart.Run([&] {
    host = vamire_bench::PlainHost(0, 160, 800, 120);
    font = CreateFontIndirectW(&plain.Font);
    system = CreateWindowExW(plain.ExStyle, L"EDIT", L"192.168.0.1", plain.Style | WS_CHILD | WS_VISIBLE, 10, 50, 105,
                             21, host, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(system, WM_SETFONT, WPARAM(font), FALSE);
    UpdateWindow(host);
  });
  std::vector<double> systemWhole;
  const auto repaintSystem = [&] {
    double us = 0;
    apart.Run([&] { us = Repaint(system, true); });
    return us;
  };
  for (int i = 0; i < 100; ++i) {  // warm-up: caches, fonts, theme handles
    for (TField& f : fields) Repaint(f.Control->Handle(), true);
    repaintSystem();
  }
  for (int i = 0; i < Repaints; ++i) {
    for (TField& f : fields) f.Own.push_back(Repaint(f.Control->Handle(), false));
    for (TField& f : fields) f.Whole.push_back(Repaint(f.Control->Handle(), true));
    systemWhole.push_back(repaintSystem());
  }

  const double systemMedian = vamire_bench::Median(systemWhole);
  std::printf("Repaint of a 105 x 21 field, median of %d (native look: %s):\n", Repaints,
              static_cast<TcxContainer*>(fields[4].Control)->ViewInfo()->NativeStyle ? "themed" : "not themed");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const double own = vamire_bench::Median(fields[i].Own), whole = vamire_bench::Median(fields[i].Whole);
    std::printf("  %s look, the field alone  %10.1f us   system EDIT with its border  %10.1f us   ratio %.2f\n",
                fields[i].Name, own, systemMedian, own / systemMedian);
    std::printf("  %s look, with its inner edit  %10.1f us   system EDIT with its border  %10.1f us   ratio %.2f\n",
                fields[i].Name, whole, systemMedian, whole / systemMedian);
  }
  apart.Run([&] {
    DestroyWindow(host);
    DeleteObject(font);
  });
  delete form;
  FinalizeUnits();
  return 0;
}
