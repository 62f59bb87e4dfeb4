/*
 * Points both scroll bar variables at plain forwarders to the system's calls, so callers work
 * before any unit has replaced them.
 */
#include "FlatSB.h"

namespace {
int SystemSetScrollPos(HWND Window, int Bar, int Pos, BOOL Redraw) { return SetScrollPos(Window, Bar, Pos, Redraw); }
int SystemSetScrollInfo(HWND Window, int Bar, const SCROLLINFO* Info, BOOL Redraw) {
  return SetScrollInfo(Window, Bar, Info, Redraw);
}
}  // namespace

namespace FlatSB {
TSetScrollPos FlatSB_SetScrollPos = &SystemSetScrollPos;
TSetScrollInfo FlatSB_SetScrollInfo = &SystemSetScrollInfo;
}  // namespace FlatSB
