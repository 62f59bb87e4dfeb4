// TcxCustomButton: state, mouse and keyboard, drop-down menus and messages.
// Painting is in cxButtons_paint.cpp.
#include "cxButtons_win.h"

#include "Forms.h"
#include "cxControlsBase.h"
#include "cxLookAndFeelPainters_native_win.h"
#include "cxMessages.h"

namespace {
// The call comes back only when the menu has closed, because the system runs its own menu loop
// inside it. HandleMenuDropDown relies on that for the work it does afterwards.
void SystemMenuPopup(TPopupMenu* AMenu, int X, int Y) { AMenu->Popup(X, Y); }
TcxButtonMenuPopupProc GMenuPopupProc = &SystemMenuPopup;

// Right and bottom edges are outside, so an empty rectangle contains no point. That is how a
// cxbkStandard button, whose arrow part is empty, never counts as pressed on the arrow.
bool PointIn(const TRect& R, int X, int Y) { return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom; }
}  // namespace

// Null puts the system popup back, so the stored pointer is never null and HandleMenuDropDown can
// call it unchecked. The setting is shared by all buttons.
TcxButtonMenuPopupProc SetButtonMenuPopupProc(TcxButtonMenuPopupProc AProc) {
  const TcxButtonMenuPopupProc previous = GMenuPopupProc;
  GMenuPopupProc = AProc ? AProc : &SystemMenuPopup;
  return previous;
}

// The sub-objects are made here and live until the destructor, because accessors such as
// CanBeFocused and GroupIndex use them without a null check.
TcxCustomButton::TcxCustomButton(TComponent* AOwner) : TButton(AOwner) {
  FGlyph.reset(new TcxButtonGlyph(this));
  FGlyph->OnChange = TNotifyEvent(this, &TcxCustomButton::OptionsChanged);
  FColors.reset(new TcxButtonColors(this));
  FColors->OnChanged = TNotifyEvent(this, &TcxCustomButton::OptionsChanged);
  FLookAndFeel.reset(new TcxLookAndFeel(this));
  FLookAndFeel->OnChanged = TcxLookAndFeelChangedEvent(this, &TcxCustomButton::LookAndFeelChanged);
  FSpeedButtonOptions.reset(new TcxSpeedButtonOptions(this));
  SetDoubleBuffered(true);
  FControlStyle.Include(csOpaque);
  FControlStyle.Include(csReflector);
}

TcxCustomButton::~TcxCustomButton() {
  // A button may be freed by a handler of its own open menu. This clears the link
  // HandleMenuDropDown holds, which is how that method learns it must not touch the button again.
  InvalidateObjectLinks(this);
  Destroying();
  // Tracking calls back through MouseLeave, so it has to end before the object does.
  StopMouseTracking(this);
  // The window goes first, so no message reaches the parts freed below.
  if (HandleAllocated()) DestroyHandle();
  if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  // The link's destructor asks the button for its state and may reach for FGlyph, so it goes while
  // the glyph still exists. Destroying has been called above, so it finds csDestroying and leaves
  // the glyph alone.
  FActionLink.reset();
  FSpeedButtonOptions.reset();
  FLookAndFeel.reset();
  FColors.reset();
  FGlyph.reset();
}

bool TcxCustomButton::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxLookAndFeelOwner, IcxMouseTrackingCaller>(this, iid, obj) ||
         inherited::GetInterface(iid, obj);
}

// --- Properties ---------------------------------------------------------------------------
void TcxCustomButton::SetDropDownMenu(TPopupMenu* Value) {
  if (FDropDownMenu == Value) return;
  // The old menu is released before the new one is registered, so the button is told only about
  // the menu it holds.
  if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
  FDropDownMenu = Value;
  if (FDropDownMenu) FDropDownMenu->FreeNotification(this);
}

void TcxCustomButton::SetKind(TcxButtonKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  // A change of kind rebuilds an existing window; without one the value is just kept for later.
  if (HandleAllocated()) RecreateWnd();
}

void TcxCustomButton::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TcxCustomButton::SetMargin(int Value) {
  if (Value < -1 || Value == FMargin) return;
  FMargin = Value;
  Invalidate();
}

void TcxCustomButton::SetPaintStyle(TcxButtonPaintStyle Value) {
  if (FPaintStyle == Value) return;
  FPaintStyle = Value;
  Invalidate();
}

void TcxCustomButton::SetSpacing(int Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  Invalidate();
}

void TcxCustomButton::SetPopupMenu(TComponent* Value) { SetPopupMenuLink(this, FPopupMenu, Value); }

void TcxCustomButton::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The checks are independent because one menu may serve as both DropDownMenu and PopupMenu, and
  // then both pointers must be cleared.
  if (AComponent == FDropDownMenu) FDropDownMenu = nullptr;
  if (AComponent == FPopupMenu) FPopupMenu = nullptr;
  DropRemovedActionLink(FActionLink, AComponent, Operation);
}

void TcxCustomButton::OptionsChanged(TObject* /*Sender*/) { Invalidate(); }

void TcxCustomButton::LookAndFeelChanged(TcxLookAndFeel* /*Sender*/, TcxLookAndFeelValues /*AChangedValues*/) {
  if (FUseSystemPaint && HandleAllocated())
    RecreateWnd();
  else
    Invalidate();
}

void TcxCustomButton::Loaded() {
  inherited::Loaded();
  Invalidate();
}

// --- State --------------------------------------------------------------------------------
TcxCustomLookAndFeelPainterClass TcxCustomButton::GetPainter() {
  // A skin takes precedence over the look's own painter and also bypasses the Office11 replacement
  // below.
  if (TcxCustomLookAndFeelPainterClass skin = FLookAndFeel->CurrentSkinPainter()) return skin;
  TcxCustomLookAndFeelPainterClass painter = FLookAndFeel->Painter();
  // The Office11 look draws no buttons of its own: the system's themed
  // button where themes work, else the standard one (D-81).
  if (painter->GetPainterStyle() == lfsOffice11)
    return CanUseThemeKind(totButton) ? TcxWinXPLookAndFeelPainter::Instance()
                                      : TcxStandardLookAndFeelPainter::Instance();
  return painter;
}

// The order is the priority: disabled beats pressed, pressed beats hot, and hot beats default. A
// hot button whose painter has no hot parts falls through to default or normal.
TcxButtonState TcxCustomButton::GetButtonState() {
  if (!Enabled()) return cxbsDisabled;
  if (FIsPressedLook) return cxbsPressed;
  if (FHot && GetPainter()->HasHotScrollBarParts()) return cxbsHot;
  return FIsDefaultLook ? cxbsDefault : cxbsNormal;
}

TRect TcxCustomButton::GetArrowPartBounds() {
  const TRect r = ClientRect();
  switch (FKind) {
    case cxbkDropDown: return r;
    // On a button 100 pixels wide the arrow part runs from x = 85 to 99. On one narrower than 15
    // pixels the left edge is negative and the whole button counts as arrow.
    case cxbkDropDownButton: return TRect{r.Right - cxDropDownButtonArrowWidth, r.Top, r.Right, r.Bottom};
    default: return TRect{};
  }
}

TSize TcxCustomButton::GetOptimalSize() {
  String caption = RemoveAcceleratorsW(Caption(), false);
  // An empty caption is measured as one space, so the button still gets a usable size.
  if (caption.empty()) caption = L" ";
  const int width = FontTextWidth(Font(), caption) + 3 * FontTextWidth(Font(), L"R");
  // MulDiv rounds to the nearest integer: a text height of 13 gives 182 / 8 = 22.75, hence 23.
  return TSize{width, MulDiv(FontTextHeight(Font(), L"Wg"), 14, 8)};
}

bool TcxCustomButton::CanFocus() { return inherited::CanFocus() && (CanBeFocused() || IsDesigning()); }

bool TcxCustomButton::IsMouseInside() {
  if (!HandleAllocated()) return false;
  POINT p;
  GetCursorPos(&p);
  // Comparing windows rather than rectangles also answers false when another window covers the
  // button under the pointer.
  return WindowFromPoint(p) == Handle();
}

// --- Window -------------------------------------------------------------------------------
void TcxCustomButton::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // The button type is a number in the low bits, not a set of flags, so the inherited type is
  // masked out before BS_OWNERDRAW goes in.
  Params.Style = (Params.Style & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW;
}

void TcxCustomButton::CreateHandle() {
  inherited::CreateHandle();
  FGlyph->PrepareStateImage(Enabled() ? cxbsNormal : cxbsDisabled);
}

void TcxCustomButton::DestroyWindowHandle() {
  // The close-up is performed at once because a posted message would be lost with the window.
  // FMenuShown would then stay set and DropDown would refuse every later request.
  if (FMenuShown) Perform(CXM_BUTTONCLOSEUP);
  inherited::DestroyWindowHandle();
}

void TcxCustomButton::SetButtonStyle(bool ADefault) {
  inherited::SetButtonStyle(ADefault);
  if (FIsActiveDefault == ADefault) return;
  FIsActiveDefault = ADefault;
  Invalidate();
}

void TcxCustomButton::WndProc(TMessage& Message) {
  const UINT msg = Message.Msg;
  // A button that never takes the focus presses on its own: the system
  // button would focus it and show its own pressed look.
  if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) && !CanBeFocused() && !IsDesigning()) {
    const TWMMouse m{Message};
    // A double-click goes to DblClick here and never reaches the case in Dispatch that turns it
    // into a press.
    if (msg == WM_LBUTTONDOWN)
      MouseDown(mbLeft, KeysToShiftState(Message.WParam), m.XPos(), m.YPos());
    else
      DblClick();
    Message.Result = 0;
    return;
  }
  inherited::WndProc(Message);
}

void TcxCustomButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDBLCLK:
      // For a button that can take the focus, the second click of a fast pair is handled as a
      // normal press, so quick clicking loses none.
      Message.Msg = WM_LBUTTONDOWN;
      inherited::Dispatch(Message);
      return;
    // Answering 1 tells Windows the background is done; the button paints its whole area itself,
    // and erasing first would flicker.
    case WM_ERASEBKGND: Message.Result = 1; return;
    case CN_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
      if (mis) {
        mis->itemWidth = UINT(Width());
        mis->itemHeight = UINT(Height());
      }
      Message.Result = 1;
      return;
    }
    case CN_COMMAND:
      // A press that began on the arrow part opened the menu: it is no click.
      if (FKind == cxbkDropDownButton && HIWORD(Message.WParam) == BN_CLICKED && FArrowPartPressed) {
        Message.Result = 0;
        return;
      }
      break;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
      if (IsPopupMenuShortCut(FPopupMenu, Message)) {
        Message.Result = 1;
        return;
      }
      break;
    case CM_DIALOGCHAR:
      if (IsAccel(Message.WParam, Caption()) && CanFocus()) {
        // The flag tells Click not to toggle Down for a focusable button. It is cleared on an
        // exception too, or later mouse clicks would stop toggling.
        FAcceleratorClick = true;
        try {
          Click();
        } catch (...) {
          FAcceleratorClick = false;
          throw;
        }
        FAcceleratorClick = false;
        Message.Result = 1;
        return;
      }
      break;
    case CM_BUTTONPRESSED: ButtonPressed(Message); return;
    case CM_MOUSEENTER:
      inherited::Dispatch(Message);
      if (!IsDesigning()) {
        DoMouseEnter();
        MouseEnterStep();
      }
      return;
    case CM_MOUSELEAVE:
      inherited::Dispatch(Message);
      if (!IsDesigning()) {
        DoMouseLeave();
        MouseLeaveStep();
      }
      return;
    case CM_ENABLEDCHANGED:
      inherited::Dispatch(Message);
      // Clearing the flag keeps the button from looking hot when it is enabled again after the
      // pointer has gone.
      if (!Enabled()) FHot = false;
      Invalidate();
      return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
      inherited::Dispatch(Message);
      Invalidate();
      return;
    case WM_CAPTURECHANGED:
      DefaultHandler(Message);
      // Losing the capture away from the button cancels the press. With the pointer still on it
      // the flags stay, since CN_COMMAND, Click and MouseUp read them.
      if (!IsDesigning() && !IsMouseInside()) {
        FHot = FMainPartPressed = FArrowPartPressed = false;
        Invalidate();
      }
      return;
    case WM_WINDOWPOSCHANGED:
      inherited::Dispatch(Message);
      // A transparent button shows its parent, which moved under it.
      if (FSpeedButtonOptions->Transparent() && !CanBeFocused()) Invalidate();
      return;
    case CXM_BUTTONDROPDOWN: HandleMenuDropDown(); return;
    case CXM_BUTTONCLOSEUP: HandleMenuCloseUp(); return;
    default: break;
  }
  inherited::Dispatch(Message);
}

void TcxCustomButton::ButtonPressed(TMessage& Message) {
  auto* sender = reinterpret_cast<TcxCustomButton*>(Message.LParam);
  const int group = int(Message.WParam);
  // A button skips its own broadcast and those of other groups. Group 0 means no group, so buttons
  // that are speed buttons only because CanBeFocused is off do not affect each other.
  if (!sender || sender == this || !IsSpeedButton() || group == 0 || GroupIndex() != group) return;
  FSpeedButtonOptions->SynchronizeFrom(sender);
}

// --- Mouse and keyboard -------------------------------------------------------------------
void TcxCustomButton::DoMouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TcxCustomButton::DoMouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TcxCustomButton::MouseEnterStep() {
  // This runs on every mouse move inside the button, so tracking is requested each time, while the
  // repaint below happens only when the button turns hot.
  StartMouseTracking(this, TRect{0, 0, Width(), Height()}, this);
  if (FHot) return;
  FHot = true;
  if (Enabled()) Repaint();
}

void TcxCustomButton::MouseLeaveStep() {
  StopMouseTracking(this);
  if (!FHot) return;
  FHot = false;
  if (Enabled()) Invalidate();
}

// A cxbkStandard button always marks the main part and, inside its client area, a cxbkDropDown one
// always the arrow part; only cxbkDropDownButton depends on the position.
void TcxCustomButton::MarkPressedPart(int X, int Y) {
  if (PointIn(GetArrowPartBounds(), X, Y))
    FArrowPartPressed = true;
  else
    FMainPartPressed = true;
}

void TcxCustomButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // WndProc keeps the left press of an unfocusable button from the system button, so the capture
  // that would come with it is taken here. It lets MouseUp arrive even when the pointer has left.
  if (!CanBeFocused() && HandleAllocated()) SetCapture(Handle());
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  MarkPressedPart(X, Y);
  // Only the split kind opens its menu on the press; a cxbkDropDown button opens it from Click.
  if (FKind == cxbkDropDownButton && FArrowPartPressed) DropDown();
  Invalidate();
}

void TcxCustomButton::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  if (PointIn(ClientRect(), X, Y))
    MouseEnterStep();
  else if (FHot)
    MouseLeaveStep();
}

void TcxCustomButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The decision is taken first because the pressed flags are cleared below, before Click runs.
  // Focusable buttons are left out, as Click toggles those itself.
  const bool toggle = !CanBeFocused() && Button == mbLeft && PointIn(ClientRect(), X, Y) &&
                      (FMainPartPressed || (FArrowPartPressed && FKind == cxbkDropDown));
  // Down changes before Click, so an OnClick handler already sees the new value.
  if (toggle) SetDown(!FDown);
  inherited::MouseUp(Button, Shift, X, Y);
  FMainPartPressed = FArrowPartPressed = false;
  if (!CanBeFocused() && HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  if (toggle) Click();
  Invalidate();
  // The block set by HandleMenuCloseUp lasts for one press: on a cxbkDropDown button the Click
  // above is still refused, and the next press may open the menu again.
  if (!FMenuShown) FIgnoreNextDropDown = false;
}

void TcxCustomButton::DblClick() {
  if (!CanBeFocused() && HandleAllocated()) SetCapture(Handle());
  // Only a button in a group reports a double-click to the base class; for others it is just
  // another press.
  if (GroupIndex() != 0) inherited::DblClick();
  if (HandleAllocated()) {
    POINT p;
    GetCursorPos(&p);
    ::ScreenToClient(Handle(), &p);
    // No MouseDown came with this press, so the part is marked here; without it MouseUp would find
    // no pressed part and not toggle.
    MarkPressedPart(p.x, p.y);
  }
  Invalidate();
}

void TcxCustomButton::Click() {
  // A click from code has neither part pressed and toggles as well; a press on the arrow part
  // alone does not.
  if (CanBeFocused() && (FMainPartPressed || !FArrowPartPressed) && !FAcceleratorClick) SetDown(!FDown);
  if (FKind == cxbkDropDown) {
    // This kind only opens its menu: neither OnClick nor the action runs.
    DropDown();
    return;
  }
  // The action runs instead of OnClick unless OnClick is a handler of its own.
  TBasicAction* action = Action();
  if (!action || (OnClick && !(OnClick == action->OnExecute())) || IsDesigning()) {
    inherited::Click();
    return;
  }
  // The inherited Click is skipped on this path, so the dialog's result must be set here, and
  // before the action runs.
  if (ModalResult() != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(ModalResult());
  FActionLink->Execute(this);
}

// --- Action -------------------------------------------------------------------------------
TBasicAction* TcxCustomButton::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TcxCustomButton::SetAction(TBasicAction* Value) {
  RelinkAction(this, FActionLink, Value, TNotifyEvent(this, &TcxCustomButton::DoActionChange));
  // While a form loads, CheckDefaults is true and values from the form win over the action's.
  if (Value) ActionChange(Value, ComponentState().Contains(csLoading));
}

void TcxCustomButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action) return;
  // With CheckDefaults a property is overwritten only while it still has its default: a caption of
  // "Save" stays, an empty one takes the action's. Enabled, Visible and Down follow the same rule
  // with true, true and false.
  if (!CheckDefaults || Caption().empty()) SetCaption(action->Caption());
  if (!CheckDefaults || Enabled()) SetEnabled(action->Enabled());
  if (!CheckDefaults || Hint().empty()) SetHint(action->Hint());
  if (!CheckDefaults || Visible()) SetVisible(action->Visible());
  if (!CheckDefaults || !FDown) SetDown(action->Checked());
  SyncGlyphWithAction();
}

void TcxCustomButton::SyncGlyphWithAction() {
  auto* action = FActionLink ? dynamic_cast<TCustomAction*>(FActionLink->Action()) : nullptr;
  FGlyph->SetImages(action && action->ActionList() ? action->ActionList()->Images() : nullptr);
  FGlyph->SetImageIndex(action ? action->ImageIndex() : -1);
}

TcxButtonActionLink::~TcxButtonActionLink() {
  TcxCustomButton* button = Button();
  if (button->ComponentState().Contains(csDestroying)) return;
  button->FGlyph->SetImages(nullptr);
  button->FGlyph->SetImageIndex(-1);
}

bool TcxButtonActionLink::IsCheckedLinked() {
  auto* action = dynamic_cast<TCustomAction*>(Action());
  // A button whose Down differs from the action's Checked counts as unlinked, so SetChecked leaves
  // it alone until the two agree again.
  return TActionLink::IsCheckedLinked() && action && Button()->Down() == action->Checked();
}
void TcxButtonActionLink::SetCaption(const String& Value) {
  if (IsCaptionLinked()) Button()->SetCaption(Value);
}
void TcxButtonActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) Button()->SetDown(Value);
}
void TcxButtonActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) Button()->SetEnabled(Value);
}
void TcxButtonActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) Button()->SetHint(Value);
}
void TcxButtonActionLink::SetImageIndex(int Value) {
  if (IsImageIndexLinked()) Button()->FGlyph->SetImageIndex(Value);
}
void TcxButtonActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) Button()->SetVisible(Value);
}

void TcxCustomButton::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (FKind == cxbkDropDownButton && (Key == VK_UP || Key == VK_DOWN) &&
      (Shift.Contains(ssAlt) || Shift.Contains(ssShift))) {
    if (!FMenuShown) DropDown();
    // The key is consumed even when the menu is already shown, so it does not also act as an
    // ordinary arrow key.
    Key = 0;
    return;
  }
  inherited::KeyDown(Key, Shift);
}

bool TcxCustomButton::DoShowPopupMenu(TComponent* APopupMenu, int X, int Y) {
  return ShowPopupMenu(this, APopupMenu, X, Y);
}

void TcxCustomButton::DoContextPopup(TPoint MousePos, bool& Handled) {
  inherited::DoContextPopup(MousePos, Handled);
  if (Handled) return;
  // Windows reports (-1, -1) when the context menu is asked for by keyboard; the menu then opens
  // at the button's top left corner.
  if (MousePos.X == -1 && MousePos.Y == -1) MousePos = TPoint{0, 0};
  const TPoint p = ClientToScreen(MousePos);
  Handled = DoShowPopupMenu(FPopupMenu, p.X, p.Y);
}

// --- Drop-down menu -----------------------------------------------------------------------
bool TcxCustomButton::DoDropDownMenuPopup(TPopupMenu*& APopupMenu) {
  bool handled = false;
  // The handler gets the menu by reference and may put in another for this one time, or report the
  // request as handled so that none opens.
  if (OnDropDownMenuPopup) OnDropDownMenuPopup(this, APopupMenu, handled);
  return handled;
}

void TcxCustomButton::DropDown() {
  if (FMenuShown || FIgnoreNextDropDown || !HandleAllocated()) return;
  // Posting lets the mouse or key handler finish before the menu loop starts.
  PostMessageW(Handle(), CXM_BUTTONDROPDOWN, 0, 0);
}

TPoint TcxCustomButton::CalcMenuPosition(int AMenuHeight) {
  TPoint p{0, Height()};
  if (FPopupAlignment == paRight)
    p.X = Width();
  else if (FPopupAlignment == paCenter)
    p.X = Width() / 2;
  // For a button 25 high with its top at screen y = 700, the point is y = 725. A menu of height
  // 100 in a work area ending at 800 does not fit, so y becomes 725 - 127 = 598 and the menu ends
  // at 698.
  p = ClientToScreen(p);
  // No room below: the menu opens above the button with a 2-pixel gap.
  if (cxWorkAreaAt(p).Bottom < p.Y + AMenuHeight) p.Y -= AMenuHeight + Height() + 2;
  return p;
}

void TcxCustomButton::HandleMenuDropDown() {
  if (FKind == cxbkStandard) return;
  TPopupMenu* menu = FDropDownMenu;
  if (DoDropDownMenuPopup(menu) || !menu) return;
  // Cleared before the menu opens, so that HandleMenuCloseUp finds it set only by a new press on
  // the arrow.
  FArrowPartPressed = false;
  FMenuShown = true;
  FIgnoreNextDropDown = false;
  // The repaint is immediate because the popup call below holds up this method until the menu
  // closes.
  Repaint();
  const TPoint p = CalcMenuPosition(CalcPopupMenuHeight(menu));
  const TPopupAlignment saved = menu->Alignment();
  const TRect area = cxWorkAreaAt(p);
  menu->SetAlignment(p.X <= area.Left ? paRight : p.X >= area.Right ? paLeft : FPopupAlignment);
  menu->SetPopupComponent(this);
  // The menu may be freed while it is open: only a menu still held gets its alignment back.
  menu->FreeNotification(this);
  TcxObjectLink* self = CreateObjectLink(this);
  try {
    GMenuPopupProc(menu, p.X, p.Y);
  } catch (...) {
    FreeObjectLink(self);
    throw;
  }
  // The target must be read before the link is freed.
  const bool alive = self->Target() != nullptr;
  FreeObjectLink(self);
  // A handler of the menu may have freed the button.
  if (!alive) return;
  if (menu == FDropDownMenu) menu->SetAlignment(saved);
  // Windows delivers posted messages before mouse input, so the close-up can still find the press
  // that closed the menu waiting in the queue.
  if (HandleAllocated()) PostMessageW(Handle(), CXM_BUTTONCLOSEUP, 0, 0);
}

void TcxCustomButton::HandleMenuCloseUp() {
  bool ignore = FArrowPartPressed;
  // The message range passed to PeekMessageW also contains WM_LBUTTONUP, hence the second check of
  // the message. PM_NOREMOVE leaves the press queued for normal handling.
  MSG msg;
  // The press that closed the menu waits in the queue: on the arrow part it must not reopen it.
  if (!ignore && HandleAllocated() &&
      PeekMessageW(&msg, Handle(), WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_NOREMOVE) &&
      (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK))
    ignore = PointIn(GetArrowPartBounds(), short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam)));
  FIgnoreNextDropDown = ignore;
  FMenuShown = false;
  Repaint();
}
