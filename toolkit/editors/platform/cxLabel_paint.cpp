/*
 * Measures and draws a label's text with GDI, turned or unturned, with depth copies, raised,
 * lowered or outlined styles, a glyph as texture and an optional line. Measuring and painting
 * share the same helpers for angle, text and format, so a size computed by one fits what the other
 * draws. Both first settle the effective angle, which also selects the label's font, and measure
 * the text before it is turned. Canvas state is pushed and popped around the work, so font changes
 * do not reach the caller.
 */
#include <windows.h>

#include <algorithm>

#include "cxLabel_win.h"

namespace {

// The DC with the canvas font selected: the drawing below calls GDI directly.
HDC FontDC(TcxCanvas* ACanvas) {
  ACanvas->Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
  return ACanvas->Handle();
}

// A failed metrics call counts as not TrueType, which leads to plain, unturned text.
bool IsTrueTypeFont(HDC DC) {
  TEXTMETRICW tm{};
  return GetTextMetricsW(DC, &tm) && (tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
}

// The text as drawn: a turned text shows no underlined accelerator, so its
// marks go.
String DrawnText(const TcxLabelPaintParams& AParams, int AAngle) {
  return AAngle != 0 && AParams.ShowAccelChar ? RemoveAccelChars(AParams.Text) : AParams.Text;
}

unsigned DrawTextFormat(const TcxLabelPaintParams& AParams, int AAngle) {
  // Wrapping applies to unturned text alone: with word wrap on and an angle of 90 the result is
  // DT_SINGLELINE with DT_NOPREFIX.
  unsigned Result = AParams.WordWrap && AAngle == 0 ? DT_WORDBREAK : DT_SINGLELINE;
  if (!AParams.ShowAccelChar || AAngle != 0) Result |= DT_NOPREFIX;
  return Result;
}

// The unturned text's extent, measured before the font turns.
TSize MeasureUnturned(HDC DC, const String& AText, unsigned AFormat, int AMaxWidth) {
  // An empty text is measured as one space, so an empty label keeps the height of a line.
  // DT_CALCRECT grows the rectangle downwards for wrapped text and to the right for a single line,
  // where the width limit has no effect.
  const String S = AText.empty() ? String(L" ") : AText;
  RECT R{0, 0, AMaxWidth > 0 ? AMaxWidth : 0, 0};
  DrawTextW(DC, S.c_str(), int(S.size()), &R, AFormat | DT_CALCRECT);
  return {R.right - R.left, R.bottom - R.top};
}

class TLabelPainter {
 public:
  TLabelPainter(TcxCanvas* ACanvas, const TcxLabelPaintParams& AParams) : C(ACanvas), P(AParams) {
    DC = FontDC(C);
    // This call also selects the label's font, so the TrueType test and the measurement below must
    // follow it.
    Angle = cxLabelEffectiveAngle(C, P.Font, P.Angle);
    TrueType = IsTrueTypeFont(DC);
    Text = DrawnText(P, Angle);
    Format = DrawTextFormat(P, Angle);
    DepthDelta = cxLabelDepthDelta(P.Effect, P.Orientation, P.Depth);
    StyleOffset = cxLabelStyleOffset(P.Style, P.Font ? P.Font->Size() : 8);
    // A wrapped text breaks its lines inside the label, where it is drawn.
    const int Room = P.ClientRect.Right - P.ClientRect.Left - DepthDelta.cx - StyleOffset;
    Unturned = MeasureUnturned(DC, Text, Format, (Format & DT_WORDBREAK) ? std::max(1, Room) : 0);
    if (Angle != 0) {
      // Turning changes the canvas font, so it has to be selected into the DC again before text is
      // drawn.
      C->SetFontAngle(Angle);
      DC = FontDC(C);
    }
  }

  void Paint() {
    const TSize Size = cxLabelContentSize(Unturned, Angle, DepthDelta, StyleOffset);
    // The line layout may move the text, so the start point of a turned text is computed after it.
    // Unturned text keeps 0,0 because TextAt adds TextRect itself.
    TextRect = cxLabelTextRect(P.ClientRect, Size, P.Horz, P.Vert);
    TcxLabelLineLayout Line;
    if (P.LineVisible && P.Painter) {
      Line = cxLabelCalculateLine(P.ClientRect, TextRect, Angle, P.LineAlignment, P.Horz,
                                  P.Painter->GetLabelLineThickness());
      TextRect = Line.TextRect;
    }
    TPoint Start{0, 0};
    if (Angle != 0) Start = cxLabelRotatedOrigin(TextRect, Unturned, Angle, DepthDelta);
    TcxLabelDepthParams Depth;
    Depth.Start = Start;
    Depth.Effect = P.Effect;
    Depth.Orientation = P.Orientation;
    Depth.Depth = P.Depth;
    Depth.StyleOffset = StyleOffset;
    Depth.BackgroundColor = ColorToRGB(P.BackgroundColor);
    Depth.ShadowColor = ColorToRGB(P.ShadowedColor);
    const TcxLabelDepthPlan Plan = cxLabelCalculateDepth(Depth);

    // Transparent mode keeps one copy's background from covering the copies beneath it, and keeps
    // the text paths down to the letters without their background box. The depth copies go first
    // so that the main text lies on top.
    SetBkMode(DC, TRANSPARENT);
    for (size_t I = 0; I < Plan.Copies.size(); ++I) TextAt(Plan.Copies[I], Plan.CopyColors[I]);
    PaintStyled(Plan.TextOrigin);
    if (Line.Visible) PaintLine(Line);
  }

 private:
  void PaintStyled(const TPoint& O) {
    const int FontSize = P.Font ? P.Font->Size() : 8;
    switch (P.Style) {
      case cxlsNormal:
        MainTextAt(O);
        break;
      case cxlsRaised:
        // Highlight at the origin, shadow two pixels further, and the main text last between them
        // at one pixel. Below size 12 the shadow is left out here, as it is in the lowered style.
        TextAt(O, ColorToRGB(clBtnHighlight));
        if (FontSize >= 12) TextAt({O.X + 2, O.Y + 2}, ColorToRGB(clBtnShadow));
        MainTextAt({O.X + 1, O.Y + 1});
        break;
      case cxlsLowered:
        if (FontSize > 11) TextAt(O, ColorToRGB(clBtnShadow));
        TextAt({O.X + 2, O.Y + 2}, ColorToRGB(clBtnHighlight));
        MainTextAt({O.X + 1, O.Y + 1});
        break;
      case cxlsOutLine:
        // Fonts other than TrueType give no letter outlines to stroke, so the text is drawn
        // plainly. Otherwise the texture comes before the stroke, which keeps the outline visible
        // over it.
        if (!TrueType) {
          MainTextAt(O);
          break;
        }
        if (HasTexture()) FillTexture(O);
        StrokeOutline(O);
        break;
    }
  }

  bool HasTexture() const { return TrueType && P.Glyph && !P.Glyph->Empty(); }

  void MainTextAt(const TPoint& O) {
    if (HasTexture())
      FillTexture(O);
    else
      TextAt(O, ColorToRGB(P.TextColor));
  }

  // The letters as a path that clips a tiling of the glyph.
  void FillTexture(const TPoint& O) {
    // Inside the path bracket the text is recorded, not painted. RestoreDC removes the
    // letter-shaped clip again; left in place, it would cut off whatever is drawn next.
    const int Saved = SaveDC(DC);
    BeginPath(DC);
    TextAt(O, ColorToRGB(P.TextColor));
    EndPath(DC);
    SelectClipPath(DC, RGN_AND);
    C->FillRectWithBitmap(P.ClientRect, P.Glyph);
    RestoreDC(DC, Saved);
  }

  void StrokeOutline(const TPoint& O) {
    BeginPath(DC);
    TextAt(O, ColorToRGB(P.TextColor));
    EndPath(DC);
    // StrokePath uses the selected pen, at least one pixel wide. The old pen goes back before the
    // deletion, since GDI does not delete an object properly while it is selected.
    HPEN Pen = CreatePen(PS_SOLID, std::max(1, P.PenWidth), COLORREF(ColorToRGB(P.TextColor)));
    HGDIOBJ Old = SelectObject(DC, Pen);
    StrokePath(DC);
    SelectObject(DC, Old);
    DeleteObject(Pen);
  }

  void TextAt(const TPoint& O, TColor AColor) {
    SetTextColor(DC, COLORREF(AColor));
    // O is the actual start point for turned text, but a shift from TextRect for unturned text.
    if (Angle != 0) {
      ExtTextOutW(DC, O.X, O.Y, 0, nullptr, Text.c_str(), UINT(Text.size()), nullptr);
      return;
    }
    // The depth space is taken off so that alignment works on the letters alone: a TextRect from
    // 10 to 110 with depth 4 and a shift of 1 gives 11 to 107. DT_NOCLIP lets shifted copies reach
    // past it.
    RECT R{TextRect.Left + O.X, TextRect.Top + O.Y, TextRect.Right - DepthDelta.cx + O.X,
           TextRect.Bottom - DepthDelta.cy + O.Y};
    unsigned Flags = Format | DT_NOCLIP;
    Flags |= P.Horz == cxltsFar ? DT_RIGHT : P.Horz == cxltsCenter ? DT_CENTER : DT_LEFT;
    if (P.EndEllipsis) Flags |= DT_END_ELLIPSIS;
    DrawTextW(DC, Text.c_str(), int(Text.size()), &R, Flags);
  }

  void PaintLine(const TcxLabelLineLayout& L) {
    C->PushClipRegion();
    // The line leaves three pixels free at either end of the text: text from 20 to 80 interrupts a
    // horizontal line from 17 to 83.
    TRect Gap = TextRect;
    if (L.Vertical) {
      Gap.Top -= 3;
      Gap.Bottom += 3;
    } else {
      Gap.Left -= 3;
      Gap.Right += 3;
    }
    C->ExcludeClipRectangle(Gap);
    P.Painter->PaintLabelLine(C, L.LineRect, P.LineOuterColor, P.LineInnerColor, L.Vertical);
    C->PopClipRegion();
  }

  TcxCanvas* C;
  // Held by reference, so the record must outlive the painter; cxPaintLabel uses it within a
  // single statement.
  const TcxLabelPaintParams& P;
  HDC DC = nullptr;
  int Angle = 0;
  bool TrueType = false;
  String Text;
  unsigned Format = 0;
  TSize Unturned;
  TSize DepthDelta;
  int StyleOffset = 0;
  TRect TextRect;
};

}  // namespace

// Leaves AFont selected on the canvas, so callers save the canvas state first. Without a font the
// canvas keeps its current one.
int cxLabelEffectiveAngle(TcxCanvas* ACanvas, TFont* AFont, int AAngle) {
  if (AFont) ACanvas->SetFont(AFont);
  return IsTrueTypeFont(FontDC(ACanvas)) ? cxLabelNormalizeAngle(AAngle) : 0;
}

TSize cxCalcLabelTextSize(TcxCanvas* ACanvas, const TcxLabelPaintParams& AParams, int AMaxWidth) {
  ACanvas->PushState();
  const int Angle = cxLabelEffectiveAngle(ACanvas, AParams.Font, AParams.Angle);
  const TSize Unturned = MeasureUnturned(FontDC(ACanvas), DrawnText(AParams, Angle),
                                         DrawTextFormat(AParams, Angle), AMaxWidth);
  ACanvas->PopState();
  return cxLabelContentSize(Unturned, Angle, cxLabelDepthDelta(AParams.Effect, AParams.Orientation, AParams.Depth),
                            cxLabelStyleOffset(AParams.Style, AParams.Font ? AParams.Font->Size() : 8));
}

void cxPaintLabel(TcxCanvas* ACanvas, const TcxLabelPaintParams& AParams) {
  const TRect& R = AParams.ClientRect;
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  ACanvas->PushState();
  TLabelPainter(ACanvas, AParams).Paint();
  ACanvas->PopState();
}
