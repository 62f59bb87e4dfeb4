// A repaint of a 24-tab multi-line page control (the control, not its page) in each of the Buttons,
// FlatButtons, Slanted, OneNote and Skin (the "Blue" skin) styles, against the system's multi-line tab control
// with the same captions painting itself into a memory DC alike, on a thread
// of its own that never starts the application; rounds alternate; prints the
// medians and the ratios.
#include <windows.h>

#include <cwctype>

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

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
#include "dxGDIPlusClasses_win.h"
#include "dxSkinBlue.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsDefaultPainters_win.h"
#include "dxSkinscxPCPainter.h"
#include "dxOffice11_win.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"
#include "support/BenchTiming.h"
#include "support/WindowCapture.h"
#include "system_tabs_bench.h"

namespace {

// Both sides use these values, so the page control and the system control paint the same number of
// tabs into surfaces of equal size.
constexpr int Tabs = 24, Width = 640, Height = 240;

class TBenchForm : public TForm {
  VAMIRE_CLASS(TBenchForm, TForm)
 public:
  using TForm::TForm;
};

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  InitializeUnits({ThreadsUnit, ImgListUnit, MenusUnit, FormsUnit, StdCtrlsUnit, dxUxThemeUnit, dxThemeManagerUnit,
                   cxDWMApiUnit, dxGDIPlusAPIUnit, dxCoreUnit, cxClassesUnit, dxGDIPlusClassesUnit, cxGraphicsUnit,
                   cxControlsBaseUnit, dxOffice11Unit, cxLookAndFeelsUnit, cxLookAndFeelPaintersUnit, cxControlsUnit,
                   dxSkinsCoreUnit, dxSkinsDefaultPaintersUnit, dxSkinBlueUnit, cxPCPaintersFactoryUnit, cxPCUnit,
                   cxPCPaintersUnit, dxSkinscxPCPainterUnit});
  Application->Initialize();
  // Registers the system tab control's window class, which must be done before the other thread
  // creates a window of it.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
  InitCommonControlsEx(&icc);
  std::vector<std::wstring> captions;
  for (int i = 0; i < Tabs; ++i) captions.push_back(L"Output " + std::to_wstring(i + 1));

  TBenchForm* form = TCustomForm::Create<TBenchForm>(nullptr);
  form->SetBounds(0, 0, Width + 20, Height + 40);
  auto* control = new TcxPageControl(form);
  control->SetParent(form);
  control->SetBounds(0, 0, Width, Height);
  control->LookAndFeel()->SetNativeStyle(false);
  control->SetMultiLine(true);
  for (const std::wstring& caption : captions) {
    // The form is the owner of the control and of each page, so deleting the form at the end is
    // the one release they need.
    auto* page = new TcxTabSheet(form);
    page->SetCaption(caption.c_str());
    page->SetPageControl(control);
  }
  // The form is never shown, so its window is asked for here, before any timing starts.
  form->HandleNeeded();

  vamire_bench::TPlainThread apart;
  HWND host = nullptr, tabs = nullptr;
  apart.Run([&] {
    // Created without WS_VISIBLE, so the host stays off the screen; the tab control is only ever
    // printed into a memory DC.
    host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, Width, Height, nullptr, nullptr, nullptr, nullptr);
    // The pointers borrow from captions, which outlives this lambda because it belongs to wmain.
    std::vector<const wchar_t*> texts;
    for (const std::wstring& caption : captions) texts.push_back(caption.c_str());
    tabs = SystemTabs(host, TCS_MULTILINE, Width, Height, texts);
  });

  const vamire_test::MemorySurface surface(Width, Height);
  HDC dc = surface.Dc;
  const auto systemSurface = apart.Make<vamire_test::MemorySurface>(Width, Height);

  std::printf("%d-tab multi-line control, one full repaint, medians\n", Tabs);
  const TcxPCStyleID styles[] = {TcxPCButtonsPainter::GetStyleID(), TcxPCFlatButtonsPainter::GetStyleID(),
                                 TcxPCSlantedPainter::GetStyleID(), TcxPCOneNotePainter::GetStyleID(),
                                 TcxPCSkinPainter::GetStyleID()};
  // The same control is measured in turn with one style after another. The system control is timed
  // again for each style, so a ratio compares rounds that ran side by side and not readings taken
  // at different moments.
  for (TcxPCStyleID style : styles) {
    // The skin name is set just before the last style. The four styles ahead of it are therefore
    // measured without a skin name having been set; moving the skin style up the list would change
    // that.
    if (style == TcxPCSkinPainter::GetStyleID()) control->LookAndFeel()->SetSkinName(L"Blue");
    control->SetStyle(style);
    control->SetTabIndex(5);
    const auto times = vamire_bench::MeasureApart(
        [&] { vamire_bench::PrintClientAt(control->Handle(), dc, 0, 0); }, apart,
        [&] { vamire_bench::PrintClientAt(tabs, systemSurface->Dc, 0, 0); }, 41, 5);
    // The style's name in plain words: "FlatButtons" is "flat buttons".
    std::string words;
    for (wchar_t ch : control->Painter()->PainterClass()->GetStyleName()) {
      // The test for an empty string keeps the first capital from adding a leading space:
      // "OneNote" becomes "one note". Narrowing to char relies on style names being plain ASCII.
      if (iswupper(ch) && !words.empty()) words += ' ';
      words += char(towlower(ch));
    }
    const std::string what = "page control, " + words + " style" + (style == TcxPCSkinPainter::GetStyleID() ? " (Blue)" : "");
    vamire_bench::PrintSideBySide(what.c_str(), times, "system tab control, printed (WM_PRINTCLIENT)");
  }

  // Windows lets a window be destroyed only by the thread that created it, so this call goes back
  // to the thread that made the host.
  apart.Run([&] { DestroyWindow(host); });
  // The controls must go while the units they rely on are still initialized, hence before
  // FinalizeUnits.
  delete form;
  FinalizeUnits();
  return 0;
}
