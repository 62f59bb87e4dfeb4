// The main window's wall grid (stringgrid1) and what it keeps: its shape
// from the wall's rows and columns, cell sizes that follow its group box,
// the selection fields that a mouse release copies from it (keyboard moves
// do not), the painting of stored cell colours, and the hidden debug
// gesture. The main window owns one and reads its fields; tests drive a
// real grid with it.
#pragma once

#include <vector>

#include "Grids.h"
#include "Settings.h"
#include "WallFrame.h"

class TWallGridView : public TObject {
  VAMIRE_CLASS(TWallGridView, TObject)
 public:
  // Binds the grid's OnDrawCell, OnMouseUp and OnKeyPress; `settings` holds
  // the [stringgrid] colours and outlives the view.
  TWallGridView(TStringGrid* grid, ISettingsStore* settings);
  // Gives the grid its own message handler back; the grid must still exist.
  ~TWallGridView() override;

  // Shapes the grid for a wall of rows x columns panels (header row and
  // column included), writes the header numbers and sizes the cells to a
  // group box of panelWidth x panelHeight.
  void Build(int rows, int columns, int panelWidth, int panelHeight);
  // ResizeWallGrid's cell part: every panel column and row shares the box.
  void Resize(int panelWidth, int panelHeight);

  // The grid's own selection rectangle, and the fields (SelLeft .. SelBottom)
  // the commands address: 0 until the first mouse release.
  TWallSelection GridSelection() const;
  const TWallSelection& SelectionFields() const { return FFields; }
  // What the splice button does before it sends: the fields take the grid's selection.
  void TakeGridSelection() { FFields = GridSelection(); }
  void SetSelectionFields(const TWallSelection& fields) { FFields = fields; }

  TColor DefaultCellColour() const { return FDefaultCellColour; }
  bool DebugMode() const { return FDebugMode; }
  void SetDebugMode(bool value) { FDebugMode = value; }

  // After a mouse release changed the fields (the range label follows them).
  TNotifyEvent OnSelectionTaken;
  // After every key press in the grid, the debug flag just decided
  // (the log pane, the debug menu entry, UpdateControlStates follow it).
  TNotifyEvent OnDebugKey;

  // The grid's handlers.
  void stringgrid1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void stringgrid1DrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
  void stringgrid1KeyPress(TObject* Sender, wchar_t& Key);

 private:
  // Each paint reads the stored colours once, all cells together, and lets
  // them go when it ends: the file stays the truth between paints.
  void GridWindowProc(TMessage& Message);
  TColor PanelColour(int column, int row);

  TStringGrid* FGrid;
  TWndMethod FGridWindowProc;
  std::vector<String> FPaintColours;  // row-major over the panel cells, during a paint
  int FPaintColumns = 0;
  // The keys of the panel cells in the same order, for a wall of FKeyRows x
  // FKeyColumns: made again only when the wall's shape changes.
  std::vector<String> FPaintKeys;
  int FKeyRows = 0, FKeyColumns = 0;
  ISettingsStore* FSettings;
  TWallSelection FFields;
  // A canvas's brush before anything paints: what an unset panel shows.
  // Not read back from the canvas on a rebuild, where a paint has left the
  // grid's own colour in the brush, so an unset panel keeps one colour
  // whether the start or the splice configuration built the grid.
  TColor FDefaultCellColour = clWhite;
  bool FDebugMode = false;
};
