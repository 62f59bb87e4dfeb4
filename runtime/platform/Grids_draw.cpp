// Painting the grid: every visible cell with its lines, fixed cells raised in
// the fixed colour, the selection highlighted, the focus rectangle last.
#include <algorithm>

#include "Grids.h"

namespace {
constexpr TColor FixedLineColor = clBlack;
constexpr TColor CellLineColor = clSilver;

// The system's brushes of a raised edge, asked for once a paint.
struct TEdgeBrushes {
  HBRUSH Shadow = GetSysColorBrush(COLOR_BTNSHADOW);
  HBRUSH Highlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
};

// The platform's raised inner edge (DrawEdge with BDR_RAISEDINNER, bottom and
// right first, then top and left over their corners) in four fills, which
// cost the platform half as much, each brush selected once for its two
// sides; an empty rectangle is left to DrawEdge, which draws outside it.
void DrawRaisedEdge(HDC DC, const TRect& Rect, const TEdgeBrushes& Brushes) {
  RECT r = *AsRect(Rect);
  if (r.right <= r.left || r.bottom <= r.top) {
    DrawEdge(DC, &r, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
    DrawEdge(DC, &r, BDR_RAISEDINNER, BF_TOPLEFT);
    return;
  }
  const int w = r.right - r.left, h = r.bottom - r.top;
  const HGDIOBJ old = SelectObject(DC, Brushes.Shadow);
  PatBlt(DC, r.left, r.bottom - 1, w, 1, PATCOPY);
  PatBlt(DC, r.right - 1, r.top, 1, h, PATCOPY);
  SelectObject(DC, Brushes.Highlight);
  PatBlt(DC, r.left, r.top, w, 1, PATCOPY);
  PatBlt(DC, r.left, r.top, 1, h, PATCOPY);
  SelectObject(DC, old);
}

struct TLineRun {
  TRect Rect;
  TColor Color;
};

// Fills the runs one colour after the other, each colour chosen once.
void FillRuns(TCanvas* C, const std::vector<TLineRun>& Runs) {
  std::vector<bool> done(Runs.size(), false);
  for (size_t i = 0; i < Runs.size(); ++i) {
    if (done[i]) continue;
    C->Brush()->SetColor(Runs[i].Color);
    for (size_t j = i; j < Runs.size(); ++j)
      if (!done[j] && Runs[j].Color == Runs[i].Color) {
        C->FillRect(Runs[j].Rect);
        done[j] = true;
      }
  }
}
}  // namespace

void TCustomGrid::Paint() {
  TCanvas* c = Canvas();
  c->Font()->Assign(Font());
  DrawCells(c);
}

// Each cell owns the line to its right, corner included, and the line below
// it. Every line is drawn before the cells, in runs: cells side by side whose
// lines share a colour make one fill. The runs along the rows, which pass over
// the corners, go first; the runs down the columns paint the corners after.
void TCustomGrid::DrawLines(TCanvas* C, const TAxis& H, const TAxis& V, const std::vector<int>& Cols,
                            const std::vector<int>& Rows) {
  const int lw = FGridLineWidth;
  auto colour = [&](int Col, int Row, bool Vertical) {
    const bool fixed = Col < FFixedCols || Row < FFixedRows;
    const TGridOption option = Vertical ? (fixed ? goFixedVertLine : goVertLine) : (fixed ? goFixedHorzLine : goHorzLine);
    return FOptions.Contains(option) ? (fixed ? FixedLineColor : CellLineColor) : Color();
  };
  // Lines across and down alike, among the fixed cells and among the others,
  // over cells that the default drawing covers whole: every pixel between
  // cells has the colour of its part, so the grid's area filled in the
  // others' colour and the fixed rows' and columns' bands in the fixed
  // colour give the lines in three fills instead of one a run (a line down
  // costs the platform a step a pixel).
  const TColor fixedColour = colour(0, 0, false), otherColour = colour(FFixedCols, FFixedRows, false);
  if (FDefaultDrawing && fixedColour == colour(0, 0, true) && otherColour == colour(FFixedCols, FFixedRows, true)) {
    int right = 0, bottom = 0;
    for (int col : Cols) right = std::max(right, H.Start(col) + H.Size(col) + lw);
    for (int r : Rows) bottom = std::max(bottom, V.Start(r) + V.Size(r) + lw);
    const int fixedRight = std::min(H.FixedBoundary(), right), fixedBottom = std::min(V.FixedBoundary(), bottom);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(otherColour);
    C->FillRect(TRect{0, 0, right, bottom});
    C->Brush()->SetColor(fixedColour);
    if (fixedBottom > 0) C->FillRect(TRect{0, 0, right, fixedBottom});
    if (fixedRight > 0) C->FillRect(TRect{0, fixedBottom, fixedRight, bottom});
    return;
  }
  std::vector<TLineRun> along, down;
  for (int r : Rows) {
    const int y = V.Start(r) + V.Size(r);
    for (int col : Cols) {
      const int x = H.Start(col), cw = H.Size(col);
      const TColor c = colour(col, r, false);
      if (!along.empty() && along.back().Color == c && along.back().Rect.Top == y && along.back().Rect.Right + lw == x)
        along.back().Rect.Right = x + cw;
      else
        along.push_back(TLineRun{TRect{x, y, x + cw, y + lw}, c});
    }
  }
  for (int col : Cols) {
    const int x = H.Start(col) + H.Size(col);
    for (int r : Rows) {
      const int y = V.Start(r), rh = V.Size(r);
      const TColor c = colour(col, r, true);
      if (!down.empty() && down.back().Color == c && down.back().Rect.Left == x && down.back().Rect.Bottom == y)
        down.back().Rect.Bottom = y + rh + lw;
      else
        down.push_back(TLineRun{TRect{x, y, x + lw, y + rh + lw}, c});
    }
  }
  C->Brush()->SetStyle(bsSolid);
  FillRuns(C, along);
  FillRuns(C, down);
}

void TCustomGrid::DrawCells(TCanvas* C) {
  const TAxis h = Horz(), v = Vert();
  const int clientW = ClientWidth(), clientH = ClientHeight();
  const TGridRect sel = Selection();
  const bool focused = HandleAllocated() && FHasFocus;
  const int lw = FGridLineWidth;

  // The columns and rows that show, in painting order: fixed first.
  auto shown = [](const TAxis& a) {
    std::vector<int> list;
    for (int i = 0; i < a.Fixed; ++i) list.push_back(i);
    for (int i = a.First; i < a.Count && a.Start(i) >= 0; ++i) list.push_back(i);
    return list;
  };
  const std::vector<int> cols = shown(h), rows = shown(v);
  if (lw > 0) DrawLines(C, h, v, cols, rows);
  int right = 0, bottom = 0;
  const TEdgeBrushes edges;

  for (int r : rows) {
    const int y = v.Start(r), rh = v.Size(r);
    bottom = std::max(bottom, y + rh + lw);
    for (int col : cols) {
      const int x = h.Start(col), cw = h.Size(col);
      right = std::max(right, x + cw + lw);
      const bool fixed = col < FFixedCols || r < FFixedRows;
      TGridDrawState state;
      if (fixed) {
        state.Include(gdFixed);
      } else {
        if (sel.Contains(col, r)) state.Include(gdSelected);
        if (FCurrent == TGridCoord{col, r}) state.Include(gdFocused);
      }

      const TRect where{x, y, x + cw, y + rh};
      // The focused cell keeps the cell colour unless the options ask for the
      // highlight there too.
      const bool highlight = state.Contains(gdSelected) &&
                             (!state.Contains(gdFocused) || FOptions.Contains(goDrawFocusSelected) ||
                              FOptions.Contains(goRowSelect));
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(fixed ? FFixedColor : highlight ? clHighlight : Color());
      C->Font()->SetColor(highlight ? clHighlightText : Font()->Color());
      if (FDefaultDrawing && !DefaultDrawingFillsCell()) C->FillRect(where);
      DrawCell(col, r, where, state);
      if (FDefaultDrawing && fixed && Ctl3D() && C->HandleAllocated()) DrawRaisedEdge(C->Handle(), where, edges);
    }
  }

  // What lies beyond the last column and row shows the control's colour.
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  if (right < clientW) C->FillRect(TRect{right, 0, clientW, clientH});
  if (bottom < clientH) C->FillRect(TRect{0, bottom, std::min(right, clientW), clientH});

  if (focused && FDefaultDrawing && !FEditorMode) {
    TRect focus = CellRect(FCurrent.X, FCurrent.Y);
    if (FOptions.Contains(goRowSelect)) {
      const TRect first = CellRect(h.First, FCurrent.Y);
      if (first.Right > first.Left) focus.Left = first.Left;
      focus.Right = std::min(right - lw, clientW);
    }
    if (focus.Right > focus.Left) {
      C->Brush()->SetColor(Color());
      C->Font()->SetColor(Font()->Color());
      C->DrawFocusRect(focus);
    }
  }
}
