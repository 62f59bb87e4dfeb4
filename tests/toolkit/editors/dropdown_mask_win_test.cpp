// The drop-down editors are mask editors: without a mask they stay the text
// editor (the combo and drop-down tests show that), Enter validates by
// default, and a combo box read from form text with a mask takes only what
// its mask accepts, the typed text still finding its item.
#include <gtest/gtest.h>

#include <string>

#include "combo_test_support.h"
#include "cxDropDownEdit_popupedit_win.h"
#include "support/RealKeys.h"

using test_support::PumpFor;
using test_support::TypeHandled;

namespace {

const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new combo_test::TComboUnits);

TEST(DropDownMask, TheDropDownKindsAreUnmaskedMaskEditorsThatValidateOnEnter) {
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  struct TKind {
    const char* Name;
    TcxCustomDropDownEdit* Edit;
  };
  for (const TKind& kind : {TKind{"combo box", new TcxComboBox(form)}, TKind{"popup editor", new TcxPopupEdit(form)}}) {
    SCOPED_TRACE(kind.Name);
    auto* mask = dynamic_cast<TcxCustomMaskEdit*>(kind.Edit);
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->IsMasked());
    EXPECT_NE(mask->Mode(), nullptr);
    EXPECT_TRUE(kind.Edit->ActiveProperties()->ValidateOnEnter());
    EXPECT_NE(dynamic_cast<TcxCustomMaskEditProperties*>(kind.Edit->ActiveProperties()), nullptr);
  }
  delete form;
}

TEST(DropDownMask, AMaskedComboBoxFromFormTextTakesOnlyWhatItsMaskAccepts) {
  const String text =
      L"object MaskForm: TForm\n"
      L"  Left = 60\n  Top = 60\n  Width = 320\n  Height = 200\n"
      L"  object cbPort: TcxComboBox\n"
      L"    Left = 16\n    Top = 16\n    Width = 140\n    Height = 21\n"
      L"    Properties.EditMask = '\\d+'\n"
      L"    Properties.ImmediateDropDown = False\n"
      L"    Properties.Items.Strings = (\n      '5'\n      '17'\n      '255')\n"
      L"    Properties.MaskKind = emkRegExpr\n"
      L"    TabOrder = 0\n"
      L"  end\n"
      L"end\n";
  std::unique_ptr<TForm> form = combo_test::ReadForm<TForm>(text);
  ASSERT_NE(form, nullptr);
  auto* combo = dynamic_cast<TcxComboBox*>(form->FindComponent(L"cbPort"));
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->IsMasked());
  EXPECT_EQ(combo->Properties()->MaskKind(), emkRegExpr);
  EXPECT_EQ(combo->Properties()->EditMask(), L"\\d+");
  form->Show();
  SetForegroundWindow(form->Handle());
  combo->SetFocus();
  PumpFor(50);
  for (WORD key : {WORD('2'), WORD('A'), WORD('5'), WORD(VK_SPACE), WORD('5')}) TypeHandled({key});
  EXPECT_EQ(combo->Text(), L"255") << "the letter and the space are refused";
  EXPECT_EQ(combo->ItemIndex(), 2) << "the typed text finds its item";
}

}  // namespace
