// Pointer, object, component and interface lists.
#include <algorithm>

#include "Classes.h"

// --- TList ------------------------------------------------------------------------------

TList::~TList() {
  // A descendant's Notify is gone by now; descendants that must hear of the
  // deletions clear the list in their own destructor.
  FList.clear();
}

void TList::Error(PResStringRec Msg, intptr_t Data) {
  throw EListError(vamire_detail::FormatRes(Msg, {std::to_wstring(Data)}));
}

void* TList::Get(int Index) const {
  if (Index < 0 || Index >= Count()) Error(&SListIndexError, Index);
  return FList[size_t(Index)];
}

int TList::Add(void* Item) {
  FList.push_back(Item);
  const int index = Count() - 1;
  if (Item) Notify(Item, lnAdded);
  return index;
}

void TList::Insert(int Index, void* Item) {
  if (Index < 0 || Index > Count()) Error(&SListIndexError, Index);
  FList.insert(FList.begin() + Index, Item);
  if (Item) Notify(Item, lnAdded);
}

// The entry is gone before Notify runs, so an override sees the list without it; TComponentList
// counts on this.
void TList::Delete(int Index) {
  void* item = Get(Index);
  FList.erase(FList.begin() + Index);
  if (item) Notify(item, lnDeleted);
}

int TList::Remove(void* Item) {
  const int index = IndexOf(Item);
  if (index >= 0) Delete(index);
  return index;
}

// Erases the first match and reports lnExtracted, which lets an owning TObjectList give up an
// object without freeing it, where Remove would free it.
void* TList::Extract(void* Item) {
  const int index = IndexOf(Item);
  if (index < 0) return nullptr;
  FList.erase(FList.begin() + index);
  Notify(Item, lnExtracted);
  return Item;
}

int TList::IndexOf(void* Item) const {
  auto it = std::find(FList.begin(), FList.end(), Item);
  return it == FList.end() ? -1 : int(it - FList.begin());
}

void TList::Exchange(int Index1, int Index2) {
  if (Index1 < 0 || Index1 >= Count()) Error(&SListIndexError, Index1);
  if (Index2 < 0 || Index2 >= Count()) Error(&SListIndexError, Index2);
  std::swap(FList[size_t(Index1)], FList[size_t(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  // Both positions are checked before the list is touched. NewIndex counts after the removal:
  // Move(3, 1) turns A B C D into A D B C.
  if (NewIndex < 0 || NewIndex >= Count()) Error(&SListIndexError, NewIndex);
  void* item = Get(CurIndex);
  FList.erase(FList.begin() + CurIndex);
  FList.insert(FList.begin() + NewIndex, item);
}

void TList::Pack() { std::erase(FList, nullptr); }

void TList::Sort(TListSortCompare Compare) {
  RuntimeQuickSort(
      0, Count() - 1, [&](int i, int p) { return Compare(FList[size_t(i)], FList[size_t(p)]); },
      [&](int i, int j) { std::swap(FList[size_t(i)], FList[size_t(j)]); });
}

void TList::Clear() {
  // Going through SetCount gives each non-null entry its lnDeleted; clearing the vector directly
  // would skip that and leave owned objects alive.
  SetCount(0);
  FList.shrink_to_fit();
}

// Growing pads with nulls and notifies no one. Shrinking deletes from the end, one entry at a
// time.
void TList::SetCount(int NewCount) {
  if (NewCount < 0) Error(&SListCountError, NewCount);
  if (NewCount > Count()) {
    FList.resize(size_t(NewCount), nullptr);
    return;
  }
  while (Count() > NewCount) Delete(Count() - 1);
}

void TList::SetCapacity(int NewCapacity) {
  if (NewCapacity < Count()) Error(&SListCapacityError, NewCapacity);
  if (NewCapacity > Capacity()) FList.reserve(size_t(NewCapacity));
}

void TList::SetItems(int Index, void* Item) {
  void* old = Get(Index);
  // Setting the same pointer must stop here, or an owning list would free the object it still
  // holds.
  if (old == Item) return;
  FList[size_t(Index)] = Item;
  if (old) Notify(old, lnDeleted);
  if (Item) Notify(Item, lnAdded);
}

void TList::Notify(void*, TListNotification) {}

// --- TObjectList ------------------------------------------------------------------------

TObjectList::~TObjectList() { Clear(); }

void TObjectList::Notify(void* Ptr, TListNotification Action) {
  if (FOwnsObjects && Action == lnDeleted) static_cast<TObject*>(Ptr)->Free();
  inherited::Notify(Ptr, Action);
}

// --- TComponentList ---------------------------------------------------------------------

// The hidden component that listed components notify when they are freed.
class TComponentList::TNexus : public TComponent {
 public:
  explicit TNexus(TComponentList* list) : TComponent(nullptr), FList(list) {}

 protected:
  // A listed component that is being destroyed reports opRemove here, and the list then drops it.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == opRemove && FList) FList->HandleFreeNotify(this, AComponent);
    TComponent::Notification(AComponent, Operation);
  }

 private:
  TComponentList* FList;
};

TComponentList::~TComponentList() {
  // Must come before the nexus is freed, since each deletion hands FNexus to
  // RemoveFreeNotification.
  Clear();
  if (FNexus) FNexus->Free();
}

void TComponentList::Notify(void* Ptr, TListNotification Action) {
  if (!FNexus) FNexus = new TNexus(this);
  // The step through TObject lets the compiler adjust the address on the way down; a cast straight
  // from void would not.
  auto* component = static_cast<TComponent*>(static_cast<TObject*>(Ptr));
  switch (Action) {
    case lnAdded:
      // FreeNotification registers both sides and skips a subscriber it already has, so adding a
      // component twice subscribes once.
      if (component) component->FreeNotification(FNexus);
      break;
    // The entry has already left the list, so IndexOf finds just the other entries for this
    // component.
    case lnExtracted:
    case lnDeleted:
      // A component listed twice keeps its notification until its last entry goes.
      if (component && IndexOf(component) < 0) component->RemoveFreeNotification(FNexus);
      break;
  }
  inherited::Notify(Ptr, Action);
}

void TComponentList::HandleFreeNotify(TObject*, TComponent* AComponent) {
  // Repeats for a component listed more than once, until Extract returns null. Extract rather than
  // Remove matters: the component is already being destroyed and must not be freed again.
  while (Extract(AComponent)) {
  }
}

// --- TInterfaceList ---------------------------------------------------------------------

TInterfaceList::~TInterfaceList() { Clear(); }

IInterface* TInterfaceList::Items(int Index) const {
  if (Index < 0 || Index >= Count()) TList::Error(&SListIndexError, Index);
  return FList[size_t(Index)];
}

// Each entry holds one reference of its own, so an interface added twice is counted twice.
int TInterfaceList::Add(IInterface* Item) {
  if (Item) Item->_AddRef();
  FList.push_back(Item);
  return Count() - 1;
}

void TInterfaceList::Insert(int Index, IInterface* Item) {
  if (Index < 0 || Index > Count()) TList::Error(&SListIndexError, Index);
  if (Item) Item->_AddRef();
  FList.insert(FList.begin() + Index, Item);
}

void TInterfaceList::Delete(int Index) {
  IInterface* item = Items(Index);
  FList.erase(FList.begin() + Index);
  // Released last, so that an object destroyed by this call finds its entry already gone.
  if (item) item->_Release();
}

int TInterfaceList::Remove(IInterface* Item) {
  const int index = IndexOf(Item);
  if (index >= 0) Delete(index);
  return index;
}

int TInterfaceList::IndexOf(IInterface* Item) const {
  auto it = std::find(FList.begin(), FList.end(), Item);
  return it == FList.end() ? -1 : int(it - FList.begin());
}

void TInterfaceList::Exchange(int Index1, int Index2) {
  Items(Index1);
  Items(Index2);
  std::swap(FList[size_t(Index1)], FList[size_t(Index2)]);
}

void TInterfaceList::Clear() {
  while (!FList.empty()) Delete(Count() - 1);
}

void TInterfaceList::SetItems(int Index, IInterface* Item) {
  IInterface* old = Items(Index);
  // Taken before the old one is released, so storing the same pointer again cannot drop its count
  // to zero in between.
  if (Item) Item->_AddRef();
  FList[size_t(Index)] = Item;
  if (old) old->_Release();
}
