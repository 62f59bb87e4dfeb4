// The entries of the customizing pop-up of a link: which actions a link
// offers, which the bar kind hides, and what each offered action puts into
// the menu (caption, style, group start, enabled and down states). Kept apart
// from the windows so the whole table is one function of the action bits and
// the link's state.
#pragma once

#include <cstdint>
#include <vector>

#include "System.h"
#include "Units.h"

// The bits of a selectable object's supported customizing actions.
enum TdxBarCustomizingAction {
  dxcaReset = 0,
  dxcaDelete = 1,
  dxcaDeleteItem = 2,
  dxcaDeleteLink = 3,
  dxcaName = 4,
  dxcaPaintStyle = 5,
  dxcaPosition = 6,
  dxcaViewLevels = 7,
  dxcaButtonGroup = 8,
  dxcaDistributed = 9,
  dxcaBeginGroup = 10,
  dxcaVisible = 11,
  dxcaMostRecentlyUsed = 12
};
constexpr int dxBarCustomizingActionCount = 13;
constexpr uint16_t dxBarActionBit(TdxBarCustomizingAction A) { return uint16_t(1u << A); }

// What the design helpers hide: the base hides paint style, position, view
// levels, button group, distributed and most recently used; toolbars keep the
// paint styles; menus keep most recently used.
constexpr uint16_t dxBarHiddenActionsDefault = 0x13E0;
constexpr uint16_t dxBarHiddenActionsToolbar = 0x13C0;
constexpr uint16_t dxBarHiddenActionsSubMenu = 0x03E0;
inline uint16_t dxBarFilterActions(uint16_t Actions, uint16_t Hidden) { return uint16_t(Actions & ~Hidden); }

// The values of the button-group sub item after the three positions.
constexpr int dxBarButtonGroupGroup = 3;
constexpr int dxBarButtonGroupUngroup = 4;
// The nine view-level entries: 0..3 one level each, 4 all, 5..8 one level only.
constexpr int dxBarViewLevelAll = 4;
constexpr int dxBarViewLevelOnlyFirst = 5;

enum TdxBarCustomizingEntryKind {
  dxcekButton,   // a plain button
  dxcekCheck,    // a button with the checked style
  dxcekRadio,    // a checked-style button in the paint-style group
  dxcekEdit,     // the name entry
  dxcekSubItem   // a sub item; the entries of Level 1 that follow are its own
};

// Entries captioned by an enumeration's value names rather than by a text.
enum TdxBarCustomizingEntryNames { dxcenText, dxcenPosition, dxcenButtonGroup, dxcenViewLevel };

// What the entries of one link show.
struct TdxBarCustomizingLinkState {
  bool DesignTime = false;
  bool CanDeleteSelection = true;  // the deletable selection is not empty
  bool CanDeleteItem = true;       // the link's item can be deleted with its links
  bool IsFirstLink = false;        // the first link of its collection
  bool AllowsPaintStyle = true;    // the item supports paint styles
  int PaintStyle = 0;              // the link's user paint style, 0..3
  int Position = 0;                // 0..2
  int ButtonGroup = 0;             // 0..2
  unsigned ViewLevels = 0xF;       // bits 0..3
  bool ShowsAllViewLevels = false;
  bool Distributed = true, BeginGroup = false, Visible = true, MostRecentlyUsed = true;
};

struct TdxBarCustomizingEntry {
  TdxBarCustomizingAction Action = dxcaReset;
  int Value = 0;
  TdxBarCustomizingEntryKind Kind = dxcekButton;
  // The text, unless Names says the value's enumeration name is the caption.
  const TResStringRec* Caption = nullptr;
  TdxBarCustomizingEntryNames Names = dxcenText;
  bool OnlySuffix = false;  // a view level followed by " ONLY"
  int Level = 0;            // 1: inside the sub item before it
  uint16_t ShortCut = 0;
  bool BeginGroup = false, Enabled = true, Down = false;
  bool KeepsMenuOpen = false;  // a click does not close the menu
  int GroupIndex = 0;
};

// The entries for the actions present in Actions, bit 0 first.
std::vector<TdxBarCustomizingEntry> dxBarCustomizingEntries(uint16_t Actions, const TdxBarCustomizingLinkState& State);
// The down state of view-level entry Value (0..8) for a set of levels.
bool dxBarViewLevelEntryDown(int Value, unsigned Levels, bool ShowsAllViewLevels);
// The levels after a click on view-level entry Value: 0..3 toggle one, 4 all, 5..8 just one.
unsigned dxBarViewLevelsAfterClick(int Value, unsigned Levels);
// An entry's tag: the action in the high word, the value in the low word.
inline intptr_t dxBarCustomizingTag(int Action, int Value) { return intptr_t((Action << 16) | (Value & 0xFFFF)); }
inline int dxBarCustomizingTagAction(intptr_t Tag) { return int((Tag >> 16) & 0xFFFF); }
inline int dxBarCustomizingTagValue(intptr_t Tag) { return int(Tag & 0xFFFF); }
