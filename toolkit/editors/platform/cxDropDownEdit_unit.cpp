// The drop-down editors' unit: the published tables of the combo box and its
// properties, and the combo box's place among the editor kinds.
#include "Streaming.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxDropDownEdit_popupedit_win.h"
#include "cxEditConsts.h"
#include "cxEdit_streamedrows.h"

// --- Streamed classes -----------------------------------------------------------------------
VAMIRE_STREAMED_CLASSES(cxDropDownEditStreamed, TcxCustomDropDownEditProperties, TcxCustomComboBoxProperties,
                        TcxComboBoxProperties, TcxCustomDropDownEdit, TcxCustomComboBox, TcxComboBox)

// The kinds publish what suits them.
VAMIRE_STREAMED_TABLE(cxDropDownEditStreamed, TcxCustomDropDownEditProperties)
VAMIRE_STREAMED_TABLE(cxDropDownEditStreamed, TcxCustomComboBoxProperties)

using P = TcxCustomComboBoxProperties;
using DP = TcxCustomDropDownEditProperties;
using MP = TcxCustomMaskEditProperties;
using TP = TcxCustomTextEditProperties;
using EP = TcxCustomEditProperties;
// Each row ties a published name to its accessors, and the alias in front (P, DP, MP, TP, EP)
// shows which class of the chain supplies them. A value equal to its Default is left out of the
// stream, so loading relies on the constructor having set the same value: a DropDownRows of 8 is
// not written and must come up as 8 in a new object. Change a default here and in the constructor
// together. Rows with Stored ask the object instead whether the value is to be written. The event
// rows name a single member and carry no default.
VAMIRE_STREAMED_TABLE(
    cxDropDownEditStreamed, TcxComboBoxProperties,
    Prop(L"Alignment", &EP::Alignment, &EP::SetAlignment).Stored(&EP::IsAlignmentStored),
    Prop(L"AssignedValues", &TP::AssignedValues, &TP::SetAssignedValues),
    Prop(L"AutoSelect", &EP::AutoSelect, &EP::SetAutoSelect).Default(true),
    Prop(L"BeepOnError", &EP::BeepOnError, &EP::SetBeepOnError).Default(false),
    Prop(L"ButtonGlyph", &DP::ButtonGlyph, &DP::SetButtonGlyph).Stored(&DP::IsButtonGlyphStored),
    Prop(L"CaseInsensitive", &MP::CaseInsensitive, &MP::SetCaseInsensitive).Default(true),
    Prop(L"CharCase", &TP::CharCase, &TP::SetCharCase).Default(ecNormal),
    Prop(L"ClearKey", &EP::ClearKey, &EP::SetClearKey).Default(int64_t(0)),
    Prop(L"DropDownAutoWidth", &P::DropDownAutoWidth, &P::SetDropDownAutoWidth).Default(true),
    Prop(L"DropDownListStyle", &P::DropDownListStyle, &P::SetDropDownListStyle).Default(lsEditList),
    Prop(L"DropDownRows", &P::DropDownRows, &P::SetDropDownRows).Default(int64_t(8)),
    Prop(L"DropDownSizeable", &P::DropDownSizeable, &P::SetDropDownSizeable).Default(false),
    Prop(L"DropDownWidth", &P::DropDownWidth, &P::SetDropDownWidth).Default(int64_t(0)),
    Prop(L"EditMask", &MP::EditMask, &MP::SetEditMask).NoDefault().Stored(&MP::IsEditMaskStored),
    Prop(L"HideSelection", &TP::HideSelection, &TP::SetHideSelection).Default(true),
    Prop(L"IgnoreMaskBlank", &MP::IgnoreMaskBlank, &MP::SetIgnoreMaskBlank).Default(false),
    Prop(L"ImeMode", &TP::ImeMode, &TP::SetImeMode).Default(imDontCare),
    Prop(L"ImeName", &TP::ImeName, &TP::SetImeName).Default(L""),
    Prop(L"ImmediateDropDown", &DP::ImmediateDropDown, &DP::SetImmediateDropDown).Default(true),
    Prop(L"IncrementalSearch", &TP::IncrementalSearch, &TP::SetIncrementalSearch).Default(true),
    Prop(L"ItemHeight", &P::ItemHeight, &P::SetItemHeight).Default(int64_t(0)),
    Prop(L"Items", &P::Items, &P::SetItems),
    Prop(L"MaskKind", &MP::MaskKind, &MP::SetMaskKind).Default(emkStandard),
    Prop(L"MaxLength", &TP::MaxLength, &TP::SetMaxLength).NoDefault().Stored(&TP::IsMaxLengthStored),
    Prop(L"OEMConvert", &TP::OEMConvert, &TP::SetOEMConvert).Default(false),
    Prop(L"PopupAlignment", &DP::PopupAlignment, &DP::SetPopupAlignment).Default(taLeftJustify),
    Prop(L"PostPopupValueOnTab", &DP::PostPopupValueOnTab, &DP::SetPostPopupValueOnTab).Default(false),
    Prop(L"ReadOnly", &EP::ReadOnly, &EP::SetReadOnly).NoDefault().Stored(&EP::IsReadOnlyStored),
    Prop(L"Revertable", &P::Revertable, &P::SetRevertable).Default(false),
    Prop(L"Sorted", &P::Sorted, &P::SetSorted).Default(false),
    Prop(L"UseLeftAlignmentOnEditing", &EP::UseLeftAlignmentOnEditing, &EP::SetUseLeftAlignmentOnEditing)
        .NoDefault()
        .Stored(&EP::IsUseLeftAlignmentOnEditingStored),
    Prop(L"ValidateOnEnter", &EP::ValidateOnEnter, &EP::SetValidateOnEnter).Default(true),
    Prop(L"OnChange", &EP::OnChange), Prop(L"OnCloseUp", &DP::OnCloseUp),
    Prop(L"OnDrawItem", &P::OnDrawItem), Prop(L"OnMeasureItem", &P::OnMeasureItem),
    Prop(L"OnEditValueChanged", &EP::OnEditValueChanged), Prop(L"OnInitPopup", &DP::OnInitPopup),
    Prop(L"OnNewLookupDisplayText", &TP::OnNewLookupDisplayText), Prop(L"OnPopup", &DP::OnPopup),
    Prop(L"OnValidate", &EP::OnValidate))

VAMIRE_STREAMED_TABLE(cxDropDownEditStreamed, TcxCustomDropDownEdit)
VAMIRE_STREAMED_TABLE(cxDropDownEditStreamed, TcxCustomComboBox)

using CB = TcxComboBox;
using TE = TcxCustomTextEdit;
// Text is marked NoDefault, so no value of it counts as the default to be skipped, whereas
// BeepOnEnter is left out while it is true. The VAMIRE_EDITOR macros expand to further rows in
// place, so a name they already hold must not be added here again.
VAMIRE_STREAMED_TABLE(cxDropDownEditStreamed, TcxComboBox,
                      Prop(L"BeepOnEnter", &TE::BeepOnEnter, &TE::SetBeepOnEnter).Default(true),
                      Prop(L"Properties", &CB::Properties, &CB::SetProperties),
                      VAMIRE_EDITOR_STYLE_ROWS,
                      VAMIRE_EDITOR_TAB_ROWS,
                      Prop(L"Text", &TControl::Text, &TControl::SetText).NoDefault(),
                      VAMIRE_EDITOR_KEY_EVENT_ROWS)

// --- Unit -----------------------------------------------------------------------------------
void cxDropDownEdit_Initialize() {
  // The tables go in before the class can be found by name, so a lookup that succeeds finds the
  // published properties in place.
  cxDropDownEditStreamed::Register();
  RegisterClasses({TcxComboBox::StaticClass()});
  // The display name is resolved during this call, so the string resources must be usable by the
  // time the unit initialises.
  EditPropertiesRegistry()->Register(TcxComboBoxProperties::StaticClass(),
                                     ResolveResourceString(&scxSEditRepositoryComboBoxItem));
  // The helper is registered for this exact properties class; the removal at the end has to name
  // the same pair.
  GetFilterEditsController()->Register(TcxComboBoxProperties::StaticClass(), TcxFilterComboBoxHelper::StaticClass());
  // Last, because the popup editor's classes descend from the drop-down classes whose tables were
  // registered above.
  cxPopupEdit_Register();
}

// Undoes the steps of cxDropDownEdit_Initialize in exactly the reverse order; a step added there
// needs its counterpart at the mirrored place here.
void cxDropDownEdit_Finalize() {
  // Goes first, while the tables of the ancestor classes are still registered.
  cxPopupEdit_Unregister();
  // The result is tested here, unlike at the start: with a null controller there is nothing to
  // remove the helper from, and the remaining steps still run.
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxComboBoxProperties::StaticClass(), TcxFilterComboBoxHelper::StaticClass());
  // The same null test as for the controller; the properties class alone is the key, without the
  // display name.
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxComboBoxProperties::StaticClass());
  // The name is withdrawn before the tables, so the class cannot be looked up once its published
  // properties are gone.
  UnRegisterClasses({TcxComboBox::StaticClass()});
  cxDropDownEditStreamed::Unregister();
}

// A const at namespace scope is local to its source file unless declared extern beforehand, so
// other files reach this entry only through such a declaration in an included header.
const TUnitEntry cxDropDownEditUnit{L"cxDropDownEdit", &cxDropDownEdit_Initialize, &cxDropDownEdit_Finalize};
