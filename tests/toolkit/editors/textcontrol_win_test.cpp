// The text editor with its EDIT on a real form: which keys reach the EDIT
// and which the editor (real keys), the length limit on every path that puts
// text in, the clipboard, WM_GETTEXT into a short buffer, the item index's
// events, quiet validation when a modal form closes, and the unfocused
// painting of right-aligned and password text into a memory DC.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FormText.h"
#include "Streams.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"
#include "cxDWMApi.h"
#include "cxTextEdit_control_win.h"
#include "textedit_test_support.h"

using test_support::THostForm;

namespace {

// Prepares the toolkit once for the whole test program. The base set-up runs first, and THostForm
// is then added to the registered classes, so a form of that class can be read back from its text.
class TTextControlUnits : public edit_test::TTextEditUnits {
 public:
  void SetUp() override {
    edit_test::TTextEditUnits::SetUp();
    RegisterClasses({THostForm::StaticClass()});
  }
};
// Being a namespace-scope variable, it registers the environment before main runs. GoogleTest
// takes ownership of the object, so nothing here may delete it.
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TTextControlUnits);

// A sink for editor events: a test binds its methods to the handlers it cares about, then reads
// the lists and counts. The key handlers take Key by reference but leave it as it is, so logging a
// key never eats it.
struct TKeyLog : TObject {
  std::vector<uint16_t> Downs, Ups, After;
  std::vector<wchar_t> Presses;
  int Changes = 0, Clicks = 0, Validations = 0;
  bool Refuse = false;
  void KeyDown(TObject*, uint16_t& Key, TShiftState) { Downs.push_back(Key); }
  void KeyUp(TObject*, uint16_t& Key, TShiftState) { Ups.push_back(Key); }
  void KeyPress(TObject*, wchar_t& Key) { Presses.push_back(Key); }
  void AfterKeyDown(TObject*, uint16_t& Key, TShiftState) { After.push_back(Key); }
  void Change(TObject*) { ++Changes; }
  void Click(TObject*) { ++Clicks; }
  // Counts the call even when it then accepts. With Refuse unset, AError and AErrorText keep what
  // the editor passed in, so a refusal decided before the handler survives it.
  void Validate(TObject*, Variant&, String& AErrorText, bool& AError) {
    ++Validations;
    if (!Refuse) return;
    AError = true;
    AErrorText = L"refused";
  }
};

// An editor that takes Tab itself, as a hosted one does.
class TTabTakingEdit : public TcxTextEdit {
  VAMIRE_CLASS(TTabTakingEdit, TcxTextEdit)
 public:
  using TcxTextEdit::TcxTextEdit;
  bool TakesTabKey() override { return true; }
};

// An editor over a fixed item list standing in for the lookup data: the
// item index's rules are the editor's own.
class TItemsEdit : public TcxTextEdit {
  VAMIRE_CLASS(TItemsEdit, TcxTextEdit)
 public:
  using TcxTextEdit::TcxTextEdit;
  std::vector<String> Items{L"Apple", L"apricot", L"Banana"};
  // Null stands for no item chosen. Any other key is a zero-based position in Items.
  Variant Key = Variant::Null();
  Variant ReadLookupKey() override { return Key; }
  void WriteLookupKey(const Variant& AKey) override { Key = AKey; }
  // Key 1 gives "apricot". A null or empty key, -1, or 3 in this list of three returns false and
  // leaves AText untouched, so the bounds check must come before the indexing.
  bool GetLookupKeyText(const Variant& AKey, String& AText) override {
    if (AKey.IsNull() || AKey.IsEmpty()) return false;
    const int i = AKey.AsInteger();
    if (i < 0 || i >= int(Items.size())) return false;
    AText = Items[size_t(i)];
    return true;
  }
};

// A number kind: its value is the number the text reads as.
class TCountProperties : public TcxTextEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TCountProperties, TcxTextEditProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TCountProperties(TPersistent* AOwner) : TcxTextEditProperties(AOwner, StaticClass()) {}
  bool IsEditValueNumeric() override { return true; }
};

class TCountEdit : public TcxTextEdit {
  VAMIRE_CLASS(TCountEdit, TcxTextEdit)
 public:
  // Handing the properties class to the base constructor is what gives this editor the numeric
  // rule of TCountProperties.
  explicit TCountEdit(TComponent* AOwner) : TcxTextEdit(AOwner, TCountProperties::StaticClass()) {}
  // wcstol stops at the first character that is not part of a number, so "42" gives 42 and a text
  // with no leading number gives 0 instead of an error.
  void DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool) override {
    AEditValue = Variant(int(wcstol(VarToStr(ADisplayValue).c_str(), nullptr, 10)));
  }
};

// A fixed list, as a combo box's: only an item's text is a valid text.
class TFixedListProperties : public TcxTextEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TFixedListProperties, TcxTextEditProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TFixedListProperties(TPersistent* AOwner) : TcxTextEditProperties(AOwner, StaticClass()) {}
  // The style is the only thing that sets these properties apart from plain text ones. The items
  // themselves come from LookupItems, which the test fills.
  TcxTextEditingStyle GetEditingStyle() override { return tesCompleteFromList; }
};

class TFixedListEdit : public TcxTextEdit {
  VAMIRE_CLASS(TFixedListEdit, TcxTextEdit)
 public:
  explicit TFixedListEdit(TComponent* AOwner) : TcxTextEdit(AOwner, TFixedListProperties::StaticClass()) {}
};

// Replaces whatever the clipboard holds with AText as Unicode text. It returns void because
// ASSERT_TRUE can only be used in such a function.
void SetClipboardText(const String& AText) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Clipboard memory has to be movable, and CF_UNICODETEXT needs a closing zero. "xyz" therefore
  // takes 4 units, 8 bytes, and an empty text still takes one unit.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (AText.size() + 1) * sizeof(wchar_t));
  auto* p = static_cast<wchar_t*>(GlobalLock(data));
  std::copy(AText.begin(), AText.end(), p);
  p[AText.size()] = 0;
  GlobalUnlock(data);
  // From here the system owns the block, so it must not be freed or written to again. It was
  // unlocked first for the same reason.
  SetClipboardData(CF_UNICODETEXT, data);
  CloseClipboard();
}

// The handle of the EDIT inside the editor, not of the editor's own window. Tests that send edit
// messages past the editor need this one.
HWND InnerWindow(TcxCustomTextEdit* AEdit) { return AEdit->GetInnerTextEdit()->InnerWindowControl()->Handle(); }

class TTextControlFixture : public edit_test::TTextEditFormFixture {
 protected:
  // Real keys go to the focused window of the foreground thread, so showing, activating and
  // focusing must all come before any typing. The pump lets the activation messages run, and the
  // last check reports a focus that did not arrive.
  void ShowAndFocus(TcxCustomTextEdit* AEdit) {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    AEdit->SetFocus();
    test_support::PumpFor(50);
    ASSERT_TRUE(AEdit->Focused());
  }
  // GoogleTest builds a new fixture for each test, so the log starts empty every time. Tests that
  // loop over cases within one fixture must clear it or compare with an earlier count.
  TKeyLog Log;
};

// --- Routing ----------------------------------------------------------------------------------
TEST_F(TTextControlFixture, TabReachesOnlyTheEditorsKeyDown) {
  auto* edit = NewEdit<TTabTakingEdit>(L"abc");
  edit->OnKeyDown = TKeyEvent(&Log, &TKeyLog::KeyDown);
  edit->OnKeyUp = TKeyEvent(&Log, &TKeyLog::KeyUp);
  edit->OnKeyPress = TKeyPressEvent(&Log, &TKeyLog::KeyPress);
  ShowAndFocus(edit);
  // With the caret at the end, a tab that slipped through to the EDIT would show up as a fourth
  // character in the text check below.
  edit->SetSelStart(3);
  test_support::Type({VK_TAB});
  EXPECT_EQ(Log.Downs, std::vector<uint16_t>{VK_TAB});
  EXPECT_TRUE(Log.Presses.empty());
  EXPECT_TRUE(Log.Ups.empty());
  EXPECT_EQ(edit->Text(), L"abc");
  EXPECT_TRUE(edit->Focused());
}

// A key the EDIT ignores goes on to the editor's after-key-down; one that
// moved the caret or changed the text does not.
TEST_F(TTextControlFixture, OnlyKeysTheEditIgnoresReachAfterKeyDown) {
  auto* edit = NewEdit(L"abc");
  edit->OnAfterKeyDown = TKeyEvent(&Log, &TKeyLog::AfterKeyDown);
  ShowAndFocus(edit);
  // The caret stands behind the last character, so Right has nowhere to go and the EDIT ignores
  // it.
  edit->SetSelStart(3);
  test_support::Type({VK_RIGHT});
  EXPECT_EQ(Log.After, std::vector<uint16_t>{VK_RIGHT});
  // This Left moves the caret from 3 to 2. The EDIT has used the key, so the log stays at one
  // entry.
  test_support::Type({VK_LEFT});
  EXPECT_EQ(Log.After.size(), 1u);
  EXPECT_EQ(edit->SelStart(), 2);
  // Home takes the caret to 0 and is itself not logged. The Left that follows cannot move and
  // becomes the second entry.
  test_support::Type({VK_HOME});
  test_support::Type({VK_LEFT});
  EXPECT_EQ(Log.After, (std::vector<uint16_t>{VK_RIGHT, VK_LEFT}));
  // Delete at 0 leaves the caret in place but removes the "a". A changed text alone is enough to
  // keep the key from the after-key-down event.
  test_support::Type({VK_DELETE});
  EXPECT_EQ(Log.After.size(), 2u);
  EXPECT_EQ(edit->Text(), L"bc");
}

// Without BeepOnEnter the editor eats Enter's character before the EDIT
// (which would beep on it); with it the EDIT gets the character.
TEST_F(TTextControlFixture, EnterReachesTheEditOnlyWithBeepOnEnter) {
  for (const bool beep : {false, true}) {
    auto* edit = NewEdit(L"abc");
    edit->SetBeepOnEnter(beep);
    edit->OnKeyPress = TKeyPressEvent(&Log, &TKeyLog::KeyPress);
    // The log is shared by both rounds, so without this the second would still hold the first
    // one's character.
    Log.Presses.clear();
    ShowAndFocus(edit);
    // Read between the character and the key's release, which starts afresh.
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = VK_RETURN;
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &key[0], sizeof(INPUT));
    test_support::PumpFor(60);
    // The key press event sees the character in both rounds. Only what happens after the event
    // differs, and the eaten flag shows it.
    EXPECT_EQ(Log.Presses, std::vector<wchar_t>{L'\r'}) << beep;
    EXPECT_EQ(edit->GetInnerTextEdit()->ReadKeyEatenByEditor(), !beep) << beep;
    // The release has to be sent in each round, or Enter would still be down when the next round
    // presses it.
    SendInput(1, &key[1], sizeof(INPUT));
    test_support::PumpFor(30);
    EXPECT_EQ(edit->Text(), L"abc");
    delete edit;
  }
}

TEST_F(TTextControlFixture, ClearChangesNothingWhenReadOnly) {
  // The writable round is the control: it shows that the message does clear the selection, so the
  // unchanged text of the read-only round means something.
  for (const bool readOnly : {true, false}) {
    auto* edit = NewEdit(L"abcdef");
    edit->Properties()->SetReadOnly(readOnly);
    ShowAndFocus(edit);
    // The arguments are start and length: 1 and 3 select "bcd", which leaves "aef" once cleared.
    edit->SetSelection(1, 3);
    // Sent straight to the EDIT, past the editor's own clipboard methods, so the refusal has to
    // work at the level of the window message.
    SendMessageW(InnerWindow(edit), WM_CLEAR, 0, 0);
    EXPECT_EQ(edit->Text(), readOnly ? L"abcdef" : L"aef") << readOnly;
    delete edit;
  }
}

// The selection read through the inner edit's interface stays where it was
// until the input-method character has come through as WM_CHAR.
TEST_F(TTextControlFixture, SelectionHoldsWhileAnInputMethodCharacterIsPending) {
  auto* edit = NewEdit(L"abc");
  ShowAndFocus(edit);
  edit->SetSelection(1, 1);
  IcxInnerTextEdit* inner = edit->GetInnerTextEdit();
  // The default handling of WM_IME_CHAR posts a WM_CHAR instead of inserting the character at
  // once. Until the queue is pumped the text is unchanged, and that gap is what the next reads
  // look at.
  SendMessageW(InnerWindow(edit), WM_IME_CHAR, 0x4E2D, 1);
  EXPECT_EQ(inner->ReadSelStart(), 1);
  EXPECT_EQ(inner->ReadSelLength(), 1);
  inner->WriteSelStart(0);  // diverted to the saved selection meanwhile
  EXPECT_EQ(inner->ReadSelStart(), 0);
  test_support::PumpFor(30);
  // The character replaced "b", the selection the EDIT really had. Had the write of 0 above
  // reached the EDIT, the character would stand in front of "abc" instead.
  EXPECT_EQ(edit->Text(), L"a\x4E2D" L"c");
  // After the insertion the reads follow the EDIT again: the caret stands behind the new character
  // at 2, and the earlier written 0 is gone.
  EXPECT_EQ(inner->ReadSelStart(), 2);
  EXPECT_EQ(inner->ReadSelLength(), 0);
}

// --- Length limit -------------------------------------------------------------------------------
struct TLimitCase {
  const wchar_t* Name;
  const wchar_t* Start;
  int SelStart, SelLength;
  // Decides who counts as the writer: with the focus in the editor the insertion is a user's and
  // is limited, without it the insertion is code's and is not.
  bool Focused;
  bool Paste;  // else SelText
  const wchar_t* Inserted;
  const wchar_t* Expected;
};

// The room is the limit less the text that stays. For "abcde" with 2 selected, 5 - (5 - 2) = 2, so
// "xy" of "xyz" goes in and gives "axyde". The limit counts UTF-16 units, so a surrogate pair
// needs a room of 2; with a room of 1 nothing of it goes in.
TEST_F(TTextControlFixture, MaxLengthCutsWhatAUserInsertsToTheRoomLeft) {
  const TLimitCase cases[] = {
      {L"paste at the end", L"abcd", 4, 0, true, true, L"xyz", L"abcdx"},
      {L"paste in the middle keeps the end", L"abcd", 1, 0, true, true, L"xyz", L"axbcd"},
      {L"paste over a selection", L"abcde", 1, 2, true, true, L"xyz", L"axyde"},
      {L"focused SelText into a full text", L"abcde", 2, 0, true, false, L"x", L"abcde"},
      {L"unfocused SelText is code's", L"abcde", 2, 0, false, false, L"x", L"abxcde"},
      {L"unfocused paste is code's", L"abcd", 4, 0, false, true, L"xyz", L"abcdxyz"},
      {L"five Chinese characters fit", L"", 0, 0, true, true, L"\x4E2D\x6587\x5B57\x7B26\x4E32", L"\x4E2D\x6587\x5B57\x7B26\x4E32"},
      {L"the sixth does not", L"", 0, 0, true, true, L"\x4E2D\x6587\x5B57\x7B26\x4E32\x6D4B", L"\x4E2D\x6587\x5B57\x7B26\x4E32"},
      {L"no half of a surrogate pair", L"abcd", 4, 0, true, true, L"\xD83D\xDE00", L"abcd"},
      {L"a pair that fits", L"abc", 3, 0, true, true, L"\xD83D\xDE00" L"z", L"abc\xD83D\xDE00"},
  };
  for (const TLimitCase& c : cases) {
    auto* edit = NewEdit(c.Start);
    // A second editor gives the focus somewhere to be in the unfocused cases.
    auto* other = NewEdit(L"", 60);
    edit->Properties()->SetMaxLength(5);
    ShowAndFocus(c.Focused ? edit : other);
    edit->SetSelection(c.SelStart, c.SelLength);
    if (c.Paste) {
      SetClipboardText(c.Inserted);
      edit->PasteFromClipboard();
    } else {
      edit->SetSelText(c.Inserted);
    }
    test_support::Pump();
    EXPECT_EQ(edit->Text(), String(c.Expected)) << std::wstring(c.Name);
    // Both editors go at the end of each round, so the next case starts with fresh ones at the
    // same places and with no limit or selection left over.
    delete edit;
    delete other;
  }
}

TEST_F(TTextControlFixture, AFullTextRefusesTyping) {
  auto* edit = NewEdit(L"abcde");
  edit->Properties()->SetMaxLength(5);
  ShowAndFocus(edit);
  edit->SetSelStart(5);
  test_support::Type({'Z'});
  EXPECT_EQ(edit->Text(), L"abcde");
  // Backspace brings the text to "abcd" and so makes room for one character, which shows that the
  // refusal came from the limit and not from the key.
  test_support::Type({VK_BACK});
  test_support::Type({'Z'});
  // The key is given as a virtual key code and no Shift is held, so it arrives as a small "z".
  EXPECT_EQ(edit->Text(), L"abcdz");
}

TEST_F(TTextControlFixture, TypedTextBecomesTheValueOnLeaving) {
  auto* edit = NewEdit(L"");
  auto* other = NewEdit(L"", 60);
  edit->Properties()->OnChange = TNotifyEvent(&Log, &TKeyLog::Change);
  edit->Properties()->OnValidate = TcxEditValidateEvent(&Log, &TKeyLog::Validate);
  ShowAndFocus(edit);
  test_support::Type({'4'});
  test_support::Type({'2'});
  EXPECT_EQ(edit->Text(), L"42");
  // One change for each typed character, before any validation has run.
  EXPECT_EQ(Log.Changes, 2);
  EXPECT_TRUE(edit->EditModified());
  // Moving the focus away is what validates. The handler runs once, accepts, and the typed "42"
  // becomes the edit value.
  other->SetFocus();
  test_support::PumpFor(30);
  EXPECT_EQ(Log.Validations, 1);
  EXPECT_EQ(VarToStr(edit->EditValue()), L"42");
}

TEST_F(TTextControlFixture, CutAndCopyGoThroughTheClipboard) {
  auto* edit = NewEdit(L"abcdef");
  ShowAndFocus(edit);
  // Start 2 and length 2 cut "cd", leaving "abef". Pasting at 0 puts it in front, giving "cdabef".
  edit->SetSelection(2, 2);
  edit->CutToClipboard();
  EXPECT_EQ(edit->Text(), L"abef");
  edit->SetSelStart(0);
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), L"cdabef");
  edit->SetSelection(0, 1);
  // Wipes the "cd" left by the cut. Without this the last paste could not tell a working copy of
  // "c" from the old clipboard content.
  SetClipboardText(L"");
  edit->CopyToClipboard();
  edit->SetSelStart(6);
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), L"cdabefc");
}

// --- WM_GETTEXT ---------------------------------------------------------------------------------
TEST_F(TTextControlFixture, GetTextIntoAShortBufferCopiesWhatFitsWholeCharacters) {
  struct TCase {
    const wchar_t* Text;
    // The size in characters as passed in wParam, which includes the closing zero: a buffer of 4
    // holds at most 3 characters of text.
    int Buffer;
    LRESULT Copied;
    const wchar_t* Expected;
  };
  // In the surrogate case a buffer of 4 has room for "a", "b" and the first half of the pair. The
  // half is dropped, so 2 is returned, not 3. A buffer of 1 has room for the closing zero alone.
  const TCase cases[] = {
      {L"abcdef", 4, 3, L"abc"},
      {L"abcdef", 1, 0, L""},
      {L"ab\xD83D\xDE00", 4, 2, L"ab"},
      {L"\x4E2D\x6587\x5B57\x7B26", 4, 3, L"\x4E2D\x6587\x5B57"},
      {L"ab", 10, 2, L"ab"},
  };
  auto* edit = NewEdit(L"");
  for (const TCase& c : cases) {
    edit->SetText(c.Text);
    wchar_t buffer[16];
    // The filler shows a missing or misplaced closing zero: the string compared below would then
    // run on into the # signs.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(SendMessageW(edit->Handle(), WM_GETTEXT, WPARAM(c.Buffer), reinterpret_cast<LPARAM>(buffer)), c.Copied);
    EXPECT_EQ(String(buffer), String(c.Expected));
  }
  // With a size of 0 there is nowhere to put even the closing zero, so the answer is 0 and the
  // null pointer must not be written to.
  EXPECT_EQ(SendMessageW(edit->Handle(), WM_GETTEXT, 0, 0), 0);
}

// --- Item index ---------------------------------------------------------------------------------
TEST_F(TTextControlFixture, SetItemIndexFiresOnlyForANewIndex) {
  auto* edit = NewEdit<TItemsEdit>(L"");
  Form->Show();
  // The handlers are bound only after the editor has its text and the form is shown, so the counts
  // cover the SetItemIndex calls alone.
  edit->Properties()->OnChange = TNotifyEvent(&Log, &TKeyLog::Change);
  edit->OnClick = TNotifyEvent(&Log, &TKeyLog::Click);
  edit->SetItemIndex(1);
  EXPECT_EQ(edit->Text(), L"apricot");
  EXPECT_EQ(edit->ItemIndex(), 1);
  EXPECT_EQ(Log.Changes, 1);
  EXPECT_EQ(Log.Clicks, 1);
  // Setting the index it already has must stay silent: neither event fires again.
  edit->SetItemIndex(1);
  EXPECT_EQ(Log.Changes, 1);
  EXPECT_EQ(Log.Clicks, 1);
  edit->SetItemIndex(2);
  EXPECT_EQ(edit->Text(), L"Banana");
  EXPECT_EQ(Log.Changes, 2);
  EXPECT_EQ(Log.Clicks, 2);
  // -1 means no item. Coming from 2 it is a new index like any other, so the click fires here too.
  edit->SetItemIndex(-1);
  EXPECT_EQ(edit->ItemIndex(), -1);
  EXPECT_EQ(Log.Clicks, 3);
}

// The same over the text properties' own lookup items.
TEST_F(TTextControlFixture, SetItemIndexOverTheLookupItems) {
  auto* edit = NewEdit(L"");
  // "Apple" stands at both 0 and 3. Finding the index from the text alone would give 0, so the
  // editor has to remember which of the two was chosen.
  for (const wchar_t* item : {L"Apple", L"apricot", L"Banana", L"Apple"}) edit->Properties()->LookupItems()->Add(item);
  Form->Show();
  edit->Properties()->OnChange = TNotifyEvent(&Log, &TKeyLog::Change);
  edit->OnClick = TNotifyEvent(&Log, &TKeyLog::Click);
  edit->SetItemIndex(2);
  EXPECT_EQ(edit->Text(), L"Banana");
  EXPECT_EQ(edit->ItemIndex(), 2);
  EXPECT_EQ(Log.Changes, 1);
  EXPECT_EQ(Log.Clicks, 1);
  edit->SetItemIndex(2);
  EXPECT_EQ(Log.Changes, 1);
  EXPECT_EQ(Log.Clicks, 1);
  edit->SetItemIndex(3);  // the second Apple, once chosen, reads as itself
  EXPECT_EQ(edit->Text(), L"Apple");
  EXPECT_EQ(edit->ItemIndex(), 3);
  EXPECT_EQ(Log.Changes, 2);
  EXPECT_EQ(Log.Clicks, 2);
}

// A list-style editor never takes a text that is not an item, from code,
// a paste or the clipboard path alike; an item's text it takes.
TEST_F(TTextControlFixture, AListStyleEditorKeepsOnlyItemTexts) {
  auto* edit = new TFixedListEdit(Form);
  edit->SetParent(Form);
  edit->SetBounds(10, 10, 160, 21);
  for (const wchar_t* item : {L"Apple", L"apricot", L"Banana"}) edit->Properties()->LookupItems()->Add(item);
  ShowAndFocus(edit);
  // The editor starts empty, so a refused text leaves it empty. Later refusals leave "Banana", the
  // last text taken.
  edit->SetText(L"Pear");
  EXPECT_EQ(edit->Text(), L"");
  edit->SetText(L"Banana");
  EXPECT_EQ(edit->Text(), L"Banana");
  SetClipboardText(L"Pear");
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), L"Banana");
  edit->SetSelText(L"Pear");
  EXPECT_EQ(edit->Text(), L"Banana");
  SetClipboardText(L"Apple");
  // The result is "Apple" alone, not "Apple" set into "Banana": a pasted item's text takes the
  // place of the whole text.
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), L"Apple");
}

// --- Modal forms --------------------------------------------------------------------------------
struct TModalScript : TObject {
  TcxTextEdit* Edit = nullptr;
  TCustomForm* Dialog = nullptr;
  TModalResult Result = mrOk;
  // Bound to the dialog's OnShow, because ShowModal does not return until the dialog closes and
  // the test cannot act in between. Setting the modal result ends the modal loop, so it comes
  // last, after the typing.
  void Run(TObject*) {
    SetForegroundWindow(Dialog->Handle());
    Edit->SetFocus();
    test_support::PumpFor(50);
    test_support::Type({'7'});
    Dialog->SetModalResult(Result);
  }
};

// Closing a dialog with OK takes the typed text as the value without a
// message, and a refused text raises nothing either; Cancel leaves it unvalidated.
TEST_F(TTextControlFixture, ClosingAModalDialogValidatesQuietly) {
  struct TCase {
    TModalResult Result;
    bool Refuse;
    int Validations;
    const wchar_t* Value;
  };
  // OK validates once and stores "7". Cancel runs no validation and the value stays empty. A
  // refused OK validates once but also leaves the value empty, while the text still reads "7" in
  // all three.
  const TCase cases[] = {{mrOk, false, 1, L"7"}, {mrCancel, false, 0, L""}, {mrOk, true, 1, L""}};
  for (const TCase& c : cases) {
    THostForm* dialog = test_support::MakeForm(300, 120);
    auto* edit = new TcxTextEdit(dialog);
    edit->SetParent(dialog);
    edit->SetBounds(10, 10, 120, 21);
    // A log for each round keeps the counts apart. Like the script below, it lives until the round
    // ends and so outlasts the dialog whose handlers point to it.
    TKeyLog log;
    log.Refuse = c.Refuse;
    edit->Properties()->OnValidate = TcxEditValidateEvent(&log, &TKeyLog::Validate);
    TModalScript script;
    script.Edit = edit;
    script.Dialog = dialog;
    script.Result = c.Result;
    dialog->OnShow = TNotifyEvent(&script, &TModalScript::Run);
    TModalResult result = mrNone;
    // A refusal must not come out of ShowModal as an exception, and the result checked next shows
    // that it does not keep the dialog open either.
    EXPECT_NO_THROW(result = dialog->ShowModal());
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(edit->Text(), L"7");
    EXPECT_EQ(log.Validations, c.Validations) << int(c.Result) << c.Refuse;
    EXPECT_EQ(VarToStr(edit->EditValue()), String(c.Value)) << int(c.Result) << c.Refuse;
    // The dialog owns the editor, so this deletes both. The text and value have to be read before
    // it.
    delete dialog;
  }
}

TEST_F(TTextControlFixture, BoundsStayWhileLockedAndAPasswordShowsStarsWithoutThemes) {
  auto* edit = NewEdit(L"secret");
  IcxInnerTextEdit* inner = edit->GetInnerTextEdit();
  TWinControl* control = inner->InnerWindowControl();
  const TRect before = control->BoundsRect();
  // The lock is a count. While it is above zero, SetBounds on the inner control changes nothing.
  inner->LockBoundsChange(true);
  control->SetBounds(0, 0, 10, 10);
  EXPECT_EQ(control->BoundsRect(), before);
  inner->LockBoundsChange(false);
  inner->LockBoundsChange(false);  // never below zero
  // Had the surplus unlock above taken the count to -1, a later lock would only bring it back to
  // zero. This call checks that the bounds are free again.
  control->SetBounds(1, 1, 50, 12);
  EXPECT_EQ(control->Width(), 50);
  edit->Properties()->SetEchoMode(eemPassword);
  Form->Show();
  test_support::Pump();
  // Asked of the EDIT directly, since the mask is its own state. It affects only what is shown, so
  // the editor's text still reads "secret".
  EXPECT_EQ(SendMessageW(InnerWindow(edit), EM_GETPASSWORDCHAR, 0, 0), LRESULT(L'*'));
  EXPECT_EQ(edit->Text(), L"secret");
}

// --- Painting -------------------------------------------------------------------------------------
// The inner edit painted into a memory DC; the expected picture is the same
// text drawn with TextOut at the place the alignment gives.
struct TMemoryDc {
  // Dc is created in the initialiser list because the bitmap made in the body needs it. The white
  // ground gives both pictures the same start, so any difference comes from the painting.
  TMemoryDc(int AWidth, int AHeight) : Width(AWidth), Height(AHeight), Dc(CreateCompatibleDC(nullptr)) {
    void* bits = nullptr;
    Bitmap = vamire_test::CreateTopDownDib(Dc, AWidth, AHeight, &bits);
    Old = SelectObject(Dc, Bitmap);
    RECT r{0, 0, AWidth, AHeight};
    FillRect(Dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~TMemoryDc() {
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first, then the bitmap and the DC are deleted.
    SelectObject(Dc, Old);
    DeleteObject(Bitmap);
    DeleteDC(Dc);
  }
  vamire_test::Capture Take() const { return vamire_test::CaptureDC(Dc, 0, 0, Width, Height); }
  int Width, Height;
  HDC Dc;
  HBITMAP Bitmap;
  HGDIOBJ Old;
};

TEST_F(TTextControlFixture, UnfocusedRightAlignedAndPasswordTextPaintWhereTheAlignmentPutsThem) {
  struct TCase {
    const wchar_t* Name;
    TAlignment Alignment;
    bool Password;
    const wchar_t* Text;
    const wchar_t* Shown;
  };
  const TCase cases[] = {
      {L"right", taRightJustify, false, L"1234", L"1234"},
      {L"centre", taCenter, false, L"1234", L"1234"},
      {L"password right", taRightJustify, true, L"abcd", L"****"},
  };
  // This editor holds the focus throughout, so each editor under test paints its unfocused look.
  auto* other = NewEdit(L"", 100);
  Form->Show();
  other->SetFocus();
  test_support::PumpFor(30);
  int top = 10;
  for (const TCase& c : cases) {
    auto* edit = NewEdit(L"", top);
    // The editors are stacked 30 pixels apart and stay on the form, so the capture at the end
    // shows all of them together.
    top += 30;
    edit->Properties()->Alignment()->SetHorz(c.Alignment);
    if (c.Password) edit->Properties()->SetEchoMode(eemPassword);
    edit->SetText(c.Text);
    test_support::PumpFor(20);
    TWinControl* inner = edit->GetInnerTextEdit()->InnerWindowControl();
    const TRect client = inner->ClientRect();
    const int w = client.Right - client.Left, h = client.Bottom - client.Top;
    TMemoryDc actual(w, h), expected(w, h);
    // The DC in wParam makes the control paint into the memory DC instead of the screen, so other
    // windows on top cannot spoil the picture.
    SendMessageW(inner->Handle(), WM_PAINT, WPARAM(actual.Dc), 0);
    const DWORD margins = DWORD(SendMessageW(inner->Handle(), EM_GETMARGINS, 0, 0));
    // The font has to be selected before the text is measured, since the extent depends on it, and
    // it stays selected for the drawing.
    HGDIOBJ oldFont = SelectObject(expected.Dc, inner->Font()->Handle());
    SIZE size{};
    // What is drawn, not what is stored: for a password the four stars are measured, as their
    // width decides where right-aligned text begins.
    const String shown = c.Shown;
    GetTextExtentPoint32W(expected.Dc, shown.c_str(), int(shown.size()), &size);
    const int left = LOWORD(margins), right = HIWORD(margins);
    // Centred, with a width of 100, margins of 1 and a text 24 wide, this gives 1 + (100 - 1 - 1 -
    // 24) / 2 = 38.
    const int x = c.Alignment == taRightJustify ? left + w - size.cx - right : left + (w - right - left - size.cx) / 2;
    SetBkColor(expected.Dc, ColorToRGB(inner->Color()));
    SetTextColor(expected.Dc, ColorToRGB(inner->Font()->Color()));
    RECT r{0, 0, w, h};
    // ETO_OPAQUE fills the whole rectangle with the background colour before the text is drawn, so
    // the expected picture has the control's colour everywhere, not the white of the empty bitmap.
    ExtTextOutW(expected.Dc, x, 0, ETO_OPAQUE | ETO_CLIPPED, &r, shown.c_str(), UINT(shown.size()), nullptr);
    SelectObject(expected.Dc, oldFont);
    const vamire_test::Capture a = actual.Take(), e = expected.Take();
    EXPECT_EQ(a.Pixels, e.Pixels) << std::wstring(c.Name);
    // Two empty pictures would be equal as well. Asking for more than 10 pixels that differ from
    // the background proves that some text was painted.
    EXPECT_GT(a.CountNot(ColorToRGB(inner->Color()) & 0xFFFFFF), 10u) << std::wstring(c.Name);
    a.SavePng(String(L"textedit_unfocused_") + (c.Password ? L"password" : c.Name) + L".png");
  }
  // Focused, the text is edited left-aligned by the EDIT itself.
  vamire_test::CaptureWindow(Form->Handle()).SavePng(L"textedit_unfocused_form.png");
}

// Under composition the EDIT repaints through a buffer once after it has
// coloured itself; without composition it never does.
TEST_F(TTextControlFixture, TheBufferedRepaintIsPostedOnlyUnderComposition) {
  // Takes the place of the system call. It has to be static and WINAPI to fit the function pointer
  // in the table.
  struct TFakeDwm {
    static HRESULT WINAPI On(BOOL* AEnabled) {
      *AEnabled = TRUE;
      return S_OK;
    }
  };
  for (const bool composition : {false, true}) {
    TcxDwmApi fake;
    fake.Loaded = true;
    fake.DwmIsCompositionEnabled = composition ? &TFakeDwm::On : nullptr;
    // The table is shared by the whole program. SetDwmApi returns the one it replaces, which is
    // put back before the checks.
    const TcxDwmApi saved = SetDwmApi(fake);
    auto* edit = NewEdit(L"abc");
    Form->Show();
    test_support::PumpFor(20);
    RefreshViewStateAtCursor(edit, false);
    HWND inner = InnerWindow(edit);
    // Composition alone need not settle the answer, so the number of posts is judged by what the
    // editor says. Only without composition must the answer be false.
    const bool buffered = edit->RepaintThroughBuffer();
    MSG m;
    // Empties the queue of repaints posted while the form was being shown, so the count below
    // covers just the two colour messages that follow.
    while (PeekMessageW(&m, inner, CXM_BUFFEREDREPAINT, CXM_BUFFEREDREPAINT, PM_REMOVE)) {
    }
    SendMessageW(edit->Handle(), WM_CTLCOLOREDIT, WPARAM(GetDC(inner)), reinterpret_cast<LPARAM>(inner));
    SendMessageW(edit->Handle(), WM_CTLCOLOREDIT, WPARAM(GetDC(inner)), reinterpret_cast<LPARAM>(inner));
    // The control coloured itself twice with no pumping in between, and one pending repaint has to
    // serve for both.
    int posted = 0;
    while (PeekMessageW(&m, inner, CXM_BUFFEREDREPAINT, CXM_BUFFEREDREPAINT, PM_REMOVE)) ++posted;
    SetDwmApi(saved);
    EXPECT_EQ(posted, buffered ? 1 : 0) << composition;
    if (!composition) {
      EXPECT_FALSE(buffered);
    }
    delete edit;
  }
}

// The text properties check a number against the bounds in force before
// OnValidate runs; OnValidate still sees the refused text.
TEST_F(TTextControlFixture, ANumberOutsideTheBoundsIsRefusedBeforeOnValidate) {
  auto* edit = new TCountEdit(Form);
  edit->SetParent(Form);
  edit->Properties()->SetMaxValue(10);
  edit->Properties()->OnValidate = TcxEditValidateEvent(&Log, &TKeyLog::Validate);
  ShowAndFocus(edit);
  struct TCase {
    const wchar_t* Typed;
    bool Accepted;
  };
  for (const TCase& c : {TCase{L"42", false}, TCase{L"7", true}}) {
    // Selecting the whole text makes each case replace the one before it: the second reads "7",
    // not "427".
    edit->SetSelection(0, int(edit->Text().size()));
    edit->SetSelText(c.Typed);
    // The log runs on across both cases, so each compares with the count it started from.
    const int before = Log.Validations;
    bool raised = false;
    try {
      // Passing true asks for a refusal to be raised, unlike the quiet validation of a closing
      // dialog. 42 is above the maximum of 10 and raises; 7 does not.
      edit->ValidateEdit(true);
    } catch (const EcxEditValidationError& e) {
      raised = true;
      EXPECT_EQ(e.Message(), L"Value out of bounds");
    }
    EXPECT_EQ(raised, !c.Accepted) << std::wstring(c.Typed);
    // One call in both cases: the refused number still reaches the handler, and the accepted one
    // is not validated twice.
    EXPECT_EQ(Log.Validations, before + 1);
    if (c.Accepted) {
      EXPECT_EQ(edit->EditValue().AsInteger(), 7);
    }
  }
}

// A form keeps what the console's forms set of a text editor and reads it back.
TEST_F(TTextControlFixture, AFormKeepsTheTextWidthAndMaxLength) {
  auto* edit = new TcxTextEdit(Form);
  edit->SetName(L"Edit1");
  edit->SetParent(Form);
  edit->SetBounds(24, 16, 105, 21);
  edit->SetTabOrder(0);
  edit->Properties()->SetMaxLength(5);
  edit->SetText(L"1");
  const String text = edit_test::FormTextOf(Form);
  // The checks look for single lines within the form's text, so further properties may be written
  // without breaking the test.
  EXPECT_NE(text.find(L"object Edit1: TcxTextEdit"), String::npos) << UTF8Encode(text);
  EXPECT_NE(text.find(L"Text = '1'"), String::npos) << UTF8Encode(text);
  EXPECT_NE(text.find(L"Properties.MaxLength = 5"), String::npos) << UTF8Encode(text);
  THostForm* other = edit_test::ReadHostForm(text);
  ASSERT_NE(other, nullptr);
  // The reader builds a second form with components of its own. The name finds the editor there,
  // and the cast gives null if it came back as another class.
  auto* read = dynamic_cast<TcxTextEdit*>(other->FindComponent(L"Edit1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Text(), L"1");
  // Only the text was set before saving, yet the value has to come back with it.
  EXPECT_EQ(VarToStr(read->EditValue()), L"1");
  EXPECT_EQ(read->Properties()->MaxLength(), 5);
  EXPECT_EQ(read->Width(), 105);
  EXPECT_EQ(read->Left(), 24);
  delete other;
}

// --- Small rules ------------------------------------------------------------------------------------
TEST_F(TTextControlFixture, TheDefaultSizeIsOneHundredTwentyOneByTwentyOne) {
  auto* edit = new TcxTextEdit(Form);
  EXPECT_EQ(edit->Width(), 121);
  EXPECT_EQ(edit->Height(), 21);
  EXPECT_EQ(CaretCharIndex(edit->GetInnerTextEdit()->InnerWindowControl()), 0);
  // A control that is no text editor has no caret to ask for, and the answer is 0, not a failure.
  EXPECT_EQ(CaretCharIndex(Form), 0);
}

// An auto-sized editor grows for a glyph button taller than its text, just
// enough for the glyph and the button's frame (4 pixels in the 3D style, 2 in
// the flat one); a glyph that fits changes nothing.
TEST_F(TTextControlFixture, AutoSizeMakesRoomForATallGlyphButton) {
  struct TCase {
    int Glyph;
    TcxEditButtonStyle Style;
    int ButtonHeight;  // 0: the editor keeps its text height
  };
  const TCase cases[] = {{10, bts3D, 0}, {28, bts3D, 32}, {28, btsFlat, 30}, {40, btsFlat, 42}};
  int textHeight = 0;
  {
    // Measures the height that the text alone needs, with the same text and non-native look as the
    // cases below, and removes the editor again. A fixed number would depend on the font.
    auto* plain = NewEdit(L"x", 10);
    plain->Style()->LookAndFeel()->SetNativeStyle(false);
    plain->SetAutoSize(true);
    Form->Show();
    test_support::PumpFor(20);
    textHeight = plain->Height();
    delete plain;
  }
  // Without a real height here, the comparisons in the loop would prove nothing.
  ASSERT_GT(textHeight, 0);
  int top = 10;
  for (const TCase& c : cases) {
    auto* edit = NewEdit(L"x", top);
    // The frame sizes expected here belong to the toolkit's own drawing, so the native style has
    // to be off.
    edit->Style()->LookAndFeel()->SetNativeStyle(false);
    edit->Style()->LookAndFeel()->SetKind(lfStandard);
    edit->EditStyle()->SetButtonStyle(c.Style);
    TcxEditButton* button = edit->Properties()->Buttons()->Add();
    button->SetKind(bkGlyph);
    TBitmap glyph;
    glyph.SetSize(c.Glyph, c.Glyph);
    button->SetGlyph(&glyph);
    edit->SetAutoSize(true);
    test_support::PumpFor(20);
    const String what = L"glyph " + IntToStr(c.Glyph) + L", style " + IntToStr(int(c.Style));
    // Stops the test here if the view has no button, since the next line reads the first one.
    ASSERT_GE(edit->EditViewInfo()->ButtonCount(), 1) << UTF8Encode(what);
    const TRect b = edit->EditViewInfo()->Button(0)->Bounds;
    if (c.ButtonHeight == 0) {
      EXPECT_EQ(edit->Height(), textHeight) << UTF8Encode(what);
    } else {
      EXPECT_EQ(b.Bottom - b.Top, c.ButtonHeight) << UTF8Encode(what);
      EXPECT_GT(edit->Height(), textHeight) << UTF8Encode(what);
    }
    // The next editor goes below this one's grown height. A height of 36 at 10 puts the next at
    // 50.
    top += edit->Height() + 4;
  }
}

TEST_F(TTextControlFixture, ACodeWrittenValueShowsAndNeverRaises) {
  auto* edit = NewEdit(L"");
  edit->SetEditValue(Variant(42));
  EXPECT_EQ(edit->Text(), L"42");
  edit->SetEditValue(Variant::Null());
  EXPECT_EQ(edit->Text(), L"");
  // Puts a visible text in first. Otherwise the empty text expected after the array could simply
  // be the one left by the null value.
  edit->SetEditValue(Variant(L"x"));
  EXPECT_NO_THROW(edit->SetEditValue(VarArrayOf({Variant(1), Variant(2)})));
  EXPECT_EQ(edit->Text(), L"") << "a value with no text shows as none";
  edit->SetText(L"typed");
  // A text set by code becomes the value at once, while typed text waits until the editor is left.
  EXPECT_EQ(VarToStr(edit->EditValue()), L"typed");
}

}  // namespace
