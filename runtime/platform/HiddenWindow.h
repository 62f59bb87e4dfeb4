// Hidden utility windows: a top-level window that is never shown and hands
// every message it receives to one method of an object. Components use it to
// receive posted messages and timers on the thread that created it.
#pragma once

#include <windows.h>

#include "System.h"

// A window message as the methods of the runtime receive it. The method sets
// Result; it is what the window procedure returns.
struct TMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;
};

using TWndMethod = TMethod<void(TMessage& Message)>;

// Creates a hidden window of class "TPUtilWindow" owned by the calling thread
// whose messages go to Method. Messages the method does not want must be
// answered by it with DefWindowProcW, as for any window procedure. The window
// is top level (not message-only), so it also receives broadcasts such as
// WM_SETTINGCHANGE. Raises EOutOfResources when the window can't be made.
HWND AllocateHWnd(TWndMethod Method);
// Destroys a window made by AllocateHWnd; messages arriving while it is
// destroyed go to the default procedure. Null does nothing.
void DeallocateHWnd(HWND Wnd);

// Where an exception that reaches a window procedure, a thread's synchronised
// call or another callback goes: nothing may cross those frames (D-5). The
// application object installs its handler; without one the message is sent to
// the debugger output and the program goes on.
using TExceptionHandler = TMethod<void(TObject* Sender, const Exception& E)>;
void SetCallbackExceptionHandler(TExceptionHandler Handler);
// To be called from inside a catch block: hands the current exception to the
// installed handler. Exceptions not derived from Exception are wrapped.
void HandleCallbackException(TObject* Sender);

// The operator's session as the program's own windows hear it
// (WM_QUERYENDSESSION, WM_ENDSESSION): every window of a class of the
// program's own (RegisterOwnWindowClass below) tells the one handler the
// application object installs, so that whichever of them the platform tells
// first ends the program's session. Other messages are not told; without a
// handler nothing is.
using TSessionMessageHandler = TMethod<void(UINT Msg, WPARAM WParam)>;
void SetSessionMessageHandler(TSessionMessageHandler Handler);
void TellSessionMessage(UINT Msg, WPARAM WParam);

// Registers a window class of the program's own (RegisterClassExW: the
// atom, or 0 with the platform's error). Every window of such a class tells
// the handler above of the session's messages before its procedure runs,
// whatever that procedure is (the platform's dialog procedure, a drag
// frame's): where the platform ends a session by force, unasked, the first
// window of the program's that hears WM_ENDSESSION must end the program's
// session, for the process may end once it has answered. So every window
// class of the program is registered here and nowhere else. A class made
// from one of these (its procedure the one GetClassInfoEx gives for ours,
// or its own handing messages on to that one), registered here or the
// platform's way, reaches our class's procedure and tells each message once.
// Raises EOutOfResources when the program has registered more classes here
// than it has entries for them.
ATOM RegisterOwnWindowClass(const WNDCLASSEXW& Class);
// The procedure Wnd's class was registered with here, or null for a window
// of any other class.
WNDPROC OwnWindowClassProc(HWND Wnd);
// The same for the class Name of Instance, or null.
WNDPROC OwnWindowClassProc(HINSTANCE Instance, const wchar_t* Name);
// True while nothing has been put in front of Wnd's class procedure
// (SetWindowLongPtr GWLP_WNDPROC): it hears every message sent to it.
bool HearsEveryMessage(HWND Wnd);
