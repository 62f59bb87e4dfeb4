// The owner-drawn grid, the string grid with its cell store and column/row
// views, and the published tables of both.
#include <algorithm>

#include "Grids.h"

// --- TDrawGrid --------------------------------------------------------------------------
TDrawGrid::TDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}

// Allows the cell unless a handler sets its last argument to false.
bool TDrawGrid::SelectCell(int ACol, int ARow) {
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
  return can;
}

void TDrawGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

// Without a handler the editor starts with empty text.
String TDrawGrid::GetEditText(int ACol, int ARow) {
  String value;
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TDrawGrid::SetEditText(int ACol, int ARow, const String& Value) {
  if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

// Called from MoveColumn once the widths are in their new order.
void TDrawGrid::ColumnMoved(int FromIndex, int ToIndex) {
  if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::RowMoved(int FromIndex, int ToIndex) {
  if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}

bool TCustomGrid::SelectCell(int, int) { return true; }

// --- TStringGrid ------------------------------------------------------------------------
TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {
  // Virtual calls made while the base constructor runs don't reach this class, so the store gets
  // its first shape here. The arguments are ignored, as SizeChanged reads the current counts.
  SizeChanged(0, 0);
}

TStringGrid::~TStringGrid() {
  // The grid owns the views that Cols and Rows hand out. Callers must not delete them, nor use
  // them once the grid is gone. Slots never asked for are null, which delete accepts.
  for (auto* v : FColViews) delete v;
  for (auto* v : FRowViews) delete v;
}

void TStringGrid::SizeChanged(int, int) {
  // Cells inside both the old and the new shape keep their text.
  FCells.resize(size_t(RowCount()));
  // Resizing works at the end of each row: going from 5 columns to 3 drops the last two cells, and
  // going back to 5 adds two blank ones.
  for (auto& row : FCells) row.resize(size_t(ColCount()));
}

// The one bounds check for cell access by column and row, fixed cells included. The reference is
// valid only until the store is resized or reordered.
TStringGrid::TCell& TStringGrid::At(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
    throw EInvalidGridOperation(LoadResString(&SGridIndexOutOfRange));
  // The store is a list of rows, so the row index comes first here although callers pass the
  // column first.
  return FCells[size_t(ARow)][size_t(ACol)];
}

const TStringGrid::TCell& TStringGrid::At(int ACol, int ARow) const {
  // Reuses the check above. The cast is sound because that overload changes nothing itself.
  return const_cast<TStringGrid*>(this)->At(ACol, ARow);
}

String TStringGrid::Cells(int ACol, int ARow) const { return At(ACol, ARow).Text; }

void TStringGrid::SetCells(int ACol, int ARow, const String& Value) {
  TCell& cell = At(ACol, ARow);
  // Writing the same text again causes no repaint.
  if (cell.Text == Value) return;
  cell.Text = Value;
  InvalidateCell(ACol, ARow);
}

TObject* TStringGrid::Objects(int ACol, int ARow) const { return At(ACol, ARow).Object; }

// Unlike SetCells this doesn't invalidate the cell, so a drawing that depends on the object needs
// its own repaint.
void TStringGrid::SetObjects(int ACol, int ARow, TObject* Value) { At(ACol, ARow).Object = Value; }

// Returns a view that is created on first request and then kept, so repeated calls give the same
// pointer. The view stores only its index: after a column move, Cols(2) shows whichever column is
// now at 2.
TStrings* TStringGrid::Cols(int Index) {
  if (Index < 0 || Index >= ColCount()) throw EInvalidGridOperation(LoadResString(&SGridIndexOutOfRange));
  // Cols(3) on an empty list grows it to four slots, with 0 to 2 left null until they are asked
  // for. Negative indexes must be ruled out first, since the cast would turn them into huge sizes.
  if (FColViews.size() <= size_t(Index)) FColViews.resize(size_t(Index) + 1, nullptr);
  if (!FColViews[size_t(Index)]) FColViews[size_t(Index)] = new TStringGridStrings(this, true, Index);
  return FColViews[size_t(Index)];
}

TStrings* TStringGrid::Rows(int Index) {
  // A view obtained earlier isn't checked again here. If the grid has since shrunk below its
  // index, access through it throws in At.
  if (Index < 0 || Index >= RowCount()) throw EInvalidGridOperation(LoadResString(&SGridIndexOutOfRange));
  if (FRowViews.size() <= size_t(Index)) FRowViews.resize(size_t(Index) + 1, nullptr);
  if (!FRowViews[size_t(Index)]) FRowViews[size_t(Index)] = new TStringGridStrings(this, false, Index);
  return FRowViews[size_t(Index)];
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  // With default drawing off, the handler alone draws the content.
  if (!DefaultDrawing()) {
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
    return;
  }
  // No handler can paint over the text, so it is drawn directly without being held.
  if (!OnDrawCell) {
    Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
    return;
  }
  // An owner drawing often fills the whole cell first: then the default text
  // and its box are never drawn.
  TCanvas* canvas = Canvas();
  // The text is handed over before the handler runs, and DrawHeldText must follow the handler to
  // deal with text still held. Leaving out that last call could lose it.
  canvas->TextRectUnlessCovered(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
  TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
  canvas->DrawHeldText();
}

String TStringGrid::GetEditText(int ACol, int ARow) {
  // The handler receives the stored text and may replace it, for instance to edit a value in
  // another format than the one shown.
  String value = Cells(ACol, ARow);
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TStringGrid::SetEditText(int ACol, int ARow, const String& Value) {
  // Stored before the event fires, so a handler that reads Cells finds the new text.
  SetCells(ACol, ARow, Value);
  TDrawGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
  // Each row moves the same entry, keeping the rows aligned. Moving column 0 to 2 turns A, B, C, D
  // into B, C, A, D, and each object travels with its text.
  for (auto& row : FCells) {
    // Taken out before the erase, which would otherwise destroy the cell.
    TCell c = std::move(row[size_t(FromIndex)]);
    row.erase(row.begin() + FromIndex);
    row.insert(row.begin() + ToIndex, std::move(c));
  }
  // The event comes last, when the store already has the new order.
  TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex) {
  // The row is moved as a whole, so its cells need no copying one by one. MoveRow has already
  // reordered the heights.
  auto row = std::move(FCells[size_t(FromIndex)]);
  FCells.erase(FCells.begin() + FromIndex);
  FCells.insert(FCells.begin() + ToIndex, std::move(row));
  TDrawGrid::RowMoved(FromIndex, ToIndex);
}

// --- Column and row views ---------------------------------------------------------------
TStringGridStrings::TStringGridStrings(TStringGrid* AGrid, bool AIsColumn, int AIndex)
    : FGrid(AGrid), FIsColumn(AIsColumn), FIndex(AIndex) {}

// Read from the grid at each call, so the view follows a change of shape. Fixed cells count too.
int TStringGridStrings::Count() const { return FIsColumn ? FGrid->RowCount() : FGrid->ColCount(); }

String TStringGridStrings::Strings(int Index) const {
  // FIndex is the column in a column view and the row in a row view, and Index runs along the
  // other direction. The accessors below swap them in the same way.
  return FIsColumn ? FGrid->Cells(FIndex, Index) : FGrid->Cells(Index, FIndex);
}

void TStringGridStrings::SetStrings(int Index, const String& S) {
  if (FIsColumn)
    FGrid->SetCells(FIndex, Index, S);
  else
    FGrid->SetCells(Index, FIndex, S);
}

TObject* TStringGridStrings::Objects(int Index) const {
  return FIsColumn ? FGrid->Objects(FIndex, Index) : FGrid->Objects(Index, FIndex);
}

void TStringGridStrings::SetObjects(int Index, TObject* AObject) {
  if (FIsColumn)
    FGrid->SetObjects(FIndex, Index, AObject);
  else
    FGrid->SetObjects(Index, FIndex, AObject);
}

// Add fills the cells in order after a Clear; past the last cell there is no
// room, which is an error rather than a silent loss.
int TStringGridStrings::Add(const String& S) {
  // FAdded counts additions, not filled cells. After a Clear, a column of 5 rows takes five Adds,
  // starting at row 0, and the sixth throws.
  if (FAdded >= Count()) throw EInvalidGridOperation(LoadResString(&SGridIndexOutOfRange));
  SetStrings(FAdded, S);
  // Raised only after the write succeeded, and the old value is returned as the line's index.
  return FAdded++;
}

void TStringGridStrings::Insert(int, const String&) {
  // The number of lines is set by the grid's shape, which a single column or row can't change.
  throw EInvalidGridOperation(L"Cannot insert into a grid column or row");
}

void TStringGridStrings::Delete(int) { throw EInvalidGridOperation(L"Cannot delete from a grid column or row"); }

// Blanks the cells but can't remove them, so Count stays the same afterwards.
void TStringGridStrings::Clear() {
  for (int i = 0; i < Count(); ++i) {
    SetStrings(i, String());
    SetObjects(i, nullptr);
  }
  // Makes the next Add start at the first cell again.
  FAdded = 0;
}

void TStringGridStrings::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TStrings*>(Source);
  // The cast also gives null for a null Source. The base decides what happens with a source that
  // isn't a string list.
  if (!src) {
    TStrings::Assign(Source);
    return;
  }
  // The grid's shape stays: lines beyond the column or row are an error before
  // anything is changed, and cells beyond the source's lines are cleared.
  if (src->Count() > Count()) throw EInvalidGridOperation(LoadResString(&SGridIndexOutOfRange));
  // Runs over the view's own cells, not the source's lines. Three lines assigned to a column of 5
  // rows fill rows 0 to 2 and blank rows 3 and 4, objects included.
  for (int i = 0; i < Count(); ++i) {
    SetStrings(i, i < src->Count() ? src->Strings(i) : String());
    SetObjects(i, i < src->Count() ? src->Objects(i) : nullptr);
  }
  // A later Add continues behind the assigned lines, at row 3 in that example.
  FAdded = src->Count();
}

// --- Published --------------------------------------------------------------------------
// The string grid publishes the same through its ancestor.
VAMIRE_PUBLISHED(TDrawGrid,
                 Prop(L"BorderStyle", &TDrawGrid::BorderStyle, &TDrawGrid::SetBorderStyle).Default(bsSingle),
                 Prop(L"ColCount", &TDrawGrid::ColCount, &TDrawGrid::SetColCount).Default(5),
                 Prop(L"RowCount", &TDrawGrid::RowCount, &TDrawGrid::SetRowCount).Default(5),
                 Prop(L"FixedCols", &TDrawGrid::FixedCols, &TDrawGrid::SetFixedCols).Default(1),
                 Prop(L"FixedRows", &TDrawGrid::FixedRows, &TDrawGrid::SetFixedRows).Default(1),
                 Prop(L"DefaultColWidth", &TDrawGrid::DefaultColWidth, &TDrawGrid::SetDefaultColWidth).Default(64),
                 Prop(L"DefaultRowHeight", &TDrawGrid::DefaultRowHeight, &TDrawGrid::SetDefaultRowHeight).Default(24),
                 Prop(L"DefaultDrawing", &TDrawGrid::DefaultDrawing, &TDrawGrid::SetDefaultDrawing).Default(true),
                 Prop(L"FixedColor", &TDrawGrid::FixedColor, &TDrawGrid::SetFixedColor).Idents(&ColorIdentMapper).Default(clBtnFace),
                 Prop(L"GridLineWidth", &TDrawGrid::GridLineWidth, &TDrawGrid::SetGridLineWidth).Default(1),
                 Prop(L"Options", &TDrawGrid::Options, &TDrawGrid::SetOptions).Default(DefaultGridOptions),
                 Prop(L"ScrollBars", &TDrawGrid::ScrollBars, &TDrawGrid::SetScrollBars).Default(ssBoth),
                 Prop(L"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true),
                 Prop(L"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).NoDefault(),
                 Prop(L"OnKeyDown", &TWinControl::OnKeyDown),
                 Prop(L"OnKeyPress", &TWinControl::OnKeyPress),
                 Prop(L"OnKeyUp", &TWinControl::OnKeyUp),
                 Prop(L"OnEnter", &TWinControl::OnEnter),
                 Prop(L"OnExit", &TWinControl::OnExit),
                 Prop(L"OnTopLeftChanged", &TDrawGrid::OnTopLeftChanged),
                 Prop(L"OnDrawCell", &TDrawGrid::OnDrawCell),
                 Prop(L"OnSelectCell", &TDrawGrid::OnSelectCell),
                 Prop(L"OnGetEditText", &TDrawGrid::OnGetEditText),
                 Prop(L"OnSetEditText", &TDrawGrid::OnSetEditText),
                 Prop(L"OnColumnMoved", &TDrawGrid::OnColumnMoved),
                 Prop(L"OnRowMoved", &TDrawGrid::OnRowMoved))

namespace {
// The form reader creates streamed grids by class name.
void InitGrids() { RegisterClasses({TDrawGrid::StaticClass(), TStringGrid::StaticClass()}); }
// Must name the same classes as InitGrids, so that none stays registered after the unit is done.
void DoneGrids() { UnRegisterClasses({TDrawGrid::StaticClass(), TStringGrid::StaticClass()}); }
}  // namespace

const TUnitEntry GridsUnit = {L"Grids", &InitGrids, &DoneGrids};
