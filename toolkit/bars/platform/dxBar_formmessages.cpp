// What a bar manager does with the messages of the form that holds it:
// activation of the form and the application (floating bars hide and come
// back), colour, font and work-area changes, help requests, the owner's window
// made again or going; and how shortcuts and Alt accelerators find their link
// across the managers of one top form.
#include <windows.h>

#include "Forms.h"
#include "HelpService.h"
#include "cxControls_win.h"
#include "dxBarAccessibility_win.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationForm_win.h"
#include "dxBarDock_win.h"
#include "dxBarHooks_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

namespace {

// The keyboard navigation's part in activation. The controller is gone once
// the unit shuts down, and then there is nothing to end.
void NavigationEndKeyboardControl() {
  if (TdxBarNavigationController* controller = GetBarNavigationController()) controller->EndKeyboardControl();
}
bool NavigationKeyTipsWaiting() {
  TdxBarNavigationController* controller = GetBarNavigationController();
  return controller && controller->IsAwaitingKeyTips();
}
void NavigationStopKeyTipsWaiting() {
  if (TdxBarNavigationController* controller = GetBarNavigationController()) controller->StopKeyTipsWaiting(false);
}

// HandleOwnerMessage sends these messages to its first switch, and BroadcastToChildManagers passes
// on no others. A case added to that first switch needs its message listed here too, or it is not
// reached.
bool IsActivationMessage(UINT Msg) {
  switch (Msg) {
    case WM_ACTIVATE: case WM_SYSCOLORCHANGE: case WM_SETTINGCHANGE: case WM_ACTIVATEAPP: case WM_CHILDACTIVATE:
    case WM_WINDOWPOSCHANGING: case WM_WINDOWPOSCHANGED: case WM_SYSCOMMAND: case WM_MDIACTIVATE:
      return true;
    default:
      return false;
  }
}

// Asks for the handle only where a window already exists, and gives null for a missing control or
// one without a window, so callers can test a single value.
HWND WindowOf(TWinControl* AControl) { return AControl && AControl->HandleAllocated() ? AControl->Handle() : nullptr; }

TCustomdxBarControl* BarControlOf(HWND Window) {
  return Window ? dynamic_cast<TCustomdxBarControl*>(FindControl(Window)) : nullptr;
}

bool IsFloating(TdxBar* ABar) { return ABar->DockingStyle() == dsNone && !ABar->IsMainMenu(); }

bool IsShowing(TCustomdxBarControl* AControl) {
  return AControl && AControl->HandleAllocated() && IsWindowVisible(AControl->Handle());
}

// Whether the chain from this control down lets the focus go elsewhere.
bool AllowsFocusChangeInChain(TCustomdxBarControl* AControl) {
  // One selected item that refuses is enough to stop the chain. Controls without a selection don't
  // object, and a null control gives true.
  for (TCustomdxBarControl* c = AControl; c; c = c->ChildBar()) {
    TdxBarItemControl* selected = c->GetSelectedItemControl();
    if (selected && !selected->AllowsFocusChangeHere()) return false;
  }
  return true;
}

// Whether an active chain closes when the form loses the activation to Window.
bool AcceptsFocusWindow(TCustomdxBarControl* AControl, TdxBarManager* AManager, HWND) {
  // The selected item of this one control decides; the window that takes the activation plays no
  // part in the answer.
  TdxBarItemControl* selected = AControl->GetSelectedItemControl();
  return !selected || selected->AllowsFocusChange(AManager);
}

// A bar's rectangle on the screen: its window's, or its float position and size.
TRect FloatingBarRect(TdxBar* ABar) {
  if (TCustomdxBarControl* control = ABar->GetBarControl(); control && control->HandleAllocated()) {
    RECT r{};
    GetWindowRect(control->Handle(), &r);
    return TRect{r.left, r.top, r.right, r.bottom};
  }
  // Without a window the outer size is worked out from the client size. AdjustWindowRectEx grows
  // the rectangle to all sides of the origin, so its corner is of no use: just width and height
  // are taken and set at the float position.
  RECT frame{0, 0, ABar->FloatClientWidth(), ABar->FloatClientHeight()};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_THICKFRAME, FALSE, WS_EX_TOOLWINDOW);
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  return TRect{ABar->FloatLeft(), ABar->FloatTop(), ABar->FloatLeft() + w, ABar->FloatTop() + h};
}

// Help for an item control of a bar control: the item's context, else the bar's.
void ShowHelpFor(TdxBarManager* AManager, TdxBarItemControl* AItemControl, int ABarContext) {
  TdxBarItem* item = AItemControl ? AItemControl->Item() : nullptr;
  const int itemContext = item ? item->HelpContext() : 0;
  const int context = itemContext ? itemContext : ABarContext;
  TRect itemRect{};
  TCustomdxBarControl* parent = AItemControl ? AItemControl->Parent() : nullptr;
  // The context and the rectangle are read before the open menus close, since closing the chain
  // may change what the item control shows. With no context at all the menus still close, but no
  // help appears.
  if (parent && AItemControl->ItemLink()) itemRect = AItemControl->ItemLink()->ItemRect();
  if (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
  if (context == 0) return;
  TCustomForm* form = AManager->GetNearestForm();
  if (form && form->BorderIcons().Contains(biHelp)) {
    if (itemContext && parent && parent->HandleAllocated()) {
      // The popup appears under the middle of the item: a rectangle from 10 to 50 with its bottom
      // at 20 gives (30, 20), which is then turned into screen coordinates. An item that relies on
      // the bar's context sets no position.
      POINT p{(itemRect.Left + itemRect.Right) / 2, itemRect.Bottom};
      ClientToScreen(parent->Handle(), &p);
      ApplicationHelpCommand(HELP_SETPOPUP_POS, ULONG_PTR(MAKELONG(p.x, p.y)));
    }
    ApplicationHelpCommand(HELP_CONTEXTPOPUP, ULONG_PTR(context));
  } else {
    ApplicationHelpContext(context);
  }
}

// Runtime controls carry no help context of their own, so a bar control's is 0.
int BarContextOf(TCustomdxBarControl*) { return 0; }

// F1 while a menu is open: the selected item's context, else the item that opened
// each menu up the chain.
void HelpForActiveMenu(TdxBarManager* AManager, TCustomdxBarControl* AActive) {
  TdxBarItemControl* control = AActive->GetSelectedItemControl();
  TCustomdxBarControl* bar = AActive;
  // Climbs from menu to parent until a context is found. The opener is read before moving up,
  // because it belongs to the menu being left. If no opener has a context, the first selection
  // stays and ShowHelpFor merely closes the menus.
  while (!(control && control->Item() && control->Item()->HelpContext()) && bar->ParentBar()) {
    auto* sub = dynamic_cast<TdxBarSubMenuControl*>(bar);
    TdxBarItemControl* opener = sub ? sub->OpenerSubItem : nullptr;
    bar = bar->ParentBar();
    if (opener && opener->Item() && opener->Item()->HelpContext()) control = opener;
  }
  ShowHelpFor(AManager, control, BarContextOf(AActive));
}

void HandleHelp(TdxBarManager* AManager, const HELPINFO* AInfo) {
  if (!AInfo || AInfo->iContextType != HELPINFO_WINDOW) return;
  // An open menu takes precedence over the mouse position: help goes to its selection even when
  // the pointer is over another bar.
  if (TCustomdxBarControl* active = GetActiveBarControl()) {
    HelpForActiveMenu(AManager, active);
    return;
  }
  TCustomdxBarControl* bar = BarControlOf(static_cast<HWND>(AInfo->hItemHandle));
  if (!bar || !bar->HandleAllocated()) return;
  POINT p = AInfo->MousePos;
  ScreenToClient(bar->Handle(), &p);
  ShowHelpFor(AManager, bar->ItemControlAtPos(TPoint{p.x, p.y}), BarContextOf(bar));
}

}  // namespace

// --- Owner messages --------------------------------------------------------------------------

void TdxBarManager::HandleOwnerMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* owner = dynamic_cast<TWinControl*>(Owner());
  // While the owner itself is being destroyed, its last window message is the one thing handled.
  // This differs from WM_DESTROY further down, where the form survives and its bars wait for a new
  // window.
  const bool ownerGoing = owner && owner->ComponentState().Contains(csDestroying);
  if (ownerGoing) {
    if (Msg == WM_DESTROY) OwnerWindowDestroying();
    return;
  }
  if (!FBars || IsDestroying()) return;
  if (IsActivationMessage(Msg)) {
    switch (Msg) {
      case WM_ACTIVATE: HandleActivate(int(WParam), reinterpret_cast<HWND>(LParam), Window); break;
      case WM_SYSCOLORCHANGE:
        RefreshScreenColorDepth();
        BuildCheckedButtonBrush();
        RefreshColorResources();
        RefreshFloatingShadows();
        break;
      case WM_SETTINGCHANGE:
        // WParam names the setting that changed; settings other than these two are left alone.
        if (WParam == SPI_SETNONCLIENTMETRICS) RefreshSystemFont();
        else if (WParam == SPI_SETWORKAREA) FitFloatingBarsIntoWorkArea();
        break;
      case WM_ACTIVATEAPP: HandleAppActivate(WParam != 0); break;
      case WM_CHILDACTIVATE: SetFormActive(true, false, nullptr); break;
      case WM_WINDOWPOSCHANGING:
        // Forced, so the floating bars disappear with the form even when
        // HideFloatingBarsWhenInactive is off, and even if the form already counted as inactive.
        if (auto* pos = reinterpret_cast<const WINDOWPOS*>(LParam); pos && (pos->flags & SWP_HIDEWINDOW))
          SetFormActive(false, true, nullptr);
        break;
      case WM_WINDOWPOSCHANGED:
        if (auto* pos = reinterpret_cast<const WINDOWPOS*>(LParam); pos && (pos->flags & SWP_SHOWWINDOW) &&
                                                                     !OwnerIsMDIChild(true))
          SetFormActive(true, true, nullptr);
        break;
      case WM_SYSCOMMAND:
        // The system uses the low four bits of WParam itself, so they are masked off before
        // comparing: 0xF063 becomes 0xF060, which is SC_CLOSE.
        if ((WParam & 0xFFF0) == SC_CLOSE && IsDesigning())
          if (TCustomdxBarControl* active = GetActiveBarControl(); active && active->GetBarManager() == this)
            active->CloseUpChain();
        break;
      // LParam is the child being activated, so both children get the right answer from one
      // comparison: the new one becomes active, the old one inactive.
      case WM_MDIACTIVATE: SetFormActive(reinterpret_cast<HWND>(LParam) == Window, false, nullptr); break;
    }
    return;
  }
  switch (Msg) {
    case WM_CREATE:
      if (FRestoringBars) {
        SetRestoringHiddenBars(true);
        TdxBarFinally clear([this] { SetRestoringHiddenBars(false); });
        // Runs backwards because bars leave the list on the way. Taking out the last bar frees the
        // list itself, which is why the pointer is tested along with the index.
        for (int i = FRestoringBars->Count() - 1; i >= 0 && FRestoringBars; --i) {
          if (i >= FRestoringBars->Count()) continue;
          auto* bar = static_cast<TdxBar*>(FRestoringBars->Items(i));
          auto* dock = dynamic_cast<TWinControl*>(bar->DockControl());
          // A bar whose dock is a window control with neither a window nor a parent yet stays on
          // the list for a later WM_CREATE. A bar without such a dock returns at once.
          if (!dock || dock->HandleAllocated() || dock->Parent()) {
            RemoveBarFromRestoringList(bar);
            bar->SetVisible(true);
          }
        }
      }
      break;
    case WM_CANCELMODE:
      if (NavigationKeyTipsWaiting()) NavigationStopKeyTipsWaiting();
      if (FState.Contains(bmsClosing))
        if (TCustomdxBarControl* active = GetActiveBarControl();
            active && active->GetBarManager() == this && active->IsPopupKind())
          active->CloseUpChain();
      break;
    case WM_HELP:
      if (!IsDesigning()) HandleHelp(this, reinterpret_cast<const HELPINFO*>(LParam));
      break;
    case WM_DISPLAYCHANGE: FitFloatingBarsIntoWorkArea(); break;
    case WM_DESTROY:
      // The window goes while the form stays (its window is made again):
      // the bars showing now wait for the next one, hidden meanwhile.
      for (int i = 0; i < FBars->Count(); ++i) {
        TdxBar* bar = FBars->Items(i);
        auto* control = dynamic_cast<TdxBarControl*>(bar->GetBarControl());
        // Hidden bars, bars without a control, locked ones and those in a popup toolbar chain are
        // passed over; listing them would make them visible with the next window.
        if (!bar->Visible() || !control || control->IsInternalLocked() || control->IsPopupToolbarChain()) continue;
        bar->SetVisible(false);
        // Hiding a bar may change the collection, so the bar is listed only if it still stands at
        // the same index.
        if (i < FBars->Count() && FBars->Items(i) == bar) AddBarToRestoringList(bar);
      }
      break;
  }
}

void TdxBarManager::BroadcastToChildManagers(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (!IsActivationMessage(Msg)) return;
  for (int i = 0; i < dxBarManagerCount(); ++i) {
    TdxBarManager* manager = dxBarManagers(i);
    HWND owner = WindowOf(dynamic_cast<TWinControl*>(manager->Owner()));
    // A manager whose owner has Window as its own window is left out here; this reaches those
    // whose owners lie inside it. They receive the outer window's handle, not their own.
    if (owner && owner != Window && WindowContainsManagerOwner(manager, Window) && manager->GetTopForm())
      manager->HandleOwnerMessage(Window, Msg, WParam, LParam);
  }
}

// --- Activation ------------------------------------------------------------------------------

void TdxBarManager::SetFormActive(bool Active, bool Force, HWND Window) {
  // Without Force a repeated state does nothing. With it the bars are shown or hidden again even
  // though the flag stays the same.
  if (!Force && Active == FFormActive) return;
  FFormActive = Active;
  ShowHideFloatingBars(Active, Force, Window);
}

void TdxBarManager::HandleActivate(int AWParam, HWND OtherWindow, HWND Window) {
  const int State = LOWORD(AWParam);
  FState.Include(bmsActivating);
  TdxBarFinally done([this] { FState.Exclude(bmsActivating); });
  // An MDI child that is not the main form's active child ignores the message, so its bars don't
  // appear over those of the active one.
  TCustomForm* form = GetMDIChildOrTopForm();
  if (form && form->FormStyle() == fsMDIChild && Application && Application->MainForm() &&
      Application->MainForm()->ActiveMDIChild() != form)
    return;
  const bool active = State != WA_INACTIVE;
  TCustomdxBarControl* other = BarControlOf(OtherWindow);
  TdxBarManager* otherManager = other ? other->GetBarManager() : nullptr;
  // Losing the activation to a bar control is ignored unless that bar's manager belongs to another
  // top form. A click on one of the form's own floating bars therefore doesn't hide them.
  if (!(active || !other || (otherManager && otherManager->GetTopForm() != GetTopForm()))) return;
  if (TCustomdxBarControl* bar = GetActiveBarControl()) {
    TdxBarItemControl* selected = bar->GetSelectedItemControl();
    // The focus went into a window inside the active bar, such as the edit field of its selected
    // item, so the user is still working in that bar and nothing changes.
    if (selected && selected->IsWindowed() && selected->IsActive() && OtherWindow &&
        bar->HandleAllocated() && IsChild(bar->Handle(), OtherWindow))
      return;
  }
  HWND top = WindowOf(GetTopForm());
  // A form that was active and is now disabled, as under a modal dialog, still counts as active
  // outside design time. For WA_INACTIVE this gives true, SetFormActive sees no change and the
  // floating bars stay.
  const bool x = (FFormActive && top && !IsWindowEnabled(top) && !IsDesigning()) || active || OtherWindow == top;
  SetFormActive(x, false, OtherWindow);
  // A form kept disabled while it is customized hands its activation to the
  // customization form, which stays the window the user works in.
  if (!FState.Contains(bmsActivationChanging) && active && FInCustomizing && top && !IsWindowEnabled(top))
    if (TdxBarCustomCustomizationForm* form = GetActiveCustomizationForm();
        form && form->HandleAllocated() && Window != form->Handle() && !IsChild(form->Handle(), Window))
      SendMessageW(form->Handle(), WM_ACTIVATE, MAKEWPARAM(State, HIWORD(AWParam)), reinterpret_cast<LPARAM>(top));
  // The activation went elsewhere, so every bar control is told that the mouse has left and can
  // drop its highlight.
  if (!active && OtherWindow != top)
    for (int i = 0; i < FBars->Count(); ++i)
      if (TCustomdxBarControl* control = FBars->Items(i)->GetBarControl()) control->MouseLeave();
}

void TdxBarManager::HandleAppActivate(bool Active) {
  if (FState.Contains(bmsClosing)) return;
  if (!Active) {
    HWND top = WindowOf(GetTopForm());
    // Noted before SetFormActive clears FFormActive, which this test reads. A disabled top window
    // marks the form to be made active again when the application returns.
    if (FFormActive && top && !IsWindowEnabled(top)) FState.Include(bmsReactivatePending);
    SetFormActive(false, false, nullptr);
    if (TCustomdxBarControl* active = GetActiveBarControl(); active && active->GetBarManager() == this)
      active->CloseUpChain();
    if (SelectedItemControl && SelectedItemControl->Parent() && SelectedItemControl->Parent()->HandleAllocated())
      SendMessageW(SelectedItemControl->Parent()->Handle(), WM_MOUSELEAVE, 0, 0);
    return;
  }
  // Coming back acts only on that mark; without it the form's state is left as it is.
  if (FState.Contains(bmsReactivatePending)) {
    SetFormActive(true, false, nullptr);
    FState.Exclude(bmsReactivatePending);
  }
}

void TdxBarManager::ShowHideFloatingBars(bool Active, bool Force, HWND Window) {
  // Showing, hiding and the WM_NCACTIVATE sent below can bring in further activation messages. A
  // nested call stops here, although SetFormActive has already stored its new state.
  if (FState.Contains(bmsActivationChanging)) return;
  FState.Include(bmsActivationChanging);
  TdxBarFinally done([this] { FState.Exclude(bmsActivationChanging); });
  const bool hides = HideFloatingBarsWhenInactive() || Force;
  // The bars stay visible in this case, so their frames are redrawn to match the form's new state.
  if (!hides)
    for (int i = 0; i < FBars->Count(); ++i)
      if (TdxBar* bar = FBars->Items(i); IsFloating(bar) && bar->GetBarControl() &&
                                         bar->GetBarControl()->HandleAllocated())
        RedrawWindow(bar->GetBarControl()->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  if (Active) {
    // The bars are shown without taking the activation, which would otherwise move away from the
    // form that has just received it.
    if (IsOwnerShown() || OwnerIsMDIChild(true))
      for (int i = 0; i < FBars->Count(); ++i)
        if (TdxBar* bar = FBars->Items(i); IsFloating(bar) && bar->Visible() && bar->GetBarControl() &&
                                           bar->GetBarControl()->HandleAllocated())
          bar->GetBarControl()->ShowNoActivate();
    return;
  }
  HWND top = WindowOf(GetTopForm());
  // For a top-level popup GetParent gives its owner. A window that belongs directly to the top
  // form, such as a dialog it owns, therefore leaves the bars and open menus as they are.
  if (Window && top && GetParent(Window) == top) return;
  if (TCustomdxBarControl* active = GetActiveBarControl();
      active && active->GetBarManager() == this && AcceptsFocusWindow(active, this, Window))
    active->CloseUpChain();
  NavigationEndKeyboardControl();
  if (!hides) return;
  // A window of this process that is neither the application's nor a form keeps the bars in place.
  // They go for a form, the application window, another process's window or no window at all.
  if (Window && !IsOtherProcessWindow(Window) && !(Application && Window == Application->Handle())) {
    auto* form = dynamic_cast<TCustomForm*>(FindControl(Window));
    if (!form) return;
  }
  for (int i = 0; i < FBars->Count(); ++i) {
    TdxBar* bar = FBars->Items(i);
    TCustomdxBarControl* control = bar->GetBarControl();
    // A floating bar stays if a selected item in its chain refuses to let the focus go, so input
    // begun there is not cut off.
    if (IsFloating(bar) && IsShowing(control) && AllowsFocusChangeInChain(control)) control->Hide();
  }
  // The form's caption is told to draw itself inactive, except in forced calls, which include the
  // hiding of the form itself.
  if (!Force)
    if (TCustomForm* form = GetNearestForm(); form && form->HandleAllocated())
      SendMessageW(form->Handle(), WM_NCACTIVATE, FALSE, 0);
}

void TdxBarManager::FitFloatingBarsIntoWorkArea() {
  auto* owner = dynamic_cast<TControl*>(Owner());
  if (!owner || !FBars) return;
  // The monitor is chosen by the owner's centre, so a bar left on another screen is brought to the
  // one the owner is on.
  const TRect work = cxWorkAreaAt(TPoint{owner->Left() + owner->Width() / 2, owner->Top() + owner->Height() / 2});
  for (int i = 0; i < FBars->Count(); ++i) {
    TdxBar* bar = FBars->Items(i);
    if (!IsFloating(bar)) continue;
    TRect r = FloatingBarRect(bar);
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    // Bottom and right are fitted first, top and left last, so a bar larger than the work area
    // keeps its top left corner in view. In an area from 0 to 1000, a bar of height 1200 first
    // gets -200 to 1000 and then 0 to 1200.
    if (r.Bottom > work.Bottom) r = TRect{r.Left, work.Bottom - h, r.Right, work.Bottom};
    if (r.Top < work.Top) r = TRect{r.Left, work.Top, r.Right, work.Top + h};
    if (r.Right > work.Right) r = TRect{work.Right - w, r.Top, work.Right, r.Bottom};
    if (r.Left < work.Left) r = TRect{work.Left, r.Top, work.Left + w, r.Bottom};
    if (TCustomdxBarControl* control = bar->GetBarControl(); control && control->HandleAllocated()) {
      control->SetBounds(r.Left, r.Top, w, h);
    } else {
      // Without a window the new place is stored in the bar's float position, inside the designer
      // lock, as this is not an edit made by the user.
      LockDesignerModified();
      TdxBarFinally unlock([this] { UnlockDesignerModified(true); });
      bar->SetFloatLeft(r.Left);
      bar->SetFloatTop(r.Top);
    }
  }
}

void TdxBarManager::SimulateMouseMove(TCustomdxBarControl* ABarControl) {
  POINT p{};
  GetCursorPos(&p);
  HWND window = WindowFromPoint(p);
  // Goes down to the deepest visible child under the pointer. The search ends when the system
  // returns the window itself or nothing.
  for (HWND child = window; child;) {
    POINT q = p;
    ScreenToClient(child, &q);
    HWND deeper = ChildWindowFromPointEx(child, q, CWP_SKIPINVISIBLE);
    if (!deeper || deeper == child) break;
    window = child = deeper;
  }
  TCustomdxBarControl* control = BarControlOf(window);
  // A null ABarControl accepts whichever bar control is under the pointer; otherwise it must be
  // exactly the given one.
  if (!control || (ABarControl && control != ABarControl)) return;
  // The pointer itself hasn't moved, so the position the control remembers is dropped before the
  // message is posted.
  control->ForgetLastMousePos();
  ScreenToClient(window, &p);
  PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
}

void TdxBarManager::CloseActiveBarControl() {
  if (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
}

// --- Bars waiting for the owner's window ---------------------------------------------------

void TdxBarManager::AddBarToRestoringList(TdxBar* ABar) {
  if (!FRestoringBars) FRestoringBars = std::make_unique<TdxObjectList>();
  // A bar already waiting is not listed twice, and the list is created with its first bar.
  FRestoringBars->AddUnique(ABar);
}

void TdxBarManager::RemoveBarFromRestoringList(TdxBar* ABar) {
  if (!FRestoringBars) return;
  FRestoringBars->Remove(ABar);
  // The list exists only while bars wait, so a null pointer means that there are none. Loops that
  // remove bars must test it again after each removal.
  if (FRestoringBars->Count() == 0) FRestoringBars.reset();
}

bool TdxBarManager::IsBarInRestoringList(TdxBar* ABar) const {
  return FRestoringBars && FRestoringBars->IndexOf(ABar) >= 0;
}

// --- Manager list ----------------------------------------------------------------------------

TdxBarManager* TdxBarManagerList::GetCustomizingManager() const {
  for (int i = 0; i < Count(); ++i)
    if (Managers(i)->InCustomizing()) return Managers(i);
  return nullptr;
}

TdxBarManager* TdxBarManagerList::NextManager(TdxBarManager* AManager, bool Forward) const {
  const int start = IndexOf(AManager);
  // A manager that is not in the list gets itself back, the same answer as when a full round finds
  // no other.
  if (start < 0 || Count() == 0) return AManager;
  TCustomForm* top = AManager->GetTopForm();
  HWND topWindow = WindowOf(top);
  for (int i = start;;) {
    // Adding Count() - 1 steps back without going negative: with 3 managers, index 0 leads to 2.
    i = Forward ? (i + 1) % Count() : (i + Count() - 1) % Count();
    if (i == start) return AManager;
    TdxBarManager* manager = Managers(i);
    HWND owner = WindowOf(dynamic_cast<TWinControl*>(manager->Owner()));
    // Only managers whose owner is the same top window or lies inside it belong to the ring. Those
    // in an MDI child count just while that child is the active one.
    if (!topWindow || !owner || (owner != topWindow && !IsChild(topWindow, owner))) continue;
    TCustomForm* form = manager->GetMDIChildOrTopForm();
    if (form && form->FormStyle() == fsMDIChild) {
      TCustomForm* main = Application ? Application->MainForm() : nullptr;
      if (!main || main->ActiveMDIChild() != form) continue;
    }
    return manager;
  }
}

// --- Shortcuts and accelerators --------------------------------------------------------------

namespace {

bool TakesShortCutsNow(TCustomdxBarControl* AControl) {
  // The root window must be enabled too, so bars on a form disabled by a modal dialog don't take
  // shortcuts.
  return AControl && AControl->HandleAllocated() && IsWindowVisible(AControl->Handle()) &&
         IsWindowEnabled(GetAncestor(AControl->Handle(), GA_ROOT));
}

bool HandleShortCut(TdxBarManager* AManager, uint16_t AShortCut) {
  TdxBar* mainMenu = AManager->GetMainMenuBar();
  // The main menu is asked first and without the visibility test, so its shortcuts work while it
  // is hidden.
  if (mainMenu && mainMenu->HandleShortCut(AShortCut)) return true;
  for (int i = 0; i < AManager->Bars()->Count(); ++i) {
    TdxBar* bar = AManager->Bars()->Items(i);
    if (bar == mainMenu) continue;
    // Bars waiting for the owner's new window are hidden for the moment but still answer, so
    // shortcuts keep working in between.
    const bool takes = (bar->Visible() && TakesShortCutsNow(bar->GetBarControl())) || AManager->IsBarInRestoringList(bar);
    if (takes && bar->HandleShortCut(AShortCut)) return true;
  }
  // Every menu bound to the manager, wherever it is owned. A menu class may
  // take the shortcut itself; the library's own offer it to their links.
  for (int i = 0; i < AManager->PopupMenuCount(); ++i)
    if (auto* menu = dynamic_cast<TdxBarCustomPopupMenu*>(AManager->PopupMenus(i));
        menu && (menu->HandleManagerShortCut(AShortCut) ||
                 (menu->ItemLinks() && menu->ItemLinks()->HandleShortCut(AShortCut))))
      return true;
  return false;
}

// The managers of the owner's window and of its parents, while they are child windows.
template <class F>
TdxBarManager* FirstUpThroughParents(TdxBarManager* AManager, F Found) {
  for (HWND w = WindowOf(dynamic_cast<TWinControl*>(AManager->Owner())); w; w = GetParent(w)) {
    if (TdxBarManager* manager = FindManagerOfWindow(w))
      if (Found(manager)) return manager;
    // Stops at the first window that is not a child, since GetParent would go on from a popup to
    // its owner and so into another form.
    if (!HasChildStyle(w)) break;
  }
  return nullptr;
}

TdxBarItemLink* AcceleratorLinkOf(TdxBarManager* AManager, uint16_t Key, TShiftState Shift) {
  TdxBar* mainMenu = AManager->GetMainMenuBar();
  // Unlike shortcuts, accelerators need a visible bar, the main menu included; bars on the
  // restoring list are not asked.
  if (mainMenu && mainMenu->Visible())
    if (TdxBarItemLink* link = mainMenu->ItemLinks()->FindLinkByAccelerator(Key, Shift, nullptr)) return link;
  for (int i = 0; i < AManager->Bars()->Count(); ++i) {
    TdxBar* bar = AManager->Bars()->Items(i);
    if (bar == mainMenu || !bar->Visible()) continue;
    if (TdxBarItemLink* link = bar->ItemLinks()->FindLinkByAccelerator(Key, Shift, nullptr)) return link;
  }
  return nullptr;
}

// Every manager of the search in order until Found answers true: up through the
// parents, then round the ring of the same top form.
template <class F>
bool SearchManagers(TdxBarManager* AManager, F Found) {
  // Managers nearest to the owner's window win over the rest of the ring, so a key used in an
  // embedded part goes to that part's own bars first.
  if (FirstUpThroughParents(AManager, Found)) return true;
  TdxBarManagerList* list = dxBarManagerList();
  if (!list) return false;
  for (TdxBarManager* m = list->NextManager(AManager, true); m && m != AManager; m = list->NextManager(m, true))
    if (Found(m)) return true;
  return false;
}

}  // namespace

bool ExecuteShortCut(TdxBarManager* AManager, uint16_t AShortCut) {
  if (!AManager || AShortCut == 0) return false;
  // The popup menu links of the control with the focus come before all bars, so a key bound in its
  // context menu beats the same key elsewhere.
  if (HWND focus = GetFocus())
    if (TControl* control = FindControl(focus))
      if (TdxBarManager* focused = FindManagerOfComponent(control);
          focused && focused->PopupMenuLinks() && focused->PopupMenuLinks()->HandleShortCut(control, AShortCut))
        return true;
  return SearchManagers(AManager, [&](TdxBarManager* m) { return HandleShortCut(m, AShortCut); });
}

TdxBarItemLink* FindLinkByAccelerator(TdxBarManager* AManager, uint16_t Key, TShiftState Shift) {
  TdxBarItemLink* found = nullptr;
  // The lambda stores each manager's answer and ends the search at the first link that is not
  // null. If none matches, or without a manager, the result is null.
  if (AManager)
    SearchManagers(AManager, [&](TdxBarManager* m) { return (found = AcceleratorLinkOf(m, Key, Shift)) != nullptr; });
  return found;
}
