// The editors' arithmetic: which button style and popup border an editor ends
// up with, how thick its border is, where its buttons go, what state a button
// shows, which part a point is over, the drawing measurements, and the small
// value and owner helpers.
#include <gtest/gtest.h>

#include "cxEdit.h"
#include "cxEditPaintUtils.h"

namespace {

TEST(EditStyles, ButtonStyleToLookAndFeelKind) {
  // Several styles share a kind, so the mapping cannot be turned back: simple, hot-flat and flat
  // all give lfFlat, and the default counts as 3D.
  const std::pair<TcxEditButtonStyle, TcxLookAndFeelKind> cases[] = {
      {btsDefault, lfStandard}, {bts3D, lfStandard},        {btsFlat, lfFlat},         {btsSimple, lfFlat},
      {btsHotFlat, lfFlat},     {btsUltraFlat, lfUltraFlat}, {btsOffice11, lfOffice11}};
  for (auto [style, kind] : cases) EXPECT_EQ(EditButtonStyleToLookAndFeelKind(style), kind) << style;
}

TEST(EditStyles, EffectiveButtonStyle) {
  struct Case {
    TcxEditButtonStyle Style;
    bool Hosted;
    TcxEditBorderStyle Border;
    bool HotTrack;
    TcxLookAndFeelKind Kind;
    TcxEditButtonStyle Expected;
  };
  // Where the border should decide, the kind mostly points elsewhere: ebsThick with lfFlat must
  // give bts3D, and ebsFlat with lfStandard must give btsFlat. For a standalone ebsNone the
  // hot-track flag decides: off goes by kind, on gives btsSimple.
  const Case cases[] = {
      // An assigned style wins whatever else holds.
      {btsFlat, true, ebsThick, true, lfStandard, btsFlat},
      // Hosted: by kind.
      {btsDefault, true, ebsSingle, true, lfFlat, btsFlat},
      {btsDefault, true, ebsSingle, true, lfStandard, bts3D},
      {btsDefault, true, ebsSingle, true, lfUltraFlat, btsUltraFlat},
      {btsDefault, true, ebsSingle, true, lfOffice11, btsOffice11},
      // Borderless without hot tracking: by kind too.
      {btsDefault, false, ebsNone, false, lfStandard, bts3D},
      {btsDefault, false, ebsNone, false, lfOffice11, btsOffice11},
      // Otherwise by border style.
      {btsDefault, false, ebsNone, true, lfStandard, btsSimple},
      {btsDefault, false, ebsSingle, true, lfUltraFlat, btsHotFlat},
      {btsDefault, false, ebsThick, false, lfFlat, bts3D},
      {btsDefault, false, ebsFlat, true, lfStandard, btsFlat},
      {btsDefault, false, ebs3D, true, lfFlat, bts3D},
      {btsDefault, false, ebsUltraFlat, true, lfStandard, btsUltraFlat},
      {btsDefault, false, ebsOffice11, true, lfStandard, btsOffice11},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CalcEffectiveButtonStyle(c.Style, c.Hosted, c.Border, c.HotTrack, c.Kind), c.Expected)
        << c.Style << " hosted " << c.Hosted << " border " << c.Border << " hot " << c.HotTrack << " kind " << c.Kind;
}

TEST(EditStyles, PopupBorderStyle) {
  struct Case {
    TcxEditPopupBorderStyle Value;
    bool Hosted;
    TcxLookAndFeelKind Kind;
    TcxEditBorderStyle Border;
    bool Buttons;
    // The look and feel kind of the first button, not its button style. It counts only for a
    // standalone, borderless editor that has buttons.
    TcxLookAndFeelKind FirstButton;
    TcxEditPopupBorderStyle Expected;
  };
  // Kind and FirstButton often disagree, to show which one was read. Hosted lfFlat with an
  // lfStandard button gives epbsFlat, so the kind was used; standalone and borderless, the same
  // pair gives epbsFrame3D, so the button was.
  const Case cases[] = {
      {epbsFrame3D, true, lfFlat, ebsNone, true, lfFlat, epbsFrame3D},
      {epbsDefault, true, lfFlat, ebsSingle, true, lfStandard, epbsFlat},
      {epbsDefault, true, lfStandard, ebsSingle, true, lfFlat, epbsFrame3D},
      {epbsDefault, true, lfUltraFlat, ebsSingle, true, lfFlat, epbsSingle},
      {epbsDefault, true, lfOffice11, ebsSingle, true, lfFlat, epbsSingle},
      // Standalone with a border: by border style.
      {epbsDefault, false, lfStandard, ebsSingle, true, lfFlat, epbsSingle},
      {epbsDefault, false, lfStandard, ebsThick, true, lfFlat, epbsSingle},
      {epbsDefault, false, lfStandard, ebsFlat, true, lfStandard, epbsFlat},
      {epbsDefault, false, lfStandard, ebs3D, true, lfStandard, epbsSingle},
      {epbsDefault, false, lfStandard, ebsOffice11, true, lfStandard, epbsSingle},
      // Without buttons the border decides even when there is none.
      {epbsDefault, false, lfStandard, ebsNone, false, lfStandard, epbsFlat},
      // Borderless with buttons: the first button's kind.
      {epbsDefault, false, lfFlat, ebsNone, true, lfStandard, epbsFrame3D},
      {epbsDefault, false, lfStandard, ebsNone, true, lfUltraFlat, epbsSingle},
  };
  for (const Case& c : cases) {
    // Made afresh for each row so that nothing carries over. HasEditor keeps its default here;
    // only the check after the loop turns it off.
    TcxEditPopupBorderParams p;
    p.StyleValue = c.Value;
    p.Hosted = c.Hosted;
    p.Kind = c.Kind;
    p.BorderStyle = c.Border;
    p.HasButtons = c.Buttons;
    p.FirstButtonKind = c.FirstButton;
    EXPECT_EQ(CalcPopupBorderStyle(p), c.Expected) << c.Value << c.Hosted << c.Kind << c.Border << c.Buttons;
  }
  TcxEditPopupBorderParams unlinked;
  unlinked.HasEditor = false;
  EXPECT_EQ(CalcPopupBorderStyle(unlinked), epbsDefault) << "without an editor the value stays as set";
}

TEST(EditBorder, ExtentBySide) {
  const TcxBorders leftTop{bLeft, bTop};
  struct Case {
    const char* Name;
    TcxEditBorderExtentParams P;
    // Not a rectangle but four thicknesses, one for each side: {1, 1, 4, 4} means 1 at the left
    // and top and 4 at the right and bottom.
    TRect Expected;
  };
  // Starts from the default parameters and lets a row change only what it is about. Each lambda
  // has its own type, hence the auto parameter. The first row changes nothing and so pins the
  // defaults: a single line on all four edges.
  auto make = [](auto setup) {
    TcxEditBorderExtentParams p;
    setup(p);
    return p;
  };
  // A shadow adds 3 at the right and bottom, so a single line becomes 1 + 3 = 4 there. A native
  // border is 2 thick without a shadow, and NormalBorderStyle can remove it. A hosted editor
  // returns its cached extent as it is, even with a shadow set.
  const Case cases[] = {
      {"single", make([](auto&) {}), {1, 1, 1, 1}},
      {"thick", make([](auto& p) { p.BorderStyle = ebsThick; }), {2, 2, 2, 2}},
      {"3D on two edges", make([&](auto& p) { p.BorderStyle = ebs3D; p.Edges = leftTop; }), {2, 2, 0, 0}},
      {"none", make([](auto& p) { p.BorderStyle = ebsNone; }), {0, 0, 0, 0}},
      {"transparent border", make([](auto& p) { p.TransparentBorder = true; p.BorderStyle = ebsNone; }), {2, 2, 2, 2}},
      {"shadow", make([](auto& p) { p.Shadow = true; }), {1, 1, 4, 4}},
      {"native", make([](auto& p) { p.Native = true; p.BorderStyle = ebsThick; }), {2, 2, 2, 2}},
      {"native shows no shadow", make([](auto& p) { p.Native = true; p.Shadow = true; }), {2, 2, 2, 2}},
      {"native borderless", make([](auto& p) { p.Native = true; p.NormalBorderStyle = ebsNone; }), {0, 0, 0, 0}},
      {"no border shown", make([](auto& p) { p.HasBorder = false; }), {0, 0, 0, 0}},
      {"skinned thick", make([](auto& p) { p.Skinned = true; p.BorderStyle = ebsThick; }), {2, 2, 2, 2}},
      {"skinned single on two edges", make([&](auto& p) { p.Skinned = true; p.Edges = leftTop; }), {1, 1, 0, 0}},
      {"skinned borderless", make([](auto& p) { p.Skinned = true; p.BorderStyle = ebsNone; }), {0, 0, 0, 0}},
      {"hosted takes its cached extent",
       make([](auto& p) { p.Hosted = true; p.HostedBorderRect = TRect{1, 0, 1, 0}; p.Shadow = true; }),
       {1, 0, 1, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(CalcEditBorderExtent(c.P), c.Expected) << c.Name;
}

// A true second argument gives ebsNone even for a thick border. Otherwise the ultra-flat and
// Office11 styles come down to a single line, while 3D stays as it is.
TEST(EditBorder, EffectiveBorderStyle) {
  EXPECT_EQ(CalcEffectiveBorderStyle(ebsThick, true), ebsNone);
  EXPECT_EQ(CalcEffectiveBorderStyle(ebsUltraFlat, false), ebsSingle);
  EXPECT_EQ(CalcEffectiveBorderStyle(ebsOffice11, false), ebsSingle);
  EXPECT_EQ(CalcEffectiveBorderStyle(ebs3D, false), ebs3D);
}

// Builds a layout item from the three fields the layout tests vary; the others keep their
// defaults. Unless told otherwise a button sits on the right and may stretch.
TcxEditButtonLayoutItem Item(int AWidth, bool ALeft = false, bool AStretchable = true) {
  TcxEditButtonLayoutItem item;
  item.Width = AWidth;
  item.LeftAlignment = ALeft;
  item.Stretchable = AStretchable;
  return item;
}

TEST(EditButtonsLayout, RightAndLeftButtonsAndTheirEdges) {
  // Buttons 0 and 1 on the right, 2 on the left, in a 100-wide space from x 1.
  const TcxEditButtonsLayout l = CalcEditButtonsLayout(TRect{1, 1, 101, 20}, {Item(17), Item(15), Item(10, true)}, false);
  // Right buttons are placed from the right edge inwards, last index first: 101 - 15 = 86 for
  // button 1, then 86 - 17 = 69 for button 0. The left one runs from 1 to 1 + 10 = 11.
  EXPECT_EQ(l.Places[1].Bounds, (TRect{86, 1, 101, 20})) << "the last right button is outermost";
  EXPECT_EQ(l.Places[0].Bounds, (TRect{69, 1, 86, 20}));
  EXPECT_EQ(l.Places[2].Bounds, (TRect{1, 1, 11, 20}));
  EXPECT_TRUE(l.Places[1].OuterEdge);
  EXPECT_FALSE(l.Places[1].ContentSide);
  EXPECT_TRUE(l.Places[0].ContentSide);
  // A button alone on its side touches both the border and the content, so it carries both marks.
  EXPECT_TRUE(l.Places[2].OuterEdge && l.Places[2].ContentSide);
  // These are indexes into the list of items, not positions on screen. Button 2 is the only left
  // one, so it is the leftmost there.
  EXPECT_EQ(l.RightLeftmost, 0);
  EXPECT_EQ(l.RightRightmost, 1);
  EXPECT_EQ(l.LeftLeftmost, 2);
  // The client extent adds the border to the buttons on each side: 1 + 10 = 11 at the left and 1 +
  // 17 + 15 = 33 at the right. From a width of 102 that leaves x 11 to 69.
  const TRect client = ShrinkByExtent(TRect{0, 0, 102, 21},
                                      CalcEditClientExtent(TRect{0, 0, 102, 21}, TRect{1, 1, 1, 1}, l));
  EXPECT_EQ(client, (TRect{11, 1, 69, 20}));
}

TEST(EditButtonsLayout, NarrowEditorCutsItsFirstPlacedButtonAndEmptiesTheRest) {
  // Two right buttons of 17 in a 12-wide space: button 1 goes first and is cut.
  const TRect space{1, 1, 13, 20};
  // Button 1 starts at 13 - 17 = -4, left of the space, so its visible part is cut to begin at 1.
  // It uses up all 12 pixels, and button 0 gets empty rectangles.
  const TcxEditButtonsLayout l = CalcEditButtonsLayout(space, {Item(17), Item(17)}, false);
  EXPECT_EQ(l.Places[1].Bounds, (TRect{-4, 1, 13, 20})) << "the bounds keep the full width";
  EXPECT_EQ(l.Places[1].VisibleBounds, (TRect{1, 1, 13, 20})) << "only what fits shows";
  EXPECT_EQ(l.Places[0].Bounds, TRect{});
  EXPECT_EQ(l.Places[0].VisibleBounds, TRect{});
  const TRect bounds{0, 0, 14, 21};
  // The width must come out as 0, not below. Counting the full 17 of the cut button would put the
  // right edge at 14 - 18 = -4, left of the left edge.
  const TRect client = ShrinkByExtent(bounds, CalcEditClientExtent(bounds, TRect{1, 1, 1, 1}, l));
  EXPECT_EQ(client.Right - client.Left, 0) << "no room is left for the content";
}

TEST(EditButtonsLayout, StretchSharesTheSpareWidthByWidth) {
  const TcxEditButtonsLayout l =
      CalcEditButtonsLayout(TRect{0, 0, 100, 20}, {Item(10), Item(30), Item(20, false, false)}, true);
  // Spare 40 goes 10:30 to the stretchable ones; the last of them takes the remainder.
  EXPECT_EQ(l.Places[0].Bounds.Right - l.Places[0].Bounds.Left, 20);
  // The widths add up to 60, which leaves 40 to spare. Button 0 gets 10 of it and button 1 gets
  // 30, so they grow to 20 and 60; button 2 may not stretch and stays at 20.
  EXPECT_EQ(l.Places[1].Bounds.Right - l.Places[1].Bounds.Left, 60);
  EXPECT_EQ(l.Places[2].Bounds.Right - l.Places[2].Bounds.Left, 20);
  // After stretching, 20 + 60 + 20 fills the space exactly, so the row starts at 0 and ends at 100
  // without a gap.
  EXPECT_EQ(l.Places[0].Bounds.Left, 0);
  EXPECT_EQ(l.Places[2].Bounds.Right, 100);
  // With none stretchable every button shares.
  const TcxEditButtonsLayout all = CalcEditButtonsLayout(TRect{0, 0, 60, 20}, {Item(10, false, false), Item(10, false, false)}, true);
  // Spare is 60 - 20 = 40, shared evenly between two equal widths: 10 + 20 = 30 each.
  EXPECT_EQ(all.Places[0].Bounds.Right - all.Places[0].Bounds.Left, 30);
  EXPECT_EQ(all.Places[1].Bounds.Right - all.Places[1].Bounds.Left, 30);
}

TEST(EditButtons, ShownAndTransparent) {
  // With no buttons the answer is no, whatever the mode and the two flags say.
  EXPECT_FALSE(AreEditButtonsShown(0, ebtNone, true, true));
  EXPECT_FALSE(AreEditButtonsShown(1, ebtHideInactive, false, true)) << "hot tracking does not show them";
  EXPECT_TRUE(AreEditButtonsShown(1, ebtHideInactive, true, false));
  // The two hiding modes differ in the last flag: ebtHideInactive ignores it, while
  // ebtHideUnselected shows the buttons when it is set.
  EXPECT_FALSE(AreEditButtonsShown(1, ebtHideUnselected, false, false));
  EXPECT_TRUE(AreEditButtonsShown(1, ebtHideUnselected, false, true)) << "shown while the mouse is over it";
  // ebtAlways holds even with both flags set, whereas ebtInactive gives way once the last flag is
  // true.
  EXPECT_TRUE(IsEditButtonTransparent(ebtAlways, true, true));
  EXPECT_TRUE(IsEditButtonTransparent(ebtInactive, false, false));
  EXPECT_FALSE(IsEditButtonTransparent(ebtInactive, false, true));
  EXPECT_FALSE(IsEditButtonTransparent(ebtNone, false, false));
}

TEST(EditButtons, State) {
  struct Case {
    const char* Name;
    TcxEditButtonStateParams P;
    TcxEditButtonState Expected;
  };
  auto make = [](auto setup) {
    // The defaults describe an enabled button with the mouse elsewhere, which the "away" row
    // checks as they stand.
    TcxEditButtonStateParams p;
    setup(p);
    return p;
  };
  // Being disabled beats the mouse. A press needs either the left press event itself, or the left
  // button alone still held after an earlier press. A button held without either gives normal, not
  // hot. DrawnPressed needs no mouse at all.
  const Case cases[] = {
      {"disabled", make([](auto& p) { p.Enabled = false; p.PointInside = true; }), ebsDisabled},
      {"away", make([](auto&) {}), ebsNormal},
      {"hot", make([](auto& p) { p.PointInside = true; }), ebsSelected},
      {"design time ignores the mouse", make([](auto& p) { p.PointInside = true; p.DesignTime = true; }), ebsNormal},
      {"left press", make([](auto& p) { p.PointInside = true; p.MouseButtonDown = true; p.LeftPressEvent = true; }),
       ebsPressed},
      {"held after press",
       make([](auto& p) { p.PointInside = true; p.MouseButtonDown = true; p.LeftButtonOnly = true; p.WasPressed = true; }),
       ebsPressed},
      {"right held over it", make([](auto& p) { p.PointInside = true; p.MouseButtonDown = true; }), ebsNormal},
      {"drawn pressed away from the mouse", make([](auto& p) { p.DrawnPressed = true; }), ebsPressed},
  };
  for (const Case& c : cases) EXPECT_EQ(CalcEditButtonState(c.P), c.Expected) << c.Name;
}

TEST(EditHitTest, PartIndexes) {
  // The right and bottom edges are exclusive, so x 119 is the last column inside and 120 is
  // already out.
  const TRect border{1, 1, 120, 20};
  const std::vector<TRect> buttons{TRect{103, 1, 120, 20}};
  // A result of 0 or more is the button's index, -1 is inside the border but over no button, and
  // -2 is outside altogether.
  EXPECT_EQ(CalcEditPartIndexAt(TPoint{110, 10}, border, buttons), 0);
  EXPECT_EQ(CalcEditPartIndexAt(TPoint{50, 10}, border, buttons), -1);
  EXPECT_EQ(CalcEditPartIndexAt(TPoint{0, 10}, border, buttons), -2) << "the border line itself is outside";
  EXPECT_EQ(CalcEditPartIndexAt(TPoint{120, 10}, border, buttons), -2);
}

TEST(EditViewState, StateBitsAndOffsets) {
  // When the first argument is false the result is 4 alone, whatever follows. Otherwise the second
  // argument gives 1 ahead of the third, which gives 2. With neither set, the fourth adds 8 to a
  // base of 1, making 9.
  EXPECT_EQ(CalcEditStateBits(false, false, true, true), 4);
  EXPECT_EQ(CalcEditStateBits(true, true, true, true), 1);
  EXPECT_EQ(CalcEditStateBits(true, false, true, false), 2);
  EXPECT_EQ(CalcEditStateBits(true, false, false, true), 9);
  // Only the bottom offset depends on the flag: 3 without it, 1 with it.
  EXPECT_EQ(EditDefaultContentOffsets(false), (TRect{1, 1, 1, 3}));
  EXPECT_EQ(EditDefaultContentOffsets(true), (TRect{1, 1, 1, 1}));
}

TEST(EditPaintUtils, ButtonWidths) {
  // One parameter set is changed step by step, so each check also depends on the lines before it;
  // moving one may change the expected width.
  TcxEditButtonWidthParams p;
  p.ScrollBarHeight = 17;
  EXPECT_EQ(EditButtonAutoWidth(p), 17) << "a drop-down button is as wide as a scroll bar is high";
  p.Width = 2;
  EXPECT_EQ(EditButtonAutoWidth(p), 4) << "never below the border extent";
  p.Width = 30;
  EXPECT_EQ(EditButtonAutoWidth(p), 30);
  // Back to 0, which means no fixed width. Left at 30 it would override the automatic widths
  // checked from here on.
  p.Width = 0;
  p.Kind = bkGlyph;
  p.GlyphWidth = 16;
  // The glyph's width plus the border extent: 16 + 4 = 20.
  EXPECT_EQ(EditButtonAutoWidth(p), 20);
  p.Kind = bkText;
  p.CaptionWidth = 5;
  EXPECT_EQ(EditButtonAutoWidth(p), 17) << "a short caption gives the scroll-bar height";
  p.CaptionWidth = 40;
  // The caption gets 7 pixels more: 40 + 7 = 47. For the caption of 5 above, 12 would be less than
  // 17, so the scroll-bar height was used.
  EXPECT_EQ(EditButtonAutoWidth(p), 47);
}

TEST(EditPaintUtils, ArrowHeadExtent) {
  // The head loses a pixel on each side per row until one is left: 5, 3, 1 makes three rows, and
  // 3, 1 makes two. Pointing sideways swaps width and height.
  EXPECT_EQ(ArrowHeadExtent(TSize{9, 20}, adDown), (TSize{5, 3}));
  EXPECT_EQ(ArrowHeadExtent(TSize{9, 20}, adRight), (TSize{3, 5}));
  EXPECT_EQ(ArrowHeadExtent(TSize{8, 8}, adUp), (TSize{3, 2}));
}

TEST(EditPaintUtils, ContentShiftAndFlags) {
  EXPECT_EQ(EditButtonContentShift(btsDefault), 0);
  EXPECT_EQ(EditButtonContentShift(bts3D), 4);
  EXPECT_EQ(EditButtonContentShift(btsOffice11), 2);
  // Eight bits go in but only six come out, so two of them have no counterpart in the result.
  EXPECT_EQ(DrawTextFlagsToTextOutFlags(4 | 2 | 32 | 16 | 64 | 1024 | 1 | 8), 1u | 2u | 16u | 32u | 512u | 256u);
  EXPECT_EQ(DrawTextFlagsToTextOutFlags(32), 16u);
  EXPECT_EQ(TextOutFlagsToDrawTextFlags(512 | 1), 64u | 4u);
  // Each of the six output bits is tried alone and must survive the trip there and back. The
  // opposite round trip cannot hold in general, since some input bits are dropped.
  for (unsigned f : {1u, 2u, 16u, 32u, 256u, 512u}) EXPECT_EQ(DrawTextFlagsToTextOutFlags(TextOutFlagsToDrawTextFlags(f)), f);
}

TEST(EditPaintUtils, BorderLinesAndHelpers) {
  TRect r{0, 0, 10, 8};
  // Room for one line per edge. Only as many entries as the returned count are filled, so the
  // count is checked before the entries are read.
  TRect lines[4];
  ASSERT_EQ(CalcEditBorderLines(r, cxEditBorderLeft | cxEditBorderRight, lines), 2);
  EXPECT_EQ(lines[0], (TRect{0, 0, 1, 8}));
  EXPECT_EQ(lines[1], (TRect{9, 0, 10, 8}));
  // The rectangle is passed in and changed: each drawn edge takes one pixel off, so x 0 to 10
  // becomes 1 to 9.
  EXPECT_EQ(r, (TRect{1, 0, 9, 8})) << "narrowed by 2 in width";
  EXPECT_TRUE(IsSpaceChar(L'\t'));
  // The null character counts as a space, but a vertical tab does not.
  EXPECT_TRUE(IsSpaceChar(0));
  EXPECT_FALSE(IsSpaceChar(L'\v'));
  EXPECT_EQ(ButtonIndexToShift(3), 32u);
  EXPECT_EQ(MouseButtonToShift(1), 16u);
  TRect a{1, 5, 10, 10};
  // Each side is raised on its own: left goes from 1 to 3, while top stays at 5 because the
  // minimum of 2 is lower.
  RaiseToMinimum(a, TRect{3, 2, 0, 0});
  EXPECT_EQ(a, (TRect{3, 5, 10, 10}));
}

// The correction of a hosted editor's native text, the two ways values
// compare, the owning component up a chain of owners, and the caption-layout
// switch that nothing turns on.
TEST(EditPaintUtils, ValuesOwnersAndSwitches) {
  const struct {
    bool Hosted;
    int Buttons, Fix;
  } fixes[] = {{true, 1, 1}, {true, 3, 1}, {true, 0, 0}, {false, 2, 0}};
  // The correction is 1 for a hosted editor with buttons, however many there are, and 0 otherwise.
  for (const auto& f : fixes)
    EXPECT_EQ(NativeTextContentHeightFix(f.Hosted, f.Buttons), f.Fix) << f.Hosted << " " << f.Buttons;

  // The types have to agree, so 5 and 5.0 differ both ways. The comparisons part only over empty
  // and Null, which the loose one takes as equal. An empty variant is still not the same as an
  // empty string.
  const struct {
    const char* What;
    Variant A, B;
    bool Strict, Loose;
  } values[] = {{"equal integers", Variant(5), Variant(5), true, true},
                {"other integers", Variant(5), Variant(6), false, false},
                {"an integer and an equal double", Variant(5), Variant(5.0), false, false},
                {"equal texts", Variant(String(L"a")), Variant(String(L"a")), true, true},
                {"Null and Null", Null(), Null(), true, true},
                {"empty and Null", Variant(), Null(), false, true},
                {"Null and a value", Null(), Variant(0), false, false},
                {"empty and a value", Variant(), Variant(String()), false, false}};
  for (const auto& v : values) {
    EXPECT_EQ(VariantsEqualStrict(v.A, v.B), v.Strict) << v.What;
    EXPECT_EQ(VariantsEqualLoose(v.A, v.B), v.Loose) << v.What;
    EXPECT_EQ(VariantsEqualLoose(v.B, v.A), v.Loose) << v.What << ", turned round";
  }

  TComponent form(nullptr);
  // A plain persistent object that only reports its owner. It is no component, so the search has
  // to climb past it.
  struct TOwned : TPersistent {
    explicit TOwned(TPersistent* AOwner) : Owner(AOwner) {}
    TPersistent* GetOwner() override { return Owner; }
    TPersistent* Owner;
  };
  // Declared in this order because items points at properties. The chain runs from items to
  // properties to the form, while loose has no owner, so its search ends with nullptr.
  TOwned properties(&form), items(&properties), loose(nullptr);
  EXPECT_EQ(OwningComponentOf(&items), &form) << "two steps up";
  EXPECT_EQ(OwningComponentOf(&properties), &form);
  EXPECT_EQ(OwningComponentOf(&form), &form) << "a component owns itself";
  EXPECT_EQ(OwningComponentOf(&loose), nullptr);
  EXPECT_EQ(OwningComponentOf(nullptr), nullptr);

  EXPECT_FALSE(IsAlternateCaptionLayout());
}

}  // namespace
