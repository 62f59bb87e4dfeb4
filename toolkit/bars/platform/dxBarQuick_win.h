// The quick-customization pop-up a toolbar's mark drops, its check items that
// show or hide the toolbar's links, and the quick-access sub-item whose menu
// lists them.
#pragma once

#include "cxControlsBase_win.h"
#include "dxBarButtons_win.h"
#include "dxBarDock_win.h"
#include "dxBarItemControls_win.h"
#include "dxBarSubMenu_win.h"

// A button control with a check box in front of its content.
class TdxCustomQuickCustItemControl : public TdxBarButtonControl {
  VAMIRE_CLASS(TdxCustomQuickCustItemControl, TdxBarButtonControl)
 public:
  using TdxBarButtonControl::TdxBarButtonControl;
  virtual bool IsChecked() { return false; }
  int CalcWidth() override;
  void FillPaintInfo(TdxBarItemPaintInfo& Info) override;
  void DrawContent(const TRect& R, int Flag) override;

 protected:
  int CheckWidth();
  // Its menu's check column (0 outside such a menu).
  int CheckColumnWidth();
};

// Stands for one link of the customized bar: each of its links carries the
// link it stands for in Data. A click shows or hides that link.
class TdxBarQuickCustItem : public TdxBarButton {
  VAMIRE_CLASS(TdxBarQuickCustItem, TdxBarButton)
 public:
  using TdxBarButton::TdxBarButton;
  // A link of this item standing for ARepresented.
  TdxBarItemLink* AddLinkFor(TdxBarItemLinks* ALinks, TdxBarItemLink* ARepresented);
  static TdxBarItemLink* RepresentedLink(const TdxBarItemLink* ALink) {
    return ALink ? reinterpret_cast<TdxBarItemLink*>(ALink->Data) : nullptr;
  }
  void DoClick() override;
};

class TdxBarQuickCustItemControl : public TdxCustomQuickCustItemControl {
  VAMIRE_CLASS(TdxBarQuickCustItemControl, TdxCustomQuickCustItemControl)
 public:
  using TdxCustomQuickCustItemControl::TdxCustomQuickCustItemControl;
  TdxBarItemLink* Represented() const { return TdxBarQuickCustItem::RepresentedLink(ItemLink()); }
  bool IsChecked() override;
  // A click leaves the pop-up open and marks no link as recently used.
  bool ClosesMenusOnClick() override { return false; }
  String Caption() override;
  TBitmap* Glyph() override;
  String Hint() override;
  bool GetImageInfo(int ASize, int& AImageIndex, TCustomImageList*& AImages, TBitmap*& AGlyph) override;
};

// The pop-up's extra commands: never checked.
class TdxBarQuickCustExtButton : public TdxBarButton {
  VAMIRE_CLASS(TdxBarQuickCustExtButton, TdxBarButton)
 public:
  using TdxBarButton::TdxBarButton;
};

class TdxBarQuickCustExtButtonControl : public TdxCustomQuickCustItemControl {
  VAMIRE_CLASS(TdxBarQuickCustExtButtonControl, TdxCustomQuickCustItemControl)
 public:
  using TdxCustomQuickCustItemControl::TdxCustomQuickCustItemControl;
};

// Its menu rows get the check-box column.
class TdxBarQuickAccessSubControl : public TdxBarSubMenuControl {
  VAMIRE_CLASS(TdxBarQuickAccessSubControl, TdxBarSubMenuControl)
 public:
  using TdxBarSubMenuControl::TdxBarSubMenuControl;
  bool IsQuickCustomizingPopup() override { return true; }
};

// "&Add or Remove Buttons": its links are the library's own.
class TdxBarQuickAccessItem : public TdxBarSubItem {
  VAMIRE_CLASS(TdxBarQuickAccessItem, TdxBarSubItem)
 public:
  explicit TdxBarQuickAccessItem(TComponent* AOwner);
  TdxBarSubMenuControl* CreateSubMenuControl() override;
};

// The pop-up of a toolbar's mark. The seam for the toolbar: it is made with
// the toolbar (the parent bar control) and the bar it stands for, then its
// links (ItemLinks(), a hidden bar's of its own) are filled, then ShowAt the
// mark's screen rectangle. Hiding it resets the parent's mark to normal
// through the parent's SetMarkState (0), which frees it.
class TdxBarQuickControl : public TdxBarControl, public IdxBarQuickControl {
  VAMIRE_CLASS(TdxBarQuickControl, TdxBarControl)
 public:
  TdxBarQuickControl(TdxBarControl* AParentBarControl, TdxBar* ABar);
  ~TdxBarQuickControl() override;
  TdxBarControl* ParentBarControl() const { return FParentBarControl; }
  TCustomForm* GetOwnerForm() override {
    return FParentBarControl ? FParentBarControl->GetOwnerForm() : TdxBarControl::GetOwnerForm();
  }
  TdxBar* PopupBar() const { return FPopupBar; }
  TcxTimer* CloseTimer() const { return FCloseTimer.get(); }
  bool HitTested() const { return FHitTested; }
  // The mark's screen rectangle it was shown at.
  const TRect& OwnerBounds() const { return FOwnerBounds; }
  bool IsOnParentMark(const POINT& P) const {
    return P.x >= FOwnerBounds.Left && P.x < FOwnerBounds.Right && P.y >= FOwnerBounds.Top && P.y < FOwnerBounds.Bottom;
  }

  TCustomdxBarControl* Control() override { return this; }
  void ShowAt(const TRect& OwnerBounds) override;
  void Hide() override;
  void GetPopupSize(TSize& Size);
  // The parent's mark goes back to normal (which closes this pop-up).
  void ResetParentMark();
  // A command run from the pop-up closes its chain up: the pop-up closes with it.
  void CloseUp() override;
  // A bar control selected one of its items: one that is not this pop-up nor
  // a menu opened from it starts the close timer while this pop-up is not active.
  void OtherBarSelected(TCustomdxBarControl* ABarControl);
  // ABarControl is this pop-up or a menu opened from it.
  bool IsOwnChain(TCustomdxBarControl* ABarControl);

  int GetKind() override { return 1; }
  bool IsPopupWindow() override { return true; }
  bool IsQuickCustomizingPopup() override { return true; }
  bool AllowsCloseButton() override { return false; }
  bool BlocksOtherBars() override { return false; }
  // The mark it hangs from moved: its owner bounds become the mark's new screen
  // rectangle, its shadow follows and its frame is drawn again.
  void FollowOwner(const TRect& OwnerBounds);
  bool HasNonClientArea() override { return true; }
  // Its frame shows no caption.
  TRect BarBorders(TdxBarDockingStyle AStyle) override;
  void DrawNonClientArea(HDC DC) override;
  TCustomdxBarControl* GetOwnerControl() { return FParentBarControl; }
  HBRUSH GetToolbarBrush() override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;

 private:
  TRect FrameBorders();
  void CloseTimerTick(TObject* Sender);
  TdxBarControl* FParentBarControl;
  TdxBar* FPopupBar;
  TdxBar* FTemporaryBar = nullptr;
  std::unique_ptr<TcxTimer> FCloseTimer;
  bool FHitTested = false;
  TRect FOwnerBounds;
};

// The open quick-customization pop-up (null while none is).
TdxBarQuickControl* dxBarOpenQuickControl();
// The design controller's factory of the pop-up: made for a toolbar and its
// bar, its links filled by the toolbar (the links that did not fit, then
// "Add or Remove Buttons" when the bar allows quick customizing).
IdxBarQuickControl* dxBarCreateQuickControl(TCustomdxBarControl* AToolbar, TdxBar* ABar);
void dxBarRegisterQuickItems();
