// The page control and its pages: pages and tabs kept in step, the active
// page with its events, TabVisible, PageIndex, page removal and streaming order.
#include <algorithm>

#include "Forms.h"
#include "Messages.h"
#include "SysUtils.h"
#include "cxControlsBase_win.h"
#include "cxPC_win.h"

// --- TcxTabSheet ---------------------------------------------------------------------------------
TcxTabSheet::TcxTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  // The page fills whatever area its page control leaves for it, so its position and size are a
  // result of the parent's alignment and not the page's own state.
  SetAlign(alClient);
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  style.Include(csNoDesignVisible);
  SetControlStyle(style);
  // A page starts hidden. ChangeActivePage makes it visible when it becomes the active page.
  SetVisible(false);
  SetTabStop(false);
}

// Leaving through RemovePage takes the page out of the list together with its tab, and lets a
// neighbour become active. A page control that is itself being destroyed has already set
// FPageControl to null, so both steps are skipped then.
TcxTabSheet::~TcxTabSheet() {
  if (FPageControl && FPageControl->FUndockingPage == this) FPageControl->FUndockingPage = nullptr;
  if (FPageControl) FPageControl->RemovePage(this);
}

int TcxTabSheet::PageIndex() const { return FPageControl ? FPageControl->IndexOfPage(this) : -1; }

// A page and its tab are matched by position alone: the page at index 2 owns tab 2. While
// InsertPage is adding a page, the page is already listed but its tab does not exist yet; the
// index then equals the tab count and the result is null.
TcxTab* TcxTabSheet::Tab() const {
  const int index = PageIndex();
  if (index < 0 || index >= FPageControl->Tabs()->Count()) return nullptr;
  return FPageControl->Tabs()->Tab(index);
}

// The page leaves its old control before it enters the new one, so it is listed in one control at
// a time. FPageControl itself is written by AttachToPageControl, which RemovePage and InsertPage
// call.
void TcxTabSheet::SetPageControl(TcxPageControl* Value) {
  if (Value == FPageControl) return;
  if (FPageControl) FPageControl->RemovePage(this);
  if (!Value) return;
  Value->InsertPage(this);
  // The first page with a visible tab becomes active by itself. During loading this is left alone,
  // so that the streamed ActivePage decides.
  if (!Value->IsLoading() && !Value->ActivePage() && FTabVisible) Value->SetActivePage(this);
}

// Setting the parent is another way of setting the page control. Null removes the page from its
// control, and a parent that is not a page control is refused with EAbort, which the VCL treats as
// a silent exception.
void TcxTabSheet::SetParent(TWinControl* AParent) {
  if (AParent && AParent == FPageControl) {
    inherited::SetParent(AParent);
    return;
  }
  auto* pageControl = dynamic_cast<TcxPageControl*>(AParent);
  if (AParent && !pageControl) throw EAbort(String());
  SetPageControl(pageControl);
}

// This calls the inherited SetParent directly. The page's own SetParent would lead back into
// SetPageControl, and from there into RemovePage or InsertPage, which are the callers of this
// method.
void TcxTabSheet::AttachToPageControl(TcxPageControl* APageControl) {
  FPageControl = APageControl;
  inherited::SetParent(APageControl);
}

// Value is the index the page has after the move. With pages A B C D, moving A to 2 first leaves B
// C D and then inserts A at 2, giving B C A D. Valid values run from 0 to PageCount - 1; anything
// else raises EListError before the lists are touched.
void TcxTabSheet::SetPageIndex(int Value) {
  if (!FPageControl) return;
  TcxPageControl* pc = FPageControl;
  const int old = PageIndex();
  if (Value > pc->PageCount() - 1)
    throw EListError(cxPCFormatResourceString(&scxPCPageIndexError, {IntToStr(Value), IntToStr(pc->PageCount() - 1)}));
  if (Value < 0) throw EListError(cxPCFormatResourceString(&SListIndexError, {IntToStr(Value)}));
  if (Value == old) return;
  pc->FPages.erase(pc->FPages.begin() + old);
  pc->FPages.insert(pc->FPages.begin() + Value, this);
  // The tabs must make the same move as the pages, because Tab() finds a page's tab by its
  // position.
  pc->Tabs()->Move(old, Value);
  // The selection still names the old position: bringing the tab up to date
  // must not announce a change of page.
  pc->LockChangeEvents(true);
  try {
    pc->UpdateTabFromPage(this);
    pc->SetTabIndex(pc->ActivePageIndex());
  } catch (...) {
    pc->LockChangeEvents(false);
    throw;
  }
  pc->LockChangeEvents(false);
}

void TcxTabSheet::SetTabVisible(bool Value) {
  if (Value == FTabVisible) return;
  FTabVisible = Value;
  // The tab is brought up to date before the page may be activated below, so SetActivePage works
  // with the tab's new visibility.
  UpdateTab();
  // Showing the tab of a control's only page also activates that page if none is active. With two
  // or more pages the control keeps having no active page.
  if (Value && FPageControl && FPageControl->PageCount() == 1 && !FPageControl->ActivePage())
    FPageControl->SetActivePage(this);
}

void TcxTabSheet::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  UpdateTab();
}

void TcxTabSheet::SetHighlighted(bool Value) {
  if (Value == FHighlighted) return;
  FHighlighted = Value;
  UpdateTab();
}

void TcxTabSheet::UpdateTab() {
  if (FPageControl) FPageControl->UpdateTabFromPage(this);
}

void TcxTabSheet::DoHide() {
  if (OnHide) OnHide(this);
}

void TcxTabSheet::DoShow() {
  if (OnShow) OnShow(this);
}

void TcxTabSheet::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // With these class styles Windows would repaint the whole page at every change of width or
  // height, which flickers while the control is being resized.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TcxTabSheet::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    // The page has no background of its own while it sits in a page control: it shows the themed
    // pane or the control's background, drawn into the DC that comes in WParam.
    case WM_ERASEBKGND: {
      if (FPageControl) {
        const HDC dc = reinterpret_cast<HDC>(Message.WParam);
        if (PaintsNatively()) {
          // The painter places the pane in the page's own coordinates.
          FPageControl->Painter()->PaintTabSheetBackground(dc, this);
        } else {
          // The DC belongs to the sender of the message, so its origin is put back on the normal
          // path and on the exception path alike.
          const int saved = SaveDC(dc);
          POINT origin;
          GetWindowOrgEx(dc, &origin);
          // The page control draws in its own coordinates, so the window origin is moved by the
          // page's position. For a page at (4, 24) and an old origin of (0, 0), the control's
          // point (4, 24) lands on the page's (0, 0).
          SetWindowOrgEx(dc, origin.x + Left(), origin.y + Top(), nullptr);
          try {
            FPageControl->EraseBackground(dc);
          } catch (...) {
            RestoreDC(dc, saved);
            throw;
          }
          RestoreDC(dc, saved);
        }
      }
      // A nonzero result tells Windows that the background is done, so it does not erase it again.
      Message.Result = 1;
      return;
    }
    case CM_SHOWINGCHANGED: {
      // The inherited handling comes first, so OnShow and OnHide run after the window itself has
      // been shown or hidden.
      inherited::WndProc(Message);
      // An event handler's failure must not stop the showing change.
      try {
        if (Showing())
          DoShow();
        else
          DoHide();
      } catch (const Exception&) {
        Application->HandleException(this);
      }
      return;
    }
    // Caption and enabled state are mirrored on the tab. The inherited handling runs first, and
    // UpdateTab then copies the current values.
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
      inherited::WndProc(Message);
      UpdateTab();
      return;
    case CM_VISIBLECHANGED:
      inherited::WndProc(Message);
      // WParam is nonzero when the page has just become visible. Hiding a page needs no correction
      // here.
      if (Message.WParam) ShownByCode();
      return;
    case WM_NCPAINT:
      // With a native painter the band is painted here in place of the inherited non-client
      // painting; otherwise the message goes on to the inherited handler.
      if (PaintsNatively()) {
        PaintBorderBand();
        Message.Result = 0;
        return;
      }
      break;
    case CM_COLORCHANGED:
    case CM_PARENTCOLORCHANGED:
      inherited::WndProc(Message);
      // A tab may take its colour from its page, so a colour change reaches the tab too. A visible
      // index of -1 means that the tab is not shown and has nothing to update.
      if (FPageControl && Tab() && Tab()->VisibleIndex() != -1)
        FPageControl->Tabs()->TabChanged(Tab()->VisibleIndex(), tcrLayout);
      // Invalidate covers only the client area, so the border band is asked to repaint separately.
      // A WParam of 1 stands for the whole window frame.
      if (BorderWidth() > 0 && HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 1, 0);
      Invalidate();
      return;
    case CM_INVALIDATE:
      if (FPageControl) {
        // Transparent children show the page control's background through: they go with the page.
        if (HandleAllocated())
          InvalidateControlAndChildren(this, Message.WParam == 0, FPageControl->NeedsInvalidateChildren());
        return;
      }
      break;
    default: break;
  }
  inherited::WndProc(Message);
}

// Only the active page shows: a page made visible from outside its page
// control's own page change (Visible := true) is shown the way Show() shows
// it, as the active page, and one its page control refuses (OnPageChanging)
// is hidden again.
void TcxTabSheet::ShownByCode() {
  TcxPageControl* pc = FPageControl;
  // FSwappingPages is set while ChangeActivePage itself shows the page. FActivePage still names
  // the old page at that moment, so without this test the page would be activated a second time
  // from within the change.
  if (!pc || pc->FSwappingPages || pc->ActivePage() == this || pc->IsLoading() || pc->IsDestroying() ||
      pc->IsDesigning() || ComponentState().Contains(csDestroying))
    return;
  // If ShowControl has just been refused for this page, the question is not put again; the mark is
  // used up and the page is hidden below.
  if (pc->FRefusedPage != this) pc->ShowControl(this);
  pc->FRefusedPage = nullptr;
  // Event handlers may have run in ShowControl and moved the page elsewhere, so the page is hidden
  // only if it still belongs to the same control and did not become active.
  if (FPageControl == pc && pc->ActivePage() != this) SetVisible(false);
}

bool TcxTabSheet::PaintsNatively() const {
  return FPageControl && FPageControl->Painter() && FPageControl->Painter()->IsNativePainting();
}

// The band BorderWidth leaves around the page shows the themed pane under it.
void TcxTabSheet::PaintBorderBand() {
  // The caller has already checked PaintsNatively, which guarantees the page control and painter
  // used below.
  if (!HandleAllocated()) return;
  const HDC dc = GetWindowDC(Handle());
  if (!dc) return;
  const int border = BorderWidth();
  // A window DC starts at the window's outer corner, and cutting out the inside leaves just the
  // band. For a page of 200 by 100 with a border of 4, the rectangle from (4, 4) to (196, 96) is
  // excluded.
  ExcludeClipRect(dc, border, border, Width() - border, Height() - border);
  try {
    FPageControl->Painter()->PaintTabSheetBackground(dc, this);
  } catch (...) {
    ReleaseDC(Handle(), dc);
    throw;
  }
  ReleaseDC(Handle(), dc);
}

// --- TcxPageControl ------------------------------------------------------------------------------
TcxPageControl::TcxPageControl(TComponent* AOwner) : TcxCustomTabControl(AOwner) {}

TcxPageControl::~TcxPageControl() {
  // The state is set first, so that SetActivePage and UpdateTabFromPage return at once if
  // something still calls them during the teardown.
  IncludeState(csDestroying);
  // Pages destroyed with the control must not call back into it.
  for (TcxTabSheet* page : FPages) page->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

int TcxPageControl::IndexOfPage(const TcxTabSheet* APage) const {
  const auto it = std::find(FPages.begin(), FPages.end(), APage);
  return it == FPages.end() ? -1 : int(it - FPages.begin());
}

// The painter uses this to get from a tab's index to its page. An index outside the list gives
// null.
TObject* TcxPageControl::GetPageObject(int AIndex) {
  return AIndex >= 0 && AIndex < PageCount() ? FPages[std::size_t(AIndex)] : nullptr;
}

// A window can be made when the control sits under one that has a window
// already (or is hosted in a foreign one): a form never shown yet keeps its
// page control windowless until it shows.
bool TcxPageControl::CanMakeWindow() {
  TWinControl* top = this;
  while (top->Parent()) top = top->Parent();
  return top != this && (top->HandleAllocated() || top->ParentWindow());
}

// Page and tab are both appended at the end, so they get the same index. FInsertingPage covers the
// moment when the lists differ in length, and the tab's remaining state is copied once the flag is
// off.
void TcxPageControl::InsertPage(TcxTabSheet* APage) {
  if (CanMakeWindow()) HandleNeeded();
  FInsertingPage = true;
  try {
    FPages.push_back(APage);
    APage->AttachToPageControl(this);
    Tabs()->Add(APage->Caption());
  } catch (...) {
    FInsertingPage = false;
    throw;
  }
  FInsertingPage = false;
  UpdateTabFromPage(APage);
}

// The successor is looked up while the page is still listed, because the search starts from its
// index. The next usable page is preferred, then the previous one: removing C from A B C finds
// nothing ahead and falls back to B. At design time hidden and disabled pages count as well.
void TcxPageControl::RemovePage(TcxTabSheet* APage) {
  const bool check = !IsDesigning();
  TcxTabSheet* next = FindNextPage(APage, true, check, false);
  if (!next) next = FindNextPage(APage, false, check, false);
  const int index = IndexOfPage(APage);
  if (index != -1) {
    FPages.erase(FPages.begin() + index);
    if (!IsDestroying()) Tabs()->Delete(index);
  }
  // The old index may now name another page's tab: removing the page at 1 puts the one from 2
  // there. The selection is therefore cleared before SetActivePage sets it afresh.
  FTabIndex = -1;
  FLayout.SelectedVisibleTab = -1;
  // Cleared before SetActivePage, so that ChangeActivePage does not try to move the focus off the
  // departing page or hide it.
  if (FActivePage == APage) FActivePage = nullptr;
  if (!IsDestroying()) SetActivePage(next == APage ? nullptr : next);
  APage->AttachToPageControl(nullptr);
}

// Looks for another page from ACurPage in the given direction and does not return ACurPage itself.
// With three pages, starting at index 2, forward and circular, it examines 0 and then 1.
// ACheckTabVisible also demands that the page is enabled. Null means that no page qualifies.
TcxTabSheet* TcxPageControl::FindNextPage(TcxTabSheet* ACurPage, bool AGoForward, bool ACheckTabVisible,
                                          bool ACircular) {
  const int count = PageCount();
  if (count == 0) return nullptr;
  const int step = AGoForward ? 1 : -1;
  int at = IndexOfPage(ACurPage);
  int examine;
  auto stepOn = [&]() {
    at += step;
    if (at >= 0 && at < count) return true;
    if (!ACircular) return false;
    at = AGoForward ? 0 : count - 1;
    return true;
  };
  // With no current page, or one that is not listed, the search begins at the end it is moving
  // away from and looks at all pages.
  if (at == -1) {
    at = AGoForward ? 0 : count - 1;
    examine = count;
  } else {
    if (!stepOn()) return nullptr;
    // The current page is left out of the count, so a circular search stops before it comes back
    // round.
    examine = count - 1;
  }
  for (int i = 0; i < examine; ++i) {
    TcxTabSheet* page = FPages[std::size_t(at)];
    if (!ACheckTabVisible || (page->TabVisible() && page->Enabled())) return page;
    if (!stepOn()) return nullptr;
  }
  return nullptr;
}

void TcxPageControl::SelectNextPage(bool AGoForward, bool ACheckTabVisible) {
  TcxTabSheet* page = FindNextPage(FActivePage, AGoForward, ACheckTabVisible);
  if (page && page != FActivePage) SetActivePage(page);
}

// Changes the page first and then moves the tab selection to match. A page of another control is
// ignored.
void TcxPageControl::SetActivePage(TcxTabSheet* Value) {
  if (FSettingActivePage || IsDestroying()) return;
  if (Value && Value->PageControl() != this) return;
  ChangeActivePage(Value);
  // A refused change leaves the active page as it was, and the tab selection must then stay as
  // well.
  if (Value != FActivePage) return;
  // ChangeActivePage has already raised the events for this change, so moving the selection must
  // not raise them again. FSettingActivePage stops a nested call coming back through Change and
  // SyncActivePage; otherwise an index of -1, used for a page whose tab is hidden, would clear the
  // active page.
  LockChangeEvents(true);
  FSettingActivePage = true;
  try {
    SetTabIndex(Value && Value->TabVisible() ? Value->PageIndex() : -1);
  } catch (...) {
    FSettingActivePage = false;
    LockChangeEvents(false);
    throw;
  }
  FSettingActivePage = false;
  LockChangeEvents(false);
}

void TcxPageControl::ChangeActivePage(TcxTabSheet* APage) {
  if (APage == FActivePage || !DoPageChanging(APage)) return;
  TCustomForm* form = GetParentForm(this);
  // Focus inside the old page is first moved to the page itself, so the focused control is left
  // while it is still visible. If the focus does not arrive there, the change is dropped and the
  // tab selection returns to the old page.
  if (form && FActivePage && form->ActiveControl() && FActivePage->ContainsControl(form->ActiveControl())) {
    form->SetActiveControl(FActivePage);
    if (form->ActiveControl() != FActivePage) {
      SetTabIndex(FActivePage->PageIndex());
      return;
    }
  }
  TWinControl* focus = nullptr;
  if (APage && form && FActivePage && form->ActiveControl() == FActivePage) {
    // The new page is still hidden here, so asking its own CanFocus would not help; the answer is
    // put together from its Enabled and the state of the page control. If the page cannot take the
    // focus, the page control does.
    const bool pageCanTakeIt = APage->Enabled() && Enabled() && Visible() && Parent() && Parent()->CanFocus();
    focus = pageCanTakeIt ? static_cast<TWinControl*>(APage) : this;
  }
  FRefusedPage = nullptr;
  FSwappingPages = true;
  try {
    if (FActivePage) FActivePage->SetVisible(false);
    if (APage) {
      APage->BringToFront();
      APage->SetVisible(true);
      APage->Invalidate();
    }
  } catch (...) {
    FSwappingPages = false;
    throw;
  }
  FSwappingPages = false;
  // The focus moves only now, because a hidden page cannot receive it.
  if (focus) form->SetActiveControl(focus);
  // Until this line ActivePage names the old page, also for OnHide and OnShow handlers that run
  // during the swap.
  FActivePage = APage;
  PageChanged();
  // The focus does not stay on the bare page but goes on to its first control that is a tab stop.
  if (form && APage && form->ActiveControl() == APage) APage->SelectNext(nullptr, true, true);
  if (!IsLoading()) DesignerModified();
}

bool TcxPageControl::DoPageChanging(TcxTabSheet* ANewPage) {
  bool allow = true;
  // While events are locked the question counts as already answered, and the change is allowed.
  if (OnPageChanging && !IsChangeEventLocked()) OnPageChanging(this, ANewPage, allow);
  return allow;
}

void TcxPageControl::PageChanged() {
  if (!IsChangeEventLocked() && OnChange) OnChange(this);
}

bool TcxPageControl::CanChange(int ANewTabIndex) {
  if (!inherited::CanChange(ANewTabIndex)) return false;
  // An index without a page, such as -1 for no selection, has no page to ask about and is allowed.
  if (ANewTabIndex < 0 || ANewTabIndex >= PageCount()) return true;
  return DoPageChanging(FPages[std::size_t(ANewTabIndex)]);
}

void TcxPageControl::SyncActivePage() {
  const int index = TabIndex();
  SetActivePage(index >= 0 && index < PageCount() ? FPages[std::size_t(index)] : nullptr);
}

// The tab selection has already moved when this runs, and the page follows it. The lock keeps
// SetActivePage from asking or announcing on the way; it is released before the inherited Change.
void TcxPageControl::Change() {
  LockChangeEvents(true);
  try {
    SyncActivePage();
  } catch (...) {
    LockChangeEvents(false);
    throw;
  }
  LockChangeEvents(false);
  inherited::Change();
}

void TcxPageControl::ShowControl(TControl* AControl) {
  FRefusedPage = nullptr;
  auto* page = dynamic_cast<TcxTabSheet*>(AControl);
  if (page && page->PageControl() == this) {
    SetActivePage(page);
    // Show() makes the page visible next: it is hidden again without asking twice.
    if (FActivePage != page) FRefusedPage = page;
  }
  inherited::ShowControl(AControl);
}

void TcxPageControl::CloseActiveTab() {
  // Freeing the page is enough: its destructor calls RemovePage, which deletes the tab and picks
  // the next active page.
  if (FActivePage) FActivePage->Free();
}

void TcxPageControl::ImageListChanged(TObject* Sender) {
  // While a page is being inserted its tab may not exist yet, and InsertPage copies the image
  // index afterwards anyway.
  if (!FInsertingPage && !IsDestroying())
    for (int i = 0; i < PageCount() && i < Tabs()->Count(); ++i) Tabs()->Tab(i)->SetImageIndex(FPages[std::size_t(i)]->ImageIndex());
  inherited::ImageListChanged(Sender);
}

void TcxPageControl::AlignControls(TControl* AControl, TRect& Rect) {
  inherited::AlignControls(AControl, Rect);
  // Aligning can move or resize the active page, and its themed border band lies outside the
  // client area, so it is asked to repaint separately.
  if (FActivePage && FActivePage->HandleAllocated() && FActivePage->BorderWidth() > 0 && Painter() &&
      Painter()->IsNativePainting()) {
    const HRGN region = CreateRectRgnIndirect(AsRect(FActivePage->BoundsRect()));
    SendMessageW(FActivePage->Handle(), WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    // SendMessage returns after the page has handled the message, so the region is no longer in
    // use and is freed here.
    DeleteObject(region);
  }
}

void TcxPageControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DOCKNOTIFICATION:
    case CM_UNDOCKCLIENT:
      DockMessage(Message);
      break;
    default: break;
  }
  inherited::WndProc(Message);
  switch (Message.Msg) {
    case CM_CONTROLCHANGE:
      ControlChange(Message.LParam != 0, reinterpret_cast<TControl*>(Message.WParam));
      break;
    case WM_LBUTTONDOWN:
      // The drag is not immediate: it begins once the mouse has moved past the default threshold,
      // so a plain click still just selects the tab.
      if (TControl* client = DockClientFromTab(Message.LParam)) client->BeginDrag(false, -1);
      break;
    case WM_LBUTTONDBLCLK:
      // With no target site the docked client is undocked and floats.
      if (TControl* client = DockClientFromTab(Message.LParam)) client->ManualDock(nullptr, nullptr, alNone);
      break;
    default: break;
  }
}

// At design time only pages may live in the page control. Any other control dropped on it is
// handed to the control's parent at the same place on screen: one at (10, 30) in a page control at
// (100, 200) moves to (110, 230).
void TcxPageControl::ControlChange(bool AInserting, TControl* AControl) {
  if (!AInserting || !AControl || !IsDesigning() || dynamic_cast<TcxTabSheet*>(AControl) || !Parent()) return;
  const TRect bounds = AControl->BoundsRect();
  AControl->SetParent(Parent());
  AControl->SetBounds(bounds.Left + Left(), bounds.Top + Top(), bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
}

void TcxPageControl::Relayout() {
  inherited::Relayout();
  // The page shows the control's background or pane through itself, so a new layout makes its
  // picture outdated.
  if (FActivePage) FActivePage->Invalidate();
}

void TcxPageControl::UpdateTabFromPage(TcxTabSheet* APage) {
  // During loading the tabs are left alone; Loaded brings them all up to date at the end.
  if (IsLoading() || IsDestroying()) return;
  TcxTab* tab = APage->Tab();
  if (!tab) return;
  tab->SetCaption(APage->Caption());
  tab->SetEnabled(APage->Enabled());
  tab->SetImageIndex(APage->ImageIndex());
  tab->SetHighlighted(APage->Highlighted());
  tab->SetVisible(APage->TabVisible());
  // The selection follows last, when the tab's visibility is settled. An active page with a hidden
  // tab has no selected tab.
  if (APage == FActivePage) SetTabIndex(APage->TabVisible() ? tab->Index() : -1);
}

void TcxPageControl::Loaded() {
  inherited::Loaded();
  // The loop runs over a copy, so a handler that adds or removes pages does not invalidate the
  // iteration.
  for (TcxTabSheet* page : std::vector<TcxTabSheet*>(FPages)) UpdateTabFromPage(page);
  if (!IsDesigning() && FActivePage && !FActivePage->Enabled()) SetActivePage(nullptr);
}

// Pages are written in list order, and since that order is the page order, PageIndex itself need
// not be stored.
void TcxPageControl::GetChildren(TGetChildProc Proc, TComponent* /*Root*/) {
  for (TcxTabSheet* page : FPages) Proc(page);
}

void TcxPageControl::SetChildOrder(TComponent* Child, int Order) {
  if (auto* page = dynamic_cast<TcxTabSheet*>(Child); page && page->PageControl() == this) page->SetPageIndex(Order);
}
