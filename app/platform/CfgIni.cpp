#include "CfgIni.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes.h"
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

// The copy and the last good copy's own copy carry the process's id, so two
// consoles in one folder never write into each other's.
String OwnSuffix() { return L"." + IntToStr(int(GetCurrentProcessId())) + L".new"; }
String CopyPath(const String& path) { return path + OwnSuffix(); }
String LastGoodPath(const String& path) { return path + L".bak"; }

// Milliseconds on the performance counter, which the waits and the time a
// copy takes are measured in: the tick count moves in steps of 10-16 ms.
double NowMs() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// --- Whole files ----------------------------------------------------------------------------

enum class TFileRead {
  Read,
  Missing,
  Held,  // open by another program in a way the read's sharing does not allow
  Failed,
};

bool ReadAll(HANDLE f, std::string& bytes) {
  bytes.clear();
  char buffer[16384];
  DWORD read = 0;
  bool ok = true;
  while ((ok = ReadFile(f, buffer, sizeof buffer, &read, nullptr) != 0) && read) bytes.append(buffer, read);
  return ok;
}

TFileRead OpenFailure() {
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND) return TFileRead::Missing;
  return error == ERROR_SHARING_VIOLATION ? TFileRead::Held : TFileRead::Failed;
}

// Others may do anything with the file while it is read, so that a read
// never stands in another program's way.
TFileRead ReadWholeFile(const String& path, std::string& bytes) {
  bytes.clear();
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return OpenFailure();
  const bool ok = ReadAll(f, bytes);
  CloseHandle(f);
  return ok ? TFileRead::Read : TFileRead::Failed;
}

// Written anew; whatever puts it in a file's place flushes it to the disk
// first, so a rename never puts a file whose bytes are still on their way
// there (PutInPlace, KeepLastGood).
bool WriteWholeFile(const String& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = bytes.empty() ||
                  (WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size());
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

// Whether someone keeps others from writing the file: a holder (an editor
// or a viewer that locks what it shows), a program writing it, or the
// system (the file read-only). Asked without holding the file.
bool WriteDenied(const String& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return GetLastError() != ERROR_FILE_NOT_FOUND;
  CloseHandle(f);
  return false;
}

// Whether another program holds a byte-range lock on the file, which makes
// it a holder that may keep the file as long as it likes. Asked with one
// open that lets others do anything, trying a lock on the whole file that
// is let go at once when it is had: the system tells no lock otherwise.
bool RangeLocked(const String& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  OVERLAPPED whole{};
  const bool had = LockFileEx(f, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole);
  const bool locked = !had && GetLastError() == ERROR_LOCK_VIOLATION;
  if (had) UnlockFileEx(f, 0, MAXDWORD, MAXDWORD, &whole);
  CloseHandle(f);
  return locked;
}

// The file held so that other programs may read it and nothing else: while
// the handle is open nobody can write, rename or delete it (they are refused
// with a sharing violation), so what is read through it is the file as it
// stands until it is let go.
class THeldFile {
 public:
  THeldFile() = default;
  ~THeldFile() { LetGo(); }
  THeldFile(const THeldFile&) = delete;
  THeldFile& operator=(const THeldFile&) = delete;
  // Read: held, `bytes` being the file; Missing: there is none; Held: a
  // program writing it has it open; Failed: it cannot be read.
  // `written` is when it was last written.
  TFileRead Take(const String& path, std::string& bytes, FILETIME& written) {
    LetGo();
    written = FILETIME{};
    FHandle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (FHandle == INVALID_HANDLE_VALUE) return OpenFailure();
    return ReadAll(FHandle, bytes) && GetFileTime(FHandle, nullptr, nullptr, &written) ? TFileRead::Read
                                                                                         : TFileRead::Failed;
  }
  void LetGo() {
    if (FHandle != INVALID_HANDLE_VALUE) CloseHandle(FHandle);
    FHandle = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE FHandle = INVALID_HANDLE_VALUE;
};

// The copy, opened only to be put in the file's place: the rename goes
// through its handle, so that nothing but one request to the system stands
// between the file let go and its replacement. From the rename on, the
// handle is the file's until it is closed: it lets others read, so a reader
// never finds the file refused to it and takes its defaults.
class TReadyCopy {
 public:
  ~TReadyCopy() { Close(); }
  TReadyCopy() = default;
  TReadyCopy(const TReadyCopy&) = delete;
  TReadyCopy& operator=(const TReadyCopy&) = delete;
  bool Ready() const { return FHandle != INVALID_HANDLE_VALUE; }
  // Opened and its bytes flushed to the disk, so a rename never puts a file
  // whose bytes are still on their way there.
  bool Open(const String& copy) {
    Close();
    FHandle = CreateFileW(copy.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (FHandle == INVALID_HANDLE_VALUE) return false;
    if (FlushFileBuffers(FHandle)) return true;
    Close();
    return false;
  }
  // Over the file when `replace`; otherwise only where there is none.
  bool RenameOnto(const String& path, bool replace) {
    std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFO) + path.size() * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = replace;
    info->RootDirectory = nullptr;
    info->FileNameLength = DWORD(path.size() * sizeof(wchar_t));
    std::copy(path.begin(), path.end(), info->FileName);
    return SetFileInformationByHandle(FHandle, FileRenameInfo, info, DWORD(buffer.size())) != 0;
  }
  void Close() {
    if (FHandle != INVALID_HANDLE_VALUE) CloseHandle(FHandle);
    FHandle = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE FHandle = INVALID_HANDLE_VALUE;
};

// The last good copy is the whole file the console has just put in place;
// one that cannot be made is made at the next write. A file that could not
// be mended (a zero character left in it) is no last good copy.
void KeepLastGood(const String& path, const std::string& bytes) {
  if (!SettingsFileFitToKeep(bytes)) return;
  const String last = LastGoodPath(path), fresh = CopyPath(last);
  if (!WriteWholeFile(fresh, bytes) || !Flush(fresh) || !MoveFileExW(fresh.c_str(), last.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    DeleteFileW(fresh.c_str());
}

[[noreturn]] void RaiseNotWritten(const String& path) {
  throw EIniFileException(Format(LoadResString(&SIniFileWriteError), {path}));
}

// --- One console at a time ------------------------------------------------------------------

// How long a write waits for another console's write to the same file: its
// longest batch (the matrix window's OK) takes a fraction of it.
const DWORD LongestWait = 10000;

// A file's name the same way however it was reached.
String SameFileName(const String& path) {
  wchar_t full[MAX_PATH * 2];
  DWORD n = GetFullPathNameW(path.c_str(), DWORD(std::size(full)), full, nullptr);
  String name = n > 0 && n < std::size(full) ? String(full, n) : path;
  wchar_t longName[MAX_PATH * 2];
  n = GetLongPathNameW(name.c_str(), longName, DWORD(std::size(longName)));
  if (n > 0 && n < std::size(longName)) name.assign(longName, n);
  return UpperCase(AnsiUpperCase(name));
}

// Held by the console that writes the file, from its copy's making to its
// replacement; the system lets it go when a console ends without.
class TFileLock {
 public:
  explicit TFileLock(const String& path) {
    uint64_t hash = 14695981039346656037ull;
    for (wchar_t c : SameFileName(path)) hash = (hash ^ uint64_t(c)) * 1099511628211ull;
    const String name = L"Global\\Vamire.Settings." + IntToHex((unsigned long long)hash, 16);
    FMutex = CreateMutexW(nullptr, FALSE, name.c_str());
  }
  ~TFileLock() {
    if (FHeld) ReleaseMutex(FMutex);
    if (FMutex) CloseHandle(FMutex);
  }
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  bool Take(DWORD wait) {
    if (!FMutex) return false;
    const DWORD result = WaitForSingleObject(FMutex, wait);
    FHeld = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return FHeld;
  }

 private:
  HANDLE FMutex = nullptr;
  bool FHeld = false;
};

// --- Checks ---------------------------------------------------------------------------------

// Stands for the disk in tests: called after each write into a copy.
void (*GCopyWritten)(const String& copy) = nullptr;
// Stands for other programs in tests: called while the file is held, once
// the copy to put in its place is ready.
void (*GFileHeld)(const String& path) = nullptr;

// A section of a file as the profile functions list it. One that only the
// platform can read (below) is parsed at once, as the copy it is read from
// changes afterwards; the others are parsed only when a check needs them.
struct TListedSection {
  String Name;
  std::wstring List;
  bool ByPlatform = false;
  std::vector<TIniEntry> Entries;  // of a section the platform read

  std::vector<TIniEntry> Parsed() const {
    return ByPlatform ? Entries : ParseProfileSection(List.c_str(), List.size());
  }
  String Value(const String& key, const String& def) const {
    if (!ByPlatform) return LookUpProfileSection(List.c_str(), List.size(), {key}, def)[0];
    for (const TIniEntry& e : Entries)
      if (SameText(e.Name, key)) return e.Value;
    return def;
  }
};

// A section's name as the profile functions match it, its ASCII letters in one case.
std::wstring FoldedSectionName(std::wstring_view name) {
  std::wstring folded(ProfileSectionName(name));
  for (wchar_t& c : folded) c = AsciiUpper(c);
  return folded;
}

// Every section of a file, each name once (the first, as a read of it finds
// that one), found by its name.
struct TListedFile {
  std::vector<TListedSection> Sections;
  std::unordered_map<std::wstring, size_t> ByName;

  void Add(TListedSection&& section) {
    if (ByName.emplace(FoldedSectionName(section.Name), Sections.size()).second) Sections.push_back(std::move(section));
  }
  const TListedSection* Find(std::wstring_view name) const {
    const auto found = ByName.find(FoldedSectionName(name));
    return found == ByName.end() ? nullptr : &Sections[found->second];
  }
};

// Every section of the file with its listing, from its bytes in hand: one
// pass over them for all the sections (a read of each section goes through
// the whole file, which made a check of a file of thousands of sections take
// minutes). The platform is asked what only it knows: a section whose name
// may match another's in a case beyond ASCII, and all of a file with a NUL or
// a byte-order mark.
TListedFile ListSettingsSections(const String& path, const std::string& bytes) {
  TIniFile platform(path);
  TListedFile file;
  std::wstring text;
  bool ambiguous = !ProfileTextOfBytes(bytes, text);
  std::vector<TProfileSectionText> read = ambiguous ? std::vector<TProfileSectionText>()
                                                    : ProfileSectionsOfText(text, ambiguous);
  if (ambiguous) {
    TStringList names;
    platform.ReadSections(&names);
    for (int i = 0; i < names.Count(); ++i)
      file.Add(TListedSection{names.Strings(i), {}, true, platform.ReadSectionEntries(names.Strings(i))});
    return file;
  }
  file.Sections.reserve(read.size());
  file.ByName.reserve(read.size());
  for (TProfileSectionText& s : read) {
    std::vector<TIniEntry> entries;
    if (s.Ambiguous) entries = platform.ReadSectionEntries(s.Name);
    file.Add(TListedSection{std::move(s.Name), std::move(s.List), s.Ambiguous, std::move(entries)});
  }
  return file;
}

// Whether `copy` is `before` with `written` applied (CheckSettingsCopy). A
// section listed alike in both that no write may have named (by the profile
// functions' matching of names) holds every key as it was, so only the others
// are parsed and checked key by key: a setting written into a file of
// thousands of sections checks the one it wrote.
TSettingsCopyCheck CheckListedCopy(const TListedFile& before, const std::vector<TSettingWrite>& written,
                                   const TListedFile& copy) {
  // A batch names a few sections, however many keys it writes.
  std::vector<std::wstring_view> writtenNames;
  for (const TSettingWrite& w : written) {
    const std::wstring_view name = ProfileSectionName(w.Section);
    if (std::find(writtenNames.begin(), writtenNames.end(), name) == writtenNames.end()) writtenNames.push_back(name);
  }
  const auto mayBeWritten = [&](const TListedSection& s) {
    return std::any_of(writtenNames.begin(), writtenNames.end(),
                       [&](std::wstring_view name) { return ProfileSectionNamesMayMatch(s.Name, name); });
  };
  std::vector<TSettingsSection> checkedBefore, checkedCopy;
  std::vector<bool> alike(copy.Sections.size(), false);
  for (const TListedSection& b : before.Sections) {
    const TListedSection* c = copy.Find(b.Name);
    if (c && !b.ByPlatform && !c->ByPlatform && c->List == b.List && !mayBeWritten(b)) {
      alike[size_t(c - copy.Sections.data())] = true;
      continue;
    }
    checkedBefore.push_back(TSettingsSection{b.Name, b.Parsed()});
  }
  for (size_t i = 0; i < copy.Sections.size(); ++i)
    if (!alike[i]) checkedCopy.push_back(TSettingsSection{copy.Sections[i].Name, copy.Sections[i].Parsed()});
  return CheckSettingsCopy(checkedBefore, written, checkedCopy);
}

// The file as this console's last write to each settings file left it: its
// bytes as they read back and their sections. A write that finds the file so
// takes its sections from here instead of listing them again, which in a
// large file costs a third of the write; a file found otherwise is listed.
struct TKnownFile {
  String Path;
  std::string Bytes;
  std::shared_ptr<const TListedFile> Sections;
};
std::vector<TKnownFile> GKnown;

std::shared_ptr<const TListedFile> KnownSections(const String& path, const std::string& bytes) {
  for (const TKnownFile& known : GKnown)
    if (SameText(known.Path, path)) return known.Bytes == bytes ? known.Sections : nullptr;
  return nullptr;
}

void RememberFile(const String& path, std::string&& bytes, std::shared_ptr<const TListedFile> sections) {
  for (TKnownFile& known : GKnown)
    if (SameText(known.Path, path)) {
      known.Bytes = std::move(bytes);
      known.Sections = std::move(sections);
      return;
    }
  GKnown.push_back(TKnownFile{path, std::move(bytes), std::move(sections)});
}

// What the file holds for the key, read as the profile functions read it:
// from its known sections, or in one pass over its bytes (the platform's
// reader parses a file changed since its last read whole, every key of it,
// which in a large file costs more than the write).
String StoredValue(TIniFile& ini, const String& section, const String& key) {
  std::string bytes;
  if (ReadWholeFile(ini.FileName(), bytes) == TFileRead::Read)
    if (const std::shared_ptr<const TListedFile> known = KnownSections(ini.FileName(), bytes)) {
      const TListedSection* s = known->Find(section);
      return s ? s->Value(key, Unstored) : Unstored;
    }
  return ini.ReadValues(section, {key}, Unstored)[0];
}

// --- Batches --------------------------------------------------------------------------------

// Cuts found in the file that were never mended (another program held it
// past the wait): until one is, another program's write can end the line
// the cut began and the file looks whole. They are kept beside the file
// ("cfg.ini.cut"), written under the consoles' lock, until a copy that
// mends them takes the file's place, so that a console ended meanwhile
// leaves them to the next start, and another console in the folder mends
// them too.
String CutsPath(const String& path) { return path + L".cut"; }

// Cuts that could not be kept beside the file (a folder of that name, a
// full disk): this console remembers them until it mends them, by path.
struct TCutsHeld {
  String Path;
  std::vector<TSettingsCutPoint> Cuts;
};
std::vector<TCutsHeld> GCutsHeld;

std::vector<TSettingsCutPoint>* CutsHeld(const String& path) {
  for (TCutsHeld& held : GCutsHeld)
    if (SameText(held.Path, path)) return &held.Cuts;
  return nullptr;
}

void DropCutsHeld(const String& path) {
  GCutsHeld.erase(std::remove_if(GCutsHeld.begin(), GCutsHeld.end(),
                                 [&](const TCutsHeld& held) { return SameText(held.Path, path); }),
                  GCutsHeld.end());
}

std::vector<TSettingsCutPoint> UnmendedCuts(const String& path) {
  std::string text;
  std::vector<TSettingsCutPoint> cuts;
  if (ReadWholeFile(CutsPath(path), text) == TFileRead::Read) cuts = SettingsCutsOfText(text);
  if (const std::vector<TSettingsCutPoint>* held = CutsHeld(path)) AddSettingsCuts(cuts, *held);
  return cuts;
}

// Kept beside the file, or, when that cannot be written, by this console.
void KeepUnmendedCuts(const String& path, const std::vector<TSettingsCutPoint>& cuts) {
  const String beside = CutsPath(path);
  const String fresh = CopyPath(beside);
  if (WriteWholeFile(fresh, SettingsCutsText(cuts)) && Flush(fresh) &&
      MoveFileExW(fresh.c_str(), beside.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DropCutsHeld(path);
    return;
  }
  DeleteFileW(fresh.c_str());
  if (std::vector<TSettingsCutPoint>* held = CutsHeld(path)) *held = cuts;
  else GCutsHeld.push_back(TCutsHeld{path, cuts});
}

// The cuts are mended: neither the file beside nor this console keeps them.
void ForgetCuts(const String& path) {
  DeleteFileW(CutsPath(path).c_str());
  DropCutsHeld(path);
}

// A file written in the open batch: its copy, its lock, and what the batch
// found in it and wrote.
struct TPendingFile {
  explicit TPendingFile(const String& path) : Path(path), Lock(path) {}
  String Path;
  TFileLock Lock;
  // The file's bytes as the copy was made from them; none when there was no file.
  std::optional<std::string> Found;
  // The copy was made from the file mended, the file being found cut, or
  // with cuts kept beside it: it is put in place even with nothing written,
  // and mends every cut kept beside it.
  bool Mended = false;
  bool HasZeros = false;
  std::shared_ptr<const TListedFile> Before;  // none when there was no file
  std::vector<TSettingWrite> Written;
  // How long one copy takes: made from the file, the batch's writes made
  // into it and checked whole; the longest measured (PutInPlace).
  double CopyMs = 0;

  // What the copy holds for the key now, or `def`.
  String Value(const String& section, const String& key, const String& def) const {
    for (auto w = Written.rbegin(); w != Written.rend(); ++w)
      if (SameText(w->Section, section) && SameText(w->Key, key)) return w->Value;
    const TListedSection* s = Before ? Before->Find(section) : nullptr;
    return s ? s->Value(key, def) : def;
  }
};

int GBatchDepth = 0;
// The files written in the open batch, by their full paths.
std::vector<std::unique_ptr<TPendingFile>> GPending;

TPendingFile* Pending(const String& path) {
  for (const auto& p : GPending)
    if (SameText(p->Path, path)) return p.get();
  return nullptr;
}

// The copy made anew from the file as it stands (`found`; none: no file). A
// file found cut short (MendSettingsFile) is no base for a change, which
// would make it whole in form and so the next last good copy, what the cut
// took lost for good: the copy is made from it mended, so the change puts
// back what the cut took as well. The cut is remembered from the moment it
// is found until a copy that mends it takes the file's place.
bool MakeCopy(TPendingFile& file, std::optional<std::string> found) {
  const String copy = CopyPath(file.Path);
  file.Found = std::move(found);
  file.Mended = false;
  file.HasZeros = false;
  file.Before.reset();
  if (!file.Found) return DeleteFileW(copy.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
  std::vector<TSettingsCutPoint> cuts = UnmendedCuts(file.Path);
  TSettingsMend mend;
  if (SettingsFileMayBeCut(*file.Found) || !cuts.empty()) {
    std::string lastGood;
    if (ReadWholeFile(LastGoodPath(file.Path), lastGood) != TFileRead::Read) lastGood.clear();
    mend = MendSettingsFile(*file.Found, lastGood, cuts);
    if (AddSettingsCuts(cuts, mend.Found)) KeepUnmendedCuts(file.Path, cuts);
  }
  file.Mended = mend.Cut;
  const std::string& base = mend.Cut ? mend.Bytes : *file.Found;
  file.HasZeros = base.find('\0') != std::string::npos;
  if (!WriteWholeFile(copy, base)) return false;
  file.Before = KnownSections(file.Path, base);
  if (!file.Before) file.Before = std::make_shared<const TListedFile>(ListSettingsSections(copy, base));
  return true;
}

// A copy that took the file's place mended what it was made to mend: the
// consoles' lock was held from its making, so the cuts beside the file are
// those it mended. A file made anew holds nothing a cut took.
void Mended(const TPendingFile& file) {
  if (file.Mended || !file.Found) ForgetCuts(file.Path);
}

bool WriteIntoCopy(const String& copy, const TSettingWrite& write) {
  try {
    TIniFile(copy).WriteString(write.Section, write.Key, write.Value);
  } catch (const EIniFileException&) {
    return false;
  }
  if (GCopyWritten) GCopyWritten(copy);
  return true;
}

// The copy a batch writes `path`'s keys into, made from the file as it
// stands at the batch's first write to it, once no other console writes it.
// Only a missing file is no file: one that cannot be read is not replaced.
TPendingFile& BeginCopy(const String& path) {
  if (TPendingFile* open = Pending(path)) return *open;
  auto file = std::make_unique<TPendingFile>(path);
  if (!file->Lock.Take(LongestWait)) RaiseNotWritten(path);
  std::string bytes;
  const TFileRead read = ReadWholeFile(path, bytes);
  if (read != TFileRead::Read && read != TFileRead::Missing) RaiseNotWritten(path);
  const double begun = NowMs();
  if (!MakeCopy(*file, read == TFileRead::Read ? std::optional<std::string>(std::move(bytes)) : std::nullopt)) {
    DeleteFileW(CopyPath(path).c_str());
    RaiseNotWritten(path);
  }
  file->CopyMs = NowMs() - begun;
  GPending.push_back(std::move(file));
  return *GPending.back();
}

void DropCopies() {
  for (const auto& file : GPending) DeleteFileW(CopyPath(file->Path).c_str());
  GPending.clear();
}

// The copy holds the whole file with the batch's writes, read back in full
// (a full disk cuts what the platform's writer reports written); its bytes
// are what the last good copy becomes, and they with `sections` what the
// file is known as once the copy takes its place.
TSettingsCopyCheck CheckCopy(const TPendingFile& file, std::string& bytes,
                             std::shared_ptr<const TListedFile>& sections) {
  const String copy = CopyPath(file.Path);
  if (ReadWholeFile(copy, bytes) != TFileRead::Read) return TSettingsCopyCheck::Cut;
  if (!file.HasZeros && bytes.find('\0') != std::string::npos) return TSettingsCopyCheck::Cut;
  sections = std::make_shared<const TListedFile>(ListSettingsSections(copy, bytes));
  return CheckListedCopy(file.Before ? *file.Before : TListedFile(), file.Written, *sections);
}

// How long a replacement waits for readers of the file and for programs
// writing it: a read or a write holds it a few milliseconds, and the window
// does not answer while it waits.
const double LongestReaderWait = 2000;
const DWORD ReaderPauseMs = 5;
// Rounds in a row in which the rename was refused, someone kept others from
// writing the file and nobody wrote it: a holder, not a program writing.
const unsigned HolderRounds = 3;
// Asks for a file a program is writing made one after the other, before
// each waits a moment: a program writing without pause lets go for a moment
// between two writes, found in a few hundred asks at most on a loaded
// machine. Whether it holds a lock on the file is asked at the first ask
// and after each such run.
const unsigned BusyAsksAtOnce = 1000;
// Asks in a row, a pause apart, that found a lock on the file (RangeLocked)
// when the file or its rename was refused: a holder, through whatever handle
// it took the lock, which may keep it as long as it likes. While a lock
// stands, Wine's server keeps what every open of the file made until the
// lock goes, so a change against it asks only these few times.
const unsigned LockedRounds = 3;
const DWORD LockedPauseMs = 50;

enum class TPut {
  Placed,
  Unneeded,  // a put-back of a file that is whole as it stands
  Refused,
  ValueChanged,
};

// Why the copy cannot take the file's place (CheckCopy); none when it is whole.
std::optional<TPut> CopyFailure(const TPendingFile& file, std::string& bytes,
                                std::shared_ptr<const TListedFile>& sections) {
  const TSettingsCopyCheck check = CheckCopy(file, bytes, sections);
  if (check == TSettingsCopyCheck::Whole) return std::nullopt;
  return check == TSettingsCopyCheck::ValueChanged ? TPut::ValueChanged : TPut::Refused;
}

// The copy takes the file's place in one step, the old file gone only once
// the new one stands. The console's change goes onto the file as it stands
// when the copy takes its place, and what another program was told is
// stored stays: the file is held (THeldFile) from the console's look at it
// until just before the rename, and when it changed since the copy was made,
// the copy is made again from it while it is held, and the batch's writes
// made again. While it is held, a program writing it is refused and told so,
// so the copy made is the one put in place; readers go on reading. A reader
// open at the rename makes it fail, as does a program that opened the file
// in the moment between the hold's end and the rename: the file is held and
// looked at again, and the rename tried again after a pause. That moment is
// the platform's (no file open to anyone can be replaced) and one request to
// the system long, the rename through the copy's handle: a store another
// program makes wholly inside it is replaced by the copy. A holder that lets
// no one write the file refuses the change at once (HolderRounds), and so
// does one that holds a lock on it through any handle (LockedRounds). Readers and writers are
// waited for at most LongestReaderWait from the copy's check on, and no copy
// is made again that could not end within it, one taking as long as the
// longest measured: so a change is stored or refused within the wait and the
// time of one copy, the batch's writes included. `bytes` and `sections` are
// the copy's as it was put in place.
TPut PutInPlace(TPendingFile& file, std::string& bytes, std::shared_ptr<const TListedFile>& sections) {
  const String copy = CopyPath(file.Path);
  // With nothing written and nothing mended, only a copy made again is put in place.
  if (!file.Written.empty() || file.Mended) {
    const double begun = NowMs();
    if (const std::optional<TPut> failed = CopyFailure(file, bytes, sections)) return *failed;
    file.CopyMs += NowMs() - begun;
  }
  const double start = NowMs();
  const auto left = [start] { return LongestReaderWait - (NowMs() - start); };
  THeldFile held;
  TReadyCopy ready;
  bool denied = false;
  unsigned refusedAsks = 0, lockedAsks = 0, holder = 0;
  // Whether a lock stands on the file, waiting a moment when one does: found
  // LockedRounds times in a row, it is a holder's.
  const auto lockFound = [&] {
    lockedAsks = RangeLocked(file.Path) ? lockedAsks + 1 : 0;
    if (lockedAsks > 0 && lockedAsks < LockedRounds) Sleep(LockedPauseMs);
    return lockedAsks > 0;
  };
  FILETIME lastWritten{};
  for (bool again = false;;) {
    std::string now;
    FILETIME written;
    const TFileRead look = held.Take(file.Path, now, written);
    if (look == TFileRead::Failed) return TPut::Refused;
    if (look == TFileRead::Held) {
      // A program writing it: it lets go at the end of its write, and one
      // writing without pause opens it again at once, so the file is asked
      // for again at once, unless the program holds a lock on it.
      if (left() <= 0) return TPut::Refused;
      const bool askLock = lockedAsks > 0 || refusedAsks % BusyAsksAtOnce == 0;
      ++refusedAsks;
      if (askLock && lockFound()) {
        if (lockedAsks >= LockedRounds) return TPut::Refused;
      } else if (refusedAsks > BusyAsksAtOnce) {
        Sleep(1);
      }
      holder = 0;
      continue;
    }
    refusedAsks = 0;
    std::optional<std::string> found;
    if (look == TFileRead::Read) found = std::move(now);
    if (found != file.Found) {
      if (left() < file.CopyMs) return TPut::Refused;
      const double begun = NowMs();
      ready.Close();
      if (!MakeCopy(file, std::move(found))) return TPut::Refused;
      for (const TSettingWrite& write : file.Written)
        if (!WriteIntoCopy(copy, write)) return TPut::Refused;
      if (const std::optional<TPut> failed = CopyFailure(file, bytes, sections)) return *failed;
      file.CopyMs = std::max(file.CopyMs, NowMs() - begun);
      holder = 0;
    } else if (file.Written.empty() && !file.Mended) {
      return TPut::Unneeded;
    } else if (again) {
      const bool same = CompareFileTime(&written, &lastWritten) == 0;
      holder = denied && same ? holder + 1 : 0;
      if (holder >= HolderRounds) return TPut::Refused;
      Sleep(ReaderPauseMs);  // held: readers finish, writers are refused
    }
    lastWritten = written;
    if (!ready.Ready() && !ready.Open(copy)) return TPut::Refused;
    if (GFileHeld) GFileHeld(file.Path);
    held.LetGo();
    if (ready.RenameOnto(file.Path, file.Found.has_value())) {
      ready.Close();
      return TPut::Placed;
    }
    denied = WriteDenied(file.Path);
    // A lock taken through a handle that lets others write (one opened only
    // to read) keeps nobody from holding the file: only the rename tells.
    if (!denied && lockFound() && lockedAsks >= LockedRounds) return TPut::Refused;
    again = true;
    if (left() <= 0) return TPut::Refused;
  }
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
  const TPendingFile* open = Pending(FileName());
  if ((open ? open->Value(section, key, Unstored) : StoredValue(FIni, section, key)) == value) return;
  try {
    const TUnstorableParts parts = UnstorableParts(value, InAnsiCodePage);
    if (parts.Any()) throw ESettingNotStorable(UnstorableMessage(parts, ExtractFileName(FileName()), ConsoleLanguage()));
    std::optional<TSettingsBatch> own;
    if (GBatchDepth == 0) own.emplace();
    TPendingFile& file = BeginCopy(FileName());
    const TSettingWrite write{section, key, value};
    const double begun = NowMs();
    if (!WriteIntoCopy(CopyPath(FileName()), write)) RaiseNotWritten(FileName());
    file.CopyMs += NowMs() - begun;
    file.Written.push_back(write);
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

// Each file is checked and replaced under its lock, and its last good copy
// made from the bytes checked; a file that fails is left as it was.
void TSettingsBatch::Commit() {
  if (!FOutermost) return;
  String refused, changed;
  for (const auto& file : GPending) {
    std::string bytes;
    std::shared_ptr<const TListedFile> sections;
    const TPut put = PutInPlace(*file, bytes, sections);
    if (put == TPut::Placed) {
      Mended(*file);
      KeepLastGood(file->Path, bytes);
      RememberFile(file->Path, std::move(bytes), std::move(sections));
      continue;
    }
    if (put == TPut::Unneeded) continue;
    DeleteFileW(CopyPath(file->Path).c_str());
    String& failed = put == TPut::ValueChanged ? changed : refused;
    if (failed.empty()) failed = file->Path;
  }
  GPending.clear();
  if (GWriteBackScopes > 0) return;
  if (!refused.empty()) RaiseNotWritten(refused);
  if (!changed.empty())
    throw ESettingNotStorable(UnstorableMessage(TUnstorableParts{}, ExtractFileName(changed), ConsoleLanguage()));
}

void SetSettingsCopyWritten(void (*written)(const String& copy)) { GCopyWritten = written; }

void SetSettingsFileHeld(void (*held)(const String& path)) { GFileHeld = held; }

namespace {

// The copies that consoles no longer running left beside the file.
void DropLeftCopies(const String& path) {
  const String folder = ExtractFilePath(path), name = ExtractFileName(path) + L".";
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path + L".*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const String left = found.cFileName;
    if (left.size() >= name.size() + 3 && SameText(left.substr(0, name.size()), name) &&
        SameText(left.substr(left.size() - 4), L".new"))
      DeleteFileW((folder + left).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace

void KeepSettingsFileWhole(const String& fileName) {
  TPendingFile file(InFolder(fileName));
  // Another console writing the file now holds it whole, and its copy is its own.
  if (!file.Lock.Take(0)) return;
  DropLeftCopies(file.Path);
  std::string current;
  // No file: the defaults, and the first write makes it.
  if (ReadWholeFile(file.Path, current) != TFileRead::Read) return;
  const std::vector<TSettingsCutPoint> cuts = UnmendedCuts(file.Path);
  if (!SettingsFileMayBeCut(current) && cuts.empty()) return;
  std::string lastGood;
  if (ReadWholeFile(LastGoodPath(file.Path), lastGood) != TFileRead::Read ||
      !MendSettingsFile(current, lastGood, cuts).Cut)
    return;
  // Put back as the copy made from it mended, with no writes, which is then
  // the last good copy; one that cannot be put back now (a reader holding
  // it past the wait) is remembered, and put back by the next change at the
  // latest (MakeCopy).
  const double begun = NowMs();
  const bool made = MakeCopy(file, std::move(current));
  file.CopyMs = NowMs() - begun;
  if (made && file.Mended) {
    std::string bytes;
    std::shared_ptr<const TListedFile> sections;
    if (PutInPlace(file, bytes, sections) == TPut::Placed) {
      Mended(file);
      KeepLastGood(file.Path, bytes);
    }
  }
  DeleteFileW(CopyPath(file.Path).c_str());
}
