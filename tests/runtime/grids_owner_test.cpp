// A string grid holds its default drawing back while OnDrawCell runs and
// leaves it out when the owner fills the whole cell over it: whatever the
// owner draws, the grid must show what it showed when the default drawing
// came first. Each case paints the same grid twice, once with the owner's
// drawing alone and once with the owner drawing the default text itself
// first (the order as it was), and compares the screens.
#include <gtest/gtest.h>

#include "grids_test_support.h"
#include "support/WindowCapture.h"

using namespace grids_test;

namespace {

// The drawings differ in what they leave visible of the default text: all of it, a part, or
// nothing. Two more reach the pixels another way, by reading one back and by using the DC
// directly.
enum class TOwnerDraws {
  Nothing,
  FillsTheCell,
  FillsTheCellAndWrites,
  FillsMoreThanTheCell,
  FillsPartOfTheCell,
  FillsTheCellWithAHatch,
  FramesTheCellInAnotherColour,
  WritesInAnotherColour,
  ReadsAPixelThenFills,
  FillsOnTheDcItself,
};

struct TOwner : TObject {
  TStringGrid* Grid = nullptr;
  TOwnerDraws Draws = TOwnerDraws::Nothing;
  bool DefaultTextFirst = false;
  // In the order of the calls, so the lists of two paints can be compared entry by entry.
  std::vector<TColor> PixelsRead;

  void Draw(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
    TCanvas* c = Grid->Canvas();
    // Must come before the switch, which changes the brush and font that this text is drawn with.
    if (DefaultTextFirst) c->TextRect(Rect, Rect.Left + 2, Rect.Top + 2, Grid->Cells(ACol, ARow));
    // Gives neighbouring cells different colours, so a fill landing in the wrong cell is noticed:
    // cell (2, 1) gets RGB(100, 170, 90). For indexes 0 to 4 red runs from 40 to 160 and green
    // from 200 down to 80, within a byte.
    const TColor own = TColor(RGB(40 + ACol * 30, 200 - ARow * 30, 90));
    switch (Draws) {
      case TOwnerDraws::Nothing: break;
      case TOwnerDraws::FillsTheCell:
        c->Brush()->SetColor(own);
        c->FillRect(Rect);
        break;
      case TOwnerDraws::FillsTheCellAndWrites:
        c->Brush()->SetColor(own);
        c->FillRect(Rect);
        c->Font()->SetColor(clBlack);
        c->TextOut(Rect.Left, Rect.Top, Grid->Cells(ACol, ARow));
        break;
      case TOwnerDraws::FillsMoreThanTheCell:
        c->Brush()->SetColor(own);
        // Reaches one pixel past the left, top and right of the cell, over what surrounds it, but
        // not past the bottom.
        c->FillRect(TRect{Rect.Left - 1, Rect.Top - 1, Rect.Right + 1, Rect.Bottom});
        break;
      case TOwnerDraws::FillsPartOfTheCell:
        c->Brush()->SetColor(own);
        // The six columns on the right stay uncovered, so the default drawing has to show there.
        c->FillRect(TRect{Rect.Left, Rect.Top, Rect.Right - 6, Rect.Bottom});
        break;
      case TOwnerDraws::FillsTheCellWithAHatch:
        c->Brush()->SetColor(own);
        // A hatch brush is not a solid colour, so this fill goes over the exact cell rectangle
        // without being a plain one.
        c->Brush()->SetStyle(bsDiagCross);
        c->FillRect(Rect);
        break;
      case TOwnerDraws::FramesTheCellInAnotherColour:
        c->Brush()->SetColor(own);
        c->FrameRect(Rect);
        break;
      case TOwnerDraws::WritesInAnotherColour:
        c->Font()->SetColor(clRed);
        // A clear brush leaves the background alone, so the x lands on top of the default text and
        // both must be visible.
        c->Brush()->SetStyle(bsClear);
        c->TextOut(Rect.Left + 12, Rect.Top + 4, L"x");
        break;
      case TOwnerDraws::ReadsAPixelThenFills:
        c->Brush()->SetColor(own);
        // The point lies where the default text is drawn, so that text has to be on the canvas
        // before the pixel is read, even though the fill then covers it.
        PixelsRead.push_back(c->Pixels(Rect.Left + 3, Rect.Top + 5));
        c->FillRect(Rect);
        break;
      case TOwnerDraws::FillsOnTheDcItself: {
        // Goes to the DC through the Win32 function, past the canvas's own FillRect. Four pixels
        // at the left and top stay free and show what was drawn before.
        const RECT part{Rect.Left + 4, Rect.Top + 4, Rect.Right, Rect.Bottom};
        ::FillRect(c->Handle(), &part, HBRUSH(GetStockObject(GRAY_BRUSH)));
        break;
      }
    }
  }
};

class GridOwnerTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    Grid->SetColCount(5);
    Grid->SetRowCount(5);
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 5; ++r) Grid->SetCells(c, r, c && r ? L"W" + std::to_wstring(c * 10 + r) : std::to_wstring(c + r));
    Grid->SetSelection(R(1, 1, 3, 2));  // the focused cell is (1, 1)
    // Draw reads the canvas through this pointer, so it is set before the event is attached.
    Owner.Grid = Grid;
    Grid->OnDrawCell = TDrawCellEvent(&Owner, &TOwner::Draw);
  }
  vamire_test::Capture Paint(bool DefaultTextFirst) {
    Owner.DefaultTextFirst = DefaultTextFirst;
    // Invalidates the whole window and paints it before returning. GdiFlush then completes any
    // batched GDI calls, so the capture does not miss the last of them.
    RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    GdiFlush();
    return vamire_test::CaptureClient(Wnd());
  }
  TOwner Owner;
};

TEST_F(GridOwnerTest, TheScreenIsTheSameAsWithTheDefaultDrawingFirst) {
  const struct {
    const char* Name;
    TOwnerDraws Draws;
  } cases[] = {
      {"nothing", TOwnerDraws::Nothing},
      {"fills the cell", TOwnerDraws::FillsTheCell},
      {"fills the cell and writes", TOwnerDraws::FillsTheCellAndWrites},
      {"fills more than the cell", TOwnerDraws::FillsMoreThanTheCell},
      {"fills part of the cell", TOwnerDraws::FillsPartOfTheCell},
      {"fills the cell with a hatch", TOwnerDraws::FillsTheCellWithAHatch},
      {"frames the cell in another colour", TOwnerDraws::FramesTheCellInAnotherColour},
      {"writes in another colour", TOwnerDraws::WritesInAnotherColour},
      {"reads a pixel, then fills", TOwnerDraws::ReadsAPixelThenFills},
      {"fills on the DC itself", TOwnerDraws::FillsOnTheDcItself},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Owner.Draws = c.Draws;
    Owner.PixelsRead.clear();
    const vamire_test::Capture alone = Paint(false);
    // A copy, because the owner's list is emptied before the second paint fills it again.
    const std::vector<TColor> readAlone = Owner.PixelsRead;
    Owner.PixelsRead.clear();
    const vamire_test::Capture before = Paint(true);
    // The loop indexes both pictures with one counter, so different sizes have to end the test
    // here.
    ASSERT_EQ(alone.Pixels.size(), before.Pixels.size());
    size_t differ = 0;
    for (size_t i = 0; i < alone.Pixels.size(); ++i) differ += alone.Pixels[i] != before.Pixels[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u) << "pixels differ from the default drawing first";
    // Both lists are empty except in the case that reads pixels. There it catches an owner that
    // was shown a cell without its default text, which the later fill hides from the screen
    // comparison.
    EXPECT_EQ(readAlone, Owner.PixelsRead) << "the owner read other pixels";
    if (c.Draws == TOwnerDraws::FillsTheCellAndWrites) {
      EXPECT_TRUE(alone.SavePng(L"grids_owner_filled.png"));
    }
    if (c.Draws == TOwnerDraws::WritesInAnotherColour) {
      EXPECT_TRUE(alone.SavePng(L"grids_owner_written.png"));
    }
  }
}

}  // namespace
