// Drawing the grid: the states and brush each cell's OnDrawCell sees, and what
// a 4 x 4 grid with a selection shows on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "grids_test_support.h"
#include "support/WindowCapture.h"

using namespace grids_test;

namespace {

// ColorToRGB first resolves system constants such as clWindow to the colour in force. A COLORREF
// keeps red in its lowest byte, so the bytes are swapped round to 0xRRGGBB, the order in which
// captured pixels are compared here: pure red, COLORREF 0x0000FF, becomes 0xFF0000.
uint32_t Rgb(TColor Color) {
  const COLORREF c = COLORREF(ColorToRGB(Color));
  return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

struct Seen {
  TGridDrawState State;
  TColor Brush;
};

// Keyed by (column, row), so a cell drawn twice overwrites its entry: Cells.size() counts distinct
// cells, not calls.
struct DrawLog : TObject {
  TStringGrid* Grid = nullptr;
  std::map<std::pair<int, int>, Seen> Cells;
  void Draw(TObject*, int ACol, int ARow, TRect, TGridDrawState State) {
    // The brush has to be read during the event. It belongs to the canvas that all cells share, so
    // after the paint it says nothing about this cell.
    Cells[{ACol, ARow}] = Seen{State, Grid->Canvas()->Brush()->Color()};
  }
};

class GridDrawTest : public GridTest {
 protected:
  void SetUp() override {
    // The base SetUp has to come first, since Grid is used from the next line on.
    GridTest::SetUp();
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    // Only the headers get text, "1" to "3". The corner and the body stay empty, so samples taken
    // in body cells meet no glyphs.
    for (int i = 1; i < 4; ++i) {
      Grid->SetCells(i, 0, std::to_wstring(i));
      Grid->SetCells(0, i, std::to_wstring(i));
    }
    Grid->SetSelection(R(1, 1, 2, 2));  // the focused cell is (1, 1)
    Log.Grid = Grid;
    Grid->OnDrawCell = TDrawCellEvent(&Log, &DrawLog::Draw);
  }
  // What the window shows now, without painting it again first.
  vamire_test::Capture AsShown() {
    HDC dc = GetDC(Wnd());
    vamire_test::Capture shot = vamire_test::CaptureDC(dc, 0, 0, Grid->ClientWidth(), Grid->ClientHeight());
    ReleaseDC(Wnd(), dc);
    return shot;
  }
  // Paints the whole client area before returning: UpdateWindow delivers WM_PAINT synchronously,
  // so the log is complete afterwards. Clearing it first keeps entries of an earlier paint from
  // standing in for cells this one missed. FALSE asks for no background erase, which the test
  // without default drawing relies on to find its black pixels again.
  void Repaint() {
    Log.Cells.clear();
    InvalidateRect(Wnd(), nullptr, FALSE);
    UpdateWindow(Wnd());
  }
  DrawLog Log;
};

TEST_F(GridDrawTest, EachCellSeesItsStateAndTheBrushOfTheDefaultDrawing) {
  const TGridDrawState fixed{gdFixed}, selected{gdSelected}, focused{gdSelected, gdFocused}, plain{};
  struct Expect {
    int Col, Row;
    TGridDrawState State;
    TColor Brush;
  };
  // The selection (1, 1) to (2, 2) gives three kinds of body cell. The focused one carries
  // gdSelected too, yet its brush stays clWindow.
  const Expect table[] = {
      {0, 0, fixed, clBtnFace},    {2, 0, fixed, clBtnFace},   {0, 3, fixed, clBtnFace},
      {1, 1, focused, clWindow},   {2, 1, selected, clHighlight}, {1, 2, selected, clHighlight},
      {2, 2, selected, clHighlight}, {3, 1, plain, clWindow},   {3, 3, plain, clWindow},
  };
  Repaint();
  // This count must precede the loop: operator[] on the map adds an empty entry for a missing cell
  // and would raise the size.
  EXPECT_EQ(Log.Cells.size(), 16u) << "every cell is drawn";
  for (const Expect& e : table) {
    const Seen& s = Log.Cells[{e.Col, e.Row}];
    EXPECT_TRUE(s.State == e.State) << e.Col << "," << e.Row;
    EXPECT_EQ(s.Brush, e.Brush) << e.Col << "," << e.Row;
  }

  // Asked for, the focused cell is highlighted like the rest.
  Grid->SetOptions(Grid->Options() + TGridOptions{goDrawFocusSelected});
  Repaint();
  // The inner parentheses are needed because the preprocessor does not treat braces as grouping;
  // the comma in {1, 1} would otherwise split the macro argument.
  EXPECT_EQ((Log.Cells[{1, 1}].Brush), clHighlight);
  // The fixed colour is the owner's to choose.
  Grid->SetFixedColor(clGray);
  Repaint();
  EXPECT_EQ((Log.Cells[{0, 2}].Brush), clGray);
}

TEST_F(GridDrawTest, FourByFourWithSelectionOnScreen) {
  // The extra 20 pixels of width leave a strip right of the last column for the sample at 4 *
  // ColStep + 10.
  Grid->SetBounds(0, 0, 4 * ColStep + 20, 4 * RowStep + 10);
  Repaint();
  const vamire_test::Capture shot = vamire_test::CaptureClient(Wnd());
  EXPECT_TRUE(shot.SavePng(L"grids_4x4.png"));
  // A point 25, 14 into a cell lies to the right of a one-digit header text, which is searched for
  // at x 2 to 11 further down. Fixed cells therefore give their fill here and not a glyph.
  auto centre = [&](int c, int r) { return shot.At(c * ColStep + 25, r * RowStep + 14); };
  EXPECT_EQ(centre(2, 2), Rgb(clHighlight)) << "selected";
  EXPECT_EQ(centre(2, 1), Rgb(clHighlight)) << "selected";
  EXPECT_EQ(centre(1, 1), Rgb(clWindow)) << "focused cell keeps the cell colour";
  EXPECT_EQ(centre(3, 3), Rgb(clWindow)) << "outside the selection";
  EXPECT_EQ(centre(0, 2), Rgb(clBtnFace)) << "fixed";
  EXPECT_EQ(centre(2, 0), Rgb(clBtnFace)) << "fixed";
  // Fixed cells are raised: light top-left, shadowed bottom-right.
  EXPECT_EQ(shot.At(ColStep + 10, 0), Rgb(clBtnHighlight));
  // RowStep - 1 is the line under the header row, so RowStep - 2 is the lowest pixel row of the
  // header cell itself.
  EXPECT_EQ(shot.At(ColStep + 10, RowStep - 2), Rgb(clBtnShadow));
  // Lines: black between fixed cells, silver between the others.
  EXPECT_EQ(shot.At(ColStep - 1, 2 * RowStep + 10), Rgb(clBlack));
  // A cell's last step pixel is its line: 3 * ColStep - 1 is the line right of column 2, taken at
  // the height of row 3, where neither neighbour is fixed.
  EXPECT_EQ(shot.At(3 * ColStep - 1, 3 * RowStep + 10), Rgb(clSilver));
  EXPECT_EQ(shot.At(3 * ColStep + 10, 3 * RowStep - 1), Rgb(clSilver));
  // Beyond the last column the control's colour.
  EXPECT_EQ(shot.At(4 * ColStep + 10, 10), Rgb(clWindow));
  // The header texts are drawn.
  size_t ink = 0;
  // Searches the cell (0, 1), keeping two pixels off its upper and lower limits. Only pixels of
  // exactly the text colour count, so blended glyph edges add nothing, and the bound of 3 is kept
  // low.
  for (int y = RowStep + 2; y < 2 * RowStep - 2; ++y)
    for (int x = 2; x < 12; ++x) ink += shot.At(x, y) == Rgb(clWindowText) ? 1 : 0;
  EXPECT_GT(ink, 3u) << "the \"1\" of the first row header";
}

TEST_F(GridDrawTest, WithoutDefaultDrawingOnlyTheOwnerPaints) {
  // Fills one cell and ignores the rest, so what the other cells show comes from the grid alone.
  struct Painter : TObject {
    TStringGrid* G;
    void Draw(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
      if (ACol == 3 && ARow == 3) {
        G->Canvas()->Brush()->SetColor(clRed);
        G->Canvas()->FillRect(Rect);
      }
    }
  } painter;
  painter.G = Grid;
  Grid->OnDrawCell = TDrawCellEvent(&painter, &Painter::Draw);
  Grid->SetCells(3, 3, L"text");
  Repaint();
  vamire_test::Capture shot = vamire_test::CaptureClient(Wnd());
  EXPECT_EQ(shot.At(3 * ColStep + 5, 3 * RowStep + 5), Rgb(clRed)) << "the owner draws after the default drawing";

  Grid->SetDefaultDrawing(false);
  HDC dc = GetDC(Wnd());
  // Blackens the window behind the grid's back. Repaint asks for no erase, so cell (2, 2) can only
  // stay 0, black, if the grid itself fills nothing there.
  FillRect(dc, AsRect(TRect{0, 0, 200, 100}), HBRUSH(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(Wnd(), dc);
  Repaint();
  shot = vamire_test::CaptureClient(Wnd());
  EXPECT_EQ(shot.At(2 * ColStep + 20, 2 * RowStep + 10), 0u) << "no fill without default drawing";
  EXPECT_EQ(shot.At(3 * ColStep + 5, 3 * RowStep + 5), Rgb(clRed));
}

}  // namespace

namespace {

// Each cell owns the line to its right (the corner below it included) and
// the line below it: every pixel of those lines shows the colour the cell's
// kind and the line options give it, whatever the widths, fixed cells and
// scrolling. Fixed cells are raised as the platform's DrawEdge raises them.
TEST_F(GridDrawTest, EveryLinePixelHasItsCellsColourAndFixedCellsTheirEdge) {
  // Without is taken away from the default options. Fixed and First each serve both directions, so
  // the last case fixes two columns and two rows and scrolls both to 3, passing over index 2.
  struct Case {
    const wchar_t* Name;
    TGridOptions Without;
    int LineWidth, Fixed, First;
  } cases[] = {
      {L"default", {}, 1, 1, 1},
      {L"no vertical lines", {goVertLine}, 1, 1, 1},
      {L"no horizontal lines", {goHorzLine}, 1, 1, 1},
      {L"no fixed lines", {goFixedVertLine, goFixedHorzLine}, 1, 1, 1},
      {L"only fixed lines", {goVertLine, goHorzLine}, 1, 1, 1},
      {L"wide lines", {goFixedHorzLine}, 3, 1, 1},
      {L"two fixed, scrolled", {goVertLine}, 2, 2, 3},
  };
  Grid->SetColCount(12);
  Grid->SetRowCount(12);
  // Yellow differs from the black and silver of the lines, so a line that is switched off shows as
  // yellow.
  Grid->SetColor(clYellow);
  for (const Case& c : cases) {
    // Starts from the defaults in each round, so that options removed by one case do not carry
    // over to the next.
    Grid->SetOptions(DefaultGridOptions - c.Without);
    Grid->SetGridLineWidth(c.LineWidth);
    Grid->SetFixedCols(c.Fixed);
    Grid->SetFixedRows(c.Fixed);
    Grid->SetLeftCol(c.First);
    Grid->SetTopRow(c.First);
    Repaint();
    const vamire_test::Capture shot = AsShown();
    const int lw = c.LineWidth;
    size_t checked = 0, wrong = 0;
    // Checks a half-open rectangle, cut off at the right and bottom of the shot. The && chain
    // raises wrong only on a mismatch, and only the first three per case are reported. The edge
    // comparison below shares that counter.
    auto expect = [&](const TRect& r, uint32_t colour) {
      for (int y = r.Top; y < std::min(r.Bottom, shot.Height); ++y)
        for (int x = r.Left; x < std::min(r.Right, shot.Width); ++x) {
          ++checked;
          if (shot.At(x, y) != colour && wrong++ < 3)
            ADD_FAILURE() << c.Name << ": pixel " << x << "," << y << " is " << std::hex << shot.At(x, y)
                          << " instead of " << colour;
        }
    };
    // The platform's raised edge on a cell of the fixed colour, for comparison.
    HDC ref = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    // A new memory DC holds only a 1 x 1 monochrome bitmap, so a real one is selected before
    // drawing. Its 40 x 20 pixels match the cell size assumed in the edge loop.
    HBITMAP bmp = vamire_test::CreateTopDownDib(ref, 40, 20, &bits);
    HGDIOBJ old = SelectObject(ref, bmp);
    RECT cell{0, 0, 40, 20};
    FillRect(ref, &cell, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(ref, &cell, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
    // Drawn second, so wherever both calls touch the same corner pixel, the top-left colour wins.
    DrawEdge(ref, &cell, BDR_RAISEDINNER, BF_TOPLEFT);
    const vamire_test::Capture edge = vamire_test::CaptureDC(ref, 0, 0, 40, 20);
    // GDI cannot delete a bitmap that is still selected into a DC, so the old one goes back first.
    SelectObject(ref, old);
    DeleteObject(bmp);
    DeleteDC(ref);
    for (int r = 0; r < 12; ++r)
      for (int col = 0; col < 12; ++col) {
        const TRect cr = Grid->CellRect(col, r);
        // A cell without width, or one that starts beyond the shot, has no pixels to compare.
        if (cr.Right <= cr.Left || cr.Left >= shot.Width || cr.Top >= shot.Height) continue;
        const bool fixed = col < c.Fixed || r < c.Fixed;
        auto colour = [&](TGridOption fixedOption, TGridOption cellOption) {
          if (fixed) return Grid->Options().Contains(fixedOption) ? Rgb(clBlack) : Rgb(clYellow);
          return Grid->Options().Contains(cellOption) ? Rgb(clSilver) : Rgb(clYellow);
        };
        expect(TRect{cr.Right, cr.Top, cr.Right + lw, cr.Bottom + lw}, colour(goFixedVertLine, goVertLine));
        expect(TRect{cr.Left, cr.Bottom, cr.Right, cr.Bottom + lw}, colour(goFixedHorzLine, goHorzLine));
        // Edges are compared only on fixed cells that lie wholly inside the shot, since the loop
        // reads the full 40 x 20 pixels.
        if (!fixed || cr.Right > shot.Width || cr.Bottom > shot.Height) continue;
        // Only the outermost ring counts, 2 * 40 + 2 * 18 = 116 pixels; the text inside is left
        // out.
        for (int y = 0; y < 20; ++y)
          for (int x = 0; x < 40; ++x)
            if ((x == 0 || y == 0 || x == 39 || y == 19) && shot.At(cr.Left + x, cr.Top + y) != edge.At(x, y) &&
                wrong++ < 3)
              ADD_FAILURE() << c.Name << ": edge of fixed cell " << col << "," << r << " at " << x << "," << y;
      }
    // Without a lower bound, a case whose cells were all skipped would pass without comparing
    // anything.
    EXPECT_GT(checked, 1000u) << c.Name;
  }
}

// Only what changed is painted again: a selection that grows and shrinks by
// mouse and collapses by key leaves no highlight behind.
TEST_F(GridDrawTest, SelectionChangesRepaintWhatTheyLeave) {
  Repaint();
  Press(CellPoint(1, 1));
  Drag(CellPoint(3, 3));
  // Repaint would invalidate the whole window and hide a cell the grid forgot to invalidate.
  // UpdateWindow paints only what the grid itself marked, and AsShown then reads the result.
  UpdateWindow(Wnd());
  vamire_test::Capture shot = AsShown();
  // Captures shot by reference, so after each new assignment the same lambda reads the newer
  // picture.
  auto centre = [&](int c, int r) { return shot.At(c * ColStep + 25, r * RowStep + 14); };
  EXPECT_EQ(centre(3, 3), Rgb(clHighlight));
  EXPECT_EQ(centre(2, 1), Rgb(clHighlight));
  // Shrinks the selection to (1, 1) to (1, 2). Cells (3, 3) and (2, 1) were highlighted a moment
  // ago and must be painted back.
  Drag(CellPoint(1, 2));
  Release(CellPoint(1, 2));
  UpdateWindow(Wnd());
  shot = AsShown();
  EXPECT_EQ(centre(1, 2), Rgb(clHighlight));
  EXPECT_EQ(centre(3, 3), Rgb(clWindow));
  EXPECT_EQ(centre(2, 1), Rgb(clWindow));
  // The drag left (1, 1) current, so Right without Shift makes (2, 1) the whole selection, and (1,
  // 2) has to lose its highlight.
  Key(VK_RIGHT);
  UpdateWindow(Wnd());
  shot = AsShown();
  EXPECT_EQ(centre(1, 2), Rgb(clWindow));
  EXPECT_EQ(centre(1, 1), Rgb(clWindow));
  EXPECT_EQ(centre(2, 1), Rgb(clWindow)) << "the new focused cell keeps the cell colour";
}

}  // namespace
