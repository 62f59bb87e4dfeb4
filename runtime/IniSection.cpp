#include "IniSection.h"

#include <cwchar>
#include <map>

#include "SysUtils.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view TrimBlanks(std::wstring_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::wstring_view Unquoted(std::wstring_view s) {
  if (s.size() >= 2 && (s.front() == L'"' || s.front() == L'\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

}  // namespace

std::vector<TIniEntry> ParseProfileSection(const wchar_t* list, size_t length) {
  std::vector<TIniEntry> entries;
  if (!list) return entries;
  std::map<String, size_t> first;  // upper-cased name -> its first entry
  size_t at = 0;
  while (at < length && list[at]) {
    size_t end = at;
    while (end < length && list[end]) ++end;
    const std::wstring_view line(list + at, end - at);
    at = end + 1;
    const size_t eq = line.find(L'=');
    if (eq == std::wstring_view::npos) continue;
    const std::wstring_view name = TrimBlanks(line.substr(0, eq));
    if (name.empty() || name.front() == L';') continue;
    TIniEntry entry{String(name), String(Unquoted(TrimBlanks(line.substr(eq + 1))))};
    const auto [seen, added] = first.emplace(UpperCase(entry.Name), entries.size());
    if (!added) entry.Value = entries[seen->second].Value;
    entries.push_back(std::move(entry));
  }
  return entries;
}
