// The mend of a cut settings file and the reading of the cuts kept beside
// it, on inputs that aim at the work they do, side by side in one run with
// the platform's profile reader parsing the same bytes.
//
// First, a "cfg.ini.cut" of 100,000 cuts read back (SettingsCutsOfText). The
// names of one set are crafted: an earlier reader kept the cuts in a table
// of linear probing on std::hash (a fixed seed) the next power of two at
// least twice the lines long, and these names all hash into its first 1,024
// slots, so that each one read walked past every one before it. Beside them
// as many ordinary names, and the platform listing a section of the same
// 100,000 lines (GetPrivateProfileSectionW), each round on a file of its own
// that it has not read yet (Wine keeps the last ten files it read parsed).
//
// Then the mend (MendSettingsFile) of a settings file of 5 MB with 10,000
// stretches of zeros in it (a write whose pieces never reached the disk),
// against a last good copy that holds the file's first 1 % and against a
// whole one; beside it an ordinary cut, the same file's end zeroed from
// inside a line. Each side runs in a process of its own, from the two files
// on disk to the result, timed, and its peak working set taken from before
// it read the files: ours reads both and mends, the platform reads a key of
// each (its reader parses the whole file). The mend is to end within 2 s and
// to take at most ten times the two files' size.
//
// settings_mend_bench [ROUNDS]: ROUNDS rounds (default 3) of the reading,
// and as many processes a side for the mend.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Settings.h"
#include "support/BenchTiming.h"

namespace {

const size_t CutCount = 100000;
const size_t FirstSlots = 1024;
// What stands between a cut's names where the earlier reader kept them.
const char32_t Separator = 0xFFFFFFFF;

std::wstring TempFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + L"vamire_mend_bench_" + std::to_wstring(GetCurrentProcessId());
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(f);
  return ok;
}

// The file's bytes, read into one string of its size (no larger store on the way).
std::string ReadBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size{};
  GetFileSizeEx(f, &size);
  bytes.resize(size_t(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() && (!ReadFile(f, bytes.data(), DWORD(bytes.size()), &read, nullptr) || read != bytes.size()))
    bytes.clear();
  CloseHandle(f);
  return bytes;
}

double MiB(double bytes) { return bytes / (1024.0 * 1024.0); }

// Two figures of a comparison, each on a line of its own, and their ratio:
// times in microseconds shown in ms, sizes in bytes shown in MiB.
void PrintAgainst(const char* ours, double oursFigure, const char* other, double otherFigure,
                  const char* goal = nullptr, bool size = false) {
  const double scale = size ? 1024.0 * 1024.0 : 1000.0;
  const char* unit = size ? "MiB" : "ms";
  std::printf("  %-48s %12.1f %s\n", ours, oursFigure / scale, unit);
  std::printf("  %-48s %12.1f %s\n", other, otherFigure / scale, unit);
  std::printf("  ratio %.2f", oursFigure / otherFigure);
  if (goal) std::printf(" (goal %s)", goal);
  std::printf("\n");
}

// --- The cuts kept beside the file ------------------------------------------------------

// A six-letter key name for n.
void KeyLetters(size_t n, char32_t* letters) {
  for (int i = 5; i >= 0; --i, n /= 26) letters[i] = U'a' + char32_t(n % 26);
}

// The cut of [scene] key "xxxxxx", begun as "xxxxxx=v", as the earlier reader
// kept a line of three fields to hash it: each name and the two empty end
// names followed by a separator, then whether the line named an end.
struct TStoredCut {
  std::u32string Units = std::u32string(U"scene") + Separator + U"aaaaaa" + Separator + U"aaaaaa=v" + Separator +
                         Separator + Separator + char32_t(0);
  static const size_t KeyAt = 6, BegunAt = 13;
  void Name(size_t n) {
    KeyLetters(n, &Units[KeyAt]);
    std::copy_n(&Units[KeyAt], 6, &Units[BegunAt]);
  }
  std::u32string Key() const { return Units.substr(KeyAt, 6); }
};

// 100,000 cuts of [scene], crafted into the earlier table's first slots or
// named one after the other, as the console writes them beside the file.
std::string CutsText(bool crafted) {
  // 100,000 lines and the empty one after the last line break.
  size_t slots = 16;
  while (slots < (CutCount + 1) * 2) slots *= 2;
  std::vector<TSettingsCutPoint> cuts;
  cuts.reserve(CutCount);
  TStoredCut stored;
  for (size_t n = 0; cuts.size() < CutCount; ++n) {
    stored.Name(n);
    if (crafted && (std::hash<std::u32string_view>()(stored.Units) & (slots - 1)) >= FirstSlots) continue;
    const std::u32string key = stored.Key();
    cuts.emplace_back(U"scene", key, key + U"=v");
  }
  return SettingsCutsText(cuts);
}

void MeasureReadingCuts(const std::wstring& folder, int rounds) {
  const std::string crafted = CutsText(true);
  const std::string ordinary = CutsText(false);
  // A file per round and one for the warm-up, each read once.
  std::vector<std::wstring> files;
  for (int i = 0; i <= rounds; ++i) {
    files.push_back(folder + L"\\cuts" + std::to_wstring(i) + L".ini");
    WriteBytes(files.back(), "[scene]\r\n" + crafted);
  }
  std::vector<wchar_t> listed(crafted.size() + 16);
  size_t read[3] = {};
  size_t next = 0;
  vamire_bench::TPlainThread apart;
  const std::vector<double> us = vamire_bench::MeasureRounds(
      {vamire_bench::Here([&] { read[0] = SettingsCutsOfText(crafted).size(); }, 1),
       vamire_bench::Here([&] { read[1] = SettingsCutsOfText(ordinary).size(); }, 1), apart.Side([&] {
         const DWORD length = GetPrivateProfileSectionW(L"scene", listed.data(), DWORD(listed.size()),
                                                        files[next++ % files.size()].c_str());
         read[2] = size_t(std::count(listed.begin(), listed.begin() + length, L'\0'));
       }, 1)},
      rounds);
  for (const std::wstring& file : files) DeleteFileW(file.c_str());
  std::printf("A cfg.ini.cut of 100,000 cuts read back, %.1f MiB (median of %d rounds; %zu, %zu and %zu read):\n",
              MiB(double(crafted.size())), rounds, read[0], read[1], read[2]);
  PrintAgainst("ours: names crafted into the first slots", us[0], "platform: GetPrivateProfileSection, same lines",
               us[2]);
  PrintAgainst("ours: names one after the other", us[1], "platform: GetPrivateProfileSection, same lines", us[2]);
  PrintAgainst("ours: names crafted into the first slots", us[0], "ours: names one after the other", us[1]);
  PrintAgainst("ours: names crafted into the first slots", us[0], "the time it is to take at most", 500000, "1");
}

// --- The mend ---------------------------------------------------------------------------

// A settings file of 5 MB: the console's sections, then a wall's records.
std::string LargeSettingsText() {
  std::string text = "[config]\r\nlanguage=0\r\nrow=2\r\ncol=3\r\n[setting]\r\nserialCtrl=1\r\ncom port=5\r\n";
  for (int n = 1; text.size() < 5 * 1024 * 1024; ++n) {
    text += "[wall" + std::to_string(n) + "]\r\n";
    for (int k = 1; k <= 24; ++k) text += "cell" + std::to_string(k) + "=" + std::to_string(n * 31 + k) + "\r\n";
  }
  return text;
}

// `text` with `count` stretches of 16 zeros spread evenly over it.
std::string WithHoles(std::string text, size_t count) {
  const size_t step = text.size() / count;
  for (size_t i = 0; i < count; ++i) std::fill_n(text.begin() + long(i * step + step / 2), 16, '\0');
  return text;
}

// The lines of `text` that its first `share` of bytes reaches into.
std::string FirstLines(const std::string& text, double share) {
  const size_t end = text.find('\n', size_t(double(text.size()) * share));
  return text.substr(0, end == std::string::npos ? text.size() : end + 1);
}

// What one side did in a process of its own.
struct TRun {
  double Us = 0;
  double PeakGrowth = 0;  // bytes of working set above what the process held before it began
  bool Done = false;      // ours: the file was found cut and mended; the platform: both keys read
};

SIZE_T WorkingSet(bool peak) {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize;
}

// A child's side, from the files on disk to the result.
TRun RunSide(bool ours, const std::wstring& cut, const std::wstring& good) {
  TRun run;
  const SIZE_T before = WorkingSet(false);
  const double begun = vamire_bench::Now();
  if (ours) {
    const std::string current = ReadBytes(cut), lastGood = ReadBytes(good);
    const TSettingsMend mend = MendSettingsFile(current, lastGood);
    run.Done = mend.Cut && !mend.Bytes.empty();
  } else {
    wchar_t value[16];
    run.Done = GetPrivateProfileStringW(L"config", L"col", L"", value, 16, cut.c_str()) > 0;
    run.Done = GetPrivateProfileStringW(L"config", L"col", L"", value, 16, good.c_str()) > 0 && run.Done;
  }
  run.Us = vamire_bench::Now() - begun;
  run.PeakGrowth = double(WorkingSet(true)) - double(before);
  return run;
}

// One side run in a process of its own, which writes what it measured into `result`.
TRun RunApart(bool ours, const std::wstring& cut, const std::wstring& good, const std::wstring& result) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + (ours ? L"--ours" : L"--platform") + L" \"" + cut +
                             L"\" \"" + good + L"\" \"" + result + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  TRun run;
  DeleteFileW(result.c_str());
  if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return run;
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  int done = 0;
  if (std::sscanf(ReadBytes(result).c_str(), "%lf %lf %d", &run.Us, &run.PeakGrowth, &done) == 3)
    run.Done = done != 0;
  return run;
}

struct TMendCase {
  const char* Name;
  std::wstring Cut, Good;
};

void MeasureMend(const TMendCase& c, int runs, const std::wstring& result) {
  std::vector<double> us[2], peak[2];
  bool done[2] = {true, true};
  for (int i = 0; i < runs; ++i)
    for (int side = 0; side < 2; ++side) {
      const TRun run = RunApart(side == 0, c.Cut, c.Good, result);
      us[side].push_back(run.Us);
      peak[side].push_back(run.PeakGrowth);
      done[side] = done[side] && run.Done;
    }
  const double files = double(ReadBytes(c.Cut).size() + ReadBytes(c.Good).size());
  const double oursUs = vamire_bench::Median(us[0]), platformUs = vamire_bench::Median(us[1]);
  const double oursPeak = *std::max_element(peak[0].begin(), peak[0].end()),
               platformPeak = *std::max_element(peak[1].begin(), peak[1].end());
  std::printf("The mend of %s, the files %.1f MiB (%d runs, each in a process of its own: median time, largest"
              " peak; %s%s):\n",
              c.Name, MiB(files), runs, done[0] ? "mended" : "NOT MENDED", done[1] ? "" : "; the platform read nothing");
  PrintAgainst("ours: time, read and mended", oursUs, "platform: time, a key of each file read", platformUs);
  PrintAgainst("ours: time, read and mended", oursUs, "the time it is to take at most", 2e6, "1");
  PrintAgainst("ours: peak memory, read and mended", oursPeak, "platform: peak memory, a key of each file read",
               platformPeak, nullptr, true);
  PrintAgainst("ours: peak memory, read and mended", oursPeak, "the two files' size", files, "10", true);
}

void MeasureMends(const std::wstring& folder, int runs) {
  const std::string whole = LargeSettingsText();
  const std::string holes = WithHoles(whole, 10000);
  std::string endZeroed = whole;
  const size_t from = whole.find('=', whole.size() - whole.size() / 100) + 2;
  std::fill(endZeroed.begin() + long(from), endZeroed.end(), '\0');
  const std::wstring holesPath = folder + L"\\holes.ini", wholePath = folder + L"\\whole.ini",
                     firstPath = folder + L"\\first.ini", endPath = folder + L"\\end.ini",
                     result = folder + L"\\result.txt";
  WriteBytes(holesPath, holes);
  WriteBytes(wholePath, whole);
  WriteBytes(firstPath, FirstLines(whole, 0.01));
  WriteBytes(endPath, endZeroed);
  const TMendCase cases[] = {
      {"5 MB with 10,000 stretches of zeros, its last good copy its first 1 %", holesPath, firstPath},
      {"5 MB with 10,000 stretches of zeros, its last good copy whole", holesPath, wholePath},
      {"5 MB whose end is zeroed from inside a line, its last good copy whole", endPath, wholePath},
  };
  for (const TMendCase& c : cases) MeasureMend(c, runs, result);
  for (const std::wstring& path : {holesPath, wholePath, firstPath, endPath, result}) DeleteFileW(path.c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring side = argc > 1 ? argv[1] : L"";
  if ((side == L"--ours" || side == L"--platform") && argc == 5) {
    const TRun run = RunSide(side == L"--ours", argv[2], argv[3]);
    char line[96];
    std::snprintf(line, sizeof line, "%.1f %.0f %d\n", run.Us, run.PeakGrowth, run.Done ? 1 : 0);
    return WriteBytes(argv[4], line) ? 0 : 1;
  }
  const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 3;
  const std::wstring folder = TempFolder();
  CreateDirectoryW(folder.c_str(), nullptr);
  MeasureReadingCuts(folder, rounds);
  MeasureMends(folder, rounds);
  RemoveDirectoryW(folder.c_str());
  return 0;
}
