// Value encoding of the component stream, the published-property registry
// and the identifier maps. The reader and writer are in Streaming_reader.cpp
// and Streaming_writer.cpp.
#include "Streaming.h"

#include <cmath>
#include <map>
#include <memory>

#include "GraphicsColors.h"
#include "SysUtils.h"

const TResStringRec SInvalidImage{L"SInvalidImage", L"Invalid stream format"};
const TResStringRec SInvalidPropertyValue{L"SInvalidPropertyValue", L"Invalid property value"};
const TResStringRec SUnknownProperty{L"SUnknownProperty", L"Property %s does not exist"};
const TResStringRec SPropertyError{L"SPropertyError", L"Error reading %s.%s: %s"};
const TResStringRec SMethodNotFound{L"SMethodNotFound", L"Method %s not found in %s"};
const TResStringRec SComponentNotFound{L"SComponentNotFound", L"Component %s not found"};
const TResStringRec SAncestorNotFound{L"SAncestorNotFound", L"Ancestor for '%s' not found"};
const TResStringRec SNotAComponent{L"SNotAComponent", L"Class %s is not a component class"};
const TResStringRec SNestingTooDeep{L"SNestingTooDeep", L"Form data nested too deeply"};

// --- Extended floats ----------------------------------------------------------------------

void DoubleToExtended(double value, uint8_t out[10]) {
  // The result is eight mantissa bytes, lowest first, then the sign bit and a 15-bit exponent.
  // Zero leaves mantissa and exponent 0 and keeps its sign.
  uint64_t mantissa = 0;
  uint16_t se = std::signbit(value) ? 0x8000 : 0;
  const double a = std::fabs(value);
  if (std::isnan(value)) {
    se |= 0x7FFF;
    mantissa = 0xC000000000000000ull;
  } else if (std::isinf(value)) {
    se |= 0x7FFF;
    mantissa = 0x8000000000000000ull;
  } else if (a != 0) {
    int exp = 0;
    const double frac = std::frexp(a, &exp);  // a = frac * 2^exp, frac in [0.5, 1)
    mantissa = uint64_t(std::ldexp(frac, 64));  // exact: doubles carry 53 bits
    // The mantissa's top bit is worth 1, while frexp's fraction starts at 0.5, hence the exp - 1.
    // For 1.0 frexp gives 0.5 and exp 1, so the mantissa is 2^63 and the exponent field 16383.
    // Even the smallest and largest doubles stay well inside 15 bits.
    se |= uint16_t(exp - 1 + 16383);
  }
  for (int i = 0; i < 8; ++i) out[i] = uint8_t(mantissa >> (8 * i));
  out[8] = uint8_t(se);
  out[9] = uint8_t(se >> 8);
}

double ExtendedToDouble(const uint8_t in[10]) {
  uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= uint64_t(in[i]) << (8 * i);
  const uint16_t se = uint16_t(in[8] | in[9] << 8);
  const int exp = se & 0x7FFF;
  const bool negative = (se & 0x8000) != 0;
  double v;
  // The shift drops the explicit integer bit, so infinity is the case where no other mantissa bit
  // is set. Finite values are mantissa * 2^(exp - 16383 - 63): 2^63 with exponent 16383 gives 1.0.
  // Converting the mantissa to double rounds its 64 bits to 53.
  if (exp == 0x7FFF) v = (mantissa << 1) ? NAN : INFINITY;
  else if (mantissa == 0) v = 0;
  else v = std::ldexp(double(mantissa), exp - 16383 - 63);
  // Negating v also restores a negative zero.
  return negative ? -v : v;
}

// --- Identifier maps ----------------------------------------------------------------------

int TEnumNames::IndexOf(const String& name) const {
  for (int i = 0; i < Count; ++i)
    if (SameText(name, Names[i])) return i;
  return -1;
}

bool IdentToInt(const String& ident, int& value, const TIdentMapEntry* map, std::size_t count) {
  // The first match wins and value stays untouched when there is none. Several names may share one
  // value; IntToIdent then answers the earliest of them.
  for (std::size_t i = 0; i < count; ++i)
    if (SameText(ident, map[i].Name)) {
      value = map[i].Value;
      return true;
    }
  return false;
}

bool IntToIdent(int value, String& ident, const TIdentMapEntry* map, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (map[i].Value == value) {
      ident = map[i].Name;
      return true;
    }
  return false;
}

const TIdentMapper ColorIdentMapper{
    [](const String& ident, int& value) {
      TColor c = 0;
      if (!IdentToColor(ident, c)) return false;
      value = c;
      return true;
    },
    [](int value, String& ident) { return ColorToIdent(TColor(value), ident); }};

// --- Published registry -------------------------------------------------------------------

namespace {

// Built covers the class's own Entries, AllBuilt the lists derived from them. All and ByName point
// into the Entries of this table and its ancestors' tables, so Entries must not change once built,
// and AllBuilt must be cleared wherever a table is replaced or removed.
struct TClassTable {
  TPublishedProvider Provider;
  bool Built = false;
  std::vector<TPublishedEntry> Entries;
  bool AllBuilt = false;
  std::vector<const TPropInfo*> All;  // with the ancestors'
  // All by name ignoring case, open addressing: the reader looks every
  // property of a form up by name.
  std::vector<const TPropInfo*> ByName;
};

// The slot of the property with this name, or the empty slot where it would go.
const TPropInfo*& NameSlot(std::vector<const TPropInfo*>& table, std::wstring_view name) {
  // The mask needs a table size that is a power of two, and the search ends only because an empty
  // slot exists. AllOf keeps both true. The slot is returned by reference so that AllOf can fill
  // it.
  const size_t mask = table.size() - 1;
  for (size_t i = vamire_detail::SameTextHash(name) & mask;; i = (i + 1) & mask)
    if (!table[i] || SameText(table[i]->Name, name)) return table[i];
}

// Keyed by the function that answers the class, so registering need not call it yet. Registering
// the same function again before Settle runs replaces the provider.
std::map<TClass (*)(), TPublishedProvider>& Pending() {
  static std::map<TClass (*)(), TPublishedProvider> pending;
  return pending;
}

std::map<TClass, std::unique_ptr<TClassTable>>& Tables() {
  static std::map<TClass, std::unique_ptr<TClassTable>> tables;
  return tables;
}

// The tables the reader asked for last, by class: a form asks for the same
// few classes over and over. Emptied whenever the tables change.
struct TRecentTable {
  TClass Cls = nullptr;
  TClassTable* Table = nullptr;
};
TRecentTable GRecent[16];

void ForgetRecent() {
  for (auto& r : GRecent) r = TRecentTable();
}

// Moves registrations made before their class objects were asked for into the table.
void Settle() {
  auto& pending = Pending();
  if (pending.empty()) return;
  // GRecent holds raw pointers to tables that the loop below may free, so it is emptied first.
  ForgetRecent();
  for (auto& [cls, provider] : pending) {
    auto& t = Tables()[cls()];
    // Replaces any earlier table of the class, including the empty one AllOf makes for a class
    // without its own.
    t = std::make_unique<TClassTable>();
    t->Provider = provider;
  }
  pending.clear();
  // Derived lists of other classes may point into a table just replaced, so each is rebuilt when
  // next asked for.
  for (auto& [cls, t] : Tables()) t->AllBuilt = false;
}

TClassTable* Own(TClass cls) {
  Settle();
  auto it = Tables().find(cls);
  if (it == Tables().end()) return nullptr;
  TClassTable* t = it->second.get();
  if (!t->Built) {
    // The provider runs on the first request for the class, and Built is set only after it
    // returns, so a throw leaves the table to be tried again.
    t->Entries = t->Provider();
    t->Built = true;
  }
  return t;
}

}  // namespace

void RegisterPublished(TClass (*cls)(), TPublishedProvider provider) { Pending()[cls] = provider; }

void UnregisterPublished(TClass (*cls)()) {
  Pending().erase(cls);
  ForgetRecent();
  Tables().erase(cls());
  // Descendants' lists point into the table just gone.
  for (auto& [c, t] : Tables()) t->AllBuilt = false;
}

namespace {
struct TStreamedEntry {
  TClass (*Cls)();
  TObject* (*Fresh)();
};
std::vector<TStreamedEntry>& StreamedList() {
  static std::vector<TStreamedEntry> list;
  return list;
}
}  // namespace

void RegisterStreamedClass(TClass (*cls)(), TPublishedProvider provider, TObject* (*fresh)()) {
  RegisterPublished(cls, provider);
  RegisterClass(cls());
  StreamedList().push_back({cls, fresh});
}

// Undoes RegisterStreamedClass in reverse order. One list entry is removed per call.
void UnregisterStreamedClass(TClass (*cls)()) {
  auto& list = StreamedList();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->Cls == cls) {
      list.erase(it);
      break;
    }
  UnRegisterClass(cls());
  UnregisterPublished(cls);
}

std::vector<TStreamedClassInfo> StreamedClasses() {
  std::vector<TStreamedClassInfo> result;
  for (const auto& e : StreamedList()) result.push_back({e.Cls(), e.Fresh});
  return result;
}

std::vector<String> PublishedDefaultMismatches(TObject* Instance) {
  std::vector<String> result;
  const String cls = Instance->ClassType()->ClassName();
  for (const TPropInfo* p : PublishedProperties(Instance->ClassType())) {
    switch (p->Kind) {
      case pkInteger: case pkInt64: case pkEnum: case pkSet: case pkBool: {
        // The break leaves the switch, so the loop goes on with the next property.
        if (!p->HasDefault || !p->GetOrd) break;
        const int64_t value = p->GetOrd(Instance);
        if (value != p->Default)
          result.push_back(cls + L"." + p->Name + L": " + IntToStr(value) + L", default " + IntToStr(p->Default));
        break;
      }
      case pkString: {
        if (!p->GetStr) break;
        const String value = p->GetStr(Instance);
        if (value != p->DefaultStr)
          result.push_back(cls + L"." + p->Name + L": \"" + value + L"\", default \"" + p->DefaultStr + L"\"");
        break;
      }
      default:
        break;
    }
  }
  return result;
}

namespace {

// The class's table with its ancestors' properties listed and indexed.
TClassTable* AllOf(TClass cls) {
  // A class has one possible slot, picked from its address without the low four bits: 0x1230 goes
  // to slot 3 and 0x1240 to slot 4. Classes that share a slot displace each other.
  TRecentTable& recent = GRecent[(reinterpret_cast<uintptr_t>(cls) >> 4) % std::size(GRecent)];
  // The shortcut must not hide a registration still pending or a list marked out of date. Callers
  // pass no null class, so an empty slot does not match.
  if (recent.Cls == cls && Pending().empty() && recent.Table->AllBuilt) return recent.Table;
  TClassTable* t = Own(cls);
  if (!t) {
    // A class without a table of its own shows its ancestors' properties.
    auto& entry = Tables()[cls];
    entry = std::make_unique<TClassTable>();
    entry->Provider = [] { return std::vector<TPublishedEntry>{}; };
    t = Own(cls);
  }
  if (!t->AllBuilt) {
    // Recurses up to the root class, whose null parent gives the empty list, and copies the
    // parent's list so that replacements below leave the parent's own untouched.
    t->All = PublishedProperties(cls->ClassParent());
    for (const auto& e : t->Entries) {
      if (e.IsHandler) continue;
      // A redeclared property replaces the ancestor's one in place.
      bool replaced = false;
      for (auto& p : t->All)
        if (SameText(p->Name, e.Prop.Name)) {
          p = &e.Prop;
          replaced = true;
        }
      if (!replaced) t->All.push_back(&e.Prop);
    }
    // Keeps the index at most half full: 8 properties fit 16 slots, 9 need 32.
    size_t size = 16;
    while (size < t->All.size() * 2) size *= 2;
    t->ByName.assign(size, nullptr);
    // Of two entries with one name, the first answers, as a search from the front would.
    for (const TPropInfo* p : t->All)
      if (const TPropInfo*& slot = NameSlot(t->ByName, p->Name); !slot) slot = p;
    // Set last, so that an exception while building leaves the lists to be built anew.
    t->AllBuilt = true;
  }
  recent = {cls, t};
  return t;
}

}  // namespace

const std::vector<const TPropInfo*>& PublishedProperties(TClass cls) {
  static const std::vector<const TPropInfo*> none;
  return cls ? AllOf(cls)->All : none;
}

const TPropInfo* FindPublished(TClass cls, const String& name) {
  // A name that is absent lands on an empty slot, whose null is the answer.
  return cls ? NameSlot(AllOf(cls)->ByName, name) : nullptr;
}

const THandlerInfo* FindHandler(TClass cls, const String& name) {
  // Handlers are not in the All lists, so the class chain is walked from the class itself upward,
  // and a descendant's handler hides an ancestor's of the same name.
  for (TClass c = cls; c; c = c->ClassParent())
    if (TClassTable* t = Own(c))
      for (const auto& e : t->Entries)
        if (e.IsHandler && SameText(name, e.HandlerInfo.Name)) return &e.HandlerInfo;
  return nullptr;
}

String HandlerNameOf(TObject* instance, const TPropInfo& prop, TObject* root) {
  // Assigned is filled only for events, so other kinds of property give an empty name.
  if (!root || !prop.Assigned || !prop.Assigned(instance)) return String();
  for (TClass c = root->ClassType(); c; c = c->ClassParent())
    if (TClassTable* t = Own(c))
      for (const auto& e : t->Entries)
        if (e.IsHandler && prop.IsBound(instance, e.HandlerInfo, root)) return e.HandlerInfo.Name;
  // Reached when the event is set but matches no handler made for root, for example when it is
  // bound to another object.
  return String();
}

// --- Whole streams ------------------------------------------------------------------------

TComponent* ReadComponentFromStream(TStream* Stream, TComponent* Instance) {
  TReader reader(Stream);
  return reader.ReadRootComponent(Instance);
}

void WriteComponentToStream(TStream* Stream, TComponent* Instance) {
  TWriter writer(Stream);
  writer.WriteRootComponent(Instance);
}

bool CollectionsEqual(TCollection* C1, TCollection* C2) {
  // Also answers true when both are null.
  if (C1 == C2) return true;
  if (!C1 || !C2 || C1->Count() != C2->Count() || C1->ClassType() != C2->ClassType()) return false;
  TMemoryStream s1, s2;
  {
    // Each collection gets its own stream, and the inner block ends the writer before the bytes
    // are compared.
    TWriter w(&s1);
    w.WriteCollection(C1);
  }
  {
    TWriter w(&s2);
    w.WriteCollection(C2);
  }
  // Sizes are compared first because memcmp reads that many bytes from both buffers.
  return s1.Size() == s2.Size() && std::memcmp(s1.Memory(), s2.Memory(), size_t(s1.Size())) == 0;
}
