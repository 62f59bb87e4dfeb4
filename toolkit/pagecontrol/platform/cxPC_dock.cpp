// The page control as a dock site: every control docked here sits on a page
// of its own, made when it arrives and freed when it leaves; the page's tab
// follows the control's caption and visibility, and the tab is the handle to
// drag the control away or, double-clicked, to float it.
#include "Forms.h"
#include "cxPC_win.h"

TcxTabSheet* TcxPageControl::GetPageFromDockClient(TControl* Client) {
  if (!Client || Client->HostDockSite() != this) return nullptr;
  for (TcxTabSheet* page : FPages)
    if (Client->Parent() == page) return page;
  return nullptr;
}

TControl* TcxPageControl::DockClientFromTab(LPARAM MousePos) {
  if (!DockSite()) return nullptr;
  const int visibleIndex = TabAt(short(LOWORD(MousePos)), short(HIWORD(MousePos)));
  if (visibleIndex < 0) return nullptr;
  auto* page = dynamic_cast<TcxTabSheet*>(GetPageObject(Tabs()->VisibleTab(visibleIndex)->Index()));
  if (!page || page->ControlCount() == 0) return nullptr;
  TControl* client = page->Controls(0);
  return client->HostDockSite() == this ? client : nullptr;
}

void TcxPageControl::GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) {
  if (GetPageFromDockClient(Client)) {
    CanDock = false;
    return;
  }
  inherited::GetSiteInfo(Client, InfluenceRect, MousePos, CanDock);
}

// The whole control shows where the dropped control goes: it becomes a page.
void TcxPageControl::DockOver(TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept) {
  if (Source && HandleAllocated()) {
    RECT r;
    GetWindowRect(Handle(), &r);
    Source->SetDockRect(TRect{r.left, r.top, r.right, r.bottom});
  }
  DoDockOver(Source, X, Y, State, Accept);
}

void TcxPageControl::DockDrop(TDragDockObject* Source, int X, int Y) {
  if (!Source || !Source->Control()) return;
  DoDockClient(Source, TPoint{X, Y});
  DoDockDrop(Source, X, Y);
}

int TcxPageControl::DoDockClient(TDragDockObject* DragDockObject, TPoint /*MousePos*/) {
  TControl* client = DragDockObject->Control();
  TcxTabSheet* page = GetPageFromDockClient(client);
  if (page) {
    page->SetPageIndex(PageCount() - 1);
  } else {
    FNewDockSheet = new TcxTabSheet(this);
    try {
      if (auto* form = dynamic_cast<TCustomForm*>(client)) FNewDockSheet->SetCaption(form->Caption());
      FNewDockSheet->SetPageControl(this);
    } catch (...) {
      TcxTabSheet* made = FNewDockSheet;
      FNewDockSheet = nullptr;
      made->Free();
      throw;
    }
    page = FNewDockSheet;
  }
  try {
    client->Dock(this, DragDockObject->DockRect());
  } catch (...) {
    if (FNewDockSheet) {
      // The control stays where it was; the page made for it goes.
      TcxTabSheet* made = FNewDockSheet;
      FNewDockSheet = nullptr;
      made->Free();
    }
    throw;
  }
  page->SetTabVisible(client->Visible());
  if (client->Visible()) SetActivePage(page);
  client->SetAlign(alClient);
  FNewDockSheet = nullptr;
  return page->PageIndex();
}

void TcxPageControl::DoAddDockClient(TControl* Client, const TRect& /*ARect*/) {
  if (FNewDockSheet) Client->SetParent(FNewDockSheet);
}

bool TcxPageControl::DoUnDock(TWinControl* NewTarget, TControl* Client) {
  return inherited::DoUnDock(NewTarget, Client) && UndockClient(NewTarget, Client);
}

bool TcxPageControl::UndockClient(TWinControl* /*NewTarget*/, TControl* Client) {
  FUndockingPage = GetPageFromDockClient(Client);
  if (Client) Client->SetAlign(alNone);
  return true;
}

void TcxPageControl::DoRemoveDockClient(TControl* /*Client*/) {
  if (IsDestroying()) return;
  SelectNextPage(true, true);
  if (TcxTabSheet* page = FUndockingPage) {
    FUndockingPage = nullptr;
    page->Free();
  }
}

void TcxPageControl::DockMessage(TMessage& Message) {
  if (Message.Msg == CM_UNDOCKCLIENT) {
    UndockClient(reinterpret_cast<TWinControl*>(Message.WParam), reinterpret_cast<TControl*>(Message.LParam));
    return;
  }
  const auto* rec = reinterpret_cast<const TDockNotifyRec*>(Message.LParam);
  TcxTabSheet* page = rec ? GetPageFromDockClient(reinterpret_cast<TControl*>(Message.WParam)) : nullptr;
  if (!page) return;
  if (rec->ClientMsg == WM_SETTEXT) {
    // A caption of several lines names the page by its first.
    String caption = rec->MsgLParam ? reinterpret_cast<const wchar_t*>(rec->MsgLParam) : L"";
    const size_t end = caption.find_first_of(L"\r\n");
    if (end != String::npos) caption.resize(end);
    page->SetCaption(caption);
  } else if (rec->ClientMsg == CM_VISIBLECHANGED) {
    page->SetTabVisible(rec->MsgWParam != 0);
  }
}
