// The drag of an item or link while the bars are customized: its modal loop,
// the drop target under the pointer, the insertion mark and the drop.
#include <windowsx.h>

#include "dxBarControl_win.h"
#include "dxBarDock_win.h"
#include "dxBarDragInfo_win.h"
#include "dxBarHooks_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

namespace {

TPoint ScreenToClientOf(TCustomdxBarControl* AControl, const TPoint& P) {
  POINT p{P.X, P.Y};
  ScreenToClient(AControl->Handle(), &p);
  return TPoint{p.x, p.y};
}

// A null control gives false, so callers may pass the selected item control without testing for
// it.
bool OpensSubMenu(TdxBarItemControl* AControl) { return dynamic_cast<TdxBarSubItemControl*>(AControl) != nullptr; }

// The bar control of a window, whoever's it is.
TCustomdxBarControl* BarControlOfWindow(HWND AWindow) {
  return dynamic_cast<TCustomdxBarControl*>(FindControl(AWindow));
}

}  // namespace

// A drag that ended normally has already stopped the watch and cleared the flag, so the watch is
// ended here just when it is still on.
TdxBarDragInfo::~TdxBarDragInfo() {
  if (FWatchingLayout) dxBarEndWindowLayoutWatch();
  FreeObjectLink(FOverBarControl);
  FreeObjectLink(FLineBarControl);
}

// The control is reached through an object link whose target can be gone, so the result may be
// null even while a link is held. Ask again after anything that may destroy or rebuild bars.
TCustomdxBarControl* TdxBarDragInfo::OverBarControl() const {
  return FOverBarControl ? static_cast<TCustomdxBarControl*>(FOverBarControl->Target()) : nullptr;
}

TCustomdxBarControl* TdxBarDragInfo::LineBarControl() const {
  return FLineBarControl ? static_cast<TCustomdxBarControl*>(FLineBarControl->Target()) : nullptr;
}

void TdxBarDragInfo::SetOverBarControl(TCustomdxBarControl* Value) {
  // Null compares equal to a link whose target is gone. The second test lets that case through, so
  // that the stale link is freed instead of kept.
  if (Value == OverBarControl() && (Value || !FOverBarControl)) return;
  FreeObjectLink(FOverBarControl);
  FOverBarControl = Value ? CreateObjectLink(Value) : nullptr;
  FPaintMayBeDue = true;
}

// Writes the fields directly, without the refresh or the selection that the single setters bring.
// FOverVertical keeps its value.
void TdxBarDragInfo::SetOverForTest(TCustomdxBarControl* ABarControl, TdxBarItemLink* ALink, bool ABeginGroup,
                                    bool AFirstPart) {
  SetOverBarControl(ABarControl);
  FOverLink = ALink;
  FOverBeginGroup = ABeginGroup;
  FOverFirstPart = AFirstPart;
}

// --- The drag ------------------------------------------------------------------------------

void TdxBarDragInfo::DragItem(TdxBarItem* AItem, TdxBarItemLink* ALink) {
  BeginDrag(AItem, ALink);
  // The guard runs EndDrag on each way out of the loop, so capture, cursor and mark are put back
  // after a drop, a cancel or an exception alike.
  TdxBarFinally end([this] { EndDrag(); });
  RunDragLoop();
}

void TdxBarDragInfo::BeginDrag(TdxBarItem* AItem, TdxBarItemLink* ALink) {
  FDraggedItem = AItem;
  FDraggedLink = ALink;
  if (ALink && ALink->BarControl() && ALink->BarControl()->HandleAllocated()) {
    POINT cursor{};
    GetCursorPos(&cursor);
    // Where inside the item it was grabbed. With the pointer at client x 130 and the item's left
    // edge at 120 the offset is 10; FinishDrop subtracts it to learn how far the item itself was
    // moved.
    const TPoint client = ScreenToClientOf(ALink->BarControl(), TPoint{cursor.x, cursor.y});
    FDragDownPoint = TPoint{client.X - ALink->ItemRect().Left, client.Y - ALink->ItemRect().Top};
  }
  // The cursor from before the drag, which the dgsIdle state brings back.
  FDefaultCursor = GetCursor();
  // Null matches no real cursor handle, so the first refresh of the drag does set its cursor.
  FCursorSet = nullptr;
  FHitWindow = nullptr;
  // The flag keeps begin and end of the watch paired, whether EndDrag or the destructor ends it.
  if (!FWatchingLayout) dxBarBeginWindowLayoutWatch();
  FWatchingLayout = true;
  FCaptureWindow = FManager->GetDragCaptureWindow();
  SetCapture(FCaptureWindow);
  // Mouse messages queued before the capture go to their windows now, so the loop does not take
  // them for moves or the release of this drag.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) DispatchMessageW(&msg);
}

void TdxBarDragInfo::RunDragLoop() {
  TdxBarDesignController* controller = GetBarDesignController();
  if (controller) controller->Dragging = true;
  TdxBarFinally notDragging([controller] {
    if (controller) controller->Dragging = false;
  });
  // The loop lives as long as the capture. If another window takes it, the drag ends without a
  // drop.
  while (GetCapture() == FCaptureWindow) {
    MSG msg;
    const BOOL read = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW returns -1 on an error, when msg holds nothing to act on, and 0 for WM_QUIT.
    if (read == -1) return;
    if (read == 0) {
      // The application's own loop ends on it too.
      PostQuitMessage(int(msg.wParam));
      return;
    }
    switch (msg.message) {
      case WM_KEYDOWN:
        // Key messages are consumed here and reach no window during the drag. Auto-repeat of the
        // key costs nothing, because SetState ignores an unchanged state.
        if (msg.wParam == VK_CONTROL && CanDropHere()) SetState(dgsCopy);
        else if (msg.wParam == VK_ESCAPE) return;
        break;
      case WM_KEYUP:
        if (msg.wParam == VK_CONTROL && CanDropHere()) SetState(dgsMove);
        break;
      case WM_MOUSEMOVE:
        // The move is handled here and not dispatched, so the capture window does not see it. The
        // handler reads the current pointer position instead of the one in the message.
        HandleMouseMove();
        break;
      case WM_LBUTTONUP:
        FinishDrop();
        return;
      default:
        // Paints, timers and the rest must still reach their windows, or the bars would stop
        // redrawing while the loop runs.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
  }
}

void TdxBarDragInfo::HandleMouseMove() {
  POINT cursor{};
  GetCursorPos(&cursor);
  const TPoint p{cursor.x, cursor.y};
  if (HWND list = GetCategoryList()) {
    // LB_SETCURSEL with -1 clears the selection, which is what a drag without an item shows.
    const int category = FDraggedItem ? FDraggedItem->Category() : -1;
    if (WindowFromPoint(cursor) == list) {
      POINT client = cursor;
      ScreenToClient(list, &client);
      const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
      // The high word is nonzero when the point lies outside the list's client area. The count
      // test also covers an empty list, where index 0 would otherwise pass as an item.
      if (HIWORD(hit) == 0 && int(LOWORD(hit)) < int(SendMessageW(list, LB_GETCOUNT, 0, 0))) {
        SendMessageW(list, LB_SETCURSEL, LOWORD(hit), 0);
        SetState(dgsCategory);
      } else {
        SendMessageW(list, LB_SETCURSEL, WPARAM(category), 0);
        SetState(dgsNoDrop);
      }
      return;
    }
    // Off the list, the highlight goes back to the item's own category, undoing what an earlier
    // move over the list selected.
    SendMessageW(list, LB_SETCURSEL, WPARAM(category), 0);
  }
  // The setters below would each refresh cursor and mark, with a half-updated target in between.
  // The lock folds them into one refresh, run by the guard at the end of the method, after the
  // state is chosen.
  LockUpdates();
  TdxBarFinally unlock([this] { UnlockUpdates(); });
  UpdateDragOver(p);
  bool carryOn = true;
  if (TCustomdxBarControl* over = OverBarControl()) {
    const TPoint client = ScreenToClientOf(over, p);
    over->SimulateMouseMove(client.X, client.Y, carryOn);
  }
  // The order decides: a refused target beats Ctrl, and Ctrl beats the separator case. So a link
  // held over itself with Ctrl down is copied, while without Ctrl it adjusts its group start. An
  // empty bar has no FOverLink and ends in dgsMove.
  if (!carryOn || !CanDropHere()) SetState(dgsNoDrop);
  else if (IsCopy()) SetState(dgsCopy);
  else if (FOverLink && FOverLink->Control() && FDraggedLink && (FOverLink == FDraggedLink || IsNoOpMove()))
    SetState(dgsGroupSeparator);
  else SetState(dgsMove);
}

void TdxBarDragInfo::UpdateDragOver(const TPoint& AScreenPoint) {
  TCustomdxBarControl* candidate = BarControlOfWindow(WindowUnderPoint(AScreenPoint));
  // A bar of another manager is refused outright. The scan of this manager's bars is for a window
  // that is no bar control at all.
  if (candidate && candidate->GetBarManager() != FManager) candidate = nullptr;
  else if (!candidate)
    for (int i = 0; i < FManager->Bars()->Count() && !candidate; ++i) {
      TCustomdxBarControl* control = FManager->Bars()->Items(i)->GetBarControl();
      if (control && control->HandleAllocated() && control->IsMouseOverWindow()) candidate = control;
    }
  if (candidate && !candidate->AllowsItemCustomizing()) candidate = nullptr;
  // The bar control goes first, because SetOverLink selects the link's control in whatever
  // OverBarControl returns.
  SetOverBarControl(candidate);
  TdxBarItemLink* link = nullptr;
  bool vertical = false, before = false, atSeparator = false;
  if (candidate) candidate->HitTestInsertion(ScreenToClientOf(candidate, AScreenPoint), link, vertical, before, atSeparator);
  SetOverLink(link);
  SetOverBeginGroup(atSeparator);
  SetOverFirstPart(before);
  SetOverVertical(vertical);
}

// The deepest window under the point, disabled ones too: a bar stays a drop
// target inside a form that waits (disabled) while another manager is
// customized. Finding it asks the server and sends the hit test through the
// thread's hooks on every step of the drag. Its answer stays while the point stays
// inside the same bar control window (one without child windows or a window
// region) and no window of the thread has appeared, gone or moved since.
HWND TdxBarDragInfo::WindowUnderPoint(const TPoint& AScreenPoint) {
  const POINT p{AScreenPoint.X, AScreenPoint.Y};
  const unsigned stamp = dxBarWindowLayoutStamp();
  // A stamp of 0 means no answer may be reused: it neither reads the kept window here nor fills it
  // below.
  if (FHitWindow && stamp != 0 && stamp == FHitStamp && PtInRect(&FHitRect, p)) return FHitWindow;
  // Cleared before the new search, since GetWindowRect below writes straight into FHitRect; a
  // failure there must not leave an old window beside a changed rectangle.
  FHitWindow = nullptr;
  const HWND window = FindDeepestWindowAtPoint(AScreenPoint);
  RECT region{};
  // GetWindowRgnBox returns ERROR for a window without a region, which is the case wanted here:
  // the whole rectangle then belongs to the window.
  if (stamp != 0 && BarControlOfWindow(window) && !GetWindow(window, GW_CHILD) &&
      GetWindowRgnBox(window, &region) == ERROR && GetWindowRect(window, &FHitRect)) {
    FHitWindow = window;
    FHitStamp = stamp;
  }
  return window;
}

void TdxBarDragInfo::SetOverLink(TdxBarItemLink* Value) {
  if (Value == FOverLink) return;
  FOverLink = Value;
  FPaintMayBeDue = true;
  if (Value) {
    // The mark is inverted pixels. Were the selection painted over it first, the later erasing
    // would invert fresh pixels and leave a stray mark, so it goes now, even under the update
    // lock.
    ShowDragLine(false);
    TCustomdxBarControl* over = OverBarControl();
    TdxBarItemControl* control = Value->Control();
    if (over && control) {
      // An item with a submenu, or a move away from one, takes the mouse's way of selecting. Other
      // items are selected directly in the manager and the bar control.
      if (OpensSubMenu(control) || OpensSubMenu(over->GetSelectedItemControl())) {
        over->SelectItemControlByMouse(control);
      } else {
        FManager->SelectItemControl(control);
        over->SelectItemControl(control);
        over->SetSelectedLink(Value);
      }
      // The new selection is painted before RefreshCursorAndLine inverts pixels on top of it.
      DispatchPendingPaintMessages();
    }
  }
  RefreshCursorAndLine();
}

void TdxBarDragInfo::SetOverBeginGroup(bool Value) {
  if (Value == FOverBeginGroup) return;
  FOverBeginGroup = Value;
  RefreshCursorAndLine();
}

void TdxBarDragInfo::SetOverFirstPart(bool Value) {
  if (Value == FOverFirstPart) return;
  FOverFirstPart = Value;
  RefreshCursorAndLine();
}

void TdxBarDragInfo::SetOverVertical(bool Value) {
  if (Value == FOverVertical) return;
  FOverVertical = Value;
  RefreshCursorAndLine();
}

void TdxBarDragInfo::SetState(TdxBarDragState Value) {
  if (Value == FState) return;
  FState = Value;
  RefreshCursorAndLine();
}

void TdxBarDragInfo::UnlockUpdates() {
  // An unlock without a lock does nothing. While outer locks remain, the refresh below merely
  // notes itself as pending; the outermost unlock carries it out.
  if (FLockCount <= 0) return;
  --FLockCount;
  RefreshCursorAndLine();
}

// --- Queries -------------------------------------------------------------------------------

bool TdxBarDragInfo::CanDropHere() const {
  // A drop needs either a link that has a control, to give the position, or a bar that shows no
  // links, where position does not matter.
  if (FOverLink && FOverLink->Control()) return true;
  TCustomdxBarControl* over = OverBarControl();
  return over && over->ItemLinks() && over->ItemLinks()->GetShownLinkCount() == 0;
}

// Reads the key as it is now, not as of the last message taken from the queue. An item without a
// link has nothing to move, so it counts as a copy.
bool TdxBarDragInfo::IsCopy() const { return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0 || !FDraggedLink; }

bool TdxBarDragInfo::IsNoOpMove() const {
  if (!CanDropHere()) return true;
  if (!FDraggedLink) return false;
  // Dropping a link on itself changes nothing, except ahead of its own separator: there it would
  // lose its group start and join the group before.
  if (FOverLink == FDraggedLink && !(FOverBeginGroup && FOverFirstPart)) return true;
  TdxBarItemLinks* links = FDraggedLink->GetLinks();
  const int shown = FDraggedLink->GetShownIndex();
  // With A, B, C shown and B dragged, the end of A is the gap B already fills. It is still a real
  // move if B begins a group, because the dropped link would join A's group.
  if (links && shown > 0 && links->GetShownLink(shown - 1) == FOverLink)
    return !FDraggedLink->BeginGroup() && !FOverBeginGroup && !FOverFirstPart;
  // The start of C is likewise the gap behind B. On the separator before C nothing changes; past
  // it, or on C itself when C begins a group, B would become the first of C's group, which is a
  // move.
  if (links && shown >= 0 && shown + 1 < links->GetShownLinkCount() && links->GetShownLink(shown + 1) == FOverLink)
    return FOverFirstPart && (FOverBeginGroup || !FOverLink->BeginGroup());
  return false;
}

// --- Cursor and insertion mark -------------------------------------------------------------

void TdxBarDragInfo::RefreshCursorAndLine() {
  // The outermost UnlockUpdates calls again, so nothing is lost by leaving here.
  if (FLockCount > 0) {
    FUpdatePending = true;
    return;
  }
  // Hiding the mark and drawing it at its new place share one window DC.
  ++FLineDCHolds;
  // The count lets DrawLine keep the DC between the two calls; the last holder gives it back,
  // however the method is left.
  TdxBarFinally release([this] {
    if (--FLineDCHolds == 0) ReleaseLineDC();
  });
  TCursor cursor = crdxBarDrag;
  switch (FState) {
    case dgsNoDrop:
      ShowDragLine(false);
      // Forgetting the link makes a return to the same one count as a change, so SetOverLink
      // selects it again.
      FOverLink = nullptr;
      cursor = crdxBarDragNoDrop;
      break;
    case dgsGroupSeparator:
      ShowDragLine(false);
      break;
    case dgsCategory:
      break;
    case dgsCopy:
      // Showing a mark that is already visible does nothing, so it must be hidden first to move to
      // its new place.
      ShowDragLine(false);
      ShowDragLine(true);
      cursor = crdxBarDragCopy;
      break;
    case dgsMove:
      ShowDragLine(false);
      if (!IsNoOpMove()) ShowDragLine(true);
      break;
    case dgsIdle:
      ShowDragLine(false);
      break;
  }
  // Each set is a server request; with the mouse captured no window sets
  // another cursor in between, so an unchanged one is not set again.
  const HCURSOR handle = FState == dgsIdle ? FDefaultCursor : GetCursorHandle(cursor);
  // Idle sets the cursor regardless and then clears the memory of it, since from there on other
  // windows may change it.
  if (handle != FCursorSet || FState == dgsIdle) ::SetCursor(handle);
  FCursorSet = FState == dgsIdle ? nullptr : handle;
  FUpdatePending = false;
}

void TdxBarDragInfo::ShowDragLine(bool Visible) {
  // Drawing inverts, so a second drawing would erase. This test keeps drawings and erasings
  // strictly in turn.
  if (Visible == FLineVisible) return;
  if (Visible) {
    TCustomdxBarControl* over = OverBarControl();
    if (!over || !over->HandleAllocated()) return;
    // A paint still due would cover the inverted mark and leave its erasing
    // to draw it anew: once the pointer has come to another link (rows were
    // selected, a menu may have opened), the window is brought up to date first.
    if (FPaintMayBeDue) UpdateWindow(over->Handle());
    FPaintMayBeDue = false;
    FreeObjectLink(FLineBarControl);
    FLineBarControl = CreateObjectLink(over);
    // The place is fixed here and kept until the mark is hidden. Erasing reuses it, so it hits the
    // same pixels even if the link under the pointer has changed meanwhile.
    PlaceLine();
    FLineVisible = true;
    DrawLine();
  } else {
    FLineVisible = false;
    // If the bar control is gone, its window and the mark went with it and there is nothing to
    // erase.
    if (LineBarControl()) DrawLine();
    FreeObjectLink(FLineBarControl);
    FLineBarControl = nullptr;
  }
}

void TdxBarDragInfo::PlaceLine() {
  FLineVertical = FOverVertical;
  TdxBarItemLink* link = FOverLink;
  if (!link) {
    // Without a link the bar is empty, and the mark stands at the start of its client area.
    FLineFirstPart = true;
    TCustomdxBarControl* over = OverBarControl();
    FLineRect = TRect{0, 0, over->ClientWidth(), over->ClientHeight()};
    return;
  }
  TdxBarItemLinks* links = link->GetLinks();
  const int shown = link->GetShownIndex();
  FLineFirstPart = FOverFirstPart;
  // The mark hugs the link beside the pointer's half of the separator. On the first half of the
  // separator between B and C it stands at the end of B, on the second half at the start of C,
  // hence the flip.
  if (FOverBeginGroup) {
    if (FLineFirstPart && links && shown > 0) link = links->GetShownLink(shown - 1);
    FLineFirstPart = !FLineFirstPart;
  } else if (!FLineFirstPart && links) {
    // The gap between A and B gets one mark, whether the pointer is on A's end or B's start: the
    // mark moves to B's start. It stays at A's end if B is in the next row or behind a separator,
    // where B's start is another place.
    const bool lastInRow = link->Control() && link->Control()->LastInRow;
    TdxBarItemLink* next = shown >= 0 ? links->GetShownLink(shown + 1) : nullptr;
    if (next && !lastInRow && !next->BeginGroup()) {
      link = next;
      FLineFirstPart = true;
    }
  }
  FLineRect = link->ItemRect();
}

void TdxBarDragInfo::DrawLine() {
  TCustomdxBarControl* control = LineBarControl();
  if (!control || !control->HandleAllocated()) return;
  // A DC held from the erasing serves the drawing too, as long as both are in the same window.
  if (FLineDCWindow != control->Handle()) {
    ReleaseLineDC();
    FLineDC = GetDC(control->Handle());
    if (!FLineDC) return;
    FLineDCWindow = control->Handle();
  }
  DrawInsertionMark(FLineDC, FLineRect, FLineVertical, FLineFirstPart);
  if (FLineDCHolds == 0) ReleaseLineDC();
}

void TdxBarDragInfo::ReleaseLineDC() {
  if (FLineDC) ReleaseDC(FLineDCWindow, FLineDC);
  FLineDC = nullptr;
  FLineDCWindow = nullptr;
}

// Draws an I-shaped mark six pixels thick, lying across the flow of the items. In a horizontal bar
// with Left 100, Top 0 and Bottom 22, the stem fills x 102 and 103 from y 2 to 19, and the caps
// take rows 0, 1, 20 and 21.
void TdxBarDragInfo::DrawInsertionMark(HDC DC, const TRect& R, bool Vertical, bool FirstPart) {
  POINT lines[6][2];
  if (Vertical) {
    // The mark stays inside the item: it starts at the leading edge, or six pixels before the
    // trailing one.
    const int t = FirstPart ? R.Top : R.Bottom - 6;
    const POINT v[6][2] = {{{R.Left, t}, {R.Left, t + 6}},
                           {{R.Left + 1, t + 1}, {R.Left + 1, t + 5}},
                           {{R.Left + 2, t + 2}, {R.Right - 2, t + 2}},
                           {{R.Left + 2, t + 3}, {R.Right - 2, t + 3}},
                           {{R.Right - 2, t + 1}, {R.Right - 2, t + 5}},
                           {{R.Right - 1, t}, {R.Right - 1, t + 6}}};
    std::copy(&v[0][0], &v[0][0] + 12, &lines[0][0]);
  } else {
    const int l = FirstPart ? R.Left : R.Right - 6;
    const POINT h[6][2] = {{{l, R.Top}, {l + 6, R.Top}},
                           {{l + 1, R.Top + 1}, {l + 5, R.Top + 1}},
                           {{l + 2, R.Top + 2}, {l + 2, R.Bottom - 2}},
                           {{l + 3, R.Top + 2}, {l + 3, R.Bottom - 2}},
                           {{l + 1, R.Bottom - 2}, {l + 5, R.Bottom - 2}},
                           {{l, R.Bottom - 1}, {l + 6, R.Bottom - 1}}};
    std::copy(&h[0][0], &h[0][0] + 12, &lines[0][0]);
  }
  // The six strokes touch no pixel twice, so one call inverts them as six would.
  static const DWORD counts[6] = {2, 2, 2, 2, 2, 2};
  // R2_NOT ignores the pen colour and inverts what is there, so drawing the same strokes again
  // restores the pixels.
  SetROP2(DC, R2_NOT);
  PolyPolyline(DC, &lines[0][0], counts, 6);
  SetROP2(DC, R2_COPYPEN);
}

// --- The drop ------------------------------------------------------------------------------

void TdxBarDragInfo::RemoveLink(TdxBarItemLink* ALink) {
  // Must come before Free, as it works from the link that is about to go. Callers clear
  // FDraggedLink first, because EndDrag would otherwise use the freed link.
  ALink->ToggleNextBeginGroup();
  ALink->Free();
  FManager->NotifyModified();
}

void TdxBarDragInfo::FinishDrop() {
  switch (FState) {
    case dgsNoDrop:
      // A link released where it cannot be dropped is removed from its bar. An item dragged
      // without a link is left alone.
      if (FDraggedLink) {
        TdxBarItemLink* link = FDraggedLink;
        FDraggedLink = nullptr;
        RemoveLink(link);
      }
      break;
    case dgsGroupSeparator: {
      TdxBarItemLink* link = FDraggedLink;
      TCustomdxBarControl* bar = link ? link->BarControl() : nullptr;
      if (!bar || !bar->HandleAllocated()) break;
      POINT cursor{};
      GetCursorPos(&cursor);
      const TPoint client = ScreenToClientOf(bar, TPoint{cursor.x, cursor.y});
      TCustomdxBarControl* over = OverBarControl();
      const bool vertical = over ? over->IsVerticalLayout() : bar->IsVerticalLayout();
      // How far the item moved from where it was grabbed. With the item at 120, a grab offset of
      // 10 and a release at 136, the difference is 6 and the link begins a group; released at 124
      // it is -6 and the group start is taken away.
      const int difference = vertical ? client.Y - link->ItemRect().Top - FDragDownPoint.Y
                                      : client.X - link->ItemRect().Left - FDragDownPoint.X;
      // Up to three pixels either way counts as a click, not as a wish to change the group.
      if (std::abs(difference) <= 3) break;
      // The link already is as the direction asks, so it is selected and nothing is modified.
      if ((difference > 0) == link->BeginGroup()) {
        bar->SelectItemControl(link->Control());
      } else {
        bar->SetSelectedLink(link);
        FManager->SelectItemControl(link->Control());
        link->SetBeginGroup(difference > 0);
      }
      break;
    }
    case dgsCategory:
      if (HWND list = GetCategoryList()) {
        const int index = int(SendMessageW(list, LB_GETCURSEL, 0, 0));
        if (FDraggedItem && index >= 0 && index != FDraggedItem->Category()) FDraggedItem->SetCategory(index);
      }
      break;
    case dgsCopy:
    case dgsMove: {
      // Erases the mark and restores the cursor before the links change and the bars repaint.
      // Unlike dgsNoDrop, idle leaves FOverLink alone, and Drop still needs it.
      SetState(dgsIdle);
      Drop();
      break;
    }
    case dgsIdle:
      break;
  }
}

void TdxBarDragInfo::Drop() {
  TCustomdxBarControl* over = OverBarControl();
  TdxBarItemLinks* links = over ? over->ItemLinks() : nullptr;
  if (!links) return;
  // Ctrl is read once, at the release, so the state last shown does not decide between copy and
  // move.
  const bool copy = IsCopy();
  TdxBarItemLink* newLink = nullptr;
  {
    FManager->LockDesignerModified();
    FManager->LockUpdate(true);
    links->BeginUpdate();
    // Undone in reverse order at the end of this block, before the new link's control is asked for
    // below.
    TdxBarFinally unlock([&] {
      links->EndUpdate();
      FManager->UnlockUpdate(true, true);
      FManager->UnlockDesignerModified(true);
    });
    newLink = links->AddLink();
    newLink->MarkAsRecentlyUsed(true);
    if (FDraggedLink) {
      newLink->Assign(FDraggedLink);
      // Assign may bring the old link's group start along; at the new place the position decides
      // that instead.
      newLink->SetBeginGroup(false);
    } else {
      newLink->SetItem(FDraggedItem);
    }
    if (FOverLink) {
      // The new link becomes the first of a group when dropped behind the separator or on the
      // first part of a link that begins one. It takes the flag over, or the separator would stand
      // between the two.
      const bool takeOver = (FOverBeginGroup && !FOverFirstPart) ||
                            (!FOverBeginGroup && FOverFirstPart && FOverLink->BeginGroup());
      // The new link was added at the end, so moving it does not shift the index read here. Over a
      // link at index 3, its second part gives 4; its first part, or either side of its separator,
      // gives 3.
      newLink->SetIndex(FOverLink->Index() + (!FOverBeginGroup && !FOverFirstPart ? 1 : 0));
      if (takeOver) {
        newLink->SetBeginGroup(true);
        FOverLink->SetBeginGroup(false);
      }
    }
    // The old link goes last, after it was copied and the position taken. It may be FOverLink
    // itself, so nothing below may use FOverLink.
    if (!copy && FDraggedLink) {
      TdxBarItemLink* old = FDraggedLink;
      FDraggedLink = nullptr;
      RemoveLink(old);
    }
  }
  // Ending the updates may have cost the bar its control, so it is fetched again through the
  // object link.
  over = OverBarControl();
  if (!over) return;
  if (TdxBarItemControl* control = newLink->Control()) {
    FManager->SelectItemControl(control);
    over->SetSelectedLink(newLink);
    TCustomdxBarControl* active = GetActiveBarControl();
    // If another bar control was active, its chain is closed and the focus moves to the target,
    // provided that is a TdxBarControl.
    if (active && active != over && dynamic_cast<TdxBarControl*>(over)) {
      active->CloseUpChain();
      over->TakeFocus(control);
    }
  }
  // The dropped link is what the user works on next: the customization
  // form's lists and the link's frame show it selected.
  if (TdxBarDesignController* controller = GetBarDesignController()) controller->SelectSelectableItem(newLink, 0);
}

void TdxBarDragInfo::EndDrag() {
  // Capture may already be with another window, which must then keep it.
  if (FCaptureWindow && GetCapture() == FCaptureWindow) ReleaseCapture();
  SetState(dgsIdle);
  // SetState returns early when the state is idle already, so the mark is hidden here in its own
  // right.
  ShowDragLine(false);
  if (SourceWindow) {
    DestroyWindow(SourceWindow);
    SourceWindow = nullptr;
  }
  // After a move or a removal FDraggedLink is null, so this reaches a link that still exists.
  if (FDraggedLink && FDraggedLink->Control()) FDraggedLink->Control()->Repaint();
  FDraggedItem = nullptr;
  FDraggedLink = nullptr;
  FOverLink = nullptr;
  SetOverBarControl(nullptr);
  FreeObjectLink(FLineBarControl);
  FLineBarControl = nullptr;
  FCaptureWindow = nullptr;
  FHitWindow = nullptr;
  if (FWatchingLayout) dxBarEndWindowLayoutWatch();
  FWatchingLayout = false;
}

// --- The manager's side --------------------------------------------------------------------

bool TdxBarManager::IsDragging() const { return FDragInfo && FDragInfo->State() != dgsIdle; }
TdxBarItem* TdxBarManager::GetDraggingItem() const { return FDragInfo ? FDragInfo->DraggedItem() : nullptr; }
TdxBarItemLink* TdxBarManager::GetDraggingItemLink() const { return FDragInfo ? FDragInfo->DraggedLink() : nullptr; }
void TdxBarManager::SetDraggingItem(TdxBarItem* Value) { FDragInfo->SetDraggedItem(Value); }
void TdxBarManager::SetDraggingItemLink(TdxBarItemLink* Value) { FDragInfo->SetDraggedLink(Value); }
void TdxBarManager::DragItem(TdxBarItem* AItem, TdxBarItemLink* ALink) { FDragInfo->DragItem(AItem, ALink); }

// Chooses the customization form first, then the application's window if it is visible, then the
// owner's window. The result is null if none of them is there.
HWND TdxBarManager::GetDragCaptureWindow() const {
  // While the customization form is open the drag is its work, whether an
  // item comes from its lists or a link moves between toolbars.
  if (FInCustomizing)
    if (HWND form = dxBarCustomizationFormWindow()) return form;
  if (Application && Application->Handle() && IsWindowVisible(Application->Handle())) return Application->Handle();
  auto* owner = dynamic_cast<TWinControl*>(Owner());
  return owner ? owner->Handle() : nullptr;
}
