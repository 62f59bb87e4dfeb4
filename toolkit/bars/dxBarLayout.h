// The bar layout as stored: its section names and keys, and the reading of a
// stored layout into plain values before anything is applied to the model.
// A stored layout is outside data (a file or a registry key a user can edit):
// every count is bounded by the sections that really exist, every ordinal
// outside its type is dropped (the current value stays), and the whole layout
// is read before the first bar changes, so a damaged store can neither walk
// millions of entries nor leave a bar half applied. Needs no window system.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "System.h"

// --- Names ---------------------------------------------------------------------------------
// Ini mode (an ini file, ini text in a stream, the default-layout snapshot) or
// registry mode (key paths below the current user's hive).
struct TdxBarLayoutNames {
  String Base;  // ini: "Form1.BarManager1."; registry: "\Software\App\"
  bool Registry = false;

  String Delimiter() const { return Registry ? L"\\" : L"."; }
  String Main() const { return Registry ? Base : Base + L"Main"; }
  String Items() const { return Base + L"Items"; }
  String Bar(int N) const;
  String SubItem(const String& Name) const { return Base + L"SubItem_" + Name; }
  String Link(const String& Section, int K) const;
};

// --- The stored values ---------------------------------------------------------------------
// A store of sections and keys as the runtime's ini classes read it: a missing
// key answers the default, an unreadable one too.
class TdxBarLayoutSource {
 public:
  virtual ~TdxBarLayoutSource() = default;
  virtual bool SectionExists(const String& Section) const = 0;
  virtual bool ValueExists(const String& Section, const String& Key) const = 0;
  virtual String ReadString(const String& Section, const String& Key, const String& Default) const = 0;
  virtual int ReadInteger(const String& Section, const String& Key, int Default) const = 0;
  virtual bool ReadBool(const String& Section, const String& Key, bool Default) const = 0;
  // The bytes of a binary value (ini: hexadecimal digits, two per byte); empty when none.
  virtual std::vector<uint8_t> ReadBinary(const String& Section, const String& Key) const = 0;
};

// The defined bits of a link's user overrides: caption 1, glyph 2, paint style 4, width 8.
constexpr int dxBarUserDefineMask = 0x0F;
// The view levels a link can have: four bits.
constexpr int dxBarViewLevelsMask = 0x0F;

struct TdxBarLayoutLink {
  String ItemName;
  bool BeginGroup = false;
  int UserDefine = 0;
  String UserCaption;
  int UserPaintStyle = 0;  // psStandard .. psCaptionGlyph
  int UserWidth = 100;
  std::vector<uint8_t> UserGlyph;  // registry only: a bitmap stream
  // Bar links only (kept empty for sub items).
  std::optional<int> ButtonGroup, Position, ViewLevels;
  bool Visible = true;
  // Read only with the recent-items keys.
  std::optional<int> UseCount, RecentIndex;
  bool MostRecentlyUsed = true;
};

struct TdxBarLayoutBar {
  std::optional<String> Caption;
  String DockControl, DockedDockControl;  // name paths; empty: none
  std::optional<int> DockedDockingStyle, DockedLeft, DockedTop, DockingStyle, FloatClientHeight, FloatClientWidth,
      FloatLeft, FloatTop, Row;
  std::optional<bool> OneOnRow;
  bool Visible = false;
  std::vector<TdxBarLayoutLink> Links;
};

struct TdxBarLayoutSubItem {
  String Name;
  bool Stored = false;  // "ItemLinkCount" read 0 or more
  std::vector<TdxBarLayoutLink> Links;
};

struct TdxBarLayout {
  std::optional<bool> MenusShowRecentItemsFirst, ShowFullMenusAfterDelay, LargeIcons, ShowHint, ShowShortCutInHint;
  std::optional<int> MenuAnimations;  // maNone .. maFade
  // "ItemCount" 0 or more: the item list is stored, and NewItems names the
  // program's items it did not know (their links survive the reading).
  bool ItemsStored = false;
  std::vector<String> NewItems;
  std::vector<TdxBarLayoutBar> Bars;
  std::vector<TdxBarLayoutSubItem> SubItems;
};

// What the reader needs of the manager.
struct TdxBarLayoutQuery {
  bool RecentKeys = false;  // the effective style is not the standard one
  std::vector<String> ItemNames;
  std::vector<String> SubItemNames;  // the named sub items, in item order
};

// Reads a stored layout: bars 0 to "BarCount" - 1 while their sections exist,
// each bar's and sub item's links while theirs exist.
TdxBarLayout dxBarReadLayout(const TdxBarLayoutSource& Source, const TdxBarLayoutNames& Names,
                             const TdxBarLayoutQuery& Query);
// Bar section N.
TdxBarLayoutBar dxBarReadLayoutBar(const TdxBarLayoutSource& Source, const TdxBarLayoutNames& Names, int N,
                                   bool RecentKeys);
// One link section; for a sub item's link BarLink is false.
TdxBarLayoutLink dxBarReadLayoutLink(const TdxBarLayoutSource& Source, const TdxBarLayoutNames& Names,
                                     const String& Section, bool BarLink, bool RecentKeys);
// The links of a bar or sub-item section.
std::vector<TdxBarLayoutLink> dxBarReadLayoutLinks(const TdxBarLayoutSource& Source, const TdxBarLayoutNames& Names,
                                                   const String& Section, int Count, bool BarLink, bool RecentKeys);
// How many numbered sections to read: Stored, but never past the first of
// Section(0 .. Stored - 1) that does not exist.
template <class F>
int dxBarLayoutPresentCount(int Stored, F SectionExists) {
  int n = 0;
  while (n < Stored && SectionExists(n)) ++n;
  return n;
}
// "UserDefine": in ini mode a value of exactly one character is that digit's
// decimal value; otherwise (and always in the registry) the first byte of the
// binary value. Only the defined bits are kept.
int dxBarDecodeUserDefine(const String& IniText, bool Registry, const std::vector<uint8_t>& Binary);
// The first snapshot bar whose "Caption" equals Caption exactly; -1 when none.
int dxBarFindLayoutBar(const TdxBarLayoutSource& Source, const TdxBarLayoutNames& Names, const String& Caption);
