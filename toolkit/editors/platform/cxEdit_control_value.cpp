// The editor's value: writes by code and by the user, the change events and
// their lock, validation with OnValidate, posting, the reset on Esc, and the
// keys every editor kind treats alike (clear key, click key, Tab, Enter, Esc,
// navigation).
#include "FocusRead.h"
#include "Forms.h"
#include "Menus.h"
#include "Sleep.h"
#include "cxEditPaintUtils.h"
#include "cxEdit_control_win.h"

namespace {

// Yields null for a null owner or one that is not an editor, so the binding methods below test the
// result before using it.
TcxCustomEdit* EditOf(TObject* AEdit) { return dynamic_cast<TcxCustomEdit*>(AEdit); }

}  // namespace

// --- The plain binding's answers --------------------------------------------------------------------
bool TcxEditDataBinding::IsEditing() { return EditOf(FEdit) && EditOf(FEdit)->EditModified(); }
// The plain binding has no modified state of its own: editing and modified are the same question,
// both answered by the editor's FEditModified.
bool TcxEditDataBinding::IsModified() { return IsEditing(); }
Variant TcxEditDataBinding::GetStoredValue() { return EditOf(FEdit) ? EditOf(FEdit)->CopyEditValue() : Variant(); }

void TcxEditDataBinding::Reset() {
  if (TcxCustomEdit* edit = EditOf(FEdit)) edit->ResetValue();
}

// Marks the editor modified and agrees in every case. The mark matters to DoEditing, whose next
// call then returns early at its IsModified test and does not fire OnEditing again.
bool TcxEditDataBinding::SetEditMode() {
  if (TcxCustomEdit* edit = EditOf(FEdit)) edit->SetEditModified(true);
  return true;
}

void TcxEditDataBinding::MarkModifiedIfFocused() {
  TcxCustomEdit* edit = EditOf(FEdit);
  if (edit && edit->Focused()) edit->SetEditModified(true);
}

void TcxEditDataBinding::UpdateDisplayValue() {
  if (TcxCustomEdit* edit = EditOf(FEdit)) edit->UpdateDisplayFromValue();
}

// --- Modification flags ----------------------------------------------------------------------------
void TcxCustomEdit::SetEditModified(bool Value) {
  // Setting the flag also raises FModifiedSinceEnter and drops FValidated, so ValidateEdit runs
  // the handlers again. Clearing it touches nothing else: the editor may still count as modified
  // since enter.
  FEditModified = Value;
  if (Value) {
    FModifiedSinceEnter = true;
    FValidated = false;
  }
}

// The mirror of SetEditModified: here it is false that spreads to the other flag, while true
// leaves FEditModified as it was.
void TcxCustomEdit::SetModifiedSinceEnter(bool Value) {
  FModifiedSinceEnter = Value;
  if (!Value) FEditModified = false;
}

void TcxCustomEdit::SetModifiedAndClick() {
  SetEditModified(true);
  Click();
}

bool TcxCustomEdit::CanUseMouseWheel(TShiftState AShift) {
  return !FIsHosted || ActiveProperties()->UseMouseWheel() || AShift.Contains(ssCtrl);
}

// A stack rather than one saved pair, because the pairs nest: exit processing saves, and the
// validation inside it saves again in InternalStoreDisplayValue. FValidated is not part of the
// pair.
void TcxCustomEdit::SaveModified() { FModifiedStack.emplace_back(FModifiedSinceEnter, FEditModified); }

void TcxCustomEdit::RestoreModified() {
  if (FModifiedStack.empty()) return;
  // Written straight to the fields, since SetEditModified would raise the other flag and clear
  // FValidated.
  FModifiedSinceEnter = FModifiedStack.back().first;
  FEditModified = FModifiedStack.back().second;
  FModifiedStack.pop_back();
}

// --- Value ------------------------------------------------------------------------------------------------
void TcxCustomEdit::AssignEditValue(const Variant& Value) {
  // DoEditing holds this lock while a hosted editor's OnEditing or the binding's SetEditMode runs.
  // A value assigned from there is dropped silently.
  if (FValueWriteLock > 0) return;
  // The click lock is what sets this method apart from AssignEditValueWithClick, and it has to be
  // released on the exception path too because it is a count.
  LockClick(true);
  try {
    // Writes by code pass without asking; writes by the user need the consent of DoEditing.
    if (!FUserAction || DoEditing()) InternalSetEditValue(Value, true);
  } catch (...) {
    LockClick(false);
    throw;
  }
  LockClick(false);
}

void TcxCustomEdit::AssignEditValueWithClick(const Variant& Value) {
  if (FValueWriteLock > 0) return;
  if (!FUserAction || DoEditing()) InternalSetEditValue(Value, true);
}

void TcxCustomEdit::InternalSetEditValue(const Variant& Value, bool /*AValidateEditValue*/) {
  // The display, the view and the change events each ask whether the editor has
  // the focus: the window server is asked once.
  const TFocusReadScope focus;
  if (FUserAction && !DoEditing()) return;
  TcxCustomEditProperties* properties = ActiveProperties();
  // Has to be worked out before FEditValue is overwritten. If the properties do not track value
  // changes it stays false, and no event is fired from here.
  const bool changed = properties->IsEditValueChangeTracked() && !VariantsEqualLoose(Value, FEditValue);
  FEditValue = Value;
  UpdateDisplayFromValue();
  // A user's write leaves a pending edit, a write by code clears both flags. This comes before the
  // events, so that their handlers meet the new value, display and flags.
  if (FUserAction)
    SetEditModified(true);
  else
    SetModifiedSinceEnter(false);
  if (changed) {
    DoEditValueChanged();
    // Reaching this line means value changes are tracked, and in that case DoChange does not call
    // DoEditValueChanged itself, so the value event is not fired twice for one write.
    if (!properties->IsChangeDrivenByText()) DoChange();
  }
}

Variant TcxCustomEdit::GetEditingValue() {
  // Only a focused editor with an unvalidated change answers with what is being typed. In other
  // states the stored value is the answer.
  if (Focused() && !FValidated && FEditModified) return InternalGetEditingValue();
  return CopyEditValue();
}

void TcxCustomEdit::InternalStoreDisplayValue(const Variant& ADisplayValue) {
  // Storing the display value goes through writes that can alter the modification flags. Putting
  // the pair back keeps a validated edit marked as modified, which HasValueToPost relies on
  // afterwards.
  SaveModified();
  try {
    InternalSetDisplayValue(ADisplayValue);
  } catch (...) {
    RestoreModified();
    throw;
  }
  RestoreModified();
}

void TcxCustomEdit::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditing) {
  ActiveProperties()->PrepareDisplayValue(AEditValue, DisplayValue, AEditing);
}

// --- Permission to change -------------------------------------------------------------------------------
bool TcxCustomEdit::CanModify() {
  TcxCustomEditProperties* properties = ActiveProperties();
  IcxEditDefaultValuesProvider* provider = properties->DefaultValuesProvider();
  if (FIsHosted) {
    // In a hosted editor, ReadOnly explicitly assigned as false settles the matter before the
    // provider is asked. If it is not assigned, a true ReadOnly refuses, and otherwise the
    // provider must grant both permissions.
    if (properties->AssignedValues()->ReadOnly() && !properties->ReadOnly()) return true;
    if (properties->ReadOnly()) return false;
    return !provider || (provider->DefaultCanModify() && provider->AllowsEditMode());
  }
  // In a standalone editor an assigned ReadOnly decides alone. Only without one is the provider
  // asked, and no provider means permission.
  if (properties->AssignedValues()->ReadOnly()) return !properties->ReadOnly();
  return !provider || (provider->DefaultCanModify() && provider->AllowsEditMode());
}

bool TcxCustomEdit::DoEditing() {
  if (!InternalCanEdit()) return false;
  // An edit already under way was permitted when it began, so OnEditing is not fired for each
  // further keystroke.
  if (FDataBinding->IsModified()) return true;
  if (!CanModify()) return false;
  const TUserActionScope keepUser(this, FUserAction);
  bool canEdit = true;
  // The former value is kept rather than assuming false, so a nested call does not clear the flag
  // for the outer one.
  const bool savedInCanModify = FInCanModify;
  FInCanModify = true;
  try {
    if (FIsHosted) {
      // Keeps the OnEditing handler from replacing the value whose change is just being decided.
      ++FValueWriteLock;
      try {
        if (OnEditing) OnEditing(this, canEdit);
      } catch (...) {
        --FValueWriteLock;
        throw;
      }
      --FValueWriteLock;
    } else {
      // Read before OnEditing, because the handler may itself start or end editing. The two
      // branches below depend on the state before it ran.
      const bool wasEditing = FDataBinding->IsEditing();
      if (OnEditing) OnEditing(this, canEdit);
      if (wasEditing && canEdit) {
        FDataBinding->MarkModifiedIfFocused();
      } else if (!wasEditing && canEdit) {
        ++FValueWriteLock;
        try {
          // The binding has the last word: the handler's consent is replaced by whether edit mode
          // could be entered.
          canEdit = FDataBinding->SetEditMode();
        } catch (...) {
          --FValueWriteLock;
          throw;
        }
        --FValueWriteLock;
      }
    }
  } catch (...) {
    FInCanModify = savedInCanModify;
    throw;
  }
  FInCanModify = savedInCanModify;
  return canEdit;
}

// --- Change events ---------------------------------------------------------------------------------------------
void TcxCustomEdit::ChangeHandler(TObject* /*Sender*/) {
  if (Focused())
    SetEditModified(true);
  else if (!FProperties->IsFiring())
    FDataBinding->MarkModifiedIfFocused();
  DoChange();
}

namespace {
// Fires one of the two change events: held back while the catcher is locked,
// else with a hosted editor's modification pair raised around the handlers.
template <class Fire>
void FireChangeEvent(TcxCustomEdit* AEdit, bool AIsHosted, int ALockCount, bool& APending, Fire AFire,
                     void (TcxCustomEdit::*ASave)(), void (TcxCustomEdit::*ARestore)()) {
  // Only a flag is kept, not a count: five changes under the lock become one event when
  // LockChangeEvents releases it.
  if (ALockCount > 0) {
    APending = true;
    return;
  }
  if (!AIsHosted) {
    AFire();
    return;
  }
  (AEdit->*ASave)();
  // Handlers of a hosted editor see it as modified, whatever its real state. The saved pair is put
  // back after them, also when one throws.
  AEdit->SetEditModified(true);
  try {
    AFire();
  } catch (...) {
    (AEdit->*ARestore)();
    throw;
  }
  (AEdit->*ARestore)();
}
}  // namespace

void TcxCustomEdit::DoChange() {
  // While the form is loading or the editor is being destroyed, no handler runs and nothing is
  // marked for later.
  if (IsLoading() || IsEditDestroying()) return;
  TcxCustomEditProperties* properties = ActiveProperties();
  if (FProperties->OnChange || (FRepositoryItem && properties->OnChange))
    FireChangeEvent(this, FIsHosted, FChangeEventsCatcher.LockCount, FChangeEventsCatcher.OnChangeEvent,
                    [this] { DoOnChange(); }, &TcxCustomEdit::SaveModified, &TcxCustomEdit::RestoreModified);
  // Without tracking, InternalSetEditValue never reports a changed value, so here every change of
  // the content counts as a value change.
  if (!properties->IsChangeDrivenByText() && !properties->IsEditValueChangeTracked()) DoEditValueChanged();
}

void TcxCustomEdit::DoEditValueChanged() {
  if (IsLoading() || IsEditDestroying()) return;
  if (!FProperties->OnEditValueChanged && !(FRepositoryItem && ActiveProperties()->OnEditValueChanged)) return;
  FireChangeEvent(this, FIsHosted, FChangeEventsCatcher.LockCount, FChangeEventsCatcher.OnEditValueChangedEvent,
                  [this] { DoOnEditValueChanged(); }, &TcxCustomEdit::SaveModified, &TcxCustomEdit::RestoreModified);
}

void TcxCustomEdit::DoOnChange() {
  // The editor's own handler runs first, then the repository item's. Both run for one change if
  // both are assigned.
  if (FProperties->OnChange) FProperties->OnChange(this);
  if (FRepositoryItem && FRepositoryItem->Properties()->OnChange) FRepositoryItem->Properties()->OnChange(this);
}

void TcxCustomEdit::DoOnEditValueChanged() {
  if (FProperties->OnEditValueChanged) FProperties->OnEditValueChanged(this);
  if (FRepositoryItem && FRepositoryItem->Properties()->OnEditValueChanged)
    FRepositoryItem->Properties()->OnEditValueChanged(this);
}

void TcxCustomEdit::LockChangeEvents(bool ALock, bool AInvoke) {
  TcxEditChangeEventsCatcher& c = FChangeEventsCatcher;
  if (ALock) {
    // Only the outermost lock forgets old events. Nested locks must keep what has been gathered so
    // far.
    if (c.LockCount++ == 0) c.OnChangeEvent = c.OnEditValueChangedEvent = false;
    return;
  }
  if (c.LockCount == 0) return;
  // Only the last unlock fires. With two locks the count goes 2, 1, 0, and the events come at 0.
  // Without AInvoke the gathered events are lost, as the next outermost lock clears them.
  if (--c.LockCount > 0 || !AInvoke || IsLoading() || IsEditDestroying()) return;
  if (c.OnChangeEvent) {
    // Cleared before the handler runs, so the event is not still marked as waiting if the handler
    // throws.
    c.OnChangeEvent = false;
    if (FProperties->OnChange || (FRepositoryItem && FRepositoryItem->Properties()->OnChange)) DoOnChange();
  }
  if (c.OnEditValueChangedEvent) {
    c.OnEditValueChangedEvent = false;
    if (FProperties->OnEditValueChanged || (FRepositoryItem && FRepositoryItem->Properties()->OnEditValueChanged))
      DoOnEditValueChanged();
  }
}

void TcxCustomEdit::LockClick(bool ALock) {
  if (ALock)
    ++FClickLockCount;
  else if (FClickLockCount > 0)
    --FClickLockCount;
}

// --- Validation -------------------------------------------------------------------------------------------------------
bool TcxCustomEditProperties::ValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError,
                                                   TcxCustomEdit* AEdit) {
  // The result says whether a handler changed the value, not whether the value is valid. A refusal
  // travels in AError.
  if (!CanValidate()) return false;
  // Filled in before the handlers run, so they can replace the text or blank it. A blank text with
  // an error makes HandleValidationError raise a silent abort.
  if (AErrorText.empty()) AErrorText = GetValidationErrorText();
  return RunOnValidate(ADisplayValue, AErrorText, AError, AEdit);
}

bool TcxCustomEditProperties::RunOnValidate(Variant& ADisplayValue, String& AErrorText, bool& AError,
                                            TcxCustomEdit* AEdit) {
  TcxCustomEditProperties* own = AEdit->Properties();
  TcxEditRepositoryItem* item = AEdit->RepositoryItem();
  TcxCustomEditProperties* itemProperties = item ? item->Properties() : nullptr;
  if (!own->OnValidate && !(itemProperties && itemProperties->OnValidate)) return false;
  const String before = VarToStr(ADisplayValue);
  // Both handlers share the same variables: the repository item's handler receives the value, text
  // and error as the editor's own handler left them.
  if (own->OnValidate) own->OnValidate(AEdit, ADisplayValue, AErrorText, AError);
  if (itemProperties && itemProperties->OnValidate) itemProperties->OnValidate(AEdit, ADisplayValue, AErrorText, AError);
  const bool changed = VarToStr(ADisplayValue) != before;
  // A refusal without a replacement falls back to the displayed text. If "12x" is shown and the
  // handler only sets AError, the value is "12x" again and the result is false.
  if (AError && !changed) ADisplayValue = Variant(AEdit->GetDisplayText());
  return changed;
}

bool TcxCustomEdit::DoValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError) {
  return ActiveProperties()->ValidateDisplayValue(ADisplayValue, AErrorText, AError, this);
}

bool TcxCustomEdit::ValidateEdit(bool ARaiseOnError) {
  // Nothing changed, or this change has already passed: the handlers are not run twice for the
  // same input.
  if (!FEditModified || FValidated) return true;
  const TUserActionScope keepUser(this, FUserAction);
  // The destructor lowers the flag on each way out, including an exception thrown by a handler.
  struct TValidating {
    bool& Flag;
    explicit TValidating(bool& AFlag) : Flag(AFlag) { Flag = true; }
    ~TValidating() { Flag = false; }
  } validating(FValidating);
  // What is validated is the text on display, not FEditValue, which may still hold the value from
  // before the typing.
  Variant displayValue(GetDisplayText());
  String errorText;
  bool error = false;
  DoValidateDisplayValue(displayValue, errorText, error);
  if (error) {
    // The display shows what the handler left, whether the error raises or not.
    auto showDisplayValue = [&]() {
      // If the handler turned "abc" into "0" and still set the error, the editor shows "0", fully
      // selected when visible. Unchanged text is left alone.
      if (GetDisplayText() != VarToStr(displayValue)) {
        SetInternalDisplayValue(displayValue);
        if (Visible()) {
          SelectWholeText();
          if (!HasVisibleInnerControl()) UpdateDrawValue();
        }
      }
    };
    if (ARaiseOnError) {
      // With ACanAbort true HandleValidationError ends in an exception, with or without a text, so
      // the display has to be updated in the catch block.
      try {
        HandleValidationError(errorText, true);
      } catch (...) {
        showDisplayValue();
        throw;
      }
    }
    showDisplayValue();
    return false;
  }
  if (FUserAction && !DoEditing()) return true;
  InternalStoreDisplayValue(displayValue);
  if (!FIsHosted && !Focused()) FEditModified = false;
  // Set after the value is stored, because any SetEditModified(true) on the way would clear it.
  FValidated = true;
  return true;
}

void TcxCustomEdit::HandleValidationError(const String& AErrorText, bool ACanAbort) {
  if (!CanFocus()) {
    // Reported once: the same text is not refused again.
    FValidated = true;
  } else if (Visible() && !Focused()) {
    // Marks the focus change as caused by a failed validation. The old value is restored even if
    // focusing throws.
    const bool saved = FFocusingForError;
    FFocusingForError = true;
    try {
      if (FInnerEdit && HandleAllocated())
        FInnerEdit->FocusWithoutAutoSelect();
      else
        SetFocus();
    } catch (...) {
      FFocusingForError = saved;
      throw;
    }
    FFocusingForError = saved;
    SelectWholeText();
  } else {
    SelectWholeText();
  }
  if (ActiveProperties()->BeepOnError()) SystemBeep();
  // A text becomes a visible error. An empty one becomes EAbort, which the VCL does not show, or
  // nothing at all if the caller forbids aborting.
  if (!AErrorText.empty()) throw EcxEditValidationError(AErrorText);
  if (ACanAbort) throw EAbort(String());
}

// --- Posting --------------------------------------------------------------------------------------------------------
bool TcxCustomEdit::HasValueToPost() { return !IsDesigning() && FDataBinding->IsModified(); }

void TcxCustomEdit::PostEditValue(bool AValidateFirst) {
  if (AValidateFirst) {
    // Validation runs here as an action by code, so ValidateEdit does not ask DoEditing for
    // permission again.
    const TUserActionScope noUser(this, false);
    if (!ValidateEdit(true)) return;
  }
  try {
    BeforePostValue();
    try {
      if (FIsHosted) {
        // A hosted editor leaves storing to its host through the event, and its flags are cleared
        // only once the handler has returned. A standalone editor writes to its binding.
        if (OnPostEditValue) OnPostEditValue(this);
        SetModifiedSinceEnter(false);
      } else if (FDataBinding->IsModified()) {
        FDataBinding->SetStoredValue(CopyEditValue());
      }
    } catch (...) {
      // Once BeforePostValue has returned, AfterPostValue runs on both the normal and the failing
      // path.
      AfterPostValue();
      throw;
    }
    AfterPostValue();
  } catch (...) {
    if (FIsHosted) return;
    try {
      // Called for its focus, selection and beep only: an empty text and no abort mean it raises
      // nothing of its own. Errors from focusing are swallowed so that the original posting error
      // is the one that goes on.
      HandleValidationError(String(), false);
    } catch (...) {
    }
    throw;
  }
}

// --- Exit and reset ----------------------------------------------------------------------------------------------------
void TcxCustomEdit::ApplyExitProcessing() {
  SaveModified();
  FExiting = true;
  // Events from validating and posting are held until both are finished, so handlers run when the
  // value has already been stored.
  LockChangeEvents(true);
  bool accepted = false;
  try {
    accepted = ValidateEdit(true);
  } catch (...) {
    // A refused value keeps the editor as it was: events are released and the flags restored
    // before the exception goes on.
    LockChangeEvents(false, true);
    FExiting = false;
    RestoreModified();
    throw;
  }
  try {
    // Posts without validating, as that was done just above. A hosted editor does not post on exit
    // here.
    if (accepted && !FIsHosted && HasValueToPost()) PostEditValue(false);
  } catch (...) {
    LockChangeEvents(false, true);
    FExiting = false;
    RestoreModified();
    throw;
  }
  LockChangeEvents(false, true);
  if (RefreshesValueOnEnter()) FDataBinding->UpdateDisplayValue();
  UpdateDrawValue();
  RefreshViewStateAtCursor(this, false);
  // Comes before DoExit, so exit handlers see the modification flags as they stood when leaving
  // began.
  RestoreModified();
  try {
    inherited::DoExit();
  } catch (...) {
    FExiting = false;
    throw;
  }
  // The pending edit ends only after the exit handlers have run; FModifiedSinceEnter is left as it
  // is.
  FEditModified = false;
  SaveModified();
  RestoreModified();
  FExiting = false;
}

bool TcxCustomEdit::CanReset() { return IsDataBoundEditor() || ActiveProperties()->SupportsValueReset(); }

void TcxCustomEdit::ResetValue() {
  if (!FEditModified || !ActiveProperties()->SupportsValueReset()) return;
  LockChangeEvents(true);
  try {
    // Lowered first so that the write below is judged afresh and not taken as part of the edit
    // being undone.
    FEditModified = false;
    // A data-bound editor goes back to what its binding holds, any other to the value saved in
    // FSavedEditValue.
    AssignEditValueWithClick(IsDataBoundEditor() ? FDataBinding->GetStoredValue() : FSavedEditValue);
    // Must follow the assignment, which clears this flag when the write is not a user action.
    FModifiedSinceEnter = true;
    SelectWholeText();
    if (ActiveProperties()->ImmediatePost() && HasValueToPost()) PostEditValue(false);
  } catch (...) {
    LockChangeEvents(false, true);
    throw;
  }
  LockChangeEvents(false, true);
}

// --- Keys ---------------------------------------------------------------------------------------------------------------
bool TcxCustomEdit::IsDefaultButtonKey(uint16_t Key, TShiftState Shift) {
  TcxCustomEditProperties* properties = ActiveProperties();
  TcxEditButtons* buttons = properties->Buttons();
  bool hasDefault = false;
  for (int i = 0; i < buttons->Count() && !hasDefault; ++i) hasDefault = buttons->Items(i)->Default();
  // The click key counts only if some button is marked as default; otherwise it is handled like an
  // ordinary key.
  return hasDefault && ShortCut(Key, Shift) == properties->ClickKey();
}

bool TcxCustomEdit::IsValidCharForData(wchar_t AChar) {
  IcxEditDefaultValuesProvider* provider = FDataBinding->GetIDefaultValuesProvider();
  return !provider || provider->AcceptsAnyChar() || provider->IsValidChar(AChar);
}

bool TcxCustomEdit::ValidateKeyDown(uint16_t& Key, TShiftState Shift) {
  // The order matters: DoEditing can fire OnEditing and start an edit, so it is asked last, and
  // only for a key that would modify an editor not yet modified.
  return FDataBinding->IsModified() || !CanKeyDownModifyEdit(Key, Shift) || DoEditing();
}

bool TcxCustomEdit::ValidateKeyPress(wchar_t& Key) {
  // Control characters lie below 32 and skip the test: Backspace is 8 and passes, while the digit
  // 5 is 53 and is put to the provider.
  if (Key >= 32 && !IsValidCharForData(Key)) {
    Key = 0;
    SystemBeep();
    return false;
  }
  if (!FDataBinding->IsModified() && CanKeyPressModifyEdit(Key) && !DoEditing()) Key = 0;
  return Key != 0;
}

void TcxCustomEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  FEscHandled = false;
  // True only while this key down is being handled; the catch block lowers it as well.
  FEscPending = Key == VK_ESCAPE;
  try {
    // The click key skips the inherited handling and goes straight to HandleEditKey. From here on
    // a Key of 0 means consumed, so each step tests it again.
    if (!IsDefaultButtonKey(Key, Shift)) TcxContainer::KeyDown(Key, Shift);
    if (Key != 0) HandleEditKey(Key, Shift);
    if (Key != 0 && WantsAfterKeyDown(Key, Shift)) DoAfterKeyDown(Key, Shift);
  } catch (...) {
    FEscPending = false;
    throw;
  }
  FEscPending = false;
}

void TcxCustomEdit::HandleEditKey(uint16_t& Key, TShiftState Shift) {
  TcxCustomEditProperties* properties = ActiveProperties();
  const TShortCut shortCut = ShortCut(Key, Shift);
  if (properties->ClearKey() != 0 && shortCut == properties->ClearKey()) {
    LockChangeEvents(true);
    try {
      {
        // Clearing counts as the user's edit: DoEditing is asked, and the editor is marked
        // modified, which the posting test below needs.
        const TUserActionScope user(this, true);
        AssignEditValueWithClick(GetClearValue());
        if (properties->ImmediatePost() && HasValueToPost()) PostEditValue(false);
        // Set last, because marking the editor modified has just lowered it. The cleared value is
        // then not put through OnValidate.
        FValidated = true;
      }
      FUserAction = false;
    } catch (...) {
      LockChangeEvents(false, true);
      throw;
    }
    LockChangeEvents(false, true);
    Key = 0;
    return;
  }
  if (IsDefaultButtonKey(Key, Shift)) {
    // The Enter character would reach the editor after the click.
    if (HandleAllocated()) DiscardPendingMessages(Handle(), WM_CHAR);
    DoClickDefaultButton();
    Key = 0;
    return;
  }
  if (!ValidateKeyDown(Key, Shift)) {
    // The key is still reported although the edit was refused, and this has to happen before Key
    // becomes 0.
    DoAfterKeyDown(Key, Shift);
    Key = 0;
    return;
  }
  switch (Key) {
    case VK_TAB:
      if (Focused() && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl) && !properties->WantsTabKey()) {
        HandleTabLeave(Shift);
        DoAfterKeyDown(Key, Shift);
        // DoAfterKeyDown may have consumed the key, in which case the focus must not move.
        if (Key != 0) {
          Key = 0;
          if (TCustomForm* form = GetParentForm(this)) {
            TWinControl* current = form->ActiveControl() ? form->ActiveControl() : this;
            form->SelectNext(current, !Shift.Contains(ssShift), true);
            // If the focus came back to this editor's own window, for instance as the only stop on
            // the form, it is passed on to the inner edit.
            if (HandleAllocated() && GetFocus() == Handle() && FInnerEdit) FInnerEdit->FocusWithoutAutoSelect();
          }
        }
      }
      break;
    case VK_RETURN:
      if (properties->ValidateOnEnter()) {
        // Consumed before validating, so that Enter does not stay live for the caller if
        // ValidateEdit throws.
        Key = 0;
        LockChangeEvents(true);
        try {
          if (ValidateEdit(true) && HasValueToPost()) PostEditValue(false);
        } catch (...) {
          LockChangeEvents(false, true);
          throw;
        }
        LockChangeEvents(false, true);
      }
      break;
    case VK_ESCAPE:
      if (FEditModified && CanReset()) {
        LockChangeEvents(true);
        try {
          // With the plain binding this leads to ResetValue, whose own event lock nests inside
          // this one, so the events fire at the outer unlock.
          FDataBinding->Reset();
          FModifiedSinceEnter = true;
        } catch (...) {
          LockChangeEvents(false, true);
          throw;
        }
        LockChangeEvents(false, true);
        // Windows still sends the character 27 after this key down; the flag lets KeyPress swallow
        // it.
        FEscHandled = true;
        Key = 0;
      }
      break;
    default: break;
  }
  // The range covers codes 33 to 40: Page Up, Page Down, End, Home and the four arrows. An editor
  // that does not want them reports the key and consumes it.
  if (Key >= VK_PRIOR && Key <= VK_DOWN && !WantNavigationKeys()) {
    DoAfterKeyDown(Key, Shift);
    Key = 0;
  }
}

void TcxCustomEdit::KeyPress(wchar_t& Key) {
  if (Key == 27 && FEscHandled) {
    FEscHandled = false;
    Key = 0;
    return;
  }
  inherited::KeyPress(Key);
  if (Key != 0) DoEditKeyPress(Key);
}

void TcxCustomEdit::KeyUp(uint16_t& Key, TShiftState Shift) {
  inherited::KeyUp(Key, Shift);
  DoEditKeyUp(Key, Shift);
}

// Keys the form would take as dialog keys reach the editor only when it
// uses them: Esc that undoes a change, Enter that validates or clicks the
// default edit button, Tab for a hosted editor.
void TcxCustomEdit::CMWantSpecialKey(TMessage& Message) {
  const uint16_t key = uint16_t(Message.WParam);
  const TShiftState shift = KeyboardStateToShiftState();
  TcxCustomEditProperties* properties = ActiveProperties();
  bool wanted = false;
  // These conditions mirror the ones in HandleEditKey and have to change with them. A key claimed
  // here but not used there would be lost to the form, and one used there but not claimed here
  // might never arrive.
  switch (key) {
    case VK_ESCAPE: wanted = FEditModified && CanReset(); break;
    case VK_RETURN: wanted = properties->ValidateOnEnter() || IsDefaultButtonKey(key, shift); break;
    case VK_TAB: wanted = TakesTabKey(); break;
    default: wanted = properties->ClearKey() != 0 && ShortCut(key, shift) == properties->ClearKey(); break;
  }
  Message.Result = wanted ? 1 : 0;
}
