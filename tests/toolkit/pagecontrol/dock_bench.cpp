// Docking a panel onto a page control (it becomes a page) and floating it
// again, against the same two steps with the runtime's plain panel as the
// dock site; rounds alternate; prints the medians and the ratio.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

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

namespace {

class TBenchForm : public TForm {
  VAMIRE_CLASS(TBenchForm, TForm)
 public:
  using TForm::TForm;
};

TPanel* MakeClient(TWinControl* AParent, int ALeft) {
  auto* client = new TPanel(AParent);
  client->SetBounds(ALeft, 250, 160, 100);
  client->SetParent(AParent);
  client->SetCaption(L"信号源");
  client->SetDragKind(dkDock);
  return client;
}

// One round: dock, then float where it was; the floating host is freed by the queue.
void DockAndFloat(TControl* AClient, TWinControl* ASite) {
  if (!AClient->ManualDock(ASite) || AClient->HostDockSite() != ASite) std::abort();
  if (!AClient->ManualFloat(TRect{500, 300, 660, 400}) || !AClient->Floating()) std::abort();
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  InitializeUnits({ThreadsUnit, ImgListUnit, MenusUnit, FormsUnit, StdCtrlsUnit, ExtCtrlsUnit, dxUxThemeUnit,
                   dxThemeManagerUnit, cxDWMApiUnit, dxGDIPlusAPIUnit, dxCoreUnit, cxClassesUnit, cxGraphicsUnit,
                   cxControlsBaseUnit, dxOffice11Unit, cxLookAndFeelsUnit, cxLookAndFeelPaintersUnit, cxControlsUnit,
                   cxPCPaintersFactoryUnit, cxPCUnit, cxPCPaintersUnit});
  Application->Initialize();
  TBenchForm* form = TCustomForm::Create<TBenchForm>(nullptr);
  form->SetBounds(0, 0, 700, 400);
  auto* pages = new TcxPageControl(form);
  pages->SetParent(form);
  pages->SetBounds(0, 0, 340, 240);
  pages->LookAndFeel()->SetNativeStyle(false);
  pages->SetDockSite(true);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(350, 0, 340, 240);
  panel->SetDockSite(true);
  TPanel* ours = MakeClient(form, 0);
  TPanel* plain = MakeClient(form, 200);
  form->Show();

  const auto times = vamire_bench::MeasureSideBySide([&] { DockAndFloat(ours, pages); },
                                                    [&] { DockAndFloat(plain, panel); }, 15, 20);
  vamire_bench::PrintSideBySide("dock onto a page control, float again", times, "the same onto a plain panel");
  delete form;
  return 0;
}
