// A section as the profile functions list it in one read (entries ended by
// NUL, the list by an empty one; here each input byte a character, a line
// break standing for the NUL). Whatever the file held, every entry has a
// name with no blanks around it that is no comment, its value holds no NUL,
// and a name that comes again carries the value it had first.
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
    fuzz::Check(!e.Name.empty(), "an entry without a name");
    fuzz::Check(e.Name.front() != L';', "a comment taken for an entry");
    fuzz::Check(e.Name.front() != L' ' && e.Name.back() != L' ', "blanks kept around a name");
    fuzz::Check(e.Name.find(L'\0') == String::npos && e.Value.find(L'\0') == String::npos, "a NUL inside an entry");
    fuzz::Check(e.Name.find(L'=') == String::npos, "a name holding the separator");
    const auto [seen, added] = first.emplace(UpperCase(e.Name), e.Value);
    fuzz::Check(added || seen->second == e.Value, "a repeated name with another value");
  }
  fuzz::Check(ParseProfileSection(nullptr, 10).empty(), "entries from no list");
  return 0;
}
