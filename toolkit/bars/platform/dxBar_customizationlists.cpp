// The customization form's list helpers and its checkable button.
#include <windows.h>

#include "cxMessages.h"
#include "dxBarCustomizationLists_win.h"
#include "dxBarDock_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

namespace {

// The pixel height of a text in a control's font.
int FontTextHeight(TControl* Control, const String& Text) {
  // The screen's DC serves for measuring, so the control needs no window of its own yet.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Control->Font()->Handle());
  SIZE size{};
  // A failed measurement leaves the zeroed size, and the height comes back as 0.
  GetTextExtentPoint32W(dc, Text.c_str(), int(Text.size()), &size);
  // The old font goes back before the release, because a DC must not be given up with a foreign
  // font still selected.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cy;
}

// The casts to short keep the sign of coordinates left of or above the window: an LParam of
// 0x0005FFFE gives X = -2 and Y = 5, where the plain words would give X = 65534.
TPoint MessagePoint(const TMessage& Message) {
  return TPoint{short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam))};
}

bool NoModifiers(TShiftState Shift) { return !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt); }

}  // namespace

// At design time the category's items are returned unfiltered. At run time the items that are set
// to ivNever or hide themselves from the command list are taken out of AList. The result is the
// count that remains.
int TdxBarManager::GetShownItemsOfCategory(int ACategory, TList* AList) const {
  GetItemsOfCategory(ACategory, AList);
  if (IsDesigning()) return AList->Count();
  // Runs backwards because Delete moves the later entries down by one; a forward loop would skip
  // the entry after each deleted one.
  for (int i = AList->Count() - 1; i >= 0; --i) {
    auto* item = static_cast<TdxBarItem*>(AList->Items(i));
    if (item->Visible() == ivNever || item->HideInCommandList()) AList->Delete(i);
  }
  return AList->Count();
}

// --- base ---------------------------------------------------------------------------------
TdxBarCustomizationFormListBoxHelper::TdxBarCustomizationFormListBoxHelper(IdxBarCustomizationListOwner* AOwner,
                                                                           TListBox* AListBox)
    : FOwner(AOwner), FListBox(AListBox), FPreviousWndProc(AListBox->WindowProc()) {
  // From here on the list's messages reach the helper first. The previous procedure was saved in
  // the initializer list, before this call replaces it.
  FListBox->SetWindowProc(TWndMethod(this, &TdxBarCustomizationFormListBoxHelper::WndProc));
}

TdxBarCustomizationFormListBoxHelper::~TdxBarCustomizationFormListBoxHelper() {
  // The list box must still exist here, so a helper has to be destroyed before its list.
  FListBox->SetWindowProc(FPreviousWndProc);
}

// Handles the messages common to the three lists, then hands each message to the procedure that
// was there before. The derived helpers look at a message first and call this one to let it
// through; when they return without that call, the list box does not see the message.
void TdxBarCustomizationFormListBoxHelper::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CXM_CUSTOMIZELISTFILL:
      // LParam carries the object and WParam its row. A null object asks for a complete refill.
      Fill(reinterpret_cast<TObject*>(Message.LParam), int(Message.WParam));
      break;
    case CXM_CUSTOMIZELISTSELECT:
      FOwner->SynchronizeListSelection(FListBox);
      break;
    case CXM_CUSTOMIZELISTACTIONS:
      UpdateActions();
      break;
  }
  CallPrevious(Message);
}

// The true asks for existing entries only, so a point below the last entry gives -1. Callers test
// for a negative result.
int TdxBarCustomizationFormListBoxHelper::EntryAt(int X, int Y) { return FListBox->ItemAtPos(TPoint{X, Y}, true); }

// --- toolbars -----------------------------------------------------------------------------
TdxBarCustomizationFormBarListHelper::TdxBarCustomizationFormBarListHelper(IdxBarCustomizationListOwner* AOwner,
                                                                           TListBox* AListBox)
    : TdxBarCustomizationFormListBoxHelper(AOwner, AListBox) {
  AListBox->OnClick = TNotifyEvent(this, &TdxBarCustomizationFormBarListHelper::ListClick);
  AListBox->SetStyle(lbOwnerDrawFixed);
  AListBox->OnDrawItem = TDrawItemEvent(this, &TdxBarCustomizationFormBarListHelper::DrawEntry);
  // A list with fixed owner drawing needs its row height set. "Zg" has both a tall capital and a
  // descender, and 2 pixels are added: a text 13 pixels high makes rows of 15.
  AListBox->SetItemHeight(FontTextHeight(AListBox, L"Zg") + 2);
  AListBox->SetMultiSelect(IsDesigning());
}

// False for no bar or a bar that refuses to close. A bar without a control, or with one that is
// not a TdxBarControl, can close; otherwise the control decides.
bool TdxBarCustomizationFormBarListHelper::BarCanClose(TdxBar* ABar) {
  if (!ABar || !ABar->CanClose()) return false;
  auto* control = dynamic_cast<TdxBarControl*>(ABar->GetBarControl());
  return !control || control->AllowsCloseButton();
}

// With an object, only the caption at row AIndex is renewed, and a row out of range is ignored.
// Without one the list is rebuilt. AIndex is a row of the list, not an index into Bars(): at run
// time hidden bars are left out, so with the second of three bars hidden, the third is row 1.
void TdxBarCustomizationFormBarListHelper::Fill(TObject* AObject, int AIndex) {
  TStrings* items = ListBox()->Items();
  if (AObject) {
    if (AIndex >= 0 && AIndex < items->Count()) items->SetStrings(AIndex, static_cast<TdxBar*>(AObject)->Caption());
    return;
  }
  items->Clear();
  TdxBars* bars = BarManager()->Bars();
  for (int i = 0; i < bars->Count(); ++i) {
    TdxBar* bar = bars->Items(i);
    // The bar travels with its caption as the row's object, which is how BarAt finds it again. The
    // list does not own it.
    if (IsDesigning() || !bar->Hidden()) items->AddObject(bar->Caption(), bar);
  }
}

// Returns null for a row out of range, including the -1 of a list without a current entry, so
// ToggleAt and DrawEntry need only test the pointer.
TdxBar* TdxBarCustomizationFormBarListHelper::BarAt(int Index) {
  if (Index < 0 || Index >= ListBox()->Items()->Count()) return nullptr;
  return static_cast<TdxBar*>(ListBox()->Items()->Objects(Index));
}

void TdxBarCustomizationFormBarListHelper::ToggleAt(int Index) {
  if (TdxBar* bar = BarAt(Index)) Owner()->ToggleBarVisible(bar);
}

void TdxBarCustomizationFormBarListHelper::ListClick(TObject*) { Owner()->PushListSelection(ListBox()); }

void TdxBarCustomizationFormBarListHelper::DrawEntry(TWinControl*, int Index, TRect Rect, TOwnerDrawState) {
  TCanvas* canvas = ListBox()->Canvas();
  // Filled before the bar is looked up, so a row without a bar still gets its background.
  canvas->FillRect(Rect);
  TdxBar* bar = BarAt(Index);
  if (!bar) return;
  const int height = Rect.Bottom - Rect.Top;
  // The check area is a square as wide as the row is high: in a row 15 pixels high that starts at
  // 0, it covers 0 to 15 and the caption begins at 17. Clicks are tested by
  // dxBarCustomizationInCheckArea, which has to agree with this square.
  const TRect check{Rect.Left, Rect.Top, Rect.Left + height, Rect.Bottom};
  PainterClass()->DrawCheckBox(canvas, check, BarCanClose(bar), bar->Visible());
  TRect text = Rect;
  text.Left = check.Right + 2;
  // A list that reads right to left ends its captions 2 pixels before its right edge.
  const bool rightToLeft =
      ListBox()->HandleAllocated() && (GetWindowLongPtrW(ListBox()->Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING);
  if (rightToLeft) text.Right -= 2;
  // DrawTextW bypasses the canvas, so the canvas must first have its font selected into the DC.
  canvas->RequiredState(TCanvasStates{csHandleValid, csFontValid});
  HDC dc = canvas->Handle();
  // Keeps the row's fill visible behind the letters. The mode is put back afterwards because the
  // canvas goes on using this DC.
  const int mode = SetBkMode(dc, TRANSPARENT);
  RECT r{text.Left, text.Top, text.Right, text.Bottom};
  const String caption = bar->Caption();
  // DT_NOPREFIX shows an ampersand in a caption as it is instead of underlining the next letter.
  DrawTextW(dc, caption.c_str(), int(caption.size()), &r,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (rightToLeft ? DT_RIGHT | DT_RTLREADING : 0));
  SetBkMode(dc, mode);
}

void TdxBarCustomizationFormBarListHelper::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The list handles the press first, so focus and selection are already up to date when the
      // bar toggles.
      TdxBarCustomizationFormListBoxHelper::WndProc(Message);
      // A press in the check area toggles; the double click that may follow
      // it toggles only outside that area, so no bar toggles twice.
      const TPoint p = MessagePoint(Message);
      const int index = EntryAt(p.X, p.Y);
      if (index < 0) return;
      const bool inCheck = dxBarCustomizationInCheckArea(ListBox()->ItemRect(index), p.X);
      // Double-clicking the check toggles on the first press (true == true) and not on the double
      // click (true == false). Double-clicking the caption skips the press (false == true) and
      // toggles on the double click (false == false).
      if (inCheck == (Message.Msg == WM_LBUTTONDOWN)) ToggleAt(index);
      return;
    }
    case WM_KEYDOWN: {
      const TShiftState shift = KeyDataToShiftState(Message.LParam);
      if (Message.WParam == VK_SPACE) {
        // Without a current entry the index is -1, and ToggleAt does nothing.
        ToggleAt(ListBox()->ItemIndex());
        return;
      }
      if (Message.WParam == VK_INSERT && NoModifiers(shift)) {
        Owner()->ExecuteListAction(dxclaNewToolBar);
        return;
      }
      if (Message.WParam == VK_DELETE && NoModifiers(shift)) {
        Owner()->ExecuteListAction(dxclaDeleteToolBar);
        return;
      }
      break;
    }
    case WM_CHAR:
      // The space that toggled would otherwise move the list's search.
      if (Message.WParam == L' ') return;
      break;
  }
  TdxBarCustomizationFormListBoxHelper::WndProc(Message);
}

// --- categories ---------------------------------------------------------------------------
TdxBarCustomizationFormCategoryListHelper::TdxBarCustomizationFormCategoryListHelper(
    IdxBarCustomizationListOwner* AOwner, TListBox* AListBox)
    : TdxBarCustomizationFormListBoxHelper(AOwner, AListBox) {
  // The drag handlers come into play only when WndProc switches the list to automatic dragging,
  // which it does at design time.
  AListBox->OnClick = TNotifyEvent(this, &TdxBarCustomizationFormCategoryListHelper::ListClick);
  AListBox->OnDragOver = TDragOverEvent(this, &TdxBarCustomizationFormCategoryListHelper::ListDragOver);
  AListBox->OnEndDrag = TEndDragEvent(this, &TdxBarCustomizationFormCategoryListHelper::ListEndDrag);
}

void TdxBarCustomizationFormCategoryListHelper::Fill(TObject* AObject, int AIndex) {
  TStrings* items = ListBox()->Items();
  TStrings* categories = BarManager()->Categories();
  if (AObject) return;  // categories carry no objects of their own
  (void)AIndex;
  items->Clear();
  for (int i = 0; i < categories->Count(); ++i)
    if (IsDesigning() || BarManager()->CategoryVisible(i)) items->Add(categories->Strings(i));
  // Setting the index from code raises no click, so the commands list is not refilled by this.
  if (items->Count() > 0) ListBox()->SetItemIndex(0);
}

void TdxBarCustomizationFormCategoryListHelper::ListClick(TObject*) { Owner()->RefillCommandsList(); }

// Reorders the categories while the pointer moves, so there is no separate drop step and ending
// the drag leaves the order as it then stands. Only drags that come from this list are accepted.
void TdxBarCustomizationFormCategoryListHelper::ListDragOver(TObject*, TObject* Source, int X, int Y, TDragState,
                                                             bool& Accept) {
  Accept = Source == ListBox();
  if (!Accept || FDraggingIndex < 0) return;
  const int target = EntryAt(X, Y);
  if (target < 0 || target == FDraggingIndex) return;
  // The manager's categories and the list move in step with the same indexes. That holds because a
  // drag starts only at design time, when the list shows every category. Dragging B over D in A,
  // B, C, D gives A, C, D, B in both.
  BarManager()->Categories()->Move(FDraggingIndex, target);
  ListBox()->Items()->Move(FDraggingIndex, target);
  ListBox()->SetItemIndex(target);
  // The dragged category now sits at the target; with the old index the next move would carry off
  // a different one.
  FDraggingIndex = target;
}

void TdxBarCustomizationFormCategoryListHelper::ListEndDrag(TObject*, TObject*, int, int) {
  // Undoes the automatic mode that the press in WndProc set.
  ListBox()->SetDragMode(dmManual);
}

void TdxBarCustomizationFormCategoryListHelper::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
      // The drag mode changes before the message goes on to the list below, so that this same
      // press can start the drag.
      if (IsDesigning()) {
        const TPoint p = MessagePoint(Message);
        FDraggingIndex = EntryAt(p.X, p.Y);
        if (FDraggingIndex >= 0) {
          ListBox()->SetItemIndex(FDraggingIndex);
          ListBox()->SetDragMode(dmAutomatic);
        }
      }
      break;
    case WM_RBUTTONDOWN: {
      TdxBarCustomizationFormListBoxHelper::WndProc(Message);
      ListBox()->SetFocus();
      const TPoint p = MessagePoint(Message);
      const int index = EntryAt(p.X, p.Y);
      // A list box does not select on a right click, so it is done here, before the popup opens on
      // the entry. No click event follows either, hence the explicit refill.
      if (index >= 0 && index != ListBox()->ItemIndex()) {
        ListBox()->SetItemIndex(index);
        Owner()->RefillCommandsList();
      }
      if (IsDesigning()) {
        // The message gives client coordinates, while the popup is placed in screen coordinates.
        POINT screen{p.X, p.Y};
        ClientToScreen(ListBox()->Handle(), &screen);
        Owner()->ShowCategoriesPopup(TPoint{screen.x, screen.y});
      }
      return;
    }
    case WM_KEYDOWN:
      // At run time, or with Shift, Ctrl or Alt held, these keys go on to the list unchanged.
      if (IsDesigning() && NoModifiers(KeyDataToShiftState(Message.LParam))) {
        if (Message.WParam == VK_INSERT) {
          Owner()->ExecuteListAction(dxclaInsertCategory);
          return;
        }
        if (Message.WParam == VK_DELETE) {
          Owner()->ExecuteListAction(dxclaDeleteCategory);
          return;
        }
      }
      break;
  }
  TdxBarCustomizationFormListBoxHelper::WndProc(Message);
}

// --- commands -----------------------------------------------------------------------------
TdxBarCustomizationFormItemsListHelper::TdxBarCustomizationFormItemsListHelper(IdxBarCustomizationListOwner* AOwner,
                                                                               TListBox* AListBox,
                                                                               TCustomListBox* ACategoryList)
    : TdxBarCustomizationFormListBoxHelper(AOwner, AListBox), FCategoryList(ACategoryList) {
  AListBox->SetItemHeight(PainterClass()->GetEntryHeight());
  // This is a local copy of the style set; the changes take effect only with SetControlStyle.
  TControlStyle style = AListBox->ControlStyle();
  style.Include(csOpaque);
  style.Exclude(csCaptureMouse);
  AListBox->SetControlStyle(style);
  AListBox->SetMultiSelect(IsDesigning());
  AListBox->SetStyle(lbOwnerDrawFixed);
  AListBox->OnClick = TNotifyEvent(this, &TdxBarCustomizationFormItemsListHelper::ListClick);
  AListBox->OnDblClick = TNotifyEvent(this, &TdxBarCustomizationFormItemsListHelper::ListDblClick);
}

// The item of the current row, or null if there is none. In a list with multiple selection the
// current row is the focused one, which need not be selected.
TdxBarItem* TdxBarCustomizationFormItemsListHelper::FocusedItem() {
  const int index = ListBox()->ItemIndex();
  if (index < 0 || index >= ListBox()->Items()->Count()) return nullptr;
  return static_cast<TdxBarItem*>(ListBox()->Items()->Objects(index));
}

void TdxBarCustomizationFormItemsListHelper::Fill(TObject* AObject, int AIndex) {
  TStrings* items = ListBox()->Items();
  if (AObject) {
    if (AIndex >= 0 && AIndex < items->Count()) items->SetStrings(AIndex, static_cast<TdxBarItem*>(AObject)->Caption());
    return;
  }
  items->Clear();
  // A row of the category list can differ from the category's index, because invisible categories
  // are left out at run time; the manager translates it. Without a category list the category is
  // -1.
  const int category = FCategoryList ? BarManager()->VisibleCategoryIndex(FCategoryList->ItemIndex()) : -1;
  TList shown;
  BarManager()->GetShownItemsOfCategory(category, &shown);
  for (int i = 0; i < shown.Count(); ++i) {
    auto* item = static_cast<TdxBarItem*>(shown.Items(i));
    items->AddObject(item->Caption(), item);
  }
}

void TdxBarCustomizationFormItemsListHelper::ListClick(TObject*) { Owner()->PushListSelection(ListBox()); }

void TdxBarCustomizationFormItemsListHelper::ListDblClick(TObject*) {
  TdxBarItem* item = FocusedItem();
  if (item && IsDesigning() && BarManager()->Designer()) BarManager()->Designer()->ItemNotification(item);
}

// Limits erasing to the part of the client area that the entries do not cover, since they paint
// their own background. Erasing beneath them as well would make the list flicker.
void TdxBarCustomizationFormItemsListHelper::EraseBackground(TMessage& Message) {
  RECT client{};
  GetClientRect(ListBox()->Handle(), &client);
  const int count = ListBox()->Items()->Count();
  // An empty list has no last entry to measure and passes -1 instead.
  const int lastBottom = count > 0 ? ListBox()->ItemRect(count - 1).Bottom : -1;
  const TRect erase = dxBarCustomizationEraseRect(TRect{client.left, client.top, client.right, client.bottom}, lastBottom);
  if (erase.Right > erase.Left && erase.Bottom > erase.Top) {
    const RECT r{erase.Left, erase.Top, erase.Right, erase.Bottom};
    FillRect(reinterpret_cast<HDC>(Message.WParam), &r, ListBox()->Brush()->Handle());
  }
  // Tells Windows that the background is done, so it does not erase again.
  Message.Result = 1;
}

// Returns true when the key was used, and WndProc then keeps it from the list. Plain arrow keys
// give false and still move through the entries; only with Ctrl alone do they move the item.
bool TdxBarCustomizationFormItemsListHelper::HandleKey(uint16_t Key, TShiftState Shift) {
  if (!IsDesigning()) return false;
  if (NoModifiers(Shift) && Key == VK_INSERT) {
    Owner()->ExecuteListAction(dxclaAddItem);
    return true;
  }
  if (NoModifiers(Shift) && Key == VK_DELETE) {
    Owner()->ExecuteListAction(dxclaDeleteItem);
    return true;
  }
  const bool ctrlOnly = Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
  if (ctrlOnly && (Key == VK_UP || Key == VK_DOWN)) {
    Owner()->ExecuteListAction(Key == VK_UP ? dxclaMoveUpItem : dxclaMoveDownItem);
    return true;
  }
  return false;
}

void TdxBarCustomizationFormItemsListHelper::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      EraseBackground(Message);
      return;
    case WM_MOUSEACTIVATE: {
      // WM_MOUSEACTIVATE carries no pointer position, so the cursor is asked for it.
      POINT cursor{};
      GetCursorPos(&cursor);
      ScreenToClient(ListBox()->Handle(), &cursor);
      const int index = EntryAt(cursor.x, cursor.y);
      if (index >= 0) ListBox()->SetItemIndex(index);
      break;
    }
    case CN_DRAWITEM: {
      TdxBarCustomizationFormListBoxHelper::WndProc(Message);
      // The default handling framed the focused entry; framing it again takes
      // that frame away, so only the painter's own focus look stays.
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
      // DrawFocusRect inverts the pixels, so a second call on the same rectangle undoes the first.
      // Under ODS_NOFOCUSRECT no frame was drawn, and the call would add one.
      if ((item->itemState & ODS_FOCUS) && !(item->itemState & ODS_NOFOCUSRECT) && ListBox()->Items()->Count() > 0)
        DrawFocusRect(item->hDC, &item->rcItem);
      return;
    }
    case WM_RBUTTONDOWN: {
      ListBox()->SetFocus();
      const TPoint p = MessagePoint(Message);
      const int index = EntryAt(p.X, p.Y);
      if (index >= 0) {
        // With multiple selection, setting the index moves only the focus, so the old selection is
        // cleared and the entry is selected explicitly. A click below the entries leaves the
        // selection alone.
        if (ListBox()->MultiSelect()) ListBox()->ClearSelection();
        ListBox()->SetItemIndex(index);
        if (ListBox()->MultiSelect()) ListBox()->SetSelected(index, true);
      }
      TdxBarCustomizationFormListBoxHelper::WndProc(Message);
      // The right button raises no click event, so the owner is told of the selection here.
      Owner()->PushListSelection(ListBox());
      return;
    }
    case WM_LBUTTONDOWN: {
      // The list selects first; the push and FocusedItem below depend on its new state.
      TdxBarCustomizationFormListBoxHelper::WndProc(Message);
      Owner()->PushListSelection(ListBox());
      const TPoint p = MessagePoint(Message);
      POINT screen{p.X, p.Y};
      ClientToScreen(ListBox()->Handle(), &screen);
      TdxBarItem* item = FocusedItem();
      if (!item) return;
      // DragDetect waits until the button is released or the pointer leaves a small area around
      // the press, which it expects in screen coordinates. Only the second case starts a drag.
      if (DragDetect(ListBox()->Handle(), screen)) BarManager()->DragItem(item, nullptr);
      // The detection (or the drag) took the release the list waits for to
      // end its own tracking of the button: it is given one.
      ListBox()->Perform(WM_LBUTTONUP, 0, Message.LParam);
      return;
    }
    case WM_RBUTTONUP:
      TdxBarCustomizationFormListBoxHelper::WndProc(Message);
      // The popup waits for the release; the press has already selected the entry it applies to.
      if (IsDesigning()) {
        const TPoint p = MessagePoint(Message);
        POINT screen{p.X, p.Y};
        ClientToScreen(ListBox()->Handle(), &screen);
        Owner()->ShowCommandsPopup(TPoint{screen.x, screen.y});
      }
      return;
    case WM_KEYDOWN:
      if (HandleKey(uint16_t(Message.WParam), KeyDataToShiftState(Message.LParam))) {
        Message.Result = 0;
        return;
      }
      break;
  }
  TdxBarCustomizationFormListBoxHelper::WndProc(Message);
}

// --- checkable button ---------------------------------------------------------------------
TCheckableButton::TCheckableButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  TControlStyle style = ControlStyle();
  style.Exclude(csCaptureMouse);
  SetControlStyle(style);
}

// At design time puts a button where the placeholder was and returns it, owned by the
// placeholder's owner. Otherwise returns null. The placeholder is deleted in both cases, so the
// caller must not use it afterwards.
TCheckableButton* TCheckableButton::CreateInPlaceOf(TControl* APlaceholder, TControl* ALabel, TdxBarPopupMenu* AMenu,
                                                    bool ADesigning) {
  TCheckableButton* button = nullptr;
  if (ADesigning) {
    button = new TCheckableButton(APlaceholder->Owner());
    button->SetCaption(L"... modify");
    // The button runs from 5 pixels after the label to the placeholder's right edge. A label at
    // 10, 60 wide, and a placeholder at 80, 100 wide, give left 75, right 180 and width 105. A
    // label reaching past that edge gives width 0, not a negative one.
    const int left = ALabel ? ALabel->Left() + ALabel->Width() + 5 : APlaceholder->Left();
    const int right = APlaceholder->Left() + APlaceholder->Width();
    button->SetBounds(left, APlaceholder->Top(), std::max(0, right - left), APlaceholder->Height());
    button->SetDropDownMenu(AMenu);
    button->SetParent(APlaceholder->Parent());
  }
  // Comes last because owner, parent and bounds were all read from it.
  delete APlaceholder;
  return button;
}

// Hot means that the pointer is inside and the button's form is the active window, so the button
// does not light up under an inactive form.
bool TCheckableButton::IsHot() {
  if (!FMouseInside) return false;
  TCustomForm* form = GetParentForm(this);
  return form && form->HandleAllocated() && GetActiveWindow() == form->Handle();
}

void TCheckableButton::Paint() {
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  const TRect client = ClientRect();
  if (IsHot() || FDown) {
    RECT r{client.Left, client.Top, client.Right, client.Bottom};
    DrawEdge(dc, &r, FDown ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  }
  TRect text{client.Left + 1, client.Top + 1, client.Right - 1, client.Bottom - 1};
  // The caption moves 1 pixel right and down with the pressed look. DT_NOCLIP below keeps the
  // moved text from being cut.
  if (FDown) text = TRect{text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
  canvas->Font()->Assign(Font());
  // Must follow the font assignment, so that the DC holds the new font when DrawTextW uses it
  // directly.
  canvas->RequiredState(TCanvasStates{csHandleValid, csFontValid});
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF color = SetTextColor(dc, COLORREF(ColorToRGB(clBtnText)));
  RECT r{text.Left, text.Top, text.Right, text.Bottom};
  const String caption = Caption();
  DrawTextW(dc, caption.c_str(), int(caption.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  SetTextColor(dc, color);
  SetBkMode(dc, mode);
}

void TCheckableButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // The press that closed the menu must not open it again.
  if (FPressedWhileClosing)
    FPressedWhileClosing = false;
  else
    SetDown(true);
}

// Going down also opens the menu; MenuClosed later calls this with false, which only repaints the
// button.
void TCheckableButton::SetDown(bool Value) {
  if (FDown == Value) return;
  FDown = Value;
  Invalidate();
  if (!FDown || !FDropDownMenu) return;
  // Paints the pressed look at once, before the menu opens, rather than with the next paint
  // message.
  Update();
  POINT corner{0, Height()};
  if (Parent() && Parent()->HandleAllocated()) {
    // A graphic control has no window, so its corner is given in the parent's coordinates: Left
    // 75, Top 20 and Height 25 give (75, 45), the point just below the button.
    corner = POINT{Left(), Top() + Height()};
    ::ClientToScreen(Parent()->Handle(), &corner);
  }
  // Attached before the menu opens, so that its closing is not missed.
  FDropDownMenu->OnCloseUp = TNotifyEvent(this, &TCheckableButton::MenuClosed);
  FDropDownMenu->Popup(corner.x, corner.y);
}

void TCheckableButton::MenuClosed(TObject*) {
  FDropDownMenu->OnCloseUp = nullptr;
  POINT cursor{};
  GetCursorPos(&cursor);
  bool over = false;
  if (Parent() && Parent()->HandleAllocated()) {
    ::ScreenToClient(Parent()->Handle(), &cursor);
    // The right and bottom edges are outside: a button at 75 with width 105 covers x from 75 to
    // 179.
    over = cursor.x >= Left() && cursor.x < Left() + Width() && cursor.y >= Top() && cursor.y < Top() + Height();
  }
  // If the primary button is down over this control, the press that closed the menu is taken to be
  // on its way to MouseDown, which then skips it once and clears the flag. A close by key or by a
  // press elsewhere leaves the flag false, and the next press opens the menu as usual.
  FPressedWhileClosing = IsPrimaryMouseButtonDown() && over;
  SetDown(false);
}

void TCheckableButton::Dispatch(TMessage& Message) {
  // Keeps the flag that IsHot reads and repaints, as the raised edge appears and goes with the
  // pointer. The message still goes on to the base class.
  if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE) {
    FMouseInside = Message.Msg == CM_MOUSEENTER;
    Invalidate();
  }
  TGraphicControl::Dispatch(Message);
}
