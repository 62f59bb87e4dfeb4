// The mask editor's modes over a simulated edit buffer: keystroke scripts in
// the standard and the regular-expression modes, what is valid, the compile
// error of a bad expression, and which kind changes clear the mask.
#include <gtest/gtest.h>

#include "SysUtils.h"
#include "cxMaskEditModes.h"
#include "maskmodes_test_support.h"

namespace {

using maskmodes::Narrow;
using maskmodes::TFakeHost;

// Each table row describes one complete editing session: a mask, the keys pressed, and what the
// edit must show afterwards. The table test drives a mode through a fake host that passes keys to
// the mode and carries out the edits the mode asks for or lets through. The other tests need no
// host and call a mode, or the free functions on masks and texts, directly with literal strings.
struct TScript {
  TcxEditMaskKind Kind;
  const wchar_t* Mask;
  // Plain characters are typed; a letter in angle brackets is an editing key, read by
  // TFakeHost::Script.
  const char* Keys;
  // A selection appears in brackets and a bare caret as a bar, so each row checks text and
  // position together.
  const char* Shown;
  int Beeps;
};

TEST(MaskEditModes, KeystrokeScripts) {
  // The 00:00 row expects a colon in its result, so the time separator is fixed here instead of
  // being left to the machine's locale.
  FormatSettings().TimeSeparator = L':';
  const TScript kScripts[] = {
      // Standard: overwrite editing with a one-character block cursor.
      {emkStandard, L"000", "", "[_]__", 0},
      {emkStandard, L"000", "12", "12[_]", 0},
      {emkStandard, L"000", "12<B>", "1[_]_", 0},
      {emkStandard, L"000", "<B>", "[_]__", 0},
      {emkStandard, L"000", "a", "[_]__", 0},  // refused without a sound
      {emkStandard, L"00:00", "1234", "12:34|", 0},
      {emkStandard, L"00-00", "12", "12-[_]_", 0},
      {emkStandard, L"00-00", "1<R>", "1_-[_]_", 0},
      {emkStandard, L"00-00", "123<L>", "12-[3]_", 0},
      {emkStandard, L"00-00", "123<L><L>", "1[2]-3_", 0},
      {emkStandard, L"(000)", "<E><H>", "([_]__)", 0},
      {emkStandard, L"00-00", "1234<H><D>", "[_]2-34", 0},
      // Regular expression: insert editing that keeps a prefix of a match.
      {emkRegExpr, L"\\d[A-Z]", "A", "|", 1},
      {emkRegExpr, L"\\d[A-Z]", "1A", "1A|", 0},
      {emkRegExpr, L"\\d[A-Z]", "1A<H><D>", "|", 0},  // A alone does not fit: it goes too
      {emkRegExpr, L"\\d\\d-\\d\\d", "123", "12|", 1},
      {emkRegExpr, L"\\d\\d-\\d\\d", "12-34", "12-34|", 0},
      {emkRegExpr, L"\\d+", "123<L><B>", "1|3", 0},
      {emkRegExpr, L"\\d+", "123<H><R><R><D>", "12|", 0},
      {emkRegExpr, L"[a-c]x", "bx<H>z", "|bx", 1},
      {emkRegExpr, L"ab|cd", "a<B>c", "c|", 0},
      {emkRegExpr, L"a\\d*b", "a12b<L><L><B>", "a|2b", 0},
      {emkRegExpr, L"\\d[A-Z]", "1A<H><r>2", "2|A", 0},
      {emkRegExpr, L"\\d[A-Z]", "1A<H><r>B", "[1]A", 1},  // refused: the selection stays
      {emkRegExpr, L"\\d[A-Z]", "1A<H><r><r>7", "7|", 0},
      // Extended: forced characters come by themselves and go with their neighbour.
      {emkRegExprEx, L"\\d\\d-\\d\\d", "12", "12-|", 0},
      {emkRegExprEx, L"\\d\\d-\\d\\d", "12<B>", "1|", 0},
      {emkRegExprEx, L"\\d\\d-\\d\\d", "1234<L><L>", "12-|34", 0},
      {emkRegExprEx, L"\\d\\d-\\d\\d", "1234<L><L><L>", "1|2-34", 0},
      {emkRegExprEx, L"\\d\\d-\\d\\d", "123<L><L><R>", "12-|3", 0},
      {emkRegExprEx, L"\\d\\d-\\d\\d", "123<H><R><D>", "1|3-", 0},  // the 3 moves up and forces the separator again,
      {emkRegExprEx, L"x\\d", "", "|x", 0},
      {emkRegExprEx, L"x\\d", "<H><D>", "|x", 1},  // the forced prefix stays, with a beep
      {emkRegExprEx, L"x\\d", "<E>5", "x5|", 0},
      {emkRegExprEx, L"x\\d", "<E>5<B><B>", "x|", 1},
      {emkRegExprEx, L"x\\d", "<E>a", "x|", 1},
      {emkRegExprEx, L"\\d\\d-\\d\\d", "1234<H><r>9", "9|2-34", 0},
      // A selection from 0 starts behind the forced head: the head stays.
      {emkRegExprEx, L"'X'\\d\\d", "<E>12<H><r><r><r>5", "X5|", 0},
      {emkRegExprEx, L"'X'\\d\\d", "<E>12<H><r><r><r><B>", "X|", 0},
      {emkRegExprEx, L"'X'\\d\\d", "<E>12<H><r><r><r><D>", "X|", 0},
      {emkRegExprEx, L"'X'\\d\\d", "<E>12<H><r>7", "X7|", 0},
      {emkRegExprEx, L"'X'\\d\\d", "<E>12<H><r><D>", "X|12", 1},
  };
  for (const auto& s : kScripts) {
    SCOPED_TRACE(Narrow(s.Mask) + " " + s.Keys);
    // A fresh host for each row keeps text, selection and beep count from carrying over. It is
    // declared before the mode, which holds its address, and so is destroyed after it.
    TFakeHost Host;
    TcxMaskEditModeOptions Options;
    Options.BeepOnError = true;
    auto Mode = CreateMaskEditMode(s.Kind, &Host, Options);
    // Host and mode point at each other. This link must be made before the first text is set,
    // because the host calls Mode->TakeText there without checking the pointer.
    Host.Mode = Mode.get();
    Mode->Compile(s.Mask);
    // The host puts a bare caret at 0 and then calls TakeText, so the block cursor in the row with
    // no keys, "[_]__", is the mode's own doing.
    Host.SetInternalDisplayValue(Mode->GetFormattedText(String(), true));
    // For example, "1A<H><r>2" types 1A, goes Home, selects the 1 with Shift+Right and types 2
    // over it, leaving "2|A".
    Host.Script(s.Keys);
    EXPECT_EQ(Host.Shown(), s.Shown);
    EXPECT_EQ(Host.Beeps, s.Beeps);
  }
}

TEST(MaskEditModes, ValidityAndConversions) {
  TcxMaskEditModeOptions Options;
  auto Standard = CreateMaskEditMode(emkStandard, nullptr, Options);
  Standard->Compile(L"00-00;0");
  EXPECT_EQ(Narrow(Standard->GetFormattedText(L"1234", false)), "12-34");
  EXPECT_EQ(Narrow(Standard->GetStrippedText(L"12-34", true)), "1234");
  EXPECT_TRUE(Standard->IsFullValidText(L"12-34"));
  EXPECT_FALSE(Standard->IsFullValidText(L"12-3_"));
  EXPECT_FALSE(Standard->IsFullValidText(L"__-__"));
  // The option is changed on the live mode, after Compile, and the blank text refused just above
  // now passes. It must stay with this mode: Regex is created later from the same Options and
  // still has to refuse "1".
  Standard->Options().IgnoreMaskBlank = true;
  EXPECT_TRUE(Standard->IsFullValidText(L"__-__"));
  EXPECT_TRUE(Standard->NeedsUpdate());

  auto Regex = CreateMaskEditMode(emkRegExpr, nullptr, Options);
  Regex->Compile(L"\\d[A-Z]");
  EXPECT_EQ(Regex->ServedMaskKind(), emkRegExpr);
  // Empty text is accepted although the expression itself needs two characters.
  EXPECT_TRUE(Regex->IsFullValidText(L""));
  EXPECT_TRUE(Regex->IsFullValidText(L"1B"));
  EXPECT_FALSE(Regex->IsFullValidText(L"1"));
  EXPECT_FALSE(Regex->IsFullValidText(L"A1"));
  // Characters that do not fit are dropped and the rest kept: x, y and z go, 1 and B stay. The
  // lower-case y does not fit the range [A-Z], while the single letter A further down accepts a.
  EXPECT_EQ(Narrow(Regex->GetFormattedText(L"x1yBz", false)), "1B");
  Regex->Options().IgnoreMaskBlank = true;
  EXPECT_TRUE(Regex->IsFullValidText(L"1"));
  // Letters compare without case by default and take the expression's case.
  auto Letter = CreateMaskEditMode(emkRegExpr, nullptr, Options);
  Letter->Compile(L"\\dA");
  EXPECT_TRUE(Letter->IsFullValidText(L"1a"));
  EXPECT_EQ(Narrow(Letter->GetFormattedText(L"1a", false)), "1A");
  // Compile is deliberately not called: without an expression no character is kept.
  auto Uncompiled = CreateMaskEditMode(emkRegExpr, nullptr, Options);
  EXPECT_EQ(Narrow(Uncompiled->GetFormattedText(L"abc", false)), "");
}

TEST(MaskEditModes, TheExtendedModeCountsItsForcedPrefixAsEmpty) {
  TcxMaskEditModeOptions Options;
  auto Mode = CreateMaskEditMode(emkRegExprEx, nullptr, Options);
  Mode->Compile(L"x\\d-\\d");
  EXPECT_EQ(Mode->ServedMaskKind(), emkRegExprEx);
  EXPECT_EQ(Narrow(Mode->GetEmptyString()), "x");
  // The forced x alone counts as an untouched field and is valid, while a truly empty string is
  // not, since the prefix is missing.
  EXPECT_TRUE(Mode->IsFullValidText(L"x"));
  EXPECT_FALSE(Mode->IsFullValidText(L""));
  EXPECT_FALSE(Mode->IsFullValidText(L"x5"));
  EXPECT_TRUE(Mode->IsFullValidText(L"x5-6"));
  // After x5 only the hyphen can follow, so formatting appends it.
  EXPECT_EQ(Narrow(Mode->GetFormattedText(L"x5", false)), "x5-");
}

TEST(MaskEditModes, ABadExpressionNamesTheEnginesCause) {
  TcxMaskEditModeOptions Options;
  try {
    CheckEditMask(emkRegExpr, L"(a", Options);
    // Reached only if the bad expression was accepted without an exception.
    FAIL() << "no error";
  } catch (const EcxMaskEditError& E) {
    const std::string Message = Narrow(E.Message());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(Message.rfind("Regular expression errors:\r\n", 0), 0u) << Message;
    EXPECT_NE(Message.find("Missing ')'"), std::string::npos) << Message;
  }
  EXPECT_NO_THROW(CheckEditMask(emkRegExpr, L"(a)", Options));
  EXPECT_NO_THROW(CheckEditMask(emkStandard, L"(a", Options));  // a standard mask has no syntax errors
}

TEST(MaskEditModes, TheChangedRunIsWhatLiesBetweenTheCommonEnds) {
  struct TCase {
    const wchar_t* Current;
    const wchar_t* New;
    // Start and Length refer to Current: that many characters from Start give way to Replacement.
    // From "12:__" to "12:3_" the common start is 3 long and the common end 1, which leaves one
    // character to replace with "3".
    size_t Start, Length;
    const wchar_t* Replacement;
  };
  // In "aaa" to "aa" the common start takes both letters of the new text first, and the common end
  // may not count them again, so the run is the one letter at 2.
  for (const TCase& c : {TCase{L"12:__", L"12:3_", 3, 1, L"3"}, TCase{L"12", L"12-", 2, 0, L"-"},
                         TCase{L"12-3", L"12", 2, 2, L""}, TCase{L"", L"__:__", 0, 0, L"__:__"},
                         TCase{L"aaa", L"aa", 2, 1, L""}, TCase{L"1_1", L"111", 1, 1, L"1"}}) {
    SCOPED_TRACE(std::string(c.Current, c.Current + wcslen(c.Current)) + " -> " +
                 std::string(c.New, c.New + wcslen(c.New)));
    TcxChangedRun run;
    // An assertion, because the fields of run mean nothing when no change is found.
    ASSERT_TRUE(FindChangedRun(c.Current, c.New, run));
    EXPECT_EQ(run.Start, c.Start);
    EXPECT_EQ(run.Length, c.Length);
    EXPECT_EQ(run.Replacement, String(c.Replacement));
  }
  TcxChangedRun run;
  // Equal texts have no run, which is reported by the return value.
  EXPECT_FALSE(FindChangedRun(L"12:34", L"12:34", run));
}

TEST(MaskEditModes, KindsAndBlankMasks) {
  EXPECT_TRUE(MaskKindChangeClearsMask(emkStandard, emkRegExpr));
  EXPECT_TRUE(MaskKindChangeClearsMask(emkRegExprEx, emkStandard));
  // Both regular-expression kinds read the same mask syntax, so a switch between them keeps the
  // mask; crossing to or from the standard kind clears it.
  EXPECT_FALSE(MaskKindChangeClearsMask(emkRegExpr, emkRegExprEx));
  EXPECT_FALSE(MaskKindChangeClearsMask(emkStandard, emkStandard));
  EXPECT_TRUE(IsBlankMask(L""));
  // The null character is appended separately to make it a real sixth character of the string, and
  // it too must count as blank.
  EXPECT_TRUE(IsBlankMask(String(L" \t\r\n\f", 5) + wchar_t(0)));
  EXPECT_FALSE(IsBlankMask(L" 0"));
}

}  // namespace
