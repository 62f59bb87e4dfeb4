// The console's window-free decisions: the start-up animation's schedule, the
// role rules and the language texts, the debug gesture, the wall grid's
// arithmetic, and what the settings give for missing, damaged and odd values.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <set>

#include "ConsoleRoles.h"
#include "MemorySettings.h"
#include "Settings.h"
#include "SettingsMendCheck.h"
#include "SplashSchedule.h"
#include "SysUtils.h"
#include "WallGrid.h"

using app_test::TMemorySettings;

namespace {

// Runs the schedule to its end; answers the alpha after each tick (index =
// SplashTick before the tick) and the number of firings it took.
std::vector<int> RunSplash(TSplashSchedule& s, int& firings) {
  std::vector<int> alphas;
  firings = 0;
  while (firings < 100000) {
    ++firings;
    if (s.Tick()) break;
    alphas.push_back(s.Alpha());
  }
  return alphas;
}

TEST(SplashScheduleTest, FadesInHoldsFadesOutAndEndsAtItsTick) {
  struct {
    bool Enabled;
    int Still, EndTick, Firings;
  } cases[] = {
      {true, 3, 220, 221},  // the default: 220 ticks, shown at the 221st firing
      {true, 0, 40, 41},    // no hold
      {true, -5, 40, 41},   // a negative hold counts as 0 (D-99)
      {false, 3, 220, 1},   // no logo or "ifshow" not 1: the main window at the first tick
  };
  for (auto& c : cases) {
    TSplashSchedule s(c.Enabled, c.Still);
    EXPECT_EQ(s.EndTick(), c.EndTick) << "Still " << c.Still;
    int firings = 0;
    std::vector<int> alphas = RunSplash(s, firings);
    EXPECT_EQ(firings, c.Firings) << "Still " << c.Still;
    if (!c.Enabled) continue;
    ASSERT_EQ(int(alphas.size()), c.EndTick);
    EXPECT_EQ(alphas[0], 12);
    EXPECT_EQ(alphas[19], 240) << "fade in";
    EXPECT_EQ(alphas[20], 255) << "full";
    EXPECT_EQ(alphas[size_t(c.EndTick - 20)], 255) << "last held tick";
    EXPECT_EQ(alphas[size_t(c.EndTick - 1)], 27) << "19 fade-out steps";
  }
}

TEST(SplashScheduleTest, AHugeHoldEndsWhereTheCounterCanReach) {
  EXPECT_EQ(SplashEndTick(35791393), 2147483620);  // the longest hold that fits
  EXPECT_EQ(SplashEndTick(35791394), 2147483620);
  EXPECT_EQ(SplashEndTick(2147483647), 2147483620);  // Still * 60 would overflow
}

TEST(ControlStatesTest, EveryRuleFollowsItsFlagForEveryRole) {
  const std::vector<TControlStateRule>& rules = ControlStateRules();
  auto value = [&](const wchar_t* control, const TRoleFlags& flags) {
    for (const TControlStateRule& r : rules)
      if (r.Control == control) return RuleValue(r, flags);
    ADD_FAILURE() << "no rule for " << UTF8Encode(control);
    return false;
  };
  for (int bits = 0; bits < 8; ++bits) {
    TRoleFlags f{bool(bits & 1), bool(bits & 2), bool(bits & 4)};
    SCOPED_TRACE("admin " + std::to_string(f.AdminLoggedIn) + " link " + std::to_string(f.LinkOpen) + " debug " +
                 std::to_string(f.DebugMode));
    for (const wchar_t* c : {L"N7", L"N17", L"mnuVideoAdjust", L"BitBtn18"}) EXPECT_EQ(value(c, f), f.AdminLoggedIn);
    for (const wchar_t* c : {L"BitBtn5", L"BitBtn6", L"BitBtn8", L"BitBtn9", L"BitBtn15", L"BitBtn2"})
      EXPECT_EQ(value(c, f), f.LinkOpen);
    EXPECT_EQ(value(L"BitBtn1", f), !f.LinkOpen);
    for (const wchar_t* c : {L"tsFan", L"tsTest", L"PageControl1", L"mnuDebug"}) EXPECT_EQ(value(c, f), f.DebugMode);
  }
  // The picture adjustment's reset button belongs to its own window.
  int inForm4 = 0;
  for (const TControlStateRule& r : rules) inForm4 += r.Form == L"TForm4";
  EXPECT_EQ(inForm4, 1);
}

TEST(LanguageTest, TheToggleAndItsMessageSpeakTheNewLanguage) {
  EXPECT_EQ(ToggledLanguage(0), 1);
  EXPECT_EQ(ToggledLanguage(1), 0);
  EXPECT_EQ(ToggledLanguage(7), 1);  // anything but English toggles to English
  EXPECT_EQ(LanguageToggleCaption(0), L"English");
  EXPECT_EQ(LanguageToggleCaption(1), L"中文");
  EXPECT_EQ(RestartMessage(ToggledLanguage(0)), L"please restart this program !");
  EXPECT_EQ(RestartMessage(ToggledLanguage(1)), L"请重新启动!");
}

bool HasChinese(const String& s) {
  for (wchar_t ch : s)
    if (ch >= 0x4E00 && ch <= 0x9FFF) return true;
  return false;
}

TEST(LanguageTest, EnglishTextsLeaveOnlyTheToggleInChinese) {
  for (auto* table : {&MainWindowCaptions(), &TimingWindowCaptions(), &SubtitleWindowCaptions()}) {
    std::set<String> seen;
    for (const TCaptionPair& p : *table) {
      EXPECT_TRUE(HasChinese(p.Chinese)) << UTF8Encode(p.Chinese);
      EXPECT_TRUE(seen.insert(p.Chinese).second) << "twice: " << UTF8Encode(p.Chinese);
      // The hidden radio button "中文" reads "Chinese"; the toggle's caption is
      // set apart, from the language flag.
      EXPECT_FALSE(HasChinese(p.English)) << UTF8Encode(p.English);
    }
  }
  const std::vector<TCaptionPair>& menu = MainMenuCaptions();
  ASSERT_EQ(menu.size(), 11u);
  for (const TCaptionPair& p : menu)
    EXPECT_EQ(HasChinese(p.English), p.English == L"English | 中文") << UTF8Encode(p.English);
  EXPECT_EQ(EnglishCaption(MainWindowCaptions(), L"拼接"), L"Run");
  EXPECT_EQ(EnglishCaption(MainWindowCaptions(), L"更改名称 "), L"Name...");  // the blank is part of the caption
  EXPECT_EQ(EnglishCaption(MainWindowCaptions(), L"未知"), L"未知");
}

TEST(DebugGestureTest, OnlyCtrlDOnTheFirstCellTurnsDebugModeOn) {
  struct {
    wchar_t Key;
    int L, T, R, B;
    bool Debug;
  } cases[] = {
      {4, 1, 1, 1, 1, true},   {4, 1, 1, 2, 1, false}, {4, 2, 2, 2, 2, false}, {4, 0, 0, 0, 0, false},
      {L'd', 1, 1, 1, 1, false}, {L'D', 1, 1, 1, 1, false}, {13, 1, 1, 1, 1, false}, {3, 1, 1, 1, 1, false},
  };
  for (auto& c : cases)
    EXPECT_EQ(DebugModeAfterGridKey(c.Key, c.L, c.T, c.R, c.B), c.Debug)
        << int(c.Key) << " at " << c.L << "," << c.T << "-" << c.R << "," << c.B;
}

TEST(WallGridTest, CellsShareThePanelLessItsMarginAndLabelsNameTheRange) {
  EXPECT_EQ(WallCellExtent(532, 1), 500);   // 1 x 1: the whole width less 32
  EXPECT_EQ(WallCellExtent(532, 15), 33);   // 15 x 15: remainder left over
  EXPECT_EQ(WallCellExtent(532, 3), 166);
  EXPECT_EQ(WallCellExtent(20, 3), 0);      // a box smaller than the margin
  EXPECT_EQ(WallCellExtent(532, 0), 0);     // no division by zero (D-23)
  EXPECT_EQ(LowerPageControlWidth(998), 588);
  EXPECT_EQ(WallRangeLabel({1, 1, 3, 2}), L"1,1 - 3,2");
  EXPECT_EQ(CellColourKey(2, 3), L"2,3");
}

TEST(WallGridTest, CellColoursComeFromTheStoredNameOrTheDefault) {
  const TColor def = clWhite;
  EXPECT_EQ(CellFillColour(L"", def), def);
  EXPECT_EQ(CellFillColour(L"clRed", def), clRed);
  EXPECT_EQ(CellFillColour(L"$00FF8000", def), TColor(0x00FF8000));
  EXPECT_EQ(CellFillColour(L"not a colour", def), def);
  EXPECT_EQ(CellFillColour(L"$ZZ", def), def);
  EXPECT_TRUE(CellKeepsHighlight(true, false, false));
  EXPECT_FALSE(CellKeepsHighlight(true, true, false));  // the focused cell shows its stored colour
  EXPECT_FALSE(CellKeepsHighlight(true, false, true));
  EXPECT_FALSE(CellKeepsHighlight(false, false, false));
}

TEST(WallGridTest, EachSignalTypeChoosesItsPresetListAndBrand) {
  struct {
    int Index;
    const wchar_t* Name;
    int Preset;
    bool Second;
    TBrandFamily Brand;
  } cases[] = {
      {0, L"VIDEO", 0, false, TBrandFamily::Video}, {1, L"VGA", 1, false, TBrandFamily::Vga},
      {2, L"DVI", 2, false, TBrandFamily::Dvi},     {3, L"HDMI", 2, false, TBrandFamily::Hdmi},
      {4, L"SDI", 2, false, TBrandFamily::Sdi},     {5, L"YUV", 2, false, TBrandFamily::None},
      {6, L"VIDEO2", 2, true, TBrandFamily::None},
  };
  for (auto& c : cases) {
    EXPECT_EQ(SignalTypeName(c.Index), c.Name);
    TSignalTypeView v = SignalTypeView(c.Index);
    EXPECT_EQ(v.PresetIndex, c.Preset) << c.Index;
    EXPECT_EQ(v.SecondInputList, c.Second) << c.Index;
    EXPECT_EQ(v.Brand, c.Brand) << c.Index;
  }
  EXPECT_EQ(SignalTypeName(7), L"");
  EXPECT_EQ(SignalTypeName(-1), L"");
}

TEST(SettingsTest, AnEmptyStoreGivesEveryDefault) {
  TMemorySettings store;
  TLinkSettings l = ReadLinkSettings(store);
  EXPECT_EQ(l.ComPort, 1);
  EXPECT_EQ(l.ComPortA, 1);
  EXPECT_EQ(l.ComPortB, 1);
  EXPECT_FALSE(l.AutoOpen || l.AutoOpenA || l.AutoOpenB);
  EXPECT_TRUE(l.SerialCtrl);  // a file without "serialCtrl" chooses the serial link
  EXPECT_EQ(l.IPAddress, DefaultBridgeAddress);
  EXPECT_EQ(l.Port, L"8899");
  TStartAnimationSettings a = ReadStartAnimation(store);
  EXPECT_EQ(a.Height, 400);
  EXPECT_EQ(a.Width, 500);
  EXPECT_EQ(a.LogoPath, L"logo.jpg");
  EXPECT_EQ(a.IfShow, 0);
  EXPECT_EQ(a.Still, 3);
  EXPECT_EQ(ReadWallRows(store), 3);
  EXPECT_EQ(ReadWallColumns(store), 3);
  EXPECT_EQ(ReadPresetName(store, 5, 0), L"场景5");
  EXPECT_EQ(ReadPresetName(store, 16, 1), L"scene16");
  TMatrixInputNames names = ReadMatrixInputNames(store);
  ASSERT_EQ(names.Video.size(), 255u);
  ASSERT_EQ(names.Vga.size(), 64u);
  EXPECT_EQ(names.Video[254], L"255");
  EXPECT_EQ(names.Vga[0], L"1");
  EXPECT_TRUE(store.Written.empty()) << "reading writes nothing";
  // The table: each key once, each default readable as its type.
  std::set<std::pair<String, String>> keys;
  for (const TSettingKey& k : SettingKeys()) {
    EXPECT_TRUE(keys.insert({k.Section, k.Key}).second) << UTF8Encode(k.Key);
    int32_t n;
    if (k.Type != TSettingType::Str) {
      EXPECT_TRUE(TryStrToInt(k.Default, n)) << UTF8Encode(k.Key);
    }
  }
  ASSERT_NE(FindSettingKey(L"setting", L"serialCtrl"), nullptr);
  EXPECT_EQ(FindSettingKey(L"setting", L"serialCtrl")->Default, L"1");
  EXPECT_EQ(FindSettingKey(L"setting", L"nothing"), nullptr);
}

TEST(SettingsTest, DamagedAndOddValuesReadAsTheirDefaults) {
  TMemorySettings store;
  struct {
    const wchar_t* Stored;
    int Expected;
  } wall[] = {{L"1", 1}, {L"15", 15}, {L"0", 3}, {L"16", 3}, {L"-2", 3}, {L"abc", 3}, {L"", 3}, {L" 7", 7}};
  for (auto& w : wall) {
    store.Values[{L"config", L"row"}] = w.Stored;
    store.Values[{L"config", L"col"}] = w.Stored;
    EXPECT_EQ(ReadWallRows(store), w.Expected) << UTF8Encode(w.Stored);
    EXPECT_EQ(ReadWallColumns(store), w.Expected) << UTF8Encode(w.Stored);
  }
  store.Values[{L"setting", L"com port"}] = L"abc";
  store.Values[{L"setting", L"serialCtrl"}] = L"0";
  store.Values[{L"setting", L"auto open port"}] = L"2";  // any number but 0 is true
  store.Values[{L"StartAnimation", L"Still"}] = L"-5";
  TLinkSettings l = ReadLinkSettings(store);
  EXPECT_EQ(l.ComPort, 1);
  EXPECT_FALSE(l.SerialCtrl);
  EXPECT_TRUE(l.AutoOpen);
  EXPECT_EQ(ReadStartAnimation(store).Still, -5);  // the schedule counts it as 0
  store.Values[{L"scene", L"scene5"}] = L"";
  store.Values[{L"scene", L"scene6"}] = L"大厅";
  EXPECT_EQ(ReadPresetName(store, 5, 0), L"场景5");
  EXPECT_EQ(ReadPresetName(store, 6, 1), L"大厅");
}

// A stored index outside its list reads as the default, so no list shows
// nothing and no byte beyond the list's table goes out.
TEST(SettingsTest, AStoredIndexOutsideItsListReadsAsTheDefault) {
  const struct {
    const wchar_t* Stored;  // null: no key
    int Expected;           // in a list of 7 items, default 0
  } cases[] = {{nullptr, 0}, {L"6", 6}, {L"7", 0}, {L"9", 0}, {L"-1", 0}, {L"-3", 0}, {L"$3", 3},
               {L"x", 0},    {L"", 0},  {L"2147483647", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stored ? UTF8Encode(c.Stored) : "no key");
    TMemorySettings store;
    if (c.Stored) store.Values[{L"setting", L"signalindex"}] = c.Stored;
    EXPECT_EQ(ReadSettingIndex(store, L"setting", L"signalindex", 0, 7), c.Expected);
  }
  TMemorySettings empty;
  EXPECT_EQ(ReadSettingIndex(empty, L"SkinName", L"Skin", -1, 0), -1) << "an empty list keeps its default";
  EXPECT_EQ(ValueRangeMessage(1, 255, 0), L"数值范围：1到255");
  EXPECT_EQ(ValueRangeMessage(0, 65535, 1), L"Value range: 0 to 65535");
}

TEST(SettingsTest, PortsRoundTripAndAStoredPortBeyondTheListShowsItsName) {
  std::vector<String> list;
  for (int n = 1; n <= 16; ++n) list.push_back(L"COM" + IntToStr(n));
  EXPECT_EQ(PortListText(12, list), L"COM12");
  EXPECT_EQ(PortListText(20, list), L"COM20");  // D-93
  EXPECT_EQ(PortListText(0, list), L"COM1");
  EXPECT_EQ(PortListText(-3, list), L"COM1");
  EXPECT_EQ(PortListText(2, {L"COM3", L"COM5"}), L"COM5");  // after "刷新": the list position
  EXPECT_EQ(PortNumber(L"COM12"), 12);

  TMemorySettings store;
  TLinkControls c{L"COM12", L"COM6", L"COM7", true, false, true, false, L"127.0.0.1", L"9000"};
  WriteLinkSettings(store, c);
  EXPECT_EQ(store.Written, (std::vector<String>{L"com port", L"auto open port", L"auto open port A",
                                                L"auto open port B", L"com port A", L"com port B", L"serialCtrl",
                                                L"IPAddress", L"Port"}));
  TLinkSettings l = ReadLinkSettings(store);
  EXPECT_EQ(PortListText(l.ComPort, list), L"COM12");
  EXPECT_EQ(l.ComPortA, 6);
  EXPECT_EQ(l.ComPortB, 7);
  EXPECT_TRUE(l.AutoOpen);
  EXPECT_FALSE(l.AutoOpenA);
  EXPECT_TRUE(l.AutoOpenB);
  EXPECT_FALSE(l.SerialCtrl);
  EXPECT_EQ(l.IPAddress, L"127.0.0.1");
  EXPECT_EQ(l.Port, L"9000");
}

// Only decimal digits after "COM" name a port ("COM$A" is no port 10), and a
// refused name leaves the file as it was.
TEST(SettingsTest, APortNameWithoutADecimalNumberIsRefusedBeforeAnyWrite) {
  for (const wchar_t* bad : {L"ABC", L"COM", L"COMx", L"COM$A", L"COM0x0C", L"COM 12", L"COM+12", L"COM0",
                             L"COM-3", L"COM99999999999"}) {
    TMemorySettings store;
    TLinkControls c{L"COM3", bad, L"COM7", true, true, true, true, L"h", L"1"};
    EXPECT_THROW(WriteLinkSettings(store, c), EConvertError) << UTF8Encode(bad);
    EXPECT_TRUE(store.Written.empty()) << UTF8Encode(bad);
  }
  TMemorySettings store;
  EXPECT_THROW(WriteLinkSettings(store, {L"ABC", L"COM1", L"COM1", false, false, false, true, L"", L""}),
               EConvertError);
  EXPECT_TRUE(store.Written.empty());
}

TEST(SettingsTest, WiringGridsAreManualFromTheirSectionElseOneOutputPerPanel) {
  TMemorySettings store;
  // 4 columns x 2 rows: automatic wiring numbers panels row-major from 1.
  auto grid = ReadWiringGrid(store, TWiringFamily::VGA, 4, 2);
  ASSERT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[0], (std::vector<String>{L"1", L"2", L"3", L"4"}));
  EXPECT_EQ(grid[1], (std::vector<String>{L"5", L"6", L"7", L"8"}));
  store.Values[{L"VGAmux", L"VGAcustomer mux"}] = L"1";
  store.Values[{L"VGAmux", L"5"}] = L"12";  // column 1, row 1 (from 0): 1 + 4 * 1
  store.Values[{L"VGAmux", L"0"}] = L"";
  grid = ReadWiringGrid(store, TWiringFamily::VGA, 4, 2);
  EXPECT_EQ(grid[0], (std::vector<String>{L"", L"0", L"0", L"0"}));
  EXPECT_EQ(grid[1], (std::vector<String>{L"0", L"12", L"0", L"0"}));
  EXPECT_TRUE(ReadWiringManual(store, TWiringFamily::VGA));
  EXPECT_FALSE(ReadWiringManual(store, TWiringFamily::AV));
  EXPECT_FALSE(ReadWiringManual(store, TWiringFamily::DVI));
  EXPECT_TRUE(ReadWiringGrid(store, TWiringFamily::AV, 0, 0).empty());
}

}  // namespace

// What a private-profile file cannot give back: blanks and like quotes around
// a value, line breaks, characters its code page lacks. Each is named in the
// refusal, in the UI language; a value that reads back as typed names nothing.
TEST(SettingsTest, AValueTheFileCannotGiveBackNamesWhatItCannotHold) {
  // A code page of ASCII and the Chinese characters, as 936 holds them.
  const auto codePage = [](const String& c) { return c.size() == 1 && (c[0] < 0x80 || (c[0] >= 0x4E00 && c[0] <= 0x9FA5)); };
  const struct {
    const wchar_t* Value;
    const wchar_t* Chinese;
    const wchar_t* English;
  } cases[] = {
      {L"1234", nullptr, nullptr},
      {L"大厅 2", nullptr, nullptr},
      {L"\"12", nullptr, nullptr},
      {L"'a\"", nullptr, nullptr},
      {L"'", nullptr, nullptr},
      {L"1234 ", L"开头或结尾的空格", L"blanks at the start or end"},
      {L" 1234", L"开头或结尾的空格", L"blanks at the start or end"},
      {L"\t12", L"开头或结尾的空格", L"blanks at the start or end"},
      {L"\"12\"", L"两端相同的引号", L"a quote at both ends"},
      {L"'ab'", L"两端相同的引号", L"a quote at both ends"},
      {L"a\r\nb", L"换行", L"line breaks"},
      {L"대厅", L"字符“대”", L"the character \"대\""},
      {L"€a€😀", L"字符“€”、“😀”", L"the characters \"€\", \"😀\""},
      {L" 'é' ", L"字符“é”、开头或结尾的空格", L"the character \"é\", blanks at the start or end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(String(c.Value)));
    const TUnstorableParts parts = UnstorableParts(c.Value, codePage);
    EXPECT_EQ(parts.Any(), c.Chinese != nullptr);
    if (!c.Chinese) continue;
    EXPECT_EQ(UnstorableMessage(parts, L"cfg.ini", 0), L"设置未能保存：“cfg.ini”无法保存" + String(c.Chinese) + L"。");
    EXPECT_EQ(UnstorableMessage(parts, L"cfg.ini", 1),
              L"The setting was not saved: \"cfg.ini\" cannot hold " + String(c.English) + L".");
  }
  EXPECT_EQ(UnstorableMessage(TUnstorableParts{}, L"cfg.ini", 1),
            L"The setting was not saved: \"cfg.ini\" cannot keep it as typed.");
}

// A settings file found at start is cut, and put back, only when it is
// empty, ends in zero bytes or ends inside a line of the last good copy's
// beginning. One whose last line is a whole line of it, with or without its
// line break, is the operator's (a section deleted by hand, saved without a
// final line break as many editors do); so is one that differs otherwise.
TEST(SettingsTest, ACutSettingsFileEndsInsideALineOfTheLastGoodCopy) {
  const std::string good = "[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\n";
  const std::string unix = "[config]\npassword=1234\n[setting]\ncom port=5\n";
  const struct {
    std::string Current;
    const std::string& Good;
    bool Cut;
  } cases[] = {
      {"", good, true},
      {"[config]\r\npass", good, true},
      {"[config]\r\npassword=12", good, true},
      {"[config]\r", good, true},
      {std::string("[config]\r\n\0\0\0\0", 14), good, true},
      {good + std::string(4, '\0'), good, true},
      {std::string(good.size(), '\0'), good, true},
      {"[config]\npass", unix, true},
      {good, good, false},
      {"[config]\r\npassword=9999\r\n", good, false},
      {good + "row=4\r\n", good, false},
      {"[setting]\r\n", good, false},
      {"[config]\r\n", good, false},
      {"[config]\r\npassword=1234\r\n", good, false},
      {"[config]\r\npassword=1234", good, false},
      {"[config]", good, false},
      {"[config]\npassword=1234", unix, false},
      {"[config]\n", unix, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Current);
    EXPECT_EQ(SettingsFileCut(c.Current, c.Good), c.Cut);
    // What a write looks at before it reads the last good copy.
    if (c.Cut) {
      EXPECT_TRUE(SettingsFileMayBeCut(c.Current));
    }
  }
  EXPECT_FALSE(SettingsFileCut("", "")) << "nothing to put back";
}

// A UTF-16 file's bytes (little-endian, with its mark) of ASCII text.
std::string Utf16(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

std::string Zeros(size_t n) { return std::string(n, '\0'); }

// A cut file, whoever wrote it last, is mended: what it still holds whole
// stays (another program's key stored before the cut too), its zero
// characters go, and every key of the last good copy it lacks comes back,
// in the file's own encoding. A file shortened by hand by whole lines is the
// operator's, in UTF-16 too, and stays as it is.
TEST(SettingsTest, ACutFileKeepsWhatItHoldsWholeAndGetsBackWhatTheCutTook) {
  const std::string good =
      "[config]\r\npassword=1234\r\n[setting]\r\nk11=value-11\r\nk12=value-12-long\r\nk13=value-13\r\n"
      "[scene]\r\nscene1=First\r\n";
  // Another program stored [config] s17other=1 after the console's last write.
  const std::string other =
      "[config]\r\npassword=1234\r\ns17other=1\r\n[setting]\r\nk11=value-11\r\nk12=value-12-long\r\n"
      "k13=value-13\r\n[scene]\r\nscene1=First\r\n";
  const std::string upToK12 = other.substr(0, other.find("k12="));
  const std::string unixGood = "[config]\npassword=1234\n[setting]\ncom port=5\n";
  const struct {
    const char* Name;
    std::string Current, Good;
    bool Cut;
    std::string Mended;  // when cut
  } cases[] = {
      {"another program's key, then zeros from a line to the end", upToK12 + Zeros(300), good, true, other},
      {"another program's key, then a cut inside a value", upToK12 + "k12=value-1", good, true, other},
      {"another program's key, then a cut inside a key", upToK12 + "k1", good, true, other},
      {"another program's key, then zeros inside a line", upToK12 + "k12=val" + Zeros(9), good, true, other},
      {"a cut inside a section's header", other.substr(0, other.find("[scene]") + 4), good, true, other},
      {"empty", "", good, true, good},
      {"zeros only", Zeros(64), good, true, good},
      {"a line whole, its break cut", other.substr(0, other.find("k13=") - 1), good, true,
       other.substr(0, other.find("k13=")) + "k13=value-13\r\n[scene]\r\nscene1=First\r\n"},
      // Zeros right after its text may have taken the rest of its value.
      {"a key of its own ended by zeros", upToK12 + "mine=1" + Zeros(5), good, true, other},
      {"zeros, no last good copy", "[config]\r\nrow=2\r\nco" + Zeros(7), "", true, "[config]\r\nrow=2\r\nco\r\n"},
      {"LF lines", "[config]\npassword=1234\n[sett", unixGood, true, unixGood},
      {"UTF-16 with zero characters after its text", Utf16("[config]\r\npassword=1234\r\n") + Zeros(6),
       Utf16("[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\n"), true,
       Utf16("[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\n")},
      {"UTF-16 ended inside a line", Utf16("[config]\r\npassword=1234\r\n[setting]\r\ncom p"),
       Utf16("[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\n"), true,
       Utf16("[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\n")},
      {"UTF-16 ended in half a character", Utf16("[config]\r\npassword=1234\r\n[setting]\r\n") + "c",
       Utf16("[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\n"), true,
       Utf16("[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\n")},
      {"UTF-16 emptied, the last good copy's encoding kept", "", Utf16("[config]\r\nrow=2\r\n"), true,
       Utf16("[config]\r\nrow=2\r\n")},
      {"UTF-16 shortened by whole lines", Utf16("[config]\r\npassword=1234\r\n"),
       Utf16("[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\n"), false, ""},
      {"UTF-16 shortened by whole lines, no final break", Utf16("[config]\r\npassword=1234"),
       Utf16("[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\n"), false, ""},
      {"whole lines deleted by hand", upToK12 + "k13=value-13", good, false, ""},
      {"a last line changed by hand", upToK12 + "k12=new", good, false, ""},
      {"a last line that begins a line of another section", "[scene]\r\nk1", good, false, ""},
      {"another program's whole file", other, good, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSettingsMend mend = MendSettingsFile(c.Current, c.Good);
    ASSERT_EQ(mend.Cut, c.Cut);
    if (c.Cut) {
      EXPECT_TRUE(SettingsFileMayBeCut(c.Current));
      EXPECT_EQ(mend.Bytes, c.Mended);
      EXPECT_TRUE(SettingsFileFitToKeep(mend.Bytes));
      EXPECT_EQ(mend.Found.empty(), c.Good.empty()) << "a cut against a last good copy to remember";
    }
  }
}

// Cuts that once lost keys the last good copy held, each the shape of a
// file that defeated a mend that placed holes between anchor lines and
// chose between like lines. Mended by what the platform reads, every key
// of the last good copy reads back, with the file's own value where the
// file still holds its line whole, and the whole lines stay in their order.
TEST(SettingsTest, EveryKeyOfTheLastGoodCopyComesBackWhateverTheCutsShape) {
  std::string numbered = "[s]\r\n";
  for (int n = 1; n <= 12; ++n) {
    const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
    numbered += "k" + nn + "=value-" + nn + "\r\n";
  }
  const size_t k08 = numbered.find("k08=val") + 7, k10 = numbered.find("k10=va") + 6;
  std::string middle = numbered, nearEnd = numbered;
  std::fill(middle.begin() + long(k08), middle.begin() + long(k10), '\0');
  std::fill(nearEnd.begin() + long(numbered.find("k03=v") + 5), nearEnd.end() - 4, '\0');
  // k=矩阵 in UTF-16.
  const std::string wide = Utf16("[s]\r\nk=") + "\xE9\x77\x35\x96" + Utf16("\r\nj=1\r\n[a]\r\nx=2\r\n").substr(2);
  // Three holes: a zero inside one section's value, zeros over another
  // section's header, and an end inside a line; another program had added
  // a key and removed one.
  std::string many;
  for (int n = 1; n <= 20; ++n) many += "k" + std::to_string(n) + "=value-" + std::to_string(n) + "-abcdefghij\r\n";
  const std::string sections = "[config]\r\nrow=4\r\ncol=5\r\n[mid]\r\nm1=1\r\nm2=2\r\n[s]\r\n" + many + "[t]\r\nt1=1\r\n";
  std::string withOther = sections;
  withOther.insert(withOther.find("[mid]"), "other=7\r\n");
  withOther.erase(withOther.find("k3="), withOther.find("k4=") - withOther.find("k3="));
  std::string threeHoles = withOther.substr(0, withOther.find("k15=value") + 9);
  threeHoles[threeHoles.find("col=5") + 4] = '\0';
  std::fill_n(threeHoles.begin() + long(threeHoles.find("[mid]")), 5, '\0');
  const std::string threeMended = "[config]\r\nrow=4\r\nother=7\r\ncol=5\r\n" +
                                  withOther.substr(withOther.find("[s]"), withOther.find("k15=") - withOther.find("[s]")) +
                                  "k3=value-3-abcdefghij\r\n" + many.substr(many.find("k15=")) +
                                  "[mid]\r\nm1=1\r\nm2=2\r\n[t]\r\nt1=1\r\n";
  const struct {
    const char* Name;
    std::string Current, Good, Mended;
  } cases[] = {
      {"zeros over a header's name, the end begun", std::string("[\0]\r\ny=3\r\nz=", 11), "[b]\r\ny=3\r\nz=4\r\n",
       "[b]\r\ny=3\r\nz=4\r\n"},
      {"a zero inside a line, another program's key after it, the end begun",
       std::string("[s]\r\nk\0" "1\r\nnew=5\r\nj", 18), "[s]\r\nk=1\r\nj=2\r\n[a]\r\nx=1\r\n",
       "[s]\r\nnew=5\r\nk=1\r\nj=2\r\n[a]\r\nx=1\r\n"},
      {"two stretches of zeros, the second right after a line's CR",
       std::string("[s]\r\nk=\0\r\nnew=1\r\0\0\0\0\0\0=1\r\ny=2\r\n", 30), "[s]\r\nk=1\r\n[a]\r\nx=1\r\ny=2\r\n",
       "[s]\r\nk=1\r\n[a]\r\nx=1\r\ny=2\r\n"},
      {"zeros over a header, another program's like key after them",
       "[s]\r\na=1\r\n" + Zeros(12) + "=3\r\nA=", "[s]\r\na=1\r\nb=2\r\n[t]\r\nc=3\r\n",
       "[s]\r\na=1\r\nb=2\r\n[t]\r\nc=3\r\n"},
      {"zeros that may hold a header, a line many sections hold after them",
       "[a]\r\np=" + Zeros(16) + "\r\nc=0\r\n", "[a]\r\np=1\r\n[b]\r\nc=0\r\n[c]\r\nq=2\r\nr=3\r\ns=4\r\n[d]\r\nc=0\r\n",
       "[a]\r\np=1\r\n[b]\r\nc=0\r\n[c]\r\nq=2\r\nr=3\r\ns=4\r\n[d]\r\nc=0\r\n"},
      {"a header and zeros, two sections of its name", "[a]" + Zeros(30), "[a]\r\nk=1\r\n[b]\r\nx=1\r\n[a]\r\nj=2\r\n",
       "[a]\r\nk=1\r\n[b]\r\nx=1\r\n"},
      {"three holes, another program's key kept and a key it removed back", threeHoles, sections, threeMended},
      {"a key removed before the cut comes back", "[a]\r\nk1=1\r\nk3=3\r\nk4", "[a]\r\nk1=1\r\nk2=2\r\nk3=3\r\nk4=4\r\nk5=5\r\n",
       "[a]\r\nk1=1\r\nk3=3\r\nk2=2\r\nk4=4\r\nk5=5\r\n"},
      {"a header whole as the last line", "[s]" + Zeros(20), "[s]\r\nk=v\r\n[a]\r\nx=1\r\n", "[s]\r\nk=v\r\n[a]\r\nx=1\r\n"},
      {"a UTF-16 header whole as the last line", Utf16("[s]") + Zeros(20), Utf16("[s]\r\nk=v\r\n[a]\r\nx=1\r\n"),
       Utf16("[s]\r\nk=v\r\n[a]\r\nx=1\r\n")},
      {"a UTF-16 file cut inside its mark", "\xFF" + Zeros(43), wide, wide},
      {"a UTF-16 file cut inside its mark, no zeros", "\xFF", wide, wide},
      {"a cut line's name in another case", "[s]\r\nK" + Zeros(9), "[s]\r\nk=1\r\nj=2\r\n", "[s]\r\nk=1\r\nj=2\r\n"},
      // The zeros may have held a header: the lines after them stand in no
      // known section, and come back from the last good copy.
      {"zeros from inside a value to inside another, the end whole", middle, numbered, numbered},
      {"zeros up to a few bytes of the end", nearEnd, numbered, numbered},
      {"cut inside the first line", "[con", "[config]\r\nrow=2\r\n[setting]\r\nKJ=1\r\n",
       "[config]\r\nrow=2\r\n[setting]\r\nKJ=1\r\n"},
      {"LF lines get LF", "[s]\nk=1\n" + Zeros(3), "[s]\r\nk=1\r\nj=2\r\n[a]\r\nx=1\r\n", "[s]\nk=1\nj=2\n[a]\nx=1\n"},
      {"a kept line ended by a lone CR ends before a line added", "[s]\rk=1\r", "[s]\r\nk=1\r\nj=2\r\n",
       "[s]\rk=1\r\nj=2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(SettingsFileMayBeCut(c.Current));
    const TSettingsMend mend = MendSettingsFile(c.Current, c.Good);
    ASSERT_TRUE(mend.Cut);
    EXPECT_EQ(mend.Bytes, c.Mended);
    EXPECT_TRUE(SettingsFileFitToKeep(mend.Bytes));
    EXPECT_EQ(app_test::CheckMendOf(c.Current, c.Good), "");
  }
}

// The mend held to its rule (SettingsMendCheck.h) on cases of every shape
// made from seeded choices: last good copies with names twice and like
// lines, another program's edits, and cuts at the file's start and
// anywhere, zeros after, inside, over headers, after a CR, in two
// stretches and with a begun end; a cut that left a line begun is mended
// again once the platform's writer ended that line.
TEST(SettingsTest, EveryCutOfAFileIsMendedAsTheRuleSays) {
  int failures = 0, cases = 0;
  for (uint64_t seed = 1; seed <= 2000 && failures < 3; ++seed) {
    app_test::TSeededChoices choices(seed);
    for (size_t shape = 0; shape < app_test::IniCutShapes && failures < 3; ++shape)
      for (int round = 0; round < 8 && failures < 3; ++round) {
        const app_test::TIniCase c = app_test::MakeIniCase(choices, app_test::TIniCut(shape));
        ++cases;
        const std::string failure = app_test::CheckIniMend(c);
        if (!failure.empty() && ++failures <= 3)
          ADD_FAILURE() << "seed " << seed << ", shape " << shape << ", round " << round << ": " << failure;
      }
  }
  RecordProperty("cases", cases);
}

// A cut the console found and could not mend is remembered. Another program
// may write the file meanwhile: the platform's writer ends the line the cut
// began ("KJ" becomes "KJ="), and the file looks whole. Mended with the cut
// remembered, that line and what stood after it come back, unless a key was
// stored there since with a value (by another program or by hand): that is
// kept, and so is every line the cut did not name.
TEST(SettingsTest, ARememberedCutTakesBackOnlyTheLineAsTheCutLeftIt) {
  const std::string good =
      "[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\nKJ=1\r\nMXSQ=1\r\n[x]\r\ny=2\r\n";
  const std::string cut = good.substr(0, good.find("KJ=") + 2);
  const TSettingsMend found = MendSettingsFile(cut, good);
  ASSERT_TRUE(found.Cut);
  EXPECT_EQ(found.Bytes, good);
  // The fact of the cut, and the line it began.
  ASSERT_EQ(found.Found.size(), 2u);
  EXPECT_EQ(found.Found[0].Begun(), U"");
  EXPECT_EQ(found.Found[1].Section(), U"SETTING");
  EXPECT_EQ(found.Found[1].Key(), U"KJ");
  EXPECT_EQ(found.Found[1].Begun(), U"KJ");
  const std::string head = "[config]\r\npassword=1234\r\n[setting]\r\ncom port=5\r\n";
  const std::string back = "MXSQ=1\r\n[x]\r\ny=2\r\n";
  const struct {
    const char* Name;
    std::string Current, Mended;
  } cases[] = {
      {"ended by the platform's writer, another program's key after it",
       head + "KJ=\r\n[hand]\r\nadded=1\r\n", head + "KJ=1\r\nMXSQ=1\r\n[hand]\r\nadded=1\r\n[x]\r\ny=2\r\n"},
      {"still as the cut left it, ended by an editor", head + "KJ\r\n", good},
      {"stored since by another program", head + "KJ=0\r\n", head + "KJ=0\r\n" + back},
      {"stored since by hand, in another case", head + "kj = 7\r\n", head + "kj = 7\r\n" + back},
      {"a key the cut did not name, changed since", "[config]\r\npassword=99\r\n[setting]\r\ncom port=6\r\nKJ=\r\n",
       "[config]\r\npassword=99\r\n[setting]\r\ncom port=6\r\nKJ=1\r\n" + back},
      {"the sections after it stored since", head + "KJ=\r\n[x]\r\ny=5\r\n", head + "KJ=1\r\nMXSQ=1\r\n[x]\r\ny=5\r\n"},
      {"found again as it was", cut, good},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Current != cut) {
      EXPECT_FALSE(MendSettingsFile(c.Current, good).Cut) << "the file looks whole";
    }
    const TSettingsMend mend = MendSettingsFile(c.Current, good, found.Found);
    ASSERT_TRUE(mend.Cut);
    EXPECT_EQ(mend.Bytes, c.Mended);
    EXPECT_TRUE(SettingsFileFitToKeep(mend.Bytes));
  }
  // A line whose value the cut left, as the platform's writer keeps it, is
  // taken back; the same key with a whole value stored since is not, nor is
  // any other key, though the last good copy holds another value for it.
  const std::string numbered = "[s17keep]\r\nk05=old-05\r\nk12=value-12-long\r\nk13=value-13\r\n";
  const TSettingsMend inValue = MendSettingsFile(numbered.substr(0, numbered.find("-long")), numbered);
  ASSERT_EQ(inValue.Found.size(), 2u);
  EXPECT_EQ(inValue.Found[1].Begun(), U"k12=value-12");
  const struct {
    const char* Name;
    std::string Current, Mended;
  } values[] = {
      {"the value the cut left", "[s17keep]\r\nk05=old-05\r\nk12=value-12\r\n", numbered},
      {"a value stored since", "[s17keep]\r\nk05=old-05\r\nk12=0\r\n", "[s17keep]\r\nk05=old-05\r\nk12=0\r\nk13=value-13\r\n"},
      {"the operator's values", "[s17keep]\r\nk05=operator-05\r\nk12=operator-12\r\n",
       "[s17keep]\r\nk05=operator-05\r\nk12=operator-12\r\nk13=value-13\r\n"},
  };
  for (const auto& c : values) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(MendSettingsFile(c.Current, numbered, inValue.Found).Bytes, c.Mended);
  }
}

// A remembered cut is the fact that the file was cut since the last good
// copy: every key of the copy the file lacks comes back at the next mend,
// whatever was written meanwhile, and a second cut before that mend is
// mended by the same rule. A cut of the file's start (empty, zeros only,
// cut inside its first line) is remembered like any other.
TEST(SettingsTest, ARememberedCutBringsBackEveryKeyTheFileLacks) {
  const std::string good = "[config]\r\nrow=4\r\ncol=5\r\n[Other]\r\nx=1\r\n[setting]\r\nKJ=1\r\n[SkinName]\r\nSkin=4\r\n";
  // Another program stored [hand] added=1 and [SkinName] Skin=4 into what
  // the cut left of the file's start.
  const std::string stored = "[hand]\r\nadded=1\r\n[SkinName]\r\nSkin=4\r\n";
  for (const std::string& start : {std::string(), Zeros(40), std::string("[conf")}) {
    SCOPED_TRACE(app_test::Hexed(start));
    const TSettingsMend found = MendSettingsFile(start, good);
    ASSERT_TRUE(found.Cut);
    EXPECT_EQ(found.Bytes, good);
    ASSERT_FALSE(found.Found.empty());
    EXPECT_FALSE(MendSettingsFile(stored, good).Cut) << "the file looks whole";
    const TSettingsMend later = MendSettingsFile(stored, good, SettingsCutsOfText(SettingsCutsText(found.Found)));
    ASSERT_TRUE(later.Cut);
    EXPECT_EQ(later.Bytes, stored + "[config]\r\nrow=4\r\ncol=5\r\n[Other]\r\nx=1\r\n[setting]\r\nKJ=1\r\n");
  }
  // A cut remembered after a preset name, then a second cut with zeros from
  // inside another preset's value to the end, before any mend.
  std::string scenes = "[scene]\r\n";
  for (int n = 1; n <= 8; ++n) scenes += "scene" + std::to_string(n) + "=\xBB\xE1\xD2\xE9" + std::to_string(n) + "\r\n";
  const TSettingsMend first = MendSettingsFile(scenes.substr(0, scenes.find("scene5=") + 9), scenes);
  ASSERT_TRUE(first.Cut);
  std::string second = scenes.substr(0, scenes.find("scene5=") + 9) + "\r\n";
  std::fill(second.begin() + long(second.find("scene2=") + 8), second.end(), '\0');
  const TSettingsMend mend = MendSettingsFile(second, scenes, first.Found);
  ASSERT_TRUE(mend.Cut);
  EXPECT_EQ(mend.Bytes, scenes);
  EXPECT_EQ(app_test::CheckMendOf(second, scenes, first.Found), "");
}

// Cuts kept beside the file are outside data: read in one pass whatever
// they hold, with either line end; a line that names no cut (a bare ";",
// text, a field that is no hexadecimal number) is left out and a cut named
// twice, in any spelling, is read once. A line an earlier version kept
// (the section and the begun line's key) still names its cut.
TEST(SettingsTest, CutsKeptBesideTheFileReadBackAsTheyWereWritten) {
  TSettingsCutPoint inner{U"S", U"K1", U"k2=v", true, U"T", U""};
  const std::vector<TSettingsCutPoint> kept = {
      {U"SETTING", U"COM PORT", U"KJ", false, U"", U""}, {U"", U"", U"", false, U"", U""}, inner,
      {U"\x110000\xCA", U"", U"\x4E2D=\x6587", false, U"", U""}};
  const std::string text = SettingsCutsText(kept);
  EXPECT_EQ(SettingsCutsOfText(text), kept);
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(SettingsCutsOfText(crlf), kept);
  EXPECT_EQ(SettingsCutsOfText(text + text), kept);
  const std::vector<TSettingsCutPoint> none = {};
  for (const char* junk : {";", ";\r\n", "no cut\n", ";zz;\n", "1 2\n", "53;;;\n", "53;\n", "4g;4b\n"})
    EXPECT_EQ(SettingsCutsOfText(junk), none) << junk;
  EXPECT_EQ(SettingsCutsOfText("53;4b\n53;;4b\n053;;4b\n").size(), 1u) << "one cut in three spellings";
  EXPECT_EQ(SettingsCutsOfText("53 45;4b 4a\r\n"),
            (std::vector<TSettingsCutPoint>{{U"SE", U"", U"KJ", false, U"", U""}}));
  // An earlier version's line mends as a cut of that key: its line as the
  // cut left it comes back, and what the section lacks.
  const std::string good = "[setting]\r\ncom port=5\r\nKJ=1\r\nMXSQ=1\r\n";
  EXPECT_EQ(MendSettingsFile("[setting]\r\ncom port=5\r\nKJ=\r\n", good,
                             SettingsCutsOfText("53 45 54 54 49 4e 47;4b 4a\n"))
                .Bytes,
            good);
}

// The processor time the calling thread has had, in seconds: what a piece
// of work costs whatever else the machine runs.
double ThreadSeconds() {
#ifdef _WIN32
  FILETIME created, ended, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
  const auto seconds = [](const FILETIME& t) {
    return double((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
  };
  return seconds(kernel) + seconds(user);
#else
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
#endif
}

// Cuts kept beside the file are read, and mended with, in a time that grows
// with their number, not with its square: ten times as many cost about ten
// times as much (a quadratic reading costs a hundred times; the processor
// time is measured, the least of a few rounds, so that a loaded machine
// does not decide). The times for a hundred thousand are recorded.
TEST(SettingsTest, CutsAreReadAndMendedInATimeLinearInTheirNumber) {
  const std::string good = "[setting]\r\nK0=1\r\nK1=1\r\nK5=1\r\n[x]\r\ny=2\r\n";
  struct TCost {
    double Reading = 1e9, Mending = 1e9;
  };
  const auto cost = [&](int count) {
    std::string text;
    for (int n = 0; n < count; ++n) {
      const std::u32string key = U"K" + std::u32string(1, char32_t(U'0' + n % 10));
      std::u32string begun;
      for (int v = n; v > 0; v /= 16) begun += char32_t(U'a' + v % 16);
      text += SettingsCutsText({{U"SETTING", key, begun, false, U"", U""}});
    }
    TCost least;
    for (int round = 0; round < 5; ++round) {
      const double start = ThreadSeconds();
      const std::vector<TSettingsCutPoint> cuts = SettingsCutsOfText(text);
      const double read = ThreadSeconds();
      const TSettingsMend mend = MendSettingsFile("[setting]\r\nK0=1\r\n", good, cuts);
      least.Reading = std::min(least.Reading, read - start);
      least.Mending = std::min(least.Mending, ThreadSeconds() - read);
      EXPECT_EQ(cuts.size(), size_t(count));
      EXPECT_EQ(mend.Bytes, good);
    }
    return least;
  };
  const TCost few = cost(10000), many = cost(100000);
  RecordProperty("read_100000_ms", int(many.Reading * 1000));
  RecordProperty("mend_100000_ms", int(many.Mending * 1000));
  // The clock may tick in hundredths of a second: a floor for the few.
  EXPECT_LT(many.Reading, 30 * std::max(few.Reading, 0.01)) << few.Reading << " s, then " << many.Reading << " s";
  EXPECT_LT(many.Mending, 30 * std::max(few.Mending, 0.01)) << few.Mending << " s, then " << many.Mending << " s";
}

// A copy is whole when every section and key the file held reads back from
// it with its value, and every key written with the value written last.
TEST(SettingsTest, ASettingsCopyIsWholeWhenItHoldsTheFileAndEveryWrite) {
  const std::vector<TSettingsSection> before = {
      {L"config", {{L"row", L"2"}, {L"col", L"3"}}},
      {L"scene", {{L"scene1", L"First"}}},
      {L"empty", {}},
  };
  const std::vector<TSettingWrite> written = {
      {L"config", L"row", L"4"}, {L"stringgrid", L"1,1", L"clRed"}, {L"Config", L"ROW", L"5"}};
  using C = TSettingsCopyCheck;
  const struct {
    const char* Name;
    std::vector<TSettingsSection> Copy;
    C Check;
  } cases[] = {
      {"whole",
       {{L"CONFIG", {{L"row", L"5"}, {L"col", L"3"}}},
        {L"scene", {{L"scene1", L"First"}}},
        {L"empty", {}},
        {L"stringgrid", {{L"1,1", L"clRed"}}}},
       C::Whole},
      {"an earlier write read back",
       {{L"config", {{L"row", L"4"}, {L"col", L"3"}}},
        {L"scene", {{L"scene1", L"First"}}},
        {L"empty", {}},
        {L"stringgrid", {{L"1,1", L"clRed"}}}},
       C::ValueChanged},
      {"a written value changed",
       {{L"config", {{L"row", L"5"}, {L"col", L"3"}}},
        {L"scene", {{L"scene1", L"First"}}},
        {L"empty", {}},
        {L"stringgrid", {{L"1,1", L"clred"}}}},
       C::ValueChanged},
      {"the last section gone",
       {{L"config", {{L"row", L"5"}, {L"col", L"3"}}}, {L"scene", {{L"scene1", L"First"}}}, {L"empty", {}}},
       C::Cut},
      {"an empty section gone",
       {{L"config", {{L"row", L"5"}, {L"col", L"3"}}},
        {L"scene", {{L"scene1", L"First"}}},
        {L"stringgrid", {{L"1,1", L"clRed"}}}},
       C::Cut},
      {"a key not written gone",
       {{L"config", {{L"row", L"5"}}},
        {L"scene", {{L"scene1", L"First"}}},
        {L"empty", {}},
        {L"stringgrid", {{L"1,1", L"clRed"}}}},
       C::Cut},
      {"a value not written cut",
       {{L"config", {{L"row", L"5"}, {L"col", L"3"}}},
        {L"scene", {{L"scene1", L"Fir"}}},
        {L"empty", {}},
        {L"stringgrid", {{L"1,1", L"clRed"}}}},
       C::Cut},
      {"a section again after its first, cut, one",
       {{L"config", {{L"row", L"5"}}},
        {L"scene", {{L"scene1", L"First"}}},
        {L"empty", {}},
        {L"stringgrid", {{L"1,1", L"clRed"}}},
        {L"CONFIG", {{L"row", L"5"}, {L"col", L"3"}}}},
       C::Cut},
      {"nothing", {}, C::Cut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(CheckSettingsCopy(before, written, c.Copy), c.Check);
  }
  EXPECT_EQ(CheckSettingsCopy({}, {{L"config", L"row", L"2"}}, {{L"config", {{L"row", L"2"}}}}), C::Whole)
      << "a file made by the batch";
}

// The start-up window takes what a screen shows: a size beyond the screen is
// cut to it, one below 1 is the default, and a hold beyond LongestStill (a
// window on top of every other for hours) is the default 3.
TEST(SettingsTest, TheStartUpWindowIsBoundByTheScreen) {
  const struct {
    int Width, Height, Still;
    int BoundWidth, BoundHeight, BoundStill;
  } cases[] = {
      {500, 400, 3, 500, 400, 3},       {1920, 1080, 100, 1920, 1080, 100}, {99999, 99999, 99999, 1920, 1080, 3},
      {0, -4, 101, 500, 400, 3},        {2000, 30, -5, 1920, 30, -5},       {1, 1, 0, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    TStartAnimationSettings stored;
    stored.Width = c.Width;
    stored.Height = c.Height;
    stored.Still = c.Still;
    const TStartAnimationSettings a = BoundStartAnimation(stored, 1920, 1080);
    EXPECT_EQ(a.Width, c.BoundWidth);
    EXPECT_EQ(a.Height, c.BoundHeight);
    EXPECT_EQ(a.Still, c.BoundStill);
  }
  TStartAnimationSettings small;
  EXPECT_EQ(BoundStartAnimation(small, 400, 300).Width, 400) << "the default is bound too";
  EXPECT_EQ(BoundStartAnimation(small, 400, 300).Height, 300);
}
