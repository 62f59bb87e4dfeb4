// The text editor: how the EDIT's text becomes the editor's value and back,
// the text operations (selection, insertion, clipboard, clear) with the
// length limit, the item-index view of the value, and the editor's messages.
// Lengths count UTF-16 units and no cut splits a surrogate pair.
#include <algorithm>
#include <memory>

#include "Forms.h"
#include "cxTextEdit_control_win.h"

namespace {

bool IsNoValue(const Variant& V) { return V.IsEmpty() || V.IsNull(); }

// Exactly equal: same type and value (two values that hold none are equal).
bool ValuesEqualExactly(const Variant& A, const Variant& B) {
  if (IsNoValue(A) || IsNoValue(B)) return IsNoValue(A) == IsNoValue(B);
  // Types are compared first, so the integer 1 and the string "1" count as different even where
  // the variant comparison would convert one to the other.
  if (A.VarType() != B.VarType()) return false;
  try {
    return A == B;
  } catch (const Exception&) {
    // Values that cannot be compared count as different, so callers treat them as a change instead
    // of passing the exception on.
    return false;
  }
}

// The first ACount units of AText, one fewer when that would split a surrogate pair.
String CutUnits(const String& AText, int ACount) {
  // A negative count is expected: PrepareNewText passes one when the text around the selection is
  // already longer than the limit.
  if (ACount <= 0) return String();
  if (size_t(ACount) >= AText.size()) return AText;
  size_t n = size_t(ACount);
  // For the letter A followed by a surrogate pair and a count of 2, unit 1 is the high half and
  // unit 2 the low half, so the cut moves back to 1 and keeps the letter alone. Reading AText[n]
  // stays in range because the count is below the size here.
  if (IS_HIGH_SURROGATE(AText[n - 1]) && IS_LOW_SURROGATE(AText[n])) --n;
  return AText.substr(0, n);
}

bool IsListStyle(TcxTextEditingStyle AStyle) { return AStyle == tesCompleteFromList || AStyle == tesPickFromList; }

}  // namespace

// The clipboard's text (CF_UNICODETEXT, which the system makes from CF_TEXT too).
bool ReadClipboardText(HWND AOwner, String& AText) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) && !IsClipboardFormatAvailable(CF_TEXT)) return false;
  // Opening fails while another window holds the clipboard open. The caller then gets false and
  // AText is unchanged.
  if (!OpenClipboard(AOwner)) return false;
  bool found = false;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The text is copied while the memory is locked. The handle still belongs to the clipboard, so
    // it is unlocked but not freed.
    if (auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      AText = text;
      found = true;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return found;
}

// --- Life ---------------------------------------------------------------------------------------
TcxCustomTextEdit::TcxCustomTextEdit(TComponent* AOwner, TClass APropertiesClass)
    : TcxCustomEdit(AOwner, false, APropertiesClass) {
  InitializeTextEdit();
}

// FInnerEditClass is set in the initializer list so that it is in place when InitializeTextEdit
// makes the inner edit.
TcxCustomTextEdit::TcxCustomTextEdit(TComponent* AOwner, TClass APropertiesClass, TClass AInnerEditClass)
    : TcxCustomEdit(AOwner, false, APropertiesClass), FInnerEditClass(AInnerEditClass) {
  InitializeTextEdit();
}

// The base constructor cannot reach this kind's class methods: the inner
// edit and the lookup data are made here.
void TcxCustomTextEdit::InitializeTextEdit() {
  CreateInnerEdit();
  // FInnerTextEdit stays null if the inner control does not offer the interface, which is why the
  // methods below test it before use.
  if (IcxCustomInnerEdit* inner = InnerEdit()) Supports(inner->InnerWindowControl(), FInnerTextEdit);
  FBeepOnEnter = true;
  FFindSelection = false;
  if (FInnerTextEdit) {
    FInnerTextEdit->InnerWindowControl()->SetColor(clWindow);
    FInnerTextEdit->WriteAfterSetSelEvent(TNotifyEvent(this, &TcxCustomTextEdit::InnerEditAfterSetSel));
  }
  SetBounds(Left(), Top(), 121, 21);
  // The lookup class comes from the class information of the active properties. A kind that names
  // none leaves FLookupData null, and GetLookupData then answers null throughout.
  auto* info = dynamic_cast<const TcxTextEditPropertiesClassInfo*>(ActiveProperties()->ClassType());
  if (TClass lookupClass = info ? info->GetLookupDataClass() : nullptr) FLookupData = lookupClass->Create(this);
  if (IcxTextEditLookupData* lookup = GetLookupData())
    lookup->WriteKeyChangedEvent(TNotifyEvent(this, &TcxCustomTextEdit::LookupKeyChanged));
}

void TcxCustomTextEdit::BeforeDestruction() {
  // The text is kept because WM_GETTEXT and WM_GETTEXTLENGTH can still arrive during destruction,
  // when the inner edit can no longer be asked.
  FTextOnDestroy = InnerEditText();
  inherited::BeforeDestruction();
}

TcxCustomTextEdit::~TcxCustomTextEdit() {
  Destroying();
  // Covers a destruction in which BeforeDestruction stored nothing. It must come before
  // FInnerTextEdit is cleared, as InnerEditText answers an empty string without it.
  if (FTextOnDestroy.empty()) FTextOnDestroy = InnerEditText();
  delete FLookupData;
  FLookupData = nullptr;
  // Cleared before the control is destroyed, so that code reached during the teardown sees null
  // and not a pointer to a dying control.
  FInnerTextEdit = nullptr;
  DestroyInnerEdit();
}

bool TcxCustomTextEdit::IsEditorReady() { return !IsEditDestroying() && FInnerTextEdit != nullptr; }

IcxInnerTextEdit* TcxCustomTextEdit::GetInnerTextEdit() { return FInnerTextEdit; }

String TcxCustomTextEdit::InnerEditText() { return FInnerTextEdit ? VarToStr(FInnerTextEdit->ReadValue()) : String(); }

// --- Selection --------------------------------------------------------------------------------
int TcxCustomTextEdit::GetSelStart() {
  const TcxTextEditingStyle style = ActiveTextProperties()->GetEditingStyle();
  if (style == tesNoText || (style == tesPickFromList && !FFindSelection) || !FInnerTextEdit) return 0;
  return FInnerTextEdit->ReadSelStart();
}

int TcxCustomTextEdit::GetSelLength() {
  const TcxTextEditingStyle style = ActiveTextProperties()->GetEditingStyle();
  if (style == tesNoText || (style == tesPickFromList && !FFindSelection) || !FInnerTextEdit) return 0;
  return FInnerTextEdit->ReadSelLength();
}

void TcxCustomTextEdit::SetSelStart(int Value) {
  // Unlike the getter, this does not ask for FFindSelection. TypeLookupKey relies on that: it
  // places the selection of a new match first and turns FFindSelection on afterwards.
  if (ActiveTextProperties()->GetEditingStyle() == tesNoText || !FInnerTextEdit) return;
  FInnerTextEdit->WriteSelStart(Value);
}

void TcxCustomTextEdit::SetSelLength(int Value) {
  if (ActiveTextProperties()->GetEditingStyle() == tesNoText || !FInnerTextEdit) return;
  FInnerTextEdit->WriteSelLength(Value);
}

String TcxCustomTextEdit::SelText() { return FInnerTextEdit ? FInnerTextEdit->ReadSelText() : String(); }

void TcxCustomTextEdit::SetSelection(int AStart, int ALength) {
  // The start goes first because the length is counted from it.
  SetSelStart(AStart);
  SetSelLength(ALength);
}

int TcxCustomTextEdit::GetCaretCharIndex() {
  return FInnerTextEdit ? CaretCharIndex(FInnerTextEdit->InnerWindowControl()) : 0;
}

void TcxCustomTextEdit::SelectWholeText() {
  if (FInnerTextEdit) FInnerTextEdit->SelectAllText();
}

void TcxCustomTextEdit::SetFindSelection(bool Value) {
  // Ignored without a window, since the change is followed by a refresh of the view.
  // ResetLookupState clears the field without that condition.
  if (!HandleAllocated() || FFindSelection == Value) return;
  FFindSelection = Value;
  RefreshViewStateAtCursor(this, false);
  UpdateDrawValue();
}

void TcxCustomTextEdit::CheckScrollAndSelection() {
  if (!FInnerTextEdit || !FInnerTextEdit->InnerWindowControl()->HandleAllocated()) return;
  // A scroll is handled first and ends the check; a selection that changed at the same time still
  // differs from the stored one and is noticed at the next check.
  if (FInnerTextEdit->FirstVisibleCharIndex() != FLastFirstVisibleChar) {
    DoScrolled();
    return;
  }
  const int start = GetSelStart(), length = GetSelLength();
  if (start == FLastSelStart && length == FLastSelLength) return;
  FLastSelStart = start;
  FLastSelLength = length;
  DoSelectionChanged();
}

void TcxCustomTextEdit::DoScrolled() {
  if (FInnerTextEdit) FLastFirstVisibleChar = FInnerTextEdit->FirstVisibleCharIndex();
}

// --- Text operations ------------------------------------------------------------------------------
// A user's insertion into a limited text keeps what follows the selection
// whole and takes of the inserted text only what fits.
bool TcxCustomTextEdit::PrepareNewText(const String& AText, String& ANewText, int& ANewCaret) {
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  const TcxTextEditingStyle style = properties->GetEditingStyle();
  if (UserAction() && style == tesNoText) return false;
  if (IsListStyle(style)) SelectWholeText();
  const String text = GetDisplayText();
  // Start and length are clamped to the text before they are used as offsets, and negatives are
  // raised to 0 before the conversion to size_t would turn them into huge numbers.
  const size_t start = std::min(size_t(std::max(GetSelStart(), 0)), text.size());
  const size_t length = std::min(size_t(std::max(GetSelLength(), 0)), text.size() - start);
  const String before = text.substr(0, start), after = text.substr(start + length);
  const int maxLength = properties->MaxLength();
  if (UserAction() && (style == tesFreeText || style == tesNoText) && maxLength > 0) {
    // With a MaxLength of 10, 4 units before the selection and 3 after it, 3 units are free:
    // inserting "abcde" takes "abc" and the caret lands at 7. Text set by the program is not cut
    // here.
    const String inserted = CutUnits(AText, maxLength - int(before.size() + after.size()));
    // Nothing fits, so the insertion is refused. An empty AText passes, because cutting and
    // clearing insert nothing on purpose.
    if (inserted.empty() && !AText.empty()) return false;
    ANewText = before + inserted + after;
    ANewCaret = int(before.size() + inserted.size());
  } else if (style == tesPickFromList) {
    // The surroundings are left out on purpose: without a find selection GetSelLength reports 0
    // here even after the whole text was selected, and the old text would end up behind the new
    // one.
    ANewText = AText;
    ANewCaret = int(AText.size());
  } else {
    ANewText = before + AText + after;
    ANewCaret = int(start + AText.size());
  }
  Variant value(ANewText);
  if (!properties->IsDisplayValueValid(value, true)) return false;
  // Asked after the validity check, so that editing is not started for a text that will be
  // refused.
  if (UserAction() && !DoEditing()) return false;
  // The validity check takes the value by reference and may have altered it, so the text is read
  // back and the caret kept within its length.
  ANewText = VarToStr(value);
  ANewCaret = std::min(ANewCaret, int(ANewText.size()));
  return true;
}

// FSettingTextInternally makes SetInternalText count as a user's edit even without the focus, so
// the length limit and the DoEditing question apply to it.
bool TcxCustomTextEdit::IsFocusedForEditing() { return Focused() || FSettingTextInternally; }

void TcxCustomTextEdit::SetSelText(const String& AText) {
  // The scope decides what the insertion means: as a user action it is limited, asks DoEditing and
  // leaves the edit value alone; otherwise InternalSetDisplayValue takes the new text into the
  // value at once.
  const TUserActionScope user(this, IsFocusedForEditing());
  String newText;
  int caret = 0;
  if (!PrepareNewText(AText, newText, caret)) return;
  InternalSetDisplayValue(Variant(newText));
  SetSelStart(caret);
}

void TcxCustomTextEdit::ClearSelection() {
  if (GetSelLength() <= 0) return;
  const TUserActionScope user(this, IsFocusedForEditing());
  const String text = GetDisplayText();
  const size_t start = std::min(size_t(GetSelStart()), text.size());
  // For "abcdef" with start 2 and length 3 the rest is "abf" and the caret goes to 2. The inner
  // min keeps the second substr within the text.
  const String rest = text.substr(0, start) + text.substr(std::min(text.size(), start + size_t(GetSelLength())));
  if (SetDisplayTextChecked(rest)) SetSelStart(int(start));
}

void TcxCustomTextEdit::CopyToClipboard() {
  const TcxTextEditingStyle style = ActiveTextProperties()->GetEditingStyle();
  if (style == tesPickFromList || style == tesNoText) SelectWholeText();
  if (GetSelLength() > 0 && FInnerTextEdit) FInnerTextEdit->CopySelectedText();
}

void TcxCustomTextEdit::CutToClipboard() {
  if (GetSelLength() <= 0 || !FInnerTextEdit) return;
  if (Focused()) {
    const TUserActionScope user(this, true);
    String newText;
    int caret = 0;
    // PrepareNewText serves only as the permission check here and its text is dropped. The EDIT
    // makes the cut itself, so it stays undoable.
    if (PrepareNewText(String(), newText, caret)) FInnerTextEdit->PassToOriginalWndProc(WM_CUT, 0, 0);
    return;
  }
  FInnerTextEdit->CopySelectedText();
  SetSelText(String());
}

// Focused, the EDIT replaces the selection itself (undoable) with what of the
// clipboard's text fits; the EDIT's own limit could split a surrogate pair.
void TcxCustomTextEdit::PasteFromClipboard() {
  String text;
  if (!ReadClipboardText(HandleAllocated() ? Handle() : nullptr, text) || !FInnerTextEdit) return;
  if (!Focused()) {
    SetSelText(text);
    return;
  }
  const TUserActionScope user(this, true);
  String newText;
  int caret = 0;
  if (!PrepareNewText(text, newText, caret)) return;
  const String current = GetDisplayText();
  const int start = std::min(GetSelStart(), int(current.size()));
  const int kept = int(current.size()) - GetSelLength();
  // What was accepted is recovered from the lengths. With "abcdef", start 2 and 2 units selected,
  // 4 units are kept; if pasting "XYZ" gives "abXYZef", 7 minus 4 leaves 3 units from position 2,
  // which is "XYZ".
  const String inserted = newText.substr(size_t(start), size_t(std::max(0, int(newText.size()) - kept)));
  FInnerTextEdit->PassToOriginalWndProc(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(inserted.c_str()));
}

void TcxCustomTextEdit::SetTextIfEditing(const String& AText) {
  // If DoEditing refuses, neither the text nor the modified mark is touched.
  if (!DoEditing()) return;
  SetTextBuf(AText.c_str());
  SetEditModified(true);
}

void TcxCustomTextEdit::SetInternalText(const String& AText) {
  // The previous state is put back rather than false, so a nested call does not end the outer
  // one's internal mode.
  const bool saved = FSettingTextInternally;
  FSettingTextInternally = true;
  try {
    SetSelText(AText);
    if (!IsHosted() && HasValueToPost() && !Focused()) {
      LockChangeEvents(true);
      try {
        // SetSelText ran as a user action and so left the edit value as it was. An unfocused
        // standalone editor therefore takes the text into the value and posts it here, with the
        // change events held over both steps.
        AssignEditValueUnvalidated(Variant(GetDisplayText()));
        PostEditValue(false);
      } catch (...) {
        LockChangeEvents(false);
        throw;
      }
      LockChangeEvents(false);
    }
    SetEditModified(true);
  } catch (...) {
    FSettingTextInternally = saved;
    throw;
  }
  FSettingTextInternally = saved;
}

// --- Value and display ------------------------------------------------------------------------------
String TcxCustomTextEdit::GetDisplayText() { return InnerEditText(); }

// For plain text the edit value is the displayed text itself. Both UpdateValueFromDisplay and
// LookupKeyToEditValue convert through here, so typed text and chosen items produce values in the
// same way.
void TcxCustomTextEdit::DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool) {
  AEditValue = ADisplayValue;
}

bool TcxCustomTextEdit::SetDisplayTextChecked(const String& AText) {
  Variant value(AText);
  // The check may alter the value, and it is the altered value that gets shown. On a refusal the
  // text stays as it was and the caller is told false.
  bool valid = ActiveTextProperties()->IsDisplayValueValid(value, Focused());
  if (valid && UserAction()) valid = DoEditing();
  if (valid) InternalSetDisplayValue(value);
  return valid;
}

void TcxCustomTextEdit::SetInternalDisplayValue(const Variant& Value) {
  if (FInnerTextEdit) FInnerTextEdit->WriteValue(Value);
}

void TcxCustomTextEdit::InternalSetDisplayValue(const Variant& ADisplayValue) {
  SetInternalDisplayValue(ADisplayValue);
  // A user's text stays in the inner edit until the edit is validated or posted. A text set by the
  // program becomes the value at once, and the editor does not count as modified by it.
  if (UserAction()) return;
  ResetLookupState();
  UpdateValueFromDisplay();
  SetModifiedSinceEnter(false);
  // Where the editor draws the text itself, it draws the value, and the EDIT's
  // change notice came while the value still held the old text.
  if (!HasVisibleInnerControl()) UpdateDrawValue();
}

void TcxCustomTextEdit::InternalStoreDisplayValue(const Variant& ADisplayValue) {
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  // A free text that matches no item is announced before the base stores it, so a handler can
  // still add it to the items first.
  if (properties->GetEditingStyle() == tesFreeText && properties->UseLookupData() &&
      !LookupContainsText(VarToStr(ADisplayValue)))
    DoOnNewLookupDisplayText(VarToStr(ADisplayValue));
  inherited::InternalStoreDisplayValue(ADisplayValue);
}

void TcxCustomTextEdit::UpdateValueFromDisplay() {
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  const bool tracked = properties->IsEditValueChangeTracked();
  // The old value is copied only where changes are tracked; otherwise no comparison is made and no
  // change event is raised below.
  const Variant old = tracked ? CopyEditValue() : Variant::Null();
  Variant value;
  DisplayToEditValue(Variant(GetDisplayText()), value, Focused());
  // Written to the field directly: the value has just been taken from the display, so the display
  // need not be built again from it.
  FEditValue = value;
  const bool changed = tracked && !ValuesEqualExactly(value, old);
  if (UserAction())
    SetEditModified(true);
  else
    SetModifiedSinceEnter(false);
  if (!changed) return;
  DoEditValueChanged();
  // Where the properties raise the change event from the text itself, raising it here as well
  // would report one change twice.
  if (!properties->IsChangeDrivenByText()) DoChange();
}

// A value that cannot be shown becomes an empty text; the display is stored
// as no user change.
void TcxCustomTextEdit::UpdateDisplayFromValue() {
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  const Variant value = CopyEditValue();
  Variant display;
  try {
    // A valid value is turned into its display form. An invalid one shows the empty display value
    // while the editor has the focus and its plain string form when it does not.
    if (properties->IsEditValueValid(value, Focused()) || Focused()) {
      if (properties->IsEditValueValid(value, Focused()))
        PrepareDisplayValue(value, display, Focused());
      else
        display = properties->GetEmptyDisplayValue();
    } else {
      display = Variant(VarToStr(value));
    }
  } catch (const Exception&) {
    display = Variant(String());
  }
  SaveModified();
  // Tells ChangeHandler that the coming change notice is the editor's own, so it protects the
  // modified state around its work as well.
  FUpdatingDisplay = true;
  try {
    SetInternalDisplayValue(display);
  } catch (...) {
    FUpdatingDisplay = false;
    RestoreModified();
    ResetLookupState();
    UpdateDrawValue();
    throw;
  }
  FUpdatingDisplay = false;
  RestoreModified();
  // The find state is dropped before the redraw, which would otherwise highlight part of the new
  // text as a search match.
  ResetLookupState();
  UpdateDrawValue();
}

void TcxCustomTextEdit::ChangeHandler(TObject* Sender) {
  LockChangeEvents(true);
  // Read once into a local, because SaveModified and RestoreModified must stay paired even if
  // FUpdatingDisplay changes during the base call.
  const bool programmatic = FUpdatingDisplay;
  if (programmatic) SaveModified();
  try {
    inherited::ChangeHandler(Sender);
    if (!TextViewInfo()->PopupOpen && !TextChangeKeepsView()) UpdateDrawValue();
  } catch (...) {
    if (programmatic) RestoreModified();
    LockChangeEvents(false, true);
    throw;
  }
  if (programmatic) RestoreModified();
  LockChangeEvents(false, true);
}

void TcxCustomTextEdit::DoEditValueChanged() {
  inherited::DoEditValueChanged();
  DoTextChanged();
}

bool TcxCustomTextEdit::DoValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError) {
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  // When the current item matches the text typed under a search, the item's own text takes its
  // place, so the value gets the spelling used in the list.
  if (properties->CanValidate() && properties->GetEditingStyle() == tesFreeText && properties->UseLookupData() &&
      FFindSelection) {
    String itemText;
    if (GetLookupKeyText(ReadLookupKey(), itemText) && TextsEqual(itemText, VarToStr(ADisplayValue), false))
      ADisplayValue = Variant(itemText);
  }
  return inherited::DoValidateDisplayValue(ADisplayValue, AErrorText, AError);
}

void TcxCustomTextEdit::UpdateDrawValue() {
  if (IsEditDestroying()) return;
  TcxCustomTextEditViewInfo* vi = TextViewInfo();
  {
    std::unique_ptr<TcxCustomEditViewData> viewData(CreateViewData());
    auto* textData = static_cast<TcxCustomTextEditViewData*>(viewData.get());
    // The draw value is kept current even without a window; the window-dependent work starts after
    // the handle test below.
    textData->PrepareDrawValue(Variant(GetDisplayText()), vi);
  }
  if (!HandleAllocated()) return;
  // PropertiesChanged calls the base once this flag is off again, so where the EDIT shows the text
  // the refresh is left to that step.
  if (FPropertiesChanging && HasVisibleInnerControl()) return;
  // Compared with the last view info: typing into the EDIT changes nothing of the editor's picture.
  RefreshViewStateAtCursor(this, HasVisibleInnerControl());
  const TcxTextEditingStyle style = ActiveTextProperties()->GetEditingStyle();
  if (style == tesPickFromList || style == tesNoText) {
    if (style == tesNoText || !FFindSelection) {
      // A highlight is left over from an earlier search unless it is cleared here.
      vi->HighlightLength = 0;
    } else if (vi->SelectionBarDrawn) {
      // The bar already covers the whole text in highlight colours, so the part outside the match
      // is drawn back in swapped colours. For "Paris" with the last 3 units selected, the range is
      // 0 to 2, "Pa"; without the bar it is the selection itself, "ris", in the usual colours.
      vi->HighlightStart = 0;
      vi->HighlightLength = int(vi->DisplayText.size()) - GetSelLength();
      vi->HighlightColor = clHighlightText;
      vi->HighlightTextColor = clHighlight;
    } else {
      vi->HighlightStart = GetSelStart();
      vi->HighlightLength = GetSelLength();
      vi->HighlightColor = clHighlight;
      vi->HighlightTextColor = clHighlightText;
    }
  }
  // Where the EDIT shows the text, the editor's own picture does not depend on it.
  if (!HasVisibleInnerControl()) ::InvalidateRect(Handle(), nullptr, FALSE);
}

// Recalculating the whole view on every change of the text would cost more
// than the change itself. Where the EDIT shows the text, the view holds no
// text, and a view data that places nothing by it is calculated the same.
bool TcxCustomTextEdit::TextChangeKeepsView() {
  return !IsEditDestroying() && HandleAllocated() && IsRefreshed() && TextViewInfo()->TextChangeKeepsView &&
         HasVisibleInnerControl();
}

void TcxCustomTextEdit::InitializeViewData(TcxCustomEditViewData* AViewData) {
  inherited::InitializeViewData(AViewData);
  auto* viewData = dynamic_cast<TcxCustomTextEditViewData*>(AViewData);
  if (!viewData) return;
  viewData->InnerEditVisible = HasVisibleInnerControl();
  // The value is left out where the EDIT shows the text, so the view does not depend on it.
  viewData->EditValue = HasVisibleInnerControl() ? Variant() : CopyEditValue();
  // The base has just asked; asking again is one more trip to the window server.
  viewData->EditFormat = AViewData->State.Focused;
}

// --- Item index -----------------------------------------------------------------------------------
int TcxCustomTextEdit::LookupKeyToItemIndex(const Variant& AKey) {
  if (IsNoValue(AKey)) return -1;
  try {
    return AKey.AsInteger();
  } catch (const Exception&) {
    return -1;
  }
}

String TcxCustomTextEdit::GetSelectedItemText() {
  String text;
  const int index = GetItemIndex();
  if (index >= 0) GetLookupKeyText(ItemIndexToLookupKey(index), text);
  return text;
}

void TcxCustomTextEdit::LookupKeyToEditValue(const Variant& AKey, Variant& AEditValue) {
  String text;
  // A key without an item gives Null, which is how ItemIndex -1 empties the value. An item whose
  // text is empty still goes through the conversion and gives an empty text instead.
  if (!GetLookupKeyText(AKey, text)) {
    AEditValue = Variant::Null();
    return;
  }
  DisplayToEditValue(Variant(text), AEditValue, false);
}

void TcxCustomTextEdit::SetItemIndex(int Value) {
  const int old = GetItemIndex();
  // Clicks raised while the key and the value are written are held back; the single click at the
  // end stands for the whole change.
  LockClick(true);
  try {
    WriteLookupKey(ItemIndexToLookupKey(Value));
    Variant value;
    // The key is read back instead of being taken from Value, since the lookup data may not have
    // accepted an index outside the items.
    LookupKeyToEditValue(ReadLookupKey(), value);
    if (!ValuesEqualExactly(value, CopyEditValue())) {
      // While this is set, a properties or items change caused by the assignment does not move the
      // current key to follow the text.
      FLookupUpdating = true;
      try {
        AssignEditValue(value);
      } catch (...) {
        FLookupUpdating = false;
        throw;
      }
      FLookupUpdating = false;
    }
  } catch (...) {
    LockClick(false);
    throw;
  }
  LockClick(false);
  // Compared by the index as read afterwards, so choosing the current item again raises no click
  // and leaves the modified state alone.
  if (GetItemIndex() == old) return;
  SetModifiedSinceEnter(false);
  Click();
}

void TcxCustomTextEdit::ApplyLookupSelection() {
  Variant value;
  LookupKeyToEditValue(ReadLookupKey(), value);
  const bool changed = !ValuesEqualExactly(value, CopyEditValue());
  // Permission is needed only when the value would change. Choosing the item that is already shown
  // goes on, so that its click is still raised.
  if (changed && !DoEditing()) return;
  SaveModified();
  FLookupUpdating = true;
  try {
    AssignEditValueWithClick(value);
  } catch (...) {
    FLookupUpdating = false;
    RestoreModified();
    throw;
  }
  FLookupUpdating = false;
  RestoreModified();
  // Set after RestoreModified, which brings back the state from before the assignment and would
  // wipe the mark out.
  if (changed) SetEditModified(true);
  SelectWholeText();
  RefreshViewStateAtCursor(this, false);
}

bool TcxCustomTextEdit::IsUnboundStandalone() {
  IcxEditDefaultValuesProvider* provider = DataBinding()->GetIDefaultValuesProvider();
  return !IsHosted() && !(provider && provider->IsDataBound());
}

void TcxCustomTextEdit::ResetLookupState() {
  // The field is written without a repaint, so a caller that needs the picture to follow redraws
  // it afterwards, as UpdateDisplayFromValue does.
  if (ActiveTextProperties()->UseLookupData()) FFindSelection = false;
}

void TcxCustomTextEdit::DoOnNewLookupDisplayText(const String& AText) {
  if (auto* own = dynamic_cast<TcxCustomTextEditProperties*>(Properties()); own && own->OnNewLookupDisplayText)
    own->OnNewLookupDisplayText(this, AText);
  // With a repository item the handler of the active properties is called too, after the one on
  // the editor's own properties.
  if (RepositoryItem() && ActiveTextProperties()->OnNewLookupDisplayText)
    ActiveTextProperties()->OnNewLookupDisplayText(this, AText);
}

// In a list style the text is always an item's (or empty).
void TcxCustomTextEdit::SynchronizeLookupText() {
  if (!IsEditorReady()) return;
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  const TcxTextEditingStyle style = properties->GetEditingStyle();
  if (!IsListStyle(style)) {
    // Free text need not match an item, so an unmodified editor just has its display rebuilt from
    // the data, and text the user is still editing is left alone.
    if (!EditModified()) DataBinding()->UpdateDisplayValue();
    return;
  }
  // A text is checked against the items only if the user's edit is still unvalidated or no data
  // source stands behind the editor. A value that came from data is not emptied because the list
  // changed.
  if (!((EditModified() && !IsValidated()) || IsUnboundStandalone())) return;
  Variant display(GetDisplayText());
  if (properties->IsDisplayValueValid(display, Focused())) {
    UpdateDisplayFromValue();
    return;
  }
  SaveModified();
  try {
    SetInternalDisplayValue(properties->GetEmptyDisplayValue());
  } catch (...) {
    RestoreModified();
    throw;
  }
  RestoreModified();
  // The emptied text becomes the value only in an unmodified editor; a modified one keeps its old
  // value until the edit is completed.
  if (!EditModified()) UpdateValueFromDisplay();
}

void TcxCustomTextEdit::CheckLookupCompletion() {
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  // At run time a value the user has modified is left alone; at design time the modified state
  // does not matter.
  if ((IsDesigning() || !EditModified()) && properties->IsEditValueNumeric() && IsEditorReady() &&
      properties->HasValueBounds())
    DoLookupCompletion();
}

void TcxCustomTextEdit::LookupItemsChanged() {
  ActiveTextProperties()->Changed();
  UpdateDisplayFromValue();
}

bool TcxCustomTextEdit::CanDeferItemsChange() {
  // Deferring needs a window to receive the posted message, and it is limited to free text because
  // a list style must check its text against the new items at once.
  return FInnerTextEdit && HandleAllocated() && !IsLoading() && !IsEditDestroying() && !IsDesigning() &&
         !IsHosted() && !RepositoryItem() && !IsPopupOpen() && ActiveTextProperties()->GetEditingStyle() == tesFreeText;
}

bool TcxCustomTextEdit::DeferItemsChange() {
  if (!CanDeferItemsChange()) return false;
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  // The key is brought in line immediately, so ItemIndex reads correctly before the posted message
  // arrives.
  if (IcxTextEditLookupData* lookup = GetLookupData(); lookup && properties->UseLookupData() && !FLookupUpdating)
    lookup->SyncItemIndex();
  // One message serves a whole run of changes: adding 1000 items one after another posts once, and
  // the following 999 calls find the flag set.
  if (!FItemsChangePending) {
    FItemsChangePending = true;
    PostMessageW(Handle(), CXM_EDITITEMSCHANGED, 0, 0);
  }
  return true;
}

void TcxCustomTextEdit::FlushItemsChange() {
  if (!FItemsChangePending) return;
  // Cleared before Changed runs, so items changed by its handlers can post a new notice. If
  // PropertiesChanged has already run, it has cleared the flag and the late message does nothing.
  FItemsChangePending = false;
  if (!IsEditDestroying()) ActiveProperties()->Changed();
}

void TcxCustomTextEdit::CreateWnd() {
  inherited::CreateWnd();
  // The old window took its notice along.
  if (FItemsChangePending) PostMessageW(Handle(), CXM_EDITITEMSCHANGED, 0, 0);
}

TWinControl* TcxCustomTextEdit::LookupListControl() {
  IcxTextEditLookupData* lookup = GetLookupData();
  return lookup ? lookup->GetListControl() : nullptr;
}

// --- Questions ------------------------------------------------------------------------------------
bool TcxCustomTextEdit::IsPlainTextEditable() {
  if (ActiveTextProperties()->EchoMode() == eemPassword) return false;
  return CanModify();
}

// Decides who paints the text: in these two styles the EDIT shows it, in the others the editor
// draws it and the EDIT is clipped away while still holding text and selection.
bool TcxCustomTextEdit::HasVisibleInnerControl() {
  const TcxTextEditingStyle style = ActiveTextProperties()->GetEditingStyle();
  return (style == tesFreeText || style == tesCompleteFromList) && IsEditorReady();
}

// Besides printable characters these are Backspace (8), Ctrl+V (22) and Ctrl+X (24) as they arrive
// in character messages.
bool TcxCustomTextEdit::CanKeyPressModifyEdit(wchar_t Key) { return Key == 8 || Key == 22 || Key == 24 || Key >= 32; }

bool TcxCustomTextEdit::CanKeyDownModifyEdit(uint16_t Key, TShiftState Shift) {
  if (inherited::CanKeyDownModifyEdit(Key, Shift) || Key == VK_DELETE) return true;
  // The keys that step through the items change the value.
  IcxTextEditLookupData* lookup = GetLookupData();
  if (!lookup || !ActiveTextProperties()->UseLookupData() || lookup->IsEmpty() || !IsLookupListShown(false))
    return false;
  // With the popup open these keys move the highlight in the list and leave the value alone. Alt
  // with Up or Down is not counted as a step either.
  if (Key == VK_PRIOR || Key == VK_NEXT) return !IsPopupOpen();
  if (Key == VK_UP || Key == VK_DOWN) return !Shift.Contains(ssAlt) && !IsPopupOpen();
  return false;
}

bool TcxCustomTextEdit::IsValidCharForData(wchar_t AChar) {
  if (inherited::IsValidCharForData(AChar)) return true;
  // The bound comes first because the set is indexed by character code and covers codes up to 255.
  return AChar < 256 && ActiveTextProperties()->ValidChars().test(size_t(AChar));
}

int TcxCustomTextEdit::GetTextLineHeight() {
  TWinControl* inner = FInnerTextEdit ? FInnerTextEdit->InnerWindowControl() : nullptr;
  // A fixed sample with a tall and a descending letter gives a line height that does not depend on
  // the text being shown.
  return FontTextHeight(inner ? inner->Font() : Font(), L"Wg");
}

// --- Inner edit -------------------------------------------------------------------------------------
void TcxCustomTextEdit::AdjustInnerEditPosition() {
  // Moving the inner control can lead back here through its size messages; the flag stops that
  // second pass.
  if (!FInnerTextEdit || FAdjustingInnerEdit) return;
  FAdjustingInnerEdit = true;
  try {
    TWinControl* inner = FInnerTextEdit->InnerWindowControl();
    const int h = GetTextLineHeight();
    const TRect client = EditViewInfo()->ClientRect;
    TRect offsets;
    {
      std::unique_ptr<TcxCustomEditViewData> viewData(CreateViewData());
      offsets = viewData->ContentOffsets;
    }
    int y = client.Top + offsets.Top;
    switch (ActiveProperties()->Alignment()->Vert()) {
      case taBottomJustify: y = client.Bottom - h - offsets.Bottom; break;
      case taVCenter:
        // With a client from 0 to 21, a line height of 13 and offsets of 2 above and below, the
        // spare 4 pixels are halved and y becomes 2 + 2 = 4.
        y = client.Top + offsets.Top + (client.Bottom - client.Top - h - offsets.Top - offsets.Bottom) / 2;
        break;
      default: break;
    }
    // When the line is taller than the room for it, centring or bottom alignment would push it
    // above the client. Holding y at the top offset lets the overflow fall at the bottom.
    y = std::max(y, client.Top + offsets.Top);
    TRect bounds{client.Left + offsets.Left, y, client.Right - offsets.Right + 1, y + h};
    NarrowInnerEditBounds(bounds);
    if (inner->BoundsRect() != bounds)
      inner->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    // Done even when the bounds did not change, because the clipping also depends on the editing
    // style and on being hosted.
    ClipInnerEdit();
  } catch (...) {
    FAdjustingInnerEdit = false;
    throw;
  }
  FAdjustingInnerEdit = false;
}

bool TcxCustomTextEdit::Activate(TcxCustomEditData*& AEditData) {
  const bool result = inherited::Activate(AEditData);
  if (HandleAllocated()) {
    // Without AutoSelect a newly activated editor starts with the caret before the first
    // character.
    SetSelStart(0);
    if (ActiveProperties()->AutoSelect()) SelectWholeText();
  }
  return result;
}

void TcxCustomTextEdit::CallInnerEditDefaultProc(TMessage& Message) {
  inherited::CallInnerEditDefaultProc(Message);
  // Selected after the default handling, so the message's own effect on the selection does not
  // remain. For a hosted editor PropertiesChanged turns the inner AutoSelect off, and Activate
  // makes the selection.
  if (Message.Msg == WM_SETFOCUS && FInnerTextEdit && FInnerTextEdit->ReadAutoSelect()) SelectWholeText();
}

void TcxCustomTextEdit::UnhookInnerEditWindow() {
  inherited::UnhookInnerEditWindow();
  if (!FInnerTextEdit) return;
  TWinControl* inner = FInnerTextEdit->InnerWindowControl();
  // Only a focused EDIT is told it has the focus: a caret elsewhere would blink in a window that takes no keys.
  if (!inner->HandleAllocated() || GetFocus() != inner->Handle()) return;
  const int start = FInnerTextEdit->ReadSelStart();
  SetSelStart(0);
  SendMessageW(inner->Handle(), WM_SETFOCUS, 0, 0);
  SetSelStart(start);
}

// The EDIT is made one pixel wider than the client; what shows of it is
// clipped to the client, less the pixel a host's grid line or the theme's
// border takes.
void TcxCustomTextEdit::ClipInnerEdit() {
  TRect rect = EditViewInfo()->ClientRect;
  const TcxTextEditingStyle style = ActiveTextProperties()->GetEditingStyle();
  if (IsHosted()) {
    ++rect.Top;
    --rect.Bottom;
  } else if (EditViewInfo()->NativeStyle && (style == tesFreeText || style == tesCompleteFromList)) {
    --rect.Right;
    --rect.Bottom;
  }
  AlignControls(InnerControl(), rect);
}

void TcxCustomTextEdit::UpdateInnerEditAppearance() {
  if (!FInnerTextEdit || IsCreating() || IsEditDestroying()) return;
  TWinControl* inner = FInnerTextEdit->InnerWindowControl();
  // Setting the font can make the inner control resize itself; the lock keeps its bounds as
  // AdjustInnerEditPosition placed them.
  FInnerTextEdit->LockBoundsChange(true);
  try {
    TcxCustomTextEditViewInfo* vi = TextViewInfo();
    if (inner->Color() != vi->BackgroundColor) inner->SetColor(vi->BackgroundColor);
    TFont* font = GetCurrentStateStyle()->GetEffectiveFont();
    TFont* current = inner->Font();
    // Compared attribute by attribute, because this runs on every view refresh and setting an
    // equal font would still make the EDIT repaint.
    if (current->Name() != font->Name() || current->Size() != font->Size() || current->Style() != font->Style() ||
        current->Charset() != font->Charset() || current->Color() != vi->TextColor) {
      // The text colour is put on a private copy, so the style's own font object is not altered.
      std::unique_ptr<TFont> copy(new TFont);
      copy->Assign(font);
      copy->SetColor(vi->TextColor);
      inner->SetFont(copy.get());
    }
  } catch (...) {
    FInnerTextEdit->LockBoundsChange(false);
    throw;
  }
  FInnerTextEdit->LockBoundsChange(false);
}

void TcxCustomTextEdit::InnerEditAfterWndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE:
    // A new size or font can change which character is the first visible one, so the stored
    // position is renewed.
    case WM_SETFONT: DoScrolled(); break;
    case WM_PAINT:
    case WM_CTLCOLOREDIT:
    case CN_CTLCOLOREDIT: PostHookRefresh(); break;
    // The EDIT sends no notice when its selection moves, so it is compared with the last known one
    // whenever a key or mouse button is released.
    case WM_KEYUP:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: CheckScrollAndSelection(); break;
    default: break;
  }
}

// One refresh stands for every paint since the last: a queued copy is not posted again.
void TcxCustomTextEdit::PostHookRefresh() {
  if (FHookRefreshPending || !FInnerTextEdit) return;
  TWinControl* inner = FInnerTextEdit->InnerWindowControl();
  if (!inner->HandleAllocated()) return;
  // The flag follows the success of the post: if the message could not be queued, the next paint
  // tries again.
  FHookRefreshPending = PostMessageW(inner->Handle(), CXM_EDITHOOKREFRESH, 0, 0) != FALSE;
}

bool TcxCustomTextEdit::HandleInnerControlMessage(TMessage& Message) {
  if (Message.Msg == CXM_EDITHOOKREFRESH) {
    // Cleared before the refresh, so a paint that happens during it can queue another one.
    FHookRefreshPending = false;
    DoEditorHookRefresh();
    Message.Result = 0;
    return true;
  }
  InnerEditAfterWndProc(Message);
  return inherited::HandleInnerControlMessage(Message);
}

bool TcxCustomTextEdit::RefreshViewState(const TPoint& P, int AButtonCode, TShiftState AShift, bool ANotify) {
  const bool changed = inherited::RefreshViewState(P, AButtonCode, AShift, ANotify);
  // Comes after the base call, which works out the colours that are copied to the inner edit here.
  UpdateInnerEditAppearance();
  return changed;
}

void TcxCustomTextEdit::GetInnerControlVisibleRect(const TRect& ABounds, TControl* AControl,
                                                   TcxContainerInnerControlBounds& ARecord) {
  if (HasVisibleInnerControl()) {
    inherited::GetInnerControlVisibleRect(ABounds, AControl, ARecord);
    return;
  }
  // The record is marked as filled but carries an empty rectangle, so nothing of the EDIT shows
  // while it goes on holding the text the editor draws.
  ARecord.IsEmpty = false;
  ARecord.Rect = TRect{};
}

void TcxCustomTextEdit::PropertiesChanged(TObject* Sender) {
  // This pass does all that a pending items notice would ask for, so the notice still in the queue
  // will find nothing to do.
  FItemsChangePending = false;
  if (!FInnerTextEdit || IsEditDestroying()) {
    inherited::PropertiesChanged(Sender);
    return;
  }
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  if (IcxTextEditLookupData* lookup = GetLookupData(); lookup && properties->UseLookupData()) {
    // The lookup data takes in the new properties before the key is matched to the text, since the
    // match has to be made against the current items.
    lookup->PropertiesChanged();
    if (!FLookupUpdating) lookup->SyncItemIndex();
  }
  if (IsEditorReady() && !HasVisibleInnerControl()) UpdateDrawValue();
  FImeMode = properties->ImeMode();
  FImeName = properties->ImeName();
  FInnerTextEdit->WriteAlignment(properties->Alignment()->Horz());
  FInnerTextEdit->WriteUseLeftAlignmentOnEditing(properties->UseLeftAlignmentOnEditing());
  FInnerTextEdit->WriteAutoSelect(properties->AutoSelect() && !IsHosted());
  FInnerTextEdit->WriteCharCase(properties->CharCase());
  FInnerTextEdit->WriteEchoMode(properties->EchoMode());
  FInnerTextEdit->WriteHideSelection(properties->HideSelection());
  FInnerTextEdit->WriteImeMode(properties->ImeMode());
  FInnerTextEdit->WriteImeName(properties->ImeName());
  FInnerTextEdit->WriteMaxLength(properties->MaxLength());
  FInnerTextEdit->WriteOEMConvert(properties->OEMConvert());
  FInnerTextEdit->WritePasswordChar(properties->PasswordChar());
  CheckLookupCompletion();
  // From here UpdateDrawValue skips its view refresh where the EDIT shows the text; the flag is
  // off again before the base call below.
  FPropertiesChanging = true;
  try {
    if (!IsPosting()) SynchronizeLookupText();
    UpdateDrawValue();
  } catch (...) {
    FPropertiesChanging = false;
    throw;
  }
  FPropertiesChanging = false;
  inherited::PropertiesChanged(Sender);
  // An editing style that hides the edit, or shows it again, takes effect at once.
  if (HandleAllocated() && InnerControl()) ClipInnerEdit();
  FInnerTextEdit->InnerWindowControl()->Invalidate();
}

void TcxCustomTextEdit::StyleChanged(TObject* Sender) {
  if (FInnerTextEdit && !IsEditDestroying() && ActiveTextProperties()->EchoMode() == eemPassword &&
      ActiveTextProperties()->PasswordChar() == 0)
    RecreateControlWnd(FInnerTextEdit->InnerWindowControl());
  inherited::StyleChanged(Sender);
}

void TcxCustomTextEdit::DoFocusChanged() {
  inherited::DoFocusChanged();
  if (FInnerTextEdit) FInnerTextEdit->InnerWindowControl()->Invalidate();
}

void TcxCustomTextEdit::FillSizeProperties(TcxEditSizeProperties& ASize) {
  inherited::FillSizeProperties(ASize);
  ASize.MaxLineCount = 1;
}

void TcxCustomTextEdit::Loaded() {
  inherited::Loaded();
  RefreshViewStateAtCursor(this, false);
}

void TcxCustomTextEdit::DoExit() {
  inherited::DoExit();
  // The base runs first, because validating the text on exit may still read FFindSelection in
  // DoValidateDisplayValue.
  SetFindSelection(false);
}

void TcxCustomTextEdit::KeyPress(wchar_t& Key) {
  if (Key == 27 && EscHandled() && FSwallowNextEnterEsc && !IsHosted()) FSwallowNextEnterEsc = false;
  inherited::KeyPress(Key);
}

// --- Messages -------------------------------------------------------------------------------------
void TcxCustomTextEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETTEXT: WMGetText(Message); return;
    case WM_GETTEXTLENGTH:
      // Answered from the same source as WM_GETTEXT: once the properties are gone, the text saved
      // at destruction stands in for the inner edit's.
      Message.Result = LRESULT((Properties() ? GetInnerText() : FTextOnDestroy).size());
      return;
    case WM_SETTEXT: WMSetText(Message); return;
    case WM_COMMAND: WMCommand(Message); return;
    case WM_CLEAR: WMClear(Message); return;
    case WM_SETFOCUS:
      if (FInnerTextEdit && !IsHosted() && !IsEditDestroying())
        FInnerTextEdit->InnerWindowControl()->HandleNeeded();
      inherited::Dispatch(Message);
      return;
    case CXM_EDITREPLACETEXT: ReplaceTextRequest(Message); return;
    case CXM_EDITITEMSCHANGED: FlushItemsChange(); return;
    default: inherited::Dispatch(Message); return;
  }
}

// Cut to the buffer without splitting a surrogate pair; the answer is the units copied.
void TcxCustomTextEdit::WMGetText(TMessage& Message) {
  const int capacity = int(Message.WParam);
  auto* buffer = reinterpret_cast<wchar_t*>(Message.LParam);
  if (capacity < 1 || !buffer) {
    Message.Result = 0;
    return;
  }
  // The capacity includes the terminating null, so one unit is set aside for it: "Hello" into a
  // buffer of 4 gives "Hel", the null, and an answer of 3.
  const String text = CutUnits(Properties() && !IsEditDestroying() ? GetInnerText() : FTextOnDestroy, capacity - 1);
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = L'\0';
  Message.Result = LRESULT(text.size());
}

void TcxCustomTextEdit::WMSetText(TMessage& Message) {
  // A WM_SETTEXT that arrives while SetInnerText is still running goes to the base, which keeps
  // the two from calling each other without end.
  if (FInSetText) {
    inherited::Dispatch(Message);
    return;
  }
  FInSetText = true;
  try {
    const auto* text = reinterpret_cast<const wchar_t*>(Message.LParam);
    Message.Result = SetInnerText(text ? String(text) : String()) ? 1 : 0;
  } catch (...) {
    FInSetText = false;
    throw;
  }
  FInSetText = false;
}

void TcxCustomTextEdit::WMCommand(TMessage& Message) {
  // The base goes first; the notification code in the high word then tells which of the editor's
  // own reactions is due.
  inherited::Dispatch(Message);
  switch (HIWORD(Message.WParam)) {
    case EN_CHANGE: DoTextChanged(); break;
    case EN_HSCROLL:
    case EN_VSCROLL: DoScrolled(); break;
    default: break;
  }
}

void TcxCustomTextEdit::WMClear(TMessage&) {
  if (ActiveProperties()->ReadOnly() || DataBinding()->HasNoData()) return;
  // The message counts as a user's edit even without the focus, so ClearSelection asks DoEditing
  // before it removes anything.
  const TUserActionScope user(this, true);
  ClearSelection();
}

// The optional editor hook's undoable replacement of a range.
void TcxCustomTextEdit::ReplaceTextRequest(TMessage& Message) {
  // The request stays the sender's and is read during this call, so the message has to be sent and
  // not posted.
  const auto* request = reinterpret_cast<const TcxEditReplaceTextRequest*>(Message.LParam);
  if (!request || !FInnerTextEdit) return;
  TWinControl* inner = FInnerTextEdit->InnerWindowControl();
  const bool savedInternal = FSettingTextInternally;
  const bool savedHide = FInnerTextEdit->ReadHideSelection();
  FSettingTextInternally = true;
  // The range is selected only as the target of the replacement; hiding the selection keeps it
  // from showing in an unfocused EDIT.
  FInnerTextEdit->WriteHideSelection(true);
  try {
    SetSelection(request->SelStart, request->SelLength);
    SendMessageW(inner->Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(request->Text.c_str()));
    // EM_REPLACESEL leaves the caret behind the inserted text, so the requested position is set
    // afterwards.
    SetSelStart(request->CaretAfter);
  } catch (...) {
    FInnerTextEdit->WriteHideSelection(savedHide);
    FSettingTextInternally = savedInternal;
    throw;
  }
  FInnerTextEdit->WriteHideSelection(savedHide);
  FSettingTextInternally = savedInternal;
}

// --- Filter helper and unit --------------------------------------------------------------------------
void TcxFilterTextEditHelper::PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper,
                                                         TcxCustomEditProperties* AProperties,
                                                         TcxCustomEditProperties* ASource, bool AKeepButtons) {
  // The base copies the source's settings first, and the ones below then override them: a filter
  // value must be typeable even where the source editor allows no text editing.
  TcxCustomFilterEditHelper::PreparePropertiesForFilter(AHelper, AProperties, ASource, AKeepButtons);
  if (auto* text = dynamic_cast<TcxCustomTextEditProperties*>(AProperties)) {
    text->SetAutoSelect(true);
    text->SetHideSelection(true);
    text->SetNoTextEditing(false);
  }
}

void cxTextEditControl_Initialize() {
  RegisterClasses({TcxTextEdit::StaticClass()});
  GetFilterEditsController()->Register(TcxTextEditProperties::StaticClass(), TcxFilterTextEditHelper::StaticClass());
}

void cxTextEditControl_Finalize() {
  // The controller may already be gone when the units are finalized. The order is the reverse of
  // the registration.
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxTextEditProperties::StaticClass(), TcxFilterTextEditHelper::StaticClass());
  UnRegisterClasses({TcxTextEdit::StaticClass()});
}
