// The manager list, the library's one hint with its show, hide and quick
// re-show timing, and the manager's fonts and brushes.
#include <algorithm>

#include "dxBarDock_win.h"
#include "dxBarHooks_win.h"
#include "dxBarMetrics_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"
#include "dxOffice11_win.h"
#include "dxScreenTip_win.h"
#include "dxCore.h"

namespace {

TdxBarManagerList* GManagers = nullptr;
// Shared by the managers, so code that hides or frees it affects whichever manager's hint is
// showing.
TdxBarHintWindow* GHintWindow = nullptr;

// The hint state: one for the program, so one hint shows at a time.
struct THintState {
  UINT_PTR Timer = 0;        // the show timer, then the hide timer
  UINT_PTR ReshowTimer = 0;  // the 400 ms after a hint vanished
  // While set, the next hint shows at once instead of waiting for the show pause.
  bool QuickReshow = false;
  // Whether the last accepted update asked for a hint; a hide request that follows another hide is
  // ignored.
  bool Requested = false;
  bool Shown = false;
  // Text given by the caller. When it is empty, the manager's hint object is asked for its hint
  // instead.
  String Text;
  // The manager the timer acts for. dxBarKillHintTimersOf clears it, so a tick cannot reach that
  // manager afterwards.
  TdxBarManager* Pending = nullptr;
  bool TimerShows = false;   // what the running timer does when it fires
} GHint;

void KillHintTimer() {
  if (GHint.Timer) KillTimer(nullptr, GHint.Timer);
  GHint.Timer = 0;
}

void KillReshowTimer() {
  if (GHint.ReshowTimer) KillTimer(nullptr, GHint.ReshowTimer);
  GHint.ReshowTimer = 0;
}

// No exception leaves a timer procedure: it goes to the application's handler.
template <class F>
void GuardedTick(F f) {
  try {
    f();
  } catch (const Exception&) {
    // Without an Application the exception is dropped, as are exceptions of other types in the
    // handler below.
    if (Application) Application->HandleException(nullptr);
  } catch (...) {
  }
}

void HintTick() {
  TdxBarManager* manager = GHint.Pending;
  const bool shows = GHint.TimerShows;
  // SetTimer repeats until killed, so each tick ends its own timer. This must come before showing
  // the hint, which starts the hide timer in the same field.
  KillHintTimer();
  // Pending may have been cleared, or its manager may be going away, between the start of the
  // timer and this tick.
  if (!manager || manager->IsDestroying()) return;
  if (shows) dxBarShowHintNow(manager);
  else manager->HideHint();
}

void ReshowTick() {
  KillReshowTimer();
  // The grace period is over; the next hint waits for the full pause again.
  GHint.QuickReshow = false;
}

void CALLBACK HintTimerProc(HWND, UINT, UINT_PTR, DWORD) { GuardedTick(&HintTick); }
void CALLBACK ReshowTimerProc(HWND, UINT, UINT_PTR, DWORD) { GuardedTick(&ReshowTick); }

// One timer serves both purposes, so starting the hide timer cancels a waiting show and the other
// way round.
void StartHintTimer(TdxBarManager* AManager, int ADelay, bool AShows) {
  KillHintTimer();
  GHint.Pending = AManager;
  GHint.TimerShows = AShows;
  // With no window, Windows picks the timer's id and returns it; that id is what KillTimer needs
  // later.
  GHint.Timer = SetTimer(nullptr, 0, UINT(ADelay), &HintTimerProc);
}

bool HintWindowVisible() { return GHintWindow && GHintWindow->IsShown(); }

}  // namespace

// --- Manager list ------------------------------------------------------------------------

void dxBarCreateManagerList() {
  if (!GManagers) GManagers = new TdxBarManagerList;
}

void dxBarFreeManagerList() {
  delete GManagers;
  GManagers = nullptr;
}

TdxBarManagerList* dxBarManagerList() { return GManagers; }

// Freeing the list also takes the bar hooks down, so they do not outlast the list of managers.
TdxBarManagerList::~TdxBarManagerList() { RemoveBarHooks(); }

// Creates the list on first use. True means the manager was newly added, false that it was already
// listed.
bool dxBarAddManagerToList(TdxBarManager* AManager) {
  dxBarCreateManagerList();
  if (GManagers->IndexOf(AManager) >= 0) return false;
  GManagers->Add(AManager);
  return true;
}

// The result tells whether there was a list to remove from, not whether the manager was in it.
bool dxBarRemoveManagerFromList(TdxBarManager* AManager) {
  if (!GManagers) return false;
  GManagers->Remove(AManager);
  return true;
}

int dxBarManagerCount() { return GManagers ? GManagers->Count() : 0; }

TdxBarManager* dxBarManagers(int Index) {
  if (!GManagers || Index < 0 || Index >= GManagers->Count()) return nullptr;
  return GManagers->Managers(Index);
}

// --- Hint window -------------------------------------------------------------------------

TdxBarHintWindow::TdxBarHintWindow(TComponent* AOwner) : TcxBaseHintWindow(AOwner) {
  SetColor(clInfoBk);
  AnimationKind = cxhaNone;
  EraseBackground = true;
}

TdxBarHintWindow::~TdxBarHintWindow() = default;

// At most one of the two results is set: the hint interface is tried first, and only an object
// without it is tried as a bar control. Both stay null when there is no hint object.
void TdxBarHintWindow::GetHintSource(TdxBarManager* AManager, IdxBarHintSource*& ASource,
                                     TCustomdxBarControl*& ABarControl) {
  ASource = nullptr;
  ABarControl = nullptr;
  TObject* object = AManager ? AManager->HintObject() : nullptr;
  if (!object) return;
  if (!object->GetInterface(IdxBarHintSource::IID, reinterpret_cast<void**>(&ASource))) {
    ASource = nullptr;
    ABarControl = dynamic_cast<TCustomdxBarControl*>(object);
  }
}

// Builds a view, measures it, then places and shows the window. Returns false, without activating
// anything, when the view has no area; dxBarShowHintNow then hides the hint.
bool TdxBarHintWindow::ShowHint(TdxBarManager* AManager, const String& AHint, const String& AShortCutText) {
  FViewInfo.reset();
  FShownText.clear();
  IdxBarHintSource* source = nullptr;
  TCustomdxBarControl* barControl = nullptr;
  GetHintSource(AManager, source, barControl);
  POINT cursor{};
  GetCursorPos(&cursor);
  const TPoint cursorPos{cursor.x, cursor.y};
  // The view comes from the hint source if it makes one, else from the bar control's painter, else
  // it is the plain view, so there is one to measure below.
  TdxBarCustomHintViewInfo* view = source ? source->CreateHintView(AHint, AShortCutText) : nullptr;
  if (!view && barControl && barControl->GetPainter())
    view = barControl->GetPainter()->CreateHintViewInfo(AManager, AHint, AShortCutText, nullptr);
  if (!view) view = new TdxBarHintViewInfo(AManager, AHint + AShortCutText, cursorPos);
  // The window owns the view from here until it is hidden or another hint is shown.
  FViewInfo.reset(view);
  FViewInfo->Prepare(this);
  FViewInfo->Calculate(Canvas());
  const TRect bounds = FViewInfo->Bounds();
  const int width = bounds.Right - bounds.Left, height = bounds.Bottom - bounds.Top;
  if (width <= 0 || height <= 0) {
    FViewInfo.reset();
    return false;
  }
  TPoint pos{cursorPos.X, cursorPos.Y};
  // The source may choose the place; failing that the bar control adjusts it, and failing both the
  // hint goes below the cursor. With the cursor at 100, 200, an offset of 20 and a view of 120 by
  // 18, the window spans 100, 220 to 220, 238.
  if (!source || !source->GetHintPlacement(cursorPos, height, pos)) {
    if (barControl) barControl->CalcHintPosition(pos, height);
    else pos.Y += ScaleByScreenDPI(20);
  }
  FShownText = AHint + AShortCutText;
  ActivateHint(TRect{pos.X, pos.Y, pos.X + width, pos.Y + height}, FShownText);
  return true;
}

void TdxBarHintWindow::RecreateForLook(bool AScreenTipLook) {
  if (ScreenTipMode == AScreenTipLook) return;
  HideHint();
  ScreenTipMode = AScreenTipLook;
  // Without a window handle, setting the mode is enough, since the window will be created with the
  // new look when first needed.
  if (!HandleAllocated()) return;
  ++FLookRecreations;
  if (OSFlagWinXP) {
    // The class is registered again, so it takes the class style of the new look.
    DestroyHandle();
    // A window class cannot be unregistered while a window of it exists, so the handle is
    // destroyed first. HandleNeeded then registers the class again.
    UnregisterClassW(ClassName().c_str(), GetModuleHandleW(nullptr));
    HandleNeeded();
  } else {
    RecreateWnd();
    HandleNeeded();
  }
}

void TdxBarHintWindow::Paint() {
  if (!FViewInfo) return;
  const TRect bounds = FViewInfo->Bounds();
  // The window is fitted to the view before painting, in case its client area differs from the
  // measured size.
  if (ClientWidth() != bounds.Right - bounds.Left || ClientHeight() != bounds.Bottom - bounds.Top)
    SetClientSize(TPoint{bounds.Right - bounds.Left, bounds.Bottom - bounds.Top});
  FViewInfo->Paint(Canvas());
}

void TdxBarHintWindow::UpdateRegion() {
  if (!HandleAllocated()) return;
  if (!ScreenTipMode) {
    // A null region removes the rounded shape left by the screen tip look and gives back the full
    // rectangle.
    SetWindowRgn(Handle(), nullptr, TRUE);
    return;
  }
  RECT r{};
  GetWindowRect(Handle(), &r);
  // The right and bottom edges of a region are exclusive, hence the + 1. After the call Windows
  // owns the region, so it must not be deleted here.
  SetWindowRgn(Handle(), CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1, 2, 2), TRUE);
}

void TdxBarHintWindow::Dispatch(TMessage& Message) {
  inherited::Dispatch(Message);
  // A WParam of 0 means the window is being hidden. The view is dropped then, so hiding by another
  // route than HideHint releases it as well.
  if (Message.Msg == WM_SHOWWINDOW && Message.WParam == 0) FViewInfo.reset();
  if (Message.Msg == WM_SIZE) UpdateRegion();
}

bool TdxBarHintWindow::IsShown() const {
  return HandleAllocated() && IsWindowVisible(const_cast<TdxBarHintWindow*>(this)->Handle());
}

void TdxBarHintWindow::HideHint() {
  FShownText.clear();
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
}

// Made when first asked for (a hint about to show), not with the first manager:
// an application's first form with bars, and any that shows no hint, pays no
// window object. Designing managers show no hints and ask for none.
TdxBarHintWindow* dxBarHintWindow() {
  // No window is made during finalization, where nothing would free it again, so callers must be
  // ready for null. A window that already exists is returned without looking at the managers.
  if (!GHintWindow && !dxBarFinalizing())
    for (int i = 0; i < dxBarManagerCount(); ++i)
      if (!dxBarManagers(i)->IsDesigning()) {
        GHintWindow = new TdxBarHintWindow(nullptr);
        break;
      }
  return GHintWindow;
}

void dxBarFreeHintWindow() {
  // The timers are stopped before the state is reset, because the reset wipes the ids KillTimer
  // needs, and before the window is deleted, so no tick finds it gone.
  KillHintTimer();
  KillReshowTimer();
  GHint = THintState();
  delete GHintWindow;
  GHintWindow = nullptr;
}

bool dxBarHintShown() { return HintWindowVisible(); }
// Runs the tick directly, without GuardedTick, so an exception reaches the caller.
void dxBarFireHintTimer() { HintTick(); }
void dxBarFireHintReshowTimer() { ReshowTick(); }
bool dxBarHintTimerRunning() { return GHint.Timer != 0; }
bool dxBarHintReshowTimerRunning() { return GHint.ReshowTimer != 0; }
bool dxBarHintQuickReshow() { return GHint.QuickReshow; }

void dxBarKillHintTimersOf(TdxBarManager* AManager) {
  // Another manager's show or hide timer is left running. The quick re-show state below is shared
  // and is cleared whichever manager is named.
  if (GHint.Pending == AManager) {
    if (GHint.Timer) {
      KillHintTimer();
      if (GHintWindow) GHintWindow->HideHint();
    }
    GHint.Pending = nullptr;
  }
  KillReshowTimer();
  GHint.QuickReshow = false;
}

// --- Showing and hiding ------------------------------------------------------------------

void dxBarShowHintNow(TdxBarManager* AManager) {
  if (!dxBarHintWindow()) return;
  bool shown = false;
  // A text given to UpdateHint wins over the hint object, and it is shown without a shortcut.
  if (!GHint.Text.empty()) {
    shown = GHintWindow->ShowHint(AManager, GHint.Text, String());
  } else {
    IdxBarHintSource* source = nullptr;
    String hint, shortCut;
    if (AManager->FHintObject &&
        AManager->FHintObject->GetInterface(IdxBarHintSource::IID, reinterpret_cast<void**>(&source)) &&
        source->HasHint(hint, shortCut)) {
      // A disabled source shows its hint only when the manager allows hints for disabled items;
      // otherwise nothing is shown and the hint is hidden below.
      if (source->IsEnabled() || AManager->ShowHintForDisabledItems) {
        // The source's shortcut text comes in its brackets already (" (Ctrl+O)").
        const bool withShortCut = AManager->ShowShortCutInHint() || (Application && Application->HintShortCuts());
        shown = GHintWindow->ShowHint(AManager, hint, withShortCut ? shortCut : String());
      }
    }
  }
  if (shown) {
    GHint.Shown = true;
    // The hint timer now counts down to hiding. Starting it also makes this manager the pending
    // one.
    StartHintTimer(AManager, GHintWindow->GetHideTimeout(), false);
  } else {
    AManager->HideHint();
  }
}

void TdxBarManager::UpdateHint(bool AShow, const String& AText, TObject* AHintObject) {
  if (IsCustomizingOrDesigning() || !FShowHint) return;
  auto update = [this](bool show, const String& text, TObject* hintObject) {
    // A repeated hide changes nothing, not even the hint object or a running timer.
    if (!show && !GHint.Requested) return;
    GHint.Requested = show;
    GHint.Text = text;
    GHint.Shown = false;
    // Asking to show with neither text nor object counts as hiding, but it also arms the quick
    // re-show below.
    const bool toShow = show && (!text.empty() || hintObject);
    KillHintTimer();
    FHintObject = hintObject;
    if (toShow) {
      // With a hint visible, or within 400 ms of one vanishing, the new one appears at once.
      // Otherwise it waits for the window's pause, or 1000 ms while no window has been made.
      if (HintWindowVisible() || GHint.QuickReshow) {
        GHint.Pending = this;
        dxBarShowHintNow(this);
      } else {
        StartHintTimer(this, GHintWindow ? GHintWindow->GetShowPause() : 1000, true);
      }
    } else if (HintWindowVisible()) {
      GHintWindow->HideHint();
      // Only a request to show that had nothing to show starts the 400 ms period; a plain hide
      // does not.
      if (show) {
        KillReshowTimer();
        GHint.QuickReshow = true;
        GHint.ReshowTimer = SetTimer(nullptr, 0, 400, &ReshowTimerProc);
      }
    }
  };
  // A screen tip is hidden before the next hint is requested. The window is then no longer
  // visible, so the new hint waits for the pause unless a quick re-show is pending.
  if (AShow && GHintWindow && GHintWindow->ScreenTipMode) update(false, String(), nullptr);
  update(AShow, AText, AHintObject);
}

// --- Fonts -------------------------------------------------------------------------------


void TdxBarManager::SetUseSystemFont(bool Value) {
  if (FUseSystemFont == Value) return;
  FUseSystemFont = Value;
  // Turning the option off keeps the present font as it is.
  if (FUseSystemFont) RefreshSystemFont();
}

void TdxBarManager::RefreshSystemFont() {
  const TdxBarMetricsScope scope;  // the font change below reads them again
  const NONCLIENTMETRICSW metrics = dxBarNonClientMetrics();
  if (FUseSystemFont) {
    // Setting the handle fires FontChanged; without this flag HandleFontChange would take it for a
    // user's change and switch the system font off again.
    FInternalFontChange = true;
    TdxBarFinally done([this] { FInternalFontChange = false; });
    FFont->SetHandle(CreateFontIndirectW(&metrics.lfMenuFont));
  } else if (FScaled) {
    // A scaled font of the user's own keeps its face and style and takes just the height of the
    // system menu font.
    FFont->SetHeight(metrics.lfMenuFont.lfHeight);
  }
}

void TdxBarManager::FontChanged(TObject*) { HandleFontChange(); }

void TdxBarManager::HandleFontChange() {
  const TdxBarMetricsScope scope;
  // A change from outside means the user chose a font, so the system font is no longer followed.
  if (!FInternalFontChange) FUseSystemFont = false;
  if (FScaled) {
    // RefreshSystemFont changes FFont again, so its handler is detached to avoid re-entering this
    // method. If a user sets height -20 and the menu font has -12, the height ends at -12 while
    // the new face stays.
    FFont->OnChange = nullptr;
    TdxBarFinally attach([this] { FFont->OnChange = TNotifyEvent(this, &TdxBarManager::FontChanged); });
    RefreshSystemFont();
  }
  // The edit and caption fonts are derived from FFont, so they come after it is settled and before
  // the handlers, bars and popup menus are told.
  AssignEditFont(FFont.get(), FEditFont.get(), FScaled);
  FBarCaptionFont->SetHandle(CreateSmallCaptionFont(FFont.get(), FUseSystemFont));
  FSystemFontChangedHandlers->CallHandlers(this, nullptr);
  RefreshBarFonts();
  RefreshPopupMenuFonts();
}

void TdxBarManager::RefreshBarFonts() {
  if (!FBars) return;
  for (int i = 0; i < FBars->Count(); ++i) {
    TdxBar* bar = FBars->Items(i);
    if (bar->UseOwnFont()) {
      // Its own font stays; the toolbar is measured again with it.
      if (auto* control = dynamic_cast<TdxBarControl*>(bar->GetBarControl())) control->ApplyBarFont();
    } else {
      bar->ApplyManagerFont();
    }
  }
}

void TdxBarManager::RefreshPopupMenuFonts() {
  for (int i = 0; i < PopupMenuCount(); ++i)
    if (auto* menu = dynamic_cast<TdxBarCustomPopupMenu*>(PopupMenus(i))) menu->ApplyManagerFont();
}

// --- Colours and brushes -----------------------------------------------------------------

TColor TdxBarManager::GetFlatBorderColor() const {
  // ColorToRGB turns the system colour constant into its present RGB value first, so the result
  // follows the user's colour scheme when it is computed again.
  return NearestDeviceColor(TColor(dxBarFlatBorderRGB(uint32_t(ColorToRGB(clBtnShadow)))));
}

TColor TdxBarManager::GetFlatFaceColor() const {
  return NearestDeviceColor(TColor(dxBarFlatFaceRGB(uint32_t(ColorToRGB(clBtnFace)))));
}

TColor TdxBarManager::GetFlatDownColor() const { return NearestDeviceColor(MixSystemColors(11, 9, 73)); }
TColor TdxBarManager::GetFlatDownSelectedColor() const { return NearestDeviceColor(MixSystemColors(14, 44, 40)); }
TColor TdxBarManager::GetFlatSelectedColor() const { return NearestDeviceColor(MixSystemColors(-2, 30, 72)); }

void TdxBarManager::CreateFlatBrushes() {
  FreeFlatBrushes();
  // The order fixes the slots of FFlatBrushes: 0 border, 1 face, 2 down, 3 down and selected, 4
  // selected. Code that indexes the array depends on it.
  const TColor colors[5] = {GetFlatBorderColor(), GetFlatFaceColor(), GetFlatDownColor(), GetFlatDownSelectedColor(),
                            GetFlatSelectedColor()};
  for (int i = 0; i < 5; ++i) FFlatBrushes[i] = CreateSolidBrush(COLORREF(ColorToRGB(colors[i])));
}

void TdxBarManager::FreeFlatBrushes() {
  for (HBRUSH& brush : FFlatBrushes) {
    // The helper takes an HGDIOBJ by reference, so it clears this copy and the field has to be
    // cleared separately. That makes a second call harmless.
    HGDIOBJ object = brush;
    DeleteAndClearGDIObject(object);
    brush = nullptr;
  }
}

void TdxBarManager::CreateThemedBrush() {
  FreeThemedBrush();
  // Without usable themes the brush stays null.
  if (FThemesUsable) FThemedBrush = CreateSolidBrush(COLORREF(ColorToRGB(ThemedToolbarFillColor())));
}

void TdxBarManager::FreeThemedBrush() {
  HGDIOBJ object = FThemedBrush;
  DeleteAndClearGDIObject(object);
  FThemedBrush = nullptr;
}

void TdxBarManager::CreateColorResources() {
  CreateFlatBrushes();
  CreateThemedBrush();
  // The Office 11 colours are reference counted. The flag makes this manager hold one reference
  // however often this runs, and FreeColorResources gives it back once.
  if (!FOffice11ColorsHeld) {
    Office11ColorsAddRef();
    FOffice11ColorsHeld = true;
  }
  RepaintAll();
}

void TdxBarManager::RefreshColorResources() {
  CreateFlatBrushes();
  CreateThemedBrush();
  // Recomputes the shared colours without touching the reference count, so this can run on each
  // colour change.
  Office11ColorsRefresh();
  RepaintAll();
}

void TdxBarManager::RepaintAll() {
  for (TObject* each : FDockControls) {
    // The cast is unchecked, so FDockControls may hold nothing but dock controls.
    auto* dock = static_cast<TdxDockControl*>(each);
    dock->BarManagerChanged();
    if (dock->HandleAllocated()) dock->Invalidate();
  }
  if (!FBars) return;
  for (int i = 0; i < FBars->Count(); ++i) {
    TCustomdxBarControl* control = FBars->Items(i)->GetBarControl();
    if (!control || !control->HandleAllocated()) continue;
    // The cached background was drawn with the old colours and must go before the control paints
    // again.
    control->ClearBackgroundCache();
    control->UpdateDoubleBuffered();
    // Invalidate covers the client area alone, so the frame is repainted by this message; a WParam
    // of 1 means the whole frame.
    SendMessageW(control->Handle(), WM_NCPAINT, 1, 0);
    control->Invalidate();
  }
}

void TdxBarManager::RefreshFloatingShadows() {
  if (!FBars) return;
  for (int i = 0; i < FBars->Count(); ++i)
    if (TCustomdxBarControl* control = FBars->Items(i)->GetBarControl(); control && control->DockingStyle() == dsNone)
      control->RefreshShadow();
}

void TdxBarManager::FreeColorResources() {
  FreeThemedBrush();
  FreeFlatBrushes();
  if (FOffice11ColorsHeld) {
    Office11ColorsRelease();
    FOffice11ColorsHeld = false;
  }
}

// --- Image options' reactions -------------------------------------------------------------

// The bars lay their items out and paint again with the new pictures' sizes.
void TdxBarManager::ImageOptionsChanged(TObject*) {
  if (!IsLoading() && !IsDestroying()) RebuildBarControls();
}

void TdxBarManager::LargeIconsChanged(TObject*) {
  // The glyph size is updated before the bars are rebuilt, as they are laid out with it.
  FImageOptions->UpdateGlyphSize();
  NotifyModified();
  dxBarRefreshCustomizationForm(this, 2);
  if (!IsLoading() && !IsDestroying()) RebuildBarControls();
}

// Only the items that take a picture from the changed list hear of it; the
// bars lay out and paint once, when the walk is done.
void TdxBarManager::ImageListContentsChanged(TdxBarImageOptions::TList AList) {
  if (IsLoading() || IsDestroying()) return;
  // The lock holds back layout for the whole walk, and the unlock on leaving does it once.
  LockUpdate(true);
  TdxBarFinally unlock([this] { UnlockUpdate(true, true); });
  for (int i = 0; i < ItemCount(); ++i) {
    TdxBarItem* item = Items(i);
    switch (AList) {
      case TdxBarImageOptions::ilImages:
      case TdxBarImageOptions::ilDisabled:
        // An item without an image index takes nothing from these lists, so it is not told.
        if (item->ImageIndex() >= 0) item->GlyphChanged();
        break;
      case TdxBarImageOptions::ilHot:
        if (item->HasHotImage()) item->HotGlyphChanged();
        break;
      case TdxBarImageOptions::ilLarge:
      case TdxBarImageOptions::ilDisabledLarge:
        // Large pictures are matched by HasImage rather than by the index test used for the small
        // ones.
        if (item->HasImage()) item->LargeGlyphChanged();
        break;
      default:
        break;
    }
  }
}
