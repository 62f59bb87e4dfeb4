// The button groups: items that report which one changed, the columns in
// force, one child button per item, their rectangles, the arrow keys between
// them and the children's events forwarded to the group.
#include <algorithm>

#include "FocusRead.h"
#include "cxEditPaintUtils.h"
#include "cxGroupBox_win.h"

// --- View -----------------------------------------------------------------------------------------
// The buttons stay out of the edit buttons' painting and hit tests (their
// visible bounds are empty): they are drawn here, over the box.
void TcxButtonGroupViewInfo::PaintBackgroundAndBorder(TcxCanvas* ACanvas) {
  // The box's background, caption and frame go first, so that the buttons are drawn over them and
  // not under.
  TcxGroupBoxViewInfo::PaintBackgroundAndBorder(ACanvas);
  if (!PaintsButtons) return;
  for (int i = 0; i < ButtonCount(); ++i) DrawButton(ACanvas, i);
}

// Draws one button in layers: background, glyph, caption. The index is not checked and the entry
// is cast without a test, so callers must pass an index below ButtonCount(), and Buttons must hold
// TcxGroupBoxButtonViewInfo objects.
void TcxButtonGroupViewInfo::DrawButton(TcxCanvas* ACanvas, int AButtonIndex) {
  auto* button = static_cast<TcxGroupBoxButtonViewInfo*>(Buttons[size_t(AButtonIndex)]);
  TRect glyph;
  button->GetGlyphRect(GetGlyphSize(), glyph, ButtonAlignment);
  // The clip set inside belongs to this button alone. The state is restored on the throwing path
  // too, otherwise later drawing would stay cut to this button's bounds.
  ACanvas->SaveDeviceState();
  try {
    ACanvas->IntersectClipRectangle(button->Bounds);
    if (!button->NativeLook) DrawBackgroundByKind(ACanvas, button->Bounds, IsButtonBackgroundIncludingGlyph(), glyph);
    DrawButtonGlyph(ACanvas, button, glyph);
    DrawButtonCaption(ACanvas, button, glyph);
  } catch (...) {
    ACanvas->RestoreDeviceState();
    throw;
  }
  ACanvas->RestoreDeviceState();
}

// --- Items --------------------------------------------------------------------------------------
TcxButtonGroupItem::TcxButtonGroupItem(TCollection* Collection) : TcxCaptionItem(Collection) {
  // Runs after the base constructor, so ItemChanged can ask the item for its index. An item built
  // for another kind of collection reports nothing.
  if (auto* items = dynamic_cast<TcxButtonGroupItems*>(Collection)) items->ItemChanged(this, bgioAdded);
}

TcxButtonGroupItem::~TcxButtonGroupItem() {
  // Reported before the base destructor runs, while the item still has its index; the group uses
  // that index to delete the matching button.
  if (auto* items = dynamic_cast<TcxButtonGroupItems*>(Collection())) items->ItemChanged(this, bgioDeleted);
}

void TcxButtonGroupItem::Assign(TPersistent* Source) {
  if (auto* item = dynamic_cast<TcxButtonGroupItem*>(Source)) SetEnabled(item->FEnabled);
  TcxCaptionItem::Assign(Source);
}

void TcxButtonGroupItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  if (auto* items = dynamic_cast<TcxButtonGroupItems*>(Collection())) items->ItemChanged(this, bgioChanged);
}

// A collection without an owning component counts as not loading. The const_cast is there because
// OwningComponentOf is handed a non-const pointer.
bool TcxButtonGroupItems::OwnerLoading() const {
  TComponent* component = OwningComponentOf(const_cast<TcxButtonGroupItems*>(this));
  return component && component->ComponentState().Contains(csLoading);
}

// Records index and operation, then opens and closes an empty update. Closing it leads to Update
// and on to the group, whose SetButtonCount reads the record. Adding a fourth item records index 3
// and bgioAdded, so one button is created without matching the whole set.
void TcxButtonGroupItems::ItemChanged(TcxButtonGroupItem* AItem, TcxButtonGroupItemsOperation AOperation) {
  if (IsDestroying() || OwnerLoading()) return;
  FChangedIndex = AItem->Index();
  FOperation = AOperation;
  FSingleChange = true;
  BeginUpdate();
  try {
    EndUpdate();
  } catch (...) {
    // A flag left up after an exception would make a later, unrelated update look like this same
    // change, and the group could add or delete a button again.
    FSingleChange = false;
    throw;
  }
  FSingleChange = false;
}

void TcxButtonGroupItems::Update(TCollectionItem* Item) {
  if (IsDestroying()) return;
  // A change that did not come through ItemChanged is recorded here as a plain change. During
  // ItemChanged the flag protects the operation already recorded from being overwritten.
  if (Item && !FSingleChange) {
    FChangedIndex = Item->Index();
    FOperation = bgioChanged;
  }
  // Loading holds back only the base's part. The properties are still told, and the group skips
  // its own sync while csReading is set.
  if (!OwnerLoading()) TcxCaptionItems::Update(Item);
  if (auto* properties = dynamic_cast<TcxCustomEditProperties*>(GetOwner())) properties->Changed();
}

// --- Properties -----------------------------------------------------------------------------------
TcxCustomButtonGroupProperties::TcxCustomButtonGroupProperties(TPersistent* AOwner)
    : TcxCustomGroupBoxProperties(AOwner) {
  // The items must exist from construction on: Assign and GetColumnCount use FItems without a null
  // test.
  MakeItems();
}

TcxCustomButtonGroupProperties::~TcxCustomButtonGroupProperties() {
  // Changes are locked before the items go, so that nothing set off by their removal is announced
  // from properties that are being taken apart.
  LockChanges(true);
  delete FItems;
  FItems = nullptr;
}

TClass TcxCustomButtonGroupProperties::GetContainerClass() { return TcxCustomButtonGroup::StaticClass(); }

TcxButtonGroupItems* TcxCustomButtonGroupProperties::CreateItems() {
  return new TcxButtonGroupItems(this, TcxButtonGroupItem::StaticClass());
}

void TcxCustomButtonGroupProperties::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCustomButtonGroupProperties*>(Source)) {
    // The base's Assign runs inside this block along with the group's own settings; the return
    // below keeps it from running a second time.
    UpdateEditProperties(this, [&] {
      TcxCustomGroupBoxProperties::Assign(Source);
      SetColumns(source->FColumns);
      FItems->Assign(source->FItems);
      SetWordWrap(source->FWordWrap);
    });
    return;
  }
  TcxCustomGroupBoxProperties::Assign(Source);
}

void TcxCustomButtonGroupProperties::SetColumns(int Value) {
  // Clamped before the comparison, so setting 0 or -5 on a group that already has one column
  // counts as no change and announces nothing.
  Value = std::max(Value, 1);
  if (FColumns == Value) return;
  FColumns = Value;
  Changed();
}

void TcxCustomButtonGroupProperties::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Changed();
}

int TcxCustomButtonGroupProperties::GetColumnCount() { return GetButtonGroupColumnCount(FColumns, FItems->Count()); }

// --- The group ------------------------------------------------------------------------------------
TcxCustomButtonGroup::TcxCustomButtonGroup(TComponent* AOwner, bool AIsHosted, TClass APropertiesClass)
    : TcxCustomGroupBox(AOwner, AIsHosted, APropertiesClass) {
  Initialize();
}

// The base constructor calls only its own Initialize, because virtual calls do not reach a derived
// class from there. This one therefore runs from the group's constructor, and the base part it
// calls returns early, its panel style being made already. The tab stop that the box turned off is
// turned on here.
void TcxCustomButtonGroup::Initialize() {
  TcxCustomGroupBox::Initialize();
  SetAutoSize(false);
  SetTabStop(true);
}

TcxCustomButtonGroup::~TcxCustomButtonGroup() {
  Destroying();
  // Zero never takes the single-change path in SetButtonCount, so the loop there deletes every
  // button, whatever the items last reported.
  SetButtonCount(0);
}

// Gives -1 for a control that is not one of the group's buttons.
int TcxCustomButtonGroup::IndexOfButton(TControl* AControl) const {
  const auto it = std::find(FButtons.begin(), FButtons.end(), AControl);
  return it == FButtons.end() ? -1 : int(it - FButtons.begin());
}

// Only buttons whose windows exist are asked: a paint never creates one.
bool TcxCustomButtonGroup::IsOwnButtonWindow(HWND AWnd) {
  if (!AWnd) return false;
  for (int i = 0; i < ButtonCount(); ++i)
    if (Button(i)->HandleAllocated() && GetButtonHandle(i) == AWnd) return true;
  return false;
}

TcxButtonGroupMetrics TcxCustomButtonGroup::GetButtonMetrics(TcxCanvas*) { return TcxButtonGroupMetrics{}; }

// The group counts as focused when its own window or the window of one of its buttons has the
// focus. HandleAllocated() is asked first, because Handle() would create a missing window.
bool TcxCustomButtonGroup::Focused() {
  if (TcxCustomGroupBox::Focused()) return true;
  if (IsEditDestroying()) return false;
  const HWND focus = ReadFocusWindow();
  for (TWinControl* button : FButtons)
    if (button->HandleAllocated() && button->Handle() == focus) return true;
  return false;
}

void TcxCustomButtonGroup::UpdateButtonBounds() {
  // Items and buttons can differ in number for a moment, so only pairs that exist on both sides
  // are placed: 3 buttons and 4 items give 3 rectangles.
  const int count = std::min(int(FButtons.size()), GroupProperties()->Items()->Count());
  if (count == 0) return;
  const int columns = ColumnCount();
  const std::vector<TRect> rects = CalcButtonGroupButtonRects(TRect{0, 0, Width(), Height()}, ClientExtent(), count,
                                                              columns, RowCount(), GetButtonMetrics(nullptr));
  // The view info gets the same rectangles as the child windows, so both work from one layout.
  if (auto* vi = dynamic_cast<TcxButtonGroupViewInfo*>(EditViewInfo())) vi->ButtonRects = rects;
  for (int i = 0; i < count; ++i) {
    const TRect& r = rects[size_t(i)];
    FButtons[size_t(i)]->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
}

bool TcxCustomButtonGroup::RefreshViewState(const TPoint& P, int AButtonCode, TShiftState AShift, bool ANotify) {
  const bool result = TcxCustomGroupBox::RefreshViewState(P, AButtonCode, AShift, ANotify);
  // Placed after the base's refresh and on each one, since the rectangles depend on the group's
  // size and extents.
  UpdateButtonBounds();
  return result;
}

void TcxCustomButtonGroup::InitializeButton(TWinControl* AButton) {
  // Turned off before the parent is set, so the button does not take over the group's hint
  // setting.
  AButton->SetParentShowHint(false);
  AButton->SetParent(this);
  AButton->OnMouseDown = TMouseEvent(this, &TcxCustomButtonGroup::ButtonMouseDown);
  AButton->OnMouseMove = TMouseMoveEvent(this, &TcxCustomButtonGroup::ButtonMouseMove);
  AButton->OnMouseUp = TMouseEvent(this, &TcxCustomButtonGroup::ButtonMouseUp);
  AButton->OnKeyDown = TKeyEvent(this, &TcxCustomButtonGroup::ButtonKeyDown);
  AButton->OnKeyPress = TKeyPressEvent(this, &TcxCustomButtonGroup::ButtonKeyPress);
  AButton->OnKeyUp = TKeyEvent(this, &TcxCustomButtonGroup::ButtonKeyUp);
  AButton->OnDragDrop = TDragDropEvent(this, &TcxCustomButtonGroup::ButtonDragDrop);
  AButton->OnDragOver = TDragOverEvent(this, &TcxCustomButtonGroup::ButtonDragOver);
  AButton->OnMouseWheel = TMouseWheelEvent(this, &TcxCustomButtonGroup::ButtonMouseWheel);
}

// Works in two ways. While a single item change is being reported, it creates or deletes just the
// button concerned; otherwise it adds or removes buttons at the end until their number is AValue.
void TcxCustomButtonGroup::SetButtonCount(int AValue) {
  TcxButtonGroupItems* items = GroupProperties() ? GroupProperties()->Items() : nullptr;
  if (items && items->ReportingSingleChange() && AValue > 0) {
    const int index = items->ChangedIndex();
    switch (items->ChangedOperation()) {
      case bgioAdded: {
        TWinControl* button = CreateButton();
        InitializeButton(button);
        return;
      }
      case bgioDeleted:
        // Deleting by the item's index keeps the rest paired: when item 1 of 0, 1, 2 goes, buttons
        // 0 and 2 remain. The range test covers items that never got a button.
        if (index >= 0 && index < int(FButtons.size())) delete FButtons[size_t(index)];
        return;
      default: return;
    }
  }
  // Aligning is held back while buttons come and go, and enabled again on both ways out to keep
  // the calls paired. The loops end only because CreateButton() puts the new button into FButtons
  // and deleting a button takes it out.
  DisableAlign();
  try {
    while (int(FButtons.size()) > AValue) delete FButtons.back();
    while (int(FButtons.size()) < AValue) InitializeButton(CreateButton());
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
}

void TcxCustomButtonGroup::UpdateButtonColors() {
  for (TWinControl* button : FButtons) button->SetColor(EditViewInfo()->BackgroundColor);
}

// Brings the buttons in line with the items and the group. The order matters: the count first,
// then the view state, and only then the colours, which are read from the view info.
void TcxCustomButtonGroup::SyncButtons() {
  TcxButtonGroupItems* items = GroupProperties()->Items();
  SetButtonCount(items->Count());
  RefreshViewStateAtCursor(this, false);
  // A button is enabled only if both the group and its item are. The loop stops at the shorter
  // list, as an item reports its deletion before it has left the collection.
  for (int i = 0; i < int(FButtons.size()) && i < items->Count(); ++i)
    FButtons[size_t(i)]->SetEnabled(Enabled() && items->Items(i)->Enabled());
  UpdateButtonColors();
  for (TWinControl* button : FButtons) button->SetCursor(Cursor());
}

void TcxCustomButtonGroup::PropertiesChanged(TObject* Sender) {
  TcxCustomGroupBox::PropertiesChanged(Sender);
  // Nothing is synchronised while the component is being read; ReadState and Loaded catch up
  // afterwards.
  if (!ComponentState().Contains(csReading) && !IsEditDestroying()) SyncButtons();
}

void TcxCustomButtonGroup::StyleChanged(TObject* Sender) {
  TcxCustomGroupBox::StyleChanged(Sender);
  if (!ComponentState().Contains(csDesigning) && !IsEditDestroying()) SyncButtons();
}

void TcxCustomButtonGroup::CreateHandle() {
  TcxCustomGroupBox::CreateHandle();
  SyncButtons();
  // Comes after SyncButtons, so the buttons exist by the time the value is shown on them.
  UpdateDisplayFromValue();
}

void TcxCustomButtonGroup::ReadState(TReader* Reader) {
  TcxCustomGroupBox::ReadState(Reader);
  SyncButtons();
}

void TcxCustomButtonGroup::Loaded() {
  TcxCustomGroupBox::Loaded();
  SyncButtons();
}

void TcxCustomButtonGroup::HandleEditKey(uint16_t& Key, TShiftState Shift) {
  static constexpr std::pair<uint16_t, TcxButtonGroupMove> moves[] = {
      {VK_LEFT, bgmLeft}, {VK_UP, bgmUp}, {VK_RIGHT, bgmRight}, {VK_DOWN, bgmDown}};
  const HWND focus = GetFocus();
  // Stays -1 when no button has the focus; the arrows are then left to the base.
  int focused = -1;
  for (int i = 0; i < int(FButtons.size()); ++i)
    if (FButtons[size_t(i)]->HandleAllocated() && FButtons[size_t(i)]->Handle() == focus) focused = i;
  for (const auto& [key, move] : moves) {
    if (Key != key || focused < 0) continue;
    std::vector<bool> enabled;
    for (TWinControl* button : FButtons) enabled.push_back(button->Enabled());
    const int target = ButtonGroupArrowTarget(move, focused, int(FButtons.size()), RowCount(), enabled);
    // Without a target the key is not consumed and goes on to the base's handling.
    if (target < 0) break;
    FButtons[size_t(target)]->SetFocus();
    // A zero key tells the caller that the arrow has been used up.
    Key = 0;
    return;
  }
  TcxCustomGroupBox::HandleEditKey(Key, Shift);
}

void TcxCustomButtonGroup::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENABLEDCHANGED:
    case CM_CURSORCHANGED:
      // The base handles the message first; SyncButtons then copies the group's enabled state and
      // cursor to the buttons.
      TcxCustomGroupBox::Dispatch(Message);
      if (!IsEditDestroying()) SyncButtons();
      return;
    default: TcxCustomGroupBox::Dispatch(Message); return;
  }
}

// --- Forwarders -----------------------------------------------------------------------------------
void TcxCustomButtonGroup::ButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  auto* button = static_cast<TControl*>(Sender);
  if (Button == mbLeft) FPressedButton = IndexOfButton(button);
  // Up only while MouseDown runs, so code called from it can tell that the press came from a
  // child. It is lowered on an exception too.
  FButtonMouseDown = true;
  try {
    // Child coordinates become group coordinates: a click at (5, 4) in a button placed at (20, 30)
    // arrives as (25, 34). The move, release and drag forwarders do the same.
    MouseDown(Button, Shift, X + button->Left(), Y + button->Top());
  } catch (...) {
    FButtonMouseDown = false;
    throw;
  }
  FButtonMouseDown = false;
}

void TcxCustomButtonGroup::ButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  auto* button = static_cast<TControl*>(Sender);
  MouseMove(Shift, X + button->Left(), Y + button->Top());
}

void TcxCustomButtonGroup::ButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  auto* button = static_cast<TControl*>(Sender);
  // Cleared before MouseUp, so the group's handlers no longer find a pressed button.
  if (Button == mbLeft) FPressedButton = -1;
  MouseUp(Button, Shift, X + button->Left(), Y + button->Top());
}

void TcxCustomButtonGroup::ButtonDragDrop(TObject* Sender, TObject* Source, int X, int Y) {
  auto* button = static_cast<TControl*>(Sender);
  DragDrop(Source, X + button->Left(), Y + button->Top());
}

void TcxCustomButtonGroup::ButtonDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                                          bool& Accept) {
  auto* button = static_cast<TControl*>(Sender);
  // Accept is passed on by reference, so the group's answer reaches the drag over the child.
  DragOver(Source, X + button->Left(), Y + button->Top(), State, Accept);
}

void TcxCustomButtonGroup::ButtonMouseWheel(TObject*, TShiftState, int, TPoint, bool& Handled) { Handled = false; }

// The key travels by reference through all three key forwarders: if the group's handler sets it to
// 0, the child sees it as consumed.
void TcxCustomButtonGroup::ButtonKeyDown(TObject*, uint16_t& Key, TShiftState Shift) { KeyDown(Key, Shift); }
void TcxCustomButtonGroup::ButtonKeyPress(TObject*, wchar_t& Key) { KeyPress(Key); }
void TcxCustomButtonGroup::ButtonKeyUp(TObject*, uint16_t& Key, TShiftState Shift) { KeyUp(Key, Shift); }
