#include "IniFiles.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Registry.h"
#include "Streams_win.h"
#include "SysUtils.h"

const TResStringRec SIniFileWriteError = {L"SIniFileWriteError", L"Unable to write to %s"};
const TResStringRec SRegCreateFailed = {L"SRegCreateFailed", L"Failed to create key %s"};

namespace {

// The first read takes values up to the size the runtime always used; a
// value that fills it is read again with room to spare, so none comes back cut.
constexpr DWORD kFirstBuffer = 2048;
constexpr DWORD kMaxBuffer = 64 * 1024 * 1024;
constexpr DWORD kFirstSectionBuffer = 32 * 1024;

int HexDigit(wchar_t c) {
  if (IsAsciiDigit(c)) return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

// Keeps a string list's update count balanced when filling it raises.
class TUpdateGuard {
 public:
  explicit TUpdateGuard(TStrings* Strings) : FStrings(Strings) { FStrings->BeginUpdate(); }
  ~TUpdateGuard() { FStrings->EndUpdate(); }
  TUpdateGuard(const TUpdateGuard&) = delete;
  TUpdateGuard& operator=(const TUpdateGuard&) = delete;

 private:
  TStrings* FStrings;
};

// Fills Strings with the zero-separated list that a private-profile query
// with a null key (or section) answers.
void ReadNameList(const wchar_t* Section, const String& FileName, TStrings* Strings) {
  std::vector<wchar_t> buf(kFirstBuffer);
  DWORD n;
  for (;;) {
    n = GetPrivateProfileStringW(Section, nullptr, nullptr, buf.data(), DWORD(buf.size()), FileName.c_str());
    // A list that did not fit comes back with two less than the size.
    if (n + 2 < buf.size() || buf.size() >= kMaxBuffer) break;
    buf.resize(buf.size() * 2);
  }
  TUpdateGuard guard(Strings);
  Strings->Clear();
  for (const wchar_t* p = buf.data(); p < buf.data() + n && *p; p += wcslen(p) + 1) Strings->Add(p);
}

}  // namespace

// --- TCustomIniFile -------------------------------------------------------------------

int32_t TCustomIniFile::ReadInteger(const String& Section, const String& Ident, int32_t Default) {
  String text = ReadString(Section, Ident, String());
  if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) text = L"$" + text.substr(2);
  return StrToIntDef(text, Default);
}

void TCustomIniFile::WriteInteger(const String& Section, const String& Ident, int32_t Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  WriteString(Section, Ident, Value ? L"1" : L"0");
}

int TCustomIniFile::ReadBinaryStream(const String& Section, const String& Name, TStream* Value) {
  const String text = ReadString(Section, Name, String());
  std::string bytes;
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) break;
    bytes.push_back(char(hi * 16 + lo));
  }
  if (!bytes.empty()) {
    const int64_t start = Value->Position();
    Value->WriteBuffer(bytes.data(), int32_t(bytes.size()));
    Value->SetPosition(start);
  }
  return int(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const String& Section, const String& Name, TStream* Value) {
  static const wchar_t kDigits[] = L"0123456789ABCDEF";
  const int64_t start = Value->Position();
  const int64_t count = Value->Size() - start;
  String text;
  if (count > 0) {
    std::string bytes(size_t(count), '\0');
    Value->ReadBuffer(bytes.data(), int32_t(count));
    Value->SetPosition(start);
    text.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
      text += kDigits[b >> 4];
      text += kDigits[b & 15];
    }
  }
  WriteString(Section, Name, text);
}

void TCustomIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  TStringList keys;
  ReadSection(Section, &keys);
  TUpdateGuard guard(Strings);
  Strings->Clear();
  for (int i = 0; i < keys.Count(); ++i) {
    const String key = keys.Strings(i);
    Strings->Add(key + L"=" + ReadString(Section, key, String()));
  }
}

bool TCustomIniFile::SectionExists(const String& Section) {
  TStringList keys;
  ReadSection(Section, &keys);
  return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const String& Section, const String& Ident) {
  TStringList keys;
  ReadSection(Section, &keys);
  return keys.IndexOf(Ident) >= 0;
}

bool ProfileTextOfBytes(const std::string& bytes, std::wstring& text) {
  text.clear();
  const auto starts = [&](const char* mark, size_t n) { return bytes.size() >= n && bytes.compare(0, n, mark, n) == 0; };
  if (starts("\xEF\xBB\xBF", 3) || starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) return false;
  if (bytes.empty()) return true;
  if (bytes.size() > size_t(INT_MAX)) return false;
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0);
  text.resize(size_t(n));
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), text.data(), n);
  return true;
}

// --- TIniFile -------------------------------------------------------------------------

String TIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  std::vector<wchar_t> buf(kFirstBuffer);
  for (;;) {
    const DWORD n = GetPrivateProfileStringW(Section.c_str(), Ident.c_str(), Default.c_str(), buf.data(),
                                             DWORD(buf.size()), FileName().c_str());
    if (n + 1 < buf.size() || buf.size() >= kMaxBuffer) return String(buf.data(), n);
    buf.resize(buf.size() * 2);
  }
}

void TIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  if (!WritePrivateProfileStringW(Section.c_str(), Ident.c_str(), Value.c_str(), FileName().c_str()))
    throw EIniFileException(Format(LoadResString(&SIniFileWriteError), {FileName()}));
}

void TIniFile::ReadSection(const String& Section, TStrings* Strings) {
  ReadNameList(Section.c_str(), FileName(), Strings);
}

void TIniFile::ReadSections(TStrings* Strings) { ReadNameList(nullptr, FileName(), Strings); }

namespace {

// A whole section as the profile functions list it.
struct TSectionList {
  std::unique_ptr<wchar_t[]> Text;
  DWORD Length = 0;
};

TSectionList ReadPlatformSectionList(const String& Section, const String& FileName);

// The whole file's bytes through one handle, or false when it cannot be
// opened or read. A file is read in one go into room that grows: opening,
// one read and closing cost the window server three requests, a profile
// function four (it also looks for a registry mapping of the file).
bool ReadWholeFile(const String& FileName, std::string& Bytes) {
  HANDLE file = CreateFileW(FileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  Bytes.resize(16 * 1024);
  size_t used = 0;
  bool ok = true;
  for (;;) {
    if (Bytes.size() - used < 4096) Bytes.resize(Bytes.size() * 2);
    const DWORD room = DWORD(std::min<size_t>(Bytes.size() - used, kMaxBuffer));
    DWORD got = 0;
    if (!ReadFile(file, Bytes.data() + used, room, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    used += got;
  }
  CloseHandle(file);
  Bytes.resize(used);
  return ok;
}

// The section read from the file by the rules the profile functions read
// it with, when the file is text in the ANSI code page at a path of its
// own: a file with a byte-order mark, one in the system folder (a bare
// name), one that cannot be read here and a section name that may match
// another in a case beyond ASCII are left to the platform.
bool ReadSectionListHere(const String& Section, const String& FileName, std::wstring& List) {
  if (FileName.find_first_of(L"\\/") == String::npos) return false;
  std::string bytes;
  std::wstring text;
  if (!ReadWholeFile(FileName, bytes) || !ProfileTextOfBytes(bytes, text)) return false;
  bool ambiguous = false;
  List = ProfileSectionOfText(text, Section, ambiguous);
  return !ambiguous;
}

TSectionList ReadSectionList(const String& Section, const String& FileName) {
  std::wstring here;
  if (ReadSectionListHere(Section, FileName, here)) {
    TSectionList list;
    list.Length = DWORD(here.size());
    list.Text.reset(new wchar_t[here.size() + 1]);
    std::copy(here.begin(), here.end(), list.Text.get());
    list.Text[here.size()] = L'\0';
    return list;
  }
  return ReadPlatformSectionList(Section, FileName);
}

TSectionList ReadPlatformSectionList(const String& Section, const String& FileName) {
  // A whole section is larger than one value: room for a few hundred keys
  // first, so one pass over the file mostly does. The platform writes what
  // it answers; the room is not cleared first.
  TSectionList list;
  for (DWORD size = kFirstSectionBuffer;; size *= 2) {
    list.Text.reset(new wchar_t[size]);
    list.Length = GetPrivateProfileSectionW(Section.c_str(), list.Text.get(), size, FileName.c_str());
    // A section that did not fit comes back with two less than the size.
    if (list.Length + 2 < size || size >= kMaxBuffer) break;
  }
  return list;
}

}  // namespace

// Entries and values answer as key reads do, which drop the blanks around
// the section's name (a whole section's read keeps them).
std::vector<TIniEntry> TIniFile::ReadSectionEntries(const String& Section) {
  const TSectionList list = ReadSectionList(String(ProfileSectionName(Section)), FileName());
  return ParseProfileSection(list.Text.get(), list.Length);
}

std::vector<String> TIniFile::ReadValues(const String& Section, const std::vector<String>& Idents,
                                         const String& Default) {
  const TSectionList list = ReadSectionList(String(ProfileSectionName(Section)), FileName());
  std::vector<String> values = LookUpProfileSection(list.Text.get(), list.Length, Idents, Default);
  // A key read finds a comment line by its name, which no listing holds.
  for (size_t i = 0; i < Idents.size(); ++i)
    if (ProfileKeyNamesComment(Idents[i])) values[i] = ReadString(Section, Idents[i], Default);
  return values;
}

void TIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  const std::vector<TIniEntry> entries = ReadSectionEntries(Section);
  TUpdateGuard guard(Strings);
  Strings->Clear();
  for (const TIniEntry& e : entries) Strings->Add(e.Name + L"=" + e.Value);
}

bool TIniFile::ValueExists(const String& Section, const String& Ident) {
  // A missing key answers the default; no stored value can equal both.
  return ReadString(Section, Ident, L"\x01") != L"\x01" || ReadString(Section, Ident, L"\x02") != L"\x02";
}

void TIniFile::EraseSection(const String& Section) {
  if (!WritePrivateProfileStringW(Section.c_str(), nullptr, nullptr, FileName().c_str()))
    throw EIniFileException(Format(LoadResString(&SIniFileWriteError), {FileName()}));
}

void TIniFile::DeleteKey(const String& Section, const String& Ident) {
  WritePrivateProfileStringW(Section.c_str(), Ident.c_str(), nullptr, FileName().c_str());
}

void TIniFile::UpdateFile() { WritePrivateProfileStringW(nullptr, nullptr, nullptr, FileName().c_str()); }

// --- TMemIniFile ----------------------------------------------------------------------

// The first section of each name and, per section, the first line of each key.
// Removals rebuild what they touch on the next lookup.
struct TMemIniFile::TIndex {
  struct TKeys {
    bool Valid = false;
    std::unordered_map<String, int> Lines;
  };
  bool Valid = false, Duplicates = false;
  std::unordered_map<String, TStringList*> Sections;
  // The section last found, by its name as asked: values come a section at a time.
  String LastName;
  TStringList* LastLines = nullptr;
  std::unordered_map<const TStringList*, TKeys> Keys;
};

TMemIniFile::TMemIniFile(const String& FileName)
    : TCustomIniFile(FileName), FIndex(std::make_unique<TIndex>()) {
  LoadValues();
}

TMemIniFile::~TMemIniFile() { Clear(); }

void TMemIniFile::ForgetIndex() {
  FIndex->Valid = FIndex->Duplicates = false;
  FIndex->Sections.clear();
  FIndex->LastName.clear();
  FIndex->LastLines = nullptr;
  FIndex->Keys.clear();
}

void TMemIniFile::Clear() {
  for (int i = 0; i < FSections.Count(); ++i) delete FSections.Objects(i);
  FSections.Clear();
  ForgetIndex();
}

void TMemIniFile::LoadValues() {
  if (FileName().empty() || !FileExists(FileName())) {
    Clear();
    return;
  }
  TFileStream file(FileName(), fmOpenRead | fmShareDenyWrite);
  AnsiString bytes(size_t(file.Size()), '\0');
  if (!bytes.empty()) file.ReadBuffer(bytes.data(), int32_t(bytes.size()));
  TStringList list;
  list.SetText(AnsiToString(bytes));
  SetStrings(&list);
}

void TMemIniFile::Rename(const String& FileName, bool Reload) {
  SetFileName(FileName);
  if (Reload) LoadValues();
}

void TMemIniFile::SetCaseSensitive(bool Value) {
  FSections.SetCaseSensitive(Value);
  for (int i = 0; i < FSections.Count(); ++i) static_cast<TStringList*>(FSections.Objects(i))->SetCaseSensitive(Value);
  ForgetIndex();
}

// Names compare ignoring case by the locale's upper case; plain ASCII needs no call.
String TMemIniFile::Fold(const String& Name) const {
  if (CaseSensitive()) return Name;
  String folded(Name);
  for (wchar_t& c : folded) {
    if (c >= 0x80) return AnsiUpperCase(Name);
    if (c >= L'a' && c <= L'z') c = wchar_t(c - L'a' + L'A');
  }
  return folded;
}

TStringList* TMemIniFile::Section(const String& Name) const {
  TIndex& index = *FIndex;
  if (index.LastLines && Name == index.LastName) return index.LastLines;
  if (!index.Valid) {
    index.Sections.clear();
    for (int i = 0; i < FSections.Count(); ++i)
      if (!index.Sections.emplace(Fold(FSections.Strings(i)), static_cast<TStringList*>(FSections.Objects(i))).second)
        index.Duplicates = true;
    index.Valid = true;
  }
  const auto found = index.Sections.find(Fold(Name));
  if (found == index.Sections.end()) return nullptr;
  index.LastName = Name;
  index.LastLines = found->second;
  return found->second;
}

TStringList* TMemIniFile::AddSection(const String& Name) {
  auto* lines = new TStringList;
  lines->SetCaseSensitive(CaseSensitive());
  FSections.AddObject(Name, lines);
  if (FIndex->Valid && !FIndex->Sections.emplace(Fold(Name), lines).second) FIndex->Duplicates = true;
  return lines;
}

// A name holding "=" is never a key's name: it matches no line.
int TMemIniFile::IndexOfKey(TStringList* Lines, const String& Ident) const {
  if (Ident.find(L'=') != String::npos) return -1;
  TIndex::TKeys& keys = FIndex->Keys[Lines];
  if (!keys.Valid) {
    keys.Lines.clear();
    for (int i = 0; i < Lines->Count(); ++i) {
      const String s = Lines->Strings(i);
      const size_t eq = s.find(L'=');
      if (eq != String::npos) keys.Lines.emplace(Fold(s.substr(0, eq)), i);
    }
    keys.Valid = true;
  }
  const auto found = keys.Lines.find(Fold(Ident));
  return found == keys.Lines.end() ? -1 : found->second;
}

void TMemIniFile::SetStrings(TStrings* List) {
  Clear();
  TStringList* lines = nullptr;
  for (int i = 0; i < List->Count(); ++i) {
    const String s = Trim(List->Strings(i));
    if (s.empty() || s[0] == L';') continue;
    if (s[0] == L'[' && s.back() == L']') {
      lines = AddSection(Trim(s.substr(1, s.size() - 2)));
    } else if (lines) {
      const size_t eq = s.find(L'=');
      lines->Add(eq == String::npos ? s : Trim(s.substr(0, eq)) + L"=" + Trim(s.substr(eq + 1)));
    }
  }
}

void TMemIniFile::GetStrings(TStrings* List) {
  TUpdateGuard guard(List);
  List->Clear();
  for (int i = 0; i < FSections.Count(); ++i) {
    List->Add(L"[" + FSections.Strings(i) + L"]");
    List->AddStrings(static_cast<TStringList*>(FSections.Objects(i)));
    List->Add(String());
  }
}

String TMemIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  if (TStringList* lines = this->Section(Section)) {
    const int i = IndexOfKey(lines, Ident);
    if (i >= 0) return lines->ValueFromIndex(i);
  }
  return Default;
}

void TMemIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  TStringList* lines = this->Section(Section);
  if (!lines) lines = AddSection(Section);
  const String line = Ident + L"=" + Value;
  const int i = IndexOfKey(lines, Ident);
  if (i >= 0) {
    lines->SetStrings(i, line);
    return;
  }
  lines->Add(line);
  TIndex::TKeys& keys = FIndex->Keys[lines];
  if (keys.Valid) keys.Lines.emplace(Fold(Ident.substr(0, Ident.find(L'='))), lines->Count() - 1);
}

void TMemIniFile::ReadSection(const String& Section, TStrings* Strings) {
  TUpdateGuard guard(Strings);
  Strings->Clear();
  if (TStringList* lines = this->Section(Section))
    for (int i = 0; i < lines->Count(); ++i)
      if (lines->Strings(i).find(L'=') != String::npos) Strings->Add(lines->Names(i));
}

void TMemIniFile::ReadSections(TStrings* Strings) { Strings->Assign(&FSections); }

void TMemIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  TUpdateGuard guard(Strings);
  Strings->Clear();
  if (TStringList* lines = this->Section(Section)) Strings->AddStrings(lines);
}

void TMemIniFile::EraseSection(const String& Section) {
  TStringList* lines = this->Section(Section);
  if (!lines) return;
  const int i = FSections.IndexOfObject(lines);
  FIndex->Keys.erase(lines);
  FIndex->LastLines = nullptr;
  // A later section of the same name takes its place: found again by a new index.
  if (FIndex->Duplicates) ForgetIndex();
  else FIndex->Sections.erase(Fold(Section));
  delete lines;
  FSections.Delete(i);
}

void TMemIniFile::DeleteKey(const String& Section, const String& Ident) {
  if (TStringList* lines = this->Section(Section)) {
    const int i = IndexOfKey(lines, Ident);
    if (i < 0) return;
    lines->Delete(i);
    FIndex->Keys[lines].Valid = false;
  }
}

void TMemIniFile::UpdateFile() {
  if (FileName().empty()) return;
  TStringList list;
  GetStrings(&list);
  const AnsiString bytes = StringToAnsi(list.Text());
  TFileStream file(FileName(), fmCreate);
  if (!bytes.empty()) file.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

// --- TRegistryIniFile -----------------------------------------------------------------

struct TRegistryIniFile::TSections {
  struct TValue {
    DWORD Type;
    std::vector<BYTE> Data;
  };
  struct TSection {
    std::vector<String> Names;                   // in the key's order
    std::unordered_map<String, TValue> Values;  // by the folded name
  };
  std::unordered_map<String, TSection> Sections;  // by the folded key path; a missing key has none

  // Each value's name, type and data come in one request.
  static TSection Read(TRegistry* Reg);
};

namespace {

// Registry value names compare without case.
String FoldValueName(const String& Name) { return AnsiUpperCase(Name); }

}  // namespace

TRegistryIniFile::TRegistryIniFile(const String& FileName, REGSAM AAccess)
    : TCustomIniFile(FileName), FAccess(AAccess), FReg(std::make_unique<TRegistry>(AAccess)) {
  const String path = SectionPath(String());
  if (FReg->OpenKey(path, true)) {
    FOpenPath = path;
    FOpenForWrite = true;
    FOpenCreated = FReg->KeyCreated();
  }
}

TRegistryIniFile::~TRegistryIniFile() = default;

String TRegistryIniFile::SectionPath(const String& Section) const {
  if (!Section.empty() && Section[0] == L'\\') return Section;
  String base = FileName();
  while (!base.empty() && base.back() == L'\\') base.pop_back();
  if (base.empty() || base[0] != L'\\') base = L"\\" + base;
  return Section.empty() ? base : base + L"\\" + Section;
}

void TRegistryIniFile::CloseSection() {
  FReg->CloseKey();
  FOpenPath.clear();
  FOpenForWrite = false;
  FOpenCreated = false;
  FTextNames.clear();
}

void TRegistryIniFile::SetReadWholeSections(bool Value) {
  if (!Value) FWholeSections.reset();
  else if (!FWholeSections) FWholeSections = std::make_unique<TSections>();
}

TRegistry* TRegistryIniFile::ReadKey(const String& Section) {
  const String path = SectionPath(Section);
  // A key kept for writing serves reads too unless the access asked for leaves
  // out read rights; reads alone open with read rights only.
  const bool readable = !FOpenForWrite || (FAccess & KEY_READ) == KEY_READ;
  if (FReg->CurrentKey() && FOpenPath == path && readable) return FReg.get();
  CloseSection();
  if (!FReg->OpenKeyReadOnly(path)) return nullptr;
  FOpenPath = path;
  return FReg.get();
}

void TRegistryIniFile::WriteKey(const String& Section, const std::function<void(TRegistry&)>& Op) {
  const String path = SectionPath(Section);
  const auto open = [&] {
    CloseSection();
    if (!FReg->OpenKey(path, true)) throw ERegistryException(Format(LoadResString(&SRegCreateFailed), {path}));
    FOpenPath = path;
    FOpenForWrite = true;
    FOpenCreated = FReg->KeyCreated();
  };
  if (FWholeSections) FWholeSections->Sections.clear();
  const bool kept = FReg->CurrentKey() && FOpenForWrite && FOpenPath == path;
  if (!kept) open();
  try {
    Op(*FReg);
  } catch (const ERegistryException&) {
    // Another writer may have deleted the key since it was opened: the write
    // goes to the key made afresh, as it would without a key kept open.
    if (!kept) throw;
    open();
    Op(*FReg);
  }
}

namespace {

// A value's type and data in one query where they fit a small buffer, as
// nearly every layout value does; False when there is no such value.
bool QueryValue(HKEY Key, const String& Name, DWORD& Type, std::vector<BYTE>& Data) {
  Data.resize(256);
  for (;;) {
    DWORD size = DWORD(Data.size());
    const LONG r = RegQueryValueExW(Key, Name.c_str(), nullptr, &Type, Data.data(), &size);
    if (r == ERROR_MORE_DATA) {
      Data.resize(std::max<size_t>(size, Data.size() * 2));  // it may have grown in between
      continue;
    }
    if (r != ERROR_SUCCESS) return false;
    Data.resize(size);
    return true;
  }
}

bool IsText(DWORD Type) { return Type == REG_SZ || Type == REG_EXPAND_SZ; }

// Stored text need not end in a zero; it ends at the first one.
String TextOf(const std::vector<BYTE>& Data) {
  std::vector<wchar_t> text(Data.size() / sizeof(wchar_t) + 1, L'\0');
  if (!Data.empty()) memcpy(text.data(), Data.data(), Data.size());
  return String(text.data());
}

}  // namespace

bool TRegistryIniFile::ReadValue(const String& Section, const String& Ident, DWORD& Type, std::vector<BYTE>& Data) {
  if (FWholeSections) {
    const auto section = FWholeSections->Sections.find(FoldValueName(SectionPath(Section)));
    if (section != FWholeSections->Sections.end()) {
      const auto found = section->second.Values.find(FoldValueName(Ident));
      if (found == section->second.Values.end()) return false;
      Type = found->second.Type;
      Data = found->second.Data;
      return true;
    }
  }
  TRegistry* reg = ReadKey(Section);
  return reg && QueryValue(reg->CurrentKey(), Ident, Type, Data);
}

String TRegistryIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  if (!ReadValue(Section, Ident, type, data)) return Default;
  if (data.empty()) return String();
  if (IsText(type)) return TextOf(data);
  // Other types raise as the registry object's read does.
  TRegistry* reg = ReadKey(Section);
  return reg ? reg->ReadString(Ident) : Default;
}

void TRegistryIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  WriteKey(Section, [&](TRegistry& reg) {
    reg.WriteString(Ident, Value);
    const String name = FoldValueName(Ident);
    if (FOpenCreated && std::find(FTextNames.begin(), FTextNames.end(), name) == FTextNames.end())
      FTextNames.push_back(name);
  });
}

int32_t TRegistryIniFile::ReadInteger(const String& Section, const String& Ident, int32_t Default) {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  if (!ReadValue(Section, Ident, type, data)) return Default;
  if (IsText(type)) return StrToIntDef(TextOf(data), Default);
  if (type != REG_DWORD) return Default;
  int32_t result = 0;
  // A damaged size raises as the registry object's read does.
  if (data.size() != sizeof result) {
    TRegistry* reg = ReadKey(Section);
    return reg ? reg->ReadInteger(Ident) : Default;
  }
  memcpy(&result, data.data(), sizeof result);
  return result;
}

void TRegistryIniFile::WriteInteger(const String& Section, const String& Ident, int32_t Value) {
  WriteKey(Section, [&](TRegistry& reg) {
    // A value kept as text stays text. In a key this object made, what is
    // text is known without asking (a layout writes hundreds of integers
    // into keys it has just made).
    const bool text = FOpenCreated ? std::find(FTextNames.begin(), FTextNames.end(), FoldValueName(Ident)) !=
                                         FTextNames.end()
                                   : reg.GetDataType(Ident) == rdString;
    if (text) reg.WriteString(Ident, IntToStr(Value));
    else reg.WriteInteger(Ident, Value);
  });
}

int TRegistryIniFile::ReadBinaryStream(const String& Section, const String& Name, TStream* Value) {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  if (!ReadValue(Section, Name, type, data) || type != REG_BINARY) return 0;
  const int n = int(data.size());
  if (n > 0) {
    const int64_t start = Value->Position();
    Value->WriteBuffer(data.data(), n);
    Value->SetPosition(start);
  }
  return n;
}

void TRegistryIniFile::WriteBinaryStream(const String& Section, const String& Name, TStream* Value) {
  const int64_t start = Value->Position();
  std::string bytes(size_t(std::max<int64_t>(Value->Size() - start, 0)), '\0');
  if (!bytes.empty()) {
    Value->ReadBuffer(bytes.data(), int32_t(bytes.size()));
    Value->SetPosition(start);
  }
  WriteKey(Section, [&](TRegistry& reg) {
    reg.WriteBinaryData(Name, bytes.data(), int(bytes.size()));
    FTextNames.erase(std::remove(FTextNames.begin(), FTextNames.end(), FoldValueName(Name)), FTextNames.end());
  });
}

void TRegistryIniFile::ReadSection(const String& Section, TStrings* Strings) {
  if (!FWholeSections) {
    if (TRegistry* reg = ReadKey(Section)) reg->GetValueNames(Strings);
    else Strings->Clear();
    return;
  }
  const String path = FoldValueName(SectionPath(Section));
  auto kept = FWholeSections->Sections.find(path);
  if (kept == FWholeSections->Sections.end())
    kept = FWholeSections->Sections.emplace(path, TSections::Read(ReadKey(Section))).first;
  TStringList names;
  for (const String& name : kept->second.Names) names.Add(name);
  Strings->Assign(&names);
}

TRegistryIniFile::TSections::TSection TRegistryIniFile::TSections::Read(TRegistry* Reg) {
  TSection result;
  if (!Reg) return result;
  std::vector<wchar_t> name(256);
  std::vector<BYTE> data(256);
  for (DWORD i = 0;;) {
    DWORD length = DWORD(name.size()), size = DWORD(data.size()), type = REG_NONE;
    const LONG r = RegEnumValueW(Reg->CurrentKey(), i, name.data(), &length, nullptr, &type, data.data(), &size);
    if (r == ERROR_MORE_DATA) {
      // The data's size is told; a name too long for its buffer is not.
      if (size > data.size()) data.resize(size);
      else if (name.size() < 32768) name.resize(name.size() * 2);
      else break;
      continue;
    }
    if (r != ERROR_SUCCESS) break;
    const String valueName(name.data(), length);
    result.Names.push_back(valueName);
    result.Values[FoldValueName(valueName)] = {type, std::vector<BYTE>(data.begin(), data.begin() + size)};
    ++i;
  }
  return result;
}

void TRegistryIniFile::ReadSections(TStrings* Strings) {
  if (TRegistry* reg = ReadKey(String())) reg->GetKeyNames(Strings);
  else Strings->Clear();
}

void TRegistryIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  TStringList names;
  TRegistry* reg = ReadKey(Section);
  if (reg) reg->GetValueNames(&names);
  TUpdateGuard guard(Strings);
  Strings->Clear();
  for (int i = 0; i < names.Count(); ++i) {
    const String name = names.Strings(i);
    const TRegDataType type = reg->GetDataType(name);
    String value;
    if (type == rdString || type == rdExpandString) value = reg->ReadString(name);
    else if (type == rdInteger) value = IntToStr(reg->ReadInteger(name));
    Strings->Add(name + L"=" + value);
  }
}

void TRegistryIniFile::EraseSection(const String& Section) {
  // The open key may be the one deleted or lie below it.
  CloseSection();
  if (FWholeSections) FWholeSections->Sections.clear();
  FReg->DeleteKey(SectionPath(Section));
}

void TRegistryIniFile::DeleteKey(const String& Section, const String& Ident) {
  const String path = SectionPath(Section);
  if (!(FReg->CurrentKey() && FOpenForWrite && FOpenPath == path)) {
    CloseSection();
    if (!FReg->OpenKey(path, false)) return;
    FOpenPath = path;
    FOpenForWrite = true;
  }
  if (FWholeSections) FWholeSections->Sections.clear();
  FReg->DeleteValue(Ident);
  FTextNames.erase(std::remove(FTextNames.begin(), FTextNames.end(), FoldValueName(Ident)), FTextNames.end());
}
