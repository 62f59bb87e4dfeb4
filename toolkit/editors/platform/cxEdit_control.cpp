// The editor control: its life, properties and repository item, streaming,
// hosted activation, focus, auto-size with anchors, edit-button tracking and
// painting. The value, validation and keys are in cxEdit_control_value.cpp.
#include <climits>
#include <memory>

#include "CursorLoaders.h"
#include "DialogService.h"
#include "Forms.h"
#include "Streaming.h"
#include "cxEditPaintUtils_win.h"
#include "cxEdit_control_win.h"

namespace {

// The class object of a properties class (the base one for anything else).
TcxCustomEditPropertiesClass PropertiesInfo(TClass APropertiesClass) {
  // Null or a class that is no properties class ends at the base class object, so the callers can
  // use the result without a test.
  if (TcxCustomEditPropertiesClass info = TcxCustomEditProperties::ClassInfoOf(APropertiesClass)) return info;
  return TcxCustomEditProperties::ClassInfoOf(TcxCustomEditProperties::StaticClass());
}

// Tells whether the parent's alignment decides a dimension. Callers pass top and bottom to ask
// about the width, left and right to ask about the height; client and custom alignment fix both.
bool IsAlignedToFill(TAlign A, TAlign ASide1, TAlign ASide2) {
  return A == ASide1 || A == ASide2 || A == alClient || A == alCustom;
}

// The editor's change handler of its properties (not the repository listener's).
TNotifyEvent PropertiesChangedHandler(TcxCustomEdit* AEdit) {
  // PropertiesChanged has two overloads, and the cast picks the one that takes a TObject.
  return TNotifyEvent(AEdit, static_cast<void (TcxCustomEdit::*)(TObject*)>(&TcxCustomEdit::PropertiesChanged));
}

}  // namespace

// --- Life ---------------------------------------------------------------------------------------
TcxCustomEdit::TcxCustomEdit(TComponent* AOwner, bool AIsHosted, TClass APropertiesClass)
    : TcxCustomEditContainer(AOwner,
                             PropertiesInfo(APropertiesClass ? APropertiesClass : GetPropertiesClass())->GetStyleClass(),
                             PropertiesInfo(APropertiesClass ? APropertiesClass : GetPropertiesClass())->GetViewInfoClass()) {
  FIsHosted = AIsHosted;
  // INT_MAX stands for an anchor that is not known yet; AdjustInnerControlBounds leaves the
  // position alone while it finds it.
  FAnchorX = FAnchorY = INT_MAX;
  TClass propertiesClass = APropertiesClass ? APropertiesClass : GetPropertiesClass();
  // The properties must exist before Initialize, which asks them for view data and hooks their
  // change event.
  FProperties = static_cast<TcxCustomEditProperties*>(propertiesClass->Create(this));
  Initialize();
  if (HandleAllocated()) RefreshViewStateAtCursor(this, false);
}

TcxCustomEdit* TcxCustomEdit::CreateHosted(TClass AEditClass, TComponent* AOwner, bool AIsHosted) {
  // The class factory knows nothing of hosting, so Initialize has already run as for a standalone
  // editor by the time FIsHosted is set.
  auto* edit = static_cast<TcxCustomEdit*>(AEditClass->Create(AOwner));
  edit->FIsHosted = AIsHosted;
  // What Initialize decided for a standalone editor, made again for a hosted one.
  if (AIsHosted) {
    edit->FAutoSize = false;
    edit->WantHostedKeys();
    edit->FProperties->SetDefaultValuesProvider(nullptr);
  }
  return edit;
}

void TcxCustomEdit::Initialize() {
  FChangeEventsCatcher = TcxEditChangeEventsCatcher{};
  {
    // A short-lived view data object is made only to read its content offsets. CreateViewData
    // hands them to every later view data of a hosted editor.
    std::unique_ptr<TcxCustomEditViewData> viewData(FProperties->CreateViewData(Style(), FIsHosted));
    FContentOffsets = viewData->ContentOffsets;
    FContentParamsCached = true;
  }
  TControlStyle style = ControlStyle();
  style.Include(csCaptureMouse);
  style.Include(csSetCaption);
  SetControlStyle(style);
  SetTabStop(true);
  // Runs while FDataBinding is still null. This works because no repository item is set yet, so
  // ActiveProperties returns the editor's own properties without touching the binding.
  CreateInnerEdit();
  FDataBinding = static_cast<TcxEditDataBinding*>(GetDataBindingClass()->Create(this));
  FAutoSize = !FIsHosted;
  FCapturedButton = -1;
  FEditValue = Variant::Null();
  FSavedEditValue = Variant::Null();
  FFocusingForError = false;
  FProperties->OnPropertiesChanged = PropertiesChangedHandler(this);
  if (FIsHosted) WantHostedKeys();
  // ActivateByMouse starts this timer and MouseDown reads it: while it runs, a left press counts
  // as the second of a double click. It lasts as long as the system's double-click time.
  FDblClickTimer = new TcxTimer(nullptr);
  FDblClickTimer->SetEnabled(false);
  FDblClickTimer->SetInterval(GetDoubleClickTime());
  FDblClickTimer->SetOnTimer(TNotifyEvent(this, &TcxCustomEdit::DoubleClickTimerTick));
  FDblClickTimer->SetEnabled(false);
  if (!FIsHosted) FProperties->SetDefaultValuesProvider(FDataBinding->GetIDefaultValuesProvider());
  EditViewInfo()->Edit = this;
  // The first PropertiesChanged waits until SetParent gives the editor a parent.
  FPropertiesPending = true;
}

void TcxCustomEdit::CreateInnerEdit() {
  if (FInnerEdit) return;
  if (TClass innerClass = GetInnerEditClass()) {
    TObject* inner = innerClass->Create(this);
    // Supports fills FInnerEdit when the object offers the interface. An object without it is of
    // no use here and is deleted, which leaves the editor without an inner one.
    if (!Supports(inner, FInnerEdit)) delete inner;
  }
  if (FInnerEdit) {
    InitializeInnerEdit();
    SetInnerControl(FInnerEdit->InnerWindowControl());
  }
}

void TcxCustomEdit::DestroyInnerEdit() {
  // The field is cleared first, so code that runs while the control is being deleted finds no
  // inner editor instead of a dying one.
  IcxCustomInnerEdit* inner = FInnerEdit;
  FInnerEdit = nullptr;
  if (!inner) return;
  TWinControl* control = inner->InnerWindowControl();
  if (InnerControl() == control) SetInnerControl(nullptr);
  delete control;
}

// A host leaves the arrows and every other key to the editor, and Tab too
// when no inner window takes it.
void TcxCustomEdit::WantHostedKeys() {
  TcxKeys keys = WantedKeys();
  keys.Include(kArrows);
  keys.Include(kAll);
  if (!GetInnerEditClass()) keys.Include(kTab);
  SetWantedKeys(keys);
}

void TcxCustomEdit::BeforeDestruction() {
  // Stopped this early so that no tick arrives while the editor is being taken apart.
  if (FDblClickTimer) FDblClickTimer->SetEnabled(false);
  inherited::BeforeDestruction();
}

TcxCustomEdit::~TcxCustomEdit() {
  delete FDblClickTimer;
  FDblClickTimer = nullptr;
  // A shared item outlives its editors, so it must drop this listener or it would later call a
  // deleted object.
  if (FRepositoryItem) FRepositoryItem->RemoveListener(this);
  FRepositoryItem = nullptr;
  // Only forgotten here. The inner object was created with this editor as its owner and goes with
  // the owned components.
  FInnerEdit = nullptr;
  if (FProperties) {
    // The change handler and the provider are cut before the data binding is deleted, because the
    // provider comes from that binding. The properties themselves go last.
    FProperties->OnPropertiesChanged = TNotifyEvent();
    if (!FIsHosted) FProperties->SetDefaultValuesProvider(nullptr);
  }
  delete FDataBinding;
  FDataBinding = nullptr;
  delete FEditData;
  FEditData = nullptr;
  delete FProperties;
  FProperties = nullptr;
}

bool TcxCustomEdit::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxEditItemListener>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

TClass TcxCustomEdit::GetStyleClass() { return PropertiesInfo(FProperties ? FProperties->ClassType() : nullptr)->GetStyleClass(); }

TClass TcxCustomEdit::GetViewInfoClass() {
  return PropertiesInfo(FProperties ? FProperties->ClassType() : nullptr)->GetViewInfoClass();
}

void TcxCustomEdit::DoubleClickTimerTick(TObject*) { FDblClickTimer->SetEnabled(false); }

// --- Properties and repository item -------------------------------------------------------------
TcxCustomEditProperties* TcxCustomEdit::ActiveProperties() {
  // Answers the properties in force: the repository item's when one is set, else the editor's own.
  // Code that decides behaviour should ask here and not read FProperties.
  if (!FRepositoryItem) return FProperties;
  TcxCustomEditProperties* item = FRepositoryItem->Properties();
  // One item can serve several editors, each with its own binding. The provider is therefore
  // pointed at this editor whenever another one has had it last.
  if (FDataBinding && item->DefaultValuesProvider() != FDataBinding->GetIDefaultValuesProvider())
    item->SetDefaultValuesProvider(FDataBinding->GetIDefaultValuesProvider());
  return item;
}

bool TcxCustomEdit::IsRepositoryItemAcceptable(TcxEditRepositoryItem* AItem) {
  if (!AItem) return true;
  TClass own = FProperties->ClassType();
  // The item's properties class must be the editor's own class or one derived from it, so that the
  // editor can treat them as its own kind.
  return AItem->EditPropertiesClass()->InheritsFrom(own);
}

void TcxCustomEdit::SetRepositoryItem(TcxEditRepositoryItem* Value) {
  if (Value == FRepositoryItem) return;
  // Checked before anything is altered, so a refused item leaves the old one fully connected.
  if (!IsRepositoryItemAcceptable(Value)) throw EcxEditError(ResolveResourceString(&cxSEditInvalidRepositoryItem));
  RepositoryItemAssigning();
  if (FRepositoryItem) {
    FRepositoryItem->RemoveListener(this);
    FRepositoryItem->RemoveFreeNotification(this);
  }
  FRepositoryItem = Value;
  // While loading or being destroyed the editor changes its item without refreshing. After a load,
  // Loaded makes the missing PropertiesChanged call and restores the handler.
  const bool quiet = IsLoading() || IsEditDestroying();
  if (FRepositoryItem) {
    FRepositoryItem->AddListener(this);
    FRepositoryItem->FreeNotification(this);
    FProperties->SetDefaultValuesProvider(nullptr);
    if (!quiet) PropertiesChanged(FRepositoryItem->Properties());
    // As long as an item is in force, changes to the editor's own properties must not refresh it.
    // The branch below connects them again.
    FProperties->OnPropertiesChanged = TNotifyEvent();
  } else {
    if (!quiet) FProperties->OnPropertiesChanged = PropertiesChangedHandler(this);
    FProperties->SetDefaultValuesProvider(FDataBinding->GetIDefaultValuesProvider());
  }
  RepositoryItemAssigned();
}

void TcxCustomEdit::ItemRemoved(TcxEditRepositoryItem* Sender) {
  if (Sender == FRepositoryItem) SetRepositoryItem(nullptr);
}

void TcxCustomEdit::PropertiesChanged(TcxEditRepositoryItem* Sender) {
  if (!IsLoading() && !IsEditDestroying()) PropertiesChanged(Sender->Properties());
}

void TcxCustomEdit::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The item is being freed, so the editor falls back to its own properties here, without the
  // refresh and the assigning hooks of SetRepositoryItem.
  if (Operation == opRemove && AComponent == FRepositoryItem) {
    FRepositoryItem->RemoveListener(this);
    FRepositoryItem = nullptr;
    if (!IsEditDestroying()) {
      FProperties->OnPropertiesChanged = PropertiesChangedHandler(this);
      FProperties->SetDefaultValuesProvider(FDataBinding->GetIDefaultValuesProvider());
    }
  }
}

void TcxCustomEdit::PropertiesChanged(TObject* /*Sender*/) {
  // New properties may judge the value differently, so an earlier validation no longer counts.
  FValidated = false;
  ApplyReadOnlyToInnerEdit();
  // An edit begun before the editor became read-only is no longer marked as modified.
  if (FEditModified && IsEffectivelyReadOnly()) FEditModified = false;
  // This only ever turns transparency on; properties that are not transparent leave the present
  // setting as it is.
  if (ActiveProperties()->Transparent()) SetTransparent(true);
  // The anchor is taken from the present bounds before the refresh, which may resize the editor
  // around it.
  CalcAutoSizeAnchor();
  RefreshViewStateAtCursor(this, false);
}

bool TcxCustomEdit::IsEffectivelyReadOnly() {
  return ActiveProperties()->ReadOnly() || FDataBinding->HasNoData();
}

void TcxCustomEdit::ApplyReadOnlyToInnerEdit() {
  // An inner editor that is expected but not made yet is skipped.
  if (IsEditDestroying() || (GetInnerEditClass() && !FInnerEdit)) return;
  if (FInnerEdit) FInnerEdit->WriteReadOnly(IsEffectivelyReadOnly());
}

int TcxCustomEdit::GetPainterState() {
  const int state = inherited::GetPainterState();
  if (Enabled() && FProperties->ReadOnly()) return 3;
  return state;
}

TcxContainerStyleValues TcxCustomEdit::GetUnstoredStyleValues() {
  TcxContainerStyleValues values = inherited::GetUnstoredStyleValues();
  // Bits 10 to 15 are the six values that the edit style adds to the container style, from
  // ButtonStyle to GradientDirection.
  for (int bit = 10; bit <= 15; ++bit) values.Include(TcxContainerStyleValue(bit));
  return values;
}

bool TcxCustomEdit::UsesNativeTheme() {
  return TcxCustomEditViewData::UsesNativeBorder(Style()->LookAndFeel());
}

// --- Streaming ------------------------------------------------------------------------------------
void TcxCustomEdit::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  auto* ancestor = dynamic_cast<TControl*>(Filer->Ancestor());
  // A size that auto-size works out again is not written, nor one equal to the ancestor's in an
  // inherited form. A plain auto-sized text editor thus stores its width but not its height; only
  // a buttons-only view can leave out the width too.
  const bool heightStored = !CanAutoSize() && (!ancestor || ancestor->Height() != Height());
  const bool widthStored =
      !(CanAutoSize() && IsButtonsOnlyView() && !CanAutoWidth()) && (!ancestor || ancestor->Width() != Width());
  Filer->DefineProperty(L"Height", TReaderProc(this, &TcxCustomEdit::ReadHeight),
                        TWriterProc(this, &TcxCustomEdit::WriteHeight), heightStored);
  Filer->DefineProperty(L"Width", TReaderProc(this, &TcxCustomEdit::ReadWidth),
                        TWriterProc(this, &TcxCustomEdit::WriteWidth), widthStored);
  Filer->DefineProperty(L"AnchorX", TReaderProc(this, &TcxCustomEdit::ReadAnchorX),
                        TWriterProc(this, &TcxCustomEdit::WriteAnchorX), IsHorzAnchorUsed());
  Filer->DefineProperty(L"AnchorY", TReaderProc(this, &TcxCustomEdit::ReadAnchorY),
                        TWriterProc(this, &TcxCustomEdit::WriteAnchorY), IsVertAnchorUsed());
}

void TcxCustomEdit::WriteHeight(TWriter* Writer) { Writer->WriteInteger(Height()); }
void TcxCustomEdit::WriteWidth(TWriter* Writer) { Writer->WriteInteger(Width()); }

void TcxCustomEdit::ReadAnchorX(TReader* Reader) {
  FAnchorX = Reader->ReadInteger();
  AdjustInnerControlBounds();
}

void TcxCustomEdit::ReadAnchorY(TReader* Reader) {
  FAnchorY = Reader->ReadInteger();
  AdjustInnerControlBounds();
}

void TcxCustomEdit::WriteAnchorX(TWriter* Writer) {
  // Taken afresh from the present bounds, so that the stored anchor fits the position stored
  // beside it.
  CalcAutoSizeAnchor();
  Writer->WriteInteger(FAnchorX);
}

void TcxCustomEdit::WriteAnchorY(TWriter* Writer) {
  CalcAutoSizeAnchor();
  Writer->WriteInteger(FAnchorY);
}

void TcxCustomEdit::ReadState(TReader* Reader) {
  // Detached so that properties read one after another do not each refresh a half-read editor.
  // Loaded attaches the handler again unless a repository item is in force.
  FProperties->OnPropertiesChanged = TNotifyEvent();
  inherited::ReadState(Reader);
}

void TcxCustomEdit::Loaded() {
  // Protects the anchors just read: CalcAutoSizeAnchor does nothing while this is set. The first
  // anchored resize in AdjustInnerControlBounds uses them and clears it.
  FAnchorReading = true;
  inherited::Loaded();
  // Settling the loaded state must not look like a change or a click to the program, so both are
  // locked until the end and released on a failure as well.
  LockChangeEvents(true);
  LockClick(true);
  try {
    FDataBinding->EditorChanged();
    RefreshViewStateAtCursor(this, false);
    if (!FRepositoryItem) FProperties->OnPropertiesChanged = PropertiesChangedHandler(this);
    // One call makes up for all the property changes that stayed silent during reading.
    PropertiesChanged(ActiveProperties());
    EditViewInfo()->Shadow = false;
    StyleChanged(Style());
  } catch (...) {
    LockClick(false);
    LockChangeEvents(false);
    throw;
  }
  LockClick(false);
  LockChangeEvents(false);
}

void TcxCustomEdit::SetName(const String& NewName) {
  inherited::SetName(NewName);
  FDataBinding->EditorChanged();
}

void TcxCustomEdit::SetParent(TWinControl* AParent) {
  inherited::SetParent(AParent);
  // The work put off by Initialize is done once, at the first real parent. During loading
  // PropertiesChanged is left to Loaded.
  if (AParent && FPropertiesPending) {
    FDataBinding->EditorChanged();
    FPropertiesPending = false;
    if (!IsLoading()) PropertiesChanged(FProperties);
  }
}

// --- Hosted activation ----------------------------------------------------------------------------------
bool TcxCustomEdit::Activate(TcxCustomEditData*& AEditData) {
  if (!AEditData && GetEditDataClass())
    AEditData = static_cast<TcxCustomEditData*>(GetEditDataClass()->Create(this));
  // Data marked as cleared is set up again on the next activation, and the mark is removed so that
  // this happens once.
  if (AEditData && AEditData->Cleared) {
    InitializeEditData();
    AEditData->Cleared = false;
  }
  SetVisible(true);
  if (HandleAllocated() && CanFocus()) {
    SetFocus();
    if (ActiveProperties()->AutoSelect()) SelectWholeText();
  }
  UpdateDisplayFromValue();
  // Comes after the focus and display steps, so that nothing done while activating counts as an
  // edit by the user.
  SetModifiedSinceEnter(false);
  FActivated = true;
  return true;
}

bool TcxCustomEdit::ActivateByKey(wchar_t AKey, TcxCustomEditData*& AEditData) {
  // During the activation the inner window's messages pass through CallInnerEditDefaultProc, which
  // hands them to the previous window procedure. The hook must come off on both ways out.
  HookInnerEditWindow();
  try {
    Activate(AEditData);
    // The key that opened the editor is sent on as a character, so it becomes the first one typed.
    // Being sent and not posted, it is handled while the hook is still in place.
    if (ShouldSendActivationKey(AKey)) SendKeyMessage(this, WM_CHAR, WPARAM(AKey));
  } catch (...) {
    UnhookInnerEditWindow();
    throw;
  }
  UnhookInnerEditWindow();
  return true;
}

void TcxCustomEdit::HookInnerEditWindow() {
  TcxWindowProcController* procs = GetWindowProcController();
  // A hook already in place is not doubled; without an inner editor or a controller there is
  // nothing to hook.
  if (!FInnerEdit || FInnerEditWindowHook || !procs) return;
  FInnerEditWindowHook = procs->AddControlWindowProc(FInnerEdit->InnerWindowControl(),
                                                     TWndMethod(this, &TcxCustomEdit::CallInnerEditDefaultProc));
}

void TcxCustomEdit::UnhookInnerEditWindow() {
  if (TcxWindowProcController* procs = GetWindowProcController(); procs && FInnerEditWindowHook)
    procs->RemoveWindowProc(FInnerEditWindowHook);
}

void TcxCustomEdit::CallInnerEditDefaultProc(TMessage& Message) { CallPreviousWindowProc(FInnerEditWindowHook, Message); }

bool TcxCustomEdit::ActivateByMouse(TShiftState AShift, int X, int Y, TcxCustomEditData*& AEditData) {
  Activate(AEditData);
  // X and Y arrive in the parent's coordinates, while the mouse messages below need the editor's
  // own.
  TPoint p = ParentToClient(TPoint{X, Y});
  if (AShift.Contains(ssLeft)) {
    // The move goes first, so the editor has followed the pointer before the press arrives.
    SendMouseMessage(this, WM_MOUSEMOVE, AShift, p);
    SendMouseMessage(this, WM_LBUTTONDOWN, AShift, p);
    // The user may have let go already while the editor was being activated. GetKeyState is
    // negative only while the button is down, so otherwise the capture is given up instead of
    // waiting for a release that went elsewhere.
    if (HandleAllocated() && GetCapture() == Handle() && GetKeyState(VK_LBUTTON) >= 0) ReleaseCapture();
  } else {
    SendMouseMessage(this, WM_LBUTTONUP, AShift, p);
  }
  // Opens the time in which the next left press is taken as a double click by MouseDown.
  FDblClickTimer->SetEnabled(true);
  return true;
}

bool TcxCustomEdit::Deactivate() {
  FDblClickTimer->SetEnabled(false);
  FUserAction = false;
  // A false result means that the value was refused; the display and FValidated are then left as
  // they were.
  const bool accepted = ValidateEdit(true);
  if (accepted) {
    UpdateDisplayFromValue();
    FValidated = true;
  }
  return accepted;
}

void TcxCustomEdit::DefaultHandler(TMessage& Message) {
  // The default window procedure would pass this message on to the parent window, so a hosted
  // editor stops it here.
  if (FIsHosted && Message.Msg == WM_CONTEXTMENU) return;
  inherited::DefaultHandler(Message);
}

void TcxCustomEdit::GetTabOrderList(std::vector<TWinControl*>& List) {
  inherited::GetTabOrderList(List);
  // The host that contains the editor is taken out of the list, so that Tab does not stop on it
  // while its editor is showing.
  if (FIsHosted && Visible() && Parent()) std::erase(List, Parent());
}

// --- Focus ---------------------------------------------------------------------------------------------------
void TcxCustomEdit::DoEnter() {
  if (IsEditDestroying()) return;
  // While FFocusingForError is set, regaining the focus is no new entry: the saved value and the
  // modified flag stay as they were.
  if (!FFocusingForError) HandleEnter();
  RefreshViewStateAtCursor(this, false);
}

void TcxCustomEdit::HandleEnter() {
  // The modified state is saved around the enter handlers and the display update, so neither can
  // change it, also when one of them throws. FEditModified starts afresh only after success.
  SaveModified();
  try {
    inherited::DoEnter();
    // The value at entry is kept for editors that support a reset.
    if (ActiveProperties()->SupportsValueReset()) FSavedEditValue = CopyEditValue();
    if (RefreshesValueOnEnter()) UpdateDisplayFromValue();
  } catch (...) {
    RestoreModified();
    throw;
  }
  RestoreModified();
  FEditModified = false;
}

void TcxCustomEdit::DoExit() {
  if (IsEditDestroying() || FFocusingForError) return;
  TUserActionScope noUser(this, false);
  ApplyExitProcessing();
}

void TcxCustomEdit::FocusChanged() {
  if (IsEditDestroying() || FFocusingForError) return;
  // An editor in an inactive application counts as unfocused, so switching to another program and
  // back is reported too. Equal states in a row are dropped below.
  const bool state = Focused() && Application && Application->Active();
  if (state == FLastFocusState) return;
  FLastFocusState = state;
  inherited::FocusChanged();
  DoFocusChanged();
}

void TcxCustomEdit::DoFocusChanged() {
  UpdateDrawValue();
  if (OnFocusChanged) OnFocusChanged(this);
  TCustomForm* form = GetParentForm(this);
  // A modal form that is already hidden with a result other than none or cancel is closing with
  // its values accepted, so the editor checks its value one last time.
  if (form && form->FormState().Contains(fsModal) && !form->Visible() && form->ModalResult() != mrNone &&
      form->ModalResult() != mrCancel)
    ValidateEdit(false);
}

// Also true without the keyboard focus, when the form remembers this editor or its inner control
// as the active one.
bool TcxCustomEdit::IsActiveControl() {
  if (Focused()) return true;
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  TWinControl* active = form->ActiveControl();
  return active == this || (active && InnerControl() == active);
}

void TcxCustomEdit::CreateHandle() {
  inherited::CreateHandle();
  // The window may be created again while the editor has the focus. The focus then goes back to
  // the inner window without selecting the text anew.
  if (FInnerEdit && Focused()) FInnerEdit->FocusWithoutAutoSelect();
}

void TcxCustomEdit::SetFocusToInnerControl() {
  if (FInnerEdit) FInnerEdit->FocusWithoutAutoSelect();
}

bool TcxCustomEdit::IsChildWindow(HWND AWindow) { return IsChildOfControlOrPopups(this, AWindow); }

// --- Auto-size ----------------------------------------------------------------------------------------------
bool TcxCustomEdit::CanAutoSize() { return !FIsHosted && FAutoSize; }

bool TcxCustomEdit::IsButtonsOnlyView() { return ActiveProperties()->ButtonsViewStyle() == cxEditButtonsViewOnly; }

// The width follows the content only when nothing but buttons is shown and the parent's alignment
// does not set it.
bool TcxCustomEdit::AutoWidthApplies() {
  return CanAutoSize() && IsButtonsOnlyView() && !IsAlignedToFill(Align(), alTop, alBottom);
}

bool TcxCustomEdit::AutoHeightApplies() { return CanAutoSize() && !IsAlignedToFill(Align(), alLeft, alRight); }

void TcxCustomEdit::FillSizeProperties(TcxEditSizeProperties& ASize) {
  ASize = TcxEditSizeProperties{};
  ASize.MaxLineCount = 1;
  // INT_MAX lets the width grow as far as the content needs. In the other cases the editor is
  // measured within its present width.
  ASize.Width = AutoWidthApplies() && !(CanAutoSize() && CanAutoWidth()) ? INT_MAX : Width();
}

// Both results start as the present size, and only a dimension that auto-size governs is replaced,
// so the caller can apply them without asking which ones count.
void TcxCustomEdit::CalculateAutoSize(int& AWidth, int& AHeight) {
  AWidth = Width();
  AHeight = Height();
  TcxEditSizeProperties size;
  FillSizeProperties(size);
  std::unique_ptr<TcxCustomEditViewData> viewData(CreateViewData());
  TcxScreenCanvas canvas;
  const TSize measured = viewData->CalcEditSize(&canvas, CopyEditValue(), size, EditViewInfo());
  if (AutoWidthApplies()) AWidth = measured.cx;
  if (AutoHeightApplies()) AHeight = measured.cy;
}

void TcxCustomEdit::AdjustInnerControlBounds() {
  if (!HandleAllocated() || IsEditDestroying()) return;
  if (CanAutoSize()) {
    int w = 0, h = 0;
    CalculateAutoSize(w, h);
    int left = Left(), top = Top();
    if (IsAutoSizeAnchored() && AutoWidthApplies() && !CanAutoWidth()) {
      // The anchor normally comes from the present bounds. Anchors read from a stream are used
      // once instead, since the streamed bounds may not match the new size.
      if (!FAnchorReading) CalcAutoSizeAnchor();
      FAnchorReading = false;
      TcxCustomEditProperties* properties = ActiveProperties();
      // A centred editor keeps its middle. With Left 10 and Width 21 the anchor is 21; at a new
      // width of 31 Left becomes 21 - 15 - 1 = 5, and the middle stays at 20.5. Otherwise the
      // right edge stays: anchor 30 and width 26 give Left 4.
      if (FAnchorX != INT_MAX && IsHorzAnchorUsed())
        left = properties->Alignment()->Horz() == taCenter ? FAnchorX - w / 2 - w % 2 : FAnchorX - w;
      if (FAnchorY != INT_MAX && IsVertAnchorUsed())
        top = properties->Alignment()->Vert() == taVCenter ? FAnchorY - h / 2 - h % 2 : FAnchorY - h;
    }
    // Bounds are set only when something differs, so a size that has settled does not start
    // another round of resizing.
    if (left != Left() || top != Top() || w != Width() || h != Height()) SetBounds(left, top, w, h);
  }
  AdjustInnerEditPosition();
}

void TcxCustomEdit::CalcAutoSizeAnchor() {
  if (IsLoading() || FAnchorReading) return;
  TcxCustomEditProperties* properties = ActiveProperties();
  // The odd pixel is added here and taken off again in AdjustInnerControlBounds, so an unchanged
  // width gives back exactly the same Left.
  if (IsHorzAnchorUsed())
    FAnchorX = properties->Alignment()->Horz() == taCenter ? Left() + Width() / 2 + Width() % 2 : Left() + Width();
  if (IsVertAnchorUsed())
    FAnchorY = properties->Alignment()->Vert() == taVCenter ? Top() + Height() / 2 + Height() % 2 : Top() + Height();
}

void TcxCustomEdit::SetAutoSize(bool Value) {
  if (Value == FAutoSize || FIsHosted) return;
  FAutoSize = Value;
  DoAutoSizeChanged();
  if (Value) {
    // AdjustInnerControlBounds does nothing without a window, so one is made first when there is a
    // parent to hold it.
    if (!HandleAllocated() && (Parent() || ParentWindow())) HandleNeeded();
    AdjustInnerControlBounds();
    RefreshViewStateAtCursor(this, false);
  }
}

bool TcxCustomEdit::CanResize(int& NewWidth, int& NewHeight) {
  const bool result = inherited::CanResize(NewWidth, NewHeight);
  // A size asked for from outside gives way to the measured one in each dimension that auto-size
  // governs; the other dimension is taken as asked.
  if (result && CanAutoSize() && !IsLoading() && HandleAllocated() && !IsEditDestroying()) {
    int w = NewWidth, h = NewHeight;
    CalculateAutoSize(w, h);
    if (AutoWidthApplies()) NewWidth = w;
    if (AutoHeightApplies()) NewHeight = h;
  }
  return result;
}

int TcxCustomEdit::GetHeight() {
  // Auto-size needs a window, so reading the height creates one first where the outermost parent
  // can support it.
  if (!HandleAllocated()) {
    TWinControl* p = Parent();
    while (p && p->Parent()) p = p->Parent();
    if ((p && (p->HandleAllocated() || p->ParentWindow())) || ParentWindow()) HandleNeeded();
  }
  return Height();
}

void TcxCustomEdit::RequestAlign() {
  inherited::RequestAlign();
  RefreshViewStateAtCursor(this, false);
}

void TcxCustomEdit::AdjustInnerEditPosition() {
  if (!FInnerEdit) return;
  TWinControl* inner = FInnerEdit->InnerWindowControl();
  if (!inner) return;
  // The inner control fills the client rectangle of the last calculated view, so the view has to
  // be calculated before this is of use.
  const TRect r = EditViewInfo()->ClientRect;
  inner->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  TRect rect = ClientRect();
  AlignControls(nullptr, rect);
}

void TcxCustomEdit::InitializeInnerEdit() {
  FInnerEdit->AttachToParent(this);
  // Inner text changes reach ChangeHandler only when the properties say that text drives the
  // value.
  if (ActiveProperties()->IsChangeDrivenByText())
    FInnerEdit->WriteChangeEvent(TNotifyEvent(this, &TcxCustomEdit::ChangeHandler));
  if (TWinControl* inner = FInnerEdit->InnerWindowControl()) inner->SetParentShowHint(false);
}

// --- View ------------------------------------------------------------------------------------------------------
TcxCustomEditViewData* TcxCustomEdit::CreateViewData() {
  // The caller owns the result; the callers here put it in a unique_ptr.
  TcxCustomEditViewData* viewData = ActiveProperties()->CreateViewData(GetCurrentStateStyle(), FIsHosted);
  if (FIsHosted && FContentParamsCached) viewData->ContentOffsets = FContentOffsets;
  InitializeViewData(viewData);
  return viewData;
}

void TcxCustomEdit::InitializeViewData(TcxCustomEditViewData* AViewData) {
  TcxEditViewState& s = AViewData->State;
  s.Enabled = Enabled();
  s.Focused = Focused();
  s.DesignTime = IsDesigning();
  s.CapturedButton = FCapturedButton;
  // Asking for Handle would create the window, so it is read only when one exists.
  if (HandleAllocated() && !IsEditDestroying()) s.Window = Handle();
}

void TcxCustomEdit::GetBorderThickness(TRect& AMargins) {
  TcxCustomEditViewInfo* vi = EditViewInfo();
  // With Bounds 0, 0, 100, 21 and BorderRect 2, 2, 98, 19 each of the four margins is 2.
  AMargins = TRect{vi->BorderRect.Left - vi->Bounds.Left, vi->BorderRect.Top - vi->Bounds.Top,
                   vi->Bounds.Right - vi->BorderRect.Right, vi->Bounds.Bottom - vi->BorderRect.Bottom};
}

namespace {

// A button lit, pressed or released changes nothing that the editor's size,
// its inner control or its window region follow.
bool OnlyButtonLooksDiffer(const TcxCustomEditViewInfo* AOld, const TcxCustomEditViewInfo* ANew) {
  // RefreshViewState skips its resizing and region steps when this is true. A new view field that
  // affects size, inner control or region must therefore be compared here as well.
  return AOld->ContainerState == ANew->ContainerState && AOld->NativeState == ANew->NativeState &&
         AOld->EditBorderStyle == ANew->EditBorderStyle && AOld->BorderStyle == ANew->BorderStyle &&
         AOld->BorderColor == ANew->BorderColor && AOld->BackgroundColor == ANew->BackgroundColor &&
         AOld->Shadow == ANew->Shadow && AOld->ButtonCount() == ANew->ButtonCount() &&
         AOld->Bounds == ANew->Bounds && AOld->BorderRect == ANew->BorderRect && AOld->ClientRect == ANew->ClientRect;
}

}  // namespace

bool TcxCustomEdit::RefreshViewState(const TPoint& P, int AButtonCode, TShiftState AShift, bool ANotify) {
  // The capture can be lost without a release reaching the editor, so a button held on record
  // without it is forgotten.
  if (FCapturedButton >= 0 && !MouseCapture()) FCapturedButton = -1;
  TcxCustomEditViewInfo* vi = EditViewInfo();
  std::unique_ptr<TcxCustomEditViewInfo> previous;
  // With ANotify set the old view is copied, so that only the changed parts are repainted. Without
  // a copy everything counts as changed.
  if (ANotify) {
    previous.reset(static_cast<TcxCustomEditViewInfo*>(TcxContainerViewInfo::CreateViewInfo(vi->ClassType())));
    previous->Assign(vi);
  }
  // Must come before the calculation overwrites the states, because StateRefreshed finds presses
  // and releases by comparing the last buttons with the new ones.
  vi->StoreButtonStates();
  const bool press = FMouseEventKind == 1;
  // On a release the container still passes the button that went up. It is turned to 0 so that the
  // view does not show the edit button as pressed again.
  const int buttonCode = FMouseEventKind == 2 ? 0 : AButtonCode;
  auto calculate = [&]() {
    std::unique_ptr<TcxCustomEditViewData> viewData(CreateViewData());
    viewData->Calculate(Canvas(), GetControlSizeRect(this), P, buttonCode, AShift, vi, press);
    vi->Edit = this;
  };
  // The view data takes the style of the state calculated last time; when
  // the state changed (enabled again, focused, hot) the view is calculated
  // once more in the style of its new state, or a box enabled again would
  // keep its disabled text colour until the pointer passed over it.
  const TcxContainerState stateBefore = vi->ContainerState;
  calculate();
  if (vi->ContainerState != stateBefore) calculate();
  vi->InnerEditRect = HasVisibleInnerControl() && InnerControl() ? InnerControl()->BoundsRect() : ClientRect();
  const bool changed = !previous || vi->InvalidateChangedParts(HandleAllocated() ? Handle() : nullptr, previous.get());
  if (changed && !(previous && OnlyButtonLooksDiffer(previous.get(), vi))) {
    // The view changes again only when auto-size resized the editor or an inner
    // control moved; otherwise a second calculation gives the same view.
    const TRect before = GetControlSizeRect(this);
    const TRect innerBefore = InnerControl() ? InnerControl()->BoundsRect() : TRect{};
    AdjustInnerControlBounds();
    if (!(GetControlSizeRect(this) == before) || (InnerControl() && !(InnerControl()->BoundsRect() == innerBefore)))
      calculate();
    UpdateWindowRegion();
    // With a previous view InvalidateChangedParts has already marked what differs; only a refresh
    // without one marks the whole control.
    if (!previous && HandleAllocated()) InvalidateRect(GetControlSizeRect(this), false);
  }
  // A hot editor has to learn when the pointer leaves, so tracking is asked for on each refresh
  // that ends hot.
  if (vi->ContainerState & ContainerStateHot) StartMouseTracking(this, GetControlSizeRect(this), this);
  return true;
}

// Turns the difference between two views into button events. A press on button 0 goes from pressed
// -1 to 0 and gives down. Releasing over it gives up and then click; releasing elsewhere gives
// only up.
void TcxCustomEdit::StateRefreshed() {
  TcxCustomEditViewInfo* vi = EditViewInfo();
  if (vi->PressedButton == vi->LastPressedButton && vi->SelectedButton == vi->LastSelectedButton) return;
  // Positions in the view need not match those in the button collection, and the events carry the
  // collection's index.
  auto indexOf = [vi](int AViewIndex) { return vi->Button(AViewIndex)->ButtonIndex; };
  if (vi->LastPressedButton >= 0 && vi->LastPressedButton < vi->ButtonCount()) {
    const int button = indexOf(vi->LastPressedButton);
    // Read before DoButtonUp, whose handlers may change the view.
    const bool releasedOver = vi->SelectedButton == vi->LastPressedButton;
    DoButtonUp(button);
    if (releasedOver) DoButtonClick(button);
  } else if (vi->PressedButton >= 0) {
    DoButtonDown(indexOf(vi->PressedButton));
  }
}

void TcxCustomEdit::DoButtonClick(int AButtonIndex) {
  // Both handlers run when a repository item is set, first the editor's own and then the item's.
  if (FProperties->OnButtonClick) FProperties->OnButtonClick(this, AButtonIndex);
  if (FRepositoryItem && FRepositoryItem->Properties()->OnButtonClick)
    FRepositoryItem->Properties()->OnButtonClick(this, AButtonIndex);
}

void TcxCustomEdit::DoClickDefaultButton() {
  TcxEditButtons* buttons = ActiveProperties()->Buttons();
  for (int i = 0; i < buttons->Count(); ++i)
    if (buttons->Items(i)->Default()) {
      DoButtonClick(i);
      return;
    }
}

// The view state a press or a release refreshes tells the two apart: the
// container passes the button of both.
template <class F>
void TcxCustomEdit::RefreshForMouseEvent(int AKind, F AHandle) {
  // Kind 1 is a press and 2 a release; RefreshViewState reads it during AHandle. It goes back to 0
  // on a failure too, or later plain refreshes would pass for mouse events.
  FMouseEventKind = AKind;
  try {
    AHandle();
  } catch (...) {
    FMouseEventKind = 0;
    throw;
  }
  FMouseEventKind = 0;
}

void TcxCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The press that activated a hosted editor started the timer, so this one completes a double
  // click. It counts as such only where GetPartIndexAt finds no part, so a button just gets its
  // next press.
  if (Button == mbLeft && FDblClickTimer->Enabled()) {
    FDblClickTimer->SetEnabled(false);
    if (EditViewInfo()->GetPartIndexAt(TPoint{X, Y}) == -1) DblClick();
  }
  RefreshForMouseEvent(1, [&] { inherited::MouseDown(Button, Shift, X, Y); });
  // Runs after the inherited call, whose refresh has set the button states. The button is recorded
  // only if that made it pressed, so a disabled one is not held.
  if (Button == mbLeft && MouseCapture()) {
    TcxCustomEditViewInfo* vi = EditViewInfo();
    const int part = vi->GetPartIndexAt(TPoint{X, Y});
    if (part >= 0 && part < vi->ButtonCount() && vi->Button(part)->State == ebsPressed) FCapturedButton = part;
  }
}

void TcxCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Cleared before the inherited call, so the view calculated for the release no longer sees a
  // held button.
  if (Button == mbLeft) FCapturedButton = -1;
  RefreshForMouseEvent(2, [&] { inherited::MouseUp(Button, Shift, X, Y); });
}

void TcxCustomEdit::Click() {
  // Clicks are kept from the program while the editor is destroyed, while LockClick is in force
  // and, unless it is data-bound, while it loads.
  if (IsEditDestroying() || FClickLockCount > 0 || (IsLoading() && !IsDataBoundEditor())) return;
  inherited::Click();
}

void TcxCustomEdit::DblClick() {
  POINT cursor{};
  GetCursorPos(&cursor);
  const TPoint p = HandleAllocated() ? ScreenToClient(TPoint{cursor.x, cursor.y}) : TPoint{-1, -1};
  // A double click on a button is replayed as a press and a click, so that fast clicking does not
  // lose every second one.
  if (EditViewInfo()->GetPartIndexAt(p) != -1 && EditViewInfo()->GetPartIndexAt(p) != -2) {
    TShiftState shift = KeyboardStateToShiftState();
    shift.Include(ssLeft);
    MouseDown(mbLeft, shift, p.X, p.Y);
    Click();
  } else {
    inherited::DblClick();
  }
}

// --- Painting ----------------------------------------------------------------------------------------------------
void TcxCustomEdit::Paint() {
  if (IsDataBoundPaintCopy()) {
    PaintCopyDraw();
    return;
  }
  RefreshIfNeeded();
  EditViewInfo()->Render(Canvas());
}

void TcxCustomEdit::PaintCopyDraw() {
  // A paint copy is drawn from a view made for this call only, with the point -1, -1 and no
  // button, so the editor's live view and its hot or pressed buttons are not disturbed.
  ClipCanvasToWindowRegion(Canvas());
  std::unique_ptr<TcxCustomEditViewInfo> vi(
      static_cast<TcxCustomEditViewInfo*>(TcxContainerViewInfo::CreateViewInfo(GetViewInfoClass())));
  vi->Edit = this;
  std::unique_ptr<TcxCustomEditViewData> viewData(CreateViewData());
  viewData->CalcKindSpecificParts(Canvas(), vi.get());
  viewData->Calculate(Canvas(), GetControlSizeRect(this), TPoint{-1, -1}, 0, TShiftState{}, vi.get(), false);
  vi->Render(Canvas());
  // The area just drawn is taken out of the clip region, so later drawing on this canvas cannot
  // cover it.
  Canvas()->ExcludeClipRectangle(GetControlSizeRect(this));
}

void TcxCustomEdit::SetTransparent(bool Value) {
  FTransparent = Value;
  // An opaque control promises to paint its whole area. A transparent one must drop that flag, or
  // the parent would not paint behind it.
  TControlStyle style = ControlStyle();
  if (Value)
    style.Exclude(csOpaque);
  else
    style.Include(csOpaque);
  SetControlStyle(style);
  RefreshViewStateAtCursor(this, false);
}

// --- Messages ------------------------------------------------------------------------------------------------------
bool TcxCustomEdit::HandleInnerControlMessage(TMessage& Message) {
  if (inherited::HandleInnerControlMessage(Message)) return true;
  switch (Message.Msg) {
    case WM_CUT:
      // False leaves the message to the inner editor, which handles the clipboard by itself.
      if (FInnerEdit && FInnerEdit->AllowsClipboardMessages()) return false;
      {
        TUserActionScope user(this, true);
        // When editing is refused a cut still copies, so the text reaches the clipboard and the
        // value stays.
        if (DoEditing())
          CutToClipboard();
        else
          CopyToClipboard();
      }
      return true;
    case WM_PASTE:
      if ((FInnerEdit && FInnerEdit->AllowsClipboardMessages()) || !DoEditing()) return false;
      {
        TUserActionScope user(this, true);
        PasteFromClipboard();
      }
      return true;
    case WM_UNDO:
      // DoEditing is called for its effect alone; its answer is ignored and the inner window
      // carries out the undo.
      DoEditing();
      return false;
    default: return false;
  }
}

void TcxCustomEdit::ClipboardMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_COPY: CopyToClipboard(); break;
    case WM_CUT: {
      TUserActionScope user(this, true);
      // The same test as IsEffectivelyReadOnly: a cut turns into a copy, and a paste below is
      // dropped.
      if (ActiveProperties()->ReadOnly() || FDataBinding->HasNoData())
        CopyToClipboard();
      else
        CutToClipboard();
      break;
    }
    case WM_PASTE:
      if (!ActiveProperties()->ReadOnly() && !FDataBinding->HasNoData()) {
        TUserActionScope user(this, true);
        PasteFromClipboard();
      }
      break;
    default: break;
  }
}

void TcxCustomEdit::CMHintShow(TMessage& Message) {
  auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
  TcxCustomEditViewInfo* vi = EditViewInfo();
  const int part = vi->GetPartIndexAt(info->CursorPos);
  if (part == -2) {
    // A result other than 0 tells the sender not to show a hint.
    Message.Result = -1;
    return;
  }
  // A button's own hint wins. The editor's hint is used when the pointer is on no button or the
  // button has none, and only if ShowHint is on.
  String hint = part >= 0 && part < vi->ButtonCount() ? vi->Button(part)->Hint : String();
  if (hint.empty() && ShowHint()) hint = Hint();
  // Only the short part before the bar is shown: "Open|Opens a file" gives "Open". Without a bar
  // find returns npos and the whole text is kept.
  info->HintStr = hint.substr(0, hint.find(L'|'));
  info->CursorRect = vi->GetPartRect(part);
  Message.Result = 0;
}

void TcxCustomEdit::CMDialogChar(TMessage& Message) {
  TcxCustomEditViewInfo* vi = EditViewInfo();
  TcxEditButtons* buttons = ActiveProperties()->Buttons();
  for (int i = 0; i < vi->ButtonCount(); ++i) {
    // The view lists the buttons by position, so the collection index is looked up before the
    // button is read or clicked.
    const int index = vi->Button(i)->ButtonIndex;
    TcxEditButton* button = buttons->Items(index);
    if (button->Visible() && IsAccel(uint16_t(Message.WParam), button->Caption())) {
      DoButtonClick(index);
      // Marks the accelerator as handled, so the search for a matching control stops. The first
      // matching button wins.
      Message.Result = 1;
      return;
    }
  }
  inherited::Dispatch(Message);
}

void TcxCustomEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_COPY:
    case WM_CUT:
    case WM_PASTE: ClipboardMessage(Message); return;
    case CM_WANTSPECIALKEY: CMWantSpecialKey(Message); return;
    case CM_HINTSHOW: CMHintShow(Message); return;
    case CM_DIALOGCHAR: CMDialogChar(Message); return;
    case CM_SHOWINGCHANGED:
      inherited::Dispatch(Message);
      // Done after the inherited handling, when Showing already gives the new state and a window
      // may exist to measure with.
      if (Showing()) AdjustInnerControlBounds();
      return;
    case CM_ENTER:
      // On the East Asian double-byte code pages the inner editor is made writable before the
      // focus arrives, provided that the binding has data and the properties allow editing.
      if (GetACP() == 936 || GetACP() == 932 || GetACP() == 949 || GetACP() == 950)
        if (FInnerEdit && !FDataBinding->HasNoData() && !ActiveProperties()->ReadOnly())
          FInnerEdit->WriteReadOnly(false);
      inherited::Dispatch(Message);
      return;
    default: inherited::Dispatch(Message); return;
  }
}

// --- Streamed classes --------------------------------------------------------------------------------------------------
// Height and Width go through the defined entries (DefineProperties), which
// leave out what auto-size recomputes. An editor keeps its own colour unless told.
VAMIRE_STREAMED_CLASSES(cxEditControlStreamed, TcxCustomEdit)

using CE = TcxCustomEdit;
// Height and Width stay in the table so that they can be read and set by name, while Stored(false)
// keeps them from being written a second time beside the defined entries.
VAMIRE_STREAMED_TABLE(cxEditControlStreamed, TcxCustomEdit,
                      Prop(L"Height", &CE::GetHeight, &CE::SetHeight).NoDefault().Stored(false),
                      Prop(L"Width", &CE::GetWidth, &CE::SetWidth).NoDefault().Stored(false),
                      Prop(L"ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false),
                      Prop(L"PropertiesEvents", &CE::PropertiesEvents),
                      Prop(L"RepositoryItem", &CE::RepositoryItem, &CE::SetRepositoryItem),
                      Prop(L"OnFocusChanged", &CE::OnFocusChanged))

// --- Cursor ----------------------------------------------------------------------------------------------------------------
void cxEditControl_Initialize() {
  cxEditControlStreamed::Register();
  // A null module name means the program's executable, so the cursor resource has to be linked
  // there and not in a library.
  SetCursorLoader(crcxEditMouseWheel, &LoadCursorFileResource, GetModuleHandleW(nullptr), L"CXEDIT_MOUSEWHEEL");
}

void cxEditControl_Finalize() { cxEditControlStreamed::Unregister(); }
