// How the spin buttons are sized, placed, themed and painted.
#include <algorithm>

#include <vssym32.h>

#include "cxEditPaintUtils.h"
#include "cxEditPaintUtils_win.h"
#include "cxSpinEditPaint_win.h"
#include "cxSpinEdit_win.h"
#include "dxCore.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"

namespace {

// Pixels between the buttons on the text's left and the text area.
constexpr int kSpinTextGap = 2;

// Rectangles that do not meet give an empty result, never one of negative size: 0 to 10 against 20
// to 30 first yields left 20 and right 10, and the right edge is then raised to 20.
TRect Intersect(const TRect& A, const TRect& B) {
  TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

}  // namespace

// --- View data ------------------------------------------------------------------------------
bool TcxSpinEditViewData::UsesSpinTheme(TcxCustomEditViewInfo* AViewInfo) const {
  // A handler that draws the button background turns the theme off for the sizes and the native
  // parts too, not just for the painting. AViewInfo may be null, which counts as having no
  // handler.
  return NativeStyle && CanUseThemeKind(totSpin) && !(AViewInfo && AViewInfo->OnDrawButtonBackground);
}

TcxSpinButtonSizes TcxSpinEditViewData::CalcSizes(TcxCanvas*, TcxCustomEditViewInfo* AViewInfo, const TRect& ASpace,
                                                  int AVerticalWidth, int& AArrowSize) const {
  // The getters used below are not const, hence the cast.
  auto* self = const_cast<TcxSpinEditViewData*>(this);
  TcxSpinButtonSizes sizes;
  sizes.W = AVerticalWidth;
  const int height = ASpace.Bottom - ASpace.Top;
  // The arrow is measured in a box slightly larger than half the height, as two stacked buttons
  // would have it: a width of 15 and a height of 20 give a box of 17 by 12. The plain and skinned
  // widths below build on this size.
  AArrowSize = ArrowHeadExtent(TSize{sizes.W + 2, height / 2 + 2}, adUp).cy;
  const bool theme = UsesSpinTheme(AViewInfo);
  TcxCustomLookAndFeelPainterClass skin =
      IsSkinned() ? Style->LookAndFeel()->CurrentSkinPainter() : TcxCustomLookAndFeelPainterClass(nullptr);
  int skinHeight = 0;
  if (theme) {
    const TRect offsets = self->GetTextOffsets();
    const TRect border = self->GetBorderExtent();
    const TRect margins = self->GetNativeContentMargins();
    // The themed width comes from the height of a single line of text with its offsets and border,
    // not from ASpace, so a taller editor does not get wider buttons. The half is rounded up: 21
    // gives 11, and 20 gives 10.
    const int x = offsets.Top + offsets.Bottom + FontTextHeight(Style->GetEffectiveFont(), L"Zg") + border.Top +
                  border.Bottom - margins.Top - margins.Bottom - 1;
    sizes.Wh = (x + 1) / 2;
  } else if (skin) {
    skinHeight = skin->GetFixedEditButtonSize().cy;
    sizes.Wh = SkinSpinButtonWidth(skinHeight, AArrowSize);
  } else {
    sizes.Wh = PlainSpinButtonWidth(AArrowSize);
  }
  // The theme goes before a skin: with both present, the skin is ignored here and skinHeight is
  // still 0.
  sizes.Wf = FastSpinButtonWidth(sizes.Wh, !theme && skin, skinHeight);
  // Themed buttons leave one pixel between them for the line that PaintBackgroundAndBorder draws.
  sizes.Delimiter = theme ? 1 : 0;
  sizes.BottomCorrection = theme && OSFlagVistaOrLater;
  return sizes;
}

TcxEditButtonsLayout TcxSpinEditViewData::CalcButtonsLayout(TcxCanvas* ACanvas, TcxCustomEditViewInfo* AViewInfo,
                                                            const TRect& ASpace,
                                                            const std::vector<TcxEditButtonLayoutItem>& AItems,
                                                            bool AStretch) {
  TcxSpinEditButtons* spin = SpinProperties()->SpinButtons();
  const int count = int(AItems.size());
  // Settings that have not yet made their buttons are laid out side by side.
  if (count != spin->ButtonCount() || count == 0)
    return inherited::CalcButtonsLayout(ACanvas, AViewInfo, ASpace, AItems, AStretch);
  const TcxSpinEditButtonsPosition position = spin->Position();
  int arrow = 0;
  const TcxSpinButtonSizes sizes = CalcSizes(ACanvas, AViewInfo, ASpace, AItems[cxSpinForward].Width, arrow);
  const TcxSpinButtonsPlacement placement = PlaceSpinButtons(ASpace, position, spin->ShowFastButtons(), sizes);
  // The cast is unchecked, so AViewInfo has to be a TcxSpinEditViewInfo. What is stored in it here
  // is what the painting code later reads, so that a change of settings does not show before the
  // next layout.
  auto* vi = static_cast<TcxSpinEditViewInfo*>(AViewInfo);
  vi->ArrowSize = arrow;
  vi->ButtonsPosition = position;
  vi->ShowFastButtons = spin->ShowFastButtons();
  // Two equal points mean that there is no delimiter. They are reset on every layout, or a line
  // from an earlier position or theme would remain.
  vi->DelimiterFrom = vi->DelimiterTo = TPoint{};
  TcxEditButtonsLayout layout;
  layout.Places.resize(size_t(count));
  // A button's index is also its kind, so the order of the items has to follow the cxSpin
  // constants that index placement.Bounds.
  for (int kind = 0; kind < count; ++kind) {
    TcxEditButtonPlace& place = layout.Places[size_t(kind)];
    place.Bounds = placement.Bounds[kind];
    place.VisibleBounds = Intersect(place.Bounds, AViewInfo->Bounds);
    place.LeftSide = position == sbpHorzLeftRight && (kind == cxSpinBackward || kind == cxSpinFastBackward);
    // Only a button that touches the text area is on the content side. With the text starting at
    // 17, a left button ending at 17 qualifies, and a fast button further out that ends at 8 does
    // not.
    place.ContentSide = place.LeftSide ? place.Bounds.Right == placement.TextArea.Left
                                       : place.Bounds.Left == placement.TextArea.Right;
    place.OuterEdge = place.Bounds.Left == ASpace.Left || place.Bounds.Right == ASpace.Right;
  }
  if (UsesSpinTheme(AViewInfo)) {
    const TRect& down = placement.Bounds[cxSpinBackward];
    const TRect& up = placement.Bounds[cxSpinForward];
    // Right and bottom edges are exclusive, so down.Right is the first column past the down
    // button, and both end points lie on the line itself. With buttons on both sides of the text,
    // the two are not adjacent and no line is set.
    if (position == sbpHorzRight) {
      vi->DelimiterFrom = TPoint{down.Right, down.Top};
      vi->DelimiterTo = TPoint{down.Right, down.Bottom - 1};
    } else if (position == sbpVert) {
      vi->DelimiterFrom = TPoint{up.Left, up.Bottom};
      vi->DelimiterTo = TPoint{up.Right - 1, up.Bottom};
    }
  }
  return layout;
}

void TcxSpinEditViewData::InitButtonViewInfo(TcxEditButtonViewInfo* AButtonViewInfo, TcxEditButton* AButton) {
  inherited::InitButtonViewInfo(AButtonViewInfo, AButton);
  const int kind = AButton->Index();
  // Only this position puts buttons on the left; in the others, LeftAlignment keeps what the
  // inherited method set.
  if (SpinProperties()->SpinButtons()->Position() == sbpHorzLeftRight)
    AButtonViewInfo->LeftAlignment = kind == cxSpinBackward || kind == cxSpinFastBackward;
}

// A button on the text's left is no border: the text starting a pixel after
// it, as it does after a border, reads as part of the arrow beside it.
void TcxSpinEditViewData::CalcButtons(TcxCanvas* ACanvas, TcxCustomEditViewInfo* AViewInfo, const TPoint& P,
                                      int AButtonCode, TShiftState AShift, bool AIsMouseEvent) {
  inherited::CalcButtons(ACanvas, AViewInfo, P, AButtonCode, AShift, AIsMouseEvent);
  // The buttons have their bounds: the places now only tell where the text starts.
  for (TcxEditButtonPlace& place : Layout.Places)
    if (place.LeftSide && place.ContentSide && place.Bounds.Right > place.Bounds.Left) place.Bounds.Right += kSpinTextGap;
}

bool TcxSpinEditViewData::IsFixedWidthButton(int AButtonIndex) {
  // The fixed width applies to the vertical position alone, and there to the backward button;
  // CalcButtonsLayout reads the width of the column from the forward one.
  return AButtonIndex == cxSpinBackward && SpinProperties()->SpinButtons()->Position() == sbpVert;
}

bool TcxSpinEditViewData::KeepsViewOnTextChange() { return TextShownByInnerEditOnly(); }

void TcxSpinEditViewData::Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, int AButtonCode,
                                    TShiftState AShift, TcxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  // The inherited call comes first because it sets up the buttons and their State, from which the
  // native parts and states below are derived.
  inherited::Calculate(ACanvas, ABounds, P, AButtonCode, AShift, AViewInfo, AIsMouseEvent);
  const TcxSpinEditButtonsPosition position = SpinProperties()->SpinButtons()->Position();
  const bool theme = UsesSpinTheme(AViewInfo);
  for (int i = 0; i < AViewInfo->ButtonCount(); ++i) {
    TcxEditButtonViewInfo* b = AViewInfo->Button(i);
    b->NativePart = SpinButtonNativePart(b->ButtonIndex, position, theme);
    b->NativeState = theme ? SpinButtonNativeState(int(b->State)) : 0;
    // The flag is cleared beforehand, so a theme handle that cannot be had leaves it false instead
    // of keeping an earlier answer.
    b->NativeBackgroundPartlyTransparent = false;
    if (theme)
      if (HTHEME handle = AcquireThemeHandle(totSpin))
        b->NativeBackgroundPartlyTransparent =
            IsThemeBackgroundPartiallyTransparent(handle, b->NativePart, b->NativeState) != FALSE;
  }
}

// --- View info ------------------------------------------------------------------------------
void TcxSpinEditViewInfo::Assign(TcxContainerViewInfo* AViewInfo) {
  inherited::Assign(AViewInfo);
  // These fields come from CalcButtonsLayout. Copying them lets the target paint the same buttons
  // without a layout of its own; a source of another class passes on the inherited part only.
  if (auto* source = dynamic_cast<TcxSpinEditViewInfo*>(AViewInfo)) {
    ArrowSize = source->ArrowSize;
    ButtonsPosition = source->ButtonsPosition;
    ShowFastButtons = source->ShowFastButtons;
    DelimiterFrom = source->DelimiterFrom;
    DelimiterTo = source->DelimiterTo;
  }
}

void TcxSpinEditViewInfo::Shift(int DX, int DY) {
  inherited::Shift(DX, DY);
  // The delimiter is kept in the same coordinates as the buttons and has to move with them, or the
  // line would be painted at the old place. Equal points mean there is none to move.
  if (DelimiterFrom == DelimiterTo) return;
  DelimiterFrom = TPoint{DelimiterFrom.X + DX, DelimiterFrom.Y + DY};
  DelimiterTo = TPoint{DelimiterTo.X + DX, DelimiterTo.Y + DY};
}

void TcxSpinEditViewInfo::DrawButtonContent(TcxCanvas* ACanvas, int AButtonIndex, const TRect& AContentRect,
                                            TColor APenColor, TColor ABrushColor, bool ANeedOffsetContent) {
  TcxEditButtonViewInfo* b = Buttons[AButtonIndex];
  // The skin paints the whole button, so it gets the full bounds and not the content rectangle.
  if (UsesSkinPainter && Painter) {
    Painter->PaintEditButton(ACanvas, b->Bounds, SpinButtonSkinKind(b->ButtonIndex, ButtonsPosition),
                             EditButtonStateToButtonState(b->State), b->LeftAlignment ? cxbpLeft : cxbpRight);
    return;
  }
  // An index past cxSpinFastForward is none of the spin kinds, so such a button has no arrow from
  // here and is left to the base class.
  if (b->ButtonIndex > cxSpinFastForward) {
    inherited::DrawButtonContent(ACanvas, AButtonIndex, AContentRect, APenColor, ABrushColor, ANeedOffsetContent);
    return;
  }
  DrawSpinButtonArrows(ACanvas, AContentRect, b->ButtonIndex, ButtonsPosition, ArrowSize, int(b->State));
}

void TcxSpinEditViewInfo::DrawButtonBorderHotFlat(TcxCanvas* ACanvas, int AButtonIndex, TRect& R, TColor& APenColor,
                                                  TColor& ABrushColor) {
  TcxEditButtonViewInfo* b = Buttons[AButtonIndex];
  GetHotFlatButtonColors(b, APenColor, ABrushColor);
  const TcxSpinButtonSides sides = SpinButtonBorderSides(b->ButtonIndex, ButtonsPosition, ShowFastButtons);
  // One shadow line between the text and the buttons and between two
  // buttons (the left or upper one draws it); the other side of such a line
  // keeps the button's own colour, a gap that shows when the button lights.
  const unsigned after = cxEditBorderRight | cxEditBorderBottom;
  unsigned shadow = sides.Text | (sides.Neighbours & after);
  // The value 15 covers all four sides. Without a border of the editor's own, the sides that face
  // neither text nor neighbour get the shadow too: with the text on the left and a neighbour
  // below, these are the top and the right.
  if (!HasOwnBorder) shadow |= ~(sides.Text | sides.Neighbours) & 15u;
  DrawEditBorderLines(ACanvas, R, shadow, clBtnShadow);
  DrawEditBorderLines(ACanvas, R, sides.Neighbours & ~after, ABrushColor);
}

void TcxSpinEditViewInfo::DrawButtonBorderUltraFlat(TcxCanvas* ACanvas, int AButtonIndex, TRect& R,
                                                    TColor& ABrushColor) {
  TcxEditButtonViewInfo* b = Buttons[AButtonIndex];
  ABrushColor = GetUltraFlatButtonColor(b);
  const bool lit = b->State == ebsPressed || b->State == ebsSelected;
  const TcxSpinButtonSides sides = SpinButtonBorderSides(b->ButtonIndex, ButtonsPosition, ShowFastButtons);
  // A lit button is outlined toward the text and its neighbours; without an
  // editor's border around them, all round.
  const unsigned lines = HasOwnBorder ? sides.Text | sides.Neighbours : 15u;
  // The lines are drawn in either state; on an unlit button they take its own colour and so do not
  // show.
  DrawEditBorderLines(ACanvas, R, lines, lit ? GetEditHighlightBorderColor(b->Style == btsOffice11) : ABrushColor);
}

void TcxSpinEditViewInfo::DrawNativeButton(TcxCanvas* ACanvas, TcxEditButtonViewInfo* B, TRect& AContentRect) {
  // A native part of 0 marks a button without a themed look. It goes the inherited way, as does
  // one for which no theme handle is to be had.
  HTHEME theme = B->NativePart != 0 ? AcquireThemeHandle(totSpin) : nullptr;
  if (!theme) {
    inherited::DrawNativeButton(ACanvas, B, AContentRect);
    return;
  }
  const RECT bounds{B->Bounds.Left, B->Bounds.Top, B->Bounds.Right, B->Bounds.Bottom};
  // The theme blends its transparent areas with what is already on the canvas, so the background
  // has to be laid down first or old pixels would show through.
  if (B->NativeBackgroundPartlyTransparent) FillRectWithCachedBrush(ACanvas, B->Bounds, BackgroundColor);
  DrawThemeBackground(theme, ACanvas->Handle(), B->NativePart, B->NativeState, &bounds, nullptr);
  // The theme draws the arrow: nothing goes on top.
  AContentRect = OnDrawButtonBackground ? B->Bounds : TRect{};
}

void TcxSpinEditViewInfo::PaintBackgroundAndBorder(TcxCanvas* ACanvas) {
  // The delimiter goes on after the background, which would otherwise cover it.
  inherited::PaintBackgroundAndBorder(ACanvas);
  if (DelimiterFrom == DelimiterTo || ButtonsPosition == sbpHorzLeftRight || OnDrawButtonBackground) return;
  ACanvas->SaveDeviceState();
  // The line is kept inside the border rectangle. Saving and restoring the device state around it
  // stops this clipping from affecting whatever is painted next.
  ACanvas->IntersectClipRectangle(BorderRect);
  // The delimiter's end points are part of the line while a rectangle's right and bottom are not,
  // hence the added 1. A line from (50, 2) to (50, 18) fills one pixel across and 17 down.
  FillRectWithCachedBrush(ACanvas, TRect{DelimiterFrom.X, DelimiterFrom.Y, DelimiterTo.X + 1, DelimiterTo.Y + 1},
                          BackgroundColor);
  ACanvas->RestoreDeviceState();
}
