// One fade frame of a 23 x 22 button (the hot picture blended over the normal
// one into the fading element's kept work picture, which is then drawn)
// against AlphaBlend of the same two bitmaps (goal within 3x); one drag step
// over a docked toolbar (hit test, the insertion mark hidden and drawn again)
// against DrawFocusRect of the same rectangle twice (goal within 2x). Prints the medians and ratios.
#include <windows.h>

#include <cstdio>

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

void FadeFrame(HDC dc) {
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
  HDC normalDC = normal->Canvas()->Handle(), hotDC = hot->Canvas()->Handle();
  auto theirs = [&] {
    BitBlt(dc, r.Left, r.Top, 23, 22, normalDC, 0, 0, SRCCOPY);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
    AlphaBlend(dc, r.Left, r.Top, 23, 22, hotDC, 0, 0, 23, 22, blend);
  };
  vamire_bench::PrintSideBySide("fade frame 23 x 22 (the fader's blend)",
                                vamire_bench::MeasureSideBySide(ours, theirs, Rounds, Repeats),
                                "BitBlt + AlphaBlend of the same bitmaps");
}

void DragStep() {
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
  auto theirs = [&] {
    HDC dc = GetDC(control->Handle());
    RECT rect{r.Left, r.Top, r.Left + 6, r.Bottom};
    DrawFocusRect(dc, &rect);
    DrawFocusRect(dc, &rect);
    ReleaseDC(control->Handle(), dc);
  };
  vamire_bench::PrintSideBySide("drag step: hit test and insertion mark",
                                vamire_bench::MeasureSideBySide(ours, theirs, Rounds, Repeats),
                                "DrawFocusRect twice");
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
  FadeFrame(dc);
  SelectObject(dc, old);
  DeleteObject(surface);
  DeleteDC(dc);
  DragStep();
  FinalizeUnits();
  return 0;
}
