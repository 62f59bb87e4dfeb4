// How every bar control reacts to keys and the pointer, selects its item
// controls, joins the chain of active controls, takes and gives back the
// focus, walks to the next toolbar and closes up.
#include <windows.h>
#include <windowsx.h>

#include "StdCtrls.h"  // before the pop-up header: it brings the lists that one stands on
#include "cxContainer_popup_win.h"
#include "dxBarControl_win.h"
#include "dxBarItemControls_win.h"
#include "dxBarQuick_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

namespace {

// The part of a hint after "|" (all of it without one).
String LongHintOf(const String& AHint) {
  // "Open|Opens a file" gives "Opens a file", "Open" comes back whole, and "Open|" gives an empty
  // string.
  const size_t bar = AHint.find(L'|');
  return bar == String::npos ? AHint : AHint.substr(bar + 1);
}

// The head of the activation chain, or null when no bar is active. The pairs below lead back from
// it to the controls that were active earlier.
TCustomdxBarControl* GActiveBarControl = nullptr;
bool GMenusExpanded = false;
// The control that had the chain's head before each member became active.
std::vector<std::pair<TCustomdxBarControl*, TCustomdxBarControl*>> GPreviousActive;

// Null means either that the control has no entry or that its predecessor has been forgotten.
TCustomdxBarControl* PreviousActiveOf(TCustomdxBarControl* AControl) {
  for (auto& [control, previous] : GPreviousActive)
    if (control == AControl) return previous;
  return nullptr;
}

void SetPreviousActive(TCustomdxBarControl* AControl, TCustomdxBarControl* APrevious) {
  // The old entry goes first, so a control has at most one. A null predecessor therefore just
  // removes the entry.
  std::erase_if(GPreviousActive, [&](const auto& e) { return e.first == AControl; });
  if (APrevious) GPreviousActive.emplace_back(AControl, APrevious);
}

// Right and bottom lie outside: with Left 0 and Right 10, X = 9 is in and X = 10 is not.
bool PointIn(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

// Swaps the two axes, so that a vertical bar can share the key handling of a horizontal one: Down
// becomes Right, the move to the next item.
uint16_t TurnedArrow(uint16_t Key) {
  switch (Key) {
    case VK_LEFT: return VK_UP;
    case VK_UP: return VK_LEFT;
    case VK_RIGHT: return VK_DOWN;
    case VK_DOWN: return VK_RIGHT;
    default: return Key;
  }
}

TShiftState MouseShift(WPARAM Keys) {
  TShiftState shift;
  if (Keys & MK_SHIFT) shift.Include(ssShift);
  if (Keys & MK_CONTROL) shift.Include(ssCtrl);
  // The key flags of a mouse message do not carry Alt, so it is read from the keyboard state,
  // where a negative value means the key is down.
  if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
  if (Keys & MK_LBUTTON) shift.Include(ssLeft);
  if (Keys & MK_RBUTTON) shift.Include(ssRight);
  return shift;
}

}  // namespace

bool dxBarMenusExpanded() { return GMenusExpanded; }
void SetdxBarMenusExpanded(bool Value) { GMenusExpanded = Value; }

// Every bar control leaves the chain in its destructor, so no pointer here outlives its control.
TCustomdxBarControl* GetActiveBarControl() { return GActiveBarControl; }

void dxBarForgetActiveBarControl(TCustomdxBarControl* AControl) {
  // The predecessor has to be read before the next line removes the entry that names it.
  if (GActiveBarControl == AControl) GActiveBarControl = PreviousActiveOf(AControl);
  SetPreviousActive(AControl, nullptr);
  // Entries that name the leaving control are emptied and not joined to its own predecessor. With
  // A, B, C activated in turn, forgetting B leaves C without a predecessor, so no bar becomes the
  // head when C leaves.
  for (auto& e : GPreviousActive)
    if (e.second == AControl) e.second = nullptr;
}

// Drops the raw pointers to an item control that is going away. A pointer left here would be used
// by the next mouse message.
void TCustomdxBarControl::ForgetItemControl(TdxBarItemControl* AControl) {
  if (FTrackedControl == AControl) FTrackedControl = nullptr;
  if (FClickedControl == AControl) FClickedControl = nullptr;
  if (FResizingControl == AControl) FResizingControl = nullptr;
  if (TdxBarManager* manager = GetBarManager())
    if (manager->SelectedItemControl == AControl) manager->AssignSelectedItemControl(nullptr);
}

// --- Activation chain ----------------------------------------------------------------------

void TCustomdxBarControl::SetIsActive(bool Value) {
  if (Value) {
    // The first bar to become active starts a new chain, and the expanded state of the menus does
    // not carry over into it.
    if (!GActiveBarControl) GMenusExpanded = false;
    FIsActive = true;
    // The old head is noted before this control replaces it, so that deactivation can hand the
    // head back.
    SetPreviousActive(this, GetActiveBarControl());
    GActiveBarControl = this;
    if (!IsCustomizing() && FItemLinks) FItemLinks->UpdateActions();
    return;
  }
  FIsActive = false;
  // While customizing, the link is simply dropped. The other path goes through SetSelectedControl,
  // which also closes an open editor, repaints the item and updates the hint.
  if (IsCustomizing()) FSelectedLink = nullptr;
  else SetSelectedControl(nullptr);
  if (GActiveBarControl == this) {
    // Read before the entry is removed on the next line.
    TCustomdxBarControl* previous = PreviousActiveOf(this);
    SetPreviousActive(this, nullptr);
    GActiveBarControl = previous;
    // A control that was deactivated while it was not the head can still be noted as a
    // predecessor. It must not become the head again, so the chain ends here instead.
    if (GActiveBarControl && !GActiveBarControl->IsActive()) GActiveBarControl = nullptr;
  }
}

bool TCustomdxBarControl::IsInActiveChain() {
  TCustomdxBarControl* head = GetActiveBarControl();
  // With no active bar there is no chain to be outside of, so every bar counts as inside and
  // receives its mouse messages.
  if (!head) return true;
  for (TCustomdxBarControl* c = head; c; c = c->ParentBar()) {
    if (c == this) return true;
    // A pop-up toolbar starts a chain of its own. The walk stops before it crosses to the ordinary
    // bar it came from, so that bar counts as outside while the pop-up is the head.
    if (c->IsPopupToolbarChain() && c->ParentBar() && !c->ParentBar()->IsPopupToolbarChain()) break;
  }
  return false;
}

// --- Chains --------------------------------------------------------------------------------

bool IsActiveBarControlUsable() {
  TCustomdxBarControl* active = GetActiveBarControl();
  if (!active || !active->HandleAllocated()) return false;
  // Checks the window and its parents up to the first one that is not a child window. A form
  // disabled by a modal dialog thus makes its docked bars unusable. The walk stops there because
  // GetParent of a pop-up window gives its owner.
  for (HWND w = active->Handle(); w; w = GetParent(w)) {
    if (!IsWindowEnabled(w)) return false;
    if (!(GetWindowLongW(w, GWL_STYLE) & WS_CHILD)) break;
  }
  return true;
}

TCustomdxBarControl* GetChainRoot(TCustomdxBarControl* AControl) {
  TCustomdxBarControl* c = AControl;
  // Climbs to the topmost bar of the chain, with the same border at a pop-up toolbar as
  // IsInActiveChain. A control being destroyed is not asked for its parent and ends the climb; a
  // null argument gives null.
  while (c && !c->IsDestroying() && c->ParentBar()) {
    if (c->IsPopupToolbarChain() && !c->ParentBar()->IsPopupToolbarChain()) break;
    c = c->ParentBar();
  }
  return c;
}

TCustomdxBarControl* GetOwnerToolbarControl(TCustomdxBarControl* AControl) {
  TCustomdxBarControl* root = GetChainRoot(AControl);
  // A chain whose root is a submenu control has no toolbar behind it, so the answer is null.
  // Callers have to allow for that.
  return dynamic_cast<TdxBarSubMenuControl*>(root) ? nullptr : root;
}

TCustomdxBarControl* ChainRootOfItemControl(TdxBarItemControl* AControl) {
  return AControl ? GetChainRoot(AControl->Parent()) : nullptr;
}

TCustomdxBarControl* OwnerToolbarOfItemControl(TdxBarItemControl* AControl) {
  return AControl ? GetOwnerToolbarControl(AControl->Parent()) : nullptr;
}

// The mark's pop-up keeps its toolbar apart from the chain (it takes no part in
// closing it up), yet it was opened from that toolbar all the same.
TCustomdxBarControl* dxBarOpenerBarControl(TCustomdxBarControl* AControl) {
  if (!AControl) return nullptr;
  // An ordinary parent bar wins; the quick control's toolbar is looked at when there is none, and
  // returned if it is still alive.
  if (TCustomdxBarControl* parent = AControl->ParentBar()) return parent;
  auto* quick = dynamic_cast<TdxBarQuickControl*>(AControl);
  TdxBarControl* toolbar = quick ? quick->ParentBarControl() : nullptr;
  return toolbar && IsBarControlAlive(toolbar) ? toolbar : nullptr;
}

TcxCustomPopupWindow* FindHostPopupWindow(TWinControl* AControl, bool FollowParentBars) {
  if (!AControl || !AControl->HandleAllocated() || AControl->ComponentState().Contains(csDestroying))
    return nullptr;
  // Climbs window by window and remembers the last one reached. Child windows lead to their
  // parent; a top-level bar leads on to the bar that opened it if FollowParentBars is set. Just
  // the end of the climb is tested for being a pop-up window, not the windows passed on the way.
  HWND last = AControl->Handle();
  for (;;) {
    HWND next = nullptr;
    if (GetWindowLongW(last, GWL_STYLE) & WS_CHILD) {
      next = GetParent(last);
    } else if (FollowParentBars) {
      // FindControl may give null or a control that is no bar. The cast then gives null,
      // dxBarOpenerBarControl answers null, and the climb ends.
      TCustomdxBarControl* parent = dxBarOpenerBarControl(dynamic_cast<TCustomdxBarControl*>(FindControl(last)));
      if (parent && parent->HandleAllocated()) next = parent->Handle();
    }
    if (!next) break;
    last = next;
  }
  // No step was made, so the control is not hosted by another window, even if it is a pop-up
  // itself.
  if (last == AControl->Handle()) return nullptr;
  return dynamic_cast<TcxCustomPopupWindow*>(FindControl(last));
}

bool AnyPopupMenuVisible() {
  for (int m = 0; m < dxBarManagerCount(); ++m) {
    TdxBarManager* manager = dxBarManagers(m);
    // Menus are looked for among the components of the manager's owner, so a manager without an
    // owner has nothing to search.
    if (manager->IsDestroying() || !manager->Owner()) continue;
    TComponent* owner = manager->Owner();
    for (int i = 0; i < owner->ComponentCount(); ++i)
      if (auto* menu = dynamic_cast<TdxBarCustomPopupMenu*>(owner->Components(i));
          menu && menu->BarManager() == manager && menu->IsOpen())
        return true;
  }
  return false;
}

// A null control gets the same state as a disabled one.
int ItemControlThemeState(TdxBarItemControl* AControl) { return AControl && AControl->IsEnabled() ? 1 : 4; }

bool TCustomdxBarControl::IsFocusedBarControl() {
  TdxBarManager* manager = GetBarManager();
  return manager && manager->FocusedBarControl == this;
}

void TCustomdxBarControl::TakeFocus(TdxBarItemControl* AControl) {
  SelectItemControl(AControl);
  SetActive(true);
}

void TCustomdxBarControl::LoseFocus() {
  // The selection goes first: SelectItemControl deactivates an active item while the bar itself
  // has not yet been deactivated.
  SelectItemControl(nullptr);
  SetActive(false);
}

void TCustomdxBarControl::LoseFocusIfFocused() {
  if (IsFocusedBarControl()) LoseFocus();
}

HWND dxBarOwnerFormFocusWindow(TdxBarManager* AManager) {
  TCustomForm* form = AManager ? AManager->GetTopForm() : nullptr;
  if (!form || !form->HandleAllocated()) return nullptr;
  // A hidden form cannot show the focus, so the next window below it in the Z order is taken. That
  // may be null, which RestoreFocus checks.
  return IsWindowVisible(form->Handle()) ? form->Handle() : GetNextWindow(form->Handle(), GW_HWNDNEXT);
}

void TCustomdxBarControl::RestoreFocus() {
  const HWND customizationForm = IsCustomizing() ? dxBarCustomizationFormWindow() : nullptr;
  if (customizationForm && HandleAllocated()) {
    // Kept above the form while the form takes the focus, so that the bar is not covered by it.
    constexpr UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, flags);
    ::SetFocus(customizationForm);
    // Setting the focus sends messages that may destroy this window, so the handle is tested again
    // before the bar is put back among the normal windows.
    if (HandleAllocated()) SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    return;
  }
  if (HWND window = dxBarOwnerFormFocusWindow(GetBarManager())) ::SetFocus(window);
}

// In screen coordinates; callers that need client coordinates map the result themselves. Without a
// window the rectangle is empty.
TRect TCustomdxBarControl::MouseTrackingArea() {
  if (!HandleAllocated()) return TRect{};
  RECT r{};
  GetWindowRect(Handle(), &r);
  return TRect{r.left, r.top, r.right, r.bottom};
}

bool TCustomdxBarControl::IsPointOverControl(const TPoint& P) {
  if (!HandleAllocated()) return false;
  const TPoint screen = ClientToScreen(P);
  // P comes in client coordinates. The focused bar goes by its tracking area alone, whatever
  // window lies over it.
  if (IsFocusedBarControl()) return PointInRect(MouseTrackingArea(), screen);
  // A window of another control lying over an item (a menu opened over the
  // bar) does not count; an item's own child window (an open editor) does.
  const HWND deepest = WindowFromPoint(POINT{screen.X, screen.Y});
  return deepest == Handle() || (deepest && IsChild(Handle(), deepest) && ItemControlAtPos(P) != nullptr);
}

HBRUSH TCustomdxBarControl::GetControlBrush() { return GetPainter()->BarControlBrush(this); }

// --- Selection -----------------------------------------------------------------------------

void TCustomdxBarControl::SelectItemControl(TdxBarItemControl* AControl) {
  if (!HandleAllocated() || IsDestroying()) return;
  TdxBarItemControl* old = GetSelectedItemControl();
  if (old == AControl) return;
  // Deactivating an item can run code that destroys this bar. The guard tells whether the bar is
  // still there, and no member may be touched once it is not.
  TdxBarObjectGuard guard(this);
  if (old && old->IsActive()) old->Deactivate(true);
  if (!guard.Alive()) return;
  // Marks the selection as made by the keys or by code; SelectItemControlByMouse sets the
  // opposite.
  if (AControl) AControl->SelectedByMouse = false;
  SetSelectedControl(AControl);
}

void TCustomdxBarControl::SelectItemControlByMouse(TdxBarItemControl* AControl) {
  TdxBarItemControl* old = GetSelectedItemControl();
  if (old == AControl) return;
  // With this flag an active bar keeps its selected item when the pointer moves onto empty space.
  if ((GetBehaviourFlags() & bcbIgnoreMouseSelection) && IsActive() && !AControl) return;
  // Moving the pointer must not close an editor that is in use; a press still can, because it goes
  // through SelectItemControl.
  if (old && old->IsWindowed() && old->IsActive()) return;
  TdxBarObjectGuard guard(this);
  if (old && old->IsActive()) old->Deactivate(true);
  if (!guard.Alive()) return;
  if (AControl) AControl->SelectedByMouse = true;
  SetSelectedControl(AControl);
  // Selecting runs other code, which may have destroyed the bar or picked another item. The item
  // is activated just if it is still the selected one.
  if (!guard.Alive() || !AControl || GetSelectedItemControl() != AControl) return;
  // During a drag, resting on an item opens it if it can take drops. An item that answers and
  // refuses stays closed; one that gives no answer is opened.
  if (TdxBarManager* manager = GetBarManager(); manager && manager->IsDragging()) {
    if (!AControl->AcceptsDrops()) return;
    bool allowed = true;
    TdxBarItem* item = AControl->Item();
    if (item && item->AnswersDropTarget(manager->GetDraggingItem(), allowed) && !allowed) return;
  }
  if (auto* button = dynamic_cast<TdxBarButtonLikeControl*>(AControl)) button->AnimateOpening = true;
  AControl->Activate(false, true);
}

// The common end of selecting by keys and by mouse: it closes the old editor, stores the link,
// tells the manager, repaints both items and renews the hints. Null clears the selection.
// Selecting the item that is already selected does nothing.
void TCustomdxBarControl::SetSelectedControl(TdxBarItemControl* AControl) {
  TdxBarItemControl* old = GetSelectedItemControl();
  if (old == AControl) return;
  // Another bar taking over, by the keys or the mouse, starts the open quick pop-up's close timer.
  if (TdxBarQuickControl* quick = dxBarOpenQuickControl(); quick && AControl) quick->OtherBarSelected(this);
  // An open in-place editor closes with its selection, however the bar lets it go.
  if (old && old->IsWindowed() && old->IsActive()) {
    TdxBarObjectGuard guard(this);
    old->Deactivate(true);
    // Closing the editor may itself have changed the selection. That inner change stands, and this
    // call gives up.
    if (!guard.Alive() || GetSelectedItemControl() != old) return;
  }
  FSelectedLink = AControl ? AControl->ItemLink() : nullptr;
  if (GetBehaviourFlags() & bcbIgnoreMouseSelection) IsDowned = false;
  TdxBarManager* manager = GetBarManager();
  // While customizing, the manager does the selecting, and since that can destroy the bar it is
  // guarded. Otherwise it just records the item, and at design time not even that.
  if (manager && IsCustomizing()) {
    TdxBarObjectGuard guard(this);
    manager->SelectItemControl(AControl);
    if (!guard.Alive()) return;
  } else if (manager && !manager->IsDesigning()) {
    manager->AssignSelectedItemControl(AControl);
  }
  if (old) RepaintItemControl(old);
  if (AControl) RepaintItemControl(AControl);
  if (!AControl) SetCursor(crDefault);
  // A hot or open mark keeps its own hint ("More Buttons") until the mouse leaves it.
  if (manager && GetMarkState() == 0) manager->UpdateHint(AControl != nullptr, String(), AControl);
  // The rows of a pop-up menu tell the application their long hint (a pane
  // that shows hints follows them): the menu's own loop passes the pointer's
  // moves by the application's hint tracking.
  TCustomdxBarControl* root = GetChainRoot(this);
  if (Application && root && root->ItemLinks() &&
      dynamic_cast<TdxBarCustomPopupMenu*>(root->ItemLinks()->GetLinksOwner())) {
    String hint;
    // Clearing the selection, or reaching a disabled item whose hints are not shown, passes an
    // empty string, so the previous row's hint does not linger.
    if (AControl && (AControl->IsEnabled() || (manager && manager->ShowHintForDisabledItems)))
      hint = LongHintOf(AControl->Hint());
    Application->SetHint(hint);
  }
}

void TCustomdxBarControl::SelectAndClick(TdxBarItemControl* AControl, bool NoClick) {
  SelectItemControl(AControl);
  // The click is sent as an Enter key, so it takes the same path through WMKeyDown as a typed one.
  // SendMessageW returns after the key has been handled; the handle is tested because selecting
  // may have cost the bar its window.
  if (!NoClick && HandleAllocated()) SendMessageW(Handle(), WM_KEYDOWN, VK_RETURN, 0);
}

// --- Keyboard ------------------------------------------------------------------------------

TdxBarItemLink* TCustomdxBarControl::GetNeighbourLink(TdxBarItemLink* ALink, bool AForward) {
  if (!FItemLinks) return nullptr;
  return AForward ? FItemLinks->GetNextSelectableLink(ALink, false) : FItemLinks->GetPrevSelectableLink(ALink, false);
}

TdxBarItemLink* TCustomdxBarControl::FindAcceleratorLink(uint16_t Key, TShiftState Shift, TdxBarItemLink* AStart) {
  return FItemLinks ? FItemLinks->FindLinkByAccelerator(Key, Shift, AStart) : nullptr;
}

void TCustomdxBarControl::WMKeyDown(TMessage& Message) {
  inherited::WndProc(Message);
  TdxBarObjectGuard guard(this);
  // With no active bar there is no selection to move, so the key gets no further than the default
  // handling.
  if (!guard.Alive() || !GetActiveBarControl()) return;
  uint16_t key = uint16_t(Message.WParam);
  if (IsVertical()) key = TurnedArrow(key);
  // For this kind Up and Down become Left and Right, so Down ends in the VK_RIGHT case and moves
  // to the next item. The real Left and Right become 0, which matches no case and is not passed on
  // at the end.
  if (GetKind() == 2) {
    if (key == VK_LEFT || key == VK_RIGHT) key = 0;
    else if (key == VK_UP) key = VK_LEFT;
    else if (key == VK_DOWN) key = VK_RIGHT;
  }
  // The turned key is written back because SendKeyToSelectedControl reads it from the message.
  Message.WParam = key;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  // The moves start from the selection as it was when the key arrived.
  TdxBarItemLink* selected = FSelectedLink;
  auto select = [&](TdxBarItemLink* ALink) {
    if (ALink && ALink->Control()) SelectItemControl(ALink->Control());
    return ALink;
  };
  switch (key) {
    case VK_TAB:
      if (ctrl) {
        SelectNextToolbar(!shift);
        return;
      }
      if (FItemLinks) {
        TdxBarItemLink* found = select(GetNeighbourLink(selected, !shift));
        // Selecting can destroy the bar, so the new selection is read just if the bar is still
        // alive. An item with its own window is clicked at once, so that Tab goes straight into
        // it. Forward this needs a link to have been found.
        TdxBarItemControl* control = guard.Alive() ? GetSelectedItemControl() : nullptr;
        if (control && control->IsWindowed() && (shift || found)) control->ControlClick(false);
      }
      break;
    case VK_HOME:
      if (FItemLinks) select(FItemLinks->GetFirstSelectableLink());
      break;
    case VK_END:
      if (FItemLinks) select(FItemLinks->GetLastSelectableLink());
      break;
    case VK_LEFT:
      // With nothing selected both directions start at the first item.
      if (!selected && FItemLinks)
        select(FItemLinks->GetFirstSelectableLink());
      else
        select(GetNeighbourLink(selected, false));
      break;
    case VK_RIGHT:
      select(GetNeighbourLink(selected, true));
      break;
    case VK_F10: {
      TdxBarManager* manager = GetBarManager();
      if (manager && manager->UseF10ForMenu) {
        // Zero marks the key as used, and the return keeps it from the selected item.
        Message.WParam = 0;
        CloseUpChain();
        return;
      }
      break;
    }
    default:
      // A zero key was already swallowed above. The search starts from the selected link, so
      // pressing a letter again moves on to the next item that has it.
      if (key && FItemLinks && KeyProducesChar(key)) {
        TdxBarItemLink* found = FindAcceleratorLink(key, KeyboardStateToShiftState(), selected);
        if (found && found->Control()) {
          // Searching on from the match shows whether the letter is shared. If the search returns
          // the same link, or none, the item is clicked. With two items on S the first press just
          // selects one, and the next press goes to the other.
          TdxBarItemLink* next = FindAcceleratorLink(key, KeyboardStateToShiftState(), found);
          SelectAndClick(found->Control(), next && next != found);
          return;
        }
      }
      break;
  }
  // The keys that moved the selection come here too and reach the newly selected item. The cases
  // that returned above have dealt with their key completely.
  if (guard.Alive() && GetActiveBarControl() && Message.WParam) SendKeyToSelectedControl(Message);
}

void TCustomdxBarControl::SendKeyToSelectedControl(TMessage& Message) {
  TdxBarItemControl* control = GetSelectedItemControl();
  const uint16_t key = uint16_t(Message.WParam);
  // A drop-down key ends here even when nothing is dropped down, for instance because the list is
  // already showing, so it does not also click the item.
  if (control && control->IsEnabled() && control->IsDropDownKey(key)) {
    // A menu's arrows arrive here turned into its moves: there only Enter drops down.
    auto* button = dynamic_cast<TdxBarButtonLikeControl*>(control);
    if (button && !button->IsShowingDropDown() && (GetKind() != 2 || key == VK_RETURN)) button->DropDownByKeyboard();
    return;
  }
  // DoKeyDown takes the key by reference and may change it, so the result is put back into the
  // message.
  uint16_t k = key;
  DoKeyDown(k);
  Message.WParam = k;
}

void TCustomdxBarControl::DoKeyDown(uint16_t& Key) {
  if (Key != VK_RETURN) return;
  if (TdxBarItemControl* control = GetSelectedItemControl()) control->ControlClick(false, wchar_t(VK_RETURN));
}

// Ctrl+Tab: the bars of the owner toolbar's manager by index, then those of the
// next managers in the unit-wide list, wrapping round.
TCustomdxBarControl* TCustomdxBarControl::FindNextToolbar(bool Forward) {
  TCustomdxBarControl* owner = GetOwnerToolbarControl(this);
  if (!owner || !owner->GetBarManager()) return nullptr;
  std::vector<TdxBar*> all;
  int start = -1;
  for (int m = 0; m < dxBarManagerCount(); ++m) {
    TdxBarManager* each = dxBarManagers(m);
    for (int i = 0; i < each->Bars()->Count(); ++i) {
      TdxBar* bar = each->Bars()->Items(i);
      if (bar->GetBarControl() == owner) start = int(all.size());
      all.push_back(bar);
    }
  }
  // The owner toolbar was not found among the managers' bars, so there is no place to count from.
  if (start < 0 || all.empty()) return nullptr;
  const int n = int(all.size());
  // Steps run from 1 to n - 1, so each of the other bars is tried once and the starting bar is not
  // offered as its own neighbour.
  for (int step = 1; step < n; ++step) {
    // Adding n before the second remainder keeps the index from going negative: with 4 bars, start
    // 0 and one step back, -1 % 4 is -1, plus 4 is 3, the last bar.
    TdxBar* bar = all[size_t(((start + (Forward ? step : -step)) % n + n) % n)];
    auto* target = bar->GetBarControl();
    if (!target || !target->HandleAllocated() || !IsWindowVisible(target->Handle()) ||
        !IsWindowEnabled(target->Handle()) || !target->ItemLinks())
      continue;
    // A bar qualifies only if its first selectable link has a control. SelectNextToolbar relies on
    // this and uses both without testing them.
    TdxBarItemLink* first = target->ItemLinks()->GetFirstSelectableLink();
    if (!first || !first->Control()) continue;
    return target;
  }
  return nullptr;
}

void TCustomdxBarControl::SelectNextToolbar(bool Forward) {
  // The target is found before any focus is given up, so with no other bar to go to the current
  // one keeps it. A target also proves that the owner toolbar exists, which the next call needs.
  TCustomdxBarControl* target = FindNextToolbar(Forward);
  if (!target) return;
  GetOwnerToolbarControl(this)->LoseFocus();
  target->TakeFocus(target->ItemLinks()->GetFirstSelectableLink()->Control());
}

// --- Mouse ---------------------------------------------------------------------------------

// The pointer counts only over a shown bar outside customizing: there a move
// selects nothing (nor drops a menu down).
bool TCustomdxBarControl::IsMouseIgnored() {
  return IsCustomizing() || !HandleAllocated() || !IsWindowVisible(Handle());
}

namespace {

// A move that reaches a window the pointer is not over (a capture, a late
// message) tracks nothing there.
bool PointerOutside(TCustomdxBarControl* AControl) {
  // Takes the pointer's present position and not the one in the message, which may be out of date
  // by the time it is handled.
  POINT cursor{};
  RECT bounds{};
  GetCursorPos(&cursor);
  GetWindowRect(AControl->Handle(), &bounds);
  return !PtInRect(&bounds, cursor);
}

}  // namespace

void TCustomdxBarControl::MouseEnter() {
  if (!HandleAllocated()) return;
  if (TdxBarManager* manager = GetBarManager()) {
    // The manager does the tracking if there is one. Without it, Windows is asked for a single
    // WM_MOUSELEAVE, which has to be requested again at the next entry.
    manager->TrackBarControl(this);
  } else {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
    TrackMouseEvent(&track);
  }
  SetViewState(1);
}

// The window's own leave notice: the pointer may only have gone onto an
// item's child window, which still counts as the control; the core's tracking
// then watches for the real leave.
void TCustomdxBarControl::WMMouseLeave() {
  POINT cursor{};
  GetCursorPos(&cursor);
  if (HandleAllocated() && IsPointOverControl(ScreenToClient(TPoint{cursor.x, cursor.y}))) {
    TRect area = MouseTrackingArea();
    // The tracking area is in screen coordinates and is turned into this window's client
    // coordinates.
    MapRectBetweenWindows(nullptr, Handle(), area);
    StartMouseTracking(this, area, this);
    return;
  }
  MouseLeave();
}

void TCustomdxBarControl::MouseLeave() {
  StopMouseTracking(this);
  if (TdxBarManager* manager = GetBarManager()) manager->UntrackBarControl(this);
  // X = -1 marks the pointer as gone. WMMouseMove and WMButtonDown test for it and call MouseEnter
  // again.
  FLastMousePos = TPoint{-1, -1};
  // While an item is held down, the bar keeps its tracked item and hot state although the pointer
  // has left.
  if (!FClickedControl) MouseLeaveControl();
}

void TCustomdxBarControl::MouseLeaveControl() {
  TrackLink(nullptr, TShiftState(), TPoint{-1, -1});
  SetViewState(0);
  // An active bar, or one with a child bar open, keeps its selection when the pointer leaves;
  // otherwise leaving clears it.
  if (!IsActive() && !ChildBar()) SelectItemControlByMouse(nullptr);
}

void TCustomdxBarControl::TrackLink(TdxBarItemControl* AControl, TShiftState Shift, const TPoint& P) {
  // The tracked item may have been taken off the bar since the last move, and then it must not be
  // told that the pointer left.
  if (FTrackedControl && !HasItemControl(FTrackedControl)) FTrackedControl = nullptr;
  if (FTrackedControl != AControl) {
    if (FTrackedControl) FTrackedControl->MouseLeave();
    FTrackedControl = AControl;
    if (AControl) AControl->MouseEnter(Shift, P.X, P.Y);
  }
  // An item newly entered gets MouseEnter first and then this move as well.
  if (AControl) AControl->MouseMove(Shift, P.X, P.Y);
}

void TCustomdxBarControl::MouseMoveOn(TShiftState Shift, int X, int Y) {
  const TPoint p{X, Y};
  // Windows also sends moves when the pointer has not moved, for example after a window closes
  // under it. Skipping an unchanged position keeps such a message from undoing a selection made
  // with the keys.
  if (IsMouseIgnored() || PointerOutside(this) || (p.X == FLastMousePos.X && p.Y == FLastMousePos.Y)) return;
  FLastMousePos = p;
  TdxBarItemControl* control = ItemControlAtPos(p);
  TdxBarObjectGuard guard(this);
  // The item under the pointer hears of the move even if the mouse cannot select it; the next test
  // concerns the selection alone.
  TrackLink(control, Shift, p);
  if (!guard.Alive()) return;
  if (control && !control->CanSelectByMouse()) control = nullptr;
  // While an item is held down, moving over others does not select them. Empty space clears the
  // selection just when no child bar is open, and not on an active bar of kind 0.
  const bool holdsCapture = FClickedControl != nullptr;
  if ((GetKind() != 0 || !IsActive() || control) && !holdsCapture && (control || !ChildBar()))
    SelectItemControlByMouse(control);
}

void TCustomdxBarControl::MouseDownOn(TMouseButton Button, TShiftState Shift, int X, int Y, bool InClient) {
  TdxBarItemControl* control = InClient ? ItemControlAtPos(TPoint{X, Y}) : nullptr;
  TdxBarManager* manager = GetBarManager();
  // While customizing, an item that belongs to another manager is left alone.
  if (IsCustomizing() && control && control->BarManager() != manager) return;
  TdxBarObjectGuard guard(this);
  if (control && !IsMouseIgnored()) control->MouseDown(Button, Shift, X, Y);
  if (!guard.Alive()) return;
  if (IsCustomizing() && Button == mbLeft && control && control->CanResizeAt(TPoint{X, Y})) {
    SelectForCustomizing(control, Button, Shift);
    // Selecting for customizing can rebuild the bar, so the item must still be on it before it is
    // stored for resizing.
    if (!guard.Alive() || !HasItemControl(control)) return;
    FResizingControl = control;
    control->BeginResize(TPoint{X, Y});
    // With the mouse captured, moves and the button-up arrive here even outside the window, so
    // WMLButtonUp can end the resizing.
    if (HandleAllocated()) ::SetCapture(Handle());
    return;
  }
  if (IsCustomizing()) {
    const TdxBarItemControl* before = GetSelectedItemControl();
    SelectForCustomizing(control, Button, Shift);
    if (!guard.Alive()) return;
    if (Button == mbLeft) BeginItemDrag(TPoint{X, Y}, before == GetSelectedItemControl());
    // The left button's work is done once the drag is prepared. The right button goes on to the
    // context menu.
    if (Button != mbRight) return;
  }
  if (Button == mbLeft) {
    PressItemControl(control);
  } else if (Button == mbRight) {
    // A right press anywhere but on the selected item first gives up the bar's focus. That can
    // destroy the bar, hence the test after it.
    if (control != GetSelectedItemControl()) LoseFocusIfFocused();
    if (guard.Alive() && ShowsContextMenuOn(true)) ShowContextMenu(TPoint{X, Y});
  }
}

void TCustomdxBarControl::MouseUpOn(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (TdxBarItemControl* control = ItemControlAtPos(TPoint{X, Y})) control->MouseUp(Button, Shift, X, Y);
  if (Button == mbRight && ShowsContextMenuOn(false)) ShowContextMenu(TPoint{X, Y});
}

void TCustomdxBarControl::PressItemControl(TdxBarItemControl* AControl) {
  if (!AControl || !AControl->IsEnabled() || !AControl->AcceptsMouse()) return;
  SelectItemControl(AControl);
  if (TdxBarManager* manager = GetBarManager()) manager->HideHint();
  // Selecting may have ended on a different item, so the pressed one is brought into view just if
  // it is still selected.
  if (GetSelectedItemControl() == AControl && AControl->IsWindowed()) MakeItemControlVisible(AControl);
  AControl->BeforeClick(true, 0);
}

void TCustomdxBarControl::BeginItemDrag(const TPoint& P, bool) {
  TdxBarItemControl* selected = GetSelectedItemControl();
  if (!selected || !HandleAllocated()) return;
  // The item is noted at the press, but the drag starts later, in WMMouseMove, once the pointer
  // has left the small rectangle around FDragPoint.
  if (TdxBarManager* manager = GetBarManager(); manager && selected->BarManager() == manager) {
    manager->SetDraggingItem(selected->Item());
    manager->SetDraggingItemLink(selected->ItemLink());
  }
  FDragPoint = P;
  FDragDown = true;
  ::SetCapture(Handle());
}

bool TCustomdxBarControl::IsMouseOverWindow() {
  POINT cursor{};
  GetCursorPos(&cursor);
  return HandleAllocated() && WindowFromPoint(cursor) == Handle();
}

void TCustomdxBarControl::DoubleClickItem(TdxBarItemControl* AControl) {
  if (!AControl) return;
  // Double clicks do nothing in the designer.
  if (ComponentState().Contains(csDesigning)) return;
  if (AControl->ExpandsOnDoubleClick() && HasMark()) SetMarkState(2);
  else AControl->DoubleClick();
}

// A: the context menu shows on the button-down; with flag 0x0100 and no A, on the button-up.
bool TCustomdxBarControl::ShowsContextMenuOn(bool ButtonDown) {
  const bool onUp = GetBehaviourFlags() & bcbContextMenuOnUp;
  // Without the flag an ordinary bar shows the menu on the press and a pop-up toolbar on neither.
  // With the flag both show it on the release. Customizing makes it the press in all cases.
  const bool a = (!onUp && !IsPopupToolbarChain()) || IsCustomizing();
  return ButtonDown ? a : onUp && !a;
}

void TCustomdxBarControl::SelectForCustomizing(TdxBarItemControl* AControl, TMouseButton Button, TShiftState Shift) {
  TdxBarObjectGuard guard(this);
  IdxBarSelectableItem* item = nullptr;
  if (AControl) {
    TakeFocus(AControl);
    if (!guard.Alive()) return;
    item = AControl->ItemLink();
    if (Button == mbRight) {
      // A right press ends whatever the item has open and selects it without activating it, unlike
      // the left one, which goes the way of the mouse selection.
      if (TdxBarItemControl* selected = GetSelectedItemControl()) selected->Deactivate(true);
      SelectItemControl(AControl);
    } else {
      SelectItemControlByMouse(AControl);
    }
    if (!guard.Alive()) return;
  } else {
    // A press beside the items selects the bar's own selectable object.
    item = AsSelectableItem(static_cast<TObject*>(GetSelectableObject()));
  }
  TdxBarDesignController* controller = GetBarDesignController();
  if (!item || !controller) return;
  // Read before the controller changes anything, since the operation depends on whether the item
  // was already selected.
  const bool selected = item->IsSelected() || controller->IsLastSelectedItem(item);
  int operation = 2;
  if (Button == mbRight && selected) operation = controller->HasComplexSelection(GetBarManager()) ? 2 : 0;
  else if (Button == mbLeft && Shift.Contains(ssShift) && !Shift.Contains(ssCtrl)) operation = selected ? 1 : 0;
  controller->SelectSelectableItem(item, operation);
}

// While customizing: the customizing pop-up of the link selected here (at
// design time also of no link).
void TCustomdxBarControl::ShowContextMenu(const TPoint&) {
  TdxBarManager* manager = GetBarManager();
  TdxBarDesignController* controller = GetBarDesignController();
  if (!manager || !controller || !IsCustomizing()) return;
  TdxBarItemControl* selection = GetCustomizingSelection();
  if (selection || manager->IsDesigning()) controller->ShowCustomizingPopup(this, selection ? selection->ItemLink() : nullptr);
}

TdxBarItemControl* TCustomdxBarControl::GetCustomizingSelection() {
  TdxBarManager* manager = GetBarManager();
  TdxBarDesignController* controller = GetBarDesignController();
  IdxBarSelectableItem* last = controller ? controller->LastSelectedItem() : nullptr;
  auto* link = last ? dynamic_cast<TdxBarItemLink*>(last->GetInstance()) : nullptr;
  // The controller's last selected item may be on any bar, so the link must belong to this manager
  // and be shown on this bar.
  if (!link || link->GetBarManager() != manager || link->BarControl() != this) return nullptr;
  return link->Control();
}

// True means the message is used up. False leaves it to the caller, as for the wheel, the middle
// button and the non-client messages of a bar in the active chain.
bool TCustomdxBarControl::HandleMouseMessage(TMessage& Message) {
  const UINT msg = Message.Msg;
  const bool client = msg >= WM_MOUSEFIRST && msg <= WM_MOUSEWHEEL;
  const bool nonClient = msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK;
  if (!client && !nonClient) return false;
  // While another chain is active, this bar swallows its mouse messages and does not react to
  // them.
  if (!IsInActiveChain()) {
    Message.Result = 0;
    return true;
  }
  // The flag swallows one whole click: the press is dropped here, and the release below drops
  // itself and clears the flag.
  if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) && IgnoreMouseClick) return true;
  if (msg == WM_LBUTTONUP && IgnoreMouseClick) {
    IgnoreMouseClick = false;
    return true;
  }
  switch (msg) {
    case WM_MOUSEMOVE: WMMouseMove(Message); return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: WMButtonDown(Message, mbLeft); return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: WMButtonDown(Message, mbRight); return true;
    case WM_LBUTTONUP: WMLButtonUp(Message); return true;
    case WM_RBUTTONUP:
      inherited::WndProc(Message);
      MouseUpOn(mbRight, MouseShift(Message.WParam), GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
      return true;
    default: return false;
  }
}

void TCustomdxBarControl::WMMouseMove(TMessage& Message) {
  inherited::WndProc(Message);
  const TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  // Resizing comes before dragging and tracking, so while it lasts no other item is selected or
  // entered.
  if (FResizingControl) {
    FResizingControl->ResizeTo(p);
    return;
  }
  if (IsCustomizing()) {
    TdxBarItemControl* under = ItemControlAtPos(p);
    if (under && under->CanResizeAt(p)) ::SetCursor(GetCursorHandle(crdxBarEditSizing));
  }
  if (FDragDown) {
    // With a drag width of 4 and a press at X = 100, the rectangle runs from 98 up to but not
    // including 102. A move to 102 starts the drag; smaller moves are absorbed.
    const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
    const TRect drag{FDragPoint.X - cx / 2, FDragPoint.Y - cy / 2, FDragPoint.X - cx / 2 + cx,
                     FDragPoint.Y - cy / 2 + cy};
    if (!PointIn(drag, p)) {
      // Cleared before the capture is released, so that the drag starts once. The item and link
      // are read first too, because releasing the capture and deactivating the selected item both
      // run other code.
      FDragDown = false;
      TdxBarManager* manager = GetBarManager();
      TdxBarItem* item = manager ? manager->GetDraggingItem() : nullptr;
      TdxBarItemLink* link = manager ? manager->GetDraggingItemLink() : nullptr;
      ReleaseCapture();
      if (TdxBarItemControl* control = GetSelectedItemControl()) control->Deactivate(true);
      if (manager && item) manager->DragItem(item, link);
    }
    return;
  }
  if (FLastMousePos.X == -1 && !IsMouseIgnored()) MouseEnter();
  MouseMoveOn(MouseShift(Message.WParam), p.X, p.Y);
}

void TCustomdxBarControl::WMButtonDown(TMessage& Message, TMouseButton Button) {
  inherited::WndProc(Message);
  const TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  TShiftState shift = MouseShift(Message.WParam);
  const bool dbl = Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK;
  // A press can be the first message after the pointer left, with no move before it.
  if (FLastMousePos.X == -1 && !IsCustomizing()) MouseEnter();
  TdxBarItemControl* selected = GetSelectedItemControl();
  // The first press must have selected the item for the second to count as a double click on it.
  // Otherwise the message is handled as another press.
  if (dbl && selected && ItemControlAtPos(p) == selected && selected->AcceptsDoubleClick()) {
    DoubleClickItem(selected);
    return;
  }
  // A double click nobody takes is a second press.
  if (Message.Msg == WM_LBUTTONDBLCLK) Message.Msg = WM_LBUTTONDOWN;
  if (Message.Msg == WM_RBUTTONDBLCLK) Message.Msg = WM_RBUTTONDOWN;
  const TRect client{0, 0, ClientWidth(), ClientHeight()};
  MouseDownOn(Button, shift, p.X, p.Y, PointIn(client, p));
}

void TCustomdxBarControl::WMLButtonUp(TMessage& Message) {
  inherited::WndProc(Message);
  TdxBarObjectGuard guard(this);
  if (!guard.Alive()) return;
  // The button came up before the pointer left the drag rectangle: the item stays selected and no
  // drag takes place.
  if (FDragDown) {
    FDragDown = false;
    ReleaseCapture();
    return;
  }
  if (TdxBarItemControl* resizing = FResizingControl) {
    // Emptied before the capture is released and the resizing ended, so code run from either finds
    // no resizing under way.
    FResizingControl = nullptr;
    if (GetCapture() == Handle()) ReleaseCapture();
    resizing->EndResize(true);
    return;
  }
  const TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  // The item control hears of the button-up with the default handling, before the click.
  if (!IsMouseIgnored()) MouseUpOn(mbLeft, MouseShift(Message.WParam), p.X, p.Y);
  if (!guard.Alive()) return;
  // Read after the item has heard of the button-up, since its handler may have removed the held
  // item, and ForgetItemControl then empties the field.
  TdxBarItemControl* clicked = FClickedControl;
  if (clicked) {
    FClickedControl = nullptr;
    if (GetCapture() == Handle()) ReleaseCapture();
  }
  const TRect client{0, 0, ClientWidth(), ClientHeight()};
  if (PointIn(client, p) && IsActive() && !IsCustomizing()) {
    TdxBarItemControl* control = ItemControlAtPos(p);
    // A click needs the release over the item that is still selected. Pressing one item and
    // letting go over another clicks neither.
    if (control && control->IsEnabled() && control->AcceptsMouse() && control == GetSelectedItemControl()) {
      control->ControlClick(true);
      if (!guard.Alive()) return;
    } else if (control && !control->IsEnabled() && control != GetSelectedItemControl() && GetKind() == 0) {
      // Letting go over a disabled item that is not the selected one closes the chain on a bar of
      // kind 0.
      CloseUpChain();
      if (!guard.Alive()) return;
    }
  }
  // The pointer is tested but not used, as the item may be gone after the click. If an item was
  // held and the bar is still active, the chain closes.
  if (clicked && guard.Alive() && IsActive()) CloseUpChain();
}
