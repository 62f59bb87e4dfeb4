// What the text editors' tests share: the units up to the text editors'.
#pragma once

#include "FormText.h"
#include "Streams.h"
#include "support/HostForm.h"
#include "cxDrawTextUtils_win.h"
#include "cxTextEdit_control_win.h"
#include "cxTextEdit_win.h"
#include "edit_test_support.h"

namespace edit_test {

class TTextEditUnits : public testing::Environment {
 public:
  void SetUp() override {
    try {
      StartEditUnits();
      InitializeUnits({cxDrawTextUtilsUnit, cxTextEditUnit});
    } catch (const Exception& e) {
      FAIL() << "the units did not start: " << std::string(e.Message().begin(), e.Message().end());
    }
    Application->Initialize();
  }
  void TearDown() override { FinalizeUnits(); }
};

// A form with text editors placed one below another, 160 x 21 at x 10.
class TTextEditFormFixture : public testing::Test {
 protected:
  void SetUp() override { Form = test_support::MakeForm(420, 260); }
  void TearDown() override { delete Form; }
  template <class E = TcxTextEdit>
  E* NewEdit(const wchar_t* AText, int ATop = 10) {
    auto* edit = new E(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, ATop, 160, 21);
    edit->SetText(AText);
    return edit;
  }
  test_support::THostForm* Form = nullptr;
};

// A form as form text, the way a form file keeps it.
inline String FormTextOf(TComponent* AForm) {
  TMemoryStream out;
  WriteComponentToStream(&out, AForm);
  return FormBinaryToText(std::string(static_cast<const char*>(out.Memory()), size_t(out.Size())));
}

// The form a form text describes, read into a new host form; a reading error
// fails the test and answers null.
inline test_support::THostForm* ReadHostForm(const String& AText) {
  test_support::THostForm* form = test_support::MakeForm(420, 260);
  TStringStream in(FormTextToBinary(AText));
  try {
    ReadComponentFromStream(&in, form);
  } catch (const Exception& e) {
    delete form;
    ADD_FAILURE() << UTF8Encode(e.ClassName() + L": " + e.Message());
    return nullptr;
  }
  return form;
}

}  // namespace edit_test
