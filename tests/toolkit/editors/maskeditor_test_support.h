// What the mask editor's window tests share: the units up to the mask
// editor's, a form that hosts editors with the focus, real keys waited for
// until the thread has handled them, and the text shown with its selection.
#pragma once

#include <string>
#include <vector>

#include "Sleep.h"
#include "cxMaskEdit_win.h"
#include "textedit_test_support.h"
#include "support/RealKeys.h"

namespace maskedit_test {

class TMaskEditUnits : public testing::Environment {
 public:
  void SetUp() override {
    try {
      edit_test::StartEditUnits();
      InitializeUnits({cxDrawTextUtilsUnit, cxTextEditUnit, cxMaskEditUnit});
    } catch (const Exception& e) {
      FAIL() << "the units did not start: " << std::string(e.Message().begin(), e.Message().end());
    }
    Application->Initialize();
  }
  void TearDown() override { FinalizeUnits(); }
};

inline std::string Narrow(const String& S) { return std::string(S.begin(), S.end()); }

using test_support::TypeHandled;

// A keystroke script: characters type themselves (capitals with Shift);
// braces name keys: {L} Left, {R} Right, {H} Home, {E} End, {B} Backspace,
// {D} Delete, {U} Up, {N} Down, {X} Esc, {T} Tab, {SL} Shift+Left,
// {SR} Shift+Right, {SE} Shift+End, {CL} Ctrl+Left, {CR} Ctrl+Right.
inline void RunKeys(const char* AScript) {
  for (const char* p = AScript; *p; ++p) {
    if (*p == '{') {
      const char* end = p;
      while (*end && *end != '}') ++end;
      const std::string key(p + 1, end);
      p = end;
      if (key == "L") TypeHandled({VK_LEFT});
      else if (key == "R") TypeHandled({VK_RIGHT});
      else if (key == "H") TypeHandled({VK_HOME});
      else if (key == "E") TypeHandled({VK_END});
      else if (key == "B") TypeHandled({VK_BACK});
      else if (key == "D") TypeHandled({VK_DELETE});
      else if (key == "U") TypeHandled({VK_UP});
      else if (key == "N") TypeHandled({VK_DOWN});
      else if (key == "X") TypeHandled({VK_ESCAPE});
      else if (key == "T") TypeHandled({VK_TAB});
      else if (key == "SL") TypeHandled({VK_SHIFT, VK_LEFT});
      else if (key == "SR") TypeHandled({VK_SHIFT, VK_RIGHT});
      else if (key == "SE") TypeHandled({VK_SHIFT, VK_END});
      else if (key == "CL") TypeHandled({VK_CONTROL, VK_LEFT});
      else if (key == "CR") TypeHandled({VK_CONTROL, VK_RIGHT});
      else ADD_FAILURE() << "no key " << key;
      continue;
    }
    const char c = *p;
    if (c >= 'A' && c <= 'Z') TypeHandled({VK_SHIFT, WORD(c)});
    else if (c >= 'a' && c <= 'z') TypeHandled({WORD(c - 'a' + 'A')});
    else if (c >= '0' && c <= '9') TypeHandled({WORD(c)});
    else if (c == '-') TypeHandled({VK_OEM_MINUS});
    else if (c == ' ') TypeHandled({VK_SPACE});
    else if (c == '.') TypeHandled({VK_OEM_PERIOD});
    else ADD_FAILURE() << "no key for " << c;
  }
}

// The inner control's text with the selection in brackets, or the caret as '|'.
inline std::string Shown(TcxCustomTextEdit* AEdit) {
  IcxInnerTextEdit* inner = AEdit->GetInnerTextEdit();
  const std::string text = Narrow(VarToStr(inner->ReadValue()));
  const size_t start = size_t(inner->ReadSelStart()), length = size_t(inner->ReadSelLength());
  if (length == 0) return text.substr(0, start) + "|" + text.substr(start);
  return text.substr(0, start) + "[" + text.substr(start, length) + "]" + text.substr(start + length);
}

struct TEventLog : TObject {
  int Changes = 0, EditValueChanges = 0;
  void Change(TObject*) { ++Changes; }
  void EditValueChanged(TObject*) { ++EditValueChanges; }
};

// The messages of the exceptions the application was handed (none is shown).
struct TExceptionLog : TObject {
  std::vector<std::string> Messages;
  void Record(TObject*, const Exception& E) { Messages.push_back(Narrow(E.Message())); }
};

class TMaskEditFixture : public testing::Test {
 protected:
  void SetUp() override {
    Form = test_support::MakeForm(420, 200);
    Beeps() = 0;
    SavedBeep = SetBeepProc(&CountBeep);
    Application->OnException = TExceptionEvent(&Errors, &TExceptionLog::Record);
  }
  void TearDown() override {
    Application->OnException = nullptr;
    SetBeepProc(SavedBeep);
    delete Form;
  }
  template <class E>
  E* NewEdit(int ATop = 10) {
    auto* edit = new E(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, ATop, 180, 21);
    edit->Properties()->OnChange = TNotifyEvent(&Log, &TEventLog::Change);
    edit->Properties()->OnEditValueChanged = TNotifyEvent(&Log, &TEventLog::EditValueChanged);
    return edit;
  }
  void Focus(TcxCustomEdit* AEdit) {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    AEdit->SetFocus();
    test_support::PumpFor(50);
    Application->ProcessMessages();
    EXPECT_TRUE(AEdit->Focused());
  }
  static int& Beeps() {
    static int count = 0;
    return count;
  }
  static void CountBeep() { ++Beeps(); }

  test_support::THostForm* Form = nullptr;
  TEventLog Log;
  TExceptionLog Errors;
  TBeepProc SavedBeep = nullptr;
};

}  // namespace maskedit_test
