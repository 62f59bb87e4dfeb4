// Dock controls: rows and columns of docked toolbars, the zones that decide
// where a dropped toolbar goes, the layout of each row, the dock's own size,
// background and sunken border; and the dock control a form places itself.
#include <windows.h>

#include <algorithm>
#include <climits>

#include "dxBarDock_win.h"
#include "dxBarAccessibility_win.h"
#include "dxBar_internal.h"

namespace {

// Transposing a rectangle twice gives it back, so the row layout can treat the direction along the
// row as X for both kinds of dock and swap the result at the end: {0, 5, 100, 30} becomes {5, 0,
// 30, 100}.
TRect SwapXY(const TRect& R) { return TRect{R.Top, R.Left, R.Bottom, R.Right}; }
bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// The control's thickness across a dock of the given direction.
int Across(TControl* AControl, bool Vertical) { return Vertical ? AControl->Width() : AControl->Height(); }

}  // namespace

// --- Columns and rows ----------------------------------------------------------------------

void TdxDockCol::UpdatePos() { Pos = TPoint{FBarControl->Left(), FBarControl->Top()}; }

TdxDockRow::~TdxDockRow() {
  FCols.clear();
  FBars.clear();
}

TdxDockCol* TdxDockRow::AddColumn(TdxBarControl* AControl) { return InsertColumn(GetColCount(), AControl); }

// The row owns the new column, and the returned pointer stays good until DeleteColumn erases it.
// An index outside the row is pulled to the nearest end, so -1 inserts at the front.
TdxDockCol* TdxDockRow::InsertColumn(int Index, TdxBarControl* AControl) {
  Index = std::clamp(Index, 0, GetColCount());
  auto* col = new TdxDockCol(this, AControl);
  FCols.insert(FCols.begin() + Index, std::unique_ptr<TdxDockCol>(col));
  UpdateOneOnRow();
  return col;
}

int TdxDockRow::IndexOfControl(const TdxBarControl* AControl) const {
  for (size_t i = 0; i < FCols.size(); ++i)
    if (FCols[i]->BarControl() == AControl) return int(i);
  return -1;
}

void TdxDockRow::RemoveColumnOf(TdxBarControl* AControl) {
  const int i = IndexOfControl(AControl);
  if (i >= 0) DeleteColumn(i);
}

// Erasing frees the TdxDockCol, so pointers to it must not be used afterwards. The row itself
// stays, even with no column left, and its bar list is untouched.
void TdxDockRow::DeleteColumn(int Index) {
  if (Index < 0 || Index >= GetColCount()) return;
  FCols.erase(FCols.begin() + Index);
  UpdateOneOnRow();
}

TdxDockCol* TdxDockRow::GetCol(int Index) const {
  return Index >= 0 && Index < GetColCount() ? FCols[size_t(Index)].get() : nullptr;
}

// Bars and columns are separate lists: a bar can belong to the row while its control has no
// column. A column is added here just when the row has fewer columns than bars and the bar's
// control is docked in this dock without a column in this row. InsertBarControl adds the column
// first, so this step then finds it and adds no second one.
void TdxDockRow::AddBar(TdxBar* ABar) {
  if (std::find(FBars.begin(), FBars.end(), ABar) == FBars.end()) FBars.push_back(ABar);
  auto* control = dynamic_cast<TdxBarControl*>(ABar->GetBarControl());
  if (GetColCount() < BarCount() && control && control->DockControl() == FDockControl &&
      IndexOfControl(control) < 0) {
    TdxDockCol* col = AddColumn(control);
    col->Pos = TPoint{ABar->DockedLeft(), ABar->DockedTop()};
  }
}

// With FreeIfEmpty the row may delete itself through RemoveRow, so neither this function nor its
// caller may touch the row after that call.
void TdxDockRow::RemoveBar(TdxBar* ABar, bool FreeIfEmpty) {
  std::erase(FBars, ABar);
  if (auto* control = dynamic_cast<TdxBarControl*>(ABar->GetBarControl())) RemoveColumnOf(control);
  if (FBars.empty() && FreeIfEmpty) FDockControl->RemoveRow(this);
}

// The test counts columns, not bars: in a row with two bars and one column, both bars are told
// they are alone. The second loop reaches controls whose bar is not in FBars yet, as when
// InsertColumn runs before AddBar.
void TdxDockRow::UpdateOneOnRow() {
  if (FDockControl->BarHandleDestroying) return;
  for (TdxBar* bar : FBars) bar->SetOneOnRow(GetColCount() == 1);
  for (auto& col : FCols)
    if (col->BarControl()->Bar()) col->BarControl()->Bar()->SetOneOnRow(GetColCount() == 1);
}

bool TdxDockRow::HasDockedBar() const { return !FCols.empty(); }

// --- Construction --------------------------------------------------------------------------

TdxDockControl::TdxDockControl(TComponent* AOwner) : TCustomControl(AOwner) { Init(); }

TdxDockControl::TdxDockControl(TComponent* AOwner, TdxBarDockingStyle ADockingStyle, TdxBarManager* ABarManager)
    : TCustomControl(AOwner) {
  Init();
  // The table is indexed by the docking style's value, so its order has to match the enumeration.
  static const TAlign aligns[] = {alNone, alLeft, alTop, alRight, alBottom};
  SetAlign(aligns[ADockingStyle]);
  TControlStyle style = ControlStyle();
  style.Include(csDoubleClicks);
  style.Include(csNoDesignVisible);
  if (ADockingStyle == dsTop) style.Include(csActionClient);
  SetControlStyle(style);
  FDockingStyle = ADockingStyle;
  // The manager is stored directly and not through SetBarManager, so neither AddDockControl nor
  // BarManagerChanged is called from here.
  FBarManager = ABarManager;
  SetHeight(0);
  SetWidth(0);
}

void TdxDockControl::Init() {
  FBackgroundBitmap = std::unique_ptr<TBitmap>(
      CreateBitmapWithChangeHandler(TNotifyEvent(this, &TdxDockControl::BackgroundBitmapChanged)));
  FBackgroundCache = std::make_unique<TBitmap>();
  SetParentColor(true);
}

// The order matters: controls are let go while their rows still exist, then the rows are freed,
// and the manager is told last. Columns are walked from the end, so one that disappears during
// SetDockControl does not shift those still to be visited.
TdxDockControl::~TdxDockControl() {
  dxBarReleaseAccessibilityHelperOf(this);
  // The toolbars docked here go with their dock.
  for (auto& row : FRows)
    for (int i = row->GetColCount() - 1; i >= 0; --i)
      if (TdxBarControl* control = row->GetCol(i)->BarControl()) control->SetDockControl(nullptr);
  FRows.clear();
  if (FBarManager) FBarManager->RemoveDockControl(this);
}

// The dock leaves the old manager before it joins the new one. BarManagerChanged runs after a
// change to null as well, so overrides must cope with having no manager.
void TdxDockControl::SetBarManager(TdxBarManager* Value) {
  if (FBarManager == Value) return;
  if (FBarManager) FBarManager->RemoveDockControl(this);
  FBarManager = Value;
  if (FBarManager) FBarManager->AddDockControl(this);
  BarManagerChanged();
}

TdxBars* TdxDockControl::GetBars() const { return FBarManager ? FBarManager->Bars() : nullptr; }

// A style given at construction wins. Otherwise it is read from the alignment, where anything but
// left, right or bottom counts as top, so an unaligned dock lays its rows out horizontally.
TdxBarDockingStyle TdxDockControl::DockingStyle() const {
  if (FDockingStyle != dsNone) return FDockingStyle;
  switch (Align()) {
    case alLeft: return dsLeft;
    case alRight: return dsRight;
    case alBottom: return dsBottom;
    default: return dsTop;
  }
}

bool TdxDockControl::IsVertical() const {
  const TdxBarDockingStyle s = DockingStyle();
  return s == dsLeft || s == dsRight;
}

bool TdxDockControl::IsOriginDock() const {
  const TdxBarDockingStyle s = DockingStyle();
  return s == dsLeft || s == dsTop;
}

TdxBarPainter* TdxDockControl::GetPainter() {
  if (FBarManager && FBarManager->Painter()) return FBarManager->Painter();
  return GetSharedFlatPainter();
}

void TdxDockControl::ShowToolbarsPopup() {
  if (TdxBarDesignController* controller = FBarManager ? GetBarDesignController() : nullptr)
    controller->ShowToolbarsPopup(FBarManager, GetPainter());
}

// --- Rows ----------------------------------------------------------------------------------

TdxDockRow* TdxDockControl::Row(int Index) const {
  return Index >= 0 && Index < GetRowCount() ? FRows[size_t(Index)].get() : nullptr;
}

int TdxDockControl::IndexOfRow(const TdxDockRow* ARow) const {
  for (size_t i = 0; i < FRows.size(); ++i)
    if (FRows[i].get() == ARow) return int(i);
  return -1;
}

TdxDockRow* TdxDockControl::InsertRow(int Index) {
  Index = std::clamp(Index, 0, GetRowCount());
  auto* row = new TdxDockRow(this);
  FRows.insert(FRows.begin() + Index, std::unique_ptr<TdxDockRow>(row));
  return row;
}

// Freeing a row moves the rows behind it down by one, so the row numbers kept in the bars are
// stale until GiveBarsTheirRows runs.
void TdxDockControl::RemoveRow(TdxDockRow* ARow) {
  const int i = IndexOfRow(ARow);
  if (i >= 0) FRows.erase(FRows.begin() + i);
}

TdxDockRow* TdxDockControl::RowOfBar(const TdxBar* ABar) const {
  for (const auto& row : FRows)
    for (int b = 0; b < row->BarCount(); ++b)
      if (row->Bars(b) == ABar) return row.get();
  return nullptr;
}

void TdxDockControl::GiveBarsTheirRows() {
  for (int i = 0; i < GetRowCount(); ++i)
    for (int b = 0; b < FRows[size_t(i)]->BarCount(); ++b) FRows[size_t(i)]->Bars(b)->SetRowQuietly(i);
}

// When the control has no column here, both outputs are set to -1 and the result is false.
bool TdxDockControl::FindColumn(const TdxBarControl* AControl, int& RowIndex, int& ColIndex) const {
  for (int r = 0; r < GetRowCount(); ++r) {
    const int c = FRows[size_t(r)]->IndexOfControl(AControl);
    if (c >= 0) {
      RowIndex = r;
      ColIndex = c;
      return true;
    }
  }
  RowIndex = ColIndex = -1;
  return false;
}

// A row is as thick as its thickest toolbar; every row but the last adds the painter's spacing.
TRect TdxDockControl::GetRowRect(int RowIndex) {
  if (RowIndex < 0 || RowIndex >= GetRowCount()) return TRect{};
  const bool vertical = IsVertical();
  const int spacing = GetPainter()->DockRowSpacing();
  auto extent = [&](int i) {
    int size = 0;
    TdxDockRow* row = FRows[size_t(i)].get();
    for (int c = 0; c < row->GetColCount(); ++c) size = std::max(size, Across(row->GetCol(c)->BarControl(), vertical));
    return size + (i < GetRowCount() - 1 ? spacing : 0);
  };
  // The start is the sum of the rows before it. With toolbars 26 and 24 thick and a spacing of 2,
  // row 0 covers 0 to 28 and row 1 covers 28 to 52. A row without columns still takes its spacing
  // unless it is the last.
  int start = 0;
  for (int i = 0; i < RowIndex; ++i) start += extent(i);
  const int length = vertical ? ClientHeight() : ClientWidth();
  const TRect r{0, start, length, start + extent(RowIndex)};
  return vertical ? SwapXY(r) : r;
}

int TdxDockControl::GetRowsSize() {
  int size = 0;
  for (int i = 0; i < GetRowCount(); ++i) {
    const TRect r = GetRowRect(i);
    size += IsVertical() ? r.Right - r.Left : r.Bottom - r.Top;
  }
  return size;
}

// Splits a row's thickness into three parts: 0 lies before a five-pixel band, 1 is the band, 2
// lies after it. Row -1 stands for a strip one docking zone wide ahead of the first row, and an
// index past the end for such a strip behind the last. Low belongs to the part and High does not.
void TdxDockControl::GetRowZone(int RowIndex, int Part, int& Low, int& High) {
  const int z = GetBars() ? GetBars()->DockingZoneSize : 23;
  const int rows = GetRowsSize();
  const int s = IsVertical() ? ClientWidth() : ClientHeight();
  const bool origin = IsOriginDock();
  if (RowIndex < 0) {
    Low = origin ? -z : s - rows - z;
    High = origin ? 0 : s - rows;
  } else if (RowIndex >= GetRowCount()) {
    Low = origin ? rows : s;
    High = Low + z;
  } else {
    const TRect r = GetRowRect(RowIndex);
    Low = IsVertical() ? r.Left : r.Top;
    High = IsVertical() ? r.Right : r.Bottom;
  }
  // The band is measured from the side of the row nearer the form's edge. With a zone of 23 and a
  // row from 0 to 26, a top or left dock gets the band 9 to 14, and a bottom or right dock gets 12
  // to 17.
  const int band = origin ? Low + (z - 5) / 2 : High - (z - 5) / 2 - 5;
  switch (Part) {
    case 0: High = band; break;
    case 1: Low = band; High = band + 5; break;
    default: Low = band + 5; break;
  }
}

// Part 0 of a row means joining that row, the band means a new row after it, and part 2 means
// joining the next row, or a new one when there is none. In a top dock with a zone of 23 and rows
// at 0 to 26 and 26 to 52, a point at 5 joins row 0, 10 opens a new row 1, 20 joins row 1 and 45
// opens row 2.
int TdxDockControl::GetRowAtPoint(const TPoint& ScreenPoint, bool& NewRow) {
  NewRow = true;
  if (GetRowCount() == 0) return 0;
  const TPoint p = ScreenToClient(ScreenPoint);
  const int c = IsVertical() ? p.X : p.Y;
  for (int row = -1; row < GetRowCount(); ++row)
    for (int part = 0; part < 3; ++part) {
      // The outermost part of the strip ahead of the first row is left to the last line, which
      // answers a new row 0 because NewRow is still true from the start.
      if (row == -1 && part == 0) continue;
      int low = 0, high = 0;
      GetRowZone(row, part, low, high);
      if (c < low || c >= high) continue;
      const int result = part == 0 ? row : row + 1;
      NewRow = part == 1 || result >= GetRowCount();
      return result;
    }
  return c < GetRowsSize() ? 0 : GetRowCount();
}

// Finds the column to insert before, by the docked positions stored in the bars and not by the
// controls' present bounds. With bars stored at 0, 120 and 300, a point at 150 gives 2. Controls
// in a row must have a bar, as it is used without a check.
int TdxDockControl::GetColumnIndex(int RowIndex, const TPoint& ScreenPoint) {
  TdxDockRow* row = Row(RowIndex);
  if (!row || row->GetColCount() == 0) return 0;
  const TPoint p = ScreenToClient(ScreenPoint);
  for (int i = 0; i < row->GetColCount(); ++i) {
    TdxBar* bar = row->GetCol(i)->BarControl()->Bar();
    const int at = IsVertical() ? bar->DockedTop() : bar->DockedLeft();
    if (at >= (IsVertical() ? p.Y : p.X)) return i;
  }
  return row->GetColCount();
}

// Moves the point across the dock to the middle of the zone that GetRowAtPoint maps to the same
// row, and leaves the coordinate along the row alone, since cross refers to one member of p. A new
// row past the end is handled as joining, because there the zones behind the last row already mean
// a new row.
void TdxDockControl::SnapPointToRow(int RowIndex, bool NewRow, TPoint& ScreenPoint) {
  if (NewRow && RowIndex >= GetRowCount()) NewRow = false;
  TPoint p = ScreenToClient(ScreenPoint);
  int& cross = IsVertical() ? p.X : p.Y;
  if (NewRow) {
    int low = 0, high = 0;
    GetRowZone(RowIndex - 1, 1, low, high);
    cross = (low + high) / 2;
  } else {
    int pLow = 0, pHigh = 0, qLow = 0, qHigh = 0;
    GetRowZone(RowIndex - 1, 2, pLow, pHigh);
    GetRowZone(RowIndex, 0, qLow, qHigh);
    // The part taken from the row before is cut to the length of the part in the target row, so
    // the middle falls near their common edge. With a zone of 23 and rows at 0 to 26 and 26 to 52
    // in a top dock, joining row 1 has 14 to 26 and 26 to 35; the first shrinks to 17 to 26 and
    // the point lands at 26.
    pLow = std::max(pLow, pHigh - (qHigh - qLow));
    cross = (pLow + qHigh) / 2;
  }
  ScreenPoint = ClientToScreen(p);
}

// The zone is in screen coordinates. It grows sideways for both directions, but up and down just
// for horizontal docks: with a zone of 23, a top dock of 800 by 26 at 100, 100 gives 77, 77 to
// 923, 149.
TRect TdxDockControl::GetDockingZoneRect() {
  const int z = GetBars() ? GetBars()->DockingZoneSize : 23;
  TRect r = BoundsRect();
  const TPoint origin = Parent() ? Parent()->ClientToScreen(TPoint{r.Left, r.Top}) : TPoint{r.Left, r.Top};
  r = TRect{origin.X - z, origin.Y, origin.X + (r.Right - r.Left) + z, origin.Y + (r.Bottom - r.Top)};
  if (IsHorizontal()) {
    r.Top -= z;
    r.Bottom += z;
  }
  return r;
}

// --- Toolbars in rows ----------------------------------------------------------------------

void TdxDockControl::InsertBarControl(TdxBarControl* AControl, const TPoint& ScreenPoint, bool MoveNow) {
  if (!FBarManager || !AControl || !AControl->Bar()) return;
  TdxBar* bar = AControl->Bar();
  const bool locked = AControl->IsInternalLocked();
  bool needOwn = false;
  int index = 0;
  // A locked control may go to the row its bar remembers instead of the one under the point, if
  // the dock uses stored rows.
  if (locked && UsesBarRow()) {
    index = bar->Row();
    needOwn = bar->OneOnRow();
  } else {
    index = GetRowAtPoint(ScreenPoint, needOwn);
  }
  if (bar->WholeRow()) needOwn = true;
  // While bars are being restored their stored row numbers must hold, whatever order they arrive
  // in. The rows up to the wanted index are therefore created empty: a bar stored at row 2 in an
  // empty dock makes rows 0, 1 and 2.
  const bool restoring = locked && (FBarManager->IsApplyingLoadedBars() || FBarManager->IsRestoringHiddenBars());
  if (!restoring) {
    // With two rows, an index of 5 becomes a new row 2 or the existing row 1, depending on
    // needOwn. An empty dock gives -1 here, which is raised to 0 and then forces a new row below.
    if (index > GetRowCount() - 1) index = needOwn ? GetRowCount() : GetRowCount() - 1;
    index = std::max(index, 0);
  } else {
    while (GetRowCount() <= index) InsertRow(GetRowCount());
  }
  if (index >= GetRowCount()) needOwn = true;
  if (TdxDockRow* row = Row(index))
    for (int i = 0; i < row->GetColCount(); ++i)
      if (row->GetCol(i)->BarControl() != AControl && row->GetCol(i)->BarControl()->Bar()->WholeRow()) needOwn = true;
  // The control leaves whatever row held it before.
  for (auto& each : FRows) each->RemoveColumnOf(AControl);
  TdxDockRow* row = nullptr;
  TdxDockCol* col = nullptr;
  if (needOwn) {
    // During a restore the row already exists, and inserting another would shift the stored
    // numbers of the rows after it.
    row = restoring ? Row(index) : InsertRow(index);
    col = row->AddColumn(AControl);
  } else {
    row = Row(index);
    // The control's old column is gone by now, so its former place does not count when the new one
    // is looked for.
    col = row->InsertColumn(GetColumnIndex(index, ScreenPoint), AControl);
  }
  // The bar leaves the row it was in; that row goes when no bar is left in it.
  std::vector<TdxDockRow*> others;
  // The rows are collected first because RemoveBar can erase a row from FRows, which would break a
  // loop still running over it. The target row's pointer stays good, since FRows holds rows by
  // pointer.
  for (auto& each : FRows)
    if (each.get() != row)
      for (int b = 0; b < each->BarCount(); ++b)
        if (each->Bars(b) == bar) others.push_back(each.get());
  for (TdxDockRow* other : others) other->RemoveBar(bar, true);
  row->AddBar(bar);
  row->UpdateOneOnRow();
  TPoint p = ScreenToClient(ScreenPoint);
  if (IsHorizontal()) p.X = std::max(p.X, 0);
  else p.Y = std::max(p.Y, 0);
  col->Pos = p;
  if (MoveNow) {
    AControl->SetBounds(p.X, p.Y, AControl->Width(), AControl->Height());
    RealignBars();
    // The position the layout arrived at becomes the column's wanted position. While loading or
    // restoring it is not taken over, because the row may still be incomplete and the wanted
    // position must survive until the other bars are in.
    if (!FBarManager->IsLoadingOrInLoaded() && !restoring) col->UpdatePos();
  }
  GiveBarsTheirRows();
}

// Takes away the column alone, found by AColumn if given and otherwise by the control. The bar
// stays in its row's list and an emptied row stays in the dock, so the bar's place is still known.
void TdxDockControl::RemoveBarControl(TdxBarControl* AControl, TdxDockCol* AColumn, bool Realign) {
  for (auto& row : FRows) {
    const int i = AColumn ? [&] {
      for (int c = 0; c < row->GetColCount(); ++c)
        if (row->GetCol(c) == AColumn) return c;
      return -1;
    }()
                          : row->IndexOfControl(AControl);
    if (i < 0) continue;
    row->DeleteColumn(i);
    if (Realign) RealignBars();
    return;
  }
}

// The removal skips realigning because the insertion that follows lays out the dock. A picture
// behind the bars is drawn afresh for the new arrangement.
void TdxDockControl::MoveBarControl(TdxBarControl* AControl, const TPoint& ScreenPoint) {
  RemoveBarControl(AControl, nullptr, false);
  InsertBarControl(AControl, ScreenPoint, true);
  if (HasCustomBackground()) {
    ClearBackgroundCache();
    RepaintBars();
  }
}

// Makes the places the toolbars have now the ones that later layouts aim for.
void TdxDockControl::UpdateColumnPositions() {
  for (auto& row : FRows)
    for (int i = 0; i < row->GetColCount(); ++i) row->GetCol(i)->UpdatePos();
}

// --- Row layout ----------------------------------------------------------------------------

void TdxDockControl::CalcLayout() {
  const int length = IsVertical() ? ClientHeight() : ClientWidth();
  for (int i = 0; i < GetRowCount(); ++i)
    if (FRows[size_t(i)]->HasDockedBar()) CalcRowLayout(i, length);
}

// Lays out one row in three stages: measure each toolbar's smallest and largest length, place them
// from the last to the first, then give them a common thickness and set their bounds. Everything
// before the final swap works along X, also in vertical docks. Column positions are wishes and are
// not changed here.
void TdxDockControl::CalcRowLayout(int RowIndex, int Length) {
  TdxDockRow* row = Row(RowIndex);
  if (!row || row->GetColCount() == 0) return;
  std::vector<std::pair<TdxBarControl*, std::unique_ptr<TdxBarObjectGuard>>> measured;
  for (int i = 0; i < row->GetColCount(); ++i) {
    TdxBarControl* control = row->GetCol(i)->BarControl();
    control->BeginSizeCache();
    measured.emplace_back(control, std::make_unique<TdxBarObjectGuard>(control));
  }
  // The size caches opened above are closed on leaving the function in whichever way. The guards
  // skip a control that was destroyed meanwhile, for instance by something its resizing set off.
  TdxBarFinally endCache([&] {
    for (auto& [control, guard] : measured)
      if (guard->Alive()) control->EndSizeCache();
  });
  const bool vertical = IsVertical();
  const TdxBarDockingStyle style = DockingStyle();
  TdxBarPainter* painter = GetPainter();
  const TRect rowRect = vertical ? SwapXY(GetRowRect(RowIndex)) : GetRowRect(RowIndex);
  struct TPlace {
    TdxBarControl* Control;
    int Pos, MinSize, MaxSize, Along, Cross, X, Width, Height;
    bool Truncated;
  };
  std::vector<TPlace> places;
  int total = 0;
  for (int i = 0; i < row->GetColCount(); ++i) {
    TdxDockCol* col = row->GetCol(i);
    TdxBarControl* control = col->BarControl();
    control->Truncated = false;
    if (control->ItemLinks()) control->ItemLinks()->SetRecentLinkLimit(-1);
    const TRect b = control->BarBorders(style);
    const int along = vertical ? b.Top + b.Bottom : b.Left + b.Right;
    const int cross = vertical ? b.Left + b.Right : b.Top + b.Bottom;
    TPlace p{control, vertical ? col->Pos.Y : col->Pos.X, 0, 0, along, cross, 0, 0, 0, false};
    p.MinSize = (vertical ? control->GetMinHeight(style) : control->GetMinWidth(style)) + along;
    p.MaxSize = (vertical ? control->GetMaxHeight(style) : control->GetMaxWidth(style)) + along;
    // A toolbar that can shrink needs room for the painter's mark even at its smallest, unless it
    // has a mark already. One with equal sizes cannot shrink and gets nothing added.
    if (!control->HasMark() && p.MinSize != p.MaxSize) p.MinSize += painter->MarkSize();
    control->MinSize = p.MinSize;
    control->MaxSize = p.MaxSize;
    total += p.MaxSize;
    places.push_back(p);
  }
  // The toolbar's size across for a length along the row.
  auto crossFor = [&](TPlace& p, int Width) {
    int w = Width - p.Along;
    if (!painter->BarAllowsQuickCustomizing()) w -= painter->MarkSize();
    TSize size{};
    p.Control->CalcSizeForWidth(style, w, size);
    return (vertical ? size.cx : size.cy) + p.Cross;
  };
  TdxBar* first = places.front().Control->Bar();
  if (first->WholeRow()) {
    TPlace& p = places.front();
    p.X = 0;
    // The smallest size wins over the row's length, so in a narrow dock the toolbar may run past
    // the end.
    p.Width = std::max(Length, p.MinSize);
    p.Height = crossFor(p, p.Width);
    p.Truncated = !p.Control->IsMultiLine() && p.Width < p.MaxSize;
  } else if (Length >= total) {
    // All toolbars fit at full length. Each goes to its wanted position, but not over its right
    // neighbour and not into the room the ones before it need. In a row of 500 with lengths 100
    // and 200 wanted at 50 and 80, the second is placed at 100 and the first is pushed back to 0.
    int right = Length;
    for (int i = int(places.size()) - 1; i >= 0; --i) {
      TPlace& p = places[size_t(i)];
      int maxBefore = 0;
      for (int j = 0; j < i; ++j) maxBefore += places[size_t(j)].MaxSize;
      p.Width = p.MaxSize;
      p.Height = crossFor(p, p.Width);
      p.X = std::max(std::min(p.Pos, right - p.Width), maxBefore);
      right = p.X;
    }
  } else {
    // Space is short, so a toolbar's wanted position decides how it is shared. In a row of 250
    // with sizes 40 to 100 and 60 to 200, a second toolbar wanted at 100 gets 150 and leaves the
    // first its full 100; wanted at 60, it gets 190 and squeezes the first to 60.
    int right = Length;
    for (int i = int(places.size()) - 1; i >= 0; --i) {
      TPlace& p = places[size_t(i)];
      int minBefore = 0, maxBefore = 0;
      for (int j = 0; j < i; ++j) {
        minBefore += places[size_t(j)].MinSize;
        maxBefore += places[size_t(j)].MaxSize;
      }
      const int pos = std::min(std::max(p.Pos, minBefore), maxBefore);
      if (right - pos < p.MaxSize) {
        p.Width = std::max(right - pos, p.MinSize);
        p.Truncated = !p.Control->IsMultiLine() && p.MinSize != p.MaxSize;
      } else {
        p.Width = p.MaxSize;
      }
      // The first toolbar takes whatever is left before its neighbour, so no gap stays at the
      // start of the row.
      if (i == 0 && p.Width < right) p.Width = right;
      p.Height = crossFor(p, p.Width);
      p.X = std::min(std::max(right - p.Width, minBefore), maxBefore);
      right -= p.Width;
    }
  }
  int rowHeight = 0;
  for (const TPlace& p : places) rowHeight = std::max(rowHeight, p.Height);
  TdxBarManager* manager = BarManager();
  for (size_t i = 0; i < places.size(); ++i) {
    TPlace& p = places[i];
    // Going from first to last, each such toolbar is drawn up against the one before, whose place
    // is final by then. One that uses the rest space also grows to its right neighbour or the
    // row's end: in a row of 500, after a toolbar ending at 100, the last one moves from 200 to
    // 100 and becomes 400 long.
    if (!p.Control->Bar()->UseRestSpace() && !(manager && manager->AutoAlignBars())) continue;
    p.X = i == 0 ? 0 : places[i - 1].X + places[i - 1].Width;
    if (p.Control->Bar()->UseRestSpace()) {
      const int end = i + 1 < places.size() ? places[i + 1].X : Length;
      p.Width = std::max(end - p.X, p.MinSize);
    }
  }
  if (places.back().Truncated) places.back().Width = std::max(Length - places.back().X, places.back().MinSize);
  for (TPlace& p : places) {
    p.Control->Truncated = p.Truncated;
    p.Height = rowHeight;
    // The result is dropped on purpose: the control is measured again for its final width, which
    // the steps above may have changed, before its view is recalculated.
    crossFor(p, p.Width);
    TRect r{rowRect.Left + p.X, rowRect.Top, rowRect.Left + p.X + p.Width, rowRect.Top + p.Height};
    if (vertical) r = SwapXY(r);
    p.Control->NewLeft = r.Left;
    p.Control->NewTop = r.Top;
    p.Control->NewWidth = r.Right - r.Left;
    p.Control->NewHeight = r.Bottom - r.Top;
    const TRect now = p.Control->BoundsRect();
    // Unchanged bounds are not set again, which spares a resize and repaint. The view is
    // recalculated either way, since a toolbar's contents can change while its bounds do not.
    if (now.Left != r.Left || now.Top != r.Top || now.Right != r.Right || now.Bottom != r.Bottom)
      p.Control->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    p.Control->RecalcViewInfo();
  }
}

// --- Size, alignment, background -----------------------------------------------------------

bool TdxDockControl::EffectiveSunkenBorder() const { return FBarManager && FBarManager->SunkenBorder(); }

void TdxDockControl::UpdateSize() {
  int size = GetRowsSize();
  // The sunken edge takes one pixel on each side, matching what WM_NCCALCSIZE cuts from the client
  // area.
  if (GetRowCount() > 0 && EffectiveSunkenBorder()) size += 2;
  const TdxBarDockingStyle style = DockingStyle();
  const int old = IsVertical() ? Width() : Height();
  // An unchanged size leaves the form's alignment alone: realigning it lays every dock out again.
  if (size == old) return;
  TWinControl* parent = Parent();
  if (parent) parent->DisableAlign();
  TdxBarFinally enable([parent] {
    if (parent) parent->EnableAlign();
  });
  if (IsVertical()) {
    // A right dock keeps its outer edge when its width changes: at left 770 and width 30, a new
    // width of 56 moves it to 744. The parent's alignment is held off meanwhile, so it does not
    // act between the two steps.
    const int right = Left() + Width();
    SetWidth(size);
    if (style == dsRight) SetLeft(right - size);
  } else {
    const int bottom = Top() + Height();
    SetHeight(size);
    if (style == dsBottom) SetTop(bottom - size);
  }
  const int now = IsVertical() ? Width() : Height();
  if (now == old || !Visible()) return;
  TCustomdxBarControl* active = GetActiveBarControl();
  TCustomdxBarControl* owner = GetOwnerToolbarControl(active);
  // Popups opened from a toolbar on this dock are closed once the dock changes size, unless that
  // toolbar holds the mouse capture.
  if (owner && owner->GetBarManager() == FBarManager && GetCapture() != owner->Handle() &&
      owner->DockControl() == this)
    active->CloseUpChain();
}

void TdxDockControl::Realign() {
  if (GetRowCount() == 0 || !FBarManager || FBarManager->IsApplyingLoadedBars() || FBarManager->IsDestroying())
    return;
  if (!IsDesigning() && HandleAllocated())
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // AlignControls calls RealignBars, so without this lock moving the toolbars in CalcLayout could
  // start another layout from inside the running one.
  DisableAlign();
  TdxBarFinally enable([this] { EnableAlign(); });
  CalcLayout();
  // Rows may have moved: a look that keeps the dock's picture draws it again.
  ClearBackgroundCache();
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TdxDockControl::RealignBars() {
  if (!FBarManager || FBarManager->IsUpdateLocked() || FBarManager->IsDestroying() ||
      FBarManager->IsRestoringHiddenBars())
    return;
  // The layout has to come first, because UpdateSize adds up the thickness the toolbars have after
  // it.
  Realign();
  UpdateSize();
}

// Toolbars are placed by rows and not by their own alignment, so the usual aligning is replaced by
// the row layout and both parameters go unused.
void TdxDockControl::AlignControls(TControl* AControl, TRect& Rect) {
  if (FBarManager && !FBarManager->IsLoading()) RealignBars();
  (void)AControl;
  (void)Rect;
}

void TdxDockControl::UpdateColor() {
  if (!FBarManager || FBarManager->AutoDockColor()) SetParentColor(true);
  else SetColor(FBarManager->DockColor());
}

bool TdxDockControl::HasCustomBackground() {
  if (!FBackgroundBitmap->Empty()) return true;
  return FBarManager && FBarManager->Backgrounds()->Bar() && !FBarManager->Backgrounds()->Bar()->Empty();
}

// A bar control's background is its dock's.
bool TCustomdxBarControl::HasCustomBackground() {
  auto* dock = dynamic_cast<TdxDockControl*>(DockControl());
  return dock && dock->HasCustomBackground();
}

bool TCustomdxBarControl::HasBackgroundImage() {
  auto* dock = dynamic_cast<TdxDockControl*>(DockControl());
  return dock && dock->HasBackgroundImage();
}

void TdxDockControl::RepaintBars() {
  for (auto& row : FRows)
    for (int i = 0; i < row->GetColCount(); ++i) {
      TdxBarControl* control = row->GetCol(i)->BarControl();
      if (!control->HandleAllocated()) continue;
      // InvalidateRect covers just the client area, so the toolbar's frame is asked to repaint by
      // a message of its own.
      SendMessageW(control->Handle(), WM_NCPAINT, 1, 0);
      InvalidateRect(control->Handle(), nullptr, FALSE);
    }
}

void TdxDockControl::ClearBackgroundCache() { FBackgroundCache->Assign(nullptr); }

void TdxDockControl::BackgroundChanged() {
  Invalidate();
  UpdateDoubleBuffered();
  RepaintBars();
}

TdxBarDockPaintInfo TdxDockControl::PaintInfo() {
  TdxBarDockPaintInfo info;
  info.DockingStyle = DockingStyle();
  info.Bounds = TRect{0, 0, ClientWidth(), ClientHeight()};
  info.Cache = FBackgroundCache.get();
  const bool vertical = IsVertical();
  for (int i = 0; i < GetRowCount(); ++i) {
    TdxDockRow* row = FRows[size_t(i)].get();
    // The row's look follows its first bar with a border, else its first bar.
    TdxBar* first = nullptr;
    for (int c = 0; c < row->GetColCount() && !first; ++c) {
      TdxBar* bar = row->GetCol(c)->BarControl()->Bar();
      if (bar && bar->BorderStyle() != bbsNone) first = bar;
    }
    if (!first && row->GetColCount() > 0) first = row->GetCol(0)->BarControl()->Bar();
    // The span the row's bars take now; measuring them again here would lay them out while painting.
    TdxBarDockRowPaintInfo line;
    // The start values are crossed so that a row without columns keeps Low above High and is left
    // out below. The painter's list can therefore be shorter than FRows, and its indexes need not
    // match.
    line.Low = INT_MAX;
    line.High = INT_MIN;
    for (int c = 0; c < row->GetColCount(); ++c) {
      TdxBarControl* control = row->GetCol(c)->BarControl();
      const int low = vertical ? control->Left() : control->Top();
      line.Low = std::min(line.Low, low);
      line.High = std::max(line.High, low + (vertical ? control->Width() : control->Height()));
    }
    if (line.Low > line.High) continue;
    line.Lines = first && first->BorderStyle() != bbsNone && !first->IsStatusBar();
    info.Rows.push_back(line);
  }
  return info;
}

// The dock's own picture comes first, then the manager's, and the painter draws when both are
// empty.
void TdxDockControl::FillBackground(HDC DC, const TRect& R, TColor AColor, HBRUSH ABrush, const TRect& OriginRect) {
  TBitmap* managerPicture = FBarManager ? FBarManager->Backgrounds()->Bar() : nullptr;
  const bool managerHas = managerPicture && !managerPicture->Empty();
  if (FBackgroundBitmap->Empty() && !managerHas) {
    if (!IsEmptyRect(R)) GetPainter()->FillDockBackground(DC, PaintInfo(), R, OriginRect, AColor, ABrush);
  } else if (FBackgroundBitmap->Empty()) {
    FillBarBackground(DC, R, OriginRect, managerPicture, AColor, ABrush);
  } else {
    FillBarBackground(DC, R, OriginRect, FBackgroundBitmap.get(), AColor, ABrush);
  }
}

// SWP_FRAMECHANGED makes Windows ask for the client area again through WM_NCCALCSIZE. That must
// happen before RealignBars, which lays the rows out by the client size.
void TdxDockControl::UpdateFrame() {
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RealignBars();
}

// --- Window --------------------------------------------------------------------------------

void TdxDockControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle = 0;
  Params.WindowClass.style = CS_DBLCLKS;
  // A placed dock is repainted whole on resizing in the designer, since its dotted frame follows
  // the client edges and would otherwise leave old lines behind.
  if (FDockingStyle == dsNone && IsDesigning()) Params.WindowClass.style |= CS_VREDRAW | CS_HREDRAW;
}

// The bars waiting for this dock's window get theirs now, at their stored rows.
void TdxDockControl::CreateWnd() {
  inherited::CreateWnd();
  if (!FBarManager || FBarManager->IsLoading() || FBarManager->IsDestroying() || FBarManager->IsRestoringHiddenBars())
    return;
  // While this flag is set, InsertBarControl keeps the stored row numbers and RealignBars does
  // nothing. The guard clears it even if showing the bars fails, and the docks are laid out after
  // that, when a realign takes effect again.
  FBarManager->SetRestoringHiddenBars(true);
  {
    TdxBarFinally done([this] { FBarManager->SetRestoringHiddenBars(false); });
    dxBarShowLoadedBars(FBarManager);
  }
  dxBarRealignDocks(FBarManager);
}

void TdxDockControl::WMSize(TMessage& Message) {
  inherited::WndProc(Message);
  ClearBackgroundCache();
  DisableAlign();
  TdxBarFinally enable([this] { EnableAlign(); });
  // Realign is called and not RealignBars, so the dock does not set its own size while it is still
  // answering a size change.
  Realign();
}

void TdxDockControl::WMNCPaint(TMessage& Message) {
  inherited::WndProc(Message);
  if (!EffectiveSunkenBorder() || !HandleAllocated()) return;
  HDC dc = GetWindowDC(Handle());
  RECT w{};
  GetWindowRect(Handle(), &w);
  RECT r{0, 0, w.right - w.left, w.bottom - w.top};
  DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  ReleaseDC(Handle(), dc);
}

void TdxDockControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND: {
      const TRect r = ClientRect();
      FillBackground(reinterpret_cast<HDC>(Message.WParam), r, Color(), nullptr, r);
      Message.Result = 1;
      return;
    }
    case WM_NCCALCSIZE:
      inherited::WndProc(Message);
      // The cast holds for both forms of the message, because the rectangle to change lies at the
      // start of the data in each.
      if (EffectiveSunkenBorder() && Message.LParam) {
        RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
        InflateRect(&r, -1, -1);
      }
      return;
    case WM_NCPAINT:
      WMNCPaint(Message);
      return;
    case WM_SIZE:
      WMSize(Message);
      return;
    case WM_WINDOWPOSCHANGED: {
      inherited::WndProc(Message);
      // A status bar shows its grip only where the dock meets the form's bottom.
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
      // A change of neither place nor size, such as one of window order, cannot affect the grips.
      if (pos && (pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE)) return;
      for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < Row(r)->GetColCount(); ++c)
          if (TdxBarControl* control = Row(r)->GetCol(c)->BarControl()) control->UpdateSizeGripFrame();
      return;
    }
    case WM_MOUSEACTIVATE:
      // The dock itself never takes the activation, but a press on it brings
      // its form forward as a press on the form would.
      if (FBarManager && !IsDesigning() && !FindHostPopupWindow(this, false)) {
        // This answer keeps the dock inactive but still lets the click through, so the button
        // cases below get their messages.
        Message.Result = MA_NOACTIVATE;
        TCustomForm* form = FindControlForm(this, 0);
        if (form && form->HandleAllocated()) SetWindowZOrder(form->Handle(), HWND_TOP, true, 0);
        return;
      }
      break;
    case WM_RBUTTONDOWN:
      // A closed toolbar is brought back from here: a right click lists them.
      if (FBarManager && !FBarManager->InCustomizing()) {
        ShowToolbarsPopup();
        Message.Result = 0;
        return;
      }
      break;
    case WM_LBUTTONDBLCLK:
      if (FBarManager && FBarManager->CanCustomize) {
        FBarManager->SetCustomizing(true);
        Message.Result = 0;
        return;
      }
      break;
    default:
      break;
  }
  inherited::WndProc(Message);
}

// --- The placed dock control ---------------------------------------------------------------

TdxBarDockControl::TdxBarDockControl(TComponent* AOwner) : TdxDockControl(AOwner) { SetDockAlign(dalTop); }

void TdxBarDockControl::SetDockAlign(TdxBarDockAlign Value) {
  static const TAlign aligns[] = {alNone, alTop, alBottom, alLeft, alRight};
  // The alignment is compared too, since the stored value may already equal the wanted one before
  // the control has been aligned, as can happen in the constructor.
  if (FDockAlign == Value && Align() == aligns[Value]) return;
  static const TdxBarDockingStyle styles[] = {dsTop, dsTop, dsBottom, dsLeft, dsRight};
  TdxBarManager* manager = BarManager();
  if (manager) manager->LockUpdate();
  // The controls are copied to a list first, so changing their docking style and rebuilding them
  // does not depend on the rows staying as they are.
  std::vector<TdxBarControl*> docked;
  for (int r = 0; r < GetRowCount(); ++r)
    for (int c = 0; c < Row(r)->GetColCount(); ++c) docked.push_back(Row(r)->GetCol(c)->BarControl());
  // On leaving, the manager is unlocked before the toolbars are rebuilt, so the rebuild runs with
  // the new alignment in place and updates allowed again.
  TdxBarFinally done([&] {
    if (manager) manager->UnlockUpdate();
    for (TdxBarControl* control : docked) control->Rebuild();
    if (Parent()) Parent()->Invalidate();
  });
  for (TdxBarControl* control : docked) control->SetDockingStyle(styles[Value]);
  FDockAlign = Value;
  SetAlign(aligns[Value]);
}

int TdxBarDockControl::EmptySize() const {
  return IsDesigning() && !FAllowZeroSizeInDesignTime ? 3 : 0;
}

int TdxBarDockControl::GetRowsSize() {
  TdxBarManager* manager = BarManager();
  // During loading the rows are not filled yet, so the present thickness is reported instead of a
  // sum that would shrink the dock.
  if (ComponentState().Contains(csLoading) || (manager && manager->IsApplyingLoadedBars()))
    return IsVertical() ? ClientWidth() : ClientHeight();
  const int size = TdxDockControl::GetRowsSize();
  return GetRowCount() == 0 ? EmptySize() : size;
}

void TdxBarDockControl::WMSize(TMessage& Message) {
  TdxDockControl::WMSize(Message);
  // An empty dock that was resized is brought back to EmptySize across its direction. One with
  // rows, or still loading, keeps what it was given.
  if (GetRowCount() > 0 || ComponentState().Contains(csLoading)) return;
  const int size = EmptySize();
  if (IsVertical() && ClientWidth() != size) SetWidth(size);
  if (!IsVertical() && ClientHeight() != size) SetHeight(size);
}

void TdxBarDockControl::SetAllowZeroSizeInDesignTime(bool Value) {
  if (FAllowZeroSizeInDesignTime == Value) return;
  FAllowZeroSizeInDesignTime = Value;
  // The size message runs WMSize, which applies the new EmptySize to an empty dock. Without a
  // window there is nobody to receive it, so the size is set directly.
  if (HandleAllocated()) SendMessageW(Handle(), WM_SIZE, 0, MAKELPARAM(Width(), Height()));
  else UpdateSize();
}

void TdxBarDockControl::BarManagerChanged() {
  TdxDockControl::BarManagerChanged();
  if (ComponentState().Contains(csDestroying)) return;
  UpdateColor();
  UpdateFrame();
}

bool TdxBarDockControl::CanDockBar(TdxBar* ABar) {
  if (!AllowDocking) return false;
  TCustomdxBarControl* control = ABar->GetBarControl();
  // Docking is refused when this dock lies inside the bar's own window, because the bar would
  // become a child of its own descendant.
  return !(control && control->HandleAllocated() && HandleAllocated() && IsChild(control->Handle(), Handle()));
}

void TdxBarDockControl::UpdateColor() {
  if (!FUseOwnColor) TdxDockControl::UpdateColor();
}

void TdxBarDockControl::SetUseOwnColor(bool Value) {
  if (FUseOwnColor == Value) return;
  FUseOwnColor = Value;
  if (!Value) UpdateColor();
}

void TdxBarDockControl::SetOwnColor(TColor Value) {
  SetColor(Value);
  TdxBarManager* manager = BarManager();
  // A colour set in normal use counts as the dock's own from then on, and UpdateColor leaves it
  // alone. While loading, the flag is not touched, so reading a colour does not switch it on.
  if (!ComponentState().Contains(csLoading) && !(manager && manager->IsApplyingLoadedBars())) FUseOwnColor = true;
}

void TdxBarDockControl::SetOwnParentColor(bool Value) {
  SetParentColor(Value);
  TdxBarManager* manager = BarManager();
  if (!ComponentState().Contains(csLoading) && !(manager && manager->IsApplyingLoadedBars())) FUseOwnColor = true;
}

bool TdxBarDockControl::EffectiveSunkenBorder() const {
  return FUseOwnSunkenBorder ? FOwnSunkenBorder : TdxDockControl::EffectiveSunkenBorder();
}

void TdxBarDockControl::SetSunkenBorder(bool Value) {
  // The comparison is with the border in effect, so setting the value the manager already gives
  // does not detach the dock from the manager's setting.
  if (Value == EffectiveSunkenBorder()) return;
  FOwnSunkenBorder = Value;
  FUseOwnSunkenBorder = true;
  UpdateFrame();
}

void TdxBarDockControl::SetUseOwnSunkenBorder(bool Value) {
  if (FUseOwnSunkenBorder == Value) return;
  if (Value) {
    // The value in effect must be read before the flag is set, as afterwards it would come from
    // FOwnSunkenBorder itself. The border thus looks the same when the dock takes over, and no
    // frame update is needed.
    FOwnSunkenBorder = EffectiveSunkenBorder();
    FUseOwnSunkenBorder = true;
    return;
  }
  const bool before = EffectiveSunkenBorder();
  FUseOwnSunkenBorder = false;
  // Going back to the manager's setting costs a new frame and layout just when the two borders
  // differ.
  if (before != EffectiveSunkenBorder()) UpdateFrame();
}

// A dotted frame shows where an empty dock lies while the form is designed.
void TdxBarDockControl::Paint() {
  if (!IsDesigning()) return;
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetStyle(psDot);
  canvas->Brush()->SetStyle(bsClear);
  canvas->Rectangle(0, 0, ClientWidth(), ClientHeight());
}
