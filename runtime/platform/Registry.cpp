/*
 * Reads and writes registry values through one open key at a time. OpenKey resolves a path against
 * the root or the current key, and on success the new handle replaces the old one; the value
 * methods then work on that current key, so a key has to be opened first. Typed reads ask
 * GetDataInfo for type and size before GetData fetches the bytes, and typed writes go through
 * PutData. Opening, testing and deleting report failure by their result, whereas GetData and
 * PutData raise ERegistryException.
 */
#include "Registry.h"

#include <vector>

#include "SysUtils.h"

const TResStringRec SRegGetDataFailed = {L"SRegGetDataFailed", L"Failed to get data for '%s'"};
const TResStringRec SRegSetDataFailed = {L"SRegSetDataFailed", L"Failed to set data for '%s'"};
const TResStringRec SInvalidRegType = {L"SInvalidRegType", L"Invalid data type for '%s'"};

namespace {

[[noreturn]] void Fail(PResStringRec Msg, const String& Name) {
  throw ERegistryException(Format(LoadResString(Msg), {Name}));
}

// Types without a case here, such as REG_MULTI_SZ and REG_QWORD, become rdUnknown.
TRegDataType DataTypeOf(DWORD Type) {
  switch (Type) {
    case REG_SZ:
      return rdString;
    case REG_EXPAND_SZ:
      return rdExpandString;
    case REG_DWORD:
      return rdInteger;
    case REG_BINARY:
      return rdBinary;
    default:
      return rdUnknown;
  }
}

// PutData indexes this array with a TRegDataType, so the entries must stay in the order of that
// enum.
const DWORD kRegTypes[] = {REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_BINARY};

bool IsRelative(const String& Key) { return Key.empty() || Key[0] != L'\\'; }

// The key path as the system takes it: without the leading "\\" that marks a
// path from the root, and without trailing ones.
String SubKey(const String& Key) {
  size_t end = Key.size();
  while (end > 0 && Key[end - 1] == L'\\') --end;
  // "\Software\App\" becomes "Software\App". For a lone "\" end is 0 and start is 1, so the
  // comparison below yields an empty string instead of a wrapped length.
  const size_t start = IsRelative(Key) ? 0 : 1;
  return start < end ? Key.substr(start, end - start) : String();
}

// Reads the names that an enumeration function gives one index at a time.
template <class Enum>
void ReadNames(TStrings* Strings, Enum EnumOne) {
  TStringList names;
  std::vector<wchar_t> buf(256);
  for (DWORD i = 0;;) {
    // The call overwrites len with the name's length, so it is set to the full buffer size on each
    // pass. After ERROR_MORE_DATA the same index is tried again with a doubled buffer.
    DWORD len = DWORD(buf.size());
    const LONG r = EnumOne(i, buf.data(), &len);
    if (r == ERROR_MORE_DATA) {
      buf.resize(buf.size() * 2);
      continue;
    }
    if (r != ERROR_SUCCESS) break;
    names.Add(String(buf.data(), len));
    ++i;
  }
  Strings->Assign(&names);
}

}  // namespace

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY Value) {
  if (Value == FRootKey) return;
  // The current key was opened under the old root, so it is closed before the switch. Setting the
  // same root again keeps it open.
  CloseKey();
  FRootKey = Value;
}

HKEY TRegistry::BaseKey(bool Relative) const { return Relative && FCurrentKey ? FCurrentKey : FRootKey; }

// Takes over the handle, which CloseKey later releases. Path must not refer to FCurrentPath
// itself, because CloseKey clears that before the copy is made.
void TRegistry::ChangeKey(HKEY Value, const String& Path) {
  CloseKey();
  FCurrentKey = Value;
  FCurrentPath = Path;
}

// The old key stays open until the new one is, because it may be the base of a relative path. A
// failed open therefore leaves the current key and path unchanged.
bool TRegistry::OpenKey(const String& Key, bool CanCreate) {
  const bool relative = IsRelative(Key);
  const String sub = SubKey(Key);
  HKEY key = nullptr;
  DWORD disposition = 0;
  LONG r;
  if (CanCreate) {
    r = RegCreateKeyExW(BaseKey(relative), sub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, FAccess, nullptr, &key,
                        &disposition);
  } else {
    r = RegOpenKeyExW(BaseKey(relative), sub.c_str(), 0, FAccess, &key);
  }
  if (r != ERROR_SUCCESS) return false;
  String path = sub;
  // With "Software" current, "App" gives "Software\App", while "\App" starts from the root and
  // gives "App".
  if (relative && FCurrentKey) path = sub.empty() ? FCurrentPath : FCurrentPath.empty() ? sub : FCurrentPath + L"\\" + sub;
  ChangeKey(key, path);
  // disposition stays 0 on a plain open, so FKeyCreated is then false.
  FKeyCreated = disposition == REG_CREATED_NEW_KEY;
  return true;
}

// OpenKey takes its rights from FAccess, so each set is put there in turn, from broad to narrow,
// until one is granted. The old rights are then restored for later calls, while the opened handle
// keeps those it was granted.
bool TRegistry::OpenKeyReadOnly(const String& Key) {
  const REGSAM old = FAccess;
  const REGSAM tries[] = {KEY_READ, STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, KEY_QUERY_VALUE};
  bool result = false;
  for (REGSAM access : tries) {
    FAccess = access;
    if ((result = OpenKey(Key, false))) break;
  }
  FAccess = old;
  return result;
}

void TRegistry::CloseKey() {
  if (FCurrentKey) RegCloseKey(FCurrentKey);
  FCurrentKey = nullptr;
  FCurrentPath.clear();
}

// Works on a handle of its own, so the current key is untouched. The result is also false when the
// key is there but these rights are refused.
bool TRegistry::KeyExists(const String& Key) {
  const bool relative = IsRelative(Key);
  HKEY key = nullptr;
  if (RegOpenKeyExW(BaseKey(relative), SubKey(Key).c_str(), 0,
                    STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

bool TRegistry::DeleteKey(const String& Key) {
  const bool relative = IsRelative(Key);
  const String sub = SubKey(Key);
  if (sub.empty()) return false;  // never the base key itself
  // RegDeleteTreeW removes the subkeys and values below the key along with it.
  return RegDeleteTreeW(BaseKey(relative), sub.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::ValueExists(const String& Name) {
  TRegDataInfo info;
  return GetDataInfo(Name, info);
}

bool TRegistry::DeleteValue(const String& Name) { return RegDeleteValueW(FCurrentKey, Name.c_str()) == ERROR_SUCCESS; }

void TRegistry::GetValueNames(TStrings* Strings) {
  ReadNames(Strings, [this](DWORD i, wchar_t* name, DWORD* len) {
    return RegEnumValueW(FCurrentKey, i, name, len, nullptr, nullptr, nullptr, nullptr);
  });
}

void TRegistry::GetKeyNames(TStrings* Strings) {
  ReadNames(Strings, [this](DWORD i, wchar_t* name, DWORD* len) {
    return RegEnumKeyExW(FCurrentKey, i, name, len, nullptr, nullptr, nullptr, nullptr);
  });
}

bool TRegistry::GetDataInfo(const String& ValueName, TRegDataInfo& Value) {
  DWORD type = REG_NONE, size = 0;
  Value = TRegDataInfo{rdUnknown, 0};
  // A null data pointer asks only for the type and the size in bytes.
  if (RegQueryValueExW(FCurrentKey, ValueName.c_str(), nullptr, &type, nullptr, &size) !=
      ERROR_SUCCESS)
    return false;
  Value = TRegDataInfo{DataTypeOf(type), int(size)};
  return true;
}

// A missing value gives -1, which keeps it apart from an empty one with size 0.
int TRegistry::GetDataSize(const String& ValueName) {
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.DataSize : -1;
}

TRegDataType TRegistry::GetDataType(const String& ValueName) {
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.RegData : rdUnknown;
}

int TRegistry::GetData(const String& Name, void* Buffer, DWORD BufSize, TRegDataType& RegData) {
  // size goes in as the room in Buffer and comes back as the bytes stored. A buffer that is too
  // small makes the query fail, and that raises.
  DWORD type = REG_NONE, size = BufSize;
  if (RegQueryValueExW(FCurrentKey, Name.c_str(), nullptr, &type,
                       static_cast<BYTE*>(Buffer), &size) != ERROR_SUCCESS)
    Fail(&SRegGetDataFailed, Name);
  RegData = DataTypeOf(type);
  return int(size);
}

void TRegistry::PutData(const String& Name, const void* Buffer, DWORD BufSize, TRegDataType RegData) {
  if (RegSetValueExW(FCurrentKey, Name.c_str(), 0, kRegTypes[RegData],
                     static_cast<const BYTE*>(Buffer), BufSize) != ERROR_SUCCESS)
    Fail(&SRegSetDataFailed, Name);
}

String TRegistry::ReadString(const String& Name) {
  TRegDataInfo info;
  // A missing or empty value reads as an empty string, before the type is looked at.
  if (!GetDataInfo(Name, info) || info.DataSize <= 0) return String();
  if (info.RegData != rdString && info.RegData != rdExpandString) Fail(&SInvalidRegType, Name);
  // The extra element guarantees a closing zero and covers an odd byte count: 7 bytes give 3 + 1 =
  // 4 characters, room for 8.
  std::vector<wchar_t> buf(size_t(info.DataSize) / sizeof(wchar_t) + 1, L'\0');
  TRegDataType type;
  GetData(Name, buf.data(), DWORD(info.DataSize), type);
  // Stored strings need not end in a zero; the text ends at the first one.
  return String(buf.data());
}

int32_t TRegistry::ReadInteger(const String& Name) {
  TRegDataInfo info;
  // Unlike ReadString, a missing value raises here, and ReadBool inherits that.
  if (!GetDataInfo(Name, info)) Fail(&SRegGetDataFailed, Name);
  if (info.RegData != rdInteger) Fail(&SInvalidRegType, Name);
  int32_t result = 0;
  TRegDataType type;
  GetData(Name, &result, sizeof result, type);
  return result;
}

bool TRegistry::ReadBool(const String& Name) { return ReadInteger(Name) != 0; }

int TRegistry::ReadBinaryData(const String& Name, void* Buffer, int BufSize) {
  TRegDataInfo info;
  if (!GetDataInfo(Name, info)) return 0;
  // rdUnknown is let through, so types without a TRegDataType of their own can be read as raw
  // bytes. Data larger than the buffer raises the same error as a wrong type.
  if ((info.RegData != rdBinary && info.RegData != rdUnknown) || info.DataSize > BufSize) Fail(&SInvalidRegType, Name);
  TRegDataType type;
  return GetData(Name, Buffer, DWORD(info.DataSize), type);
}

void TRegistry::WriteString(const String& Name, const String& Value) {
  // The size is in bytes and includes the closing zero: "abc" is stored as (3 + 1) * 2 = 8 bytes.
  PutData(Name, Value.c_str(), DWORD((Value.size() + 1) * sizeof(wchar_t)), rdString);
}

void TRegistry::WriteExpandString(const String& Name, const String& Value) {
  PutData(Name, Value.c_str(), DWORD((Value.size() + 1) * sizeof(wchar_t)), rdExpandString);
}

void TRegistry::WriteInteger(const String& Name, int32_t Value) { PutData(Name, &Value, sizeof Value, rdInteger); }

void TRegistry::WriteBool(const String& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

void TRegistry::WriteBinaryData(const String& Name, const void* Buffer, int BufSize) {
  // A negative size is written as an empty value; cast directly to DWORD it would become a huge
  // count.
  PutData(Name, Buffer, DWORD(BufSize > 0 ? BufSize : 0), rdBinary);
}
