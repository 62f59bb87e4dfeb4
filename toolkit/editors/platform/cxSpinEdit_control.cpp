// The spin editor control: stepping by buttons, keys and the wheel, the repeat
// timer of a held button, and the typed text read as a number.
#include "FocusRead.h"
#include "cxContainer_pointer.h"
#include "cxEditConsts.h"
#include "cxSpinEdit_win.h"
#include "cxVariants.h"
#include "Sleep.h"

#include <optional>

namespace {

// SpinTimerTick knows the first tick by the timer still having this interval, so StartSpinTimer
// must set exactly this value.
constexpr unsigned kRepeatDelay = 400;
constexpr unsigned kRepeatInterval = 100;

bool IsSpinKey(uint16_t Key) { return Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT; }

// The default branch stands for VK_NEXT, so a caller has to pass IsSpinKey first; any other key
// would come out as a fast step backward.
int SpinKindOfKey(uint16_t Key) {
  switch (Key) {
    case VK_UP: return cxSpinForward;
    case VK_DOWN: return cxSpinBackward;
    case VK_PRIOR: return cxSpinFastForward;
    default: return cxSpinFastBackward;
  }
}

// A Boolean is refused here, so True is not taken as a number to step from or to store.
bool IsNumber(const Variant& V) { return IsNumericVariant(V) && V.VarType() != varBoolean; }

}  // namespace

TcxCustomSpinEdit::TcxCustomSpinEdit(TComponent* AOwner, TClass APropertiesClass)
    : TcxSpinEditBase(AOwner, APropertiesClass) {
  AssignEditValueWithClick(Variant(0));
  // 0 means that no key holds a button. HandleEditKey stores the step kind plus one, which keeps a
  // kind of 0 apart from none.
  FKeyPressedButton = 0;
}

TcxCustomSpinEdit::~TcxCustomSpinEdit() {
  delete FSpinTimer;
  FSpinTimer = nullptr;
}

// --- Value ----------------------------------------------------------------------------------
double TcxCustomSpinEdit::GetSpinIncrement(int AKind) { return ActiveSpinProperties()->Range().GetSpinIncrement(AKind); }

Variant TcxCustomSpinEdit::GetValue() { return ValueWhen(Focused()); }

// With the focus the number comes from the text if the user typed it, else from FInternalValue;
// without the focus it comes from the stored edit value, read as a number when it is a string.
// Whatever yields no number falls back to 0 brought within the bounds. The caller passes the focus
// so that one step can work from a single answer. Parsing typed text may raise EcxEditError, which
// DoLookupCompletion catches.
Variant TcxCustomSpinEdit::ValueWhen(bool AFocused) {
  TcxCustomSpinEditProperties* properties = ActiveSpinProperties();
  Variant value;
  if (AFocused) {
    if (FTextTyped)
      DisplayToEditValue(Variant(GetDisplayText()), value, true);
    else
      value = FInternalValue;
    // Needed even after a successful conversion: an empty text is accepted and may give Null.
    if (!IsNumber(value)) value = properties->ClampToBounds(Variant(0));
  } else {
    const Variant stored = CopyEditValue();
    if (IsNumber(stored)) {
      value = stored;
    } else if (VarIsStr(stored) && !VarToStr(stored).empty()) {
      if (!properties->TextToNumber(VarToStr(stored), value)) value = properties->ClampToBounds(Variant(0));
    } else {
      value = properties->ClampToBounds(Variant(0));
    }
  }
  return properties->ToValueType(value);
}

// A value that is no number, or that ToEditNumber refuses, is dropped without an error and the
// edit value stays as it was.
void TcxCustomSpinEdit::WriteValue(const Variant& AValue) {
  if (!IsNumber(AValue)) return;
  Variant value = AValue;
  if (ActiveSpinProperties()->ToEditNumber(value)) AssignEditValueWithClick(value);
}

String TcxCustomSpinEdit::ValueToDisplayText(const Variant& AValue) { return DisplayTextWhen(AValue, Focused()); }

String TcxCustomSpinEdit::DisplayTextWhen(const Variant& AValue, bool AFocused) {
  Variant display;
  ActiveProperties()->PrepareDisplayValue(AValue, display, AFocused);
  return VarToStr(display);
}

void TcxCustomSpinEdit::SetInternalValue(const Variant& AValue) {
  FInternalValue = ActiveSpinProperties()->ToValueType(AValue);
}

// The handler may sit on the editor's own properties or on the active ones, which can come from a
// repository item.
bool TcxCustomSpinEdit::HasOnGetValue() {
  if (static_cast<TcxCustomSpinEditProperties*>(Properties())->OnGetValue) return true;
  return bool(ActiveSpinProperties()->OnGetValue);
}

// The editor's own handler runs first. With a repository item the active properties' handler
// follows and receives the value, error text and error flag as the first one left them.
void TcxCustomSpinEdit::DoGetValue(const Variant& ADisplayValue, Variant& AValue, String& AErrorText, bool& AError) {
  const String text = VarToStr(ADisplayValue);
  auto* own = static_cast<TcxCustomSpinEditProperties*>(Properties());
  if (own->OnGetValue) own->OnGetValue(this, text, AValue, AErrorText, AError);
  if (RepositoryItem() && ActiveSpinProperties()->OnGetValue)
    ActiveSpinProperties()->OnGetValue(this, text, AValue, AErrorText, AError);
}

// Reads a text as a number of the editor's value type. An empty text succeeds at once, without
// asking the handlers. For a text that is no number, OnGetValue may supply the value; if the error
// stays, the call either raises or returns false with the last known number in AValue.
bool TcxCustomSpinEdit::DisplayTextToValue(const Variant& ADisplayValue, bool ARaiseOnError, String& AErrorText,
                                           Variant& AValue) {
  TcxCustomSpinEditProperties* properties = ActiveSpinProperties();
  AErrorText.clear();
  AValue = Variant();
  if (VarIsStr(ADisplayValue) && VarToStr(ADisplayValue).empty()) {
    IcxEditDefaultValuesProvider* provider = properties->DefaultValuesProvider();
    // An empty text means Null unless the provider treats it as zero, and then the zero still has
    // to lie within the bounds.
    AValue = provider && provider->TreatsEmptyAsZero() ? properties->ClampToBounds(Variant(0)) : Variant::Null();
    return true;
  }
  bool error = !properties->TextToNumber(VarToStr(ADisplayValue), AValue);
  if (error) {
    if (HasOnGetValue()) {
      try {
        // The error flag goes in as true. A handler that clears it has its AValue accepted and
        // converted below like a parsed number.
        DoGetValue(ADisplayValue, AValue, AErrorText, error);
      } catch (const Exception& e) {
        // An exception from a handler passes on unchanged when the caller wants errors raised;
        // otherwise its message becomes the error text.
        if (ARaiseOnError) throw;
        AErrorText = e.Message();
        return false;
      }
    }
    if (error) {
      if (AErrorText.empty()) AErrorText = LoadResString(&cxSSpinEditInvalidNumericValue);
      // With ExceptionOnInvalidInput off even a handler's own text is cleared, so the caller sees
      // a failure without a message and the last number takes the place of the input.
      if (!properties->ExceptionOnInvalidInput()) AErrorText.clear();
      if (ARaiseOnError && properties->ExceptionOnInvalidInput()) throw EcxEditError(AErrorText);
      AValue = FInternalValue;
      return false;
    }
  }
  AValue = properties->ToValueType(AValue);
  return true;
}

// The result is not checked: when a bad text raises nothing, AEditValue already holds the last
// valid number.
void TcxCustomSpinEdit::DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool) {
  String errorText;
  DisplayTextToValue(ADisplayValue, true, errorText, AEditValue);
}

void TcxCustomSpinEdit::UpdateDisplayFromValue() {
  TcxCustomSpinEditProperties* properties = ActiveSpinProperties();
  // Keeps FInternalValue in step with the edit value. A value that is no number, such as Null,
  // leaves the number at 0 within the bounds, so stepping always has a start.
  Variant value = CopyEditValue();
  if (properties->ToEditNumber(value))
    FInternalValue = value;
  else
    FInternalValue = properties->ToValueType(properties->ClampToBounds(Variant(0)));
  inherited::UpdateDisplayFromValue();
}

void TcxCustomSpinEdit::UpdateValueFromDisplay() {
  // The inherited call has to come first: it takes the text into the edit value, which is then
  // copied to FInternalValue.
  inherited::UpdateValueFromDisplay();
  SetInternalValue(CopyEditValue());
}

// --- Stepping -------------------------------------------------------------------------------
bool TcxCustomSpinEdit::CalcNewValue(int AKind, Variant& ANewValue) { return CalcNewValueWhen(AKind, ANewValue, Focused()); }

// False means there is no step to make, and ANewValue is then left untouched.
bool TcxCustomSpinEdit::CalcNewValueWhen(int AKind, Variant& ANewValue, bool AFocused) {
  const TcxSpinEditRange range = ActiveSpinProperties()->Range();
  TcxSpinNumber next;
  if (!range.CalcNewValue(SpinNumberOfVariant(ValueWhen(AFocused), range), AKind, next)) return false;
  ANewValue = SpinNumberToVariant(next);
  return true;
}

// One step for buttons, keys and the wheel. The new number goes to FInternalValue and its text to
// the display; the edit value follows at once only without the focus or with ImmediatePost.
// Returns true only when the displayed text changed.
bool TcxCustomSpinEdit::DoSpin(int AKind) {
  TcxCustomSpinEditProperties* properties = ActiveSpinProperties();
  bool changed = false;
  LockChangeEvents(true);
  try {
    // Asking the platform for the focus costs a round trip: once a step is
    // enough (a focus message to the editor would make it ask again).
    const TFocusReadScope focus;
    // The new text refreshes the view at the pointer: when it is known to be
    // off the editor, the cursor and the keys (five round trips) are not read.
    std::optional<TcxKnownPointerScope> offTheEditor;
    if (PointerKnownOff()) offTheEditor.emplace(this, TPoint{-1, -1}, TShiftState{});
    const bool focused = Focused();
    Variant newValue;
    // DoEditing is asked first, so when editing is refused neither the number nor the text is
    // touched.
    if (DoEditing() && CalcNewValueWhen(AKind, newValue, focused)) {
      const String oldText = GetDisplayText();
      // Only a kind that keeps the selection needs it read back from the EDIT.
      const bool keepSelection = properties->KeepsSelectionOnSpin();
      const int selStart = keepSelection ? SelStart() : 0, selLength = keepSelection ? SelLength() : 0;
      const String newText = ValueToDisplayText(newValue);
      // The exact number is kept beside its text, so the next step with the focus need not start
      // from a rounded display. If 1.25 is shown as 1.3, an increment of 1 leads to 2.25 and not
      // to 2.3.
      SetInternalValue(newValue);
      {
        const TUserActionScope user(this, true);
        SetInternalDisplayValue(Variant(newText));
      }
      // Each read of the text is two messages through the editor's window procedures.
      const String shown = GetDisplayText();
      // Texts are compared, not numbers: a step too small to show in the display format does not
      // mark the editor modified or post anything.
      if (shown != oldText) {
        changed = true;
        // Outside the focus no check on leaving follows: the number is the value at once.
        if (!focused) {
          const TUserActionScope user(this, true);
          InternalSetEditValue(newValue, true);
        }
        SetEditModified(true);
        // Moving the start alone leaves nothing selected: one EM_SETSEL, not two. Setting
        // the value (outside the focus) may write the text again.
        if (keepSelection)
          SetSelection(selStart, selLength);
        else
          SetSelStart(int((focused ? shown : GetDisplayText()).size()));
        // The value is posted only after validation passes; the display and FInternalValue are
        // then read back from the edit value.
        if (properties->ImmediatePost() && HasValueToPost() && ValidateEdit(true)) {
          PostEditValue(false);
          UpdateDisplayFromValue();
        }
      }
    }
  } catch (...) {
    // Both ways out have to undo the lock taken at the start, or change events would stay locked
    // after a failed step.
    LockChangeEvents(false, true);
    throw;
  }
  LockChangeEvents(false, true);
  return changed;
}

void TcxCustomSpinEdit::SetKeyPressedButton(int ACode) {
  // The auto-repeat of a held key comes with the same code, so the view is refreshed only on the
  // first press and on the release.
  if (EditViewInfo()->ButtonCount() == 0 || ACode == FKeyPressedButton) return;
  FKeyPressedButton = ACode;
  // Notified, the refresh invalidates the buttons whose state changed. A key
  // moves no pointer, and the window server is not asked where it is.
  std::optional<TcxKnownPointerScope> offTheEditor;
  if (PointerKnownOff()) offTheEditor.emplace(this, TPoint{-1, -1}, TShiftState{});
  RefreshViewStateAtCursor(this, true);
}

// Coming over the editor refreshes its view, so a view that is current and not
// hot says where the pointer is. A held button's repeat reads it: the pointer
// may have left the button while it is held.
bool TcxCustomSpinEdit::PointerKnownOff() {
  return IsRefreshed() && !FSpinTimer && !(EditViewInfo()->ContainerState & ContainerStateHot);
}

void TcxCustomSpinEdit::StartSpinTimer() {
  // The press itself has already called DoSpin; without a timer it is simply not repeated.
  if (ActiveProperties()->ReadOnly() || !DataBinding()->IsDataAvailable()) return;
  // Any timer still running is replaced, so a new press waits the full delay again and two timers
  // never step together.
  delete FSpinTimer;
  FSpinTimer = new TcxTimer(this);
  FSpinTimer->SetInterval(kRepeatDelay);
  FSpinTimer->SetOnTimer(TNotifyEvent(this, &TcxCustomSpinEdit::SpinTimerTick));
}

// The first tick comes after the delay, the others after the shorter interval;
// a tick while the pointer is off the button steps nothing.
void TcxCustomSpinEdit::SpinTimerTick(TObject*) {
  // With the button held, ticks come about 400, 500 and 600 ms after the press.
  if (FSpinTimer && FSpinTimer->Interval() == kRepeatDelay) FSpinTimer->SetInterval(kRepeatInterval);
  TcxCustomEditViewInfo* vi = EditViewInfo();
  if (vi->PressedButton >= 0 && vi->PressedButton < vi->ButtonCount()) DoSpin(vi->Button(vi->PressedButton)->ButtonIndex);
}

// Ends stepping from either source, the mouse or a key: timer, pressed look, key code and mouse
// capture. It is also called when nothing is running.
void TcxCustomSpinEdit::StopSpinning() {
  delete FSpinTimer;
  // Must be null before the refresh in SetKeyPressedButton: RefreshViewState calls back into
  // StopSpinning while FSpinTimer is set.
  FSpinTimer = nullptr;
  TcxCustomEditViewInfo* vi = EditViewInfo();
  for (int i = 0; i < std::min(2, vi->ButtonCount()); ++i)
    if (vi->Button(i)->State == ebsPressed) vi->Button(i)->State = ebsNormal;
  SetKeyPressedButton(0);
  if (MouseCapture()) SetMouseCapture(false);
}

void TcxCustomSpinEdit::DoButtonDown(int AButtonIndex) {
  inherited::DoButtonDown(AButtonIndex);
  // While a key holds a button, a mouse press neither steps nor starts the timer, so the two do
  // not add up.
  if (FKeyPressedButton != 0) return;
  TcxCustomEditViewInfo* vi = EditViewInfo();
  if (vi->PressedButton < 0 || vi->PressedButton >= vi->ButtonCount()) return;
  // A button's ButtonIndex serves directly as the step kind. The first step is made here, before
  // the timer starts.
  DoSpin(vi->Button(vi->PressedButton)->ButtonIndex);
  StartSpinTimer();
}

bool TcxCustomSpinEdit::RefreshViewState(const TPoint& P, int AButtonCode, TShiftState AShift, bool ANotify) {
  const bool result = inherited::RefreshViewState(P, AButtonCode, AShift, ANotify);
  TcxCustomEditViewInfo* vi = EditViewInfo();
  // The timer ends once no button is pressed and none is captured. A captured button keeps it
  // alive while the pointer is elsewhere, so stepping goes on when the pointer returns.
  if (vi->ButtonCount() > 0 && vi->PressedButton < 0 && CapturedButton() < 0 && FSpinTimer) StopSpinning();
  return result;
}

// --- Keys -----------------------------------------------------------------------------------
void TcxCustomSpinEdit::HandleEditKey(uint16_t& Key, TShiftState Shift) {
  FTyping = false;
  TcxCustomSpinEditProperties* properties = ActiveSpinProperties();
  if (IsSpinKey(Key) && (!properties->UseCtrlIncrement() || Shift.Contains(ssCtrl))) {
    // When editing is refused the key is left as it is, and neither a step nor a pressed button is
    // shown.
    if (!DataBinding()->IsModified() && !DoEditing()) return;
    const int kind = SpinKindOfKey(Key);
    // The pressed button's view and the step read the focus once between them.
    const TFocusReadScope focus;
    SetKeyPressedButton(kind + 1);
    if (MouseCapture()) SetMouseCapture(false);
    DoSpin(kind);
    Key = 0;
    return;
  }
  StopSpinning();
  // Marks the text change this key may cause as typed. Escape is left out, so a text it restores
  // is not parsed as input.
  if (Key != VK_ESCAPE) FTyping = true;
  // With CanEdit off, a key that would change the text is consumed after DoAfterKeyDown has run,
  // and the inherited handling is skipped.
  if (!properties->CanEdit() && CanKeyDownModifyEdit(Key, Shift)) {
    DoAfterKeyDown(Key, Shift);
    Key = 0;
  }
  if (Key != 0) inherited::HandleEditKey(Key, Shift);
}

void TcxCustomSpinEdit::DoEditKeyPress(wchar_t& Key) {
  Key = SpinEditKeyChar(Key);
  // Only printable characters and Backspace (8) are checked. Other control characters, such as
  // Enter (13) or Ctrl+C (3), go on to the inherited handler.
  if (Key >= 32 || Key == 8) {
    if (IsValidCharForData(Key)) {
      FTyping = true;
    } else {
      // A refused character is cleared, so it never reaches the inherited handler.
      Key = 0;
      SystemBeep();
    }
  }
  if (Key != 0) inherited::DoEditKeyPress(Key);
}

void TcxCustomSpinEdit::DoEditKeyUp(uint16_t& Key, TShiftState Shift) {
  // Ends the mark set on key down, so a later change made by code does not count as typed.
  FTyping = false;
  inherited::DoEditKeyUp(Key, Shift);
  if (IsSpinKey(Key)) StopSpinning();
}

// The set holds character codes 0 to 255 and is turned into a string for the range's check, which
// also takes CanEdit and whether an OnGetValue handler exists.
bool TcxCustomSpinEdit::IsValidCharForData(wchar_t AChar) {
  TcxCustomSpinEditProperties* properties = ActiveSpinProperties();
  String validChars;
  const std::bitset<256>& chars = properties->ValidChars();
  if (chars.any())
    for (size_t c = 0; c < chars.size(); ++c)
      if (chars.test(c)) validChars += wchar_t(c);
  return properties->Range().IsValidCharForData(AChar, properties->CanEdit(), HasOnGetValue(), validChars);
}

// --- Typed text -----------------------------------------------------------------------------
void TcxCustomSpinEdit::ChangeHandler(TObject* Sender) {
  // FTyping announces a typed change; FTextTyped remembers it afterwards and makes ValueWhen parse
  // the text instead of using FInternalValue. A change without the announcement, such as a step,
  // sets it back to false.
  FTextTyped = FTyping;
  try {
    inherited::ChangeHandler(Sender);
  } catch (...) {
    // One announcement covers one change. It is cleared on failure too, or the next change made by
    // code would pass for typing.
    FTyping = false;
    throw;
  }
  FTyping = false;
}

// Runs an operation that changes the text as if the user had typed it. With the focus and CanEdit
// off it does nothing; without the focus CanEdit is not asked.
template <class F>
void TcxCustomSpinEdit::AsTyping(F AOperation) {
  if (Focused() && !ActiveSpinProperties()->CanEdit()) return;
  FTyping = true;
  try {
    AOperation();
  } catch (...) {
    FTyping = false;
    throw;
  }
  FTyping = false;
}

void TcxCustomSpinEdit::ClearSelection() {
  AsTyping([this] { inherited::ClearSelection(); });
}

void TcxCustomSpinEdit::CutToClipboard() {
  AsTyping([this] { inherited::CutToClipboard(); });
}

void TcxCustomSpinEdit::PasteFromClipboard() {
  AsTyping([this] { inherited::PasteFromClipboard(); });
}

void TcxCustomSpinEdit::PropertiesChanged(TObject* Sender) {
  inherited::PropertiesChanged(Sender);
  // A value the user has not modified is not brought into the new bounds here.
  if (EditModified() && !IsDesigning()) DoLookupCompletion();
}

// A number outside new bounds is brought to the nearer one.
void TcxCustomSpinEdit::DoLookupCompletion() {
  TcxCustomSpinEditProperties* properties = ActiveSpinProperties();
  const TUserActionScope user(this, EditModified());
  Variant value;
  try {
    value = Value();
  } catch (const EcxEditError&) {
    return;  // a typed text that is no number waits for the check on leaving
  }
  const TcxSpinEditRange range = properties->Range();
  bool below = false, above = false;
  // With bounds of 1 to 10, a value of 15 is reported as above and 10 is written, while 7 sets
  // neither flag and stays.
  SpinNumberOutside(SpinNumberOfVariant(value, range), range, below, above);
  if (below) WriteValue(properties->GetEffectiveMinValue());
  else if (above) WriteValue(properties->GetEffectiveMaxValue());
}

TcxContainerStyleValues TcxCustomSpinEdit::GetUnstoredStyleValues() {
  TcxContainerStyleValues values = inherited::GetUnstoredStyleValues();
  // Taken out of the unstored values, these three button settings count as stored for a spin
  // editor.
  values.Exclude(svButtonStyle);
  values.Exclude(svButtonTransparency);
  values.Exclude(svGradientButtons);
  return values;
}

// --- Mouse and focus ------------------------------------------------------------------------
void TcxCustomSpinEdit::FocusChanged() {
  // Stepping ends before the inherited handling, so a timer or held key cannot go on changing the
  // value across a change of focus.
  StopSpinning();
  inherited::FocusChanged();
}

void TcxCustomSpinEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  // A negative part index means the press hit no button. The check follows the inherited call,
  // which handles the press itself.
  if (EditViewInfo()->GetPartIndexAt(TPoint{X, Y}) < 0) StopSpinning();
}

void TcxCustomSpinEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  StopSpinning();
  inherited::MouseUp(Button, Shift, X, Y);
}

// True reports the wheel as handled even when DoSpin changed nothing, for example at a bound, so
// the message does not go on to scroll a parent.
bool TcxCustomSpinEdit::DoMouseWheelDown(TShiftState Shift, TPoint) {
  if (!CanUseMouseWheel(Shift)) return false;
  DoSpin(cxSpinBackward);
  return true;
}

bool TcxCustomSpinEdit::DoMouseWheelUp(TShiftState Shift, TPoint) {
  if (!CanUseMouseWheel(Shift)) return false;
  DoSpin(cxSpinForward);
  return true;
}

void TcxSpinEdit::SetStreamedValue(double AValue) {
  if (AValue == double(int64_t(AValue)) && std::abs(AValue) < 9.0e18)
    SetValue(Variant(int64_t(AValue)));
  else
    SetValue(Variant(AValue));
}

// --- Filter helper --------------------------------------------------------------------------
void TcxFilterSpinEditHelper::GetAllowedOperators(TcxCustomEditProperties*, bool, bool, uint64_t& AOperators,
                                                  bool AExtended) {
  // Each operator is the bit of its number: the basic set gives 1662, and operators 11 to 14 bring
  // it to 32382.
  AOperators = 0;
  for (int op : {1, 2, 3, 4, 5, 6, 9, 10}) AOperators |= uint64_t(1) << op;
  if (AExtended)
    for (int op = 11; op <= 14; ++op) AOperators |= uint64_t(1) << op;
}

void TcxFilterSpinEditHelper::PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper,
                                                         TcxCustomEditProperties* AProperties,
                                                         TcxCustomEditProperties* ASource, bool AKeepButtons) {
  TcxFilterSpinEditBaseHelper::PreparePropertiesForFilter(AHelper, AProperties, ASource, AKeepButtons);
  // Done after the base preparation so that it has the last word: a filter value can be typed even
  // when the source editor allows changes by its buttons only. Properties of another class are
  // left alone.
  if (auto* spin = dynamic_cast<TcxCustomSpinEditProperties*>(AProperties)) spin->SetCanEdit(true);
}
