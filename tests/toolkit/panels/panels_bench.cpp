// What a bordered panel costs to paint next to the platform: a form of 7 x 36
// swatches, as the picture-adjustment window holds them, painted whole 100
// times with bordered panels and, in the same run, with the system's static
// controls of the same colours and sizes (the colour given through
// WM_CTLCOLORSTATIC, the one-pixel raised edge through DrawEdge, as a program
// gives a static an edge) on a thread of their own that never starts the
// application, painting into a surface of their own, and with the runtime's
// TPanel. Rounds take turns; prints the median time of a whole form's paint
// for each and the ratios.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Forms.h"
#include "ImgList.h"
#include "Menus.h"
#include "Runtime.h"
#include "RzPanel.h"
#include "RzStatus.h"
#include "StdCtrls.h"
#include "Threads.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"
#include "support/BenchTiming.h"
#include "support/WindowCapture.h"

namespace {

constexpr int Columns = 36, Rows = 7, Cell = 18, Rounds = 100;

class TBenchForm : public TForm {
  VAMIRE_CLASS(TBenchForm, TForm)
 public:
  using TForm::TForm;
};

TColor SwatchColor(int Column, int Row) {
  return JoinColorHls(std::uint8_t(Column * 239 / Columns), 200, std::uint8_t(50 + Row * 24));
}

// A form holding the 252 swatches as panels of class T.
template <class T>
TBenchForm* SwatchForm() {
  TBenchForm* form = TCustomForm::Create<TBenchForm>(nullptr);
  form->SetBounds(0, 0, Columns * Cell + 24, Rows * Cell + 60);
  for (int row = 0; row < Rows; ++row)
    for (int column = 0; column < Columns; ++column) {
      T* panel = new T(form);
      panel->SetBounds(8 + column * Cell, 8 + row * Cell, Cell, Cell);
      panel->SetColor(SwatchColor(column, row));
      panel->SetCaption(L"");
      panel->SetParent(form);
    }
  form->HandleNeeded();
  return form;
}

// Erase and paint of every swatch, as their windows' WM_ERASEBKGND and WM_PAINT do.
void PaintSwatches(TBenchForm* form, HDC dc) {
  for (int i = 0; i < form->ControlCount(); ++i) {
    auto* panel = static_cast<TWinControl*>(form->Controls(i));
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, panel->Left(), panel->Top(), nullptr);
    panel->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    panel->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
  }
}

// The system's statics on a plain window that answers their colour.
LRESULT CALLBACK HostProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  if (AMsg == WM_CTLCOLORSTATIC)
    return GetWindowLongPtrW(reinterpret_cast<HWND>(ALParam), GWLP_USERDATA);
  return DefWindowProcW(AWnd, AMsg, AWParam, ALParam);
}

struct TSystemSwatches {
  HWND Host = nullptr;
  std::vector<HWND> Statics;
  std::vector<HBRUSH> Brushes;

  // The swatches' colours come read from ours, a row after another.
  explicit TSystemSwatches(const std::vector<COLORREF>& AColours) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VamireSwatchHost";
    RegisterClassW(&wc);
    Host = CreateWindowW(wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, Columns * Cell + 24, Rows * Cell + 60,
                         nullptr, nullptr, wc.hInstance, nullptr);
    for (int row = 0; row < Rows; ++row)
      for (int column = 0; column < Columns; ++column) {
        HWND item = CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 8 + column * Cell, 8 + row * Cell,
                                  Cell, Cell, Host, nullptr, wc.hInstance, nullptr);
        Brushes.push_back(CreateSolidBrush(AColours[Brushes.size()]));
        SetWindowLongPtrW(item, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Brushes.back()));
        Statics.push_back(item);
      }
  }
  ~TSystemSwatches() {
    DestroyWindow(Host);
    for (HBRUSH brush : Brushes) DeleteObject(brush);
  }

  void Paint(HDC dc) const {
    for (HWND item : Statics) {
      RECT bounds;
      GetWindowRect(item, &bounds);
      MapWindowPoints(HWND_DESKTOP, Host, reinterpret_cast<POINT*>(&bounds), 2);
      const int saved = SaveDC(dc);
      SetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
      SendMessageW(item, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
      SendMessageW(item, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
      RECT edge{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
      DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
      RestoreDC(dc, saved);
    }
  }
};

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  InitializeUnits({ThreadsUnit, ImgListUnit, MenusUnit, FormsUnit, StdCtrlsUnit, ExtCtrlsUnit, dxUxThemeUnit,
                   dxThemeManagerUnit, RzCommonUnit, RzPanelUnit, RzStatusUnit});
  TBenchForm* bordered = SwatchForm<TRzPanel>();
  TBenchForm* plain = SwatchForm<TPanel>();

  const int width = bordered->Width(), height = bordered->Height();
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP surface = vamire_test::CreateTopDownDib(dc, width, height, &bits);
  HGDIOBJ oldBitmap = SelectObject(dc, surface);

  std::vector<COLORREF> colours;
  for (int row = 0; row < Rows; ++row)
    for (int column = 0; column < Columns; ++column) colours.push_back(ColorToRGB(SwatchColor(column, row)));
  vamire_bench::TPlainThread apart;
  const auto system = apart.Make<TSystemSwatches>(colours);
  const auto systemSurface = apart.Make<vamire_test::MemorySurface>(width, height);
  std::vector<double> ours, statics, runtime;
  auto timed = [&](auto paint) {
    const double start = vamire_bench::Now();
    paint();
    GdiFlush();
    return vamire_bench::Now() - start;
  };
  for (int round = 0; round < Rounds + 1; ++round) {
    const double oursTime = timed([&] { PaintSwatches(bordered, dc); });
    double staticsTime = 0;
    apart.Run([&] { staticsTime = timed([&] { system->Paint(systemSurface->Dc); }); });
    const double runtimeTime = timed([&] { PaintSwatches(plain, dc); });
    if (round == 0) continue;  // warm-up
    ours.push_back(oursTime);
    statics.push_back(staticsTime);
    runtime.push_back(runtimeTime);
  }
  const double a = vamire_bench::Median(ours), s = vamire_bench::Median(statics), b = vamire_bench::Median(runtime);
  std::printf("%d swatches, %d paints of the whole form each way, medians per paint\n", Columns * Rows, Rounds);
  std::printf("  bevelled panels  %9.0f us   system statics  %9.0f us   ratio %.3f\n", a, s, a / s);
  std::printf("  plain panels     %9.0f us   system statics  %9.0f us   ratio %.3f\n", b, s, b / s);

  SelectObject(dc, oldBitmap);
  DeleteObject(surface);
  DeleteDC(dc);
  delete plain;
  delete bordered;
  FinalizeUnits();
  return 0;
}
