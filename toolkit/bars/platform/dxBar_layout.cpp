// The bar layout kept in the registry, an ini file or ini text in a stream:
// which bars exist, where they dock or float, whether they show, the links of
// every bar and named sub item with the user's overrides, and a few manager
// options. Reading goes through the pure reader (dxBarLayout.h) first, so a
// damaged store is read whole before the first bar changes; writing erases
// every section under the base before it writes.
#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "dxBarDock_win.h"
#include "dxBarLayout.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

namespace {

// A runtime ini object seen by the pure reader. Each section's key names are
// read once: a missing key then costs no call to the store (a registry key
// opened per call is what makes a layout slow to read).
class TIniSource : public TdxBarLayoutSource {
 public:
  explicit TIniSource(TCustomIniFile* AFile) : FFile(AFile) {}
  bool SectionExists(const String& Section) const override { return !Keys(Section).empty(); }
  bool ValueExists(const String& Section, const String& Key) const override {
    return Keys(Section).count(AnsiUpperCase(Key)) > 0;
  }
  String ReadString(const String& Section, const String& Key, const String& Default) const override {
    return ValueExists(Section, Key) ? FFile->ReadString(Section, Key, Default) : Default;
  }
  int ReadInteger(const String& Section, const String& Key, int Default) const override {
    return ValueExists(Section, Key) ? FFile->ReadInteger(Section, Key, Default) : Default;
  }
  bool ReadBool(const String& Section, const String& Key, bool Default) const override {
    return ValueExists(Section, Key) ? FFile->ReadBool(Section, Key, Default) : Default;
  }
  std::vector<uint8_t> ReadBinary(const String& Section, const String& Key) const override {
    if (!ValueExists(Section, Key)) return {};
    TMemoryStream stream;
    const int n = FFile->ReadBinaryStream(Section, Key, &stream);
    if (n <= 0) return {};
    const auto* bytes = static_cast<const uint8_t*>(stream.Memory());
    return std::vector<uint8_t>(bytes, bytes + std::min<int64_t>(n, stream.Size()));
  }

 private:
  const std::set<String>& Keys(const String& Section) const {
    const String id = AnsiUpperCase(Section);
    auto found = FKeys.find(id);
    if (found != FKeys.end()) return found->second;
    std::set<String>& keys = FKeys[id];
    TStringList names;
    FFile->ReadSection(Section, &names);
    for (int i = 0; i < names.Count(); ++i) keys.insert(AnsiUpperCase(names.Strings(i)));
    return keys;
  }
  TCustomIniFile* FFile;
  mutable std::map<String, std::set<String>> FKeys;
};

// What the ini-file handlers are told after each read and write.
struct TdxBarIniFileEventData {
  TCustomIniFile* IniFile;
  bool Registry;
  String Base, Delimiter;
};

int UserDefineBits(TdxBarUserDefines Set) {
  int bits = 0;
  for (int i = udCaption; i <= udWidth; ++i)
    if (Set.Contains(TdxBarUserDefine(i))) bits |= 1 << i;
  return bits;
}

TdxBarUserDefines UserDefineSet(int Bits) {
  TdxBarUserDefines set;
  for (int i = udCaption; i <= udWidth; ++i)
    if (Bits & (1 << i)) set.Include(TdxBarUserDefine(i));
  return set;
}

int ViewLevelBits(TdxBarItemViewLevels Set) {
  int bits = 0;
  for (int i = 0; i < 4; ++i)
    if (Set.Contains(TdxBarItemRealViewLevel(i))) bits |= 1 << i;
  return bits;
}

TdxBarItemViewLevels ViewLevelSet(int Bits) {
  TdxBarItemViewLevels set;
  for (int i = 0; i < 4; ++i)
    if (Bits & (1 << i)) set.Include(TdxBarItemRealViewLevel(i));
  return set;
}

void WriteByte(TCustomIniFile* F, const String& Section, const String& Key, int Value) {
  TMemoryStream stream;
  const uint8_t byte = uint8_t(Value);
  stream.WriteBuffer(&byte, 1);
  stream.SetPosition(0);
  F->WriteBinaryStream(Section, Key, &stream);
}

// The name path of a component: its Name, with its owners' in front (each
// followed by ".") up to a form, or until an owner has no name. Stop is an
// owner that needs no naming (the manager's own owner).
String NamePath(TComponent* AComponent, TComponent* Stop) {
  if (!AComponent) return String();
  String path = AComponent->Name();
  if (path.empty()) return path;
  if (AComponent->Owner() == Stop) return path;
  for (TComponent* owner = AComponent->Owner(); owner; owner = owner->Owner()) {
    if (owner->Name().empty()) break;
    path = owner->Name() + L"." + path;
    if (dynamic_cast<TCustomForm*>(owner)) break;
  }
  return path;
}

// A form found by name among the screen's forms.
TComponent* FindGlobalForm(const String& AName) {
  if (!Screen) return nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (SameText(Screen->Forms(i)->Name(), AName)) return Screen->Forms(i);
  return nullptr;
}

bool IsMergeCreated(TdxBar* ABar) { return ABar->CreatedByMerging; }

// The bars a layout numbers: every bar not created by merging, in collection order.
std::vector<TdxBar*> StoredBars(TdxBars* ABars) {
  std::vector<TdxBar*> bars;
  for (int i = 0; i < ABars->Count(); ++i)
    if (!IsMergeCreated(ABars->Items(i))) bars.push_back(ABars->Items(i));
  return bars;
}

template <class T>
bool ValidOrdinal(int Value, T Last) {
  return Value >= 0 && Value <= int(Last);
}

}  // namespace

// --- Names ---------------------------------------------------------------------------------

String TdxBarManager::GetLayoutBase() const {
  String base = Name() + L".";
  for (TComponent* owner = Owner(); owner && !owner->Name().empty(); owner = owner->Owner()) {
    base = owner->Name() + L"." + base;
    if (dynamic_cast<TCustomForm*>(owner)) break;
  }
  return base;
}

// A dock control found by its stored name path: nil when nothing has the name,
// the runtime's invalid-cast error when something else has it.
static TObject* FindDockControlByPath(TdxBarManager* AManager, const String& APath) {
  if (APath.empty()) return nullptr;
  String rest = APath;
  TComponent* root = AManager->Owner();
  if (const size_t dot = rest.find(L'.'); dot != String::npos) {
    const String first = rest.substr(0, dot);
    if (!first.empty()) {
      root = FindGlobalForm(first);
      rest = rest.substr(dot + 1);
    }
  }
  TComponent* found = root;
  size_t start = 0;
  while (found && start <= rest.size()) {
    const size_t dot = rest.find(L'.', start);
    const String part = rest.substr(start, dot == String::npos ? String::npos : dot - start);
    found = found->FindComponent(part);
    if (dot == String::npos) break;
    start = dot + 1;
  }
  if (!found) return nullptr;
  if (!dynamic_cast<TdxBarDockControl*>(found))
    throw EInvalidCast(L"Invalid class typecast: " + APath + L" is not a dock control");
  return found;
}

// --- Writing -------------------------------------------------------------------------------

namespace {

// Every section under Base goes before a layout is written; in the registry the base key too.
void EraseLayoutSections(TCustomIniFile* IniFile, const String& Base, bool Registry) {
  TStringList sections;
  IniFile->ReadSections(&sections);
  for (int i = 0; i < sections.Count(); ++i) {
    const String s = sections.Strings(i);
    if (s.size() >= Base.size() && SameText(s.substr(0, Base.size()), Base)) IniFile->EraseSection(s);
  }
  if (Registry) IniFile->EraseSection(Base);
}

// What a layout writes, taken from the model first and written out second.
// The default-layout snapshot is taken on every form load and mostly never
// read: it keeps only these values (a few numbers a link, each item's name
// once) and makes its ini text when first read, by the same writing code, so
// the text is the one written at once.
struct TLayoutLink {
  int Name;  // into TdxBarLayoutValues::Names
  bool BeginGroup, Visible, MostRecentlyUsed;
  uint8_t UserDefine, ViewLevels;
  int UserPaintStyle, UserWidth, ButtonGroup, Position, UseCount, RecentIndex;
  String UserCaption;
  std::string UserGlyph;  // registry only: the bitmap's stream
};

struct TLayoutLinks {
  bool UseRecent = false;
  std::vector<TLayoutLink> Links;
};

struct TLayoutBar {
  String Caption, Dock, Docked;
  int DockedDockingStyle, DockedLeft, DockedTop, DockingStyle, FloatClientHeight, FloatClientWidth, FloatLeft,
      FloatTop, Row;
  bool OneOnRow, Visible;
  TLayoutLinks Links;
};

class TdxBarLayoutValues : public TObject {
 public:
  bool RecentKeys = false, SavingDefault = false, Registry = false;
  bool MenusShowRecentItemsFirst = false, ShowFullMenusAfterDelay = false, LargeIcons = false, ShowHint = false,
       ShowShortCutInHint = false;
  int MenuAnimations = 0, ItemCount = 0;
  // The manager's items' names in order (empty ones too), then the names of
  // linked items that are not the manager's.
  std::vector<String> Names;
  std::vector<TLayoutBar> Bars;
  std::vector<std::pair<int, TLayoutLinks>> SubItems;  // the sub item's name, its links

  void Take(TdxBarManager* AManager, const std::vector<TdxBar*>& ABars) {
    ItemCount = AManager->ItemCount();
    Names.reserve(size_t(ItemCount));
    // Each linked item's name is found by the item: a table sorted by address.
    FItems.reserve(size_t(ItemCount));
    for (int i = 0; i < ItemCount; ++i) {
      Names.push_back(AManager->Items(i)->Name());
      FItems.emplace_back(AManager->Items(i), i);
    }
    std::sort(FItems.begin(), FItems.end());
    Bars.resize(ABars.size());
    TComponent* stop = AManager->Owner();
    for (size_t n = 0; n < ABars.size(); ++n) {
      TdxBar* bar = ABars[n];
      TLayoutBar& b = Bars[n];
      b.Caption = bar->Caption();
      b.Dock = NamePath(dynamic_cast<TComponent*>(bar->DockControl()), stop);
      b.Docked = NamePath(dynamic_cast<TComponent*>(bar->DockedDockControl()), stop);
      b.DockedDockingStyle = int(bar->DockedDockingStyle());
      b.DockedLeft = bar->DockedLeft();
      b.DockedTop = bar->DockedTop();
      b.DockingStyle = int(bar->DockingStyle());
      b.FloatClientHeight = bar->FloatClientHeight();
      b.FloatClientWidth = bar->FloatClientWidth();
      b.FloatLeft = bar->FloatLeft();
      b.FloatTop = bar->FloatTop();
      b.OneOnRow = bar->OneOnRow();
      b.Row = bar->Row();
      b.Visible = bar->MergedWith() ? bar->VisibleBeforeMerging() : bar->Visible();
      TakeLinks(bar->ItemLinks(), b.Links);
    }
    for (int i = 0; i < ItemCount; ++i)
      if (auto* sub = dynamic_cast<TCustomdxBarSubItem*>(AManager->Items(i)); sub && !sub->Name().empty()) {
        SubItems.emplace_back(i, TLayoutLinks{});
        TakeLinks(sub->ItemLinks(), SubItems.back().second);
      }
    FItems = {};
  }

  void Write(TCustomIniFile* F, const TdxBarLayoutNames& Names_) const {
    const String main = Names_.Main();
    F->WriteInteger(main, L"Version", 55);
    if (RecentKeys) {
      F->WriteBool(main, L"MenusShowRecentItemsFirst", MenusShowRecentItemsFirst);
      F->WriteBool(main, L"ShowFullMenusAfterDelay", ShowFullMenusAfterDelay);
    }
    F->WriteBool(main, L"LargeIcons", LargeIcons);
    F->WriteInteger(main, L"MenuAnimations", MenuAnimations);
    F->WriteBool(main, L"ShowHint", ShowHint);
    F->WriteBool(main, L"ShowShortCutInHint", ShowShortCutInHint);
    F->WriteInteger(main, L"BarCount", int(Bars.size()));

    const String items = Names_.Items();
    F->WriteInteger(items, L"ItemCount", ItemCount);
    for (int i = 0; i < ItemCount; ++i)
      if (!Names[size_t(i)].empty()) F->WriteBool(items, Names[size_t(i)], true);

    // D-123 (a): the written bars are numbered 0 .. BarCount - 1 without the merged ones.
    for (size_t n = 0; n < Bars.size(); ++n) {
      const TLayoutBar& bar = Bars[n];
      const String b = Names_.Bar(int(n));
      F->WriteString(b, L"Caption", bar.Caption);
      if (!bar.Dock.empty()) F->WriteString(b, L"DockControl", bar.Dock);
      if (!bar.Docked.empty()) F->WriteString(b, L"DockedDockControl", bar.Docked);
      F->WriteInteger(b, L"DockedDockingStyle", bar.DockedDockingStyle);
      F->WriteInteger(b, L"DockedLeft", bar.DockedLeft);
      F->WriteInteger(b, L"DockedTop", bar.DockedTop);
      F->WriteInteger(b, L"DockingStyle", bar.DockingStyle);
      F->WriteInteger(b, L"FloatClientHeight", bar.FloatClientHeight);
      F->WriteInteger(b, L"FloatClientWidth", bar.FloatClientWidth);
      F->WriteInteger(b, L"FloatLeft", bar.FloatLeft);
      F->WriteInteger(b, L"FloatTop", bar.FloatTop);
      F->WriteBool(b, L"OneOnRow", bar.OneOnRow);
      F->WriteInteger(b, L"Row", bar.Row);
      F->WriteBool(b, L"Visible", bar.Visible);
      WriteLinks(F, Names_, bar.Links, b, true);
    }
    for (const auto& [name, links] : SubItems)
      WriteLinks(F, Names_, links, Names_.SubItem(Names[size_t(name)]), false);
  }

 private:
  std::vector<std::pair<TdxBarItem*, int>> FItems;  // while taking

  int NameOf(TdxBarItem* AItem) {
    const auto found = std::lower_bound(FItems.begin(), FItems.end(), std::pair<TdxBarItem*, int>(AItem, -1));
    if (found != FItems.end() && found->first == AItem) return found->second;
    Names.push_back(AItem->Name());
    FItems.insert(found, {AItem, int(Names.size()) - 1});
    return int(Names.size()) - 1;
  }

  // The links with a named item that merging did not bring.
  void TakeLinks(TdxBarItemLinks* ALinks, TLayoutLinks& AInto) {
    AInto.UseRecent = ALinks->UseRecentItems();
    AInto.Links.reserve(size_t(ALinks->Count()));
    // Each link's place in the recent order, found by the link: a table sorted by address.
    std::vector<std::pair<TdxBarItemLink*, int>> recent;
    if (RecentKeys && AInto.UseRecent) {
      recent.reserve(size_t(ALinks->RecentCount()));
      for (int i = 0; i < ALinks->RecentCount(); ++i) recent.emplace_back(ALinks->GetRecentLink(i), i);
      std::sort(recent.begin(), recent.end());
    }
    auto recentIndex = [&recent](TdxBarItemLink* L) {
      const auto found = std::lower_bound(recent.begin(), recent.end(), std::pair<TdxBarItemLink*, int>(L, -1));
      return found != recent.end() && found->first == L ? found->second : -1;
    };
    for (int i = 0; i < ALinks->Count(); ++i) {
      TdxBarItemLink* L = ALinks->Links(i);
      if (!L->Item() || L->Item()->Name().empty() || L->MergeOrigin()) continue;
      TLayoutLink& link = AInto.Links.emplace_back();
      link.Name = NameOf(L->Item());
      link.BeginGroup = L->StoredBeginGroup();
      const TdxBarUserDefines defines = L->UserDefine();
      link.UserDefine = uint8_t(UserDefineBits(defines));
      if (defines.Contains(udCaption)) link.UserCaption = L->UserCaption();
      link.UserPaintStyle = int(L->UserPaintStyle());
      link.UserWidth = L->UserWidth();
      if (Registry && defines.Contains(udGlyph) && L->UserGlyph() && !L->UserGlyph()->Empty()) {
        TMemoryStream glyph;
        L->UserGlyph()->SaveToStream(&glyph);
        link.UserGlyph.assign(static_cast<const char*>(glyph.Memory()), size_t(glyph.Size()));
      }
      link.ButtonGroup = int(L->ButtonGroup());
      link.Position = int(L->Position());
      link.ViewLevels = uint8_t(ViewLevelBits(L->ViewLevels()));
      link.Visible = L->Visible();
      link.UseCount = L->UseCount();
      link.RecentIndex = RecentKeys && AInto.UseRecent ? recentIndex(L) : -1;
      link.MostRecentlyUsed = L->MostRecentlyUsed();
    }
  }

  void WriteLinks(TCustomIniFile* F, const TdxBarLayoutNames& Names_, const TLayoutLinks& ALinks,
                  const String& Section, bool BarLinks) const {
    for (size_t k = 0; k < ALinks.Links.size(); ++k) {
      const TLayoutLink& L = ALinks.Links[k];
      const String S = Names_.Link(Section, int(k));
      F->WriteString(S, L"ItemName", Names[size_t(L.Name)]);
      F->WriteBool(S, L"BeginGroup", L.BeginGroup);
      WriteByte(F, S, L"UserDefine", L.UserDefine);
      if (L.UserDefine & (1 << udCaption)) F->WriteString(S, L"UserCaption", L.UserCaption);
      if (L.UserDefine & (1 << udPaintStyle)) F->WriteInteger(S, L"UserPaintStyle", L.UserPaintStyle);
      if (L.UserDefine & (1 << udWidth)) F->WriteInteger(S, L"UserWidth", L.UserWidth);
      if (!L.UserGlyph.empty()) {
        TMemoryStream glyph;
        glyph.WriteBuffer(L.UserGlyph.data(), int32_t(L.UserGlyph.size()));
        glyph.SetPosition(0);
        F->WriteBinaryStream(S, L"UserGlyph", &glyph);
      }
      if (BarLinks) {
        F->WriteInteger(S, L"ButtonGroup", L.ButtonGroup);
        F->WriteInteger(S, L"Position", L.Position);
        WriteByte(F, S, L"ViewLevels", L.ViewLevels);
        F->WriteBool(S, L"Visible", L.Visible);
      }
      if (RecentKeys && ALinks.UseRecent) {
        F->WriteInteger(S, L"UseCount", L.UseCount);
        F->WriteInteger(S, L"RecentIndex", L.RecentIndex);
      }
      if (SavingDefault) F->WriteBool(S, L"MostRecentlyUsed", L.MostRecentlyUsed);
    }
    F->WriteInteger(Section, L"ItemLinkCount", int(ALinks.Links.size()));
  }
};

}  // namespace

// The layout's values as the model holds them now.
std::unique_ptr<TObject> TdxBarManager::TakeLayout(bool Registry) const {
  auto values = std::make_unique<TdxBarLayoutValues>();
  values->RecentKeys = GetPainterStyle() != bmsStandard;
  values->SavingDefault = FState.Contains(bmsSavingDefaultLayout);
  values->Registry = Registry;
  values->MenusShowRecentItemsFirst = MenusShowRecentItemsFirst();
  values->ShowFullMenusAfterDelay = ShowFullMenusAfterDelay();
  values->LargeIcons = LargeIcons();
  values->MenuAnimations = int(MenuAnimations());
  values->ShowHint = ShowHint();
  values->ShowShortCutInHint = ShowShortCutInHint();
  values->Take(const_cast<TdxBarManager*>(this), StoredBars(FBars.get()));
  return values;
}

void TdxBarManager::WriteLayout(TCustomIniFile* IniFile, const String& Base, bool Registry) {
  const TdxBarLayoutNames names{Base, Registry};
  EraseLayoutSections(IniFile, Base, Registry);
  static_cast<const TdxBarLayoutValues&>(*TakeLayout(Registry)).Write(IniFile, names);

  const TdxBarIniFileEventData data{IniFile, Registry, Base, names.Delimiter()};
  FIniFileWriteHandlers->CallHandlers(this, &data);
}

// --- Reading -------------------------------------------------------------------------------

namespace {

// The stored layout, read whole: in the registry each section's values come
// with its names, one request a value.
TdxBarLayout ReadWholeLayout(TCustomIniFile* IniFile, const TdxBarLayoutNames& Names, const TdxBarLayoutQuery& Query) {
  auto* registry = dynamic_cast<TRegistryIniFile*>(IniFile);
  if (registry) registry->SetReadWholeSections(true);
  TdxBarFinally done([registry] {
    if (registry) registry->SetReadWholeSections(false);
  });
  const TIniSource source(IniFile);
  return dxBarReadLayout(source, Names, Query);
}

// Applies read links to a collection (the Part's step D): links to items the
// stored layout did not know stay next to the links they followed.
void ApplyLinks(TdxBarManager* AManager, const std::vector<String>& NewItems, TdxBarItemLinks* ALinks,
                const std::vector<TdxBarLayoutLink>& AStored, bool BarLinks) {
  ALinks->BeginUpdate();
  TdxBarFinally end([ALinks] { ALinks->EndUpdate(); });
  struct TKept {
    TdxBarItemLink* Link;
    String Predecessor;  // empty: none
  };
  std::vector<TKept> kept;
  auto isNew = [&](TdxBarItem* AItem) {
    return AItem && std::any_of(NewItems.begin(), NewItems.end(),
                                [&](const String& n) { return SameText(n, AItem->Name()); });
  };
  for (int i = ALinks->Count() - 1; i >= 0; --i) {
    TdxBarItemLink* link = ALinks->Links(i);
    if (!NewItems.empty() && isNew(link->Item())) {
      link->SetOriginalLink(nullptr);
      String before;
      if (i > 0 && ALinks->Links(i - 1)->Item()) before = ALinks->Links(i - 1)->Item()->Name();
      kept.insert(kept.begin(), TKept{link, before});
    } else {
      ALinks->Delete(i);
    }
  }
  for (int k = int(AStored.size()) - 1; k >= 0; --k) {
    const TdxBarLayoutLink& v = AStored[size_t(k)];
    TdxBarItem* item = v.ItemName.empty() ? nullptr : AManager->FindItemByName(v.ItemName);
    if (!item) continue;  // an unknown item's link is dropped
    TdxBarItemLink* link = ALinks->InsertLink(0);
    link->SetItem(item);
    link->SetBeginGroup(v.BeginGroup);
    link->SetUserDefine(UserDefineSet(v.UserDefine));
    if (v.UserDefine & 1) link->SetUserCaption(v.UserCaption);
    if (v.UserDefine & 4) link->SetUserPaintStyle(TdxBarPaintStyle(v.UserPaintStyle));
    if (v.UserDefine & 8) link->SetUserWidth(v.UserWidth);
    if ((v.UserDefine & 2) && !v.UserGlyph.empty()) {
      TMemoryStream glyph;
      glyph.WriteBuffer(v.UserGlyph.data(), int32_t(v.UserGlyph.size()));
      glyph.SetPosition(0);
      try {
        TBitmap bitmap;
        bitmap.LoadFromStream(&glyph);
        link->SetUserGlyph(&bitmap);
      } catch (const Exception&) {
        // A damaged glyph leaves the link without its own glyph.
      }
    }
    if (BarLinks) {
      if (v.ButtonGroup) link->SetButtonGroup(TdxBarButtonGroupPosition(*v.ButtonGroup));
      if (v.Position) link->SetPosition(TdxBarItemPosition(*v.Position));
      if (v.ViewLevels) link->SetViewLevels(ViewLevelSet(*v.ViewLevels));
      link->LoadedVisible = v.Visible;
    }
    if (v.UseCount && ALinks->UseRecentItems()) {
      link->LoadedUseCount = *v.UseCount;
      link->LoadedRecentIndex = v.RecentIndex.value_or(-1);
    }
  }
  // D-123 (b): a kept link goes right after its remembered predecessor, also the first link.
  for (const TKept& k : kept) {
    const int from = ALinks->IndexOfLink(k.Link);
    if (from < 0) continue;
    if (k.Predecessor.empty()) {
      ALinks->MoveLink(from, 0);
      continue;
    }
    int at = -1;
    for (int i = 0; i < ALinks->Count(); ++i)
      if (ALinks->Links(i) != k.Link && ALinks->Links(i)->Item() &&
          SameText(ALinks->Links(i)->Item()->Name(), k.Predecessor)) {
        at = i;
        break;
      }
    if (at < 0) continue;
    ALinks->MoveLink(from, from < at ? at : at + 1);
  }
  ALinks->ApplyLoadedState(BarLinks);
}

}  // namespace

void TdxBarManager::ReadLayout(TCustomIniFile* IniFile, const String& Base, bool Registry) {
  LockUpdate(true);
  TdxBarFinally unlock([this] {
    FLayoutNewItems.clear();
    UnlockUpdate(true, true);
  });
  const TdxBarLayoutNames names{Base, Registry};
  TdxBarLayoutQuery query;
  query.RecentKeys = GetPainterStyle() != bmsStandard;
  for (int i = 0; i < ItemCount(); ++i) {
    if (Items(i)->Name().empty()) continue;
    query.ItemNames.push_back(Items(i)->Name());
    if (dynamic_cast<TCustomdxBarSubItem*>(Items(i))) query.SubItemNames.push_back(Items(i)->Name());
  }
  // Everything is read before anything changes.
  const TdxBarLayout layout = ReadWholeLayout(IniFile, names, query);

  if (layout.MenusShowRecentItemsFirst) SetMenusShowRecentItemsFirst(*layout.MenusShowRecentItemsFirst);
  if (layout.ShowFullMenusAfterDelay) SetShowFullMenusAfterDelay(*layout.ShowFullMenusAfterDelay);
  if (layout.LargeIcons) SetLargeIcons(*layout.LargeIcons);
  if (layout.MenuAnimations) SetMenuAnimations(TdxBarMenuAnimations(*layout.MenuAnimations));
  if (layout.ShowHint) SetShowHint(*layout.ShowHint);
  if (layout.ShowShortCutInHint) SetShowShortCutInHint(*layout.ShowShortCutInHint);
  FLayoutNewItems = layout.NewItems;

  std::vector<TdxBar*> bars = StoredBars(FBars.get());
  for (size_t n = 0; n < layout.Bars.size(); ++n) {
    if (n >= bars.size()) bars.push_back(FBars->Add());
    ApplyBarLayout(bars[n], layout.Bars[n], true);
  }
  for (const TdxBarLayoutSubItem& stored : layout.SubItems) {
    if (!stored.Stored) continue;
    if (auto* sub = dynamic_cast<TCustomdxBarSubItem*>(FindItemByName(stored.Name)))
      ApplyLinks(this, FLayoutNewItems, sub->ItemLinks(), stored.Links, false);
  }
  const TdxBarIniFileEventData data{IniFile, Registry, Base, names.Delimiter()};
  FIniFileReadHandlers->CallHandlers(this, &data);
}

void TdxBarManager::ApplyBarLayout(TdxBar* ABar, const TdxBarLayoutBar& V, bool WithPositions) {
  ApplyLinks(this, FLayoutNewItems, ABar->ItemLinks(), V.Links, true);
  if (!WithPositions) return;
  try {
    ABar->SetVisible(false);
    if (V.Caption) ABar->SetCaption(*V.Caption);
    ABar->SetDockedDockControl(FindDockControlByPath(this, V.DockedDockControl));
    if (V.DockedDockingStyle) ABar->SetDockedDockingStyle(TdxBarDockingStyle(*V.DockedDockingStyle));
    if (V.DockedLeft) ABar->SetDockedLeft(*V.DockedLeft);
    if (V.DockedTop) ABar->SetDockedTop(*V.DockedTop);
    if (V.OneOnRow) ABar->SetOneOnRow(*V.OneOnRow);
    if (V.FloatLeft) ABar->SetFloatLeft(*V.FloatLeft);
    if (V.FloatTop) ABar->SetFloatTop(*V.FloatTop);
    if (V.FloatClientWidth) ABar->SetFloatClientWidth(*V.FloatClientWidth);
    if (V.FloatClientHeight) ABar->SetFloatClientHeight(*V.FloatClientHeight);
    TObject* dock = FindDockControlByPath(this, V.DockControl);
    if (dock) {
      ABar->SetDockControl(dock);
    } else if (TObject* current = ABar->DockControl()) {
      // The dock the bar sits on decides whether a layout that names none takes it away.
      auto* placed = dynamic_cast<TdxBarDockControl*>(current);
      if (!placed || placed->AllowsLayoutDetach()) ABar->SetDockControl(nullptr);
    }
    // On a dock control of its own the bar's style is the dock's: only an edge dock takes the stored one.
    if (V.DockingStyle && !dock) ABar->SetDockingStyle(TdxBarDockingStyle(*V.DockingStyle));
    if (V.Row) ABar->SetRow(*V.Row);
    ABar->SetVisible(V.Visible);
  } catch (...) {
    // A position the bar cannot take leaves it showing; the other bars still read.
    try {
      ABar->SetVisible(true);
    } catch (...) {
    }
  }
}

void TdxBarManager::ReadBarLayout(TdxBar* ABar, TCustomIniFile* IniFile, const String& Base, bool Registry, int N,
                                  bool WithPositions) {
  const TdxBarLayoutNames names{Base, Registry};
  TdxBarLayoutQuery query;
  query.RecentKeys = GetPainterStyle() != bmsStandard;
  const TIniSource source(IniFile);
  if (N < 0 || !source.SectionExists(names.Bar(N))) return;
  const TdxBarLayoutBar bar = dxBarReadLayoutBar(source, names, N, query.RecentKeys);
  LockUpdate(true);
  TdxBarFinally unlock([this] { UnlockUpdate(true, true); });
  ApplyBarLayout(ABar, bar, WithPositions);
}

// --- Stores --------------------------------------------------------------------------------

void TdxBarManager::LoadLayoutFromRegistry(const String& Path) {
  const String path = dxBarNormalizeRegistryPath(Path);
  if (path.empty()) return;
  TRegistryIniFile store(path);
  ReadLayout(&store, path, true);
}

void TdxBarManager::SaveLayoutToRegistry(const String& Path) {
  const String path = dxBarNormalizeRegistryPath(Path);
  if (path.empty()) return;
  TRegistryIniFile store(path);
  WriteLayout(&store, path, true);
}

void TdxBarManager::LoadLayoutFromIniFile(const String& FileName) {
  if (FileName.empty() && !FLayoutStream) return;
  TMemIniFile store(FLayoutStream ? String() : FileName);
  if (FLayoutStream) {
    AnsiString bytes(size_t(std::max<int64_t>(FLayoutStream->Size() - FLayoutStream->Position(), 0)), '\0');
    if (!bytes.empty()) FLayoutStream->ReadBuffer(bytes.data(), int32_t(bytes.size()));
    TStringList lines;
    lines.SetText(AnsiToString(bytes));
    store.SetStrings(&lines);
  }
  ReadLayout(&store, GetLayoutBase(), false);
}

void TdxBarManager::SaveLayoutToIniFile(const String& FileName) {
  if (FileName.empty() && !FLayoutStream) return;
  TMemIniFile store(FLayoutStream ? String() : FileName);
  WriteLayout(&store, GetLayoutBase(), false);
  if (FLayoutStream) {
    TStringList lines;
    store.GetStrings(&lines);
    const AnsiString bytes = StringToAnsi(lines.Text());
    if (!bytes.empty()) FLayoutStream->WriteBuffer(bytes.data(), int32_t(bytes.size()));
  } else {
    store.UpdateFile();
  }
}

void TdxBarManager::LoadLayoutFromStream(TStream* Stream) {
  FLayoutStream = Stream;
  TdxBarFinally detach([this] { FLayoutStream = nullptr; });
  LoadLayoutFromIniFile(String());
}

void TdxBarManager::SaveLayoutToStream(TStream* Stream) {
  FLayoutStream = Stream;
  TdxBarFinally detach([this] { FLayoutStream = nullptr; });
  SaveLayoutToIniFile(String());
}

// The writes are kept and played into the snapshot when it is first read;
// a handler told of the writing sees the snapshot itself, written at once.
void TdxBarManager::SaveDefaultLayout() {
  if (!FDefaultLayout) return;
  DefaultLayout();  // an earlier snapshot's text lands first, as it would have
  FState.Include(bmsSavingDefaultLayout);
  TdxBarFinally clear([this] { FState.Exclude(bmsSavingDefaultLayout); });
  if (FIniFileWriteHandlers->Count() > 0) {
    WriteLayout(FDefaultLayout.get(), GetLayoutBase(), false);
    return;
  }
  std::unique_ptr<TObject> values = TakeLayout(false);
  EraseLayoutSections(FDefaultLayout.get(), GetLayoutBase(), false);
  FDefaultLayoutWrites = std::move(values);
}

TMemIniFile* TdxBarManager::DefaultLayout() const {
  if (FDefaultLayoutWrites) {
    const std::unique_ptr<TObject> values = std::move(FDefaultLayoutWrites);
    static_cast<const TdxBarLayoutValues&>(*values).Write(FDefaultLayout.get(),
                                                          TdxBarLayoutNames{GetLayoutBase(), false});
  }
  return FDefaultLayout.get();
}

int TdxBarManager::FindSnapshotBarIndex(const String& Caption) {
  if (!DefaultLayout()) return -1;
  const TIniSource source(DefaultLayout());
  return dxBarFindLayoutBar(source, TdxBarLayoutNames{GetLayoutBase(), false}, Caption);
}

void TdxBarManager::OwnerWindowDestroying() {
  if (IsDesigning()) return;
  if (StoreInRegistry) SaveLayoutToRegistry(RegistryPath());
  if (StoreInIniFile) SaveLayoutToIniFile(IniFileName);
}

void TdxBarManager::RestoreSnapshotItemUsage(TdxBarItem* AItem) {
  if (auto* sub = dynamic_cast<TCustomdxBarSubItem*>(AItem); sub && !sub->Name().empty())
    RestoreSnapshotUsage(sub->ItemLinks(), TdxBarLayoutNames{GetLayoutBase(), false}.SubItem(sub->Name()));
}

// The stored layout's usage flags: positions are matched by index, not by item.
void TdxBarManager::RestoreSnapshotUsage(TdxBarItemLinks* ALinks, const String& Section) {
  if (!DefaultLayout() || !ALinks) return;
  const TdxBarLayoutNames names{GetLayoutBase(), false};
  const TIniSource source(DefaultLayout());
  const int stored = source.ReadInteger(Section, L"ItemLinkCount", 0);
  const int n = std::min(ALinks->Count(),
                         dxBarLayoutPresentCount(stored, [&](int K) { return source.SectionExists(names.Link(Section, K)); }));
  for (int k = 0; k < n; ++k)
    ALinks->Links(k)->SetMostRecentlyUsed(source.ReadBool(names.Link(Section, k), L"MostRecentlyUsed", true));
  ALinks->RebuildLinkLists();
}
