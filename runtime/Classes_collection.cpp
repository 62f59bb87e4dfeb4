// TCollection and TCollectionItem: owned item lists with update locking.
#include <algorithm>

#include "Classes.h"

// --- TCollectionItem --------------------------------------------------------------------

TCollectionItem::TCollectionItem(TCollection* Collection) {
  // Only the base part exists yet, so the class check is left to Add.
  if (Collection) Collection->InsertItem(this);
}

// Freeing an item is itself the way out of the list: RemoveItem takes it from FItems, so neither
// Delete nor Clear erases entries itself.
TCollectionItem::~TCollectionItem() {
  if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value) {
  if (FCollection == Value) return;
  // Tested before the item leaves its old collection, so a refused move changes nothing. An
  // accepted one puts the item last and gives it a new ID from the target.
  if (Value && !InheritsFrom(Value->FItemClass)) throw EListError(LoadResString(&SInvalidProperty));
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  auto& items = FCollection->FItems;
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : int(it - items.begin());
}

void TCollectionItem::SetIndex(int Value) {
  const int cur = Index();
  if (cur < 0 || cur == Value) return;
  auto& items = FCollection->FItems;
  if (Value < 0 || Value >= int(items.size())) TList::Error(&SListIndexError, Value);
  // Value is the final position, because the item is taken out first. Moving A to 2 in A B C D
  // leaves B C D, then B C A D.
  items.erase(items.begin() + cur);
  items.insert(items.begin() + Value, this);
  Changed(true);
}

String TCollectionItem::GetDisplayName() { return ClassName(); }

void TCollectionItem::SetDisplayName(const String&) { Changed(false); }

String TCollectionItem::GetNamePath() {
  if (!FCollection) return ClassName();
  return FCollection->GetNamePath() + L"[" + std::to_wstring(Index()) + L"]";
}

TPersistent* TCollectionItem::GetOwner() { return FCollection; }

// Update receives the single item that changed, or null when several may have. While an update
// bracket is open nothing is sent; the outermost EndUpdate then reports with null.
void TCollectionItem::Changed(bool AllItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

// --- TCollection ------------------------------------------------------------------------

TCollection::TCollection(TCollectionItemClass ItemClass) : FItemClass(ItemClass) {}

TCollection::~TCollection() {
  FUpdateCount = 1;  // nothing to report while going away
  // Clear's own bracket takes the count from 1 to 2 and back to 1, so it never reaches zero and
  // Update is not called.
  Clear();
}

TCollectionItem* TCollection::Add() {
  // The item joins from its constructor; the change is reported once it is
  // fully built, so Update never sees a half-made item.
  BeginUpdate();
  TCollectionItem* item = nullptr;
  try {
    // Passing the collection makes the item's constructor call InsertItem, which is why nothing is
    // appended here.
    TObject* made = FItemClass->Create(this);
    // By class object: a form's bars add hundreds of links as they load, and
    // a dynamic cast compares type names all the way down.
    if (!made || !made->InheritsFrom(TCollectionItem::StaticClass()) || !made->InheritsFrom(FItemClass)) {
      delete made;
      throw EListError(LoadResString(&SInvalidProperty));
    }
    item = static_cast<TCollectionItem*>(made);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  return item;
}

TCollectionItem* TCollection::Insert(int Index) {
  if (Index < 0 || Index > Count()) TList::Error(&SListIndexError, Index);
  BeginUpdate();
  TCollectionItem* item = nullptr;
  try {
    item = Add();
    item->SetIndex(Index);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  return item;
}

void TCollection::Delete(int Index) {
  CheckIndex(Index);
  TCollectionItem* item = FItems[size_t(Index)];
  // Sent while the item is still listed. Free then leads through the destructor to RemoveItem,
  // which sends cnExtracting as well.
  Notify(item, cnDeleting);
  item->Free();
}

// Ends because each freed item removes itself from FItems. Unlike Delete, it sends no cnDeleting,
// just the cnExtracting from RemoveItem.
void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  try {
    while (!FItems.empty()) FItems.back()->Free();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int ID) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == ID) return item;
  return nullptr;
}

void TCollection::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) TList::Error(&SListIndexError, Index);
}

TCollectionItem* TCollection::Items(int Index) const {
  CheckIndex(Index);
  return FItems[size_t(Index)];
}

void TCollection::SetItems(int Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::SetItemName(TCollectionItem*) {}

// The link and the ID are set before the hooks run, so SetItemName and Notify can rely on both.
// When the call comes from the item's constructor, its derived part is not built yet.
void TCollection::InsertItem(TCollectionItem* Item) {
  FItems.push_back(Item);
  Item->FCollection = this;
  Item->FID = FNextID++;
  SetItemName(Item);
  Notify(Item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  Notify(Item, cnExtracting);
  // From the end: a collection is emptied from its last item.
  auto it = std::find(FItems.rbegin(), FItems.rend(), Item);
  // A reverse iterator's base lies one place after its element, so it is advanced once to name the
  // same element. For the last of three, base is 3 and the erased position 2.
  if (it != FItems.rend()) FItems.erase(std::next(it).base());
  Item->FCollection = nullptr;
  Changed();
}

void TCollection::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TCollection*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Clear would otherwise empty the source before it is copied.
  if (source == this) return;
  BeginUpdate();
  try {
    Clear();
    for (TCollectionItem* item : source->FItems) Add()->Assign(item);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

String TCollection::GetNamePath() {
  TPersistent* owner = GetOwner();
  if (!owner) return ClassName();
  String s = owner->GetNamePath();
  if (s.empty() || FPropName.empty()) return ClassName();
  return s + L"." + FPropName;
}
