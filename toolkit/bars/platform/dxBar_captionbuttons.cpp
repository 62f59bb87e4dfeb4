// Caption buttons of floating bars: their states, hints, screen tips and drawing.
#include "dxBarCaptionButtons_win.h"
#include "dxBarControl_win.h"
#include "dxBarPaintInfo_win.h"
#include "dxBar_internal.h"

namespace {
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
  FAccessibilityHelper.reset();
  if (FScreenTip) FFreeNotificator->RemoveSender(FScreenTip);
  FFreeNotificator.reset();
  FGlyph.reset();
}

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
  FEnabled = Value;
  SetState(Value ? StateNormal : StateDisabled);
}

void TdxBarCaptionButton::SetScreenTip(TComponent* Value) {
  if (Value == FScreenTip) return;
  if (FScreenTip) FFreeNotificator->RemoveSender(FScreenTip);
  FScreenTip = Value;
  if (FScreenTip) FFreeNotificator->AddSender(FScreenTip);
}

void TdxBarCaptionButton::ScreenTipFreed(TComponent* Sender) {
  if (Sender == FScreenTip) FScreenTip = nullptr;
}

void TdxBarCaptionButton::SetOnClick(TNotifyEvent Value) {
  FOnClick = Value;
  Changed(true);
}

// Only a hot button asks for its hint: pressing it or leaving it drops the request.
void TdxBarCaptionButton::SetState(int Value) {
  if (Value == FState) return;
  FState = Value;
  if (TCustomdxBarControl* control = GetBarControl())
    if (TdxBarManager* manager = control->GetBarManager()) manager->UpdateHint(FState == StateHot, Hint, this);
  Changed(false);
}

void TdxBarCaptionButton::Click() {
  if (FOnClick) FOnClick(this);
}

TCustomdxBarControl* TdxBarCaptionButton::GetBarControl() const {
  auto* buttons = dynamic_cast<TdxBarCaptionButtons*>(Collection());
  return buttons && buttons->Bar() ? buttons->Bar()->GetBarControl() : nullptr;
}

bool TdxBarCaptionButton::GetHintData(bool& Vetoed, String& AHint, String& AShortCutText) {
  Vetoed = false;
  AHint.clear();
  AShortCutText.clear();
  if (FState != StateHot) return false;
  AHint = Hint;
  return true;
}

TObject* TdxBarCaptionButton::AccessibilityHelper() {
  if (!FAccessibilityHelper) FAccessibilityHelper.reset(CreateAccessibilityHelper());
  return FAccessibilityHelper.get();
}

// --- TdxBarCaptionButtons ------------------------------------------------------------------

TdxBarCaptionButtons::TdxBarCaptionButtons(TdxBar* ABar)
    : TcxOwnedInterfacedCollection(ABar, TdxBarCaptionButton::StaticClass()), FBar(ABar) {}

TdxBarCaptionButtons::~TdxBarCaptionButtons() {
  FAccessibilityHelper.reset();
  Clear();
}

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
    if (!PointIn(button->Rect(), P) && !button->IsKeyboardSelected()) button->SetState(TdxBarCaptionButton::StateNormal);
    else button->SetState(Pressed ? TdxBarCaptionButton::StatePressed : TdxBarCaptionButton::StateHot);
  }
}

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
    if (R.Right <= R.Left) R = r;
    else R = TRect{std::min(R.Left, r.Left), std::min(R.Top, r.Top), std::max(R.Right, r.Right),
                   std::max(R.Bottom, r.Bottom)};
  }
}

TObject* TdxBarCaptionButtons::AccessibilityHelper() {
  if (!FAccessibilityHelper) FAccessibilityHelper.reset(CreateAccessibilityHelper());
  return FAccessibilityHelper.get();
}

// --- Drawing -------------------------------------------------------------------------------

void dxBarDrawCaptionButtons(TdxBarPainter* APainter, HDC DC, const TdxBarControlPaintInfo& ABar,
                             TdxBarCaptionButtons* AButtons) {
  if (!APainter || !AButtons) return;
  for (int i = 0; i < AButtons->Count(); ++i) {
    TdxBarCaptionButton* button = AButtons->Items(i);
    const TRect r = button->Rect();
    if (r.Right <= r.Left || r.Bottom <= r.Top) continue;
    const int state = button->State() == TdxBarCaptionButton::StateHot       ? 1
                      : button->State() == TdxBarCaptionButton::StatePressed ? 2
                                                                              : 0;
    APainter->DrawBarCaptionButton(DC, ABar, state, button->Enabled(), button->Glyph(), r);
  }
}
