// Keyboard navigation and key tips over the accessibility objects of the bar
// library: the navigation node every bar part answers through, the unit-wide
// navigation controller the keyboard hook feeds, and the objects of docks,
// toolbars, menus, the mark and the item controls by kind.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "cxAccessibility_win.h"
#include "dxBarControl_win.h"

class TdxBarCaptionButton;
class TdxBarCaptionButtons;

class TdxBarAccessibilityHelper;
class TdxDockControl;
class TdxBarControl;
class TdxBarSubMenuControl;

// Directions of spatial moves: left, up, right, down.
constexpr int dxBarDirLeft = 0, dxBarDirUp = 1, dxBarDirRight = 2, dxBarDirDown = 3;

// What the navigation asks of every bar part. Answers that name objects lend
// them: they are held by their owners.
struct IdxBarAccessibilityHelper : public IUnknown {
  virtual TcxAccessibilityHelper* STDMETHODCALLTYPE GetHelperObject() = 0;
  virtual void STDMETHODCALLTYPE NotifyOwnerGone() = 0;
  virtual bool SupportsKeyTips(IdxBarKeyTipWindowsManager*& AWindowManager) = 0;
  virtual bool AllowsChildNavigation(uint16_t AKey) = 0;
  virtual TdxBarAccessibilityHelper* GetBarHelper() = 0;
  virtual TdxBarManager* OwningManager() = 0;
  virtual IdxBarAccessibilityHelper* FindDefaultObject() = 0;
  virtual IdxBarAccessibilityHelper* FindNeighbour(int ADirection) = 0;
  virtual IdxBarAccessibilityHelper* GetRootHelper() = 0;
  virtual bool ConsumeNavigationKey(uint16_t& AKey) = 0;
  virtual bool TreatsAsNavigationKey(uint16_t AKey) = 0;
  virtual bool IsCurrentSelection() = 0;
  virtual IdxBarAccessibilityHelper* FindTabNeighbour(TShiftState AShift) = 0;
  virtual void TakeSelection(bool AByTab) = 0;
  virtual void DropSelection(IdxBarAccessibilityHelper* ANewObject) = 0;
};
__CRT_UUID_DECL(IdxBarAccessibilityHelper, 0x5AE17753, 0xA04D, 0x4496, 0xB5, 0xA3, 0x08, 0xB2, 0xCE, 0xDE, 0x40, 0xF7)

class TdxBarAccessibilityHelper : public TcxAccessibilityHelper, public IdxBarAccessibilityHelper {
  VAMIRE_CLASS(TdxBarAccessibilityHelper, TcxAccessibilityHelper)
 public:
  using TcxAccessibilityHelper::TcxAccessibilityHelper;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return TcxAccessibilityHelper::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return TcxAccessibilityHelper::Release(); }
  TcxAccessibilityHelper* STDMETHODCALLTYPE GetHelperObject() override { return this; }
  void STDMETHODCALLTYPE NotifyOwnerGone() override;

  // IdxBarAccessibilityHelper.
  bool SupportsKeyTips(IdxBarKeyTipWindowsManager*& AWindowManager) override;
  bool AllowsChildNavigation(uint16_t) override { return true; }
  TdxBarAccessibilityHelper* GetBarHelper() override { return this; }
  TdxBarManager* OwningManager() override;
  IdxBarAccessibilityHelper* FindDefaultObject() override;
  IdxBarAccessibilityHelper* FindNeighbour(int ADirection) override;
  IdxBarAccessibilityHelper* GetRootHelper() override;
  bool ConsumeNavigationKey(uint16_t&) override { return false; }
  bool TreatsAsNavigationKey(uint16_t) override { return false; }
  bool IsCurrentSelection() override;
  IdxBarAccessibilityHelper* FindTabNeighbour(TShiftState AShift) override;
  void TakeSelection(bool AByTab) override;
  void DropSelection(IdxBarAccessibilityHelper* ANewObject) override;

  // Key tips.
  virtual String AssignedKeyTipText() { return String(); }
  virtual String DefaultKeyTipText() { return String(); }
  String GetKeyTipText();
  TdxBarKeyTipData* CreateKeyTipData();
  virtual void GetKeyTipInfo(TdxBarKeyTipInfo& AInfo);
  void AddKeyTipData(TObjectList* AList);
  virtual void CollectKeyTips(TObjectList* AList);
  virtual TdxBarAccessibilityHelper* GetKeyTipParent();
  virtual bool HoldsKeyTips() { return IsSelectable(); }
  virtual void ExecuteKeyTip(TObject*) {}
  virtual void EscapeFromKeyTips();

  // The logical (Tab) order.
  TdxBarAccessibilityHelper* LogicalChild(int AIndex);
  int LogicalChildCount() { return ChildObjectCount(); }
  int LogicalIndexOf(TdxBarAccessibilityHelper* AChild) { return IndexOfChildObject(AChild); }
  virtual IdxBarAccessibilityHelper* FindLogicalNeighbour(int AIndex, TShiftState AShift);
  // The first selectable object here or below, depth first (forward: from the first child).
  TdxBarAccessibilityHelper* FindFirstSelectable(bool AForward);
  TdxBarAccessibilityHelper* BarParent() { return static_cast<TdxBarAccessibilityHelper*>(ParentObject()); }

 protected:
  ~TdxBarAccessibilityHelper() override;
};

// The bar object behind a navigation interface (null for null).
TdxBarAccessibilityHelper* BarHelperOf(IdxBarAccessibilityHelper* AHelper);

// --- Unit-level routines -------------------------------------------------------------------
// The owner's note and the release of its reference; the reference is cleared.
void ReleaseAccessibilityHelper(IdxBarAccessibilityHelper*& AHelper);
// The object's helper: a bar control, dock control or item control makes it on first request.
IdxBarAccessibilityHelper* QueryBarAccessibilityHelper(TObject* AObject);
TdxBarAccessibilityHelper* FindKeyTipContainerAbove(TdxBarAccessibilityHelper* AHelper);
// The spatial search from AHelper among the candidates; Wrap: a row wraps round.
TdxBarAccessibilityHelper* FindBestNeighbour(TdxBarAccessibilityHelper* AHelper,
                                             const std::vector<TdxBarAccessibilityHelper*>& ACandidates,
                                             int ADirection, bool AWrap);
// The same from a screen rectangle (what the search of a helper runs on).
TdxBarAccessibilityHelper* FindBestNeighbourFrom(const TRect& AOwn,
                                                 const std::vector<TdxBarAccessibilityHelper*>& ACandidates,
                                                 int ADirection, bool AWrap);
// The helper of the main menu bar's control of the manager of a window.
IdxBarAccessibilityHelper* FindRootAccessibilityHelper(HWND AWindow);
void EscapeKeyTips(TdxBarAccessibilityHelper* AContainer);
// Texts of a key-tip list made unique, as the gathering does.
void MakeKeyTipsUnique(TObjectList* AList);

// --- The navigation controller -------------------------------------------------------------
class TdxBarNavigationController : public TObject {
  VAMIRE_CLASS(TdxBarNavigationController, TObject)
 public:
  TdxBarNavigationController() = default;
  ~TdxBarNavigationController() override;

  void StartKeyTipsWaiting(IdxBarAccessibilityHelper* ARoot);
  void StopKeyTipsWaiting(bool AShowNow);
  bool IsAwaitingKeyTips() const { return bool(FWaitingRoot); }
  bool IsKeyTipsShown() const { return bool(FKeyTipContainer); }
  void ShowKeyTips(IdxBarAccessibilityHelper* AContainer, const String& ATyped);
  void HandleKey(uint16_t AKey, TShiftState AShift, IdxBarAccessibilityHelper* ASelected = nullptr,
                 IdxBarAccessibilityHelper* AParent = nullptr);
  bool ClaimsKey(uint16_t AKey, TShiftState AShift);
  bool WantsKey(uint16_t AKey);
  static bool IsArrowOrTabKey(uint16_t AKey);
  bool MatchesKeyTip(uint16_t AKey, TShiftState AShift);
  void TransferSelection(bool AByTab, IdxBarAccessibilityHelper* ANewObject, IdxBarAccessibilityHelper* AOldObject);
  void BeginNavigationAt(IdxBarAccessibilityHelper* ARoot);
  void EndKeyboardControl();
  void ForgetObject(IdxBarAccessibilityHelper* AObject);
  void DropCurrentSelection();
  void LeaveNavigationMode() { FNavigationMode = false; }
  TCustomdxBarControl* GetNavigationBarControl();
  bool IsNavigatedBarControl(TCustomdxBarControl* ABarControl);
  IdxBarAccessibilityHelper* GetSelectedObject();
  IdxBarAccessibilityHelper* GetSelectedParent();
  bool NavigationMode() const { return FNavigationMode; }
  // The selection kept while no bar control is active.
  IdxBarAccessibilityHelper* StoredSelection() const { return FSelectedObject.Get(); }
  void SetStoredSelection(IdxBarAccessibilityHelper* AObject, IdxBarAccessibilityHelper* AParent);
  bool HandlingKey() const { return FHandlingKey; }
  // The shown key tips and what was typed (upper case).
  TObjectList* KeyTipList() const { return FKeyTips.get(); }
  const String& TypedKeyTip() const { return FTyped; }
  // The waiting timer (null when not waiting or expired), for tests.
  TcxTimer* WaitingTimer() const { return FTimer.get(); }

 private:
  bool MatchKeyTip(uint16_t AKey, TShiftState AShift, bool& AFound, TNotifyEvent* AHandler);
  void ProcessKeyTip(uint16_t AKey, TShiftState AShift);
  void RefreshKeyTips();
  void HideKeyTipWindows();
  void FreeTimer();
  void TimerTick(TObject*);
  TcxHelperRef<IdxBarAccessibilityHelper> FSelectedObject, FSelectedParent, FWaitingRoot, FKeyTipContainer;
  std::unique_ptr<TcxTimer> FTimer;
  std::unique_ptr<TObjectList> FKeyTips;
  String FTyped;
  bool FNavigationMode = false, FHandlingKey = false;
};

// The beep of an unmatched key tip: the system's, or a test's in its place; answers the previous one.
using TdxBarBeepProc = void (*)();
TdxBarBeepProc SetdxBarBeepProc(TdxBarBeepProc AProc);

// --- The helpers of the bar parts ----------------------------------------------------------
// An object whose owner is a window control (a dock or a bar control): its
// window, shown or not, and the window's rectangle.
class TdxBarWindowAccessibilityHelper : public TdxBarAccessibilityHelper {
  VAMIRE_CLASS(TdxBarWindowAccessibilityHelper, TdxBarAccessibilityHelper)
 public:
  using TdxBarAccessibilityHelper::TdxBarAccessibilityHelper;
  TWinControl* WindowControl() const { return static_cast<TWinControl*>(OwnerObject()); }
  HWND OwnerWindowHandle() override;
  long StateOf(int AChildID) override;
  TRect ScreenRectOf(int AChildID) override;
};

class TdxDockControlAccessibilityHelper : public TdxBarWindowAccessibilityHelper {
  VAMIRE_CLASS(TdxDockControlAccessibilityHelper, TdxBarWindowAccessibilityHelper)
 public:
  using TdxBarWindowAccessibilityHelper::TdxBarWindowAccessibilityHelper;
  TdxDockControl* DockControl() const;
  TdxBarManager* OwningManager() override;
  TcxAccessibilityHelper* ChildObject(int AIndex) override;
  int ChildObjectCount() override;
  int IndexOfChildObject(TcxAccessibilityHelper* AChild) override;
};

class TCustomdxBarControlAccessibilityHelper : public TdxBarWindowAccessibilityHelper {
  VAMIRE_CLASS(TCustomdxBarControlAccessibilityHelper, TdxBarWindowAccessibilityHelper)
 public:
  using TdxBarWindowAccessibilityHelper::TdxBarWindowAccessibilityHelper;
  TCustomdxBarControl* BarControl() const;
  TcxAccessibilityHelper* ChildObject(int AIndex) override;
  int ChildObjectCount() override;
  int IndexOfChildObject(TcxAccessibilityHelper* AChild) override;
  bool AllowsChildNavigation(uint16_t AKey) override;
  IdxBarAccessibilityHelper* FindLogicalNeighbour(int AIndex, TShiftState AShift) override;

  virtual TCustomdxBarControlAccessibilityHelper* KeyTipTwinBarHelper() { return nullptr; }
  virtual TCustomdxBarControl* HelperBarControl() { return BarControl(); }
  virtual void GetItemKeyTipPlacement(TdxBarItemControl* AControl, TPoint& APoint, uint8_t& AHorz, uint8_t& AVert);
  virtual IdxBarAccessibilityHelper* FindItemNeighbour(TdxBarItemControl* AControl, int ADirection);
  virtual bool ChildrenHidden() { return false; }
  virtual void DropItemSelection();

 protected:
  int ItemChildCount();
};

class TdxBarControlAccessibilityHelper : public TCustomdxBarControlAccessibilityHelper {
  VAMIRE_CLASS(TdxBarControlAccessibilityHelper, TCustomdxBarControlAccessibilityHelper)
 public:
  using TCustomdxBarControlAccessibilityHelper::TCustomdxBarControlAccessibilityHelper;
  TdxBarControl* Toolbar() const;
  TdxBarManager* OwningManager() override;
  IdxBarAccessibilityHelper* FindDefaultObject() override { return this; }
  bool ConsumeNavigationKey(uint16_t& AKey) override;
  void TakeSelection(bool AByTab) override;
  void DropSelection(IdxBarAccessibilityHelper* ANewObject) override;
  TcxAccessibilityHelper* ParentObject() override;
  IdxBarAccessibilityHelper* FindItemNeighbour(TdxBarItemControl* AControl, int ADirection) override;
  virtual void GetCaptionButtonKeyTipPlacement(int& AY, uint8_t& AVert) {
    AY = 0;
    AVert = 0;
  }
  void STDMETHODCALLTYPE NotifyOwnerGone() override;
  TcxAccessibilityHelper* ChildObject(int AIndex) override;
  int ChildObjectCount() override;
  int IndexOfChildObject(TcxAccessibilityHelper* AChild) override;
  // The mark's object, made on first request; the caption buttons' object is
  // their collection's (null for a bar without one).
  TdxBarAccessibilityHelper* MarkHelper();
  TdxBarAccessibilityHelper* CaptionButtonsHelper();

 private:
  TcxHelperRef<TdxBarAccessibilityHelper> FMark;
};

class TdxBarSubMenuControlAccessibilityHelper : public TCustomdxBarControlAccessibilityHelper {
  VAMIRE_CLASS(TdxBarSubMenuControlAccessibilityHelper, TCustomdxBarControlAccessibilityHelper)
 public:
  using TCustomdxBarControlAccessibilityHelper::TCustomdxBarControlAccessibilityHelper;
  TdxBarSubMenuControl* SubMenu() const;
  TdxBarManager* OwningManager() override;
  bool ConsumeNavigationKey(uint16_t& AKey) override;
  void GetItemKeyTipPlacement(TdxBarItemControl* AControl, TPoint& APoint, uint8_t& AHorz, uint8_t& AVert) override;
  TdxBarAccessibilityHelper* GetKeyTipParent() override;
  bool HoldsKeyTips() override { return true; }
  void EscapeFromKeyTips() override;
  void DropItemSelection() override;
  TdxBarItemLink* NeighbourLink(TdxBarItemLink* ALink, bool AForward);
  void NavigateHorizontally(bool ALeft);
  void NavigateVertically(bool AUp, bool AByTab);
};

// A part drawn in a toolbar's own window (its mark, its caption buttons): the toolbar is the owner.
class TdxBarToolbarPartAccessibilityHelper : public TdxBarAccessibilityHelper {
  VAMIRE_CLASS(TdxBarToolbarPartAccessibilityHelper, TdxBarAccessibilityHelper)
 public:
  using TdxBarAccessibilityHelper::TdxBarAccessibilityHelper;
  TdxBarControl* Toolbar() const;
  TdxBarManager* OwningManager() override;
  HWND OwnerWindowHandle() override;
  TcxAccessibilityHelper* ParentObject() override;

 protected:
  // The toolbar's state, invisible also when the part is hidden or has no area.
  long PartState(bool AHidden);
};

class TdxBarControlMarkAccessibilityHelper : public TdxBarToolbarPartAccessibilityHelper {
  VAMIRE_CLASS(TdxBarControlMarkAccessibilityHelper, TdxBarToolbarPartAccessibilityHelper)
 public:
  using TdxBarToolbarPartAccessibilityHelper::TdxBarToolbarPartAccessibilityHelper;
  bool ConsumeNavigationKey(uint16_t& AKey) override;
  bool TreatsAsNavigationKey(uint16_t AKey) override;
  void TakeSelection(bool AByTab) override;
  void DropSelection(IdxBarAccessibilityHelper* ANewObject) override;
  TRect ScreenRectOf(int AChildID) override;
  bool IsSelectable() override { return IsObjectVisible(); }
  long StateOf(int AChildID) override;
};

class TdxBarItemControlAccessibilityHelper : public TdxBarAccessibilityHelper {
  VAMIRE_CLASS(TdxBarItemControlAccessibilityHelper, TdxBarAccessibilityHelper)
 public:
  using TdxBarAccessibilityHelper::TdxBarAccessibilityHelper;
  TdxBarItemControl* ItemControl() const;
  TCustomdxBarControlAccessibilityHelper* ParentHelper();
  TdxBarManager* OwningManager() override;
  IdxBarAccessibilityHelper* FindNeighbour(int ADirection) override;
  bool ConsumeNavigationKey(uint16_t& AKey) override;
  void TakeSelection(bool AByTab) override;
  void DropSelection(IdxBarAccessibilityHelper* ANewObject) override;
  HWND OwnerWindowHandle() override;
  TcxAccessibilityHelper* ParentObject() override;
  TRect ScreenRectOf(int AChildID) override;
  bool IsSelectable() override;
  long StateOf(int AChildID) override;
  String AssignedKeyTipText() override;
  String DefaultKeyTipText() override;
  void GetKeyTipInfo(TdxBarKeyTipInfo& AInfo) override;
  virtual bool KeyTipUsesTwin() { return false; }

 private:
  // The key tip of a hidden item: its twin's in the twin bar, else its own.
  void HiddenItemKeyTip(TObject* Sender);
};

class TdxBarButtonLikeControlAccessibilityHelper : public TdxBarItemControlAccessibilityHelper {
  VAMIRE_CLASS(TdxBarButtonLikeControlAccessibilityHelper, TdxBarItemControlAccessibilityHelper)
 public:
  using TdxBarItemControlAccessibilityHelper::TdxBarItemControlAccessibilityHelper;
  void ExecuteKeyTip(TObject* Sender) override;
  bool KeyTipUsesTwin() override { return OpensDropDownOnKeyTip(); }
  virtual void ClickFromKeyboard();
  virtual bool OpensDropDownOnKeyTip() { return false; }
  virtual bool DropDownFromKeyboard() { return false; }
};

class TdxBarButtonControlAccessibilityHelper : public TdxBarButtonLikeControlAccessibilityHelper {
  VAMIRE_CLASS(TdxBarButtonControlAccessibilityHelper, TdxBarButtonLikeControlAccessibilityHelper)
 public:
  using TdxBarButtonLikeControlAccessibilityHelper::TdxBarButtonLikeControlAccessibilityHelper;
  bool OpensDropDownOnKeyTip() override;
  bool DropDownFromKeyboard() override;
};

class TdxBarSubItemControlAccessibilityHelper : public TdxBarButtonLikeControlAccessibilityHelper {
  VAMIRE_CLASS(TdxBarSubItemControlAccessibilityHelper, TdxBarButtonLikeControlAccessibilityHelper)
 public:
  using TdxBarButtonLikeControlAccessibilityHelper::TdxBarButtonLikeControlAccessibilityHelper;
  bool OpensDropDownOnKeyTip() override { return true; }
  bool DropDownFromKeyboard() override;
};

class TdxBarWinControlAccessibilityHelper : public TdxBarItemControlAccessibilityHelper {
  VAMIRE_CLASS(TdxBarWinControlAccessibilityHelper, TdxBarItemControlAccessibilityHelper)
 public:
  using TdxBarItemControlAccessibilityHelper::TdxBarItemControlAccessibilityHelper;
  void ExecuteKeyTip(TObject* Sender) override;
  bool KeyTipUsesTwin() override { return true; }
};

// A bar's caption buttons (the owner is their collection), last button first.
class TdxBarCaptionButtonsAccessibilityHelper : public TdxBarAccessibilityHelper {
  VAMIRE_CLASS(TdxBarCaptionButtonsAccessibilityHelper, TdxBarAccessibilityHelper)
 public:
  using TdxBarAccessibilityHelper::TdxBarAccessibilityHelper;
  TdxBarCaptionButtons* Buttons() const;
  // The control showing the bar (null while it is not shown).
  TCustomdxBarControl* BarControl() const;
  TdxBarManager* OwningManager() override;
  TcxAccessibilityHelper* ChildObject(int AIndex) override;
  int ChildObjectCount() override;
  int IndexOfChildObject(TcxAccessibilityHelper* AChild) override;
  HWND OwnerWindowHandle() override;
  TcxAccessibilityHelper* ParentObject() override;
  TRect ScreenRectOf(int AChildID) override;
  long StateOf(int AChildID) override;
  void DropSelection(IdxBarAccessibilityHelper* ANewObject) override;
  // The buttons take their hot look again from where the cursor is.
  void UpdateButtonStatesFromCursor();
};

// One caption button (the owner).
class TdxBarCaptionButtonAccessibilityHelper : public TdxBarAccessibilityHelper {
  VAMIRE_CLASS(TdxBarCaptionButtonAccessibilityHelper, TdxBarAccessibilityHelper)
 public:
  using TdxBarAccessibilityHelper::TdxBarAccessibilityHelper;
  TdxBarCaptionButton* Button() const;
  TdxBarCaptionButtonsAccessibilityHelper* ParentHelper();
  TdxBarManager* OwningManager() override;
  HWND OwnerWindowHandle() override;
  TcxAccessibilityHelper* ParentObject() override;
  TRect ScreenRectOf(int AChildID) override;
  long StateOf(int AChildID) override;
  bool IsSelectable() override { return IsObjectVisible(); }
  bool ConsumeNavigationKey(uint16_t& AKey) override;
  bool TreatsAsNavigationKey(uint16_t AKey) override;
  void TakeSelection(bool AByTab) override;
  void DropSelection(IdxBarAccessibilityHelper* ANewObject) override;
  String AssignedKeyTipText() override;
  String DefaultKeyTipText() override { return L"Y"; }
  void GetKeyTipInfo(TdxBarKeyTipInfo& AInfo) override;
  void ExecuteKeyTip(TObject* Sender) override;

 private:
  void Click();
};

// The helper of a control (bar, dock or item control) goes with it.
void dxBarReleaseAccessibilityHelperOf(TObject* AOwner);
