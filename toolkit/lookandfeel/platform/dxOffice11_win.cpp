/*
 * Computes the Office-style colour table for the visual style in force, keeps it in one shared
 * state object, and draws fills, gradients, frames, grips and arrows from it. The table is
 * computed on the first read of a colour, while brushes and glyph bitmaps exist only between the
 * first added reference and the last release. A refresh recomputes the table and, if references
 * are held, replaces those GDI objects. Drawing routines work without a reference too, making
 * temporary brushes where the shared ones are absent. The unit's start binds the system gradient
 * function and registers the radio-button colour callbacks, and its end undoes both and clears the
 * state.
 */
#include "dxOffice11_win.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "cxGraphics_win.h"
#include "cxLookAndFeelPainters.h"
#include "dxCore.h"
#include "dxThemeManager.h"
#include "cxGraphics_dib.h"

namespace {

// Entries that get a brush of their own while the set is referenced, in the order they are made.
constexpr int kBrushEntries[] = {19, 20, 21, 22, 39, 32, 42, 47, 48, 49, 50, 41, 56};

// Computed guards Scheme and Colors, which are filled together. RefCount governs the GDI handles
// instead, so a valid table with null brushes is a normal state. Brushes has one slot more than
// there are colours so that an entry number indexes it directly, without subtracting one.
struct TOffice11State {
  bool Computed = false;
  TOffice11Scheme Scheme = o11sNone;
  TOffice11Colors Colors{};
  int RefCount = 0;
  std::array<HBRUSH, Office11ColorCount + 1> Brushes{};
  HBITMAP SubMenuExpand = nullptr;
  HBITMAP ExpandPlus = nullptr;
  HBITMAP ExpandMinus = nullptr;
};
TOffice11State GState;

HMODULE GMsimg32 = nullptr;
TGradientFillFunc GGradientFill = nullptr;

// A TColor holds red in its low byte and blue in the third: 0x00336699 gives red 0x99, green 0x66
// and blue 0x33. These three expect a resolved RGB value, so system colours must pass through
// ColorToRGB first.
int Red(TColor c) { return c & 0xFF; }
int Green(TColor c) { return (c >> 8) & 0xFF; }
int Blue(TColor c) { return (c >> 16) & 0xFF; }

// Resolves the system colours at the moment of the call, so the table and mixing functions receive
// plain RGB values and need no access to the system palette.
TOffice11SystemColors ReadSystemColors() {
  TOffice11SystemColors s;
  s.BtnFace = ColorToRGB(clBtnFace);
  s.BtnShadow = ColorToRGB(clBtnShadow);
  s.BtnHighlight = ColorToRGB(clBtnHighlight);
  s.BtnText = ColorToRGB(clBtnText);
  s.Window = ColorToRGB(clWindow);
  s.Highlight = ColorToRGB(clHighlight);
  s.HighlightText = ColorToRGB(clHighlightText);
  s.GrayText = ColorToRGB(clGrayText);
  return s;
}

// Unusable themes and a failed theme name query both end in o11sNone, which the rest of the unit
// treats as unthemed. Otherwise the theme's file name and colour name together choose the scheme.
TOffice11Scheme DetectOffice11Scheme() {
  if (!CanUseThemes()) return o11sNone;
  wchar_t file[MAX_PATH] = {}, color[MAX_PATH] = {};
  if (FAILED(GetCurrentThemeName(file, MAX_PATH, color, MAX_PATH, nullptr, 0))) return o11sNone;
  return Office11SchemeFromNames(file, color, OSFlagVistaOrLater);
}

// The scheme has to be found first because the table is computed from it. Computed is set last,
// once both are in place.
void ComputeOffice11Colors() {
  GState.Scheme = DetectOffice11Scheme();
  GState.Colors = ComputeOffice11ColorTable(GState.Scheme, ReadSystemColors(), &NearestScreenColor);
  GState.Computed = true;
}

// Gives lazy access to the table: the first read after the unit starts computes it, and later
// reads return the stored copy until a refresh.
const TOffice11Colors& Colors() {
  if (!GState.Computed) ComputeOffice11Colors();
  return GState.Colors;
}
// Short accessor for the table by entry number, with no range check of its own. Callers pass fixed
// or clamped numbers; Office11Color tests the range for numbers from outside.
TColor E(int n) { return Colors()[std::size_t(n)]; }

// Looks in the module of the running executable, so the bitmap resources have to be linked there.
// The result is a DIB section owned by the caller, or null if the resource can't be loaded.
HBITMAP LoadBitmapResource(const wchar_t* name) {
  return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// A 32-bit top-down copy of the glyph whose grey levels run from the light
// face (e3) to the dark face (e4); the background pixel at (0, 0) and black
// pixels stay as they are.
HBITMAP RecolourSubMenuGlyph(HBITMAP source) {
  // The source stays the caller's to delete and the result is a new bitmap. A null source or a
  // failed DIB gives null, which SubMenuExpand then keeps.
  if (!source) return nullptr;
  BITMAP info{};
  GetObjectW(source, sizeof info, &info);
  const int w = info.bmWidth, h = std::abs(info.bmHeight);
  void* bits = nullptr;
  HBITMAP result = cxCreateTopDownDIB(nullptr, w, h, 32, &bits);
  if (!result) return nullptr;
  HDC from = CreateCompatibleDC(nullptr), to = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFrom = SelectObject(from, source), oldTo = SelectObject(to, result);
  BitBlt(to, 0, 0, w, h, from, 0, 0, SRCCOPY);
  // Both bitmaps must leave their DCs before these are deleted: the caller deletes the source soon
  // after, and GDI can't delete a bitmap that is still selected.
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  // GDI may batch the copy, so it is flushed before the pixels are read directly through the bits
  // pointer.
  GdiFlush();

  auto* pixels = static_cast<std::uint32_t*>(bits);  // 0x00RRGGBB
  const std::size_t count = std::size_t(w) * std::size_t(h);
  if (count == 0) return result;
  // The mask drops the top byte, so background and black are compared by colour alone.
  const std::uint32_t background = pixels[0] & 0xFFFFFF;
  auto recoloured = [background](std::uint32_t p) { return (p & 0xFFFFFF) != background && (p & 0xFFFFFF) != 0; };
  // The limits start crossed. If no pixel qualifies they stay at 255 and 0, and the second loop
  // changes nothing.
  int minRed = 255, maxRed = 0;
  for (std::size_t i = 1; i < count; ++i)
    if (recoloured(pixels[i])) {
      const int red = int(pixels[i] >> 16 & 0xFF);
      minRed = std::min(minRed, red);
      maxRed = std::max(maxRed, red);
    }
  const TColor light = E(3);
  TColor dark = E(4);
  // Equal ends would flatten the glyph to a single colour, so the dark end is replaced by black,
  // or by white when the light end is itself black.
  if (light == dark) dark = light == clBlack ? clWhite : clBlack;
  for (std::size_t i = 1; i < count; ++i) {
    if (!recoloured(pixels[i])) continue;
    const int red = int(pixels[i] >> 16 & 0xFF);
    // One grey level throughout has no range to spread: it takes the dark end.
    const int percent = maxRed > minRed ? MulDivRounded(red - minRed, 100, maxRed - minRed) : 0;
    // The percentage is the share of the light colour. With reds from 64 to 192, a pixel of 128
    // gives (128 - 64) * 100 / 128 = 50, an even mix; 192 gives 100, the light end, and 64 gives
    // 0, the dark end.
    const TColor c = BlendColors(light, dark, percent);
    // The channels are written one by one because the byte orders differ: red is the low byte of a
    // TColor but the third byte of a DIB pixel, so 0x000000FF is stored as 0x00FF0000.
    pixels[i] = std::uint32_t(Red(c)) << 16 | std::uint32_t(Green(c)) << 8 | std::uint32_t(Blue(c));
  }
  return result;
}

// Expects the brush and bitmap slots to be empty, since it overwrites the handles without deleting
// them. That is why a refresh calls FreeResources first.
void CreateResources() {
  for (int entry : kBrushEntries) GState.Brushes[std::size_t(entry)] = CreateSolidBrush(COLORREF(E(entry)));
  HBITMAP glyph = LoadBitmapResource(L"DXSUBMENUEXPAND");
  GState.SubMenuExpand = RecolourSubMenuGlyph(glyph);
  // The recoloured glyph is a separate bitmap, so the loaded original is no longer needed. The two
  // expand button bitmaps are kept just as loaded.
  if (glyph) DeleteObject(glyph);
  GState.ExpandPlus = LoadBitmapResource(L"DXEXPANDBUTTON_PLUS");
  GState.ExpandMinus = LoadBitmapResource(L"DXEXPANDBUTTON_MINUS");
}

// Walks every brush slot, including those never filled, and nulls each handle after deleting it.
// Calling it again is therefore harmless, as happens when the unit ends after the last release.
void FreeResources() {
  for (HBRUSH& brush : GState.Brushes) {
    if (brush) DeleteObject(brush);
    brush = nullptr;
  }
  for (HBITMAP* bitmap : {&GState.SubMenuExpand, &GState.ExpandPlus, &GState.ExpandMinus}) {
    if (*bitmap) DeleteObject(*bitmap);
    *bitmap = nullptr;
  }
}

void FillWithBrush(HDC DC, const TRect& R, HBRUSH brush) { FillRect(DC, AsRect(R), brush); }

// The radio-button images of the Office look draw with the set's colours.
TColor RadioButtonFace(TcxButtonState AState) {
  // The disabled face is the system colour itself, not a resolved value from the table. States
  // without a case of their own share entry 1.
  switch (AState) {
    case cxbsHot: return E(43);
    case cxbsPressed: return E(45);
    case cxbsDisabled: return clBtnFace;
    default: return E(1);
  }
}
TColor RadioDisabledGlyph() { return E(53); }
TColor RadioHighlightBorder() { return E(42); }
// Holds functions rather than colour values, so each call reads the current table and a refresh
// needs no new registration. Its address is handed out when the unit starts, hence the static
// lifetime.
const TcxRadioOfficeColors kRadioColors{&RadioButtonFace, &RadioDisabledGlyph, &RadioHighlightBorder};

}  // namespace

// --- The set ------------------------------------------------------------------------------
void Office11ColorsAddRef() {
  if (GState.RefCount++ == 0) {
    // Computes again even if a colour was already read, so the new brushes match the system
    // colours of this moment rather than an older table.
    ComputeOffice11Colors();
    CreateResources();
  }
}

// While references are held, the old brushes and bitmaps are deleted here, so handles fetched
// earlier become invalid. Callers should fetch them again for each drawing rather than store them.
void Office11ColorsRefresh() {
  ComputeOffice11Colors();
  if (GState.RefCount > 0) {
    FreeResources();
    CreateResources();
  }
}

void Office11ColorsRelease() {
  // A release without a matching reference is ignored, which keeps the count from going negative
  // and upsetting the next first reference.
  if (GState.RefCount == 0) return;
  if (--GState.RefCount == 0) FreeResources();
}

int Office11ColorsRefCount() { return GState.RefCount; }

TOffice11Scheme CurrentOffice11Scheme() {
  // Called only for its side effect: it makes sure the scheme has been detected before it is read.
  Colors();
  return GState.Scheme;
}

bool IsOffice11SchemeThemed() { return CurrentOffice11Scheme() != o11sNone; }

TColor Office11Color(int N) { return N >= 1 && N <= Office11ColorCount ? E(N) : clNone; }

int Office11SplitGradientPercent() { return Office11SplitPercent(CurrentOffice11Scheme()); }

// The brush remains the property of the set, so the caller must not delete it. This doesn't
// compute anything: without a reference the answer is null even when the colour table is ready.
HBRUSH Office11EntryBrush(int N) { return N >= 1 && N <= Office11ColorCount ? GState.Brushes[std::size_t(N)] : nullptr; }

HBITMAP Office11SubMenuExpandBitmap() { return GState.SubMenuExpand; }

HBITMAP Office11ExpandButtonBitmap(bool AExpanded) { return AExpanded ? GState.ExpandMinus : GState.ExpandPlus; }

// --- System-colour tests and mixing -------------------------------------------------------
bool IsBlackButtonFace() { return ColorToRGB(clBtnFace) == clBlack; }
bool IsWhiteButtonFace() { return ColorToRGB(clBtnFace) == clWhite; }
bool IsBlackFaceNonWhiteText() { return IsBlackButtonFace() && ColorToRGB(clBtnText) != clWhite; }

TColor ScaleColorChannels(TColor AColor, int APercent) { return ScaleColorChannelsRGB(ColorToRGB(AColor), APercent); }

TColor BlendColors(TColor AColor1, TColor AColor2, int APercent) {
  return BlendColorsRGB(ColorToRGB(AColor1), ColorToRGB(AColor2), APercent, &NearestScreenColor);
}

TColor MixSystemColors(int AFacePercent, int AHighlightPercent, int AWindowPercent) {
  return MixSystemColorsRGB(ReadSystemColors(), AFacePercent, AHighlightPercent, AWindowPercent);
}

// --- Drawing ------------------------------------------------------------------------------
void FillRectWithColor(HDC DC, const TRect& R, TColor AColor) {
  HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(AColor)));
  FillWithBrush(DC, R, brush);
  DeleteObject(brush);
}

void FrameRectWithColor(HDC DC, const TRect& R, TColor AColor) {
  HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(AColor)));
  FrameRect(DC, AsRect(R), brush);
  DeleteObject(brush);
}

void GradientFillRect(HDC DC, const TRect& R, TColor AColor1, TColor AColor2, bool AHorizontal) {
  const TColor c1 = ColorToRGB(AColor1), c2 = ColorToRGB(AColor2);
  if (c1 == c2) {
    FillRectWithColor(DC, R, c1);
    return;
  }
  // The software bands below are drawn only when no gradient function is bound.
  if (GGradientFill) {
    // TRIVERTEX channels are 16 bits wide, so each 8-bit value moves to the high byte: 0xFF
    // becomes 0xFF00. The two vertices are opposite corners of the rectangle, and the
    // GRADIENT_RECT refers to them by index.
    TRIVERTEX vertices[2] = {
        {R.Left, R.Top, COLOR16(Red(c1) << 8), COLOR16(Green(c1) << 8), COLOR16(Blue(c1) << 8), 0},
        {R.Right, R.Bottom, COLOR16(Red(c2) << 8), COLOR16(Green(c2) << 8), COLOR16(Blue(c2) << 8), 0}};
    GRADIENT_RECT rect{0, 1};
    GGradientFill(DC, vertices, 2, &rect, 1, AHorizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
    return;
  }
  const int extent = AHorizontal ? R.Right - R.Left : R.Bottom - R.Top;
  for (const TOffice11Band& band : GradientBands(extent, c1, c2)) {
    // Band limits are offsets from the starting edge: with Left at 100, a horizontal band from 10
    // to 14 covers x from 110 up to, but not including, 114.
    const TRect part = AHorizontal ? TRect{R.Left + band.From, R.Top, R.Left + band.To, R.Bottom}
                                   : TRect{R.Left, R.Top + band.From, R.Right, R.Top + band.To};
    FillRectWithColor(DC, part, band.Color);
  }
}

void FillRectSplitGradient(HDC DC, const TRect& R, TColor AColor1, TColor AColor2, bool AHorizontal) {
  const TColor c1 = ColorToRGB(AColor1), c2 = ColorToRGB(AColor2);
  if (c1 == c2) {
    FillRectWithColor(DC, R, c1);
    return;
  }
  const int extent = AHorizontal ? R.Right - R.Left : R.Bottom - R.Top;
  const std::vector<TColor> lines = SplitGradientLines(extent, c1, c2, Office11SplitGradientPercent());
  // A colour per pixel line: the DC's own brush takes each in turn, where a
  // brush made and freed per line was most of the drawing (a DC without one,
  // such as a metafile's, still gets a brush per line).
  const COLORREF previous = GetDCBrushColor(DC);
  // DC_BRUSH is a stock object, so it is never deleted. CLR_INVALID from the query above is the
  // sign that this DC can't use it.
  HBRUSH dcBrush = previous == CLR_INVALID ? nullptr : static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  for (int i = 0; i < int(lines.size()); ++i) {
    const TRect line = AHorizontal ? TRect{R.Left + i, R.Top, R.Left + i + 1, R.Bottom}
                                   : TRect{R.Left, R.Top + i, R.Right, R.Top + i + 1};
    if (!dcBrush) {
      FillRectWithColor(DC, line, lines[std::size_t(i)]);
      continue;
    }
    SetDCBrushColor(DC, COLORREF(lines[std::size_t(i)]));
    FillWithBrush(DC, line, dcBrush);
  }
  // The brush colour belongs to the caller's DC, so the value found on entry is put back.
  if (dcBrush) SetDCBrushColor(DC, previous);
}

TColor GradientColorAt(const TRect& R, int X, TColor AColor1, TColor AColor2, bool AHorizontal) {
  const int start = AHorizontal ? R.Left : R.Top, extent = AHorizontal ? R.Right - R.Left : R.Bottom - R.Top;
  // Works on the distance from the starting edge: with Left at 20, an X of 35 asks for the colour
  // at offset 15. The coordinate passed must therefore be in the same system as R.
  return GradientBandColorAt(X - start, extent, ColorToRGB(AColor1), ColorToRGB(AColor2));
}

// Prefers the shared brush of entry 42 and falls back to a temporary one of the same colour when
// the set isn't referenced, so the frame looks the same either way.
void FrameOffice11Selection(HDC DC, const TRect& R) {
  // A black face, with any text colour, would hide the frame.
  if (IsBlackButtonFace()) FrameRectWithColor(DC, R, clHighlightText);
  else if (HBRUSH brush = Office11EntryBrush(42)) FrameRect(DC, AsRect(R), brush);
  else FrameRectWithColor(DC, R, E(42));
}

void DrawOffice11GripDots(HDC DC, const TRect& R, bool AVertical, HBRUSH ADarkBrush, HBRUSH ALightBrush) {
  // Each brush is sought in turn from the caller, the shared set and a new temporary one. Only the
  // temporary ones are recorded here, so the cleanup can't delete a brush owned by someone else.
  HBRUSH ownDark = nullptr, ownLight = nullptr;
  if (!ADarkBrush) ADarkBrush = Office11EntryBrush(19);
  if (!ADarkBrush) ADarkBrush = ownDark = CreateSolidBrush(COLORREF(E(19)));
  if (!ALightBrush) ALightBrush = Office11EntryBrush(20);
  if (!ALightBrush) ALightBrush = ownLight = CreateSolidBrush(COLORREF(E(20)));
  for (const TPoint& cell : GripDotCells(R, AVertical)) {
    // The light square goes first, one pixel right and down, and the dark one then covers the
    // overlap. For a cell at (10, 10) light fills 11 to 12 and dark 10 to 11 on both axes, so the
    // shared pixel (11, 11) ends dark.
    FillWithBrush(DC, TRect{cell.X + 1, cell.Y + 1, cell.X + 3, cell.Y + 3}, ALightBrush);
    FillWithBrush(DC, TRect{cell.X, cell.Y, cell.X + 2, cell.Y + 2}, ADarkBrush);
  }
  if (ownDark) DeleteObject(ownDark);
  if (ownLight) DeleteObject(ownLight);
}

void DrawOffice11ResizeGrip(HDC DC, const TRect& R, TColor AColor1, TColor AColor2) {
  // The brushes are made once for all strips. As they are passed on explicitly,
  // DrawOffice11GripDots doesn't turn to the shared ones, which would ignore colours chosen by the
  // caller.
  HBRUSH dark = CreateSolidBrush(COLORREF(ColorToRGB(AColor1 == clDefault ? E(19) : AColor1)));
  HBRUSH light = CreateSolidBrush(COLORREF(ColorToRGB(AColor2 == clDefault ? E(20) : AColor2)));
  for (const TRect& strip : ResizeGripStrips(R)) DrawOffice11GripDots(DC, strip, false, dark, light);
  DeleteObject(dark);
  DeleteObject(light);
}

void DrawOffice11ArrowSized(HDC DC, const TRect& R, bool ADown, int ASize, bool ASelected, bool AEnabled) {
  TColor color = E(53);
  // A selected arrow turns white only when the button face is white; other enabled arrows use
  // entry 52. Disabled arrows keep entry 53, selected or not.
  if (AEnabled) color = ASelected && IsWhiteButtonFace() ? clWhite : E(52);
  const std::array<TPoint, 3> corners = Office11ArrowPoints(R, ADown, ASize);
  POINT points[3];
  for (int i = 0; i < 3; ++i) points[i] = POINT{corners[std::size_t(i)].X, corners[std::size_t(i)].Y};
  HBRUSH brush = CreateSolidBrush(COLORREF(color));
  // Polygon outlines with the pen and fills with the brush, so both take the same colour to give a
  // solid arrow.
  HPEN pen = CreatePen(PS_SOLID, 1, COLORREF(color));
  HGDIOBJ oldBrush = SelectObject(DC, brush), oldPen = SelectObject(DC, pen);
  Polygon(DC, points, 3);
  // The DC's own objects go back first, because GDI objects must not be deleted while selected
  // into a DC.
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void DrawOffice11ArrowInRect(HDC DC, const TRect& R, bool ADown, bool ASelected, bool AEnabled) {
  DrawOffice11ArrowSized(DC, R, ADown, Office11ArrowSizeInRect(R, ADown), ASelected, AEnabled);
}

TGradientFillFunc SetOffice11GradientFill(TGradientFillFunc AFunc) {
  TGradientFillFunc previous = GGradientFill;
  GGradientFill = AFunc;
  return previous;
}

// --- The colours other controls name ------------------------------------------------------
TColor Office11DockColor1() { return E(1); }
TColor Office11DockColor2() { return E(2); }
TColor Office11ToolbarColor1() { return E(3); }
TColor Office11ToolbarColor2() { return E(4); }
TColor Office11ToolbarBorderColor() { return E(11); }
TColor Office11ToolbarCornerColor() { return E(12); }
TColor Office11EditButtonColor() { return Office11ToolbarColor2(); }
TColor Office11TearOffColor() { return Office11ToolbarColor2(); }
TColor Office11FloatingBorderColor() { return E(25); }
TColor Office11FloatingBorderInnerColor() { return E(26); }
TColor Office11FloatingCaptionColor() { return E(27); }
TColor Office11CaptionColor() { return E(28); }
TColor Office11CaptionTextColor() { return E(29); }
TColor Office11CaptionGlyphHotColor() { return E(30); }
TColor Office11CaptionGlyphPressedColor() { return E(31); }
TColor Office11HeaderColor() { return Office11DockColor1(); }
TColor Office11HeaderBrushColor() { return E(40); }
// A themed scheme uses fixed black with a white shadow; without one, both colours follow the
// system's button text and window colours.
TColor Office11MarkArrowColor() { return IsOffice11SchemeThemed() ? clBlack : ColorToRGB(clBtnText); }
TColor Office11MarkArrowShadowColor() { return IsOffice11SchemeThemed() ? clWhite : ColorToRGB(clWindow); }
// The three mark functions read neighbouring entries by state: 5 to 7 here, then 8 to 10 and 13 to
// 15. Clamping keeps a stray state inside its group, so a state of 5 reads entry 7 instead of
// running into the next group.
TColor Office11MarkColors1(int AState) { return E(5 + std::clamp(AState, 0, 2)); }
TColor Office11MarkColors2(int AState) { return E(8 + std::clamp(AState, 0, 2)); }
TColor Office11MarkCornerColors(int AState) { return E(13 + std::clamp(AState, 0, 2)); }
TColor Office11MenuBorderColor() { return E(39); }
TColor Office11MenuColor() { return E(32); }
TColor Office11OpenItemColor1() { return E(33); }
TColor Office11OpenItemColor2() { return E(34); }
TColor Office11MenuIconColor1() { return E(35); }
TColor Office11MenuIconColor2() { return E(36); }
TColor Office11NonRecentIconColor1() { return E(37); }
TColor Office11NonRecentIconColor2() { return E(38); }
TColor Office11PressedColor1() { return E(45); }
TColor Office11PressedColor2() { return E(46); }
TColor Office11DownSelectedColor() { return E(49); }
TColor Office11DownColor() { return E(48); }
TColor Office11SelectedColor() { return E(41); }
TColor Office11HotColor1() { return E(43); }
TColor Office11HotColor2() { return E(44); }
TColor Office11SelectionBorderColor() { return E(42); }
TColor Office11SeparatorDarkColor() { return E(21); }
TColor Office11SeparatorLightColor() { return E(22); }
TColor Office11TextColor() { return E(52); }
TColor Office11DisabledTextColor() { return E(53); }
TColor Office11SelectedTextColor() { return E(57); }

// Returns a copy of the values at the time of the call. It doesn't follow a later refresh, so code
// that stores it has to ask again after the system colours change.
TOffice11ColorSet Office11ColorSet() {
  TOffice11ColorSet set;
  set.Background = {E(3), E(4)};
  set.Hot = {E(43), E(44)};
  set.Pressed = {E(45), E(46)};
  set.Separator = {E(21), E(22)};
  set.Border = E(58);
  set.Text = E(52);
  set.DisabledText = E(53);
  return set;
}

// Also a copy, taken from the same entries as Office11ColorSet for the normal, hot and pressed
// gradients, so editor buttons and page controls match.
TOffice11EditColors Office11EditColors() {
  TOffice11EditColors colors;
  colors.SelectionBorder = E(42);
  colors.NormalButton = E(1);
  colors.Normal = {E(3), E(4)};
  colors.Hot = {E(43), E(44)};
  colors.Pressed = {E(45), E(46)};
  return colors;
}

TOffice11ColorPair Office11PanelColors() { return {E(3), E(4)}; }

// --- Unit ---------------------------------------------------------------------------------
void dxOffice11_Initialize() {
  GMsimg32 = LoadLibraryW(L"msimg32.dll");
  // If the library or the function is missing the pointer stays null, and GradientFillRect then
  // draws its gradients in software.
  GGradientFill = GMsimg32 ? reinterpret_cast<TGradientFillFunc>(
                                 reinterpret_cast<void*>(GetProcAddress(GMsimg32, "GradientFill")))
                           : nullptr;
  // No colours are computed at start; clearing the flag leaves that to the first read or the first
  // reference.
  GState.Computed = false;
  SetRadioOfficeColors(&kRadioColors);
}

void dxOffice11_Finalize() {
  // The order matters. The callbacks are withdrawn before the state they read is cleared, and the
  // GDI objects are deleted before the assignment below overwrites their handles. The reset also
  // zeroes the reference count, so a release that comes later does nothing.
  SetRadioOfficeColors(nullptr);
  FreeResources();
  GState = TOffice11State();
  // Cleared before the library is unloaded, so the pointer can't be called once its code is gone.
  GGradientFill = nullptr;
  if (GMsimg32) FreeLibrary(GMsimg32);
  GMsimg32 = nullptr;
}

const TUnitEntry dxOffice11Unit{L"dxOffice11", dxOffice11_Initialize, dxOffice11_Finalize};
