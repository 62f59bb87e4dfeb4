// Resource strings, the class registry and the persistent bases.
#include "Classes.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "SysUtils.h"

// Builds the unit's error messages, keeps a registry that maps class names to classes, and gives
// persistent objects their default assignment, name path and interface behaviour. Registered
// classes sit in groups, and a class belongs to the group whose group class is its nearest
// ancestor. Functions that alter the groups fetch them through ChangingGroups, which empties the
// look-up cache that GetClass refills. Registration errors, failed look-ups and refused
// assignments take their text from the resource strings below through FormatRes.
const TResStringRec SAssignError{L"SAssignError", L"Cannot assign a %s to a %s"};
const TResStringRec SClassNotFound{L"SClassNotFound", L"Class %s not found"};
const TResStringRec SDuplicateClass{L"SDuplicateClass", L"A class named %s already exists"};
const TResStringRec SListIndexError{L"SListIndexError", L"List index out of bounds (%d)"};
const TResStringRec SListCapacityError{L"SListCapacityError", L"List capacity out of bounds (%d)"};
const TResStringRec SListCountError{L"SListCountError", L"List count out of bounds (%d)"};
const TResStringRec SDuplicateString{L"SDuplicateString", L"String list does not allow duplicates"};
const TResStringRec SSortedListError{L"SSortedListError", L"Operation not allowed on sorted list"};
const TResStringRec SDuplicateName{L"SDuplicateName", L"A component named %s already exists"};
const TResStringRec SInvalidName{L"SInvalidName", L"'%s' is not a valid component name"};
const TResStringRec SInvalidProperty{L"SInvalidProperty", L"Invalid property value"};

size_t vamire_detail::SameTextHash(std::wstring_view Name) {
  size_t h = size_t(14695981039346656037ull);
  // An FNV-1a hash mixed per wchar_t instead of per byte. Letters a to z are folded to upper case
  // first, so "tfont" and "TFont" hash alike; other characters go in unchanged.
  for (wchar_t c : Name) h = (h ^ size_t(c >= L'a' && c <= L'z' ? c - (L'a' - L'A') : c)) * size_t(1099511628211ull);
  return h;
}

// Works in one pass over the format, so a percent sign inside an argument is copied as it is. %d
// also takes a String, which means callers convert numbers themselves. A placeholder with no
// argument left stays in the text, and surplus arguments are ignored.
String vamire_detail::FormatRes(PResStringRec Msg, std::initializer_list<String> Args) {
  const String format = LoadResString(Msg);
  String result;
  auto arg = Args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == L'%' && i + 1 < format.size()) {
      const wchar_t spec = format[i + 1];
      if (spec == L'%') {
        result += L'%';
        ++i;
        continue;
      }
      if ((spec == L's' || spec == L'd') && arg != Args.end()) {
        result += *arg++;
        ++i;
        continue;
      }
    }
    result += format[i];
  }
  return result;
}

using vamire_detail::FormatRes;

// --- Class registry ---------------------------------------------------------------------

namespace {

// How many steps up from `cls` `ancestor` is; -1 when it is no ancestor.
int Distance(TClass cls, TClass ancestor) {
  // Zero when both are the same class, so a group class belongs to its own group.
  int d = 0;
  for (TClass c = cls; c; c = c->ClassParent(), ++d)
    if (c == ancestor) return d;
  return -1;
}

struct TClassGroup {
  // GroupClasses decides which classes belong here; Classes holds those actually registered and is
  // what Find searches.
  std::vector<TClass> GroupClasses;
  std::vector<TClass> Classes;
  bool Active = true;

  // Steps from `cls` to the nearest group class it descends from; -1 when none.
  int Reach(TClass cls) const {
    int best = -1;
    for (TClass g : GroupClasses) {
      int d = Distance(cls, g);
      if (d >= 0 && (best < 0 || d < best)) best = d;
    }
    return best;
  }
  TClass Find(const String& name) const {
    for (TClass c : Classes)
      if (SameText(c->ClassName(), name)) return c;
    return nullptr;
  }
};

struct TClassGroups {
  std::vector<TClassGroup> Groups;  // the first is the base group of TPersistent
  // The class last given to ActivateClassGroup, which need not be a group class itself.
  TClass ActiveClass = TPersistent::StaticClass();
  // What GetClass found, by the name's hash: a form names a class for each of
  // its components and hundreds are registered. Emptied by every change of
  // the groups, their classes or which are active.
  std::unordered_multimap<size_t, TClass> Found;
  std::mutex FoundLock;

  TClassGroups() {
    Groups.emplace_back();
    Groups[0].GroupClasses.push_back(TPersistent::StaticClass());
  }

  // The nearest group class wins: with one group class two steps up and TPersistent four, the
  // first one's group is chosen. On a tie the earlier group stays, and a class that reaches no
  // group class falls to the base group. The reference is good only until Groups grows.
  TClassGroup& GroupOf(TClass cls) {
    TClassGroup* best = &Groups[0];
    int bestReach = -1;
    for (TClassGroup& g : Groups) {
      int r = g.Reach(cls);
      if (r >= 0 && (bestReach < 0 || r < bestReach)) {
        best = &g;
        bestReach = r;
      }
    }
    return *best;
  }
  bool Registered(TClass cls) const {
    for (const TClassGroup& g : Groups)
      if (std::find(g.Classes.begin(), g.Classes.end(), cls) != g.Classes.end()) return true;
    return false;
  }
};

TClassGroups& Groups() {
  // Built on first use, so registrations made during static initialisation find it ready.
  static TClassGroups groups;
  return groups;
}

// The groups, about to be changed.
TClassGroups& ChangingGroups() {
  TClassGroups& groups = Groups();
  std::lock_guard lock(groups.FoundLock);
  groups.Found.clear();
  return groups;
}

void RegisterOne(TClass cls) {
  TClassGroups& groups = ChangingGroups();
  // Repeating a registration is harmless, which matters because classes with common ancestors
  // bring those along again.
  if (groups.Registered(cls)) return;
  TClassGroup& group = groups.GroupOf(cls);
  // Names are compared only within the class's own group, so two groups may each hold a class of
  // the same name.
  if (TClass other = group.Find(cls->ClassName()); other && other != cls)
    throw EFilerError(FormatRes(&SDuplicateClass, {cls->ClassName()}));
  group.Classes.push_back(cls);
}

}  // namespace

void RegisterClass(TClass AClass) {
  if (!AClass) return;
  // Ancestors up to TPersistent come along, so a reader finds them by name too.
  const TClass root = TPersistent::StaticClass();
  const bool persistent = AClass->InheritsFrom(root);
  // Each ancestor is placed in its own nearest group. A class outside TPersistent's line is
  // registered alone. The walk starts at AClass, so if an ancestor's name clashes, the classes
  // below it are already registered when the exception leaves.
  for (TClass c = AClass; c; c = c->ClassParent()) {
    RegisterOne(c);
    if (!persistent || c == root) break;
  }
}

void RegisterClasses(std::initializer_list<TClass> classes) {
  for (TClass c : classes) RegisterClass(c);
}

void UnRegisterClass(TClass AClass) {
  // Removes just this class; ancestors that RegisterClass brought along stay registered.
  for (TClassGroup& g : ChangingGroups().Groups) std::erase(g.Classes, AClass);
}

void UnRegisterClasses(std::initializer_list<TClass> classes) {
  for (TClass c : classes) UnRegisterClass(c);
}

TClass GetClass(const String& ClassName) {
  TClassGroups& groups = Groups();
  const size_t hash = vamire_detail::SameTextHash(ClassName);
  std::lock_guard lock(groups.FoundLock);
  // Different names can share a hash, so each candidate's name is still compared.
  auto [first, last] = groups.Found.equal_range(hash);
  for (auto it = first; it != last; ++it)
    if (SameText(it->second->ClassName(), ClassName)) return it->second;
  for (const TClassGroup& g : groups.Groups)
    if (g.Active)
      if (TClass c = g.Find(ClassName)) {
        // Only hits are remembered; an unknown name searches the groups again each time.
        groups.Found.emplace(hash, c);
        return c;
      }
  return nullptr;
}

TClass FindClass(const String& ClassName) {
  TClass c = GetClass(ClassName);
  if (!c) throw EClassNotFound(FormatRes(&SClassNotFound, {ClassName}));
  return c;
}

void StartClassGroup(TClass AClass) {
  TClassGroups& groups = ChangingGroups();
  for (const TClassGroup& g : groups.Groups)
    if (std::find(g.GroupClasses.begin(), g.GroupClasses.end(), AClass) != g.GroupClasses.end()) return;
  // The new group starts active and empty. Descendants registered earlier stay where they are
  // until GroupDescendentsWith moves them.
  TClassGroup group;
  group.GroupClasses.push_back(AClass);
  groups.Groups.push_back(std::move(group));
}

void GroupDescendentsWith(TClass AClass, TClass AncestorClass) {
  TClassGroups& groups = ChangingGroups();
  // Chosen before AClass becomes a group class, so the target depends on AncestorClass alone.
  TClassGroup& target = groups.GroupOf(AncestorClass);
  if (std::find(target.GroupClasses.begin(), target.GroupClasses.end(), AClass) == target.GroupClasses.end())
    target.GroupClasses.push_back(AClass);
  // Descendants registered before the grouping move into the group.
  for (TClassGroup& g : groups.Groups) {
    if (&g == &target) continue;
    for (auto it = g.Classes.begin(); it != g.Classes.end();) {
      // Descending from AClass is not enough: a class with a nearer group class in another group
      // stays there.
      if ((*it)->InheritsFrom(AClass) && &groups.GroupOf(*it) == &target) {
        target.Classes.push_back(*it);
        it = g.Classes.erase(it);
      } else {
        ++it;
      }
    }
  }
}

TClass ClassGroupOf(TClass AClass) {
  // A class that descends from no group class gets TPersistent, the first entry of the base group.
  TClassGroup& g = Groups().GroupOf(AClass);
  return g.GroupClasses.empty() ? nullptr : g.GroupClasses.front();
}

TClass ActivateClassGroup(TClass AClass) {
  TClassGroups& groups = ChangingGroups();
  // Null means nothing changed. The class is compared, not its group, so naming another class of
  // the active group still answers the previous class.
  if (groups.ActiveClass == AClass) return nullptr;
  TClass previous = groups.ActiveClass;
  groups.ActiveClass = AClass;
  TClassGroup* active = &groups.GroupOf(AClass);
  // The base group at index 0 stays active whatever is chosen.
  for (size_t i = 0; i < groups.Groups.size(); ++i)
    groups.Groups[i].Active = i == 0 || &groups.Groups[i] == active;
  return previous;
}

// --- TPersistent ------------------------------------------------------------------------

void TPersistent::Assign(TPersistent* Source) {
  // The source gets the chance to copy itself into this object. The base AssignTo hands the
  // failure back to the destination, so the message names the source first and this class second.
  if (Source) Source->AssignTo(this);
  else AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source) {
  const String source = Source ? Source->ClassName() : String(L"nil");
  throw EConvertError(FormatRes(&SAssignError, {source, ClassName()}));
}

String TPersistent::GetNamePath() {
  String result = ClassName();
  // Recurses up the owners: an owner path of "Form1" and class TFont give "Form1.TFont". An owner
  // with an empty path adds nothing, not even the dot.
  if (TPersistent* owner = GetOwner()) {
    String s = owner->GetNamePath();
    if (!s.empty()) result = s + L"." + result;
  }
  return result;
}

TPersistent* TPersistent::GetOwner() { return nullptr; }

void TPersistent::DefineProperties(TFiler*) {}

// --- TInterfacedPersistent --------------------------------------------------------------

IInterface* TInterfacedPersistent::OwnerInterface() {
  TPersistent* owner = GetOwner();
  IInterface* intf = nullptr;
  if (owner) Supports<IInterface>(owner, intf);
  return intf;
}

bool TInterfacedPersistent::GetInterface(const TGUID& iid, void** obj) {
  // This class's own interface table is tried before the inherited look-up.
  return InterfaceTable<IInterface>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

int32_t TInterfacedPersistent::QueryInterface(const TGUID& iid, void** obj) {
  if (!GetInterface(iid, obj)) return QI_NOINTERFACE;
  // The reference lands on the owner's interface, since this object keeps no count.
  _AddRef();
  return QI_OK;
}

int32_t TInterfacedPersistent::_AddRef() {
  IInterface* owner = OwnerInterface();
  // Without an owner interface the result is -1 and nothing is counted.
  return owner ? owner->_AddRef() : -1;
}

int32_t TInterfacedPersistent::_Release() {
  // Never frees this object, whatever the owner's count becomes.
  IInterface* owner = OwnerInterface();
  return owner ? owner->_Release() : -1;
}
