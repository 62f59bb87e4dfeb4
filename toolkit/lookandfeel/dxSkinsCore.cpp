// The skin tree: named objects, their sorted lists, the typed properties, the
// skin and its control groups, the picture geometry and the unit. Images and
// elements are in dxSkinsCore_elements.cpp, the stream form in dxSkinsCore_stream.cpp.
#include "dxSkinsCore.h"

#include <algorithm>

#include "SysUtils.h"
#include "dxGDIPlusClasses.h"

const TResStringRec sdxSkinInvalidStreamFormat{L"sdxSkinInvalidStreamFormat", L"Invalid stream format"};
const TResStringRec sdxSkinVersionMismatch{
    L"sdxSkinVersionMismatch",
    L"The skin data version is older than the current version of the skin library.\r\n"
    L"Skins cannot be loaded due to a version mismatch."};

namespace {

// Null selects the plain PNG holder in CreateSkinTexture.
TdxSkinTextureFactory GTextureFactory = nullptr;
// Lives from dxSkinsData_Initialize to dxSkinsData_Finalize; outside that span EmptyElementOr
// returns null for a null element.
TdxSkinElement* GEmptyElement = nullptr;
std::vector<TClass> GPropertyClasses;
// Goes up by one for each noted change and wraps round to 0 at its limit, so compare two readings
// for difference, not for order.
unsigned GChangeCount = 0;

}  // namespace

// --- Enumerations and geometry -------------------------------------------------------------

std::uint16_t SkinStatesToBits(const TdxSkinElementStates& AStates) {
  // Bit s stands for the state whose ordinal is s, so reordering the enumeration changes the
  // meaning of bits already stored. The result has room for 16 states.
  std::uint16_t bits = 0;
  for (int s = 0; s < dxSkinElementStateCount; ++s)
    if (AStates.Contains(TdxSkinElementState(s))) bits = std::uint16_t(bits | 1u << s);
  return bits;
}

TdxSkinElementStates SkinStatesFromBits(std::uint16_t ABits) {
  TdxSkinElementStates states;
  // Bits beyond the last known state are ignored.
  for (int s = 0; s < dxSkinElementStateCount; ++s)
    if (ABits >> s & 1u) states.Include(TdxSkinElementState(s));
  return states;
}

namespace {

// V held inside [ALow, AHigh] (AHigh below ALow reads as ALow), computed wide
// so that no stored value, however large, wraps round.
int Bounded(std::int64_t V, std::int64_t ALow, std::int64_t AHigh) {
  return int(std::clamp(V, ALow, std::max(ALow, AHigh)));
}

}  // namespace

std::int32_t dxSkinClampStoredExtent(std::int64_t AValue) {
  // The limits are symmetric, so a negative extent keeps its sign and only its size is cut.
  return std::int32_t(std::clamp<std::int64_t>(AValue, -dxSkinMaxStoredExtent, dxSkinMaxStoredExtent));
}

TRect dxSkinClampStoredExtents(const TRect& R) {
  return TRect{dxSkinClampStoredExtent(R.Left), dxSkinClampStoredExtent(R.Top), dxSkinClampStoredExtent(R.Right),
               dxSkinClampStoredExtent(R.Bottom)};
}

TRect dxSkinDeflateRect(const TRect& R, const TRect& AOffsets) {
  const int left = Bounded(std::int64_t(R.Left) + AOffsets.Left, R.Left, R.Right);
  const int top = Bounded(std::int64_t(R.Top) + AOffsets.Top, R.Top, R.Bottom);
  // The right and bottom edges are held against the edges already moved, so the result never turns
  // inside out. For 0 to 10 with offsets 8 and 5 the left becomes 8 and the right, which would be
  // 5, stops at 8. Negative offsets do not enlarge the rectangle.
  return TRect{left, top, Bounded(std::int64_t(R.Right) - AOffsets.Right, left, R.Right),
               Bounded(std::int64_t(R.Bottom) - AOffsets.Bottom, top, R.Bottom)};
}

std::array<TRect, 9> dxSkinNinePartRects(const TRect& R, const TRect& AMargins) {
  // The cuts stay inside R whatever the margins: a negative margin cuts
  // nothing off, one wider than R cuts it all.
  const int x1 = Bounded(std::int64_t(R.Left) + AMargins.Left, R.Left, R.Right);
  // The two cuts are bounded by R but not by each other. Margins that together exceed R give x2
  // below x1, so a caller that needs ordered parts first fits the margins with
  // dxSkinShrinkMargins.
  const int x2 = Bounded(std::int64_t(R.Right) - AMargins.Right, R.Left, R.Right);
  const int y1 = Bounded(std::int64_t(R.Top) + AMargins.Top, R.Top, R.Bottom);
  const int y2 = Bounded(std::int64_t(R.Bottom) - AMargins.Bottom, R.Top, R.Bottom);
  // The parts run row by row from the top left to the bottom right, so index 4 is the centre.
  return {TRect{R.Left, R.Top, x1, y1}, TRect{x1, R.Top, x2, y1}, TRect{x2, R.Top, R.Right, y1},
          TRect{R.Left, y1, x1, y2},    TRect{x1, y1, x2, y2},    TRect{x2, y1, R.Right, y2},
          TRect{R.Left, y2, x1, R.Bottom}, TRect{x1, y2, x2, R.Bottom}, TRect{x2, y2, R.Right, R.Bottom}};
}

namespace {

// A * B / C to the nearest integer, halves away from zero (as the system's
// MulDiv), for 0 <= A, B <= C < 2^32: the product stays below 2^63.
std::int64_t MulDivRounded(std::int64_t A, std::int64_t B, std::int64_t C) { return (A * B + C / 2) / C; }

void ShrinkPair(std::int32_t& ALow, std::int32_t& AHigh, int AExtent) {
  // Computed wide: two margins near the int32 limit must not wrap round to a
  // sum that seems to fit. A negative margin takes no room.
  const std::int64_t low = std::max(ALow, 0), high = std::max(AHigh, 0), sum = low + high;
  const std::int64_t extent = std::max(AExtent, 0);
  // Margins that fit are left untouched, negative ones included. This also keeps a sum of zero
  // away from the division below.
  if (sum <= extent || sum <= 0) return;
  const std::int64_t excess = sum - extent;
  // Both margins give up the excess in proportion to their size: 30 and 10 in an extent of 20 lose
  // 15 and 5 and end as 15 and 5. When both shares fall on a half, both round up, so the result
  // may be one pixel short of the extent but never over it. A negative margin becomes 0 here.
  ALow = std::int32_t(low - MulDivRounded(low, excess, sum));
  AHigh = std::int32_t(high - MulDivRounded(high, excess, sum));
}

}  // namespace

TRect dxSkinShrinkMargins(const TRect& AMargins, int AWidth, int AHeight) {
  TRect m = AMargins;
  // The two axes are independent: margins too wide for the width do not touch the top and bottom
  // ones.
  ShrinkPair(m.Left, m.Right, AWidth);
  ShrinkPair(m.Top, m.Bottom, AHeight);
  return m;
}

// --- Textures ------------------------------------------------------------------------------

void TdxSkinTexture::AssignTexture(TdxSkinTexture* ASource) {
  // Has to come before Clear, which would otherwise wipe the picture that is about to be copied.
  if (ASource == this) return;
  Clear();
  if (!ASource || ASource->Empty()) return;
  // The picture passes between texture classes as PNG data, the form both sides can write and
  // read. The target is already cleared by now, so a failure in loading leaves it without the old
  // picture.
  TMemoryStream png;
  ASource->SaveToStream(&png);
  // Writing left the position at the end, and loading starts at the current position.
  png.SetPosition(0);
  LoadFromStream(&png);
}

void TdxSkinPNGData::LoadFromStream(TStream* AStream) {
  // Takes everything from the current position to the end of the stream, so the PNG data must be
  // the last thing in it. Nothing left to read means an empty texture, not an error.
  const std::int64_t remaining = AStream->Size() - AStream->Position();
  if (remaining <= 0) {
    Clear();
    return;
  }
  std::vector<std::uint8_t> data(static_cast<std::size_t>(remaining));
  // The data goes into a local buffer first. The fields change only after the check has passed, so
  // a picture that is refused leaves the present one in place.
  AStream->ReadBuffer(data.data(), std::int32_t(remaining));
  TSize size;
  const String problem = CheckPngData(data.data(), data.size(), size);
  // An empty text from CheckPngData means the data was accepted.
  if (!problem.empty()) throw EdxSkin(L"PNG image is not valid (" + problem + L")");
  // Colour types 4 and 6 carry alpha; a tRNS chunk makes others transparent too.
  bool alpha = data[25] == 4 || data[25] == 6;
  // Chunks start after the 8-byte signature, and byte 25, tested above, is the colour type inside
  // the first one. The walk is skipped when that byte has already settled the question.
  for (std::size_t pos = 8; pos + 8 <= data.size() && !alpha;) {
    const std::uint32_t length = std::uint32_t(data[pos]) << 24 | std::uint32_t(data[pos + 1]) << 16 |
                                 std::uint32_t(data[pos + 2]) << 8 | data[pos + 3];
    alpha = std::equal(data.begin() + std::ptrdiff_t(pos + 4), data.begin() + std::ptrdiff_t(pos + 8), "tRNS");
    // The step covers the length field, the type and the checksum, 4 bytes each, plus the data.
    // The header chunk with its 13 bytes of data leads from 8 to 33.
    pos += 12 + std::size_t(length);
  }
  FData = std::move(data);
  FSize = size;
  FUsesAlpha = alpha;
}

void TdxSkinPNGData::SaveToStream(TStream* AStream) {
  if (!FData.empty()) AStream->WriteBuffer(FData.data(), std::int32_t(FData.size()));
}

bool TdxSkinPNGData::IsEqual(TdxSkinTexture* AOther) {
  auto* other = dynamic_cast<TdxSkinPNGData*>(AOther);
  // Compares the encoded bytes, so the same picture compressed in two ways counts as different. A
  // texture of another class, or null, is never equal.
  return other && other->FData == FData;
}

void TdxSkinPNGData::AssignTexture(TdxSkinTexture* ASource) {
  auto* other = dynamic_cast<TdxSkinPNGData*>(ASource);
  // Only another PNG holder can hand over its bytes directly, without a second check. Anything
  // else, null included, takes the general way through the base class.
  if (!other) return inherited::AssignTexture(ASource);
  FData = other->FData;
  FSize = other->FSize;
  FUsesAlpha = other->FUsesAlpha;
}

void TdxSkinPNGData::Clear() {
  FData.clear();
  FSize = TSize{};
  FUsesAlpha = false;
}

TdxSkinTextureFactory SetSkinTextureFactory(TdxSkinTextureFactory AFactory) {
  // Returns the previous factory so that a caller can put it back later. Textures that exist
  // already keep their class.
  return std::exchange(GTextureFactory, AFactory);
}

std::unique_ptr<TdxSkinTexture> CreateSkinTexture() {
  return GTextureFactory ? GTextureFactory() : std::make_unique<TdxSkinPNGData>();
}

unsigned dxSkinChangeCount() { return GChangeCount; }

void dxSkinNoteChange() { ++GChangeCount; }

// --- Named objects -------------------------------------------------------------------------

void TdxSkinCustomPersistentObject::DoChange() {
  // The count goes up before the handler runs, so a handler that reads it sees the new value.
  dxSkinNoteChange();
  if (OnChange) OnChange(this);
}

void TdxSkinCustomPersistentObject::SetName(const String& AValue) {
  if (FName == AValue) return;
  FName = AValue;
  // The list's order and its table of places both rest on names, so it has to hear of a rename.
  if (FList) FList->ItemRenamed();
}

TdxSkinCustomPersistentObject* TdxSkinCustomPersistentObject::Clone() {
  // Creates an object of the same run-time class with no owner, so the copy belongs to the caller.
  // The name is set here because the Assign methods of the tree leave it alone.
  auto* clone = static_cast<TdxSkinCustomPersistentObject*>(ClassType()->Create(nullptr));
  clone->SetName(FName);
  clone->Assign(this);
  return clone;
}

TdxSkinCustomPersistentObjectList::~TdxSkinCustomPersistentObjectList() {
  // Cleared first so that removals during FreeAll do not reach a handler whose owner may be going
  // away itself.
  OnChange = nullptr;
  FreeAll();
}

void TdxSkinCustomPersistentObjectList::Notify(void* Ptr, TListNotification Action) {
  if (auto* item = static_cast<TdxSkinCustomPersistentObject*>(Ptr)) {
    // The back pointer is what lets SetName find its list. On removal it is reset only if it still
    // names this list, so an item that has since joined another keeps that link.
    if (Action == lnAdded) item->FList = this;
    else if (item->FList == this) item->FList = nullptr;
  }
  inherited::Notify(Ptr, Action);
  Changed();
}

void TdxSkinCustomPersistentObjectList::Changed() {
  // The order and the places are dropped and the change is counted even during an update; only the
  // event is held back.
  FSorted = false;
  FPlaces.clear();
  dxSkinNoteChange();
  if (FUpdateCount == 0 && OnChange) OnChange(this);
}

void TdxSkinCustomPersistentObjectList::EndUpdate() {
  // The outermost EndUpdate reports a change whether or not one took place. A call without a
  // matching BeginUpdate does nothing.
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

TdxSkinCustomPersistentObject* TdxSkinCustomPersistentObjectList::AddNew(const String& AName, TClass AClass,
                                                                        TClass ABase) {
  // Rejects null and foreign classes before creating anything, which is what makes the downcasts
  // in the typed Add methods valid.
  if (!AClass || !AClass->InheritsFrom(ABase))
    throw EClassCreateError(L"Not a class of " + ABase->ClassName() + L": " +
                            (AClass ? AClass->ClassName() : String(L"nil")));
  auto* item = static_cast<TdxSkinCustomPersistentObject*>(AClass->Create(FOwner));
  // Named before it joins, so the rename reaches no list; the call of Add alone marks the order as
  // stale.
  item->SetName(AName);
  item->OnChange = TNotifyEvent(this, &TdxSkinCustomPersistentObjectList::ItemChanged);
  Add(item);
  return item;
}

void TdxSkinCustomPersistentObjectList::AssignItems(TdxSkinCustomPersistentObjectList* ASource) {
  // Assigning a list to itself must stop here, because the Clear below would empty the source. A
  // null source leaves the items as they are.
  if (!ASource || ASource == this) return;
  dxSkinUpdating(this, [&] {
    Clear();
    for (int i = 0; i < ASource->Count(); ++i) {
      TdxSkinCustomPersistentObject* item = ASource->Items(i);
      // The item's own class serves as its base too, so the class test in AddNew holds for
      // whatever the source contains.
      AddNew(item->Name(), item->ClassType(), item->ClassType())->Assign(item);
    }
  });
}

void TdxSkinCustomPersistentObjectList::SortByName() {
  // A skin is written in name order, so a list read from one is in order already: one pass
  // says so, where sorting it again would ask the locale for a comparison n log n times.
  bool ascending = true;
  // The test is strict, so two neighbours that compare equal also lead to a sort.
  for (int i = 1; ascending && i < Count(); ++i) ascending = AnsiCompareStr(Items(i - 1)->Name(), Items(i)->Name()) < 0;
  if (!ascending)
    Sort([](void* A, void* B) {
      return AnsiCompareStr(static_cast<TdxSkinCustomPersistentObject*>(A)->Name(),
                            static_cast<TdxSkinCustomPersistentObject*>(B)->Name());
    });
  FSorted = true;
  FPlaces.clear();
  for (int i = 0; i < Count(); ++i) {
    auto [place, added] = FPlaces.emplace(Items(i)->Name(), i);
    // A repeated name has no single place, and -1 sends Find to Search for it.
    if (!added) place->second = -1;
  }
}

// Painters look their elements and properties up by name at every layout: the places
// answer where a search would ask the locale a dozen times. Items are named before they
// join a list. A place that no longer holds its name means the list was reordered without
// a change (an exchange or a move): it is sorted again, as after a change. A name two
// items share is left to the search.
TdxSkinCustomPersistentObject* TdxSkinCustomPersistentObjectList::Find(const String& AName) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!FSorted || attempt > 0) SortByName();
    const auto place = FPlaces.find(AName);
    // An absent name is final even after an exchange or a move, because reordering adds no names,
    // and adding, removing or renaming makes the list sort again first. Names match exactly here,
    // case included.
    if (place == FPlaces.end()) return nullptr;
    if (place->second < 0) return Search(AName);
    // Checks the place before trusting it. If it fails, the second attempt sorts and rebuilds the
    // places, after which they match the list.
    if (place->second < Count() && Items(place->second)->Name() == AName) return Items(place->second);
  }
  return nullptr;
}

TdxSkinCustomPersistentObject* TdxSkinCustomPersistentObjectList::Search(const String& AName) {
  // The halving relies on the order of AnsiCompareStr, so the list must have been sorted by
  // SortByName. With items B, B, C a search for B returns the second one: for shared names the
  // result depends on where the halving lands, not on which comes first.
  int low = 0, high = Count() - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const int c = AnsiCompareStr(Items(middle)->Name(), AName);
    if (c < 0) {
      low = middle + 1;
    } else if (c > 0) {
      high = middle - 1;
    } else {
      // The locale order may call two different names equal; only the name itself is found.
      for (int i = middle; i >= 0 && AnsiCompareStr(Items(i)->Name(), AName) == 0; --i)
        if (Items(i)->Name() == AName) return Items(i);
      // Items that compare equal lie next to each other on both sides of the hit, so the search
      // goes on upwards once the lower side has been tried.
      for (int i = middle + 1; i < Count() && AnsiCompareStr(Items(i)->Name(), AName) == 0; ++i)
        if (Items(i)->Name() == AName) return Items(i);
      return nullptr;
    }
  }
  return nullptr;
}

// --- Properties ----------------------------------------------------------------------------

String TdxSkinProperty::GetTypeCaption() {
  // TdxSkinBooleanProperty becomes Boolean and TdxSkinColor becomes Color.
  return StringReplace(StringReplace(ClassName(), L"TdxSkin", L"", rfReplaceAll | rfIgnoreCase), L"Property", L"",
                       rfReplaceAll | rfIgnoreCase);
}

namespace {

// The source as a property of exactly this one's class, or null.
template <class T>
T* SameClass(const TdxSkinProperty* ASelf, TPersistent* ASource) {
  // Requires the very same class, not a descendant; a source of any other class is left to the
  // inherited Assign.
  return ASource && ASource->ClassType() == ASelf->ClassType() ? static_cast<T*>(ASource) : nullptr;
}

}  // namespace

TdxSkinRectProperty::TdxSkinRectProperty(TPersistent* AOwner)
    : TdxSkinProperty(AOwner), FValue(std::make_unique<TcxRect>(this)) {
  // The rectangle is an object of its own that can be edited in place, so its changes have to be
  // passed on to this property.
  FValue->OnChange = TNotifyEvent(this, &TdxSkinRectProperty::ValueChanged);
}

void TdxSkinRectProperty::Assign(TPersistent* Source) {
  if (auto* s = SameClass<TdxSkinRectProperty>(this, Source)) SetValue(s->Value());
  else inherited::Assign(Source);
}

bool TdxSkinRectProperty::IsEqual(TdxSkinProperty* AOther) {
  // The name counts here, so two properties with equal rectangles but different names are not
  // equal.
  return AOther && AOther->ClassType() == ClassType() && AOther->Name() == Name() &&
         static_cast<TdxSkinRectProperty*>(AOther)->Value() == Value();
}

void TdxSkinSizeProperty::SetValue(int Index, int AValue) {
  TSize size = FValue;
  (Index == 0 ? size.cx : size.cy) = AValue;
  SetValue(size);
}

void TdxSkinBorder::SetColor(TColor AValue) {
  if (FColor == AValue) return;
  FColor = AValue;
  DoChange();
}

void TdxSkinBorder::SetThin(int AValue) {
  // Limited before the comparison, so setting the same oversized value twice reports only one
  // change.
  AValue = dxSkinClampStoredExtent(AValue);
  if (FThin == AValue) return;
  FThin = AValue;
  DoChange();
}

void TdxSkinBorder::Assign(TPersistent* Source) {
  if (auto* s = SameClass<TdxSkinBorder>(this, Source)) {
    // Colour and thickness are copied but the side is not: it is fixed by the place in
    // TdxSkinBorders. Each setter reports its own change, so up to two events can follow.
    SetColor(s->FColor);
    SetThin(s->FThin);
  } else {
    inherited::Assign(Source);
  }
}

bool TdxSkinBorder::IsEqual(TdxSkinProperty* AOther) {
  // Compares the side instead of the name, unlike the rectangle property.
  auto* other = dynamic_cast<TdxSkinBorder*>(AOther);
  return other && other->ClassType() == ClassType() && other->FColor == FColor && other->FThin == FThin &&
         other->FSide == FSide;
}

TRect TdxSkinBorder::BandRect(const TRect& R) const {
  // Inside R whatever the thickness: a negative one draws nothing, one wider than R fills it.
  switch (FSide) {
    // Sides count 0 left, 1 top, 2 right, 3 bottom. With R from 0 to 10 across and a thickness of
    // 3, side 0 covers 0 to 3 and side 2 covers 7 to 10.
    case 0: return TRect{R.Left, R.Top, Bounded(std::int64_t(R.Left) + FThin, R.Left, R.Right), R.Bottom};
    case 1: return TRect{R.Left, R.Top, R.Right, Bounded(std::int64_t(R.Top) + FThin, R.Top, R.Bottom)};
    case 2: return TRect{Bounded(std::int64_t(R.Right) - FThin, R.Left, R.Right), R.Top, R.Right, R.Bottom};
    default: return TRect{R.Left, Bounded(std::int64_t(R.Bottom) - FThin, R.Top, R.Bottom), R.Right, R.Bottom};
  }
}

TdxSkinBorders::TdxSkinBorders(TPersistent* AOwner) : TdxSkinProperty(AOwner) {
  // This order must match the side numbers in TdxSkinBorder::BandRect, since the loop index is
  // used for both.
  static const wchar_t* const kNames[4] = {L"Left", L"Top", L"Right", L"Bottom"};
  for (int side = 0; side < 4; ++side) {
    auto& border = FBorders[std::size_t(side)];
    border = std::make_unique<TdxSkinBorder>(this);
    border->SetName(kNames[side]);
    border->SetSide(side);
    border->OnChange = TNotifyEvent(this, &TdxSkinBorders::BorderChanged);
  }
}

TdxSkinBorders::~TdxSkinBorders() {
  // The borders are destroyed after this body, when the object can no longer take their events.
  for (auto& border : FBorders) border->OnChange = nullptr;
}

void TdxSkinBorders::Assign(TPersistent* Source) {
  if (auto* s = SameClass<TdxSkinBorders>(this, Source)) {
    for (int side = 0; side < 4; ++side) SetItems(side, s->Items(side));
  } else {
    inherited::Assign(Source);
  }
}

bool TdxSkinBorders::IsEqual(TdxSkinProperty* AOther) {
  auto* other = dynamic_cast<TdxSkinBorders*>(AOther);
  if (!other) return false;
  for (int side = 0; side < 4; ++side)
    if (!Items(side)->IsEqual(other->Items(side))) return false;
  return true;
}

// Strings that the locale ranks as equal count as the same value, even if their characters differ.
bool TdxSkinStringProperty::SameValue(const String& A, const String& B) { return AnsiCompareStr(A, B) == 0; }

const std::vector<TClass>& dxSkinPropertyClasses() { return GPropertyClasses; }

// --- Property lists ------------------------------------------------------------------------

TdxSkinProperty* TdxSkinProperties::Add(const String& AName, TdxSkinPropertyClass AClass) {
  return static_cast<TdxSkinProperty*>(AddNew(AName, AClass, TdxSkinProperty::StaticClass()));
}

void TdxSkinProperties::Assign(TdxSkinProperties* Source) { AssignItems(Source); }

TdxSkinColor* TdxSkinColors::AddColor(const String& AName, TColor AValue) {
  auto* color = static_cast<TdxSkinColor*>(Add(AName, TdxSkinColor::StaticClass()));
  color->SetValue(AValue);
  return color;
}

TdxSkinControlGroup* TdxSkinControlGroups::Add(const String& AName) {
  return static_cast<TdxSkinControlGroup*>(
      AddNew(AName, TdxSkinControlGroup::StaticClass(), TdxSkinControlGroup::StaticClass()));
}

void TdxSkinControlGroups::Assign(TdxSkinControlGroups* Source) { AssignItems(Source); }

TdxSkinControlGroup* TdxSkinControlGroups::Items(int Index) const {
  return static_cast<TdxSkinControlGroup*>(GetItem(Index));
}

TdxSkinControlGroup* TdxSkinControlGroups::Find(const String& AName) {
  return static_cast<TdxSkinControlGroup*>(TdxSkinCustomPersistentObjectList::Find(AName));
}

TdxSkinElement* TdxSkinElements::Add(const String& AName, TdxSkinElementClass AClass) {
  return static_cast<TdxSkinElement*>(AddNew(AName, AClass, TdxSkinElement::StaticClass()));
}

void TdxSkinElements::Assign(TdxSkinElements* Source) { AssignItems(Source); }

TdxSkinElement* TdxSkinElements::Items(int Index) const { return static_cast<TdxSkinElement*>(GetItem(Index)); }

TdxSkinElement* TdxSkinElements::Find(const String& AName) {
  return static_cast<TdxSkinElement*>(TdxSkinCustomPersistentObjectList::Find(AName));
}

// --- Persistent objects with properties ----------------------------------------------------

TdxSkinPersistent::TdxSkinPersistent(TPersistent* AOwner)
    : TdxSkinCustomPersistentObject(AOwner), FProperties(std::make_unique<TdxSkinProperties>(this)) {
  // This is how a change deep in the tree climbs: each list reports to the object that holds it,
  // up to the skin.
  FProperties->OnChange = TNotifyEvent(this, &TdxSkinPersistent::SubItemChanged);
}

TdxSkinPersistent::~TdxSkinPersistent() { FreeProperties(); }

void TdxSkinPersistent::FreeProperties() {
  // Runs twice for a skin, once from its own destructor and again from the base one, so it must
  // accept that the list is already gone.
  if (!FProperties) return;
  FProperties->OnChange = nullptr;
  FProperties.reset();
}

void TdxSkinPersistent::EndUpdate() {
  // Only the outermost call reports, and it does so even if nothing was altered meanwhile.
  if (FLockCount > 0 && --FLockCount == 0) Changed();
}

void TdxSkinPersistent::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxSkinPersistent*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Held as one update, so that replacing the whole property list ends in a single report. The
  // object's name stays as it was.
  dxSkinUpdating(this, [&] {
    FProperties->Assign(source->FProperties.get());
  });
}

void TdxSkinPersistent::Changed() {
  // While the object is locked the report is dropped here, and EndUpdate makes up for it with a
  // single one.
  if (FLockCount == 0) DoChange();
}

void TdxSkinPersistent::Clear() { FProperties->Clear(); }

void TdxSkinPersistent::DeleteProperty(TdxSkinProperty* AProperty) { FProperties->FreeAndRemove(AProperty); }

void TdxSkinPersistent::Sort() { FProperties->SortByName(); }

// --- Skin ----------------------------------------------------------------------------------

TdxSkin::TdxSkin(const String& AName)
    : TdxSkinPersistent(nullptr),
      FColors(std::make_unique<TdxSkinColors>(this)),
      FGroups(std::make_unique<TdxSkinControlGroups>(this)) {
  SetName(AName);
  // The cast gives the event an object of the class that declares the handler.
  FColors->OnChange = TNotifyEvent(static_cast<TdxSkinPersistent*>(this), &TdxSkinPersistent::SubItemChanged);
  FGroups->OnChange = TNotifyEvent(static_cast<TdxSkinPersistent*>(this), &TdxSkinPersistent::SubItemChanged);
}

TdxSkin::~TdxSkin() {
  // Set first, so that anything reported during the teardown stops at the top of DoChange.
  // Colours, groups and properties are then freed here, while the object is still a whole TdxSkin.
  FDestroying = true;
  FListeners.clear();
  FColors->OnChange = nullptr;
  FColors.reset();
  FGroups->OnChange = nullptr;
  FGroups.reset();
  FreeProperties();
}

String TdxSkin::DisplayName() {
  // A property of that name counts only if it holds a string; otherwise the skin's own name is
  // shown.
  if (auto* p = dynamic_cast<TdxSkinStringProperty*>(FindProperty(L"DisplayName"))) return p->Value();
  return Name();
}

void TdxSkin::Assign(TPersistent* Source) {
  dxSkinUpdating(this, [&] {
    // A source that has properties but is not a skin still passes them on through the inherited
    // Assign; colours and groups then stay as they are.
    if (auto* source = dynamic_cast<TdxSkin*>(Source)) {
      FColors->Assign(source->FColors.get());
      FGroups->Assign(source->FGroups.get());
    }
    inherited::Assign(Source);
  });
}

void TdxSkin::DoChange() {
  if (FDestroying) return;
  // The lock keeps a listener that changes the skin from starting another round, since Changed
  // does nothing while the count is above zero. Changes made by listeners therefore raise no
  // report of their own.
  ++FLockCount;
  try {
    // A listener removed meanwhile is skipped; one added meanwhile waits for the next change.
    const std::vector<IdxSkinChangeListener*> listeners = FListeners;
    for (IdxSkinChangeListener* listener : listeners)
      if (std::find(FListeners.begin(), FListeners.end(), listener) != FListeners.end()) listener->SkinChanged(this);
  } catch (...) {
    // Without this a listener that throws would leave the skin locked, and it would never report a
    // change again.
    --FLockCount;
    throw;
  }
  // Lowered by hand and not through EndUpdate, which would call Changed and start the round anew.
  --FLockCount;
  // Listeners come first, then the change count and OnChange. If a listener throws, this step is
  // not reached.
  inherited::DoChange();
}

void TdxSkin::Clear() {
  // There is no lock here, so each list reports for itself; a caller who wants one report wraps
  // the call in an update.
  inherited::Clear();
  FGroups->Clear();
  FColors->Clear();
}

void TdxSkin::DeleteProperty(TdxSkinProperty* AProperty) {
  inherited::DeleteProperty(AProperty);
  FColors->FreeAndRemove(AProperty);
}

void TdxSkin::Sort() {
  inherited::Sort();
  FGroups->SortByName();
  FColors->SortByName();
}

TdxSkinCustomPersistentObject* TdxSkin::Clone() {
  auto* clone = static_cast<TdxSkin*>(ClassType()->Create(nullptr));
  clone->SetName(Name());
  clone->Assign(this);
  return clone;
}

TdxSkinControlGroup* TdxSkin::AddGroup(const String& AName) { return FGroups->Add(AName); }

void TdxSkin::AddListener(IdxSkinChangeListener* AListener) {
  // Listeners are not owned and must remove themselves before they die. One added twice is called
  // twice, and RemoveListener takes out a single entry.
  if (AListener) FListeners.push_back(AListener);
}

void TdxSkin::RemoveListener(IdxSkinChangeListener* AListener) {
  auto it = std::find(FListeners.begin(), FListeners.end(), AListener);
  if (it != FListeners.end()) FListeners.erase(it);
}

// --- Control groups ------------------------------------------------------------------------

TdxSkinControlGroup::TdxSkinControlGroup(TPersistent* AOwner)
    : TdxSkinPersistent(AOwner), FElements(std::make_unique<TdxSkinElements>(this)) {
  FElements->OnChange = TNotifyEvent(static_cast<TdxSkinPersistent*>(this), &TdxSkinPersistent::SubItemChanged);
}

TdxSkinControlGroup::~TdxSkinControlGroup() {
  // The elements go before the base destructor frees the properties, and detaching the handler
  // keeps that from being reported.
  FElements->OnChange = nullptr;
  FElements.reset();
}

// Null for a group without a skin as its owner, such as a copy made by Clone.
TdxSkin* TdxSkinControlGroup::Skin() const { return dynamic_cast<TdxSkin*>(Owner()); }

void TdxSkinControlGroup::Assign(TPersistent* Source) {
  dxSkinUpdating(this, [&] {
    // Elements are copied only from another group, whereas the inherited call takes the properties
    // of any object that has them.
    if (auto* source = dynamic_cast<TdxSkinControlGroup*>(Source)) FElements->Assign(source->FElements.get());
    inherited::Assign(Source);
  });
}

void TdxSkinControlGroup::Clear() {
  inherited::Clear();
  FElements->Clear();
}

void TdxSkinControlGroup::Sort() {
  inherited::Sort();
  FElements->SortByName();
}

TdxSkinElement* TdxSkinControlGroup::AddElement(const String& AName) {
  return FElements->Add(AName, TdxSkinElement::StaticClass());
}

TdxSkinElement* TdxSkinControlGroup::AddElementOfClass(const String& AName, TdxSkinElementClass AClass) {
  // A class that does not descend from TdxSkinElement, or null, raises EClassCreateError in
  // AddNew.
  return FElements->Add(AName, AClass);
}

// --- Unit ----------------------------------------------------------------------------------

TdxSkinElement* EmptyElementOr(TdxSkinElement* AElement) { return AElement ? AElement : GEmptyElement; }

void dxSkinsData_Initialize() {
  // Has no owner, so dxSkinsData_Finalize has to delete it.
  GEmptyElement = new TdxSkinEmptyElement(nullptr);
  GPropertyClasses = {TdxSkinIntegerProperty::StaticClass(),   TdxSkinColor::StaticClass(),
                      TdxSkinRectProperty::StaticClass(),      TdxSkinSizeProperty::StaticClass(),
                      TdxSkinBooleanProperty::StaticClass(),   TdxSkinStringProperty::StaticClass(),
                      TdxSkinWideStringProperty::StaticClass()};
  // Registration lets these classes be found by name. The property classes follow from their own
  // list, so adding one there registers it as well.
  RegisterClasses({TdxSkinControlGroup::StaticClass(), TdxSkinElement::StaticClass(), TdxSkinImage::StaticClass()});
  for (TClass c : GPropertyClasses) RegisterClass(c);
}

void dxSkinsData_Finalize() {
  // Walks the same list as the registration did, so it has to run before the list is cleared.
  for (TClass c : GPropertyClasses) UnRegisterClass(c);
  UnRegisterClasses({TdxSkinControlGroup::StaticClass(), TdxSkinElement::StaticClass(), TdxSkinImage::StaticClass()});
  GPropertyClasses.clear();
  delete GEmptyElement;
  // Reset after the delete, so that a late EmptyElementOr returns null and not a pointer to freed
  // memory.
  GEmptyElement = nullptr;
}

const TUnitEntry dxSkinsDataUnit{L"dxSkinsData", dxSkinsData_Initialize, dxSkinsData_Finalize};
