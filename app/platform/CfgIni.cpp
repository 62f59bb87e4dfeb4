#include "CfgIni.h"

#include <map>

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
  // already carry their first value.
  std::map<String, String> stored;
  for (TIniEntry& e : FIni.ReadSectionEntries(section)) stored.emplace(UpperCase(e.Name), std::move(e.Value));
  std::vector<String> values;
  values.reserve(keys.size());
  for (const String& key : keys) {
    const auto it = stored.find(UpperCase(Trim(key)));
    values.push_back(it == stored.end() ? def : it->second);
  }
  return values;
}
