// How the tab control answers the mouse and the keyboard: hit tests, clicks
// that select at once or on release, the navigator buttons with their
// auto-repeat, hot tracking, keyboard navigation (also from inside a page),
// accelerators and the wheel.
#include "Messages.h"
#include "cxContainer_win.h"
#include "cxPCGoDialog.h"
#include "cxPC_win.h"

namespace {

// A held arrow scrolls at once, again after 300, then every 150: at 0, 300, 450, 600 and so on.
constexpr unsigned kRepeatDelay = 300;
constexpr unsigned kRepeatInterval = 150;

bool IsArrow(TcxPCNavigatorButton AButton) { return AButton == nbTopLeft || AButton == nbBottomRight; }

// The pressed and hot sets hold at most one button. An empty set also yields nbTopLeft, so callers
// test Empty first.
TcxPCNavigatorButton OnlyMember(const TcxPCNavigatorButtons& ASet) {
  for (int b = nbTopLeft; b <= nbClose; ++b)
    if (ASet.Contains(TcxPCNavigatorButton(b))) return TcxPCNavigatorButton(b);
  return nbTopLeft;
}

}  // namespace

// Returns a position among the visible tabs, not a tab index; -1 means no tab was hit. It uses
// FPainter unchecked, so callers that may run without a painter test for it first.
int TcxCustomTabControl::TabAt(int X, int Y) {
  int first, last;
  FLayout.GetTabsInViewRange(first, last);
  for (int i = first; i <= last && i >= 0; ++i)
    if (XYInRect(FTabs->VisibleTab(i)->VisibleRect(), X, Y) && FPainter->IsPointInTab(i, X, Y)) return i;
  return -1;
}

void TcxCustomTabControl::ScrollTabs(int ACount) {
  if (MultiLine()) return;
  const TcxPCNavigatorButton button = ACount >= 0 ? nbBottomRight : nbTopLeft;
  // Each step looks at the button state again, so a step whose arrow is disabled does nothing. A
  // count of -3 means three steps with nbTopLeft.
  for (int i = 0; i < (ACount >= 0 ? ACount : -ACount); ++i) ScrollTabsOnce(button);
}

void TcxCustomTabControl::ScrollTabsOnce(TcxPCNavigatorButton AButton) {
  // The disabled state is the range check for FirstVisibleTab, which is changed below without a
  // test of its own.
  if (FButtonStates[AButton] == nbsDisabled) return;
  const bool reversed = FLayout.IsReversedOrder();
  // In reversed order the arrows swap meaning: from first tab 4, nbTopLeft leads to 5 instead of
  // 3.
  const bool forward = reversed ? AButton == nbTopLeft : AButton == nbBottomRight;
  FLayout.FirstVisibleTab += forward ? 1 : -1;
  Relayout();
}

// --- Navigator buttons ---------------------------------------------------------------------------
void TcxCustomTabControl::SetNavigatorButtonState(TcxPCNavigatorButton AButton, TcxPCNavigatorButtonState AState) {
  const TcxPCNavigatorButtonState old = FButtonStates[AButton];
  if (old == AState) return;
  FButtonStates[AButton] = AState;
  if (FPainter) FPainter->InvalidateNavigatorButtons(AButton, old);
}

void TcxCustomTabControl::UpdateNavigatorButtonStates() {
  bool changed = false;
  for (TcxPCNavigatorButton b : {nbTopLeft, nbBottomRight, nbClose}) {
    if (!FLayout.NavigatorButtons.Contains(b)) continue;
    const TcxPCNavigatorButtonState old = FButtonStates[b];
    if (!FLayout.IsNavigatorButtonEnabled(b)) {
      if (old != nbsDisabled) {
        // A disabled button leaves both sets, so AutoRepeatTick finds no pressed button and stops
        // its timer.
        FHotButtons.Exclude(b);
        FPressedButtons.Exclude(b);
        SetNavigatorButtonState(b, nbsDisabled);
        changed = true;
      }
    } else if (old == nbsDisabled) {
      SetNavigatorButtonState(b, nbsNormal);
      changed = true;
    }
  }
  // A button under a resting mouse may have changed state, and no mouse move would come to refresh
  // the hot marks.
  if (changed) UpdateHotTrackWithKeyboardState();
}

void TcxCustomTabControl::PressNavigatorButton(TcxPCNavigatorButton AButton) {
  if (FPressedButtons.Contains(AButton) || FButtonStates[AButton] == nbsDisabled) return;
  SetNavigatorButtonState(AButton, nbsPressed);
  FPressedButtons = {AButton};
  if (!IsArrow(AButton)) return;
  ScrollTabsOnce(AButton);
  // The scroll can take the arrow out of the pressed set, as UpdateNavigatorButtonStates does on
  // disabling it. Starting the timer then would repeat a press that is over.
  if (!FPressedButtons.Contains(AButton)) return;
  if (!FTimer) {
    FTimer = new TcxTimer(this);
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer(TNotifyEvent(this, &TcxCustomTabControl::AutoRepeatTick));
  }
  // Set on every press, because AutoRepeatTick leaves the shorter interval behind.
  FTimer->SetInterval(kRepeatDelay);
  FTimer->SetEnabled(true);
}

void TcxCustomTabControl::AutoRepeatTick(TObject*) {
  FTimer->SetInterval(kRepeatInterval);
  if (FPressedButtons.Empty()) {
    FTimer->SetEnabled(false);
    return;
  }
  const TcxPCNavigatorButton button = OnlyMember(FPressedButtons);
  if (IsArrow(button)) ScrollTabsOnce(button);
}

void TcxCustomTabControl::ReleaseNavigatorButton(TcxPCNavigatorButton AButton, TShiftState AShift) {
  // Stopped before the disabled test, so an arrow that became disabled while held also ends its
  // repetition.
  if (FTimer) FTimer->SetEnabled(false);
  if (FButtonStates[AButton] == nbsDisabled) return;
  const bool wasPressed = FPressedButtons.Contains(AButton);
  if (!IsDesigning() && AButton == nbGoDialog && wasPressed) {
    // Set before the list is shown, since mouse handling and hot tracking stand still while it is
    // true. The button stays pressed until GoDialogClosed resets both.
    FGoDialogShown = true;
    ShowGoDialog();
    return;
  }
  // Read before the pressed set is cleared. A release over a button that was not pressed gives
  // false here and merely returns the button to normal.
  const bool close = !IsDesigning() && AButton == nbClose && wasPressed;
  if (wasPressed) FPressedButtons = {};
  SetNavigatorButtonState(AButton, nbsNormal);
  UpdateHotTrack(AShift);
  // Closing comes last, when the button state and hot marks are already settled, and DoCanClose
  // can still refuse it.
  if (close && DoCanClose()) CloseActiveTab();
}

void TcxCustomTabControl::GoDialogClosed(int ATabIndex) {
  // A button press still waiting in the queue is taken as the click that closed the list. The flag
  // lets the next MouseDown recognise it.
  if (HandleAllocated() &&
      (HasPendingMessage(Handle(), WM_LBUTTONDOWN) || HasPendingMessage(Handle(), WM_LBUTTONDBLCLK)))
    FGoDialogClosedByClick = true;
  FGoDialogShown = false;
  const TcxPCNavigatorButtonState old = FButtonStates[nbGoDialog];
  FButtonStates[nbGoDialog] = nbsNormal;
  FPressedButtons = {};
  // Invalidates directly because SetNavigatorButtonState would skip a button that is already
  // normal. In that case nbsPressed is passed as the old state.
  if (FPainter) FPainter->InvalidateNavigatorButtons(nbGoDialog, old == nbsNormal ? nbsPressed : old);
  if (ATabIndex != -1) SetTabIndex(ATabIndex);
  UpdateHotTrackWithKeyboardState();
}

// --- Mouse ---------------------------------------------------------------------------------------
void TcxCustomTabControl::SetMarkedTab(int& AField, int Value, TcxPCTabChangeReason AReason) {
  if (Value == AField) return;
  const int old = AField;
  // The field changes before the repaints, so painting the old tab no longer finds it marked. The
  // value -1 means no tab and is not repainted.
  AField = Value;
  if (old != -1) RepaintTab(old, AReason);
  if (Value != -1) RepaintTab(Value, AReason);
}

void TcxCustomTabControl::SetHotTab(int Value) { SetMarkedTab(FHotTab, Value, tcrHot); }

void TcxCustomTabControl::SetPressedTab(int Value) { SetMarkedTab(FPressedTab, Value, tcrPressed); }

void TcxCustomTabControl::SetKeyboardFocusedTab(int Value) { SetMarkedTab(FKeyboardFocusedTab, Value, tcrKeyboardFocus); }

void TcxCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Taken and cleared before any early return, so the flag affects one press at most, whatever
  // that press hits.
  const bool closedByClick = FGoDialogClosedByClick;
  FGoDialogClosedByClick = false;
  inherited::MouseDown(Button, Shift, X, Y);
  const bool designing = IsDesigning();
  // At design time any mouse button passes, even with hidden tabs; at run time the left button on
  // shown tabs is needed.
  if (!designing && (FHideTabs || Button != mbLeft)) return;
  UpdateHotTrack(Shift);
  TcxPCNavigatorButton button;
  if (FPainter->GetNavigatorButtonAt(X, Y, button)) {
    // A click that closed the tab list on its own button does not open it again.
    if (!(button == nbGoDialog && closedByClick)) PressNavigatorButton(button);
    return;
  }
  // Kept until MouseUp, which reports a tab click only if the release is on the same tab.
  FMouseDownTab = TabAt(X, Y);
  if (FMouseDownTab == -1 || (!designing && !FTabs->VisibleTab(FMouseDownTab)->RealEnabled())) return;
  if (designing || !FPainter->PainterClass()->SelectsTabOnMouseUp())
    SelectTabByClick(FMouseDownTab, Shift.Contains(ssCtrl));
  else
    SetPressedTab(FMouseDownTab);
}

void TcxCustomTabControl::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  if (FHideTabs || FGoDialogShown) return;
  if (!FPressedButtons.Empty()) {
    const TcxPCNavigatorButton pressed = OnlyMember(FPressedButtons);
    TcxPCNavigatorButton under;
    // Leaving the button ends the press for good: coming back with the mouse still held does not
    // resume scrolling.
    if (!FPainter->GetNavigatorButtonAt(X, Y, under) || under != pressed) {
      if (FTimer) FTimer->SetEnabled(false);
      FPressedButtons = {};
      SetNavigatorButtonState(pressed, nbsNormal);
    }
  }
  // Dragging off the pressed tab cancels the pending selection. Press tab 2, move to 3 and back to
  // 2, and the release selects nothing, though MouseUp still calls DoTabClick because
  // FMouseDownTab is still 2.
  if (FPressedTab != -1 && TabAt(X, Y) != FPressedTab) SetPressedTab(-1);
  UpdateHotTrack(Shift);
}

void TcxCustomTabControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (FHideTabs || Button != mbLeft || FGoDialogShown) return;
  TcxPCNavigatorButton button;
  const bool overButton = FPainter->GetNavigatorButtonAt(X, Y, button);
  // A press released off its button is abandoned: its repetition must not go on scrolling.
  if (!FPressedButtons.Empty() && !(overButton && FPressedButtons.Contains(button))) {
    if (FTimer) FTimer->SetEnabled(false);
    const TcxPCNavigatorButton pressed = OnlyMember(FPressedButtons);
    FPressedButtons = {};
    SetNavigatorButtonState(pressed, nbsNormal);
  }
  if (overButton) {
    FMouseDownTab = -1;
    ReleaseNavigatorButton(button, Shift);
    return;
  }
  const bool designing = IsDesigning();
  const int vi = TabAt(X, Y);
  if (vi != -1 && (designing || FTabs->VisibleTab(vi)->RealEnabled())) {
    if (!designing && FPainter->PainterClass()->SelectsTabOnMouseUp() && vi == FPressedTab) {
      // The pressed mark is removed before the selection changes, so whatever the selection
      // triggers does not meet a stale mark.
      SetPressedTab(-1);
      SelectTabByClick(vi, Shift.Contains(ssCtrl));
    }
    UpdateHotTrack(Shift);
    if (vi == FMouseDownTab) DoTabClick(vi, Shift);
  }
  FMouseDownTab = -1;
}

void TcxCustomTabControl::MouseLeave(TControl* AControl) {
  inherited::MouseLeave(AControl);
  if (!FGoDialogShown) UpdateHotTrack(TShiftState{});
}

void TcxCustomTabControl::SelectTabByClick(int AVisibleIndex, bool ACtrl) {
  TcxTab* tab = FTabs->VisibleTab(AVisibleIndex);
  if (FMultiSelectActive && FPainter->PainterClass()->AllowsMultiSelect() && ACtrl) {
    // Ctrl on the active tab leaves no tab active; on another tab it toggles that tab's selected
    // state and keeps the active one.
    if (tab->Index() == FTabIndex)
      SetTabIndex(-1);
    else
      tab->SetSelected(!tab->Selected());
    return;
  }
  SetTabIndex(tab->Index());
  if (!IsDestroying() && !IsLoading()) DesignerModified();
}

// Reading the keys is a request to the window server; a control that tracks
// nothing now (loading, or without a window yet, as every control of a form
// not yet shown is) does not read them. Layout and property changes of the
// forms being read ask for this about a hundred times in a console start.
void TcxCustomTabControl::UpdateHotTrackWithKeyboardState() {
  if (IsLoading() || IsDestroying() || IsDesigning() || !HandleAllocated()) return;
  UpdateHotTrack(KeyboardStateToShiftState());
}

void TcxCustomTabControl::UpdateHotTrack(TShiftState AShift) {
  if (IsLoading() || IsDestroying() || IsDesigning() || !HandleAllocated() || FGoDialogShown || !FPainter) return;
  TcxPCNavigatorButtons hotButtons;
  int hotTab = -1;
  if ((FHotTrack || FPainter->UsesTabHotTracking()) && Enabled()) {
    // The position is read from the system and not passed in, so callers without a mouse message,
    // such as layout or button updates, can use this too.
    POINT p;
    GetCursorPos(&p);
    ::ScreenToClient(Handle(), &p);
    const bool leftHeld = AShift.Contains(ssLeft);
    TcxPCNavigatorButton button;
    // No button turns hot while the left button is held, and a pressed one keeps its look. Those
    // cases fall through to the tab test.
    if (!leftHeld && FPainter->GetNavigatorButtonAt(p.x, p.y, button) && !FPressedButtons.Contains(button) &&
        FButtonStates[button] != nbsDisabled) {
      hotButtons = {button};
    } else {
      hotTab = TabAt(p.x, p.y);
      if (hotTab != -1 && !FTabs->VisibleTab(hotTab)->RealEnabled()) hotTab = -1;
      // Where tabs are selected on release, a held mouse shows the pressed mark instead of a hot
      // one.
      if (leftHeld && FPainter->PainterClass()->SelectsTabOnMouseUp()) hotTab = -1;
    }
  }
  if (!(hotButtons == FHotButtons)) {
    const TcxPCNavigatorButtons old = FHotButtons;
    FHotButtons = hotButtons;
    // Resets the old button only if it still looks hot; it may have become pressed or disabled
    // since, and that state must stay.
    if (!old.Empty() && FButtonStates[OnlyMember(old)] == nbsHot) SetNavigatorButtonState(OnlyMember(old), nbsNormal);
    if (!hotButtons.Empty()) SetNavigatorButtonState(OnlyMember(hotButtons), nbsHot);
  }
  // Also reached with tracking off or the control disabled; hotTab is then -1, which clears an old
  // mark.
  SetHotTab(hotTab);
}

bool TcxCustomTabControl::ScrollByWheel(TPoint AMousePos, int ACount) {
  const TPoint p = ScreenToClient(AMousePos);
  // The band test below needs an existing first visible tab, which an empty control does not have.
  if (MultiLine() || FLayout.FirstVisibleTab < 0 || FLayout.FirstVisibleTab >= FVisibleTabs->Count()) return false;
  const TRect r = FTabs->VisibleTab(FLayout.FirstVisibleTab)->FullRect();
  // Only the direction across the tabs counts. With tabs along X from 0 to 20, a mouse at Y 10
  // scrolls at any X, while Y 20 is already outside.
  const bool inBand = FLayout.IsAlongX() ? (r.Top <= p.Y && p.Y < r.Bottom) : (r.Left <= p.X && p.X < r.Right);
  if (!inBand) return false;
  ScrollTabs(ACount);
  return true;
}

bool TcxCustomTabControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  return inherited::DoMouseWheelDown(Shift, MousePos) || ScrollByWheel(MousePos, 1);
}

bool TcxCustomTabControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  return inherited::DoMouseWheelUp(Shift, MousePos) || ScrollByWheel(MousePos, -1);
}

// --- Keyboard ------------------------------------------------------------------------------------
bool TcxCustomTabControl::ProcessTabKey(WORD& AKey, TShiftState AShift) {
  const int count = FVisibleTabs->Count();
  // True means the key is used up, even if no tab changes; false leaves it to the caller. Alt
  // combinations are left alone.
  if (FHideTabs || count == 0 || AShift == TShiftState{ssAlt} || AShift == TShiftState{ssAlt, ssShift}) return false;
  if ((AKey == VK_RETURN || AKey == VK_SPACE)) {
    // The marked position may lie past the end once tabs have gone, so it is checked before it is
    // turned into a tab index.
    if (FKeyboardFocusedTab == -1 || FKeyboardFocusedTab >= count) return false;
    SetTabIndex(FVisibleTabs->TabIndexAt(FKeyboardFocusedTab));
    return true;
  }
  // Steps in visible order; display order runs the other way in reversed order.
  const int display = FLayout.IsReversedOrder() ? -1 : 1;
  int step = 0;
  int start = -1;
  bool wrap = false;
  // Steps start from the keyboard mark if there is one, otherwise from the selected tab.
  const int base = FKeyboardFocusedTab != -1 ? FKeyboardFocusedTab : FLayout.SelectedVisibleTab;
  switch (AKey) {
    case VK_TAB:
      // Plain Tab is left for moving the focus between controls.
      if (!AShift.Contains(ssCtrl)) return false;
      step = AShift.Contains(ssShift) ? -1 : 1;
      wrap = true;
      break;
    case VK_LEFT:
    case VK_UP: step = -display; break;
    case VK_RIGHT:
    case VK_DOWN: step = display; break;
    case VK_HOME:
      // Home starts at the first displayed tab and walks inward past disabled ones. With 5 tabs in
      // reversed order it starts at 4 and steps by -1.
      step = display;
      start = display > 0 ? 0 : count - 1;
      break;
    case VK_END:
      step = -display;
      start = display > 0 ? count - 1 : 0;
      break;
    default: return false;
  }
  // Here -1 means that no key has fixed a start. Without a base tab either, the walk begins at the
  // end it moves away from.
  if (start == -1) {
    if (base != -1)
      start = base + step;
    else
      start = step > 0 ? 0 : count - 1;
  }
  // The remainder of a negative number is negative in C++, hence the added count: with 5 tabs, -1
  // becomes 4. Keys that do not wrap stop at the ends.
  if (wrap)
    start = (start % count + count) % count;
  else if (start < 0 || start >= count)
    return true;
  int found = -1;
  // The seen counter ends the walk after one round; a wrapping walk over disabled tabs alone would
  // otherwise not stop.
  for (int i = start, seen = 0; seen < count; ++seen) {
    if (FTabs->VisibleTab(i)->RealEnabled()) {
      found = i;
      break;
    }
    i += step;
    if (wrap)
      i = (i % count + count) % count;
    else if (i < 0 || i >= count)
      break;
  }
  if (found == -1) return true;
  // Where the mouse selects on release, arrows, Home and End move just the keyboard mark, and
  // Enter or Space selects. Ctrl+Tab selects at once in either case.
  if (FPainter->PainterClass()->SelectsTabOnMouseUp() && AKey != VK_TAB) {
    SetKeyboardFocusedTab(found);
    if (!MultiLine()) MakeTabVisible(found);
    Relayout();
  } else if (FVisibleTabs->TabIndexAt(found) != FTabIndex) {
    SetTabIndex(FVisibleTabs->TabIndexAt(found));
  }
  return true;
}

void TcxCustomTabControl::KeyDown(WORD& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  ProcessTabKey(Key, Shift);
}

bool TcxCustomTabControl::ProcessDialogKey(TMessage& Message) {
  if (!HandleAllocated()) return false;
  const HWND focus = GetFocus();
  // IsChild also accepts controls nested inside a page, so Ctrl+Tab works while the focus is deep
  // within one.
  if (focus != Handle() && !IsChild(Handle(), focus)) return false;
  WORD key = WORD(Message.WParam);
  if (!ProcessTabKey(key, KeyDataToShiftState(Message.LParam))) return false;
  Message.Result = 1;
  return true;
}

void TcxCustomTabControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGKEY:
      // A key that is not used goes on to the inherited handling, so normal dialog navigation
      // still gets it.
      if (ProcessDialogKey(Message)) return;
      break;
    case CM_DIALOGCHAR:
      if (SelectTabByAccelerator(wchar_t(Message.WParam))) {
        Message.Result = 1;
        return;
      }
      break;
    case WM_GETDLGCODE:
      inherited::WndProc(Message);
      // Added to the inherited answer; without this flag the dialog would take the arrow keys for
      // moving the focus.
      Message.Result |= DLGC_WANTARROWS;
      return;
    case CM_ENABLEDCHANGED:
      inherited::WndProc(Message);
      // The caption bitmaps go before the repaint, so it cannot reuse ones made for the previous
      // enabled state.
      DropCaptionBitmaps();
      Invalidate();
      return;
    case CM_PARENTCOLORCHANGED:
      inherited::WndProc(Message);
      Invalidate();
      return;
    case CM_DESIGNHITTEST: {
      inherited::WndProc(Message);
      // The casts to short keep the sign of coordinates left of or above the control.
      const TPoint p{short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam))};
      TcxPCNavigatorButton button;
      const bool overArrow = FPainter && FPainter->GetNavigatorButtonAt(p.X, p.Y, button) && IsArrow(button);
      const int vi = FPainter ? TabAt(p.X, p.Y) : -1;
      // A result of 1 lets the click reach the control in the designer, so arrows scroll and
      // unselected tabs can be chosen. On the selected tab the inherited answer stands.
      if (overArrow || (vi != -1 && vi != FLayout.SelectedVisibleTab)) Message.Result = 1;
      return;
    }
    default: break;
  }
  inherited::WndProc(Message);
}
