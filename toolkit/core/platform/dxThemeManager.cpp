/*
 * Keeps at most one open theme handle per kind in GCache and hands it out only while GThemesActive
 * is set and the theme library is loaded. A theme or colour message reaches the receiver's
 * WndProc, which empties the cache, reads the flag again and then calls the listeners, so a handle
 * they ask for is opened under the new theme. Initialize registers nothing unless dxUxTheme has
 * loaded its library before, and Finalize still needs that library to close handles.
 */
#include "dxThemeManager.h"

#include <cstdint>

#include "BroadcastListener.h"
#include "SysUtils.h"

namespace {

// Indexed by the enum value, so the order must follow TdxThemedObjectType: totEdit is 3 and finds
// L"Edit". A name left out would shift those after it and leave a null at the end.
const wchar_t* const kClassNames[dxThemedObjectTypeCount] = {
    L"Button", L"Clock", L"ComboBox", L"Edit", L"ExplorerBar", L"Header", L"ListBox", L"ListView", L"Menu",
    L"Page", L"Progress", L"Rebar", L"ScrollBar", L"Spin", L"StartPanel", L"Status", L"Tab", L"TaskBand",
    L"TaskBar", L"ToolBar", L"ToolTip", L"TrackBar", L"TrayNotify", L"TreeView", L"Window"};

struct TThemeEntry {
  HTHEME Handle = nullptr;
  // Can outlive Handle: ReleaseAllThemeHandles keeps it so that the next request reopens the same
  // list.
  String ClassList;
};

std::array<TThemeEntry, dxThemedObjectTypeCount> GCache;
bool GThemesActive = false;
TdxThemeChangedEventReceiver* GReceiver = nullptr;

// A listener with the serial it registered under: an object freed during a
// notification and another made at the same address are told apart.
struct TListener {
  TdxThemeChangedNotificator* Object;
  std::uint64_t Serial;
};
std::vector<TListener>* GListeners = nullptr;
std::uint64_t GNextSerial = 1;

// Compares the pointer without following it, so it also works for an object already freed.
bool IsListening(const TListener& listener) {
  if (!GListeners) return false;
  for (const TListener& l : *GListeners)
    if (l.Object == listener.Object && l.Serial == listener.Serial) return true;
  return false;
}

void NotifyListeners() {
  if (!GListeners) return;
  // A handler may create or free notificators, which changes the vector and would break a loop
  // over it. The loop runs over a copy and checks each entry against the live list just before the
  // call.
  const std::vector<TListener> snapshot = *GListeners;
  for (const TListener& listener : snapshot)
    if (IsListening(listener)) listener.Object->NotifyThemeChanged();
}

}  // namespace

const wchar_t* ThemedObjectClassName(TdxThemedObjectType Kind) { return kClassNames[Kind]; }

bool CanUseThemes(TdxThemedObjectTypes Kinds) {
  if (!GThemesActive || !IsUxThemeLoaded()) return false;
  // AcquireThemeHandle calls back here with an empty set, for which this loop opens nothing, so
  // the recursion ends there. Kinds opened before a failing one stay cached.
  for (int kind = 0; kind < dxThemedObjectTypeCount; ++kind)
    if (Kinds.Contains(TdxThemedObjectType(kind)) && !AcquireThemeHandle(TdxThemedObjectType(kind))) return false;
  return true;
}

bool CanUseThemeKind(TdxThemedObjectType Kind) {
  return GThemesActive && IsUxThemeLoaded() && AcquireThemeHandle(Kind) != nullptr;
}

HTHEME AcquireThemeHandle(TdxThemedObjectType Kind, const String& ClassList) {
  if (!CanUseThemes()) return nullptr;
  TThemeEntry& entry = GCache[Kind];
  if (entry.Handle) {
    // An empty list accepts whatever is cached, even a theme opened from a caller's own list
    // instead of the kind's class.
    if (ClassList.empty() || UpperCase(ClassList) == UpperCase(entry.ClassList)) return entry.Handle;
    ReleaseThemeHandle(Kind);
  }
  String classList = !ClassList.empty()        ? ClassList
                     : !entry.ClassList.empty() ? entry.ClassList
                                                : String(kClassNames[Kind]);
  entry.Handle = OpenThemeData(nullptr, classList.c_str());
  // A failure is not remembered: the next call tries to open again, and with an empty list it
  // starts from the kind's class.
  if (entry.Handle) entry.ClassList = std::move(classList);
  else entry.ClassList.clear();
  return entry.Handle;
}

HRESULT ReleaseThemeHandle(TdxThemedObjectType Kind) {
  if (!CanUseThemes()) return S_FALSE;
  TThemeEntry& entry = GCache[Kind];
  if (!entry.Handle) return S_OK;
  const HRESULT result = CloseThemeData(entry.Handle);
  entry.Handle = nullptr;
  entry.ClassList.clear();
  return result;
}

// Does not ask CanUseThemes, because it must also close handles when the flag is already false, as
// in Finalize.
void ReleaseAllThemeHandles() {
  for (TThemeEntry& entry : GCache) {
    if (entry.Handle) CloseThemeData(entry.Handle);
    entry.Handle = nullptr;
  }
}

bool IsLunaOrRoyaleTheme() {
  if (!CanUseThemes()) return false;
  wchar_t fileName[1024] = {};
  if (FAILED(GetCurrentThemeName(fileName, 1024, nullptr, 0, nullptr, 0))) return false;
  const String name = UpperCase(ExtractFileName(fileName));
  return name == L"LUNA.MSSTYLES" || name == L"ROYALE.MSSTYLES";
}

// --- Listeners ---------------------------------------------------------------------------
TdxThemeChangedNotificator::TdxThemeChangedNotificator() {
  // Before Initialize or after Finalize the list is null, and an object made then stays
  // unregistered for its whole life.
  if (GListeners) GListeners->push_back(TListener{this, GNextSerial++});
}

TdxThemeChangedNotificator::~TdxThemeChangedNotificator() {
  if (!GListeners) return;
  for (auto it = GListeners->begin(); it != GListeners->end(); ++it)
    if (it->Object == this) {
      GListeners->erase(it);
      break;
    }
}

void TdxThemeChangedNotificator::NotifyThemeChanged() {
  if (OnThemeChanged) OnThemeChanged(this);
}

// --- Change receiver ---------------------------------------------------------------------
TdxThemeChangedEventReceiver::TdxThemeChangedEventReceiver() {
  AddBroadcastHandler(TWndMethod(this, &TdxThemeChangedEventReceiver::WndProc));
  FWindowHandle = BroadcastListenerWindow();
}

TdxThemeChangedEventReceiver::~TdxThemeChangedEventReceiver() {
  GThemesActive = false;
  RemoveBroadcastHandler(TWndMethod(this, &TdxThemeChangedEventReceiver::WndProc));
}

void TdxThemeChangedEventReceiver::WndProc(TMessage& Message) {
  if (Message.Msg != WM_THEMECHANGED && Message.Msg != WM_SYSCOLORCHANGE) return;
  try {
    // The order matters: old handles go first, then the flag is updated, and listeners come last
    // because they may acquire handles at once. An exception from a listener ends the round and
    // goes to HandleCallbackException instead of leaving the window procedure.
    ReleaseAllThemeHandles();
    GThemesActive = IsThemeActive() != FALSE;
    NotifyListeners();
  } catch (...) {
    HandleCallbackException(this);
  }
}

TdxThemeChangedEventReceiver* ThemeChangedEventReceiver() { return GReceiver; }

// --- Unit --------------------------------------------------------------------------------
void dxThemeManager_Initialize() {
  if (!IsUxThemeLoaded()) return;
  GThemesActive = IsThemeActive() != FALSE;
  GReceiver = new TdxThemeChangedEventReceiver();
  GListeners = new std::vector<TListener>();
}

void dxThemeManager_Finalize() {
  // The receiver goes first, which also clears GThemesActive, so AcquireThemeHandle opens nothing
  // more while the cache is emptied. The class lists are cleared too, so a later Initialize starts
  // from the kinds' own classes.
  if (GReceiver) {
    delete GReceiver;
    GReceiver = nullptr;
  }
  ReleaseAllThemeHandles();
  for (TThemeEntry& entry : GCache) entry.ClassList.clear();
  delete GListeners;
  GListeners = nullptr;
  GThemesActive = false;
}

const TUnitEntry dxThemeManagerUnit{L"dxThemeManager", dxThemeManager_Initialize, dxThemeManager_Finalize};
