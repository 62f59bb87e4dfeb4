// The small drawing routines every bar painter shares: polygons and arrows,
// frames, the checked-button brush, the dimmed overlay, background tiling,
// glyphs with their draw modes and cache, themed close buttons and size grips.
#include <algorithm>
#include <cstdint>

#include "cxGraphics_glyphlook.h"
#include "dxBar_internal.h"
#include "dxOffice11_win.h"

namespace {
// Stays 0 until RefreshScreenColorDepth() runs; ScreenColorDepth() returns this stored value and
// does not ask the screen itself.
int GScreenColorDepth = 0;
// Owned here: BuildCheckedButtonBrush() replaces it and dxBarFreeCheckedButtonBrush() releases it.
// CheckedButtonBrush() lends the handle out, so its callers must not delete it.
HBRUSH GCheckedBrush = nullptr;

COLORREF RGBOf(TColor Color) { return COLORREF(ColorToRGB(Color)); }

// Borrows the stock DC brush and tints it, so no brush is created or deleted per fill. The DC's
// previous brush colour is put back, because later users of DC_BRUSH on the same DC would
// otherwise paint in this colour.
void FillWithColor(HDC DC, const TRect& R, TColor Color) {
  const COLORREF previous = SetDCBrushColor(DC, RGBOf(Color));
  const RECT rect{R.Left, R.Top, R.Right, R.Bottom};
  FillRect(DC, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(DC, previous);
}
}  // namespace

// HighIndex is the index of the last point, not the count: a triangle passes 2 and three points
// are drawn. Polygon() joins the last point to the first by itself.
void DrawColoredPolygon(HDC DC, const TPoint* Points, int HighIndex, TColor FillColor, TColor PenColor) {
  HBRUSH brush = CreateSolidBrush(RGBOf(FillColor));
  HPEN pen = CreatePen(PS_SOLID, 1, RGBOf(PenColor));
  HGDIOBJ oldBrush = SelectObject(DC, brush), oldPen = SelectObject(DC, pen);
  std::vector<POINT> points(size_t(HighIndex) + 1);
  for (int i = 0; i <= HighIndex; ++i) points[i] = POINT{Points[i].X, Points[i].Y};
  Polygon(DC, points.data(), HighIndex + 1);
  // The old objects go back first, since a pen or brush must not be deleted while it is selected
  // into a DC.
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void FrameHighlightRect(HDC DC, const TRect& R) {
  const RECT rect{R.Left, R.Top, R.Right, R.Bottom};
  FrameRect(DC, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
}

// Two one-pixel frames, one inside the other, make a border two pixels thick: for a rectangle
// 0,0,10,10 the second frame runs along 1,1,9,9.
void DrawDoubleFrameRect(HDC DC, const TRect& R, int ColorIndex) {
  RECT rect{R.Left, R.Top, R.Right, R.Bottom};
  FrameRect(DC, &rect, GetSysColorBrush(ColorIndex));
  InflateRect(&rect, -1, -1);
  FrameRect(DC, &rect, GetSysColorBrush(ColorIndex));
}

void DrawDoubleFocusRect(HDC DC, const TRect& R) {
  const COLORREF color = GetSysColor(COLOR_BTNTEXT);
  // Tests each pixel of R against dxBarDoubleFocusPixel(), so the cost grows with the area of R
  // and not with the length of its edge.
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x)
      if (dxBarDoubleFocusPixel(R, x, y)) SetPixelV(DC, x, y, color);
}

void RefreshScreenColorDepth() {
  HDC dc = GetDC(nullptr);
  // Depth is bits per plane times planes: 32 bits on 1 plane gives 32, and 1 bit on 4 planes gives
  // 4.
  GScreenColorDepth = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  ReleaseDC(nullptr, dc);
}

int ScreenColorDepth() { return GScreenColorDepth; }

// A brush over a packed 32-bit DIB: made without a screen DC, a device bitmap or a
// selection, each of which asks the window system for the display.
void BuildCheckedButtonBrush() {
  // While dxBarFinalizing() is true nothing is built, and the present handle is neither deleted
  // nor replaced.
  if (dxBarFinalizing()) return;
  // A packed DIB needs its pixels right behind the header. At 32 bits with BI_RGB there is no
  // colour table between them, so a field added between these two would shift the pattern.
  struct {
    BITMAPINFOHEADER Header;
    std::uint32_t Pixels[8 * 8];
  } dib{};
  dib.Header.biSize = sizeof dib.Header;
  dib.Header.biWidth = 8;
  dib.Header.biHeight = -8;  // top-down: row y is Pixels[y * 8]
  dib.Header.biPlanes = 1;
  dib.Header.biBitCount = 32;
  dib.Header.biCompression = BI_RGB;
  // COLORREF keeps red in the low byte, while a 32-bit DIB pixel keeps blue there, so the channels
  // are reordered: 0x00C8D0D4 becomes 0x00D4D0C8.
  auto pixel = [](int AIndex) {
    const COLORREF rgb = GetSysColor(AIndex);
    return std::uint32_t(GetRValue(rgb)) << 16 | std::uint32_t(GetGValue(rgb)) << 8 | GetBValue(rgb);
  };
  const std::uint32_t face = pixel(COLOR_BTNFACE), highlight = pixel(COLOR_BTNHIGHLIGHT);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) dib.Pixels[y * 8 + x] = dxBarCheckedPatternIsFace(x, y) ? face : highlight;
  // The old brush is deleted before the new one is made, so a handle fetched earlier from
  // CheckedButtonBrush() is invalid after a rebuild and has to be fetched again.
  if (GCheckedBrush) DeleteObject(GCheckedBrush);
  GCheckedBrush = CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
}

HBRUSH CheckedButtonBrush() { return GCheckedBrush; }

void dxBarFreeCheckedButtonBrush() {
  if (GCheckedBrush) DeleteObject(GCheckedBrush);
  // Clearing the handle makes a second call do nothing and stops a later build from deleting the
  // same brush twice.
  GCheckedBrush = nullptr;
}

void DrawDimmedOverlay(HDC DC, const TRect& R) { DrawHatchOnDC(DC, R, clBlack, clBtnFace, 2, 20, 170); }

void FillBarBackground(HDC DC, const TRect& R, const TRect& OriginRect, TBitmap* ABitmap, TColor AColor,
                       HBRUSH ABrush) {
  // Without a usable bitmap a given brush wins over AColor; the colour counts only when ABrush is
  // null.
  if (!ABitmap || ABitmap->Empty()) {
    const RECT rect{R.Left, R.Top, R.Right, R.Bottom};
    if (ABrush) FillRect(DC, &rect, ABrush);
    else FillWithColor(DC, R, AColor);
    return;
  }
  const int w = ABitmap->Width(), h = ABitmap->Height();
  const std::vector<TPoint> tiles = dxBarTilePositions(R, OriginRect, w, h);
  if (tiles.empty()) return;
  // One pattern fill does what copying every tile does: the brush origin puts a
  // tile's corner where the first copy would go, and the fill covers exactly
  // the copies' area inside R.
  const TPoint first = tiles.front(), last = tiles.back();
  // The code relies on the first tile being the top-left one and the last the bottom-right one.
  // With tiles 16 wide at X = -6, 10, 26 and 42 and R running from 0 to 50, the copies span -6 to
  // 58 and the area is cut to 0 to 50.
  const RECT area{std::max(R.Left, first.X), std::max(R.Top, first.Y), std::min(R.Right, last.X + w),
                  std::min(R.Bottom, last.Y + h)};
  if (area.right <= area.left || area.bottom <= area.top) return;
  HBRUSH pattern = CreatePatternBrush(ABitmap->Handle());
  POINT previous;
  // In C++ the remainder of a negative number is negative, so w is added and the remainder taken
  // again: for first.X = -6 and w = 16 that is -6, then 10, then 10. The origin has to be set
  // before the fill that uses it, and the old one is restored afterwards for the DC's next user.
  SetBrushOrgEx(DC, ((first.X % w) + w) % w, ((first.Y % h) + h) % h, &previous);
  FillRect(DC, &area, pattern);
  SetBrushOrgEx(DC, previous.x, previous.y, nullptr);
  DeleteObject(pattern);
}

// --- Arrows ------------------------------------------------------------------------------

void DrawArrowOfSize(HDC DC, const TRect& R, int Direction, TColor Color, bool Flat, bool Enabled, bool Selected,
                     int Size) {
  // This one value asks for a colour chosen by state: disabled is tested first, so a selected but
  // disabled arrow is still drawn in the shadow colour. A different Color is used as passed.
  if (Color == TColor(0x20000000)) {
    if (!Enabled) Color = clBtnShadow;
    else if (!Selected) Color = clBtnText;
    else Color = IsWhiteButtonFace() ? clBtnFace : clHighlightText;
  }
  const TdxBarArrowShape shape = dxBarArrowShape(R, Direction, Size);
  DrawColoredPolygon(DC, shape.Points, 2, Color, Color);
  // A disabled arrow that is not flat goes on to get a highlight along one slanted side, which
  // makes it look engraved.
  if (Enabled || Flat) return;
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HGDIOBJ old = SelectObject(DC, pen);
  const int x = shape.Origin.X, y = shape.Origin.Y;
  // LineTo() leaves out its end point. With Size 3 and the origin at 0,0 the first line paints 3,2
  // and 4,1, and the second paints 3,3, 4,2 and 5,1: two parallel diagonals rising to the right
  // from the tip. Directions other than down take the second pair of lines, which fall to the left
  // from the tip.
  if (Direction == dxBarArrowDown) {
    MoveToEx(DC, x + Size, y + Size - 1, nullptr);
    LineTo(DC, x + 2 * Size - 1, y);
    MoveToEx(DC, x + Size, y + Size, nullptr);
    LineTo(DC, x + 2 * Size, y);
  } else {
    MoveToEx(DC, x + Size - 1, y + Size, nullptr);
    LineTo(DC, x, y + 2 * Size - 1);
    MoveToEx(DC, x + Size, y + Size, nullptr);
    LineTo(DC, x, y + 2 * Size);
  }
  SelectObject(DC, old);
  DeleteObject(pen);
}

// Derives the arrow size from the rectangle and direction, then leaves the drawing to
// DrawArrowOfSize(); call that one directly when the size is already fixed.
void DrawArrowInRect(HDC DC, const TRect& R, int Direction, TColor Color, bool Flat, bool Enabled, bool Selected) {
  DrawArrowOfSize(DC, R, Direction, Color, Flat, Enabled, Selected, dxBarArrowSizeForRect(R, Direction));
}

// --- Glyphs ------------------------------------------------------------------------------

void DrawBarGlyph(HDC DC, const TRect& R, TBitmap* ABitmap, bool Enabled) {
  DrawImageOrGlyph(DC, R, R, ABitmap, nullptr, -1, Enabled ? gdmNormal : gdmDisabled, false, nullptr, clNone, true);
}

TdxCachedImageOptions::TdxCachedImageOptions() = default;
TdxCachedImageOptions::~TdxCachedImageOptions() = default;

// Bitmap and list are compared by address, so new pixels in the same bitmap object go unnoticed
// until Invalidate() is called. The target rectangle, smoothing and brush are no part of the key,
// since they are given anew at each Draw().
bool TdxCachedImageOptions::IsValid(TcxGlyphDrawMode AMode, TBitmap* ABitmap, TCustomImageList* AList, int AIndex,
                                    TColor ATransparentColor) const {
  return FLook && !FLook->Empty() && FMode == AMode && FBitmap == ABitmap && FList == AList && FIndex == AIndex &&
         FTransparentColor == ATransparentColor;
}

// Dropping the look is enough: the stored key fields stay, but IsValid() fails on a null FLook.
void TdxCachedImageOptions::Invalidate() { FLook.reset(); }

// The pointer is borrowed from FLook and is good only until the cache is invalidated or rebuilt;
// null means that nothing is cached.
TBitmap* TdxCachedImageOptions::Image() const { return FLook ? FLook->Image() : nullptr; }

namespace {
// Pixels of the glyph's own background are left out when it is drawn.
constexpr TColor kNoBackground = TColor(0x1FFFFFFF);
}  // namespace

void DrawItemControlImage(TdxCachedImageOptions* Cache, bool CacheGlyphs, HDC DC, HBRUSH Brush,
                          bool LeftBottomTransparent, bool Smooth, const TdxBarImageDrawState& State,
                          TColor BackgroundColor, int ImageIndex, TCustomImageList* ImageList, TBitmap* Bitmap,
                          const TRect& R, const TRect& SourceRect) {
  // A bitmap with content overrides the caller's background colour, which then reaches the drawing
  // as clNone. The passed colour matters when the glyph comes from the image list.
  if (Bitmap && !Bitmap->Empty()) BackgroundColor = kNoBackground;
  const TcxGlyphDrawMode mode = TcxGlyphDrawMode(dxBarImageDrawMode(State, ScreenColorDepth()));
  const TColor transparent = BackgroundColor == kNoBackground ? clNone : BackgroundColor;
  // The cache keeps the look the drawing below makes, so that drawing it again is one blend.
  if (Cache && CacheGlyphs && mode != gdmShadowed && TcxGlyphLook::CanKeep()) {
    if (!Cache->IsValid(mode, Bitmap, ImageList, ImageIndex, transparent)) {
      auto look = std::make_unique<TcxGlyphLook>();
      // The look is built aside and moved into the cache only on success. If Make() fails, nothing
      // is drawn and the cache keeps its earlier look and key together.
      if (!look->Make(Bitmap, ImageList, ImageIndex, mode, transparent, LeftBottomTransparent)) return;
      Cache->FLook = std::move(look);
      Cache->FMode = mode;
      Cache->FBitmap = Bitmap;
      Cache->FList = ImageList;
      Cache->FIndex = ImageIndex;
      Cache->FTransparentColor = transparent;
      // Counts rebuilds only; drawing from a valid cache leaves it alone.
      ++Cache->FBuilds;
    }
    Cache->FLook->Draw(DC, R, SourceRect, Smooth, Brush);
    return;
  }
  DrawImageOrGlyph(DC, R, SourceRect, Bitmap, ImageList, ImageIndex, mode, Smooth, Brush, transparent,
                   LeftBottomTransparent);
}

// --- Themes and size grips ---------------------------------------------------------------

TColor ThemedToolbarFillColor() {
  // Falls through to the button face both when there is no theme handle and when the theme does
  // not supply the colour.
  COLORREF color = 0;
  if (HTHEME theme = AcquireThemeHandle(totToolBar))
    if (SUCCEEDED(GetThemeColor(theme, 0, 0, 3802, &color))) return TColor(color);
  return ColorToRGB(clBtnFace);
}

// Without a theme the extent stays 0 by 0. It is measured for the same part number that
// DrawThemedCloseButton() draws, so the two must change together.
TSize GetThemedCloseButtonExtent() {
  SIZE size{};
  if (HTHEME theme = AcquireThemeHandle(totWindow)) GetThemePartSizeNoRect(theme, nullptr, 19, 1, TS_TRUE, &size);
  return TSize{size.cx, size.cy};
}

// R goes in as the space available and comes back as the button's own rectangle. Pressed takes
// precedence over Hot, so a button that is both is drawn in state 3.
void DrawThemedCloseButton(HDC DC, TRect& R, bool Hot, int Corner, bool Pressed) {
  const int state = Pressed ? 3 : Hot ? 2 : 1;
  const TSize size = GetThemedCloseButtonExtent();
  R = dxBarThemedCloseButtonRect(R, Corner, size.cx, size.cy);
  // The face colour is laid down first; without a theme handle it is all that is drawn.
  FillWithColor(DC, R, clBtnFace);
  if (HTHEME theme = AcquireThemeHandle(totWindow)) {
    const RECT rect{R.Left, R.Top, R.Right, R.Bottom};
    DrawThemeBackground(theme, DC, 19, state, &rect);
  }
}

TSize GetThemedSizeGripExtent() {
  SIZE size{};
  if (HTHEME theme = AcquireThemeHandle(totScrollBar)) GetThemePartSizeNoRect(theme, nullptr, 10, 1, TS_TRUE, &size);
  // One pixel is added on each side: a 13 by 13 part reports 15 by 15, and without a theme the
  // result is 2 by 2.
  return TSize{size.cx + 2, size.cy + 2};
}

// R is narrowed to the grip's rectangle for the caller. The part is rendered into a bitmap first,
// because mirroring is done by the stretch copy and not by DrawThemeBackground().
void DrawThemedSizeGrip(HDC DC, TRect& R, int Corner) {
  const TSize extent = GetThemedSizeGripExtent();
  R = dxBarSizeGripRect(R, Corner, extent.cx, extent.cy);
  FillWithColor(DC, R, clBtnFace);
  const TRect draw = dxBarSizeGripDrawRect(R, Corner);
  const int w = draw.Right - draw.Left, h = draw.Bottom - draw.Top;
  if (w <= 0 || h <= 0) return;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  // The bitmap is made compatible with the screen and not with mem: a fresh memory DC holds a
  // one-pixel monochrome bitmap, and matching it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(mem, bitmap);
  FillWithColor(mem, TRect{0, 0, w, h}, clBtnFace);
  if (HTHEME theme = AcquireThemeHandle(totScrollBar)) {
    const RECT rect{0, 0, w, h};
    DrawThemeBackground(theme, mem, 10, 1, &rect);
  }
  // Mirrored so that the grip points into the chosen corner.
  const bool mirrorX = Corner == 0 || Corner == 2, mirrorY = Corner == 0 || Corner == 1;
  // A negative extent mirrors, and the copy then starts at the far pixel: for draw.Left 10 and
  // draw.Right 23 it starts at 22 with width -13 and covers 22 down to 10. Corner 3 is copied
  // unmirrored.
  StretchBlt(DC, mirrorX ? draw.Right - 1 : draw.Left, mirrorY ? draw.Bottom - 1 : draw.Top, mirrorX ? -w : w,
             mirrorY ? -h : h, mem, 0, 0, w, h, SRCCOPY);
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
}

// Draws the ridges of the system grip over whatever DC already shows in R, so the background has
// to be painted before this call. The result is put together off screen and copied back in one
// step.
void DrawTransparentSizeGrip(HDC DC, const TRect& R) {
  const int w = R.Right - R.Left, h = R.Bottom - R.Top;
  if (w <= 0 || h <= 0) return;
  HDC screen = GetDC(nullptr);
  HDC a = CreateCompatibleDC(screen), b = CreateCompatibleDC(screen), m = CreateCompatibleDC(screen);
  HBITMAP bitmapA = CreateCompatibleBitmap(screen, w, h), bitmapB = CreateCompatibleBitmap(screen, w, h);
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldA = SelectObject(a, bitmapA), oldB = SelectObject(b, bitmapB), oldM = SelectObject(m, mask);
  BitBlt(a, 0, 0, w, h, DC, R.Left, R.Top, SRCCOPY);
  RECT grip{0, 0, w, h};
  DrawFrameControl(b, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  // The copy into the monochrome mask turns pixels equal to the source's background colour white
  // and the rest black, so this colour must be set before that copy.
  SetBkColor(b, GetSysColor(COLOR_BTNFACE));
  BitBlt(m, 0, 0, w, h, b, 0, 0, SRCCOPY);
  // The mask is white where the grip shows the button face: those pixels stay as they were.
  SetBkColor(a, RGB(255, 255, 255));
  SetTextColor(a, RGB(0, 0, 0));
  // MERGEPAINT ORs the inverted mask into the saved background: white mask pixels leave it as it
  // was, black ones, the ridges, become white.
  BitBlt(a, 0, 0, w, h, m, 0, 0, MERGEPAINT);
  SetBkColor(b, RGB(255, 255, 255));
  SetTextColor(b, RGB(0, 0, 0));
  // The opposite step for the grip: the face pixels become white and the ridges keep their
  // colours.
  BitBlt(b, 0, 0, w, h, m, 0, 0, SRCPAINT);
  // White is neutral for AND, so each pixel takes its value from the one side that is not white:
  // background between the ridges, grip colour on them.
  BitBlt(a, 0, 0, w, h, b, 0, 0, SRCAND);
  BitBlt(DC, R.Left, R.Top, w, h, a, 0, 0, SRCCOPY);
  SelectObject(a, oldA);
  SelectObject(b, oldB);
  SelectObject(m, oldM);
  DeleteObject(bitmapA);
  DeleteObject(bitmapB);
  DeleteObject(mask);
  DeleteDC(a);
  DeleteDC(b);
  DeleteDC(m);
}

// --- Clipping ----------------------------------------------------------------------------

void RestoreAndDeleteGDIObject(HDC DC, HGDIOBJ Previous) {
  // SelectObject() hands back the object that was in use, which may be deleted now that it is out
  // of the DC. The caller's own handle to it is invalid after this.
  if (HGDIOBJ replaced = SelectObject(DC, Previous)) DeleteObject(replaced);
}

// Region is created whether or not the DC has a clip region, and RestoreDCClipRegion() deletes it,
// so each save needs exactly one restore. Exists is true only for the result 1; no region and an
// error both count as none.
void SaveDCClipRegion(HDC DC, HRGN& Region, bool& Exists) {
  Region = CreateRectRgn(0, 0, 0, 0);
  Exists = GetClipRgn(DC, Region) == 1;
}

void RestoreDCClipRegion(HDC DC, HRGN Region, bool Exists) {
  // The DC takes a copy of the region, which is why the region can be deleted next. Selecting null
  // removes clipping altogether.
  SelectClipRgn(DC, Exists ? Region : nullptr);
  DeleteObject(Region);
}

void UniteClipWithRect(HDC DC, const TRect& R) {
  HRGN region = CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom);
  ExtSelectClipRgn(DC, region, RGN_OR);
  DeleteObject(region);
}

void ExcludeFrameFromClip(TcxCanvas* ACanvas, const TRect& FrameRect, const TRect& ContentRect) {
  HRGN frame = CreateRectRgn(FrameRect.Left, FrameRect.Top, FrameRect.Right, FrameRect.Bottom);
  HRGN content = CreateRectRgn(ContentRect.Left, ContentRect.Top, ContentRect.Right, ContentRect.Bottom);
  // Leaves just the ring between the two rectangles: 0,0,100,50 less 2,2,98,48 is a border two
  // pixels wide. Taking the ring out of the clip protects the frame from later painting while the
  // content stays paintable.
  CombineRgn(frame, frame, content, RGN_DIFF);
  ExtSelectClipRgn(ACanvas->Handle(), frame, RGN_DIFF);
  DeleteObject(frame);
  DeleteObject(content);
}

// --- Themed edit colours -----------------------------------------------------------------

TColor GetThemedEditFillColor(HTHEME Theme, int State) {
  COLORREF color = 0;
  // Only state 4 asks the theme for its fill; the other states use the window colour without a
  // lookup.
  if (State == 4 && SUCCEEDED(GetThemeColor(Theme, 1, State, 3802, &color))) return TColor(color);
  return ColorToRGB(clWindow);
}

// Unlike the fill colour, the text colour is looked up for each state; the system colours step in
// when the lookup fails.
TColor GetThemedEditTextColor(HTHEME Theme, int State) {
  COLORREF color = 0;
  if (SUCCEEDED(GetThemeColor(Theme, 1, State, 3803, &color))) return TColor(color);
  return ColorToRGB(State == 4 ? clGrayText : clWindowText);
}
