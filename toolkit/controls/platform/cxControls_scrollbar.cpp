// The toolkit's scroll bar, the bars a control makes for itself and the size grip.
#include <algorithm>
#include <array>
#include <vector>

#include "cxControls_internal.h"
#include "cxControls_win.h"

// Draws and runs the toolkit's scroll bar, and adds the variant a control creates for itself and
// the grip in the corner between two bars. Mouse messages become presses, moves and releases,
// which become scroll codes; PerformScroll offers the new position to OnScroll and then stores it.
// The view info holds the part rectangles that hit testing, dragging and painting share, so it is
// recalculated when range, size or look change. A handler may free the bar in the middle of a
// step, so object links are checked after such calls. Painting goes through PaintWhole, which can
// serve both bars and the grip in one go.
const TResStringRec cxSScrollBarOutOfRange{L"cxSScrollBarOutOfRange", L"Scrollbar property out of range"};

namespace {

// The control whose paint the system asked for last, while its bars or grip
// showed; none once the toolkit itself invalidated one of them.
thread_local TcxControl* GLastSystemPaint = nullptr;

// The two bars and the grip of a control, made or not.
std::array<TWinControl*, 3> ScrollBarParts(TcxControl* AOwner) {
  return {AOwner->HScrollBar(), AOwner->VScrollBar(), AOwner->SizeGrip()};
}

// Parts not made yet are null in the array, so AControl must not be null.
bool IsScrollBarPartOf(TcxControl* AOwner, TWinControl* AControl) {
  const auto parts = ScrollBarParts(AOwner);
  return std::find(parts.begin(), parts.end(), AControl) != parts.end();
}

// Draws a bar's or grip's whole face through its window's DC.
void PaintFace(TWinControl* AControl) {
  const HWND window = AControl->Handle();
  HDC dc = GetDC(window);
  // The DC travels in WParam. PaintWhole lets such a message pass, so it reaches the ordinary
  // painting instead of coming back here.
  TMessage paint{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
  try {
    AControl->Dispatch(paint);
  } catch (...) {
    ReleaseDC(window, dc);
    throw;
  }
  ReleaseDC(window, dc);
}

// An uncovered control has its two bars and grip to paint after itself. Each
// asked alone costs two round trips to the window server (the system looking
// for the next window to paint, and the validation), most of the repaint: the
// first one asked validates all that show in one request and paints them, and
// the system then finds none of them left. As with BeginPaint, the validation
// comes first, so that what a paint invalidates anew is painted again.
void PaintScrollBarPartsAtOnce(TcxControl* AOwner) {
  std::vector<TWinControl*> showing;
  HRGN area = CreateRectRgn(0, 0, 0, 0);
  for (TWinControl* part : ScrollBarParts(AOwner)) {
    if (!part || !part->HandleAllocated() || !part->Showing()) continue;
    showing.push_back(part);
    // Bounds are in the parent's client coordinates, which is what RedrawWindow expects for the
    // owner's window.
    const TRect r = part->BoundsRect();
    HRGN own = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    CombineRgn(area, area, own, RGN_OR);
    DeleteObject(own);
  }
  // RDW_ALLCHILDREN carries the validation into the child windows, where the bars and the grip
  // live.
  RedrawWindow(AOwner->Handle(), nullptr, area, RDW_VALIDATE | RDW_ALLCHILDREN);
  DeleteObject(area);
  for (std::size_t i = 0; i < showing.size(); ++i) {
    try {
      PaintFace(showing[i]);
    } catch (...) {
      // Those not reached are left to paint themselves.
      for (std::size_t j = i + 1; j < showing.size(); ++j) InvalidateRect(showing[j]->Handle(), nullptr, FALSE);
      throw;
    }
  }
}

// A bar or grip draws its whole face in one copy: it paints through its
// window's DC and then marks the window painted, so no end-of-paint flush of
// its own comes on top of its control's. Asked right after its control's own
// paint from the system, it paints its siblings with it; invalidated by the
// toolkit (a scroll, a state of its own), it paints alone.
bool PaintWhole(TWinControl* AControl, TMessage& Message) {
  if (Message.Msg == CM_INVALIDATE && !Message.WParam) {
    // The paint to come was caused by this part itself and not by its control, so it must not draw
    // the siblings too. The invalidation still takes its normal course, hence false.
    if (GLastSystemPaint && IsScrollBarPartOf(GLastSystemPaint, AControl)) GLastSystemPaint = nullptr;
    return false;
  }
  // A WParam that is set means painting into a given DC, as PaintFace asks for. Taking it here
  // would recurse without end.
  if (Message.Msg != WM_PAINT || Message.WParam || !AControl->HandleAllocated()) return false;
  Message.Result = 0;
  if (TcxControl* owner = GLastSystemPaint; owner && IsScrollBarPartOf(owner, AControl) && owner->HandleAllocated()) {
    // Cleared before painting, so the note serves one joint paint and a later request paints its
    // part alone.
    GLastSystemPaint = nullptr;
    PaintScrollBarPartsAtOnce(owner);
    return true;
  }
  const HWND window = AControl->Handle();
  try {
    PaintFace(AControl);
  } catch (...) {
    // Validated on failure as well: a window left invalid would be sent WM_PAINT again and again,
    // and fail each time.
    ValidateRect(window, nullptr);
    throw;
  }
  ValidateRect(window, nullptr);
  return true;
}

// Milliseconds: the first repeat waits longer than the rest, so that a short click scrolls one
// step.
constexpr unsigned kRepeatDelay = 400;
constexpr unsigned kRepeatInterval = 60;

// The thumb and sbpNone would fall into the default too. HandlePress sorts both out beforehand,
// and the timer checks IsRepeatPart.
TScrollCode PartScrollCode(TcxScrollBarPart APart) {
  switch (APart) {
    case sbpLineUp: return scLineUp;
    case sbpLineDown: return scLineDown;
    case sbpPageUp: return scPageUp;
    default: return scPageDown;
  }
}

// Keeps a bar at the top of its siblings whatever it is asked.
void KeepOnTop(TWinControl* AControl) {
  // SWP_DEFERERASE keeps the system from sending WM_SYNCPAINT for this change.
  if (AControl->Parent() && AControl->HandleAllocated())
    SetWindowPos(AControl->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_DEFERERASE);
}

}  // namespace

void NoteSystemPaint(TcxControl* AControl) {
  const auto parts = ScrollBarParts(AControl);
  const bool showing =
      std::any_of(parts.begin(), parts.end(), [](TWinControl* part) { return part && part->Showing(); });
  // With no part showing this also drops a control noted earlier, so a stale note cannot trigger a
  // joint paint.
  GLastSystemPaint = showing ? AControl : nullptr;
}

void ForgetSystemPaint(TcxControl* AControl) {
  // The note is a bare pointer, so a control must be forgotten before it is freed.
  if (GLastSystemPaint == AControl) GLastSystemPaint = nullptr;
}

// --- View info -----------------------------------------------------------------------------
void TcxScrollBarViewInfo::ComputeRects() {
  TcxScrollBarMetrics metrics = FScrollBar->Metrics();
  // Metrics is virtual in effect for the sizes it reports, but the smallest thumb is the view
  // info's own value.
  metrics.MinThumbSize = MinThumbnailSize;
  const TcxScrollBarRange range{FScrollBar->Min(), FScrollBar->Max(), FScrollBar->Position(), FScrollBar->PageSize()};
  FRects = CalcScrollBarRects(FScrollBar->Width(), FScrollBar->Height(), FScrollBar->Kind() == sbHorizontal,
                              FScrollBar->Enabled(), range, metrics);
}

// --- Scroll bar ----------------------------------------------------------------------------
TcxScrollBar::TcxScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
  FBitmap = new TBitmap();
  FBitmap->SetPixelFormat(pfDevice);
  // The canvas wraps the bitmap's, so it is made after the bitmap and deleted before it.
  FCanvas = new TcxCanvas(FBitmap->Canvas());
  FLookAndFeel = new TcxLookAndFeel(this);
  FLookAndFeel->OnChanged = TcxLookAndFeelChangedEvent(this, &TcxScrollBar::LookAndFeelChanged);
  // Must exist before the SetBounds below, which recalculates through it.
  FViewInfo = static_cast<TcxScrollBarViewInfo*>(GetViewInfoClass()->Create(this));
  FControlStyle = TControlStyle{csCaptureMouse, csFramed, csOpaque};
  SetBounds(Left(), Top(), 121, GetSystemMetrics(SM_CYHSCROLL));
  FThemeChangedNotificator = new TdxThemeChangedNotificator();
  FThemeChangedNotificator->OnThemeChanged = TNotifyEvent(this, &TcxScrollBar::ThemeChanged);
  FTimer = new TcxTimer(nullptr);
  FTimer->SetEnabled(false);
  FTimer->SetInterval(kRepeatDelay);
  FTimer->SetOnTimer(TNotifyEvent(this, &TcxScrollBar::RepeatTimerHandler));
  Recalculate();
}

TcxScrollBar::~TcxScrollBar() {
  // Comes first, so that guards still open further up the stack see the bar as gone and leave it
  // alone.
  InvalidateObjectLinks(this);
  Destroying();
  // The window goes while the members are still there, because messages sent during its
  // destruction may use them.
  if (HandleAllocated()) DestroyHandle();
  delete FTimer;
  delete FThemeChangedNotificator;
  delete FViewInfo;
  delete FLookAndFeel;
  delete FCanvas;
  delete FBitmap;
}

bool TcxScrollBar::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IdxSkinSupport>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

TcxCustomLookAndFeelPainterClass TcxScrollBar::Painter() const {
  return FLookAndFeel->GetPainterForThemeObject(totScrollBar);
}

TcxScrollBarMetrics TcxScrollBar::Metrics() const {
  const bool horizontal = Horizontal();
  return TcxScrollBarMetrics{GetSystemMetrics(horizontal ? SM_CYHSCROLL : SM_CXVSCROLL),
                             GetSystemMetrics(horizontal ? SM_CXHTHUMB : SM_CYVTHUMB), FViewInfo->MinThumbnailSize};
}

void TcxScrollBar::Recalculate() {
  // Set before the recalculation, since ComputeRects reads it.
  FViewInfo->MinThumbnailSize = GetMinThumbnailSize();
  FViewInfo->Recalculate();
}

void TcxScrollBar::SetRangeAndPosition(int AMin, int AMax, int APosition, int APageSize, bool ARepaint) {
  // A stream may hand the values in any order: they are checked together at Loaded.
  if (ComponentState().Contains(csLoading)) {
    FMin = AMin;
    FMax = AMax;
    FPosition = APosition;
    FPageSize = APageSize;
    return;
  }
  // An invalid range throws before a field is changed. A position out of range is merely clamped:
  // 130 in 0 to 100 becomes 100.
  if (!IsScrollBarRangeValid(AMin, AMax, APageSize)) throw EInvalidOperation(LoadResString(&cxSScrollBarOutOfRange));
  APosition = std::clamp(APosition, AMin, AMax);
  if (AMin == FMin && AMax == FMax && APosition == FPosition && APageSize == FPageSize) return;
  FMin = AMin;
  FMax = AMax;
  FPageSize = APageSize;
  const bool repaint = ARepaint && HandleAllocated();
  if (APosition != FPosition) {
    // A new position enables the bar. A caller that wants it disabled must say so afterwards, as
    // ApplyData does.
    SetEnabled(true);
    FPosition = APosition;
    FViewInfo->Recalculate();
    if (repaint) Repaint();
    // Reported last, when position, rectangles and screen agree. A change of range alone reports
    // nothing.
    Change();
  } else {
    FViewInfo->Recalculate();
    if (repaint) Repaint();
  }
}

void TcxScrollBar::Loaded() {
  inherited::Loaded();
  if (!IsScrollBarRangeValid(FMin, FMax, FPageSize)) throw EInvalidOperation(LoadResString(&cxSScrollBarOutOfRange));
  // Does the check and the clamping that SetRangeAndPosition skipped while the stream was read.
  FPosition = std::clamp(FPosition, FMin, FMax);
  Recalculate();
}

void TcxScrollBar::SetKind(TScrollBarKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  // While loading, the stream brings its own bounds. Otherwise width and height are swapped, so a
  // bar of 121 by 17 becomes 17 by 121.
  if (ComponentState().Contains(csLoading)) FViewInfo->Recalculate();
  else SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TcxScrollBar::SetCtl3D(bool Value) {
  // Remembers the caller's wish, because LookAndFeelChanged may switch the inherited value off
  // under a skin.
  FRealCtl3D = Value;
  TCustomControl::SetCtl3D(Value);
}

void TcxScrollBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const TRect before = BoundsRect();
  inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (BoundsRect() == before || Width() <= 0 || Height() <= 0) return;
  // The off-screen face is sized when the bar paints: most bars of a form are
  // never shown, and each device bitmap costs memory and display queries.
  FViewInfo->Recalculate();
}

void TcxScrollBar::Change() {
  Changed();
  if (OnChange) OnChange(this);
}

TcxScrollBarPart TcxScrollBar::HitTestPart(const TPoint& P) const {
  return HitTestScrollBarPart(FViewInfo->Rects(), Width(), Height(), P);
}

// --- Painting ------------------------------------------------------------------------------
void TcxScrollBar::Paint() {
  // Sized here at the first paint and again after the bar's size has changed.
  if (FBitmap->Width() != Width() || FBitmap->Height() != Height()) FBitmap->SetSize(Width(), Height());
  DrawScrollBar(FCanvas);
  BitBlt(TCustomControl::Canvas()->Handle(), 0, 0, Width(), Height(), FBitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TcxScrollBar::DrawScrollBar(TcxCanvas* ACanvas) {
  const TcxScrollBarRects& r = FViewInfo->Rects();
  DrawBackground(ACanvas, TRect{0, 0, Width(), Height()});
  DrawPartInState(ACanvas, r.TopLeftArrow, sbpLineUp);
  DrawPartInState(ACanvas, r.BottomRightArrow, sbpLineDown);
  // A part without area does not exist at present, for example the thumb when there is no room for
  // it.
  if (!RectHasNoArea(r.Thumb)) DrawPartInState(ACanvas, r.Thumb, sbpThumbnail);
  if (!RectHasNoArea(r.PageUp)) DrawPartInState(ACanvas, r.PageUp, sbpPageUp);
  if (!RectHasNoArea(r.PageDown)) DrawPartInState(ACanvas, r.PageDown, sbpPageDown);
}

void TcxScrollBar::DrawBackground(TcxCanvas* ACanvas, const TRect& R) {
  Painter()->DrawScrollBarBackground(ACanvas, R, Horizontal());
}

void TcxScrollBar::DrawPart(TcxCanvas* ACanvas, const TRect& R, TcxScrollBarPart APart, TcxButtonState AState) {
  Painter()->PaintScrollBarPart(ACanvas, Horizontal(), R, APart, AState);
}

void TcxScrollBar::DrawPartInState(TcxCanvas* ACanvas, const TRect& R, TcxScrollBarPart APart) {
  DrawPart(ACanvas, R, APart, GetPartState(APart));
}

bool TcxScrollBar::IsHotTrackSupported() const { return Painter()->HasHotScrollBarParts(); }

int TcxScrollBar::GetMinThumbnailSize() const { return Painter()->GetMinScrollBarThumbSize(FKind == sbVertical); }

TcxButtonState TcxScrollBar::GetPartState(TcxScrollBarPart APart) const {
  if (!Enabled()) return cxbsDisabled;
  // A part looks hot or pressed only under the mouse: an arrow held down goes back to normal when
  // the mouse slides off it. The thumb stays normal where the painter has no hot parts.
  if ((APart == sbpThumbnail && !IsHotTrackSupported()) || APart != FHotPart) return cxbsNormal;
  if (FPressedPart == sbpNone) return ComponentState().Contains(csDesigning) ? cxbsNormal : cxbsHot;
  return FPressedPart == APart ? cxbsPressed : cxbsNormal;
}

// --- Scrolling -----------------------------------------------------------------------------
void TcxScrollBar::DoScroll(TScrollCode ACode, int& AScrollPos) {
  if (OnScroll) OnScroll(this, ACode, AScrollPos);
}

void TcxScrollBar::PerformScroll(TScrollCode ACode) {
  int pos = ScrollBarPositionForCode(TcxScrollCode(ACode), FPosition, FMin, FMax, FSmallChange, FLargeChange);
  // OnScroll may free the bar, so the link is checked before another field is read.
  TcxObjectLinkGuard link(this);
  DoScroll(ACode, pos);
  if (!link.Alive()) return;
  // The handler may have changed the position by reference. The upper bound is raised to FMin at
  // least, because std::clamp needs its limits in order.
  pos = std::clamp(pos, FMin, std::max(FMin, FMax));
  if (pos == FPosition) return;
  if (ACode == scTrack) {
    // Tracking stores the position without a change event; CancelTracking reports one at the end
    // of the drag.
    FPosition = pos;
    // A dragged thumb stays where the mouse put it.
    if (FPressedPart != sbpThumbnail) FViewInfo->Recalculate();
    Repaint();
  } else {
    SetPosition(pos);
  }
}

// --- Mouse ---------------------------------------------------------------------------------
void TcxScrollBar::HandlePress(const TPoint& P) {
  const TcxScrollBarPart part = HitTestPart(P);
  if (part == sbpNone) return;
  TcxObjectLinkGuard link(this);
  if (part == sbpThumbnail) {
    // The drag is reckoned from these three values and not from the previous move, so rounding
    // does not add up and the old position can be brought back.
    FMouseDownPos = P;
    FSavedPosition = FPosition;
    FSavedThumbnailPos = FViewInfo->Rects().Thumb.TopLeft();
    FPressedPart = FHotPart = part;
    PerformScroll(scTrack);
  } else {
    // Set before the scroll, so that a repaint during it already shows the part pressed.
    FPressedPart = FHotPart = part;
    PerformScroll(PartScrollCode(part));
    if (!link.Alive()) return;
    FTimer->SetInterval(kRepeatDelay);
    FTimer->SetEnabled(true);
  }
  if (link.Alive()) Repaint();
}

void TcxScrollBar::RepeatTimerHandler(TObject*) {
  // The capture may have gone elsewhere without a button release reaching the bar, and then the
  // repeat must end.
  if (GetCaptureControl() != this || !IsRepeatPart(FPressedPart)) {
    CancelTracking();
    return;
  }
  // The first tick comes after 400 ms and switches to 60 ms for those that follow.
  if (FTimer->Interval() == kRepeatDelay) FTimer->SetInterval(kRepeatInterval);
  TcxObjectLinkGuard link(this);
  PerformScroll(PartScrollCode(FPressedPart));
  if (!link.Alive()) return;
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // Stops the repeat once the cursor is off the pressed part, which also happens when paging
  // brings the thumb under it. HandleMove starts it again when the mouse returns.
  FTimer->SetEnabled(HitTestPart(ScreenToClient(TPoint{cursor.x, cursor.y})) == FPressedPart);
}

void TcxScrollBar::HandleMove(const TPoint& P) {
  if (FPressedPart == sbpThumbnail) {
    if (FUnlimitedTracking || PointInRect(ScrollBarTrackingBand(Width(), Height(), Horizontal()), P)) {
      const TRect before = FViewInfo->Rects().Thumb;
      const int start = Horizontal() ? FSavedThumbnailPos.X : FSavedThumbnailPos.Y;
      const int delta = Horizontal() ? P.X - FMouseDownPos.X : P.Y - FMouseDownPos.Y;
      // Pressed at 40 with the thumb at 30 and now at 55, the start is 30 and the delta 15,
      // whatever moves came between.
      MoveScrollBarThumb(FViewInfo->Rects(), Width(), Height(), Horizontal(), start, delta);
      // Stored before PerformScroll, which starts from FPosition when it works out what to offer
      // the handler.
      FPosition = ScrollBarPositionFromThumb(FViewInfo->Rects(), Horizontal(), Range());
      TcxObjectLinkGuard link(this);
      PerformScroll(scTrack);
      if (link.Alive() && FViewInfo->Rects().Thumb != before) Repaint();
    } else {
      // Out of the band around the bar the drag is suspended: the position from before the press
      // returns until the mouse comes back.
      SetPosition(FSavedPosition);
      PerformScroll(scTrack);
    }
    return;
  }
  const TcxScrollBarPart part = HitTestPart(P);
  if (IsRepeatPart(FPressedPart)) FTimer->SetEnabled(part == FPressedPart);
  if (part != FHotPart) {
    FHotPart = part;
    if (IsHotTrackSupported()) Repaint();
  }
}

void TcxScrollBar::HandleRelease(const TPoint& P) {
  TcxObjectLinkGuard link(this);
  CancelTracking();
  if (!link.Alive()) return;
  // CancelTracking cleared the hot part, so it is found again from the point of release.
  FHotPart = HitTestPart(P);
  if (FHotPart != sbpNone && IsHotTrackSupported()) Invalidate();
}

void TcxScrollBar::CancelTracking() {
  // Nothing is tracked: there is nothing to end, and no scroll to report.
  if (FPressedPart == sbpNone) {
    FTimer->SetEnabled(false);
    return;
  }
  TcxObjectLinkGuard link(this);
  const bool thumb = FPressedPart == sbpThumbnail;
  if (thumb) {
    // The thumb's place decides the final position, which goes out as scPosition while the thumb
    // still counts as pressed.
    FPosition = ScrollBarPositionFromThumb(FViewInfo->Rects(), Horizontal(), Range());
    PerformScroll(scPosition);
    if (!link.Alive()) return;
  }
  FTimer->SetEnabled(false);
  // Cleared before scEndScroll, so a handler that leads back here finds nothing tracked and the
  // end is reported once.
  FPressedPart = FHotPart = sbpNone;
  PerformScroll(scEndScroll);
  if (!link.Alive()) return;
  // The thumb was left where the mouse put it; this snaps it to the place that belongs to the
  // position.
  FViewInfo->Recalculate();
  Invalidate();
  // The tracking stored the position as it went, without a change: the
  // drag's end reports one when the position moved.
  if (thumb && FPosition != FSavedPosition) {
    FSavedPosition = FPosition;
    Change();
  }
}

void TcxScrollBar::MouseEnter(TControl*) {
  if (IsHotTrackSupported() || IsRepeatPart(FPressedPart)) Repaint();
}

void TcxScrollBar::MouseLeave(TControl*) {
  // A dragged thumb stays hot outside the bar, or GetPartState would draw it as not pressed.
  if (FPressedPart != sbpThumbnail) FHotPart = sbpNone;
  if (IsHotTrackSupported() || IsRepeatPart(FPressedPart)) Invalidate();
}

// The runtime's handling runs first; the bar's own comes after it, so that a
// scroll handler may free the bar without anything touching it afterwards.
void TcxScrollBar::Dispatch(TMessage& Message) {
  if (PaintWhole(this, Message)) return;
  // The casts to short keep the sign: with the mouse captured, a point left of the bar arrives as
  // 0xFFFB and must read as -5.
  const TPoint p{short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam))};
  TcxObjectLinkGuard link(this);
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      inherited::Dispatch(Message);
      if (link.Alive()) HandlePress(p);
      return;
    case WM_MOUSEMOVE:
      inherited::Dispatch(Message);
      if (link.Alive()) HandleMove(p);
      return;
    case WM_LBUTTONUP:
      inherited::Dispatch(Message);
      if (link.Alive()) HandleRelease(p);
      return;
    case WM_CANCELMODE:
      inherited::Dispatch(Message);
      if (link.Alive()) CancelTracking();
      return;
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
      inherited::Dispatch(Message);
      if (!link.Alive()) return;
      // A hidden or disabled bar must not go on repeating or dragging.
      if (!Visible() || !Enabled()) CancelTracking();
      // The enabled state goes into the rectangles through ComputeRects, so they are worked out
      // anew.
      if (link.Alive() && Message.Msg == CM_ENABLEDCHANGED) Recalculate();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      inherited::Dispatch(Message);
      if (!link.Alive()) return;
      auto* control = reinterpret_cast<TControl*>(Message.LParam);
      if (Message.Msg == CM_MOUSEENTER) MouseEnter(control ? control : this);
      else MouseLeave(control ? control : this);
      return;
    }
    case CN_HSCROLL:
    case CN_VSCROLL: PerformScroll(TScrollCode(LOWORD(Message.WParam))); return;
    case WM_ERASEBKGND: Message.Result = 1; return;
    case CM_CTL3DCHANGED:
      inherited::Dispatch(Message);
      // LookAndFeelChanged causes this message itself. Without the flag it would call itself again
      // and take the skin's value for the wish kept in FRealCtl3D.
      if (FApplyingLookAndFeel) return;
      FRealCtl3D = TCustomControl::Ctl3D();
      LookAndFeelChanged(FLookAndFeel, {});
      return;
    case CM_SYSCOLORCHANGE:
      RefreshScrollBarPatternBitmaps();
      inherited::Dispatch(Message);
      return;
    case CN_CTLCOLORSCROLLBAR:
      RefreshScrollBarPatternBitmaps();
      Message.Result = CallWindowProcW(DefWndProc(), Handle(), WM_CTLCOLORSCROLLBAR, Message.WParam, Message.LParam);
      return;
    default: inherited::Dispatch(Message); return;
  }
}

void TcxScrollBar::LookAndFeelChanged(TcxLookAndFeel*, TcxLookAndFeelValues) {
  // Destroying sets this state in the destructor, before the members used below are deleted.
  if (ComponentState().Contains(csDestroying)) return;
  // A skin draws the bar flat: the control's own Ctl3D is off meanwhile.
  const bool skinned = FLookAndFeel->CurrentSkinPainter() != nullptr;
  FApplyingLookAndFeel = true;
  TCustomControl::SetCtl3D(skinned ? false : FRealCtl3D);
  FApplyingLookAndFeel = false;
  Recalculate();
  Invalidate();
}

void TcxScrollBar::ThemeChanged(TObject*) {
  Recalculate();
  RefreshScrollBarPatternBitmaps();
  Invalidate();
  // System sizes may differ under the new theme, so the parent lays its children out again.
  if (Parent()) Parent()->Realign();
}

// --- A control's bar -----------------------------------------------------------------------
TcxControlScrollBar::TcxControlScrollBar(TComponent* AOwner) : TcxScrollBar(AOwner) {
  SetColor(clBtnFace);
  FControlStyle.Exclude(csFramed);
  FControlStyle.Include(csNoDesignVisible);
  SetTabStop(false);
  // Stays hidden until ApplyData finds that the bar should show.
  SetVisible(false);
}

void TcxControlScrollBar::ApplyData() {
  if (Data.Visible) {
    // The range is left alone for a hidden bar, which gets the current values when it is next
    // shown.
    SetRangeAndPosition(Data.Min, Data.Max, Data.Position, Data.PageSize, true);
    SetSmallChange(Data.SmallChange);
    SetLargeChange(Data.LargeChange);
  }
  // Has to follow SetRangeAndPosition, which enables the bar when the position moves.
  SetEnabled(Data.Enabled);
  // Shown last, so that the bar appears with its new values.
  if (Visible() != Data.Visible) SetVisible(Data.Visible);
}

void TcxControlScrollBar::FocusParent() {
  TWinControl* parent = Parent();
  if (!parent) return;
  if (auto* control = dynamic_cast<TcxControl*>(parent)) {
    // A toolkit control decides for itself whether a click on its bar may take the focus; other
    // parents are asked by CanFocus.
    if (control->CanFocusOnScrollBarClick()) control->SetFocus();
  } else if (parent->CanFocus()) {
    parent->SetFocus();
  }
}

// The requested direction is ignored: sent to the back, the bar would vanish behind its siblings.
void TcxControlScrollBar::SetZOrder(bool) { KeepOnTop(this); }

void TcxControlScrollBar::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_LBUTTONDOWN) {
    TcxObjectLinkGuard link(this);
    // Moving the focus runs exit and enter handlers that may free the bar, so the press is passed
    // on only if it is still there.
    FocusParent();
    if (link.Alive()) inherited::Dispatch(Message);
    return;
  }
  if (Message.Msg == CM_DESIGNHITTEST) {
    // Tells the designer that the bar handles the mouse itself, so it can be scrolled at design
    // time.
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

// --- Size grip -----------------------------------------------------------------------------
TcxSizeGrip::TcxSizeGrip(TComponent* AOwner) : TCustomControl(AOwner) {
  FLookAndFeel = new TcxLookAndFeel(this);
  FLookAndFeel->OnChanged = TcxLookAndFeelChangedEvent(this, &TcxSizeGrip::LookAndFeelChanged);
  SetColor(clBtnFace);
  FControlStyle.Include(csNoDesignVisible);
}

TcxSizeGrip::~TcxSizeGrip() {
  // Same order as for the bar: mark as going, drop the window, then delete what painting uses.
  Destroying();
  if (HandleAllocated()) DestroyHandle();
  delete FLookAndFeel;
}

void TcxSizeGrip::LookAndFeelChanged(TcxLookAndFeel*, TcxLookAndFeelValues) {
  // The colour is read from the painter at each paint, so a repaint is enough to follow a new
  // look.
  if (!ComponentState().Contains(csDestroying)) Invalidate();
}

void TcxSizeGrip::Paint() {
  TcxCanvas canvas(TCustomControl::Canvas());
  canvas.FillRect(ClientRect(), FLookAndFeel->Painter()->GetScrollBarsCornerColor());
}

void TcxSizeGrip::SetZOrder(bool) { KeepOnTop(this); }

void TcxSizeGrip::Dispatch(TMessage& Message) {
  if (PaintWhole(this, Message)) return;
  if (Message.Msg == WM_ERASEBKGND) {
    // Paint fills the whole client area, so erasing first would just add flicker.
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}
