// A section as the profile functions list it in one read (entries ended by
// NUL, the list by an empty one; here each input byte a character, a line
// break standing for the NUL). Whatever the file held, every entry has a
// name (possibly empty) with no blanks around it that is no comment, its
// value holds no NUL, a name that comes again carries the value it had
// first, and a name whose first line has no "=" is no entry. Read as a
// whole file's text, a section lists entries that read back the same, and
// the whole text read in one pass lists each section as it reads alone.
#include <algorithm>
#include <map>

#include "FuzzSupport.h"
#include "IniSection.h"
#include "SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  String list = fuzz::Narrow(data, size);
  for (wchar_t& c : list)
    if (c == L'\n') c = L'\0';
  const std::vector<TIniEntry> entries = ParseProfileSection(list.c_str(), list.size());
  std::map<String, String> first;
  for (const TIniEntry& e : entries) {
    fuzz::Check(e.Name.empty() || e.Name.front() != L';', "a comment taken for an entry");
    fuzz::Check(e.Name.empty() || (e.Name.front() != L' ' && e.Name.back() != L' '), "blanks kept around a name");
    fuzz::Check(e.Name.find(L'\0') == String::npos && e.Value.find(L'\0') == String::npos, "a NUL inside an entry");
    fuzz::Check(e.Name.find(L'=') == String::npos, "a name holding the separator");
    const auto [seen, added] = first.emplace(UpperCase(e.Name), e.Value);
    fuzz::Check(added || seen->second == e.Value, "a repeated name with another value");
  }
  // Looking keys up answers what the entries say, a key in another case and
  // one with blanks around it alike; a name that no entry can have (it holds
  // the separator) answers the default.
  std::vector<String> keys;
  std::vector<String> expected;
  for (const TIniEntry& e : entries) {
    if (e.Name.empty() || e.Name.front() <= L' ' || e.Name.back() <= L' ') continue;  // a key read trims those too
    keys.push_back(e.Name);
    keys.push_back(L" " + LowerCase(e.Name) + L"\t");
    expected.insert(expected.end(), 2, e.Value);
  }
  keys.push_back(L"a=b");
  expected.push_back(L"\x02");
  // A line without "=" is no entry: a name that no entry has, read first so,
  // answers the default, as the platform's key read does.
  for (size_t at = 0; at < list.size();) {
    const size_t end = std::min(list.find(L'\0', at), list.size());
    const String name = list.substr(at, end - at);
    at = end + 1;
    if (name.empty() || name.find(L'=') != String::npos || name.front() <= L' ' || name.back() <= L' ' ||
        name.front() == L';')
      continue;
    if (std::none_of(entries.begin(), entries.end(), [&](const TIniEntry& e) { return SameText(e.Name, name); })) {
      keys.push_back(name);
      expected.push_back(L"\x02");
    }
  }
  fuzz::Check(LookUpProfileSection(list.c_str(), list.size(), keys, L"\x02") == expected,
              "a looked-up value differs from the entry's");
  // The same bytes as a whole file's text: the listed section has entries
  // that are neither empty nor hold a NUL, and the listing written back
  // under its header lists itself again.
  const String text = fuzz::Narrow(data, size);
  for (const wchar_t* section : {L"s", L"", L"\u00e9"}) {
    bool ambiguous = false;
    const std::wstring listed = ProfileSectionOfText(text, section, ambiguous);
    if (ambiguous) {
      fuzz::Check(listed.empty(), "a list given with an unsure section");
      continue;
    }
    fuzz::Check(listed.empty() || listed.back() == L'\0', "an entry without its end");
    fuzz::Check(listed.find(String(2, L'\0')) == String::npos && (listed.empty() || listed.front() != L'\0'),
                "an empty entry ends the list early");
    if (String(section).empty()) continue;
    // Two nameless entries the listing holds were kept apart by a comment
    // in the file, without which the platform drops the second.
    std::wstring again = L"[" + String(section) + L"]\n";
    bool namelessBefore = false;
    for (size_t at = 0; at < listed.size(); at = listed.find(L'\0', at) + 1) {
      const bool nameless = listed[at] == L'=';
      if (nameless && namelessBefore) again += L";\n";
      namelessBefore = nameless;
      again.append(listed, at, listed.find(L'\0', at) - at);
      again += L'\n';
    }
    bool ambiguousAgain = false;
    fuzz::Check(ProfileSectionOfText(again, section, ambiguousAgain) == listed, "a listing that lists otherwise");
  }
  // Every section in one pass: each name once, none empty, and each sure of
  // its name lists what it lists read alone.
  bool ambiguousText = false;
  const std::vector<TProfileSectionText> all = ProfileSectionsOfText(text, ambiguousText);
  fuzz::Check(!ambiguousText || all.empty(), "sections given with an unsure text");
  std::map<String, bool> names;
  for (const TProfileSectionText& s : all) {
    fuzz::Check(!s.Name.empty(), "a section listed by no name");
    fuzz::Check(names.emplace(UpperCase(s.Name), true).second, "a name listed twice");
    bool alone = false;
    const std::wstring listed = ProfileSectionOfText(text, s.Name, alone);
    if (!alone && !s.Ambiguous) fuzz::Check(listed == s.List, "a section listed otherwise than read alone");
  }
  fuzz::Check(ParseProfileSection(nullptr, 10).empty(), "entries from no list");
  fuzz::Check(LookUpProfileSection(nullptr, 10, {L"a"}, L"d") == std::vector<String>{L"d"}, "a value from no list");
  return 0;
}
