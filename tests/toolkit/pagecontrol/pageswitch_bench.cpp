// Switching the page of a 9-page control, as the console's windows do, with a
// full repaint of the control and the page shown, against the system's tab
// control doing the same (TCM_SETCURSEL, the new page's window shown and the
// old one hidden), on a thread of its own that never starts the application.
// Each side paints into a memory DC through its windows' own painting;
// rounds alternate; prints the medians and the ratio.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "ImgList.h"
#include "Menus.h"
#include "Runtime.h"
#include "StdCtrls.h"
#include "Threads.h"
#include "Units.h"
#include "cxClasses.h"
#include "cxControls_win.h"
#include "cxDWMApi.h"
#include "cxLookAndFeels.h"
#include "cxPCPainters.h"
#include "cxPCPaintersFactory.h"
#include "dxGDIPlusAPI.h"
#include "dxOffice11_win.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"
#include "support/BenchTiming.h"
#include "support/WindowCapture.h"
#include "system_tabs_bench.h"

namespace {

constexpr int Pages = 9, Width = 640, Height = 240;

class TBenchForm : public TForm {
  VAMIRE_CLASS(TBenchForm, TForm)
 public:
  using TForm::TForm;
};

// Has the window draw its client area into DC with its top left corner at X, Y. The viewport
// origin does the shifting, and SaveDC with RestoreDC undoes it together with any state the
// window's painting changed, so calls can follow each other on one DC.
void PrintWindowInto(HWND AWindow, HDC DC, int X, int Y) {
  const int saved = SaveDC(DC);
  SetViewportOrgEx(DC, X, Y, nullptr);
  SendMessageW(AWindow, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(DC), PRF_CLIENT | PRF_ERASEBKGND);
  RestoreDC(DC, saved);
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  InitializeUnits({ThreadsUnit, ImgListUnit, MenusUnit, FormsUnit, StdCtrlsUnit, ExtCtrlsUnit, dxUxThemeUnit,
                   dxThemeManagerUnit, cxDWMApiUnit, dxGDIPlusAPIUnit, dxCoreUnit, cxClassesUnit, cxGraphicsUnit,
                   cxControlsBaseUnit, dxOffice11Unit, cxLookAndFeelsUnit, cxLookAndFeelPaintersUnit, cxControlsUnit,
                   cxPCPaintersFactoryUnit, cxPCUnit, cxPCPaintersUnit});
  Application->Initialize();
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
  InitCommonControlsEx(&icc);
  const wchar_t* const captions[Pages] = {L"COLOR ADJUST", L"色彩调整", L"GAMMA",   L"信号源", L"EDGE BLEND",
                                          L"拼接",         L"PRESET",   L"场景", L"TabSheet9"};

  TBenchForm* form = TCustomForm::Create<TBenchForm>(nullptr);
  form->SetBounds(0, 0, Width + 20, Height + 40);
  auto* control = new TcxPageControl(form);
  control->SetParent(form);
  control->SetBounds(0, 0, Width, Height);
  control->LookAndFeel()->SetNativeStyle(false);
  std::vector<TcxTabSheet*> ours;
  for (const wchar_t* caption : captions) {
    auto* page = new TcxTabSheet(form);
    page->SetCaption(caption);
    page->SetPageControl(control);
    auto* label = new TLabel(form);
    label->SetParent(page);
    label->SetBounds(10, 10, 200, 16);
    label->SetCaption(caption);
    ours.push_back(page);
  }
  // The form is never shown, so the window handles are created here. Otherwise the first rounds
  // would also pay for creating windows.
  form->HandleNeeded();
  for (TcxTabSheet* page : ours) page->HandleNeeded();

  // A window belongs to the thread that created it, so the system control is created, switched,
  // painted and destroyed through this object.
  vamire_bench::TPlainThread apart;
  HWND host = nullptr, tabs = nullptr;
  std::vector<HWND> system;
  RECT display{0, 0, Width, Height};
  apart.Run([&] {
    host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, Width, Height, nullptr, nullptr, nullptr, nullptr);
    tabs = SystemTabs(host, WS_CLIPSIBLINGS, Width, Height, std::vector<const wchar_t*>(captions, captions + Pages));
    // Passing FALSE turns the control's full rectangle into the area left for a page. The page
    // windows below are placed there, and systemRound paints them at the same offset.
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    for (int i = 0; i < Pages; ++i) {
      // The pages are children of host and siblings of the tab control. Only page 0 starts
      // visible, which matches systemShown starting at 0.
      HWND page = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | (i == 0 ? WS_VISIBLE : 0), display.left, display.top,
                                  display.right - display.left, display.bottom - display.top, host, nullptr, nullptr,
                                  nullptr);
      CreateWindowExW(0, L"STATIC", captions[i], WS_CHILD | WS_VISIBLE, 10, 10, 200, 16, page, nullptr, nullptr,
                      nullptr);
      system.push_back(page);
    }
  });

  const vamire_test::MemorySurface surface(Width, Height);
  HDC dc = surface.Dc;
  const auto systemSurface = apart.Make<vamire_test::MemorySurface>(Width, Height);
  HDC systemDc = systemSurface->Dc;

  int ourNext = 0, systemNext = 0, systemShown = 0;
  // How many pixels of a surface a round painted: both sides must draw the whole control.
  auto painted = [&](const vamire_test::MemorySurface& ASurface, const std::function<void()>& ARound) {
    // The surface is cleared to black and every pixel that is no longer black counts as painted.
    // Pixels drawn in black are missed, so the count is a lower bound. The mask drops the top
    // byte, which is not part of the colour.
    PatBlt(ASurface.Dc, 0, 0, Width, Height, BLACKNESS);
    ARound();
    // GDI may batch its drawing, so it has to be flushed before the bitmap's bits are read
    // directly.
    GdiFlush();
    int count = 0;
    for (int i = 0; i < Width * Height; ++i) count += (static_cast<const uint32_t*>(ASurface.Bits)[i] & 0xFFFFFF) != 0;
    return count;
  };
  // Each round steps to the next page and wraps from 8 to 0, so it always makes a real switch. The
  // control is painted first and the page over it, at the page's own offset.
  const std::function<void()> ourRound = [&] {
    ourNext = (ourNext + 1) % Pages;
    control->SetActivePage(ours[std::size_t(ourNext)]);
    TcxTabSheet* page = control->ActivePage();
    PrintWindowInto(control->Handle(), dc, 0, 0);
    PrintWindowInto(page->Handle(), dc, page->Left(), page->Top());
  };
  const std::function<void()> systemRound = [&] {
    systemNext = (systemNext + 1) % Pages;
    // TCM_SETCURSEL only moves the selection and sends no change notification, so the round has to
    // hide the old page and show the new one itself.
    SendMessageW(tabs, TCM_SETCURSEL, systemNext, 0);
    ShowWindow(system[std::size_t(systemShown)], SW_HIDE);
    ShowWindow(system[std::size_t(systemNext)], SW_SHOW);
    systemShown = systemNext;
    PrintWindowInto(tabs, systemDc, 0, 0);
    PrintWindowInto(system[std::size_t(systemShown)], systemDc, display.left, display.top);
  };
  // One round of each side runs before the timing, so the cost of a first switch and paint falls
  // outside the measurement.
  const int ourPixels = painted(surface, ourRound);
  int systemPixels = 0;
  apart.Run([&] { systemPixels = painted(*systemSurface, systemRound); });
  const auto times = vamire_bench::MeasureApart(ourRound, apart, systemRound, 41, 9);
  // Where our time goes: the switch itself, the control's paint, the page's paint.
  const std::vector<double> split = vamire_bench::MeasureInTurns(
      {[&] {
         ourNext = (ourNext + 1) % Pages;
         control->SetActivePage(ours[std::size_t(ourNext)]);
       },
       [&] { PrintWindowInto(control->Handle(), dc, 0, 0); },
       [&] {
         TcxTabSheet* page = control->ActivePage();
         PrintWindowInto(page->Handle(), dc, page->Left(), page->Top());
       }},
      41, 9);
  std::printf("%d-page control, one page switch with a full repaint, medians (us):\n", Pages);
  std::printf("  (of which the switch %.1f, the control's paint %.1f, the page's %.1f)\n", split[0], split[1], split[2]);
  std::printf("  (pixels painted by one round of %d: ours %d, system %d)\n", Width * Height, ourPixels, systemPixels);
  // The ratio is our time divided by the system's, so a value below 1 means that our control is
  // faster.
  std::printf("page control (%ls) %9.1f   system tab control (TCM_SETCURSEL) %9.1f   ratio %.3f\n",
              control->Painter()->PainterClass()->GetStyleName().c_str(), times.first, times.second,
              times.first / times.second);

  // DestroyWindow works only on the thread that created the window. Destroying host takes the tab
  // control and the pages with it.
  apart.Run([&] { DestroyWindow(host); });
  // The form goes before FinalizeUnits, because its controls still need the units while they are
  // being destroyed.
  delete form;
  FinalizeUnits();
  return 0;
}
