// Menus that show recently used items first: the expand mark at the bottom,
// the timers and keys that expand the menu in place to all its rows, and the
// lighter background of the rows shown only by the expansion. Menus of a
// detachable sub-item: the detach caption and the drag that tears them off.
#include <windows.h>

#include <algorithm>

#include "dxBarDock_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

namespace {

// Keeps a menu in one of two states, limited to its recent rows or expanded, and turns the first
// into the second by destroying the window and showing it again. Timers, keys and accelerators
// meet in SetMarkState, where state 2 asks for Reexpand, which raises the shared expanded flag
// that SetRecentLimit and MarkRecentRuns read. Rows flagged by MarkRecentRuns are painted with the
// brush and palette that BuildNonRecentBrush makes, so these must exist before painting.
// DetachDrag runs its own message loop and outlives the menu's window, which is why it works from
// local copies and object guards.
TdxBarColorDepthFunc GColorDepthFunc = nullptr;

// Left and top edges count as inside, right and bottom do not, so two adjoining rectangles never
// both claim a point.
bool PointIn(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

}  // namespace

// Each channel rises by 20 and stops at 255, so a light face cannot wrap round to dark: 212 gives
// 232, while 250 would give 270 and becomes 255.
COLORREF dxBarNonRecentColor(COLORREF Face) {
  auto up = [](int Part) { return std::min(Part + 20, 255); };
  return RGB(up(GetRValue(Face)), up(GetGValue(Face)), up(GetBValue(Face)));
}

// Returns the function it replaces so the caller can put it back. With null set,
// BuildNonRecentBrush asks the screen for its depth.
TdxBarColorDepthFunc SetdxBarMenuColorDepthFunc(TdxBarColorDepthFunc Func) {
  TdxBarColorDepthFunc previous = GColorDepthFunc;
  GColorDepthFunc = Func;
  return previous;
}

// --- The light brush -----------------------------------------------------------------------

void TdxBarSubMenuControl::BuildNonRecentBrush() {
  // The old brush and palette go first, so calling this again after a colour or depth change leaks
  // neither.
  DeleteNonRecentBrush();
  const COLORREF color = dxBarNonRecentColor(GetSysColor(COLOR_BTNFACE));
  TdxBarManager* manager = GetBarManager();
  const int depth = GColorDepthFunc ? GColorDepthFunc() : ScreenColorDepth();
  if (manager && manager->CanShowRecentItemsFirst() && depth <= 8) {
    // A display of 256 colours or fewer shows the exact colour only through a palette of its own.
    struct {
      WORD Version, Count;
      PALETTEENTRY Entry;
    } palette{0x300, 1, {GetRValue(color), GetGValue(color), GetBValue(color), 0}};
    FNonRecentPalette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
    // The brush names entry 0 of whatever palette the device context holds, not a colour. It shows
    // the right shade only while FNonRecentPalette is selected, which PaintItemControl sees to.
    FNonRecentBrush = CreateSolidBrush(PALETTEINDEX(0));
  } else {
    FNonRecentBrush = CreateSolidBrush(color);
  }
}

void TdxBarSubMenuControl::DeleteNonRecentBrush() {
  if (FNonRecentBrush) DeleteObject(FNonRecentBrush);
  if (FNonRecentPalette) DeleteObject(FNonRecentPalette);
  // Both handles are cleared because PaintItemControl tests them, and a second call must not
  // delete them again.
  FNonRecentBrush = nullptr;
  FNonRecentPalette = nullptr;
}

// --- Recent mode ---------------------------------------------------------------------------

bool TdxBarSubMenuControl::RecentMode() {
  TdxBarManager* manager = GetBarManager();
  return manager && manager->CanShowRecentItemsFirst() && ItemLinks() && ItemLinks()->UsesRecentItems();
}

void TdxBarSubMenuControl::SetRecentLimit() {
  TdxBarItemLinks* links = ItemLinks();
  if (!links) return;
  // A limit of -1 means that no row is held back. It is set both for menus outside recent mode and
  // for expanded ones, so a limit left from an earlier showing is lifted here.
  links->SetRecentLinkLimit(RecentMode() && !dxBarMenusExpanded() ? links->GetRecentLinkCount() : -1);
}

void TdxBarSubMenuControl::MarkRecentRuns() {
  TdxBarItemLinks* links = ItemLinks();
  if (!links) return;
  // Outside the expanded state both flags are written as false for each row that has a control,
  // which wipes the marks of an earlier pass.
  const bool expanded = dxBarMenusExpanded() && RecentMode();
  int recentCount = links->GetRecentLinkCount();
  // With no recent count of its own the list counts as wholly recent, so the comparison below is
  // meant to flag no row.
  if (recentCount == -1) recentCount = links->GetVisibleLinkCount();
  bool previous = false;
  for (int i = std::max(FFirstRowIndex, 0); i < links->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = links->GetShownLink(i);
    TdxBarItemControl* control = link->Control();
    if (!control) continue;
    control->ShownByExpansion = expanded && link->GetRecentIndex() >= recentCount;
    // A run starts where the flag differs from the row above. With a recent count of 2 and rows of
    // recent index 0, 5, 1, 6, the flags are no, yes, no, yes, so the second, third and fourth
    // rows each start a run. The first row has nothing above it and is left out here.
    control->StartsRecentRun = expanded && i > std::max(FFirstRowIndex, 0) && control->ShownByExpansion != previous;
    // Under a detach caption the first row does have something above it, so a first row shown by
    // the expansion starts a run as well.
    if (i == std::max(FFirstRowIndex, 0) && ShowsDetachCaption() && control->ShownByExpansion)
      control->StartsRecentRun = true;
    previous = control->ShownByExpansion;
  }
}

// --- The expand mark -----------------------------------------------------------------------

bool TdxBarSubMenuControl::HasMark() {
  TdxBarItemLinks* links = ItemLinks();
  // The mark stands for rows that exist but are held back: fewer shown than visible. Once the
  // limit is lifted the two counts meet and the mark goes.
  return links && RecentMode() && links->GetShownLinkCount() < links->GetVisibleLinkCount();
}

// The mark fills the bottom of the client area, right of the side band. With a client of 200 by
// 300, an outer border of 2, a mark size of 16 and no band, the margin is 3 and the result runs
// from (3, 281) to (197, 297).
TRect TdxBarSubMenuControl::MarkRect() {
  const TRect client = ClientRect();
  const int margin = GetPainter()->SubMenuOuterBorder() + 1;
  const int size = GetPainter()->MarkSize();
  const int left = client.Left + margin + SideBandWidth();
  return TRect{left, client.Bottom - margin - size, client.Right - margin, client.Bottom - margin};
}

bool TdxBarSubMenuControl::CanStartExpandTimer() {
  TdxBarManager* manager = GetBarManager();
  return IsActive() && manager && manager->CanShowRecentItemsFirst() && !dxBarMenusExpanded() &&
         manager->ShowFullMenusAfterDelay() && HandleAllocated();
}

void TdxBarSubMenuControl::StartExpandTimer(UINT_PTR Id, UINT Interval) {
  // One field holds the pending timer's id, so the former timer must be stopped before the id is
  // overwritten, or nothing could kill it later.
  KillExpandTimer();
  FDelayedExpandTimer = Id;
  SetTimer(Handle(), Id, Interval, nullptr);
}

void TdxBarSubMenuControl::KillExpandTimer() {
  if (!FDelayedExpandTimer) return;
  // The timer belongs to the window. When the window is gone there is nothing to stop, and only
  // the id is cleared.
  if (HandleAllocated()) KillTimer(Handle(), FDelayedExpandTimer);
  FDelayedExpandTimer = 0;
}

void TdxBarSubMenuControl::ExpandTimerTick(UINT_PTR Id) {
  // A window timer repeats until killed, so killing it first makes each wait fire once. It also
  // has to precede SetMarkState, which may start a new timer or destroy the window.
  KillExpandTimer();
  // The mark turns hot only while no child menu is open.
  if (Id == dxBarHotMarkTimerId && ChildBar()) return;
  SetMarkState(Id == dxBarExpandTimerId ? 2 : 1);
}

// States 0 and 1 are the plain and the hot mark and are stored. State 2 is a request to expand and
// is never stored: Reexpand sets the field back to 0 itself.
void TdxBarSubMenuControl::SetMarkState(int AState) {
  TdxBarManager* manager = GetBarManager();
  if (IsCustomizing() || !manager || !manager->CanShowRecentItemsFirst() || AState == FMarkState) return;
  if (AState == 1)
    if (TdxBarItemControl* selected = GetSelectedItemControl(); selected && selected->IsWindowed() && selected->IsActive())
      AState = 0;
  // The test is repeated because the active windowed control above may have turned a request for 1
  // into 0, which can be the state already held.
  if (AState == FMarkState) return;
  if (AState == 2) {
    if (HasMark()) Reexpand();
    return;
  }
  FMarkState = AState;
  if (HandleAllocated()) {
    const TRect r = MarkRect();
    InvalidateRect(Handle(), reinterpret_cast<const RECT*>(&r), FALSE);
  }
  // With delayed expansion on, a hot mark under the cursor starts the countdown and leaving it
  // stops the countdown. With it off, a hint tells the user about the mark instead.
  if (manager->ShowFullMenusAfterDelay()) {
    KillExpandTimer();
    POINT cursor{};
    GetCursorPos(&cursor);
    if (AState == 1 && HandleAllocated() && PointIn(MarkRect(), ScreenToClient(TPoint{cursor.x, cursor.y})))
      StartExpandTimer(dxBarExpandTimerId, UINT(dxBarHintWindow() ? dxBarHintWindow()->GetShowPause() : 1000));
  } else if (AState == 1) {
    manager->UpdateHint(true, ResolveResourceString(&dxSBAR_EXPAND), this);
  } else {
    manager->HideHint();
  }
}

// The menu reopens at its anchor with all its rows; the chain stays active meanwhile.
void TdxBarSubMenuControl::Reexpand() {
  // The flag is raised before the window is rebuilt, because SetRecentLimit and MarkRecentRuns
  // read it to decide which rows the new window shows and how they are marked.
  SetdxBarMenusExpanded(true);
  FMarkState = 0;
  AnimateOpening = true;
  FReexpanding = true;
  // Showing the menu can run code that frees it, so the flag is reset on the way out only if the
  // object still lives.
  TdxBarObjectGuard guard(this);
  TdxBarFinally clear([&] {
    if (guard.Alive()) FReexpanding = false;
  });
  DestroyHandle();
  // The menu returns to its stored anchor, not to where the old window stood, since the position
  // has to be worked out afresh for the taller content.
  SetBounds(FAnchorLeft, FAnchorTop, Width(), Height());
  ShowAnimated();
}

bool TdxBarSubMenuControl::HandleMarkKey(uint16_t Key) {
  if ((Key != VK_DOWN && Key != VK_TAB) || !HasMark()) return false;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0, alt = GetKeyState(VK_MENU) < 0;
  // Ctrl+Down expands from any row. Plain Down or Tab does so only from the last shown row, where
  // there is no further row to move to, and other modifier combinations are left to the caller by
  // returning false.
  if (Key == VK_DOWN && ctrl) {
    SetMarkState(2);
    return true;
  }
  if (ctrl || shift || alt) return false;
  TdxBarItemLinks* links = ItemLinks();
  const int shown = links->GetShownLinkCount();
  if (shown == 0 || SelectedLink() != links->GetShownLink(shown - 1)) return false;
  TdxBarObjectGuard guard(this);
  SetMarkState(2);
  // The same key again moves the selection into the rows just shown.
  if (guard.Alive() && HandleAllocated()) SendMessageW(Handle(), WM_KEYDOWN, Key, 0);
  return true;
}

// A row reached by its accelerator while the recent limit hides it is shown
// first: a selection and a menu it opens then stand on a row the user sees,
// and a command runs (a row the menu does not show takes no click).
void TdxBarSubMenuControl::SelectAndClick(TdxBarItemControl* AControl, bool NoClick) {
  TdxBarItemLink* link = AControl ? AControl->ItemLink() : nullptr;
  TdxBarManager* manager = GetBarManager();
  // No shown index together with a valid visible index means the row is held back by the recent
  // limit only. A row that is not visible at all does not cause an expansion.
  if (link && link->GetShownIndex() < 0 && link->GetVisibleIndex() >= 0 && manager &&
      manager->GetEffectiveStyle() != bmsStandard) {
    TdxBarObjectGuard guard(this);
    SetMarkState(2);
    if (!guard.Alive()) return;
    // The expansion made the rows anew.
    AControl = link->Control();
    if (!AControl) return;
  }
  inherited::SelectAndClick(AControl, NoClick);
}

void TdxBarSubMenuControl::SetIsActive(bool Value) {
  // The inherited call comes first because CanStartExpandTimer asks IsActive, which must already
  // give the new state.
  inherited::SetIsActive(Value);
  if (Value && CanStartExpandTimer()) StartExpandTimer(dxBarExpandTimerId, dxBarExpandDelay);
}

void TdxBarSubMenuControl::DrawMark() {
  if (!HasMark()) return;
  const TRect r = MarkRect();
  GetPainter()->PaintExpandButton(GetCanvas()->Handle(), r, std::max(GetPainter()->MarkSize() / 3, 2),
                                  FMarkState == 1, GetToolbarBrush(), FNonRecentBrush);
}

void TdxBarSubMenuControl::PaintItemControl(TcxCanvas* ACanvas, TdxBarItemControl* AControl) {
  // The flag tells the painting code reached through the inherited call that this row takes the
  // lighter background. It is cleared on exit, so the next row does not inherit it.
  FPaintingNonRecent = AControl->ShownByExpansion && FNonRecentBrush;
  HDC dc = ACanvas->Handle();
  HPALETTE previous = nullptr;
  if (FPaintingNonRecent && FNonRecentPalette) {
    // The palette is selected and realized before any drawing, since the brush refers to its entry
    // 0. The former palette goes back afterwards, so the private one is not left selected in the
    // context when it is deleted.
    previous = SelectPalette(dc, FNonRecentPalette, FALSE);
    RealizePalette(dc);
  }
  TdxBarFinally restore([&] {
    FPaintingNonRecent = false;
    if (previous) SelectPalette(dc, previous, FALSE);
  });
  inherited::PaintItemControl(ACanvas, AControl);
}

// --- Tear-off ------------------------------------------------------------------------------

bool TdxBarSubMenuControl::ShowsDetachCaption() {
  if (!(GetBehaviourFlags() & 0x0001) || !OpenerSubItem) return false;
  TCustomdxBarSubItem* item = OpenerSubItem->SubItem();
  return item && item->Detachable;
}

TRect TdxBarSubMenuControl::DetachCaptionRect() {
  if (!ShowsDetachCaption()) return TRect{};
  // The caption band sits inside the outer border, at the top of the frame.
  const TRect m = GetMargins(true);
  const int b = GetPainter()->SubMenuOuterBorder() + 1;
  // The result is in client coordinates although the band lies outside the client area, so the top
  // is usually negative. With margins of 3 left and 20 top, b of 3 and a caption height of 14, it
  // starts at (0, -17) and ends at y -3.
  return TRect{b - m.Left, b - m.Top, ClientWidth() + m.Right - b, b + DetachCaptionHeight() - m.Top};
}

void TdxBarSubMenuControl::SetDetachCaptionHot(bool Value) {
  // A request to light the caption is turned into one to clear it while customizing or while some
  // window has the mouse captured, so a drag passing over does not light it.
  if (Value && (IsCustomizing() || GetCapture())) Value = false;
  if (FDetachCaptionHot == Value) return;
  FDetachCaptionHot = Value;
  if (Value) SetSelectedControl(nullptr);
  if (HandleAllocated()) {
    // The caption lies in the non-client area, which invalidating the client would not repaint, so
    // it is drawn at once through a window device context.
    HDC dc = GetWindowDC(Handle());
    PaintNonClient(dc);
    ReleaseDC(Handle(), dc);
  }
  TdxBarManager* manager = GetBarManager();
  if (!manager) return;
  if (Value)
    manager->UpdateHint(true, ResolveResourceString(&dxSBAR_DRAGTOMAKEMENUFLOAT), this);
  else if (!GetSelectedItemControl())
    manager->HideHint();
}

namespace {

// Pixels added on each side of the caption before leaving it counts as tearing off. A caption from
// x 100 to 300 gives a drag rectangle from 85 to 315.
constexpr int dxBarDetachMargin = 15;

// The menu's sub-item opens its menu again, as the mouse or the keyboard would.
void ReopenMenu(TdxBarSubItemControl* AOpener, bool ByKeyboard) {
  if (AOpener->IsShowingDropDown()) return;
  if (ByKeyboard) AOpener->DropDownByKeyboard();
  else AOpener->Activate(true, true);
}

}  // namespace

// Everything this menu knows is copied first: leaving the drag rectangle
// closes the menu and frees it while the loop still runs.
void TdxBarSubMenuControl::DetachDrag() {
  TdxBarSubItemControl* opener = OpenerSubItem;
  TCustomdxBarSubItem* item = opener ? opener->SubItem() : nullptr;
  TCustomdxBarControl* parent = ParentBar();
  TdxBarManager* manager = GetBarManager();
  if (!item || !parent || !parent->HandleAllocated() || !manager) return;
  TdxBarObjectGuard itemAlive(item);
  if (item->OnDetaching) item->OnDetaching(item);
  // The handler may free the sub-item, and it may also choose the bar, so the index is read only
  // after the handler has returned and the item is known to live.
  if (!itemAlive.Alive()) return;
  const int index = item->DetachingBar();
  if (index < 0 || index >= manager->Bars()->Count()) return;
  TdxBar* bar = manager->Bars()->Items(index);
  auto* root = dynamic_cast<TdxBarControl*>(GetOwnerToolbarControl(this));
  // The bar that this menu chain itself hangs from cannot be the one torn off, as the drag hides
  // and moves that bar.
  if (root && root->Bar() == bar) return;

  TRect drag = DetachCaptionRect();
  // Converted to screen coordinates now, while the window exists, because the loop compares them
  // with msg.pt after the menu has closed.
  const TPoint topLeft = ClientToScreen(TPoint{drag.Left, drag.Top});
  drag = TRect{topLeft.X - dxBarDetachMargin, topLeft.Y - dxBarDetachMargin,
               topLeft.X + drag.Right - drag.Left + dxBarDetachMargin,
               topLeft.Y + drag.Bottom - drag.Top + dxBarDetachMargin};
  const int captionHeight = GetPainter()->FloatingCaptionHeight();
  HWND capture = parent->Handle();
  // Hiding a docked bar realigns the docks, which may close the parent menu
  // under the drag: the form then keeps the mouse until the drag ends.
  auto* form = dynamic_cast<TWinControl*>(manager->Owner());
  const HWND fallback = form && form->HandleAllocated() ? form->Handle() : nullptr;
  TdxBarObjectGuard openerAlive(opener);
  TdxBarObjectGuard barAlive(bar);
  TdxBarDesignController* controller = GetBarDesignController();
  if (controller) controller->Dragging = true;
  TdxBarFinally idle([controller] {
    if (controller) controller->Dragging = false;
  });
  // The parent bar's window takes the mouse, not the menu's, because the menu closes as soon as
  // the cursor leaves the rectangle.
  SetCapture(capture);
  bool dragging = false, dropped = false;
  POINT last{-1, -1};
  for (;;) {
    if (GetCapture() != capture) {
      // Losing the capture ends the drag unless the capturing window itself was destroyed during
      // it. In that case the form takes over once, and a second loss ends the loop.
      if (!dragging || IsWindow(capture) || !fallback || capture == fallback) break;
      capture = fallback;
      SetCapture(capture);
    }
    MSG msg;
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      // The quit message has been taken from the queue here, so it is posted again for the outer
      // message loop to see.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
        if (dragging && barAlive.Alive()) bar->SetVisible(false);
        ReleaseCapture();
        if (openerAlive.Alive()) ReopenMenu(opener, true);
        // Clearing this makes the code after the loop return early, since the bar is already
        // hidden and the menu open again.
        dragging = false;
        break;
      }
      continue;
    }
    if (msg.message == WM_LBUTTONUP) {
      dropped = true;
      break;
    }
    if (msg.message != WM_MOUSEMOVE) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    const POINT p = msg.pt;
    if (p.x == last.x && p.y == last.y) continue;
    last = p;
    if (!barAlive.Alive() || !openerAlive.Alive()) break;
    const bool inside = p.x >= drag.Left && p.x < drag.Right && p.y >= drag.Top && p.y < drag.Bottom;
    if (!dragging) {
      if (inside) continue;
      dragging = true;
      // This closes the menu, so from here on the loop uses its locals and the guarded opener and
      // bar, not the menu's members.
      opener->Deactivate(true);
      if (!barAlive.Alive()) break;
      if (bar->DockingStyle() != dsNone) {
        // A docked bar is hidden before its style changes, then shown once at the cursor, so it
        // does not appear floating at its old place first.
        bar->SetVisible(false);
        bar->SetDockingStyle(dsNone);
      }
      if (!bar->Visible()) {
        bar->SetFloatLeft(p.x - 100);
        bar->SetFloatTop(p.y - captionHeight / 2);
        bar->SetVisible(true);
      }
    } else if (inside) {
      // Coming back into the rectangle undoes the tear-off: the bar is hidden and the menu opens
      // again.
      bar->SetVisible(false);
      ReleaseCapture();
      if (openerAlive.Alive()) ReopenMenu(opener, false);
      dragging = false;
      break;
    } else if (TCustomdxBarControl* control = bar->GetBarControl(); control && control->HandleAllocated()) {
      SetWindowPos(control->Handle(), nullptr, p.x - control->Width() / 2, p.y - captionHeight / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (GetCapture() == capture) ReleaseCapture();
  if (!dragging || !barAlive.Alive()) return;
  // A released button keeps the bar and closes the menus still open. Any other end that arrives
  // here, such as a lost capture, hides the bar again.
  if (dropped) {
    if (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
  } else {
    bar->SetVisible(false);
  }
}
