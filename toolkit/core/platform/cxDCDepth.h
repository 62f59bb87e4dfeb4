// A DC's depth answered without asking the device each time: under Wine,
// GetDeviceCaps(BITSPIXEL) goes through the platform's list of display
// devices, three server round trips a call. Kept out of the graphics header
// so that its few users don't rebuild everything that draws.
#pragma once

#include <windows.h>

#include "ScreenDepth.h"

// The screen's depth, asked once (by the runtime, for the whole program).
inline int cxScreenBitsPerPixel() { return ScreenBitsPerPixel(); }

// Every DC of the display answers the screen's depth, a memory DC too
// whatever bitmap it holds (its bitmap's depth is not what it reports);
// any other device (a printer) is asked.
inline int cxDCBitsPerPixel(HDC DC) {
  if (GetDeviceCaps(DC, TECHNOLOGY) == DT_RASDISPLAY && cxScreenBitsPerPixel() > 0) return cxScreenBitsPerPixel();
  return GetDeviceCaps(DC, BITSPIXEL) * GetDeviceCaps(DC, PLANES);
}
