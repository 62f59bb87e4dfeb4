// The spin editor on a form under the real keyboard, pointer and wheel: steps
// by keys, buttons and wheel within bounds (stopping, wrapping), typing with
// its character filter and the check on leaving, a held button repeating on
// ticks the test posts, key-held buttons drawn pressed, form text with the
// zero-step entries, registration, the track bar's filter helper, the
// buttons' places and flat lines, a step's events and repaint, and galleries
// written to editors_spinedit_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "FormText.h"
#include "Sleep.h"
#include "cxEditPaintUtils_win.h"
#include "cxSpinEdit_win.h"
#include "cxTrackBar_win.h"
#include "support/HostForm.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "pointer_test_support.h"
#include "textedit_test_support.h"

using test_support::THostForm;

namespace {

class TSpinUnits : public edit_test::TTextEditUnits {
 public:
  void SetUp() override {
    // The text editor tests' own set-up runs first; the units and the form class here are added on
    // top of it. The registration test relies on the spin and track bar units having run, since it
    // looks up what they register.
    edit_test::TTextEditUnits::SetUp();
    InitializeUnits({cxMaskEditUnit, cxExtEditConstsUnit, cxSpinEditUnit, cxTrackBarUnit});
    RegisterClasses({THostForm::StaticClass()});
  }
};
// Runs during static initialization, so the environment is known before any test starts.
// Googletest takes ownership of the object and deletes it, so it must come from new and not be
// deleted here.
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TSpinUnits);

// A plain global, because SetBeepProc is given a bare function that has no object to count in. The
// fixture zeroes it before each test.
int GBeeps = 0;
void CountBeep() { ++GBeeps; }

// Receives the editors' events. It derives from TObject because the event types are built from an
// object and a member function of it.
struct TSpinLog : TObject {
  int Changes = 0;
  void Change(TObject*) { ++Changes; }
  // For any text but "ten" it returns with AValue and Error untouched, so whatever the caller put
  // there stands. For "ten" it gives the number 10 and clears Error.
  void GetTen(TObject*, const String& AText, Variant& AValue, String&, bool& Error) {
    if (AText != L"ten") return;
    AValue = Variant(10);
    Error = false;
  }
};

// The repeat timer's window timer is taken away, so only the ticks the test
// posts arrive, however slowly the machine serves the test.
void Freeze(TcxTimer* ATimer) {
  // Only the window timer is killed: the TcxTimer object lives on, so its TimerID can still be
  // posted and its Interval still read. Null is accepted, as the editor has no timer when nothing
  // is held.
  if (ATimer) KillTimer(GetTimerWindow()->Handle(), ATimer->TimerID());
}

// One tick of the editor's repeat timer; the timer it leaves is frozen again.
void Tick(TcxSpinEdit* ASpin) {
  // The editor must have a repeat timer at this point, because its id is read without a check.
  // Callers that may have lost the timer assert it first.
  HWND window = GetTimerWindow()->Handle();
  // Posted with the timer's own id, this is the same message the system would send, so the editor
  // goes through its normal tick handling.
  PostMessageW(window, WM_TIMER, ASpin->SpinTimer()->TimerID(), 0);
  // The filter takes WM_TIMER for the timer window alone, so the tick is handled before any other
  // input or painting that waits in the queue.
  MSG message;
  while (PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessageW(&message);
  // SpinTimer() is asked again because handling the tick may have restarted the window timer with
  // a new interval, or ended the repeat. Freezing comes before the pump below; the other way round
  // a real tick could slip in and add a step.
  Freeze(ASpin->SpinTimer());
  test_support::PumpFor(30);
}

// A key pressed and held (no release), or released.
void KeyOnly(WORD AKey, bool ADown) {
  // The system hands injected keys to the focused window of the foreground, so the editor must
  // have been focused before. A press has to be followed by a release, or the key stays down for
  // the tests that come later.
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = AKey;
  input.ki.dwFlags = ADown ? 0 : KEYEVENTF_KEYUP;
  // SendInput only queues the key; the pump gives the message time to arrive and be handled before
  // the caller looks at the result.
  SendInput(1, &input, sizeof(INPUT));
  test_support::PumpFor(80);
}

// Up pressed and released at the focused window, as the keyboard sends it.
void PressUp(TcxSpinEdit* ASpin) {
  HWND focus = GetFocus();
  // The focus may sit in the editor or in a child window of it. A failed ASSERT here leaves this
  // helper and not the calling test, which goes on with a recorded failure.
  ASSERT_TRUE(focus == ASpin->Handle() || IsChild(ASpin->Handle(), focus));
  // Sent straight to the window, so no message loop runs and nothing is painted before the caller
  // looks at the update region. The last argument holds a repeat count of 1 in its low word and
  // scan code 0x48 above it; the release adds the top two bits, for "was down" and "going up".
  SendMessageW(focus, WM_KEYDOWN, VK_UP, 0x00480001);
  SendMessageW(focus, WM_KEYUP, VK_UP, LPARAM(0xC0480001u));
}

void Wheel(int ADelta) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  // The field is unsigned, so a turn down travels as its two's complement: -120 becomes
  // 0xFFFFFF88, which Windows reads back as a negative delta.
  input.mi.mouseData = DWORD(ADelta);
  SendInput(1, &input, sizeof(INPUT));
  test_support::PumpFor(80);
}

// Characters are injected as Unicode code units instead of virtual keys, so the result does not
// hang on the keyboard layout of the machine. Each one goes as a press and a release, with a pump
// after it so the filter has judged it before the next arrives.
void TypeChars(const wchar_t* AText) {
  for (const wchar_t* c = AText; *c; ++c) {
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wScan = input[1].ki.wScan = *c;
    input[0].ki.dwFlags = KEYEVENTF_UNICODE;
    input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    test_support::PumpFor(40);
  }
}

class TSpinFixture : public testing::Test {
 protected:
  void SetUp() override {
    GBeeps = 0;
    // The former beep procedure is kept and put back in TearDown, so counting does not outlast the
    // test.
    FOldBeep = SetBeepProc(&CountBeep);
    Form = test_support::MakeForm(420, 260);
    // A second control that can take the focus. Focusing it is how the tests leave the spin editor
    // and set off its check.
    Other = new TcxTextEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 200, 120, 21);
  }
  void TearDown() override {
    // A test that fails between press and release would otherwise leave the left button down for
    // the next one. It is released while the form still exists.
    pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
    // The form owns the editors created on it, so deleting it deletes them too. The fixture's Log
    // is destroyed later than this and so outlives the editors that call it.
    delete Form;
    SetBeepProc(FOldBeep);
  }
  // Makes an editor on the form with its OnChange counted in Log. Setting a value afterwards
  // counts as well, so tests that count changes zero Log.Changes once their preparations are done.
  TcxSpinEdit* NewSpin(int ATop = 10, int AWidth = 120) {
    auto* spin = new TcxSpinEdit(Form);
    spin->SetParent(Form);
    spin->SetBounds(10, ATop, AWidth, 21);
    spin->Properties()->OnChange = TNotifyEvent(&Log, &TSpinLog::Change);
    return spin;
  }
  void Bounds(TcxSpinEdit* ASpin, double AMin, double AMax) {
    ASpin->Properties()->SetMinValue(AMin);
    ASpin->Properties()->SetMaxValue(AMax);
  }
  // The form is brought to the foreground before the editor is focused, because injected keys and
  // wheel turns go to the foreground window. The ASSERT at the end ends this helper only, so a
  // caller carries on even when the focus was not gained.
  void ShowAndFocus(TcxSpinEdit* ASpin) {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    ASpin->SetFocus();
    test_support::PumpFor(60);
    ASSERT_TRUE(ASpin->Focused());
  }
  // The screen point in the middle of a spin button.
  TPoint ButtonCentre(TcxSpinEdit* ASpin, int AKind) {
    // Button bounds are in the editor's own coordinates, hence the conversion to the screen, where
    // the pointer is moved. A kind that has no button records a failure and gives the point 0, 0
    // instead of stopping the test.
    for (TcxEditButtonViewInfo* b : ASpin->EditViewInfo()->Buttons)
      if (b->ButtonIndex == AKind)
        return ASpin->ClientToScreen(TPoint{(b->Bounds.Left + b->Bounds.Right) / 2, (b->Bounds.Top + b->Bounds.Bottom) / 2});
    ADD_FAILURE() << "no button of kind " << AKind;
    return TPoint{};
  }
  String Text(TcxSpinEdit* ASpin) { return ASpin->GetDisplayText(); }

  THostForm* Form = nullptr;
  TcxTextEdit* Other = nullptr;
  TSpinLog Log;
  TBeepProc FOldBeep = nullptr;
};

TEST(TSpinRegistration, PropertiesFilterHelpersAndClassAreRegistered) {
  TcxRegisteredClasses* registry = EditPropertiesRegistry();
  const int index = registry->IndexOf(TcxSpinEditProperties::StaticClass());
  ASSERT_GE(index, 0);
  EXPECT_EQ(registry->Descriptions(index), L"SpinEdit");
  EXPECT_EQ(GetFilterEditsController()->FindHelper(TcxSpinEditProperties::StaticClass()),
            TcxFilterSpinEditHelper::StaticClass());
  EXPECT_EQ(GetFilterEditsController()->FindHelper(TcxTrackBarProperties::StaticClass()),
            TcxFilterTrackBarHelper::StaticClass());
  EXPECT_NE(FindClass(L"TcxSpinEdit"), nullptr);
  uint64_t plain = 0, extended = 0;
  TcxFilterSpinEditHelper::GetAllowedOperators(nullptr, true, false, plain, false);
  TcxFilterSpinEditHelper::GetAllowedOperators(nullptr, true, false, extended, true);
  // Operator n is bit n of the mask. Bits 1 to 6 make 0x7E and bits 9 and 10 make 0x600, together
  // 0x67E; the extended set adds bits 11 to 14, 0x7800, which gives 0x7E7E.
  EXPECT_EQ(plain, 0x67Eu) << "operators 1 to 6, 9 and 10";
  EXPECT_EQ(extended, 0x7E7Eu) << "and 11 to 14";
  // Entered again, the unit registers nothing twice and its first end keeps the entries.
  cxSpinEditUnit.Initialization();
  cxSpinEditUnit.Finalization();
  EXPECT_GE(EditPropertiesRegistry()->IndexOf(TcxSpinEditProperties::StaticClass()), 0);
}

TEST_F(TSpinFixture, TheTrackBarsFilterEditorIsASpinEditorOverTheBarsRange) {
  auto* bar = new TcxTrackBar(Form);
  bar->TrackProperties()->Update([](auto& V) {
    V.Min = 5;
    V.Max = 50;
    V.PageSize = 4;
  });
  // The bar is made read-only, and the spin editor below is made uneditable, so that the two later
  // checks can pass only if InitializeFilterEdit sets these properties itself and does not copy
  // the bar's.
  bar->TrackProperties()->SetReadOnly(true);
  TcxCustomFilterEditHelperClass helper =
      GetFilterEditsController()->FindHelper(bar->TrackProperties()->ClassType());
  ASSERT_EQ(helper, TcxFilterTrackBarHelper::StaticClass());
  ASSERT_EQ(helper->GetEditorClass(), TcxSpinEdit::StaticClass());
  // The editor is created through the class the helper names, as a filter control would do it. The
  // cast holds because the ASSERT above has pinned that class to TcxSpinEdit.
  auto* spin = static_cast<TcxSpinEdit*>(helper->GetEditorClass()->Create(Form));
  spin->SetParent(Form);
  spin->Properties()->SetCanEdit(false);
  helper->InitializeFilterEdit(spin, bar->TrackProperties());
  TcxSpinEditProperties* p = spin->Properties();
  EXPECT_EQ(p->MinValue(), 5);
  EXPECT_EQ(p->MaxValue(), 50);
  EXPECT_EQ(p->LargeIncrement(), 4);
  EXPECT_TRUE(p->CanEdit());
  EXPECT_FALSE(p->ReadOnly());
  EXPECT_EQ(p->Buttons()->Count(), 2) << "a filter spin editor keeps its spin buttons";
  spin->SetValue(Variant(48));
  // One page from 48 would be 48 + 4 = 52, so the step is cut to 50 and still counts as a change.
  EXPECT_TRUE(spin->DoSpin(cxSpinFastForward));
  EXPECT_EQ(spin->Value().AsInt64(), 50) << "paging stops at the bar's Max";
}

TEST_F(TSpinFixture, NewEditorCountsIntegersFromZeroWithTwoVerticalButtons) {
  auto* spin = NewSpin();
  TcxSpinEditProperties* p = spin->Properties();
  EXPECT_EQ(p->ValueType(), vtInt) << "a standalone editor's data answers integers";
  EXPECT_EQ(spin->Value().VarType(), varInt64);
  EXPECT_EQ(spin->Value().AsInt64(), 0);
  EXPECT_EQ(Text(spin), L"0");
  EXPECT_EQ(p->SpinButtons()->Position(), sbpVert);
  EXPECT_EQ(p->Buttons()->Count(), 2);
  EXPECT_TRUE(p->ValidateOnEnter());
  // The button collection follows these settings at once: two buttons, four with the fast pair,
  // none when hidden. The editor does not have to be shown for that.
  p->SpinButtons()->SetShowFastButtons(true);
  EXPECT_EQ(p->Buttons()->Count(), 4);
  p->SpinButtons()->SetVisible(false);
  EXPECT_EQ(p->Buttons()->Count(), 0);
  // Made without an owner, so there is no editor whose data could settle the value type.
  TcxSpinEditProperties loose(nullptr);
  EXPECT_EQ(loose.ValueType(), vtFloat) << "without data the properties count in doubles";
  // Four buttons counted from 0 end at 3, so 4 names no step and is refused with an exception.
  EXPECT_THROW(loose.GetIncrement(4), EdxException);
}

TEST_F(TSpinFixture, StepsStopWrapAndStayInsideTheValueType) {
  // One row is one step on a fresh editor. Start may lie outside Min to Max, and Changed is what
  // DoSpin must return: true if the step altered the value.
  struct TCase {
    const char* Name;
    double Min, Max;
    bool Wrap;
    double Increment, Large;
    int64_t Start;
    int Kind;
    int64_t Expected;
    bool Changed;
  };
  // One more than this would overflow a 64-bit integer, so the step up from it has to be refused
  // even without bounds.
  constexpr int64_t kTop = INT64_MAX;
  // Wrapping counts the bounds as values: 0 to 10 are 11 numbers. From 8 a page of 10 gives 18,
  // and 18 - 11 = 7; a page of 30 gives 38, and 38 - 3 * 11 = 5. A start below Min is treated
  // apart: from 3 in 5 to 10, one down goes straight to Max and not to 2 + 6 = 8.
  const TCase cases[] = {
      {"up inside", 0, 10, false, 1, 10, 5, cxSpinForward, 6, true},
      {"page up stops at Max", 0, 10, false, 1, 10, 6, cxSpinFastForward, 10, true},
      {"up at Max", 0, 10, false, 1, 10, 10, cxSpinForward, 10, false},
      {"wraps to Min", 0, 10, true, 1, 10, 10, cxSpinForward, 0, true},
      {"wraps to Max", 0, 10, true, 1, 10, 0, cxSpinBackward, 10, true},
      {"wraps a page round 11 values", 0, 10, true, 1, 10, 8, cxSpinFastForward, 7, true},
      {"wraps a long step", 0, 10, true, 1, 30, 8, cxSpinFastForward, 5, true},
      {"below Min up lands on Min", 5, 10, false, 1, 10, 3, cxSpinForward, 5, true},
      {"below Min down refused", 5, 10, false, 1, 10, 3, cxSpinBackward, 3, false},
      {"below Min down wraps to Max", 5, 10, true, 1, 10, 3, cxSpinBackward, 10, true},
      {"the type's top", 0, 0, false, 1, 10, kTop, cxSpinForward, kTop, false},
      {"half steps round to even", 0, 0, false, 0.5, 10, 3, cxSpinForward, 3, false},
      {"one and a half steps two", 0, 0, false, 1.5, 10, 3, cxSpinForward, 5, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* spin = NewSpin();
    TcxSpinEditProperties* p = spin->Properties();
    // Equal bounds mark a row without bounds: they are then never set, and the range of the value
    // type is the only limit.
    if (c.Min != c.Max) Bounds(spin, c.Min, c.Max);
    TcxSpinEditProperties wrapping(nullptr);
    wrapping.SetWrapAround(c.Wrap);
    p->SetWrapAround(c.Wrap);
    // For integers the increment is rounded before it is added, halves going to the even number.
    // 0.5 becomes 0, so 3 stays 3, and 1.5 becomes 2, so 3 becomes 5. Rounding the sum instead
    // would give 4 in both rows, from 3.5 and from 4.5.
    p->SetIncrement(c.Increment);
    p->SetLargeIncrement(c.Large);
    // A start outside the bounds is shown as typed before the step.
    spin->SetEditValue(Variant(c.Start));
    spin->SetFocus();
    EXPECT_EQ(spin->DoSpin(c.Kind), c.Changed);
    EXPECT_EQ(spin->Value().AsInt64(), c.Expected);
    // Every row places its editor at the same spot, so the old one goes before the next is made.
    // Deleting an owned component also takes it off its owner's list, so the form does not delete
    // it again.
    delete spin;
  }
}

TEST_F(TSpinFixture, KeysAndWheelStepTheFocusedEditorWithOneChangeEach) {
  auto* spin = NewSpin();
  Bounds(spin, 0, 10);
  spin->SetValue(Variant(5));
  ShowAndFocus(spin);
  // Setting the bounds and the value above may have fired OnChange; the count starts from here.
  Log.Changes = 0;
  test_support::Type({VK_UP});
  EXPECT_EQ(Text(spin), L"6");
  // A page up from 6 runs into Max and shows 10, which is one change like the single step before
  // it. The next two keys find the editor at Max already and must add none.
  test_support::Type({VK_PRIOR});
  EXPECT_EQ(Text(spin), L"10");
  EXPECT_EQ(Log.Changes, 2);
  test_support::Type({VK_UP});
  test_support::Type({VK_PRIOR});
  EXPECT_EQ(Log.Changes, 2) << "a step that changes nothing fires nothing";
  test_support::Type({VK_NEXT});
  EXPECT_EQ(Text(spin), L"0");
  // The pointer is put over the editor because Windows may send the wheel to the window under the
  // pointer instead of the focused one.
  pointer_test::MoveTo(spin->ClientToScreen(TPoint{30, 10}));
  Wheel(WHEEL_DELTA);
  EXPECT_EQ(Text(spin), L"1") << "the wheel turned up increments";
  // Two turns down from 1: the first reaches 0, the second is stopped there by Min.
  Wheel(-WHEEL_DELTA);
  Wheel(-WHEEL_DELTA);
  EXPECT_EQ(Text(spin), L"0") << "turned down it decrements, stopping at Min";
  // Ctrl is wanted for the keys when asked: Up alone is the text editor's.
  spin->Properties()->SetUseCtrlIncrement(true);
  test_support::Type({VK_UP});
  EXPECT_EQ(Text(spin), L"0");
  test_support::Type({VK_CONTROL, VK_UP});
  EXPECT_EQ(Text(spin), L"1");
  // Leaving stores the number spun to.
  Other->SetFocus();
  test_support::PumpFor(60);
  EXPECT_EQ(spin->EditValue().AsInt64(), 1);
}

// A spin editor that shows its numbers with a leading zero.
class TPaddedSpinEdit : public TcxSpinEdit {
 public:
  using TcxSpinEdit::TcxSpinEdit;
  // Adds a zero in front of the inherited text, so 6 shows as "06". Text formatted from the number
  // without going through this method would show "6" and give itself away.
  String ValueToDisplayText(const Variant& AValue) override { return L"0" + TcxSpinEdit::ValueToDisplayText(AValue); }
};

// A step shows the text the editor's own ValueToDisplayText gives for the new value.
TEST_F(TSpinFixture, AStepShowsTheTextTheEditorMakesOfTheValue) {
  auto* spin = new TPaddedSpinEdit(Form);
  spin->SetParent(Form);
  spin->SetBounds(10, 10, 120, 21);
  Bounds(spin, 0, 10);
  spin->SetValue(Variant(5));
  ShowAndFocus(spin);
  test_support::Type({VK_UP});
  EXPECT_EQ(Text(spin), L"06");
  pointer_test::MoveTo(spin->ClientToScreen(TPoint{30, 10}));
  // The wheel is tried as well as the key, so both ways of stepping are seen to use the override.
  Wheel(-WHEEL_DELTA);
  EXPECT_EQ(Text(spin), L"05");
  Other->SetFocus();
  test_support::PumpFor(60);
  // On leaving, the shown "05" is read back as the number 5; the extra zero does not reach the
  // stored value.
  EXPECT_EQ(spin->EditValue().AsInt64(), 5);
}

// Wherever the pointer is, a held key draws its own button pressed and none
// hot; released, the button under the pointer lights again. Off the editor
// the key's refreshes do not ask where the pointer is: one that comes over
// the editor while the key is held is still seen there once it is released.
TEST_F(TSpinFixture, AHeldKeyDrawsItsButtonPressedAndNoneHot) {
  auto* spin = NewSpin();
  ShowAndFocus(spin);
  TcxCustomEditViewInfo* vi = spin->EditViewInfo();
  // The editor covers 10 to 130 across and 10 to 31 down on the form, so 300, 120 is well clear of
  // it.
  const TPoint off = Form->ClientToScreen(TPoint{300, 120});
  struct TCase {
    const char* What;
    bool StartOver, MoveOverWhileHeld;
  } cases[] = {{"over the other button", true, false},
               {"off the editor", false, false},
               {"coming over while held", false, true}};
  int expected = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The pointer is parked over the decrement button while Up holds the increment button, so the
    // button under the pointer and the pressed one are never the same.
    pointer_test::MoveTo(c.StartOver ? ButtonCentre(spin, cxSpinBackward) : off);
    test_support::PumpFor(60);
    EXPECT_EQ(bool(vi->ContainerState & ContainerStateHot), c.StartOver);
    // An injected press does not repeat by itself, so each case makes exactly one step and the
    // text runs 1, 2, 3.
    KeyOnly(VK_UP, true);
    ++expected;
    // The held button is kept as its kind plus one, which leaves 0 free to mean that no key holds
    // a button.
    EXPECT_EQ(spin->KeyPressedButton(), cxSpinForward + 1);
    EXPECT_EQ(vi->Button(cxSpinForward)->State, ebsPressed);
    EXPECT_EQ(vi->Button(cxSpinBackward)->State, ebsNormal) << "no hot button while a key holds one";
    if (c.MoveOverWhileHeld) {
      // The pointer comes over the decrement button while the key is still down. The looks must
      // not change yet; the hot state is expected only after the release below.
      pointer_test::MoveTo(ButtonCentre(spin, cxSpinBackward));
      test_support::PumpFor(60);
      EXPECT_EQ(vi->Button(cxSpinForward)->State, ebsPressed);
      EXPECT_EQ(vi->Button(cxSpinBackward)->State, ebsNormal);
    }
    KeyOnly(VK_UP, false);
    EXPECT_EQ(spin->KeyPressedButton(), 0);
    EXPECT_EQ(vi->Button(cxSpinForward)->State, ebsNormal);
    const bool over = c.StartOver || c.MoveOverWhileHeld;
    EXPECT_EQ(vi->Button(cxSpinBackward)->State, over ? ebsSelected : ebsNormal);
    EXPECT_EQ(bool(vi->ContainerState & ContainerStateHot), over);
    EXPECT_EQ(Text(spin), String(std::to_wstring(expected)));
  }
}

// A step by code moves no pointer: the buttons stay lit where the pointer is
// and dark where it is not, with the focus and without.
TEST_F(TSpinFixture, AStepKeepsTheButtonUnderThePointerLit) {
  auto* spin = NewSpin();
  Form->Show();
  test_support::PumpFor(60);
  TcxCustomEditViewInfo* vi = spin->EditViewInfo();
  const TPoint off = Form->ClientToScreen(TPoint{300, 120});
  // The unfocused cases come first because nothing in the loop takes the focus away again once
  // ShowAndFocus has given it.
  struct TCase {
    const char* What;
    bool Focused, Over;
  } cases[] = {{"unfocused, off the editor", false, false},
               {"unfocused, over the lower button", false, true},
               {"focused, over the lower button", true, true},
               {"focused, off the editor", true, false}};
  int expected = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.Focused && !spin->Focused()) ShowAndFocus(spin);
    pointer_test::MoveTo(c.Over ? ButtonCentre(spin, cxSpinBackward) : off);
    test_support::PumpFor(60);
    // The step must start from the right hot state, otherwise finding the same state afterwards
    // would prove nothing.
    ASSERT_EQ(bool(vi->ContainerState & ContainerStateHot), c.Over);
    // Three steps with no pump between them, so the refreshes come back to back. The text reads 3,
    // 6, 9 and 12 after the four cases.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(spin->DoSpin(cxSpinForward));
    expected += 3;
    EXPECT_EQ(Text(spin), String(std::to_wstring(expected)));
    EXPECT_EQ(bool(vi->ContainerState & ContainerStateHot), c.Over);
    EXPECT_EQ(vi->Button(cxSpinBackward)->State, c.Over ? ebsSelected : ebsNormal);
    EXPECT_EQ(vi->Button(cxSpinForward)->State, ebsNormal);
  }
}

// A refresh compares the new view with a copy of the last to tell a button's
// new look (repaint that button) from a new frame (size, inner control and
// region again): the copy must keep all it compares, or every pressed or
// released button counts as a new frame.
TEST_F(TSpinFixture, AViewsCopyKeepsWhatARefreshCompares) {
  auto* spin = NewSpin();
  // A shadow and a non-native look give the view a border style and a shadow flag that are set. A
  // copy that dropped them would then differ; the two ASSERTs make sure the comparison has
  // something to find.
  spin->Style()->SetShadow(true);
  spin->Style()->LookAndFeel()->SetNativeStyle(false);
  Form->Show();
  test_support::PumpFor(60);
  TcxCustomEditViewInfo* vi = spin->EditViewInfo();
  ASSERT_NE(vi->BorderStyle, cbsNone);
  ASSERT_TRUE(vi->Shadow);
  // The copy is created as the view's own class, so Assign works between two views of the same
  // type. The unique_ptr owns it and frees it at the end of the test.
  std::unique_ptr<TcxCustomEditViewInfo> copy(
      static_cast<TcxCustomEditViewInfo*>(TcxContainerViewInfo::CreateViewInfo(vi->ClassType())));
  copy->Assign(vi);
  EXPECT_EQ(copy->BorderStyle, vi->BorderStyle);
  EXPECT_EQ(copy->Shadow, vi->Shadow);
  EXPECT_EQ(copy->EditBorderStyle, vi->EditBorderStyle);
  EXPECT_EQ(copy->ContainerState, vi->ContainerState);
  EXPECT_EQ(copy->NativeState, vi->NativeState);
  EXPECT_EQ(copy->BorderColor, vi->BorderColor);
  EXPECT_EQ(copy->BackgroundColor, vi->BackgroundColor);
  EXPECT_TRUE(copy->Bounds == vi->Bounds && copy->BorderRect == vi->BorderRect && copy->ClientRect == vi->ClientRect);
  EXPECT_EQ(copy->ButtonCount(), vi->ButtonCount());
}

// The events of a step, in their order, and what of the editor's own window
// the step leaves to be repainted: the EDIT repaints its text itself.
struct TStepLog : TObject {
  // Names are appended as the events arrive, so one string comparison checks which events fired,
  // how often and in what order.
  String Events;
  void Change(TObject*) { Events += L"change;"; }
  void ValueChanged(TObject*) { Events += L"value;"; }
};

// The part of the editor's own window waiting to be repainted ("" when none).
std::string InvalidPart(TcxCustomEdit* AEdit) {
  RECT r{};
  // FALSE asks for no background erase, so looking at the region does not change what is waiting.
  // The call returns zero when nothing waits. The rectangle is given as text so that a failed
  // comparison prints it.
  if (!GetUpdateRect(AEdit->Handle(), &r, FALSE)) return {};
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST_F(TSpinFixture, AStepFiresItsEventsAndRepaintsOnlyTheText) {
  auto* spin = NewSpin();
  TStepLog steps;
  spin->Properties()->OnChange = TNotifyEvent(&steps, &TStepLog::Change);
  spin->Properties()->OnEditValueChanged = TNotifyEvent(&steps, &TStepLog::ValueChanged);
  Form->Show();
  test_support::PumpFor(60);
  // Without the focus a step stores its value at once, so both events fire. With the focus only
  // the text changes, and the value event is held back until the editor is left.
  struct TCase {
    const char* What;
    bool Focused, ByKey;
    const wchar_t* Events;
  } cases[] = {{"unfocused DoSpin", false, false, L"change;value;"},
               {"focused DoSpin", true, false, L"change;"},
               {"focused Up key", true, true, L"change;"}};
  int expected = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.Focused && !spin->Focused()) ShowAndFocus(spin);
    // Painting left over from the case before is flushed here, so the region is empty when the
    // step begins.
    test_support::PumpFor(30);
    ASSERT_EQ(InvalidPart(spin), "");
    // Cleared after the focusing and pumping above, so events from those do not mix with the
    // step's own.
    steps.Events.clear();
    if (c.ByKey)
      PressUp(spin);
    else
      EXPECT_TRUE(spin->DoSpin(cxSpinForward));
    ++expected;
    // No pump may run between the step and InvalidPart below: painting would empty the update
    // region and hide a needless repaint.
    EXPECT_EQ(Text(spin), String(std::to_wstring(expected)));
    EXPECT_EQ(steps.Events, String(c.Events));
    // A key draws its button pressed and released: those two buttons repaint, nothing else.
    if (!c.ByKey) {
      EXPECT_EQ(InvalidPart(spin), "") << "a step moves no part of the editor's view";
    }
  }
  // Leaving takes the number spun to as the value, once.
  steps.Events.clear();
  Other->SetFocus();
  test_support::PumpFor(60);
  EXPECT_EQ(spin->EditValue().AsInt64(), expected);
  EXPECT_EQ(steps.Events, String(L"value;"));
}

TEST_F(TSpinFixture, AHeldButtonStepsAtOnceThenOnEachTickUntilReleased) {
  auto* spin = NewSpin();
  ShowAndFocus(spin);
  Log.Changes = 0;
  pointer_test::MoveTo(ButtonCentre(spin, cxSpinForward));
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  // Frozen straight after the press, before anything else pumps, so that the 400 ms delay cannot
  // run out on its own and add a step.
  Freeze(spin->SpinTimer());
  EXPECT_EQ(Text(spin), L"1") << "one step at the press";
  // The pointer is kept over the next ticks: their interval is read from the same timer object as
  // it goes from 400 to 100. After the pointer has left and come back SpinTimer() is asked again.
  TcxTimer* timer = spin->SpinTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Interval(), 400u) << "the first repeat waits 400 ms";
  Tick(spin);
  EXPECT_EQ(Text(spin), L"2");
  EXPECT_EQ(timer->Interval(), 100u) << "then every 100 ms";
  Tick(spin);
  Tick(spin);
  EXPECT_EQ(Text(spin), L"4");
  // Off the button the ticks step nothing.
  pointer_test::MoveTo(spin->ClientToScreen(TPoint{20, 10}));
  ASSERT_NE(spin->SpinTimer(), nullptr) << "the pointer still holds the button";
  Tick(spin);
  EXPECT_EQ(Text(spin), L"4");
  pointer_test::MoveTo(ButtonCentre(spin, cxSpinForward));
  Freeze(spin->SpinTimer());
  // Coming back counts like a new press: 4 goes to 5 without a tick.
  EXPECT_EQ(Text(spin), L"5") << "back on the button it steps again";
  ASSERT_NE(spin->SpinTimer(), nullptr);
  EXPECT_EQ(spin->SpinTimer()->Interval(), 400u) << "and waits the first delay again";
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(spin->SpinTimer(), nullptr) << "releasing stops the repeat";
  // The count is taken after the release, so a later change of any kind would show as a
  // difference.
  const int steps = Log.Changes;
  // No timer is left whose id could be used, so a stray tick with id 0 is posted. It must not step
  // the editor.
  PostMessageW(GetTimerWindow()->Handle(), WM_TIMER, 0, 0);
  test_support::PumpFor(30);
  EXPECT_EQ(Log.Changes, steps);
  // The decrement button below steps back; a key stops a held button.
  pointer_test::MoveTo(ButtonCentre(spin, cxSpinBackward));
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  Freeze(spin->SpinTimer());
  EXPECT_NE(spin->SpinTimer(), nullptr);
  // One step down from 5 at the press; the Left key that follows stops the repeat without changing
  // the 4.
  EXPECT_EQ(Text(spin), L"4");
  test_support::Type({VK_LEFT});
  EXPECT_EQ(spin->SpinTimer(), nullptr) << "a key that is no spin key stops the repeat";
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Text(spin), L"4");
}

TEST_F(TSpinFixture, TypedCharactersAreFilteredByTheValueType) {
  auto* spin = NewSpin();
  ShowAndFocus(spin);
  // With everything selected the first accepted character replaces the text. The refused letter
  // leaves the selection alone, so "-12" still replaces the 0 and is not added to it.
  spin->SelectWholeText();
  TypeChars(L"x");
  EXPECT_EQ(GBeeps, 1) << "a letter is refused with one beep";
  EXPECT_EQ(Text(spin), L"0");
  TypeChars(L"-12");
  EXPECT_EQ(Text(spin), L"-12");
  EXPECT_TRUE(spin->TextTyped());
  EXPECT_EQ(spin->Value().AsInt64(), -12) << "while typed, the text is the value";
  TypeChars(L".");
  EXPECT_EQ(GBeeps, 2) << "integers take no decimal separator";
  spin->SelectWholeText();
  TypeChars(L"1e3");
  EXPECT_EQ(Text(spin), L"1e3") << "an exponent is typed, though integers do not read it";
  // With this set, a text that cannot be read raises an error, which lets the test see the reason.
  // The catch is written out because the message is checked as well as the type.
  spin->Properties()->SetExceptionOnInvalidInput(true);
  try {
    spin->ValidateEdit(true);
    ADD_FAILURE() << "\"1e3\" is no integer";
  } catch (const EcxEditError& e) {
    EXPECT_EQ(e.Message(), L"Invalid numeric value");
  }
  // Doubles take ',' and '.' as the locale's decimal separator.
  const TFormatSettings saved = FormatSettings();
  FormatSettings().DecimalSeparator = L',';
  spin->Properties()->SetExceptionOnInvalidInput(false);
  spin->Properties()->SetValueType(vtFloat);
  spin->SelectWholeText();
  // The point is typed although the separator is now a comma: the filter swaps it, so the text
  // becomes "2,5" and reads as 2.5.
  TypeChars(L"2.5");
  EXPECT_EQ(Text(spin), L"2,5");
  EXPECT_DOUBLE_EQ(spin->Value().AsDouble(), 2.5);
  FormatSettings() = saved;
}

TEST_F(TSpinFixture, LeavingClampsOrRefusesTheTypedNumber) {
  auto* spin = NewSpin();
  Bounds(spin, 0, 10);
  ShowAndFocus(spin);
  spin->SelectWholeText();
  TypeChars(L"50");
  Other->SetFocus();
  test_support::PumpFor(60);
  EXPECT_EQ(Text(spin), L"10") << "a number above Max becomes Max";
  EXPECT_EQ(spin->EditValue().AsInt64(), 10);

  spin->SetFocus();
  test_support::PumpFor(60);
  spin->SelectWholeText();
  // The minus passes the filter, since it may begin a number, but alone it cannot be read as one.
  // The check on leaving therefore finds the fault and not the typing.
  TypeChars(L"-");
  Other->SetFocus();
  test_support::PumpFor(60);
  EXPECT_TRUE(spin->Focused()) << "a lone minus is refused silently: the editor keeps the focus";
  EXPECT_EQ(Text(spin), L"-");

  // The same 50 that was quietly brought down to 10 above now raises an error: this setting turns
  // clamping into refusal.
  spin->Properties()->SetExceptionOnInvalidInput(true);
  spin->SelectWholeText();
  TypeChars(L"50");
  try {
    spin->ValidateEdit(true);
    ADD_FAILURE() << "50 lies above Max";
  } catch (const EcxEditError& e) {
    EXPECT_EQ(e.Message(), L"Value out of bounds");
  }
}

TEST_F(TSpinFixture, ValuesAreTakenOnlyAsNumbersOfTheValueType) {
  auto* spin = NewSpin();
  spin->SetValue(Variant(7));
  // SetValue takes nothing it would have to convert to the value type. SetEditValue below is
  // looser and does convert, for example from a string.
  for (const Variant& refused : {Variant(L"8"), Variant::Null(), Variant(1.5)}) spin->SetValue(refused);
  EXPECT_EQ(spin->Value().AsInt64(), 7) << "a string, Null or a fraction of an integer changes nothing";
  // The dollar sign marks hexadecimal in the runtime's number format, so "$10" is 1 * 16 + 0 = 16.
  spin->SetEditValue(Variant(L"$10"));
  EXPECT_EQ(spin->Value().AsInt64(), 16) << "the runtime's integer conversion reads hexadecimal";
  Bounds(spin, 5, 10);
  spin->SetEditValue(Variant(L""));
  EXPECT_EQ(spin->Value().AsInt64(), 5) << "an empty value reads as 0 brought inside the bounds";
  // OnGetValue turns a word into a number and lets any character be typed.
  spin->Properties()->OnGetValue = TcxSpinEditGetValueEvent(&Log, &TSpinLog::GetTen);
  // A letter was refused by the filter for integers; with the event assigned it has to pass,
  // because only the handler can tell which words make sense.
  EXPECT_TRUE(spin->IsValidCharForData(L't'));
  String error;
  Variant value;
  EXPECT_TRUE(spin->DisplayTextToValue(Variant(L"ten"), false, error, value));
  EXPECT_EQ(value.AsInt64(), 10);
}

TEST_F(TSpinFixture, WithoutCanEditOnlySpinningChangesTheValue) {
  auto* spin = NewSpin();
  spin->Properties()->SetCanEdit(false);
  ShowAndFocus(spin);
  spin->SelectWholeText();
  TypeChars(L"7");
  // Backspace also arrives as a character and so meets the filter that beeps. Delete exists only
  // as a key press and takes another path, which is why it adds no beep.
  test_support::Type({VK_BACK});
  test_support::Type({VK_DELETE});
  EXPECT_EQ(Text(spin), L"0");
  EXPECT_EQ(GBeeps, 2) << "a digit and Backspace beep; Delete is dropped quietly";
  test_support::Type({VK_UP});
  EXPECT_EQ(Text(spin), L"1");
}

TEST_F(TSpinFixture, FormTextKeepsAZeroStepAndTheValue) {
  // A step of 0 has its own entries in form text, ZeroIncrement and ZeroLargeIncrement. The False
  // here is deliberate: the entry's presence counts and not its value.
  const wchar_t* const text =
      L"object HostForm: THostForm\n"
      L"  Left = 0\n"
      L"  Top = 0\n"
      L"  object Spin1: TcxSpinEdit\n"
      L"    Left = 8\n"
      L"    Top = 8\n"
      L"    Properties.Increment = 2.5\n"
      L"    Properties.MaxValue = 20\n"
      L"    Properties.SpinButtons.Position = sbpHorzRight\n"
      L"    Properties.ValueType = vtFloat\n"
      L"    Properties.ZeroLargeIncrement = False\n"
      L"    Value = 7\n"
      L"  end\n"
      L"end\n";
  // Turns form text into its binary form and loads it into a new form, which the caller owns
  // through the unique_ptr.
  auto read = [](const String& AText) {
    std::unique_ptr<THostForm> form(TCustomForm::Create<THostForm>(nullptr));
    TStringStream in(FormTextToBinary(AText));
    ReadComponentFromStream(&in, form.get());
    return form;
  };
  std::unique_ptr<THostForm> form = read(text);
  auto* spin = dynamic_cast<TcxSpinEdit*>(form->FindComponent(L"Spin1"));
  ASSERT_NE(spin, nullptr);
  TcxSpinEditProperties* p = spin->Properties();
  EXPECT_EQ(p->Increment(), 2.5);
  EXPECT_EQ(p->LargeIncrement(), 0) << "the entry means a zero step whatever boolean it holds";
  EXPECT_EQ(p->MaxValue(), 20);
  EXPECT_EQ(p->SpinButtons()->Position(), sbpHorzRight);
  EXPECT_EQ(p->ValueType(), vtFloat);
  EXPECT_DOUBLE_EQ(spin->Value().AsDouble(), 7);
  // Both steps are now 0, so both zero entries have to be written. The one that was read as False
  // comes back out as True.
  p->SetIncrement(0);
  TMemoryStream out;
  WriteComponentToStream(&out, form.get());
  // The string is built with an explicit length, since the binary form may contain zero bytes that
  // would otherwise cut it short.
  const String written = FormBinaryToText(std::string(static_cast<const char*>(out.Memory()), size_t(out.Size())));
  for (const wchar_t* line : {L"Properties.ZeroIncrement = True", L"Properties.ZeroLargeIncrement = True",
                              L"Properties.ValueType = vtFloat", L"Value = 7"})
    EXPECT_NE(written.find(line), String::npos) << UTF8Encode(line) << "\n" << UTF8Encode(written);
  std::unique_ptr<THostForm> again = read(written);
  // Reading the written text again shows that the 0 survives and does not fall back to the default
  // step.
  EXPECT_EQ(dynamic_cast<TcxSpinEdit*>(again->FindComponent(L"Spin1"))->Properties()->Increment(), 0);
}

TEST_F(TSpinFixture, ButtonsTakeTheirPlacesInTheThreeLayouts) {
  auto* vert = NewSpin(10, 140);
  auto* right = NewSpin(40, 140);
  auto* sides = NewSpin(70, 140);
  right->Properties()->SpinButtons()->SetPosition(sbpHorzRight);
  sides->Properties()->SpinButtons()->SetPosition(sbpHorzLeftRight);
  // The vertical editor is left with its plain pair, so the delimiter and the equal heights are
  // checked without the fast buttons.
  for (TcxSpinEdit* s : {right, sides}) s->Properties()->SpinButtons()->SetShowFastButtons(true);
  Form->Show();
  test_support::PumpFor(60);
  // Bounds are relative to the editor they belong to, so the comparisons below always stay within
  // one editor.
  auto bounds = [](TcxSpinEdit* S, int AKind) { return S->EditViewInfo()->Button(AKind)->Bounds; };
  // The vertical pair: increment above decrement, one column.
  const TRect up = bounds(vert, cxSpinForward), down = bounds(vert, cxSpinBackward);
  EXPECT_EQ(up.Left, down.Left);
  EXPECT_EQ(up.Right, down.Right);
  EXPECT_LE(up.Bottom, down.Top);
  const bool themed = vert->Style()->LookAndFeel()->NativeStyle() && CanUseThemeKind(totSpin);
  if (themed) {
    EXPECT_EQ(down.Top - up.Bottom, 1) << "a delimiter between themed buttons";
    // One pixel of difference is allowed, because an odd height cannot be shared equally between
    // the two buttons.
    EXPECT_LE(std::abs((up.Bottom - up.Top) - (down.Bottom - down.Top)), 1);
  } else {
    const int A = static_cast<TcxSpinEditViewInfo*>(right->EditViewInfo())->ArrowSize;
    // The width follows from the arrow: an ArrowSize of 3, for example, gives 4 * 3 - 3 = 9
    // pixels.
    EXPECT_EQ(bounds(right, cxSpinBackward).Right - bounds(right, cxSpinBackward).Left, 4 * A - 3)
        << "a plain horizontal button is 4A - 3 wide";
  }
  // Right: text, large decrement, decrement, increment, large increment.
  EXPECT_LE(bounds(right, cxSpinFastBackward).Right, bounds(right, cxSpinBackward).Left);
  EXPECT_LE(bounds(right, cxSpinBackward).Right, bounds(right, cxSpinForward).Left);
  EXPECT_LE(bounds(right, cxSpinForward).Right, bounds(right, cxSpinFastForward).Left);
  // Both sides: large decrement, decrement, the text, increment, large increment.
  EXPECT_LT(bounds(sides, cxSpinFastBackward).Left, bounds(sides, cxSpinBackward).Left);
  const TRect text = sides->EditViewInfo()->ClientRect;
  EXPECT_LE(bounds(sides, cxSpinBackward).Right, text.Left);
  EXPECT_LE(text.Right, bounds(sides, cxSpinForward).Left);
  EXPECT_LT(bounds(sides, cxSpinForward).Left, bounds(sides, cxSpinFastForward).Left);
}

// A skin that fills its edit buttons and notes which kind each one is.
class TSpinSkinPainter : public TcxStandardLookAndFeelPainter {
  VAMIRE_CLASS(TSpinSkinPainter, TcxStandardLookAndFeelPainter)
 public:
  static TSpinSkinPainter* Get() {
    // One shared painter: the registry is given this object and the test reads Kinds from the same
    // one. The private constructor keeps others from being made outside the class.
    static TSpinSkinPainter painter;
    return &painter;
  }
  static constexpr const wchar_t* Name = L"SpinRecorder";
  // The height of 18 goes into the button width checked in the test below.
  TSize GetFixedEditButtonSize() const override { return TSize{16, 18}; }
  void PaintEditButton(TcxCanvas* ACanvas, const TRect& R, TcxEditBtnKind AKind, TcxButtonState,
                       TcxEditBtnPosition) const override {
    Kinds.push_back(AKind);
    ACanvas->FillRect(R, clTeal);
  }
  // Mutable because painting is a const method and still has to note what it drew.
  mutable std::vector<TcxEditBtnKind> Kinds;

 private:
  TSpinSkinPainter() = default;
};

TEST_F(TSpinFixture, ASkinDrawsSpinButtonsOfTheirKindsAndSizes) {
  // The skin must be registered before an editor is given its name. It is taken out again at the
  // end, after the editors that used it have been deleted.
  ExtendedStylePainterRegistry()->Register(TSpinSkinPainter::Name, TSpinSkinPainter::Get(), nullptr);
  struct TCase {
    TcxSpinEditButtonsPosition Position;
    TcxEditBtnKind Down, Up;
  } cases[] = {{sbpVert, cxbkSpinDownBtn, cxbkSpinUpBtn}, {sbpHorzRight, cxbkSpinLeftBtn, cxbkSpinRightBtn}};
  Form->Show();
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Position));
    auto* spin = NewSpin();
    spin->Properties()->SpinButtons()->SetPosition(c.Position);
    // The native style is switched off so that the skin gets to draw the buttons and not the
    // system theme.
    spin->Style()->LookAndFeel()->SetNativeStyle(false);
    spin->Style()->LookAndFeel()->SetSkinName(TSpinSkinPainter::Name);
    // Emptied for each position, so kinds drawn for the previous editor cannot satisfy this one's
    // checks.
    TSpinSkinPainter::Get()->Kinds.clear();
    spin->Invalidate();
    test_support::PumpFor(60);
    const std::vector<TcxEditBtnKind>& kinds = TSpinSkinPainter::Get()->Kinds;
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), c.Down), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), c.Up), kinds.end());
    if (c.Position == sbpHorzRight) {
      const TRect b = spin->EditViewInfo()->Button(cxSpinBackward)->Bounds;
      const int A = static_cast<TcxSpinEditViewInfo*>(spin->EditViewInfo())->ArrowSize;
      // 18 / 2 is 9, and the arrow is added: with an ArrowSize of 3 the button would be 12 wide.
      EXPECT_EQ(b.Right - b.Left, 18 / 2 + A) << "a skinned horizontal button is E div 2 + A wide";
    }
    delete spin;
  }
  ExtendedStylePainterRegistry()->Unregister(TSpinSkinPainter::Name);
}

// The flat looks' lines, read off the screen at the middle of each side of
// each button: a line where the button faces the text or another button,
// the button's own fill along the editor's border.
uint32_t Rgb(TColor C) {
  // A COLORREF keeps red in its lowest byte, while these values keep it in the highest of the
  // three. 0x112233 as a COLORREF has red 0x33 and becomes 0x332211. ColorToRGB first resolves
  // system colours such as clBtnShadow.
  const COLORREF c = ColorToRGB(C);
  return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

struct TSideColors {
  uint32_t Sides[4];  // left, top, right, bottom
};

// The capture covers the form's client area, so the editor's position is added to the button's
// bounds. Right and bottom lie just outside the button, hence the - 1. Reading at the middle of a
// side keeps clear of the corners, where lines of two sides meet.
TSideColors SidesOf(const vamire_test::Capture& AShot, TcxSpinEdit* ASpin, int AKind) {
  const TRect b = ASpin->EditViewInfo()->Button(AKind)->Bounds;
  const int x = ASpin->Left(), y = ASpin->Top(), mx = x + (b.Left + b.Right) / 2, my = y + (b.Top + b.Bottom) / 2;
  return {{AShot.At(x + b.Left, my), AShot.At(mx, y + b.Top), AShot.At(x + b.Right - 1, my),
           AShot.At(mx, y + b.Bottom - 1)}};
}

TEST_F(TSpinFixture, FlatButtonsDrawTheirLinesOnlyTowardTheTextAndEachOther) {
  struct TLayout {
    TcxSpinEditButtonsPosition Position;
    bool Fast;
  } layouts[] = {{sbpVert, false}, {sbpVert, true}, {sbpHorzRight, true}, {sbpHorzLeftRight, true}};
  struct TLook {
    TcxEditBorderStyle Border;
    TcxEditButtonStyle Expected;
  } looks[] = {{ebsSingle, btsHotFlat}, {ebsUltraFlat, btsUltraFlat}};
  Form->SetClientWidth(420);
  // Filled look by look and, within a look, layout by layout. The checking loops below walk in the
  // same order and depend on it to pair each editor with its settings.
  std::vector<TcxSpinEdit*> spins;
  int top = 10;
  for (const TLook& look : looks)
    for (const TLayout& layout : layouts) {
      auto* spin = NewSpin(top, 180);
      spin->Style()->LookAndFeel()->SetNativeStyle(false);
      spin->Style()->SetBorderStyle(TcxContainerBorderStyle(look.Border));
      spin->Properties()->SpinButtons()->SetPosition(layout.Position);
      spin->Properties()->SpinButtons()->SetShowFastButtons(layout.Fast);
      spin->SetValue(Variant(top));
      spins.push_back(spin);
      top += 28;
    }
  // The eight editors, 28 apart from 10, end with top at 234. The form is made tall enough for
  // them, and the other control is moved below them so it covers none.
  Form->SetClientHeight(top + 40);
  Other->SetTop(top + 10);
  Form->Show();
  // The pointer rests right of and below the editors, so no button is lit in the first capture.
  pointer_test::MoveTo(Form->ClientToScreen(TPoint{410, top + 30}));
  test_support::PumpFor(150);
  const vamire_test::Capture shot = vamire_test::CaptureClient(Form->Handle());
  const uint32_t shadow = Rgb(clBtnShadow), face = Rgb(clBtnFace);
  // In the same order as TSideColors: left, top, right, bottom. One index serves both arrays.
  constexpr unsigned kSide[4] = {cxEditBorderLeft, cxEditBorderTop, cxEditBorderRight, cxEditBorderBottom};
  size_t n = 0;
  for (const TLook& look : looks)
    for (const TLayout& layout : layouts) {
      TcxSpinEdit* spin = spins[n++];
      SCOPED_TRACE(testing::Message() << "border " << int(look.Border) << " position " << int(layout.Position)
                                      << " fast " << layout.Fast);
      for (int kind = 0; kind < spin->EditViewInfo()->ButtonCount(); ++kind) {
        ASSERT_EQ(spin->EditViewInfo()->Button(kind)->Style, look.Expected);
        // Says which sides of this button face the text and which face another button; the two
        // masks are tested side by side below.
        const TcxSpinButtonSides sides = SpinButtonBorderSides(kind, layout.Position, layout.Fast);
        const TSideColors colors = SidesOf(shot, spin, kind);
        for (int side = 0; side < 4; ++side) {
          SCOPED_TRACE(testing::Message() << "kind " << kind << " side " << side);
          const bool toText = sides.Text & kSide[side], toButton = sides.Neighbours & kSide[side];
          const bool rightOrBelow = kSide[side] == cxEditBorderRight || kSide[side] == cxEditBorderBottom;
          // Hot-flat: one shadow line toward the text and between two buttons.
          const bool shadowLine = look.Expected == btsHotFlat && (toText || (toButton && rightOrBelow));
          EXPECT_EQ(colors.Sides[side], shadowLine ? shadow : face);
        }
      }
    }
  // A lit ultra-flat button is outlined toward the text and its neighbours only.
  TcxSpinEdit* ultra = spins[std::size(layouts) + 2];  // sbpHorzRight with fast buttons
  pointer_test::MoveTo(ButtonCentre(ultra, cxSpinBackward));
  test_support::PumpFor(150);
  ASSERT_EQ(ultra->EditViewInfo()->Button(cxSpinBackward)->State, ebsSelected);
  // A fresh capture is needed, since the first was taken before the button was lit.
  const TSideColors lit = SidesOf(vamire_test::CaptureClient(Form->Handle()), ultra, cxSpinBackward);
  const uint32_t highlight = Rgb(clHighlight), fill = Rgb(GetEditButtonHighlightColor(false, false));
  // This button stands between the large decrement on its left and the increment on its right, so
  // both of these sides are outlined.
  EXPECT_EQ(lit.Sides[0], highlight);
  EXPECT_EQ(lit.Sides[2], highlight);
  EXPECT_EQ(lit.Sides[1], fill) << "the editor's border lies above";
  EXPECT_EQ(lit.Sides[3], fill) << "the editor's border lies below";
  const std::wstring prefix = vamire_test::InThemedPrefix() ? L"themed" : L"plain";
  EXPECT_TRUE(vamire_test::CaptureClient(Form->Handle()).SavePng(L"editors_spinedit_flat_" + prefix + L".png"));
}

// The blank columns from X rightwards before the first dark (text) pixel of
// the editor's text rows, read off the screen.
int BlankColumnsBeforeText(const vamire_test::Capture& AShot, TcxSpinEdit* ASpin, int X) {
  // Scans column by column from X, so the first hit is the leftmost dark pixel. Dark means that
  // the three channels add up to less than 300: black gives 0, while a middle grey of 128 gives
  // 384 and is passed over. Without a hit the result is -1, which fails the callers' lower limits.
  const TRect client = ASpin->EditViewInfo()->ClientRect;
  for (int x = X; x < client.Right; ++x)
    for (int y = client.Top; y < client.Bottom; ++y) {
      const uint32_t p = AShot.At(ASpin->Left() + x, ASpin->Top() + y);
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 100) return x - X;
    }
  return -1;
}

// With buttons on both sides the text keeps clear of those on its left, more
// than of a plain border (a button is no border line: text a pixel or two
// after it reads as part of the arrow), and so does the caret.
TEST_F(TSpinFixture, TextKeepsClearOfTheButtonsOnItsLeft) {
  auto* plain = NewSpin(10, 180);
  auto* sides = NewSpin(40, 180);
  auto* fast = NewSpin(70, 180);
  for (TcxSpinEdit* s : {sides, fast}) s->Properties()->SpinButtons()->SetPosition(sbpHorzLeftRight);
  fast->Properties()->SpinButtons()->SetShowFastButtons(true);
  // The same text in all three editors, so the gaps are measured up to the same first character.
  for (TcxSpinEdit* s : {plain, sides, fast}) s->SetValue(Variant(-1000));
  Form->Show();
  pointer_test::MoveTo(Form->ClientToScreen(TPoint{400, 250}));
  test_support::PumpFor(150);
  const vamire_test::Capture shot = vamire_test::CaptureClient(Form->Handle());
  // The yardstick: this editor has its buttons on the right, so its text starts next to the border
  // and the blank is counted from there.
  const int borderGap = BlankColumnsBeforeText(shot, plain, plain->EditViewInfo()->BorderRect.Left);
  ASSERT_GT(borderGap, 0);
  for (TcxSpinEdit* s : {sides, fast}) {
    SCOPED_TRACE(s == fast ? "with fast buttons" : "without fast buttons");
    // The decrement button is the one nearest the text on the left, with or without the fast
    // buttons, so the gap is counted from its right edge.
    const int gap = BlankColumnsBeforeText(shot, s, s->EditViewInfo()->Button(cxSpinBackward)->Bounds.Right);
    EXPECT_GE(gap, 4);
    EXPECT_GT(gap, borderGap);
  }
  // Focused, the caret at the start.
  ShowAndFocus(sides);
  // Moves the caret in front of the first character, where it may be the first dark column. That
  // is why the limit below is 3 and not the 4 asked of the text.
  sides->SetSelStart(0);
  test_support::PumpFor(60);
  const vamire_test::Capture focused = vamire_test::CaptureClient(Form->Handle());
  const TRect button = sides->EditViewInfo()->Button(cxSpinBackward)->Bounds;
  EXPECT_GE(BlankColumnsBeforeText(focused, sides, button.Right), 3) << "the caret too stands clear";
}

TEST_F(TSpinFixture, GalleryOfLayoutsAndStatesIsCaptured) {
  Form->SetClientWidth(420);
  // Covers the three layouts, with and without fast buttons in the vertical one, and a disabled
  // editor last.
  struct TRow {
    TcxSpinEditButtonsPosition Position;
    bool Fast, Enabled;
    int Value;
  } rows[] = {{sbpVert, false, true, 42}, {sbpVert, true, true, 7},   {sbpHorzRight, true, true, -3},
              {sbpHorzLeftRight, true, true, 1000}, {sbpVert, false, false, 5}};
  int top = 10;
  for (const TRow& r : rows) {
    auto* spin = NewSpin(top, 180);
    spin->Properties()->SpinButtons()->SetPosition(r.Position);
    spin->Properties()->SpinButtons()->SetShowFastButtons(r.Fast);
    spin->SetValue(Variant(r.Value));
    spin->SetEnabled(r.Enabled);
    top += 34;
  }
  Form->Show();
  test_support::PumpFor(150);
  const vamire_test::Capture shot = vamire_test::CaptureClient(Form->Handle());
  // The pixel at 400, 5 is bare form, right of the editors, which end at 190. More than 1000
  // pixels of another colour show that the editors were really drawn before the picture is saved.
  EXPECT_GT(shot.CountNot(shot.At(400, 5)), 1000u);
  // The prefix keeps the pictures of a themed and a plain run apart, so one does not overwrite the
  // other.
  const std::wstring prefix = vamire_test::InThemedPrefix() ? L"themed" : L"plain";
  EXPECT_TRUE(shot.SavePng(L"editors_spinedit_" + prefix + L".png"));
}

}  // namespace
