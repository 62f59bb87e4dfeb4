// The bar manager: its owner checks, construction and destruction order, the
// painter its style picks, update locking, modification, categories, bars and
// items, and customizing mode.
#include <algorithm>

#include "dxBarCustomizationDialogs_win.h"
#include "dxBarDock_win.h"
#include "dxBarDragInfo_win.h"
#include "dxBarHooks_win.h"
#include "dxBarLayout.h"
#include "dxBarSubMenu_win.h"
#include "dxBarCustomizationDialogs_win.h"
#include "dxBar_internal.h"

namespace {

// The owner checks run before anything of the manager is built, so a refused
// owner leaves nothing to free.
TComponent* CheckedManagerOwner(TComponent* AOwner) {
  // With no owner given, the application's main form takes the role. If there is no main form
  // either, the pointer stays null, the cast on the next line yields null, and the constructor
  // ends in the bad-owner exception.
  if (!AOwner && Application) AOwner = Application->MainForm();
  if (!dynamic_cast<TWinControl*>(AOwner)) throw EdxException(ResolveResourceString(&dxSBAR_BARMANAGERBADOWNER));
  if (FindManagerOfOwner(AOwner)) throw EdxException(ResolveResourceString(&dxSBAR_BARMANAGERMORETHANONE));
  return AOwner;
}

}  // namespace

// --- Construction and destruction --------------------------------------------------------

TdxBarManager::TdxBarManager(TComponent* AOwner) : TComponent(CheckedManagerOwner(AOwner)) {
  RegisterBarManager(this);
  FDragInfo = std::make_unique<TdxBarDragInfo>(this);
  FLookAndFeel = std::make_unique<TcxLookAndFeel>(this);
  FLookAndFeel->OnChanged = TcxLookAndFeelChangedEvent(this, &TdxBarManager::LookAndFeelChanged);
  FGroups.OnComponentListChanged = TcxComponentListChangeEvent(this, &TdxBarManager::GroupsChanged);
  // Needs FLookAndFeel, whose skin and kind decide the painter. Changes that the look and feel
  // reports before this point are ignored, because LookAndFeelChanged waits for FPainter to exist.
  RecreatePainter();
  FCategories = std::make_unique<TdxBarManagerCategories>(this);
  FBars = std::make_unique<TdxBars>(this);
  FIniFileReadHandlers = std::make_unique<TcxEventHandlerCollection>();
  FIniFileWriteHandlers = std::make_unique<TcxEventHandlerCollection>();
  FMDIStateChangedHandlers = std::make_unique<TcxEventHandlerCollection>();
  FSystemFontChangedHandlers = std::make_unique<TcxEventHandlerCollection>();
  FBarCaptionFont = std::make_unique<TFont>();
  FEditFont = std::make_unique<TFont>();
  FFont = std::make_unique<TFont>();
  FFont->OnChange = TNotifyEvent(this, &TdxBarManager::FontChanged);
  FHelpButtonGlyph = std::make_unique<TBitmap>();
  FHelpButtonGlyph->OnChange = TNotifyEvent(this, &TdxBarManager::HelpButtonGlyphChanged);
  FThemeNotificator = std::make_unique<TdxThemeChangedNotificator>();
  FThemeNotificator->OnThemeChanged = TNotifyEvent(this, &TdxBarManager::ThemeChanged);
  // The threshold is derived from the percentage, so it is worked out here for the default as
  // SetMostRecentItemsPercents does for later values.
  FRecentUseThreshold = dxBarRecentUseThreshold(FMostRecentItemsPercents);
  FPopupMenuLinks = new TdxBarPopupMenuLinks(this);
  SetUseSystemFont(true);
  CreateColorResources();
  FImageOptions = std::make_unique<TdxBarImageOptions>(this);
  FImageOptions->OnChanged = TNotifyEvent(this, &TdxBarManager::ImageOptionsChanged);
  FImageOptions->OnLargeIconsChanged = TNotifyEvent(this, &TdxBarManager::LargeIconsChanged);
  FImageOptions->OnImageListChanged =
      TMethod<void(TdxBarImageOptions::TList)>(this, &TdxBarManager::ImageListContentsChanged);
  FBackgrounds = std::make_unique<TdxBarBackgrounds>(this);
  if (!IsDesigning()) FDefaultLayout = std::make_unique<TMemIniFile>(String());
}

// The order matters here: the design controller hears of the end while bars and items still exist,
// customizing ends while there are bars to walk, and the items go before the categories.
TdxBarManager::~TdxBarManager() {
  if (TdxBarDesignController* controller = GetBarDesignController()) controller->ManagerDestroying(this);
  dxBarFreeScreenParts(this);
  UnregisterBarManager(this);
  FHintObject = nullptr;
  FDefaultLayout.reset();
  FImageOptions.reset();
  FBackgrounds.reset();
  FLookAndFeel.reset();
  FThemeNotificator.reset();
  dxBarKillHintTimersOf(this);
  // Does nothing unless customizing is on. If it is, FBars must still exist here, so that open
  // menus are closed and active bars leave their mode before they are freed.
  SetCustomizing(false);
  FreeColorResources();
  // The list takes ownership just before it is cleared, so that Clear frees the popup menus
  // instead of merely dropping the pointers.
  FPopupMenus.SetOwnsObjects(true);
  FPopupMenus.Clear();
  FHelpButtonGlyph.reset();
  FOwnedObjects.Clear();
  while (FGroups.Count() > 0) FGroups.Last()->Free();
  FFont.reset();
  FBarCaptionFont.reset();
  FEditFont.reset();
  FBars.reset();
  FDragInfo.reset();
  FIniFileReadHandlers.reset();
  FIniFileWriteHandlers.reset();
  FMDIStateChangedHandlers.reset();
  FSystemFontChangedHandlers.reset();
  // The loop below ends because a freed item takes itself out of FItems through RemoveItem. Both
  // work from the end of the list, so each item is found at the first step of that search.
  FInternalItems.Clear();
  while (FItems.Count() > 0) static_cast<TdxBarItem*>(FItems.Last())->Free();
  FCategories.reset();
  // The field is null before the object is deleted, so code that runs during the deletion finds no
  // half-destroyed links in it.
  delete std::exchange(FPopupMenuLinks, nullptr);
  FreeObjectLink(std::exchange(FChangedSubMenu, nullptr));
  // The painter outlives the bars, items and popup menus freed above.
  FPainter.reset();
}

void TdxBarManager::SetPopupMenuLinks(TdxBarPopupMenuLinks* Value) { FPopupMenuLinks->Assign(Value); }

// --- Published values --------------------------------------------------------------------

void TdxBarManager::SetAutoAlignBars(bool Value) {
  if (FAutoAlignBars == Value) return;
  FAutoAlignBars = Value;
  FullUpdate(true, true);
}

void TdxBarManager::SetAutoDockColor(bool Value) {
  if (FAutoDockColor == Value) return;
  FAutoDockColor = Value;
  RecolorDockControls();
}

void TdxBarManager::RecolorDockControls() {
  for (TObject* dock : FDockControls) static_cast<TdxDockControl*>(dock)->UpdateColor();
}

// Bar controls lay their items out again with the new metrics.
void TdxBarManager::RebuildBarControls() {
  // Tolerates a call made before the bars collection exists or after it has been freed.
  if (!FBars) return;
  for (int i = 0; i < FBars->Count(); ++i)
    if (TCustomdxBarControl* control = FBars->Items(i)->GetBarControl()) control->RebuildControls(true);
  // Under an update lock the layout is left to the UnlockUpdate that ends the outermost lock.
  if (!IsUpdateLocked()) FullUpdate(true, true);
}

// The main menu's close button changed: its bar control is built again without
// a selection on it.
void TdxBarManager::RebuildMainMenuControl() {
  TdxBar* menu = GetMainMenuBar();
  TCustomdxBarControl* control = menu ? menu->GetBarControl() : nullptr;
  if (!control) return;
  if (SelectedItemControl && SelectedItemControl->Parent() == control) AssignSelectedItemControl(nullptr);
  control->RebuildControls(true);
  if (!IsUpdateLocked()) FullUpdate(true, true);
}

// Turning the option off makes the bars forget that they were hidden for being empty. Their
// Visible value is not touched, so such a bar stays hidden and SetCategoryItemsVisible no longer
// brings it back on its own.
void TdxBarManager::SetAutoHideEmptyBars(bool Value) {
  if (FAutoHideEmptyBars == Value) return;
  FAutoHideEmptyBars = Value;
  if (!Value && FBars)
    for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->HiddenForBeingEmpty = false;
}

void TdxBarManager::SetScaled(bool Value) {
  if (FScaled == Value) return;
  FScaled = Value;
  if (FScaled && !FUseSystemFont) RefreshSystemFont();
}

// Widths below 2 are ignored without an error: 1 leaves the old width in place, and 2 is the
// smallest one accepted.
void TdxBarManager::SetButtonArrowWidth(int Value) {
  if (Value == FButtonArrowWidth || Value <= 1) return;
  FButtonArrowWidth = Value;
  RebuildBarControls();
}

void TdxBarManager::SetLargeButtonArrowWidth(int Value) {
  if (Value == FLargeButtonArrowWidth || Value < 2) return;
  FLargeButtonArrowWidth = Value;
  RebuildBarControls();
}

// Zero is accepted; a negative time leaves the old value in place.
void TdxBarManager::SetWaitForDockingTime(int Value) {
  if (Value >= 0) FWaitForDockingTime = Value;
}

TStrings* TdxBarManager::Categories() const { return FCategories.get(); }

void TdxBarManager::SetCategories(TStrings* Value) { FCategories->Assign(Value); }

// In automatic mode the color is read from the owner at each call, so it follows the owner.
// FDockColor serves when the mode is off or when the owner is not a control.
TColor TdxBarManager::DockColor() const {
  if (FAutoDockColor)
    if (auto* owner = dynamic_cast<TControl*>(Owner())) return owner->Color();
  return FDockColor;
}

// An explicit color ends automatic mode, even if it equals the stored one. The value is stored
// first because SetAutoDockColor recolors the docks itself; the other branch does so directly, so
// they are recolored once either way.
void TdxBarManager::SetDockColor(TColor Value) {
  FDockColor = Value;
  if (FAutoDockColor) SetAutoDockColor(false);
  else RecolorDockControls();
}

void TdxBarManager::SetFlatCloseButton(bool Value) {
  if (FFlatCloseButton == Value) return;
  FFlatCloseButton = Value;
  RebuildMainMenuControl();
}

void TdxBarManager::SetShowCloseButton(bool Value) {
  if (FShowCloseButton == Value) return;
  FShowCloseButton = Value;
  RebuildMainMenuControl();
}

void TdxBarManager::SetSunkenBorder(bool Value) {
  if (FSunkenBorder == Value) return;
  FSunkenBorder = Value;
  for (TObject* dock : FDockControls) static_cast<TdxDockControl*>(dock)->UpdateFrame();
}

void TdxBarManager::SetHideFloatingBarsWhenInactive(bool Value) {
  if (FHideFloatingBarsWhenInactive == Value) return;
  FHideFloatingBarsWhenInactive = Value;
  // At run time the change takes effect at once, according to whether the form is active now.
  // While loading or designing it is merely stored.
  if (FBars && !IsLoading() && !IsDesigning()) ShowHideFloatingBars(FFormActive, false, nullptr);
}

// This option and the four after it do not touch the layout of the bars: a real change marks the
// manager modified and refreshes the customization form, without a FullUpdate.
void TdxBarManager::SetMenuAnimations(TdxBarMenuAnimations Value) {
  if (FMenuAnimations == Value) return;
  FMenuAnimations = Value;
  NotifyModified();
  dxBarRefreshCustomizationForm(this, 2);
}

void TdxBarManager::SetMenusShowRecentItemsFirst(bool Value) {
  if (FMenusShowRecentItemsFirst == Value) return;
  FMenusShowRecentItemsFirst = Value;
  NotifyModified();
  dxBarRefreshCustomizationForm(this, 2);
}

void TdxBarManager::SetShowFullMenusAfterDelay(bool Value) {
  if (FShowFullMenusAfterDelay == Value) return;
  FShowFullMenusAfterDelay = Value;
  NotifyModified();
  dxBarRefreshCustomizationForm(this, 2);
}

void TdxBarManager::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  NotifyModified();
  dxBarRefreshCustomizationForm(this, 2);
}

void TdxBarManager::SetShowShortCutInHint(bool Value) {
  if (FShowShortCutInHint == Value) return;
  FShowShortCutInHint = Value;
  NotifyModified();
  dxBarRefreshCustomizationForm(this, 2);
}

// Out-of-range values are clamped, not refused: 120 becomes 100 and -5 becomes 0. The recent-use
// threshold is recomputed from the clamped value and must not be left out of step with it.
void TdxBarManager::SetMostRecentItemsPercents(int Value) {
  if (Value > 100) Value = 100;
  if (Value < 0) Value = 0;
  FMostRecentItemsPercents = Value;
  FRecentUseThreshold = dxBarRecentUseThreshold(Value);
}

void TdxBarManager::SetNotDocking(TdxBarDockingStyles Value) {
  if (FNotDocking == Value) return;
  FNotDocking = Value;
  Restyle();
}

void TdxBarManager::SetStyle(TdxBarManagerStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Restyle();
}

// The standard style overrules the option without changing the stored value, so the option counts
// again once another style is in effect. A look and feel of the standard kind overrules it as
// well.
bool TdxBarManager::CanShowRecentItemsFirst() const {
  return GetEffectiveStyle() != bmsStandard && FMenusShowRecentItemsFirst;
}

// False for an owner that is both inline and being designed; either state alone does not block
// editing. Without an owner the state set is empty and the answer is true.
bool TdxBarManager::IsOwnerEditable() const {
  const TComponentState state = Owner() ? Owner()->ComponentState() : TComponentState();
  return !(state.Contains(csDesigning) && state.Contains(csInline));
}

// --- Style and painter -------------------------------------------------------------------

namespace {
// Kinds other than the three named here are drawn as bmsOffice11.
TdxBarManagerStyle StyleOfKind(TcxLookAndFeelKind Kind) {
  switch (Kind) {
    case lfFlat: return bmsEnhanced;
    case lfStandard: return bmsStandard;
    case lfUltraFlat: return bmsFlat;
    default: return bmsOffice11;
  }
}
}  // namespace

// Unlike GetPainterStyle, this neither looks at skins nor replaces an explicit bmsXP when themes
// are missing. With FStyle set to bmsXP and no usable themes, it returns bmsXP while the painter
// style is bmsEnhanced.
TdxBarManagerStyle TdxBarManager::GetEffectiveStyle() const {
  if (FStyle != bmsUseLookAndFeel) return FStyle;
  if (FLookAndFeel->NativeStyle() && FThemesUsable) return bmsXP;
  return StyleOfKind(FLookAndFeel->Kind());
}

// For bmsUseLookAndFeel the order of the tests is the precedence: native themes come before a
// skin, and a skin before the plain kind. So bmsUseLookAndFeel comes back from here only if there
// is a skin painter, which GetPainterClass and ApplyStyleToLookAndFeel rely on.
TdxBarManagerStyle TdxBarManager::GetPainterStyle() const {
  switch (FStyle) {
    case bmsXP: return FThemesUsable ? bmsXP : bmsEnhanced;
    case bmsUseLookAndFeel:
      if (FLookAndFeel->NativeStyle() && FThemesUsable) return bmsXP;
      if (FLookAndFeel->CurrentSkinPainter()) return bmsUseLookAndFeel;
      return StyleOfKind(FLookAndFeel->Kind());
    default: return FStyle;
  }
}

TdxBarPainterClass TdxBarManager::GetPainterClass() {
  switch (GetPainterStyle()) {
    case bmsEnhanced: return TdxBarEnhancedPainter::StaticClass();
    case bmsFlat: return TdxBarFlatPainter::StaticClass();
    case bmsXP: return TdxBarXPPainter::StaticClass();
    case bmsOffice11: return TdxBarOffice11Painter::StaticClass();
    case bmsUseLookAndFeel: return dxBarSkinPainterClass();
    default: return TdxBarStandardPainter::StaticClass();
  }
}

void TdxBarManager::RecreatePainter() {
  // Must come first: GetPainterClass reads FThemesUsable through GetPainterStyle, and a stale
  // value could choose the wrong painter after a theme change.
  FThemesUsable = CanUseThemes();
  FPainter.reset();
  // Null when the look and feel has no skin.
  auto* skin = const_cast<TcxCustomLookAndFeelPainter*>(FLookAndFeel->CurrentSkinPainter());
  FPainter.reset(static_cast<TdxBarPainter*>(GetPainterClass()->Create(skin)));
  // The cast also matches painter classes derived from the flat one, so those get their brush
  // owner too.
  if (auto* flat = dynamic_cast<TdxBarFlatPainter*>(FPainter.get())) flat->SetBrushOwner(this);
}

// Every change of style, theme or look and feel comes through here. FStyleChanging holds for the
// whole rebuild and is cleared on the way out even if a step throws.
void TdxBarManager::Restyle() {
  FStyleChanging = true;
  TdxBarFinally done([this] { FStyleChanging = false; });
  RecreatePainter();
  if (FBars) {
    // Sizes the old painter gave (edit height, combo button, mark) go with it.
    FBars->RebuildAll();
    FullUpdate(true, true);
    dxBarRefreshCustomizationForm(this, 0);
  }
}

void TdxBarManager::ApplyStyleToLookAndFeel(TcxLookAndFeel* ALookAndFeel) {
  // Values and skin name left from an earlier call are cleared first, so that they do not show
  // through the style chosen below.
  ALookAndFeel->ClearAssignedValues();
  ALookAndFeel->SetSkinName(String());
  switch (GetPainterStyle()) {
    case bmsFlat: ALookAndFeel->SetPainterStyle(TcxLookAndFeelStyle(2)); break;
    case bmsXP: ALookAndFeel->SetPainterStyle(TcxLookAndFeelStyle(3)); break;
    case bmsOffice11: ALookAndFeel->SetPainterStyle(TcxLookAndFeelStyle(4)); break;
    // This case means that a skin is in use, which a single style value cannot carry, so the whole
    // look and feel is copied.
    case bmsUseLookAndFeel: ALookAndFeel->Assign(FLookAndFeel.get()); break;
    default: ALookAndFeel->SetPainterStyle(TcxLookAndFeelStyle(0)); break;
  }
}

void TdxBarManager::LookAndFeelChanged(TcxLookAndFeel*, TcxLookAndFeelValues) {
  // The look and feel is connected before the first painter is built, hence the test for FPainter.
  if (!IsDestroying() && FPainter) Restyle();
}

void TdxBarManager::ThemeChanged(TObject*) {
  // Restyle also asks again whether themes can be used, so switching them on or off may change the
  // painter class and not just its colors.
  if (!IsDestroying()) Restyle();
}

void TdxBarManager::DoClickItem(TdxBarItem* AItem) {
  if (OnClickItem) OnClickItem(this, AItem);
}

// --- Update locking and modification -----------------------------------------------------

// The shown docks stop drawing while the outermost lock holds, so that the many
// steps of one change reach the screen as one picture.
void TdxBarManager::LockUpdate(bool LockRedraw) {
  // The outermost lock alone decides about drawing: a LockUpdate(true) nested in a
  // LockUpdate(false) turns nothing off. Each call still needs its own unlock.
  if (++FLockUpdate != 1 || !LockRedraw) return;
  for (TObject* each : FDockControls) {
    auto* dock = static_cast<TdxDockControl*>(each);
    // Hidden docks are left out because turning redraw on again marks a window as visible, so a
    // hidden dock would appear at the unlock.
    if (!dock->HandleAllocated() || !IsWindowVisible(dock->Handle())) continue;
    SendMessageW(dock->Handle(), WM_SETREDRAW, FALSE, 0);
    FRedrawLockedDocks.push_back(dock);
  }
}

// A dock with its drawing off is hidden to the system: every dock the lock turned
// off draws again, whatever the unlock asked, or it would stay hidden for good.
void TdxBarManager::RestoreDockRedraw() {
  std::vector<TObject*> docks;
  // The list is emptied before any message is sent, so a nested call finds nothing left to
  // restore.
  docks.swap(FRedrawLockedDocks);
  for (TObject* each : docks) {
    // A dock may have been freed while the lock held. Its pointer is compared with the current
    // docks before it is used for anything.
    if (std::find(FDockControls.begin(), FDockControls.end(), each) == FDockControls.end()) continue;
    auto* dock = static_cast<TdxDockControl*>(each);
    if (!dock->HandleAllocated() || dock->ComponentState().Contains(csDestroying)) continue;
    SendMessageW(dock->Handle(), WM_SETREDRAW, TRUE, 0);
    // What was drawn while redraw was off never reached the screen, so the frame, the background
    // and all child windows are painted anew.
    RedrawWindow(dock->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

void TdxBarManager::UnlockUpdate(bool Rebuild, bool Redraw) {
  // The counter never drops below zero. A call without a matching lock still goes on to the update
  // below.
  if (FLockUpdate > 0) --FLockUpdate;
  if (FLockUpdate > 0) return;
  // While the manager is being destroyed there is nothing to lay out, so the list of docks is
  // dropped without sending them messages.
  if (IsDestroying()) {
    FRedrawLockedDocks.clear();
    return;
  }
  FullUpdate(Rebuild, Redraw);
}

// Ends a lock without FullUpdate: the docks draw again, but the change marks of the bars and a
// remembered submenu wait for the next full update.
void TdxBarManager::UnlockUpdateNoLayout(bool) {
  if (FLockUpdate > 0) --FLockUpdate;
  if (FLockUpdate > 0) return;
  if (IsDestroying()) FRedrawLockedDocks.clear();
  else RestoreDockRedraw();
}

// Records a menu for FullUpdate to rebuild. If menu B opened from menu A and both change, A is the
// one kept: marked second it replaces B as its parent, and marked first it is not displaced by B.
// Passing null does not clear a remembered menu that is still there.
void TdxBarManager::MarkSubMenuChanged(TCustomdxBarControl* ASubMenu) {
  auto* remembered = FChangedSubMenu ? dynamic_cast<TCustomdxBarControl*>(FChangedSubMenu->Target()) : nullptr;
  if (remembered == ASubMenu) return;
  // One menu waits: another takes its place only from above it in the chain,
  // for rebuilding a menu builds what opens below it anew.
  if (remembered && !(ASubMenu && ASubMenu->IsParentOf(remembered))) return;
  FreeObjectLink(FChangedSubMenu);
  FChangedSubMenu = ASubMenu ? CreateObjectLink(ASubMenu) : nullptr;
}

// The order is fixed: docks may draw again, the waiting menu is rebuilt, changed bars are
// recalculated, docks drop empty rows and realign, and the remaining bars are repainted. The docks
// come after the bars because they align them by their new sizes.
void TdxBarManager::FullUpdate(bool Rebuild, bool) {
  ++FFullUpdates;
  // The change marks are cleared on every way out, including the early return while loading.
  TdxBarFinally clearMarks([this] {
    if (FBars)
      for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->ClearChanged();
  });
  // Comes before the early return below, or docks locked during loading would stay undrawn.
  RestoreDockRedraw();
  if (FChangedSubMenu) {
    auto* menu = dynamic_cast<TCustomdxBarControl*>(FChangedSubMenu->Target());
    // The field is emptied before the rebuild, so an update started from within it does not
    // rebuild the same menu again.
    FreeObjectLink(std::exchange(FChangedSubMenu, nullptr));
    if (menu) menu->RebuildControls(true);
  }
  if (IsLoading() || !FBars) return;
  std::vector<TCustomdxBarControl*> recalculated;
  if (Rebuild)
    for (int i = 0; i < FBars->Count(); ++i) {
      TdxBar* bar = FBars->Items(i);
      TCustomdxBarControl* control = bar->GetBarControl();
      // Bars without a change mark, or without a control, keep their present item layout. They
      // still take part in the realignment of the docks.
      if (!bar->IsChanged() || !control) continue;
      control->RebuildControls(false);
      // Remembered so that the last loop does not invalidate these controls a second time.
      recalculated.push_back(control);
    }
  // Rows that lost their last bar go before the docks realign; the bars below
  // them move up, and their stored rows follow, or a saved layout would hold
  // rows that are gone.
  for (TObject* each : FDockControls) {
    auto* dock = static_cast<TdxDockControl*>(each);
    bool removed = false;
    // Rows are walked from the last, so removing one does not shift those still to be checked:
    // with rows 1 and 3 of 0 to 3 empty, row 3 goes first and row 1 keeps its index.
    for (int r = dock->GetRowCount() - 1; r >= 0; --r)
      if (dock->Row(r)->BarCount() == 0 && dock->Row(r)->GetColCount() == 0) {
        dock->RemoveRow(dock->Row(r));
        removed = true;
      }
    if (removed) dock->GiveBarsTheirRows();
    dock->RealignBars();
    // The 1 in place of a region asks for the whole frame to be painted, which realigning the bars
    // does not do by itself.
    if (dock->HandleAllocated() && IsWindowVisible(dock->Handle())) SendMessageW(dock->Handle(), WM_NCPAINT, 1, 0);
  }
  for (int i = 0; i < FBars->Count(); ++i) {
    TCustomdxBarControl* control = FBars->Items(i)->GetBarControl();
    if (control && control->HandleAllocated() &&
        std::find(recalculated.begin(), recalculated.end(), control) == recalculated.end())
      control->Invalidate();
  }
}

// Changes made while loading or being destroyed do not count. Under a designer lock a change is
// noted once, however many follow, and FModified too waits for the unlock.
void TdxBarManager::NotifyModified() {
  if (IsLoadingOrInLoaded() || IsDestroying()) return;
  if (FDesignerModifiedLock > 0) {
    FDesignerModifiedPending = true;
    return;
  }
  FModified = true;
  // FModified is set at run time too, but the designer is told just at design time, and not for
  // changes that come from loading a layout, applying loaded bars or loading image lists.
  if (IsDesigning() && !ComponentState().Contains(csUpdating) && !FState.Contains(bmsLoading) &&
      !FState.Contains(bmsApplyingLoadedBars) && !FImageOptions->ImageListsLoading())
    SetDesignerModified(this);
}

void TdxBarManager::LockDesignerModified() {
  // The outermost lock starts with a clean flag, so a change that an earlier unlock chose to drop
  // is not reported later.
  if (FDesignerModifiedLock == 0) FDesignerModifiedPending = false;
  ++FDesignerModifiedLock;
}

void TdxBarManager::UnlockDesignerModified(bool Notify) {
  if (FDesignerModifiedLock > 0) --FDesignerModifiedLock;
  // With Notify false, the changes made under the lock go unreported, and the next outermost lock
  // clears the flag. Inner unlocks do not report either.
  if (FDesignerModifiedLock == 0 && Notify && FDesignerModifiedPending) {
    FDesignerModifiedPending = false;
    NotifyModified();
  }
}

// --- Items, groups and bars --------------------------------------------------------------

TdxBarItem* TdxBarManager::Items(int Index) const {
  if (Index < 0 || Index >= FItems.Count()) return nullptr;
  return static_cast<TdxBarItem*>(FItems.Items(Index));
}

// Ignores case, as component names do. FindBarByName and FindBarByCaption compare exactly.
TdxBarItem* TdxBarManager::FindItemByName(const String& AName) const {
  for (int i = 0; i < ItemCount(); ++i)
    if (SameText(Items(i)->Name(), AName)) return Items(i);
  return nullptr;
}

// The caller owns the list. It is emptied even for an invalid category, so old entries never
// survive the call; matches keep the order they have in FItems.
int TdxBarManager::GetItemsOfCategory(int ACategory, TList* AList) const {
  AList->Clear();
  if (ACategory < 0 || ACategory >= FCategories->Count()) return 0;
  for (int i = 0; i < ItemCount(); ++i)
    if (Items(i)->Category() == ACategory) AList->Add(Items(i));
  return AList->Count();
}

void TdxBarManager::MoveItem(int CurIndex, int NewIndex) {
  FItems.Move(CurIndex, NewIndex);
  NotifyModified();
  // A null item tells listeners that the list as a whole changed, not one entry.
  ItemListChanged(nullptr, ccnChanged);
}

String TdxBarManager::GetNewItemName(TClass AItemClass) {
  // The leading T of the class name is dropped: TdxBarItem gives dxBarItem1, then dxBarItem2.
  const String base = AItemClass->ClassName().substr(1);
  // At design time the designer chooses the name, because it must be unique among the other
  // components too. The search below knows just this manager's items.
  if (IsDesigning() && FDesigner) {
    String name;
    FDesigner->UniqueName(base, name);
    return name;
  }
  for (int n = 1;; ++n) {
    const String name = base + IntToStr(n);
    if (!FindItemByName(name)) return name;
  }
}

// An item joins as it takes this manager and leaves as it gives it up
// (SetBarManager), also when it is freed: one that has just taken this manager
// is in no list of it, so only another caller's item is looked for. Items
// mostly go from the end (a form frees its components from the last).
void TdxBarManager::AddItem(TdxBarItem* AItem) {
  if (!AItem || (AItem->BarManager() != this && FItems.IndexOf(AItem) >= 0)) return;
  FItems.Add(AItem);
  dxBarItemNamesChanged();
  ItemListChanged(AItem, ccnAdded);
}

void TdxBarManager::RemoveItem(TdxBarItem* AItem) {
  for (int i = FItems.Count() - 1; i >= 0; --i)
    if (FItems.Items(i) == AItem) {
      FItems.Delete(i);
      break;
    }
  // Listeners are told after the removal, so the list and its count no longer include the item,
  // though the pointer passed on is still the item's.
  dxBarItemNamesChanged();
  ItemListChanged(AItem, ccnDeleted);
}

TdxBarGroup* TdxBarManager::AddGroup() {
  // The group belongs to the manager's owner, not to the manager, so the destructor has to free
  // the groups left in FGroups itself.
  auto* group = new TdxBarGroup(Owner());
  group->SetBarManager(this);
  return group;
}

void TdxBarManager::AddGroupToList(TdxBarGroup* AGroup) {
  // Adding a group twice leaves a single entry.
  if (FGroups.IndexOf(AGroup) < 0) FGroups.Add(AGroup);
}

void TdxBarManager::RemoveGroupFromList(TdxBarGroup* AGroup) { FGroups.Remove(AGroup); }

void TdxBarManager::MoveGroup(int CurIndex, int NewIndex) {
  FGroups.Move(CurIndex, NewIndex);
  FGroups.ComponentChanged(nullptr, true);
}

void TdxBarManager::GroupsChanged(TObject*, TComponent* AGroup, TcxComponentCollectionNotification AAction) {
  if (OnGroupListChange) OnGroupListChange(static_cast<TdxBarGroup*>(AGroup), AAction);
}

TdxBar* TdxBarManager::FindBarByName(const String& AName) const {
  for (int i = 0; i < FBars->Count(); ++i)
    if (FBars->Items(i)->Name() == AName) return FBars->Items(i);
  return nullptr;
}

TdxBar* TdxBarManager::FindBarByCaption(const String& ACaption) const {
  for (int i = 0; i < FBars->Count(); ++i)
    if (FBars->Items(i)->Caption() == ACaption) return FBars->Items(i);
  return nullptr;
}

String TdxBarManager::GetUniqueBarName(const String& APrefix) {
  // While loading, the designer is not asked and the name is checked against this manager's bars
  // alone.
  if (IsDesigning() && !IsLoading() && FDesigner) {
    String name;
    FDesigner->UniqueName(APrefix, name);
    return name;
  }
  for (int n = 1;; ++n)
    if (!FindBarByName(APrefix + IntToStr(n))) return APrefix + IntToStr(n);
}

// The lowest free number is taken, so gaps are filled: with captions ending in 1 and 3 in use, the
// new one ends in 2. Captions are not component names, so the designer has no part in this.
String TdxBarManager::GetUniqueBarCaption(const String& APrefix) const {
  for (int n = 1;; ++n)
    if (!FindBarByCaption(APrefix + IntToStr(n))) return APrefix + IntToStr(n);
}

TdxBar* TdxBarManager::AddToolbar(bool AIsMainMenu, bool AAskName) {
  String caption = GetUniqueBarCaption(ResolveResourceString(&dxSBAR_TOOLBARNEWNAME));
  // Cancelling the dialog returns null before anything is locked or created.
  if (AAskName && !ShowNameDialog(caption, 0, 0, nullptr, this)) return nullptr;
  LockUpdate(true);
  FBars->BeginUpdate();
  // Runs on every way out, including an exception. The collection ends its update first, so the
  // full update that follows sees the finished list of bars.
  TdxBarFinally unlock([this] {
    FBars->EndUpdate();
    UnlockUpdate(true, true);
  });
  TdxBar* bar = FBars->Add();
  bar->SetCaption(caption);
  int left = 0, top = 0, width = 0;
  if (auto* owner = dynamic_cast<TControl*>(Owner())) {
    left = owner->Left();
    top = owner->Top();
    width = owner->Width();
  }
  const TRect work = GetWorkAreaAtPoint(TPoint{left, top});
  // The floating position is set 50 to the left of the owner, or 10 beyond its right edge if that
  // would leave the work area. With the work area starting at 0 and a width of 800, a left of 200
  // gives 150, while a left of 30 would give -20 and so becomes 840.
  bar->SetFloatLeft(left - 50 < work.Left ? left + width + 10 : left - 50);
  bar->SetFloatTop(top < work.Top ? work.Top + 10 : top);
  bar->SetDockingStyle(dsTop);
  if (AIsMainMenu) {
    // A main menu takes the first row; other bars go below the ones already docked at the top.
    bar->SetRow(0);
    bar->SetIsMainMenu(true);
    bar->SetVisible(true);
  } else {
    // Ends as one more than the highest row in use at the top, hidden bars included: bars in rows
    // 0, 1 and 1 give 2. The new bar is skipped because it already has dsTop by now.
    int rows = 0;
    for (int i = 0; i < FBars->Count(); ++i)
      if (FBars->Items(i) != bar && FBars->Items(i)->DockingStyle() == dsTop)
        rows = std::max(rows, FBars->Items(i)->Row() + 1);
    bar->SetRow(rows);
    // Set just while the bar is first shown, so that it starts on a row of its own, and cleared
    // afterwards so that other bars may share the row.
    bar->SetOneOnRow(true);
    bar->SetVisible(true);
    bar->SetOneOnRow(false);
  }
  // The new toolbar is what the user works on next (in the customization form's list too).
  if (TdxBarDesignController* controller = GetBarDesignController()) controller->SelectSelectableItem(bar, 2);
  return bar;
}

void TdxBarManager::RenameToolbar(TdxBar* ABar) {
  if (!ABar) return;
  String caption = ABar->Caption();
  // The dialog edits the local copy, so the bar keeps its caption if the user cancels.
  if (ShowNameDialog(caption, 0, 1, ABar, this)) ABar->SetCaption(caption);
}

// --- Categories --------------------------------------------------------------------------

TdxBarItemVisible TdxBarManager::CategoryItemsVisible(int Index) const {
  if (Index < 0 || Index >= FCategories->Count()) return ivNever;
  TdxBarCategoryData* data = FCategories->Data(Index);
  return data ? data->ItemsVisible : ivAlways;
}

void TdxBarManager::SetCategoryItemsVisible(int Index, TdxBarItemVisible Value) {
  if (Index < 0 || Index >= FCategories->Count()) return;
  // Read before the change: it picks the items that follow the category and decides at the end
  // whether anything was modified.
  const TdxBarItemVisible old = CategoryItemsVisible(Index);
  TdxBarCategoryData* data = FCategories->EnsureData(Index);
  // While loading, the value is set aside in LoadedItemsVisible, and neither ItemsVisible nor the
  // items are touched.
  if (IsLoading()) {
    data->LoadedItemsVisible = Value;
    return;
  }
  data->ItemsVisible = Value;
  // At design time just the category's own value changes; items and bars keep their Visible.
  if (!IsDesigning()) {
    auto showsNoLink = [](TdxBar* ABar) {
      return !ABar->ItemLinks() || ABar->ItemLinks()->GetVisibleLinkCount() == 0;
    };
    // Taken before the items change, so that bars emptied by this call can be told from those that
    // showed nothing beforehand.
    std::vector<TdxBar*> emptyBefore;
    if (FAutoHideEmptyBars)
      for (int i = 0; i < FBars->Count(); ++i)
        if (showsNoLink(FBars->Items(i))) emptyBefore.push_back(FBars->Items(i));
    LockUpdate(true);
    TdxBarFinally unlock([this] { UnlockUpdate(true, true); });
    std::vector<TdxBarItem*> items;
    // Items that still have the category's old value follow it; an item set to something else
    // keeps its own. They are gathered first, so setting one does not affect which others are
    // chosen.
    for (int i = 0; i < ItemCount(); ++i)
      if (Items(i)->Category() == Index && Items(i)->Visible() == old) items.push_back(Items(i));
    if (Value == ivAlways) std::reverse(items.begin(), items.end());
    for (TdxBarItem* item : items) item->SetVisible(Value);
    // A bar that the change emptied is hidden; one hidden so comes back when its links do.
    if (FAutoHideEmptyBars)
      for (int i = 0; i < FBars->Count(); ++i) {
        TdxBar* bar = FBars->Items(i);
        const bool empty = showsNoLink(bar);
        const bool wasEmpty = std::find(emptyBefore.begin(), emptyBefore.end(), bar) != emptyBefore.end();
        // A bar that is already invisible gets no mark, so one that the user hid does not reappear
        // when the category's items return.
        if (Value == ivNever && empty && !wasEmpty && bar->Visible()) {
          bar->SetVisible(false);
          bar->HiddenForBeingEmpty = true;
        } else if (Value == ivAlways && !empty && bar->HiddenForBeingEmpty) {
          bar->HiddenForBeingEmpty = false;
          bar->SetVisible(true);
        }
      }
  }
  // Setting the same value again still brings matching items and bars into line, but does not
  // count as a modification.
  if (Value != old) NotifyModified();
}

// A category without a data record is visible; an index out of range is not.
bool TdxBarManager::CategoryVisible(int Index) const {
  if (Index < 0 || Index >= FCategories->Count()) return false;
  TdxBarCategoryData* data = FCategories->Data(Index);
  return !data || data->Visible;
}

void TdxBarManager::SetCategoryVisible(int Index, bool Value) {
  if (Index < 0 || Index >= FCategories->Count() || CategoryVisible(Index) == Value) return;
  FCategories->EnsureData(Index)->Visible = Value;
  NotifyModified();
}

// Turns a position among the visible categories into a real index. With categories 0 and 2 visible
// and 1 hidden, N = 1 gives 2: category 0 lowers N to 0, the hidden one does not count, and
// category 2 matches. At design time nothing is hidden, so N is returned as it is; too large an N
// gives -1.
int TdxBarManager::VisibleCategoryIndex(int N) const {
  if (IsDesigning()) return N;
  for (int i = 0; i < FCategories->Count(); ++i)
    if (CategoryVisible(i) && N-- == 0) return i;
  return -1;
}

// --- Customizing and usage data ----------------------------------------------------------

void TdxBarManager::SetCustomizing(bool Value) {
  if (Value == FInCustomizing) return;
  // One customization form per process: another manager waits for it to close.
  if (Value && dxBarCustomizationFormOpen()) return;
  // Open menus close and active bars leave their mode; a bar that a closing
  // menu's handler removed ends the walk's second step for the rest.
  const int barCount = FBars ? FBars->Count() : 0;
  for (int i = barCount - 1; i >= 0; --i) {
    // Closing a menu can run handlers that remove bars, so the index is checked again at each
    // step.
    if (i >= FBars->Count()) continue;
    TCustomdxBarControl* control = FBars->Items(i)->GetBarControl();
    if (!control) continue;
    // Closing the menu chain can also free this very control, so the guard is asked before the
    // control is used again.
    TdxBarObjectGuard guard(control);
    if (TCustomdxBarControl* child = control->ChildBar()) child->CloseUpChain();
    if (guard.Alive() && FBars->Count() == barCount && control->IsActive()) control->SetActive(false);
  }
  // Set before the link lists are rebuilt, because what they show depends on the mode.
  FInCustomizing = Value;
  // What shows only while customizing comes or goes.
  if (FBars) {
    for (int i = 0; i < FBars->Count(); ++i)
      if (TdxBarItemLinks* links = FBars->Items(i)->ItemLinks()) links->RebuildLinkLists();
    for (int i = 0; i < ItemCount(); ++i)
      if (auto* sub = dynamic_cast<TCustomdxBarSubItem*>(Items(i))) sub->ItemLinks()->RebuildLinkLists();
    for (int i = 0; i < PopupMenuCount(); ++i)
      if (auto* menu = dynamic_cast<TdxBarCustomPopupMenu*>(PopupMenus(i))) menu->ItemLinks()->RebuildLinkLists();
  }
  // Each bar is customized as itself, not with what MDI documents merged into it.
  if (Value) UnmergeForCustomizing();
  else RemergeAfterCustomizing();
  ShowCustomizationForm(this, Value);
  // During destruction the work ends here: the menus and the customization form have been dealt
  // with, and rebuilding the bars would serve nothing.
  if (!FBars || IsDestroying()) return;
  for (int i = 0; i < FBars->Count(); ++i)
    if (TCustomdxBarControl* control = FBars->Items(i)->GetBarControl()) {
      // Style and buffering are brought up to date first, so that the rebuild already works with
      // the settings of the new mode.
      control->UpdateControlStyle();
      control->UpdateDoubleBuffered();
      control->RebuildControls(true);
    }
  // The docks give the bars the sizes their shown items now need.
  if (!IsUpdateLocked()) FullUpdate(true, true);
}

// While customizing one link at a time shows as selected: when the selection
// goes to another toolbar (or nowhere), the toolbar of the control recorded
// before lets its selection go. A row picked in a menu takes nothing away: the
// bars above it hold the rows whose menus lead there, and a bar that forgot
// its row would no longer know which of them holds the open chain.
void TdxBarManager::SelectItemControl(TdxBarItemControl* AControl) {
  TdxBarItemControl* old = SelectedItemControl;
  if (AControl == old) return;
  const bool toAnotherToolbar =
      !AControl || (old && AControl->Parent() != old->Parent() && dynamic_cast<TdxBarControl*>(AControl->Parent()));
  if (old && IsCustomizingOrDesigning() && toAnotherToolbar) {
    TCustomdxBarControl* oldBar = old->Parent();
    TdxBarDesignController* controller = GetBarDesignController();
    TCustomdxBarControl* popup = controller ? controller->CustomizingPopup() : nullptr;
    if (popup && GetChainRoot(oldBar) == popup) {
      // The old selection was inside a popup being customized, so every bar from it up to and
      // including the popup lets go. The walk stops at the popup and does not reach a bar above
      // it.
      for (TCustomdxBarControl* c = oldBar; c; c = c == popup ? nullptr : c->ParentBar()) c->SetSelectedLink(nullptr);
    } else if (auto* toolbar = dynamic_cast<TdxBarControl*>(oldBar)) {
      toolbar->SetSelectedLink(nullptr);
    }
    // Otherwise the bar goes on showing the link selected until it next paints.
    old->Repaint();
  }
  SelectedItemControl = AControl;
}

// Disables the windows of visible floating bars other than the main menu. The handles are kept so
// that EnableFloatingBarWindows enables exactly these again and leaves alone a window that was not
// disabled here.
void TdxBarManager::DisableFloatingBarWindows() {
  FFloatingWindowsDisabled = true;
  for (int i = 0; i < FBars->Count(); ++i) {
    TdxBar* bar = FBars->Items(i);
    TCustomdxBarControl* control = bar->GetBarControl();
    if (bar->DockingStyle() != dsNone || bar->IsMainMenu() || !control || !control->HandleAllocated() ||
        !IsWindowVisible(control->Handle()))
      continue;
    EnableWindow(control->Handle(), false);
    FDisabledFloatingWindows.push_back(control->Handle());
  }
}

// A window freed meanwhile is skipped: its handle may name another window by now
// only if it was reused, and a reused handle is not one of our floating bars.
void TdxBarManager::EnableFloatingBarWindows() {
  // Without an earlier DisableFloatingBarWindows this does nothing, so the call is harmless when
  // unpaired.
  if (!FFloatingWindowsDisabled) return;
  FFloatingWindowsDisabled = false;
  std::vector<HWND> windows;
  windows.swap(FDisabledFloatingWindows);
  for (HWND window : windows) {
    bool ours = false;
    for (int i = 0; i < FBars->Count() && !ours; ++i) {
      TCustomdxBarControl* control = FBars->Items(i)->GetBarControl();
      ours = control && control->HandleAllocated() && control->Handle() == window;
    }
    if (ours) EnableWindow(window, true);
  }
}

void TdxBarManager::ResetToolbar(TdxBar* ABar) {
  if (ABar) ABar->Reset();
}

// --- Mouse tracking ------------------------------------------------------------------------

void TdxBarManager::TrackBarControl(TCustomdxBarControl* ABarControl) {
  if (ABarControl == FTrackedBarControl) return;
  // The field is null while the old control handles the leave, so code called from there does not
  // find it still tracked. The old control may have been freed meanwhile and is therefore checked
  // before it is called.
  TCustomdxBarControl* previous = std::exchange(FTrackedBarControl, nullptr);
  if (previous && IsBarControlAlive(previous)) previous->MouseLeave();
  FTrackedBarControl = ABarControl;
  if (ABarControl && ABarControl->HandleAllocated()) {
    // Windows reports the leave once per request, so each newly tracked control asks again.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, ABarControl->Handle(), 0};
    TrackMouseEvent(&track);
  }
}

// Cancels the request without calling MouseLeave. The system request is cancelled even if another
// control is the tracked one, and that one stays tracked.
void TdxBarManager::UntrackBarControl(TCustomdxBarControl* ABarControl) {
  if (!ABarControl) return;
  if (ABarControl == FTrackedBarControl) FTrackedBarControl = nullptr;
  if (ABarControl->HandleAllocated()) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_CANCEL, ABarControl->Handle(), 0};
    TrackMouseEvent(&track);
  }
}

void TdxBarManager::SetShowHelpButton(bool Value) {
  if (FShowHelpButton == Value) return;
  FShowHelpButton = Value;
  dxBarRefreshCustomizationForm(this, 1);
}

void TdxBarManager::ResetUsageData() {
  // The second button is the default, so pressing Enter by reflex keeps the usage data. Nothing
  // but an explicit yes restores it.
  if (ShowLibraryMessageBox(ResolveResourceString(&dxSBAR_WANTTORESETUSAGEDATA),
                            MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
    RestoreUsageData();
}

// Every named sub item and every bar the snapshot knows by caption takes the
// snapshot's usage flags.
void TdxBarManager::RestoreUsageData() {
  LockUpdate(true);
  TdxBarFinally unlock([this] { UnlockUpdate(true, true); });
  const TdxBarLayoutNames names{GetLayoutBase(), false};
  for (int i = 0; i < ItemCount(); ++i) RestoreSnapshotItemUsage(Items(i));
  for (int i = 0; i < FBars->Count(); ++i) {
    TdxBar* bar = FBars->Items(i);
    const int n = FindSnapshotBarIndex(bar->Caption());
    if (n >= 0) RestoreSnapshotUsage(bar->ItemLinks(), names.Bar(n));
  }
}

TPersistent* TdxBarPersistent::GetOwner() { return FBarManager; }

// --- Forms, owners and other managers ----------------------------------------------------

TCustomForm* TdxBarManager::GetTopForm() const { return FormOfManager(const_cast<TdxBarManager*>(this), 0); }
TCustomForm* TdxBarManager::GetMDIChildOrTopForm() const {
  return FormOfManager(const_cast<TdxBarManager*>(this), 1);
}
TCustomForm* TdxBarManager::GetNearestForm() const { return FormOfManager(const_cast<TdxBarManager*>(this), 2); }

// Finds the manager of the control that encloses this owner by way of window handles, so it
// returns null until the owner has a window.
TdxBarManager* TdxBarManager::GetParentManager() const {
  auto* owner = dynamic_cast<TWinControl*>(Owner());
  if (!owner || !owner->HandleAllocated()) return nullptr;
  TWinControl* parent = FindControlAboveChildWindow(owner->Handle());
  return parent ? FindManagerOfComponent(parent) : nullptr;
}

TdxBar* TdxBarManager::GetMainMenuBar() const {
  for (int i = 0; i < FBars->Count(); ++i)
    if (FBars->Items(i)->IsMainMenu()) return FBars->Items(i);
  return nullptr;
}

// For an owner that is not itself a form, such as a frame on an MDI child, the plain question
// gives false while the recursive one looks at the form and gives true.
bool TdxBarManager::OwnerIsMDIChild(bool Recursive) const {
  if (Recursive) {
    TCustomForm* form = GetMDIChildOrTopForm();
    return form && form->FormStyle() == fsMDIChild;
  }
  auto* form = dynamic_cast<TCustomForm*>(Owner());
  return form && form->FormStyle() == fsMDIChild;
}

bool TdxBarManager::IsOwnerShown() const {
  auto* owner = dynamic_cast<TWinControl*>(Owner());
  if (!owner || !owner->HandleAllocated() || !IsWindowVisible(owner->Handle())) return false;
  // A minimized window still counts as visible to the system, so the walk goes up through the
  // parents looking for one.
  for (HWND w = owner->Handle(); w; w = GetParent(w)) {
    if (IsIconic(w)) return false;
    // The walk ends at the first window that is not a child. GetParent would go on from there to
    // the window that owns it, whose state says nothing about this one.
    if (!HasChildStyle(w)) break;
  }
  return true;
}

bool TdxBarManager::IsOtherManagerCustomizing() const {
  for (int i = 0; i < dxBarManagerCount(); ++i)
    if (dxBarManagers(i) != this && dxBarManagers(i)->InCustomizing()) return true;
  return false;
}

// --- Designer ----------------------------------------------------------------------------

bool TdxBarManager::CanDesign(TComponent* AComponent) { return !FDesigner || FDesigner->CanDesign(AComponent); }

// Without a designer the list is left as it was, not emptied. FilterSelection clears it beforehand
// for that reason.
void TdxBarManager::GetSelection(TList* AList) {
  if (FDesigner) FDesigner->GetSelection(AList);
}

uint8_t TdxBarManager::GetSelectionStatus(TPersistent* APersistent) {
  return FDesigner ? FDesigner->GetSelectionStatus(APersistent) : 0;
}

bool TdxBarManager::IsSelected(TPersistent* APersistent) { return GetSelectionStatus(APersistent) == 1; }

void TdxBarManager::SelectComponent(TPersistent* APersistent, int AOperation) {
  if (FDesigner) FDesigner->SelectComponent(APersistent, AOperation);
}

void TdxBarManager::SetSelection(TList* AList) {
  if (FDesigner) FDesigner->SetSelection(AList);
}

void TdxBarManager::FilterSelection(TList* AList) {
  AList->Clear();
  GetSelection(AList);
  // Walked from the end so that a deletion does not shift the entries still to be checked.
  for (int i = AList->Count() - 1; i >= 0; --i)
    if (GetSelectionStatus(static_cast<TPersistent*>(AList->Items(i))) != 1) AList->Delete(i);
}
