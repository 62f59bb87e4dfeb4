// The font-name combo box: the loader thread and its hand-over, the MRU
// names, the properties' answers about values, the editor's icon, the list's
// rows and the preview strip placed above them.
#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_set>

#include "cxEditPaintUtils_win.h"
#include "cxExtEditConsts.h"
#include "cxExtEditUtils_win.h"
#include "cxFontNameComboBox_win.h"

namespace {

constexpr int kPreviewHeight = 38;
// GetItemHeightAt adds these pixels below the last MRU row and DoDrawItem keeps icon and text out
// of them. The separator lines at Bottom - 3 and Bottom - 1 fall inside this strip, so the two
// must change together.
constexpr int kLastMRURowExtra = 3;

// The object slot of a list entry holds the flag integer itself, not the address of an object: it
// must not be dereferenced or freed. ObjectToFlags reads it back.
TObject* FlagsToObject(int AFlags) { return reinterpret_cast<TObject*>(intptr_t(AFlags)); }
int ObjectToFlags(TObject* AObject) { return int(reinterpret_cast<intptr_t>(AObject)); }

// --- Enumeration ---
struct TEnumContext {
  // Borrowed from the caller of SystemFontEnumerator; it is used only while that call is running.
  const TcxFontFamilyReport* Report;
};

int CALLBACK EnumFontsProc(const LOGFONTW* AFont, const TEXTMETRICW*, DWORD AFontType, LPARAM AData) {
  auto* context = reinterpret_cast<TEnumContext*>(AData);
  // Nothing may leave the callback (D-5): a failing report ends the enumeration.
  try {
    // A 0 makes Windows stop enumerating, so a report that answers false, as a terminated loader's
    // does, cuts the enumeration short.
    return (*context->Report)(String(AFont->lfFaceName), int(AFontType), AFont->lfCharSet, AFont->lfPitchAndFamily)
               ? 1
               : 0;
  } catch (...) {
    return 0;
  }
}

// A loader copies this in its constructor, so a replacement affects only loaders created
// afterwards. It is not null, because SetFontEnumerator turns null into the system enumerator.
TcxFontEnumerator GEnumerator = &SystemFontEnumerator;

// Loaders alive: the GUI thread may still point at one that has just freed itself.
TCriticalSection& LoaderLock() {
  static TCriticalSection lock;
  return lock;
}
std::set<TcxFontLoader*>& LiveLoaders() {
  // Read and changed only while LoaderLock() is held. A pointer that is no longer in the set must
  // not be followed.
  static std::set<TcxFontLoader*> loaders;
  return loaders;
}

// Makes the key by which the loader spots duplicates: "Arial" and "ARIAL" fold to the same key,
// while the list keeps the spelling that was reported first.
String FoldCase(const String& S) {
  String folded = S;
  if (!folded.empty()) CharLowerBuffW(&folded[0], DWORD(folded.size()));
  return folded;
}

}  // namespace

void SystemFontEnumerator(const TcxFontFamilyReport& AReport) {
  HDC dc = GetDC(nullptr);
  LOGFONTW font{};
  font.lfCharSet = DEFAULT_CHARSET;
  // The enumeration is synchronous, so the context can live on the stack: the last callback has
  // returned before this function goes on.
  TEnumContext context{&AReport};
  EnumFontFamiliesExW(dc, &font, &EnumFontsProc, reinterpret_cast<LPARAM>(&context), 0);
  ReleaseDC(nullptr, dc);
}

// Answers the former enumerator, so that a caller can put it back afterwards; null selects the
// system one.
TcxFontEnumerator SetFontEnumerator(TcxFontEnumerator AEnumerator) {
  const TcxFontEnumerator previous = GEnumerator;
  GEnumerator = AEnumerator ? AEnumerator : &SystemFontEnumerator;
  return previous;
}

// --- Loader -------------------------------------------------------------------------------------
TcxFontLoader::TcxFontLoader(const TcxFontTypes& AFontTypes)
    : TThread(true), FFontTypes(AFontTypes), FFontList(new TStringList), FEnumerator(GEnumerator) {
  // The thread object frees itself when it has finished. Whoever keeps a pointer to it must
  // therefore go through Detach rather than use the pointer directly.
  SetFreeOnTerminate(true);
  LoaderLock().Enter();
  LiveLoaders().insert(this);
  LoaderLock().Leave();
}

// The loader leaves the live set before its list is freed. Once the erase is done, Detach and
// TerminateAll can no longer reach it, and they cannot be halfway through using it, since they
// hold the same lock.
TcxFontLoader::~TcxFontLoader() {
  LoaderLock().Enter();
  LiveLoaders().erase(this);
  LoaderLock().Leave();
  TerminateAndWait();
  delete FFontList;
}

// Runs on the loader's own thread and fills a list that belongs to the loader. The GUI thread gets
// that list in CompleteThread, which Synchronize runs while this thread waits, so the hand-over
// needs no lock of its own.
void TcxFontLoader::Execute() {
  std::unordered_set<String> seen;
  FFontList->BeginUpdate();
  FFontList->Clear();
  FEnumerator([this, &seen](const String& AFaceName, int AFontType, int ACharSet, int APitchAndFamily) {
    if (Terminated()) return false;
    // Cut before the duplicate test, so two names that differ only after the 32nd character count
    // as one family.
    const String name = AFaceName.substr(0, 32);
    // A family is reported once per character set; it is listed once.
    if (IsFontTypeAccepted(FFontTypes, AFontType, ACharSet, APitchAndFamily) && seen.insert(FoldCase(name)).second)
      FFontList->AddObject(name, FlagsToObject(MakeFontFlags(AFontType, ACharSet, APitchAndFamily)));
    return !Terminated();
  });
  // The font flags are stored as the entries' objects, so they move along with their names when
  // the list is sorted.
  FFontList->Sort();
  FFontList->EndUpdate();
  // A stopped loader, or one still running at program end, drops its result
  // rather than wait for a GUI thread that no longer serves it.
  if (!Terminated()) Synchronize(TThreadMethod(this, &TcxFontLoader::CompleteThread));
  // Tested a second time because CompleteThread ends in event handlers: one that changes the font
  // types or destroys the properties detaches and terminates this very loader, and then there is
  // nobody left to tell.
  if (!Terminated()) Synchronize(TThreadMethod(this, &TcxFontLoader::DestroyThread));
}

void TcxFontLoader::CompleteThread() {
  if (OnCompleteThread) OnCompleteThread(this);
}

void TcxFontLoader::DestroyThread() {
  if (OnDestroyThread) OnDestroyThread(this);
}

// Cuts a loader off from its properties: the hooks are emptied so that no late call arrives, and
// Terminate makes Execute stop at the next font. ALoader may already have freed itself, so it is
// first looked up by address and followed only if found. The lock is held throughout, and the
// destructor needs it to leave the set, so a loader found here stays whole until the end.
void TcxFontLoader::Detach(TcxFontLoader* ALoader) {
  LoaderLock().Enter();
  if (LiveLoaders().count(ALoader)) {
    ALoader->OnCompleteThread = TcxFontLoaderHook();
    ALoader->OnDestroyThread = TcxFontLoaderHook();
    ALoader->Terminate();
  }
  LoaderLock().Leave();
}

// Raises the flags and returns without waiting, so loaders can still be alive afterwards;
// LiveCount tells how many.
void TcxFontLoader::TerminateAll() {
  LoaderLock().Enter();
  for (TcxFontLoader* loader : LiveLoaders()) loader->Terminate();
  LoaderLock().Leave();
}

int TcxFontLoader::LiveCount() {
  LoaderLock().Enter();
  const int count = int(LiveLoaders().size());
  LoaderLock().Leave();
  return count;
}

// --- MRU names ----------------------------------------------------------------------------------
void TcxMRUFontNameItem::Assign(TPersistent* Source) {
  if (auto* item = dynamic_cast<TcxMRUFontNameItem*>(Source)) {
    SetFontName(item->FFontName);
    FTag = item->FTag;
    return;
  }
  inherited::Assign(Source);
}

void TcxMRUFontNameItem::SetFontName(const String& Value) {
  // An equal name ends here, which spares the owning properties a change notice through the
  // collection's Update.
  if (FFontName == Value) return;
  FFontName = Value;
  Changed(false);
}

TcxMRUFontNameItem* TcxMRUFontNameItems::AddMRU(const String& AName) { return InsertMRU(Count(), AName); }

// An empty name or one already present answers null and leaves the collection as it was. The index
// is clamped to 0..Count(): with three names, 10 becomes 3 and appends, and -1 becomes 0.
TcxMRUFontNameItem* TcxMRUFontNameItems::InsertMRU(int AIndex, const String& AName) {
  if (AName.empty() || FindFontName(AName)) return nullptr;
  auto* item = static_cast<TcxMRUFontNameItem*>(Insert(std::max(0, std::min(AIndex, Count()))));
  item->SetFontName(AName);
  return item;
}

void TcxMRUFontNameItems::MoveMRU(int AFromIndex, int AToIndex) {
  if (AFromIndex == AToIndex || AFromIndex < 0 || AFromIndex >= Count()) return;
  // The moved item already takes up a place, so the last valid target is Count() - 1, not Count()
  // as in InsertMRU.
  Items(AFromIndex)->SetIndex(std::max(0, std::min(AToIndex, Count() - 1)));
}

// Compares exactly, case included. That is why ApplyMRU switches to the list's own spelling before
// it hands a name over.
TcxMRUFontNameItem* TcxMRUFontNameItems::FindFontName(const String& AName) {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->FontName() == AName) return Items(i);
  return nullptr;
}

// Passes a change of the MRU names on as a change of the properties that own them; with another
// kind of owner nothing more happens.
void TcxMRUFontNameItems::Update(TCollectionItem* Item) {
  inherited::Update(Item);
  if (auto* properties = dynamic_cast<TcxCustomEditProperties*>(Owner())) properties->Changed();
}

// --- Properties ---------------------------------------------------------------------------------
TcxCustomFontNameComboBoxProperties::TcxCustomFontNameComboBoxProperties(TPersistent* AOwner, TClass AKind)
    : TcxCustomComboBoxProperties(AOwner, AKind) {
  FFontTypes = TcxFontTypes{cxftTTF, cxftRaster, cxftDevice, cxftFixed, cxftSymbol};
  FShowFontTypeIcon = TcxShowFontIconTypes{ftiShowInCombo, ftiShowInList};
  SetDropDownListStyle(lsFixedList);
  FMRUFontNames = new TcxMRUFontNameItems(this);
  FFontPreview = new TcxFontPreview(this);
  // Lets LoadFontNames find nothing to stop on this first call; it sets the flag to false itself
  // before the loader starts.
  FFontsLoaded = true;
  LoadFontNames();
}

TcxCustomFontNameComboBoxProperties::~TcxCustomFontNameComboBoxProperties() {
  delete FFontPreview;
  delete FMRUFontNames;
  FMRUFontNames = nullptr;
  // The loader may be at work or may already have freed itself. Detaching copes with both and
  // keeps a late hook from calling into destroyed properties.
  StopFontLoader();
}

TcxCustomEditViewData* TcxCustomFontNameComboBoxProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted,
                                                                           bool AFlag) {
  auto* info = dynamic_cast<const TcxEditPropertiesClassInfo*>(ClassType());
  // The view data is built directly only when the class in charge is exactly this one; a
  // descendant that names another class gets it from the inherited path.
  if ((info ? info->GetViewDataClass() : GetViewDataClass()) == TcxCustomFontNameComboBoxViewData::StaticClass())
    return new TcxCustomFontNameComboBoxViewData(this, AStyle, AIsHosted);
  return inherited::CreateViewData(AStyle, AIsHosted, AFlag);
}

void TcxCustomFontNameComboBoxProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomFontNameComboBoxProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The setters below each report a change; the bracket holds the notices together, and the catch
  // keeps BeginUpdate and EndUpdate balanced when one of them throws.
  BeginUpdate();
  try {
    inherited::Assign(Source);
    SetUseOwnFont(source->FUseOwnFont);
    SetFontTypes(source->FFontTypes);
    SetShowFontTypeIcon(source->FShowFontTypeIcon);
    FFontPreview->Assign(source->FFontPreview);
    SetMaxMRUFonts(source->FMaxMRUFonts);
    OnAddedMRUFont = source->OnAddedMRUFont;
    OnMovedMRUFont = source->OnMovedMRUFont;
    OnDeletedMRUFont = source->OnDeletedMRUFont;
    OnLoadFontComplete = source->OnLoadFontComplete;
    // Must come after the setters: SetFontTypes clears the MRU names and a lower limit in
    // SetMaxMRUFonts trims them, so names copied earlier could be lost again.
    FMRUFontNames->Assign(source->FMRUFontNames);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TcxCustomFontNameComboBoxProperties::AssignExtraData(TcxCustomEditProperties* ASource) {
  inherited::AssignExtraData(ASource);
  auto* source = dynamic_cast<TcxCustomFontNameComboBoxProperties*>(ASource);
  // Copies only from a source that has its list and is done with its loader. Otherwise this
  // object's own loading goes on and fills the items later.
  if (!source || !source->FFontsLoaded || source->FLoader) return;
  // The finished list comes along: no second enumeration for a copy.
  StopFontLoader();
  Items()->Assign(source->Items());
  // The copied items carry the source's MRU rows on top, so the names must come along to keep row
  // i and MRU name i the same font.
  FMRUFontNames->Assign(source->FMRUFontNames);
  FFontsLoaded = true;
}

// Other types call for another list. The MRU names go at once, while the new items arrive later
// through FontsLoadedHandler; until then values show the loading text.
void TcxCustomFontNameComboBoxProperties::SetFontTypes(TcxFontTypes Value) {
  if (FFontTypes == Value) return;
  FFontTypes = Value;
  FMRUFontNames->Clear();
  LoadFontNames();
  Changed();
}

void TcxCustomFontNameComboBoxProperties::SetMaxMRUFonts(int Value) {
  // 300 becomes 255 and -1 becomes 0, which switches the MRU part off. Only a lower limit drops
  // names and reports a change; going from 5 to 10 just makes room.
  Value = std::max(0, std::min(Value, 255));
  if (FMaxMRUFonts == Value) return;
  const bool lower = Value < FMaxMRUFonts;
  FMaxMRUFonts = Value;
  if (!lower) return;
  TrimMRUFontNames();
  Changed();
}

void TcxCustomFontNameComboBoxProperties::SetShowFontTypeIcon(TcxShowFontIconTypes Value) {
  if (FShowFontTypeIcon == Value) return;
  FShowFontTypeIcon = Value;
  Changed();
}

void TcxCustomFontNameComboBoxProperties::SetUseOwnFont(bool Value) {
  if (FUseOwnFont == Value) return;
  FUseOwnFont = Value;
  Changed();
}

// Starts a new enumeration in the background and returns at once. A loader still at work is
// detached first, so its outdated result cannot overwrite the new one.
void TcxCustomFontNameComboBoxProperties::LoadFontNames() {
  if (!FFontsLoaded || FLoader) StopFontLoader();
  FFontsLoaded = false;
  auto* loader = new TcxFontLoader(FFontTypes);
  loader->OnCompleteThread = TcxFontLoaderHook(this, &TcxCustomFontNameComboBoxProperties::FontsLoadedHandler);
  loader->OnDestroyThread = TcxFontLoaderHook(this, &TcxCustomFontNameComboBoxProperties::FontLoaderDestroyed);
  FLoader = loader;
  // Started last: a quick enumeration could otherwise finish before the hooks and FLoader are in
  // place, and its result would be lost.
  loader->Start();
}

// Does not wait for the thread; a detached loader ends and frees itself in its own time.
void TcxCustomFontNameComboBoxProperties::StopFontLoader() {
  if (!FLoader) return;
  TcxFontLoader::Detach(FLoader);
  FLoader = nullptr;
}

// Rebuilds the items as the MRU rows followed by the complete sorted list, so an MRU font is there
// twice: MRU {Tahoma} with fonts {Arial, Tahoma} gives Tahoma, Arial, Tahoma. Other methods count
// on this layout: rows below the MRU count match the MRU names by index, and IndexOf meets the MRU
// row first.
void TcxCustomFontNameComboBoxProperties::FontsLoadedHandler(TcxFontLoader* ALoader) {
  TStringList* items = Items();
  TStringList* fonts = ALoader->FontList();
  items->BeginUpdate();
  try {
    items->Clear();
    // MRU names the new list still has stay on top, so the MRU part of the
    // items always matches the MRU names; the others are dropped.
    for (int i = FMRUFontNames->Count() - 1; i >= 0; --i) {
      const int index = fonts->IndexOf(FMRUFontNames->Items(i)->FontName());
      // Going from the end, a deletion does not shift the indexes still to be visited.
      if (index < 0) FMRUFontNames->Delete(i);
    }
    for (int i = 0; i < FMRUFontNames->Count(); ++i) {
      // Cannot be -1 here, since names that the font list lacks were deleted just before.
      const int index = fonts->IndexOf(FMRUFontNames->Items(i)->FontName());
      items->AddObject(fonts->Strings(index), fonts->Objects(index));
    }
    for (int i = 0; i < fonts->Count(); ++i) items->AddObject(fonts->Strings(i), fonts->Objects(i));
  } catch (...) {
    items->EndUpdate();
    throw;
  }
  items->EndUpdate();
  // Set before the callbacks, because FontListLoaded selects a row and SetItemIndex does nothing
  // while the flag is false. The editor's internal hook goes first, so a handler of
  // OnLoadFontComplete finds the row already selected.
  FFontsLoaded = true;
  if (OnFontsLoadedInternal) OnFontsLoadedInternal(this);
  if (OnLoadFontComplete) OnLoadFontComplete(this);
  Changed();
}

// The loader's second and last call, made just before it ends and frees itself, so FLoader must be
// forgotten here. The comparison keeps a different loader from being forgotten by mistake. Until
// this call AssignExtraData does not copy from these properties.
void TcxCustomFontNameComboBoxProperties::FontLoaderDestroyed(TcxFontLoader* ALoader) {
  ALoader->OnCompleteThread = TcxFontLoaderHook();
  ALoader->OnDestroyThread = TcxFontLoaderHook();
  if (FLoader == ALoader) FLoader = nullptr;
  FFontsLoaded = true;
}

// Answers -1 alike for fonts still loading, an empty or null value, an empty text and a name not
// in the list. For an MRU font the answer is its row in the MRU part, the first match.
int TcxCustomFontNameComboBoxProperties::IndexOfFontName(const Variant& AValue) {
  if (!FFontsLoaded || AValue.IsEmpty() || AValue.IsNull()) return -1;
  const String name = VarToStr(AValue);
  return name.empty() ? -1 : Items()->IndexOf(name);
}

// The one place where a value becomes a row and a text. While the fonts load, each value gives -1
// and the loading text. Afterwards the text comes from the list and not from the value, so a name
// the list lacks gives an empty text. The character case is applied to either.
void TcxCustomFontNameComboBoxProperties::GetFontNameInfo(const Variant& AValue, int& AIndex, String& AText) {
  if (!FFontsLoaded) {
    AIndex = -1;
    AText = ResolveResourceString(&scxLoadingFonts);
  } else {
    AIndex = IndexOfFontName(AValue);
    AText = AIndex >= 0 ? Items()->Strings(AIndex) : String();
  }
  if (CharCase() == ecUpperCase)
    AText = AnsiUpperCase(AText);
  else if (CharCase() == ecLowerCase)
    AText = AnsiLowerCase(AText);
}

TcxFontTypes TcxCustomFontNameComboBoxProperties::GetItemFontTypes(int AIndex) {
  if (AIndex < 0 || AIndex >= Items()->Count()) return TcxFontTypes{};
  return FontFlagsToFontTypes(ObjectToFlags(Items()->Objects(AIndex)));
}

// Answers 0 for a name not in the list, 1 when nothing had to change (MRU switched off, or the
// font already on top), 2 when it moved to the top and 3 when it was added. ApplyMRU acts on these
// numbers.
int TcxCustomFontNameComboBoxProperties::AddMRUFontName(const String& AName) {
  if (FMaxMRUFonts == 0) return 1;
  TStringList* items = Items();
  const int index = items->IndexOf(AName);
  if (index < 0) return 0;
  if (FMRUFontNames->FindFontName(AName)) {
    // The index is a position in the items, but for an MRU font it is also the position among the
    // MRU names. With MRU {A, B} and items A, B, A, B, C, taking B finds 1 and moves it to 0 in
    // both, giving B, A, A, B, C.
    if (index > 0 && index < FMRUFontNames->Count()) {
      items->Move(index, 0);
      FMRUFontNames->MoveMRU(index, 0);
      if (OnMovedMRUFont) OnMovedMRUFont(this);
      return 2;
    }
    return 1;
  }
  FMRUFontNames->InsertMRU(0, AName);
  // The flags are read at the old index before the insertion shifts that row down. The font's row
  // in the complete list stays: adding C to A, B, C gives C, A, B, C.
  items->InsertObject(0, AName, items->Objects(index));
  // Trimmed after the insertion, so the font at the end makes room: with a limit of 2, adding C to
  // {B, A} leaves {C, B}.
  TrimMRUFontNames();
  if (OnAddedMRUFont) OnAddedMRUFont(this);
  return 3;
}

int TcxCustomFontNameComboBoxProperties::DeleteMRUFontName(const String& AName) {
  const int index = Items()->IndexOf(AName);
  // The row must lie in the MRU part; rows of the complete list are not removed here, and the
  // answer is then 0.
  if (index < 0 || index >= FMRUFontNames->Count() || !FMRUFontNames->FindFontName(AName)) return 0;
  DeleteMRUEntry(index);
  return 4;
}

// Deletes the same index from both lists, which keeps them in step. The name is copied first
// because its item goes away, and the event comes last, when the two lists agree again.
void TcxCustomFontNameComboBoxProperties::DeleteMRUEntry(int AIndex) {
  const String name = FMRUFontNames->Items(AIndex)->FontName();
  FMRUFontNames->Delete(AIndex);
  Items()->Delete(AIndex);
  if (OnDeletedMRUFont) OnDeletedMRUFont(this, name);
}

void TcxCustomFontNameComboBoxProperties::TrimMRUFontNames() {
  BeginUpdate();
  try {
    // New and reused names are put at 0, so the least recently used ones are at the end and go
    // first.
    for (int i = FMRUFontNames->Count() - 1; i >= FMaxMRUFonts; --i) DeleteMRUEntry(i);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Two values are equal when they lead to the same row. Names not in the list all give -1 and count
// as equal to each other, as do all values while the fonts load.
bool TcxCustomFontNameComboBoxProperties::CompareDisplayValues(const Variant& V1, const Variant& V2) {
  int i1 = -1, i2 = -1;
  String t1, t2;
  GetFontNameInfo(V1, i1, t1);
  GetFontNameInfo(V2, i2, t2);
  return i1 == i2;
}

// While there is no list to look in, each text is accepted, since a valid font name would
// otherwise be refused.
bool TcxCustomFontNameComboBoxProperties::IsLookupItemText(const String& AText) {
  return !FFontsLoaded || inherited::IsLookupItemText(AText);
}

// While the fonts load, only the displayed text is replaced by the loading text; the edit value
// stays as it is and is shown properly once the list has come.
void TcxCustomFontNameComboBoxProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                              bool AEditing) {
  if (FFontsLoaded) {
    inherited::PrepareDisplayValue(AEditValue, DisplayValue, AEditing);
    return;
  }
  int index = -1;
  String text;
  GetFontNameInfo(AEditValue, index, text);
  DisplayValue = Variant(text);
}

String TcxCustomFontNameComboBoxProperties::GetDisplayText(const Variant& AValue, bool, bool) {
  int index = -1;
  String text;
  GetFontNameInfo(AValue, index, text);
  return text;
}

// --- View data and view info --------------------------------------------------------------------
TcxCustomFontNameComboBoxProperties* TcxCustomFontNameComboBoxViewData::FontProperties() const {
  // The unchecked cast relies on this view data being made for font-name properties, as
  // CreateViewData does.
  return static_cast<TcxCustomFontNameComboBoxProperties*>(Properties);
}

void TcxCustomFontNameComboBoxViewData::Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                                  int AButtonCode, TShiftState AShift, TcxCustomEditViewInfo* AViewInfo,
                                                  bool AIsMouseEvent) {
  inherited::Calculate(ACanvas, ABounds, P, AButtonCode, AShift, AViewInfo, AIsMouseEvent);
  constexpr int kMeasuring = 0x7FFFFFFF;
  // An empty rectangle, or one with 0x7FFFFFFF as an edge, gives no real area to centre the icon
  // in, so the inherited result is left as it is.
  if (ABounds.Right <= ABounds.Left || ABounds.Bottom <= ABounds.Top || ABounds.Right == kMeasuring ||
      ABounds.Bottom == kMeasuring)
    return;
  auto* vi = dynamic_cast<TcxCustomFontNameComboBoxViewInfo*>(AViewInfo);
  if (!vi) return;
  TcxCustomFontNameComboBoxProperties* p = FontProperties();
  vi->ShowFontTypeIcon = p->ShowFontTypeIcon();
  auto* edit = dynamic_cast<TcxCustomEdit*>(vi->Edit);
  // The view data's own value comes first and the editor's stands in when that is empty. With
  // neither, the index becomes -1 and no icon is painted.
  const Variant value = EditValue.IsEmpty() && edit ? edit->EditValue() : EditValue;
  String text;
  p->GetFontNameInfo(value, vi->CurrentIndex, text);
  vi->IsTrueTypeFont = vi->CurrentIndex != -1 && p->GetItemFontTypes(vi->CurrentIndex).Contains(cxftTTF);
  // The fixed list shows its text plainly, never as a selection bar.
  if (!IsHosted) vi->HighlightLength = 0;
  // Emptied first, so that no place from an earlier layout remains when the icon is switched off:
  // painting skips an icon without width.
  vi->ImageRect = TRect{};
  if (!vi->ShowFontTypeIcon.Contains(ftiShowInCombo)) return;
  TBitmap* bitmap = FontComboTrueTypeBitmap();
  const int width = bitmap ? bitmap->Width() : 13, height = bitmap ? bitmap->Height() : 13;
  const TRect client = vi->ClientRect;
  const int left = client.Left + (IsHosted ? 3 : 4);
  // Centred vertically: in a client area from 0 to 21, an icon 13 high starts at (21 - 13) / 2 =
  // 4.
  const int top = client.Top + (client.Bottom - client.Top - height) / 2;
  vi->ImageRect = TRect{left, top, left + width, top + height};
  // The text starts 6 pixels after the icon unless it already starts farther right. With the
  // client area at 0, not hosted and an icon 13 wide, that is 4 + 13 + 6 = 23. The inherited pass
  // worked with the old bounds, so the text layout has to be made anew.
  vi->TextBounds.Left = std::max(vi->TextBounds.Left, vi->ImageRect.Right + 6);
  vi->InvalidateTextLayout();
}

TSize TcxCustomFontNameComboBoxViewData::CalcEditContentSize(TcxCanvas* ACanvas, const Variant& AEditValue,
                                                             const TcxEditSizeProperties& ASize) {
  TSize size = inherited::CalcEditContentSize(ACanvas, AEditValue, ASize);
  TcxCustomFontNameComboBoxProperties* p = FontProperties();
  // Room for the icon is added only for a value found in the list, since for others no icon is
  // painted.
  if (p->ShowFontTypeIcon().Contains(ftiShowInCombo) && p->IndexOfFontName(AEditValue) >= 0) {
    TBitmap* bitmap = FontComboTrueTypeBitmap();
    size.cx += (bitmap ? bitmap->Width() : 13) + 4;
  }
  return size;
}

void TcxCustomFontNameComboBoxViewInfo::PaintBackgroundAndBorder(TcxCanvas* ACanvas) {
  inherited::PaintBackgroundAndBorder(ACanvas);
  // An index of -1, for an unknown font or while the list loads, leaves the icon's place blank.
  if (CurrentIndex == -1 || !ShowFontTypeIcon.Contains(ftiShowInCombo) || ImageRect.Right <= ImageRect.Left) return;
  TBitmap* glyph = IsTrueTypeFont ? FontComboTrueTypeBitmap() : FontComboOtherBitmap();
  if (glyph) DrawEditGlyph(ACanvas, ImageRect.Left, ImageRect.Top, nullptr, clNone, Enabled, glyph);
}

// The icon's rectangle belongs to this class and must be moved here; otherwise the icon would stay
// behind when the view info is shifted without a new Calculate.
void TcxCustomFontNameComboBoxViewInfo::Shift(int DX, int DY) {
  inherited::Shift(DX, DY);
  ImageRect = OffsetRectBy(ImageRect, DX, DY);
}

// --- List ---------------------------------------------------------------------------------------
TcxCustomFontNameComboBoxProperties* TcxFontNameComboBoxListBox::FontProperties() {
  auto* combo = dynamic_cast<TcxCustomFontNameComboBox*>(Combo());
  return combo ? combo->ActiveFontProperties() : nullptr;
}

// A set ItemHeight wins. Otherwise the text height grows by 4 for rows in their own font, or gives
// way to the icon's height plus 4 when the icon is at least as high. Text and icon both 13 high
// give 17, and 20 for the last MRU row. The editor's measuring step can change the height before
// the separator strip is added, so the strip keeps its room.
int TcxFontNameComboBoxListBox::GetItemHeightAt(int AIndex) {
  TcxCustomComboBox* combo = Combo();
  TcxCustomFontNameComboBoxProperties* p = FontProperties();
  int height = 0;
  if (p && p->ItemHeight() > 0) {
    height = p->ItemHeight();
  } else {
    height = TcxCustomEditListBox::GetItemHeightAt(AIndex);
    TBitmap* bitmap = FontComboTrueTypeBitmap();
    if (p && p->UseOwnFont())
      height += 4;
    else if (bitmap && bitmap->Height() >= height)
      height = bitmap->Height() + 4;
  }
  if (combo && AIndex >= 0) combo->DoMeasureItem(AIndex, cxCanvas(), height);
  // The test for AIndex >= 0 matters: with no MRU names Count() - 1 is -1, the index with which
  // UpdateItemHeight asks for the general height.
  if (p && AIndex >= 0 && AIndex == p->MRUFontNames()->Count() - 1) height += kLastMRURowExtra;
  return height;
}

void TcxFontNameComboBoxListBox::UpdateItemHeight() {
  SetItemHeight(GetItemHeightAt(-1));
  // The last MRU row is taller than the others.
  SetStyle(lbOwnerDrawVariable);
}

// Measures a row the way DoDrawItem draws it. A symbol font's name counts twice, in Arial and in
// the font itself, with 4 pixels between: 50 and 60 give 114. The canvas font is borrowed for this
// and set back to the list's font.
int TcxFontNameComboBoxListBox::GetItemWidth(int AIndex) {
  TcxCustomFontNameComboBoxProperties* p = FontProperties();
  if (!p || !p->UseOwnFont() || AIndex < 0 || AIndex >= p->Items()->Count()) return inherited::GetItemWidth(AIndex);
  const String name = p->Items()->Strings(AIndex);
  TFont* font = cxCanvas()->Font();
  font->Assign(Font());
  int width = 0;
  if (ObjectToFlags(p->Items()->Objects(AIndex)) & cxFontFlagSymbol) {
    font->SetName(L"Arial");
    width = cxCanvas()->Canvas()->TextWidth(name) + 4;
    // Asks for the symbol character set so that the font mapper takes the named font rather than a
    // text font in its place.
    font->SetCharset(SYMBOL_CHARSET);
  }
  font->SetName(name);
  width += cxCanvas()->Canvas()->TextWidth(name);
  font->Assign(Font());
  return width;
}

bool TcxFontNameComboBoxListBox::DoDrawItem(int AIndex, const TRect& ARect, TOwnerDrawState AState) {
  TcxCustomFontNameComboBoxProperties* p = FontProperties();
  if (!p) return false;
  TcxCanvas* canvas = cxCanvas();
  TFont* font = canvas->Font();
  const TColor savedBrush = canvas->Brush()->Color();
  const TColor savedText = font->Color();
  if (inherited::DoDrawItem(AIndex, ARect, AState)) return true;
  const bool selected = AState.Contains(odSelected);
  canvas->FillRect(ARect, selected ? clHighlight : Color());
  const int mru = p->MRUFontNames()->Count();
  TRect row = ARect;
  // The background fills the whole of ARect, but icon and text are centred in the row without the
  // separator strip, so they sit as they do in the other rows.
  if (AIndex == mru - 1) row.Bottom -= kLastMRURowExtra;
  TRect text = row;
  if (p->ShowFontTypeIcon().Contains(ftiShowInList)) {
    const bool trueType = p->GetItemFontTypes(AIndex).Contains(cxftTTF);
    TBitmap* glyph = trueType ? FontComboTrueTypeBitmap() : FontComboOtherBitmap();
    if (glyph) {
      const int top = row.Top + (row.Bottom - row.Top - glyph->Height()) / 2;
      DrawEditGlyph(canvas, row.Left + 4, top, nullptr, clNone, true, glyph);
      text.Left += glyph->Width() + 10;
    } else {
      text.Left += 2;
    }
  } else {
    text.Left += 2;
  }
  String name;
  GetItemText(AIndex, name);
  font->Assign(Font());
  font->SetColor(selected ? clHighlightText : Font()->Color());
  // Without a clear brush the letters would paint their own background boxes over the row's fill.
  canvas->Brush()->SetStyle(bsClear);
  const unsigned flags = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
  if (p->UseOwnFont() && AIndex >= 0 && AIndex < p->Items()->Count()) {
    if (ObjectToFlags(p->Items()->Objects(AIndex)) & cxFontFlagSymbol) {
      // A symbol font shows no letters: its name in a readable font comes first.
      font->SetName(L"Arial");
      // DrawTextW writes straight to the device context, past the canvas, so the canvas must first
      // select the font just changed into its handle. The second drawing below needs the same.
      canvas->Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
      RECT r{text.Left, text.Top, text.Right, text.Bottom};
      DrawTextW(canvas->Handle(), name.c_str(), int(name.size()), &r, flags);
      // The name in its own font follows 4 pixels after the readable one, the same gap that
      // GetItemWidth counts.
      text.Left += canvas->Canvas()->TextWidth(name) + 4;
      font->SetCharset(SYMBOL_CHARSET);
    }
    font->SetName(name);
  }
  canvas->Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
  RECT r{text.Left, text.Top, text.Right, text.Bottom};
  DrawTextW(canvas->Handle(), name.c_str(), int(name.size()), &r, flags);
  canvas->Brush()->SetStyle(bsSolid);
  font->Assign(Font());
  if (AIndex == mru - 1) DrawDoubleSeparatorLine(canvas, ARect, selected);
  canvas->Brush()->SetColor(savedBrush);
  font->SetColor(savedText);
  return true;
}

// --- Lookup data --------------------------------------------------------------------------------
TcxFontNameComboBoxLookupData::~TcxFontNameComboBoxLookupData() { FreeObjectLink(FPanelLink); }

TcxCustomFontNameComboBoxProperties* TcxFontNameComboBoxLookupData::FontProperties() {
  return dynamic_cast<TcxCustomFontNameComboBoxProperties*>(GetEditProperties());
}

bool TcxFontNameComboBoxLookupData::PreviewVisible() {
  TcxCustomFontNameComboBoxProperties* p = FontProperties();
  return p && p->FontPreview()->Visible();
}

// Adds the preview strip to the height and the text's indent to the width: 13 + 10 = 23 with the
// icon, else 2, as in DoDrawItem. The list box's horizontal extent grows by the same amount, so
// that scrolling reaches the end of the longest name.
void TcxFontNameComboBoxLookupData::CalcListSize(int AMaxHeight, int AMaxWidth, TSize& ASize) {
  inherited::CalcListSize(AMaxHeight, AMaxWidth, ASize);
  TcxCustomFontNameComboBoxProperties* p = FontProperties();
  if (!p) return;
  if (p->FontPreview()->Visible()) ASize.cy += kPreviewHeight;
  TBitmap* bitmap = FontComboTrueTypeBitmap();
  const int extra = p->ShowFontTypeIcon().Contains(ftiShowInList) ? (bitmap ? bitmap->Width() : 13) + 10 : 2;
  ASize.cx += extra;
  if (TcxCustomEditListBox* list = ListControl(); list && list->HandleAllocated()) {
    const WPARAM extent = SendMessageW(list->Handle(), LB_GETHORIZONTALEXTENT, 0, 0);
    SendMessageW(list->Handle(), LB_SETHORIZONTALEXTENT, extent + extra, 0);
  }
}

// The base class knows only the list, so the strip is taken off before it is asked and put back
// afterwards: 138 is asked as 100, and an answer of 96 becomes 134. A maximum of 38 or less leaves
// no room for rows and is refused, while 0 is passed on as 0 rather than as -38.
bool TcxFontNameComboBoxLookupData::CanResizeList(TSize& ASize, int AMaxHeight, int AMaxWidth) {
  if (!PreviewVisible()) return inherited::CanResizeList(ASize, AMaxHeight, AMaxWidth);
  if (AMaxHeight != 0 && AMaxHeight <= kPreviewHeight) return false;
  TSize list{ASize.cx, ASize.cy - kPreviewHeight};
  const bool result = inherited::CanResizeList(list, AMaxHeight == 0 ? 0 : AMaxHeight - kPreviewHeight, 0);
  ASize = TSize{list.cx, list.cy + kPreviewHeight};
  (void)AMaxWidth;
  return result;
}

// Splits the popup's area: from 0 to 238, the strip takes 0 to 38 and the list 38 to 238. Without
// a visible preview or a panel the list gets it all.
void TcxFontNameComboBoxLookupData::SetListBounds(const TRect& R) {
  if (!PreviewVisible() || !PreviewPanel()) {
    inherited::SetListBounds(R);
    return;
  }
  TFontPreviewPanel* panel = PreviewPanel();
  panel->SetBounds(R.Left, R.Top, R.Right - R.Left, kPreviewHeight);
  panel->LayoutButtons();
  inherited::SetListBounds(TRect{R.Left, R.Top + kPreviewHeight, R.Right, R.Bottom});
}

void TcxFontNameComboBoxLookupData::PrepareList(TWinControl* APopup) {
  inherited::PrepareList(APopup);
  TcxCustomFontNameComboBoxProperties* p = FontProperties();
  if (!p) return;
  TcxFontPreview* preview = p->FontPreview();
  if (!preview->Visible() || !APopup) {
    // A panel from an earlier opening is hidden rather than freed, so it can be used again if the
    // preview is switched back on.
    if (TFontPreviewPanel* panel = PreviewPanel()) panel->SetVisible(false);
    return;
  }
  TFontPreviewPanel* panel = PreviewPanel();
  // The panel is made at the first opening that needs it and kept through FPanelLink for later
  // ones. An old link is released before a new one takes its place.
  if (!panel) {
    panel = new TFontPreviewPanel(APopup);
    FreeObjectLink(FPanelLink);
    FPanelLink = CreateObjectLink(panel);
    if (Editor()) panel->LookAndFeel()->SetMaster(Editor()->Style()->LookAndFeel());
  }
  panel->SetFontPreview(preview);
  const bool byName = preview->PreviewType() == cxfpFontName;
  // The panel is set up inside this bracket and gets its parent and becomes visible only
  // afterwards, so it appears with its settings complete.
  panel->SetUpdating(true);
  panel->SetBorderSides(TcxBorders{bBottom});
  panel->SetCaption(GetPreviewText());
  const int index = ListIndex();
  panel->SetFontName(index >= 0 && index < p->Items()->Count() ? p->Items()->Strings(index) : String());
  panel->SetBounds(panel->Left(), panel->Top(), panel->Width(), kPreviewHeight);
  panel->SetFontStyle(preview->FontStyle());
  panel->SetColor(preview->Color());
  panel->SetEndEllipsis(!byName && preview->ShowEndEllipsis());
  panel->SetAlignment(preview->Alignment());
  panel->SetWordWrap(!byName && preview->WordWrap());
  panel->SetShowButtons(preview->ShowButtons());
  panel->SetUpdating(false);
  panel->SetParent(APopup);
  panel->SetVisible(true);
}

// Carries the chosen row over to the open preview. With no row chosen the panel keeps its last
// font. The alphabet sample is the same for each row, so for that type only the font changes and
// the caption set by PrepareList stays.
void TcxFontNameComboBoxLookupData::ListSelectionChanged(TObject* Sender) {
  inherited::ListSelectionChanged(Sender);
  TFontPreviewPanel* panel = PreviewPanel();
  TcxCustomFontNameComboBoxProperties* p = FontProperties();
  if (!panel || !p || !panel->HandleAllocated()) return;
  panel->SetUpdating(true);
  const int index = ListIndex();
  if (index >= 0 && index < p->Items()->Count()) panel->SetFontName(p->Items()->Strings(index));
  if (p->FontPreview()->PreviewType() != cxfpFullAlphabet) panel->SetCaption(GetPreviewText());
  panel->SetUpdating(false);
}

String TcxFontNameComboBoxLookupData::GetPreviewText() {
  TcxCustomFontNameComboBoxProperties* p = FontProperties();
  if (!p) return String();
  switch (p->FontPreview()->PreviewType()) {
    case cxfpCustom: return p->FontPreview()->PreviewText();
    case cxfpFullAlphabet: return FullAlphabetSample();
    // For a preview by name the caption is the chosen row's text, or empty when no row is chosen.
    default: {
      const int index = ListIndex();
      return index >= 0 && index < p->Items()->Count() ? p->Items()->Strings(index) : String();
    }
  }
}

// Moves the current key from a font's row in the complete list to its row in the MRU part, which
// IndexOf meets first. With items B, A, B, C and MRU {B}, key 2 becomes 0. A key already in the
// MRU part stays, as does that of a font without an MRU row.
void TcxFontNameComboBoxLookupData::LocateMRU() {
  TcxCustomFontNameComboBoxProperties* p = FontProperties();
  if (!p) return;
  const int index = KeyIndex();
  if (index < p->MRUFontNames()->Count() || index >= p->Items()->Count()) return;
  const int first = p->Items()->IndexOf(p->Items()->Strings(index));
  if (first >= 0 && first != index) MakeItemCurrent(first);
}

// --- The editor ---------------------------------------------------------------------------------
// The base constructor's Initialize cannot reach this class's: the hook is installed here.
TcxCustomFontNameComboBox::TcxCustomFontNameComboBox(TComponent* AOwner, TClass APropertiesClass)
    : TcxCustomComboBox(AOwner, APropertiesClass) {
  InitializeFontName();
}

TcxCustomFontNameComboBox::~TcxCustomFontNameComboBox() {
  auto* p = dynamic_cast<TcxCustomFontNameComboBoxProperties*>(Properties());
  // Properties that live on must not call a destroyed editor. The comparison leaves a hook alone
  // that another editor has installed since.
  if (p && p->OnFontsLoadedInternal == TNotifyEvent(this, &TcxCustomFontNameComboBox::FontListLoaded))
    p->OnFontsLoadedInternal = TNotifyEvent();
}

void TcxCustomFontNameComboBox::Initialize() {
  inherited::Initialize();
  InitializeFontName();
}

void TcxCustomFontNameComboBox::InitializeFontName() {
  FFontName.clear();
  TControlStyle style = ControlStyle();
  // Without this style the VCL raises no Click of its own for a mouse press.
  style.Exclude(csClickEvents);
  SetControlStyle(style);
  if (auto* p = dynamic_cast<TcxCustomFontNameComboBoxProperties*>(Properties()))
    p->OnFontsLoadedInternal = TNotifyEvent(this, &TcxCustomFontNameComboBox::FontListLoaded);
}

// Called once the list is there. A name set during loading comes first; it is copied because
// SetFontName takes a reference and FFontName is emptied before the call. Otherwise the row is
// looked up again from the edit value, since an index into the former list may now name another
// font.
void TcxCustomFontNameComboBox::FontListLoaded(TObject*) {
  if (IsEditDestroying()) return;
  if (!FFontName.empty()) {
    const String name = FFontName;
    FFontName.clear();
    SetFontName(name);
    return;
  }
  const Variant value = EditValue();
  const String text = value.IsEmpty() || value.IsNull() ? String() : VarToStr(value);
  SetItemIndex(ActiveFontProperties()->Items()->IndexOf(text));
}

// During loading the name is only kept in FFontName, for FontListLoaded to apply. An empty name
// also drops one kept earlier. With the list loaded, a name it lacks gives -1 and clears the
// selection.
void TcxCustomFontNameComboBox::SetFontName(const String& AName) {
  TcxCustomFontNameComboBoxProperties* p = ActiveFontProperties();
  if (AName.empty()) {
    FFontName.clear();
    SetItemIndex(-1);
  } else if (p->FontsLoaded()) {
    SetItemIndex(p->Items()->IndexOf(AName));
  } else {
    FFontName = AName;
  }
}

void TcxCustomFontNameComboBox::SetItemIndex(int Value) {
  // The list is not there yet: an index would name nothing.
  if (!ActiveFontProperties()->FontsLoaded()) return;
  inherited::SetItemIndex(Value);
}

void TcxCustomFontNameComboBox::CloseUp(TcxEditCloseUpReason AReason) {
  // Set before the inherited call, so that AfterPostValue finds it if closing the popup posts the
  // value.
  if (CloseUpReasonTakesValue(AReason)) FMRUPending = true;
  inherited::CloseUp(AReason);
  ApplyMRU();
}

bool TcxCustomFontNameComboBox::Deactivate() {
  const bool accepted = inherited::Deactivate();
  ApplyMRU();
  return accepted;
}

void TcxCustomFontNameComboBox::AfterPostValue() {
  inherited::AfterPostValue();
  // Remembers that a hosted editor has posted its value, which ApplyMRU accepts in place of
  // EditModified.
  if (IsHosted() && FMRUPending) FPostedWhileHosted = true;
}

void TcxCustomFontNameComboBox::ApplyMRU() {
  // Both flags are read and cleared before anything else happens, so one choice counts at most
  // once, and one that is not applied does not linger until a later call.
  const bool apply = FMRUPending && (FPostedWhileHosted || EditModified());
  FMRUPending = false;
  FPostedWhileHosted = false;
  if (!apply || IsEditDestroying()) return;
  TcxCustomFontNameComboBoxProperties* p = ActiveFontProperties();
  String name = Text();
  const int index = p->Items()->IndexOf(name);
  // Takes the list's spelling in place of the typed one, because the MRU names are compared
  // exactly and would otherwise gain a second entry for the same font.
  if (index >= 0) name = p->Items()->Strings(index);
  const int answer = p->AddMRUFontName(name);
  // The font may already have had an MRU row while the popup's key stands on its lower row, so the
  // key is moved up. Answer 1 also comes when the MRU part is off; LocateMRU then finds no earlier
  // row and changes nothing.
  if (answer == 1 || answer == 2) {
    if (TcxFontNameComboBoxLookupData* data = FontLookupData()) data->LocateMRU();
  }
}

// The EDIT that shows the text keeps clear of the font type icon.
void TcxCustomFontNameComboBox::NarrowInnerEditBounds(TRect& ABounds) {
  if (!ActiveFontProperties()->ShowFontTypeIcon().Contains(ftiShowInCombo)) return;
  TBitmap* bitmap = FontComboTrueTypeBitmap();
  // The limit keeps the rectangle from turning inside out in a very narrow editor: from 0 to 10
  // with an icon 13 wide, Left would be 19 and is held at 10.
  ABounds.Left = std::min(ABounds.Right, ABounds.Left + (bitmap ? bitmap->Width() : 13) + 6);
}

// --- Filter helper ------------------------------------------------------------------------------
void TcxFilterFontNameComboBoxHelper::GetAllowedOperators(TcxCustomEditProperties*, bool, bool, uint64_t& AOperators,
                                                          bool AExtended) {
  // The mask is overwritten, not added to, so bits the caller had set are lost: the result is
  // 0x606, or 0x6606 when AExtended.
  AOperators = (1u << 1) | (1u << 2) | (1u << 9) | (1u << 10);
  if (AExtended) AOperators |= (1u << 13) | (1u << 14);
}

void TcxFilterFontNameComboBoxHelper::PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper,
                                                                 TcxCustomEditProperties* AProperties,
                                                                 TcxCustomEditProperties* ASource, bool AKeepButtons) {
  TcxFilterComboBoxHelper::PreparePropertiesForFilter(AHelper, AProperties, ASource, AKeepButtons);
}
