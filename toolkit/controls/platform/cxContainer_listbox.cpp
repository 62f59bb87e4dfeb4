// TcxCustomInnerListBox: the list box inside a container. Its input goes to
// the container, typing searches the items, and the toolkit's scroll bars
// are laid over its native ones on its parent.
#include <algorithm>
#include <exception>
#include <vector>

#include "cxContainer_popup_internal.h"
#include "cxContainer_popup_win.h"
#include "cxControls_internal.h"

namespace {

// Ties a native list box to its container and keeps two toolkit scroll bars in step with the
// native ones. WndProc() offers key messages to the container, diverts a left press when the
// container drags automatically, and lets the list handle the rest before it refreshes the bars.
// UpdateOwnScrollBars() copies place, state and range from the native bars through
// MirrorScrollBar(), and the bars' scroll events travel back as list scrolling. Redraw, lock and
// calculation flags keep that loop from re-entering itself, while an update scope postpones it for
// several lists. Handlers may free the list or its container, so object guards are checked after
// many of the calls.
DWORD SystemTicks() { return GetTickCount(); }
// The clock behind the pause test in ProcessAutoComplete(), replaceable through SetTickReader().
TcxCustomInnerListBox::TTickReader GTickReader = &SystemTicks;

bool IsDesigningControl(TComponent* AComponent) { return AComponent->ComponentState().Contains(csDesigning); }
bool IsDestroyingComponent(TComponent* AComponent) { return AComponent->ComponentState().Contains(csDestroying); }

// The list box's own messages after which its native bars may have changed.
bool ChangesNativeScrollBars(UINT AMsg) {
  // WndProc() asks this after the list has handled the message, and only for messages that have no
  // case of their own there.
  switch (AMsg) {
    case WM_WINDOWPOSCHANGED: case WM_HSCROLL: case WM_VSCROLL: case LB_ADDSTRING: case LB_INSERTSTRING:
    case LB_DELETESTRING: case LB_RESETCONTENT: case LB_SETCURSEL: case LB_SETHORIZONTALEXTENT:
    case LB_SETTOPINDEX: case LB_SETCARETINDEX: case WM_MOUSEWHEEL: case CM_WININICHANGE:
      return true;
    default: return false;
  }
}

// The casts to short keep the sign: a low word of 65531 becomes -5, a point left of the client
// area.
TPoint PointFromLParam(LPARAM AParam) { return TPoint{short(LOWORD(AParam)), short(HIWORD(AParam))}; }

// Nesting depth of the live update scopes. Above 0, UpdateOwnScrollBars() queues the list instead
// of mirroring.
int GOwnScrollBarsScopes = 0;
// The lists that asked while a scope lived, each once.
std::vector<TcxCustomInnerListBox*> GOwnScrollBarsPending;

}  // namespace

// The number of exceptions in flight is kept so that the destructor can tell a scope left by an
// exception from one merely created while another was already unwinding. Created at 1 and ended at
// 1, it still updates the lists.
TcxOwnScrollBarsUpdateScope::TcxOwnScrollBarsUpdateScope() : FExceptions(std::uncaught_exceptions()) {
  ++GOwnScrollBarsScopes;
}

// Mirroring may throw, and a destructor is noexcept unless told otherwise, so without
// noexcept(false) such an exception would end the program.
TcxOwnScrollBarsUpdateScope::~TcxOwnScrollBarsUpdateScope() noexcept(false) {
  // Only the outermost scope goes on. The count is 0 before the queue is worked off; otherwise
  // UpdateOwnScrollBars() would just queue each list again and the loop would not end.
  if (--GOwnScrollBarsScopes > 0) return;
  if (std::uncaught_exceptions() > FExceptions) {
    // While an exception unwinds, a second one leaving this destructor would terminate the
    // program, so the postponed updates are dropped.
    GOwnScrollBarsPending.clear();
    return;
  }
  // Taken one at a time: a list freed by another's mirroring leaves the queue.
  while (!GOwnScrollBarsPending.empty()) {
    TcxCustomInnerListBox* list = GOwnScrollBarsPending.front();
    // Removed before the update runs, so the queue holds no pointer to a list that is freed during
    // its own update.
    GOwnScrollBarsPending.erase(GOwnScrollBarsPending.begin());
    list->UpdateOwnScrollBars();
  }
}

TcxCustomInnerListBox::TTickReader TcxCustomInnerListBox::SetTickReader(TTickReader AReader) {
  const TTickReader previous = GTickReader;
  // A null reader brings back the system clock, so GTickReader can be called without a test.
  GTickReader = AReader ? AReader : &SystemTicks;
  return previous;
}

// --- Life ---------------------------------------------------------------------------------------
TcxCustomInnerListBox::TcxCustomInnerListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
  SetBorderStyle(bsNone);
  SetParentColor(false);
  SetParentFont(true);
  FControlStyle.Include(csDoubleClicks);
  FControlStyle.Exclude(csOpaque);
  FCanvas = new TcxCanvas(Canvas());
  FLookAndFeel = new TcxLookAndFeel(this);
  FLookAndFeel->OnChanged = TcxLookAndFeelChangedEvent(this, &TcxCustomInnerListBox::LookAndFeelChangedHandler);
  // The bars get no owner and no parent here. MirrorScrollBar() puts them on the list's parent
  // once there is something to show, and the destructor frees them.
  FHScrollBar = new TcxScrollBar(nullptr);
  FHScrollBar->SetKind(sbHorizontal);
  FHScrollBar->OnScroll = TScrollEvent(this, &TcxCustomInnerListBox::HScrollBarScroll);
  FVScrollBar = new TcxScrollBar(nullptr);
  FVScrollBar->SetKind(sbVertical);
  FVScrollBar->OnScroll = TScrollEvent(this, &TcxCustomInnerListBox::VScrollBarScroll);
  for (TcxScrollBar* bar : {FHScrollBar, FVScrollBar}) {
    bar->SetSmallChange(1);
    bar->SetVisible(false);
    // The bars take their look from the list's own look-and-feel object.
    bar->LookAndFeel()->SetMaster(FLookAndFeel);
    // The parent may free a bar placed on it before the list.
    bar->FreeNotification(this);
  }
}

// Clears the pointer of a bar that was freed elsewhere; the methods that use the bars test for
// null, and the destructor then has nothing to delete twice.
void TcxCustomInnerListBox::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FHScrollBar) FHScrollBar = nullptr;
  if (AComponent == FVScrollBar) FVScrollBar = nullptr;
}

// Marks the list as being destroyed before its destructor runs, so UsableContainer() and
// UpdateOwnScrollBars() already refuse their work.
void TcxCustomInnerListBox::BeforeDestruction() {
  inherited::BeforeDestruction();
  Destroying();
}

TcxCustomInnerListBox::~TcxCustomInnerListBox() {
  Destroying();
  // A live update scope may still hold this list in its queue and would call it after it is gone.
  std::erase(GOwnScrollBarsPending, this);
  // Both bars go, placed on the parent or not: a bar left behind would scroll a freed list.
  for (TcxScrollBar** bar : {&FHScrollBar, &FVScrollBar}) {
    TcxScrollBar* doomed = *bar;
    *bar = nullptr;
    if (!doomed) continue;
    // The member is already null and the notification withdrawn before the delete, so freeing the
    // bar calls back neither into Notification() nor into the scroll handlers.
    doomed->RemoveFreeNotification(this);
    doomed->OnScroll = nullptr;
    delete doomed;
  }
  // The window goes while the canvas and look-and-feel still exist, because destroying it sends
  // messages that pass through this class.
  if (HandleAllocated()) DestroyHandle();
  delete FLookAndFeel;
  FLookAndFeel = nullptr;
  delete FCanvas;
  FCanvas = nullptr;
}

bool TcxCustomInnerListBox::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxContainerInnerControl>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

// The test made before input is forwarded: false without a container, and also once either side is
// being destroyed.
bool TcxCustomInnerListBox::UsableContainer() const {
  return Container && !IsDestroyingComponent(Container) && !ComponentState().Contains(csDestroying);
}

// For a list at (2, 2), a press at (10, 5) in the list is (12, 7) for the container.
TPoint TcxCustomInnerListBox::ToContainer(int X, int Y) const { return TPoint{X + Left(), Y + Top()}; }

void TcxCustomInnerListBox::LookAndFeelChangedHandler(TcxLookAndFeel* Sender, TcxLookAndFeelValues AChangedValues) {
  LookAndFeelChanged(Sender, AChangedValues);
}

void TcxCustomInnerListBox::LookAndFeelChanged(TcxLookAndFeel*, TcxLookAndFeelValues) {
  if (HandleAllocated()) Invalidate();
}

// --- Canvas ---------------------------------------------------------------------------------------
void TcxCustomInnerListBox::SaveCanvasColors() {
  FSavedBrushColor = FCanvas->Brush()->Color();
  FSavedFontColor = FCanvas->Font()->Color();
}

void TcxCustomInnerListBox::RestoreCanvasColors() {
  FCanvas->Brush()->SetColor(FSavedBrushColor);
  FCanvas->Font()->SetColor(FSavedFontColor);
  // The brush object changed: the device context gets the new one.
  if (Canvas()->HandleAllocated()) SelectObject(Canvas()->Handle(), Canvas()->Brush()->Handle());
}

// --- Keys -----------------------------------------------------------------------------------------
void TcxCustomInnerListBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  // The container has the first turn. Key is read again afterwards, and 0 means the key is used up
  // and the list does not see it.
  if (UsableContainer()) ContainerKeyDown(Container, Key, Shift);
  if (Key) inherited::KeyDown(Key, Shift);
}

void TcxCustomInnerListBox::KeyUp(uint16_t& Key, TShiftState Shift) {
  // Tab is cleared before the container's turn, so the container is still called, but with 0.
  if (Key == VK_TAB) Key = 0;
  if (UsableContainer()) ContainerKeyUp(Container, Key, Shift);
  if (Key) inherited::KeyUp(Key, Shift);
}

void TcxCustomInnerListBox::KeyPress(wchar_t& Key) {
  if (Key == L'\t') Key = 0;
  if (UsableContainer()) {
    ContainerKeyPress(Container, Key);
    // Inside a container, Enter ends here, after the container has seen it. Without one it goes on
    // to the key-press event.
    if (Key == L'\r') Key = 0;
  }
  // The key-press event; the runtime list box's own search does not run.
  if (Key) TWinControl::KeyPress(Key);
  if (Key) ProcessAutoComplete(Key);
}

// Gathers typed characters into FSearchText, selects the first item that matches it and clears Key
// when the character was used.
void TcxCustomInnerListBox::ProcessAutoComplete(wchar_t& Key) {
  if (!AutoComplete()) return;
  const DWORD now = GTickReader();
  // A long enough pause starts a new search text. With a delay of 500, a key 400 ticks after the
  // last one extends the text and a key 500 ticks after it starts afresh. The unsigned difference
  // stays right when the tick counter wraps to 0.
  if (now - FLastKeyTime >= AutoCompleteDelay()) FSearchText.clear();
  FLastKeyTime = now;
  if (Key == L'\b') {
    // A character outside the basic plane is two units: both go.
    if (!FSearchText.empty()) FSearchText.pop_back();
    if (!FSearchText.empty() && IS_HIGH_SURROGATE(FSearchText.back())) FSearchText.pop_back();
  } else if (IS_HIGH_SURROGATE(Key)) {
    // Its second half waits in the queue: both are taken together.
    MSG trail;
    // The queue is only looked at first, so a WM_CHAR that is not the second half stays there for
    // normal handling. In that case the lone first half is not added to the text.
    if (!HandleAllocated() || !PeekMessageW(&trail, Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE) ||
        !IS_LOW_SURROGATE(wchar_t(trail.wParam)))
      return;
    PeekMessageW(&trail, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
    FSearchText += Key;
    FSearchText += wchar_t(trail.wParam);
    // Both halves now live in FSearchText, so neither is left for the caller to process.
    Key = 0;
  } else if (Key >= L' ') {
    FSearchText += Key;
  } else {
    // Enter, Esc and other control characters neither search nor move the selection.
    return;
  }
  // Reached by Backspace once nothing is left to search for; the selection returns to the first
  // item.
  if (FSearchText.empty()) {
    SetItemIndex(0);
    Click();
    return;
  }
  // Stays -1 when there is no window to search. A virtual list holds no strings of its own, so
  // DoFindData() does the search; otherwise LB_FINDSTRING with -1 looks for the prefix from the
  // top, ignoring case.
  int index = -1;
  if (IsVirtualStyle()) index = DoFindData(FSearchText);
  else if (HandleAllocated())
    index = int(SendMessageW(Handle(), LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(FSearchText.c_str())));
  // LB_FINDSTRING reports a miss as -1, which leaves the selection alone while the text typed so
  // far is kept.
  if (index >= 0 && index < Count()) {
    // In a multi-select list the found item replaces the selection instead of joining it.
    if (MultiSelect()) {
      ClearSelection();
      SetSelected(index, true);
    }
    SetItemIndex(index);
    Click();
  }
  // The character has served the search and is cleared; Backspace stays in Key for the caller.
  if (Key != L'\b' && Key != L'\r' && Key != 27) Key = 0;
}

// --- Mouse, clicks, drag and drop ----------------------------------------------------------------
void TcxCustomInnerListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The inherited call runs event handlers that may free this list, so no member may be touched
  // afterwards until the guard says it is alive.
  TcxObjectLinkGuard self(this);
  inherited::MouseDown(Button, Shift, X, Y);
  if (!self.Alive() || !UsableContainer()) return;
  const TPoint p = ToContainer(X, Y);
  // Tells the container, for the length of its handler, that the press came from the inner
  // control.
  Container->InnerControlMouseDown = true;
  TcxObjectLinkGuard container(Container);
  ContainerMouseDown(Container, Button, Shift, p.X, p.Y);
  // The flag is reset only if both objects outlived the handler.
  if (container.Alive() && self.Alive() && Container) Container->InnerControlMouseDown = false;
}

void TcxCustomInnerListBox::MouseMove(TShiftState Shift, int X, int Y) {
  TcxObjectLinkGuard self(this);
  inherited::MouseMove(Shift, X, Y);
  if (!self.Alive() || !UsableContainer()) return;
  const TPoint p = ToContainer(X, Y);
  ContainerMouseMove(Container, Shift, p.X, p.Y);
}

void TcxCustomInnerListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TcxObjectLinkGuard self(this);
  inherited::MouseUp(Button, Shift, X, Y);
  if (!self.Alive() || !UsableContainer()) return;
  const TPoint p = ToContainer(X, Y);
  ContainerMouseUp(Container, Button, Shift, p.X, p.Y);
}

void TcxCustomInnerListBox::Click() {
  TcxObjectLinkGuard self(this);
  inherited::Click();
  if (!self.Alive()) return;
  // A click may have scrolled the list, so the own bar is moved to the current top item.
  if (HandleAllocated() && FVScrollBar && FVScrollBar->Visible()) FVScrollBar->SetPosition(TopIndex());
  if (UsableContainer()) ContainerClick(Container);
}

void TcxCustomInnerListBox::DblClick() {
  TcxObjectLinkGuard self(this);
  inherited::DblClick();
  if (self.Alive() && UsableContainer()) ContainerDblClick(Container);
}

void TcxCustomInnerListBox::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // With a usable container, dragging is the container's business alone; the list's own handling
  // does not run, unlike for the mouse events above, where both do.
  if (!UsableContainer()) {
    inherited::DragOver(Source, X, Y, State, Accept);
    return;
  }
  const TPoint p = ToContainer(X, Y);
  ContainerDragOver(Container, Source, p.X, p.Y, State, Accept);
}

void TcxCustomInnerListBox::DragDrop(TObject* Source, int X, int Y) {
  if (!UsableContainer()) {
    inherited::DragDrop(Source, X, Y);
    return;
  }
  const TPoint p = ToContainer(X, Y);
  Container->DragDrop(Source, p.X, p.Y);
}

TPopupMenu* TcxCustomInnerListBox::GetPopupMenu() {
  return UsableContainer() ? ContainerPopupMenu(Container) : inherited::GetPopupMenu();
}

bool TcxCustomInnerListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // A wheel turn handled by the container does not scroll the list as well. MousePos is passed on
  // unconverted.
  if (UsableContainer() && ContainerMouseWheel(Container, Shift, WheelDelta, MousePos)) return true;
  return inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
}

// A press with the left button starts the container's automatic drag.
void TcxCustomInnerListBox::LeftButtonDown(TMessage& Message) {
  const TDragMode previous = DragMode();
  // The list's own drag mode is manual during the press, so that the inherited handling does not
  // start a drag of the list; the old mode returns at the end.
  SetDragMode(dmManual);
  TcxObjectLinkGuard self(this);
  TcxObjectLinkGuard container(Container);
  const TShiftState shift = KeysToShiftState(Message.WParam);
  const bool multi = MultiSelect();
  // Item and selection are read before the press is handled, because handling it may change the
  // selection.
  const int item = ItemAtPos(PointFromLParam(Message.LParam), true);
  // A press on a selected item keeps the selection: the drag starts at once.
  const bool dragSelection = multi && item >= 0 && Selected(item) &&
                             !(shift.Contains(ssShift) && !shift.Contains(ssCtrl));
  // The native press would reduce a multiple selection to the pressed item before it could be
  // dragged, so it is left out.
  if (!dragSelection) inherited::WndProc(Message);
  // In a multi-select list, Ctrl or Shift on an unselected item only changes the selection and
  // starts no drag. Ctrl on a selected item does drag the selection, while Shift alone on one
  // extends it.
  if (self.Alive() && container.Alive() &&
      (dragSelection || !(multi && (shift.Contains(ssCtrl) || shift.Contains(ssShift)))))
    Container->BeginDrag(false);
  if (self.Alive()) SetDragMode(previous);
}

// --- Scroll bars ---------------------------------------------------------------------------------
TRect TcxCustomInnerListBox::GetScrollBarsCornerRect() {
  // There is a corner only while both bars show; otherwise the empty rectangle tells callers to
  // paint nothing.
  if (!FHScrollBar || !FVScrollBar || !FHScrollBar->Visible() || !FVScrollBar->Visible()) return TRect{};
  const TRect v = FVScrollBar->BoundsRect(), h = FHScrollBar->BoundsRect();
  // The bars lie on the parent; the corner is wanted in the list box's window coordinates.
  const TPoint origin{v.Left - Left(), h.Top - Top()};
  // With the list at (2, 2), a vertical bar 17 wide at left 100 and a horizontal bar 17 high at
  // top 80 give origin (98, 78) and the rectangle (98, 78, 115, 95).
  return TRect{origin.X, origin.Y, origin.X + GetRectWidth(v), origin.Y + GetRectHeight(h)};
}

// Brings both own bars up to date, or does nothing while the list is being destroyed, a bar is
// being placed, redraw is off or the system query is unavailable.
void TcxCustomInnerListBox::UpdateOwnScrollBars() {
  if (ComponentState().Contains(csDestroying) || FScrollBarsLockCount > 0 || !IsGetScrollBarInfoAvailable() ||
      FRedrawLocked)
    return;
  if (GOwnScrollBarsScopes > 0) {
    if (std::find(GOwnScrollBarsPending.begin(), GOwnScrollBarsPending.end(), this) == GOwnScrollBarsPending.end())
      GOwnScrollBarsPending.push_back(this);
    return;
  }
  // The old value is kept and put back even on an exception, so a nested update does not clear the
  // flag for the outer one. WndProc() reads it to ignore WM_NCCALCSIZE raised by the mirroring.
  const bool wasCalculating = FScrollBarsCalculating;
  FScrollBarsCalculating = true;
  try {
    MirrorScrollBar(FHScrollBar, OBJID_HSCROLL, SB_HORZ);
    MirrorScrollBar(FVScrollBar, OBJID_VSCROLL, SB_VERT);
  } catch (...) {
    FScrollBarsCalculating = wasCalculating;
    throw;
  }
  FScrollBarsCalculating = wasCalculating;
}

// Copies one native bar onto its toolkit bar in two steps: place and visibility first, then range,
// page and position, which are read only for a visible bar.
void TcxCustomInnerListBox::MirrorScrollBar(TcxScrollBar* ABar, LONG AObjectId, int ABarKind) {
  if (!ABar) return;
  SCROLLBARINFO info{};
  const bool known = HandleAllocated() && GetScrollBarInfoSafe(Handle(), AObjectId, info);
  // The known flag matters because a failed query leaves the state at 0, which would look like a
  // visible bar. rgstate[0] describes the bar as a whole.
  bool visible = Parent() && known && !(info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN));
  ABar->SetEnabled(known && !(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) && Parent() && Parent()->Enabled());
  TRect r;
  if (visible) {
    const TRect screen{info.rcScrollBar.left, info.rcScrollBar.top, info.rcScrollBar.right, info.rcScrollBar.bottom};
    // (left, top, width, height), all 0 when the bar is not inside the list box.
    const TRect place = ScrollBarRectToClientRect(screen, Parent()->ClientOrigin(), Width(), Height());
    // Turns width and height into edges: (10, 20, 17, 100) becomes (10, 20, 27, 120).
    r = TRect{place.Left, place.Top, place.Left + place.Right, place.Top + place.Bottom};
    visible = place.Right > 0 && place.Bottom > 0;
  }
  if (!visible) {
    ABar->SetVisible(false);
    // An empty rectangle leaves no stale bounds behind for a hidden bar.
    ABar->SetBounds(0, 0, 0, 0);
    return;
  }
  // Placing and raising the bar can send messages that lead back to UpdateOwnScrollBars(); the
  // count makes it return at once.
  ++FScrollBarsLockCount;
  try {
    ABar->SetParent(Parent());
    ABar->SetBounds(r.Left, r.Top, GetRectWidth(r), GetRectHeight(r));
    ABar->SetCtl3D(false);
    ABar->SetVisible(true);
    // The list mirrors its bars after most of its messages: a bar already over
    // its siblings is not raised again, each raise a window move.
    if (!ABar->HandleAllocated() || GetWindow(ABar->Handle(), GW_HWNDPREV)) ABar->BringToFront();
  } catch (...) {
    --FScrollBarsLockCount;
    throw;
  }
  --FScrollBarsLockCount;
  // The fields start at 0, so if the query below fails the bar gets an empty range instead of
  // random values.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Handle(), ABarKind, &si);
  // A native maximum below the minimum is raised to it, which also keeps the bounds of the
  // position clamp in order.
  const int maximum = std::max(si.nMin, si.nMax);
  // The page is capped at the range, which the bar refuses to exceed.
  const int page = std::clamp(int(si.nPage), 0, std::min(maximum, maximum - si.nMin));
  ABar->SetRangeAndPosition(si.nMin, maximum, std::clamp(si.nPos, si.nMin, maximum), page, true);
}

void TcxCustomInnerListBox::HScrollBarScroll(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos) {
  TMessage m{WM_HSCROLL, MAKEWPARAM(ScrollCode, ScrollPos), reinterpret_cast<LPARAM>(static_cast<TcxScrollBar*>(Sender)->Handle()), 0};
  // Calling the TCustomListBox handler directly passes by this class's WndProc() and
  // DefaultHandler(), so the container is not asked and the bars are not mirrored in the middle of
  // a scroll.
  TCustomListBox::DefaultHandler(m);
  // The bar takes the position the native list really reached, which may differ from the one
  // requested.
  ScrollPos = GetScrollPos(Handle(), SB_HORZ);
}

void TcxCustomInnerListBox::VScrollBarScroll(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos) {
  switch (ScrollCode) {
    case scLineUp:
    case scLineDown:
      SetTopIndex(ScrollPos);
      return;
    case scPosition:
    case scTrack:
      // SetTopIndex() takes the full position, whereas the message carries only 16 bits of it:
      // 70000 would arrive as 4464.
      SetTopIndex(ScrollPos);
      ScrollPos = GetScrollPos(Handle(), SB_VERT);
      return;
    default: {
      TMessage m{WM_VSCROLL, MAKEWPARAM(ScrollCode, ScrollPos), reinterpret_cast<LPARAM>(static_cast<TcxScrollBar*>(Sender)->Handle()), 0};
      TCustomListBox::DefaultHandler(m);
      ScrollPos = GetScrollPos(Handle(), SB_VERT);
      return;
    }
  }
}

// Fills the corner between the two own bars in the painter's colour, through the window's DC.
void TcxCustomInnerListBox::PaintCorner() {
  const TRect r = GetScrollBarsCornerRect();
  if (RectHasNoArea(r) || !HandleAllocated()) return;
  // The container draws the corner when there is one; the code below is for a list standing alone.
  if (UsableContainer()) {
    PaintScrollBarsCorner(Container, r);
    return;
  }
  // The corner is in window coordinates and outside the client area, which a client DC could not
  // reach.
  HDC dc = GetWindowDC(Handle());
  const RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  HBRUSH brush = CreateSolidBrush(ColorToRGB(FLookAndFeel->Painter()->GetScrollBarsCornerColor()));
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
  ReleaseDC(Handle(), dc);
}

// --- Window ---------------------------------------------------------------------------------------

void TcxCustomInnerListBox::DestroyWnd() {
  // A new window starts with redraw on, so a lock left from the old one would stop the bars from
  // being updated.
  FRedrawLocked = false;
  inherited::DestroyWnd();
}

void TcxCustomInnerListBox::DefaultHandler(TMessage& Message) {
  // The container may answer a message in place of the native list box.
  if (UsableContainer() && ContainerHandlesInnerMessage(this, Message)) return;
  inherited::DefaultHandler(Message);
}

void TcxCustomInnerListBox::WndProc(TMessage& Message) {
  // Key messages go to the container before anything else, and one it handles gets no further.
  if (UsableContainer() && Container->ProcessInnerKeyMessage(Message)) return;
  if (Message.Msg == WM_LBUTTONDOWN && UsableContainer() && Container->DragMode() == dmAutomatic &&
      !IsDesigningControl(Container)) {
    LeftButtonDown(Message);
    return;
  }
  if (Message.Msg == WM_PRINT && (Message.LParam & PRF_NONCLIENT)) {
    // The native bars are not printed; the own ones lie over them.
    Message.LParam &= ~LPARAM(PRF_NONCLIENT);
    inherited::WndProc(Message);
    return;
  }
  // Set before the list handles the message, so updates triggered during that handling already see
  // the new state.
  if (Message.Msg == WM_SETREDRAW) FRedrawLocked = Message.WParam == 0;
  TcxObjectLinkGuard self(this);
  inherited::WndProc(Message);
  // The message may have freed the list or destroyed its window, and the bar work below needs
  // both.
  if (!self.Alive() || !HandleAllocated()) return;
  switch (Message.Msg) {
    case WM_SETREDRAW:
      // Changes made while redraw was off were skipped, so the bars catch up once it is on again.
      if (Message.WParam) UpdateOwnScrollBars();
      break;
    case WM_NCCALCSIZE:
      if (!FScrollBarsCalculating) UpdateOwnScrollBars();
      break;
    case WM_NCPAINT: PaintCorner(); break;
    case WM_WINDOWPOSCHANGED: {
      UpdateOwnScrollBars();
      const TRect corner = GetScrollBarsCornerRect();
      if (!RectHasNoArea(corner)) {
        // The corner again, in client coordinates for the non-client repaint.
        RECT window;
        GetWindowRect(Handle(), &window);
        const TPoint client = ClientToScreen(TPoint{0, 0});
        // RedrawWindow() expects client coordinates. With the window's left edge at 100 and the
        // client area starting at 101, a corner at 98 becomes 97.
        const RECT rc{corner.Left - (client.X - window.left), corner.Top - (client.Y - window.top),
                      corner.Right - (client.X - window.left), corner.Bottom - (client.Y - window.top)};
        RedrawWindow(Handle(), &rc, nullptr, RDW_FRAME | RDW_INVALIDATE);
      }
      break;
    }
    default:
      if (ChangesNativeScrollBars(Message.Msg)) UpdateOwnScrollBars();
      break;
  }
}

void TcxCustomInnerListBox::DrawItemMessage(TMessage& Message) {
  if (NeedsFocusRect()) {
    inherited::Dispatch(Message);
    return;
  }
  // Item drawing is the application's: no focus rectangle over it.
  DRAWITEMSTRUCT item = *reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  // The flag goes into a local copy, so the sender's structure is unchanged. The copy lives only
  // until Dispatch() returns, and its result is handed back by hand.
  item.itemState |= ODS_NOFOCUSRECT;
  TMessage copy{Message.Msg, Message.WParam, reinterpret_cast<LPARAM>(&item), 0};
  inherited::Dispatch(copy);
  Message.Result = copy.Result;
}

void TcxCustomInnerListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_DRAWITEM: DrawItemMessage(Message); return;
    case WM_GETDLGCODE:
      inherited::Dispatch(Message);
      // Inside a container the list asks for characters, and for the arrow keys only while Ctrl is
      // up; GetKeyState() is negative while a key is held.
      if (Container) {
        Message.Result |= DLGC_WANTCHARS;
        if (GetKeyState(VK_CONTROL) >= 0) Message.Result |= DLGC_WANTARROWS;
      }
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      TcxObjectLinkGuard self(this);
      inherited::Dispatch(Message);
      // The container's own window passing the focus down is no change of the container's focus.
      const bool fromContainer = Message.Msg == WM_SETFOCUS && UsableContainer() && Container->HandleAllocated() &&
                                 reinterpret_cast<HWND>(Message.WParam) == Container->Handle();
      // Focus arriving from the container's own window is not reported. Losing the focus is
      // reported wherever it goes.
      if (self.Alive() && UsableContainer() && !fromContainer) ContainerFocusChanged(Container);
      return;
    }
    case CM_MOUSELEAVE:
      inherited::Dispatch(Message);
      // The pointer may have left the list but still be over the container, so the view state is
      // worked out again from the cursor.
      if (UsableContainer()) RefreshViewStateAtCursor(Container, true);
      return;
    default: inherited::Dispatch(Message); return;
  }
}
