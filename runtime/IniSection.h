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

// The entries of `list` (at most `length` characters) that have a name and a
// "=": blanks around name and value dropped and a value in matching quotes
// unquoted, as a single key read answers it; lines starting with ";" are
// comments. A name that stands twice (in any case) answers its first value
// both times, as a key read finds the first.
std::vector<TIniEntry> ParseProfileSection(const wchar_t* list, size_t length);

// The values of `keys` in the same list, each as a single key read answers
// it: a key's blanks dropped, names matched in any case, a name standing
// twice answering its first value, a missing one `def`. Only the values
// found are copied out of the list.
std::vector<String> LookUpProfileSection(const wchar_t* list, size_t length, const std::vector<String>& keys,
                                         const String& def);
