// What closes popups: a click elsewhere (mouse hook), the owner hidden,
// closed or destroyed and the program deactivated (the watched windows'
// procedures, or a call-window hook where those cannot see it), and system
// keys a non-capturing popup refuses (message hook). They act only while a
// popup is shown; no exception leaves them.
#include <algorithm>
#include <utility>

#include "HiddenWindow.h"
#include "cxClasses_win.h"
#include "cxControlsBase_watch.h"
#include "cxContainer_popup_internal.h"
#include "cxContainer_popup_win.h"
#include "cxControls_internal.h"

namespace {

HHOOK GCallWndProcHook = nullptr;
HHOOK GGetMessageHook = nullptr;
HHOOK GMouseHook = nullptr;
// The unit has started: the hooks follow the popups from then on.
bool GHooksWanted = false;
// Locks of the focus change taken by callers outside the popups' own code.
int GOutsideFocusLocks = 0;
// Hook procedures running: the hooks are taken off when the outermost returns.
int GHookDepth = 0;

class THookDepth {
 public:
  THookDepth() { ++GHookDepth; }
  ~THookDepth() {
    if (--GHookDepth == 0) UpdatePopupHooks();
  }
  THookDepth(const THookDepth&) = delete;
  THookDepth& operator=(const THookDepth&) = delete;
};

// --- Swallowing a sent message ----------------------------------------------------------------
// A call-window hook cannot answer a message itself: the window's procedure
// is replaced for this one message by a stub that puts it back and answers 1.
HWND GStubWindow = nullptr;
WNDPROC GStubPrevious = nullptr;

LRESULT CALLBACK SwallowingStub(HWND AWindow, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  if (AWindow != GStubWindow || !GStubPrevious) return DefWindowProcW(AWindow, AMsg, AWParam, ALParam);
  SetWindowLongPtrW(AWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GStubPrevious));
  GStubWindow = nullptr;
  GStubPrevious = nullptr;
  return 1;
}

void SwallowMessage(HWND AWindow) {
  if (GStubWindow) return;
  GStubPrevious = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(AWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SwallowingStub)));
  GStubWindow = GStubPrevious ? AWindow : nullptr;
}

// --- Helpers ----------------------------------------------------------------------------------
bool IsBeingDestroyed(TComponent* AComponent) { return AComponent->ComponentState().Contains(csDestroying); }

bool IsOwnerWindow(TcxCustomPopupWindow* APopup, HWND AWindow) {
  TWinControl* owner = APopup->OwnerControl();
  return owner && owner->HandleAllocated() && owner->Handle() == AWindow;
}

// The form window of the popup's owner; null for an owner on no form.
HWND OwnerFormWindow(TcxCustomPopupWindow* APopup) {
  TWinControl* owner = APopup->OwnerControl();
  TCustomForm* form = owner ? GetParentForm(owner) : nullptr;
  return form && form->HandleAllocated() ? form->Handle() : nullptr;
}

bool ListedAndAlive(TcxCustomPopupWindow* APopup) { return IsPopupVisible(APopup) && !IsBeingDestroyed(APopup); }

void CloseUpFromHook(TcxCustomPopupWindow* APopup) {
  TcxPopupShowingScope showing;
  TcxPopupClosingLock lock(APopup);
  APopup->CloseUp();
}

// --- WH_CALLWNDPROC ---------------------------------------------------------------------------
void WindowDestroyed(HWND AWindow) {
  for (TcxCustomPopupWindow* popup : std::vector(VisiblePopups()))
    if (ListedAndAlive(popup) && popup->HandleAllocated() && popup->Handle() == AWindow) {
      popup->Close();
      return;
    }
}

void WindowClosing(HWND AWindow) {
  for (TcxCustomPopupWindow* popup : std::vector(VisiblePopups())) {
    if (!ListedAndAlive(popup)) continue;
    if (popup->HandleAllocated() && popup->Handle() == AWindow) {
      TcxObjectLinkGuard link(popup);
      if (popup->CloseQuery()) popup->CloseUp();
      // The close passes on to the owner's window, as though the popup were not there.
      if (link.Alive() && popup->CaptureFocus() && !IsPopupVisible(popup) && popup->OwnerControl() &&
          popup->OwnerControl()->HandleAllocated())
        SendMessageW(FindTopLevelAncestorWindow(popup->OwnerControl()->Handle()), WM_CLOSE, 0, 0);
      return;
    }
    if (!popup->CaptureFocus() && popup->OwnerControl()) {
      // An owner on no form has no form window: its popup closes with any window.
      const HWND form = OwnerFormWindow(popup);
      if (!form || form == AWindow) popup->CloseUp();
      return;
    }
  }
}

void WindowHidden(HWND AWindow) {
  const std::vector<TcxCustomPopupWindow*> popups = VisiblePopups();
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    if (!ListedAndAlive(*it) || !IsOwnerWindow(*it, AWindow)) continue;
    // It and every popup shown after it, the newest first.
    for (auto later = popups.rbegin(); later != std::next(it); ++later)
      if (IsPopupVisible(*later)) (*later)->CloseUp();
    return;
  }
}

// Forms told that the program lost the activation: the caption turned
// inactive by that news is posted, so a watch in the form's own procedure
// sees it too, and must let it through even while a popup of the form stays.
std::vector<HWND> GDeactivatedForms;

void ApplicationDeactivated() {
  for (bool closed = true; closed;) {
    closed = false;
    for (TcxCustomPopupWindow* popup : std::vector(VisiblePopups())) {
      if (!IsPopupVisible(popup)) continue;
      if (const HWND form = OwnerFormWindow(popup)) {
        GDeactivatedForms.push_back(form);
        PostMessageW(form, WM_NCACTIVATE, FALSE, 0);
      }
      if ((popup->CaptureFocus() && popup->Active()) || !popup->HandleAllocated() ||
          !IsWindowEnabled(popup->Handle()))
        continue;
      TWinControl* owner = popup->OwnerControl();
      popup->CloseUp();
      if (auto* container = dynamic_cast<TcxContainer*>(owner)) ContainerFocusChanged(container);
      closed = true;
      break;
    }
  }
}

// The runtime hides a control by a window-position change, which sends no
// WM_SHOWWINDOW: a hidden window closes the popups of the owners inside it too.
bool OwnerHiddenWith(TcxCustomPopupWindow* APopup, HWND AWindow) {
  TWinControl* owner = APopup->OwnerControl();
  if (!owner || !owner->HandleAllocated() || IsWindowVisible(owner->Handle())) return false;
  return owner->Handle() == AWindow || IsChild(AWindow, owner->Handle());
}

void WindowPosChanged(HWND AWindow) {
  if (IsWindowVisible(AWindow)) return;
  for (bool closed = true; closed;) {
    closed = false;
    for (TcxCustomPopupWindow* popup : VisiblePopups())
      if (popup->HandleAllocated() && !IsBeingDestroyed(popup) && OwnerHiddenWith(popup, AWindow)) {
        popup->CloseUp();
        closed = true;
        break;
      }
  }
}

bool IsOwnerFormOfListedPopup(HWND AWindow) {
  return std::any_of(VisiblePopups().begin(), VisiblePopups().end(),
                     [AWindow](TcxCustomPopupWindow* p) { return OwnerFormWindow(p) == AWindow; });
}

// True when the message is to be swallowed (answered 1, unseen by the window).
bool CallWndProcAction(const CWPSTRUCT& M) {
  if ((M.message == CM_ACTIVATE || M.message == CM_DEACTIVATE) && IsFocusChangeLocked()) return true;
  if (M.message == WM_NCACTIVATE && !M.wParam) {
    const auto told = std::find(GDeactivatedForms.begin(), GDeactivatedForms.end(), M.hwnd);
    if (told != GDeactivatedForms.end()) {
      GDeactivatedForms.erase(told);
      return false;
    }
  }
  if (VisiblePopups().empty()) return false;
  switch (M.message) {
    case WM_DESTROY: WindowDestroyed(M.hwnd); break;
    case WM_CLOSE: WindowClosing(M.hwnd); break;
    case WM_SHOWWINDOW:
      if (!M.wParam) WindowHidden(M.hwnd);
      break;
    case WM_ACTIVATEAPP:
      if (!M.wParam) ApplicationDeactivated();
      break;
    case WM_WINDOWPOSCHANGED: WindowPosChanged(M.hwnd); break;
    case WM_NCACTIVATE:
      // The owner's form keeps its active caption while its popup shows.
      if (!M.wParam && (cxPopupShowing || IsOwnerFormOfListedPopup(M.hwnd))) return true;
      break;
    default: break;
  }
  return false;
}

LRESULT CALLBACK CallWndProcHook(int ACode, WPARAM AWParam, LPARAM ALParam) {
  const THookDepth depth;
  if (ACode == HC_ACTION) {
    try {
      const auto& m = *reinterpret_cast<const CWPSTRUCT*>(ALParam);
      if (CallWndProcAction(m)) SwallowMessage(m.hwnd);
    } catch (...) {
      HandleCallbackException(nullptr);
    }
  }
  return CallNextHookEx(GCallWndProcHook, ACode, AWParam, ALParam);
}

// --- WH_GETMESSAGE ----------------------------------------------------------------------------
LRESULT CALLBACK GetMessageHook(int ACode, WPARAM AWParam, LPARAM ALParam) {
  const THookDepth depth;
  if (ACode == HC_ACTION && AWParam == PM_REMOVE && !VisiblePopups().empty()) {
    try {
      auto& m = *reinterpret_cast<MSG*>(ALParam);
      TcxCustomPopupWindow* last = VisiblePopups().back();
      if (m.message == WM_SYSKEYDOWN && !last->CaptureFocus() && !last->AcceptsSysKey(WORD(m.wParam)))
        m.message = WM_NULL;
    } catch (...) {
      HandleCallbackException(nullptr);
    }
  }
  return CallNextHookEx(GGetMessageHook, ACode, AWParam, ALParam);
}

// --- WH_MOUSE ---------------------------------------------------------------------------------
bool IsPressMessage(WPARAM AMsg) {
  switch (AMsg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
      return true;
    default: return false;
  }
}

bool PopupOwnsWindow(TcxCustomPopupWindow* APopup, HWND AWindow) {
  return APopup->HandleAllocated() && (AWindow == APopup->Handle() || IsChild(APopup->Handle(), AWindow) ||
                                       IsChildOfControlOrPopups(APopup, AWindow));
}

// The owner's form is itself a popup that is no longer shown.
bool OwnerFormIsClosedPopup(TcxCustomPopupWindow* APopup) {
  auto* form = dynamic_cast<TcxCustomPopupWindow*>(APopup->OwnerControl() ? GetParentForm(APopup->OwnerControl())
                                                                          : nullptr);
  return form && !IsPopupVisible(form);
}

// True when a popup asked to swallow the click.
bool MousePressed(HWND AWindow, UINT AMsg, const TPoint& P) {
  bool consume = false;
  for (bool closed = true; closed;) {
    closed = false;
    for (TcxCustomPopupWindow* popup : std::vector(VisiblePopups())) {
      if (!IsPopupVisible(popup)) continue;
      if ((popup->CaptureFocus() && !popup->Active()) || PopupOwnsWindow(popup, AWindow)) continue;
      TWinControl* owner = popup->OwnerControl();
      if (!owner || !(IsWindowInControlForm(owner, AWindow) || OwnerFormIsClosedPopup(popup))) continue;
      TcxObjectLinkGuard ownerLink(owner);
      const TShiftState shift = GetCurrentShiftState();
      bool onOwner = false;
      if (ControlOwnsWindow(owner, AWindow, true) && (AMsg == WM_LBUTTONDOWN || AMsg == WM_LBUTTONDBLCLK)) {
        onOwner = PointInRect(popup->CalculateOwnerScreenBounds(), P);
        if (onOwner) popup->HandleOutsideClick(AWindow, AMsg, P, shift);
      }
      if (!onOwner && !consume) consume = popup->HandleOutsideClick(AWindow, AMsg, P, shift);
      if (IsPopupVisible(popup)) CloseUpFromHook(popup);
      // The owner swallows a click meant for it once it is gone or hidden.
      if (onOwner && (!ownerLink.Alive() || IsBeingDestroyed(owner) || !owner->HandleAllocated() ||
                      !IsWindowVisible(owner->Handle())))
        consume = true;
      closed = true;
      break;
    }
  }
  return consume;
}

LRESULT CALLBACK MouseHook(int ACode, WPARAM AWParam, LPARAM ALParam) {
  const THookDepth depth;
  if (ACode == HC_ACTION && !VisiblePopups().empty() && IsPressMessage(AWParam)) {
    try {
      const auto& m = *reinterpret_cast<const MOUSEHOOKSTRUCT*>(ALParam);
      if (MousePressed(m.hwnd, UINT(AWParam), TPoint{m.pt.x, m.pt.y})) return 1;
    } catch (...) {
      HandleCallbackException(nullptr);
    }
  }
  return CallNextHookEx(GMouseHook, ACode, AWParam, ALParam);
}

// --- Watched windows ---------------------------------------------------------------------------
// While a popup shows, the windows whose messages close it are watched
// through their own procedures: the popup, its owner and every parent up to
// the form. A call-window hook would see the same messages, but it costs the
// window server three round trips for every message sent in the thread, the
// list's painting and the platform's own controls' included. The hook stays
// only for what no window of the owner receives (an owner on no form closes
// with any window; a focus-change lock taken from outside the popups).
class TWatchedWindow : public TcxWindowWatch {
 public:
  using TcxWindowWatch::TcxWindowWatch;

 protected:
  void ControlMessage(TMessage& Message) override;
};

// Watches no longer wanted are released: freed once no message of theirs runs.
std::vector<TWatchedWindow*> GWatched;

void TWatchedWindow::ControlMessage(TMessage& Message) {
  bool swallow = false;
  try {
    if (!GCallWndProcHook && Control() && Control()->HandleAllocated()) {
      const CWPSTRUCT m{Message.LParam, Message.WParam, Message.Msg, Control()->Handle()};
      swallow = CallWndProcAction(m);
    }
  } catch (...) {
    HandleCallbackException(nullptr);
  }
  if (swallow) Message.Result = 1;
  else PassControlMessageOn(Message);
  // A window going with its control is let go before the control is.
  if (Message.Msg == WM_DESTROY) UpdatePopupHooks();
}

// The windows to watch now: each shown popup, its owner and the owner's parents.
std::vector<TWinControl*> WantedWatches() {
  std::vector<TWinControl*> wanted;
  auto add = [&wanted](TWinControl* AControl) {
    if (AControl->ComponentState().Contains(csDestroying)) return;
    if (std::find(wanted.begin(), wanted.end(), AControl) == wanted.end()) wanted.push_back(AControl);
  };
  for (TcxCustomPopupWindow* popup : VisiblePopups()) {
    add(popup);
    for (TWinControl* c = popup->OwnerControl(); c; c = c->Parent()) add(c);
  }
  return wanted;
}

void ReleaseWatches(std::vector<TWatchedWindow*> AWatches) {
  for (TWatchedWindow* watch : AWatches) watch->Release();
}

void UpdateWatchedWindows() {
  const std::vector<TWinControl*> wanted = GHooksWanted ? WantedWatches() : std::vector<TWinControl*>{};
  // A popup's code moving the focus keeps what it watches until it is done.
  if (!IsFocusChangeLocked()) {
    std::vector<TWatchedWindow*> unwanted;
    std::erase_if(GWatched, [&](TWatchedWindow* w) {
      const bool drop = !w->Control() || std::find(wanted.begin(), wanted.end(), w->Control()) == wanted.end();
      if (drop) unwanted.push_back(w);
      return drop;
    });
    ReleaseWatches(std::move(unwanted));
  }
  for (TWinControl* control : wanted)
    if (std::none_of(GWatched.begin(), GWatched.end(), [control](auto* w) { return w->Control() == control; }))
      GWatched.push_back(new TWatchedWindow(control));
}

// A closing that no watched window receives: a non-capturing popup whose
// owner is on no form closes with any window of the thread.
bool UsesCallWndProcHook() {
  if (GOutsideFocusLocks > 0) return true;
  if (GetWindowProcController() == nullptr) return !VisiblePopups().empty() || cxPopupShowing;
  return std::any_of(VisiblePopups().begin(), VisiblePopups().end(), [](TcxCustomPopupWindow* p) {
    return !p->CaptureFocus() && p->OwnerControl() && !OwnerFormWindow(p);
  });
}

// What the window helpers of the container unit see of the shown popups.
std::vector<TcxVisiblePopup> ReadVisiblePopups() {
  std::vector<TcxVisiblePopup> list;
  for (TcxCustomPopupWindow* popup : VisiblePopups()) list.push_back(TcxVisiblePopup{popup, popup->OwnerControl()});
  return list;
}

}  // namespace

void RemovePopupHooks() {
  RemoveThreadHook(GMouseHook);
  RemoveThreadHook(GGetMessageHook);
  RemoveThreadHook(GCallWndProcHook);
}

// The message hook turns system keys away only for a popup that leaves the
// focus where it was; each message taken from the queue while it is set costs
// the window server three round trips.
bool NeedsGetMessageHook() {
  return std::any_of(VisiblePopups().begin(), VisiblePopups().end(),
                     [](TcxCustomPopupWindow* p) { return !p->CaptureFocus(); });
}

bool ArePopupHooksInstalled() { return GMouseHook && (GGetMessageHook || !NeedsGetMessageHook()); }

bool IsPopupCallWndProcHookInstalled() { return GCallWndProcHook != nullptr; }

bool IsPopupMessageHookInstalled() { return GGetMessageHook != nullptr; }

bool IsPopupWatchingWindow(TWinControl* AControl) {
  return std::any_of(GWatched.begin(), GWatched.end(),
                     [AControl](auto* w) { return w->Control() == AControl && w->ControlHooked(); });
}

// Each hook pass costs the window server round trips: the hooks are set only
// while they have work, from a popup's making or showing until the last
// closes, and while a popup's code moves the focus.
void UpdatePopupHooks() {
  const bool needed = GHooksWanted && (!VisiblePopups().empty() || IsFocusChangeLocked() || cxPopupShowing);
  const bool callWndProc = needed && UsesCallWndProcHook();
  const bool getMessage = needed && NeedsGetMessageHook();
  if (needed && !GMouseHook) InstallThreadHook(GMouseHook, WH_MOUSE, &MouseHook);
  else if (!needed && GHookDepth == 0) RemoveThreadHook(GMouseHook);
  if (getMessage && !GGetMessageHook) InstallThreadHook(GGetMessageHook, WH_GETMESSAGE, &GetMessageHook);
  else if (!getMessage && GHookDepth == 0) RemoveThreadHook(GGetMessageHook);
  if (callWndProc && !GCallWndProcHook) InstallThreadHook(GCallWndProcHook, WH_CALLWNDPROC, &CallWndProcHook);
  else if (!callWndProc && GHookDepth == 0) RemoveThreadHook(GCallWndProcHook);
  UpdateWatchedWindows();
}

void LockFocusChange(bool ALock) {
  if (ALock) ++GOutsideFocusLocks;
  else if (GOutsideFocusLocks > 0) --GOutsideFocusLocks;
  LockPopupFocusChange(ALock);
}

// --- Unit ---------------------------------------------------------------------------------------
void cxContainerPopups_Initialize() {
  SetVisiblePopupsReader(&ReadVisiblePopups);
  GHooksWanted = true;
  UpdatePopupHooks();
}

void cxContainerPopups_Finalize() {
  GHooksWanted = false;
  RemovePopupHooks();
  ReleaseWatches(std::exchange(GWatched, {}));
  SetVisiblePopupsReader(nullptr);
}

const TUnitEntry cxContainerPopupsUnit{L"cxContainerPopups", cxContainerPopups_Initialize,
                                       cxContainerPopups_Finalize};
