// The registry object: the serial-port list read with read access only, and
// typed values under a key of the current user that the test removes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "IniFiles.h"
#include "Registry.h"

namespace {

const String kTestKey = L"Software\\VamireRegistryTest" + std::to_wstring(GetCurrentProcessId());

class RegistryTest : public testing::Test {
 protected:
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey.c_str()); }
};

TEST(RegistrySerialPorts, ReadOnlyOpenListsTheValues) {
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKeyReadOnly(L"HARDWARE\\DEVICEMAP\\SERIALCOMM"));
  EXPECT_EQ(reg.Access(), REGSAM(KEY_ALL_ACCESS));  // the object's own access is unchanged
  EXPECT_EQ(reg.CurrentPath(), L"HARDWARE\\DEVICEMAP\\SERIALCOMM");

  TStringList names;
  reg.GetValueNames(&names);
  // The same names as the system enumerates, in its order.
  HKEY raw;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &raw), ERROR_SUCCESS);
  DWORD count = 0;
  RegQueryInfoKeyW(raw, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                   nullptr);
  RegCloseKey(raw);
  ASSERT_EQ(names.Count(), int(count));
  for (int i = 0; i < names.Count(); ++i) {
    // Each value's data is a port name such as "COM5".
    const String port = reg.ReadString(names.Strings(i));
    EXPECT_EQ(port.rfind(L"COM", 0), 0u) << std::string(port.begin(), port.end());
  }
  // Read access only: writing is refused.
  EXPECT_THROW(reg.WriteString(L"probe", L"x"), ERegistryException);
  reg.CloseKey();
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  EXPECT_FALSE(reg.OpenKeyReadOnly(L"HARDWARE\\DEVICEMAP\\NO SUCH KEY"));
}

TEST_F(RegistryTest, ValuesWrittenReadBack) {
  TRegistry reg;
  EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
  EXPECT_FALSE(reg.OpenKey(kTestKey, false));
  ASSERT_TRUE(reg.OpenKey(kTestKey, true));

  reg.WriteString(L"name", L"\u5927\u5c4f\u5e55 LCD");
  reg.WriteString(L"empty", L"");
  reg.WriteInteger(L"row", -3);
  reg.WriteBool(L"auto", true);
  const unsigned char bytes[] = {0, 1, 0xAB, 0xFF};
  reg.WriteBinaryData(L"blob", bytes, 4);

  EXPECT_EQ(reg.ReadString(L"name"), L"\u5927\u5c4f\u5e55 LCD");
  EXPECT_EQ(reg.ReadString(L"empty"), L"");
  EXPECT_EQ(reg.ReadString(L"missing"), L"");
  EXPECT_EQ(reg.ReadInteger(L"row"), -3);
  EXPECT_TRUE(reg.ReadBool(L"auto"));
  unsigned char back[8] = {};
  EXPECT_EQ(reg.ReadBinaryData(L"blob", back, 8), 4);
  EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
  EXPECT_EQ(reg.ReadBinaryData(L"missing", back, 8), 0);

  struct Case {
    const wchar_t* Name;
    TRegDataType Type;
    int Size;
  };
  const Case cases[] = {{L"name", rdString, 16},  {L"empty", rdString, 2}, {L"row", rdInteger, 4},
                        {L"blob", rdBinary, 4},   {L"missing", rdUnknown, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(reg.GetDataType(c.Name), c.Type) << std::string(c.Name, c.Name + wcslen(c.Name));
    EXPECT_EQ(reg.GetDataSize(c.Name), c.Size);
    EXPECT_EQ(reg.ValueExists(c.Name), c.Size >= 0);
  }

  TStringList names;
  reg.GetValueNames(&names);
  names.SetSorted(true);
  EXPECT_EQ(names.CommaText(), L"auto,blob,empty,name,row");

  EXPECT_TRUE(reg.DeleteValue(L"row"));
  EXPECT_FALSE(reg.ValueExists(L"row"));
  EXPECT_FALSE(reg.DeleteValue(L"row"));
}

TEST_F(RegistryTest, WrongTypesAndMissingValuesRaise) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kTestKey, true));
  reg.WriteString(L"text", L"12345678");
  reg.WriteInteger(L"number", 5);
  const char big[16] = {};
  reg.WriteBinaryData(L"blob", big, 16);

  struct Case {
    const char* Name;
    std::function<void()> Run;
    const wchar_t* Message;
  };
  char small[4];
  const Case cases[] = {
      {"integer from a string", [&] { reg.ReadInteger(L"text"); }, L"Invalid data type for 'text'"},
      {"missing integer", [&] { reg.ReadInteger(L"none"); }, L"Failed to get data for 'none'"},
      {"missing boolean", [&] { reg.ReadBool(L"none"); }, L"Failed to get data for 'none'"},
      {"string from an integer", [&] { reg.ReadString(L"number"); }, L"Invalid data type for 'number'"},
      {"binary from a string", [&] { reg.ReadBinaryData(L"text", small, 4); }, L"Invalid data type for 'text'"},
      {"binary larger than the buffer", [&] { reg.ReadBinaryData(L"blob", small, 4); },
       L"Invalid data type for 'blob'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      c.Run();
      ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }

  TRegistry readOnly;
  ASSERT_TRUE(readOnly.OpenKeyReadOnly(kTestKey));
  EXPECT_EQ(readOnly.ReadInteger(L"number"), 5);
  try {
    readOnly.WriteInteger(L"number", 6);
    ADD_FAILURE() << "written";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), L"Failed to set data for 'number'");
  }

  TRegistry closed;  // no key open: nothing to read from
  EXPECT_THROW(closed.ReadInteger(L"number"), ERegistryException);
}

TEST_F(RegistryTest, KeysRelativeAbsoluteAndDeleted) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kTestKey, true));
  ASSERT_TRUE(reg.OpenKey(L"Bars\\Bar0", true));  // relative to the open key
  EXPECT_EQ(reg.CurrentPath(), kTestKey + L"\\Bars\\Bar0");
  reg.WriteInteger(L"Visible", 1);
  ASSERT_TRUE(reg.OpenKey(L"\\" + kTestKey + L"\\Bars", false));  // from the root
  EXPECT_EQ(reg.CurrentPath(), kTestKey + L"\\Bars");
  ASSERT_TRUE(reg.OpenKey(L"Bar1", true));
  ASSERT_TRUE(reg.OpenKey(L"\\" + kTestKey, false));

  EXPECT_TRUE(reg.KeyExists(L"Bars\\Bar0"));
  EXPECT_TRUE(reg.KeyExists(L"\\" + kTestKey + L"\\Bars\\Bar1"));
  EXPECT_FALSE(reg.KeyExists(L"Bars\\Bar9"));
  TStringList keys;
  ASSERT_TRUE(reg.OpenKey(L"Bars", false));
  reg.GetKeyNames(&keys);
  keys.SetSorted(true);
  EXPECT_EQ(keys.CommaText(), L"Bar0,Bar1");

  // A key goes with everything below it.
  reg.CloseKey();
  EXPECT_TRUE(reg.DeleteKey(kTestKey + L"\\Bars"));
  EXPECT_FALSE(reg.KeyExists(kTestKey + L"\\Bars"));
  EXPECT_TRUE(reg.KeyExists(kTestKey));
  EXPECT_FALSE(reg.DeleteKey(kTestKey + L"\\Bars"));

  // Changing the root closes the open key.
  ASSERT_TRUE(reg.OpenKey(kTestKey, false));
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  EXPECT_EQ(reg.CurrentPath(), L"");
}

}  // namespace

namespace {

TEST_F(RegistryTest, RegistryIniFileSectionsAreKeys) {
  const String base = L"\\" + kTestKey + L"\\Layout\\";
  TRegistryIniFile ini(base);
  TRegistry reg;
  EXPECT_TRUE(reg.KeyExists(kTestKey + L"\\Layout"));  // made when missing

  ini.WriteInteger(L"Bar0", L"DockedLeft", -5);
  ini.WriteBool(L"Bar0", L"Visible", true);
  ini.WriteString(L"Bar0", L"Caption", L"Main Menu");
  ini.WriteInteger(L"Bar0\\ItemLink0", L"Position", 2);
  ini.WriteString(L"\\" + kTestKey + L"\\Layout", L"BarCount", L"1");  // a path from the root

  EXPECT_EQ(ini.ReadInteger(L"Bar0", L"DockedLeft", 0), -5);
  EXPECT_TRUE(ini.ReadBool(L"Bar0", L"Visible", false));
  EXPECT_EQ(ini.ReadString(L"Bar0", L"Caption", L""), L"Main Menu");
  EXPECT_EQ(ini.ReadInteger(L"Bar0\\ItemLink0", L"Position", 0), 2);
  EXPECT_EQ(ini.ReadInteger(L"", L"BarCount", 0), 1);  // text read as an integer
  EXPECT_EQ(ini.ReadInteger(L"Bar0", L"Caption", 7), 7);
  EXPECT_EQ(ini.ReadInteger(L"Bar9", L"Missing", 7), 7);
  EXPECT_EQ(ini.ReadString(L"Bar9", L"Missing", L"d"), L"d");

  ASSERT_TRUE(reg.OpenKeyReadOnly(kTestKey + L"\\Layout\\Bar0"));
  EXPECT_EQ(reg.GetDataType(L"DockedLeft"), rdInteger);
  reg.CloseKey();

  TMemoryStream glyph;
  glyph.WriteBuffer("\x42\x4D\x00\x01", 4);
  glyph.SetPosition(0);
  ini.WriteBinaryStream(L"Bar0\\ItemLink0", L"UserGlyph", &glyph);
  TMemoryStream back;
  EXPECT_EQ(ini.ReadBinaryStream(L"Bar0\\ItemLink0", L"UserGlyph", &back), 4);
  EXPECT_EQ(std::string(static_cast<const char*>(back.Memory()), 4), std::string("\x42\x4D\x00\x01", 4));
  EXPECT_EQ(ini.ReadBinaryStream(L"Bar0", L"Caption", &back), 0);  // not binary

  TStringList list;
  ini.ReadSections(&list);
  EXPECT_EQ(list.CommaText(), L"Bar0");
  ini.ReadSectionValues(L"Bar0", &list);
  list.SetSorted(true);
  EXPECT_EQ(list.Text(), L"Caption=Main Menu\r\nDockedLeft=-5\r\nVisible=1\r\n");

  ini.DeleteKey(L"Bar0", L"Caption");
  EXPECT_FALSE(ini.ValueExists(L"Bar0", L"Caption"));
  ini.EraseSection(L"Bar0");
  EXPECT_FALSE(reg.KeyExists(kTestKey + L"\\Layout\\Bar0"));
  EXPECT_FALSE(ini.SectionExists(L"Bar0"));
}

}  // namespace

namespace {

// The section's key stays open between calls: switching sections, a key
// deleted under it by another writer, and a narrower access must not lose a
// value or read a stale one.
TEST_F(RegistryTest, RegistryIniFileKeptKeyFollowsSectionsAndDeletes) {
  const String base = L"\\" + kTestKey + L"\\Kept";
  TRegistryIniFile ini(base);
  ini.WriteString(L"A", L"x", L"1");
  ini.WriteString(L"B", L"x", L"2");
  ini.WriteString(L"A", L"y", L"3");
  EXPECT_EQ(ini.ReadString(L"A", L"x", L""), L"1");
  EXPECT_EQ(ini.ReadString(L"B", L"x", L""), L"2");
  EXPECT_EQ(ini.ReadString(L"A", L"y", L""), L"3");

  // Another writer removes the open section: the next write makes it again.
  EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, (kTestKey + L"\\Kept\\A").c_str()), ERROR_SUCCESS);
  ini.WriteInteger(L"A", L"z", 9);
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(kTestKey + L"\\Kept\\A"));  // in the key itself, not a deleted one
  EXPECT_EQ(reg.ReadInteger(L"z"), 9);
  reg.CloseKey();
  EXPECT_EQ(ini.ReadInteger(L"A", L"z", 0), 9);
  EXPECT_EQ(ini.ReadString(L"A", L"x", L"gone"), L"gone");

  // Erasing the section in use, then writing it, reads back only the new value.
  ini.ReadString(L"B", L"x", L"");
  ini.EraseSection(L"B");
  EXPECT_FALSE(ini.SectionExists(L"B"));
  ini.WriteString(L"B", L"w", L"4");
  TStringList names;
  ini.ReadSection(L"B", &names);
  EXPECT_EQ(names.CommaText(), L"w");
  ini.DeleteKey(L"B", L"w");
  EXPECT_FALSE(ini.ValueExists(L"B", L"w"));
  ini.DeleteKey(L"Missing", L"w");  // no key made for it
  EXPECT_FALSE(ini.SectionExists(L"Missing"));

  // Write-only access: reads still see the values through read rights.
  TRegistryIniFile writer(base, KEY_WRITE);
  writer.WriteString(L"C", L"v", L"5");
  EXPECT_EQ(writer.ReadString(L"C", L"v", L""), L"5");
  writer.WriteString(L"C", L"u", L"6");
  EXPECT_EQ(ini.ReadString(L"C", L"u", L""), L"6");
}

}  // namespace

namespace {

// Values as other programs may have stored them, read through the ini object:
// value by value, and with each section read whole.
TEST_F(RegistryTest, RegistryIniFileReadsRawValues) {
  const String base = L"\\" + kTestKey + L"\\Raw";
  TRegistryIniFile ini(base);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (kTestKey + L"\\Raw\\S").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const auto put = [&](const wchar_t* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  };
  const String longText(600, L'w');  // past the first buffer
  const int32_t minus = -7;
  const int16_t shortInt = 3;
  put(L"unterminated", REG_SZ, L"abc", 6);
  put(L"inner zero", REG_SZ, L"ab\0cd", 12);
  put(L"empty", REG_SZ, L"", 0);
  put(L"long", REG_SZ, longText.c_str(), DWORD((longText.size() + 1) * 2));
  put(L"expand", REG_EXPAND_SZ, L"12", 6);
  put(L"dword", REG_DWORD, &minus, 4);
  put(L"short dword", REG_DWORD, &shortInt, 2);
  put(L"binary", REG_BINARY, "\x01\x02", 2);
  const String longName(300, L'n');  // past the first name buffer
  put(longName.c_str(), REG_DWORD, &minus, 4);
  const std::string bigBinary(1000, '\x5A');
  put(L"big binary", REG_BINARY, bigBinary.data(), DWORD(bigBinary.size()));
  RegCloseKey(key);

  struct Case {
    const wchar_t* name;
    const wchar_t* text;  // null: the read raises
    int32_t number;
  } const cases[] = {
      {L"unterminated", L"abc", 99}, {L"inner zero", L"ab", 99}, {L"empty", L"", 99},
      {L"expand", L"12", 12},        {L"dword", nullptr, -7},    {L"short dword", nullptr, 3},
      {L"binary", nullptr, 99},      {L"missing", L"dflt", 99},
  };
  for (const bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "sections read whole" : "value by value");
    ini.SetReadWholeSections(whole);
    TStringList names;
    ini.ReadSection(L"S", &names);
    EXPECT_EQ(names.Count(), 10);
    EXPECT_GE(names.IndexOf(longName), 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
      if (c.text) {
        EXPECT_EQ(ini.ReadString(L"S", c.name, L"dflt"), c.text);
      } else EXPECT_THROW(ini.ReadString(L"S", c.name, L"dflt"), ERegistryException);
      EXPECT_EQ(ini.ReadInteger(L"S", c.name, 99), c.number);
      EXPECT_EQ(ini.ValueExists(L"S", c.name), String(c.name) != L"missing");
    }
    EXPECT_EQ(ini.ReadString(L"S", L"long", L""), longText);
    EXPECT_EQ(ini.ReadInteger(L"S", longName, 0), -7);
    EXPECT_EQ(ini.ReadInteger(L"s", L"DWORD", 0), -7);  // names and sections without case
    TMemoryStream bytes;
    EXPECT_EQ(ini.ReadBinaryStream(L"S", L"big binary", &bytes), 1000);
    EXPECT_EQ(std::string(static_cast<const char*>(bytes.Memory()), size_t(bytes.Size())), bigBinary);
    EXPECT_EQ(ini.ReadBinaryStream(L"S", L"dword", &bytes), 0);  // not binary
    EXPECT_EQ(ini.ReadInteger(L"Missing", L"dword", 99), 99);
  }
}

// Reading sections whole answers from what was read, yet never hides a write
// made through the object; turned off, reads see the registry as it is now.
TEST_F(RegistryTest, RegistryIniFileWholeSectionsFollowWrites) {
  const String base = L"\\" + kTestKey + L"\\Whole";
  TRegistryIniFile ini(base);
  ini.WriteString(L"A", L"x", L"1");
  ini.WriteString(L"A\\B", L"y", L"2");
  ini.SetReadWholeSections(true);
  TStringList names;
  ini.ReadSection(L"A", &names);
  ini.ReadSection(L"A\\B", &names);
  EXPECT_EQ(names.CommaText(), L"y");
  EXPECT_EQ(ini.ReadInteger(L"A", L"x", 0), 1);  // a section listed before the last one

  const struct {
    const char* What;
    std::function<void()> Change;
    const wchar_t* Section;
    const wchar_t* Name;
    const wchar_t* Expected;  // the value read afterwards
  } cases[] = {
      {"written", [&] { ini.WriteString(L"A", L"x", L"5"); }, L"A", L"x", L"5"},
      {"written elsewhere", [&] { ini.WriteString(L"C", L"z", L"w"); }, L"A\\B", L"y", L"2"},
      {"deleted", [&] { ini.DeleteKey(L"A\\B", L"y"); }, L"A\\B", L"y", L"gone"},
      {"section erased", [&] { ini.EraseSection(L"A"); }, L"A", L"x", L"gone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ini.ReadSection(c.Section, &names);
    c.Change();
    EXPECT_EQ(ini.ReadString(c.Section, c.Name, L"gone"), c.Expected);
  }

  // Another writer's change is not seen while reading whole, and is once it ends.
  ini.WriteString(L"D", L"v", L"old");
  ini.ReadSection(L"D", &names);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (kTestKey + L"\\Whole\\D").c_str(), 0, KEY_SET_VALUE, &key),
            ERROR_SUCCESS);
  RegSetValueExW(key, L"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"new"), 8);
  RegCloseKey(key);
  EXPECT_EQ(ini.ReadString(L"D", L"v", L""), L"old");
  ini.SetReadWholeSections(false);
  EXPECT_EQ(ini.ReadString(L"D", L"v", L""), L"new");
}

// A value written as text stays text when an integer is written over it, in
// a key the object has just made as in one that was there.
TEST_F(RegistryTest, RegistryIniFileIntegerOverTextStaysText) {
  const String base = L"\\" + kTestKey + L"\\Types";
  {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (kTestKey + L"\\Types\\Old").c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"t", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"1"), 4);
    RegCloseKey(key);
  }
  TRegistryIniFile ini(base);
  ini.WriteInteger(L"Old", L"t", 7);
  ini.WriteString(L"New", L"t", L"1");
  ini.WriteInteger(L"New", L"T", 8);  // the same value: names have no case
  ini.WriteInteger(L"New", L"n", 9);
  ini.WriteString(L"New", L"b", L"1");
  TMemoryStream bytes;
  bytes.WriteBuffer("\x01", 1);
  bytes.SetPosition(0);
  ini.WriteBinaryStream(L"New", L"b", &bytes);
  ini.WriteInteger(L"New", L"b", 3);  // binary now, so no longer text
  TRegistry reg;
  const struct {
    const wchar_t* Section;
    const wchar_t* Name;
    TRegDataType Type;
  } cases[] = {{L"Old", L"t", rdString}, {L"New", L"t", rdString}, {L"New", L"n", rdInteger}, {L"New", L"b", rdInteger}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Section, c.Section + wcslen(c.Section)) + "/" +
                 std::string(c.Name, c.Name + wcslen(c.Name)));
    ASSERT_TRUE(reg.OpenKeyReadOnly(kTestKey + L"\\Types\\" + c.Section));
    EXPECT_EQ(reg.GetDataType(c.Name), c.Type);
    reg.CloseKey();
  }
  EXPECT_EQ(ini.ReadString(L"Old", L"t", L""), L"7");
  EXPECT_EQ(ini.ReadString(L"New", L"t", L""), L"8");
}

}  // namespace
