// The memo over its real multi-line EDIT: defaults and registration, the line
// breaks of a replaced selection, Ctrl+A and Enter as typed keys, the short
// display text, the length limit, a clear the editor refuses, Lines as the
// value (Chinese lines too), and a screenshot with the mirrored scroll bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "cxMemo_win.h"
#include "textedit_test_support.h"

using test_support::THostForm;

namespace {

class TMemoUnits : public edit_test::TTextEditUnits {
 public:
  void SetUp() override {
    edit_test::TTextEditUnits::SetUp();
    InitializeUnits({cxMemoUnit});
    RegisterClasses({THostForm::StaticClass()});
  }
};
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TMemoUnits);

struct TMemoLog : TObject {
  std::vector<uint16_t> Downs;
  void KeyDown(TObject*, uint16_t& Key, TShiftState) { Downs.push_back(Key); }
  int Changes = 0, ValueChanges = 0;
  bool Refuse = false;
  void Change(TObject*) { ++Changes; }
  void ValueChanged(TObject*) { ++ValueChanges; }
  void Editing(TObject*, bool& CanEdit) { CanEdit = !Refuse; }
};

HWND InnerWindow(TcxMemo* AMemo) { return AMemo->GetInnerMemo()->InnerWindowControl()->Handle(); }

class TMemoFixture : public testing::Test {
 protected:
  void SetUp() override { Form = test_support::MakeForm(420, 300); }
  void TearDown() override { delete Form; }
  TcxMemo* NewMemo(const wchar_t* AText = L"") {
    auto* memo = new TcxMemo(Form);
    memo->SetParent(Form);
    memo->SetBounds(10, 10, 240, 120);
    memo->Lines()->SetText(AText);
    return memo;
  }
  void ShowAndFocus(TcxMemo* AMemo) {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    AMemo->SetFocus();
    test_support::PumpFor(50);
    ASSERT_TRUE(AMemo->Focused());
  }
  THostForm* Form = nullptr;
  TMemoLog Log;
};

TEST(TMemoRegistration, PropertiesFilterHelperAndClassAreRegistered) {
  TcxRegisteredClasses* registry = EditPropertiesRegistry();
  const int memo = registry->IndexOf(TcxMemoProperties::StaticClass());
  ASSERT_GE(memo, 0);
  EXPECT_EQ(registry->Descriptions(memo).substr(0, 4), L"Memo");
  EXPECT_EQ(GetFilterEditsController()->FindHelper(TcxMemoProperties::StaticClass()),
            TcxFilterMemoHelper::StaticClass());
  uint64_t operators = 0;
  TcxFilterMemoHelper::GetAllowedOperators(nullptr, true, true, operators, true);
  EXPECT_EQ(operators, 1920u);
  EXPECT_NE(FindClass(L"TcxMemo"), nullptr);
}

TEST_F(TMemoFixture, NewMemoHasItsSizeAndDefaults) {
  auto* memo = new TcxMemo(Form);
  EXPECT_EQ(memo->Width(), 185);
  EXPECT_EQ(memo->Height(), 89);
  TcxMemoProperties* p = memo->Properties();
  EXPECT_TRUE(p->WordWrap());
  EXPECT_TRUE(p->WantReturns());
  EXPECT_FALSE(p->WantTabs());
  EXPECT_FALSE(p->AutoSelect());
  EXPECT_EQ(p->ScrollBars(), ssNone);
  EXPECT_EQ(p->Alignment()->Vert(), taTopJustify);
  EXPECT_TRUE(p->IsMultiLine());
  EXPECT_NE(p->GetEditCapabilities() & 2048u, 0u);
  ASSERT_NE(memo->GetInnerMemo(), nullptr);
  EXPECT_TRUE(memo->GetInnerMemo()->IsMultiLineControl());
  p->SetVisibleLineCount(-3);
  EXPECT_EQ(p->VisibleLineCount(), 0);
}

TEST_F(TMemoFixture, ReplacedSelectionGetsTheEditsLineBreaks) {
  struct {
    const wchar_t* Inserted;
    const wchar_t* Expected;
  } cases[] = {
      {L"a\n\rb", L"a\r\n\r\nb"},
      {L"a\r\nb", L"a\r\nb"},
      {L"1\n\r2\n\r3", L"1\r\n\r\n2\r\n\r\n3"},
  };
  auto* memo = NewMemo();
  memo->HandleNeeded();
  for (const auto& c : cases) {
    memo->Lines()->Clear();
    SendMessageW(InnerWindow(memo), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.Inserted));
    EXPECT_EQ(VarToStr(memo->EditValue()), String(c.Expected));
  }
}

enum class TChord { Enter, CtrlEnter, Tab, CtrlA, CtrlShiftA, CtrlAltA };

void Press(TChord AChord) {
  switch (AChord) {
    case TChord::Enter: test_support::TypeHandled({VK_RETURN}); break;
    case TChord::CtrlEnter: test_support::TypeHandled({VK_CONTROL, VK_RETURN}); break;
    case TChord::Tab: test_support::TypeHandled({VK_TAB}); break;
    case TChord::CtrlA: test_support::TypeHandled({VK_CONTROL, 'A'}); break;
    case TChord::CtrlShiftA: test_support::TypeHandled({VK_CONTROL, VK_SHIFT, 'A'}); break;
    case TChord::CtrlAltA: test_support::TypeHandled({VK_CONTROL, VK_MENU, 'A'}); break;
  }
}

// The memo's own keys as a person types them. Enter and Tab that the memo
// takes ask the editor like any typing key, so a memo whose OnEditing
// refuses takes neither. Ctrl+A (without Shift or Alt, in a memo with text)
// selects everything after the key events saw it, and goes to the host's
// after-key-down. A hosted memo sends the Enter that the EDIT takes as a line
// break (plain with WantReturns, Ctrl+Enter without) past its key events.
TEST_F(TMemoFixture, TheMemosKeysAskTheEditorAndReachTheKeyEvents) {
  struct TKeyLog : TObject {
    std::vector<uint16_t> Downs, AfterDowns;
    int Asked = 0;
    bool Refuse = false;
    void KeyDown(TObject*, uint16_t& Key, TShiftState) { Downs.push_back(Key); }
    void AfterKeyDown(TObject*, uint16_t& Key, TShiftState) { AfterDowns.push_back(Key); }
    void Editing(TObject*, bool& CanEdit) {
      ++Asked;
      CanEdit = !Refuse;
    }
  };
  const struct {
    const char* What;
    bool Hosted, WantReturns, WantTabs, Refuse;
    const wchar_t* Text;
    TChord Chord;
    const wchar_t* After;
    uint16_t Key;
    bool KeyDownSeen;
    int AfterKeyDownSeen;  // -1: either
    int Selected;          // -1: not asked
  } cases[] = {
      {"Enter", false, true, false, false, L"ab", TChord::Enter, L"a\r\nb", VK_RETURN, true, -1, -1},
      {"Enter refused", false, true, false, true, L"ab", TChord::Enter, L"ab", VK_RETURN, true, 1, -1},
      {"Ctrl+Enter refused", false, false, false, true, L"ab", TChord::CtrlEnter, L"ab", VK_RETURN, true, 1, -1},
      {"Tab", false, true, true, false, L"ab", TChord::Tab, L"a\tb", VK_TAB, true, -1, -1},
      {"Tab refused", false, true, true, true, L"ab", TChord::Tab, L"ab", VK_TAB, true, 1, -1},
      {"Ctrl+A", false, true, false, false, L"one\r\ntwo", TChord::CtrlA, L"one\r\ntwo", 'A', true, 1, 8},
      {"Ctrl+Shift+A", false, true, false, false, L"one\r\ntwo", TChord::CtrlShiftA, L"one\r\ntwo", 'A', true, -1, -1},
      {"Ctrl+Alt+A", false, true, false, false, L"one\r\ntwo", TChord::CtrlAltA, L"one\r\ntwo", 'A', true, -1, -1},
      {"Ctrl+A, empty", false, true, false, false, L"", TChord::CtrlA, L"", 'A', true, -1, -1},
      {"hosted Enter", true, true, false, false, L"ab", TChord::Enter, L"a\r\nb", VK_RETURN, false, -1, -1},
      {"hosted Ctrl+Enter", true, true, false, false, L"ab", TChord::CtrlEnter, L"a\r\nb", VK_RETURN, true, -1, -1},
      {"hosted Ctrl+Enter, no returns", true, false, false, false, L"ab", TChord::CtrlEnter, L"a\r\nb", VK_RETURN,
       false, -1, -1},
      {"hosted Ctrl+Enter refused", true, false, false, true, L"ab", TChord::CtrlEnter, L"ab", VK_RETURN, false, 1,
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TcxMemo* memo = c.Hosted ? static_cast<TcxMemo*>(TcxCustomEdit::CreateHosted(TcxMemo::StaticClass(), Form, true))
                             : new TcxMemo(Form);
    memo->SetParent(Form);
    memo->SetBounds(10, 10, 240, 120);
    memo->Lines()->SetText(c.Text);
    memo->Properties()->SetWantReturns(c.WantReturns);
    memo->Properties()->SetWantTabs(c.WantTabs);
    TKeyLog log;
    log.Refuse = c.Refuse;
    memo->OnKeyDown = TKeyEvent(&log, &TKeyLog::KeyDown);
    memo->OnAfterKeyDown = TKeyEvent(&log, &TKeyLog::AfterKeyDown);
    memo->OnEditing = TcxEditEditingEvent(&log, &TKeyLog::Editing);
    ShowAndFocus(memo);
    memo->SetSelStart(c.Text[0] ? 1 : 0);
    memo->SetSelLength(0);
    Press(c.Chord);
    const auto seen = [&](const std::vector<uint16_t>& AKeys) {
      return std::find(AKeys.begin(), AKeys.end(), c.Key) != AKeys.end();
    };
    EXPECT_EQ(memo->Text(), String(c.After));
    EXPECT_EQ(seen(log.Downs), c.KeyDownSeen) << "OnKeyDown";
    if (c.AfterKeyDownSeen >= 0) {
      EXPECT_EQ(seen(log.AfterDowns), c.AfterKeyDownSeen == 1) << "after key-down";
    }
    if (c.Selected >= 0) {
      EXPECT_EQ(memo->SelLength(), c.Selected);
    }
    if (c.Refuse) {
      EXPECT_GT(log.Asked, 0) << "the editor is asked";
    }
    delete memo;
  }
}

// SelText set while the memo has the focus is the user's change, whoever
// set it: the value counts as modified; set from outside it does not.
TEST_F(TMemoFixture, SelTextSetWhileFocusedIsTheUsersChange) {
  for (const bool focused : {true, false}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    auto* memo = NewMemo(L"ab");
    auto* other = NewMemo(L"");
    other->SetTop(140);
    ShowAndFocus(focused ? memo : other);
    memo->SetSelStart(1);
    memo->SetSelLength(0);
    memo->SetSelText(L"x");
    EXPECT_EQ(memo->Text(), L"axb");
    EXPECT_EQ(VarToStr(memo->EditValue()), L"axb");
    EXPECT_EQ(memo->EditModified(), focused);
    delete other;
    delete memo;
  }
}

TEST_F(TMemoFixture, EnterBreaksTheLineOnlyWhenTheMemoWantsReturns) {
  for (const bool want : {true, false}) {
    auto* memo = NewMemo(L"ab");
    memo->Properties()->SetWantReturns(want);
    ShowAndFocus(memo);
    memo->SetSelStart(1);
    test_support::Type({VK_RETURN});
    EXPECT_EQ(memo->Text(), want ? String(L"a\r\nb") : String(L"ab")) << want;
    delete memo;
  }
}

TEST_F(TMemoFixture, ShortDisplayTextIsTheFirstLine) {
  auto* memo = NewMemo();
  TcxMemoProperties* p = memo->Properties();
  EXPECT_EQ(p->GetDisplayText(Variant(String(L"ab\r\ncd")), false), L"ab");
  EXPECT_EQ(p->GetDisplayText(Variant(String(L"ab\r\ncd")), true), L"ab\r\ncd");
  EXPECT_EQ(p->GetDisplayText(Variant(String(300, L'q')), false), String(250, L'q'));
}

TEST_F(TMemoFixture, InsertionStopsAtMaxLength) {
  auto* memo = NewMemo(L"12345678");
  memo->Properties()->SetMaxLength(10);
  ShowAndFocus(memo);
  memo->SetSelStart(8);
  memo->SetSelLength(0);
  memo->SetSelText(L"abcde");
  EXPECT_EQ(memo->Text(), L"12345678ab");
  memo->SetSelText(L"z");
  EXPECT_EQ(memo->Text(), L"12345678ab");
}

// WM_CLEAR goes through the editor: refused by OnEditing, the text stays.
TEST_F(TMemoFixture, ClearIsRefusedWhenTheEditorRefusesEditing) {
  for (const bool refuse : {true, false}) {
    auto* memo = NewMemo(L"keep this");
    memo->OnEditing = TcxEditEditingEvent(&Log, &TMemoLog::Editing);
    Log.Refuse = refuse;
    ShowAndFocus(memo);
    memo->SetSelStart(0);
    memo->SetSelLength(5);
    SendMessageW(InnerWindow(memo), WM_CLEAR, 0, 0);
    test_support::Pump();
    EXPECT_EQ(memo->Text(), refuse ? String(L"keep this") : String(L"this")) << refuse;
    delete memo;
  }
}

TEST_F(TMemoFixture, LinesAreTheValueAndChineseLinesSurvive) {
  auto* memo = NewMemo();
  memo->Properties()->OnEditValueChanged = TNotifyEvent(&Log, &TMemoLog::ValueChanged);
  memo->HandleNeeded();
  memo->Lines()->Add(L"欢迎光临");
  memo->Lines()->Add(L"第二行 line");
  EXPECT_EQ(VarToStr(memo->EditValue()), L"欢迎光临\r\n第二行 line");
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), L"第二行 line");
  // One OnEditValueChanged for the new value, none for the text the editor writes into its EDIT.
  Log.ValueChanges = 0;
  memo->SetEditValue(Variant(String(L"新的\r\n文本")));
  EXPECT_EQ(Log.ValueChanges, 1);
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(0), L"新的");
  // The Lines setter takes the whole list at once.
  std::unique_ptr<TStringList> list(new TStringList);
  list->Add(L"甲");
  list->Add(L"乙");
  list->Add(L"丙");
  memo->SetLines(list.get());
  EXPECT_EQ(VarToStr(memo->EditValue()), L"甲\r\n乙\r\n丙");
  memo->SetEditValue(Variant(String(L"新的\r\n文本")));
  // The text survives the EDIT being made again for another scroll-bar setting.
  memo->Properties()->SetScrollBars(ssVertical);
  EXPECT_EQ(VarToStr(memo->EditValue()), L"新的\r\n文本");
  EXPECT_TRUE(memo->ScrollBarsApplied());
}

TEST_F(TMemoFixture, VisibleLineCountSizesTheContent) {
  auto* memo = NewMemo();
  memo->Properties()->SetVisibleLineCount(3);
  std::unique_ptr<TcxCustomEditViewData> data(memo->Properties()->CreateViewData(memo->Style(), false));
  std::unique_ptr<TBitmap> bitmap(new TBitmap);
  bitmap->SetWidth(10);
  bitmap->SetHeight(10);
  TcxCanvas canvas(bitmap->Canvas());
  const TcxEditSizeProperties size;
  const TSize content = data->CalcEditContentSize(&canvas, Variant(String(L"x")), size);
  const int zg = FontTextHeight(memo->Style()->GetEffectiveFont(), L"Zg");
  EXPECT_GE(content.cy, 3 * zg + 4);
}

// A person's view: a memo with more lines than fit, its own scroll bar over the EDIT's.
// A selection the user clears with real keys, as the text editor does it:
// cut, the Delete key, or the application's own delete command on a key: the
// editor is asked first (a refusal keeps the text), and the change counts as
// the user's since the memo took the focus.
TEST_F(TMemoFixture, ClearingTheSelectionByKeysAsksFirstAndMarksTheValueModified) {
  struct TMemoCommands : TObject {
    TcxMemo* Memo = nullptr;
    int Asked = 0;
    bool Refuse = false;
    void Editing(TObject*, bool& CanEdit) {
      ++Asked;
      CanEdit = !Refuse;
    }
    // F8 deletes the selection, as a form's delete command would.
    void KeyDown(TObject*, uint16_t& Key, TShiftState) {
      if (Key != VK_F8) return;
      Memo->ClearSelection();
      Key = 0;
    }
  };
  const struct {
    const char* What;
    std::vector<WORD> Keys;
  } keys[] = {{"Ctrl+X", {VK_CONTROL, 'X'}}, {"Delete", {VK_DELETE}}, {"the form's delete command", {VK_F8}}};
  for (const auto& k : keys)
    for (const bool refuse : {false, true}) {
      SCOPED_TRACE(testing::Message() << k.What << (refuse ? ", refused" : ""));
      auto* memo = NewMemo(L"keep this");
      TMemoCommands commands;
      commands.Memo = memo;
      commands.Refuse = refuse;
      memo->OnEditing = TcxEditEditingEvent(&commands, &TMemoCommands::Editing);
      memo->OnKeyDown = TKeyEvent(&commands, &TMemoCommands::KeyDown);
      ShowAndFocus(memo);
      memo->SetSelStart(0);
      memo->SetSelLength(5);
      ASSERT_FALSE(memo->ModifiedSinceEnter());
      std::vector<INPUT> input;
      for (WORD key : k.Keys) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = key;
        input.push_back(i);
      }
      for (auto it = k.Keys.rbegin(); it != k.Keys.rend(); ++it) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = *it;
        i.ki.dwFlags = KEYEVENTF_KEYUP;
        input.push_back(i);
      }
      SendInput(UINT(input.size()), input.data(), sizeof(INPUT));
      test_support::PumpFor(100);
      EXPECT_GT(commands.Asked, 0) << "the editor is asked before the change";
      EXPECT_EQ(memo->Text(), refuse ? String(L"keep this") : String(L"this"));
      EXPECT_EQ(memo->EditModified(), !refuse);
      EXPECT_EQ(memo->ModifiedSinceEnter(), !refuse) << "the user's change since the focus came";
      delete memo;
    }
}

TEST_F(TMemoFixture, ScreenshotWithVerticalScrollBar) {
  auto* memo = NewMemo();
  memo->Properties()->SetScrollBars(ssVertical);
  memo->SetBounds(10, 10, 345, 121);
  for (int i = 1; i <= 12; ++i) memo->Lines()->Add(L"第 " + IntToStr(i) + L" 行 subtitle line");
  Form->Show();
  test_support::PumpFor(300);
  const vamire_test::Capture cap = vamire_test::CaptureClient(Form->Handle());
  const std::wstring prefix = vamire_test::InThemedPrefix() ? L"themed" : L"plain";
  EXPECT_TRUE(cap.SavePng(L"editors_memo_" + prefix + L".png"));
  EXPECT_TRUE(memo->ScrollBarsApplied());
  EXPECT_TRUE(IsWindowVisible(InnerWindow(memo)));
}

}  // namespace
