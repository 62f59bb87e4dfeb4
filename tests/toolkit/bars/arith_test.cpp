// The bar library's arithmetic without a window system: the recent-use
// threshold, accelerators, shortcuts, draw modes, arrows, tiles, the focus
// frame, the flat colours and the themed parts' placement.
#include <gtest/gtest.h>

#include "SysUtils.h"
#include "dxBar.h"

namespace {

// Checks the bar library's pure calculations against fixed inputs and expected results. No test
// needs a window, a manager or anything left by another, so they can run in any order. Most feed a
// small table through one function and print the failing row; the others check single values or
// rectangles worked out by hand. The expected numbers pin down rounding, limits and the handling
// of degenerate input, so a change in a formula shows up at its edge cases first.
TEST(BarArithTest, RecentUseThresholdFollowsThePercentage) {
  struct {
    int Percents, Threshold;
  } cases[] = {{200, 0}, {100, 0}, {95, 20}, {99, 100}, {50, 2}, {0, 1}, {-5, 1}};
  for (const auto& c : cases) EXPECT_EQ(dxBarRecentUseThreshold(c.Percents), c.Threshold) << c.Percents;
}

TEST(BarArithTest, RegistryPathGainsBothBackslashesOnce) {
  EXPECT_EQ(dxBarNormalizeRegistryPath(L"Software\\App"), L"\\Software\\App\\");
  EXPECT_EQ(dxBarNormalizeRegistryPath(L"\\Software\\App\\"), L"\\Software\\App\\");
  EXPECT_EQ(dxBarNormalizeRegistryPath(L""), L"");
  // One backslash serves as both the leading and the trailing one, so none is added.
  EXPECT_EQ(dxBarNormalizeRegistryPath(L"\\"), L"\\");
}

// Positions count from 1 and point at the letter after the ampersand. With Remove they refer to
// the shortened text: A is at 7 in "Save &As" and at 6 in "Save As". A doubled ampersand is a
// literal one, a trailing one marks nothing, and of several marks the last counts.
TEST(BarArithTest, AcceleratorPositionTable) {
  struct {
    const wchar_t* Text;
    bool Remove;
    int Position;
    const wchar_t* After;
  } cases[] = {
      {L"&File", false, 2, L"&File"},   {L"&File", true, 1, L"File"},
      {L"a&&b", false, 0, L"a&&b"},     {L"a&&b", true, 0, L"a&b"},
      {L"Save &As", false, 7, L"Save &As"}, {L"Save &As", true, 6, L"Save As"},
      {L"Tail&", false, 0, L"Tail&"},   {L"&a&b", false, 4, L"&a&b"},
      {L"&a&b", true, 2, L"ab"},        {L"", true, 0, L""},
      {L"&&&x", true, 2, L"&x"},
  };
  for (const auto& c : cases) {
    // A copy of its own for each row, because the call rewrites the text it is given when Remove
    // is set.
    String text = c.Text;
    EXPECT_EQ(AcceleratorPosition(text, c.Remove), c.Position) << UTF8Encode(c.Text) << " " << c.Remove;
    EXPECT_EQ(text, c.After) << UTF8Encode(c.Text);
  }
}

TEST(BarArithTest, ShortCutsCarryTheirModifiers) {
  EXPECT_EQ(dxBarShortCutOf(0, true, true, intptr_t(1) << 29), 0) << "key 0 stays 0 whatever the modifiers";
  EXPECT_EQ(dxBarShortCutOf('A', false, false, 0), 'A');
  EXPECT_EQ(dxBarShortCutOf('A', true, false, 0), 0x2000 + 'A');
  EXPECT_EQ(dxBarShortCutOf('A', false, true, 0), 0x4000 + 'A');
  // Each modifier adds its own bit: 0x2000 + 0x4000 + 0x8000 make 0xE000. The last comes from bit
  // 29 of the final argument, not from a flag.
  EXPECT_EQ(dxBarShortCutOf('A', true, true, intptr_t(1) << 29), 0xE000 + 'A');
  EXPECT_EQ(dxBarShortCutOf(0x70, false, false, intptr_t(1) << 28), 0x70) << "only bit 29 is Alt";
}

TEST(BarArithTest, ButtonDownMessagesAndSmallValues) {
  for (unsigned m : {161u, 163u, 164u, 166u, 167u, 169u, 513u, 515u, 516u, 518u, 519u, 521u})
    EXPECT_TRUE(IsButtonDownMessage(m)) << m;
  for (unsigned m : {512u, 514u, 517u, 520u, 162u, 523u, 524u}) EXPECT_FALSE(IsButtonDownMessage(m)) << m;
  // The result is the index of the highest bit set, so 0b0101 gives 2; with no bit set there is no
  // index and 255 is returned.
  EXPECT_EQ(HighestViewLevel(0), 255);
  EXPECT_EQ(HighestViewLevel(0b0101), 2);
  EXPECT_EQ(HighestViewLevel(0b1000), 3);
  EXPECT_EQ(PathDelimiter(true), L"\\");
  EXPECT_EQ(PathDelimiter(false), L".");
  int width = 5;
  EnsureMinWidth(width, 9);
  EXPECT_EQ(width, 9);
  // The width is changed in place and only ever raised, so a smaller minimum leaves the 9 alone.
  EnsureMinWidth(width, 3);
  EXPECT_EQ(width, 9);
  EXPECT_EQ(StripAccelerators(L"&Save && Quit"), L"Save & Quit");
}

// An exact half goes to the even neighbour: 3 * 144 / 96 is 4.5 and gives 4, where MulDiv would
// give 5. Negative values mirror this, so -4.5 gives -4.
TEST(BarArithTest, ScalingRoundsHalvesToEven) {
  EXPECT_EQ(dxBarScaleValue(16, 144, 96), 24);
  EXPECT_EQ(dxBarScaleValue(3, 144, 96), 4) << "4.5 goes to 4";
  EXPECT_EQ(dxBarScaleValue(5, 144, 96), 8) << "7.5 goes to 8";
  EXPECT_EQ(dxBarScaleValue(-3, 144, 96), -4);
  EXPECT_EQ(dxBarScaleValue(11, 120, 96), 14) << "13.75";
}

TEST(BarArithTest, ImageDrawModeTable) {
  struct {
    // A row names only the flags it sets; the others keep their defaults, which together mean a
    // plain, enabled image.
    TdxBarImageDrawState State;
    int Bits;
    TdxBarImageDrawMode Mode;
    const char* What;
  } cases[] = {
      {{.Faded = true, .NormalLook = false}, 32, bidmFaded, "disabled, faded images"},
      {{.NormalLook = false}, 32, bidmDisabled, "disabled"},
      {{.Grayed = true}, 32, bidmGrayScale, "gray request"},
      {{}, 32, bidmNormal, "plain"},
      {{.Lighten = true}, 32, bidmLight, "lightened, not hot"},
      {{.Lighten = true}, 8, bidmNormal, "lightened on 8 bits"},
      {{.HighlightShadow = true, .Selected = true, .Lighten = true}, 32, bidmShadowed, "hot with shadow"},
      {{.HighlightShadow = true, .Pressed = true, .Selected = true, .Lighten = true}, 32, bidmNormal, "pressed"},
      {{.HighlightShadow = true, .Down = true, .Lighten = true}, 32, bidmNormal, "down"},
  };
  // The rows also fix which flag wins: the shadow goes before lightening on a selected item, and a
  // pressed or down item gets neither. Lightening also needs more than 8 bits of colour.
  for (const auto& c : cases) EXPECT_EQ(dxBarImageDrawMode(c.State, c.Bits), c.Mode) << c.What;
}

TEST(BarArithTest, ArrowSizesAndCorners) {
  EXPECT_EQ(dxBarArrowSizeForRect(TRect{0, 0, 16, 16}, dxBarArrowDown), 3) << "f = 8";
  EXPECT_EQ(dxBarArrowSizeForRect(TRect{0, 0, 17, 16}, dxBarArrowDown), 5) << "f = 9";
  EXPECT_EQ(dxBarArrowSizeForRect(TRect{0, 0, 16, 10}, dxBarArrowRight), 3) << "at least 3";
  EXPECT_EQ(dxBarArrowSizeForRect(TRect{0, 0, 5, 20}, dxBarArrowRight), 6) << "f = 14";
  // Size 3 gives a base of 2 * 3 - 1 = 5 pixels, x 5 to 9 on row 6, and a tip two rows further at
  // (7, 8). In a square the right arrow is the same shape with x and y exchanged.
  const TdxBarArrowShape down = dxBarArrowShape(TRect{0, 0, 16, 16}, dxBarArrowDown, 3);
  EXPECT_EQ(down.Points[0], (TPoint{5, 6}));
  EXPECT_EQ(down.Points[1], (TPoint{9, 6}));
  EXPECT_EQ(down.Points[2], (TPoint{7, 8}));
  const TdxBarArrowShape right = dxBarArrowShape(TRect{0, 0, 16, 16}, dxBarArrowRight, 3);
  EXPECT_EQ(right.Points[0], (TPoint{6, 5}));
  EXPECT_EQ(right.Points[1], (TPoint{6, 9}));
  EXPECT_EQ(right.Points[2], (TPoint{8, 7}));
}

TEST(BarArithTest, TilesCoverWhatTheOriginRectShows) {
  // The second rectangle starts 8 pixels into the tiling, so the first tile begins at 0 - 8 = -8,
  // followed by 8 and 24; one at 40 would lie beyond the right edge at 32.
  const auto tiles = dxBarTilePositions(TRect{0, 0, 32, 10}, TRect{8, 0, 40, 10}, 16, 16);
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[0], (TPoint{-8, 0}));
  EXPECT_EQ(tiles[1], (TPoint{8, 0}));
  EXPECT_EQ(tiles[2], (TPoint{24, 0}));
  EXPECT_TRUE(dxBarTilePositions(TRect{0, 0, 32, 10}, TRect{8, 0, 8, 10}, 16, 16).empty());
  // A tile without width gives no positions, as steps of 0 would never reach the end.
  EXPECT_TRUE(dxBarTilePositions(TRect{0, 0, 32, 10}, TRect{0, 0, 32, 10}, 0, 16).empty());
  // 800 / 16 makes 50 columns, and 26 pixels of height need a second, partly used row.
  EXPECT_EQ(dxBarTilePositions(TRect{0, 0, 800, 26}, TRect{0, 0, 800, 26}, 16, 16).size(), 50u * 2u);
}

TEST(BarArithTest, DoubleFocusFrameIsDottedOnTwoRings) {
  const TRect r{0, 0, 6, 5};
  EXPECT_TRUE(dxBarDoubleFocusPixel(r, 0, 0));
  EXPECT_FALSE(dxBarDoubleFocusPixel(r, 1, 0)) << "x + y odd";
  EXPECT_TRUE(dxBarDoubleFocusPixel(r, 1, 1)) << "the inner ring";
  // The sum 4 is even, so only the position rules this pixel out: the rings cover the outer two
  // pixels on each side.
  EXPECT_FALSE(dxBarDoubleFocusPixel(r, 2, 2)) << "inside both rings";
  EXPECT_TRUE(dxBarDoubleFocusPixel(r, 5, 3)) << "right column of the outer ring";
  // Right is exclusive: x = 6 is already outside a rectangle 6 wide, although the sum is even.
  EXPECT_FALSE(dxBarDoubleFocusPixel(r, 6, 4)) << "outside";
}

TEST(BarArithTest, FlatColoursAndFontFloor) {
  // Each channel is taken times 0.8 and rounded: 128 gives 102.4, hence 102 or 0x66.
  EXPECT_EQ(dxBarFlatBorderRGB(0x808080), 0x666666u);
  EXPECT_EQ(dxBarFlatBorderRGB(0x0000FF), 0x0000CCu);
  EXPECT_EQ(dxBarFlatBorderRGB(0x838383), 0x696969u) << "104.8 rounds to 105 in each channel";
  EXPECT_EQ(dxBarFlatBorderRGB(0x7F8183), 0x666769u) << "101.6 up, 103.2 down, 104.8 up: each channel on its own";
  // For the channel 0xC8, 200 + 55 * 16 / 100 is 200 + 8.8, rounded to 209 or 0xD1.
  EXPECT_EQ(dxBarFlatFaceRGB(0xC8D0D4), 0xD1D8DBu) << "c + MulDiv(255 - c, 16, 100) per channel, rounded";
  EXPECT_EQ(dxBarFlatFaceRGB(0x000000), 0x292929u) << "40.8 rounds to 41";
  EXPECT_EQ(dxBarFlatFaceRGB(0xFFFFFF), 0xFFFFFFu);
  EXPECT_EQ(dxBarMinFontHeight(-8), -11);
  EXPECT_EQ(dxBarMinFontHeight(-10), -11);
  EXPECT_EQ(dxBarMinFontHeight(-13), -13);
  // The smaller of the value and -11 is the result, so a positive height also ends at -11, while
  // -13 stays.
  EXPECT_EQ(dxBarMinFontHeight(12), -11);
}

TEST(BarArithTest, ThemedPartsGoIntoTheirCorner) {
  // The margin is half the spare height, (20 - 12) / 2 = 4, and is used on the side as well.
  // Corner 1 puts the button at the left, from 4 to 17, and corner 0 at the right, from 23 to 36.
  EXPECT_EQ(dxBarThemedCloseButtonRect(TRect{0, 0, 40, 20}, 1, 13, 12), (TRect{4, 4, 17, 16}));
  EXPECT_EQ(dxBarThemedCloseButtonRect(TRect{0, 0, 40, 20}, 0, 13, 12), (TRect{23, 4, 36, 16}));
  EXPECT_EQ(dxBarThemedCloseButtonRect(TRect{0, 0, 40, 10}, 3, 13, 12), (TRect{0, 0, 13, 12})) << "no margin";
  // The grip's rectangle is one pixel wider than the 12 asked for: 50 - 13 = 37 at the left, but
  // 50 - 12 = 38 at the top.
  EXPECT_EQ(dxBarSizeGripRect(TRect{0, 0, 50, 50}, 3, 12, 12), (TRect{37, 38, 50, 50}));
  EXPECT_EQ(dxBarSizeGripRect(TRect{0, 0, 50, 50}, 0, 12, 12), (TRect{0, 0, 13, 12}));
  // Two pixels come off the sides facing inwards, so the drawn part still touches its corner: left
  // and top for corner 3, right and bottom for corner 0.
  EXPECT_EQ(dxBarSizeGripDrawRect(TRect{37, 38, 50, 50}, 3), (TRect{39, 40, 50, 50}));
  EXPECT_EQ(dxBarSizeGripDrawRect(TRect{0, 0, 13, 12}, 0), (TRect{0, 0, 11, 10}));
}

}  // namespace
