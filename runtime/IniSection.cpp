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

namespace {

// A name's hash with ASCII letters in one case, as CompareText matches them.
size_t FoldedHash(std::wstring_view name) {
  size_t h = 14695981039346656037ull & size_t(-1);
  for (wchar_t c : name) h = (h ^ size_t(AsciiUpper(c))) * size_t(1099511628211ull & size_t(-1));
  return h;
}

std::wstring_view TrimmedKey(const String& key) {
  std::wstring_view k(key);
  while (!k.empty() && k.front() <= L' ') k.remove_prefix(1);
  while (!k.empty() && k.back() <= L' ') k.remove_suffix(1);
  return k;
}

}  // namespace

std::vector<String> LookUpProfileSection(const wchar_t* list, size_t length, const std::vector<String>& keys,
                                         const String& def) {
  // The entries in a table by name, each name once, with its first value:
  // a paint reading a colour for each of hundreds of cells looks them up
  // without sorting the section first.
  const std::vector<TEntryView> entries = EntryViews(list, length);
  size_t size = 16;
  while (size < entries.size() * 2) size *= 2;
  const size_t none = size_t(-1);
  std::vector<size_t> table(size, none);
  auto slot = [&](std::wstring_view name) {
    size_t at = FoldedHash(name) & (size - 1);
    while (table[at] != none && CompareText(entries[table[at]].Name, name) != 0) at = (at + 1) & (size - 1);
    return at;
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t at = slot(entries[i].Name);
    if (table[at] == none) table[at] = i;
  }
  std::vector<String> values;
  values.reserve(keys.size());
  for (const String& key : keys) {
    const size_t at = slot(TrimmedKey(key));
    values.push_back(table[at] != none ? String(entries[table[at]].Value) : def);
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
