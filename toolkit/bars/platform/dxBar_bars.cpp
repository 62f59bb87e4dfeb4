// Bars: their values and setter rules, visibility, fonts, merging and reset,
// construction and destruction. The windows that show them come with the bar
// controls.
#include <algorithm>
#include <utility>

#include "dxBarCaptionButtons_win.h"
#include "dxBarControl_win.h"
#include "dxBarDock_win.h"
#include "dxBarLayout.h"
#include "dxBar_internal.h"

// Merge sets this to the bar being merged just before the links are taken over, and back to null
// afterwards, also when MergeLinks throws.
void dxBarSetMergingSource(TdxBar* ABar);

// --- Construction and destruction ----------------------------------------------------------

TdxBar::TdxBar(TComponent* AOwner) : TcxComponentCollectionItem(AOwner) {
  FBackgroundBitmap = std::make_unique<TBitmap>();
  FGlyph = std::make_unique<TBitmap>();
  FFont = std::make_unique<TFont>();
  FFont->OnChange = TNotifyEvent(this, &TdxBar::FontChanged);
  FEditFont = std::make_unique<TFont>();
  FCaptionButtons = std::make_unique<TdxBarCaptionButtons>(this);
}

// The manager's events go first, then merges are undone, then the links go.
void TdxBar::BeforeDestruction() {
  inherited::BeforeDestruction();
  if (OnDestroyNotify) OnDestroyNotify(this);
  TdxBarManager* manager = BarManager();
  if (manager && !manager->IsDestroying() && manager->OnBarDelete) manager->OnBarDelete(manager, this);
  // The host gives up this bar's links and its pointer to the bar, so FMergedBars of another bar
  // does not keep a bar that is going away.
  if (FMergedWith) FMergedWith->UnMerge(this, true);
  // Null stands for all merged bars. UnMerge tests csDestroying at its end, so a bar created by
  // merging does not free itself a second time from here.
  if (!FMergedBars.empty()) UnMerge(nullptr, true);
  if (FControl) {
    TCustomdxBarControl* control = FControl;
    // The field is cleared before the window is freed, so code that runs during Free finds no
    // control on the bar.
    FControl = nullptr;
    control->Free();
  }
  // A row keeps its bars while they have no window; one that kept this bar
  // would later write into it.
  if (manager) dxBarRemoveBarFromDocks(manager, this);
  // A bar waiting for its form's next window must not be shown from the list once freed.
  if (manager) manager->RemoveBarFromRestoringList(this);
  // A sub item told here forgets the bar; the list is walked as it was.
  const std::vector<TdxBarItem*> items = std::exchange(FFreeNotificationItems, {});
  for (TdxBarItem* item : items) item->BarFreeNotification(1, this);
}

// An item is kept once however often it is added, and null is ignored, so one call of
// RemoveFreeNotificationItem is enough to take it off.
void TdxBar::AddFreeNotificationItem(TdxBarItem* ASubItem) {
  if (ASubItem && std::find(FFreeNotificationItems.begin(), FFreeNotificationItems.end(), ASubItem) ==
                      FFreeNotificationItems.end())
    FFreeNotificationItems.push_back(ASubItem);
}

void TdxBar::RemoveFreeNotificationItem(TdxBarItem* ASubItem) { std::erase(FFreeNotificationItems, ASubItem); }

TdxBar::~TdxBar() {
  FMergedWith = nullptr;
  FMergedBars.clear();
  FVisible = false;
  FItemLinks.reset();
  FCaptionButtons.reset();
  // FFont itself is destroyed only after this body has run; without the handler no change it
  // reports by then reaches FontChanged.
  FFont->OnChange = nullptr;
}

void TdxBar::SetCaptionButtons(TdxBarCaptionButtons* Value) { FCaptionButtons->Assign(Value); }

// The floating caption shows them: its frame is drawn again.
void TdxBar::CaptionButtonsChanged() {
  // RDW_FRAME has an effect only together with RDW_INVALIDATE. RDW_NOCHILDREN leaves the child
  // windows out of the repaint.
  if (FControl && FControl->HandleAllocated())
    RedrawWindow(FControl->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

// The manager is found through the owning collection and is not stored in the bar. The result is
// null while the bar stands in no TdxBars, so callers have to test it.
TdxBarManager* TdxBar::BarManager() const {
  auto* bars = dynamic_cast<TdxBars*>(Collection());
  return bars ? bars->BarManager() : nullptr;
}

TcxComponentCollection* TdxBar::GetCollectionFor(TComponent* AParent) {
  auto* manager = dynamic_cast<TdxBarManager*>(AParent);
  return manager ? manager->Bars() : nullptr;
}

// The links need a manager, so they are made here, the first time there is one, and not in the
// constructor. A later call finds FItemLinks set and stops, which keeps OnBarAdd to one call for a
// bar. During loading the event is not raised.
void TdxBar::SetParentComponent(TComponent* Value) {
  inherited::SetParentComponent(Value);
  TdxBarManager* manager = BarManager();
  if (!manager || FItemLinks) return;
  FItemLinks = std::make_unique<TdxBarControlItemLinks>(manager, this);
  ApplyManagerFont();
  if (!manager->IsLoading()) {
    if (manager->OnBarAdd) manager->OnBarAdd(manager, this);
    DoChanged();
  }
}

void TdxBar::DoChanged() { NotifyChanged(); }

void TdxBar::SetName(const String& NewName) { inherited::SetName(NewName); }

// --- Values --------------------------------------------------------------------------------

// A floating bar's caption shows the close button or not.
void TdxBar::SetAllowClose(bool Value) {
  if (FAllowClose == Value) return;
  FAllowClose = Value;
  if (FControl && FControl->HandleAllocated() && FControl->DockingStyle() == dsNone)
    SendMessageW(FControl->Handle(), WM_NCPAINT, 1, 0);
  DoChanged();
}

void TdxBar::SetAllowQuickCustomizing(bool Value) {
  if (FAllowQuickCustomizing == Value) return;
  FAllowQuickCustomizing = Value;
  auto* control = dynamic_cast<TdxBarControl*>(FControl);
  // The new value is already stored; without a window there is just nothing to draw again.
  if (!control || !control->HandleAllocated()) return;
  if (control->DockingStyle() == dsNone)
    SendMessageW(control->Handle(), WM_NCPAINT, 1, 0);
  else
    control->PostRebuild();
}

// A caption another bar of the manager already has is refused without an error: with bars "File"
// and "Edit", setting the second to "File" leaves it "Edit". A caller that must know has to read
// the caption back. Without a manager there is no such check.
void TdxBar::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  // Captions are unique within a manager: the stored layout finds bars by them.
  if (TdxBarManager* manager = BarManager())
    for (int i = 0; i < manager->Bars()->Count(); ++i)
      if (manager->Bars()->Items(i) != this && manager->Bars()->Items(i)->Caption() == Value) return;
  FCaption = Value;
  if (auto* control = dynamic_cast<TdxBarControl*>(FControl)) control->UpdateCaption();
  DoChanged();
}

void TdxBar::SetHidden(bool Value) {
  if (FHidden == Value) return;
  FHidden = Value;
  DoChanged();
  UpdateBarControl();
}

void TdxBar::SetDockedDockingStyle(TdxBarDockingStyle Value) { FDockedDockingStyle = Value; }

// The value is raised to 0 before it is compared, so -5 on a bar that stands at 0 changes nothing
// and moves nothing.
void TdxBar::SetDockedLeft(int Value) {
  Value = std::max(Value, 0);
  if (FDockedLeft == Value) return;
  FDockedLeft = Value;
  UpdatePosition(true);
}

void TdxBar::SetDockedTop(int Value) {
  Value = std::max(Value, 0);
  if (FDockedTop == Value) return;
  FDockedTop = Value;
  UpdatePosition(true);
}

// Unlike the docked place this one is not held at 0 or above: on a desktop with a monitor left of
// or above the primary one, screen coordinates are negative.
void TdxBar::SetFloatLeft(int Value) {
  if (FFloatLeft == Value) return;
  FFloatLeft = Value;
  UpdatePosition(false);
}

void TdxBar::SetFloatTop(int Value) {
  if (FFloatTop == Value) return;
  FFloatTop = Value;
  UpdatePosition(false);
}

void TdxBar::SetFloatClientWidth(int Value) {
  if (FFloatClientWidth == Value) return;
  FFloatClientWidth = Value;
  UpdatePosition(false);
}

void TdxBar::SetFloatClientHeight(int Value) {
  if (FFloatClientHeight == Value) return;
  FFloatClientHeight = Value;
  UpdatePosition(false);
}

// However many place values change during an update, the bar is moved once, here. The inherited
// call comes first because it takes csUpdating off the state; with it still there UpdatePosition
// would only set the flag again. The toolbar's present state decides which of the two places is
// applied.
void TdxBar::Updated() {
  inherited::Updated();
  if (!std::exchange(FPositionUpdatePending, false)) return;
  auto* control = dynamic_cast<TdxBarControl*>(FControl);
  UpdatePosition(control && control->DockingStyle() != dsNone);
}

// Only the place of the kind the bar shows now moves it: a docked bar keeps
// its floating place for later, and the other way round.
void TdxBar::UpdatePosition(bool Docked) {
  // During an update the change is only noted; Updated calls this method again when the update
  // ends.
  if (ComponentState().Contains(csUpdating)) {
    FPositionUpdatePending = true;
    return;
  }
  auto* control = dynamic_cast<TdxBarControl*>(FControl);
  TdxBarManager* manager = BarManager();
  // The toolbar is not moved while it is itself writing its position into the bar, or while an
  // internal lock is held. The move below holds that lock, so a setter called back from
  // SetWindowPos ends here and does not start a second move.
  if (!control || !manager || !control->HandleAllocated() || control->IsDestroying() || manager->IsLoading() ||
      manager->Bars()->Moving() || control->StoringPosition() || control->IsInternalLocked())
    return;
  if (control->DockingStyle() == dsNone) {
    if (Docked || control->IsPopupWindow()) return;
    TSize size{};
    // The window gets the size the toolbar works out for floating, not FFloatClientWidth and
    // FFloatClientHeight as they stand.
    control->CalcSizeForDockingStyle(dsNone, size);
    control->IncInternalLock();
    TdxBarFinally unlock([control] { control->DecInternalLock(); });
    SetWindowPos(control->Handle(), nullptr, FFloatLeft, FFloatTop, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  if (Docked) RedockBarControl(false);
}

// Takes the docked toolbar out of its dock and puts it back into the same dock at FDockedLeft and
// FDockedTop. With LeaveRow the bar also leaves its row first, so that its wish for a row of its
// own is looked at afresh. A floating bar, or one without a dock window, is left alone.
void TdxBar::RedockBarControl(bool LeaveRow) {
  auto* control = dynamic_cast<TdxBarControl*>(FControl);
  TdxDockControl* dock = control ? control->GetDockControl() : nullptr;
  if (!dock || control->DockingStyle() == dsNone || !dock->HandleAllocated()) return;
  // Read before the toolbar leaves the dock, since leaving can change the bar's row. It is put
  // back below, never less than 0.
  const int row = Row();
  dock->RemoveBarControl(control, nullptr, false);
  if (LeaveRow)
    for (int r = dock->GetRowCount() - 1; r >= 0; --r) dock->Row(r)->RemoveBar(this, true);
  FRow = std::max(row, 0);
  {
    // Locked, the toolbar goes to the bar's row, in a row of its own where the bar asks for one.
    control->IncInternalLock();
    TdxBarFinally unlock([control] { control->DecInternalLock(); });
    dock->InsertBarControl(control, dock->ClientToScreen(TPoint{FDockedLeft, FDockedTop}), true);
  }
  control->StoreBarPosition();
}

void TdxBar::RebuildBarControl() {
  if (FControl && FControl->HandleAllocated()) FControl->Rebuild();
}

void TdxBar::SetAlphaBlendValue(uint8_t Value) {
  if (FAlphaBlendValue == Value) return;
  FAlphaBlendValue = Value;
  // Only a floating toolbar is updated at once. For a docked one the value is just stored.
  if (auto* control = dynamic_cast<TdxBarControl*>(FControl); control && control->DockingStyle() == dsNone)
    control->UpdateAlphaBlend();
}

void TdxBar::RefreshBarControlFrame() {
  if (auto* control = dynamic_cast<TdxBarControl*>(FControl); control && control->HandleAllocated())
    control->RefreshFrame();
}

void TdxBar::SetBackgroundBitmap(TBitmap* Value) {
  // Worked out before Assign, which overwrites the old picture. Only clearing a bitmap that was
  // already empty needs no redraw.
  const bool refresh = Value || !FBackgroundBitmap->Empty();
  FBackgroundBitmap->Assign(Value);
  if (refresh) RefreshBarControlFrame();
}

void TdxBar::SetBorderStyle(TdxBarBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RefreshBarControlFrame();
}

void TdxBar::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  RefreshBarControlFrame();
}

void TdxBar::SetSizeGrip(bool Value) {
  if (FSizeGrip == Value) return;
  FSizeGrip = Value;
  // The grip belongs to status bars, so on other bars the value is kept without a redraw.
  if (IsStatusBar()) RefreshBarControlFrame();
}

// A dock control that belongs to another manager is refused without an error. Null is accepted and
// clears the value.
void TdxBar::SetDockedDockControl(TObject* Value) {
  if (FDockedDockControl == Value) return;
  if (auto* dock = dynamic_cast<TdxDockControl*>(Value); dock && dock->BarManager() != BarManager()) return;
  FDockedDockControl = Value;
  DoChanged();
}

void TdxBar::SetNotDocking(TdxBarDockingStyles Value) {
  if (FNotDocking == Value) return;
  FNotDocking = Value;
  RebuildBarControl();
}

// The toolbar's font is made anew turned or upright, and it measures itself for it.
void TdxBar::SetRotateWhenVertical(bool Value) {
  if (FRotateWhenVertical == Value) return;
  FRotateWhenVertical = Value;
  if (FControl && FControl->HandleAllocated()) SendMessageW(FControl->Handle(), CM_FONTCHANGED, 0, 0);
}

void TdxBar::SetShowMark(bool Value) {
  if (FShowMark == Value) return;
  FShowMark = Value;
  RebuildBarControl();
}

void TdxBar::SetUseRestSpace(bool Value) {
  if (FUseRestSpace == Value) return;
  FUseRestSpace = Value;
  RebuildBarControl();
}

// A row of its own is taken, or given up, by docking the toolbar again.
void TdxBar::SetWholeRow(bool Value) {
  if (FWholeRow == Value) return;
  FWholeRow = Value;
  RedockBarControl(true);
}

// The dock the bar stands in decides over the stored style: in a dock of style dsLeft the answer
// is dsLeft, whatever FDockingStyle holds. The value kept by loading answers first while csLoading
// and csAncestor are set and csReading is not.
TdxBarDockingStyle TdxBar::DockingStyle() const {
  const TComponentState state = ComponentState();
  if (state.Contains(csLoading) && state.Contains(csAncestor) && !state.Contains(csReading))
    return FLoadedDockingStyle;
  if (auto* dock = dynamic_cast<const TdxDockControl*>(FDockControl)) return dock->DockingStyle();
  return FDockingStyle;
}

// This setter and SetDockControl call each other, and FDockingStyleChanging marks the inner call.
// The inner one only stores its value; the outer one raises OnBarDockingStyleChange and updates
// the toolbar, so one change gives one event. During loading the style is stored twice and nothing
// else happens.
void TdxBar::SetDockingStyle(TdxBarDockingStyle Value) {
  TdxBarManager* manager = BarManager();
  if (manager && manager->IsLoading()) {
    FLoadedDockingStyle = Value;
    FDockingStyle = Value;
    return;
  }
  if (FDockingStyle == Value) return;
  FDockingStyle = Value;
  const bool inner = FDockingStyleChanging;
  // A toolbar that already shows the style (it moved there itself) is left as it is.
  auto* control = dynamic_cast<TdxBarControl*>(FControl);
  // Tested before SetDockControl(nullptr) changes the bar. Docked, the toolbar has to stand in the
  // form's edge dock for that side; floating, it must have no dock control at all.
  const bool shown = control && control->DockingStyle() == Value &&
                     control->GetDockControl() == (manager && Value != dsNone ? manager->EdgeDockControl(Value) : nullptr);
  if (!inner) {
    FDockingStyleChanging = true;
    TdxBarFinally guard([this] { FDockingStyleChanging = false; });
    SetDockControl(nullptr);
  }
  if (FItemLinks) FItemLinks->SetRecentLinkLimit(-1);
  if (!inner && manager && manager->OnBarDockingStyleChange) manager->OnBarDockingStyleChange(manager, this);
  if (!inner && !shown) UpdateBarControl();
}

// Puts the bar into a given dock, or with null takes it out of one. The style follows through
// SetDockingStyle, called as the inner call, so the event and the toolbar update come once, from
// here.
void TdxBar::SetDockControl(TObject* Value) {
  if (Value == FDockControl) return;
  TdxBarManager* manager = BarManager();
  // Read before FDockControl changes, because DockingStyle() asks the dock. A bar that leaves a
  // dsLeft dock for null thus still gets dsLeft passed on below.
  const TdxBarDockingStyle remembered = DockingStyle();
  FDockControl = Value;
  if (FItemLinks) FItemLinks->SetRecentLinkLimit(-1);
  if (!FDockingStyleChanging && !(manager && manager->IsLoading())) {
    // The bar keeps the style of the dock it stands in, also once it leaves it.
    FDockingStyleChanging = true;
    TdxBarFinally guard([this] { FDockingStyleChanging = false; });
    auto* dock = dynamic_cast<TdxDockControl*>(Value);
    SetDockingStyle(dock ? dock->DockingStyle() : remembered);
  }
  if (!FDockingStyleChanging && manager && manager->OnBarDockingStyleChange)
    manager->OnBarDockingStyleChange(manager, this);
  if (!FDockingStyleChanging) UpdateBarControl();
}

// The form's own edge docks are stood for by a style and a null dock control, so such a dock is
// turned into null first. Moving a bar from the top to the left edge then goes through
// SetDockingStyle(dsLeft). DockTo(dsTop, nullptr) on a bar in another dock of style dsTop goes
// through SetDockControl(nullptr), which keeps the style and drops the dock.
void TdxBar::DockTo(TdxBarDockingStyle AStyle, TObject* ADockControl) {
  if (auto* dock = dynamic_cast<TdxDockControl*>(ADockControl); dock && dock->IsFormEdgeDock()) ADockControl = nullptr;
  if (AStyle == DockingStyle() || (ADockControl && ADockControl != FDockControl)) SetDockControl(ADockControl);
  else SetDockingStyle(AStyle);
}

// The dock set on the bar comes first, then the form's edge dock for its style. The result is null
// for a floating bar and for one without a manager.
TObject* TdxBar::GetEffectiveDockControl() const {
  if (FDockControl) return FDockControl;
  TdxBarManager* manager = BarManager();
  const TdxBarDockingStyle style = DockingStyle();
  return manager && style != dsNone ? manager->EdgeDockControl(style) : nullptr;
}

// A row past the dock's last is made; one more only (the bar lands in a new
// last row) unless the manager is locked or places the loaded bars, when every
// row up to it is made. The row the bar leaves goes when it is left empty.
void TdxBar::SetRow(int Value) {
  Value = std::max(Value, 0);
  TdxBarManager* manager = BarManager();
  auto* dock = manager && !manager->IsLoading() ? dynamic_cast<TdxDockControl*>(GetEffectiveDockControl()) : nullptr;
  TdxDockRow* old = dock ? dock->RowOfBar(this) : nullptr;
  if (old && dock->IndexOfRow(old) == Value) return;
  if (!old && FRow == Value && !dock) return;
  FRow = Value;
  if (dock) {
    const bool allRows = manager->IsUpdateLocked() || manager->IsApplyingLoadedBars();
    // With two rows and a Value of 5, the unlocked case adds one row and the bar lands in row 2.
    // With the manager locked, rows 2 to 5 are added and it lands in row 5.
    if (Value >= dock->GetRowCount()) {
      if (!allRows) dock->InsertRow(dock->GetRowCount());
      else
        while (dock->GetRowCount() <= Value) dock->InsertRow(dock->GetRowCount());
    }
    // Held as a pointer and not as an index: when the old row is dropped below, the rows behind it
    // change their index.
    TdxDockRow* row = dock->Row(std::min(Value, dock->GetRowCount() - 1));
    if (row != old) {
      if (old) old->RemoveBar(this, true);
      row->AddBar(this);
    }
    // Rows may have been added or dropped, so the bars in other rows may now stand at another
    // index.
    dock->GiveBarsTheirRows();
  }
  DoChanged();
  if (dock) dock->RealignBars();
}

bool TdxBar::IsSizeGripShown() const {
  if (!IsStatusBar() || !FSizeGrip) return false;
  TdxBarManager* manager = BarManager();
  TCustomForm* form = manager ? manager->GetNearestForm() : nullptr;
  // A maximized form is not resized by dragging its corner, so it shows no grip.
  if (form && form->HandleAllocated() && IsZoomed(form->Handle())) return false;
  if (!FControl || !FControl->HandleAllocated()) return true;
  // The grip is the form's corner: the bar's window and every parent up to
  // the form (or an MDI child) lie on the bottom of their parents.
  for (HWND w = FControl->Handle();;) {
    // GetParent returns the owner for a window that is not a child, so the style is tested first
    // and the walk ends at a top-level window.
    HWND parent = (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr;
    if (!parent || (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_MDICHILD)) return true;
    RECT r{}, c{};
    GetWindowRect(w, &r);
    GetClientRect(parent, &c);
    POINT bottom{0, c.bottom};
    ClientToScreen(parent, &bottom);
    // Both values are screen coordinates. A parent whose client area starts at y 100 and is 600
    // high ends at 700: a window whose bottom is 700 passes, one at 680 means no grip.
    if (r.bottom != bottom.y) return false;
    w = parent;
  }
}

// Floating counts as a place too. A style is open only when neither the bar nor its manager
// excludes it, and one open style is enough.
bool TdxBar::CanDockAnywhere() const {
  TdxBarManager* manager = BarManager();
  for (TdxBarDockingStyle style : {dsNone, dsLeft, dsTop, dsRight, dsBottom})
    if (!FNotDocking.Contains(style) && !(manager && manager->NotDocking().Contains(style))) return true;
  return false;
}

// A manager has one main menu at most: the bar that was it is switched off first, by a nested call
// that ends there because its Value is false. The updates of both bars are held back by the lock
// until this method returns.
void TdxBar::SetIsMainMenu(bool Value) {
  if (FIsMainMenu == Value) return;
  TdxBarManager* manager = BarManager();
  if (manager) manager->LockUpdate();
  TdxBarFinally unlock([manager] {
    if (manager) manager->UnlockUpdate(true, true);
  });
  if (Value && manager)
    if (TdxBar* other = manager->GetMainMenuBar(); other && other != this) other->SetIsMainMenu(false);
  FIsMainMenu = Value;
  // The fields are written directly, not through SetWholeRow and SetMultiLine, which would dock
  // and rebuild the toolbar again for each of them. Switching the main menu off clears both.
  FWholeRow = Value;
  FMultiLine = Value;
  DoChanged();
}

void TdxBar::SetMultiLine(bool Value) {
  // The main menu stays multi-line; a call that would turn this off is ignored.
  if (FMultiLine == Value || (!Value && FIsMainMenu)) return;
  FMultiLine = Value;
  if (FControl && FControl->DockingStyle() != dsNone) RebuildBarControl();
}

// A bar that has no links yet answers true.
bool TdxBar::UseRecentItems() const { return !FItemLinks || FItemLinks->UseRecentItems(); }

void TdxBar::SetUseRecentItems(bool Value) {
  if (FItemLinks) FItemLinks->SetUseRecentItems(Value);
}

void TdxBar::SetItemLinks(TdxBarItemLinks* Value) {
  if (FItemLinks) FItemLinks->Assign(Value);
}

bool TdxBar::CanContainItem(TdxBarItem* AItem, String& AErrorText) {
  return AItem->CanBePlacedOn(0, this, AErrorText);
}

// --- Visibility ----------------------------------------------------------------------------

bool TdxBar::Visible() const {
  const TComponentState state = ComponentState();
  if (state.Contains(csLoading) && state.Contains(csAncestor) && !state.Contains(csReading)) return FLoadedVisible;
  return FVisible;
}

// Stores the value, then has the toolbar made or taken away, then raises OnBarVisibleChange, so a
// handler finds the change done. During loading the value is only stored. Showing a bar is refused
// once the manager is being destroyed, hiding it is not.
void TdxBar::SetVisible(bool Value) {
  TdxBarManager* manager = BarManager();
  if (Value && manager && manager->IsDestroying()) return;
  // A bar hidden while its form's window was remade is shown with the next
  // window; hiding it meanwhile keeps it hidden then.
  if (!Value && !FVisible && manager) manager->RemoveBarFromRestoringList(this);
  if (manager && manager->IsLoading()) {
    if (Value != FVisible) FInternallyHidden = false;
    FLoadedVisible = Value;
    FVisible = Value;
    return;
  }
  if (FVisible == Value) return;
  FInternallyHidden = false;
  FVisible = Value;
  DoChanged();
  UpdateBarControl();
  // The toolbar exists again, so the bar need not wait for the form's next window.
  if (FVisible && FControl && manager) manager->RemoveBarFromRestoringList(this);
  if (manager && !manager->IsDestroying() && manager->OnBarVisibleChange) manager->OnBarVisibleChange(manager, this);
}

// --- Fonts ---------------------------------------------------------------------------------

void TdxBar::ApplyManagerFont() {
  TdxBarManager* manager = BarManager();
  if (!manager) return;
  FInternalFontChange = true;
  TdxBarFinally done([this] { FInternalFontChange = false; });
  FFont->Assign(manager->Font());
}

// A change that does not come from ApplyManagerFont means the bar was given a font of its own, and
// turns FUseOwnFont on. The edit font follows only while the bar uses its own font.
void TdxBar::FontChanged(TObject*) {
  if (!FInternalFontChange) FUseOwnFont = true;
  if (FUseOwnFont) AssignEditFont(FFont.get(), FEditFont.get(), false);
  // Its own font or the manager's: the toolbar shows what the bar now has.
  if (auto* control = dynamic_cast<TdxBarControl*>(FControl)) control->ApplyBarFont();
}

void TdxBar::SetUseOwnFont(bool Value) {
  if (FUseOwnFont == Value) return;
  // Set before ApplyManagerFont, whose change runs FontChanged: that must already find false, or
  // it would copy the manager's font into the edit font. Turning the value on changes no font, so
  // the edit font is filled here.
  FUseOwnFont = Value;
  if (Value) AssignEditFont(FFont.get(), FEditFont.get(), false);
  else ApplyManagerFont();
}

// --- Assignment ----------------------------------------------------------------------------

void TdxBar::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxBar*>(Source);
  if (!source) return inherited::Assign(Source);
  SetAllowClose(source->AllowClose());
  AllowCustomizing = source->AllowCustomizing;
  SetAllowQuickCustomizing(source->AllowQuickCustomizing());
  AllowReset = source->AllowReset;
  SetBorderStyle(source->BorderStyle());
  SetCaption(source->Caption());
  SetDockedDockControl(source->DockedDockControl());
  SetDockedDockingStyle(source->DockedDockingStyle());
  SetDockedLeft(source->DockedLeft());
  SetDockedTop(source->DockedTop());
  SetFloatLeft(source->FloatLeft());
  SetFloatTop(source->FloatTop());
  SetFloatClientWidth(source->FloatClientWidth());
  SetFloatClientHeight(source->FloatClientHeight());
  SetHidden(source->Hidden());
  SetIsMainMenu(source->IsMainMenu());
  SetItemLinks(source->ItemLinks());
  SetNotDocking(source->NotDocking());
  OldName = source->OldName;
  SetOneOnRow(source->OneOnRow());
  SetRotateWhenVertical(source->RotateWhenVertical());
  SetRow(source->Row());
  SetShowMark(source->ShowMark());
  SetSizeGrip(source->SizeGrip());
  // Has to follow SetIsMainMenu, which writes FWholeRow itself.
  SetWholeRow(source->WholeRow());
  DockTo(source->DockingStyle(), source->DockControl());
  SetUseRecentItems(source->UseRecentItems());
  SetUseRestSpace(source->UseRestSpace());
  SetColor(source->Color());
  SetFont(source->Font());
  // Has to follow SetFont: a font change turns FUseOwnFont on, and this call puts the source's
  // value back. When that is false, the manager's font returns.
  SetUseOwnFont(source->UseOwnFont());
  // Comes last, so the bar is shown when its place, links and fonts are already set.
  SetVisible(source->Visible());
}

// --- Merging -------------------------------------------------------------------------------

void TdxBar::Merge(TdxBar* ABar, bool ARestoreVisibility) {
  if (FMergedWith) throw EdxException(ResolveResourceString(&dxSBAR_CANTMERGEWITHMERGEDTOOLBAR));
  if (!ABar || ABar == this) throw EdxException(ResolveResourceString(&dxSBAR_CANTMERGETOOLBAR));
  if (ABar->FMergedWith == this)
    throw EdxException(Format(ResolveResourceString(&dxSBAR_TOOLBARSALREADYMERGED), {ABar->Caption(), Caption()}));
  if (!ABar->FMergedBars.empty())
    throw EdxException(Format(ResolveResourceString(&dxSBAR_TOOLBARHASMERGEDTOOLBARS), {ABar->Caption()}));
  const bool wasMerged = ABar->FMergedWith != nullptr;
  // A bar merged elsewhere is moved here. With false it stays hidden in between. If it was the
  // last one in a host created by merging, that host is hidden or freed by this call.
  if (wasMerged) ABar->FMergedWith->UnMerge(ABar, false);
  ABar->FMergedWith = this;
  FMergedBars.push_back(ABar);
  {
    TdxBarManager* manager = BarManager();
    if (manager) manager->LockUpdate();
    dxBarSetMergingSource(ABar);
    TdxBarFinally done([manager] {
      dxBarSetMergingSource(nullptr);
      if (manager) manager->UnlockUpdate(true, true);
    });
    if (FItemLinks && ABar->FItemLinks) FItemLinks->MergeLinks(ABar->FItemLinks.get());
  }
  // Read before the bar is hidden below. For a bar moved from another host the earlier value
  // stays, since it is hidden by now: visible, merged into A and then into B, it is shown again
  // when B lets it go.
  if (!wasMerged && ARestoreVisibility) ABar->FVisibleBeforeMerging = ABar->Visible();
  ABar->SetVisible(false);
}

// Null lets all merged bars go, otherwise just ABar. A bar that is not merged is passed over
// quietly, while the bar itself or one merged elsewhere throws. The call may free this bar at its
// end, so a caller must not use a bar created by merging afterwards unless KeepWhenEmptied is set.
void TdxBar::UnMerge(TdxBar* ABar, bool ARestoreVisibility) {
  if (ABar == this) throw EdxException(ResolveResourceString(&dxSBAR_CANTUNMERGETOOLBAR));
  if (ABar && ABar->FMergedWith && ABar->FMergedWith != this)
    throw EdxException(Format(ResolveResourceString(&dxSBAR_TOOLBARSARENOTMERGED), {ABar->Caption(), Caption()}));
  if (ABar && !ABar->FMergedWith) return;
  if (!FMergedBars.empty()) {
    TdxBarManager* manager = BarManager();
    if (manager) manager->LockUpdate();
    TdxBarFinally unlock([manager] {
      if (manager) manager->UnlockUpdate(true, true);
    });
    if (FItemLinks) FItemLinks->UnmergeLinks(ABar);
    // A copy, because FMergedBars shrinks in the loop. All bars are let go in the reverse of the
    // order in which they were merged.
    std::vector<TdxBar*> bars;
    if (ABar) bars.push_back(ABar);
    else bars.assign(FMergedBars.rbegin(), FMergedBars.rend());
    for (TdxBar* bar : bars) {
      bar->FMergedWith = nullptr;
      FMergedBars.erase(std::remove(FMergedBars.begin(), FMergedBars.end(), bar), FMergedBars.end());
      if (ARestoreVisibility) bar->SetVisible(bar->FVisibleBeforeMerging);
    }
  }
  // Reached when the manager's lock has been released. Only a bar created by merging goes on, once
  // its last merged bar has left and it is not already being destroyed.
  if (!FMergedBars.empty() || !CreatedByMerging || ComponentState().Contains(csDestroying)) return;
  if (KeepWhenEmptied) {
    FVisibleBeforeMerging = Visible();
    SetVisible(false);
    SetHidden(true);
  } else {
    Free();
  }
}

void TdxBar::UnmergeBarsOfManager(TdxBarManager* AManager, bool ARestoreVisibility) {
  // Null as the manager means all merged bars. The walk goes from the end, as each UnMerge takes
  // an entry out, and the index is tested again because the list may have shrunk by more than one.
  for (int i = MergedBarCount() - 1; i >= 0; --i)
    if (i < MergedBarCount() && (!AManager || FMergedBars[size_t(i)]->BarManager() == AManager))
      UnMerge(FMergedBars[size_t(i)], ARestoreVisibility);
}

// --- Reset ---------------------------------------------------------------------------------

// The snapshot of the designed layout is taken by the layout persistence; until
// it holds a section for this bar there is nothing to go back to.
// The bar as designed, from the manager's snapshot: its links always, its
// place only with the manager's UseFullReset; then its usage flags and those
// of the items it links.
void TdxBar::Reset() {
  TdxBarManager* manager = BarManager();
  if (!manager || !manager->DefaultLayout()) return;
  // The snapshot is searched by caption, so a bar it does not hold under its present caption is
  // left unchanged, and neither event is raised.
  const int n = manager->FindSnapshotBarIndex(Caption());
  if (n < 0) return;
  if (manager->OnBarBeforeReset) manager->OnBarBeforeReset(manager, this);
  {
    manager->LockUpdate();
    // Released at the end of this block, so OnBarAfterReset runs with this lock gone.
    TdxBarFinally unlock([manager] { manager->UnlockUpdate(true); });
    const String base = manager->GetLayoutBase();
    manager->ReadBarLayout(this, manager->DefaultLayout(), base, false, n, manager->UseFullReset);
    manager->RestoreSnapshotUsage(ItemLinks(), TdxBarLayoutNames{base, false}.Bar(n));
    // Follows ReadBarLayout, because the loop has to walk the links the bar has after the reset,
    // not those it had before.
    for (int i = 0; i < ItemLinks()->Count(); ++i) manager->RestoreSnapshotItemUsage(ItemLinks()->Links(i)->Item());
  }
  if (manager->OnBarAfterReset) manager->OnBarAfterReset(manager, this);
}

void TdxBar::ResetWithConfirmation() {
  const String text = Format(ResolveResourceString(&dxSBAR_WANTTORESETTOOLBAR), {Caption()});
  if (ShowLibraryMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK) Reset();
}

// --- Collection ----------------------------------------------------------------------------

TdxBars::TdxBars(TdxBarManager* ABarManager)
    : TcxComponentCollection(ABarManager, TdxBar::StaticClass()), FBarManager(ABarManager) {}

void TdxBars::RebuildAll() {
  for (int i = 0; i < Count(); ++i)
    if (auto* control = dynamic_cast<TdxBarControl*>(Items(i)->GetBarControl())) control->UpdateStyleAndRebuild();
}

void TdxBars::AssignItemName(TcxComponentCollectionItem* AItem) {
  // With a manager named "BarManager1", the name handed to GetUniqueBarName is "BarManager1Bar".
  AItem->SetName(FBarManager->GetUniqueBarName(FBarManager->Name() + L"Bar"));
}

void TdxBars::UpdateItems(TcxComponentCollectionItem* AItem, TcxComponentCollectionNotification AAction) {
  inherited::UpdateItems(AItem, AAction);
  // Each notification marks the manager as modified, whatever the action is.
  FBarManager->NotifyModified();
}
