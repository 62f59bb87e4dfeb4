// What the combo box's window tests share: the units up to the drop-down
// editors', started once for the program.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FormText.h"
#include "Streaming.h"
#include "cxDropDownEdit_combo_win.h"
#include "edit_test_support.h"
#include "support/HostForm.h"
#include "support/RealKeys.h"

namespace combo_test {

class TComboUnits : public testing::Environment {
 public:
  void SetUp() override {
    try {
      edit_test::StartEditUnits();
      InitializeUnits({cxContainerPopupsUnit, cxDrawTextUtilsUnit, cxTextEditUnit, cxDropDownEditUnit});
    } catch (const Exception& e) {
      FAIL() << "the units did not start: " << std::string(e.Message().begin(), e.Message().end());
    }
    Application->Initialize();
  }
  void TearDown() override { FinalizeUnits(); }
};

// A form of class F read from form text; null, with the failure reported, when the text does not load.
template <class F>
std::unique_ptr<F> ReadForm(const String& AText) {
  std::unique_ptr<F> form(TCustomForm::Create<F>(nullptr));
  TStringStream in(FormTextToBinary(AText));
  try {
    ReadComponentFromStream(&in, form.get());
  } catch (const Exception& e) {
    ADD_FAILURE() << UTF8Encode(e.ClassName() + L": " + e.Message());
    return nullptr;
  }
  return form;
}

// A combo box of class C, 180 by 21 at (20, 30), on a new form shown in front
// at (80, 80), holding the focus once the form has settled.
template <class C>
C* NewFocusedCombo(test_support::THostForm*& AForm, int AWidth, int AHeight) {
  AForm = test_support::MakeForm(AWidth, AHeight);
  AForm->SetBounds(80, 80, AWidth, AHeight);
  C* combo = new C(AForm);
  combo->SetParent(AForm);
  combo->SetBounds(20, 30, 180, 21);
  AForm->Show();
  SetForegroundWindow(AForm->Handle());
  combo->SetFocus();
  test_support::PumpFor(50);
  return combo;
}

}  // namespace combo_test
