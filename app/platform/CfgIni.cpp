#include "CfgIni.h"

#include "SysUtils.h"

namespace {

// Open write-back scopes of the GUI thread, which alone writes the settings.
int GWriteBackScopes = 0;

// No stored value reads back as this: a key missing and one stored empty differ.
const wchar_t* const Unstored = L"\x01";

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
  if (FIni.ReadString(section, key, Unstored) == value) return;
  try {
    FIni.WriteString(section, key, value);
  } catch (const EIniFileException&) {
    if (GWriteBackScopes == 0) throw;
  }
}

TSettingsWriteBack::TSettingsWriteBack() { ++GWriteBackScopes; }

TSettingsWriteBack::~TSettingsWriteBack() { --GWriteBackScopes; }

std::vector<String> TCfgIni::ReadStrings(const String& section, const std::vector<String>& keys, const String& def) {
  return FIni.ReadValues(section, keys, def);
}
