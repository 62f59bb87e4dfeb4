// TcxCustomDropDownEdit and its properties: the popup made once and prepared
// before each opening, the keys, the drop-down button and the focus driving
// the protocol, and the events around opening and closing.
#include "cxDropDownEdit_control_win.h"

#include "cxMessages.h"

// --- View data ----------------------------------------------------------------------------------
void TcxCustomDropDownEditViewData::Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                              int AButtonCode, TShiftState AShift, TcxCustomEditViewInfo* AViewInfo,
                                              bool AIsMouseEvent) {
  // The inherited calculation runs first, so the two flags set below have the last word in this
  // method. The cast that follows is unchecked: AViewInfo has to be a text edit view info or a
  // descendant.
  inherited::Calculate(ACanvas, ABounds, P, AButtonCode, AShift, AViewInfo, AIsMouseEvent);
  auto* v = static_cast<TcxCustomTextEditViewInfo*>(AViewInfo);
  v->PopupOpen = PopupOpen;
  // The theme draws a focused fixed list its own way; an open list shows the chosen row itself.
  v->SelectionBarDrawn = TextProperties()->GetEditingStyle() == tesPickFromList && State.Focused &&
                         !v->Transparent && !PopupOpen && !(NativeStyle && CanUseThemes());
}

// The theme state applies only to a fixed list drawn by the visual styles; the rest is left to the
// inherited calculation.
int TcxCustomDropDownEditViewData::CalcNativeState() {
  if (!(NativeStyle && CanUseThemes()) || TextProperties()->GetEditingStyle() != tesPickFromList)
    return inherited::CalcNativeState();
  // The order of the tests is the priority: an enabled editor that is both open and hot gives 3,
  // and a disabled one gives 4 whatever else holds.
  return !State.Enabled ? 4 : PopupOpen ? 3 : Hot ? 2 : 1;
}

bool TcxCustomDropDownEditViewData::IsButtonDrawnPressed(int AButtonIndex) {
  auto* p = dynamic_cast<TcxCustomDropDownEditProperties*>(Properties);
  // Properties of another kind leave p null, and then no button is drawn pressed. Only the
  // drop-down button qualifies, so further buttons keep their normal look while the popup is open.
  return KeepPressed && (PopupOpen || HotAndOpen) && p && AButtonIndex == p->GetDropDownButtonIndex();
}

// --- Properties ---------------------------------------------------------------------------------
TcxCustomDropDownEditProperties::TcxCustomDropDownEditProperties(TPersistent* AOwner, TClass AKind)
    : TcxCustomMaskEditProperties(AOwner, AKind) {
  // FGlyphButtonIndex and GetDropDownButtonIndex() both default to 0, so they count on this button
  // being the first in the collection.
  Buttons()->Add()->SetKind(bkDown);
}

TcxEditButton* TcxCustomDropDownEditProperties::GlyphButton() const {
  TcxEditButtons* buttons = Buttons();
  // Index and collection are tested on each call because buttons can be removed later. With a
  // single button, index 0 finds it while -1 and 1 give null, and the glyph methods built on this
  // then do nothing or return null or false.
  return buttons && FGlyphButtonIndex >= 0 && FGlyphButtonIndex < buttons->Count() ? buttons->Items(FGlyphButtonIndex)
                                                                                  : nullptr;
}

TBitmap* TcxCustomDropDownEditProperties::ButtonGlyph() const {
  TcxEditButton* button = GlyphButton();
  return button ? button->Glyph() : nullptr;
}

bool TcxCustomDropDownEditProperties::IsButtonGlyphStored() const {
  TcxEditButton* button = GlyphButton();
  return button && button->HasGlyph();
}

void TcxCustomDropDownEditProperties::SetButtonGlyph(TBitmap* Value) {
  if (TcxEditButton* button = GlyphButton()) button->SetGlyph(Value);
}

void TcxCustomDropDownEditProperties::SetGlyphButtonIndex(int Value) {
  if (Value == FGlyphButtonIndex) return;
  // The old button has to be looked up before the index changes: from then on GlyphButton(), and
  // SetButtonGlyph() with it, means the new one.
  TcxEditButton* old = GlyphButton();
  BeginUpdate();
  try {
    FGlyphButtonIndex = Value;
    if (old && old->HasGlyph()) {
      // The new button gets the glyph before the old one is cleared, since old->Glyph() is the
      // source. Moving from 0 to 1, button 1 receives the picture and button 0 goes back to its
      // arrow.
      SetButtonGlyph(old->Glyph());
      old->SetGlyph(nullptr);
      if (old->Kind() == bkGlyph) old->SetKind(bkDown);
    }
  } catch (...) {
    // The error path has to balance BeginUpdate() as well, or change reports would stay held back.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TcxCustomDropDownEditProperties::UpdateGlyphButtonKind() {
  TcxEditButton* button = GlyphButton();
  if (!button) return;
  // Only the pair glyph and arrow is switched here. A button without a glyph whose kind is
  // something other than bkGlyph keeps that kind.
  if (button->HasGlyph()) button->SetKind(bkGlyph);
  else if (button->Kind() == bkGlyph) button->SetKind(bkDown);
}

void TcxCustomDropDownEditProperties::FirePropertiesChanged() {
  // A glyph loaded into the bitmap in place reaches here too: the kind follows it, silently.
  BeginUpdate();
  UpdateGlyphButtonKind();
  // Passing false ends the update without a report of its own, so setting the kind does not start
  // a second round from inside this one; the inherited call below does the reporting.
  EndUpdate(false);
  inherited::FirePropertiesChanged();
}

TClass TcxCustomDropDownEditProperties::GetPopupWindowClass() { return TcxCustomEditPopupWindow::StaticClass(); }

TClass TcxCustomDropDownEditProperties::GetContainerClass() { return TcxCustomDropDownEdit::StaticClass(); }

TcxCustomEditViewData* TcxCustomDropDownEditProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted,
                                                                       bool AFlag) {
  // GetViewDataClass() is static, so a plain call here would name this class's view data even for
  // a descendant. The class info of the actual object is asked first, and a kind that registered
  // another view data class goes on to the inherited factory.
  auto* info = dynamic_cast<const TcxEditPropertiesClassInfo*>(ClassType());
  if ((info ? info->GetViewDataClass() : GetViewDataClass()) == TcxCustomDropDownEditViewData::StaticClass())
    return new TcxCustomDropDownEditViewData(this, AStyle, AIsHosted);
  return inherited::CreateViewData(AStyle, AIsHosted, AFlag);
}

void TcxCustomDropDownEditProperties::SetPopupMinHeight(int Value) {
  // The value is normalized before the comparison, so an input that comes down to the present
  // minimum counts as no change.
  Value = NormalizePopupMinSize(Value);
  if (Value == FPopupMinHeight) return;
  FPopupMinHeight = Value;
  // The stored height is passed through its own setter again to bring it in line with the new
  // minimum. That setter reports nothing, so Changed() below is the one report for both fields.
  SetPopupHeight(FPopupHeight);
  Changed();
}

void TcxCustomDropDownEditProperties::SetPopupMinWidth(int Value) {
  Value = NormalizePopupMinSize(Value);
  if (Value == FPopupMinWidth) return;
  FPopupMinWidth = Value;
  // As with the height, the stored width is fitted again to the minimum that has just changed.
  SetPopupWidth(FPopupWidth);
  Changed();
}

void TcxCustomDropDownEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomDropDownEditProperties*>(Source);
  // A source that is not a drop-down kind has none of the fields below, so only the inherited part
  // is copied.
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Many setters below call Changed(); the update block gathers their reports until the copy is
  // complete.
  BeginUpdate();
  try {
    inherited::Assign(Source);
    SetImmediateDropDown(source->FImmediateDropDown);
    SetImmediatePopup(source->FImmediatePopup);
    SetPopupAlignment(source->FPopupAlignment);
    SetPopupAutoSize(source->FPopupAutoSize);
    SetPopupClientEdge(source->FPopupClientEdge);
    // The minimums go before the sizes, because SetPopupHeight() and SetPopupWidth() fit their
    // value to the minimum in force. In the other order the copied sizes would be measured against
    // this object's old minimums.
    SetPopupMinHeight(source->FPopupMinHeight);
    SetPopupMinWidth(source->FPopupMinWidth);
    SetPopupHeight(source->FPopupHeight);
    SetPopupWidth(source->FPopupWidth);
    SetPopupSizeable(source->FPopupSizeable);
    SetPopupSysPanelStyle(source->FPopupSysPanelStyle);
    SetPostPopupValueOnTab(source->FPostPopupValueOnTab);
    // The field is written directly: SetGlyphButtonIndex() would carry the glyph from the old
    // button to the new one and clear the old.
    FGlyphButtonIndex = source->FGlyphButtonIndex;
    PopupDirection = source->PopupDirection;
    PopupVertAlignment = source->PopupVertAlignment;
    OnCloseQuery = source->OnCloseQuery;
    OnCloseUp = source->OnCloseUp;
    OnInitPopup = source->OnInitPopup;
    OnPopup = source->OnPopup;
    OnFinalizePopup = source->OnFinalizePopup;
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// --- Editor -------------------------------------------------------------------------------------
namespace {

// The editor's own properties first, then the repository item's.
template <class E, class... A>
void FireBoth(TcxCustomDropDownEdit* AEdit, TcxCustomDropDownEditProperties* AOwn, E TcxCustomDropDownEditProperties::*AEvent,
              A&&... AArgs) {
  // The arguments are passed on as plain lvalues and not forwarded, because two handlers may
  // receive them in turn. With OnCloseQuery both work on the same CanClose, so the second handler
  // sees, and can change, the answer of the first.
  if (AOwn->*AEvent) (AOwn->*AEvent)(AEdit, AArgs...);
  if (TcxEditRepositoryItem* item = AEdit->RepositoryItem())
    if (auto* p = dynamic_cast<TcxCustomDropDownEditProperties*>(item->Properties()))
      if (p->*AEvent) (p->*AEvent)(AEdit, AArgs...);
}

TcxPopupAlignHorz ToAlignHorz(TAlignment AAlignment) {
  if (AAlignment == taCenter) return pahCenter;
  return AAlignment == taRightJustify ? pahRight : pahLeft;
}

}  // namespace

TcxCustomDropDownEdit::TcxCustomDropDownEdit(TComponent* AOwner, TClass APropertiesClass)
    : TcxCustomDropDownEdit(AOwner, APropertiesClass, TcxCustomDropDownInnerEdit::StaticClass()) {}

TcxCustomDropDownEdit::TcxCustomDropDownEdit(TComponent* AOwner, TClass APropertiesClass, TClass AInnerEditClass)
    : TcxCustomMaskEdit(AOwner, APropertiesClass, AInnerEditClass) {
  // The order matters: the protocol is given the popup window, so the window has to exist first.
  FPopupWindow = CreatePopupWindow();
  FProtocol = std::make_unique<TcxDropDownPopupProtocol>(FPopupWindow, this);
  FPopupWindow->OnCloseQuery = TCloseQueryEvent(this, &TcxCustomDropDownEdit::PopupCloseQuery);
  // The popup's panel and frame follow the editor's look.
  if (TcxLookAndFeel* lf = FPopupWindow->Style()->LookAndFeel()) lf->SetMaster(Style()->LookAndFeel());
  // Its constructor reads the editor's style and view info at once, so it is made in this body,
  // after the base editor has been constructed.
  FPopupControlsLookAndFeel = std::make_unique<TcxEditPopupControlLookAndFeel>(this);
  FPopupControlsLookAndFeel->OnChanged =
      TcxLookAndFeelChangedEvent(this, &TcxCustomDropDownEdit::PopupLookAndFeelChanged);
}

TcxCustomDropDownEdit::~TcxCustomDropDownEdit() {
  // The protocol goes before the popup window it was given. With FProtocol null, IsPopupOpen()
  // answers false to calls made while the base classes are being destroyed.
  FProtocol.reset();
  FPopupControlsLookAndFeel.reset();
  delete FPopupWindow;
  FPopupWindow = nullptr;
}

void TcxCustomDropDownEdit::BeforeDestruction() {
  // A show still waiting ends the opening; an open popup closes without a value.
  if (FProtocol) {
    // This is done here and not in the destructor, because the overrides of descendants can no
    // longer be reached from there. The waiting show is dropped first, so it cannot bring the
    // popup up again after the close.
    FProtocol->DiscardPendingPopup();
    if (IsPopupVisible(FPopupWindow)) FPopupWindow->CloseUp();
  }
  inherited::BeforeDestruction();
}

// Made in the constructor, where the kind's own override is not reached yet:
// the properties, complete by then, name the class.
TcxCustomEditPopupWindow* TcxCustomDropDownEdit::CreatePopupWindow() {
  auto* properties = dynamic_cast<TcxCustomDropDownEditProperties*>(Properties());
  TClass popupClass = properties ? properties->GetPopupWindowClass() : nullptr;
  // Without properties, or when they name the base class, the plain popup window below is made.
  if (popupClass && popupClass != TcxCustomEditPopupWindow::StaticClass())
    if (auto* popup = dynamic_cast<TcxCustomEditPopupWindow*>(popupClass->Create(this))) return popup;
  return new TcxCustomEditPopupWindow(this);
}

void TcxCustomDropDownEdit::Initialize() { inherited::Initialize(); }

TcxEditPopupControlLookAndFeel::TcxEditPopupControlLookAndFeel(TcxCustomDropDownEdit* AEdit)
    : TcxLookAndFeel(AEdit), FEdit(AEdit) {
  // The base Refresh() is named explicitly, since this class's own would compare against fields
  // not filled yet. The values stored below are the starting point, so the first later Refresh()
  // reports only real differences.
  TcxLookAndFeel::Refresh();
  FReportedKind = Kind();
  FReportedNativeStyle = NativeStyle();
  FReportedSkinName = SkinName();
}

TcxLookAndFeelKind TcxEditPopupControlLookAndFeel::GetEffectiveKind() const {
  TcxLookAndFeel* lf = FEdit->Style()->LookAndFeel();
  return lf ? lf->Kind() : TcxLookAndFeel::GetEffectiveKind();
}

bool TcxEditPopupControlLookAndFeel::GetEffectiveNativeStyle() const {
  // The view info comes before the style, because it holds the native style the editor is actually
  // drawn with. Before there is a view info the style's setting has to do.
  if (TcxCustomEditViewInfo* info = FEdit->EditViewInfo()) return info->NativeStyle;
  TcxLookAndFeel* lf = FEdit->Style()->LookAndFeel();
  return lf ? lf->NativeStyle() : TcxLookAndFeel::GetEffectiveNativeStyle();
}

String TcxEditPopupControlLookAndFeel::GetEffectiveSkinName() const {
  TcxLookAndFeel* lf = FEdit->Style()->LookAndFeel();
  return lf ? lf->SkinName() : TcxLookAndFeel::GetEffectiveSkinName();
}

void TcxEditPopupControlLookAndFeel::Refresh() {
  // The present values are compared with those last reported, not with the previous call. If only
  // the native style went from false to true, the set holds lfvNativeStyle alone and followers
  // need not redo the rest.
  TcxLookAndFeelValues changed;
  if (GetEffectiveKind() != FReportedKind) changed.Include(lfvKind);
  if (GetEffectiveNativeStyle() != FReportedNativeStyle) changed.Include(lfvNativeStyle);
  if (GetEffectiveSkinName() != FReportedSkinName) changed.Include(lfvSkinName);
  if (changed.Empty()) return;
  Changed(changed);
  // The reported values move on only after Changed() has returned: if a follower throws, the
  // difference is still there for the next Refresh().
  FReportedKind = Kind();
  FReportedNativeStyle = NativeStyle();
  FReportedSkinName = SkinName();
}

// The protocol is null until the constructor body creates it and again once the destructor has
// released it; both count as closed.
bool TcxCustomDropDownEdit::IsPopupOpen() { return FProtocol && FProtocol->IsPopupOpen(); }

void TcxCustomDropDownEdit::SetDroppedDown(bool Value) { FProtocol->SetDroppedDown(Value); }

// An open popup counts as focus, even when the keyboard focus has moved to a control inside it.
// The paste and mouse handling below rely on this.
bool TcxCustomDropDownEdit::Focused() { return IsPopupOpen() || inherited::Focused(); }

TcxEditCloseUpReason TcxCustomDropDownEdit::FirstCloseReason() const { return FProtocol->State().FirstCloseReason(); }

void TcxCustomDropDownEdit::CloseUp(TcxEditCloseUpReason AReason) { FProtocol->CloseUp(AReason); }

void TcxCustomDropDownEdit::DropDown() { FProtocol->DropDown(); }

void TcxCustomDropDownEdit::DoInitPopup() { FProtocol->DoInitPopup(); }

void TcxCustomDropDownEdit::DoFinalizePopup() { FProtocol->DoFinalizePopup(); }

void TcxCustomDropDownEdit::DoPopup() { FireBoth(this, ActiveDropDownProperties(), &TcxCustomDropDownEditProperties::OnPopup); }

void TcxCustomDropDownEdit::DoClosePopup(TcxEditCloseUpReason AReason) {
  const int reason = AReason;
  // OnClosePopup is reached without a cast to the drop-down properties, unlike the events sent
  // through FireBoth(), so a repository item of another edit kind gets it too.
  if (Properties()->OnClosePopup) Properties()->OnClosePopup(this, reason);
  if (TcxEditRepositoryItem* item = RepositoryItem())
    if (item->Properties()->OnClosePopup) item->Properties()->OnClosePopup(this, reason);
}

void TcxCustomDropDownEdit::DoCloseUp() {
  // The reason comes from the protocol's state, so OnClosePopup reports the first reason of this
  // closing. It fires ahead of OnCloseUp.
  DoClosePopup(FirstCloseReason());
  FireBoth(this, ActiveDropDownProperties(), &TcxCustomDropDownEditProperties::OnCloseUp);
}

TWinControl* TcxCustomDropDownEdit::GetPopupFocusedControl() { return InnerControl(); }

void TcxCustomDropDownEdit::SetupPopupClient(const TRect& R) {
  if (IcxTextEditLookupData* lookup = GetLookupData()) lookup->SetListBounds(R);
}

void TcxCustomDropDownEdit::StyleChanged(TObject* Sender) {
  inherited::StyleChanged(Sender);
  // A style change may arrive from the base constructor, before this object exists.
  if (FPopupControlsLookAndFeel) FPopupControlsLookAndFeel->Refresh();
}

void TcxCustomDropDownEdit::InitializeLookupPopup() {
  // The view info knows the native style in force by now.
  FPopupControlsLookAndFeel->Refresh();
  IcxTextEditLookupData* lookup = GetLookupData();
  if (lookup && !ComponentState().Contains(csDesigning) && ActiveTextProperties()->PopupHasLookupList()) lookup->PrepareList(FPopupWindow);
}

bool TcxCustomDropDownEdit::CanResizePopupClient(TSize& AClientSize, const TSize& AMaxClientSize) {
  IcxTextEditLookupData* lookup = GetLookupData();
  if (!lookup || !ActiveTextProperties()->PopupHasLookupList()) return true;
  // A kind without a lookup list accepts any size above; here the list may adjust AClientSize or
  // refuse it. The height limit is passed ahead of the width limit.
  return lookup->CanResizeList(AClientSize, AMaxClientSize.cy, AMaxClientSize.cx);
}

void TcxCustomDropDownEdit::TakeValueFromPopup(TcxEditCloseUpReason) {
  // The close reason plays no part here; a kind that does not use lookup data leaves the editor's
  // value alone.
  if (ActiveTextProperties()->UseLookupData()) ChooseLookupItem();
}

void TcxCustomDropDownEdit::ChooseLookupItem() {
  IcxTextEditLookupData* lookup = GetLookupData();
  if (!lookup) return;
  const Variant oldKey = lookup->ReadKey();
  // Click is locked while the list sets the item, so that the key comparison below decides whether
  // it fires. The lock is released on the error path too.
  LockClick(true);
  try {
    lookup->ChooseListItem();
  } catch (...) {
    LockClick(false);
    throw;
  }
  LockClick(false);
  const Variant key = lookup->ReadKey();
  // Nulls are compared first so that AsInteger() is read only from two real keys. Null to 2 and 2
  // to 5 count as a change; null to null and 2 to 2 do not, and then neither the modified mark nor
  // Click follows.
  if (key.IsNull() != oldKey.IsNull() || (!key.IsNull() && key.AsInteger() != oldKey.AsInteger()))
    SetModifiedAndClick();
}

bool TcxCustomDropDownEdit::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  IcxTextEditLookupData* lookup = GetLookupData();
  // False leaves the wheel to others; it is claimed only when there is an open, filled list to
  // scroll.
  if (!IsLookupListShown(true) || !IsPopupOpen() || !ActiveTextProperties()->UseLookupData() || !lookup ||
      lookup->IsEmpty())
    return false;
  if (TcxCustomEditListBox* list = lookup->GetListControl(); list && list->HandleAllocated()) {
    // The cast through short keeps the direction in the high word: -120 becomes 0xFF88 and 120
    // becomes 0x0078. The low word is 0, so the list is told of no pressed keys or buttons.
    const WPARAM wp = MAKEWPARAM(0, WORD(short(WheelDelta)));
    SendMessageW(list->Handle(), WM_MOUSEWHEEL, wp, MAKELPARAM(MousePos.X, MousePos.Y));
  }
  // The wheel counts as used even if the list has no window yet, so nothing behind the popup
  // scrolls instead.
  return true;
}

void TcxCustomDropDownEdit::PasteFromClipboard() {
  if (!Focused()) {
    inherited::PasteFromClipboard();
    return;
  }
  // The old text is kept because only a paste that really changed it may open the popup.
  const String before = Text();
  inherited::PasteFromClipboard();
  if (TextsEqual(before, Text(), false) || !ActiveDropDownProperties()->ImmediateDropDown() || IsPopupOpen())
    return;
  SetDroppedDown(true);
  // The search for the item is posted, not called, so it runs from the message loop after this
  // paste has finished. Dispatch() below receives it.
  if (ActiveTextProperties()->UseLookupData() && HandleAllocated())
    PostMessageW(Handle(), CXM_DROPDOWNSYNCITEM, 0, 0);
}

void TcxCustomDropDownInnerEdit::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_HINTSHOW)
    if (auto* edit = dynamic_cast<TcxCustomDropDownEdit*>(Parent()); edit && edit->IsPopupOpen()) {
      // In the VCL a nonzero result to CM_HINTSHOW cancels the hint; without the early return the
      // inherited handling could still show it.
      Message.Result = 1;
      return;
    }
  inherited::Dispatch(Message);
}

void TcxCustomDropDownEdit::Dispatch(TMessage& Message) {
  // A hint would lie over the open popup.
  if (Message.Msg == CM_HINTSHOW && IsPopupOpen()) {
    Message.Result = 1;
    return;
  }
  if (Message.Msg != CXM_DROPDOWNSYNCITEM) {
    inherited::Dispatch(Message);
    return;
  }
  IcxTextEditLookupData* lookup = GetLookupData();
  // The message was posted, so the popup may have closed before it arrived; the item is then left
  // as it is.
  if (!lookup || !IsPopupOpen()) return;
  const Variant oldKey = lookup->ReadKey();
  LockClick(true);
  try {
    lookup->SyncItemIndex();
  } catch (...) {
    LockClick(false);
    throw;
  }
  LockClick(false);
  const Variant key = lookup->ReadKey();
  // The same test as in ChooseLookupItem(): Click follows only when finding the item again gave a
  // different key.
  if (key.IsNull() != oldKey.IsNull() || (!key.IsNull() && key.AsInteger() != oldKey.AsInteger()))
    SetModifiedAndClick();
}

TRect TcxCustomDropDownEdit::GetPopupOwnerBounds() {
  TRect r;
  GetHotZoneRect(r);
  if (EditViewInfo()->Shadow) r.Right += cxEditPopupShadowWidth;
  // Left() and Top() move the rectangle from the editor's own coordinates to its parent's. A hot
  // zone from 0 to 100 in an editor at Left 20 gives 20 to 120, plus the shadow's width when there
  // is one.
  return OffsetRectBy(r, Left(), Top());
}

void TcxCustomDropDownEdit::InitializePopupWindow() {
  TcxCustomDropDownEditProperties* p = ActiveDropDownProperties();
  TcxCustomEditPopupWindow* w = FPopupWindow;
  w->OwnerParent = Parent();
  w->Direction = p->PopupDirection;
  w->AlignHorz = ToAlignHorz(p->PopupAlignment());
  w->AlignVert = p->PopupVertAlignment;
  w->SetClientEdge(p->PopupClientEdge());
  w->MinHeight = p->PopupMinHeight();
  w->MinWidth = p->PopupMinWidth();
  w->SetPopupAutoSize(p->PopupAutoSize());
  w->SetSizeable(p->PopupSizeable());
  w->SetSysPanelVisible(p->PopupSysPanelStyle());
  // A host keeps the size its cell's popup was given; a standalone editor keeps it in the properties.
  const bool hostSized = IsHosted() && FHostData && p->PopupSizeable();
  // SavePopupSize() tests the same conditions, so a size is read back from the place it was
  // stored. A hosted editor whose popup is not sizeable takes the size from its properties.
  w->PopupWidth = hostSized ? FHostData->Width : p->PopupWidth();
  w->PopupHeight = hostSized ? FHostData->Height : p->PopupHeight();
  w->SetCloseButton(static_cast<TcxCustomEditStyle*>(Style())->PopupCloseButton());
  // Border, native style and shadow come from the view info, so the popup matches the editor as it
  // is drawn at the moment.
  TcxCustomEditViewInfo* info = EditViewInfo();
  w->SetBorderStyle(info->PopupBorderStyle);
  w->SetNativeStyle(info->NativeStyle);
  w->SetShadow(info->Shadow);
}

// Each step uses the one before: the list and the settings come first, then the size measured from
// them, then the position, and last the content placed in the finished window. PropertiesChanged()
// runs the whole sequence again on an open popup.
void TcxCustomDropDownEdit::PreparePopupWindow() {
  TcxCustomEditPopupWindow* w = FPopupWindow;
  w->SetTopLevelMode(ActiveDropDownProperties()->PopupTakesFocus());
  InitializeLookupPopup();
  InitializePopupWindow();
  TPoint p;
  // The lock covers the calculation only and is released even on an exception; SetBounds() then
  // applies the final position and size in one step.
  w->PositioningLock = true;
  try {
    w->CalculateSize();
    w->CalcPosition(p);
    w->CorrectBoundsToWorkArea(p);
  } catch (...) {
    w->PositioningLock = false;
    throw;
  }
  w->PositioningLock = false;
  w->SetBounds(p.X, p.Y, w->Width(), w->Height());
  w->Recalculate();
  // ClientRect is read only after Recalculate(), since it depends on the bounds just set.
  SetupPopupClient(w->EditViewInfo()->ClientRect);
  w->UpdateWindowRegion();
  // The popup is as see-through as the form it drops from.
  if (TCustomForm* form = GetParentForm(this)) {
    w->SetAlphaBlend(form->AlphaBlend());
    w->SetAlphaBlendValue(form->AlphaBlendValue());
    w->SetTransparentColor(form->TransparentColor());
    w->SetTransparentColorValue(form->TransparentColorValue());
  }
}

void TcxCustomDropDownEdit::SavePopupSize() {
  TcxCustomDropDownEditProperties* p = ActiveDropDownProperties();
  if (!p->PopupSizeable()) return;
  if (IsHosted() && FHostData) {
    FHostData->SizeRemembered = true;
    FHostData->Width = FPopupWindow->Width();
    FHostData->Height = FPopupWindow->Height();
    return;
  }
  // These setters report no change. Otherwise storing the size could lead through
  // PropertiesChanged() back to preparing the popup.
  p->SetPopupWidth(FPopupWindow->Width());
  p->SetPopupHeight(FPopupWindow->Height());
}

void TcxCustomDropDownEdit::InitializeEditData() {
  if (!FHostData) return;
  // The host's data starts from the sizes in the properties, because InitializePopupWindow() takes
  // Width and Height from it for a sizeable popup even before the user has dragged one.
  FHostData->SizeRemembered = false;
  FHostData->Width = ActiveDropDownProperties()->PopupWidth();
  FHostData->Height = ActiveDropDownProperties()->PopupHeight();
}

bool TcxCustomDropDownEdit::Activate(TcxCustomEditData*& AEditData) {
  if (!AEditData) AEditData = new TcxCustomDropDownEditData(this);
  // This is set before the inherited call, so anything run during activation already finds the
  // host's data. Data of another type gives null, and sizes then come from the properties.
  FHostData = dynamic_cast<TcxCustomDropDownEditData*>(AEditData);
  const bool result = inherited::Activate(AEditData);
  // A remembered size counts only while the popup is still sizeable; the host may have changed
  // that since the last activation.
  FUserResized = FHostData && FHostData->SizeRemembered && ActiveDropDownProperties()->PopupSizeable();
  // The immediate opening comes last, when the editor is active and the host's size is in place.
  if (ActiveDropDownProperties()->ImmediatePopup() && CanDropDown()) DropDown();
  return result;
}

bool TcxCustomDropDownEdit::CanDeferItemsChange() {
  return inherited::CanDeferItemsChange() && FProtocol && !FProtocol->State().Initialized();
}

void TcxCustomDropDownEdit::InitPopupHooks() {
  // The list about to be prepared is measured from everything its items changed.
  FlushItemsChange();
  // The event fires before the lookup data starts its own preparation, so what a handler changes
  // in the items is there when the list is set up.
  FireBoth(this, ActiveDropDownProperties(), &TcxCustomDropDownEditProperties::OnInitPopup);
  if (IcxTextEditLookupData* lookup = GetLookupData(); lookup && ActiveTextProperties()->UseLookupData())
    lookup->InitPopup();
}

void TcxCustomDropDownEdit::PopupShownHooks() {
  RefreshViewStateAtCursor(this, false);
  // The popup's layout is calculated again now that it is shown, and the content is fitted to it
  // before OnPopup fires, so handlers find it in its final place.
  FPopupWindow->CalculateViewInfo();
  SetupPopupClient(FPopupWindow->EditViewInfo()->ClientRect);
  DoPopup();
  UpdateDrawValue();
}

void TcxCustomDropDownEdit::TakePopupValue(TcxEditCloseUpReason AReason) {
  TakeValueFromPopup(AReason);
  TcxCustomDropDownEditProperties* p = ActiveDropDownProperties();
  // Posting follows the taking of the value, as only then is there something new to post. A kind
  // that needs more steps first can hold this back through DelaysImmediatePost().
  if (!p->DelaysImmediatePost() && p->ImmediatePost() && HasValueToPost()) PostEditValue(true);
}

void TcxCustomDropDownEdit::FinalizePopupHooks() {
  // During destruction the lookup data is left alone, but OnFinalizePopup still fires.
  if (IcxTextEditLookupData* lookup = GetLookupData();
      lookup && ActiveTextProperties()->UseLookupData() && !ComponentState().Contains(csDestroying))
    lookup->FinalizePopup();
  FireBoth(this, ActiveDropDownProperties(), &TcxCustomDropDownEditProperties::OnFinalizePopup);
}

void TcxCustomDropDownEdit::CloseUpHooks(TcxEditCloseUpReason) {
  // A press outside closed it: the same press on the drop-down button opens nothing.
  FClosedAtMessageTime = GetMessageTime();
  // The view state is refreshed before the events, so that handlers find the editor already drawn
  // as closed, and again after them for whatever they changed.
  RefreshViewStateAtCursor(this, false);
  DoCloseUp();
  RefreshViewStateAtCursor(this, false);
}

void TcxCustomDropDownEdit::PopupCloseQuery(TObject*, bool& CanClose) {
  FireBoth(this, ActiveDropDownProperties(), &TcxCustomDropDownEditProperties::OnCloseQuery, CanClose);
}

void TcxCustomDropDownEdit::HandleEditKey(uint16_t& Key, TShiftState Shift) {
  // DoEditing may fire the editing event: asked only for an Enter that closes the popup.
  const bool editingAllowed = (IsPopupOpen() && Key == VK_RETURN) ? DoEditing() : true;
  // HandleKey() takes Key by reference and may change it, so the test below uses this copy.
  const uint16_t key = Key;
  if (FProtocol->HandleKey(Key, Shift, editingAllowed)) {
    // The popup had the key: its character must not reach the text as well.
    if (key == VK_RETURN || key == VK_ESCAPE) SetSwallowNextEnterEsc(true);
    Key = 0;
    return;
  }
  inherited::HandleEditKey(Key, Shift);
}

void TcxCustomDropDownEdit::DoEditKeyPress(wchar_t& Key) {
  TcxCustomDropDownEditProperties* p = ActiveDropDownProperties();
  // Characters below 32, such as Backspace (8) and Enter (13), do not open the popup.
  if (Key >= 32 && p->ImmediateDropDown() && !IsPopupOpen()) SetDroppedDown(true);
  // When the popup's own control takes the focus, the character that opened it goes there, so the
  // first letter typed is not lost. Enter stays with the editor.
  if (p->PopupTakesFocus() && Key != L'\r' && CanDropDown() && FPopupWindow->FocusedControl) {
    FProtocol->PostChar(Key);
    Key = 0;
    return;
  }
  inherited::DoEditKeyPress(Key);
}

void TcxCustomDropDownEdit::DoButtonDown(int AButtonIndex) {
  inherited::DoButtonDown(AButtonIndex);
  if (AButtonIndex != ActiveDropDownProperties()->GetDropDownButtonIndex()) return;
  // The button closes an open popup and otherwise opens it, unless the popup was closed by this
  // same press. If the closing was stamped 5000, the press still being handled also reads 5000 and
  // opens nothing; a later one at 5200 does.
  if (IsPopupOpen()) CloseUp(crUnknown);
  else if (GetMessageTime() != FClosedAtMessageTime) SetDroppedDown(true);
}

void TcxCustomDropDownEdit::HandleTabLeave(TShiftState Shift) {
  // The popup closes with crTab before the inherited step leaves the editor, ahead of the
  // crUnknown close in DoExit().
  if (IsPopupOpen() && ActiveDropDownProperties()->PostPopupValueOnTab()) CloseUp(crTab);
  inherited::HandleTabLeave(Shift);
}

bool TcxCustomDropDownEdit::TakesTabKey() {
  // Tab is claimed while the popup is open so that it reaches HandleTabLeave() above, where the
  // popup is closed for it.
  return inherited::TakesTabKey() || (IsPopupOpen() && ActiveDropDownProperties()->PostPopupValueOnTab());
}

void TcxCustomDropDownEdit::PropertiesChanged(TObject* Sender) {
  if (!ActiveDropDownProperties()->PopupSizeable()) FUserResized = false;
  // An open popup is laid out again at once, so a changed size, alignment or border shows without
  // reopening it.
  if (IsPopupOpen()) PreparePopupWindow();
  inherited::PropertiesChanged(Sender);
}

bool TcxCustomDropDownEdit::Deactivate() {
  if (IsPopupOpen()) CloseUp(crUnknown);
  // This is written before the inherited call, while FHostData is sure to be set. The size itself
  // was stored by SavePopupSize().
  if (FHostData) FHostData->SizeRemembered = FUserResized;
  const bool accepted = inherited::Deactivate();
  // A refused deactivation leaves the editor with the same host, so the pointer is dropped only
  // once it is accepted.
  if (accepted) FHostData = nullptr;
  if (FProtocol) FProtocol->DiscardPendingPopup();
  return accepted;
}

void TcxCustomDropDownEdit::DoExit() {
  CloseUp(crUnknown);
  inherited::DoExit();
}

void TcxCustomDropDownEdit::InitializeViewData(TcxCustomEditViewData* AViewData) {
  inherited::InitializeViewData(AViewData);
  if (auto* data = dynamic_cast<TcxCustomDropDownEditViewData*>(AViewData)) {
    data->PopupOpen = IsPopupOpen();
    // Native themes draw the button pressed while open even when the properties do not ask for it.
    data->KeepPressed = ActiveDropDownProperties()->KeepPressed || (UsesNativeTheme() && AreThemesEnabled());
  }
}

void TcxCustomDropDownEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Closed by this very press (above, or by the hooks): it stays closed.
  const bool wasOpen = IsPopupOpen();
  const LONG pressTime = GetMessageTime();
  inherited::MouseDown(Button, Shift, X, Y);
  if (wasOpen) {
    // A negative PressedButton means the press missed the buttons; a press on one was already
    // dealt with in DoButtonDown().
    if (IsPopupOpen() && EditViewInfo()->PressedButton < 0) CloseUp(crUnknown);
    return;
  }
  if (pressTime == FClosedAtMessageTime) return;
  // Only a left press inside the text area of a focused editor opens the popup, and not if the
  // inherited handling has opened it already.
  if (ActiveDropDownProperties()->DropDownOnClick() && Button == mbLeft &&
      PointInRect(EditViewInfo()->ClientRect, TPoint{X, Y}) && !IsPopupOpen() && Focused())
    SetDroppedDown(true);
}

void TcxCustomDropDownEdit::DestroyWnd() {
  if (FProtocol) {
    // The popup is closed and finalized while the editor still has its window. This also runs when
    // the VCL recreates the window, so an open popup does not survive that.
    CloseUp(crUnknown);
    DoFinalizePopup();
  }
  inherited::DestroyWnd();
}
