// What a form file may set on a check box, and the unit that registers it.
#include "cxCheckBox_win.h"

// Defined in cxCheckBox_win.cpp; true builds the check mark's mask and false frees it. The
// declaration is repeated here by hand, so its signature must stay in step with the definition.
void cxCheckBox_BuildCheckMarkMask(bool ABuild);

// Each class named here has a table below, even where the table is empty. A class added to this
// list needs its own table as well.
VAMIRE_STREAMED_CLASSES(cxCheckBoxStreamed, TcxCheckBoxStyle, TcxCustomCheckBoxProperties, TcxCheckBoxProperties,
                        TcxCustomCheckBox, TcxCheckBox)

VAMIRE_STREAMED_TABLE(cxCheckBoxStreamed, TcxCheckBoxStyle)
VAMIRE_STREAMED_TABLE(cxCheckBoxStreamed, TcxCustomCheckBoxProperties)

using P = TcxCustomCheckBoxProperties;
using EP = TcxCustomEditProperties;
// ValueChecked, ValueGrayed and ValueUnchecked are not in this table: they are variants of no
// fixed type and go through DefineProperties. The three display texts have no constant default,
// because the default is a resource string; a Stored function compares with that string instead.
VAMIRE_STREAMED_TABLE(cxCheckBoxStreamed, TcxCheckBoxProperties,
                      Prop(L"Alignment", &P::CheckAlignment, &P::SetCheckAlignment).Stored(&EP::IsAlignmentStored),
                      Prop(L"AllowGrayed", &P::AllowGrayed, &P::SetAllowGrayed).Default(false),
                      Prop(L"AssignedValues", &EP::AssignedValues, &EP::SetAssignedValues),
                      Prop(L"ClearKey", &EP::ClearKey, &EP::SetClearKey).Default(int64_t(0)),
                      Prop(L"DisplayChecked", &P::DisplayChecked, &P::SetDisplayChecked)
                          .NoDefault()
                          .Stored(&P::IsDisplayCheckedStored),
                      Prop(L"DisplayUnchecked", &P::DisplayUnchecked, &P::SetDisplayUnchecked)
                          .NoDefault()
                          .Stored(&P::IsDisplayUncheckedStored),
                      Prop(L"DisplayGrayed", &P::DisplayGrayed, &P::SetDisplayGrayed)
                          .NoDefault()
                          .Stored(&P::IsDisplayGrayedStored),
                      Prop(L"FullFocusRect", &P::FullFocusRect, &P::SetFullFocusRect).Default(false),
                      Prop(L"Glyph", &P::GlyphForStream, &P::SetGlyph).Stored(&P::IsGlyphStored),
                      Prop(L"GlyphCount", &P::GlyphCount, &P::SetGlyphCount).Default(int64_t(6)),
                      Prop(L"ImmediatePost", &EP::ImmediatePost, &EP::SetImmediatePost).Default(false),
                      Prop(L"MultiLine", &P::MultiLine, &P::SetMultiLine).Default(false),
                      Prop(L"NullStyle", &P::NullStyle, &P::SetNullStyle).Default(nssGrayedChecked),
                      Prop(L"ReadOnly", &EP::ReadOnly, &EP::SetReadOnly).NoDefault().Stored(&EP::IsReadOnlyStored),
                      Prop(L"UseAlignmentWhenInplace", &P::UseAlignmentWhenInplace, &P::SetUseAlignmentWhenInplace)
                          .Default(false),
                      Prop(L"OnChange", &EP::OnChange), Prop(L"OnEditValueChanged", &EP::OnEditValueChanged),
                      Prop(L"OnValidate", &EP::OnValidate))

using C = TcxCustomCheckBox;
// Empty on purpose: the custom control publishes nothing itself, and TcxCheckBox chooses what a
// form file may set, taking many accessors from this class and its ancestors.
VAMIRE_STREAMED_TABLE(cxCheckBoxStreamed, TcxCustomCheckBox)

using CB = TcxCheckBox;
// State, not Checked, carries the box's state in a form file. Checked is never written, since it
// could not tell a grayed box from an unchecked one, but a file that holds it can still be read.
VAMIRE_STREAMED_TABLE(cxCheckBoxStreamed, TcxCheckBox,
                      Prop(L"Action", &C::Action, &C::SetAction),
                      Prop(L"AutoSize", &TcxCustomEdit::AutoSize, &TcxCustomEdit::SetAutoSize).Default(true),
                      Prop(L"Checked", &C::Checked, &C::SetChecked).Default(false).Stored(false),
                      Prop(L"ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground)
                          .Default(true),
                      Prop(L"ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true),
                      Prop(L"Properties", &CB::Properties, &CB::SetProperties),
                      Prop(L"State", &C::State, &C::SetState).Default(cbsUnchecked).Stored(&C::IsStateStored),
                      Prop(L"Style", &CB::Style, &CB::SetStyle),
                      Prop(L"StyleDisabled", &TcxContainer::StyleDisabled, &TcxContainer::SetStyleDisabled),
                      Prop(L"StyleFocused", &TcxContainer::StyleFocused, &TcxContainer::SetStyleFocused),
                      Prop(L"StyleHot", &TcxContainer::StyleHot, &TcxContainer::SetStyleHot),
                      Prop(L"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).NoDefault(),
                      Prop(L"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true),
                      Prop(L"Transparent", &TcxCustomEdit::Transparent, &TcxCustomEdit::SetTransparent).Default(false),
                      Prop(L"OnEnter", &TWinControl::OnEnter), Prop(L"OnExit", &TWinControl::OnExit),
                      Prop(L"OnKeyDown", &TWinControl::OnKeyDown), Prop(L"OnKeyPress", &TWinControl::OnKeyPress),
                      Prop(L"OnKeyUp", &TWinControl::OnKeyUp), Prop(L"OnEditing", &TcxCustomEdit::OnEditing))

namespace {
// Counts the starts not yet matched by an end. With two starts and two ends, the first start (0 to
// 1) registers, the second start and the first end do nothing, and the second end (1 to 0)
// unregisters.
int GStarts = 0;
}

// Reference-counted: only the first start and the last end act.
// --- Filter rows ---------------------------------------------------------------------------------
void TcxFilterCheckBoxHelper::PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper,
                                                         TcxCustomEditProperties* AProperties,
                                                         TcxCustomEditProperties* ASource, bool /*AKeepButtons*/) {
  // The filter row offers two texts, checked first and unchecked second. GetFilterValue and
  // AssignFilterValue rely on these positions, so the order must change in all three together. A
  // source that is not check box properties gives an empty list.
  auto* box = dynamic_cast<TcxCustomCheckBoxProperties*>(ASource);
  std::vector<String> items;
  if (box) items = {box->GetDisplayText(box->ValueChecked()), box->GetDisplayText(box->ValueUnchecked())};
  PrepareFixedList(AHelper, AProperties, items);
}

void TcxFilterCheckBoxHelper::GetFilterValue(TcxCustomEdit* AEdit, TcxCustomEditProperties* AProperties,
                                             String& ADisplayText, Variant& AValue) {
  // Turns the chosen position back into a value: 0 gives ValueChecked, 1 gives ValueUnchecked,
  // anything else gives Null with an empty text. Without check box properties the index is forced
  // to -1, which also keeps the null box from being used below.
  auto* box = dynamic_cast<TcxCustomCheckBoxProperties*>(AProperties);
  const int index = box ? ChosenItem(AEdit) : -1;
  AValue = index == 0 ? box->ValueChecked() : index == 1 ? box->ValueUnchecked() : Variant::Null();
  ADisplayText = index == 0 || index == 1 ? box->GetDisplayText(AValue) : String();
}

void TcxFilterCheckBoxHelper::AssignFilterValue(TcxCustomEdit* AEdit, TcxCustomEditProperties* AProperties,
                                                const Variant& AValue) {
  // The reverse of GetFilterValue. A value that is neither the checked nor the unchecked one
  // counts as grayed, and since the list has no grayed entry the choice is cleared with -1.
  auto* box = dynamic_cast<TcxCustomCheckBoxProperties*>(AProperties);
  const TcxCheckBoxState state = box ? box->GetStateOfValue(AValue) : cbsGrayed;
  ChooseItem(AEdit, state == cbsChecked ? 0 : state == cbsUnchecked ? 1 : -1);
}

void cxCheckBox_Initialize() {
  // The old count is tested and the new one stored in one step, so later starts still count
  // although they do nothing else.
  if (GStarts++ > 0) return;
  cxCheckBoxStreamed::Register();
  EditPropertiesRegistry()->Register(TcxCheckBoxProperties::StaticClass(),
                                     ResolveResourceString(&scxSEditRepositoryCheckBoxItem));
  GetFilterEditsController()->Register(TcxCheckBoxProperties::StaticClass(), TcxFilterCheckBoxHelper::StaticClass());
  cxCheckBox_BuildCheckMarkMask(true);
}

void cxCheckBox_Finalize() {
  // The test for zero comes first so that an end without a start cannot push the count below zero,
  // which would make a later start look like a first one or be lost.
  if (GStarts == 0 || --GStarts > 0) return;
  // Either registry may already be gone when the unit ends, so both are tested before use. The
  // steps then run to the mask and the streamed classes, which go last because they were
  // registered first.
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxCheckBoxProperties::StaticClass(), TcxFilterCheckBoxHelper::StaticClass());
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxCheckBoxProperties::StaticClass());
  cxCheckBox_BuildCheckMarkMask(false);
  cxCheckBoxStreamed::Unregister();
}

// Hands the unit's name and its start and end functions to whatever runs the units; both functions
// may be called more than once because of the count.
const TUnitEntry cxCheckBoxUnit{L"cxCheckBox", &cxCheckBox_Initialize, &cxCheckBox_Finalize};
