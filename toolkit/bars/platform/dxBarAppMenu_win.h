// The application menu's window: the usual rows on the left, an extra pane on
// the right (a hosted bar listing, say, recent files) and a right-aligned row
// of buttons along the bottom, with the keyboard moving round the three.
#pragma once

#include <vector>

#include "dxBarAccessibility_win.h"
#include "dxBarButtons_win.h"
#include "dxBarDock_win.h"
#include "dxBarItemControls_win.h"
#include "dxBarSubMenu_win.h"

class TdxBarApplicationMenuControl;
class TdxBarApplicationMenuButtons;

// --- The bottom buttons --------------------------------------------------------------------
// One button of the row: the outside button it shows and its width (0: as its
// caption and glyph need), both kept by an internal item made with it.
class TdxBarApplicationMenuButton : public TCollectionItem {
  VAMIRE_CLASS(TdxBarApplicationMenuButton, TCollectionItem)
 public:
  explicit TdxBarApplicationMenuButton(TCollection* ACollection);
  ~TdxBarApplicationMenuButton() override;
  void Assign(TPersistent* Source) override;
  TdxBarButton* Item() const;
  void SetItem(TdxBarButton* Value);
  int Width() const;
  void SetWidth(int Value);
  // The internal item the row links (null once its manager freed it).
  TdxBarApplicationMenuButtonItem* ButtonItem() const;

 private:
  TdxBarApplicationMenuButtonItem* FButtonItem = nullptr;
  TcxObjectLink* FButtonItemLink = nullptr;
};

class TdxBarApplicationMenuButtons : public TCollection {
  VAMIRE_CLASS(TdxBarApplicationMenuButtons, TCollection)
 public:
  TdxBarApplicationMenuButtons(TPersistent* AMenu, TdxBarManager* AManager);
  TPersistent* GetOwner() override { return FMenu; }
  TdxBarManager* BarManager() const { return FManager; }
  TdxBarApplicationMenuButton* Add() { return static_cast<TdxBarApplicationMenuButton*>(TCollection::Add()); }
  TdxBarApplicationMenuButton* Button(int Index) const {
    return static_cast<TdxBarApplicationMenuButton*>(Items(Index));
  }

 private:
  TPersistent* FMenu;
  TdxBarManager* FManager;
};

// What the application menu that owns the control's links gives it. The
// component itself lies outside the library; it offers this beside the links'
// owner interface.
class IdxBarApplicationMenu {
 public:
  virtual TdxBarApplicationMenuButtons* GetButtons() = 0;
  // Pixels at the painter's reference text size; 0: the width ratio decides.
  virtual int GetExtraPaneSize() = 0;
  // The pane's width as a fraction of the rows' width.
  virtual double GetExtraPaneWidthRatio() = 0;
  virtual int GetExtraPaneEntryCount() = 0;
  virtual TdxBarExtraPaneLine* GetExtraPaneEntry(int Index) = 0;
  // The list item the pane shows the entries through (null: an empty pane).
  virtual TdxBarExtraPaneListItem* GetExtraPaneListItem() = 0;

 protected:
  ~IdxBarApplicationMenu() = default;
};

// What the window that opened an application menu may offer: the accessibility
// helper its key tips go back to (null: none).
class IdxBarApplicationMenuOpener : public virtual IInterface {
  VAMIRE_INTERFACE(IdxBarApplicationMenuOpener, IInterface, "{6411B5B8-FFF8-42BD-BFD4-0B53151C97DC}")
 public:
  virtual IdxBarAccessibilityHelper* GetApplicationMenuKeyTipParent() = 0;

 protected:
  ~IdxBarApplicationMenuOpener() = default;
};

// The row's links: they fit only where the row has room and lie side by side.
class TdxBarApplicationMenuButtonItemLinks : public TdxBarSubMenuControlItemLinks {
  VAMIRE_CLASS(TdxBarApplicationMenuButtonItemLinks, TdxBarSubMenuControlItemLinks)
 public:
  using TdxBarSubMenuControlItemLinks::TdxBarSubMenuControlItemLinks;
  bool AllLinksFit() const override { return false; }
};

// Where buttons of the given widths go in the row Area: from its left edge,
// 6 pixels apart, up to the first that does not fit; then all shifted so the
// last ends at the right edge. Buttons that did not fit get empty rectangles.
std::vector<TRect> dxBarAppMenuButtonRects(const TRect& Area, const std::vector<int>& Widths);
constexpr int dxBarAppMenuButtonGap = 6;

// The control of a bottom button: caption always, glyph when there is one,
// drawn as on a horizontal toolbar.
class TdxBarApplicationMenuButtonControlDrawParams : public TdxBarButtonLikeControlDrawParams {
  VAMIRE_CLASS(TdxBarApplicationMenuButtonControlDrawParams, TdxBarButtonLikeControlDrawParams)
 public:
  using TdxBarButtonLikeControlDrawParams::TdxBarButtonLikeControlDrawParams;
  int Width = 0;
};

class TdxBarApplicationMenuButtonControl : public TdxBarButtonLikeControl {
  VAMIRE_CLASS(TdxBarApplicationMenuButtonControl, TdxBarButtonLikeControl)
 public:
  using TdxBarButtonLikeControl::TdxBarButtonLikeControl;
  TdxBarApplicationMenuButtonItem* ButtonItem() const {
    return dynamic_cast<TdxBarApplicationMenuButtonItem*>(Item());
  }
  TClass GetDrawParamsClass() override { return TdxBarApplicationMenuButtonControlDrawParams::StaticClass(); }
  int GetPaintKind() override { return 0; }
  int GetContentParts() override;
  int GetClassicContentParts() override;
  int CalcWidth() override;
  int CalcHeight() override;
  void FillDrawParams(bool Full) override;
  void DrawContent(const TRect& R, int Flag) override;
  void CaptionChanged() override { RepaintParent(); }
  void EnabledChanged() override { RepaintParent(); }
  void GlyphChanged() override { RepaintParent(); }
  void WidthChanged() override { RepaintParent(); }

 private:
  void RepaintParent();
};

// --- The extra pane ------------------------------------------------------------------------
class TdxBarExtraPaneControl;

// The dock in the pane area: nothing docks here by dragging, and its one bar
// control always fills it.
class TdxBarExtraPaneDockControl : public TdxBarDockControl {
  VAMIRE_CLASS(TdxBarExtraPaneDockControl, TdxBarDockControl)
 public:
  explicit TdxBarExtraPaneDockControl(TComponent* AOwner);
  TdxBarApplicationMenuControl* Menu() const { return FMenu; }
  void SetMenu(TdxBarApplicationMenuControl* Value) { FMenu = Value; }
  TdxBarExtraPaneControl* PaneControl() const { return FPaneControl; }
  void SetPaneControl(TdxBarExtraPaneControl* Value);
  bool AllowsLayoutDetach() override { return false; }
  // Its size is the pane area's, never its rows'.
  void UpdateSize() override {}
  int GetRowsSize() override { return ClientHeight(); }
  // Keeps the bar control's window exactly at the client rectangle.
  void FitPaneControl();

 protected:
  void WMSize(TMessage& Message) override;

 private:
  TdxBarApplicationMenuControl* FMenu = nullptr;
  TdxBarExtraPaneControl* FPaneControl = nullptr;
};

class TdxBarExtraPaneControlViewInfo : public TCustomdxBarControlViewInfo {
  VAMIRE_CLASS(TdxBarExtraPaneControlViewInfo, TCustomdxBarControlViewInfo)
 public:
  using TCustomdxBarControlViewInfo::TCustomdxBarControlViewInfo;
  void RebuildList() override;
};

// The bar in the pane: rows top-down as in a menu, with the look and the
// behaviour of the application menu that hosts it.
class TdxBarExtraPaneControl : public TdxBarControl {
  VAMIRE_CLASS(TdxBarExtraPaneControl, TdxBarControl)
 public:
  TdxBarExtraPaneControl(TComponent* AOwner, TdxBar* ABar, TdxBarApplicationMenuControl* AMenu);
  ~TdxBarExtraPaneControl() override;
  TdxBarApplicationMenuControl* Menu() const { return FMenu; }
  bool ItemControlsBuilt = false;

  int GetKind() override { return 2; }
  TClass GetViewInfoClass() override { return TdxBarExtraPaneControlViewInfo::StaticClass(); }
  uint16_t GetBehaviourFlags() override;
  TdxBarPainter* GetPainter() override;
  bool IsInactive() override;
  bool HasNonClientArea() override { return false; }
  bool HasMark() override { return false; }
  void CalcLayout() override;
  void CalcItemsRect() override;
  void AfterRebuild(bool ItemsChanged) override;
  void CreateItemControls() override;
  void DestroyItemControls() override;
  void CloseUp() override;
  void CloseByEscape() override;
  bool IsInActiveMenu();
  void RepaintItemControl(TdxBarItemControl* AControl) override;

 protected:
  void WndProc(TMessage& Message) override;
  void Paint() override;

 private:
  TdxBarApplicationMenuControl* FMenu;
};

// --- The application menu control ----------------------------------------------------------
class TdxBarApplicationMenuControlViewInfo : public TdxBarSubMenuControlViewInfo {
  VAMIRE_CLASS(TdxBarApplicationMenuControlViewInfo, TdxBarSubMenuControlViewInfo)
 public:
  using TdxBarSubMenuControlViewInfo::TdxBarSubMenuControlViewInfo;
  void RebuildList() override;
};

class TdxBarApplicationMenuControl : public TdxBarSubMenuControl {
  VAMIRE_CLASS(TdxBarApplicationMenuControl, TdxBarSubMenuControl)
 public:
  explicit TdxBarApplicationMenuControl(TComponent* AOwner);
  ~TdxBarApplicationMenuControl() override;

  TdxBarExtraPaneDockControl* PaneDock() const { return FPaneDock; }
  TdxBar* PaneBar() const { return FPaneBar; }
  TdxBarExtraPaneControl* PaneControl() const { return FPaneDock ? FPaneDock->PaneControl() : nullptr; }
  TdxBarItemLinks* BottomButtonLinks() const { return FBottomButtonLinks.get(); }
  const TRect& ButtonArea() const { return FButtonArea; }
  const TRect& PaneArea() const { return FPaneArea; }
  int PaneWidth() const { return FPaneWidth; }
  // The owner of the links, when it is an application menu.
  IdxBarApplicationMenu* ApplicationMenu() const;
  // The keyboard's ring, in order: the rows, the pane's links (when it holds
  // more than one) and the buttons, selectable links only.
  std::vector<std::vector<TdxBarItemLink*>> NavigationGroups();

  virtual TClass GetDockControlClass() { return TdxBarExtraPaneDockControl::StaticClass(); }

  // --- answers to the base
  bool GetExtraScreenRect(TRect& R) override;
  void CalcItemsRect() override;
  void CalcItemRects(int Kind, int FirstIndex) override;
  uint16_t GetBehaviourFlags() override { return 0x009E; }
  TClass GetViewInfoClass() override { return TdxBarApplicationMenuControlViewInfo::StaticClass(); }
  void MakeItemControlVisible(TdxBarItemControl* AControl) override;
  void SetItemLinks(TdxBarItemLinks* Value) override;
  bool HasItemControl(TdxBarItemControl* AControl) const override;
  void DrawBorder(HDC DC, const TRect& R) override;
  TSize GetNaturalSize() override;
  void ShowMenuWindow() override;
  void DrawAll() override;
  TRect GetItemsMargins() override;
  TdxBarItemLink* GetNeighbourLink(TdxBarItemLink* ALink, bool AForward) override;
  // Rows, the pane's links and the buttons are searched in the keyboard ring's order.
  TdxBarItemLink* FindAcceleratorLink(uint16_t Key, TShiftState Shift, TdxBarItemLink* AStart) override;
  void SetSelectedControl(TdxBarItemControl* AControl) override;
  void RepaintItemControl(TdxBarItemControl* AControl) override;
  void CreateItemControls() override;
  void DestroyItemControls() override;

 protected:
  TRect GetPaintClipRect(const TdxBarControlPaintInfo& Info) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void FillBottomButtons();
  void FillPane();
  void ShowPane();
  int ButtonRowHeight();
  TdxBarExtraPaneDockControl* FPaneDock = nullptr;
  TdxBar* FPaneBar = nullptr;
  TcxObjectLink* FPaneBarLink = nullptr;
  std::unique_ptr<TdxBarApplicationMenuButtonItemLinks> FBottomButtonLinks;
  TRect FButtonArea{}, FPaneArea{};
  int FPaneWidth = 0;
};

// --- Accessibility -------------------------------------------------------------------------
class TdxBarApplicationMenuControlAccessibilityHelper : public TdxBarSubMenuControlAccessibilityHelper {
  VAMIRE_CLASS(TdxBarApplicationMenuControlAccessibilityHelper, TdxBarSubMenuControlAccessibilityHelper)
 public:
  using TdxBarSubMenuControlAccessibilityHelper::TdxBarSubMenuControlAccessibilityHelper;
  TdxBarApplicationMenuControl* AppMenu() const { return static_cast<TdxBarApplicationMenuControl*>(OwnerObject()); }
  TcxAccessibilityHelper* ChildObject(int AIndex) override;
  int ChildObjectCount() override;
  int IndexOfChildObject(TcxAccessibilityHelper* AChild) override;
  // The helper the opening window offers through its opener interface, else none.
  TdxBarAccessibilityHelper* GetKeyTipParent() override;
  void GetItemKeyTipPlacement(TdxBarItemControl* AControl, TPoint& APoint, uint8_t& AHorz, uint8_t& AVert) override;
};

class TdxBarExtraPaneDockControlAccessibilityHelper : public TdxDockControlAccessibilityHelper {
  VAMIRE_CLASS(TdxBarExtraPaneDockControlAccessibilityHelper, TdxDockControlAccessibilityHelper)
 public:
  using TdxDockControlAccessibilityHelper::TdxDockControlAccessibilityHelper;
  TcxAccessibilityHelper* ParentObject() override;
};

class TdxBarExtraPaneControlAccessibilityHelper : public TdxBarControlAccessibilityHelper {
  VAMIRE_CLASS(TdxBarExtraPaneControlAccessibilityHelper, TdxBarControlAccessibilityHelper)
 public:
  using TdxBarControlAccessibilityHelper::TdxBarControlAccessibilityHelper;
  // Tab is Down and Shift+Tab Up, moving on round the application menu's ring.
  bool ConsumeNavigationKey(uint16_t& AKey) override;
};

// The accessibility class of the application menu's parts (null for other objects).
TClass dxBarAppMenuHelperClassOf(TObject* AObject);
