// The main window's wall grid at its largest, with stored colours, a colour
// that cannot be read, a selection and the focused cell, painted as the
// console paints it and saved for a person to look at.
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

namespace {

using app_test::TMainWindowFixture;

TEST(WallGridLookTest, TheLargestWallWithColoursAndASelection) {
  app_test::TIniRows rows{{{L"config", L"row"}, L"15"}, {{L"config", L"col"}, L"15"}};
  for (int r = 1; r <= 15; ++r)
    for (int c = 1; c <= 15; ++c)
      if ((r + c) % 3 != 0)
        rows[{L"stringgrid", IntToStr(r) + L"," + IntToStr(c)}] =
            L"$00" + IntToHex(120 + r * 8, 2) + IntToHex(200 - c * 9, 2) + IntToHex(40 + c * 12, 2);
  rows[{L"stringgrid", L"4,4"}] = L"notacolour";
  rows[{L"stringgrid", L"10,11"}] = L"clRed";
  TMainWindowFixture f(rows);
  f.Show();
  TStringGrid* grid = f.Form->stringgrid1;
  grid->SetSelection(TGridRect{2, 3, 6, 5});  // the focused cell is 2,3
  RedrawWindow(grid->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  test_support::PumpFor(100);
  const vamire_test::Capture shot = vamire_test::CaptureClient(grid->Handle());
  EXPECT_TRUE(shot.SavePng(std::wstring(L"console_wallgrid_") +
                           (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png"));
  const TRect red = grid->CellRect(11, 10), plain = grid->CellRect(9, 9);
  EXPECT_EQ(shot.At(red.Left + 1, red.Bottom - 2), 0xFF0000u) << "a stored colour fills its whole cell";
  EXPECT_EQ(shot.At(plain.Left + 1, plain.Bottom - 2), 0xFFFFFFu) << "no colour stored: the grid's own";
}

}  // namespace
