// Bar components and their lists, and the items: published values, the hint
// that follows the caption, change propagation to the links, the click chain
// with the action link, assignment and streaming.
#include <algorithm>

#include "dxBar_internal.h"
#include "dxScreenTip_win.h"
#include "dxBarControl_win.h"

// --- Bar components ------------------------------------------------------------------------

TdxBarComponent::~TdxBarComponent() {
  // The lists that show the component forget it (they do not own it).
  while (!FNotifyLists.empty()) {
    // The entry is taken off before Remove is called, so each pass shortens FNotifyLists whatever
    // Remove does to it, and the loop ends.
    TdxBarComponentList* list = FNotifyLists.back();
    FNotifyLists.pop_back();
    list->Remove(this);
  }
}

// The lists are walked from a copy, so a list that registers or drops out while it is being told
// can't upset the loop. A component under destruction sends nothing.
void TdxBarComponent::ComponentChanged(bool WholeList) {
  if (ComponentState().Contains(csDestroying)) return;
  for (TdxBarComponentList* list : std::vector<TdxBarComponentList*>(FNotifyLists))
    list->ComponentChanged(this, WholeList);
}

// Without a manager, or without a designer on it, deletion is allowed; otherwise the manager's
// CanDesign decides. The argument plays no part here, but TdxBarItem does read it.
bool TdxBarComponent::CanBeDeleted(bool) {
  return !FBarManager || !FBarManager->Designer() || FBarManager->CanDesign(this);
}

void TdxBarComponent::DeleteFromSelection(IdxBarSelectableItem*& Reference, bool Destruction) {
  if (!CanBeDeleted(Destruction)) return;
  // The caller's pointer is cleared before Free, because this object is gone afterwards and no
  // member may be touched. When deletion is refused, both the pointer and the component stay as
  // they were.
  Reference = nullptr;
  Free();
}

// Several selected components may share an owner, so it is added just once; a missing owner adds
// nothing.
void TdxBarComponent::GetMasterObjects(TList* AList) {
  if (Owner() && AList->IndexOf(Owner()) < 0) AList->Add(Owner());
}

uint8_t TdxBarComponent::GetSelectionStatus() { return FBarManager ? FBarManager->GetSelectionStatus(this) : 0; }

bool TdxBarComponent::IsSelected() { return FBarManager && FBarManager->IsSelected(this); }

void TdxBarComponent::SelectComponent(int AOperation) {
  if (FBarManager) FBarManager->SelectComponent(this, AOperation);
}

// Counterpart of the component's destructor: every component still listed forgets this list, so
// one that dies later does not call Remove on a list that no longer exists.
TdxBarComponentList::~TdxBarComponentList() {
  for (int i = 0; i < Count(); ++i) {
    auto& lists = Items(i)->FNotifyLists;
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
  }
}

// A null component passed to DoChanged stands for a change of the whole list.
void TdxBarComponentList::ComponentChanged(TdxBarComponent* AComponent, bool WholeList) {
  DoChanged(WholeList ? nullptr : AComponent, ccnChanged);
}

// Keeps FNotifyLists in step with the list's contents: lnAdded registers this list once, and any
// other action takes it out. The class is checked first, as the cast that follows is unchecked.
void TdxBarComponentList::DoNotifyComponent(TComponent* AComponent, TListNotification AAction) {
  inherited::DoNotifyComponent(AComponent, AAction);
  if (!AComponent || !AComponent->InheritsFrom(TdxBarComponent::StaticClass())) return;
  auto* component = static_cast<TdxBarComponent*>(AComponent);
  auto& lists = component->FNotifyLists;
  if (AAction == lnAdded) {
    if (std::find(lists.begin(), lists.end(), this) == lists.end()) lists.push_back(this);
  } else {
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
  }
}

void TdxObjectList::AddUnique(TObject* AObject) {
  if (AObject && IndexOf(AObject) < 0) Add(AObject);
}

// ADest is cleared first, so it must not be this list itself. A TdxObjectList as destination drops
// nulls and repeats: A, B, A arrives as A, B there, but as A, B, A in a plain TObjectList.
void TdxObjectList::CopyTo(TObjectList* ADest) const {
  ADest->Clear();
  ADest->SetCapacity(Capacity());
  auto* unique = dynamic_cast<TdxObjectList*>(ADest);
  for (int i = 0; i < Count(); ++i) {
    if (unique) unique->AddUnique(Items(i));
    else ADest->Add(Items(i));
  }
}

// --- Items ---------------------------------------------------------------------------------

namespace {

// The manager an item joins: the owner itself, the manager of the owner, else the first one.
TdxBarManager* ManagerForOwner(TComponent* AOwner) {
  if (TdxBarManager* manager = FindManagerOfOwner(AOwner)) return manager;
  return dxBarManagerCount() > 0 ? dxBarManagers(0) : nullptr;
}

// The caption as the hint shows it: its first "&" and its first "..." removed.
String CleanCaption(String Text) {
  // Only the first match goes: "&Save As..." gives "Save As", and "Save && Close" gives "Save &
  // Close".
  const size_t amp = Text.find(L'&');
  if (amp != String::npos) Text.erase(amp, 1);
  const size_t dots = Text.find(L"...");
  if (dots != String::npos) Text.erase(dots, 3);
  return Text;
}

}  // namespace

TdxBarItem::TdxBarItem(TComponent* AOwner) : TdxBarComponent(AOwner) {
  // With no manager to be found, the item starts unattached and FBarManager stays null, which is
  // why the other methods test it. AddItem runs here while the object is still a plain TdxBarItem:
  // the constructors of descendants have not run yet.
  if (TdxBarManager* manager = ManagerForOwner(AOwner)) SetBarManager(manager);
  FStylesData.emplace(this, GetStyleCount(), TdxBarItemStyleChangeEvent(this, &TdxBarItem::StyleChangeHandler));
}

// The bitmap is made on first request, even through a const item, and the item keeps ownership.
// Its OnChange is hooked up at once, so drawing into the returned bitmap reaches GlyphChanged
// without a call to a setter.
TBitmap* TdxBarItem::Glyph() const {
  if (!FGlyph) {
    FGlyph = std::make_unique<TBitmap>();
    FGlyph->OnChange = TNotifyEvent(const_cast<TdxBarItem*>(this), &TdxBarItem::GlyphBitmapChanged);
  }
  return FGlyph.get();
}

TBitmap* TdxBarItem::LargeGlyph() const {
  if (!FLargeGlyph) {
    FLargeGlyph = std::make_unique<TBitmap>();
    FLargeGlyph->OnChange = TNotifyEvent(const_cast<TdxBarItem*>(this), &TdxBarItem::LargeGlyphBitmapChanged);
  }
  return FLargeGlyph.get();
}

// Does its work once, guarded by FItemDestroying, since the destructor calls it too if nobody has.
// OnDestroy fires first, while the links and the manager can still be used.
void TdxBarItem::BeforeDestruction() {
  inherited::BeforeDestruction();
  if (FItemDestroying) return;
  FItemDestroying = true;
  if (OnDestroy) OnDestroy(this);
  // Locking makes the removal of many links end in one update. It is skipped when there are no
  // links, when the manager is itself going, or when someone else already holds a lock.
  const bool lock = FBarManager && !FBarManager->IsDestroying() && !FLinks.empty() && !FBarManager->IsUpdateLocked();
  if (lock) FBarManager->LockUpdate();
  TdxBarFinally unlock([&] {
    if (lock) FBarManager->UnlockUpdate(true, true);
  });
  while (!FLinks.empty()) delete FLinks.back();
}

TdxBarItem::~TdxBarItem() {
  // Called from a destructor, this reaches the TdxBarItem version and not an override, as the
  // descendant part is already gone.
  if (!FItemDestroying) BeforeDestruction();
  FStylesData.reset();
  FActionLink.reset();
  // The handlers are cut before the bitmaps are freed with the members, so a late change notice
  // can't call into a half-destroyed item.
  if (FGlyph) FGlyph->OnChange = nullptr;
  if (FLargeGlyph) FLargeGlyph->OnChange = nullptr;
  // From here on, object links to this item have no target; DoClick relies on that to notice that
  // the item died during a click.
  InvalidateObjectLinks(this);
  SetBarManager(nullptr);
}

// The item leaves the old manager before it joins the new one, and FBarManager already names the
// new one when AddItem runs. Setting the same manager again does nothing, so the repeated calls
// from the constructor and from streaming don't add the item twice.
void TdxBarItem::SetBarManager(TdxBarManager* Value) {
  if (FBarManager == Value) return;
  if (FBarManager) FBarManager->RemoveItem(this);
  FBarManager = Value;
  if (FBarManager) FBarManager->AddItem(this);
}

// An index out of range gives null, not an error.
TdxBarItemLink* TdxBarItem::Links(int Index) const {
  return Index >= 0 && Index < LinkCount() ? FLinks[size_t(Index)] : nullptr;
}

// A link is held once, however often it is added, and the order of adding is kept.
void TdxBarItem::AddLink(TdxBarItemLink* ALink) {
  if (std::find(FLinks.begin(), FLinks.end(), ALink) != FLinks.end()) return;
  // An item mostly stands in a few places: room for them at once.
  if (FLinks.capacity() == 0) FLinks.reserve(4);
  FLinks.push_back(ALink);
}

void TdxBarItem::RemoveLink(TdxBarItemLink* ALink) {
  FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), ALink), FLinks.end());
}

// ivAlways shows the item while customizing, or when IsShownAtRunTime agrees; ivInCustomizing
// shows it just while customizing. Any other value hides it even then.
bool TdxBarItem::IsShownNow() {
  const bool customizing = FBarManager && FBarManager->IsCustomizingOrDesigning();
  switch (Visible()) {
    case ivAlways: return customizing || IsShownAtRunTime();
    case ivInCustomizing: return customizing;
    default: return false;
  }
}

TcxStyle* TdxBarItem::Style() const { return FStylesData->Style(0); }

void TdxBarItem::SetStyle(TcxStyle* Value) { FStylesData->SetStyle(0, Value); }

TcxViewParams TdxBarItem::GetStyleViewParams() const { return FStylesData->ViewParams(0); }

// A change of size makes the bar controls lay themselves out again, while a change of colour only
// updates the controls. The guard stops style notices that arrive while the item is being torn
// down.
void TdxBarItem::StyleChangeHandler(int AKind) {
  if (FItemDestroying || ComponentState().Contains(csDestroying)) return;
  if (AKind == sckSize) Changed(TdxBarControlKinds{0, 1, 2});
  else if (AKind == sckColor) UpdateControls();
}

TCustomImageList* TdxBarItem::Images() const { return FBarManager ? FBarManager->Images() : nullptr; }

String TdxBarItem::GetDefaultCaption() { return ResolveResourceString(&dxSBAR_NEWITEMCAPTION); }

// The control class is looked up by the item's actual class, so a descendant gets the one
// registered for it. Without a registry the result is null.
TClass TdxBarItem::GetItemControlClass(TdxBarItemLink*) {
  TdxBarItemList* registry = GetBarItemRegistry();
  return registry ? registry->ControlClassOf(ClassType()) : nullptr;
}

// The base item accepts any place. AReason is emptied so that the caller does not show a text left
// from an earlier refusal.
bool TdxBarItem::CanBePlacedOn(int, TdxBar*, String& AReason) {
  AReason.clear();
  return true;
}

// --- Published values -----------------------------------------------------------------------

bool TdxBarItem::HintFollowsCaption() const {
  // An empty hint counts as following. Otherwise the part before "|" must equal the cleaned
  // caption: with caption "&Save..." the hint "Save|Saves the file" follows, and "Store|Saves the
  // file" does not.
  if (FHint.empty()) return true;
  return FHint.substr(0, FHint.find(L'|')) == CleanCaption(FCaption);
}

void TdxBarItem::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  // This has to be settled before FCaption changes, as HintFollowsCaption compares with the old
  // caption. The hint is left alone while an action is being applied, since ActionChange sets it
  // itself, and for items with sub-item links.
  const bool follows = !FApplyingAction && SubItemLinks() == nullptr && HintFollowsCaption();
  FCaption = Value;
  if (ComponentState().Contains(csLoading)) return;
  // The part from "|" on survives: changing "&Open..." to "&Load..." turns the hint "Open|Opens a
  // file" into "Load|Opens a file".
  if (follows) {
    const size_t bar = FHint.find(L'|');
    FHint = CleanCaption(Value) + (bar == String::npos ? String() : FHint.substr(bar));
  }
  CaptionChanged();
  if (FBarManager) FBarManager->ItemListChanged(this, ccnChanged);
}

void TdxBarItem::SetHint(const String& Value) { FHint = Value; }

void TdxBarItem::SetDescription(const String& Value) { FDescription = Value; }

void TdxBarItem::SetAlign(TdxBarItemAlign Value) {
  if (FAlign == Value) return;
  FAlign = Value;
  Changed(TdxBarControlKinds{0, 1, 2});
}

void TdxBarItem::SetGlyphLayout(TdxBarGlyphLayout Value) {
  if (FGlyphLayout == Value) return;
  FGlyphLayout = Value;
  Changed(TdxBarControlKinds{0, 1, 2});
}

void TdxBarItem::SetShowCaption(bool Value) {
  if (FShowCaption == Value) return;
  FShowCaption = Value;
  Changed(TdxBarControlKinds{0, 1, 2});
}

void TdxBarItem::SetPaintStyle(TdxBarPaintStyle Value) {
  if (FPaintStyle == Value) return;
  FPaintStyle = Value;
  if (!ComponentState().Contains(csLoading)) PaintStyleChanged();
}

void TdxBarItem::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  GlyphChanged();
}

void TdxBarItem::SetLargeImageIndex(int Value) {
  if (FLargeImageIndex == Value) return;
  FLargeImageIndex = Value;
  LargeGlyphChanged();
}

void TdxBarItem::SetShortCut(uint16_t Value) {
  if (FShortCut == Value) return;
  FShortCut = Value;
  if (!ComponentState().Contains(csLoading)) ShortCutChanged();
}

// A negative width is ignored and the old one stays; zero is accepted.
void TdxBarItem::SetWidth(int Value) {
  if (Value < 0 || Value == FWidth) return;
  FWidth = Value;
  WidthChanged();
}

// During customizing at run time an item with a category reports itself enabled whatever FEnabled
// holds. Code that needs the stored value must read FEnabled, as Assign, AssignTo and
// IsEnabledLinked do.
bool TdxBarItem::Enabled() const {
  if (FBarManager && !FBarManager->IsDesigning() && FBarManager->InCustomizing() && FCategory >= 0) return true;
  return FEnabled;
}

void TdxBarItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  if (!ComponentState().Contains(csLoading)) EnabledChanged();
}

void TdxBarItem::SetVisible(TdxBarItemVisible Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  // At design time the value is stored without telling anyone. While the item loads, links are
  // told only if the manager has finished its own loading.
  if (ComponentState().Contains(csDesigning)) return;
  if (!ComponentState().Contains(csLoading) || (FBarManager && !FBarManager->IsLoading())) VisibleChanged();
}

// Puts the item behind the last other item of its new category, so the order within the manager
// changes as well. While loading, the value is stored unchecked; later a value outside the
// manager's categories is ignored.
void TdxBarItem::SetCategory(int Value) {
  if (ComponentState().Contains(csLoading)) {
    FCategory = Value;
    return;
  }
  if (!FBarManager || Value < 0 || Value >= FBarManager->Categories()->Count()) return;
  const int current = FBarManager->IndexOfItem(this);
  int last = -1;
  for (int i = 0; i < FBarManager->ItemCount(); ++i)
    if (FBarManager->Items(i) != this && FBarManager->Items(i)->FCategory == Value) last = i;
  // The target depends on the side the item comes from. With categories 1,1,0,0, giving item 3
  // category 1 finds last = 1 and moves it to 2. With 0,1,1,2, giving item 0 category 1 finds last
  // = 2 and moves it to 2, not 3, because taking it out shifts the group down by one. Without
  // another item in the category nothing moves.
  if (current >= 0 && last >= 0) FBarManager->MoveItem(current, last < current ? last + 1 : last);
  FCategory = Value;
  ComponentChanged(true);
}

// A value that the action supplies is not written: the action gives it back.
bool TdxBarItem::IsCaptionStored() const { return !FActionLink || !FActionLink->IsCaptionLinked(); }
bool TdxBarItem::IsEnabledStored() const { return !FActionLink || !FActionLink->IsEnabledLinked(); }
bool TdxBarItem::IsHelpContextStored() const { return !FActionLink || !FActionLink->IsHelpContextLinked(); }
bool TdxBarItem::IsHintStored() const { return !FActionLink || !FActionLink->IsHintLinked(); }
bool TdxBarItem::IsImageIndexStored() const { return !FActionLink || !FActionLink->IsImageIndexLinked(); }
bool TdxBarItem::IsShortCutStored() const { return !FActionLink || !FActionLink->IsShortCutLinked(); }
bool TdxBarItem::IsVisibleStored() const { return !FActionLink || !FActionLink->IsVisibleLinked(); }
bool TdxBarItem::IsOnClickStored() const { return !FActionLink || !FActionLink->IsOnExecuteLinked(); }

void TdxBarItem::GlyphBitmapChanged(TObject*) { GlyphChanged(); }

void TdxBarItem::LargeGlyphBitmapChanged(TObject*) { LargeGlyphChanged(); }

// --- Change propagation --------------------------------------------------------------------
// Each change reaches the item controls of the links that show the item, and
// the lists that name it.

namespace {

// A notice may rebuild a bar control and so free controls: the links are
// walked from a copy and each control is asked for again.
template <class F>
void TellControls(const std::vector<TdxBarItemLink*>& Links, F Notice) {
  for (TdxBarItemLink* link : std::vector<TdxBarItemLink*>(Links))
    if (TdxBarItemControl* control = link->Control()) Notice(control);
}

// A link that overrides the value shows its own: its control is not told.
template <class F>
void TellControlsNotOverriding(const std::vector<TdxBarItemLink*>& Links, TdxBarUserDefine AOverride, F Notice) {
  for (TdxBarItemLink* link : std::vector<TdxBarItemLink*>(Links))
    if (!link->UserDefine().Contains(AOverride))
      if (TdxBarItemControl* control = link->Control()) Notice(control);
}

}  // namespace

void TdxBarItem::CaptionChanged() {
  TellControlsNotOverriding(FLinks, udCaption, [](TdxBarItemControl* c) { c->CaptionChanged(); });
  ComponentChanged();
}

// Unlike a new caption or glyph, this is not passed on to the component lists.
void TdxBarItem::EnabledChanged() {
  TellControls(FLinks, [](TdxBarItemControl* c) { c->EnabledChanged(); });
}

void TdxBarItem::GlyphChanged() {
  TellControlsNotOverriding(FLinks, udGlyph, [](TdxBarItemControl* c) { c->GlyphChanged(); });
  ComponentChanged();
}

void TdxBarItem::HotGlyphChanged() {
  TellControls(FLinks, [](TdxBarItemControl* c) { c->HotGlyphChanged(); });
}

void TdxBarItem::LargeGlyphChanged() {
  TellControls(FLinks, [](TdxBarItemControl* c) { c->LargeGlyphChanged(); });
  ComponentChanged();
}

// Only bar controls of kind 2 are laid out again; the other kinds keep their layout when a
// shortcut changes.
void TdxBarItem::ShortCutChanged() {
  Changed(TdxBarControlKinds{2});
  ComponentChanged();
}

void TdxBarItem::WidthChanged() {
  TellControlsNotOverriding(FLinks, udWidth, [](TdxBarItemControl* c) { c->WidthChanged(); });
}

// Works in two steps: under the manager's lock the link lists are rebuilt, then, with the lock
// released at the end of the inner block, the bar controls are rebuilt.
void TdxBarItem::VisibleChanged() {
  {
    if (FBarManager) FBarManager->LockUpdate();
    TdxBarFinally unlock([this] {
      if (FBarManager) FBarManager->UnlockUpdate(true, true);
    });
    for (TdxBarItemLink* link : std::vector<TdxBarItemLink*>(FLinks))
      if (TdxBarItemLinks* links = link->GetLinks()) links->RebuildLinkLists();
    ComponentChanged();
  }
  // Each bar control that shows a link of the item makes its item controls
  // anew once the lock is gone: a link just hidden has a control to lose, one
  // just shown has none yet.
  std::vector<TCustomdxBarControl*> bars;
  // The bars are gathered from the links and not from the item controls, and each goes in once, so
  // a bar that shows the item twice is rebuilt a single time.
  for (TdxBarItemLink* link : FLinks)
    if (TCustomdxBarControl* bar = link->BarControl())
      if (std::find(bars.begin(), bars.end(), bar) == bars.end()) bars.push_back(bar);
  for (TCustomdxBarControl* bar : bars) bar->Rebuild();
}

void TdxBarItem::Changed(TdxBarControlKinds AKinds) {
  // Each bar control showing the item lays itself out again, once; an active bar leaves its
  // selected control as it is (rebuilding would take the selection from under the user).
  std::vector<TCustomdxBarControl*> parents;
  // The parents are collected before any rebuild, because a rebuild may free the very controls
  // they are found through. Links without a control have nothing on screen and are passed over.
  for (TdxBarItemLink* link : FLinks) {
    TdxBarItemControl* control = link->Control();
    TCustomdxBarControl* parent = control ? control->Parent() : nullptr;
    if (!parent || !AKinds.Contains(parent->GetKind())) continue;
    if (parent->GetSelectedItemControl() == control && parent->IsActive()) continue;
    if (std::find(parents.begin(), parents.end(), parent) == parents.end()) parents.push_back(parent);
  }
  // Rebuilding one bar control can take another one with it, so each is checked just before its
  // turn.
  for (TCustomdxBarControl* parent : parents)
    if (IsBarControlAlive(parent)) parent->Rebuild();
}

// --- Shortcuts and clicks ------------------------------------------------------------------

bool TdxBarItem::HandleShortCut(uint16_t AShortCut) {
  // A disabled item takes no shortcut and also hides those of its sub-items. The item tries itself
  // first, then its sub-items depth first, and the first taker ends the search. Shortcut 0 means
  // none and matches nothing.
  if (!Enabled()) return false;
  if (IsClickable() && AShortCut == FShortCut && AShortCut != 0) {
    Click();
    return true;
  }
  if (TdxBarItemLinks* links = SubItemLinks())
    for (int i = 0; AShortCut != 0 && i < links->Count(); ++i)
      if (TdxBarItem* item = links->Links(i)->Item(); item && item->HandleShortCut(AShortCut)) return true;
  return false;
}

void TdxBarItem::Click() {
  if (IsClickable()) DoClick();
}

// A click handler may delete the item. The object link outlives it and loses its target in the
// destructor, so DoExecute runs only if the item is still there. The clean-up captures just the
// link, not the item, for the same reason.
void TdxBarItem::DoClick() {
  if (!Enabled()) return;
  TcxObjectLink* alive = CreateObjectLink(this);
  TdxBarFinally free([alive] { FreeObjectLink(alive); });
  if (FBarManager) FBarManager->DoClickItem(this);
  if (alive->Target()) DoExecute();
}

void TdxBarItem::DoExecute() {
  // The item's own handler wins when it differs from that of the action. If both are the same, the
  // click goes through the action link below, so the action itself is executed and not merely its
  // handler.
  if (FOnClick && (!Action() || Action()->OnExecute() != FOnClick)) {
    FOnClick(this);
    // Nothing may follow the handler here, as it may have deleted the item.
    return;
  }
  if (!ComponentState().Contains(csDesigning) && FActionLink) FActionLink->Execute(this);
}

// --- Actions -------------------------------------------------------------------------------

TBasicAction* TdxBarItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

TActionLinkClass TdxBarItem::GetActionLinkClass() { return TdxBarItemActionLink::StaticClass(); }

// Clearing the action drops the link only: caption, hint and the other values taken from it stay
// on the item. With a new action an existing link is reused.
void TdxBarItem::SetAction(TBasicAction* Value) {
  if (Value == Action()) return;
  if (!Value) {
    FActionLink.reset();
    return;
  }
  // An action still being read is applied with CheckDefaults, so it fills only values the item has
  // not set. The designer is kept from being marked as modified meanwhile, as this is loading and
  // not an edit.
  const bool loading = Value->ComponentState().Contains(csLoading);
  const bool lock = loading && FBarManager;
  if (lock) FBarManager->LockDesignerModified();
  TdxBarFinally unlock([&] {
    if (lock) FBarManager->UnlockDesignerModified();
  });
  if (!FActionLink) FActionLink.reset(static_cast<TdxBarItemActionLink*>(GetActionLinkClass()->Create(this)));
  FActionLink->SetAction(Value);
  FActionLink->OnChange = TNotifyEvent(this, &TdxBarItem::ActionChangeHandler);
  ActionChange(Value, loading);
  // Needed so that Notification hears of the action's removal and can drop the link.
  Value->FreeNotification(this);
}

// The item does not own the screen tip. It asks to be told when the tip is freed, and takes that
// request back when the tip is replaced.
void TdxBarItem::SetScreenTip(TdxBarScreenTip* Value) {
  if (FScreenTip == Value) return;
  if (FScreenTip) FScreenTip->RemoveFreeNotification(this);
  FScreenTip = Value;
  if (FScreenTip) FScreenTip->FreeNotification(this);
}

void TdxBarItem::ActionChangeHandler(TObject* Sender) {
  if (Sender == Action()) ActionChange(Sender, false);
}

// Copies the action's values to the item. With CheckDefaults a value is taken only where the item
// still has its default: a caption "Open" stays, an empty one becomes the caption of the action.
// Without it, everything is overwritten.
void TdxBarItem::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action) return;
  // Without this flag SetCaption would fill an empty hint from the caption, and the CheckDefaults
  // test for an empty hint further down would then pass over the action's own hint.
  FApplyingAction = true;
  TdxBarFinally done([this] { FApplyingAction = false; });
  if (!CheckDefaults || FCaption.empty()) SetCaption(action->Caption());
  if (!CheckDefaults || Enabled()) SetEnabled(action->Enabled());
  if (!CheckDefaults || FHelpContext == 0) FHelpContext = action->HelpContext();
  if (!CheckDefaults || FHint.empty()) FHint = action->Hint();
  if (!CheckDefaults || GetLinkedImageIndex() == -1) SetLinkedImageIndex(action->ImageIndex());
  if (!CheckDefaults || FShortCut == 0) SetShortCut(action->ShortCut());
  if (!CheckDefaults || Visible() == ivAlways) SetVisible(BooleanToItemVisible(action->Visible()));
  if (!CheckDefaults || !FOnClick) FOnClick = action->OnExecute();
}

// The other methods use FItem without a test, so the link has to be created for a TdxBarItem.
TdxBarItemActionLink::TdxBarItemActionLink(TObject* AClient)
    : TActionLink(AClient), FItem(dynamic_cast<TdxBarItem*>(AClient)) {}

// A value counts as linked while item and action agree on it: with "Save" on the action and "Save
// now" on the item, the item keeps its own caption and streams it. The setters below test against
// the action's present value, so they have to be called before the action takes the new one.
bool TdxBarItemActionLink::IsCaptionLinked() {
  return TActionLink::IsCaptionLinked() && FItem->FCaption == CustomAction()->Caption();
}
bool TdxBarItemActionLink::IsEnabledLinked() {
  return TActionLink::IsEnabledLinked() && FItem->FEnabled == CustomAction()->Enabled();
}
bool TdxBarItemActionLink::IsHelpContextLinked() {
  return TActionLink::IsHelpContextLinked() && FItem->FHelpContext == CustomAction()->HelpContext();
}
// A hint that merely repeats the caption also counts as linked: with caption "&Save" and hint
// "Save", a different hint on the action may still replace it. An empty hint must match the
// action's exactly.
bool TdxBarItemActionLink::IsHintLinked() {
  return TActionLink::IsHintLinked() &&
         (FItem->FHint == CustomAction()->Hint() || (FItem->HintFollowsCaption() && !FItem->FHint.empty()));
}
bool TdxBarItemActionLink::IsImageIndexLinked() {
  return TActionLink::IsImageIndexLinked() && FItem->GetLinkedImageIndex() == CustomAction()->ImageIndex();
}
bool TdxBarItemActionLink::IsShortCutLinked() {
  return TActionLink::IsShortCutLinked() && FItem->FShortCut == CustomAction()->ShortCut();
}
bool TdxBarItemActionLink::IsVisibleLinked() {
  return TActionLink::IsVisibleLinked() && FItem->Visible() == BooleanToItemVisible(CustomAction()->Visible());
}
bool TdxBarItemActionLink::IsOnExecuteLinked() {
  return TActionLink::IsOnExecuteLinked() && Action() && FItem->FOnClick == Action()->OnExecute();
}
// Here FApplyingAction is normally not set, so a hint that follows the caption changes along with
// it.
void TdxBarItemActionLink::SetCaption(const String& Value) {
  if (IsCaptionLinked()) FItem->SetCaption(Value);
}
void TdxBarItemActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FItem->SetEnabled(Value);
}
void TdxBarItemActionLink::SetHelpContext(int Value) {
  if (IsHelpContextLinked()) FItem->FHelpContext = Value;
}
void TdxBarItemActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) FItem->FHint = Value;
}
void TdxBarItemActionLink::SetImageIndex(int Value) {
  if (IsImageIndexLinked()) FItem->SetLinkedImageIndex(Value);
}
void TdxBarItemActionLink::SetShortCut(TShortCut Value) {
  if (IsShortCutLinked()) FItem->SetShortCut(Value);
}
void TdxBarItemActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) FItem->SetVisible(BooleanToItemVisible(Value));
}
void TdxBarItemActionLink::SetOnExecute(const TNotifyEvent& Value) {
  if (IsOnExecuteLinked()) FItem->FOnClick = Value;
}

// --- Assignment ----------------------------------------------------------------------------

void TdxBarItem::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxBarItem*>(Source);
  if (!source) return inherited::Assign(Source);
  // The action comes first because setting it overwrites caption, hint, shortcut and more; the
  // source's own values then replace those. Any value an action supplies must therefore be
  // assigned after this line.
  SetAction(source->Action());
  SetAlign(source->Align());
  SetCaption(source->FCaption);
  SetCategory(source->Category());
  SetDescription(source->Description());
  SetEnabled(source->FEnabled);
  SetHelpContext(source->HelpContext());
  // Written after SetCaption, which may have rewritten the hint to follow the new caption.
  FHint = source->FHint;
  SetKeyTip(source->KeyTip());
  SetMergeKind(source->MergeKind());
  SetMergeOrder(source->MergeOrder());
  SetStyle(source->Style());
  SetScreenTip(source->ScreenTip());
  SetVisible(source->Visible());
  UserData = source->UserData;
  // Glyph creates the bitmap on demand, so reading it here can give the source an empty one it did
  // not have before.
  SetGlyph(source->Glyph());
  SetImageIndex(source->ImageIndex());
  SetLargeGlyph(source->LargeGlyph());
  SetLargeImageIndex(source->LargeImageIndex());
  SetShortCut(source->ShortCut());
  FOnClick = source->FOnClick;
}

// The reverse direction, from item to action. The stored fields are read, so that customizing does
// not make a disabled item pass itself on as enabled.
void TdxBarItem::AssignTo(TPersistent* Dest) {
  auto* action = dynamic_cast<TCustomAction*>(Dest);
  if (!action) return inherited::AssignTo(Dest);
  action->SetCaption(FCaption);
  action->SetEnabled(FEnabled);
  action->SetHelpContext(FHelpContext);
  action->SetHint(FHint);
  action->SetImageIndex(FImageIndex);
  action->SetShortCut(FShortCut);
  // ivInCustomizing has no equivalent in a plain yes or no, so the action keeps its visibility
  // then.
  if (Visible() != ivInCustomizing) action->SetVisible(Visible() == ivAlways);
  action->SetOnExecute(FOnClick);
}

// --- Streaming -----------------------------------------------------------------------------

void TdxBarItem::ReadState(TReader* Reader) {
  // By class object: every item of a form file asks.
  if (TComponent* parent = Reader->Parent(); parent && parent->InheritsFrom(TdxBarManager::StaticClass())) {
    // The manager is set before the inherited call reads the properties, so that their setters
    // already find the right one.
    SetBarManager(static_cast<TdxBarManager*>(parent));
    BarManagerChanged();
  }
  inherited::ReadState(Reader);
}

TComponent* TdxBarItem::GetParentComponent() { return HasParent() ? FBarManager : nullptr; }

void TdxBarItem::SetParentComponent(TComponent* Value) {
  // While loading, the manager comes from ReadState instead. Later, a parent that is not a
  // manager, null included, is ignored.
  if (ComponentState().Contains(csLoading)) return;
  if (auto* manager = dynamic_cast<TdxBarManager*>(Value)) {
    SetBarManager(manager);
    BarManagerChanged();
  }
}

void TdxBarItem::Loaded() {
  inherited::Loaded();
  // The action may have been read after the item and had no values when it was assigned. It is
  // applied again now, still without overwriting what the item has. OnCreate comes last and sees
  // the final values.
  if (Action()) ActionChange(Action(), true);
  if (OnCreate) OnCreate(this);
}

void TdxBarItem::SetName(const String& NewName) {
  inherited::SetName(NewName);
  dxBarItemNamesChanged();
  if (!(ComponentState().Contains(csDesigning) && NewName.empty())) ComponentChanged();
}

void TdxBarItem::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Both references are dropped when their target goes. For the action this also frees the link;
  // the screen tip needs no more than a cleared pointer, as it is on its way out.
  if (Operation == opRemove && AComponent && AComponent == Action()) SetAction(nullptr);
  if (Operation == opRemove && AComponent && static_cast<TComponent*>(FScreenTip) == AComponent) FScreenTip = nullptr;
}

// --- Customizing ---------------------------------------------------------------------------

bool TdxBarItem::CanBeDeleted(bool Destruction) {
  // An item that still has links can be deleted from the selection even without design rights,
  // because DeleteFromSelection then removes only the links.
  if (LinkCount() > 0 && !Destruction) return true;
  return TdxBarComponent::CanBeDeleted(Destruction);
}

void TdxBarItem::DeleteFromSelection(IdxBarSelectableItem*& Reference, bool Destruction) {
  // Deleting goes in two stages: the first call takes the item off the bars and leaves both the
  // item and Reference intact; a second call, with no links left, deletes the item itself. The
  // loop relies on each link leaving FLinks as it is destroyed.
  if (LinkCount() > 0 && !Destruction) {
    while (!FLinks.empty()) delete FLinks.back();
    return;
  }
  TdxBarComponent::DeleteFromSelection(Reference, Destruction);
}

void TdxBarItem::GetMasterObjects(TList* AList) {
  // The owner of the manager takes precedence over the item's own, which counts only for an item
  // without a manager.
  TComponent* owner = FBarManager ? FBarManager->Owner() : Owner();
  if (owner && AList->IndexOf(owner) < 0) AList->Add(owner);
}
