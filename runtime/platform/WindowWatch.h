// Parts that keep state per window of the runtime's controls (the skins'
// controllers, for one) hear what those windows are sent, on the thread that
// asked, without a thread hook: the window server runs a hook for every
// message the thread sends to any window, the system's own controls'
// included, at a few round trips each.
#pragma once

#include <windows.h>

// Called in the window's procedure before its control hears the message
// (WM_CREATE, WM_DESTROY, WM_PARENTNOTIFY and the rest), for each window of a
// runtime control on the thread that added the watcher. A watcher added twice
// is called once.
using TWindowWatcher = void (*)(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
void AddWindowWatcher(TWindowWatcher AWatcher);
// Also from inside a watcher's call: a watcher removed then is not called again.
void RemoveWindowWatcher(TWindowWatcher AWatcher);
