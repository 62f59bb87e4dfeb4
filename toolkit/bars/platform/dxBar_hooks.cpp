// The GUI thread's keyboard and mouse hooks: keys of open toolbars and menus,
// Alt and F10, Alt accelerators, clicks outside an open chain. They are set
// once input can reach a manager's bars (a window of the thread shown or
// activated while a manager lives) and the last manager to leave removes them. The
// windows each manager must hear (its owner and the windows around it, an MDI
// frame's documents, the application's activation) are hooked one by one;
// a drag hooks the thread's window procedures for its own length.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "Forms.h"
#include "WindowWatch.h"
#include "dxBarQuick_win.h"
#include "cxClasses_win.h"
#include "cxControlsBase_watch.h"
#include "dxBarAccessibility_win.h"
#include "dxBarCustomizationForm_win.h"
#include "dxBarHooks_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

namespace {

HHOOK GKeyboardHook = nullptr, GMouseHook = nullptr, GCallWndProcHook = nullptr;
unsigned GWindowLayoutStamp = 1;
bool GSwallowRelease = false;
WPARAM GSwallowedKey = 0;
bool GMenuKeyAlone = false;
bool GMDIButtonPressed = false;
bool GDirectCall = false;
bool GMouseReentrancy = false;
// Set while the window-procedure hook looks up a window's manager: nested messages look up nothing.
bool GManagerLookup = false;

bool IsKeyDown(LPARAM KeyData) { return (KeyData & 0x80000000) == 0; }
bool IsHeld(int Key) { return GetKeyState(Key) < 0; }

TShiftState HookShiftState() {
  TShiftState shift;
  if (IsHeld(VK_SHIFT)) shift.Include(ssShift);
  if (IsHeld(VK_CONTROL)) shift.Include(ssCtrl);
  if (IsHeld(VK_MENU)) shift.Include(ssAlt);
  return shift;
}

bool IsWindowEnabledUpParents(HWND Window) {
  for (HWND w = Window; w; w = GetParent(w))
    if (!IsWindowEnabled(w)) return false;
  return true;
}

// The manager of a window or of one of its child-style parents.
TdxBarManager* ManagerUpFrom(HWND Window) {
  for (HWND w = Window; w; w = GetParent(w)) {
    if (TdxBarManager* manager = FindManagerOfWindow(w)) return manager;
    if (!(GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD)) break;
  }
  return nullptr;
}

TdxBarManager* FindManagerForKey(bool MenuKey) {
  TdxBarManager* manager = nullptr;
  if (HWND focus = GetFocus()) manager = ManagerUpFrom(focus);
  if (!manager)
    if (HWND active = GetActiveWindow()) manager = ManagerUpFrom(active);
  if (!manager && Application && Application->MainForm() && Application->MainForm()->HandleAllocated() &&
      IsWindowEnabled(Application->MainForm()->Handle())) {
    TdxBarManager* main = ManagerUpFrom(Application->MainForm()->Handle());
    if (main && main->AllowCallFromAnotherForm) manager = main;
  }
  if (!manager && !MenuKey) {
    HWND active = GetActiveWindow();
    if (auto* form = dynamic_cast<TCustomForm*>(FindControl(active)); form && IsWindowEnabled(active))
      for (int i = 0; i < dxBarManagerCount() && !manager; ++i)
        if (dxBarManagers(i)->GetTopForm() == form) manager = dxBarManagers(i);
  }
  if (manager && (manager->IsCustomizingOrDesigning() || manager->FocusedBarControl)) return nullptr;
  return manager;
}

bool RunAccelerator(TdxBarManager* AManager, uint16_t Key) {
  if (!IsHeld(VK_MENU)) return false;
  TdxBarItemLink* link = FindLinkByAccelerator(AManager, Key, HookShiftState());
  if (!link || !link->Item() || !link->Item()->Enabled() || !link->Control()) return false;
  TdxBarItemLink* next = link->GetLinks()->FindLinkByAccelerator(Key, HookShiftState(), link);
  const bool unique = !next || next == link;
  TdxBarItemControl* control = link->Control();
  TCustomdxBarControl* bar = control->Parent();
  // A sub-item's click opens its menu: only a shared accelerator merely selects it.
  const bool opensMenu = dynamic_cast<TdxBarSubItemControl*>(control) != nullptr;
  if ((!control->ClosesMenusOnClick() && !opensMenu) || !unique) {
    if (bar) bar->TakeFocus(control);
  } else {
    control->ControlClick(false, wchar_t(Key));
  }
  return true;
}

// The root of keyboard navigation in a manager's form: its main menu's object.
IdxBarAccessibilityHelper* NavigationRootOf(TdxBarManager* AManager) {
  TdxBar* mainMenu = AManager->GetMainMenuBar();
  TCustomdxBarControl* control = mainMenu ? mainMenu->GetBarControl() : nullptr;
  return control ? QueryBarAccessibilityHelper(control) : nullptr;
}

bool SupportsKeyTips(IdxBarAccessibilityHelper* ARoot) {
  IdxBarKeyTipWindowsManager* manager = nullptr;
  return ARoot && ARoot->SupportsKeyTips(manager);
}

// Keyboard navigation runs on the controller's own selection: no bar control is active.
bool NavigatesWithoutBarControl(TdxBarNavigationController* AController) {
  return !GetActiveBarControl() && AController->StoredSelection();
}

// The controller may take a key: it navigates without a bar control, or the
// open quick-customization pop-up (shown without the activation) is its bar control.
bool MayNavigate(TdxBarNavigationController* AController) {
  return !GetActiveBarControl() && (AController->StoredSelection() || AController->GetNavigationBarControl());
}

bool HandleInMenu(WPARAM Key, LPARAM KeyData) {
  const bool down = IsKeyDown(KeyData);
  if (GSwallowRelease && !down && Key == GSwallowedKey) {
    GSwallowRelease = false;
    return true;
  }
  TdxBarNavigationController* controller = GetBarNavigationController();
  // An active bar control follows the keys itself (below); the controller takes
  // them while key tips wait or show, while it navigates on its own or in the
  // open quick pop-up.
  if (controller && (controller->IsAwaitingKeyTips() || controller->IsKeyTipsShown() || MayNavigate(controller)) &&
      controller->ClaimsKey(uint16_t(Key), HookShiftState())) {
    if (down) {
      GSwallowedKey = Key;
      GSwallowRelease = true;
      controller->HandleKey(uint16_t(Key), HookShiftState());
    }
    return true;
  }
  if (controller && (controller->IsAwaitingKeyTips() || controller->IsKeyTipsShown())) {
    const wchar_t ch = wchar_t(MapVirtualKeyW(UINT(Key), MAPVK_VK_TO_CHAR) & 0xFFFF);
    if (ch > L' ') controller->EndKeyboardControl();
  }
  TCustomdxBarControl* active = GetActiveBarControl();
  if (IsActiveBarControlUsable() && !active->IsCustomizing()) {
    TdxBarItemControl* selected = active->GetSelectedItemControl();
    if (selected && selected->IsWindowed() && selected->IsActive()) return false;
    if (down) {
      GSwallowedKey = Key;
      GSwallowRelease = true;
    }
    SendMessageW(active->Handle(), down ? WM_KEYDOWN : WM_KEYUP, Key, KeyData);
    // Inside the hook the key state does not show the key of this event yet: a
    // press is held by definition, so its release is swallowed once the chain closed.
    if (GetActiveBarControl() || !down) GSwallowRelease = false;
    return true;
  }
  if (controller && NavigatesWithoutBarControl(controller)) {
    if (down) GSwallowedKey = Key;
    return true;
  }
  // Alt closes an open quick-customization pop-up that no bar control is active in.
  if (Key == VK_MENU && !active) {
    if (TdxBarQuickControl* quick = dxBarOpenQuickControl()) {
      if (down) {
        GSwallowedKey = Key;
        GSwallowRelease = true;
      }
      quick->Hide();
      if (!down) GSwallowRelease = false;
      return true;
    }
  }
  TdxBarDesignController* design = GetBarDesignController();
  if (Key == VK_ESCAPE) {
    if (active && active->HandleAllocated() && GetCapture() == active->Handle()) {
      ReleaseCapture();
      return true;
    }
    return down && design && design->SelectParentOfSelection();
  }
  // Ctrl+Delete deletes the selected items themselves, Delete their links.
  if (Key == VK_DELETE && down && design)
    return design->DeleteSelectedObjects(HookShiftState().Contains(ssCtrl), true);
  return false;
}

bool HandleMenuActivation(WPARAM Key, LPARAM KeyData) {
  const bool menuKey = Key == VK_MENU || Key == VK_F10;
  TdxBarManager* manager = FindManagerForKey(menuKey);
  if (!manager) return false;
  const TShiftState shift = HookShiftState();
  const bool bareAlt = Key == VK_MENU && !shift.Contains(ssCtrl);
  const bool bareF10 = Key == VK_F10 && manager->UseF10ForMenu && !shift.Contains(ssShift) &&
                       !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
  TdxBarNavigationController* controller = GetBarNavigationController();
  if (!controller) return false;
  IdxBarAccessibilityHelper* root = menuKey ? NavigationRootOf(manager) : nullptr;
  if (IsKeyDown(KeyData)) {
    if ((!bareAlt && !bareF10) || (Key == GSwallowedKey && GSwallowRelease)) {
      controller->StopKeyTipsWaiting(false);
      if (ExecuteShortCut(manager, KeyToShortCut(uint16_t(Key), intptr_t(KeyData)))) return true;
      return RunAccelerator(manager, uint16_t(Key));
    }
    manager->HideHint();
    GMenuKeyAlone = true;
    if (SupportsKeyTips(root)) controller->StartKeyTipsWaiting(root);
    return false;
  }
  if ((Key == VK_MENU && GMenuKeyAlone) || bareF10) {
    GMenuKeyAlone = false;
    controller->BeginNavigationAt(root);
    if (SupportsKeyTips(root)) controller->StopKeyTipsWaiting(true);
    return true;
  }
  controller->StopKeyTipsWaiting(false);
  return false;
}

bool DragLoopRuns() {
  TdxBarDesignController* controller = GetBarDesignController();
  return controller && controller->Dragging;
}

bool HandleKey(int Code, WPARAM Key, LPARAM KeyData) {
  if (Code == HC_NOREMOVE || DragLoopRuns()) return false;
  if (GMDIButtonPressed) return true;
  if (Key == VK_PROCESSKEY || Code < 0) return false;
  if (HandleInMenu(Key, KeyData)) return true;
  if (!GetCapture()) return HandleMenuActivation(Key, KeyData);
  return false;
}

TCustomdxBarControl* BarControlOfWindow(HWND Window) {
  return dynamic_cast<TCustomdxBarControl*>(FindControl(Window));
}

bool IsButtonDown(UINT Msg) {
  switch (Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

// A click outside the open chain closes it, chain by chain; the release of a
// right or middle click that closed menus does not reach the window below.
// The release that belongs to a right or middle press that closed menus.
UINT GSwallowedButtonUp = 0;

UINT ButtonUpOf(UINT Msg) {
  switch (Msg) {
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: return WM_RBUTTONUP;
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: return WM_NCRBUTTONUP;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: return WM_MBUTTONUP;
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK: return WM_NCMBUTTONUP;
    default: return 0;
  }
}

bool CloseOpenMenus(int Code, UINT Msg, const MOUSEHOOKSTRUCT& Info) {
  if (Code >= 0 && GSwallowedButtonUp && Msg == GSwallowedButtonUp) {
    GSwallowedButtonUp = 0;
    return true;
  }
  if (Code >= 0 && IsButtonDown(Msg)) GSwallowedButtonUp = 0;
  if (GMouseReentrancy || Code < 0 || !GetActiveBarControl()) return false;
  GMouseReentrancy = true;
  struct TClear {
    ~TClear() { GMouseReentrancy = false; }
  } clear;
  bool owner = false;
  if (Msg == WM_RBUTTONUP || Msg == WM_NCRBUTTONUP || Msg == WM_MBUTTONUP || Msg == WM_NCMBUTTONUP) {
    TCustomdxBarControl* under = BarControlOfWindow(WindowFromPoint(Info.pt));
    bool onItem = false;
    if (under && under->HandleAllocated()) {
      POINT p = Info.pt;
      ScreenToClient(under->Handle(), &p);
      onItem = under->ItemControlAtPos(TPoint{p.x, p.y}) != nullptr;
    }
    return !onItem && !IsInActiveMenuChain(Info.hwnd, owner);
  }
  if (!IsButtonDown(Msg)) return false;
  while (TCustomdxBarControl* active = GetActiveBarControl()) {
    if (IsInActiveMenuChain(Info.hwnd, owner)) break;
    GSwallowedButtonUp = ButtonUpOf(Msg);
    active->CloseUpChain();
    if (!IsWindowVisible(Info.hwnd)) return true;
    if (GetActiveBarControl() == active) break;
  }
  return false;
}

// A press outside the open quick pop-up closes it, unless it lands on the mark
// it came from (the mark's own click closes it then) and is not a right press.
// True when the press fell on a toolbar the open pop-up kept from the mouse:
// it only closed the pop-up.
bool CloseQuickControl(int Code, UINT Msg, const MOUSEHOOKSTRUCT& Info) {
  TdxBarQuickControl* quick = dxBarOpenQuickControl();
  if (Code < 0 || !quick || !IsButtonDown(Msg) || quick->IsOwnChain(GetActiveBarControl()) || !quick->HandleAllocated())
    return false;
  if (Info.hwnd && (Info.hwnd == quick->Handle() || IsChild(quick->Handle(), Info.hwnd))) return false;
  // A press in a menu opened from the pop-up is the pop-up's own.
  TCustomdxBarControl* target = BarControlOfWindow(Info.hwnd);
  if (quick->IsOwnChain(target)) return false;
  if (Msg != WM_RBUTTONDOWN && quick->IsOnParentMark(Info.pt)) return false;
  const bool blocked = target && target->IsMouseIgnored();
  quick->Hide();
  return blocked;
}

// --- Presses while customizing ------------------------------------------------------------
// A customized manager's bars take the mouse even where the system would not
// give it to them: over a window disabled meanwhile (another manager's form
// waits, and the system refuses a press anywhere inside it), and inside an
// owner that is a child window (a document, a panel), whose other controls
// must not be worked while their bars are rearranged.

HWND OwnerWindowOf(TdxBarManager* AManager) {
  auto* owner = AManager ? dynamic_cast<TWinControl*>(AManager->Owner()) : nullptr;
  return owner && owner->HandleAllocated() ? owner->Handle() : nullptr;
}

bool IsClientMouseMessage(UINT Msg) { return Msg >= WM_MOUSEMOVE && Msg <= WM_MBUTTONDBLCLK; }
bool IsNonClientMouseMessage(UINT Msg) { return Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCMBUTTONDBLCLK; }
constexpr UINT kClientToNonClient = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

// A client message over the owner of the open customization form's manager,
// when that owner is a child window, counts as refused by the owner.
void RefuseInChildOwner(UINT& Msg, MOUSEHOOKSTRUCT& Info) {
  TdxBarCustomCustomizationForm* form = GetActiveCustomizationForm();
  HWND owner = form ? OwnerWindowOf(form->BarManager()) : nullptr;
  if (!owner || !(GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD) || !IsClientMouseMessage(Msg)) return;
  const HWND under = WindowFromPoint(Info.pt);
  if (under != owner && !IsChild(owner, under)) return;
  Msg -= kClientToNonClient;
  Info.hwnd = owner;
  Info.wHitTestCode = HTERROR;
}

// The customized manager a refused message of one of the application's
// windows goes to: its form is active, or the active window lies in its owner.
TdxBarManager* ManagerTakingRefusedMessage(const MOUSEHOOKSTRUCT& Info) {
  if (Info.wHitTestCode != UINT(HTERROR) || !Info.hwnd || !FindControl(Info.hwnd)) return nullptr;
  const HWND active = GetActiveWindow();
  TdxBarCustomCustomizationForm* form = GetActiveCustomizationForm();
  for (int i = 0; i < dxBarManagerCount(); ++i) {
    TdxBarManager* manager = dxBarManagers(i);
    if (!manager->InCustomizing()) continue;
    const bool formActive = form && form->BarManager() == manager && form->HandleAllocated() && form->Handle() == active;
    const HWND owner = OwnerWindowOf(manager);
    if (formActive || (owner && active && (owner == active || IsChild(owner, active)))) return manager;
  }
  return nullptr;
}

// The first of the manager's bars whose window is under the point (disabled
// windows looked through; a window covering the bar hides it), told of the
// mouse as the system tells a window under it; null when none is.
HWND RedirectionTarget(TdxBarManager* AManager, UINT Msg, MOUSEHOOKSTRUCT& Info) {
  const HWND under = FindDeepestWindowAtPoint(TPoint{Info.pt.x, Info.pt.y});
  for (int i = 0; under && i < AManager->Bars()->Count(); ++i) {
    TCustomdxBarControl* control = AManager->Bars()->Items(i)->GetBarControl();
    if (!control || !control->HandleAllocated() || (under != control->Handle() && !IsChild(control->Handle(), under)))
      continue;
    const HWND target = control->Handle();
    Info.hwnd = target;
    Info.wHitTestCode = UINT(SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(Info.pt.x, Info.pt.y)));
    SendMessageW(target, WM_SETCURSOR, WPARAM(target), MAKELPARAM(Info.wHitTestCode, Msg));
    return target;
  }
  return nullptr;
}

WPARAM AsyncKeyFlags() {
  const auto held = [](int Key) { return GetAsyncKeyState(Key) < 0; };
  const int primary = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  const int secondary = primary == VK_LBUTTON ? VK_RBUTTON : VK_LBUTTON;
  WPARAM flags = 0;
  if (held(VK_CONTROL)) flags |= MK_CONTROL;
  if (held(primary)) flags |= MK_LBUTTON;
  if (held(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (held(secondary)) flags |= MK_RBUTTON;
  if (held(VK_SHIFT)) flags |= MK_SHIFT;
  return flags;
}

// The refused message goes to the bar under the mouse as a client message;
// with no bar there it goes nowhere. A press brings the customization form
// to the front, as a press on a window waiting for a dialog does.
void Redirect(UINT Msg, const MOUSEHOOKSTRUCT& Info, HWND ATarget) {
  if (IsNonClientMouseMessage(Msg)) Msg += kClientToNonClient;
  if (Msg != WM_MOUSEMOVE)
    if (HWND form = dxBarCustomizationFormWindow()) SetForegroundWindow(form);
  if (!ATarget || !IsWindow(ATarget)) return;
  POINT p = Info.pt;
  ScreenToClient(ATarget, &p);
  SendMessageW(ATarget, Msg, AsyncKeyFlags(), MAKELPARAM(p.x, p.y));
}

bool HandleMouse(int Code, UINT Msg, const MOUSEHOOKSTRUCT& Info) {
  TdxBarNavigationController* controller = GetBarNavigationController();
  if (controller && Code == HC_ACTION && IsButtonDown(Msg)) controller->LeaveNavigationMode();
  if (DragLoopRuns()) return false;
  if (CloseQuickControl(Code, Msg, Info)) return true;
  if (Msg == WM_MOUSEWHEEL && Code >= 0) {
    TCustomdxBarControl* active = GetActiveBarControl();
    if (!active) return false;
    TdxBarItemControl* selected = active->GetSelectedItemControl();
    return !(selected && selected->IsWindowed() && selected->IsActive());
  }
  if (GetCapture() == Info.hwnd && Msg != WM_RBUTTONUP) return false;
  MOUSEHOOKSTRUCT info = Info;
  bool redirected = false;
  HWND target = nullptr;
  if (Code >= 0) {
    RefuseInChildOwner(Msg, info);
    if (TdxBarManager* manager = ManagerTakingRefusedMessage(info)) {
      redirected = true;
      target = RedirectionTarget(manager, Msg, info);
    }
  }
  if (CloseOpenMenus(Code, Msg, info)) return true;
  if (controller && IsButtonDown(Msg) &&
      (controller->IsAwaitingKeyTips() || controller->IsKeyTipsShown() || NavigatesWithoutBarControl(controller)))
    controller->EndKeyboardControl();
  if (redirected) {
    Redirect(Msg, info, target);
    return true;
  }
  if (Msg == WM_MOUSEMOVE && Info.hwnd) {
    // Hot tracking goes on while the pointer is over a window inside a bar (an embedded edit).
    for (HWND w = GetParent(Info.hwnd); w; w = GetParent(w))
      if (TCustomdxBarControl* bar = BarControlOfWindow(w)) {
        POINT p = Info.pt;
        ScreenToClient(w, &p);
        SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        (void)bar;
        break;
      }
  }
  return false;
}

bool IsLayoutMessage(UINT Msg) {
  switch (Msg) {
    case WM_CREATE: case WM_DESTROY: case WM_SHOWWINDOW: case WM_WINDOWPOSCHANGED: case WM_ENABLE: case WM_STYLECHANGED:
      return true;
    default:
      return false;
  }
}

// The main form's manager follows the documents of its MDI client: Client is
// the parent of a document that changed.
void FollowMDIClient(HWND Client) {
  wchar_t name[256] = {};
  TCustomForm* mainForm = Application ? Application->MainForm() : nullptr;
  if (!Client || !mainForm || !mainForm->HandleAllocated() || !GetClassNameW(Client, name, 256) ||
      _wcsicmp(name, L"MDICLIENT") != 0)
    return;
  TdxBarManager* manager = nullptr;
  {
    GManagerLookup = true;
    struct TClear {
      ~TClear() { GManagerLookup = false; }
    } clear;
    manager = FindManagerOfWindow(mainForm->Handle());
  }
  if (manager && !manager->IsDestroying()) manager->HandleMDIChange(nullptr);
}

// Posted to the client by a document going: the client names it its active
// one until its window has gone.
UINT DocumentGoneMessage() {
  static const UINT message = RegisterWindowMessageW(L"VamireBarMDIDocumentGone");
  return message;
}

// What a manager hears of a window it watches (its owner, the owner's
// parents, an MDI frame's client and documents).
void HandleWatchedMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_ACTIVATE && LOWORD(WParam) == WA_INACTIVE && LParam &&
      IsOtherProcessWindow(reinterpret_cast<HWND>(LParam)))
    SetdxBarOtherProcessActive(true);
  if (Msg == WM_ACTIVATEAPP) {
    SetdxBarOtherProcessActive(false);
    SetdxBarApplicationActive(WParam != 0);
  }
  if (GManagerLookup) return;
  if (Msg == WM_DESTROY || Msg == WM_CHILDACTIVATE || Msg == WM_MDIACTIVATE) FollowMDIClient(GetParent(Window));
  if (Msg == DocumentGoneMessage()) {
    FollowMDIClient(Window);
    return;
  }
  if (Msg == WM_ACTIVATE && LParam) {
    HWND other = reinterpret_cast<HWND>(LParam);
    if ((GetParent(Window) == other || GetParent(other) == Window) && !IsOtherProcessWindow(other)) return;
  }
  HWND window = Window;
  // F1 while a menu is open is help about the menu's own form.
  if (Msg == WM_HELP)
    if (TCustomdxBarControl* active = GetActiveBarControl())
      if (TdxBarManager* manager = active->GetBarManager(); manager && !WindowContainsManagerOwner(manager, window))
        if (auto* owner = dynamic_cast<TWinControl*>(manager->Owner()); owner && owner->HandleAllocated())
          window = owner->Handle();
  TdxBarManager* manager = nullptr;
  {
    GManagerLookup = true;
    struct TClear {
      ~TClear() { GManagerLookup = false; }
    } clear;
    manager = FindManagerOfWindow(window);
    if (!manager && Msg == WM_ACTIVATE)
      if (HWND parent = GetParent(window); parent && IsWindowVisible(parent)) manager = FindManagerOfWindow(parent);
  }
  if (manager) manager->HandleOwnerMessage(window, Msg, WParam, LParam);
  if (TdxBarManager* any = dxBarManagers(0)) any->BroadcastToChildManagers(window, Msg, WParam, LParam);
}

template <class F>
bool Guarded(F Work) {
  try {
    return Work();
  } catch (...) {
    if (Application) Application->HandleException(nullptr);
    return false;
  }
}

// --- Watched windows ----------------------------------------------------------------------
// A manager hears the windows it must through their own procedures: a
// thread-wide call-window hook would make every message sent in the thread,
// the system controls' too, pay the hook chain (three server round trips
// each under Wine).

bool IsWindowOfClass(HWND Window, const wchar_t* AClassName) {
  wchar_t name[32] = {};
  return Window && GetClassNameW(Window, name, 32) && _wcsicmp(name, AClassName) == 0;
}

// One watched window: a control's procedure (and its window, hooked once
// made), or a plain window until it goes.
class TdxBarWindowWatch : public TcxWindowWatch {
 public:
  using TcxWindowWatch::TcxWindowWatch;
  bool Needed() const { return ManagerCount > 0 || Document || Owned; }

  int ManagerCount = 0;   // managers whose owner this is or lies inside
  bool Document = false;  // the client or a document of a watched MDI frame, until its window goes
  bool Owned = false;     // a window of the watched one's own that took the activation, until it goes

 protected:
  void ControlMessage(TMessage& Message) override;
  void WindowMessage(TMessage& Message) override;
  void ControlFreed(TComponent* AControl) override;
};

std::vector<TdxBarWindowWatch*> GWatches;
std::vector<std::pair<TdxBarManager*, std::vector<TWinControl*>>> GManagerWindows;

TdxBarWindowWatch* FindWatch(TWinControl* AControl, HWND AHandle) {
  for (TdxBarWindowWatch* watch : GWatches)
    if (AControl ? watch->Control() == AControl : (!watch->Control() && watch->Window() == AHandle)) return watch;
  return nullptr;
}

TdxBarWindowWatch* AddWatch(TWinControl* AControl, HWND AHandle) {
  if (TdxBarWindowWatch* watch = FindWatch(AControl, AHandle)) return watch;
  if (!GetWindowProcController()) return nullptr;
  auto* watch = new TdxBarWindowWatch(AControl);
  if (AControl) {
    if (AControl->HandleAllocated()) watch->HookWindow(AControl->Handle());
  } else {
    watch->HookWindow(AHandle);
  }
  if (!watch->ControlHooked() && !watch->WindowHooked()) {
    watch->Release();
    return nullptr;
  }
  GWatches.push_back(watch);
  return watch;
}

// The watch leaves the list at once; its hooks and the object itself go
// once no message of its window is in progress in it.
void DropWatch(TdxBarWindowWatch* AWatch) {
  if (AWatch->Released()) return;
  GWatches.erase(std::find(GWatches.begin(), GWatches.end(), AWatch));
  AWatch->Release();
}

void ReleaseWatch(TdxBarWindowWatch* AWatch) {
  if (AWatch && !AWatch->Needed()) DropWatch(AWatch);
}

// The control leaves every manager's list, and its hooks go now, even
// inside one of its messages.
void ForgetControl(TdxBarWindowWatch* AWatch, TComponent* AControl) {
  for (auto& [manager, controls] : GManagerWindows)
    std::erase_if(controls, [&](TWinControl* c) { return static_cast<TComponent*>(c) == AControl; });
  AWatch->Unhook();
  DropWatch(AWatch);
}

// Heard in the end of the control's destruction: the control's own type is gone.
void TdxBarWindowWatch::ControlFreed(TComponent* AControl) {
  if (!Released()) ForgetControl(this, AControl);
}

void WatchDocument(HWND Window) {
  TWinControl* control = FindControl(Window);
  if (TdxBarWindowWatch* watch = AddWatch(control, control ? nullptr : Window)) watch->Document = true;
}

// The MDI client of a frame and the documents already in it.
void WatchMDIClient(HWND Client) {
  if (!Client || FindWatch(nullptr, Client)) return;
  // The client is the system's window: its documents are hooked as they come.
  if (TdxBarWindowWatch* watch = AddWatch(nullptr, Client)) watch->Document = true;
  for (HWND child = GetWindow(Client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_MDICHILD) WatchDocument(child);
}

// A manager hears its owner and every window around it: the owner's parents
// and, inside an MDI document, the main form.
std::vector<TWinControl*> WindowsOfManager(TdxBarManager* AManager) {
  std::vector<TWinControl*> windows;
  TWinControl* last = nullptr;
  for (TWinControl* c = dynamic_cast<TWinControl*>(AManager->Owner()); c; c = c->Parent()) windows.push_back(last = c);
  if (auto* form = dynamic_cast<TCustomForm*>(last); form && form->FormStyle() == fsMDIChild && Application)
    if (TCustomForm* frame = Application->MainForm(); frame && frame != form) windows.push_back(frame);
  return windows;
}

void SyncManagerWatch(TdxBarManager* AManager) {
  auto found = std::find_if(GManagerWindows.begin(), GManagerWindows.end(), [&](auto& e) { return e.first == AManager; });
  if (found == GManagerWindows.end()) return;
  std::vector<TWinControl*> now = WindowsOfManager(AManager);
  std::vector<TWinControl*> before = found->second;
  found->second.clear();
  for (TWinControl* control : now)
    if (TdxBarWindowWatch* watch = AddWatch(control, nullptr)) {
      ++watch->ManagerCount;
      found->second.push_back(control);
      if (auto* form = dynamic_cast<TCustomForm*>(control)) WatchMDIClient(form->ClientHandle());
    }
  for (TWinControl* control : before)
    if (TdxBarWindowWatch* watch = FindWatch(control, nullptr)) {
      --watch->ManagerCount;
      ReleaseWatch(watch);
    }
}

void WatchManager(TdxBarManager* AManager) {
  GManagerWindows.emplace_back(AManager, std::vector<TWinControl*>{});
  SyncManagerWatch(AManager);
}

void UnwatchManager(TdxBarManager* AManager) {
  auto found = std::find_if(GManagerWindows.begin(), GManagerWindows.end(), [&](auto& e) { return e.first == AManager; });
  if (found == GManagerWindows.end()) return;
  const std::vector<TWinControl*> controls = std::move(found->second);
  GManagerWindows.erase(found);
  for (TWinControl* control : controls)
    if (TdxBarWindowWatch* watch = FindWatch(control, nullptr)) {
      --watch->ManagerCount;
      ReleaseWatch(watch);
    }
}

void UnwatchAll() {
  GManagerWindows.clear();
  while (!GWatches.empty()) DropWatch(GWatches.back());
}

// Windows come and go under a watched window: an MDI frame's client, a
// client's documents; a window of its own (a dialog, a floating toolbar) takes
// the activation, and its manager hears where the activation goes from there.
void FollowChildWindows(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_ACTIVATE && LOWORD(WParam) == WA_INACTIVE && LParam) {
    const HWND other = reinterpret_cast<HWND>(LParam);
    if (GetParent(other) == Window && !IsOtherProcessWindow(other)) {
      TWinControl* control = FindControl(other);
      if (TdxBarWindowWatch* watch = AddWatch(control, control ? nullptr : other)) watch->Owned = true;
    }
  }
  if (Msg == WM_PARENTNOTIFY && LOWORD(WParam) == WM_CREATE) {
    const HWND child = reinterpret_cast<HWND>(LParam);
    if (IsWindowOfClass(child, L"MDICLIENT")) WatchMDIClient(child);
    else if (IsWindowOfClass(Window, L"MDICLIENT") && (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_MDICHILD))
      WatchDocument(child);
  }
  // The window made again may sit under other parents.
  if (Msg == WM_CREATE)
    for (size_t i = 0; i < GManagerWindows.size(); ++i) SyncManagerWatch(GManagerWindows[i].first);
}

void HandleGuarded(HWND Window, const TMessage& Message) {
  Guarded([&] {
    FollowChildWindows(Window, Message.Msg, Message.WParam, Message.LParam);
    HandleWatchedMessage(Window, Message.Msg, Message.WParam, Message.LParam);
    return false;
  });
}

// A message the window's own hook did not hear: the first ones of a new
// window, up to its creation, after which the window is hooked.
void TdxBarWindowWatch::ControlMessage(TMessage& Message) {
  const HWND window = Control()->HandleAllocated() ? Control()->Handle() : nullptr;
  const bool heard = WindowHooked() && window == Window();
  if (!heard && window) HandleGuarded(window, Message);
  PassControlMessageOn(Message);
  if (!Released() && !heard && window && IsWindow(window)) HookWindow(window);
}

void TdxBarWindowWatch::WindowMessage(TMessage& Message) {
  const HWND window = Window();
  HandleGuarded(window, Message);
  PassWindowMessageOn(Message);
  if (Message.Msg != WM_NCDESTROY || !WindowHooked() || Window() != window) return;
  UnhookWindow();
  // A control being freed loses its window while it still exists: its hook goes now.
  if (Control() && !Released() && Control()->ComponentState().Contains(csDestroying)) ForgetControl(this, Control());
  if (Document && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_MDICHILD))
    if (HWND client = GetParent(window)) PostMessageW(client, DocumentGoneMessage(), 0, 0);
  if (Document || Owned) {
    Document = Owned = false;
    ReleaseWatch(this);
  }
  if (!Control() && !Released()) DropWatch(this);
}

// The call-window hook of a drag: it counts the thread's window changes only.
int GLayoutWatchers = 0;

LRESULT CALLBACK LayoutHookProc(int Code, WPARAM WParam, LPARAM CallWndProcStruct) {
  if (Code >= 0 && CallWndProcStruct && IsLayoutMessage(reinterpret_cast<const CWPSTRUCT*>(CallWndProcStruct)->message))
    // 0 stays the answer of an uninstalled hook.
    if (++GWindowLayoutStamp == 0) GWindowLayoutStamp = 1;
  return CallNextHookEx(GCallWndProcHook, Code, WParam, CallWndProcStruct);
}

}  // namespace

// --- Registration --------------------------------------------------------------------------

namespace {

// Setting and removing the two hooks costs the window server several round
// trips: a manager on a form that is read and freed unseen (a form kept for
// its bars' definitions, a test) never needs them. No key or click reaches
// the thread's windows before one of them is shown, activated or focused;
// input already queued meets the hooks when it is taken from the queue.
void InstallInputHooks();

// A top window shown, or a child shown inside a visible one (a frame with
// its own manager put on a form on screen): a child shown inside a hidden
// window takes nothing yet, its top window's showing counts.
bool ComesOnScreen(HWND Window) {
  if (!(GetWindowLongPtrW(Window, GWL_STYLE) & WS_CHILD)) return true;
  return IsWindowVisible(GetAncestor(Window, GA_ROOT));
}

bool BringsInput(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_ACTIVATE: return LOWORD(WParam) != WA_INACTIVE;
    case WM_SETFOCUS: return true;
    case WM_SHOWWINDOW: return WParam && ComesOnScreen(Window);
    case WM_WINDOWPOSCHANGED:
      return LParam && (reinterpret_cast<const WINDOWPOS*>(LParam)->flags & SWP_SHOWWINDOW) && ComesOnScreen(Window);
    default: return false;
  }
}

void WatchForInput(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (BringsInput(Window, Msg, WParam, LParam) && dxBarManagerCount() > 0) InstallInputHooks();
}

void InstallInputHooks() {
  RemoveWindowWatcher(&WatchForInput);
  if (!GKeyboardHook) InstallThreadHook(GKeyboardHook, WH_KEYBOARD, &KeyboardHookProc);
  if (!GMouseHook) InstallThreadHook(GMouseHook, WH_MOUSE, &MouseHookProc);
}

// A manager made on a form already on screen (at run time, in a frame put
// on it) may be asked for keys at once.
bool OwnerOnScreen(TdxBarManager* AManager) {
  auto* owner = dynamic_cast<TWinControl*>(AManager->Owner());
  return owner && owner->HandleAllocated() && IsWindowVisible(GetAncestor(owner->Handle(), GA_ROOT));
}

}  // namespace

void RegisterBarManager(TdxBarManager* AManager) {
  if (dxBarAddManagerToList(AManager)) WatchManager(AManager);
  if (GKeyboardHook || dxBarManagerCount() == 0) return;
  if (OwnerOnScreen(AManager)) InstallInputHooks();
  else AddWindowWatcher(&WatchForInput);
}

void UnregisterBarManager(TdxBarManager* AManager) {
  UnwatchManager(AManager);
  if (!dxBarRemoveManagerFromList(AManager)) return;
  if (dxBarManagerCount() == 0) RemoveBarHooks();
}

void RemoveBarHooks() {
  RemoveWindowWatcher(&WatchForInput);
  UnwatchAll();
  GLayoutWatchers = 0;
  RemoveThreadHook(GCallWndProcHook);
  RemoveThreadHook(GMouseHook);
  RemoveThreadHook(GKeyboardHook);
  dxBarFreeHintWindow();
}

void dxBarBeginWindowLayoutWatch() {
  if (GLayoutWatchers++ == 0 && !GCallWndProcHook) InstallThreadHook(GCallWndProcHook, WH_CALLWNDPROC, &LayoutHookProc);
}

void dxBarEndWindowLayoutWatch() {
  if (GLayoutWatchers > 0 && --GLayoutWatchers == 0) RemoveThreadHook(GCallWndProcHook);
}

HHOOK dxBarKeyboardHook() { return GKeyboardHook; }
HHOOK dxBarMouseHook() { return GMouseHook; }
HHOOK dxBarCallWndProcHook() { return GCallWndProcHook; }
unsigned dxBarWindowLayoutStamp() { return GCallWndProcHook ? GWindowLayoutStamp : 0; }
bool dxBarMenuKeyAlone() { return GMenuKeyAlone; }
void SetdxBarMenuKeyAlone(bool Value) { GMenuKeyAlone = Value; }
bool dxBarSwallowRelease() { return GSwallowRelease; }
void SetdxBarMDIButtonPressed(bool Value) { GMDIButtonPressed = Value; }

// --- Hook procedures -----------------------------------------------------------------------

LRESULT CALLBACK KeyboardHookProc(int Code, WPARAM Key, LPARAM KeyData) {
  const bool consumed = Guarded([&] { return HandleKey(Code, Key, KeyData); });
  if (GDirectCall) return consumed ? 1 : 0;
  const LRESULT next = CallNextHookEx(GKeyboardHook, Code, Key, KeyData);
  return consumed ? 1 : next;
}

LRESULT CallKeyboardHookDirectly(WPARAM Key, LPARAM KeyData) {
  GDirectCall = true;
  struct TClear {
    ~TClear() { GDirectCall = false; }
  } clear;
  return KeyboardHookProc(0, Key, KeyData);
}

LRESULT CALLBACK MouseHookProc(int Code, WPARAM Msg, LPARAM MouseHookStruct) {
  const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(MouseHookStruct);
  const bool consumed = info && Guarded([&] { return HandleMouse(Code, UINT(Msg), *info); });
  const LRESULT next = CallNextHookEx(GMouseHook, Code, Msg, MouseHookStruct);
  return consumed ? 1 : next;
}

// --- The open chain ------------------------------------------------------------------------

bool IsInActiveMenuChain(HWND Window, bool& IsOwner) {
  IsOwner = false;
  TCustomdxBarControl* active = GetActiveBarControl();
  if (!active) return false;
  TdxBarManager* manager = active->GetBarManager();
  if (active->HandleAllocated() && !IsWindowEnabledUpParents(active->Handle()) &&
      !(manager && manager->IsCustomizingOrDesigning()))
    return true;
  for (TCustomdxBarControl* c = active; c; c = c->ParentBar()) {
    if (c->HandleAllocated() && (c->Handle() == Window || IsChild(c->Handle(), Window))) return true;
    if (c->OwnerControl() && c->OwnerControl()->HandleAllocated() && c->OwnerControl()->Handle() == Window) {
      IsOwner = true;
      return true;
    }
  }
  return false;
}
