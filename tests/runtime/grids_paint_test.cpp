// What a grid paints of its own, around the cells: the lines between them,
// the fixed cells' raised edges and the focus rectangle. Where the default
// drawing covers every cell, the lines are laid as a few bands under the
// cells; the screen must be the one that drawing each run of line by itself
// gives, whatever the grid's shape. The reference is the same grid drawn by
// an owner that draws what the default drawing would, which leaves the grid
// drawing its lines run by run.
#include <gtest/gtest.h>

#include "grids_test_support.h"
#include "support/WindowCapture.h"

using namespace grids_test;

namespace {

// What a string grid's default drawing draws in a cell, for a grid whose
// default drawing is off.
struct TDefaultLook : TObject {
  TStringGrid* Grid = nullptr;
  void Draw(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
    TCanvas* c = Grid->Canvas();
    c->TextRect(Rect, Rect.Left + 2, Rect.Top + 2, Grid->Cells(ACol, ARow));
    if (State.Contains(gdFixed) && Grid->Ctl3D()) {
      RECT r{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
      DrawEdge(c->Handle(), &r, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
      DrawEdge(c->Handle(), &r, BDR_RAISEDINNER, BF_TOPLEFT);
    }
  }
};

size_t DifferingPixels(const vamire_test::Capture& A, const vamire_test::Capture& B) {
  EXPECT_EQ(A.Pixels.size(), B.Pixels.size());
  size_t differ = 0;
  for (size_t i = 0; i < A.Pixels.size() && i < B.Pixels.size(); ++i) differ += A.Pixels[i] != B.Pixels[i] ? 1 : 0;
  return differ;
}

class GridPaintTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Grid->SetColCount(12);
    Grid->SetRowCount(12);
    for (int c = 0; c < 12; ++c)
      for (int r = 0; r < 12; ++r) Grid->SetCells(c, r, std::to_wstring(c * 100 + r));
    Look.Grid = Grid;
  }
  vamire_test::Capture Paint() {
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    GdiFlush();
    return vamire_test::CaptureClient(Wnd());
  }
  // The grid as its default drawing paints it, and as the owner paints it.
  std::pair<vamire_test::Capture, vamire_test::Capture> BothWays() {
    Grid->SetDefaultDrawing(true);
    Grid->OnDrawCell = TDrawCellEvent();
    vamire_test::Capture byDefault = Paint();
    Grid->SetDefaultDrawing(false);
    Grid->OnDrawCell = TDrawCellEvent(&Look, &TDefaultLook::Draw);
    vamire_test::Capture byOwner = Paint();
    Grid->SetDefaultDrawing(true);
    Grid->OnDrawCell = TDrawCellEvent();
    return {std::move(byDefault), std::move(byOwner)};
  }
  TDefaultLook Look;
};

TEST_F(GridPaintTest, LinesLookAsDrawnRunByRunWhateverTheShape) {
  ::SetFocus(Host->Handle());  // no focus rectangle: the owner's drawing has none
  const TGridOptions all = DefaultGridOptions;
  const struct {
    const char* Name;
    int FixedCols, FixedRows, LineWidth;
    TGridOptions Options;
    TGridCoord ScrolledTo;  // the first column and row shown after the fixed ones
    int NarrowCol;          // a column of no width, or -1
  } shapes[] = {
      {"one fixed row and column", 1, 1, 1, all, {1, 1}, -1},
      {"no fixed cells", 0, 0, 1, all, {0, 0}, -1},
      {"two fixed columns, no fixed row", 2, 0, 1, all, {2, 0}, -1},
      {"lines three pixels wide", 2, 1, 3, all, {2, 1}, -1},
      {"scrolled, the last column cut", 1, 1, 1, all, {3, 4}, -1},
      {"a column of no width", 1, 1, 1, all, {1, 1}, 2},
      {"no lines among the other cells", 1, 1, 1, all - TGridOptions{goVertLine, goHorzLine}, {1, 1}, -1},
      {"fixed lines across only", 1, 1, 1, all - TGridOptions{goFixedVertLine}, {1, 1}, -1},
      {"lines down only", 1, 1, 1, all - TGridOptions{goHorzLine, goFixedHorzLine}, {1, 1}, -1},
      {"no lines at all", 1, 1, 0, all, {1, 1}, -1},
  };
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.Name);
    Grid->SetFixedCols(s.FixedCols);
    Grid->SetFixedRows(s.FixedRows);
    Grid->SetGridLineWidth(s.LineWidth);
    Grid->SetOptions(s.Options);
    Grid->SetColWidths(2, s.NarrowCol == 2 ? 0 : 40);
    Grid->SetLeftCol(s.ScrolledTo.X);
    Grid->SetTopRow(s.ScrolledTo.Y);
    const auto [byDefault, byOwner] = BothWays();
    EXPECT_EQ(DifferingPixels(byDefault, byOwner), 0u) << "pixels differ from the lines drawn run by run";
    if (s.LineWidth > 0 && s.Options.Contains(goVertLine)) {
      // A line among the other cells shows, so the two screens are no blanks.
      const TRect cell = Grid->CellRect(s.ScrolledTo.X + 1, s.ScrolledTo.Y + 1);
      EXPECT_EQ(byDefault.At(cell.Right, cell.Top + 3), 0xC0C0C0u);
    }
  }
}

// The focus rectangle shows in the current cell while the grid has the
// focus, and only then: the focus messages tell the grid, the window server
// is not asked on every paint.
TEST_F(GridPaintTest, TheFocusRectangleFollowsTheFocus) {
  Grid->SetSelection(R(2, 2, 2, 2));
  ::SetFocus(Host->Handle());
  const vamire_test::Capture unfocused = Paint();
  ::SetFocus(Wnd());
  ASSERT_EQ(GetFocus(), Wnd());
  const vamire_test::Capture focused = Paint();
  const TRect current = Grid->CellRect(2, 2);
  size_t inside = 0, outside = 0;
  for (int y = 0; y < focused.Height; ++y)
    for (int x = 0; x < focused.Width; ++x) {
      if (focused.At(x, y) == unfocused.At(x, y)) continue;
      const bool in = x >= current.Left && x < current.Right && y >= current.Top && y < current.Bottom;
      (in ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 20u) << "no focus rectangle in the current cell";
  EXPECT_EQ(outside, 0u);
  EXPECT_TRUE(focused.SavePng(L"grids_focused.png"));

  ::SetFocus(Host->Handle());
  EXPECT_EQ(DifferingPixels(Paint(), unfocused), 0u) << "the focus rectangle stayed after the focus left";

  // A grid that sends the focus on as it gets it ends without it.
  struct TPassOn : TObject {
    HWND To = nullptr;
    void Enter(TObject*) { ::SetFocus(To); }
  } passOn;
  passOn.To = Host->Handle();
  Grid->OnEnter = TNotifyEvent(&passOn, &TPassOn::Enter);
  ::SetFocus(Wnd());
  EXPECT_NE(GetFocus(), Wnd());
  EXPECT_EQ(DifferingPixels(Paint(), unfocused), 0u) << "a focus rectangle without the focus";
  Grid->OnEnter = TNotifyEvent();
}

}  // namespace
