// The thread hooks of the GUI thread that let toolbars and menus see keys and
// clicks addressed to other windows, the registration of managers that
// installs and removes them and hooks the windows each manager hears, and the
// head of the activation chain.
#pragma once

#include <windows.h>

#include "dxBarControl_win.h"

// The keyboard and mouse hooks are installed once input can reach a manager's
// bars: at registration when the manager's form is on screen, else when a
// runtime window of the thread comes on screen, is activated or takes the
// focus while a manager lives. The last manager to leave removes them. Each
// manager hooks the procedures of its owner, the owner's parents and, on an
// MDI frame, of the client and its documents, while it lives.
void RegisterBarManager(TdxBarManager* AManager);
void UnregisterBarManager(TdxBarManager* AManager);
// The window hooks, the window-procedure, mouse and keyboard hooks go (in that order) and the hint window with them.
void RemoveBarHooks();

LRESULT CALLBACK KeyboardHookProc(int Code, WPARAM Key, LPARAM KeyData);
LRESULT CALLBACK MouseHookProc(int Code, WPARAM Msg, LPARAM MouseHookStruct);

// The keyboard hook asked by an edit inside a bar: answers 1 when the hook would consume the key.
LRESULT CallKeyboardHookDirectly(WPARAM Key, LPARAM KeyData);

// Grows whenever a window of the thread is made, destroyed, shown, hidden,
// moved, restacked, enabled or disabled, or changes its styles, as the
// window-procedure hook sees it; 0 while that hook is not installed. The hook
// is there between the first Begin and the last End (a drag that reads the
// stamp): it would tax every message sent in the thread.
unsigned dxBarWindowLayoutStamp();
void dxBarBeginWindowLayoutWatch();
void dxBarEndWindowLayoutWatch();

// Whether Window belongs to the chain of open bar controls; IsOwner: it is the
// window a member of the chain was dropped from.
bool IsInActiveMenuChain(HWND Window, bool& IsOwner);

// Test hooks: the installed hook handles (null when not installed) and the unit-wide flags.
HHOOK dxBarKeyboardHook();
HHOOK dxBarMouseHook();
HHOOK dxBarCallWndProcHook();
bool dxBarMenuKeyAlone();
void SetdxBarMenuKeyAlone(bool Value);
bool dxBarSwallowRelease();
void SetdxBarMDIButtonPressed(bool Value);
