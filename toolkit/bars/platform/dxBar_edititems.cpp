// The edit and combo items: their values, events, key routing to a drop-down
// window and where that window opens, and the combo's string list with the
// search that follows the typed text.
#include <algorithm>

#include "dxBarEdit_win.h"
#include "dxBarItemControls_win.h"
#include "dxBar_internal.h"

// --- Window item ---------------------------------------------------------------------------

TClass TdxBarWindowItem::GetItemControlClass(TdxBarItemLink* ALink) {
  // On a rotated bar the item is shown by a button control instead of its own windowed one. A null
  // link, or a link without a bar, takes the base's choice.
  TCustomdxBarControl* bar = ALink ? ALink->BarControl() : nullptr;
  if (bar && bar->IsRotated()) return TdxBarButtonControl::StaticClass();
  return TdxBarItem::GetItemControlClass(ALink);
}

// An equal value stops here, so it neither repaints nor raises OnChange. The second repaint picks
// up whatever the OnChange handler altered; while loading, no event is raised.
void TdxBarWindowItem::WriteText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  UpdateControls();
  if (!IsLoading()) Change();
  UpdateControls();
}

void TdxBarWindowItem::UpdateControls() {
  for (int i = 0; i < LinkCount(); ++i)
    if (TdxBarItemControl* control = Links(i)->Control()) control->Repaint();
}

// Focus goes to the first link whose control is a windowed one with a parent bar, and the search
// ends there. With VisibleOnly the bar must also have a window already, which is asked before its
// handle is used.
void TdxBarWindowItem::SetFocus(bool VisibleOnly) {
  for (int i = 0; i < LinkCount(); ++i) {
    TdxBarItemLink* link = Links(i);
    auto* control = dynamic_cast<TdxBarWinControl*>(link->Control());
    if (!control || !control->Parent()) continue;
    TCustomdxBarControl* bar = control->Parent();
    if (VisibleOnly && !(bar->HandleAllocated() && IsWindowVisible(bar->Handle()))) continue;
    bar->TakeFocus(control);
    control->ControlClick(false);
    return;
  }
}

void TdxBarWindowItem::Change() {
  if (OnChange) OnChange(this);
}
void TdxBarWindowItem::CurChange() {
  if (OnCurChange) OnCurChange(this);
}
void TdxBarWindowItem::Enter() {
  if (OnEnter) OnEnter(this);
}
void TdxBarWindowItem::Exit() {
  if (OnExit) OnExit(this);
}
void TdxBarWindowItem::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}
void TdxBarWindowItem::KeyPress(wchar_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}
void TdxBarWindowItem::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

// The first link with an active windowed control, or null when there is none. The drop-down code
// takes its bar, item size and typed text from this link, so each caller has to cope with null.
TdxBarItemLink* TdxBarWindowItem::ActiveLink() {
  for (int i = 0; i < LinkCount(); ++i) {
    auto* control = dynamic_cast<TdxBarWinControl*>(Links(i)->Control());
    if (control && control->IsActive()) return Links(i);
  }
  return nullptr;
}

TdxBarItemLink* TdxBarWindowItem::FocusedLink() {
  TdxBarItemLink* link = ActiveLink();
  auto* control = link ? dynamic_cast<TdxBarWinControl*>(link->Control()) : nullptr;
  return control && control->HasFocus() ? link : nullptr;
}

// While a control is active its text may be ahead of the stored value, so the control is asked
// first and the item's own text is the fallback.
String TdxBarWindowItem::CurText() {
  if (TdxBarItemLink* link = ActiveLink())
    if (auto* control = dynamic_cast<TdxBarWinControl*>(link->Control())) return control->GetText();
  return ReadText();
}

// --- Edit ----------------------------------------------------------------------------------

TdxCustomBarEdit::TdxCustomBarEdit(TComponent* AOwner) : TdxBarWindowItem(AOwner) {
  // Goes straight to the base setter, past the checks in SetWidth below.
  TdxBarItem::SetWidth(100);
  // The base made the one slot it knows of; StyleEdit is the second.
  if (TdxBarItemStylesData* styles = StylesData()) styles->GrowSlotCount(GetStyleCount());
}

void TdxCustomBarEdit::SetWidth(int Value) {
  // Zero and negative widths are ignored, so the previous width stays.
  if (Value <= 0 || Value == Width()) return;
  TdxBarItem::SetWidth(Value);
}

bool TdxCustomBarEdit::CanActivateByAccelerator(TdxBarItemLink* Link) {
  // A disabled item never answers. On a bar of kind 0 the caption must be shown as well; on other
  // kinds, or with no bar, being enabled is enough.
  if (!Enabled()) return false;
  TCustomdxBarControl* bar = Link ? Link->BarControl() : nullptr;
  return !(bar && bar->GetKind() == 0) || ShowCaption();
}

void TdxCustomBarEdit::ReadState(TReader* Reader) {
  // A form file that names no glyph means none, whatever the item was made with.
  if (!FGlyphCleared) {
    // The flag limits the clearing to the first read, so a later read can't wipe a glyph that an
    // earlier one loaded. It has to come before the inherited read, which may bring in a glyph of
    // its own.
    FGlyphCleared = true;
    if (Glyph()) Glyph()->Assign(nullptr);
  }
  TdxBarWindowItem::ReadState(Reader);
}

void TdxBarEdit::SetMaxLength(int Value) {
  // Negative lengths become 0, which EM_LIMITTEXT takes as the edit window's own maximum, not as
  // "no text".
  Value = std::max(Value, 0);
  if (FMaxLength == Value) return;
  FMaxLength = Value;
  for (int i = 0; i < LinkCount(); ++i)
    if (auto* control = dynamic_cast<TdxBarWinControl*>(Links(i)->Control()))
      if (HWND edit = control->InnerHandle()) SendMessageW(edit, EM_LIMITTEXT, WPARAM(FMaxLength), 0);
}

void TdxBarEdit::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  UpdateControls();
}

void TdxBarEdit::DrawInterior(TdxBarEditControl* Control, HDC DC, TdxBarItemLink*, const TRect& R) {
  // The focused control draws what is being typed; the others draw the item's stored text.
  Control->GetPainter()->DrawEditValue(DC, R, Control->HasFocus() ? Control->GetText() : Text());
}

// --- Combo with an application window ------------------------------------------------------

std::function<TRect(const TPoint&)> TCustomdxBarCombo::WorkAreaAt;

void TCustomdxBarCombo::SetShowEditor(bool Value) {
  // The field holds the opposite of the property, so this test means "no change".
  if (FNoEditor == !Value) return;
  FNoEditor = !Value;
  UpdateControls();
}

bool TCustomdxBarCombo::CheckKeyForDropDownWindow(uint16_t Key, TShiftState Shift) {
  // Tab, Enter and Escape are held back from the drop-down window by default and other keys go to
  // it. The handler runs last and can overrule either answer.
  bool allow = Key != VK_TAB && Key != VK_RETURN && Key != VK_ESCAPE;
  if (OnCheckKeyForDropDownWindow) OnCheckKeyForDropDownWindow(this, Key, allow, Shift);
  return allow;
}

HWND TCustomdxBarCombo::GetDropDownWindow() {
  HWND window = nullptr;
  if (OnGetDropDownWindow) OnGetDropDownWindow(this, window);
  return window;
}

TPoint TCustomdxBarCombo::CalcDropDownPosition(int X, int Y, const TSize& Window, const TSize& Item, const TRect& Work,
                                               bool Vertical) {
  // X and Y give the corner just past the item: its bottom edge on a horizontal bar, its right
  // edge on a vertical one. That is why the item's size is subtracted when the window opens on the
  // other side.
  const int w = Window.cx, h = Window.cy;
  if (Vertical) {
    // Moves to the left of the item only if the right side is too narrow and the left side has
    // more room; otherwise it stays on the right.
    if (X + w > Work.Right && Work.Right - X < X - Item.cx - Work.Left) X = X - w - Item.cx;
    Y = std::min(Y, Work.Bottom - h);
  } else {
    X = std::min(X, Work.Right - w);
    // Opens above only if it doesn't fit below and there is more room above. With a work area from
    // 0 to 1000, Y 900, a window 200 high and an item 20 high, 1100 passes 1000 and 100 is less
    // than 880, so Y becomes 900 - 20 - 200 = 680.
    if (Y + h > Work.Bottom && Work.Bottom - Y < Y - Item.cy - Work.Top) Y = Y - Item.cy - h;
  }
  // This clamp comes last so that a window larger than the work area still shows its top left
  // corner and runs over at the right or bottom.
  return TPoint{std::max(X, Work.Left), std::max(Y, Work.Top)};
}

void TCustomdxBarCombo::DropDown(int X, int Y) {
  // The OnDropDown handler may free this item, so the guard is asked before any member is touched
  // again.
  TdxBarObjectGuard self(this);
  if (OnDropDown) OnDropDown(this);
  if (!self.Alive()) return;
  HWND window = GetDropDownWindow();
  if (!window) return;
  // Must run before the window is measured, since the string list combo sets its list's size here.
  InitDropDownWindow();
  RECT wr{};
  GetWindowRect(window, &wr);
  TdxBarItemLink* link = ActiveLink();
  // Without an active link the size stays zero and the placement is that of a horizontal bar.
  TSize item{0, 0};
  bool vertical = false;
  if (link) {
    const TRect r = link->ItemRect();
    item = TSize{r.Right - r.Left, r.Bottom - r.Top};
    if (TCustomdxBarControl* bar = link->BarControl()) vertical = bar->GetKind() == 2 || bar->IsVertical();
  }
  // WorkAreaAt, when set, replaces the monitor lookup.
  const TRect work = WorkAreaAt ? WorkAreaAt(TPoint{X, Y}) : GetMonitorWorkAreaAtPoint(TPoint{X, Y});
  const TPoint p =
      CalcDropDownPosition(X, Y, TSize{wr.right - wr.left, wr.bottom - wr.top}, item, work, vertical);
  // The window is moved and shown but not activated, so the keyboard focus stays where it was.
  // DroppedDown follows only once the window is on screen.
  SetWindowPos(window, HWND_TOPMOST, p.X, p.Y, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_SHOWWINDOW);
  DroppedDown();
}

void TCustomdxBarCombo::CloseUp() {
  // Hides the window in place. OnCloseUp is raised even when there is no window to hide.
  if (HWND window = GetDropDownWindow())
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  if (OnCloseUp) OnCloseUp(this);
}

bool TCustomdxBarCombo::IsDroppedDown() {
  // The answer comes from the active control's own state, not from whether the window is visible.
  TdxBarItemLink* link = ActiveLink();
  auto* control = link ? dynamic_cast<TCustomdxBarComboControl*>(link->Control()) : nullptr;
  return control && control->ListOpen();
}

// --- Combo with a string list --------------------------------------------------------------

TdxBarCustomCombo::TdxBarCustomCombo(TComponent* AOwner)
    : TCustomdxBarCombo(AOwner), FItems(std::make_unique<TStringList>()) {
  // Changes to the lines arrive through ItemsChanged, which marks the list stale. The list box is
  // made without an owner, so the destructor has to free it.
  FItems->OnChange = TNotifyEvent(this, &TdxBarCustomCombo::ItemsChanged);
  FListBox = new TdxBarDropDownListBox(nullptr);
  FListBox->Combo = this;
}

TdxBarCustomCombo::~TdxBarCustomCombo() {
  TdxBarDropDownListBox* list = FListBox;
  // Both pointers are cleared before Free, so neither the list nor this item can reach the other
  // while the list is being destroyed.
  FListBox = nullptr;
  if (list) {
    list->Combo = nullptr;
    list->Free();
  }
}

void TdxBarCustomCombo::ItemsChanged(TObject*) {
  // The index is kept while its line still reads as the text, so a chosen duplicate survives: with
  // lines A, B, B and index 2, adding C leaves 2. Otherwise the text is looked up again, giving -1
  // if it is absent.
  FListStale = true;
  if (FItemIndex < 0 || FItemIndex >= FItems->Count() || FItems->Strings(FItemIndex) != Text())
    FItemIndex = FItems->IndexOf(Text());
}

void TdxBarCustomCombo::WriteText(const String& Value) {
  // The index is settled before the inherited call raises OnChange, so a handler sees an index
  // that goes with the new text. An index already on a matching line is kept, which matters with
  // duplicates.
  if (!(FItemIndex >= 0 && FItemIndex < FItems->Count() && FItems->Strings(FItemIndex) == Value))
    FItemIndex = FItems->IndexOf(Value);
  TCustomdxBarCombo::WriteText(Value);
}

void TdxBarCustomCombo::SetItemIndex(int Value) {
  // An index out of range counts as -1, which also empties the text.
  if (Value < 0 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  const String text = Value < 0 ? String() : FItems->Strings(Value);
  if (text != Text()) {
    // Skips this class's own WriteText, which would look the text up again; for -1 that could land
    // on an empty line.
    TCustomdxBarCombo::WriteText(text);
  } else {
    // WriteText returns early on equal text, so a move between two lines that read alike is
    // repainted and reported here.
    UpdateControls();
    if (!IsLoading()) Change();
    UpdateControls();
  }
}

void TdxBarCustomCombo::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  FItems->SetSorted(Value);
  // Sorting moves the lines, so the old index may now name another one.
  FItemIndex = FItems->IndexOf(Text());
}

bool TdxBarCustomCombo::CheckKeyForDropDownWindow(uint16_t Key, TShiftState Shift) {
  // Only the unmodified arrow and page keys go to the list; the rest stay with the edit.
  // OnCheckKeyForDropDownWindow is not raised here.
  if (!Shift.Empty()) return false;
  return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
}

HWND TdxBarCustomCombo::GetDropDownWindow() {
  // A window supplied by the application's handler takes precedence over the built-in list.
  HWND window = TCustomdxBarCombo::GetDropDownWindow();
  if (window || !FListBox) return window;
  return FListBox->Handle();
}

HDC TdxBarCustomCombo::MeasureDC() {
  // Null until the list has a window. MeasureItem then falls back to a height of 16 and
  // GetItemWidth to a width of 0.
  if (FListBox && FListBox->HandleAllocated()) return FListBox->Canvas()->Handle();
  return nullptr;
}

void TdxBarCustomCombo::MeasureItem(int Index, int& Height) {
  // A fixed item height wins over the measured one, and OnMeasureItem gets the last word over
  // both.
  if (FItemHeight > 0) {
    Height = FItemHeight;
  } else {
    HDC dc = MeasureDC();
    SIZE size{0, 16};
    if (dc) GetTextExtentPoint32W(dc, L"Qq", 2, &size);
    Height = size.cy;
  }
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TdxBarCustomCombo::GetItemWidth(int Index, int& Width) {
  Width = 0;
  HDC dc = MeasureDC();
  if (!dc || Index < 0 || Index >= FItems->Count()) return;
  const String s = FItems->Strings(Index);
  SIZE size{};
  GetTextExtentPoint32W(dc, s.c_str(), int(s.size()), &size);
  Width = size.cx + 2;
}

int TdxBarCustomCombo::CalcDropDownWidth() {
  if (DropDownWidth > 0) return DropDownWidth;
  const bool scrolls = FItems->Count() > DropDownCount;
  const int scrollWidth = scrolls ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  int width = 0;
  if (TdxBarItemLink* link = ActiveLink())
    if (auto* control = dynamic_cast<TdxBarCustomEditControl*>(link->Control())) {
      const TRect edit = control->CalcEditArea(link->ItemRect());
      // The border and scroll bar are taken off here and added back in the result, so the list is
      // at least as wide as the edit area. With an edit of 120, a scroll bar of 17 and a widest
      // line of 80, 99 wins and gives 120 again; a widest line of 150 gives 171.
      width = edit.Right - edit.Left - 4 - scrollWidth;
    }
  // Measures for itself when the kept width is out of date, but leaves the flag set, so
  // InitDropDownWindow still rebuilds the lines and heights.
  if (FListStale) {
    FWidestItem = 0;
    for (int i = 0; i < FItems->Count(); ++i) {
      int w = 0;
      GetItemWidth(i, w);
      FWidestItem = std::max(FWidestItem, w);
    }
  }
  return std::max(width, FWidestItem) + 4 + scrollWidth;
}

void TdxBarCustomCombo::InitDropDownWindow() {
  if (!FListBox) return;
  TdxBarItemLink* link = ActiveLink();
  TCustomdxBarControl* bar = link ? link->BarControl() : nullptr;
  TdxBarPainter* painter = bar ? bar->GetPainter() : nullptr;
  // The lines, their heights and the widest are kept from one opening to the
  // next until the items, the item height or the font change.
  TFont* font = bar ? bar->GetEditFont() : nullptr;
  if (font && font != FListFontSource) {
    FListBox->Font()->Assign(font);
    FListFontSource = font;
    FListStale = true;
  }
  if (painter) {
    TColor text{}, back{};
    const TcxViewParams style = GetStyleEditViewParams();
    painter->EditColors(true, style.Color, style.TextColor, bar->BackgroundBrush(), text, back);
    if (FListBox->Color() != back) FListBox->SetColor(back);
    if (FListBox->Font()->Color() != text) FListBox->Font()->SetColor(text);
  }
  // A new window has none of the lines or heights sent to an earlier one. The test must come
  // before HandleNeeded, after which a handle exists.
  if (!FListBox->HandleAllocated()) FListStale = true;
  FListBox->HandleNeeded();
  // With an OnMeasureItem handler the heights are asked for at every opening, as its answers may
  // differ; the lines themselves are copied only when stale.
  if (FListStale || OnMeasureItem) {
    FListBox->Canvas()->SetFont(FListBox->Font());
    // The lines must be in the list before the loop below, because LB_SETITEMHEIGHT addresses
    // lines that exist.
    if (FListStale) FListBox->Items()->Assign(FItems.get());
    FHeights.assign(size_t(FItems->Count()), 0);
    for (int i = 0; i < FItems->Count(); ++i) {
      MeasureItem(i, FHeights[size_t(i)]);
      SendMessageW(FListBox->Handle(), LB_SETITEMHEIGHT, WPARAM(i), LPARAM(FHeights[size_t(i)]));
    }
    FWidestItem = 0;
    for (int i = 0; i < FItems->Count(); ++i) {
      int w = 0;
      GetItemWidth(i, w);
      FWidestItem = std::max(FWidestItem, w);
    }
    FListStale = false;
  }
  int height = 4;
  for (int i = 0; i < std::min(DropDownCount, FItems->Count()); ++i) height += FHeights[size_t(i)];
  SetWindowPos(FListBox->Handle(), nullptr, 0, 0, CalcDropDownWidth(), height,
               SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER);
}

void TdxBarCustomCombo::DropDown(int X, int Y) {
  if (FListBox) {
    TdxBarItemLink* link = ActiveLink();
    TCustomdxBarControl* bar = link ? link->BarControl() : nullptr;
    // The list is tied to the bar it drops from before it is shown; CloseUp undoes this.
    FListBox->SetOwnerWindow(bar && bar->HandleAllocated() ? bar->Handle() : nullptr);
  }
  TCustomdxBarCombo::DropDown(X, Y);
  FollowText();
}

void TdxBarCustomCombo::DroppedDown() {
  if (!FListBox || !FListBox->HandleAllocated()) return;
  FListBox->MouseDownPending = IsPrimaryMouseButtonDown();
  // The open list holds the pointer: a press outside it closes it, one inside picks.
  SetCapture(FListBox->Handle());
}

void TdxBarCustomCombo::CloseUp() {
  // Released only if the list still holds the capture, so one that another window has taken since
  // is left alone.
  if (FListBox && FListBox->HandleAllocated() && GetCapture() == FListBox->Handle()) ReleaseCapture();
  TCustomdxBarCombo::CloseUp();
  if (!FListBox) return;
  FListBox->MouseDownPending = false;
  // The closed list belongs to no window of the bar's any more; the next
  // drop-down gives it the bar it then drops from.
  FListBox->SetOwnerWindow(nullptr);
}

void TdxBarCustomCombo::CurChange() {
  TCustomdxBarCombo::CurChange();
  FollowText();
}

// Compares without regard to case and returns the first line that begins with the whole text, else
// the line sharing the longest beginning, the earlier one on a tie. With Apple, Apricot and
// Banana, "apri" gives 1 and "apx" gives 0. Empty text, or no shared first letter, gives -1.
int TdxBarCustomCombo::FindLongestShared(TStrings* Items, const String& Text) {
  const String text = AnsiUpperCase(Text);
  int best = -1;
  size_t bestLength = 0;
  for (int i = 0; i < Items->Count(); ++i) {
    const String line = AnsiUpperCase(Items->Strings(i));
    size_t n = 0;
    while (n < line.size() && n < text.size() && line[n] == text[n]) ++n;
    if (n == text.size() && !text.empty()) return i;
    if (n > bestLength) {
      bestLength = n;
      best = i;
    }
  }
  return best;
}

void TdxBarCustomCombo::FollowText() {
  TdxBarItemLink* link = ActiveLink();
  auto* control = link ? dynamic_cast<TdxBarComboControl*>(link->Control()) : nullptr;
  if (!control) return;
  const String text = control->GetText();
  int index = control->ShownItemIndex;
  // A shown index whose line is exactly the text is kept, so stepping onto a duplicate doesn't
  // jump back to the first one.
  if (!(index >= 0 && index < FItems->Count() && FItems->Strings(index) == text)) {
    index = FindLongestShared(FItems.get(), text);
    // Stored even while the list is closed, because DrawInterior reads it for the focused link.
    control->ShownItemIndex = index;
  }
  if (!control->ListOpen() || !FListBox || !FListBox->HandleAllocated()) return;
  // Only a full match, case aside, is selected. A partial one is just scrolled to the top: typing
  // "apri" brings Apricot up with no line selected.
  if (index >= 0 && AnsiSameText(FItems->Strings(index), text)) {
    FListBox->SetItemIndex(index);
  } else {
    FListBox->SetItemIndex(-1);
    if (index >= 0) FListBox->SetTopIndex(index);
  }
}

void TdxBarCustomCombo::DrawItem(TdxBarPainter* Painter, HDC DC, int Index, TOwnerDrawState State, const TRect& R) {
  // A handler replaces the default drawing entirely and may be given index -1, while the default
  // draws nothing for an index out of range. The focus frame is added in both cases.
  if (OnDrawItem) {
    OnDrawItem(this, Index, R, State);
  } else if (Painter && Index >= 0 && Index < FItems->Count()) {
    Painter->DrawComboListLine(DC, R, FItems->Strings(Index));
  }
  if (State.Contains(odFocused)) {
    RECT r{R.Left, R.Top, R.Right, R.Bottom};
    DrawFocusRect(DC, &r);
  }
}

TCanvas* TdxBarCustomCombo::GetCanvas() {
  // While DrawInterior runs this is the canvas on the bar's DC, otherwise the list's, so one
  // OnDrawItem handler can paint in both places.
  if (FDrawingInterior) return FInteriorCanvas.get();
  return FListBox ? FListBox->Canvas() : nullptr;
}

void TdxBarCustomCombo::DrawInterior(TdxBarEditControl* Control, HDC DC, TdxBarItemLink* Link, const TRect& R) {
  auto* combo = dynamic_cast<TdxBarComboControl*>(Control);
  // The focused link shows the line that follows the typing; other links show the item's own
  // index.
  const int index = Link == FocusedLink() && combo ? combo->ShownItemIndex : FItemIndex;
  if (!FInteriorCanvas) FInteriorCanvas = std::make_unique<TCanvas>();
  FInteriorCanvas->SetHandle(DC);
  FDrawingInterior = true;
  // Runs on both ways out, including the early return below, so the canvas never keeps a DC that
  // belongs to the caller.
  TdxBarFinally done([&] {
    FDrawingInterior = false;
    FInteriorCanvas->SetHandle(nullptr);
  });
  // Text that matches no line is drawn as plain text, since there is no line for DrawItem to draw.
  if (index < 0 && !Text().empty()) {
    Control->GetPainter()->DrawEditValue(DC, R, Text());
    return;
  }
  DrawItem(Control->GetPainter(), DC, index, TOwnerDrawState(), R);
}

// --- Registry and streaming ----------------------------------------------------------------

void dxBarRegisterEditItems() {
  // Each call pairs an item class with the control class that shows it on a bar.
  RegisterBarItem(TdxBarEdit::StaticClass(), TdxBarEditControl::StaticClass(), true);
  RegisterBarItem(TCustomdxBarCombo::StaticClass(), TCustomdxBarComboControl::StaticClass(), true);
  RegisterBarItem(TdxBarCombo::StaticClass(), TdxBarComboControl::StaticClass(), true);
}

// Slot 1 is the one the constructor adds with GrowSlotCount. Without styles data the getter gives
// null and the setter does nothing.
TcxStyle* TdxBarEdit::StyleEdit() const { return StylesData() ? StylesData()->Style(1) : nullptr; }

void TdxBarEdit::SetStyleEdit(TcxStyle* Value) {
  if (TdxBarItemStylesData* styles = StylesData()) styles->SetStyle(1, Value);
}

TcxViewParams TdxBarEdit::GetStyleEditViewParams() const {
  return StylesData() ? StylesData()->ViewParams(1) : TcxViewParams{};
}

TColor TdxBarCustomEditControl::StyleEditColor() const {
  // A control without an edit item reports clDefault, as does the text colour below.
  TdxBarEdit* edit = Edit();
  return edit ? edit->GetStyleEditViewParams().Color : clDefault;
}

TColor TdxBarCustomEditControl::StyleEditTextColor() const {
  TdxBarEdit* edit = Edit();
  return edit ? edit->GetStyleEditViewParams().TextColor : clDefault;
}

using E = TdxBarEdit;
VAMIRE_PUBLISHED(TdxBarEdit, Prop(L"Glyph", &E::Glyph, &E::SetGlyph),
                 Prop(L"ImageIndex", &E::ImageIndex, &E::SetImageIndex).Default(int64_t(-1)),
                 Prop(L"MaxLength", &E::MaxLength, &E::SetMaxLength).Default(int64_t(0)),
                 Prop(L"ReadOnly", &E::ReadOnly, &E::SetReadOnly).Default(false),
                 Prop(L"ShowCaption", &E::ShowCaption, &E::SetShowCaption).Default(false),
                 Prop(L"StyleEdit", &E::StyleEdit, &E::SetStyleEdit),
                 Prop(L"Text", &E::Text, &E::SetText), Prop(L"Width", &E::Width, &E::SetWidth),
                 Prop(L"OnChange", &E::OnChange), Prop(L"OnClick", &E::OnClick, &E::SetOnClick))

using C = TdxBarCombo;
// ItemIndex stands after Items and Sorted: SetItemIndex turns an index beyond the present lines
// into -1, and a change of sorting looks the index up anew.
VAMIRE_PUBLISHED(TdxBarCombo, Prop(L"DropDownCount", &C::DropDownCount).Default(int64_t(8)),
                 Prop(L"DropDownWidth", &C::DropDownWidth).Default(int64_t(0)),
                 Prop(L"ItemHeight", &C::ItemHeight, &C::SetItemHeight).Default(int64_t(0)),
                 Prop(L"Items", &C::Items, &C::SetItems), Prop(L"Sorted", &C::Sorted, &C::SetSorted).Default(false),
                 Prop(L"ItemIndex", &C::ItemIndex, &C::SetItemIndex).Default(int64_t(-1)))
