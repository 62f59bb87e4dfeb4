/*
 * Implements a track bar edit: its settings, its painting and its mouse and keyboard handling. The
 * control stores only an edit value and works out the position from it, limited by the properties'
 * range. CalcLayout turns settings, position and thumb size into rectangles that serve both
 * painting and hit testing. Painting works from copies that the view data places in the view info,
 * so a change must refresh the view before a repaint can show it. User input ends in
 * SetPositionAndNotify, which asks for permission, stores the value and then reports it.
 */
#include "cxTrackBar_win.h"

#include "cxEditPaintUtils_win.h"
#include "cxExtEditUtils_win.h"
#include "cxGeometry.h"
#include "cxGraphics_win.h"

// --- Properties -------------------------------------------------------------------------------

TClass TcxTrackBarProperties::GetContainerClass() { return TcxTrackBar::StaticClass(); }
// CalcKindSpecificParts casts to this class and fills nothing if the cast fails, so a replacement
// has to derive from it.
TClass TcxTrackBarProperties::GetViewInfoClass() { return TcxTrackBarViewInfo::StaticClass(); }

namespace {

// Render and CalcLayout both use this mapping, so a native thumb is measured for the same pointing
// direction in which it is drawn. Bottom-right marks are the fall-through case.
TcxTrackBarTicksAlign TicksAlign(TcxTrackBarTickMarks AMarks) {
  return AMarks == cxtmBoth ? tbtaBoth : AMarks == cxtmTopLeft ? tbtaUp : tbtaDown;
}

class TcxTrackBarViewData : public TcxCustomEditViewData {
  VAMIRE_CLASS(TcxTrackBarViewData, TcxCustomEditViewData)
 public:
  using TcxCustomEditViewData::TcxCustomEditViewData;
  // View data cannot exist without properties and a style, so creation without arguments yields
  // null. CreateViewData builds the real instances.
  static TObject* CreateFresh() { return nullptr; }
  // Copies all that Render needs into the view info, which then paints without asking the control
  // again. The static cast of Properties holds because CreateViewData passes its own track bar
  // properties.
  void CalcKindSpecificParts(TcxCanvas* ACanvas, TcxCustomEditViewInfo* AViewInfo) override {
    auto* bar = dynamic_cast<TcxCustomTrackBar*>(AViewInfo->Edit);
    auto* vi = dynamic_cast<TcxTrackBarViewInfo*>(AViewInfo);
    if (!bar || !vi) return;
    auto* properties = static_cast<TcxTrackBarProperties*>(Properties);
    vi->Values = properties->Values();
    vi->Position = bar->Position();
    // A disabled control overrides the mouse state, so Enabled has to be set in the view info
    // before this point.
    vi->ThumbState = vi->Enabled ? bar->ThumbState() : tbtsDisabled;
    vi->OnDrawThumb = properties->OnDrawThumb;
    vi->Layout = bar->CalcLayout(ACanvas);
  }
};

}  // namespace

TClass TcxTrackBarProperties::GetViewDataClass() { return TcxTrackBarViewData::StaticClass(); }

// The object comes from a plain new and no pointer to it is kept here, so its lifetime is up to
// the caller.
TcxCustomEditViewData* TcxTrackBarProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted, bool) {
  return new TcxTrackBarViewData(this, AStyle, AIsHosted);
}

// The text shows the clamped position rather than the raw value: in a range of 0..10 a value of 25
// reads as 10.
String TcxTrackBarProperties::GetDisplayText(const Variant& AValue, bool) {
  return std::to_wstring(ValueToPosition(AValue));
}

void TcxTrackBarProperties::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxTrackBarProperties*>(Source)) {
    // The values are copied as a whole, so a field added to TValues is carried over without a
    // change here. An event added to the class needs its own line below.
    Update([&](TValues& V) { V = source->FValues; });
    OnDrawThumb = source->OnDrawThumb;
    OnGetThumbRect = source->OnGetThumbRect;
  }
  // The inherited part runs for every source, including one that is not a track bar.
  TcxCustomEditProperties::Assign(Source);
}

// Whole numbers are clamped and strings are parsed. Whatever else arrives, such as a null value,
// lands on the minimum: with a range of 5..10 an empty value gives 5.
int TcxTrackBarProperties::ValueToPosition(const Variant& AValue) const {
  const int min = FValues.Min, max = FValues.Max;
  if (VarIsOrdinal(AValue)) return ClampTrackBarPosition(AValue.AsInt64(), min, max);
  if (VarIsStr(AValue)) return TrackBarTextToPosition(AValue.AsString(), min, max);
  return ClampTrackBarPosition(min, min, max);
}

// --- View info --------------------------------------------------------------------------------

TColor TcxTrackBarViewInfo::ThumbColor(TcxCustomLookAndFeelPainterClass APainter) const {
  // Disabled and normal are settled first, so below this only hot and pressed remain. Those two
  // get different colours only in the ultra-flat and Office 11 styles.
  if (ThumbState == tbtsDisabled) return clBtnShadow;
  if (ThumbState == tbtsNormal) return Values.ThumbColor;
  const TcxLookAndFeelStyle style = APainter->GetPainterStyle();
  if (style == lfsUltraFlat || style == lfsOffice11)
    return GetEditButtonHighlightColor(ThumbState == tbtsPressed, style == lfsOffice11);
  return Values.ThumbHighlightColor;
}

void TcxTrackBarViewInfo::Render(TcxCanvas* ACanvas) {
  TcxCustomEditViewInfo::Render(ACanvas);
  const TcxCustomLookAndFeelPainterClass painter = LookPainter();
  const bool horizontal = Values.Orientation == tboHorizontal;
  // The clip set next keeps the drawing within the bar, including that of a custom thumb handler.
  // The restore at the end has to match this save.
  ACanvas->SaveDeviceState();
  ACanvas->IntersectClipRectangle(Layout.Bar);
  if (Values.ShowTrack) {
    painter->DrawTrackBarTrack(ACanvas, Layout.Track, Layout.Selection, Layout.SelectionShown, Enabled, horizontal,
                               Values.TrackColor);
    // A native painter receives the selection with the track call above; for the others the colour
    // is laid over the track here.
    if (Layout.SelectionShown && !NativeStyle) ACanvas->FillRect(Layout.Selection, Values.SelectionColor);
  }
  // Ticks go down before the thumb, so the thumb covers them where they meet.
  if (Values.ShowTicks) DrawTicks(ACanvas, painter);
  // ThumbState is used directly as an index, so this order must stay in step with the enum:
  // normal, hot, pressed, disabled.
  static constexpr TcxButtonState kStates[] = {cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled};
  // A custom thumb without a handler falls through both branches, and no thumb is drawn.
  if (Values.ThumbType == cxttRegular)
    painter->DrawTrackBarThumb(ACanvas, Layout.Thumb, kStates[ThumbState], horizontal, TicksAlign(Values.TickMarks),
                               ThumbColor(painter));
  else if (Values.ThumbType == cxttCustom && OnDrawThumb)
    OnDrawThumb(Edit, ACanvas, Layout.Thumb);
  ACanvas->RestoreDeviceState();
}

void TcxTrackBarViewInfo::DrawTicks(TcxCanvas* ACanvas, TcxCustomLookAndFeelPainterClass APainter) {
  const bool horizontal = Values.Orientation == tboHorizontal;
  TColor lineColor = Enabled ? Values.TickColor : clBtnShadow;
  // A native tick colour replaces even the disabled grey; clDefault means the painter has none,
  // and the colour chosen above stays.
  if (NativeStyle) {
    const TColor native = APainter->GetTrackBarTickColor(false);
    if (native != clDefault) lineColor = native;
  }
  const TRect& thumb = Layout.Thumb;
  const int nearStart = horizontal ? thumb.Top : thumb.Left, farEnd = horizontal ? thumb.Bottom : thumb.Right;
  // APos runs along the bar and AFrom across it, so one call serves both orientations. The line is
  // one pixel thick.
  auto line = [&](int APos, int AFrom, int ALength) {
    const TRect r = horizontal ? TRect{APos, AFrom, APos + 1, AFrom + ALength} : TRect{AFrom, APos, AFrom + ALength, APos + 1};
    ACanvas->FillRect(r, lineColor);
  };
  for (const TcxTrackBarTick& tick : CalcTrackBarTicks(Layout, Values.Min, Values.Max, Values.Frequency)) {
    // In the value-number mode only the end ticks and the tick at the current position get a
    // number. With ticks at 0, 5 and 10, position 5 shows three numbers, while position 4 leaves
    // the middle tick a line.
    const bool asLine = Values.TickType == tbttTicks ||
                        (Values.TickType == tbttValueNumber && !tick.IsEnd && tick.Value != Position);
    if (asLine) {
      const int length = TrackBarTickLength(Values.TickSize, tick.IsEnd);
      // With the thumb starting at 20 and a length of 4 the line fills pixels 15 to 18, which
      // leaves pixel 19 clear. On the far side two pixels stay clear.
      if (Values.TickMarks != cxtmBottomRight) line(tick.Pos, nearStart - 1 - length, length);
      if (Values.TickMarks != cxtmTopLeft) line(tick.Pos, farEnd + 2, length);
      continue;
    }
    const String text = std::to_wstring(tick.Value);
    DrawNumber(ACanvas, text, tick.Pos, nearStart, farEnd);
  }
}

void TcxTrackBarViewInfo::DrawNumber(TcxCanvas* ACanvas, const String& AText, int APos, int ANearStart,
                                     int AFarEnd) {
  const bool horizontal = Values.Orientation == tboHorizontal;
  const bool turned = Values.TextOrientation == tbtoVertical;
  TCanvas* canvas = ACanvas->Canvas();
  // A turned number reads upwards; only a TrueType font turns.
  const bool rotated = turned && Font && SetRotatedFont(canvas, Font, 90);
  // If the font cannot be turned, the number is drawn level although vertical text was asked for,
  // and the code below goes by rotated rather than turned.
  if (!rotated && Font) ACanvas->SetFont(Font);
  // The raw calls below see the font only once the canvas has selected it.
  canvas->RequiredState(TCanvasStates{csHandleValid, csFontValid});
  SIZE size{};
  // The extent is that of the level text even when the font is turned, hence the swap that
  // follows.
  GetTextExtentPoint32W(canvas->Handle(), AText.c_str(), int(AText.size()), &size);
  // Along the bar and across it, as the number stands on screen.
  const int along = (horizontal == rotated) ? size.cy : size.cx;
  // Take a text 20 wide and 12 high on a horizontal bar: level it needs 20 along and 12 across,
  // turned it needs 12 along and 20 across. On a vertical bar the two cases change places.
  const int across = (horizontal == rotated) ? size.cx : size.cy;
  // Centred on the tick, but kept whole inside the bar at its ends.
  const int barStart = horizontal ? Layout.Bar.Left : Layout.Bar.Top;
  const int barEnd = horizontal ? Layout.Bar.Right : Layout.Bar.Bottom;
  // For a bar from 0 to 200 and a number 20 long at tick 195, centring gives 185 and the limit
  // pulls it back to 180. A number longer than the bar starts at the bar's start, since the outer
  // max wins.
  const int start = std::max(barStart, std::min(APos - along / 2, barEnd - along));
  // Turned against the bar, the number keeps one more pixel from the thumb on the top or right side.
  const bool differs = horizontal == rotated;
  auto draw = [&](int AAcrossStart) {
    const int x = horizontal ? start : AAcrossStart, y = horizontal ? AAcrossStart : start;
    const int w = horizontal ? along : across, h = horizontal ? across : along;
    const HDC dc = canvas->Handle();
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF old = SetTextColor(dc, COLORREF(ColorToRGB(TextColor)));
    // The offsets below count from the top left corner, so the alignment is forced here. It is put
    // back afterwards with the colour and background mode, because the device context is shared
    // with other drawing.
    const UINT align = SetTextAlign(dc, TA_LEFT | TA_TOP);
    // A font turned by 90 degrees starts at the bottom left of its box.
    if (rotated)
      TextOutW(dc, x, y + h, AText.c_str(), int(AText.size()));
    else
      TextOutW(dc, x + (w - size.cx) / 2, y + (h - size.cy) / 2, AText.c_str(), int(AText.size()));
    SetTextAlign(dc, align);
    SetTextColor(dc, old);
    SetBkMode(dc, mode);
  };
  // On this side the number's own extent is subtracted as well: thumb start 20 and a level number
  // 12 high give 20 - 1 - 12 = 7, so it ends one pixel short of the thumb.
  if (Values.TickMarks != cxtmBottomRight) draw(ANearStart - 1 - (differs && horizontal ? 1 : 0) - across);
  if (Values.TickMarks != cxtmTopLeft) draw(AFarEnd + 1 + (differs && !horizontal ? 1 : 0));
  // Puts the unturned font back, or later text on this canvas would come out turned.
  if (rotated && Font) ACanvas->SetFont(Font);
}

// --- Control ----------------------------------------------------------------------------------

TcxCustomTrackBar::TcxCustomTrackBar(TComponent* AOwner)
    : TcxCustomTrackBar(AOwner, false, TcxTrackBarProperties::StaticClass()) {}

TcxCustomTrackBar::TcxCustomTrackBar(TComponent* AOwner, bool AIsHosted, TClass APropertiesClass)
    : TcxCustomEdit(AOwner, AIsHosted, APropertiesClass) {
  SetBounds(Left(), Top(), 196, 76);
  // The field is set directly, so construction does not pass through SetEditValue. An integer is
  // stored because SetPosition treats a non-ordinal value as still to be replaced.
  FEditValue = Variant(0);
  SetParentColor(true);
}

// These are the control's own properties, used where the selection is written, while ranges and
// settings are read through ActiveTrackProperties. Both casts are unchecked and rely on the
// constructor being given a class derived from TcxTrackBarProperties.
TcxTrackBarProperties* TcxCustomTrackBar::TrackProperties() const {
  return static_cast<TcxTrackBarProperties*>(Properties());
}

TcxTrackBarProperties* TcxCustomTrackBar::ActiveTrackProperties() {
  return static_cast<TcxTrackBarProperties*>(ActiveProperties());
}

// Worked out on each call and not cached. If the value is 8 and Max drops to 5, the position
// becomes 5 while the edit value stays 8.
int TcxCustomTrackBar::Position() { return ActiveTrackProperties()->ValueToPosition(EditValue()); }

void TcxCustomTrackBar::SetPosition(int Value) {
  const auto& v = ActiveTrackProperties()->Values();
  if (!IsLoading()) Value = ClampTrackBarPosition(Value, v.Min, v.Max);
  // A string such as "5" gives the same position as the number 5, but it is still replaced so that
  // the stored value becomes an integer.
  if (Value == Position() && VarIsOrdinal(EditValue())) return;
  SetEditValue(Variant(Value));
  UpdateDisplayFromValue();
}

// The thumb and the value ticks follow the new value at the next paint.
void TcxCustomTrackBar::UpdateDisplayFromValue() {
  if (HandleAllocated() && !IsLoading()) RefreshViewStateAtCursor(this, false);
  Invalidate();
}

String TcxCustomTrackBar::GetDisplayText() { return std::to_wstring(Position()); }

// Gathers the settings in terms of along and across the bar and leaves the geometry to
// CalcTrackBarLayout. Without a canvas a native thumb is not measured, and the configured width
// and height remain.
TcxTrackBarLayout TcxCustomTrackBar::CalcLayout(TcxCanvas* ACanvas) {
  TcxTrackBarProperties* properties = ActiveTrackProperties();
  const auto& v = properties->Values();
  TcxCustomLookAndFeelPainterClass painter = EditStyle()->LookAndFeel()->Painter();
  if (!painter) painter = GetPainterOfKind(lfStandard);
  const bool horizontal = v.Orientation == tboHorizontal;
  const bool native = painter->GetPainterStyle() == lfsNative;
  TcxTrackBarLayoutParams p;
  p.Bounds = ClientRect();
  p.Horizontal = horizontal;
  p.BorderWidth = v.BorderWidth;
  p.Min = v.Min;
  p.Max = v.Max;
  p.Position = Position();
  p.TickMarks = v.TickMarks;
  p.TickType = v.TickType;
  p.TickSize = v.TickSize;
  if (v.TickType != tbttTicks) {
    TFont* font = EditStyle()->GetEffectiveFont();
    const String low = std::to_wstring(v.Min), high = std::to_wstring(v.Max);
    // True when the number's width, not its height, lies across the bar: level text on a vertical
    // bar or turned text on a horizontal one.
    const bool across = horizontal != (v.TextOrientation == tbtoHorizontal);
    // The limit with more characters is taken as the widest number: for -100..50 that is "-100".
    // On a tie the upper limit is measured.
    p.NumberExtent = across ? FontTextWidth(font, low.size() > high.size() ? low : high) : FontTextHeight(font, low);
  }
  p.AutoSize = v.AutoSize;
  p.TrackSize = v.TrackSize;
  p.PainterTrackSize = native ? painter->GetTrackBarTrackSize(horizontal) : 0;
  p.ThumbWidth = v.ThumbWidth;
  p.ThumbHeight = v.ThumbHeight;
  p.SelectionStart = v.SelectionStart;
  p.SelectionEnd = v.SelectionEnd;
  p.NativeSelection = native;
  // The handler starts from a rectangle of the configured size and may change it. Only the
  // resulting width and height count, and this size takes precedence over the native one.
  if (v.ThumbType == cxttCustom && properties->OnGetThumbRect) {
    TRect r{0, 0, v.ThumbWidth, v.ThumbHeight};
    properties->OnGetThumbRect(this, r);
    const TSize size{r.Right - r.Left, r.Bottom - r.Top};
    p.CustomThumb = true;
    // For a vertical bar the sides are swapped, so a thumb 12 wide and 7 high is passed on as 7 by
    // 12.
    p.ThumbSize = horizontal ? size : TSize{size.cy, size.cx};
  } else if (native && ACanvas) {
    // The square is only a starting area for the painter to correct; its place is dropped and its
    // size kept.
    TRect r{0, 0, 100, 100};
    painter->CorrectTrackBarThumbRect(ACanvas, r, horizontal, TicksAlign(v.TickMarks));
    const TSize size{r.Right - r.Left, r.Bottom - r.Top};
    p.NativeThumb = true;
    p.ThumbSize = horizontal ? size : TSize{size.cy, size.cx};
  }
  return CalcTrackBarLayout(p);
}

int TcxCustomTrackBar::Along(int X, int Y) {
  return ActiveTrackProperties()->Values().Orientation == tboHorizontal ? X : Y;
}

// The layout is calculated afresh, so the test follows the current position even if the view has
// not been refreshed yet.
bool TcxCustomTrackBar::PointOnThumb(int X, int Y) {
  const TcxTrackBarLayout layout = CalcLayout(Canvas());
  return PointInRect(layout.Thumb, TPoint{X, Y});
}

void TcxCustomTrackBar::SetThumbState(TcxTrackBarThumbState Value) {
  // MouseMove calls this on every move, and this test prevents a refresh and repaint each time.
  if (FThumbState == Value) return;
  FThumbState = Value;
  // The view info holds the state the thumb is drawn in: an invalidation alone
  // would repaint the old one.
  if (HandleAllocated()) RefreshViewStateAtCursor(this, false);
  Invalidate();
}

// The common path for keys, presses and drags. DoEditing is asked only when the position would
// really change, and a refusal leaves value, selection and modified flag untouched.
void TcxCustomTrackBar::SetPositionAndNotify(int Value, TShiftState Shift) {
  const auto& v = ActiveTrackProperties()->Values();
  Value = ClampTrackBarPosition(Value, v.Min, v.Max);
  if (Value == Position() || !DoEditing()) return;
  if (FAnchorActive && Shift.Contains(ssShift))
    TrackProperties()->Update([&](TcxTrackBarProperties::TValues& V) {
      // The selection runs from the anchor to the new position in either direction: with the
      // anchor at 3, moving to 7 selects 3..7 and moving to 1 selects 1..3.
      V.SelectionStart = std::min(FAnchorPosition, Value);
      V.SelectionEnd = std::max(FAnchorPosition, Value);
    });
  FEditValue = Variant(Value);
  // The properties' change recalculates the view for the new value, and a
  // view calculated afresh invalidates the whole control. A change put off
  // (the properties in an update, a refresh running) does not, and the thumb
  // moved all the same.
  TcxTrackBarProperties* properties = TrackProperties();
  // Taken before Changed is called, because it has to describe the conditions that call starts
  // under.
  const bool refreshes = properties->OnPropertiesChanged && !properties->IsChangeLocked() && CanRefresh();
  properties->Changed();
  if (!refreshes) Invalidate();
  SetEditModified(true);
  // The value is stored and marked as modified before the change is reported, so a handler reads
  // the new position. Posting comes last.
  DoChange();
  PostEditValue();
}

void TcxCustomTrackBar::KeyDown(uint16_t& Key, TShiftState Shift) {
  // The inherited handler gets the key by reference and may alter it; the code below acts on what
  // is left.
  TcxCustomEdit::KeyDown(Key, Shift);
  if (Key == VK_SHIFT) {
    // A held Shift key repeats its key-down message. The flag keeps the anchor at the position
    // where Shift was first pressed.
    if (!IsHosted() && !FAnchorActive) {
      FAnchorActive = true;
      FAnchorPosition = Position();
    }
    return;
  }
  const auto& v = ActiveTrackProperties()->Values();
  bool handled = false;
  const int next = TrackBarKeyPosition(Key, Position(), v.Min, v.Max, v.PageSize, handled);
  // Keys the helper does not report as handled leave the position alone.
  if (handled) SetPositionAndNotify(next, Shift);
}

void TcxCustomTrackBar::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (Key == VK_SHIFT && !IsHosted()) FAnchorActive = false;
  TcxCustomEdit::KeyUp(Key, Shift);
}

void TcxCustomTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TcxCustomEdit::MouseDown(Button, Shift, X, Y);
  // Only the left button inside the client area moves the thumb or starts a drag.
  if (Button != mbLeft || !PointInRect(ClientRect(), TPoint{X, Y})) return;
  if (PointOnThumb(X, Y)) {
    // Ctrl on the thumb clears the selection and drops the anchor, so the drag that follows does
    // not stretch a selection from the old one.
    if (Shift.Contains(ssCtrl)) {
      FAnchorActive = false;
      TrackProperties()->Update([](TcxTrackBarProperties::TValues& V) { V.SelectionStart = V.SelectionEnd = 0; });
    }
    // Capture keeps the mouse messages coming when the pointer leaves the control during the drag.
    SetMouseCapture(true);
    SetThumbState(tbtsPressed);
    return;
  }
  const auto& v = ActiveTrackProperties()->Values();
  // A press beside the thumb moves the position at once but starts no drag, since the thumb does
  // not become pressed. With Shift held and an anchor set, it stretches the selection too.
  SetPositionAndNotify(TrackBarPressPosition(CalcLayout(Canvas()), Along(X, Y), Position(), v.Min, v.Max, v.ThumbStep),
                       Shift);
}

void TcxCustomTrackBar::MouseMove(TShiftState Shift, int X, int Y) {
  TcxCustomEdit::MouseMove(Shift, X, Y);
  // The left button must still be down; the pressed state alone does not move the thumb.
  if (FThumbState == tbtsPressed && Shift.Contains(ssLeft)) {
    const auto& v = ActiveTrackProperties()->Values();
    const TcxTrackBarLayout layout = CalcLayout(Canvas());
    const bool horizontal = v.Orientation == tboHorizontal;
    // The helper compares the pointer with the thumb's centre, which is read from a fresh layout
    // because each step of the drag moves it.
    const int centre = horizontal ? (layout.Thumb.Left + layout.Thumb.Right) / 2
                                  : (layout.Thumb.Top + layout.Thumb.Bottom) / 2;
    SetPositionAndNotify(
        TrackBarDragPosition(Position(), v.Min, v.Max, horizontal ? Width() : Height(), Along(X, Y), centre), Shift);
    return;
  }
  // A pressed thumb keeps its state here, and only an idle one switches between hot and normal.
  if (FThumbState != tbtsPressed) SetThumbState(PointOnThumb(X, Y) ? tbtsHot : tbtsNormal);
}

void TcxCustomTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TcxCustomEdit::MouseUp(Button, Shift, X, Y);
  SetMouseCapture(false);
  FThumbState = tbtsNormal;
  SetThumbState(PointOnThumb(X, Y) ? tbtsHot : tbtsNormal);
  Invalidate();
}

void TcxCustomTrackBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // Claiming the arrows stops a dialog from using them to move the focus. A hosted editor
      // claims Tab as well, so that key reaches it too.
      Message.Result = DLGC_WANTARROWS | (IsHosted() ? DLGC_WANTTAB : 0);
      return;
    case CM_MOUSELEAVE:
      TcxCustomEdit::Dispatch(Message);
      // Only the hot state ends on leaving. A pressed thumb stays pressed, because a drag goes on
      // outside the control.
      if (FThumbState == tbtsHot) SetThumbState(tbtsNormal);
      return;
    case CM_MOUSEENTER:
      TcxCustomEdit::Dispatch(Message);
      // GetKeyState is negative while a button is down. Zero or more means the button was released
      // elsewhere, so the pressed state is dropped.
      if (FThumbState == tbtsPressed && GetKeyState(VK_LBUTTON) >= 0) SetThumbState(tbtsNormal);
      return;
    default: TcxCustomEdit::Dispatch(Message);
  }
}
