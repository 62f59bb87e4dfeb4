// The main window and matrix configuration dialog as the splice sees them,
// held in plain fields; its selection fields are the link console's, so the
// wall frames carry what the splice stored.
#pragma once

#include <map>
#include <vector>

#include "Splice.h"
#include "link/LinkTestConsole.h"

namespace app_test {

// Answers the splice's questions about the main window from fields a test sets, and keeps what the
// splice writes so the test can check it. The selection fields, signal type, brand label and
// linkage live in the console passed in, so a selection stored here is the one that console's link
// code reads. That console is held by reference and must outlive this object.
class TSpliceTestWindow : public ISpliceWindow {
 public:
  explicit TSpliceTestWindow(link_test::TTestConsole& console) : FConsole(console) {
    // Clears a selection the console already had; TTestMainWindow::Splice() saves and restores it
    // around this constructor.
    FConsole.Selection = {0, 0, 0, 0};
  }

  TWallSelection GridSelection() override { return Grid; }
  TWallSelection SelectionFields() override { return FConsole.Selection; }
  void SetSelectionFields(const TWallSelection& s) override { FConsole.Selection = s; }
  int MatrixInput() override { return Input; }
  void SetMatrixInput(int input) override { Input = input; }
  int InputListIndex() override { return InputIndex; }
  int SignalTypeIndex() override { return FConsole.Matrix.SignalTypeIndex; }
  int VisibleSignalTypeIndex() override { return FConsole.Matrix.SignalTypeIndex; }
  String ModelLabel() override { return FConsole.Matrix.BrandLabel; }
  bool Linkage() override { return FConsole.Matrix.Linkage; }
  void SetCellText(int column, int row, const String& text) override { Cells[{column, row}] = text; }
  void StoreSignalIndex(int index) override { StoredSignalIndex = index; }
  int SendOrder() override { return Order; }
  String ResponsePause() override { return Response; }
  String IntervalPause() override { return Interval; }
  // A family the test never set reads as false, because operator[] adds it.
  bool WiringManual(TWiringFamily family) override { return Manual[family]; }
  String WiringCell(TWiringFamily family, int column, int row) override {
    const auto& grid = Wiring[family];
    // Indices count from zero, row first. With {{L"0", L"5"}}, column 1 of row 0 gives "5" and row
    // 1 gives an empty text. The row is checked before it is used to reach the columns.
    if (row < 0 || size_t(row) >= grid.size() || column < 0 || size_t(column) >= grid[size_t(row)].size())
      return L"";
    return grid[size_t(row)][size_t(column)];
  }
  int WallColumns() override { return Columns; }
  int WallRows() override { return Rows; }

  TWallSelection Grid{1, 1, 1, 1};
  int Input = 0;
  int InputIndex = 0;
  std::map<std::pair<int, int>, String> Cells;
  // Stays -1 until the splice stores an index.
  int StoredSignalIndex = -1;
  int Order = 0;
  String Response = L"100", Interval = L"100";
  std::map<TWiringFamily, bool> Manual;
  std::map<TWiringFamily, std::vector<std::vector<String>>> Wiring;
  int Columns = 4;
  int Rows = 4;

 private:
  link_test::TTestConsole& FConsole;
};

}  // namespace app_test
