// The settings files on disk through the platform's private-profile
// functions: defaults from a missing file, the two files written by the
// original program in code page 936 read back exactly, and, in the Western
// code page, a key written without touching the bytes of the other lines.
// The fixtures are built from GBK bytes spelled out here, not from the
// platform's own conversion, so a wrong code page cannot pass unnoticed.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CfgIni.h"
#include "OneOpenStore.h"
#include "SysUtils.h"

namespace {

// Characters with their GBK bytes: common ones, and ones whose second byte is
// "\" or whose first byte has no character in code page 1252.
struct TGbkChar {
  wchar_t Wide;
  const char* Bytes;
};
const TGbkChar Gbk[] = {
    {0x89C6, "\xCA\xD3"}, {0x9891, "\xC6\xB5"}, {0x8F93, "\xCA\xE4"}, {0x5165, "\xC8\xEB"},
    {0x4F1A, "\xBB\xE1"}, {0x8BAE, "\xD2\xE9"}, {0x5BA4, "\xCA\xD2"}, {0x5927, "\xB4\xF3"},
    {0x5385, "\xCC\xFC"}, {0x76D1, "\xBC\xE0"}, {0x63A7, "\xBF\xD8"}, {0x4E2D, "\xD6\xD0"},
    {0x5FC3, "\xD0\xC4"}, {0x6444, "\xC9\xE3"}, {0x50CF, "\xCF\xF1"}, {0x673A, "\xBB\xFA"},
    {0x4E02, "\x81\x40"}, {0x4E57, "\x81\x5C"}, {0x4FD3, "\x82\x5C"}, {0x50DC, "\x83\x5C"},
};
const int GbkCount = int(std::size(Gbk));

// Input n's name, as text and as the file's bytes: two characters chosen by
// n, then the number.
void InputName(int n, String& wide, std::string& bytes) {
  const TGbkChar& a = Gbk[n % GbkCount];
  const TGbkChar& b = Gbk[(n / GbkCount + n) % GbkCount];
  wide = String(1, a.Wide) + String(1, b.Wide) + IntToStr(n);
  bytes = std::string(a.Bytes) + b.Bytes + std::to_string(n);
}

String TempFolder() {
  wchar_t buf[MAX_PATH];
  DWORD n = GetTempPathW(MAX_PATH, buf);
  String folder(buf, n);
  folder += L"vamire_settings_" + IntToStr(int(GetCurrentProcessId())) + L"\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

void WriteBytes(const String& path, const std::string& bytes) {
  std::ofstream out(path.c_str(), std::ios::binary);
  out << bytes;
}

std::string ReadBytes(const String& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names of the files in `folder`.
std::vector<String> FilesBeside(const String& folder) {
  std::vector<String> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

class SettingsFilesTest : public testing::Test {
 protected:
  // Each test starts in an empty folder: a write leaves a last good copy
  // beside the file.
  void SetUp() override {
    folder = TempFolder();
    for (const String& name : FilesBeside(folder)) DeleteFileW((folder + name).c_str());
  }
  void TearDown() override {
    for (const String& name : FilesBeside(folder)) DeleteFileW((folder + name).c_str());
    RemoveDirectoryW(folder.c_str());
  }
  String File(const String& name) const { return folder + name; }
  String folder;
};

TEST_F(SettingsFilesTest, AMissingFileGivesTheDefaultsAndTheFirstWriteMakesIt) {
  TCfgIni ini(File(L"cfg.ini"));
  TLinkSettings l = ReadLinkSettings(ini);
  EXPECT_TRUE(l.SerialCtrl);
  EXPECT_EQ(l.Port, L"8899");
  EXPECT_EQ(ReadWallRows(ini), 3);
  EXPECT_EQ(ReadStartAnimation(ini).LogoPath, L"logo.jpg");
  EXPECT_EQ(ReadPresetName(ini, 1, 0), L"场景1");
  EXPECT_EQ(ReadMatrixInputNames(ini).Video[9], L"10");
  EXPECT_EQ(GetFileAttributesW(ini.FileName().c_str()), INVALID_FILE_ATTRIBUTES) << "reading made the file";
  WriteSettingInteger(ini, L"config", L"row", 2);
  EXPECT_EQ(ReadWallRows(ini), 2);
  // A second object on the same file sees the write at once: nothing is cached.
  TCfgIni other(ini.FileName());
  EXPECT_EQ(ReadWallRows(other), 2);
  WriteSettingBool(other, L"setting", L"serialCtrl", false);
  EXPECT_FALSE(ReadLinkSettings(ini).SerialCtrl);
}

// A file the console may not write (another holds it open and lets no one
// write it): a change raises every time it is tried (the platform keeps no
// unsaved copy that a second try would read back as stored) and the file
// keeps its bytes; a value it holds already is not written, so it raises
// nothing; a write-back scope drops the refusal.
TEST_F(SettingsFilesTest, AnUnwritableFileRefusesEachChangeAndKeepsItsBytes) {
  const String path = File(L"cfg.ini");
  const std::string bytes = "[config]\r\npassword=9174\r\nrow=2\r\n";
  WriteBytes(path, bytes);
  HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  TCfgIni ini(path);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_THROW(ini.WriteString(L"config", L"password", L"1234"), EIniFileException);
    EXPECT_EQ(ini.ReadString(L"config", L"password", L""), L"9174");
  }
  EXPECT_NO_THROW(ini.WriteString(L"config", L"password", L"9174"));
  EXPECT_NO_THROW(WriteSettingInteger(ini, L"config", L"row", 2));
  {
    TSettingsWriteBack loading;
    EXPECT_NO_THROW(WriteSettingBool(ini, L"setting", L"linkage", true));
  }
  EXPECT_THROW(WriteSettingBool(ini, L"setting", L"linkage", true), EIniFileException);
  CloseHandle(lock);
  EXPECT_EQ(ReadBytes(path), bytes);
}

// Another program holding the file while the console changes it. A program
// reading it through the profile functions (another console, an editor, a
// test waiting for a key) opens it for the moment of its read and lets it be
// written but not deleted, which its replacement does; so does one that
// writes it. The change waits for such a holder to let go and is stored, and
// whatever was written after the console's copy was made and before it looked
// at the file to put the copy in place stays: the holder's own line, or a
// key the platform's writer stored for a third program and was told is
// stored. Only a holder that keeps the file longer than any read gets the
// change refused, the file keeping its bytes.
enum class THolderDoes { LetsGo, WritesALine, LetsAKeyBeStored, NeverLetsGo };

struct THolder {
  String Path;
  HANDLE File = INVALID_HANDLE_VALUE;
  THolderDoes Does = THolderDoes::LetsGo;
  HANDLE CopyWritten = nullptr;  // set by the console's write into its copy
  bool Waited = false;           // the console's copy was written while the file was held
  bool Tried = false;
  BOOL Stored = FALSE;           // the platform's writer said the key is stored
};
THolder* GHolder = nullptr;

// The platform's writer stores its key once the console's copy is made, on
// the console's own thread so that it comes before the console looks at the
// file to put the copy in place: from that look on, it would be refused.
void TellCopyWritten(const String&) {
  THolder& h = *GHolder;
  if (h.Does == THolderDoes::LetsAKeyBeStored && !h.Tried) {
    h.Tried = true;
    h.Stored = WritePrivateProfileStringW(L"hand", L"added", L"1", h.Path.c_str());
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, h.Path.c_str());
  }
  SetEvent(h.CopyWritten);
}

DWORD WINAPI HoldUntilTheCopyIsWritten(void* data) {
  auto* holder = static_cast<THolder*>(data);
  holder->Waited = WaitForSingleObject(holder->CopyWritten, 10000) == WAIT_OBJECT_0;
  if (holder->Does == THolderDoes::WritesALine) {
    const char line[] = "[hand]\r\nadded=1\r\n";
    DWORD written = 0;
    SetFilePointer(holder->File, 0, nullptr, FILE_END);
    WriteFile(holder->File, line, DWORD(sizeof line - 1), &written, nullptr);
  }
  CloseHandle(holder->File);
  return 0;
}

TEST_F(SettingsFilesTest, AChangeWaitsForAHolderOfTheFileAndKeepsWhatItWrote) {
  const struct {
    const char* Name;
    THolderDoes Does;
    DWORD Access;  // of the holder's handle; it shares reading and writing
  } cases[] = {
      {"a reader", THolderDoes::LetsGo, GENERIC_READ},
      {"a writer writing a line", THolderDoes::WritesALine, GENERIC_READ | GENERIC_WRITE},
      {"a reader while the platform's writer stores a key", THolderDoes::LetsAKeyBeStored, GENERIC_READ},
      {"a holder that never lets go", THolderDoes::NeverLetsGo, GENERIC_READ},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const String path = File(L"cfg.ini");
    const std::string bytes = "[config]\r\npassword=9174\r\n";
    WriteBytes(path, bytes);
    DeleteFileW(File(L"cfg.ini.bak").c_str());
    THolder holder{path, CreateFileW(path.c_str(), c.Access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr),
                   c.Does, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    ASSERT_NE(holder.File, INVALID_HANDLE_VALUE);
    TCfgIni ini(path);
    if (c.Does == THolderDoes::NeverLetsGo) {
      EXPECT_THROW(ini.WriteString(L"config", L"password", L"1234"), EIniFileException);
      CloseHandle(holder.File);
      CloseHandle(holder.CopyWritten);
      EXPECT_EQ(ReadBytes(path), bytes);
      continue;
    }
    GHolder = &holder;
    SetSettingsCopyWritten(&TellCopyWritten);
    HANDLE thread = CreateThread(nullptr, 0, &HoldUntilTheCopyIsWritten, &holder, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_NO_THROW(ini.WriteString(L"config", L"password", L"1234"));
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    SetSettingsCopyWritten(nullptr);
    CloseHandle(thread);
    CloseHandle(holder.CopyWritten);
    EXPECT_TRUE(holder.Waited) << "the console wrote no copy";
    EXPECT_EQ(ini.ReadString(L"config", L"password", L""), L"1234");
    if (c.Does == THolderDoes::LetsAKeyBeStored) {
      EXPECT_TRUE(holder.Stored) << "the platform's writer refused the key";
    }
    EXPECT_EQ(ini.ReadString(L"hand", L"added", L"lost"), c.Does == THolderDoes::LetsGo ? L"lost" : L"1")
        << "what another program stored meanwhile was lost";
    EXPECT_EQ(ReadBytes(File(L"cfg.ini.bak")), ReadBytes(path)) << "the last good copy is not the file stored";
  }
}

// Another program reads the file over and over while the console changes it
// again and again (a test polling for a key does): every change is stored,
// and every read finds the file, a key that every version of it holds
// included: none gives the reader its default, not even in the moment the
// console's copy has just taken the file's place.
std::atomic<bool> GReading{false};
std::atomic<int> GReads{0}, GDefaultsRead{0};
const wchar_t* GReadPath = nullptr;

DWORD WINAPI ReadOverAndOver(void*) {
  wchar_t value[64];
  while (GReading) {
    GetPrivateProfileStringW(L"setting", L"KJ", L"default", value, 64, GReadPath);
    ++GReads;
    if (String(value) != L"1") ++GDefaultsRead;
  }
  return 0;
}

TEST_F(SettingsFilesTest, ChangesMadeWhileAnotherProgramKeepsReadingAreStoredAndItAlwaysReadsTheFile) {
  const String path = File(L"cfg.ini");
  WriteBytes(path, "[config]\r\nrow=2\r\n[setting]\r\nKJ=1\r\n");
  GReadPath = path.c_str();
  GReads = GDefaultsRead = 0;
  GReading = true;
  HANDLE reading = CreateThread(nullptr, 0, &ReadOverAndOver, nullptr, 0, nullptr);
  ASSERT_NE(reading, nullptr);
  TCfgIni ini(path);
  int refused = 0;
  for (int n = 1; n <= 30; ++n) {
    try {
      ini.WriteString(L"config", L"password", IntToStr(n));
    } catch (const EIniFileException&) {
      ++refused;
    }
  }
  GReading = false;
  WaitForSingleObject(reading, INFINITE);
  CloseHandle(reading);
  RecordProperty("reads", GReads.load());
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(ini.ReadString(L"config", L"password", L""), L"30");
  EXPECT_GT(GReads, 0) << "the other program never read";
  EXPECT_EQ(GDefaultsRead, 0) << "of " << GReads << " reads, these found no file";
}

TEST_F(SettingsFilesTest, ABareNameIsTheProgramsFolderNotTheCurrentOne) {
  String name = L"vamire_settings_" + IntToStr(int(GetCurrentProcessId())) + L".ini";
  TCfgIni ini(name);
  EXPECT_EQ(ini.FileName(), ProgramFolder() + name);
  EXPECT_TRUE(ProgramFolder().size() > 1 && ProgramFolder().back() == L'\\');
}

TEST_F(SettingsFilesTest, NumbersThatAreNoNumbersReadAsTheirDefaults) {
  String path = File(L"cfg.ini");
  WriteBytes(path, "[config]\r\nrow=abc\r\ncol=12\r\nlanguage=1x\r\n[setting]\r\ncom port=abc\r\n");
  TCfgIni ini(path);
  EXPECT_EQ(ReadWallRows(ini), 3);
  EXPECT_EQ(ReadWallColumns(ini), 12);
  EXPECT_EQ(ReadSettingInteger(ini, L"config", L"language", 0), 0);
  EXPECT_EQ(ReadLinkSettings(ini).ComPort, 1);
}

TEST_F(SettingsFilesTest, TheOriginalsFilesInCodePage936ReadBackExactly) {
  if (GetACP() != 936) GTEST_SKIP() << "runs in the Chinese code page";
  std::string names = "[mux_port]\r\n";
  std::vector<String> video, vga;
  for (int n = 1; n <= VideoInputNameCount; ++n) {
    String wide;
    std::string bytes;
    InputName(n, wide, bytes);
    names += "port" + std::to_string(n) + "=" + bytes + "\r\n";
    video.push_back(wide);
  }
  names += "[VGA DVI mux_port]\r\n";
  for (int n = 1; n <= VgaInputNameCount; ++n) {
    String wide;
    std::string bytes;
    InputName(n + 300, wide, bytes);
    names += "port" + std::to_string(n) + "=" + bytes + "\r\n";
    vga.push_back(wide);
  }
  String namesPath = File(MatrixNamesFileName);
  WriteBytes(namesPath, names);
  TCfgIni namesIni(namesPath);
  TMatrixInputNames read = ReadMatrixInputNames(namesIni);
  EXPECT_EQ(read.Video, video);
  EXPECT_EQ(read.Vga, vga);

  // "cfg.ini": the caption, the wall name and preset names in Chinese.
  std::string cfg = "[config]\r\ncaption=" + std::string(Gbk[7].Bytes) + Gbk[8].Bytes + "\r\nname=" +
                    Gbk[17].Bytes + Gbk[18].Bytes + "\r\n[scene]\r\nscene3=" + Gbk[19].Bytes + "\r\n";
  String cfgPath = File(CfgFileName);
  WriteBytes(cfgPath, cfg);
  TCfgIni ini(cfgPath);
  EXPECT_EQ(ini.ReadString(L"config", L"caption", L""), L"大厅");
  EXPECT_EQ(ini.ReadString(L"config", L"name", L""), (String{0x4E57, 0x4FD3}));
  EXPECT_EQ(ReadPresetName(ini, 3, 0), String(1, wchar_t(0x50DC)));
  // Written back in the same code page: the bytes the original would write.
  ini.WriteString(L"scene", L"scene4", L"监控中心");
  std::string bytes = ReadBytes(cfgPath);
  EXPECT_NE(bytes.find(std::string("scene4=") + Gbk[9].Bytes + Gbk[10].Bytes + Gbk[11].Bytes + Gbk[12].Bytes),
            std::string::npos);
  EXPECT_NE(bytes.find(std::string("name=") + Gbk[17].Bytes + Gbk[18].Bytes), std::string::npos);
}

TEST_F(SettingsFilesTest, InTheWesternCodePageAKeyWrittenKeepsTheOtherLinesBytes) {
  if (GetACP() != 1252) GTEST_SKIP() << "runs in the Western code page";
  std::string other;
  for (int n = 1; n <= 40; ++n) {
    String wide;
    std::string bytes;
    InputName(n, wide, bytes);
    other += "port" + std::to_string(n) + "=" + bytes + "\r\n";
  }
  const std::string before = "[config]\r\nname=" + std::string(Gbk[17].Bytes) + "\r\nrow=3\r\n[mux_port]\r\n" + other;
  String path = File(CfgFileName);
  WriteBytes(path, before);
  TCfgIni ini(path);
  WriteSettingInteger(ini, L"config", L"row", 5);
  EXPECT_EQ(ReadWallRows(ini), 5);
  std::string after = ReadBytes(path);
  std::string expected = before;
  expected.replace(expected.find("row=3"), 5, "row=5");
  EXPECT_EQ(after, expected);
}

// --- The copy a write goes through ---------------------------------------------------------

// A file the console writes in the tests below: sections of keys, more than
// one read of the file takes (16 KB), so a read can fail part-way.
std::string LargeFile() {
  std::string text = "[config]\r\npassword=9174\r\nrow=2\r\n[mux]\r\n";
  for (int n = 1; n <= 1800; ++n) text += "cell" + std::to_string(n) + "=" + std::to_string(n * 7) + "\r\n";
  return text + "[scene]\r\nscene1=First\r\n";
}

// Runs `body` on a thread of its own, as another console's GUI thread, and
// waits for its end.
void OnAnotherThread(const std::function<void()>& body) {
  struct TCall {
    static DWORD WINAPI Run(void* call) {
      (*static_cast<const std::function<void()>*>(call))();
      return 0;
    }
  };
  HANDLE thread = CreateThread(nullptr, 0, &TCall::Run, const_cast<std::function<void()>*>(&body), 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

// A second console starting while the first is in the middle of a batch
// (the matrix window's several hundred keys) leaves the first one's copy
// alone: the first one's keys, before and after that start, reach the file
// with every key it held.
TEST_F(SettingsFilesTest, AStartWhileAnotherConsoleWritesLeavesItsCopyAlone) {
  const String path = File(L"cfg.ini");
  WriteBytes(path, LargeFile());
  TCfgIni ini(path);
  {
    TSettingsBatch batch;
    ini.WriteString(L"scene", L"scene2", L"Second");
    OnAnotherThread([&] { KeepSettingsFileWhole(path); });
    ini.WriteString(L"scene", L"scene3", L"Third");
    ASSERT_NO_THROW(batch.Commit());
  }
  TCfgIni after(path);
  EXPECT_EQ(after.ReadString(L"scene", L"scene1", L""), L"First");
  EXPECT_EQ(after.ReadString(L"scene", L"scene2", L""), L"Second");
  EXPECT_EQ(after.ReadString(L"scene", L"scene3", L""), L"Third");
  EXPECT_EQ(after.ReadString(L"mux", L"cell1800", L""), L"12600") << "the file was replaced by a fragment";
  EXPECT_EQ(ReadBytes(path + L".bak"), ReadBytes(path));
}

// The copies of consoles that ended in a write are dropped at the next start
// (while no console writes), and nothing else beside the file.
TEST_F(SettingsFilesTest, AStartDropsTheCopiesOfConsolesThatEndedInAWrite) {
  const String path = File(L"cfg.ini");
  WriteBytes(path, "[config]\r\nrow=2\r\n");
  WriteBytes(File(L"cfg.ini.bak"), "[config]\r\nrow=2\r\n");
  WriteBytes(File(L"cfg.ini.txt"), "kept");
  for (const wchar_t* left : {L"cfg.ini.new", L"cfg.ini.4242.new", L"cfg.ini.bak.4242.new"})
    WriteBytes(File(left), "[config]\r\nrow=");
  KeepSettingsFileWhole(path);
  std::vector<String> names = FilesBeside(folder);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<String>{L"cfg.ini", L"cfg.ini.bak", L"cfg.ini.txt"}));
  EXPECT_EQ(ReadBytes(path), "[config]\r\nrow=2\r\n");
}

// Only a missing file is no file: one that cannot be read, at its start or
// part-way (a disk error), refuses the write and is left as it was, never
// replaced by a copy of the new key alone.
TEST_F(SettingsFilesTest, AFileThatCannotBeReadIsNotReplaced) {
  const struct {
    const char* Name;
    bool Exists;
    DWORD Share;         // of a handle held on the file meanwhile
    DWORD LockedFrom;    // a range of it locked against the others' reads from there, or 0
  } cases[] = {
      {"missing", false, 0, 0},
      {"held against reading", true, 0, 0},
      {"unreadable past its first 16 KB", true, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 20000},
  };
  const String path = File(L"cfg.ini");
  const std::string bytes = LargeFile();
  ASSERT_GT(bytes.size(), 20000u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    DeleteFileW(path.c_str());
    if (c.Exists) WriteBytes(path, bytes);
    HANDLE held = INVALID_HANDLE_VALUE;
    OVERLAPPED range = {};
    range.Offset = c.LockedFrom;
    if (c.Exists) {
      held = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, c.Share, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
      if (c.LockedFrom) {
        ASSERT_TRUE(LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1000, 0, &range));
      }
    }
    TCfgIni ini(path);
    if (c.Exists) {
      EXPECT_THROW(ini.WriteString(L"config", L"password", L"1234"), EIniFileException);
    } else {
      EXPECT_NO_THROW(ini.WriteString(L"config", L"password", L"1234"));
    }
    if (c.LockedFrom) UnlockFileEx(held, 0, 1000, 0, &range);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    EXPECT_EQ(ReadBytes(path), c.Exists ? bytes : std::string("[config]\r\npassword=1234\r\n"));
    EXPECT_EQ(FilesBeside(folder).size(), c.Exists ? 1u : 2u) << "a copy was left, or a last good copy made of nothing";
    DeleteFileW((path + L".bak").c_str());
  }
}

// The disk takes only part of the copy (the platform's writer reports a
// short write as done): the copy is read back whole before it replaces
// anything, so the file and its last good copy stay as they were, and the
// write is refused.
std::string GCutTo;
size_t GCutAfterWrites = 0, GWrites = 0;
void CutCopy(const String& copy) {
  if (++GWrites != GCutAfterWrites) return;
  std::string bytes = ReadBytes(copy);
  if (GCutTo == "half") bytes.resize(bytes.size() / 2);
  else if (GCutTo == "last line") bytes.resize(bytes.rfind('\n', bytes.size() - 2) + 1);
  else if (GCutTo == "a value's end") bytes.resize(bytes.size() - 3);
  else bytes.clear();
  WriteBytes(copy, bytes);
}

TEST_F(SettingsFilesTest, ACopyTheDiskCutReplacesNothing) {
  const String path = File(L"cfg.ini"), lastGood = File(L"cfg.ini.bak");
  const std::string bytes = LargeFile();
  const struct {
    const char* Cut;
    size_t AfterWrites;  // of the batch's three
  } cases[] = {{"empty", 3}, {"half", 1}, {"last line", 3}, {"last line", 2}, {"a value's end", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Cut) + " after write " + std::to_string(c.AfterWrites));
    WriteBytes(path, bytes);
    WriteBytes(lastGood, bytes);
    GCutTo = c.Cut;
    GCutAfterWrites = c.AfterWrites;
    GWrites = 0;
    SetSettingsCopyWritten(&CutCopy);
    TCfgIni ini(path);
    {
      TSettingsBatch batch;
      ini.WriteString(L"mux", L"cell1", L"1");
      ini.WriteString(L"scene", L"scene1", L"Other");
      ini.WriteString(L"config", L"row", L"3");
      EXPECT_THROW(batch.Commit(), EIniFileException);
    }
    SetSettingsCopyWritten(nullptr);
    EXPECT_EQ(GWrites, 3u);
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(ReadBytes(lastGood), bytes);
    EXPECT_EQ(FilesBeside(folder).size(), 2u) << "a copy was left beside the file";
  }
}

// Only the sections no write named and that read alike in the file and its
// copy go unchecked key by key: a change the disk made to any other place
// of a large file is still caught, and the file stays as it was.
std::string (*GChange)(std::string) = nullptr;
void ChangeCopy(const String& copy) { WriteBytes(copy, GChange(ReadBytes(copy))); }

std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
  const size_t at = bytes.find(from);
  return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
}

TEST_F(SettingsFilesTest, AChangeTheDiskMadeToAnySectionOfTheCopyIsCaught) {
  const String path = File(L"cfg.ini");
  std::string bytes = "[config]\r\nrow=2\r\ncol=4\r\n";
  for (int n = 1; n <= 40; ++n) {
    bytes += "[wall" + std::to_string(n) + "]\r\n";
    for (int k = 1; k <= 8; ++k) bytes += "cell" + std::to_string(k) + "=" + std::to_string(n * 10 + k) + "\r\n";
  }
  const struct {
    const char* Name;
    std::string (*Change)(std::string);
    bool Kept;
  } cases[] = {
      {"nothing changed", [](std::string b) { return b; }, true},
      {"a section's name in another case", [](std::string b) { return Replaced(b, "[wall20]", "[WALL20]"); }, true},
      {"a value of a section not written", [](std::string b) { return Replaced(b, "cell3=203", "cell3=208"); }, false},
      {"a key of a section not written", [](std::string b) { return Replaced(b, "cell3=203\r\n", ""); }, false},
      {"a section's header", [](std::string b) { return Replaced(b, "[wall20]\r\n", ""); }, false},
      {"another key of the section written", [](std::string b) { return Replaced(b, "col=4\r\n", ""); }, false},
      // The first line of a name wins: a bare one hides the value after it.
      {"a bare key before a key of a section not written",
       [](std::string b) { return Replaced(b, "cell1=201\r\n", "cell1\r\ncell1=201\r\n"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes(path, bytes);
    DeleteFileW((path + L".bak").c_str());
    GChange = c.Change;
    SetSettingsCopyWritten(&ChangeCopy);
    TCfgIni ini(path);
    // Named in another case than the file's: still the section written.
    if (c.Kept) {
      EXPECT_NO_THROW(ini.WriteString(L"CONFIG", L"row", L"3"));
    } else {
      EXPECT_THROW(ini.WriteString(L"CONFIG", L"row", L"3"), EIniFileException);
    }
    SetSettingsCopyWritten(nullptr);
    if (c.Kept) {
      EXPECT_EQ(ini.ReadString(L"config", L"row", L""), L"3");
      EXPECT_EQ(ReadBytes(path + L".bak"), ReadBytes(path));
    } else {
      EXPECT_EQ(ReadBytes(path), bytes);
    }
    EXPECT_EQ(FilesBeside(folder).size(), c.Kept ? 2u : 1u) << "a copy was left beside the file";
  }
}

// A line without "=" read first answers the default for its name, so the
// value on a later line of the name is not what the file holds: a write of
// that value must reach the disk, or fail, and never be taken as done. Read
// from the file as it stands, as the console's last write left it, and in a
// batch's copy; the bare name in the case of the key and in another.
TEST_F(SettingsFilesTest, AValueAfterABareKeyIsWrittenOrRefusedNeverTakenAsStored) {
  const String path = File(L"cfg.ini");
  const struct {
    const char* Name;
    std::string Bytes;
    bool KnownFirst;  // the console wrote the file last (another key)
    bool Batch;
  } cases[] = {
      {"the file as found", "[config]\r\nname\r\nname=Hall A\r\nrow=2\r\n", false, false},
      {"the bare name in another case", "[config]\r\nNAME\r\nname=Hall A\r\nrow=2\r\n", false, false},
      {"the file as the console last wrote it", "[config]\r\nname\r\nname=Hall A\r\nrow=2\r\n", true, false},
      {"in a batch", "[config]\r\nname\r\nname=Hall A\r\nrow=2\r\n", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes(path, c.Bytes);
    DeleteFileW((path + L".bak").c_str());
    TCfgIni ini(path);
    if (c.KnownFirst) ini.WriteString(L"config", L"row", L"3");
    EXPECT_EQ(ini.ReadString(L"config", L"name", L"?"), L"?");
    bool refused = false;
    try {
      std::optional<TSettingsBatch> batch;
      if (c.Batch) batch.emplace();
      ini.WriteString(L"config", L"name", L"Hall A");
      if (batch) batch->Commit();
    } catch (const EIniFileException&) {
      refused = true;
    }
    wchar_t read[64];
    GetPrivateProfileStringW(L"config", L"name", L"?", read, 64, path.c_str());
    if (!refused) {
      EXPECT_STREQ(read, L"Hall A") << "a write reported done that the platform does not read back";
      EXPECT_EQ(ini.ReadString(L"config", L"name", L"?"), L"Hall A");
    }
    EXPECT_EQ(ini.ReadString(L"config", L"row", L"?"), c.KnownFirst ? L"3" : L"2");
  }
}

// The check reads the copy's sections from its bytes in one pass and asks
// the platform only what it alone knows: sections whose names may match in a
// case beyond ASCII, and all of a file with a NUL or a byte-order mark. In
// each such file a write keeps every key, and a copy cut short is caught.
String Ansi(const std::string& bytes) {
  std::wstring text(bytes.size(), L'\0');
  text.resize(size_t(MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), text.data(), int(text.size()))));
  return text;
}

TEST_F(SettingsFilesTest, ACopyOfAFileOnlyThePlatformReadsWholeIsCheckedAsWhole) {
  using namespace std::string_literals;
  const String path = File(L"cfg.ini");
  const struct {
    const char* Name;
    std::string Bytes;
    std::vector<std::vector<std::string>> Keys;  // section, key, value: as the file holds them
  } cases[] = {
      {"Chinese section names",
       "[\xB3\xA1\xBE\xB0" "1]\r\nname=\xB4\xF3\r\n[\xB3\xA1\xBE\xB0" "2]\r\nname=\xC6\xC1\r\n[config]\r\nrow=2\r\n",
       {{"\xB3\xA1\xBE\xB0" "1", "name", "\xB4\xF3"}, {"\xB3\xA1\xBE\xB0" "2", "name", "\xC6\xC1"}, {"config", "row", "2"}}},
      {"names that may match in a case beyond ASCII (Greek letters in 936, Latin ones in 1252)",
       "[\xA6\xA1x]\r\na=1\r\n[\xA6\xC1X]\r\nb=2\r\n[config]\r\nrow=2\r\n",
       {{"\xA6\xA1x", "a", "1"}, {"config", "row", "2"}}},
      {"a NUL in a line", "[config]\r\nrow=2\r\n[mux]\r\ncell1=7\r\nnote=a\0b\r\ncell2=14\r\n"s,
       {{"config", "row", "2"}, {"mux", "cell1", "7"}, {"mux", "cell2", "14"}}},
      {"a byte-order mark", "\xEF\xBB\xBF\r\n[config]\r\nrow=2\r\n[mux]\r\ncell1=7\r\ncell2=14\r\n",
       {{"config", "row", "2"}, {"mux", "cell1", "7"}, {"mux", "cell2", "14"}}},
  };
  for (const auto& c : cases) {
    for (const bool cut : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (cut ? ", its copy cut" : ""));
      WriteBytes(path, c.Bytes);
      DeleteFileW((path + L".bak").c_str());
      GCutTo = "last line";
      GCutAfterWrites = cut ? 1 : 0;
      GWrites = 0;
      SetSettingsCopyWritten(&CutCopy);
      TCfgIni ini(path);
      if (cut) {
        EXPECT_THROW(ini.WriteString(L"scene", L"scene1", L"First"), EIniFileException);
      } else {
        EXPECT_NO_THROW(ini.WriteString(L"scene", L"scene1", L"First"));
      }
      SetSettingsCopyWritten(nullptr);
      if (cut) {
        EXPECT_EQ(ReadBytes(path), c.Bytes);
        EXPECT_EQ(FilesBeside(folder).size(), 1u) << "a copy was left beside the file";
        continue;
      }
      EXPECT_EQ(ini.ReadString(L"scene", L"scene1", L""), L"First");
      for (const auto& k : c.Keys)
        EXPECT_EQ(ini.ReadString(Ansi(k[0]), Ansi(k[1]), L"?"), Ansi(k[2])) << k[0] << "/" << k[1];
    }
  }
}

// At start the last good copy puts back a file found cut (empty, zeroed at
// its end, ended inside a line); a file changed by hand, also one shortened
// by whole lines, is kept, and the last good copy stays what the console
// last wrote: it is replaced by no file taken at start.
TEST_F(SettingsFilesTest, AtStartOnlyACutFileIsPutBackAndTheLastGoodCopyStays) {
  const String path = File(L"cfg.ini"), lastGood = File(L"cfg.ini.bak");
  const std::string good = "[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\n";
  const struct {
    const char* Name;
    std::string Found;
    bool PutBack;
  } cases[] = {
      {"empty", "", true},
      {"zeroed at its end", "[config]\r\npass" + std::string(30, '\0'), true},
      {"ended inside a line", "[config]\r\npassword=12", true},
      {"cut at a line end", "[config]\r\npassword=1234\r\n", false},
      {"a section deleted, no final line break", "[config]\r\npassword=1234", false},
      {"a value changed", "[config]\r\npassword=9999\r\n[setting]\r\ncom port=5\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes(path, c.Found);
    WriteBytes(lastGood, good);
    KeepSettingsFileWhole(path);
    EXPECT_EQ(ReadBytes(path), c.PutBack ? good : c.Found);
    EXPECT_EQ(ReadBytes(lastGood), good);
    EXPECT_EQ(FilesBeside(folder).size(), 2u);
  }
  DeleteFileW(lastGood.c_str());
  KeepSettingsFileWhole(path);
  EXPECT_EQ(GetFileAttributesW(lastGood.c_str()), INVALID_FILE_ATTRIBUTES) << "a file taken at start became the last good copy";
}


// The start finds the file `cut` against the last good copy `good` while a
// reader holds it past the start's wait: the reader's handle, still open.
HANDLE StartWhileAReaderHolds(const String& path, const std::string& cut, const std::string& good) {
  WriteBytes(path, cut);
  WriteBytes(path + L".bak", good);
  HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (reader != INVALID_HANDLE_VALUE) KeepSettingsFileWhole(path);
  return reader;
}

// A cut file that another program held through the start, so that it could
// not be put back then, is no base for a change: the change puts the last
// good copy back with it, and the key that was cut off is there again; while
// the file is still held, the change is refused and both files stay as they
// were. The cut file never becomes the last good copy.
TEST_F(SettingsFilesTest, ACutFileHeldThroughTheStartIsPutBackByTheNextChange) {
  const String path = File(L"cfg.ini"), lastGood = File(L"cfg.ini.bak");
  const std::string good = "[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\nKJ=1\r\n";
  const std::string cut = good.substr(0, good.size() - 4);  // ends in "KJ"
  const struct {
    const char* Name;
    bool HeldAtTheChange;
  } cases[] = {{"let go before the change", false}, {"held through the change", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    HANDLE reader = StartWhileAReaderHolds(path, cut, good);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    ASSERT_EQ(ReadBytes(path), cut) << "put back while held";
    if (!c.HeldAtTheChange) CloseHandle(reader);
    TCfgIni ini(path);
    if (c.HeldAtTheChange) {
      EXPECT_THROW(ini.WriteString(L"config", L"row", L"4"), EIniFileException);
      CloseHandle(reader);
      EXPECT_EQ(ReadBytes(path), cut);
      EXPECT_EQ(ReadBytes(lastGood), good);
    } else {
      EXPECT_NO_THROW(ini.WriteString(L"config", L"row", L"4"));
      EXPECT_EQ(ini.ReadString(L"setting", L"KJ", L"lost"), L"1");
      EXPECT_EQ(ini.ReadString(L"config", L"row", L""), L"4");
      EXPECT_EQ(ini.ReadString(L"config", L"password", L""), L"1234");
      EXPECT_EQ(ReadBytes(lastGood), ReadBytes(path));
    }
    // While still held, the cut is kept beside the file for the next change.
    EXPECT_EQ(FilesBeside(folder).size(), c.HeldAtTheChange ? 3u : 2u) << "a copy was left beside the file";
    DeleteFileW((path + L".cut").c_str());
  }
}

// The profile functions of this process let the file go: their cache is
// another program's state, not the file's.
void LetTheProfileCacheGo(const String& path) { WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str()); }

std::string Utf16Bytes(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// A cut found at start while another program holds the file is remembered
// until a change mends it. Meanwhile the key whose line the cut began may be
// stored again: by another program through the platform's writer, or by
// hand. The change keeps that value and gets back only what the cut took; a
// key the cut did not name keeps the value it has now.
TEST_F(SettingsFilesTest, ARememberedCutKeepsAKeyStoredSinceWithAValue) {
  const String path = File(L"cfg.ini"), lastGood = File(L"cfg.ini.bak");
  const std::string good =
      "[setting]\r\nKJ=1\r\n[s17keep]\r\nk05=old-05\r\nk11=value-11\r\nk12=value-12-long\r\nk13=value-13\r\n";
  const std::string cut = good.substr(0, good.find("k12=value-1") + 11);
  const struct {
    const char* Name;
    std::function<void()> Meanwhile;
    const wchar_t *K05, *K12;
  } cases[] = {
      {"another program stores the key",
       [&] { ASSERT_TRUE(WritePrivateProfileStringW(L"s17keep", L"k12", L"0", path.c_str())); }, L"old-05", L"0"},
      {"the operator stores it by hand",
       [&] {
         std::string edited = cut.substr(0, cut.find("k12=")) + "k12=operator-12\r\n";
         WriteBytes(path, edited.replace(edited.find("old-05"), 6, "operator-05"));
       },
       L"operator-05", L"operator-12"},
      {"another program stores another key: the cut line is taken back",
       [&] { ASSERT_TRUE(WritePrivateProfileStringW(L"hand", L"added", L"1", path.c_str())); }, L"old-05",
       L"value-12-long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    HANDLE reader = StartWhileAReaderHolds(path, cut, good);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    ASSERT_EQ(ReadBytes(path), cut) << "put back while held";
    ASSERT_NE(GetFileAttributesW((path + L".cut").c_str()), INVALID_FILE_ATTRIBUTES) << "the cut was not noted";
    c.Meanwhile();
    LetTheProfileCacheGo(path);
    KeepSettingsFileWhole(path);
    EXPECT_EQ(GetFileAttributesW((path + L".cut").c_str()), INVALID_FILE_ATTRIBUTES) << "the cut was not mended";
    TCfgIni ini(path);
    EXPECT_EQ(ini.ReadString(L"s17keep", L"k12", L"lost"), c.K12);
    EXPECT_EQ(ini.ReadString(L"s17keep", L"k05", L"lost"), c.K05);
    EXPECT_EQ(ini.ReadString(L"s17keep", L"k13", L"lost"), L"value-13");
    EXPECT_EQ(ini.ReadString(L"setting", L"KJ", L"lost"), L"1");
    EXPECT_EQ(ReadBytes(lastGood), ReadBytes(path));
  }
}

// A cut that cannot be noted beside the file (a folder stands there under
// that name) is remembered by the running console: once the platform's
// writer has ended the line the cut began ("KJ" gets its line break, and
// the file looks whole), the next change still takes that line back.
TEST_F(SettingsFilesTest, ACutThatCannotBeNotedBesideTheFileIsRememberedByTheConsole) {
  const String path = File(L"cfg.ini"), beside = File(L"cfg.ini.cut");
  const std::string good = "[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\nKJ=1\r\n";
  ASSERT_TRUE(CreateDirectoryW(beside.c_str(), nullptr));
  HANDLE reader = StartWhileAReaderHolds(path, good.substr(0, good.size() - 4), good);  // ends in "KJ"
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  CloseHandle(reader);
  ASSERT_TRUE(WritePrivateProfileStringW(L"hand", L"added", L"1", path.c_str()));
  LetTheProfileCacheGo(path);
  ASSERT_NE(ReadBytes(path).find("\r\nKJ\r\n"), std::string::npos)
      << "the platform's writer left the line otherwise: " << ReadBytes(path);
  TCfgIni ini(path);
  EXPECT_NO_THROW(ini.WriteString(L"config", L"row", L"4"));
  EXPECT_EQ(ini.ReadString(L"setting", L"KJ", L"lost"), L"1");
  EXPECT_EQ(ini.ReadString(L"hand", L"added", L"lost"), L"1");
  EXPECT_EQ(ini.ReadString(L"config", L"row", L""), L"4");
  RemoveDirectoryW(beside.c_str());
}

// A settings file cut whoever wrote it last is known as cut and mended by
// the next change: it keeps what it held whole (a key another program stored
// before the cut), gets back what the cut took, and the last good copy is
// that whole file, holding no zero byte. A UTF-16 file shortened by hand by
// whole lines is the operator's; a file ending in zeros with no last good
// copy keeps its text.
struct TCutCase {
  const char* Name;
  std::function<void(const String& path)> Prepare;
  std::vector<std::vector<const wchar_t*>> Keys;  // section, key, value ("lost": none)
};

// The console's file: [config] and ten keys of [setting] stored by the
// console, then [config] s17other=1 stored by another program.
void WrittenByTheConsoleThenAnother(const String& path) {
  TCfgIni ini(path);
  TSettingsBatch batch;
  ini.WriteString(L"config", L"password", L"1234");
  for (int n = 11; n <= 20; ++n) ini.WriteString(L"setting", L"k" + IntToStr(n), L"value-" + IntToStr(n) + L"-of-some-length");
  batch.Commit();
  ASSERT_TRUE(WritePrivateProfileStringW(L"config", L"s17other", L"1", path.c_str()));
  LetTheProfileCacheGo(path);
}

std::vector<std::vector<const wchar_t*>> EveryKeyOfTheConsoleAndAnother() {
  return {{L"config", L"s17other", L"1"},
          {L"config", L"password", L"1234"},
          {L"setting", L"k11", L"value-11-of-some-length"},
          {L"setting", L"k12", L"value-12-of-some-length"},
          {L"setting", L"k16", L"value-16-of-some-length"},
          {L"setting", L"k20", L"value-20-of-some-length"}};
}

TEST_F(SettingsFilesTest, ACutFileIsMendedByTheNextChangeWhoeverWroteItLast) {
  const TCutCase cases[] = {
      {"another program's key, then zeros from a line to the end",
       [](const String& path) {
         WrittenByTheConsoleThenAnother(path);
         std::string bytes = ReadBytes(path);
         const size_t at = bytes.find("k12=");
         WriteBytes(path, bytes.substr(0, at) + std::string(bytes.size() - at, '\0'));
       },
       EveryKeyOfTheConsoleAndAnother()},
      {"another program's key, then a cut inside a line",
       [](const String& path) {
         WrittenByTheConsoleThenAnother(path);
         const std::string bytes = ReadBytes(path);
         WriteBytes(path, bytes.substr(0, bytes.find("k12=") + 11));
       },
       EveryKeyOfTheConsoleAndAnother()},
      {"a UTF-16 file shortened by hand by whole lines",
       [](const String& path) {
         WriteBytes(path, Utf16Bytes("[config]\r\npassword=1234\r\n[setting]\r\nKJ=1\r\n"));
         TCfgIni(path).WriteString(L"config", L"col", L"3");
         const std::string stored = ReadBytes(path);
         ASSERT_EQ(stored.substr(0, 2), "\xFF\xFE") << "the platform's writer changed the encoding";
         WriteBytes(path, stored.substr(0, stored.find(Utf16Bytes("[setting]").substr(2))));
       },
       {{L"config", L"password", L"1234"}, {L"config", L"col", L"3"}, {L"setting", L"KJ", L"lost"}}},
      {"zeros with no last good copy",
       [](const String& path) { WriteBytes(path, "[config]\r\npassword=1234\r\ncol=3\r\n" + std::string(100, '\0')); },
       {{L"config", L"password", L"1234"}, {L"config", L"col", L"3"}}},
      {"a cut found at start, held, then ended by the platform's writer",
       [](const String& path) {
         WriteBytes(path, "[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\nKJ=1\r\nMXSQ=1\r\n[x]\r\ny=2\r\n");
         TCfgIni(path).WriteString(L"config", L"col", L"3");
         const std::string good = ReadBytes(path);
         WriteBytes(path, good.substr(0, good.find("KJ=") + 2));
         HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
         ASSERT_NE(reader, INVALID_HANDLE_VALUE);
         KeepSettingsFileWhole(path);
         CloseHandle(reader);
         ASSERT_EQ(ReadBytes(path), good.substr(0, good.find("KJ=") + 2)) << "put back while held";
         // Kept beside the file, for this console's next change or the next
         // console's start, whichever comes first.
         ASSERT_NE(GetFileAttributesW((path + L".cut").c_str()), INVALID_FILE_ATTRIBUTES) << "the cut was not kept";
         ASSERT_TRUE(WritePrivateProfileStringW(L"hand", L"added", L"1", path.c_str()));
         LetTheProfileCacheGo(path);
         const std::string ended = ReadBytes(path);
         ASSERT_EQ(ended.substr(ended.size() - 2), "\r\n") << "the file does not look whole: nothing to remember";
       },
       {{L"hand", L"added", L"1"},
        {L"setting", L"KJ", L"1"},
        {L"setting", L"MXSQ", L"1"},
        {L"x", L"y", L"2"},
        {L"config", L"col", L"3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const String& name : FilesBeside(folder)) DeleteFileW((folder + name).c_str());
    const String path = File(L"cfg.ini");
    ASSERT_NO_FATAL_FAILURE(c.Prepare(path));
    TCfgIni ini(path);
    EXPECT_NO_THROW(ini.WriteString(L"config", L"row", L"4"));
    EXPECT_EQ(ini.ReadString(L"config", L"row", L""), L"4");
    for (const auto& k : c.Keys) EXPECT_EQ(ini.ReadString(k[0], k[1], L"lost"), k[2]) << k[0] << "/" << k[1];
    const std::string stored = ReadBytes(path), lastGood = ReadBytes(File(L"cfg.ini.bak"));
    EXPECT_EQ(lastGood, stored) << "the last good copy is not the file stored";
    EXPECT_TRUE(SettingsFileFitToKeep(lastGood)) << "a zero byte or a cut line in the last good copy";
    // A second change finds nothing to mend and loses nothing.
    EXPECT_NO_THROW(ini.WriteString(L"config", L"row", L"5"));
    for (const auto& k : c.Keys) EXPECT_EQ(ini.ReadString(k[0], k[1], L"lost"), k[2]) << k[0] << "/" << k[1];
    EXPECT_EQ(FilesBeside(folder).size(), 2u) << "a copy, or a cut mended, was left beside the file";
  }
}

// While the console looks at the file as it stands, until just before its
// rename, another program can read it but neither write, rename nor delete
// it: each is refused and told so, so an editor saving by renaming the file
// away and writing a new one cannot slip its save in where the console's
// rename would replace it. The editor's save once the change is stored
// stands, and the next change goes onto it.
struct TOtherPrograms {
  String Path;
  int Looks = 0;
  BOOL Renamed = TRUE, Deleted = TRUE, Stored = TRUE;
  DWORD RenameError = 0;
  HANDLE Written = nullptr;
  wchar_t Read[16] = {};
};
TOtherPrograms* GOthers = nullptr;

void OthersTryWhileHeld(const String& path) {
  TOtherPrograms& o = *GOthers;
  ++o.Looks;
  o.Renamed = MoveFileExW(path.c_str(), (path + L".old").c_str(), MOVEFILE_REPLACE_EXISTING);
  o.RenameError = GetLastError();
  o.Deleted = DeleteFileW(path.c_str());
  o.Written = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
  o.Stored = WritePrivateProfileStringW(L"hand", L"added", L"1", path.c_str());
  GetPrivateProfileStringW(L"config", L"password", L"", o.Read, 16, path.c_str());
  LetTheProfileCacheGo(path);
}

TEST_F(SettingsFilesTest, NoOtherProgramWritesRenamesOrDeletesTheFileWhileTheConsoleLooksAtIt) {
  const String path = File(L"cfg.ini");
  std::string bytes = "[config]\r\npassword=1234\r\n";
  for (int n = 0; bytes.size() < 1024 * 1024; ++n)
    bytes += "[s" + std::to_string(n) + "]\r\nname=" + std::string(40, char('a' + n % 26)) + "\r\n";
  WriteBytes(path, bytes);
  TOtherPrograms others{path};
  GOthers = &others;
  SetSettingsFileHeld(&OthersTryWhileHeld);
  TCfgIni ini(path);
  EXPECT_NO_THROW(ini.WriteString(L"config", L"row", L"4"));
  SetSettingsFileHeld(nullptr);
  EXPECT_GE(others.Looks, 1) << "the console never held the file";
  EXPECT_FALSE(others.Renamed) << "an editor renamed the file away while the console looked at it";
  EXPECT_EQ(others.RenameError, DWORD(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(others.Deleted);
  EXPECT_EQ(others.Written, INVALID_HANDLE_VALUE) << "another program opened the file to write it";
  if (others.Written != INVALID_HANDLE_VALUE) CloseHandle(others.Written);
  EXPECT_FALSE(others.Stored) << "the platform's writer was told a key is stored";
  EXPECT_STREQ(others.Read, L"1234") << "a reader could not read the file";
  EXPECT_EQ(ini.ReadString(L"config", L"row", L""), L"4");
  EXPECT_EQ(ini.ReadString(L"hand", L"added", L"none"), L"none");
  // The editor saves once the console let go: by renaming the file away and
  // writing its own. It stands, and the next change keeps it.
  ASSERT_TRUE(MoveFileExW(path.c_str(), (path + L".old").c_str(), MOVEFILE_REPLACE_EXISTING));
  WriteBytes(path, ReadBytes(path + L".old") + "[editor]\r\nsaved=1\r\n");
  DeleteFileW((path + L".old").c_str());
  EXPECT_NO_THROW(ini.WriteString(L"config", L"col", L"3"));
  EXPECT_EQ(ini.ReadString(L"editor", L"saved", L"lost"), L"1");
  EXPECT_EQ(ini.ReadString(L"config", L"row", L""), L"4");
  EXPECT_EQ(ini.ReadString(L"config", L"col", L""), L"3");
}

double Milliseconds(const LARGE_INTEGER& from) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return double(now.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

LARGE_INTEGER Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now;
}

// How long the console waits for other programs before it refuses a change.
const double LongestWaitMs = 2000;

// Another program stores keys without pause, one open of the file for each
// store (read, changed, written, closed) and each a key of its own, so that
// a store the console's copy took away shows; the console stores a key of
// its own at each change too. While the console holds the file the other
// program is refused and told so. Each change is stored or refused within
// the 2 s wait and the time of one copy of the file (a change made alone,
// which is one copy, stands for it); every change stored is in the file at
// the end, and no change refused. A store of the other program is lost only
// in the moment between the console's letting go of the file and its rename,
// which is the platform's: it began after the console last held the file
// for a change that was stored, and ended before that change returned. How
// many are lost per 1,000 changes is recorded; nothing else loses one.
struct TChangeMade {
  LONGLONG LastHeld, Returned;
  bool Stored;
};
std::atomic<LONGLONG> GLastHeld{0};
void NoteHeld(const String&) { GLastHeld = app_test::PerformanceCount(); }

TEST_F(SettingsFilesTest, AProgramWritingWithoutPauseLosesAStoreOnlyInTheMomentBeforeTheRename) {
  const String path = File(L"cfg.ini");
  WriteBytes(path, "[config]\r\npassword=0\r\nrow=2\r\n[other]\r\n");
  TCfgIni ini(path);
  double alone = 0;
  for (int n = 1; n <= 3; ++n) {
    const LARGE_INTEGER start = Now();
    ini.WriteString(L"config", L"password", IntToStr(n));
    alone = std::max(alone, Milliseconds(start));
  }
  app_test::TStoringWithoutPause writer;
  writer.Path = path;
  HANDLE thread = CreateThread(nullptr, 0, &app_test::StoreWithoutPause, &writer, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  const LARGE_INTEGER started = Now();
  while (writer.Stored < 10 && Milliseconds(started) < 20000) Sleep(1);
  SetSettingsFileHeld(&NoteHeld);
  const int changeCount = 100;
  std::vector<TChangeMade> changes;
  double longest = 0;
  for (int n = 1; n <= changeCount; ++n) {
    GLastHeld = 0;
    const LARGE_INTEGER start = Now();
    bool stored = true;
    try {
      ini.WriteString(L"console", L"c" + IntToStr(n), IntToStr(n));
    } catch (const EIniFileException&) {
      stored = false;
    }
    longest = std::max(longest, Milliseconds(start));
    changes.push_back(TChangeMade{GLastHeld, app_test::PerformanceCount(), stored});
  }
  SetSettingsFileHeld(nullptr);
  writer.Stop = true;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  ASSERT_GT(writer.Stored, 10) << "the other program does not store";

  int stored = 0;
  for (int n = 1; n <= changeCount; ++n) {
    const bool kept = ini.ReadString(L"console", L"c" + IntToStr(n), L"") == IntToStr(n);
    EXPECT_EQ(kept, changes[size_t(n - 1)].Stored)
        << "change " << n
        << (kept ? " is in the file, but was refused" : " was reported stored, but is not in the file");
    stored += changes[size_t(n - 1)].Stored;
  }
  EXPECT_EQ(ini.ReadString(L"config", L"row", L""), L"2");
  const std::vector<app_test::TStoreDone> lost = app_test::LostStores(writer, ReadBytes(path));
  for (const app_test::TStoreDone& store : lost) {
    const bool inTheMoment = std::any_of(changes.begin(), changes.end(), [&](const TChangeMade& c) {
      return c.Stored && c.LastHeld != 0 && store.Ended > c.LastHeld && store.Began < c.Returned;
    });
    EXPECT_TRUE(inTheMoment) << "store n" << store.Number << " was lost outside the moment before a rename";
  }
  RecordProperty("change_alone_ms", int(alone));
  RecordProperty("longest_change_ms", int(longest));
  RecordProperty("changes", changeCount);
  RecordProperty("changes_stored", stored);
  RecordProperty("writer_stores", writer.Stored.load());
  RecordProperty("writer_refusals", writer.Refused.load());
  RecordProperty("writer_stores_lost", int(lost.size()));
  RecordProperty("writer_stores_lost_per_1000_changes", int(lost.size() * 1000 / changeCount));
  EXPECT_GT(stored, 0) << "every change was refused";
  // D-155's bound, with as much again for a loaded machine.
  EXPECT_LT(longest, 2 * (LongestWaitMs + alone));
}

// A disk on which each write into the console's copy takes 2.5 s, longer
// than the wait for other programs (SetSettingsCopyWritten). Against a
// program writing without pause, the file has changed by the time the
// console looks at it to put its copy in place, and the copy would have to
// be made again; none is begun that could not end within the wait, so each
// change is refused (or stored, where the file had not changed) within the
// wait and the time of one copy, not after a second copy. Alone, a change is
// stored with one copy.
void WriteSlowly(const String&) { Sleep(2500); }

TEST_F(SettingsFilesTest, AgainstAProgramWritingWithoutPauseNoCopyIsBegunThatCouldNotEndWithinTheWait) {
  const String path = File(L"cfg.ini");
  WriteBytes(path, "[config]\r\npassword=0\r\nrow=2\r\n[other]\r\n");
  TCfgIni ini(path);
  SetSettingsCopyWritten(&WriteSlowly);
  const LARGE_INTEGER first = Now();
  EXPECT_NO_THROW(ini.WriteString(L"config", L"password", L"1"));
  const double copy = Milliseconds(first);
  app_test::TStoringWithoutPause writer;
  writer.Path = path;
  HANDLE thread = CreateThread(nullptr, 0, &app_test::StoreWithoutPause, &writer, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  const LARGE_INTEGER started = Now();
  while (writer.Stored < 10 && Milliseconds(started) < 20000) Sleep(1);
  std::string times;
  for (int n = 2; n <= 4; ++n) {
    const LARGE_INTEGER start = Now();
    bool refused = false;
    try {
      ini.WriteString(L"config", L"password", IntToStr(n));
    } catch (const EIniFileException&) {
      refused = true;
    }
    const double took = Milliseconds(start);
    times += (times.empty() ? "" : " ") + std::to_string(int(took)) + (refused ? "r" : "s");
    EXPECT_LT(took, LongestWaitMs + copy) << "change " << n << " went on past the wait and the time of one copy";
  }
  SetSettingsCopyWritten(nullptr);
  writer.Stop = true;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  RecordProperty("copy_ms", int(copy));
  RecordProperty("change_ms", times);
  EXPECT_GT(writer.Stored, 10) << "the other program does not store";
}

// The bytes of a file read through one handle, or why they could not be:
// none of the files this reads may throw as a stream does when a read fails.
struct TFileBytes {
  std::string Bytes;
  std::string Failure;
};

TFileBytes FileBytes(const String& path) {
  TFileBytes read;
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) {
    read.Failure = UTF8Encode(path) + " cannot be opened (error " + std::to_string(GetLastError()) + ")";
    return read;
  }
  char buffer[16384];
  DWORD n = 0;
  bool ok = true;
  while ((ok = ReadFile(f, buffer, sizeof buffer, &n, nullptr) != 0) && n) read.Bytes.append(buffer, n);
  if (!ok) read.Failure = UTF8Encode(path) + " cannot be read (error " + std::to_string(GetLastError()) + ")";
  CloseHandle(f);
  return read;
}

// The number on its disk (its inode under Wine) of the entry `name` of
// `folder`, read from the folder's listing, or 0. The entry itself is not
// opened: a Wine server opens what a program opens, and a process that
// closes a file lets go of every lock it holds on it.
unsigned long long EntryIndex(const String& folder, const String& name) {
  HANDLE f = CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 0;
  alignas(8) BYTE buffer[16384];
  unsigned long long index = 0;
  while (!index && GetFileInformationByHandleEx(f, FileIdBothDirectoryInfo, buffer, sizeof buffer))
    for (DWORD at = 0;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer + at);
      if (String(entry->FileName, entry->FileNameLength / sizeof(wchar_t)) == name) {
        index = static_cast<unsigned long long>(entry->FileId.QuadPart);
        break;
      }
      if (!entry->NextEntryOffset) break;
      at += entry->NextEntryOffset;
    }
  CloseHandle(f);
  return index;
}

// The files Wine's server of this program's prefix has open while the test
// holds a byte-range lock on the file `name` of `folder`, or why they could
// not be counted. The server is found through that lock alone, reading no
// other program's state: the server takes a program's lock on a file as a
// lock of its own on it, which the system's table of locks lists with its
// holder's process id and the file's inode.
struct TServerFiles {
  int Count = -1;
  std::string Failure;
};

TServerFiles ServerOpenFiles(const String& folder, const String& name) {
  TServerFiles files;
  const unsigned long long lockIndex = EntryIndex(folder, name);
  if (!lockIndex) {
    files.Failure = "no " + UTF8Encode(name) + " listed in " + UTF8Encode(folder);
    return files;
  }
  const TFileBytes locks = FileBytes(L"Z:\\proc\\locks");
  if (!locks.Failure.empty()) {
    files.Failure = locks.Failure;
    return files;
  }
  // "1: POSIX  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the holder's process
  // id, then the locked file's device and inode.
  const std::string inode = ":" + std::to_string(lockIndex);
  std::istringstream lines(locks.Bytes);
  std::string holder;
  for (std::string line; holder.empty() && std::getline(lines, line);) {
    std::istringstream words(line);
    for (std::string before, word; holder.empty() && words >> word; before = word)
      if (word.size() > inode.size() && word.compare(word.size() - inode.size(), inode.size(), inode) == 0)
        holder = before;
  }
  if (holder.empty() || !std::all_of(holder.begin(), holder.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    files.Failure = "no lock on " + UTF8Encode(name) + " (inode " + std::to_string(lockIndex) +
                    ") in /proc/locks:\n" + locks.Bytes;
    return files;
  }
  const String fds = L"Z:\\proc\\" + String(holder.begin(), holder.end()) + L"\\fd\\";
  WIN32_FIND_DATAW entry;
  HANDLE open = FindFirstFileW((fds + L"*").c_str(), &entry);
  if (open == INVALID_HANDLE_VALUE) {
    files.Failure = "the open files of Wine's server (process " + holder + ") cannot be listed";
    return files;
  }
  files.Count = 0;
  do files.Count += entry.cFileName[0] != L'.';
  while (FindNextFileW(open, &entry));
  FindClose(open);
  return files;
}

// Another program holds the file open with a byte-range lock on its first
// bytes: a holder, which may keep it as long as it likes, whether it opened
// the file to write it (the console's hold of the file is refused) or only
// to read it, sharing reading and writing (only the rename is refused). Each
// change is refused within the wait, asking for the file only a few times:
// while a lock stands, Wine's server keeps what every open of the file made
// until the lock goes, so that asks without end would take every file the
// server may open, for every program of the prefix. Counted in the server's
// open files, other programs of the prefix opening theirs meanwhile. Once
// the lock goes, the next change is stored.
TEST_F(SettingsFilesTest, AChangeAgainstALockOnTheFileAsksAFewTimesAndIsRefusedWithinTheWait) {
  const struct {
    const char* Name;
    const char* Key;  // of the figures recorded
    DWORD Access;     // of the holder's handle
    DWORD Flags;
  } cases[] = {
      {"an exclusive lock through a handle to write", "exclusive_lock", GENERIC_READ | GENERIC_WRITE,
       LOCKFILE_EXCLUSIVE_LOCK},
      {"a shared lock through a handle to write", "shared_lock", GENERIC_READ | GENERIC_WRITE, 0},
      {"an exclusive lock through a handle only to read", "read_handle_exclusive_lock", GENERIC_READ,
       LOCKFILE_EXCLUSIVE_LOCK},
      {"a shared lock through a handle only to read", "read_handle_shared_lock", GENERIC_READ, 0},
  };
  const String path = File(L"cfg.ini");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes(path, "[config]\r\npassword=0\r\nrow=2\r\n");
    HANDLE holder =
        CreateFileW(path.c_str(), c.Access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    OVERLAPPED firstBytes{};
    ASSERT_TRUE(LockFileEx(holder, c.Flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 16, 0, &firstBytes));
    const TServerFiles before = ServerOpenFiles(folder, L"cfg.ini");
    TCfgIni ini(path);
    double longest = 0;
    for (int n = 1; n <= 14; ++n) {
      const LARGE_INTEGER start = Now();
      EXPECT_THROW(ini.WriteString(L"config", L"password", IntToStr(n)), EIniFileException) << "change " << n;
      longest = std::max(longest, Milliseconds(start));
    }
    // Counted while the lock stands: once it goes, the server lets go of
    // what it kept.
    const TServerFiles after = ServerOpenFiles(folder, L"cfg.ini");
    UnlockFileEx(holder, 0, 16, 0, &firstBytes);
    CloseHandle(holder);
    const std::string key = std::string(c.Key) + "_";
    RecordProperty(key + "open_files_grown", after.Count - before.Count);
    RecordProperty(key + "longest_change_ms", int(longest));
    ASSERT_EQ(before.Failure, "") << "Wine's server's open files were not counted";
    EXPECT_EQ(after.Failure, "") << "Wine's server's open files were not counted: had it no file left to open?";
    EXPECT_LT(after.Count - before.Count, 500) << "the changes asked for the file without end";
    EXPECT_LT(longest, LongestWaitMs) << "a change was not refused within the wait";
    EXPECT_NO_THROW(ini.WriteString(L"config", L"password", L"15"));
    EXPECT_EQ(ini.ReadString(L"config", L"password", L""), L"15");
  }
}

}  // namespace
