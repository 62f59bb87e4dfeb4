// Moving a toolbar with the mouse: the bars collection's loop, and what it asks
// of the toolbar: re-docking one toolbar object between a dock's child window
// and a floating pop-up, the grip offset that keeps the cursor on the same
// place of the bar, the positions written back into the bar, and keeping a
// floating bar on some monitor.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>

#include "dxBarDock_win.h"
#include "dxBarQuick_win.h"
#include "dxBar_internal.h"

namespace {

// Runs a toolbar drag as a modal message loop and moves one toolbar object between docks and
// floating while it lasts. DragBarControl puts its state in GMove, calls SetMoving to prepare a
// docked and a floating window, and passes each cursor position to MoveStep, which finds a dock,
// slides the bar or calls Redock to swap windows. Docking a floating bar waits for a timer that
// calls MoveStep again. StartMove must record the grip ratios first, since GetGripOffset scales
// them to each shape. Position writes are held back during the move and made by StoreBarPosition
// when it ends.
bool IsVerticalStyle(TdxBarDockingStyle AStyle) { return AStyle == dsLeft || AStyle == dsRight; }

// Rectangles that only touch do not meet: one ending at x 100 and one starting there give 100 <
// 100, which is false.
bool Meets(const TRect& A, const TRect& B) {
  return std::max(A.Left, B.Left) < std::min(A.Right, B.Right) && std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

BOOL CALLBACK AddMonitorWorkArea(HMONITOR Monitor, HDC, LPRECT, LPARAM Data) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(Monitor, &info))
    reinterpret_cast<std::vector<TRect>*>(Data)->push_back(
        TRect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom});
  // Returning TRUE keeps the enumeration going, so a monitor whose data cannot be read is skipped
  // and does not end the list.
  return TRUE;
}

TPoint CursorPos() {
  POINT p{};
  GetCursorPos(&p);
  return TPoint{p.x, p.y};
}

// The one move running (moves do not nest: the loop holds the mouse).
struct TMoveLoop {
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  // Added to the real cursor to get the point used for docks, and subtracted again wherever the
  // true cursor is needed.
  TPoint DragOffset{};
  TdxBarDockingStyle StartStyle = dsNone;
  UINT_PTR DockingTimer = 0;
  bool DelayedDocking = false;
  // Set at the start of the cleanup, so a timer callback that still arrives does not move the bar.
  bool Ended = false;
  // Ctrl as the last mouse message had it, or pressed since by its key message.
  bool Ctrl = false, CtrlKey = false;
};
// Points to a local of DragBarControl and is null outside a move. It also serves as the test that
// stops a second move from starting.
TMoveLoop* GMove = nullptr;

TdxBarControl* MovedControl() {
  return GMove && GMove->Bar ? static_cast<TdxBarControl*>(GMove->Bar->GetBarControl()) : nullptr;
}

void KillDockingTimer() {
  if (GMove && GMove->DockingTimer) {
    KillTimer(nullptr, GMove->DockingTimer);
    GMove->DockingTimer = 0;
  }
}

void MoveStep(const TPoint& P, bool FromTimer);

void CALLBACK DockingTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  // A timer set with SetTimer repeats, so it is killed on its first call to make the docking delay
  // fire once.
  KillDockingTimer();
  if (!GMove || GMove->Ended) return;
  GMove->DelayedDocking = true;
  const TPoint c = CursorPos();
  // The cursor is read afresh, as it may have left the zone since the timer was set. The offset is
  // added so that MoveStep gets the same kind of point as from the loop.
  MoveStep(TPoint{c.X + GMove->DragOffset.X, c.Y + GMove->DragOffset.Y}, true);
}

// Whether the window of ADock is what shows at P inside its parent's parent (not covered).
bool DockShowsAt(TdxDockControl* ADock, const TPoint& P) {
  if (!ADock->HandleAllocated()) return false;
  HWND parent = GetParent(ADock->Handle());
  HWND outer = parent ? GetParent(parent) : nullptr;
  if (!parent || !outer || (GetWindowLongW(parent, GWL_STYLE) & WS_CHILD) == 0) return true;
  POINT c{P.X, P.Y};
  ScreenToClient(outer, &c);
  // The hit test looks at direct children of the outer window, so the dock counts as showing only
  // if its own parent is the topmost visible child at that point.
  return ChildWindowFromPointEx(outer, c, CWP_SKIPINVISIBLE) == parent;
}

bool FindDockAt(const TPoint& P, TdxBarDockingStyle& T, TdxDockControl*& D) {
  TdxBarManager* manager = GMove->Manager;
  // The first match wins, so where zones overlap the left and right docks go before the top and
  // bottom ones.
  for (TdxBarDockingStyle style : {dsLeft, dsRight, dsTop, dsBottom}) {
    for (int i = 0; i < manager->DockControlCount(); ++i) {
      auto* dock = static_cast<TdxDockControl*>(manager->DockControls(i));
      if (dock->DockingStyle() != style) continue;
      // In the designer a hidden or disabled dock can still take a bar; at run time the dock has
      // to be visible, enabled and on screen.
      if (!manager->IsDesigning() && !(dock->Visible() && dock->Enabled() && dock->HandleAllocated() &&
                                       IsWindowVisible(dock->Handle())))
        continue;
      if (!manager->CanDock(GMove->Bar, style, dock)) continue;
      const TRect zone = dock->GetDockingZoneRect();
      if (P.X < zone.Left || P.X >= zone.Right || P.Y < zone.Top || P.Y >= zone.Bottom) continue;
      if (!DockShowsAt(dock, P)) continue;
      T = style;
      D = dock;
      return true;
    }
  }
  return false;
}

void MoveStep(const TPoint& APoint, bool FromTimer) {
  TdxBarControl* control = MovedControl();
  if (!control) return;
  TdxBarManager* manager = GMove->Manager;
  TdxBar* bar = GMove->Bar;
  TdxBarDockingStyle T = dsNone;
  TdxDockControl* D = nullptr;
  // With Ctrl held the search is skipped and T stays dsNone, which makes the bar float even over a
  // dock.
  if (!GMove->Ctrl) {
    // The shifted point is tried first, which keeps a docked bar in its row during small
    // movements. If it hits no dock, the true cursor position is tried.
    if (!FindDockAt(APoint, T, D))
      FindDockAt(TPoint{APoint.X - GMove->DragOffset.X, APoint.Y - GMove->DragOffset.Y}, T, D);
  }
  if (!manager->CanDock(bar, T, D)) return;
  if (!FromTimer && control->DockingStyle() == dsNone && T != dsNone) {
    // A floating bar docks only once the cursor stayed in the zone a while.
    KillDockingTimer();
    // Each mouse move over a zone restarts the wait, so the bar docks after the cursor has rested.
    // Until then this step goes on as a floating move.
    GMove->DockingTimer = SetTimer(nullptr, 0, UINT(std::max(manager->WaitForDockingTime(), 0)), DockingTimerProc);
    T = dsNone;
    D = nullptr;
  }
  if (FromTimer && !GMove->DelayedDocking) return;
  GMove->DelayedDocking = false;
  TPoint p = APoint;
  // The offset serves docked rows only, so a floating bar is placed from the true cursor.
  if (T == dsNone) p = TPoint{p.X - GMove->DragOffset.X, p.Y - GMove->DragOffset.Y};
  // With the same style and dock no window has to change: the dock shifts the bar, or the floating
  // window is moved so the grip stays under the cursor.
  if (T == control->DockingStyle() && D == control->GetDockControl()) {
    if (D) {
      D->MoveBarControl(control, p);
    } else {
      TPoint grip;
      control->GetGripOffset(dsNone, grip);
      SetWindowPos(control->Handle(), nullptr, p.X - grip.X, p.Y - grip.Y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return;
  }
  control->Hide();
  if (TdxDockControl* old = control->GetDockControl()) {
    old->RemoveBarControl(control, nullptr, false);
    // Rows are visited from last to first, so a row that disappears does not shift the index of
    // those still to be visited.
    for (int r = old->GetRowCount() - 1; r >= 0; --r) old->Row(r)->RemoveBar(bar, true);
    // The recent limit is lifted while the bar is between places, so its next size is not worked
    // out from a shortened list of links.
    if (bar->ItemLinks()) bar->ItemLinks()->SetRecentLinkLimit(-1);
    old->RealignBars();
  }
  // The bar has left its old dock by now, and the new window must be in place before the dock or
  // SetWindowPos below can position it.
  control->Redock(T, D);
  if (D) {
    D->InsertBarControl(control, p, true);
  } else {
    TPoint grip;
    control->GetGripOffset(dsNone, grip);
    TSize size{};
    control->CalcSizeForDockingStyle(dsNone, size);
    SetWindowPos(control->Handle(), nullptr, p.X - grip.X, p.Y - grip.Y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  control->ShowNoActivate();
  control->UpdateAlphaBlend();
}

}  // namespace

// Held in a replaceable function, so the monitor layout used by WMWindowPosChanging can be
// supplied from elsewhere. The default asks the system on each call and thus follows changes of
// display.
std::function<std::vector<TRect>()> TdxBarControl::MonitorWorkAreas = [] {
  std::vector<TRect> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitorWorkArea, LPARAM(&areas));
  return areas;
};

std::function<TRect(const TPoint&)> TdxBarControl::WorkAreaAtPoint = [](const TPoint& P) {
  return GetMonitorWorkAreaAtPoint(P);
};

// Returns true only if R was changed. A rectangle that overlaps a work area even slightly is left
// alone; otherwise it is pushed into the cursor's area with its size kept. With an area 0 to 1920
// wide, a bar at 2000 to 2200 moves to 1720 to 1920.
bool dxBarKeepOnWorkArea(TRect& R, const std::vector<TRect>& WorkAreas, const TRect& CursorArea) {
  for (const TRect& area : WorkAreas)
    if (Meets(R, area)) return false;
  const int w = R.Right - R.Left, h = R.Bottom - R.Top;
  TRect n = R;
  if (R.Right <= CursorArea.Left) n.Left = CursorArea.Left;
  if (R.Bottom <= CursorArea.Top) n.Top = CursorArea.Top;
  if (R.Left >= CursorArea.Right) n.Left = CursorArea.Right - w;
  if (R.Top >= CursorArea.Bottom) n.Top = CursorArea.Bottom - h;
  n.Right = n.Left + w;
  n.Bottom = n.Top + h;
  if (n == R) return false;
  R = n;
  return true;
}

// --- The move loop --------------------------------------------------------------------------

void TdxBars::DragBarControl(TCustomdxBarControl* ABarControl) {
  auto* control = dynamic_cast<TdxBarControl*>(ABarControl);
  // A running move blocks a second one, because both would share GMove and the mouse capture.
  if (!control || !control->Bar() || GMove || !control->CanMove()) return;
  TdxBarManager* manager = FBarManager;
  TCustomForm* form = manager ? manager->GetTopForm() : nullptr;
  if (!form || !form->HandleAllocated()) return;
  // Every form edge can take the bar, even one that holds no bar yet.
  for (TdxBarDockingStyle style : {dsLeft, dsTop, dsRight, dsBottom}) dxBarEdgeDock(manager, style);

  TMoveLoop loop;
  loop.Manager = manager;
  loop.Bar = control->Bar();
  GMove = &loop;
  FMoving = true;
  MovingBarControl = control;
  const TPoint start = CursorPos();
  loop.StartStyle = control->DockingStyle();
  if (TdxDockControl* dock = control->GetDockControl()) {
    // The cursor counts as in the middle of its row, so small moves across keep the row.
    TPoint snapped = start;
    const int row = control->GetRowIndex();
    // The offset is the distance from the cursor to the snapped point, taken across the row only.
    // With the cursor at y 40 and the snapped point at y 46 in a horizontal dock, DragOffset.Y is
    // 6 and X stays 0.
    if (row >= 0) dock->SnapPointToRow(row, false, snapped);
    if (dock->IsVertical()) loop.DragOffset.X = snapped.X - start.X;
    else loop.DragOffset.Y = snapped.Y - start.Y;
  }
  // Copied to the control because GetGripOffset needs it for the style in which the move began.
  control->MoveDragOffset = loop.DragOffset;
  control->SetMoving(true);
  HWND capture = form->Handle();
  // Runs however the loop ends. GMove is cleared only after the timer and the control have been
  // dealt with, as KillDockingTimer and MovedControl both read it.
  TdxBarFinally cleanup([&] {
    loop.Ended = true;
    KillDockingTimer();
    if (GetCapture() == capture) ReleaseCapture();
    if (TdxBarControl* moved = MovedControl()) {
      moved->SetMoving(false);
      if (TdxDockControl* dock = moved->GetDockControl()) dock->UpdateColumnPositions();
    }
    GMove = nullptr;
    FMoving = false;
    MovingBarControl = nullptr;
  });
  SetCapture(capture);
  // No cursor position has these values, so the first mouse message is not taken for a repeat.
  TPoint last{INT_MIN, INT_MIN};
  MSG msg{};
  // Another window taking the mouse ends the move, since the check is made before each message is
  // fetched.
  while (GetCapture() == capture) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // Zero means a quit message, posted again for the outer loop; a negative result is an error
    // and just ends the move.
    if (got <= 0) {
      if (got == 0) PostQuitMessage(int(msg.wParam));
      break;
    }
    if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_CONTROL) {
      loop.CtrlKey = loop.Ctrl = msg.message == WM_KEYDOWN;
      // Ctrl pressed or released decides floating at once, without a move.
      last = TPoint{INT_MIN, INT_MIN};
      const TPoint c = CursorPos();
      POINT client{c.X, c.Y};
      ScreenToClient(capture, &client);
      // The key message is rewritten as a mouse move at the current cursor, so the branch below
      // handles it like any other step. Client coordinates are used because that branch converts
      // them back with ClientToScreen.
      msg.hwnd = capture;
      msg.message = WM_MOUSEMOVE;
      msg.wParam = WPARAM(loop.Ctrl ? MK_CONTROL : 0);
      msg.lParam = MAKELPARAM(client.x, client.y);
      msg.pt = POINT{c.X, c.Y};
    } else if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
      continue;
    }
    if (msg.message == WM_MOUSEMOVE) {
      // Either source is enough: the key message may come before a mouse message that carries the
      // flag, and the flag covers a Ctrl held since before the loop began.
      loop.Ctrl = loop.CtrlKey || (msg.wParam & MK_CONTROL) != 0;
      POINT s{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      ClientToScreen(msg.hwnd, &s);
      const TPoint p{s.x, s.y};
      if (p == last) continue;
      last = p;
      MoveStep(TPoint{p.X + loop.DragOffset.X, p.Y + loop.DragOffset.Y}, false);
      continue;
    }
    if (msg.message == WM_LBUTTONUP) break;
    TranslateMessage(&msg);
    // Dispatching also runs the docking delay, as a timer message with a callback is delivered to
    // DockingTimerProc from here.
    DispatchMessageW(&msg);
  }
}

// --- What the loop asks of the toolbar -------------------------------------------------------

bool TdxBarControl::CanMove() { return FBar && FBar->CanDockAnywhere(); }

// A move keeps both shapes of the toolbar: changing between docked and
// floating swaps windows instead of destroying one and making another.
void TdxBarControl::SetMoving(bool Value) {
  if (FMoving == Value) return;
  TdxBarManager* manager = GetBarManager();
  if (Value && FBar && manager && HandleAllocated() && !IsDestroying()) {
    // While the lock is held WindowPosChanged stops before it touches the bar, so the temporary
    // styles and docks below are not stored as its position.
    IncInternalLock();
    TdxBarFinally unlock([this] { DecInternalLock(); });
    DestroyControls();
    const TdxBarDockingStyle style = DockingStyle();
    TdxDockControl* dock = GetDockControl();
    // The other shape's window, made now while nothing shows it.
    if (style != dsNone) {
      // The object lets go of its live window without destroying it, so HandleNeeded can create a
      // second one for the other shape.
      FKeptDocked = ForgetHandle();
      SetParent(nullptr);
      SetDockControl(nullptr);
      SetDockingStyle(dsNone);
    } else {
      FKeptFloating = ForgetHandle();
      // A floating bar has no dock to build its docked window in, so the left edge dock lends its
      // style and parent for the creation.
      TdxDockControl* left = dxBarEdgeDock(manager, dsLeft);
      SetDockControl(left);
      SetDockingStyle(dsLeft);
      SetParent(left);
    }
    HandleNeeded();
    HWND made = ForgetHandle();
    // Kept out of sight until the move turns the bar into that shape.
    ShowWindow(made, SW_HIDE);
    (style != dsNone ? FKeptFloating : FKeptDocked) = made;
    // The docked spare is taken out of the borrowed dock and waits without a parent until Redock
    // gives it the dock it needs.
    if (style == dsNone) ::SetParent(made, nullptr);
    SetParent(nullptr);
    SetDockControl(dock);
    SetDockingStyle(style);
    // Style and dock are restored first because this call picks the window from DockingStyle.
    TakeBackKeptWindow();
    if (dock) SetParent(dock);
  }
  FMoving = Value;
  SetCursor(Value ? crSizeAll : crDefault);
  ::SetCursor(LoadCursorW(nullptr, Value ? IDC_SIZEALL : IDC_ARROW));
  if (Value) {
    if (HandleAllocated()) Perform(WM_SIZE, 0, 0);
    Rebuild();
    return;
  }
  // The spare window goes unheard: its end must not reach the toolbar.
  HWND spare = DockingStyle() == dsNone ? FKeptDocked : FKeptFloating;
  // Both fields are cleared before the spare is destroyed, so nothing can take back a window that
  // is going away. The window in use stays with the object.
  FKeptDocked = FKeptFloating = nullptr;
  DestroySpareWindow(spare);
  // Comes after FMoving was set to false, because StoreBarPosition returns at once during a move.
  StoreBarPosition();
}

void TdxBarControl::TakeBackKeptWindow() {
  // Chooses by the current style, so a caller must set DockingStyle beforehand. The child controls
  // are made again here, since the swap destroyed them.
  HWND kept = DockingStyle() == dsNone ? FKeptFloating : FKeptDocked;
  if (!kept || !IsWindow(kept)) return;
  TakeBackHandle(kept);
  SetWindowTextW(kept, FBar ? FBar->Caption().c_str() : L"");
  CalcMetrics();
  CreateControls();
  UpdateAlphaBlend();
}

void TdxBarControl::Redock(TdxBarDockingStyle AStyle, TdxDockControl* ADock) {
  TdxBarManager* manager = GetBarManager();
  if (!FBar || !manager || IsDestroying()) return;
  // A docked style without a dock falls back to the form's edge dock for that side.
  if (AStyle != dsNone && !ADock) ADock = dxBarEdgeDock(manager, AStyle);
  IncInternalLock();
  TdxBarFinally unlock([this] { DecInternalLock(); });
  // During a move both windows exist, so the shapes are exchanged. Otherwise the code below
  // destroys the window and creates a new one under the new parent.
  if (FMoving && FKeptDocked && FKeptFloating) {
    if (GetSelectedItemControl()) SetActive(false);
    DestroyControls();
    // The current window is released first, so the changes of parent and style that follow act on
    // the object alone and leave that window alive for a later swap.
    ForgetHandle();
    SetParent(nullptr);
    SetDockControl(AStyle == dsNone ? nullptr : ADock);
    SetDockingStyle(AStyle);
    ::SetParent(FKeptDocked, AStyle == dsNone ? nullptr : ADock->Handle());
    TakeBackKeptWindow();
    if (AStyle != dsNone) SetParent(ADock);
    if (AStyle != dsNone) FBar->WasDocked = true;
    Rebuild();
    return;
  }
  if (GetSelectedItemControl()) SetActive(false);
  DestroyControls();
  if (HandleAllocated()) DestroyHandle();
  SetDockControl(AStyle == dsNone ? nullptr : ADock);
  SetDockingStyle(AStyle);
  SetParent(AStyle == dsNone ? nullptr : ADock);
  if (AStyle != dsNone) FBar->WasDocked = true;
  HandleNeeded();
  Rebuild();
}

// The frame was measured for the grip as it was before the window (or a
// parent) moved: a change of size measures it at the old place too.
void TdxBarControl::UpdateSizeGripFrame() {
  if (FBar && HandleAllocated() && FBar->IsSizeGripShown() != FHasSizeGrip) RefreshFrame();
}

void TdxBarControl::RefreshFrame() {
  UpdateDoubleBuffered();
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Rebuild();
}

// Metrics are measured before the frame is refreshed, since the refresh makes the window ask for
// its frame and then lays out the rows.
void TdxBarControl::UpdateStyleAndRebuild() {
  if (!HandleAllocated() || IsDestroying()) return;
  CalcMetrics();
  RefreshFrame();
}

void TdxBarControl::GetGripOffset(TdxBarDockingStyle AStyle, TPoint& Offset) {
  // In the style where the move began, the grip along the bar is the recorded distance and the one
  // across it is the negated drag offset, which keeps the bar from jumping when it returns there.
  if (FMoving && AStyle != dsNone && GMove && AStyle == GMove->StartStyle) {
    if (IsVerticalStyle(AStyle)) Offset = TPoint{-MoveDragOffset.X, GripRatioY.X};
    else Offset = TPoint{GripRatioX.X, -MoveDragOffset.Y};
    return;
  }
  TSize size{};
  CalcSizeForDockingStyle(AStyle, size);
  // The ratio holds the grip distance in X and the window extent in Y. Grabbed 30 pixels into a
  // width of 300, a shape 200 wide gets 30 * 200 / 300 = 20. A zero extent gives 0 and avoids the
  // division.
  Offset.X = GripRatioX.Y > 0 ? MulDiv(size.cx, GripRatioX.X, GripRatioX.Y) : 0;
  Offset.Y = GripRatioY.Y > 0 ? MulDiv(size.cy, GripRatioY.X, GripRatioY.Y) : 0;
}

void TdxBarControl::StoreBarPosition() {
  TdxBarManager* manager = GetBarManager();
  if (!FBar || !FBar->Visible() || FMoving || !manager || manager->IsDestroying() || !HandleAllocated()) return;
  FStoringPosition = true;
  TdxBarFinally stored([this] { FStoringPosition = false; });
  if (DockingStyle() != dsNone) {
    TdxDockControl* dock = GetDockControl();
    // While a dock's window is being destroyed or hidden bars are being restored, the positions
    // are passing ones and must not replace the stored ones.
    if (!dock || dock->BarHandleDestroying || manager->IsRestoringHiddenBars()) return;
    FBar->SetDockedDockingStyle(DockingStyle());
    // A form edge dock is stored as null, so the style alone identifies it.
    FBar->SetDockedDockControl(dock->IsFormEdgeDock() ? nullptr : dock);
    if (TdxDockCol* col = GetDockCol()) {
      FBar->SetOneOnRow(col->DockRow()->GetColCount() == 1);
      FBar->SetDockedLeft(Left());
      FBar->SetDockedTop(Top());
    }
    return;
  }
  RECT w{};
  GetWindowRect(Handle(), &w);
  FBar->SetFloatLeft(w.left);
  FBar->SetFloatTop(w.top);
  FBar->SetFloatClientWidth(ClientWidth());
  FBar->SetFloatClientHeight(ClientHeight());
}

void TdxBarControl::ApplyNewBounds() {
  // Unchanged bounds send no message, which avoids a needless round of position handling.
  if (!HandleAllocated() || (Left() == NewLeft && Top() == NewTop && Width() == NewWidth && Height() == NewHeight))
    return;
  SetWindowPos(Handle(), nullptr, NewLeft, NewTop, NewWidth, NewHeight, SWP_NOACTIVATE | SWP_NOZORDER);
}

int TdxBarControl::GetRowIndex() {
  int row = 0, col = 0;
  TdxDockControl* dock = DockingStyle() != dsNone ? GetDockControl() : nullptr;
  // Gives 0 for a floating or unknown bar too, so 0 alone does not prove that the bar is in the
  // first row.
  return dock && dock->FindColumn(this, row, col) ? row : 0;
}

int TdxBarControl::GetColIndex() {
  int row = 0, col = 0;
  TdxDockControl* dock = DockingStyle() != dsNone ? GetDockControl() : nullptr;
  return dock && dock->FindColumn(this, row, col) ? col : 0;
}

TdxDockCol* TdxBarControl::GetDockCol() {
  int row = 0, col = 0;
  TdxDockControl* dock = DockingStyle() != dsNone ? GetDockControl() : nullptr;
  // Null when the bar floats or its dock has no column for it; StoreBarPosition tests for this
  // before using the row.
  return dock && dock->FindColumn(this, row, col) ? dock->Row(row)->GetCol(col) : nullptr;
}

void TdxBarControl::WMWindowPosChanging(TMessage& Message) {
  inherited::WndProc(Message);
  auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
  if (DockingStyle() != dsNone || !pos || !HandleAllocated()) return;
  // A change that neither moves nor sizes the window, such as showing it, needs no check against
  // the monitors.
  if ((pos->flags & SWP_NOMOVE) && (pos->flags & SWP_NOSIZE)) return;
  RECT w{};
  GetWindowRect(Handle(), &w);
  // With SWP_NOMOVE or SWP_NOSIZE the matching fields carry no meaning, so the window's present
  // rectangle fills them in.
  const int x = pos->flags & SWP_NOMOVE ? w.left : pos->x, y = pos->flags & SWP_NOMOVE ? w.top : pos->y;
  const int cx = pos->flags & SWP_NOSIZE ? w.right - w.left : pos->cx;
  const int cy = pos->flags & SWP_NOSIZE ? w.bottom - w.top : pos->cy;
  TRect r{x, y, x + cx, y + cy};
  if (!dxBarKeepOnWorkArea(r, MonitorWorkAreas(), WorkAreaAtPoint(CursorPos()))) return;
  pos->x = r.Left;
  pos->y = r.Top;
  // The flag must be cleared, or the system would ignore the corrected position when the request
  // was only to resize.
  pos->flags &= ~UINT(SWP_NOMOVE);
}

void TdxBarControl::WMGetMinMaxInfo(TMessage& Message) {
  inherited::WndProc(Message);
  auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
  if (!info) return;
  info->ptMinTrackSize = POINT{10, 10};
  info->ptMaxSize = info->ptMaxPosition = info->ptMaxTrackSize = POINT{30000, 30000};
}

bool TdxBarManager::CanDock(TdxBar* ABar, TdxBarDockingStyle AStyle, TObject* ADockControl) {
  bool result = !(ABar && ABar->NotDocking().Contains(AStyle));
  auto* dock = dynamic_cast<TdxDockControl*>(ADockControl);
  if (result) {
    // A dock placed by the user decides for itself, while edge docks and floating go by the
    // manager's own set of refused styles.
    if (dock && !dock->IsFormEdgeDock()) result = dock->CanDockBar(ABar);
    else result = !FNotDocking.Contains(AStyle);
  }
  // The handler comes last and gets the result by reference, so it can allow what the rules refuse
  // and the reverse.
  if (OnDocking) OnDocking(ABar, AStyle, ADockControl, result);
  return result;
}

void TdxBarControl::StartMove() {
  TdxBarManager* manager = GetBarManager();
  if (!manager || !HandleAllocated()) return;
  RECT w{};
  GetWindowRect(Handle(), &w);
  const TPoint c = CursorPos();
  // Each ratio pairs the cursor's distance into the window with the window's extent. Both are
  // taken before the loop starts, because the window changes shape during it.
  GripRatioX = TPoint{c.X - w.left, w.right - w.left};
  GripRatioY = TPoint{c.Y - w.top, w.bottom - w.top};
  manager->Bars()->DragBarControl(this);
}

void TdxBarControl::WindowPosChanged(TMessage& Message) {
  inherited::WindowPosChanged(Message);
  if (!FBar || IsInternalLocked()) return;
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  const bool moved = !pos || !(pos->flags & SWP_NOMOVE), sized = !pos || !(pos->flags & SWP_NOSIZE);
  TdxBarObjectGuard guard(this);
  // The bar follows its toolbar: where a move docked or floated the toolbar
  // is where the bar is (nothing changes, and nothing is told, otherwise).
  FBar->DockTo(DockingStyle(), GetDockControl());
  // DockTo may run code that frees the toolbar or parts it from its bar, so both are tested before
  // any member is used again.
  if (!guard.Alive() || !FBar) return;
  // Docked or floating, the bar keeps the place its window has now, so a dock
  // that realigns its rows leaves nothing stale to be saved.
  StoreBarPosition();
  // An open popup follows the mark, whose client bounds are shifted by the window's top left
  // corner to give screen coordinates.
  if ((moved || sized) && FQuickPopup) {
    RECT w{};
    GetWindowRect(Handle(), &w);
    const TRect m = GetMarkBounds();
    FQuickPopup->FollowOwner(TRect{w.left + m.Left, w.top + m.Top, w.left + m.Right, w.top + m.Bottom});
  }
  if (moved || sized) UpdateSizeGripFrame();
  if (pos && (pos->flags & SWP_HIDEWINDOW) && IsPopupWindow() && !IsDestroying()) ResetParentMark();
}
