// A section's entries as the platform's profile functions list them in one
// read: "name=value" strings, each ended by a NUL, the list by an empty one.
// Read this way a whole section costs one pass over the file instead of one
// per key; the entries come back as a key read would give them.
#pragma once

#include <vector>

#include "System.h"

struct TIniEntry {
  String Name;
  String Value;
};

// The entries of `list` (at most `length` characters) that have a "=": blanks
// around name and value dropped and a value in matching quotes unquoted, as
// a single key read answers it; the name may be empty ("=value", which a key
// read of an empty name finds); lines starting with ";" are comments. A name
// that stands twice (in any case) answers its first value both times, as a
// key read finds the first; a name whose first line has no "=" is not an
// entry at all, as a key read of it answers the default.
std::vector<TIniEntry> ParseProfileSection(const wchar_t* list, size_t length);

// The values of `keys` in the same list, each as a single key read answers
// it: a key's blanks dropped, names matched in any case, a name standing
// twice answering its first value, a missing one `def`, and so does a name
// whose first line has no "=". A key that names a comment (ProfileKeyNamesComment)
// answers `def` here: a key read finds comment lines, which no listing
// holds, so the caller asks the platform for it. Only the values found are
// copied out of the list.
std::vector<String> LookUpProfileSection(const wchar_t* list, size_t length, const std::vector<String>& keys,
                                         const String& def);

// Whether a key read of `key` looks for a comment line (";" first).
bool ProfileKeyNamesComment(std::wstring_view key);

// The list the platform's profile functions answer for `section` of a whole
// ini file's text (already decoded), read the way they read a file: lines
// split at CR and LF, blanks (space, tab, vertical tab, form feed and the
// end-of-file mark 0x1A) dropped around lines, names and before values; a
// "[name]" line starts a section (the last "]" ends the name; a line with
// "[" and no "]" is an entry); lines before the first section belong to the
// one named ""; blanks around a section's name in its header are dropped,
// the name asked is matched as it stands (a key read drops its blanks:
// ProfileSectionName); a line without "=" is listed as it stands, comments
// (";") and empty lines are not, nor a nameless line ("=value") right after
// another nameless one (an empty line between them does not part them, a
// comment does); the first section of the name (ASCII letters in any case)
// is listed. `ambiguous` is set, and the list left empty, when the
// text holds a NUL or a section name holds a character beyond ASCII that
// might match in another case: the caller asks the platform then.
std::wstring ProfileSectionOfText(std::wstring_view text, std::wstring_view section, bool& ambiguous);

// A section's name as a key read matches what is asked of it: cut at a NUL,
// blanks around it dropped (a view into `asked`).
std::wstring_view ProfileSectionName(std::wstring_view asked);

// Whether the profile functions may take two section names (blanks already
// dropped) for one: alike in ASCII letters of any case, or of one length and
// possibly alike in a case they fold beyond ASCII, character by character: a
// character without case (Chinese, kana, Hangul, private use) only itself,
// an ASCII one only in its letter's case or, for I, S and K, the few
// characters beyond ASCII whose case partner it is.
bool ProfileSectionNamesMayMatch(std::wstring_view a, std::wstring_view b);

// A section of a whole ini file's text, named by a "[name]" line.
struct TProfileSectionText {
  std::wstring Name;  // as its first header spells it
  std::wstring List;  // what ProfileSectionOfText lists for the name
  // The name might match another section's in a case beyond ASCII
  // (ProfileSectionNamesMayMatch): the caller asks the platform.
  bool Ambiguous = false;
};

// Every section of `text` with a name, each name (ASCII letters in any case)
// once in the order of its first header, read by the rules above in one pass
// over the text: what listing the file's section names and reading each of
// them gives, without a pass per section. Sections named "" are not listed.
// `ambiguous` is set, and nothing answered, when the text holds a NUL.
std::vector<TProfileSectionText> ProfileSectionsOfText(std::wstring_view text, bool& ambiguous);
