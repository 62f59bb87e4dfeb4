// The text editor over its lookup items, under real keys: typing completes
// from the items in free text and the list styles, Backspace marks and then
// shortens, Enter applies a shown completion once, the navigation keys and
// the wheel step through the items when a list shows (and reach
// after-key-down when none does), and ItemIndex reads the item the text is.
#include "cxTextEdit_control_win.h"
#include "lookup_test_support.h"
#include "support/RealKeys.h"

namespace {

using test_support::THostForm;

// Created during static initialization, so the units are set up before the first test runs. Google
// Test takes ownership of the environment, and nothing here deletes it.
testing::Environment* const units = testing::AddGlobalTestEnvironment(new lookup_test::TLookupUnits);

// Style is a plain field read through the virtual getter, so a test can choose it after the editor
// and its properties exist.
class TStyledProperties : public TcxTextEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TStyledProperties, TcxTextEditProperties)
 public:
  explicit TStyledProperties(TPersistent* AOwner) : TcxTextEditProperties(AOwner, StaticClass()) {}
  TcxTextEditingStyle GetEditingStyle() override { return Style; }
  // The page keys take their distance from this: 8 rows give steps of 7, which the page test
  // counts on.
  int GetDropDownRows() override { return 8; }
  TcxTextEditingStyle Style = tesFreeText;
};

// A text editor of a chosen style that counts how often its current item is
// applied (the lookup data's current-key event) and may act as if its list showed.
class TLookupEdit : public TcxTextEdit {
  VAMIRE_CLASS(TLookupEdit, TcxTextEdit)
 public:
  // Naming TStyledProperties here is what makes the unchecked cast in Styled() valid.
  explicit TLookupEdit(TComponent* AOwner) : TcxTextEdit(AOwner, TStyledProperties::StaticClass()) {}
  TStyledProperties* Styled() { return static_cast<TStyledProperties*>(ActiveProperties()); }
  // The argument is ignored and no popup is opened: ListShown alone decides whether the navigation
  // keys step through items.
  bool IsLookupListShown(bool) override { return ListShown; }
  // Counts first, then runs the inherited work, so the editor still behaves as it would without
  // the counter.
  void ApplyLookupSelection() override {
    ++Applied;
    TcxTextEdit::ApplyLookupSelection();
  }
  // The current item's index, or -1 for none. It can differ from ItemIndex, which also requires
  // the text to be that item.
  int Key() { return ReadLookupKey().AsInteger(); }
  bool ListShown = false;
  int Applied = 0;
};

// The handlers are bound to the fixture's Log by address. As a fixture member it is destroyed only
// after TearDown has deleted the form, so it outlives the editor that calls it.
struct TEventLog : TObject {
  std::vector<uint16_t> After;
  int Changes = 0, Clicks = 0;
  void AfterKeyDown(TObject*, uint16_t& Key, TShiftState) { After.push_back(Key); }
  void Change(TObject*) { ++Changes; }
  void Click(TObject*) { ++Clicks; }
};

// Cuts each character down to a char, so it suits only the ASCII texts used in these tests.
std::string Narrow(const String& S) { return std::string(S.begin(), S.end()); }

// Real keys waited for until the thread has handled them.
void Type(std::initializer_list<WORD> AKeys) { test_support::TypeHandled(AKeys); }

class LookupEditTest : public testing::Test {
 protected:
  void SetUp() override { Form = test_support::MakeForm(420, 200); }
  // The editors are created with the form as owner, so tests never delete them themselves.
  void TearDown() override { delete Form; }

  TLookupEdit* NewEdit(TcxTextEditingStyle AStyle, std::initializer_list<const wchar_t*> AItems = kFruit) {
    auto* edit = new TLookupEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 10, 160, 21);
    edit->Styled()->Style = AStyle;
    for (const wchar_t* item : AItems) edit->Styled()->LookupItems()->Add(item);
    // The handlers are attached after the items are added, so filling the list cannot show up in
    // the counts.
    edit->Properties()->OnChange = TNotifyEvent(&Log, &TEventLog::Change);
    edit->OnClick = TNotifyEvent(&Log, &TEventLog::Click);
    edit->OnAfterKeyDown = TKeyEvent(&Log, &TEventLog::AfterKeyDown);
    Form->Show();
    // Real keys go to the focused control of the foreground window, so the form must be in front
    // and the editor focused before a test types. The pumping lets the activation and focus
    // messages be handled first.
    SetForegroundWindow(Form->Handle());
    edit->SetFocus();
    test_support::PumpFor(50);
    EXPECT_TRUE(edit->Focused());
    return edit;
  }
  // Lower-case letters as typed on the keyboard; upper case with Shift.
  static void TypeLetters(const char* ALetters) {
    // Virtual-key codes of letters equal their upper-case ASCII codes, so 'p' becomes 'P'. Only
    // letters may be passed: the arithmetic gives wrong keys for digits or spaces.
    for (const char* c = ALetters; *c; ++c) {
      if (*c >= 'A' && *c <= 'Z')
        Type({VK_SHIFT, WORD(*c)});
      else
        Type({WORD(*c - 'a' + 'A')});
    }
  }
  // The text with the selection in brackets.
  static std::string Shown(TLookupEdit* AEdit) {
    // With the text "apple", start 2 and length 3 this gives "ap[ple]". An empty selection appears
    // as "[]" at the caret, so the caret's place is compared too.
    const String text = AEdit->Text();
    const int start = AEdit->GetInnerTextEdit()->ReadSelStart(), length = AEdit->GetInnerTextEdit()->ReadSelLength();
    return Narrow(text.substr(0, size_t(start))) + "[" + Narrow(text.substr(size_t(start), size_t(length))) + "]" +
           Narrow(text.substr(size_t(start + length)));
  }

  // The first two items share "ap" apart from letter case and part at the third letter: "ap" finds
  // index 0, "apr" index 1.
  static constexpr std::initializer_list<const wchar_t*> kFruit = {L"Apple", L"apricot", L"Banana"};
  THostForm* Form = nullptr;
  TEventLog Log;
};

TEST_F(LookupEditTest, FreeTextCompletesInTheTypedCaseAndReadsTheItemOnlyWhenTheTextIsIt) {
  TLookupEdit* edit = NewEdit(tesFreeText);
  TypeLetters("ap");
  EXPECT_EQ(Shown(edit), "ap[ple]");
  EXPECT_TRUE(edit->FindSelection());
  EXPECT_EQ(edit->Key(), 0);
  EXPECT_EQ(edit->ItemIndex(), 0) << "apple is Apple, letter case aside";
  TypeLetters("r");
  EXPECT_EQ(Shown(edit), "apr[icot]");
  EXPECT_EQ(edit->Key(), 1);
  // Delete takes the completion away: the typed prefix names no item.
  Type({VK_DELETE});
  EXPECT_EQ(Shown(edit), "apr[]");
  EXPECT_FALSE(edit->FindSelection());
  // Deleting the tail runs no search, so the key still names apricot although the text is only
  // "apr".
  EXPECT_EQ(edit->Key(), 1);
  EXPECT_EQ(edit->ItemIndex(), -1);
  // A letter no item continues clears the key and types as usual.
  TypeLetters("x");
  EXPECT_EQ(Shown(edit), "aprx[]");
  EXPECT_EQ(edit->Key(), -1);
  EXPECT_EQ(edit->Applied, 0) << "typing applies no item";
}

TEST_F(LookupEditTest, AppTypedInFreeTextReadsMinusOneWhileAppleIsCurrent) {
  TLookupEdit* edit = NewEdit(tesFreeText);
  TypeLetters("App");
  // "App[le]" loses its selected tail, leaving a prefix whose key is still 0.
  Type({VK_DELETE});
  EXPECT_EQ(Narrow(edit->Text()), "App");
  EXPECT_EQ(edit->Key(), 0);
  EXPECT_EQ(edit->ItemIndex(), -1);
}

TEST_F(LookupEditTest, EnterAppliesAShownCompletionOnceInTheItemsSpelling) {
  TLookupEdit* edit = NewEdit(tesFreeText);
  TypeLetters("ap");
  Type({VK_RETURN});
  EXPECT_EQ(Narrow(edit->Text()), "Apple");
  EXPECT_EQ(edit->Applied, 1);
  EXPECT_EQ(edit->ItemIndex(), 0);
  // The first Enter ended the completion, so this one has nothing to apply.
  Type({VK_RETURN});
  EXPECT_EQ(edit->Applied, 1) << "no completion shown: Enter chooses nothing";
}

TEST_F(LookupEditTest, ChoosingTheCurrentItemAgainAppliesItOnce) {
  // The whole item typed in a list style: its text is the item's already.
  TLookupEdit* edit = NewEdit(tesCompleteFromList);
  TypeLetters("banana");
  EXPECT_EQ(Shown(edit), "Banana[]");
  // A completion counts as shown even when no tail is left to select, and that is why Enter still
  // applies the item.
  EXPECT_TRUE(edit->FindSelection());
  Type({VK_RETURN});
  EXPECT_EQ(edit->Applied, 1);
  EXPECT_EQ(Narrow(edit->Text()), "Banana");
  EXPECT_EQ(edit->ItemIndex(), 2);
}

TEST_F(LookupEditTest, CompleteFromListRefusesAMissAndBackspaceMarksThenShortens) {
  TLookupEdit* edit = NewEdit(tesCompleteFromList);
  TypeLetters("AP");
  EXPECT_EQ(Shown(edit), "Ap[ple]");
  // No item starts with "apx", so the list style drops the key and leaves text, selection and
  // current item alone.
  TypeLetters("x");
  EXPECT_EQ(Shown(edit), "Ap[ple]") << "refused, key kept";
  EXPECT_EQ(edit->Key(), 0);

  edit->SetItemIndex(1);
  // Puts a bare caret after "apr" with no completion shown, the state in which Backspace marks
  // before it shortens.
  edit->SetSelection(3, 0);
  EXPECT_FALSE(edit->FindSelection());
  Type({VK_BACK});
  EXPECT_EQ(Shown(edit), "apr[icot]") << "the first Backspace only marks the tail";
  Type({VK_BACK});
  // The search for "ap" starts from the first item again, so it lands on Apple rather than staying
  // on apricot.
  EXPECT_EQ(Shown(edit), "Ap[ple]") << "then the last typed letter goes and the search runs again";
  EXPECT_EQ(edit->Key(), 0);
  Type({VK_BACK});
  // The Backspace before this leaves "A[pple]". This one removes the last typed letter, which
  // empties the text and clears the key.
  Type({VK_BACK});
  EXPECT_EQ(Shown(edit), "[]");
  EXPECT_EQ(edit->Key(), -1);
}

TEST_F(LookupEditTest, PickFromListKeepsBackspaceAndTheCaretKeysFromTheText) {
  TLookupEdit* edit = NewEdit(tesPickFromList);
  TypeLetters("ba");
  EXPECT_EQ(Shown(edit), "Ba[nana]");
  Type({VK_BACK});
  EXPECT_EQ(Shown(edit), "B[anana]");
  Type({VK_BACK});
  // With one typed letter left, the pick style keeps the whole item, where the complete-from-list
  // style would empty the text.
  EXPECT_EQ(Narrow(edit->Text()), "Banana") << "Backspace never reaches the text";
  Log.After.clear();
  for (WORD key : {VK_LEFT, VK_RIGHT, VK_DELETE}) Type({key});
  EXPECT_EQ(Log.After, (std::vector<uint16_t>{VK_LEFT, VK_RIGHT, VK_DELETE}));
  EXPECT_EQ(Narrow(edit->Text()), "Banana");
  EXPECT_FALSE(edit->FindSelection());
}

TEST_F(LookupEditTest, NavigationKeysStepTheItemsWhenAListShows) {
  TLookupEdit* edit = NewEdit(tesPickFromList);
  edit->ListShown = true;
  Type({VK_DOWN});
  EXPECT_EQ(Narrow(edit->Text()), "Apple");
  EXPECT_EQ(Log.Changes, 1);
  EXPECT_EQ(Log.Clicks, 1);
  Type({VK_END});
  EXPECT_EQ(Narrow(edit->Text()), "Banana");
  Type({VK_DOWN});
  EXPECT_EQ(Narrow(edit->Text()), "Banana") << "the end stays";
  // Only Down to Apple and End to Banana moved. The Down at the last item applies nothing and
  // raises neither event.
  EXPECT_EQ(edit->Applied, 2);
  EXPECT_EQ(Log.Changes, 2);
  EXPECT_EQ(Log.Clicks, 2);
  Type({VK_UP});
  EXPECT_EQ(Narrow(edit->Text()), "apricot");
  Type({VK_HOME});
  EXPECT_EQ(Narrow(edit->Text()), "Apple");
  // The wheel: backward is the next item, forward the previous one.
  SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(Narrow(edit->Text()), "apricot");
  SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  // The first forward notch goes from apricot to Apple, and the second finds no earlier item and
  // stays.
  SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(Narrow(edit->Text()), "Apple") << "no wrap";
  // The stepping keys are used up by the editor, even the Down that could not move.
  EXPECT_TRUE(Log.After.empty());
}

TEST_F(LookupEditTest, AReadOnlyEditorRefusesTheSteppingKeys) {
  TLookupEdit* edit = NewEdit(tesPickFromList);
  edit->ListShown = true;
  edit->Properties()->SetReadOnly(true);
  Type({VK_DOWN});
  SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(Narrow(edit->Text()), "");
  EXPECT_EQ(edit->Key(), -1);
  // A refused Down is not used up: it goes on to the after-key-down event, though a list shows.
  EXPECT_EQ(Log.After, (std::vector<uint16_t>{VK_DOWN}));
  EXPECT_EQ(Log.Changes, 0);
}

TEST_F(LookupEditTest, PageDownFromNoItemLandsOnDropDownRowsLessTwo) {
  std::vector<String> items;
  TLookupEdit* edit = NewEdit(tesCompleteFromList, {});
  for (int i = 0; i < 20; ++i) edit->Styled()->LookupItems()->Add(L"Input " + IntToStr(i));
  edit->ListShown = true;
  Type({VK_NEXT});
  // From no item, -1 + 7 = 6, then 6 + 7 = 13. Control+Page Down reaches 19, the last of the 20
  // items, and Page Up goes back to 19 - 7 = 12.
  EXPECT_EQ(edit->ItemIndex(), 6);
  Type({VK_NEXT});
  EXPECT_EQ(edit->ItemIndex(), 13);
  Type({VK_CONTROL, VK_NEXT});
  EXPECT_EQ(edit->ItemIndex(), 19);
  Type({VK_PRIOR});
  EXPECT_EQ(edit->ItemIndex(), 12);
  // Home and End move the caret outside the pick style.
  Type({VK_HOME});
  EXPECT_EQ(edit->ItemIndex(), 12);
  EXPECT_EQ(edit->SelStart(), 0);
}

TEST_F(LookupEditTest, WithoutAListNavigationKeysGoToAfterKeyDown) {
  TLookupEdit* edit = NewEdit(tesFreeText);
  for (WORD key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR}) Type({key});
  EXPECT_EQ(Log.After, (std::vector<uint16_t>{VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR}));
  // The wheel has no list to step through either, so text and key stay as they were at the start.
  SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_EQ(Narrow(edit->Text()), "");
  EXPECT_EQ(edit->Key(), -1);
}

TEST_F(LookupEditTest, AnEmptyListNeverCompletes) {
  TLookupEdit* edit = NewEdit(tesFreeText, {});
  edit->ListShown = true;
  TypeLetters("ab");
  EXPECT_EQ(Shown(edit), "ab[]");
  EXPECT_FALSE(edit->FindSelection());
  // Drops whatever the letters logged, so the check below sees Down alone.
  Log.After.clear();
  Type({VK_DOWN});
  // A showing list without items gives Down nowhere to step, so the key passes on as if no list
  // showed.
  EXPECT_EQ(Log.After, (std::vector<uint16_t>{VK_DOWN}));
}

TEST_F(LookupEditTest, TheSecondOfTwoEqualItemsOnceChosenReadsOne) {
  TLookupEdit* edit = NewEdit(tesPickFromList, {L"Apple", L"Apple", L"Banana"});
  edit->ListShown = true;
  Type({VK_DOWN});
  Type({VK_DOWN});
  EXPECT_EQ(Narrow(edit->Text()), "Apple");
  // Both items have the same text, so only the current key can tell index 1 from index 0.
  EXPECT_EQ(edit->ItemIndex(), 1);
  // The text stays "Apple" here, so the choice must move the key even when the text does not
  // change.
  edit->SetItemIndex(0);
  EXPECT_EQ(edit->ItemIndex(), 0);
}

}  // namespace
