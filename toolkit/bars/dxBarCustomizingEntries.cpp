/*
 * Turns a link's action bits and state into the flat list of menu entries that its customizing
 * pop-up shows. dxBarCustomizingEntries walks the bits from 0 upwards and lets a TBuilder append
 * to one shared vector, so bit order is menu order. A sub item is not nested: its entries follow
 * it directly with Level 1, and nothing may be appended between them. The view-level functions
 * hold the rules for what is checked and what a click yields; they keep no state.
 */
#include "dxBarCustomizingEntries.h"

#include "dxBarStrs.h"

namespace {

constexpr uint16_t kDelete = 0x2E;        // the Delete key
constexpr uint16_t kCtrl = 0x4000;        // the shortcut's Ctrl bit
constexpr int kPaintStyleGroup = -1000;   // the radio group of the paint styles

struct TBuilder {
  std::vector<TdxBarCustomizingEntry>& Entries;
  TdxBarCustomizingAction Action;

  // The returned reference points into Entries, and the next Add may reallocate the vector. Finish
  // setting an entry before adding another.
  TdxBarCustomizingEntry& Add(TdxBarCustomizingEntryKind Kind, const TResStringRec* Caption, int Value = 0) {
    TdxBarCustomizingEntry e;
    e.Action = Action;
    e.Kind = Kind;
    e.Caption = Caption;
    e.Value = Value;
    Entries.push_back(e);
    return Entries.back();
  }
  // One checked entry per value of an enumeration, inside the sub item before them.
  void AddNamed(TdxBarCustomizingEntryNames Names, int Count, int Current) {
    for (int v = 0; v < Count; ++v) {
      TdxBarCustomizingEntry& e = Add(dxcekCheck, nullptr, v);
      e.Names = Names;
      e.Level = 1;
      e.Down = v == Current;
    }
  }
};

void AddViewLevels(TBuilder& B, const TdxBarCustomizingLinkState& S) {
  // Without ShowsAllViewLevels the loop starts at 5, so only the four "one level only" entries
  // appear; with it all nine do.
  const int first = S.ShowsAllViewLevels ? 0 : dxBarViewLevelOnlyFirst;
  for (int v = first; v <= 8; ++v) {
    TdxBarCustomizingEntry& e = v == dxBarViewLevelAll ? B.Add(dxcekButton, &dxSBAR_CP_ALLVIEWLEVELS, v)
                                                       : B.Add(dxcekCheck, nullptr, v);
    if (v != dxBarViewLevelAll) {
      e.Names = dxcenViewLevel;
      e.OnlySuffix = v >= dxBarViewLevelOnlyFirst;
    }
    e.Level = 1;
    e.KeepsMenuOpen = true;
    // Entry 5 needs a separator only when entries 0 to 4 stand above it; otherwise it is the first
    // one in the sub item.
    e.BeginGroup = v == dxBarViewLevelAll || (S.ShowsAllViewLevels && v == dxBarViewLevelOnlyFirst);
    e.Down = dxBarViewLevelEntryDown(v, S.ViewLevels, S.ShowsAllViewLevels);
  }
}

}  // namespace

bool dxBarViewLevelEntryDown(int Value, unsigned Levels, bool ShowsAllViewLevels) {
  // Single levels count as checked only while their entries are on show, whatever Levels holds.
  if (Value >= 0 && Value < dxBarViewLevelAll) return ShowsAllViewLevels && (Levels & (1u << Value)) != 0;
  // Checked only when the set is exactly this one level: value 7 tests for 1 << 2, so Levels 0x4
  // matches and 0x6 does not.
  if (Value >= dxBarViewLevelOnlyFirst && Value <= 8) return (Levels & 0xF) == 1u << (Value - dxBarViewLevelOnlyFirst);
  return false;
}

unsigned dxBarViewLevelsAfterClick(int Value, unsigned Levels) {
  // Toggles one bit and leaves the others: value 2 turns 0xF into 0xB. Toggling the last set level
  // gives 0, an empty set.
  if (Value >= 0 && Value < dxBarViewLevelAll) return (Levels ^ (1u << Value)) & 0xF;
  if (Value == dxBarViewLevelAll) return 0xF;
  if (Value >= dxBarViewLevelOnlyFirst && Value <= 8) return 1u << (Value - dxBarViewLevelOnlyFirst);
  return Levels & 0xF;
}

std::vector<TdxBarCustomizingEntry> dxBarCustomizingEntries(uint16_t Actions, const TdxBarCustomizingLinkState& S) {
  std::vector<TdxBarCustomizingEntry> entries;
  for (int bit = 0; bit < dxBarCustomizingActionCount; ++bit) {
    if (!(Actions & (1u << bit))) continue;
    // A new builder for each bit stamps that action on everything added below, sub item and
    // children alike, while all builders share the one vector.
    TBuilder b{entries, TdxBarCustomizingAction(bit)};
    switch (bit) {
      case dxcaReset: b.Add(dxcekButton, &dxSBAR_CP_RESET); break;
      case dxcaDelete: {
        TdxBarCustomizingEntry& e = b.Add(dxcekButton, &dxSBAR_CP_DELETE);
        e.ShortCut = kDelete;
        e.Enabled = S.CanDeleteSelection;
        break;
      }
      case dxcaDeleteItem: {
        TdxBarCustomizingEntry& e = b.Add(dxcekButton, &dxSBAR_CP_DELETEITEM);
        e.ShortCut = kCtrl | kDelete;
        e.Enabled = S.CanDeleteItem;
        break;
      }
      case dxcaDeleteLink: b.Add(dxcekButton, S.DesignTime ? &dxSBAR_CP_DELETELINK : &dxSBAR_CP_DELETE); break;
      case dxcaName: b.Add(dxcekEdit, S.DesignTime ? &dxSBAR_CP_CAPTION : &dxSBAR_CP_NAME).BeginGroup = true; break;
      case dxcaPaintStyle: {
        const TResStringRec* captions[] = {&dxSBAR_CP_DEFAULTSTYLE, &dxSBAR_CP_TEXTONLYALWAYS,
                                           &dxSBAR_CP_TEXTONLYINMENUS, &dxSBAR_CP_IMAGEANDTEXT};
        for (int v = 0; v < 4; ++v) {
          TdxBarCustomizingEntry& e = b.Add(dxcekRadio, captions[v], v);
          e.GroupIndex = kPaintStyleGroup;
          e.BeginGroup = v == 0;
          e.Enabled = S.AllowsPaintStyle;
          // A PaintStyle outside 0 to 3 leaves all four radio entries up.
          e.Down = v == S.PaintStyle;
        }
        break;
      }
      case dxcaPosition:
        b.Add(dxcekSubItem, &dxSBAR_CP_POSITIONMENU);
        b.AddNamed(dxcenPosition, 3, S.Position);
        break;
      case dxcaViewLevels:
        b.Add(dxcekSubItem, &dxSBAR_CP_VIEWLEVELSMENU);
        AddViewLevels(b, S);
        break;
      case dxcaButtonGroup:
        b.Add(dxcekSubItem, &dxSBAR_CP_BUTTONGROUPMENU);
        // Takes values 0 to 2, so the two command buttons below continue with 3 and 4 and a value
        // stays unique within the action.
        b.AddNamed(dxcenButtonGroup, 3, S.ButtonGroup);
        b.Add(dxcekButton, &dxSBAR_CP_BUTTONGROUP, dxBarButtonGroupGroup).Level = 1;
        entries.back().BeginGroup = true;
        b.Add(dxcekButton, &dxSBAR_CP_BUTTONUNGROUP, dxBarButtonGroupUngroup).Level = 1;
        break;
      case dxcaDistributed: b.Add(dxcekCheck, &dxSBAR_CP_DISTRIBUTED).Down = S.Distributed; break;
      case dxcaBeginGroup: {
        TdxBarCustomizingEntry& e = b.Add(dxcekCheck, &dxSBAR_CP_BEGINAGROUP);
        e.Enabled = !S.IsFirstLink;
        e.Down = S.BeginGroup;
        e.BeginGroup = true;
        break;
      }
      case dxcaVisible: {
        TdxBarCustomizingEntry& e = b.Add(dxcekCheck, &dxSBAR_CP_VISIBLE);
        e.Down = S.Visible;
        // Bit 10 comes before bit 11, so an offered "begin a group" entry has already started the
        // group. With Actions 0x0800 this entry starts it; with 0x0C00 it does not.
        e.BeginGroup = !(Actions & dxBarActionBit(dxcaBeginGroup));
        break;
      }
      case dxcaMostRecentlyUsed: b.Add(dxcekCheck, &dxSBAR_CP_MOSTRECENTLYUSED).Down = S.MostRecentlyUsed; break;
    }
  }
  return entries;
}
