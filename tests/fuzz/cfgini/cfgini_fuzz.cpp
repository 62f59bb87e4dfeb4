// The console's settings as "cfg.ini" and "矩阵名称.ini" hold them: the input is
// ini text, each line a section header or key=value, one byte a character.
// Every typed read answers a value in its range or its default, and nothing
// that a file holds makes a reader fail or run away. The same bytes also
// choose a last good copy, another program's edits and a cut of it, whose
// mend is held to its rule (SettingsMendCheck.h).
#include "FuzzSupport.h"
#include "MemorySettings.h"
#include "Settings.h"
#include "SettingsMendCheck.h"
#include "SplashSchedule.h"

namespace {

void Parse(const String& text, app_test::TMemorySettings& store) {
  String section;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(L"\r\n", start);
    if (end == String::npos) end = text.size();
    String line = text.substr(start, end - start);
    if (!line.empty() && line[0] == L'[') {
      size_t close = line.find(L']');
      section = line.substr(1, close == String::npos ? String::npos : close - 1);
    } else if (size_t eq = line.find(L'='); eq != String::npos) {
      store.Values[{section, line.substr(0, eq)}] = line.substr(eq + 1);
    }
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app_test::TMemorySettings store;
  Parse(fuzz::Narrow(data, size), store);

  const int rows = ReadWallRows(store), columns = ReadWallColumns(store);
  fuzz::Check(rows >= 1 && rows <= WallMaxPanels && columns >= 1 && columns <= WallMaxPanels,
              "a wall size outside 1..15");
  for (TWiringFamily f : {TWiringFamily::AV, TWiringFamily::VGA, TWiringFamily::DVI}) {
    auto grid = ReadWiringGrid(store, f, columns, rows);
    fuzz::Check(grid.size() == size_t(rows) && grid[0].size() == size_t(columns), "a wiring grid of another size");
  }

  TLinkSettings link = ReadLinkSettings(store);
  const std::vector<String> list = {L"COM1", L"COM2", L"COM3"};
  for (int port : {link.ComPort, link.ComPortA, link.ComPortB})
    fuzz::Check(PortListText(port, list).rfind(L"COM", 0) == 0, "a port list text that is no port");

  TStartAnimationSettings splash = BoundStartAnimation(ReadStartAnimation(store), 1920, 1080);
  fuzz::Check(splash.Width >= 1 && splash.Width <= 1920 && splash.Height >= 1 && splash.Height <= 1080,
              "a start-up window beyond the screen");
  fuzz::Check(splash.Still <= LongestStill, "a start-up hold beyond the longest");
  TSplashSchedule schedule(splash.IfShow == 1, splash.Still);
  fuzz::Check(schedule.EndTick() >= 40, "an animation that ends before its fades");
  for (int tick = 0; tick < 50 && !schedule.Tick(); ++tick)
    fuzz::Check(schedule.Alpha() >= 0 && schedule.Alpha() <= 255, "an alpha outside a byte");

  for (int n = 1; n <= PresetCount; ++n)
    for (int language : {0, 1}) fuzz::Check(!ReadPresetName(store, n, language).empty(), "an empty preset name");

  // The numbers kept as text: a typed reading is also the runtime's, and a
  // stored one that is no number gives its default.
  for (const auto& [key, value] : store.Values) {
    int typed = 0, stored = 0;
    if (TryTypedInteger(value, typed))
      fuzz::Check(TryStrToInt(value, stored) && stored == typed, "a typed number the runtime reads otherwise");
    if (!TryStrToInt(value, stored)) fuzz::Check(StoredInteger(value, -7) == -7, "no default for no number");
  }

  // Every value as a setting to store: a refusal names something, and a
  // value kept whole reads back from a file of the same text unchanged.
  const auto ascii = [](const String& c) { return c.size() == 1 && c[0] >= 0x20 && c[0] < 0x7F; };
  for (const auto& [key, value] : store.Values) {
    const TUnstorableParts parts = UnstorableParts(value, ascii);
    for (int language : {0, 1})
      fuzz::Check(!UnstorableMessage(parts, L"cfg.ini", language).empty(), "a refusal that says nothing");
    if (!parts.Any())
      fuzz::Check(value.empty() || (value.front() != L' ' && value.back() != L' '), "blanks kept around a value");
  }
  // The file against itself as the last good copy: one fit to keep, ended
  // by a line feed, is whole. Against its own first half and against
  // itself, a cut file is mended into one fit to keep, which is whole.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (SettingsFileFitToKeep(bytes) && !bytes.empty() && bytes.back() == '\n')
    fuzz::Check(!SettingsFileCut(bytes, bytes), "a whole file taken as cut");
  const std::string half = bytes.substr(0, size / 2);
  for (const std::string* good : {&bytes, &half}) {
    const TSettingsMend mend = MendSettingsFile(half, *good);
    if (!mend.Cut) continue;
    fuzz::Check(SettingsFileFitToKeep(mend.Bytes), "a mended file not fit to keep");
    fuzz::Check(mend.Bytes.size() <= 3 || !SettingsFileCut(mend.Bytes, *good), "a mended file cut again");
    const TSettingsMend again = MendSettingsFile(half, *good, mend.Found);
    fuzz::Check(again.Cut && again.Bytes == mend.Bytes, "a cut remembered mended otherwise");
  }
  // Cuts kept beside the file read back as written, whatever the text held.
  const std::vector<TSettingsCutPoint> cuts = SettingsCutsOfText(bytes);
  fuzz::Check(SettingsCutsOfText(SettingsCutsText(cuts)) == cuts, "cuts kept read back otherwise");
  // A file of text cut right after a line feed is the operator's: whole
  // lines deleted by hand.
  const size_t lineEnd = half.rfind('\n');
  if (bytes.find('\0') == std::string::npos && !bytes.empty() && (unsigned char)bytes[0] < 0xEF &&
      lineEnd != std::string::npos)
    fuzz::Check(!SettingsFileCut(half.substr(0, lineEnd + 1), bytes), "whole lines deleted by hand taken as cut");

  // The bytes as choices: a file made and cut, mended as the rule says.
  app_test::TByteChoices choices(data, size);
  const std::string failure = app_test::CheckIniMend(app_test::MakeIniCase(choices));
  if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
  fuzz::Check(failure.empty(), "a cut file mended otherwise than the rule says");

  TMatrixInputNames names = ReadMatrixInputNames(store);
  fuzz::Check(names.Video.size() == VideoInputNameCount && names.Vga.size() == VgaInputNameCount,
              "input names missing");
  return 0;
}
