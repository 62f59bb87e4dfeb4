// The Office colour set in force: its colours from injected system colours
// and from injected colour-scheme names, the colours other controls name
// checked against their own rules (D-40), its brushes and bitmaps, and the
// Office fills, frames, grips and arrows on a memory DC.
#include <algorithm>
#include <functional>
#include <set>

#include "lookandfeel2_test_support.h"

namespace {

using namespace lookandfeel2_test;

// GoogleTest takes ownership of the environment and runs it around the whole test program.
// Registering it from a namespace-scope initialiser puts it in place before main reaches
// RUN_ALL_TESTS.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TLookAndFeelUnits);

// The cl constants for system colours carry an index, not an RGB value, while the entries of the
// set are compared as plain RGB. The lookup happens at each call, so an expectation written after
// a colour shift gets the shifted value.
TColor Sys(TColor AColor) { return ColorToRGB(AColor); }

// The colour set computed afresh from the injected system colours, with no
// colour scheme (the fake library reports no theme name).
class Office11SetTest : public testing::Test {
 protected:
  // The two members below are constructed before SetUp runs, so this refresh already computes the
  // set from the injected colours and the fake theme library, not from what the machine has.
  void SetUp() override { Office11ColorsRefresh(); }
  void TearDown() override { Office11ColorsRefresh(); }
  TInjectedSysColors colors;
  TFakeThemeLibrary themes;
};

// Each entry is checked against a rule worked out here from the injected colours. Several entries
// share one rule, so the intermediate colours are computed once and reused in the table.
TEST_F(Office11SetTest, TheColoursOtherControlsNameFollowTheirRules) {
  // The rules below hold only without a colour scheme. With one in force nearly every row would
  // fail and hide the real cause, so the test stops here.
  ASSERT_FALSE(IsOffice11SchemeThemed());
  const TColor face = Sys(clBtnFace), shadow = Sys(clBtnShadow), window = Sys(clWindow);
  const TColor toolbar1 = BlendColors(face, window, 22), toolbar2 = BlendColors(face, window, 96);
  const TColor selected = NearestScreenColor(MixSystemColors(-2, 30, 72));
  const TColor pressed = NearestScreenColor(MixSystemColors(14, 44, 40));
  // This is the hot colour of the mark entries only. HotColor1 and HotColor2 follow the selected
  // mix instead.
  const TColor hot = NearestScreenColor(MixSystemColors(-15, 29, 86));
  // Serves the pressed mark entries, not DownColor: that row expects the weights 41, 11 and 48 and
  // is the one mix in the table that does not go through NearestScreenColor.
  const TColor down = NearestScreenColor(MixSystemColors(42, 11, 47));
  // The rows are evaluated when the array is built, so they all read the set left by the one
  // refresh in SetUp. Name only labels a failure.
  struct {
    const char* Name;
    TColor Actual, Rule;
  } cases[] = {
      {"DockColor1", Office11DockColor1(), face},
      {"DockColor2", Office11DockColor2(), BlendColors(face, window, 20)},
      {"ToolbarColor1", Office11ToolbarColor1(), toolbar1},
      {"ToolbarColor2", Office11ToolbarColor2(), toolbar2},
      {"ToolbarBorderColor", Office11ToolbarBorderColor(), BlendColors(face, window, 85)},
      {"ToolbarCornerColor", Office11ToolbarCornerColor(), face},
      {"EditButtonColor", Office11EditButtonColor(), toolbar2},
      {"TearOffColor", Office11TearOffColor(), toolbar2},
      {"FloatingBorderColor", Office11FloatingBorderColor(), shadow},
      {"FloatingBorderInnerColor", Office11FloatingBorderInnerColor(), toolbar2},
      {"FloatingCaptionColor", Office11FloatingCaptionColor(), toolbar1},
      {"CaptionColor", Office11CaptionColor(), shadow},
      {"CaptionTextColor", Office11CaptionTextColor(), Sys(clBtnHighlight)},
      {"CaptionGlyphHotColor", Office11CaptionGlyphHotColor(), Sys(clBtnText)},
      {"CaptionGlyphPressedColor", Office11CaptionGlyphPressedColor(), Sys(clBtnText)},
      {"HeaderColor", Office11HeaderColor(), face},
      {"MarkArrowColor", Office11MarkArrowColor(), Sys(clBtnText)},
      {"MarkArrowShadowColor", Office11MarkArrowShadowColor(), window},
      {"MarkColors1 normal", Office11MarkColors1(0), BlendColors(shadow, window, 74)},
      {"MarkColors1 hot", Office11MarkColors1(1), hot},
      {"MarkColors1 pressed", Office11MarkColors1(2), down},
      {"MarkColors2 normal", Office11MarkColors2(0), shadow},
      {"MarkColors2 hot", Office11MarkColors2(1), hot},
      {"MarkColors2 pressed", Office11MarkColors2(2), down},
      {"MarkCornerColors normal", Office11MarkCornerColors(0), BlendColors(shadow, window, 50)},
      {"MarkCornerColors hot", Office11MarkCornerColors(1), BlendColors(hot, window, 50)},
      {"MarkCornerColors pressed", Office11MarkCornerColors(2), BlendColors(down, window, 50)},
      {"MenuBorderColor", Office11MenuBorderColor(), shadow},
      {"MenuColor", Office11MenuColor(), window},
      {"OpenItemColor1", Office11OpenItemColor1(), toolbar1},
      {"OpenItemColor2", Office11OpenItemColor2(), toolbar2},
      {"MenuIconColor1", Office11MenuIconColor1(), toolbar1},
      {"MenuIconColor2", Office11MenuIconColor2(), toolbar2},
      {"NonRecentIconColor1", Office11NonRecentIconColor1(), BlendColors(toolbar1, clBlack, 92)},
      {"NonRecentIconColor2", Office11NonRecentIconColor2(), BlendColors(toolbar2, clBlack, 92)},
      {"PressedColor1", Office11PressedColor1(), pressed},
      {"PressedColor2", Office11PressedColor2(), pressed},
      {"DownSelectedColor", Office11DownSelectedColor(), pressed},
      {"DownColor", Office11DownColor(), MixSystemColors(41, 11, 48)},
      {"SelectedColor", Office11SelectedColor(), selected},
      {"HotColor1", Office11HotColor1(), selected},
      {"HotColor2", Office11HotColor2(), selected},
      {"SelectionBorderColor", Office11SelectionBorderColor(), Sys(clHighlight)},
      {"SeparatorDarkColor", Office11SeparatorDarkColor(), BlendColors(shadow, window, 70)},
      {"SeparatorLightColor", Office11SeparatorLightColor(), clWhite},
      {"TextColor", Office11TextColor(), Sys(clBtnText)},
      {"DisabledTextColor", Office11DisabledTextColor(), Sys(clGrayText)},
      {"SelectedTextColor", Office11SelectedTextColor(), Sys(clBtnHighlight)},
  };
  // EXPECT rather than ASSERT, so one run lists every entry that strays from its rule.
  for (const auto& c : cases) EXPECT_EQ(c.Actual, c.Rule) << c.Name;

  // The sets the page control, the editors and the panels draw with.
  const TOffice11ColorSet set = Office11ColorSet();
  // The pairs must repeat the single entries checked above: the background is the toolbar pair,
  // and the hot and pressed pairs hold one colour twice, which makes those fills solid.
  EXPECT_EQ(set.Background, (TOffice11ColorPair{toolbar1, toolbar2}));
  EXPECT_EQ(set.Hot, (TOffice11ColorPair{selected, selected}));
  EXPECT_EQ(set.Pressed, (TOffice11ColorPair{pressed, pressed}));
  EXPECT_EQ(set.Separator, (TOffice11ColorPair{BlendColors(shadow, window, 70), clWhite}));
  EXPECT_EQ(set.Border, shadow);
  EXPECT_EQ(set.DisabledText, Sys(clGrayText));
  const TOffice11EditColors edit = Office11EditColors();
  EXPECT_EQ(edit.SelectionBorder, Sys(clHighlight));
  // The normal edit button here is the plain face, unlike EditButtonColor in the table, which is
  // the second toolbar colour.
  EXPECT_EQ(edit.NormalButton, face);
  EXPECT_EQ(Office11PanelColors(), (TOffice11ColorPair{toolbar1, toolbar2}));
}

// The steps build on each other: each changes part of the fake library or the Windows version,
// refreshes the set and then reads it. Whatever a step does not set is carried over from the one
// before.
TEST_F(Office11SetTest, TheColourSchemeComesFromTheStyleNamesWhileThemesServe) {
  themes.ThemeFile = L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
  themes.ColorName = L"normalcolor";
  Office11ColorsRefresh();
  EXPECT_EQ(CurrentOffice11Scheme(), o11sNormalColor);
  EXPECT_TRUE(IsOffice11SchemeThemed());
  // TColor keeps red in its lowest byte, so 0xF5BE9E is red 0x9E, green 0xBE, blue 0xF5, a light
  // blue.
  EXPECT_EQ(Office11Color(1), TColor(0xF5BE9E));
  EXPECT_EQ(Office11MarkArrowColor(), clBlack);
  EXPECT_EQ(Office11SplitGradientPercent(), 41);

  themes.ColorName = L"Metallic";
  Office11ColorsRefresh();
  EXPECT_EQ(CurrentOffice11Scheme(), o11sMetallic);
  EXPECT_EQ(Office11Color(42), TColor(0x6F4B4B));

  // Before major version 6 only the Luna style file has these schemes.
  themes.ThemeFile = L"C:\\Themes\\Royale.msstyles";
  // The colour name is still Metallic from the step before, so only the style file differs. The
  // result then depends on the Windows version the test runs on, hence the conditional
  // expectation.
  Office11ColorsRefresh();
  EXPECT_EQ(CurrentOffice11Scheme(), OSFlagVistaOrLater ? o11sMetallic : o11sNone);
  // Putting version 5.1 in place of the detected one makes the next expectation the same on every
  // machine.
  DetectWindowsVersion(2, 5, 1, false);
  Office11ColorsRefresh();
  EXPECT_EQ(CurrentOffice11Scheme(), o11sNone);
  // The version flags are global, so they are detected afresh before anything else reads them. The
  // set itself still dates from the 5.1 refresh until the next one.
  DetectWindowsVersion();

  // Themes off: no scheme whatever the names, every entry by its classic rule.
  themes.SetActive(false);
  Office11ColorsRefresh();
  EXPECT_EQ(CurrentOffice11Scheme(), o11sNone);
  EXPECT_FALSE(IsOffice11SchemeThemed());
  // Entry 1 was 0xF5BE9E under the first scheme and is now the injected button face, so nothing of
  // the earlier scheme is left in it.
  EXPECT_EQ(Office11Color(1), Sys(clBtnFace));
  EXPECT_EQ(Office11Color(53), Sys(clGrayText));
}

TEST_F(Office11SetTest, BrushesStandOnTheirEntriesWhileTheSetIsReferenced) {
  // The brushes exist only while someone holds a reference. This test takes none of its own at
  // first, so the loop below relies on the listener's.
  ASSERT_GE(Office11ColorsRefCount(), 1) << "the palette listener holds the set";
  // The entry numbers that own a brush, thirteen in all. Entries count from 1, not 0, as the loop
  // bounds show.
  const int withBrush[] = {19, 20, 21, 22, 32, 39, 41, 42, 47, 48, 49, 50, 56};
  for (int n = 1; n <= Office11ColorCount; ++n) {
    HBRUSH brush = Office11EntryBrush(n);
    const bool expected = std::find(std::begin(withBrush), std::end(withBrush), n) != std::end(withBrush);
    // Checks both directions: a listed entry without a brush fails, and so does an unlisted entry
    // that has one.
    ASSERT_EQ(brush != nullptr, expected) << n;
    // An entry that rightly has no brush ends here, so GetObjectW is never handed a null handle.
    if (!brush) continue;
    LOGBRUSH lb{};
    GetObjectW(brush, sizeof lb, &lb);
    // COLORREF and TColor share the byte order, so the brush colour can be compared after a plain
    // cast.
    EXPECT_EQ(TColor(lb.lbColor), Office11Color(n)) << n;
  }
  // A refresh makes the brushes anew in the new colours.
  colors.SetShift(5);
  Office11ColorsRefresh();
  LOGBRUSH lb{};
  // The handle is asked for again after the refresh, because one fetched earlier would belong to
  // the brushes that were replaced. Entry 20 follows the window colour, which now includes the
  // shift.
  GetObjectW(Office11EntryBrush(20), sizeof lb, &lb);
  EXPECT_EQ(TColor(lb.lbColor), Sys(clWindow));
  // An extra reference and its release leave them in place.
  Office11ColorsAddRef();
  Office11ColorsRelease();
  EXPECT_NE(Office11EntryBrush(20), nullptr);
}

TEST_F(Office11SetTest, TheBitmapsAreLoadedAndTheSubMenuGlyphRunsFromTheLightToTheDarkFace) {
  // The set owns this bitmap; the test only reads it and must not delete it.
  HBITMAP glyph = Office11SubMenuExpandBitmap();
  ASSERT_NE(glyph, nullptr);
  BITMAP info{};
  GetObjectW(glyph, sizeof info, &info);
  ASSERT_GT(info.bmWidth, 2);
  CanvasSurface s(info.bmWidth, info.bmHeight);
  HDC source = CreateCompatibleDC(nullptr);
  // The glyph is selected into a temporary DC to copy it to a surface whose pixels can be read.
  // The old bitmap goes back before DeleteDC, since a bitmap can be selected into only one DC at a
  // time and the set still needs this one.
  HGDIOBJ old = SelectObject(source, glyph);
  BitBlt(s.Dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
  const auto cap = s.Cap();
  // Only the presence of a colour matters here, not its place in the glyph, so the pixels are
  // reduced to their distinct values.
  std::set<uint32_t> seen;
  for (uint32_t p : cap.Pixels) seen.insert(p);
  EXPECT_TRUE(seen.count(Rgb(Office11ToolbarColor1()))) << "the lightest grey becomes the light face";
  EXPECT_TRUE(seen.count(Rgb(Office11ToolbarColor2()))) << "the darkest grey becomes the dark face";
  for (bool expanded : {false, true}) {
    HBITMAP button = Office11ExpandButtonBitmap(expanded);
    ASSERT_NE(button, nullptr);
    GetObjectW(button, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 11);
    EXPECT_EQ(std::abs(info.bmHeight), 11);
  }
}

// --- Drawing ------------------------------------------------------------------------------
class Office11DrawingTest : public Office11SetTest {};

// The same two bands are drawn once with the system's gradient function and once with the software
// fallback. The upper band runs between two colours, the lower one has the same colour at both
// ends.
TEST_F(Office11DrawingTest, GradientsRunFromTheFirstColourToTheSecondInBothPaths) {
  const TColor c1 = TColor(0x2060F0), c2 = TColor(0xF04010);
  for (bool software : {false, true}) {
    SCOPED_TRACE(software ? "software" : "system");
    TGradientFillFunc system = nullptr;
    // Installing a null function forces the software path. The call returns the function it
    // replaces, which is kept to be put back at the end of this pass.
    if (software) system = SetOffice11GradientFill(nullptr);
    CanvasSurface s(300, 20);
    GradientFillRect(s.Dc, {0, 0, 300, 10}, c1, c2, true);
    GradientFillRect(s.Dc, {0, 10, 300, 20}, c1, c1, false);
    const auto cap = s.Cap();
    EXPECT_EQ(cap.At(0, 5), Rgb(c1));
    for (int x : {0, 150, 299}) EXPECT_EQ(cap.At(x, 15), Rgb(c1)) << "equal colours fill solid";
    if (software) {
      // Every seventh column is compared with the formula. The last one reached is 294, so column
      // 299 needs its own check for the exact second colour.
      for (int x = 0; x < 300; x += 7)
        ASSERT_EQ(cap.At(x, 5), Rgb(GradientColorAt({0, 0, 300, 10}, x, c1, c2, true))) << x;
      EXPECT_EQ(cap.At(299, 5), Rgb(c2));
      SetOffice11GradientFill(system);
    } else {
      // The system's interpolation ends within a step of the second colour.
      const uint32_t last = cap.At(299, 5);
      // The capture holds 0xRRGGBB and TColor holds 0xBBGGRR, so the shifts are crossed: red must
      // be near 0x10 and blue near 0xF0, each within 2.
      EXPECT_NEAR(int(last >> 16 & 0xFF), c2 & 0xFF, 2);
      EXPECT_NEAR(int(last & 0xFF), c2 >> 16 & 0xFF, 2);
    }
  }
  // A vertical gradient runs from top to bottom.
  CanvasSurface v(4, 100);
  // The software path is used so that the last row, 99 of 100, can be expected to be pure white
  // and not merely close to it.
  const TGradientFillFunc system = SetOffice11GradientFill(nullptr);
  GradientFillRect(v.Dc, {0, 0, 4, 100}, clBlack, clWhite, false);
  EXPECT_EQ(v.Cap().At(2, 0), 0u);
  EXPECT_EQ(v.Cap().At(2, 99), 0xFFFFFFu);
  SetOffice11GradientFill(system);
}

TEST_F(Office11DrawingTest, TheSplitGradientPassesItsMiddleColourAtTheMiddleLine) {
  // An odd height gives an exact middle row: row 20 has twenty rows above it and twenty below.
  CanvasSurface s(10, 41);
  FillRectSplitGradient(s.Dc, {0, 0, 10, 41}, TColor(0x0000C8), TColor(0x00C800), false);  // no scheme: K = 75
  const auto cap = s.Cap();
  EXPECT_EQ(cap.At(5, 0), 0xC80000u);
  // 37.5 is half of K. Red 125 is 0x7D and green 75 is 0x4B, whereas a plain gradient would have
  // 100 of each at this row.
  EXPECT_EQ(cap.At(5, 20), 0x7D4B00u);  // 37.5 % of the way: red 200 - 75, green 75
  EXPECT_EQ(cap.At(5, 40), 0x00C800u);
  // The DC's own brush colour is left as it was, for whoever draws with it next.
  SetDCBrushColor(s.Dc, RGB(1, 2, 3));
  FillRectSplitGradient(s.Dc, {0, 0, 10, 41}, TColor(0x0000C8), TColor(0x00C800), true);
  EXPECT_EQ(GetDCBrushColor(s.Dc), RGB(1, 2, 3));
  EXPECT_EQ(s.Cap().At(0, 5), 0xC80000u);  // across: the first column has the first colour
}

// Each 4 by 4 cell holds a light 2 by 2 square at (1, 1) and a dark one at (0, 0). They share
// pixel (1, 1), where the dark one wins, so only three light pixels remain.
TEST_F(Office11DrawingTest, GripDotsAreALightSquareUnderADarkOneEveryFourPixels) {
  CanvasSurface s(12, 4);
  DrawOffice11GripDots(s.Dc, {0, 0, 12, 4}, false, nullptr, nullptr);
  const auto cap = s.Cap();
  const uint32_t dark = Rgb(Office11Color(19)), light = Rgb(Office11Color(20));
  // The 12 pixel width holds three cells, starting at 0, 4 and 8.
  for (int cell : {0, 4, 8}) {
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) EXPECT_EQ(cap.At(cell + x, y), dark) << cell;
    for (auto [x, y] : {std::pair{2, 1}, {1, 2}, {2, 2}}) EXPECT_EQ(cap.At(cell + x, y), light) << cell;
    EXPECT_EQ(cap.At(cell + 3, 3), 0xFFFFFFu);
  }
  // The resize grip: rows of 3, 2 and 1 dots towards the corner.
  CanvasSurface g(20, 20);
  DrawOffice11ResizeGrip(g.Dc, {0, 0, 20, 20}, clDefault, clDefault);
  const auto grip = g.Cap();
  // Counts the dots whose dark square starts on the given row. Probing every fourth column is
  // enough because the dots repeat at that distance and line up with multiples of 4.
  auto darkCells = [&](int y) {
    int n = 0;
    for (int x = 0; x < 20; x += 4) n += grip.At(x, y) == dark;
    return n;
  };
  EXPECT_EQ(darkCells(17), 3);
  EXPECT_EQ(darkCells(13), 2);
  EXPECT_EQ(darkCells(9), 1);
  // The rows lie 4 pixels apart, at 17, 13 and 9. A fourth would fall on 5 and must be missing.
  EXPECT_EQ(darkCells(5), 0);
}

// Replaces one index only and leaves the rest to the injected colours. It receives a GetSysColor
// index, so it compares with COLOR_BTNFACE and not clBtnFace.
TColor BlackFace(int AIndex) { return AIndex == COLOR_BTNFACE ? clBlack : InjectedSysColor(AIndex); }

TEST_F(Office11DrawingTest, TheSelectionFrameGivesWayToTheHighlightTextOnABlackFace) {
  CanvasSurface s(10, 10);
  FrameOffice11Selection(s.Dc, {0, 0, 10, 10});
  EXPECT_EQ(s.Cap().At(0, 5), Rgb(Office11SelectionBorderColor()));
  // The interior keeps the surface's white, so only a frame was drawn.
  EXPECT_EQ(s.Cap().At(5, 5), 0xFFFFFFu);
  // No refresh follows, so the set still holds its earlier colours and the frame has to notice the
  // black face at the moment it draws.
  const TSysColorReader previous = SetSysColorReader(&BlackFace);
  EXPECT_TRUE(IsBlackButtonFace());
  EXPECT_TRUE(IsBlackFaceNonWhiteText());
  FrameOffice11Selection(s.Dc, {0, 0, 10, 10});
  EXPECT_EQ(s.Cap().At(0, 5), Rgb(clHighlightText));
  // The reader is global, so the previous one goes back before the fixture removes its injected
  // colours.
  SetSysColorReader(previous);
}

// The state picks the colour: an enabled item takes entry 52, a disabled one takes entry 53
// whether or not it is selected.
TEST_F(Office11DrawingTest, ItemArrowsTakeTheGlyphColoursOfTheirState) {
  struct {
    bool Enabled, Selected;
    TColor Expected;
  } cases[] = {{true, false, Office11Color(52)}, {false, false, Office11Color(53)}, {false, true, Office11Color(53)}};
  for (const auto& c : cases) {
    CanvasSurface s(18, 14);
    s.Fill(clFuchsia);
    // The call takes Selected before Enabled, the reverse of the field order in the table.
    DrawOffice11ArrowInRect(s.Dc, {0, 0, 18, 14}, true, c.Selected, c.Enabled);
    // Size 4 (18 less 8 is 10): the base row runs 7 pixels from (5, 5), the tip is (8, 8).
    const auto cap = s.Cap();
    // Each row loses a pixel on either side: columns 5 to 11 on row 5, 6 to 10 on row 6, 7 to 9 on
    // row 7 and 8 alone on row 8. These are both ends of the base and the tip.
    for (auto [x, y] : {std::pair{5, 5}, {11, 5}, {8, 8}}) EXPECT_EQ(cap.At(x, y), Rgb(c.Expected)) << x << "," << y;
    // The neighbours just outside the triangle must keep the fuchsia ground, which fixes the
    // arrow's size as well as its place.
    for (auto [x, y] : {std::pair{4, 5}, {12, 5}, {8, 9}, {8, 4}}) EXPECT_EQ(cap.At(x, y), Rgb(clFuchsia)) << x << "," << y;
  }
}

}  // namespace
