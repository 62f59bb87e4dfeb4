// The picture adjustment window from its creation to the first full paint:
// the form streamed with its six pages and 93 glyph buttons, the first show
// (which drops TabSheet4) and its 252 swatches created and painted on the
// COLOR ADJUST page; side by side in one run with a plain window of as many
// system buttons showing 16 x 16 bitmaps (BS_BITMAP) and 252 coloured static
// windows, made, shown and painted the same way on a thread of its own that
// never starts the application. Prints the medians and the ratio (goal: 2).
// Then a page switch as the operator makes it, in a skin beside the same
// switch without one (the console's default "MoneyTwins", which no built-in
// skin bears): COLOR ADJUST -> VIDEO, COLOR ADJUST -> VGA, each painted at
// once, in blocks that take turns, each block after one switch of each kind
// that is not counted (the skin's pictures drawn once). Prints the medians
// and each skin's ratio (goal: 1.5).
#include <windows.h>

#include <cstdio>
#include <vector>

#include "PictureAdjust.h"
#include "Runtime.h"
#include "TestMainWindow.h"
#include "Unit4.h"
#include "cxPC_win.h"
#include "dxSkinsForm_win.h"
#include "support/BenchTiming.h"

namespace {

const int GlyphButtons = 93;

HBRUSH SwatchBrushes[SwatchRowCount][SwatchesPerRow];

LRESULT CALLBACK PlainProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CTLCOLORSTATIC) {
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) - 1000;
    if (id >= 0 && id < SwatchRowCount * SwatchesPerRow) return LRESULT(SwatchBrushes[id / SwatchesPerRow][id % SwatchesPerRow]);
  }
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

// The platform's window: the same size, 93 bitmap buttons, 252 coloured statics.
class TPlainWindow {
 public:
  // The swatches' colours come read from ours, a row after another.
  explicit TPlainWindow(const std::vector<COLORREF>& colours) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"PictureAdjustPlain";
    RegisterClassW(&wc);
    FGlyph = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), L"STEPUPGLYPH", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    for (int r = 0; r < SwatchRowCount; ++r)
      for (int n = 0; n < SwatchesPerRow; ++n)
        SwatchBrushes[r][n] = CreateSolidBrush(colours[size_t(r * SwatchesPerRow + n)]);
  }
  ~TPlainWindow() {
    for (auto& row : SwatchBrushes)
      for (HBRUSH b : row) DeleteObject(b);
    DeleteObject(FGlyph);
  }
  void MakeShowPaintAndDestroy() {
    HWND wnd = CreateWindowExW(WS_EX_TOPMOST, L"PictureAdjustPlain", L"Plain", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                               100, 100, 711, 525, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (int i = 0; i < GlyphButtons; ++i) {
      HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP,
                                    8 + (i % 20) * 34, 300 + (i / 20) * 30, 26, 24, wnd, HMENU(INT_PTR(100 + i)),
                                    nullptr, nullptr);
      SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, LPARAM(FGlyph));
    }
    for (int r = 0; r < SwatchRowCount; ++r)
      for (int n = 0; n < SwatchesPerRow; ++n)
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 31 * n + 10, 31 * r + 10, 26, 26, wnd,
                        HMENU(INT_PTR(1000 + r * SwatchesPerRow + n)), nullptr, nullptr);
    ShowWindow(wnd, SW_SHOWNOACTIVATE);
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    DestroyWindow(wnd);
  }

 private:
  HBITMAP FGlyph = nullptr;
};

TcxTabSheet* Page(TForm4* form, const wchar_t* name) {
  TcxPageControl* pages = form->cxPageControl1;
  for (int i = 0; i < pages->PageCount(); ++i)
    if (pages->Pages(i)->Name() == name) return pages->Pages(i);
  return nullptr;
}

// Microseconds from the tab's change to the end of the page's paint.
double SwitchTo(TForm4* form, TcxTabSheet* page) {
  const double start = vamire_bench::Now();
  form->cxPageControl1->SetActivePage(page);
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  return vamire_bench::Now() - start;
}

struct TSwitchTimes {
  std::vector<double> Video, Vga;
};

void MeasurePageSwitches() {
  TForm4* form = TCustomForm::Create<TForm4>(nullptr);
  auto* skins = new TdxSkinController(nullptr);
  form->Show();
  TcxTabSheet* video = Page(form, L"TabSheet1");
  TcxTabSheet* vga = Page(form, L"TabSheet2");
  const wchar_t* looks[] = {L"MoneyTwins", L"Black", L"Silver"};
  TSwitchTimes times[3];
  const int rounds = 7, perBlock = 3;
  for (int round = 0; round < rounds + 1; ++round)
    for (int look = 0; look < 3; ++look) {
      skins->SetSkinName(looks[look]);
      SwitchTo(form, form->ColorAdjust);
      SwitchTo(form, video);
      SwitchTo(form, vga);
      for (int i = 0; i < perBlock; ++i) {
        SwitchTo(form, form->ColorAdjust);
        const double toVideo = SwitchTo(form, video);
        SwitchTo(form, form->ColorAdjust);
        const double toVga = SwitchTo(form, vga);
        if (round == 0) continue;
        times[look].Video.push_back(toVideo);
        times[look].Vga.push_back(toVga);
      }
    }
  // One comparison a line: a skin's switch against the same switch in the
  // plain look (no skin, as the default skin name gives).
  std::printf("picture adjustment page switch from COLOR ADJUST, painted, medians (us)\n");
  const double plainVideo = vamire_bench::Median(times[0].Video), plainVga = vamire_bench::Median(times[0].Vga);
  for (int look = 1; look < 3; ++look) {
    const double v = vamire_bench::Median(times[look].Video), g = vamire_bench::Median(times[look].Vga);
    std::printf("%ls, to VIDEO %10.1f   the same switch without a skin %10.1f   ratio %.2f (goal 1.5)\n", looks[look],
                v, plainVideo, v / plainVideo);
    std::printf("%ls, to VGA %10.1f   the same switch without a skin %10.1f   ratio %.2f (goal 1.5)\n", looks[look], g,
                plainVga, g / plainVga);
  }
  form->Free();
  delete skins;
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  app_test::StartUnitsOnce();
  {
    app_test::TTestMainWindow main;
    main.GridRect = {1, 1, 3, 2};
    std::vector<COLORREF> colours;
    for (int r = 0; r < SwatchRowCount; ++r)
      for (int n = 0; n < SwatchesPerRow; ++n) colours.push_back(COLORREF(SwatchColour(r, n)));
    vamire_bench::TPlainThread apart;
    const auto plain = apart.Make<TPlainWindow>(colours);
    const auto times = vamire_bench::MeasureApart(
        [&] {
          TForm4* form = TCustomForm::Create<TForm4>(nullptr);
          form->Show();
          RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
          form->Free();
        },
        apart, [&] { plain->MakeShowPaintAndDestroy(); }, 9, 1);
    std::printf("picture adjustment window created, shown and fully painted, %d swatches, medians (us)\n",
                SwatchRowCount * SwatchesPerRow);
    std::printf("TForm4 %10.1f   plain window, %d BS_BITMAP buttons + %d coloured statics %10.1f   ratio %.2f\n",
                times.first, GlyphButtons, SwatchRowCount * SwatchesPerRow, times.second, times.first / times.second);
    MeasurePageSwitches();
  }
  FinalizeUnits();
  return 0;
}
