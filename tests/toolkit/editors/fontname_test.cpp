// The font-name combo box's arithmetic: the types of an enumerated family, the
// loader's filter, the full-alphabet sample and the preview's sample size.
#include <gtest/gtest.h>

#include "cxFontNameComboBox.h"

namespace {

TEST(FontNameTest, FlagsAndTypesOfEnumeratedFamilies) {
  struct {
    int FontType, CharSet, Pitch, Flags;
    TcxFontTypes Types;
  } const cases[] = {
      {4, 0, 0x22, 4, {cxftTTF}},
      {1, 0, 0x31, 1, {cxftRaster}},  // fixed pitch with a family is not the plain fixed flag
      {1, 255, 1, 1 | 0x200, {cxftRaster, cxftFixed}},
      {4, 2, 2, 4 | 0x100, {cxftTTF, cxftSymbol}},
      {2 | 8, 0, 0, 2, {cxftDevice}},  // bits outside the three types are dropped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Flags);
    EXPECT_EQ(MakeFontFlags(c.FontType, c.CharSet, c.Pitch), c.Flags);
    EXPECT_TRUE(FontFlagsToFontTypes(c.Flags) == c.Types);
  }
}

TEST(FontNameTest, TheLoaderFilterTakesAFamilyWhenAnyWantedTypeMatches) {
  const TcxFontTypes trueTypeOnly{cxftTTF};
  EXPECT_TRUE(IsFontTypeAccepted(trueTypeOnly, 4, 0, 0));
  EXPECT_FALSE(IsFontTypeAccepted(trueTypeOnly, 1, 0, 1));
  EXPECT_FALSE(IsFontTypeAccepted(trueTypeOnly, 1, 2, 1)) << "a raster symbol font";
  // The fixed filter reads bit 0 of the pitch byte, whatever the family bits.
  EXPECT_TRUE(IsFontTypeAccepted(TcxFontTypes{cxftFixed}, 4, 0, 0x31));
  EXPECT_TRUE(IsFontTypeAccepted(TcxFontTypes{cxftSymbol}, 1, 2, 0));
  EXPECT_FALSE(IsFontTypeAccepted(TcxFontTypes{}, 4, 2, 1));
}

TEST(FontNameTest, FullAlphabetSample) {
  EXPECT_EQ(FullAlphabetSample(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 1234567890");
}

TEST(FontNameTest, ThePreviewTakesTheLargestSizeThatFitsAndNeverLessThanEight) {
  // A scalable font: 6 pixels per point wide, 2 per point tall.
  const auto scalable = [](int ASize) { return TSize{6 * ASize, 2 * ASize}; };
  struct {
    TSize Available;
    int Expected;
  } const cases[] = {
      {{120, 100}, 20},  // the width limits
      {{600, 30}, 15},   // the height limits
      {{121, 41}, 20},
      {{10, 10}, 8},     // nothing fits: 8
      {{48, 16}, 8},     // exactly 8 fits
  };
  for (const auto& c : cases) EXPECT_EQ(FitPreviewFontSize(scalable, c.Available), c.Expected) << c.Available.cx;
}

TEST(FontNameTest, ABitmapFontEndsTheFittingWhereItStopsGrowing) {
  // Sizes above 12 draw as 12: without the stop the loop would never end.
  int calls = 0;
  const auto bitmap = [&](int ASize) {
    ++calls;
    const int drawn = ASize > 12 ? 12 : ASize;
    return TSize{5 * drawn, 2 * drawn};
  };
  EXPECT_EQ(FitPreviewFontSize(bitmap, TSize{1000, 1000}), 12);
  EXPECT_LE(calls, 10);
}

}  // namespace
