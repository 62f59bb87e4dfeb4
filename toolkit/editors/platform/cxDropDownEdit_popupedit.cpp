// The popup editor: its properties, its popup's frame, the hosted control
// moved into the popup and back, and its published tables.
#include "cxDropDownEdit_popupedit_win.h"

#include "Streaming.h"
#include "cxEditConsts.h"
#include "cxGeometry.h"
#include "cxEdit_streamedrows.h"

// --- Popup window -------------------------------------------------------------------------------
void TcxPopupEditPopupWindowViewInfo::DrawBorder(TcxCanvas* ACanvas, TRect& R) {
  // Only the plain 3D frame is drawn here. It has the lines the base draws with a client edge,
  // whether ClientEdge is set or not, and it is four pixels wide as in the base, so the layout
  // stays the same.
  if (EditBorderStyle != epbsFrame3D || NativeStyle || UsesSkinPainter) {
    inherited::DrawBorder(ACanvas, R);
    return;
  }
  ACanvas->Draw3DEdge(R, false, true);
  R = InflateRectXY(R, -1, -1);
  ACanvas->Draw3DEdge(R, false, false);
  R = InflateRectXY(R, -1, -1);
  ACanvas->FrameRectBorders(R, clInactiveBorder, 1);
  R = InflateRectXY(R, -1, -1);
  ACanvas->FrameRectBorders(R, clBtnFace, 1);
  R = InflateRectXY(R, -1, -1);
}

// --- Properties ---------------------------------------------------------------------------------
TcxCustomPopupEditProperties::TcxCustomPopupEditProperties(TPersistent* AOwner, TClass AKind)
    : TcxCustomDropDownEditProperties(AOwner, AKind) {
  // These values have to match the defaults in the published table below. A property equal to its
  // default is left out when saving, so after loading it has the value set here. The minimums are
  // set before the sizes.
  SetImmediatePopup(true);
  SetPopupMinHeight(100);
  SetPopupMinWidth(100);
  SetPopupHeight(200);
  SetPopupWidth(250);
  SetPopupSizeable(true);
}

TcxCustomPopupEditProperties::~TcxCustomPopupEditProperties() {
  // The control is not owned and is not deleted. Only the registration ends, so that no notice
  // reaches destroyed properties.
  if (FPopupControl && FreeNotificator()) FreeNotificator()->RemoveSender(FPopupControl);
}

TClass TcxCustomPopupEditProperties::GetContainerClass() { return TcxPopupEdit::StaticClass(); }

// Only a reference is kept. The old control is taken off the notificator before the new one is
// registered, and null is allowed and means no control.
void TcxCustomPopupEditProperties::SetPopupControl(TControl* Value) {
  if (FPopupControl == Value) return;
  if (FPopupControl && FreeNotificator()) FreeNotificator()->RemoveSender(FPopupControl);
  FPopupControl = Value;
  if (FPopupControl && FreeNotificator()) FreeNotificator()->AddSender(FPopupControl);
  Changed();
}

void TcxCustomPopupEditProperties::FreeNotification(TComponent* AComponent) {
  inherited::FreeNotification(AComponent);
  // The control is being destroyed, so the pointer is dropped before Changed lets the editors
  // react to it.
  if (AComponent == FPopupControl) {
    FPopupControl = nullptr;
    Changed();
  }
}

void TcxCustomPopupEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomPopupEditProperties*>(Source);
  // A source of another kind has no popup control, so the base alone handles it.
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The update lock gathers the changes of both steps. The catch block keeps BeginUpdate and
  // EndUpdate balanced when an assignment throws.
  BeginUpdate();
  try {
    inherited::Assign(Source);
    // Source and target then refer to the same control; it is not duplicated.
    SetPopupControl(source->FPopupControl);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// --- Editor -------------------------------------------------------------------------------------
TcxCustomPopupEdit::TcxCustomPopupEdit(TComponent* AOwner, TClass APropertiesClass)
    : TcxCustomDropDownEdit(AOwner, APropertiesClass) {}

TcxCustomPopupEdit::~TcxCustomPopupEdit() {
  // The base closed an open popup before destruction; a control still held goes home now.
  RestorePopupControl();
}

void TcxCustomPopupEdit::ClosePopup(TcxEditCloseUpReason AReason) {
  if (!IsPopupOpen()) return;
  // The reason is noted first, because the close-up request carries only the window. A call while
  // the popup is closed does nothing, so no stale reason is left behind.
  Protocol()->NoteCloseReason(AReason);
  PostPopupCloseUp(PopupWindow());
}

TWinControl* TcxCustomPopupEdit::GetPopupFocusedControl() {
  // Null when there is no control or when it is not a windowed one, since only a TWinControl can
  // take the focus.
  return dynamic_cast<TWinControl*>(ActivePopupProperties()->PopupControl());
}

// The control's own size is the content size for the popup's auto size. A control of 250 x 200
// asks for a client area of that size, and the window adds its margins.
TSize TcxCustomPopupEdit::CalcPopupClientSize() {
  TControl* control = ActivePopupProperties()->PopupControl();
  return control ? TSize{control->Width(), control->Height()} : TSize{};
}

void TcxCustomPopupEdit::SetupPopupClient(const TRect& R) {
  // Only a control that has been moved into the popup is placed. Before that R would be applied in
  // the coordinates of its own parent.
  if (TControl* control = ActivePopupProperties()->PopupControl(); control && control == FSavedControl)
    control->SetBoundsRect(R);
}

// Refuses a control that would end up inside itself: the popup window, this editor or a parent at
// any level above it. A panel that holds the editor is found by the walk up the parents. The test
// runs before the base and before anything is moved, so an exception leaves the control where it
// was.
void TcxCustomPopupEdit::InitPopupHooks() {
  TControl* control = ActivePopupProperties()->PopupControl();
  bool circular = control && (control == PopupWindow() || control == this);
  for (TWinControl* parent = Parent(); control && parent && !circular; parent = parent->Parent())
    circular = parent == control;
  if (circular) throw EcxEditError(ResolveResourceString(&cxSEditPopupCircularReferencingError));
  inherited::InitPopupHooks();
}

// Records what RestorePopupControl needs. It must run while the control is still in its own place,
// before PreparePopupWindow changes its parent, visibility and alignment.
void TcxCustomPopupEdit::SavePopupControlState() {
  TControl* control = ActivePopupProperties()->PopupControl();
  if (!control) return;
  FSavedControl = control;
  // Control and former parent can both be freed while the popup is open; Notification then clears
  // the pointers.
  FSavedControl->FreeNotification(this);
  FPrevAlign = control->Align();
  if (auto* form = dynamic_cast<TCustomForm*>(control)) {
    FPrevBorderStyle = form->BorderStyle();
    // The border goes before the bounds are read, so the bounds saved are those of the borderless
    // form. RestorePopupControl sets them back before it gives the border back.
    form->SetBorderStyle(bsNone);
  }
  FPrevBounds = control->BoundsRect();
  FPrevParent = control->Parent();
  if (FPrevParent) FPrevParent->FreeNotification(this);
  FPrevVisible = control->Visible();
}

void TcxCustomPopupEdit::PreparePopupWindow() {
  TControl* control = ActivePopupProperties()->PopupControl();
  // Another control than the one held (the properties changed while open): that one goes home first.
  if (FSavedControl && FSavedControl != control) RestorePopupControl();
  // A control already held is not saved again. Its parent is the popup by now, and a second save
  // would replace the place it has to return to.
  if (control && !FSavedControl) {
    SavePopupControlState();
    control->SetParent(PopupWindow());
    control->SetVisible(true);
  }
  inherited::PreparePopupWindow();
  // Aligned after the base has run, because the alignment replaces the width and height that
  // CalcPopupClientSize reports.
  if (control) control->SetAlign(alClient);
}

// Does nothing when no control is held, so both the closing of the popup and the destructor can
// call it.
void TcxCustomPopupEdit::RestorePopupControl() {
  TControl* control = FSavedControl;
  if (!control) return;
  // Hidden first and shown last, if it was visible before, so the steps between do not appear on
  // the screen.
  control->SetVisible(false);
  control->SetParent(FPrevParent);
  // The alignment comes before the bounds: while the control is still aligned to the client area,
  // its new parent would override them.
  control->SetAlign(FPrevAlign);
  control->SetBoundsRect(FPrevBounds);
  if (auto* form = dynamic_cast<TCustomForm*>(control)) form->SetBorderStyle(FPrevBorderStyle);
  control->SetVisible(FPrevVisible);
  ForgetSavedState();
}

void TcxCustomPopupEdit::ForgetSavedState() {
  // Ends the two notifications that SavePopupControlState asked for and clears the pointers. A
  // null FSavedControl is the sign that no control is held.
  if (FSavedControl) FSavedControl->RemoveFreeNotification(this);
  if (FPrevParent) FPrevParent->RemoveFreeNotification(this);
  FSavedControl = nullptr;
  FPrevParent = nullptr;
}

void TcxCustomPopupEdit::FinalizePopupHooks() {
  // The control leaves before the base finishes the closing, so it is back with its former parent
  // by then.
  RestorePopupControl();
  inherited::FinalizePopupHooks();
}

void TcxCustomPopupEdit::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // A control freed while held is gone; a parent freed meanwhile leaves the control parentless.
  if (AComponent == FSavedControl) {
    // There is nothing left to put back, so the notice from the former parent is ended as well.
    FSavedControl = nullptr;
    if (FPrevParent) FPrevParent->RemoveFreeNotification(this);
    FPrevParent = nullptr;
  }
  // RestorePopupControl then sets a null parent instead of using a freed one.
  if (AComponent == FPrevParent) FPrevParent = nullptr;
}

// --- Published tables ---------------------------------------------------------------------------
VAMIRE_STREAMED_CLASSES(cxPopupEditStreamed, TcxCustomPopupEditProperties, TcxPopupEditProperties,
                        TcxCustomPopupEdit, TcxPopupEdit)

VAMIRE_STREAMED_TABLE(cxPopupEditStreamed, TcxCustomPopupEditProperties)

using PP = TcxCustomPopupEditProperties;
using DP = TcxCustomDropDownEditProperties;
using MP = TcxCustomMaskEditProperties;
using TP = TcxCustomTextEditProperties;
using EP = TcxCustomEditProperties;
// A row with Default is written only when the value differs: a PopupWidth of 250 is left out, 300
// is saved. Rows with NoDefault and Stored leave the choice to the named function. A changed
// default must be changed in the constructor too, or saved forms load with another value.
VAMIRE_STREAMED_TABLE(
    cxPopupEditStreamed, TcxPopupEditProperties,
    Prop(L"Alignment", &EP::Alignment, &EP::SetAlignment).Stored(&EP::IsAlignmentStored),
    Prop(L"AlwaysShowBlanksAndLiterals", &MP::AlwaysShowBlanksAndLiterals, &MP::SetAlwaysShowBlanksAndLiterals)
        .Default(false),
    Prop(L"AssignedValues", &TP::AssignedValues, &TP::SetAssignedValues),
    Prop(L"AutoSelect", &EP::AutoSelect, &EP::SetAutoSelect).Default(true),
    Prop(L"BeepOnError", &EP::BeepOnError, &EP::SetBeepOnError).Default(false),
    Prop(L"CaseInsensitive", &MP::CaseInsensitive, &MP::SetCaseInsensitive).Default(true),
    Prop(L"CharCase", &TP::CharCase, &TP::SetCharCase).Default(ecNormal),
    Prop(L"ClearKey", &EP::ClearKey, &EP::SetClearKey).Default(int64_t(0)),
    Prop(L"EchoMode", &TP::EchoMode, &TP::SetEchoMode).Default(eemNormal),
    Prop(L"EditMask", &MP::EditMask, &MP::SetEditMask).NoDefault().Stored(&MP::IsEditMaskStored),
    Prop(L"HideSelection", &TP::HideSelection, &TP::SetHideSelection).Default(true),
    Prop(L"IgnoreMaskBlank", &MP::IgnoreMaskBlank, &MP::SetIgnoreMaskBlank).Default(false),
    Prop(L"ImeMode", &TP::ImeMode, &TP::SetImeMode).Default(imDontCare),
    Prop(L"ImeName", &TP::ImeName, &TP::SetImeName).Default(L""),
    Prop(L"ImmediateDropDown", &DP::ImmediateDropDown, &DP::SetImmediateDropDown).Default(true),
    Prop(L"ImmediatePopup", &DP::ImmediatePopup, &DP::SetImmediatePopup).Default(true),
    Prop(L"IncrementalSearch", &TP::IncrementalSearch, &TP::SetIncrementalSearch).Default(true),
    Prop(L"LookupItems", &TP::LookupItems, &TP::SetLookupItems),
    Prop(L"LookupItemsSorted", &TP::LookupItemsSorted, &TP::SetLookupItemsSorted).Default(false),
    Prop(L"MaskKind", &MP::MaskKind, &MP::SetMaskKind).Default(emkStandard),
    Prop(L"MaxLength", &TP::MaxLength, &TP::SetMaxLength).NoDefault().Stored(&TP::IsMaxLengthStored),
    Prop(L"OEMConvert", &TP::OEMConvert, &TP::SetOEMConvert).Default(false),
    Prop(L"PasswordChar", &TP::PasswordChar, &TP::SetPasswordChar).Default(int64_t(0)),
    Prop(L"PopupAlignment", &DP::PopupAlignment, &DP::SetPopupAlignment).Default(taLeftJustify),
    Prop(L"PopupAutoSize", &DP::PopupAutoSize, &DP::SetPopupAutoSize).Default(true),
    Prop(L"PopupClientEdge", &DP::PopupClientEdge, &DP::SetPopupClientEdge).Default(false),
    Prop(L"PopupControl", &PP::PopupControl, &PP::SetPopupControl),
    // The minimums first: each size is kept at least at its minimum as it is read.
    Prop(L"PopupMinHeight", &DP::PopupMinHeight, &DP::SetPopupMinHeight).Default(int64_t(100)),
    Prop(L"PopupMinWidth", &DP::PopupMinWidth, &DP::SetPopupMinWidth).Default(int64_t(100)),
    Prop(L"PopupHeight", &DP::PopupHeight, &DP::SetPopupHeight).Default(int64_t(200)),
    Prop(L"PopupSizeable", &DP::PopupSizeable, &DP::SetPopupSizeable).Default(true),
    Prop(L"PopupSysPanelStyle", &DP::PopupSysPanelStyle, &DP::SetPopupSysPanelStyle).Default(false),
    Prop(L"PopupWidth", &DP::PopupWidth, &DP::SetPopupWidth).Default(int64_t(250)),
    Prop(L"PostPopupValueOnTab", &DP::PostPopupValueOnTab, &DP::SetPostPopupValueOnTab).Default(false),
    Prop(L"ReadOnly", &EP::ReadOnly, &EP::SetReadOnly).NoDefault().Stored(&EP::IsReadOnlyStored),
    Prop(L"ValidateOnEnter", &EP::ValidateOnEnter, &EP::SetValidateOnEnter).Default(true),
    Prop(L"OnChange", &EP::OnChange), Prop(L"OnCloseQuery", &DP::OnCloseQuery), Prop(L"OnCloseUp", &DP::OnCloseUp),
    Prop(L"OnEditValueChanged", &EP::OnEditValueChanged), Prop(L"OnInitPopup", &DP::OnInitPopup),
    Prop(L"OnPopup", &DP::OnPopup), Prop(L"OnValidate", &EP::OnValidate))

VAMIRE_STREAMED_TABLE(cxPopupEditStreamed, TcxCustomPopupEdit)

using PE = TcxPopupEdit;
using TE = TcxCustomTextEdit;
// The editor publishes its own few rows, the shared style, tab and key event rows, and the
// properties object with its own table. Text has no default.
VAMIRE_STREAMED_TABLE(cxPopupEditStreamed, TcxPopupEdit,
                      Prop(L"BeepOnEnter", &TE::BeepOnEnter, &TE::SetBeepOnEnter).Default(true),
                      Prop(L"Properties", &PE::Properties, &PE::SetProperties),
                      VAMIRE_EDITOR_STYLE_ROWS,
                      VAMIRE_EDITOR_TAB_ROWS,
                      Prop(L"Text", &TControl::Text, &TControl::SetText).NoDefault(),
                      VAMIRE_EDITOR_KEY_EVENT_ROWS)

void cxPopupEdit_Register() {
  // The streaming tables come first, so the classes can be read and written by the time they are
  // registered by name and in the repository.
  cxPopupEditStreamed::Register();
  RegisterClasses({TcxPopupEdit::StaticClass()});
  EditPropertiesRegistry()->Register(TcxPopupEditProperties::StaticClass(),
                                     ResolveResourceString(&scxSEditRepositoryPopupItem));
}

void cxPopupEdit_Unregister() {
  // The registry can be gone already at shutdown, so a null result is skipped. The steps run in
  // the reverse order of the registration, with the streaming tables last.
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxPopupEditProperties::StaticClass());
  UnRegisterClasses({TcxPopupEdit::StaticClass()});
  cxPopupEditStreamed::Unregister();
}
