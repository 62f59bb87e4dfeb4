// A toolbar's own small parts: the mark that lists what did not fit and opens
// the quick customization, pop-up toolbars, the MDI child's buttons at the end
// of a main menu, and a floating bar's close button with its press loop.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <functional>

#include "dxBarDock_win.h"
#include "dxBarHooks_win.h"
#include "dxBarMDI_win.h"
#include "dxBarQuick_win.h"
#include "dxBarStrs.h"
#include "dxBar_internal.h"

namespace {

// A zero or negative width or height counts as empty, so a rectangle that was never filled and one
// whose edges crossed are both skipped by the drawing code.
bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// The left and top edges belong to the rectangle, the right and bottom ones do not. Two MDI
// buttons that share an edge at X = 364 therefore do not both claim that point: it falls to the
// right-hand one.
bool Contains(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

constexpr UINT_PTR kMarkHintTimerId = 1;

// A cleared 32-bit picture of R's size that ADraw paints at R's own
// coordinates; made opaque, as the looks draw with GDI, which leaves the alpha
// bytes empty.
std::unique_ptr<TBitmap> FadingPicture(const TRect& R, const std::function<void(HDC)>& ADraw) {
  auto picture = std::make_unique<TcxBitmap32>(R.Right - R.Left, R.Bottom - R.Top, true);
  HDC dc = picture->Canvas()->Handle();
  POINT origin{};
  // ADraw works in the bar's coordinates, so the origin is moved to bring R's corner to pixel 0,0:
  // with R at (200, 5), a point drawn at (203, 6) lands on (3, 1). The former origin is put back
  // before the picture is handed on.
  SetViewportOrgEx(dc, -R.Left, -R.Top, &origin);
  ADraw(dc);
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  picture->MakeOpaque();
  return picture;
}

}  // namespace

// CalcMetrics reads the system sizes through this replaceable function, so a substitute takes
// effect at the next CalcMetrics, not at once.
std::function<int(int)> TdxBarControl::SystemMetric = [](int Index) { return GetSystemMetrics(Index); };

void TdxBarControl::CalcMetrics() {
  inherited::CalcMetrics();
  FMarkSize = GetPainter()->MarkSize();
  // The button sizes are cached here and all MDI button geometry is built on them, so a changed
  // system metric shows up only after CalcMetrics has run again. A menu size of 19 gives buttons
  // 17 wide.
  FMDIButtonWidth = SystemMetric(SM_CXMENUSIZE) - 2;
  FMDIButtonHeight = SystemMetric(SM_CYMENUSIZE) - 4;
}

// --- The mark ---------------------------------------------------------------------------------

bool TdxBarControl::HasMark() {
  if (!FBar || !FBar->ShowMark()) return false;
  // Links that did not fit force the mark even where quick customizing is not allowed; without
  // them both the painter and the bar must allow it.
  if (Truncated) return true;
  return GetPainter()->BarAllowsQuickCustomizing() && AllowsQuickCustomizing();
}

// Stricter than HasMark: a truncated bar whose painter does not allow quick customizing has a mark
// for HasMark, yet none is painted, and TrackMark does not make it hot.
bool TdxBarControl::CanDrawMark() { return GetPainter()->BarAllowsQuickCustomizing() && HasMark(); }

// In window coordinates, counted from the window's top left corner. With a window 200 wide and a
// frame of 3 the caption runs from 3 to 197. Before the window exists its width is taken as 0.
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

// Shared by DrawMark and the fading helper, so that the fader's pictures and the direct drawing
// use the same rectangle. On false there is nothing to draw, and Info and R must not be used.
bool TdxBarControl::MarkPaintParams(TdxBarControlPaintInfo& Info, TRect& R) {
  if (!CanDrawMark()) return false;
  FillPaintInfo(Info);
  R = GetPainter()->MarkRect(Info, FloatingCaptionRect());
  if (DockingStyle() != dsNone) {
    // The canvas draws in client coordinates.
    FillClientPaintInfo(Info);
    // The mark's rectangle comes in window coordinates, so the borders are taken off for a docked
    // bar: with a left border of 2, a mark at 150 is drawn at 148. A floating bar keeps window
    // coordinates, since its mark is painted through the window DC.
    const TPoint d{BarBorders(DockingStyle()).Left, BarBorders(DockingStyle()).Top};
    R = TRect{R.Left - d.X, R.Top - d.Y, R.Right - d.X, R.Bottom - d.Y};
  }
  return !IsEmptyRect(R);
}

void TdxBarControl::DrawMark(HDC DC) {
  TdxBarControlPaintInfo info;
  TRect r;
  if (!MarkPaintParams(info, r)) return;
  TdxBarPainter* painter = GetPainter();
  const bool docked = DockingStyle() != dsNone;
  // While the mark fades, the fader's frame stands for its background.
  if (!FMarkFadingHelper || !FMarkFadingHelper->DrawFadingImage(DC, r))
    painter->DrawMarkBackground(DC, info, GetMarkState(), GetToolbarBrush(), r);
  // True when something of the bar is out of sight: it was truncated, or fewer links are shown
  // than are visible, such as 8 of 10.
  const bool hidden = Truncated || (ItemLinks() && ItemLinks()->GetShownLinkCount() < ItemLinks()->GetVisibleLinkCount());
  painter->DrawMark(DC, info, r, !IsVertical(), GetPainter()->BarAllowsQuickCustomizing() && AllowsQuickCustomizing(), hidden,
                    docked ? ClientWidth() : r.Right, GetMarkState());
  // The mark is cut out of the clip region so that whatever is painted later through the same DC,
  // such as the bar's background, does not cover it.
  ExcludeClipRect(DC, r.Left, r.Top, r.Right, r.Bottom);
}

// A docked mark lies in the client area and can wait for the next paint. A floating one lies in
// the caption, which invalidating the client area does not reach, so it is drawn at once through
// the window DC.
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

// State 0 is normal, 1 hot and 2 dropped down. Entering 2 opens the quick control and leaving 2
// frees it, so setting another state is also the way to close it, as ResetParentMark does. A call
// during customizing or with the current state changes nothing.
void TdxBarControl::SetMarkState(int AState) {
  if (IsCustomizing() || AState == FMarkState) return;
  // Showing or freeing the quick control can run other code, and the bar may be gone afterwards.
  // The guard tells, and the method returns before it touches a field again.
  TdxBarObjectGuard guard(this);
  const int previous = FMarkState;
  // Stored before the popup is opened or freed, so that a nested call asking for the same state
  // returns at once. CanFade below also relies on seeing the new state.
  FMarkState = AState;
  if (HandleAllocated()) KillTimerAndClear(Handle(), FMarkHintTimer);
  TdxBarManager* manager = GetBarManager();
  if (AState == 2) {
    RECT w{};
    GetWindowRect(Handle(), &w);
    const TRect m = GetMarkBounds();
    if (manager) manager->HideHint();
    if (TdxBarDesignController* controller = GetBarDesignController()) {
      controller->ShowQuickCustomizing(this, TRect{w.left + m.Left, w.top + m.Top, w.left + m.Right, w.top + m.Bottom});
      if (!guard.Alive()) return;
      // Remembered so that the next state change can free it. If the controller has no quick
      // control of this type the field stays null, and leaving state 2 frees nothing here.
      IdxBarQuickControl* quick = controller->QuickControl();
      FQuickPopup = quick ? dynamic_cast<TdxBarQuickControl*>(quick->Control()) : nullptr;
    }
  } else {
    if (TdxBarQuickControl* popup = FQuickPopup) {
      // Cleared before Free, so that a nested state change does not find the popup and free it a
      // second time.
      FQuickPopup = nullptr;
      popup->Free();
      if (!guard.Alive()) return;
    }
    if (AState == 1) {
      // A floating mark lies in the caption, and a mouse that leaves the window sends it no
      // further moves. The timer therefore checks the cursor every 50 ms; a docked bar does
      // without it.
      if (DockingStyle() == dsNone && HandleAllocated())
        FMarkHintTimer = SetTimer(Handle(), kMarkHintTimerId, 50, nullptr);
      String hint;
      GetMarkHint(hint);
      if (manager) manager->UpdateHint(true, hint, this);
    } else if (manager && !GetSelectedItemControl()) {
      // Reached only when no item control is selected; otherwise the hint on screen may be that
      // item's and is left alone.
      manager->HideHint();
    }
  }
  if (TdxFader* fader = dxFader(); fader && FMarkFadingHelper) {
    // CanFade is false in state 2, so only the steps between 0 and 1 fade: 1 to 0 fades out, 0 to
    // 1 fades in. Coming back from 2, the previous state matches neither branch and the mark
    // changes without fading.
    if (FMarkFadingHelper->CanFade()) {
      if (previous == 1) fader->FadeOut(FMarkFadingHelper.get());
      else if (previous == 0) fader->FadeIn(FMarkFadingHelper.get());
    } else if (AState == 2) {
      // Dropped down, the mark shows so at once.
      fader->StopFading(FMarkFadingHelper.get());
    }
  }
  RedrawMark();
}

// Closing by toggle goes to hot, not to normal, as the mouse is normally still on the mark.
// TrackMark or the hint timer cools it once the mouse has left.
void TdxBarControl::ToggleMark() { SetMarkState(GetMarkState() == 2 ? 1 : 2); }

void TdxBarControl::GetMarkHint(String& Text) { Text = ResolveResourceString(&dxSBAR_MOREBUTTONS); }

// The hint timer keeps a floating bar's hot mark hot only while the cursor stays on it.
void TdxBarControl::MarkHintTimerTick() {
  POINT c{};
  GetCursorPos(&c);
  RECT w{};
  GetWindowRect(Handle(), &w);
  // The cursor comes in screen coordinates and the mark's bounds in window coordinates, so the
  // window's corner is subtracted first. A hidden window counts as the cursor being away.
  if (IsWindowVisible(Handle()) && Contains(GetMarkBounds(), TPoint{c.x - w.left, c.y - w.top})) return;
  KillTimerAndClear(Handle(), FMarkHintTimer);
  // Only a hot mark is cooled; setting a dropped-down mark to 0 would close its quick control.
  if (GetMarkState() == 1) SetMarkState(0);
}

// Mouse moves over a bar make the mark hot; away from it a hot mark cools.
bool TdxBarControl::TrackMark(const TPoint& WindowPoint) {
  // The result tells whether the point is on the mark, even when the state does not change. A mark
  // stays as it is while a bar control is active or while it is dropped down, so a mouse move does
  // not close the open quick control.
  const bool over = HasMark() && Contains(GetMarkBounds(), WindowPoint);
  if (over && GetActiveBarControl() == nullptr && GetPainter()->BarAllowsQuickCustomizing() && GetMarkState() != 2)
    SetMarkState(1);
  else if (!over && GetMarkState() == 1)
    SetMarkState(0);
  return over;
}

// Collects the visible links the user cannot reach on the bar: those not among the shown links,
// and those shown without a control or with an empty rectangle. Of five visible links with three
// shown, the third of them empty, the third, fourth and fifth are copied, in that order.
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
    // The popup works on a copy, which keeps a way back to the link on the bar that it stands for.
    copy->SetOriginalLink(link);
  }
}

// Goes through all links, not just the visible ones, so that hidden buttons can be listed too.
// Links to another manager's items are left out; a link without an item is kept.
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

void TdxBarControl::AddQuickCustomizeItem(TdxBarItemLinks* Links) {
  TdxBarDesignController* controller = GetBarDesignController();
  TdxBarManager* manager = GetBarManager();
  if (!controller || !manager || !Links) return;
  auto* item = new TdxBarQuickAccessItem(manager->Owner());
  // The library's own entry, not one of the manager's commands.
  manager->RemoveItem(item);
  controller->AddInternalItem(item);
  item->SetCaption(ResolveResourceString(&dxSBAR_ADDREMOVEBUTTONS));
  // The submenu is filled when it opens and not here, so it lists the links the bar has at that
  // moment.
  item->OnPopup = TNotifyEvent(this, &TdxBarControl::QuickCustomizeMenuPopup);
  Links->AddItem(item)->SetBeginGroup(true);
}

void TdxBarControl::QuickCustomizeMenuPopup(TObject* Sender) {
  if (auto* item = dynamic_cast<TdxBarQuickAccessItem*>(Sender)) PopulateQuickCustomizeMenu(item->ItemLinks());
}

// The rows of the last opening go with their items; then the bar's links as
// they are now, the reset entry and the customize entry.
void TdxBarControl::PopulateQuickCustomizeMenu(TdxBarItemLinks* Links) {
  TdxBarDesignController* controller = GetBarDesignController();
  if (!controller || !Links) return;
  // Count is read anew on each pass, and the loop ends because freeing an item takes its link
  // along. A link without an item has nothing to remove it, so it is deleted directly.
  while (Links->Count() > 0) {
    TdxBarItemLink* link = Links->Links(Links->Count() - 1);
    if (TdxBarItem* item = link->Item()) item->Free();
    else delete link;
  }
  FillQuickCustomizeLinks(Links);
  const bool reset = ShowsResetToolbarItem();
  if (reset)
    controller->AddMenuItem(Links, TdxBarQuickCustExtButton::StaticClass(), true, FBar,
                            TNotifyEvent(this, &TdxBarControl::ResetBarClick),
                            ResolveResourceString(&dxSBAR_RESETTOOLBAR));
  controller->AddCustomizeEntry(Links, TdxBarQuickCustExtButton::StaticClass(), !reset);
}

void TdxBarControl::FillQuickCustomizeLinks(TdxBarItemLinks* Links) {
  TdxBarDesignController* controller = GetBarDesignController();
  TdxBarManager* manager = GetBarManager();
  if (!controller || !manager || !Links) return;
  std::vector<TdxBarItemLink*> represented;
  GetQuickCustomizeLinks(represented);
  // One item serves all the rows: it adds a row to the menu for each link collected above. Like
  // the entry in AddQuickCustomizeItem, it is taken out of the manager's items and given to the
  // controller.
  auto* rows = new TdxBarQuickCustItem(manager->Owner());
  manager->RemoveItem(rows);
  controller->AddInternalItem(rows);
  for (TdxBarItemLink* link : represented) rows->AddLinkFor(Links, link);
}

void TdxBarControl::ResetBarClick(TObject*) { ResetBar(); }

// Both the manager and the bar must allow a reset; either one can withhold the entry.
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
  // Beside a vertical parent the popup opens to the right and flips to the left when it does not
  // fit. With R from 900 to 930, a width of 200 and a work area ending at 1024, 930 + 200 is too
  // far, so X becomes 900 - 200 = 700.
  if (VerticalParent) {
    p = TPoint{R.Right, R.Top};
    if (p.X + Size.cx > WorkArea.Right) p.X = R.Left - Size.cx;
    // The bottom limit is applied first and the top limit last, so a popup taller than the work
    // area keeps its top in view. At Y 600, 300 high, with the area ending at 768, it moves up to
    // 468.
    p.Y = std::max(std::min(int(p.Y), int(WorkArea.Bottom - Size.cy)), int(WorkArea.Top));
    return p;
  }
  // Under a horizontal parent, Kind 0 lines up the right edges and any other value the left ones.
  // For R from 500 to 520 and a width of 200, X is 320 or 500 before it is held within the work
  // area.
  p = TPoint{Kind == 0 ? R.Right - Size.cx : R.Left, R.Bottom};
  p.X = std::max(std::min(int(p.X), int(WorkArea.Right - Size.cx)), int(WorkArea.Left));
  if (p.Y + Size.cy > WorkArea.Bottom) p.Y = R.Top - Size.cy;
  return p;
}

// The control is built on a hidden temporary bar, not on ABar, which is only remembered in
// FPopupBar. It takes over the parent's font and gets its place and size later, in ShowAsPopupAt.
// Returns null without a parent, a manager or a bar.
TdxBarControl* TdxBarControl::CreatePopup(TdxBarControl* AParentBarControl, TdxBar* ABar) {
  TdxBarManager* manager = AParentBarControl ? AParentBarControl->GetBarManager() : nullptr;
  if (!manager || !ABar) return nullptr;
  // Updates stay locked until the new bar is hidden and has its font, so that the manager does not
  // update for a half-prepared bar.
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
  // The popup size may come back empty; then the size a floating bar would take is used.
  if (size.cx <= 0 || size.cy <= 0) CalcSizeForDockingStyle(dsNone, size);
  TCustomdxBarControl* parent = ParentBar();
  const bool vertical = parent && parent->IsVertical();
  // This first position, not yet corrected, serves only to pick the work area, which on several
  // monitors depends on where the popup would open. The placing function then computes the real
  // position within it.
  const TPoint first = vertical ? TPoint{R.Right, R.Top} : TPoint{Kind == 0 ? R.Right - size.cx : R.Left, R.Bottom};
  const TPoint p = dxBarPlacePopupToolbar(R, size, vertical, Kind, WorkAreaAtPoint(first));
  // Placed and rebuilt while still hidden, then shown. Neither step activates the window, so the
  // focus stays where the user was working.
  SetWindowPos(Handle(), HWND_TOP, p.X, p.Y, size.cx, size.cy, SWP_NOACTIVATE);
  Rebuild();
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

// In screen coordinates. The rectangle stays empty when the parent is not a TdxBarControl or has
// no window yet.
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

HWND TdxBarControl::MaximizedMDIChild() {
  TdxBarManager* manager = GetBarManager();
  return manager && manager->MDIMaximized() ? GetActiveMDIChildHandle() : nullptr;
}

// Tells whether the full set of three applies, which needs a maximized child with a system menu.
// ShowsMDIButtons is wider: it also covers a main menu with just the manager's close button.
bool TdxBarControl::HasMDIButtons() {
  if (!IsMainMenu()) return false;
  HWND child = MaximizedMDIChild();
  return child && (GetWindowLongW(child, GWL_STYLE) & WS_SYSMENU);
}

bool TdxBarControl::ShowsMDIButtons() {
  TdxBarManager* manager = GetBarManager();
  return HasMDIButtons() || (IsMainMenu() && manager && manager->ShowCloseButton());
}

int TdxBarControl::GetMDIButtonsWidth() {
  // The extra 2 is the gap before the close button and must match the one in GetMDIButtonRect.
  // With buttons 17 wide the set takes 3 * 17 + 2 = 53. On a vertical bar the buttons are stacked,
  // so the width is that of one.
  return HasMDIButtons() && !IsVertical() ? 3 * FMDIButtonWidth + 2 : FMDIButtonWidth;
}

int TdxBarControl::GetMDIButtonsHeight() {
  return HasMDIButtons() && IsVertical() ? 3 * FMDIButtonHeight + 2 : FMDIButtonHeight;
}

// Across a wrapping bar the buttons keep to its far side (the bottom, the left
// when vertical), unless an item of the last row reaches into the buttons'
// band: then they sit in the middle of that row. -1 while no item does.
int TdxBarControl::MDIButtonsAcrossInLastRow(int BandStart, int BandEnd, int AcrossSize) {
  const bool vertical = IsVertical();
  TCustomdxBarControlViewInfo* info = ViewInfo();
  if (!info) return -1;
  auto along = [vertical](const TRect& R) { return vertical ? std::pair{R.Top, R.Bottom} : std::pair{R.Left, R.Right}; };
  auto across = [vertical](const TRect& R) { return vertical ? std::pair{R.Left, R.Right} : std::pair{R.Top, R.Bottom}; };
  // The last row holds the item furthest to the far side; its thickness is what its items span.
  bool any = false;
  int farEdge = 0;
  for (int i = 0; i < info->GetItemControlCount(); ++i) {
    const auto [from, to] = across(info->GetItemControlViewInfo(i)->Control()->ItemRect());
    const int edge = vertical ? from : to;
    // The far side is the largest bottom edge on a horizontal bar, but the smallest left edge on a
    // vertical one. Items spanning 0 to 22 and 22 to 44 give 44.
    if (!any || (vertical ? edge < farEdge : edge > farEdge)) farEdge = edge;
    any = true;
  }
  if (!any) return -1;
  bool reaches = false;
  int rowFrom = 0, rowTo = 0;
  bool first = true;
  for (int i = 0; i < info->GetItemControlCount(); ++i) {
    const TRect r = info->GetItemControlViewInfo(i)->Control()->ItemRect();
    const auto [from, to] = across(r);
    // A bottom edge lies just outside its item, so the probe steps back by one, while a left edge
    // is already inside. With a far edge of 44 the probe is 43, which hits only the items that
    // reach into the last row.
    const int probe = vertical ? farEdge : farEdge - 1;
    if (probe < from || probe >= to) continue;
    rowFrom = first ? from : std::min(rowFrom, from);
    rowTo = first ? to : std::max(rowTo, to);
    first = false;
    const auto [start, end] = along(r);
    // An item that ends exactly where the band starts does not reach into it.
    if (start < BandEnd && end > BandStart) reaches = true;
  }
  if (!reaches) return -1;
  // Centred on the span of the row's items: a row from 22 to 44 and buttons 16 high give 22 + (22
  // - 16) / 2 = 25.
  return rowFrom + (rowTo - rowFrom - AcrossSize) / 2;
}

// Along the bar the buttons end where the links may end; across, a wrapping bar
// keeps them at its far side and a single row centres them.
TRect TdxBarControl::GetMDIButtonRect(int Index) {
  const bool vertical = IsVertical();
  const int alongSize = vertical ? FMDIButtonHeight : FMDIButtonWidth;
  const int acrossSize = vertical ? FMDIButtonWidth : FMDIButtonHeight;
  const int length = vertical ? ClientHeight() : ClientWidth();
  const int thickness = vertical ? ClientWidth() : ClientHeight();
  // Room is left for the mark on a docked bar only; a floating bar has its mark in the caption.
  const int end = length - (DockingStyle() != dsNone ? GetMarkSize() : 0);
  int start = 0;
  if (HasMDIButtons()) {
    const int total = 3 * alongSize + 2;
    // With buttons 17 wide and the end at 400 the total is 53, so the buttons start at 347, 364
    // and 383. The last one is shifted by the gap of 2 and ends exactly at 400.
    start = end + Index * alongSize - total + (Index == 2 ? 2 : 0);
  } else {
    // A lone close button ignores Index and takes the last place.
    start = end - alongSize;
  }
  int across = 0;
  if (IsMultiLine()) {
    // The same stretch the buttons fill along the bar, so that only items that would collide with
    // them count as reaching in.
    const int bandStart = HasMDIButtons() ? end - (3 * alongSize + 2) : end - alongSize;
    across = MDIButtonsAcrossInLastRow(bandStart, end, acrossSize);
    if (across < 0) across = vertical ? 0 : thickness - acrossSize;
  } else {
    across = (thickness - acrossSize) / 2;
  }
  if (vertical) return TRect{across, start, across + acrossSize, start + alongSize};
  return TRect{start, across, start + alongSize, across + acrossSize};
}

// Restore and a lone close button count as enabled without asking. The others follow the child's
// system menu. Mask lets drawing and hot tracking look at the grayed flag alone, while a press
// also respects a command that is disabled but not grayed.
bool TdxBarControl::IsMDIButtonEnabled(int Index, UINT Mask) {
  if (Index == 1) return true;
  if (!HasMDIButtons()) return true;
  HWND child = MaximizedMDIChild();
  HMENU menu = child ? GetSystemMenu(child, FALSE) : nullptr;
  if (!menu) return false;
  const UINT command = Index == 0 ? SC_MINIMIZE : Index == 1 ? SC_RESTORE : SC_CLOSE;
  const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
  // GetMenuState gives -1 for a command the menu does not hold; such a button counts as disabled.
  return state != UINT(-1) && (state & Mask) == 0;
}

namespace {

// One set for all toolbars: only one can have a pressed or hot MDI button.
struct TMDIButtonState {
  // Null while no button is hot or pressed. Code that changes the other fields checks this one
  // first, so one bar does not act on another's press.
  TdxBarControl* Owner = nullptr;
  // UnderMouse matters only during a press: it decides between the two pressed looks and whether
  // the release counts as a click.
  bool Pressed = false, UnderMouse = false;
  int PressedIndex = -1, HotIndex = -1;
} GMDIButtons;


}  // namespace

// Indexes are 0 for minimize, 1 for restore and 2 for close. A lone close button also answers 2,
// so callers can treat both layouts alike.
int TdxBarControl::MDIButtonAt(const TPoint& P) {
  if (!ShowsMDIButtons()) return -1;
  const bool three = HasMDIButtons();
  for (int i = three ? 0 : 2; i < 3; ++i)
    if (Contains(GetMDIButtonRect(three ? i : 2), P)) return i;
  return -1;
}

// 4 is pressed with the mouse on the button, 3 pressed with the mouse elsewhere, 1 grayed, 2 hot
// and 0 normal. The press is tested first, so it wins over the other looks.
int TdxBarControl::MDIButtonState(int Index) {
  if (GMDIButtons.Owner == this && GMDIButtons.Pressed && GMDIButtons.PressedIndex == Index)
    return GMDIButtons.UnderMouse ? 4 : 3;
  if (!IsMDIButtonEnabled(Index, MF_GRAYED)) return 1;
  return GMDIButtons.Owner == this && GMDIButtons.HotIndex == Index ? 2 : 0;
}

bool TdxBarControl::FlatMDICloseButton() {
  TdxBarManager* manager = GetBarManager();
  return manager && manager->FlatCloseButton() && IsMainMenu();
}

// Bit i of Set asks for button i, so 7 draws them all. Exclude clips each one out for painting
// that follows in the same DC; RedrawMDIButtons does not need that, as it releases its DC right
// away.
void TdxBarControl::DrawMDIButtons(HDC DC, unsigned Set, bool Exclude) {
  if (!ShowsMDIButtons()) return;
  const bool three = HasMDIButtons();
  const bool flatClose = FlatMDICloseButton();
  for (int i = three ? 0 : 2; i < 3; ++i) {
    if (!(Set & (1u << i))) continue;
    const TRect r = GetMDIButtonRect(three ? i : 2);
    if (IsEmptyRect(r)) continue;
    // While the button fades, the fader's frame stands for it.
    if (!FMDIButtonFadingHelpers[i] || !FMDIButtonFadingHelpers[i]->DrawFadingImage(DC, r))
      GetPainter()->DrawMDIButton(DC, i, MDIButtonState(i), flatClose, r);
    if (Exclude) ExcludeClipRect(DC, r.Left, r.Top, r.Right, r.Bottom);
  }
}

void TdxBarControl::RedrawMDIButtons() {
  if (!HandleAllocated() || !ShowsMDIButtons()) return;
  HDC dc = GetDC(Handle());
  DrawMDIButtons(dc, 7, false);
  ReleaseDC(Handle(), dc);
}

// Pressed, a button follows the mouse under the capture; released over itself
// it runs its command on the maximized child (a lone close button runs the
// manager's close-button click).
bool TdxBarControl::MDIButtonsMouse(TMessage& Message) {
  // The macros keep the sign. Under the capture the mouse can be left of or above the client area,
  // where the coordinates are negative.
  const TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (IsCustomizing()) return false;
      const int index = MDIButtonAt(p);
      if (index < 0) return false;
      Message.Result = 0;
      // A press on a disabled button is ignored.
      if (!IsMDIButtonEnabled(index, MF_GRAYED | MF_DISABLED)) return true;
      // Another bar has to let go before the shared state is overwritten, since its release reads
      // that state to redraw and to fade its hot button.
      if (GMDIButtons.Owner && GMDIButtons.Owner != this) GMDIButtons.Owner->ReleaseMDIButtons(false);
      const int hot = GMDIButtons.Owner == this ? GMDIButtons.HotIndex : -1;
      GMDIButtons = TMDIButtonState{this, true, true, index, -1};
      // Pressed, the button shows so at once; another one that was hot fades out.
      if (TdxFader* fader = dxFader()) fader->StopFading(FMDIButtonFadingHelpers[index].get());
      if (hot != index) FadeMDIButtons(hot, -1);
      SetdxBarMDIButtonPressed(true);
      RedrawMDIButtons();
      // With the capture, moves and the release arrive here even when the mouse has left the
      // window.
      SetCapture(Handle());
      return true;
    }
    case WM_MOUSEMOVE: {
      const int index = MDIButtonAt(p);
      if (GMDIButtons.Owner == this && GMDIButtons.Pressed) {
        const bool under = index == GMDIButtons.PressedIndex;
        if (under != GMDIButtons.UnderMouse) {
          GMDIButtons.UnderMouse = under;
          RedrawMDIButtons();
        }
        return true;
      }
      if (IsCustomizing()) return false;
      // A grayed button does not become hot. When neither the old nor the new index names a button
      // here, the two are equal and another bar's state is left untouched.
      const int hot = index >= 0 && IsMDIButtonEnabled(index, MF_GRAYED) ? index : -1;
      const int old = GMDIButtons.Owner == this ? GMDIButtons.HotIndex : -1;
      if (hot != old) {
        if (GMDIButtons.Owner && GMDIButtons.Owner != this) GMDIButtons.Owner->ReleaseMDIButtons(false);
        GMDIButtons.Owner = hot >= 0 ? this : nullptr;
        GMDIButtons.HotIndex = hot;
        FadeMDIButtons(old, hot);
        RedrawMDIButtons();
      }
      // A plain move is reported as not handled, so the bar can go on with its own mouse tracking.
      return false;
    }
    case WM_LBUTTONUP:
      if (GMDIButtons.Owner != this || !GMDIButtons.Pressed) return false;
      Message.Result = 0;
      ReleaseMDIButtons(true);
      return true;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      if (GMDIButtons.Owner == this && (GMDIButtons.Pressed || GMDIButtons.HotIndex >= 0)) ReleaseMDIButtons(false);
      return false;
    default:
      return false;
  }
}

// A pressed button is kept, since the mouse may come back to it under the capture; only a hot one
// is let go.
void TdxBarControl::MDIButtonsMouseLeave() {
  if (GMDIButtons.Owner == this && !GMDIButtons.Pressed && GMDIButtons.HotIndex >= 0) ReleaseMDIButtons(false);
}

// An index of -1 means no button on that side, so a caller can fade out without fading another in.
void TdxBarControl::FadeMDIButtons(int AOldHot, int ANewHot) {
  TdxFader* fader = dxFader();
  if (!fader) return;
  if (AOldHot >= 0) fader->FadeOut(FMDIButtonFadingHelpers[AOldHot].get());
  if (ANewHot >= 0) fader->FadeIn(FMDIButtonFadingHelpers[ANewHot].get());
}

int TdxBarControl::MDIButtonsExtent(bool AWidth) {
  if (!ShowsMDIButtons()) return 0;
  return AWidth ? GetMDIButtonsWidth() : GetMDIButtonsHeight();
}

// Ends a press or a hot state. Quiet, or a bar being destroyed, clears just the shared state and
// the pressed flag and does not touch the window, the fader or the command.
void TdxBarControl::ReleaseMDIButtons(bool Click, bool Quiet) {
  if (GMDIButtons.Owner != this) return;
  const TMDIButtonState state = GMDIButtons;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window.
  // MDIButtonsMouse then finds no owner and does not release a second time. The copy above serves
  // the rest of the method.
  GMDIButtons = TMDIButtonState{};
  if (state.Pressed) SetdxBarMDIButtonPressed(false);
  if (Quiet || IsDestroying()) return;
  // A hot button left (the mouse went off the bar, or the mode was cancelled) fades out.
  if (!state.Pressed) FadeMDIButtons(state.HotIndex, -1);
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  RedrawMDIButtons();
  // The command runs only for a press released over its own button, and last, once the capture is
  // free and the button is redrawn.
  if (!Click || !state.Pressed || !state.UnderMouse) return;
  TdxBarManager* manager = GetBarManager();
  if (!manager) return;
  if (HasMDIButtons()) manager->ExecuteMDIButton(state.PressedIndex);
  else if (manager->OnCloseButtonClick) manager->OnCloseButtonClick(manager);
}

// --- Fading of the mark and the MDI buttons ----------------------------------------------------

bool TdxBarControlMarkFadingHelper::CanFade() {
  // A dropped-down mark does not fade; SetMarkState counts on this to stop a running fade when it
  // enters state 2.
  return FOwner->CanFade() && FOwner->HasMark() && FOwner->GetMarkState() != 2;
}

void TdxBarControlMarkFadingHelper::FaderInvalidate() { FOwner->RedrawMark(); }

void TdxBarControlMarkFadingHelper::PrepareFadingImages(std::unique_ptr<TBitmap>& ANormal,
                                                        std::unique_ptr<TBitmap>& AHot, int&, int&, int&, int&) {
  TdxBarControlPaintInfo info;
  TRect r;
  if (!FOwner->MarkPaintParams(info, r)) return;
  TdxBarPainter* painter = FOwner->GetPainter();
  const HBRUSH brush = FOwner->GetToolbarBrush();
  // Only the backgrounds for normal (0) and hot (1) are fading pictures; DrawMark paints the mark
  // itself over the fader's frame. If there is nothing to paint, both pictures stay unset.
  ANormal = FadingPicture(r, [&](HDC DC) { painter->DrawMarkBackground(DC, info, 0, brush, r); });
  AHot = FadingPicture(r, [&](HDC DC) { painter->DrawMarkBackground(DC, info, 1, brush, r); });
}

bool TdxBarControlMDIButtonFadingHelper::CanFade() { return FOwner->CanFade() && FOwner->ShowsMDIButtons(); }

void TdxBarControlMDIButtonFadingHelper::FaderInvalidate() {
  if (!FOwner->HandleAllocated()) return;
  const TRect r = FOwner->GetMDIButtonRect(FIndex);
  const RECT rect{r.Left, r.Top, r.Right, r.Bottom};
  InvalidateRect(FOwner->Handle(), &rect, FALSE);
}

void TdxBarControlMDIButtonFadingHelper::PrepareFadingImages(std::unique_ptr<TBitmap>& ANormal,
                                                             std::unique_ptr<TBitmap>& AHot, int&, int&, int&,
                                                             int&) {
  const TRect r = FOwner->GetMDIButtonRect(FIndex);
  if (IsEmptyRect(r)) return;
  TdxBarPainter* painter = FOwner->GetPainter();
  const bool flatClose = FOwner->FlatMDICloseButton();
  // Here the whole button is pictured, in the states 0 and 2 that MDIButtonState uses for normal
  // and hot, as DrawMDIButtons paints nothing over the frame.
  ANormal = FadingPicture(r, [&](HDC DC) { painter->DrawMDIButton(DC, FIndex, 0, flatClose, r); });
  AHot = FadingPicture(r, [&](HDC DC) { painter->DrawMDIButton(DC, FIndex, 2, flatClose, r); });
}

// --- A floating bar's close button -------------------------------------------------------------

TRect TdxBarControl::GetCloseButtonRect() {
  if (!HasCloseButton()) return TRect{};
  TdxBarPainter* painter = GetPainter();
  const TRect caption = FloatingCaptionRect();
  const int side = painter->SmallCaptionHeight();
  TRect r{caption.Right - side, caption.Top, caption.Right, caption.Top + side};
  const TSize button = painter->CaptionButtonSize();
  // A button smaller than the caption's square is centred in it: with a side of 16 and a button of
  // 12 by 10, it moves in by 2 and down by 3 and keeps its size.
  if (button.cx < side || button.cy < side) {
    const int x = r.Left + (side - int(button.cx)) / 2, y = r.Top + (side - int(button.cy)) / 2;
    r = TRect{x, y, x + int(std::min(int(button.cx), side)), y + int(std::min(int(button.cy), side))};
  }
  return r;
}

void TdxBarControl::SetCloseButtonState(int State) {
  if (FCloseButtonState == State) return;
  // Kept even without a window, so that the next painting shows the right state. With a window the
  // button is redrawn at once through the window DC, because it lies outside the client area.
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

// Runs its own message loop until the button is released, the capture is lost, the bar is
// destroyed or the application quits. True means released while AOver held. AAlive must be checked
// before the caller touches the bar, since a dispatched message may have destroyed it.
bool TdxBarControl::TrackCaptionPress(const std::function<bool(const TPoint&)>& AOver,
                                      const std::function<void(bool Over, const TPoint&)>& AFollow, bool& AAlive) {
  TdxBarObjectGuard guard(this);
  HWND wnd = Handle();
  const TRect b = BarBorders(dsNone);
  // Mouse messages carry client coordinates while the caption is measured in window coordinates,
  // so the borders are added. With a top border of 20, a client Y of -15 becomes 5.
  auto windowPoint = [&](LPARAM AParam) { return TPoint{GET_X_LPARAM(AParam) + b.Left, GET_Y_LPARAM(AParam) + b.Top}; };
  SetCapture(wnd);
  bool upOver = false;
  MSG msg{};
  while (guard.Alive() && GetCapture() == wnd) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // WM_QUIT was taken off the queue here, so it is posted again for the outer message loop to
      // end as well.
      if (got == 0) PostQuitMessage(int(msg.wParam));
      break;
    }
    if (msg.message == WM_LBUTTONUP) {
      upOver = AOver(windowPoint(msg.lParam));
      break;
    }
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == wnd) {
      const TPoint p = windowPoint(msg.lParam);
      AFollow(AOver(p), p);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  AAlive = guard.Alive();
  if (AAlive && GetCapture() == wnd) ReleaseCapture();
  return AAlive && upOver;
}

// Pressed, the close button follows the mouse until the button is released;
// released over it, the bar closes.
void TdxBarControl::CloseButtonLoop() {
  TdxBarManager* manager = GetBarManager();
  if (!manager || !HandleAllocated()) return;
  SetCloseButtonState(2);
  bool alive = true;
  // While the button is held it looks pressed (2) only with the mouse over it, and normal (0) when
  // the mouse has moved off.
  const bool clicked = TrackCaptionPress([this](const TPoint& P) { return Contains(GetCloseButtonRect(), P); },
                                         [this](bool Over, const TPoint&) { SetCloseButtonState(Over ? 2 : 0); }, alive);
  if (!alive) return;
  SetCloseButtonState(0);
  if (!clicked || !FBar) return;
  // Hiding the bar may do away with this control, so from here on only the local bar and manager
  // are used. The event comes after the bar has been hidden.
  TdxBar* bar = FBar;
  bar->SetVisible(false);
  if (manager->OnBarClose) manager->OnBarClose(manager, bar);
}
