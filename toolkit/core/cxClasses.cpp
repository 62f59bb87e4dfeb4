/*
 * Shared support code for a component library: component naming, class registries, lists that free
 * their objects, event lists, links that learn when their target is gone, and the sharing out of
 * widths. The parts are mostly independent, each keeping its state in its own object. Object links
 * differ: they share one global controller and a count, so every link made by CreateObjectLink has
 * to end in FreeObjectLink, and InvalidateObjectLinks has to run for an object before its links
 * read null. For widths, items are appended and filled in first, then Calculate writes the results
 * into them.
 */
#include "cxClasses.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "SysUtils.h"
#include "dxCore.h"

// --- Text, method and value helpers -----------------------------------------------------

String TextBeforeBar(const String& AValue) {
  // Only the first bar counts: "Grid|a|b" gives "Grid", and text without a bar comes back whole.
  std::size_t bar = AValue.find(L'|');
  return bar == String::npos ? AValue : AValue.substr(0, bar);
}

// APosition counts from 1, so 1 gives the first character. The pointer refers to S's own buffer
// and is good only while S lives unchanged.
const wchar_t* CharPtrAt(const String& S, int APosition) { return S.c_str() + (APosition - 1); }

void FireNotifyEvent(TObject* ASender, const TNotifyEvent& AEvent) {
  if (AEvent) AEvent(ASender);
}

TPersistent* GetOwnerOf(TPersistent* APersistent) { return APersistent ? APersistent->GetOwner() : nullptr; }

TSize NewSize(int cx, int cy) { return {cx, cy}; }

// Rounds down on both sides of zero, where plain division would round towards it: 0 and 3 give 1,
// 0 and -3 give -((3 + 1) / 2) = -2. The 64-bit sum keeps two large ints from overflowing.
int RangeMidpoint(int A, int B) {
  std::int64_t sum = std::int64_t(A) + B;
  return int(sum >= 0 ? sum / 2 : -((-sum + 1) / 2));
}

// Zero counts as positive, so the result is never 0.
int SignOfReal(double x) { return x >= 0 ? 1 : -1; }

void StripNonIdentifierChars(String& S) {
  S.erase(std::remove_if(S.begin(), S.end(), [](wchar_t c) { return !IsAsciiLetter(c) && !IsAsciiDigit(c) && c != L'_'; }),
          S.end());
}

// Searches the whole tree of owned components below AOwner, ignoring case; AOwner's own name is
// not compared. Without an owner there is nothing to clash with.
bool IsComponentNameFree(TComponent* AOwner, const String& AName) {
  if (!AOwner) return true;
  for (int i = 0; i < AOwner->ComponentCount(); ++i) {
    TComponent* component = AOwner->Components(i);
    // A component listed under itself would otherwise make the recursion endless.
    if (component == AOwner) continue;
    if (SameText(component->Name(), AName)) return false;
    if (!IsComponentNameFree(component, AName)) return false;
  }
  return true;
}

// Tries numbered candidates until IsComponentNameFree accepts one, and writes AName only on
// success. With no base name, class TcxColumn and class prefix "Tcx", the first candidate is
// "Column1"; base name "2nd col" gives "Column2ndcol", then "Column2ndcol1".
bool GenerateUniqueComponentName(TComponent* AOwner, TComponent* APrefixComponent, TComponent* AComponent,
                                 String& AName, const String& ABaseName, const String& AClassPrefix) {
  String base = ABaseName;
  StripNonIdentifierChars(base);
  // An identifier cannot be empty or start with a digit, so the class name, less its prefix or
  // leading T, goes in front.
  if (base.empty() || IsAsciiDigit(base[0])) {
    String className = AComponent ? AComponent->ClassName() : String();
    String classPart;
    if (!AClassPrefix.empty() && className.size() >= AClassPrefix.size() &&
        SameText(className.substr(0, AClassPrefix.size()), AClassPrefix))
      classPart = className.substr(AClassPrefix.size());
    else if (!className.empty() && className[0] == L'T')
      classPart = className.substr(1);
    else
      classPart = className;
    base = classPart + base;
  }
  if (APrefixComponent) base = APrefixComponent->Name() + base;
  // Number 0 stands for no suffix. The test looks at ABaseName as passed, so a name that was
  // stripped to nothing still tries the bare class part first.
  for (int number = ABaseName.empty() ? 1 : 0;; ++number) {
    String candidate = number > 0 ? base + std::to_wstring(number) : base;
    if (IsComponentNameFree(AOwner, candidate)) {
      AName = candidate;
      return true;
    }
    // Stops before the increment could overflow.
    if (number == INT_MAX) return false;
  }
}

// --- TcxRegisteredClassList -------------------------------------------------------------

bool TcxRegisteredClassList::Find(TClass AItemClass, int& AIndex) const {
  // Searches from the end because base classes stand before their descendants, so the first hit is
  // the nearest registered ancestor or the class itself. On failure AIndex is the lowest position
  // holding a descendant of AItemClass, or -1 if there is none.
  AIndex = -1;
  for (int i = Count() - 1; i >= 0; --i) {
    TClass itemClass = FItems[std::size_t(i)].ItemClass;
    if (AItemClass->InheritsFrom(itemClass)) {
      AIndex = i;
      return true;
    }
    if (itemClass->InheritsFrom(AItemClass)) AIndex = i;
  }
  return false;
}

// Keeps base classes ahead of descendants. Adding Middle to {Base, Derived} finds Base at 0 and
// inserts at 1, giving {Base, Middle, Derived}. A second registration of the same item class lands
// after the first and so wins in lookups until it is removed.
void TcxRegisteredClassList::AddRegistration(TClass AItemClass, TClass ARegisteredClass) {
  int index;
  if (Find(AItemClass, index))
    ++index;
  else if (index < 0)
    index = Count();
  FItems.insert(FItems.begin() + index, TcxRegisteredClassListItemData{AItemClass, ARegisteredClass});
}

void TcxRegisteredClassList::RemoveRegistration(TClass AItemClass, TClass ARegisteredClass) {
  std::erase_if(FItems, [&](const TcxRegisteredClassListItemData& item) {
    return item.ItemClass == AItemClass && item.RegisteredClass == ARegisteredClass;
  });
}

TClass TcxRegisteredClassList::FindRegisteredClass(TClass AItemClass) const {
  int index;
  // Find also sets the index when it fails, as an insertion point, so only its result tells
  // whether there is a match.
  return AItemClass && Find(AItemClass, index) ? FItems[std::size_t(index)].RegisteredClass : nullptr;
}

const TcxRegisteredClassListItemData& TcxRegisteredClassList::Items(int Index) const {
  if (Index < 0 || Index >= Count()) TList::Error(&SListIndexError, Index);
  return FItems[std::size_t(Index)];
}

// --- TcxRegisteredClasses ---------------------------------------------------------------
// The string list keeps class objects as its entries' objects; they are never
// used as objects, only converted back.

namespace {

TObject* ClassAsObject(TClass AClass) { return reinterpret_cast<TObject*>(const_cast<TMetaClass*>(AClass)); }
TClass ObjectAsClass(TObject* AObject) { return reinterpret_cast<TClass>(AObject); }

// The cast holds because TcxRegisteredClassesStringList::Sort is what passes this function, always
// with its own list. Going through the owner makes the order follow the descriptions before the
// bar, not the full strings.
int CompareRegisteredClasses(TStringList* List, int Index1, int Index2) {
  return static_cast<TcxRegisteredClassesStringList*>(List)->Owner()->CompareItems(Index1, Index2);
}

}  // namespace

void TcxRegisteredClassesStringList::Sort() { CustomSort(&CompareRegisteredClasses); }

TcxRegisteredClasses::TcxRegisteredClasses(bool ARegisterClasses)
    : FItems(std::make_unique<TcxRegisteredClassesStringList>(this)), FRegisterClasses(ARegisterClasses) {}

TcxRegisteredClasses::~TcxRegisteredClasses() = default;

int TcxRegisteredClasses::CompareItems(int AIndex1, int AIndex2) {
  return AnsiCompareText(Descriptions(AIndex1), Descriptions(AIndex2));
}

void TcxRegisteredClasses::Sort() { FItems->Sort(); }

void TcxRegisteredClasses::Register(TClass AClass, const String& ADescription) {
  // A class already present keeps its first description.
  if (!AClass || IndexOf(AClass) >= 0) return;
  FItems->AddObject(ADescription, ClassAsObject(AClass));
  if (FSorted) Sort();
  if (FRegisterClasses) RegisterClass(AClass);
}

void TcxRegisteredClasses::Unregister(TClass AClass) {
  int index = IndexOf(AClass);
  if (index >= 0) FItems->Delete(index);
}

TClass TcxRegisteredClasses::FindByClassName(const String& AClassName) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->ClassName() == AClassName) return Items(i);
  // The match is exact, including case, and the first one in list order is returned.
  return nullptr;
}

TClass TcxRegisteredClasses::Items(int Index) const { return ObjectAsClass(FItems->Objects(Index)); }

String TcxRegisteredClasses::Descriptions(int Index) const { return TextBeforeBar(FItems->Strings(Index)); }

int TcxRegisteredClasses::IndexOf(TClass AClass) const { return FItems->IndexOfObject(ClassAsObject(AClass)); }

// Turning sorting off leaves the present order; later registrations are then no longer followed by
// a sort.
void TcxRegisteredClasses::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  if (FSorted) Sort();
}

// --- TcxObjectList ----------------------------------------------------------------------

TcxObjectList::~TcxObjectList() { FreeAll(); }

void TcxObjectList::FreeAll() {
  if (FOwnObjects) {
    // A snapshot, so an object whose destructor touches the list frees no other twice.
    std::vector<void*> objects = List();
    TList::Clear();
    for (void* object : objects)
      if (object) static_cast<TObject*>(object)->Free();
  } else {
    TList::Clear();
  }
}

// Frees the object whatever FOwnObjects says.
void TcxObjectList::FreeAndDelete(int Index) {
  TObject* object = GetItem(Index);
  // The entry leaves first, so a destructor that looks at the list never finds it.
  Delete(Index);
  if (object) object->Free();
}

// Returns the index the object had, or a negative value if it was not listed, in which case it is
// not freed. After a non-negative result AObject no longer points to a live object.
int TcxObjectList::FreeAndRemove(TObject* AObject) {
  int index = IndexOf(AObject);
  if (index >= 0) FreeAndDelete(index);
  return index;
}

// --- TcxEventHandlerCollection ----------------------------------------------------------

void TcxEventHandlerCollection::Add(const TcxEventHandler& AEvent) {
  // Empty handlers are kept out here, as CallHandlers calls each entry without testing it.
  if (AEvent) FEvents.push_back(AEvent);
}

// Takes out one entry per call, so a handler added twice needs two removals.
void TcxEventHandlerCollection::Remove(const TcxEventHandler& AEvent) {
  auto it = std::find(FEvents.begin(), FEvents.end(), AEvent);
  if (it != FEvents.end()) FEvents.erase(it);
}

void TcxEventHandlerCollection::CallHandlers(TObject* Sender, const void* EventArgs) {
  // A handler may remove handlers; the ones present at the start are called.
  std::vector<TcxEventHandler> events = FEvents;
  // Because the copy is walked, a handler removed during the round still gets this call, and one
  // added during it waits for the next.
  for (const TcxEventHandler& event : events) event(Sender, EventArgs);
}

// --- Object links -----------------------------------------------------------------------

namespace {
TcxObjectLinkController* GLinkController = nullptr;
// Counts links not yet freed, including those whose target has been cleared; the controller lives
// until it drops to zero.
int GLinkCount = 0;
}  // namespace

TcxObjectLink* TcxObjectLinkController::AddLink(TObject* AObject) {
  // The smart pointer frees the link if push_back throws. Afterwards the caller owns the link and
  // FLinks merely refers to it.
  auto link = std::make_unique<TcxObjectLink>();
  link->FTarget = AObject;
  FLinks.push_back(link.get());
  return link.release();
}

void TcxObjectLinkController::RemoveLink(TcxObjectLink* ALink) {
  auto it = std::find(FLinks.begin(), FLinks.end(), ALink);
  if (it != FLinks.end()) FLinks.erase(it);
}

// Clears the target and drops the entry together, so a link with a null target is never in FLinks.
// The link itself stays alive for its holder.
void TcxObjectLinkController::ClearLinks(TObject* AObject) {
  std::erase_if(FLinks, [AObject](TcxObjectLink* link) {
    if (link->FTarget != AObject) return false;
    link->FTarget = nullptr;
    return true;
  });
}

TcxObjectLink* CreateObjectLink(TObject* AObject) {
  if (!AObject) return nullptr;
  if (!GLinkController) GLinkController = new TcxObjectLinkController;
  TcxObjectLink* link = GLinkController->AddLink(AObject);
  ++GLinkCount;
  return link;
}

void FreeObjectLink(TcxObjectLink* ALink) {
  if (!ALink) return;
  // A link whose target was cleared has already left the list.
  if (ALink->Target() && GLinkController) GLinkController->RemoveLink(ALink);
  delete ALink;
  // With two links to one object, invalidating it leaves the count at 2; the second FreeObjectLink
  // deletes the controller, and a later CreateObjectLink makes a new one.
  if (--GLinkCount == 0) {
    delete GLinkController;
    GLinkController = nullptr;
  }
}

void InvalidateObjectLinks(TObject* AObject) {
  if (GLinkController && AObject) GLinkController->ClearLinks(AObject);
}

// Null whenever no links exist, so callers have to test it.
TcxObjectLinkController* ObjectLinkController() { return GLinkController; }

// --- TcxFreeNotificator -----------------------------------------------------------------

void TcxFreeNotificator::AddSender(TComponent* ASender) {
  if (ASender) ASender->FreeNotification(this);
}

void TcxFreeNotificator::RemoveSender(TComponent* ASender) {
  if (ASender) ASender->RemoveFreeNotification(this);
}

void TcxFreeNotificator::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Fires for any removal that arrives here, without checking that the component came through
  // AddSender.
  if (Operation == opRemove && OnFreeNotification) OnFreeNotification(AComponent);
}

// --- TcxAutoWidthObject -----------------------------------------------------------------

TcxAutoWidthObject::TcxAutoWidthObject(int ACount) { FItems.reserve(std::size_t(std::max(ACount, 0))); }

TcxAutoWidthObject::~TcxAutoWidthObject() = default;

TcxAutoWidthItem* TcxAutoWidthObject::AppendItem() {
  // Each item is allocated on its own, so the returned pointer stays valid as the vector grows.
  // The object keeps ownership.
  FItems.push_back(std::make_unique<TcxAutoWidthItem>());
  return FItems.back().get();
}

TcxAutoWidthItem* TcxAutoWidthObject::Items(int Index) const {
  if (Index < 0 || Index >= Count()) TList::Error(&SListIndexError, Index);
  return FItems[std::size_t(Index)].get();
}

namespace {
// Widths come from stored values and may be anything an int holds: negative ones
// count as nothing, and every sum is taken wide.
int64_t WidthOf(int AValue) { return AValue > 0 ? AValue : 0; }
// No item reaches past this from the first one's start: far off any screen, and
// still room for the caller to add its own offsets.
constexpr int64_t MaxLaidOutWidth = int64_t(1) << 30;
}  // namespace

int TcxAutoWidthObject::GetTotalWidth() const {
  int64_t total = 0;
  for (const auto& item : FItems) total += WidthOf(item->FWidth);
  // Stops at INT32_MAX instead of wrapping.
  return int(std::min<int64_t>(total, INT32_MAX));
}

// Fixed items take their width first, then the rest share what remains in proportion to their
// widths. An item whose minimum is at least its share is pinned to that minimum and the others are
// shared out again. With 100 available, two widths of 50 and a minimum of 70 on the first, the
// first gets 70 and the second 30.
void TcxAutoWidthObject::Calculate() {
  int64_t remainingWidth = FAvailableSpace;
  int64_t remainingTotal = 0;
  for (const auto& item : FItems) remainingTotal += WidthOf(item->FWidth);
  // The shares are weighed by widths brought down together until their sum fits
  // the platform's MulDiv; stored widths that large are scaled, ordinary ones not.
  int shift = 0;
  // A total of 3,000,000,000 is halved twice to 750,000,000, so shift is 2. Each weight rounds
  // down, so their sum stays within the bound too.
  for (int64_t t = remainingTotal; t > INT32_MAX / 2; t >>= 1) ++shift;
  auto weight = [&](const TcxAutoWidthItem* item) { return int(WidthOf(item->FWidth) >> shift); };
  int64_t remainingWeight = 0;
  for (const auto& item : FItems) remainingWeight += weight(item.get());
  // -1 marks an item still waiting for its width.
  for (const auto& item : FItems) item->FComputedWidth = -1;
  auto leave = [&](TcxAutoWidthItem* item, int width) {
    item->FComputedWidth = width;
    remainingWidth -= width;
    remainingTotal -= WidthOf(item->FWidth);
    remainingWeight -= weight(item);
  };
  for (const auto& item : FItems)
    if (item->FFixed) leave(item.get(), item->FWidth);

  bool final = false;
  bool changed;
  do {
    // Both figures are frozen for the pass, so items pinned during it do not disturb the shares of
    // those after them.
    const int available = int(std::clamp<int64_t>(remainingWidth, -INT32_MAX, INT32_MAX));
    const int total = int(remainingWeight);
    int runningSum = 0;
    changed = false;
    for (const auto& item : FItems) {
      if (item->FComputedWidth != -1) continue;
      const int w = weight(item.get());
      // Subtracting rounded running totals makes the shares of a pass add up to exactly the
      // available width: three weights of 10 over 100 give 33, 67 - 33 = 34 and 100 - 67 = 33.
      int share = total == 0 ? 0 : MulDivRounded(runningSum + w, available, total) - MulDivRounded(runningSum, available, total);
      if (final) {
        item->FComputedWidth = share;
      } else if (item->FMinWidth >= share) {
        leave(item.get(), item->FMinWidth);
        changed = true;
      }
      runningSum += w;
    }
    // A pass that pins nothing turns on the final pass, which hands out the shares; that pass then
    // turns the flag off again and ends the loop.
    if (!changed) final = !final;
  } while (remainingTotal != 0 && (changed || final));

  // What lies past the bound is never seen: the items there are cut to it, so the
  // caller can add the widths up in an int.
  int64_t start = 0;
  for (const auto& item : FItems) {
    // Items can still be waiting here when the remaining widths add up to zero, since the loop
    // then ends without a final pass.
    if (item->FComputedWidth == -1) continue;
    // start never exceeds the bound, so the upper limit cannot go negative; once the bound is used
    // up, later items get 0.
    const int64_t width = std::clamp<int64_t>(item->FComputedWidth, 0, MaxLaidOutWidth - start);
    item->FComputedWidth = int(width);
    start += width;
  }
}

// --- Unit start and end -----------------------------------------------------------------

void cxClasses_Finalize() { FreeResourceStringOverrides(); }
