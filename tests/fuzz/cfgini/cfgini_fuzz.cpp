// The console's settings as "cfg.ini" and "矩阵名称.ini" hold them: the input is
// ini text, each line a section header or key=value, one byte a character.
// Every typed read answers a value in its range or its default, and nothing
// that a file holds makes a reader fail or run away.
#include "FuzzSupport.h"
#include "MemorySettings.h"
#include "Settings.h"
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
  // The file as found at start against itself as last kept: every shorter
  // beginning is cut, the whole is not.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz::Check(!SettingsFileCut(bytes, bytes) || (!bytes.empty() && bytes.back() == '\0'), "a whole file taken as cut");
  // Its first half is the operator's when it ends where a line of the whole
  // ends, before or after that line's break (a hand edit that deleted the
  // end); otherwise it is cut: empty, ending in zero bytes or inside a line.
  // A break is CR LF, a lone CR or a lone LF; "CR" alone before an LF is a
  // break begun and not ended.
  const std::string half = bytes.substr(0, size / 2);
  if (!bytes.empty() && bytes.back() != '\0') {
    bool wholeLines = false;
    for (size_t start = 0; start < bytes.size() && !wholeLines;) {
      size_t end = bytes.find_first_of("\r\n", start);
      if (end == std::string::npos) end = bytes.size();
      const size_t next = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : end < bytes.size() ? 1 : 0);
      wholeLines = half.size() == end || half.size() == next;
      start = next;
    }
    const bool cut = half.empty() || half.back() == '\0' || !wholeLines;
    fuzz::Check(SettingsFileCut(half, bytes) == cut, cut ? "a cut file not found" : "a hand edit taken as cut");
  }

  TMatrixInputNames names = ReadMatrixInputNames(store);
  fuzz::Check(names.Video.size() == VideoInputNameCount && names.Vga.size() == VgaInputNameCount,
              "input names missing");
  return 0;
}
