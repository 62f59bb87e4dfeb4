/*
 * Connects a label's stored look settings to what appears on screen. The properties object copies
 * its settings into a paint record through FillPaintParams; the view data completes that record
 * with font and text, either to measure the label or to hand it to the view info for drawing. The
 * view info keeps a finished bitmap and redraws it when the record, the bounds or the target
 * rectangle changes. The control keeps caption and edit value in step, with one flag that stops
 * the two from setting each other in a loop.
 */
#include <windows.h>

#include <vssym32.h>

#include "cxLabel_win.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"

// --- Line options ---------------------------------------------------------------------------

void TcxLabelLineOptions::Assign(TPersistent* Source) {
  // Alignment and colours are copied straight into the fields, while the flag goes through
  // SetVisible because turning the line on must also raise OnLineShown. SetVisible returns early
  // for an unchanged flag, so without the closing Changed a new colour alone would go unreported.
  if (auto* S = dynamic_cast<TcxLabelLineOptions*>(Source)) {
    FAlignment = S->FAlignment;
    FInnerColor = S->FInnerColor;
    FOuterColor = S->FOuterColor;
    SetVisible(S->FVisible);
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// The field is set before the event, so a handler already sees the new state. The event fires when
// the line turns on, not when it is hidden, which lets SetAutoSize(true) hide the line without
// LineShown switching the automatic size off again.
void TcxLabelLineOptions::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (Value && FOwner && FOwner->OnLineShown) FOwner->OnLineShown(FOwner);
  Changed();
}

void TcxLabelLineOptions::Changed() {
  if (FOwner) FOwner->Changed();
}

TcxContainerBorderStyle TcxLabelEditStyle::GetDefaultBorderStyle() const { return cbsNone; }

// --- Properties -----------------------------------------------------------------------------

TcxCustomLabelProperties::TcxCustomLabelProperties(TPersistent* AOwner)
    : TcxCustomEditProperties(AOwner), FLineOptions(new TcxLabelLineOptions(this)) {}

TcxCustomLabelProperties::~TcxCustomLabelProperties() {
  delete FGlyph;
  delete FLineOptions;
}

void TcxCustomLabelProperties::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TcxCustomLabelProperties*>(Source)) {
    // The setters are grouped so that listeners need not react to a half-copied set. A line that
    // becomes visible here still raises OnLineShown from inside the group, and the owning label
    // then turns its automatic size off.
    BeginUpdate();
    TcxCustomEditProperties::Assign(Source);
    SetAngle(S->FAngle);
    SetDepth(S->FDepth);
    SetGlyph(S->FGlyph);
    SetLabelEffect(S->FLabelEffect);
    SetLabelStyle(S->FLabelStyle);
    FLineOptions->Assign(S->FLineOptions);
    SetOrientation(S->FOrientation);
    SetPenWidth(S->FPenWidth);
    SetShadowedColor(S->FShadowedColor);
    SetShowAccelChar(S->FShowAccelChar);
    SetShowEndEllipsis(S->FShowEndEllipsis);
    SetWordWrap(S->FWordWrap);
    EndUpdate();
    return;
  }
  TcxCustomEditProperties::Assign(Source);
}

// These classes have to fit together: CalcKindSpecificParts casts the view info it receives and
// leaves without doing anything when it is of another class.
TClass TcxCustomLabelProperties::GetContainerClass() { return TcxLabel::StaticClass(); }
TClass TcxCustomLabelProperties::GetViewDataClass() { return TcxCustomLabelViewData::StaticClass(); }
TClass TcxCustomLabelProperties::GetViewInfoClass() { return TcxCustomLabelViewInfo::StaticClass(); }

TcxCustomEditViewData* TcxCustomLabelProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted, bool) {
  return new TcxCustomLabelViewData(this, AStyle, AIsHosted);
}

// Null and unassigned values give an empty caption; others go through VarToStr, so the number 12
// shows as "12".
String TcxCustomLabelProperties::GetDisplayText(const Variant& AValue, bool) {
  return AValue.IsNull() || AValue.IsEmpty() ? String() : VarToStr(AValue);
}

// Created on first use, so merely reading the glyph leaves an empty bitmap behind. Paint code
// therefore goes through HasGlyph and the field instead of calling this.
TBitmap* TcxCustomLabelProperties::Glyph() {
  if (!FGlyph) {
    FGlyph = new TBitmap;
    FGlyph->OnChange = TNotifyEvent(this, &TcxCustomLabelProperties::GlyphChanged);
  }
  return FGlyph;
}

// The caller keeps its bitmap: the picture is copied into one owned here and freed in the
// destructor. Null drops the owned bitmap, and does nothing when there is none.
void TcxCustomLabelProperties::SetGlyph(TBitmap* Value) {
  if (!Value) {
    if (!FGlyph) return;
    delete FGlyph;
    FGlyph = nullptr;
    Changed();
    return;
  }
  Glyph()->Assign(Value);
}

void TcxCustomLabelProperties::FillPaintParams(TcxLabelPaintParams& AParams) {
  // Fills in what the properties know. Text, font, text and background colours, rectangle,
  // ellipsis and painter are left for the caller to add.
  AParams.Angle = FAngle;
  AParams.Effect = FLabelEffect;
  AParams.Style = FLabelStyle;
  AParams.Orientation = FOrientation;
  AParams.Depth = FDepth;
  AParams.PenWidth = FPenWidth;
  AParams.ShadowedColor = FShadowedColor;
  AParams.ShowAccelChar = FShowAccelChar;
  AParams.WordWrap = FWordWrap;
  AParams.Glyph = HasGlyph() ? FGlyph : nullptr;
  AParams.LineVisible = FLineOptions->Visible();
  AParams.LineAlignment = FLineOptions->Alignment();
  AParams.LineInnerColor = FLineOptions->InnerColor();
  AParams.LineOuterColor = FLineOptions->OuterColor();
  AParams.Horz = Alignment()->Horz() == taRightJustify ? cxltsFar
                 : Alignment()->Horz() == taCenter     ? cxltsCenter
                                                       : cxltsNear;
  AParams.Vert = Alignment()->Vert() == taBottomJustify ? cxltsFar
                 : Alignment()->Vert() == taVCenter     ? cxltsCenter
                                                        : cxltsNear;
}

// --- View data and view info ----------------------------------------------------------------

void TcxCustomLabelViewData::CalcKindSpecificParts(TcxCanvas*, TcxCustomEditViewInfo* AViewInfo) {
  auto* VI = dynamic_cast<TcxCustomLabelViewInfo*>(AViewInfo);
  if (!VI) return;
  TcxLabelPaintParams P;
  static_cast<TcxCustomLabelProperties*>(Properties)->FillPaintParams(P);
  // A label control supplies its caption; for another kind of edit, or none, the text stays as the
  // fresh record has it.
  if (auto* Edit = dynamic_cast<TcxCustomLabel*>(AViewInfo->Edit)) P.Text = Edit->Caption();
  P.Font = AViewInfo->Font;
  P.TextColor = AViewInfo->TextColor;
  P.BackgroundColor = AViewInfo->BackgroundColor;
  P.ClientRect = AViewInfo->ClientRect;
  P.EndEllipsis = IsHosted && static_cast<TcxCustomLabelProperties*>(Properties)->ShowEndEllipsis();
  P.Painter = AViewInfo->LookPainter();
  // Old refers to the record still held by the view info, so the comparison must come before P is
  // stored; afterwards P would be compared with itself and the bitmap would never be marked. The
  // glyph is compared by pointer, not by its pixels.
  const TcxLabelPaintParams& Old = VI->Label;
  // What shows changed: the cached drawing no longer holds.
  if (Old.Text != P.Text || Old.TextColor != P.TextColor || Old.BackgroundColor != P.BackgroundColor ||
      Old.Angle != P.Angle || Old.Effect != P.Effect || Old.Style != P.Style || Old.Orientation != P.Orientation ||
      Old.Depth != P.Depth || Old.Glyph != P.Glyph || Old.LineVisible != P.LineVisible ||
      Old.LineAlignment != P.LineAlignment || Old.Horz != P.Horz || Old.Vert != P.Vert ||
      Old.ShadowedColor != P.ShadowedColor || Old.WordWrap != P.WordWrap || Old.PenWidth != P.PenWidth ||
      Old.ShowAccelChar != P.ShowAccelChar || Old.Painter != P.Painter)
    VI->BitmapDirty = true;
  VI->Label = P;
}

TSize TcxCustomLabelViewData::CalcEditContentSize(TcxCanvas* ACanvas, const Variant& AEditValue,
                                                  const TcxEditSizeProperties& ASize) {
  auto* Props = static_cast<TcxCustomLabelProperties*>(Properties);
  TcxLabelPaintParams P;
  Props->FillPaintParams(P);
  P.Text = Props->GetDisplayText(AEditValue);
  P.Font = Style->GetEffectiveFont();
  const TSize Depth = Props->CalculateDepthDelta();
  // A missing font counts as size 8, the same fallback the painter uses, so the measured and the
  // drawn offset agree.
  const int Offset = cxLabelStyleOffset(P.Style, P.Font ? P.Font->Size() : 8);
  // Around the text: a hosted label keeps the editor's text offsets, a
  // bordered one 2 pixels, a plain one nothing.
  TSize Around{0, 0};
  if (IsHosted)
    Around = TSize{ContentOffsets.Left + ContentOffsets.Right, ContentOffsets.Top + ContentOffsets.Bottom};
  else if (GetEffectiveBorderStyle() != ebsNone)
    Around = TSize{2, 2};
  // What remains for the text after borders, style offset and depth: a bordered width of 100 with
  // offset 2 and depth 4 leaves 100 - 2 - 2 - 4 = 92. The floor of 1 keeps a very narrow label
  // apart from 0, which stands for no given width.
  const int MaxWidth = ASize.Width > 0 ? std::max(1, ASize.Width - int(Around.cx) - Offset - Depth.cx) : 0;
  TSize Result = cxCalcLabelTextSize(ACanvas, P, MaxWidth);
  Result.cx += Around.cx;
  Result.cy += Around.cy;
  if (P.LineVisible && P.LineAlignment != cxllaCenter && cxLabelNormalizeAngle(P.Angle) == 0 && P.Painter)
    Result.cy += P.Painter->GetLabelLineThickness();
  return Result;
}

TcxCustomLabelViewInfo::~TcxCustomLabelViewInfo() { delete Bitmap; }

void TcxCustomLabelViewInfo::PaintLabel(TcxCanvas* ACanvas, const TPoint& AOffset) {
  // Counts real drawings; a copy out of the cached bitmap does not pass here. The shift is applied
  // to a copy of the record, so Label keeps its unshifted rectangle for the next comparison.
  ++RenderCount;
  TcxLabelPaintParams P = Label;
  P.ClientRect.Left += AOffset.X;
  P.ClientRect.Right += AOffset.X;
  P.ClientRect.Top += AOffset.Y;
  P.ClientRect.Bottom += AOffset.Y;
  cxPaintLabel(ACanvas, P);
}

void TcxCustomLabelViewInfo::Render(TcxCanvas* ACanvas) {
  const TRect& R = ClientRect;
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  // A transparent label shows what lies under it, so it has nothing to cache.
  if (Transparent) {
    TcxCustomEditViewInfo::Render(ACanvas);
    PaintLabel(ACanvas, {0, 0});
    return;
  }
  // A native label's themed frame may leave its corners to what lies under
  // it: the frame goes straight onto the canvas and only the theme's content
  // rectangle inside it is cached.
  TRect Target = Bounds;
  // If the theme gives no usable content rectangle, Target stays the full bounds and the cached
  // copy covers the frame as well. With bounds 0,0,121,21 and content 1,1,120,20 the bitmap is 119
  // by 19.
  if (NativeStyle && !IsHosted && CanUseThemeKind(totEdit)) {
    TcxCustomEditViewInfo::Render(ACanvas);
    const RECT B{Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom};
    RECT Content{};
    if (SUCCEEDED(GetThemeBackgroundContentRect(AcquireThemeHandle(totEdit), ACanvas->Handle(), EP_EDITTEXT,
                                                NativeState, &B, &Content)) &&
        Content.right > Content.left && Content.bottom > Content.top)
      Target = TRect{int(Content.left), int(Content.top), int(Content.right), int(Content.bottom)};
  }
  const int W = Target.Right - Target.Left, H = Target.Bottom - Target.Top;
  if (!Bitmap) Bitmap = new TBitmap;
  // Target is checked beside the bounds because the theme's content rectangle can change while the
  // label keeps its size and place.
  if (BitmapDirty || !(FCachedBounds == Bounds) || !(FCachedTarget == Target)) {
    Bitmap->SetSize(W, H);
    TcxCanvas Off(Bitmap->Canvas());
    const TPoint Origin = Off.GetWindowOrigin();
    // Drawing still uses the label's own coordinates. Moving the window origin puts Target's
    // corner on pixel 0,0 of the bitmap: with Target at 3,2 a point drawn at 5,6 lands on 2,4. The
    // old origin returns before the copy below, which reads from 0,0.
    Off.SetWindowOrigin({Target.Left, Target.Top});
    TcxCustomEditViewInfo::Render(&Off);
    PaintLabel(&Off, {0, 0});
    Off.SetWindowOrigin(Origin);
    FCachedBounds = Bounds;
    FCachedTarget = Target;
    BitmapDirty = false;
  }
  ACanvas->CopyRectangle(Target, Bitmap->Canvas(), {0, 0, W, H});
}

// --- Control --------------------------------------------------------------------------------

TcxCustomLabel::TcxCustomLabel(TComponent* AOwner)
    : TcxCustomEdit(AOwner, false, TcxLabelProperties::StaticClass()) {
  ControlStyle().Exclude(csCaptureMouse);
  SetBounds(Left(), Top(), 121, 21);
  SetTabStop(false);
  SetParentColor(true);
  LabelProperties()->OnLineShown = TNotifyEvent(this, &TcxCustomLabel::LineShown);
}

void TcxCustomLabel::LineShown(TObject*) { SetAutoSize(false); }

// Works in both directions: switching the automatic size on hides the line here, and showing the
// line switches the size off through LineShown.
void TcxCustomLabel::SetAutoSize(bool Value) {
  // The line and the content size exclude each other.
  if (Value) LabelProperties()->LineOptions()->SetVisible(false);
  TcxCustomEdit::SetAutoSize(Value);
}

void TcxCustomLabel::SetFocusControl(TWinControl* Value) {
  // A label cannot be its own focus control. The free notification moves along with the pointer,
  // so the old control stops reporting to this label and the new one starts.
  if (Value == this || Value == FFocusControl) return;
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TcxCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TcxCustomEdit::Notification(AComponent, Operation);
  // Without this the pointer would outlive a destroyed focus control and the next accelerator key
  // would use it.
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

bool TcxCustomLabel::IsHorzAnchorUsed() { return LabelProperties()->Alignment()->Horz() != taLeftJustify; }
bool TcxCustomLabel::IsVertAnchorUsed() { return LabelProperties()->Alignment()->Vert() != taTopJustify; }

void TcxCustomLabel::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
  TcxCustomEdit::InternalSetEditValue(Value, AValidateEditValue);
  // The flag is set when the change began with the caption, which is then already right. When it
  // began with the value, the flag keeps the caption's CM_TEXTCHANGED from writing the text back,
  // so a numeric value stays a number.
  if (FSettingCaption) return;
  FSettingCaption = true;
  SetCaption(ActiveProperties()->GetDisplayText(Value));
  FSettingCaption = false;
}

void TcxCustomLabel::PropertiesChanged(TObject* Sender) {
  // Drops the cached drawing for settings that CalcKindSpecificParts does not compare, such as the
  // line colours.
  if (auto* VI = LabelViewInfo()) VI->BitmapDirty = true;
  TcxCustomEdit::PropertiesChanged(Sender);
}

void TcxCustomLabel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGCHAR:
      // With the caption "&Name" the N key moves the focus to the linked control. Result 1 marks
      // the key as handled; if one condition fails, the message goes on to the base class.
      if (FFocusControl && Enabled() && LabelProperties()->ShowAccelChar() &&
          IsAccel(uint16_t(Message.WParam), Caption()) && FFocusControl->CanFocus()) {
        FFocusControl->SetFocus();
        Message.Result = 1;
        return;
      }
      break;
    case CM_TEXTCHANGED:
      // The base class handles the new text first, then the value follows, and the size is
      // adjusted last, when both agree.
      TcxCustomEdit::Dispatch(Message);
      if (!FSettingCaption) {
        FSettingCaption = true;
        SetEditValue(Variant(Caption()));
        FSettingCaption = false;
      }
      if (AutoSize()) AdjustSize();
      // The view is laid out again for the new text: nothing else refreshes
      // a disabled label, which would go on showing its old caption.
      RefreshViewStateAtCursor(this, false);
      Invalidate();
      return;
    default:
      break;
  }
  TcxCustomEdit::Dispatch(Message);
}
