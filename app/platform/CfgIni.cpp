#include "CfgIni.h"

#include <algorithm>

#include "SysUtils.h"

namespace {

String InFolder(const String& fileName) {
  if (fileName.find_first_of(L"\\/:") != String::npos) return fileName;
  return ProgramFolder() + fileName;
}

}  // namespace

TCfgIni::TCfgIni(const String& fileName) : FIni(InFolder(fileName)) {}

String TCfgIni::ReadString(const String& section, const String& key, const String& def) {
  return FIni.ReadString(section, key, def);
}

void TCfgIni::WriteString(const String& section, const String& key, const String& value) {
  FIni.WriteString(section, key, value);
}

std::vector<String> TCfgIni::ReadStrings(const String& section, const std::vector<String>& keys, const String& def) {
  // Names match in any case, as a single key read matches them; duplicates
  // already carry their first value. Looked up in the entries sorted by name,
  // without a copy of each name: a paint of the wall grid asks for every cell.
  const std::vector<TIniEntry> entries = FIni.ReadSectionEntries(section);
  std::vector<const TIniEntry*> sorted;
  sorted.reserve(entries.size());
  for (const TIniEntry& e : entries) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(),
            [](const TIniEntry* a, const TIniEntry* b) { return CompareText(a->Name, b->Name) < 0; });
  std::vector<String> values;
  values.reserve(keys.size());
  for (const String& key : keys) {
    const String name = Trim(key);
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), name, [](const TIniEntry* e, const String& n) {
      return CompareText(e->Name, n) < 0;
    });
    values.push_back(it != sorted.end() && CompareText((*it)->Name, name) == 0 ? (*it)->Value : def);
  }
  return values;
}
