// The console's settings: "cfg.ini" and the read-only "矩阵名称.ini" beside the
// program. Every key with its type and default, and the typed reads and writes
// the windows make. The store behind them is the platform's private-profile
// file, uncached (TCfgIni); here it is an interface, so the conversions of what
// the file holds are pure code, tested natively and fuzzed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "IniSection.h"
#include "System.h"

// The settings object's operations. Integers and booleans travel as text.
class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  virtual String ReadString(const String& section, const String& key, const String& def) = 0;
  virtual void WriteString(const String& section, const String& key, const String& value) = 0;
  // The keys of one section, each as ReadString answers it. A store on a
  // file reads the section once for all of them; this one asks key by key.
  virtual std::vector<String> ReadStrings(const String& section, const std::vector<String>& keys,
                                          const String& def);
};

// A decimal number; a missing key or a text that is no number gives `def`.
int ReadSettingInteger(ISettingsStore& store, const String& section, const String& key, int def);
// A stored index into a list of `count` items: one outside 0..count - 1 (or
// no number) gives `def`, so no list shows nothing and no byte beyond the
// list's table is sent.
int ReadSettingIndex(ISettingsStore& store, const String& section, const String& key, int def, int count);
// True when the stored integer is not 0; written as "1" or "0".
bool ReadSettingBool(ISettingsStore& store, const String& section, const String& key, bool def);
void WriteSettingInteger(ISettingsStore& store, const String& section, const String& key, int value);

// A number the operator typed into a dialog field: decimal digits with at
// most a leading minus sign, within the integer's range ("$c", " 12" and ""
// are no numbers here, though the runtime's reading takes the first two).
bool TryTypedInteger(const String& text, int& value);
// A number kept as text, as a field loaded from the file holds it: the
// runtime's reading, else `def`.
int StoredInteger(const String& text, int def);
// What the console says of a field holding `text` that is no number, in the
// UI language (0 Chinese, 1 English): the runtime's conversion error's words
// in English, the same in Chinese, whichever reading refused it.
String NotANumberMessage(const String& text, int language);
// What the console says of a number outside low..high, in the UI language.
String ValueRangeMessage(int low, int high, int language);
void WriteSettingBool(ISettingsStore& store, const String& section, const String& key, bool value);

// --- What the file gives back ---------------------------------------------------------
// Why a value would not read back from a private-profile file as it was
// written: the reader drops blanks around a value and one pair of like
// quotes around it, a line break ends the line, and a character the file's
// code page lacks comes back as another.
struct TUnstorableParts {
  std::vector<String> Characters;  // each one the code page lacks, once, in order (a surrogate pair is one)
  bool OuterBlanks = false;
  bool OuterQuotes = false;
  bool LineBreaks = false;
  bool Any() const { return !Characters.empty() || OuterBlanks || OuterQuotes || LineBreaks; }
};
// `inCodePage` answers whether the file's code page holds one character.
TUnstorableParts UnstorableParts(const String& value, const std::function<bool(const String&)>& inCodePage);
// The refusal in the UI language, naming what `fileName` cannot hold; with
// no part named (the platform changed the value otherwise), that it could
// not be kept as typed.
String UnstorableMessage(const TUnstorableParts& parts, const String& fileName, int language);
// --- A settings file cut short --------------------------------------------------------
// A cut remembered until it is mended: the section (names have their ASCII
// letters in one case) and the line `Begun` as the cut left it, whose key is
// `Key`; a cut that left no line begun has none, and stands for the fact
// that the file was cut. `HasEnd`, `EndSection` and `EndKey` are what an
// earlier version kept of where zeros in the middle of the file ended; they
// are read and written back, and mean nothing more. A character beyond
// ASCII of a file in an 8-bit code is kept as 0x110000 plus its byte, so it
// never matches a UTF-16 one.
class TSettingsCutPoint {
 public:
  TSettingsCutPoint() = default;
  TSettingsCutPoint(std::u32string_view section, std::u32string_view key, std::u32string_view begun,
                    bool hasEnd = false, std::u32string_view endSection = {}, std::u32string_view endKey = {});
  // One of many in one store: its five names stand in `text` one after the
  // other from `at` on, each ended by a character no name holds.
  TSettingsCutPoint(std::shared_ptr<const std::u32string> text, uint32_t at, bool hasEnd);
  std::u32string_view Section() const { return Part(0); }
  std::u32string_view Key() const { return Part(1); }
  std::u32string_view Begun() const { return Part(2); }
  bool HasEnd() const { return FHasEnd; }
  std::u32string_view EndSection() const { return Part(3); }
  std::u32string_view EndKey() const { return Part(4); }
  bool operator==(const TSettingsCutPoint& other) const;

 private:
  std::u32string_view Part(int i) const;
  // Shared by the many cuts read from one text, so that reading a great
  // many makes no store for each, and a cut costs little beside its names.
  std::shared_ptr<const std::u32string> FText;
  uint32_t FAt = 0;
  bool FHasEnd = false;
};
struct TSettingsMend {
  bool Cut = false;        // `Bytes` is the file mended; otherwise the file is whole as it stands
  std::string Bytes;
  std::vector<TSettingsCutPoint> Found;  // the cut found in the file now, to remember until it is mended
};
// The settings file `current` against `lastGood`, the whole file the console
// last put in place (empty: none), whoever wrote `current` last. It is cut
// when it holds zero characters (in a UTF-16 file only whole zero
// characters count, and a file that is the beginning of the last good
// copy's byte-order mark has that copy's encoding), when it ends in half a
// character or in the CR of a line the last good copy ends in CR LF, when
// `lastGood` holds something and it is empty, or when its last line,
// without its line break, is the beginning of a longer line of the same
// section's key, or of a section's header, in `lastGood` (names compared in
// either case of their ASCII letters). A last line that is whole, with or
// without its line break, is the operator's (an editor saves a file
// shortened by hand so).
//
// A cut file is mended by what the platform reads. It keeps every whole
// line, in its order: a line no zero touches (a zero right after its text,
// or right after the CR of its break, touches it), other than a last line
// the cut began, in a section whose header is whole (the lines after a
// touched line that may have been or held a header, its zeros any
// characters, stand in no known section up to the next whole header). It
// gets every key the platform reads in `lastGood` (the first section of a
// name, the first key of a name in it) that it does not read in the lines
// kept, with `lastGood`'s value: into the first section of its name after
// that section's last line that is not blank, or, in a section the file
// lacks, after the file's last line with its header; in `lastGood`'s order,
// each line in the file's encoding and ended by the file's line break. With
// no `lastGood`, the text the cut left is kept, its zero characters dropped.
// `remembered` are cuts found earlier and never mended: the file was cut
// since `lastGood`, so the keys it lacks come back though it looks whole
// now, and the line a cut began, where the platform reads it and still as
// the cut left it (its beginning, or its name with an empty value), takes
// back `lastGood`'s value; a key stored there since with a value is kept.
TSettingsMend MendSettingsFile(const std::string& current, const std::string& lastGood,
                               const std::vector<TSettingsCutPoint>& remembered = {});
// Cuts as a text to keep beside the file, one a line, and back, in one pass
// over it, with either line end; a line that names no cut is left out, and
// a cut named twice is read once. Time n log n and memory a few times the
// text's size, whatever it holds.
std::string SettingsCutsText(const std::vector<TSettingsCutPoint>& cuts);
std::vector<TSettingsCutPoint> SettingsCutsOfText(const std::string& text);
// Adds to `into` each cut of `more` it lacks, in their order, in time
// n log n; whether any was added.
bool AddSettingsCuts(std::vector<TSettingsCutPoint>& into, const std::vector<TSettingsCutPoint>& more);
// MendSettingsFile(current, lastGood).Cut.
bool SettingsFileCut(const std::string& current, const std::string& lastGood);
// False when `current` is cut against no last good copy at all: it ends in a
// line break and holds no zero character, which no cut file does. Spares
// reading the last good copy.
bool SettingsFileMayBeCut(const std::string& current);
// Whether `bytes` may be kept as the last good copy: no zero character, no
// half character, and nothing after its last line break.
bool SettingsFileFitToKeep(const std::string& bytes);

// A section of a settings file as the profile functions read it.
struct TSettingsSection {
  String Name;
  std::vector<TIniEntry> Entries;
};
struct TSettingWrite {
  String Section, Key, Value;
};
enum class TSettingsCopyCheck {
  Whole,
  ValueChanged,  // a key written reads back otherwise: the file cannot hold it as typed
  Cut,           // a section or key is missing, or reads back otherwise without having been written
};
// Whether `copy`, a file's copy as it reads back, is `before` (the file as
// the batch found it) with `written` applied, in order: every section and
// key that was there with its value, and every key written with the value
// written last. Names match in any case of their ASCII letters.
TSettingsCopyCheck CheckSettingsCopy(const std::vector<TSettingsSection>& before,
                                     const std::vector<TSettingWrite>& written,
                                     const std::vector<TSettingsSection>& copy);

// --- The key table ----------------------------------------------------------------
enum class TSettingType { Int, Bool, Str };

struct TSettingKey {
  String Section;
  String Key;
  TSettingType Type;
  String Default;  // as text: "1", "0", "true" for a bool read as true
};
// Every fixed key of "cfg.ini". Numbered keys ("scene1".."scene16", the scene
// switch slots, the wiring cells, the native-matrix records) have their own
// functions below.
const std::vector<TSettingKey>& SettingKeys();
// The table's row, or null.
const TSettingKey* FindSettingKey(const String& section, const String& key);

const wchar_t* const CfgFileName = L"cfg.ini";
const wchar_t* const MatrixNamesFileName = L"矩阵名称.ini";
// [config] "caption" when none is stored: the product's Chinese title and a blank.
const wchar_t* const DefaultCaption = L"大屏幕拼接控制系统 ";
// [setting] "IPAddress" when none is stored (D-11: only a default).
const wchar_t* const DefaultBridgeAddress = L"192.168.1.100";

// --- Wall size (D-23) ---------------------------------------------------------------
const int WallMaxPanels = 15;
const int WallDefaultPanels = 3;
// [config] "row" and "col": a count outside 1..15 reads as the default 3.
int ReadWallRows(ISettingsStore& store);
int ReadWallColumns(ISettingsStore& store);

// --- Start-up animation ([StartAnimation], read by TForm18) -------------------------------
struct TStartAnimationSettings {
  int Height = 400;
  int Width = 500;
  String LogoPath = L"logo.jpg";
  int IfShow = 0;
  int Still = 3;
};
TStartAnimationSettings ReadStartAnimation(ISettingsStore& store);
// The longest hold "Still" may ask for: 100 gives 60.4 s of a window that
// stays on top of every other. A larger one reads as the default 3.
const int LongestStill = 100;
// What the start-up window takes of the stored values on a screen of
// `screenWidth` x `screenHeight` pixels: a size below 1 reads as its
// default, one beyond the screen is cut to it, and "Still" beyond
// LongestStill reads as its default (a negative one still counts as 0, D-99).
TStartAnimationSettings BoundStartAnimation(const TStartAnimationSettings& stored, int screenWidth, int screenHeight);

// --- Communication settings ([setting], TForm2) -------------------------------------
struct TLinkSettings {
  int ComPort = 1;   // "com port": the wall controller's port number
  int ComPortA = 1;  // "com port A": the video matrix
  int ComPortB = 1;  // "com port B": the RGB/VGA/DVI matrix
  bool AutoOpen = false;
  bool AutoOpenA = false;  // the video matrix linkage box
  bool AutoOpenB = false;  // the RGB matrix linkage box
  bool SerialCtrl = true;  // serial (else the wireless bridge)
  String IPAddress = DefaultBridgeAddress;
  String Port = L"8899";
};
TLinkSettings ReadLinkSettings(ISettingsStore& store);

// What the dialog's controls hold when OK is pressed: port names as shown.
struct TLinkControls {
  String WallPort, PortA, PortB;
  bool AutoOpen = false, AutoOpenA = false, AutoOpenB = false;
  bool Serial = true;
  String IPAddress, Port;
};
// TForm2.Button1Click's writes, in its order. A port name without a decimal
// number from 1 after "COM" raises EConvertError ("'x' is not a valid
// integer value") before anything is written.
void WriteLinkSettings(ISettingsStore& store, const TLinkControls& controls);
// The decimal number after "COM" in a port name; EConvertError when there is
// none or it names no port (below 1).
int PortNumber(const String& portName);
// The text a port list shows for a stored port number (D-93): the list's
// entry at number - 1 when it exists, else "COM" and the number; a number
// below 1 reads as 1.
String PortListText(int stored, const std::vector<String>& items);

// --- Presets ([scene]) --------------------------------------------------------------
const int PresetCount = 16;
// "scene" n's name; a missing or empty value gives "场景" n ("scene" n in English).
String ReadPresetName(ISettingsStore& store, int n, int language);

// --- Matrix numbers ---------------------------------------------------------------------
// The most outputs or inputs any matrix brand's frames tell apart (an input
// in two bytes); a wiring cell, an input amount and a browse end beyond it
// are refused.
const int MostMatrixPorts = 65535;
// The most outputs one signal-browse step switches: as many as the largest
// matrix that the one-byte frames of most brands address. The window waits
// an interval pause after each.
const int MostBrowseOutputs = 256;
// The longest pause a pause field asks for, in ms; a longer stored one is
// cut to it, so no splice or browse step holds the window for days.
const int LongestPauseMs = 65535;

// --- Wiring grids ([AVmux], [VGAmux], [DVImux]) -----------------------------------------
enum class TWiringFamily { AV, VGA, DVI };
String WiringSection(TWiringFamily family);
// "AVcustomer mux", "VGAcustomer mux", "DVIcustomer mux": manual wiring on.
bool ReadWiringManual(ISettingsStore& store, TWiringFamily family);
void WriteWiringManual(ISettingsStore& store, TWiringFamily family, bool manual);
// The cell of the panel in column c and row r (from 0) of a grid `columns`
// wide: the stored text under the key c + columns * r ("0" when missing) with
// manual wiring, else c + columns * r + 1 (one output per panel, row-major).
// Answers rows of cells: cells[r][c].
std::vector<std::vector<String>> ReadWiringGrid(ISettingsStore& store, TWiringFamily family, int columns,
                                                int rows);

// --- Matrix input names ("矩阵名称.ini") -------------------------------------------------
const int VideoInputNameCount = 255;
const int VgaInputNameCount = 64;
struct TMatrixInputNames {
  std::vector<String> Video;  // [mux_port] "port1".."port255", default the number
  std::vector<String> Vga;    // [VGA DVI mux_port] "port1".."port64"
};
TMatrixInputNames ReadMatrixInputNames(ISettingsStore& store);
