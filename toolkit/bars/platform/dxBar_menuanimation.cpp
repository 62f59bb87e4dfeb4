// The opening animation of menus: the frame arithmetic and the worker thread
// that grows the menu window while copying strips of its finished image.
#include <windows.h>

#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

void dxBarSetUpAnimation(TdxBarAnimationRecord& R) {
  const int w = R.FinalClientWidth, h = R.FinalClientHeight;
  if (R.Kind == maSlide) {
    R.SideOffset = 0;
    R.ShownRect = TRect{0, 0, w, 0};
    R.Travel = h;
    R.StepSize = 17;
    return;
  }
  R.SideOffset = h - w;
  if (R.SideOffset <= 0) {
    R.ShownRect = TRect{0, 0, -R.SideOffset, 0};
    R.Travel = h;
  } else {
    R.ShownRect = TRect{0, 0, 0, R.SideOffset};
    R.Travel = w;
  }
  R.StepSize = 8;
}

TSize dxBarAnimationFrameSize(const TdxBarAnimationRecord& R, int Frame) {
  const int a = Frame * R.StepSize;
  TSize size = R.SideOffset < 0 ? TSize{a - R.SideOffset, a} : TSize{a, a + R.SideOffset};
  if (R.Kind == maSlide) size.cx = R.FinalClientWidth;
  return size;
}

TRect dxBarAnimationFrameBounds(const TdxBarAnimationRecord& R, int Frame) {
  const TSize size = dxBarAnimationFrameSize(R, Frame);
  const int left = R.GrowsLeft ? R.FinalLeft + R.FinalClientWidth - size.cx : R.FinalLeft;
  const int top = R.GrowsUp ? R.FinalTop + R.FinalClientHeight - size.cy : R.FinalTop;
  return TRect{left, top, left + size.cx + R.FrameExtraWidth, top + size.cy + R.FrameExtraHeight};
}

// The menu is drawn once, here on the GUI thread, into a memory bitmap of its
// final client size: the frames only copy from it.
TdxBarAnimationThread::TdxBarAnimationThread(TdxBarSubMenuControl* AMenu, const TdxBarAnimationRecord& ARecord)
    : TThread(true), FRecord(ARecord), FWindow(AMenu->Handle()), FMenuLink(CreateObjectLink(AMenu)) {
  HDC screen = GetDC(FWindow);
  FMemoryDC = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, std::max(FRecord.FinalClientWidth, 1),
                                          std::max(FRecord.FinalClientHeight, 1));
  ReleaseDC(FWindow, screen);
  FPreviousBitmap = SelectObject(FMemoryDC, bitmap);
  SendMessageW(FWindow, WM_PRINTCLIENT, WPARAM(FMemoryDC), PRF_CLIENT);
  SetFreeOnTerminate(true);
}

TdxBarAnimationThread::~TdxBarAnimationThread() {
  TerminateAndWait();
  // Object links are the GUI thread's: a thread that never ran leaves its own here.
  if (FMenuLink && GetCurrentThreadId() == MainThreadID) FreeObjectLink(FMenuLink);
  DeleteObject(SelectObject(FMemoryDC, FPreviousBitmap));
  DeleteDC(FMemoryDC);
}

void TdxBarAnimationThread::Execute() {
  const int frames = dxBarAnimationFrameCount(FRecord);
  for (int i = 1; i <= frames && !Terminated(); ++i) {
    const DWORD tick = GetTickCount();
    DrawFrame(i);
    FramesDrawn = i;
    Sleep(1);
    while (GetTickCount() == tick && !Terminated()) Sleep(0);
  }
  FramesDone = true;
}

void TdxBarAnimationThread::DrawFrame(int Frame) {
  const TRect b = dxBarAnimationFrameBounds(FRecord, Frame);
  SetWindowPos(FWindow, nullptr, b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  const TSize size = dxBarAnimationFrameSize(FRecord, Frame);
  HDC dc = GetDC(FWindow);
  // Vertically the image slides out of the anchored edge; horizontally it is
  // uncovered away from it. Copying the whole visible part each frame covers
  // the strips just uncovered and moves what was shown.
  int sourceX = 0, sourceY = 0;
  if (FRecord.GrowsUp) {
    sourceX = 0;
    sourceY = 0;
  } else if (FRecord.GrowsLeft) {
    sourceX = FRecord.FinalClientWidth - size.cx;
    sourceY = FRecord.FinalClientHeight - size.cy;
  } else {
    sourceY = FRecord.FinalClientHeight - size.cy;
  }
  BitBlt(dc, 0, 0, size.cx, size.cy, FMemoryDC, sourceX, sourceY, SRCCOPY);
  FRecord.ShownRect = TRect{0, 0, size.cx, size.cy};
  ReleaseDC(FWindow, dc);
}

void TdxBarAnimationThread::DoTerminate() {
  inherited::DoTerminate();
  Synchronize(TThreadMethod(this, &TdxBarAnimationThread::Finish));
}

// On the GUI thread, which owns the object links: the link goes here, and the
// menu, when it is still there and the end is to show it, takes its final bounds.
void TdxBarAnimationThread::Finish() {
  auto* menu = dynamic_cast<TdxBarSubMenuControl*>(FMenuLink->Target());
  FreeObjectLink(FMenuLink);
  FMenuLink = nullptr;
  if (!ShowFinalFrame || !menu || menu->IsDestroying() || !menu->HandleAllocated()) return;
  menu->AnimateOpening = false;
  const TdxBarAnimationRecord& r = FRecord;
  SetWindowPos(menu->Handle(), nullptr, r.FinalLeft, r.FinalTop, r.FrameExtraWidth + r.FinalClientWidth,
               r.FrameExtraHeight + r.FinalClientHeight,
               SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
  InvalidateRect(menu->Handle(), nullptr, FALSE);
}
