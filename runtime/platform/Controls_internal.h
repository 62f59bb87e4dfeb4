// Shared between the control unit's files; not for use outside them.
#pragma once

#include <algorithm>
#include <vector>

#include "Controls.h"
#include "Streaming.h"

namespace vamire_controls {

// Moves Item to the top (back) or bottom (front) of a z-ordered list; false
// when it is not in the list.
template <class T>
bool MoveToEnd(std::vector<T*>& List, T* Item, bool Top) {
  auto it = std::find(List.begin(), List.end(), Item);
  if (it == List.end()) return false;
  List.erase(it);
  if (Top)
    List.push_back(Item);
  else
    List.insert(List.begin(), Item);
  return true;
}

extern const TResStringRec SControlParentSetToSelf;  // A control cannot have itself as its parent

// Forgets every process-wide reference to a control that is being freed.
void ControlDestroyed(TControl* Control);
// The Anchors row of a published table: an aligned control's anchors follow
// its alignment, so only other anchors are written. For the runtime's control
// classes whose own alignment default changes the anchors' default as well.
TPublishedEntry AnchorsProp(TAnchors Default);
// Invalidates the control's area in its parent's window (a no-op without one).
void InvalidateInParent(TControl* Control, bool Erase = false);
// Mouse-over tracking: the control that just received a WM_MOUSEMOVE, and
// the window the mouse left (WM_MOUSELEAVE).
void MouseMoved(TControl* Control);
void MouseLeftWindow(TWinControl* Control);
// Drops what refers to a window that is going (cached canvas DCs, capture).
void WindowDestroying(TWinControl* Control);
// The windowless child that holds the mouse through its parent, or null.
TControl* CapturedChild();
// Mouse capture for a control (a windowless one captures through its parent).
void CaptureMouse(TControl* Control);
void ReleaseMouse(TControl* Control);
using ::KeysToShiftState;
// The popup menu's component part, and its automatic popup at a screen
// point; false when the menu does not pop up by itself.
TComponent* MenuComponent(TPopupMenu* Menu);
bool AutoPopupMenu(TPopupMenu* Menu, TControl* Control, TPoint ScreenPos);
// Ends a drag whose source or target is going.
void DragControlDestroyed(TControl* Control);

// Docking. A site leaves the list of dock sites and forgets its clients.
void DockSiteDestroyed(TWinControl* Site);
// A docked control leaves its host other than by docking (moved by code, or
// freed): Leaving tells the host (CM_UNDOCKCLIENT) while the control is still
// in place and answers the host (null when not docked); Left, once the
// control has gone, takes it off the host's clients and runs DoRemoveDockClient.
TWinControl* DockClientLeaving(TControl* Client, TWinControl* NewParent);
void DockClientLeft(TControl* Client, TWinControl* Host);
// A site offers the dock sites in turn; answers the one that takes Client
// with the mouse at Pos (screen), the innermost under the mouse first.
TWinControl* FindDockSite(TControl* Client, TPoint Pos);
// The window a floating control lives in, its client area at Bounds
// (screen), not shown yet; the floating host frees itself when its client leaves.
TWinControl* MakeFloatingDockHost(TControl* Client, const TRect& Bounds);
// A form stands alone when it floats.
bool FloatsItself(TControl* Control);

// The system reported the mouse's leaving of Window, or Window goes away:
// the next move over it asks for the report again.
void MouseLeaveReported(HWND Window);
// A focus message reached a runtime window, or one goes away: a focus read
// under a TFocusReadScope asks the window server again.
void ForgetReadFocus();
// Whatever holds the mouse on this thread lets it go as the platform asks
// it to (WM_CANCELMODE): a control tracking it, a window's move or size
// loop, a scroll bar held, a dropped list.
void CancelMouseCapture();
}  // namespace vamire_controls
