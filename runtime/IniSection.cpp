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

struct TEntryView {
  std::wstring_view Name;
  std::wstring_view Value;
};

// The entries of the list in file order, as views into it.
std::vector<TEntryView> EntryViews(const wchar_t* list, size_t length) {
  std::vector<TEntryView> entries;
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
    entries.push_back(TEntryView{name, Unquoted(TrimBlanks(line.substr(eq + 1)))});
  }
  return entries;
}

}  // namespace

std::vector<String> LookUpProfileSection(const wchar_t* list, size_t length, const std::vector<String>& keys,
                                         const String& def) {
  // Sorted by name, then by place: the first of a run of equal names is the
  // one a key read finds.
  std::vector<TEntryView> sorted = EntryViews(list, length);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TEntryView& a, const TEntryView& b) { return CompareText(a.Name, b.Name) < 0; });
  std::vector<String> values;
  values.reserve(keys.size());
  for (const String& key : keys) {
    const String name = Trim(key);
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), name, [](const TEntryView& e, const String& n) {
      return CompareText(e.Name, n) < 0;
    });
    values.push_back(it != sorted.end() && CompareText(it->Name, name) == 0 ? String(it->Value) : def);
  }
  return values;
}

std::vector<TIniEntry> ParseProfileSection(const wchar_t* list, size_t length) {
  std::vector<TIniEntry> entries;
  for (const TEntryView& e : EntryViews(list, length)) entries.push_back(TIniEntry{String(e.Name), String(e.Value)});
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
