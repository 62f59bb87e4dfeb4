// A window's region, read from the window server once and kept until it may
// have changed. A transparent control paints its parent under itself at every
// paint, clipped to the parent's region, and each read of a region is a round
// trip to the window server: a row of such controls asked the same question
// once per control, and a container's view compares its region with the
// window's at every refresh. Only a runtime window's region is kept: setting a region
// tells the window of its new frame (WM_WINDOWPOSCHANGED), and that message,
// any other change of its place, or its end makes the next read ask again.
// Other windows are asked every time. GUI thread only, like the windows.
#pragma once

#include <windows.h>

// Copies AWindow's region into ARegion, which must exist; the answer is
// GetWindowRgn's (ERROR, with ARegion untouched, when the window has none).
int ReadWindowRegion(HWND AWindow, HRGN ARegion);

namespace vamire_controls {
// A runtime window heard of a change of its place or frame, or goes away.
void ForgetWindowRegion(HWND AWindow);
}  // namespace vamire_controls
