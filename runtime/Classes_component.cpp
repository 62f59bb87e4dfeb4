// TComponent: ownership, names, free notifications and destruction order.
#include <algorithm>

#include "Classes.h"
#include "SysUtils.h"

using vamire_detail::FormatRes;

using vamire_detail::SameTextHash;

namespace {

// Below this many owned components a name is looked up by walking them.
constexpr size_t kNameIndexThreshold = 16;

}  // namespace

void vamire_detail::TFreeNotifyList::Add(TComponent* AComponent) {
  if (!FFirst) FFirst = AComponent;
  else FMore.push_back(AComponent);
}

bool vamire_detail::TFreeNotifyList::Contains(TComponent* AComponent) const {
  return FFirst == AComponent || std::find(FMore.begin(), FMore.end(), AComponent) != FMore.end();
}

void vamire_detail::TFreeNotifyList::Remove(TComponent* AComponent) {
  if (const auto it = std::find(FMore.rbegin(), FMore.rend(), AComponent); it != FMore.rend()) {
    FMore.erase(std::next(it).base());
  } else if (FFirst == AComponent) {
    FFirst = FMore.empty() ? nullptr : FMore.front();
    if (FFirst) FMore.erase(FMore.begin());
  }
}

// The owned components with a name, by the name's hash, in open addressing:
// adding one allocates only when the table grows. Equal hashes are told apart
// by the names themselves.
struct TComponent::TNameIndex {
  struct TSlot {
    size_t Hash;
    TComponent* Component;  // null: empty
  };
  std::vector<TSlot> Slots = std::vector<TSlot>(64);
  size_t Used = 0;  // slots holding a component or a tombstone

  static TComponent* Tombstone() { return reinterpret_cast<TComponent*>(alignof(TComponent)); }

  void Add(TComponent* AComponent) {
    if ((Used + 1) * 2 > Slots.size()) Rehash();
    Put(SameTextHash(AComponent->FName), AComponent);
  }
  void Remove(TComponent* AComponent) {
    const size_t h = SameTextHash(AComponent->FName), mask = Slots.size() - 1;
    for (size_t i = h & mask; Slots[i].Component; i = (i + 1) & mask)
      if (Slots[i].Component == AComponent) {
        Slots[i].Component = Tombstone();
        return;
      }
  }
  // The first in the owner's order wins, as walking them would find.
  TComponent* Find(const String& AName) const {
    const size_t h = SameTextHash(AName), mask = Slots.size() - 1;
    TComponent* found = nullptr;
    for (size_t i = h & mask; Slots[i].Component; i = (i + 1) & mask) {
      TComponent* c = Slots[i].Component;
      if (c != Tombstone() && Slots[i].Hash == h && SameText(c->FName, AName) &&
          (!found || c->ComponentIndex() < found->ComponentIndex()))
        found = c;
    }
    return found;
  }

 private:
  void Put(size_t Hash, TComponent* AComponent) {
    const size_t mask = Slots.size() - 1;
    size_t i = Hash & mask;
    while (Slots[i].Component) i = (i + 1) & mask;
    Slots[i] = {Hash, AComponent};
    ++Used;
  }
  // Drops the tombstones and leaves the components a quarter of the table at most.
  void Rehash() {
    std::vector<TSlot> old = std::move(Slots);
    size_t live = 0;
    for (const TSlot& s : old) live += s.Component && s.Component != Tombstone();
    size_t size = 64;
    while ((live + 1) * 4 > size) size *= 2;
    Slots.assign(size, TSlot{0, nullptr});
    Used = 0;
    for (const TSlot& s : old)
      if (s.Component && s.Component != Tombstone()) Put(s.Hash, s.Component);
  }
};

void TComponent::IndexName(TComponent* AComponent, bool Add) {
  if (!FNameIndex || AComponent->FName.empty()) return;
  if (Add) FNameIndex->Add(AComponent);
  else FNameIndex->Remove(AComponent);
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

void TComponent::BeforeDestruction() {
  if (!FComponentState.Contains(csDestroying)) Destroying();
}

TComponent::~TComponent() {
  Destroying();
  // Each subscriber clears its reference; a subscriber's Notification may
  // withdraw others, so take them one at a time from the end.
  while (!FFreeNotifies.Empty()) {
    TComponent* subscriber = FFreeNotifies.Last();
    FFreeNotifies.Remove(subscriber);
    subscriber->FFreeNotifies.Remove(this);
    subscriber->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) TList::Error(&SListIndexError, Index);
  return FComponents[size_t(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void TComponent::SetComponentIndex(int Value) {
  if (!FOwner) return;
  const int cur = ComponentIndex();
  if (cur < 0) return;
  auto& list = FOwner->FComponents;
  Value = std::clamp(Value, 0, int(list.size()) - 1);
  if (Value == cur) return;
  list.erase(list.begin() + cur);
  list.insert(list.begin() + Value, this);
}

TComponent* TComponent::FindComponent(const String& AName) const {
  if (AName.empty()) return nullptr;
  if (!FNameIndex && FComponents.size() >= kNameIndexThreshold) {
    // Made on the first look-up among many; Insert, Remove and ChangeName keep it.
    FNameIndex = std::make_unique<TNameIndex>();
    for (TComponent* c : FComponents)
      if (!c->FName.empty()) FNameIndex->Add(c);
  }
  if (FNameIndex) return FNameIndex->Find(AName);
  for (TComponent* c : FComponents)
    if (SameText(c->FName, AName)) return c;
  return nullptr;
}

void TComponent::SetName(const String& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(FormatRes(&SInvalidName, {NewName}));
  if (FOwner) FOwner->ValidateRename(this, FName, NewName);
  else ValidateRename(nullptr, FName, NewName);
  ChangeName(NewName);
}

void TComponent::ChangeName(const String& NewName) {
  if (FOwner) FOwner->IndexName(this, false);
  FName = NewName;
  if (FOwner) FOwner->IndexName(this, true);
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
  if (AComponent && !SameText(CurName, NewName) && AComponent->FOwner == this && FindComponent(NewName))
    throw EComponentError(FormatRes(&SDuplicateName, {NewName}));
}

void TComponent::ValidateInsert(TComponent*) {}

void TComponent::ValidateContainer(TComponent* AComponent) { AComponent->ValidateInsert(this); }

void TComponent::InsertComponent(TComponent* AComponent) {
  AComponent->ValidateContainer(this);
  ValidateRename(AComponent, L"", AComponent->FName);
  // Names stay unique within an owner also for a component that arrives named.
  if (TComponent* same = FindComponent(AComponent->FName); same && same != AComponent)
    throw EComponentError(FormatRes(&SDuplicateName, {AComponent->FName}));
  Insert(AComponent);
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  ValidateRename(AComponent, AComponent->FName, L"");
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  if (AComponent->FOwner) AComponent->FOwner->Remove(AComponent);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  IndexName(AComponent, true);
  if (AComponent->HearsInserts()) InsertHearerAdded();
}

void TComponent::Remove(TComponent* AComponent) {
  AComponent->FOwner = nullptr;
  // Freeing an owner's components takes them from the end, so look there first.
  if (!FComponents.empty() && FComponents.back() == AComponent) FComponents.pop_back();
  else std::erase(FComponents, AComponent);
  IndexName(AComponent, false);
  if (AComponent->HearsInserts()) InsertHearerRemoved();
}

void TComponent::HearInserts() {
  if (FWantsInserts) return;
  const bool heard = HearsInserts();
  FWantsInserts = true;
  if (!heard && FOwner) FOwner->InsertHearerAdded();
}

void TComponent::InsertHearerAdded() {
  const bool heard = HearsInserts();
  ++FInsertHearers;
  if (!heard && FOwner) FOwner->InsertHearerAdded();
}

void TComponent::InsertHearerRemoved() {
  --FInsertHearers;
  if (!HearsInserts() && FOwner) FOwner->InsertHearerRemoved();
}

void TComponent::DestroyComponents() {
  // Last to first; each leaves the list before it is freed, so it does not
  // report its removal to an owner that is going away.
  while (!FComponents.empty()) {
    TComponent* instance = FComponents.back();
    Remove(instance);
    instance->Free();
  }
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Components of one owner hear of each other through the owner already.
  if (!FOwner || AComponent->FOwner != FOwner) {
    if (!FFreeNotifies.Contains(AComponent)) {
      FFreeNotifies.Add(AComponent);
      AComponent->FreeNotification(this);
    }
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  RemoveNotification(AComponent);
  AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
  FFreeNotifies.Remove(AComponent);
  if (FFreeNotifies.Empty()) FComponentState.Exclude(csFreeNotification);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Owned components hear of it too (of an insertion only those that asked);
  // the list may change while they do.
  if (Operation == opInsert && FInsertHearers == 0) return;
  for (size_t i = 0; i < FComponents.size(); ++i)
    if (Operation != opInsert || FComponents[i]->HearsInserts()) FComponents[i]->Notification(AComponent, Operation);
}

bool TComponent::HasParent() { return false; }
TComponent* TComponent::GetParentComponent() { return nullptr; }
void TComponent::SetParentComponent(TComponent*) {}
void TComponent::GetChildren(TGetChildProc, TComponent*) {}
void TComponent::SetChildOrder(TComponent*, int) {}

String TComponent::GetNamePath() { return FName; }

TPersistent* TComponent::GetOwner() { return FOwner; }

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::Updating() { FComponentState.Include(csUpdating); }

void TComponent::Updated() { FComponentState.Exclude(csUpdating); }

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value) FComponentState.Include(csDesigning);
  else FComponentState.Exclude(csDesigning);
  if (SetChildren)
    for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

bool TComponent::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IInterface>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

int32_t TComponent::QueryInterface(const TGUID& iid, void** obj) {
  return GetInterface(iid, obj) ? QI_OK : QI_NOINTERFACE;
}

int32_t TComponent::_AddRef() { return -1; }

int32_t TComponent::_Release() { return -1; }
