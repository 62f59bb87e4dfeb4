// The text editor's side of its item list: what typing, Backspace, the
// navigation keys and the wheel do with the lookup items, the current key
// reached through the lookup data's interface, and the ItemIndex reading.
#include "cxTextEditLookup_win.h"
#include "cxTextEdit_control_win.h"

namespace {

// The lookup data's prefix search as the typing rules ask for it.
class TLookupDataFinder : public TcxLookupFinder {
 public:
  explicit TLookupDataFinder(IcxTextEditLookupData* AData) : FData(AData) {}
  // The last argument is AFromCurrent, so typing does not ask for a search from the current item.
  bool FindPrefix(String& AText, String& ATail) override { return FData->FindPrefix(AText, ATail, false); }

 private:
  IcxTextEditLookupData* FData;
};

// The items as the editor's key operations give them, so a kind with keys
// of its own reads ItemIndex by the same rule.
class TEditorLookupItems : public TcxLookupItemSource {
 public:
  explicit TEditorLookupItems(TcxCustomTextEdit* AEdit) : FEdit(AEdit) {}
  int LookupItemCount() override {
    // Counted on first use by asking for key texts from index 0 until one is refused: with three
    // items, keys 0, 1 and 2 answer, 3 does not, and FCount stops at 3. The loop ends only because
    // GetLookupKeyText answers false past the last item.
    if (FCount < 0) {
      String text;
      FCount = 0;
      while (FEdit->GetLookupKeyText(FEdit->ItemIndexToLookupKey(FCount), text)) ++FCount;
    }
    return FCount;
  }
  void LookupItemText(int AIndex, String& AText) override {
    // Cleared first because GetLookupKeyText leaves AText as it was when it refuses the key.
    AText.clear();
    FEdit->GetLookupKeyText(FEdit->ItemIndexToLookupKey(AIndex), AText);
  }

 private:
  TcxCustomTextEdit* FEdit;
  // -1 means not counted yet. The count is kept for the object's life, so GetItemIndex makes a new
  // object for each reading.
  int FCount = -1;
};

// Two missing keys are equal, but a missing key differs from every integer: Null against -1 counts
// as a change.
bool SameKey(const Variant& A, const Variant& B) {
  const bool noA = A.IsNull() || A.IsEmpty(), noB = B.IsNull() || B.IsEmpty();
  if (noA || noB) return noA == noB;
  return A.AsInteger() == B.AsInteger();
}

}  // namespace

// --- The current key --------------------------------------------------------------------------------
IcxTextEditLookupData* TcxCustomTextEdit::GetLookupData() {
  IcxTextEditLookupData* data = nullptr;
  if (FLookupData) Supports(FLookupData, data);
  return data;
}

Variant TcxCustomTextEdit::ReadLookupKey() {
  IcxTextEditLookupData* data = GetLookupData();
  return data ? data->ReadKey() : Variant::Null();
}

void TcxCustomTextEdit::WriteLookupKey(const Variant& AKey) {
  if (IcxTextEditLookupData* data = GetLookupData()) data->WriteKey(AKey);
}

bool TcxCustomTextEdit::GetLookupKeyText(const Variant& AKey, String& AText) {
  IcxTextEditLookupData* data = GetLookupData();
  if (!data || AKey.IsNull() || AKey.IsEmpty()) return false;
  const int key = AKey.AsInteger();
  auto* items = dynamic_cast<TcxCustomTextEditLookupData*>(FLookupData);
  // GetKeyText answers a key outside the items with an empty text, just as it does an item whose
  // text is empty, so the range is checked here to tell the two apart.
  if (key < 0 || (items && key >= items->GetItemCount())) return false;
  data->GetKeyText(AKey, AText);
  return true;
}

bool TcxCustomTextEdit::LookupContainsText(const String& AText) {
  IcxTextEditLookupData* data = GetLookupData();
  return data && data->ContainsText(AText);
}

// The current item when the text is its text, else the first item equal to
// the text: a typed prefix reads -1, a chosen duplicate its own position.
int TcxCustomTextEdit::GetItemIndex() {
  TEditorLookupItems items(this);
  return ReadLookupItemIndex(items, LookupKeyToItemIndex(ReadLookupKey()), InnerEditText());
}

// --- Typing -----------------------------------------------------------------------------------------
void TcxCustomTextEdit::DoEditKeyPress(wchar_t& Key) {
  // The key is marked as eaten up front and the mark is taken back at the end only if Key is still
  // nonzero, so a key zeroed by the base or by TypeLookupKey stays marked.
  if (FInnerTextEdit) FInnerTextEdit->WriteKeyEatenByEditor(true);
  inherited::DoEditKeyPress(Key);
  if (Key == 0) return;
  // TypeLookupKey leaves this flag as the last key set it. While it is set, PropertiesChanged and
  // DeferItemsChange do not let the current key follow the text.
  FLookupUpdating = false;
  IcxTextEditLookupData* lookup = GetLookupData();
  if (lookup && (Key == 8 || Key >= 32) && ActiveTextProperties()->UseLookupData()) TypeLookupKey(lookup, Key);
  if (Key != 0 && FInnerTextEdit) FInnerTextEdit->WriteKeyEatenByEditor(false);
}

// The text and selection are copied into a TcxLookupTyping, LookupKeyPress works on that copy, and
// the parts it flags as changed are then written back.
void TcxCustomTextEdit::TypeLookupKey(IcxTextEditLookupData* ALookup, wchar_t& Key) {
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  // Under a user action InternalSetDisplayValue stops after writing the text, so the edit value
  // and the find state are not reset in the middle of typing.
  const TUserActionScope user(this, true);
  const Variant oldKey = ALookup->ReadKey();
  SaveModified();
  LockClick(true);
  try {
    TcxLookupTyping typing;
    typing.Text = InnerEditText();
    typing.SelStart = FInnerTextEdit ? FInnerTextEdit->ReadSelStart() : 0;
    typing.SelLength = FInnerTextEdit ? FInnerTextEdit->ReadSelLength() : 0;
    typing.FindSelection = FFindSelection;
    TLookupDataFinder finder(ALookup);
    // The inner control knows whether a double-byte character is still half
    // delivered; its Unicode window always answers that none is.
    const wchar_t trail = FInnerTextEdit ? wchar_t(FInnerTextEdit->ReadImeTrailByte()) : 0;
    const bool dropped = LookupKeyPress(typing, Key, properties->GetEditingStyle(), properties->IncrementalSearch(),
                                        trail, finder);
    FLookupUpdating = typing.LookupUpdating;
    if (typing.TextCleared) InternalSetDisplayValue(Variant(String()));
    if (typing.TextSet) SetInternalDisplayValue(Variant(typing.Text));
    // The selection follows the text, since writing a text into the EDIT moves its caret. The
    // redraw comes last because the highlight is worked out from the selection and FFindSelection.
    if (typing.TextSet || typing.SelectionSet) SetSelection(typing.SelStart, typing.SelLength);
    SetFindSelection(typing.FindSelection);
    if (typing.TextSet || typing.TextCleared) UpdateDrawValue();
    if (dropped) Key = 0;
  } catch (...) {
    LockClick(false);
    RestoreModified();
    throw;
  }
  LockClick(false);
  RestoreModified();
  // Done after RestoreModified, which would otherwise undo the modified mark, and after the click
  // lock is released.
  if (!SameKey(ALookup->ReadKey(), oldKey)) SetModifiedAndClick();
}

// --- Keys -------------------------------------------------------------------------------------------
void TcxCustomTextEdit::HandleEditKey(uint16_t& Key, TShiftState Shift) {
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  const TcxTextEditingStyle style = properties->GetEditingStyle();
  // With no caret to move, these keys just end the search and are consumed, unless the key is the
  // configured clear key or belongs to a default button.
  if (style == tesPickFromList && (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_DELETE)) {
    const bool clearKey = properties->ClearKey() != 0 && ShortCut(Key, Shift) == properties->ClearKey();
    if (!clearKey && !IsDefaultButtonKey(Key, Shift)) {
      SetFindSelection(false);
      DoAfterKeyDown(Key, Shift);
      Key = 0;
      return;
    }
  }
  if (FInnerTextEdit) FInnerTextEdit->WriteKeyEatenByEditor(true);
  // Read before the base call, which may reset FFindSelection while it handles Enter.
  const bool wasFind = FFindSelection;
  inherited::HandleEditKey(Key, Shift);
  IcxTextEditLookupData* lookup = GetLookupData();
  if (Key == VK_RETURN && wasFind) {
    if (lookup) lookup->ChooseListItem();
    SelectWholeText();
  }
  // The virtual key codes run from PageUp (33) through End, Home and the arrows to Delete (46), so
  // one range test covers them.
  if (Key >= VK_PRIOR && Key <= VK_DELETE) {
    if (Key == VK_LEFT || Key == VK_RIGHT) SetFindSelection(false);
    if (Key == VK_DELETE) {
      if (style == tesCompleteFromList) {
        DoAfterKeyDown(Key, Shift);
        Key = 0;
        return;
      }
      SetFindSelection(false);
    }
    const bool homeOrEnd = Key == VK_HOME || Key == VK_END;
    const bool stepKey = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN ||
                         (homeOrEnd && style == tesPickFromList);
    if (stepKey && properties->UseLookupData() && IsLookupListShown(false) && lookup && !lookup->IsEmpty()) {
      int direction;
      switch (Key) {
        case VK_PRIOR: direction = Shift.Contains(ssCtrl) ? cxLookupStepFirst : cxLookupStepPageUp; break;
        case VK_NEXT: direction = Shift.Contains(ssCtrl) ? cxLookupStepLast : cxLookupStepPageDown; break;
        case VK_END: direction = cxLookupStepLast; break;
        case VK_HOME: direction = cxLookupStepFirst; break;
        case VK_UP: direction = cxLookupStepPrior; break;
        default: direction = cxLookupStepNext; break;
      }
      StepLookupItem(lookup, direction);
      Key = 0;
      return;
    }
    // The EDIT never sees Up, Down, PageUp or PageDown; a memo does.
    if (stepKey && !(FInnerTextEdit && FInnerTextEdit->IsMultiLineControl())) {
      DoAfterKeyDown(Key, Shift);
      Key = 0;
      return;
    }
  }
  if (Key == VK_END && style != tesPickFromList && GetSelLength() == 0) SetFindSelection(false);
  if (Key != 0 && FInnerTextEdit) FInnerTextEdit->WriteKeyEatenByEditor(false);
}

void TcxCustomTextEdit::StepLookupItem(IcxTextEditLookupData* ALookup, int ADirection) {
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  LockChangeEvents(true);
  try {
    const Variant oldKey = ALookup->ReadKey();
    // Clicks are held during the step and one is raised afterwards if the key really changed; a
    // step at the end of the list that changes nothing raises none.
    LockClick(true);
    try {
      ALookup->StepItem(ADirection, false);
    } catch (...) {
      LockClick(false);
      throw;
    }
    LockClick(false);
    if (!SameKey(ALookup->ReadKey(), oldKey)) SetModifiedAndClick();
    if (HasValueToPost() && properties->ImmediatePost() && ValidateEdit(true)) PostEditValue(false);
  } catch (...) {
    LockChangeEvents(false, true);
    throw;
  }
  LockChangeEvents(false, true);
}

bool TcxCustomTextEdit::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  IcxTextEditLookupData* lookup = GetLookupData();
  if (!IsLookupListShown(true) || IsPopupOpen() || !ActiveTextProperties()->UseLookupData() || !lookup ||
      lookup->IsEmpty() || !CanUseMouseWheel(Shift))
    return false;
  // The wheel message counts as handled even when DoEditing refuses the change. A positive delta,
  // the wheel turned away from the user, asks for the prior item.
  if (DoEditing()) StepLookupItem(lookup, WheelDelta > 0 ? cxLookupStepPrior : cxLookupStepNext);
  return true;
}
