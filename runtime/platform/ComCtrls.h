// The common controls the library's own dialogs hold: a page control of tab
// sheets, a tree view and a tool bar of buttons bound to actions, each on its
// comctl32 window and streamable from form files.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <vector>

#include "ActnList.h"
#include "Classes.h"
#include "Controls.h"
#include "Forms.h"
#include "ImgList.h"
#include "Units.h"

class TPageControl;

// --- Page control -----------------------------------------------------------------------
// One page of a page control. Only the active page shows; a page whose
// TabVisible is false has no tab, and the user cannot reach it.
class TTabSheet : public TWinControl {
  VAMIRE_CLASS(TTabSheet, TWinControl)
 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  // The position among all the pages, hidden tabs included.
  int PageIndex() const;
  // The position among the shown tabs; -1 when its tab is hidden.
  int TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);

  void SetParent(TWinControl* AParent) override;
  void Dispatch(TMessage& Message) override;

 private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
};

using TTabChangingEvent = TMethod<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TWinControl {
  VAMIRE_CLASS(TPageControl, TWinControl)
 public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  int PageCount() const { return int(FPages.size()); }
  TTabSheet* Pages(int Index) const { return FPages.at(size_t(Index)); }
  // Setting it by code runs neither OnChanging nor OnChange; a page of
  // another control is refused. A page whose tab is hidden may be shown so,
  // with no tab selected.
  TTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* Value);
  int ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }
  void SetActivePageIndex(int Value);
  // The tab the window shows selected, among the shown tabs (-1: none).
  int TabIndex() const;
  TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible);
  // The next (or previous) page with a tab, as if the user picked it:
  // OnChanging may keep the page; OnChange follows the move.
  void SelectNextPage(bool GoForward);

  // After the user picked another tab.
  TNotifyEvent OnChange;
  // Before the user's pick takes effect; AllowChange = false keeps the page.
  TTabChangingEvent OnChanging;

  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  void Loaded() override;
  void Dispatch(TMessage& Message) override;

 protected:
  friend class TTabSheet;
  void CreateParams(TCreateParams& Params) override;
  void InitializeWindow() override;
  void AdjustClientRect(TRect& Rect) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual bool CanChange();
  virtual void Change();

 private:
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  // Rebuilds the window's tabs from the pages with a visible tab and
  // selects the active page's tab.
  void UpdateTabs();
  // The page's tab went away: the active page moves to the tab now at its
  // place (the last when it was last).
  void TabHidden(TTabSheet* Page, int OldTabIndex);
  TTabSheet* PageOfTab(int TabIndex) const;
  void ShowActivePage();
  void CNNotify(TMessage& Message);

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  bool FUpdatingTabs = false;
};

// --- Tree view --------------------------------------------------------------------------
class TTreeView;
class TTreeNodes;

// One entry of a tree view. Nodes belong to the view's TTreeNodes and are
// freed with it (or by Delete); the window mirrors them while it exists.
class TTreeNode : public TPersistent {
  VAMIRE_CLASS(TTreeNode, TPersistent)
 public:
  TTreeNode(TTreeNodes* AOwner, TTreeNode* AParent);
  ~TTreeNode() override;

  TTreeNodes* Owner() const { return FOwner; }
  TTreeNode* Parent() const { return FParent; }
  const String& Text() const { return FText; }
  void SetText(const String& Value);
  void* Data() const { return FData; }
  void SetData(void* Value) { FData = Value; }
  int Count() const { return int(FChildren.size()); }
  TTreeNode* Item(int Index) const { return FChildren.at(size_t(Index)); }
  bool HasChildren() const { return !FChildren.empty(); }
  // The position among its siblings.
  int Index() const;
  // 0 for a top node.
  int Level() const;
  TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }
  TTreeNode* GetNextSibling() const;
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  void Expand(bool Recurse);
  void Collapse(bool Recurse);
  bool Selected() const;
  void SetSelected(bool Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int SelectedIndex() const { return FSelectedIndex; }
  void SetSelectedIndex(int Value);
  // Frees the node and everything under it.
  void Delete();
  // The window's item; null while the view has no window.
  HTREEITEM ItemId() const { return FItemId; }

 private:
  friend class TTreeNodes;
  friend class TTreeView;
  void UpdateItem(UINT Mask);

  TTreeNodes* FOwner;
  TTreeNode* FParent;
  std::vector<TTreeNode*> FChildren;
  String FText;
  void* FData = nullptr;
  HTREEITEM FItemId = nullptr;
  int FImageIndex = -1;
  int FSelectedIndex = -1;
  bool FExpanded = false;
};

class TTreeNodes : public TPersistent {
  VAMIRE_CLASS(TTreeNodes, TPersistent)
 public:
  explicit TTreeNodes(TTreeView* AOwner) : FOwner(AOwner) {}
  ~TTreeNodes() override;

  TTreeView* Owner() const { return FOwner; }
  // Every node, depth first in display order.
  int Count() const;
  TTreeNode* Item(int Index) const;
  TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front(); }
  int TopCount() const { return int(FRoots.size()); }
  TTreeNode* TopItem(int Index) const { return FRoots.at(size_t(Index)); }
  // A new last sibling of Sibling (a top node when Sibling is null).
  TTreeNode* Add(TTreeNode* Sibling, const String& S);
  // A new last child of Parent (a top node when Parent is null).
  TTreeNode* AddChild(TTreeNode* Parent, const String& S);
  TTreeNode* AddChildFirst(TTreeNode* Parent, const String& S);
  void Clear();
  void BeginUpdate();
  void EndUpdate();

 private:
  friend class TTreeNode;
  friend class TTreeView;
  TTreeNode* Insert(TTreeNode* Parent, size_t Position, const String& S);
  std::vector<TTreeNode*>& SiblingsOf(TTreeNode* Parent) { return Parent ? Parent->FChildren : FRoots; }
  // Puts Node and all below it into the window, after the item After.
  void InsertItem(TTreeNode* Node, HTREEITEM After);

  TTreeView* FOwner;
  std::vector<TTreeNode*> FRoots;
  int FUpdateCount = 0;
};

using TTVChangedEvent = TMethod<void(TObject* Sender, TTreeNode* Node)>;

class TTreeView : public TWinControl {
  VAMIRE_CLASS(TTreeView, TWinControl)
 public:
  explicit TTreeView(TComponent* AOwner);
  ~TTreeView() override;

  TTreeNodes* Items() const { return FItems.get(); }
  TTreeNode* Selected() const { return FSelected; }
  void SetSelected(TTreeNode* Value);
  void FullExpand();
  void FullCollapse();
  // The node at X, Y of the client area; null when there is none.
  TTreeNode* GetNodeAt(int X, int Y);

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  bool ShowLines() const { return FShowLines; }
  void SetShowLines(bool Value);
  bool ShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);

  // After the selection moved, with the new selected node.
  TTVChangedEvent OnChange;

  void Dispatch(TMessage& Message) override;

 protected:
  friend class TTreeNodes;
  friend class TTreeNode;
  void CreateParams(TCreateParams& Params) override;
  void InitializeWindow() override;
  void DestroyWnd() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void Change(TTreeNode* Node);

 private:
  TTreeNode* NodeOfItem(HTREEITEM Item) const;
  void ImagesChanged(TObject* Sender);
  void CNNotify(TMessage& Message);
  void NodeFreed(TTreeNode* Node);
  // The window's items are going or gone: no node keeps its item.
  void ForgetItems();

  std::unique_ptr<TTreeNodes> FItems;
  TTreeNode* FSelected = nullptr;
  TCustomImageList* FImages = nullptr;
  TChangeLink FImageChangeLink;
  TBorderStyle FBorderStyle = bsSingle;
  bool FHideSelection = true;
  bool FReadOnly = false;
  bool FShowButtons = true;
  bool FShowLines = true;
  bool FShowRoot = true;
  bool FNodesInWindow = false;
};

// --- Tool bar ---------------------------------------------------------------------------
class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsSeparator };
VAMIRE_ENUM_NAMES(TToolButtonStyle, L"tbsButton", L"tbsCheck", L"tbsSeparator")

// A button of a tool bar. The bar's window draws it and takes its clicks;
// the object keeps its values and stands where the window shows it. Bound to
// an action, it shows the action's caption, hint, image, enabled, checked and
// visible state and runs the action when clicked.
class TToolButton : public TGraphicControl {
  VAMIRE_CLASS(TToolButton, TGraphicControl)
 public:
  explicit TToolButton(TComponent* AOwner);
  ~TToolButton() override;

  TToolBar* ToolBar() const { return FToolBar; }
  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  // Pressed in (a check button's state).
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  // The position among the bar's buttons.
  int Index() const;

  TBasicAction* Action() const { return FActionLink ? FActionLink->Action() : nullptr; }
  void SetAction(TBasicAction* Value);

  void Click() override;
  void SetParent(TWinControl* AParent) override;
  void Dispatch(TMessage& Message) override;

  bool IsCaptionStored() const;
  bool IsEnabledStored() const;
  bool IsVisibleStored() const;
  bool IsHintStored() const;
  bool IsImageIndexStored() const;
  bool IsDownStored() const;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override {}

 private:
  friend class TToolBar;
  friend class TToolButtonActionLink;
  void ActionChanged(TObject* Sender);
  void FromAction(TCustomAction* Action);
  void UpdateButton();

  TToolBar* FToolBar = nullptr;
  TToolButtonStyle FStyle = tbsButton;
  int FImageIndex = -1;
  bool FDown = false;
  std::unique_ptr<TActionLink> FActionLink;
};

class TToolButtonActionLink : public TActionLink {
  VAMIRE_CLASS(TToolButtonActionLink, TActionLink)
 public:
  explicit TToolButtonActionLink(TObject* AClient) : TActionLink(AClient) {}
  void SetCaption(const String& Value) override;
  void SetChecked(bool Value) override;
  void SetEnabled(bool Value) override;
  void SetHint(const String& Value) override;
  void SetImageIndex(int Value) override;
  void SetVisible(bool Value) override;

 private:
  TToolButton* Button() const { return static_cast<TToolButton*>(Client()); }
};

// A row of buttons in a comctl32 tool bar, left to right in the order they
// were added. Hidden buttons take no place; separators are Width wide.
class TToolBar : public TWinControl {
  VAMIRE_CLASS(TToolBar, TWinControl)
 public:
  explicit TToolBar(TComponent* AOwner);
  ~TToolBar() override;

  int ButtonCount() const { return int(FButtons.size()); }
  TToolButton* Buttons(int Index) const { return FButtons.at(size_t(Index)); }
  int ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int Value);
  int ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(int Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);

  void Loaded() override;
  void Dispatch(TMessage& Message) override;

 protected:
  friend class TToolButton;
  void CreateParams(TCreateParams& Params) override;
  void InitializeWindow() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void InsertButton(TToolButton* Button);
  void RemoveButton(TToolButton* Button);
  // Places the button objects and, with a window, gives it the buttons again.
  void RebuildButtons();
  void UpdateButtonState(TToolButton* Button);
  void ImagesChanged(TObject* Sender);

  std::vector<TToolButton*> FButtons;
  TCustomImageList* FImages = nullptr;
  TChangeLink FImageChangeLink;
  int FButtonWidth = 23;
  int FButtonHeight = 22;
  bool FFlat = false;
  bool FShowCaptions = false;
  bool FRebuilding = false;
};

// Registers the unit's classes (and the bevel's) for the form reader.
extern const TUnitEntry ComCtrlsUnit;
