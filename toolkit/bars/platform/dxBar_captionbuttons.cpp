// Caption buttons of floating bars: their states, hints, screen tips and drawing.
#include "dxBarCaptionButtons_win.h"

#include <windowsx.h>

#include "Forms.h"
#include "dxBarAccessibility_win.h"
#include "dxBarControl_win.h"
#include "dxBarDock_win.h"
#include "dxBarPaintInfo_win.h"
#include "dxBar_internal.h"

namespace {
// The right and bottom edges lie outside, so two rectangles that share an edge cannot both claim a
// point. An empty rectangle holds no point at all, which takes a button without a place out of
// every hit test.
bool PointIn(const TRect& R, const TPoint& P) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }
}  // namespace

// --- TdxBarCaptionButton -------------------------------------------------------------------

TdxBarCaptionButton::TdxBarCaptionButton(TCollection* ACollection)
    : TcxInterfacedCollectionItem(ACollection),
      FGlyph(std::make_unique<TBitmap>()),
      FFreeNotificator(std::make_unique<TcxFreeNotificator>(nullptr)) {
  FGlyph->OnChange = TNotifyEvent(this, &TdxBarCaptionButton::GlyphChanged);
  FFreeNotificator->OnFreeNotification = TcxFreeNotificationEvent(this, &TdxBarCaptionButton::ScreenTipFreed);
  SetEnabled(true);
}

TdxBarCaptionButton::~TdxBarCaptionButton() {
  dxBarReleaseAccessibilityHelperOf(this);
  // The tip is watched, not owned: the destructor withdraws the watch and leaves the tip alone.
  // This must come before the notificator is released.
  if (FScreenTip) FFreeNotificator->RemoveSender(FScreenTip);
  FFreeNotificator.reset();
  FGlyph.reset();
}

// The source's hot or pressed state is not taken over: SetEnabled puts this button in the normal
// or disabled state. A source of another class is left to the inherited method.
void TdxBarCaptionButton::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxBarCaptionButton*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  SetEnabled(source->Enabled());
  SetGlyph(source->Glyph());
  Hint = source->Hint;
  KeyTip = source->KeyTip;
  FRect = source->Rect();
  SetScreenTip(source->ScreenTip());
  SetOnClick(source->OnClick());
}

void TdxBarCaptionButton::SetEnabled(bool Value) {
  // The flag is stored before SetState, whose change report lets the collection's listeners read
  // Enabled. Setting true again also brings a hot or pressed button back to normal.
  FEnabled = Value;
  SetState(Value ? StateNormal : StateDisabled);
}

void TdxBarCaptionButton::SetScreenTip(TdxBarScreenTip* Value) {
  if (Value == FScreenTip) return;
  if (FScreenTip) FFreeNotificator->RemoveSender(FScreenTip);
  FScreenTip = Value;
  if (FScreenTip) FFreeNotificator->AddSender(FScreenTip);
}

void TdxBarCaptionButton::ScreenTipFreed(TComponent* Sender) {
  // Only the tip held now is dropped; a late notice about an earlier tip changes nothing. No
  // RemoveSender is needed, as the sender itself is going.
  if (Sender && Sender == static_cast<TComponent*>(FScreenTip)) FScreenTip = nullptr;
}

void TdxBarCaptionButton::SetOnClick(TNotifyEvent Value) {
  FOnClick = Value;
  Changed(true);
}

// Only a hot button asks for its hint: pressing it or leaving it drops the request.
void TdxBarCaptionButton::SetState(int Value) {
  if (Value == FState) return;
  // The state is stored before the manager hears of it, because GetHintData answers from FState
  // and would refuse a hint asked for during UpdateHint.
  FState = Value;
  if (TCustomdxBarControl* control = GetBarControl())
    if (TdxBarManager* manager = control->GetBarManager()) manager->UpdateHint(FState == StateHot, Hint, this);
  Changed(false);
}

void TdxBarCaptionButton::Click() {
  if (FOnClick) FOnClick(this);
}

// Null when the button is in no such collection, the collection has no bar, or the bar has no
// control. Callers must check, since a button can live and change state without a window.
TCustomdxBarControl* TdxBarCaptionButton::GetBarControl() const {
  auto* buttons = dynamic_cast<TdxBarCaptionButtons*>(Collection());
  return buttons && buttons->Bar() ? buttons->Bar()->GetBarControl() : nullptr;
}

bool TdxBarCaptionButton::GetHintData(bool& Vetoed, String& AHint, String& AShortCutText) {
  Vetoed = false;
  AHint.clear();
  AShortCutText.clear();
  // The output strings are cleared before this test, so a refused request leaves no old text
  // behind. The shortcut text stays empty on success too.
  if (FState != StateHot) return false;
  AHint = Hint;
  return true;
}

bool TdxBarCaptionButton::HasHint(String& AHint, String& AShortCut) {
  bool vetoed = false;
  return GetHintData(vetoed, AHint, AShortCut) && !vetoed;
}

TdxBarCustomHintViewInfo* TdxBarCaptionButton::CreateHintView(const String& AHint, const String& AShortCut) {
  TCustomdxBarControl* control = GetBarControl();
  TdxBarPainter* painter = control ? control->GetPainter() : nullptr;
  return painter ? painter->CreateHintViewInfo(control->GetBarManager(), AHint, AShortCut, FScreenTip) : nullptr;
}

// Below the button's rectangle, as an item's hint goes below the item.
bool TdxBarCaptionButton::GetHintPlacement(const TPoint& ACursorPos, int AHeight, TPoint& APos) {
  TCustomdxBarControl* control = GetBarControl();
  if (!control || !control->HandleAllocated()) return false;
  // CalcHintPosition moves the point it is given, so the cursor position goes in first.
  APos = ACursorPos;
  control->CalcHintPosition(APos, AHeight);
  return true;
}

bool TdxBarCaptionButton::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IdxBarHintSource>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

TClass TdxBarCaptionButton::GetAccessibilityHelperClass() {
  return TdxBarCaptionButtonAccessibilityHelper::StaticClass();
}

IdxBarAccessibilityHelper* TdxBarCaptionButton::AccessibilityHelper() { return QueryBarAccessibilityHelper(this); }

// The keyboard selection is kept by the accessibility helper, not by the button.
// UpdateButtonStates asks here so that a selected button stays lit while the pointer is elsewhere.
bool TdxBarCaptionButton::IsKeyboardSelected() {
  IdxBarAccessibilityHelper* helper = AccessibilityHelper();
  return helper && helper->IsCurrentSelection();
}

// --- TdxBarCaptionButtons ------------------------------------------------------------------

TdxBarCaptionButtons::TdxBarCaptionButtons(TdxBar* ABar)
    : TcxOwnedInterfacedCollection(ABar, TdxBarCaptionButton::StaticClass()), FBar(ABar) {}

TdxBarCaptionButtons::~TdxBarCaptionButtons() {
  dxBarReleaseAccessibilityHelperOf(this);
  // Items are freed here and not left to the base destructor: a button finds its bar by casting
  // Collection() to this class, and that cast fails once this destructor has ended.
  Clear();
}

// As in the VCL, a null item stands for a change to the whole collection, which Changed(true)
// reports; Changed(false) names the one item.
void TdxBarCaptionButtons::Update(TCollectionItem* AItem) {
  inherited::Update(AItem);
  ++ChangeCount;
  LastChanged = AItem;
  if (FBar) FBar->CaptionButtonsChanged();
}

// Disabled buttons keep their state.
void TdxBarCaptionButtons::UpdateButtonStates(const TPoint& P, bool Pressed) {
  for (int i = 0; i < Count(); ++i) {
    TdxBarCaptionButton* button = Items(i);
    if (!button->Enabled()) continue;
    // A button is lit when the pointer is over it or the keyboard has selected it. With Pressed
    // set, both kinds become pressed, so two buttons can be lit at once.
    if (!PointIn(button->Rect(), P) && !button->IsKeyboardSelected()) button->SetState(TdxBarCaptionButton::StateNormal);
    else button->SetState(Pressed ? TdxBarCaptionButton::StatePressed : TdxBarCaptionButton::StateHot);
  }
}

// Gives the first enabled button under the point, or -1. A disabled button counts as a miss, so a
// press on it finds nothing to track.
int TdxBarCaptionButtons::IndexOfButtonAt(const TPoint& P) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Enabled() && PointIn(Items(i)->Rect(), P)) return i;
  return -1;
}

void TdxBarCaptionButtons::GetButtonsBounds(TRect& R) const {
  R = TRect{};
  for (int i = 0; i < Count(); ++i) {
    const TRect& r = Items(i)->Rect();
    if (r.Right <= r.Left || r.Bottom <= r.Top) continue;
    // The first placed button replaces the empty start value; merging with it would pull the left
    // and top to 0. Buttons at {80,2,96,18} and {62,2,78,18} give {62,2,96,18}.
    if (R.Right <= R.Left) R = r;
    else R = TRect{std::min(R.Left, r.Left), std::min(R.Top, r.Top), std::max(R.Right, r.Right),
                   std::max(R.Bottom, r.Bottom)};
  }
}

TClass TdxBarCaptionButtons::GetAccessibilityHelperClass() {
  return TdxBarCaptionButtonsAccessibilityHelper::StaticClass();
}

IdxBarAccessibilityHelper* TdxBarCaptionButtons::AccessibilityHelper() { return QueryBarAccessibilityHelper(this); }

// --- The floating toolbar's side ----------------------------------------------------------

TdxBarCaptionButtons* TdxBarControl::GetCaptionButtons() {
  // A pop-up made from a bar shows that bar's buttons, so FPopupBar goes before FBar.
  TdxBar* bar = FPopupBar ? FPopupBar : FBar;
  return bar ? bar->CaptionButtons() : nullptr;
}

bool TdxBarControl::HasCaptionButtons() {
  TdxBarCaptionButtons* buttons = GetCaptionButtons();
  return buttons && buttons->Count() > 0;
}

// Gives each button a square slot as high as the caption, from right to left, so item 0 stands
// rightmost. The result is the left edge of the last slot used, or the starting edge when none was
// placed.
int TdxBarControl::UpdateCaptionButtons() {
  TdxBarCaptionButtons* buttons = GetCaptionButtons();
  if (!buttons) return 0;
  const bool floating = DockingStyle() == dsNone && HandleAllocated();
  TdxBarPainter* painter = GetPainter();
  const TRect caption = floating ? FloatingCaptionRect() : TRect{};
  const int side = caption.Bottom - caption.Top;
  const TSize size = painter ? painter->CaptionButtonSize() : TSize{side, side};
  const int w = std::min(int(size.cx), side), h = std::min(int(size.cy), side);
  // The close button keeps the right end of the caption: its width and one pixel are taken off
  // before the first slot.
  int right = caption.Right - (floating && HasCloseButton() && painter ? painter->SmallCaptionHeight() + 1 : 0);
  for (int i = 0; i < buttons->Count(); ++i) {
    const int left = right - side;
    // A slot that does not fit gets an empty rectangle, which hides the button from drawing and
    // hit tests. The edge stays where it was, so the equally wide slots after it fail as well.
    if (!floating || left < caption.Left) {
      buttons->Items(i)->SetRect(TRect{});
      continue;
    }
    // Centres the button in its slot. With a caption of {3,3,103,19}, no close button and a 14 by
    // 14 button, the side is 16, left is 87 and the rectangle is {88,4,102,18}.
    const int x = left + (side - w) / 2, y = caption.Top + (side - h) / 2;
    buttons->Items(i)->SetRect(TRect{x, y, x + w, y + h});
    right = left;
  }
  return right;
}

void TdxBarControl::UpdateCaptionButtonStates(const TPoint& WindowPoint, bool Pressed) {
  if (TdxBarCaptionButtons* buttons = GetCaptionButtons()) buttons->UpdateButtonStates(WindowPoint, Pressed);
}

// Inside an editor's pop-up window the press closed no chain, so the mark this
// pop-up was opened from lets go before the button's own work runs. Letting it go
// may free this control (the mark frees its pop-up); the button is the pop-up
// bar's, which stays.
void TdxBarControl::CaptionButtonClick(int Index) {
  TdxBarCaptionButtons* buttons = GetCaptionButtons();
  if (!buttons || Index < 0 || Index >= buttons->Count()) return;
  // Fetched while this control still exists: once the mark has gone, only this local may be used,
  // no member.
  TdxBarCaptionButton* button = buttons->Items(Index);
  if (!IsOutsideEditorPopup())
    if (auto* opener = dynamic_cast<TdxBarControl*>(dxBarOpenerBarControl(this))) opener->SetMarkState(0);
  button->Click();
}

// The button's own loop, as the close button has it: the click comes only on a
// release over the pressed button, never after the capture was lost or the
// program was told to quit.
void TdxBarControl::CaptionButtonLoop(int Index) {
  TdxBarCaptionButtons* buttons = GetCaptionButtons();
  if (!buttons || Index < 0 || Index >= buttons->Count() || !HandleAllocated()) return;
  TdxBarManager* manager = GetBarManager();
  if (manager && !manager->HideFloatingBarsWhenInactive())
    if (TCustomForm* form = dynamic_cast<TCustomForm*>(manager->Owner()); form && form->HandleAllocated())
      SetActiveWindow(form->Handle());
  TdxBarCaptionButton* pressed = buttons->Items(Index);
  const TRect r = pressed->Rect();
  // The button's own centre stands in for the pointer, so it shows as pressed at once, before any
  // mouse move. {88,4,102,18} gives the point (95,11).
  UpdateCaptionButtonStates(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, true);
  bool alive = true;
  // The first callback decides whether the pointer is still over the pressed button. The second
  // redraws the states, and off the button it passes (-1,-1) unpressed, so the button springs back
  // while the mouse is held.
  const bool clicked = TrackCaptionPress(
      [buttons, Index](const TPoint& P) { return buttons->IndexOfButtonAt(P) == Index; },
      [this](bool Over, const TPoint& P) { UpdateCaptionButtonStates(Over ? P : TPoint{-1, -1}, Over); }, alive);
  // The control may have been freed while the loop ran; from here on, nothing of it may be
  // touched.
  if (!alive) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT w{};
  GetWindowRect(Handle(), &w);
  // Button rectangles are relative to the window's corner, not the client area, so the window's
  // left and top are taken off the screen position. This runs before the click, which may free the
  // control.
  UpdateCaptionButtonStates(TPoint{cursor.x - w.left, cursor.y - w.top}, false);
  if (clicked) CaptionButtonClick(Index);
}

// --- Drawing -------------------------------------------------------------------------------

void dxBarDrawCaptionButtons(TdxBarPainter* APainter, HDC DC, const TdxBarControlPaintInfo& ABar,
                             TdxBarCaptionButtons* AButtons) {
  if (!APainter || !AButtons) return;
  for (int i = 0; i < AButtons->Count(); ++i) {
    TdxBarCaptionButton* button = AButtons->Items(i);
    const TRect r = button->Rect();
    if (r.Right <= r.Left || r.Bottom <= r.Top) continue;
    // The painter's codes are 1 for hot, 2 for pressed and 0 for the rest. A disabled button also
    // gives 0 and is told apart by the separate Enabled argument.
    const int state = button->State() == TdxBarCaptionButton::StateHot       ? 1
                      : button->State() == TdxBarCaptionButton::StatePressed ? 2
                                                                              : 0;
    APainter->DrawBarCaptionButton(DC, ABar, state, button->Enabled(), button->Glyph(), r);
  }
}
