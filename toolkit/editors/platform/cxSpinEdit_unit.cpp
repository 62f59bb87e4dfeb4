// The spin editor's unit: the class methods of its properties, what a form
// file may set on it, and its place among the editor kinds and filter editors.
#include "Streaming.h"
#include "cxEditConsts.h"
#include "cxSpinEdit_win.h"
#include "cxEdit_streamedrows.h"

TClass TcxCustomSpinEditProperties::GetContainerClass() { return TcxSpinEdit::StaticClass(); }
// CreateViewData asks here when the class carries no edit properties info. A descendant returning
// another class thereby also leaves the direct creation of TcxSpinEditViewData.
TClass TcxCustomSpinEditProperties::GetViewDataClass() { return TcxSpinEditViewData::StaticClass(); }
// The spin view data casts its view info to this class without a check, so a descendant that keeps
// that view data must return this class or one derived from it.
TClass TcxCustomSpinEditProperties::GetViewInfoClass() { return TcxSpinEditViewInfo::StaticClass(); }

// --- Streamed classes -----------------------------------------------------------------------
VAMIRE_STREAMED_CLASSES(cxSpinEditStreamed, TcxSpinEditButtons, TcxSpinEditPropertiesValues,
                        TcxCustomSpinEditProperties, TcxSpinEditProperties, TcxCustomSpinEdit, TcxSpinEdit)

using B = TcxSpinEditButtons;
// Default names the value at which a property is left out of the form file; it sets nothing on a
// new object. It therefore has to agree with the value the object starts with, or a setting would
// change between saving and loading.
VAMIRE_STREAMED_TABLE(cxSpinEditStreamed, TcxSpinEditButtons,
                      Prop(L"Position", &B::Position, &B::SetPosition).Default(sbpVert),
                      Prop(L"ShowFastButtons", &B::ShowFastButtons, &B::SetShowFastButtons).Default(false),
                      Prop(L"Visible", &B::Visible, &B::SetVisible).Default(true))

// The flag is set with ValueType itself, so it is not written.
using V = TcxSpinEditPropertiesValues;
VAMIRE_STREAMED_TABLE(cxSpinEditStreamed, TcxSpinEditPropertiesValues,
                      Prop(L"ValueType", &V::ValueType, &V::SetValueType).Default(false).Stored(false))

VAMIRE_STREAMED_TABLE(cxSpinEditStreamed, TcxCustomSpinEditProperties)

using P = TcxCustomSpinEditProperties;
using TP = TcxCustomTextEditProperties;
using EP = TcxCustomEditProperties;
// Rows with NoDefault leave the decision to write to their Stored function. For the steps this
// works together with DefineProperties, which adds the ZeroIncrement and ZeroLargeIncrement
// entries. MinValue and MaxValue use the accessors of the base properties but the stored tests of
// the spin properties, so a change to either side affects what reaches the file.
VAMIRE_STREAMED_TABLE(
    cxSpinEditStreamed, TcxSpinEditProperties,
    Prop(L"Alignment", &EP::Alignment, &EP::SetAlignment).Stored(&EP::IsAlignmentStored),
    Prop(L"AssignedValues", &P::AssignedValues, &P::SetAssignedValues),
    Prop(L"AutoSelect", &EP::AutoSelect, &EP::SetAutoSelect).Default(true),
    Prop(L"BeepOnError", &EP::BeepOnError, &EP::SetBeepOnError).Default(false),
    Prop(L"CanEdit", &P::CanEdit, &P::SetCanEdit).Default(true),
    Prop(L"ClearKey", &EP::ClearKey, &EP::SetClearKey).Default(int64_t(0)),
    Prop(L"DisplayFormat", &TP::DisplayFormat, &TP::SetDisplayFormat).Stored(&TP::IsDisplayFormatStored),
    Prop(L"EchoMode", &TP::EchoMode, &TP::SetEchoMode).Default(eemNormal),
    Prop(L"EditFormat", &TP::EditFormat, &TP::SetEditFormat).Stored(&TP::IsEditFormatStored),
    Prop(L"ExceptionOnInvalidInput", &P::ExceptionOnInvalidInput, &P::SetExceptionOnInvalidInput).Default(false),
    Prop(L"HideSelection", &TP::HideSelection, &TP::SetHideSelection).Default(true),
    Prop(L"ImeMode", &TP::ImeMode, &TP::SetImeMode).Default(imDontCare),
    Prop(L"ImeName", &TP::ImeName, &TP::SetImeName).Default(L""),
    Prop(L"ImmediatePost", &EP::ImmediatePost, &EP::SetImmediatePost).Default(false),
    Prop(L"Increment", &P::Increment, &P::SetIncrement).NoDefault().Stored(&P::IsIncrementStored),
    Prop(L"LargeIncrement", &P::LargeIncrement, &P::SetLargeIncrement).NoDefault().Stored(&P::IsLargeIncrementStored),
    Prop(L"MaxValue", &EP::MaxValue, &EP::SetMaxValue).NoDefault().Stored(&P::IsMaxValueStored),
    Prop(L"MinValue", &EP::MinValue, &EP::SetMinValue).NoDefault().Stored(&P::IsMinValueStored),
    Prop(L"PasswordChar", &TP::PasswordChar, &TP::SetPasswordChar).Default(int64_t(0)),
    Prop(L"ReadOnly", &EP::ReadOnly, &EP::SetReadOnly).NoDefault().Stored(&EP::IsReadOnlyStored),
    Prop(L"SpinButtons", &P::SpinButtons, &P::SetSpinButtons),
    Prop(L"UseCtrlIncrement", &P::UseCtrlIncrement, &P::SetUseCtrlIncrement).Default(false),
    Prop(L"UseDisplayFormatWhenEditing", &TP::UseDisplayFormatWhenEditing, &TP::SetUseDisplayFormatWhenEditing)
        .Default(false),
    Prop(L"UseLeftAlignmentOnEditing", &EP::UseLeftAlignmentOnEditing, &EP::SetUseLeftAlignmentOnEditing)
        .NoDefault()
        .Stored(&EP::IsUseLeftAlignmentOnEditingStored),
    Prop(L"ValidateOnEnter", &EP::ValidateOnEnter, &EP::SetValidateOnEnter).Default(true),
    Prop(L"ValueType", &P::ValueType, &P::SetValueType).NoDefault().Stored(&P::IsValueTypeStored),
    Prop(L"OnChange", &EP::OnChange), Prop(L"OnEditValueChanged", &EP::OnEditValueChanged),
    Prop(L"OnGetValue", &P::OnGetValue), Prop(L"OnValidate", &EP::OnValidate))

VAMIRE_STREAMED_TABLE(cxSpinEditStreamed, TcxCustomSpinEdit)

using S = TcxSpinEdit;
using TE = TcxCustomTextEdit;
// Value goes through a pair of accessors made for streaming, StreamedValue and SetStreamedValue.
// The two macros put in the style and tab rows, which come from a shared header, so a change to
// them belongs there and not in this table.
VAMIRE_STREAMED_TABLE(cxSpinEditStreamed, TcxSpinEdit,
                      Prop(L"BeepOnEnter", &TE::BeepOnEnter, &TE::SetBeepOnEnter).Default(true),
                      Prop(L"Properties", &S::Properties, &S::SetProperties),
                      VAMIRE_EDITOR_STYLE_ROWS,
                      VAMIRE_EDITOR_TAB_ROWS,
                      Prop(L"Value", &S::StreamedValue, &S::SetStreamedValue),
                      Prop(L"OnEditing", &TcxCustomEdit::OnEditing), Prop(L"OnEnter", &TWinControl::OnEnter),
                      Prop(L"OnExit", &TWinControl::OnExit), Prop(L"OnKeyDown", &TWinControl::OnKeyDown),
                      Prop(L"OnKeyPress", &TWinControl::OnKeyPress), Prop(L"OnKeyUp", &TWinControl::OnKeyUp))

// --- Unit -----------------------------------------------------------------------------------
namespace {

// Start and end act once however often the unit is entered.
int gUnitCount = 0;

void cxSpinEdit_Initialize() {
  // The count rises on every call, also on one that returns here, so that each start can be
  // matched by one end. The first call sees 0 and does the work; a second sees 1, leaves the count
  // at 2 and returns.
  if (gUnitCount++ > 0) return;
  // The property tables go in before the class is registered by name, so that a form asking for
  // the class finds its properties described.
  cxSpinEditStreamed::Register();
  RegisterClasses({TcxSpinEdit::StaticClass()});
  // The properties class is entered together with the name the registry shows for it, resolved
  // from the resource string at this moment.
  EditPropertiesRegistry()->Register(TcxSpinEditProperties::StaticClass(),
                                     ResolveResourceString(&scxSEditRepositorySpinItem));
  GetFilterEditsController()->Register(TcxSpinEditProperties::StaticClass(), TcxFilterSpinEditHelper::StaticClass());
}

// The steps of the start are undone in reverse order: the filter helper, the properties, the class
// name and last the tables that describe them.
void cxSpinEdit_Finalize() {
  // An end without a start returns on the first test, so the count cannot drop below zero. After
  // two starts, the first end takes it from 2 to 1 and returns; the second reaches 0 and does the
  // work.
  if (gUnitCount == 0 || --gUnitCount > 0) return;
  // The controller and the registry are tested for null because either may already be gone when
  // the unit ends; the remaining steps still have to run.
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxSpinEditProperties::StaticClass(), TcxFilterSpinEditHelper::StaticClass());
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxSpinEditProperties::StaticClass());
  UnRegisterClasses({TcxSpinEdit::StaticClass()});
  cxSpinEditStreamed::Unregister();
}

}  // namespace

// Both functions sit in an unnamed namespace, so no other file can call them by name; this entry
// hands them out together with the unit's name.
const TUnitEntry cxSpinEditUnit{L"cxSpinEdit", &cxSpinEdit_Initialize, &cxSpinEdit_Finalize};
