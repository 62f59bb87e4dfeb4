// The screen side of the bar library: the bar control base behind every
// toolbar and menu window, the list of what its current layout shows, and the
// item control base that shows one link inside a bar control.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "Controls.h"
#include "cxClasses.h"
#include "cxGraphics_win.h"
#include "cxMessages.h"
#include "dxBarShadow_win.h"
#include "dxBar_win.h"
#include "dxFading_win.h"

class TCustomdxBarControl;
class TdxBarItemControl;
class TdxBarItemControlViewInfo;

// A link to an object held for one scope, for work that may free the object
// (a click, a close-up): Alive() reads false once it is gone.
class TdxBarObjectGuard {
 public:
  explicit TdxBarObjectGuard(TObject* AObject) : FLink(CreateObjectLink(AObject)) {}
  ~TdxBarObjectGuard() { FreeObjectLink(FLink); }
  TdxBarObjectGuard(const TdxBarObjectGuard&) = delete;
  TdxBarObjectGuard& operator=(const TdxBarObjectGuard&) = delete;
  bool Alive() const { return FLink && FLink->Target(); }

 private:
  TcxObjectLink* FLink;
};

// The view levels of an item control: the four real levels of the link's
// ViewLevels set, then the classic mode in which the control decides itself.
using TdxBarItemViewLevel = int;
constexpr TdxBarItemViewLevel ivlDefault = 4;

// --- The list of what a bar control's layout shows ---------------------------------------
struct TdxBarSeparatorRecord {
  TdxBarItemControl* ItemControl = nullptr;  // shown after the separator
  TRect Rect;                                // in the bar control's client coordinates
  bool InRow = false;                        // between two items of one toolbar row
};

class TCustomdxBarControlViewInfo : public TObject {
  VAMIRE_CLASS(TCustomdxBarControlViewInfo, TObject)
 public:
  using TCreateArg = TCustomdxBarControl;
  explicit TCustomdxBarControlViewInfo(TCustomdxBarControl* AControl) : FControl(AControl) {}
  TCustomdxBarControl* DescribedControl() const { return FControl; }

  virtual void Clear();
  // Descendants clear, then add what the layout shows; the base only clears.
  virtual void RebuildList() { Clear(); }

  void AddShownViewInfo(TdxBarItemControlViewInfo* AViewInfo) { FShown.push_back(AViewInfo); }
  void RemoveShownViewInfo(TdxBarItemControlViewInfo* AViewInfo);
  int IndexOfItemControl(const TdxBarItemControl* AControl) const;
  bool IsShown(const TdxBarItemControl* AControl) const { return IndexOfItemControl(AControl) != -1; }
  int GetItemControlCount() const { return int(FShown.size()); }
  TdxBarItemControlViewInfo* GetItemControlViewInfo(int Index) const { return FShown[size_t(Index)]; }
  void AddSeparator(const TRect& R, bool InRow, TdxBarItemControl* AControl);
  int GetSeparatorCount() const { return int(FSeparators.size()); }
  void GetSeparatorInfo(int Index, TRect& R, bool& InRow) const;
  // The first separator recorded for the control.
  bool FindSeparatorOf(const TdxBarItemControl* AControl, int& Index) const;

 private:
  TCustomdxBarControl* FControl;
  std::vector<TdxBarItemControlViewInfo*> FShown;  // not owned
  std::vector<TdxBarSeparatorRecord> FSeparators;
};

// What a container item (a list of generated links standing in one link)
// does when a bar control expands and collapses it.
class IdxBarContainerExpansion {
 public:
  // Inserts the generated links after the container's link at AIndex; answers
  // whether they replace the container's own link.
  virtual bool InsertExpandedLinks(TdxBarItemLinks* ALinks, int AIndex, TObjectList* AExpanded) = 0;
  virtual void MarkExpandedListForClearing() = 0;
  virtual void RemoveExpandedLinks(TdxBarItemLinks* ALinks, TObjectList* AExpanded) = 0;

 protected:
  ~IdxBarContainerExpansion() = default;
};

// --- The bar control base ----------------------------------------------------------------
// State bits.
constexpr uint16_t bcsCreatingControls = 0x0001, bcsDestroyingControls = 0x0002, bcsBeforeDestruction = 0x0008,
                   bcsDestroyed = 0x0010, bcsClosingUp = 0x0020, bcsPaintingItem = 0x0040,
                   bcsRebuilding = 0x0080, bcsUpdatingCanvasFont = 0x0100,
                   bcsCreatingWindow = 0x0200;
// Behaviour flags the bar controls consult.
constexpr uint16_t bcbSelectOnEscape = 0x0002, bcbStretchClientItems = 0x0010, bcbTakeFocusOnPress = 0x0020,
                   bcbIgnoreMouseSelection = 0x0040, bcbDefaultHitTest = 0x0080, bcbContextMenuOnUp = 0x0100;

// The manager's mouse tracking keeps going while the pointer is over a child
// window of one of the items (an edit's editor): the control decides itself
// whether the pointer is still over it.
class TCustomdxBarControl : public TCustomControl, public IcxMouseTrackingCaller, public IcxMouseTrackingHitTest {
  VAMIRE_CLASS(TCustomdxBarControl, TCustomControl)
 public:
  // The owner is the bar manager.
  explicit TCustomdxBarControl(TComponent* AOwner);
  ~TCustomdxBarControl() override;
  void BeforeDestruction() override;

  TdxBarManager* GetBarManager() const;
  bool IsDestroying() const { return ComponentState().Contains(csDestroying) || (FState & bcsDestroyed); }
  uint16_t State() const { return FState; }
  TcxCanvas* GetCanvas();
  TCustomdxBarControlViewInfo* ViewInfo();
  TdxBarItemLinks* ItemLinks() const { return FItemLinks; }
  virtual void SetItemLinks(TdxBarItemLinks* Value);
  TdxBarShadow* Shadow() const { return FShadow.get(); }
  // The container links expanded into the links, in the order they were expanded.
  int ExpandedLinkCount() const { return int(FExpandedLinks.size()); }
  TdxBarContainerLinkData* ExpandedLink(int Index) const { return FExpandedLinks[size_t(Index)].get(); }

  // Chain and selection.
  TCustomdxBarControl* ChildBar() const { return FChildBar; }
  // The next mouse move counts as new, so hot tracking is worked out again.
  void ForgetLastMousePos() { FLastMousePos = TPoint{-1, -1}; }
  TCustomdxBarControl* ParentBar() const { return FParentBar; }
  void SetChildBar(TCustomdxBarControl* Value);
  void SetParentBar(TCustomdxBarControl* Value);
  TdxBarItemLink* SelectedLink() const { return FSelectedLink; }
  void SetSelectedLink(TdxBarItemLink* Value) { FSelectedLink = Value; }
  TdxBarItemControl* GetSelectedItemControl() const;
  // Shows the window without taking the activation; the selected item control hears of it.
  void ShowNoActivate();
  bool IsActive() const { return FIsActive; }
  bool IsDowned = false;
  bool SelectedByMouse() const;

  // Metrics.
  int TextSize() const { return FTextSize; }
  int EditTextSize() const { return FEditTextSize; }
  int IconAreaSize() const { return FIconAreaSize; }
  int MenuArrowHeight() const { return FMenuArrowHeight; }
  int MenuArrowWidth() const { return FMenuArrowWidth; }
  int ComboBoxArrowWidth() const { return FComboBoxArrowWidth; }
  double Ratio() const { return FRatio; }
  const TRect& ItemsRect() const { return FItemsRect; }
  const TRect& VisibleItemsRect() const { return FVisibleItemsRect; }
  TdxBarDockingStyle DockingStyle() const { return FDockingStyle; }
  virtual void SetDockingStyle(TdxBarDockingStyle Value);
  TObject* DockControl() const { return FDockControl; }
  void SetDockControl(TObject* Value);
  const TRect& OwnerBounds() const { return FOwnerBounds; }
  void SetOwnerBounds(const TRect& R, TWinControl* AOwnerControl);
  TWinControl* OwnerControl() const { return FOwnerControl; }
  int ViewState() const { return FViewState; }
  void SetViewState(int Value);
  TdxBarPainter* OwnPainter() const { return FPainter; }
  void SetOwnPainter(TdxBarPainter* Value) { FPainter = Value; }
  TNotifyEvent OnDestroy;

  // --- Layout, metrics, rebuilding
  virtual void CalcLayout() { CalcItemsRect(); }
  virtual void CalcMetrics();
  virtual void CalcItemsRect();
  // One column from FirstIndex down the visible items rect.
  virtual void CalcLinksVertically(int FirstIndex, int& LastBottom);
  virtual void CalcLinksLayout() {}
  virtual void CalcItemRects(int Kind, int FirstIndex);
  virtual void CalcViewInfo() { ViewInfo()->RebuildList(); }
  virtual void CreateControls();
  virtual void DestroyControls();
  virtual void PostRebuild() {}
  virtual bool AllowsPartialLastItem(const TRect&) { return false; }
  virtual void BeforeCalcItemRects() {}
  virtual void AfterCalcItemRects() {}
  virtual void AfterRebuild(bool ItemsChanged);
  virtual void HitTestInsertion(const TPoint& P, TdxBarItemLink*& Link, bool& Vertical, bool& BeforeLink,
                                bool& AtSeparator);
  void RebuildControls(bool ItemsChanged);
  virtual void Rebuild() { RebuildControls(true); }
  void ExpandContainerItems();
  void CollapseContainerItems();
  // A rebuild that is refused now: why (for tests and callers that retry).
  bool CanRebuild() const;

  // --- Questions descendants answer
  virtual int GetKind() = 0;
  virtual TClass GetViewInfoClass() = 0;
  virtual int GetBeginGroupSize() = 0;
  virtual bool IsMainMenu() = 0;
  virtual bool IsStatusBar() = 0;
  virtual void RepaintItemControl(TdxBarItemControl* AControl) = 0;
  virtual void SetMarkState(int AState) = 0;
  virtual void UpdateFont() = 0;
  virtual void Hide() = 0;
  virtual void DrawNonClientWithPainter(HDC DC, const TRect& R, int Flag, TColor Color, HBRUSH Brush) = 0;
  // Part R of the client area filled with the bar's own background, as under its items.
  virtual void FillBackgroundPart(HDC DC, const TRect& R);
  virtual uint16_t GetBehaviourFlags();
  virtual bool TakesRestSpace(TdxBarItemControlViewInfo*) { return false; }
  virtual bool IsFramedLook() { return true; }
  virtual bool CanPaintItemControl(TdxBarItemControlViewInfo* AViewInfo);
  virtual bool AllowsItemCustomizing();
  virtual bool IsInactive() { return !FIsActive; }
  virtual bool IsUpdateLocked();
  virtual bool IsFlatPainted();
  virtual bool IsCustomizing();
  virtual bool CanFade() { return false; }
  virtual TObject* GetFader();
  virtual bool IsShadowVisible();
  virtual bool HasShadow();
  virtual bool IsPopupKind() { return false; }
  virtual bool IsPopupWindow() { return false; }
  // The quick-customization pop-up and its menus: rows get a check-box column.
  virtual bool IsQuickCustomizingPopup() { return false; }
  // The width of that column in a menu's rows, left of the icon column; 0 without one.
  virtual int CheckColumnWidth() { return 0; }
  virtual bool IsVertical() { return false; }
  virtual bool IsVerticalLayout() { return IsVertical(); }
  virtual bool IsRotated() { return false; }
  virtual bool HasMark() { return false; }
  virtual int GetMarkState() { return FMarkState; }
  virtual int GetMarkSize();
  virtual bool HasNonClientArea() { return true; }
  virtual void PaintNonClient(HDC) {}
  // A background of its own or a picture behind it: what its dock control
  // answers (false without one); a toolbar adds its bar's and manager's.
  virtual bool HasCustomBackground();
  virtual bool HasBackgroundImage();
  virtual bool WantsCtlColorPost() { return false; }
  virtual void ClearBackgroundCache();
  virtual void UpdateDoubleBuffered();
  virtual void UpdateAlphaBlend() {}
  virtual int GetDefaultViewLevel(TdxBarItemControl*) { return ivlDefault; }
  virtual int GetBeginGroupOffset(TdxBarItemLink* ALink);
  virtual int GetItemTextSize(TdxBarItemControl* AControl);
  virtual TBitmap* GetFallbackGlyph() { return nullptr; }
  virtual TFont* GetEditFont();
  virtual void GetItemRect(TdxBarItemControl* AControl, bool Clip, TRect& R);
  virtual HRGN CreateItemRegion(TdxBarItemControl* AControl);
  virtual int GetPainterTextSize();
  virtual TdxBarPainter* GetPainter();
  virtual int GetItemDrawFlags() { return IsRotated() ? 2 : 0; }
  virtual HBRUSH GetToolbarBrush();
  virtual HBRUSH GetToolbarDownedBrush();
  virtual HBRUSH GetToolbarDownedSelectedBrush();
  virtual HBRUSH GetToolbarSelectedBrush();
  virtual HDC GetNonClientDC(HRGN) { return GetWindowDC(Handle()); }
  virtual void ReleaseNonClientDC(HDC DC) { ReleaseDC(Handle(), DC); }
  virtual int GetPainterOffset();
  virtual int GetIconAreaSize();
  virtual int GetTextSize();
  virtual bool IsOwnerAdjacent();
  virtual void CloseUp();
  void CloseUpChain();
  virtual void CloseByEscape();
  // Escape typed in AControl's own editor: selects the control again where the
  // behaviour flags ask for it (menus), else closes as by Escape.
  virtual void SelectOrCloseByEscape(TdxBarItemControl* AControl);
  virtual void SetIsActive(bool Value);
  void SetActive(bool Value);
  virtual bool CanBeActive();
  virtual void DrawItemControl(TdxBarItemControl* AControl, TcxCanvas* ACanvas, const TRect& R);
  virtual void PaintItemControls();
  virtual void PaintItemControl(TcxCanvas* ACanvas, TdxBarItemControl* AControl);
  virtual void DrawNonClient(HDC DC, HRGN Region, int Flag, HBRUSH Brush);
  virtual void WindowPosChanged(TMessage& Message);
  virtual void CreateItemControls();
  virtual void DestroyItemControls();
  virtual void DoDestroy();
  virtual void SelectItemControl(TdxBarItemControl* AControl);
  virtual void SetSelectedControl(TdxBarItemControl* AControl);
  virtual void MakeItemControlVisible(TdxBarItemControl*) {}
  // A rectangle (screen coordinates) that a menu opened from this control takes
  // as its bounds instead of being placed against the work area.
  virtual bool GetExtraScreenRect(TRect&) { return false; }
  // Where the arrow and Tab keys move from ALink (null: from outside), forward or back.
  virtual TdxBarItemLink* GetNeighbourLink(TdxBarItemLink* ALink, bool AForward);
  // The next link after AStart (from the first without one) whose caption's
  // accelerator is Key: among this control's own links unless it shows others too.
  virtual TdxBarItemLink* FindAcceleratorLink(uint16_t Key, TShiftState Shift, TdxBarItemLink* AStart);
  virtual void CalcHintPosition(TPoint& P, int Height);

  // --- Keyboard, mouse, selection and the activation chain (dxBar_input.cpp)
  // A key the selected item control did not take: Enter clicks it (the
  // runtime's own DoKeyDown, which runs the key events, stays as it is).
  using TCustomControl::DoKeyDown;
  virtual void DoKeyDown(uint16_t& Key);
  void SendKeyToSelectedControl(TMessage& Message);
  virtual void MouseEnter();
  virtual void MouseMoveOn(TShiftState Shift, int X, int Y);
  virtual void MouseDownOn(TMouseButton Button, TShiftState Shift, int X, int Y, bool InClient);
  virtual void MouseUpOn(TMouseButton Button, TShiftState Shift, int X, int Y);
  // IcxMouseTrackingCaller: the pointer has left the control.
  void MouseLeave() override;
  virtual void MouseLeaveControl();
  virtual bool IsMouseIgnored();
  void TrackLink(TdxBarItemControl* AControl, TShiftState Shift, const TPoint& P);
  virtual void PressItemControl(TdxBarItemControl* AControl);
  virtual void BeginItemDrag(const TPoint& P, bool SelectionUnchanged);
  // While an item is dragged over the control: a menu may open a sub-menu
  // under the pointer; Continue off refuses the drop for now.
  virtual void SimulateMouseMove(int, int, bool&) {}
  // The deepest window under the cursor is this control's.
  bool IsMouseOverWindow();
  void DoubleClickItem(TdxBarItemControl* AControl);
  virtual bool ShowsContextMenuOn(bool ButtonDown);
  virtual void ShowContextMenu(const TPoint& P);
  // The item control of the design controller's last selected link, when that
  // link is shown here by this manager; null otherwise.
  TdxBarItemControl* GetCustomizingSelection();
  virtual bool IsPopupToolbarChain() { return false; }
  virtual void SelectForCustomizing(TdxBarItemControl* AControl, TMouseButton Button, TShiftState Shift);
  virtual TPersistent* GetSelectableObject() { return nullptr; }
  void SelectItemControlByMouse(TdxBarItemControl* AControl);
  virtual void SelectAndClick(TdxBarItemControl* AControl, bool NoClick);
  bool IsInActiveChain();
  virtual void TakeFocus(TdxBarItemControl* AControl);
  virtual void LoseFocus();
  void LoseFocusIfFocused();
  bool IsFocusedBarControl();
  // A bar window never keeps the focus it is given: it goes on to the window
  // the bar works for (the open customization form while customizing, else
  // the manager's form).
  virtual void RestoreFocus();
  // Where the pointer still counts as over the control, on the screen.
  virtual TRect MouseTrackingArea();
  // P in client coordinates: inside the tracking area for the focused bar
  // control, else over this window or over an item's own child window.
  bool IsPointOverControl(const TPoint& P);
  // A notice that travels up the chain of opened bar controls; the root takes it.
  virtual void NotifyOwner(TObject*) {}
  // The painter's brush for this control's own background.
  HBRUSH GetControlBrush();
  // Moves the focus to the next (or previous) toolbar with a selectable link, across managers.
  void SelectNextToolbar(bool Forward);
  // The toolbar SelectNextToolbar would move to (the focus stays); null when none.
  TCustomdxBarControl* FindNextToolbar(bool Forward);
  TdxBarItemControl* ClickedControl() const { return FClickedControl; }
  bool ClosedByEscape() const { return FClosedByEscape; }
  void SetClosedByEscape(bool Value) { FClosedByEscape = Value; }
  bool IgnoreMouseClick = false;
  // The control the pointer is over (the one TrackLink last entered).
  TdxBarItemControl* TrackedControl() const { return FTrackedControl; }
  // An item control that goes is no longer tracked, clicked or the manager's selection.
  void ForgetItemControl(TdxBarItemControl* AControl);

  // Non-virtual services.
  TdxBarItemControl* ItemControlAtPos(const TPoint& P);
  virtual bool HasItemControl(TdxBarItemControl* AControl) const;
  void GetOwnerEdgeRect(bool Outside, TRect& R);
  void UpdateShadowBounds();
  // This control lies above the other in its chain of parent bars.
  bool IsParentOf(const TCustomdxBarControl* ABarControl) const;
  // The shadow makes its parts again (after a system colour change).
  void RefreshShadow();
  void UpdateCanvasFont();
  void UpdateControlStyle();
  void DrawCustomizingFrame(TdxBarItemControl* AControl, HDC DC, const TRect& R);
  TPoint OffsetByOrigin(const TPoint& P) const { return TPoint{P.X + Left(), P.Y + Top()}; }
  // A link that reads nil once this control is gone (a click may free it).
  TcxObjectLink* CreateLink() { return CreateObjectLink(this); }
  HBRUSH BackgroundBrush() const { return FBackgroundBrush; }
  TBitmap* BackgroundCache() const { return FBackgroundCache.get(); }
  // Test hooks: how often the non-client area was painted and its DC released.
  int NonClientPaints() const { return FNonClientPaints; }
  int NonClientReleases() const { return FNonClientReleases; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void Resize() override;
  void AdjustSize() override {}
  // Where the non-client painting may raise: a descendant's PaintNonClient.
  void WMNCPaint(TMessage& Message);

  uint16_t FState = 0;
  TRect FItemsRect{}, FVisibleItemsRect{};
  int FTextSize = 0, FEditTextSize = 0, FIconAreaSize = 0, FMenuArrowHeight = 0, FMenuArrowWidth = 0,
      FComboBoxArrowWidth = 0, FMarkSize = 0;
  double FRatio = 1.0;
  int FMarkState = 0;
  TPoint FLastMousePos{-1, -1};

 private:
  // DoDestroy runs once, whether the control is freed or deleted.
  void NotifyDestroyOnce();

  std::unique_ptr<TcxCanvas> FCanvas;
  std::unique_ptr<TcxScreenCanvas> FActiveCanvas;
  std::unique_ptr<TBitmap> FBackgroundCache;
  HBRUSH FBackgroundBrush = nullptr;
  TCustomdxBarControl* FChildBar = nullptr;
  TCustomdxBarControl* FParentBar = nullptr;
  bool FClosedByEscape = false;
  TObject* FDockControl = nullptr;
  TdxBarDockingStyle FDockingStyle = dsNone;
  std::vector<std::unique_ptr<TdxBarContainerLinkData>> FExpandedLinks;
  std::vector<HWND> FCtlColorPosted;
  TdxBarItemControl* FClickedControl = nullptr;
  TdxBarItemControl* FTrackedControl = nullptr;
  bool FDragDown = false;
  TPoint FDragPoint{};
  // The item control whose width the pointer drags while customizing.
  TdxBarItemControl* FResizingControl = nullptr;
  void WMKeyDown(TMessage& Message);
  bool HandleMouseMessage(TMessage& Message);
  void WMMouseMove(TMessage& Message);
  void WMMouseLeave();
  // IcxMouseTrackingHitTest
  bool PtInCaller(const TPoint& P) override { return IsPointOverControl(P); }
  void WMButtonDown(TMessage& Message, TMouseButton Button);
  void WMLButtonUp(TMessage& Message);
  bool FInDestructor = false, FDestroyNotified = false;
  bool FIsActive = false;
  TdxBarItemLinks* FItemLinks = nullptr;
  TRect FOwnerBounds{};
  TWinControl* FOwnerControl = nullptr;
  TdxBarItemLink* FSelectedLink = nullptr;
  std::unique_ptr<TdxBarShadow> FShadow;
  TdxBarPainter* FPainter = nullptr;
  std::unique_ptr<TCustomdxBarControlViewInfo> FViewInfo;
  int FViewState = 0;
  int FNonClientPaints = 0, FNonClientReleases = 0;
};

// The library-wide flag that menus of the active chain open with all their
// rows; a new chain becoming active clears it.
bool dxBarMenusExpanded();
void SetdxBarMenusExpanded(bool Value);

// The head of the activation chain (the control most recently made active), or null.
TCustomdxBarControl* GetActiveBarControl();
// A control that goes leaves the chain (its place goes to the control active before it).
void dxBarForgetActiveBarControl(TCustomdxBarControl* AControl);
// The head of the chain exists, has a window, and that window and its child-style parents are enabled.
bool IsActiveBarControlUsable();
// The control a chain of opened bar controls starts from: up the parent bars, but a
// pop-up toolbar's chain ends at the pop-up toolbar (null for null).
TCustomdxBarControl* GetChainRoot(TCustomdxBarControl* AControl);
// The chain's root when it is a toolbar; null when a menu is the root.
TCustomdxBarControl* GetOwnerToolbarControl(TCustomdxBarControl* AControl);
// The same two for the bar control that holds an item control (null for null).
TCustomdxBarControl* ChainRootOfItemControl(TdxBarItemControl* AControl);
TCustomdxBarControl* OwnerToolbarOfItemControl(TdxBarItemControl* AControl);
// The editor pop-up window a control sits in, up its child-window parents (and, with
// FollowParentBars, from a bar control's window to its parent bar's); null when none.
class TcxCustomPopupWindow;
TcxCustomPopupWindow* FindHostPopupWindow(TWinControl* AControl, bool FollowParentBars);
// The bar control AControl was opened from: its parent bar, or the toolbar whose
// mark opened it for the mark's pop-up; null for none.
TCustomdxBarControl* dxBarOpenerBarControl(TCustomdxBarControl* AControl);
// Some live manager's pop-up menu is shown now.
bool AnyPopupMenuVisible();
// The edit part's theme state: 1 normal for an enabled item control, else 4 disabled.
int ItemControlThemeState(TdxBarItemControl* AControl);

// --- The item control base ---------------------------------------------------------------
class TdxBarItemControlDrawParams : public TObject {
  VAMIRE_CLASS(TdxBarItemControlDrawParams, TObject)
 public:
  using TCreateArg = TdxBarItemControl;
  explicit TdxBarItemControlDrawParams(TdxBarItemControl* AControl) : FItemControl(AControl) {}
  TdxBarItemControl* ItemControl() const { return FItemControl; }
  int ViewSize() const { return FViewSize; }
  // A new glyph size class drops the control's cached glyph.
  void SetViewSize(int Value);

  TcxCanvas* Canvas = nullptr;
  String Caption, Description, ShortCutText;
  int PaintKind = 0;  // 0 horizontal toolbar, 1 menu, 2 rotated toolbar
  int ContentParts = 0;  // bit 0 glyph, bit 1 caption
  bool Enabled = true, CanSelect = true, DrawSelected = false, DroppedDown = false, HasDropDownPart = false;
  int HotPartIndex = -1;
  bool Customizing = false, Pressed = false, SelectedByKeyboard = false;
  TSize ButtonSize{};

 private:
  TdxBarItemControl* FItemControl;
  int FViewSize = 0;
};
constexpr int dxBarGlyphPart = 1, dxBarCaptionPart = 2;
// The hot part of a point inside the item but in none of its parts.
constexpr int dxBarGapPart = 100;

class TdxBarItemControlViewInfo : public TcxInterfacedPersistent {
  VAMIRE_CLASS(TdxBarItemControlViewInfo, TcxInterfacedPersistent)
 public:
  using TCreateArg = TdxBarItemControl;
  explicit TdxBarItemControlViewInfo(TdxBarItemControl* AControl);
  ~TdxBarItemControlViewInfo() override;
  TdxBarItemControl* Control() const { return FControl; }
  void Initialize();
  void ResetCachedValues();
  TdxBarItemAlign GetAlignment() const;
  TdxBarItemViewLevels AllowedViewLevels() const { return FAllowedLevels; }
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& R) { FBounds = R; }
  const TRect& ImageBounds() const { return FImageBounds; }
  void SetImageBounds(const TRect& R) { FImageBounds = R; }
  TdxBarItemViewLevel ViewLevel() const { return FViewLevel; }
  void SetViewLevel(TdxBarItemViewLevel Value) { FViewLevel = Value; }
  TdxBarItemViewLevel ViewLevelForButtonGroup() const { return FLevelForButtonGroup; }
  TdxBarItemViewLevel MostCompactViewLevel() const { return FMostCompact; }
  TdxBarButtonGroupPosition PositionInButtonGroup() const;
  // The final width at a level, cached; a level outside the allowed set raises.
  virtual int GetWidth(TdxBarItemRealViewLevel Level);
  bool IsWidthCached(TdxBarItemRealViewLevel Level) const { return FWidths[Level].Known; }
  int RealPositionInButtonGroup = 0;

 private:
  struct TCachedWidth {
    bool Known = false;
    int Width = 0;
  };
  TdxBarItemControl* FControl;
  TdxBarItemViewLevels FAllowedLevels;
  TdxBarItemViewLevel FMostCompact = 255, FLevelForButtonGroup = ivlSmallIconWithText;
  TRect FBounds{}, FImageBounds{};
  TdxBarItemViewLevel FViewLevel = ivlDefault;
  TCachedWidth FWidths[4];
};

// A saved canvas font, put back by RestoreFont.
struct TdxBarSavedFont {
  bool Active = false;
  LOGFONTW Font{};
};

class TdxBarItemControl : public TcxIUnknownObject, public IdxFadingObject, public IdxBarHintSource {
  VAMIRE_CLASS(TdxBarItemControl, TcxIUnknownObject)
 public:
  using TCreateArg = TdxBarItemLink;
  explicit TdxBarItemControl(TdxBarItemLink* ALink);
  ~TdxBarItemControl() override;
  void BeforeDestruction() override;
  // Makes a control of the class for the link and lets it build its parts
  // (the class's own draw parameters and view info need its virtual answers).
  static TdxBarItemControl* CreateFor(TClass AClass, TdxBarItemLink* ALink);

  TdxBarItemLink* ItemLink() const { return FItemLink; }
  TdxBarItem* Item() const;
  TdxBarManager* BarManager() const;
  TCustomdxBarControl* Parent() const { return FParent; }
  TdxBarItemControlDrawParams* DrawParams() const { return FDrawParams.get(); }
  TdxBarItemControlViewInfo* ViewInfo() const { return FViewInfo.get(); }
  TdxCachedImageOptions* CachedImageOptions() const { return FCachedImage.get(); }
  TcxCanvas* Canvas() const;
  TRect ItemRect() const;
  bool Pressed() const { return FPressed; }
  void SetPressed(bool Value);
  int HotPartIndex() const { return FHotPartIndex; }
  bool IsActive() const { return FIsActive; }
  bool SelectedByMouse = false;
  bool LastInRow = false, StartsRecentRun = false, ShownByExpansion = false;
  const std::vector<TRect>& Parts() const { return FParts; }
  bool IsSelected() const;
  TdxBarItemAlign GetRealAlign() const;
  int HitTestPart(const TPoint& P) const;
  TdxBarItemViewLevels GetAllowedViewLevels();
  int GetTextSize() const;
  int TextWidth(const String& S);
  int TextLineHeight();
  HBRUSH BackgroundBrush() const;
  bool HasOwnBackgroundBrush() const { return FBackgroundBrush != nullptr; }
  bool HasImage(int ASize);
  bool UnclickAfterDoing() const;
  int FinalHeight();
  int FinalWidth();
  // Draws the control on a canvas into R (nothing for an empty one).
  void Draw(TcxCanvas* ACanvas, const TRect& R, int Flag);

  // --- Fading and hints
  bool GetInterface(const TGUID& iid, void** obj) override;
  bool CanFade() override;
  virtual TObject* GetFader();
  // A new frame of the running fade: the control paints it.
  void FaderInvalidate() override { Repaint(); }
  void SetFadingElementData(IdxFadingElementData* AData) override { FFadingElementData = AData; }
  void ClearFadingElementData() override { FFadingElementData = nullptr; }
  // Kinds that fade render their normal and hot look here.
  void PrepareFadingImages(std::unique_ptr<TBitmap>&, std::unique_ptr<TBitmap>&, int&, int&, int&, int&) override {}
  // The running fade's frame, which the control draws instead of its background; null while none runs.
  IdxFadingElementData* FadingElementData() const { return FFadingElementData; }
  virtual bool GetHintData(bool& Vetoed, String& Hint, String& ShortCutText);
  // --- IdxBarHintSource: the hint of the item, or its screen tip in the painter's look.
  bool HasHint(String& AHint, String& AShortCut) override;
  bool IsEnabled() override;
  TdxBarCustomHintViewInfo* CreateHintView(const String& AHint, const String& AShortCut) override;
  bool GetHintPlacement(const TPoint& ACursorPos, int AHeight, TPoint& APos) override;
  // --- Change notifications from the item and the link
  virtual void BeginGroupChanged();
  virtual void CaptionChanged();
  virtual void EnabledChanged();
  virtual void GlyphChanged();
  virtual void HotGlyphChanged() {}
  virtual void LargeGlyphChanged();
  virtual void Recalculate();
  virtual void PaintStyleChanged() {}
  virtual void ParentShown(bool) {}
  virtual void PressedChanged();
  virtual void VisibleChanged();
  virtual void WidthChanged();
  // --- Capabilities
  virtual void ParentWindowDestroyed() {}
  virtual bool CanBeInButtonGroup() { return false; }
  virtual bool CanClick() { return true; }
  virtual bool IsItemOfOwnManager();
  virtual bool AllowsFocusChange(TdxBarManager*) { return AllowsFocusChangeHere(); }
  virtual bool AllowsFocusChangeHere() { return true; }
  virtual bool CanSelectByMouse() { return CanSelect(); }
  virtual bool CanSelect();
  // --- Clicks
  virtual void SetHotPoint(const TPoint& P);
  virtual void ControlClick(bool ByMouse, wchar_t Key = 0);
  // Immediate: now, not after the delay a menu item waits for the pointer to settle.
  virtual void Activate(bool /*Immediate*/, bool /*ByMouse*/) { FIsActive = true; }
  virtual void Deactivate(bool /*Immediate*/) { FIsActive = false; }
  virtual void BeforeClick(bool, wchar_t) {}
  virtual void ExecuteClick(bool ByMouse);
  virtual void SelectByKeyboard();
  virtual bool IsSelectedNow() { return IsSelected(); }
  virtual bool IsDropDownKey(uint16_t) { return false; }
  // --- Classes and view
  virtual TdxBarItemViewLevels GetPossibleViewLevels();
  virtual int GetContentParts();
  virtual int GetClassicContentParts() { return 0; }
  virtual int GetClassicGlyphSize();
  virtual int GetPaintKind();
  virtual int GetPartCount() { return 1; }
  virtual TClass GetViewInfoClass() { return TdxBarItemControlViewInfo::StaticClass(); }
  virtual TClass GetDrawParamsClass() { return TdxBarItemControlDrawParams::StaticClass(); }
  virtual bool UsesGrayScaleGlyph() { return false; }
  virtual String Caption();
  // --- Item data
  virtual TBitmap* Glyph();
  virtual bool UsesNormalImageLook();
  virtual TCustomImageList* GetImageList(int ASize);
  virtual String Hint();
  virtual void GetHintText(String& AHint, String& AShortCutText);
  virtual TdxBarPainter* GetPainter();
  virtual int GetMenuTextIndent();
  // --- Drawing
  virtual void FillDrawParams(bool Full);
  // The painter's record of the control as its draw parameters now describe it.
  virtual void FillPaintInfo(TdxBarItemPaintInfo& Info);
  virtual void CalcParts();
  virtual void RefreshStyle();
  virtual void UpdateStyleData();
  virtual void DrawContent(const TRect&, int) {}
  virtual bool CanDraw() { return true; }
  virtual void ApplyStyleFont(HFONT AFont, TcxStyle* AStyle, TdxBarSavedFont& Saved);
  virtual void RestoreFont(const TdxBarSavedFont& Saved);
  // Measures in the item's style font, which is put back afterwards; 0 without a canvas.
  int MeasureInStyleFont(const std::function<int(TcxCanvas*)>& Measure);
  virtual TCustomdxBarControl* GetDroppedDownBarControl() { return nullptr; }
  // The side of the item that the dropped-down bar control touches (TdxBarItemPaintInfo).
  int DroppedDownSide();
  virtual TRect GetInnerRect() { return TRect{}; }
  // The room kept beside the caption in a menu row.
  virtual TRect GetContentMargins(int Flag);
  virtual int GetCaptionWidth();
  // The narrowest width at which a menu description wraps into two lines.
  int GetDescriptionWidth(const String& ADescription);
  virtual bool GetImageInfo(int ASize, int& AImageIndex, TCustomImageList*& AImages, TBitmap*& AGlyph);
  virtual TSize GetGlyphSize(int ASize);
  // --- Sizes
  virtual int GetCaptionAreaWidth();
  virtual int GetExtraWidth() { return 0; }
  virtual int GetIconAreaWidth();
  virtual int GetTextIndent();
  virtual int CalcHeight();
  virtual int CalcWidth();
  virtual int CalcContentWidth();
  virtual int CalcLargeWidth();
  virtual int CalcMenuItemHeight();
  virtual int CalcMenuItemWidth();
  virtual int GetMinHeight() { return 1; }
  virtual int GetMinWidth() { return 1; }
  virtual int CalcLargeHeight();
  virtual int CalcSmallHeight();
  virtual int CalcToolbarHeight();
  virtual int CalcToolbarWidth();
  virtual bool UsesFlatLook();
  // --- Mouse and keyboard
  virtual bool AcceptsMouse() { return CanSelect() || CanClick(); }
  virtual bool ClosesMenusOnClick() { return true; }
  virtual bool HasDropDownPart() { return false; }
  // While items are dragged, only a control that accepts drops is activated under the pointer.
  virtual bool AcceptsDrops() { return false; }
  virtual bool ExpandsOnDoubleClick() { return false; }
  // The parent hands a double click on this control to DoubleClickItem only when it agrees.
  virtual bool AcceptsDoubleClick();
  virtual bool IgnoredByHitTest() { return false; }
  virtual bool IsMainMenuItem() { return false; }
  virtual bool IsRotated();
  virtual bool HoldsMouseCapture() { return false; }
  // Width sizing while customizing, at a point of the parent's client area (edits let the user drag it).
  virtual bool CanResizeAt(const TPoint&) { return false; }
  virtual void BeginResize(const TPoint&) {}
  virtual void ResizeTo(const TPoint&) {}
  virtual void EndResize(bool) {}
  virtual bool IsWindowed() { return false; }
  virtual bool IsShowingDropDown() { return false; }
  virtual void Repaint();
  virtual void MouseEnter(TShiftState, int X, int Y) { SetHotPoint(TPoint{X, Y}); }
  virtual void MouseMove(TShiftState, int X, int Y) { SetHotPoint(TPoint{X, Y}); }
  virtual void MouseLeave() { SetHotPoint(TPoint{-1, -1}); }
  virtual void MouseDown(TMouseButton, TShiftState, int, int) {}
  virtual void MouseUp(TMouseButton, TShiftState, int, int) {}
  virtual void DoubleClick() {}

 protected:
  virtual void InitControl();
  bool InMenu() { return FParent && FParent->GetKind() == 2; }
  void SetParts(std::vector<TRect> Value) { FParts = std::move(Value); }
  TcxCanvas* FActiveCanvas = nullptr;

 private:
  IdxFadingElementData* FFadingElementData = nullptr;
  TdxBarItemLink* FItemLink;
  TCustomdxBarControl* FParent;
  HBRUSH FBackgroundBrush = nullptr;
  std::unique_ptr<TdxCachedImageOptions> FCachedImage;
  std::unique_ptr<TdxBarItemControlDrawParams> FDrawParams;
  std::unique_ptr<TdxBarItemControlViewInfo> FViewInfo;
  bool FIsActive = false, FPressed = false;
  int FTextSize = 0;
  int FHotPartIndex = -1;
  std::vector<TRect> FParts;
};
using TdxBarItemControlClass = TClass;
