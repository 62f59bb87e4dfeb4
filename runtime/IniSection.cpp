#include "IniSection.h"

#include <algorithm>
#include <cwchar>
#include <unordered_map>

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
  // A line without "=": a key read of its name answers the default, and so
  // does one of the same name further down, as the first line of a name wins.
  bool Bare = false;
};

// The entries of the list in file order, as views into it. A name may be
// empty ("=value"): a key read of an empty or blank name finds it.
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
    const std::wstring_view name = TrimBlanks(line.substr(0, eq));
    if (!name.empty() && name.front() == L';') continue;
    if (eq == std::wstring_view::npos) {
      if (!name.empty()) entries.push_back(TEntryView{name, {}, true});
      continue;
    }
    entries.push_back(TEntryView{name, Unquoted(TrimBlanks(line.substr(eq + 1))), false});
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

bool IsProfileBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f' || c == L'\r' || c == L'\n' || c == L'\x1A';
}

std::wstring_view TrimProfileBlanks(std::wstring_view s) {
  while (!s.empty() && IsProfileBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsProfileBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::wstring_view UpToNul(std::wstring_view s) { return s.substr(0, s.find(L'\0')); }

}  // namespace

bool ProfileKeyNamesComment(std::wstring_view key) {
  key = TrimProfileBlanks(UpToNul(key));
  return !key.empty() && key.front() == L';';
}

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
    const size_t at = slot(TrimProfileBlanks(UpToNul(key)));
    values.push_back(table[at] != none && !entries[table[at]].Bare ? String(entries[table[at]].Value) : def);
  }
  return values;
}

std::vector<TIniEntry> ParseProfileSection(const wchar_t* list, size_t length) {
  const std::vector<TEntryView> views = EntryViews(list, length);
  // A name standing again (in any case) answers as it did first: sorted by
  // name, then by place, the first of each run of equal names is the first.
  std::vector<size_t> order(views.size()), first(views.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return CompareText(views[a].Name, views[b].Name) < 0; });
  for (size_t i = 0; i < order.size(); ++i)
    first[order[i]] = i > 0 && CompareText(views[order[i - 1]].Name, views[order[i]].Name) == 0 ? first[order[i - 1]]
                                                                                                : order[i];
  std::vector<TIniEntry> entries;
  for (size_t i = 0; i < views.size(); ++i) {
    const TEntryView& answer = views[first[i]];
    if (!answer.Bare) entries.push_back(TIniEntry{String(views[i].Name), String(answer.Value)});
  }
  return entries;
}

namespace {

bool HasBeyondAscii(std::wstring_view s) {
  return std::any_of(s.begin(), s.end(), [](wchar_t c) { return c >= 0x80; });
}

bool SameAsciiFolded(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

// A line of an ini file's text, blanks dropped around it: a section's
// header with its name, or a line of the section before it.
struct TProfileLine {
  bool Header = false;
  std::wstring_view Text;  // the header's name, or the whole line
};

// The next line of `text` from `at` that is not empty, moving `at` past it;
// false at the text's end.
bool NextProfileLine(std::wstring_view text, size_t& at, TProfileLine& next) {
  while (at < text.size()) {
    size_t end = at;
    while (end < text.size() && text[end] != L'\n' && text[end] != L'\r') ++end;
    std::wstring_view line = text.substr(at, end - at);
    at = end;
    while (at < text.size() && (text[at] == L'\n' || text[at] == L'\r')) ++at;
    line = TrimProfileBlanks(line);
    if (line.empty()) continue;
    if (line.front() == L'[' && line.size() >= 2) {
      const size_t close = line.rfind(L']');
      if (close != std::wstring_view::npos) {
        next = TProfileLine{true, TrimProfileBlanks(UpToNul(line.substr(1, close - 1)))};
        return true;
      }
    }
    next = TProfileLine{false, line};
    return true;
  }
  return false;
}

// Adds a section's line to its listing: "name=value", or the line as it
// stands when it has no "="; comments are not listed. A nameless line
// ("=value") right after another nameless one of the section is dropped, as
// the platform drops it when it loads the file (a comment between them
// keeps it, an empty line does not); `nameless` carries whether the last
// line kept was one (false at each header).
void AppendListed(std::wstring& list, std::wstring_view line, bool& nameless) {
  const size_t eq = line.find(L'=');
  std::wstring_view name = line.substr(0, eq);
  while (!name.empty() && IsProfileBlank(name.back())) name.remove_suffix(1);
  name = UpToNul(name);
  if (eq == std::wstring_view::npos) {
    nameless = false;  // a comment too: the platform keeps it as a line, unlisted
    if (name.empty() || name.front() == L';') return;
    list.append(name);
    list.push_back(L'\0');
    return;
  }
  const bool comment = !name.empty() && name.front() == L';';
  if (comment || (name.empty() && nameless)) {
    nameless = nameless && !comment;
    return;
  }
  nameless = name.empty();
  std::wstring_view value = line.substr(eq + 1);
  while (!value.empty() && IsProfileBlank(value.front())) value.remove_prefix(1);
  list.append(name);
  list.push_back(L'=');
  list.append(UpToNul(value));
  list.push_back(L'\0');
}

// Characters of scripts without case (CJK ideographs and their marks,
// kana, Hangul, the private use area): no case folding matches one with
// another character.
bool Caseless(wchar_t c) {
  return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xE000 && c <= 0xFAFF);
}

// What a name's character may match under the platform's matching of
// section names, which compares them character by character in a simple
// case mapping: an ASCII character its ASCII letters' case; the only
// characters beyond ASCII whose case partner is an ASCII letter (dotted and
// dotless I, long S, the Kelvin sign) that letter; a character without case
// itself; any other character beyond ASCII one mark for them all, as it may
// match any of them.
wchar_t MatchClass(wchar_t c) {
  if (c < 0x80) return AsciiUpper(c);
  switch (c) {
    case 0x0130:
    case 0x0131:
      return L'I';
    case 0x017F:
      return L'S';
    case 0x212A:
      return L'K';
  }
  return Caseless(c) ? c : wchar_t(0xFFFF);
}

// Names the platform could take for one share this key: their characters'
// classes. A name of ASCII and characters without case is its own key, its
// ASCII letters in one case, so it meets only itself.
std::wstring MatchKey(std::wstring_view name) {
  std::wstring key(name);
  for (wchar_t& c : key) c = MatchClass(c);
  return key;
}

// Whether two names that differ in their ASCII letters' case or beyond might
// match in a case the platform folds beyond ASCII: one of them holds such a
// character, and they share their key.
bool MightMatchBeyondAscii(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size() || (!HasBeyondAscii(a) && !HasBeyondAscii(b))) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && MatchClass(a[i]) != MatchClass(b[i])) return false;
  return true;
}

// What the profile functions make of a NUL inside a file's lines is not
// plain (an entry after a nameless one may go missing): such files are
// theirs to read.
bool HoldsNul(std::wstring_view text) { return text.find(L'\0') != std::wstring_view::npos; }

}  // namespace

std::wstring_view ProfileSectionName(std::wstring_view asked) { return TrimProfileBlanks(UpToNul(asked)); }

bool ProfileSectionNamesMayMatch(std::wstring_view a, std::wstring_view b) {
  return SameAsciiFolded(a, b) || MightMatchBeyondAscii(a, b);
}

std::wstring ProfileSectionOfText(std::wstring_view text, std::wstring_view section, bool& ambiguous) {
  ambiguous = HoldsNul(text);
  if (ambiguous) return std::wstring();
  // Asked for a whole section, the platform matches the name as asked, blanks
  // and all; only a key read drops them.
  section = UpToNul(section);
  std::wstring list;
  bool inside = section.empty();  // the lines before any header form the section ""
  bool found = inside, nameless = false;
  size_t at = 0;
  TProfileLine line;
  while (NextProfileLine(text, at, line)) {
    if (line.Header) {
      if (found && inside) return list;  // only the first section of the name
      inside = SameAsciiFolded(line.Text, section);
      if (!inside && MightMatchBeyondAscii(line.Text, section)) {
        ambiguous = true;
        return std::wstring();
      }
      found = found || inside;
      nameless = false;
      continue;
    }
    if (inside) AppendListed(list, line.Text, nameless);
  }
  return list;
}

std::vector<TProfileSectionText> ProfileSectionsOfText(std::wstring_view text, bool& ambiguous) {
  std::vector<TProfileSectionText> sections;
  ambiguous = HoldsNul(text);
  if (ambiguous) return sections;
  // The sections by name with ASCII letters in one case; only the first
  // section of a name is listed, as a read of it finds that one.
  std::unordered_map<std::wstring, size_t> byName;
  const size_t none = size_t(-1);
  size_t listing = none;
  bool nameless = false;
  size_t at = 0;
  TProfileLine line;
  while (NextProfileLine(text, at, line)) {
    if (!line.Header) {
      if (listing != none) AppendListed(sections[listing].List, line.Text, nameless);
      continue;
    }
    listing = none;
    nameless = false;
    if (line.Text.empty()) continue;  // listed by no name
    std::wstring folded(line.Text);
    for (wchar_t& c : folded) c = AsciiUpper(c);
    if (byName.emplace(std::move(folded), sections.size()).second) {
      listing = sections.size();
      sections.push_back(TProfileSectionText{std::wstring(line.Text), std::wstring(), false});
    }
  }
  // Two sections share a key only if the platform might take their names
  // for one (names alike in ASCII letters are one section already), and any
  // two that share one might: each name is keyed once, never compared with
  // the others, so a file of thousands of names alike but for their digits
  // costs a pass.
  std::unordered_map<std::wstring, size_t> byKey;
  byKey.reserve(sections.size());
  for (size_t i = 0; i < sections.size(); ++i) {
    const auto [first, added] = byKey.emplace(MatchKey(sections[i].Name), i);
    if (!added) sections[i].Ambiguous = sections[first->second].Ambiguous = true;
  }
  return sections;
}
