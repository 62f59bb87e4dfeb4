// One fade frame of a 23 x 22 button (the hot picture blended over the normal
// one into the fading element's kept work picture, which is then drawn)
// against AlphaBlend of the same two bitmaps (goal within 3x); one drag step
// over a docked toolbar (hit test, the insertion mark hidden and drawn again)
// against DrawFocusRect of the same rectangle twice (goal within 2x). The
// system draws on a thread of its own that never starts the application, on
// surfaces and a window of its own. Prints the medians and ratios.
#include <windows.h>

#include <cstdio>
#include <memory>

#include "Runtime.h"
#include "docking_test_support.h"
#include "fading_test_support.h"
#include "dxBarDragInfo_win.h"
#include "dxBarHooks_win.h"
#include "support/BenchTiming.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"

namespace {

constexpr int Rounds = 40, Repeats = 20;

// A surface of the platform's side filled with one colour.
std::unique_ptr<vamire_test::MemorySurface> Filled(int AWidth, int AHeight, COLORREF AColour) {
  auto surface = std::make_unique<vamire_test::MemorySurface>(AWidth, AHeight);
  const RECT all{0, 0, AWidth, AHeight};
  HBRUSH brush = CreateSolidBrush(AColour);
  FillRect(surface->Dc, &all, brush);
  DeleteObject(brush);
  return surface;
}

void FadeFrame(HDC dc, vamire_bench::TPlainThread& apart) {
  auto normal = bars_test::FilledBitmap(23, 22, RGB(236, 233, 216));
  auto hot = bars_test::FilledBitmap(23, 22, RGB(49, 106, 197));
  std::unique_ptr<TdxGPImage> normalImage = TdxGPImage::CreateFromBitmap(normal.get());
  std::unique_ptr<TdxGPImage> hotImage = TdxGPImage::CreateFromBitmap(hot.get());
  const TRect r{4, 4, 27, 26};
  // As a fading element does on a frame: the work picture mixed again, then drawn.
  std::unique_ptr<TdxGPImage> work = normalImage->Clone();
  auto ours = [&] {
    work->AssignBlended(normalImage.get(), hotImage.get(), 128);
    work->DrawOnDC(dc, r);
  };
  std::unique_ptr<vamire_test::MemorySurface> target, normalPlain, hotPlain;
  apart.Run([&] {
    target = std::make_unique<vamire_test::MemorySurface>(64, 64);
    normalPlain = Filled(23, 22, RGB(236, 233, 216));
    hotPlain = Filled(23, 22, RGB(49, 106, 197));
  });
  auto theirs = [&] {
    BitBlt(target->Dc, r.Left, r.Top, 23, 22, normalPlain->Dc, 0, 0, SRCCOPY);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
    AlphaBlend(target->Dc, r.Left, r.Top, 23, 22, hotPlain->Dc, 0, 0, 23, 22, blend);
  };
  vamire_bench::PrintSideBySide("fade frame 23 x 22 (the fader's blend)",
                                vamire_bench::MeasureApart(ours, apart, theirs, Rounds, Repeats),
                                "BitBlt + AlphaBlend of the same bitmaps");
  apart.Run([&] {
    target.reset();
    normalPlain.reset();
    hotPlain.reset();
  });
}

void DragStep(vamire_bench::TPlainThread& apart) {
  bars_test::TDockFixture f;
  f.Form->Show();
  TdxBar* bar = f.MakeBar({40, 40, 40});
  TdxBarControl* control = f.Show(bar, dsTop);
  test_support::PumpFor(50);
  f.Manager->SetCustomizing(true);
  TdxBarDragInfo* info = f.Manager->DragInfo();
  TdxBarItemLink* dragged = bar->ItemLinks()->Links(0);
  info->SetDraggedItem(dragged->Item());
  info->SetDraggedLink(dragged);
  TdxBarItemLink* target = bar->ItemLinks()->Links(2);
  POINT left{target->ItemRect().Left + 5, target->ItemRect().Top + 10};
  POINT right{target->ItemRect().Right - 5, target->ItemRect().Top + 10};
  ClientToScreen(control->Handle(), &left);
  ClientToScreen(control->Handle(), &right);
  SetCursorPos(left.x, left.y);
  info->UpdateDragOver(TPoint{left.x, left.y});
  info->SetState(dgsMove);
  // A drag the pointer begins watches the window layout for its length, which keeps
  // its hit tests while nothing moves; the steps here are of such a drag.
  dxBarBeginWindowLayoutWatch();
  bool toRight = true;
  // Each step moves between the halves of one link: the mark leaves one edge for the other.
  auto ours = [&] {
    const POINT p = toRight ? right : left;
    toRight = !toRight;
    // As the drag's loop does on a move: one refresh of cursor and mark at the end.
    info->LockUpdates();
    info->UpdateDragOver(TPoint{p.x, p.y});
    info->UnlockUpdates();
  };
  const TRect r = target->ItemRect();
  // The mark drawn on a plain window of the toolbar's size.
  RECT at{};
  GetWindowRect(control->Handle(), &at);
  HWND plain = nullptr;
  apart.Run([&] { plain = vamire_bench::PlainHost(at.left, at.bottom + 40, at.right - at.left, at.bottom - at.top); });
  auto theirs = [&] {
    HDC dc = GetDC(plain);
    RECT rect{r.Left, r.Top, r.Left + 6, r.Bottom};
    DrawFocusRect(dc, &rect);
    DrawFocusRect(dc, &rect);
    ReleaseDC(plain, dc);
  };
  vamire_bench::PrintSideBySide("drag step: hit test and insertion mark",
                                vamire_bench::MeasureApart(ours, apart, theirs, Rounds, Repeats),
                                "DrawFocusRect twice");
  apart.Run([&] { DestroyWindow(plain); });
  dxBarEndWindowLayoutWatch();
  info->EndDrag();
  f.Manager->SetCustomizing(false);
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  bars_test::StartUnits();
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP surface = vamire_test::CreateTopDownDib(dc, 64, 64, &bits);
  HGDIOBJ old = SelectObject(dc, surface);
  vamire_bench::TPlainThread apart;
  FadeFrame(dc, apart);
  SelectObject(dc, old);
  DeleteObject(surface);
  DeleteDC(dc);
  DragStep(apart);
  FinalizeUnits();
  return 0;
}
