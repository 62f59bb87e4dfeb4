// What a toolkit control with its own scroll bars costs to repaint next to a
// plain window with the system's scroll bars (WS_HSCROLL | WS_VSCROLL):
// 400 x 300 controls, the toolkit one in the standard and in the native look
// on a form, the system one as the prefix draws it and one whose classic
// bars are drawn by the system's GDI calls (DrawFrameControl arrows, DrawEdge
// thumb, the checker track: what the standard look draws, in either prefix)
// on a plain window of a thread of their own that never starts the
// application, each repainted whole (client, bars and corner) 1,000 times,
// taking turns.
// The standard look is set against the classic bars, the native look against
// the system's own. Prints the median time of one repaint for each and the
// ratios. Run it in the themed prefix too, where the system bars are themed
// and the toolkit control erases itself with its parent's themed background:
// there the standard look is also set against the classic bars over that
// background.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "ImgList.h"
#include "Menus.h"
#include "Runtime.h"
#include "StdCtrls.h"
#include "Threads.h"
#include "cxControls_win.h"
#include "cxDWMApi.h"
#include "cxLookAndFeelPainters_native_win.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxLookAndFeels.h"
#include "dxGDIPlusAPI.h"
#include "dxOffice11_win.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"
#include "support/BenchTiming.h"
#include "toolkit/lookandfeel/SystemElements.h"

namespace {

constexpr int Repaints = 1000;
constexpr int ContentWidth = 2000, ContentHeight = 1500;

class TBenchForm : public TForm {
  VAMIRE_CLASS(TBenchForm, TForm)
 public:
  using TForm::TForm;
};

// The same content in both: the client filled and ruled every 20 pixels.
void PaintContent(TCanvas* ACanvas, const TRect& AClient) {
  TcxCanvas canvas(ACanvas);
  canvas.FillRect(AClient, clWindow);
  for (int x = AClient.Left + 19; x < AClient.Right; x += 20)
    canvas.FillRect(TRect{x, AClient.Top, x + 1, AClient.Bottom}, clBtnFace);
  for (int y = AClient.Top + 19; y < AClient.Bottom; y += 20)
    canvas.FillRect(TRect{AClient.Left, y, AClient.Right, y + 1}, clBtnFace);
}

class TToolkitContent : public TcxControl {
  VAMIRE_CLASS(TToolkitContent, TcxControl)
 public:
  using TcxControl::TcxControl;

 protected:
  void ComputeScrollBarParams() override {
    const TRect client = GetClientBounds();
    SetScrollBarInfo(sbHorizontal, 0, ContentWidth - 1, 8, client.Right - client.Left, 300, true, true);
    SetScrollBarInfo(sbVertical, 0, ContentHeight - 1, 8, client.Bottom - client.Top, 500, true, true);
  }
  void Paint() override {
    TcxControl::Paint();
    PaintContent(TCustomControl::Canvas(), GetClientBounds());
  }
};

// The platform's content: the same, drawn with FillRect.
void PaintPlainContent(HDC ADC, const RECT& AClient) {
  FillRect(ADC, &AClient, GetSysColorBrush(COLOR_WINDOW));
  for (int x = AClient.left + 19; x < AClient.right; x += 20) {
    const RECT line{x, AClient.top, x + 1, AClient.bottom};
    FillRect(ADC, &line, GetSysColorBrush(COLOR_BTNFACE));
  }
  for (int y = AClient.top + 19; y < AClient.bottom; y += 20) {
    const RECT line{AClient.left, y, AClient.right, y + 1};
    FillRect(ADC, &line, GetSysColorBrush(COLOR_BTNFACE));
  }
}

// The content under the system's own scroll bars.
LRESULT CALLBACK SystemContentProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  if (AMsg != WM_PAINT) return DefWindowProcW(AWnd, AMsg, AWParam, ALParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(AWnd, &ps);
  RECT client;
  GetClientRect(AWnd, &client);
  PaintPlainContent(dc, client);
  EndPaint(AWnd, &ps);
  return 0;
}

// The content with classic bars laid over its right and bottom edges, drawn
// with GDI at the positions the system would give them; with a window's
// GWLP_USERDATA set, over the themed background of its parent first, as a
// toolkit control erases itself while themes are on.
LRESULT CALLBACK ClassicContentProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  if (AMsg != WM_PAINT) return DefWindowProcW(AWnd, AMsg, AWParam, ALParam);
  static vamire_bench::TSystemElements elements{nullptr, nullptr};
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(AWnd, &ps);
  RECT client;
  GetClientRect(AWnd, &client);
  const int w = client.right, h = client.bottom;
  const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  if (GetWindowLongPtrW(AWnd, GWLP_USERDATA)) DrawThemeParentBackground(AWnd, dc, &client);
  PaintPlainContent(dc, RECT{0, 0, w - cx, h - cy});
  elements.SetDC(dc);
  // Vertical: arrows, track on both sides of the thumb; the same across.
  const int vTrack = h - cy - 2 * cx, vThumb = std::max(8, vTrack * (h - cy) / ContentHeight);
  const int vAt = cx + (vTrack - vThumb) * 500 / (ContentHeight - (h - cy));
  elements.Arrow(RECT{w - cx, 0, w, cx}, DFCS_SCROLLUP);
  elements.Track(RECT{w - cx, cx, w, vAt}, false);
  elements.Thumb(RECT{w - cx, vAt, w, vAt + vThumb});
  elements.Track(RECT{w - cx, vAt + vThumb, w, h - cy - cx}, false);
  elements.Arrow(RECT{w - cx, h - cy - cx, w, h - cy}, DFCS_SCROLLDOWN);
  const int hTrack = w - cx - 2 * cy, hThumb = std::max(8, hTrack * (w - cx) / ContentWidth);
  const int hAt = cy + (hTrack - hThumb) * 300 / (ContentWidth - (w - cx));
  elements.Arrow(RECT{0, h - cy, cy, h}, DFCS_SCROLLLEFT);
  elements.Track(RECT{cy, h - cy, hAt, h}, false);
  elements.Thumb(RECT{hAt, h - cy, hAt + hThumb, h});
  elements.Track(RECT{hAt + hThumb, h - cy, w - cx - cy, h}, false);
  elements.Arrow(RECT{w - cx - cy, h - cy, w - cx, h}, DFCS_SCROLLRIGHT);
  const RECT corner{w - cx, h - cy, w, h};
  FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  EndPaint(AWnd, &ps);
  return 0;
}

// A 400 x 300 child of AParent of the class AClass, which AWndProc serves.
HWND MakeContent(HWND AParent, const wchar_t* AClass, WNDPROC AWndProc, DWORD AStyle, int X, int Y) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = AWndProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = AClass;
  RegisterClassW(&wc);
  return CreateWindowExW(0, AClass, L"", WS_CHILD | WS_VISIBLE | AStyle, X, Y, 400, 300, AParent, nullptr,
                         wc.hInstance, nullptr);
}

// The whole control drawn anew, as an uncovered window is: client, frame and child windows.
double Repaint(HWND AWindow) {
  const double start = vamire_bench::Now();
  RedrawWindow(AWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  GdiFlush();
  return vamire_bench::Now() - start;
}
double Repaint(TWinControl* AControl) { return Repaint(AControl->Handle()); }

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  InitializeUnits({ThreadsUnit, ImgListUnit, MenusUnit, FormsUnit, StdCtrlsUnit, ExtCtrlsUnit, dxUxThemeUnit,
                   dxThemeManagerUnit, cxDWMApiUnit, dxGDIPlusAPIUnit, dxCoreUnit, cxClassesUnit, cxGraphicsUnit,
                   cxControlsBaseUnit, dxOffice11Unit, cxLookAndFeelsUnit, cxLookAndFeelPaintersUnit,
                   cxControlsUnit});
  Application->Initialize();
  TBenchForm* form = TCustomForm::Create<TBenchForm>(nullptr);
  form->SetBounds(0, 0, 1270, 690);
  form->HandleNeeded();

  auto* standard = new TToolkitContent(form);
  standard->SetBounds(10, 10, 400, 300);
  standard->SetParent(form);
  standard->LookAndFeel()->SetNativeStyle(false);
  standard->LookAndFeel()->SetKind(lfStandard);
  auto* native = new TToolkitContent(form);
  native->SetBounds(430, 10, 400, 300);
  native->SetParent(form);
  native->LookAndFeel()->SetNativeStyle(true);
  standard->UpdateScrollBars();
  native->UpdateScrollBars();

  SetWindowPos(form->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  form->SetVisible(true);
  UpdateWindow(form->Handle());

  // The platform's controls below the form, on a plain window of their own thread.
  vamire_bench::TPlainThread apart;
  HWND host = nullptr, system = nullptr, classic = nullptr, themedClassic = nullptr;
  apart.Run([&] {
    host = vamire_bench::PlainHost(0, 700, 1250, 320);
    system = MakeContent(host, L"VamireSystemContent", &SystemContentProc, WS_HSCROLL | WS_VSCROLL, 10, 10);
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, ContentWidth - 1, 0, 300, 0};
    RECT client;
    GetClientRect(system, &client);
    info.nPage = UINT(client.right);
    SetScrollInfo(system, SB_HORZ, &info, FALSE);
    info = SCROLLINFO{sizeof(info), SIF_ALL, 0, ContentHeight - 1, UINT(client.bottom), 500, 0};
    SetScrollInfo(system, SB_VERT, &info, FALSE);
    classic = MakeContent(host, L"VamireClassicContent", &ClassicContentProc, 0, 420, 10);
    // The same work while themes are on: the classic bars over the parent's background.
    if (AreThemesEnabled()) {
      themedClassic = MakeContent(host, L"VamireClassicContent", &ClassicContentProc, 0, 830, 10);
      SetWindowLongPtrW(themedClassic, GWLP_USERDATA, 1);
    }
    UpdateWindow(host);
  });
  const auto repaintPlain = [&](HWND AWindow) {
    double us = 0;
    apart.Run([&] { us = Repaint(AWindow); });
    return us;
  };
  for (int i = 0; i < 50; ++i) {  // warm-up: caches, fonts, theme handles
    Repaint(standard);
    Repaint(native);
    repaintPlain(system);
    repaintPlain(classic);
    if (themedClassic) repaintPlain(themedClassic);
  }

  std::vector<double> tStandard, tNative, tSystem, tClassic, tThemedClassic;
  for (int i = 0; i < Repaints; ++i) {
    tStandard.push_back(Repaint(standard));
    tNative.push_back(Repaint(native));
    tSystem.push_back(repaintPlain(system));
    tClassic.push_back(repaintPlain(classic));
    if (themedClassic) tThemedClassic.push_back(repaintPlain(themedClassic));
  }
  const double mStandard = vamire_bench::Median(tStandard), mNative = vamire_bench::Median(tNative),
               mSystem = vamire_bench::Median(tSystem), mClassic = vamire_bench::Median(tClassic);
  std::printf("Repaint of a 400 x 300 control with both scroll bars, median of %d (native painter: %s):\n", Repaints,
              native->LookAndFeel()->Painter() == TcxWinXPLookAndFeelPainter::Instance() ? "themed" : "not themed");
  std::printf("  standard look  %8.1f us   classic system bars drawn with GDI  %8.1f us   ratio %.2f\n", mStandard,
              mClassic, mStandard / mClassic);
  std::printf("  native look    %8.1f us   system scroll bars  %8.1f us   ratio %.2f\n", mNative, mSystem,
              mNative / mSystem);
  if (themedClassic) {
    const double mThemedClassic = vamire_bench::Median(tThemedClassic);
    std::printf("  standard look  %8.1f us   classic bars drawn with GDI over the themed parent background  %8.1f us   "
                "ratio %.2f\n", mStandard, mThemedClassic, mStandard / mThemedClassic);
  }
  apart.Run([&] { DestroyWindow(host); });
  delete form;
  FinalizeUnits();
  return 0;
}
