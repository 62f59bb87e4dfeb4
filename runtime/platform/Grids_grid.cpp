// The grid's shape, geometry, current cell, selection and scrolling.
#include <algorithm>

#include "FlatSB.h"
#include "Grids.h"

// Keeps the grid's counts, sizes, current cell, anchor and first shown cell consistent, and turns
// them into pixel positions and scroll bar ranges. Changes of counts and sizes end in
// ShapeChanged, which pulls positions back inside before the bars, editor and picture follow.
// Moves of the current cell or anchor take the old selection first, change the fields, scroll the
// target into view and then invalidate old and new together. Scrolling by keys, bars or setters
// meets in MoveTopLeft, which does the clamping. Pixel questions go to a TAxis built afresh by
// Horz or Vert.
const TResStringRec SGridIndexOutOfRange{L"SGridIndexOutOfRange", L"Grid index out of range"};
const TResStringRec SFixedColTooBig{L"SFixedColTooBig", L"Fixed column count must be less than column count"};
const TResStringRec SFixedRowTooBig{L"SFixedRowTooBig", L"Fixed row count must be less than row count"};

// The result is a snapshot: counts, first column and client width are copied, while the sizes are
// reached through a pointer to the live vector. Build a new one after changing FTopLeft or
// anything that may resize the client area. The values must follow the field order of TAxis.
TCustomGrid::TAxis TCustomGrid::Horz() {
  return TAxis{&FColWidths, FDefaultColWidth, FColCount, FFixedCols, FTopLeft.X, FGridLineWidth, ClientWidth()};
}

TCustomGrid::TAxis TCustomGrid::Vert() {
  return TAxis{&FRowHeights, FDefaultRowHeight, FRowCount, FFixedRows, FTopLeft.Y, FGridLineWidth, ClientHeight()};
}

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks};
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_TABSTOP;
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) Params.Style |= WS_HSCROLL;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
  AddSingleBorder(Params, FBorderStyle == bsSingle);
  // Without these class styles a size change does not make Windows repaint the whole client area.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomGrid::CreateWnd() {
  // Reset before the base creates the window, so that a focus message arriving during creation is
  // not overwritten.
  FHasFocus = false;
  TCustomControl::CreateWnd();
  // UpdateScrollRange does nothing without a handle, so counts and sizes set earlier reach the
  // bars only here.
  UpdateScrollRange();
}

void TCustomGrid::Resize() {
  // A larger client area may show the end of the grid: keep no empty room
  // after the last column or row that scrolling back would fill.
  MoveTopLeft(std::min(FTopLeft.X, MaxLeftCol()), std::min(FTopLeft.Y, MaxTopRow()));
  // MoveTopLeft returns early when the first cell stays the same, but the page size depends on the
  // client area, so the bars are set here in any case.
  UpdateScrollRange();
  UpdateEditorBounds();
  TCustomControl::Resize();
}

// --- Shape ------------------------------------------------------------------------------
void TCustomGrid::ClampCounts() {
  auto clamp = [](TGridCoord& c, int cols, int rows, int fc, int fr) {
    c.X = std::clamp(c.X, fc, std::max(cols - 1, fc));
    c.Y = std::clamp(c.Y, fr, std::max(rows - 1, fr));
  };
  clamp(FCurrent, FColCount, FRowCount, FFixedCols, FFixedRows);
  clamp(FAnchor, FColCount, FRowCount, FFixedCols, FFixedRows);
  clamp(FTopLeft, FColCount, FRowCount, FFixedCols, FFixedRows);
  // FTopLeft is written directly here, so OnTopLeftChanged does not fire for a scroll position
  // corrected by a change of shape.
  FTopLeft.X = std::min(FTopLeft.X, MaxLeftCol());
  FTopLeft.Y = std::min(FTopLeft.Y, MaxTopRow());
}

// A new count keeps the sizes set one by one for the columns (rows) that stay;
// the fixed ones stay fewer than the count.
void TCustomGrid::ChangeCount(int& Count, int& Fixed, std::vector<int>& Sizes, int Default, int Value) {
  Value = std::max(Value, 1);
  if (Value == Count) return;
  // Count is a reference to FColCount or FRowCount itself, so the old values must be taken before
  // it is assigned.
  const int oldCols = FColCount, oldRows = FRowCount;
  // An empty vector stays empty, since it already means the default size for every cell. Otherwise
  // added cells get the default and surplus sizes are dropped.
  if (!Sizes.empty()) Sizes.resize(size_t(Value), Default);
  Count = Value;
  // Shrinking to one column with one fixed column leaves no fixed column, so there is still a cell
  // that can be current.
  if (Fixed >= Value) Fixed = Value - 1;
  // Descendants are called when the new counts are in place but before the current cell, anchor
  // and scroll position are clamped to them.
  SizeChanged(oldCols, oldRows);
  ShapeChanged();
}

// After any change of counts or sizes: positions back inside the grid, the
// scroll bars and the editor to match, and everything painted again.
void TCustomGrid::ShapeChanged() {
  ClampCounts();
  UpdateScrollRange();
  UpdateEditorBounds();
  InvalidateGrid();
}

void TCustomGrid::SetColCount(int Value) { ChangeCount(FColCount, FFixedCols, FColWidths, FDefaultColWidth, Value); }

void TCustomGrid::SetRowCount(int Value) {
  ChangeCount(FRowCount, FFixedRows, FRowHeights, FDefaultRowHeight, Value);
}

void TCustomGrid::SetFixedCols(int Value) {
  if (Value < 0) throw EInvalidGridOperation(LoadResString(&SGridIndexOutOfRange));
  if (Value >= FColCount) throw EInvalidGridOperation(LoadResString(&SFixedColTooBig));
  if (Value == FFixedCols) return;
  FFixedCols = Value;
  // The current cell, anchor and scroll position all jump to the first scrollable column, without
  // asking SelectCell. With column 3 current, setting two fixed columns makes column 2 current.
  FCurrent.X = FAnchor.X = FTopLeft.X = Value;
  ShapeChanged();
}

void TCustomGrid::SetFixedRows(int Value) {
  if (Value < 0) throw EInvalidGridOperation(LoadResString(&SGridIndexOutOfRange));
  if (Value >= FRowCount) throw EInvalidGridOperation(LoadResString(&SFixedRowTooBig));
  if (Value == FFixedRows) return;
  FFixedRows = Value;
  FCurrent.Y = FAnchor.Y = FTopLeft.Y = Value;
  ShapeChanged();
}

void TCustomGrid::SetDefaultColWidth(int Value) {
  Value = std::max(Value, 0);
  // The same default still goes on when single columns have their own widths, because setting it
  // also resets those.
  if (Value == FDefaultColWidth && FColWidths.empty()) return;
  FDefaultColWidth = Value;
  FColWidths.clear();  // a new default resets the columns sized one by one
  ColWidthsChanged();
  ShapeChanged();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
  Value = std::max(Value, 0);
  if (Value == FDefaultRowHeight && FRowHeights.empty()) return;
  FDefaultRowHeight = Value;
  FRowHeights.clear();
  RowHeightsChanged();
  ShapeChanged();
}

int TCustomGrid::Extent(const std::vector<int>& Sizes, int Index, int Default) const {
  return Sizes.empty() ? Default : Sizes[size_t(Index)];
}

int TCustomGrid::ColWidths(int Index) const {
  if (Index < 0 || Index >= FColCount) throw EInvalidGridOperation(LoadResString(&SGridIndexOutOfRange));
  return Extent(FColWidths, Index, FDefaultColWidth);
}

int TCustomGrid::RowHeights(int Index) const {
  if (Index < 0 || Index >= FRowCount) throw EInvalidGridOperation(LoadResString(&SGridIndexOutOfRange));
  return Extent(FRowHeights, Index, FDefaultRowHeight);
}

void TCustomGrid::SetColWidths(int Index, int Value) {
  // ColWidths raises for a bad index before anything changes. The comparison uses the clamped
  // value, so -5 for a column of width 0 is no change.
  if (ColWidths(Index) == std::max(Value, 0)) return;
  // The first individual width fills the vector with one entry per column. From then on the
  // default serves only for columns added later, until SetDefaultColWidth empties the vector
  // again.
  if (FColWidths.empty()) FColWidths.assign(size_t(FColCount), FDefaultColWidth);
  FColWidths[size_t(Index)] = std::max(Value, 0);
  ColWidthsChanged();
  ShapeChanged();
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
  if (RowHeights(Index) == std::max(Value, 0)) return;
  if (FRowHeights.empty()) FRowHeights.assign(size_t(FRowCount), FDefaultRowHeight);
  FRowHeights[size_t(Index)] = std::max(Value, 0);
  RowHeightsChanged();
  ShapeChanged();
}

void TCustomGrid::SetGridLineWidth(int Value) {
  Value = std::max(Value, 0);
  if (Value == FGridLineWidth) return;
  FGridLineWidth = Value;
  ShapeChanged();
}

// Counts scrolled-away columns too, and the line after the last one: five columns of 64 with lines
// of 1 give 325.
int TCustomGrid::GridWidth() const {
  int w = 0;
  for (int i = 0; i < FColCount; ++i) w += Extent(FColWidths, i, FDefaultColWidth) + FGridLineWidth;
  return w;
}

int TCustomGrid::GridHeight() const {
  int h = 0;
  for (int i = 0; i < FRowCount; ++i) h += Extent(FRowHeights, i, FDefaultRowHeight) + FGridLineWidth;
  return h;
}

void TCustomGrid::SetFixedColor(TColor Value) {
  if (Value == FFixedColor) return;
  FFixedColor = Value;
  InvalidateGrid();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value == FOptions) return;
  // Row selection wins over a permanently shown editor when both are asked for.
  if (Value.Contains(goRowSelect)) Value.Exclude(goAlwaysShowEditor);
  FOptions = Value;
  if (!FOptions.Contains(goEditing) && FEditorMode) EndEdit(true);
  if (!FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
  if (FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing)) ShowEditor();
  InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  // The bars are window styles chosen in CreateParams, so the window has to be made again.
  RecreateWnd();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  RecreateWnd();
}

// --- Current cell and selection --------------------------------------------------------
void TCustomGrid::CheckCoord(int ACol, int ARow) const {
  // Fixed cells are refused like those outside the grid: with one fixed column of five, columns 1
  // to 4 pass.
  if (ACol < FFixedCols || ARow < FFixedRows || ACol >= FColCount || ARow >= FRowCount)
    throw EInvalidGridOperation(LoadResString(&SGridIndexOutOfRange));
}

void TCustomGrid::SetCol(int Value) {
  if (Value == FCurrent.X) return;
  CheckCoord(Value, FCurrent.Y);
  MoveCurrent(Value, FCurrent.Y, true, true);
}

void TCustomGrid::SetRow(int Value) {
  if (Value == FCurrent.Y) return;
  CheckCoord(FCurrent.X, Value);
  MoveCurrent(FCurrent.X, Value, true, true);
}

// Computed from the current cell and the anchor, which may lie in either order: current (3, 1) and
// anchor (1, 2) give columns 1 to 3 and rows 1 to 2. With goRowSelect the columns widen to all
// scrollable ones.
TGridRect TCustomGrid::Selection() const {
  TGridRect r{std::min(FCurrent.X, FAnchor.X), std::min(FCurrent.Y, FAnchor.Y), std::max(FCurrent.X, FAnchor.X),
              std::max(FCurrent.Y, FAnchor.Y)};
  if (FOptions.Contains(goRowSelect)) {
    r.Left = FFixedCols;
    r.Right = FColCount - 1;
  }
  return r;
}

void TCustomGrid::SetSelection(const TGridRect& Value) {
  const TGridRect r{std::min(Value.Left, Value.Right), std::min(Value.Top, Value.Bottom),
                    std::max(Value.Left, Value.Right), std::max(Value.Top, Value.Bottom)};
  // Both corners are checked before any field changes, so an exception leaves the selection as it
  // was. As the corners are sorted, these two checks cover the whole rectangle.
  CheckCoord(r.Left, r.Top);
  CheckCoord(r.Right, r.Bottom);
  const TGridRect old = Selection();
  // Editing ends while FCurrent still names the edited cell, so the text goes to the cell being
  // left.
  if (FEditorMode && FCurrent != r.TopLeft()) EndEdit(true);
  FCurrent = r.TopLeft();
  FAnchor = FOptions.Contains(goRangeSelect) ? r.BottomRight() : FCurrent;
  ClampInView(FCurrent);
  InvalidateSelection(old);
}

// A refusal by SelectCell leaves everything untouched, including a running edit. With MoveAnchor
// false and goRangeSelect set, the anchor stays and the selection stretches from it to the new
// cell.
bool TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
  CheckCoord(ACol, ARow);
  if (!SelectCell(ACol, ARow)) return false;
  const TGridRect old = Selection();
  const TGridCoord was = FCurrent;
  if (FEditorMode && was != TGridCoord{ACol, ARow}) EndEdit(true);
  FCurrent = {ACol, ARow};
  if (MoveAnchor || !FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
  if (Show) ClampInView(FCurrent);
  InvalidateCell(was.X, was.Y);
  InvalidateSelection(old);
  // Click reports real changes only; choosing the cell that is already the whole selection stays
  // silent.
  if (was != FCurrent || !(old == Selection())) Click();
  if (FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing)) ShowEditor();
  return true;
}

// Extends the selection without moving the current cell or asking SelectCell: from (1, 1), an
// anchor at (3, 2) selects columns 1 to 3 and rows 1 to 2. Without goRangeSelect it becomes an
// ordinary move, which does ask.
void TCustomGrid::MoveAnchor(int ACol, int ARow) {
  if (!FOptions.Contains(goRangeSelect)) {
    MoveCurrent(ACol, ARow, true, true);
    return;
  }
  CheckCoord(ACol, ARow);
  if (FAnchor == TGridCoord{ACol, ARow}) return;
  const TGridRect old = Selection();
  FAnchor = {ACol, ARow};
  ClampInView(FAnchor);
  InvalidateSelection(old);
  Click();
}

// --- Scrolling --------------------------------------------------------------------------
int TCustomGrid::MaxLeftCol() { return Horz().MaxFirst(); }
int TCustomGrid::MaxTopRow() { return Vert().MaxFirst(); }

int TCustomGrid::VisibleColCount() { return Horz().FullVisible(); }
int TCustomGrid::VisibleRowCount() { return Vert().FullVisible(); }

void TCustomGrid::SetLeftCol(int Value) { MoveTopLeft(Value, FTopLeft.Y); }
void TCustomGrid::SetTopRow(int Value) { MoveTopLeft(FTopLeft.X, Value); }

// Scrolls no further than needed, and treats a partly shown cell as hidden. With one fixed column,
// widths of 64, lines of 1 and a client width of 200, columns 1 and 2 fit from column 1; going to
// column 3 makes column 2 the first.
void TCustomGrid::ClampInView(TGridCoord Cell) {
  const TAxis h = Horz(), v = Vert();
  int left = FTopLeft.X, top = FTopLeft.Y;
  if (Cell.X < left)
    left = Cell.X;
  else if (Cell.X > h.LastVisible())
    left = h.FirstShowing(Cell.X);
  if (Cell.Y < top)
    top = Cell.Y;
  else if (Cell.Y > v.LastVisible())
    top = v.FirstShowing(Cell.Y);
  MoveTopLeft(left, top);
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
  // Callers may pass any number, as it is clamped here. The upper limit is the first column that
  // lets the last one show wholly: for five columns of 64 with lines of 1, one fixed and a client
  // width of 200, that is column 3.
  ALeft = std::clamp(ALeft, FFixedCols, std::max(MaxLeftCol(), FFixedCols));
  ATop = std::clamp(ATop, FFixedRows, std::max(MaxTopRow(), FFixedRows));
  if (ALeft == FTopLeft.X && ATop == FTopLeft.Y) return;
  // Must be stored before UpdateScrollRange, which reads it for the bar's position.
  FTopLeft = {ALeft, ATop};
  UpdateScrollRange();
  InvalidateGrid();
  UpdateEditorBounds();
  TopLeftChanged();
}

void TCustomGrid::TopLeftChanged() {
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TCustomGrid::UpdateScrollRange() {
  if (!HandleAllocated()) return;
  // Setting a range may show or hide a bar, which resizes the client area and
  // comes back here through Resize; one pass at a time.
  if (FUpdatingScroll) return;
  FUpdatingScroll = true;
  auto apply = [this](int bar, const TAxis& a) {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    const int maxFirst = a.MaxFirst();
    // Counted from the first shown cell, so with uneven sizes the page changes while scrolling;
    // the range is therefore set anew with each move, not just the position.
    const int page = a.FullVisible();
    si.nMin = 0;
    // Bar positions start at 0 for the first scrollable cell. With one fixed column, a highest
    // first column of 3 and a page of 2, nMax is 3; the thumb then reaches at most nMax - nPage +
    // 1 = 2, which is column 3 again.
    si.nMax = maxFirst > a.Fixed ? maxFirst - a.Fixed + page - 1 : 0;
    si.nPage = maxFirst > a.Fixed ? UINT(page) : 0;
    si.nPos = a.First - a.Fixed;
    FlatSB::FlatSB_SetScrollInfo(FHandle, bar, &si, TRUE);
  };
  // Showing one bar narrows the room for the other direction, which may then
  // need its bar too: again until the client area stays the same.
  for (int pass = 0; pass < 3; ++pass) {
    const int w = ClientWidth(), h = ClientHeight();
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) apply(SB_HORZ, Horz());
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) apply(SB_VERT, Vert());
    if (w == ClientWidth() && h == ClientHeight()) break;
  }
  FUpdatingScroll = false;
}

void TCustomGrid::ScrollMessage(TMessage& Message, bool Horizontal) {
  const TAxis a = Horizontal ? Horz() : Vert();
  int first = a.First;
  switch (LOWORD(Message.WParam)) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= a.FullVisible(); break;
    case SB_PAGEDOWN: first += a.FullVisible(); break;
    case SB_TOP: first = a.Fixed; break;
    case SB_BOTTOM: first = a.MaxFirst(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // Without goThumbTracking the grid stays put during the drag and moves once, when the thumb
      // is released.
      if (LOWORD(Message.WParam) == SB_THUMBTRACK && !FOptions.Contains(goThumbTracking)) break;
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      // The message itself carries only 16 bits of the position, so the full value is asked from
      // the bar.
      si.fMask = SIF_TRACKPOS;
      GetScrollInfo(FHandle, Horizontal ? SB_HORZ : SB_VERT, &si);
      first = a.Fixed + si.nTrackPos;
      break;
    }
    default: break;
  }
  if (Horizontal)
    MoveTopLeft(first, FTopLeft.Y);
  else
    MoveTopLeft(FTopLeft.X, first);
  Message.Result = 0;
}

// --- Geometry ---------------------------------------------------------------------------
TRect TCustomGrid::CellRect(int ACol, int ARow) {
  const TAxis h = Horz(), v = Vert();
  const int x = h.Start(ACol), y = v.Start(ARow);
  // Start gives -1 for a cell scrolled away or outside the grid. Only the start is tested, so a
  // rectangle may reach beyond the client area.
  if (x < 0 || y < 0) return TRect{};
  return TRect{x, y, x + h.Size(ACol), y + v.Size(ARow)};
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) {
  const int c = Horz().Hit(X), r = Vert().Hit(Y);
  // Both directions must hit. With a first column of 64 and a line of 1, x = 64 still belongs to
  // column 0 and x = 65 to the next one shown.
  if (c < 0 || r < 0) return {-1, -1};
  return {c, r};
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) {
  const TGridCoord c = MouseCoord(X, Y);
  ACol = c.X;
  ARow = c.Y;
}

// --- Invalidation -----------------------------------------------------------------------
void TCustomGrid::InvalidateGrid() {
  if (HandleAllocated()) InvalidateRect(FHandle, nullptr, FALSE);
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  if (!HandleAllocated()) return;
  TRect r = CellRect(ACol, ARow);
  if (r.Right <= r.Left) return;
  // The cell's own lines are outside CellRect, so they are added to be painted again with it.
  r.Right += FGridLineWidth;
  r.Bottom += FGridLineWidth;
  InvalidateRect(FHandle, AsRect(r), FALSE);
}

void TCustomGrid::InvalidateSelection(const TGridRect& Old) {
  if (!HandleAllocated()) return;
  const TGridRect now = Selection();
  // Needs the fields already changed and the earlier selection in Old. The box around both covers
  // cells that lose the highlight as well as those that gain it: columns 1 to 2 before and 3 now
  // give 1 to 3.
  const TGridRect both{std::min(Old.Left, now.Left), std::min(Old.Top, now.Top), std::max(Old.Right, now.Right),
                       std::max(Old.Bottom, now.Bottom)};
  // The union's corners may be scrolled away; the visible part is all that needs paint.
  const TAxis h = Horz(), v = Vert();
  const int l = std::max(both.Left, h.First), t = std::max(both.Top, v.First);
  const TRect a = CellRect(l, t);
  if (a.Right <= a.Left) {
    InvalidateGrid();
    return;
  }
  TRect r{a.Left, a.Top, ClientWidth(), ClientHeight()};
  const TRect b = CellRect(std::min(both.Right, h.LastVisible()), std::min(both.Bottom, v.LastVisible()));
  if (b.Right > b.Left) {
    r.Right = b.Right + FGridLineWidth;
    r.Bottom = b.Bottom + FGridLineWidth;
  }
  InvalidateRect(FHandle, AsRect(r), FALSE);
}

void TCustomGrid::WndProc(TMessage& Message) {
  // Set before anything handles the message: a handler that moves the focus
  // on sends the opposite message, which must have the last word.
  if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS) FHasFocus = Message.Msg == WM_SETFOCUS;
  TCustomControl::WndProc(Message);
}

void TCustomGrid::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      // LParam is zero when the message comes from the window's own bar; a scroll bar control
      // would put its handle there.
      if (Message.LParam == 0) {
        ScrollMessage(Message, Message.Msg == WM_HSCROLL);
        return;
      }
      break;
    case WM_GETDLGCODE:
      // Asks for arrow keys and characters, which dialog navigation would otherwise keep; Tab is
      // taken only with goTabs.
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      if (FOptions.Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomControl::Dispatch(Message);
      InvalidateCell(FCurrent.X, FCurrent.Y);
      return;
    case WM_ERASEBKGND:
      Message.Result = 1;  // Paint covers every pixel
      return;
    case WM_SETCURSOR:
      // During sizing, moving or selecting, the cursor is left to the base class.
      if (LOWORD(Message.LParam) == HTCLIENT && FGridState == gsNormal) {
        POINT p;
        GetCursorPos(&p);
        ::ScreenToClient(FHandle, &p);
        TGridState s;
        int index;
        if (SizingLineAt(p.x, p.y, s, index)) {
          ::SetCursor(GetCursorHandle(s == gsColSizing ? crHSplit : crVSplit));
          // Result 1 and the return without the base call keep the sizing cursor from being
          // replaced.
          Message.Result = 1;
          return;
        }
      }
      break;
    default: break;
  }
  TCustomControl::Dispatch(Message);
}
