// The masked mask editor under real keys: each kind's editing through the
// editor's own key routing (a table of keystroke scripts), the value against
// the display text focused and not, validation on leaving, pasting and the
// selected text, kind switching and its errors, streaming from form text and
// registration, and a screenshot of the editor in both prefixes.
#include "FormText.h"
#include "support/TestPrefix.h"
#include "maskeditor_test_support.h"
#include "pointer_test_support.h"
#include "support/WindowCapture.h"

namespace {

using namespace maskedit_test;

testing::Environment* const units = testing::AddGlobalTestEnvironment(new TMaskEditUnits);

class MaskedMaskEdit : public TMaskEditFixture {
 protected:
  void SetUp() override {
    TMaskEditFixture::SetUp();
    FormatSettings().TimeSeparator = L':';
  }
  TcxMaskEdit* NewMasked(TcxEditMaskKind AKind, const wchar_t* AMask, int ATop = 10) {
    auto* edit = NewEdit<TcxMaskEdit>(ATop);
    edit->Properties()->SetBeepOnError(true);
    edit->Properties()->SetMaskKind(AKind);
    edit->Properties()->SetEditMask(AMask);
    return edit;
  }
};

TEST_F(MaskedMaskEdit, KeystrokeScripts) {
  struct TCase {
    TcxEditMaskKind Kind;
    const wchar_t* Mask;
    const char* Script;
    const char* Shown;
    int Beeps;
  } cases[] = {
      // Overwrite editing: a block cursor, literals skipped, refusals silent.
      {emkStandard, L"00:00", "", "[_]_:__", 0},
      {emkStandard, L"00:00", "12x", "12:[_]_", 0},
      {emkStandard, L"00:00", "12{L}{B}", "[_]2:__", 0},
      {emkStandard, L"00:00", "1{R}", "1_:[_]_", 0},
      {emkStandard, L"00:00", "123{L}{L}", "1[2]:3_", 0},
      {emkStandard, L"00:00", "1234{H}", "[1]2:34", 0},
      {emkStandard, L"00:00", "12{U}{N}", "12:[_]_", 0},
      {emkStandard, L"00:00", "12{X}", "[__:__]", 0},  // Esc undoes the change
      {emkStandard, L"000", "12{B}", "1[_]_", 0},
      {emkStandard, L"000", "{B}", "[_]__", 0},
      {emkStandard, L">LL", "ab", "AB|", 0},
      // Shift and an arrow grow the selection one character at a time.
      {emkStandard, L"0000", "12{SL}", "1[2_]_", 0},
      {emkStandard, L"0000", "12{SL}{SL}", "[12_]_", 0},
      {emkStandard, L"0000", "1{SR}", "1[__]_", 0},
      {emkStandard, L"0000", "1{SR}{SR}", "1[___]", 0},
      {emkStandard, L"0000", "12{SL}3", "13[_]_", 0},
      // Insert editing: a refused character beeps, what no longer fits goes.
      {emkRegExpr, L"\\d[A-Z]", "a", "|", 1},
      {emkRegExpr, L"\\d[A-Z]", "1A", "1A|", 0},
      {emkRegExpr, L"\\d[A-Z]", "1A{H}{D}", "|", 0},
      {emkRegExpr, L"\\d+", "12{L}x3", "13|2", 1},
      // Forced characters come by themselves and go with their neighbour.
      {emkRegExprEx, L"\\d\\d-\\d\\d", "12", "12-|", 0},
      {emkRegExprEx, L"\\d\\d-\\d\\d", "12{B}", "1|", 0},
      {emkRegExprEx, L"\\d\\d-\\d\\d", "1234{L}{L}", "12-|34", 0},
      {emkRegExprEx, L"\\d\\d-\\d\\d", "1234{L}{L}{L}", "1|2-34", 0},
      {emkRegExprEx, L"x\\d", "", "x|", 0},
      {emkRegExprEx, L"x\\d", "{H}{D}", "|x", 1},
      // A fixed head under nested repetitions, short enough to step over.
      {emkRegExprEx, L"a+++++++++++++{20}", "", "aaaaaaaaaaaaaaaaaaaa|", 0},
      {emkRegExprEx, L"a+++++++++++++{20}", "a{B}a", "aaaaaaaaaaaaaaaaaaaaa|", 0},
      // Selecting leftwards skips the forced separator as a unit; a digit replaces the selection.
      {emkRegExprEx, L"\\d\\d-\\d\\d", "1234{SL}{SL}{SL}5", "15-|", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Narrow(c.Mask) + " " + c.Script);
    TcxMaskEdit* edit = NewMasked(c.Kind, c.Mask);
    Focus(edit);
    Beeps() = 0;
    RunKeys(c.Script);
    EXPECT_EQ(Shown(edit), c.Shown);
    EXPECT_EQ(Beeps(), c.Beeps);
    delete edit;
  }
}

// One key is one edit of the text: the forced characters a key brings go in
// with it, and the editor reports one change.
TEST_F(MaskedMaskEdit, AKeyAndTheForcedCharactersItBringsAreOneChange) {
  TcxMaskEdit* edit = NewMasked(emkRegExprEx, L"\\d\\d-\\d\\d' '\\d");
  Focus(edit);
  RunKeys("1");
  Log.Changes = 0;
  RunKeys("2");
  EXPECT_EQ(Shown(edit), "12-|");
  EXPECT_EQ(Log.Changes, 1);
  RunKeys("34");
  EXPECT_EQ(Shown(edit), "12-34 |");
  EXPECT_EQ(Log.Changes, 3);
  RunKeys("{B}");
  EXPECT_EQ(Shown(edit), "12-3|");
  delete edit;
}

// Keys over a selection that holds fixed text. In an extended expression a
// selection from 0 (the whole text selected, say) starts behind the forced
// head and the key runs on the rest: the head stays, and the emptied editor
// holds the valid empty value, which lets the focus go. In a standard mask
// Right on a selection of literals alone stops on its last position.
TEST_F(MaskedMaskEdit, KeysOverASelectionOfFixedText) {
  struct TCase {
    TcxEditMaskKind Kind;
    const wchar_t* Mask;
    const wchar_t* Value;
    int SelStart, SelLength;  // -1: all, selected by Home and Shift+End
    const char* Script;
    const char* Shown;
    int Beeps;
    bool Valid;  // Tab then leaves the editor
  } cases[] = {
      {emkRegExprEx, L"'X'\\d\\d", L"X12", -1, 0, "5", "X5|", 0, false},
      {emkRegExprEx, L"'X'\\d\\d", L"X12", -1, 0, "{B}", "X|", 0, true},
      {emkRegExprEx, L"'X'\\d\\d", L"X12", -1, 0, "{D}", "X|", 0, true},
      {emkRegExprEx, L"'X'\\d\\d", L"X12", 0, 2, "7", "X7|2", 0, true},
      // A selection of the head alone deletes nothing: the fixed text stays.
      {emkRegExprEx, L"'AB'\\d\\d", L"AB12", 0, 1, "{D}", "AB|12", 1, true},
      {emkRegExprEx, L"'AB'\\d\\d", L"AB12", 0, 2, "{B}", "AB|12", 1, true},
      {emkStandard, L"0--0", L"1--2", 1, 2, "{R}", "1-[-]2", 0, true},
      {emkStandard, L"0--0", L"1--2", 0, 3, "{R}", "[1]--2", 0, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Narrow(c.Mask) + " " + c.Script);
    TcxMaskEdit* edit = NewMasked(c.Kind, c.Mask, 10);
    TcxMaskEdit* after = NewEdit<TcxMaskEdit>(40);
    edit->SetEditValue(Variant(String(c.Value)));
    Focus(edit);
    if (c.SelStart < 0) {
      RunKeys("{H}{SE}");
      ASSERT_EQ(Shown(edit), "[" + Narrow(c.Value) + "]");
    } else {
      edit->SetSelection(c.SelStart, c.SelLength);
    }
    Beeps() = 0;
    Errors.Messages.clear();
    RunKeys(c.Script);
    EXPECT_EQ(Shown(edit), c.Shown);
    EXPECT_EQ(Beeps(), c.Beeps);
    RunKeys("{T}");
    EXPECT_EQ(after->Focused(), c.Valid);
    EXPECT_EQ(Errors.Messages.empty(), c.Valid);
    delete after;
    delete edit;
  }
}

TEST_F(MaskedMaskEdit, TheValueAndTheDisplayFocusedAndNot) {
  struct TCase {
    const wchar_t* Mask;
    bool AlwaysShow;
    const char* Value;      // after typing 1234 and leaving
    const char* Unfocused;  // what the editor then shows
    const char* Assigned;   // what it shows for the value 5678
  } cases[] = {
      {L"00:00", false, "12:34", "12:34", "56:78"},
      {L"00:00;0", false, "1234", "1234", "5678"},
      {L"00:00;0", true, "1234", "12:34", "56:78"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Narrow(c.Mask));
    TcxMaskEdit* edit = NewMasked(emkStandard, c.Mask);
    edit->Properties()->SetAlwaysShowBlanksAndLiterals(c.AlwaysShow);
    TcxMaskEdit* other = NewEdit<TcxMaskEdit>(40);
    Focus(edit);
    RunKeys("1234");
    EXPECT_EQ(edit->GetCurrentText(), L"12:34");
    other->SetFocus();
    Application->ProcessMessages();
    EXPECT_EQ(Narrow(VarToStr(edit->EditValue())), c.Value);
    EXPECT_EQ(Narrow(edit->GetCurrentText()), c.Unfocused);
    EXPECT_EQ(Narrow(edit->Text()), c.Value) << "the text property reads the value form";
    EXPECT_TRUE(Errors.Messages.empty());
    // The value set from outside shows the same way, and focused in full.
    edit->SetEditValue(Variant(String(L"5678")));
    EXPECT_EQ(Narrow(edit->GetCurrentText()), c.Assigned);
    Focus(edit);
    EXPECT_EQ(edit->GetCurrentText(), L"56:78");
    delete other;
    delete edit;
  }
}

TEST_F(MaskedMaskEdit, LeavingAnIncompleteValueIsAnErrorUnlessBlanksAreIgnored) {
  TcxMaskEdit* edit = NewMasked(emkStandard, L"00:00");
  NewEdit<TcxMaskEdit>(40);  // where Tab takes the focus once a value is valid
  Focus(edit);
  RunKeys("1");
  TypeHandled({VK_RETURN});
  ASSERT_EQ(Errors.Messages, std::vector<std::string>{"The edit value is invalid"});
  RunKeys("{H}1234");
  TypeHandled({VK_RETURN});
  EXPECT_EQ(Errors.Messages.size(), 1u);
  EXPECT_EQ(Narrow(VarToStr(edit->EditValue())), "12:34");

  // A regular expression must end where it may end; IgnoreMaskBlank takes any prefix.
  TcxMaskEdit* expr = NewMasked(emkRegExpr, L"\\d\\d[A-Z]", 70);
  Focus(expr);
  RunKeys("12{T}");
  EXPECT_EQ(Errors.Messages.size(), 2u);
  EXPECT_TRUE(expr->Focused()) << "the editor keeps the focus";
  expr->Properties()->SetIgnoreMaskBlank(true);
  RunKeys("{E}{B}{T}");
  EXPECT_EQ(Errors.Messages.size(), 2u);
  EXPECT_FALSE(expr->Focused()) << "the valid prefix lets the focus go";
  EXPECT_EQ(Narrow(VarToStr(expr->EditValue())), "1");
}

TEST_F(MaskedMaskEdit, AssignedSelectedTextAndPastedTextGoThroughTheMask) {
  TcxMaskEdit* edit = NewMasked(emkStandard, L"999-000");
  Focus(edit);
  edit->SetSelText(L"12");
  EXPECT_EQ(Shown(edit), "12[_]-___");
  RunKeys("{H}");
  // The clipboard's text overwrites as many positions as it has characters.
  edit->SetSelection(4, 1);
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(wchar_t));
  wcscpy(static_cast<wchar_t*>(GlobalLock(data)), L"987");
  GlobalUnlock(data);
  ASSERT_TRUE(OpenClipboard(Form->Handle()));
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, data);
  CloseClipboard();
  TypeHandled({VK_CONTROL, 'V'});
  EXPECT_EQ(Narrow(edit->GetCurrentText()), "12_-987");
  // Cutting blanks the editable positions and keeps the literals.
  edit->SetSelection(1, 3);
  edit->CutToClipboard();
  EXPECT_EQ(Narrow(edit->GetCurrentText()), "1__-987");
  String cut;
  ASSERT_TRUE(ReadClipboardText(Form->Handle(), cut));
  EXPECT_EQ(cut, L"2_-");

  TcxMaskEdit* expr = NewMasked(emkRegExpr, L"\\d+", 40);
  Focus(expr);
  expr->SetSelText(L"4a5");
  EXPECT_EQ(Narrow(expr->GetCurrentText()), "45");
}

TEST_F(MaskedMaskEdit, KindSwitchingBadExpressionsAndMaxLength) {
  TcxMaskEdit* edit = NewMasked(emkStandard, L"00:00");
  edit->Properties()->SetMaxLength(10);
  EXPECT_EQ(edit->Properties()->MaxLength(), 0);
  EXPECT_EQ(edit->GetInnerTextEdit()->ReadMaxLength(), 0);
  // Across the families the mask goes; between the two expression kinds it stays.
  edit->Properties()->SetMaskKind(emkRegExpr);
  EXPECT_EQ(edit->Properties()->EditMask(), L"");
  EXPECT_EQ(edit->Mode()->ServedMaskKind(), emkRegExpr);
  edit->Properties()->SetEditMask(L"\\d[a-z]");
  edit->Properties()->SetMaskKind(emkRegExprEx);
  EXPECT_EQ(edit->Properties()->EditMask(), L"\\d[a-z]");
  EXPECT_EQ(edit->Mode()->CompiledMask(), L"\\d[a-z]");
  // A kind and a mask assigned together both survive.
  auto* source = new TcxMaskEditProperties(nullptr);
  source->SetMaskKind(emkStandard);
  source->SetEditMask(L"000");
  edit->Properties()->Assign(source);
  delete source;
  EXPECT_EQ(edit->Properties()->MaskKind(), emkStandard);
  EXPECT_EQ(edit->Mode()->CompiledMask(), L"000");

  edit->Properties()->SetMaskKind(emkRegExpr);
  edit->Properties()->SetEditMask(L"\\d");
  try {
    edit->Properties()->SetEditMask(L"(a");
    ADD_FAILURE() << "an unclosed parenthesis compiled";
  } catch (const EcxMaskEditError& e) {
    const String message = e.Message();
    EXPECT_EQ(message.substr(0, message.find(L"\r\n")), L"Regular expression errors:");
    EXPECT_NE(message.find(L"\r\nMissing ')'"), String::npos) << Narrow(message);
  }
  EXPECT_EQ(edit->Properties()->EditMask(), L"\\d");
  EXPECT_EQ(edit->Mode()->CompiledMask(), L"\\d");
  // Unmasked again, MaxLength is the text editor's once more.
  edit->Properties()->SetEditMask(L"");
  edit->Properties()->SetMaxLength(5);
  EXPECT_EQ(edit->Properties()->MaxLength(), 5);
}

// A fixed head whose every forced character walks a larger set than the last
// costs the square of its length at each compile of the mask: past the engine's
// budget the mask is refused with the mask's own error, and the editor keeps
// the mask it had.
TEST_F(MaskedMaskEdit, AFixedHeadTooCostlyToStepOverIsRefused) {
  TcxMaskEdit* edit = NewMasked(emkRegExprEx, L"a+++++++++++++{20}");
  try {
    edit->Properties()->SetEditMask(L"a+++++++++++++{1000}");
    ADD_FAILURE() << "a thousand forced characters under twelve repetitions compiled";
  } catch (const EcxMaskEditError& e) {
    EXPECT_EQ(Narrow(e.Message()), "Regular expression errors:\r\nThe expression is too complex");
  }
  EXPECT_EQ(edit->Mode()->CompiledMask(), L"a+++++++++++++{20}");
  // Without automatic completion nothing is stepped over, and the mask stands.
  edit->Properties()->SetMaskKind(emkRegExpr);
  EXPECT_NO_THROW(edit->Properties()->SetEditMask(L"a+++++++++++++{1000}"));
  Focus(edit);
  RunKeys("aaa");
  EXPECT_EQ(edit->GetCurrentText(), L"aaa");
}

// Keys a masked editor cannot use at the text's edge reach the after-key-down
// handler, the way a host moves on to the next field.
TEST_F(MaskedMaskEdit, RefusedEdgeKeysGoToTheAfterKeyDownHandler) {
  struct TAfter : TObject {
    std::vector<uint16_t> Keys;
    void After(TObject*, uint16_t& AKey, TShiftState) { Keys.push_back(AKey); }
  };
  for (TcxEditMaskKind kind : {emkStandard, emkRegExpr}) {
    SCOPED_TRACE(int(kind));
    TAfter after;
    TcxMaskEdit* edit = NewMasked(kind, kind == emkStandard ? L"00" : L"\\d\\d");
    edit->OnAfterKeyDown = TKeyEvent(&after, &TAfter::After);
    Focus(edit);
    RunKeys("{H}{L}1{U}{N}2{R}");
    // Character keys and keys that changed nothing in the EDIT come too.
    std::vector<uint16_t> arrows;
    for (uint16_t key : after.Keys)
      if (key >= VK_LEFT && key <= VK_DOWN) arrows.push_back(key);
    EXPECT_EQ(arrows, (std::vector<uint16_t>{VK_LEFT, VK_UP, VK_DOWN, VK_RIGHT}));
    EXPECT_EQ(edit->GetCurrentText(), L"12");
    delete edit;
  }
}

// A data-bound standard editor with no mask of its own takes the field's; an
// expression kind never does.
TEST(MaskEditProperties, ABlankStandardMaskIsTheDataSourcesMask) {
  struct TFieldProvider : TcxCustomEditDefaultValuesProvider {
    String DefaultEditMask() override { return L"000"; }
  } provider;
  TcxMaskEditProperties properties(nullptr);
  properties.SetDefaultValuesProvider(&provider);
  EXPECT_EQ(properties.EditMask(), L"000");
  EXPECT_TRUE(properties.IsMasked());
  properties.SetEditMask(L"00:00");
  EXPECT_EQ(properties.EditMask(), L"00:00");
  properties.SetEditMask(L" ");
  EXPECT_EQ(properties.EditMask(), L"000");
  properties.SetMaskKind(emkRegExpr);
  EXPECT_EQ(properties.EditMask(), L" ");
  EXPECT_FALSE(properties.IsMasked());
  properties.SetDefaultValuesProvider(nullptr);
}

// Letters converted to one case match an expression in either case; a copy
// takes the kind before the mask, so the mask compiles as the kind it came with.
TEST(MaskEditProperties, CaseAndAssignOrder) {
  TcxMaskEditProperties properties(nullptr);
  properties.SetCaseInsensitive(false);
  EXPECT_FALSE(properties.CaseInsensitive());
  properties.SetCharCase(ecUpperCase);
  EXPECT_TRUE(properties.CaseInsensitive());
  properties.SetCaseInsensitive(false);
  EXPECT_TRUE(properties.CaseInsensitive());
  properties.SetCharCase(ecNormal);
  properties.SetCaseInsensitive(false);
  EXPECT_FALSE(properties.CaseInsensitive());

  TcxMaskEditProperties source(nullptr);
  source.SetEditMask(L"(a");  // a literal and a letter as a standard mask
  source.SetIgnoreMaskBlank(true);
  properties.SetMaskKind(emkRegExpr);
  properties.Assign(&source);
  EXPECT_EQ(properties.MaskKind(), emkStandard);
  EXPECT_EQ(properties.EditMask(), L"(a");
  EXPECT_TRUE(properties.IgnoreMaskBlank());
  EXPECT_TRUE(properties.CaseInsensitive());
}

class TMaskForm : public TForm {
  VAMIRE_CLASS(TMaskForm, TForm)
 public:
  using TForm::TForm;
  int Changes = 0;
  void meTimeChange(TObject*) { ++Changes; }
};
VAMIRE_PUBLISHED(TMaskForm, Handler(L"meTimeChange", &TMaskForm::meTimeChange))

TEST(MaskEditStreaming, AMaskEditorReadFromFormTextKeepsItsMaskAndShowsItsText) {
  const String text =
      L"object MaskForm: TMaskForm\n"
      L"  Left = 60\n  Top = 60\n  Width = 320\n  Height = 200\n"
      L"  object meTime: TcxMaskEdit\n"
      L"    Left = 16\n    Top = 16\n    Width = 140\n    Height = 21\n"
      L"    Properties.EditMask = '\\d\\d-\\d\\d'\n"
      L"    Properties.MaskKind = emkRegExprEx\n"
      L"    Properties.IgnoreMaskBlank = True\n"
      L"    Properties.OnChange = meTimeChange\n"
      L"    TabOrder = 0\n"
      L"    Text = '12-3x4'\n"
      L"  end\n"
      L"end\n";
  TMaskForm* form = TCustomForm::Create<TMaskForm>(nullptr);
  TStringStream in(FormTextToBinary(text));
  try {
    ReadComponentFromStream(&in, form);
  } catch (const Exception& e) {
    delete form;
    FAIL() << UTF8Encode(e.ClassName() + L": " + e.Message());
  }
  auto* edit = dynamic_cast<TcxMaskEdit*>(form->FindComponent(L"meTime"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Properties()->MaskKind(), emkRegExprEx);
  EXPECT_EQ(edit->Properties()->EditMask(), L"\\d\\d-\\d\\d");
  EXPECT_TRUE(edit->Properties()->IgnoreMaskBlank());
  EXPECT_TRUE(edit->Properties()->ValidateOnEnter());
  EXPECT_EQ(edit->Mode()->ServedMaskKind(), emkRegExprEx);
  EXPECT_EQ(edit->GetCurrentText(), L"12-34") << "the text is shown through the mask";
  EXPECT_EQ(form->Changes, 0) << "loading fires no change";
  delete form;
}

TEST(MaskEditRegistration, PropertiesFilterHelperAndClassAreRegistered) {
  TcxRegisteredClasses* registry = EditPropertiesRegistry();
  const int index = registry->IndexOf(TcxMaskEditProperties::StaticClass());
  ASSERT_GE(index, 0);
  EXPECT_EQ(registry->Descriptions(index), L"MaskEdit");
  EXPECT_EQ(GetFilterEditsController()->FindHelper(TcxMaskEditProperties::StaticClass()),
            TcxFilterMaskEditHelper::StaticClass());
  EXPECT_NE(FindClass(L"TcxMaskEdit"), nullptr);
  // Like and not like only for an unmasked string; 11 to 14 when extended.
  TcxMaskEditProperties properties(nullptr);
  uint64_t unmasked = 0, masked = 0, extended = 0;
  TcxFilterMaskEditHelper::GetAllowedOperators(&properties, true, true, unmasked, false);
  properties.SetEditMask(L"00");
  TcxFilterMaskEditHelper::GetAllowedOperators(&properties, true, true, masked, false);
  TcxFilterMaskEditHelper::GetAllowedOperators(&properties, true, true, extended, true);
  EXPECT_EQ(unmasked, 0x7FEu);
  EXPECT_EQ(masked, 0x67Eu);
  EXPECT_EQ(extended, 0x7E7Eu);
}

// A person's view: a focused standard mask half typed over an unfocused
// expression mask, in each prefix's look.
TEST_F(MaskedMaskEdit, Screenshot) {
  TcxMaskEdit* time = NewMasked(emkStandard, L"00:00:00");
  TcxMaskEdit* code = NewMasked(emkRegExprEx, L"[A-Z][A-Z]-\\d\\d\\d", 40);
  code->SetEditValue(Variant(String(L"AB-123")));
  Focus(time);
  RunKeys("123");
  test_support::PumpFor(200);
  const vamire_test::Capture cap = vamire_test::CaptureClient(Form->Handle());
  const std::wstring prefix = vamire_test::InThemedPrefix() ? L"themed" : L"plain";
  EXPECT_TRUE(cap.SavePng(L"editors_maskedit_" + prefix + L".png"));
  EXPECT_EQ(Shown(time), "12:3[_]:__");
  EXPECT_EQ(code->GetCurrentText(), L"AB-123");
}

}  // namespace

namespace {

// A real left click inside the inner control, just right of character AIndex's left edge.
void ClickAtChar(TcxCustomTextEdit* AEdit, int AIndex) {
  HWND inner = AEdit->GetInnerTextEdit()->InnerWindowControl()->Handle();
  const LRESULT pos = SendMessageW(inner, EM_POSFROMCHAR, WPARAM(AIndex), 0);
  POINT p{short(LOWORD(pos)) + 1, short(HIWORD(pos)) + 4};
  ClientToScreen(inner, &p);
  pointer_test::MoveTo(TPoint{p.x, p.y});
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  Application->ProcessMessages();
}

// A click moves the caret where the mode did not see it go: the standard mode
// keeps its block cursor, the expression mode starts again from the caret.
TEST_F(MaskedMaskEdit, AClickIsFollowedByTheMode) {
  TcxMaskEdit* time = NewMasked(emkStandard, L"00:00");
  time->SetEditValue(Variant(String(L"1234")));
  TcxMaskEdit* expr = NewMasked(emkRegExpr, L"[a-z]+\\d", 40);
  expr->SetEditValue(Variant(String(L"ab1")));
  Focus(time);
  ClickAtChar(time, 1);
  EXPECT_EQ(Shown(time), "1[2]:34");
  RunKeys("9");
  EXPECT_EQ(Shown(time), "19:[3]4");
  Focus(expr);
  ClickAtChar(expr, 1);
  Beeps() = 0;
  RunKeys("c");
  EXPECT_EQ(Shown(expr), "ac|b1");
  EXPECT_EQ(Beeps(), 0);
}

}  // namespace
