// The customization entries' geometry and colour rules, and the list helpers'
// position rules, as functions of their inputs.
#include <gtest/gtest.h>

#include "dxBarCustomizationMetrics.h"

namespace {

// Every row is 22 high with a strip 22 wide, and the text starts 5 pixels after it. A drop-down
// gives up its last 13 pixels to the arrow, so 200 becomes 187.
TEST(BarCustomizationMetricsTest, EntryRectangles) {
  struct {
    const char* Name;
    TRect R;
    bool DropDown;
    TRect Strip, Text, Arrow;
  } cases[] = {
      {"plain", {0, 0, 200, 22}, false, {0, 0, 22, 22}, {27, 0, 200, 22}, {200, 0, 200, 22}},
      {"drop-down", {0, 0, 200, 22}, true, {0, 0, 22, 22}, {27, 0, 187, 22}, {187, 0, 200, 22}},
      {"second row", {4, 22, 204, 44}, true, {4, 22, 26, 44}, {31, 22, 191, 44}, {191, 22, 204, 44}},
  };
  for (const auto& c : cases) {
    const TdxBarCustomizationEntryRects r = dxBarCustomizationCalcEntryRects(c.R, c.DropDown);
    EXPECT_EQ(r.Strip, c.Strip) << c.Name;
    EXPECT_EQ(r.Text, c.Text) << c.Name;
    EXPECT_EQ(r.Arrow, c.Arrow) << c.Name;
  }
}

TEST(BarCustomizationMetricsTest, SubMenuArrowLiesNineLeftOfTheArrowRight) {
  // The base stands at 200 - 9 = 191 and runs from 29 to 35; the tip is 3 to its right, halfway
  // down at 32.
  const auto p = dxBarCustomizationSubMenuArrowPoints(TRect{187, 22, 200, 44}, 22);
  EXPECT_EQ(p[0], (TPoint{191, 29}));
  EXPECT_EQ(p[1], (TPoint{191, 35}));
  EXPECT_EQ(p[2], (TPoint{194, 32}));
}

// Only the XP look is a pixel wider. The entry rectangles take no look and reserve 13 in every
// case above.
TEST(BarCustomizationMetricsTest, DropDownButtonWidths) {
  EXPECT_EQ(dxBarCustomizationDropDownButtonWidth(cflStandard), 12);
  EXPECT_EQ(dxBarCustomizationDropDownButtonWidth(cflFlat), 12);
  EXPECT_EQ(dxBarCustomizationDropDownButtonWidth(cflOffice11), 12);
  EXPECT_EQ(dxBarCustomizationDropDownButtonWidth(cflXP), 13);
}

// Every colour of every look, unselected and selected, with a grey and a white face.
TEST(BarCustomizationMetricsTest, ColourTable) {
  // The values all differ, so a rule that reads the wrong field fails here.
  TdxBarCustomizationColors colors;
  colors.FlatSelected = 0x112233;
  colors.Office11Selected = 0x445566;
  colors.Office11Menu = 0x778899;
  colors.Office11Text = 0x0A0B0C;
  colors.Office11DropDown = 0x0D0E0F;
  struct {
    TdxBarCustomizationFormLook Look;
    bool White;
    // Index 0 is unselected and 1 selected. A white face changes just the selected text, to
    // clBtnFace, in the flat and Office 11 rows.
    TColor Back[2], Text[2], Strip[2], List;
  } cases[] = {
      {cflStandard, false, {clBtnFace, clHighlight}, {clBtnText, clHighlightText}, {clBtnFace, clHighlight}, clBtnFace},
      {cflXP, false, {clBtnFace, clHighlight}, {clBtnText, clHighlightText}, {clBtnFace, clHighlight}, clBtnFace},
      {cflFlat, false, {clWindow, 0x112233}, {clBtnText, clBtnText}, {clBtnFace, 0x112233}, clBtnFace},
      {cflFlat, true, {clWindow, 0x112233}, {clBtnText, clBtnFace}, {clBtnFace, 0x112233}, clBtnFace},
      {cflOffice11, false, {0x778899, 0x445566}, {0x0A0B0C, 0x0A0B0C}, {clBtnFace, 0x445566}, 0x0D0E0F},
      {cflOffice11, true, {0x778899, 0x445566}, {0x0A0B0C, clBtnFace}, {clBtnFace, 0x445566}, 0x0D0E0F},
  };
  for (const auto& c : cases) {
    colors.WhiteButtonFace = c.White;
    // s is both the selected flag and the index into the expected pairs.
    for (int s = 0; s < 2; ++s) {
      SCOPED_TRACE(testing::Message() << "look " << c.Look << " white " << c.White << " selected " << s);
      EXPECT_EQ(dxBarCustomizationEntryBackColor(c.Look, s, colors), c.Back[s]);
      EXPECT_EQ(dxBarCustomizationEntryTextColor(c.Look, s, colors), c.Text[s]);
      EXPECT_EQ(dxBarCustomizationGlyphStripColor(c.Look, s, colors), c.Strip[s]);
    }
    EXPECT_EQ(dxBarCustomizationListColor(c.Look, colors), c.List);
  }
}

TEST(BarCustomizationMetricsTest, FocusRectangles) {
  const TRect r{0, 22, 200, 44};
  EXPECT_EQ(dxBarCustomizationFocusRect(cflStandard, r, false), (TRect{2, 24, 198, 42}));
  // An empty rectangle means that the look draws no focus.
  EXPECT_EQ(dxBarCustomizationFocusRect(cflFlat, r, false), TRect{});
  EXPECT_EQ(dxBarCustomizationFocusRect(cflOffice11, r, true), TRect{});
  EXPECT_EQ(dxBarCustomizationFocusRect(cflXP, r, false), r);
  // With the flag set, the XP frame starts one pixel past the 22-wide strip, at 23.
  EXPECT_EQ(dxBarCustomizationFocusRect(cflXP, r, true), (TRect{23, 22, 200, 44}));
}

TEST(BarCustomizationMetricsTest, CheckAreaAndEraseArea) {
  const TRect row{0, 16, 150, 32};
  EXPECT_TRUE(dxBarCustomizationInCheckArea(row, 0));
  EXPECT_TRUE(dxBarCustomizationInCheckArea(row, 15));
  // The right end is exclusive: a row 16 high accepts x from 0 to 15.
  EXPECT_FALSE(dxBarCustomizationInCheckArea(row, 16));
  const TRect client{0, 0, 150, 100};
  EXPECT_EQ(dxBarCustomizationEraseRect(client, 66), (TRect{0, 66, 150, 100}));
  // A negative bottom erases the whole client area.
  EXPECT_EQ(dxBarCustomizationEraseRect(client, -1), client);
  EXPECT_EQ(dxBarCustomizationEraseRect(client, 100), TRect{});
  // A bottom at or below the client's gives an empty rectangle, never an inverted one such as 132
  // to 100.
  EXPECT_EQ(dxBarCustomizationEraseRect(client, 132), TRect{});
}

}  // namespace
