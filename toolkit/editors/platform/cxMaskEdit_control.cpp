// The mask editor's properties and editor: every masked path asks the mode;
// every unmasked one is the text editor's.
#include <algorithm>

#include "cxEditConsts.h"
#include "cxMaskEdit_win.h"
#include "Sleep.h"
#include "dxCore.h"

namespace {

// Changes reported while the editor applies a properties change are held
// back; the lock is lifted however the change ends.
struct TChangesLock {
  explicit TChangesLock(TcxCustomEditProperties* AProperties) : Properties(AProperties) { Properties->LockChanges(true); }
  ~TChangesLock() { Properties->LockChanges(false); }
  TcxCustomEditProperties* Properties;
};

// Sets a flag for the life of the scope.
struct TFlagScope {
  explicit TFlagScope(bool& AFlag) : Flag(AFlag), Saved(AFlag) { Flag = true; }
  ~TFlagScope() { Flag = Saved; }
  bool& Flag;
  bool Saved;
};

}  // namespace

// The text read during a key's work is forgotten before and after anything
// that may change it.
struct TcxCustomMaskEdit::TTextChange {
  explicit TTextChange(TcxCustomMaskEdit* AEdit) : Edit(AEdit) { Edit->FBatchTextKnown = false; }
  ~TTextChange() { Edit->FBatchTextKnown = false; }
  TcxCustomMaskEdit* Edit;
};

// --- Properties -----------------------------------------------------------------------------
TcxCustomMaskEditProperties::TcxCustomMaskEditProperties(TPersistent* AOwner, TClass AKind)
    : TcxCustomTextEditProperties(AOwner, AKind) {
  SetValidateOnEnter(true);
}

TcxCustomMaskEditProperties::~TcxCustomMaskEditProperties() = default;

TClass TcxCustomMaskEditProperties::GetModeClass(TcxEditMaskKind AKind) {
  switch (AKind) {
    case emkStandard: return TcxMaskEditStandardMode::StaticClass();
    case emkRegExpr: return TcxMaskEditRegExprMode::StaticClass();
    default: return TcxMaskEditRegExprExMode::StaticClass();
  }
}

TcxEditMask TcxCustomMaskEditProperties::EditMask() const {
  if (FMaskKind == emkStandard && IsBlankMask(FEditMask)) {
    IcxEditDefaultValuesProvider* provider = DefaultValuesProvider();
    return provider ? provider->DefaultEditMask() : String();
  }
  return FEditMask;
}

void TcxCustomMaskEditProperties::SetEditMask(const TcxEditMask& Value) {
  if (Value == EditMask()) {
    FEditMask = Value;
    return;
  }
  CheckEditMask(FMaskKind, Value, ModeOptions());
  FEditMask = Value;
  Changed();
}

void TcxCustomMaskEditProperties::SetMaskKind(TcxEditMaskKind Value) {
  if (FMaskKind == Value) return;
  FMaskKind = Value;
  Changed();
}

void TcxCustomMaskEditProperties::SetCaseInsensitive(bool Value) {
  FCaseInsensitive = CharCase() != ecNormal || Value;
  Changed();
}

void TcxCustomMaskEditProperties::SetAlwaysShowBlanksAndLiterals(bool Value) {
  if (FAlwaysShowBlanksAndLiterals == Value) return;
  FAlwaysShowBlanksAndLiterals = Value;
  Changed();
}

void TcxCustomMaskEditProperties::SetCharCase(TEditCharCase Value) {
  if (Value == ecUpperCase || Value == ecLowerCase) FCaseInsensitive = true;
  inherited::SetCharCase(Value);
}

TcxMaskEditModeOptions TcxCustomMaskEditProperties::ModeOptions() const {
  TcxMaskEditModeOptions options;
  options.BeepOnError = BeepOnError();
  options.IgnoreMaskBlank = FIgnoreMaskBlank;
  options.CaseInsensitive = FCaseInsensitive;
  options.CharCase = int(CharCase());
  return options;
}

void TcxCustomMaskEditProperties::MaxLengthChanged() {
  if (!IsMasked()) {
    inherited::MaxLengthChanged();
    return;
  }
  if (FMaxLengthGuard) return;
  FMaxLengthGuard = true;
  BeginUpdate();
  try {
    SetMaxLength(0);
  } catch (...) {
    FMaxLengthGuard = false;
    EndUpdate();
    throw;
  }
  FMaxLengthGuard = false;
  EndUpdate();
}

void TcxCustomMaskEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomMaskEditProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  BeginUpdate();
  try {
    inherited::Assign(Source);
    SetMaskKind(source->MaskKind());
    SetEditMask(source->EditMask());
    SetCaseInsensitive(source->CaseInsensitive());
    FIgnoreMaskBlank = source->FIgnoreMaskBlank;
    SetAlwaysShowBlanksAndLiterals(source->AlwaysShowBlanksAndLiterals());
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

bool TcxCustomMaskEditProperties::UseLookupData() { return !IsMasked() && inherited::UseLookupData(); }

bool TcxCustomMaskEditProperties::IsEditValueValid(const Variant& AValue, bool AEditing) {
  return IsMasked() || inherited::IsEditValueValid(AValue, AEditing);
}

unsigned TcxCustomMaskEditProperties::GetEditCapabilities() {
  const unsigned flags = inherited::GetEditCapabilities();
  return HasMaskText() ? flags & ~0x800u : flags;
}

void TcxCustomMaskEditProperties::FirePropertiesChanged() {
  FTempMode.reset();
  inherited::FirePropertiesChanged();
}

std::unique_ptr<TcxMaskEditCustomMode> TcxCustomMaskEditProperties::CreateCompiledMode() const {
  if (!IsMasked()) return nullptr;
  std::unique_ptr<TcxMaskEditCustomMode> mode = CreateMaskEditMode(FMaskKind, nullptr, ModeOptions());
  mode->Compile(EditMask());
  return mode;
}

void TcxCustomMaskEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                      bool AEditing) {
  IcxEditDefaultValuesProvider* provider = DefaultValuesProvider();
  if (!IsMasked() || (!AEditing && provider && provider->IsDisplayFormatDefined(true))) {
    inherited::PrepareDisplayValue(AEditValue, DisplayValue, AEditing);
    return;
  }
  if (!FTempMode || FTempMode->ServedMaskKind() != FMaskKind || FTempMode->CompiledMask() != EditMask())
    FTempMode = CreateCompiledMode();
  if (!FTempMode) return;
  const String text = VarToStr(AEditValue);
  if (AEditing || FMaskKind != emkStandard || FAlwaysShowBlanksAndLiterals)
    DisplayValue = Variant(FTempMode->GetFormattedText(text, false));
  else
    DisplayValue = Variant(FTempMode->GetStrippedText(text, false));
}

bool TcxCustomMaskEditProperties::ValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError,
                                                       TcxCustomEdit* AEdit) {
  if (!AError && IsMasked()) {
    auto* edit = dynamic_cast<TcxCustomMaskEdit*>(AEdit);
    TcxMaskEditCustomMode* mode = edit ? edit->Mode() : nullptr;
    // IgnoreMaskBlank is written without a report: the mode reads it now.
    if (mode) mode->Options() = ModeOptions();
    AError = mode && !mode->IsFullValidText(VarToStr(ADisplayValue));
    if (AError) AErrorText = ResolveResourceString(&scxMaskEditInvalidEditValue);
  }
  return inherited::ValidateDisplayValue(ADisplayValue, AErrorText, AError, AEdit);
}

// --- The mode's view of its editor ----------------------------------------------------------
class TcxCustomMaskEdit::THost : public IcxMaskEditModeHost {
 public:
  explicit THost(TcxCustomMaskEdit* AEdit) : Edit(AEdit) {}

  bool HasWindow() const override {
    IcxInnerTextEdit* inner = Edit->GetInnerTextEdit();
    return inner && inner->InnerWindowControl()->HandleAllocated();
  }
  String Text() const override { return Edit->GetCurrentText(); }
  int SelStart() const override { return Edit->FPendingSelection ? Edit->FPendingStart : Edit->GetSelStart(); }
  int SelLength() const override {
    return Edit->FPendingSelection ? Edit->FPendingEnd - Edit->FPendingStart : Edit->GetSelLength();
  }
  // The system caret is the focused window's: without the focus the EDIT's
  // caret is where its last selection ended.
  int CaretPos() const override {
    Edit->FlushSelection();
    IcxInnerTextEdit* inner = Edit->GetInnerTextEdit();
    TWinControl* window = inner ? inner->InnerWindowControl() : nullptr;
    if (window && window->HandleAllocated() && GetFocus() == window->Handle()) return Edit->GetCaretCharIndex();
    return Edit->GetSelStart() + Edit->GetSelLength();
  }
  bool Selecting() const override { return Edit->FSelecting; }
  void SetSelecting(bool Value) override { Edit->FSelecting = Value; }
  void SetInternalDisplayValue(const String& AText) override {
    // A new text places the caret by itself: a selection still to be made is moot.
    Edit->FPendingSelection = false;
    if (!Edit->ReplaceChangedText(AText)) {
      const TTextChange change(Edit);
      Edit->SetInternalDisplayValue(Variant(AText));
    }
    Edit->FMode->TakeText(AText);
  }
  void SetSelStart(int Position) override {
    Edit->SetSelStartInternal(Position);
    Edit->FMode->ClickHandler();
  }
  void SetSelStartInternal(int Position) override { Edit->SetSelStartInternal(Position); }
  void SetSelLengthInternal(int Length) override { Edit->SetSelLengthInternal(Length); }
  void SendInternalKeyDown(std::uint16_t Key) override { Edit->SendInternalKeyDown(Key); }
  void SendInternalChar(wchar_t Ch) override { Edit->SendInternalChar(Ch); }
  void SendInternalText(const String& AText) override { Edit->SendInternalText(AText); }
  bool IsCharAllowedAt(wchar_t& Ch, int Position) override { return Edit->IsCharAllowedAt(Ch, Position); }
  void Beep() override { SystemBeep(); }
  void AssignEmptyMaskValue(const String& AText) override {
    if (!VarToStr(Edit->CopyEditValue()).empty()) return;
    Edit->AssignEditValueWithClick(Variant(AText));
  }

 private:
  TcxCustomMaskEdit* Edit;
};

// --- Editor, life ---------------------------------------------------------------------------
TcxCustomMaskEdit::TcxCustomMaskEdit(TComponent* AOwner, TClass APropertiesClass)
    : TcxCustomTextEdit(AOwner, APropertiesClass) {
  InitializeMaskEdit();
}

TcxCustomMaskEdit::TcxCustomMaskEdit(TComponent* AOwner, TClass APropertiesClass, TClass AInnerEditClass)
    : TcxCustomTextEdit(AOwner, APropertiesClass, AInnerEditClass) {
  InitializeMaskEdit();
}

TcxCustomMaskEdit::~TcxCustomMaskEdit() = default;

// The base constructors run before this kind exists: the mode is made here, of
// the standard class whatever the kind says; the next properties change
// replaces it with the kind's.
void TcxCustomMaskEdit::InitializeMaskEdit() {
  FHost = std::make_unique<THost>(this);
  FMode = CreateMaskEditMode(emkStandard, FHost.get(), ActiveMaskProperties()->ModeOptions());
  FSelecting = false;
  if (ActiveMaskProperties()->MaskKind() != emkStandard || ActiveMaskProperties()->IsMasked())
    PropertiesChanged(ActiveProperties());
}

// The mode reads settings some of which change without a report (BeepOnError,
// IgnoreMaskBlank): they are handed on whenever it is about to act. While the
// component loads, the mode has not compiled the streamed mask yet and the
// editor stays unmasked until Loaded.
TcxMaskEditCustomMode* TcxCustomMaskEdit::ActiveMode() {
  if (!FMode || IsEditDestroying() || IsBlankMask(FMode->CompiledMask()) || !IsMasked()) return nullptr;
  FMode->Options() = ActiveMaskProperties()->ModeOptions();
  return FMode.get();
}

// A key's work asks for the text many times over while only its own edits
// change it: it is read once, and again after each change.
String TcxCustomMaskEdit::GetCurrentText() {
  if (FSelectionBatch > 0 && FBatchTextKnown) return FBatchText;
  IcxInnerTextEdit* inner = GetInnerTextEdit();
  String text = inner ? VarToStr(inner->ReadValue()) : String();
  if (FSelectionBatch > 0) {
    FBatchText = text;
    FBatchTextKnown = true;
  }
  return text;
}

String TcxCustomMaskEdit::GetEmptyMaskText() { return FMode && IsMasked() ? FMode->GetEmptyString() : String(); }

bool TcxCustomMaskEdit::IsCursorAtBegin() { return FMode->IsCursorBegin(); }
bool TcxCustomMaskEdit::IsCursorAtEnd() { return FMode->IsCursorEnd(); }

void TcxCustomMaskEdit::ReapplyText() { InternalSetDisplayValue(Variant(GetDisplayText())); }

// The streamed text shown through the mask, when the mask first compiles and
// again here, is no change of the user's: no change event comes of it.
void TcxCustomMaskEdit::Loaded() {
  LockChangeEvents(true);
  try {
    inherited::Loaded();
    if (ActiveMode()) ReapplyText();
  } catch (...) {
    LockChangeEvents(false, false);
    throw;
  }
  LockChangeEvents(false, false);
}

// --- Editor, the properties' changes --------------------------------------------------------
void TcxCustomMaskEdit::PropertiesChanged(TObject* Sender) {
  if (!FMode || IsEditDestroying()) {
    inherited::PropertiesChanged(Sender);
    return;
  }
  TcxCustomMaskEditProperties* properties = ActiveMaskProperties();
  const bool window = FHost->HasWindow();
  bool kindChanged = false, caseChanged = false, maskChanged = false, echoChanged = false;
  int savedStart = 0, savedLength = 0;
  {
    const TChangesLock lock(properties);
    const TcxEditMask mask = properties->EditMask();
    maskChanged = FMode->CompiledMask() != mask || properties->FormatChanging();
    kindChanged = FMode->ServedMaskKind() != properties->MaskKind();
    caseChanged = FModeCharCase != properties->CharCase();
    FMode->Options() = properties->ModeOptions();
    bool maskCleared = false;
    if (kindChanged) {
      const TcxEditMaskKind oldKind = FMode->ServedMaskKind();
      FMode = CreateMaskEditMode(properties->MaskKind(), FHost.get(), properties->ModeOptions());
      if (MaskKindChangeClearsMask(oldKind, properties->MaskKind())) {
        properties->FEditMask.clear();
        maskCleared = true;
      }
      FMode->Compile(properties->EditMask());
      if (!IsBlankMask(properties->EditMask())) RefreshFromValue();
    }
    if (maskChanged) {
      // A format change reaches unmasked editors too: their own MaxLength stays.
      if (!IsBlankMask(mask) && properties->MaxLength() != 0) properties->SetMaxLength(0);
      FMode->Compile(mask);
      if (maskCleared) properties->FEditMask = mask;
      if (!IsBlankMask(mask))
        RefreshFromValue();
      else if (FMode->ServedMaskKind() == emkStandard && window && GetSelLength() == 1)
        SetSelection(GetSelStart(), 0);
    }
    if (caseChanged && properties->CharCase() == ecNormal && IsMasked()) {
      if (window) GetInnerTextEdit()->WriteCharCase(ecNormal);
      RefreshFromValue();
    }
    FModeCharCase = properties->CharCase();
    echoChanged = properties->EchoMode() != FModeEchoMode;
    if (echoChanged && window) {
      savedStart = GetSelStart();
      savedLength = GetSelLength();
    }
    // A mask compiled before the window existed still owes the editor its value.
    if (InnerEdit() && !CopyEditValue().IsNull() && IsMasked()) FMode->UpdateEditValue();
  }
  if (auto* regExpr = dynamic_cast<TcxMaskEditRegExprMode*>(FMode.get()))
    regExpr->SetCaseInsensitive(properties->CaseInsensitive());
  inherited::PropertiesChanged(Sender);
  if (echoChanged) {
    if (window) SetSelection(savedStart, savedLength);
    FModeEchoMode = properties->EchoMode();
  }
  if (kindChanged || caseChanged || maskChanged) FValueText = FMode->GetStrippedText(GetCurrentText(), true);
}

// The display again from the value: the user's text through the mask when
// the value was changed, else the value's display text; the mode follows.
void TcxCustomMaskEdit::RefreshFromValue() {
  if (!FHost->HasWindow() || IsEditDestroying()) return;
  Variant display;
  if (EditModified())
    display = Variant(FMode->GetFormattedText(GetDisplayText(), true));
  else
    ActiveMaskProperties()->PrepareDisplayValue(CopyEditValue(), display, Focused());
  SetInternalDisplayValue(display);
  if (FMode->ServedMaskKind() == emkStandard) {
    FMode->ClickHandler();
    return;
  }
  const String text = GetCurrentText();
  SetSelStartInternal(int(text.size()));
  FMode->TakeText(text);
  FMode->ClickHandler();
}

// --- Editor, value and display --------------------------------------------------------------
void TcxCustomMaskEdit::SyncModeText(const String& AText) {
  if (ActiveMode() && NeedsModeTextSync()) FMode->TakeText(AText);
}

void TcxCustomMaskEdit::InternalSetDisplayValue(const Variant& ADisplayValue) {
  if (!ActiveMode() || IsLoading()) {
    inherited::InternalSetDisplayValue(ADisplayValue);
    return;
  }
  const String text = VarToStr(ADisplayValue);
  if (Focused() || FMode->ServedMaskKind() != emkStandard || ActiveMaskProperties()->AlwaysShowBlanksAndLiterals())
    inherited::InternalSetDisplayValue(Variant(FMode->GetFormattedText(text, true)));
  else
    inherited::InternalSetDisplayValue(Variant(FMode->GetStrippedText(text, true)));
  SyncModeText(GetCurrentText());
}

void TcxCustomMaskEdit::DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool AEditFocused) {
  if (!ActiveMode()) {
    inherited::DisplayToEditValue(ADisplayValue, AEditValue, AEditFocused);
    return;
  }
  auto* standard = dynamic_cast<TcxMaskEditStandardMode*>(FMode.get());
  if (Focused() || !standard ||
      (!standard->Mask().SaveLiteralCharacters() && ActiveMaskProperties()->AlwaysShowBlanksAndLiterals()))
    AEditValue = Variant(FMode->GetStrippedText(VarToStr(ADisplayValue), true));
  else
    inherited::DisplayToEditValue(ADisplayValue, AEditValue, AEditFocused);
}

void TcxCustomMaskEdit::ChangeHandler(TObject* Sender) {
  // The change events may set another text.
  const TTextChange change(this);
  if (FMode && !IsEditDestroying()) FValueText = FMode->GetStrippedText(GetCurrentText(), true);
  inherited::ChangeHandler(Sender);
}

String TcxCustomMaskEdit::GetInnerText() { return ActiveMode() ? FValueText : inherited::GetInnerText(); }

bool TcxCustomMaskEdit::SetInnerText(const String& AText) {
  if (!ActiveMode()) return inherited::SetInnerText(AText);
  AssignEditValueWithClick(Variant(AText));
  FEditValue = Variant(FValueText);
  return true;
}

void TcxCustomMaskEdit::UpdateDisplayFromValue() {
  inherited::UpdateDisplayFromValue();
  SyncModeText(GetCurrentText());
}

void TcxCustomMaskEdit::AfterSetSelText() { SyncModeText(GetCurrentText()); }

// --- Editor, the inner control --------------------------------------------------------------
bool TcxCustomMaskEdit::IsPlainTextEditable() {
  return !ActiveMaskProperties()->HasMaskText() && inherited::IsPlainTextEditable();
}

// While a mask is set (even one of blanks) the EDIT stays writable: the
// editor's key checks refuse typing into a read-only editor.
void TcxCustomMaskEdit::ApplyReadOnlyToInnerEdit() {
  if (!ActiveMaskProperties()->HasMaskText()) {
    inherited::ApplyReadOnlyToInnerEdit();
    return;
  }
  if (!IsEditDestroying() && InnerEdit()) InnerEdit()->WriteReadOnly(false);
}

void TcxCustomMaskEdit::HookInnerEditWindow() {
  if (!InnerEdit()) return;
  if (!IsMasked()) {
    inherited::HookInnerEditWindow();
    return;
  }
  // A host keeps its editor hidden between activations: the window is made now.
  TWinControl* inner = InnerEdit()->InnerWindowControl();
  inner->HandleNeeded();
  SendMessageW(inner->Handle(), WM_SETREDRAW, FALSE, 0);
  FRedrawHeld = true;
}

void TcxCustomMaskEdit::UnhookInnerEditWindow() {
  if (!InnerEdit()) return;
  if (!FRedrawHeld) {
    inherited::UnhookInnerEditWindow();
    return;
  }
  FRedrawHeld = false;
  TWinControl* inner = InnerEdit()->InnerWindowControl();
  if (!inner->HandleAllocated()) return;
  SendMessageW(inner->Handle(), WM_SETREDRAW, TRUE, 0);
  inner->Invalidate();
}

void TcxCustomMaskEdit::UpdateMaskedText() {
  if (!FInternalSelection && ActiveMode()) FMode->ClickHandler();
}

// Each selection the EDIT makes while focused moves the system caret, a trip
// to the window server: during a key the mode's moves are kept and only the
// last is made, when the key's work is done or the EDIT is asked for more.
struct TcxCustomMaskEdit::TSelectionBatch {
  explicit TSelectionBatch(TcxCustomMaskEdit* AEdit) : Edit(AEdit) {
    if (Edit->FSelectionBatch++ == 0) Edit->FBatchTextKnown = false;
  }
  ~TSelectionBatch() {
    if (--Edit->FSelectionBatch == 0) {
      Edit->FBatchTextKnown = false;
      Edit->FlushSelection();
    }
  }
  TcxCustomMaskEdit* Edit;
};

void TcxCustomMaskEdit::SetInnerSelection(int AStart, int AEnd) {
  if (FSelectionBatch > 0) {
    FPendingSelection = true;
    FPendingStart = AStart;
    FPendingEnd = AEnd;
    return;
  }
  const TFlagScope internal(FInternalSelection);
  if (IcxInnerTextEdit* inner = GetInnerTextEdit()) inner->PassToOriginalWndProc(EM_SETSEL, WPARAM(AStart), LPARAM(AEnd));
}

void TcxCustomMaskEdit::FlushSelection() {
  if (!FPendingSelection) return;
  FPendingSelection = false;
  const TFlagScope internal(FInternalSelection);
  if (IcxInnerTextEdit* inner = GetInnerTextEdit())
    inner->PassToOriginalWndProc(EM_SETSEL, WPARAM(FPendingStart), LPARAM(FPendingEnd));
}

void TcxCustomMaskEdit::SetSelStartInternal(int Position) { SetInnerSelection(Position, Position); }

void TcxCustomMaskEdit::SetSelLengthInternal(int Length) {
  const int start = FPendingSelection ? FPendingStart : GetSelStart();
  SetInnerSelection(start, start + Length);
}

// A mode's edit changes a character or a few in place: only the changed run
// is replaced, as typing would, instead of the whole text being set again.
bool TcxCustomMaskEdit::ReplaceChangedText(const String& AText) {
  IcxInnerTextEdit* inner = GetInnerTextEdit();
  if (!inner || !FHost->HasWindow()) return false;
  TcxChangedRun run;
  if (!FindChangedRun(GetCurrentText(), AText, run)) return true;
  const TFlagScope internal(FInternalSelection);
  // Typing over the block cursor: the run to replace is already selected.
  DWORD start = 0, end = 0;
  inner->PassToOriginalWndProc(EM_GETSEL, WPARAM(&start), LPARAM(&end));
  if (start != run.Start || end != run.Start + run.Length)
    inner->PassToOriginalWndProc(EM_SETSEL, WPARAM(run.Start), LPARAM(run.Start + run.Length));
  const TTextChange change(this);
  inner->PassToOriginalWndProc(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(run.Replacement.c_str()));
  return true;
}

void TcxCustomMaskEdit::SendInternalKeyDown(uint16_t Key) {
  FlushSelection();
  const TTextChange change(this);
  const TFlagScope internal(FInternalKey);
  if (IcxInnerTextEdit* inner = GetInnerTextEdit()) inner->PassToOriginalWndProc(WM_KEYDOWN, Key, 0);
}

void TcxCustomMaskEdit::SendInternalChar(wchar_t Ch) {
  FlushSelection();
  const TTextChange change(this);
  const TFlagScope internal(FInternalKey);
  if (IcxInnerTextEdit* inner = GetInnerTextEdit()) inner->PassToOriginalWndProc(WM_CHAR, Ch, 0);
}

// Several characters go in as one undoable replacement of the (empty)
// selection: the EDIT repaints, moves its caret and reports the change once.
void TcxCustomMaskEdit::SendInternalText(const String& AText) {
  if (AText.size() == 1) {
    SendInternalChar(AText[0]);
    return;
  }
  FlushSelection();
  const TTextChange change(this);
  const TFlagScope internal(FInternalKey);
  if (IcxInnerTextEdit* inner = GetInnerTextEdit())
    inner->PassToOriginalWndProc(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(AText.c_str()));
}

// --- Editor, keys ---------------------------------------------------------------------------
void TcxCustomMaskEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (!FInternalKey) inherited::KeyDown(Key, Shift);
}

void TcxCustomMaskEdit::KeyPress(wchar_t& Key) {
  if (!FInternalKey) inherited::KeyPress(Key);
}

void TcxCustomMaskEdit::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (!FInternalKey) inherited::KeyUp(Key, Shift);
}

void TcxCustomMaskEdit::HandleEditKey(uint16_t& Key, TShiftState Shift) {
  TcxCustomMaskEditProperties* properties = ActiveMaskProperties();
  if (!ActiveMode() || (properties->ClearKey() != 0 && ShortCut(Key, Shift) == properties->ClearKey()) ||
      IsDefaultButtonKey(Key, Shift)) {
    inherited::HandleEditKey(Key, Shift);
    return;
  }
  if (!ValidateKeyDown(Key, Shift)) {
    DoAfterKeyDown(Key, Shift);
    Key = 0;
    return;
  }
  if (Key == VK_TAB) {
    inherited::HandleEditKey(Key, Shift);
    return;
  }
  FSelecting = Shift.Contains(ssShift);
  const bool ctrl = Shift.Contains(ssCtrl);
  using TModeStep = bool (TcxMaskEditCustomMode::*)();
  // Left and Right: with Ctrl a jump to that end of the text, else one step,
  // which tells the after-key-down handler when it is refused at the edge.
  auto step = [&](uint16_t AJumpKey, TModeStep AJump, TModeStep AAtEdge, TModeStep AStep) {
    TcxMaskEditCustomMode* mode = FMode.get();
    if (ctrl) {
      SendInternalKeyDown(AJumpKey);
      if (!(mode->*AJump)()) Key = 0;
      return;
    }
    const bool atEdge = (mode->*AAtEdge)();
    if (!(mode->*AStep)()) {
      if (atEdge) DoAfterKeyDown(Key, Shift);
      Key = 0;
    }
  };
  {
    // The key's selection moves are made once, before the text editor goes on.
    const TSelectionBatch batch(this);
    switch (Key) {
      case VK_UP:
      case VK_DOWN:
        if (!IsPopupOpen()) {
          DoAfterKeyDown(Key, Shift);
          Key = 0;
        }
        break;
      case VK_LEFT:
        step(VK_HOME, &TcxMaskEditCustomMode::PressHome, &TcxMaskEditCustomMode::IsCursorBegin,
             &TcxMaskEditCustomMode::PressLeft);
        break;
      case VK_RIGHT:
        step(VK_END, &TcxMaskEditCustomMode::PressEnd, &TcxMaskEditCustomMode::IsCursorEnd,
             &TcxMaskEditCustomMode::PressRight);
        break;
      case VK_DELETE:
        if (Shift.Contains(ssShift)) {
          if (GetSelLength() == 0 && !FMode->PressBackspace()) Key = 0;
        } else if (!FMode->PressDelete()) {
          Key = 0;
        }
        break;
      case VK_HOME:
        if (!FMode->PressHome()) Key = 0;
        break;
      case VK_END:
        if (!FMode->PressEnd()) Key = 0;
        break;
      default: break;
    }
  }
  if (Key != 0) inherited::HandleEditKey(Key, Shift);
}

void TcxCustomMaskEdit::DoEditKeyPress(wchar_t& Key) {
  if (!ActiveMode()) {
    inherited::DoEditKeyPress(Key);
    return;
  }
  if (Key == 9 || Key == 27) {
    Key = 0;
    return;
  }
  if (!ValidateKeyPress(Key)) {
    Key = 0;
    return;
  }
  if (Key == 13) return;
  if (Key == 3 || Key == 22 || Key == 24) {
    inherited::DoEditKeyPress(Key);
    return;
  }
  const TSelectionBatch batch(this);
  const bool carriedOut = Key == 8 ? FMode->PressBackspace() : FMode->PressSymbol(Key);
  if (!carriedOut) Key = 0;
}

// --- Editor, mouse and focus ----------------------------------------------------------------
void TcxCustomMaskEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && ActiveMode()) FMode->ClickHandler();
  inherited::MouseDown(Button, Shift, X, Y);
}

// The EDIT places its caret only after the editor heard of the press: the mode
// looks again once the EDIT has done so, and when the button is released.
void TcxCustomMaskEdit::InnerEditAfterWndProc(TMessage& Message) {
  inherited::InnerEditAfterWndProc(Message);
  if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONUP) && ActiveMode()) FMode->ClickHandler();
}

void TcxCustomMaskEdit::MouseMove(TShiftState Shift, int X, int Y) {
  if (Shift.Contains(ssLeft) && ActiveMode()) {
    const bool saved = FSelecting;
    FSelecting = true;
    try {
      FMode->ClickHandler();
    } catch (...) {
      FSelecting = saved;
      throw;
    }
    FSelecting = saved;
  }
  inherited::MouseMove(Shift, X, Y);
}

void TcxCustomMaskEdit::DblClick() {
  if (ActiveMode()) FMode->CursorToEnd();
  inherited::DblClick();
}

void TcxCustomMaskEdit::DoEnter() {
  if (ActiveMode() && ActiveMaskProperties()->AutoSelect()) FMode->CursorToEnd();
  inherited::DoEnter();
}

// --- Editor, clipboard ----------------------------------------------------------------------
void TcxCustomMaskEdit::CutToClipboard() {
  if (!ActiveMode()) {
    inherited::CutToClipboard();
    return;
  }
  if (Focused() && !DoEditing()) return;
  CopyToClipboard();
  if (FMode->PressDelete()) SendInternalChar(8);
}

void TcxCustomMaskEdit::PasteFromClipboard() {
  if (!ActiveMode()) {
    inherited::PasteFromClipboard();
    return;
  }
  String text;
  if (ReadClipboardText(HandleAllocated() ? Handle() : nullptr, text)) SetSelText(text);
}

void TcxCustomMaskEdit::SetSelText(const String& AText) {
  if (!ActiveMode()) {
    inherited::SetSelText(AText);
    return;
  }
  FMode->SetClipboardTextLength(int(AText.size()));
  FMode->BeforePaste();
  inherited::SetSelText(AText);
  FMode->AfterPaste();
}

// --- Filter helper --------------------------------------------------------------------------
void TcxFilterMaskEditHelper::GetAllowedOperators(TcxCustomEditProperties* AProperties, bool AHasValueType,
                                                  bool AIsString, uint64_t& AOperators, bool AExtended) {
  AOperators = 0;
  for (int op : {1, 2, 3, 4, 5, 6, 9, 10}) AOperators |= uint64_t(1) << op;
  auto* properties = dynamic_cast<TcxCustomMaskEditProperties*>(AProperties);
  if ((!properties || !properties->IsMasked()) && AHasValueType && AIsString)
    AOperators |= (uint64_t(1) << 7) | (uint64_t(1) << 8);
  if (AExtended)
    for (int op : {11, 12, 13, 14}) AOperators |= uint64_t(1) << op;
}

void TcxFilterMaskEditHelper::PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper,
                                                         TcxCustomEditProperties* AProperties,
                                                         TcxCustomEditProperties* ASource, bool AKeepButtons) {
  TcxFilterTextEditHelper::PreparePropertiesForFilter(AHelper, AProperties, ASource, AKeepButtons);
  auto* properties = dynamic_cast<TcxCustomMaskEditProperties*>(AProperties);
  auto* source = dynamic_cast<TcxCustomMaskEditProperties*>(ASource);
  if (!properties) return;
  if (source && source->MaskKind() == emkRegExpr) properties->SetMaskKind(emkRegExprEx);
  properties->SetAutoSelect(!properties->IsMasked());
}
