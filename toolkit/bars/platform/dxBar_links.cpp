// Item links and their collections: effective values and user overrides, the
// available, visible and shown lists with separator pruning, recency,
// accelerators, item options, merging and the "ItemName" of form files.
#include <algorithm>
#include <climits>
#include <optional>

#include "dxBar_internal.h"
#include "dxBarControl_win.h"
#include "dxBarEdit_win.h"
#include "dxBarMDI_win.h"
#include "dxBarSubMenu_win.h"

using enum TdxBarItemMergeKind;

namespace {

// The bar whose links are being merged: links copied now record it as their origin.
TdxBar* GMergingSource = nullptr;
// The constructor adds one and the destructor takes one off, so LiveCount gives the links that
// exist across all collections.
int GLiveLinks = 0;

// By class object: asked for every shown link at every rebuild.
bool IsSeparator(TdxBarItemLink* ALink) {
  // A null link and a link without an item both answer false, so callers may pass either without a
  // check.
  return ALink && ALink->Item() && ALink->Item()->InheritsFrom(TdxBarSeparator::StaticClass());
}

// The collection whose loaded links are being applied while its manager
// loads and no bar control shows it: each link's step would rebuild its
// lists, nothing reads them meanwhile, so they are rebuilt once at the end.
TdxBarItemLinks* GDeferredRebuild = nullptr;
// Set by RebuildLinkLists when it is called on the deferred collection, and used up by the
// destructor of TDeferredRebuild.
bool GRebuildPending = false;

// A scope guard of which one at a time takes hold. A guard opened while another is in force, even
// for a different collection, keeps FLinks null and does nothing, and that other collection goes
// on rebuilding at each step.
class TDeferredRebuild {
 public:
  TDeferredRebuild(TdxBarItemLinks* ALinks, bool AWanted) {
    if (!AWanted || GDeferredRebuild) return;
    FLinks = GDeferredRebuild = ALinks;
    GRebuildPending = false;
  }
  // GDeferredRebuild must be cleared before the rebuild: with it still set, RebuildLinkLists would
  // merely mark itself pending again and the lists would stay stale.
  ~TDeferredRebuild() {
    if (!FLinks) return;
    GDeferredRebuild = nullptr;
    if (std::exchange(GRebuildPending, false)) FLinks->RebuildLinkLists();
  }
  // For a holder that rebuilds the lists itself after the scope: the rebuild at the end of the
  // scope would then be done twice.
  void Drop() {
    if (FLinks) GRebuildPending = false;
  }
  TDeferredRebuild(const TDeferredRebuild&) = delete;
  TDeferredRebuild& operator=(const TDeferredRebuild&) = delete;

 private:
  TdxBarItemLinks* FLinks = nullptr;
};

// The manager that hears of a link's life: none while its form is being freed
// (its handlers belong to that form), nor while it loads or goes as asked.
TdxBarManager* EventManager(const TdxBarItemLink* ALink, bool WhileLoading) {
  // The link's destructor passes true for WhileLoading, so deletions are reported during loading
  // as well, while additions and changes are not.
  TdxBarManager* manager = ALink->GetBarManager();
  if (!manager || manager->IsDestroying() || (!WhileLoading && manager->IsLoading())) return nullptr;
  if (manager->Owner() && manager->Owner()->ComponentState().Contains(csDestroying)) return nullptr;
  return manager;
}

// The link a use is counted on one menu up: the open link of the sub item
// whose menu these links are, or of the item whose control dropped this pop-up menu down.
TdxBarItemLink* UpwardLink(TdxBarItemLinks* ALinks) {
  // Answers null when the owner is neither a sub item nor a pop-up menu dropped down by a control,
  // or when none of the item's links has an active control. MarkAsRecentlyUsed climbs the open
  // menus with it, one step per call.
  TComponent* owner = ALinks->GetLinksOwner();
  TdxBarItem* item = dynamic_cast<TCustomdxBarSubItem*>(owner);
  if (!item)
    if (auto* popup = dynamic_cast<TdxBarCustomPopupMenu*>(owner); popup && popup->OwnerItemControl)
      item = popup->OwnerItemControl->Item();
  if (!item) return nullptr;
  for (int i = 0; i < item->LinkCount(); ++i)
    if (TdxBarItemLink* link = item->Links(i); link && link->Control() && link->Control()->IsActive())
      return link->GetOriginalLink();
  return nullptr;
}

// Silent whenever EventManager gives no manager, so a change during loading or teardown reaches no
// handler.
void RaiseItemLinkChange(TdxBarItemLink* ALink) {
  if (TdxBarManager* manager = EventManager(ALink, false))
    if (manager->OnItemLinkChange) manager->OnItemLinkChange(manager, ALink);
}

// Compares pointers one by one and gives -1 for a link that is not listed. The cost grows with the
// list, which counts where it is called inside a loop or a sort.
int IndexIn(const std::vector<TdxBarItemLink*>& List, const TdxBarItemLink* ALink) {
  auto it = std::find(List.begin(), List.end(), ALink);
  return it == List.end() ? -1 : int(it - List.begin());
}

}  // namespace

// --- Link ----------------------------------------------------------------------------------

int TdxBarItemLink::LiveCount() { return GLiveLinks; }

// A new link joins the back of the recent order at once, before it has an item. FRecent therefore
// holds links without items too, and OnItemLinkAdd handlers see a link whose item is still null.
TdxBarItemLink::TdxBarItemLink(TCollection* ACollection) : TcxInterfacedCollectionItem(ACollection) {
  ++GLiveLinks;
  if (TdxBarItemLinks* links = GetLinks()) links->FRecent.push_back(this);
  if (TdxBarManager* manager = EventManager(this, false))
    if (manager->OnItemLinkAdd) manager->OnItemLinkAdd(manager, this);
}

// OnItemLinkDelete comes first, while the link still has its control and its places in the lists.
// The item may be gone by then: SetItem takes it away before it deletes the link. The lists are
// cleaned here, as long as GetLinks still finds the collection.
TdxBarItemLink::~TdxBarItemLink() {
  --GLiveLinks;
  if (TdxBarManager* manager = EventManager(this, true))
    if (manager->OnItemLinkDelete) manager->OnItemLinkDelete(manager, this);
  if (TdxBarDesignController* controller = GetBarDesignController()) controller->LinkDestroyed(this);
  // A bar whose selected link goes (its item freed) keeps no selection of it.
  if (TCustomdxBarControl* bar = BarControl())
    if (bar->SelectedLink() == this) bar->SetSelectedLink(nullptr);
  FreeControl();
  if (FItem) FItem->RemoveLink(this);
  FItem = nullptr;
  // A link stands at most once in each list; links mostly go from the end.
  if (TdxBarItemLinks* links = GetLinks()) {
    // The search runs from the back, and std::next(it).base() turns the reverse iterator into a
    // forward one to the same element. With five links and this one at index 3, it is rbegin + 1,
    // and the base of rbegin + 2 is begin + 3.
    for (auto* list : {&links->FRecent, &links->FAvailable, &links->FVisibleLinks, &links->FShown,
                       &links->FDistributedChanged})
      if (auto it = std::find(list->rbegin(), list->rend(), this); it != list->rend()) list->erase(std::next(it).base());
  }
}

// By class object, as every step of a link asks: a cast by type information
// compares type names under this compiler.
TdxBarItemLinks* TdxBarItemLink::GetLinks() const {
  // Null for a link in no collection or in one of another class. The InheritsFrom test is what
  // makes the static cast valid.
  TCollection* collection = Collection();
  return collection && collection->InheritsFrom(TdxBarItemLinks::StaticClass())
             ? static_cast<TdxBarItemLinks*>(collection)
             : nullptr;
}

TdxBarManager* TdxBarItemLink::GetBarManager() const {
  TdxBarItemLinks* links = GetLinks();
  return links ? links->BarManager() : nullptr;
}

TdxBarItem* TdxBarItemLink::Item() const { return FItem; }

namespace {

// The place in the recent order Recent right behind the nearest link before
// ALink that has an item and counts as recently used (the front without one),
// counted as MoveInRecent counts: as if ALink had already left the order.
int RecentPlaceBehindPrevious(const std::vector<TdxBarItemLink*>& Recent, TdxBarItemLinks* ALinks,
                              TdxBarItemLink* ALink) {
  // In [N, A, B] with N being placed behind B, B stands at 2. N leaves from in front of it, so the
  // place is 2 + 1 - 1 = 2, and MoveInRecent gives [A, B, N]. If N stood behind B, nothing would
  // be taken off.
  const int from = IndexIn(Recent, ALink);
  for (int i = ALink->Index() - 1; i >= 0; --i) {
    TdxBarItemLink* previous = ALinks->Links(i);
    if (!previous->Item() || !previous->MostRecentlyUsed()) continue;
    const int at = IndexIn(Recent, previous);
    if (at >= 0) return at + 1 - (from >= 0 && from < at ? 1 : 0);
  }
  return 0;
}

}  // namespace

// The link may not survive this call: a null value deletes a link that had an item, and a refused
// item deletes the link and raises EdxException. Callers must not touch the link afterwards unless
// they know it still stands. Null given to a link that has no item changes nothing.
void TdxBarItemLink::SetItem(TdxBarItem* Value) {
  if (Value == FItem) return;
  const bool first = FItem == nullptr;
  TdxBarItemLinks* links = GetLinks();
  if (links) links->BeginUpdate();
  // Captures the collection and not the link, because this block also runs after "delete this".
  TdxBarFinally endUpdate([links] {
    if (links) links->EndUpdate();
  });
  // The old item lets go of the link before the new one is even checked, so a refused item does
  // not leave the link with its former one.
  if (FItem) FItem->RemoveLink(this);
  FItem = nullptr;
  if (!Value) {
    delete this;
    return;
  }
  String error;
  if (links && !links->CanContainItem(Value, error)) {
    delete this;
    throw EdxException(error);
  }
  FItem = Value;
  Value->AddLink(this);
  // The lists are rebuilt when the update ends.
  if (links && !links->IsOwnerLoading()) {
    SetRecencyAnew();
    // A link given its first item is as recent as the link before it and
    // comes right behind it: links added one after another keep their order,
    // so a new personalized toolbar shows its first links, as one read from a
    // form does. A link that changes its item was just chosen: it stays in front.
    if (first && FMostRecentlyUsed) links->MoveInRecent(this, RecentPlaceBehindPrevious(links->FRecent, links, this));
  }
  // A count of 1 means that the update opened above is the only one. Under AddItem the count is 2,
  // and no change event is raised for the link.
  if (!links || links->UpdateCount() == 1) RaiseItemLinkChange(this);
}

// Reports a change of this link alone: the collection's Update receives the link and raises the
// change event without rebuilding the lists. Setters that need the lists rebuilt call
// Changed(true), which hands Update a null item.
void TdxBarItemLink::Notify() { Changed(false); }

// --- Published values ----------------------------------------------------------------------

bool TdxBarItemLink::BeginGroup() {
  // The effective value, which can differ from the stored flag. A link that is not shown answers
  // with its flag; a shown one ignores it when it comes first or right behind a shown separator,
  // where a group line would have nothing to divide.
  TdxBarItemLinks* links = GetLinks();
  if (!links) return FBeginGroup;
  const int shown = GetShownIndex();
  if (FBeginGroup && shown != 0 && (shown == -1 || !IsSeparator(links->GetShownLink(shown - 1)))) return true;
  // ... except to a link aligned to the middle or the end of a bar that
  // stretches its items: it stands apart from the link before it anyway.
  if (shown > 0 && FControl && FControl->Parent() && (FControl->Parent()->GetBehaviourFlags() & bcbStretchClientItems)) {
    const TdxBarItemAlign align = FControl->GetRealAlign();
    if (align == iaCenter || align == iaRight) return false;
  }
  if (shown > 0) {
    // The group start of links that are not shown moves to the next shown link.
    const int from = links->IndexOfLink(links->GetShownLink(shown - 1)), to = Index();
    // With links 2 and 5 shown and 3 and 4 not, a flag on 4 makes 5 begin the group. The call on a
    // link that is not shown returns its plain flag, so this goes one level deep.
    for (int i = from + 1; i < to; ++i)
      if (links->Links(i)->GetShownIndex() < 0 && links->Links(i)->BeginGroup()) return true;
  }
  return false;
}

// Compares with the stored flag, not with BeginGroup(), so a link that inherits its group start
// from one not shown can still be given a flag of its own.
void TdxBarItemLink::SetBeginGroup(bool Value) {
  if (FBeginGroup == Value) return;
  FBeginGroup = Value;
  if (FControl) FControl->BeginGroupChanged();
  Notify();
}

void TdxBarItemLink::SetButtonGroup(TdxBarButtonGroupPosition Value) {
  if (FButtonGroup == Value) return;
  FButtonGroup = Value;
  Changed(true);
}

// Also enters the link in FDistributedChanged, once at most. It stays there even if the value is
// set back later; SetDistributedFromLayout takes it out again.
void TdxBarItemLink::SetDistributed(bool Value) {
  if (FDistributed == Value) return;
  FDistributed = Value;
  if (TdxBarItemLinks* links = GetLinks())
    if (!IsDistributedChanged()) links->FDistributedChanged.push_back(this);
  Changed(true);
}

// Takes the value over as the unchanged state: the mark is removed even when the value is the
// same. It bypasses Changed, so the lists are not rebuilt and the manager merely learns of the
// modification.
void TdxBarItemLink::SetDistributedFromLayout(bool Value) {
  if (FDistributed != Value) {
    FDistributed = Value;
    if (TdxBarManager* manager = GetBarManager()) manager->NotifyModified();
  }
  if (TdxBarItemLinks* links = GetLinks())
    links->FDistributedChanged.erase(
        std::remove(links->FDistributedChanged.begin(), links->FDistributedChanged.end(), this),
        links->FDistributedChanged.end());
}

bool TdxBarItemLink::IsDistributedChanged() const {
  TdxBarItemLinks* links = GetLinks();
  return links && IndexIn(links->FDistributedChanged, this) >= 0;
}

// The flag restarts the link's history: SetRecencyAnew replaces its use count and its place in the
// recent order.
void TdxBarItemLink::SetMostRecentlyUsed(bool Value) {
  if (FMostRecentlyUsed == Value) return;
  FMostRecentlyUsed = Value;
  SetRecencyAnew();
  if (TCustomdxBarControl* bar = BarControl()) bar->Rebuild();
  Notify();
}

void TdxBarItemLink::SetPosition(TdxBarItemPosition Value) {
  if (FPosition == Value) return;
  FPosition = Value;
  Changed(true);
}

void TdxBarItemLink::SetViewLevels(TdxBarItemViewLevels Value) {
  if (FViewLevels == Value) return;
  FViewLevels = Value;
  Changed(true);
}

// A text equal to the item's caption is skipped only if the override is already in force.
// Otherwise it becomes an override, and the link no longer follows the item's caption.
void TdxBarItemLink::SetUserCaption(const String& Value) {
  if (Value == Caption() && FUserDefine.Contains(udCaption)) return;
  if (Value == FUserCaption && FUserDefine.Contains(udCaption)) return;
  FUserCaption = Value;
  TdxBarUserDefines defines = FUserDefine;
  defines.Include(udCaption);
  SetUserDefine(defines);
}

// Made on first request, even from a const reader such as Glyph() on a link without an item. Its
// OnChange leads back to this link, so a caller drawing into the bitmap reaches UserGlyphChanged.
TBitmap* TdxBarItemLink::UserGlyph() const {
  if (!FUserGlyph) {
    FUserGlyph = std::make_unique<TBitmap>();
    FUserGlyph->OnChange = TNotifyEvent(const_cast<TdxBarItemLink*>(this), &TdxBarItemLink::UserGlyphChanged);
  }
  return FUserGlyph.get();
}

void TdxBarItemLink::UserGlyphChanged(TObject*) {
  if (FUserDefine.Contains(udGlyph) && FControl) FControl->GlyphChanged();
}

// On the first glyph the override is not yet in force during Assign, so UserGlyphChanged stays
// quiet and SetUserDefine tells the control. On a later one the bitmap's own change tells it, and
// SetUserDefine finds nothing new.
void TdxBarItemLink::SetUserGlyph(TBitmap* Value) {
  UserGlyph()->Assign(Value);
  TdxBarUserDefines defines = FUserDefine;
  defines.Include(udGlyph);
  SetUserDefine(defines);
}

// Unlike the caption, a style equal to the effective one creates no override, and the link keeps
// following its item.
void TdxBarItemLink::SetUserPaintStyle(TdxBarPaintStyle Value) {
  if (Value == GetPaintStyle()) return;
  FUserPaintStyle = Value;
  TdxBarUserDefines defines = FUserDefine;
  defines.Include(udPaintStyle);
  SetUserDefine(defines);
}

// Compared with the effective width, which is 0 for an item that is no edit, so setting 0 there
// creates no override.
void TdxBarItemLink::SetUserWidth(int Value) {
  if (Value == GetWidth()) return;
  FUserWidth = Value;
  TdxBarUserDefines defines = FUserDefine;
  defines.Include(udWidth);
  SetUserDefine(defines);
}

// Taking a define out also resets its stored value, so putting the same define back later does not
// revive the old caption, style or width.
void TdxBarItemLink::SetUserDefine(TdxBarUserDefines Value) {
  const TdxBarUserDefines old = FUserDefine;
  if (old.Contains(udCaption) && !Value.Contains(udCaption)) FUserCaption.clear();
  if (old.Contains(udPaintStyle) && !Value.Contains(udPaintStyle)) FUserPaintStyle = psStandard;
  if (old.Contains(udWidth) && !Value.Contains(udWidth)) FUserWidth = 0;
  FUserDefine = Value;
  // Emptied once out of force: its change handler stays quiet, the loop below tells the control.
  if (old.Contains(udGlyph) && !Value.Contains(udGlyph) && FUserGlyph) {
    FUserGlyph->SetWidth(0);
    FUserGlyph->SetHeight(0);
  }
  if (old == Value) return;
  // Each override that came or went changes what the control shows; it may rebuild its bar.
  for (TdxBarUserDefine define : {udCaption, udGlyph, udPaintStyle, udWidth}) {
    // FControl is tested anew for each define, because the call made for the one before may have
    // replaced or freed the control.
    if (old.Contains(define) == Value.Contains(define) || !FControl) continue;
    switch (define) {
      case udCaption: FControl->CaptionChanged(); break;
      case udGlyph: FControl->GlyphChanged(); break;
      case udPaintStyle: FControl->PaintStyleChanged(); break;
      default: FControl->WidthChanged(); break;
    }
  }
  Notify();
}

// While the manager loads or the collection is being assigned, the value is only parked in
// LoadedVisible. ApplyLoadedState, or the end of the collection's Assign, passes it through here
// again once it can take effect.
void TdxBarItemLink::SetVisible(bool Value) {
  TdxBarItemLinks* links = GetLinks();
  TdxBarManager* manager = GetBarManager();
  if ((manager && manager->IsLoading()) || (links && links->IsAssigning())) {
    LoadedVisible = Value;
    return;
  }
  if (FVisible == Value) return;
  FVisible = Value;
  // At design time the lists take every link that has an item, visible or not, so there is nothing
  // to rebuild and no control to make or free.
  if (links && !links->IsDesigning()) {
    links->RebuildLinkLists();
    if (FItem && FItem->IsShownNow() && FVisible) {
      links->MoveInRecent(this, 0);
      if (BarControl()) {
        CreateControl();
        if (FControl) FControl->VisibleChanged();
      }
    } else {
      // A link that goes out of sight drops to the end of the recent order. Its control is told
      // before it is freed; afterwards there would be none to tell.
      links->MoveInRecent(this, links->RecentCount() - 1);
      if (FControl) FControl->VisibleChanged();
      FreeControl();
    }
  }
  Notify();
}

// --- Effective values ----------------------------------------------------------------------

String TdxBarItemLink::Caption() const {
  // A link without an item falls back to its user value even when no override is in force. Glyph
  // and GetPaintStyle follow the same rule.
  return FUserDefine.Contains(udCaption) || !FItem ? FUserCaption : FItem->Caption();
}

TBitmap* TdxBarItemLink::Glyph() const {
  return FUserDefine.Contains(udGlyph) || !FItem ? UserGlyph() : FItem->Glyph();
}

TdxBarPaintStyle TdxBarItemLink::GetPaintStyle() const {
  return FUserDefine.Contains(udPaintStyle) || !FItem ? FUserPaintStyle : FItem->PaintStyle();
}

// Only edit items lend their width to a link; for others the answer is 0 unless the user set a
// width.
int TdxBarItemLink::GetWidth() const {
  if (FUserDefine.Contains(udWidth)) return FUserWidth;
  return dynamic_cast<TdxCustomBarEdit*>(FItem) ? FItem->Width() : 0;
}

// Found by searching the list, so the answer is as fresh as the last RebuildLinkLists. -1 means
// not shown, or in no collection.
int TdxBarItemLink::GetShownIndex() const {
  TdxBarItemLinks* links = GetLinks();
  return links ? IndexIn(links->FShown, this) : -1;
}

int TdxBarItemLink::GetVisibleIndex() const {
  TdxBarItemLinks* links = GetLinks();
  return links ? IndexIn(links->FVisibleLinks, this) : -1;
}

// Outside a collection there is no order to look in; the link then reports the place that
// MoveToRecentIndex saved for it.
int TdxBarItemLink::GetRecentIndex() const {
  TdxBarItemLinks* links = GetLinks();
  return links ? IndexIn(links->FRecent, this) : FPendingRecentIndex;
}

// --- Recency -------------------------------------------------------------------------------

void TdxBarItemLink::SetRecencyAnew() {
  // A link flagged as recently used starts at the front with the manager's threshold as its use
  // count, the others at the end with 0. The order changes here but the lists are not rebuilt,
  // which is left to the caller.
  TdxBarItemLinks* links = GetLinks();
  TdxBarManager* manager = GetBarManager();
  if (FMostRecentlyUsed) {
    FUseCount = manager ? manager->RecentUseThreshold() : 0;
    if (links) links->MoveInRecent(this, 0);
  } else {
    FUseCount = 0;
    if (links) links->MoveInRecent(this, links->RecentCount() - 1);
    if (TCustomdxBarControl* bar = BarControl(); bar && GetShownIndex() >= 0) bar->Rebuild();
  }
}

// Counts a use of the link and of the menu links that led to it. Links whose item is not shown, or
// that are hidden themselves, are left alone. Without recent items the order and the count stay
// put, yet the climb to the menus above still takes place.
void TdxBarItemLink::MarkAsRecentlyUsed(bool CountUse) {
  if (!FItem || !FItem->IsShownNow() || !FVisible) return;
  TdxBarItemLinks* links = GetLinks();
  // Must be read before the move: MoveToRecentIndex rebuilds the lists, and the bar is rebuilt
  // below only for a link that was not shown before.
  const bool wasShown = GetShownIndex() >= 0;
  if (!links || links->UsesRecentItems()) {
    MoveToRecentIndex(0);
    if (CountUse) ++FUseCount;
  }
  if (!links || GetVisibleIndex() < 0) return;
  if (TCustomdxBarControl* bar = BarControl(); bar && !wasShown) bar->Rebuild();
  // The menus that led here were used as well; a chain of menus is short, a loop is cut.
  static int depth = 0;
  if (depth > 64) return;
  TdxBarItemLink* upward = UpwardLink(links);
  // A row standing for the link above it was counted there already.
  if (!upward || upward == this || upward == FOriginalLink) return;
  // The depth is shared by the whole chain of calls, and the guard lowers it on every way out, an
  // exception included.
  ++depth;
  TdxBarFinally back([] { --depth; });
  upward->MarkAsRecentlyUsed(CountUse);
}

// Positions past the end are cut to the last one; negative ones are ignored. In no collection the
// index is kept until TakePendingRecentIndex applies it.
void TdxBarItemLink::MoveToRecentIndex(int AIndex) {
  TdxBarItemLinks* links = GetLinks();
  if (!links) {
    FPendingRecentIndex = AIndex;
    return;
  }
  AIndex = std::min(AIndex, links->RecentCount() - 1);
  if (AIndex < 0 || AIndex == GetRecentIndex()) return;
  links->MoveInRecent(this, AIndex);
  links->RebuildLinkLists();
}

// The saved index is cleared before it is used, so it applies once. It is spent even if the link
// still belongs to no collection.
void TdxBarItemLink::TakePendingRecentIndex() {
  const int index = FPendingRecentIndex;
  FPendingRecentIndex = -1;
  if (index >= 0 && GetLinks()) MoveToRecentIndex(index);
}

void TdxBarItemLink::MoveToRecentEnd() {
  TdxBarItemLinks* links = GetLinks();
  if (!links) return;
  const bool wasShown = GetShownIndex() >= 0;
  MoveToRecentIndex(links->RecentCount() - 1);
  if (TCustomdxBarControl* bar = BarControl(); bar && wasShown) bar->Rebuild();
}

// The other link's position is an index into its own collection; MoveToRecentIndex cuts it to the
// length of this one.
void TdxBarItemLink::CopyUsageFrom(TdxBarItemLink* ALink) {
  if (!ALink) return;
  FUseCount = ALink->FUseCount;
  MoveToRecentIndex(ALink->GetRecentIndex());
}

// Decides by effective values but writes the stored flag of the next visible link. If this link
// begins a group and the next does not, the next gets the flag. Otherwise, if this is the first
// visible link and the next begins a group, the next loses it. The last visible link changes
// nothing.
void TdxBarItemLink::ToggleNextBeginGroup() {
  TdxBarItemLinks* links = GetLinks();
  if (!FItem || !links) return;
  const int visible = GetVisibleIndex();
  if (visible < 0 || visible + 1 >= links->GetVisibleLinkCount()) return;
  TdxBarItemLink* next = links->GetVisibleLink(visible + 1);
  if (BeginGroup() && !next->BeginGroup()) next->SetBeginGroup(true);
  else if (visible == 0 && next->BeginGroup()) next->SetBeginGroup(false);
}

// A digit must match the key exactly and with no shift keys left; FindLinkByAccelerator removes
// Alt beforehand. For other characters, VkKeyScanW returns the key in the low byte and the shift
// state in the high one. On a US layout "S" gives 0x0153, masked to 0x53, so upper and lower case
// match the same key.
bool TdxBarItemLink::MatchesAccelerator(uint16_t Key, TShiftState Shift) const {
  if (Shift.Contains(ssCtrl)) return false;
  const wchar_t ch = GetHotkey(Caption());
  if (ch == 0) return false;
  if (ch >= L'0' && ch <= L'9') return Key == ch && Shift.Empty();
  return Key == (VkKeyScanW(ch) & 0xFF);
}

// --- Assignment and form files -------------------------------------------------------------

void TdxBarItemLink::Assign(TPersistent* Source) {
  // The user values are copied straight into the fields first and come into force later through
  // SetUserDefine, once the item is in place.
  auto* source = dynamic_cast<TdxBarItemLink*>(Source);
  if (!source) return inherited::Assign(Source);
  Data = source->Data;
  FUserCaption = source->FUserCaption;
  if (FUserGlyph || source->FUserGlyph) UserGlyph()->Assign(source->UserGlyph());
  FUserPaintStyle = source->FUserPaintStyle;
  FUserWidth = source->FUserWidth;
  TdxBarItem* item = source->FItem;
  TdxBarManager* manager = GetBarManager();
  TComponent* owner = GetLinks() ? GetLinks()->GetLinksOwner() : nullptr;
  // While a form is being updated from its ancestor, the source's item belongs to the other form.
  // The item of the same name under this link's manager is taken instead, or null if there is
  // none.
  if (item && manager &&
      (manager->ComponentState().Contains(csUpdating) || (owner && owner->ComponentState().Contains(csUpdating))))
    item = manager->FindItemByName(item->Name());
  // Remembered before SetItem, which may delete this link. Afterwards the collection is asked
  // whether this pointer still stands at the old index, which needs no access to the link itself.
  TdxBarItemLinks* links = GetLinks();
  const int index = Index();
  SetItem(item);
  // A refused item has freed this link (and raised); nil left it as it was.
  if (links && (index >= links->Count() || links->Links(index) != this)) return;
  SetUserDefine(source->FUserDefine);
  // The effective value is copied, so a group start that the source took over from a link not
  // shown becomes a plain flag here.
  SetBeginGroup(source->BeginGroup());
  SetButtonGroup(source->FButtonGroup);
  SetDistributed(source->FDistributed);
  SetPosition(source->FPosition);
  SetViewLevels(source->FViewLevels);
  SetVisible(source->FVisible);
  FOriginalLink = source->GetOriginalLink();
  // Null unless a bar has set itself as the merging source. UnmergeLinks later finds the copies by
  // this mark.
  FMergeOrigin = GMergingSource;
}

// Items are compared by name where both links have one: the ancestor's link points to an item of
// the ancestor form, so the pointers would differ even when nothing was changed.
bool TdxBarItemLink::IsItemNameStored(TFiler* Filer) {
  auto* ancestor = dynamic_cast<TdxBarItemLink*>(Filer->Ancestor());
  if (!ancestor) return FItem != nullptr;
  if (!ancestor->FItem || !FItem) return ancestor->FItem != FItem;
  return ancestor->FItem->Name() != FItem->Name();
}

void TdxBarItemLink::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  static const String itemName = L"ItemName";  // made once: every link of a form file asks
  Filer->DefineProperty(itemName, TReaderProc(this, &TdxBarItemLink::ReadItemName),
                        TWriterProc(this, &TdxBarItemLink::WriteItemName), IsItemNameStored(Filer));
}

// Only the name is kept here, as the item may not have been read yet. ResolveLoadedItems looks it
// up later.
void TdxBarItemLink::ReadItemName(TReader* Reader) { FLoadedItemName = Reader->ReadString(); }

void TdxBarItemLink::WriteItemName(TWriter* Writer) { Writer->WriteString(FItem ? FItem->Name() : String()); }

// --- Item options --------------------------------------------------------------------------

TdxBarItemOptions::TdxBarItemOptions(TdxBarItemLinks* ALinks) : FLinks(ALinks) {
  // These values are just a start. As long as an option is not in FAssignedValues, its getter asks
  // the collection for the default at each call and leaves the field unused.
  int value = 0;
  FLinks->GetDefaultItemOption(ioShowDescriptions, value);
  FShowDescriptions = value != 0;
  FLinks->GetDefaultItemOption(ioShowShortCuts, value);
  FShowShortCuts = value != 0;
  FLinks->GetDefaultItemOption(ioSize, value);
  FSize = TdxBarMenuItemSize(value);
}

TPersistent* TdxBarItemOptions::GetOwner() { return FLinks; }

// The set of assigned values is copied along with the fields, bypassing the setters, so options
// the source left at their defaults remain unassigned here.
void TdxBarItemOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxBarItemOptions*>(Source);
  if (!source) return inherited::Assign(Source);
  FAssignedValues = source->FAssignedValues;
  FShowDescriptions = source->FShowDescriptions;
  FShowShortCuts = source->FShowShortCuts;
  FSize = source->FSize;
}

bool TdxBarItemOptions::ShowDescriptions() const {
  if (FAssignedValues.Contains(ioShowDescriptions)) return FShowDescriptions;
  int value = 0;
  FLinks->GetDefaultItemOption(ioShowDescriptions, value);
  return value != 0;
}

// Setting a value marks it as assigned even if it equals the default. From then on GetItemOption
// no longer takes it from the parent menu.
void TdxBarItemOptions::SetShowDescriptions(bool Value) {
  FShowDescriptions = Value;
  FAssignedValues.Include(ioShowDescriptions);
}

bool TdxBarItemOptions::ShowShortCuts() const {
  if (FAssignedValues.Contains(ioShowShortCuts)) return FShowShortCuts;
  int value = 0;
  FLinks->GetDefaultItemOption(ioShowShortCuts, value);
  return value != 0;
}

void TdxBarItemOptions::SetShowShortCuts(bool Value) {
  FShowShortCuts = Value;
  FAssignedValues.Include(ioShowShortCuts);
}

TdxBarMenuItemSize TdxBarItemOptions::Size() const {
  if (FAssignedValues.Contains(ioSize)) return FSize;
  int value = 0;
  FLinks->GetDefaultItemOption(ioSize, value);
  return TdxBarMenuItemSize(value);
}

void TdxBarItemOptions::SetSize(TdxBarMenuItemSize Value) {
  FSize = Value;
  FAssignedValues.Include(ioSize);
}

// --- Collection ----------------------------------------------------------------------------

TdxBarItemLinks::TdxBarItemLinks(TdxBarManager* ABarManager, IdxBarLinksOwner* AOwner)
    : TCollection(TdxBarItemLink::StaticClass()), FBarManager(ABarManager), FOwner(AOwner) {
  FItemOptions = std::make_unique<TdxBarItemOptions>(this);
}

TdxBarItemLinks::~TdxBarItemLinks() {
  // The flag makes Update return at once, and the bar control lets go of the links before they are
  // deleted. The update opened here is never closed, so that removing the links one by one does
  // not notify anyone of changes to the whole collection.
  FDestroying = true;
  if (FBarControl) FBarControl->SetItemLinks(nullptr);
  BeginUpdate();
  while (Count() > 0) delete Links(Count() - 1);
}

TPersistent* TdxBarItemLinks::GetOwner() { return GetLinksOwner(); }

bool TdxBarItemLinks::IsDesigning() const {
  return FBarManager && FBarManager->IsDesigning();
}

bool TdxBarItemLinks::IsCustomizingOrDesigning() const {
  return FBarManager && FBarManager->IsCustomizingOrDesigning();
}

// Asks the component that owns the links, not the manager, which can be loading at another time.
bool TdxBarItemLinks::IsOwnerLoading() const {
  TComponent* owner = GetLinksOwner();
  return owner && owner->ComponentState().Contains(csLoading);
}

void TdxBarItemLinks::BeginUpdate() { TCollection::BeginUpdate(); }

void TdxBarItemLinks::EndUpdate() { TCollection::EndUpdate(); }

TdxBarItemLink* TdxBarItemLinks::AddLink() { return static_cast<TdxBarItemLink*>(Add()); }

// A null item yields a link without an item. A refused one leaves no link behind, since SetItem
// frees it and raises, and the guard still closes the update.
TdxBarItemLink* TdxBarItemLinks::AddItem(TdxBarItem* AItem) {
  BeginUpdate();
  TdxBarFinally end([this] { EndUpdate(); });
  TdxBarItemLink* link = AddLink();
  link->SetItem(AItem);
  return link;
}

// The new item belongs to the given manager, or to the collection's own one if none is given. If
// the collection refuses it, the item is freed before the exception goes on.
TdxBarItemLink* TdxBarItemLinks::AddItemOfClass(TdxBarItemClass AItemClass, TdxBarManager* AManager) {
  if (!AManager) AManager = FBarManager;
  auto* item = static_cast<TdxBarItem*>(AItemClass->Create(AManager));
  try {
    return AddItem(item);
  } catch (...) {
    item->Free();
    throw;
  }
}

TdxBarItemLink* TdxBarItemLinks::InsertLink(int Index) { return static_cast<TdxBarItemLink*>(Insert(Index)); }

void TdxBarItemLinks::MoveLink(int From, int To) {
  if (From < 0 || From >= Count() || To < 0 || To >= Count() || From == To) return;
  BeginUpdate();
  TdxBarFinally end([this] { EndUpdate(); });
  Links(From)->SetIndex(To);
}

int TdxBarItemLinks::IndexOfLink(TdxBarItemLink* ALink) const {
  return ALink && ALink->Collection() == this ? ALink->Index() : -1;
}

// Compares exactly, letter case included, unlike the name table used for loading. The first link
// with a matching item wins.
int TdxBarItemLinks::IndexOfItemName(const String& AName) const {
  for (int i = 0; i < Count(); ++i)
    if (Links(i)->Item() && Links(i)->Item()->Name() == AName) return i;
  return -1;
}

// AIndex counts in the order without the link, because it is taken out first. Moving A to 2 in [A,
// B, C, D] gives [B, C, A, D]. A link that is not in the order is ignored, and the lists are left
// for the caller to rebuild.
void TdxBarItemLinks::MoveInRecent(TdxBarItemLink* ALink, int AIndex) {
  const int from = IndexIn(FRecent, ALink);
  if (from < 0) return;
  FRecent.erase(FRecent.begin() + from);
  AIndex = std::clamp(AIndex, 0, int(FRecent.size()));
  FRecent.insert(FRecent.begin() + AIndex, ALink);
}

// Each list narrows the one before: available links have an item that is shown, visible ones are
// not hidden themselves, and shown ones also pass the recent limit. At design time an item is all
// a link needs for the three of them.
void TdxBarItemLinks::RebuildLinkLists() {
  if (this == GDeferredRebuild) {
    GRebuildPending = true;
    return;
  }
  FAvailable.clear();
  FVisibleLinks.clear();
  FShown.clear();
  // Made at full size at once; they keep their room from one rebuild to the next.
  for (auto* list : {&FAvailable, &FVisibleLinks, &FShown}) list->reserve(size_t(Count()));
  const bool designing = IsDesigning();
  for (int i = 0; i < Count(); ++i) {
    TdxBarItemLink* link = Links(i);
    TdxBarItem* item = link->Item();
    if (!item || !(designing || item->IsShownNow())) continue;
    FAvailable.push_back(link);
    if (!(designing || link->Visible())) continue;
    FVisibleLinks.push_back(link);
    // A limit of -1 shows all visible links, 0 shows none, and a positive one is filled from the
    // recent order below.
    if (designing || FRecentLimit == -1) FShown.push_back(link);
  }
  if (!designing && FRecentLimit > 0) {
    for (TdxBarItemLink* link : FRecent) {
      if (int(FShown.size()) >= FRecentLimit) break;
      if (IndexIn(FVisibleLinks, link) >= 0) FShown.push_back(link);
    }
    // The links were picked by recency but are displayed in collection order. With A, B, C, D
    // visible, the recent order D, B, A, C and a limit of 2, D and B are picked and sorted back to
    // B, D.
    std::sort(FShown.begin(), FShown.end(), [this](TdxBarItemLink* A, TdxBarItemLink* B) {
      return IndexIn(FVisibleLinks, A) < IndexIn(FVisibleLinks, B);
    });
  }
  // Trailing separators and all but the last of adjacent ones go; a leading one stays.
  if (IsCustomizingOrDesigning() || UpdateCount() > 0) return;
  // Running from the back means an erase does not shift the places still to be looked at. From
  // [S1, A, S2, S3, B, S4], S4 goes as the last and S2 as the neighbour of S3, leaving [S1, A, S3,
  // B].
  for (int i = int(FShown.size()) - 1; i >= 0; --i) {
    TdxBarItemLink* link = FShown[size_t(i)];
    if (!IsSeparator(link)) continue;
    if (i == int(FShown.size()) - 1 || IsSeparator(FShown[size_t(i + 1)])) {
      FShown.erase(FShown.begin() + i);
      // A dropped separator leaves the visible list as well, so that indexes counted there skip
      // it. It remains in FAvailable.
      FVisibleLinks.erase(std::remove(FVisibleLinks.begin(), FVisibleLinks.end(), link), FVisibleLinks.end());
    }
  }
}

// True for any owner that is not a TdxBar.
bool TdxBarItemLinks::AllLinksFit() const { return dynamic_cast<TdxBar*>(GetLinksOwner()) == nullptr; }


// A sub-menu uses recent items only if the menu it opened from does, and so on upwards. The test
// against this keeps a bar that is its own parent from asking itself for ever.
bool TdxBarItemLinks::UsesRecentItems() const {
  if (!FBarManager || FBarManager->GetEffectiveStyle() == bmsStandard || !FUseRecentItems) return false;
  TCustomdxBarControl* parent = FBarControl ? FBarControl->ParentBar() : nullptr;
  return !parent || !parent->ItemLinks() || parent->ItemLinks() == this || parent->ItemLinks()->UsesRecentItems();
}

void TdxBarItemLinks::SetUseRecentItems(bool Value) {
  if (FUseRecentItems == Value) return;
  FUseRecentItems = Value;
  RebuildLinkLists();
}

// Tells how many places at the front of the recent order are to be shown; -1 stands for all,
// either because recent items are off or because nothing would be left out.
int TdxBarItemLinks::GetRecentLinkCount() const {
  if (!UsesRecentItems()) return -1;
  int lowest = INT_MAX, highest = 0;
  for (TdxBarItemLink* link : FVisibleLinks) {
    lowest = std::min(lowest, link->UseCount());
    highest = std::max(highest, link->UseCount());
  }
  // Without visible links the minimum would still be INT_MAX and spoil the arithmetic below.
  if (FVisibleLinks.empty()) lowest = 0;
  // With use counts from 2 to 12 and a percentage of 80, the threshold is 2 + 10 * 20 / 100 = 4.
  const int threshold = lowest + MulDiv(highest - lowest, 100 - FBarManager->MostRecentItemsPercents(), 100);
  const int visible = GetVisibleLinkCount();
  int answer = 0;
  // Searches back for the last place that reaches the threshold. With a threshold of 4 and counts
  // 12, 3, 5, 2, 2 in recent order, it stops at the 5 and answers 3. The link with 3 uses is
  // included because it stands in front of that place.
  for (int i = std::min(visible, RecentCount()) - 1; i >= 0; --i)
    if (FRecent[size_t(i)]->UseCount() >= threshold) {
      answer = i + 1;
      break;
    }
  return answer == visible ? -1 : answer;
}

// The former limit is saved even when the new one is the same, so each call can be paired with
// RestoreRecentLinkLimit. One value is kept: a second call overwrites what the first one saved.
void TdxBarItemLinks::SetRecentLinkLimit(int N) {
  if (!UsesRecentItems()) N = -1;
  FSavedRecentLimit = FRecentLimit;
  if (N == FRecentLimit) return;
  FRecentLimit = N;
  RebuildLinkLists();
}

void TdxBarItemLinks::RestoreRecentLinkLimit() {
  FRecentLimit = FSavedRecentLimit;
  RebuildLinkLists();
}

void TdxBarItemLinks::GetDefaultItemOption(TdxBarItemOptionValue Option, int& Value) {
  switch (Option) {
    case ioShowDescriptions: Value = 0; break;
    case ioShowShortCuts: Value = 1; break;
    default: Value = misNormal; break;
  }
}

// A sub-menu takes the options it does not set itself from the menu it opened from.
void TdxBarItemLinks::GetItemOption(TdxBarItemOptionValue Option, int& Value) {
  TCustomdxBarControl* parent = FBarControl ? FBarControl->ParentBar() : nullptr;
  if (!FItemOptions->AssignedValues().Contains(Option) && parent && parent->ItemLinks() &&
      parent->ItemLinks() != this) {
    // Guards against menus that name each other as parent. Past 64 steps the search ends and the
    // options of the collection reached then decide.
    static int depth = 0;
    if (depth < 64) {
      ++depth;
      TdxBarFinally back([] { --depth; });
      return parent->ItemLinks()->GetItemOption(Option, Value);
    }
  }
  switch (Option) {
    case ioShowDescriptions: Value = FItemOptions->ShowDescriptions(); break;
    case ioShowShortCuts: Value = FItemOptions->ShowShortCuts(); break;
    default: Value = FItemOptions->Size(); break;
  }
}

bool TdxBarItemLinks::ShowDescriptions() {
  int value = 0;
  GetItemOption(ioShowDescriptions, value);
  return value != 0;
}

bool TdxBarItemLinks::ShowShortCuts() {
  int value = 0;
  GetItemOption(ioShowShortCuts, value);
  return value != 0;
}

TdxBarMenuItemSize TdxBarItemLinks::GetMenuItemSize() {
  int value = 0;
  GetItemOption(ioSize, value);
  return TdxBarMenuItemSize(value);
}

// A collection without an owner accepts any item.
bool TdxBarItemLinks::CanContainItem(TdxBarItem* AItem, String& AErrorText) {
  return !FOwner || FOwner->CanContainItem(AItem, AErrorText);
}

void TdxBarItemLinks::UpdateActions() {
  for (int i = 0; i < Count(); ++i)
    if (TdxBarItem* item = Links(i)->Item())
      if (item->ActionLink()) item->ActionLink()->Update();
}

// The actions are updated first, so that the items judge the key by their current state. Available
// links are asked, not just visible ones: the shortcut of a link hidden on its bar still works.
bool TdxBarItemLinks::HandleShortCut(uint16_t AShortCut) {
  if (AShortCut == 0) return false;
  UpdateActions();
  // Walks over a copy, because a handler may cause RebuildLinkLists, which clears FAvailable in
  // the middle of the loop.
  for (TdxBarItemLink* link : std::vector<TdxBarItemLink*>(FAvailable))
    if (link->Item() && link->Item()->HandleShortCut(AShortCut)) return true;
  return false;
}

// Alt belongs to the way an accelerator is pressed; left in, it would keep digits from matching,
// as they demand an empty shift state.
TdxBarItemLink* TdxBarItemLinks::FindLinkByAccelerator(uint16_t Key, TShiftState Shift, TdxBarItemLink* AStartLink) {
  Shift.Exclude(ssAlt);
  return FindLinkByAcceleratorFrom(Key, Shift, AStartLink);
}


TdxBarItemLink* TdxBarSubMenuControlItemLinks::FindLinkByAcceleratorFrom(uint16_t Key, TShiftState Shift,
                                                                         TdxBarItemLink* ALink) {
  const int count = GetVisibleLinkCount();
  if (count == 0) return nullptr;
  // The search begins behind ALink, wraps around and tries ALink itself last. With four visible
  // links and ALink at 2, the order is 3, 0, 1, 2, so pressing the same key again walks through
  // links that share an accelerator.
  const int start = ALink ? std::max(ALink->GetVisibleIndex(), 0) : 0;
  int i = start;
  do {
    i = (i + 1) % count;
    TdxBarItemLink* link = GetVisibleLink(i);
    if (link->Item()->CanActivateByAccelerator(link) && link->MatchesAccelerator(Key, Shift)) return link;
  } while (i != start);
  return nullptr;
}


TdxBarItemLink* TdxBarItemLinks::GetFirstSelectableLink() {
  for (int i = 0; i < GetFittingLinkCount(); ++i)
    if (IsSelectable(GetShownLink(i))) return GetShownLink(i);
  return nullptr;
}

TdxBarItemLink* TdxBarItemLinks::GetLastSelectableLink() {
  for (int i = GetFittingLinkCount() - 1; i >= 0; --i)
    if (IsSelectable(GetShownLink(i))) return GetShownLink(i);
  return nullptr;
}

TdxBarItemLink* TdxBarItemLinks::GetNextSelectableLink(TdxBarItemLink* ALink, bool AnyLink) {
  if (!ALink) return GetFirstSelectableLink();
  const int count = GetFittingLinkCount(), start = ALink->GetShownIndex();
  if (count == 0) return nullptr;
  // Starts behind ALink and wraps around without returning ALink itself. With four links and a
  // start of 2, it tries 3, 0, 1. A link that is not shown has a start of -1, so the walk begins
  // at 0 and the test inside ends it after the last link.
  for (int i = (start + 1) % count; i != start && i >= 0; i = (i + 1) % count) {
    if (AnyLink || IsSelectable(GetShownLink(i))) return GetShownLink(i);
    if (start < 0 && i == count - 1) break;
  }
  return nullptr;
}

TdxBarItemLink* TdxBarItemLinks::GetPrevSelectableLink(TdxBarItemLink* ALink, bool AnyLink) {
  if (!ALink) return GetLastSelectableLink();
  const int count = GetFittingLinkCount(), start = ALink->GetShownIndex();
  if (count == 0) return nullptr;
  // Adding count keeps the remainder from going negative: from the first of four links, the step
  // is (0 - 1 + 4) % 4 = 3, the last one.
  for (int i = (start - 1 + count) % count; i != start && i >= 0; i = (i - 1 + count) % count) {
    if (AnyLink || IsSelectable(GetShownLink(i))) return GetShownLink(i);
    if (start < 0 && i == 0) break;
  }
  return nullptr;
}

// Looks through the items that own links themselves, down to any depth up to 64. Beyond that the
// answer is true, so a loop of menus counts as containing the owner. A null owner is contained in
// nothing.
bool TdxBarItemLinks::ContainsLinksOwner(IdxBarLinksOwner* AOwner, int ADepth) const {
  if (!AOwner || ADepth > 64) return ADepth > 64;
  if (AOwner->GetItemLinks() == this) return true;
  for (int i = 0; i < Count(); ++i) {
    auto* owner = dynamic_cast<IdxBarLinksOwner*>(Links(i)->Item());
    if (!owner) continue;
    if (owner == AOwner) return true;
    if (owner->GetItemLinks() && owner->GetItemLinks()->ContainsLinksOwner(AOwner, ADepth + 1)) return true;
  }
  return false;
}

// --- Loaded state --------------------------------------------------------------------------

namespace {

// The manager's items by name, ignoring case as SameText does: a table of
// open addressing, made in one allocation. Of two items with one name, the
// first in the list wins.
class TItemNameTable {
 public:
  explicit TItemNameTable(TdxBarManager* AManager) {
    const int count = AManager ? AManager->ItemCount() : 0;
    // The size is a power of two, so a mask can replace the division, and at least twice the item
    // count: 100 items lead to 256 slots. The free slots are what ends the search in Slot when a
    // name is not there.
    size_t size = 16;
    while (size < size_t(count) * 2) size *= 2;
    FSlots.assign(size, nullptr);
    for (int i = 0; i < count; ++i) {
      TdxBarItem* item = AManager->Items(i);
      if (item->Name().empty()) continue;
      TdxBarItem*& slot = Slot(item->Name());
      if (!slot) slot = item;
    }
  }
  TdxBarItem* Find(const String& AName) { return AName.empty() ? nullptr : Slot(AName); }

 private:
  // The slot of the item with this name, or the empty slot where it would go.
  TdxBarItem*& Slot(const String& AName) {
    const size_t mask = FSlots.size() - 1;
    // Goes on to the next slot, wrapping at the end, until it meets the name or a gap. Names are
    // read from the items themselves, so the table is valid only while those items live and keep
    // their names.
    for (size_t i = vamire_detail::SameTextHash(AName) & mask;; i = (i + 1) & mask)
      if (!FSlots[i] || SameText(FSlots[i]->Name(), AName)) return FSlots[i];
  }
  std::vector<TdxBarItem*> FSlots;
};

// The table the collections of one manager share while it resolves its loaded
// links (TdxBarSharedItemNames); made again when its items changed meanwhile.
TdxBarManager* GSharedNamesManager = nullptr;
std::optional<TItemNameTable> GSharedNames;
// The first counts changes to item names, the second holds the count at which the shared table was
// made. If they differ, the table is out of date.
unsigned GItemNamesStamp = 0, GSharedNamesStamp = 0;

// Gives null unless a TdxBarSharedItemNames is open for this very manager; the caller then makes a
// table of its own.
TItemNameTable* SharedItemNames(TdxBarManager* AManager) {
  if (!AManager || AManager != GSharedNamesManager) return nullptr;
  if (!GSharedNames || GSharedNamesStamp != GItemNamesStamp) {
    GSharedNames.emplace(AManager);
    GSharedNamesStamp = GItemNamesStamp;
  }
  return &*GSharedNames;
}

}  // namespace

// The shared table holds pointers sorted in by name. A call here after an item is added, freed or
// renamed makes the next SharedItemNames build it anew.
void dxBarItemNamesChanged() { ++GItemNamesStamp; }

// Scopes may be nested but must close in reverse order, as each puts back the manager it found.
// The table is dropped at both ends, since it holds the items of one manager; an outer scope makes
// its own again when needed.
TdxBarSharedItemNames::TdxBarSharedItemNames(TdxBarManager* AManager)
    : FPrevious(std::exchange(GSharedNamesManager, AManager)) {
  GSharedNames.reset();
}

TdxBarSharedItemNames::~TdxBarSharedItemNames() {
  GSharedNamesManager = FPrevious;
  GSharedNames.reset();
}

// Turns the names read from the form file into items and then applies the rest of the loaded
// state. A name that is not found leaves its link in place without an item.
void TdxBarItemLinks::ResolveLoadedItems() {
  std::optional<TItemNameTable> own;
  TItemNameTable* shared = SharedItemNames(FBarManager);
  TItemNameTable& byName = shared ? *shared : own.emplace(FBarManager);
  BeginUpdate();
  {
    TdxBarFinally end([this] { EndUpdate(); });
    const TDeferredRebuild once(this, !FBarControl && FBarManager && FBarManager->IsLoadingOrInLoaded());
    for (int i = Count() - 1; i >= 0; --i) {
      // Setting an item can run handlers that remove further links, so the index is checked
      // against the current count at each step.
      if (i >= Count()) continue;
      TdxBarItemLink* link = Links(i);
      // The name is taken out of the link, so a second pass does not set the same item again.
      const String name = std::move(link->FLoadedItemName);
      link->FLoadedItemName.clear();
      if (TdxBarItem* item = byName.Find(name)) link->SetItem(item);
    }
  }
  // Done after the update is closed: RebuildLinkLists leaves superfluous separators in while an
  // update is open.
  ApplyLoadedState(true);
}

// The order of the steps matters. SetVisible may move links within the recent order, so the stored
// positions are put in after it, and the lists are rebuilt last from the finished order.
void TdxBarItemLinks::ApplyLoadedState(bool WithVisibility) {
  {
    TDeferredRebuild once(this, !FBarControl && FBarManager && FBarManager->IsLoadingOrInLoaded());
    // Every link with an item takes its recent place anew, from the last link
    // to the first (SetRecencyAnew). With no bar control to tell and every link
    // in the recent order, in one pass: the most recently used in link order,
    // then the links without an item as they stood, then the others from the
    // last link back.
    if (FBarControl || FRecent.size() != size_t(Count())) {
      // From the back, since each recently used link is moved to the front: the first link of the
      // collection is moved last and ends up foremost.
      for (int i = Count() - 1; i >= 0; --i)
        if (Links(i)->Item()) Links(i)->SetRecencyAnew();
    } else {
      const int threshold = FBarManager ? FBarManager->RecentUseThreshold() : 0;
      std::vector<TdxBarItemLink*> order, last;
      order.reserve(FRecent.size());
      for (int i = 0; i < Count(); ++i) {
        TdxBarItemLink* link = Links(i);
        if (!link->Item()) continue;
        link->FUseCount = link->FMostRecentlyUsed ? threshold : 0;
        (link->FMostRecentlyUsed ? order : last).push_back(link);
      }
      for (TdxBarItemLink* link : FRecent)
        if (!link->Item()) order.push_back(link);
      // For A and C recently used and B and D not, the loop above would give [A, C, D, B]. Here
      // order holds A, C and last holds B, D, which is appended in reverse for the same result.
      order.insert(order.end(), last.rbegin(), last.rend());
      FRecent = std::move(order);
    }
    if (WithVisibility)
      for (int i = 0; i < Count(); ++i) Links(i)->SetVisible(Links(i)->LoadedVisible);
    // Stored recent positions from the front; of two links given one position, the first goes first.
    std::vector<TdxBarItemLink*> placed;
    // A stored position outside the current count is passed over, and the link keeps the place it
    // has just been given.
    for (int i = 0; i < Count(); ++i)
      if (Links(i)->LoadedRecentIndex >= 0 && Links(i)->LoadedRecentIndex < Count()) placed.push_back(Links(i));
    std::stable_sort(placed.begin(), placed.end(), [](TdxBarItemLink* A, TdxBarItemLink* B) {
      return A->LoadedRecentIndex < B->LoadedRecentIndex;
    });
    // Placed by rising position, so inserting a link does not push those placed before it off
    // their places. Resetting LoadedRecentIndex lets each stored position apply once.
    for (TdxBarItemLink* link : placed) {
      link->FUseCount = link->LoadedUseCount;
      MoveInRecent(link, link->LoadedRecentIndex);
      link->LoadedRecentIndex = -1;
    }
    once.Drop();  // rebuilt below in any case
  }
  RebuildLinkLists();
  if (FBarControl) FBarControl->Rebuild();
}

// Brings the visible links to the front of the recent order and keeps the sequence within both
// groups. In [A, x, B, y, C] with x and y hidden, first is 1; B moves to 1 and C to 2, which gives
// [A, B, C, x, y].
void TdxBarItemLinks::MoveHiddenToRecentEnd() {
  int first = -1;
  for (int i = 0; i < RecentCount(); ++i)
    if (IndexIn(FVisibleLinks, FRecent[size_t(i)]) < 0) {
      first = i;
      break;
    }
  if (first < 0) return;
  // Collected before anything moves, because MoveInRecent reorders the very list being read.
  std::vector<TdxBarItemLink*> later;
  for (int i = first + 1; i < RecentCount(); ++i)
    if (IndexIn(FVisibleLinks, FRecent[size_t(i)]) >= 0) later.push_back(FRecent[size_t(i)]);
  for (TdxBarItemLink* link : later) MoveInRecent(link, first++);
}

// --- Collection notifications --------------------------------------------------------------

void TdxBarItemLinks::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  inherited::Notify(Item, Action);
}

// A null Item means that the collection as a whole changed: the lists and the bar are rebuilt and
// OnChange is raised. A given Item means a change of that one link, which ends with its change
// event and leaves the lists as they are.
void TdxBarItemLinks::Update(TCollectionItem* Item) {
  // A collection going away lists nothing more: every link that leaves it takes
  // itself out of the lists, and nothing shows them again.
  TComponent* owner = GetLinksOwner();
  if (FDestroying || (owner && owner->ComponentState().Contains(csDestroying))) return;
  // Links read from a form file are listed once their items are resolved.
  if (!Item && !IsOwnerLoading()) RebuildLinkLists();
  inherited::Update(Item);
  if (FBarManager) FBarManager->NotifyModified();
  if (Item) return RaiseItemLinkChange(static_cast<TdxBarItemLink*>(Item));
  if (FBarControl && FBarControl->Enabled()) FBarControl->Rebuild();
  if (OnChange) OnChange(this);
}

void TdxBarItemLinks::Assign(TPersistent* Source) {
  if (!dynamic_cast<TdxBarItemLinks*>(Source)) return inherited::Assign(Source);
  // A maximized document's system menu is the manager's, not the source's: it stays first.
  TdxBarItem* systemMenu = Count() > 0 ? dynamic_cast<TSystemMenuSubItem*>(Links(0)->Item()) : nullptr;
  // While this is set, SetVisible of the copied links only fills LoadedVisible.
  FAssigning = true;
  {
    // Runs on an exception too. The flag must be cleared before the loop, or SetVisible would park
    // the values again. The inherited Assign removes the old links, so the system menu item gets a
    // new link, which is moved to the front.
    TdxBarFinally done([this, systemMenu] {
      FAssigning = false;
      for (int i = 0; i < Count(); ++i) Links(i)->SetVisible(Links(i)->LoadedVisible);
      if (systemMenu) AddItem(systemMenu)->SetIndex(0);
    });
    inherited::Assign(Source);
  }
}

// --- Merging -------------------------------------------------------------------------------

void TdxBarItemLinks::MergeLinks(TdxBarItemLinks* ASource) {
  // Merging works in three stages for each source link: find a kind and a place, let the manager's
  // handler see them, then check both again before acting. Source links without an item are passed
  // over.
  if (!ASource) return;
  for (int s = 0; s < ASource->Count(); ++s) {
    TdxBarItemLink* source = ASource->Links(s);
    TdxBarItem* item = source->Item();
    if (!item) continue;
    TdxBarItemMergeKind kind = item->MergeKind();
    int pos = -1;
    if (kind != mkNone) {
      // Looks for the last link here with the same effective caption. Both items must agree to the
      // merge, as CanMergeWith is asked in each direction.
      if (kind == mkMergeByCaption)
        for (int i = Count() - 1; i >= 0 && pos < 0; --i) {
          TdxBarItem* other = Links(i)->Item();
          if (other && other->MergeKind() == mkMergeByCaption && Links(i)->Caption() == source->Caption() &&
              other->CanMergeWith(item) && item->CanMergeWith(other))
            pos = i;
        }
      if (pos < 0) {
        // Without a partner the link is added behind the last one with the highest merge order not
        // above its own. For orders 0, 10, 10, 20 and a new 10, best ends at 2 and the place is 3.
        // If all are higher, best stays -1 and the link goes to the front.
        int best = -1;
        for (int i = 0; i < Count(); ++i) {
          TdxBarItem* other = Links(i)->Item();
          if (!other || other->MergeOrder() > item->MergeOrder()) continue;
          if (best < 0 || other->MergeOrder() >= Links(best)->Item()->MergeOrder()) best = i;
        }
        pos = best + 1;
        kind = mkAdd;
      }
    }
    if (FBarManager && FBarManager->OnMergeItemLink)
      FBarManager->OnMergeItemLink(FBarManager, this, ASource, source, kind, pos);
    // A place or partner that does not hold after the event turns the kind into mkNone, and the
    // link is skipped instead of being put somewhere else.
    if (pos < 0) kind = mkNone;
    else if (kind == mkMergeByCaption &&
             (pos >= Count() || !Links(pos)->Item() || !Links(pos)->Item()->CanMergeWith(item) ||
              !item->CanMergeWith(Links(pos)->Item())))
      kind = mkNone;
    else if (kind == mkAdd && pos > Count())
      kind = mkNone;
    if (kind == mkMergeByCaption) {
      // No link is added in this case: the contents of the source's sub-menu are merged into the
      // one already here, by the same rules.
      TdxBarItemLinks* target = Links(pos)->Item()->SubItemLinks();
      if (target && item->SubItemLinks()) target->MergeLinks(item->SubItemLinks());
    } else if (kind == mkAdd) {
      // Assign records the merging source in the copy, which is how UnmergeLinks recognises it.
      // The source link stays in its own collection.
      InsertLink(pos)->Assign(source);
    }
  }
}

// Undoes MergeLinks for one bar, or for all of them if ABar is null. Links that stay are searched
// for sub-menus, because a merge by caption puts its copies there.
void TdxBarItemLinks::UnmergeLinks(TdxBar* ABar) {
  for (int i = Count() - 1; i >= 0; --i) {
    // Deleting a link may take others with it, so the index can lie past the end by the next turn.
    if (i >= Count()) continue;
    TdxBarItemLink* link = Links(i);
    if (link->MergeOrigin() && (!ABar || link->MergeOrigin() == ABar)) delete link;
    else if (link->Item() && link->Item()->SubItemLinks()) link->Item()->SubItemLinks()->UnmergeLinks(ABar);
  }
}

// The unit-wide merging source, set by a bar while its links are merged.
void dxBarSetMergingSource(TdxBar* ABar) { GMergingSource = ABar; }
