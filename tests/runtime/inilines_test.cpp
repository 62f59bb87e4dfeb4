// Every kind of line an ini file can hold, read by our one-pass readers and
// by the platform's profile functions from the same file: a value looked up,
// a section listed, the file's section names, and every section of the
// whole text in one pass must answer what the platform answers. Where our
// reader cannot know, it must say so and hand the read to the platform.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "IniFiles.h"
#include "IniSection.h"
#include "SysUtils.h"
#include "services_temp.h"

namespace {

// No stored value reads back as this.
const wchar_t kDefault[] = L"\x01missing";

struct TLineCase {
  const char* Name;
  std::wstring Text;
  std::vector<std::wstring> Sections;  // asked
  std::vector<std::wstring> Keys;      // asked in each of them
};

class IniLinesTest : public testing::Test {
 protected:
  // The text in the code page of the file, in a file of its own (the
  // platform keeps a file it read by name and time); empty when the code
  // page cannot hold the text.
  String Write(const std::wstring& text) {
    std::string bytes;
    if (!text.empty()) {
      BOOL lost = FALSE;
      const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), nullptr, 0,
                                        nullptr, &lost);
      if (lost) return String();
      bytes.resize(size_t(n));
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()), bytes.data(), n, nullptr,
                          nullptr);
    }
    const String path = FTemp / (L"lines" + IntToStr(++FFiles) + L".ini");
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(f);
    return path;
  }
  TTempFolder FTemp{L"inilines"};
  int FFiles = 0;
};

std::wstring PlatformValue(const String& path, const std::wstring& section, const std::wstring& key) {
  std::vector<wchar_t> buf(1 << 16);
  const DWORD n =
      GetPrivateProfileStringW(section.c_str(), key.c_str(), kDefault, buf.data(), DWORD(buf.size()), path.c_str());
  return std::wstring(buf.data(), n);
}

std::wstring PlatformSection(const String& path, const std::wstring& section) {
  std::vector<wchar_t> buf(1 << 16);
  const DWORD n = GetPrivateProfileSectionW(section.c_str(), buf.data(), DWORD(buf.size()), path.c_str());
  return std::wstring(buf.data(), n);
}

// The names each once, in the case of their first header.
std::vector<std::wstring> PlatformSectionNames(const String& path) {
  std::vector<wchar_t> buf(1 << 16);
  const DWORD n = GetPrivateProfileSectionNamesW(buf.data(), DWORD(buf.size()), path.c_str());
  std::vector<std::wstring> names;
  for (const wchar_t* p = buf.data(); p < buf.data() + n && *p; p += wcslen(p) + 1)
    if (std::none_of(names.begin(), names.end(), [&](const std::wstring& s) { return SameText(s, p); }))
      names.push_back(p);
  return names;
}

// A listing shown with its NULs as "|".
std::wstring Shown(std::wstring list) {
  std::replace(list.begin(), list.end(), L'\0', L'|');
  return list;
}

// The value a key read gives by the entries of a section, as the settings
// copy's check reads them.
std::wstring EntryValue(const std::vector<TIniEntry>& entries, const std::wstring& key) {
  const std::wstring_view k = ProfileSectionName(key);
  for (const TIniEntry& e : entries)
    if (SameText(e.Name, String(k))) return e.Value;
  return kDefault;
}

// A text that may hold NULs, as long as its literal.
template <size_t N>
std::wstring Text(const wchar_t (&literal)[N]) {
  return std::wstring(literal, N - 1);
}

// Compares every reader of ours with the platform on one file.
void CompareWithPlatform(const String& path, const TLineCase& c) {
  bool textAmbiguous = true;
  const std::vector<TProfileSectionText> all = ProfileSectionsOfText(c.Text, textAmbiguous);
  if (!textAmbiguous) {
    std::vector<std::wstring> names;
    for (const TProfileSectionText& s : all) names.push_back(s.Name);
    EXPECT_EQ(names, PlatformSectionNames(path)) << "section names";
    for (const TProfileSectionText& s : all) {
      if (!s.Ambiguous) {
        EXPECT_EQ(Shown(s.List), Shown(PlatformSection(path, s.Name))) << "[" << s.Name << "] in one pass";
      }
    }
  }
  TIniFile ini(path);
  for (const std::wstring& section : c.Sections) {
    SCOPED_TRACE(testing::Message() << "section \"" << section << "\"");
    bool ambiguous = true;
    const std::wstring listed = ProfileSectionOfText(c.Text, section, ambiguous);
    if (!ambiguous) {
      EXPECT_EQ(Shown(listed), Shown(PlatformSection(path, section))) << "listing";
    }
    // A key read drops the blanks around the section's name.
    const std::wstring forKeys = ProfileSectionOfText(c.Text, ProfileSectionName(section), ambiguous);
    const std::vector<TIniEntry> entries = ini.ReadSectionEntries(section);
    for (const std::wstring& key : c.Keys) {
      SCOPED_TRACE(testing::Message() << "key \"" << key << "\"");
      const std::wstring platform = PlatformValue(path, section, key);
      EXPECT_EQ(ini.ReadValues(section, {key}, kDefault)[0], platform) << "value looked up";
      if (ProfileKeyNamesComment(key)) continue;  // no listing holds comments: their reads are the platform's
      EXPECT_EQ(EntryValue(entries, key), platform) << "value in the entries";
      if (!ambiguous) {
        const std::vector<TIniEntry> here = ParseProfileSection(forKeys.c_str(), forKeys.size());
        EXPECT_EQ(EntryValue(here, key), platform) << "value in the entries read here";
      }
    }
  }
}

TEST_F(IniLinesTest, EveryLineKindReadsAsThePlatformReadsIt) {
  const std::vector<std::wstring> common = {L"name", L"NAME", L" name\t", L"k", L"j", L"", L" "};
  const auto with = [&](std::vector<std::wstring> keys) {
    keys.insert(keys.end(), common.begin(), common.end());
    return keys;
  };
  const TLineCase cases[] = {
      {"a bare key before the key with a value", L"[config]\r\nname\r\nname=Hall A\r\nk=1\r\n", {L"config"}, common},
      {"a bare key after it", L"[config]\r\nname=Hall A\r\nname\r\n", {L"config"}, common},
      {"a bare key in another case", L"[config]\r\nNAME\r\nname=Hall A\r\n", {L"config"}, common},
      {"a bare key with blanks around it", L"[config]\r\n  name \t\r\nname=Hall A\r\n", {L"config"}, common},
      {"a key stored empty", L"[config]\r\nname=\r\nname=Hall A\r\n", {L"config"}, common},
      {"blank-only lines", L"[s]\r\n   \r\n\t\r\nk=1\r\n \t \r\n\v\f\r\nj=2\r\n", {L"s"}, common},
      {"a line \"=value\" with an empty key", L"[s]\r\n=v\r\nk=1\r\n=w\r\n", {L"s"}, common},
      {"an empty key first", L"[s]\r\n=v\r\n=w\r\nk=1\r\n", {L"s"}, common},
      {"empty keys apart", L"=a\r\n=b\r\n[s]\r\n=v\r\n\r\n=w\r\n;c\r\n=x\r\nname\r\n=y\r\n[t]\r\n=z\r\n",
       {L"", L"s", L"t"}, common},
      {"a key of blanks", L"[s]\r\n  \t=v\r\nk=1\r\n", {L"s"}, common},
      {"a key of ideographic blanks", L"[s]\r\n\u3000=v\r\n\u3000name\u3000=w\r\nname=1\r\n", {L"s"},
       with({L"\u3000name\u3000", L"\u3000"})},
      {"lines before the first header", L"k=0\r\nname\r\n[s]\r\nk=1\r\n", {L"", L" ", L"s"}, common},
      {"a header without \"]\"", L"[s]\r\nk=1\r\n[t\r\nj=2\r\n[u\r\n", {L"s", L"t", L"[t"}, with({L"[t", L"[u"})},
      {"text after \"]\"", L"[s] x\r\nk=1\r\n[t]]y\r\nj=2\r\n[u]=v\r\n", {L"s", L"t", L"t]", L"u"}, common},
      {"a header alone and a header of blanks", L"[\r\nk=1\r\n[]\r\nj=1\r\n[ ]\r\nk=2\r\n", {L"", L"[", L" "},
       with({L"["})},
      {"keys beyond ASCII in either case", L"[s]\r\n\u0434=1\r\n\u0414=2\r\n\u03c3=3\r\n\u03a3=4\r\n\u573a=5\r\n",
       {L"s"}, with({L"\u0434", L"\u0414", L"\u03a3", L"\u03c3", L"\u03c2", L"\u573a"})},
      {"duplicate keys", L"[s]\r\nk=1\r\nK=2\r\nk=3\r\nj\r\nj=4\r\n", {L"s"}, common},
      {"duplicate sections", L"[s]\r\nk=1\r\n[t]\r\nj=2\r\n[S]\r\nk=3\r\nj=4\r\n[ s ]\r\nname=5\r\n", {L"s", L"S", L"t"},
       common},
      {"a lone CR", L"[s]\rk=1\rj=2\r\n[t]\r\r\rname=3\r", {L"s", L"t"}, common},
      {"a NUL inside a line", Text(L"[s]\r\nk=1\0x\r\nj=2\r\n"), {L"s"}, common},
      {"a NUL as a line", Text(L"[s]\r\n\0\r\nk=1\r\nj\0=2\r\n"), {L"s"}, common},
      {"a NUL in a header", Text(L"[s\0t]\r\nk=1\r\n"), {L"s", L"t"}, common},
      {"the end-of-file mark", L"[s]\r\nk=1\x1A\r\n\x1A\r\n\x1Aj\x1A=\x1A" L"2\x1A\r\n[\x1At]\r\nname=3\x1A", {L"s", L"t"},
       common},
      {"quotes", L"[s]\r\nk=\"a b\"\r\nj='x'\r\nname=\"x'\r\n\"q\"=1\r\n", {L"s"}, with({L"\"q\"", L"q", L"\"x'"})},
      {"quotes left open and quotes alone", L"[s]\r\nk=\"\r\nj=\"\"\r\nname= \" a \" \r\n", {L"s"}, common},
      {"comments", L"[s]\r\n;k=1\r\nk=2\r\n;c\r\n; j=3\r\n#j=4\r\n", {L"s", L";s"},
       with({L";k", L";c", L"; j", L"#j"})},
      {"a commented header", L";[t]\r\n[s]\r\n;[t]\r\nk=1\r\n", {L"s", L"t", L";[t]"}, common},
      {"an empty file", L"", {L"s", L""}, common},
  };
  for (const TLineCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const String path = Write(c.Text);
    ASSERT_FALSE(path.empty());
    CompareWithPlatform(path, c);
  }
}

// Which blanks the platform drops around names and values: the ones the
// code page can hold, in headers, names and values, and around a name asked.
TEST_F(IniLinesTest, BlanksAroundNamesAndValuesAreTheOnesThePlatformDrops) {
  const wchar_t blanks[] = {0x09, 0x0B, 0x0C, 0x1A, 0x1C, 0x1D, 0x1E, 0x1F, 0x20,   0x85,   0xA0,   0x1680,
                            0x2000, 0x2002, 0x2003, 0x2009, 0x200A, 0x200B, 0x2028, 0x2029, 0x202F, 0x205F,
                            0x3000, 0xFEFF, 0xFF3F};
  int held = 0;
  for (const wchar_t b : blanks) {
    SCOPED_TRACE(testing::Message() << "blank U+" << std::hex << unsigned(b));
    const std::wstring s(1, b);
    const TLineCase c{"", L"[" + s + L"t" + s + L"]\r\n" + s + L"k" + s + L"=" + s + L"v" + s + L"\r\n" + s +
                              L"=w\r\n" + s + L"\r\nj=" + s + L"\r\n",
                      {L"t", s + L"t"},
                      {L"k", s + L"k", L"j", s, L""}};
    const String path = Write(c.Text);
    if (path.empty()) continue;  // not in the code page
    ++held;
    CompareWithPlatform(path, c);
  }
  EXPECT_GE(held, 10);
}

// Section names beyond ASCII: every character of the scripts with case
// (Latin, Greek, Cyrillic, letterlike symbols such as the Kelvin sign,
// fullwidth forms) asked for a section named by one ASCII letter or one
// character of a sample (of scripts with and without case). One the
// platform takes for another name must be one our readers may take for it:
// a read of it is left to the platform, and two sections so named in one
// file are too. Under Wine the platform takes none (it folds ASCII letters
// only); another platform may fold more, which is why such names are its.
TEST_F(IniLinesTest, SectionNamesBeyondAsciiMatchOnlyWhereThePlatformMightMatchThem) {
  std::wstring text;
  std::vector<std::wstring> names;
  for (wchar_t c = L'a'; c <= L'z'; ++c) names.push_back(std::wstring(1, c));
  for (const wchar_t* sample : {L"\u573a", L"\u3042", L"\u30a2", L"\u03c3", L"\u0434", L"\uff41", L"\u00fc", L"\ue000"})
    names.push_back(sample);
  for (const std::wstring& name : names) text += L"[" + name + L"]\r\nk=" + name + L"\r\n";
  const String path = Write(text);
  ASSERT_FALSE(path.empty());
  const std::pair<unsigned, unsigned> cased[] = {
      {0x80, 0x24F}, {0x370, 0x52F}, {0x1E00, 0x1FFF}, {0x2100, 0x218F}, {0x2C00, 0x2D2F}, {0xFF00, 0xFF5F}};
  for (const auto& [from, to] : cased) {
    for (unsigned u = from; u <= to; ++u) {
      const std::wstring asked(1, wchar_t(u));
      const std::wstring found = PlatformValue(path, asked, L"k");
      if (found == kDefault || found == asked) continue;
      SCOPED_TRACE(testing::Message() << "U+" << std::hex << u << " taken for \"" << found << "\"");
      EXPECT_TRUE(ProfileSectionNamesMayMatch(found, asked));
      bool ambiguous = false;
      const std::wstring listed = ProfileSectionOfText(text, asked, ambiguous);
      if (!ambiguous) {
        EXPECT_EQ(Shown(listed), Shown(PlatformSection(path, asked)));
      }
      const std::vector<TProfileSectionText> both = ProfileSectionsOfText(L"[" + found + L"]\n[" + asked + L"]\n", ambiguous);
      ASSERT_EQ(both.size(), 2u);
      EXPECT_TRUE(both[0].Ambiguous && both[1].Ambiguous);
    }
  }
}

}  // namespace
