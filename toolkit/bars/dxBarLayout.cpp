// The reading of a stored bar layout into plain values.
#include "dxBarLayout.h"

#include "SysUtils.h"

namespace {

// An ordinal of a type of Count values, or nothing when the store holds another.
std::optional<int> Ordinal(const TdxBarLayoutSource& S, const String& Section, const String& Key, int Count) {
  // Asking for existence first keeps a missing key apart from a stored value, so the caller can
  // leave its current setting alone.
  if (!S.ValueExists(Section, Key)) return std::nullopt;
  // The default -1 lies outside every ordinal range, so an unreadable value is dropped by the same
  // test as one that is too large. With Count 3, only 0, 1 and 2 pass.
  const int value = S.ReadInteger(Section, Key, -1);
  if (value < 0 || value >= Count) return std::nullopt;
  return value;
}

std::optional<int> Integer(const TdxBarLayoutSource& S, const String& Section, const String& Key) {
  if (!S.ValueExists(Section, Key)) return std::nullopt;
  // Unlike Ordinal, a key that exists but cannot be read yields 0 here, not an empty result.
  return S.ReadInteger(Section, Key, 0);
}

std::optional<bool> Boolean(const TdxBarLayoutSource& S, const String& Section, const String& Key) {
  if (!S.ValueExists(Section, Key)) return std::nullopt;
  return S.ReadBool(Section, Key, false);
}

}  // namespace

String TdxBarLayoutNames::Bar(int N) const { return Base + L"Bar" + IntToStr(N); }

// Nests the link below its owner's section: link 2 of bar 0 is "Form1.BarManager1.Bar0.ItemLink2"
// in ini mode, while the registry form joins the parts with a backslash.
String TdxBarLayoutNames::Link(const String& Section, int K) const {
  return Section + Delimiter() + L"ItemLink" + IntToStr(K);
}

int dxBarDecodeUserDefine(const String& IniText, bool Registry, const std::vector<uint8_t>& Binary) {
  int value = 0;
  if (!Registry && IniText.size() == 1) {
    const wchar_t c = IniText[0];
    // A single character settles the value even when it is no digit: "5" gives 5, "A" gives 0, and
    // Binary is not consulted. Two characters such as "0F" take the binary branch and give 15.
    value = c >= L'0' && c <= L'9' ? c - L'0' : 0;
  } else if (!Binary.empty()) {
    value = Binary[0];
  }
  return value & dxBarUserDefineMask;
}

TdxBarLayoutLink dxBarReadLayoutLink(const TdxBarLayoutSource& S, const TdxBarLayoutNames& Names,
                                     const String& L, bool BarLink, bool RecentKeys) {
  TdxBarLayoutLink link;
  link.ItemName = S.ReadString(L, L"ItemName", String());
  // A link without an item name comes back with its defaults, and none of its other keys are read.
  if (link.ItemName.empty()) return link;
  link.BeginGroup = S.ReadBool(L, L"BeginGroup", false);
  const String text = Names.Registry ? String() : S.ReadString(L, L"UserDefine", String());
  std::vector<uint8_t> binary;
  // The binary form is fetched just where dxBarDecodeUserDefine would look at it: in the registry,
  // or when the ini text is not exactly one character long.
  if (Names.Registry || text.size() != 1) binary = S.ReadBinary(L, L"UserDefine");
  link.UserDefine = dxBarDecodeUserDefine(text, Names.Registry, binary);
  // Each override is read only if its bit is set. UserDefine 5 (1 + 4) reads the caption and the
  // paint style and leaves the width at 100, even if a "UserWidth" key is stored.
  if (link.UserDefine & 1) link.UserCaption = S.ReadString(L, L"UserCaption", String());
  if (link.UserDefine & 4) link.UserPaintStyle = Ordinal(S, L, L"UserPaintStyle", 4).value_or(0);
  if (link.UserDefine & 8) link.UserWidth = S.ReadInteger(L, L"UserWidth", 100);
  if (Names.Registry && (link.UserDefine & 2)) link.UserGlyph = S.ReadBinary(L, L"UserGlyph");
  if (BarLink) {
    link.ButtonGroup = Ordinal(S, L, L"ButtonGroup", 3);
    link.Position = Ordinal(S, L, L"Position", 3);
    const std::vector<uint8_t> levels = S.ReadBinary(L, L"ViewLevels");
    // A stored byte of 0 gives a ViewLevels of 0, which differs from the empty optional left when
    // nothing is stored.
    if (!levels.empty()) link.ViewLevels = levels[0] & dxBarViewLevelsMask;
    link.Visible = S.ReadBool(L, L"Visible", true);
  }
  if (RecentKeys) {
    link.UseCount = S.ReadInteger(L, L"UseCount", 0);
    link.RecentIndex = S.ReadInteger(L, L"RecentIndex", -1);
  }
  // Read whatever RecentKeys says, unlike the two values above.
  link.MostRecentlyUsed = S.ReadBool(L, L"MostRecentlyUsed", true);
  return link;
}

std::vector<TdxBarLayoutLink> dxBarReadLayoutLinks(const TdxBarLayoutSource& S, const TdxBarLayoutNames& Names,
                                                   const String& Section, int Count, bool BarLink, bool RecentKeys) {
  // Count comes from the store, so it is cut to the unbroken run of existing sections before
  // anything is reserved: a count of 1000000 with sections 0 to 2 gives 3. Zero or a negative
  // count gives no links.
  const int n =
      dxBarLayoutPresentCount(Count, [&](int K) { return S.SectionExists(Names.Link(Section, K)); });
  std::vector<TdxBarLayoutLink> links;
  links.reserve(size_t(n));
  // A link with an empty name is still pushed, so index k in the result remains the number of the
  // stored section.
  for (int k = 0; k < n; ++k) links.push_back(dxBarReadLayoutLink(S, Names, Names.Link(Section, k), BarLink, RecentKeys));
  return links;
}

TdxBarLayoutBar dxBarReadLayoutBar(const TdxBarLayoutSource& S, const TdxBarLayoutNames& Names, int N,
                                   bool RecentKeys) {
  const String b = Names.Bar(N);
  TdxBarLayoutBar bar;
  // Tells a bar stored without a caption from one stored with an empty caption.
  if (S.ValueExists(b, L"Caption")) bar.Caption = S.ReadString(b, L"Caption", String());
  bar.DockControl = S.ReadString(b, L"DockControl", String());
  bar.DockedDockControl = S.ReadString(b, L"DockedDockControl", String());
  bar.DockedDockingStyle = Ordinal(S, b, L"DockedDockingStyle", 5);
  bar.DockedLeft = Integer(S, b, L"DockedLeft");
  bar.DockedTop = Integer(S, b, L"DockedTop");
  bar.DockingStyle = Ordinal(S, b, L"DockingStyle", 5);
  bar.FloatClientHeight = Integer(S, b, L"FloatClientHeight");
  bar.FloatClientWidth = Integer(S, b, L"FloatClientWidth");
  bar.FloatLeft = Integer(S, b, L"FloatLeft");
  bar.FloatTop = Integer(S, b, L"FloatTop");
  bar.OneOnRow = Boolean(S, b, L"OneOnRow");
  bar.Row = Integer(S, b, L"Row");
  bar.Visible = S.ReadBool(b, L"Visible", false);
  bar.Links = dxBarReadLayoutLinks(S, Names, b, S.ReadInteger(b, L"ItemLinkCount", 0), true, RecentKeys);
  return bar;
}

TdxBarLayout dxBarReadLayout(const TdxBarLayoutSource& S, const TdxBarLayoutNames& Names,
                             const TdxBarLayoutQuery& Query) {
  TdxBarLayout layout;
  const String main = Names.Main();
  if (Query.RecentKeys) {
    layout.MenusShowRecentItemsFirst = Boolean(S, main, L"MenusShowRecentItemsFirst");
    layout.ShowFullMenusAfterDelay = Boolean(S, main, L"ShowFullMenusAfterDelay");
  }
  layout.LargeIcons = Boolean(S, main, L"LargeIcons");
  layout.MenuAnimations = Ordinal(S, main, L"MenuAnimations", 5);
  layout.ShowHint = Boolean(S, main, L"ShowHint");
  layout.ShowShortCutInHint = Boolean(S, main, L"ShowShortCutInHint");
  const int barCount = S.ReadInteger(main, L"BarCount", 0);

  const String items = Names.Items();
  // The default -1 separates a store with no item list from one whose list has zero items. Only in
  // the second case are the program's items compared with it; an item whose key is absent or false
  // then counts as new.
  layout.ItemsStored = S.ReadInteger(items, L"ItemCount", -1) >= 0;
  if (layout.ItemsStored)
    for (const String& name : Query.ItemNames)
      if (!S.ReadBool(items, name, false)) layout.NewItems.push_back(name);

  const int bars = dxBarLayoutPresentCount(barCount, [&](int N) { return S.SectionExists(Names.Bar(N)); });
  layout.Bars.reserve(size_t(bars));
  for (int n = 0; n < bars; ++n) layout.Bars.push_back(dxBarReadLayoutBar(S, Names, n, Query.RecentKeys));

  // Every queried name gets an entry, in query order, even when the store has nothing for it;
  // Stored then stays false and Links empty. A stored count of 0 gives Stored true with no links,
  // so the two cases can be told apart.
  for (const String& name : Query.SubItemNames) {
    TdxBarLayoutSubItem sub;
    sub.Name = name;
    const String section = Names.SubItem(name);
    const int count = S.ReadInteger(section, L"ItemLinkCount", -1);
    sub.Stored = count >= 0;
    if (sub.Stored) sub.Links = dxBarReadLayoutLinks(S, Names, section, count, false, Query.RecentKeys);
    layout.SubItems.push_back(std::move(sub));
  }
  return layout;
}

// Looks only at bars that dxBarReadLayout would also reach, so the result is a valid index into
// the Bars of a layout read from the same store. A bar with no "Caption" key compares as an empty
// string, and of several equal captions the lowest number wins.
int dxBarFindLayoutBar(const TdxBarLayoutSource& S, const TdxBarLayoutNames& Names, const String& Caption) {
  const int count = S.ReadInteger(Names.Main(), L"BarCount", 0);
  const int present = dxBarLayoutPresentCount(count, [&](int N) { return S.SectionExists(Names.Bar(N)); });
  for (int n = 0; n < present; ++n)
    if (S.ReadString(Names.Bar(n), L"Caption", String()) == Caption) return n;
  return -1;
}
