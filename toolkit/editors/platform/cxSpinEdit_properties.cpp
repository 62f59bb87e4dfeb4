// The spin editor's settings: the buttons, steps, bounds and value type, and
// the checks that turn a value or a typed text into a number of that type.
#include "Streaming.h"
#include "cxEditConsts.h"
#include "cxSpinEdit_win.h"
#include "cxVariants.h"

namespace {

// Numbers of the runtime and decimal numbers; a boolean is no number here.
bool IsNumber(const Variant& V) { return IsNumericVariant(V) && V.VarType() != varBoolean; }

}  // namespace

// Type decides which member is live, so an integer variant comes out only for vtInt and a floating
// one otherwise.
Variant SpinNumberToVariant(const TcxSpinNumber& N) { return N.Type == vtInt ? Variant(N.Int) : Variant(N.Float); }

// V has to convert to a number; callers test that first or catch the conversion error, as
// ToEditNumber does.
TcxSpinNumber SpinNumberOfVariant(const Variant& V, const TcxSpinEditRange& R) {
  // An ordinal meant for an integer range is read as 64 bits directly. Through a double it would
  // lose digits above 2^53: 9007199254740993 would come back as 9007199254740992.
  if (R.ValueType == vtInt && VarIsOrdinal(V)) return TcxSpinNumber::OfInt(V.AsInt64());
  return R.ToValueType(V.AsDouble());
}

// N must already be in the range's value type, as SpinNumberOfVariant makes it, because the
// compare reads the same member of N and of the bound. A number equal to a bound is inside: with
// bounds 0 and 10, 10 sets neither flag and 11 sets AAbove.
void SpinNumberOutside(const TcxSpinNumber& N, const TcxSpinEditRange& R, bool& ABelow, bool& AAbove) {
  const TcxSpinNumber min = R.GetEffectiveMinValue(), max = R.GetEffectiveMaxValue();
  ABelow = N.Type == vtInt ? N.Int < min.Int : N.Float < min.Float;
  AAbove = N.Type == vtInt ? N.Int > max.Int : N.Float > max.Float;
}

// --- Buttons and assigned values ------------------------------------------------------------
void TcxSpinEditButtons::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxSpinEditButtons*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The owner may be something other than edit properties; the setters then run without the update
  // bracket around them.
  auto* owner = dynamic_cast<TcxCustomEditProperties*>(FOwner);
  if (owner) owner->BeginUpdate();
  SetPosition(source->FPosition);
  SetShowFastButtons(source->FShowFastButtons);
  SetVisible(source->FVisible);
  if (owner) owner->EndUpdate();
}

// The flag tells whether a value type was assigned, not which one; the type itself is kept in the
// properties' FValueType.
void TcxSpinEditPropertiesValues::SetValueType(bool Value) {
  if (FValueType == Value) return;
  FValueType = Value;
  if (Properties()) Properties()->Changed();
}

void TcxSpinEditPropertiesValues::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxSpinEditPropertiesValues*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The inherited flags and this one change inside one update. The properties may be absent, so
  // each use tests the pointer.
  if (Properties()) Properties()->BeginUpdate();
  inherited::Assign(Source);
  SetValueType(source->FValueType);
  if (Properties()) Properties()->EndUpdate();
}

// Dropping the flag leaves FValueType as it is, but ValueType() no longer reads it and turns to
// the provider or to vtFloat.
void TcxSpinEditPropertiesValues::ClearAssignedFlags() {
  if (Properties()) Properties()->BeginUpdate();
  inherited::ClearAssignedFlags();
  SetValueType(false);
  if (Properties()) Properties()->EndUpdate();
}

// --- Properties -----------------------------------------------------------------------------
TcxCustomSpinEditProperties::TcxCustomSpinEditProperties(TPersistent* AOwner, TClass AKind)
    : TcxSpinEditBaseProperties(AOwner, AKind) {
  FSpinButtons = new TcxSpinEditButtons(this);
  BeginUpdate();
  // The collection starts with two buttons; FirePropertiesChanged later brings their number in
  // line with what FSpinButtons asks for.
  Buttons()->Add();
  Buttons()->Add();
  EndUpdate(false);
}

TcxCustomSpinEditProperties::~TcxCustomSpinEditProperties() {
  delete FSpinButtons;
  FSpinButtons = nullptr;
}

void TcxCustomSpinEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomSpinEditProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  BeginUpdate();
  try {
    // Clearing the flag first means that a source without an assigned type leaves none here
    // either. It also gets past the early return in SetValueType, which needs the flag to be set.
    AssignedValues()->SetValueType(false);
    if (source->AssignedValues()->ValueType()) SetValueType(source->FValueType);
    inherited::Assign(Source);
    SetCanEdit(source->FCanEdit);
    SetWrapAround(source->FWrapAround);
    SetExceptionOnInvalidInput(source->FExceptionOnInvalidInput);
    SetIncrement(source->FIncrement);
    SetLargeIncrement(source->FLargeIncrement);
    FSpinButtons->Assign(source->FSpinButtons);
    SetUseCtrlIncrement(source->FUseCtrlIncrement);
    OnGetValue = source->OnGetValue;
  } catch (...) {
    // The update is closed on the failing path too, or the properties would stay locked in it.
    // Settings copied before the failure are kept.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// A zero step gets an entry of its own beside the ordinary Increment and LargeIncrement rows. With
// an ancestor, it is written only where the two differ: ancestor 1 and 0 here writes it, 0 in both
// does not.
void TcxCustomSpinEditProperties::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  auto* ancestor = dynamic_cast<TcxCustomSpinEditProperties*>(Filer->Ancestor());
  using Self = TcxCustomSpinEditProperties;
  Filer->DefineProperty(L"ZeroIncrement", TReaderProc(this, &Self::ReadZeroIncrement),
                        TWriterProc(this, &Self::WriteZeroIncrement),
                        FIncrement == 0 && (!ancestor || ancestor->FIncrement != 0));
  Filer->DefineProperty(L"ZeroLargeIncrement", TReaderProc(this, &Self::ReadZeroLargeIncrement),
                        TWriterProc(this, &Self::WriteZeroLargeIncrement),
                        FLargeIncrement == 0 && (!ancestor || ancestor->FLargeIncrement != 0));
}

// Whatever boolean was stored, the entry means a zero step.
void TcxCustomSpinEditProperties::ReadZeroIncrement(TReader* Reader) {
  // The value has to be read even though it is not used; otherwise the reader would still stand on
  // it when the next property is due.
  Reader->ReadBoolean();
  SetIncrement(0);
}

void TcxCustomSpinEditProperties::ReadZeroLargeIncrement(TReader* Reader) {
  Reader->ReadBoolean();
  SetLargeIncrement(0);
}

void TcxCustomSpinEditProperties::WriteZeroIncrement(TWriter* Writer) { Writer->WriteBoolean(true); }
void TcxCustomSpinEditProperties::WriteZeroLargeIncrement(TWriter* Writer) { Writer->WriteBoolean(true); }

// An assigned type wins, then the provider's default, where 0 means vtInt and anything else
// vtFloat. With neither, the type is vtFloat.
TcxSpinEditValueType TcxCustomSpinEditProperties::ValueType() const {
  if (AssignedValues()->ValueType()) return FValueType;
  if (IcxEditDefaultValuesProvider* provider = DefaultValuesProvider())
    return provider->DefaultValueType() == 0 ? vtInt : vtFloat;
  return vtFloat;
}

void TcxCustomSpinEditProperties::SetValueType(TcxSpinEditValueType Value) {
  // An equal FValueType is not enough to return: it may be a leftover with the flag off, while
  // ValueType() answers from the provider. Assigning that same type must still set the flag.
  if (AssignedValues()->ValueType() && FValueType == Value) return;
  BeginUpdate();
  // The type is stored before the flag, because setting the flag calls Changed and whoever reads
  // ValueType() then must get the new type. The Changed below covers the case where the flag was
  // already set and only the type differs.
  FValueType = Value;
  AssignedValues()->SetValueType(true);
  Changed();
  EndUpdate();
}

// The range is a snapshot built anew on each call, so a copy kept across a change of settings goes
// stale. It takes the type from ValueType(), not from FValueType, so that provider defaults count.
TcxSpinEditRange TcxCustomSpinEditProperties::Range() {
  TcxSpinEditRange r;
  r.ValueType = ValueType();
  r.Bounds.MinAssigned = AssignedValues()->MinValue();
  r.Bounds.MaxAssigned = AssignedValues()->MaxValue();
  r.Bounds.Min = GetMinValue();
  r.Bounds.Max = GetMaxValue();
  r.Increment = FIncrement;
  r.LargeIncrement = FLargeIncrement;
  r.WrapAround = GetSpinLimitMode() == cxSpinLimitWrap;
  // Wrapping and stopping both count as limiting the spin; only cxSpinLimitRefuse turns this off.
  r.LimitsSpin = GetSpinLimitMode() != cxSpinLimitRefuse;
  return r;
}

// WrapAround is looked at first, so LimitsSpin() has a say only when wrapping is off.
int TcxCustomSpinEditProperties::GetSpinLimitMode() {
  if (FWrapAround) return cxSpinLimitWrap;
  return LimitsSpin() ? cxSpinLimitStop : cxSpinLimitRefuse;
}

Variant TcxCustomSpinEditProperties::GetEffectiveMaxValue() { return SpinNumberToVariant(Range().GetEffectiveMaxValue()); }
Variant TcxCustomSpinEditProperties::GetEffectiveMinValue() { return SpinNumberToVariant(Range().GetEffectiveMinValue()); }

// Null and empty become zero in the current value type. Other values go to ToValueType, which
// hands back unchanged what is not a number.
Variant TcxCustomSpinEditProperties::ToValueTypeOrZero(const Variant& AValue) {
  return ToValueType(IsVariantNullOrEmpty(AValue) ? Variant(0) : AValue);
}

double TcxCustomSpinEditProperties::GetIncrement(int AKind) { return Range().GetIncrement(AKind); }
Variant TcxCustomSpinEditProperties::GetTypeLimit(bool ALower) { return SpinNumberToVariant(Range().GetTypeLimit(ALower)); }
bool TcxCustomSpinEditProperties::IsInValueTypeRange(double X) { return Range().IsInValueTypeRange(X); }

Variant TcxCustomSpinEditProperties::ToValueType(const Variant& AValue) {
  // Whatever IsNumber refuses, a boolean for one, goes back untouched rather than raising an
  // error.
  if (!IsNumber(AValue)) return AValue;
  return SpinNumberToVariant(SpinNumberOfVariant(AValue, Range()));
}

// AValue is written on both paths: a text that does not parse leaves it empty, so no earlier value
// can be taken for the result.
bool TcxCustomSpinEditProperties::TextToNumber(const String& AText, Variant& AValue) {
  TcxSpinNumber n;
  if (!Range().TextToNumber(AText, n)) {
    AValue = Variant();
    return false;
  }
  AValue = SpinNumberToVariant(n);
  return true;
}

Variant TcxCustomSpinEditProperties::ClampToBounds(const Variant& AValue) {
  if (!IsNumber(AValue)) return AValue;
  const double value = AValue.AsDouble();
  const double clamped = Range().ClampToBounds(value);
  // A number the clamp did not move is returned as the original variant, with its own type. With
  // bounds 0 and 10 in force, integer 7 stays an integer, while 12 comes back as the floating
  // number 10; callers needing the value type pass the result through ToValueType.
  return clamped == value ? AValue : Variant(clamped);
}

bool TcxCustomSpinEditProperties::ToEditNumber(Variant& AValue) {
  // Numbers take the way through text as well, so a value set by code meets the same parser as a
  // typed one. A parse failure leaves AValue as it came, because the result goes to a local first.
  if (VarIsStr(AValue) || IsNumber(AValue)) {
    Variant number;
    if (!TextToNumber(VarToStr(AValue), number)) return false;
    AValue = number;
  } else if (!IsVariantNullOrEmpty(AValue) && !IsDateTimeVariant(AValue)) {
    // Of the values that are neither text nor number, only null, empty and date values go on; a
    // boolean, for example, is refused here.
    return false;
  }
  try {
    // Null and empty turn into zero here. A value that cannot be converted makes the answer false
    // instead of letting the exception out.
    AValue = ToValueTypeOrZero(AValue);
  } catch (const EVariantError&) {
    return false;
  }
  return true;
}

void TcxCustomSpinEditProperties::FirePropertiesChanged() {
  TcxEditButtons* buttons = Buttons();
  // Without FSpinButtons the collection's own count is the target, so nothing is added or deleted.
  const int count = FSpinButtons ? FSpinButtons->ButtonCount() : buttons->Count();
  // The count is put right before the inherited call, so that those told of the change find the
  // buttons that match the settings.
  if (buttons->Count() != count) {
    BeginUpdate();
    while (buttons->Count() < count) buttons->Add();
    while (buttons->Count() > count) buttons->Delete(0);
    EndUpdate(false);
  }
  inherited::FirePropertiesChanged();
}

bool TcxCustomSpinEditProperties::IsEditValueValid(const Variant& AValue, bool) {
  // ToEditNumber rewrites its argument, so the test runs on a copy and the caller's value stays as
  // it was.
  Variant value = AValue;
  return ToEditNumber(value);
}

bool TcxCustomSpinEditProperties::ValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError,
                                                       TcxCustomEdit* AEdit) {
  auto* spin = dynamic_cast<TcxCustomSpinEdit*>(AEdit);
  Variant value;
  // Only a text the user typed is parsed. Otherwise the editor's own value is taken, so that
  // rounding done by a display format does not find its way into it.
  if (spin && spin->TextTyped()) {
    AErrorText.clear();
    AError = !spin->DisplayTextToValue(ADisplayValue, false, AErrorText, value);
  } else {
    value = spin ? spin->InternalValue() : ADisplayValue;
  }
  if (!AError) {
    // An empty value counts as zero moved into the bounds: with bounds 5 and 10 it becomes 5. The
    // clamp may return a floating number, so ToValueType has to come after it.
    if (value.IsNull() || value.IsEmpty()) value = ToValueType(ClampToBounds(Variant(0)));
    const TcxSpinEditRange range = Range();
    const TcxSpinNumber number = SpinNumberOfVariant(value, range);
    bool below = false, above = false;
    SpinNumberOutside(number, range, below, above);
    // What happens outside the bounds depends on FExceptionOnInvalidInput. With bounds 0 and 10,
    // an entry of 15 is replaced by 10 when it is off; when it is on, the text stays 15 and the
    // error is set below.
    TcxSpinNumber shown = number;
    if (!FExceptionOnInvalidInput)
      shown = below ? range.GetEffectiveMinValue() : above ? range.GetEffectiveMaxValue() : number;
    ADisplayValue = Variant(SpinNumberToText(shown));
    if (FExceptionOnInvalidInput && (below || above)) {
      AError = true;
      AErrorText = LoadResString(&cxSEditValueOutOfBounds);
    }
  }
  // The text editor's own bounds check is this one, and an empty error text
  // stays empty (the silent refusal); OnValidate follows.
  return AEdit ? RunOnValidate(ADisplayValue, AErrorText, AError, AEdit) : false;
}

bool TcxCustomSpinEditProperties::IsValueFormattingSupported() {
  // A display format of the properties' own shuts out the provider's, even an empty one, provided
  // it is marked as assigned.
  if (!DisplayFormat().empty() || AssignedValues()->DisplayFormat()) return false;
  IcxEditDefaultValuesProvider* provider = DefaultValuesProvider();
  return provider && provider->IsDisplayFormatDefined(true);
}

Variant TcxCustomSpinEditProperties::GetEmptyDisplayValue() {
  Variant display;
  PrepareDisplayValue(ToValueType(ClampToBounds(Variant(0))), display, true);
  return display;
}

bool TcxCustomSpinEditProperties::IsDisplayValueValid(Variant& AValue, bool AEditing) {
  if (!inherited::IsDisplayValueValid(AValue, AEditing)) return false;
  if (!ValidatesNumericText()) return true;
  const String text = Trim(VarToStr(AValue));
  // The test looks at the untrimmed text: an empty one passes at once, while one of blanks goes on
  // to the parser as an empty string.
  if (VarToStr(AValue).empty()) return true;
  try {
    Variant number;
    if (!TextToNumber(text, number)) return false;
    const TcxSpinEditRange range = Range();
    const TcxSpinNumber n = SpinNumberOfVariant(number, range);
    bool below = false, above = false;
    SpinNumberOutside(n, range, below, above);
    // A number outside the bounds is not refused here; its text is only put into the plain form of
    // the number, and ValidateDisplayValue deals with the bounds. Text within them stays as typed.
    if (below || above) AValue = Variant(SpinNumberToText(n));
  } catch (const EConvertError&) {
    return false;
  }
  return true;
}

TcxCustomEditViewData* TcxCustomSpinEditProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted,
                                                                    bool AFlag) {
  auto* info = dynamic_cast<const TcxEditPropertiesClassInfo*>(ClassType());
  TClass viewDataClass = info ? info->GetViewDataClass() : GetViewDataClass();
  // The match is exact: a class that names any other view data, even one derived from
  // TcxSpinEditViewData, is served by the inherited method.
  if (viewDataClass != TcxSpinEditViewData::StaticClass())
    return inherited::CreateViewData(AStyle, AIsHosted, AFlag);
  auto* viewData = new TcxSpinEditViewData(this, AStyle, AIsHosted);
  // Only a style whose container is a spin editor can tell which button a key holds down. Without
  // one, KeyPressedButton keeps the value the view data started with.
  if (auto* editor = dynamic_cast<TcxCustomSpinEdit*>(AStyle ? AStyle->Container() : nullptr))
    viewData->KeyPressedButton = editor->KeyPressedButton();
  return viewData;
}
