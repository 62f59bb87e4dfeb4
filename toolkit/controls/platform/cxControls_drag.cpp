// Dragging: a control's own drag and drop, the runtime's drag between controls
// started after the control's own drag detection, the middle-button pointing
// loop that scrolls toward the pointer, and the wheel.
#include <algorithm>

#include "cxControls_internal.h"
#include "cxControls_win.h"

namespace {

// Milliseconds, as SetTimer takes them: the pointing loop gets at most about 50 ticks a second.
constexpr UINT kScrollContentInterval = 20;
// Timer id of the innermost running pointing loop, 0 when none runs. A nested loop saves the outer
// id and puts it back when it ends.
UINT_PTR GScrollContentTimer = 0;

TPoint CursorPos() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return TPoint{p.x, p.y};
}

// The message's point on the screen; a mouse message carries it in the
// client coordinates of its window.
TPoint MessageScreenPoint(const MSG& Msg) {
  // The casts to short keep the sign. With the mouse captured, a point 5 pixels left of the client
  // area arrives as 65531 in the low word and must become -5.
  POINT p{short(LOWORD(Msg.lParam)), short(HIWORD(Msg.lParam))};
  if (Msg.hwnd) ClientToScreen(Msg.hwnd, &p);
  return TPoint{p.x, p.y};
}

// The release counts as well as the press, so a modal loop ends even if it sees just the key going
// up.
bool IsEscape(const MSG& Msg) {
  return (Msg.message == WM_KEYDOWN || Msg.message == WM_KEYUP) && Msg.wParam == VK_ESCAPE;
}

// One message of a modal loop: false when the loop must end (the queue is
// gone, or WM_QUIT, which is posted again for the loop outside).
bool NextMessage(MSG& Msg) {
  const int r = GetMessageW(&Msg, nullptr, 0, 0);
  // GetMessageW returns -1 on failure, which a plain truth test would take for a message.
  if (r == -1) return false;
  if (r == 0) {
    PostQuitMessage(int(Msg.wParam));
    return false;
  }
  return true;
}

void DispatchTaken(MSG& Msg) {
  TranslateMessage(&Msg);
  DispatchMessageW(&Msg);
}

}  // namespace

// --- Drag-and-drop object ---------------------------------------------------------------------
TcxDragAndDropObject::TcxDragAndDropObject(TcxControl* AControl)
    : FCanvas(AControl ? AControl->Canvas() : nullptr), FControl(AControl) {}

TPoint TcxDragAndDropObject::GetClientCursorPos() { return FControl->ScreenToClient(CursorPos()); }

TCursor TcxDragAndDropObject::GetDragAndDropCursor(bool Accepted) { return Accepted ? crDrag : crNoDrop; }

// The default feedback: it leaves Accepted as the caller set it and picks the cursor from that
// value.
void TcxDragAndDropObject::DragAndDrop(const TPoint&, bool& Accepted) {
  SetDirty(false);
  Screen->SetCursor(GetDragAndDropCursor(Accepted));
}

// DirtyChanged runs on a real change alone, so repeated calls with the same value cost nothing.
void TcxDragAndDropObject::SetDirty(bool Value) {
  if (FDirty == Value) return;
  FDirty = Value;
  DirtyChanged();
}

void TcxDragAndDropObject::SetCurMousePos(const TPoint& P) {
  PrevMousePos = CurMousePos;
  CurMousePos = P;
}

void TcxDragAndDropObject::Init() {
  // Both points start at the pointer, so the first move sees the start of the drag as its previous
  // position.
  CurMousePos = PrevMousePos = GetClientCursorPos();
  BeginDragAndDrop();
}

void TcxDragAndDropObject::DoDragAndDrop(const TPoint& P, bool& Accepted) {
  // Stored before DragAndDrop runs, so an override can compare the current and previous positions.
  SetCurMousePos(P);
  DragAndDrop(P, Accepted);
}

void TcxDragAndDropObject::DoEndDragAndDrop(bool Accepted) {
  BeforeEndDragAndDrop();
  EndDragAndDrop(Accepted);
}

TCursor TcxDragControlObject::GetDragCursor(bool Accepted, int X, int Y) {
  auto* control = dynamic_cast<TcxControl*>(Control());
  if (Accepted && control && control->IsCopyDragDrop()) return crcxDragCopy;
  return inherited::GetDragCursor(Accepted, X, Y);
}

// --- The control's own drag and drop -------------------------------------------------------------
TClass TcxControl::GetDragAndDropObjectClass() {
  return FDragAndDropObjectClass ? FDragAndDropObjectClass : TcxDragAndDropObject::StaticClass();
}

TcxDragAndDropObject* TcxControl::CreateDragAndDropObject() {
  return static_cast<TcxDragAndDropObject*>(GetDragAndDropObjectClass()->Create(this));
}

// Created on first use and kept until FinishDragAndDrop deletes it; a call after that creates a
// new object.
TcxDragAndDropObject* TcxControl::DragAndDropObject() {
  if (!FDragAndDropObject) FDragAndDropObject = CreateDragAndDropObject();
  return FDragAndDropObject;
}

void TcxControl::SetDragAndDropState(TcxDragAndDropState Value) {
  if (FDragAndDropState == Value) return;
  FDragAndDropState = Value;
  // Falling back to ddsNone cancels the mouse operations, except when FinishDragAndDrop makes the
  // change, since it is already ending the drag itself.
  if (Value == ddsNone && !FFinishingDragAndDrop) CancelMouseOperations();
}

void TcxControl::BeginDragAndDrop() {
  DragAndDropObject()->Init();
  SetMouseCapture(true);
  FDragAndDropPrevCursor = Screen->Cursor();
  // Set last: if Init throws, the state is still what it was and no drag counts as in process.
  SetDragAndDropState(ddsInProcess);
}

void TcxControl::DragAndDrop(const TPoint& P, bool& Accepted) { DragAndDropObject()->DoDragAndDrop(P, Accepted); }

void TcxControl::EndDragAndDrop(bool Accepted) {
  // State, cursor and capture are restored before the object hears of the end, so its handler runs
  // with the control already out of the drag.
  SetDragAndDropState(ddsNone);
  Screen->SetCursor(FDragAndDropPrevCursor);
  SetMouseCapture(false);
  SetMouseCaptureObject(nullptr);
  DragAndDropObject()->DoEndDragAndDrop(Accepted);
}

void TcxControl::FinishDragAndDrop(bool Accepted) {
  // Ending the drag changes state and capture and runs overridable code, which can call back here.
  // The flag turns such a nested call into a no-op, so the object is not ended or deleted twice.
  if (FFinishingDragAndDrop) return;
  FFinishingDragAndDrop = true;
  TcxObjectLinkGuard link(this);
  try {
    if (FDragAndDropState == ddsInProcess) EndDragAndDrop(Accepted);
    else SetDragAndDropState(ddsNone);
  } catch (...) {
    // The fields may be touched only if the control survived. Clearing the flag here lets a later
    // drag finish normally after the exception.
    if (link.Alive()) {
      FFinishingDragAndDrop = false;
      delete FDragAndDropObject;
      FDragAndDropObject = nullptr;
    }
    throw;
  }
  // The end of the drop may have freed the control.
  if (!link.Alive()) return;
  delete FDragAndDropObject;
  FDragAndDropObject = nullptr;
  FFinishingDragAndDrop = false;
}

bool TcxControl::IsAutoDragIdle(int X, int Y) { return DragMode() == dmManual || IsMouseInDragThreshold(X, Y); }

bool TcxControl::IsCopyDragDrop() { return IsCtrlKeyDown(); }

// --- The runtime's drag between controls --------------------------------------------------------
int DetectMouseDrag(HWND AWindow, const TPoint& P) {
  const TRect deadZone = DragDeadZone(P, Mouse->DragThreshold());
  SetCapture(AWindow);
  // Result: 1 when the pointer left the dead zone, 0 when a button was released first, 2 when
  // Escape, a lost capture or the end of the queue stopped the wait.
  int result = 2;
  MSG msg;
  while (GetCapture() == AWindow && NextMessage(msg)) {
    bool done = false;
    if (IsEscape(msg)) {
      result = 2;
      done = true;
    } else if (msg.message == WM_MOUSEMOVE && msg.hwnd == AWindow) {
      // Signed: a move just left of or above the window is still near the press.
      if (!PointInRect(deadZone, MessageScreenPoint(msg))) {
        result = 1;
        done = true;
      }
    } else if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP || msg.message == WM_MBUTTONUP) {
      result = 0;
      done = true;
    }
    // The deciding message is dispatched too, so the window still gets its button release or key.
    DispatchTaken(msg);
    if (done) break;
  }
  // Dispatching may have handed the capture to another window, which must keep it.
  if (GetCapture() == AWindow) ReleaseCapture();
  return result;
}

void TcxControl::HandleMouseButtonDown(int AButton, int X, int Y) {
  TcxObjectLinkGuard link(this);
  // Automatic dragging needs the left button, the capture still held and no own drag under way; at
  // design time CanDrag must agree as well. The dead zone is in screen coordinates, hence the
  // conversion of the point below.
  if (DragMode() == dmAutomatic && AButton == 0 && MouseCapture() && (!IsDesigning() || CanDrag(X, Y, {})) &&
      IsDragAndDropIdle()) {
    const int result = DetectMouseDrag(Handle(), ClientToScreen(TPoint{X, Y}));
    // Detection dispatches messages, and a handler among them may free the control.
    if (!link.Alive()) return;
    if (result == 1) BeginDrag(true, -1);
    if (!link.Alive()) return;
  }
  if (AButton == 2) ScrollContentLoop();
}

void TcxControl::DoStartDrag(TDragObject*& DragObject) {
  // Paints what is pending before the drag begins.
  Update();
  TcxObjectLinkGuard link(this);
  inherited::DoStartDrag(DragObject);
  if (!link.Alive()) return;
  if (!DragObject && GetDragObjectClass())
    DragObject = static_cast<TDragObject*>(GetDragObjectClass()->Create(this));
  // A refused object is deleted whether the inherited call supplied it or it was created here. The
  // reference is cleared so the caller does not use it.
  if (DragObject && !AllowStartDrag(DragObject)) {
    delete DragObject;
    DragObject = nullptr;
    CancelDrag();
  }
}

void TcxControl::DoEndDrag(TObject* Target, int X, int Y) {
  TcxObjectLinkGuard link(this);
  inherited::DoEndDrag(Target, X, Y);
  if (!link.Alive()) return;
  // Dropping the list makes the next drag draw its images afresh.
  delete FDragImages;
  FDragImages = nullptr;
}

TDragImageList* TcxControl::GetDragImages() {
  if (!HasDragImages()) return nullptr;
  if (!FDragImages) {
    FDragImages = static_cast<TcxDragImageList*>(GetDragImagesClass()->Create(nullptr));
    InitDragImages(FDragImages);
  }
  // An empty list is reported as null; that is the outcome when InitDragImages meets a zero size.
  return FDragImages->Count() > 0 ? FDragImages : nullptr;
}

void TcxControl::InitDragImages(TcxDragImageList* AImages) {
  const TPoint size = GetDragImagesSize();
  AImages->SetWidth(size.X);
  AImages->SetHeight(size.Y);
  if (size.X == 0 || size.Y == 0) return;
  TBitmap bitmap;
  bitmap.SetSize(size.X, size.Y);
  TcxCanvas canvas(bitmap.Canvas());
  DrawDragImage(&canvas, TRect{0, 0, size.X, size.Y});
  // Pixels in the bitmap's transparent colour are masked out of the drag image.
  AImages->AddMasked(&bitmap, bitmap.TransparentColor());
}

// --- Wheel and the pointing loop ----------------------------------------------------------------
bool TcxControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  TcxObjectLinkGuard link(this);
  if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // Reports the wheel as handled, because nothing here may touch the freed control.
  if (!link.Alive()) return true;
  const TcxMouseWheelScrollingKind kind = GetMouseWheelScrollKind();
  if (kind == mwskNone) return false;
  const TcxDirection direction =
      kind == mwskVertical ? (WheelDelta > 0 ? dirUp : dirDown) : (WheelDelta > 0 ? dirLeft : dirRight);
  // WheelDelta gives the direction and the system setting the count: with 3 lines and a delta of
  // -120, a vertical kind scrolls dirDown three times. A step may free the control, so each one
  // checks the link.
  for (int i = 0, lines = Mouse->WheelScrollLines(); i < lines && link.Alive(); ++i) ScrollContent(direction);
  return true;
}

void TcxControl::ScrollContent(TcxDirection ADirection) {
  if (ADirection == dirNone || (!HasScrollBars() && !CanScrollContent(ADirection))) return;
  const bool vertical = ADirection == dirUp || ADirection == dirDown;
  const TScrollCode code = ADirection == dirLeft || ADirection == dirUp ? scLineUp : scLineDown;
  TcxControlScrollBar* bar = vertical ? FVScrollBar : FHScrollBar;
  // Without a scroll bar object, Scroll is given position 0.
  int pos = bar ? bar->Position() : 0;
  TcxObjectLinkGuard link(this);
  Scroll(vertical ? sbVertical : sbHorizontal, code, pos);
  // Repaints at once, so every step of a wheel turn or of the pointing loop shows.
  if (link.Alive()) Update();
}

UINT_PTR ScrollContentLoopTimerID() { return GScrollContentTimer; }

// Runs a modal loop until Escape, another button, the wheel, a lost capture or the release after a
// real move. Mouse moves set direction and speed; timer ticks do the scrolling, so it goes on
// while the pointer rests.
void TcxControl::ScrollContentLoop() {
  const bool h = IsHScrollBarVisible(), v = IsVScrollBarVisible();
  if (!h && !v) return;
  FScrollingContent = true;
  const HWND window = Handle();
  const TPoint anchor = CursorPos();
  const wchar_t* name = h && v ? L"CX_FULLSCROLLBITMAP" : h ? L"CX_HORSCROLLBITMAP" : L"CX_VERSCROLLBITMAP";
  HINSTANCE instance = GetModuleHandleW(nullptr);
  auto* image = static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  BITMAP info{};
  if (image) GetObjectW(image, sizeof(info), &info);
  // At least 1 by 1, so the anchor window has a valid size even if the bitmap did not load.
  const int width = std::max<int>(info.bmWidth, 1), height = std::max<int>(info.bmHeight, 1);

  // The anchor: a round window with the bitmap, centred where the press was.
  HWND anchorWindow = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC", nullptr,
                                      WS_POPUP, anchor.X - width / 2, anchor.Y - height / 2, width, height, window,
                                      nullptr, instance, nullptr);
  if (anchorWindow) {
    // The system owns the region once it is set, so it is not deleted here, unlike the ellipse
    // used for the frame. The extra 1 makes up for the excluded right and bottom edges.
    SetWindowRgn(anchorWindow, CreateEllipticRgn(0, 0, width + 1, height + 1), FALSE);
    ShowWindow(anchorWindow, SW_SHOWNOACTIVATE);
    HDC dc = GetWindowDC(anchorWindow);
    if (image) {
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, image);
      BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    }
    HRGN ellipse = CreateEllipticRgn(0, 0, width + 1, height + 1);
    FrameRgn(dc, ellipse, GetSysColorBrush(COLOR_WINDOWTEXT), 1, 1);
    DeleteObject(ellipse);
    ReleaseDC(anchorWindow, dc);
  }

  // Covers all monitors, and its origin can be negative: with a 1920 wide monitor left of an equal
  // primary one, it runs from -1920 to 1920.
  const TRect screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                     GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                     GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  TcxDirection direction = dirNone;
  int speed = 1, ticks = 0;
  bool moved = false;
  TPoint last = anchor;
  TCursor cursor = TCursor(ScrollContentCursor(dirNone, h, v));
  ::SetCursor(GetCursorHandle(cursor));
  const UINT_PTR outerTimer = GScrollContentTimer;
  // With no window given, SetTimer picks the id, and the ticks arrive with a null hwnd, as the
  // loop tests.
  GScrollContentTimer = SetTimer(nullptr, 0, kScrollContentInterval, nullptr);
  SetCapture(window);
  TcxObjectLinkGuard link(this);
  auto cleanUp = [&] {
    if (GetCapture() == window) ReleaseCapture();
    // Kills this loop's timer before the outer id is restored; the other order would stop the
    // outer loop's timer.
    KillTimer(nullptr, GScrollContentTimer);
    GScrollContentTimer = outerTimer;
    if (anchorWindow) DestroyWindow(anchorWindow);
    if (image) DeleteObject(image);
    if (link.Alive()) FScrollingContent = false;
  };
  try {
    MSG msg;
    while (link.Alive() && GetCapture() == window && NextMessage(msg)) {
      if (msg.message == WM_PAINT && msg.hwnd == anchorWindow) {
        // The picture was drawn once directly, so the paint is swallowed. Without validation
        // Windows would keep sending WM_PAINT.
        ValidateRect(anchorWindow, nullptr);
        continue;
      }
      // Any other button or the wheel ends the loop; that message is not passed on.
      if (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MOUSEWHEEL && msg.message != WM_MBUTTONUP) break;
      bool done = false;
      if (IsEscape(msg)) {
        done = true;
      } else if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == GScrollContentTimer) {
        ++ticks;
        if (direction != dirNone && IsScrollContentTick(ticks, speed)) ScrollContent(direction);
      } else if (msg.message == WM_MOUSEMOVE) {
        const TPoint p = MessageScreenPoint(msg);
        // Windows can send a move with the pointer at rest; such a message leaves direction and
        // speed alone.
        if (p != last) {
          last = p;
          const TcxScrollContentStep step = CalcScrollContentStep(p, anchor, width, h, v, screen);
          // Stays set once the pointer has been outside, even if it returns to the anchor before
          // the button is released.
          if (step.Outside) moved = true;
          direction = step.Direction;
          speed = step.Speed;
          cursor = TCursor(ScrollContentCursor(direction, h, v));
        }
      } else if (msg.message == WM_MBUTTONUP) {
        // A plain middle click keeps the loop going; a press, move and release ends it.
        done = moved;
      }
      DispatchTaken(msg);
      // Comes after the dispatch, during which the window may have set its own cursor.
      if (msg.message == WM_MOUSEMOVE) ::SetCursor(GetCursorHandle(cursor));
      if (done) break;
    }
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
}
