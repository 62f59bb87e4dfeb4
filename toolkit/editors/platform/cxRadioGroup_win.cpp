// TcxRadioButton: state from the mouse, owner drawing, the popup menu and the
// checking on focus.
#include "cxRadioGroup_win.h"

#include <windowsx.h>

#include <algorithm>

#include "FocusRead.h"
#include "cxContainer_win.h"
#include "cxControlsBase.h"
#include "dxThemeManager.h"

namespace {
// Both flag sets keep the prefix handling, so an ampersand in the caption is treated alike whether
// or not it wraps. Only the wrapped set turns clipping off.
constexpr TcxTextFlags RadioCaptionFlags = cxAlignLeft | cxAlignVCenter | cxSingleLine | cxShowPrefix;
constexpr TcxTextFlags RadioWrappedCaptionFlags = cxAlignLeft | cxAlignVCenter | cxDontClip | cxWordBreak | cxShowPrefix;

// The right and bottom edges are outside. For a button of 100 by 20, (99, 19) is in and (100, 19)
// is not; (-1, -1) is outside whatever the size, which the state code uses to mean no pointer.
bool PointIn(const TRect& R, const TPoint& P) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

// Indexed directly by FButtonState, so the order here must match the values of
// TcxRadioButtonState. A state added there needs an entry in the same place.
constexpr TcxButtonState PainterStates[] = {cxbsDisabled, cxbsHot, cxbsNormal, cxbsPressed};
}  // namespace

TcxRadioButton::TcxRadioButton(TComponent* AOwner) : TRadioButton(AOwner) {
  // This canvas has no device context of its own. CNDrawItem lends it one for the length of a
  // paint, and FCanvas draws through it.
  FPaintCanvas.reset(new TCanvas());
  FCanvas.reset(new TcxCanvas(FPaintCanvas.get()));
  FLookAndFeel.reset(new TcxLookAndFeel(this));
  FLookAndFeel->OnChanged = TcxLookAndFeelChangedEvent(this, &TcxRadioButton::LookAndFeelChanged);
  SetParentBackground(true);
  SetDoubleBuffered(true);
}

TcxRadioButton::~TcxRadioButton() {
  // Sets csDestroying early: CNDrawItem then draws nothing and a window move asks for no repaint
  // during the teardown.
  Destroying();
  StopMouseTracking(this);
  // The window goes first, so no message reaches the parts freed below.
  if (HandleAllocated()) DestroyHandle();
  // The menu may outlive the button, so it must not keep the button on its notification list.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FLookAndFeel.reset();
}

bool TcxRadioButton::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxLookAndFeelOwner, IcxMouseTrackingCaller>(this, iid, obj) ||
         inherited::GetInterface(iid, obj);
}

// --- Properties ---------------------------------------------------------------------------
void TcxRadioButton::SetPopupMenu(TComponent* Value) { SetPopupMenuLink(this, FPopupMenu, Value); }

void TcxRadioButton::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Invalidate();
}

// A menu freed elsewhere is reported here, and the pointer is dropped before a right click or
// shortcut could use it.
void TcxRadioButton::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TcxRadioButton::LookAndFeelChanged(TcxLookAndFeel* /*Sender*/, TcxLookAndFeelValues /*AChangedValues*/) {
  Invalidate();
}

// --- Looks --------------------------------------------------------------------------------
bool TcxRadioButton::IsHostedButton() { return false; }

bool TcxRadioButton::IsNativeStyle() { return FLookAndFeel->NativeStyle() && CanUseThemeKind(totButton); }

// An explicit Transparent wins over the themed parent background, so at most one of the two ways
// of painting the parent applies in DrawRadioButton.
bool TcxRadioButton::UsesParentBackground() {
  return IsNativeStyle() && ParentBackground() && !IsHostedButton() && !FTransparent;
}

bool TcxRadioButton::IsTransparent() { return FTransparent && !IsHostedButton(); }

// True when the parent's picture shows through. FillBackground then leaves the background alone,
// and a move must repaint the button.
bool TcxRadioButton::IsTransparentBackground() { return UsesParentBackground() || IsTransparent(); }

// A button on a form being designed reports no focus, so neither the glyph nor the caption is
// drawn as focused there.
bool TcxRadioButton::Focused() { return !IsDesigning() && inherited::Focused(); }

void TcxRadioButton::Invalidate() {
  if (!HandleAllocated()) return;
  const RECT r{0, 0, Width(), Height()};
  InvalidateRect(Handle(), &r, FALSE);
}

// --- State --------------------------------------------------------------------------------
void TcxRadioButton::RefreshState(int /*AButton*/, TShiftState AShift, const TPoint& P) {
  TcxRadioButtonState state = rbsNormal;
  if (!Enabled()) {
    state = rbsDisabled;
  } else if (!IsDesigning()) {
    const bool inside = PointIn(TRect{0, 0, Width(), Height()}, P);
    // While the button holds the capture, it looks pressed with the pointer inside and hot once
    // dragged off. Without the capture, a pointer that arrives with a mouse button already down
    // leaves it normal, since that press began elsewhere.
    if (HandleAllocated() && GetCapture() == Handle())
      state = inside ? rbsPressed : rbsHot;
    else if (inside && !AShift.Contains(ssLeft) && !AShift.Contains(ssRight) && !AShift.Contains(ssMiddle))
      state = rbsHot;
  }
  // Mouse moves come here constantly; only a real change of state costs a repaint.
  if (state == FButtonState) return;
  FButtonState = state;
  if (!HandleAllocated()) return;
  // Only the glyph changes with the state, so the area is the glyph as last painted plus one pixel
  // around it: 0 to 13 across becomes -1 to 14.
  const RECT r{FGlyphRect.Left - 1, FGlyphRect.Top - 1, FGlyphRect.Right + 1, FGlyphRect.Bottom + 1};
  InvalidateRect(Handle(), &r, FALSE);
}

void TcxRadioButton::RefreshStateFromCursor(int AButton) {
  // The point stays outside if there is no window or the cursor cannot be read, which gives the
  // normal look unless the button is disabled.
  TPoint p{-1, -1};
  POINT cursor;
  if (HandleAllocated() && GetCursorPos(&cursor)) p = ScreenToClient(TPoint{cursor.x, cursor.y});
  // The buttons held matter only with the pointer on the control; reading
  // them is a request to the window server, made for nothing while a form
  // without a window is read.
  const bool inside = PointIn(TRect{0, 0, Width(), Height()}, p);
  RefreshState(AButton, inside ? KeyboardStateToShiftState() : TShiftState{}, p);
}

void TcxRadioButton::EnabledChanged() {
  RefreshStateFromCursor(0);
  Invalidate();
}

void TcxRadioButton::MouseEnter() {
  RefreshStateFromCursor(0);
  StartMouseTracking(this, TRect{0, 0, Width(), Height()}, this);
}

void TcxRadioButton::MouseLeave() {
  // The point is forced outside instead of being read from the cursor. The button turns normal, or
  // hot if it still holds the capture.
  RefreshState(0, KeyboardStateToShiftState(), TPoint{-1, -1});
  StopMouseTracking(this);
}

void TcxRadioButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  // The button number is shifted by one because the calls for moves, entering and leaving pass 0
  // for no button. RefreshState does not read it; the shift state and the capture decide.
  RefreshState(int(Button) + 1, Shift, TPoint{X, Y});
}

void TcxRadioButton::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  RefreshState(0, Shift, TPoint{X, Y});
  // Tracking is renewed on each move, so it also covers a pointer for which no enter message came,
  // and it uses the current size.
  StartMouseTracking(this, TRect{0, 0, Width(), Height()}, this);
}

void TcxRadioButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  RefreshState(int(Button) + 1, Shift, TPoint{X, Y});
}

// Focusing an unchecked button by keyboard checks it; a press focuses it with
// clicks disabled (see WndProc), so only a release over it checks.
void TcxRadioButton::DoEnter() {
  inherited::DoEnter();
  if (Checked() || ClicksDisabled()) return;
  // Clicks are held back while the check is set, so the one click raised is the explicit call at
  // the end. The flag is restored on an exception too, or the button would stay deaf to clicks.
  SetClicksDisabled(true);
  try {
    SetChecked(true);
  } catch (...) {
    SetClicksDisabled(false);
    throw;
  }
  SetClicksDisabled(false);
  // While a form is being read, taking the focus may check the button but raises no click.
  if (!ComponentState().Contains(csLoading)) Click();
}

// --- Window -------------------------------------------------------------------------------
void TcxRadioButton::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // The button type is a number in the low bits, not a set of flags, so the old type must be
  // cleared first: BS_RADIOBUTTON (4) joined with BS_OWNERDRAW (0xB) would give 0xF, which is not
  // the owner-drawn type.
  Params.Style = (Params.Style & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW;
}

void TcxRadioButton::CreateHandle() {
  inherited::CreateHandle();
  // A new window can appear under a resting pointer, so the state is worked out at once.
  RefreshStateFromCursor(0);
}

void TcxRadioButton::WndProc(TMessage& Message) {
  // The system button focuses itself on a press, which would check the button
  // through DoEnter before the release decides: focus it first, with clicks
  // disabled. A button that refuses the focus takes no press.
  if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && !IsDesigning() && !Focused()) {
    SetClicksDisabled(true);
    try {
      ::SetFocus(Handle());
    } catch (...) {
      SetClicksDisabled(false);
      throw;
    }
    SetClicksDisabled(false);
    // The press is dropped before the inherited handling sees it, so no capture and no click
    // follow.
    if (!Focused()) return;
  }
  inherited::WndProc(Message);
}

void TcxRadioButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_DRAWITEM: CNDrawItem(Message); return;
    case CN_MEASUREITEM: {
      if (auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam)) {
        mis->itemWidth = UINT(Width());
        mis->itemHeight = UINT(Height());
      }
      Message.Result = 1;
      return;
    }
    // Reports the background as erased without touching it. DrawRadioButton paints it, and a
    // separate erase would flicker.
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_PRINTCLIENT:
      if (Message.WParam && HandleAllocated()) PaintInto(reinterpret_cast<HDC>(Message.WParam));
      Message.Result = 0;
      return;
    case WM_CONTEXTMENU: WMContextMenu(Message); return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
      // The menu's shortcuts are tried before the key goes on; a match ends the handling.
      if (IsPopupMenuShortCut(FPopupMenu, Message)) {
        Message.Result = 1;
        return;
      }
      break;
    case BM_SETCHECK: {
      // An owner-drawn button does not show its check by itself, so the glyph is invalidated and
      // the next paint reads Checked.
      DefaultHandler(Message);
      const RECT r{FGlyphRect.Left, FGlyphRect.Top, FGlyphRect.Right, FGlyphRect.Bottom};
      if (HandleAllocated()) InvalidateRect(Handle(), &r, FALSE);
      return;
    }
    case BM_SETSTATE:
      // The system button presses (or lets go) after its own capture: the
      // pressed look follows at once, not at the next mouse move.
      inherited::Dispatch(Message);
      RefreshStateFromCursor(0);
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The system redraws only for the focus, over what is there: the whole
      // control is drawn again, so no focus rectangle stays behind.
      inherited::Dispatch(Message);
      Invalidate();
      return;
    case WM_WINDOWPOSCHANGED:
      inherited::Dispatch(Message);
      // With the parent showing through, the old picture is wrong as soon as the button moves over
      // another part of it.
      if (!ComponentState().Contains(csDestroying) && IsTransparentBackground()) Invalidate();
      return;
    case CM_ENABLEDCHANGED:
      inherited::Dispatch(Message);
      EnabledChanged();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      inherited::Dispatch(Message);
      const auto* control = reinterpret_cast<TControl*>(Message.LParam);
      // The message may concern another control, named in LParam. Only a null or the button itself
      // counts as entering or leaving this button.
      if (control && control != this) return;
      if (Message.Msg == CM_MOUSEENTER)
        MouseEnter();
      else
        MouseLeave();
      return;
    }
    case CM_SYSCOLORCHANGE:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      inherited::Dispatch(Message);
      Invalidate();
      return;
    default: break;
  }
  inherited::Dispatch(Message);
}

void TcxRadioButton::WMContextMenu(TMessage& Message) {
  if (Message.Result != 0) return;
  if (IsDesigning()) {
    inherited::Dispatch(Message);
    return;
  }
  TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  // Both coordinates are -1 when the menu was asked for from the keyboard. That pair is passed on
  // unconverted, so DoContextPopup can recognise it.
  if (p.X != -1 || p.Y != -1) {
    p = ScreenToClient(p);
    if (!PointIn(ClientRect(), p)) {
      inherited::Dispatch(Message);
      return;
    }
  }
  bool handled = false;
  DoContextPopup(p, handled);
  Message.Result = handled ? 1 : 0;
  // If neither the handler nor the menu took the request, the inherited handling gets it with
  // Result at 0.
  if (!handled) inherited::Dispatch(Message);
}

bool TcxRadioButton::DoShowPopupMenu(TComponent* AMenu, int X, int Y) { return ShowPopupMenu(this, AMenu, X, Y); }

void TcxRadioButton::DoContextPopup(TPoint MousePos, bool& Handled) {
  inherited::DoContextPopup(MousePos, Handled);
  if (Handled) return;
  // A keyboard request has no pointer position, so the menu opens at the button's top left corner.
  if (MousePos.X == -1 && MousePos.Y == -1) MousePos = TPoint{0, 0};
  const TPoint p = ClientToScreen(MousePos);
  Handled = DoShowPopupMenu(FPopupMenu, p.X, p.Y);
}

// --- Drawing ------------------------------------------------------------------------------
void TcxRadioButton::CNDrawItem(TMessage& Message) {
  auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
  if (dis && !ComponentState().Contains(csDestroying)) {
    FPaintCanvas->SetHandle(dis->hDC);
    // The device context belongs to the sender of the message. Its state is restored before the
    // canvas lets go of it, and the destructor does this even if drawing throws.
    struct TRelease {
      TcxCanvas* c;
      TCanvas* canvas;
      ~TRelease() {
        c->RestoreDeviceState();
        canvas->SetHandle(nullptr);
      }
    } release{FCanvas.get(), FPaintCanvas.get()};
    FCanvas->SaveDeviceState();
    // The glyph and the caption both ask for the focus: one round trip to the window server a paint.
    const TFocusReadScope focus;
    // A pure focus change skips the background, but the glyph and the caption are still drawn.
    DrawRadioButton(dis->itemAction == ODA_FOCUS);
  }
  Message.Result = 1;
}

// Wraps a given device context in a made-up draw request for the whole control, so printing and
// painting into a buffer take the same path as an ordinary repaint.
void TcxRadioButton::PaintInto(HDC DC) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = Handle();
  item.hDC = DC;
  item.rcItem = RECT{0, 0, Width(), Height()};
  TMessage message{CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item), 0};
  CNDrawItem(message);
}

void TcxRadioButton::DefaultHandler(TMessage& Message) {
  // A paint message that carries a device context in WParam is drawn straight into it; one without
  // goes to the system button, which asks for the drawing through CN_DRAWITEM.
  if (Message.Msg == WM_PAINT && Message.WParam && HandleAllocated()) {
    PaintInto(reinterpret_cast<HDC>(Message.WParam));
    Message.Result = 0;
    return;
  }
  inherited::DefaultHandler(Message);
}

void TcxRadioButton::FillBackground() {
  if (!IsTransparentBackground()) FCanvas->FillRect(TRect{0, 0, Width(), Height()}, Color());
}

void TcxRadioButton::DrawRadioButton(bool AFocusOnly) {
  TcxCanvas* canvas = FCanvas.get();
  const bool native = IsNativeStyle();
  const TRect bounds{0, 0, Width(), Height()};
  if (!AFocusOnly) {
    if (IsTransparent())
      PaintParentBackground(this, canvas, bounds, false);
    else if (UsesParentBackground())
      cxDrawThemeParentBackground(this, canvas, bounds);
    // The native look fills before the glyph is drawn; the other looks fill after it, once the
    // glyph's area is cut out.
    if (native) FillBackground();
  }
  TcxCustomLookAndFeelPainterClass painter = Painter();
  const TSize glyph = painter->GetRadioGlyphSize();
  // Centres the glyph: in a height of 17, a glyph of 13 gets Top 2 and Bottom 15. The rectangle is
  // kept in the field because RefreshState and BM_SETCHECK invalidate by it, and DrawCaption
  // starts from its edge.
  FGlyphRect.Top = (Height() - glyph.cy) / 2;
  FGlyphRect.Bottom = FGlyphRect.Top + glyph.cy;
  if (Alignment() == taRightJustify) {
    FGlyphRect.Left = native || IsHostedButton() ? 0 : 1;
    FGlyphRect.Right = FGlyphRect.Left + glyph.cx;
  } else {
    FGlyphRect.Right = Width();
    FGlyphRect.Left = Width() - glyph.cx;
  }
  // An opaque button hands the painter its own colour. A see-through one gives no colour to a skin
  // and leaves the choice to the other painters.
  const TColor back = !IsTransparentBackground()             ? Color()
                      : FLookAndFeel->CurrentSkinPainter() ? clNone
                                                             : clDefault;
  painter->DrawRadioButton(canvas, FGlyphRect.Left, FGlyphRect.Top, PainterStates[FButtonState], Checked(), Focused(),
                           back, IsDesigning());
  // From here on the glyph's area is cut out of the drawing, so neither the fill below nor the
  // caption can overwrite it.
  canvas->ExcludeClipRectangle(FGlyphRect);
  if (!AFocusOnly && !native) FillBackground();
  DrawCaption(canvas, native);
}

void TcxRadioButton::AdjustTextRect(TRect& R, bool ANative) {
  struct TMargins {
    int Left, Top, Right, Bottom;
  };
  TMargins m;
  // taLeftJustify puts the caption left of the glyph, so the wider margin for wrapped text is on
  // the right, next to the glyph.
  const bool captionLeft = Alignment() == taLeftJustify;
  if (IsHostedButton())
    m = ANative ? TMargins{3, 0, 0, 0} : TMargins{5, 0, 1, 0};
  else if (ANative)
    m = captionLeft ? TMargins{0, -1, WordWrap() ? 3 : 1, 0} : TMargins{3, -1, 0, 0};
  else if (captionLeft)
    m = TMargins{2, -1, WordWrap() ? 6 : 1, 0};
  else
    m = TMargins{5, -1, WordWrap() ? 2 : 0, 0};
  R.Left += m.Left;
  // A top margin of -1 moves the edge up. For a non-native button of height 17 with its glyph
  // ending at 14, the caption rectangle starts at 19 across and runs from -1 to 17 down.
  R.Top += m.Top;
  R.Right -= m.Right;
  R.Bottom -= m.Bottom;
}

void TcxRadioButton::DrawCaption(TcxCanvas* ACanvas, bool ANative) {
  ACanvas->Font()->Assign(Font());
  // The painter's text colour is used only while the font has the standard window text colour; a
  // font colour set on purpose is kept, except that a disabled button then turns to clBtnShadow.
  const TColor painterColor = Font()->Color() == clWindowText ? Painter()->GetEditorTextColor(!Enabled()) : clDefault;
  ACanvas->Font()->SetColor(painterColor != clDefault ? painterColor : Enabled() ? Font()->Color() : clBtnShadow);
  TRect r{0, 0, Width(), Height()};
  if (Alignment() == taRightJustify)
    r.Left = FGlyphRect.Right;
  else
    r.Right = FGlyphRect.Left;
  AdjustTextRect(r, ANative);
  const TcxTextFlags flags = WordWrap() ? RadioWrappedCaptionFlags : RadioCaptionFlags;
  // The canvas draws its own disabled look only for a disabled, non-native button that is no inner
  // control and got no colour from the painter.
  const bool enabled = painterColor != clDefault || Supports<IcxContainerInnerControl>(this) || ANative || Enabled();
  // A clear brush keeps the text from painting a box over the parent's picture or the fill.
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->DrawTextInRect(Caption(), r, flags, enabled);
  ACanvas->Brush()->SetStyle(bsSolid);
  if (!Focused() || Caption().empty()) return;
  TRect focus = r;
  // The rectangle shrinks to the measured text, then grows by one pixel on each side and two
  // below: text at 20 to 60 across and 2 to 15 down gets a frame of 19 to 61 and 1 to 17.
  ACanvas->CalcTextRect(Caption(), focus, flags);
  focus = TRect{focus.Left - 1, focus.Top - 1, focus.Right + 1, focus.Bottom + 2};
  if (IsHostedButton()) {
    // A hosted button has little room, so the frame is held one pixel inside the top and bottom
    // and within the right edge.
    focus.Top = std::max(focus.Top, 1);
    focus.Bottom = std::min(focus.Bottom, Height() - 1);
    focus.Right = std::min(focus.Right, Width());
  }
  ACanvas->Brush()->SetColor(Color());
  ACanvas->Font()->SetColor(Font()->Color());
  ACanvas->DrawFocusRect(focus);
}
