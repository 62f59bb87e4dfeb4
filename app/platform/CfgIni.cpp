#include "CfgIni.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "FieldNumbers.h"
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

String CopyPath(const String& path) { return path + L".new"; }
String LastGoodPath(const String& path) { return path + L".bak"; }

// --- Whole files ----------------------------------------------------------------------------

bool ReadWholeFile(const String& path, std::string& bytes) {
  bytes.clear();
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  char buffer[16384];
  DWORD read = 0;
  bool ok = true;
  while ((ok = ReadFile(f, buffer, sizeof buffer, &read, nullptr) != 0) && read) bytes.append(buffer, read);
  CloseHandle(f);
  return ok;
}

// Written anew and flushed to the disk, so a rename that follows never puts
// a file whose bytes are still on their way in the settings file's place.
bool WriteWholeFile(const String& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = (bytes.empty() || (WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                                     written == bytes.size())) &&
                  FlushFileBuffers(f);
  CloseHandle(f);
  return ok;
}

bool Flush(const String& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  const bool ok = FlushFileBuffers(f) != 0;
  CloseHandle(f);
  return ok;
}

// The file may be replaced: it is missing, or it may be written and no one
// holds it against writing (what the platform's own writer needs of it).
bool MayReplace(const String& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    CloseHandle(f);
    return true;
  }
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND;
}

// `from` takes `path`'s place in one step; the old file is gone only once the
// new one stands.
bool ReplaceWith(const String& from, const String& path) {
  return MayReplace(path) && Flush(from) &&
         MoveFileExW(from.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// The last good copy follows the file; one that cannot be made is made at
// the next write or start.
void KeepLastGood(const String& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return;
  const String last = LastGoodPath(path), fresh = CopyPath(last);
  if (!WriteWholeFile(fresh, bytes) || !MoveFileExW(fresh.c_str(), last.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    DeleteFileW(fresh.c_str());
}

[[noreturn]] void RaiseNotWritten(const String& path) {
  throw EIniFileException(Format(LoadResString(&SIniFileWriteError), {path}));
}

// --- Batches --------------------------------------------------------------------------------

int GBatchDepth = 0;
// The files written in the open batch, by their full paths.
std::vector<String> GPending;

bool Pending(const String& path) {
  for (const String& p : GPending)
    if (SameText(p, path)) return true;
  return false;
}

// The copy a batch writes `path`'s keys into, made from the file as it
// stands at the batch's first write to it.
void BeginCopy(const String& path) {
  if (Pending(path)) return;
  const String copy = CopyPath(path);
  std::string bytes;
  if (ReadWholeFile(path, bytes)) {
    if (!WriteWholeFile(copy, bytes)) {
      DeleteFileW(copy.c_str());
      RaiseNotWritten(path);
    }
  } else {
    DeleteFileW(copy.c_str());  // no file yet: the first write makes the copy
  }
  GPending.push_back(path);
}

void DropCopies() {
  for (const String& path : GPending) DeleteFileW(CopyPath(path).c_str());
  GPending.clear();
}

// Whether the code page of non-Unicode programs, which the file is written
// in, holds `character` (a surrogate pair is one).
bool InAnsiCodePage(const String& character) {
  if (GetACP() == CP_UTF8) return true;
  char bytes[16];
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, character.data(), int(character.size()), bytes,
                                    sizeof bytes, nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return false;
  wchar_t back[8];
  const int m = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, n, back, 8);
  return m == int(character.size()) && String(back, size_t(m)) == character;
}

}  // namespace

TCfgIni::TCfgIni(const String& fileName) : FIni(InFolder(fileName)) {}

String TCfgIni::ReadString(const String& section, const String& key, const String& def) {
  if (Pending(FileName())) return TIniFile(CopyPath(FileName())).ReadString(section, key, def);
  return FIni.ReadString(section, key, def);
}

void TCfgIni::WriteString(const String& section, const String& key, const String& value) {
  const String before = ReadString(section, key, Unstored);
  if (before == value) return;
  try {
    const TUnstorableParts parts = UnstorableParts(value, InAnsiCodePage);
    const String name = ExtractFileName(FileName());
    if (parts.Any()) throw ESettingNotStorable(UnstorableMessage(parts, name, ConsoleLanguage()));
    std::optional<TSettingsBatch> own;
    if (GBatchDepth == 0) own.emplace();
    BeginCopy(FileName());
    TIniFile copy(CopyPath(FileName()));
    try {
      copy.WriteString(section, key, value);
    } catch (const EIniFileException&) {
      RaiseNotWritten(FileName());
    }
    // What the platform gives back decides: a value it changed is taken out
    // of the copy again, so a batch that goes on commits nothing of it.
    if (copy.ReadString(section, key, Unstored) != value) {
      if (before == Unstored) copy.DeleteKey(section, key);
      else copy.WriteString(section, key, before);
      throw ESettingNotStorable(UnstorableMessage(TUnstorableParts{}, name, ConsoleLanguage()));
    }
    if (own) own->Commit();
  } catch (const EIniFileException&) {
    if (GWriteBackScopes == 0) throw;
  }
}

TSettingsWriteBack::TSettingsWriteBack() { ++GWriteBackScopes; }

TSettingsWriteBack::~TSettingsWriteBack() { --GWriteBackScopes; }

std::vector<String> TCfgIni::ReadStrings(const String& section, const std::vector<String>& keys, const String& def) {
  if (Pending(FileName())) return TIniFile(CopyPath(FileName())).ReadValues(section, keys, def);
  return FIni.ReadValues(section, keys, def);
}

TSettingsBatch::TSettingsBatch() : FOutermost(GBatchDepth == 0) { ++GBatchDepth; }

TSettingsBatch::~TSettingsBatch() {
  --GBatchDepth;
  if (FOutermost) DropCopies();
}

void TSettingsBatch::Commit() {
  if (!FOutermost) return;
  const std::vector<String> files = std::move(GPending);
  GPending.clear();
  String refused;
  for (const String& path : files) {
    const String copy = CopyPath(path);
    if (ReplaceWith(copy, path)) {
      KeepLastGood(path);
      continue;
    }
    DeleteFileW(copy.c_str());
    if (refused.empty()) refused = path;
  }
  if (!refused.empty() && GWriteBackScopes == 0) RaiseNotWritten(refused);
}

void KeepSettingsFileWhole(const String& fileName) {
  const String path = InFolder(fileName);
  DeleteFileW(CopyPath(path).c_str());
  std::string current, lastGood;
  if (!ReadWholeFile(path, current)) return;  // no file: the defaults, and the first write makes it
  if (!ReadWholeFile(LastGoodPath(path), lastGood) || current == lastGood) {
    if (current != lastGood) KeepLastGood(path);
    return;
  }
  if (!SettingsFileCut(current, lastGood)) {
    KeepLastGood(path);  // changed by hand since: as it stands, it is the good one
    return;
  }
  const String copy = CopyPath(path);
  if (!WriteWholeFile(copy, lastGood) || !ReplaceWith(copy, path)) DeleteFileW(copy.c_str());
}
