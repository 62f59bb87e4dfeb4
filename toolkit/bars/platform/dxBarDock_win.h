// Docked toolbars: the dock controls along a form's edges (and placed ones)
// with their rows and columns, and the toolbar window that lays its links out
// in one row or wrapped, sizes itself for a dock row and paints its links.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "dxBarControl_win.h"

class TdxBarControl;
class TdxDockControl;
class TdxDockRow;
class TdxBarQuickControl;

// One toolbar in a row: where along the row it asks to be (client coordinates of the dock).
class TdxDockCol : public TObject {
  VAMIRE_CLASS(TdxDockCol, TObject)
 public:
  TdxDockCol(TdxDockRow* ARow, TdxBarControl* AControl) : FRow(ARow), FBarControl(AControl) {}
  TdxDockRow* DockRow() const { return FRow; }
  TdxBarControl* BarControl() const { return FBarControl; }
  TPoint Pos{};
  void UpdatePos();

 private:
  TdxDockRow* FRow;
  TdxBarControl* FBarControl;
};

// A row of a dock: its columns in order along it, and the bars that belong to it
// (a bar may belong before its window exists).
class TdxDockRow : public TObject {
  VAMIRE_CLASS(TdxDockRow, TObject)
 public:
  explicit TdxDockRow(TdxDockControl* ADockControl) : FDockControl(ADockControl) {}
  ~TdxDockRow() override;
  TdxDockControl* DockControl() const { return FDockControl; }
  TdxDockCol* AddColumn(TdxBarControl* AControl);
  TdxDockCol* InsertColumn(int Index, TdxBarControl* AControl);
  void RemoveColumnOf(TdxBarControl* AControl);
  void DeleteColumn(int Index);
  void AddBar(TdxBar* ABar);
  void RemoveBar(TdxBar* ABar, bool FreeIfEmpty);
  TdxDockCol* GetCol(int Index) const;
  int GetColCount() const { return int(FCols.size()); }
  int IndexOfControl(const TdxBarControl* AControl) const;
  int BarCount() const { return int(FBars.size()); }
  TdxBar* Bars(int Index) const { return FBars[size_t(Index)]; }
  void UpdateOneOnRow();
  bool HasDockedBar() const;

 private:
  TdxDockControl* FDockControl;
  std::vector<std::unique_ptr<TdxDockCol>> FCols;
  std::vector<TdxBar*> FBars;
};

class TdxDockControl : public TCustomControl {
  VAMIRE_CLASS(TdxDockControl, TCustomControl)
 public:
  // A placed dock control (dsNone until aligned).
  explicit TdxDockControl(TComponent* AOwner);
  // One of the four form-edge docks a manager's bars collection makes.
  TdxDockControl(TComponent* AOwner, TdxBarDockingStyle ADockingStyle, TdxBarManager* ABarManager);
  ~TdxDockControl() override;

  TdxBarManager* BarManager() const { return FBarManager; }
  void SetBarManager(TdxBarManager* Value);
  bool AllowDocking = true;
  TBitmap* BackgroundBitmap() const { return FBackgroundBitmap.get(); }
  // The background as last drawn, for the bars on the dock to copy their
  // share of; emptied whenever it would be drawn differently.
  TBitmap* BackgroundCache() const { return FBackgroundCache.get(); }
  void SetBackgroundBitmap(TBitmap* Value) { FBackgroundBitmap->Assign(Value); }
  TdxBarDockingStyle DockingStyle() const;
  bool IsHorizontal() const { return !IsVertical(); }
  bool IsVertical() const;
  bool IsOriginDock() const;
  bool IsFormEdgeDock() const { return FDockingStyle != dsNone; }
  bool BarHandleDestroying = false;

  // --- rows
  int GetRowCount() const { return int(FRows.size()); }
  TdxDockRow* Row(int Index) const;
  int IndexOfRow(const TdxDockRow* ARow) const;
  TdxDockRow* InsertRow(int Index);
  void RemoveRow(TdxDockRow* ARow);
  // The row holding the bar; null when it stands in none.
  TdxDockRow* RowOfBar(const TdxBar* ABar) const;
  // Every bar of the rows takes its row's index, without counting as a change.
  void GiveBarsTheirRows();
  TRect GetRowRect(int RowIndex);
  // The span across the dock of zone 0, 1 or 2 (`Part`) of a row (-1: before the first row).
  void GetRowZone(int RowIndex, int Part, int& Low, int& High);
  int GetRowAtPoint(const TPoint& ScreenPoint, bool& NewRow);
  int GetColumnIndex(int RowIndex, const TPoint& ScreenPoint);
  void SnapPointToRow(int RowIndex, bool NewRow, TPoint& ScreenPoint);
  TRect GetDockingZoneRect();
  // Finds the row and column of a toolbar; false when it is not docked here.
  bool FindColumn(const TdxBarControl* AControl, int& RowIndex, int& ColIndex) const;

  // --- toolbars
  void InsertBarControl(TdxBarControl* AControl, const TPoint& ScreenPoint, bool MoveNow);
  void RemoveBarControl(TdxBarControl* AControl, TdxDockCol* AColumn, bool Realign);
  void MoveBarControl(TdxBarControl* AControl, const TPoint& ScreenPoint);
  void UpdateColumnPositions();
  void UpdateFrame();
  void Realign();
  void RealignBars();
  void BackgroundChanged();

  // --- virtual operations
  virtual void BarManagerChanged() { ClearBackgroundCache(); }
  virtual void CalcLayout();
  virtual void CalcRowLayout(int RowIndex, int Length);
  virtual bool CanDockBar(TdxBar*) { return AllowDocking; }
  virtual void UpdateColor();
  virtual int GetRowsSize();
  virtual bool EffectiveSunkenBorder() const;
  virtual bool UsesBarRow() { return true; }
  virtual void UpdateSize();
  virtual TdxBarPainter* GetPainter();
  // The check list of the manager's closable bars, drawn by this dock's painter.
  virtual void ShowToolbarsPopup();
  virtual void FillBackground(HDC DC, const TRect& R, TColor AColor, HBRUSH ABrush, const TRect& OriginRect);
  // What the painter is told of this dock for one filling.
  TdxBarDockPaintInfo PaintInfo();
  virtual bool HasBackgroundImage() { return !FBackgroundBitmap->Empty(); }
  bool IsDesigning() const { return ComponentState().Contains(csDesigning); }
  virtual bool HasCustomBackground();
  virtual void RepaintBars();
  virtual void ClearBackgroundCache();
  virtual void UpdateDoubleBuffered() { SetDoubleBuffered(HasCustomBackground()); }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void Paint() override {}
  virtual void WMSize(TMessage& Message);
  virtual void WMNCPaint(TMessage& Message);
  TdxBarDockingStyle FDockingStyle = dsNone;

 private:
  void Init();
  void BackgroundBitmapChanged(TObject*) { BackgroundChanged(); }
  TdxBars* GetBars() const;
  std::unique_ptr<TBitmap> FBackgroundBitmap, FBackgroundCache;
  TdxBarManager* FBarManager = nullptr;
  std::vector<std::unique_ptr<TdxDockRow>> FRows;
};

enum TdxBarDockAlign { dalNone, dalTop, dalBottom, dalLeft, dalRight };
VAMIRE_ENUM_NAMES(TdxBarDockAlign, L"dalNone", L"dalTop", L"dalBottom", L"dalLeft", L"dalRight")

// The dock control a form places itself.
class TdxBarDockControl : public TdxDockControl {
  VAMIRE_CLASS(TdxBarDockControl, TdxDockControl)
 public:
  explicit TdxBarDockControl(TComponent* AOwner);
  TdxBarDockAlign DockAlign() const { return FDockAlign; }
  void SetDockAlign(TdxBarDockAlign Value);
  bool AllowZeroSizeInDesignTime() const { return FAllowZeroSizeInDesignTime; }
  void SetAllowZeroSizeInDesignTime(bool Value);
  bool SunkenBorder() const { return EffectiveSunkenBorder(); }
  void SetSunkenBorder(bool Value);
  bool UseOwnSunkenBorder() const { return FUseOwnSunkenBorder; }
  void SetUseOwnSunkenBorder(bool Value);
  bool UseOwnColor() const { return FUseOwnColor; }
  void SetUseOwnColor(bool Value);
  // Colours set on the dock itself (not while loading) make it keep its own colour.
  void SetOwnColor(TColor Value);
  void SetOwnParentColor(bool Value);
  bool IsOwnColorStored() const { return FUseOwnColor && !ParentColor(); }
  virtual bool AllowsLayoutDetach() { return true; }

  void BarManagerChanged() override;
  bool CanDockBar(TdxBar* ABar) override;
  void UpdateColor() override;
  int GetRowsSize() override;
  bool EffectiveSunkenBorder() const override;

 protected:
  void WMSize(TMessage& Message) override;
  void Paint() override;

 private:
  int EmptySize() const;
  TdxBarDockAlign FDockAlign = dalTop;
  bool FAllowZeroSizeInDesignTime = false, FOwnSunkenBorder = false, FUseOwnColor = false,
       FUseOwnSunkenBorder = false;
};

// --- The toolbar ---------------------------------------------------------------------------
// The mark's fades: the painter renders its normal and hot look.
class TdxBarControlMarkFadingHelper : public TdxFadingObjectHelper {
  VAMIRE_CLASS(TdxBarControlMarkFadingHelper, TdxFadingObjectHelper)
 public:
  explicit TdxBarControlMarkFadingHelper(TdxBarControl* AOwner) : FOwner(AOwner) {}
  // The toolbar fades, shows its mark and the mark is not dropped down.
  bool CanFade() override;
  void FaderInvalidate() override;
  void PrepareFadingImages(std::unique_ptr<TBitmap>& ANormal, std::unique_ptr<TBitmap>& AHot, int&, int&, int&,
                           int&) override;

 private:
  TdxBarControl* FOwner;
};

// One MDI button's fades (0 minimize, 1 restore, 2 close): its normal and hot look.
class TdxBarControlMDIButtonFadingHelper : public TdxFadingObjectHelper {
  VAMIRE_CLASS(TdxBarControlMDIButtonFadingHelper, TdxFadingObjectHelper)
 public:
  TdxBarControlMDIButtonFadingHelper(TdxBarControl* AOwner, int AIndex) : FOwner(AOwner), FIndex(AIndex) {}
  // The toolbar fades and shows its MDI buttons.
  bool CanFade() override;
  void FaderInvalidate() override;
  void PrepareFadingImages(std::unique_ptr<TBitmap>& ANormal, std::unique_ptr<TBitmap>& AHot, int&, int&, int&,
                           int&) override;

 private:
  TdxBarControl* FOwner;
  int FIndex;
};

class TdxBarControlViewInfo : public TCustomdxBarControlViewInfo {
  VAMIRE_CLASS(TdxBarControlViewInfo, TCustomdxBarControlViewInfo)
 public:
  using TCustomdxBarControlViewInfo::TCustomdxBarControlViewInfo;
  void RebuildList() override;
  void AddSeparatorFor(TdxBarItemLink* ALink);
};

class TdxBarControl : public TCustomdxBarControl {
  VAMIRE_CLASS(TdxBarControl, TCustomdxBarControl)
 public:
  TdxBarControl(TComponent* AOwner, TdxBar* ABar);
  ~TdxBarControl() override;
  TdxBar* Bar() const { return FBar; }
  // The toolbar's own hit code of the last WM_NCHITTEST: 0 none, 1 client, 2 grip
  // or caption, 10 to 15 the sizing edges (HTLEFT to HTBOTTOM), 17 size grip, 20 close button,
  // 21 a caption button.
  int HitTestCode() const { return FHitTest; }
  // A double click on the grip: a docked bar floats, a floating one docks where it was
  // docked last (a bar never docked: the form's top edge, in a row of its own at its end),
  // each only when the bar and the manager's OnDocking let it dock there.
  void ToggleDocking();
  // A status bar's size grip in window coordinates (empty without one).
  TRect GetSizeGripRect();
  void UpdateAlphaBlend() override;
  TdxDockControl* GetDockControl() const { return static_cast<TdxDockControl*>(DockControl()); }
  bool Truncated = false;
  int MinSize = 0, MaxSize = 0;
  int NewLeft = 0, NewTop = 0, NewWidth = 0, NewHeight = 0;
  bool IsInternalLocked() const { return FInternalLock > 0; }
  void IncInternalLock() { ++FInternalLock; }
  void DecInternalLock() {
    if (FInternalLock > 0) --FInternalLock;
  }
  bool IsHorizontalDocked() const { return DockingStyle() == dsTop || DockingStyle() == dsBottom; }

  // --- overrides of the base
  int GetKind() override { return 0; }
  TClass GetViewInfoClass() override { return TdxBarControlViewInfo::StaticClass(); }
  int GetBeginGroupSize() override;
  bool IsMainMenu() override { return FBar && FBar->IsMainMenu(); }
  bool IsStatusBar() override { return FBar && FBar->IsStatusBar(); }
  void RepaintItemControl(TdxBarItemControl* AControl) override;
  void SetMarkState(int AState) override;
  // Also while the quick-customization pop-up of another toolbar is open, when
  // this toolbar lets such a pop-up block it, and for a docked toolbar of a
  // form that is not active while the active window lies outside the
  // manager's form.
  bool IsMouseIgnored() override;
  // The nearest form that holds the toolbar's dock control, else the manager's.
  virtual TCustomForm* GetOwnerForm();
  // Whether an open quick-customization pop-up that is not this toolbar's and
  // not opened from it makes this toolbar ignore the mouse.
  virtual bool BlocksOtherBars() { return true; }
  void UpdateFont() override;
  // The bar's font on the window, then CM_FONTCHANGED: the toolbar measures
  // itself again, rebuilds and takes the size the new font gives it.
  void ApplyBarFont();
  // A change of style leaves no truncation of the old row behind.
  void SetDockingStyle(TdxBarDockingStyle Value) override;
  // The bar's caption becomes the window's text and the floating caption is drawn again.
  void UpdateCaption();
  void Hide() override;
  void DrawNonClientWithPainter(HDC DC, const TRect& R, int Flag, TColor Color, HBRUSH Brush) override;
  void CalcLayout() override;
  void CalcMetrics() override;
  void CalcLinksLayout() override;
  void AfterRebuild(bool ItemsChanged) override;
  bool TakesRestSpace(TdxBarItemControlViewInfo* AViewInfo) override;
  bool IsVertical() override { return DockingStyle() == dsLeft || DockingStyle() == dsRight; }
  bool IsRotated() override { return IsVertical() && FBar && FBar->RotateWhenVertical(); }
  bool HasMark() override;
  // Its painter draws fading frames and a fader exists.
  bool CanFade() override;
  // Also while customizing at run time when the bar allows customizing.
  bool AllowsItemCustomizing() override;
  HBRUSH GetToolbarBrush() override;
  void GetItemRect(TdxBarItemControl* AControl, bool Clip, TRect& R) override;
  void PaintNonClient(HDC DC) override;
  bool HasNonClientArea() override;
  void SetIsActive(bool Value) override;
  void PressItemControl(TdxBarItemControl* AControl) override;
  void TakeFocus(TdxBarItemControl* AControl) override;
  void LoseFocus() override;
  void DoKeyDown(uint16_t& Key) override;
  void SelectOrCloseByEscape(TdxBarItemControl* AControl) override;
  void MouseLeave() override;
  // A docked bar counts only where its dock shows it.
  TRect MouseTrackingArea() override;
  TPersistent* GetSelectableObject() override { return FBar; }
  // Also the bar's or the manager's bar background picture.
  bool HasBackgroundImage() override;
  // Also a bar colour of its own, or a background picture.
  bool HasCustomBackground() override;
  // Every look frames the bar but a floating one of the flat look.
  bool IsFramedLook() override;
  // Outside customizing a right click offers the manager's closable bars.
  void ShowContextMenu(const TPoint& P) override;
  // Docked under any look but the standard one: the rebuild message, handled once what runs now is done.
  void PostRebuild() override;

  // --- moving, docking and floating (dxBar_move.cpp)
  // False only when the bar and its manager together refuse every docking style, floating included.
  bool CanMove();
  bool Moving() const { return FMoving; }
  void SetMoving(bool Value);
  // While moving: the docked and the floating window, one of them the toolbar's
  // current one, the other kept hidden for the next change of shape.
  HWND KeptDockedWindow() const { return FKeptDocked; }
  HWND KeptFloatingWindow() const { return FKeptFloating; }
  // Moves the toolbar to a docking style and dock control (nil with a docked
  // style: the form edge of that style); the same object keeps serving the bar.
  void Redock(TdxBarDockingStyle AStyle, TdxDockControl* ADock);
  // Where the cursor is relative to the bar's top-left for a docking style, so
  // that it keeps its relative place on the bar when the shape changes.
  void GetGripOffset(TdxBarDockingStyle AStyle, TPoint& Offset);
  void StoreBarPosition();
  // Set while StoreBarPosition writes the place into the bar: the bar has nothing to move then.
  bool StoringPosition() const { return FStoringPosition; }
  void ApplyNewBounds();
  // The frame is measured again (SWP_FRAMECHANGED) and the toolbar rebuilds.
  void RefreshFrame();
  // After a change of painter: the metrics it gives, the frame, and item controls made anew.
  void UpdateStyleAndRebuild();
  // Refreshes the frame when the bar's size grip shows otherwise than the frame was measured for.
  void UpdateSizeGripFrame();
  int GetRowIndex();
  int GetColIndex();
  TdxDockCol* GetDockCol();
  // Per direction: X the cursor's offset from the window's left or top when
  // the move began, Y the window's width or height then.
  TPoint GripRatioX{}, GripRatioY{};
  // Where the move loop drags the docked bar from: the offset it recorded.
  TPoint MoveDragOffset{};
  // A press on the grip or caption: records where on the bar it was and runs the move loop.
  void StartMove();
  void SizeFormFromGrip(LPARAM APoint);
  void WindowPosChanged(TMessage& Message) override;
  // The work areas of the monitors in order, and the one at a point; tests put their own.
  static std::function<std::vector<TRect>()> MonitorWorkAreas;
  static std::function<TRect(const TPoint&)> WorkAreaAtPoint;

  // --- the mark (dxBar_mark.cpp)
  virtual bool AllowsQuickCustomizing() { return FBar && FBar->AllowQuickCustomizing(); }
  bool CanDrawMark();
  TRect GetMarkBounds();
  void DrawMark(HDC DC);
  void RedrawMark();
  void ToggleMark();
  void GetMarkHint(String& Text);
  // A copy of every visible link that does not show, in link order; each copy remembers its link.
  void FillQuickPopupLinks(TdxBarItemLinks* Links);
  // The links the quick customization lists, one per link of the bar (hidden ones too),
  // leaving out those whose item belongs to another manager.
  void GetQuickCustomizeLinks(std::vector<TdxBarItemLink*>& Links);
  // Whether the quick customization offers "&Reset Toolbar": the manager and the bar both allow it.
  bool ShowsResetToolbarItem();
  void ResetBar();
  // "&Add or Remove Buttons" at the end of the mark's pop-up; its menu is filled
  // each time it opens (PopulateQuickCustomizeMenu).
  void AddQuickCustomizeItem(TdxBarItemLinks* Links);
  void PopulateQuickCustomizeMenu(TdxBarItemLinks* Links);
  // One check row per link GetQuickCustomizeLinks lists.
  void FillQuickCustomizeLinks(TdxBarItemLinks* Links);
  // The quick-customization pop-up the mark opened (kept until the mark leaves state 2).
  TdxBarQuickControl* QuickPopup() const { return FQuickPopup; }
  // The more-buttons hint timer of a floating bar (id 1, 50 ms); 0 when stopped.
  UINT_PTR MarkHintTimer() const { return FMarkHintTimer; }
  void MarkHintTimerTick();

  // --- pop-up toolbars
  // A toolbar standing for ABar inside a pop-up opened from AParentBarControl.
  static TdxBarControl* CreatePopup(TdxBarControl* AParentBarControl, TdxBar* ABar);
  TdxBar* PopupBar() const { return FPopupBar; }
  bool IsPopupWindow() override { return FTemporaryBar != nullptr; }
  // Every pop-up toolbar heads a chain, the quick-customization pop-up too.
  bool IsPopupToolbarChain() override { return IsPopupWindow(); }
  // Not inside an editor's pop-up window (then the window there keeps the activation).
  bool IsOutsideEditorPopup() { return !FindHostPopupWindow(this, true); }
  void ShowAt(const TRect& R) { ShowAsPopupAt(R, 1); }
  void ShowAsPopupAt(const TRect& R, int Kind);
  virtual void GetPopupSize(TSize& Size) { Size = TSize{0, 0}; }
  void GetParentMarkScreenRect(TRect& R);
  void ResetParentMark();

  // --- MDI buttons (the child's state comes from the manager's MDI tracking)
  // The manager's maximized MDI child, null while none is.
  HWND MaximizedMDIChild();
  bool HasMDIButtons();
  bool ShowsMDIButtons();
  int MDIButtonWidth() const { return FMDIButtonWidth; }
  int MDIButtonHeight() const { return FMDIButtonHeight; }
  int GetMDIButtonsWidth();
  int GetMDIButtonsHeight();
  TRect GetMDIButtonRect(int Index);
  int MDIButtonsAcrossInLastRow(int BandStart, int BandEnd, int AcrossSize);
  bool IsMDIButtonEnabled(int Index, UINT Mask);
  // Draws the shown buttons of Set (bit 0 minimize, 1 restore, 2 close); with
  // Exclude their rectangles leave the clip region.
  void DrawMDIButtons(HDC DC, unsigned Set, bool Exclude);
  void RedrawMDIButtons();
  // The shown MDI button at a client point, -1 for none.
  int MDIButtonAt(const TPoint& P);
  // 0 normal, 1 disabled, 2 hot, 3 pressed with the mouse off it, 4 pressed under the mouse.
  int MDIButtonState(int Index);
  // The manager's flat close button on a main menu.
  bool FlatMDICloseButton();

  // --- fading of the mark and the MDI buttons
  TdxBarControlMarkFadingHelper* MarkFadingHelper() const { return FMarkFadingHelper.get(); }
  TdxBarControlMDIButtonFadingHelper* MDIButtonFadingHelper(int Index) const {
    return FMDIButtonFadingHelpers[Index].get();
  }

  // The system metrics the MDI buttons are sized from; tests put their own.
  static std::function<int(int)> SystemMetric;

  // --- caption buttons of a floating bar (dxBar_captionbuttons.cpp)
  // The bar's (the pop-up bar's for a pop-up toolbar); null without a bar.
  TdxBarCaptionButtons* GetCaptionButtons();
  bool HasCaptionButtons();
  // Lays the buttons out in the caption, the first nearest the close button,
  // each in a square as high as the caption; a button that does not fit and
  // every button of a docked bar get the empty rectangle. Answers the left of
  // the laid-out buttons. A pop-up toolbar clicks its pop-up bar's buttons but
  // never lays them out: they belong to that bar's own caption.
  int UpdateCaptionButtons();
  // The buttons' hot or pressed look for a point in window coordinates.
  void UpdateCaptionButtonStates(const TPoint& WindowPoint, bool Pressed);
  void CaptionButtonClick(int Index);

  // --- close button of a floating bar
  TRect GetCloseButtonRect();
  int CloseButtonState() const { return FCloseButtonState; }
  void SetCloseButtonState(int State);

  // --- toolbar operations
  virtual bool CanHideFirstItem() { return false; }
  virtual bool IsMultiLine() { return DockingStyle() == dsNone || (FBar && FBar->MultiLine()); }
  virtual int GetMinWidth(TdxBarDockingStyle AStyle) { return MinExtent(AStyle, true); }
  virtual int GetMinHeight(TdxBarDockingStyle AStyle) { return MinExtent(AStyle, false); }
  int GetMaxWidth(TdxBarDockingStyle AStyle) { return MaxExtent(AStyle, true); }
  int GetMaxHeight(TdxBarDockingStyle AStyle) { return MaxExtent(AStyle, false); }
  virtual bool AllowsCloseButton() { return true; }
  virtual bool HasCloseButton();
  virtual void CalcSizeForWidth(TdxBarDockingStyle AStyle, int Width, TSize& Size);
  void CalcSizeForHeight(TdxBarDockingStyle AStyle, int Height, TSize& Size);
  void CalcWrapLayout(bool ReserveMark, int Length, TSize& Size);
  void CalcSizeForDockingStyle(TdxBarDockingStyle AStyle, TSize& Size);
  virtual void DrawSeparator(const TRect& R, bool Vertical);
  virtual void PaintBar();
  virtual void DrawBackground();
  void FillBackgroundPart(HDC DC, const TRect& R) override;
  // FillPaintInfo in client coordinates.
  void FillClientPaintInfo(TdxBarControlPaintInfo& Info);
  virtual void DrawNonClientArea(HDC DC);
  void DrawSeparators();
  // The bar's border sizes for a docking style (left, top, right, bottom); a
  // floating window counts its caption (a window that shows none answers without it).
  virtual TRect BarBorders(TdxBarDockingStyle AStyle);
  // What the painter needs to draw this toolbar now.
  void FillPaintInfo(TdxBarControlPaintInfo& Info);
  // Whether an item control starts a new row in the wrapped layout.
  bool StartsNewRow(const TdxBarItemControl* AControl) const;
  // The links' item controls, made when missing.
  void EnsureItemControls();
  // Lays the links out again for the current size and lists what shows (the controls stay).
  void RecalcViewInfo();
  // While a dock row lays out, each item control is measured once: its size
  // does not change meanwhile and measuring text costs.
  void BeginSizeCache() { ++FSizeCacheDepth; }
  void EndSizeCache() {
    if (FSizeCacheDepth > 0 && --FSizeCacheDepth == 0) FSizeCache.clear();
  }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
  // A floating toolbar shown when its window is made again alone shows with the new one.
  void CreateWnd() override;
  void DestroyWnd() override;
  // The toolbar lets go of its bar (the bar forgets it too) and answers it: a
  // bar freed before this destructor runs must not be read by it.
  TdxBar* ReleaseBar();

 private:
  // The "Add or Remove Buttons" menu opens: its rows are made again.
  void QuickCustomizeMenuPopup(TObject* Sender);
  // The MDI buttons' mouse: true when the message was theirs.
  bool MDIButtonsMouse(TMessage& Message);
  void MDIButtonsMouseLeave();
  // While PaintBar runs, the client paint info it took once: every item's
  // background asks for it, and nothing the paint does moves or restyles the bar.
  const TdxBarControlPaintInfo* FPaintingClientInfo = nullptr;
  // The MDI buttons' length along (AWidth) or across the bar when they are shown, else 0.
  int MDIButtonsExtent(bool AWidth);
  // Quiet: the toolbar goes, nothing is drawn.
  void ReleaseMDIButtons(bool Click, bool Quiet = false);
  // The hot MDI button changes from AOldHot to ANewHot (-1 for none): the one fades out, the other in.
  void FadeMDIButtons(int AOldHot, int ANewHot);
  void ResetBarClick(TObject* Sender);
  TSize ItemSize(TdxBarItemControl* AControl);
  int FSizeCacheDepth = 0;
  std::map<const TdxBarItemControl*, TSize> FSizeCache;
  int MinExtent(TdxBarDockingStyle AStyle, bool AWidth);
  int MaxExtent(TdxBarDockingStyle AStyle, bool AWidth);
  int ItemLength(TdxBarItemControl* AControl, bool Vertical);
  int ItemThickness(TdxBarItemControl* AControl, bool Vertical);
  TdxBar* FBar;
  int FHitTest = 0;
  void WMNCHitTest(TMessage& Message);
  void WMSizing(TMessage& Message);
  void WMWindowPosChanging(TMessage& Message);
  void WMGetMinMaxInfo(TMessage& Message);
  void CloseButtonLoop();
  // Follows a pressed part of the caption with the mouse captured: AOver tells
  // whether a point (window coordinates) is on the part, AFollow shows the part
  // as the mouse goes on or off it. True when the button came up on the part;
  // false after a release elsewhere, a lost capture or the quit message (posted
  // again). AAlive turns false when the control went meanwhile.
  bool TrackCaptionPress(const std::function<bool(const TPoint&)>& AOver,
                         const std::function<void(bool Over, const TPoint&)>& AFollow, bool& AAlive);
  // Pressed, the caption button follows the mouse; released over it, it is clicked.
  void CaptionButtonLoop(int Index);
  void DrawCloseButton(HDC DC);
  // A floating bar's caption in window coordinates.
  TRect FloatingCaptionRect();
  // Makes the mark hot under the mouse (a point in window coordinates); true when over it.
  bool TrackMark(const TPoint& WindowPoint);
  bool FMoving = false;
  bool FStoringPosition = false;
  // Whether the frame was last sized with the bar's size grip.
  bool FHasSizeGrip = false;
  HWND FKeptDocked = nullptr, FKeptFloating = nullptr;
  // Makes the window kept for the current docking style the toolbar's again.
  void TakeBackKeptWindow();
  int FCloseButtonState = 0;
  int FMDIButtonWidth = 0, FMDIButtonHeight = 0;
  UINT_PTR FMarkHintTimer = 0;
  TdxBarQuickControl* FQuickPopup = nullptr;
  std::unique_ptr<TdxBarControlMarkFadingHelper> FMarkFadingHelper;
  std::unique_ptr<TdxBarControlMDIButtonFadingHelper> FMDIButtonFadingHelpers[3];
  friend class TdxBarControlMarkFadingHelper;
  // Where the mark is drawn on the bar's device context, and what the painter needs for it;
  // false when no mark is drawn.
  bool MarkPaintParams(TdxBarControlPaintInfo& Info, TRect& R);
  TdxBar* FPopupBar = nullptr;
  TdxBar* FTemporaryBar = nullptr;
  int FInternalLock = 0;
  int FFontChanges = 0;  // CM_FONTCHANGED heard
  bool FShowsAgain = false;  // its window is made again while it shows floating
  void CMFontChanged(TMessage& Message);
  void WMDestroy(TMessage& Message);
  HWND FFocusedBeforeFocus = nullptr;
  // The manager's focused toolbar before this one took the focus (reads null once it is gone).
  TcxObjectLink* FPreviousFocused = nullptr;
  std::vector<const TdxBarItemControl*> FNewRowControls;
};

// The manager's side of its docks: realign them all, give every bar of a
// loaded form its window, and free bar windows and form-edge docks before the
// manager goes.
void dxBarRealignDocks(TdxBarManager* AManager);
// Takes a bar that goes out of every row of the manager's docks.
void dxBarRemoveBarFromDocks(TdxBarManager* AManager, TdxBar* ABar);
void dxBarShowLoadedBars(TdxBarManager* AManager);
void dxBarFreeScreenParts(TdxBarManager* AManager);
// The manager's form-edge dock of a docking style, made when missing.
TdxDockControl* dxBarEdgeDock(TdxBarManager* AManager, TdxBarDockingStyle AStyle);

// Where a pop-up toolbar of Size opens for an owner rectangle R (screen): beside a
// vertical parent right of R (left of it when the work area ends), else below R,
// right-aligned for Kind 0 and left-aligned otherwise (above R when the area ends).
TPoint dxBarPlacePopupToolbar(const TRect& R, const TSize& Size, bool VerticalParent, int Kind,
                              const TRect& WorkArea);
// Keeps a floating bar's new bounds R reachable: unchanged when they meet a work area;
// otherwise moved into the area at the cursor along each side they lie beyond.
bool dxBarKeepOnWorkArea(TRect& R, const std::vector<TRect>& WorkAreas, const TRect& CursorArea);
