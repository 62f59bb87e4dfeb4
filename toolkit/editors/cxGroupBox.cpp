/*
 * Computes the rectangles, margins and text flags of a group box caption and border, and the grid,
 * automatic size and arrow-key moves of the buttons inside a group. Everything is a pure function
 * of its arguments, so the caller measures texts first and passes results on from one step to the
 * next: the client extent, for example, feeds both the client rectangle and the button layout. An
 * alignment is mostly reduced to one of five caption positions, and the finer placement along that
 * side is settled afterwards. Button functions number items down each column before moving to the
 * next.
 */
#include "cxGroupBox.h"

#include <algorithm>
#include <climits>

namespace {

TcxGroupBoxCaptionPosition PositionOf(TcxCaptionAlignment A) { return GroupBoxAlignmentToCaptionPosition(A); }

// DrawText's flag values (this unit includes no window headers).
constexpr unsigned dtLeft = 0x00, dtCenter = 0x01, dtRight = 0x02, dtTop = 0x00, dtVCenter = 0x04,
                   dtBottom = 0x08, dtWordBreak = 0x10, dtSingleLine = 0x20;

// For each of the 13 alignments exactly one of left, right and horizontally centred holds, and
// exactly one of top, bottom and vertically centred. alLeftTop is thus both left-sided and
// top-sided, and alCenterCenter is on no side at all.
bool IsHorizontallyCentred(TcxCaptionAlignment A) { return A == alTopCenter || A == alBottomCenter || A == alCenterCenter; }
bool IsVerticallyCentred(TcxCaptionAlignment A) { return A == alLeftCenter || A == alRightCenter || A == alCenterCenter; }
bool IsLeftSided(TcxCaptionAlignment A) {
  return A == alTopLeft || A == alBottomLeft || A == alLeftTop || A == alLeftCenter || A == alLeftBottom;
}
bool IsRightSided(TcxCaptionAlignment A) {
  return A == alTopRight || A == alBottomRight || A == alRightTop || A == alRightCenter || A == alRightBottom;
}
bool IsTopSided(TcxCaptionAlignment A) {
  return A == alTopLeft || A == alTopCenter || A == alTopRight || A == alLeftTop || A == alRightTop;
}
bool IsBottomSided(TcxCaptionAlignment A) {
  return A == alBottomLeft || A == alBottomCenter || A == alBottomRight || A == alLeftBottom || A == alRightBottom;
}

// The framed caption side of a standalone box: not in panel style, not centred.
bool HasFramedCaptionSide(const TcxGroupBoxExtentParams& P) {
  return P.Standalone && !P.PanelStyle && P.Alignment != alCenterCenter;
}

// Returns a reference so that callers can assign the side directly. The centre would fall through
// to Top, which is why callers check HasFramedCaptionSide first.
int& CaptionSide(TRect& R, TcxGroupBoxCaptionPosition APosition) {
  switch (APosition) {
    case cxgpBottom: return R.Bottom;
    case cxgpLeft: return R.Left;
    case cxgpRight: return R.Right;
    default: return R.Top;
  }
}

}  // namespace

TcxGroupBoxCaptionPosition GroupBoxAlignmentToCaptionPosition(TcxCaptionAlignment AAlignment) {
  switch (AAlignment) {
    case alTopLeft:
    case alTopCenter:
    case alTopRight: return cxgpTop;
    case alBottomLeft:
    case alBottomCenter:
    case alBottomRight: return cxgpBottom;
    case alLeftTop:
    case alLeftCenter:
    case alLeftBottom: return cxgpLeft;
    case alRightTop:
    case alRightCenter:
    case alRightBottom: return cxgpRight;
    default: return cxgpCenter;
  }
}

bool GroupBoxHasShadow(bool AStyleShadow, bool APanelStyle, TcxCaptionAlignment AAlignment, bool ANative,
                       bool ASkinned) {
  const TcxGroupBoxCaptionPosition position = PositionOf(AAlignment);
  return AStyleShadow && (APanelStyle || position == cxgpTop || position == cxgpLeft) && !ANative && !ASkinned;
}

// --- Extents ------------------------------------------------------------------------------
TRect CalcGroupBoxBorderExtent(const TcxGroupBoxExtentParams& AParams) {
  TRect r = AParams.BorderExtent;
  if (!HasFramedCaptionSide(AParams)) return r;
  const TcxGroupBoxCaptionPosition position = PositionOf(AParams.Alignment);
  const int half = AParams.CaptionTextHeight / 2;
  // The caption side's border width is replaced, not increased. A text height of 13 gives 7 at the
  // top or bottom and 6 at the left or right.
  CaptionSide(r, position) = position == cxgpTop || position == cxgpBottom ? half + 1 : half;
  return r;
}

TRect CalcGroupBoxClientExtent(const TcxGroupBoxExtentParams& AParams) {
  TRect r = AParams.BorderExtent;
  if (AParams.Shadow) {
    r.Right += cxGroupBoxShadowSize;
    r.Bottom += cxGroupBoxShadowSize;
  }
  const TcxGroupBoxCaptionPosition position = PositionOf(AParams.Alignment);
  if (AParams.Standalone && AParams.Skinned) {
    r.Left += AParams.SkinFrameExtents.Left;
    r.Top += AParams.SkinFrameExtents.Top;
    r.Right += AParams.SkinFrameExtents.Right;
    r.Bottom += AParams.SkinFrameExtents.Bottom;
    if (!AParams.PanelStyle) {
      // A non-client caption has its band margin counted on the opposite side, matching
      // CalcGroupBoxSkinnedCaption, which moves that caption to negative coordinates and shortens
      // the border rectangle at the far end.
      if (position == cxgpTop)
        (AParams.NonClientCaption ? r.Bottom : r.Top) += AParams.SkinCaptionBand;
      else if (position == cxgpLeft)
        (AParams.NonClientCaption ? r.Right : r.Left) += AParams.SkinCaptionBand;
    }
  }
  // Runs last because it reads the top margin accumulated so far, and it overwrites the caption
  // side's own margin. With a top border of 2, a text height of 13 and no skin, a top caption
  // gives 13 + 2 + 3 = 18.
  if (HasFramedCaptionSide(AParams))
    CaptionSide(r, position) = AParams.CaptionTextHeight + r.Top + (AParams.Skinned ? 0 : 3);
  return r;
}

TRect CalcGroupBoxClientRect(int AWidth, int AHeight, const TRect& AClientExtent, bool APanelStyle,
                             int ABorderWidth) {
  // Nothing is clamped: a control narrower than its margins yields a Right smaller than Left.
  const int inset = APanelStyle ? ABorderWidth : 0;
  return TRect{AClientExtent.Left + inset, AClientExtent.Top + inset, AWidth - AClientExtent.Right - inset,
               AHeight - AClientExtent.Bottom - inset};
}

TRect CalcGroupBoxBorderBounds(const TRect& ABounds, const TRect& AInheritedBounds, bool APanelStyle, bool AShadow,
                               TcxCaptionAlignment AAlignment) {
  TRect r = AInheritedBounds;
  if (APanelStyle) {
    r = ABounds;
    if (AShadow) {
      r.Right -= cxGroupBoxShadowSize;
      r.Bottom -= cxGroupBoxShadowSize;
    }
  }
  // Applied after the shadow is taken off, so the caption side ends at the control's edge even in
  // panel style: with a bottom caption and a height of 100, Bottom goes to 97 and back to 100.
  switch (PositionOf(AAlignment)) {
    case cxgpTop: r.Top = ABounds.Top; break;
    case cxgpBottom: r.Bottom = ABounds.Bottom; break;
    case cxgpLeft: r.Left = ABounds.Left; break;
    case cxgpRight: r.Right = ABounds.Right; break;
    default: break;
  }
  return r;
}

TRect CalcGroupBoxNativeFrameRect(const TRect& ABounds, TcxCaptionAlignment AAlignment, int AQqTextHeight) {
  TRect r = ABounds;
  const int half = AQqTextHeight / 2;
  switch (PositionOf(AAlignment)) {
    case cxgpTop: r.Top += half; break;
    case cxgpBottom: r.Bottom -= half; break;
    case cxgpLeft: r.Left += half; break;
    case cxgpRight: r.Right -= half; break;
    default: break;
  }
  return r;
}

// --- Caption layouts ----------------------------------------------------------------------
TRect CalcGroupBoxFramedCaptionRect(TcxCaptionAlignment AAlignment, int AWidth, int AHeight, const TSize& ATextSize,
                                    bool AShadow, bool AHasCaption) {
  if (!AHasCaption) return TRect{};
  const int w = ATextSize.cx, h = ATextSize.cy, s = AShadow ? cxGroupBoxShadowSize : 0;
  constexpr int d = cxGroupBoxCaptionOffset;
  // Starts as the top left layout. The first switch below shifts it horizontally, and the second
  // sets the vertical place or, for left and right positions, replaces the rectangle altogether.
  TRect r{d, 0, d + w, h};
  auto setLeft = [&](int ALeft) { r = TRect{ALeft, r.Top, ALeft + w, r.Bottom}; };
  switch (AAlignment) {
    case alTopCenter:
    case alBottomCenter:
    case alCenterCenter: setLeft((AWidth - s - w) / 2); break;
    case alTopRight:
    case alBottomRight: setLeft(AWidth - s - d - w); break;
    default: break;
  }
  switch (AAlignment) {
    case alBottomLeft:
    case alBottomCenter:
    case alBottomRight: r.Top = AHeight - h, r.Bottom = AHeight; break;
    case alCenterCenter: r.Top = (AHeight - s - h) / 2, r.Bottom = r.Top + h; break;
    // Turned text swaps its measures: the height h becomes the band's width and the width w runs
    // down the side. The left positions are one pixel longer than w, the right ones exactly w.
    case alLeftTop: r = TRect{0, d, h, d + w + 1}; break;
    case alLeftCenter:
    case alLeftBottom: {
      // c is the lower end of the turned text. With a height of 103, a shadow of 3 and w = 40, the
      // centred caption gets c = 100 - 30 = 70 and spans 29 to 70; at the bottom c is 92 and it
      // spans 51 to 92.
      const int c = AAlignment == alLeftCenter ? AHeight - s - (AHeight - s - w) / 2 : AHeight - s - d;
      r = TRect{0, c - w - 1, h, c};
      break;
    }
    case alRightTop: r = TRect{AWidth - h, d, AWidth, d + w}; break;
    case alRightCenter: r = TRect{AWidth - h, (AHeight - w) / 2, AWidth, (AHeight - w) / 2 + w}; break;
    case alRightBottom: r = TRect{AWidth - h, AHeight - d - w, AWidth, AHeight - d}; break;
    default: break;
  }
  return r;
}

int CalcGroupBoxSkinCaptionBand(TcxCaptionAlignment AAlignment, const TRect& E) {
  switch (PositionOf(AAlignment)) {
    case cxgpTop:
    case cxgpBottom: return E.Top + E.Bottom;
    case cxgpLeft:
    case cxgpRight: return E.Left + E.Right;
    default: return 0;
  }
}

TcxGroupBoxCaptionLayout CalcGroupBoxSkinnedCaption(const TcxGroupBoxSkinnedCaptionParams& P) {
  const int b = CalcGroupBoxSkinCaptionBand(P.Alignment, P.CaptionPartExtents);
  const int w = P.TextSize.cx, h = P.TextSize.cy;
  TcxGroupBoxCaptionLayout result;
  TRect& c = result.CaptionRect;
  // Both rectangles start as the whole control, so each case below changes only the edges that
  // differ.
  c = result.BorderRect = TRect{0, 0, P.Width, P.Height};
  switch (PositionOf(P.Alignment)) {
    case cxgpTop:
      c.Bottom = c.Top + h;
      // The band is h + b thick either way. With h = 13 and b = 6 it runs from 0 to 19 inside the
      // client area, or from -6 to 13 as a non-client caption, and then the border gives up 6 at
      // the bottom.
      if (P.NonClientCaption) {
        c.Top -= b;
        result.BorderRect.Bottom -= b;
      } else {
        c.Bottom += b;
      }
      break;
    case cxgpBottom: c.Top = c.Bottom - h - b; break;
    case cxgpLeft:
      // The text is turned here, so its height sets the band's width.
      c.Right = c.Left + h;
      if (P.NonClientCaption) {
        c.Left -= b;
        result.BorderRect.Right -= b;
      } else {
        c.Right += b;
      }
      break;
    case cxgpRight: c.Left = c.Right - h - b; break;
    default: {
      const int left = (P.Width - w) / 2, top = (P.Height - h) / 2;
      c = TRect{left, top, left + w, top + h};
      break;
    }
  }
  const TRect& e = P.CaptionPartExtents;
  // Taking the part extents off a side band leaves a thickness of exactly h, because b is the sum
  // of the two extents across it.
  TRect t{c.Left + e.Left, c.Top + e.Top, c.Right - e.Right, c.Bottom - e.Bottom};
  // Only the place along the band is settled here. In a band from 0 to 200 with w = 40, a top
  // centred text gets 80 to 200, as only its start moves, while a left centred one gets 80 to 120.
  switch (P.Alignment) {
    case alTopRight:
    case alBottomRight: t.Left = t.Right - w; break;
    case alTopCenter:
    case alBottomCenter: t.Left = (t.Left + t.Right - w) / 2; break;
    case alLeftTop:
    case alRightTop: t.Bottom = t.Top + w; break;
    case alLeftBottom:
    case alRightBottom: t.Top = t.Bottom - w; break;
    case alLeftCenter:
    case alRightCenter:
      t.Top = (t.Top + t.Bottom - w) / 2;
      t.Bottom = t.Top + w;
      break;
    default: break;
  }
  result.CaptionTextRect = t;
  return result;
}

int GroupBoxCaptionBandThickness(const TRect& R, TcxCaptionAlignment AAlignment) {
  const TcxGroupBoxCaptionPosition position = PositionOf(AAlignment);
  return position == cxgpLeft || position == cxgpRight ? R.Right - R.Left : R.Bottom - R.Top;
}

// The edge on the caption side stays put and the opposite one moves: a bottom band from 80 to 100
// given a thickness of 30 becomes 70 to 100.
TRect ResizeGroupBoxCaptionBand(const TRect& ACaptionRect, TcxCaptionAlignment AAlignment, int AThickness) {
  TRect r = ACaptionRect;
  switch (PositionOf(AAlignment)) {
    case cxgpTop: r.Bottom = r.Top + AThickness; break;
    case cxgpBottom: r.Top = r.Bottom - AThickness; break;
    case cxgpLeft: r.Right = r.Left + AThickness; break;
    case cxgpRight: r.Left = r.Right - AThickness; break;
    default: break;
  }
  return r;
}

TRect CalcGroupBoxPanelCaptionBounds(const TRect& ABounds, TcxCaptionAlignment A, int ABorderWidth,
                                     int ACaptionIndent) {
  const int indent = std::max(ACaptionIndent, cxGroupBoxMinCaptionIndent);
  // A centred axis gets the same small margin at both ends, so the indent cannot push the text off
  // centre. With border 1 and indent 5, alTopLeft gets 6 at the left and top but only 1 at the
  // right and bottom.
  auto margin = [&](bool ACaptionSide, bool ACentredAxis) {
    return ABorderWidth + (ACentredAxis ? cxGroupBoxMinCaptionIndent : ACaptionSide ? indent : 0);
  };
  const bool h = IsHorizontallyCentred(A), v = IsVerticallyCentred(A);
  return TRect{ABounds.Left + margin(IsLeftSided(A), h), ABounds.Top + margin(IsTopSided(A), v),
               ABounds.Right - margin(IsRightSided(A), h), ABounds.Bottom - margin(IsBottomSided(A), v)};
}

// Left and top are zero bits, so they are simply the absence of the others; bottom right without
// wrapping gives 0x02 | 0x08 | 0x20 = 0x2A. DrawText honours the vertical flags only for a single
// line, so wrapped text depends on PlaceGroupBoxPanelCaption for its vertical place.
unsigned GetGroupBoxPanelTextFlags(TcxCaptionAlignment A, bool AWordWrap) {
  const unsigned horizontal = IsHorizontallyCentred(A) ? dtCenter : IsRightSided(A) ? dtRight : dtLeft;
  const unsigned vertical = IsBottomSided(A) ? dtBottom : IsVerticallyCentred(A) ? dtVCenter : dtTop;
  return horizontal | vertical | (AWordWrap ? dtWordBreak : dtSingleLine);
}

TRect PlaceGroupBoxPanelCaption(const TRect& ABounds, const TSize& ATextSize, TcxCaptionAlignment A) {
  int left = ABounds.Left, top = ABounds.Top;
  if (IsHorizontallyCentred(A))
    left = (ABounds.Left + ABounds.Right - ATextSize.cx) / 2;
  else if (IsRightSided(A))
    left = ABounds.Right - ATextSize.cx;
  if (IsBottomSided(A))
    top = ABounds.Bottom - ATextSize.cy;
  else if (IsVerticallyCentred(A))
    top = (ABounds.Top + ABounds.Bottom - ATextSize.cy) / 2;
  // The far edges are taken from the unclipped start. A text 140 wide centred in 0 to 100 starts
  // at -20 and ends at 120, and is cut to 0 to 100.
  return TRect{std::max(left, ABounds.Left), std::max(top, ABounds.Top),
               std::min(left + ATextSize.cx, ABounds.Right), std::min(top + ATextSize.cy, ABounds.Bottom)};
}

// --- Button groups ------------------------------------------------------------------------
int GetButtonGroupColumnCount(int AColumns, int AItemCount) {
  int columns = std::min(AColumns, AItemCount);
  if (AItemCount <= 0) return std::max(columns, 0);
  // Keeps the divisions below from a zero divisor when no columns were asked for.
  columns = std::max(columns, 1);
  // Rows are rounded up first, then the columns needed for that many rows: 5 items in 4 columns
  // need 2 rows, which fill only 3 columns.
  const int rows = (AItemCount + columns - 1) / columns;
  return (AItemCount + rows - 1) / rows;
}

int GetRadioGroupColumnCount(int AColumns, int AItemCount) { return std::max(std::min(AColumns, AItemCount), 1); }

int GetButtonGroupRowCount(int AItemCount, int AColumns) {
  // Without columns there are no rows either, and CalcButtonGroupButtonRects answers that with an
  // empty list.
  return AColumns <= 0 ? 0 : (AItemCount + AColumns - 1) / AColumns;
}

std::vector<TRect> CalcButtonGroupButtonRects(const TRect& B, const TRect& E, int ACount, int AColumns, int ARows,
                                              const TcxButtonGroupMetrics& M) {
  std::vector<TRect> rects;
  if (ACount <= 0 || AColumns <= 0 || ARows <= 0) return rects;
  // Spacing is counted only between columns, and pixels lost to the division stay unused at the
  // right.
  const int w = (B.Right + M.LayoutWidthCorrection - B.Left - E.Left - E.Right - (AColumns - 1) * M.ColumnSpacing) /
                AColumns;
  const int contentHeight = B.Bottom - B.Top - E.Top - E.Bottom;
  const int h = contentHeight / ARows;
  // A content height of 101 in 3 rows gives rows of 33 with 2 left over, so 1 goes above the first
  // row. An odd remainder leaves its extra pixel below.
  const int top = B.Top + E.Top + (contentHeight % ARows) / 2;
  for (int i = 0; i < ACount; ++i) {
    // With 3 rows, item 4 lands in column 1, row 1.
    const int column = i / ARows, row = i % ARows;
    const int left = B.Left + E.Left + (w + M.ColumnSpacing) * column + M.LeftOffset;
    rects.push_back(TRect{left, h * row + top, left + w, h * row + top + h});
  }
  return rects;
}

TSize CalcButtonGroupAutoSize(const TcxButtonGroupAutoSizeParams& AParams) {
  const TcxButtonGroupMetrics& m = AParams.Metrics;
  const int rowText = AParams.TextHeight + AParams.TextOffsetsHeight;
  const int columns = std::max(AParams.Columns, 1);
  // INT_MAX means that no width was given. This branch adds no client extent and never asks for
  // wrapped heights.
  if (AParams.Width == INT_MAX) {
    if (AParams.ItemCount == 0) return TSize{0, rowText};
    // With a widest caption of 50, a right margin of 5, a glyph of 15, 2 columns, a spacing of 4
    // and no addition, the width is 70 * 2 + 4 = 144.
    const int width = (AParams.WidestCaption + m.CaptionRightMargin + m.GlyphWidth) * columns +
                      (columns - 1) * m.ColumnSpacing + m.AutoWidthAddition;
    return TSize{width, std::max(m.GlyphHeight, rowText) * AParams.Rows};
  }
  if (AParams.ItemCount == 0) return TSize{AParams.Width, rowText};
  // The width left for a caption in one column, held to at least 1 so that TallestCaption is never
  // asked about a zero or negative width. A width of 200 less a border of 4 and a spacing of 6
  // gives two columns of 95; a glyph of 15 and a margin of 5 leave 75.
  const int cell = std::max(1, (AParams.Width - AParams.HostBorderWidth + m.MeasureWidthCorrection -
                                (columns - 1) * m.ColumnSpacing) / columns -
                                   m.GlyphWidth - m.CaptionLeftMargin);
  int rowHeight = rowText;
  // The function is tested as well because calling an empty std::function throws.
  if (AParams.WordWrap && AParams.TallestCaption)
    rowHeight = std::max(rowHeight, AParams.TallestCaption(cell) + AParams.TextOffsetsHeight);
  int height = rowHeight * AParams.Rows;
  if (AParams.Standalone) height += AParams.ClientExtent.Top + AParams.ClientExtent.Bottom;
  return TSize{AParams.Width, height};
}

int ButtonGroupArrowTarget(TcxButtonGroupMove AMove, int AIndex, int ACount, int ARows,
                           const std::vector<bool>& AEnabled) {
  if (AIndex < 0 || AIndex >= ACount || ARows <= 0) return -1;
  const int column = AIndex / ARows, row = AIndex % ARows;
  // The number of buttons in this column, less than ARows when the last column is partly filled.
  // With 5 items in 3 rows, index 4 is in row 1 and the count is 5 + 1 - 4 = 2, so down finds no
  // neighbour.
  const int inColumn = AIndex + ARows - row - 1 > ACount - 1 ? ACount + row - AIndex : ARows;
  // An index beyond the end of AEnabled counts as disabled.
  auto enabled = [&](int I) { return I >= 0 && I < int(AEnabled.size()) && AEnabled[std::size_t(I)]; };
  int target = -1;
  switch (AMove) {
    case bgmLeft: target = column > 0 ? AIndex - ARows : -1; break;
    case bgmUp: target = row > 0 ? AIndex - 1 : -1; break;
    // The move keeps its row: with 5 items in 3 rows, right from index 2 would need item 5 and
    // gives -1.
    case bgmRight: target = AIndex + ARows < ACount ? AIndex + ARows : -1; break;
    case bgmDown: target = row < inColumn - 1 ? AIndex + 1 : -1; break;
  }
  return target >= 0 && enabled(target) ? target : -1;
}
