// Menus of the bar library: the pop-up window of every drop-down menu (placed
// against the monitor's work area, scrolled with arrows, opened with an
// animation), the sub-items whose links it shows, and pop-up menus shown at a
// point with their own message loop.
#pragma once

#include <atomic>

#include "Threads.h"

#include "dxBarItemControls_win.h"

class TdxBarSubMenuControl;
class TdxBarSubItemControl;
class TdxBarAnimationThread;

// --- Placement against the work area -------------------------------------------------------
// Where a menu of size (W, H) requested at (Left, Top) goes on a work area. An
// owner width (a menu row the menu drops from at its right) or height (a
// toolbar button it drops from below) lets the menu flip to the owner's other
// side; a menu at a point (both 0) flips around the point.
struct TdxBarMenuPlacement {
  TRect Bounds{};
  bool FlipsLeft = false, FlipsUp = false;
};
TdxBarMenuPlacement dxBarPlaceMenu(const TRect& WorkArea, int Left, int Top, int W, int H, int OwnerItemWidth,
                                   int OwnerItemHeight, bool CutsWidthToWorkArea);

// The work area the menus are placed on, for a screen point; a test gives its own.
using TdxBarWorkAreaFunc = TRect (*)(const TPoint&);
TdxBarWorkAreaFunc SetdxBarMenuWorkAreaFunc(TdxBarWorkAreaFunc Func);  // null: the monitor's
TRect dxBarMenuWorkArea(const TPoint& P);

// maRandom draws 0..99 from this source (a test seeds its own): 0..32 unfold,
// 33..65 slide, 66..99 fade.
using TdxBarRandomFunc = int (*)(int Range);
TdxBarRandomFunc SetdxBarMenuRandomFunc(TdxBarRandomFunc Func);  // null: the runtime's Random
TdxBarMenuAnimations dxBarAnimationOfDraw(int Value);

// The light background of rows shown only by expansion: each part of the
// button face 20 brighter, at most 255.
COLORREF dxBarNonRecentColor(COLORREF Face);
// The screen's bits per pixel the menus' brushes are made for; a test gives its own.
using TdxBarColorDepthFunc = int (*)();
TdxBarColorDepthFunc SetdxBarMenuColorDepthFunc(TdxBarColorDepthFunc Func);
constexpr UINT_PTR dxBarHotMarkTimerId = 2, dxBarExpandTimerId = 3;
constexpr UINT dxBarExpandDelay = 4000;

// The detach caption's height for a text height of "Qq": half of it, made odd.
inline int dxBarDetachCaptionHeight(int TextHeight) {
  const int h = TextHeight / 2;
  return h % 2 == 0 ? h + 1 : h;
}

// --- Animation arithmetic ------------------------------------------------------------------
struct TdxBarAnimationRecord {
  TdxBarMenuAnimations Kind = maUnfold;
  bool GrowsLeft = false, GrowsUp = false;
  int FinalLeft = 0, FinalTop = 0, FinalClientWidth = 0, FinalClientHeight = 0;
  int FrameExtraWidth = 0, FrameExtraHeight = 0;
  int SideOffset = 0, Travel = 0, StepSize = 8;
  TRect ShownRect{};
};
// Kind, final client size and growth directions in, side offset, travel, step and first shown rectangle out.
void dxBarSetUpAnimation(TdxBarAnimationRecord& R);
inline int dxBarAnimationFrameCount(const TdxBarAnimationRecord& R) { return R.StepSize ? R.Travel / R.StepSize : 0; }
// The client size frame I (from 1) shows.
TSize dxBarAnimationFrameSize(const TdxBarAnimationRecord& R, int Frame);
// The window rectangle of a frame: the edge opposite to the growth stays put.
TRect dxBarAnimationFrameBounds(const TdxBarAnimationRecord& R, int Frame);

// The one worker thread of the library: it grows the menu window frame by frame
// and copies strips of the menu drawn once into a memory DC; the GUI thread
// shows the final bounds when it ends.
class TdxBarAnimationThread : public TThread {
  VAMIRE_CLASS(TdxBarAnimationThread, TThread)
 public:
  using TCreateArg = TdxBarSubMenuControl;
 public:
  TdxBarAnimationThread(TdxBarSubMenuControl* AMenu, const TdxBarAnimationRecord& ARecord);
  ~TdxBarAnimationThread() override;
  std::atomic<bool> ShowFinalFrame{true};
  std::atomic<bool> FramesDone{false};
  std::atomic<int> FramesDrawn{0};
  const TdxBarAnimationRecord& Record() const { return FRecord; }

 protected:
  void Execute() override;
  void DoTerminate() override;

 private:
  void DrawFrame(int Frame);
  void Finish();
  TdxBarAnimationRecord FRecord;
  HWND FWindow;
  TcxObjectLink* FMenuLink;
  HDC FMemoryDC = nullptr;
  HGDIOBJ FPreviousBitmap = nullptr;
};

// --- The sub-menu control ------------------------------------------------------------------
class TdxBarSubMenuControlViewInfo : public TCustomdxBarControlViewInfo {
  VAMIRE_CLASS(TdxBarSubMenuControlViewInfo, TCustomdxBarControlViewInfo)
 public:
  using TCustomdxBarControlViewInfo::TCustomdxBarControlViewInfo;
  void RebuildList() override;
};

constexpr UINT_PTR dxBarScrollTimerId = 1;

class TdxBarSubMenuControl : public TCustomdxBarControl {
  VAMIRE_CLASS(TdxBarSubMenuControl, TCustomdxBarControl)
 public:
  explicit TdxBarSubMenuControl(TComponent* AOwner);
  ~TdxBarSubMenuControl() override;

  // Set by the opener before ShowAnimated.
  int OwnerItemWidth = 0, OwnerItemHeight = 0;
  HWND HostWindow = nullptr;
  bool AnimateOpening = false;
  TNotifyEvent CloseUpHandler, PopupHandler;
  TdxBarSubItemControl* OpenerSubItem = nullptr;
  // The edge this menu shares with the toolbar button that opened it, in window coordinates.
  TRect OwnerLinkRect(const TPoint& WindowOrigin, const TRect& Bounds);
  TdxBarButtonControl* OpenerButton = nullptr;

  void ShowAnimated();
  void StopAnimation(bool ShowFinalFrame);
  TdxBarAnimationThread* RunningAnimation() const { return FRunningAnimation; }
  TdxBarMenuAnimations OpeningAnimation() const { return FOpeningAnimation; }
  int FirstRowIndex() const { return FFirstRowIndex; }
  void SetFirstRowIndex(int Index);
  bool TopArrowShown() const { return FFirstRowIndex > 0; }
  bool BottomArrowShown();
  TRect TopArrowRect();
  TRect BottomArrowRect();
  bool FlipsLeft() const { return FPlacement.FlipsLeft; }
  bool FlipsUp() const { return FPlacement.FlipsUp; }
  bool ScrollTimerRunning() const { return FScrollTimer; }
  int AnchorLeft() const { return FAnchorLeft; }
  int AnchorTop() const { return FAnchorTop; }
  // The detach caption's height: half the "Qq" text height, made odd.
  int DetachCaptionHeight();
  // One scroll step, as the scroll timer's tick does it.
  void ScrollTick();

  // --- Recent items and expansion (dxBar_menurecent.cpp)
  bool HasMark() override;
  void SetMarkState(int AState) override;
  void SelectAndClick(TdxBarItemControl* AControl, bool NoClick) override;
  TRect MarkRect();
  // The running expand timer's identifier (2 or 3), 0 when none.
  UINT_PTR DelayedExpandTimer() const { return FDelayedExpandTimer; }
  // What the expand timer's tick does.
  void ExpandTimerTick(UINT_PTR Id);
  bool Reexpanding() const { return FReexpanding; }
  HBRUSH NonRecentBrush() const { return FNonRecentBrush; }
  // --- Tear-off (dxBar_menurecent.cpp)
  // The detach caption in client coordinates (above the client area).
  TRect DetachCaptionRect();
  bool DetachCaptionHot() const { return FDetachCaptionHot; }
  // Drags the menu off as its sub-item's floating toolbar; returns when the
  // button goes up, Escape is pressed or the cursor comes back.
  void DetachDrag();
  HPALETTE NonRecentPalette() const { return FNonRecentPalette; }
  void SetIsActive(bool Value) override;
  void PaintItemControl(TcxCanvas* ACanvas, TdxBarItemControl* AControl) override;

  // --- new virtual operations
  virtual void DrawBorder(HDC DC, const TRect& R);
  virtual bool GetRequestedSize(TSize&) { return false; }
  virtual bool IsContextMenuChain();
  virtual TSize GetContentSize();
  virtual bool CutsWidthToWorkArea() { return false; }
  virtual bool SelectsFirstOnOpen() { return true; }
  virtual UINT GetScrollInterval() { return 80; }
  virtual TSize GetNaturalSize();
  virtual void ShowMenuWindow();
  virtual void DrawAll();
  virtual TRect GetMargins(bool WithDetachCaption);
  virtual TRect GetItemsMargins();
  virtual bool ShowsDetachCaption();
  virtual int SideBandWidth();
  int CheckColumnWidth() override;
  // What a paint of the client area may touch, the items rectangle being computed.
  virtual TRect GetPaintClipRect(const TdxBarControlPaintInfo& Info);

  // --- answers to the base
  int GetKind() override { return 2; }
  TClass GetViewInfoClass() override { return TdxBarSubMenuControlViewInfo::StaticClass(); }
  int GetBeginGroupSize() override { return GetPainter()->MenuSeparatorHeight(); }
  int GetBeginGroupOffset(TdxBarItemLink* ALink) override;
  // Large rows are twice the text high, two and a half times with descriptions.
  int GetItemTextSize(TdxBarItemControl* AControl) override;
  bool IsMainMenu() override { return false; }
  bool IsStatusBar() override { return false; }
  void RepaintItemControl(TdxBarItemControl* AControl) override;
  void UpdateFont() override;
  // The parent bar's edit font, else that of a pop-up menu with a font of its own, else the manager's.
  TFont* GetEditFont() override;
  void Hide() override;
  void DrawNonClientWithPainter(HDC DC, const TRect& R, int Flag, TColor Color, HBRUSH Brush) override;
  void CalcLayout() override;
  void CalcMetrics() override;
  void CalcItemsRect() override;
  bool AllowsPartialLastItem(const TRect& R) override;
  void BeforeCalcItemRects() override;
  // Drops while the links are customized: a scroll arrow or the expand mark is no place to drop.
  void HitTestInsertion(const TPoint& P, TdxBarItemLink*& Link, bool& Vertical, bool& BeforeLink,
                        bool& AtSeparator) override;
  bool AllowsItemCustomizing() override;
  // A drag passing over the menu tracks its rows as the pointer would; scrolling stops the drop.
  void SimulateMouseMove(int X, int Y, bool& Continue) override;
  using TCustomdxBarControl::DoKeyDown;
  void DoKeyDown(uint16_t& Key) override;
  bool CanBeActive() override { return true; }
  bool IsInactive() override { return !(GetBehaviourFlags() & 0x0004); }
  bool IsFlatPainted() override { return false; }
  void MouseLeaveControl() override;
  void MouseMoveOn(TShiftState Shift, int X, int Y) override;
  void MouseDownOn(TMouseButton Button, TShiftState Shift, int X, int Y, bool InClient) override;
  void CloseUp() override;
  void SetSelectedControl(TdxBarItemControl* AControl) override;
  void MakeItemControlVisible(TdxBarItemControl* AControl) override;
  void AfterRebuild(bool ItemsChanged) override;
  void CreateItemControls() override;
  void DestroyItemControls() override;
  uint16_t GetBehaviourFlags() override;
  int GetItemDrawFlags() override { return 1; }
  bool IsPopupKind() override { return true; }
  bool IsPopupWindow() override { return true; }
  bool IsVerticalLayout() override { return true; }
  bool IsPopupToolbarChain() override;
  // A menu of a pop-up toolbar chain, or of a sub-item whose links the design-time
  // sub-menu editor holds, is never customized in place.
  bool IsCustomizing() override;
  bool IsShadowVisible() override { return !AnimateOpening && TCustomdxBarControl::IsShadowVisible(); }
  void PaintNonClient(HDC DC) override;
  void PaintItemControls() override;
  void FillBackgroundPart(HDC DC, const TRect& R) override;
  HBRUSH GetToolbarBrush() override;
  // The focus goes to the window the opener named, when it named one.
  void RestoreFocus() override;
  // The window with its frame (the detach caption's band left out).
  TRect MouseTrackingArea() override;
  void NotifyOwner(TObject* Value) override;
  void ShowContextMenu(const TPoint& P) override;
  // What the painter needs to draw this menu now.
  void FillPaintInfo(TdxBarControlPaintInfo& Info);
  // The pop-up menu's own picture when it has one, else the manager's for
  // menus; null when neither holds a picture.
  TBitmap* BackgroundPicture();
  bool HasBackgroundImage() override { return BackgroundPicture() != nullptr; }
  bool HasCustomBackground() override { return BackgroundPicture() != nullptr; }
  // Test hook: how many times the client area was painted.
  int ClientPaints() const { return FClientPaints; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WndProc(TMessage& Message) override;
  void Paint() override;

 private:
  // The window of the bar manager's owner form, when it has one.
  HWND ManagerFormWindow();
  friend class TdxBarAnimationThread;
  bool RecentMode();
  void SetRecentLimit();
  void MarkRecentRuns();
  void BuildNonRecentBrush();
  void DeleteNonRecentBrush();
  void StartExpandTimer(UINT_PTR Id, UINT Interval);
  void KillExpandTimer();
  bool CanStartExpandTimer();
  void Reexpand();
  bool HandleMarkKey(uint16_t Key);
  void DrawMark();
  void Place();
  void StartAnimation();
  void AnimationTerminated(TObject* Sender);
  void KillScrollTimer();
  bool PointOverArrow(const TPoint& P, bool Top);
  TPoint CursorInClient();
  int RowsFitting();
  void DrawArrows();
  int VisibleRowCount();

  TdxBarAnimationThread* FRunningAnimation = nullptr;
  TdxBarMenuAnimations FOpeningAnimation = maNone;
  int FAnchorLeft = 0, FAnchorTop = 0;
  int FFirstRowIndex = -1;
  bool FScrollTimer = false;
  bool FPlacing = false;
  TdxBarMenuPlacement FPlacement;
  TRect FFinalBounds{};
  int FClientPaints = 0;
  bool FReexpanding = false, FPaintingNonRecent = false, FDetachCaptionHot = false;
  void SetDetachCaptionHot(bool Value);
  UINT_PTR FDelayedExpandTimer = 0;
  HBRUSH FNonRecentBrush = nullptr;
  HPALETTE FNonRecentPalette = nullptr;
  TPoint FLastScrollPos{-1, -1};
};

// --- Sub-items -----------------------------------------------------------------------------
// The owner of a menu's side band: its width and its painting.
class IdxBarSubMenuOwner {
 public:
  virtual int SubMenuBarSize() = 0;
  virtual void PaintSubMenuBar(TCanvas* ACanvas, const TRect& R) = 0;

 protected:
  ~IdxBarSubMenuOwner() = default;
};

using TdxBarPaintSubMenuBarEvent = TMethod<void(TObject* Sender, TCanvas* Canvas, const TRect& R)>;

class TCustomdxBarSubItem : public TdxBarItem, public IdxBarLinksOwner, public IdxBarSubMenuOwner {
  VAMIRE_CLASS(TCustomdxBarSubItem, TdxBarItem)
 public:
  explicit TCustomdxBarSubItem(TComponent* AOwner);
  ~TCustomdxBarSubItem() override;
  void BeforeDestruction() override;

  int BarSize() const { return FBarSize; }
  void SetBarSize(int Value) { FBarSize = std::max(Value, 0); }
  bool Detachable = false;
  // Set while the design-time sub-menu items editor shows this item's links.
  bool InSubMenuItemsEditor = false;
  // The index of the bar the menu detaches onto; it follows that bar when
  // others move, and reads -1 once that bar is gone.
  int DetachingBar() const;
  void SetDetachingBar(int Value);
  TdxBarItemLinks* ItemLinks() const { return FItemLinks.get(); }
  void SetItemLinks(TdxBarItemLinks* Value) { FItemLinks->Assign(Value); }
  TdxBarItemOptions* ItemOptions() const { return FItemLinks->ItemOptions(); }
  void SetItemOptions(TdxBarItemOptions* Value) { FItemLinks->SetItemOptions(Value); }
  TNotifyEvent OnCloseUp, OnDetaching, OnPopup;
  TdxBarPaintSubMenuBarEvent OnPaintBar;

  virtual TdxBarSubMenuControl* CreateSubMenuControl();
  virtual void CloseUp();
  virtual void Popup();

  // IdxBarLinksOwner
  bool CanContainItem(TdxBarItem* AItem, String& AErrorText) override;
  TComponent* GetInstance() override { return this; }
  TdxBarItemLinks* GetItemLinks() override { return FItemLinks.get(); }
  // IdxBarSubMenuOwner
  int SubMenuBarSize() override { return FBarSize; }
  void PaintSubMenuBar(TCanvas* ACanvas, const TRect& R) override;

  void BarManagerChanged() override;
  bool IsClickable() override { return false; }
  TdxBarItemLinks* SubItemLinks() override { return FItemLinks.get(); }
  void BarFreeNotification(int AOperation, TdxBar* ABar) override;

 private:
  std::unique_ptr<TdxBarItemLinks> FItemLinks;
  int FBarSize = 0;
  TdxBar* FDetachingBar = nullptr;
};

class TdxBarSubItem : public TCustomdxBarSubItem {
  VAMIRE_CLASS(TdxBarSubItem, TCustomdxBarSubItem)
 public:
  using TCustomdxBarSubItem::TCustomdxBarSubItem;
  bool AllowCustomizing = true;
  bool CanMergeWith(TdxBarItem* AItem) override { return dynamic_cast<TdxBarSubItem*>(AItem) != nullptr; }
  String GetDefaultCaption() override;
};

class TdxBarSubItemControl : public TdxBarButtonLikeControl {
  VAMIRE_CLASS(TdxBarSubItemControl, TdxBarButtonLikeControl)
 public:
  using TdxBarButtonLikeControl::TdxBarButtonLikeControl;
  TCustomdxBarSubItem* SubItem() const { return dynamic_cast<TCustomdxBarSubItem*>(Item()); }
  // The open menu of this control (null while none is).
  TdxBarSubMenuControl* SubMenu() const;

  bool HasDropDownPart() override { return true; }
  // Its menu opens under a dragged link, to take the drop.
  bool AcceptsDrops() override { return true; }
  bool ClosesMenusOnClick() override { return false; }
  bool IsShowingDropDown() override { return SubMenu() != nullptr; }
  bool IsDropDownKey(uint16_t Key) override;
  TCustomdxBarControl* GetSubMenuControl() override { return SubMenu(); }
  TCustomdxBarControl* GetDroppedDownBarControl() override { return SubMenu(); }
  bool IsMainMenuItem() override { return Parent() && Parent()->IsMainMenu(); }
  int GetClassicContentParts() override;
  int GetExtraWidth() override { return InMenu() ? 0 : 0; }
  void FillPaintInfo(TdxBarItemPaintInfo& Info) override;
  void DrawContent(const TRect& R, int Flag) override;
  void ControlClick(bool ByMouse, wchar_t Key = 0) override;
  void DropDown(bool ByMouse) override;
  void CloseDropDown() override;

  // The point the menu opens at and the owner size it flips around.
  virtual void GetDropDownPoint(TPoint& P, int& OwnerWidth, int& OwnerHeight);
  virtual bool CanDropDown() { return true; }

 private:
  void MenuClosed(TObject* Sender);
};

// --- Container items -----------------------------------------------------------------------
// Items whose menu links are made each time a menu shows them: inlined into a
// menu that holds the item, or filling the item's own drop-down on a toolbar.
class TCustomdxBarContainerItem : public TCustomdxBarSubItem, public IdxBarContainerExpansion {
  VAMIRE_CLASS(TCustomdxBarContainerItem, TCustomdxBarSubItem)
 public:
  using TCustomdxBarSubItem::TCustomdxBarSubItem;
  TNotifyEvent OnGetData;
  int PopulationCount() const { return FPopulation; }
  bool IsFilling() const { return FFilling; }

  // Generates links into Links from Index on, each recorded in Generated;
  // each stands for AOriginal, the link that shows the item.
  void Fill(TdxBarItemLinks* Links, TObjectList* Generated, int Index, TdxBarItemLink* AOriginal = nullptr);
  virtual void FillLinks(TdxBarItemLinks* Links, TObjectList* Generated, int Index);
  virtual TdxBarItemLink* AddLink(TdxBarItemLinks* Links, TObjectList* Generated, TdxBarItem* AItem, int Index);
  // The menu closes: the links generated into Links go.
  virtual void EndFill(TdxBarItemLinks* Links, TObjectList* Generated);
  virtual void ClearItemList() { FClearing = false; }
  virtual bool FirstLinkBeginsGroup() { return true; }
  virtual bool CanReactToChanges() { return !FFilling; }
  bool IsShownAtRunTime() override { return bool(OnGetData); }
  TdxBarSubMenuControl* CreateSubMenuControl() override;

  // IdxBarContainerExpansion
  bool InsertExpandedLinks(TdxBarItemLinks* ALinks, int AIndex, TObjectList* AExpanded) override;
  void MarkExpandedListForClearing() override { FClearing = true; }
  void RemoveExpandedLinks(TdxBarItemLinks* ALinks, TObjectList* AExpanded) override;
  // The content changed: whether the item shows may have changed with it.
  void ContentChanged(TObject*);

 protected:
  bool FClearing = false;

 private:
  bool FFilling = false;
  int FPopulation = 0;
  TdxBarItemLink* FFillOriginal = nullptr;
};

// One button per line of a string list ("-" begins a group), numbered "&1 ".."&9 ", then "&A ".
class TdxBarListItem : public TCustomdxBarContainerItem {
  VAMIRE_CLASS(TdxBarListItem, TCustomdxBarContainerItem)
 public:
  explicit TdxBarListItem(TComponent* AOwner);
  ~TdxBarListItem() override;
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value) { FItemIndex = Value; }
  int DataIndex() const;
  void SetDataIndex(int Value);
  bool ShowCheck = false, ShowNumbers = true;
  // The generated buttons, in line order.
  int ButtonCount() const { return int(FButtons.size()); }
  TdxBarButton* Button(int Index) const { return FButtons[size_t(Index)]; }

  void FillLinks(TdxBarItemLinks* Links, TObjectList* Generated, int Index) override;
  void ClearItemList() override;
  bool IsShownAtRunTime() override { return bool(OnGetData) || FItems->Count() > 0; }
  void DoClick() override;
  virtual String GetLineHint(int) { return String(); }
  virtual String FormatDisplayText(const String& Text) { return Text; }
  virtual String GetDisplayText(int Index) { return FormatDisplayText(FItems->Strings(Index)); }

 protected:
  void AddButton(TdxBarButton* AButton);
  void FreeButtons();
  // What the list made and the form (or the manager) freed first.
  virtual void PartGone(TComponent* AComponent);
  // Watches the parts: they belong to the form, which tells its own
  // components nothing of one another.
  std::unique_ptr<TcxFreeNotificator> FPartWatch;

 private:
  void LineClick(TObject* Sender);
  TdxBarButton* LineButton(int AEntry, int ALine);
  void PartFreed(TComponent* AComponent) { PartGone(AComponent); }
  std::unique_ptr<TStringList> FItems;
  std::vector<TdxBarButton*> FButtons;
  int FItemIndex = -1;
};

// The links of another collection, inlined into the menu that shows the item.
class TdxBarContainerItem : public TCustomdxBarContainerItem {
  VAMIRE_CLASS(TdxBarContainerItem, TCustomdxBarContainerItem)
 public:
  explicit TdxBarContainerItem(TComponent* AOwner);
  void FillLinks(TdxBarItemLinks* Links, TObjectList* Generated, int Index) override;
  bool IsShownAtRunTime() override;
  bool CanMergeWith(TdxBarItem* AItem) override { return dynamic_cast<TdxBarContainerItem*>(AItem) != nullptr; }
  // Nor while the bar control that shows its links makes or frees their controls.
  bool CanReactToChanges() override;
};

// A line of an extra-pane list: what it shows, the file it names, its image.
class TdxBarExtraPaneLine : public TObject {
  VAMIRE_CLASS(TdxBarExtraPaneLine, TObject)
 public:
  String DisplayText, FileName;
  int ImageIndex = -1;
};
using TdxBarExtraPaneGetDisplayTextEvent = TMethod<void(TObject* Sender, int Index, String& Text)>;

// A list item for the application menu's pane: a heading label above its lines.
class TdxBarExtraPaneListItem : public TdxBarListItem {
  VAMIRE_CLASS(TdxBarExtraPaneListItem, TdxBarListItem)
 public:
  using TdxBarListItem::TdxBarListItem;
  ~TdxBarExtraPaneListItem() override;
  TdxBarExtraPaneGetDisplayTextEvent OnGetDisplayText;
  void FillLinks(TdxBarItemLinks* Links, TObjectList* Generated, int Index) override;
  bool IsShownAtRunTime() override { return TdxBarListItem::IsShownAtRunTime() || !Caption().empty(); }
  String GetDisplayText(int Index) override;
  String GetLineHint(int Index) override { return GetDisplayText(Index); }

 protected:
  void PartGone(TComponent* AComponent) override;

 private:
  TdxBarLabel* FHeading = nullptr;
};

class TdxBarContainerItemControl : public TdxBarSubItemControl {
  VAMIRE_CLASS(TdxBarContainerItemControl, TdxBarSubItemControl)
 public:
  using TdxBarSubItemControl::TdxBarSubItemControl;
  bool CanSelect() override;
  String Caption() override;
  void DropDown(bool ByMouse) override;
};

// The drop-down of a container item on a toolbar: its links are made as it opens.
class TContainerItemSubMenuControl : public TdxBarSubMenuControl {
  VAMIRE_CLASS(TContainerItemSubMenuControl, TdxBarSubMenuControl)
 public:
  TContainerItemSubMenuControl(TComponent* AOwner, TCustomdxBarContainerItem* AContainer);
  ~TContainerItemSubMenuControl() override;
  TCustomdxBarContainerItem* OwnerContainer() const { return FContainer; }
  void CreateItemControls() override;
  void DestroyItemControls() override;

 private:
  TCustomdxBarContainerItem* FContainer;
  TcxObjectLink* FContainerLink;
  std::unique_ptr<TObjectList> FGenerated;
  bool FFilled = false;
};

// --- Pop-up menus --------------------------------------------------------------------------
class TdxBarCustomPopupMenu : public TdxBarComponent, public IdxBarLinksOwner, public IdxBarSubMenuOwner {
  VAMIRE_CLASS(TdxBarCustomPopupMenu, TdxBarComponent)
 public:
  explicit TdxBarCustomPopupMenu(TComponent* AOwner);
  ~TdxBarCustomPopupMenu() override;
  void BeforeDestruction() override;

  bool Enabled() const override { return true; }
  void SetEnabled(bool) override {}
  void SetVisible(TdxBarItemVisible) override {}

  void SetBarManager(TdxBarManager* Value);
  int BarSize() const { return FBarSize; }
  void SetBarSize(int Value) { FBarSize = std::max(Value, 0); }
  TdxBarItemLinks* ItemLinks() const { return FItemLinks.get(); }
  void SetItemLinks(TdxBarItemLinks* Value) { FItemLinks->Assign(Value); }
  TdxBarItemOptions* ItemOptions() const { return FItemLinks->ItemOptions(); }
  void SetItemOptions(TdxBarItemOptions* Value) { FItemLinks->SetItemOptions(Value); }
  bool UseRecentItems() const { return FItemLinks->UseRecentItems(); }
  void SetUseRecentItems(bool Value) { FItemLinks->SetUseRecentItems(Value); }
  bool IsFontStored() const { return FUseOwnFont; }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  // Without UseOwnFont the menu takes the manager's font, which does not count as a change of its own.
  void ApplyManagerFont();
  // The links name their items in the form file: they are found once all are read.
  void Loaded() override;
  TBitmap* BackgroundBitmap() const { return FBackgroundBitmap.get(); }
  // The menu's own background picture; an empty one leaves the manager's.
  void SetBackgroundBitmap(TBitmap* Value) { FBackgroundBitmap->Assign(Value); }
  TFont* Font() const { return FFont.get(); }
  // The font edit items in the menu take while the menu has a font of its own.
  TFont* EditFont() const { return FEditFont.get(); }
  bool UseOwnFont() const { return FUseOwnFont; }
  // On, the current font is kept as the menu's own; off, the manager's comes back.
  void SetUseOwnFont(bool Value);
  TNotifyEvent OnCloseUp, OnPopup;
  TdxBarPaintSubMenuBarEvent OnPaintBar;
  // The item control that dropped the menu down (set by button items).
  TdxBarItemControl* OwnerItemControl = nullptr;

  void Popup(int X, int Y);
  void PopupEx(int X, int Y, int OwnerWidth, int OwnerHeight, bool ShowAnimation, const TRect* OwnerBounds,
               bool UseOwnMessageLoop, TWinControl* OwnerControl);
  void PopupFromCursorPos();
  bool IsOpen() const { return FOpen; }
  TdxBarSubMenuControl* GetBarControl() const;

  virtual TClass GetSubMenuControlClass() { return TdxBarSubMenuControl::StaticClass(); }
  virtual bool HandleManagerShortCut(uint16_t) { return false; }
  virtual TdxBarSubMenuControl* CreateSubMenuControl();
  virtual void PaintBar(TCanvas* ACanvas, const TRect& R);

  // IdxBarLinksOwner
  bool CanContainItem(TdxBarItem* AItem, String& AErrorText) override;
  TComponent* GetInstance() override { return this; }
  TdxBarItemLinks* GetItemLinks() override { return FItemLinks.get(); }
  // IdxBarSubMenuOwner
  int SubMenuBarSize() override { return FBarSize; }
  void PaintSubMenuBar(TCanvas* ACanvas, const TRect& R) override { PaintBar(ACanvas, R); }

 private:
  void ControlClosed(TObject* Sender);
  void ControlShown(TObject* Sender);
  // A change that is not the manager's makes the font the menu's own.
  void FontChanged(TObject* Sender);
  bool FInternalFontChange = false, FUseOwnFont = false;
  std::unique_ptr<TdxBarItemLinks> FItemLinks;
  std::unique_ptr<TBitmap> FBackgroundBitmap;
  std::unique_ptr<TFont> FFont, FEditFont;
  int FBarSize = 0;
  bool FOpen = false, FShowAnimation = true, FOwnMessageLoop = true;
  TWinControl* FOwnerControl = nullptr;
  bool FHasOwnerBounds = false;
  TRect FOwnerBounds{};
  int FOwnerWidth = 0, FOwnerHeight = 0;
};

class TdxBarPopupMenu : public TdxBarCustomPopupMenu {
  VAMIRE_CLASS(TdxBarPopupMenu, TdxBarCustomPopupMenu)
 public:
  using TdxBarCustomPopupMenu::TdxBarCustomPopupMenu;
};

// --- Pop-up menu links --------------------------------------------------------------------
class TdxBarPopupMenuLink;
using TdxBarPopupMenuLinkActionEvent =
    TMethod<void(TdxBarPopupMenuLink* Sender, int& X, int& Y, bool ClickedByMouse, bool& AllowPopup)>;

// A pop-up menu attached to a control of the form: the control's context-menu
// requests (a right click, or the menu key with the point (-1, -1)) show it.
class TdxBarPopupMenuLink : public TCollectionItem {
  VAMIRE_CLASS(TdxBarPopupMenuLink, TCollectionItem)
 public:
  explicit TdxBarPopupMenuLink(TCollection* ACollection);
  ~TdxBarPopupMenuLink() override;
  void Assign(TPersistent* Source) override;
  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value);
  TdxBarPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TdxBarPopupMenu* Value);
  bool ProcessChildren = true;
  TdxBarPopupMenuLinkActionEvent OnAction;
  TdxBarManager* BarManager() const;
  // The control is going: its window procedure is no longer ours to give back.
  void ForgetControl();
  // Shows the menu for a context request at MousePos (client coordinates);
  // answers whether it was shown.
  bool ShowAt(const TPoint& MousePos);

 private:
  void LinkWndProc(TMessage& Message);
  void ContextPopup(TObject* Sender, TPoint MousePos, bool& Handled);
  TControl* FControl = nullptr;
  TdxBarPopupMenu* FPopupMenu = nullptr;
  TWndMethod FPreviousWndProc;
  TContextPopupEvent FPreviousContextPopup;
};

// The manager's pop-up menu links.
class TdxBarPopupMenuLinks : public TCollection {
  VAMIRE_CLASS(TdxBarPopupMenuLinks, TCollection)
 public:
  explicit TdxBarPopupMenuLinks(TdxBarManager* AManager);
  TdxBarManager* BarManager() const { return FManager; }
  TPersistent* GetOwner() override;
  TdxBarPopupMenuLink* Add() { return static_cast<TdxBarPopupMenuLink*>(TCollection::Add()); }
  TdxBarPopupMenuLink* GetLink(int Index) const { return static_cast<TdxBarPopupMenuLink*>(Items(Index)); }
  // Offers a shortcut of Control to the links' menus: its own links first, then
  // those of windowed controls that contain it; true when an item took it.
  bool HandleShortCut(TControl* Control, uint16_t ShortCut);
  // A control or menu that goes leaves every link that names it.
  void ComponentRemoved(TComponent* AComponent);

 private:
  TdxBarManager* FManager;
};

// --- The library's own menus --------------------------------------------------------------
// A menu that owns its links (made for its manager, bound to it): the
// customizing and toolbars pop-ups. It never customizes and passes the
// pop-up-toolbar chain on to its child menus.
class TdxBarInternalSubMenuControl : public TdxBarSubMenuControl {
  VAMIRE_CLASS(TdxBarInternalSubMenuControl, TdxBarSubMenuControl)
 public:
  explicit TdxBarInternalSubMenuControl(TComponent* AOwner);
  ~TdxBarInternalSubMenuControl() override;
  TdxBarItemLinks* OwnLinks() const { return FOwnLinks.get(); }
  bool IsPopupToolbarChain() override { return true; }
  bool IsCustomizing() override { return false; }

 private:
  std::unique_ptr<TdxBarSubMenuControlItemLinks> FOwnLinks;
};

// The pop-up of a link while customizing; it never animates.
class TdxBarCustomizingPopup : public TdxBarInternalSubMenuControl {
  VAMIRE_CLASS(TdxBarCustomizingPopup, TdxBarInternalSubMenuControl)
 public:
  explicit TdxBarCustomizingPopup(TComponent* AOwner);
};

class TdxBarToolbarsPopup : public TdxBarInternalSubMenuControl {
  VAMIRE_CLASS(TdxBarToolbarsPopup, TdxBarInternalSubMenuControl)
 public:
  using TdxBarInternalSubMenuControl::TdxBarInternalSubMenuControl;
};

// The item-class registry's rows of the sub-item kinds.
void dxBarRegisterSubItems();

// Whether a menu row opens something of its own: a sub-item, or a button with a drop-down part.
bool dxBarRowDropsDown(TdxBarItemControl* AControl);
