// The text editors' view data and view info: the display text of a value,
// where the text goes and how it is laid out, its selection colours, and the
// painting of background, text, selection and focus rectangle.
#include <algorithm>
#include <climits>

#include "cxEditPaintUtils.h"
#include "cxEditPaintUtils_win.h"
#include "cxTextEdit_win.h"

namespace {

// AOffsets holds four margins, not a rectangle: {0, 0, 100, 20} with offsets {3, 2, 3, 2} gives
// {3, 2, 97, 18}. Nothing is clamped, so margins larger than R turn its edges round.
TRect Shrink(const TRect& R, const TRect& AOffsets) {
  return TRect{R.Left + AOffsets.Left, R.Top + AOffsets.Top, R.Right - AOffsets.Right, R.Bottom - AOffsets.Bottom};
}

// The height of "Zg" in the canvas's font: one row of text.
int RowHeight(TcxCanvas* ACanvas) { return ACanvas ? ACanvas->MeasureTextHeight(L"Zg") : 0; }

// ColorToRGB comes first because a system colour constant holds no colour bytes to flip. The XOR
// then inverts the three colour bytes: 0x00FF0000 becomes 0x0000FFFF.
TColor InverseOf(TColor AColor) { return TColor(ColorToRGB(AColor) ^ 0x00FFFFFF); }

// Measures with the canvas's DC; the rows keep pointers into the text.
int LayOut(TcxCanvas* ACanvas, const String& AText, unsigned AFlags, const TRect& R, int AMaxRows,
           TcxTextParams& AParams, TcxTextRows& ARows, bool& AAllFits) {
  // The parameters come from the canvas, so the caller selects the font beforehand. AText must
  // outlive ARows; BuildTextLayout therefore passes the DisplayText member, whose rows are drawn
  // later.
  InitTextParamsForCanvas(ACanvas->Canvas(), AFlags, AParams);
  int count = 0;
  AAllFits = BuildTextRows(ACanvas->Handle(), AText.c_str(), int(AText.size()), AMaxRows, count, ARows, AParams, R);
  return count;
}

}  // namespace

// --- View data ------------------------------------------------------------------------------
TcxCustomTextEditViewData::TcxCustomTextEditViewData(TcxCustomEditProperties* AProperties,
                                                     TcxContainerStyle* AStyle, bool AIsHosted)
    : TcxCustomEditViewData(AProperties, AStyle, AIsHosted) {
  // During construction a virtual call reaches only this class's version. A derived class that
  // overrides InitFromProperties has to call its own from its own constructor.
  InitFromProperties();
}

void TcxCustomTextEditViewData::InitFromProperties() {
  TcxCustomEditViewData::InitFromProperties();
  // Text and memo properties format their values; no kind here shows them raw.
  RawDisplay = false;
}

unsigned TcxCustomTextEditViewData::GetDrawTextFlags() {
  return TextEditDrawTextFlags(int(HorzAlignment), int(VertAlignment));
}

// Calculate places the text with these offsets and CalcEditTextSize adds them to the size it
// reports, so an override changes both together.
TRect TcxCustomTextEditViewData::GetTextOffsets() {
  return TextEditTextOffsets(ContentOffsets, IsHosted, TextProperties()->GetEditingStyle(), int(HorzAlignment));
}

// The order matters: the value is formatted first, TransformDisplayText works on the formatted
// text, and the event handler gets the result last.
String TcxCustomTextEditViewData::EditValueToDisplayText(const Variant& AValue) {
  String text;
  if (RawDisplay) {
    text = VarToStr(AValue);
  } else {
    text = TextProperties()->PrepareDisplayText(AValue, EditFormat);
  }
  TextProperties()->TransformDisplayText(text);
  if (OnGetDisplayText) OnGetDisplayText(this, text);
  return text;
}

// Unlike EditValueToDisplayText, this applies no format and raises no event. The cached layout is
// left alone, so a view info that was already laid out needs InvalidateTextLayout before it is
// drawn again.
void TcxCustomTextEditViewData::PrepareDrawValue(const Variant& AValue, TcxCustomTextEditViewInfo* AViewInfo) {
  String text = VarToStr(AValue);
  TextProperties()->TransformDisplayText(text);
  AViewInfo->DisplayText = text;
}

// When the style sets only one of the two colours, the other is its inverse, which keeps the pair
// distinct: a background of 0x00800000 alone gives text of 0x007FFFFF.
void TcxCustomTextEditViewData::GetSelectionColors(TColor& ABackground, TColor& AText) {
  if (SelectionBackgroundColor != clDefault) {
    ABackground = SelectionBackgroundColor;
    AText = SelectionTextColor != clDefault ? SelectionTextColor : InverseOf(SelectionBackgroundColor);
  } else if (SelectionTextColor != clDefault) {
    AText = SelectionTextColor;
    ABackground = InverseOf(SelectionTextColor);
  } else if (Style->Color() == clHighlight) {
    // A highlighted editor shows its selection the other way round.
    AText = clWhite;
    ABackground = clBlack;
  } else {
    AText = clHighlightText;
    ABackground = clHighlight;
  }
}

void TcxCustomTextEditViewData::CalcKindSpecificParts(TcxCanvas* ACanvas, TcxCustomEditViewInfo* AViewInfo) {
  TcxCustomEditViewData::CalcKindSpecificParts(ACanvas, AViewInfo);
  auto* v = static_cast<TcxCustomTextEditViewInfo*>(AViewInfo);
  // An empty variant means that there is nothing to draw, so it is neither formatted nor passed to
  // the event.
  v->DisplayText = DrawsText && !EditValue.IsEmpty() ? EditValueToDisplayText(EditValue) : String();
  v->HighlightStart = SelStart;
  v->HighlightLength = SelLength;
  v->HighlightColor = clNone;
  v->HighlightTextColor = clNone;
  // Without a selection both colours stay clNone.
  if (SelLength > 0) GetSelectionColors(v->HighlightColor, v->HighlightTextColor);
}

void TcxCustomTextEditViewData::Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                          int AButtonCode, TShiftState AShift, TcxCustomEditViewInfo* AViewInfo,
                                          bool AIsMouseEvent) {
  // The inherited calculation has to run first, since the lines below read the client rectangle
  // and font from the view info.
  TcxCustomEditViewData::Calculate(ACanvas, ABounds, P, AButtonCode, AShift, AViewInfo, AIsMouseEvent);
  auto* v = static_cast<TcxCustomTextEditViewInfo*>(AViewInfo);
  v->SelectionBarDrawn = false;
  v->TextEditingStyle = TextProperties()->GetEditingStyle();
  v->InnerEditShown = IsInnerEditVisible();
  v->DrawsText = DrawsText;
  v->PopupOpen = false;
  v->TextBounds = Shrink(v->ClientRect, GetTextOffsets());
  // A standalone view selects its font before measuring, and CalcTextDrawFlags measures with the
  // same font further down. With a row height of 16 and only 10 pixels left, the bottom moves to
  // Top + 16 but not past the client area. A hosted view keeps its bounds and the font already on
  // the canvas.
  if (!IsHosted && ACanvas) {
    if (v->Font) ACanvas->SetFont(v->Font);
    const int height = RowHeight(ACanvas);
    // A short editor still shows one whole row, as far as its client area goes.
    if (v->TextBounds.Bottom - v->TextBounds.Top < height)
      v->TextBounds.Bottom = std::min(v->TextBounds.Top + height, v->ClientRect.Bottom);
  }
  v->LineLimit = GetVisibleLineCount();
  // The cached rows point into the earlier display text and were placed in the earlier bounds, so
  // they must not be drawn after this.
  v->InvalidateTextLayout();
  // Called only once TextBounds is final, because the wrapping decision compares the rows with its
  // height.
  CalcTextDrawFlags(ACanvas, v);
  v->TextChangeKeepsView = KeepsViewOnTextChange();
}

// The inherited state is computed first and then replaced. A disabled button, or one without a
// native part, keeps the inherited state.
void TcxCustomTextEditViewData::CalcButtonNativeState(TcxEditButtonViewInfo* B) {
  inherited::CalcButtonNativeState(B);
  if (!IsHosted && TextProperties()->GetEditingStyle() == tesPickFromList && NativeStyle && CanUseThemes() &&
      B->NativePart != 0 && B->State != ebsDisabled)
    B->NativeState = 1;
}

bool TcxCustomTextEditViewData::KeepsViewOnTextChange() {
  // The class must match exactly: a derived view data gets false here until it overrides the
  // method.
  return ClassType() == StaticClass() && TextShownByInnerEditOnly();
}

bool TcxCustomTextEditViewData::TextShownByInnerEditOnly() {
  // A hosted view draws its text itself; the other editing styles highlight the text or hide the EDIT.
  return !IsHosted && IsInnerEditVisible() && TextProperties()->GetEditingStyle() == tesFreeText;
}

// Decides whether a text that is normally on one line is drawn wrapped. A trial layout counts the
// rows, and the flags change only if there is more than one.
void TcxCustomTextEditViewData::CalcTextDrawFlags(TcxCanvas* ACanvas, TcxCustomTextEditViewInfo* AViewInfo) {
  AViewInfo->TextFlags = GetDrawTextFlags();
  // Wrapping needs the consent of both sides, the properties' capability bit and the host's paint
  // option. Multi-line kinds are left out, as their flags are not decided by this trial.
  const bool wrapAllowed = !TextProperties()->IsMultiLine() && (TextProperties()->GetEditCapabilities() & 2u) &&
                           (PaintOptions & 2u);
  if (wrapAllowed && ACanvas && !AViewInfo->DisplayText.empty()) {
    const TRect& r = AViewInfo->TextBounds;
    const TRect offsets = GetTextOffsets();
    int width = r.Right - r.Left - offsets.Left - offsets.Right - ContentOffsets.Left - ContentOffsets.Right;
    if (HorzAlignment == taRightJustify) ++width;
    // At least 1, because the next line divides by it.
    const int rowHeight = std::max(RowHeight(ACanvas), 1);
    // The rows that touch the area, rounded up, plus one: a height of 40 with rows of 16 gives 3 +
    // 1 = 4. The extra row is enough to show an overflow without laying out all of a long text.
    const int rowLimit = (r.Bottom - r.Top + rowHeight - 1) / rowHeight + 1;
    const unsigned flags = (AViewInfo->TextFlags & ~unsigned(cxtoSingleLine)) | cxtoWordBreak | cxtoEditControl |
                           cxtoCalcRowCount;
    TcxTextParams params;
    TcxTextRows rows;
    bool allFits = false;
    // The width is kept at 1 or more for very narrow cells, and the height of 30000 stands for no
    // limit.
    const int count = LayOut(ACanvas, AViewInfo->DisplayText, flags, TRect{0, 0, std::max(width, 1), 30000},
                             rowLimit, params, rows, allFits);
    if (count > 1) {
      AViewInfo->TextFlags = (AViewInfo->TextFlags & ~unsigned(cxtoSingleLine)) | cxtoWordBreak | cxtoEditControl;
      // Rows taller than the area lose their vertical alignment: 3 rows with a pitch of 16 need
      // 48, more than a height of 40.
      if (count * params.RowPitch > r.Bottom - r.Top) AViewInfo->TextFlags &= ~unsigned(cxtoVertAlignmentMask);
    }
  }
  if (PaintOptions & 8u) AViewInfo->TextFlags |= cxtoEndEllipsis;
  AViewInfo->IsComboStyle = IsComboBoxStyle();
}

// A negative AMaxWidth asks for the natural size; 0 or more asks for the height the text needs
// when wrapped to that width. Without a canvas nothing can be measured and the size is zero.
TSize TcxCustomTextEditViewData::CalcEditTextSize(TcxCanvas* ACanvas, const String& AText, int AMaxWidth,
                                                  bool AWithOffsets) {
  TSize size{0, 0};
  if (!ACanvas) return size;
  const int rowHeight = RowHeight(ACanvas);
  const unsigned flags = GetDrawTextFlags();
  if (AMaxWidth < 0) {
    if (flags & cxtoSingleLine) {
      size.cx = AText.empty() ? 0 : ACanvas->MeasureTextWidth(AText);
      size.cy = rowHeight;
    } else {
      TcxTextParams params;
      TcxTextRows rows;
      bool allFits = false;
      const int count = LayOut(ACanvas, AText, (flags & ~unsigned(cxtoSingleLine)) | cxtoWordBreak,
                               TRect{0, 0, 30000, 30000}, 0, params, rows, allFits);
      size.cx = GetWidestRowWidth(rows, count);
      // The height follows the number of visible lines, not the rows just laid out. A count of 0,
      // meaning no limit, is sized as one row, while 3 lines of 16 give 48.
      size.cy = rowHeight * std::max(GetVisibleLineCount(), 1);
    }
  } else {
    // These corrections affect only where the text wraps. For an AMaxWidth of 100, left-aligned
    // text wraps at 101 standalone and at 99 hosted, yet the reported width below remains 100.
    int width = AMaxWidth + (IsHosted ? 0 : 2);
    if (HorzAlignment == taLeftJustify) --width;
    TcxTextParams params;
    TcxTextRows rows;
    bool allFits = false;
    const int count = AText.empty() ? 0
                                    : LayOut(ACanvas, AText, (flags & ~unsigned(cxtoSingleLine)) | cxtoWordBreak,
                                             TRect{0, 0, std::max(width, 1), 30000}, 0, params, rows, allFits);
    size.cx = AMaxWidth;
    // An empty text still takes one row unless paint option 1 is set, which makes its height 0.
    size.cy = AText.empty() ? ((PaintOptions & 1u) ? 0 : rowHeight) : rowHeight * count;
  }
  if (AWithOffsets) {
    const TRect offsets = GetTextOffsets();
    size.cx += offsets.Left + offsets.Right;
    // A height of 0 gets no margins, so an empty text under paint option 1 takes up no height at
    // all.
    if (size.cy > 0) size.cy += offsets.Top + offsets.Bottom;
  }
  return size;
}

TSize TcxCustomTextEditViewData::CalcEditContentSize(TcxCanvas* ACanvas, const Variant& AEditValue,
                                                     const TcxEditSizeProperties& ASize) {
  if (!ACanvas) return TSize{};
  // Selected before anything is measured, as both row height and text width depend on it.
  ACanvas->SetFont(Style->GetEffectiveFont());
  const String text = AEditValue.IsEmpty() || AEditValue.IsNull() ? String() : EditValueToDisplayText(AEditValue);
  // The width limits the text only if it is a real one and more than one line is allowed.
  // MaxLineCount 1, a negative width or INT_MAX all lead to the natural size.
  const bool bounded = ASize.MaxLineCount != 1 && ASize.Width >= 0 && ASize.Width != INT_MAX;
  return CalcEditTextSize(ACanvas, text, bounded ? ASize.Width : -1, true);
}

// --- View info ------------------------------------------------------------------------------
void TcxCustomTextEditViewInfo::Shift(int DX, int DY) {
  TcxCustomEditViewInfo::Shift(DX, DY);
  TextBounds = OffsetRectBy(TextBounds, TPoint{DX, DY});
  // Without a valid layout there are no rows to move; the next DrawText builds them from the
  // shifted TextBounds.
  if (!FLayoutValid) return;
  FTextArea = OffsetRectBy(FTextArea, TPoint{DX, DY});
  for (int i = 0; i < FRowCount; ++i) {
    // Each row keeps its own origin, so moving the rows in place saves a new layout.
    TcxTextRow& row = GetTextRow(FRows, i);
    row.TextOriginX += DX;
    row.TextOriginY += DY;
  }
}

void TcxCustomTextEditViewInfo::BuildTextLayout(TcxCanvas* ACanvas) {
  ClearTextRows(FRows);
  FTextArea = PrepareTextRect(TextBounds, FParams, 0, 0);
  bool allFits = false;
  FRowCount = LayOut(ACanvas, DisplayText, TextFlags, FTextArea, LineLimit, FParams, FRows, allFits);
  // LayOut has filled FParams afresh, so the text area is taken again with the new parameters
  // before the rows are positioned in it.
  FTextArea = PrepareTextRect(TextBounds, FParams, 0, 0);
  FEndEllipsis = !allFits;
  PositionTextRows(ACanvas->Handle(), FTextArea, FParams, FRowCount, FRows);
  // SelStart and SelLength were copied without a check against the text, so the highlighted range
  // is fitted to its length here.
  ClipTextSelection(int(DisplayText.size()), HighlightStart, HighlightLength);
  FLayoutValid = true;
}

void TcxCustomTextEditViewInfo::DrawText(TcxCanvas* ACanvas) {
  if (DisplayText.empty()) return;
  // The font goes on the canvas before the layout is built, because the rows are measured with it.
  if (Font) ACanvas->SetFont(Font);
  ACanvas->Font()->SetColor(SelectionBarDrawn ? clHighlightText : TextColor);
  if (!FLayoutValid) BuildTextLayout(ACanvas);
  // The rows are written straight to the DC, so the canvas must first have a valid handle with its
  // font selected.
  ACanvas->Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
  HDC dc = ACanvas->Handle();
  SetTextColor(dc, ColorToRGB(ACanvas->Font()->Color()));
  OutputTextRowsHighlighted(dc, FTextArea, FParams, FEndEllipsis, HighlightTextColor, HighlightColor,
                            HighlightLength, HighlightStart, FRowCount, FRows);
}

// Painted from back to front: inherited background, frame, selection bar, text, focus rectangle.
// Each step covers part of the one before, so the order has to stay.
void TcxCustomTextEditViewInfo::PaintBackgroundAndBorder(TcxCanvas* ACanvas) {
  TcxCustomEditViewInfo::PaintBackgroundAndBorder(ACanvas);
  TRect r = ClientRect;
  // With themes the frame is left to the inherited painting, except under a selection bar.
  const bool themed = NativeStyle && CanUseThemes();
  if (!IsHosted && (!themed || SelectionBarDrawn) && !Transparent && TextEditingStyle != tesNoText)
    DrawEditFrame(ACanvas, r, BackgroundColor);
  if (SelectionBarDrawn) FillRectWithCachedBrush(ACanvas, r, clHighlight);
  if (DrawsText && !InnerEditShown) {
    // Text that is too long must not leave the client area. Restoring the state afterwards removes
    // the clipping for the focus rectangle and whatever is painted next.
    ACanvas->SaveDeviceState();
    ACanvas->IntersectClipRectangle(r);
    DrawTextArea(ACanvas, r);
    ACanvas->RestoreDeviceState();
  }
  // An inner edit window shows the focus itself, so the rectangle is drawn only without one, and
  // not while the popup is open.
  if (!InnerEditShown && Focused && !IsHosted && !PopupOpen) {
    HDC dc = ACanvas->Handle();
    const COLORREF oldText =
        SetTextColor(dc, ColorToRGB(SelectionBarDrawn ? TColor(clHighlightText) : TColor(clBtnText)));
    const COLORREF oldBack = SetBkColor(dc, ColorToRGB(SelectionBarDrawn ? TColor(clHighlight) : BackgroundColor));
    const RECT focus{r.Left, r.Top, r.Right, r.Bottom};
    ::DrawFocusRect(dc, &focus);
    // The DC belongs to the canvas, so its former colours are put back for later drawing.
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
  }
}

// The output parameters are written only when the answer is true, which lets GetHintInfo pass the
// same variables on to the inherited method.
bool TcxCustomTextEditViewInfo::GetTruncatedTextHint(const TPoint& P, TcxCanvas* ACanvas, String& AText,
                                                     TRect& ARect, bool& AMultiLine) {
  if (DisplayText.empty() || !ACanvas) return false;
  TRect area = TextBounds;
  if (FLayoutValid) {
    area.Left = std::max(area.Left, FTextArea.Left);
    area.Top = std::max(area.Top, FTextArea.Top);
    area.Right = std::min(area.Right, FTextArea.Right);
    area.Bottom = std::min(area.Bottom, FTextArea.Bottom);
  }
  // The right and bottom edges lie outside, as usual for rectangles: with Right at 100, X = 99
  // still hits and X = 100 does not.
  if (P.X < area.Left || P.X >= area.Right || P.Y < area.Top || P.Y >= area.Bottom) return false;
  if (Font) ACanvas->SetFont(Font);
  // Single-line and vertical alignment flags are dropped, since only the extent of the text
  // matters here.
  const unsigned flags = TextFlags & ~unsigned(cxtoSingleLine | cxtoVertAlignmentMask);
  TcxTextParams params;
  TcxTextRows rows;
  bool allFits = false;
  // Laid out unbounded: the widest row and the rows' height tell what the text needs.
  const int width = (flags & cxtoWordBreak) ? area.Right - area.Left : 30000;
  const int count = LayOut(ACanvas, DisplayText, flags, TRect{0, 0, std::max(width, 1), 30000}, 0, params, rows,
                           allFits);
  const int needWidth = GetWidestRowWidth(rows, count);
  const int needHeight = count * params.RowPitch;
  // Fitting in both directions means nothing is cut. A text 120 wide in an area of 100 gets a hint
  // even if its height fits.
  if (needWidth <= area.Right - area.Left && needHeight <= area.Bottom - area.Top) return false;
  AText = DisplayText;
  // TextBounds is relative to the view info, so the origin of Bounds is added for the caller.
  ARect = OffsetRectBy(TextBounds, TPoint{Bounds.Left, Bounds.Top});
  AMultiLine = !(TextFlags & cxtoSingleLine) && (TextFlags & cxtoWordBreak);
  return true;
}

bool TcxCustomTextEditViewInfo::GetHintInfo(TcxCanvas* ACanvas, const TPoint& P, String& AText, bool& AMultiLine,
                                            TRect& ARect) {
  // The cut text takes precedence over the inherited hint.
  if (GetTruncatedTextHint(P, ACanvas, AText, ARect, AMultiLine)) return true;
  return inherited::GetHintInfo(ACanvas, P, AText, AMultiLine, ARect);
}
