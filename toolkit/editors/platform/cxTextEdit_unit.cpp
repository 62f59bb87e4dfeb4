// The text editors' unit: the class methods of the text properties, the
// published tables of the classes it streams, and its start and end.
#include "Streaming.h"
#include "cxTextEdit_control_win.h"
#include "cxEdit_streamedrows.h"

// Connects the text editors to the rest of the toolkit. The three lookups tell which editor, view
// data and view info classes go with the text properties, and the tables list what each streamed
// class reads and writes. A row pairs a name with its getter and, except for events, its setter,
// while Default and Stored decide whether a value is written. Start-up registers the streamed
// classes before the control part and the properties' registry entry; the end removes them last.
TClass TcxCustomTextEditProperties::GetContainerClass() { return TcxTextEdit::StaticClass(); }
// The view data named here casts its Properties to TcxCustomTextEditProperties, so it works only
// with properties of that family.
TClass TcxCustomTextEditProperties::GetViewDataClass() { return TcxCustomTextEditViewData::StaticClass(); }
// The view data casts the view info it is given to TcxCustomTextEditViewInfo without a check, so a
// kind that names another class here must derive it from that one.
TClass TcxCustomTextEditProperties::GetViewInfoClass() { return TcxCustomTextEditViewInfo::StaticClass(); }

// --- Streamed classes -----------------------------------------------------------------------
VAMIRE_STREAMED_CLASSES(cxTextEditStreamed, TcxTextEditPropertiesValues, TcxCustomTextEditProperties,
                        TcxTextEditProperties, TcxCustomTextEdit, TcxTextEdit)

using V = TcxTextEditPropertiesValues;
// These flags tell an assigned value from one left alone. MaxLength is never stored from here,
// because the properties table writes the length itself whenever this flag is set, through
// IsMaxLengthStored.
VAMIRE_STREAMED_TABLE(cxTextEditStreamed, TcxTextEditPropertiesValues,
                      Prop(L"DisplayFormat", &V::DisplayFormat, &V::SetDisplayFormat)
                          .Default(false)
                          .Stored(&V::IsDisplayFormatStored),
                      Prop(L"EditFormat", &V::EditFormat, &V::SetEditFormat)
                          .Default(false)
                          .Stored(&V::IsEditFormatStored),
                      Prop(L"MaxLength", &V::MaxLength, &V::SetMaxLength).Default(false).Stored(false),
                      Prop(L"MaxValue", &V::MaxValue, &V::SetMaxValue).Default(false).Stored(&V::IsMaxValueStored),
                      Prop(L"MinValue", &V::MinValue, &V::SetMinValue).Default(false).Stored(&V::IsMinValueStored))

// The kinds publish what suits them.
VAMIRE_STREAMED_TABLE(cxTextEditStreamed, TcxCustomTextEditProperties)

using P = TcxCustomTextEditProperties;
using EP = TcxCustomEditProperties;
// A row's default must equal the value a fresh object starts with: HideSelection has true here and
// FHideSelection starts as true. If the two differed, a value equal to the row's default would be
// left out on writing and come back as the other one. DisplayFormat and EditFormat have accessors
// but no row, so this table does not stream them.
VAMIRE_STREAMED_TABLE(
    cxTextEditStreamed, TcxTextEditProperties,
    Prop(L"Alignment", &EP::Alignment, &EP::SetAlignment).Stored(&EP::IsAlignmentStored),
    Prop(L"AssignedValues", &P::AssignedValues, &P::SetAssignedValues),
    Prop(L"AutoSelect", &EP::AutoSelect, &EP::SetAutoSelect).Default(true),
    Prop(L"BeepOnError", &EP::BeepOnError, &EP::SetBeepOnError).Default(false),
    Prop(L"CharCase", &P::CharCase, &P::SetCharCase).Default(ecNormal),
    Prop(L"ClearKey", &EP::ClearKey, &EP::SetClearKey).Default(int64_t(0)),
    Prop(L"EchoMode", &P::EchoMode, &P::SetEchoMode).Default(eemNormal),
    Prop(L"HideSelection", &P::HideSelection, &P::SetHideSelection).Default(true),
    Prop(L"ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare),
    Prop(L"ImeName", &P::ImeName, &P::SetImeName).Default(L""),
    Prop(L"IncrementalSearch", &P::IncrementalSearch, &P::SetIncrementalSearch).Default(true),
    Prop(L"LookupItems", &P::LookupItems, &P::SetLookupItems),
    Prop(L"LookupItemsSorted", &P::LookupItemsSorted, &P::SetLookupItemsSorted).Default(false),
    Prop(L"MaxLength", &P::MaxLength, &P::SetMaxLength).NoDefault().Stored(&P::IsMaxLengthStored),
    Prop(L"OEMConvert", &P::OEMConvert, &P::SetOEMConvert).Default(false),
    Prop(L"PasswordChar", &P::PasswordChar, &P::SetPasswordChar).Default(int64_t(0)),
    Prop(L"ReadOnly", &EP::ReadOnly, &EP::SetReadOnly).NoDefault().Stored(&EP::IsReadOnlyStored),
    Prop(L"UseLeftAlignmentOnEditing", &EP::UseLeftAlignmentOnEditing, &EP::SetUseLeftAlignmentOnEditing)
        .NoDefault()
        .Stored(&EP::IsUseLeftAlignmentOnEditingStored),
    Prop(L"ValidateOnEnter", &EP::ValidateOnEnter, &EP::SetValidateOnEnter).Default(false),
    Prop(L"OnChange", &EP::OnChange), Prop(L"OnEditValueChanged", &EP::OnEditValueChanged),
    Prop(L"OnNewLookupDisplayText", &P::OnNewLookupDisplayText), Prop(L"OnValidate", &EP::OnValidate))

VAMIRE_STREAMED_TABLE(cxTextEditStreamed, TcxCustomTextEdit)

using TE = TcxTextEdit;
// ImeMode and ImeName are rows of the editor as well as of its Properties, so each table carries
// its own pair with the same defaults.
VAMIRE_STREAMED_TABLE(cxTextEditStreamed, TcxTextEdit,
                      Prop(L"AutoSize", &TcxCustomEdit::AutoSize, &TcxCustomEdit::SetAutoSize).Default(true),
                      Prop(L"BeepOnEnter", &TE::BeepOnEnter, &TE::SetBeepOnEnter).Default(true),
                      Prop(L"ImeMode", &TE::ImeMode, &TE::SetImeMode).Default(imDontCare),
                      Prop(L"ImeName", &TE::ImeName, &TE::SetImeName).Default(L""),
                      Prop(L"Properties", &TE::Properties, &TE::SetProperties),
                      VAMIRE_EDITOR_STYLE_ROWS,
                      VAMIRE_EDITOR_TAB_ROWS,
                      Prop(L"Text", &TControl::Text, &TControl::SetText).NoDefault(),
                      VAMIRE_EDITOR_KEY_EVENT_ROWS)

// --- Unit -----------------------------------------------------------------------------------
void cxTextEdit_Initialize() {
  cxTextEditStreamed::Register();
  cxTextEditControl_Initialize();
  // The class is registered together with its display name, which is resolved from the resource
  // string at this moment.
  EditPropertiesRegistry()->Register(TcxTextEditProperties::StaticClass(),
                                     ResolveResourceString(&scxSEditRepositoryTextItem));
}

void cxTextEdit_Finalize() {
  cxTextEditControl_Finalize();
  // The registry can be null at this point, so it is tested before use.
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxTextEditProperties::StaticClass());
  cxTextEditStreamed::Unregister();
}

// A const object at namespace level has internal linkage by default; the extern declaration in
// cxTextEdit_win.h is what lets other units refer to this one.
const TUnitEntry cxTextEditUnit{L"cxTextEdit", &cxTextEdit_Initialize, &cxTextEdit_Finalize};
