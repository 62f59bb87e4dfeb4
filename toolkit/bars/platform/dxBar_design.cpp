// The design controller: what is selected while customizing, deleting the
// selection, the customizing pop-up of a link built from its actions, the
// toolbars pop-up and quick customizing; the selectable answers of links and
// bars; the design helpers and editors.
#include <algorithm>

#include "dxBarAppMenu_win.h"
#include "dxBarButtons_win.h"
#include "dxBarDesign_win.h"
#include "dxBarDock_win.h"
#include "dxBarEdit_win.h"
#include "dxBar_internal.h"

namespace {

// Stays null until SetdxBarQuickControlFactory installs a creator; ShowQuickCustomizing returns
// without showing anything while it is null.
TdxBarQuickControlFactory GQuickControlFactory = nullptr;

// Turns the ordinal of any enumeration that has a VamireEnumNames overload into its name. An
// ordinal below zero or past the table gives an empty string instead of reading outside it.
template <class E>
String EnumNameOf(int Value) {
  // The null pointer is never read; its type alone picks the overload for E.
  const TEnumNames& names = VamireEnumNames(static_cast<E*>(nullptr));
  return Value >= 0 && Value < names.Count ? String(names.Names[Value]) : String();
}

// The entry caption of a table row.
String EntryCaption(const TdxBarCustomizingEntry& E) {
  // E.Names tells which enumeration E.Value belongs to. Rows outside the three enumerations carry
  // a resource string instead, and a row without one gets an empty caption.
  switch (E.Names) {
    case dxcenPosition: return EnumNameOf<TdxBarItemPosition>(E.Value);
    case dxcenButtonGroup: return EnumNameOf<TdxBarButtonGroupPosition>(E.Value);
    case dxcenViewLevel: {
      // Suffix rows store their level shifted by dxBarViewLevelOnlyFirst, so the offset comes off
      // before the name lookup: dxBarViewLevelOnlyFirst + 2 names level 2 and then gets the
      // suffix.
      const int level = E.OnlySuffix ? E.Value - dxBarViewLevelOnlyFirst : E.Value;
      String text = EnumNameOf<TdxBarItemRealViewLevel>(level);
      if (E.OnlySuffix) text += ResolveResourceString(&dxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX);
      return text;
    }
    default: return E.Caption ? ResolveResourceString(E.Caption) : String();
  }
}

// Packs the set into a mask with bit i for level i, the form the entry table and the click
// arithmetic work on. Levels 0 and 2 give 1 | 4 = 5.
unsigned ViewLevelBits(TdxBarItemViewLevels Levels) {
  unsigned bits = 0;
  for (int i = 0; i < 4; ++i)
    if (Levels.Contains(TdxBarItemRealViewLevel(i))) bits |= 1u << i;
  return bits;
}

// The inverse of ViewLevelBits: 5 becomes levels 0 and 2 again. Bits above the fourth are ignored,
// so both loops must cover the same number of levels.
TdxBarItemViewLevels ViewLevelSet(unsigned Bits) {
  TdxBarItemViewLevels levels;
  for (int i = 0; i < 4; ++i)
    if (Bits & (1u << i)) levels.Include(TdxBarItemRealViewLevel(i));
  return levels;
}

// The object a selection list holds for a selectable object.
void* ListPointer(IdxBarSelectableItem* AItem) { return static_cast<TObject*>(AItem->GetInstance()); }

}  // namespace

// Expects a pointer that was stored as TObject*, as ListPointer does. The interface sits at
// another address inside the object, so the cast back must go through TObject before dynamic_cast
// finds it. Null, or an object that is not selectable, gives null.
IdxBarSelectableItem* AsSelectableItem(void* AObject) {
  return AObject ? dynamic_cast<IdxBarSelectableItem*>(static_cast<TObject*>(AObject)) : nullptr;
}

// Hands back the previous factory so that a caller can put it back later.
TdxBarQuickControlFactory SetdxBarQuickControlFactory(TdxBarQuickControlFactory Factory) {
  return std::exchange(GQuickControlFactory, Factory);
}

// --- Links as selectable objects -----------------------------------------------------------

void TdxBarItemLink::DeleteFromSelection(IdxBarSelectableItem*& Reference, bool) {
  // Reference is the caller's slot, such as an element of FDeleting. It is cleared before the
  // object goes, because no member may be touched after delete this.
  Reference = nullptr;
  delete this;
}

// Copies one property from the link being customized to this one, which is how ExecuteForSelection
// spreads a change over the selection. The source must already hold the new value. The source
// itself is skipped, and without a source nothing happens.
void TdxBarItemLink::ExecuteCustomizationAction(int Action) {
  TdxBarDesignController* controller = GetBarDesignController();
  TdxBarItemLink* source = controller ? controller->CustomizingItemLink() : nullptr;
  if (!source || source == this) return;
  switch (Action) {
    // Reset copies nothing: it clears this link's own user settings.
    case dxcaReset: SetUserDefine(TdxBarUserDefines()); break;
    case dxcaName:
      // The caption is written to the item rather than the link, so it reaches whatever else shows
      // that item.
      if (FItem && source->Item()) FItem->SetCaption(source->Caption());
      break;
    case dxcaPaintStyle: SetUserPaintStyle(source->UserPaintStyle()); break;
    case dxcaPosition: SetPosition(source->Position()); break;
    case dxcaViewLevels: SetViewLevels(source->ViewLevels()); break;
    case dxcaButtonGroup: SetButtonGroup(source->ButtonGroup()); break;
    case dxcaDistributed: SetDistributed(source->Distributed()); break;
    case dxcaBeginGroup: SetBeginGroup(source->BeginGroup()); break;
    case dxcaVisible: SetVisible(source->Visible()); break;
    case dxcaMostRecentlyUsed: SetMostRecentlyUsed(source->MostRecentlyUsed()); break;
    default: break;
  }
}

// The order matters: PassesMasterTest looks only at the last master, so the item must follow the
// owner of the links. A link without an item then falls back to that owner.
void TdxBarItemLink::GetMasterObjects(TList* AList) {
  if (TdxBarItemLinks* links = GetLinks())
    if (TComponent* owner = links->GetLinksOwner()) AList->Add(static_cast<TObject*>(owner));
  if (FItem) AList->Add(static_cast<TObject*>(FItem));
}

// A list that leads back to this very link has no other candidate, and null tells the caller to
// stop searching.
void TdxBarItemLink::GetNextSelectableItem(IdxBarSelectableItem*& Item) {
  TdxBarItemLinks* links = GetLinks();
  TdxBarItemLink* next = links ? links->GetNextSelectableLink(this, false) : nullptr;
  Item = next == this ? nullptr : next;
}

TPersistent* TdxBarItemLink::GetSelectableParent() {
  TdxBarItemLinks* links = GetLinks();
  return links ? links->GetLinksOwner() : nullptr;
}

uint8_t TdxBarItemLink::GetSelectionStatus() {
  TdxBarManager* manager = GetBarManager();
  return manager ? manager->GetSelectionStatus(this) : 0;
}

uint16_t TdxBarItemLink::GetSupportedActions() { return FItem ? FItem->GetSupportedActions() : 0; }

// A link has a control only while it is shown, so without one there is nothing to repaint.
void TdxBarItemLink::Invalidate() {
  if (FControl)
    if (TCustomdxBarControl* bar = BarControl()) bar->RepaintItemControl(FControl);
}

// A link also counts as selected when its item is, so selecting an item marks all of its links.
bool TdxBarItemLink::IsSelected() {
  TdxBarManager* manager = GetBarManager();
  return manager && (manager->IsSelected(this) || (FItem && manager->IsSelected(FItem)));
}

// Operation 1 passes both the link and its item to the manager, link first; other operations pass
// the item alone. A link without an item cannot be selected this way.
void TdxBarItemLink::SelectComponent(int AOperation) {
  TdxBarManager* manager = GetBarManager();
  if (!manager || !FItem) return;
  if (AOperation == 1) manager->SelectComponent(this, AOperation);
  manager->SelectComponent(FItem, AOperation);
}

// Moves the selection to the owner of the links. The selected control and the bar's selected link
// are dropped first, so that the bar does not go on showing the old link as selected. False means
// there was no manager or no parent to go to.
bool TdxBarItemLink::SelectParentComponent() {
  TdxBarManager* manager = GetBarManager();
  TPersistent* parent = GetSelectableParent();
  if (!manager || !parent) return false;
  manager->AssignSelectedItemControl(nullptr);
  if (TCustomdxBarControl* bar = BarControl()) bar->SetSelectedLink(nullptr);
  if (TdxBarDesignController* controller = GetBarDesignController()) controller->SelectDesignObject(parent, 2);
  return true;
}

// Goes through the item, which rechecks the last selection and then repaints all of its links,
// this one included.
void TdxBarItemLink::SelectionChanged() {
  if (FItem) FItem->SelectionChanged();
}

// --- Items as selectable objects -----------------------------------------------------------

void TdxBarItem::ExecuteCustomizationAction(int Action) {
  TdxBarDesignController* controller = GetBarDesignController();
  // The action is forwarded only when the item has exactly one link, since with several it would
  // be unclear which one is meant. The link that is itself the last selected one is left out.
  if (LinkCount() != 1 || !controller || controller->IsLastSelectedItem(FLinks.front())) return;
  FLinks.front()->ExecuteCustomizationAction(Action);
}

// Outside design time the mask is fixed. At design time the wide mask needs a link being
// customized, because the actions copy their values from that link; without one the narrow mask is
// returned.
uint16_t TdxBarItem::GetSupportedActions() {
  if (!ComponentState().Contains(csDesigning)) return 1049;
  TdxBarDesignController* controller = GetBarDesignController();
  return controller && controller->CustomizingItemLink() ? 7903 : 2;
}

// Hands the selection on to the item's first link through the controller, with operation 2
// whatever was asked for. That nested call raises FSelectCalls, which tells an outer
// SelectSelectableItem to leave the link as the last selected item. An item without links is
// selected as a plain component.
void TdxBarItem::SelectComponent(int AOperation) {
  TdxBarDesignController* controller = GetBarDesignController();
  if (controller && !FLinks.empty()) controller->SelectSelectableItem(FLinks.front(), 2);
  else TdxBarComponent::SelectComponent(AOperation);
}

// The last selection is rechecked before the links repaint, so they are drawn with the current
// state.
void TdxBarItem::SelectionChanged() {
  if (TdxBarDesignController* controller = GetBarDesignController()) controller->RecheckLastSelection();
  for (TdxBarItemLink* link : FLinks) link->Invalidate();
}

// --- Bars as selectable objects ------------------------------------------------------------

bool TdxBar::CanBeDeleted(bool) {
  TdxBarManager* manager = BarManager();
  // At design time every bar qualifies. At run time only a bar that is not predefined and can be
  // closed does. In both cases the manager, when there is one, must also allow designing this bar.
  const bool allowed = (manager && manager->IsDesigning()) || (!FPredefined && CanClose());
  return allowed && (!manager || manager->CanDesign(this));
}

// Clears the caller's slot before freeing, as the link version does, so the deletion loop does not
// go back to this bar.
void TdxBar::DeleteFromSelection(IdxBarSelectableItem*& Reference, bool) {
  Reference = nullptr;
  Free();
}

void TdxBar::GetMasterObjects(TList* AList) {
  if (TdxBarManager* manager = BarManager())
    if (manager->Owner()) AList->Add(static_cast<TObject*>(manager->Owner()));
}

// Walks the manager's bars in a ring: with three bars, the one at index 2 is followed by (2 + 1) %
// 3 = 0. A single bar has no follower and gives null.
void TdxBar::GetNextSelectableItem(IdxBarSelectableItem*& Item) {
  Item = nullptr;
  TdxBarManager* manager = BarManager();
  if (!manager || manager->Bars()->Count() < 2) return;
  const int index = manager->Bars()->IndexOf(this);
  Item = manager->Bars()->Items((index + 1) % manager->Bars()->Count());
}

// Climbs from the dock control to the first control whose class is registered with the streaming
// system. If no control on the way is, the parent is the manager's owner.
TPersistent* TdxBar::GetSelectableParent() {
  TdxBarManager* manager = BarManager();
  for (auto* control = dynamic_cast<TControl*>(FDockControl); control; control = control->Parent())
    if (GetClass(control->ClassName())) return control;
  return manager ? manager->Owner() : nullptr;
}

uint8_t TdxBar::GetSelectionStatus() {
  TdxBarManager* manager = BarManager();
  return manager ? manager->GetSelectionStatus(this) : 0;
}

// A control without a window handle is left alone, since there is nothing on screen to repaint.
void TdxBar::Invalidate() {
  if (FControl && FControl->HandleAllocated()) FControl->Invalidate();
}

bool TdxBar::IsSelected() {
  TdxBarManager* manager = BarManager();
  return manager && manager->IsSelected(this);
}

void TdxBar::SelectComponent(int AOperation) {
  if (TdxBarManager* manager = BarManager()) manager->SelectComponent(this, AOperation);
}

bool TdxBar::SelectParentComponent() {
  TPersistent* parent = GetSelectableParent();
  TdxBarDesignController* controller = GetBarDesignController();
  if (!parent || !controller) return false;
  controller->SelectDesignObject(parent, 2);
  return true;
}

// Drops the last selection first if it no longer holds, then repaints, so the bar is not drawn
// from an outdated state.
void TdxBar::SelectionChanged() {
  if (TdxBarDesignController* controller = GetBarDesignController()) controller->RecheckLastSelection();
  Invalidate();
}

// --- Design helpers and editors ------------------------------------------------------------

void TCustomdxBarControlDesignHelper::GetEditors(std::vector<TClass>& AList) {
  // Appends the registered editors to AList in the order of registration, which is also the order
  // of their entries in the pop-up. The list is not cleared, so derived helpers can add their own
  // after calling this.
  if (TdxBarDesignController* controller = GetBarDesignController())
    for (int i = 0; i < controller->ControlEditorCount(); ++i) AList.push_back(controller->ControlEditors(i));
}

void TdxBarSubMenuControlDesignHelper::GetEditors(std::vector<TClass>& AList) {
  TCustomdxBarControlDesignHelper::GetEditors(AList);
  AList.push_back(TdxAddSeparatorEditor::StaticClass());
}

TClass TdxBarControlEditor::GetEntryClass() { return TdxBarButton::StaticClass(); }

// Points the click at this editor and disables the entry when the manager is missing or its owner
// cannot be edited. The entry keeps a pointer to the editor, which must therefore live as long as
// the entry does.
void TdxBarControlEditor::InitEntry(TdxBarItemLink* ALink) {
  TdxBarItem* item = ALink->Item();
  item->SetOnClick(TNotifyEvent(this, &TdxBarControlEditor::EntryClick));
  TdxBarManager* manager = item->BarManager();
  item->SetEnabled(manager && manager->IsOwnerEditable());
}

// Adds one entry captioned by Caption(). A click on it reaches EntryClick, which creates an item
// of the class that GetItemClass names.
void TdxBarControlEditor::AddEntries(TdxBarItemLinks* ALinks) {
  TdxBarDesignController* controller = GetBarDesignController();
  if (!controller) return;
  TdxBarItemLink* link = controller->AddMenuItem(ALinks, GetEntryClass(), false, nullptr,
                                                 TNotifyEvent(this, &TdxBarControlEditor::EntryClick), Caption());
  InitEntry(link);
}

// The clicked entry's caption is passed to GetItemClass. Editors for a single class ignore it,
// while TdxItemsEditorEx looks the class up by it. The item is created by the controller's
// AddNewItem, and ItemAdded then receives the newest link, the last one in the item's list.
void TdxBarControlEditor::EntryClick(TObject* Sender) {
  TdxBarDesignController* controller = GetBarDesignController();
  auto* entry = dynamic_cast<TdxBarItem*>(Sender);
  const String name = entry ? entry->Caption() : String();
  TClass itemClass = GetItemClass(name);
  if (!controller || !itemClass) return;
  if (TdxBarItem* item = controller->AddNewItem(itemClass)) {
    if (item->LinkCount() > 0) ItemAdded(item->Links(item->LinkCount() - 1), item->Name());
  }
}

TClass TdxAddSubItemEditor::GetItemClass(const String&) { return TdxBarSubItem::StaticClass(); }
String TdxAddSubItemEditor::Caption() { return ResolveResourceString(&dxSBAR_CP_ADDSUBITEM); }
TClass TdxAddButtonEditor::GetItemClass(const String&) { return TdxBarButton::StaticClass(); }
String TdxAddButtonEditor::Caption() { return ResolveResourceString(&dxSBAR_CP_ADDBUTTON); }
TClass TdxAddLargeButtonEditor::GetItemClass(const String&) { return TdxBarLargeButton::StaticClass(); }
String TdxAddLargeButtonEditor::Caption() { return ResolveResourceString(&dxSBAR_CP_ADDLARGEBUTTON); }
TClass TdxAddSeparatorEditor::GetItemClass(const String&) { return TdxBarSeparator::StaticClass(); }
String TdxAddSeparatorEditor::Caption() { return ResolveResourceString(&dxSBAR_CP_ADDSEPARATOR); }

// Finds the offered class whose name equals the clicked caption, so the captions written by
// FillEntries must stay the plain class names. No match gives null, and EntryClick then creates
// nothing.
TClass TdxItemsEditorEx::GetItemClass(const String& AName) {
  TdxBarItemList* registry = GetBarItemRegistry();
  for (int i = 0; registry && i < registry->OfferedCount(); ++i)
    if (registry->OfferedItemClass(i)->ClassName() == AName) return registry->OfferedItemClass(i);
  return nullptr;
}

String TdxItemsEditorEx::Caption() { return ResolveResourceString(&dxSBAR_CP_ADDDXITEM); }
TClass TdxItemsEditorEx::GetEntryClass() { return TdxBarSubItem::StaticClass(); }

// Adds a submenu rather than a single entry and fills it with one button for each class the
// registry offers.
void TdxItemsEditorEx::AddEntries(TdxBarItemLinks* ALinks) {
  TdxBarDesignController* controller = GetBarDesignController();
  if (!controller) return;
  TdxBarItemLink* link = controller->AddMenuItem(ALinks, GetEntryClass(), false, nullptr, TNotifyEvent(), Caption());
  InitEntry(link);
  if (auto* sub = dynamic_cast<TdxBarSubItem*>(link->Item())) FillEntries(sub->ItemLinks());
}

// The caption is the raw class name because GetItemClass compares against it later; a translated
// or shortened caption would no longer find its class.
void TdxItemsEditorEx::FillEntries(TdxBarItemLinks* ALinks) {
  TdxBarDesignController* controller = GetBarDesignController();
  TdxBarItemList* registry = GetBarItemRegistry();
  for (int i = 0; controller && registry && i < registry->OfferedCount(); ++i)
    controller->AddMenuItem(ALinks, TdxBarButton::StaticClass(), false, nullptr,
                            TNotifyEvent(this, &TdxItemsEditorEx::ClassEntryClick),
                            registry->OfferedItemClass(i)->ClassName());
}

void TdxItemsEditorEx::ClassEntryClick(TObject* Sender) { EntryClick(Sender); }

// --- The library's own menus ---------------------------------------------------------------

TdxBarInternalSubMenuControl::TdxBarInternalSubMenuControl(TComponent* AOwner) : TdxBarSubMenuControl(AOwner) {
  // This menu shows links of its own instead of those of some item. They are created before
  // SetItemLinks, so the base class has a list to work on.
  FOwnLinks = std::make_unique<TdxBarSubMenuControlItemLinks>(GetBarManager(), nullptr);
  // These menus show all their entries at once, with no hiding of those used less recently.
  FOwnLinks->SetUseRecentItems(false);
  SetItemLinks(FOwnLinks.get());
}

// The base class still points at FOwnLinks, which is destroyed before the base destructor runs.
// Detaching here keeps that destructor from following a dead pointer; a list that someone else set
// is left in place.
TdxBarInternalSubMenuControl::~TdxBarInternalSubMenuControl() {
  if (ItemLinks() == FOwnLinks.get()) SetItemLinks(nullptr);
}

TdxBarCustomizingPopup::TdxBarCustomizingPopup(TComponent* AOwner) : TdxBarInternalSubMenuControl(AOwner) {
  AnimateOpening = false;
}

// --- The controller ------------------------------------------------------------------------

TdxBarDesignController::TdxBarDesignController() {
  // One notifier serves the last selected component, the customizing bar control and the entries
  // being deleted. ComponentFreed sorts out which of them went away.
  FFreeNotifier = std::make_unique<TcxFreeNotificator>(nullptr);
  FFreeNotifier->OnFreeNotification = TcxFreeNotificationEvent(this, &TdxBarDesignController::ComponentFreed);
  RegisterDesignHelper(TdxBarControl::StaticClass(), TdxBarControlDesignHelper::StaticClass());
  RegisterDesignHelper(TdxBarSubMenuControl::StaticClass(), TdxBarSubMenuControlDesignHelper::StaticClass());
  RegisterDesignHelper(TdxBarApplicationMenuControl::StaticClass(),
                       TdxBarApplicationMenuControlDesignHelper::StaticClass());
  // The order of these registrations is the order in which the entries appear at the top of the
  // design-time pop-up.
  RegisterControlEditor(TdxAddSubItemEditor::StaticClass());
  RegisterControlEditor(TdxAddButtonEditor::StaticClass());
  RegisterControlEditor(TdxAddLargeButtonEditor::StaticClass());
  RegisterControlEditor(TdxItemsEditorEx::StaticClass());
}

// The pop-ups and the quick control may outlive the controller, so their destroy events are cut
// first; otherwise they would call into a controller that is already gone.
TdxBarDesignController::~TdxBarDesignController() {
  if (FCustomizingPopup) FCustomizingPopup->OnDestroy = TNotifyEvent();
  if (FToolbarsPopup) FToolbarsPopup->OnDestroy = TNotifyEvent();
  if (FQuickControl) FQuickControl->Control()->OnDestroy = TNotifyEvent();
  FInternalItems.Clear();
}

void TdxBarDesignController::RegisterDesignHelper(TClass AControlClass, TClass AHelperClass) {
  FDesignHelpers.AddRegistration(AControlClass, AHelperClass);
}

void TdxBarDesignController::UnregisterDesignHelper(TClass AControlClass, TClass AHelperClass) {
  FDesignHelpers.RemoveRegistration(AControlClass, AHelperClass);
}

// Registering a class twice has no effect, so its entries do not appear twice in the menu.
void TdxBarDesignController::RegisterControlEditor(TClass AEditorClass) {
  if (std::find(FControlEditors.begin(), FControlEditors.end(), AEditorClass) == FControlEditors.end())
    FControlEditors.push_back(AEditorClass);
}

// Removing a class that was not registered changes nothing.
void TdxBarDesignController::UnregisterControlEditor(TClass AEditorClass) {
  FControlEditors.erase(std::remove(FControlEditors.begin(), FControlEditors.end(), AEditorClass),
                        FControlEditors.end());
}

// Control classes without a registered helper get the base helper, so callers always have a class
// to create from.
TClass TdxBarDesignController::GetDesignHelperClass(TClass AControlClass) const {
  TClass helper = FDesignHelpers.FindRegisteredClass(AControlClass);
  return helper ? helper : TCustomdxBarControlDesignHelper::StaticClass();
}

// Creates an item of AItemClass with a link in ALinks and returns the link. AItemClass must be an
// item class, as the link's item is used without a check. The tag holds ABar as a raw pointer;
// callers that need another tag, such as the customizing entries, overwrite it afterwards.
TdxBarItemLink* TdxBarDesignController::AddMenuItem(TdxBarItemLinks* ALinks, TClass AItemClass, bool ABeginGroup,
                                                    TdxBar* ABar, const TNotifyEvent& AOnClick,
                                                    const String& ACaption) {
  TdxBarItemLink* link = ALinks->AddItemOfClass(AItemClass);
  TdxBarItem* item = link->Item();
  // The entries belong to the controller, not to the manager's commands.
  if (TdxBarManager* manager = item->BarManager()) manager->RemoveItem(item);
  // Keeping the item here lets ClearInternalItems drop the entries of the previous menu and lets
  // ActionEntryClick find the view level buttons while the menu is open.
  FInternalItems.Add(item);
  item->SetCaption(ACaption);
  item->SetOnClick(AOnClick);
  item->SetTag(reinterpret_cast<intptr_t>(ABar));
  link->SetBeginGroup(ABeginGroup);
  return link;
}

// Adds nothing when the manager does not allow customizing. The entry is greyed while customizing
// is already running, since a second start would have no use.
void TdxBarDesignController::AddCustomizeEntry(TdxBarItemLinks* ALinks, TClass AItemClass, bool ABeginGroup) {
  TdxBarManager* manager = ALinks->BarManager();
  if (!manager || !manager->CanCustomize) return;
  TdxBarItemLink* link = AddMenuItem(ALinks, AItemClass, ABeginGroup, nullptr,
                                     TNotifyEvent(this, &TdxBarDesignController::CustomizeEntryClick),
                                     ResolveResourceString(&dxSBAR_CUSTOMIZE));
  // Replaces the bar pointer that AddMenuItem put in the tag with the manager, which
  // CustomizeEntryClick reads back.
  link->Item()->SetTag(reinterpret_cast<intptr_t>(manager));
  link->Item()->SetEnabled(!manager->InCustomizing());
}

void TdxBarDesignController::CustomizeEntryClick(TObject* Sender) {
  auto* item = dynamic_cast<TdxBarItem*>(Sender);
  auto* manager = item ? reinterpret_cast<TdxBarManager*>(item->Tag()) : nullptr;
  // The tag is a raw pointer that may be stale by the time of the click, so it is only compared
  // with the live managers and used once it is found among them.
  for (int i = 0; manager && i < dxBarManagerCount(); ++i)
    if (dxBarManagers(i) == manager) return manager->SetCustomizing(true);
}

// Entries and editors go together, because the entries' click handlers point at the editors in
// FEditors.
void TdxBarDesignController::ClearInternalItems() {
  FInternalItems.Clear();
  FEditors.Clear();
}

// --- Selection -----------------------------------------------------------------------------

void TdxBarDesignController::SelectSelectableItem(IdxBarSelectableItem* AItem, int AOperation) {
  // Detects nested calls. If the counter was 4, this call is number 5; an item that passes the
  // selection to its link starts call 6, which records the link. Back here 5 no longer equals 6,
  // so the outer call does not overwrite the link with the item.
  const int call = ++FSelectCalls;
  if (AItem) AItem->SelectComponent(AOperation);
  // An item that handed its selection on to one of its links leaves that one selected.
  if (call != FSelectCalls) return;
  // Operation 1 may have taken the object out of the selection as well as put it in, so the last
  // selected item is only rechecked. Operations 0 and 2 make AItem the last selected item, and a
  // null AItem clears it.
  if (AOperation == 1) RecheckLastSelection();
  else if (AOperation == 0 || AOperation == 2) SetLastSelectedItem(AItem);
}

// Objects that are not selectable, such as a form reached as a parent, cannot become the last
// selected item. They go straight to the manager being customized, and without one the call does
// nothing.
void TdxBarDesignController::SelectDesignObject(TPersistent* AObject, int AOperation) {
  if (IdxBarSelectableItem* item = AsSelectableItem(static_cast<TObject*>(AObject)))
    return SelectSelectableItem(item, AOperation);
  if (FCustomizingBarManager) FCustomizingBarManager->SelectComponent(AObject, AOperation);
}

// Replaces the last selected item and repaints both the old and the new one. The field is changed
// before either repaint, so each is drawn with the new state. Only components can be watched for
// their destruction; links report theirs through LinkDestroyed.
void TdxBarDesignController::SetLastSelectedItem(IdxBarSelectableItem* AItem) {
  if (AItem == FLastSelectedItem) return;
  IdxBarSelectableItem* old = FLastSelectedItem;
  // The old watch goes before the new one starts, so FWatched matches the current item or is null.
  if (FWatched) FFreeNotifier->RemoveSender(std::exchange(FWatched, nullptr));
  FLastSelectedItem = AItem;
  if (old) old->Invalidate();
  if (!AItem) return;
  AItem->Invalidate();
  if (auto* component = dynamic_cast<TComponent*>(AItem->GetInstance())) {
    FWatched = component;
    FFreeNotifier->AddSender(component);
  }
}

// To be called before an item goes away: it clears the last selection only when that is this very
// item.
void TdxBarDesignController::ReleaseSelection(IdxBarSelectableItem* AItem) {
  if (AItem && AItem == FLastSelectedItem) SetLastSelectedItem(nullptr);
}

// The fields are cleared directly rather than through SetLastSelectedItem, because that would
// repaint an object already being destroyed.
void TdxBarDesignController::ComponentFreed(TComponent* AComponent) {
  if (AComponent == FWatched) {
    FWatched = nullptr;
    FLastSelectedItem = nullptr;
  }
  if (AComponent == FCustomizingBarControl) {
    FCustomizingBarControl = nullptr;
    // These links came from the bar control, so they are forgotten along with it.
    FCustomizingItemLinks = nullptr;
  }
  // Clears the slot of an entry that went away as a side effect of another deletion, so the loop
  // in DeleteSelectedObjects skips it.
  for (IdxBarSelectableItem*& entry : FDeleting)
    if (entry && ListPointer(entry) == static_cast<TObject*>(AComponent)) entry = nullptr;
}

// Sets what the pop-up's clicks and AddNewItem will work on: the manager, the bar control, its
// links and the link customized. All four are replaced together, so a null argument clears its
// field.
void TdxBarDesignController::SetCustomizingContext(TdxBarManager* AManager, TCustomdxBarControl* ABarControl,
                                                   TdxBarItemLinks* ALinks, TdxBarItemLink* ALink) {
  if (ABarControl != FCustomizingBarControl) {
    // The notifier is shared with the last selection, so a bar control that is also the watched
    // component must stay registered.
    if (FCustomizingBarControl && FCustomizingBarControl != FWatched) FFreeNotifier->RemoveSender(FCustomizingBarControl);
    if (ABarControl) FFreeNotifier->AddSender(ABarControl);
  }
  FCustomizingBarManager = AManager;
  FCustomizingBarControl = ABarControl;
  FCustomizingItemLinks = ALinks;
  FCustomizingLink = ALink;
}

// Lets go of everything tied to the dying manager. The entries are dropped if it is the
// customizing one or if any entry belongs to it, which covers a toolbars pop-up opened for a
// manager that is not being customized.
void TdxBarDesignController::ManagerDestroying(TdxBarManager* AManager) {
  bool ours = AManager == FCustomizingBarManager;
  for (int i = 0; i < FInternalItems.Count() && !ours; ++i)
    ours = static_cast<TdxBarItem*>(FInternalItems.Items(i))->BarManager() == AManager;
  if (ours) ClearInternalItems();
  if (FLastSelectedItem && FLastSelectedItem->GetBarManager() == AManager) SetLastSelectedItem(nullptr);
  if (AManager == FCustomizingBarManager) SetCustomizingContext(nullptr, nullptr, nullptr, nullptr);
}

// Called for a link on its way out. It writes null directly, as SetLastSelectedItem would call
// Invalidate on the link, and it also empties the link's slot in a running deletion.
void TdxBarDesignController::LinkDestroyed(TdxBarItemLink* ALink) {
  if (FLastSelectedItem == ALink) FLastSelectedItem = nullptr;
  if (FCustomizingLink == ALink) FCustomizingLink = nullptr;
  for (IdxBarSelectableItem*& entry : FDeleting)
    if (entry == ALink) entry = nullptr;
}

// True only while the customizing pop-up exists and for the one link it was opened for.
bool TdxBarDesignController::ItemHasUserSettings(IdxBarSelectableItem* AItem) const {
  return FCustomizingPopup && AItem && FCustomizingLink && AItem->GetInstance() == FCustomizingLink;
}

// Reduces the manager's selection to the objects that are selectable and replaces whatever AList
// held. A null manager leaves the list empty.
void TdxBarDesignController::GetSelectableSelection(TdxBarManager* AManager,
                                                    std::vector<IdxBarSelectableItem*>& AList) {
  AList.clear();
  if (!AManager) return;
  TList selection;
  AManager->GetSelection(&selection);
  for (int i = 0; i < selection.Count(); ++i)
    if (IdxBarSelectableItem* item = AsSelectableItem(selection.Items(i))) AList.push_back(item);
}

bool TdxBarDesignController::HasSingleSelection(TdxBarManager* AManager) {
  std::vector<IdxBarSelectableItem*> selection;
  GetSelectableSelection(AManager, selection);
  return selection.size() == 1;
}

bool TdxBarDesignController::HasComplexSelection(TdxBarManager* AManager) {
  std::vector<IdxBarSelectableItem*> selection;
  GetSelectableSelection(AManager, selection);
  return std::any_of(selection.begin(), selection.end(), [](IdxBarSelectableItem* I) { return I->IsComplex(); });
}

// At run time the primary selection is simply the last selected item. At design time exactly one
// selectable object must be selected, and if that object is complex, only the link the open pop-up
// belongs to counts.
bool TdxBarDesignController::IsPrimarySelection(IdxBarSelectableItem* AItem) {
  if (!AItem) return false;
  TdxBarManager* manager = AItem->GetBarManager();
  if (!manager) return false;
  if (!manager->IsDesigning()) return AItem == FLastSelectedItem;
  if (!HasSingleSelection(manager)) return false;
  return HasComplexSelection(manager) ? ItemHasUserSettings(AItem) : true;
}

// The last selection ends when its object is no longer selected, and also when the application is
// not active.
void TdxBarDesignController::RecheckLastSelection() {
  if (FLastSelectedItem && (!FLastSelectedItem->IsSelected() || !dxBarApplicationActive()))
    SetLastSelectedItem(nullptr);
}

// --- Deleting ------------------------------------------------------------------------------

TdxBarManager* TdxBarDesignController::FindCustomizingManager() {
  // The last selected item decides. Without one, the first manager in the global list with a
  // non-empty selectable selection is taken, and null means that nothing is selected anywhere.
  if (FLastSelectedItem)
    if (TdxBarManager* manager = FLastSelectedItem->GetBarManager()) return manager;
  std::vector<IdxBarSelectableItem*> selection;
  for (int i = 0; i < dxBarManagerCount(); ++i) {
    GetSelectableSelection(dxBarManagers(i), selection);
    if (!selection.empty()) return dxBarManagers(i);
  }
  return nullptr;
}

// True when the focus is on the owner's window or on one of the windows that contain it. A focused
// control inside the owner does not count.
bool TdxBarDesignController::IsOwnerFocused(TdxBarManager* AManager) {
  auto* owner = dynamic_cast<TWinControl*>(AManager->Owner());
  if (!owner || !owner->HandleAllocated()) return false;
  const HWND focus = GetFocus();
  // The climb goes on only from child windows: for other windows GetParent can return the owner
  // window, which does not contain them.
  for (HWND w = owner->Handle(); w; w = (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr)
    if (w == focus) return true;
  return false;
}

// False when an object above AItem is in the selection and will take AItem with it. Each step
// follows the last master only: a link leads to its item, and the item to its own last master. The
// limit of 64 steps ends the climb if masters refer to each other in a circle.
bool TdxBarDesignController::PassesMasterTest(IdxBarSelectableItem* AItem, TList* ASelection) {
  IdxBarSelectableItem* object = AItem;
  for (int depth = 0; object && depth < 64; ++depth) {
    TList masters;
    object->GetMasterObjects(&masters);
    if (masters.Count() == 0) break;
    void* last = masters.Items(masters.Count() - 1);
    if (ASelection->IndexOf(last) >= 0) return false;
    object = AsSelectableItem(last);
  }
  return true;
}

// Deletes the selection and then selects a neighbour. Destruction asks for the objects themselves
// to go and skips the question about items with several links. The result tells whether the
// request was handled, so it is also true when the user answers no, and false when there was
// nothing to delete.
bool TdxBarDesignController::DeleteSelectedObjects(bool Destruction, bool CheckFocus) {
  TdxBarManager* manager = FindCustomizingManager();
  if (!manager || (CheckFocus && !IsOwnerFocused(manager))) return false;
  // The closing SelectDesignObject passes plain objects to the customizing manager, so it must be
  // the one whose objects are deleted. The bar and link of another manager no longer apply.
  if (manager != FCustomizingBarManager) SetCustomizingContext(manager, nullptr, nullptr, nullptr);
  std::vector<IdxBarSelectableItem*> entries;
  TList selection;
  if (manager->IsDesigning()) {
    GetSelectableSelection(manager, entries);
    for (IdxBarSelectableItem* entry : entries) selection.Add(ListPointer(entry));
    // Runs backwards so that an erase does not shift entries still to be checked. With
    // Destruction, an entry whose master is selected too is dropped: if a link and its item are
    // both selected, only the item stays, as the link goes with it. The selection list keeps all
    // of them for the tests below.
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
      IdxBarSelectableItem* entry = entries[size_t(i)];
      if (!entry->CanBeDeleted(Destruction) || (Destruction && !PassesMasterTest(entry, &selection)))
        entries.erase(entries.begin() + i);
    }
  } else if (auto* link = FLastSelectedItem ? dynamic_cast<TdxBarItemLink*>(FLastSelectedItem->GetInstance())
                                            : nullptr;
             // Outside customizing a link left selected is no longer the user's target.
             link && link->GetBarManager() == manager && manager->InCustomizing()) {
    entries.push_back(link);
    selection.Add(ListPointer(link));
  }
  if (entries.empty()) return false;
  if (!Destruction) {
    // Deleting an item that has more than one link removes it from several places at once, so the
    // user is asked first.
    const bool severalLinks = std::any_of(entries.begin(), entries.end(), [](IdxBarSelectableItem* E) {
      auto* item = dynamic_cast<TdxBarItem*>(E->GetInstance());
      return item && item->LinkCount() > 1;
    });
    if (severalLinks &&
        ShowLibraryMessageBox(ResolveResourceString(&dxSBAR_WANTTODELETECOMPLEXITEM), MB_YESNO | MB_ICONWARNING) !=
            IDYES)
      return true;
  }
  manager->LockUpdate();
  // The unlock runs on every way out of the function, after the new selection and the modified
  // notice below.
  TdxBarFinally unlock([manager] { manager->UnlockUpdate(); });
  // The object selected afterwards: the first of the last entry's followers
  // that stays, else its parent when that stays.
  TPersistent* next = nullptr;
  // The search must be finished before anything is deleted, because it walks through the entries
  // themselves. With bars A, B and C and only C selected, C's follower is A, which stays and is
  // selected afterwards.
  IdxBarSelectableItem* last = entries.back();
  IdxBarSelectableItem* candidate = last;
  // The search normally ends at null or back at the last entry. The guard ends it when the
  // followers form a ring that leaves that entry out.
  for (int guard = 0; guard < 1024; ++guard) {
    candidate->GetNextSelectableItem(candidate);
    if (!candidate || candidate == last) break;
    if (selection.IndexOf(ListPointer(candidate)) < 0 && PassesMasterTest(candidate, &selection)) {
      next = candidate->GetInstance();
      break;
    }
  }
  if (!next)
    if (TPersistent* parent = last->GetSelectableParent();
        parent && selection.IndexOf(static_cast<TObject*>(parent)) < 0) {
      // A parent that is not selectable, such as a form, has no masters to test and is taken as it
      // is.
      IdxBarSelectableItem* selectable = AsSelectableItem(static_cast<TObject*>(parent));
      if (!selectable || PassesMasterTest(selectable, &selection)) next = parent;
    }
  // Entries freed by an earlier deletion (a link with its item) read null here.
  FDeleting = entries;
  for (IdxBarSelectableItem* entry : FDeleting)
    if (auto* component = dynamic_cast<TComponent*>(entry->GetInstance())) FFreeNotifier->AddSender(component);
  // i-- > 0 visits the indices from size - 1 down to 0 without letting the unsigned counter go
  // below zero inside the loop.
  for (size_t i = FDeleting.size(); i-- > 0;) {
    IdxBarSelectableItem* entry = FDeleting[i];
    if (!entry) continue;
    if (auto* component = dynamic_cast<TComponent*>(entry->GetInstance())) {
      // The last selection is released while the object still exists, because letting go of it
      // repaints it.
      if (entry == FLastSelectedItem) SetLastSelectedItem(nullptr);
      // The slot itself is passed, so DeleteFromSelection can clear it. A slot still set
      // afterwards means the object survived, and then its watch is removed.
      entry->DeleteFromSelection(FDeleting[i], Destruction);
      if (FDeleting[i]) FFreeNotifier->RemoveSender(component);
    } else {
      entry->DeleteFromSelection(FDeleting[i], Destruction);
    }
  }
  FDeleting.clear();
  if (next) SelectDesignObject(next, 2);
  manager->NotifyModified();
  return true;
}

// Takes the last selectable object of the filtered selection and lets it choose its own parent. It
// acts only while the owner has the focus.
bool TdxBarDesignController::SelectParentOfSelection() {
  TdxBarManager* manager = FindCustomizingManager();
  if (!manager || !IsOwnerFocused(manager)) return false;
  TList selection;
  manager->FilterSelection(&selection);
  for (int i = selection.Count() - 1; i >= 0; --i)
    if (IdxBarSelectableItem* item = AsSelectableItem(selection.Items(i))) return item->SelectParentComponent();
  return false;
}

// --- The customizing pop-up ----------------------------------------------------------------

void TdxBarDesignController::ShowCustomizingPopup(TCustomdxBarControl* ABarControl, TdxBarItemLink* ALink) {
  ShowPopupFilledBy(ABarControl, [&](TdxBarItemLinks* ALinks) { return FillCustomizingLinks(ALinks, ABarControl, ALink); });
}

// Here the entries come from the bar control's owner instead of the action table; the pop-up is
// not shown if the owner adds none.
void TdxBarDesignController::ShowOwnerPopup(TCustomdxBarControl* ABarControl) {
  ShowPopupFilledBy(ABarControl, [&](TdxBarItemLinks* ALinks) {
    ABarControl->NotifyOwner(ALinks);
    return ALinks->Count() > 0;
  });
}

// Common path of both customizing pop-ups: close the previous one, create a new one, let AFill add
// the links, then show it at the cursor. AFill returns false when there is nothing to show.
void TdxBarDesignController::ShowPopupFilledBy(TCustomdxBarControl* ABarControl,
                                               const std::function<bool(TdxBarItemLinks*)>& AFill) {
  if (!ABarControl) return;
  TdxBarManager* manager = ABarControl->GetBarManager();
  if (!manager) return;
  if (FCustomizingPopup) FCustomizingPopup->CloseUp();
  auto* popup = new TdxBarCustomizingPopup(manager);
  // Stored before filling and before any early Free, so PopupDestroyed can recognise this pop-up
  // and clear the field.
  FCustomizingPopup = popup;
  popup->OnDestroy = TNotifyEvent(this, &TdxBarDesignController::PopupDestroyed);
  popup->CloseUpHandler = TNotifyEvent(this, &TdxBarDesignController::PopupClosed);
  popup->SetOwnPainter(ABarControl->GetPainter());
  if (ABarControl->HandleAllocated()) popup->HostWindow = ABarControl->Handle();
  if (!AFill(popup->OwnLinks())) {
    popup->Free();
    return;
  }
  // Done only once it is certain that the pop-up has entries, so a failed fill leaves the bar's
  // selected control alone.
  if (TdxBarItemControl* selected = ABarControl->GetSelectedItemControl()) selected->Deactivate(true);
  // The handler sees the finished links and can still change them before the menu is placed and
  // shown.
  if (manager->OnShowCustomizingPopup) manager->OnShowCustomizingPopup(manager, popup->OwnLinks());
  POINT p{};
  GetCursorPos(&p);
  popup->SetBounds(p.x, p.y, popup->Width(), popup->Height());
  popup->ShowAnimated();
}

// Only the bar control is forgotten. The customizing link and its list stay set, and
// ActionEntryClick copes with a missing bar control.
void TdxBarDesignController::PopupClosed(TObject*) { FCustomizingBarControl = nullptr; }

// A previous pop-up may be destroyed after its successor was stored, so the field is cleared only
// for the pop-up it points to.
void TdxBarDesignController::PopupDestroyed(TObject* Sender) {
  if (Sender == FCustomizingPopup) FCustomizingPopup = nullptr;
}

// The old entries go first and the context is set before filling, because FillEntries reads the
// manager from it. The inner block ends the update before the links are counted.
bool TdxBarDesignController::FillCustomizingLinks(TdxBarItemLinks* ALinks, TCustomdxBarControl* ABarControl,
                                                  TdxBarItemLink* ALink) {
  ClearInternalItems();
  SetCustomizingContext(ABarControl->GetBarManager(), ABarControl, ABarControl->ItemLinks(), ALink);
  ALinks->BeginUpdate();
  {
    TdxBarFinally end([ALinks] { ALinks->EndUpdate(); });
    FillEntries(ALinks, ABarControl, ALink);
  }
  return ALinks->Count() > 0;
}

// Builds the pop-up in two parts: the editors' entries for adding items, then one entry for each
// row that dxBarCustomizingEntries returns for the allowed actions and the link's present state.
void TdxBarDesignController::FillEntries(TdxBarItemLinks* ALinks, TCustomdxBarControl* ABarControl,
                                         TdxBarItemLink* ALink) {
  TdxBarManager* manager = FCustomizingBarManager;
  if (!manager) return;
  // The helper is chosen by the class of the bar control and lives only for this fill. The cast
  // relies on registered helpers deriving from TCustomdxBarControlDesignHelper.
  std::unique_ptr<TObject> helperObject(GetDesignHelperClass(ABarControl->ClassType())->Create());
  auto* helper = static_cast<TCustomdxBarControlDesignHelper*>(helperObject.get());
  const bool design = manager->IsDesigning();
  std::vector<IdxBarSelectableItem*> selection;
  GetSelectableSelection(manager, selection);
  // Entries for adding items need one clear place to add to, so they appear only at design time
  // with exactly one object selected.
  if (design && selection.size() == 1) {
    std::vector<TClass> editors;
    helper->GetEditors(editors);
    for (TClass editorClass : editors) {
      auto* editor = static_cast<TdxBarControlEditor*>(editorClass->Create());
      // The editor must outlive this method because its entries call it when clicked.
      FEditors.Add(editor);
      editor->AddEntries(ALinks);
    }
  }
  IdxBarSelectableItem* source = FLastSelectedItem ? FLastSelectedItem : ALink;
  uint16_t actions = source ? source->GetSupportedActions() : 0;
  // Only actions that every selected object supports remain. Masks 7 and 2, for example, leave 2.
  if (design)
    for (IdxBarSelectableItem* object : selection) actions &= object->GetSupportedActions();
  helper->FilterActions(actions);
  // The other actions read or change a link, so without one only the two deletions can stay.
  if (!ALink) actions &= dxBarActionBit(dxcaDelete) | dxBarActionBit(dxcaDeleteItem);

  TdxBarCustomizingLinkState state;
  state.DesignTime = design;
  if (ALink) {
    TdxBarItem* item = ALink->Item();
    TdxBarItemLinks* links = ALink->GetLinks();
    state.CanDeleteSelection = true;
    state.CanDeleteItem = item && item->CanBeDeleted(true);
    state.IsFirstLink = links && links->Count() > 0 && links->Links(0) == ALink;
    state.AllowsPaintStyle = item && item->SupportsPaintStyle();
    state.PaintStyle = ALink->UserPaintStyle();
    state.Position = ALink->Position();
    state.ButtonGroup = ALink->ButtonGroup();
    state.ViewLevels = ViewLevelBits(ALink->ViewLevels());
    state.Distributed = ALink->Distributed();
    state.BeginGroup = ALink->BeginGroup();
    state.Visible = ALink->Visible();
    state.MostRecentlyUsed = ALink->MostRecentlyUsed();
  }
  state.CanDeleteSelection = !selection.empty() || !design;
  state.ShowsAllViewLevels = helper->ShowsAllViewLevels();

  // Rows with a level go into the submenu created last, so a submenu row must come before its
  // children in the table. Rows at level zero always go into the menu itself.
  TdxBarItemLinks* target = ALinks;
  for (const TdxBarCustomizingEntry& entry : dxBarCustomizingEntries(actions, state)) {
    TdxBarItemLinks* into = entry.Level ? target : ALinks;
    TClass itemClass = entry.Kind == dxcekSubItem ? TdxBarSubItem::StaticClass()
                       : entry.Kind == dxcekEdit  ? TdxBarEdit::StaticClass()
                                                  : TdxBarButton::StaticClass();
    TNotifyEvent click = entry.Kind == dxcekSubItem || entry.Kind == dxcekEdit
                             ? TNotifyEvent()
                             : TNotifyEvent(this, &TdxBarDesignController::ActionEntryClick);
    TdxBarItemLink* link = AddMenuItem(into, itemClass, entry.BeginGroup, nullptr, click, EntryCaption(entry));
    TdxBarItem* item = link->Item();
    // Packs action and value into the tag, replacing the null bar pointer from AddMenuItem.
    // ActionEntryClick unpacks them.
    item->SetTag(dxBarCustomizingTag(entry.Action, entry.Value));
    item->SetEnabled(entry.Enabled);
    if (entry.ShortCut) item->SetShortCut(entry.ShortCut);
    if (auto* sub = dynamic_cast<TdxBarSubItem*>(item)) target = sub->ItemLinks();
    if (auto* edit = dynamic_cast<TdxBarEdit*>(item)) {
      edit->SetText(ALink ? ALink->Caption() : String());
      edit->OnKeyDown = TKeyEvent(this, &TdxBarDesignController::NameEntryKeyDown);
    }
    if (auto* button = dynamic_cast<TdxBarButton*>(item)) {
      if (entry.Kind == dxcekCheck || entry.Kind == dxcekRadio) button->SetButtonStyle(bsChecked);
      if (entry.GroupIndex) button->SetGroupIndex(entry.GroupIndex);
      button->SetDown(entry.Down);
      // Entries that keep the menu open, such as those whose down states are refreshed after a
      // click, must not close it.
      button->CloseSubMenuOnClick = !entry.KeepsMenuOpen;
    }
  }
}

// Each selected object copies the property from the customizing link, so that link has to be
// changed before this is called.
void TdxBarDesignController::ExecuteForSelection(int Action) {
  std::vector<IdxBarSelectableItem*> selection;
  GetSelectableSelection(FCustomizingBarManager, selection);
  for (IdxBarSelectableItem* object : selection) object->ExecuteCustomizationAction(Action);
}

// Decodes the entry's tag, applies the action to the customizing link and then lets the rest of
// the selection copy it. The delete actions come first and return at once, since the link may no
// longer exist after them.
void TdxBarDesignController::ActionEntryClick(TObject* Sender) {
  auto* entry = dynamic_cast<TdxBarItem*>(Sender);
  if (!entry) return;
  const int action = dxBarCustomizingTagAction(entry->Tag());
  const int value = dxBarCustomizingTagValue(entry->Tag());
  TdxBarItemLink* link = FCustomizingLink;
  switch (action) {
    // The focus is not checked here, because the request comes from the pop-up and not from a key
    // pressed in the owner's window.
    case dxcaDelete: DeleteSelectedObjects(false, false); return;
    case dxcaDeleteItem: DeleteSelectedObjects(true, false); return;
    case dxcaDeleteLink:
      if (link) {
        // The last selection must let go of the link while it still exists.
        ReleaseSelection(link);
        delete link;
      }
      return;
    default: break;
  }
  if (!link) return;
  switch (action) {
    case dxcaReset: link->SetUserDefine(TdxBarUserDefines()); break;
    case dxcaPaintStyle: link->SetUserPaintStyle(TdxBarPaintStyle(value)); break;
    case dxcaPosition: link->SetPosition(TdxBarItemPosition(value)); break;
    case dxcaViewLevels: {
      // The clicked value and the present levels, as a mask, give the new mask; ViewLevelSet turns
      // it back into a set.
      const unsigned levels = dxBarViewLevelsAfterClick(value, ViewLevelBits(link->ViewLevels()));
      link->SetViewLevels(ViewLevelSet(levels));
      // The entries stay open: their down states follow the new set.
      TCustomdxBarControlDesignHelper* helper = nullptr;
      std::unique_ptr<TObject> helperObject;
      if (FCustomizingBarControl) {
        helperObject.reset(GetDesignHelperClass(FCustomizingBarControl->ClassType())->Create());
        helper = static_cast<TCustomdxBarControlDesignHelper*>(helperObject.get());
      }
      for (int i = 0; i < FInternalItems.Count(); ++i)
        if (auto* button = dynamic_cast<TdxBarButton*>(FInternalItems.Items(i));
            button && dxBarCustomizingTagAction(button->Tag()) == dxcaViewLevels)
          button->SetDown(dxBarViewLevelEntryDown(dxBarCustomizingTagValue(button->Tag()), levels,
                                                  helper && helper->ShowsAllViewLevels()));
      break;
    }
    case dxcaButtonGroup:
      if (value < dxBarButtonGroupGroup) {
        link->SetButtonGroup(TdxBarButtonGroupPosition(value));
      } else if (TdxBarItemLinks* links = FCustomizingItemLinks) {
        // Grouping runs over the list in order: of three selected links the first becomes bgpStart
        // and the other two bgpMember. Ungrouping sets them all to bgpNone.
        bool first = true;
        for (int i = 0; i < links->Count(); ++i) {
          TdxBarItemLink* member = links->Links(i);
          if (!member->IsSelected() && member != link) continue;
          if (value == dxBarButtonGroupUngroup) member->SetButtonGroup(bgpNone);
          else member->SetButtonGroup(first ? bgpStart : bgpMember);
          first = false;
        }
        // Returns without ExecuteForSelection, which would copy the customizing link's one value
        // to the whole selection and undo the difference between start and members.
        return;
      }
      break;
    case dxcaDistributed: link->SetDistributed(!link->Distributed()); break;
    case dxcaBeginGroup: link->SetBeginGroup(!link->BeginGroup()); break;
    case dxcaVisible: link->SetVisible(!link->Visible()); break;
    case dxcaMostRecentlyUsed: link->SetMostRecentlyUsed(!link->MostRecentlyUsed()); break;
    default: return;
  }
  ExecuteForSelection(action);
}

// Enter in the name entry applies the text. At design time it renames the item and passes the name
// on to the selection; at run time it sets only this link's user caption.
void TdxBarDesignController::NameEntryKeyDown(TObject* Sender, uint16_t& Key, TShiftState) {
  auto* edit = dynamic_cast<TdxBarEdit*>(Sender);
  if (Key != VK_RETURN || !edit) return;
  const String text = edit->CurText();
  TdxBarItemLink* link = FCustomizingLink;
  if (text.empty()) {
    // The key is consumed and the pop-up closed before the message box opens, so the menu does not
    // remain on screen behind it.
    Key = 0;
    if (FCustomizingPopup) FCustomizingPopup->CloseUp();
    ShowLibraryMessageBox(ResolveResourceString(&dxSBAR_COMMANDNAMECANNOTBEBLANK), MB_OK | MB_ICONSTOP);
    return;
  }
  if (!link) return;
  TdxBarManager* manager = FCustomizingBarManager;
  if (manager && manager->IsDesigning()) {
    if (link->Item()) link->Item()->SetCaption(text);
    ExecuteForSelection(dxcaName);
    manager->NotifyModified();
  } else {
    link->SetUserCaption(text);
  }
}

// Creates an item owned by the manager's owner, adds it to the links being customized and places
// it right after the customizing link. Returns null when there is no manager, list or class.
TdxBarItem* TdxBarDesignController::AddNewItem(TClass AItemClass) {
  TdxBarManager* manager = FCustomizingBarManager;
  TdxBarItemLinks* links = FCustomizingItemLinks;
  if (!manager || !links || !AItemClass) return nullptr;
  TdxBarItem* item = nullptr;
  TdxBarItemLink* added = nullptr;
  links->BeginUpdate();
  {
    TdxBarFinally end([links] { links->EndUpdate(); });
    item = static_cast<TdxBarItem*>(AItemClass->Create(manager->Owner()));
    item->SetBarManager(manager);
    const int category = manager->Categories()->IndexOf(ResolveResourceString(&dxSBAR_DEFAULTCATEGORYNAME));
    // Falls back to the first category when the default one does not exist under its translated
    // name.
    item->SetCategory(category >= 0 ? category : 0);
    item->SetName(manager->GetNewItemName(AItemClass));
    item->SetCaption(item->GetDefaultCaption());
    added = links->AddItem(item);
    if (FCustomizingLink) {
      // With links A, B, C and A customized, the new link is at 3 and moves to 0 + 1 = 1, giving
      // A, new, B, C. If C is customized, both numbers are 3 and nothing moves. A customizing link
      // that is not in this list gives 0 and leaves the new one at the end.
      const int from = links->IndexOfLink(added), to = links->IndexOfLink(FCustomizingLink) + 1;
      if (to > 0 && from != to) links->MoveLink(from, to);
    }
  }
  if (TCustomdxBarControl* bar = links->BarControl())
    if (added->Control()) bar->SelectItemControl(added->Control());
  return item;
}

// --- The toolbars pop-up -------------------------------------------------------------------

void TdxBarDesignController::ShowToolbarsPopup(TdxBarManager* AManager, TdxBarPainter* APainter) {
  if (!AManager) return;
  ClearInternalItems();
  if (FToolbarsPopup) FToolbarsPopup->CloseUp();
  auto* popup = new TdxBarToolbarsPopup(AManager);
  FToolbarsPopup = popup;
  popup->OnDestroy = TNotifyEvent(this, &TdxBarDesignController::ToolbarsPopupDestroyed);
  if (APainter) popup->SetOwnPainter(APainter);
  FillToolbarsLinks(popup->OwnLinks(), AManager);
  // Runs before the count is checked, so a handler can add entries to an empty menu or empty a
  // full one.
  if (AManager->OnShowToolbarsPopup) AManager->OnShowToolbarsPopup(AManager, popup->OwnLinks());
  if (popup->OwnLinks()->Count() == 0) {
    popup->Free();
    return;
  }
  if (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
  POINT p{};
  GetCursorPos(&p);
  popup->SetBounds(p.x, p.y, popup->Width(), popup->Height());
  popup->AnimateOpening = true;
  popup->ShowAnimated();
}

void TdxBarDesignController::ToolbarsPopupDestroyed(TObject* Sender) {
  if (Sender == FToolbarsPopup) FToolbarsPopup = nullptr;
}

void TdxBarDesignController::FillToolbarsLinks(TdxBarItemLinks* ALinks, TdxBarManager* AManager) {
  // Empties the list from its end. The loop relies on freeing an item also removing its link from
  // the list.
  while (ALinks->Count() > 0) {
    TdxBarItemLink* link = ALinks->Links(ALinks->Count() - 1);
    if (TdxBarItem* item = link->Item()) item->Free();
    else delete link;
  }
  for (int i = 0; i < AManager->Bars()->Count(); ++i) {
    TdxBar* bar = AManager->Bars()->Items(i);
    // Bars that cannot be closed, are hidden from the list or are merged into another bar have no
    // visibility of their own to toggle here.
    if (!bar->CanClose() || bar->Hidden() || bar->MergedWith()) continue;
    TdxBarItemLink* link = AddMenuItem(ALinks, TdxBarButton::StaticClass(), false, bar,
                                       TNotifyEvent(this, &TdxBarDesignController::ToolbarEntryClick), bar->Caption());
    auto* button = static_cast<TdxBarButton*>(link->Item());
    button->SetButtonStyle(bsChecked);
    button->SetDown(bar->Visible());
  }
  AddCustomizeEntry(ALinks, TdxBarButton::StaticClass(), true);
}

// The bar pointer in the tag is used only after it has been found in a manager's list; a bar that
// has gone is ignored.
void TdxBarDesignController::ToolbarEntryClick(TObject* Sender) {
  auto* item = dynamic_cast<TdxBarItem*>(Sender);
  auto* bar = item ? reinterpret_cast<TdxBar*>(item->Tag()) : nullptr;
  if (!bar) return;
  // The bar may have gone while the menu was open: only a bar still listed is toggled.
  for (int m = 0; m < dxBarManagerCount(); ++m)
    if (dxBarManagers(m)->Bars()->IndexOf(bar) >= 0) return bar->SetVisible(!bar->Visible());
}

// --- Quick customizing and the pop-up's z-order --------------------------------------------

void TdxBarDesignController::ShowQuickCustomizing(TCustomdxBarControl* AToolbar, const TRect& ABounds) {
  if (!AToolbar) return;
  // When the manager changes, the bar and link context of the previous one must not carry over.
  if (AToolbar->GetBarManager() != FCustomizingBarManager)
    SetCustomizingContext(AToolbar->GetBarManager(), nullptr, nullptr, nullptr);
  auto* toolbar = dynamic_cast<TdxBarControl*>(AToolbar);
  if (!GQuickControlFactory) return;
  // The bar is passed only for a real toolbar control; other bar controls give null.
  IdxBarQuickControl* quick = GQuickControlFactory(AToolbar, toolbar ? toolbar->Bar() : nullptr);
  if (!quick) return;
  FQuickControl = quick;
  TCustomdxBarControl* control = quick->Control();
  control->SetOwnPainter(AToolbar->GetPainter());
  control->OnDestroy = TNotifyEvent(this, &TdxBarDesignController::QuickControlGone);
  quick->ShowAt(ABounds);
  PlayMenuSound(0);
}

void TdxBarDesignController::QuickControlGone(TObject*) { FQuickControl = nullptr; }

// Lifts the customizing pop-up above other windows, or puts it back, together with the bar
// controls its link is shown on, so that their order among themselves stays the same.
void TdxBarDesignController::SetPopupTopMost(bool TopMost) {
  if (!FCustomizingPopup || !FCustomizingPopup->HandleAllocated()) return;
  constexpr UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  const HWND popup = FCustomizingPopup->Handle();
  // The chain of bar controls the customizing link is shown on, innermost first.
  std::vector<TCustomdxBarControl*> chain;
  if (FCustomizingLink && FCustomizingLink->Control())
    for (TCustomdxBarControl* bar = FCustomizingBarControl; bar; bar = bar->ParentBar())
      if (bar->HandleAllocated()) chain.push_back(bar);
  if (TopMost) {
    SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, flags);
    HWND above = popup;
    // Each bar is placed directly beneath the window before it: the pop-up on top, then the
    // innermost bar, then its parents.
    for (TCustomdxBarControl* bar : chain) {
      SetWindowPos(bar->Handle(), above, 0, 0, 0, 0, flags);
      above = bar->Handle();
    }
  } else {
    // HWND_NOTOPMOST puts a window above the other ordinary ones, so the last one set ends on top.
    // Going from the outermost bar inwards and finishing with the pop-up gives the same order as
    // before.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      SetWindowPos((*it)->Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(popup, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
  }
}
