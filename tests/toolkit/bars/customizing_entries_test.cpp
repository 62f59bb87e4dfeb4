// The customizing pop-up's entries as one function of the action bits, the
// hidden masks of the bar kinds and the link's state.
#include <gtest/gtest.h>

#include "dxBarCustomizingEntries.h"
#include "dxBarStrs.h"

namespace {

// Item answers: the run-time set (reset, delete the link, name, begin a group)
// plus a button's paint style; the design-time set of a button.
constexpr uint16_t kRunTimeButton = 1049 | 0x20;
// 7903 is 0x1EDF, which lacks just bits 0x20 and 0x100, so the result is 0x1FFF: the same thirteen
// bits that the "nothing hidden, every action" case passes. What the design-time rows leave out
// therefore comes from the hidden mask alone.
constexpr uint16_t kDesignTimeButton = 7903 | 0x120;

// One line per entry: its identifier (or the enumeration it is named by and
// its value), "|" before it when it starts a group, ">" when inside a sub item.
std::vector<std::string> Describe(const std::vector<TdxBarCustomizingEntry>& Entries) {
  // Captures order, grouping, nesting and naming. Enabled, Down, ShortCut and Kind are not in the
  // text, so a change to those has to be checked in StatesFollowTheLink.
  std::vector<std::string> out;
  for (const TdxBarCustomizingEntry& e : Entries) {
    std::string s = e.BeginGroup ? "|" : "";
    // The group mark is written before the level mark, so a nested entry that starts a group reads
    // "|>BUTTONGROUP", never ">|".
    if (e.Level) s += ">";
    if (e.Caption) {
      for (const wchar_t* p = e.Caption->Identifier + 10; *p; ++p) s += char(*p);  // after "dxSBAR_CP_"
    } else {
      // Entries without a caption are told apart by enumeration and value, as in "pos1". Whatever
      // is neither a position nor a button group falls through to "ivl", so a further enumeration
      // would need its own prefix here.
      s += e.Names == dxcenPosition ? "pos" : e.Names == dxcenButtonGroup ? "bgp" : "ivl";
      s += std::to_string(e.Value);
      if (e.OnlySuffix) s += "only";
    }
    out.push_back(s);
  }
  return out;
}

TEST(BarCustomizingEntriesTest, EntriesOfRunTimeAndDesignTimeLinks) {
  // The same action can appear under different captions: the name edit reads NAME at run time and
  // CAPTION at design time, which is why each case sets DesignTime as well as the bits.
  struct {
    const char* Name;
    uint16_t Actions, Hidden;
    bool DesignTime;
    std::vector<std::string> Expected;
  } cases[] = {
      {"run time, toolbar", kRunTimeButton, dxBarHiddenActionsToolbar, false,
       {"RESET", "DELETE", "|NAME", "|DEFAULTSTYLE", "TEXTONLYALWAYS", "TEXTONLYINMENUS", "IMAGEANDTEXT",
        "|BEGINAGROUP"}},
      {"run time, menu row", kRunTimeButton, dxBarHiddenActionsSubMenu, false,
       {"RESET", "DELETE", "|NAME", "|BEGINAGROUP"}},
      {"design time, menu row", kDesignTimeButton, dxBarHiddenActionsSubMenu, true,
       {"RESET", "DELETE", "DELETEITEM", "DELETELINK", "|CAPTION", "|BEGINAGROUP", "VISIBLE",
        "MOSTRECENTLYUSED"}},
      {"design time, toolbar", kDesignTimeButton, dxBarHiddenActionsToolbar, true,
       {"RESET", "DELETE", "DELETEITEM", "DELETELINK", "|CAPTION", "|DEFAULTSTYLE", "TEXTONLYALWAYS",
        "TEXTONLYINMENUS", "IMAGEANDTEXT", "|BEGINAGROUP", "VISIBLE"}},
      {"nothing hidden, every action", 0x1FFF, 0, true,
       {"RESET", "DELETE", "DELETEITEM", "DELETELINK", "|CAPTION", "|DEFAULTSTYLE", "TEXTONLYALWAYS",
        "TEXTONLYINMENUS", "IMAGEANDTEXT", "POSITIONMENU", ">pos0", ">pos1", ">pos2", "VIEWLEVELSMENU",
        ">ivl5only", ">ivl6only", ">ivl7only", ">ivl8only", "BUTTONGROUPMENU", ">bgp0", ">bgp1", ">bgp2",
        "|>BUTTONGROUP", ">BUTTONUNGROUP", "DISTRIBUTED", "|BEGINAGROUP", "VISIBLE", "MOSTRECENTLYUSED"}},
      {"visible starts the group without begin-a-group", 0x0800, 0, false, {"|VISIBLE"}},
      {"the base helper hides all but the plain actions", kDesignTimeButton, dxBarHiddenActionsDefault, true,
       {"RESET", "DELETE", "DELETEITEM", "DELETELINK", "|CAPTION", "|BEGINAGROUP", "VISIBLE"}},
  };
  for (const auto& c : cases) {
    // A fresh state per case keeps every field but DesignTime at its default. ShowsAllViewLevels
    // is one of them, and the full case accordingly lists only view levels 5 to 8.
    TdxBarCustomizingLinkState state;
    state.DesignTime = c.DesignTime;
    // Hidden bits are removed before the entries are built, so a group mark moves to the first
    // entry that is left.
    EXPECT_EQ(Describe(dxBarCustomizingEntries(dxBarFilterActions(c.Actions, c.Hidden), state)), c.Expected)
        << c.Name;
  }
}

TEST(BarCustomizingEntriesTest, StatesFollowTheLink) {
  TdxBarCustomizingLinkState state;
  state.DesignTime = true;
  state.CanDeleteSelection = false;
  state.CanDeleteItem = false;
  state.IsFirstLink = true;
  state.AllowsPaintStyle = false;
  state.PaintStyle = 2;
  state.Position = 1;
  state.ButtonGroup = 2;
  state.Distributed = false;
  state.BeginGroup = true;
  state.Visible = false;
  state.MostRecentlyUsed = true;
  // The mask goes in unfiltered, so every entry looked up below exists whatever a kind of bar
  // would hide.
  const auto entries = dxBarCustomizingEntries(0x1FFF, state);
  // Level separates nested entries from top-level ones, and sub items are skipped so that a menu's
  // parent is not taken for one of its choices. A miss records a failure and returns the first
  // entry, because ASSERT macros cannot be used in a lambda that returns a value.
  auto find = [&](TdxBarCustomizingAction A, int Value, int Level) -> const TdxBarCustomizingEntry& {
    for (const auto& e : entries)
      if (e.Action == A && e.Value == Value && e.Level == Level && e.Kind != dxcekSubItem) return e;
    ADD_FAILURE() << "no entry " << A << "/" << Value;
    return entries.front();
  };
  EXPECT_FALSE(find(dxcaDelete, 0, 0).Enabled);
  EXPECT_EQ(find(dxcaDelete, 0, 0).ShortCut, 0x2E);
  EXPECT_FALSE(find(dxcaDeleteItem, 0, 0).Enabled);
  EXPECT_EQ(find(dxcaDeleteItem, 0, 0).ShortCut, 0x402E);
  // Enabled and Down are independent: all four styles are disabled, yet style 2 still shows as
  // chosen.
  for (int v = 0; v < 4; ++v) {
    EXPECT_FALSE(find(dxcaPaintStyle, v, 0).Enabled);
    EXPECT_EQ(find(dxcaPaintStyle, v, 0).Down, v == 2);
    EXPECT_EQ(find(dxcaPaintStyle, v, 0).GroupIndex, -1000);
  }
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(find(dxcaPosition, v, 1).Down, v == 1);
    EXPECT_EQ(find(dxcaButtonGroup, v, 1).Down, v == 2);
  }
  EXPECT_FALSE(find(dxcaDistributed, 0, 0).Down);
  EXPECT_FALSE(find(dxcaBeginGroup, 0, 0).Enabled) << "the first link cannot begin a group";
  EXPECT_TRUE(find(dxcaBeginGroup, 0, 0).Down);
  EXPECT_FALSE(find(dxcaVisible, 0, 0).Down);
  EXPECT_TRUE(find(dxcaMostRecentlyUsed, 0, 0).Down);
  EXPECT_EQ(find(dxcaName, 0, 0).Kind, dxcekEdit);
}

TEST(BarCustomizingEntriesTest, ViewLevelEntries) {
  TdxBarCustomizingLinkState state;
  state.ShowsAllViewLevels = true;
  // 0x5 has bits 0 and 2 set, so values 0 and 2 are down. Value 4 stays up because not all four
  // levels are set, and 5 to 8 stay up because more than one is.
  state.ViewLevels = 0x5;
  std::vector<std::string> lines;
  for (const auto& e : dxBarCustomizingEntries(dxBarActionBit(dxcaViewLevels), state)) {
    if (e.Kind == dxcekSubItem) continue;
    EXPECT_TRUE(e.KeepsMenuOpen);
    lines.push_back(std::to_string(e.Value) + (e.BeginGroup ? "|" : "") + (e.Down ? "d" : ""));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"0d", "1", "2d", "3", "4|", "5|", "6", "7", "8"}));

  // Values 0 to 3 toggle their own bit (3 turns 0x1 into 0x9), 4 sets all four, and 5 to 8 leave
  // just bit Value - 5, so 8 turns 0x3 into 0x8.
  struct {
    int Value;
    unsigned Before, After;
  } clicks[] = {{0, 0xF, 0xE}, {3, 0x1, 0x9}, {4, 0x2, 0xF}, {5, 0xF, 0x1}, {8, 0x3, 0x8}};
  for (const auto& c : clicks) EXPECT_EQ(dxBarViewLevelsAfterClick(c.Value, c.Before), c.After) << c.Value;
  EXPECT_TRUE(dxBarViewLevelEntryDown(6, 0x2, false));
  EXPECT_FALSE(dxBarViewLevelEntryDown(6, 0x3, false)) << "ONLY is down for exactly its level";
  EXPECT_FALSE(dxBarViewLevelEntryDown(1, 0x2, false)) << "single levels show only with all nine";
}

TEST(BarCustomizingEntriesTest, TagsHoldActionAndValue) {
  // The action sits above the low sixteen bits and the value within them: 8 * 0x10000 + 4 =
  // 0x80004. The literals pin the numbering of both enumerations too, so renumbering either one
  // fails here.
  const intptr_t tag = dxBarCustomizingTag(dxcaButtonGroup, dxBarButtonGroupUngroup);
  EXPECT_EQ(tag, 0x80004);
  EXPECT_EQ(dxBarCustomizingTagAction(tag), 8);
  EXPECT_EQ(dxBarCustomizingTagValue(tag), 4);
}

}  // namespace
