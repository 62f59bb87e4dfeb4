// The text editors' settings object and its assigned values.
#include "DateTime.h"
#include "Streaming.h"
#include "cxEdit_control_win.h"
#include "cxTextEdit_control_win.h"
#include "cxTextEdit_win.h"
#include "cxTextEditLookup_win.h"

// --- Assigned values ------------------------------------------------------------------------
TcxCustomTextEditProperties* TcxTextEditPropertiesValues::TextOwner() const {
  // Yields null both when there is no owner and when the owner is not a text edit settings object,
  // so callers test the result before using it.
  return dynamic_cast<TcxCustomTextEditProperties*>(Properties());
}

// An unchanged flag returns early, so only a real switch notifies the owner. These objects can
// exist without an owner, hence the null test.
void TcxTextEditPropertiesValues::SetDisplayFormat(bool Value) {
  if (FDisplayFormat == Value) return;
  FDisplayFormat = Value;
  if (Properties()) Properties()->Changed();
}

void TcxTextEditPropertiesValues::SetEditFormat(bool Value) {
  if (FEditFormat == Value) return;
  FEditFormat = Value;
  if (Properties()) Properties()->Changed();
}

// Unlike the two format flags, this one reports through MaxLengthChanged, which needs the owner as
// a text edit settings object; with any other owner the flag changes silently.
void TcxTextEditPropertiesValues::SetMaxLength(bool Value) {
  if (FMaxLength == Value) return;
  FMaxLength = Value;
  if (TcxCustomTextEditProperties* owner = TextOwner()) owner->MaxLengthChanged();
}

// Each setter below may notify the owner, so they all run inside one update bracket. Only flags
// are cleared; the owner's stored formats and length stay in their fields.
void TcxTextEditPropertiesValues::ClearAssignedFlags() {
  if (Properties()) Properties()->BeginUpdate();
  inherited::ClearAssignedFlags();
  SetDisplayFormat(false);
  SetEditFormat(false);
  SetMaxLength(false);
  if (Properties()) Properties()->EndUpdate();
}

// Copies the flags alone, not the values they describe. A source of another type is left to the
// inherited Assign.
void TcxTextEditPropertiesValues::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxTextEditPropertiesValues*>(Source)) {
    if (Properties()) Properties()->BeginUpdate();
    try {
      inherited::Assign(Source);
      SetDisplayFormat(source->FDisplayFormat);
      SetEditFormat(source->FEditFormat);
      SetMaxLength(source->FMaxLength);
    } catch (...) {
      // The update must be closed on the failure path too, or the owner would stay locked.
      if (Properties()) Properties()->EndUpdate();
      throw;
    }
    if (Properties()) Properties()->EndUpdate();
    return;
  }
  inherited::Assign(Source);
}

// A flag needs storing only when the value cannot show that it was assigned. With DisplayFormat
// assigned as an empty text this gives true; with "0.00" it gives false, because SetDisplayFormat
// raises the flag itself when given that text. The owner's class must also publish the named
// property.
bool TcxTextEditPropertiesValues::IsFlagStored(bool AFlag, bool AOwnerValueEmpty, const wchar_t* AName) const {
  TcxCustomEditProperties* owner = Properties();
  return AFlag && owner && AOwnerValueEmpty && FindPublished(owner->ClassType(), AName) != nullptr;
}

bool TcxTextEditPropertiesValues::IsDisplayFormatStored() const {
  TcxCustomTextEditProperties* owner = TextOwner();
  return IsFlagStored(FDisplayFormat, owner && owner->DisplayFormat().empty(), L"DisplayFormat");
}

bool TcxTextEditPropertiesValues::IsEditFormatStored() const {
  TcxCustomTextEditProperties* owner = TextOwner();
  return IsFlagStored(FEditFormat, owner && owner->EditFormat().empty(), L"EditFormat");
}

bool TcxTextEditPropertiesValues::IsMaxValueStored() const {
  // Zero plays the part of the empty text here: an assigned bound of 0 has its flag stored, an
  // assigned bound of 100 does not.
  return IsFlagStored(MaxValue(), Properties() && Properties()->MaxValue() == 0, L"MaxValue");
}

bool TcxTextEditPropertiesValues::IsMinValueStored() const {
  return IsFlagStored(MinValue(), Properties() && Properties()->MinValue() == 0, L"MinValue");
}

// --- Properties -----------------------------------------------------------------------------
TcxCustomTextEditProperties::TcxCustomTextEditProperties(TPersistent* AOwner, TClass AKind)
    : TcxCustomEditProperties(AOwner, AKind) {
  FLookupItems = new TStringList();
  FLookupItems->SetDuplicates(dupAccept);
  // Every later edit of the list reaches LookupItemsChanged through this handler, so code that
  // changes the items need not call Changed itself.
  FLookupItems->OnChange = TNotifyEvent(this, &TcxCustomTextEditProperties::LookupItemsChanged);
  if (TcxFormatController* formats = GetFormatController()) formats->AddListener(this);
}

TcxCustomTextEditProperties::~TcxCustomTextEditProperties() {
  // Leaves the format controller first, so it cannot notify an object that is being torn down.
  if (TcxFormatController* formats = GetFormatController()) formats->RemoveListener(this);
  // Detached before the delete so that freeing the list cannot call back into this object.
  FLookupItems->OnChange = nullptr;
  delete FLookupItems;
}

bool TcxCustomTextEditProperties::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxFormatControllerListener>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

void TcxCustomTextEditProperties::LookupItemsChanged(TObject*) {
  // An owning editor may take over the notification by returning true from DeferItemsChange. While
  // changes are locked the editor is not asked, and control goes straight to Changed.
  if (auto* edit = dynamic_cast<TcxCustomTextEdit*>(Owner()); edit && !IsChangeLocked() && edit->DeferItemsChange())
    return;
  Changed();
}

void TcxCustomTextEditProperties::SetCharCase(TEditCharCase Value) { SetField(FCharCase, Value); }

// Copies the strings into the list owned here; the caller keeps its own list, and the change
// handler stays attached.
void TcxCustomTextEditProperties::SetLookupItems(TStringList* Value) { FLookupItems->Assign(Value); }

bool TcxCustomTextEditProperties::LookupItemsSorted() const { return FLookupItems->Sorted(); }

void TcxCustomTextEditProperties::SetLookupItemsSorted(bool Value) { FLookupItems->SetSorted(Value); }

int TcxCustomTextEditProperties::GetDefaultMaxLength() const {
  return DefaultValuesProvider() ? DefaultValuesProvider()->DefaultMaxLength() : 0;
}

// FMaxLength counts only while its flag is set. A value left from earlier is ignored once the flag
// is cleared, and the provider's default applies, or 0 without a provider.
int TcxCustomTextEditProperties::MaxLength() const {
  return AssignedValues()->MaxLength() ? FMaxLength : GetDefaultMaxLength();
}

void TcxCustomTextEditProperties::SetMaxLength(int Value) {
  Value = NormalizeMaxLength(Value);
  // Compares the normalized value, and only if the flag is set: assigning a length equal to the
  // stored one still has to raise a flag that is down.
  if (AssignedValues()->MaxLength() && FMaxLength == Value) return;
  BeginUpdate();
  // Stored before the flag is raised, because raising it calls MaxLengthChanged at once and
  // MaxLength() must already return the new value.
  FMaxLength = Value;
  // Setting the flag reports through MaxLengthChanged; an already set flag does not.
  if (AssignedValues()->MaxLength())
    MaxLengthChanged();
  else
    AssignedValues()->SetMaxLength(true);
  EndUpdate();
}

void TcxCustomTextEditProperties::SetDisplayFormat(const String& Value) {
  // The flag is part of the test, so an explicit empty text on a fresh object still counts as an
  // assignment.
  if (AssignedValues()->DisplayFormat() && FDisplayFormat == Value) return;
  BeginUpdate();
  AssignedValues()->SetDisplayFormat(true);
  FDisplayFormat = Value;
  // Needed even though the flag setter can notify: when the flag was already set, that setter
  // returns early and the new text would go unreported.
  Changed();
  EndUpdate();
}

void TcxCustomTextEditProperties::SetEditFormat(const String& Value) {
  if (AssignedValues()->EditFormat() && FEditFormat == Value) return;
  BeginUpdate();
  AssignedValues()->SetEditFormat(true);
  FEditFormat = Value;
  Changed();
  EndUpdate();
}

void TcxCustomTextEditProperties::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // With no writer and the has-data argument false, this entry is accepted when reading a stream
  // but never written to one.
  Filer->DefineProperty(L"IsDisplayFormatAssigned",
                        TReaderProc(this, &TcxCustomTextEditProperties::ReadIsDisplayFormatAssigned), nullptr, false);
}

void TcxCustomTextEditProperties::ReadIsDisplayFormatAssigned(TReader* Reader) {
  AssignedValues()->SetDisplayFormat(Reader->ReadBoolean());
}

// Copies everything inside one update. If a step throws, the lock is released and the error passed
// on, but settings copied so far remain.
void TcxCustomTextEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomTextEditProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  BeginUpdate();
  try {
    inherited::Assign(Source);
    SetCharCase(source->FCharCase);
    SetEchoMode(source->FEchoMode);
    SetNoTextEditing(source->FNoTextEditing);
    SetHideSelection(source->FHideSelection);
    FImmediateUpdateText = source->FImmediateUpdateText;
    SetIncrementalSearch(source->FIncrementalSearch);
    FValidChars = source->FValidChars;
    // Sorting off while copying keeps the source's order, then its own setting.
    FLookupItems->SetSorted(false);
    FLookupItems->Assign(source->FLookupItems);
    FLookupItems->SetSorted(source->LookupItemsSorted());
    // Clearing the flag first makes the target follow the source in both cases. If the source has
    // no assigned format, the target ends unassigned even though its old text stays in
    // FDisplayFormat; if it has one, the setter cannot take its early exit.
    AssignedValues()->SetDisplayFormat(false);
    if (source->AssignedValues()->DisplayFormat()) SetDisplayFormat(source->FDisplayFormat);
    AssignedValues()->SetEditFormat(false);
    if (source->AssignedValues()->EditFormat()) SetEditFormat(source->FEditFormat);
    // For example, a target with length 20 copying from an unassigned source keeps 20 in
    // FMaxLength, but MaxLength() now returns the default.
    AssignedValues()->SetMaxLength(false);
    if (source->AssignedValues()->MaxLength()) SetMaxLength(source->FMaxLength);
    SetOEMConvert(source->FOEMConvert);
    SetImeMode(source->FImeMode);
    SetImeName(source->FImeName);
    SetPasswordChar(source->FPasswordChar);
    SetUseDisplayFormatWhenEditing(source->FUseDisplayFormatWhenEditing);
    OnNewLookupDisplayText = source->OnNewLookupDisplayText;
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TcxCustomTextEditProperties::AlignmentChanged(TObject* Sender) {
  BeginUpdate();
  try {
    inherited::AlignmentChanged(Sender);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TcxCustomTextEditProperties::SetAlignment(TcxEditAlignment* Value) {
  BeginUpdate();
  try {
    inherited::SetAlignment(Value);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TcxCustomTextEditProperties::FormatChanged() {
  // Raised only while Changed runs, so code called from there can tell a format change from other
  // changes. It is lowered on both the normal and the throwing path.
  FFormatChanging = true;
  try {
    Changed();
  } catch (...) {
    FFormatChanging = false;
    throw;
  }
  FFormatChanging = false;
}

namespace {

// Gathers flags and values together, so the shared bounds functions can tell an assigned bound of
// 0 from one never set.
TcxValueBounds BoundsOf(TcxCustomTextEditProperties* P) {
  TcxValueBounds b;
  b.MinAssigned = P->AssignedValues()->MinValue();
  b.MaxAssigned = P->AssignedValues()->MaxValue();
  b.Min = P->GetMinValue();
  b.Max = P->GetMaxValue();
  return b;
}

std::vector<String> ItemsOf(TStringList* AList) {
  std::vector<String> items;
  items.reserve(size_t(AList->Count()));
  for (int i = 0; i < AList->Count(); ++i) items.push_back(AList->Strings(i));
  return items;
}

}  // namespace

// The global qualifier is required: without it the name would resolve to this member and hide the
// two-argument function.
bool TcxCustomTextEditProperties::HasValueBound(int AKind) { return ::HasValueBound(AKind, BoundsOf(this)); }

bool TcxCustomTextEditProperties::HasValueBounds() {
  return HasValueBound(cxLowerBound) || HasValueBound(cxUpperBound);
}

// Only reports a failure. For a value within bounds both outputs stay as they were, so an error
// set earlier by the caller survives.
void TcxCustomTextEditProperties::CheckValueBounds(const Variant& AEditValue, String& AErrorText, bool& AError) {
  if (!IsValueOutOfBounds(AEditValue, BoundsOf(this))) return;
  AError = true;
  AErrorText = GetValidationErrorText(1);
}

// A number outside the bounds in force is refused before OnValidate, which may still mend it.
bool TcxCustomTextEditProperties::ValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError,
                                                       TcxCustomEdit* AEdit) {
  // AEdit is used only for numeric values with at least one bound, and must not be null in that
  // case.
  if (IsEditValueNumeric() && HasValueBounds()) {
    Variant editValue;
    // The bounds apply to the edit value, so the typed text is converted first.
    AEdit->DisplayToEditValue(ADisplayValue, editValue, AEdit->Focused());
    CheckValueBounds(editValue, AErrorText, AError);
  }
  // Runs whatever the bounds check found, receiving the error state and text it may have set.
  return TcxCustomEditProperties::ValidateDisplayValue(ADisplayValue, AErrorText, AError, AEdit);
}

String TcxCustomTextEditProperties::GetValidationErrorText(int AKind) {
  if (AKind == 1) return ResolveResourceString(&cxSEditValueOutOfBounds);
  return GetValidationErrorText();
}

bool TcxCustomTextEditProperties::IsLookupItemText(const String& AText) {
  // Copies the whole list on every call, which matters for long lists.
  return ::IsLookupItemText(AText, ItemsOf(FLookupItems));
}

TClass TcxCustomTextEditProperties::GetLookupDataClass() { return TcxCustomTextEditLookupData::StaticClass(); }

bool TcxCustomTextEditProperties::UseLookupData() {
  auto* info = dynamic_cast<const TcxTextEditPropertiesClassInfo*>(ClassType());
  return info && info->GetLookupDataClass() != nullptr;
}

void TcxCustomTextEditProperties::TransformDisplayText(String& AText) {
  AText = ::TransformDisplayText(AText, FEchoMode, FPasswordChar, int(FCharCase));
}

// Empty text always passes. In the two list styles other text must match a lookup item: with items
// Red and Green, Blue is refused and AValue stays untouched. On success AValue is rewritten as a
// string in the configured letter case, so the match is made on the text before that conversion.
bool TcxCustomTextEditProperties::IsDisplayValueValid(Variant& AValue, bool) {
  String text = VarToStr(AValue);
  if (!text.empty()) {
    const TcxTextEditingStyle style = GetEditingStyle();
    const bool listStyle = style == tesCompleteFromList || style == tesPickFromList;
    if (listStyle && UseLookupData() && !IsLookupItemText(text)) return false;
  }
  AValue = Variant(ApplyCharCase(text, int(FCharCase)));
  return true;
}

bool TcxCustomTextEditProperties::IsEditValueValid(const Variant& AValue, bool AEditing) {
  if (AValue.IsNull() || !VarIsStr(AValue)) return true;
  // Works on a copy, because IsDisplayValueValid rewrites its argument and the caller's value must
  // not change.
  Variant value = AValue;
  return IsDisplayValueValid(value, AEditing);
}

// Collects the inputs for choosing a format without choosing one. Own formats are passed with
// their flags, so an assigned empty text differs from none. Without a provider its fields keep
// their initial values.
TcxFormatSources TcxCustomTextEditProperties::FormatSources(TObject* AEditor, bool AHosted) {
  TcxFormatSources s;
  s.DisplayFormatAssigned = AssignedValues()->DisplayFormat();
  s.DisplayFormat = FDisplayFormat;
  s.EditFormatAssigned = AssignedValues()->EditFormat();
  s.EditFormat = FEditFormat;
  s.DefaultDisplayFormat = GetDefaultDisplayFormat();
  if (IcxEditDefaultValuesProvider* p = DefaultValuesProvider()) {
    s.HasProvider = true;
    s.ProviderIsCurrency = p->IsCurrency();
    s.ProviderDisplayFormat = p->DefaultDisplayFormat();
    s.ProviderEditFormat = p->DefaultEditFormat();
    s.ProviderDisplayTextFromData = p->IsDisplayTextFromData();
  }
  s.HasEditor = AEditor != nullptr;
  s.Hosted = AHosted;
  // With the capabilities this class returns the test holds, since 0x95E contains bit 2.
  s.CapabilitiesHaveBit2 = (GetEditCapabilities() & 2u) != 0;
  s.UseDisplayFormatWhenEditing = FUseDisplayFormatWhenEditing;
  return s;
}

TcxDisplayFormatOptions TcxCustomTextEditProperties::GetDisplayFormatOptions(TObject* AEditor, bool AHosted) {
  return CalcDisplayFormatOptions(FormatSources(AEditor, AHosted));
}

void TcxCustomTextEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                      bool AEditing) {
  // Formats apply to numeric values only; anything else becomes plain text in both modes.
  if (!IsEditValueNumeric()) {
    DisplayValue = Variant(PlainDisplayText(AEditValue));
    return;
  }
  TcxNumberDisplayParams params;
  params.Editing = AEditing;
  if (AEditing) {
    const TcxDisplayFormatOptions options = GetDisplayFormatOptions(nullptr);
    params.IsCurrency = options.IsCurrency;
    params.EditFormat = options.Format;
    // Precision matters to the editing branch only, and falls back to 15 without a provider.
    params.Precision = DefaultValuesProvider() ? DefaultValuesProvider()->DefaultPrecision() : 15;
  } else {
    params.DisplayFormat = CalcDisplayFormat(FormatSources(nullptr, false));
  }
  DisplayValue = Variant(NumericDisplayText(AEditValue, params, FormatSettings()));
}

String TcxCustomTextEditProperties::PrepareDisplayText(const Variant& AValue, bool AEditFormat) {
  // A string refused by the list check skips number formatting and is shown as it is.
  if (IsEditValueValid(AValue, AEditFormat)) {
    Variant display;
    PrepareDisplayValue(AValue, display, AEditFormat);
    return VarToStr(display);
  }
  if (AValue.VarType() == varDate) return DateTimeToStr(AValue.AsDate());
  return PlainDisplayText(AValue);
}

String TcxCustomTextEditProperties::GetDisplayText(const Variant& AValue, bool, bool ADisplayForm) {
  // The edit format is used only when the caller does not want the display form and the display
  // format is not separate; if either fails, the display format is used. Echo mode, password
  // character and letter case are applied afterwards, to the finished text.
  String text = PrepareDisplayText(AValue, !ADisplayForm && !IsDisplayFormatSeparate());
  TransformDisplayText(text);
  return text;
}

bool TcxCustomTextEditProperties::CompareDisplayValues(const Variant& V1, const Variant& V2) {
  return GetDisplayText(V1, true, true) == GetDisplayText(V2, true, true);
}

// Adds bits to the inherited set and never removes one.
unsigned TcxCustomTextEditProperties::GetEditCapabilities() { return inherited::GetEditCapabilities() | 0x95Eu; }

TcxCustomEditViewData* TcxCustomTextEditProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted, bool) {
  auto* info = dynamic_cast<const TcxEditPropertiesClassInfo*>(ClassType());
  // The class info decides when available; GetViewDataClass is the fallback.
  TClass viewDataClass = info ? info->GetViewDataClass() : GetViewDataClass();
  // Matches this exact class only. A derived view data class goes to the inherited method.
  if (viewDataClass == TcxCustomTextEditViewData::StaticClass())
    return new TcxCustomTextEditViewData(this, AStyle, AIsHosted);
  return inherited::CreateViewData(AStyle, AIsHosted);
}
