// The customization form: the window where the user rearranges a manager's
// toolbars, categories and commands while the manager is customizing. The
// base form keeps the three shared lists in step with the manager and the
// selection and runs their actions; the concrete form adds the pages. Both are
// streamed from the bar library's form resources. At most one is open.
#pragma once

#include <vector>

#include "ActnList.h"
#include "Bevel.h"
#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "ImgList.h"
#include "StdCtrls.h"
#include "dxBarCustomizationLists_win.h"
#include "dxBar_win.h"

class TcxAccessibilityHelper;
class TdxBarButton;
class TdxBarCombo;
class TdxBarPopupMenu;

// The selection at run time, where no form designer exists: at most one bar
// and one item at a time (other objects, groups among them, are never
// displaced). Reference counted: the form and the manager each hold it.
class TdxBarRunTimeSelectionController : public TComponent, public IdxBarDesigner {
  VAMIRE_CLASS(TdxBarRunTimeSelectionController, TComponent)
 public:
  TdxBarRunTimeSelectionController() : TComponent(nullptr) {}
  void AddRef() { ++FRefCount; }
  // Frees the controller with the last reference.
  void Release();
  TNotifyEvent OnSelectionChanged;

  bool CanDesign(TComponent*) override { return true; }
  void GetSelection(TList* AList) override;
  uint8_t GetSelectionStatus(TPersistent* APersistent) override { return IsSelected(APersistent) ? 1 : 0; }
  bool IsSelected(TPersistent* APersistent) const;
  // Operations 0 and 2 select; the others are ignored.
  void SelectComponent(TPersistent* APersistent, int AOperation) override;
  void SetSelection(TList* AList) override;
  void ItemNotification(TdxBarItem*) override {}
  void UniqueName(const String&, String& AName) override { AName.clear(); }

 protected:
  // A selected object that is freed leaves the selection.
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void Select(TPersistent* APersistent);
  void Add(TPersistent* APersistent);
  void Remove(TPersistent* APersistent);
  void Changed();
  std::vector<TPersistent*> FSelection;
  int FRefCount = 1, FLockCount = 0;
  bool FChangedWhileLocked = false;
};

class TdxBarCustomCustomizationForm;
// Makes the form the library opens for a manager.
using TdxBarCustomizationFormFactory = TdxBarCustomCustomizationForm* (*)(TdxBarManager* AManager);

class TdxBarCustomCustomizationForm : public TForm, public IdxBarCustomizationListOwner {
  VAMIRE_CLASS(TdxBarCustomCustomizationForm, TForm)
 public:
  explicit TdxBarCustomCustomizationForm(TdxBarManager* ABarManager);
  ~TdxBarCustomCustomizationForm() override;
  // Streams the form resources, then sets the form up for its manager.
  void AfterConstruction() override;
  void BeforeDestruction() override;

  TdxBarManager* BarManager() const { return FBarManager; }

  // --- the parts streamed from the base form's resource
  TImageList* imgGroups = nullptr;
  TActionList* alCustomize = nullptr;
  TAction *aAddItem = nullptr, *aNewToolBar = nullptr, *aRenameToolBar = nullptr, *aDeleteToolBar = nullptr,
          *aResetToolBar = nullptr, *aDeleteItem = nullptr, *aMoveUpItem = nullptr, *aMoveDownItem = nullptr,
          *aSubMenuEditor = nullptr, *aClearItemList = nullptr;
  TdxBarManager* BarManager1 = nullptr;
  TdxBarButton *CategoriesAdd = nullptr, *CategoriesInsert = nullptr, *CategoriesRename = nullptr,
               *CategoriesVisible = nullptr, *CategoriesDelete = nullptr, *CommandsAdd = nullptr,
               *CommandsDelete = nullptr, *CommandsClear = nullptr, *CommandsMoveUp = nullptr,
               *CommandsMoveDown = nullptr, *CommandsSubMenuEditor = nullptr;
  TdxBarCombo* CategoriesItemsVisible = nullptr;
  TdxBarPopupMenu *CategoriesPopupMenu = nullptr, *CommandsPopupMenu = nullptr;

  // --- the three lists
  virtual TListBox* ToolbarsListBox() = 0;
  virtual TListBox* CategoriesListBox() = 0;
  virtual TListBox* CommandsListBox() = 0;
  TdxBarCustomizationFormBarListHelper* BarListHelper() const { return FBarListHelper; }
  TdxBarCustomizationFormCategoryListHelper* CategoryListHelper() const { return FCategoryListHelper; }
  TdxBarCustomizationFormItemsListHelper* ItemsListHelper() const { return FItemsListHelper; }

  // Fills ListBox again (or, for a change of one object, rewrites its entry),
  // keeping the top row, then scrolls the first selected entry into view.
  // Action 1 with an object is a change of that object.
  void RefreshList(TCustomListBox* AListBox, TObject* AObject = nullptr, int AAction = 0);
  // Posts a refresh of the list that runs once the change that caused it is
  // over; refreshes of the same list pending then are dropped.
  void PostRefresh(TCustomListBox* AListBox);
  virtual void RefreshAllLists();
  virtual void RefreshAppearance();
  virtual void RefreshHelpButton() {}
  virtual void RefreshOptions() {}
  virtual void ShowPage(int /*AIndex*/) {}
  virtual void ShowCommandsPage() {}
  // The designer's selection changed.
  virtual void SelectionChanged(TObject* Sender);
  virtual void SetDescriptionText(const String&) {}
  virtual TColor ItemsListColor();
  virtual TdxBarCustomizationFormPainterClass GetPainterClass();
  virtual void HelpButtonPressed();

  // The selected objects of a list, in list order.
  static void SelectedObjects(TCustomListBox* AListBox, TList* AList);
  // Frees (or hands to ARemover) the selected objects, from last to first, and
  // selects the entry the rule names: the first unselected after the item
  // index, else the nearest unselected before it.
  void DeleteSelected(TCustomListBox* AListBox, bool APush, void (*ARemover)(TObject*) = nullptr);
  // Moves the selected components of AList by -1 or +1 as one block.
  void MoveSelected(TCustomListBox* AListBox, TList* AList, int ADelta);
  // The list's add, delete and move actions by the selection.
  void UpdateListActions(TCustomListBox* AListBox, TAction* AAdd, TAction* ADelete, TAction* AMoveUp,
                         TAction* AMoveDown, bool (*ACanDelete)(TObject*) = nullptr);

  // --- IdxBarCustomizationListOwner
  TdxBarManager* CustomizedBarManager() override { return FBarManager; }
  TdxBarCustomizationFormPainterClass CustomizationPainterClass() override { return GetPainterClass(); }
  void ExecuteListAction(TdxBarCustomizationListAction AAction) override;
  void ToggleBarVisible(TdxBar* ABar) override;
  void PushListSelection(TCustomListBox* AListBox) override;
  void SynchronizeListSelection(TCustomListBox* AListBox) override;
  void UpdateToolbarActions() override;
  // The toolbar page's buttons follow the toolbar actions.
  virtual void ToolbarActionsUpdated() {}
  void UpdateCommandActions() override;
  void RefillCommandsList() override;
  void ShowCategoriesPopup(const TPoint& AScreenPos) override;
  void ShowCommandsPopup(const TPoint& AScreenPos) override;

  // --- the actions (also reachable from tests)
  void NewToolBarExecute(TObject*);
  void RenameToolBarExecute(TObject*);
  void DeleteToolBarExecute(TObject*);
  void ResetToolBarExecute(TObject*);
  void AddItemExecute(TObject*);
  void DeleteItemExecute(TObject*);
  void MoveItemExecute(TObject* Sender);
  void SubMenuEditorExecute(TObject*);
  void ClearItemListExecute(TObject*);
  void CategoriesAddClick(TObject*);
  void CategoriesInsertClick(TObject*);
  void CategoriesRenameClick(TObject*);
  void CategoriesDeleteClick(TObject*);
  void CategoriesVisibleClick(TObject*);
  void CategoriesItemsVisibleChange(TObject*);
  bool CanDeleteCategory();

  void Dispatch(TMessage& Message) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  // Supplied by the concrete form: its streamed parts found and wired, then
  // the one-time set-up once the lists have their helpers.
  virtual void BindPages() {}
  virtual void DoSetup() {}
  virtual void ItemListChanged(TdxBarItem* AItem, TcxComponentCollectionNotification AAction);
  TdxBarRunTimeSelectionController* SelectionController() const { return FSelectionController; }
  bool Destroying() const { return FDestroying; }
  // The designer the manager uses now (the run-time controller or the test's).
  IdxBarDesigner* Designer() const { return FBarManager->Designer(); }
  void ScrollSelectionIntoView(TCustomListBox* AListBox);

 private:
  void BindComponents();
  void LoadTexts();
  void LoadGlyphs();
  void BarsChanged(TObject* Sender, TcxComponentCollectionItem* AItem, TcxComponentCollectionNotification AAction);
  void ManagerItemsChanged(TdxBarItem* AItem, TcxComponentCollectionNotification AAction);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormShow(TObject* Sender);
  void FormHide(TObject* Sender);
  void CategoriesPopupShow(TObject* Sender);
  void CommandsPopupShow(TObject* Sender);
  void RestoreManagerHandlers();
  void DisableOtherWindows();
  void EnableOtherWindows();
  TdxBar* SelectedBar();
  int SelectedCategory();
  void SetCategoryName(int AMode);
  bool HandleWheel(TMessage& Message);

  TdxBarManager* FBarManager;
  TdxBarCustomizationFormBarListHelper* FBarListHelper = nullptr;
  TdxBarCustomizationFormCategoryListHelper* FCategoryListHelper = nullptr;
  TdxBarCustomizationFormItemsListHelper* FItemsListHelper = nullptr;
  TdxBarRunTimeSelectionController* FSelectionController = nullptr;
  IdxBarDesigner* FPreviousDesigner = nullptr;
  TList FSavedSelection;
  TCustomListBox* FPushingList = nullptr;
  TcxComponentCollectionChangeEvent FPreviousBarsChange;
  TMethod<void(TdxBarItem*, TcxComponentCollectionNotification)> FPreviousItemsChange;
  bool FHandlersChained = false, FDestroying = false;
  std::vector<HWND> FDisabledWindows;
};

// The form the library opens: the Toolbars, Commands, Options, All commands,
// Groups and (hidden) Key Tips pages with Close and Help below.
class TdxBarCustomizationForm : public TdxBarCustomCustomizationForm {
  VAMIRE_CLASS(TdxBarCustomizationForm, TdxBarCustomCustomizationForm)
 public:
  explicit TdxBarCustomizationForm(TdxBarManager* ABarManager);
  ~TdxBarCustomizationForm() override;
  void BeforeDestruction() override;

  // --- streamed from the form's resource
  TPanel* BottomPanel = nullptr;
  TButton* BClose = nullptr;
  TBitBtn* BHelp = nullptr;
  TPageControl* PageControl = nullptr;
  TTabSheet *tsToolbars = nullptr, *tsItems = nullptr, *tsOptions = nullptr, *tsCommands = nullptr,
            *tsGroups = nullptr, *TabSheet1 = nullptr;
  TLabel *LabelToobars = nullptr, *LabelCategories = nullptr, *LabelCommands = nullptr, *DescriptionLabel = nullptr,
         *LabelDescription = nullptr, *LabelMenuAnimations = nullptr, *Label1 = nullptr, *Label2 = nullptr,
         *Label3 = nullptr;
  TButton *BBarNew = nullptr, *BBarRename = nullptr, *BBarDelete = nullptr, *BBarReset = nullptr,
          *BResetUsageData = nullptr;
  TButton *CategoriesPopupButtonPlace = nullptr, *CommandsPopupButtonPlace = nullptr;
  TListBox *lbBarsList = nullptr, *lbCategories = nullptr, *lbItems = nullptr, *LAllCommands = nullptr,
           *lbGroups = nullptr, *lbGroupItems = nullptr;
  TBevel *Bevel1 = nullptr, *Bevel2 = nullptr, *Bevel3 = nullptr;
  TPanel *StandardOptionsPanel = nullptr, *EnhancedOptionsPanel = nullptr;
  TComboBox *ComboBoxMenuAnimations = nullptr, *ComboBoxMenuAnimationsEx = nullptr;
  TCheckBox *CBHint1 = nullptr, *CBHint2 = nullptr, *CBLargeIcons = nullptr, *CBMenusShowRecentItemsFirst = nullptr,
            *CBShowFullMenusAfterDelay = nullptr, *CBHint1Ex = nullptr, *CBHint2Ex = nullptr,
            *CBLargeIconsEx = nullptr, *CBShowCommandsWithShortCut = nullptr;
  TActionList* alGroupCustomize = nullptr;
  TAction *aAddGroup = nullptr, *aDeleteGroup = nullptr, *aMoveUpGroup = nullptr, *aMoveDownGroup = nullptr,
          *aAddGroupItem = nullptr, *aDeleteGroupItem = nullptr, *aMoveUpGroupItem = nullptr,
          *aMoveDownGroupItem = nullptr;
  TTreeView* tvKeyTips = nullptr;

  TListBox* ToolbarsListBox() override { return lbBarsList; }
  TListBox* CategoriesListBox() override { return lbCategories; }
  TListBox* CommandsListBox() override { return lbItems; }

  void RefreshAllLists() override;
  void RefreshHelpButton() override;
  void RefreshOptions() override;
  void ShowPage(int AIndex) override;
  void ShowCommandsPage() override { ShowPage(tsItems ? tsItems->PageIndex() : 1); }
  void SetDescriptionText(const String& AText) override;
  void SelectionChanged(TObject* Sender) override;
  // The column widths of the all-commands list: name, caption, links, shortcut.
  int AllCommandsColumnWidth(int AIndex) const { return FColumnWidths[AIndex]; }

  void CloseClick(TObject*) { Close(); }
  void ToolbarButtonClick(TObject* Sender);
  void HelpClick(TObject*) { HelpButtonPressed(); }

 protected:
  void DoSetup() override;
  void ItemListChanged(TdxBarItem* AItem, TcxComponentCollectionNotification AAction) override;
  void ToolbarActionsUpdated() override;
  void BindPages() override;

 private:
  void SetupOptions();
  void FillKeyTips();
  void AddKeyTipNodes(TTreeNode* AParent, TcxAccessibilityHelper* AHelper, int ADepth);
  void DrawCommand(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
  void DrawAllCommand(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
  void DrawGroupEntry(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
  void FillAllCommands();
  void FillGroups();
  void FillGroupItems();
  TdxBarGroup* SelectedGroup();
  void UpdateGroupActions();
  void AllCommandsProc(TMessage& Message);
  void GroupsProc(TMessage& Message);
  void GroupItemsProc(TMessage& Message);
  void PageControlProc(TMessage& Message);
  void FitTabRow();
  void GroupsChanged(TdxBarGroup* AGroup, TcxComponentCollectionNotification AAction);
  void ItemLinkAdded(TdxBarManager* Sender, TdxBarItemLink* ALink);
  void ItemLinkDeleted(TdxBarManager* Sender, TdxBarItemLink* ALink);
  void ItemLinkChanged(TdxBarManager* Sender, TdxBarItemLink* ALink);
  void ChainManagerEvents();
  void RestoreManagerEvents();
  // Option clicks.
  void RecentFirstClick(TObject*);
  void FullMenusClick(TObject*);
  void ResetUsageDataClick(TObject*);
  void LargeIconsClick(TObject* Sender);
  void HintClick(TObject* Sender);
  void ShortCutHintClick(TObject* Sender);
  void AnimationsChange(TObject* Sender);
  void ShortCutFilterClick(TObject*);
  void AllCommandsClick(TObject*);
  void GroupsClick(TObject*);
  void GroupItemsClick(TObject*);
  void AddGroupExecute(TObject*);
  void DeleteGroupExecute(TObject*);
  void MoveGroupExecute(TObject* Sender);
  void AddGroupItemExecute(TObject*);
  void DeleteGroupItemExecute(TObject*);
  void MoveGroupItemExecute(TObject* Sender);

  TList FSelectedGroupItems;
  int FColumnWidths[4] = {};
  TWndMethod FAllCommandsProc, FGroupsProc, FGroupItemsProc, FPageControlProc;
  bool FFittingTabs = false;
  TCheckableButton *FCategoriesButton = nullptr, *FCommandsButton = nullptr;
  // The manager's handlers from before the form, called first and given back at the end.
  TMethod<void(TdxBarGroup*, TcxComponentCollectionNotification)> FPreviousGroupsChange;
  TdxBarItemLinkEvent FPreviousLinkAdd, FPreviousLinkDelete, FPreviousLinkChange;
  bool FGroupsChained = false, FLinksChained = false;
};

// Opens (AShow) the manager's customization form, or frees the open one.
void ShowCustomizationForm(TdxBarManager* ABarManager, bool AShow);
// The open customization form, or null.
TdxBarCustomCustomizationForm* GetActiveCustomizationForm();
// The form the library makes; the concrete form's unless replaced.
TdxBarCustomizationFormFactory dxBarCustomizationFormFactory();
void SetdxBarCustomizationFormFactory(TdxBarCustomizationFormFactory AFactory);
