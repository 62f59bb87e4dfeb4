// The mask editor's unit: the class methods of its properties, the published
// tables (the text settings, then the mask's), and its place among the editor
// kinds and the filter editors.
#include "Streaming.h"
#include "cxEditConsts.h"
#include "cxMaskEdit_win.h"
#include "dxCore.h"
#include "cxEdit_streamedrows.h"

// Publishes the mask editor to the streaming system and the toolkit's registries. Two tables
// describe TcxMaskEditProperties and TcxMaskEdit as rows that tie a property name to its
// accessors, while the two Custom bases get tables with no rows of their own. The unit entry at
// the end carries the functions that enter the classes in each registry and take them out again in
// reverse order. The properties class is the key that links the parts: it names its editor here,
// and the editor registry and the filter controller are both given it.
TClass TcxCustomMaskEditProperties::GetContainerClass() { return TcxMaskEdit::StaticClass(); }

// --- Streamed classes -----------------------------------------------------------------------
VAMIRE_STREAMED_CLASSES(cxMaskEditStreamed, TcxCustomMaskEditProperties, TcxMaskEditProperties, TcxCustomMaskEdit,
                        TcxMaskEdit)

VAMIRE_STREAMED_TABLE(cxMaskEditStreamed, TcxCustomMaskEditProperties)

using P = TcxCustomMaskEditProperties;
using TP = TcxCustomTextEditProperties;
using EP = TcxCustomEditProperties;
// The Default values agree with the initial values of the fields, as with CaseInsensitive (true)
// and MaskKind (emkStandard); change one and the other must follow, or a value left out as default
// would come back different. EditMask asks IsEditMaskStored instead, which looks at FEditMask and
// not at the getter, so a mask that only comes from the data source does not count as stored.
VAMIRE_STREAMED_TABLE(
    cxMaskEditStreamed, TcxMaskEditProperties,
    Prop(L"Alignment", &EP::Alignment, &EP::SetAlignment).Stored(&EP::IsAlignmentStored),
    Prop(L"AlwaysShowBlanksAndLiterals", &P::AlwaysShowBlanksAndLiterals, &P::SetAlwaysShowBlanksAndLiterals)
        .Default(false),
    Prop(L"AssignedValues", &TP::AssignedValues, &TP::SetAssignedValues),
    Prop(L"AutoSelect", &EP::AutoSelect, &EP::SetAutoSelect).Default(true),
    Prop(L"BeepOnError", &EP::BeepOnError, &EP::SetBeepOnError).Default(false),
    Prop(L"CaseInsensitive", &P::CaseInsensitive, &P::SetCaseInsensitive).Default(true),
    Prop(L"CharCase", &TP::CharCase, &TP::SetCharCase).Default(ecNormal),
    Prop(L"ClearKey", &EP::ClearKey, &EP::SetClearKey).Default(int64_t(0)),
    Prop(L"EchoMode", &TP::EchoMode, &TP::SetEchoMode).Default(eemNormal),
    Prop(L"EditMask", &P::EditMask, &P::SetEditMask).NoDefault().Stored(&P::IsEditMaskStored),
    Prop(L"HideSelection", &TP::HideSelection, &TP::SetHideSelection).Default(true),
    Prop(L"IgnoreMaskBlank", &P::IgnoreMaskBlank, &P::SetIgnoreMaskBlank).Default(false),
    Prop(L"ImeMode", &TP::ImeMode, &TP::SetImeMode).Default(imDontCare),
    Prop(L"ImeName", &TP::ImeName, &TP::SetImeName).Default(L""),
    Prop(L"IncrementalSearch", &TP::IncrementalSearch, &TP::SetIncrementalSearch).Default(true),
    Prop(L"LookupItems", &TP::LookupItems, &TP::SetLookupItems),
    Prop(L"LookupItemsSorted", &TP::LookupItemsSorted, &TP::SetLookupItemsSorted).Default(false),
    Prop(L"MaskKind", &P::MaskKind, &P::SetMaskKind).Default(emkStandard),
    Prop(L"MaxLength", &TP::MaxLength, &TP::SetMaxLength).NoDefault().Stored(&TP::IsMaxLengthStored),
    Prop(L"OEMConvert", &TP::OEMConvert, &TP::SetOEMConvert).Default(false),
    Prop(L"PasswordChar", &TP::PasswordChar, &TP::SetPasswordChar).Default(int64_t(0)),
    Prop(L"ReadOnly", &EP::ReadOnly, &EP::SetReadOnly).NoDefault().Stored(&EP::IsReadOnlyStored),
    Prop(L"UseLeftAlignmentOnEditing", &EP::UseLeftAlignmentOnEditing, &EP::SetUseLeftAlignmentOnEditing)
        .NoDefault()
        .Stored(&EP::IsUseLeftAlignmentOnEditingStored),
    Prop(L"ValidateOnEnter", &EP::ValidateOnEnter, &EP::SetValidateOnEnter).Default(true),
    Prop(L"OnChange", &EP::OnChange), Prop(L"OnEditValueChanged", &EP::OnEditValueChanged),
    Prop(L"OnNewLookupDisplayText", &TP::OnNewLookupDisplayText), Prop(L"OnValidate", &EP::OnValidate))

VAMIRE_STREAMED_TABLE(cxMaskEditStreamed, TcxCustomMaskEdit)

using ME = TcxMaskEdit;
using TE = TcxCustomTextEdit;
// SetProperties copies into the editor's existing properties object through Assign, so the editor
// never takes over the object it is given.
VAMIRE_STREAMED_TABLE(cxMaskEditStreamed, TcxMaskEdit,
                      Prop(L"BeepOnEnter", &TE::BeepOnEnter, &TE::SetBeepOnEnter).Default(true),
                      Prop(L"Properties", &ME::Properties, &ME::SetProperties),
                      VAMIRE_EDITOR_STYLE_ROWS,
                      VAMIRE_EDITOR_TAB_ROWS,
                      Prop(L"Text", &TControl::Text, &TControl::SetText).NoDefault(),
                      VAMIRE_EDITOR_KEY_EVENT_ROWS)

// --- Unit -----------------------------------------------------------------------------------
static void cxMaskEdit_Initialize() {
  cxMaskEditStreamed::Register();
  RegisterClasses({TcxMaskEdit::StaticClass()});
  // The caption is resolved at this moment, so the registry receives finished text and not the
  // resource's address.
  EditPropertiesRegistry()->Register(TcxMaskEditProperties::StaticClass(),
                                     ResolveResourceString(&scxSEditRepositoryMaskItem));
  // Finalize must name this same pair of classes to remove the entry.
  GetFilterEditsController()->Register(TcxMaskEditProperties::StaticClass(), TcxFilterMaskEditHelper::StaticClass());
}

static void cxMaskEdit_Finalize() {
  // Initialize uses the controller untested, but here a null one only skips this step and the rest
  // of the teardown still runs.
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxMaskEditProperties::StaticClass(), TcxFilterMaskEditHelper::StaticClass());
  // The class alone identifies the entry; the caption is not needed to remove it.
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxMaskEditProperties::StaticClass());
  UnRegisterClasses({TcxMaskEdit::StaticClass()});
  // Registered first, the streamed tables go last, so they outlast the other registrations of
  // these classes.
  cxMaskEditStreamed::Unregister();
}

// Both functions are static, so other units can reach them only through this entry. The extern
// declaration in the header gives the constant external linkage, which a namespace-scope const
// would otherwise lack.
const TUnitEntry cxMaskEditUnit{L"cxMaskEdit", &cxMaskEdit_Initialize, &cxMaskEdit_Finalize};
