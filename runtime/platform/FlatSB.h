// How the runtime sets a window's scroll bar: through two routine variables
// that hold the system's routines until a unit puts its own in their place
// (and puts them back when it ends). They live in a namespace of their own:
// the system's headers declare functions of the same names.
#pragma once

#include <windows.h>

namespace FlatSB {

using TSetScrollPos = int (*)(HWND Window, int Bar, int Pos, BOOL Redraw);
using TSetScrollInfo = int (*)(HWND Window, int Bar, const SCROLLINFO* Info, BOOL Redraw);

extern TSetScrollPos FlatSB_SetScrollPos;
extern TSetScrollInfo FlatSB_SetScrollInfo;

}  // namespace FlatSB
