// Repaint of the console's 166 glyph buttons (flat, never focused, a 32 x 32
// glyph above the caption) against 166 system buttons showing the same
// bitmap (BM_SETIMAGE), and one status-bar panel text change with its
// repaint against the system's status bar (SB_SETTEXT). Each side paints
// into a memory DC through its windows' own painting, the system's on a
// thread of its own that never starts the application; rounds alternate;
// prints the medians and the ratio.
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
#include "cxButtons_win.h"
#include "cxClasses.h"
#include "cxControls_win.h"
#include "cxDWMApi.h"
#include "cxLookAndFeels.h"
#include "dxGDIPlusAPI.h"
#include "dxOffice11_win.h"
#include "dxStatusBar_win.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"
#include "support/BenchTiming.h"
#include "support/WindowCapture.h"

namespace {

// The grid rounds up to whole rows: (166 + 13) / 14 gives 12, so both memory surfaces are 1176 x
// 960. A button is 4 pixels smaller than its cell each way, 80 x 76, which keeps neighbours apart.
constexpr int Buttons = 166, Columns = 14, CellW = 84, CellH = 80;

class TBenchForm : public TForm {
  VAMIRE_CLASS(TBenchForm, TForm)
 public:
  using TForm::TForm;
};

// Magenta fills the whole picture and a 26 x 22 block is drawn over it, so a magenta border
// remains on each side. The caller owns the bitmap.
TBitmap* NewGlyph() {
  auto* b = new TBitmap();
  b->SetPixelFormat(pf24bit);
  b->SetSize(32, 32);
  b->Canvas()->Brush()->SetColor(0x00FF00FF);
  b->Canvas()->FillRect(TRect{0, 0, 32, 32});
  b->Canvas()->Brush()->SetColor(0x00D08030);
  b->Canvas()->FillRect(TRect{3, 3, 29, 25});
  return b;
}

// Moves the viewport origin so that the window's own (0, 0) lands on its cell of the shared
// surface. SaveDC and RestoreDC bracket the message, so neither the shifted origin nor anything
// the window's painting left selected reaches the next button.
void PrintClient(HWND AWindow, HDC DC, int X, int Y) {
  const int saved = SaveDC(DC);
  SetViewportOrgEx(DC, X, Y, nullptr);
  SendMessageW(AWindow, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(DC), PRF_CLIENT);
  RestoreDC(DC, saved);
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  InitializeUnits({ThreadsUnit, ImgListUnit, MenusUnit, FormsUnit, StdCtrlsUnit, ExtCtrlsUnit, dxUxThemeUnit,
                   dxThemeManagerUnit, cxDWMApiUnit, dxGDIPlusAPIUnit, dxCoreUnit, cxClassesUnit, cxGraphicsUnit,
                   cxControlsBaseUnit, dxOffice11Unit, cxLookAndFeelsUnit, cxLookAndFeelPaintersUnit, cxControlsUnit,
                   cxButtonsUnit, dxStatusBarUnit});
  Application->Initialize();
  // Registers the status bar's window class; without it the creation of STATUSCLASSNAMEW further
  // down would fail.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  const int rows = (Buttons + Columns - 1) / Columns;
  const int width = Columns * CellW, height = rows * CellH;
  std::unique_ptr<TBitmap> glyph(NewGlyph());

  TBenchForm* form = TCustomForm::Create<TBenchForm>(nullptr);
  form->SetBounds(0, 0, width + 20, height + 60);
  std::vector<TcxButton*> ours;
  for (int i = 0; i < Buttons; ++i) {
    auto* b = new TcxButton(form);
    b->SetParent(form);
    // Button 15, for example, is in column 1 of row 1 and goes to (84, 80). The system's buttons
    // use the same formula, so both sides paint the same areas.
    b->SetBounds((i % Columns) * CellW, (i / Columns) * CellH, CellW - 4, CellH - 4);
    b->SetCaption(L"拼接");
    b->SetGlyph(glyph.get());
    b->SetLayout(blGlyphTop);
    b->SpeedButtonOptions()->SetFlat(true);
    b->SpeedButtonOptions()->SetCanBeFocused(false);
    ours.push_back(b);
  }
  // The windows are made here, before the timing, so that no round pays for creating a handle.
  form->HandleNeeded();
  for (TcxButton* b : ours) b->HandleNeeded();

  // The system's buttons get a bitmap handle of their own, apart from the one the TBitmap manages.
  // BM_SETIMAGE does not take ownership, so the copy is deleted by hand at the end.
  HBITMAP image = static_cast<HBITMAP>(CopyImage(glyph->Handle(), IMAGE_BITMAP, 0, 0, 0));
  vamire_bench::TPlainThread apart;
  HWND host = nullptr;
  std::vector<HWND> system;
  // A window belongs to the thread that creates it and has its messages handled there. Making the
  // host and its buttons inside Run therefore ties their later painting, text changes and
  // destruction to this same thread.
  apart.Run([&] {
    host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < Buttons; ++i) {
      // With BS_BITMAP the button shows the picture set by BM_SETIMAGE in place of its caption.
      HWND w = CreateWindowExW(0, L"BUTTON", L"拼接", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP,
                               (i % Columns) * CellW, (i / Columns) * CellH, CellW - 4, CellH - 4, host, nullptr,
                               nullptr, nullptr);
      SendMessageW(w, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
      system.push_back(w);
    }
  });

  const vamire_test::MemorySurface surface(width, height);
  HDC dc = surface.Dc;
  void* bits = surface.Bits;
  const auto systemSurface = apart.Make<vamire_test::MemorySurface>(width, height);
  HDC systemDc = systemSurface->Dc;

  const auto buttons = vamire_bench::MeasureApart(
      [&] {
        for (TcxButton* b : ours) PrintClient(b->Handle(), dc, b->Left(), b->Top());
      },
      apart,
      [&] {
        for (int i = 0; i < Buttons; ++i)
          PrintClient(system[std::size_t(i)], systemDc, (i % Columns) * CellW, (i / Columns) * CellH);
      },
      21, 3);
  // The drawing alone, without the system's owner-draw request around it.
  const auto drawing = vamire_bench::MeasureSideBySide(
      [&] {
        for (TcxButton* b : ours) {
          // Zeroed first, so itemState carries no flag and the button is drawn neither pressed,
          // focused nor disabled. The rectangle starts at (0, 0) because the viewport origin does
          // the placing.
          DRAWITEMSTRUCT dis{};
          dis.CtlType = ODT_BUTTON;
          dis.hwndItem = b->Handle();
          dis.hDC = dc;
          dis.rcItem = RECT{0, 0, b->Width(), b->Height()};
          const int saved = SaveDC(dc);
          SetViewportOrgEx(dc, b->Left(), b->Top(), nullptr);
          // CN_DRAWITEM is the form a parent's WM_DRAWITEM takes when it is passed back to the
          // control, so sending it directly leaves the parent out of the timing.
          b->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
          RestoreDC(dc, saved);
        }
      },
      [&] {}, 21, 3);
  std::printf("%d glyph buttons, repaint of all, medians (us):\n", Buttons);
  std::printf("  (of which the button's own drawing %9.0f)\n", drawing.first);
  // A ratio below 1 means that the toolkit's buttons repaint faster than the system's.
  std::printf("glyph buttons %9.0f   system BUTTON (BM_SETIMAGE) %9.0f   ratio %.3f\n", buttons.first, buttons.second,
              buttons.first / buttons.second);

  // The main window's bar: three panels, the first's text changed and the bar painted.
  auto* bar = new TdxStatusBar(form);
  bar->SetParent(form);
  bar->SetPaintStyle(stpsStandard);
  for (int w : {200, 200, 428}) bar->Panels()->Add()->SetWidth(w);
  bar->HandleNeeded();
  const int barWidth = bar->Width(), barHeight = bar->Height();
  HWND status = nullptr;
  apart.Run([&] {
    status = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, host, nullptr, nullptr,
                             nullptr);
    // SB_SETPARTS takes right edges, not widths: 202 and 404 are running positions, each part 2
    // pixels wider than our panels of 200, and -1 stretches the last part to the bar's end.
    int parts[] = {202, 404, -1};
    SendMessageW(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
    MoveWindow(status, 0, 0, barWidth, barHeight, FALSE);
  });
  // The system's bar paints nothing while it is hidden (ours paints either way):
  // both windows are shown, without activation, for the bars to do the same work.
  ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
  apart.Run([&] { ShowWindow(host, SW_SHOWNOACTIVATE); });
  // Each side has its own counter and buffer because the two run on different threads. The counter
  // makes each text differ from the one before it: COM9 is followed by COM0.
  int tick = 0, systemTick = 0;
  wchar_t text[64], systemText[64];
  const auto panel = vamire_bench::MeasureApart(
      [&] {
        std::swprintf(text, 64, L"串口已打开 COM%d", ++tick % 10);
        bar->Panels()->Items(0)->SetText(text);
        // A DC passed in wParam makes the bar paint into it instead of asking for a paint DC of
        // its window, so the result goes to the memory surface.
        bar->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
      },
      apart,
      [&] {
        std::swprintf(systemText, 64, L"串口已打开 COM%d", ++systemTick % 10);
        SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(systemText));
        SendMessageW(status, WM_PAINT, reinterpret_cast<WPARAM>(systemDc), 0);
      },
      41, 50);
  // Both halves here are our own bar's: the first function only changes the text, the second only
  // paints. This shows which of them the combined figure comes from.
  const auto split = vamire_bench::MeasureSideBySide(
      [&] {
        std::swprintf(text, 64, L"串口已打开 COM%d", ++tick % 10);
        bar->Panels()->Items(0)->SetText(text);
      },
      [&] { bar->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0); }, 41, 50);
  // Both bars drew their panels on a blank strip alike.
  auto drawn = [&](HDC ADC, const void* ABits, const std::function<void()>& APaint) {
    const RECT strip{0, 0, barWidth, barHeight};
    // On black, a pixel that is not zero must have been drawn, so the count shows whether a bar
    // painted at all. Black pixels drawn by the bar itself are not counted.
    FillRect(ADC, &strip, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    APaint();
    // GDI may still hold drawing calls in the thread's batch; they must be carried out before the
    // bitmap's memory is read directly.
    GdiFlush();
    int count = 0;
    for (int y = 0; y < barHeight; ++y)
      for (int x = 0; x < barWidth; ++x) count += static_cast<const std::uint32_t*>(ABits)[y * width + x] != 0;
    return count;
  };
  const int oursDrawn = drawn(dc, bits, [&] { bar->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0); });
  int systemDrawn = 0;
  apart.Run([&] {
    systemDrawn = drawn(systemDc, systemSurface->Bits,
                        [&] { SendMessageW(status, WM_PAINT, reinterpret_cast<WPARAM>(systemDc), 0); });
  });
  std::printf("status bar, one panel text changed and repainted, medians (us):\n");
  std::printf("  (pixels each bar drew: ours %d, the system's %d)\n", oursDrawn, systemDrawn);
  std::printf("  (of which the text change %.1f, the paint %.1f)\n", split.first, split.second);
  std::printf("status bar %9.1f   system status bar (SB_SETTEXT) %9.1f   ratio %.3f\n", panel.first, panel.second,
              panel.first / panel.second);

  // DestroyWindow works only on the thread that made the window. The host takes its child buttons
  // and status bar with it, and only then is the bitmap they showed deleted.
  apart.Run([&] { DestroyWindow(host); });
  DeleteObject(image);
  // The form owns our buttons and the bar, so they go with it while the units are still running.
  delete form;
  FinalizeUnits();
  return 0;
}
