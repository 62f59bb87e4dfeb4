// The lookup data: the current key, the list highlight and the search over
// the editor's items.
#include "cxTextEditLookup_win.h"
#include "cxTextEdit_control_win.h"

// An owner that is not a TcxCustomEdit leaves FEditor null; the accessors below then answer with
// null, an empty text or false.
TcxCustomTextEditLookupData::TcxCustomTextEditLookupData(TPersistent* AOwner)
    : TcxInterfacedPersistent(AOwner), FEditor(dynamic_cast<TcxCustomEdit*>(AOwner)) {}

// The list is created with the popup as its owner, so it is not freed here. Its handler points at
// this object and has to be detached first, while the link still leads to the list.
TcxCustomTextEditLookupData::~TcxCustomTextEditLookupData() {
  if (TcxCustomEditListBox* list = ListControl()) list->OnSelChanged = nullptr;
  FreeObjectLink(FListLink);
}

bool TcxCustomTextEditLookupData::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxTextEditLookupData>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

// The static cast holds because PrepareList links nothing but a TcxCustomEditListBox. The result
// is null until a list has been made, so callers test it.
TcxCustomEditListBox* TcxCustomTextEditLookupData::ListControl() const {
  return FListLink ? static_cast<TcxCustomEditListBox*>(FListLink->Target()) : nullptr;
}

// --- The editor -----------------------------------------------------------------------------
TcxCustomTextEditProperties* TcxCustomTextEditLookupData::GetEditProperties() {
  return FEditor ? dynamic_cast<TcxCustomTextEditProperties*>(FEditor->ActiveProperties()) : nullptr;
}

TStringList* TcxCustomTextEditLookupData::GetLookupItems() {
  TcxCustomTextEditProperties* properties = GetEditProperties();
  return properties ? properties->LookupItems() : nullptr;
}

String TcxCustomTextEditLookupData::EditorText() { return FEditor ? FEditor->Text() : String(); }

bool TcxCustomTextEditLookupData::EditorInCanModify() { return FEditor && FEditor->FInCanModify; }

void TcxCustomTextEditLookupData::SetEditorLookupUpdating(bool AValue) {
  if (auto* edit = dynamic_cast<TcxCustomTextEdit*>(FEditor)) edit->SetLookupUpdating(AValue);
}

// --- Items ----------------------------------------------------------------------------------
void TcxCustomTextEditLookupData::GetItemText(int AIndex, String& AText) { AText = GetLookupItems()->Strings(AIndex); }

int TcxCustomTextEditLookupData::GetItemCount() {
  TStringList* items = GetLookupItems();
  return items ? items->Count() : 0;
}

int TcxCustomTextEditLookupData::IndexOfText(const String& AText) { return LookupIndexOfText(*this, AText); }

String TcxCustomTextEditLookupData::GetKeyText(int AKey) {
  String text;
  // Key -1 and keys past the end give an empty text. The check also keeps GetItemText from being
  // reached when there is no items object, since the count is 0 then.
  if (AKey >= 0 && AKey < GetItemCount()) GetItemText(AKey, text);
  return text;
}

void TcxCustomTextEditLookupData::GetKeyText(const Variant& AKey, String& AText) {
  AText = AKey.IsNull() || AKey.IsEmpty() ? String() : GetKeyText(AKey.AsInteger());
}

// --- Current key and highlight ----------------------------------------------------------------
void TcxCustomTextEditLookupData::MakeItemCurrent(int AIndex) {
  // -1 is a valid index and means no item. With 5 items, -1 to 4 are taken; anything else leaves
  // both the key and the highlight as they were.
  if (AIndex < -1 || AIndex >= GetItemCount()) return;
  FKeyIndex = AIndex;
  SelectListItem(AIndex);
}

void TcxCustomTextEditLookupData::SelectListItem(int AIndex) {
  const int count = GetItemCount();
  // An unchanged index is skipped, except -1, which goes through again so that the list returns to
  // its top.
  if (AIndex < -1 || AIndex >= count || (AIndex == FListIndex && AIndex != -1)) return;
  if (TcxCustomEditListBox* list = ListControl(); list && count > 0) {
    // Through row 0, so the list also scrolls back to its top.
    if (AIndex == -1) list->SetItemIndex(0);
    list->SetItemIndex(AIndex);
  }
  // Stored last, so a selection report during the pass through row 0 cannot leave 0 behind.
  // Without a list or items only this field changes, and PrepareList hands it to the list later.
  FListIndex = AIndex;
}

// Moving the selection in the list changes the highlight only; the key stays until the item is
// chosen.
void TcxCustomTextEditLookupData::ListSelectionChanged(TObject*) {
  if (TcxCustomEditListBox* list = ListControl()) FListIndex = list->ItemIndex();
}

// A highlight that was never chosen is dropped by going back to the current key.
void TcxCustomTextEditLookupData::FinalizePopup() {
  if (!EditorInCanModify()) SelectListItem(FKeyIndex);
}

void TcxCustomTextEditLookupData::FireKeyChanged() {
  if (OnKeyChanged) OnKeyChanged(this);
}

// Answers whether OnKeyChanged was due. Key 2 written over key 2 still counts when the editor's
// text differs from item 2's, while a key out of range changes nothing and gives false.
bool TcxCustomTextEditLookupData::WriteIntegerKey(int AKey) {
  const int old = FKeyIndex;
  MakeItemCurrent(AKey);
  bool fire = FKeyIndex != old;
  // The same key again still applies when the editor shows another text.
  if (!fire && AKey >= 0 && AKey < GetItemCount()) fire = EditorText() != GetKeyText(AKey);
  if (!fire) return false;
  // The editor is marked as updating only while the handler runs; both the normal and the
  // exception path must clear the mark.
  SetEditorLookupUpdating(true);
  try {
    FireKeyChanged();
  } catch (...) {
    SetEditorLookupUpdating(false);
    throw;
  }
  SetEditorLookupUpdating(false);
  return true;
}

void TcxCustomTextEditLookupData::WriteKey(const Variant& AKey) {
  WriteIntegerKey(AKey.IsNull() || AKey.IsEmpty() ? -1 : AKey.AsInteger());
}

void TcxCustomTextEditLookupData::ChooseListItem() {
  if (FListIndex == -1) return;
  // Choosing the current item again matters only if the editor agrees to edit, as its text may
  // have to be put back.
  if (FListIndex == FKeyIndex && !(FEditor && FEditor->DoEditing())) return;
  // Choosing applies the item exactly once: WriteKey already did when the
  // editor showed another text, otherwise the same item chosen again is applied here.
  if (!WriteIntegerKey(FListIndex)) FireKeyChanged();
}

// --- Search and steps -------------------------------------------------------------------------
bool TcxCustomTextEditLookupData::LocateText(String& AText, String& ATail, bool AFromCurrent, bool AExact) {
  TcxCustomTextEditProperties* properties = GetEditProperties();
  const TcxTextEditingStyle style = properties ? properties->GetEditingStyle() : tesFreeText;
  int key;
  // The search starts from the highlight or, with -1, from no item. AText and ATail are passed by
  // reference for the search to change.
  const bool found = LocateLookupText(*this, style, AFromCurrent ? FListIndex : -1, AExact, AText, ATail, key);
  // The key and highlight move without OnKeyChanged, so a search does not report a new key by
  // itself.
  if (key != cxLookupKeyKept) MakeItemCurrent(key);
  return found;
}

void TcxCustomTextEditLookupData::StepItem(int ADirection, bool AWrap) {
  const int count = GetItemCount();
  TcxCustomTextEditProperties* properties = GetEditProperties();
  if (count == 0 || !properties) return;
  // Steps count from the highlight, and from the key only when nothing is highlighted.
  const int index = FListIndex != -1 ? FListIndex : FKeyIndex;
  const int target = LookupStepIndex(ADirection, AWrap, index, count, properties->GetDropDownRows());
  TcxCustomEditListBox* list = ListControl();
  // With no list on screen the step becomes the key at once. With a visible list it only moves the
  // highlight, unless the properties want immediate text and the editor agrees to edit.
  if (!list || !list->IsVisibleWindow() || (properties->ImmediateUpdateText() && FEditor && FEditor->DoEditing()))
    WriteIntegerKey(target);
  else
    SelectListItem(target);
}

void TcxCustomTextEditLookupData::SyncItemIndex() {
  if (EditorInCanModify()) return;
  String text = EditorText();
  // A highlight whose text already matches is kept, which matters when several items share a text.
  // Index -1 passes the count test and compares as an empty text; an index left past the end of a
  // shortened list leads to a new search.
  if (FListIndex < GetItemCount() && LookupTextEquals(GetKeyText(FListIndex), text)) return;
  String tail;
  LocateText(text, tail, false, true);
}

// --- The list ---------------------------------------------------------------------------------
void TcxCustomTextEditLookupData::SyncListItemCount() {
  if (TcxCustomEditListBox* list = ListControl()) list->SetItemCount(GetItemCount());
}

void TcxCustomTextEditLookupData::PropertiesChanged() {
  // A hidden list can wait, because PrepareList sets the count again.
  if (TcxCustomEditListBox* list = ListControl(); list && list->IsVisibleWindow()) SyncListItemCount();
}

void TcxCustomTextEditLookupData::CalcListSize(int, int, TSize& ASize) { ASize = TSize{0, 0}; }

void TcxCustomTextEditLookupData::PrepareList(TWinControl* APopup) {
  TcxCustomEditListBox* list = ListControl();
  // The list is made on the first call and reused while the link still has a target.
  if (!list) {
    TClass listClass = GetListBoxClass();
    if (!listClass) return;
    list = dynamic_cast<TcxCustomEditListBox*>(listClass->Create(APopup));
    if (!list) return;
    FListLink = CreateObjectLink(list);
  }
  if (FEditor) {
    // The items read as the editor's own text does: a skin that gives the
    // ground gives the text colour with it (the style's font alone keeps the
    // plain look's dark text, unreadable on a dark skin's ground).
    list->SetColor(FEditor->GetBackgroundColor());
    TFont* font = FEditor->GetPaintFont();
    list->Font()->Assign(font);
    list->Canvas()->Font()->Assign(font);
  }
  list->SetParent(APopup);
  list->OnSelChanged = TNotifyEvent(this, &TcxCustomTextEditLookupData::ListSelectionChanged);
  list->SetItemCount(GetItemCount());
  // The count has to be set before the index, so that the row exists when it is selected.
  list->SetItemIndex(FListIndex);
  list->UpdateItemHeight();
  // Runs last because a match moves the selection in the list, which needs its items by then.
  SyncItemIndex();
}

void TcxCustomTextEditLookupData::SetListBounds(const TRect& R) {
  TcxCustomEditListBox* list = ListControl();
  if (!list) return;
  list->SetBoundsRect(R);
  // The bounds apply without a window, but the messages below need its handle.
  if (!list->HandleAllocated()) return;
  // The horizontal scroll bar is only recalculated when the extent changes.
  const WPARAM extent = SendMessageW(list->Handle(), LB_GETHORIZONTALEXTENT, 0, 0);
  SendMessageW(list->Handle(), LB_SETHORIZONTALEXTENT, 0, 0);
  SendMessageW(list->Handle(), LB_SETHORIZONTALEXTENT, extent, 0);
}

bool TcxCustomTextEditLookupData::IsPointInList(const TPoint& P) {
  TcxCustomEditListBox* list = ListControl();
  if (!list || !list->HandleAllocated()) return false;
  const TPoint local = list->ScreenToClient(P);
  // The right and bottom edges lie outside: a list 100 wide contains X from 0 to 99.
  return local.X >= 0 && local.Y >= 0 && local.X < list->Width() && local.Y < list->Height();
}
