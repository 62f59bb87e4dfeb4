// TcxControl: construction, look-and-feel, focus on click, keys, popup menus,
// painting and the window procedure.
#include <algorithm>
#include <memory>

#include "cxControls_internal.h"
#include "cxControls_win.h"

namespace {

// Gives a windowed control its life cycle, input handling and painting. Messages enter at WndProc
// and go on to Dispatch, where mouse messages reach MouseDown, MouseMove and MouseUp through
// WMMouse, and paint messages reach WMPaint, which may draw through an off-screen bitmap shared
// between controls. The mouse handlers share the capture, the button flag and the drag-and-drop
// state, and a cancelled or finished gesture has to reset all three. Handlers called on the way
// may free the control, so many methods hold a TcxObjectLinkGuard and test it before they touch a
// field again. Changes of border, look-and-feel and size meet in BoundsChanged, which brings the
// scroll bars up to date.
bool IsApplicationDestroying() {
  return !Application || Application->ComponentState().Contains(csDestroying);
}

}  // namespace

// --- Life ----------------------------------------------------------------------------------
TcxControl::TcxControl(TComponent* AOwner) : TCustomControl(AOwner) {
  // The cursor to fall back on; CursorChanged keeps it in step with later changes.
  FDefaultCursor = Cursor();
  FLookAndFeel = new TcxLookAndFeel(this);
  FLookAndFeel->OnChanged = TcxLookAndFeelChangedEvent(this, &TcxControl::HandleLookAndFeelChange);
  // The bars come with the window or the first layout that asks for them: a
  // descendant's HasScrollBars cannot be asked here, and most descendants have
  // none, so making them now would only cost two bars and a grip per control.
  SetTabStop(MayFocus());
  FControlStyle.Include(csParentBackground);
  // The repository may be null, here and in the destructor, which detaches the listener again.
  if (TdxResourceStringsRepository* repository = GetResourceStringsRepository()) repository->AttachListener(this);
}

TcxControl::~TcxControl() {
  // Links to the control read null from here on: a handler that freed it stops.
  InvalidateObjectLinks(this);
  // From here on the control counts as being destroyed, so look-and-feel changes and invalidations
  // that arrive during the teardown are ignored.
  Destroying();
  if (TdxResourceStringsRepository* repository = GetResourceStringsRepository()) repository->DetachListener(this);
  EndDrag(false);
  // The window goes first, so no message reaches the parts freed below.
  if (HandleAllocated()) DestroyHandle();
  DestroyScrollBars();
  FFontListeners.clear();
  // Takes back the request made in SetPopupMenu: the menu can outlive the control and must not
  // notify it afterwards.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  delete FDragAndDropObject;
  delete FDragImages;
  delete FActiveCanvas;
  delete FCanvas;
  delete FLookAndFeel;
  // The base destructors still run after this body, and they must not leave a dangling pointer in
  // reach.
  FLookAndFeel = nullptr;
}

// The wrapper around the runtime's canvas is made on first use and then kept; the control owns it
// and the destructor frees it.
TcxCanvas* TcxControl::Canvas() const {
  if (!FCanvas) FCanvas = new TcxCanvas(TCustomControl::Canvas());
  return FCanvas;
}

bool TcxControl::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxLookAndFeelOwner>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

void TcxControl::Loaded() {
  inherited::Loaded();
  if (!FLookAndFeelChangedWhileLoading) return;
  // The note is cleared and the set copied before the handler runs, so a change made by the
  // handler starts from an empty record. The inherited Loaded has ended the loading state by now,
  // so the handler does its full work this time.
  FLookAndFeelChangedWhileLoading = false;
  const TcxLookAndFeelValues changed = FLookAndFeelChangesWhileLoading;
  FLookAndFeelChangesWhileLoading = {};
  HandleLookAndFeelChange(FLookAndFeel, changed);
}

// --- Properties --------------------------------------------------------------------------
void TcxControl::SetBorderStyle(TcxControlBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  BoundsChanged();
  Invalidate();
}

// Copies the settings into the control's own object, which stays the same one and keeps its
// OnChanged handler.
void TcxControl::SetLookAndFeel(TcxLookAndFeel* Value) { FLookAndFeel->Assign(Value); }

void TcxControl::SetPopupMenu(TComponent* Value) {
  // Only a TPopupMenu or a component with IcxPopupMenuHandler is accepted. Anything else counts as
  // null and therefore clears the menu already set.
  if (Value && !dynamic_cast<TPopupMenu*>(Value) && !Supports<IcxPopupMenuHandler>(Value)) Value = nullptr;
  if (FPopupMenu == Value) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  // Asks to be told when the menu is freed; Notification then nulls the field.
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

// Null does not mean that no menu is set: a component that only implements IcxPopupMenuHandler is
// not returned here, though DoContextPopup still shows it.
TPopupMenu* TcxControl::GetPopupMenu() { return dynamic_cast<TPopupMenu*>(FPopupMenu); }

void TcxControl::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TcxControl::SetMouseCaptureObject(TObject* Value) {
  if (FMouseCaptureObject == Value) return;
  IcxMouseCaptureReceiver* receiver = nullptr;
  // The old holder hears of the loss while the field still names it.
  if (Supports<IcxMouseCaptureReceiver>(FMouseCaptureObject, receiver)) receiver->CaptureLost();
  FMouseCaptureObject = Value;
  const bool wasCaptured = MouseCapture();
  SetMouseCapture(Value != nullptr);
  // Losing the capture while a drag is only starting cancels it. WM_CANCELMODE comes back through
  // Dispatch, which finishes the drag as not accepted and calls CancelMouseOperations; that calls
  // this method again with null, which returns at once because the field is already null.
  if (wasCaptured && !MouseCapture() && FDragAndDropState == ddsStarting && HandleAllocated())
    SendMessageW(Handle(), WM_CANCELMODE, 0, 0);
}

bool TcxControl::MouseCapture() { return GetCaptureControl() == this; }

void TcxControl::SetMouseCapture(bool Value) {
  // Also keeps a release from hurting others: with the capture held by another control,
  // SetMouseCapture(false) changes nothing.
  if (MouseCapture() == Value) return;
  SetCaptureControl(Value ? this : nullptr);
}

void TcxControl::InvalidateRect(const TRect& R, bool Erase) {
  // A hidden window gathers no update region (it is painted whole when shown):
  // asking the window server to invalidate it is a wasted trip.
  if (!HandleAllocated() || !IsWindowVisible(Handle())) return;
  const RECT r{R.Left, R.Top, R.Right, R.Bottom};
  ::InvalidateRect(Handle(), &r, Erase);
}

void TcxControl::InvalidateWithChildren() {
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
}

// Measured from the point MouseDown stored; MouseMove starts a waiting drag once this turns false.
bool TcxControl::IsMouseInDragThreshold(int X, int Y) { return IsWithinDragThreshold(FMouseDownPos, X, Y); }

// Null and duplicates are ignored, so a listener hears of each change once. The list does not own
// its listeners: they have to remove themselves before they die.
void TcxControl::AddFontListener(IcxControlFontListener* Listener) {
  if (Listener && std::find(FFontListeners.begin(), FFontListeners.end(), Listener) == FFontListeners.end())
    FFontListeners.push_back(Listener);
}

void TcxControl::RemoveFontListener(IcxControlFontListener* Listener) {
  std::erase(FFontListeners, Listener);
}

// --- Look-and-feel -------------------------------------------------------------------------
void TcxControl::HandleLookAndFeelChange(TcxLookAndFeel* Sender, TcxLookAndFeelValues AChangedValues) {
  if (IsApplicationDestroying() || IsDestroying()) return;
  // Inside a stream only the change is noted: Loaded recalculates once.
  if (ComponentState().Contains(csLoading)) {
    FLookAndFeelChangedWhileLoading = true;
    // Several changes during loading add up to one set, which Loaded passes on in a single call.
    FLookAndFeelChangesWhileLoading += AChangedValues;
    return;
  }
  // LookAndFeelChanged and BoundsChanged can run code that frees the control, hence a test after
  // each.
  TcxObjectLinkGuard link(this);
  LookAndFeelChanged(Sender, AChangedValues);
  if (!link.Alive()) return;
  // The border width may have changed with the painter: the layout follows,
  // and the window is drawn when its turn comes.
  BoundsChanged();
  if (link.Alive()) Invalidate();
}

// --- Geometry ------------------------------------------------------------------------------
int TcxControl::GetBorderSize() {
  return FBorderStyle == cxcbsNone ? 0 : GetLookAndFeelPainter()->GetBorderWidth();
}

// An explicit FBounds wins as long as it has an area. Otherwise the client rectangle serves, or
// the plain width and height while there is no window yet.
TRect TcxControl::GetBounds() {
  if (!RectHasNoArea(FBounds)) return FBounds;
  if (HandleAllocated()) return ClientRect();
  return TRect{0, 0, Width(), Height()};
}

TRect TcxControl::GetClientBounds() {
  const bool h = IsHScrollBarVisible(), v = IsVScrollBarVisible();
  // A bar's size is read only when that bar is visible, because the bars are made late and their
  // pointers may still be null. A hidden bar takes 0 pixels.
  return CalcControlClientBounds(GetBounds(), GetBorderSize(), h, h ? FHScrollBar->Height() : 0, v,
                                 v ? FVScrollBar->Width() : 0);
}

// Call this after anything that alters the inner area. It repaints only if NeedsInvalidateChildren
// asks for it, so a caller that changed the look itself must also call Invalidate, as
// SetBorderStyle does.
void TcxControl::BoundsChanged() {
  TcxObjectLinkGuard link(this);
  UpdateScrollBars();
  if (link.Alive() && NeedsInvalidateChildren()) Invalidate();
}

void TcxControl::Resize() {
  inherited::Resize();
  BoundsChanged();
}


// --- Focus ---------------------------------------------------------------------------------
bool TcxControl::CanFocusOnClick() { return !IsDesigning() && FFocusOnClick && MayFocus() && CanFocus(); }

bool TcxControl::CanFocusInForm() {
  if (!CanFocus()) return false;
  TCustomForm* form = GetParentForm(this);
  // A control without a parent form depends on its own state alone.
  return !form || (form->CanFocus() && form->Enabled() && form->Visible());
}

void TcxControl::FocusChanged() {
  if (OnFocusChanged) OnFocusChanged(this);
}

void TcxControl::CancelMouseOperations() {
  FMouseButtonPressed = false;
  SetMouseCaptureObject(nullptr);
}

// While a drag or a captured press is under way the control claims the mouse from the designer,
// whatever the point, so that the gesture can be completed at design time.
bool TcxControl::AllowDesignHitTest(int, int, TShiftState) {
  return FDragAndDropState != ddsNone || FMouseButtonPressed;
}

void TcxControl::MouseEnter(TControl*) {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TcxControl::MouseLeave(TControl*) {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TcxControl::CursorChanged() {
  // MouseMove raises the flag around its own SetCursor call; without this test the cursor for the
  // current position would become the default one.
  if (!FSettingCurrentCursor) FDefaultCursor = Cursor();
}

void TcxControl::FontChanged() {
  // A listener may leave the list while it hears of the change.
  const std::vector<IcxControlFontListener*> listeners(FFontListeners);
  // The loop runs over a copy and looks each listener up in the live list, so one removed by an
  // earlier listener is not called. One added meanwhile waits for the next change.
  for (IcxControlFontListener* listener : listeners)
    if (std::find(FFontListeners.begin(), FFontListeners.end(), listener) != FFontListeners.end())
      listener->FontChanged(this, Font());
  Invalidate();
}

void TcxControl::DesignerModified() { SetDesignerModified(this); }

bool TcxControl::DoShowPopupMenu(TComponent* AMenu, int X, int Y) { return ShowPopupMenu(this, AMenu, X, Y); }

void TcxControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  inherited::DoContextPopup(MousePos, Handled);
  // An inherited handler that dealt with the request keeps the control's own menu from opening as
  // well.
  if (Handled) return;
  // (-1, -1): opened from the keyboard, at the control's top-left corner.
  if (MousePos.X == -1 && MousePos.Y == -1) MousePos = TPoint{0, 0};
  const TPoint p = ClientToScreen(MousePos);
  Handled = DoShowPopupMenu(FPopupMenu, p.X, p.Y);
}

// --- Mouse ---------------------------------------------------------------------------------
TPoint TcxControl::GetMouseMessagePoint(const TMessage& Message) {
  // The message packs each coordinate into 16 signed bits, so in a very large control x = 40000
  // would arrive as 40000 - 65536 = -25536. Above 0x8000 pixels in either direction the position
  // is therefore read from the cursor, which gives where it is now and not where it was when the
  // message was made.
  if (HandleAllocated() && (Width() > 0x8000 || Height() > 0x8000)) {
    POINT p{0, 0};
    GetCursorPos(&p);
    ::ScreenToClient(Handle(), &p);
    return TPoint{p.x, p.y};
  }
  return TPoint{short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam))};
}


// The button and move messages as the runtime handles them, except that
// nothing of the control is touched once a handler has freed it.
void TcxControl::WMMouse(TMessage& Message) {
  TcxObjectLinkGuard link(this);
  const TPoint p = GetMouseMessagePoint(Message);
  const TShiftState keys = KeysToShiftState(Message.WParam);
  const bool events = !FControlStyle.Contains(csNoStdEvents);
  // For a press the handler comes first and the default processing second, and the latter is
  // skipped if the handler freed the control.
  auto down = [&](TMouseButton button, TShiftState extra) {
    if (events) MouseDown(button, keys + extra, p.X, p.Y);
    if (link.Alive()) DefaultHandler(Message);
  };
  auto up = [&](TMouseButton button) {
    if (events) MouseUp(button, keys, p.X, p.Y);
  };
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const bool dbl = Message.Msg == WM_LBUTTONDBLCLK;
      if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
      if (FControlStyle.Contains(csClickEvents)) {
        if (dbl) {
          DblClick();
          if (!link.Alive()) return;
        } else {
          // Only remembers the press; the Click itself comes with the release.
          FControlState.Include(csClicked);
        }
      }
      down(mbLeft, dbl ? TShiftState{ssDouble} : TShiftState{});
      return;
    }
    case WM_RBUTTONDOWN: down(mbRight, {}); return;
    case WM_RBUTTONDBLCLK: down(mbRight, TShiftState{ssDouble}); return;
    case WM_MBUTTONDOWN: down(mbMiddle, {}); return;
    case WM_MBUTTONDBLCLK: down(mbMiddle, TShiftState{ssDouble}); return;
    case WM_LBUTTONUP: {
      DefaultHandler(Message);
      if (!link.Alive()) return;
      if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
      // The flag is read and cleared before MouseUp runs, so each press gives at most one Click.
      // Click follows MouseUp and needs a release inside the control: dragging out and letting go
      // at x = -1 gives none.
      const bool clicked = FControlState.Contains(csClicked);
      FControlState.Exclude(csClicked);
      up(mbLeft);
      if (clicked && link.Alive() && PointInRect(TRect{0, 0, Width(), Height()}, p)) Click();
      return;
    }
    case WM_RBUTTONUP:
      // The order differs from the other two buttons: the default processing of this message is
      // what asks for the context menu, so MouseUp has to run before it.
      up(mbRight);
      if (link.Alive()) DefaultHandler(Message);
      return;
    case WM_MBUTTONUP:
      DefaultHandler(Message);
      if (link.Alive()) up(mbMiddle);
      return;
    default:  // WM_MOUSEMOVE
      if (events) MouseMove(keys, p.X, p.Y);
      if (link.Alive()) DefaultHandler(Message);
      return;
  }
}

void TcxControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The start point for the drag threshold test in MouseMove.
  FMouseDownPos = TPoint{X, Y};
  TcxObjectLinkGuard link(this);
  // A double click skips this part, as its first press has already asked for the focus.
  if (CanFocusOnClickAt(X, Y) && !Shift.Contains(ssDouble)) {
    const TRect before = BoundsRect();
    SetFocus();
    if (!link.Alive()) return;
    TCustomForm* form = GetParentForm(this);
    // The form may already name this control as active while its window lacks the focus; the
    // system is then asked directly.
    if (form && form->ActiveControl() == this && !IsFocused()) ::SetFocus(Handle());
    // Without the focus the press ends here unless the control accepts that: the capture taken in
    // WMMouse is given back, and neither a drag nor the inherited handler starts.
    if (!IsFocused() && !ProcessMouseDownWithoutFocus()) {
      SetMouseCapture(false);
      return;
    }
    // Focusing may have moved the control (a container scrolled it into view).
    if (CorrectMousePosOnFocus()) {
      // Keeps the point under the mouse the same. If Left went from 50 to 20, the control moved 30
      // pixels to the left, and an old X of 10 becomes 10 + 50 - 20 = 40.
      X += before.Left - Left();
      Y += before.Top - Top();
    }
  }
  // The own drag and drop: a plain left press may start one, any other press ends one.
  if (Button == mbLeft && !Shift.Contains(ssDouble) && StartDragAndDrop(TPoint{X, Y})) {
    // A drag starts at once or waits in ddsStarting until MouseMove finds the mouse outside the
    // threshold.
    if (DragAndDropObject()->GetImmediateStart()) BeginDragAndDrop();
    else SetDragAndDropState(ddsStarting);
  } else {
    FinishDragAndDrop(false);
  }
  if (!link.Alive()) return;
  BeforeMouseDown(Button, Shift, X, Y);
  if (!link.Alive()) return;
  inherited::MouseDown(Button, Shift, X, Y);
  // Set only if the capture survived the handlers; MouseUp and CancelMouseOperations clear it.
  if (link.Alive() && MouseCapture()) FMouseButtonPressed = true;
}

void TcxControl::MouseMove(TShiftState Shift, int X, int Y) {
  // Tells CursorChanged that this change is temporary.
  FSettingCurrentCursor = true;
  SetCursor(GetCurrentCursor(X, Y));
  FSettingCurrentCursor = false;
  TcxObjectLinkGuard link(this);
  inherited::MouseMove(Shift, X, Y);
  if (!link.Alive()) return;
  // If this puts the drag in process, the same move is passed on to DragAndDrop below; the state
  // is read again because the start may have been refused or the control freed.
  if (FDragAndDropState == ddsStarting && !IsMouseInDragThreshold(X, Y)) BeginDragAndDrop();
  if (!link.Alive() || FDragAndDropState != ddsInProcess) return;
  bool accepted = false;
  DragAndDrop(TPoint{X, Y}, accepted);
}

void TcxControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FMouseButtonPressed = false;
  TcxObjectLinkGuard link(this);
  BeforeMouseUp(Button, Shift, X, Y);
  if (link.Alive()) inherited::MouseUp(Button, Shift, X, Y);
}

void TcxControl::BeforeMouseUp(TMouseButton, TShiftState, int, int) {
  TcxObjectLinkGuard link(this);
  // The drag is finished before the capture goes. The other way round, a drag still in ddsStarting
  // could be cancelled by the WM_CANCELMODE in SetMouseCaptureObject.
  FinishDragAndDrop(true);
  if (link.Alive()) SetMouseCaptureObject(nullptr);
}

// --- Window --------------------------------------------------------------------------------
void TcxControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Keeps the control's painting, including the copy from the off-screen buffer, from drawing over
  // its child windows.
  Params.Style |= WS_CLIPCHILDREN;
}

void TcxControl::CreateWnd() {
  FCreatingWindow = true;
  try {
    inherited::CreateWnd();
    // The scroll bars are set up only after the inherited call has made the window.
    // FCreatingWindow covers both steps and is cleared on failure too.
    SyncScrollBarsPresence();
    InitScrollBars();
  } catch (...) {
    FCreatingWindow = false;
    throw;
  }
  FCreatingWindow = false;
}

void TcxControl::DestroyWindowHandle() {
  // A press on the old window must not become a Click when the release reaches a new one.
  FControlState.Exclude(csClicked);
  inherited::DestroyWindowHandle();
}

void TcxControl::WndProc(TMessage& Message) {
  TcxObjectLinkGuard link(this);
  const UINT msg = Message.Msg;
  bool done = false;
  if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) && !DragObject()) {
    const TPoint p = GetMouseMessagePoint(Message);
    // At design time the control takes the press only where AllowDesignHitTest claims it; at run
    // time it does so only in automatic drag mode.
    const bool ownPress = IsDesigning() ? AllowDesignHitTest(p.X, p.Y, TShiftState{ssLeft})
                                        : DragMode() == dmAutomatic;
    // The press goes to the control's own handlers, past the runtime's
    // automatic drag: the control detects a drag itself afterwards.
    TControl* child = ownPress ? ControlAtPos(p, false) : nullptr;
    // A press over a child is left to the inherited procedure. Since Dispatch is called directly
    // here, csLButtonDown is set by hand and lasts only as long as the call.
    if (ownPress && !child) {
      FControlState.Include(csLButtonDown);
      Dispatch(Message);
      if (link.Alive()) FControlState.Exclude(csLButtonDown);
      done = true;
    }
  } else if (msg == WM_RBUTTONUP) {
    // True only while this release is being handled; the switch below clears it.
    FRightButtonReleased = true;
  }
  if (!done) inherited::WndProc(Message);
  // What follows reacts to messages already handled, and needs a control that still exists and is
  // not on its way out.
  if (!link.Alive() || IsDestroying()) return;
  switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: FocusChanged(); break;
    case WM_PAINT:
      // A change of ParentBackground is noticed at the next paint, by comparison with the value
      // last seen.
      if (ParentBackground() != FLastParentBackground) {
        FLastParentBackground = ParentBackground();
        ParentBackgroundChanged();
      }
      break;
    case WM_RBUTTONUP: FRightButtonReleased = false; break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const TPoint p = GetMouseMessagePoint(Message);
      HandleMouseButtonDown(msg == WM_LBUTTONDOWN ? 0 : msg == WM_RBUTTONDOWN ? 1 : 2, p.X, p.Y);
      break;
    }
    default: break;
  }
}

void TcxControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE: WMMouse(Message); return;
    case WM_PAINT: WMPaint(Message); return;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: CNKeyDown(Message); return;
    case WM_SETCURSOR: WMSetCursor(Message); return;
    case WM_CANCELMODE: {
      TcxObjectLinkGuard link(this);
      inherited::Dispatch(Message);
      // The drag ends as not accepted before the capture is released, with a test between them
      // because ending it may free the control.
      if (link.Alive()) FinishDragAndDrop(false);
      if (link.Alive()) CancelMouseOperations();
      return;
    }
    case CM_DESIGNHITTEST: CMDesignHitTest(Message); return;
    case CM_INVALIDATE: CMInvalidate(Message); return;
    case CM_COLORCHANGED:
      NotifyColorChanged();
      inherited::Dispatch(Message);
      return;
    case CM_CURSORCHANGED:
      CursorChanged();
      inherited::Dispatch(Message);
      return;
    case CM_FONTCHANGED:
      inherited::Dispatch(Message);
      FontChanged();
      return;
    case CM_TEXTCHANGED:
      inherited::Dispatch(Message);
      TextChanged();
      return;
    case CM_VISIBLECHANGED:
      inherited::Dispatch(Message);
      VisibleChanged();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: CMMouseEnterLeave(Message); return;
    case WM_NCCALCSIZE:
      inherited::Dispatch(Message);
      // Posted, not sent, so the scroll bars are adjusted after the size calculation under way has
      // returned.
      if (HandleAllocated()) PostMessageW(Handle(), CXM_SCROLLBARSIZESCHANGED, 0, 0);
      return;
    case CXM_SCROLLBARSIZESCHANGED: ScrollBarSizesChanged(); return;
    default: inherited::Dispatch(Message); return;
  }
}

void TcxControl::CMMouseEnterLeave(TMessage& Message) {
  TcxObjectLinkGuard link(this);
  inherited::Dispatch(Message);
  if (!link.Alive()) return;
  auto* control = reinterpret_cast<TControl*>(Message.LParam);
  // A null LParam means the control itself, not one of its children.
  if (!control) control = this;
  if (Message.Msg == CM_MOUSEENTER) MouseEnter(control);
  else MouseLeave(control);
}

void TcxControl::CMInvalidate(TMessage& Message) {
  if (HandleAllocated() && !IsDestroying())
    InvalidateControlAndChildren(this, Message.WParam == 0, NeedsInvalidateChildren());
}

void TcxControl::CMDesignHitTest(TMessage& Message) {
  inherited::Dispatch(Message);
  // A claim already made by the inherited handling stands.
  if (Message.Result != 0) return;
  // The halves are read as signed, so 0xFFFF becomes -1 and points left of or above the control
  // stay negative.
  const TPoint p{short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam))};
  TShiftState shift;
  if (Message.WParam & MK_LBUTTON) shift.Include(ssLeft);
  if (Message.WParam & MK_RBUTTON) shift.Include(ssRight);
  if (Message.WParam & MK_MBUTTON) shift.Include(ssMiddle);
  if (Message.WParam & MK_SHIFT) shift.Include(ssShift);
  if (Message.WParam & MK_CONTROL) shift.Include(ssCtrl);
  Message.Result = AllowDesignHitTest(p.X, p.Y, shift) ? 1 : 0;
}

void TcxControl::WMSetCursor(TMessage& Message) {
  if (IsDesigning() && FDragAndDropState == ddsNone) {
    POINT p{0, 0};
    GetCursorPos(&p);
    ::ScreenToClient(Handle(), &p);
    // No drag is running here, so the base AllowDesignHitTest answers from FMouseButtonPressed
    // alone; a descendant can claim more points. Result 1 stops further cursor handling, which
    // would put another cursor back.
    if (AllowDesignHitTest(p.x, p.y, TShiftState{})) {
      ::SetCursor(GetCursorHandle(GetCurrentCursor(p.x, p.y)));
      Message.Result = 1;
      return;
    }
  }
  inherited::Dispatch(Message);
}

// --- Keys ----------------------------------------------------------------------------------
void TcxControl::WMGetDlgCode(TMessage& Message) {
  LRESULT code = 0;
  if (FWantedKeys.Contains(kAll)) code |= DLGC_WANTALLKEYS;
  if (FWantedKeys.Contains(kArrows)) code |= DLGC_WANTARROWS;
  if (FWantedKeys.Contains(kChars)) code |= DLGC_WANTCHARS;
  // GetKeyState is negative while the key is down, so Tab is not asked for with Ctrl held, and
  // Ctrl+Tab stays free for navigation.
  if (FWantedKeys.Contains(kTab) && GetKeyState(VK_CONTROL) >= 0) code |= DLGC_WANTTAB;
  Message.Result = code;
}

// A shortcut of the popup menu of this control or of any toolkit control it sits in.
bool TcxControl::IsMenuShortCut(TMessage& Message) {
  if (IsDesigning()) return false;
  // The search goes outwards from the control, so the innermost menu gets the key first. Parents
  // of other classes are passed over without ending the walk.
  for (TControl* c = this; c; c = c->Parent())
    if (auto* control = dynamic_cast<TcxControl*>(c); control && control->FPopupMenu)
      if (IsPopupMenuShortCut(control->FPopupMenu, Message)) return true;
  return false;
}

void TcxControl::CNKeyDown(TMessage& Message) {
  if (IsMenuShortCut(Message)) {
    Message.Result = 1;
    return;
  }
  // Any key ends the own drag and drop unaccepted, and goes no further.
  if (Message.Msg == CN_KEYDOWN && FDragAndDropState != ddsNone) {
    FinishDragAndDrop(false);
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

// --- Painting ------------------------------------------------------------------------------
void TcxControl::WMPaint(TMessage& Message) {
  // The system sends the message with WParam 0. A non-zero value is a device context to draw on,
  // as PaintBuffered passes it, and this keeps the inner call from buffering again without end.
  const bool asked = !Message.WParam;
  if (OSFlagWin7 && asked && !DoubleBuffered()) {
    PaintBuffered(Message);
    NoteSystemPaint(this);
    return;
  }
  TDragObject* drag = DragObject();
  // The drag image lies over the window and would be spoiled by painting beneath it.
  if (drag) drag->HideDragImage();
  try {
    inherited::Dispatch(Message);
  } catch (...) {
    if (TDragObject* now = DragObject(); now && now == drag) now->ShowDragImage();
    throw;
  }
  // Painting can end the drag or begin another, so the image is shown again only if the same drag
  // object is still current.
  if (TDragObject* now = DragObject(); now && now == drag) now->ShowDragImage();
  if (asked) NoteSystemPaint(this);
}

namespace {

// The off-screen buffer of the controls' painting, shared: it only grows, so a
// paint does not make a bitmap of its own. A paint that comes while it is in
// use (a nested one) takes a bitmap of its own.
TcxBitmap* GPaintBuffer = nullptr;
bool GPaintBufferBusy = false;

}  // namespace

// Must not run while a paint is using the buffer. A later paint makes a new one, unless
// cxControlsFinalizing is set, in which case each paint uses its own bitmap.
void FreePaintBuffer() {
  delete GPaintBuffer;
  GPaintBuffer = nullptr;
}

// The update rectangle is drawn off screen and reaches the window in one copy.
void TcxControl::PaintBuffered(TMessage& Message) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  // Decided once and kept: only the paint that took the shared buffer may clear the busy flag, and
  // a nested one must leave it set.
  const bool shared = !GPaintBufferBusy && !cxControlsFinalizing;
  std::unique_ptr<TcxBitmap> own;
  try {
    const TRect r{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
    // An empty update rectangle draws nothing but still has to reach EndPaint.
    if (!RectHasNoArea(r)) {
      const int w = r.Right - r.Left, h = r.Bottom - r.Top;
      TcxBitmap* bitmap;
      if (shared) {
        // Width and height grow separately: an 800 x 200 buffer asked for 300 x 400 becomes 800 x
        // 400.
        if (!GPaintBuffer) GPaintBuffer = new TcxBitmap(w, h, pf32bit);
        else if (GPaintBuffer->Width() < w || GPaintBuffer->Height() < h)
          GPaintBuffer->SetSize(std::max(GPaintBuffer->Width(), w), std::max(GPaintBuffer->Height(), h));
        bitmap = GPaintBuffer;
        GPaintBufferBusy = true;
      } else {
        own = std::make_unique<TcxBitmap>(r, pf32bit);
        bitmap = own.get();
      }
      TCanvas* canvas = bitmap->Canvas();
      canvas->Lock();
      HDC memory = canvas->Handle();
      const int saved = SaveDC(memory);
      try {
        // Lets the painting code use window coordinates. With an update rectangle starting at
        // (100, 50), that point lands on pixel (0, 0) of the bitmap.
        SetWindowOrgEx(memory, r.Left, r.Top, nullptr);
        // The shared bitmap may be larger than this paint, so drawing is held to the update
        // rectangle.
        IntersectClipRect(memory, r.Left, r.Top, r.Right, r.Bottom);
        // The same context in both parameters is the sign by which WMEraseBkgnd knows this call
        // and erases even when NeedsEraseBackground says no.
        Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), reinterpret_cast<LPARAM>(memory));
        TMessage paint{WM_PAINT, reinterpret_cast<WPARAM>(memory), 0, 0};
        WMPaint(paint);
        // Must come before the copy: it puts the origin back, so that source point (0, 0) is again
        // the corner of the bitmap.
        RestoreDC(memory, saved);
        BitBlt(dc, r.Left, r.Top, w, h, memory, 0, 0, SRCCOPY);
      } catch (...) {
        RestoreDC(memory, saved);
        canvas->Unlock();
        throw;
      }
      canvas->Unlock();
    }
  } catch (...) {
    if (shared) GPaintBufferBusy = false;
    // BeginPaint needs its EndPaint on the failure path too.
    EndPaint(Handle(), &ps);
    throw;
  }
  if (shared) GPaintBufferBusy = false;
  EndPaint(Handle(), &ps);
  Message.Result = 0;
}

void TcxControl::WMEraseBkgnd(TMessage& Message) {
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  const bool ownErase = Message.LParam != 0 && Message.LParam == LPARAM(Message.WParam);
  if (dc && (ownErase || NeedsEraseBackground())) {
    // A double-buffered control skips the drawing here but still answers 1, so the system takes
    // the background as done.
    if (!DoubleBuffered() || ownErase) {
      const int saved = SaveDC(dc);
      try {
        EraseBackground(dc);
      } catch (...) {
        RestoreDC(dc, saved);
        throw;
      }
      RestoreDC(dc, saved);
    }
    Message.Result = 1;
    return;
  }
  Message.Result = 0;
}

void TcxControl::EraseBackground(HDC DC) {
  const TRect client = ClientRect();
  // Without themes, a parent or the csParentBackground style, the area is filled with the
  // control's own brush.
  if (AreThemesEnabled() && Parent() && FControlStyle.Contains(csParentBackground)) {
    TcxPaintCanvas* canvas = GetPaintCanvas();
    canvas->BeginPaintOnDC(DC);
    try {
      cxDrawThemeParentBackground(this, canvas, client);
    } catch (...) {
      canvas->EndPaint();
      throw;
    }
    canvas->EndPaint();
    return;
  }
  const RECT r{client.Left, client.Top, client.Right, client.Bottom};
  ::FillRect(DC, &r, Brush()->Handle());
}

void TcxControl::PaintWindow(HDC DC) {
  // Clipping and other settings made while drawing, such as the clip in Paint, end with this call.
  const int saved = SaveDC(DC);
  try {
    inherited::PaintWindow(DC);
  } catch (...) {
    RestoreDC(DC, saved);
    throw;
  }
  RestoreDC(DC, saved);
}

void TcxControl::Paint() {
  if (FBorderStyle == cxcbsDefault) {
    GetLookAndFeelPainter()->PaintControlBorder(Canvas(), GetBounds());
    // Applied after the border is drawn, so the inherited painting stays off the border and the
    // scroll bars.
    Canvas()->IntersectClipRectangle(GetClientBounds());
  }
  inherited::Paint();
  RefreshScrollBars();
}

void TcxControl::AddChildComponent(TcxControlChildComponent* AComponent) { AComponent->SetControl(this); }

void TcxControl::RemoveChildComponent(TcxControlChildComponent* AComponent) { AComponent->SetControl(nullptr); }

// --- Child components ----------------------------------------------------------------------
TcxControlChildComponent::TcxControlChildComponent(TComponent* AOwner) : TcxComponent(AOwner) {}

TcxControlChildComponent::TcxControlChildComponent(TcxControl* AControl, bool AAssignOwner)
    : TcxComponent(AAssignOwner && AControl ? AControl->Owner() : nullptr) {
  SetControl(AControl);
}

TcxControlChildComponent::~TcxControlChildComponent() {
  // Detaches through the control, so a descendant that overrides RemoveChildComponent hears of it.
  if (FControl) FControl->RemoveChildComponent(this);
}

void TcxControlChildComponent::SetParentComponent(TComponent* Value) {
  // A parent that is not a TcxControl, null included, is ignored and leaves the present link as it
  // is.
  if (auto* control = dynamic_cast<TcxControl*>(Value)) control->AddChildComponent(this);
}
