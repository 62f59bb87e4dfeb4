/*
 * Shapes the wall grid, paints its panels in their stored colours and records its selection. The
 * constructor hooks the grid's events and window procedure; a WM_PAINT then loads the colours into
 * FPaintColours, and the cell drawing that runs inside it takes them from there. Row 0 and column
 * 0 are headers, so panel cells count from 1.
 */
#include "WallGridView.h"

#include <algorithm>

#include "ConsoleRoles.h"
#include "SysUtils.h"
#include "WallGrid.h"

TWallGridView::TWallGridView(TStringGrid* grid, ISettingsStore* settings) : FGrid(grid), FSettings(settings) {
  FGrid->OnDrawCell = TDrawCellEvent(this, &TWallGridView::stringgrid1DrawCell);
  FGrid->OnMouseUp = TMouseEvent(this, &TWallGridView::stringgrid1MouseUp);
  FGrid->OnKeyPress = TKeyPressEvent(this, &TWallGridView::stringgrid1KeyPress);
  // Saved before it is replaced: GridWindowProc passes the messages on to it, and the destructor
  // puts it back.
  FGridWindowProc = FGrid->WindowProc();
  FGrid->SetWindowProc(TWndMethod(this, &TWallGridView::GridWindowProc));
}

TWallGridView::~TWallGridView() { FGrid->SetWindowProc(FGridWindowProc); }

void TWallGridView::GridWindowProc(TMessage& Message) {
  // Colours already loaded mean a paint is under way, so a nested WM_PAINT passes straight through
  // and can't clear them under the outer one.
  if (Message.Msg != WM_PAINT || !FPaintColours.empty()) {
    FGridWindowProc(Message);
    return;
  }
  const int columns = FGrid->ColCount() - 1, rows = FGrid->RowCount() - 1;
  if (rows != FKeyRows || columns != FKeyColumns) {
    FPaintKeys.clear();
    FPaintKeys.reserve(size_t(std::max(0, columns * rows)));
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= columns; ++c) FPaintKeys.push_back(CellColourKey(r, c));
    FKeyRows = rows;
    FKeyColumns = columns;
  }
  FPaintColours = FSettings->ReadStrings(L"stringgrid", FPaintKeys, L"");
  FPaintColumns = columns;
  // Colours left behind by a drawing that throws would make later paints skip the read and show
  // old values.
  try {
    FGridWindowProc(Message);
  } catch (...) {
    FPaintColours.clear();
    throw;
  }
  FPaintColours.clear();
}

TColor TWallGridView::PanelColour(int column, int row) {
  // On a wall of 4 columns, column 2 of row 3 is at (3 - 1) * 4 + (2 - 1) = 9. A column beyond the
  // cached width would land in the next row, hence the column test; what the cache doesn't cover
  // is read singly from the settings.
  const size_t at = size_t(row - 1) * size_t(FPaintColumns) + size_t(column - 1);
  const String stored = column <= FPaintColumns && at < FPaintColours.size()
                            ? FPaintColours[at]
                            : FSettings->ReadString(L"stringgrid", CellColourKey(row, column), L"");
  return CellFillColour(stored, FDefaultCellColour);
}

void TWallGridView::Build(int rows, int columns, int panelWidth, int panelHeight) {
  FGrid->SetRowCount(rows + 1);
  FGrid->SetColCount(columns + 1);
  FGrid->SetColWidths(0, WallHeaderColumnWidth);
  FGrid->SetRowHeights(0, WallHeaderRowHeight);
  for (int c = 1; c <= columns; ++c) FGrid->SetCells(c, 0, IntToStr(c));
  for (int r = 1; r <= rows; ++r) FGrid->SetCells(0, r, IntToStr(r));
  Resize(panelWidth, panelHeight);
}

void TWallGridView::Resize(int panelWidth, int panelHeight) {
  const int columns = FGrid->ColCount() - 1, rows = FGrid->RowCount() - 1;
  const int width = WallCellExtent(panelWidth, columns), height = WallCellExtent(panelHeight, rows);
  for (int c = 1; c <= columns; ++c) FGrid->SetColWidths(c, width);
  for (int r = 1; r <= rows; ++r) FGrid->SetRowHeights(r, height);
}

TWallSelection TWallGridView::GridSelection() const {
  const TGridRect s = FGrid->Selection();
  return TWallSelection{s.Left, s.Top, s.Right, s.Bottom};
}

void TWallGridView::stringgrid1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  TakeGridSelection();
  if (OnSelectionTaken) OnSelectionTaken(this);
}

void TWallGridView::stringgrid1DrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
  const bool panel = ARow >= 1 && ACol >= 1;
  // A cell only selected is the grid's to draw: its highlight, and its text
  // in the highlight's text colour.
  if (panel && CellKeepsHighlight(State.Contains(gdSelected), State.Contains(gdFocused), State.Contains(gdFixed)))
    return;
  TCanvas* canvas = FGrid->Canvas();
  // Header cells are filled with the brush the canvas already has.
  if (panel) canvas->Brush()->SetColor(PanelColour(ACol, ARow));
  canvas->FillRect(Rect);
  // Most panels have no text: for them the black font would colour nothing.
  const String text = FGrid->Cells(ACol, ARow);
  if (text.empty()) return;
  canvas->Font()->SetColor(clBlack);
  canvas->TextOut(Rect.Left, Rect.Top, text);
}

void TWallGridView::stringgrid1KeyPress(TObject*, wchar_t& Key) {
  // Decided from the grid's live selection, since keyboard moves leave FFields behind.
  const TWallSelection s = GridSelection();
  FDebugMode = DebugModeAfterGridKey(Key, s.SelLeft, s.SelTop, s.SelRight, s.SelBottom);
  if (OnDebugKey) OnDebugKey(this);
}
