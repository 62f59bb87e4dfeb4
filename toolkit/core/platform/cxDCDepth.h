// A DC's depth answered without asking the device each time: under Wine,
// GetDeviceCaps(BITSPIXEL) goes through the platform's list of display
// devices, three server round trips a call. Kept out of the graphics header
// so that its few users don't rebuild everything that draws.
#pragma once

#include <windows.h>

// The screen's depth, asked once.
inline int cxScreenBitsPerPixel() {
  static const int bits = [] {
    HDC dc = GetDC(nullptr);
    const int answer = dc ? GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) : 0;
    if (dc) ReleaseDC(nullptr, dc);
    return answer;
  }();
  return bits;
}

// Every DC of the display answers the screen's depth, a memory DC too
// whatever bitmap it holds (its bitmap's depth is not what it reports);
// any other device (a printer) is asked.
inline int cxDCBitsPerPixel(HDC DC) {
  if (GetDeviceCaps(DC, TECHNOLOGY) == DT_RASDISPLAY && cxScreenBitsPerPixel() > 0) return cxScreenBitsPerPixel();
  return GetDeviceCaps(DC, BITSPIXEL) * GetDeviceCaps(DC, PLANES);
}
