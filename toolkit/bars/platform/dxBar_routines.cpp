// The library's routines that find managers, forms and windows, pump messages,
// play menu sounds, and turn keys, fonts and pixels per inch into values.
#include <algorithm>

#include "Dialogs.h"
#include "DialogService.h"
#include "Menus.h"
#include "dxBarMetrics_win.h"
#include "dxBar_internal.h"

// --- Managers, forms and windows ---------------------------------------------------------

TdxBarManager* FindManagerOfOwner(TComponent* AComponent) {
  if (!AComponent) return nullptr;
  // By class object: every item made asks.
  if (AComponent->InheritsFrom(TdxBarManager::StaticClass())) return static_cast<TdxBarManager*>(AComponent);
  // Any other component is matched by ownership. If several managers share one owner, the first in
  // the list is returned.
  for (int i = 0; i < dxBarManagerCount(); ++i)
    if (dxBarManagers(i)->Owner() == AComponent) return dxBarManagers(i);
  return nullptr;
}

// The walk begins with AComponent itself, so a windowed component is its own answer. It climbs
// owners, not parents.
TWinControl* FindWindowedOwner(TComponent* AComponent) {
  for (TComponent* c = AComponent; c; c = c->Owner())
    if (auto* control = dynamic_cast<TWinControl*>(c)) return control;
  return nullptr;
}

// The style is tested before each step up, so the result is never the control of Window itself,
// and a pop-up does not lead on to the window that owns it. A top-level Window gives null at once.
TWinControl* FindControlAboveChildWindow(HWND Window) {
  while (Window && (GetWindowLongPtrW(Window, GWL_STYLE) & WS_CHILD)) {
    Window = GetParent(Window);
    if (TWinControl* control = FindControl(Window)) return control;
  }
  return nullptr;
}

// Searches from the nearest windowed owner outwards, so a manager on an inner container wins over
// one on the form around it. Only the first control needs the handle test, since the later ones
// are found through their windows.
TdxBarManager* FindManagerOfComponent(TComponent* AComponent) {
  TWinControl* w = FindWindowedOwner(AComponent);
  if (!w || !w->HandleAllocated()) return nullptr;
  TdxBarManager* manager = nullptr;
  do {
    manager = FindManagerOfOwner(w);
    w = FindControlAboveChildWindow(w->Handle());
  } while (!manager && w);
  return manager;
}

TdxBarManager* FindManagerOfWindow(HWND Window) { return FindManagerOfOwner(FindControl(Window)); }

// AKind decides where the climb stops: 2 takes the nearest form, 1 the nearest MDI child, and
// other values the outermost form reached. With form B embedded in form A, a control on B gives B
// for 2 and A for 0. For 1 without an MDI child on the way, the outermost form is the result.
TCustomForm* FindControlForm(TControl* AControl, int AKind) {
  auto* windowed = dynamic_cast<TWinControl*>(AControl);
  if (!windowed) return nullptr;
  TCustomForm* candidate = nullptr;
  for (HWND window = windowed->Handle(); window; window = GetParent(window)) {
    if (auto* form = dynamic_cast<TCustomForm*>(FindControl(window))) {
      candidate = form;
      if (AKind == 2 || (AKind == 1 && form->FormStyle() == fsMDIChild)) break;
    }
    // Tested after the form check, so that the top-level window is still looked at. GetParent
    // would otherwise go on from a pop-up to its owner.
    if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) break;
  }
  return candidate;
}

void SetWindowZOrder(HWND Window, HWND InsertAfter, bool Activate, UINT ExtraFlags) {
  SetWindowPos(Window, InsertAfter, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | (Activate ? 0 : SWP_NOACTIVATE) | ExtraFlags);
}

void SetWindowAlpha(HWND Window, int Alpha) {
  TSetLayeredWindowAttributes setAttributes = dxBarSetLayeredWindowAttributesProc();
  if (!setAttributes) return;
  const LONG_PTR exStyle = GetWindowLongPtrW(Window, GWL_EXSTYLE);
  // An Alpha of 255 or more means opaque and drops the layered style; a negative one counts as 0.
  // The style has to be set before the attributes, which Windows refuses for a window that is not
  // layered.
  if (Alpha < 255) {
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrW(Window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    setAttributes(Window, 0, BYTE(Alpha < 0 ? 0 : Alpha), LWA_ALPHA);
  } else if (exStyle & WS_EX_LAYERED) {
    SetWindowLongPtrW(Window, GWL_EXSTYLE, exStyle & ~LONG_PTR(WS_EX_LAYERED));
    // A window that stops being layered has to be repainted with its frame and children, or its
    // old picture may stay.
    RedrawWindow(Window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

bool KillTimerAndClear(HWND Window, UINT_PTR& TimerID) {
  // The ID is cleared only once the timer is really stopped. After a failure it is kept, and the
  // caller gets false.
  if (TimerID == 0 || !KillTimer(Window, TimerID)) return false;
  TimerID = 0;
  return true;
}

bool IsOtherProcessWindow(HWND Window) {
  // No window counts as foreign. So does a handle that is no longer valid, because process then
  // stays 0, which is not this process's ID.
  if (!Window) return true;
  DWORD process = 0;
  GetWindowThreadProcessId(Window, &process);
  return process != GetCurrentProcessId();
}

void DeleteAndClearGDIObject(HGDIOBJ& Handle) {
  if (Handle) DeleteObject(Handle);
  Handle = nullptr;
}

// --- Messages ----------------------------------------------------------------------------

namespace {
// Takes and dispatches every waiting message of the range; a WM_QUIT met on
// the way is posted again so the program's loop still ends.
void DispatchPending(UINT First, UINT Last) {
  MSG msg;
  // The peek leaves the message in the queue and only makes sure that GetMessageW has something to
  // take, so the loop ends rather than waits when the range is empty.
  while (PeekMessageW(&msg, nullptr, First, Last, PM_NOREMOVE)) {
    const BOOL result = GetMessageW(&msg, nullptr, First, Last);
    if (result == -1) return;
    if (result == 0) {
      PostQuitMessage(int(msg.wParam));
      return;
    }
    DispatchMessageW(&msg);
  }
}
}  // namespace

void DispatchPendingMouseMessages() { DispatchPending(WM_MOUSEFIRST, 522); }
// Windows keeps producing WM_PAINT while a window has an update region, so this returns only once
// the paint handlers have validated theirs.
void DispatchPendingPaintMessages() { DispatchPending(WM_PAINT, WM_PAINT); }

void RemoveCharMessages(HWND Window) {
  MSG msg;
  while (PeekMessageW(&msg, Window, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    // WM_QUIT passes any message filter, and PM_REMOVE has already taken it here, so it must be
    // posted again for the main loop to see it.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      return;
    }
  }
}

bool KeyProducesChar(uint16_t Key) {
  // The top bit marks a dead key, which gives no character by itself. A key without a character
  // maps to 0 and fails the lower limit: the A key gives 65 and passes, while Enter gives 13 and
  // F1 gives 0, and both fail. Space is refused by name.
  const UINT code = MapVirtualKeyW(Key, MAPVK_VK_TO_CHAR);
  return !(code & 0x80000000u) && code != L' ' && (code & 0xFFFF) >= 32;
}

// GetKeyState tells the modifiers as of the message being handled, so call this while handling the
// key's message, not later.
uint16_t KeyToShortCut(uint16_t Key, intptr_t KeyData) {
  return dxBarShortCutOf(Key, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, KeyData);
}

// The result can be appended to a hint as it is: "Ctrl+S" becomes " (Ctrl+S)" with its leading
// space, and a shortcut without text adds nothing.
String ShortCutHintText(uint16_t ShortCut) {
  const String text = ShortCutToText(ShortCut);
  return text.empty() ? text : L" (" + text + L")";
}

namespace {
// 0 means no override, and the screen's own horizontal value is used.
int GScreenDPIOverride = 0;
}

void SetdxBarScreenDPIOverride(int DPI) { GScreenDPIOverride = DPI; }

int ScaleByScreenDPI(int Value, int Base) {
  const int dpi = GScreenDPIOverride ? GScreenDPIOverride : GetScreenDPI().X;
  return dxBarScaleValue(Value, dpi, Base);
}

TColor NearestDeviceColor(TColor Color) { return NearestScreenColor(Color); }

// GetAsyncKeyState reports physical buttons and ignores the user's swap. With the buttons swapped,
// the primary button is therefore asked for as VK_RBUTTON.
bool IsMouseButtonDown(int Button, int SwappedButton) {
  const int key = GetSystemMetrics(SM_SWAPBUTTON) ? SwappedButton : Button;
  return GetAsyncKeyState(key) < 0;
}

std::vector<String> EnumNamesToStrings(const TEnumNames& ATypeInfo) {
  return std::vector<String>(ATypeInfo.Names, ATypeInfo.Names + ATypeInfo.Count);
}

// Works without an Application object too; the box then has no owner window and an empty caption.
int ShowLibraryMessageBox(const String& Text, UINT Flags) {
  const String caption = Application ? Application->Title() : String();
  return DialogMessageBox(Application ? Application->Handle() : nullptr, Text, caption, Flags);
}

// --- Menu sounds -------------------------------------------------------------------------

namespace {
HMODULE GWinmm = nullptr;
TdxPlaySoundProc GWinmmPlaySound = nullptr;  // the library's own
// The library was asked for a sound: the thread that plays it may still run.
bool GWinmmPlayed = false;
// The procedure in use. It differs from GWinmmPlaySound after a caller has put in its own, and
// PlayMenuSound compares the two to tell who plays.
TdxPlaySoundProc GPlaySound = nullptr;
bool GPlaySoundBound = false;

// winmm is loaded at the first sound, not at start: the console never shows a menu.
TdxPlaySoundProc BoundPlaySound() {
  // The flag is set before loading, so a failed load is remembered as well and not tried again at
  // every sound.
  if (!GPlaySoundBound) {
    GPlaySoundBound = true;
    GWinmm = LoadLibraryW(L"winmm.dll");
    if (GWinmm)
      GWinmmPlaySound = GPlaySound =
          reinterpret_cast<TdxPlaySoundProc>(reinterpret_cast<void*>(GetProcAddress(GWinmm, "PlaySoundW")));
  }
  return GPlaySound;
}
}  // namespace

// A null Proc undoes the binding, and the next real sound binds winmm again. The returned value is
// null if nothing was bound, so handing it back restores that state.
TdxPlaySoundProc SetdxBarPlaySoundProc(TdxPlaySoundProc Proc) {
  TdxPlaySoundProc previous = GPlaySoundBound ? GPlaySound : nullptr;
  GPlaySound = Proc;
  GPlaySoundBound = Proc != nullptr;
  return previous;
}

// An asynchronous sound plays on a thread of the library's own, which runs the
// library's code until after it has ended the sound: unloading the library
// under it ends the process. Once a sound was asked for, the sound is stopped
// (the stop waits for that thread to end it) and the library stays loaded.
void dxBarFreeSoundLibrary() {
  if (GWinmm) {
    if (GWinmmPlayed && GWinmmPlaySound)
      GWinmmPlaySound(nullptr, nullptr, 0);
    else
      FreeLibrary(GWinmm);
  }
  // Everything is reset in both cases, a caller's own procedure included, so a later sound starts
  // with a fresh binding.
  GWinmm = nullptr;
  GWinmmPlaySound = nullptr;
  GWinmmPlayed = false;
  GPlaySound = nullptr;
  GPlaySoundBound = false;
}

BOOL PlayMenuSound(int Kind) {
  // The null entry makes Kind 2 the stop: PlaySoundW called without a name ends the sound that is
  // playing.
  static const wchar_t* const kAliases[] = {L"MenuPopup", L"MenuCommand", nullptr};
  if (Kind < 0 || Kind > 2) return FALSE;
  // Stopping needs no library that was never loaded: no sound of this process can
  // be playing then. So the stop at every start (LoadMenuSounds) costs nothing,
  // and winmm with the COM libraries it brings comes with the first real sound.
  if (Kind == 2 && !GPlaySoundBound && !GetModuleHandleW(L"winmm.dll")) return TRUE;
  TdxPlaySoundProc play = BoundPlaySound();
  if (!play) return FALSE;
  // Only a named sound played by winmm itself counts. A stop or a caller's own procedure leaves
  // the library free to be unloaded.
  if (play == GWinmmPlaySound && kAliases[Kind]) GWinmmPlayed = true;
  return play(kAliases[Kind], nullptr, dxBarMenuSoundFlags);
}

void LoadMenuSounds() { PlayMenuSound(2); }

// --- Fonts -------------------------------------------------------------------------------

namespace {
int GMetricsScopes = 0;
bool GMetricsKept = false;
NONCLIENTMETRICSW GMetrics{};
}  // namespace

// While a scope lives, dxBarNonClientMetrics asks the system once and then answers from GMetrics.
// Scopes may nest: going from 2 to 1 keeps the values, going to 0 drops them, so the next scope
// reads fresh ones.
TdxBarMetricsScope::TdxBarMetricsScope() { ++GMetricsScopes; }

TdxBarMetricsScope::~TdxBarMetricsScope() {
  if (--GMetricsScopes == 0) GMetricsKept = false;
}

NONCLIENTMETRICSW dxBarNonClientMetrics() {
  if (GMetricsScopes > 0 && GMetricsKept) return GMetrics;
  NONCLIENTMETRICSW metrics{};
  // The system reads the structure's size from here, so it must be set before the call.
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  if (GMetricsScopes > 0) {
    GMetrics = metrics;
    GMetricsKept = true;
  }
  return metrics;
}

// The caller owns the returned font and must delete it. AFont is used only when Exact is false.
HFONT CreateSmallCaptionFont(TFont* AFont, bool Exact) {
  const NONCLIENTMETRICSW metrics = dxBarNonClientMetrics();
  LOGFONTW font = metrics.lfSmCaptionFont;
  if (!Exact) {
    // Negative heights are character heights, so the smaller number is the larger font: -9 becomes
    // -11, while -15 stays.
    font.lfHeight = std::min<LONG>(-11, font.lfHeight);
    // 31 characters and the closing null just fill the face name.
    lstrcpynW(font.lfFaceName, AFont->Name().substr(0, 31).c_str(), LF_FACESIZE);
  }
  return CreateFontIndirectW(&font);
}

void AssignEditFont(TFont* AFont, TFont* ATarget, bool FromSystem) {
  ATarget->Assign(AFont);
  if (!FromSystem) return;
  LOGFONTW iconFont{};
  SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(iconFont), &iconFont, 0);
  // Set after Assign, which would otherwise overwrite it. The other font properties remain those
  // of AFont.
  ATarget->SetHeight(dxBarMinFontHeight(iconFont.lfHeight));
}

// --- More of the window and form searches ------------------------------------------------

TControl* FindNearestControlOfWindow(HWND Window) {
  // Starts with Window itself and does not test for the child style, so from a pop-up it goes on
  // to the owner window.
  for (; Window; Window = GetParent(Window))
    if (TWinControl* control = FindControl(Window)) return control;
  return nullptr;
}

TCustomForm* FormOfComponent(TComponent* AComponent) {
  TWinControl* owner = FindWindowedOwner(AComponent);
  return owner ? FindControlForm(owner, 2) : nullptr;
}

TCustomForm* FormOfManager(TdxBarManager* AManager, int AKind) {
  return AManager ? FindControlForm(dynamic_cast<TControl*>(AManager->Owner()), AKind) : nullptr;
}

bool WindowContainsManagerOwner(TdxBarManager* AManager, HWND Window) {
  auto* owner = AManager ? dynamic_cast<TWinControl*>(AManager->Owner()) : nullptr;
  if (!owner || !owner->HandleAllocated()) return false;
  HWND current = owner->Handle();
  while (current && current != Window && HasChildStyle(current)) current = GetParent(current);
  // The climb ends at Window or at the first window that is not a child. The owner's own window
  // counts as containing it.
  return current == Window;
}

TWinControl* WindowedControlOf(TControl* AControl) {
  if (auto* windowed = dynamic_cast<TWinControl*>(AControl)) return windowed;
  return AControl ? AControl->Parent() : nullptr;
}

bool IsControlWithin(TControl* AContainer, TControl* AControl) {
  TWinControl* w = WindowedControlOf(AControl);
  auto* container = dynamic_cast<TWinControl*>(AContainer);
  // Window handles decide when both exist; otherwise the Parent chain does. In both ways a
  // windowed control lies within itself, and a control without a window is judged by its parent.
  if (container && w && container->HandleAllocated() && w->HandleAllocated())
    return w->Handle() == container->Handle() || IsChild(container->Handle(), w->Handle());
  for (TControl* c = w; c; c = c->Parent())
    if (c == AContainer) return true;
  return false;
}

bool IsControlInManagerOwner(TdxBarManager* AManager, TControl* AControl) {
  return AManager && IsControlWithin(dynamic_cast<TControl*>(AManager->Owner()), AControl);
}

bool WindowHasAncestor(HWND Window, HWND Ancestor) { return IsAncestorWindow(Ancestor, Window); }

// True if the focus is on Window or on a window above it, up to and including the first that is
// not a child. Focus on a child of Window does not count.
bool IsInsideFocusedWindow(HWND Window) {
  if (!Window) return false;
  const HWND focus = GetFocus();
  for (HWND w = Window; w; w = GetParent(w)) {
    if (w == focus) return true;
    if (!HasChildStyle(w)) return false;
  }
  return false;
}

TCustomForm* FindActiveEnabledForm() {
  auto* form = dynamic_cast<TCustomForm*>(FindControl(GetActiveWindow()));
  if (!form || !IsWindowAndParentsEnabled(form->Handle())) return nullptr;
  // The active window of an MDI application is its frame, so the frame passes the enabled test
  // first and then gives way to its active child.
  if (form->FormStyle() == fsMDIForm && form->ActiveMDIChild()) return form->ActiveMDIChild();
  return form;
}

void ActivateTopLevelParent(HWND Window) {
  while (Window && HasChildStyle(Window)) Window = GetParent(Window);
  if (Window) SetActiveWindow(Window);
}

// With Destroy false the handle is only forgotten and the window lives on.
void DestroyWindowAndClear(HWND& Window, bool Destroy) {
  if (!Window) return;
  if (Destroy) DestroyWindow(Window);
  Window = nullptr;
}

namespace {
bool GApplicationActive = true;
bool GOtherProcessActive = false;
}  // namespace

bool dxBarApplicationActive() { return GApplicationActive; }
void SetdxBarApplicationActive(bool Value) { GApplicationActive = Value; }
bool dxBarOtherProcessActive() { return GOtherProcessActive; }
void SetdxBarOtherProcessActive(bool Value) { GOtherProcessActive = Value; }

bool ApplicationHasActiveWindow() {
  // GetActiveWindow sees only windows of the calling thread, so the answer holds for the thread
  // that asks.
  return GApplicationActive && !GOtherProcessActive && GetActiveWindow() != nullptr;
}

TRect GetMonitorWorkAreaAtPoint(const TPoint& P) { return GetWorkAreaAtPoint(P); }

bool IsLoadingFromAncestorOnly(TComponent* AComponent) {
  const TComponentState state = AComponent->ComponentState();
  return state.Contains(csLoading) && state.Contains(csAncestor) && !state.Contains(csReading);
}

void FreeObjectAndClear(TObject*& AObject) {
  TObject* object = AObject;
  // Cleared before the object is freed, so code that runs during its destruction finds null and
  // not a half-destroyed object.
  AObject = nullptr;
  if (object) object->Free();
}

TBitmap* CreateBitmapWithChangeHandler(TNotifyEvent AHandler) {
  auto* bitmap = new TBitmap;
  bitmap->OnChange = AHandler;
  return bitmap;
}

TdxBarItemVisible BooleanToItemVisible(bool Value) { return Value ? ivAlways : ivNever; }

bool IsPrimaryMouseButtonDown() { return IsMouseButtonDown(VK_LBUTTON, VK_RBUTTON); }
bool IsSecondaryMouseButtonDown() { return IsMouseButtonDown(VK_RBUTTON, VK_LBUTTON); }

// Makes an independent font from the description of AFont. The caller must delete it, and the
// original may go first.
HFONT CopyFontHandle(HFONT AFont) {
  LOGFONTW font{};
  if (!AFont || !GetObjectW(AFont, sizeof(font), &font)) return nullptr;
  return CreateFontIndirectW(&font);
}
