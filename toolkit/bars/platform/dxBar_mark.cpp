// A toolbar's own small parts: the mark that lists what did not fit and opens
// the quick customization, pop-up toolbars, the MDI child's buttons at the end
// of a main menu, and a floating bar's close button with its press loop.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>

#include "dxBarDock_win.h"
#include "dxBarStrs.h"
#include "dxBar_internal.h"

namespace {

bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

bool Contains(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

constexpr UINT_PTR kMarkHintTimerId = 1;

}  // namespace

std::function<TObject*(TdxBarControl*, const TRect&)> TdxBarControl::OpenQuickPopup;
std::function<void(TObject*)> TdxBarControl::CloseQuickPopup;
std::function<HWND(TdxBarManager*)> TdxBarControl::MaximizedMDIChild = [](TdxBarManager*) -> HWND {
  return nullptr;
};
std::function<int(int)> TdxBarControl::SystemMetric = [](int Index) { return GetSystemMetrics(Index); };

void TdxBarControl::CalcMetrics() {
  inherited::CalcMetrics();
  FMarkSize = GetPainter()->MarkSize();
  FMDIButtonWidth = SystemMetric(SM_CXMENUSIZE) - 2;
  FMDIButtonHeight = SystemMetric(SM_CYMENUSIZE) - 4;
}

// --- The mark ---------------------------------------------------------------------------------

bool TdxBarControl::HasMark() {
  if (!FBar || !FBar->ShowMark()) return false;
  if (Truncated) return true;
  return GetPainter()->BarAllowsQuickCustomizing() && AllowsQuickCustomizing();
}

bool TdxBarControl::CanDrawMark() { return GetPainter()->BarAllowsQuickCustomizing() && HasMark(); }

TRect TdxBarControl::FloatingCaptionRect() {
  TdxBarPainter* painter = GetPainter();
  RECT w{};
  if (HandleAllocated()) GetWindowRect(Handle(), &w);
  const int fw = painter->FloatingFrameWidth(), fh = painter->FloatingFrameHeight();
  const int top = fh + painter->FloatingCaptionTopSpace();
  return TRect{fw, top, (w.right - w.left) - fw, top + painter->FloatingCaptionHeight()};
}

// In window coordinates: the end of a docked bar's client area, or a place in a floating bar's caption.
TRect TdxBarControl::GetMarkBounds() {
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  return GetPainter()->MarkPaintRect(info, FloatingCaptionRect());
}

void TdxBarControl::DrawMark(HDC DC) {
  if (!CanDrawMark()) return;
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  TdxBarPainter* painter = GetPainter();
  TRect r = painter->MarkRect(info, FloatingCaptionRect());
  const bool docked = DockingStyle() != dsNone;
  if (docked) {
    // The canvas draws in client coordinates.
    FillClientPaintInfo(info);
    const TPoint d{BarBorders(DockingStyle()).Left, BarBorders(DockingStyle()).Top};
    r = TRect{r.Left - d.X, r.Top - d.Y, r.Right - d.X, r.Bottom - d.Y};
  }
  if (IsEmptyRect(r)) return;
  painter->DrawMarkBackground(DC, info, GetMarkState(), GetToolbarBrush(), r);
  const bool hidden = Truncated || (ItemLinks() && ItemLinks()->GetShownLinkCount() < ItemLinks()->GetVisibleLinkCount());
  painter->DrawMark(DC, r, !IsVertical(), GetPainter()->BarAllowsQuickCustomizing() && AllowsQuickCustomizing(), hidden,
                    docked ? ClientWidth() : r.Right);
  ExcludeClipRect(DC, r.Left, r.Top, r.Right, r.Bottom);
}

void TdxBarControl::RedrawMark() {
  if (!HandleAllocated()) return;
  if (DockingStyle() != dsNone) {
    const TRect b = BarBorders(DockingStyle());
    const TRect m = GetMarkBounds();
    RECT r{m.Left - b.Left, m.Top - b.Top, m.Right - b.Left, m.Bottom - b.Top};
    InvalidateRect(Handle(), &r, FALSE);
    return;
  }
  HDC dc = GetWindowDC(Handle());
  DrawMark(dc);
  ReleaseDC(Handle(), dc);
}

void TdxBarControl::SetMarkState(int AState) {
  if (IsCustomizing() || AState == FMarkState) return;
  TdxBarObjectGuard guard(this);
  FMarkState = AState;
  if (HandleAllocated()) KillTimerAndClear(Handle(), FMarkHintTimer);
  TdxBarManager* manager = GetBarManager();
  if (AState == 2) {
    RECT w{};
    GetWindowRect(Handle(), &w);
    const TRect m = GetMarkBounds();
    if (manager) manager->HideHint();
    if (OpenQuickPopup) FQuickPopup = OpenQuickPopup(this, TRect{w.left + m.Left, w.top + m.Top, w.left + m.Right,
                                                                  w.top + m.Bottom});
    if (!guard.Alive()) return;
  } else {
    if (TObject* popup = FQuickPopup) {
      FQuickPopup = nullptr;
      if (CloseQuickPopup) CloseQuickPopup(popup);
      if (!guard.Alive()) return;
    }
    if (AState == 1) {
      if (DockingStyle() == dsNone && HandleAllocated())
        FMarkHintTimer = SetTimer(Handle(), kMarkHintTimerId, 50, nullptr);
      String hint;
      GetMarkHint(hint);
      if (manager) manager->UpdateHint(true, hint, this);
    } else if (manager && !GetSelectedItemControl()) {
      manager->HideHint();
    }
  }
  RedrawMark();
}

void TdxBarControl::ToggleMark() { SetMarkState(GetMarkState() == 2 ? 1 : 2); }

void TdxBarControl::GetMarkHint(String& Text) { Text = ResolveResourceString(&dxSBAR_MOREBUTTONS); }

// The hint timer keeps a floating bar's hot mark hot only while the cursor stays on it.
void TdxBarControl::MarkHintTimerTick() {
  POINT c{};
  GetCursorPos(&c);
  RECT w{};
  GetWindowRect(Handle(), &w);
  if (IsWindowVisible(Handle()) && Contains(GetMarkBounds(), TPoint{c.x - w.left, c.y - w.top})) return;
  KillTimerAndClear(Handle(), FMarkHintTimer);
  if (GetMarkState() == 1) SetMarkState(0);
}

// Mouse moves over a bar make the mark hot; away from it a hot mark cools.
bool TdxBarControl::TrackMark(const TPoint& WindowPoint) {
  const bool over = HasMark() && Contains(GetMarkBounds(), WindowPoint);
  if (over && GetActiveBarControl() == nullptr && GetPainter()->BarAllowsQuickCustomizing() && GetMarkState() != 2)
    SetMarkState(1);
  else if (!over && GetMarkState() == 1)
    SetMarkState(0);
  return over;
}

void TdxBarControl::FillQuickPopupLinks(TdxBarItemLinks* Links) {
  TdxBarItemLinks* links = ItemLinks();
  if (!links || !Links) return;
  for (int i = 0; i < links->GetVisibleLinkCount(); ++i) {
    TdxBarItemLink* link = links->GetVisibleLink(i);
    bool shown = false;
    for (int k = 0; k < links->GetShownLinkCount() && !shown; ++k) shown = links->GetShownLink(k) == link;
    if (shown && link->Control() && !IsEmptyRect(link->ItemRect())) continue;
    TdxBarItemLink* copy = Links->AddItem(link->Item());
    copy->Assign(link);
    copy->SetOriginalLink(link);
  }
}

void TdxBarControl::GetQuickCustomizeLinks(std::vector<TdxBarItemLink*>& Links) {
  Links.clear();
  TdxBarItemLinks* links = ItemLinks();
  TdxBarManager* manager = GetBarManager();
  for (int i = 0; links && i < links->Count(); ++i) {
    TdxBarItemLink* link = links->Links(i);
    if (link->Item() && link->Item()->BarManager() != manager) continue;
    Links.push_back(link);
  }
}

bool TdxBarControl::ShowsResetToolbarItem() {
  TdxBarManager* manager = GetBarManager();
  return manager && manager->AllowReset && FBar && FBar->AllowReset;
}

void TdxBarControl::ResetBar() {
  if (FBar) FBar->ResetWithConfirmation();
}

// --- Pop-up toolbars --------------------------------------------------------------------------

TPoint dxBarPlacePopupToolbar(const TRect& R, const TSize& Size, bool VerticalParent, int Kind,
                              const TRect& WorkArea) {
  TPoint p;
  if (VerticalParent) {
    p = TPoint{R.Right, R.Top};
    if (p.X + Size.cx > WorkArea.Right) p.X = R.Left - Size.cx;
    p.Y = std::max(std::min(int(p.Y), int(WorkArea.Bottom - Size.cy)), int(WorkArea.Top));
    return p;
  }
  p = TPoint{Kind == 0 ? R.Right - Size.cx : R.Left, R.Bottom};
  p.X = std::max(std::min(int(p.X), int(WorkArea.Right - Size.cx)), int(WorkArea.Left));
  if (p.Y + Size.cy > WorkArea.Bottom) p.Y = R.Top - Size.cy;
  return p;
}

TdxBarControl* TdxBarControl::CreatePopup(TdxBarControl* AParentBarControl, TdxBar* ABar) {
  TdxBarManager* manager = AParentBarControl ? AParentBarControl->GetBarManager() : nullptr;
  if (!manager || !ABar) return nullptr;
  manager->LockUpdate(false);
  TdxBar* temporary = manager->Bars()->Add();
  temporary->SetAllowQuickCustomizing(false);
  temporary->SetHidden(true);
  temporary->SetUseOwnFont(false);
  temporary->Font()->Assign(AParentBarControl->Font());
  manager->UnlockUpdate(false, false);
  auto* control = new TdxBarControl(manager, temporary);
  control->FTemporaryBar = temporary;
  control->FPopupBar = ABar;
  control->SetParentBar(AParentBarControl);
  control->SetDockingStyle(dsNone);
  return control;
}

void TdxBarControl::ShowAsPopupAt(const TRect& R, int Kind) {
  SetClosedByEscape(false);
  HandleNeeded();
  TSize size{};
  GetPopupSize(size);
  if (size.cx <= 0 || size.cy <= 0) CalcSizeForDockingStyle(dsNone, size);
  TCustomdxBarControl* parent = ParentBar();
  const bool vertical = parent && parent->IsVertical();
  const TPoint first = vertical ? TPoint{R.Right, R.Top} : TPoint{Kind == 0 ? R.Right - size.cx : R.Left, R.Bottom};
  const TPoint p = dxBarPlacePopupToolbar(R, size, vertical, Kind, WorkAreaAtPoint(first));
  SetWindowPos(Handle(), HWND_TOP, p.X, p.Y, size.cx, size.cy, SWP_NOACTIVATE);
  Rebuild();
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void TdxBarControl::GetParentMarkScreenRect(TRect& R) {
  R = TRect{};
  auto* parent = dynamic_cast<TdxBarControl*>(ParentBar());
  if (!parent || !parent->HandleAllocated()) return;
  RECT w{};
  GetWindowRect(parent->Handle(), &w);
  const TRect m = parent->GetMarkBounds();
  R = TRect{w.left + m.Left, w.top + m.Top, w.left + m.Right, w.top + m.Bottom};
}

void TdxBarControl::ResetParentMark() {
  if (auto* parent = dynamic_cast<TdxBarControl*>(ParentBar())) parent->SetMarkState(0);
}

// --- MDI buttons ------------------------------------------------------------------------------

bool TdxBarControl::HasMDIButtons() {
  TdxBarManager* manager = GetBarManager();
  if (!IsMainMenu() || !manager || !MaximizedMDIChild) return false;
  HWND child = MaximizedMDIChild(manager);
  return child && (GetWindowLongW(child, GWL_STYLE) & WS_SYSMENU);
}

bool TdxBarControl::ShowsMDIButtons() {
  TdxBarManager* manager = GetBarManager();
  return HasMDIButtons() || (IsMainMenu() && manager && manager->ShowCloseButton());
}

int TdxBarControl::GetMDIButtonsWidth() {
  return HasMDIButtons() && !IsVertical() ? 3 * FMDIButtonWidth + 2 : FMDIButtonWidth;
}

int TdxBarControl::GetMDIButtonsHeight() {
  return HasMDIButtons() && IsVertical() ? 3 * FMDIButtonHeight + 2 : FMDIButtonHeight;
}

// Along the bar the buttons end where the links may end; across, a wrapping bar
// keeps them at its far side and a single row centres them.
TRect TdxBarControl::GetMDIButtonRect(int Index) {
  const bool vertical = IsVertical();
  const int alongSize = vertical ? FMDIButtonHeight : FMDIButtonWidth;
  const int acrossSize = vertical ? FMDIButtonWidth : FMDIButtonHeight;
  const int length = vertical ? ClientHeight() : ClientWidth();
  const int thickness = vertical ? ClientWidth() : ClientHeight();
  const int end = length - (DockingStyle() != dsNone ? GetMarkSize() : 0);
  int start = 0;
  if (HasMDIButtons()) {
    const int total = 3 * alongSize + 2;
    start = end + Index * alongSize - total + (Index == 2 ? 2 : 0);
  } else {
    start = end - alongSize;
  }
  int across = 0;
  if (IsMultiLine()) across = vertical ? 0 : thickness - acrossSize;
  else across = (thickness - acrossSize) / 2;
  if (vertical) return TRect{across, start, across + acrossSize, start + alongSize};
  return TRect{start, across, start + alongSize, across + acrossSize};
}

bool TdxBarControl::IsMDIButtonEnabled(int Index, UINT Mask) {
  if (Index == 1) return true;
  if (!HasMDIButtons()) return true;
  HWND child = MaximizedMDIChild(GetBarManager());
  HMENU menu = child ? GetSystemMenu(child, FALSE) : nullptr;
  if (!menu) return false;
  const UINT command = Index == 0 ? SC_MINIMIZE : Index == 1 ? SC_RESTORE : SC_CLOSE;
  const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
  return state != UINT(-1) && (state & Mask) == 0;
}

// --- A floating bar's close button -------------------------------------------------------------

TRect TdxBarControl::GetCloseButtonRect() {
  if (!HasCloseButton()) return TRect{};
  TdxBarPainter* painter = GetPainter();
  const TRect caption = FloatingCaptionRect();
  const int side = painter->SmallCaptionHeight();
  TRect r{caption.Right - side, caption.Top, caption.Right, caption.Top + side};
  const TSize button = painter->CaptionButtonSize();
  if (button.cx < side || button.cy < side) {
    const int x = r.Left + (side - int(button.cx)) / 2, y = r.Top + (side - int(button.cy)) / 2;
    r = TRect{x, y, x + int(std::min(int(button.cx), side)), y + int(std::min(int(button.cy), side))};
  }
  return r;
}

void TdxBarControl::SetCloseButtonState(int State) {
  if (FCloseButtonState == State) return;
  FCloseButtonState = State;
  if (!HandleAllocated() || !HasCloseButton()) return;
  HDC dc = GetWindowDC(Handle());
  DrawCloseButton(dc);
  ReleaseDC(Handle(), dc);
}

void TdxBarControl::DrawCloseButton(HDC DC) {
  const TRect r = GetCloseButtonRect();
  if (IsEmptyRect(r)) return;
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  TdxBarPainter* painter = GetPainter();
  if (painter->UsesMenuItemBrush() && FCloseButtonState == 1) painter->DrawCaptionButtonBackground(DC, info, 1, r);
  painter->DrawFloatingCloseButton(DC, info, FCloseButtonState == 2, r);
}

// Pressed, the close button follows the mouse until the button is released;
// released over it, the bar closes.
void TdxBarControl::CloseButtonLoop() {
  TdxBarManager* manager = GetBarManager();
  if (!manager || !HandleAllocated()) return;
  TdxBarObjectGuard guard(this);
  HWND wnd = Handle();
  SetCapture(wnd);
  SetCloseButtonState(2);
  bool over = true, released = false;
  MSG msg{};
  while (guard.Alive() && GetCapture() == wnd) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(int(msg.wParam));
      break;
    }
    if (msg.message == WM_LBUTTONUP) {
      released = true;
      break;
    }
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == wnd) {
      const TRect b = BarBorders(dsNone);
      over = Contains(GetCloseButtonRect(), TPoint{GET_X_LPARAM(msg.lParam) + b.Left, GET_Y_LPARAM(msg.lParam) + b.Top});
      SetCloseButtonState(over ? 2 : 0);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (!guard.Alive()) return;
  if (GetCapture() == wnd) ReleaseCapture();
  SetCloseButtonState(0);
  if (!released || !over || !FBar) return;
  TdxBar* bar = FBar;
  bar->SetVisible(false);
  if (manager->OnBarClose) manager->OnBarClose(manager, bar);
}
