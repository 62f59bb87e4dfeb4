// Integers, booleans, text, code pages and file names of the runtime.
#include "SysUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cwctype>
#include <limits>

// Converts integers, booleans, text, code pages and file names, working on values passed in and
// returning new ones. The state shared here is one pointer to a table of platform functions and
// the current format settings. Routines that depend on the platform first look for their function
// in that table and use a plain fallback when the table or that entry is missing, so the table has
// to be set before results should follow the user's locale. Parsing comes in layers: a Try routine
// reports failure as false, a Def routine turns that into a default, and the plain routine raises
// EConvertError through one shared helper.
const TResStringRec SInvalidInteger{L"SInvalidInteger", L"'%s' is not a valid integer value"};
const TResStringRec SInvalidFloat{L"SInvalidFloat", L"'%s' is not a valid floating point value"};
const TResStringRec SInvalidBoolean{L"SInvalidBoolean", L"'%s' is not a valid boolean value"};
const TResStringRec SInvalidDate{L"SInvalidDate", L"'%s' is not a valid date"};
const TResStringRec SInvalidTime{L"SInvalidTime", L"'%s' is not a valid time"};
const TResStringRec SInvalidDateTime{L"SInvalidDateTime", L"'%s' is not a valid date and time"};
const TResStringRec SInvalidFormat{L"SInvalidFormat", L"Format '%s' invalid or incompatible with argument"};
const TResStringRec SArgumentMissing{L"SArgumentMissing", L"No argument for format '%s'"};
const TResStringRec SDateEncodeError{L"SDateEncodeError", L"Invalid argument to date encode"};
const TResStringRec STimeEncodeError{L"STimeEncodeError", L"Invalid argument to time encode"};
const TResStringRec SOutOfMemory{L"SOutOfMemory", L"Out of memory"};
const TResStringRec SDivByZero{L"SDivByZero", L"Division by zero"};
const TResStringRec SRangeError{L"SRangeError", L"Range check error"};
const TResStringRec SIntOverflow{L"SIntOverflow", L"Integer overflow"};
const TResStringRec SInvalidOp{L"SInvalidOp", L"Invalid floating point operation"};
const TResStringRec SZeroDivide{L"SZeroDivide", L"Floating point division by zero"};
const TResStringRec SOverflow{L"SOverflow", L"Floating point overflow"};
const TResStringRec SUnderflow{L"SUnderflow", L"Floating point underflow"};
const TResStringRec SOSError{L"SOSError", L"System Error.  Code: %d.\r\n%s"};
const TResStringRec SUnkOSError{L"SUnkOSError", L"A call to an OS function failed"};

// --- Platform hooks -------------------------------------------------------------------
namespace vamire_detail {
namespace {
// Null until a table is set. The callers below test both this pointer and the single entry they
// need, so a table may leave entries null.
const TSysUtilsPlatform* GPlatform = nullptr;
}
// Stores only the pointer, so the table must stay alive for as long as it is set.
void SetSysUtilsPlatform(const TSysUtilsPlatform* platform) { GPlatform = platform; }
const TSysUtilsPlatform* SysUtilsPlatform() { return GPlatform; }
// The message must hold exactly one text placeholder, which receives the rejected input. Callers
// count on this never returning: they read their result variable right after it, and that variable
// is only set when parsing succeeded.
void RaiseConvertError(PResStringRec message, const String& text) {
  throw EConvertError(Format(LoadResString(message), {text}));
}
}  // namespace vamire_detail

using vamire_detail::SysUtilsPlatform;

// --- Format settings ------------------------------------------------------------------
TFormatSettings TFormatSettings::Invariant() {
  // Fields not assigned below, such as the separators and the currency decimals, get their values
  // from the initialisers in the struct. The day tables start with Sunday, the order the struct's
  // arrays require.
  static const wchar_t* const shortMonths[12] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                                 L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
  static const wchar_t* const longMonths[12] = {L"January", L"February", L"March",     L"April",
                                                L"May",     L"June",     L"July",      L"August",
                                                L"September", L"October", L"November", L"December"};
  static const wchar_t* const shortDays[7] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
  static const wchar_t* const longDays[7] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                             L"Thursday", L"Friday", L"Saturday"};
  TFormatSettings s;
  s.CurrencyString = L"$";
  s.ShortDateFormat = L"M/d/yyyy";
  s.LongDateFormat = L"dddd, MMMM d, yyyy";
  s.TimeAMString = L"AM";
  s.TimePMString = L"PM";
  s.ShortTimeFormat = L"h:mm AMPM";
  s.LongTimeFormat = L"h:mm:ss AMPM";
  for (int i = 0; i < 12; ++i) {
    s.ShortMonthNames[i] = shortMonths[i];
    s.LongMonthNames[i] = longMonths[i];
  }
  for (int i = 0; i < 7; ++i) {
    s.ShortDayNames[i] = shortDays[i];
    s.LongDayNames[i] = longDays[i];
  }
  return s;
}

// Starts from the invariant settings, so whatever the platform function does not fill in still has
// a usable value.
TFormatSettings GetLocaleFormatSettings(uint32_t locale) {
  TFormatSettings s = TFormatSettings::Invariant();
  if (auto p = SysUtilsPlatform(); p && p->LoadLocale) p->LoadLocale(locale, s);
  return s;
}

// The settings are loaded on the first call and then kept. If that call comes before the platform
// table is set, the invariant values stay until GetFormatSettings runs.
TFormatSettings& FormatSettings() {
  static TFormatSettings settings = GetLocaleFormatSettings(0);
  return settings;
}

// Assigns into the same object, so references obtained earlier from FormatSettings remain valid
// and see the new values.
void GetFormatSettings() { FormatSettings() = GetLocaleFormatSettings(0); }

// --- Integers -------------------------------------------------------------------------
String IntToStr(int64_t value) {
  // The C library's formatting looks the locale up for every number; a grid
  // makes two for each cell it paints.
  wchar_t digits[20];
  // Twenty characters are just enough: the longest value, -9223372036854775808, has 19 digits and
  // a sign. The digits are written backwards from the end.
  wchar_t* const end = digits + std::size(digits);
  wchar_t* p = end;
  // Negating in unsigned arithmetic also works for the lowest value, whose magnitude 2^63 has no
  // signed 64-bit counterpart.
  uint64_t rest = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  // The body runs at least once, so 0 gives "0" and not an empty text.
  do {
    *--p = wchar_t(L'0' + rest % 10);
    rest /= 10;
  } while (rest);
  if (value < 0) *--p = L'-';
  return String(p, end);
}
String UIntToStr(uint64_t value) { return std::to_wstring(value); }

namespace {

// Fills the buffer from its end, four bits at a time, then pads with zeros: 0x1F with 4 digits
// gives "001F". The digit count is a minimum, so longer values are not cut, and zero or a negative
// count adds nothing.
String HexDigits(uint64_t value, int digits) {
  wchar_t buf[17];
  int n = 0;
  do {
    buf[16 - n++] = L"0123456789ABCDEF"[value & 15];
    value >>= 4;
  } while (value);
  String s(buf + 17 - n, buf + 17);
  if (int(s.size()) < digits) s.insert(0, size_t(digits) - s.size(), L'0');
  return s;
}

// Parses the runtime's integer syntax. `bits` is 32 or 64: decimal must fit the
// signed range, hexadecimal may use every bit of the width.
bool ParseInteger(const String& s, int bits, int64_t& result) {
  // Skips blanks, then takes one optional sign, one optional hexadecimal prefix and the digits up
  // to the end of the text. The result is written only on success.
  size_t i = 0, n = s.size();
  while (i < n && s[i] == L' ') ++i;
  bool negative = false;
  // The sign comes before the prefix, so "-$10" is accepted and gives -16, while "$-10" fails at
  // the minus.
  if (i < n && (s[i] == L'+' || s[i] == L'-')) negative = s[i++] == L'-';
  bool hex = false;
  if (i < n && s[i] == L'$') {
    hex = true;
    ++i;
  } else if (i < n && (s[i] == L'x' || s[i] == L'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && s[i] == L'0' && (s[i + 1] == L'x' || s[i + 1] == L'X')) {
    hex = true;
    i += 2;
  }
  // Refuses an empty text, a lone sign and a prefix without digits.
  if (i >= n) return false;
  uint64_t value = 0;
  // The largest magnitude allowed. For 32-bit decimals it is 2147483647, or 2147483648 after a
  // minus, because the negative range reaches one further.
  const uint64_t limit = hex ? (bits == 32 ? 0xFFFFFFFFull : ~0ull)
                             : (uint64_t(1) << (bits - 1)) - (negative ? 0 : 1);
  // Every remaining character must be a digit of the base, so a trailing blank makes the text
  // invalid.
  for (; i < n; ++i) {
    wchar_t c = s[i];
    unsigned d;
    if (IsAsciiDigit(c)) d = unsigned(c - L'0');
    else if (hex && c >= L'a' && c <= L'f') d = unsigned(c - L'a' + 10);
    else if (hex && c >= L'A' && c <= L'F') d = unsigned(c - L'A' + 10);
    else return false;
    const uint64_t base = hex ? 16 : 10;
    // Tests before multiplying, so the value can't wrap. With the limit 2147483647 and 214748364
    // read so far, a 7 passes because (limit - 7) / 10 is 214748364, while an 8 fails because the
    // quotient drops to 214748363.
    if (value > (limit - d) / base) return false;
    value = value * base + d;
  }
  // Sign-extends from bit 31, so "$FFFFFFFF" becomes -1 and not 4294967295.
  if (hex && bits == 32) value = uint64_t(int64_t(int32_t(uint32_t(value))));
  // The negation is unsigned so that the magnitude 2^63 turns into the lowest 64-bit value without
  // signed overflow.
  result = negative ? int64_t(0 - value) : int64_t(value);
  return true;
}

}  // namespace

// Going through the 32-bit unsigned type stops sign extension: -1 prints as FFFFFFFF, not as
// sixteen F's.
String IntToHex(int value, int digits) { return HexDigits(uint32_t(value), digits); }
String IntToHex(long long value, int digits) { return HexDigits(uint64_t(value), digits); }
String IntToHex(unsigned value, int digits) { return HexDigits(value, digits); }
String IntToHex(unsigned long long value, int digits) { return HexDigits(value, digits); }

// On failure the caller's variable keeps its old value.
bool TryStrToInt(const String& s, int32_t& value) {
  int64_t v;
  if (!ParseInteger(s, 32, v)) return false;
  value = int32_t(v);
  return true;
}

int32_t StrToInt(const String& s) {
  int32_t v;
  if (!TryStrToInt(s, v)) vamire_detail::RaiseConvertError(&SInvalidInteger, s);
  return v;
}

int32_t StrToIntDef(const String& s, int32_t def) {
  int32_t v;
  return TryStrToInt(s, v) ? v : def;
}

bool TryStrToInt64(const String& s, int64_t& value) { return ParseInteger(s, 64, value); }

int64_t StrToInt64(const String& s) {
  int64_t v;
  if (!TryStrToInt64(s, v)) vamire_detail::RaiseConvertError(&SInvalidInteger, s);
  return v;
}

int64_t StrToInt64Def(const String& s, int64_t def) {
  int64_t v;
  return TryStrToInt64(s, v) ? v : def;
}

// --- Rounding -------------------------------------------------------------------------
namespace {
// Both ends are exact doubles: -2^63 is representable, 2^63 is the first value past the top.
bool FitsInt64(double v) { return v >= -9223372036854775808.0 && v < 9223372036854775808.0; }
}  // namespace

// Rounds down first, then steps up when the remainder, which lies from 0 up to 1, is above a half,
// or is a half and the lower neighbour is odd. So 2.5 gives 2, 3.5 gives 4 and -2.5 (floor -3,
// odd) gives -2.
int64_t Round(double value) {
  double whole = std::floor(value);
  double rest = value - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  // Must come before the cast, since converting a double outside the integer's range is undefined
  // behaviour.
  if (!FitsInt64(whole)) throw EInvalidOp(LoadResString(&SInvalidOp));
  return int64_t(whole);
}

int64_t Trunc(double value) {
  double whole = std::trunc(value);
  if (!FitsInt64(whole)) throw EInvalidOp(LoadResString(&SInvalidOp));
  return int64_t(whole);
}

// NaN answers 0, as neither comparison holds.
int Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }
int Sign(int64_t value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

int MulDivRounded(int number, int numerator, int denominator) {
  // A real quotient of -1 gives the same answer, so callers can't tell the two apart by the
  // result.
  if (denominator == 0) return -1;
  const int64_t product = int64_t(number) * numerator;  // at most 2^62 in magnitude
  // Widened before the sign is dropped, because the lowest int has no positive counterpart in 32
  // bits.
  const int64_t divisor = denominator < 0 ? -int64_t(denominator) : int64_t(denominator);
  // Adding half the divisor to the magnitude rounds halves away from zero: 7 / 2 becomes (7 + 1) /
  // 2 = 4, and -7 / 2 becomes -4 once the sign is put back.
  const int64_t magnitude = ((product < 0 ? -product : product) + divisor / 2) / divisor;
  const int64_t result = (product < 0) == (denominator < 0) ? magnitude : -magnitude;
  // The platform answers -1 from -INT_MAX - 1 on as well.
  return result > INT32_MAX || result < -INT32_MAX ? -1 : int(result);
}

Currency Currency::FromDouble(double value) {
  double scaled = value * double(Scale);
  // As a double the constant is exactly 2^63. Writing the test as a negated "less than" catches
  // NaN too, and values that pass can't make Round raise its own EInvalidOp.
  if (!(std::fabs(scaled) < 9223372036854775807.0)) throw EOverflow(LoadResString(&SOverflow));
  return Currency{Round(scaled)};
}

// --- Booleans -------------------------------------------------------------------------
String BoolToStr(bool value, bool useBoolStrs) {
  if (useBoolStrs) return value ? L"True" : L"False";
  return value ? L"-1" : L"0";
}

// The two words are tried first, then the text is read as a number, so "-1" and "0" from BoolToStr
// convert back. A text that is neither leaves the value untouched.
bool TryStrToBool(const String& s, bool& value) {
  if (SameText(s, L"True")) value = true;
  else if (SameText(s, L"False")) value = false;
  else {
    double d;
    if (!TryStrToFloat(s, d)) return false;
    value = d != 0.0;
  }
  return true;
}

bool StrToBool(const String& s) {
  bool v;
  if (!TryStrToBool(s, v)) vamire_detail::RaiseConvertError(&SInvalidBoolean, s);
  return v;
}

bool StrToBoolDef(const String& s, bool def) {
  bool v;
  return TryStrToBool(s, v) ? v : def;
}

// --- Text -----------------------------------------------------------------------------
String Trim(const String& s) {
  // The two ends move towards each other and stop when they meet, so a text of blanks gives an
  // empty one. A no-break space (U+00A0) lies above ' ' and stays.
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= L' ') ++b;
  while (e > b && s[e - 1] <= L' ') --e;
  return s.substr(b, e - b);
}

String TrimLeft(const String& s) {
  size_t b = 0;
  while (b < s.size() && s[b] <= L' ') ++b;
  return s.substr(b);
}

String TrimRight(const String& s) {
  size_t e = s.size();
  while (e > 0 && s[e - 1] <= L' ') --e;
  return s.substr(0, e);
}

namespace {
// Answers the difference of the first unequal characters after folding, or of the lengths when one
// text begins with the other. Only the sign is meaningful. Folding to upper case affects the
// order: '_' (95) sorts after 'B' (66) in CompareText but before 'b' (98) in CompareStr.
int CompareOrdinal(std::wstring_view a, std::wstring_view b, wchar_t (*fold)(wchar_t)) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    wchar_t x = fold(a[i]), y = fold(b[i]);
    if (x != y) return int(x) - int(y);
  }
  return int(a.size()) - int(b.size());
}
wchar_t Same(wchar_t c) { return c; }
// Follows the C library's current locale and maps one character to one, so the length never
// changes.
wchar_t WideUpper(wchar_t c) { return wchar_t(std::towupper(wint_t(c))); }
}  // namespace

String UpperCase(const String& s) {
  String r(s);
  for (auto& c : r) c = AsciiUpper(c);
  return r;
}

String LowerCase(const String& s) {
  String r(s);
  for (auto& c : r) c = AsciiLower(c);
  return r;
}

int CompareStr(const String& a, const String& b) { return CompareOrdinal(a, b, &Same); }
int CompareText(std::wstring_view a, std::wstring_view b) { return CompareOrdinal(a, b, &AsciiUpper); }
bool SameStr(const String& a, const String& b) { return a == b; }
// Names are compared with this by the thousand while forms load: equal
// characters are passed without folding.
bool SameText(std::wstring_view a, std::wstring_view b) {
  // ASCII folding keeps the length, so texts of different lengths can't be equal.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

bool IsValidIdent(std::wstring_view s) {
  // The empty test must come first because s[0] is read next. A leading digit is refused here,
  // though the loop below allows digits: "Button1" passes, "1Button" does not.
  if (s.empty() || !(IsAsciiLetter(s[0]) || s[0] == L'_')) return false;
  for (wchar_t c : s)
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != L'_') return false;
  return true;
}

String AnsiUpperCase(const String& s) {
  if (auto p = SysUtilsPlatform(); p && p->MapCase) return p->MapCase(s, true);
  String r(s);
  for (auto& c : r) c = WideUpper(c);
  return r;
}

String AnsiLowerCase(const String& s) {
  if (auto p = SysUtilsPlatform(); p && p->MapCase) return p->MapCase(s, false);
  String r(s);
  for (auto& c : r) c = wchar_t(std::towlower(wint_t(c)));
  return r;
}

int AnsiCompareStr(const String& a, const String& b) {
  if (auto p = SysUtilsPlatform(); p && p->CompareLocale) return p->CompareLocale(a, b, false);
  return CompareOrdinal(a, b, &Same);
}

int AnsiCompareText(const String& a, const String& b) {
  if (auto p = SysUtilsPlatform(); p && p->CompareLocale) return p->CompareLocale(a, b, true);
  return CompareOrdinal(a, b, &WideUpper);
}

bool AnsiSameStr(const String& a, const String& b) { return AnsiCompareStr(a, b) == 0; }
// Skin, painter and component names are asked for by the hundred while forms load, and
// asking the locale costs a call into the system each time. For Latin letters and digits
// alone the locale's case-blind equality is the ASCII one.
bool AnsiSameText(const String& a, const String& b) {
  const auto plain = [](wchar_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c); };
  // Two empty texts also take this short way. One other character in either text, such as the '_'
  // in "Edit_1", sends the pair to the locale comparison.
  if (std::all_of(a.begin(), a.end(), plain) && std::all_of(b.begin(), b.end(), plain)) return SameText(a, b);
  return AnsiCompareText(a, b) == 0;
}

String StringReplace(const String& s, const String& oldPattern, const String& newPattern, TReplaceFlags flags) {
  // An empty pattern would be found at the same place again and again, and replacing all would
  // never end.
  if (oldPattern.empty()) return s;
  const bool ignoreCase = flags & rfIgnoreCase;
  // The search runs on upper-case copies but the pieces are cut from the original, so untouched
  // text keeps its case. Positions must match in both, which relies on case mapping that keeps the
  // length.
  const String hay = ignoreCase ? AnsiUpperCase(s) : String();
  const String needle = ignoreCase ? AnsiUpperCase(oldPattern) : String();
  const String& searchIn = ignoreCase ? hay : s;
  const String& searchFor = ignoreCase ? needle : oldPattern;
  String result;
  size_t from = 0;
  while (true) {
    size_t at = searchIn.find(searchFor, from);
    if (at == String::npos) break;
    result.append(s, from, at - from).append(newPattern);
    // Continues behind the match in the source, so inserted text is never searched again.
    // Replacing all "aa" in "aaa" by "b" gives "ba".
    from = at + searchFor.size();
    if (!(flags & rfReplaceAll)) break;
  }
  return result.append(s, from, String::npos);
}

String QuotedStr(const String& s) { return AnsiQuotedStr(s, L'\''); }

// With a single quote as the quote character, it's becomes 'it''s'.
String AnsiQuotedStr(const String& s, wchar_t quote) {
  String r(1, quote);
  for (wchar_t c : s) {
    r += c;
    if (c == quote) r += c;
  }
  return r += quote;
}

String AnsiDequotedStr(const String& s, wchar_t quote) {
  if (s.empty() || s[0] != quote) return s;
  String r;
  // Starts behind the opening quote. A doubled quote adds one and skips its twin; a single one
  // ends the loop with i on it. The check after the loop needs that position to tell whether the
  // closing quote was the last character.
  size_t i = 1;
  for (; i < s.size(); ++i) {
    if (s[i] == quote) {
      if (i + 1 < s.size() && s[i + 1] == quote) {
        r += quote;
        ++i;
      } else {
        break;
      }
    } else {
      r += s[i];
    }
  }
  // Unterminated, or text after the closing quote: the runtime kept it as it was.
  if (i != s.size() - 1) return s;
  return r;
}

// --- Code pages -----------------------------------------------------------------------
unsigned DefaultSystemCodePage() {
  // Without a platform function the answer is 1252, the Western European code page.
  if (auto p = SysUtilsPlatform(); p && p->AnsiCodePage) return p->AnsiCodePage();
  return 1252;
}

std::string UTF8Encode(const String& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Keeps only the bits a character can use, 16 or 21 depending on the width of wchar_t, so a
    // signed wchar_t can't bring in sign bits.
    uint32_t c = uint32_t(s[i]) & (sizeof(wchar_t) == 2 ? 0xFFFF : 0x1FFFFF);
    // Joins a surrogate pair into one code point and consumes its second half: D83D DE00 gives
    // 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired half is left alone and written as three
    // bytes below.
    if (sizeof(wchar_t) == 2 && c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(s[++i]) - 0xDC00);
    // The size of the code point decides the length, one to four bytes. The first byte carries the
    // length mark and the top bits, the others six bits each: U+00E9 becomes C3 A9, U+20AC becomes
    // E2 82 AC.
    if (c < 0x80) {
      r += char(c);
    } else if (c < 0x800) {
      r += char(0xC0 | (c >> 6));
      r += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      r += char(0xE0 | (c >> 12));
      r += char(0x80 | ((c >> 6) & 0x3F));
      r += char(0x80 | (c & 0x3F));
    } else {
      r += char(0xF0 | (c >> 18));
      r += char(0x80 | ((c >> 12) & 0x3F));
      r += char(0x80 | ((c >> 6) & 0x3F));
      r += char(0x80 | (c & 0x3F));
    }
  }
  return r;
}

String UTF8Decode(const std::string& s) {
  String r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The number of bytes that follow, read from the top bits of the first one. A continuation
    // byte in first place, or F8 and above, gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // The whole sequence must lie inside the text before its bytes are read. The test for -1 comes
    // first, so that value is never converted to size_t.
    bool ok = extra >= 0 && i + size_t(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char t = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((t & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (t & 0x3F);
    }
    if (!ok) {  // a broken sequence becomes one replacement character
      r += wchar_t(0xFFFD);
      // Moves on by a single byte so that decoding can pick up at the next valid start. A text
      // ending in the incomplete E2 82 therefore yields two replacement characters.
      ++i;
      continue;
    }
    i += size_t(extra) + 1;
    // With a 16-bit wchar_t, code points from 0x10000 up need a surrogate pair: the upper ten bits
    // of the offset go into the first half, the lower ten into the second.
    if (c >= 0x10000 && sizeof(wchar_t) == 2) {
      c -= 0x10000;
      r += wchar_t(0xD800 + (c >> 10));
      r += wchar_t(0xDC00 + (c & 0x3FF));
    } else {
      r += wchar_t(c);
    }
  }
  return r;
}

std::u16string StringToUTF16(const String& s) {
  std::u16string r;
  r.reserve(s.size());
  for (wchar_t w : s) {
    const uint32_t c = uint32_t(w);
    // Where wchar_t has 16 bits the text is already UTF-16, and surrogates are copied one by one.
    if (sizeof(wchar_t) == 2 || c < 0x10000) {
      r += char16_t(c);
    } else if (c <= 0x10FFFF) {
      r += char16_t(0xD800 + ((c - 0x10000) >> 10));
      r += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      r += char16_t(0xFFFD);
    }
  }
  return r;
}

String UTF16ToString(const std::u16string& s) {
  String r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const uint32_t c = s[i];
    // Joins only a high half directly followed by a low one; an unpaired half is copied as it is.
    // The width test comes first, so with a 16-bit wchar_t pairs remain two units.
    if (sizeof(wchar_t) > 2 && c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] < 0xE000) {
      r += wchar_t(0x10000 + ((c - 0xD800) << 10) + (uint32_t(s[++i]) - 0xDC00));
    } else {
      r += wchar_t(c);
    }
  }
  return r;
}

String AnsiToString(const AnsiString& s, unsigned codePage) {
  // The code page is passed on unchanged, including 0, whose meaning is then up to the platform
  // function. In the fallback below, 0 is treated as Latin-1.
  if (auto p = SysUtilsPlatform(); p && p->ToWide) return p->ToWide(s.data(), s.size(), codePage);
  if (codePage == 65001) return UTF8Decode(s);
  String r;  // Latin-1 stands in for every single-byte code page natively
  // Without the unsigned step a byte such as E9 could be negative as a char and widen to a wrong
  // character instead of U+00E9.
  for (char c : s) r += wchar_t(static_cast<unsigned char>(c));
  return r;
}

AnsiString StringToAnsi(const String& s, unsigned codePage) {
  if (auto p = SysUtilsPlatform(); p && p->FromWide) return p->FromWide(s.data(), s.size(), codePage);
  if (codePage == 65001) return UTF8Encode(s);
  AnsiString r;
  // Characters up to U+00FF keep their value and survive a round trip through AnsiToString; the
  // others become '?' and are lost.
  for (wchar_t c : s) r += unsigned(c) < 256 ? char(c) : '?';
  return r;
}

// --- File names -----------------------------------------------------------------------
namespace {
bool IsDelimiter(wchar_t c) { return c == L'\\' || c == L'/'; }
// Index after the last path delimiter or drive colon (0 when there is none).
size_t NameStart(const String& f) {
  // Walks back from the end: "C:\dir\a.txt" gives 7 and "C:a.txt" gives 2. The functions below
  // split names at this index, so ExtractFilePath and ExtractFileName together always make up the
  // whole name.
  size_t i = f.size();
  while (i > 0 && !IsDelimiter(f[i - 1]) && f[i - 1] != DriveDelim) --i;
  return i;
}
}  // namespace

String IncludeTrailingPathDelimiter(const String& s) {
  // An empty text has no last character to test and comes back as a lone delimiter.
  if (!s.empty() && IsDelimiter(s.back())) return s;
  return s + PathDelim;
}

String ExcludeTrailingPathDelimiter(const String& s) {
  // Removes one delimiter at most and makes no exception for roots: "C:\" becomes "C:", whereas
  // ExtractFileDir keeps that backslash.
  if (!s.empty() && IsDelimiter(s.back())) return s.substr(0, s.size() - 1);
  return s;
}

String ExtractFilePath(const String& fileName) { return fileName.substr(0, NameStart(fileName)); }

String ExtractFileDir(const String& fileName) {
  // For "C:\dir\a.txt" the index 7 drops to 6 and the result is "C:\dir"; for "C:\a.txt" it stays
  // 3 and the result is "C:\". The test for i > 1 below also guards the look two characters back.
  size_t i = NameStart(fileName);
  // Keep the delimiter of a root ("C:\", "\") and of a bare drive.
  if (i > 1 && IsDelimiter(fileName[i - 1]) && !IsDelimiter(fileName[i - 2]) && fileName[i - 2] != DriveDelim) --i;
  return fileName.substr(0, i);
}

String ExtractFileName(const String& fileName) { return fileName.substr(NameStart(fileName)); }

String ExtractFileExt(const String& fileName) {
  size_t start = NameStart(fileName);
  size_t dot = fileName.rfind(L'.');
  // A dot before the name belongs to a folder: in "C:\my.dir\file" it is at 5 and the name starts
  // at 10, so there is no extension. Otherwise the last dot counts: "a.tar.gz" gives ".gz", and
  // ".profile" is all extension.
  if (dot == String::npos || dot < start) return String();
  return fileName.substr(dot);
}

String ExtractFileDrive(const String& fileName) {
  if (fileName.size() >= 2 && fileName[1] == DriveDelim) return fileName.substr(0, 2);
  if (fileName.size() >= 2 && IsDelimiter(fileName[0]) && IsDelimiter(fileName[1])) {
    // \\server\share
    size_t n = 0, i = 2;
    // Counts delimiters after the leading two and stops at the second, so "\\server\share\dir"
    // gives "\\server\share". With fewer of them the loop runs to the end and the whole text is
    // the answer.
    for (; i < fileName.size(); ++i)
      if (IsDelimiter(fileName[i]) && ++n == 2) break;
    return fileName.substr(0, i);
  }
  return String();
}

String ChangeFileExt(const String& fileName, const String& extension) {
  size_t start = NameStart(fileName);
  size_t dot = fileName.rfind(L'.');
  // With no dot in the name itself the cut is at the end, so the extension is simply appended.
  if (dot == String::npos || dot < start) dot = fileName.size();
  // The extension is added as given and must bring its own dot: "a.txt" with "bak" gives "abak".
  // An empty one removes the old extension.
  return fileName.substr(0, dot) + extension;
}
