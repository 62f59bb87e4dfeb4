// Small fills and edges the bar painters share. Colours go through the colour
// reader (system colours included). A plain colour is drawn with the DC's own
// brush, its colour put back after: making and deleting a brush for every fill
// cost more than the fill (a canvas may keep the DC brush selected in its colour).
#pragma once

#include <windows.h>

#include "Graphics.h"

namespace dxbar_paint {

inline COLORREF RGBOf(TColor Color) { return COLORREF(ColorToRGB(Color)); }

inline void FillColor(HDC DC, const TRect& R, TColor Color) {
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  const COLORREF previous = SetDCBrushColor(DC, RGBOf(Color));
  FillRect(DC, AsRect(R), static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(DC, previous);
}

// The brush when there is one, else the colour.
inline void FillBrush(HDC DC, const TRect& R, HBRUSH Brush, TColor FallBack = clBtnFace) {
  if (Brush)
    FillRect(DC, AsRect(R), Brush);
  else
    FillColor(DC, R, FallBack);
}

inline void FrameColor(HDC DC, const TRect& R, TColor Color) {
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  const COLORREF previous = SetDCBrushColor(DC, RGBOf(Color));
  FrameRect(DC, AsRect(R), static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(DC, previous);
}

inline void FrameBrush(HDC DC, const TRect& R, HBRUSH Brush) {
  if (Brush)
    FrameRect(DC, AsRect(R), Brush);
  else
    FrameColor(DC, R, clBtnFace);
}

// Selects an item's font unless the DC holds it already (a bar selects its font
// once per paint); answers what to select back afterwards, null for nothing.
inline HGDIOBJ SelectFontIfNeeded(HDC DC, HFONT Font) {
  return Font && GetCurrentObject(DC, OBJ_FONT) != Font ? SelectObject(DC, Font) : nullptr;
}

inline void Edge(HDC DC, const TRect& R, UINT EdgeKind, UINT Flags = BF_RECT) {
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  DrawEdge(DC, &r, EdgeKind, Flags);
}

inline TRect Shrunk(const TRect& R, int D) { return TRect{R.Left + D, R.Top + D, R.Right - D, R.Bottom - D}; }

// A window's own DC for painting its non-client frame: the window rectangle
// moved to (0, 0) and the client area in the same coordinates. The DC's state
// is put back and the DC released when the object goes.
class TWindowFrameDC {
 public:
  explicit TWindowFrameDC(HWND Wnd) : FWnd(Wnd), FDC(GetWindowDC(Wnd)) {
    if (!FDC) return;
    FSaved = SaveDC(FDC);
    RECT client{};
    GetWindowRect(Wnd, &FScreen);
    GetClientRect(Wnd, &client);
    POINT origin{0, 0};
    ClientToScreen(Wnd, &origin);
    Window = TRect{0, 0, FScreen.right - FScreen.left, FScreen.bottom - FScreen.top};
    Client = TRect{origin.x - FScreen.left, origin.y - FScreen.top, origin.x - FScreen.left + client.right,
                   origin.y - FScreen.top + client.bottom};
  }
  ~TWindowFrameDC() {
    if (!FDC) return;
    RestoreDC(FDC, FSaved);
    ReleaseDC(FWnd, FDC);
  }
  TWindowFrameDC(const TWindowFrameDC&) = delete;
  TWindowFrameDC& operator=(const TWindowFrameDC&) = delete;
  HDC DC() const { return FDC; }
  // A rectangle of the frame in screen coordinates.
  TRect ToScreen(const TRect& R) const {
    return TRect{R.Left + FScreen.left, R.Top + FScreen.top, R.Right + FScreen.left, R.Bottom + FScreen.top};
  }
  TRect Window{}, Client{};

 private:
  HWND FWnd;
  HDC FDC;
  int FSaved = 0;
  RECT FScreen{};
};

}  // namespace dxbar_paint
