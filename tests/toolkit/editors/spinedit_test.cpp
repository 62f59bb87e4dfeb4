// The spin editor's numbers: stepping in the three limit modes, the value
// type's limits, typed text read as a number, typed characters, the check on
// leaving the editor, and where the spin buttons go.
#include <gtest/gtest.h>

#include <limits>

#include "SysUtils.h"
#include "cxEditConsts.h"
#include "cxSpinEditLayout.h"
#include "cxSpinEditValues.h"

namespace {

// Cuts each wide character to a char, which is enough for the plain text of the table rows shown
// in failure messages.
std::string Narrow(const String& S) { return std::string(S.begin(), S.end()); }

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// Builds a range with both bounds switched on; the value type and the increments keep their
// defaults. The step table relies on those defaults, which are 1 for Up and Down and 10 for
// PageUp.
TcxSpinEditRange IntRange(double Min, double Max, bool Wrap = false) {
  TcxSpinEditRange R;
  // The two flags switch the lower and the upper bound on, each for itself; a bound whose flag is
  // false is ignored whatever its number.
  R.Bounds = {true, true, Min, Max};
  R.WrapAround = Wrap;
  return R;
}

// Tests here change the decimal separator, which is global, so the format settings are saved
// before each test and restored after it.
class SpinEditValues : public ::testing::Test {
 protected:
  void SetUp() override { FSaved = FormatSettings(); }
  // gtest calls this even when an ASSERT has ended the test body early, so a failing test does not
  // pass its separator on to the next.
  void TearDown() override { FormatSettings() = FSaved; }
  TFormatSettings FSaved;
};

struct TStepCase {
  const char* Name;
  double Min, Max;
  bool Wrap;
  int64_t From;
  // A value from 0 to 3 names one of the spin kinds; any other value is a step of that many units,
  // so steps of 0 to 3 units cannot be written this way.
  int Kind;
  // Tells whether a value comes back at all, not whether it differs: Up from 10 at the bound gives
  // true with 10 again.
  bool Changes;
  // Read only when Changes is true.
  int64_t To;
};

// Without wrapping, a step stops at the bound. With wrapping, the range is a ring of Max - Min + 1
// values, 11 for 0 to 10: 8 plus 10 is 18, less 11 is 7; 8 plus 30 is 38, less 33 is 5; 8 minus 30
// is -22, which comes round to 0. A start outside the range goes to the nearer bound when stepping
// toward it; stepping away gives nothing, or the far bound when wrapping.
TEST_F(SpinEditValues, IntegerStepsStopWrapOrRefuseAtTheBounds) {
  const TStepCase kCases[] = {
      {"5 Up", 0, 10, false, 5, cxSpinForward, true, 6},
      {"6 PageUp stops at the bound", 0, 10, false, 6, cxSpinFastForward, true, 10},
      {"10 Up at the bound", 0, 10, false, 10, cxSpinForward, true, 10},
      {"0 Down at the bound", 0, 10, false, 0, cxSpinBackward, true, 0},
      {"wrap: 10 Up", 0, 10, true, 10, cxSpinForward, true, 0},
      {"wrap: 0 Down", 0, 10, true, 0, cxSpinBackward, true, 10},
      {"wrap: 8 PageUp", 0, 10, true, 8, cxSpinFastForward, true, 7},
      {"wrap: 2 minus 5", 0, 10, true, 2, -5, true, 8},
      {"wrap: 8 plus 5", 0, 10, true, 8, 5, true, 2},
      {"wrap: 8 plus 30 stays in range", 0, 10, true, 8, 30, true, 5},
      {"wrap: 8 minus 30 stays in range", 0, 10, true, 8, -30, true, 0},
      {"below: Up lands on the minimum", 5, 10, false, 3, cxSpinForward, true, 5},
      {"below: Down finds nothing", 5, 10, false, 3, cxSpinBackward, false, 0},
      {"below: Down wraps to the maximum", 5, 10, true, 3, cxSpinBackward, true, 10},
      {"above: Down lands on the maximum", 5, 10, false, 12, cxSpinBackward, true, 10},
      {"above: Up finds nothing", 5, 10, false, 12, cxSpinForward, false, 0},
      {"above: Up wraps to the minimum", 5, 10, true, 12, cxSpinForward, true, 5},
      {"negative range wraps", -10, -5, true, -5, cxSpinForward, true, -10},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    TcxSpinEditRange R = IntRange(c.Min, c.Max, c.Wrap);
    TcxSpinNumber Out;
    bool Has;
    // Kinds beyond 0..3 stand for a step of that many units.
    if (c.Kind >= 0 && c.Kind <= 3) Has = R.CalcNewValue(TcxSpinNumber::OfInt(c.From), c.Kind, Out);
    else Has = R.AddDelta(TcxSpinNumber::OfInt(c.From), c.Kind, Out);
    // Out means something only when a value came back, so a mismatch ends the test before it is
    // read.
    ASSERT_EQ(Has, c.Changes);
    if (Has) {
      EXPECT_EQ(Out, TcxSpinNumber::OfInt(c.To));
    }
  }
}

// The third mode: with LimitsSpin off and no wrapping, 5 plus 10 gives no value, where the default
// mode would stop at 10. A step that stays inside the range works as usual.
TEST_F(SpinEditValues, RefusingModeGivesNoValuePastABound) {
  TcxSpinEditRange R = IntRange(0, 10);
  R.LimitsSpin = false;
  EXPECT_EQ(R.GetSpinLimitMode(), cxSpinLimitRefuse);
  TcxSpinNumber Out;
  EXPECT_FALSE(R.CalcNewValue(TcxSpinNumber::OfInt(5), cxSpinFastForward, Out));
  ASSERT_TRUE(R.CalcNewValue(TcxSpinNumber::OfInt(5), cxSpinForward, Out));
  EXPECT_EQ(Out.Int, 6);
}

// Sums near the ends of the 64-bit type must stop at the limit or wrap on purpose, since signed
// overflow is undefined in C++.
TEST_F(SpinEditValues, TheTypeLimitsNeverOverflow) {
  TcxSpinEditRange R;  // no bounds: the whole 64-bit range
  TcxSpinNumber Out;
  // With no bounds set, the limit of the type takes the place of the bound, and the step still
  // reports a value.
  ASSERT_TRUE(R.CalcNewValue(TcxSpinNumber::OfInt(kMax64), cxSpinForward, Out));
  EXPECT_EQ(Out.Int, kMax64);
  ASSERT_TRUE(R.CalcNewValue(TcxSpinNumber::OfInt(kMin64), cxSpinFastBackward, Out));
  EXPECT_EQ(Out.Int, kMin64);
  // 1e30 is cut to the largest 64-bit integer, so -5 plus the step gives kMax64 - 5, which still
  // fits because the start is negative.
  R.Increment = 1e30;  // a step far beyond the type saturates
  ASSERT_TRUE(R.CalcNewValue(TcxSpinNumber::OfInt(-5), cxSpinForward, Out));
  EXPECT_EQ(Out.Int, kMax64 - 5);
  // Wrapping round the whole range goes from the top to the bottom.
  R.Increment = 1;
  R.WrapAround = true;
  ASSERT_TRUE(R.CalcNewValue(TcxSpinNumber::OfInt(kMax64), cxSpinForward, Out));
  EXPECT_EQ(Out.Int, kMin64);
  ASSERT_TRUE(R.CalcNewValue(TcxSpinNumber::OfInt(kMin64), cxSpinBackward, Out));
  EXPECT_EQ(Out.Int, kMax64);
  // Distances from far below zero to a bound far above it are clipped, not wrapped.
  TcxSpinEditRange Wide = IntRange(-9e18, 9e18);
  // From -9e18 up to 9e18 is 1.8e19, about twice what the type holds, so the distance is cut to
  // the maximum. The flag picks the upper bound when true and the lower when false.
  EXPECT_EQ(Wide.BoundDistance(TcxSpinNumber::OfInt(-9000000000000000000), true).Int, kMax64);
  EXPECT_EQ(Wide.BoundDistance(TcxSpinNumber::OfInt(9000000000000000000), false).Int, kMin64);
}

// An integer editor rounds its increment before stepping, and a half goes to the even neighbour:
// 1.5 and 2.5 both become 2, while 0.5 becomes 0.
TEST_F(SpinEditValues, IntegerIncrementsRoundHalvesToEven) {
  const struct {
    double Increment;
    int64_t Step;
  } kCases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {3.49, 3}};
  for (const auto& c : kCases) {
    TcxSpinEditRange R;
    R.Increment = c.Increment;
    EXPECT_EQ(R.GetSpinIncrement(cxSpinForward), double(c.Step)) << c.Increment;
  }
  TcxSpinEditRange R;
  R.Increment = 0.5;
  TcxSpinNumber Out;
  // The step of 0.5 rounds to 0, so the value stays 7, yet the call still reports that it has a
  // value.
  ASSERT_TRUE(R.CalcNewValue(TcxSpinNumber::OfInt(7), cxSpinForward, Out));
  EXPECT_EQ(Out.Int, 7);
  // Only the kinds 0 to 3 have an increment; the numbers just outside on either side must raise.
  EXPECT_THROW(R.GetIncrement(4), EdxException);
  EXPECT_THROW(R.GetIncrement(-1), EdxException);
  // Bounds in an integer editor round the same way.
  TcxSpinEditRange B = IntRange(0.5, 10.5);
  // 0.5 goes down to 0 and 10.5 to 10, both even.
  EXPECT_EQ(B.GetEffectiveMinValue().Int, 0);
  EXPECT_EQ(B.GetEffectiveMaxValue().Int, 10);
}

// Float steps keep their fraction and use the same ring rule as integers, with the extra unit past
// Max treated as part of the other bound.
TEST_F(SpinEditValues, FloatsStepAndWrapInRange) {
  TcxSpinEditRange R = IntRange(0, 1, true);
  // IntRange leaves the type as integer, so it has to be switched before a fraction is used as
  // increment.
  R.ValueType = vtFloat;
  R.Increment = 0.25;
  TcxSpinNumber Out;
  ASSERT_TRUE(R.CalcNewValue(TcxSpinNumber::OfFloat(0.5), cxSpinForward, Out));
  EXPECT_DOUBLE_EQ(Out.Float, 0.75);
  // The ring has Max - Min + 1 units as for integers; a step ending in the unit
  // past Max goes on to the other bound, so no value leaves the range.
  const struct {
    // The ring for 0 to 1 is 2 units long. 0.5 plus 0.75 is 1.25, which lies in the unit past Max
    // and gives 0; 0.5 plus 1.75 is 2.25, less 2 is 0.25; 0 minus 0.25 falls below Min and gives
    // 1.
    double From, Increment, To;
  } kWraps[] = {{1, 0.25, 0}, {0.5, 0.75, 0}, {0, -0.25, 1}, {0.5, 1.75, 0.25}, {1, 1, 0}};
  for (const auto& w : kWraps) {
    R.Increment = w.Increment;
    ASSERT_TRUE(R.CalcNewValue(TcxSpinNumber::OfFloat(w.From), cxSpinForward, Out));
    EXPECT_DOUBLE_EQ(Out.Float, w.To) << w.From << " + " << w.Increment;
  }
  TcxSpinEditRange Free;
  Free.ValueType = vtFloat;
  // With no bounds, a float value at the type's limit of 1.7E308 stays there when stepped up.
  ASSERT_TRUE(Free.CalcNewValue(TcxSpinNumber::OfFloat(1.7E308), cxSpinForward, Out));
  EXPECT_EQ(Out.Float, 1.7E308);
  EXPECT_EQ(Free.GetTypeLimit(true).Float, -1.7E308);
}

// Text is read by the rules of the value type and the current decimal separator. With ',' set,
// "1,5" is a float and "1.5" is not; an integer may be hexadecimal after '$', so "$10" is 16, but
// may not have an exponent. Empty text, a lone sign and numbers too large for the type are
// refused.
TEST_F(SpinEditValues, TextBecomesANumberThroughTheRuntime) {
  FormatSettings().DecimalSeparator = L',';
  const struct {
    TcxSpinEditValueType Type;
    const wchar_t* Text;
    bool Ok;
    double Value;
  } kCases[] = {
      {vtInt, L"42", true, 42},         {vtInt, L"-7", true, -7},          {vtInt, L"$10", true, 16},
      {vtInt, L"1e3", false, 0},        {vtInt, L"1,5", false, 0},         {vtInt, L"", false, 0},
      {vtInt, L"-", false, 0},          {vtInt, L"99999999999999999999", false, 0},
      {vtFloat, L"1,5", true, 1.5},     {vtFloat, L"1e3", true, 1000},     {vtFloat, L"1.5", false, 0},
      {vtFloat, L"1e309", false, 0},    {vtFloat, L"-1,8e308", false, 0},  {vtFloat, L"abc", false, 0},
  };
  for (const auto& c : kCases) {
    TcxSpinEditRange R;
    R.ValueType = c.Type;
    TcxSpinNumber V;
    const bool Ok = R.TextToNumber(c.Text, V);
    EXPECT_EQ(Ok, c.Ok) << Narrow(c.Text);
    // The value is compared only when both sides say the text is a number; a disagreement has
    // already been reported above.
    if (Ok && c.Ok) {
      // AsDouble lets the integer and the float rows share one Value column.
      EXPECT_EQ(V.AsDouble(), c.Value) << Narrow(c.Text);
    }
  }
}

// Checks one character at a time and knows nothing of the text around it, so 'e' passes in an
// integer editor although TextToNumber refuses "1e3" there.
TEST_F(SpinEditValues, TypedCharactersFollowTheValueTypeAndCanEdit) {
  FormatSettings().DecimalSeparator = L',';
  // A typed '.' becomes the locale's decimal separator, so the key works whichever character the
  // locale uses; other characters come back unchanged.
  EXPECT_EQ(SpinEditKeyChar(L'.'), L',');
  EXPECT_EQ(SpinEditKeyChar(L','), L',');
  EXPECT_EQ(SpinEditKeyChar(L'5'), L'5');
  const struct {
    TcxSpinEditValueType Type;
    // CanEdit comes first: with HasOnGetValue set, 'x' is let through, but not when CanEdit is
    // false. Character 3 passes even then, while character 8 does not.
    bool CanEdit, HasOnGetValue;
    wchar_t Ch;
    bool Valid;
  } kCases[] = {
      {vtInt, true, false, L'x', false},  {vtInt, true, false, L'7', true},   {vtInt, true, false, L'e', true},
      {vtInt, true, false, L',', false},  {vtFloat, true, false, L',', true}, {vtFloat, true, false, L'E', true},
      {vtInt, true, false, 8, true},      {vtInt, false, false, L'7', false}, {vtInt, false, false, 8, false},
      {vtInt, false, false, 3, true},     {vtInt, true, true, L'x', true},    {vtInt, false, true, L'x', false},
      {vtInt, true, false, L'#', true},
  };
  for (const auto& c : kCases) {
    TcxSpinEditRange R;
    R.ValueType = c.Type;
    // '#' belongs to no number and passes because it is in the last argument. The character is
    // printed as a code, since 3 and 8 are control characters.
    EXPECT_EQ(R.IsValidCharForData(c.Ch, c.CanEdit, c.HasOnGetValue, L"#"), c.Valid) << int(c.Ch) << " " << c.CanEdit;
  }
}

// Text past a bound is corrected when Raise is false and refused with a message when it is true:
// "50" becomes "10" or the out-of-bounds error. Text that is no number is refused either way, and
// Raise only decides whether there is a message. Empty text becomes "0".
TEST_F(SpinEditValues, LeavingTheEditorCorrectsOrRefusesTheText) {
  TcxSpinEditRange R;
  // Only the upper bound is on. The 0 for the lower one is ignored, which is why "-3" is accepted
  // as it stands.
  R.Bounds = {false, true, 0, 10};
  const struct {
    const wchar_t* Text;
    bool Raise;
    bool Ok;
    // Null in the rows that are refused, where no display text is compared.
    const wchar_t* Display;
    const TResStringRec* Error;
  } kCases[] = {
      {L"50", false, true, L"10", nullptr},
      {L"50", true, false, nullptr, &cxSEditValueOutOfBounds},
      {L"-", false, false, nullptr, nullptr},
      {L"-", true, false, nullptr, &cxSSpinEditInvalidNumericValue},
      {L"$A", true, true, L"10", nullptr},
      {L"", false, true, L"0", nullptr},
      {L"-3", false, true, L"-3", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(Narrow(c.Text));
    // Starts with old text so that the last check proves ValidateText clears Error when there is
    // nothing to report.
    String Display, Error = L"old";
    ASSERT_EQ(R.ValidateText(c.Text, c.Raise, Display, Error), c.Ok);
    if (c.Ok) {
      EXPECT_EQ(Display, c.Display);
    }
    EXPECT_EQ(Error, c.Error ? LoadResString(c.Error) : String());
  }
  // The rows compare Error with the same resource, so a wrong text there would go unnoticed; this
  // checks the wording itself.
  EXPECT_EQ(LoadResString(&cxSEditValueOutOfBounds), L"Value out of bounds");
}

// --- The spin buttons ----------------------------------------------------------------------

TEST(SpinEditLayout, ButtonsTakeTheirPlacesInEachLayout) {
  // An area 100 wide and 21 high. The same sizes serve all three layouts below, with only
  // Delimiter and BottomCorrection changed between them, so the order of the blocks matters.
  const TRect Area{0, 0, 100, 21};
  TcxSpinButtonSizes S;
  S.W = 15;
  S.Wh = PlainSpinButtonWidth(4);
  // The width of the large-step button is worked out from that of the plain one, so Wh must be set
  // first: 13 gives 20 here.
  S.Wf = FastSpinButtonWidth(S.Wh, false, 0);
  EXPECT_EQ(S.Wh, 13);
  EXPECT_EQ(S.Wf, 20);
  EXPECT_EQ(FastSpinButtonWidth(12, true, 17), 19);
  EXPECT_EQ(SkinSpinButtonWidth(17, 4), 12);
  S.Delimiter = 1;
  // Vertical, native: 10 + 1 + 10 in 21 pixels, one column of width W.
  auto V = PlaceSpinButtons(Area, sbpVert, false, S);
  EXPECT_EQ(V.Count, 2);
  // Up covers rows 0 to 9 and down 11 to 20; row 10 is left for the delimiter. The column is W
  // wide, so it starts at 100 - 15 = 85, where the text area ends.
  EXPECT_EQ(V.Bounds[cxSpinForward], (TRect{85, 0, 100, 10}));
  EXPECT_EQ(V.Bounds[cxSpinBackward], (TRect{85, 11, 100, 21}));
  EXPECT_EQ(V.TextArea, (TRect{0, 0, 85, 21}));
  S.Delimiter = 0;
  // Left and right: large decrement, decrement, the text, increment, large increment.
  auto LR = PlaceSpinButtons(Area, sbpHorzLeftRight, true, S);
  EXPECT_EQ(LR.Bounds[cxSpinFastBackward], (TRect{0, 0, 20, 21}));
  EXPECT_EQ(LR.Bounds[cxSpinBackward], (TRect{20, 0, 33, 21}));
  // The text gets what the buttons leave: 20 + 13 = 33 on each side, so it runs from 33 to 67.
  EXPECT_EQ(LR.TextArea, (TRect{33, 0, 67, 21}));
  EXPECT_EQ(LR.Bounds[cxSpinForward], (TRect{67, 0, 80, 21}));
  EXPECT_EQ(LR.Bounds[cxSpinFastForward], (TRect{80, 0, 100, 21}));
  // Right: the text, large decrement, decrement, increment, large increment;
  // with the bottom correction only the right-hand decrement keeps the full height.
  S.BottomCorrection = true;
  auto HR = PlaceSpinButtons(Area, sbpHorzRight, true, S);
  EXPECT_EQ(HR.Bounds[cxSpinFastForward], (TRect{80, 0, 100, 20}));
  EXPECT_EQ(HR.Bounds[cxSpinForward], (TRect{67, 0, 80, 20}));
  // This button reaches 21, while the other three end one pixel higher at 20.
  EXPECT_EQ(HR.Bounds[cxSpinBackward], (TRect{54, 0, 67, 21}));
  EXPECT_EQ(HR.Bounds[cxSpinFastBackward], (TRect{34, 0, 54, 20}));
  // The four buttons take 20 + 13 + 13 + 20 = 66 pixels on the right, which leaves 34 for the
  // text.
  EXPECT_EQ(HR.TextArea, (TRect{0, 0, 34, 21}));
}

// The sides a flat spin button draws: toward the text and toward its
// neighbours, never along the editor's border.
TEST(SpinEditLayout, FlatBordersFaceOnlyTheTextAndTheOtherButtons) {
  constexpr unsigned L = cxEditBorderLeft, T = cxEditBorderTop, R = cxEditBorderRight, B = cxEditBorderBottom;
  struct TCase {
    TcxSpinEditButtonsPosition Position;
    bool Fast;
    int Kind;
    // Text holds the sides that face the text and Neighbours those that face another button. The
    // up button between the two large ones has L, R and B as neighbours and no T, because its top
    // lies along the editor's border.
    unsigned Text, Neighbours;
  } cases[] = {
      // text | up over down
      {sbpVert, false, cxSpinForward, L, B},
      {sbpVert, false, cxSpinBackward, L, T},
      // text | large decrement | up over down | large increment
      {sbpVert, true, cxSpinFastBackward, L, R},
      {sbpVert, true, cxSpinForward, 0, L | R | B},
      {sbpVert, true, cxSpinBackward, 0, L | R | T},
      {sbpVert, true, cxSpinFastForward, 0, L},
      // text | decrement | increment
      {sbpHorzRight, false, cxSpinBackward, L, R},
      {sbpHorzRight, false, cxSpinForward, 0, L},
      // text | large decrement | decrement | increment | large increment
      {sbpHorzRight, true, cxSpinFastBackward, L, R},
      {sbpHorzRight, true, cxSpinBackward, 0, L | R},
      {sbpHorzRight, true, cxSpinForward, 0, L | R},
      {sbpHorzRight, true, cxSpinFastForward, 0, L},
      // decrement | text | increment
      {sbpHorzLeftRight, false, cxSpinBackward, R, 0},
      {sbpHorzLeftRight, false, cxSpinForward, L, 0},
      // large decrement | decrement | text | increment | large increment
      {sbpHorzLeftRight, true, cxSpinFastBackward, 0, R},
      {sbpHorzLeftRight, true, cxSpinBackward, R, L},
      {sbpHorzLeftRight, true, cxSpinForward, L, R},
      {sbpHorzLeftRight, true, cxSpinFastForward, 0, L},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << int(c.Position) << " fast " << c.Fast << " kind " << c.Kind);
    // The two sets come back apart, so a side reported in the wrong one fails even if their sum is
    // right.
    const TcxSpinButtonSides Sides = SpinButtonBorderSides(c.Kind, c.Position, c.Fast);
    EXPECT_EQ(Sides.Text, c.Text);
    EXPECT_EQ(Sides.Neighbours, c.Neighbours);
  }
}

// Native parts and skin kinds follow different rules for the large-step buttons of the vertical
// layout: the native part is the horizontal one, 3 or 4, while the skin uses the same up and down
// kinds as a vertical button.
TEST(SpinEditLayout, PartsStatesAndSkinKinds) {
  EXPECT_EQ(SpinButtonNativePart(cxSpinForward, sbpVert, true), 1);
  EXPECT_EQ(SpinButtonNativePart(cxSpinBackward, sbpVert, true), 2);
  EXPECT_EQ(SpinButtonNativePart(cxSpinForward, sbpHorzRight, true), 3);
  EXPECT_EQ(SpinButtonNativePart(cxSpinBackward, sbpHorzLeftRight, true), 4);
  EXPECT_EQ(SpinButtonNativePart(cxSpinFastForward, sbpVert, true), 3);
  EXPECT_EQ(SpinButtonNativePart(cxSpinFastBackward, sbpVert, true), 4);
  // With the last argument false there is no native part, and 0 says so.
  EXPECT_EQ(SpinButtonNativePart(cxSpinForward, sbpVert, false), 0);
  // The states do not map in order: 0 gives 4, 2 gives 3 and 3 gives 2, so the number cannot be
  // passed on as it is.
  EXPECT_EQ(SpinButtonNativeState(0), 4);
  EXPECT_EQ(SpinButtonNativeState(2), 3);
  EXPECT_EQ(SpinButtonNativeState(3), 2);
  EXPECT_EQ(SpinButtonSkinKind(cxSpinFastForward, sbpVert), cxbkSpinUpBtn);
  EXPECT_EQ(SpinButtonSkinKind(cxSpinFastBackward, sbpVert), cxbkSpinDownBtn);
  EXPECT_EQ(SpinButtonSkinKind(cxSpinBackward, sbpHorzRight), cxbkSpinLeftBtn);
  EXPECT_EQ(SpinButtonSkinKind(cxSpinForward, sbpHorzLeftRight), cxbkSpinRightBtn);
}

}  // namespace
