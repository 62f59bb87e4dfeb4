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

struct TLinkWriter {
  TCustomIniFile* F;
  const TdxBarLayoutNames& Names;
  bool RecentKeys, SavingDefault;

  // The links with a named item that merging did not bring, and "ItemLinkCount".
  void WriteLinks(TdxBarItemLinks* ALinks, const String& Section, bool BarLinks) const {
    int k = 0;
    for (int i = 0; i < ALinks->Count(); ++i) {
      TdxBarItemLink* link = ALinks->Links(i);
      if (!link->Item() || link->Item()->Name().empty() || link->MergeOrigin()) continue;
      WriteLink(link, Names.Link(Section, k++), BarLinks, ALinks->UseRecentItems());
    }
    F->WriteInteger(Section, L"ItemLinkCount", k);
  }

  void WriteLink(TdxBarItemLink* L, const String& S, bool BarLink, bool UseRecent) const {
    F->WriteString(S, L"ItemName", L->Item()->Name());
    F->WriteBool(S, L"BeginGroup", L->StoredBeginGroup());
    const TdxBarUserDefines defines = L->UserDefine();
    WriteByte(F, S, L"UserDefine", UserDefineBits(defines));
    if (defines.Contains(udCaption)) F->WriteString(S, L"UserCaption", L->UserCaption());
    if (defines.Contains(udPaintStyle)) F->WriteInteger(S, L"UserPaintStyle", int(L->UserPaintStyle()));
    if (defines.Contains(udWidth)) F->WriteInteger(S, L"UserWidth", L->UserWidth());
    if (Names.Registry && defines.Contains(udGlyph) && L->UserGlyph() && !L->UserGlyph()->Empty()) {
      TMemoryStream glyph;
      L->UserGlyph()->SaveToStream(&glyph);
      glyph.SetPosition(0);
      F->WriteBinaryStream(S, L"UserGlyph", &glyph);
    }
    if (BarLink) {
      F->WriteInteger(S, L"ButtonGroup", int(L->ButtonGroup()));
      F->WriteInteger(S, L"Position", int(L->Position()));
      WriteByte(F, S, L"ViewLevels", ViewLevelBits(L->ViewLevels()));
      F->WriteBool(S, L"Visible", L->Visible());
    }
    if (RecentKeys && UseRecent) {
      F->WriteInteger(S, L"UseCount", L->UseCount());
      F->WriteInteger(S, L"RecentIndex", L->GetRecentIndex());
    }
    if (SavingDefault) F->WriteBool(S, L"MostRecentlyUsed", L->MostRecentlyUsed());
  }
};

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

// The writes of a layout kept as they were made, without their ini text: the
// default-layout snapshot is taken on every form load and mostly never read,
// and formatting its thousands of values was most of a load's time. Played
// into an ini object, the same calls in the same order give the same text.
// Holds nothing readable: it starts empty and is only written.
class TdxBarLayoutWrites : public TCustomIniFile {
 public:
  TdxBarLayoutWrites() : TCustomIniFile(String()) {}
  String ReadString(const String&, const String&, const String& Default) override { return Default; }
  void WriteString(const String& Section, const String& Ident, const String& Value) override {
    FTexts.push_back(Value);
    Add(Section, Ident, kString, int(FTexts.size()) - 1);
  }
  void WriteInteger(const String& Section, const String& Ident, int32_t Value) override {
    Add(Section, Ident, kInteger, Value);
  }
  void WriteBool(const String& Section, const String& Ident, bool Value) override {
    Add(Section, Ident, kBool, Value ? 1 : 0);
  }
  void WriteBinaryStream(const String& Section, const String& Name, TStream* Value) override {
    const int64_t start = Value->Position();
    std::string bytes(size_t(std::max<int64_t>(Value->Size() - start, 0)), '\0');
    if (!bytes.empty()) Value->ReadBuffer(bytes.data(), int32_t(bytes.size()));
    Value->SetPosition(start);
    FBytes.push_back(std::move(bytes));
    Add(Section, Name, kBinary, int(FBytes.size()) - 1);
  }
  void ReadSection(const String&, TStrings* Strings) override { Strings->Clear(); }
  void ReadSections(TStrings* Strings) override { Strings->Clear(); }
  void EraseSection(const String&) override {}
  void DeleteKey(const String&, const String&) override {}
  void UpdateFile() override {}

  void PlayInto(TCustomIniFile* IniFile) const {
    for (const TWrite& w : FWrites) {
      const String& section = FSections[size_t(w.Section)];
      const String& key = FKeys[size_t(w.Key)];
      switch (w.Kind) {
        case kString: IniFile->WriteString(section, key, FTexts[size_t(w.Value)]); break;
        case kInteger: IniFile->WriteInteger(section, key, w.Value); break;
        case kBool: IniFile->WriteBool(section, key, w.Value != 0); break;
        case kBinary: {
          const std::string& bytes = FBytes[size_t(w.Value)];
          TMemoryStream stream;
          if (!bytes.empty()) stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
          stream.SetPosition(0);
          IniFile->WriteBinaryStream(section, key, &stream);
          break;
        }
      }
    }
  }

 private:
  enum TKind : uint8_t { kString, kInteger, kBool, kBinary };
  struct TWrite {
    int Section, Key;
    TKind Kind;
    int Value;  // the number, or the index of the text or bytes
  };
  void Add(const String& Section, const String& Key, TKind Kind, int Value) {
    // A layout writes a section's values one after another.
    if (FSections.empty() || FSections.back() != Section) FSections.push_back(Section);
    auto [found, added] = FKeyIndex.try_emplace(Key, int(FKeys.size()));
    if (added) FKeys.push_back(Key);
    FWrites.push_back({int(FSections.size()) - 1, found->second, Kind, Value});
  }
  std::vector<String> FSections, FKeys, FTexts;
  std::vector<std::string> FBytes;
  std::unordered_map<String, int> FKeyIndex;
  std::vector<TWrite> FWrites;
};

}  // namespace

void TdxBarManager::WriteLayout(TCustomIniFile* IniFile, const String& Base, bool Registry) {
  const TdxBarLayoutNames names{Base, Registry};
  EraseLayoutSections(IniFile, Base, Registry);
  const bool recentKeys = GetPainterStyle() != bmsStandard;
  const String main = names.Main();
  IniFile->WriteInteger(main, L"Version", 55);
  if (recentKeys) {
    IniFile->WriteBool(main, L"MenusShowRecentItemsFirst", MenusShowRecentItemsFirst());
    IniFile->WriteBool(main, L"ShowFullMenusAfterDelay", ShowFullMenusAfterDelay());
  }
  IniFile->WriteBool(main, L"LargeIcons", LargeIcons());
  IniFile->WriteInteger(main, L"MenuAnimations", int(MenuAnimations()));
  IniFile->WriteBool(main, L"ShowHint", ShowHint());
  IniFile->WriteBool(main, L"ShowShortCutInHint", ShowShortCutInHint());
  const std::vector<TdxBar*> bars = StoredBars(FBars.get());
  IniFile->WriteInteger(main, L"BarCount", int(bars.size()));

  const String items = names.Items();
  IniFile->WriteInteger(items, L"ItemCount", ItemCount());
  for (int i = 0; i < ItemCount(); ++i)
    if (!Items(i)->Name().empty()) IniFile->WriteBool(items, Items(i)->Name(), true);

  const TLinkWriter writer{IniFile, names, recentKeys, FState.Contains(bmsSavingDefaultLayout)};
  // D-123 (a): the written bars are numbered 0 .. BarCount - 1 without the merged ones.
  for (size_t n = 0; n < bars.size(); ++n) {
    TdxBar* bar = bars[n];
    const String b = names.Bar(int(n));
    IniFile->WriteString(b, L"Caption", bar->Caption());
    TComponent* stop = Owner();
    const String dock = NamePath(dynamic_cast<TComponent*>(bar->DockControl()), stop);
    if (!dock.empty()) IniFile->WriteString(b, L"DockControl", dock);
    const String docked = NamePath(dynamic_cast<TComponent*>(bar->DockedDockControl()), stop);
    if (!docked.empty()) IniFile->WriteString(b, L"DockedDockControl", docked);
    IniFile->WriteInteger(b, L"DockedDockingStyle", int(bar->DockedDockingStyle()));
    IniFile->WriteInteger(b, L"DockedLeft", bar->DockedLeft());
    IniFile->WriteInteger(b, L"DockedTop", bar->DockedTop());
    IniFile->WriteInteger(b, L"DockingStyle", int(bar->DockingStyle()));
    IniFile->WriteInteger(b, L"FloatClientHeight", bar->FloatClientHeight());
    IniFile->WriteInteger(b, L"FloatClientWidth", bar->FloatClientWidth());
    IniFile->WriteInteger(b, L"FloatLeft", bar->FloatLeft());
    IniFile->WriteInteger(b, L"FloatTop", bar->FloatTop());
    IniFile->WriteBool(b, L"OneOnRow", bar->OneOnRow());
    IniFile->WriteInteger(b, L"Row", bar->Row());
    IniFile->WriteBool(b, L"Visible", bar->MergedWith() ? bar->VisibleBeforeMerging() : bar->Visible());
    writer.WriteLinks(bar->ItemLinks(), b, true);
  }
  for (int i = 0; i < ItemCount(); ++i)
    if (auto* sub = dynamic_cast<TCustomdxBarSubItem*>(Items(i)); sub && !sub->Name().empty())
      writer.WriteLinks(sub->ItemLinks(), names.SubItem(sub->Name()), false);

  const TdxBarIniFileEventData data{IniFile, Registry, Base, names.Delimiter()};
  FIniFileWriteHandlers->CallHandlers(this, &data);
}

// --- Reading -------------------------------------------------------------------------------

namespace {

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
  const TIniSource source(IniFile);
  const TdxBarLayout layout = dxBarReadLayout(source, names, query);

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
    if (dock)
      ABar->SetDockControl(dock);
    else if (ABar->DockControl())
      ABar->SetDockControl(nullptr);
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
  DefaultLayout();  // an earlier snapshot's writes land first, as they would have
  FState.Include(bmsSavingDefaultLayout);
  TdxBarFinally clear([this] { FState.Exclude(bmsSavingDefaultLayout); });
  if (FIniFileWriteHandlers->Count() > 0) {
    WriteLayout(FDefaultLayout.get(), GetLayoutBase(), false);
    return;
  }
  auto writes = std::make_unique<TdxBarLayoutWrites>();
  WriteLayout(writes.get(), GetLayoutBase(), false);
  EraseLayoutSections(FDefaultLayout.get(), GetLayoutBase(), false);
  FDefaultLayoutWrites = std::move(writes);
}

TMemIniFile* TdxBarManager::DefaultLayout() const {
  if (FDefaultLayoutWrites) {
    const std::unique_ptr<TCustomIniFile> writes = std::move(FDefaultLayoutWrites);
    static_cast<const TdxBarLayoutWrites*>(writes.get())->PlayInto(FDefaultLayout.get());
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
