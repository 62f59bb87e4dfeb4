// Window, monitor, key and design-time routines of the base-control unit.
#include <cstdlib>

#include "cxControlsBase_win.h"
#include "dxUxTheme.h"

namespace {

POINT ToPOINT(const TPoint& P) { return POINT{P.X, P.Y}; }
TPoint ToTPoint(const POINT& P) { return TPoint{P.x, P.y}; }
TRect ToTRect(const RECT& R) { return TRect{R.left, R.top, R.right, R.bottom}; }

TcxRootDesignerFinder GRootDesignerFinder = nullptr;

}  // namespace

// --- Monitors and work areas -------------------------------------------------------------
bool IsPointOnAnyMonitor(const TPoint& P) {
  if (Screen && Screen->MonitorFromPoint(P, mdNearest)) return true;
  // Without a Screen the system is asked directly; MONITOR_DEFAULTTONULL gives null for a point
  // outside every monitor.
  if (!Screen) return MonitorFromPoint(ToPOINT(P), MONITOR_DEFAULTTONULL) != nullptr;
  TCustomForm* form = nullptr;
  if (TWinControl* control = FindControl(WindowFromPoint(ToPOINT(P)))) form = GetParentForm(control);
  if (!form && Application) form = Application->MainForm();
  return form && form->HandleAllocated() && Screen->MonitorFromWindow(form->Handle(), mdNull);
}

TRect GetWorkAreaAtPoint(const TPoint& P) {
  // A point off every monitor gets the work area of the nearest one.
  return GetMonitorWorkRect(MonitorFromPoint(ToPOINT(P), MONITOR_DEFAULTTONEAREST));
}

TRect GetMonitorWorkRect(HMONITOR Monitor) {
  RECT area{};
  if (!Monitor) {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return ToTRect(area);
  }
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is filled in first.
  info.cbSize = sizeof(info);
  // On failure the area stays all zeros, an empty rectangle.
  if (GetMonitorInfoW(Monitor, &info)) area = info.rcWork;
  return ToTRect(area);
}

bool IsWindowSmallerThanWorkArea(HWND Window) {
  const TRect area = GetMonitorWorkRect(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY));
  const TRect bounds = GetWindowRectOrEmpty(Window);
  // Only sizes count, not the position. In a work area of 1920 x 1040 a window of 1920 x 1000 is
  // smaller, one of 1920 x 1040 is not. A window whose rectangle can't be read counts as 0 x 0.
  return bounds.Right - bounds.Left < area.Right - area.Left || bounds.Bottom - bounds.Top < area.Bottom - area.Top;
}

TPoint GetCursorPosOrInvalid() {
  POINT p;
  return GetCursorPos(&p) ? ToTPoint(p) : TPoint{-1, -1};
}

// --- Window tests and geometry -----------------------------------------------------------
bool CanAllocateWindowHandle(TWinControl* Control) {
  if (Control->HandleAllocated()) return true;
  // A control on its way out must not get a new window, whatever its parents allow.
  if (Control->ComponentState().Contains(csDestroying)) return false;
  if (Control->ParentWindow()) return true;
  // The answer of a child is that of its nearest ancestor that has a window, is being destroyed or
  // has no parent control.
  if (Control->Parent()) return CanAllocateWindowHandle(Control->Parent());
  // At the top only a form can do without a parent, and it needs the application's window.
  return Control->InheritsFrom(TCustomForm::StaticClass()) && Application && Application->Handle();
}

bool HasChildStyle(HWND Window) { return (GetWindowLongPtrW(Window, GWL_STYLE) & WS_CHILD) != 0; }

bool IsSameOrChildWindow(HWND Parent, HWND Window) {
  // Parent is tested first, or two null handles would count as the same window.
  return Parent && (Parent == Window || IsChild(Parent, Window));
}

bool IsAncestorWindow(HWND Owner, HWND Window) {
  if (!Owner) return false;
  // Starts above the window, which is thus not its own ancestor. GetParent answers the owner for
  // an owned popup, so owners are found here too, while IsChild follows child windows only.
  for (HWND w = GetParent(Window); w; w = GetParent(w))
    if (w == Owner) return true;
  return false;
}

bool IsWindowAndParentsEnabled(HWND Window) {
  for (HWND w = Window; w; w = GetParent(w)) {
    if (!IsWindowEnabled(w)) return false;
    // Above a window without WS_CHILD, GetParent would lead to its owner. A modal dialog disables
    // its owner, and going on would call the dialog's own controls disabled.
    if (!HasChildStyle(w)) break;
  }
  return true;
}

bool IsWindowedControlShown(TWinControl* Control) {
  // IsWindowVisible looks at the parents too: a shown control in a hidden form answers false.
  return Control && Control->HandleAllocated() && IsWindowVisible(Control->Handle());
}

TFormStyle GetFormStyleOf(TCustomForm* Form) { return Form->FormStyle(); }

bool IsMDIChildForm(TCustomForm* Form) {
  return Form && !Form->ComponentState().Contains(csDesigning) && GetFormStyleOf(Form) == fsMDIChild;
}

bool IsMDIParentForm(TCustomForm* Form) {
  return Form && !Form->ComponentState().Contains(csDesigning) && GetFormStyleOf(Form) == fsMDIForm;
}

void MapPointBetweenWindows(HWND From, HWND To, TPoint& P) {
  POINT p = ToPOINT(P);
  MapWindowPoints(From, To, &p, 1);
  P = ToTPoint(p);
}

void MapRectBetweenWindows(HWND From, HWND To, TRect& R) {
  POINT corners[2] = {{R.Left, R.Top}, {R.Right, R.Bottom}};
  // Both corners go in one call: with exactly two points MapWindowPoints takes them as a rectangle
  // and keeps left and right in order when one of the windows is mirrored. Two calls of one point
  // would lose that.
  MapWindowPoints(From, To, corners, 2);
  R = TRect{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

TRect GetClientRectOrEmpty(HWND Window) {
  RECT r;
  return GetClientRect(Window, &r) ? ToTRect(r) : TRect{};
}

TRect GetWindowRectOrEmpty(HWND Window) {
  RECT r;
  return GetWindowRect(Window, &r) ? ToTRect(r) : TRect{};
}

TRect GetControlWindowRect(TWinControl* Control) {
  return Control && Control->HandleAllocated() ? GetWindowRectOrEmpty(Control->Handle()) : TRect{};
}

HWND FindDeepestChildAtPoint(HWND Window, const TPoint& P) {
  HWND found = Window;
  POINT p = ToPOINT(P);
  for (;;) {
    // Looks at direct children only, hence the loop. It answers the window itself where no child
    // lies under the point and null when the point is outside; both end the search.
    HWND child = ChildWindowFromPointEx(found, p, CWP_SKIPINVISIBLE);
    if (!child || child == found) return found;
    // The next round needs the point in the child's coordinates: with the child's client area
    // starting at (100, 50), (130, 70) becomes (30, 20).
    MapWindowPoints(found, child, &p, 1);
    found = child;
  }
}

HWND FindDeepestWindowAtPoint(const TPoint& P) {
  HWND window = WindowFromPoint(ToPOINT(P));
  if (!window) return nullptr;
  POINT p = ToPOINT(P);
  // WindowFromPoint takes screen coordinates, the descent client ones. The descent also reaches
  // disabled children, which WindowFromPoint passes over.
  ScreenToClient(window, &p);
  return FindDeepestChildAtPoint(window, ToTPoint(p));
}

bool IsTransparentChild(TControl* Control) {
  IcxTransparencyQuery* query = nullptr;
  // The control's own answer comes before anything its style says.
  if (Supports<IcxTransparencyQuery>(Control, query)) return query->IsTransparent();
  const TControlStyle style = Control->ControlStyle();
  // Without the interface a control that has no window is never transparent. A windowed one is
  // when it lacks csOpaque, or when it has csParentBackground even though opaque.
  return Control->InheritsFrom(TWinControl::StaticClass()) &&
         (!style.Contains(csOpaque) || style.Contains(csParentBackground));
}

void InvalidateControlAndChildren(TWinControl* Control, bool InvalidateSelf, bool InvalidateChildren) {
  if (!Control->HandleAllocated()) return;
  // Comes before the test of InvalidateSelf, so the parent is told even when the control itself is
  // not to be repainted.
  if (Control->Parent()) Control->Parent()->Perform(CM_INVALIDATE, 1, 0);
  if (!InvalidateSelf) return;
  // A hidden window gathers no update region: the window server is not asked.
  if (IsWindowVisible(Control->Handle()))
    InvalidateRect(Control->Handle(), nullptr, !Control->ControlStyle().Contains(csOpaque));
  if (!InvalidateChildren) return;
  for (int i = 0; i < Control->ControlCount(); ++i) {
    TControl* child = Control->Controls(i);
    // Only children that let this control's image through need painting again. Just the direct
    // ones are visited here.
    if (IsTransparentChild(child)) child->Invalidate();
  }
}

// The order matters: the two theme calls are made only once the theme library is loaded.
bool AreThemesEnabled() { return IsUxThemeLoaded() && IsThemeActive() && IsAppThemed(); }

// --- Keys and mouse ----------------------------------------------------------------------
bool IsCtrlKeyDown() { return GetAsyncKeyState(VK_CONTROL) < 0; }

// Reads the keys as they are now, not as they were when the current message was queued.
// GetAsyncKeyState sets the top bit of a signed short for a key held down, so a negative value
// means down. Left button and Ctrl together give MK_LBUTTON | MK_CONTROL, 1 | 8 = 9.
std::uint32_t GetAsyncMouseKeys() {
  struct TKey {
    int VirtualKey;
    std::uint32_t Flag;
  };
  static constexpr TKey kKeys[] = {{VK_LBUTTON, MK_LBUTTON},
                                   {VK_RBUTTON, MK_RBUTTON},
                                   {VK_SHIFT, MK_SHIFT},
                                   {VK_CONTROL, MK_CONTROL},
                                   {VK_MBUTTON, MK_MBUTTON}};
  std::uint32_t keys = 0;
  for (const TKey& key : kKeys)
    if (GetAsyncKeyState(key.VirtualKey) < 0) keys |= key.Flag;
  return keys;
}

bool IsWithinDragThreshold(const TPoint& DownPos, int X, int Y) {
  const int threshold = Mouse->DragThreshold();
  // Each axis is tested alone and the limit itself is outside: with a threshold of 5, a move of
  // (4, -4) is within and one of (5, 0) is not.
  return std::abs(X - DownPos.X) < threshold && std::abs(Y - DownPos.Y) < threshold;
}

unsigned GetSystemDoubleClickTime() { return GetDoubleClickTime(); }

wchar_t VirtualKeyToChar(std::uint16_t Key) {
  BYTE state[256];
  if (!GetKeyboardState(state)) return L'\0';
  wchar_t chars[4] = {};
  const int count = ToUnicode(Key, MapVirtualKeyW(Key, MAPVK_VK_TO_VSC), state, chars, 4, 0);
  // ToUnicode answers a negative count for a dead key, 0 for a key that types nothing and 2 or
  // more for several characters; none of these is a single character.
  return count == 1 ? chars[0] : L'\0';
}

// --- Design time -------------------------------------------------------------------------
TcxRootDesignerFinder SetRootDesignerFinder(TcxRootDesignerFinder Finder) {
  TcxRootDesignerFinder previous = GRootDesignerFinder;
  GRootDesignerFinder = Finder;
  // Lets the caller put the earlier finder back when done.
  return previous;
}

IcxDesigner* FindRootDesigner(TComponent* Component) {
  if (!Component || !GRootDesignerFinder) return nullptr;
  TComponent* root = Component;
  while (TComponent* parent = root->GetParentComponent()) root = parent;
  // The finder sees only the topmost component, so every component of one form leads to the same
  // designer.
  return GRootDesignerFinder(root);
}

void SetDesignerModified(TComponent* Component) {
  // Component must not be null here, unlike in FindRootDesigner.
  if (!Component->ComponentState().Contains(csDesigning) || !IsComponentReady(Component)) return;
  // A ready control can still sit in a parent that is not, so the whole parent chain is checked
  // before anything is reported.
  if (auto* control = dynamic_cast<TControl*>(Component))
    for (TWinControl* parent = control->Parent(); parent; parent = parent->Parent())
      if (!IsComponentReady(parent)) return;
  // Without a finder there is no designer, and the call ends quietly.
  if (IcxDesigner* designer = FindRootDesigner(Component)) designer->Modified();
}

void TcxDesignController::NotifyDesignerModified(TCustomForm* Form) {
  // The designer's Modified may lead back here; bit 0 makes that inner call return at once instead
  // of recursing.
  if (IsModifiedNotificationDisabled() || (FState & 1) != 0) return;
  FState |= 1;
  try {
    SetDesignerModified(Form);
  } catch (...) {
    // Left set after an exception, the bit would silence every later notification.
    FState &= std::uint8_t(~1);
    throw;
  }
  FState &= std::uint8_t(~1);
}

void TcxDesignController::EnableModifiedNotification() {
  // Disabling nests: after two disables one enable leaves 1, still disabled. A surplus enable is
  // ignored, since a count of -1 would cancel the next disable.
  if (FDisableCount > 0) --FDisableCount;
}
