// What the bar painter base answers the bars and item controls: bar borders,
// large-button geometry, button parts, and the mark, spin-arrow and expand
// button shapes on memory surfaces.
#include "bars_test_support.h"

namespace {

using namespace bars_test;
// The unnamed namespace gives this constant internal linkage, so the same name in another test
// source does not clash. googletest owns and deletes the environment.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

TEST(BarPainterControls, BarBordersPerDockingStyle) {
  THostForm* form = MakeForm();
  auto* manager = new TdxBarManager(form);
  TdxBar* bar = manager->Bars()->Add();
  const TdxBarStandardPainter painter(nullptr);
  // The frame sizes come from the system at run time because the floating bar's expected borders
  // are built on them.
  const int fw = GetSystemMetrics(SM_CXFRAME), fh = GetSystemMetrics(SM_CYFRAME);
  const int grip = GetSystemMetrics(SM_CXHSCROLL);
  struct TCase {
    const char* Name;
    TdxBarDockingStyle Style;
    TdxBarBorderStyle Border;
    bool WholeRow, CannotDock, SizeGrip;
    // Not a position but four border widths, in the order left, top, right, bottom. A bar docked
    // at the top expects {2 + 9, 2, 2, 2}: two pixels all round and nine more on the left for the
    // grip.
    TRect Expected;
  };
  const TCase cases[] = {
      {"floating, measured with its caption", dsNone, bbsSingle, false, false, false,
       {fw + 4, fh + painter.FloatingCaptionHeight() + 2, fw + 4, fh + 1}},
      {"top, grip room on the left", dsTop, bbsSingle, false, false, false, {2 + 9, 2, 2, 2}},
      {"left, grip room on top", dsLeft, bbsSingle, false, false, false, {2, 2 + 9, 2, 2}},
      {"no docking anywhere, no grip", dsTop, bbsSingle, false, true, false, {2, 2, 2, 2}},
      {"no border", dsTop, bbsNone, false, false, false, {}},
      {"status bar without grip", dsBottom, bbsNone, true, false, false, {0, 2, 0, 0}},
      {"status bar with grip", dsBottom, bbsNone, true, false, true, {0, 2, grip, 0}},
      {"whole row at the top is no status bar", dsTop, bbsNone, true, false, true, {}},
  };
  // One bar serves all the cases, so each pass sets the border, whole-row and docking settings
  // again; a setting left out would carry over from the case before.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    bar->SetBorderStyle(c.Border);
    bar->SetWholeRow(c.WholeRow);
    // Forbidding every docking style takes away the nine pixels of grip room, so the top-docked
    // bar's left border drops from 11 to 2.
    bar->SetNotDocking(c.CannotDock ? TdxBarDockingStyles{dsNone, dsLeft, dsTop, dsRight, dsBottom}
                                    : TdxBarDockingStyles{});
    // The docking style and the size grip are passed in rather than read from the bar, so it never
    // has to be docked or shown. The last case passes a grip at the top and still expects no
    // borders.
    EXPECT_EQ(painter.CalcBarBorders(bar, c.Style, c.SizeGrip), c.Expected);
  }
  form->Free();
}

// For glLeft the glyph starts 4 from the left and is centred vertically, (50 - 20) / 2 = 15, and
// the text begins 3 after it, at 24 + 3 = 27. For glTop it sits 2 from the top and the text
// follows at 22 without a gap. The rotated rows turn this a quarter: glLeft moves to the top and
// glTop to the right.
TEST(BarPainterControls, LargeGlyphsAndTheirCaptions) {
  const TdxBarPainter painter(nullptr);
  const TRect area{0, 0, 60, 50};
  const TSize glyph{20, 20};
  struct TCase {
    int Layout;
    bool Rotated;
    TRect Glyph, Text;
    int Alignment;
  };
  const TCase cases[] = {
      {glLeft, false, {4, 15, 24, 35}, {27, 0, 60, 50}, 0},
      {glRight, false, {36, 15, 56, 35}, {0, 0, 33, 50}, 2},
      {glTop, false, {20, 2, 40, 22}, {0, 22, 60, 50}, 1},
      {glBottom, false, {20, 28, 40, 48}, {0, 0, 60, 28}, 1},
      {glLeft, true, {20, 4, 40, 24}, {0, 27, 60, 50}, 0},
      {glRight, true, {20, 26, 40, 46}, {0, 0, 60, 23}, 2},
      {glTop, true, {38, 15, 58, 35}, {0, 0, 38, 50}, 1},
      {glBottom, true, {2, 15, 22, 35}, {22, 0, 60, 50}, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.Layout << (c.Rotated ? " rotated" : ""));
    const TRect g = painter.PlaceLargeGlyph(area, glyph, true, c.Layout, c.Rotated);
    EXPECT_EQ(g, c.Glyph);
    // Starts at a value no case expects. 0 is a valid answer, so starting there would hide a call
    // that never sets the alignment.
    int alignment = -1;
    // The text rectangle is worked out from the glyph rectangle just returned, so a misplaced
    // glyph fails both checks.
    EXPECT_EQ(painter.CalcLargeButtonTextRect(area, g, c.Layout, c.Rotated, alignment), c.Text);
    EXPECT_EQ(alignment, c.Alignment);
  }
  // With the third argument false the layout is ignored and the glyph is centred both ways: (60 -
  // 20) / 2 = 20 across and (50 - 20) / 2 = 15 down.
  EXPECT_EQ(painter.PlaceLargeGlyph(area, glyph, false, glLeft, false), (TRect{20, 15, 40, 35}));
}

TEST(BarPainterControls, SmallAnswers) {
  const TdxBarPainter base(nullptr);
  const TdxBarFlatPainter flat(nullptr);
  std::vector<TRect> parts;
  // The arrow part is cut from the right end: 60 - 11 = 49 is where the main part stops and the
  // arrow part starts.
  base.CalcButtonParts(true, 11, TRect{10, 0, 60, 22}, parts);
  EXPECT_EQ(parts, (std::vector<TRect>{{10, 0, 49, 22}, {49, 0, 60, 22}}));
  // The same vector is passed again on purpose: the expected single rectangle shows that old parts
  // are replaced, not added to.
  base.CalcButtonParts(false, 11, TRect{10, 0, 60, 22}, parts);
  EXPECT_EQ(parts, (std::vector<TRect>{{10, 0, 60, 22}}));
  // The offset is minus half the size, rounded down and not towards zero: -6.5 becomes -7, while
  // for -13 the half is 6.5 and becomes 6.
  EXPECT_EQ(base.SubItemArrowOffset(13, false), -7);
  EXPECT_EQ(base.SubItemArrowOffset(12, false), -6);
  EXPECT_EQ(base.SubItemArrowOffset(-13, false), 6);
  // Two pixels come off each side, four off the top and five off the bottom, so 30 rows leave rows
  // 4 to 25.
  EXPECT_EQ(base.CalcCaptionContentRect(TRect{0, 0, 100, 30}), (TRect{2, 4, 98, 25}));
  EXPECT_EQ(base.EditItemHeight(13), 13 + 4 + 5);
  EXPECT_EQ(flat.EditItemHeight(13), 13 + 2 + 5);
  EXPECT_EQ(base.ItemArrowColor(true, false, false), clDefault);
  EXPECT_EQ(base.ScrollArrowSize(19), 5);
  EXPECT_FALSE(base.PaintsFlatItems());
  EXPECT_TRUE(flat.PaintsFlatItems());
  EXPECT_EQ(base.MenuReferenceTextSize(), 19);
  EXPECT_EQ(flat.MenuReferenceTextSize(), 20);
  THostForm* form = MakeForm();
  auto* manager = new TdxBarManager(form);
  EXPECT_EQ(base.LargeButtonGlyphSpace(manager), 16);
  manager->SetLargeIcons(true);
  // With large icons the space follows the manager's glyph size, so it is read from the manager;
  // with small icons it is a plain 16.
  EXPECT_EQ(base.LargeButtonGlyphSpace(manager), 2 * manager->GetButtonGlyphSize());
  form->Free();
}

TEST(BarPainterControls, EditAndComboPartsForEachPainter) {
  // The border margins and the gap before the button are each look's own: standard two pixels
  // and a gap of one, flat and Office 11 one and one, skin one and none (two above and below
  // in a menu).
  const TdxBarStandardPainter standard(nullptr);
  const TdxBarFlatPainter flat(nullptr);
  const TdxBarOffice11Painter office11(nullptr);
  const TdxBarSkinPainter skin(nullptr);
  // The item starts at x = 10 and not at 0, so a calculation that forgets the item's left edge
  // gives a wrong rectangle.
  const TRect item{10, 0, 110, 22};
  struct TCase {
    const char* Name;
    const TdxBarPainter* Painter;
    int CaptionWidth, ButtonWidth;
    // Edit lists the caption, the edit and its inner box. Combo lists the caption, an empty
    // rectangle, the edit and the button, so the button is at index 3.
    std::vector<TRect> Edit, Combo;
    bool InMenu = false;
  };
  // For the standard look the button ends 2 before the item's right edge, at 108, and starts at
  // 108 - 11 = 97; the gap of one ends the edit at 96. The skin has a margin of one and no gap, so
  // its button starts at 98, just where the edit ends. With no button, the standard edit's inner
  // box runs to 108, but the combo keeps its gap and ends at 107.
  const TCase cases[] = {
      {"standard, caption and button", &standard, 30, 11,
       {{10, 0, 40, 22}, {40, 0, 110, 22}, {42, 2, 96, 20}},
       {{10, 0, 40, 22}, {}, {40, 0, 96, 22}, {97, 2, 108, 20}}},
      {"flat, caption and button", &flat, 30, 11,
       {{10, 0, 40, 22}, {40, 0, 110, 22}, {41, 1, 97, 21}},
       {{10, 0, 40, 22}, {}, {40, 0, 97, 22}, {98, 1, 109, 21}}},
      {"Office 11, caption and button", &office11, 30, 11,
       {{10, 0, 40, 22}, {40, 0, 110, 22}, {41, 1, 97, 21}},
       {{10, 0, 40, 22}, {}, {40, 0, 97, 22}, {98, 1, 109, 21}}},
      {"skin, caption and button", &skin, 30, 11,
       {{10, 0, 40, 22}, {40, 0, 110, 22}, {41, 1, 98, 21}},
       {{10, 0, 40, 22}, {}, {40, 0, 98, 22}, {98, 1, 109, 21}}},
      {"skin in a menu, caption and button", &skin, 30, 11,
       {{10, 0, 40, 22}, {40, 0, 110, 22}, {41, 2, 98, 20}},
       {{10, 0, 40, 22}, {}, {40, 0, 98, 22}, {98, 2, 109, 20}}, true},
      {"flat in a menu, caption and button", &flat, 30, 11,
       {{10, 0, 40, 22}, {40, 0, 110, 22}, {41, 1, 97, 21}},
       {{10, 0, 40, 22}, {}, {40, 0, 97, 22}, {98, 1, 109, 21}}, true},
      {"standard, no caption, no button", &standard, 0, 0,
       {{10, 0, 10, 22}, {10, 0, 110, 22}, {12, 2, 108, 20}},
       {{10, 0, 10, 22}, {}, {10, 0, 107, 22}, {108, 2, 108, 20}}},
      {"skin, no caption, no button", &skin, 0, 0,
       {{10, 0, 10, 22}, {10, 0, 110, 22}, {11, 1, 109, 21}},
       {{10, 0, 10, 22}, {}, {10, 0, 109, 22}, {109, 1, 109, 21}}},
      // A caption wider than the item leaves an empty edit, never a reversed one (combos are
      // never laid out that narrow: their minimum width keeps room for the edit).
      {"standard, caption wider than the item", &standard, 200, 11,
       {{10, 0, 110, 22}, {110, 0, 110, 22}, {112, 2, 112, 20}}, {}},
      {"flat, caption wider than the item", &flat, 200, 11,
       {{10, 0, 110, 22}, {110, 0, 110, 22}, {111, 1, 111, 21}}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TRect> parts;
    c.Painter->CalcEditParts(item, c.CaptionWidth, c.ButtonWidth, c.InMenu, parts);
    EXPECT_EQ(parts, c.Edit);
    // An empty Combo list marks the cases whose caption is wider than the item; they check the
    // edit layout alone.
    if (c.Combo.empty()) continue;
    // CalcEditParts has to run first, because the combo is laid out from the edit rectangle it
    // left in parts[1].
    c.Painter->CalcComboParts(item, parts[1], c.ButtonWidth, c.InMenu, parts);
    EXPECT_EQ(parts, c.Combo);
  }
}

// The rows of a surface column range that hold the colour.
std::vector<int> RowsWith(const TSurface& S, COLORREF C, int X0, int X1) {
  // Rows come back in ascending order and at most once each, because the inner loop stops at the
  // first match. Callers rely on this to take front() as the top row and back() as the bottom one.
  // X1 is exclusive.
  std::vector<int> rows;
  for (int y = 0; y < S.Height(); ++y)
    for (int x = X0; x < X1; ++x)
      if (S.Color(x, y) == C) {
        rows.push_back(y);
        break;
      }
  return rows;
}

TEST(BarPainterControls, TheMarkTriangleAndItsChevronsOnSmallBars) {
  const TdxBarPainter painter(nullptr);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  // The two heights lie on either side of the limit at which the mark's position changes.
  for (const int height : {16, 17}) {
    SCOPED_TRACE(height);
    // The odd background colour makes untouched pixels easy to tell from drawn ones.
    TSurface s(20, 24, RGB(1, 2, 3));
    painter.DrawMark(s.DC(), TdxBarControlPaintInfo{}, TRect{0, 0, 12, height}, true, true, false, 20, 0);
    // Both heights give row 10: 16 - 7 + 1 and 17 - 7 + 0. The extra pixel on the small bar
    // cancels the difference in height.
    const int top = height - 7 + (height <= 16 ? 1 : 0);
    EXPECT_EQ(RowsWith(s, text, 0, 20), (std::vector<int>{top, top + 1, top + 2}));
    // The triangle points down. Its top row reaches from x = 3 to x = 7, and two rows lower only
    // the tip at x = 5 is left, with x = 4 still background.
    EXPECT_EQ(s.Color(3, top), text);
    EXPECT_EQ(s.Color(7, top), text);
    EXPECT_EQ(s.Color(8, top), RGB(1, 2, 3));
    EXPECT_EQ(s.Color(5, top + 2), text);
    EXPECT_EQ(s.Color(4, top + 2), RGB(1, 2, 3));

    // Drawn on a surface of its own, with the two flags swapped, so the triangle's rows cannot be
    // taken for the chevrons'.
    TSurface chevrons(20, 24, RGB(1, 2, 3));
    painter.DrawMark(chevrons.DC(), TdxBarControlPaintInfo{}, TRect{0, 0, 12, height}, true, false, true, 20, 0);
    const std::vector<int> rows = RowsWith(chevrons, text, 0, 20);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), height <= 16 ? 3 : 4);
  }
}

TEST(BarPainterControls, SpinArrowsPointTheirWayAndEmbossWhenDisabled) {
  const TdxBarPainter painter(nullptr);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT), shadow = GetSysColor(COLOR_BTNSHADOW),
                 light = GetSysColor(COLOR_BTNHIGHLIGHT);
  for (const bool up : {true, false}) {
    TSurface s(15, 15, RGB(1, 2, 3));
    painter.DrawSpinArrow(s.DC(), TRect{0, 0, 15, 15}, 7, up, true, false);
    // Seven wide at the base, one at the apex.
    const std::vector<int> rows = RowsWith(s, text, 0, 15);
    ASSERT_EQ(rows.size(), 4u);
    // An arrow pointing up has its apex in the first row and its base in the last; one pointing
    // down has them the other way round.
    const int base = up ? rows.back() : rows.front(), apex = up ? rows.front() : rows.back();
    int baseWidth = 0, apexWidth = 0;
    for (int x = 0; x < 15; ++x) {
      // Each comparison adds 0 or 1, so the sums are the number of arrow pixels in the two rows. A
      // base of 7 narrowing to 1 over four rows loses two pixels a row.
      baseWidth += s.Color(x, base) == text;
      apexWidth += s.Color(x, apex) == text;
    }
    EXPECT_EQ(baseWidth, 7);
    EXPECT_EQ(apexWidth, 1);
  }
  TSurface s(15, 15, RGB(1, 2, 3));
  painter.DrawSpinArrow(s.DC(), TRect{0, 0, 15, 15}, 7, false, false, false);
  const std::vector<int> rows = RowsWith(s, shadow, 0, 15);
  // All four shadow rows have to remain visible, so the light copy must not cover any of them
  // completely.
  ASSERT_EQ(rows.size(), 4u);
  // The light copy shows one pixel right of the shadow's apex row end.
  EXPECT_EQ(s.Color(7 + 1, rows.back() + 1), light);
}

TEST(BarPainterControls, TheExpandButtonIsCopiedAndLeavesTheClip) {
  const TdxBarPainter painter(nullptr);
  TSurface s(40, 40, RGB(1, 2, 3));
  // The count is for the whole process and is taken after the surface exists, so only objects left
  // behind by the loop can change it. Over a hundred passes even one lost handle per call stands
  // out.
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 100; ++i) {
    // PaintExpandButton leaves its rectangle cut out of the clip. Without this reset, the passes
    // after the first would have nowhere to draw.
    SelectClipRgn(s.DC(), nullptr);
    // The flag alternates so that both states are checked for lost handles. The last pass has i =
    // 99, so the pixels examined afterwards come from the true state. The system colour brushes
    // belong to Windows and are not deleted here.
    painter.PaintExpandButton(s.DC(), TRect{10, 10, 30, 30}, 3, i % 2 == 1, GetSysColorBrush(COLOR_BTNFACE),
                              GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  }
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
  // Filling the whole surface now leaves the button alone.
  RECT all{0, 0, 40, 40};
  // The clip left by the last pass is still in force, so black reaches (5, 5) outside the button
  // but not (11, 11) inside it.
  FillRect(s.DC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.Color(5, 5), RGB(0, 0, 0));
  EXPECT_NE(s.Color(11, 11), RGB(0, 0, 0));
  EXPECT_FALSE(RowsWith(s, GetSysColor(COLOR_BTNTEXT), 10, 30).empty());
}

}  // namespace
