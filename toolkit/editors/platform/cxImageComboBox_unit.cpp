// The image combo box's unit: the published tables of its items, properties
// and editor, and its place among the editor kinds and the filter editors.
#include "Streaming.h"
#include "cxEditConsts.h"
#include "cxImageComboBox_win.h"
#include "cxEdit_streamedrows.h"

// --- Streamed classes -----------------------------------------------------------------------
VAMIRE_STREAMED_CLASSES(cxImageComboBoxStreamed, TcxImageComboBoxItem, TcxCustomImageComboBoxProperties,
                        TcxImageComboBoxProperties, TcxCustomImageComboBox, TcxImageComboBox)

using I = TcxImageComboBoxItem;
// Value has no row here because it can be of any variant type; the item streams it itself in
// DefineProperties. The defaults for Description, ImageIndex and Tag repeat the initial values of
// the item's fields.
VAMIRE_STREAMED_TABLE(cxImageComboBoxStreamed, TcxImageComboBoxItem,
                      Prop(L"Description", &I::Description, &I::SetDescription).Default(L""),
                      Prop(L"ImageIndex", &I::ImageIndex, &I::SetImageIndex).Default(int64_t(-1)),
                      Prop(L"Tag", &I::Tag, &I::SetTag).Default(int64_t(0)))

VAMIRE_STREAMED_TABLE(cxImageComboBoxStreamed, TcxCustomImageComboBoxProperties)

using P = TcxCustomImageComboBoxProperties;
using CP = TcxCustomComboBoxProperties;
using DP = TcxCustomDropDownEditProperties;
using TP = TcxCustomTextEditProperties;
using EP = TcxCustomEditProperties;
// A property equal to its default is left out of the stream, so each default must agree with what
// a new object starts with. If ShowDescriptions began as true but had a default of false here, a
// false setting would not be written and would load as true. Alignment and ReadOnly instead ask a
// method whether to be stored. When a field's initial value changes in the class, change its row
// as well.
VAMIRE_STREAMED_TABLE(
    cxImageComboBoxStreamed, TcxImageComboBoxProperties,
    Prop(L"Alignment", &EP::Alignment, &EP::SetAlignment).Stored(&EP::IsAlignmentStored),
    Prop(L"AssignedValues", &TP::AssignedValues, &TP::SetAssignedValues),
    Prop(L"ClearKey", &EP::ClearKey, &EP::SetClearKey).Default(int64_t(0)),
    Prop(L"DefaultDescription", &P::DefaultDescription, &P::SetDefaultDescription).Default(L""),
    Prop(L"DefaultImageIndex", &P::DefaultImageIndex, &P::SetDefaultImageIndex).Default(int64_t(-1)),
    Prop(L"DropDownRows", &CP::DropDownRows, &CP::SetDropDownRows).Default(int64_t(8)),
    Prop(L"ImageAlign", &P::ImageAlign, &P::SetImageAlign).Default(iaLeft),
    Prop(L"Images", &P::Images, &P::SetImages),
    Prop(L"ImeMode", &TP::ImeMode, &TP::SetImeMode).Default(imDontCare),
    Prop(L"ImeName", &TP::ImeName, &TP::SetImeName).Default(L""),
    Prop(L"ImmediateDropDown", &DP::ImmediateDropDown, &DP::SetImmediateDropDown).Default(true),
    Prop(L"ImmediatePost", &EP::ImmediatePost, &EP::SetImmediatePost).Default(false),
    Prop(L"ImmediateUpdateText", &TP::ImmediateUpdateText, &TP::SetImmediateUpdateText).Default(false),
    Prop(L"Items", &P::Items, &P::SetItems),
    Prop(L"LargeImages", &P::LargeImages, &P::SetLargeImages),
    Prop(L"MultiLineText", &P::MultiLineText, &P::SetMultiLineText).Default(false),
    Prop(L"PopupAlignment", &DP::PopupAlignment, &DP::SetPopupAlignment).Default(taLeftJustify),
    Prop(L"PostPopupValueOnTab", &DP::PostPopupValueOnTab, &DP::SetPostPopupValueOnTab).Default(false),
    Prop(L"ReadOnly", &EP::ReadOnly, &EP::SetReadOnly).NoDefault().Stored(&EP::IsReadOnlyStored),
    Prop(L"Revertable", &CP::Revertable, &CP::SetRevertable).Default(false),
    Prop(L"ShowDescriptions", &P::ShowDescriptions, &P::SetShowDescriptions).Default(true),
    Prop(L"ValidateOnEnter", &EP::ValidateOnEnter, &EP::SetValidateOnEnter).Default(true),
    Prop(L"OnButtonClick", &EP::OnButtonClick), Prop(L"OnChange", &EP::OnChange),
    Prop(L"OnCloseQuery", &DP::OnCloseQuery), Prop(L"OnCloseUp", &DP::OnCloseUp),
    Prop(L"OnEditValueChanged", &EP::OnEditValueChanged), Prop(L"OnInitPopup", &DP::OnInitPopup),
    Prop(L"OnPopup", &DP::OnPopup), Prop(L"OnValidate", &EP::OnValidate))

VAMIRE_STREAMED_TABLE(cxImageComboBoxStreamed, TcxCustomImageComboBox)

using C = TcxImageComboBox;
using TE = TcxCustomTextEdit;
// The Properties row writes through SetProperties, which assigns into the editor's existing
// properties object. The editor keeps its own object and does not adopt the one passed in.
VAMIRE_STREAMED_TABLE(cxImageComboBoxStreamed, TcxImageComboBox,
                      Prop(L"BeepOnEnter", &TE::BeepOnEnter, &TE::SetBeepOnEnter).Default(true),
                      Prop(L"Properties", &C::Properties, &C::SetProperties),
                      VAMIRE_EDITOR_STYLE_ROWS,
                      VAMIRE_EDITOR_TAB_ROWS,
                      VAMIRE_EDITOR_KEY_EVENT_ROWS)

// --- Unit -----------------------------------------------------------------------------------
static void cxImageComboBox_Initialize() {
  // The published tables go in first, so they are in place before the classes that use them are
  // made known to the other registries.
  cxImageComboBoxStreamed::Register();
  RegisterClasses({TcxImageComboBox::StaticClass()});
  // This entry puts the properties class among the editor kinds, under a display name taken from
  // the resource strings.
  EditPropertiesRegistry()->Register(TcxImageComboBoxProperties::StaticClass(),
                                     ResolveResourceString(&scxSEditRepositoryImageComboBoxItem));
  // Pairs the properties class with the helper that supplies its filter editor and its operators.
  // Finalize must remove the same pair.
  GetFilterEditsController()->Register(TcxImageComboBoxProperties::StaticClass(),
                                       TcxFilterImageComboBoxHelper::StaticClass());
}

// Registrations are undone in the reverse order of Initialize, so the tables outlast everything
// registered after them.
static void cxImageComboBox_Finalize() {
  // The controller and the registry below are tested for null, so shutdown still works when either
  // is no longer available.
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxImageComboBoxProperties::StaticClass(), TcxFilterImageComboBoxHelper::StaticClass());
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxImageComboBoxProperties::StaticClass());
  UnRegisterClasses({TcxImageComboBox::StaticClass()});
  cxImageComboBoxStreamed::Unregister();
}

// The entry ties the unit's name to its start and stop routines. Nothing here is registered until
// the first of them is called.
const TUnitEntry cxImageComboBoxUnit{L"cxImageComboBox", &cxImageComboBox_Initialize, &cxImageComboBox_Finalize};
