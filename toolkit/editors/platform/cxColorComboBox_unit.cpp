// The colour combo box's unit: the class methods of its properties, the
// published tables of its items, properties and editor, and its place among
// the editor kinds and the filter editors.
#include "Streaming.h"
#include "cxColorComboBox_win.h"
#include "cxExtEditConsts.h"
#include "cxEdit_streamedrows.h"

// Ties the colour combo box into the toolkit: streaming tables describe what is saved, and a pair
// of start and stop routines enters the classes in the shared registries and takes them out again.
// The tables bind property names to getters, setters and defaults declared in the header, so the
// two must change together. The properties class is the key in both the editor and the filter
// registry, and it leads back to the editor through the container class. That method is defined
// here because the header declares the editor only after the properties.
TClass TcxCustomColorComboBoxProperties::GetContainerClass() { return TcxColorComboBox::StaticClass(); }

// --- Streamed classes -----------------------------------------------------------------------
VAMIRE_STREAMED_CLASSES(cxColorComboBoxStreamed, TcxColorComboBoxItem, TcxCustomColorComboBoxProperties,
                        TcxColorComboBoxProperties, TcxCustomColorComboBox, TcxColorComboBox)

using I = TcxColorComboBoxItem;
// Color has no default, so black, the value a new item starts with, is still written. Description
// and Tag are left out at their defaults, which match the item's initial fields. The custom-colour
// flag has no row.
VAMIRE_STREAMED_TABLE(cxColorComboBoxStreamed, TcxColorComboBoxItem,
                      Prop(L"Color", &I::Color, &I::SetColor).NoDefault(),
                      Prop(L"Description", &I::Description, &I::SetDescription).Default(L""),
                      Prop(L"Tag", &I::Tag, &I::SetTag).Default(int64_t(0)))

VAMIRE_STREAMED_TABLE(cxColorComboBoxStreamed, TcxCustomColorComboBoxProperties)

using P = TcxCustomColorComboBoxProperties;
using CP = TcxCustomComboBoxProperties;
using DP = TcxCustomDropDownEditProperties;
using EP = TcxCustomEditProperties;
// Each Default here must equal what a new object starts with, because a value equal to it is not
// written. If the ColorBoxWidth field began at 40 while the row still said 30, a saved width of 30
// would be omitted and load back as 40. DefaultDescription and ReadOnly leave the choice to their
// Stored predicates instead. Events are public fields, so their rows need no setter.
VAMIRE_STREAMED_TABLE(
    cxColorComboBoxStreamed, TcxColorComboBoxProperties,
    Prop(L"AllowSelectColor", &P::AllowSelectColor, &P::SetAllowSelectColor).Default(false),
    Prop(L"ColorBoxAlign", &P::ColorBoxAlign, &P::SetColorBoxAlign).Default(cbaLeft),
    Prop(L"ColorBoxFrameColor", &P::ColorBoxFrameColor, &P::SetColorBoxFrameColor).Default(int64_t(clBtnShadow)),
    Prop(L"ColorBoxWidth", &P::ColorBoxWidth, &P::SetColorBoxWidth).Default(int64_t(30)),
    Prop(L"ColorComboStyle", &P::ColorComboStyle, &P::SetColorComboStyle).Default(cxccsComboEdit),
    Prop(L"ColorDialogType", &P::ColorDialogType, &P::SetColorDialogType).Default(cxcdtDefault),
    Prop(L"ColorValueFormat", &P::ColorValueFormat, &P::SetColorValueFormat).Default(cxcvRGB),
    Prop(L"CustomColors", &P::CustomColors, &P::SetCustomColors),
    Prop(L"DefaultColor", &P::DefaultColor, &P::SetDefaultColor).Default(int64_t(clWindow)),
    Prop(L"DefaultColorStyle", &P::DefaultColorStyle, &P::SetDefaultColorStyle).Default(cxdcColor),
    Prop(L"DefaultDescription", &P::DefaultDescription, &P::SetDefaultDescription)
        .NoDefault()
        .Stored(&P::IsDefaultDescriptionStored),
    Prop(L"DropDownAutoWidth", &CP::DropDownAutoWidth, &CP::SetDropDownAutoWidth).Default(true),
    Prop(L"DropDownRows", &CP::DropDownRows, &CP::SetDropDownRows).Default(int64_t(8)),
    Prop(L"DropDownSizeable", &CP::DropDownSizeable, &CP::SetDropDownSizeable).Default(false),
    Prop(L"DropDownWidth", &CP::DropDownWidth, &CP::SetDropDownWidth).Default(int64_t(0)),
    Prop(L"ImmediateDropDown", &DP::ImmediateDropDown, &DP::SetImmediateDropDown).Default(true),
    Prop(L"MaxMRUColors", &P::MaxMRUColors, &P::SetMaxMRUColors).Default(int64_t(10)),
    Prop(L"NamingConvention", &P::NamingConvention, &P::SetNamingConvention).Default(cxncTesmar),
    Prop(L"PopupAlignment", &DP::PopupAlignment, &DP::SetPopupAlignment).Default(taLeftJustify),
    Prop(L"PostPopupValueOnTab", &DP::PostPopupValueOnTab, &DP::SetPostPopupValueOnTab).Default(false),
    Prop(L"PrepareList", &P::PrepareList, &P::SetPrepareList).Default(cxplTesmar),
    Prop(L"ReadOnly", &EP::ReadOnly, &EP::SetReadOnly).NoDefault().Stored(&EP::IsReadOnlyStored),
    Prop(L"Revertable", &CP::Revertable, &CP::SetRevertable).Default(false),
    Prop(L"ShowDescriptions", &P::ShowDescriptions, &P::SetShowDescriptions).Default(true),
    Prop(L"OnAddedMRUColor", &P::OnAddedMRUColor), Prop(L"OnChange", &EP::OnChange),
    Prop(L"OnCloseUp", &DP::OnCloseUp), Prop(L"OnDeletedMRUColor", &P::OnDeletedMRUColor),
    Prop(L"OnEditValueChanged", &EP::OnEditValueChanged), Prop(L"OnGetDefaultColor", &P::OnGetDefaultColor),
    Prop(L"OnNamingConvention", &P::OnNamingConvention), Prop(L"OnSelectCustomColor", &P::OnSelectCustomColor),
    Prop(L"OnValidate", &EP::OnValidate))

VAMIRE_STREAMED_TABLE(cxColorComboBoxStreamed, TcxCustomColorComboBox)

using C = TcxColorComboBox;
using TE = TcxCustomTextEdit;
// ColorValue has no constant default because the default colour depends on the properties;
// IsColorValueStored decides at save time. SetProperties copies into the editor's own object, so
// the editor never takes over the one passed in.
VAMIRE_STREAMED_TABLE(cxColorComboBoxStreamed, TcxColorComboBox,
                      Prop(L"BeepOnEnter", &TE::BeepOnEnter, &TE::SetBeepOnEnter).Default(true),
                      Prop(L"ColorValue", &C::ColorValue, &C::SetColorValue).NoDefault().Stored(&C::IsColorValueStored),
                      Prop(L"Properties", &C::Properties, &C::SetProperties),
                      VAMIRE_EDITOR_STYLE_ROWS,
                      VAMIRE_EDITOR_TAB_ROWS,
                      VAMIRE_EDITOR_KEY_EVENT_ROWS)

// --- Unit -----------------------------------------------------------------------------------
static void cxColorComboBox_Initialize() {
  cxColorComboBoxStreamed::Register();
  RegisterClasses({TcxColorComboBox::StaticClass()});
  // The caption is looked up as the unit starts, so string resources must be available by then.
  EditPropertiesRegistry()->Register(TcxColorComboBoxProperties::StaticClass(),
                                     ResolveResourceString(&scxSEditRepositoryColorComboBoxItem));
  // Pairs the properties with the helper whose GetEditorClass names this editor.
  GetFilterEditsController()->Register(TcxColorComboBoxProperties::StaticClass(),
                                       TcxFilterColorComboBoxHelper::StaticClass());
}

// Undoes the four start steps in reverse order, so the streaming tables outlast the registrations
// made after them.
static void cxColorComboBox_Finalize() {
  // A null controller skips only this step. The pair must match the one registered.
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxColorComboBoxProperties::StaticClass(), TcxFilterColorComboBoxHelper::StaticClass());
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxColorComboBoxProperties::StaticClass());
  UnRegisterClasses({TcxColorComboBox::StaticClass()});
  cxColorComboBoxStreamed::Unregister();
}

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this source file.
const TUnitEntry cxColorComboBoxUnit{L"cxColorComboBox", &cxColorComboBox_Initialize, &cxColorComboBox_Finalize};
