// The system's broadcasts (colour, theme, setting and time changes) reach
// hidden top-level windows only, and each such window is one more the window
// server keeps and tells of every broadcast. One listener window of the thread
// takes them for every part that wants them: each part adds a method, and the
// methods hear, in the order they were added, what the window is sent.
#pragma once

#include "HiddenWindow.h"

// Adds Handler to the calling thread's listener, whose window is made with the
// first one. The window answers each message itself (DefWindowProcW); a
// handler only hears it and its Result is not used. A handler added twice
// hears once. Raises EOutOfResources when the window can't be made.
void AddBroadcastHandler(TWndMethod Handler);
// Removes Handler (also while the window is telling it or another one: a
// handler removed then is not told any more); the window goes with the last.
void RemoveBroadcastHandler(TWndMethod Handler);
// The calling thread's listener window, or null while nothing listens on it.
// What is sent to it reaches every handler, as a broadcast would.
HWND BroadcastListenerWindow();

// A hidden top-level window of the calling thread that hears the broadcasts anyway (the
// application's) can carry the handlers: a listener started while it is the host makes
// no window of its own, and the host's window procedure tells the handlers what its
// window gets (TellBroadcastHandlers, after its own answer). A top-level window costs the
// window server milliseconds to make. WithdrawBroadcastHost before the host's window
// goes: handlers still listening then move to a window of their own.
void SetBroadcastHost(HWND Window);
void WithdrawBroadcastHost(HWND Window);
void TellBroadcastHandlers(HWND Window, const TMessage& Message);
