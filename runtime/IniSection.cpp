#include "IniSection.h"

#include <algorithm>
#include <cwchar>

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
    entries.push_back(TIniEntry{String(name), String(Unquoted(TrimBlanks(line.substr(eq + 1))))});
  }
  // A name standing again (in any case) takes its first value: sorted by
  // name, then by place, the first of each run of equal names is the first.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return CompareText(entries[a].Name, entries[b].Name) < 0; });
  for (size_t i = 1; i < order.size(); ++i)
    if (CompareText(entries[order[i - 1]].Name, entries[order[i]].Name) == 0)
      entries[order[i]].Value = entries[order[i - 1]].Value;
  return entries;
}
