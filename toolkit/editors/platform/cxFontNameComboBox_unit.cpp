// The font-name combo box's unit: its two shared icons, the class methods of
// its properties, the published tables and its place among the editor kinds
// and the filter editors. A loader still running at unit end is stopped.
#include "Streaming.h"
#include "Streams_win.h"
#include "cxExtEditConsts.h"
#include "cxFontNameComboBox_win.h"
#include "cxEdit_streamedrows.h"

// Makes the font-name combo box known to the rest of the toolkit and gives it its icons. The
// streamed tables pair published property names with accessors and defaults. Initialize registers
// those tables first, then the editor class, its properties in the edit registry, the icons and
// the filter helper; Finalize stops the font loaders before it takes any of this away. The two
// icon pointers are the state shared between both steps and the accessors that hand the icons out.
VAMIRE_ENUM_NAMES(TFontStyle, L"fsBold", L"fsItalic", L"fsUnderline", L"fsStrikeOut")

namespace {
// Null before Initialize, after Finalize and whenever the resource is absent, so drawing code must
// cope with null.
TBitmap* GTrueTypeBitmap = nullptr;
TBitmap* GOtherBitmap = nullptr;

// A program without the layer's resources draws no icons.
TBitmap* LoadIcon(const wchar_t* AName) {
  // Asking first makes a missing icon a plain null instead of an exception from the stream's
  // constructor. A null module name means the running executable, so an icon linked only into a
  // DLL is not found.
  if (!FindResourceW(GetModuleHandleW(nullptr), AName, MAKEINTRESOURCEW(10))) return nullptr;  // RT_RCDATA
  TResourceStream stream(GetModuleHandleW(nullptr), AName, MAKEINTRESOURCEW(10));
  auto* bitmap = new TBitmap();
  // Nothing else owns the bitmap yet, so a failed load has to delete it here before the exception
  // goes on to the caller.
  try {
    bitmap->LoadFromStream(&stream);
  } catch (...) {
    delete bitmap;
    throw;
  }
  bitmap->SetTransparent(true);
  return bitmap;
}
}  // namespace

// The pointer is lent: the unit keeps ownership and deletes the bitmap in Finalize, so callers
// must neither free it nor hold it past that.
TBitmap* FontComboTrueTypeBitmap() { return GTrueTypeBitmap; }
TBitmap* FontComboOtherBitmap() { return GOtherBitmap; }

// Defined here because the header declares TcxFontNameComboBox only after this class. Even the
// custom properties class answers the published editor, not the custom one.
TClass TcxCustomFontNameComboBoxProperties::GetContainerClass() { return TcxFontNameComboBox::StaticClass(); }

// --- Streamed classes -----------------------------------------------------------------------
VAMIRE_STREAMED_CLASSES(cxFontNameComboBoxStreamed, TcxMRUFontNameItem, TcxFontPreview,
                        TcxCustomFontNameComboBoxProperties, TcxFontNameComboBoxProperties,
                        TcxCustomFontNameComboBox, TcxFontNameComboBox)

using MI = TcxMRUFontNameItem;
VAMIRE_STREAMED_TABLE(cxFontNameComboBoxStreamed, TcxMRUFontNameItem,
                      Prop(L"FontName", &MI::FontName, &MI::SetFontName).Default(L""),
                      Prop(L"Tag", &MI::Tag, &MI::SetTag).Default(int64_t(0)))

using FP = TcxFontPreview;
// Each default repeats the initial value of its field in the class, for example clWindow for
// FColor and true for FShowButtons. Change both together: a property left out of a stream keeps
// what the constructor gave it.
VAMIRE_STREAMED_TABLE(cxFontNameComboBoxStreamed, TcxFontPreview,
                      Prop(L"Alignment", &FP::Alignment, &FP::SetAlignment).Default(taCenter),
                      Prop(L"Color", &FP::Color, &FP::SetColor).Default(int64_t(clWindow)),
                      Prop(L"FontStyle", &FP::FontStyle, &FP::SetFontStyle).Default(TFontStyles{}),
                      Prop(L"PreviewText", &FP::PreviewText, &FP::SetPreviewText).Default(L""),
                      Prop(L"PreviewType", &FP::PreviewType, &FP::SetPreviewType).Default(cxfpFontName),
                      Prop(L"ShowButtons", &FP::ShowButtons, &FP::SetShowButtons).Default(true),
                      Prop(L"ShowEndEllipsis", &FP::ShowEndEllipsis, &FP::SetShowEndEllipsis).Default(true),
                      Prop(L"Visible", &FP::Visible, &FP::SetVisible).Default(true),
                      Prop(L"WordWrap", &FP::WordWrap, &FP::SetWordWrap).Default(false),
                      Prop(L"OnButtonClick", &FP::OnButtonClick))

VAMIRE_STREAMED_TABLE(cxFontNameComboBoxStreamed, TcxCustomFontNameComboBoxProperties)

using P = TcxCustomFontNameComboBoxProperties;
using CP = TcxCustomComboBoxProperties;
using DP = TcxCustomDropDownEditProperties;
using TP = TcxCustomTextEditProperties;
using EP = TcxCustomEditProperties;
// A set matches its default only as a whole: FontTypes without cxftSymbol already counts as
// changed.
constexpr TcxFontTypes kAllFontTypes{cxftTTF, cxftRaster, cxftDevice, cxftFixed, cxftSymbol};
constexpr TcxShowFontIconTypes kBothIcons{ftiShowInCombo, ftiShowInList};
// The custom ancestor's table is empty, so the font-specific properties are published here, next
// to the inherited ones. The alias in each row names the class its accessors are taken from.
// Alignment and ReadOnly leave the decision to store to a method, and ReadOnly has no default at
// all. FontPreview's setter assigns into the existing preview object, so loading never swaps the
// pointer. The MaxMRUFonts default of 10 must stay equal to FMaxMRUFonts in the header.
VAMIRE_STREAMED_TABLE(
    cxFontNameComboBoxStreamed, TcxFontNameComboBoxProperties,
    Prop(L"Alignment", &EP::Alignment, &EP::SetAlignment).Stored(&EP::IsAlignmentStored),
    Prop(L"AssignedValues", &TP::AssignedValues, &TP::SetAssignedValues),
    Prop(L"BeepOnError", &EP::BeepOnError, &EP::SetBeepOnError).Default(false),
    Prop(L"CharCase", &TP::CharCase, &TP::SetCharCase).Default(ecNormal),
    Prop(L"ClearKey", &EP::ClearKey, &EP::SetClearKey).Default(int64_t(0)),
    Prop(L"DropDownAutoWidth", &CP::DropDownAutoWidth, &CP::SetDropDownAutoWidth).Default(true),
    Prop(L"DropDownRows", &CP::DropDownRows, &CP::SetDropDownRows).Default(int64_t(8)),
    Prop(L"DropDownSizeable", &CP::DropDownSizeable, &CP::SetDropDownSizeable).Default(false),
    Prop(L"DropDownWidth", &CP::DropDownWidth, &CP::SetDropDownWidth).Default(int64_t(0)),
    Prop(L"FontPreview", &P::FontPreview, &P::SetFontPreview),
    Prop(L"FontTypes", &P::FontTypes, &P::SetFontTypes).Default(kAllFontTypes),
    Prop(L"HideSelection", &TP::HideSelection, &TP::SetHideSelection).Default(true),
    Prop(L"ImeMode", &TP::ImeMode, &TP::SetImeMode).Default(imDontCare),
    Prop(L"ImeName", &TP::ImeName, &TP::SetImeName).Default(L""),
    Prop(L"ImmediateDropDown", &DP::ImmediateDropDown, &DP::SetImmediateDropDown).Default(true),
    Prop(L"ImmediatePost", &EP::ImmediatePost, &EP::SetImmediatePost).Default(false),
    Prop(L"ImmediateUpdateText", &TP::ImmediateUpdateText, &TP::SetImmediateUpdateText).Default(false),
    Prop(L"ItemHeight", &CP::ItemHeight, &CP::SetItemHeight).Default(int64_t(0)),
    Prop(L"MaxMRUFonts", &P::MaxMRUFonts, &P::SetMaxMRUFonts).Default(int64_t(10)),
    Prop(L"OEMConvert", &TP::OEMConvert, &TP::SetOEMConvert).Default(false),
    Prop(L"PopupAlignment", &DP::PopupAlignment, &DP::SetPopupAlignment).Default(taLeftJustify),
    Prop(L"PostPopupValueOnTab", &DP::PostPopupValueOnTab, &DP::SetPostPopupValueOnTab).Default(false),
    Prop(L"ReadOnly", &EP::ReadOnly, &EP::SetReadOnly).NoDefault().Stored(&EP::IsReadOnlyStored),
    Prop(L"ShowFontTypeIcon", &P::ShowFontTypeIcon, &P::SetShowFontTypeIcon).Default(kBothIcons),
    Prop(L"UseOwnFont", &P::UseOwnFont, &P::SetUseOwnFont).Default(false),
    Prop(L"ValidateOnEnter", &EP::ValidateOnEnter, &EP::SetValidateOnEnter).Default(true),
    Prop(L"OnAddedMRUFont", &P::OnAddedMRUFont), Prop(L"OnChange", &EP::OnChange),
    Prop(L"OnCloseUp", &DP::OnCloseUp), Prop(L"OnDeletedMRUFont", &P::OnDeletedMRUFont),
    Prop(L"OnDrawItem", &CP::OnDrawItem), Prop(L"OnEditValueChanged", &EP::OnEditValueChanged),
    Prop(L"OnInitPopup", &DP::OnInitPopup), Prop(L"OnLoadFontComplete", &P::OnLoadFontComplete),
    Prop(L"OnMeasureItem", &CP::OnMeasureItem), Prop(L"OnMovedMRUFont", &P::OnMovedMRUFont),
    Prop(L"OnNewLookupDisplayText", &TP::OnNewLookupDisplayText), Prop(L"OnPopup", &DP::OnPopup),
    Prop(L"OnValidate", &EP::OnValidate))

VAMIRE_STREAMED_TABLE(cxFontNameComboBoxStreamed, TcxCustomFontNameComboBox)

using C = TcxFontNameComboBox;
using TE = TcxCustomTextEdit;
// Setting Properties copies the values into the editor's own object through Assign; the source
// stays with its caller.
VAMIRE_STREAMED_TABLE(cxFontNameComboBoxStreamed, TcxFontNameComboBox,
                      Prop(L"BeepOnEnter", &TE::BeepOnEnter, &TE::SetBeepOnEnter).Default(true),
                      Prop(L"Properties", &C::Properties, &C::SetProperties),
                      VAMIRE_EDITOR_STYLE_ROWS,
                      VAMIRE_EDITOR_TAB_ROWS,
                      Prop(L"Text", &TControl::Text, &TControl::SetText).NoDefault(),
                      VAMIRE_EDITOR_KEY_EVENT_ROWS)

// --- Unit -----------------------------------------------------------------------------------
static void cxFontNameComboBox_Initialize() {
  cxFontNameComboBoxStreamed::Register();
  RegisterClasses({TcxFontNameComboBox::StaticClass()});
  // The display name is resolved once, at registration.
  EditPropertiesRegistry()->Register(TcxFontNameComboBoxProperties::StaticClass(),
                                     ResolveResourceString(&scxSEditRepositoryFontNameComboBoxItem));
  // The two loads are independent: if one resource is missing, only that icon stays null and
  // start-up continues.
  GTrueTypeBitmap = LoadIcon(L"CXFONTCOMBO_TTF");
  GOtherBitmap = LoadIcon(L"CXFONTCOMBO_NONTTF");
  GetFilterEditsController()->Register(TcxFontNameComboBoxProperties::StaticClass(),
                                       TcxFilterFontNameComboBoxHelper::StaticClass());
}

static void cxFontNameComboBox_Finalize() {
  // Must come first, so that no worker thread delivers its fonts while the registrations and icons
  // below are being removed.
  TcxFontLoader::TerminateAll();
  // Unlike Initialize, this tests the controller for null, and the edit registry likewise, so
  // clean-up still goes on when either is no longer available. The class pair must be the one
  // given to Register.
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxFontNameComboBoxProperties::StaticClass(),
                           TcxFilterFontNameComboBoxHelper::StaticClass());
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxFontNameComboBoxProperties::StaticClass());
  // Deleting null does nothing, so icons that were never loaded need no test.
  delete GTrueTypeBitmap;
  delete GOtherBitmap;
  // Clearing both makes the accessors answer null from here on, not a pointer to a deleted bitmap.
  GTrueTypeBitmap = GOtherBitmap = nullptr;
  // The class and then the streamed tables go last, mirroring Initialize, where they came first.
  UnRegisterClasses({TcxFontNameComboBox::StaticClass()});
  cxFontNameComboBoxStreamed::Unregister();
}

// A const object at namespace scope is local to its source file by default; the extern declaration
// in the header is what lets other units link to this entry.
const TUnitEntry cxFontNameComboBoxUnit{L"cxFontNameComboBox", &cxFontNameComboBox_Initialize,
                                        &cxFontNameComboBox_Finalize};
