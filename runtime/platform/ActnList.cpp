/*
 * Keeps a command's shared state in an action and pushes its changes to the links of the clients
 * that show it. A custom action's setters run through Propagate, which writes the links that
 * follow the value, stores it and calls Change, so that each link's OnChange fires last. Running
 * goes the other way: a link calls the action's Execute, which uses OnExecute or else offers the
 * action to the controls of the forms. Action and link point at each other, as do action list and
 * action, and the destructor on either side cuts the tie.
 */
#include "ActnList.h"

#include <algorithm>

#include "Forms.h"
#include "ImgList.h"
#include "Streaming.h"

bool OfferActionToControls(TControl* Control, TBasicAction* Action) {
  if (!Control) return false;
  if (Control->Perform(CM_ACTIONEXECUTE, 0, reinterpret_cast<LPARAM>(Action)) != 0) return true;
  // Only a windowed control has children to pass the action on to; for any other control the
  // search of this branch ends here.
  if (auto* parent = dynamic_cast<TWinControl*>(Control))
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (OfferActionToControls(parent->Controls(i), Action)) return true;
  return false;
}

// --- Basic action and its links ------------------------------------------------------------

TBasicAction::~TBasicAction() {
  // Clients learn through free notification; their links only forget the action.
  while (!FClients.empty()) FClients.back()->SetAction(nullptr);
}

bool TBasicAction::Execute() {
  if (FOnExecute) {
    FOnExecute(this);
    return true;
  }
  // Forms are asked in Screen order and the first taker ends the search. With no Screen the answer
  // is false.
  for (int i = 0; Screen && i < Screen->FormCount(); ++i)
    if (OfferActionToControls(Screen->Forms(i), this)) return true;
  return false;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

void TBasicAction::SetOnExecute(const TNotifyEvent& Value) {
  if (FOnExecute == Value) return;
  // A client whose OnExecute no longer follows the old handler keeps its own.
  const std::vector<TBasicActionLink*> clients = FClients;
  // FOnExecute still holds the old handler during this loop, so a link can compare its client's
  // handler with it. Storing the new one first would make such a client look as if it had a
  // handler of its own.
  for (TBasicActionLink* link : clients)
    if (link->IsOnExecuteLinked()) link->SetOnExecute(Value);
  FOnExecute = Value;
  Change();
}

// Goes through a copy because an OnChange handler may untie or free links. With clients A, B and
// C, if A's handler frees B, B's destructor takes it out of FClients, the search misses it, and C
// is still told. The search compares addresses only, so a freed link is not touched.
void TBasicAction::Change() {
  const std::vector<TBasicActionLink*> clients = FClients;
  for (TBasicActionLink* link : clients)
    if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) link->Change();
}

void TBasicAction::RegisterChanges(TBasicActionLink* Link) { FClients.push_back(Link); }

// Removing a link that is not registered changes nothing.
void TBasicAction::UnRegisterChanges(TBasicActionLink* Link) {
  FClients.erase(std::remove(FClients.begin(), FClients.end(), Link), FClients.end());
}

// Leaves the action's client list, which would otherwise keep a pointer to the freed link.
TBasicActionLink::~TBasicActionLink() {
  if (FAction) FAction->UnRegisterChanges(this);
}

// Setting the same action again returns early, so a link is not registered twice. No values are
// copied to the client here; this only moves the registration from the old action to the new one.
void TBasicActionLink::SetAction(TBasicAction* Value) {
  if (Value == FAction) return;
  if (FAction) FAction->UnRegisterChanges(this);
  FAction = Value;
  if (FAction) FAction->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent*) { return FAction && FAction->Execute(); }

bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

void TBasicActionLink::Change() {
  if (OnChange) OnChange(FAction);
}

// --- Custom action -------------------------------------------------------------------------

bool TBasicAction::HasClient(TBasicActionLink* Link) const {
  return std::find(FClients.begin(), FClients.end(), Link) != FClients.end();
}

TCustomAction::~TCustomAction() { SetActionList(nullptr); }

// A client compares its own value with the action's old one, so the clients
// are written before the action stores the new value.
template <class T, class Setter>
void TCustomAction::Propagate(T& Field, const T& Value, bool (TActionLink::*IsLinked)(), Setter Set) {
  // An unchanged value stops here: no client is written and no OnChange fires.
  if (Field == Value) return;
  for (TBasicActionLink* client : ClientSnapshot())
    if (auto* link = dynamic_cast<TActionLink*>(client); link && HasClient(link) && (link->*IsLinked)())
      (link->*Set)(Value);
  // Stored before Change, so that an OnChange handler reading the action finds the new value.
  Field = Value;
  Change();
}

// The setters pass pointers to virtual members, so a client's own link class has its overrides
// called through them.
void TCustomAction::SetCaption(const String& Value) {
  Propagate(FCaption, Value, &TActionLink::IsCaptionLinked, &TActionLink::SetCaption);
}
void TCustomAction::SetChecked(bool Value) {
  Propagate(FChecked, Value, &TActionLink::IsCheckedLinked, &TActionLink::SetChecked);
}
void TCustomAction::SetEnabled(bool Value) {
  Propagate(FEnabled, Value, &TActionLink::IsEnabledLinked, &TActionLink::SetEnabled);
}
void TCustomAction::SetHelpContext(int Value) {
  Propagate(FHelpContext, Value, &TActionLink::IsHelpContextLinked, &TActionLink::SetHelpContext);
}
void TCustomAction::SetHint(const String& Value) {
  Propagate(FHint, Value, &TActionLink::IsHintLinked, &TActionLink::SetHint);
}
void TCustomAction::SetImageIndex(int Value) {
  Propagate(FImageIndex, Value, &TActionLink::IsImageIndexLinked, &TActionLink::SetImageIndex);
}
void TCustomAction::SetShortCut(TShortCut Value) {
  Propagate(FShortCut, Value, &TActionLink::IsShortCutLinked, &TActionLink::SetShortCut);
}
void TCustomAction::SetVisible(bool Value) {
  Propagate(FVisible, Value, &TActionLink::IsVisibleLinked, &TActionLink::SetVisible);
}

// Update runs first because an OnUpdate handler may enable or disable the action. FEnabled is read
// afterwards, so a handler that has just disabled it prevents the run, and the result is false.
bool TCustomAction::Execute() {
  Update();
  return FEnabled && TBasicAction::Execute();
}

// Without an OnHint handler the text stays as it is and the hint is shown.
bool TCustomAction::DoHint(String& HintStr) {
  bool canShow = true;
  if (OnHint) OnHint(HintStr, canShow);
  return canShow;
}

// An action is in one list at most: it leaves the old one before it joins the new one, at the end.
// Null only takes it out.
void TCustomAction::SetActionList(TActionList* Value) {
  if (FActionList == Value) return;
  if (FActionList)
    FActionList->FActions.erase(std::remove(FActionList->FActions.begin(), FActionList->FActions.end(), this),
                                FActionList->FActions.end());
  FActionList = Value;
  if (FActionList) FActionList->FActions.push_back(this);
}

TComponent* TCustomAction::GetParentComponent() { return FActionList; }

// A parent that is not an action list, null included, leaves the action where it is.
void TCustomAction::SetParentComponent(TComponent* AParent) {
  if (auto* list = dynamic_cast<TActionList*>(AParent)) SetActionList(list);
}

// An action read from a form file joins the list it is written in.
void TCustomAction::ReadState(TReader* Reader) {
  if (auto* list = dynamic_cast<TActionList*>(Reader->Parent())) SetActionList(list);
  inherited::ReadState(Reader);
}

// This and the tests below say only that there are values to follow. A plain basic action has
// none, so all of them answer false for it.
bool TActionLink::IsCaptionLinked() { return HasCustomAction(); }
bool TActionLink::IsCheckedLinked() { return HasCustomAction(); }
bool TActionLink::IsEnabledLinked() { return HasCustomAction(); }
bool TActionLink::IsHelpContextLinked() { return HasCustomAction(); }
bool TActionLink::IsHintLinked() { return HasCustomAction(); }
bool TActionLink::IsImageIndexLinked() { return HasCustomAction(); }
bool TActionLink::IsShortCutLinked() { return HasCustomAction(); }
bool TActionLink::IsVisibleLinked() { return HasCustomAction(); }

// --- Action list ---------------------------------------------------------------------------

TActionList::~TActionList() {
  while (!FActions.empty()) FActions.back()->SetActionList(nullptr);
}

// An index out of range gives null instead of an error.
TCustomAction* TActionList::Actions(int Index) const {
  return Index >= 0 && Index < ActionCount() ? FActions[size_t(Index)] : nullptr;
}

// Loops over a copy, so Proc may change the list. Actions owned by something other than Root are
// left out.
void TActionList::GetChildren(TGetChildProc Proc, TComponent* Root) {
  for (TCustomAction* action : std::vector<TCustomAction*>(FActions))
    if (action->Owner() == Root) Proc(action);
}

void TActionList::SetImages(TCustomImageList* Value) {
  if (Value == FImages) return;
  // The free notification moves with the pointer, so that Notification can clear FImages when the
  // images are freed first.
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
}

void TActionList::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

// Order is the final position, counted after the child is taken out: moving A to 2 in A, B, C
// leaves B, C and inserts A at the end. An unknown child or an Order out of range changes nothing.
void TActionList::SetChildOrder(TComponent* Child, int Order) {
  auto it = std::find(FActions.begin(), FActions.end(), Child);
  if (it == FActions.end() || Order < 0 || Order >= ActionCount()) return;
  auto* action = *it;
  FActions.erase(it);
  FActions.insert(FActions.begin() + Order, action);
}

// --- Form files ----------------------------------------------------------------------------

using CA = TCustomAction;
// The defaults repeat the initial field values in the class, such as -1 for ImageIndex and true
// for Enabled and Visible. Change both together, or a property omitted from a form file as default
// would load with another value.
VAMIRE_STREAMED_CLASSES(ActnListStreamed, TActionList, TAction)
VAMIRE_STREAMED_TABLE(ActnListStreamed, TActionList, Prop(L"Images", &TActionList::Images, &TActionList::SetImages))
VAMIRE_STREAMED_TABLE(ActnListStreamed, TAction,
                      Prop(L"Tag", &CA::Tag, &CA::SetTag).Default(int64_t(0)),
                      Prop(L"Category", &CA::Category, &CA::SetCategory),
                      Prop(L"Caption", &CA::Caption, &CA::SetCaption),
                      Prop(L"Checked", &CA::Checked, &CA::SetChecked).Default(false),
                      Prop(L"Enabled", &CA::Enabled, &CA::SetEnabled).Default(true),
                      Prop(L"HelpContext", &CA::HelpContext, &CA::SetHelpContext).Default(int64_t(0)),
                      Prop(L"Hint", &CA::Hint, &CA::SetHint),
                      Prop(L"ImageIndex", &CA::ImageIndex, &CA::SetImageIndex).Default(int64_t(-1)),
                      Prop(L"ShortCut", &CA::ShortCut, &CA::SetShortCut).Default(int64_t(0)),
                      Prop(L"Visible", &CA::Visible, &CA::SetVisible).Default(true),
                      Prop(L"OnExecute", &CA::OnExecute, &CA::SetOnExecute),
                      Prop(L"OnUpdate", &CA::OnUpdate))

namespace {
void ActnList_Initialize() { ActnListStreamed::Register(); }
void ActnList_Finalize() { ActnListStreamed::Unregister(); }
}  // namespace

const TUnitEntry ActnListUnit{L"ActnList", ActnList_Initialize, ActnList_Finalize};
