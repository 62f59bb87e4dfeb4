/*
 * Wraps the Windows tab control and tree view as components. The pages and nodes live in the
 * objects, and the window is a copy filled from them whenever it is created. Pages join and leave
 * by changing their parent, which rebuilds the row of tabs, and showing a page means making it
 * visible and hiding the others. Tree nodes delete their children, and FNodesInWindow tells
 * whether the window holds the nodes. What the user does comes back mostly as CN_NOTIFY, which
 * updates the same fields and then runs the events. Item handles must be forgotten before their
 * window goes.
 */
#include "ComCtrls.h"

#include <algorithm>

#include "ComCtrls_internal.h"

// --- TTabSheet ---------------------------------------------------------------------------
TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csParentBackground};
  // Pages start hidden and ShowActivePage brings up the one that counts. With alClient a page
  // fills the area that AdjustClientRect leaves below the tabs.
  SetVisible(false);
  SetAlign(alClient);
}

TTabSheet::~TTabSheet() {
  // A page control that goes first has already cleared FPageControl, so this runs for a page that
  // leaves while its control lives on.
  if (FPageControl) FPageControl->RemovePage(this);
  FPageControl = nullptr;
}

void TTabSheet::SetPageControl(TPageControl* Value) { SetParent(Value); }

void TTabSheet::SetParent(TWinControl* AParent) {
  // The parent changes first, so the page already sits in its new parent when InsertPage makes it
  // active and shows it.
  TWinControl::SetParent(AParent);
  vamire_comctrls::FollowParent(this, FPageControl, AParent, &TPageControl::InsertPage, &TPageControl::RemovePage);
}

int TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& pages = FPageControl->FPages;
  return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// Counts only pages with a visible tab, where PageIndex counts them all. With pages A, B and C and
// the tab of B hidden, C has PageIndex 2 and TabIndex 1. A page whose own tab is hidden answers
// -1.
int TTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  int n = 0;
  for (TTabSheet* p : FPageControl->FPages) {
    if (p == this) return n;
    if (p->FTabVisible) ++n;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool Value) {
  if (Value == FTabVisible) return;
  // Read before the flag changes: once the tab is hidden TabIndex answers -1, and TabHidden needs
  // the old place to choose a neighbour.
  const int oldTab = TabIndex();
  FTabVisible = Value;
  if (!FPageControl) return;
  FPageControl->UpdateTabs();
  // During loading the choice of the active page is left to Loaded, when all pages are there.
  if (FPageControl->ComponentState().Contains(csLoading)) return;
  if (!Value && FPageControl->FActivePage == this) FPageControl->TabHidden(this, oldTab);
  if (Value && !FPageControl->FActivePage) FPageControl->SetActivePage(this);
}

void TTabSheet::Dispatch(TMessage& Message) {
  TWinControl::Dispatch(Message);
  // The base class goes first, so the tabs are rebuilt from the new caption.
  if (Message.Msg == CM_TEXTCHANGED && FPageControl) FPageControl->UpdateTabs();
}

// --- TPageControl ------------------------------------------------------------------------
TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
  InitCommonControls32();
  FControlStyle = TControlStyle{csDoubleClicks, csOpaque};
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

// Clearing the back pointers keeps each page's destructor from calling RemovePage on a control
// that is already partly destroyed.
TPageControl::~TPageControl() {
  // The pages go with the children, after this part of the object.
  for (TTabSheet* p : FPages) p->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

void TPageControl::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, WC_TABCONTROLW);
  // Keeps the tab control from painting over the pages, which are its child windows.
  Params.Style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

void TPageControl::InitializeWindow() {
  UpdateTabs();
  Realign();
}

void TPageControl::AdjustClientRect(TRect& Rect) {
  TWinControl::AdjustClientRect(Rect);
  // Without a window there is nobody to ask, so the size is estimated: (0, 0, 289, 193) gives (4,
  // 24, 285, 189).
  if (!HandleAllocated()) {
    // Where the window will put the pages: a row of tabs above a thin frame.
    Rect = TRect{Rect.Left + 4, Rect.Top + 24, Rect.Right - 4, Rect.Bottom - 4};
    return;
  }
  RECT r{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
  // FALSE asks for the way from the window rectangle to the display area; TRUE would go the other
  // way.
  SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  Rect = TRect{r.left, r.top, r.right, r.bottom};
}

void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  UpdateTabs();
  // The first page with a visible tab becomes the active one. While a form loads this waits for
  // Loaded.
  if (!FActivePage && Page->TabVisible() && !ComponentState().Contains(csLoading)) SetActivePage(Page);
}

void TPageControl::RemovePage(TTabSheet* Page) {
  const auto it = std::find(FPages.begin(), FPages.end(), Page);
  if (it == FPages.end()) return;
  // The successor is looked up while the page is still in the list, because the search starts from
  // its position. The search wraps round: with A, B and C, removing an active C leads to A. If no
  // other tab is visible it comes back to the page itself, which the next line turns into none.
  TTabSheet* next = Page == FActivePage ? FindNextPage(Page, true, true) : FActivePage;
  if (next == Page) next = nullptr;
  FPages.erase(it);
  // Must be cleared before UpdateTabs, which asks the active page for its tab number.
  if (Page == FActivePage) FActivePage = nullptr;
  UpdateTabs();
  if (next != FActivePage) SetActivePage(next);
}

// The reverse of TTabSheet::TabIndex. Hidden tabs are passed without counting down: with A, B and
// C and B hidden, tab 1 is C. Past the last tab the answer is null.
TTabSheet* TPageControl::PageOfTab(int TabIndex) const {
  if (TabIndex < 0) return nullptr;
  for (TTabSheet* p : FPages)
    if (p->TabVisible() && TabIndex-- == 0) return p;
  return nullptr;
}

int TPageControl::TabIndex() const {
  // The window's own selection can be ahead of FActivePage: after a click it has moved before
  // CNNotify runs.
  if (HandleAllocated()) return int(SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
  return FActivePage ? FActivePage->TabIndex() : -1;
}

void TPageControl::UpdateTabs() {
  // Without a window there is nothing to fill, and InitializeWindow calls this again later.
  // FUpdatingTabs stops a nested rebuild and makes CNNotify ignore what the rebuild sends.
  if (!HandleAllocated() || FUpdatingTabs) return;
  FUpdatingTabs = true;
  SendMessageW(FHandle, TCM_DELETEALLITEMS, 0, 0);
  int n = 0;
  for (TTabSheet* p : FPages) {
    if (!p->TabVisible()) continue;
    // A local copy, because pszText wants a writable pointer. It need only last through the
    // message, as the tab control keeps its own text.
    String caption = p->Caption();
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(FHandle, TCM_INSERTITEMW, WPARAM(n++), reinterpret_cast<LPARAM>(&item));
  }
  // Deleting the items lost the selection, so it is set again by tab number; -1 leaves no tab
  // selected.
  SendMessageW(FHandle, TCM_SETCURSEL, WPARAM(FActivePage ? FActivePage->TabIndex() : -1), 0);
  FUpdatingTabs = false;
  // The tabs may take another number of rows: the pages follow the display area.
  Realign();
}

void TPageControl::TabHidden(TTabSheet* Page, int OldTabIndex) {
  int shown = 0;
  for (TTabSheet* p : FPages)
    if (p->TabVisible()) ++shown;
  // The tab that moved into the freed place is taken, or the last one if the hidden tab was at the
  // end. Hiding the third of three tabs gives min(2, 1) = 1, the second tab. With no tabs left
  // there is no active page.
  TTabSheet* next = shown == 0 ? nullptr : PageOfTab(std::min(std::max(OldTabIndex, 0), shown - 1));
  if (next != Page) SetActivePage(next);
}

// Runs neither OnChanging nor OnChange; the callers that act for the user do that around it. A
// page of another control is ignored.
void TPageControl::SetActivePage(TTabSheet* Value) {
  if (Value && Value->FPageControl != this) return;
  if (Value == FActivePage) return;
  FActivePage = Value;
  // Asks the page to report when it is freed, so that Notification can drop the pointer.
  if (Value && !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying))
    Value->FreeNotification(this);
  ShowActivePage();
}

// An index out of range means no active page, so all pages are hidden.
void TPageControl::SetActivePageIndex(int Value) {
  SetActivePage(Value >= 0 && Value < PageCount() ? FPages[size_t(Value)] : nullptr);
}

void TPageControl::ShowActivePage() {
  // The focus must not stay in a page that goes out of sight, where keys
  // would reach a control nobody sees.
  const HWND focus = GetFocus();
  // Found out before anything is hidden, since hiding a window can itself move the focus. IsChild
  // also finds it in controls nested deeper in the page.
  bool focusHidden = false;
  for (TTabSheet* p : FPages)
    if (p != FActivePage && p->HandleAllocated() && focus && (p->Handle() == focus || IsChild(p->Handle(), focus)))
      focusHidden = true;
  // The new page comes to the front and is shown before the others are hidden, so the bare tab
  // control does not show in between.
  if (FActivePage) {
    FActivePage->BringToFront();
    FActivePage->SetVisible(true);
  }
  for (TTabSheet* p : FPages)
    if (p != FActivePage) p->SetVisible(false);
  if (HandleAllocated()) SendMessageW(FHandle, TCM_SETCURSEL, WPARAM(FActivePage ? FActivePage->TabIndex() : -1), 0);
  if (!focusHidden) return;
  // The focus goes to a control found in the new page, or to the page control itself if there is
  // none that can take it.
  TWinControl* next = FActivePage ? FActivePage->FindNextControl(nullptr, true, true, false) : nullptr;
  if (next && next->CanFocus()) next->SetFocus();
  else if (CanFocus()) SetFocus();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) {
  if (FPages.empty()) return nullptr;
  const int count = int(FPages.size());
  auto at = std::find(FPages.begin(), FPages.end(), CurPage);
  // A page not in the list, null included, starts so that the first step lands on an end. With
  // three pages, going forward starts at 2 and reaches 0; going back starts at 0 and reaches 2.
  int start = at == FPages.end() ? (GoForward ? count - 1 : 0) : int(at - FPages.begin());
  int i = start;
  // CurPage itself is tried last, so it is the answer when no other page fits. Callers have to
  // expect that.
  do {
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TTabSheet* p = FPages[size_t(i)];
    if (!CheckTabVisible || p->TabVisible()) return p;
  } while (i != start);
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward) {
  TTabSheet* page = FindNextPage(FActivePage, GoForward, true);
  // OnChanging is asked only when there really is another page to go to, so a refusal or a single
  // visible tab leaves everything as it was.
  if (!page || page == FActivePage || !CanChange()) return;
  SetActivePage(page);
  Change();
}

bool TPageControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

void TPageControl::GetChildren(TGetChildProc Proc, TComponent* Root) {
  // Pages in page order (showing a page moves it in the z-order), then the rest.
  for (TTabSheet* p : FPages)
    if (p->Owner() == Root) Proc(p);
  // Children that are pages were handed over above and are skipped here, so none is given twice.
  // Controls with another owner than Root are left out.
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->Owner() == Root && std::find(FPages.begin(), FPages.end(), c) == FPages.end()) Proc(c);
  }
}

void TPageControl::Loaded() {
  TWinControl::Loaded();
  // A null start going forward finds the first page with a visible tab; if none has one, there is
  // no active page.
  if (!FActivePage) SetActivePage(FindNextPage(nullptr, true, true));
  ShowActivePage();
  // Hidden pages are not aligned: each takes the place it will show in now,
  // so that the controls aligned in it have their size before it is shown.
  TRect place = ClientRect();
  AdjustClientRect(place);
  for (TTabSheet* p : FPages)
    if (p != FActivePage) p->SetBounds(place.Left, place.Top, place.Right - place.Left, place.Bottom - place.Top);
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FActivePage) {
    // Only the pointer and the window's selection are dropped here, as the page is on its way out.
    FActivePage = nullptr;
    if (HandleAllocated()) SendMessageW(FHandle, TCM_SETCURSEL, WPARAM(-1), 0);
  }
}

void TPageControl::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_NOTIFY) {
    CNNotify(Message);
    return;
  }
  // Ctrl+Tab and Ctrl+Shift+Tab anywhere inside turn the pages, as the user picks them.
  if (Message.Msg == CM_CHILDKEY && Message.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
    // A negative key state means held down. Without Shift the pages go forward. Result 1 tells the
    // sender that the key has been used.
    SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
    Message.Result = 1;
    return;
  }
  TWinControl::Dispatch(Message);
}

void TPageControl::CNNotify(TMessage& Message) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(Message.LParam);
  Message.Result = 0;
  if (FUpdatingTabs) return;
  switch (hdr->code) {
    // The tab control reads TRUE as a refusal, so the answer of CanChange is turned round.
    case TCN_SELCHANGING: Message.Result = CanChange() ? FALSE : TRUE; return;
    case TCN_SELCHANGE: {
      // The window has already moved its selection, and its number counts only visible tabs, hence
      // PageOfTab.
      TTabSheet* page = PageOfTab(int(SendMessageW(FHandle, TCM_GETCURSEL, 0, 0)));
      if (page == FActivePage) return;
      SetActivePage(page);
      Change();
      return;
    }
    default: return;
  }
}

// --- TTreeNode ---------------------------------------------------------------------------
TTreeNode::TTreeNode(TTreeNodes* AOwner, TTreeNode* AParent) : FOwner(AOwner), FParent(AParent) {}

// The order matters. The window item goes first with all handles below it forgotten, so the
// children find no item of their own to delete. Then the children are deleted, and last the node
// leaves its sibling list and the view's selection.
TTreeNode::~TTreeNode() {
  TTreeView* view = FOwner->Owner();
  if (FItemId && view->HandleAllocated()) {
    // The window drops the whole branch at once; the nodes below forget theirs.
    const HTREEITEM id = FItemId;
    auto forget = [](auto& self, TTreeNode* n) -> void {
      n->FItemId = nullptr;
      for (TTreeNode* c : n->FChildren) self(self, c);
    };
    forget(forget, this);
    SendMessageW(view->Handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(id));
  }
  while (!FChildren.empty()) delete FChildren.back();
  // A child does the same to its parent's list, which is what shortens FChildren and ends the loop
  // above.
  std::erase(FOwner->SiblingsOf(FParent), this);
  view->NodeFreed(this);
}

// The pointer is dead after this call, and so are those to all nodes below it.
void TTreeNode::Delete() { delete this; }

int TTreeNode::Index() const {
  const auto& s = FOwner->SiblingsOf(FParent);
  return int(std::find(s.begin(), s.end(), this) - s.begin());
}

int TTreeNode::Level() const {
  int n = 0;
  for (TTreeNode* p = FParent; p; p = p->FParent) ++n;
  return n;
}

// Each call searches the sibling list for this node, so the cost grows with the number of
// siblings. The last sibling answers null.
TTreeNode* TTreeNode::GetNextSibling() const {
  const auto& s = FOwner->SiblingsOf(FParent);
  const size_t i = size_t(Index()) + 1;
  return i < s.size() ? s[i] : nullptr;
}

// Mask tells Windows which fields to read, so all of them can be filled. A node without an item
// just keeps its values, and InsertItem sends them later.
void TTreeNode::UpdateItem(UINT Mask) {
  TTreeView* view = FOwner->Owner();
  if (!FItemId || !view->HandleAllocated()) return;
  TVITEMW item{};
  item.mask = Mask;
  item.hItem = FItemId;
  item.pszText = FText.data();
  item.iImage = FImageIndex;
  item.iSelectedImage = FSelectedIndex;
  SendMessageW(view->Handle(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void TTreeNode::SetText(const String& Value) {
  FText = Value;
  UpdateItem(TVIF_TEXT);
}

void TTreeNode::SetImageIndex(int Value) {
  FImageIndex = Value;
  UpdateItem(TVIF_IMAGE);
}

void TTreeNode::SetSelectedIndex(int Value) {
  FSelectedIndex = Value;
  UpdateItem(TVIF_SELECTEDIMAGE);
}

void TTreeNode::SetExpanded(bool Value) {
  // Kept even when there is no item yet, so that InsertItem can open the node once it enters a
  // window.
  FExpanded = Value;
  TTreeView* view = FOwner->Owner();
  if (FItemId && view->HandleAllocated())
    SendMessageW(view->Handle(), TVM_EXPAND, Value ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(FItemId));
}

void TTreeNode::Expand(bool Recurse) {
  SetExpanded(true);
  if (Recurse)
    for (TTreeNode* c : FChildren) c->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
  SetExpanded(false);
  if (Recurse)
    for (TTreeNode* c : FChildren) c->Collapse(true);
}

bool TTreeNode::Selected() const { return FOwner->Owner()->Selected() == this; }

void TTreeNode::SetSelected(bool Value) {
  TTreeView* view = FOwner->Owner();
  if (Value) view->SetSelected(this);
  else if (view->Selected() == this) view->SetSelected(nullptr);
}

// --- TTreeNodes --------------------------------------------------------------------------
TTreeNodes::~TTreeNodes() {
  while (!FRoots.empty()) delete FRoots.back();
}

int TTreeNodes::Count() const {
  auto count = [](auto& self, const std::vector<TTreeNode*>& list) -> int {
    int n = int(list.size());
    for (TTreeNode* c : list) n += self(self, c->FChildren);
    return n;
  };
  return count(count, FRoots);
}

// Numbers the nodes from top to bottom, each parent before its children, and counts Index down as
// it walks. With A holding A1 and A2, followed by B, index 3 is B. The walk starts at the first
// root each time, so a loop over all indexes costs quadratic time.
TTreeNode* TTreeNodes::Item(int Index) const {
  auto find = [&Index](auto& self, const std::vector<TTreeNode*>& list) -> TTreeNode* {
    for (TTreeNode* c : list) {
      if (Index-- == 0) return c;
      if (TTreeNode* found = self(self, c->FChildren)) return found;
    }
    return nullptr;
  };
  if (Index < 0) throw EListError(L"Tree node index out of bounds (" + std::to_wstring(Index) + L")");
  // The walk changes Index, so the number for the message is saved first.
  const int asked = Index;
  if (TTreeNode* node = find(find, FRoots)) return node;
  throw EListError(L"Tree node index out of bounds (" + std::to_wstring(asked) + L")");
}

// Sibling only names the level: the new node goes to the end of that list, not next to Sibling.
// Null adds a root.
TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const String& S) {
  TTreeNode* parent = Sibling ? Sibling->FParent : nullptr;
  return Insert(parent, SiblingsOf(parent).size(), S);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const String& S) {
  return Insert(Parent, SiblingsOf(Parent).size(), S);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const String& S) { return Insert(Parent, 0, S); }

TTreeNode* TTreeNodes::Insert(TTreeNode* Parent, size_t Position, const String& S) {
  auto* node = new TTreeNode(this, Parent);
  node->FText = S;
  auto& siblings = SiblingsOf(Parent);
  siblings.insert(siblings.begin() + std::ptrdiff_t(std::min(Position, siblings.size())), node);
  // If the window has not been filled yet, or the parent has no item, nothing is sent; InsertItem
  // later takes the node along with its branch.
  if (FOwner->FNodesInWindow && (!Parent || Parent->FItemId)) {
    const size_t at = size_t(node->Index());
    // Windows wants the item to insert after and not a position: position 2 goes after
    // siblings[1], and position 0 uses TVI_FIRST.
    InsertItem(node, at == 0 ? TVI_FIRST : siblings[at - 1]->FItemId);
  }
  return node;
}

void TTreeNodes::InsertItem(TTreeNode* Node, HTREEITEM After) {
  TVINSERTSTRUCTW is{};
  is.hParent = Node->FParent ? Node->FParent->FItemId : TVI_ROOT;
  is.hInsertAfter = After;
  is.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  is.item.pszText = Node->FText.data();
  // The item carries its node, which is how NodeOfItem and the selection notice get back to the
  // object.
  is.item.lParam = reinterpret_cast<LPARAM>(Node);
  is.item.iImage = Node->FImageIndex;
  is.item.iSelectedImage = Node->FSelectedIndex;
  Node->FItemId = reinterpret_cast<HTREEITEM>(SendMessageW(FOwner->Handle(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&is)));
  // The children need the handle just received as their parent. Opening the node comes after them,
  // because Windows does not open an item without children.
  for (TTreeNode* c : Node->FChildren) InsertItem(c, TVI_LAST);
  if (Node->FExpanded && !Node->FChildren.empty()) Node->SetExpanded(true);
}

void TTreeNodes::Clear() {
  // One call empties the window; the nodes then go without window work, and
  // the window does not walk the selection through them on the way.
  const bool inWindow = FOwner->FNodesInWindow;
  if (inWindow) {
    FOwner->ForgetItems();
    SendMessageW(FOwner->Handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  }
  while (!FRoots.empty()) delete FRoots.back();
  FOwner->FSelected = nullptr;
  // ForgetItems lowered the flag, so that notices sent during the deletion were ignored. The
  // emptied window is still there, so the former value returns.
  FOwner->FNodesInWindow = inWindow;
}

// Calls may be nested; only the outermost pair switches the drawing off and on.
void TTreeNodes::BeginUpdate() {
  if (FUpdateCount++ == 0 && FOwner->HandleAllocated()) SendMessageW(FOwner->Handle(), WM_SETREDRAW, FALSE, 0);
}

void TTreeNodes::EndUpdate() {
  // An EndUpdate without a BeginUpdate is ignored, so the count cannot go below zero.
  if (FUpdateCount == 0 || --FUpdateCount != 0 || !FOwner->HandleAllocated()) return;
  SendMessageW(FOwner->Handle(), WM_SETREDRAW, TRUE, 0);
  FOwner->Invalidate();
}

// --- TTreeView ---------------------------------------------------------------------------
TTreeView::TTreeView(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TTreeNodes>(this)) {
  InitCommonControls32();
  FControlStyle = TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  FImageChangeLink.OnChange = TNotifyEvent(this, &TTreeView::ImagesChanged);
}

TTreeView::~TTreeView() {
  // The nodes need no window work any more: the window goes with the control.
  ForgetItems();
  // Done here while the view is still whole, because each dying node asks it for its window and
  // calls NodeFreed.
  FItems.reset();
  FSelected = nullptr;
  if (FImages) FImages->UnRegisterChanges(&FImageChangeLink);
}

void TTreeView::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, WC_TREEVIEWW);
  if (FShowButtons) Params.Style |= TVS_HASBUTTONS;
  if (FShowLines) Params.Style |= TVS_HASLINES;
  if (FShowRoot) Params.Style |= TVS_LINESATROOT;
  // HideSelection and ReadOnly are the opposites of their window styles, so these two tests are
  // negated.
  if (!FHideSelection) Params.Style |= TVS_SHOWSELALWAYS;
  if (!FReadOnly) Params.Style |= TVS_EDITLABELS;
  AddSingleBorder(Params, FBorderStyle == bsSingle);
}

void TTreeView::InitializeWindow() {
  if (FImages)
    SendMessageW(FHandle, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(FImages->Handle()));
  // The nodes go in quietly: the selection the object holds is not a change.
  for (TTreeNode* n : FItems->FRoots) FItems->InsertItem(n, TVI_LAST);
  // Comes after the nodes, since the selected node has a handle only once InsertItem has run.
  if (FSelected) SendMessageW(FHandle, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(FSelected->FItemId));
  // Raised last: until then CNNotify drops the notices caused by filling and selecting, so
  // OnChange does not run.
  FNodesInWindow = true;
}

void TTreeView::ForgetItems() {
  FNodesInWindow = false;
  auto forget = [](auto& self, TTreeNode* n) -> void {
    n->FItemId = nullptr;
    for (TTreeNode* c : n->FChildren) self(self, c);
  };
  for (TTreeNode* n : FItems->FRoots) forget(forget, n);
}

// The handles mean nothing once the window is gone. Selection and expanded state stay in the
// objects, and InitializeWindow puts them into the next window.
void TTreeView::DestroyWnd() {
  ForgetItems();
  TWinControl::DestroyWnd();
}

void TTreeView::NodeFreed(TTreeNode* Node) {
  if (FSelected == Node) FSelected = nullptr;
}

TTreeNode* TTreeView::NodeOfItem(HTREEITEM Item) const {
  if (!Item || !HandleAllocated()) return nullptr;
  TVITEMW item{};
  item.mask = TVIF_PARAM;
  item.hItem = Item;
  if (!SendMessageW(FHandle, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<TTreeNode*>(item.lParam);
}

// Nodes of another view are ignored. With a filled window FSelected is not set here but in
// CNNotify, when the window reports the move; without one it is set directly and OnChange runs at
// once.
void TTreeView::SetSelected(TTreeNode* Value) {
  if (Value && Value->FOwner != FItems.get()) return;
  if (FNodesInWindow && HandleAllocated()) {
    // The window reports the move back (TVN_SELCHANGED), which runs OnChange.
    SendMessageW(FHandle, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(Value ? Value->FItemId : nullptr));
    return;
  }
  if (Value == FSelected) return;
  FSelected = Value;
  Change(Value);
}

void TTreeView::Change(TTreeNode* Node) {
  if (OnChange) OnChange(this, Node);
}

void TTreeView::FullExpand() {
  for (TTreeNode* n : FItems->FRoots) n->Expand(true);
}

void TTreeView::FullCollapse() {
  for (TTreeNode* n : FItems->FRoots) n->Collapse(true);
}

TTreeNode* TTreeView::GetNodeAt(int X, int Y) {
  if (!FNodesInWindow) return nullptr;
  TVHITTESTINFO hit{};
  hit.pt = POINT{X, Y};
  const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(Handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  // The whole row of an item counts, including the indent and the space to its right; the empty
  // area below the items gives null.
  if (!(hit.flags & (TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT | TVHT_ONITEMBUTTON))) return nullptr;
  return NodeOfItem(item);
}

namespace {
// The styles are read in CreateParams, so a changed value needs a new window, while an equal one
// returns early and spares the rebuild.
template <class T>
void SetAndRecreate(TWinControl* Control, T& Field, T Value, void (TWinControl::*Recreate)()) {
  if (Field == Value) return;
  Field = Value;
  (Control->*Recreate)();
}
}  // namespace

void TTreeView::SetBorderStyle(TBorderStyle Value) { SetAndRecreate(this, FBorderStyle, Value, &TTreeView::RecreateWnd); }
void TTreeView::SetHideSelection(bool Value) { SetAndRecreate(this, FHideSelection, Value, &TTreeView::RecreateWnd); }
void TTreeView::SetReadOnly(bool Value) { SetAndRecreate(this, FReadOnly, Value, &TTreeView::RecreateWnd); }
void TTreeView::SetShowButtons(bool Value) { SetAndRecreate(this, FShowButtons, Value, &TTreeView::RecreateWnd); }
void TTreeView::SetShowLines(bool Value) { SetAndRecreate(this, FShowLines, Value, &TTreeView::RecreateWnd); }
void TTreeView::SetShowRoot(bool Value) { SetAndRecreate(this, FShowRoot, Value, &TTreeView::RecreateWnd); }

void TTreeView::SetImages(TCustomImageList* Value) {
  if (vamire_comctrls::ChangeImages(this, FImages, Value, FImageChangeLink)) ImagesChanged(nullptr);
}

// Also called through FImageChangeLink. A null list takes the images away from the window.
void TTreeView::ImagesChanged(TObject*) {
  if (HandleAllocated())
    SendMessageW(FHandle, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(FImages ? FImages->Handle() : nullptr));
}

void TTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    // Cleared first, so that ImagesChanged passes null and not the handle of a list that is being
    // freed.
    FImages = nullptr;
    ImagesChanged(nullptr);
  }
}

void TTreeView::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_NOTIFY) {
    CNNotify(Message);
    return;
  }
  TWinControl::Dispatch(Message);
}

void TTreeView::CNNotify(TMessage& Message) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(Message.LParam);
  Message.Result = 0;
  // The view is filling, clearing or closing its window, so these notices do not come from the
  // user.
  if (!FNodesInWindow) return;
  switch (hdr->code) {
    // The two forms differ only in the type of the text, which is not read here.
    case TVN_SELCHANGEDW:
    case TVN_SELCHANGEDA: {
      const auto* nm = reinterpret_cast<const NMTREEVIEWW*>(hdr);
      auto* node = reinterpret_cast<TTreeNode*>(nm->itemNew.lParam);
      // Without a new item nothing is selected, and lParam names no node.
      if (!nm->itemNew.hItem) node = nullptr;
      FSelected = node;
      Change(node);
      return;
    }
    case TVN_ITEMEXPANDEDW:
    case TVN_ITEMEXPANDEDA: {
      const auto* nm = reinterpret_cast<const NMTREEVIEWW*>(hdr);
      // Remembers what the user opened or closed, so that a recreated window shows the same state.
      if (TTreeNode* node = NodeOfItem(nm->itemNew.hItem)) node->FExpanded = (nm->action & TVE_EXPAND) != 0;
      return;
    }
    case TVN_ENDLABELEDITW: {
      const auto* nm = reinterpret_cast<const NMTVDISPINFOW*>(hdr);
      TTreeNode* node = NodeOfItem(nm->item.hItem);
      // A null text means the edit was cancelled, so the old text stays.
      if (!node || !nm->item.pszText) return;
      node->FText = nm->item.pszText;
      // TRUE tells the window to keep the new label, in step with FText.
      Message.Result = TRUE;
      return;
    }
    default: return;
  }
}
