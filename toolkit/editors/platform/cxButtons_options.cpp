// Speed-button options: the group settings and the Down state, kept
// consistent across a group through CM_BUTTONPRESSED broadcast to the parent.
#include "cxButtons_win.h"

TPersistent* TcxSpeedButtonOptions::GetOwner() { return FOwner; }

void TcxSpeedButtonOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxSpeedButtonOptions*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  // The group and AllowAllUp are set before Down because SetDown consults both: with a group index
  // of 0 it would turn any request into false.
  SetGroupIndex(source->GroupIndex());
  SetAllowAllUp(source->AllowAllUp());
  SetCanBeFocused(source->CanBeFocused());
  SetDown(source->Down());
  SetFlat(source->Flat());
  SetTransparent(source->Transparent());
}

bool TcxSpeedButtonOptions::Down() const { return FOwner->FDown; }

void TcxSpeedButtonOptions::SetGroupIndex(int Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  // Joining a group announces this button's settings to it. Leaving for group 0 raises the button,
  // as only a grouped one can be down; the index is already stored, so SetDown does not refuse.
  if (Value != 0)
    NotifyGroup();
  else
    SetDown(false);
}

void TcxSpeedButtonOptions::SetAllowAllUp(bool Value) {
  if (FAllowAllUp == Value) return;
  FAllowAllUp = Value;
  NotifyGroup();
}

void TcxSpeedButtonOptions::SetCanBeFocused(bool Value) {
  if (FCanBeFocused == Value) return;
  FCanBeFocused = Value;
  NotifyGroup();
  FOwner->Repaint();
}

void TcxSpeedButtonOptions::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  NotifyGroup();
  if (IsSpeedButton()) FOwner->Invalidate();
}

void TcxSpeedButtonOptions::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  NotifyGroup();
  if (IsSpeedButton()) FOwner->Invalidate();
}

void TcxSpeedButtonOptions::SetDown(bool Value) {
  if (FGroupIndex == 0) Value = false;
  bool& down = FOwner->FDown;
  if (Value == down) return;
  // A down button cannot be raised on its own unless the group allows all up. During
  // synchronization it can, because another member has gone down in its place.
  if (down && !FAllowAllUp && FGroupIndex != 0 && !IsSynchronizing()) return;
  down = Value;
  // Only going down is announced; a button that goes up requires nothing of the others.
  if (Value) NotifyGroup();
  FOwner->Invalidate();
}

void TcxSpeedButtonOptions::NotifyGroup() {
  // The synchronizing test stops the setters called from SynchronizeFrom from broadcasting in
  // turn, which would send messages back and forth within the group.
  if (IsSynchronizing() || !IsSpeedButton() || FGroupIndex == 0 || !FOwner->Parent()) return;
  TMessage m = MakeMessage(CM_BUTTONPRESSED, WPARAM(FGroupIndex), reinterpret_cast<LPARAM>(FOwner));
  FOwner->Parent()->Broadcast(m);
}

void TcxSpeedButtonOptions::SynchronizeFrom(TcxCustomButton* ASender) {
  TcxSpeedButtonOptions* source = ASender->SpeedButtonOptions();
  // While the count is above zero NotifyGroup stays silent and SetDown may raise the button. Both
  // the normal and the exception path must decrement it, or the button would stay in that mode.
  ++FSyncCount;
  try {
    SetCanBeFocused(source->CanBeFocused());
    SetAllowAllUp(source->AllowAllUp());
    SetFlat(source->Flat());
    SetTransparent(source->Transparent());
    if (ASender->Down() && Down()) {
      SetDown(false);
      // A menu item or another client of the action shows it unchecked too.
      if (auto* action = dynamic_cast<TCustomAction*>(FOwner->Action())) action->SetChecked(false);
    }
  } catch (...) {
    --FSyncCount;
    throw;
  }
  --FSyncCount;
  FOwner->Invalidate();
}
