// The memo's unit: the class methods of its properties, the published tables
// (the memo streams its content as Lines, not Text) and its place among the
// editor kinds and the filter editors.
#include "Streaming.h"
#include "cxEditConsts.h"
#include "cxMemo_win.h"
#include "cxEdit_streamedrows.h"

// The header declares TcxMemo and the view classes after the properties, so these three bodies
// stand here, where StaticClass() can be called on the complete types.
TClass TcxCustomMemoProperties::GetContainerClass() { return TcxMemo::StaticClass(); }
TClass TcxCustomMemoProperties::GetViewDataClass() { return TcxCustomMemoViewData::StaticClass(); }
TClass TcxCustomMemoProperties::GetViewInfoClass() { return TcxCustomMemoViewInfo::StaticClass(); }

// --- Streamed classes -----------------------------------------------------------------------
VAMIRE_STREAMED_CLASSES(cxMemoStreamed, TcxCustomMemoProperties, TcxMemoProperties, TcxCustomMemo, TcxMemo)

VAMIRE_STREAMED_TABLE(cxMemoStreamed, TcxCustomMemoProperties)

using P = TcxCustomMemoProperties;
using MP = TcxMemoProperties;
using TP = TcxCustomTextEditProperties;
using EP = TcxCustomEditProperties;
// The defaults of ScrollBars, VisibleLineCount, WantReturns, WantTabs and WordWrap repeat the
// initial values of the fields in TcxCustomMemoProperties. Change both together: a value equal to
// its declared default is left out of a form, and reading the form back then yields whatever the
// constructor set. Alignment, MaxLength and ReadOnly ask a Stored function instead.
VAMIRE_STREAMED_TABLE(
    cxMemoStreamed, TcxMemoProperties,
    Prop(L"Alignment", &MP::HorzAlignment, &MP::SetHorzAlignment).Stored(&EP::IsAlignmentStored),
    Prop(L"AssignedValues", &TP::AssignedValues, &TP::SetAssignedValues),
    Prop(L"AutoSelect", &EP::AutoSelect, &EP::SetAutoSelect).Default(false),
    Prop(L"CharCase", &TP::CharCase, &TP::SetCharCase).Default(ecNormal),
    Prop(L"ClearKey", &EP::ClearKey, &EP::SetClearKey).Default(int64_t(0)),
    Prop(L"HideSelection", &TP::HideSelection, &TP::SetHideSelection).Default(true),
    Prop(L"ImeMode", &TP::ImeMode, &TP::SetImeMode).Default(imDontCare),
    Prop(L"ImeName", &TP::ImeName, &TP::SetImeName).Default(L""),
    Prop(L"MaxLength", &TP::MaxLength, &TP::SetMaxLength).NoDefault().Stored(&TP::IsMaxLengthStored),
    Prop(L"OEMConvert", &TP::OEMConvert, &TP::SetOEMConvert).Default(false),
    Prop(L"ReadOnly", &EP::ReadOnly, &EP::SetReadOnly).NoDefault().Stored(&EP::IsReadOnlyStored),
    Prop(L"ScrollBars", &P::ScrollBars, &P::SetScrollBars).Default(ssNone),
    Prop(L"VisibleLineCount", &P::VisibleLineCount, &P::SetVisibleLineCount).Default(int64_t(0)),
    Prop(L"WantReturns", &P::WantReturns, &P::SetWantReturns).Default(true),
    Prop(L"WantTabs", &P::WantTabs, &P::SetWantTabs).Default(false),
    Prop(L"WordWrap", &P::WordWrap, &P::SetWordWrap).Default(true),
    Prop(L"OnChange", &EP::OnChange), Prop(L"OnEditValueChanged", &EP::OnEditValueChanged),
    Prop(L"OnValidate", &EP::OnValidate))

VAMIRE_STREAMED_TABLE(cxMemoStreamed, TcxCustomMemo)

using M = TcxMemo;
// Setting Properties assigns into the memo's existing object, so the editor keeps one properties
// object for life. Lines likewise copies into the EDIT's own list.
VAMIRE_STREAMED_TABLE(cxMemoStreamed, TcxMemo,
                      Prop(L"Lines", &M::GetLines, &M::SetLines),
                      Prop(L"Properties", &M::Properties, &M::SetProperties),
                      VAMIRE_EDITOR_STYLE_ROWS,
                      VAMIRE_EDITOR_TAB_ROWS,
                      VAMIRE_EDITOR_KEY_EVENT_ROWS)

// --- Unit -----------------------------------------------------------------------------------
static void cxMemo_Initialize() {
  // The streamed tables go in first, so the classes are described before the registries below hand
  // them out.
  cxMemoStreamed::Register();
  RegisterClasses({TcxMemo::StaticClass()});
  // The properties class is the key here and in the filter registration below; Finalize must pass
  // the same class to take the entries out.
  EditPropertiesRegistry()->Register(TcxMemoProperties::StaticClass(),
                                     ResolveResourceString(&scxSEditRepositoryMemoItem));
  GetFilterEditsController()->Register(TcxMemoProperties::StaticClass(), TcxFilterMemoHelper::StaticClass());
}

// Undoes Initialize step by step in reverse order.
static void cxMemo_Finalize() {
  // Unlike Initialize, this tests both registries for null, since at shutdown either may already
  // be gone.
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxMemoProperties::StaticClass(), TcxFilterMemoHelper::StaticClass());
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxMemoProperties::StaticClass());
  // The class leaves the registered set before its streamed tables are withdrawn.
  UnRegisterClasses({TcxMemo::StaticClass()});
  cxMemoStreamed::Unregister();
}

// The entry pairs the two routines under the unit's name; both are static, so this constant is the
// way to reach them from outside.
const TUnitEntry cxMemoUnit{L"cxMemo", &cxMemo_Initialize, &cxMemo_Finalize};
