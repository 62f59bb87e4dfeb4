// A top-down DIB section: row y starts at Bits + y * stride, as painters and
// pixel loops read it. Kept out of the graphics header so that the few units
// making their own pixel buffers don't rebuild everything that draws.
#pragma once

#include <windows.h>

inline HBITMAP cxCreateTopDownDIB(HDC DC, int Width, int Height, WORD BitCount, void** Bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = Width;
  info.bmiHeader.biHeight = -Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = BitCount;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(DC, &info, DIB_RGB_COLORS, Bits, nullptr, 0);
}
