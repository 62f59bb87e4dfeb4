// The mask editor without a mask, under real keys: every keystroke script
// leaves it exactly as it leaves the text editor (text, selection, change
// events, value), and the few differences hold: Enter validates by default,
// a mask of blanks keeps the inner control writable while ReadOnly still
// refuses typing, and the capability flag 0x800 goes while a mask is set.
#include "maskeditor_test_support.h"

namespace {

using namespace maskedit_test;

testing::Environment* const units = testing::AddGlobalTestEnvironment(new TMaskEditUnits);

class UnmaskedMaskEdit : public TMaskEditFixture {};

struct TOutcome {
  std::string Shown;
  int Changes = 0;
  int EditValueChanges = 0;
  std::string Value;
};

// Runs AScript in a new editor of class E that starts with AText.
template <class E>
TOutcome RunScript(TMaskEditFixture& AFixture, test_support::THostForm* AForm, TEventLog& ALog,
                   const wchar_t* AText, int AMaxLength, const char* AScript) {
  auto* edit = new E(AForm);
  edit->SetParent(AForm);
  edit->SetBounds(10, 10, 180, 21);
  edit->Properties()->SetMaxLength(AMaxLength);
  edit->SetEditValue(Variant(String(AText)));
  edit->Properties()->OnChange = TNotifyEvent(&ALog, &TEventLog::Change);
  edit->Properties()->OnEditValueChanged = TNotifyEvent(&ALog, &TEventLog::EditValueChanged);
  ALog.Changes = ALog.EditValueChanges = 0;
  AForm->Show();
  SetForegroundWindow(AForm->Handle());
  edit->SetFocus();
  test_support::PumpFor(50);
  edit->SetSelection(int(String(AText).size()), 0);
  RunKeys(AScript);
  TOutcome outcome{Shown(edit), ALog.Changes, ALog.EditValueChanges, Narrow(VarToStr(edit->EditValue()))};
  delete edit;
  (void)AFixture;
  return outcome;
}

TEST_F(UnmaskedMaskEdit, EveryScriptEndsAsInTheTextEditor) {
  struct TCase {
    const wchar_t* Text;
    int MaxLength;
    const char* Script;
    const char* Shown;  // what both editors show at the end
  } cases[] = {
      {L"", 0, "abc", "abc|"},
      {L"abc", 0, "{B}{B}x", "ax|"},
      {L"abc", 0, "{H}{D}{R}Z", "bZ|c"},
      {L"abcd", 0, "{L}{L}{SE}", "ab[cd]"},
      {L"abcd", 0, "{H}{SR}{SR}q", "q|cd"},
      {L"ab", 0, "{U}{N}{L}1", "a1|b"},
      {L"", 3, "abcde", "abc|"},  // MaxLength stops typing
      {L"x y", 0, "{CL}{CL}-", "-|x y"},
      {L"abc", 0, "{X}", "abc|"},  // Esc with nothing changed since entry
      {L"abc", 0, "d{X}", "[abc]"},  // Esc undoes the typed change
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Script);
    const TOutcome text = RunScript<TcxTextEdit>(*this, Form, Log, c.Text, c.MaxLength, c.Script);
    const TOutcome mask = RunScript<TcxMaskEdit>(*this, Form, Log, c.Text, c.MaxLength, c.Script);
    EXPECT_EQ(text.Shown, c.Shown);
    EXPECT_EQ(mask.Shown, text.Shown);
    EXPECT_EQ(mask.Changes, text.Changes);
    EXPECT_EQ(mask.EditValueChanges, text.EditValueChanges);
    EXPECT_EQ(mask.Value, text.Value);
  }
}

TEST_F(UnmaskedMaskEdit, StartsWithTheMaskDefaultsAndValidatesOnEnter) {
  auto* edit = NewEdit<TcxMaskEdit>();
  TcxMaskEditProperties* properties = edit->Properties();
  EXPECT_TRUE(properties->ValidateOnEnter());
  EXPECT_FALSE(TcxTextEditProperties(nullptr).ValidateOnEnter());
  EXPECT_EQ(properties->MaskKind(), emkStandard);
  EXPECT_TRUE(properties->CaseInsensitive());
  EXPECT_FALSE(properties->IsMasked());
  EXPECT_EQ(edit->Mode()->ServedMaskKind(), emkStandard);

  // Enter validates: OnValidate turns the typed text into an error, raised
  // to the application.
  struct TRefuser : TObject {
    int Calls = 0;
    void Validate(TObject*, Variant&, String& AErrorText, bool& AError) {
      ++Calls;
      AError = true;
      AErrorText = L"refused";
    }
  } refuser;
  properties->OnValidate = TcxEditValidateEvent(&refuser, &TRefuser::Validate);
  Focus(edit);
  RunKeys("ab");
  TypeHandled({VK_RETURN});
  EXPECT_EQ(refuser.Calls, 1);
  EXPECT_EQ(Errors.Messages, std::vector<std::string>{"refused"});
  EXPECT_EQ(edit->GetCurrentText(), L"ab");
  EXPECT_EQ(edit->GetCurrentText(), VarToStr(edit->GetInnerTextEdit()->ReadValue()));
}

TEST_F(UnmaskedMaskEdit, AMaskOfBlanksKeepsTheInnerControlWritableButReadOnlyStillRefusesTyping) {
  auto* edit = NewEdit<TcxMaskEdit>();
  auto* plain = NewEdit<TcxMaskEdit>(40);
  const unsigned unmaskedFlags = plain->Properties()->GetEditCapabilities();
  EXPECT_NE(unmaskedFlags & 0x800u, 0u);
  for (TcxMaskEdit* e : {edit, plain}) {
    e->SetEditValue(Variant(String(L"text")));
    e->Properties()->SetReadOnly(true);
  }
  edit->Properties()->SetEditMask(L" \t");
  EXPECT_FALSE(edit->Properties()->IsMasked());
  EXPECT_FALSE(edit->GetInnerTextEdit()->ReadReadOnly());
  EXPECT_TRUE(plain->GetInnerTextEdit()->ReadReadOnly());
  EXPECT_EQ(edit->Properties()->GetEditCapabilities(), unmaskedFlags & ~0x800u);
  Focus(edit);
  RunKeys("xy{B}{D}");
  EXPECT_EQ(edit->GetCurrentText(), L"text");
  EXPECT_EQ(Narrow(VarToStr(edit->EditValue())), "text");
}

}  // namespace
