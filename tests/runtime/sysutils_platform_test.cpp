// The Win32 part of SysUtils: locale settings and comparison, files, the program's
// own path and system errors.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "SysUtils.h"

namespace {

// Checks the parts of SysUtils that rest on Win32, comparing them with fixed values or with what
// the platform itself answers. The fixture calls InstallPlatformSysUtils before each test, so the
// test bodies can use the runtime's functions directly. Several tests touch state that outlives a
// single call: the shared FormatSettings(), the thread's last-error code and the process's current
// directory. The settings test reloads what it overwrites, and the file test returns to the old
// directory and removes its temporary tree.
class PlatformSysUtilsTest : public testing::Test {
 protected:
  void SetUp() override { InstallPlatformSysUtils(); }
};

TEST_F(PlatformSysUtilsTest, LocaleFormatSettings) {
  TFormatSettings us = GetLocaleFormatSettings(0x0409);
  EXPECT_EQ(us.DecimalSeparator, L'.');
  EXPECT_EQ(us.ShortDateFormat, L"M/d/yyyy");
  // Windows writes the am/pm marker as "tt" in its time pictures; the settings must carry the
  // runtime's own AMPM in its place.
  EXPECT_EQ(us.LongTimeFormat, L"h:mm:ss AMPM");
  EXPECT_EQ(us.ShortTimeFormat, L"h:mm AMPM");
  EXPECT_EQ(us.LongMonthNames[0], L"January");
  // Day names start with Sunday at index 0, whereas Win32's LOCALE_SDAYNAME1 is Monday; copying
  // them in Win32 order would shift each name by one.
  EXPECT_EQ(us.ShortDayNames[0], L"Sun");
  EXPECT_EQ(us.LongDayNames[6], L"Saturday");
  EXPECT_EQ(us.CurrencyString, L"$");

  TFormatSettings de = GetLocaleFormatSettings(0x0407);
  EXPECT_EQ(de.DecimalSeparator, L',');
  EXPECT_EQ(de.DateSeparator, L'.');
  EXPECT_EQ(de.ShortDateFormat.substr(0, 1), L"d");  // day first
  EXPECT_EQ(de.LongTimeFormat, L"hh:mm:ss");  // 24-hour clock: no am/pm marker
  EXPECT_EQ(de.LongDayNames[0], L"Sonntag");
  // The comma and point in the picture are placeholders; the characters written come from the
  // settings, hence 1.234,50.
  EXPECT_EQ(FormatFloat(L"#,##0.00", 1234.5, de), L"1.234,50");
  EXPECT_EQ(StrToFloat(L"2,5", de), 2.5);
  EXPECT_EQ(StrToDate(L"05.03.2026", de), EncodeDate(2026, 3, 5));
  EXPECT_EQ(StrToDate(DateToStr(EncodeDate(2026, 3, 5), de), de), EncodeDate(2026, 3, 5));

  TFormatSettings zh = GetLocaleFormatSettings(0x0804);
  EXPECT_EQ(zh.LongMonthNames[0], L"\u4e00\u6708");  // 一月
  EXPECT_EQ(StrToDate(DateToStr(EncodeDate(2026, 3, 5), zh), zh), EncodeDate(2026, 3, 5));
}

TEST_F(PlatformSysUtilsTest, CurrentSettingsComeFromTheUserAndRefresh) {
  TFormatSettings user = GetLocaleFormatSettings(0);
  EXPECT_EQ(FormatSettings().ShortDateFormat, user.ShortDateFormat);
  EXPECT_EQ(FormatSettings().LongMonthNames[11], user.LongMonthNames[11]);
  // FormatSettings() hands out the shared settings themselves, so this write sticks until
  // GetFormatSettings reloads them, which also keeps the 'x' from later tests.
  FormatSettings().DecimalSeparator = L'x';
  GetFormatSettings();
  EXPECT_EQ(FormatSettings().DecimalSeparator, user.DecimalSeparator);
}

TEST_F(PlatformSysUtilsTest, LocaleAwareCaseAndComparison) {
  EXPECT_EQ(AnsiUpperCase(L"abc\u00e9"), L"ABC\u00c9");
  EXPECT_EQ(AnsiLowerCase(L"ABC\u00c9"), L"abc\u00e9");
  EXPECT_EQ(UpperCase(L"abc\u00e9"), L"ABC\u00e9");
  EXPECT_TRUE(AnsiSameText(L"\u00c9t\u00e9", L"\u00e9T\u00c9"));
  EXPECT_FALSE(SameText(L"\u00c9", L"\u00e9"));
  // Linguistic order puts "a" before "B"; the ordinal one does not.
  EXPECT_LT(AnsiCompareStr(L"a", L"B"), 0);
  // By code unit 'a' is 97 and 'B' is 66, so the ordinal result is positive.
  EXPECT_GT(CompareStr(L"a", L"B"), 0);
  EXPECT_LT(AnsiCompareText(L"apple", L"Banana"), 0);
  EXPECT_NE(AnsiCompareStr(L"a", L"A"), 0);
  EXPECT_EQ(AnsiCompareText(L"a", L"A"), 0);
  EXPECT_EQ(StringReplace(L"\u00c9t\u00e9", L"\u00e9", L"e", rfReplaceAll | rfIgnoreCase), L"ete");
}

// Case-blind equality answers as the locale does, for plain names (answered without asking
// it) and for the rest.
TEST_F(PlatformSysUtilsTest, CaseBlindEqualityAnswersAsTheLocale) {
  // The pairs carry no expected answers, because some depend on the locale's rules: linguistic
  // comparison gives a hyphen special weight, as in "co-op" against "coop".
  const std::vector<std::pair<String, String>> pairs = {
      {L"Foggy", L"foggy"},       {L"MoneyTwins", L"Foggy"},  {L"Xmas2008Blue", L"XMAS2008BLUE"},
      {L"Blue", L"Blue2"},        {L"", L""},                 {L"", L"a"},
      {L"a1", L"A1"},             {L"co-op", L"coop"},        {L"co-op", L"CO-OP"},
      {L"\u00c9t\u00e9", L"ETE"}, {L"Liquid Sky", L"liquid sky"}, {L"Silver", L"Silver "}};
  for (const auto& [a, b] : pairs) {
    const bool locale = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(),
                                       int(b.size())) == CSTR_EQUAL;
    EXPECT_EQ(AnsiSameText(a, b), locale) << std::string(a.begin(), a.end()) << " / " << std::string(b.begin(), b.end());
  }
}

// Code without Win32 computes with MulDivRounded; it must answer as the platform does.
// INT32_MIN stays out: Wine's MulDiv negates it in 32 bits (1 * INT32_MAX / INT32_MIN
// answers 0 there); the pure test pins the right results for it.
TEST_F(PlatformSysUtilsTest, MulDivRoundedAnswersAsThePlatform) {
  // The values cover a zero divisor, for which MulDiv returns -1, halves such as 1 * 1 / 2, which
  // round away from zero to 1, and products past 32 bits: 46341 squared is 2147488281, above
  // INT32_MAX.
  const int values[] = {0,     1,      -1,    2,         -2,         3,             7,
                        -7,    96,     120,   72,        -72,        1000,          46341,
                        -46341, 65536, 99999, INT32_MAX, -INT32_MAX, INT32_MAX / 2, -INT32_MAX / 2};
  for (int a : values)
    for (int b : values)
      for (int c : values) ASSERT_EQ(MulDivRounded(a, b, c), MulDiv(a, b, c)) << a << " * " << b << " / " << c;
}

TEST_F(PlatformSysUtilsTest, FilesAndDirectories) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  // The process id keeps parallel runs apart; the tree must not exist beforehand, as the test
  // creates it and later removes it.
  const String root = IncludeTrailingPathDelimiter(temp) + L"vamire_sysutils_" + IntToStr(GetCurrentProcessId());
  const String deep = root + L"\\a\\\u4e2d\u6587\\c";
  ASSERT_FALSE(DirectoryExists(root));
  EXPECT_TRUE(ForceDirectories(deep));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_TRUE(ForceDirectories(deep + L"\\"));  // already there
  EXPECT_FALSE(FileExists(deep));

  const String file = deep + L"\\x.ini";
  // Share mode 0 lets nobody else open or delete the file, so the handle has to be closed before
  // DeleteFileW can work.
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(ForceDirectories(file + L"\\sub"));  // a file is in the way
  EXPECT_FALSE(ForceDirectories(L""));

  // The ".." cancels the "c" before it and the "." drops out, which leaves deep\x.ini.
  EXPECT_EQ(ExpandFileName(deep + L"\\..\\c\\.\\x.ini"), file);
  const String cwd = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDirectoryW(deep.c_str()));
  EXPECT_EQ(ExpandFileName(L"x.ini"), file);
  // Windows does not remove a directory that is a process's current one, so this must come before
  // the clean-up.
  SetCurrentDirectoryW(cwd.c_str());

  DeleteFileW(file.c_str());
  // RemoveDirectoryW takes only empty directories, so the loop climbs from the deepest one, and
  // stops once the path is as short as root.
  for (String d = deep; d.size() > root.size(); d = ExtractFileDir(d)) RemoveDirectoryW(d.c_str());
  RemoveDirectoryW(root.c_str());
  EXPECT_FALSE(DirectoryExists(root));
}

TEST_F(PlatformSysUtilsTest, TheProgramsOwnPath) {
  String self = ParamStr(0);
  EXPECT_TRUE(SameText(ExtractFileExt(self), L".exe")) << self;
  EXPECT_TRUE(FileExists(self));
  EXPECT_EQ(ProgramFolder(), ExtractFilePath(self));
  EXPECT_TRUE(DirectoryExists(ProgramFolder()));
  EXPECT_GE(ParamCount(), 0);
  // An index past the last argument gives an empty string and raises nothing.
  EXPECT_EQ(ParamStr(ParamCount() + 1), L"");
}

TEST_F(PlatformSysUtilsTest, OsErrorsCarryTheCodeAndItsText) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  try {
    RaiseLastOSError();
    FAIL() << "no EOSError";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), 2u);
    EXPECT_EQ(e.Message(), L"System Error.  Code: 2.\r\n" + SysErrorMessage(2));
    EXPECT_FALSE(SysErrorMessage(2).empty());
    // Windows ends its system messages with a period and a line break; SysErrorMessage must strip
    // both.
    EXPECT_NE(SysErrorMessage(2).back(), L'.');
  }
  SetLastError(0);
  try {
    RaiseLastOSError();
  } catch (const EOSError& e) {
    EXPECT_EQ(e.Message(), L"A call to an OS function failed");
  }
}

TEST_F(PlatformSysUtilsTest, NowIsTheLocalClock) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  TDateTime expected = EncodeDate(t.wYear, t.wMonth, t.wDay) + EncodeTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  // TDateTime counts days, so the difference is scaled to seconds; the clock moves on between the
  // two readings, hence the tolerance.
  EXPECT_LT(std::fabs(Now() - expected) * SecsPerDay, 2.0);
}

}  // namespace
