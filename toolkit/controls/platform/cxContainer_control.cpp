// The container control: the refresh cycle (event, view info, invalidation),
// the view info's calculation, focus kept on the inner control, keys sent on
// to it, colour and font written into the normal style, the inner control's
// bounds and region, and the scroll bars laid over its native ones.
#include "FocusRead.h"
#include "Messages.h"
#include "cxContainer_internal.h"
#include "cxControls_internal.h"
#include "cxContainer_pointer.h"
#include "cxContainer_win.h"
#include "cxGeometry.h"
#include "cxMessages.h"
#include "dxCore.h"
#include "dxOffice11_win.h"
#include "dxUxTheme.h"

#include <algorithm>

namespace {

// Compared before fonts are assigned, so that an equal font raises no change and no further
// refresh.
bool SameFont(TFont* A, TFont* B) {
  return A->Name() == B->Name() && A->Height() == B->Height() && A->Style() == B->Style() &&
         A->Color() == B->Color() && A->Charset() == B->Charset();
}

bool HasHandle(TWinControl* AControl) { return AControl && AControl->HandleAllocated(); }

// The container whose mouse move is being handled, and the message's
// point: a view refreshed meanwhile (a track bar's thumb following a drag)
// takes the pointer from the message instead of asking the window server,
// and the keys too once the move's handler has read them.
struct TMouseEventPoint {
  TcxContainer* Container = nullptr;
  TPoint P;
  // False until MouseMove has stored the keys; up to then a refresh takes the point from here but
  // still reads the keyboard.
  bool ShiftKnown = false;
  TShiftState Shift;
};
// One value for all containers: a reader has to compare Container with itself before it uses the
// point.
TMouseEventPoint GMouseEvent;

// Publishes the point of a mouse move while it is handled. A move handled inside another one
// replaces the outer value and puts it back on leaving, so scopes must end in reverse order, as
// locals do.
class TMouseEventScope {
 public:
  // FSaved is initialised before the body runs, so it holds the outer move's value and not the new
  // one.
  TMouseEventScope(TcxContainer* AContainer, int X, int Y) : FSaved(GMouseEvent) {
    GMouseEvent = TMouseEventPoint{AContainer, TPoint{X, Y}, false, TShiftState{}};
  }
  ~TMouseEventScope() { GMouseEvent = FSaved; }
  TMouseEventScope(const TMouseEventScope&) = delete;
  TMouseEventScope& operator=(const TMouseEventScope&) = delete;

 private:
  TMouseEventPoint FSaved;
};

// The pointer a caller told of (TcxKnownPointerScope).
struct TKnownPointer {
  TcxContainer* Container = nullptr;
  TPoint P;
  TShiftState Shift;
};
// Takes precedence over GMouseEvent in RefreshViewStateAtCursor.
TKnownPointer GKnownPointer;

}  // namespace

// Keeps the previous pointer field by field, so nested scopes, also for different containers, each
// restore what they found.
TcxKnownPointerScope::TcxKnownPointerScope(TcxContainer* AContainer, const TPoint& APoint, TShiftState AShift)
    : FSavedContainer(GKnownPointer.Container), FSavedPoint(GKnownPointer.P), FSavedShift(GKnownPointer.Shift) {
  GKnownPointer = TKnownPointer{AContainer, APoint, AShift};
}

TcxKnownPointerScope::~TcxKnownPointerScope() {
  GKnownPointer = TKnownPointer{FSavedContainer, FSavedPoint, FSavedShift};
}

// --- Life ---------------------------------------------------------------------------------------------
TcxContainer::TcxContainer(TComponent* AOwner) : TcxContainer(AOwner, nullptr, nullptr) {}

// Builds the styles, then the view info, and then the cached state both are read through. Classes
// passed in win over GetStyleClass and GetViewInfoClass, which matters because a call made during
// construction does not reach a descendant's override.
TcxContainer::TcxContainer(TComponent* AOwner, TClass AStyleClass, TClass AViewInfoClass) : TcxControl(AOwner) {
  // Holds back CanRefresh and StyleChanged until the styles and the view info both exist; the
  // change handler is attached below before there is a view info.
  FIsCreating = true;
  FStyles = TcxContainerStyles::CreateStyles(GetStylesClass(), this, AStyleClass ? AStyleClass : GetStyleClass());
  FStyles->SetOnChanged(TNotifyEvent(this, &TcxContainer::StyleChanged));
  FViewInfo = TcxContainerViewInfo::CreateViewInfo(AViewInfoClass ? AViewInfoClass : GetViewInfoClass());
  FCachedState = ContainerStateNormal;
  FCachedStateStyle = Style();
  // The control's look follows that of the normal style, so the destructor has to undo this link
  // before it deletes the styles.
  LookAndFeel()->SetMaster(Style()->LookAndFeel());
  TControlStyle style = ControlStyle();
  style.Include(csCaptureMouse);
  style.Include(csSetCaption);
  SetControlStyle(style);
  SetTabStop(true);
  // A hosted container, or one whose normal style has a colour of its own, does not follow its
  // parent's colour.
  SetParentColor(PrefersParentColor() && !IsHosted() && !Style()->IsValueAssigned(svColor));
  if (!ParentColor()) {
    // Marks clWindow as a default: CM_COLORCHANGED would otherwise write it into the normal style
    // as though it had been chosen.
    FIsInternalChange = true;
    SetColor(clWindow);
    FIsInternalChange = false;
  }
  ResetInnerControlRegion();
  FIsCreating = false;
}

// StartMouseTracking was given this container as its caller, so the tracking ends before the
// teardown starts; the destructor repeats the call.
void TcxContainer::BeforeDestruction() {
  StopMouseTracking(this);
  inherited::BeforeDestruction();
}

// The order matters: the inner control is let go first, and the change handler is removed before
// the look and feel is unlinked and the styles go, so that neither step calls StyleChanged on a
// half-destroyed container.
TcxContainer::~TcxContainer() {
  StopMouseTracking(this);
  if (FInnerControl) FInnerControl->RemoveFreeNotification(this);
  FInnerControl = nullptr;
  delete FViewInfo;
  FViewInfo = nullptr;
  FStyles->SetOnChanged(TNotifyEvent());
  LookAndFeel()->SetMaster(nullptr);
  delete FStyles;
  FStyles = nullptr;
}

bool TcxContainer::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxMouseTrackingCaller>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

// The container keeps a plain pointer and does not delete the inner control through it. The free
// notification pairs with Notification, which clears the pointer when the control is destroyed
// first.
void TcxContainer::SetInnerControl(TWinControl* Value) {
  if (FInnerControl == Value) return;
  if (FInnerControl) FInnerControl->RemoveFreeNotification(this);
  FInnerControl = Value;
  if (FInnerControl) FInnerControl->FreeNotification(this);
}

void TcxContainer::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FInnerControl) FInnerControl = nullptr;
}

// --- Refresh --------------------------------------------------------------------------------------------
// While the form is read every streamed property would calculate the view
// again; Loaded calculates it once, with all of them in place.
bool TcxContainer::CanRefresh() {
  return FRefreshLockCount == 0 && !FIsCreating && !IsDestroying() && !ComponentState().Contains(csLoading) &&
         !ControlState().Contains(csDestroyingHandle) && HandleAllocated();
}

// Tries to refresh now and otherwise leaves a request behind. A call that arrives during the
// calculation finds the lock, does no work and sets FRefreshRequested again; the view info then
// counts as not calculated, and RefreshIfNeeded repeats it at the next paint.
void TcxContainer::InternalRefresh(const TPoint& P, int AButtonCode, TShiftState AShift, bool ANotify) {
  FRefreshRequested = true;
  bool refreshed = false;
  if (CanRefresh()) {
    {
      const TCountScope lock(FRefreshLockCount);
      // The view's calculation asks this control and its parts whether they
      // hold the focus a dozen times over.
      const TFocusReadScope focus;
      // Cleared before the calculation, not after it, so that a request made meanwhile survives to
      // the last line.
      FRefreshRequested = false;
      RefreshViewState(P, AButtonCode, AShift, ANotify);
    }
    refreshed = true;
  }
  // Runs after the lock is released, so StateRefreshed may refresh again; FStateRefreshing keeps
  // such an inner refresh from notifying in turn.
  if (ANotify && refreshed && !FStateRefreshing) {
    const TValueScope busy(FStateRefreshing, true);
    StateRefreshed();
  }
  FIsViewInfoCalculated = refreshed && !FRefreshRequested;
}

// Finds the pointer and the keys from the cheapest source that has them: the known pointer, then
// the mouse move being handled, then the window server.
void RefreshViewStateAtCursor(TcxContainer* AContainer, bool ANotify) {
  if (!AContainer) return;
  // Stands for a pointer that is not over the container; it remains so unless one of the sources
  // below places the pointer on it.
  TPoint p{-1, -1};
  // A refresh that cannot run now is only requested: the cursor and the keys
  // are not read, each read being a trip to the window server.
  if (!AContainer->CanRefresh()) {
    AContainer->InternalRefresh(p, 0, TShiftState{}, ANotify);
    return;
  }
  if (GKnownPointer.Container == AContainer) {
    AContainer->InternalRefresh(GKnownPointer.P, 0, GKnownPointer.Shift, ANotify);
    return;
  }
  if (GMouseEvent.Container == AContainer) {
    // With the mouse captured, a move can report a point outside the control, which must not make
    // it hot.
    if (PointInRect(GetControlSizeRect(AContainer), GMouseEvent.P)) p = GMouseEvent.P;
    if (GMouseEvent.ShiftKnown) {
      AContainer->InternalRefresh(p, 0, GMouseEvent.Shift, ANotify);
      return;
    }
  } else if (AContainer->HandleAllocated()) {
    POINT cursor{};
    const HWND own = AContainer->Handle();
    RECT bounds{};
    // Asking the window server where the cursor is and which window lies under
    // it costs round trips: a hidden window or a cursor outside the control's
    // own rectangle cannot be on it.
    if (IsWindowVisible(own) && GetWindowRect(own, &bounds) && GetCursorPos(&cursor) && PtInRect(&bounds, cursor)) {
      const HWND under = WindowFromPoint(cursor);
      // A window lying over the container takes the pointer away from it, while a child such as
      // the inner control counts as part of it.
      if (under && (under == own || IsChild(own, under))) {
        ScreenToClient(own, &cursor);
        p = TPoint{cursor.x, cursor.y};
      }
    }
  }
  // Reached also for the mouse move being handled when its keys are not known yet.
  AContainer->InternalRefresh(p, 0, KeyboardStateToShiftState(), ANotify);
}

// Makes up for a refresh that was requested while it could not run. It does not notify, so
// painting does not lead to StateRefreshed.
void TcxContainer::RefreshIfNeeded() {
  if (!FIsViewInfoCalculated) RefreshViewStateAtCursor(this, false);
}

void TcxContainer::RefreshMouseState() { RefreshViewStateAtCursor(this, true); }

bool TcxContainer::RefreshViewState(const TPoint& P, int /*AButtonCode*/, TShiftState AShift, bool /*ANotify*/) {
  // A held button or modifier key suppresses the hot state, so dragging something across the
  // container does not light it up.
  const bool noButtons = !AShift.Contains(ssShift) && !AShift.Contains(ssAlt) && !AShift.Contains(ssCtrl) &&
                         !AShift.Contains(ssLeft) && !AShift.Contains(ssRight) && !AShift.Contains(ssMiddle) &&
                         !AShift.Contains(ssDouble);
  // The state style asked for here is that of the previous calculation; CalculateViewInfo settles
  // the new state afterwards.
  CalculateViewInfo(P, noButtons && GetCurrentStateStyle()->HotTrack());
  // These three steps read the rectangles, colours and border that CalculateViewInfo has just
  // filled in, so they have to follow it.
  AdjustInnerControlBounds();
  UpdateInnerControlAppearance();
  UpdateWindowRegion();
  const TRect bounds = GetControlSizeRect(this);
  if (FInnerControl)
    InvalidateRectExcept(Handle(), bounds, FViewInfo->BorderRect, false);
  else
    InvalidateRect(bounds, false);
  if (FViewInfo->ContainerState & ContainerStateHot) StartMouseTracking(this, bounds, this);
  return true;
}

void TcxContainer::LockAlignControls(bool ALock) {
  if (ALock)
    ++FLockAlignControlsCount;
  else if (FLockAlignControlsCount > 0)
    --FLockAlignControlsCount;
}

// --- View info --------------------------------------------------------------------------------------------
TcxContainerStyle* TcxContainer::GetStyleForState(TcxContainerState AState) {
  // The bits are tested in order of precedence: disabled beats focused, and focused beats hot. A
  // hot state falls back to the normal style when that style does not track.
  if (AState & ContainerStateDisabled) return StyleDisabled();
  if (AState & ContainerStateFocused) return StyleFocused();
  if ((AState & ContainerStateHot) && Style()->HotTrack()) return StyleHot();
  return Style();
}

TcxContainerStyle* TcxContainer::GetCurrentStateStyle() {
  // The style is looked up again when the state in the view info has changed, so ContainerState
  // must be set before the style of a new state is asked for.
  if (!FCachedStateStyle || FCachedState != FViewInfo->ContainerState) {
    FCachedState = FViewInfo->ContainerState;
    FCachedStateStyle = GetStyleForState(FCachedState);
  }
  return FCachedStateStyle;
}

// Works from the state outwards: state, border style and width, theme part, rectangles, then
// colours. Later steps read the view info filled in by earlier ones, so the order is part of the
// method.
void TcxContainer::CalculateViewInfo(const TPoint& P, bool AHotAllowed) {
  TcxContainerViewInfo* vi = FViewInfo;
  vi->NativeStyle = UsesNativeTheme();
  vi->UpdateStyle(Style());
  // Taken before calcState, while BorderStyle still holds the value of the previous calculation,
  // the one the first hot zone is measured with.
  const int previousWidth = GetContainerBorderWidth(vi->BorderStyle, vi->Painter);
  auto calcState = [&]() {
    if (!Enabled()) {
      vi->ContainerState = ContainerStateDisabled;
    } else if (IsDesigning()) {
      vi->ContainerState = ContainerStateNormal;
    } else if (IsFocusedState()) {
      vi->ContainerState = ContainerStateFocused;
    } else {
      vi->ContainerState = ContainerStateNormal;
      TRect zone;
      GetHotZoneRect(zone);
      // Adds the bit to the normal one, so a hot container has the state 1 + 8 = 9; test the bits
      // rather than comparing the whole value.
      if (AHotAllowed && PointInRect(zone, P)) vi->ContainerState |= ContainerStateHot;
    }
    // Fetched after the state is settled, so that hot tracking and border come from the new
    // state's style.
    TcxContainerStyle* style = GetCurrentStateStyle();
    if (!style->HotTrack())
      vi->HotState = HotStateNone;
    else if (vi->ContainerState & (ContainerStateFocused | ContainerStateHot))
      vi->HotState = HotStateHot;
    else
      vi->HotState = HotStateNormal;
    if (vi->NativeStyle) {
      // A themed border keeps the normal style's kind in every state; the theme's state number
      // shows the difference instead.
      vi->BorderStyle = Style()->BorderStyle();
    } else {
      vi->BorderStyle = style->BorderStyle();
      // Their look comes from the border colour.
      if (vi->BorderStyle == cbsUltraFlat || vi->BorderStyle == cbsOffice11) vi->BorderStyle = cbsSingle;
    }
    vi->BorderWidth = GetContainerBorderWidth(vi->BorderStyle, vi->Painter);
  };
  calcState();
  // The hot zone depends on the border: a thinner one is measured again.
  if (!vi->NativeStyle && vi->BorderWidth < previousWidth) calcState();
  if (vi->NativeStyle) {
    // Filled in before the colours, because GetBackgroundColor looks up the theme with this kind,
    // part and state.
    vi->ThemedObjectType = GetThemedObjectKind();
    vi->NativePart = GetNativePart();
    vi->NativeState = GetNativeState();
  }
  vi->Bounds = GetControlSizeRect(this);
  TRect thickness;
  GetBorderThickness(thickness);
  // The thickness includes the shadow, so the area inside the border stays clear of it on the
  // right and at the bottom.
  vi->BorderRect = ShrinkRectByMargins(vi->Bounds, thickness);
  vi->ClientRect = vi->BorderRect;
  vi->Edges = GetCurrentStateStyle()->Edges();
  vi->Shadow = HasShadow();
  vi->BorderColor = GetBorderColor();
  vi->AssignBackgroundColor(GetBackgroundColor());
  FRepaintThroughBuffer = CanUseBufferedPaint();
}

// Uses the state style for transparency and edges but the normal style for whether there is a
// border at all, and the view info for the style painted. It therefore has to run after calcState.
void TcxContainer::GetBorderThickness(TRect& AMargins) {
  TcxContainerStyle* style = GetCurrentStateStyle();
  TcxContainerBorderParams p;
  p.TransparentBorder = style->TransparentBorder();
  p.BorderShown = Style()->BorderShown();
  p.Native = FViewInfo->NativeStyle;
  p.NormalBorderStyle = Style()->BorderStyle();
  p.BorderStyle = FViewInfo->BorderStyle;
  p.Edges = style->Edges();
  p.Shadow = HasShadow();
  AMargins = CalcContainerBorderThickness(p);
  // A skin frames every border but none and thick one pixel wide.
  if (FViewInfo->UsesSkinPainter && !p.TransparentBorder && p.BorderShown && !p.Native) {
    // Replaces the plain result side by side: a width of 1 on all four edges with a shadow gives
    // margins of 1, 1, 4 and 4.
    const int w = FViewInfo->BorderWidth;
    AMargins.Left = p.Edges.Contains(bLeft) ? w : 0;
    AMargins.Top = p.Edges.Contains(bTop) ? w : 0;
    AMargins.Right = (p.Edges.Contains(bRight) ? w : 0) + (p.Shadow ? cxContainerShadowWidth : 0);
    AMargins.Bottom = (p.Edges.Contains(bBottom) ? w : 0) + (p.Shadow ? cxContainerShadowWidth : 0);
  }
}

// Measures with the border style and shadow the view info holds at that moment, which during the
// first pass of CalculateViewInfo are still the previous ones.
void TcxContainer::GetHotZoneRect(TRect& R) {
  TcxContainerHotZoneParams p;
  p.Width = Width();
  p.Height = Height();
  p.Hosted = IsHosted();
  p.Shadow = FViewInfo->Shadow;
  p.BorderShown = Style()->BorderShown();
  p.Native = FViewInfo->NativeStyle;
  p.TransparentBorder = GetCurrentStateStyle()->TransparentBorder();
  p.BorderStyle = FViewInfo->BorderStyle;
  p.BorderWidth = GetContainerBorderWidth(FViewInfo->BorderStyle, FViewInfo->Painter);
  p.Edges = GetCurrentStateStyle()->Edges();
  R = CalcContainerHotZone(p);
}

// A themed container shows no shadow, whatever its style asks for.
bool TcxContainer::HasShadow() { return GetCurrentStateStyle()->Shadow() && !FViewInfo->NativeStyle; }

bool TcxContainer::UsesNativeTheme() {
  // Both are needed: the look and feel must ask for the native style, and the theme for this kind
  // of control must be usable. Otherwise the plain or skinned painting applies.
  return Style()->LookAndFeel()->NativeStyle() && IsThemeKindUsable(true, GetThemedObjectKind());
}

int TcxContainer::GetNativePart() { return OSFlagVistaOrLater ? 3 : 1; }

// The first match wins: disabled, read-only, focused, hot. A read-only container therefore keeps
// its read-only look while it has the focus.
int TcxContainer::GetNativeState() {
  const TcxContainerState state = FViewInfo->ContainerState;
  if (state & ContainerStateDisabled) return 4;
  if (IsReadOnly()) return 6;
  if (state & ContainerStateFocused) return 5;
  if (state & ContainerStateHot) return 2;
  return 1;
}

// GetSkinColors casts the answer to TcxEditStateColorKind, so the numbers 0, 1 and 2 have to stay
// in step with that type.
int TcxContainer::GetPainterState() {
  if (!Enabled()) return 1;
  return Focused() ? 0 : 2;
}

TColor TcxContainer::GetBorderColor() {
  const TcxContainerState state = FViewInfo->ContainerState;
  TcxContainerStyle* style = GetCurrentStateStyle();
  // An enabled container is also highlighted in the designer, where CalculateViewInfo gives it
  // neither focus nor hot state.
  const bool highlighted = (state & ContainerStateFocused) || ((state & ContainerStateHot) && style->HotTrack()) ||
                           (IsDesigning() && Enabled());
  if (FViewInfo->UsesSkinPainter) return FViewInfo->Painter->GetEditBorderColor(highlighted);
  // Read from the style and not from the view info, where CalculateViewInfo has already turned
  // these two border styles into cbsSingle.
  const TcxContainerBorderStyle border = style->BorderStyle();
  if (border == cbsUltraFlat || border == cbsOffice11) {
    if (!highlighted) return clBtnShadow;
    return border == cbsOffice11 ? Office11SelectionBorderColor() : clHighlight;
  }
  return style->BorderColor();
}

// Answers clDefault for a colour the skin does not decide; callers then keep the style's own. A
// colour assigned in either the normal or the state style beats the skin.
void TcxContainer::GetSkinColors(TColor& ABackground, TColor& AText) {
  ABackground = clDefault;
  AText = clDefault;
  if (!FViewInfo->UsesSkinPainter) return;
  TcxContainerStyle* style = GetCurrentStateStyle();
  const auto state = TcxEditStateColorKind(GetPainterState());
  if (!Style()->IsValueAssigned(svTextColor) && !style->IsValueAssigned(svTextColor))
    AText = FViewInfo->Painter->GetEditorTextColorForState(state);
  // Following the parent's colour also rules out the skin's background, while the text colour does
  // not depend on it.
  if (!ParentColor() && !Style()->IsValueAssigned(svColor) && !style->IsValueAssigned(svColor))
    ABackground = FViewInfo->Painter->GetEditorBackgroundColorForState(state);
}

// The skin's colour comes first, then the theme's for a disabled container whose state style
// assigns none, then the state style's. If the theme has no handle or no colour, the style's
// colour stays.
TColor TcxContainer::GetBackgroundColor() {
  TColor background, text;
  GetSkinColors(background, text);
  if (background != clDefault) return background;
  TcxContainerStyle* style = GetCurrentStateStyle();
  TColor result = style->Color();
  if (FViewInfo->NativeStyle && (FViewInfo->ContainerState & ContainerStateDisabled) &&
      !style->IsValueAssigned(svColor)) {
    if (HTHEME theme = AcquireThemeHandle(FViewInfo->ThemedObjectType)) {
      COLORREF color = 0;
      if (SUCCEEDED(GetThemeColor(theme, FViewInfo->NativePart, FViewInfo->NativeState, 3802, &color)))
        result = TColor(color);
    }
  }
  return result;
}

TFont* TcxContainer::GetPaintFont() {
  TFont* font = GetCurrentStateStyle()->GetEffectiveFont();
  TColor background, text;
  GetSkinColors(background, text);
  // With clDefault the font keeps the colour its style gave it.
  if (text != clDefault) font->SetColor(text);
  return font;
}

TRect TcxContainer::GetClientBounds() { return FViewInfo->ClientRect; }

// Relies on the bounds, border width and edges in the view info, so it is meaningful after
// CalculateViewInfo has run.
void TcxContainer::GetBorderBounds(TRect& R) {
  TRect thickness;
  GetBorderThickness(thickness);
  R = CalcContainerBorderBounds(FViewInfo->Bounds, thickness, FViewInfo->BorderWidth, FViewInfo->Edges);
}

// --- Inner control --------------------------------------------------------------------------------------------
void TcxContainer::AdjustInnerControlBounds() {
  if (!FInnerControl) return;
  const TRect r = FViewInfo->ClientRect;
  if (RectsEqual(FInnerControl->BoundsRect(), r)) return;
  // Moving the inner control can bring messages back to the container; under the lock they just
  // request a refresh. It is needed here because Loaded and FontChanged call this method outside
  // InternalRefresh.
  const TCountScope lock(FRefreshLockCount);
  FInnerControl->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// Writes colour and font just where they differ: this runs with every refresh, also on mouse
// moves, and each write would make the inner control react to a change.
void TcxContainer::UpdateInnerControlAppearance() {
  if (!FInnerControl) return;
  if (FInnerControl->Color() != FViewInfo->BackgroundColor) FInnerControl->SetColor(FViewInfo->BackgroundColor);
  TFont* font = GetPaintFont();
  if (!SameFont(FInnerControl->Font(), font)) FInnerControl->Font()->Assign(font);
}

void TcxContainer::GetInnerControlVisibleRect(const TRect& ABounds, TControl* AControl,
                                              TcxContainerInnerControlBounds& ARecord) {
  const TRect r = AControl->BoundsRect();
  TRect visible;
  IntersectRects(visible, r, ABounds);
  // IsEmpty means that no clipping is needed, because the inner control lies wholly inside
  // ABounds, not that nothing is visible.
  ARecord.IsEmpty = RectsEqual(visible, r);
  // Given in the inner control's own coordinates, as a window region needs. A control at (2, 2,
  // 100, 30) in bounds of (0, 0, 90, 40) is visible in (2, 2, 90, 30), which becomes (0, 0, 88,
  // 28).
  ARecord.Rect = ARecord.IsEmpty ? TRect{} : OffsetRectBy(visible, -r.Left, -r.Top);
}

// Aligns children as usual for a child host or when no particular control is named. For the inner
// control it does not move anything but clips its window to Rect; any other child is left where it
// is.
void TcxContainer::AlignControls(TControl* AControl, TRect& Rect) {
  if (IsChildControlHost()) {
    inherited::AlignControls(AControl, Rect);
    return;
  }
  if (FLockAlignControlsCount > 0 || (AControl && IsInternalControl(AControl))) return;
  if (!AControl) {
    inherited::AlignControls(AControl, Rect);
    return;
  }
  if (AControl != FInnerControl || !HasHandle(FInnerControl) || FIsCreating) return;
  TcxContainerInnerControlBounds record;
  GetInnerControlVisibleRect(Rect, FInnerControl, record);
  // The last record is kept so that the window region is set, and the window redrawn, just when
  // the visible part has changed.
  const bool differs = record.IsEmpty != FInnerControlBounds.IsEmpty ||
                       (!record.IsEmpty && !RectsEqual(record.Rect, FInnerControlBounds.Rect));
  if (!differs) return;
  if (record.IsEmpty) {
    // A null region removes the clipping set earlier.
    SetWindowRgn(FInnerControl->Handle(), nullptr, TRUE);
  } else {
    const TRect& r = record.Rect;
    // The system owns a region once SetWindowRgn has accepted it, so it is not deleted here.
    SetWindowRgn(FInnerControl->Handle(), CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom), TRUE);
  }
  FInnerControlBounds = record;
}

bool TcxContainer::ProcessInnerKeyMessage(TMessage& Message) {
  if (Message.Msg != CN_KEYDOWN && Message.Msg != CN_SYSKEYDOWN) return false;
  // DoKeyDown works on a copy, so the inner control's message is changed in its result alone, and
  // then just when the key was used up.
  TMessage copy = Message;
  if (!DoKeyDown(copy)) return false;
  Message.Result = 1;
  return true;
}

bool TcxContainer::HandleInnerControlMessage(TMessage& /*Message*/) { return false; }

// Lets the container of an inner control see a message first; true means it has been dealt with. A
// control without the interface, or with no container or one being destroyed, keeps its message.
bool ContainerHandlesInnerMessage(TWinControl* AInnerControl, TMessage& Message) {
  IcxContainerInnerControl* inner = nullptr;
  if (!AInnerControl || !AInnerControl->GetInterface(IcxContainerInnerControl::IID, reinterpret_cast<void**>(&inner)) ||
      !inner)
    return false;
  TcxContainer* container = inner->GetControlContainer();
  return container && !container->IsDestroying() && container->HandleInnerControlMessage(Message);
}

void TcxContainer::SetFocusToInnerControl() {
  if (FInnerControl) FInnerControl->SetFocus();
}

void TcxContainer::SetDragKind(TDragKind Value) {
  inherited::SetDragKind(Value);
  // The inner control fills the client area and gets the mouse there, so a drag has to behave the
  // same when it starts on it.
  if (FInnerControl) FInnerControl->SetDragKind(Value);
}

void TcxContainer::SetDragMode(TDragMode Value) {
  inherited::SetDragMode(Value);
  if (FInnerControl) FInnerControl->SetDragMode(Value);
}

// --- Window region and painting ----------------------------------------------------------------------------------
bool TcxContainer::NeedsClientRegion() { return !(FViewInfo->NativeStyle && FViewInfo->BorderStyle != cbsNone); }

// Can answer null: a themed border without a popup shadow region leaves nothing to clip to.
TcxRegion* TcxContainer::CreateWindowRegion() {
  TRect borderBounds, margins;
  GetBorderBounds(borderBounds);
  GetRegionMargins(margins);
  TcxRegion* region = CreatePopupShadowRegion(borderBounds, margins, TRect{}, HasShadow(), !NeedsClientRegion());
  if (NeedsClientRegion()) {
    if (region)
      region->CombineWith(new TcxRegion(borderBounds), roAdd);
    else
      region = new TcxRegion(borderBounds);
  }
  return region;
}

void TcxContainer::UpdateWindowRegion() {
  if (HandleAllocated()) SetPopupShadowRegion(Handle(), CreateWindowRegion());
}

// Clips the canvas to the popup shadow region alone; unlike ClipCanvasToWindowRegion it does not
// add the border bounds.
void TcxContainer::PaintCopyClip(TcxCanvas* ACanvas) {
  TRect borderBounds, margins;
  GetBorderBounds(borderBounds);
  GetRegionMargins(margins);
  if (TcxRegion* region = CreatePopupShadowRegion(borderBounds, margins, TRect{}, HasShadow(), !NeedsClientRegion()))
    ACanvas->SetClipRegion(region, roIntersect);
}

void TcxContainer::ClipCanvasToWindowRegion(TcxCanvas* ACanvas) {
  if (TcxRegion* region = CreateWindowRegion()) ACanvas->SetClipRegion(region, roIntersect);
}

void TcxContainer::Paint() {
  // Rendering works from the view info, so a refresh that was merely requested has to be made up
  // for first.
  RefreshIfNeeded();
  if (!Canvas()->RectVisible(FViewInfo->Bounds)) return;
  if (ControlState().Contains(csPaintCopy)) PaintCopyClip(Canvas());
  FViewInfo->Render(Canvas());
}

void TcxContainer::Invalidate() {
  inherited::Invalidate();
  if (FInnerControl) FInnerControl->Invalidate();
}

void TcxContainer::Update() {
  inherited::Update();
  if (FInnerControl) FInnerControl->Update();
}

// --- Focus ----------------------------------------------------------------------------------------------------------
bool TcxContainer::Focused() {
  if (IsDesigning() || ControlState().Contains(csDestroyingHandle)) return false;
  return inherited::Focused() || (FInnerControl && FInnerControl->Focused());
}

void TcxContainer::SetFocus() {
  if (IsDesigning() || IsFocusedState()) return;
  inherited::SetFocus();
  // WMSetFocus may have passed the focus on already; this covers the case where it has stayed on
  // the container's own window.
  if (HandleAllocated() && GetFocus() == Handle() && HasHandle(FInnerControl)) SetFocusToInnerControl();
}

// A click on the inner control, or one while it has the focus, must not pull the focus back to the
// container.
bool TcxContainer::CanFocusOnClick() {
  return inherited::CanFocusOnClick() && !(FInnerControl && FInnerControl->Focused()) && !InnerControlMouseDown;
}

bool TcxContainer::MayFocus() { return !(FInnerControl && FInnerControl->Focused()) && inherited::MayFocus(); }

void TcxContainer::FocusChanged() {
  inherited::FocusChanged();
  RefreshViewStateAtCursor(this, true);
}

void TcxContainer::WMSetFocus(TMessage& Message) {
  // WParam is the window that lost the focus. Coming from the inner control, the focus has not
  // left the container, so nothing is reported.
  if (HasHandle(FInnerControl) && HWND(Message.WParam) == FInnerControl->Handle()) return;
  inherited::Dispatch(Message);
  // Handlers that ran during the inherited call may have started destroying the container or taken
  // a window away, so all this is tested again.
  if (IsDestroying() || !HasHandle(FInnerControl) || !HandleAllocated()) return;
  if (FInnerControl->CanFocus() && !FMovingFocus) {
    // Moving the focus sends further focus messages; the flag stops them from starting another
    // move.
    const TValueScope busy(FMovingFocus, true);
    SetFocusToInnerControl();
  }
}

void TcxContainer::WMKillFocus(TMessage& Message) {
  // Here WParam is the window that gets the focus: passing it to the inner control is no loss for
  // the container.
  if (HasHandle(FInnerControl) && HWND(Message.WParam) == FInnerControl->Handle()) return;
  inherited::Dispatch(Message);
}

void TcxContainer::WMWindowPosChanging(TMessage& Message) {
  if (IsDestroying()) {
    Message.Result = 0;
    return;
  }
  inherited::Dispatch(Message);
  // The inner control may not have been able to take the focus when the container got it. A change
  // of position or visibility is used to hand it on if it is still on the container's own window.
  if (!FMovingFocus && HandleAllocated() && HasHandle(FInnerControl) && GetFocus() == Handle() &&
      FInnerControl->CanFocus()) {
    const TValueScope busy(FMovingFocus, true);
    SetFocusToInnerControl();
  }
}

void TcxContainer::KeyDown(uint16_t& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);
  if (Key != VK_TAB || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || !Focused() || !TabMovesFocus()) return;
  // Marks the key as used, even without a parent form, so that Tab is not handled a second time.
  Key = 0;
  if (TCustomForm* form = GetParentForm(this)) {
    // While the inner control is the active one it stands in the tab order in the container's place.
    TWinControl* current = FInnerControl && FInnerControl->Focused() ? FInnerControl : this;
    form->SelectNext(current, !Shift.Contains(ssShift), true);
    // The selection can come back to the container itself when there is no other control to go to;
    // the focus then goes on to the inner control.
    if (HandleAllocated() && GetFocus() == Handle() && HasHandle(FInnerControl)) SetFocusToInnerControl();
  }
}

void TcxContainer::GetTabOrderList(std::vector<TWinControl*>& List) {
  if (IsChildControlHost()) {
    inherited::GetTabOrderList(List);
    return;
  }
  if (!FInnerControl) return;
  TCustomForm* form = GetParentForm(this);
  if (!form || form->ActiveControl() != FInnerControl || form->ActiveControl() == this || !CanFocus()) return;
  // SelectNext looks for its starting control in this list. While the inner control is the active
  // one it has to appear there, in the container's place.
  for (TWinControl*& c : List)
    if (c == this) c = FInnerControl;
}

// --- Mouse ----------------------------------------------------------------------------------------------------------
void TcxContainer::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A handler run by the inherited call may free the container; the guard tells whether it may
  // still be touched.
  TcxObjectLinkGuard link(this);
  inherited::MouseDown(Button, Shift, X, Y);
  if (link.Alive() && IsMouseTrackingActive()) InternalRefresh(TPoint{X, Y}, MouseButtonCode(Button), Shift, true);
}

void TcxContainer::MouseMove(TShiftState Shift, int X, int Y) {
  if (GMouseEvent.Container == this) {
    // Stored before the handlers run, so that a view they refresh takes the keys from here instead
    // of reading the keyboard.
    GMouseEvent.ShiftKnown = true;
    GMouseEvent.Shift = Shift;
  }
  TcxObjectLinkGuard link(this);
  inherited::MouseMove(Shift, X, Y);
  if (link.Alive()) InternalRefresh(TPoint{X, Y}, 0, Shift, true);
}

void TcxContainer::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TcxObjectLinkGuard link(this);
  inherited::MouseUp(Button, Shift, X, Y);
  if (link.Alive()) InternalRefresh(TPoint{X, Y}, MouseButtonCode(Button), Shift, true);
}

void TcxContainer::MouseEnter(TControl* AControl) {
  inherited::MouseEnter(AControl);
  RefreshViewStateAtCursor(this, true);
  if (FViewInfo->ContainerState & ContainerStateHot) StartMouseTracking(this, GetControlSizeRect(this), this);
}

void TcxContainer::MouseLeave(TControl* AControl) {
  inherited::MouseLeave(AControl);
  RefreshViewStateAtCursor(this, true);
  // Stopped after the refresh, because a refresh that still finds the container hot starts the
  // tracking again.
  StopMouseTracking(this);
}

void TcxContainer::LeaveHotState() {
  MouseLeave(static_cast<TControl*>(nullptr));
  StopMouseTracking(this);
}

bool TcxContainer::AllowDesignHitTest(int /*X*/, int /*Y*/, TShiftState /*Shift*/) { return false; }

void TcxContainer::DoContextPopup(TPoint MousePos, bool& Handled) {
  // (-1, -1) is the position of a menu asked for by keyboard and is let through. At a point that
  // is not allowed, Handled is set so that no menu appears.
  if ((MousePos.X == -1 && MousePos.Y == -1) || CanShowContextPopupAt(MousePos))
    inherited::DoContextPopup(MousePos, Handled);
  else
    Handled = true;
}

// --- Colour, font and other changes --------------------------------------------------------------------------------
void TcxContainer::SetInternalColor(TColor AColor) {
  // The flag tells CM_COLORCHANGED that this colour comes from the style: without it the colour
  // would be written back into the style as an assigned one.
  const TValueScope internal(FIsInternalChange, true);
  SetColor(AColor);
}

void TcxContainer::SetInternalFont(TFont* AFont) {
  if (!AFont || SameFont(Font(), AFont)) return;
  // Sends FontChanged down its internal branch, so the style's font is not copied back into the
  // style it came from.
  const TValueScope internal(FIsInternalChange, true);
  Font()->Assign(AFont);
}

// Carries a changed style to the control: refresh first, then colour and font under the internal
// flag. Changes made during creation or loading are dropped here; Loaded calls it again once
// everything is read.
void TcxContainer::StyleChanged(TObject* /*Sender*/) {
  if (FIsCreating || ComponentState().Contains(csLoading) || IsDestroying()) return;
  RefreshViewStateAtCursor(this, false);
  // A control that follows its parent keeps the parent's colour unless the normal style assigns
  // one.
  if (!ParentColor() || Style()->IsValueAssigned(svColor)) SetInternalColor(Style()->GetPaintColor());
  SetInternalFont(Style()->Font());
  if (Style()->AssignedValues().Contains(svFont)) SetParentFont(false);
}

void TcxContainer::FontChanged() {
  inherited::FontChanged();
  // For a font that came from the style or the parent it is enough to fit the inner control and
  // its bars to the new size.
  if (FIsInternalChange || !Style()->Font()) {
    RefreshViewStateAtCursor(this, false);
    AdjustInnerControlBounds();
    UpdateScrollBarsFromInner(false);
    return;
  }
  // The user's font goes into the normal style; whether Font counts as assigned stays as it was.
  TcxContainerStyle* main = Style();
  const bool wasAssigned = main->FAssignedValues.Contains(svFont);
  ++main->FFontAssignLock;
  main->FFont->Assign(Font());
  --main->FFontAssignLock;
  if (wasAssigned) main->FAssignedValues.Include(svFont);
  else main->FAssignedValues.Exclude(svFont);
}

void TcxContainer::ParentColorChanged() {
  // Following the parent and an assigned colour exclude each other, so the assignment is dropped
  // as soon as the parent's colour applies.
  if (!Style()->FAssignedValues.Contains(svColor) || ParentColor()) Style()->FAssignedValues.Exclude(svColor);
  if (Style()->GetPaintColor() != Color()) StyleChanged(Style());
  // What shows through is the parent's background, so it has to be painted again even if the
  // container's own colour is the same.
  if (DependsOnParentBackground() && !ParentColor()) Invalidate();
}

// Called once the inherited message handling has brought in the parent's font. When the container
// no longer follows the parent, the normal style works out its font again.
void TcxContainer::ParentFontChanged() {
  TcxContainerStyle* main = Style();
  if (!ParentFont()) {
    main->RefreshFont();
  } else if (main->FFont) {
    // The parent's font reaches the inner control through the normal style, unassigned.
    ++main->FFontAssignLock;
    main->FFont->Assign(Font());
    --main->FFontAssignLock;
  }
  if (!main->FAssignedValues.Contains(svFont) || ParentFont()) main->FAssignedValues.Exclude(svFont);
  RefreshViewStateAtCursor(this, false);
}

void TcxContainer::CursorChanged() {
  inherited::CursorChanged();
  if (FInnerControl) FInnerControl->SetCursor(Cursor());
}

void TcxContainer::EnabledChanged() {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* bar = dynamic_cast<TcxScrollBar*>(Controls(i))) bar->SetEnabled(Enabled());
  RefreshViewStateAtCursor(this, false);
}

void TcxContainer::ChangeScale(int M, int D) {
  if (M != D && Style()->AssignedValues().Contains(svFont) && !ComponentState().Contains(csLoading))
    Style()->Font()->SetSize(MulDiv(Style()->Font()->Size(), M, D));
  // Without the parent's font, the change made by the inherited scaling counts as internal and is
  // not written into the style a second time.
  const TValueScope internal(FIsInternalChange, !ParentFont());
  inherited::ChangeScale(M, D);
}

void TcxContainer::Loaded() {
  inherited::Loaded();
  // While loading, CanRefresh and StyleChanged have turned every call away, so the bounds and the
  // style are applied here, after the inherited call has ended that state.
  AdjustInnerControlBounds();
  StyleChanged(Style());
}

void TcxContainer::Resize() {
  inherited::Resize();
  RefreshViewStateAtCursor(this, false);
}

void TcxContainer::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // With these class styles the system would redraw the whole window on each change of size;
  // Resize refreshes and invalidates what is needed instead.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

// The system keeps no more than 65535 characters of a window name given at
// creation: a longer caption is set once the window exists.
void TcxContainer::CreateWindowHandle(const TCreateParams& Params) {
  constexpr std::size_t kLongestCreationCaption = 65535;
  if (Params.Caption.size() <= kLongestCreationCaption) {
    inherited::CreateWindowHandle(Params);
    return;
  }
  TCreateParams shortened = Params;
  shortened.Caption.clear();
  inherited::CreateWindowHandle(shortened);
  if (HandleAllocated())
    CallWindowProcW(DefWndProc(), Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Params.Caption.c_str()));
}

namespace {
// The inner control's drag operations, reached as the container's own unit
// reaches them; the names come through this class, which is never made.
class TInnerControlAccess : public TWinControl {
 public:
  using TWinControl::DragCanceled;
  using TWinControl::GetDragImages;
};
}  // namespace

void TcxContainer::DragCanceled() {
  inherited::DragCanceled();
  // The member pointer taken through the access class reaches a protected method of TWinControl;
  // the call itself still goes to the inner control's own object.
  if (FInnerControl) (FInnerControl->*&TInnerControlAccess::DragCanceled)();
}

TDragImageList* TcxContainer::GetDragImages() {
  if (FInnerControl) return (FInnerControl->*&TInnerControlAccess::GetDragImages)();
  return inherited::GetDragImages();
}

void TcxContainer::CreateHandle() {
  inherited::CreateHandle();
  if (FInnerControl && !FInnerControl->HandleAllocated()) {
    TWinControl* p = FInnerControl->Parent();
    while (p && p->Parent()) p = p->Parent();
    // The inner window is created here just when the topmost parent already has a window or a
    // parent window to stand in.
    if (p && (p->HandleAllocated() || p->ParentWindow())) FInnerControl->HandleNeeded();
  }
  // CanRefresh refuses without a handle, so whatever was requested before the window existed is
  // caught up with now.
  RefreshViewStateAtCursor(this, false);
}

// --- Scroll bars ------------------------------------------------------------------------------------------------------
bool TcxContainer::IsScrollBarInfoVisible(const SCROLLBARINFO& AInfo) {
  // The first state entry describes the bar as a whole, the others its parts.
  return (AInfo.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) == 0;
}

bool TcxContainer::GetInnerScrollBarInfo(SCROLLBARINFO& AInfo, TScrollBarKind AKind) {
  if (IsDestroying() || !Parent() || !HandleAllocated() || !HasHandle(FInnerControl)) return false;
  return GetScrollBarInfoSafe(FInnerControl->Handle(), AKind == sbHorizontal ? LONG(OBJID_HSCROLL)
                                                                             : LONG(OBJID_VSCROLL),
                              AInfo);
}

// The answer is packed as left, top, width and height, not as right and bottom; AdjustScrollBar
// passes the fields on in that sense.
TRect TcxContainer::ScrollBarInfoToClientRect(const SCROLLBARINFO& AInfo) {
  POINT origin{0, 0};
  ::ClientToScreen(Handle(), &origin);
  const TRect bar{AInfo.rcScrollBar.left, AInfo.rcScrollBar.top, AInfo.rcScrollBar.right, AInfo.rcScrollBar.bottom};
  return ScrollBarRectToClientRect(bar, TPoint{origin.x, origin.y}, Width(), Height());
}

bool TcxContainer::IsNativeScrollBarUsable(TcxControlScrollBar* AScrollBar, const SCROLLBARINFO& AInfo) {
  return AScrollBar->Parent() && AScrollBar->Parent()->Enabled() &&
         (AInfo.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) == 0;
}

void TcxContainer::SetScrollBarVisible(TcxControlScrollBar* AScrollBar, bool AVisible) {
  AScrollBar->SetVisible(AVisible);
  if (AVisible) {
    // The bar covers the inner control's native one, so it has to be in front of the inner
    // control.
    AScrollBar->SetCtl3D(false);
    AScrollBar->BringToFront();
  }
}

void TcxContainer::AdjustScrollBar(TcxControlScrollBar* AScrollBar) {
  if (!AScrollBar) return;
  SCROLLBARINFO info{};
  if (GetInnerScrollBarInfo(info, AScrollBar->Kind()) && IsScrollBarInfoVisible(info)) {
    AScrollBar->SetEnabled(IsNativeScrollBarUsable(AScrollBar, info));
    const TRect r = ScrollBarInfoToClientRect(info);  // left, top, width, height
    AScrollBar->SetBounds(r.Left, r.Top, r.Right, r.Bottom);
    // Shown last, when it is enabled and placed as the native bar is. A native bar that does not
    // fit the container gives 0 x 0 and so hides this one.
    SetScrollBarVisible(AScrollBar, r.Right > 0 && r.Bottom > 0);
  } else {
    SetScrollBarVisible(AScrollBar, false);
  }
}

void TcxContainer::UpdateScrollBars() {
  inherited::UpdateScrollBars();
  UpdateScrollBarsFromInner(false);
}

void TcxContainer::UpdateScrollBarsFromInner(bool ASkipAdjust) {
  if (!FInnerControl || !HasScrollBars() || IsDestroying() || !IsGetScrollBarInfoAvailable()) return;
  // Moving or showing a bar can lead back here through UpdateScrollBars; the inner call is ignored
  // because the outer one finishes the work.
  if (FScrollBarsUpdating) return;
  const TValueScope busy(FScrollBarsUpdating, true);
  for (TcxControlScrollBar* bar : {HScrollBar(), VScrollBar()}) {
    if (!bar) continue;
    if (!ASkipAdjust) AdjustScrollBar(bar);
    if (!bar->Visible() || !HasHandle(FInnerControl)) continue;
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(FInnerControl->Handle(), bar->Kind() == sbHorizontal ? SB_HORZ : SB_VERT, &si)) continue;
    // A native page may count one more than the bar accepts: for 0 to 99 a page of 100 is cut to
    // 99, which passes the test below.
    const int page = std::min<int>(int(si.nPage), si.nMax);
    const int pos = std::max(si.nMin, std::min(si.nPos, si.nMax));
    // Values that do not form a valid range are not passed on, and the bar keeps those it has.
    if (si.nMax >= si.nMin && page >= 0 && page <= si.nMax - si.nMin)
      bar->SetRangeAndPosition(si.nMin, si.nMax, pos, page, true);
  }
  UpdateSizeGrip();
}

void TcxContainer::UpdateSizeGrip() {
  TcxContainerSizeGripData data;
  TcxControlScrollBar* h = HScrollBar();
  TcxControlScrollBar* v = VScrollBar();
  IcxContainerInnerControl* inner = nullptr;
  // The corner is wanted when both bars show and the inner control offers the container interface.
  data.Visible = h && v && h->Visible() && v->Visible() && HasHandle(FInnerControl) &&
                 FInnerControl->GetInterface(IcxContainerInnerControl::IID, reinterpret_cast<void**>(&inner));
  if (data.Visible) {
    // The corner between the bars, from the container's client coordinates to the inner window's.
    POINT corner{v->Left(), h->Top()};
    ::ClientToScreen(Handle(), &corner);
    RECT window{};
    GetWindowRect(FInnerControl->Handle(), &window);
    // Relative to the inner window's top-left corner, border included, which is also where the
    // device context of PaintScrollBarsCorner starts.
    data.Bounds = RectFromBounds(corner.x - window.left, corner.y - window.top, v->Width(), h->Height());
    const bool changed = !FSizeGripData.Visible || !RectsEqual(FSizeGripData.Bounds, data.Bounds);
    if (changed) {
      // The region of WM_NCPAINT is in screen coordinates, so the window's origin is added back.
      // Limited to the corner, the message does not repaint the rest of the frame.
      HRGN region = CreateRectRgn(window.left + data.Bounds.Left, window.top + data.Bounds.Top,
                                  window.left + data.Bounds.Right, window.top + data.Bounds.Bottom);
      SendMessageW(FInnerControl->Handle(), WM_NCPAINT, WPARAM(region), 0);
      DeleteObject(region);
    }
  }
  FSizeGripData = data;
}

void PostUpdateScrollBars(TcxContainer* AContainer) {
  if (AContainer && !AContainer->IsDestroying() && AContainer->HandleAllocated() && AContainer->InnerControl())
    PostMessageW(AContainer->Handle(), CXM_CONTAINERSCROLLBARS, 0, 0);
}

// R is in the inner control's window coordinates, as UpdateSizeGrip computes its bounds, since a
// window device context starts at the window's corner and not at the client area's.
void PaintScrollBarsCorner(TcxContainer* AContainer, const TRect& R) {
  if (!AContainer || RectHasNoArea(R) || !HasHandle(AContainer->InnerControl())) return;
  const HWND window = AContainer->InnerControl()->Handle();
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  TColor color = AContainer->LookAndFeel()->Painter()->GetScrollBarsCornerColor();
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
  const RECT r{R.Left, R.Top, R.Right, R.Bottom};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  ReleaseDC(window, dc);
}

// --- Messages --------------------------------------------------------------------------------------------------------------
void TcxContainer::WMSetCursor(TMessage& Message) {
  if (FInnerControl && LOWORD(Message.LParam) == HTCLIENT && HWND(Message.WParam) == Handle()) {
    POINT p{};
    GetCursorPos(&p);
    ::ScreenToClient(Handle(), &p);
    // CursorChanged gives the container and its inner control the same cursor; over the border,
    // outside the client rectangle, the arrow is shown instead. A result of 1 ends the handling.
    if (!PointInRect(FViewInfo->ClientRect, TPoint{p.x, p.y})) {
      ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      Message.Result = 1;
      return;
    }
  }
  inherited::Dispatch(Message);
}

void TcxContainer::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case CN_KEYDOWN:
    case CN_KEYUP:
    case CN_CHAR:
      if (HasHandle(FInnerControl)) {
        // Keys that reach the container's own window are meant for the inner control; its answer
        // becomes the container's, and the container does not handle them itself.
        Message.Result = SendMessageW(FInnerControl->Handle(), Message.Msg, Message.WParam, Message.LParam);
        return;
      }
      break;
    case WM_SETFOCUS:
      if (!Visible()) return;
      break;
    case WM_NCCALCSIZE:
      // Bounds set in the middle of a refresh need no new frame calculation: the answer 0 leaves
      // the proposed rectangle as the client area.
      if (FRefreshLockCount > 0) {
        Message.Result = 0;
        return;
      }
      break;
    default: break;
  }
  if (Message.Msg == WM_MOUSEMOVE) {
    // The coordinates are signed: with the mouse captured, a point left of or above the container
    // is negative, so 0xFFFF has to be read as -1.
    const TMouseEventScope event(this, short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam)));
    // The move's handlers and the views they refresh ask for the focus
    // several times over; a focus message on the way makes it read again.
    const TFocusReadScope focus;
    inherited::WndProc(Message);
    return;
  }
  inherited::WndProc(Message);
}

void TcxContainer::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_KILLFOCUS: WMKillFocus(Message); return;
    case WM_WINDOWPOSCHANGING: WMWindowPosChanging(Message); return;
    case WM_SETCURSOR: WMSetCursor(Message); return;
    // The border belongs to the client area and is drawn by Paint, so there is no frame to paint
    // here.
    case WM_NCPAINT: Message.Result = 0; return;
    case CXM_CONTAINERREFRESH: RefreshViewStateAtCursor(this, false); return;
    // An inner control that does not report its focus changes still moves the
    // form's active control into or out of the container.
    case CM_ENTER:
    case CM_EXIT:
      inherited::Dispatch(Message);
      FocusChanged();
      return;
    case CXM_CONTAINERSCROLLBARS: UpdateScrollBarsFromInner(false); return;
    case CM_ENABLEDCHANGED:
      inherited::Dispatch(Message);
      EnabledChanged();
      return;
    case CM_COLORCHANGED:
      inherited::Dispatch(Message);
      // A colour set from outside goes into the normal style and is from then on assigned there;
      // one that came from the style or the constructor just needs a refresh.
      if (FIsInternalChange || FIsCreating)
        RefreshViewStateAtCursor(this, false);
      else
        Style()->SetColor(Color());
      return;
    case CM_PARENTCOLORCHANGED: {
      const bool saved = FIsInternalChange;
      // Set for the inherited handling alone, so the colour taken over from the parent is not
      // written into the style. It is restored before ParentColorChanged, which sets it itself
      // where needed.
      FIsInternalChange = true;
      inherited::Dispatch(Message);
      FIsInternalChange = saved;
      ParentColorChanged();
      return;
    }
    case CM_PARENTFONTCHANGED: {
      const bool saved = FIsInternalChange;
      // As for the colour: a font arriving from the parent takes the internal branch of
      // FontChanged, and ParentFontChanged then copies it into the style without marking it as
      // assigned.
      FIsInternalChange = true;
      inherited::Dispatch(Message);
      FIsInternalChange = saved;
      ParentFontChanged();
      return;
    }
    case WM_WINDOWPOSCHANGED:
      inherited::Dispatch(Message);
      // After a move a different part of the parent lies behind the container, so a background
      // that shows it has to be drawn again.
      if (DependsOnParentBackground()) RefreshViewStateAtCursor(this, false);
      return;
    case CM_CTL3DCHANGED:
    case CM_SYSCOLORCHANGE:
      inherited::Dispatch(Message);
      RefreshViewStateAtCursor(this, false);
      return;
    default: inherited::Dispatch(Message); return;
  }
}

// --- Look and streaming ---------------------------------------------------------------------------------------------------
TcxCustomLookAndFeelPainterClass TcxContainer::GetLookAndFeelPainter() { return Style()->LookAndFeel()->Painter(); }

bool TcxContainer::IsStylePropertyStored(const String& APropertyName, bool AIsStateStyle) {
  // The focused style answers for the state styles as a group: what it does not publish is not
  // written for any of them.
  if (AIsStateStyle && !StyleFocused()->IsStylePropertyPublished(APropertyName)) return false;
  TcxContainerStyleValue value;
  // A property that names no style value is stored; one that does is left out when its value is
  // among those the container declares unstored.
  return !(Style()->FindStyleValue(APropertyName, value) && GetUnstoredStyleValues().Contains(value));
}
