// The combo box: the system COMBOBOX under the runtime class name. Items are
// kept in the object; the edit window of the editable styles is subclassed so
// its keys reach the control's key events and its focus the form's tracking.
#include <algorithm>

#include "StdCtrls.h"

namespace {
// The shared item code sends these messages by position in the table: insert, delete, reset, set
// data, reserve storage, then the two error results. Because the reset entry is CB_RESETCONTENT,
// TListControlItems::StartReuse turns a combo down, so clearing one during an update empties the
// window at once.
const TListItemMessages ComboBoxMessages{CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_SETITEMDATA,
                                         CB_INITSTORAGE,  CB_ERR,          CB_ERRSPACE};
// AttachEdit, ComboEditProc and DetachEdit must all use this same property name: it is the only
// way from the edit's window handle back to the object.
const wchar_t* const ComboEditProp = L"VamireComboEdit";
}  // namespace

// The edit window's procedure: everything goes to the combo's EditWndProc.
LRESULT CALLBACK ComboEditProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The property is missing before AttachEdit and after DetachEdit; a message arriving then has no
  // object to go to and gets the default handling.
  auto* combo = static_cast<TCustomComboBox*>(GetPropW(Wnd, ComboEditProp));
  if (!combo) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  if (Msg == WM_NCDESTROY) {
    // The system procedure is copied out first, because DetachEdit unhooks the object from the
    // edit. The last message then still reaches that procedure, which frees what the edit holds.
    const WNDPROC def = combo->FEditDefProc;
    combo->DetachEdit();
    return CallWindowProcW(def, Wnd, Msg, WParam, LParam);
  }
  TMessage message{Msg, WParam, LParam, 0};
  // An exception must not travel through the system's calling frames, so it ends here and is
  // reported for the combo; the message then returns whatever Result held by that time.
  try {
    combo->EditWndProc(message);
  } catch (...) {
    HandleCallbackException(combo);
  }
  return message.Result;
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csFixedHeight};
  // This reaches the override of SetBounds before FItems exists. That works only because there is
  // no window yet, so AdjustDropDown, which counts the items, is not called.
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetParentColor(false);
  FItems = new TListControlItems(this, ComboBoxMessages);
}

TControlCanvas* TCustomComboBox::ItemCanvas() const {
  // Made on first use and kept until the destructor, so a combo that draws no items itself never
  // owns a canvas.
  if (!FCanvas) FCanvas = new TControlCanvas(const_cast<TCustomComboBox*>(this));
  return FCanvas;
}

TCustomComboBox::~TCustomComboBox() {
  Destroying();
  // ItemIndex, DrawItem and the canvas are still used by messages sent while the window goes down,
  // so the items and canvas are deleted after it.
  if (HandleAllocated()) DestroyWindowHandle();
  delete FCanvas;
  delete FItems;
}

// --- Window ------------------------------------------------------------------------------
void TCustomComboBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, L"COMBOBOX");
  Params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL;
  // The three list styles share CBS_DROPDOWNLIST and differ only in who draws. CBS_HASSTRINGS is
  // set in every case, so the window holds the text of owner-drawn items too.
  switch (FStyle) {
    case csDropDown: Params.Style |= CBS_DROPDOWN | CBS_HASSTRINGS; break;
    case csSimple: Params.Style |= CBS_SIMPLE | CBS_HASSTRINGS; break;
    case csDropDownList: Params.Style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS; break;
    case csOwnerDrawFixed: Params.Style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED; break;
    case csOwnerDrawVariable: Params.Style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_OWNERDRAWVARIABLE; break;
  }
  if (FCharCase == ecUpperCase) Params.Style |= CBS_UPPERCASE;
  if (FCharCase == ecLowerCase) Params.Style |= CBS_LOWERCASE;
  // The text comes after the items (a drop-down list shows only an item's text).
  Params.Caption.clear();
  // The height given at creation includes the open list. With a height of 21, a DropDownCount of 8
  // and an ItemHeight of 16 it is 21 + 128 + 2 = 151. A simple combo shows its list all the time,
  // so its height is taken as it is.
  if (FStyle != csSimple) Params.Height = Height() + FDropDownCount * std::max(FItemHeight, 1) + 2;
  // Without these class bits a change of size does not repaint the whole box, which would flicker.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomComboBox::CreateWnd() {
  // Copied before the window exists, so nothing that happens to FText during creation can change
  // what the edit is given below.
  const String text = FText;
  TWinControl::CreateWnd();
  // Index -1 sets the height of the closed box's own field, index 0 that of the list's rows. In
  // the variable style the rows are measured one by one as FillWindow inserts them, so this has to
  // come first.
  if (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable) {
    // Asked for during creation, before the window has the id its parent finds it by.
    SendMessageW(FHandle, CB_SETITEMHEIGHT, WPARAM(-1), FItemHeight);
    SendMessageW(FHandle, CB_SETITEMHEIGHT, 0, FItemHeight);
  }
  // The items go in before the selection, since CB_SETCURSEL fails for an index the window does
  // not have yet.
  FItems->FillWindow(FHandle);
  SendMessageW(FHandle, CB_LIMITTEXT, WPARAM(FMaxLength), 0);
  AttachEdit();
  // A current item brings its own text into the box. Only an editable combo without one needs the
  // saved text; a list style could not show it.
  if (FItemIndex >= 0) {
    SendMessageW(FHandle, CB_SETCURSEL, WPARAM(FItemIndex), 0);
  } else if (!IsListStyle()) {
    SendMessageW(FHandle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // Setting the text or the current item moves the edit's selection, so the saved one is put back
  // after both.
  if (!IsListStyle() && (FSelStart != 0 || FSelLength != 0)) SetSel(FSelStart, FSelStart + FSelLength);
  UpdateBounds();
  AdjustDropDown();
}

void TCustomComboBox::DestroyWnd() {
  // Index and selection are read while the window can still answer. ItemIndex gives -1 when the
  // edit holds other text than the item, and CreateWnd then restores the text instead of the item.
  FItemIndex = ItemIndex();
  if (!IsListStyle()) {
    int start = 0, end = 0;
    GetSel(start, end);
    FSelStart = start;
    FSelLength = end - start;
  }
  DetachEdit();
  TWinControl::DestroyWnd();
}

void TCustomComboBox::AttachEdit() {
  if (IsListStyle()) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  // Some combos have no separate edit or report their own window as the item. Subclassing that
  // window would send the combo's own messages through EditWndProc.
  if (!GetComboBoxInfo(FHandle, &info) || !info.hwndItem || info.hwndItem == FHandle) return;
  FEditHandle = info.hwndItem;
  // The property is set before the procedure is swapped: ComboEditProc without it would hand the
  // edit's messages to DefWindowProcW, and the edit would not act on them.
  SetPropW(FEditHandle, ComboEditProp, this);
  FEditDefProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(FEditHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc)));
}

void TCustomComboBox::DetachEdit() {
  if (!FEditHandle) return;
  if (IsWindow(FEditHandle)) {
    // Undone in the reverse order of AttachEdit, so no message can find the new procedure
    // installed without its property.
    SetWindowLongPtrW(FEditHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FEditDefProc));
    RemovePropW(FEditHandle, ComboEditProp);
  }
  // The null handle marks the edit as detached. It makes a second call harmless, stops EditWndProc
  // from forwarding and sends SetSelText to its fallback.
  FEditHandle = nullptr;
}

LRESULT TCustomComboBox::CallEditProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return CallWindowProcW(FEditDefProc, FEditHandle, Msg, WParam, LParam);
}

// Key messages go to the control's handlers first, and one they report as handled never reaches
// the edit. Everything else, with the keys left over, goes on to the system procedure, whose
// answer becomes the result.
void TCustomComboBox::EditWndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (DoKeyDown(Message)) return;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (DoKeyUp(Message)) return;
      break;
    case WM_CHAR:
      if (DoKeyPress(Message)) return;
      break;
    case WM_SETFOCUS:
      // The edit's focus is the combo's: the form tracks the combo as active.
      if (auto* top = dynamic_cast<TWinControl*>(RootControl()); top && !top->ComponentState().Contains(csDestroying))
        top->SetFocusedControl(this);
      break;
  }
  // A key handler may have destroyed the window, and DetachEdit has then cleared the handle; there
  // is nothing left to forward to.
  if (FEditHandle) Message.Result = CallEditProc(Message.Msg, Message.WParam, Message.LParam);
}

// In the editable styles the keyboard focus sits in the child edit, so a test of the combo's own
// handle alone would answer false while the user types.
bool TCustomComboBox::Focused() {
  if (!HandleAllocated()) return false;
  const HWND focus = GetFocus();
  return focus && (focus == FHandle || IsChild(FHandle, focus));
}

// The system takes the height of a drop-down box as the height of the box
// with its list open; the closed height is the system's own.
void TCustomComboBox::AdjustDropDown() {
  // Before there is a window, CreateParams works out the open height instead.
  if (!HandleAllocated() || FStyle == csSimple) return;
  // The list is made as long as its items need, at least one row and at most DropDownCount. With a
  // height of 21, rows of 16 and a count of 8, three items give 21 + 48 + 2 = 71, twenty give 151
  // and an empty list 39.
  const int count = std::clamp(FItems->Count(), 1, std::max(FDropDownCount, 1));
  const int h = Height() + count * std::max(ItemHeight(), 1) + 2;
  SetWindowPos(FHandle, nullptr, 0, 0, Width(), h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void TCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The base class has just given the window the closed height, which the system reads as the open
  // one; the room for the list has to be added again after every change of bounds.
  if (HandleAllocated() && FStyle != csSimple) {
    UpdateBounds();
    AdjustDropDown();
  }
}

// --- Stored index while there is no window -------------------------------------------------
void TCustomComboBox::StoredItemInserted(int Index) {
  if (ComponentState().Contains(csLoading)) return;  // the stored index is checked in Loaded
  // An item put at or before the current one pushes it down: with index 2, inserting at 1 gives 3,
  // and inserting at 3 changes nothing. An index of -1 stays, as no position is below 0.
  if (FItemIndex >= Index) ++FItemIndex;
}

void TCustomComboBox::StoredItemDeleted(int Index) {
  if (ComponentState().Contains(csLoading)) return;  // the stored index is checked in Loaded
  // Losing the current item leaves none current; it does not pass to a neighbour. With index 4,
  // deleting 2 gives 3.
  if (FItemIndex == Index)
    FItemIndex = -1;
  else if (FItemIndex > Index)
    --FItemIndex;
}

void TCustomComboBox::StoredItemsCleared() {
  if (ComponentState().Contains(csLoading)) return;  // the stored index is checked in Loaded
  FItemIndex = -1;
}

// --- Properties ---------------------------------------------------------------------------
int TCustomComboBox::ItemIndex() {
  if (!HandleAllocated()) return FItemIndex;
  const int index = int(SendMessageW(FHandle, CB_GETCURSEL, 0, 0));
  // The system keeps the list's selection when other text is put into the
  // edit; the box then shows no item.
  if (index >= 0 && !IsListStyle() && index < FItems->Count() && TWinControl::GetText() != FItems->Strings(index))
    return -1;
  return index;
}

// Positions outside the items mean "no item" and raise no error. No event runs from here, since
// CB_SETCURSEL sends no notification; callers acting for the user call Click and Select
// themselves.
void TCustomComboBox::SetItemIndex(int Value) {
  // A form stores the index and the text before the items: both are matched
  // up once all is read.
  if (ComponentState().Contains(csLoading)) {
    FItemIndex = Value;
    return;
  }
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  if (!HandleAllocated()) {
    FItemIndex = Value;
    // Keeps the stored text in step with the index, as the window would. Choosing -1 leaves FText
    // alone, so an editable combo keeps its free text.
    if (Value >= 0) FText = FItems->Strings(Value);
    return;
  }
  // ItemIndex also compares the text. If item 2 was chosen and the text then changed, it answers
  // -1, so setting 2 again is sent and refreshes the edit, while setting -1 is skipped and the
  // typed text stays.
  if (ItemIndex() != Value) SendMessageW(FHandle, CB_SETCURSEL, WPARAM(Value), 0);
}

String TCustomComboBox::GetText() {
  // Without a window a list style derives its text from the current item, so a stale FText cannot
  // show through. During loading the stored text is returned as it was read, because the items may
  // not be there yet.
  if (!HandleAllocated() && IsListStyle() && !ComponentState().Contains(csLoading))
    return FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->Strings(FItemIndex) : String();
  return TWinControl::GetText();
}

void TCustomComboBox::Loaded() {
  // Item changes do not adjust the index while loading, so its range is checked here once. A valid
  // index wins over the stored text; only a list style without one looks its item up by text.
  if (FItemIndex < -1 || FItemIndex >= FItems->Count()) FItemIndex = -1;
  if (FItemIndex >= 0)
    FText = FItems->Strings(FItemIndex);
  else if (IsListStyle() && !FText.empty())
    FItemIndex = FItems->IndexOf(FText);
  TWinControl::Loaded();
  if (HandleAllocated() && FItemIndex >= 0) SendMessageW(FHandle, CB_SETCURSEL, WPARAM(FItemIndex), 0);
}

// A drop-down list can show only an item: the text picks the item it equals
// (none when no item does).
void TCustomComboBox::SetTextValue(const String& Value) {
  // IndexOf ignores case, so "red" picks the item "Red", and a text matching no item gives -1 and
  // deselects. While loading, the text is only stored, for Loaded to resolve.
  if (IsListStyle() && !ComponentState().Contains(csLoading)) {
    SetItemIndex(FItems->IndexOf(Value));
    return;
  }
  // Free text takes the place of the item. If the old index stayed, CreateWnd would select that
  // item and lose the text.
  if (!HandleAllocated()) FItemIndex = -1;
  TWinControl::SetTextValue(Value);
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  // The kind of combo is fixed by style bits given at creation, so a new window is needed.
  RecreateWnd();
}

void TCustomComboBox::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  if (Value) {
    // The shown item stays the shown item after sorting.
    const String current = ItemIndex() >= 0 ? FItems->Strings(ItemIndex()) : String();
    const bool hadItem = ItemIndex() >= 0;
    FItems->Sort();
    // Sorting renumbers the items, so the item is found again by its text. Among strings equal but
    // for case, the first in sorted order is taken.
    if (hadItem) SetItemIndex(FItems->IndexOf(current));
  }
}

void TCustomComboBox::SetMaxLength(int Value) {
  // Negative values become 0, which CB_LIMITTEXT takes as the system's own maximum, not as an
  // empty edit.
  Value = std::max(Value, 0);
  if (FMaxLength == Value) return;
  FMaxLength = Value;
  if (HandleAllocated()) SendMessageW(FHandle, CB_LIMITTEXT, WPARAM(Value), 0);
}

void TCustomComboBox::SetDropDownCount(int Value) {
  Value = std::max(Value, 1);
  if (FDropDownCount == Value) return;
  FDropDownCount = Value;
  AdjustDropDown();
}

bool TCustomComboBox::DroppedDown() {
  return HandleAllocated() && SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool Value) {
  if (FStyle == csSimple) return;
  // The list can only open on a real window, so one is created on demand, also when the call is to
  // close it. A simple combo's list is always open and leaves above.
  HandleNeeded();
  SendMessageW(FHandle, CB_SHOWDROPDOWN, Value ? TRUE : FALSE, 0);
}

int TCustomComboBox::ItemHeight() {
  // Owner-drawn rows have the height set by the program; otherwise the system derives it from the
  // font, and only an existing window can tell it.
  if (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable || !HandleAllocated()) return FItemHeight;
  return int(SendMessageW(FHandle, CB_GETITEMHEIGHT, 0, 0));
}

void TCustomComboBox::SetItemHeight(int Value) {
  // Zero and negative heights are ignored. In the styles the system draws, the value is only
  // stored until an owner-drawn style uses it.
  if (Value <= 0 || FItemHeight == Value) return;
  FItemHeight = Value;
  if (HandleAllocated() && (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable)) RecreateWnd();
}

void TCustomComboBox::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  // The text already there takes the new case too.
  if (!IsListStyle() && Value != ecNormal) {
    String text = GetText();
    for (wchar_t& c : text) c = Value == ecUpperCase ? wchar_t(towupper(c)) : wchar_t(towlower(c));
    if (HandleAllocated())
      SendMessageW(FHandle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    else
      FText = text;
  }
  RecreateWnd();
}

// --- Selection in the edit ---------------------------------------------------------------
void TCustomComboBox::GetSel(int& Start, int& End) {
  DWORD s = 0, e = 0;
  SendMessageW(FHandle, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  Start = int(s);
  End = int(e);
}

void TCustomComboBox::SetSel(int Start, int End) {
  // The message carries two 16-bit positions. Clamping makes 70000 become 65535, where a plain
  // cast would wrap it to 4464. An End of -1 is packed as 0xFFFF and reaches to the end of the
  // text.
  SendMessageW(FHandle, CB_SETEDITSEL, 0, MAKELPARAM(WORD(std::clamp(Start, -1, 0xFFFF)), WORD(std::clamp(End, -1, 0xFFFF))));
}

int TCustomComboBox::SelStart() {
  if (!HandleAllocated() || IsListStyle()) return FSelStart;
  int s = 0, e = 0;
  GetSel(s, e);
  return s;
}

void TCustomComboBox::SetSelStart(int Value) {
  Value = std::max(Value, 0);
  FSelStart = Value;
  // A new start drops the length, so code setting both must set SelStart first and SelLength after
  // it.
  FSelLength = 0;
  if (HandleAllocated() && !IsListStyle()) SetSel(Value, Value);
}

int TCustomComboBox::SelLength() {
  if (!HandleAllocated() || IsListStyle()) return FSelLength;
  int s = 0, e = 0;
  GetSel(s, e);
  return e - s;
}

void TCustomComboBox::SetSelLength(int Value) {
  Value = std::max(Value, 0);
  // The start is read from the edit, where the user may have moved it, and stored with the new
  // length. Start 3 and length 4 select positions 3 to 7.
  const int start = SelStart();
  FSelStart = start;
  FSelLength = Value;
  if (HandleAllocated() && !IsListStyle()) SetSel(start, start + Value);
}

String TCustomComboBox::SelText() {
  const String text = GetText();
  // A stored selection may reach beyond the text. With five characters, start 3 and length 10, the
  // length is cut to 2, which keeps substr within the string.
  const int start = std::clamp(SelStart(), 0, int(text.size()));
  const int len = std::clamp(SelLength(), 0, int(text.size()) - start);
  return text.substr(size_t(start), size_t(len));
}

void TCustomComboBox::SetSelText(const String& Value) {
  if (IsListStyle()) return;
  HandleNeeded();
  if (FEditHandle) {
    // The edit replaces its own selection and puts the caret after the new text; TRUE lets the
    // user undo it. The code below does the same by hand when there is no subclassed edit.
    SendMessageW(FEditHandle, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Value.c_str()));
    return;
  }
  String text = GetText();
  const int start = std::clamp(SelStart(), 0, int(text.size()));
  const int len = std::clamp(SelLength(), 0, int(text.size()) - start);
  text.replace(size_t(start), size_t(len), Value);
  SetText(text);
  SetSelStart(start + int(Value.size()));
}

void TCustomComboBox::SelectAll() {
  if (HandleAllocated() && !IsListStyle()) SetSel(0, -1);
}

void TCustomComboBox::Clear() {
  FItems->Clear();
  // Clearing the items does not touch the stored text of a combo without a window, so the text is
  // emptied as well.
  SetText(String());
}

// --- Keys -----------------------------------------------------------------------------------
// In a drop-down list, AutoComplete picks the first item starting with the
// characters typed without a pause of AutoCompleteDelay, as a user changing the
// selection would (OnChange/OnSelect run).
void TCustomComboBox::KeyPress(wchar_t& Key) {
  TWinControl::KeyPress(Key);
  // A key of 0 was used up by a handler. An open list is left to the system's own search, and the
  // editable styles put the characters into the edit.
  if (!FAutoComplete || Key == 0 || !IsListStyle() || DroppedDown()) return;
  // False means a control character other than Backspace, such as Enter or Esc: it passes on
  // unchanged and is not added to the prefix.
  if (!FTyped.Add(Key, FAutoCompleteDelay)) return;
  // The key is consumed even when nothing matches; otherwise the system's one-letter search would
  // move the selection away. Typing "b" and "e" quickly looks for "be", while a pause between them
  // makes "e" a search of its own.
  Key = 0;
  if (FTyped.Text().empty()) return;
  const int index = FItems->FindPrefix(FTyped.Text());
  if (index >= 0 && index != ItemIndex()) {
    SetItemIndex(index);
    Click();
    Select();
  }
}

// --- Notifications ----------------------------------------------------------------------------
void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

// OnSelect replaces OnChange for a choice from the list: with both assigned, OnChange runs only
// for typing in the edit.
void TCustomComboBox::Select() {
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::CNCommand(TMessage& Message) {
  switch (HIWORD(Message.WParam)) {
    case CBN_EDITCHANGE: Change(); break;
    case CBN_SELCHANGE: {
      // The edit shows the new item only after this notification; the
      // handlers must already read it as Text.
      const int index = ItemIndex();
      if (index >= 0 && !IsListStyle())
        SendMessageW(FHandle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(FItems->Strings(index).c_str()));
      Click();
      Select();
      break;
    }
    case CBN_DROPDOWN: DropDown(); break;
    case CBN_CLOSEUP: CloseUp(); break;
  }
}

void TCustomComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  // The index is checked again because the system may still ask for an item the object no longer
  // holds; such a row is left unpainted.
  if (Index < FItems->Count()) vamire_stdlists::DrawItemText(ItemCanvas(), Rect, FItems->Strings(Index));
}

void TCustomComboBox::CNDrawItem(TMessage& Message) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  // DrawOwnerItem prepares the canvas and fills the field itself when the index is -1, so DrawItem
  // and OnDrawItem only get real items. TRUE tells the system the item has been drawn.
  vamire_stdlists::DrawOwnerItem(this, ItemCanvas(), *item, [this](int Index, const TRect& Rect, TOwnerDrawState State) {
    DrawItem(Index, Rect, State);
  });
  Message.Result = TRUE;
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomComboBox::CNMeasureItem(TMessage& Message) {
  auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
  int height = FItemHeight;
  // The selection field (-1) keeps ItemHeight.
  if (FStyle == csOwnerDrawVariable && int(item->itemID) >= 0) MeasureItem(int(item->itemID), height);
  // A handler's zero or negative height is raised to 1, since a negative one would turn into a
  // huge unsigned number.
  item->itemHeight = UINT(std::max(height, 1));
  Message.Result = TRUE;
}

// The reflected notifications end here and do not reach the base class, which gets all the other
// messages.
void TCustomComboBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND: CNCommand(Message); return;
    case CN_DRAWITEM: CNDrawItem(Message); return;
    case CN_MEASUREITEM: CNMeasureItem(Message); return;
    default: TWinControl::Dispatch(Message); return;
  }
}
