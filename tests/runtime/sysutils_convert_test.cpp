// Number conversions, Format, rounding, text and file-name routines of SysUtils.
#include <gtest/gtest.h>

#include <cmath>

#include "SysUtils.h"
#include "sysutils_test.h"

namespace {

// Checks text-to-number and number-to-text conversion, Format and FormatFloat, rounding, string
// helpers and file-name parts against literal expected results. Tables of cases drive much of the
// code, with SCOPED_TRACE or a streamed text naming the row that failed. The raising conversions
// are compared by their exact message through MessageOf, and their Try forms are also checked to
// leave the output variable alone on failure. Where separators matter, the settings nearly always
// come from TFormatSettings::Invariant(), so the machine's locale does not change the results.
TEST(SysUtilsIntegerTest, AcceptsDecimalAndTheRuntimesHexForms) {
  // Hex text may fill all 32 bits, so $FFFFFFFF is read as the bit pattern of -1, while decimal
  // text must stay within -2147483648..2147483647. A sign goes before the hex prefix: -$10 is -16.
  // Leading zeros do not mean octal.
  struct Case {
    const wchar_t* text;
    int32_t value;
  } cases[] = {
      {L"0", 0},          {L"123", 123},           {L"-45", -45},       {L"+7", 7},
      {L"  12", 12},      {L"$1F", 31},            {L"0x1F", 31},       {L"0X1f", 31},
      {L"x10", 16},       {L"-$10", -16},          {L"$FFFFFFFF", -1},  {L"2147483647", 2147483647},
      {L"-2147483648", int32_t(-2147483647 - 1)},  {L"007", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StrToInt(c.text), c.value);
    // No row expects 99, so a TryStrToInt that returns true without storing a value fails here.
    int32_t v = 99;
    EXPECT_TRUE(TryStrToInt(c.text, v));
    EXPECT_EQ(v, c.value);
  }
}

TEST(SysUtilsIntegerTest, RejectsWithTheRuntimesMessage) {
  // Blanks are accepted before a number but not after it: "  12" parses above, "12 " is refused. A
  // prefix without digits is no number, $100000000 needs 33 bits, and digits outside ASCII do not
  // count as digits.
  const wchar_t* bad[] = {L"", L" ", L"12a", L"12 ", L"1.5", L"COM", L"$", L"0x", L"--1", L"2147483648",
                          L"-2147483649", L"$100000000", L"١٢"};
  for (const wchar_t* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_EQ(MessageOf<EConvertError>([&] { StrToInt(text); }), L"'" + String(text) + L"' is not a valid integer value");
    int32_t v = 5;
    EXPECT_FALSE(TryStrToInt(text, v));
    // A failed Try must keep the caller's value, so callers can preset a default and ignore the
    // result.
    EXPECT_EQ(v, 5);
    EXPECT_EQ(StrToIntDef(text, -3), -3);
  }
}

TEST(SysUtilsIntegerTest, SixtyFourBitRangeAndHexWidths) {
  EXPECT_EQ(StrToInt64(L"9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64(L"-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64(L"$FFFFFFFF"), 0xFFFFFFFFll);  // a 64-bit read keeps the high bit
  EXPECT_EQ(StrToInt64(L"$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_THROW(StrToInt64(L"9223372036854775808"), EConvertError);
  // A lone x is a hex prefix with no digits after it, so the default comes back.
  EXPECT_EQ(StrToInt64Def(L"x", 42), 42);

  EXPECT_EQ(IntToStr(-12345), L"-12345");
  // INT64_MIN has no positive counterpart in 64 bits; code that negates the value before taking
  // its digits would overflow on it.
  EXPECT_EQ(IntToStr(INT64_MIN), L"-9223372036854775808");
  EXPECT_EQ(IntToStr(INT64_MAX), L"9223372036854775807");
  EXPECT_EQ(IntToStr(0), L"0");
  EXPECT_EQ(IntToHex(255, 2), L"FF");
  EXPECT_EQ(IntToHex(10, 4), L"000A");
  EXPECT_EQ(IntToHex(0x12345, 2), L"12345");  // never cut
  // The operand's type decides how many digits a negative value has: an int gives eight, a long
  // long sixteen. The uint8_t below must not be sign-extended, or 0xC6 would print with leading
  // Fs.
  EXPECT_EQ(IntToHex(-1, 2), L"FFFFFFFF");
  EXPECT_EQ(IntToHex(-1ll, 2), L"FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(uint8_t(0xC6), 2), L"C6");
}

TEST(SysUtilsRoundTest, HalvesGoToEven) {
  // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 0.51 is no tie
  // and gives 1. 1e15 + 0.5 is still exact in a double, so it is a true tie as well and drops to
  // the even 1000000000000000.
  struct Case {
    double value;
    int64_t rounded;
  } cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4},   {-0.5, 0},  {-1.5, -2}, {-2.5, -2},
               {0.49, 0}, {0.51, 1},  {-0.51, -1}, {2.4999, 2}, {1e15 + 0.5, 1000000000000000}, {-7.0, -7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Round(c.value), c.rounded);
  }
  // 1e19 lies above INT64_MAX (about 9.22e18) and a NaN has no integer value; both must raise
  // rather than return some number.
  EXPECT_THROW(Round(1e19), EInvalidOp);
  EXPECT_THROW(Round(std::nan("")), EInvalidOp);
  // Trunc cuts towards zero, so -2.9 gives -2 where a floor would give -3.
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_EQ(Trunc(2.9), 2);
  EXPECT_EQ(Sign(-0.1), -1);
  EXPECT_EQ(Sign(int64_t(0)), 0);
}

TEST(SysUtilsFormatTest, Specifiers) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  // The address is only printed, never dereferenced. %p pads to the pointer's full width, hence
  // the two expected texts in the table.
  void* p = reinterpret_cast<void*>(uintptr_t(0xAB));
  // Precision pads integers with zeros after the sign (-42 under %.4d is -0042), width pads with
  // blanks, and * takes the width from the arguments. An index moves the position for what
  // follows: in "%1:s %0:s %s" the last %s continues after argument 0 and prints b again. For %e
  // the precision counts all significant digits, so %.2e gives -1.2E-005.
  struct Case {
    String expected, actual;
  } cases[] = {
      {L"5 items", Format(L"%d items", {5}, fs)},
      {L"-0042", Format(L"%.4d", {-42}, fs)},
      {L"   42|42   |", Format(L"%5d|%-5d|", {42, 42}, fs)},
      {L"   42", Format(L"%*d", {5, 42}, fs)},
      {L" 5|05", Format(L"%02d|%.2d", {5, 5}, fs)},  // a leading 0 is a width; zeros come from the precision
      {L"4294967295", Format(L"%u", {-1}, fs)},
      {L"FF 00FF FFFFFFFF", Format(L"%x %.4X %x", {255, 255, -1}, fs)},
      {L"FFFFFFFFFFFFFFFF", Format(L"%x", {int64_t(-1)}, fs)},
      {L"9999999999", Format(L"%d", {9999999999ll}, fs)},
      {L"4000000000 EE6B2800", Format(L"%d %x", {4000000000u, 4000000000u}, fs)},
      {L"b a b", Format(L"%1:s %0:s %s", {L"a", L"b"}, fs)},
      {L"abc|ab|  abc", Format(L"%s|%.2s|%5s", {String(L"abc"), L"abc", "abc"}, fs)},
      {L"x", Format(L"%s", {L'x'}, fs)},
      {L"100%", Format(L"%d%%", {100}, fs)},
      {L"3.14", Format(L"%.2f", {3.14159}, fs)},
      {L"3.14", Format(L"%f", {3.14159}, fs)},
      {L"-0.50", Format(L"%.2f", {-0.5}, fs)},
      {L"1,234,567.89", Format(L"%n", {1234567.891}, fs)},
      {L"$1,234.50", Format(L"%m", {1234.5}, fs)},
      {L"($2.00)", Format(L"%m", {-2.0}, fs)},
      {L"1.50000000000000E+000", Format(L"%e", {1.5}, fs)},
      {L"-1.2E-005", Format(L"%.2e", {-0.0000123}, fs)},
      {L"0.1", Format(L"%g", {0.1}, fs)},
      {L"1E20", Format(L"%g", {1e20}, fs)},
      {L"2.5", Format(L"%g", {Currency::FromDouble(2.5)}, fs)},
      {sizeof(void*) == 8 ? L"00000000000000AB" : L"000000AB", Format(L"%p", {p}, fs)},
      {L"中文 7", Format(L"%s %d", {L"中文", 7}, fs)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(SysUtilsFormatTest, BadFormatsAndArgumentsRaiseConvertErrors) {
  struct Case {
    const wchar_t* format;
    // An initializer_list only refers to its elements. They live as long as the table because they
    // are written inside its braces; filling a Case by later assignment would leave args dangling.
    std::initializer_list<TVarRec> args;
    // Selects the expected message: true when the format asks for an argument beyond the list, as
    // %2:d does with two arguments (indexes 0 and 1).
    bool missing;
  };
  // Numbers are not converted between kinds: %f refuses the integer 5 and %d refuses 1.5. "abc%"
  // and "%5" end before any type letter.
  const Case cases[] = {
      {L"%d", {L"text"}, false}, {L"%s", {5}, false},     {L"%f", {5}, false},  {L"%d", {1.5}, false},
      {L"%q", {5}, false},       {L"abc%", {}, false},    {L"%p", {5}, false},  {L"%5", {5}, false},
      {L"%d %d", {1}, true},     {L"%2:d", {1, 2}, true}, {L"%*d", {1.0, 2}, false},
      // Widths and precisions from arguments are bounded as written ones are (%99999d).
      {L"%99999d", {1}, false},  {L"%*d", {2000000000, 2}, false}, {L"%.*f", {2000000000, 1.5}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    String expected = c.missing ? L"No argument for format '" + String(c.format) + L"'"
                                : L"Format '" + String(c.format) + L"' invalid or incompatible with argument";
    EXPECT_EQ(MessageOf<EConvertError>([&] { Format(c.format, c.args); }), expected);
  }
}

TEST(SysUtilsFloatTest, TextToFloatAndBack) {
  TFormatSettings fs = TFormatSettings::Invariant();
  // Unlike StrToInt, StrToFloat accepts blanks on both sides.
  EXPECT_EQ(StrToFloat(L" 1.5 ", fs), 1.5);
  EXPECT_EQ(StrToFloat(L"-2e3", fs), -2000.0);
  EXPECT_EQ(StrToFloat(L"7", fs), 7.0);
  EXPECT_EQ(StrToFloat(L".5", fs), 0.5);
  // "1e" has no exponent digits, and 1e999 is beyond a double, which must be an error and not
  // infinity. The comma in "1,5" is refused although %n prints it between thousands.
  for (const wchar_t* bad : {L"", L"1,5", L"abc", L"1e", L"1.2.3", L"1e999"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(MessageOf<EConvertError>([&] { StrToFloat(bad, fs); }),
              L"'" + String(bad) + L"' is not a valid floating point value");
  }
  // Only the configured separator is a decimal point, so once it is a comma the text "1.25" stops
  // being a number.
  fs.DecimalSeparator = L',';
  EXPECT_EQ(StrToFloat(L"1,25", fs), 1.25);
  EXPECT_THROW(StrToFloat(L"1.25", fs), EConvertError);
  EXPECT_EQ(FloatToStr(1.25, fs), L"1,25");

  fs = TFormatSettings::Invariant();
  // FloatToStr keeps at most 15 significant digits, so a third shows fifteen threes.
  // 123456789012345 still fits in plain form, while 1e15 needs a sixteenth digit and switches to
  // an exponent. At the small end 0.0001 stays plain and 0.00001 becomes 1E-5.
  struct Case {
    double value;
    const wchar_t* text;
  } cases[] = {{0, L"0"},         {1, L"1"},           {-1.5, L"-1.5"},   {0.1, L"0.1"},
               {1.0 / 3, L"0.333333333333333"},      {1e15, L"1E15"},   {123456789012345.0, L"123456789012345"},
               {0.0001, L"0.0001"}, {0.00001, L"1E-5"}, {2.675, L"2.675"}, {1e-300, L"1E-300"}};
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value, fs), c.text) << c.value;
}

TEST(SysUtilsFloatTest, FormatFloatPatterns) {
  const TFormatSettings fs = TFormatSettings::Invariant();
  // Halves go away from zero here: 2.5 under "0" gives 3, where Round gives 2. Sections split by
  // semicolons serve positive, negative and zero values; a section for negatives replaces the
  // minus sign, so -2.5 gives (2.50). A value that rounds to zero loses its sign: -0.2 under "0"
  // is 0.
  struct Case {
    const wchar_t* pattern;
    double value;
    const wchar_t* text;
  } cases[] = {
      {L"0.00", 3.14159, L"3.14"},         {L"0.00", 0.005, L"0.01"},         {L"#,##0.00", 1234567.5, L"1,234,567.50"},
      {L"0", 2.5, L"3"},                   {L"#.##", 0.5, L".5"},             {L"000", 7, L"007"},
      {L"0.0#", 1.5, L"1.5"},              {L"0.0#", 1.256, L"1.26"},         {L",0.00", 1000, L"1,000.00"},
      {L"0.00;(0.00)", -2.5, L"(2.50)"},   {L"0.00;(0.00);'zero'", 0, L"zero"}, {L"0.00", -2.5, L"-2.50"},
      {L"'$'0.00 'kg'", 3, L"$3.00 kg"},   {L"0.00E+00", 12345, L"1.23E+04"}, {L"0.0e-0", 0.00012, L"1.2e-4"},
      {L"", 1.5, L"1.5"},                  {L"0", -0.2, L"0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.pattern, c.value, fs), c.text) << String(c.pattern);
}

TEST(SysUtilsCurrencyTest, ExactTextsAndHalvesToEven) {
  TFormatSettings fs = TFormatSettings::Invariant();
  // A Currency holds ten-thousandths in an int64_t, so 1.2345 is 12345. Further digits round with
  // halves to even: 0.00025 is 2.5 units and gives 2, -0.00015 is -1.5 and gives -2, but 0.000251
  // is past the half and gives 3.
  struct Case {
    const wchar_t* text;
    int64_t scaled;
  } cases[] = {
      {L"1.2345", 12345},        {L"-0.00015", -2},  {L"0.00025", 2},       {L"0.000251", 3},
      {L"1e3", 10000000},        {L"0.1", 1000},     {L" 7 ", 70000},       {L"0", 0},
      {L"922337203685477.5807", INT64_MAX},          {L"-922337203685477.5808", INT64_MIN},
  };
  for (const auto& c : cases) {
    Currency v;
    ASSERT_TRUE(TryStrToCurr(c.text, v, fs)) << String(c.text);
    EXPECT_EQ(v.Scaled, c.scaled) << String(c.text);
  }
  Currency v;
  // One unit above INT64_MAX. The same digits with a minus sign are INT64_MIN and were accepted in
  // the table.
  EXPECT_FALSE(TryStrToCurr(L"922337203685477.5808", v, fs));
  EXPECT_FALSE(TryStrToCurr(L"1e20", v, fs));
  EXPECT_FALSE(TryStrToCurr(L"abc", v, fs));
  EXPECT_EQ(CurrToStr(Currency::FromScaled(12345), fs), L"1.2345");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(-5000), fs), L"-0.5");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(INT64_MIN), fs), L"-922337203685477.5808");
  EXPECT_EQ(CurrToStr(Currency::FromInt(3), fs), L"3");
  EXPECT_EQ(Currency::FromDouble(0.00005).Scaled, 0);  // halves to even
  EXPECT_EQ(Currency::FromDouble(2.5).Scaled, 25000);
  // 1e16 scales to 1e20, which no int64_t can hold.
  EXPECT_THROW(Currency::FromDouble(1e16), EOverflow);
}

// The exponent is bounded: beyond the range of the widest floating type a text is no
// currency value (once, such texts overflowed the exponent sum, allocated gigabytes of
// zeros and ended in the value 0). Within the bound, tiny values still round to zero.
TEST(SysUtilsCurrencyTest, HugeExponentsAreNoCurrencyValue) {
  TFormatSettings fs = TFormatSettings::Invariant();
  // 1e-4933 is the first exponent refused on the small side; 1e-4932 is accepted below. The longer
  // exponents step past the 32-bit and 64-bit integer ranges, where a wrapped exponent could pass
  // for a small one.
  const wchar_t* refused[] = {L"1e-5000",     L"1e5000",      L"1e-4933",     L"-7.5e2147483648",
                              L"1e-2147483649", L"1e9223372036854775807", L"1e-99999999999999999999999"};
  for (const wchar_t* text : refused) {
    SCOPED_TRACE(text);
    Currency v = Currency::FromInt(5);
    EXPECT_FALSE(TryStrToCurr(text, v, fs));
    EXPECT_EQ(v, Currency::FromInt(5));
    EXPECT_EQ(MessageOf<EConvertError>([&] { StrToCurr(text); }), L"'" + String(text) + L"' is not a valid floating point value");
  }
  // The exponent is applied before rounding: 15e-5 is 1.5 units and gives 2, 5e-5 is half a unit
  // and gives 0, and 0.0001e4 is exactly 1, or 10000 units.
  struct Case {
    const wchar_t* text;
    int64_t scaled;
  } kept[] = {{L"1e-4932", 0}, {L"12345e-10", 0}, {L"5e-5", 0}, {L"15e-5", 2}, {L"1e-4", 1}, {L"0.0001e4", 10000},
              {L"-9e-6", 0},   {L"1e14", 1000000000000000000}};
  for (const auto& c : kept) {
    Currency v;
    ASSERT_TRUE(TryStrToCurr(c.text, v, fs)) << String(c.text);
    EXPECT_EQ(v.Scaled, c.scaled) << String(c.text);
  }
}

TEST(SysUtilsBoolTest, TextsBothWays) {
  // Without the second argument the text is numeric, and true is -1 rather than 1. StrToBool reads
  // both forms, ignoring the case of the words.
  EXPECT_EQ(BoolToStr(true), L"-1");
  EXPECT_EQ(BoolToStr(false, true), L"False");
  EXPECT_TRUE(StrToBool(L"true"));
  EXPECT_FALSE(StrToBool(L"FALSE"));
  EXPECT_TRUE(StrToBool(L"-1"));
  EXPECT_FALSE(StrToBool(L"0"));
  EXPECT_EQ(MessageOf<EConvertError>([] { StrToBool(L"yes"); }), L"'yes' is not a valid boolean value");
}

TEST(SysUtilsTextTest, TrimCaseAndCompare) {
  EXPECT_EQ(Trim(L" \t a b \r\n"), L"a b");
  EXPECT_EQ(TrimLeft(L"  a "), L"a ");
  EXPECT_EQ(TrimRight(L"  a "), L"  a");
  EXPECT_EQ(Trim(L"   "), L"");
  EXPECT_EQ(UpperCase(L"abcé"), L"ABCé");  // ASCII only
  EXPECT_EQ(LowerCase(L"ABCÉ"), L"abcÉ");
  EXPECT_LT(CompareStr(L"A", L"a"), 0);
  EXPECT_EQ(CompareText(L"Abc", L"aBC"), 0);
  EXPECT_LT(CompareText(L"ab", L"abc"), 0);
  EXPECT_GT(CompareText(L"b", L"A"), 0);
  EXPECT_TRUE(SameText(L"COM5", L"com5"));
  // By character code 'B' (66) sorts before 'a' (97), so this holds only if case is ignored.
  EXPECT_LT(AnsiCompareText(L"apple", L"Banana"), 0);
  // Names compare with the ASCII fold only, whatever holds them.
  EXPECT_TRUE(SameText(String(L"clWindow"), L"CLWINDOW"));
  EXPECT_FALSE(SameText(L"ab", L"abc"));
  EXPECT_FALSE(SameText(L"\u00e9", L"\u00c9"));
  EXPECT_FALSE(SameText(L"\u5b8b", L"\u5b8bx"));
}

TEST(SysUtilsTextTest, AsciiClassesLeaveEveryOtherCharacterAlone) {
  // The characters just outside each range are here on purpose: @ and [ around A-Z, the backquote
  // and { around a-z, / and : around 0-9. A range test that is off by one fails on them.
  struct TCase {
    wchar_t c;
    bool letter, digit;
    wchar_t upper, lower;
  } cases[] = {
      {L'a', true, false, L'A', L'a'},           {L'z', true, false, L'Z', L'z'},
      {L'A', true, false, L'A', L'a'},           {L'Z', true, false, L'Z', L'z'},
      {L'0', false, true, L'0', L'0'},           {L'9', false, true, L'9', L'9'},
      {L'@', false, false, L'@', L'@'},          {L'[', false, false, L'[', L'['},
      {L'`', false, false, L'`', L'`'},          {L'{', false, false, L'{', L'{'},
      {L'/', false, false, L'/', L'/'},          {L':', false, false, L':', L':'},
      {L'_', false, false, L'_', L'_'},          {L'\u00e9', false, false, L'\u00e9', L'\u00e9'},
      {L'\u00c9', false, false, L'\u00c9', L'\u00c9'}, {L'\uff11', false, false, L'\uff11', L'\uff11'},  // full-width 1
      {L'\u5b8b', false, false, L'\u5b8b', L'\u5b8b'}, {L'\u0661', false, false, L'\u0661', L'\u0661'},  // Arabic-Indic 1
  };
  for (const TCase& c : cases) {
    // Traced as a number, so a failing row can be identified even when its character does not
    // print.
    SCOPED_TRACE(int(c.c));
    EXPECT_EQ(IsAsciiLetter(c.c), c.letter);
    EXPECT_EQ(IsAsciiDigit(c.c), c.digit);
    EXPECT_EQ(AsciiUpper(c.c), c.upper);
    EXPECT_EQ(AsciiLower(c.c), c.lower);
  }
  // An identifier starts with an ASCII letter or underscore and goes on with those or ASCII
  // digits. Empty text is not one, and a full-width digit spoils it.
  const std::pair<const wchar_t*, bool> idents[] = {
      {L"Button1", true}, {L"_x", true},  {L"a_1", true},       {L"", false},
      {L"1a", false},     {L"a b", false}, {L"a.b", false},     {L"\u5b8b\u4f53", false},
      {L"caf\u00e9", false}, {L"A\uff11", false},
  };
  for (auto& [text, valid] : idents) EXPECT_EQ(IsValidIdent(text), valid) << text;
}

TEST(SysUtilsRoundTest, MulDivRoundsHalvesAwayFromZeroAndRefusesOverflow) {
  // The result -1 marks a zero denominator or a quotient that does not fit. The product needs more
  // than 32 bits: 100000 * 100000 / 7 is 1428571428.57 and gives 1428571429, while dividing by 3
  // gives 3333333333, which is too large. INT32_MIN itself is refused as a result, though half of
  // it is fine.
  struct TCase {
    int number, numerator, denominator, result;
  } cases[] = {
      {10, 1, 4, 3},          {-10, 1, 4, -3},        {10, -1, 4, -3},       {10, 1, -4, -3},
      {-10, -1, -4, -3},      {9, 1, 4, 2},           {7, 1, 2, 4},          {-7, 1, 2, -4},
      {0, 5, -3, 0},          {5, 0, 3, 0},           {1, 1, 0, -1},         {0, 0, 0, -1},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},   {INT32_MAX, 2, 1, -1},  {INT32_MIN, 1, 1, -1},
      {-INT32_MAX, 1, 1, -INT32_MAX},                 {INT32_MIN, -1, 1, -1}, {INT32_MIN, 1, 2, INT32_MIN / 2},
      {100000, 100000, 3, -1},                        {100000, 100000, 7, 1428571429},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MulDivRounded(c.number, c.numerator, c.denominator), c.result)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(SysUtilsTextTest, StringReplaceAndQuotes) {
  EXPECT_EQ(StringReplace(L"a-b-c", L"-", L"+", rfNone), L"a+b-c");
  EXPECT_EQ(StringReplace(L"a-b-c", L"-", L"+", rfReplaceAll), L"a+b+c");
  EXPECT_EQ(StringReplace(L"xAx", L"a", L"b", rfReplaceAll), L"xAx");
  EXPECT_EQ(StringReplace(L"xAxa", L"a", L"bb", rfReplaceAll | rfIgnoreCase), L"xbbxbb");
  EXPECT_EQ(StringReplace(L"aaa", L"aa", L"a", rfReplaceAll), L"aa");  // no rescanning
  // An empty search text matches nothing; treating it as a match at every position would never
  // advance.
  EXPECT_EQ(StringReplace(L"abc", L"", L"x", rfReplaceAll), L"abc");
  EXPECT_EQ(QuotedStr(L"it's"), L"'it''s'");
  EXPECT_EQ(AnsiQuotedStr(L"a\"b", L'"'), L"\"a\"\"b\"");
  // Dequoting turns doubled quotes back into single ones. Text without an opening quote, or
  // without a closing one, comes back unchanged, as the next two checks show.
  EXPECT_EQ(AnsiDequotedStr(L"'it''s'", L'\''), L"it's");
  EXPECT_EQ(AnsiDequotedStr(L"plain", L'\''), L"plain");
  EXPECT_EQ(AnsiDequotedStr(L"'open", L'\''), L"'open");
}

TEST(SysUtilsFileNameTest, Parts) {
  struct Case {
    const wchar_t* name;
    const wchar_t *path, *dir, *file, *ext, *changed;
  } cases[] = {
      {L"C:\\wall\\cfg.ini", L"C:\\wall\\", L"C:\\wall", L"cfg.ini", L".ini", L"C:\\wall\\cfg.bak"},
      {L"C:\\cfg", L"C:\\", L"C:\\", L"cfg", L"", L"C:\\cfg.bak"},
      {L"C:cfg.ini", L"C:", L"C:", L"cfg.ini", L".ini", L"C:cfg.bak"},
      {L"a.b\\file", L"a.b\\", L"a.b", L"file", L"", L"a.b\\file.bak"},
      {L"dir/x.tar.gz", L"dir/", L"dir", L"x.tar.gz", L".gz", L"dir/x.tar.bak"},
      {L"plain", L"", L"", L"plain", L"", L"plain.bak"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtractFilePath(c.name), c.path);
    EXPECT_EQ(ExtractFileDir(c.name), c.dir);
    EXPECT_EQ(ExtractFileName(c.name), c.file);
    EXPECT_EQ(ExtractFileExt(c.name), c.ext);
    EXPECT_EQ(ChangeFileExt(c.name, L".bak"), c.changed);
  }
  // Adding the delimiter twice must not double it, so callers need not check first.
  EXPECT_EQ(IncludeTrailingPathDelimiter(L"C:\\a"), L"C:\\a\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(L"C:\\a\\"), L"C:\\a\\");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(L"C:\\a\\"), L"C:\\a");
  // For a network path, the server and share together take the place of the drive.
  EXPECT_EQ(ExtractFileDrive(L"\\\\srv\\share\\x"), L"\\\\srv\\share");
}

TEST(SysUtilsUtf8Test, RoundTripIncludingSurrogates) {
  // The last character lies beyond U+FFFF and is a surrogate pair where wchar_t has 16 bits. It
  // must become one four-byte UTF-8 sequence, not two three-byte ones.
  String text = L"a\u00e9\u4e2d\U0001F600";
  std::string utf8 = UTF8Encode(text);
  EXPECT_EQ(utf8, "a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80");
  EXPECT_EQ(UTF8Decode(utf8), text);
  // The byte FF never occurs in UTF-8; it becomes one replacement character and decoding goes on
  // with the next byte. The literal is split because b is a hex digit and would otherwise join the
  // escape.
  EXPECT_EQ(UTF8Decode("a\xff" "b"), L"a\uFFFDb");
}

}  // namespace
