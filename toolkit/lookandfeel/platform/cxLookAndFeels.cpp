/*
 * Works out which painter a look-and-feel draws with and passes changes down from the root to its
 * followers. A setter stores the value in FOwnValues, and Changed then recomputes FCurrent from
 * own and master values, picks the painter and calls MasterChanged on the listeners, which do the
 * same one level down. System colour changes take another path: the hidden window's message goes
 * through NotifyAll to the notifier held by each look-and-feel. The root, the skin flag, the
 * controller count and the palette listener are globals, and cxLookAndFeels_Initialize must run
 * before a look-and-feel can find a root to follow.
 */
#include "cxLookAndFeels.h"

#include <algorithm>

#include "BroadcastListener.h"
#include "cxLookAndFeelPainters_native_win.h"
#include "cxLookAndFeelPainters_ultraflat_win.h"
#include "dxOffice11_win.h"

namespace {

TcxLookAndFeel* GRoot = nullptr;
bool GUseSkins = true;
int GControllerCount = 0;
// Shared by the listener lists of all look-and-feels and not restarted by
// cxLookAndFeels_Initialize, so an object that leaves a list and comes back gets a higher number
// than its old entry had.
std::uint64_t GNextListenerSerial = 1;
TcxSystemPaletteChangedListener* GPaletteListener = nullptr;
TSystemPaletteChangedNotifier* GPaintersNotifier = nullptr;

IcxLookAndFeelListener* ListenerOf(TObject* AObject) {
  void* intf = nullptr;
  if (!AObject || !AObject->GetInterface(IcxLookAndFeelListener::IID, &intf)) return nullptr;
  return static_cast<IcxLookAndFeelListener*>(intf);
}

bool IsController(IcxLookAndFeelListener* AListener) {
  TObject* object = AListener->GetListenerObject();
  return object && object->InheritsFrom(TcxLookAndFeelController::StaticClass());
}

}  // namespace

// --- System colour changes ----------------------------------------------------------------
TcxSystemPaletteChangedNotifier::TcxSystemPaletteChangedNotifier(bool AIsPrimary) : FIsPrimary(AIsPrimary) {
  // The first notifier creates the shared listener; the destructor below deletes it again when
  // Remove reports both lists empty.
  if (!GPaletteListener) GPaletteListener = new TcxSystemPaletteChangedListener();
  GPaletteListener->Add(this);
}

TcxSystemPaletteChangedNotifier::~TcxSystemPaletteChangedNotifier() {
  if (GPaletteListener && GPaletteListener->Remove(this)) {
    delete GPaletteListener;
    GPaletteListener = nullptr;
  }
}

void TcxSystemPaletteChangedNotifier::NotifyPaletteChanged() {
  if (OnPaletteChanged) OnPaletteChanged(this);
}

// Does not call the base method, so OnPaletteChanged is not raised for this type.
void TSystemPaletteChangedNotifier::NotifyPaletteChanged() { cxLookAndFeelPaintersPaletteChanged(); }

TcxSystemPaletteChangedListener::TcxSystemPaletteChangedListener() {
  // The destructor has to pass the same object and method to RemoveBroadcastHandler, and its
  // Office11ColorsRelease pairs with the Office11ColorsAddRef here.
  AddBroadcastHandler(TWndMethod(this, &TcxSystemPaletteChangedListener::WndProc));
  FWindowHandle = BroadcastListenerWindow();
  Office11ColorsAddRef();
}

TcxSystemPaletteChangedListener::~TcxSystemPaletteChangedListener() {
  RemoveBroadcastHandler(TWndMethod(this, &TcxSystemPaletteChangedListener::WndProc));
  Office11ColorsRelease();
}

// FNextSerial only grows and entries go in at the end, so both lists stay sorted by serial, which
// the binary search in IsListed depends on.
void TcxSystemPaletteChangedListener::Add(TcxSystemPaletteChangedNotifier* ANotifier) {
  (ANotifier->IsPrimary() ? FPrimary : FOrdinary).push_back(TEntry{ANotifier, FNextSerial++});
}

bool TcxSystemPaletteChangedListener::Remove(TcxSystemPaletteChangedNotifier* ANotifier) {
  for (std::vector<TEntry>* list : {&FPrimary, &FOrdinary})
    std::erase_if(*list, [ANotifier](const TEntry& e) { return e.Notifier == ANotifier; });
  return FPrimary.empty() && FOrdinary.empty();
}

bool TcxSystemPaletteChangedListener::IsListed(const TEntry& AEntry) const {
  // Each list is sorted by serial, as the look-and-feels' listener lists are.
  for (const std::vector<TEntry>* list : {&FPrimary, &FOrdinary}) {
    // With serials 1, 4, 7 a search for 4 lands on 4 and matches. Once 4 has been removed it lands
    // on 7, the serials differ and the entry counts as gone.
    auto it = std::lower_bound(list->begin(), list->end(), AEntry.Serial,
                               [](const TEntry& e, std::uint64_t serial) { return e.Serial < serial; });
    if (it != list->end() && it->Serial == AEntry.Serial && it->Notifier == AEntry.Notifier) return true;
  }
  return false;
}

void TcxSystemPaletteChangedListener::NotifyAll() {
  // Comes before the notifiers are told, so that what they recompute can already use the refreshed
  // Office colours.
  Office11ColorsRefresh();
  // Copies of both lists, walked last to first; the listener itself may go
  // with the last notifier, so its presence is checked before each call.
  std::vector<TEntry> snapshot(FOrdinary.begin(), FOrdinary.end());
  // Primary entries go behind the ordinary ones because the walk is backwards: ordinary O1, O2 and
  // primary P1, P2 are told in the order P2, P1, O2, O1.
  snapshot.insert(snapshot.end(), FPrimary.begin(), FPrimary.end());
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    // The global must be compared first. If the last notifier deleted this listener, IsListed
    // would read members of a freed object; the snapshot is a local and outlives it.
    if (GPaletteListener != this || !IsListed(*it)) continue;
    it->Notifier->NotifyPaletteChanged();
  }
}

void TcxSystemPaletteChangedListener::WndProc(TMessage& Message) {
  if (Message.Msg != WM_SYSCOLORCHANGE) return;
  // An exception from a notifier is kept out of the window's message handling, but it ends the
  // round: the notifiers not yet reached are not told of this change.
  try {
    NotifyAll();
  } catch (...) {
    HandleCallbackException(this);
  }
}

TcxSystemPaletteChangedListener* SystemPaletteChangedListener() { return GPaletteListener; }

// --- Look-and-feel ------------------------------------------------------------------------
TcxLookAndFeel::TcxLookAndFeel(TPersistent* AOwner) : TcxLookAndFeel(AOwner, false) {}

TcxLookAndFeel::TcxLookAndFeel(TPersistent* AOwner, bool AIsRoot) : TcxInterfacedPersistent(AOwner) {
  FIsRoot = AIsRoot;
  // The root skips CalcCurrentState, so its first state is simply the defaults of
  // TcxLookAndFeelData: lfUltraFlat, NativeStyle on, no skin.
  FCurrent = FOwnValues;
  FPaletteNotifier = std::make_unique<TcxSystemPaletteChangedNotifier>(false);
  FPaletteNotifier->OnPaletteChanged = TNotifyEvent(this, &TcxLookAndFeel::PaletteChanged);
  if (!FIsRoot && GRoot) {
    GRoot->AddChangeListener(this);
    CalcCurrentState();
  }
  // Comes last because the choice reads FCurrent.NativeStyle, FCurrentSkinPainter and
  // FCurrent.Kind, which CalcCurrentState may just have replaced.
  FCurrent.Painter = GetPainterForThemeObjects({});
}

TcxLookAndFeel::~TcxLookAndFeel() {
  if (TcxExtendedStylePainters* registry = ExtendedStylePainterRegistry()) registry->DetachListener(this);
  // Dropped before the followers are told, so that no system colour change can reach a
  // half-destroyed object.
  FPaletteNotifier.reset();
  // While this is set, Changed returns at once and AddChangeListener takes no new followers.
  FDestroying = true;
  const std::vector<TListenerEntry> snapshot = FChangeListeners;
  for (const TListenerEntry& entry : snapshot)
    if (IsListed(entry))
      if (IcxLookAndFeelListener* listener = ListenerOf(entry.Object)) listener->MasterDestroying(this);
  FDestroying = false;
  FChangeListeners.clear();
  // Master is null for the root, so the root has nothing to leave here. GRoot is cleared only
  // after that, which means followers being told of the root's end can still reach it.
  if (TcxLookAndFeel* master = Master()) master->RemoveChangeListener(this);
  if (FIsRoot && GRoot == this) GRoot = nullptr;
}

// ListenerOf depends on this answer: an object whose GetInterface does not know
// IcxLookAndFeelListener is turned away by AddChangeListener.
bool TcxLookAndFeel::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxLookAndFeelListener, IcxExtendedStylePaintersListener>(this, iid, obj) ||
         inherited::GetInterface(iid, obj);
}

void TcxLookAndFeel::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxLookAndFeel*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The old state is kept before anything is copied, so that CheckStateChanges can report all
  // differences in a single notification instead of one for each value.
  RememberState();
  FOwnValues.Kind = source->FOwnValues.Kind;
  FOwnValues.NativeStyle = source->FOwnValues.NativeStyle;
  FOwnValues.SkinName = source->FOwnValues.SkinName;
  FAssignedValues = source->FAssignedValues;
  // May be refused, for instance when the source follows this object or when this is the root. The
  // copied values still stand and the present master is kept.
  DoSetMaster(source->Master());
  CheckStateChanges();
}

void TcxLookAndFeel::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  Filer->DefineProperty(L"SkinName", TReaderProc(this, &TcxLookAndFeel::LoadSkinNameProperty),
                        TWriterProc(this, &TcxLookAndFeel::SaveSkinNameProperty),
                        FAssignedValues.Contains(lfvSkinName) && FCurrent.SkinName.empty());
}

// Reading through the setter marks lfvSkinName as assigned, so an empty name that was streamed
// goes on hiding the master's skin.
void TcxLookAndFeel::LoadSkinNameProperty(TReader* Reader) { SetSkinName(Reader->ReadString()); }
void TcxLookAndFeel::SaveSkinNameProperty(TWriter* Writer) { Writer->WriteString(FCurrent.SkinName); }

void TcxLookAndFeel::SetAssignedValues(TcxLookAndFeelValues Value) {
  if (Value == FAssignedValues) return;
  RememberState();
  // Removing a flag leaves the value in FOwnValues, and setting the flag again brings it back.
  // With lfOffice11 assigned here and lfFlat in the master, clearing the set makes lfFlat
  // effective and reports lfvKind.
  FAssignedValues = Value;
  CheckStateChanges();
}

void TcxLookAndFeel::SetKind(TcxLookAndFeelKind Value) {
  const TcxLookAndFeelKind previous = FCurrent.Kind;
  // The flag is set even when the effective kind stays the same. Setting lfUltraFlat where
  // lfUltraFlat is already inherited notifies nobody, yet a later kind change of the master no
  // longer reaches this object.
  FAssignedValues.Include(lfvKind);
  FOwnValues.Kind = Value;
  if (GetEffectiveKind() != previous) Changed({lfvKind});
}

void TcxLookAndFeel::SetNativeStyle(bool Value) {
  const bool previous = FCurrent.NativeStyle;
  FAssignedValues.Include(lfvNativeStyle);
  FOwnValues.NativeStyle = Value;
  if (GetEffectiveNativeStyle() != previous) Changed({lfvNativeStyle});
}

void TcxLookAndFeel::SetSkinName(const String& Value) {
  const String previous = FCurrent.SkinName;
  FAssignedValues.Include(lfvSkinName);
  FOwnValues.SkinName = Value;
  if (GetEffectiveSkinName() != previous) Changed({lfvSkinName});
}

void TcxLookAndFeel::SetPainterStyle(TcxLookAndFeelStyle AStyle) {
  // Must come first, since the next line tests the NativeStyle that results. Leaving the native
  // style for another can therefore send two notifications, lfvNativeStyle and then lfvKind.
  SetNativeStyle(AStyle == lfsNative);
  if (!FCurrent.NativeStyle) SetKind(StyleNumberToKind(AStyle));
}

TcxLookAndFeel* TcxLookAndFeel::Master() const {
  if (FIsRoot) return nullptr;
  return FExplicitMaster ? FExplicitMaster : GRoot;
}

void TcxLookAndFeel::SetMaster(TcxLookAndFeel* Value) {
  if (FIsRoot || Value == this || Value == Master()) return;
  RememberState();
  if (DoSetMaster(Value)) CheckStateChanges();
}

// Only moves the registration and recomputes nothing; the callers follow it with
// CheckStateChanges.
bool TcxLookAndFeel::DoSetMaster(TcxLookAndFeel* Value) {
  if (FIsRoot || Value == this || Value == Master()) return false;
  // A chain that came back here would pass every change round for ever.
  for (const TcxLookAndFeel* link = Value; link; link = link->Master())
    if (link == this) return false;
  // Master depends on FExplicitMaster, so the old master must be left before the assignment and
  // the new one looked up after it. With a null Value the second lookup gives the root.
  if (TcxLookAndFeel* old = Master()) old->RemoveChangeListener(this);
  FExplicitMaster = Value;
  if (TcxLookAndFeel* master = Master()) master->AddChangeListener(this);
  return true;
}

TcxCustomLookAndFeelPainterClass TcxLookAndFeel::GetPainterForThemeObjects(TdxThemedObjectTypes AKinds) const {
  if (FCurrent.NativeStyle && CanUseThemes(AKinds)) return TcxWinXPLookAndFeelPainter::Instance();
  // CalcCurrentState leaves this null while NativeStyle is on. If themes cannot be used then, the
  // painter of the kind is chosen even though a skin name is set.
  if (FCurrentSkinPainter) return FCurrentSkinPainter;
  return GetPainterOfKind(FCurrent.Kind);
}

TcxCustomLookAndFeelPainterClass TcxLookAndFeel::GetPainterForThemeObject(TdxThemedObjectType AKind) const {
  if (FCurrent.NativeStyle && CanUseThemeKind(AKind)) return TcxWinXPLookAndFeelPainter::Instance();
  if (FCurrentSkinPainter) return FCurrentSkinPainter;
  return GetPainterOfKind(FCurrent.Kind);
}

void TcxLookAndFeel::Refresh() { Changed(cxLookAndFeelAllValues); }

bool TcxLookAndFeel::IsListed(const TListenerEntry& AEntry) const {
  // Entries are appended with growing serials and removed without reordering,
  // so the list stays sorted by serial: a root with hundreds of followers
  // checks each of them in logarithmic time while it notifies.
  auto it = std::lower_bound(FChangeListeners.begin(), FChangeListeners.end(), AEntry.Serial,
                             [](const TListenerEntry& e, std::uint64_t serial) { return e.Serial < serial; });
  return it != FChangeListeners.end() && it->Serial == AEntry.Serial && it->Object == AEntry.Object;
}

void TcxLookAndFeel::AddChangeListener(TObject* AObject) {
  IcxLookAndFeelListener* listener = ListenerOf(AObject);
  if (!listener || FDestroying) return;
  const bool controller = IsController(listener);
  if (controller && !FIsRoot) return;
  if (std::any_of(FChangeListeners.begin(), FChangeListeners.end(),
                  [AObject](const TListenerEntry& e) { return e.Object == AObject; }))
    return;
  FChangeListeners.push_back(TListenerEntry{AObject, GNextListenerSerial++});
  // Counted only once the entry is really in the list, so a repeated or refused add does not upset
  // the count that RemoveChangeListener brings back to zero.
  if (controller) ++GControllerCount;
}

void TcxLookAndFeel::RemoveChangeListener(TObject* AObject) {
  IcxLookAndFeelListener* listener = ListenerOf(AObject);
  // An object must take itself off no later than in the destructor of the class that answers for
  // the interface. In a base destructor GetInterface no longer finds it, and the entry would stay
  // behind.
  if (!listener) return;
  auto it = std::find_if(FChangeListeners.begin(), FChangeListeners.end(),
                         [AObject](const TListenerEntry& e) { return e.Object == AObject; });
  if (it == FChangeListeners.end()) return;
  if (!FDestroying) FChangeListeners.erase(it);
  // When the last controller leaves, the root drops its assigned values and returns to the
  // defaults. Of two controllers, the first to go changes nothing (2 to 1) and the second triggers
  // the reset (1 to 0).
  if (FIsRoot && IsController(listener) && --GControllerCount == 0) SetAssignedValues({});
}

void TcxLookAndFeel::HandleMasterChanged(TcxLookAndFeel* Sender, TcxLookAndFeelValues AChangedValues) {
  // A system colour change reaches each look-and-feel through its own notifier.
  if (Sender && Sender->FPaletteChanging) return;
  // Values assigned here hide the master's. If the master reports kind and skin name and the kind
  // is assigned here, only the skin name is passed on.
  Changed(AChangedValues - FAssignedValues);
}

void TcxLookAndFeel::HandleMasterDestroying(TcxLookAndFeel* Sender) {
  // Followers that use the root by default have a null FExplicitMaster, so they ignore the call.
  if (Sender == FExplicitMaster) SetMaster(nullptr);
}

void TcxLookAndFeel::MasterChanged(TcxLookAndFeel* Sender, TcxLookAndFeelValues AChangedValues) {
  HandleMasterChanged(Sender, AChangedValues);
}

void TcxLookAndFeel::MasterDestroying(TcxLookAndFeel* Sender) { HandleMasterDestroying(Sender); }

// The painter passed in is not used; the recomputation looks the skin name up in the registry
// again.
void TcxLookAndFeel::PainterChanged(TcxCustomLookAndFeelPainterClass) { Changed(cxLookAndFeelAllValues); }

void TcxLookAndFeel::CalcCurrentState() {
  // The getters read the master's FCurrent and do not climb the chain, so a master must be
  // recomputed before its followers. Changed keeps that order by computing first and notifying
  // afterwards.
  FCurrent.Kind = GetEffectiveKind();
  FCurrent.NativeStyle = GetEffectiveNativeStyle();
  FCurrent.SkinName = GetEffectiveSkinName();
  FCurrent.UseSkins = GUseSkins;
  // Needs the NativeStyle computed just above.
  FCurrentSkinPainter = FCurrent.NativeStyle ? nullptr : GetEffectiveSkinPainter();
}

TcxLookAndFeelKind TcxLookAndFeel::GetEffectiveKind() const {
  if (FAssignedValues.Contains(lfvKind)) return FOwnValues.Kind;
  const TcxLookAndFeel* master = Master();
  return master ? master->FCurrent.Kind : lfUltraFlat;
}

bool TcxLookAndFeel::GetEffectiveNativeStyle() const {
  if (FAssignedValues.Contains(lfvNativeStyle)) return FOwnValues.NativeStyle;
  const TcxLookAndFeel* master = Master();
  return master ? master->FCurrent.NativeStyle : true;
}

String TcxLookAndFeel::GetEffectiveSkinName() const {
  if (FAssignedValues.Contains(lfvSkinName)) return FOwnValues.SkinName;
  const TcxLookAndFeel* master = Master();
  return master ? master->FCurrent.SkinName : String();
}

TcxCustomLookAndFeelPainterClass TcxLookAndFeel::GetEffectiveSkinPainter() const {
  TcxCustomLookAndFeelPainterClass painter = nullptr;
  // For an inherited skin the master is asked to look up its name, because its FCurrentSkinPainter
  // is null while it is native itself. A follower with NativeStyle assigned off thus still gets
  // the skin.
  if (FAssignedValues.Contains(lfvSkinName)) LookupSkinPainter(FOwnValues.SkinName, painter);
  else if (const TcxLookAndFeel* master = Master()) master->LookupSkinPainter(master->FCurrent.SkinName, painter);
  return painter;
}

bool TcxLookAndFeel::LookupSkinPainter(const String& AName, TcxCustomLookAndFeelPainterClass& APainter) const {
  APainter = nullptr;
  const TcxExtendedStylePainters* registry = ExtendedStylePainterRegistry();
  TcxCustomLookAndFeelPainterClass found = nullptr;
  const bool result = !AName.empty() && registry && registry->FindPainterByName(AName, found);
  if (result && GUseSkins) APainter = found;
  return result;
}

void TcxLookAndFeel::PaletteChanged(TObject*) { HandleSystemPaletteChanged(); }

void TcxLookAndFeel::HandleSystemPaletteChanged() {
  FPaletteChanging = true;
  try {
    // The set only has to be non-empty to pass the test in Changed; NativeStyle itself need not
    // have moved.
    Changed({lfvNativeStyle});
  } catch (...) {
    // If the flag stayed set after an exception, the followers would ignore later changes of this
    // object too.
    FPaletteChanging = false;
    throw;
  }
  FPaletteChanging = false;
}

void TcxLookAndFeel::Changed(TcxLookAndFeelValues AChangedValues) {
  if ((AChangedValues.Empty() && FCurrent.UseSkins == GUseSkins) || FDestroying) return;
  CalcCurrentState();
  FCurrent.Painter = GetPainterForThemeObjects({});
  if (TcxExtendedStylePainters* registry = ExtendedStylePainterRegistry()) {
    // PainterChanged is needed only while a skin painter is in force, so the registration follows
    // FCurrentSkinPainter.
    if (FCurrentSkinPainter) registry->AttachListener(this);
    else registry->DetachListener(this);
  }
  // The listeners as they are now: one added meanwhile is not told this time,
  // one removed meanwhile no more. The list is walked in place, not copied
  // and searched for each listener: it stays sorted by serial, and where a
  // listener changed it the walk goes on after the serial last told.
  if (!FChangeListeners.empty()) {
    const std::uint64_t last = FChangeListeners.back().Serial;
    std::size_t i = 0;
    while (i < FChangeListeners.size() && FChangeListeners[i].Serial <= last) {
      // A copy, because the call below may add or remove listeners and so move the vector's
      // elements.
      const TListenerEntry entry = FChangeListeners[i];
      if (IcxLookAndFeelListener* listener = ListenerOf(entry.Object)) listener->MasterChanged(this, AChangedValues);
      if (i < FChangeListeners.size() && FChangeListeners[i].Serial == entry.Serial) {
        ++i;
        continue;
      }
      // With serials 3, 5, 8 and 5 just told at index 1, a removal of 3 or 5 puts 8 at index 1.
      // The search for the first serial above 5 gives index 1 again, so 8 is neither skipped nor
      // told twice.
      i = std::size_t(std::upper_bound(FChangeListeners.begin(), FChangeListeners.end(), entry.Serial,
                                       [](std::uint64_t serial, const TListenerEntry& e) { return serial < e.Serial; }) -
                      FChangeListeners.begin());
    }
  }
  // Raised after the listeners, so followers that took the change have already recomputed.
  if (OnChanged) OnChanged(this, AChangedValues);
}

void TcxLookAndFeel::RememberState() {
  FPrevious.Kind = FCurrent.Kind;
  FPrevious.NativeStyle = FCurrent.NativeStyle;
  FPrevious.SkinName = FCurrent.SkinName;
}

void TcxLookAndFeel::CheckStateChanges() {
  TcxLookAndFeelValues changed;
  if (GetEffectiveKind() != FPrevious.Kind) changed.Include(lfvKind);
  if (GetEffectiveNativeStyle() != FPrevious.NativeStyle) changed.Include(lfvNativeStyle);
  if (GetEffectiveSkinName() != FPrevious.SkinName) changed.Include(lfvSkinName);
  // Called even with an empty set, so that a moved UseSkins flag is still picked up.
  Changed(changed);
}

// AssignedValues is not stored because the setters rebuild it on loading: each one marks its own
// value as assigned.
VAMIRE_PUBLISHED(TcxLookAndFeel,
                 Prop(L"AssignedValues", &TcxLookAndFeel::AssignedValues, &TcxLookAndFeel::SetAssignedValues)
                     .Stored(false),
                 Prop(L"Kind", &TcxLookAndFeel::Kind, &TcxLookAndFeel::SetKind)
                     .NoDefault()
                     .Stored(&TcxLookAndFeel::StoreKind),
                 Prop(L"NativeStyle", &TcxLookAndFeel::NativeStyle, &TcxLookAndFeel::SetNativeStyle)
                     .NoDefault()
                     .Stored(&TcxLookAndFeel::StoreNativeStyle),
                 Prop(L"SkinName", &TcxLookAndFeel::SkinName, &TcxLookAndFeel::SetSkinName)
                     .Stored(&TcxLookAndFeel::StoreSkinName))

TcxLookAndFeel* GlobalRootLookAndFeel() { return GRoot; }
bool cxUseSkins() { return GUseSkins; }
// Only stores the flag; a look-and-feel notices it at its next Changed. A Refresh of the root then
// reaches even followers with all three values assigned, since their empty set passes while
// FCurrent.UseSkins differs.
void SetcxUseSkins(bool Value) { GUseSkins = Value; }

TcxCustomLookAndFeelPainterClass GetPainterOfKind(TcxLookAndFeelKind AKind) {
  switch (AKind) {
    case lfFlat: return TcxFlatLookAndFeelPainter::Instance();
    case lfStandard: return TcxStandardLookAndFeelPainter::Instance();
    case lfOffice11: return TcxOffice11LookAndFeelPainter::Instance();
    // Serves lfUltraFlat and also a value outside the enumeration.
    default: return TcxUltraFlatLookAndFeelPainter::Instance();
  }
}

// --- Controller ---------------------------------------------------------------------------
TcxLookAndFeelController::TcxLookAndFeelController(TComponent* AOwner) : TComponent(AOwner) {
  // Joining the root is what counts this controller; made without a root, it is not counted.
  if (GRoot) GRoot->AddChangeListener(this);
}

TcxLookAndFeelController::~TcxLookAndFeelController() {
  if (GRoot) GRoot->RemoveChangeListener(this);
}

bool TcxLookAndFeelController::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxLookAndFeelListener>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

TcxLookAndFeelKind TcxLookAndFeelController::Kind() const { return GRoot ? GRoot->Kind() : lfUltraFlat; }
void TcxLookAndFeelController::SetKind(TcxLookAndFeelKind Value) {
  if (GRoot) GRoot->SetKind(Value);
}
bool TcxLookAndFeelController::NativeStyle() const { return GRoot ? GRoot->NativeStyle() : true; }
void TcxLookAndFeelController::SetNativeStyle(bool Value) {
  if (GRoot) GRoot->SetNativeStyle(Value);
}
String TcxLookAndFeelController::SkinName() const { return GRoot ? GRoot->SkinName() : String(); }
void TcxLookAndFeelController::SetSkinName(const String& Value) {
  if (GRoot) GRoot->SetSkinName(Value);
}

void TcxLookAndFeelController::ResetToDefaults() {
  // These setters leave all three values assigned on the root, whereas the reset after the last
  // controller leaves none assigned.
  SetKind(lfUltraFlat);
  SetNativeStyle(true);
  SetSkinName(String());
}

// The defaults given here have to agree with ResetToDefaults and with the initial values of
// TcxLookAndFeelData, so change them together.
VAMIRE_PUBLISHED(TcxLookAndFeelController,
                 Prop(L"Kind", &TcxLookAndFeelController::Kind, &TcxLookAndFeelController::SetKind)
                     .Default(int64_t(lfUltraFlat)),
                 Prop(L"NativeStyle", &TcxLookAndFeelController::NativeStyle,
                      &TcxLookAndFeelController::SetNativeStyle)
                     .Default(int64_t(1)),
                 Prop(L"SkinName", &TcxLookAndFeelController::SkinName, &TcxLookAndFeelController::SetSkinName))

int cxLookAndFeelControllerCount() { return GControllerCount; }

// --- Unit ---------------------------------------------------------------------------------
void cxLookAndFeels_Initialize() {
  GUseSkins = true;
  GControllerCount = 0;
  // GRoot is still null while this constructor runs and is set only when it returns.
  GRoot = new TcxLookAndFeel(nullptr, true);
  GPaintersNotifier = new TSystemPaletteChangedNotifier();
  RegisterClasses({TcxLookAndFeelController::StaticClass()});
}

void cxLookAndFeels_Finalize() {
  UnRegisterClasses({TcxLookAndFeelController::StaticClass()});
  delete GPaintersNotifier;
  GPaintersNotifier = nullptr;
  // The destructor still finds GRoot set while it tells the followers. Look-and-feels that outlive
  // the root and have no explicit master then get a null Master and fall back to the defaults when
  // they next recompute.
  delete GRoot;
  GRoot = nullptr;
}

const TUnitEntry cxLookAndFeelsUnit{L"cxLookAndFeels", cxLookAndFeels_Initialize, cxLookAndFeels_Finalize};
