// TcxRadioGroup: items with values, the item index and the value, the
// buttons that only the group may check, and the load order of ItemIndex.
#include <algorithm>

#include "cxEditPaintUtils.h"
#include "cxRadioGroup_win.h"
#include "cxVariants.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"

namespace {

// Sets a flag for the life of a scope, also through an exception.
struct TFlagScope {
  bool& Flag;
  // Kept so that a nested scope puts back true instead of clearing the flag: if CheckButton is
  // entered again from within itself, FChecking stays set until the outermost call ends.
  bool Saved;
  explicit TFlagScope(bool& AFlag) : Flag(AFlag), Saved(AFlag) { Flag = true; }
  ~TFlagScope() { Flag = Saved; }
};

}  // namespace

// --- Items --------------------------------------------------------------------------------------
void TcxRadioGroupItem::Assign(TPersistent* Source) {
  // Written straight to the field, so the value itself raises no ItemChanged here, and before the
  // base call, so that any notice the base sends finds the new value in place. A source of another
  // class leaves the value alone.
  if (auto* item = dynamic_cast<TcxRadioGroupItem*>(Source)) FValue = item->FValue;
  TcxButtonGroupItem::Assign(Source);
}

void TcxRadioGroupItem::SetValue(const Variant& Value) {
  if (VariantsEqualStrict(FValue, Value)) return;
  FValue = Value;
  // An item outside such a collection has nobody to tell and just keeps the value.
  if (auto* items = dynamic_cast<TcxButtonGroupItems*>(Collection())) items->ItemChanged(this, bgioChanged);
}

void TcxRadioGroupItem::DefineProperties(TFiler* Filer) {
  TcxButtonGroupItem::DefineProperties(Filer);
  // The value is a Variant streamed through its own reader and writer. A Null value writes
  // nothing: Null is the state in which the item's caption serves as its value.
  Filer->DefineProperty(L"Value", TReaderProc(this, &TcxRadioGroupItem::ReadValue),
                        TWriterProc(this, &TcxRadioGroupItem::WriteValue), !FValue.IsNull());
}

// --- Properties -----------------------------------------------------------------------------------
TcxCustomRadioGroupProperties::TcxCustomRadioGroupProperties(TPersistent* AOwner)
    : TcxCustomButtonGroupProperties(AOwner) {
  // The items are made here because a virtual call made during the base constructor would not yet
  // reach this class's CreateItems.
  MakeItems();
  // IsDefaultCaptionStored compares with the same resource string, so a caption nobody changed is
  // not reported as stored.
  FDefaultCaption = ResolveResourceString(&cxSRadioGroupDefaultCaption);
}

TClass TcxCustomRadioGroupProperties::GetContainerClass() { return TcxRadioGroup::StaticClass(); }
TClass TcxCustomRadioGroupProperties::GetViewDataClass() { return TcxCustomRadioGroupViewData::StaticClass(); }
TClass TcxCustomRadioGroupProperties::GetViewInfoClass() { return TcxCustomRadioGroupViewInfo::StaticClass(); }

TcxCustomEditViewData* TcxCustomRadioGroupProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted, bool) {
  return new TcxCustomRadioGroupViewData(this, AStyle, AIsHosted);
}

// --- View -------------------------------------------------------------------------------------------
TcxButtonGroupMetrics RadioGroupButtonMetrics(TcxLookAndFeel* ALookAndFeel, bool AHosted) {
  // Native metrics need both the look's wish and a usable button theme. Calculate, CalcEditSize
  // and GetButtonMetrics all take their numbers from here, which keeps painted copies, the
  // automatic size and the real buttons in step. A standalone group, for instance, gets caption
  // margins of 1 and 5 when native and 3 and 7 otherwise.
  const bool native = ALookAndFeel->NativeStyle() && CanUseThemeKind(totButton);
  TcxButtonGroupMetrics m;
  m.CaptionLeftMargin = native ? 1 : 3;
  m.MeasureWidthCorrection = AHosted ? -5 : -6;
  m.CaptionRightMargin = native ? 5 : 7;
  m.AutoWidthAddition = AHosted ? 1 : 6;
  m.LeftOffset = AHosted ? 1 : 6;
  m.LayoutWidthCorrection = AHosted ? -2 : -6;
  m.ColumnSpacing = 0;
  const TSize glyph = ALookAndFeel->Painter()->GetRadioGlyphSize();
  m.GlyphWidth = glyph.cx;
  m.GlyphHeight = glyph.cy;
  return m;
}

// The base lays out the box first. Then the state that InitializeViewData put into this object is
// copied to the view info, and one button view info is built for each item, in item order, so that
// a button's Index is also its item index.
void TcxCustomRadioGroupViewData::Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                            int AButtonCode, TShiftState AShift, TcxCustomEditViewInfo* AViewInfo,
                                            bool AIsMouseEvent) {
  TcxGroupBoxViewData::Calculate(ACanvas, ABounds, P, AButtonCode, AShift, AViewInfo, AIsMouseEvent);
  auto* v = static_cast<TcxCustomRadioGroupViewInfo*>(AViewInfo);
  v->ItemIndex = ItemIndex;
  v->FocusedButton = FocusedButton;
  v->DataBoundCopy = DataBoundCopy;
  v->PaintingCopy = PaintingCopy;
  v->PaintsButtons = PaintsButtons && Box;
  TcxRadioGroupItems* items = static_cast<TcxCustomRadioGroupProperties*>(Properties)->Items();
  const int count = items->Count();
  // Leaving here when there are no items also means that the row and column arithmetic below works
  // with at least one item.
  if (!v->PaintsButtons || count == 0) return;
  TcxLookAndFeel* lookAndFeel = Style->LookAndFeel();
  const bool native = lookAndFeel->NativeStyle() && CanUseThemeKind(totButton);
  const TcxButtonGroupMetrics m = RadioGroupButtonMetrics(lookAndFeel, IsHosted);
  const int columns = static_cast<TcxCustomRadioGroupProperties*>(Properties)->GetColumnCount();
  const int rows = GetButtonGroupRowCount(count, columns);
  const std::vector<TRect> rects = CalcButtonGroupButtonRects(ABounds, GetClientExtent(), count, columns, rows, m);
  v->GlyphSize = TSize{m.GlyphWidth, m.GlyphHeight};
  v->ButtonAlignment = taRightJustify;
  v->CaptionMargins = native ? TRect{3, -1, 0, -1} : TRect{5, 0, 1, 0};
  // The button under the mouse is hot while no button is held, pressed while
  // the left button holds it after a press on it.
  const bool anyHeld =
      AButtonCode != 0 || AShift.Contains(ssLeft) || AShift.Contains(ssRight) || AShift.Contains(ssMiddle);
  const bool leftHeld = (AButtonCode == 1 || AShift.Contains(ssLeft)) && !AShift.Contains(ssRight) &&
                        !AShift.Contains(ssMiddle);
  // Read before the next line clears it: a button already pressed in this view info stays pressed
  // when the view is recalculated without a new press.
  const int wasPressed = v->PressedGroupButton;
  v->HotGroupButton = v->PressedGroupButton = -1;
  for (int i = 0; i < count; ++i) {
    auto* button = static_cast<TcxGroupBoxButtonViewInfo*>(v->AddButton());
    button->Index = i;
    // Buttons fill a column from top to bottom before the next one starts. With 3 rows, item 4
    // lands in column 1, row 1. SyncButtons places the real buttons by the same rule.
    button->Column = i / rows;
    button->Row = i % rows;
    button->Bounds = rects[size_t(i)];
    button->Caption = items->Items(i)->Caption();
    button->NativeLook = native;
    button->Transparent = v->Transparent;
    button->State = State.Enabled && items->Items(i)->Enabled() ? ebsNormal : ebsDisabled;
    const TRect& b = button->Bounds;
    // The right and bottom edges are excluded, so a point on the border of two adjoining buttons
    // belongs to just one of them.
    const bool under = P.X >= b.Left && P.X < b.Right && P.Y >= b.Top && P.Y < b.Bottom;
    if (button->State != ebsDisabled && under && !State.DesignTime) {
      if (!anyHeld) {
        button->State = ebsSelected;
        v->HotGroupButton = i;
      } else if (leftHeld && ((AIsMouseEvent && AButtonCode == 1) || wasPressed == i || PressedButton == i)) {
        // Reached by the press itself, by a button that was pressed at the last calculation, or by
        // the one the group names in PressedButton. A pointer dragged in with the left button held
        // after a press elsewhere matches none of these, and the button stays normal.
        button->State = ebsPressed;
        v->PressedGroupButton = i;
      }
    }
    // Comes after the state is final, because the theme state is looked up from it.
    CalcButtonState(button, i == ItemIndex);
  }
}

// The theme's radio button part and its state: unchecked normal 1, hot 2,
// pressed 3, disabled 4; checked 5 to 8.
void TcxCustomRadioGroupViewData::CalcButtonState(TcxGroupBoxButtonViewInfo* AButton, bool AChecked) {
  // A button drawn by the painter keeps its native fields as they are; DrawButtonGlyph does not
  // read them for it.
  if (!AButton->NativeLook) return;
  // Indexed by the button's state in the order disabled, normal, pressed, selected. A checked
  // button under the mouse gives 2 + 4 = 6.
  static constexpr int states[] = {4, 1, 3, 2};
  AButton->NativePart = 2;  // the button theme's radio button
  AButton->NativeState = states[AButton->State] + (AChecked ? 4 : 0);
  AButton->NativeBackgroundPartlyTransparent =
      IsThemeBackgroundPartiallyTransparent(AcquireThemeHandle(totButton), AButton->NativePart, AButton->NativeState);
}

TSize TcxCustomRadioGroupViewData::CalcEditSize(TcxCanvas* ACanvas, const Variant&, const TcxEditSizeProperties& ASize,
                                                TcxCustomEditViewInfo*) {
  auto* properties = static_cast<TcxCustomRadioGroupProperties*>(Properties);
  TcxRadioGroupItems* items = properties->Items();
  // The font must be on the canvas before the text height and the caption widths below are
  // measured. The edit value is not used: the group has the same size whichever item is checked.
  ACanvas->SetFont(Style->GetEffectiveFont());
  TcxButtonGroupAutoSizeParams params;
  params.ItemCount = items->Count();
  params.Columns = properties->GetColumnCount();
  // Without items the row count is 0 and GetButtonGroupRowCount is not asked.
  params.Rows = params.ItemCount > 0 ? GetButtonGroupRowCount(params.ItemCount, params.Columns) : 0;
  params.Metrics = RadioGroupButtonMetrics(Style->LookAndFeel(), IsHosted);
  params.TextOffsetsHeight = ContentOffsets.Top + ContentOffsets.Bottom;
  params.TextHeight = ACanvas->MeasureTextHeight(L"Zg");
  for (int i = 0; i < params.ItemCount; ++i)
    params.WidestCaption = std::max(params.WidestCaption, ACanvas->MeasureTextWidth(items->Items(i)->Caption()));
  params.Width = ASize.Width;
  params.WordWrap = properties->WordWrap();
  params.ClientExtent = GetClientExtent();
  params.Standalone = !IsHosted;
  // The callback holds references to params, items and the canvas, all of them tied to this call,
  // so it must not be kept beyond CalcButtonGroupAutoSize. It gives the height of the tallest
  // caption once the captions are wrapped to a given cell width.
  params.TallestCaption = [&](int ACellWidth) {
    int tallest = 0;
    for (int i = 0; i < params.ItemCount; ++i) {
      const String& caption = items->Items(i)->Caption();
      // An empty caption adds no height; if all are empty the result is 0.
      if (caption.empty()) continue;
      TRect r{0, 0, ACellWidth, 0};
      // The rectangle goes in with the cell's width and no height, and comes back with the height
      // that the wrapped text needs.
      ACanvas->CalcTextRect(caption, r, cxAlignLeft | cxAlignTop | cxDontClip | cxWordBreak | cxShowPrefix);
      tallest = std::max(tallest, r.Bottom - r.Top);
    }
    return tallest;
  };
  return CalcButtonGroupAutoSize(params);
}

void TcxCustomRadioGroupViewInfo::DrawButtonGlyph(TcxCanvas* ACanvas, TcxGroupBoxButtonViewInfo* AButton,
                                                  const TRect& AGlyphRect) {
  // A host's copy of a drawn button stands one pixel further in, clear of the cell's line.
  const int shift = IsHosted && PaintingCopy && !AButton->NativeLook ? 1 : 0;
  const TColor back = Transparent ? clDefault : BackgroundColor;
  // In the same order as the table in CalcButtonState, so one button state picks matching looks in
  // both.
  static constexpr TcxButtonState states[] = {cxbsDisabled, cxbsNormal, cxbsPressed, cxbsHot};
  // DrawButton has clipped the canvas to the button.
  const HTHEME theme = AButton->NativeLook ? AcquireThemeHandle(totButton) : nullptr;
  // A native button whose theme handle cannot be had falls through to the look's painter. The
  // theme branch takes the check mark from NativeState, the painter branch from comparing Index
  // with ItemIndex.
  if (theme) {
    const RECT r{AGlyphRect.Left, AGlyphRect.Top, AGlyphRect.Right, AGlyphRect.Bottom};
    DrawThemeBackground(theme, ACanvas->Handle(), AButton->NativePart, AButton->NativeState, &r, nullptr);
  } else {
    LookPainter()->DrawRadioButton(ACanvas, AGlyphRect.Left + shift, AGlyphRect.Top, states[AButton->State],
                                   AButton->Index == ItemIndex, false, back, false);
  }
}

void TcxCustomRadioGroupViewInfo::DrawButtonCaption(TcxCanvas* ACanvas, TcxGroupBoxButtonViewInfo* AButton,
                                                    const TRect& AGlyphRect) {
  // The caption gets what the glyph leaves of the button, less the margins set in Calculate. The
  // native top and bottom margins of -1 enlarge the rectangle: a button from 10 to 30 gives text
  // room from 9 to 31.
  TRect r = AButton->Bounds;
  if (ButtonAlignment == taRightJustify)
    r.Left = AGlyphRect.Right;
  else
    r.Right = AGlyphRect.Left;
  r = TRect{r.Left + CaptionMargins.Left, r.Top + CaptionMargins.Top, r.Right - CaptionMargins.Right,
            r.Bottom - CaptionMargins.Bottom};
  // A data-bound editor's copy stands a pixel higher, as its cell's text does.
  if (PaintingCopy && DataBoundCopy) r = TRect{r.Left, r.Top - 1, r.Right, r.Bottom - 1};
  const bool enabled = AButton->State != ebsDisabled;
  if (Font) ACanvas->Font()->Assign(Font);
  ACanvas->Font()->SetColor(enabled ? TextColor : clBtnShadow);
  // The clear brush lets the text stand on the background already drawn; the solid style is put
  // back right after the text.
  ACanvas->Brush()->SetStyle(bsClear);
  const TcxTextFlags flags = cxAlignLeft | cxAlignVCenter | cxSingleLine | cxShowPrefix;
  ACanvas->DrawTextInRect(AButton->Caption, r, flags);
  ACanvas->Brush()->SetStyle(bsSolid);
  // A focus rectangle is for a standalone group alone, and for a button that has some text to
  // frame.
  if (IsHosted || AButton->Index != FocusedButton || AButton->Caption.empty()) return;
  TRect focus = r;
  // Measured with the flags used for drawing, so the frame fits the text as it was placed. The
  // next line widens it by one pixel on the left, top and right and by two below: 10, 4, 50, 17
  // becomes 9, 3, 51, 19.
  ACanvas->CalcTextRect(AButton->Caption, focus, flags);
  focus = TRect{focus.Left - 1, focus.Top - 1, focus.Right + 1, focus.Bottom + 2};
  ACanvas->Brush()->SetColor(BackgroundColor);
  ACanvas->Font()->SetColor(TextColor);
  ACanvas->DrawFocusRect(focus);
}

// One answer for the whole view: a single button with a partly transparent theme glyph is enough.
// The flags are set in CalcButtonState, so Calculate has to run first.
bool TcxCustomRadioGroupViewInfo::IsButtonBackgroundIncludingGlyph() {
  if (Transparent) return true;
  for (TcxEditButtonViewInfo* button : Buttons)
    if (button->NativeBackgroundPartlyTransparent) return true;
  return false;
}

TcxButtonGroupItems* TcxCustomRadioGroupProperties::CreateItems() {
  // The collection class and the item class belong together: the view data, the value lookup and
  // the group use the items as TcxRadioGroupItem to reach Value.
  return new TcxRadioGroupItems(this, TcxRadioGroupItem::StaticClass());
}

void TcxCustomRadioGroupProperties::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCustomRadioGroupProperties*>(Source)) {
    // The base copy and the two setters, each of which can call Changed, run as one step inside
    // UpdateEditProperties.
    UpdateEditProperties(this, [&] {
      TcxCustomButtonGroupProperties::Assign(Source);
      SetDefaultCaption(source->FDefaultCaption);
      SetDefaultValue(source->FDefaultValue);
    });
    // The base Assign has already run above; going on would run it a second time.
    return;
  }
  TcxCustomButtonGroupProperties::Assign(Source);
}

void TcxCustomRadioGroupProperties::DefineProperties(TFiler* Filer) {
  TcxCustomButtonGroupProperties::DefineProperties(Filer);
  // A Null default is what a new object has, so it is not written.
  Filer->DefineProperty(L"DefaultValue", TReaderProc(this, &TcxCustomRadioGroupProperties::ReadDefaultValue),
                        TWriterProc(this, &TcxCustomRadioGroupProperties::WriteDefaultValue),
                        !FDefaultValue.IsNull());
}

void TcxCustomRadioGroupProperties::SetDefaultCaption(const String& Value) {
  if (FDefaultCaption == Value) return;
  FDefaultCaption = Value;
  Changed();
}

bool TcxCustomRadioGroupProperties::IsDefaultCaptionStored() const {
  return FDefaultCaption != ResolveResourceString(&cxSRadioGroupDefaultCaption);
}

void TcxCustomRadioGroupProperties::SetDefaultValue(const Variant& Value) {
  if (VariantsEqualStrict(FDefaultValue, Value)) return;
  FDefaultValue = Value;
  Changed();
}

// Finds the item for an edit value, and the first match wins, so of two items with the same value
// the lower index is returned. An item without a value is matched by its caption: with "A" (no
// value) and "B" (value 2), the string "A" gives 0 and the number 2 gives 1. DisplayToEditValue
// goes the other way.
int TcxCustomRadioGroupProperties::GetItemIndexOfValue(const Variant& AValue) {
  TcxRadioGroupItems* items = Items();
  for (int i = 0; i < items->Count(); ++i) {
    TcxRadioGroupItem* item = items->Items(i);
    if (item->Value().IsNull()) {
      // Null and empty edit values match no item of this kind, not even one with an empty caption.
      // Other types are compared as text, so the number 3 finds an item captioned "3".
      if (!AValue.IsNull() && !AValue.IsEmpty() && VarToStr(AValue) == item->Caption()) return i;
    } else if (AreVariantsEqual(AValue, item->Value())) {
      return i;
    }
  }
  return -1;
}

void TcxCustomRadioGroupProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool) {
  // The display value of a radio group is the item index, or -1 when no item matches;
  // DisplayToEditValue expects exactly this form.
  DisplayValue = Variant(GetItemIndexOfValue(AEditValue));
}

bool TcxCustomRadioGroupProperties::CompareDisplayValues(const Variant& V1, const Variant& V2) {
  // Two values count as equal when they select the same item, so two different values that match
  // no item are equal too: both give -1.
  return GetItemIndexOfValue(V1) == GetItemIndexOfValue(V2);
}

String TcxCustomRadioGroupProperties::GetDisplayText(const Variant& AValue, bool) {
  const int index = GetItemIndexOfValue(AValue);
  // A value that matches no item shows the default caption.
  return index < 0 ? FDefaultCaption : Items()->Items(index)->Caption();
}

// --- Buttons --------------------------------------------------------------------------------------
TcxCustomRadioGroupButton::TcxCustomRadioGroupButton(TComponent* AOwner)
    : TcxRadioButton(AOwner), FGroup(dynamic_cast<TcxCustomRadioGroup*>(AOwner)) {
  // With any other owner FGroup stays null and the button acts as an ordinary radio button, which
  // is why the methods below test it. In a group the buttons are listed in order of creation, and
  // that position is the button's index.
  if (FGroup) {
    FGroup->FButtons.push_back(this);
    LookAndFeel()->SetMaster(FGroup->Style()->LookAndFeel());
  }
}

TcxCustomRadioGroupButton::~TcxCustomRadioGroupButton() {
  if (FGroup) {
    // Takes the button off the group's list, which would otherwise keep a pointer to a destroyed
    // button.
    auto& buttons = FGroup->FButtons;
    buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
  }
}

bool TcxCustomRadioGroupButton::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxContainerInnerControl>(this, iid, obj) || TcxRadioButton::GetInterface(iid, obj);
}

TcxContainer* TcxCustomRadioGroupButton::GetControlContainer() { return FGroup; }

bool TcxCustomRadioGroupButton::CanFocus() { return FGroup ? FGroup->CanFocus() : TcxRadioButton::CanFocus(); }

// Only the group checks without asking: a check by anything else is the
// user's, and goes through the group's value.
void TcxCustomRadioGroupButton::SetChecked(bool Value) {
  // Setting the state the button already has ends here, which also stops a check that comes back
  // from the group.
  if (Checked() == Value) return;
  // The check is changed with clicks disabled, because ApplyEditValue raises the group's own
  // Click. The earlier setting is put back on both ways out, so calls can nest.
  const bool saved = ClicksDisabled();
  SetClicksDisabled(true);
  try {
    TcxRadioButton::SetChecked(Value);
  } catch (...) {
    SetClicksDisabled(saved);
    throw;
  }
  SetClicksDisabled(saved);
  // CheckButton holds FChecking while it sets a button. Without that test an index or value set
  // from code would come back through ButtonChecked as a forced user edit, marking the editor
  // modified and raising the events a second time. Unchecking is never reported: the button that
  // becomes checked speaks for the change.
  if (Value && FGroup && !FInternalChecking && !FGroup->FChecking) FGroup->ButtonChecked(this);
}

void TcxCustomRadioGroupButton::Click() {
  TcxRadioButton::Click();
  // Clicks raised while the form is being read stay with the button.
  if (FGroup && !FGroup->ComponentState().Contains(csLoading) && !FGroup->ComponentState().Contains(csReading))
    FGroup->Click();
}

// Focus from the keyboard checks the button, as for a plain radio button;
// focus from a press leaves the release to decide.
void TcxCustomRadioGroupButton::DoEnter() {
  TRadioButton::DoEnter();
  if (!FGroup) return;
  RefreshViewStateAtCursor(FGroup, false);
  // FMouseDownEntry is set by WndProc while a press is handled. In a hosted group focus alone
  // never checks. DoEditing is asked last, so editing starts only when a check would follow, and a
  // refusal leaves the button unchecked.
  if (!Checked() && !FGroup->IsHosted() && !FMouseDownEntry && FGroup->DoEditing()) SetChecked(true);
}

void TcxCustomRadioGroupButton::DoExit() {
  TcxRadioButton::DoExit();
  if (FGroup) RefreshViewStateAtCursor(FGroup, false);
}

void TcxCustomRadioGroupButton::KeyPress(wchar_t& Key) {
  // 8 is Backspace. In a group that may not be modified both keys are blanked before the inherited
  // handler sees them.
  if ((Key == 8 || Key == L' ') && FGroup && !FGroup->CanModify()) Key = 0;
  TcxRadioButton::KeyPress(Key);
}

void TcxCustomRadioGroupButton::WndProc(TMessage& Message) {
  // The group sees the keys first: what it takes goes no further.
  if (FGroup && !FGroup->IsEditDestroying() && FGroup->ProcessInnerKeyMessage(Message)) return;
  if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) {
    // A press on a button of a group dragged automatically drags the group,
    // never the button out of it.
    if (FGroup && FGroup->DragMode() == dmAutomatic && !FGroup->ComponentState().Contains(csDesigning)) {
      // With false the drag waits for the mouse to move a little instead of starting at once.
      // Returning here keeps the press from the button, which neither takes the focus nor clicks.
      FGroup->BeginDrag(false);
      return;
    }
    // The flag covers just the inherited handling of the press, during which the focus arrives and
    // DoEnter runs.
    TFlagScope entry(FMouseDownEntry);
    TcxRadioButton::WndProc(Message);
    return;
  }
  TcxRadioButton::WndProc(Message);
}

void TcxCustomRadioGroupButton::Dispatch(TMessage& Message) {
  // The button's own click notification, reflected back to it by its parent.
  if (Message.Msg == CN_COMMAND && (HIWORD(Message.WParam) == BN_CLICKED || HIWORD(Message.WParam) == BN_DOUBLECLICKED)) {
    Message.Result = 0;
    // A click notification that arrives while another is still being handled is dropped, so one
    // press cannot run the change twice.
    if (FInClick) return;
    TFlagScope inClick(FInClick);
    try {
      // The group's permission is needed only when the click would change something; a click on
      // the button already checked passes without asking.
      if (Checked() || !FGroup || FGroup->CanModifyByUser()) TcxRadioButton::Dispatch(Message);
    } catch (const Exception&) {
      // Shown through the application here, so the exception does not travel out through the
      // window procedure.
      Application->HandleException(this);
    }
    return;
  }
  // The arrows reach the button's key handlers, which the group moves by,
  // instead of the form's dialog navigation.
  if (Message.Msg == CM_WANTSPECIALKEY && FGroup &&
      (Message.WParam == VK_LEFT || Message.WParam == VK_RIGHT || Message.WParam == VK_UP || Message.WParam == VK_DOWN)) {
    Message.Result = 1;
    return;
  }
  if (Message.Msg == WM_GETDLGCODE) {
    // The inherited handler sets Result first; the flags below are added to it and would be lost
    // in the other order.
    TcxRadioButton::Dispatch(Message);
    // GetKeyState is negative while the key is down, so Tab is claimed only without Ctrl, and
    // Ctrl+Tab stays with the form.
    if (FGroup && FGroup->TakesTabKey() && GetKeyState(VK_CONTROL) >= 0) Message.Result |= DLGC_WANTTAB;
    if (FGroup && FGroup->IsHosted()) Message.Result |= DLGC_WANTARROWS;
    return;
  }
  TcxRadioButton::Dispatch(Message);
}

bool TcxCustomRadioGroupButton::IsHostedButton() { return FGroup && FGroup->IsHosted(); }

bool TcxCustomRadioGroupButton::IsNativeStyle() {
  return FGroup ? FGroup->Style()->LookAndFeel()->NativeStyle() && CanUseThemeKind(totButton)
                : TcxRadioButton::IsNativeStyle();
}

// Over a group that draws more than its colour the button shows the group's
// own background under it (painted with the origin at the button), not a
// block of the colour; a skin's glyph then draws over it without a colour.
bool TcxCustomRadioGroupButton::IsTransparent() {
  // Without a group the button answers for itself, as in the other overrides here.
  if (!FGroup) return TcxRadioButton::IsTransparent();
  if (FGroup->IsTransparent()) return true;
  auto* info = dynamic_cast<TcxGroupBoxViewInfo*>(FGroup->EditViewInfo());
  return info && info->DrawsCustomBackground();
}

bool TcxCustomRadioGroupButton::UsesParentBackground() {
  return FGroup ? FGroup->UsesNativeBackground() : TcxRadioButton::UsesParentBackground();
}

// --- The group ------------------------------------------------------------------------------------
TcxCustomRadioGroup::TcxCustomRadioGroup(TComponent* AOwner)
    : TcxCustomRadioGroup(AOwner, false, TcxCustomRadioGroupProperties::StaticClass()) {}

TcxCustomRadioGroup::TcxCustomRadioGroup(TComponent* AOwner, bool AIsHosted, TClass APropertiesClass)
    : TcxCustomButtonGroup(AOwner, AIsHosted, APropertiesClass) {
  Initialize();
}

void TcxCustomRadioGroup::Initialize() {
  TcxCustomButtonGroup::Initialize();
  TControlStyle style = ControlStyle();
  // Controls cannot be dropped into the group; its children are the buttons it makes itself.
  style.Exclude(csAcceptsControls);
  style.Include(csCaptureMouse);
  style.Include(csClickEvents);
  style.Include(csSetCaption);
  style.Include(csDoubleClicks);
  style.Include(csReplicatable);
  SetControlStyle(style);
  // -1 means no item. Loaded reads this field even when the form held no ItemIndex.
  FStoredItemIndex = -1;
  SetBounds(Left(), Top(), 185, 105);
}

// Tells when the index is kept in FStoredItemIndex instead of being read from the buttons: while
// loading or reading, in the designer, and during an update of the properties. At such times the
// buttons may not yet match the items.
bool TcxCustomRadioGroup::StoresIndex() {
  const TComponentState state = ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csDesigning) ||
         (Properties() && Properties()->UpdateCount() > 0);
}

int TcxCustomRadioGroup::CheckedIndex() const {
  for (int i = 0; i < ButtonCount(); ++i)
    if (RadioButton(i)->Checked()) return i;
  return -1;
}

int TcxCustomRadioGroup::ItemIndex() { return StoresIndex() ? FStoredItemIndex : CheckedIndex(); }

void TcxCustomRadioGroup::SetItemIndex(int Value) {
  // Kept as read, without clamping, because the items it refers to may not have been read yet.
  // Loaded applies it.
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) {
    FStoredItemIndex = Value;
    return;
  }
  // With 3 buttons, 7 becomes 2 and -5 becomes -1. Without buttons both limits are -1, which
  // std::clamp accepts.
  Value = std::clamp(Value, -1, ButtonCount() - 1);
  Variant value;
  // The index is set by way of the value, so value and check mark change together. For -1 this
  // yields the default value.
  DisplayToEditValue(Variant(Value), value, false);
  ApplyEditValue(value, true, false);
  // Written last, over the index that CheckButton stored on the way.
  if (StoresIndex()) FStoredItemIndex = Value;
}

void TcxCustomRadioGroup::DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool) {
  // A display value that is not an ordinal counts as -1 and so gives the default value.
  const int index = VarIsOrdinal(ADisplayValue) ? int(ADisplayValue.AsInt64()) : -1;
  TcxRadioGroupItems* items = RadioProperties()->Items();
  if (index < 0 || index >= items->Count()) {
    AEditValue = RadioProperties()->DefaultValue();
    return;
  }
  TcxRadioGroupItem* item = items->Items(index);
  // An item without a value hands out its caption, which GetItemIndexOfValue matches again: "Red"
  // leads back to the item captioned "Red".
  AEditValue = item->Value().IsNull() ? Variant(item->Caption()) : item->Value();
}

void TcxCustomRadioGroup::CheckButton(int AIndex) {
  // Marks the checks made below as the group's own, so that SetChecked does not report them as the
  // user's.
  TFlagScope checking(FChecking);
  if (AIndex < 0) {
    const int checked = CheckedIndex();
    if (checked >= 0) RadioButton(checked)->SetChecked(false);
  } else if (AIndex < ButtonCount()) {
    TcxCustomRadioGroupButton* button = RadioButton(AIndex);
    button->SetChecked(true);
    // Moves the focus along with the check only when it is already inside the group, on something
    // other than the group's own window. A change from code therefore never pulls the focus in
    // from another control.
    if (Focused() && HandleAllocated() && GetFocus() != Handle() && button->CanFocus()) button->SetFocus();
  }
  // An index without a button yet is remembered too, and SyncButtons tries it again once the
  // buttons exist.
  if (StoresIndex()) FStoredItemIndex = AIndex;
}

// The common path of SetItemIndex, ButtonChecked, InternalSetEditValue and Loaded. It stores the
// value, checks the matching button, marks a user's edit as modified and raises Click and the
// change, with change events locked until the state is consistent.
void TcxCustomRadioGroup::ApplyEditValue(const Variant& AValue, bool AForce, bool AUserEdit) {
  LockChangeEvents(true);
  try {
    // Names the base class because this class's own override leads back here and would never end.
    TcxCustomButtonGroup::InternalSetEditValue(AValue, true);
    const int index = RadioProperties()->GetItemIndexOfValue(AValue);
    // Unless forced, a value that selects the button already checked is stored without a click or
    // a change event.
    if (AForce || index != CheckedIndex()) {
      CheckButton(index);
      if (AUserEdit) SetEditModified(true);
      Click();
      DoChange();
    }
    // A value set by code leaves the editor unmodified since entry.
    if (!AUserEdit) SetModifiedSinceEnter(false);
  } catch (...) {
    LockChangeEvents(false, true);
    throw;
  }
  LockChangeEvents(false, true);
  // The click and change handlers have run by now, so the editor may already be on its way out.
  if (!IsEditDestroying()) RefreshViewStateAtCursor(this, false);
}

void TcxCustomRadioGroup::InternalSetEditValue(const Variant& Value, bool) {
  // The second argument is not used; whether this counts as the user's edit depends on UserAction.
  ApplyEditValue(Value, false, UserAction());
}

void TcxCustomRadioGroup::ButtonChecked(TcxCustomRadioGroupButton* AButton) {
  LockChangeEvents(true);
  try {
    // The change counts as the user's while the group is focused; the scope ends before the post
    // below.
    const TUserActionScope user(this, Focused());
    if (!ComponentState().Contains(csLoading)) {
      Variant value;
      DisplayToEditValue(Variant(IndexOfButton(AButton)), value, false);
      ApplyEditValue(value, true, true);
    }
  } catch (...) {
    LockChangeEvents(false, true);
    throw;
  }
  LockChangeEvents(false, true);
  // Posting waits until the events are unlocked. ValidateEdit comes last in the condition, so it
  // runs only when there is a value to post at once.
  if (Focused() && ActiveProperties()->ImmediatePost() && HasValueToPost() && ValidateEdit(true)) PostEditValue();
}

TcxButtonGroupMetrics TcxCustomRadioGroup::GetButtonMetrics(TcxCanvas*) {
  return RadioGroupButtonMetrics(Style()->LookAndFeel(), IsHosted());
}

void TcxCustomRadioGroup::InitializeViewData(TcxCustomEditViewData* AViewData) {
  TcxCustomButtonGroup::InitializeViewData(AViewData);
  auto* data = dynamic_cast<TcxCustomRadioGroupViewData*>(AViewData);
  if (!data) return;
  data->ItemIndex = ItemIndex();
  data->PaintingCopy = ControlState().Contains(csPaintCopy);
  data->DataBoundCopy = IsDataBoundEditor();
  // A live standalone group has real button windows, so its view paints none. A hosted group and a
  // painted copy draw them.
  data->PaintsButtons = IsHosted() || data->PaintingCopy;
  data->PressedButton = FPressedButton;
  data->FocusedButton = -1;
  if (Focused())
    for (int i = 0; i < ButtonCount(); ++i)
      if (Button(i)->HandleAllocated() && Button(i)->Handle() == GetFocus()) data->FocusedButton = i;
}

TWinControl* TcxCustomRadioGroup::CreateButton() {
  // A button made after the group's drag or background settings changed (an
  // item added, or the items read after them from a form) is as the others.
  auto* button = new TcxCustomRadioGroupButton(this);
  button->SetDragKind(DragKind());
  button->SetDragMode(DragMode());
  button->SetParentBackground(ParentBackground());
  return button;
}

void TcxCustomRadioGroup::SyncButtons() {
  // Read before the base adds or removes buttons, since that can change which one is checked.
  const int remembered = ItemIndex();
  TcxCustomButtonGroup::SyncButtons();
  // Brings a lost check back. While loading this is left to Loaded, as SetItemIndex would merely
  // store the number.
  if (!ComponentState().Contains(csLoading) && CheckedIndex() != remembered) SetItemIndex(remembered);
  TcxRadioGroupItems* items = RadioProperties()->Items();
  // At least 1, because the column and row below are found by dividing by it.
  const int rows = std::max(RowCount(), 1);
  // The buttons' glyphs follow the group's button look.
  auto* style = static_cast<TcxCustomEditStyle*>(Style());
  const TcxLookAndFeelKind kind = EditButtonStyleToLookAndFeelKind(
      CalcEffectiveButtonStyle(style->ButtonStyle(), IsHosted(), TcxEditBorderStyle(style->BorderStyle()),
                               style->HotTrack(), style->LookAndFeel()->Kind()));
  // Stops at the shorter of the two lists, should buttons and items differ in number.
  for (int i = 0; i < ButtonCount() && i < items->Count(); ++i) {
    TcxCustomRadioGroupButton* button = RadioButton(i);
    button->LookAndFeel()->SetKind(kind);
    button->SetCaption(items->Items(i)->Caption());
    button->SetWordWrap(RadioProperties()->WordWrap());
    button->SetTransparent(Transparent());
    button->Font()->Assign(CaptionFont());
    // After Assign, which copies the caption font's colour as well.
    button->Font()->SetColor(EditViewInfo()->TextColor);
    button->Column = i / rows;
    button->Row = i % rows;
    button->Invalidate();
  }
}

// This setter and the two after it pass the new setting on to the buttons that exist; CreateButton
// gives it to later ones.
void TcxCustomRadioGroup::SetDragKind(TDragKind Value) {
  TcxCustomButtonGroup::SetDragKind(Value);
  for (int i = 0; i < ButtonCount(); ++i) Button(i)->SetDragKind(Value);
}

void TcxCustomRadioGroup::SetDragMode(TDragMode Value) {
  TcxCustomButtonGroup::SetDragMode(Value);
  for (int i = 0; i < ButtonCount(); ++i) Button(i)->SetDragMode(Value);
}

void TcxCustomRadioGroup::SetParentBackground(bool Value) {
  TcxCustomButtonGroup::SetParentBackground(Value);
  for (int i = 0; i < ButtonCount(); ++i) Button(i)->SetParentBackground(Value);
}

void TcxCustomRadioGroup::Loaded() {
  // Both locks are held to the end, so putting the stored state in place raises neither clicks nor
  // change events for the form.
  LockChangeEvents(true);
  LockClick(true);
  try {
    TcxCustomButtonGroup::Loaded();
    // Saved now, because applying the default value may store another index in the designer.
    const int stored = FStoredItemIndex;
    // Applied first, so that the stored index, when there is one, wins. A data-bound group does
    // not take the default here.
    if (!IsDataBoundEditor()) ApplyEditValue(RadioProperties()->DefaultValue(), false, false);
    // The inherited Loaded has ended the loading state, so the index is applied this time. A
    // stored -1 leads to the default value again.
    SetItemIndex(stored);
    SyncButtons();
  } catch (...) {
    LockClick(false);
    LockChangeEvents(false, false);
    throw;
  }
  LockClick(false);
  LockChangeEvents(false, false);
}

bool TcxCustomRadioGroup::Activate(TcxCustomEditData*& AEditData) {
  const bool result = TcxCustomButtonGroup::Activate(AEditData);
  if (ButtonCount() == 0 || !HandleAllocated()) return result;
  // With nothing checked the focus goes to the first button; it is only focused here, not given a
  // check.
  TcxCustomRadioGroupButton* button = RadioButton(std::max(CheckedIndex(), 0));
  if (button->CanFocus()) button->SetFocus();
  return result;
}

void TcxCustomRadioGroup::SetFocus() {
  const int checked = CheckedIndex();
  if (checked >= 0 && RadioButton(checked)->CanFocus()) {
    RadioButton(checked)->SetFocus();
    return;
  }
  TcxCustomButtonGroup::SetFocus();
}

void TcxCustomRadioGroup::GetTabOrderList(std::vector<TWinControl*>& List) {
  TcxCustomButtonGroup::GetTabOrderList(List);
  auto self = std::find(List.begin(), List.end(), static_cast<TWinControl*>(this));
  // The group's place is noted before the entries are removed, so that its buttons take that
  // place. From A, group, B the place is 1, and two enabled buttons give A, first, second, B.
  const size_t at = self == List.end() ? List.size() : size_t(self - List.begin());
  List.erase(std::remove_if(List.begin(), List.end(),
                            [this](TWinControl* C) { return C == this || IndexOfButton(C) >= 0; }),
             List.end());
  if (!(TabStop() || Focused()) || CheckedIndex() < 0) return;
  std::vector<TWinControl*> enabled;
  for (int i = 0; i < ButtonCount(); ++i)
    if (Button(i)->Enabled()) enabled.push_back(Button(i));
  // Removing entries can leave the list shorter than the noted place, so the place is limited to
  // the list's end.
  List.insert(List.begin() + std::ptrdiff_t(std::min(at, List.size())), enabled.begin(), enabled.end());
}

void TcxCustomRadioGroup::Dispatch(TMessage& Message) {
  // The accelerator in the group's caption moves the focus to the first control inside that takes
  // tab stops. Result 1 marks the key as handled even if none is found.
  if (Message.Msg == CM_DIALOGCHAR && IsAccel(WPARAM(Message.WParam), Caption()) && CanFocus()) {
    if (TWinControl* first = FindNextControl(nullptr, true, true, false)) first->SetFocus();
    Message.Result = 1;
    return;
  }
  TcxCustomButtonGroup::Dispatch(Message);
}
