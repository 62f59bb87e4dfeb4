// The check box and the radio group as filter values: the combo box their
// helpers prepare (a fixed list of the values' texts, the source's events
// left behind) and the value read back from, and written into, that combo.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combo_test_support.h"
#include "cxCheckBox_win.h"
#include "cxExtEditConsts.h"
#include "cxExtEditUtils_win.h"
#include "cxGroupBox_win.h"
#include "cxRadioGroup_win.h"

namespace {

class TBoxFilterUnits : public combo_test::TComboUnits {
 public:
  void SetUp() override {
    combo_test::TComboUnits::SetUp();
    InitializeUnits({cxExtEditConstsUnit, cxExtEditUtilsUnit, cxCheckBoxUnit, cxGroupBoxUnit, cxRadioGroupUnit});
  }
};
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TBoxFilterUnits);

struct TChanges : TObject {
  void Change(TObject*) {}
};

// The filter editor the helper of ASource's class makes and prepares.
std::unique_ptr<TcxComboBox> FilterCombo(TcxCustomEditProperties* ASource, TcxCustomFilterEditHelperClass& AHelper) {
  AHelper = GetFilterEditsController()->FindHelper(ASource->ClassType());
  if (!AHelper) return nullptr;
  std::unique_ptr<TcxCustomEdit> edit(static_cast<TcxCustomEdit*>(AHelper->GetEditorClass()->Create(nullptr)));
  AHelper->InitializeFilterEdit(edit.get(), ASource);
  return std::unique_ptr<TcxComboBox>(dynamic_cast<TcxComboBox*>(edit.release()));
}

std::vector<String> ItemsOf(TcxComboBox* ACombo) {
  std::vector<String> items;
  for (int i = 0; i < ACombo->Properties()->Items()->Count(); ++i)
    items.push_back(ACombo->Properties()->Items()->Strings(i));
  return items;
}

struct TFilterCase {
  int ItemIndex;
  Variant Value;
  String Text;
  Variant Assigned;  // the value that chooses the item again
};

// Choosing each item gives its value and text; assigning that value chooses it again.
void ExpectValuesRoundTrip(TcxCustomFilterEditHelperClass AHelper, TcxComboBox* ACombo,
                           TcxCustomEditProperties* ASource, const std::vector<TFilterCase>& ACases) {
  for (const TFilterCase& c : ACases) {
    SCOPED_TRACE(c.ItemIndex);
    ACombo->SetItemIndex(c.ItemIndex);
    String text = L"?";
    Variant value = Variant(L"?");
    AHelper->GetFilterValue(ACombo, ASource, text, value);
    EXPECT_EQ(value, c.Value);
    EXPECT_EQ(text, c.Text);
    ACombo->SetItemIndex(c.ItemIndex == 0 ? 1 : 0);
    AHelper->AssignFilterValue(ACombo, ASource, c.Assigned);
    EXPECT_EQ(ACombo->ItemIndex(), c.ItemIndex);
  }
}

TEST(BoxFilterHelpers, ACheckBoxFilterIsAFixedListOfTheCheckedAndTheUncheckedValue) {
  TcxCheckBoxProperties source(nullptr);
  source.SetValueChecked(Variant(L"on"));
  source.SetValueUnchecked(Variant(L"off"));
  source.SetDisplayChecked(L"Powered");
  source.SetDisplayUnchecked(L"Standby");
  TChanges changes;
  source.OnChange = TNotifyEvent(&changes, &TChanges::Change);
  TcxCustomFilterEditHelperClass helper = nullptr;
  std::unique_ptr<TcxComboBox> combo = FilterCombo(&source, helper);
  ASSERT_NE(combo, nullptr) << "a combo box edits the filter value";
  TcxComboBoxProperties* p = combo->Properties();
  EXPECT_EQ(ItemsOf(combo.get()), (std::vector<String>{L"Powered", L"Standby"}));
  EXPECT_EQ(p->DropDownListStyle(), lsFixedList);
  EXPECT_FALSE(p->OnChange) << "the source's events stay behind";
  EXPECT_EQ(p->Buttons()->Count(), 1) << "a drop-down keeps its button in a filter row";
  ExpectValuesRoundTrip(helper, combo.get(), &source,
                        {{0, Variant(L"on"), L"Powered", Variant(L"on")},
                         {1, Variant(L"off"), L"Standby", Variant(L"off")},
                         {-1, Variant::Null(), L"", Variant::Null()}});
  // A value that is neither chooses nothing.
  combo->SetItemIndex(0);
  helper->AssignFilterValue(combo.get(), &source, Variant(L"half"));
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST(BoxFilterHelpers, ARadioGroupFilterIsAFixedListOfItsCaptionsInItemOrder) {
  TcxRadioGroupProperties source(nullptr);
  const struct {
    const wchar_t* Caption;
    Variant Value;
  } items[] = {{L"Video", Variant(int32_t(3))}, {L"VGA", Variant(int32_t(1))}, {L"DVI", Variant::Null()}};
  for (const auto& item : items) {
    auto* added = static_cast<TcxRadioGroupItem*>(source.Items()->Add());
    added->SetCaption(item.Caption);
    added->SetValue(item.Value);
  }
  source.SetDefaultValue(Variant(int32_t(0)));
  source.SetDefaultCaption(L"none");
  TcxCustomFilterEditHelperClass helper = nullptr;
  std::unique_ptr<TcxComboBox> combo = FilterCombo(&source, helper);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(ItemsOf(combo.get()), (std::vector<String>{L"Video", L"VGA", L"DVI"}));
  EXPECT_EQ(combo->Properties()->DropDownListStyle(), lsFixedList);
  // An item without a value gives none and is found by its caption; no
  // choice gives the defaults, and a value no item has chooses none.
  ExpectValuesRoundTrip(helper, combo.get(), &source,
                        {{0, Variant(int32_t(3)), L"Video", Variant(int32_t(3))},
                         {1, Variant(int32_t(1)), L"VGA", Variant(int32_t(1))},
                         {2, Variant::Null(), L"DVI", Variant(L"DVI")},
                         {-1, Variant(int32_t(0)), L"none", Variant(int32_t(7))}});
}

}  // namespace
