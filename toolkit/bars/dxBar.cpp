/*
 * Computes the numbers, strings, rectangles and colours that toolbar code needs before it draws or
 * stores anything. The functions keep no state between calls; EnsureMinWidth and
 * AcceleratorPosition can also change the argument they receive by reference. Most geometry works
 * on half-open rectangles, where Right and Bottom lie just outside. Some results are meant to be
 * passed on: an arrow size goes into the arrow shape, and a size grip's rectangle into its drawing
 * rectangle.
 */
#include "dxBar.h"

#include "SysUtils.h"
#include "cxControlsBase.h"

int dxBarRecentUseThreshold(int Percents) {
  if (Percents > 100) Percents = 100;
  if (Percents < 0) Percents = 0;
  // Has to leave before the loop, which would never end with a factor of 0. At 80 percent the loop
  // stops at n = 5, since 4 * 20 / 100 is still 0; at 0 percent it stops at 1.
  if (Percents == 100) return 0;
  int n = 1;
  while (n * (100 - Percents) / 100 <= 0) ++n;
  return n;
}

String dxBarNormalizeRegistryPath(const String& Path) {
  if (Path.empty()) return Path;
  String result = Path;
  if (result.front() != L'\\') result.insert(result.begin(), L'\\');
  // Checked after the leading backslash is in place, so a path that is a lone backslash stays a
  // single one.
  if (result.back() != L'\\') result.push_back(L'\\');
  return result;
}

// Scans left to right and lets later marks overwrite the result, so "&A&B" gives 4 when the marks
// stay. A mark in the last place is not examined, as nothing follows it.
int AcceleratorPosition(String& Text, bool Remove) {
  int result = 0;
  // 1-based i, as the layout texts count their characters.
  size_t i = 1;
  while (i < Text.size()) {
    if (Text[i - 1] == L'&') {
      // After the erase, i already points at the character that followed the mark; without it, i
      // must step there. The increment at the end of the loop then skips that character, so the
      // second half of "&&" is not taken for a new mark. "&File" becomes "File" with result 1.
      if (Remove) Text.erase(i - 1, 1);
      else ++i;
      if (i <= Text.size() && Text[i - 1] != L'&') result = int(i);
    }
    ++i;
  }
  return result;
}

String StripAccelerators(const String& Text) { return RemoveAcceleratorsW(Text, false); }

uint16_t dxBarShortCutOf(uint16_t Key, bool Shift, bool Ctrl, intptr_t KeyData) {
  if (Key == 0) return 0;
  // Summed in 32 bits and cut to 16 on return. Key 0x41 with Shift and Ctrl gives 0x6041.
  uint32_t result = Key;
  if (Shift) result += 0x2000;
  if (Ctrl) result += 0x4000;
  if (KeyData & (intptr_t(1) << 29)) result += 0x8000;
  return uint16_t(result);
}

String PathDelimiter(bool Registry) { return Registry ? L"\\" : L"."; }

bool IsButtonDownMessage(unsigned Msg) {
  switch (Msg) {
    case 161: case 163: case 164: case 166: case 167: case 169:
    case 513: case 515: case 516: case 518: case 519: case 521:
      return true;
    default:
      return false;
  }
}

int HighestViewLevel(unsigned Levels) {
  // Bits above 3 are ignored, so a set holding only those also gives 255. Levels 0b0101 gives 2.
  for (int level = 3; level >= 0; --level)
    if (Levels & (1u << level)) return level;
  return 255;
}

void EnsureMinWidth(int& Width, int MinWidth) {
  if (Width < MinWidth) Width = MinWidth;
}

int dxBarScaleValue(int Value, int DPI, int Base) {
  if (Base == 0) return Value;
  // The product is formed in double, so it cannot overflow an int. For 120 over 96, a value of 2
  // gives 2.5 and rounds to 2, while 6 gives 7.5 and rounds to 8.
  return int(Round(double(Value) * DPI / Base));
}

// The order of the tests is the priority: a disabled look beats gray, and gray beats the
// lightening rules. A selected glyph is shadowed only while not pressed, and otherwise falls
// through to normal.
TdxBarImageDrawMode dxBarImageDrawMode(const TdxBarImageDrawState& S, int ScreenBits) {
  if (!S.NormalLook) return S.Faded ? bidmFaded : bidmDisabled;
  if (S.Grayed) return bidmGrayScale;
  if (!S.Lighten) return bidmNormal;
  if (!S.Selected && !S.Down && ScreenBits > 8) return bidmLight;
  if (S.HighlightShadow && S.Selected && !S.Pressed) return bidmShadowed;
  return bidmNormal;
}

int dxBarArrowSizeForRect(const TRect& R, int Direction) {
  const int f = Direction == dxBarArrowDown ? (R.Right - R.Left) - 8 : (R.Bottom - R.Top) - 6;
  int size = (f - 1) / 2;
  // For an odd f this makes the arrow's base, 2 * size - 1, exactly f: a width of 17 gives f = 9
  // and size 5. The minimum of 3 applies even when the rectangle is too small for it.
  if (f % 2 != 0) ++size;
  return size < 3 ? 3 : size;
}

// The base is 2 * Size - 1 pixels long and the depth is Size; the corners are inclusive pixels,
// hence the - 2 and - 1. A down arrow of size 5 in a 17 x 17 rectangle at 0, 0 has corners (4, 6),
// (12, 6) and (8, 10).
TdxBarArrowShape dxBarArrowShape(const TRect& R, int Direction, int Size) {
  TdxBarArrowShape shape;
  if (Direction == dxBarArrowDown) {
    const int x = (R.Left + R.Right - (2 * Size - 1)) / 2;
    const int y = (R.Top + R.Bottom - Size) / 2;
    shape.Origin = {x, y};
    shape.Points[0] = {x, y};
    shape.Points[1] = {x + 2 * Size - 2, y};
    shape.Points[2] = {x + Size - 1, y + Size - 1};
  } else {
    const int x = (R.Left + R.Right - Size) / 2;
    const int y = (R.Top + R.Bottom - (2 * Size - 1)) / 2;
    shape.Origin = {x, y};
    shape.Points[0] = {x, y};
    shape.Points[1] = {x, y + 2 * Size - 2};
    shape.Points[2] = {x + Size - 1, y + Size - 1};
  }
  return shape;
}

std::vector<TPoint> dxBarTilePositions(const TRect& R, const TRect& OriginRect, int W, int H) {
  std::vector<TPoint> result;
  if (W <= 0 || H <= 0 || OriginRect.Right <= OriginRect.Left || OriginRect.Bottom <= OriginRect.Top) return result;
  // Visits each tile that OriginRect touches, column by column; the - 1 leaves out a tile that
  // would begin right at the open edge. With W = 8 and a span of 10 to 25, columns 1 to 3 land at
  // -2, 6 and 14 from R.Left, so the outer tiles can stick out of R and need clipping.
  for (int c = OriginRect.Left / W; c <= (OriginRect.Right - 1) / W; ++c)
    for (int r = OriginRect.Top / H; r <= (OriginRect.Bottom - 1) / H; ++r)
      result.push_back({W * c + R.Left - OriginRect.Left, H * r + R.Top - OriginRect.Top});
  return result;
}

namespace {
bool OnDottedFrame(const TRect& R, int X, int Y) {
  if (X < R.Left || X >= R.Right || Y < R.Top || Y >= R.Bottom) return false;
  const bool edge = Y == R.Top || Y == R.Bottom - 1 || X == R.Left || X == R.Right - 1;
  // The parity uses absolute coordinates, so nested frames share one checkerboard instead of each
  // starting its own.
  return edge && (X + Y) % 2 == 0;
}
}  // namespace

bool dxBarDoubleFocusPixel(const TRect& R, int X, int Y) {
  return OnDottedFrame(R, X, Y) || OnDottedFrame({R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, X, Y);
}

uint32_t dxBarFlatBorderRGB(uint32_t RGB) {
  uint32_t result = 0;
  // Rounded as MulDiv rounds: the border of a 131 shadow is 105, not a truncated 104.
  for (int shift = 0; shift < 24; shift += 8)
    result |= uint32_t(MulDivRounded(int((RGB >> shift) & 0xFF), 8, 10)) << shift;
  return result;
}

uint32_t dxBarFlatFaceRGB(uint32_t RGB) {
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t c = (RGB >> shift) & 0xFF;
    // MulDiv's rounding: 16 % of the way to white, to the nearest step.
    uint32_t v = c + ((255 - c) * 16 + 50) / 100;
    if (v > 255) v = 255;
    result |= v << shift;
  }
  return result;
}

TRect dxBarThemedCloseButtonRect(const TRect& R, int Corner, int CX, int CY) {
  const int height = R.Bottom - R.Top;
  // The margin that centres the button vertically also serves as its distance from the side:
  // height 20 and CY 14 give 3 for both. A button as tall as R or taller gets no margin and may
  // reach below it.
  const int m = CY < height ? (height - CY) / 2 : 0;
  TRect result = R;
  if (Corner == 1 || Corner == 3) {
    result.Left = R.Left + m;
    result.Right = result.Left + CX;
  } else {
    result.Right = R.Right - m;
    result.Left = result.Right - CX;
  }
  result.Top = R.Top + m;
  result.Bottom = result.Top + CY;
  return result;
}

TRect dxBarSizeGripRect(const TRect& R, int Corner, int CX, int CY) {
  TRect result = R;
  // Only the edge facing away from the corner moves, so the grip stays attached to its corner and
  // comes out CX + 1 wide and CY high.
  if (Corner == 1 || Corner == 3) result.Left = R.Right - CX - 1;
  else result.Right = R.Left + CX + 1;
  if (Corner == 0 || Corner == 1) result.Bottom = R.Top + CY;
  else result.Top = R.Bottom - CY;
  return result;
}

TRect dxBarSizeGripDrawRect(const TRect& G, int Corner) {
  TRect result = G;
  // Takes two pixels off the two sides that face away from the corner; the sides at the corner
  // stay put.
  if (Corner == 0 || Corner == 2) result.Right -= 2;
  else result.Left += 2;
  if (Corner == 0 || Corner == 1) result.Bottom -= 2;
  else result.Top += 2;
  return result;
}
