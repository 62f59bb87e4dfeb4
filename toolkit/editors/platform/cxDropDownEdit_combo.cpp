// The combo box: its popup and list sizing, its owner-drawn rows, its
// properties and the editor's own answers about when the list opens, which
// text may be typed and when the item follows the text.
#include "cxDropDownEdit_combo_win.h"

#include <algorithm>

// --- View ---------------------------------------------------------------------------------------
void TcxCustomComboBoxViewData::Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, int AButtonCode,
                                          TShiftState AShift, TcxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  // The base pass runs first and fills the general fields. Only a combo box view info with combo
  // box properties then gets the item fields, and any other pairing keeps the base result as it
  // is.
  inherited::Calculate(ACanvas, ABounds, P, AButtonCode, AShift, AViewInfo, AIsMouseEvent);
  auto* v = dynamic_cast<TcxCustomComboBoxViewInfo*>(AViewInfo);
  auto* p = dynamic_cast<TcxCustomComboBoxProperties*>(Properties);
  if (!v || !p) return;
  auto* edit = dynamic_cast<TcxCustomComboBox*>(v->Edit);
  v->ItemProperties = p;
  // The text area is drawn by the event only when the style is lsFixedList and a handler exists.
  // With lsEditList and a handler, the list rows go through the event while the text area keeps
  // its ordinary text. With an editor the question goes to the editor, which looks beyond this
  // properties object; without one only the handler on these properties counts.
  v->DrawsItem = p->DropDownListStyle() == lsFixedList &&
                 (edit ? edit->IsOnDrawItemAssigned() : static_cast<bool>(p->OnDrawItem));
  if (!v->DrawsItem) return;
  if (edit) {
    v->ItemIndex = edit->ItemIndex();
  } else {
    // Without an editor there is no current item to ask for, so it is found by its display text. A
    // text that is not among the items gives -1. An empty value searches for the empty string, so
    // it finds an item only if the list holds an empty one.
    const String text = EditValue.IsEmpty() ? String() : EditValueToDisplayText(EditValue);
    v->ItemIndex = p->Items()->IndexOf(text);
  }
}

void TcxCustomComboBoxViewInfo::DrawTextArea(TcxCanvas* ACanvas, const TRect& R) {
  if (!DrawsItem) {
    inherited::DrawTextArea(ACanvas, R);
    return;
  }
  // Brush, font and text colour are set before the event, so a handler that merely writes its text
  // already gets the right look. The colours follow SelectionBarDrawn, whereas the state passed
  // below follows Focused.
  ACanvas->SetBrushColor(SelectionBarDrawn ? TColor(clHighlight) : BackgroundColor);
  if (Font) ACanvas->SetFont(Font);
  ACanvas->Font()->SetColor(SelectionBarDrawn ? TColor(clHighlightText) : TextColor);
  // odComboBoxEdit lets a handler tell the text area from a row of the list, since the same event
  // draws both.
  TOwnerDrawState state{odComboBoxEdit};
  if (Focused) state += TOwnerDrawState{odSelected, odFocused};
  if (auto* edit = dynamic_cast<TcxCustomComboBox*>(Edit)) {
    edit->DoDrawItem(ACanvas, ItemIndex, R, state);
  } else if (ItemProperties && ItemProperties->OnDrawItem) {
    // A cell without an editor passes a null control, so an OnDrawItem handler must not rely on
    // AControl being set.
    ItemProperties->OnDrawItem(nullptr, ACanvas, ItemIndex, R, state);
  }
}

// --- Popup --------------------------------------------------------------------------------------
TSize TcxComboBoxPopupWindow::CalcSize() {
  const TSize base = inherited::CalcSize();
  auto* edit = dynamic_cast<TcxCustomComboBox*>(OwnerControl());
  if (!edit) return base;
  TcxComboPopupSizeParams params;
  params.AutoSize = PopupAutoSize();
  // The list is measured only for an auto-sized popup, because CalcPopupClientSize may have to go
  // through all the items for their width. Otherwise the content stays zero and AutoSize tells the
  // calculation so.
  params.Content = PopupAutoSize() ? edit->CalcPopupClientSize() : TSize{};
  params.OwnerWidth = GetRectWidth(OwnerBounds);
  params.Sizeable = Sizeable();
  params.UserResized = edit->UserResizedPopup();
  params.PopupWidth = PopupWidth;
  params.PopupHeight = PopupHeight;
  params.MinWidth = MinWidth;
  params.MinHeight = MinHeight;
  return CalcComboPopupSize(params, EditViewInfo()->CalculateClientExtent(), GetMinSize());
}

// --- List ---------------------------------------------------------------------------------------
TcxCustomComboBoxListBox::TcxCustomComboBoxListBox(TComponent* AOwner) : TcxCustomEditListBox(AOwner) {
  // Rows start out with variable heights. TcxComboBoxListBox::UpdateItemHeight later picks the
  // fixed style when no measure handler is assigned.
  SetStyle(lbOwnerDrawVariable);
}

TcxCustomComboBox* TcxCustomComboBoxListBox::Combo() { return dynamic_cast<TcxCustomComboBox*>(OwnerEdit()); }

void TcxCustomComboBoxListBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // A drawn row may depend on the width: redraw it all when that changes.
  if (TcxCustomComboBox* combo = Combo(); combo && combo->IsOnDrawItemAssigned())
    Params.WindowClass.style |= CS_HREDRAW;
}

bool TcxCustomComboBoxListBox::DoDrawItem(int AIndex, const TRect& ARect, TOwnerDrawState AState) {
  TcxCustomComboBox* combo = Combo();
  // Returning false tells the caller that no handler drew the row. This depends on the handler
  // alone and not on the list style, unlike the text area.
  if (!combo || !combo->IsOnDrawItemAssigned()) return false;
  combo->DoDrawItem(cxCanvas(), AIndex, ARect, AState);
  return true;
}

void TcxCustomComboBoxListBox::GetItemText(int AIndex, String& AText) {
  TcxCustomComboBox* combo = Combo();
  TcxComboBoxLookupData* data = combo ? combo->ComboLookupData() : nullptr;
  // The index is checked against the lookup data's own count, so a row outside it reads as empty
  // text and never reaches past the items.
  if (data && AIndex >= 0 && AIndex < data->GetItemCount()) data->GetItemText(AIndex, AText);
  else AText.clear();
}

// Heights are added row by row because each row may have its own: rows of 16, 16 and 30 give 62.
// The count is not checked against the items here, so the caller has to limit it, as CalcListSize
// does.
int TcxCustomComboBoxListBox::GetHeightForRows(int ARowCount) {
  int height = 0;
  for (int i = 0; i < ARowCount; ++i) height += GetItemHeightAt(i);
  return height;
}

// Windows gets the same height that GetHeightForRows adds up. If the two used different sources,
// the popup would cut off rows or leave a gap below them.
void TcxCustomComboBoxListBox::MeasureItem(int Index, int& Height) { Height = GetItemHeightAt(Index); }

void TcxCustomComboBoxListBox::SetItemIndex(int Value) {
  inherited::SetItemIndex(Value);
  // The row set by the program stays under a pointer that has not moved yet.
  if (TcxCustomComboBox* combo = Combo()) combo->ListMouseMoveSuppressed = true;
}

void TcxCustomComboBoxListBox::MouseMove(TShiftState Shift, int X, int Y) {
  if (TcxCustomComboBox* combo = Combo(); combo && combo->ListMouseMoveSuppressed) {
    // The flag works once: the first move after SetItemIndex clears it and is dropped, and the
    // next one reaches the base class as usual.
    combo->ListMouseMoveSuppressed = false;
    return;
  }
  inherited::MouseMove(Shift, X, Y);
}

int TcxComboBoxListBox::GetItemHeightAt(int AIndex) {
  TcxCustomComboBox* combo = Combo();
  // The height is settled in steps. An ItemHeight above 0 wins, otherwise the base class gives the
  // height, and then the measure event may change the result. With ItemHeight 20 and a handler
  // that sets 32, the row is 32 high. A negative index stands for no particular row and skips the
  // event.
  const int itemHeight = combo ? combo->ActiveComboProperties()->ItemHeight() : 0;
  int height = itemHeight > 0 ? itemHeight : inherited::GetItemHeightAt(AIndex);
  if (combo && AIndex >= 0) combo->DoMeasureItem(AIndex, cxCanvas(), height);
  return height;
}

void TcxComboBoxListBox::UpdateItemHeight() {
  TcxCustomComboBox* combo = Combo();
  // Index -1 asks for the common height without firing the measure event. A list with fixed rows
  // has one height for all of them, so the variable style is chosen only when a handler may give
  // rows different heights.
  SetItemHeight(GetItemHeightAt(-1));
  SetStyle(combo && combo->IsOnMeasureItemAssigned() ? lbOwnerDrawVariable : lbOwnerDrawFixed);
}

void TcxComboBoxListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // With true as the second argument, a point below the last row gives -1 instead of the nearest
  // row, so releasing there chooses nothing and leaves the list open.
  const int row = ItemAtPos(TPoint{X, Y}, true);
  TcxCustomComboBox* combo = Combo();
  if (row == -1 || !combo) return;
  if (GetCapture() == Handle()) ReleaseCapture();
  // The row is set before the popup closes, because closing with crEnter accepts the list's
  // current row. The mouse capture is given back first, so that the list does not still hold it
  // while it is being closed.
  SetItemIndex(row);
  combo->CloseUp(crEnter);
}

// --- Lookup data --------------------------------------------------------------------------------
void TcxComboBoxLookupData::CalcListSize(int AMaxHeight, int AMaxWidth, TSize& ASize) {
  TcxCustomEditListBox* list = ListControl();
  TcxCustomTextEditProperties* properties = GetEditProperties();
  // Without a list or properties there is nothing to measure, and the size is set to zero so that
  // the caller does not read a leftover value.
  if (!list || !properties) {
    ASize = TSize{0, 0};
    return;
  }
  TcxComboListMetrics metrics;
  metrics.ItemCount = GetItemCount();
  metrics.DropDownRows = properties->GetDropDownRows();
  metrics.WidestItem = WidestItem(list);
  metrics.VScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  metrics.HScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  // The list box must be told how wide its rows are before it can scroll sideways. The widest item
  // plus 4 pixels is stored in the window, and CanResizeList reads it back from there.
  if (list->HandleAllocated()) SendMessageW(list->Handle(), LB_SETHORIZONTALEXTENT, metrics.WidestItem + 4, 0);
  // Only rows that exist are measured: with DropDownRows 8 and 3 items, the heights of 3 rows are
  // added. Asking for more would send the measure event indexes that have no item.
  const int rows = std::min(metrics.DropDownRows, metrics.ItemCount);
  ASize = CalcComboListSize(metrics, list->GetHeightForRows(rows), AMaxHeight, AMaxWidth);
}

void TcxComboBoxLookupData::PropertiesChanged() {
  // The cached width is keyed by font alone, so changed items are noticed only through this reset.
  // It comes before the base call, so that anything measured during that call is measured anew.
  FWidestItem = -1;
  inherited::PropertiesChanged();
}

int TcxComboBoxLookupData::WidestItem(TcxCustomEditListBox* AList) {
  TFont* font = AList->Font();
  // The key joins name, height, charset and four style digits. A bold font of height -11 and
  // charset 0 ends in "/-11/01000". A change in any of these parts makes the stored width stale.
  String key = font->Name() + L"/" + std::to_wstring(font->Height()) + L"/" + std::to_wstring(int(font->Charset()));
  for (TFontStyle style : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
    key += font->Style().Contains(style) ? L"1" : L"0";
  // The mark for "not measured" is -1 and not 0, because 0 is a valid result for an empty list.
  if (FWidestItem >= 0 && key == FWidestItemFont) return FWidestItem;
  int widest = 0;
  for (int i = 0, count = GetItemCount(); i < count; ++i) widest = std::max(widest, AList->GetItemWidth(i));
  FWidestItem = widest;
  FWidestItemFont = key;
  return widest;
}

namespace {
// The resize calculation takes a plain function and an untyped pointer, so it needs to know
// nothing about list boxes. The pointer handed over must be a TcxCustomEditListBox*, exactly the
// type it is cast back to here.
int ListRowHeight(void* AList, int AIndex) { return static_cast<TcxCustomEditListBox*>(AList)->GetItemHeightAt(AIndex); }
}  // namespace

bool TcxComboBoxLookupData::CanResizeList(TSize& ASize, int AMaxHeight, int AMaxWidth) {
  TcxCustomEditListBox* list = ListControl();
  TcxCustomTextEditProperties* properties = GetEditProperties();
  // An unchanged size is accepted as it stands, without being recalculated.
  if (!list || !properties || (ASize.cx == list->Width() && ASize.cy == list->Height())) return true;
  TcxComboListMetrics metrics;
  metrics.ItemCount = GetItemCount();
  metrics.DropDownRows = properties->GetDropDownRows();
  metrics.VScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  metrics.HScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  // The row width comes from the extent CalcListSize stored in the window, which saves measuring
  // the items on each step of a drag. Without a window handle it counts as 0.
  const int extent = list->HandleAllocated() ? int(SendMessageW(list->Handle(), LB_GETHORIZONTALEXTENT, 0, 0)) : 0;
  // ASize is both the wanted size and the answer: a size that does not fit is corrected rather
  // than refused, which is why the method returns true on every path.
  ASize = CalcComboListResize(ASize, list->Height(), metrics, &ListRowHeight, list, extent, AMaxHeight, AMaxWidth);
  return true;
}

void TcxComboBoxLookupData::PrepareList(TWinControl* APopup) {
  // The base class prepares the list before its look is set. Windows asks for the height of a
  // variable row when the row is added, not each time the list is shown, so recreating the list is
  // what makes it ask again.
  inherited::PrepareList(APopup);
  // The list (and its scroll bars) look as the editor does, not as the root says.
  if (auto* edit = dynamic_cast<TcxCustomDropDownEdit*>(Editor()); edit && ListControl())
    ListControl()->LookAndFeel()->SetMaster(edit->PopupControlsLookAndFeel());
  // Rows measured anew: the font, ItemHeight or the measure event may have changed.
  if (TcxCustomEditListBox* list = ListControl(); list && list->HandleAllocated() && list->Style() == lbOwnerDrawVariable)
    list->RecreateList();
}

// --- Properties ---------------------------------------------------------------------------------
TcxCustomComboBoxProperties::TcxCustomComboBoxProperties(TPersistent* AOwner, TClass AKind)
    : TcxCustomDropDownEditProperties(AOwner, AKind) {}

TClass TcxCustomComboBoxProperties::GetContainerClass() { return TcxComboBox::StaticClass(); }

TcxCustomEditViewData* TcxCustomComboBoxProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted,
                                                                   bool AFlag) {
  auto* info = dynamic_cast<const TcxEditPropertiesClassInfo*>(ClassType());
  // The class registered for the actual properties type decides, falling back on this class's own.
  // Only an exact match is created directly; a descendant that names another view data class goes
  // through the base class.
  if ((info ? info->GetViewDataClass() : GetViewDataClass()) == TcxCustomComboBoxViewData::StaticClass())
    return new TcxCustomComboBoxViewData(this, AStyle, AIsHosted);
  return inherited::CreateViewData(AStyle, AIsHosted, AFlag);
}

TcxTextEditingStyle TcxCustomComboBoxProperties::GetEditingStyle() {
  // lsEditList takes the default branch and allows free text. NeedsLookupSync relies on this
  // answer: in the other two styles the item follows the text even without focus.
  switch (FDropDownListStyle) {
    case lsEditFixedList: return tesCompleteFromList;
    case lsFixedList: return tesPickFromList;
    default: return tesFreeText;
  }
}

void TcxCustomComboBoxProperties::SetDropDownListStyle(TcxEditDropDownListStyle Value) {
  if (Value == FDropDownListStyle) return;
  FDropDownListStyle = Value;
  Changed();
}

void TcxCustomComboBoxProperties::SetDropDownRows(int Value) {
  if (Value <= 0 || Value == FDropDownRows) return;
  FDropDownRows = Value;
  Changed();
}

void TcxCustomComboBoxProperties::SetItemHeight(int Value) {
  // Negative heights become 0, which means that the base class gives the row height. Setting -5
  // when 0 is stored therefore changes nothing and sends no notification.
  Value = std::max(Value, 0);
  if (Value == FItemHeight) return;
  FItemHeight = Value;
  Changed();
}

void TcxCustomComboBoxProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomComboBoxProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The setters below each call Changed, so they are bracketed in one update. The catch block ends
  // the update before passing the exception on; otherwise a failed copy would leave the properties
  // locked.
  BeginUpdate();
  try {
    inherited::Assign(Source);
    SetDropDownListStyle(source->FDropDownListStyle);
    SetDropDownRows(source->FDropDownRows);
    SetItemHeight(source->FItemHeight);
    FRevertable = source->FRevertable;
    OnDrawItem = source->OnDrawItem;
    OnMeasureItem = source->OnMeasureItem;
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// --- Editor -------------------------------------------------------------------------------------
void TcxCustomComboBoxInnerEdit::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_LBUTTONUP) {
    TControlState state = ControlState();
    // ControlState returns a copy, so the changed set has to be written back. This must happen
    // before the base class handles the release, because that is where a remembered press turns
    // into a click.
    state.Exclude(csClicked);
    SetControlState(state);
  }
  inherited::Dispatch(Message);
}

TcxCustomComboBox::TcxCustomComboBox(TComponent* AOwner, TClass APropertiesClass)
    : TcxCustomDropDownEdit(AOwner, APropertiesClass, TcxCustomComboBoxInnerEdit::StaticClass()) {}

namespace {

// The own properties' event, then the repository item's.
template <class E, class... A>
void FireComboEvent(TcxCustomComboBox* AEdit, E TcxCustomComboBoxProperties::*AEvent, A&&... AArgs) {
  // Both handlers run if both are assigned. The arguments are passed as they are and not
  // forwarded, since they may be used twice. For the measure event the second handler starts from
  // the first one's height: if the first sets 20 and the second adds 4, the row is 24 high.
  if (auto* own = dynamic_cast<TcxCustomComboBoxProperties*>(AEdit->Properties()); own && own->*AEvent)
    (own->*AEvent)(AEdit, AArgs...);
  if (TcxEditRepositoryItem* item = AEdit->RepositoryItem())
    if (auto* p = dynamic_cast<TcxCustomComboBoxProperties*>(item->Properties()); p && p->*AEvent)
      (p->*AEvent)(AEdit, AArgs...);
}

template <class E>
bool ComboEventAssigned(TcxCustomComboBox* AEdit, E TcxCustomComboBoxProperties::*AEvent) {
  auto* own = dynamic_cast<TcxCustomComboBoxProperties*>(AEdit->Properties());
  return (own && own->*AEvent) || AEdit->ActiveComboProperties()->*AEvent;
}

}  // namespace

void TcxCustomComboBox::DoDrawItem(TcxCanvas* ACanvas, int AIndex, const TRect& ARect, TOwnerDrawState AState) {
  FireComboEvent(this, &TcxCustomComboBoxProperties::OnDrawItem, ACanvas, AIndex, ARect, AState);
}

void TcxCustomComboBox::DoMeasureItem(int AIndex, TcxCanvas* ACanvas, int& AHeight) {
  FireComboEvent(this, &TcxCustomComboBoxProperties::OnMeasureItem, AIndex, ACanvas, AHeight);
}

bool TcxCustomComboBox::IsOnDrawItemAssigned() { return ComboEventAssigned(this, &TcxCustomComboBoxProperties::OnDrawItem); }

bool TcxCustomComboBox::IsOnMeasureItemAssigned() {
  return ComboEventAssigned(this, &TcxCustomComboBoxProperties::OnMeasureItem);
}

bool TcxCustomComboBox::CanDropDown() {
  // A disabled combo box takes no choice, not even one its code opens the list for.
  if (!Enabled()) return false;
  IcxTextEditLookupData* lookup = GetLookupData();
  // An empty list keeps the popup closed, but having no lookup data at all does not.
  return !lookup || !lookup->IsEmpty();
}

TSize TcxCustomComboBox::CalcPopupClientSize() {
  TcxCustomEditPopupWindow* popup = PopupWindow();
  TcxCustomComboBoxProperties* p = ActiveComboProperties();
  const TSize maxSize = popup->GetMaxClientSize();
  int maxWidth = maxSize.cx;
  // A popup that neither resizes nor sizes itself has a fixed width, so the list must fit inside
  // it. DropDownWidth is used if above 0, otherwise the owner's width, less the borders. An owner
  // 150 wide with borders of 1 on each side leaves 148, still capped by the largest client size.
  if (!p->DropDownSizeable() && !p->DropDownAutoWidth()) {
    const TRect extent = popup->EditViewInfo()->CalculateClientExtent();
    const int width = p->DropDownWidth() > 0 ? p->DropDownWidth() : GetRectWidth(GetPopupOwnerBounds());
    maxWidth = std::min(width - extent.Left - extent.Right, int(maxSize.cx));
  }
  TSize size{};
  if (IcxTextEditLookupData* lookup = GetLookupData()) lookup->CalcListSize(maxSize.cy, maxWidth, size);
  return size;
}

bool TcxCustomComboBox::IsPlainTextEditable() {
  return ActiveComboProperties()->DropDownListStyle() == lsEditList && inherited::IsPlainTextEditable();
}

void TcxCustomComboBox::Initialize() {
  inherited::Initialize();
  // A click in the text is no Click of the combo box: only a changed item is.
  TControlStyle style = ControlStyle();
  style.Exclude(csClickEvents);
  SetControlStyle(style);
}

void TcxCustomComboBox::InitializePopupWindow() {
  inherited::InitializePopupWindow();
  if (ActiveComboProperties()->DropDownSizeable()) PopupWindow()->SetSysPanelVisible(true);
}

void TcxCustomComboBox::PreparePopupWindow() {
  inherited::PreparePopupWindow();
  if (IcxTextEditLookupData* lookup = GetLookupData())
    if (TcxCustomEditListBox* list = lookup->GetListControl()) list->Invalidate();
}

bool TcxCustomComboBox::NeedsLookupSync() {
  // The order of the tests matters. Nothing is synchronised during a lookup update or while the
  // editor is being destroyed, even with the popup open; an open list then always follows the
  // text.
  if (LookupUpdating() || IsEditDestroying()) return false;
  if (IsPopupOpen()) return true;
  // A list about to show shows the item of the text.
  if (!ActiveComboProperties()->IncrementalSearch() && Protocol() && Protocol()->IsShowPending()) return true;
  if (ActiveComboProperties()->GetEditingStyle() != tesFreeText) return true;
  if (!Focused()) return false;
  // In a focused free-text editor with the list closed, the item is synchronised only while its
  // text still equals the displayed one. With the item "Red" and the text "Re" the answer is
  // false.
  String keyText;
  GetLookupKeyText(ReadLookupKey(), keyText);
  return keyText == GetDisplayText();
}

void TcxCustomComboBox::SyncLookupItem() {
  if (IcxTextEditLookupData* lookup = GetLookupData(); lookup && ActiveTextProperties()->UseLookupData())
    lookup->SyncItemIndex();
}

// The item follows the text before the change events fire; a text that
// brought another item is the user's choice of it when typing searches.
void TcxCustomComboBox::ChangeHandler(TObject* Sender) {
  // The old key must be read before the base class handles the change, or there would be nothing
  // to compare with afterwards.
  const Variant oldKey = ReadLookupKey();
  LockChangeEvents(true);
  LockClick(true);
  try {
    inherited::ChangeHandler(Sender);
    if (NeedsLookupSync()) SyncLookupItem();
  } catch (...) {
    LockClick(false);
    LockChangeEvents(false);
    throw;
  }
  LockClick(false);
  LockChangeEvents(false);
  // This waits until both locks are released, so that the click is not raised under its own lock.
  // Item indexes are compared, not keys: typing that moves from item 2 to item 5 counts as a
  // choice, while typing that stays on item 2 does not.
  if (ActiveComboProperties()->IncrementalSearch() &&
      LookupKeyToItemIndex(ReadLookupKey()) != LookupKeyToItemIndex(oldKey))
    SetModifiedAndClick();
}

void TcxCustomComboBox::DblClick() {
  inherited::DblClick();
  IcxTextEditLookupData* lookup = GetLookupData();
  // DoEditing comes last, so the editor is asked to start editing only when the double click could
  // really step to another item.
  if (!ActiveComboProperties()->Revertable() || IsPopupOpen() || !lookup || lookup->IsEmpty() || !DoEditing()) return;
  const int old = ItemIndex();
  // Clicks are locked during the step, so the choice is reported once, by SetModifiedAndClick
  // below, and only if the item really changed.
  LockClick(true);
  try {
    lookup->StepItem(cxLookupStepNext, true);
  } catch (...) {
    LockClick(false);
    throw;
  }
  LockClick(false);
  if (ItemIndex() == old) return;
  SetModifiedAndClick();
  // The value is posted at once only if ImmediatePost is set, there is something to post and
  // validation succeeds; each test runs only if the one before it passed.
  if (ActiveComboProperties()->ImmediatePost() && HasValueToPost() && ValidateEdit(true)) PostEditValue(false);
}

void TcxCustomComboBox::Dispatch(TMessage& Message) {
  inherited::Dispatch(Message);
  // Mouse 7: a press on the editor dragged into the open list drives the list.
  if (Message.Msg == WM_MOUSEMOVE && IsPopupOpen() && GetCapture() == Handle()) {
    IcxTextEditLookupData* lookup = GetLookupData();
    TcxCustomEditListBox* list = lookup ? lookup->GetListControl() : nullptr;
    // The coordinates are signed: with the mouse captured, the pointer can be left of or above the
    // editor. A low word of 65531 has to be read as -5, or the point would land far to the right.
    TPoint p{short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam))};
    p = ClientToScreen(p);
    if (list && list->HandleAllocated() && lookup->IsPointInList(p)) {
      const TPoint local = list->ScreenToClient(p);
      // The capture is released before the press is sent, so that the list can take it over. It
      // also makes the handover happen once per drag, because later moves no longer find the
      // capture on the editor.
      ReleaseCapture();
      SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.X, local.Y));
    }
  }
}

// --- Filter rows ---------------------------------------------------------------------------------
void TcxFilterComboBoxHelper::PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper,
                                                         TcxCustomEditProperties* AProperties,
                                                         TcxCustomEditProperties* ASource, bool AKeepButtons) {
  // The base class runs first, and the settings below then replace what it left. A filter row
  // therefore allows free typing even if the column's own combo box has a fixed list. Properties
  // of another kind keep the base result.
  TcxFilterMaskEditHelper::PreparePropertiesForFilter(AHelper, AProperties, ASource, AKeepButtons);
  auto* combo = dynamic_cast<TcxCustomComboBoxProperties*>(AProperties);
  if (!combo) return;
  combo->SetButtonGlyph(nullptr);
  combo->SetDropDownRows(8);
  combo->SetDropDownListStyle(lsEditList);
  combo->SetImmediateDropDown(false);
  combo->SetPopupAlignment(taLeftJustify);
  combo->SetRevertable(false);
}

void TcxFilterComboBoxHelper::PrepareFixedList(TcxCustomFilterEditHelperClass AHelper,
                                               TcxCustomEditProperties* AProperties,
                                               const std::vector<String>& AItems) {
  auto* combo = dynamic_cast<TcxCustomComboBoxProperties*>(AProperties);
  if (!combo) return;
  // Clearing, refilling and restyling form one update, so the properties do not announce a
  // half-filled list. An exception still ends the update before it is passed on.
  combo->BeginUpdate();
  try {
    TStringList* items = combo->Items();
    items->Clear();
    for (const String& item : AItems) items->Add(item);
    combo->SetDropDownListStyle(lsFixedList);
    combo->SetDefaultValuesProvider(nullptr);
    AHelper->ClearEditEvents(combo);
  } catch (...) {
    combo->EndUpdate();
    throw;
  }
  combo->EndUpdate();
}

int TcxFilterComboBoxHelper::ChosenItem(TcxCustomEdit* AEdit) {
  auto* combo = dynamic_cast<TcxCustomComboBox*>(AEdit);
  return combo ? combo->ItemIndex() : -1;
}

void TcxFilterComboBoxHelper::ChooseItem(TcxCustomEdit* AEdit, int AIndex) {
  // An editor that is null or not a combo box is left alone, matching the -1 that ChosenItem
  // returns for it.
  if (auto* combo = dynamic_cast<TcxCustomComboBox*>(AEdit)) combo->SetItemIndex(AIndex);
}
