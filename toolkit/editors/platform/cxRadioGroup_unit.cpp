// What a form file may set on a radio button and a radio group, and the unit
// that registers them.
#include "cxRadioGroup_win.h"

using R = TcxRadioButton;
// The declared defaults have to agree with the state a new button starts in: the constructor turns
// ParentBackground on, which is what Default(true) says here. Changing one without the other would
// make a form file and a fresh button disagree.
VAMIRE_PUBLISHED(TcxRadioButton,
                 Prop(L"LookAndFeel", &R::LookAndFeel, &R::SetLookAndFeel),
                 Prop(L"ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground).Default(true),
                 Prop(L"PopupMenu", &R::PopupMenu, &R::SetPopupMenu),
                 Prop(L"Transparent", &R::Transparent, &R::SetTransparent).Default(false))

VAMIRE_STREAMED_CLASSES(cxRadioGroupStreamed, TcxRadioGroupItem, TcxCustomRadioGroupProperties, TcxRadioGroupProperties,
                        TcxCustomRadioGroup, TcxRadioGroup)

using RI = TcxRadioGroupItem;
// An item streams only its Caption and Tag. Its Value, which the filter code below reads, is not
// among the properties a form file can set.
VAMIRE_STREAMED_TABLE(cxRadioGroupStreamed, TcxRadioGroupItem,
                      Prop(L"Caption", &RI::Caption, &RI::SetCaption),
                      Prop(L"Tag", &RI::Tag, &RI::SetTag).Default(int64_t(0)))

VAMIRE_STREAMED_TABLE(cxRadioGroupStreamed, TcxCustomRadioGroupProperties)

using RP = TcxCustomRadioGroupProperties;
using BP = TcxCustomButtonGroupProperties;
using EP = TcxCustomEditProperties;
// The accessors come from three levels of the properties classes, hence the three aliases.
// DefaultCaption and ReadOnly have no fixed default; a Stored method decides for each whether it
// is written.
VAMIRE_STREAMED_TABLE(cxRadioGroupStreamed, TcxRadioGroupProperties,
                      Prop(L"AssignedValues", &EP::AssignedValues, &EP::SetAssignedValues),
                      Prop(L"ClearKey", &EP::ClearKey, &EP::SetClearKey).Default(int64_t(0)),
                      Prop(L"Columns", &BP::Columns, &BP::SetColumns).Default(int64_t(1)),
                      Prop(L"DefaultCaption", &RP::DefaultCaption, &RP::SetDefaultCaption)
                          .NoDefault()
                          .Stored(&RP::IsDefaultCaptionStored),
                      Prop(L"ImmediatePost", &EP::ImmediatePost, &EP::SetImmediatePost).Default(false),
                      Prop(L"Items", &RP::Items, &RP::SetItems),
                      Prop(L"ReadOnly", &EP::ReadOnly, &EP::SetReadOnly).NoDefault().Stored(&EP::IsReadOnlyStored),
                      Prop(L"WordWrap", &BP::WordWrap, &BP::SetWordWrap).Default(false),
                      Prop(L"OnChange", &EP::OnChange), Prop(L"OnEditValueChanged", &EP::OnEditValueChanged))

VAMIRE_STREAMED_TABLE(cxRadioGroupStreamed, TcxCustomRadioGroup)

using RG = TcxRadioGroup;
// An ItemIndex of -1 stands for no item chosen, so a group with nothing selected is in its default
// state.
VAMIRE_STREAMED_TABLE(cxRadioGroupStreamed, TcxRadioGroup,
                      Prop(L"ItemIndex", &TcxCustomRadioGroup::ItemIndex, &TcxCustomRadioGroup::SetItemIndex)
                          .Default(int64_t(-1)),
                      Prop(L"Properties", &RG::Properties, &RG::SetProperties),
                      Prop(L"Style", &RG::Style, &RG::SetStyle),
                      Prop(L"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true))

// --- Filter rows ---------------------------------------------------------------------------------
void TcxFilterRadioGroupHelper::PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper,
                                                           TcxCustomEditProperties* AProperties,
                                                           TcxCustomEditProperties* ASource, bool /*AKeepButtons*/) {
  // The captions are gathered in item order because GetFilterValue later uses the chosen position
  // as an index into Items. Sorting or skipping entries here would pair a caption with another
  // item's value.
  std::vector<String> captions;
  // A source of another class leaves the list empty, and the edit is still prepared with that
  // empty list.
  if (auto* group = dynamic_cast<TcxCustomRadioGroupProperties*>(ASource))
    for (int i = 0; i < group->Items()->Count(); ++i) captions.push_back(group->Items()->Items(i)->Caption());
  PrepareFixedList(AHelper, AProperties, captions);
}

void TcxFilterRadioGroupHelper::GetFilterValue(TcxCustomEdit* AEdit, TcxCustomEditProperties* AProperties,
                                               String& ADisplayText, Variant& AValue) {
  // With properties of another class both output arguments keep what the caller put in them.
  auto* group = dynamic_cast<TcxCustomRadioGroupProperties*>(AProperties);
  if (!group) return;
  const int index = ChosenItem(AEdit);
  // No choice, or a position past the end, falls back to the default value and caption. With three
  // items, -1 and 3 take this path, while 2 reads the last item.
  if (index < 0 || index >= group->Items()->Count()) {
    AValue = group->DefaultValue();
    ADisplayText = group->DefaultCaption();
    return;
  }
  AValue = group->Items()->Items(index)->Value();
  ADisplayText = group->Items()->Items(index)->Caption();
}

// The reverse of GetFilterValue: the value is looked up among the items and the resulting index is
// chosen in the edit. The index is passed on as it comes, with no range check here.
void TcxFilterRadioGroupHelper::AssignFilterValue(TcxCustomEdit* AEdit, TcxCustomEditProperties* AProperties,
                                                  const Variant& AValue) {
  if (auto* group = dynamic_cast<TcxCustomRadioGroupProperties*>(AProperties))
    ChooseItem(AEdit, group->GetItemIndexOfValue(AValue));
}

// The classes are registered for streaming first, then the properties class is announced to the
// edit registry and paired with its filter helper. Finalize undoes these steps in the opposite
// order.
void cxRadioGroup_Initialize() {
  RegisterClasses({TcxRadioButton::StaticClass()});
  cxRadioGroupStreamed::Register();
  EditPropertiesRegistry()->Register(TcxRadioGroupProperties::StaticClass(),
                                     ResolveResourceString(&scxSEditRepositoryRadioGroupItem));
  GetFilterEditsController()->Register(TcxRadioGroupProperties::StaticClass(),
                                       TcxFilterRadioGroupHelper::StaticClass());
}

void cxRadioGroup_Finalize() {
  // Either getter may give null at this point; there is then nothing to unregister from, and the
  // remaining steps still run.
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxRadioGroupProperties::StaticClass(), TcxFilterRadioGroupHelper::StaticClass());
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxRadioGroupProperties::StaticClass());
  cxRadioGroupStreamed::Unregister();
  UnRegisterClasses({TcxRadioButton::StaticClass()});
}

// Nothing in this unit calls the two functions directly; they are reached through this entry.
const TUnitEntry cxRadioGroupUnit = {L"cxRadioGroup", &cxRadioGroup_Initialize, &cxRadioGroup_Finalize};
