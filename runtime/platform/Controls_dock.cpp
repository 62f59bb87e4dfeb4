// Docking: dock sites take controls dropped on them by a dock drag (the drag
// loop in Controls_drag.cpp) or by ManualDock; a control that floats lives in
// a floating host window (Forms_dockhost.cpp) or, a form, stands alone.
// A docked control tells its host of its caption and visibility.
#include <algorithm>
#include <climits>

#include "Controls.h"
#include "Controls_internal.h"

namespace {

// Holds the controls whose FDockSite is on, in the order they were switched on. SetDockSite adds
// and removes entries, and SiteDestroyed takes a dying site out, so that FindDockSite never walks
// over a dead pointer. The list owns nothing.
std::vector<TWinControl*>& DockSites() {
  static std::vector<TWinControl*> sites;
  return sites;
}

// Left and Top count from the parent's client area, so they go through the parent; without one
// they are taken as screen coordinates already. A 100 by 50 control at (10, 20) in a parent whose
// client area starts at (300, 200) gives {310, 220, 410, 270}.
TRect ScreenBounds(TControl* Control) {
  TPoint origin{Control->Left(), Control->Top()};
  if (Control->Parent()) origin = Control->Parent()->ClientToScreen(origin);
  return TRect{origin.X, origin.Y, origin.X + Control->Width(), origin.Y + Control->Height()};
}

TRect ClientAreaOnScreen(TWinControl* Site) {
  const TRect client = Site->ClientRect();
  const TPoint origin = Site->ClientToScreen(TPoint{client.Left, client.Top});
  return TRect{origin.X, origin.Y, origin.X + client.Right - client.Left, origin.Y + client.Bottom - client.Top};
}

// The frame a dock drag shows: a popup window shaped as a band, so it shows
// over every window, and the mouse goes through it.
LRESULT CALLBACK DockFrameProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    // Lets the hit test fall through to the window below, so the frame does not hide the dock site
    // under the mouse.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_ERASEBKGND: {
      static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
      HBITMAP bits = CreateBitmap(8, 8, 1, 1, pattern);
      HBRUSH brush = CreatePatternBrush(bits);
      const HDC dc = reinterpret_cast<HDC>(WParam);
      // A monochrome pattern brush takes its two colours from the DC at the time of the fill, so
      // both must be set before FillRect.
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkColor(dc, RGB(255, 255, 255));
      RECT r;
      GetClientRect(Wnd, &r);
      FillRect(dc, &r, brush);
      DeleteObject(brush);
      DeleteObject(bits);
      return 1;
    }
    // The picture is drawn by the erase; this only validates the window, without which WM_PAINT
    // would keep coming.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(Wnd, &ps);
      EndPaint(Wnd, &ps);
      return 0;
    }
    default: return DefWindowProcW(Wnd, Msg, WParam, LParam);
  }
}

// Registers the class on the first call and remembers the outcome. After a failure it answers null
// each time, and DrawDragDockImage then shows no frame while the drag itself goes on.
const wchar_t* DockFrameClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &DockFrameProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VamireDockFrame";
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(IDC_ARROW));
    return RegisterOwnWindowClass(wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered ? L"VamireDockFrame" : nullptr;
}

}  // namespace

// --- TDragDockObject ---------------------------------------------------------------------
TDragDockObject::TDragDockObject(TControl* AControl) : TBaseDragControlObject(AControl) {
  // StartDock reads this starting rectangle to work out where the mouse grips the control; later
  // moves overwrite it.
  if (AControl) FDockRect = ScreenBounds(AControl);
}

TDragDockObject::~TDragDockObject() {
  if (FFrame) DestroyWindow(FFrame);
}

TCursor TDragDockObject::GetDragCursor(bool, int, int) { return crDefault; }

// Ends the drag with OnEndDock where the base class would raise OnEndDrag. FControl is null if the
// control was destroyed during the drag, as TDragLoop::Forget clears it.
void TDragDockObject::Finished(TObject* Target, int X, int Y, bool Accepted) {
  if (!FControl) return;
  if (!Accepted) {
    FControl->DragCanceled();
    Target = nullptr;
  }
  FControl->DoEndDock(Target, X, Y);
}

void TDragDockObject::DrawDragDockImage() {
  const TRect& r = FDockRect;
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  // No band fits an empty rectangle, so a frame still showing from an earlier move is hidden.
  if (w <= 0 || h <= 0) {
    EraseDragDockImage();
    return;
  }
  if (!FFrame) {
    const wchar_t* cls = DockFrameClass();
    if (!cls) return;
    // Made at the first draw and reused for later moves. It starts hidden, so it does not flash up
    // as a full rectangle before its region is set.
    FFrame = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT, cls, L"",
                             WS_POPUP, r.Left, r.Top, w, h, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!FFrame) return;
  }
  // The band is at most half the shorter side and at least one pixel. With FFrameWidth 4, a 100 by
  // 6 rectangle gives min(4, 3) = 3, which leaves no hole and shows a solid bar.
  const int band = std::max(1, std::min(FFrameWidth, std::min(w, h) / 2));
  HRGN outer = CreateRectRgn(0, 0, w, h);
  HRGN inner = CreateRectRgn(band, band, w - band, h - band);
  CombineRgn(outer, outer, inner, RGN_DIFF);
  DeleteObject(inner);
  SetWindowRgn(FFrame, outer, FALSE);  // the window owns the region now
  SetWindowPos(FFrame, HWND_TOPMOST, r.Left, r.Top, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Paints at once; a queued WM_PAINT would wait behind the mouse moves and the frame would lag.
  RedrawWindow(FFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TDragDockObject::EraseDragDockImage() {
  if (FFrame) ShowWindow(FFrame, SW_HIDE);
}

// --- TControl ----------------------------------------------------------------------------
bool TControl::Floating() const {
  // A docked control floats if its host is a floating one. Without a host it must also have no
  // parent, an undock width on record and be of the kind that floats by itself, so a form with no
  // undock width does not count as floating.
  if (FHostDockSite) return FHostDockSite->IsFloatingDockHost();
  return !FParent && FUndockWidth > 0 && vamire_controls::FloatsItself(const_cast<TControl*>(this));
}

// Until a floating size is recorded the present size stands in: FUndockWidth 0 with FWidth 120
// gives 120.
int TControl::UndockWidth() const { return FUndockWidth > 0 ? FUndockWidth : FWidth; }
int TControl::UndockHeight() const { return FUndockHeight > 0 ? FUndockHeight : FHeight; }

// The handler may put its own object in DragObject; if it stays null, TDragLoop::StartDock makes
// the default one.
void TControl::DoStartDock(TDragDockObject*& DragObject) {
  if (OnStartDock) OnStartDock(this, DragObject);
}

void TControl::DoEndDock(TObject* Target, int X, int Y) {
  if (OnEndDock) OnEndDock(this, Target, X, Y);
}

void TControl::SendDockNotification(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (!FHostDockSite || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  // The record lives on this stack frame, so the host must read it during the message and not keep
  // its address.
  TDockNotifyRec rec{Msg, WParam, LParam};
  FHostDockSite->Perform(CM_DOCKNOTIFICATION, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&rec));
}

// Moves the control first through DoDock and only then changes the host links. It does not ask the
// old host: ManualDock, ManualFloat and DropDock call DoUnDock before they get here, and so must a
// new caller that wants the host's consent.
void TControl::Dock(TWinControl* NewDockSite, const TRect& ARect) {
  TWinControl* previous = FHostDockSite;
  // Leaving a place of its own for a real site: the size to float at again later.
  if ((!previous || previous->IsFloatingDockHost()) && NewDockSite && !NewDockSite->IsFloatingDockHost()) {
    // A move from one real site to another skips this, since the size there is the docked one. A
    // control floating at 200 by 150 and dropped on a panel keeps 200 by 150 to float at later.
    FUndockWidth = FWidth;
    FUndockHeight = FHeight;
  }
  TRect r = ARect;
  // In a nested call the flag is already set and stays set, so the outer call remains the one that
  // clears it.
  const bool wasDocking = FControlState.Contains(csDocking);
  FControlState.Include(csDocking);
  try {
    DoDock(NewDockSite, r);
  } catch (...) {
    if (!wasDocking) FControlState.Exclude(csDocking);
    throw;
  }
  if (!wasDocking) FControlState.Exclude(csDocking);
  // Docking again in the same site only changes the place; going on would take the control out of
  // the client list and add it at the end.
  if (previous == NewDockSite) return;
  if (previous) std::erase(previous->FDockClients, this);
  FHostDockSite = NewDockSite;
  if (NewDockSite) NewDockSite->FDockClients.push_back(this);
  // Told last, when the control is out of its list and already has its new host, so the old host
  // sees the final state.
  if (previous) previous->DoRemoveDockClient(this);
}

// ARect is in the site's client coordinates when there is a site, and in screen coordinates when
// there is none.
void TControl::DoDock(TWinControl* NewDockSite, TRect& ARect) {
  if (NewDockSite) {
    NewDockSite->DoAddDockClient(this, ARect);
    return;
  }
  SetParent(nullptr);
  SetBoundsRect(ARect);
}

TWinControl* TControl::CreateFloatingDockSite(const TRect& Bounds) {
  return vamire_controls::MakeFloatingDockHost(this, Bounds);
}

// Does by code what a dock drag does with the mouse. Without a site the control floats with its
// top left corner where it is now, at its undock size. False means the old host refused to let it
// go.
bool TControl::ManualDock(TWinControl* NewDockSite, TControl* DropControl, TAlign ControlSide) {
  if (!NewDockSite) {
    const TRect here = ScreenBounds(this);
    return ManualFloat(TRect{here.Left, here.Top, here.Left + UndockWidth(), here.Top + UndockHeight()});
  }
  if (FHostDockSite && FHostDockSite != NewDockSite && !FHostDockSite->DoUnDock(NewDockSite, this)) return false;
  // A drag object on the stack, good only for the Perform below; the site must not hold on to it.
  TDragDockObject source(this);
  source.SetDropOnControl(DropControl);
  source.SetDropAlign(ControlSide);
  source.SetDockRect(ClientAreaOnScreen(NewDockSite));
  NewDockSite->Perform(CM_DOCKCLIENT, reinterpret_cast<WPARAM>(&source), 0);
  return true;
}

// ScreenPos is where the client area should land, not the outer window. A control that floats by
// itself gets its own window placed, one in a floating host has that host moved, and any other
// gets a new host.
bool TControl::ManualFloat(const TRect& ScreenPos) {
  if (FHostDockSite && !FHostDockSite->DoUnDock(nullptr, this)) return false;
  const int w = ScreenPos.Right - ScreenPos.Left, h = ScreenPos.Bottom - ScreenPos.Top;
  if (vamire_controls::FloatsItself(this)) {
    Dock(nullptr, ScreenPos);
    // The frame goes round the client area, which lands at ScreenPos: the
    // window, made now, tells how wide the frame is.
    static_cast<TWinControl*>(this)->HandleNeeded();
    SetClientWidth(w);
    SetClientHeight(h);
    const TPoint client = ClientOrigin();
    // Shifts the window by the gap between its client area and the wanted place. With FLeft 100,
    // the client area at 108 and ScreenPos.Left 100, the new left is 92, and the client area
    // starts at 100.
    SetBounds(FLeft + ScreenPos.Left - client.X, FTop + ScreenPos.Top - client.Y, FWidth, FHeight);
    Show();
    return true;
  }
  TWinControl* host = FHostDockSite && FHostDockSite->IsFloatingDockHost() ? FHostDockSite : nullptr;
  if (host) {
    // Already floating: its window moves to the new place.
    const TRect frame = host->BoundsRect();
    const TPoint client = host->ClientOrigin();
    // The border is measured from the live window and added back. With the frame at 100, the
    // client area at 108 and a wanted left of 300, the host goes to 292; an outer width of 216
    // round a client width of 200 adds 16 to w.
    host->SetBounds(ScreenPos.Left - (client.X - frame.Left), ScreenPos.Top - (client.Y - frame.Top),
                    w + (frame.Right - frame.Left) - host->ClientWidth(),
                    h + (frame.Bottom - frame.Top) - host->ClientHeight());
  } else {
    host = CreateFloatingDockSite(ScreenPos);
    if (!host) return false;
    // The rectangle is now relative to the host's client area, hence the zero origin.
    Dock(host, TRect{0, 0, w, h});
  }
  // A hidden control does not bring up an empty host window.
  if (Visible()) host->Show();
  return true;
}

// --- TWinControl -------------------------------------------------------------------------
void TWinControl::SetDockSite(bool Value) {
  // Also keeps a site from being listed twice.
  if (Value == FDockSite) return;
  FDockSite = Value;
  auto& sites = DockSites();
  if (Value)
    sites.push_back(this);
  else
    std::erase(sites, this);
}

void TWinControl::DockDrop(TDragDockObject* Source, int X, int Y) {
  if (!Source || !Source->Control()) return;
  TRect r = Source->DockRect();
  const TPoint origin = ScreenToClient(TPoint{r.Left, r.Top});
  // Only the corner is converted and the size carried over. DockRect {500, 300, 700, 400} over a
  // client origin of (480, 250) becomes {20, 50, 220, 150}.
  r = TRect{origin.X, origin.Y, origin.X + (r.Right - r.Left), origin.Y + (r.Bottom - r.Top)};
  Source->Control()->Dock(this, r);
  // Comes after Dock, so the OnDockDrop handler finds the control in place.
  DoDockDrop(Source, X, Y);
}

void TWinControl::DoDockDrop(TDragDockObject* Source, int X, int Y) {
  if (OnDockDrop) OnDockDrop(this, Source, X, Y);
}

void TWinControl::DockOver(TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // Offers the whole client area before the event, so that an OnDockOver handler can set a smaller
  // rectangle and have the frame show it.
  if (Source) Source->SetDockRect(ClientAreaOnScreen(this));
  DoDockOver(Source, X, Y, State, Accept);
}

void TWinControl::DoDockOver(TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept) {
  if (OnDockOver) OnDockOver(this, Source, X, Y, State, Accept);
}

// The site attracts the mouse up to 10 pixels outside its window: {100, 100, 300, 200} becomes
// {90, 90, 310, 210}. Without a window handle the rectangle stays as passed in, which from
// FindDockSite is empty and matches no point unless the handler fills it.
void TWinControl::GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) {
  if (HandleAllocated()) {
    RECT r;
    GetWindowRect(FHandle, &r);
    InfluenceRect = TRect{r.left - 10, r.top - 10, r.right + 10, r.bottom + 10};
  }
  if (OnGetSiteInfo) OnGetSiteInfo(this, Client, InfluenceRect, MousePos, CanDock);
}

bool TWinControl::DoUnDock(TWinControl* NewTarget, TControl* Client) {
  bool allow = true;
  if (OnUnDock) OnUnDock(this, Client, NewTarget, allow);
  return allow;
}

void TWinControl::DoAddDockClient(TControl* Client, const TRect& ARect) {
  // The parent comes first, because the bounds are relative to it.
  Client->SetParent(this);
  Client->SetBoundsRect(ARect);
}

void TWinControl::CMDockClient(TMessage& Message) {
  auto* source = reinterpret_cast<TDragDockObject*>(Message.WParam);
  Message.Result = 0;
  if (!source) return;
  // The casts to short keep the sign of coordinates left of or above the site: 0xFFF6 is -10, not
  // 65526.
  DockDrop(source, short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam)));
  Message.Result = 1;
}

void TWinControl::CMUnDockClient(TMessage& Message) { Message.Result = 0; }
void TWinControl::CMDockNotification(TMessage& Message) { Message.Result = 0; }

// What the unit's helpers below reach inside the controls.
struct TDockAccess {
  // Cuts the links from both ends, so that no client is left with a pointer to the dead site. The
  // clients themselves are neither freed nor notified.
  static void SiteDestroyed(TWinControl* Site) {
    std::erase(DockSites(), Site);
    for (TControl* client : Site->FDockClients) client->FHostDockSite = nullptr;
    Site->FDockClients.clear();
    Site->FDockSite = false;
  }
  static TWinControl* Host(TControl* Client) { return Client->FHostDockSite; }
  static bool IsFloatingHost(TWinControl* Site) { return Site->IsFloatingDockHost(); }
  static void Left(TControl* Client, TWinControl* Host) {
    std::erase(Host->FDockClients, Client);
    Client->FHostDockSite = nullptr;
    if (!Host->ComponentState().Contains(csDestroying)) Host->DoRemoveDockClient(Client);
  }
};

namespace vamire_controls {

void DockSiteDestroyed(TWinControl* Site) { TDockAccess::SiteDestroyed(Site); }

// First half of a departure, asked before the control goes. The message may lead a handler to
// change the client's host, so the host is compared again afterwards; null means DockClientLeft
// has nothing to finish.
TWinControl* DockClientLeaving(TControl* Client, TWinControl* NewParent) {
  TWinControl* host = TDockAccess::Host(Client);
  if (!host || host->ComponentState().Contains(csDestroying)) return nullptr;
  host->Perform(CM_UNDOCKCLIENT, reinterpret_cast<WPARAM>(NewParent), reinterpret_cast<LPARAM>(Client));
  return TDockAccess::Host(Client) == host ? host : nullptr;
}

void DockClientLeft(TControl* Client, TWinControl* Host) {
  // The client may have changed hosts since DockClientLeaving, and then the links are no longer
  // this host's to cut.
  if (Host && TDockAccess::Host(Client) == Host) TDockAccess::Left(Client, Host);
}

TWinControl* FindDockSite(TControl* Client, TPoint Pos) {
  TControl* under = FindDragTarget(Pos, false);
  auto* windowed = dynamic_cast<TWinControl*>(Client);
  TWinControl* best = nullptr;
  int bestDepth = -1;
  long long bestArea = LLONG_MAX;
  const std::vector<TWinControl*> sites = DockSites();  // an event may change the list
  for (TWinControl* site : sites) {
    if (site == Client || TDockAccess::IsFloatingHost(site) || !site->Showing() || !site->Enabled()) continue;
    // Docking a control inside one of its own children would make the parent chain a loop.
    if (windowed && site->IsChildOf(windowed)) continue;
    TRect influence{};
    bool canDock = true;
    site->GetSiteInfo(Client, influence, Pos, canDock);
    // Right and bottom edges lie outside, so an empty rectangle holds no point.
    if (!canDock || Pos.X < influence.Left || Pos.X >= influence.Right || Pos.Y < influence.Top ||
        Pos.Y >= influence.Bottom)
      continue;
    // The site the mouse is over, the innermost, wins; else the smallest.
    int depth = -1;
    if (under && (under == site || under->IsChildOf(site))) {
      depth = 0;
      // Counts the site's ancestors. With the mouse over a panel on a form, the form has depth 0
      // and the panel 1, so the panel wins; a site merely near the mouse stays at -1 and loses to
      // both.
      for (TWinControl* p = site->Parent(); p; p = p->Parent()) ++depth;
    }
    const long long area =
        static_cast<long long>(influence.Right - influence.Left) * (influence.Bottom - influence.Top);
    // Area settles equal depths only. Of two nearby sites at -1, one of 50 by 300 (15000) beats
    // one of 200 by 100 (20000); on a full tie the one listed first stays.
    if (depth > bestDepth || (depth == bestDepth && area < bestArea)) {
      best = site;
      bestDepth = depth;
      bestArea = area;
    }
  }
  return best;
}

}  // namespace vamire_controls
