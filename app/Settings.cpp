/*
 * Converts between the text an ISettingsStore holds and the typed values the windows use, falling
 * back to a default where text does not convert. Integer and boolean reads run through
 * ReadSettingInteger to StoredInteger, and the readers for wall size, animation, links and wiring
 * build on them. Two further parts serve the writing side: UnstorableParts finds what in a value
 * would not survive the file and UnstorableMessage words it, while CheckSettingsCopy compares a
 * copy with the earlier content plus the writes. Nothing is kept between calls except the key
 * table, built once.
 */
#include "Settings.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "SysUtils.h"

std::vector<String> ISettingsStore::ReadStrings(const String& section, const std::vector<String>& keys,
                                                const String& def) {
  std::vector<String> values;
  values.reserve(keys.size());
  // The answer has one value per key in the order of `keys`, so callers can match them by index; a
  // key named twice is read twice.
  for (const String& key : keys) values.push_back(ReadString(section, key, def));
  return values;
}

int ReadSettingInteger(ISettingsStore& store, const String& section, const String& key, int def) {
  // A missing key and a text that does not convert take the same way to `def`: StoredInteger
  // applies it after the conversion, not the store.
  return StoredInteger(store.ReadString(section, key, L""), def);
}

int ReadSettingIndex(ISettingsStore& store, const String& section, const String& key, int def, int count) {
  const int index = ReadSettingInteger(store, section, key, def);
  // `def` is returned unchecked, so it must itself be a valid index; with a `count` of 0 the
  // answer is `def` whatever is stored.
  return index >= 0 && index < count ? index : def;
}

bool ReadSettingBool(ISettingsStore& store, const String& section, const String& key, bool def) {
  // The default travels as 1 or 0 through the integer read. A stored 2 or -1 is therefore true,
  // and a word such as "true" is no number and gives `def`.
  return ReadSettingInteger(store, section, key, def ? 1 : 0) != 0;
}

bool TryTypedInteger(const String& text, int& value) {
  size_t at = !text.empty() && text[0] == L'-' ? 1 : 0;
  // Refuses both an empty text and a minus sign alone, which also makes reading text[0] after the
  // loop valid.
  if (at == text.size()) return false;
  int64_t n = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < L'0' || text[at] > L'9') return false;
    n = n * 10 + (text[at] - L'0');
    // One more than INT32_MAX is let through for now, because -2147483648 needs it before the sign
    // is applied. Stopping here at the first excess also keeps `n` from overflowing on a long row
    // of digits.
    if (n > int64_t(INT32_MAX) + 1) return false;
  }
  if (text[0] == L'-') n = -n;
  // Catches 2147483648 without a minus sign, which the check in the loop allowed. `value` is
  // assigned after this last refusal, so a failed call leaves the caller's variable as it was.
  if (n > INT32_MAX) return false;
  value = int(n);
  return true;
}

int StoredInteger(const String& text, int def) {
  int32_t value;
  // `value` has no initial value and is used only when the conversion succeeds. This reading is
  // wider than TryTypedInteger, so a text a dialog refuses may still load from the file.
  return TryStrToInt(text, value) ? value : def;
}

String NotANumberMessage(const String& text, int language) {
  if (language == 1) return L"'" + text + L"' is not a valid integer value.";
  return L"“" + text + L"”不是有效的整数值。";
}

String ValueRangeMessage(int low, int high, int language) {
  if (language == 1) return L"Value range: " + IntToStr(low) + L" to " + IntToStr(high);
  return L"数值范围：" + IntToStr(low) + L"到" + IntToStr(high);
}

void WriteSettingInteger(ISettingsStore& store, const String& section, const String& key, int value) {
  store.WriteString(section, key, IntToStr(value));
}

void WriteSettingBool(ISettingsStore& store, const String& section, const String& key, bool value) {
  store.WriteString(section, key, value ? L"1" : L"0");
}

const std::vector<TSettingKey>& SettingKeys() {
  using T = TSettingType;
  // Built on the first call and constant afterwards, so the reference returned here and the row
  // pointers from FindSettingKey stay valid for the rest of the program.
  static const std::vector<TSettingKey> keys = [] {
    // Several defaults are repeated as member values in the settings structures, such as height
    // 400 in TStartAnimationSettings. The typed readers use those members and not this table, so a
    // changed default has to be changed in both places.
    std::vector<TSettingKey> k = {
        {L"config", L"language", T::Int, L"0"},
        {L"config", L"caption", T::Str, DefaultCaption},
        {L"config", L"USER", T::Str, L" "},
        {L"config", L"name", T::Str, L"LCD WALL"},
        {L"config", L"row", T::Int, L"3"},
        {L"config", L"col", T::Int, L"3"},
        {L"config", L"password", T::Str, L"9174"},
        {L"setting", L"com port", T::Int, L"1"},
        {L"setting", L"com port A", T::Int, L"1"},
        {L"setting", L"com port B", T::Int, L"1"},
        {L"setting", L"auto open port", T::Bool, L"0"},
        {L"setting", L"auto open port A", T::Bool, L"0"},
        {L"setting", L"auto open port B", T::Bool, L"0"},
        {L"setting", L"serialCtrl", T::Bool, L"1"},
        {L"setting", L"IPAddress", T::Str, DefaultBridgeAddress},
        {L"setting", L"Port", T::Str, L"8899"},
        {L"setting", L"jzll", T::Bool, L"0"},
        {L"setting", L"yall", T::Bool, L"0"},
        {L"setting", L"KJ", T::Bool, L"0"},
        {L"setting", L"MXSQ", T::Bool, L"0"},
        {L"setting", L"linkage", T::Bool, L"0"},
        {L"setting", L"signalindex", T::Int, L"0"},
        {L"setting", L"videomux", T::Int, L"0"},
        {L"setting", L"vgamux", T::Int, L"0"},
        {L"setting", L"dvimux", T::Int, L"0"},
        {L"setting", L"hdmimux", T::Int, L"0"},
        {L"setting", L"sdimux", T::Int, L"0"},
        {L"setting", L"mux_out0", T::Str, L"1"},
        {L"setting", L"mux_in0", T::Str, L"1"},
        {L"setting", L"video_id", T::Str, L"00"},
        {L"setting", L"vga_id", T::Str, L"01"},
        {L"setting", L"DVI_id", T::Str, L"01"},
        {L"setting", L"HDMI_id", T::Str, L"01"},
        {L"setting", L"video_inport", T::Str, L"255"},
        {L"setting", L"vga_inport", T::Str, L"255"},
        {L"setting", L"dvi_inport", T::Str, L"255"},
        {L"setting", L"hdmi_inport", T::Str, L"255"},
        {L"setting", L"mux_delay1", T::Str, L"100"},
        {L"setting", L"mux_delay2", T::Str, L"100"},
        {L"setting", L"comm_send_cfg", T::Int, L"0"},
        {L"scene", L"Matrix 1", T::Str, L"01"},
        {L"scene", L"Matrix 2", T::Str, L"01"},
        {L"scene", L"Matrix 3", T::Str, L"01"},
        {L"scene", L"Matrix 4", T::Str, L"05"},
        {L"scene", L"Matrix 5", T::Str, L"02"},
        {L"scene", L"Time C", T::Str, L"10"},
        {L"scene", L"scene A", T::Str, L"01"},
        {L"scene", L"scene B", T::Str, L"05"},
        {L"timesetting", L"ohour", T::Int, L"0"},
        {L"timesetting", L"omin", T::Int, L"0"},
        {L"timesetting", L"chour", T::Int, L"0"},
        {L"timesetting", L"cmin", T::Int, L"0"},
        {L"timesetting", L"flag", T::Bool, L"0"},
        {L"timesetting", L"mode", T::Int, L"0"},
        {L"subtitle", L"bgcolorname", T::Str, L"clWhite"},
        {L"subtitle", L"interval", T::Str, L"0"},
        {L"subtitle", L"istranp", T::Bool, L"0"},
        {L"StartAnimation", L"height", T::Int, L"400"},
        {L"StartAnimation", L"width", T::Int, L"500"},
        {L"StartAnimation", L"logoPath", T::Str, L"logo.jpg"},
        {L"StartAnimation", L"ifshow", T::Int, L"0"},
        {L"StartAnimation", L"Still", T::Int, L"3"},
        {L"AVmux", L"AVcustomer mux", T::Bool, L"0"},
        {L"VGAmux", L"VGAcustomer mux", T::Bool, L"0"},
        {L"DVImux", L"DVIcustomer mux", T::Bool, L"0"},
    };
    // Adds four rows for each slot, for example "switch1", "v1", "h1" and "m1". The 8 has to agree
    // with SceneSlotCount in Schedules.h, which is not included here.
    for (int n = 1; n <= 8; ++n) {
      const String i = IntToStr(n);
      k.push_back({L"SceneSwitch", L"switch" + i, T::Bool, L"0"});
      k.push_back({L"SceneSwitch", L"v" + i, T::Str, L"0"});
      k.push_back({L"SceneSwitch", L"h" + i, T::Str, L"0"});
      k.push_back({L"SceneSwitch", L"m" + i, T::Str, L"0"});
    }
    for (int n = 1; n <= PresetCount; ++n) k.push_back({L"nativeMatrix", L"scene" + IntToStr(n), T::Str, L"0"});
    return k;
  }();
  return keys;
}

const TSettingKey* FindSettingKey(const String& section, const String& key) {
  // The comparison is exact, unlike the folded names in CheckSettingsCopy: "USER" is found and
  // "user" is not.
  for (const TSettingKey& k : SettingKeys())
    if (k.Section == section && k.Key == key) return &k;
  return nullptr;
}

namespace {

int ReadWallCount(ISettingsStore& store, const wchar_t* key) {
  int n = ReadSettingInteger(store, L"config", key, WallDefaultPanels);
  // A count out of range falls back to the default instead of the nearest limit: 15 stays 15, but
  // 16 gives 3.
  return n >= 1 && n <= WallMaxPanels ? n : WallDefaultPanels;
}

}  // namespace

int ReadWallRows(ISettingsStore& store) { return ReadWallCount(store, L"row"); }
int ReadWallColumns(ISettingsStore& store) { return ReadWallCount(store, L"col"); }

TStartAnimationSettings ReadStartAnimation(ISettingsStore& store) {
  const String s = L"StartAnimation";
  TStartAnimationSettings a;
  // Each member still holds its built-in default when it is passed as the fallback, so the
  // structure is the one source of defaults here. Sizes come back as stored; BoundStartAnimation
  // limits them.
  a.Height = ReadSettingInteger(store, s, L"height", a.Height);
  a.Width = ReadSettingInteger(store, s, L"width", a.Width);
  a.LogoPath = store.ReadString(s, L"logoPath", a.LogoPath);
  a.IfShow = ReadSettingInteger(store, s, L"ifshow", a.IfShow);
  a.Still = ReadSettingInteger(store, s, L"Still", a.Still);
  return a;
}

TStartAnimationSettings BoundStartAnimation(const TStartAnimationSettings& stored, int screenWidth, int screenHeight) {
  const TStartAnimationSettings defaults;
  TStartAnimationSettings a = stored;
  auto bound = [](int value, int def, int screen) {
    // The default is put in before the cut to the screen, so it is limited too: a stored width of
    // 0 on a screen 400 wide becomes 500 and then 400. A screen size of 0 or less skips the cut.
    if (value < 1) value = def;
    return screen > 0 && value > screen ? screen : value;
  };
  a.Width = bound(a.Width, defaults.Width, screenWidth);
  a.Height = bound(a.Height, defaults.Height, screenHeight);
  // Has an upper limit only: 101 becomes 3, while -5 passes through unchanged.
  if (a.Still > LongestStill) a.Still = defaults.Still;
  return a;
}

TLinkSettings ReadLinkSettings(ISettingsStore& store) {
  const String s = L"setting";
  TLinkSettings l;
  // As in ReadStartAnimation, the members' initial values serve as defaults. Port numbers are not
  // checked here; PortListText later shows one below 1 as 1.
  l.ComPort = ReadSettingInteger(store, s, L"com port", l.ComPort);
  l.ComPortA = ReadSettingInteger(store, s, L"com port A", l.ComPortA);
  l.ComPortB = ReadSettingInteger(store, s, L"com port B", l.ComPortB);
  l.AutoOpen = ReadSettingBool(store, s, L"auto open port", l.AutoOpen);
  l.AutoOpenA = ReadSettingBool(store, s, L"auto open port A", l.AutoOpenA);
  l.AutoOpenB = ReadSettingBool(store, s, L"auto open port B", l.AutoOpenB);
  l.SerialCtrl = ReadSettingBool(store, s, L"serialCtrl", l.SerialCtrl);
  l.IPAddress = store.ReadString(s, L"IPAddress", l.IPAddress);
  l.Port = store.ReadString(s, L"Port", l.Port);
  return l;
}

int PortNumber(const String& portName) {
  // "COM" (in any case, as the platform names its ports) and the decimal
  // digits of a port from 1, nothing else: "XYZ5" would be opened as the
  // device "//./XYZ5" while port 5 is stored. "ABC", "COM" alone, "COM$A"
  // and "COM 3" raise too, with the name as typed.
  const bool com = portName.size() >= 3 && (portName[0] | 0x20) == L'c' && (portName[1] | 0x20) == L'o' &&
                   (portName[2] | 0x20) == L'm';
  // A name without the "COM" prefix leaves `digits` empty, so the conversion below fails and the
  // error names the whole text. With the prefix it names the rest alone: "COM$A" is reported as
  // "$A", "XYZ5" as "XYZ5".
  const String digits = com ? portName.substr(3) : String();
  int number = 0;
  // The conversion accepts a minus sign and zero, so "COM-1" and "COM0" have to be refused by the
  // second test.
  if (!TryTypedInteger(digits, number) || number < 1)
    vamire_detail::RaiseConvertError(&SInvalidInteger, com ? digits : portName);
  return number;
}

// Every port name is checked before the first key is written, so a refused
// one leaves the file as it was.
void WriteLinkSettings(ISettingsStore& store, const TLinkControls& c) {
  const String s = L"setting";
  // The store keeps bare numbers: "COM3" is written as 3, and PortListText turns the number back
  // into a name for display.
  const int wall = PortNumber(c.WallPort), portA = PortNumber(c.PortA), portB = PortNumber(c.PortB);
  WriteSettingInteger(store, s, L"com port", wall);
  WriteSettingBool(store, s, L"auto open port", c.AutoOpen);
  WriteSettingBool(store, s, L"auto open port A", c.AutoOpenA);
  WriteSettingBool(store, s, L"auto open port B", c.AutoOpenB);
  WriteSettingInteger(store, s, L"com port A", portA);
  WriteSettingInteger(store, s, L"com port B", portB);
  WriteSettingBool(store, s, L"serialCtrl", c.Serial);
  store.WriteString(s, L"IPAddress", c.IPAddress);
  store.WriteString(s, L"Port", c.Port);
}

String PortListText(int stored, const std::vector<String>& items) {
  // Raising the number to at least 1 comes first, so the cast to size_t cannot wrap and the index
  // below cannot fall under 0.
  if (stored < 1) stored = 1;
  // The number is a position in the list, not a search for a name: with the items "COM3" and
  // "COM4", a stored 2 shows "COM4" and a stored 5 shows "COM5".
  if (size_t(stored) <= items.size()) return items[size_t(stored) - 1];
  return L"COM" + IntToStr(stored);
}

String ReadPresetName(ISettingsStore& store, int n, int language) {
  const String def = (language == 1 ? L"scene" : L"场景") + IntToStr(n);
  String name = store.ReadString(L"scene", L"scene" + IntToStr(n), def);
  // The store supplies `def` for a missing key; this test covers a key that is present with an
  // empty value.
  return name.empty() ? def : name;
}

String WiringSection(TWiringFamily family) {
  switch (family) {
    case TWiringFamily::AV: return L"AVmux";
    case TWiringFamily::VGA: return L"VGAmux";
    case TWiringFamily::DVI: return L"DVImux";
  }
  return L"";
}

namespace {
String WiringManualKey(const String& section) {
  // Drops the last three characters, so a section name has to end in "mux" as those of
  // WiringSection do: "DVImux" becomes "DVI" and then "DVIcustomer mux".
  return section.substr(0, section.size() - 3) + L"customer mux";  // "AV", "VGA", "DVI"
}
}  // namespace

bool ReadWiringManual(ISettingsStore& store, TWiringFamily family) {
  const String section = WiringSection(family);
  return ReadSettingBool(store, section, WiringManualKey(section), false);
}

void WriteWiringManual(ISettingsStore& store, TWiringFamily family, bool manual) {
  const String section = WiringSection(family);
  WriteSettingBool(store, section, WiringManualKey(section), manual);
}

std::vector<std::vector<String>> ReadWiringGrid(ISettingsStore& store, TWiringFamily family, int columns, int rows) {
  const bool manual = ReadWiringManual(store, family);
  const String section = WiringSection(family);
  // A negative size becomes 0 because a cast to size_t would otherwise ask for a huge vector; the
  // loops below then do nothing.
  std::vector<std::vector<String>> cells(size_t(rows > 0 ? rows : 0), std::vector<String>(size_t(columns > 0 ? columns : 0)));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // With 3 columns, the panel in row 1 and column 2 has index 5: manual wiring reads key "5",
      // automatic wiring gives "6". The index depends on the width, so after a change of columns
      // the stored cells belong to other panels.
      const int index = c + columns * r;
      cells[size_t(r)][size_t(c)] = manual ? store.ReadString(section, IntToStr(index), L"0") : IntToStr(index + 1);
    }
  return cells;
}

TMatrixInputNames ReadMatrixInputNames(ISettingsStore& store) {
  TMatrixInputNames names;
  // Ports count from 1 and the vector from 0, so the name of port n stands at n - 1. A port
  // without a stored name is named by its number, which keeps the positions unbroken.
  for (int n = 1; n <= VideoInputNameCount; ++n)
    names.Video.push_back(store.ReadString(L"mux_port", L"port" + IntToStr(n), IntToStr(n)));
  for (int n = 1; n <= VgaInputNameCount; ++n)
    names.Vga.push_back(store.ReadString(L"VGA DVI mux_port", L"port" + IntToStr(n), IntToStr(n)));
  return names;
}

// --- What the file gives back ---------------------------------------------------------------

namespace {

// The blanks the platform's reader drops around a value (its own spaces, the
// end-of-file mark, and the wide spaces a file in a Chinese code page holds).
bool ProfileBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\v' || c == L'\f' || c == 0x1A || c == 0xA0 || c == 0x3000;
}

// The zero character is counted with the line breaks, so UnstorableParts reports it under
// LineBreaks and never hands it to `inCodePage`.
bool LineBreak(wchar_t c) { return c == L'\r' || c == L'\n' || c == 0; }

}  // namespace

TUnstorableParts UnstorableParts(const String& value, const std::function<bool(const String&)>& inCodePage) {
  TUnstorableParts parts;
  // front() and back() need at least one character; an empty value therefore has no outer blanks
  // or quotes.
  if (!value.empty()) {
    parts.OuterBlanks = ProfileBlank(value.front()) || ProfileBlank(value.back());
    const wchar_t q = value.front();
    // Needs two characters, so a single quote mark alone is not taken for a pair. Both ends must
    // also be alike: 'a' in matching quotes counts, while a value opening with one kind and
    // closing with the other does not.
    parts.OuterQuotes = value.size() >= 2 && (q == L'"' || q == L'\'') && value.back() == q;
  }
  for (size_t i = 0; i < value.size(); ++i) {
    if (LineBreak(value[i])) {
      parts.LineBreaks = true;
      continue;
    }
    // A high surrogate followed by a low one is tested as a single character of two units. A
    // surrogate without its partner keeps length 1 and is tested by itself.
    size_t length = 1;
    if (value[i] >= 0xD800 && value[i] <= 0xDBFF && i + 1 < value.size() && value[i + 1] >= 0xDC00 &&
        value[i + 1] <= 0xDFFF)
      length = 2;
    const String character = value.substr(i, length);
    // Has to come before the `continue` below, so that the low half of a pair is skipped whether
    // or not the code page holds the character.
    i += length - 1;
    if (inCodePage(character)) continue;
    // Keeps the first appearance of each character, so the message lists them in the order typed
    // and without repeats.
    if (std::find(parts.Characters.begin(), parts.Characters.end(), character) == parts.Characters.end())
      parts.Characters.push_back(character);
  }
  return parts;
}

String UnstorableMessage(const TUnstorableParts& parts, const String& fileName, int language) {
  const bool english = language == 1;
  // Collects one phrase for each kind of trouble, so that the sentence at the end can join any
  // combination of them with the separator of the language.
  std::vector<String> named;
  if (!parts.Characters.empty()) {
    String list;
    for (const String& c : parts.Characters) {
      if (!list.empty()) list += english ? L", " : L"、";
      list += english ? L"\"" + c + L"\"" : L"“" + c + L"”";
    }
    named.push_back(english ? (parts.Characters.size() == 1 ? L"the character " : L"the characters ") + list
                            : L"字符" + list);
  }
  if (parts.OuterBlanks) named.push_back(english ? L"blanks at the start or end" : L"开头或结尾的空格");
  if (parts.OuterQuotes) named.push_back(english ? L"a quote at both ends" : L"两端相同的引号");
  if (parts.LineBreaks) named.push_back(english ? L"line breaks" : L"换行");
  String text;
  // Happens when the value changed for a reason UnstorableParts does not recognise; the sentence
  // then has no list to name.
  if (named.empty()) {
    text = english ? L"The setting was not saved: \"" + fileName + L"\" cannot keep it as typed."
                   : L"设置未能保存：“" + fileName + L"”无法按输入原样保存。";
    return text;
  }
  // The first phrase gets no separator: outer blanks and line breaks together read "blanks at the
  // start or end, line breaks".
  for (size_t i = 0; i < named.size(); ++i) text += (i == 0 ? L"" : english ? L", " : L"、") + named[i];
  if (english) return L"The setting was not saved: \"" + fileName + L"\" cannot hold " + text + L".";
  return L"设置未能保存：“" + fileName + L"”无法保存" + text + L"。";
}

namespace {

// A section's name as CompareText matches it, and a key's within its section.
String FoldedName(const String& name) { return UpperCase(name); }
String FoldedKey(const String& section, const String& key) {
  // The zero character between the two names keeps different pairs apart: without it, section "ab"
  // with key "c" and section "a" with key "bc" would give the same text.
  return FoldedName(section) + L'\0' + FoldedName(key);
}

}  // namespace

// The copy's sections and keys are looked up by name in tables: a file of
// thousands of sections checked by scanning them for each section and key
// took as long as the rest of the write many times over.
TSettingsCopyCheck CheckSettingsCopy(const std::vector<TSettingsSection>& before,
                                     const std::vector<TSettingWrite>& written,
                                     const std::vector<TSettingsSection>& copy) {
  // The first section of each name, as a read of it finds that one.
  std::unordered_set<String> copySections;
  // Holds pointers to the values inside `copy` to spare copying them; they are valid because
  // `copy` outlives this call.
  std::unordered_map<String, const String*> copyValues;
  size_t entries = 0;
  for (const TSettingsSection& s : copy) entries += s.Entries.size();
  copyValues.reserve(entries);
  for (const TSettingsSection& s : copy) {
    // A later section of a name already seen is skipped with its entries, as no read would reach
    // them.
    if (!copySections.insert(FoldedName(s.Name)).second) continue;
    // emplace leaves an existing entry alone, so of two keys with the same name the first one
    // counts.
    for (const TIniEntry& e : s.Entries) copyValues.emplace(FoldedKey(s.Name, e.Name), &e.Value);
  }
  const auto copyValue = [&](const String& section, const String& key) -> const String* {
    const auto found = copyValues.find(FoldedKey(section, key));
    return found == copyValues.end() ? nullptr : found->second;
  };
  // The value each key written was given last.
  std::unordered_set<String> writtenKeys;
  std::vector<const TSettingWrite*> last;
  // Walking backwards makes the first insertion of a key its latest write: after A=1, B=2, A=3 the
  // list holds A=3 and B=2, and A=1 is passed over.
  for (auto w = written.rbegin(); w != written.rend(); ++w)
    if (writtenKeys.insert(FoldedKey(w->Section, w->Key)).second) last.push_back(&*w);
  for (const TSettingsSection& s : before) {
    // Tested apart from the entries, so that a lost section is noticed even when it held no keys.
    if (!copySections.count(FoldedName(s.Name))) return TSettingsCopyCheck::Cut;
    for (const TIniEntry& e : s.Entries) {
      const String key = FoldedKey(s.Name, e.Name);
      // A key that was written is expected to differ from its earlier value; it is compared with
      // its new one in the last loop.
      if (writtenKeys.count(key)) continue;
      const auto kept = copyValues.find(key);
      // Names are folded, but values are compared exactly, so a change of letter case in an
      // unwritten value counts as a cut.
      if (kept == copyValues.end() || *kept->second != e.Value) return TSettingsCopyCheck::Cut;
    }
  }
  TSettingsCopyCheck result = TSettingsCopyCheck::Whole;
  for (const TSettingWrite* w : last) {
    const String* value = copyValue(w->Section, w->Key);
    if (!value) return TSettingsCopyCheck::Cut;
    // The loop goes on after a changed value because a missing key further along is the graver
    // finding and must still be able to return Cut. A value typed with a leading blank that reads
    // back without it ends up here.
    if (*value != w->Value) result = TSettingsCopyCheck::ValueChanged;
  }
  return result;
}
