// The painters' drawing on memory DCs: composites built on overridable
// primitives, the standard and flat looks' edges, scroll-bar parts, group
// boxes, sort marks, check glyphs, size grips, row markers and thumbs.
#include "lookandfeel_test_support.h"

namespace {

using namespace lookandfeel_test;

// Initialising this constant registers the environment before the tests run; its SetUp then comes
// before the first test and its TearDown after the last. The test framework takes ownership of the
// object, so it is not deleted here.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TPainterUnits);

// Both painters are fetched during static initialisation, ahead of the environment's SetUp, so
// Instance() has to work without anything set up there.
const TcxCustomLookAndFeelPainterClass kStandard = TcxStandardLookAndFeelPainter::Instance();
const TcxCustomLookAndFeelPainterClass kFlat = TcxFlatLookAndFeelPainter::Instance();

// A look that differs from the standard one only in its button edge.
class TRedEdgePainter : public TcxStandardLookAndFeelPainter {
 public:
  // Ignores the state, so a hot, pressed or normal button gets the same frame. Its thickness of 2
  // equals the standard look's normal border, which leaves the face the same area as before.
  void PaintButtonEdge(TcxCanvas* ACanvas, const TRect& R, TcxButtonState) const override {
    ACanvas->FrameRectBorders(R, clRed, 2);
  }
};

// Guards the virtual call inside the composites: a drawing method that painted its edge directly,
// or called the standard version by name, would leave the corners in the standard colours.
TEST(PainterCompositionTest, OverridingTheButtonEdgeChangesEveryButtonBuiltOnIt) {
  static const TRedEdgePainter red;
  // The painter "class" is a pointer to a painter object, so an instance of a derived painter can
  // be handed over wherever a built-in look is expected.
  const TcxCustomLookAndFeelPainterClass painter = &red;
  struct TCase {
    const char* What;
    std::function<void(TcxCustomLookAndFeelPainterClass, TcxCanvas*, const TRect&)> Draw;
  };
  const TCase cases[] = {
      {"button cell",
       [](auto p, auto c, const TRect& r) { p->PaintButtonCell(c, r, L"", cxbsNormal, true, clDefault, clDefault, false, false); }},
      {"button face", [](auto p, auto c, const TRect& r) { p->PaintButtonFace(c, r, cxbsHot); }},
      {"cross button", [](auto p, auto c, const TRect& r) { p->PaintCrossButton(c, r, cxbsNormal); }},
      {"nav button", [](auto p, auto c, const TRect& r) { p->PaintNavButton(c, r, cxbsNormal); }},
      {"group button", [](auto p, auto c, const TRect& r) { p->PaintGroupButton(c, r, cxbsNormal, 3, 1, clDefault); }},
  };
  const TRect r{0, 0, 75, 23};
  for (const TCase& c : cases) {
    // Fresh surfaces for each case, drawn with the same call by both painters, so a difference
    // comes from the overridden edge alone.
    CanvasSurface mine(75, 23), standard(75, 23);
    c.Draw(painter, &mine.Cx, r);
    c.Draw(kStandard, &standard.Cx, r);
    const vamire_test::Capture cap = mine.Cap();
    // The first and last pixels of the 75 x 23 button, then (1, 11) in the second column, which
    // shows that the frame is two pixels thick and was not painted over by the face.
    EXPECT_EQ(cap.At(0, 0), Rgb(clRed)) << c.What;
    EXPECT_EQ(cap.At(74, 22), Rgb(clRed)) << c.What;
    EXPECT_EQ(cap.At(1, 11), Rgb(clRed)) << c.What;
    EXPECT_NE(Pixels(mine), Pixels(standard)) << c.What;
    // Inside the edge the face is the standard one.
    EXPECT_EQ(cap.At(37, 11), standard.Cap().At(37, 11)) << c.What;
  }
}

// A default button is the normal one with a one-pixel black frame around it, which makes its
// border 1 + 2 = 3. Each ring of the normal button is therefore looked for one pixel further in.
TEST(StandardButtonTest, DefaultButtonHasABlackFrameAndAThickerBorder) {
  CanvasSurface normal(30, 20), def(30, 20);
  kStandard->PaintButtonCell(&normal.Cx, {0, 0, 30, 20}, L"", cxbsNormal, true, clDefault, clDefault, false, false);
  kStandard->PaintButtonCell(&def.Cx, {0, 0, 30, 20}, L"", cxbsDefault, true, clDefault, clDefault, false, false);
  EXPECT_EQ(kStandard->GetButtonBorderWidth(cxbsDefault), 3);
  EXPECT_EQ(kStandard->GetButtonBorderWidth(cxbsNormal), 2);
  const auto n = normal.Cap(), d = def.Cap();
  EXPECT_EQ(n.At(0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(n.At(29, 19), Rgb(cl3DDkShadow));
  EXPECT_EQ(n.At(2, 2), Rgb(clBtnFace));
  // Zero is black in a capture. The four corners and a point on the top and left sides stand for
  // the whole frame.
  for (auto [x, y] : {std::pair{0, 0}, {29, 0}, {0, 19}, {29, 19}, {15, 0}, {0, 10}}) EXPECT_EQ(d.At(x, y), 0u);
  // The default button's two 3D rings sit one pixel further in.
  EXPECT_EQ(d.At(1, 1), Rgb(clBtnHighlight));
  // The normal button's dark outer ring ended at (29, 19); here it ends at (28, 18), with the
  // lighter shadow at (27, 17) and the face starting at (3, 3).
  EXPECT_EQ(d.At(28, 18), Rgb(cl3DDkShadow));
  EXPECT_EQ(d.At(27, 17), Rgb(clBtnShadow));
  EXPECT_EQ(d.At(3, 3), Rgb(clBtnFace));
}

// The two looks show a press differently. The standard edge becomes a black ring with a shadow
// ring inside it, the same colour at both corners; the flat edge stays one pixel wide and has
// shadow at the top left and highlight at the bottom right.
TEST(ButtonEdgeTest, PressedEdgesOfBothLooks) {
  CanvasSurface s(20, 20), f(20, 20);
  kStandard->PaintButtonEdge(&s.Cx, {0, 0, 20, 20}, cxbsPressed);
  kFlat->PaintButtonEdge(&f.Cx, {0, 0, 20, 20}, cxbsPressed);
  EXPECT_EQ(s.Cap().At(0, 0), 0u);
  EXPECT_EQ(s.Cap().At(1, 1), Rgb(clBtnShadow));
  EXPECT_EQ(s.Cap().At(18, 18), Rgb(clBtnShadow));
  EXPECT_EQ(f.Cap().At(0, 0), Rgb(clBtnShadow));
  EXPECT_EQ(f.Cap().At(19, 19), Rgb(clBtnHighlight));
}

// The pixels of the system's arrow glyph colour inside a rectangle, as points.
std::vector<std::pair<int, int>> GlyphPixels(const vamire_test::Capture& C, const TRect& R) {
  // Points are collected row by row, left to right. Moving them all by the same amount keeps that
  // order, so two lists can be compared directly without sorting. R should leave out the button's
  // edge, which may share the text colour.
  std::vector<std::pair<int, int>> points;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x)
      if (C.At(x, y) == Rgb(clBtnText)) points.emplace_back(x, y);
  return points;
}

TEST(ScrollBarPartTest, PressedStandardArrowMovesItsArrowDownAndRight) {
  CanvasSurface normal(17, 17), pressed(17, 17);
  kStandard->PaintScrollBarPart(&normal.Cx, false, {0, 0, 17, 17}, sbpLineDown, cxbsNormal);
  kStandard->PaintScrollBarPart(&pressed.Cx, false, {0, 0, 17, 17}, sbpLineDown, cxbsPressed);
  // Starts at 2 and stops before 15 to keep the two-pixel edge out of the list.
  auto moved = GlyphPixels(normal.Cap(), {2, 2, 15, 15});
  // Without this, two pictures with no arrow at all would compare as equal.
  ASSERT_FALSE(moved.empty());
  for (auto& [x, y] : moved) ++x, ++y;
  // The area reaches one pixel further right and down than the one above, so that a point moved
  // from 14 to 15 is still found.
  EXPECT_EQ(GlyphPixels(pressed.Cap(), {2, 2, 16, 16}), moved);
  EXPECT_EQ(pressed.Cap().At(0, 0), Rgb(clBtnShadow));
  EXPECT_EQ(normal.Cap().At(16, 16), Rgb(cl3DDkShadow));
}

// Draws each combination of direction, arrow and state three times and expects the same picture,
// whether the arrow is painted afresh or taken from a kept copy.
TEST(ScrollBarPartTest, StandardArrowsStayInTheirBoundsAndDrawAlikeFromTheirCopies) {
  // A 17 x 17 button with three free pixels on each side of the 23 x 23 surface, so that drawing
  // outside the bounds shows up.
  const TRect r{3, 3, 20, 20};
  for (bool horizontal : {false, true})
    for (TcxScrollBarPart part : {sbpLineUp, sbpLineDown})
      for (TcxButtonState state : {cxbsNormal, cxbsPressed, cxbsDisabled}) {
        const std::string what = std::string(horizontal ? "horizontal " : "vertical ") +
                                 (part == sbpLineUp ? "up " : "down ") + std::to_string(int(state));
        CanvasSurface first(23, 23), again(23, 23), straight(23, 23);
        // An advanced graphics mode takes copies out of play: this one is drawn straight.
        SetGraphicsMode(straight.Dc, GM_ADVANCED);
        // The order matters: first is drawn before again, so that a copy can exist by the time
        // again needs one.
        for (CanvasSurface* s : {&first, &again, &straight}) {
          // Lime is not among the button's expected colours, so a pixel still lime was not drawn
          // on. The mask below depends on that.
          s->Fill(clLime);
          kStandard->PaintScrollBarPart(&s->Cx, horizontal, r, part, state);
        }
        EXPECT_EQ(first.Mask(clLime), ExpectedMask(23, 23, [&](int x, int y) { return InRect(x, y, r); }))
            << what << ": every pixel inside, none outside";
        EXPECT_EQ(Pixels(again), Pixels(first)) << what;
        EXPECT_EQ(Pixels(straight), Pixels(first)) << what;
      }
}

// A kept copy holds the colours it was drawn with. After the colours change the same arrow must be
// drawn anew, or the second check would find the old ones.
TEST(ScrollBarPartTest, StandardArrowsTakeNewSystemColours) {
  TInjectedSysColors injected(0);
  // Draws on a new surface at each call and returns the outer ring's top-left and bottom-right
  // pixels, which have different colours.
  auto corner = [] {
    CanvasSurface s(17, 17);
    kStandard->PaintScrollBarPart(&s.Cx, false, {0, 0, 17, 17}, sbpLineUp, cxbsNormal);
    return std::pair{s.Cap().At(0, 0), s.Cap().At(16, 16)};
  };
  EXPECT_EQ(corner(), std::pair(Rgb(TInjectedSysColors::Of(COLOR_BTNFACE)), Rgb(TInjectedSysColors::Of(COLOR_3DDKSHADOW))));
  injected.SetShift(3);
  // Reads like the check above, but Of() is asked again after SetShift, so the expected values are
  // the new ones.
  EXPECT_EQ(corner(), std::pair(Rgb(TInjectedSysColors::Of(COLOR_BTNFACE)), Rgb(TInjectedSysColors::Of(COLOR_3DDKSHADOW))));
}

// Covers both looks. The first two checks share one surface, which works because the first must
// leave it entirely white.
TEST(ScrollBarPartTest, DisabledThumbDrawsNothingAndHotDrawsAsNormal) {
  for (auto [name, painter] : std::vector<std::pair<const char*, TcxCustomLookAndFeelPainterClass>>{
           {"standard", kStandard}, {"flat", kFlat}}) {
    CanvasSurface s(20, 40);
    painter->PaintScrollBarPart(&s.Cx, false, {0, 0, 20, 40}, sbpThumbnail, cxbsDisabled);
    EXPECT_EQ(s.Cap().CountNot(Rgb(clWhite)), 0u) << name;
    // Top and Bottom are both 0, so there is no area to draw in and the surface must stay as it
    // was.
    painter->PaintScrollBarPart(&s.Cx, false, {0, 0, 20, 0}, sbpLineUp, cxbsNormal);
    EXPECT_EQ(s.Cap().CountNot(Rgb(clWhite)), 0u) << name << ": empty rectangle";
    for (TcxScrollBarPart part : {sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageUp, sbpPageDown}) {
      CanvasSurface hot(20, 40), normal(20, 40);
      painter->PaintScrollBarPart(&hot.Cx, false, {0, 0, 20, 40}, part, cxbsHot);
      painter->PaintScrollBarPart(&normal.Cx, false, {0, 0, 20, 40}, part, cxbsNormal);
      EXPECT_EQ(Pixels(hot), Pixels(normal)) << name << " part " << part;
    }
  }
}

// Two tracks side by side on one surface: columns 0 to 7 normal, 8 to 15 pressed. The pressed half
// must show the dark pair of colours where the normal half shows the light one.
TEST(ScrollBarPartTest, TracksTakeThePatternAndItsDarkFormWhenPressed) {
  CanvasSurface s(16, 8);
  kFlat->PaintScrollBarPart(&s.Cx, true, {0, 0, 8, 8}, sbpPageUp, cxbsNormal);
  kFlat->PaintScrollBarPart(&s.Cx, true, {8, 0, 16, 8}, sbpPageDown, cxbsPressed);
  const auto c = s.Cap();
  EXPECT_NE(c.At(0, 0), c.At(1, 0)) << "a checker";
  for (int x = 0; x < 8; ++x) {
    // Either colour of the pair is accepted, since which one falls on a given pixel depends on how
    // the pattern is aligned.
    EXPECT_TRUE(c.At(x, 3) == Rgb(clBtnHighlight) || c.At(x, 3) == Rgb(clBtnFace)) << x;
    EXPECT_TRUE(c.At(x + 8, 3) == Rgb(cl3DDkShadow) || c.At(x + 8, 3) == 0u) << x;
  }
  // The track is filled with a pattern bitmap in the canvas's own brush. If it stayed there, the
  // next fill on this canvas would come out as a checker.
  EXPECT_EQ(s.Cx.Brush()->Bitmap(), nullptr) << "the brush is solid again";
}

TEST(FlatScrollBarTest, ArrowButtonsAreButtonCellsWithAStateArrow) {
  CanvasSurface s(17, 17);
  // Horizontal and "line up" together mean the left arrow.
  kFlat->PaintScrollBarPart(&s.Cx, true, {0, 0, 17, 17}, sbpLineUp, cxbsNormal);
  const auto c = s.Cap();
  EXPECT_EQ(c.At(0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(c.At(16, 16), Rgb(clBtnShadow));
  // A left arrow: its point is further left than its base.
  const auto glyph = GlyphPixels(c, {1, 1, 16, 16});
  ASSERT_FALSE(glyph.empty());
  // Pairs compare by their first member first, so the smallest and largest elements hold the
  // lowest and highest x.
  const auto [minX, maxX] = std::minmax_element(glyph.begin(), glyph.end());
  int leftmostRows = 0, rightmostRows = 0;
  // Counts the glyph's pixels in its leftmost and rightmost columns. A left arrow has one pixel at
  // its point and several at its base; an arrow facing right would give the reverse.
  for (auto [x, y] : glyph) leftmostRows += x == minX->first, rightmostRows += x == maxX->first;
  EXPECT_EQ(leftmostRows, 1);
  EXPECT_GT(rightmostRows, 1);
}

TEST(GroupBoxFrameTest, FlatTopBorderIsShadowAboveHighlight) {
  CanvasSurface s(20, 10);
  // With bTop alone in the set, two rows are drawn and row 2 must still be white: no side borders,
  // and no fill of the inside.
  kFlat->PaintGroupBoxFrame(&s.Cx, {0, 0, 20, 10}, true, cxgpTop, TcxBorders{bTop});
  const auto c = s.Cap();
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(c.At(x, 0), Rgb(clBtnShadow)) << x;
    EXPECT_EQ(c.At(x, 1), Rgb(clBtnHighlight)) << x;
    EXPECT_EQ(c.At(x, 2), Rgb(clWhite)) << x;
  }
}

// The etched look comes from two one-pixel frames, the highlight one shifted by (1, 1) from the
// shadow one. On 20 x 16 the shadow frame ends at (18, 14) and the highlight frame at (19, 15).
TEST(GroupBoxFrameTest, StandardFrameIsEtchedAndLeavesTheClipOutsideIt) {
  CanvasSurface s(20, 16);
  kStandard->PaintGroupBoxFrame(&s.Cx, {0, 0, 20, 16}, true, cxgpTop, cxBordersAll);
  s.Cx.FillRect({0, 0, 20, 16}, clRed);  // the frame is excluded: only the inside turns red
  const auto c = s.Cap();
  EXPECT_EQ(c.At(0, 0), Rgb(clBtnShadow));
  EXPECT_EQ(c.At(1, 1), Rgb(clBtnHighlight));
  EXPECT_EQ(c.At(18, 14), Rgb(clBtnShadow)) << "the inner corner keeps the shadow";
  EXPECT_EQ(c.At(19, 15), Rgb(clBtnHighlight));
  EXPECT_EQ(c.At(10, 8), Rgb(clRed));
}

// The 8 x 7 mark is centred in 20 x 17: (20 - 8) / 2 = 6 and (17 - 7) / 2 = 5, so it covers
// columns 6 to 13 and rows 5 to 11. Its apex is two pixels wide, at columns 9 and 10.
TEST(SortGlyphTest, AscendingMarkApexAndBase) {
  CanvasSurface s(20, 17);
  // Black for the dark side and red for the light one make the two sides easy to tell apart on
  // white.
  DrawSortTriangle(kStandard, &s.Cx, {0, 0, 20, 17}, clBlack, clRed, true);
  const auto c = s.Cap();
  EXPECT_NE(c.At(9, 5), Rgb(clWhite));
  EXPECT_NE(c.At(10, 5), Rgb(clWhite));
  EXPECT_EQ(c.At(9, 4), Rgb(clWhite));
  EXPECT_EQ(c.At(10, 4), Rgb(clWhite));
  for (int x = 6; x <= 13; ++x) EXPECT_NE(c.At(x, 11), Rgb(clWhite)) << x;
  EXPECT_EQ(c.At(5, 11), Rgb(clWhite));
  EXPECT_EQ(c.At(14, 11), Rgb(clWhite));
  EXPECT_EQ(c.At(13, 11), Rgb(clRed)) << "light base";
  EXPECT_EQ(c.At(6, 11), 0u) << "the dark left side starts where the base ends";
  EXPECT_EQ(c.At(9, 5), 0u);
}

TEST(CheckGlyphTest, ClearBrushDrawsOnlyTheMarkAndUncheckedOnlyTheFill) {
  const TRect r{0, 0, 13, 13};
  CanvasSurface clear(13, 13), unchecked(13, 13);
  // The caller's brush style decides whether the background is filled, so it must be set before
  // the call.
  clear.Cx.Brush()->SetStyle(bsClear);
  kStandard->PaintCheckGlyph(&clear.Cx, r, cxbsNormal, true, clBlack);
  const auto c = clear.Cap();
  std::size_t marked = 0;
  for (uint32_t p : c.Pixels) {
    EXPECT_TRUE(p == Rgb(clWhite) || p == 0u);
    marked += p == 0u;
  }
  EXPECT_GT(marked, 10u);
  // Starting from red shows that the fill reaches each pixel; on white, a gap could be mistaken
  // for a light face.
  unchecked.Fill(clRed);
  kStandard->PaintCheckGlyph(&unchecked.Cx, r, cxbsPressed, false, clBlack);
  for (uint32_t p : unchecked.Cap().Pixels) EXPECT_EQ(p, Rgb(clBtnFace));
}

// A box has two rings around its inside. The samples at 0, 1, 11 and 12 on the diagonal read both
// rings at the two opposite corners.
TEST(CheckBoxTest, FramesOfBothLooksAndTheGrayedMark) {
  CanvasSurface s(13, 13), f(13, 13);
  kStandard->PaintCheckBox(&s.Cx, {0, 0, 13, 13}, cxbsNormal, cbsGrayed);
  kFlat->PaintCheckBox(&f.Cx, {0, 0, 13, 13}, cxbsNormal, cbsChecked);
  const auto sc = s.Cap(), fc = f.Cap();
  EXPECT_EQ(sc.At(0, 0), Rgb(cl3DDkShadow));
  EXPECT_EQ(sc.At(1, 1), Rgb(clBtnShadow));
  EXPECT_EQ(sc.At(12, 12), Rgb(cl3DLight));
  EXPECT_EQ(sc.At(11, 11), Rgb(clBtnHighlight));
  std::size_t grayMark = 0;
  // Limited to the area inside the rings, as the inner ring is itself partly in the shadow colour
  // and would be counted as mark.
  for (int y = 2; y < 11; ++y)
    for (int x = 2; x < 11; ++x) grayMark += sc.At(x, y) == Rgb(clBtnShadow);
  EXPECT_GT(grayMark, 10u) << "a grayed box shows its mark in the shadow colour";
  EXPECT_EQ(fc.At(0, 0), Rgb(clBtnShadow));
  EXPECT_EQ(fc.At(1, 1), Rgb(clWindow)) << "the flat look's inner frame in the face colour";
  // The whole picture can be counted here, because the flat frame is made of the shadow and window
  // colours and not of the text colour.
  EXPECT_GT(std::count(fc.Pixels.begin(), fc.Pixels.end(), Rgb(clWindowText)), 10);
}

TEST(SizeGripTest, TopLeftCornerIsTheBottomRightGripTurnedAHalfTurn) {
  CanvasSurface br(16, 16), tl(16, 16);
  kStandard->PaintSizeGripAt(&br.Cx, {0, 0, 16, 16}, clBtnFace, coBottomRight);
  kStandard->PaintSizeGripAt(&tl.Cx, {0, 0, 16, 16}, clBtnFace, coTopLeft);
  const auto b = br.Cap(), t = tl.Cap();
  // A blank grip would pass the comparison below, so something must have been drawn first.
  EXPECT_GT(b.CountNot(Rgb(clBtnFace)), 0u);
  // A half turn takes (x, y) to (15 - x, 15 - y). ASSERT stops at the first mismatch instead of
  // reporting up to 256 of them.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(t.At(x, y), b.At(15 - x, 15 - y)) << x << "," << y;
}

// The arrow's place follows from centring: (20 - 8) / 2 = 6 across and (21 - 9) / 2 = 6 down.
TEST(RowMarkerTest, KindNoneDrawsNothingAndTheArrowIsCentred) {
  CanvasSurface s(20, 21);
  kStandard->PaintRowMarkerImage(&s.Cx, {0, 0, 20, 21}, rmkNone);
  EXPECT_EQ(s.Cap().CountNot(Rgb(clWhite)), 0u);
  // Yellow instead of white, so that a white background drawn with the image would be noticed.
  s.Fill(clYellow);
  kStandard->PaintRowMarkerImage(&s.Cx, {0, 0, 20, 21}, rmkArrow);
  // The 8 x 9 arrow at (6, 6): its black pixels, the rest of the image transparent.
  const auto c = s.Cap();
  EXPECT_EQ(c.At(6 + 1, 6 + 1), 0u);
  EXPECT_EQ(c.At(6 + 4, 6 + 4), 0u);
  // One pixel past the tip, where the ground shows through. The total of 16 below fits rows of 1,
  // 2, 3, 4, 3, 2 and 1 pixels.
  EXPECT_EQ(c.At(6 + 5, 6 + 4), Rgb(clYellow));
  EXPECT_EQ(c.CountNot(Rgb(clYellow)), 16u);
}

TEST(TrackBarThumbTest, BothTicksGiveARectangleOneTickAPentagon) {
  CanvasSurface both(11, 21), up(11, 21);
  kStandard->DrawTrackBarThumb(&both.Cx, {0, 0, 11, 21}, cxbsNormal, true, tbtaBoth, clBtnFace);
  // This thumb starts at row 1, so its cut corners are looked for at y = 1 and its apex at column
  // 5, the middle of 11.
  kStandard->DrawTrackBarThumb(&up.Cx, {0, 1, 11, 21}, cxbsNormal, true, tbtaUp, clBtnFace);
  EXPECT_EQ(both.Cap().At(0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(both.Cap().At(10, 20), Rgb(cl3DDkShadow));
  EXPECT_EQ(both.Cap().At(5, 10), Rgb(clBtnFace));
  EXPECT_EQ(up.Cap().At(0, 1), Rgb(clWhite)) << "the pentagon's top corners are cut";
  EXPECT_NE(up.Cap().At(5, 1), Rgb(clWhite)) << "its apex";
  EXPECT_EQ(up.Cap().At(5, 12), Rgb(clBtnFace));
}

TEST(TreeButtonTest, StandardTreeButtonShowsPlusWhenCollapsedAndExcludesItself) {
  CanvasSurface s(12, 12);
  kStandard->PaintTreeButton(&s.Cx, {0, 0, 12, 12}, false, clDefault);
  // Runs before the capture on purpose: the button has taken itself out of the clip, so this fill
  // over its whole area must leave no red behind.
  s.Cx.FillRect({0, 0, 12, 12}, clRed);
  const auto c = s.Cap();
  EXPECT_EQ(c.At(0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(c.At(11, 11), Rgb(cl3DDkShadow));
  EXPECT_EQ(c.At(10, 10), Rgb(clBtnShadow));
  // Reduced rectangle 1..10: centre (5, 5), bars of 2 x 2 + 1 pixels.
  for (int d = -2; d <= 2; ++d) {
    EXPECT_EQ(c.At(5 + d, 5), Rgb(clBtnText)) << d;
    // The upright bar makes the sign a plus. With d from -2 to 2 both bars run from 3 to 7 and
    // share the centre pixel.
    EXPECT_EQ(c.At(5, 5 + d), Rgb(clBtnText)) << d;
  }
  EXPECT_EQ(c.CountNot(Rgb(clRed)), 144u) << "nothing drawn after it shows";
}

// The two surfaces have their sides swapped, 15 x 19 and 19 x 15, so a quarter turn makes one
// picture fit the other.
TEST(ChevronButtonTest, ATurnedChevronKeepsTheButtonsEdge) {
  CanvasSurface straight(15, 19), turned(19, 15);
  kFlat->PaintChevronButton(&straight.Cx, {0, 0, 15, 19}, true, cxbsNormal);
  kFlat->PaintRotatedChevronButton(&turned.Cx, {0, 0, 19, 15}, cxbsNormal, true, raPlus90);
  const auto s = straight.Cap(), t = turned.Cap();
  // The turned picture's bitmap is filled with the face: only its chevron may cover the edge.
  EXPECT_EQ(t.At(0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(t.At(18, 14), Rgb(clBtnShadow));
  // Turning moves pixels but does not change their number, so equal counts are enough and no
  // coordinates need to be mapped. The edge uses other colours and does not enter the count.
  const auto count = [](const vamire_test::Capture& c) {
    return std::count(c.Pixels.begin(), c.Pixels.end(), Rgb(clBtnText));
  };
  EXPECT_EQ(count(t), count(s)) << "the same chevron, a quarter turned";
  EXPECT_GT(count(t), 10);
}

// The line lies in the middle of the height of 10: shadow on row 4, highlight on row 5, and rows 3
// and 6 untouched.
TEST(BorderEdgesTest, BothLooksDrawTheEtchedLineTwoPixelsThick) {
  for (auto painter : {kStandard, kFlat}) {
    CanvasSurface s(20, 10);
    painter->PaintBorderEdges(&s.Cx, {0, 0, 20, 10}, false);
    const auto c = s.Cap();
    EXPECT_EQ(c.At(5, 4), Rgb(clBtnShadow)) << painter->ClassName().size();
    EXPECT_EQ(c.At(5, 5), Rgb(clBtnHighlight));
    EXPECT_EQ(c.At(5, 3), Rgb(clWhite));
    EXPECT_EQ(c.At(5, 6), Rgb(clWhite));
  }
}

// The two lines don't overlap and share a surface. The first passes clDefault and gets shadow and
// highlight in its place; the second passes its own colours and must show those.
TEST(LabelLineTest, OuterColourOnTopOrLeftInnerOnBottomOrRight) {
  CanvasSurface s(10, 10);
  kStandard->PaintLabelLine(&s.Cx, {0, 0, 10, 2}, clDefault, clDefault, false);
  kStandard->PaintLabelLine(&s.Cx, {0, 4, 2, 10}, clRed, clBlue, true);
  const auto c = s.Cap();
  EXPECT_EQ(c.At(5, 0), Rgb(clBtnShadow));
  EXPECT_EQ(c.At(5, 1), Rgb(clBtnHighlight));
  EXPECT_EQ(c.At(0, 7), Rgb(clRed));
  EXPECT_EQ(c.At(1, 7), Rgb(clBlue));
}

TEST(ButtonCellTest, PressedCaptionMovesByThePressedShift) {
  for (auto painter : {kStandard, kFlat}) {
    CanvasSurface normal(75, 23), pressed(75, 23);
    // Smoothed text would have grey pixels whose values could change with position. The crisp font
    // gives plain black ones, which the exact comparison needs.
    for (CanvasSurface* s : {&normal, &pressed}) core_graphics_test::UseCrispFont(s->Cx.Font());
    // Black has to come from the caption alone: the face is white, the text black, and the flag
    // after the state is false where the tests that look for an edge pass true. A pressed standard
    // edge contains black and would spoil the list.
    painter->PaintButtonCell(&normal.Cx, {0, 0, 75, 23}, L"Go", cxbsNormal, false, clWhite, clBlack, false, false);
    painter->PaintButtonCell(&pressed.Cx, {0, 0, 75, 23}, L"Go", cxbsPressed, false, clWhite, clBlack, false, false);
    auto text = [](const vamire_test::Capture& c) {
      std::vector<std::pair<int, int>> p;
      for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x)
          if (c.At(x, y) == 0u) p.emplace_back(x, y);
      return p;
    };
    auto moved = text(normal.Cap());
    ASSERT_FALSE(moved.empty());
    // One pixel each way, the value GetPressedShift() gives for both looks.
    for (auto& [x, y] : moved) x += 1, y += 1;
    EXPECT_EQ(text(pressed.Cap()), moved);
  }
}

}  // namespace
