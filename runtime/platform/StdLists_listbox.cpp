// The list box: the system LISTBOX under the runtime class name, its items
// kept in the object, owner drawing and measuring through the reflected
// notifications, virtual styles answered by OnData, and type-ahead search.
#include <algorithm>

#include "StdCtrls.h"

namespace {
// The reset entry does more than name a message: TListControlItems reuses the window's entries
// during an update only when it is LB_RESETCONTENT, so refilling a list box with the same items
// need not touch the window.
const TListItemMessages ListBoxMessages{LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETITEMDATA,
                                        LB_INITSTORAGE,  LB_ERR,          LB_ERRSPACE};
}  // namespace

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  // The items call back into this object: they ask for its window, its sorting and its virtual
  // data, and report changes to the stored positions while there is no window.
  FItems = new TListControlItems(this, ListBoxMessages);
}

TControlCanvas* TCustomListBox::ItemCanvas() const {
  if (!FCanvas) FCanvas = new TControlCanvas(const_cast<TCustomListBox*>(this));
  return FCanvas;
}

TCustomListBox::~TCustomListBox() {
  Destroying();
  // The window goes first: the items and canvas must outlive its last messages.
  if (HandleAllocated()) DestroyWindowHandle();
  // The canvas is made by ItemCanvas at the first drawing, so this may be null, which delete
  // accepts.
  delete FCanvas;
  delete FItems;
}

// --- Window ------------------------------------------------------------------------------
void TCustomListBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, L"LISTBOX");
  // LBS_NOTIFY makes the window send the selection and double-click notifications CNCommand turns
  // into events. No sorted style is set, as the items are sorted in the object.
  Params.Style |= WS_VSCROLL | LBS_NOTIFY;
  switch (FStyle) {
    case lbStandard: Params.Style |= LBS_HASSTRINGS; break;
    case lbOwnerDrawFixed: Params.Style |= LBS_HASSTRINGS | LBS_OWNERDRAWFIXED; break;
    case lbOwnerDrawVariable: Params.Style |= LBS_HASSTRINGS | LBS_OWNERDRAWVARIABLE; break;
    case lbVirtual:
    // LBS_NODATA is accepted only with fixed owner drawing and without LBS_HASSTRINGS: the window
    // then knows just a number of rows, and the text comes from OnData when a row is drawn.
    case lbVirtualOwnerDraw: Params.Style |= LBS_OWNERDRAWFIXED | LBS_NODATA; break;
  }
  // ExtendedSelect chooses between the two ways of multiple selection and has no effect while
  // MultiSelect is off.
  if (FMultiSelect) Params.Style |= FExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (FColumns > 0) Params.Style |= LBS_MULTICOLUMN | WS_HSCROLL;
  if (!FIntegralHeight) Params.Style |= LBS_NOINTEGRALHEIGHT;
  AddSingleBorder(Params, FBorderStyle == bsSingle);
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomListBox::CreateWnd() {
  TWinControl::CreateWnd();
  // The fixed owner-drawn height is asked for during creation, before the
  // window has the id its parent finds it by: set it now.
  if (FStyle != lbStandard && FStyle != lbOwnerDrawVariable) SendMessageW(FHandle, LB_SETITEMHEIGHT, 0, FItemHeight);
  ResetColumnWidth();
  if (IsVirtualStyle()) {
    // A window without data takes only a count; inserting strings into it is not possible.
    SendMessageW(FHandle, LB_SETCOUNT, WPARAM(FCount), 0);
  } else {
    // The list is filled before position and selection are restored, because those messages need
    // the items to be there.
    FItems->FillWindow(FHandle);
  }
  // The scroll position first: the current item, chosen before there was a
  // window (a drop-down list's row, say), then scrolls into view if it is not.
  SendMessageW(FHandle, LB_SETTOPINDEX, WPARAM(FTopIndex), 0);
  if (FMultiSelect) {
    // Each selected item is set on its own and the caret comes after them, because LB_SETSEL moves
    // the caret as well.
    for (int i : FSelection) SendMessageW(FHandle, LB_SETSEL, TRUE, i);
    if (FItemIndex >= 0) SendMessageW(FHandle, LB_SETCARETINDEX, WPARAM(FItemIndex), FALSE);
  } else if (FItemIndex >= 0) {
    SendMessageW(FHandle, LB_SETCURSEL, WPARAM(FItemIndex), 0);
  }
  // From here on the window holds the selection. The stored copy counts only while there is no
  // window, and DestroyWnd fills it again.
  FSelection.clear();
}

void TCustomListBox::DestroyWnd() {
  // Selection and scroll position come back with the next window.
  FItemIndex = int(SendMessageW(FHandle, FMultiSelect ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0));
  // The system reports the caret on 0 even in an empty multiple-selection list; kept, it would
  // make the first item added later look current.
  if (FMultiSelect && FItemIndex >= 0 && StoredCount() == 0) FItemIndex = -1;
  FTopIndex = std::max(0, int(SendMessageW(FHandle, LB_GETTOPINDEX, 0, 0)));
  FSelection.clear();
  if (FMultiSelect) {
    // The count is asked first to size the buffer. A negative answer is an error and leaves the
    // stored selection empty.
    const int n = int(SendMessageW(FHandle, LB_GETSELCOUNT, 0, 0));
    if (n > 0) {
      std::vector<int> sel(size_t(n), 0);
      const int got = int(SendMessageW(FHandle, LB_GETSELITEMS, WPARAM(n), reinterpret_cast<LPARAM>(sel.data())));
      // Cuts the buffer to the number really delivered; an error answer of -1 is clamped to 0 and
      // leaves nothing, so no filler zeros pass for item 0.
      sel.resize(size_t(std::clamp(got, 0, n)));
      FSelection = sel;
    }
  }
  TWinControl::DestroyWnd();
}

int TCustomListBox::StoredCount() { return FItems->Count(); }

void TCustomListBox::ResetColumnWidth() {
  // The columns share the whole width: 121 pixels over 3 columns give 40 each, the remainder being
  // dropped. More columns than pixels still give a width of 1.
  if (HandleAllocated() && FColumns > 0) SendMessageW(FHandle, LB_SETCOLUMNWIDTH, WPARAM(std::max(1, Width() / FColumns)), 0);
}

// --- Stored selection while there is no window -------------------------------------------
void TCustomListBox::StoredItemInserted(int Index) {
  if (ComponentState().Contains(csLoading)) return;  // the stored index is checked in Loaded
  // Every stored position at or after the new item moves down by one: with a selection of 1 and 3,
  // inserting at 2 gives 1 and 4.
  if (FItemIndex >= Index) ++FItemIndex;
  for (int& i : FSelection)
    if (i >= Index) ++i;
}

void TCustomListBox::StoredItemDeleted(int Index) {
  if (ComponentState().Contains(csLoading)) return;  // the stored index is checked in Loaded
  if (FItemIndex == Index)
    FItemIndex = -1;
  else if (FItemIndex > Index)
    --FItemIndex;
  // The deleted position has to go before the others shift. With 1, 3 and 4 selected, deleting 3
  // leaves 1 and 3; shifting first would turn 4 into a second 3 and erase it too.
  std::erase(FSelection, Index);
  for (int& i : FSelection)
    if (i > Index) --i;
}

void TCustomListBox::StoredItemsCleared() {
  if (ComponentState().Contains(csLoading)) return;  // the stored index is checked in Loaded
  FItemIndex = -1;
  // The scroll position is stored too, and would point into the old content when the next window
  // is made.
  FTopIndex = 0;
  FSelection.clear();
}

void TCustomListBox::Loaded() {
  // While loading, the index was stored unchecked and item changes did not adjust it, so one that
  // fits no item is dropped here.
  if (FItemIndex < -1 || FItemIndex >= Count()) FItemIndex = -1;
  TWinControl::Loaded();
  if (HandleAllocated() && FItemIndex >= 0) SetItemIndex(FItemIndex);
}

// --- Properties ---------------------------------------------------------------------------
int TCustomListBox::ItemIndex() {
  if (!HandleAllocated()) return FItemIndex;
  // With multiple selection the current item is the one with the caret, which need not be
  // selected; Selected answers that question.
  if (FMultiSelect) {
    // The caret sits on item 0 of any list that is not empty; with nothing
    // there, there is no current item.
    if (Count() == 0) return -1;
    return int(SendMessageW(FHandle, LB_GETCARETINDEX, 0, 0));
  }
  return int(SendMessageW(FHandle, LB_GETCURSEL, 0, 0));
}

void TCustomListBox::SetItemIndex(int Value) {
  // A form stores the index before the items: it is checked once all is read.
  if (ComponentState().Contains(csLoading)) {
    FItemIndex = Value;
    return;
  }
  // An index outside the list means no current item and raises no error, unlike Selected and
  // SetSelected.
  if (Value < -1 || Value >= Count()) Value = -1;
  if (!HandleAllocated()) {
    FItemIndex = Value;
    return;
  }
  // Setting the same index again is not sent, so it does not scroll the list. A change made here
  // runs no OnClick, since the system notifies only of the user's actions; KeyPress therefore
  // calls Click itself.
  if (ItemIndex() == Value) return;
  if (FMultiSelect)
    SendMessageW(FHandle, LB_SETCARETINDEX, WPARAM(Value), FALSE);
  else
    SendMessageW(FHandle, LB_SETCURSEL, WPARAM(Value), 0);
}

bool TCustomListBox::Selected(int Index) {
  if (Index < 0 || Index >= Count()) FItems->Strings(Index);  // raises the index error
  if (!HandleAllocated()) {
    if (FMultiSelect) return std::find(FSelection.begin(), FSelection.end(), Index) != FSelection.end();
    return FItemIndex == Index;
  }
  // The system answers a positive number for a selected item, 0 for others and -1 on error, so a
  // plain test for non-zero would count an error as selected.
  return SendMessageW(FHandle, LB_GETSEL, WPARAM(Index), 0) > 0;
}

void TCustomListBox::SetSelected(int Index, bool Value) {
  // The call is made only for its exception: Strings checks the range against the same count.
  if (Index < 0 || Index >= Count()) FItems->Strings(Index);
  if (!HandleAllocated()) {
    if (FMultiSelect) {
      // Removed before it is added, so selecting an item twice stores it once and SelCount stays
      // right.
      std::erase(FSelection, Index);
      if (Value) FSelection.push_back(Index);
    } else if (Value) {
      FItemIndex = Index;
    } else if (FItemIndex == Index) {
      FItemIndex = -1;
    }
    return;
  }
  if (FMultiSelect) {
    SendMessageW(FHandle, LB_SETSEL, Value ? TRUE : FALSE, LPARAM(Index));
  } else if (Value) {
    // Selecting in a single-selection list replaces the former item. Deselecting acts only when
    // this very item is the current one, so SetSelected(2, false) leaves a current item 5 alone.
    SendMessageW(FHandle, LB_SETCURSEL, WPARAM(Index), 0);
  } else if (ItemIndex() == Index) {
    SendMessageW(FHandle, LB_SETCURSEL, WPARAM(-1), 0);
  }
}

// A single-select list counts its one selected item (the system answers an error there).
int TCustomListBox::SelCount() {
  if (!FMultiSelect) return ItemIndex() >= 0 ? 1 : 0;
  if (!HandleAllocated()) return int(FSelection.size());
  return int(SendMessageW(FHandle, LB_GETSELCOUNT, 0, 0));
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (FMultiSelect == Value) return;
  FMultiSelect = Value;
  // Single and multiple selection are window styles fixed at creation, so the window has to be
  // made anew.
  RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool Value) {
  if (FExtendedSelect == Value) return;
  FExtendedSelect = Value;
  RecreateWnd();
}

void TCustomListBox::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  // Sorting moves the items, so stored positions would point at others; the selection is dropped,
  // where the combo box looks its item up again. Switching sorting off leaves the order as it is.
  // A virtual list has no strings to sort.
  if (Value && !IsVirtualStyle()) {
    FItemIndex = -1;
    FSelection.clear();
    FItems->Sort();
  }
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (FStyle == Value) return;
  // Only a change between stored and virtual content empties the list; going from one drawn style
  // to another keeps the items. This must happen before FStyle changes, because Clear on the items
  // does nothing once the list is virtual.
  if (IsVirtualStyle() != (Value == lbVirtual || Value == lbVirtualOwnerDraw)) {
    // Stored strings and a virtual count do not mix.
    FItems->Clear();
    FCount = 0;
    // Called directly as well, since Clear reports to this method only when there are stored items
    // and no window.
    StoredItemsCleared();
  }
  FStyle = Value;
  RecreateWnd();
}

int TCustomListBox::ItemHeight() {
  // Only the standard style takes its row height from the system, by the font. The others use the
  // stored value, which in the variable style is just the starting height handed to MeasureItem.
  if (HandleAllocated() && FStyle == lbStandard) return int(SendMessageW(FHandle, LB_GETITEMHEIGHT, 0, 0));
  return FItemHeight;
}

void TCustomListBox::SetItemHeight(int Value) {
  if (Value <= 0 || FItemHeight == Value) return;
  FItemHeight = Value;
  // A standard list keeps the value for a later change of style; its visible rows do not change.
  if (HandleAllocated() && FStyle != lbStandard) RecreateWnd();
}

void TCustomListBox::SetColumns(int Value) {
  Value = std::max(Value, 0);
  if (FColumns == Value) return;
  // Going to or from several columns changes the window's style.
  if ((FColumns == 0) != (Value == 0)) {
    FColumns = Value;
    RecreateWnd();
  } else {
    FColumns = Value;
    ResetColumnWidth();
  }
}

int TCustomListBox::TopIndex() {
  if (!HandleAllocated()) return FTopIndex;
  return int(SendMessageW(FHandle, LB_GETTOPINDEX, 0, 0));
}

void TCustomListBox::SetTopIndex(int Value) {
  // Only the lower bound is checked. Without a window the value waits in FTopIndex until CreateWnd
  // sends it, after the items are in.
  Value = std::max(Value, 0);
  if (!HandleAllocated()) {
    FTopIndex = Value;
    return;
  }
  if (TopIndex() != Value) SendMessageW(FHandle, LB_SETTOPINDEX, WPARAM(Value), 0);
}

void TCustomListBox::SetIntegralHeight(bool Value) {
  if (FIntegralHeight == Value) return;
  FIntegralHeight = Value;
  RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
  // Any value but bsNone counts as bsSingle, so two such values in turn do not cause a needless
  // new window.
  if (Value != bsNone) Value = bsSingle;
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

// Covers both kinds of list: the stored strings, or the virtual count when the style is virtual.
int TCustomListBox::Count() { return FItems->Count(); }

void TCustomListBox::SetCount(int Value) {
  if (!IsVirtualStyle()) throw EListError(L"Count is set only on a virtual list; add to Items instead");
  Value = std::max(Value, 0);
  if (FCount == Value) return;
  FCount = Value;
  if (HandleAllocated()) {
    SendMessageW(FHandle, LB_SETCOUNT, WPARAM(Value), 0);
  } else {
    // Without a window, positions beyond the new count are dropped here: with 2 and 7 selected, a
    // count of 5 leaves 2. An index of 5 would go too, as the last valid one is 4.
    if (FItemIndex >= Value) FItemIndex = -1;
    std::erase_if(FSelection, [Value](int i) { return i >= Value; });
  }
}

// --- Operations -----------------------------------------------------------------------------
int TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) {
  const int n = Count();
  if (n > 0 && HandleAllocated()) {
    // Pos is in client coordinates. The search starts at the first visible item, since those
    // scrolled out above cannot be hit, and asks the window for each rectangle because rows may
    // differ in height.
    for (int i = std::max(0, TopIndex()); i < n; ++i) {
      RECT r{};
      if (SendMessageW(FHandle, LB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r)) == LB_ERR) break;
      const POINT p{Pos.X, Pos.Y};
      if (PtInRect(&r, p)) return i;
      // Items below the client area cannot be under a point inside it.
      if (FColumns == 0 && r.top > ClientHeight()) break;
    }
  }
  // With Existing false, a point on no item gives the position after the last one, ready for use
  // as an insert position. The same answer comes when there is no window.
  return Existing ? -1 : n;
}

TRect TCustomListBox::ItemRect(int Index) {
  const int n = Count();
  // One position past the last item is allowed and gives the place the next item would take; any
  // other index outside the list gives an empty rectangle.
  if (!HandleAllocated() || Index < 0 || Index > n) return TRect{};
  RECT r{};
  if (Index < n || Index == 0) {
    SendMessageW(FHandle, LB_GETITEMRECT, WPARAM(Index), reinterpret_cast<LPARAM>(&r));
    // An empty list has no row to measure, so the height of its first place comes from ItemHeight.
    if (Index == 0 && n == 0) r.bottom = r.top + ItemHeight();
  } else {
    SendMessageW(FHandle, LB_GETITEMRECT, WPARAM(n - 1), reinterpret_cast<LPARAM>(&r));
    const int h = r.bottom - r.top;
    // Moves the last item's rectangle down by its own height: a last item from 32 to 48 gives 48
    // to 64.
    OffsetRect(&r, 0, h);
  }
  return TRect{r.left, r.top, r.right, r.bottom};
}

void TCustomListBox::Clear() {
  if (IsVirtualStyle())
    SetCount(0);
  else
    FItems->Clear();
}

void TCustomListBox::ClearSelection() {
  if (!FMultiSelect) {
    SetItemIndex(-1);
    return;
  }
  if (HandleAllocated())
    SendMessageW(FHandle, LB_SETSEL, FALSE, -1);
  else
    FSelection.clear();
}

void TCustomListBox::SelectAll() {
  // A single-selection list cannot hold more than one item, so the call leaves it unchanged.
  if (!FMultiSelect) return;
  if (HandleAllocated()) {
    SendMessageW(FHandle, LB_SETSEL, TRUE, -1);
  } else {
    FSelection.clear();
    for (int i = 0; i < Count(); ++i) FSelection.push_back(i);
  }
}

void TCustomListBox::DeleteSelected() {
  if (IsVirtualStyle()) return;
  FItems->BeginUpdate();
  try {
    // Going backwards, a deletion shifts only items already looked at. Forwards, deleting item 2
    // would move item 3 into its place and the loop would skip it.
    for (int i = Count() - 1; i >= 0; --i)
      if (Selected(i)) FItems->Delete(i);
  } catch (...) {
    // The update must end on the error path too: it switched the window's redrawing off, and the
    // list would stay frozen on the screen.
    FItems->EndUpdate();
    throw;
  }
  FItems->EndUpdate();
}

// --- Virtual data ---------------------------------------------------------------------------
String TCustomListBox::DoGetData(int Index) {
  String s;
  // Without a handler the row has an empty text; DoGetDataObject likewise gives null, and
  // DoFindData -1 for "not found".
  if (OnData) OnData(this, Index, s);
  return s;
}

TObject* TCustomListBox::DoGetDataObject(int Index) {
  TObject* obj = nullptr;
  if (OnDataObject) OnDataObject(this, Index, obj);
  return obj;
}

int TCustomListBox::DoFindData(const String& Data) {
  if (OnDataFind) return OnDataFind(this, Data);
  return -1;
}

// --- Keys -----------------------------------------------------------------------------------
// With AutoComplete, typed characters build a prefix (until a pause of
// AutoCompleteDelay) and the first item starting with it becomes current; the
// system's own one-letter search then gets nothing.
void TCustomListBox::KeyPress(wchar_t& Key) {
  TWinControl::KeyPress(Key);
  // A key of 0 was already used up by an OnKeyPress handler and must not enter the prefix.
  if (!FAutoComplete || Key == 0) return;
  // Enter, Esc and other control characters are not search text.
  if (!FTyped.Add(Key, FAutoCompleteDelay)) return;
  const String& typed = FTyped.Text();
  // Add has handled a Backspace that removed the last typed character: with no prefix left, the
  // list returns to its first item. In an empty list SetItemIndex turns the 0 into -1.
  if (typed.empty()) {
    SetItemIndex(0);
    Click();
    return;
  }
  // A virtual list has its texts only in the program, which can search them faster than a call of
  // OnData for each row; OnDataFind gets the prefix and returns an index.
  const int index = IsVirtualStyle() ? DoFindData(typed) : FItems->FindPrefix(typed);
  // The range is checked because the index may come from the program's handler; anything outside
  // the list counts as no match.
  if (index >= 0 && index < Count()) {
    if (FMultiSelect) {
      // In a multiple-selection list SetItemIndex moves only the caret, so the found item has to
      // be made the one selected item first.
      ClearSelection();
      SetSelected(index, true);
    }
    SetItemIndex(index);
    Click();
  }
  // Also done when nothing matches, so that a failed search leaves the current item where it is.
  Key = 0;
}

// --- Notifications ----------------------------------------------------------------------------
void TCustomListBox::CNCommand(TMessage& Message) {
  switch (HIWORD(Message.WParam)) {
    case LBN_SELCHANGE: Click(); break;
    case LBN_DBLCLK: DblClick(); break;
  }
}

void TCustomListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  // The default drawing serves owner-drawn lists without a handler, virtual ones included, whose
  // text Strings fetches through OnData. A row beyond the count is skipped, where Strings would
  // raise an error.
  if (Index < Count()) vamire_stdlists::DrawItemText(ItemCanvas(), Rect, FItems->Strings(Index));
}

void TCustomListBox::CNDrawItem(TMessage& Message) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  vamire_stdlists::DrawOwnerItem(this, ItemCanvas(), *item, [this](int Index, const TRect& Rect, TOwnerDrawState State) {
    // Called through DrawItem, so a derived class overriding it gets the canvas already set up
    // with the control's font and brush, or with the highlight colours for a selected row.
    DrawItem(Index, Rect, State);
  });
  Message.Result = TRUE;
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomListBox::CNMeasureItem(TMessage& Message) {
  auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
  int height = FItemHeight;
  // Only the variable style asks the program, once per item as it is inserted; fixed and virtual
  // lists use ItemHeight for every row.
  if (FStyle == lbOwnerDrawVariable) MeasureItem(int(item->itemID), height);
  item->itemHeight = UINT(std::max(height, 1));
  Message.Result = TRUE;
}

void TCustomListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND: CNCommand(Message); return;
    case CN_DRAWITEM: CNDrawItem(Message); return;
    case CN_MEASUREITEM: CNMeasureItem(Message); return;
    case WM_SIZE:
      // The base class takes in the new size first, because the column width is worked out from
      // Width().
      TWinControl::Dispatch(Message);
      ResetColumnWidth();
      return;
    default: TWinControl::Dispatch(Message); return;
  }
}
