// The toolbar window: its links in one row or wrapped with groups kept
// together, the sizes a dock row asks for, separators, painting of client and
// frame, focus taken and given back, presses; and how a bar gets, docks and
// loses its window.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <map>

#include "dxBarCaptionButtons_win.h"
#include "dxBarDock_win.h"
#include "dxBarMDI_win.h"
#include "dxBarQuick_win.h"
#include "dxBar_internal.h"
#include "dxFading_win.h"
#include "WindowRecreation.h"

namespace {

bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

bool Inside(const TRect& R, const TPoint& P) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

// A mouse message's client point in the coordinates of the whole window.
TPoint WindowPointOfClient(TdxBarControl* AControl, LPARAM APoint) {
  const TRect b = AControl->BarBorders(AControl->DockingStyle());
  return TPoint{GET_X_LPARAM(APoint) + b.Left, GET_Y_LPARAM(APoint) + b.Top};
}

// The row height each placed link was given, for its item rectangle and separator.
std::map<const TdxBarItemLink*, int> GRowHeights;

int RowHeightOf(const TdxBarItemLink* ALink, int Fallback) {
  auto it = GRowHeights.find(ALink);
  return it == GRowHeights.end() ? Fallback : it->second;
}

bool IsVerticalStyle(TdxBarDockingStyle AStyle) { return AStyle == dsLeft || AStyle == dsRight; }

}  // namespace

// --- Construction --------------------------------------------------------------------------

TdxBarControl::TdxBarControl(TComponent* AOwner, TdxBar* ABar) : TCustomdxBarControl(AOwner), FBar(ABar) {
  if (FBar) SetItemLinks(FBar->ItemLinks());
  if (FBar) SetText(FBar->Caption());
  FMarkFadingHelper = std::make_unique<TdxBarControlMarkFadingHelper>(this);
  for (int i = 0; i < 3; ++i) FMDIButtonFadingHelpers[i] = std::make_unique<TdxBarControlMDIButtonFadingHelper>(this, i);
}

TdxBarControl::~TdxBarControl() {
  // Their fades end before anything they draw goes.
  FMarkFadingHelper.reset();
  for (auto& helper : FMDIButtonFadingHelpers) helper.reset();
  if (TdxDockControl* dock = GetDockControl()) dock->RemoveBarControl(this, nullptr, false);
  SetDockControl(nullptr);
  if (IsFocusedBarControl()) {
    if (TdxBarManager* manager = GetBarManager()) manager->FocusedBarControl = nullptr;
  }
  if (FBar && FBar->GetBarControl() == this) FBar->SetBarControl(nullptr);
  FreeObjectLink(FPreviousFocused);
  if (ItemLinks())
    for (int i = 0; i < ItemLinks()->Count(); ++i) GRowHeights.erase(ItemLinks()->Links(i));
  if (HandleAllocated() && FMarkHintTimer) KillTimerAndClear(Handle(), FMarkHintTimer);
  ReleaseMDIButtons(false, true);
  if (TdxBarQuickControl* popup = std::exchange(FQuickPopup, nullptr)) popup->Free();
  if (TdxBar* temporary = FTemporaryBar) {
    FTemporaryBar = nullptr;
    ResetParentMark();
    if (!temporary->ComponentState().Contains(csDestroying)) temporary->Free();
  }
}

TdxBar* TdxBarControl::ReleaseBar() {
  TdxBar* bar = std::exchange(FBar, nullptr);
  if (bar && bar->GetBarControl() == this) bar->SetBarControl(nullptr);
  return bar;
}

void TdxBarControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (DockingStyle() != dsNone) {
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return;
  }
  // Floating: a pop-up owned by the manager's form.
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle = 0;
  TdxBarManager* manager = GetBarManager();
  TCustomForm* form = manager ? manager->GetTopForm() : nullptr;
  Params.WndParent = form && form->HandleAllocated() ? form->Handle() : nullptr;
}

void TdxBarControl::UpdateAlphaBlend() {
  if (!HandleAllocated()) return;
  const int alpha = DockingStyle() == dsNone && FBar && !IsPopupToolbarChain() ? FBar->AlphaBlendValue() : 255;
  SetWindowAlpha(Handle(), alpha);
}

void TdxBarControl::WMNCHitTest(TMessage& Message) {
  inherited::WndProc(Message);
  FHitTest = 0;
  POINT screen{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  POINT client = screen;
  ::ScreenToClient(Handle(), &client);
  const TPoint p{client.x, client.y};
  const bool inClient = p.X >= 0 && p.Y >= 0 && p.X < ClientWidth() && p.Y < ClientHeight();
  TdxBarItemControl* control = inClient ? ItemControlAtPos(p) : nullptr;
  const bool wantsMouse = control && (IsCustomizing() || control->AcceptsMouse());
  RECT win{};
  GetWindowRect(Handle(), &win);
  const TPoint inWindow{screen.x - win.left, screen.y - win.top};
  const bool onMark = HasMark() && !IsCustomizing() && Inside(GetMarkBounds(), inWindow);
  // The MDI buttons take their presses: they are no grip.
  const bool onMDIButton = inClient && MDIButtonAt(p) >= 0;
  if (DockingStyle() != dsNone) {
    if ((Message.Result == HTCLIENT && !wantsMouse) || Message.Result == HTNOWHERE) {
      if (Message.Result == HTCLIENT && (control || onMDIButton)) return;
      if ((IsVertical() ? p.Y : p.X) >= 0 && onMark) return;
      // A status bar's grip is the form's corner: it sizes the form, it moves nothing.
      if (FHasSizeGrip && Inside(GetSizeGripRect(), inWindow)) {
        FHitTest = 17;
        Message.Result = HTBOTTOMRIGHT;
        return;
      }
      FHitTest = 2;
      Message.Result = HTCLIENT;
    }
    return;
  }
  if (Message.Result == HTNOWHERE) {
    RECT w{};
    GetWindowRect(Handle(), &w);
    TdxBarPainter* painter = GetPainter();
    const int fh = painter->FloatingFrameHeight(), fw = painter->FloatingFrameWidth();
    if (screen.y < w.top + fh) FHitTest = HTTOP;
    else if (screen.x >= w.right - fw) FHitTest = HTRIGHT;
    else if (screen.y >= w.bottom - fh) FHitTest = HTBOTTOM;
    else if (screen.x < w.left + fw) FHitTest = HTLEFT;
    if (FHitTest) {
      Message.Result = FHitTest;
      return;
    }
    Message.Result = HTCLIENT;
    if (onMark) {
      FHitTest = 1;
      return;
    }
    // A framed close button is the window's own close box; otherwise it answers the
    // client area and its press comes to the bar as a client one.
    if (Inside(GetCloseButtonRect(), inWindow)) {
      FHitTest = 20;
      if (GetPainter()->CaptionButtonsHaveFrame()) {
        FHitTest = 1;
        Message.Result = HTCLOSE;
      }
      return;
    }
    if (onMDIButton) return;
    if (HasCaptionButtons() && !IsCustomizing() && !IsPopupToolbarChain()) {
      UpdateCaptionButtons();
      if (GetCaptionButtons()->IndexOfButtonAt(inWindow) >= 0) {
        FHitTest = 21;
        return;
      }
    }
    FHitTest = 2;
    Message.Result = HTCLIENT;
    return;
  }
  if (Message.Result == HTCLIENT) {
    if (!wantsMouse && !onMDIButton) FHitTest = 2;
    return;
  }
  FHitTest = int(Message.Result);
}

// A floating bar dragged at an edge takes the nearest shape its items allow; a corner changes nothing.
void TdxBarControl::WMSizing(TMessage& Message) {
  inherited::WndProc(Message);
  if (DockingStyle() != dsNone || !Message.LParam) return;
  RECT& r = *reinterpret_cast<RECT*>(Message.LParam);
  const TRect b = BarBorders(dsNone);
  const int h = b.Left + b.Right, v = b.Top + b.Bottom;
  TSize size{};
  switch (Message.WParam) {
    case WMSZ_LEFT:
    case WMSZ_RIGHT:
      CalcSizeForWidth(dsNone, r.right - r.left - h, size);
      if (Message.WParam == WMSZ_LEFT) r.left = r.right - (size.cx + h);
      else r.right = r.left + size.cx + h;
      r.bottom = r.top + v + size.cy;
      break;
    case WMSZ_TOP:
    case WMSZ_BOTTOM:
      CalcSizeForHeight(dsNone, r.bottom - r.top - v, size);
      r.right = r.left + h + size.cx;
      if (Message.WParam == WMSZ_TOP) r.top = r.bottom - (size.cy + v);
      else r.bottom = r.top + size.cy + v;
      break;
    default:
      GetWindowRect(Handle(), &r);
      break;
  }
  if (r.top < -15) OffsetRect(&r, 0, -15 - r.top);
  Message.Result = 1;
}

TRect TdxBarControl::GetSizeGripRect() {
  if (!FHasSizeGrip || !HandleAllocated()) return TRect{};
  RECT w{};
  GetWindowRect(Handle(), &w);
  return dxBarStatusBarGripRect(*GetPainter(), TRect{0, 0, w.right - w.left, w.bottom - w.top});
}

// The grip sizes the window whose corner it is: the form, or the MDI child the bar lies in.
void TdxBarControl::SizeFormFromGrip(LPARAM APoint) {
  HWND w = Handle();
  while ((GetWindowLongW(w, GWL_STYLE) & WS_CHILD) && !(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_MDICHILD) &&
         GetParent(w))
    w = GetParent(w);
  if (w == Handle()) return;
  ReleaseCapture();
  SendMessageW(w, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, APoint);
}

void TdxBarControl::ToggleDocking() {
  TdxBar* bar = FBar;
  TdxBarManager* manager = GetBarManager();
  if (!bar || !manager || ComponentState().Contains(csDesigning)) return;
  if (DockingStyle() != dsNone) {
    if (!manager->CanDock(bar, dsNone, nullptr)) return;
    RECT w{};
    GetWindowRect(Handle(), &w);
    bar->SetFloatLeft(w.left);
    bar->SetFloatTop(w.top);
    bar->SetDockingStyle(dsNone);
    return;
  }
  TdxBarDockingStyle style = bar->WasDocked ? bar->DockedDockingStyle() : dsTop;
  if (style == dsNone) style = dsTop;
  TObject* dock = bar->WasDocked ? bar->DockedDockControl() : nullptr;
  if (!manager->CanDock(bar, style, dock ? dock : manager->EdgeDockControl(style))) return;
  if (!bar->WasDocked) {
    auto* edge = static_cast<TdxDockControl*>(manager->EdgeDockControl(style));
    bar->SetRow(edge ? edge->GetRowCount() : 0);
    bar->SetOneOnRow(true);
  }
  if (dock) bar->DockTo(style, dock);
  else bar->SetDockingStyle(style);
}

void TdxBarControl::EnsureItemControls() {
  if (!ItemLinks()) return;
  for (int i = 0; i < ItemLinks()->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = ItemLinks()->GetShownLink(i);
    if (!link->Control()) link->CreateControl();
  }
}

// --- Answers to the base -------------------------------------------------------------------

int TdxBarControl::GetBeginGroupSize() { return GetPainter()->ToolbarSeparatorSize(); }

void TdxBarControl::RepaintItemControl(TdxBarItemControl* AControl) {
  if (!HandleAllocated() || !AControl) return;
  TRect r;
  GetItemRect(AControl, false, r);
  RECT rect{r.Left, r.Top, r.Right, r.Bottom};
  InvalidateRect(Handle(), &rect, FALSE);
}

void TdxBarControl::UpdateFont() {
  if (FBar) Font()->Assign(FBar->Font());
}

void TdxBarControl::ApplyBarFont() {
  const int heard = FFontChanges;
  UpdateFont();
  // A font that changed has been heard already; the same font is measured again all the same.
  if (FFontChanges == heard) Perform(CM_FONTCHANGED);
}

void TdxBarControl::CMFontChanged(TMessage& Message) {
  ++FFontChanges;
  if (!HandleAllocated() || IsDestroying()) {
    inherited::WndProc(Message);
    return;
  }
  CalcMetrics();
  // A re-dock or a move measures and rebuilds once it is done; a new window is made with the font.
  if (!IsInternalLocked() && !(State() & bcsCreatingWindow)) {
    // The items under the pointer are made anew: none of them stays hot.
    if (SelectedByMouse()) SelectItemControlByMouse(nullptr);
    TdxBarManager* manager = GetBarManager();
    if (manager && manager->IsUpdateLocked()) {
      // The last unlock rebuilds the changed bars and realigns their docks.
      if (FBar) FBar->MarkChanged();
    } else {
      TdxBarObjectGuard guard(this);
      Rebuild();
      if (!guard.Alive()) return;
      if (DockingStyle() == dsNone && !IsPopupWindow()) {
        // A floating toolbar takes the size the font gives its links, not only the rows of its width.
        TSize size{};
        CalcSizeForDockingStyle(dsNone, size);
        SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }
  inherited::WndProc(Message);
}

void TdxBarControl::SetDockingStyle(TdxBarDockingStyle Value) {
  if (Value != DockingStyle()) Truncated = false;
  inherited::SetDockingStyle(Value);
}

void TdxBarControl::UpdateCaption() {
  SetText(FBar ? FBar->Caption() : String());
  if (HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 1, 0);
}

// The window goes, the control stays visible: showing it again is a window call too.
void TdxBarControl::Hide() {
  if (!HandleAllocated()) return;
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (TdxBarItemControl* selected = GetSelectedItemControl()) selected->ParentShown(false);
}

bool TdxBarControl::TakesRestSpace(TdxBarItemControlViewInfo* AViewInfo) {
  if (!FBar || !FBar->UseRestSpace() || !ItemLinks() || ItemLinks()->GetVisibleLinkCount() == 0) return false;
  return ItemLinks()->GetVisibleLink(ItemLinks()->GetVisibleLinkCount() - 1)->Control() == AViewInfo->Control();
}

HBRUSH TdxBarControl::GetToolbarBrush() { return GetPainter()->BarBrush(this); }

bool TdxBarControl::AllowsItemCustomizing() {
  return TCustomdxBarControl::AllowsItemCustomizing() || (FBar && FBar->AllowCustomizing);
}

bool TdxBarControl::CanFade() { return dxFader() && GetPainter()->SupportsFading(); }

// Stretched across to the row the link lies in, centred on it.
void TdxBarControl::GetItemRect(TdxBarItemControl* AControl, bool, TRect& R) {
  R = AControl ? AControl->ItemRect() : TRect{};
  if (!AControl || IsEmptyRect(R)) return;
  const bool vertical = IsVertical();
  const int thickness = vertical ? R.Right - R.Left : R.Bottom - R.Top;
  const int row = RowHeightOf(AControl->ItemLink(), thickness);
  if (row <= thickness) return;
  const int before = (row - thickness) / 2;
  if (vertical) {
    R.Left -= before;
    R.Right = R.Left + row;
  } else {
    R.Top -= before;
    R.Bottom = R.Top + row;
  }
}

bool TdxBarControl::HasNonClientArea() {
  if (IsDestroying() || !HandleAllocated()) return false;
  RECT w{}, c{};
  GetWindowRect(Handle(), &w);
  ::GetClientRect(Handle(), &c);
  return w.right - w.left != c.right || w.bottom - w.top != c.bottom;
}

TRect TdxBarControl::BarBorders(TdxBarDockingStyle AStyle) {
  if (!FBar) return TRect{};
  return GetPainter()->CalcBarBorders(FBar, AStyle, FBar->IsSizeGripShown());
}

bool TdxBarControl::HasCloseButton() {
  return DockingStyle() == dsNone && FBar && FBar->AllowClose() && !FBar->IsMainMenu() && AllowsCloseButton();
}

bool TdxBarControl::StartsNewRow(const TdxBarItemControl* AControl) const {
  return std::find(FNewRowControls.begin(), FNewRowControls.end(), AControl) != FNewRowControls.end();
}

// --- Layout --------------------------------------------------------------------------------

TSize TdxBarControl::ItemSize(TdxBarItemControl* AControl) {
  if (FSizeCacheDepth > 0)
    if (auto it = FSizeCache.find(AControl); it != FSizeCache.end()) return it->second;
  const TSize size{AControl->FinalWidth(), AControl->FinalHeight()};
  if (FSizeCacheDepth > 0) FSizeCache[AControl] = size;
  return size;
}

int TdxBarControl::ItemLength(TdxBarItemControl* AControl, bool Vertical) {
  const TSize size = ItemSize(AControl);
  return Vertical ? size.cy : size.cx;
}

int TdxBarControl::ItemThickness(TdxBarItemControl* AControl, bool Vertical) {
  const TSize size = ItemSize(AControl);
  return Vertical ? size.cx : size.cy;
}

void TdxBarControl::CalcLayout() {
  inherited::CalcLayout();
  CalcItemRects(GetItemDrawFlags(), 0);
}

void TdxBarControl::CalcLinksLayout() {
  TdxBarItemLinks* links = ItemLinks();
  if (!links) return;
  const bool wrap = IsMultiLine(), vertical = IsVertical(), docked = DockingStyle() != dsNone;
  const int cw = ClientWidth(), ch = ClientHeight();
  // Without wrapping the MDI buttons keep their room at the row's end.
  int length = (vertical ? ch : cw) - (docked ? GetMarkSize() : 0) - (wrap ? 0 : MDIButtonsExtent(!vertical));
  // A floating bar or a pop-up is as wide as its rows: they break where its own
  // width breaks them, as the last measurement may have been of another width or
  // of fewer links (a recent limit in force while it ran). A docked bar keeps the
  // breaks of the room its dock measured it for.
  if (wrap && !docked) {
    TSize rows{};
    CalcWrapLayout(false, length, rows);
  }
  // A wrapping bar keeps the MDI buttons' room until an aligned item needs moving off them.
  bool mdiRoomKept = wrap && MDIButtonsExtent(!vertical) > 0;
  int rowThickness = wrap ? 0 : (vertical ? cw : ch);
  int offset = 0, p = 0;
  std::vector<TdxBarItemLink*> row;
  TdxBarItemLink* lastPlaced = nullptr;
  auto centreRow = [&] {
    for (TdxBarItemLink* link : row) {
      TRect r = link->ItemRect();
      if (vertical) {
        const int w = r.Right - r.Left;
        r.Left = cw - offset - rowThickness + (rowThickness - w) / 2;
        r.Right = r.Left + w;
      } else {
        const int h = r.Bottom - r.Top;
        r.Top = offset + (rowThickness - h) / 2;
        r.Bottom = r.Top + h;
      }
      link->SetItemRect(r);
      GRowHeights[link] = rowThickness;
    }
  };
  for (int i = 0; i < links->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = links->GetShownLink(i);
    if (!link->Control()) link->CreateControl();
    TdxBarItemControl* control = link->Control();
    if (!control) continue;
    control->LastInRow = false;
    int z = link->BeginGroup() && p > 0 ? GetBeginGroupSize() : 0;
    const int len = ItemLength(control, vertical), th = ItemThickness(control, vertical);
    const bool due = ((p > 0 || (!wrap && CanHideFirstItem())) && length < p + z + len) ||
                     (wrap && p > 0 && StartsNewRow(control));
    if (due) {
      if (!wrap) {
        Truncated = true;
        break;
      }
      if (lastPlaced) lastPlaced->Control()->LastInRow = true;
      centreRow();
      offset += rowThickness + z;
      row.clear();
      p = 0;
      z = 0;
      rowThickness = 0;
    }
    TRect r;
    if (wrap) {
      r = vertical ? TRect{cw - offset - th, p + z, cw - offset, p + z + len}
                   : TRect{p + z, offset, p + z + len, offset + th};
    } else if (vertical) {
      const int x = (rowThickness - th) / 2;
      r = TRect{x, p + z, x + th, p + z + len};
    } else {
      const int y = (rowThickness - th) / 2;
      r = TRect{p + z, y, p + z + len, y + th};
    }
    const TdxBarItemAlign align = control->GetRealAlign();
    if (align != iaLeft) {
      const int end = vertical ? r.Bottom : r.Right;
      if (mdiRoomKept && length - end >= MDIButtonsExtent(!vertical)) {
        length -= MDIButtonsExtent(!vertical);
        mdiRoomKept = false;
      }
      int shift = 0;
      if (align == iaCenter) shift = (length - end) / 2;
      else if (align == iaRight) shift = length - end;
      if (align == iaClient) {
        const int minimum = vertical ? control->GetMinHeight() : control->GetMinWidth();
        if (vertical) r.Bottom = std::max(length, r.Top + minimum);
        else r.Right = std::max(length, r.Left + minimum);
      } else if (vertical) {
        r.Top += shift;
        r.Bottom += shift;
      } else {
        r.Left += shift;
        r.Right += shift;
      }
      p = length;
      if (i + 1 < links->GetShownLinkCount() && !wrap) Truncated = true;
    } else {
      p += z + len;
    }
    rowThickness = std::max(rowThickness, th);
    link->SetItemRect(r);
    GRowHeights[link] = rowThickness;
    row.push_back(link);
    lastPlaced = link;
  }
  if (lastPlaced) lastPlaced->Control()->LastInRow = true;
  if (wrap) centreRow();
}

void TdxBarControl::AfterRebuild(bool ItemsChanged) {
  inherited::AfterRebuild(ItemsChanged);
  if (!HandleAllocated() || IsDestroying()) return;
  TdxBarObjectGuard guard(this);
  if (DockingStyle() != dsNone) {
    // The bar's length follows its links: the row gives it its new place.
    if (TdxDockControl* dock = GetDockControl()) dock->RealignBars();
  } else if (!IsPopupWindow()) {
    // A pop-up toolbar from a mark keeps the size its showing gave it.
    TSize size{};
    CalcSizeForWidth(dsNone, ClientWidth(), size);
    SetClientWidth(size.cx);
    SetClientHeight(size.cy);
  }
  if (!guard.Alive()) return;
  RecalcViewInfo();
  if (!IsWindowVisible(Handle())) return;
  TdxBarManager* manager = GetBarManager();
  if (manager && manager->IsOtherManagerCustomizing())
    SendMessageW(Handle(), WM_NCPAINT, 1, 0);
  else if (HasCustomBackground())
    SendMessageW(Handle(), WM_NCPAINT, 0, 0);
}

void TdxBarControl::RecalcViewInfo() {
  if (!HandleAllocated() || IsDestroying()) return;
  CalcLayout();
  if (ItemLinks())
    for (int i = 0; i < ItemLinks()->Count(); ++i)
      if (TdxBarItemControl* control = ItemLinks()->Links(i)->Control()) control->CalcParts();
  CalcViewInfo();
  Invalidate();
}

// The walk of the wrapped layout: a group that does not fit wraps whole, and
// after a wrap outside a group the next group starts a row of its own.
void TdxBarControl::CalcWrapLayout(bool ReserveMark, int Length, TSize& Size) {
  const bool vertical = IsVertical();
  Length = std::max(Length, vertical ? int(Size.cy) : int(Size.cx));
  if (ReserveMark) Length -= GetMarkSize();
  FNewRowControls.clear();
  TdxBarItemLinks* links = ItemLinks();
  const int n = links ? links->GetShownLinkCount() : 0;
  const int separator = GetBeginGroupSize();
  int b = 0, rowThickness = 0, across = 0, widest = 0;
  int groupIndex = -1, groupB = 0, groupThickness = 0;
  bool lastBreakOutsideGroup = false;
  for (int i = 0; i < n; ++i) {
    TdxBarItemLink* link = links->GetShownLink(i);
    if (!link->Control()) link->CreateControl();
    TdxBarItemControl* control = link->Control();
    if (!control) continue;
    const int len = ItemLength(control, vertical), th = ItemThickness(control, vertical);
    const int g = link->BeginGroup() && b > 0 ? separator : 0;
    const bool brk = (b > 0 && b + g + len > Length) || (g > 0 && lastBreakOutsideGroup);
    if (!brk) {
      if (g > 0) {
        groupIndex = i;
        groupB = b;
        groupThickness = rowThickness;
      }
      b += g + len;
      rowThickness = std::max(rowThickness, th);
      continue;
    }
    if (groupIndex >= 0 && groupIndex < i) {
      // The whole group goes to the new row: its start is walked again.
      widest = std::max(widest, groupB);
      across += groupThickness + separator;
      i = groupIndex;
      TdxBarItemControl* start = links->GetShownLink(i)->Control();
      FNewRowControls.push_back(start);
      b = ItemLength(start, vertical);
      rowThickness = ItemThickness(start, vertical);
      lastBreakOutsideGroup = false;
    } else {
      widest = std::max(widest, b);
      across += rowThickness + g;
      FNewRowControls.push_back(control);
      b = len;
      rowThickness = th;
      lastBreakOutsideGroup = true;
    }
    groupIndex = -1;
  }
  widest = std::max(widest, b);
  across += rowThickness;
  if (vertical) Size = TSize{across, std::max(widest, int(Size.cy))};
  else Size = TSize{std::max(widest, int(Size.cx)), across};
}

// --- Sizes ---------------------------------------------------------------------------------

namespace {

// The empty toolbar's button: the painter's button for the manager's glyph size.
int EmptyButtonSize(TdxBarControl* AControl) {
  TdxBarPainter* painter = AControl->GetPainter();
  return painter->ButtonWidthForGlyph(painter->ButtonGlyphSize(AControl->GetBarManager()));
}

// Holds the links' recent-link limit at a value while a size is measured and
// puts the limit that was in force back afterwards.
class TRecentLimitScope {
 public:
  TRecentLimitScope(TdxBarItemLinks* ALinks, int ALimit)
      : FLinks(ALinks), FBefore(ALinks ? ALinks->RecentLinkLimit() : -1) {
    if (FLinks) FLinks->SetRecentLinkLimit(ALimit);
  }
  ~TRecentLimitScope() {
    if (FLinks && FLinks->RecentLinkLimit() != FBefore) FLinks->SetRecentLinkLimit(FBefore);
  }
  TRecentLimitScope(const TRecentLimitScope&) = delete;
  TRecentLimitScope& operator=(const TRecentLimitScope&) = delete;

 private:
  TdxBarItemLinks* FLinks;
  int FBefore;
};

}  // namespace

// The minimum along one direction: across the bar (the width of a vertical
// or wrapping bar) the widest link; along it the first link alone. The mark
// adds to the length along a docked bar.
int TdxBarControl::MinExtent(TdxBarDockingStyle AStyle, bool AWidth) {
  EnsureItemControls();
  TdxBarItemLinks* links = ItemLinks();
  const bool wrapping = AStyle == dsNone || (FBar && FBar->MultiLine());
  const bool horizontalStyle = AStyle == dsTop || AStyle == dsBottom;
  const bool across = wrapping || (AWidth ? IsVerticalStyle(AStyle) : horizontalStyle);
  auto extent = [&](TdxBarItemControl* c) { return AWidth ? ItemSize(c).cx : ItemSize(c).cy; };
  int result = 0;
  if (across) {
    for (int i = 0; links && i < links->GetShownLinkCount(); ++i)
      if (TdxBarItemControl* c = links->GetShownLink(i)->Control()) result = std::max(result, extent(c));
    if (!links || links->GetShownLinkCount() == 0) result = EmptyButtonSize(this);
    if (AWidth && AStyle == dsNone)
      result = std::max(result, std::max(GetMarkSize() + (HasCloseButton() ? GetSystemMetrics(SM_CXSMSIZE) : 0), 51));
    result = std::max(result, MDIButtonsExtent(AWidth));
  } else {
    // Along the bar the shortest it gets shows one link: the most recently used.
    const TRecentLimitScope one(links, 1);
    EnsureItemControls();
    TdxBarItemLink* first = links && links->GetShownLinkCount() > 0 ? links->GetShownLink(0) : nullptr;
    result = first && first->Control() ? extent(first->Control()) : EmptyButtonSize(this);
    result += MDIButtonsExtent(AWidth);
  }
  if (AWidth ? horizontalStyle : IsVerticalStyle(AStyle)) result += GetMarkSize();
  return result;
}

// The maximum: along the bar every link side by side with its separators;
// across it the widest link.
int TdxBarControl::MaxExtent(TdxBarDockingStyle AStyle, bool AWidth) {
  TdxBarItemLinks* links = ItemLinks();
  // The longest the bar gets shows every link, however many recent ones show now.
  const TRecentLimitScope all(links, -1);
  EnsureItemControls();
  const bool wrapping = AStyle == dsNone || (FBar && FBar->MultiLine());
  const bool alongStyle = AWidth ? AStyle == dsTop || AStyle == dsBottom : IsVerticalStyle(AStyle);
  int result = 0;
  for (int i = 0; links && i < links->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = links->GetShownLink(i);
    TdxBarItemControl* c = link->Control();
    if (!c) continue;
    const int extent = AWidth ? ItemSize(c).cx : ItemSize(c).cy;
    if (alongStyle || wrapping) result += extent + GetBeginGroupOffset(link);
    else result = std::max(result, extent);
  }
  if (alongStyle || wrapping) result += MDIButtonsExtent(AWidth);
  if (alongStyle) result += GetMarkSize();
  return std::max(result, MinExtent(AStyle, AWidth));
}

void TdxBarControl::CalcSizeForWidth(TdxBarDockingStyle AStyle, int Width, TSize& Size) {
  // Measured from every link; a short personalized bar limits them again below.
  if (ItemLinks()) ItemLinks()->SetRecentLinkLimit(-1);
  EnsureItemControls();
  const bool wrapping = AStyle == dsNone || (FBar && FBar->MultiLine());
  if (wrapping && IsVerticalStyle(AStyle)) {
    int height = GetMaxHeight(AStyle);
    CalcSizeForHeight(AStyle, height, Size);
    while (Size.cx < Width && height > 1) {
      TSize next{};
      CalcSizeForHeight(AStyle, height - 1, next);
      if (next.cy == Size.cy) break;
      Size = next;
      --height;
    }
    return;
  }
  if (wrapping) {
    Size = TSize{GetMinWidth(AStyle), GetMinHeight(AStyle)};
    CalcWrapLayout(AStyle != dsNone, Width, Size);
    return;
  }
  if (IsVerticalStyle(AStyle)) {
    Size = TSize{GetMinWidth(AStyle), GetMaxHeight(AStyle)};
    return;
  }
  Size = TSize{GetMinWidth(AStyle), GetMinHeight(AStyle)};
  TdxBarItemLinks* links = ItemLinks();
  if (!links || links->GetShownLinkCount() == 0) return;
  const int room = std::max(Width, int(Size.cx)) - MDIButtonsExtent(true) - GetMarkSize();
  // The shown links side by side as far as they fit in the room (the first
  // always counts); answers whether all of them fit.
  int measured = 0, height = 0;
  auto measure = [&] {
    EnsureItemControls();
    measured = 0;
    height = 0;
    bool all = true;
    for (int i = 0; i < links->GetShownLinkCount(); ++i) {
      TdxBarItemLink* link = links->GetShownLink(i);
      TdxBarItemControl* c = link->Control();
      if (!c) continue;
      const int next = measured + ItemSize(c).cx + GetBeginGroupOffset(link);
      if (measured > 0 && next > room) {
        all = false;
        break;
      }
      measured = next;
      height = std::max(height, int(ItemSize(c).cy));
    }
    return all;
  };
  // A personalized bar too short for its links shows as many of the most
  // recently used ones as fit, and keeps that limit.
  TdxBarManager* manager = GetBarManager();
  if (!measure() && links->UsesRecentItems() && !(manager && manager->IsDesigning())) {
    const int visible = links->GetVisibleLinkCount();
    int limit = 1;
    for (; limit < visible; ++limit) {
      links->SetRecentLinkLimit(limit + 1);
      if (!measure()) break;
    }
    links->SetRecentLinkLimit(limit < visible ? limit : -1);
    measure();
  }
  Size = TSize{std::max(int(Size.cx), measured + GetMarkSize() + MDIButtonsExtent(true)), std::max(height, int(Size.cy))};
}

void TdxBarControl::CalcSizeForHeight(TdxBarDockingStyle AStyle, int Height, TSize& Size) {
  EnsureItemControls();
  const bool wrapping = AStyle == dsNone || (FBar && FBar->MultiLine());
  if (wrapping && !IsVerticalStyle(AStyle)) {
    int width = GetMaxWidth(AStyle);
    CalcSizeForWidth(AStyle, width, Size);
    while (Size.cy < Height && width > 1) {
      TSize next{};
      CalcSizeForWidth(AStyle, width - 1, next);
      if (next.cx == Size.cx) break;
      Size = next;
      --width;
    }
    return;
  }
  if (wrapping) {
    Size = TSize{GetMinWidth(AStyle), GetMinHeight(AStyle)};
    CalcWrapLayout(true, Height, Size);
    return;
  }
  if (!IsVerticalStyle(AStyle)) {
    Size = TSize{GetMaxWidth(AStyle), GetMinHeight(AStyle)};
    return;
  }
  Size = TSize{GetMinWidth(AStyle), GetMaxHeight(AStyle)};
}

void TdxBarControl::CalcSizeForDockingStyle(TdxBarDockingStyle AStyle, TSize& Size) {
  // A question about a size: the links show what they showed before it, laid out as before.
  const int limit = ItemLinks() ? ItemLinks()->RecentLinkLimit() : -1;
  TdxBarFinally restore([this, limit] {
    if (!ItemLinks() || ItemLinks()->RecentLinkLimit() == limit) return;
    ItemLinks()->SetRecentLinkLimit(limit);
    RecalcViewInfo();
  });
  const TRect b = BarBorders(AStyle);
  if (AStyle == dsNone) {
    CalcSizeForWidth(dsNone, FBar ? FBar->FloatClientWidth() : 0, Size);
    Size.cx += b.Left + b.Right;
    Size.cy += b.Top + b.Bottom;
    return;
  }
  TdxDockControl* dock = GetDockControl();
  const bool whole = FBar && FBar->WholeRow() && dock;
  if (IsVerticalStyle(AStyle)) {
    const int height = whole ? dock->ClientHeight() - (b.Top + b.Bottom) : GetMaxHeight(AStyle);
    CalcSizeForHeight(AStyle, height, Size);
    Size.cx += b.Left + b.Right;
    Size.cy = whole ? dock->ClientHeight() : Size.cy + b.Top + b.Bottom;
  } else {
    const int width = whole ? dock->ClientWidth() - (b.Left + b.Right) : GetMaxWidth(AStyle);
    CalcSizeForWidth(AStyle, width, Size);
    Size.cy += b.Top + b.Bottom;
    Size.cx = whole ? dock->ClientWidth() : Size.cx + b.Left + b.Right;
  }
}

// --- Separators ----------------------------------------------------------------------------

void TdxBarControlViewInfo::RebuildList() {
  Clear();
  auto* bar = static_cast<TdxBarControl*>(DescribedControl());
  TdxBarItemLinks* links = bar->ItemLinks();
  for (int i = 0; links && i < links->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = links->GetShownLink(i);
    TdxBarItemControl* control = link->Control();
    if (!control || IsEmptyRect(link->ItemRect())) continue;
    control->ViewInfo()->SetBounds(link->ItemRect());
    AddShownViewInfo(control->ViewInfo());
    AddSeparatorFor(link);
  }
}

void TdxBarControlViewInfo::AddSeparatorFor(TdxBarItemLink* ALink) {
  auto* bar = static_cast<TdxBarControl*>(DescribedControl());
  if (bar->GetBeginGroupOffset(ALink) == 0) return;
  const TRect r = ALink->ItemRect();
  if (IsEmptyRect(r)) return;
  const int z = bar->GetBeginGroupSize();
  const int m = bar->DockingStyle() != dsNone ? bar->GetMarkSize() : 0;
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (!bar->IsVertical()) {
    const int row = RowHeightOf(ALink, h);
    if (r.Left == 0 && r.Top > 0) {
      const int top = r.Top - (row - h) / 2 - z;
      AddSeparator(TRect{0, top, bar->ClientWidth() - m, top + z}, false, ALink->Control());
    } else {
      const int top = r.Top - (row - h) / 2;
      AddSeparator(TRect{r.Left - z, top, r.Left, top + row}, true, ALink->Control());
    }
    return;
  }
  const int row = RowHeightOf(ALink, w);
  if (r.Top > 0) {
    const int left = r.Left - (row - w) / 2;
    AddSeparator(TRect{left, r.Top - z, left + row, r.Top}, false, ALink->Control());
  } else {
    const int left = (row - w) / 2 + r.Right;
    AddSeparator(TRect{left, 0, left + z, bar->ClientHeight() - m}, true, ALink->Control());
  }
}

// --- Background, frame and rebuild answers ------------------------------------------------

bool TdxBarControl::HasBackgroundImage() {
  if (inherited::HasBackgroundImage()) return true;
  if (FBar && !FBar->BackgroundBitmap()->Empty()) return true;
  TdxBarManager* manager = GetBarManager();
  return manager && manager->Backgrounds()->Bar() && !manager->Backgrounds()->Bar()->Empty();
}

bool TdxBarControl::HasCustomBackground() {
  return inherited::HasCustomBackground() || (FBar && FBar->Color() != clDefault) || HasBackgroundImage();
}

bool TdxBarControl::IsFramedLook() {
  TdxBarManager* manager = GetBarManager();
  return !(DockingStyle() == dsNone && manager && manager->GetEffectiveStyle() == bmsFlat);
}

void TdxBarControl::ShowContextMenu(const TPoint& P) {
  if (IsCustomizing()) return inherited::ShowContextMenu(P);
  TdxBarManager* manager = GetBarManager();
  if (TdxBarDesignController* controller = manager ? GetBarDesignController() : nullptr)
    controller->ShowToolbarsPopup(manager, GetPainter());
}

void TdxBarControl::PostRebuild() {
  TdxBarManager* manager = GetBarManager();
  if (!manager || manager->GetEffectiveStyle() == bmsStandard || DockingStyle() == dsNone) return;
  if (HandleAllocated() && !IsDestroying()) PostMessageW(Handle(), CXM_BARREBUILD, 0, 0);
}

// --- Painting ------------------------------------------------------------------------------

void TdxBarControl::FillPaintInfo(TdxBarControlPaintInfo& Info) {
  RECT w{};
  if (HandleAllocated()) GetWindowRect(Handle(), &w);
  Info.DockingStyle = DockingStyle();
  Info.Bounds = TRect{0, 0, w.right - w.left, w.bottom - w.top};
  Info.WindowRect = Info.Bounds;
  const TRect b = BarBorders(DockingStyle());
  Info.ClientRect = TRect{b.Left, b.Top, Info.Bounds.Right - b.Right, Info.Bounds.Bottom - b.Bottom};
  TdxBarManager* manager = GetBarManager();
  Info.BackgroundBitmap = FBar ? FBar->BackgroundBitmap() : nullptr;
  Info.ManagerBarBitmap = manager ? manager->Backgrounds()->Bar() : nullptr;
  Info.HasBackgroundImage = HasBackgroundImage();
  Info.StatusBarLike = IsStatusBar();
  Info.MainMenu = IsMainMenu();
  Info.HasBorder = FBar && FBar->BorderStyle() != bbsNone;
  Info.Color = FBar ? FBar->Color() : clDefault;
  if (TdxDockControl* dock = GetDockControl()) {
    // What the dock fills its own background with: its picture, else the manager's.
    Info.DockBitmap = !dock->BackgroundBitmap()->Empty() ? dock->BackgroundBitmap()
                      : Info.ManagerBarBitmap && !Info.ManagerBarBitmap->Empty() ? Info.ManagerBarBitmap
                                                                                 : nullptr;
    Info.DockColor = dock->Color();
    Info.DockOrigin = TRect{-Left(), -Top(), dock->ClientWidth() - Left(), dock->ClientHeight() - Top()};
    // Shared only where the dock draws it in the bar's colours.
    if (dock->DockingStyle() == Info.DockingStyle) Info.DockCache = dock->BackgroundCache();
  }
  Info.ToolbarBrush = GetToolbarBrush();
  Info.SelectedBrush = GetToolbarSelectedBrush();
  Info.DownSelectedBrush = GetToolbarDownedSelectedBrush();
  Info.Caption = FBar ? FBar->Caption() : String();
  Info.ShowsCloseButton = HasCloseButton();
  Info.MarkSize = GetPainter()->MarkSize();
  if (DockingStyle() == dsNone) {
    // The caption's buttons at its right end: the close button, the mark before it.
    const TRect caption = FloatingCaptionRect();
    const int side = caption.Bottom - caption.Top;
    Info.CloseButtonWidth = Info.ShowsCloseButton ? GetPainter()->SmallCaptionHeight() : 0;
    const int right = caption.Right - (Info.ShowsCloseButton ? Info.CloseButtonWidth + 1 : 0);
    Info.CaptionButtonsRect = TRect{right - side, caption.Top, right, caption.Bottom};
    // Caption buttons take the caption's end; the mark, when there is one, goes before them.
    if (HasCaptionButtons() && !IsPopupToolbarChain()) {
      const int left = UpdateCaptionButtons();
      Info.ShowsCaptionButtons = true;
      Info.CaptionButtonsRect.Left = std::max(caption.Left, HasMark() ? left - side : left);
    }
  } else if (HasCaptionButtons() && !IsPopupToolbarChain()) {
    UpdateCaptionButtons();
  }
  Info.ShowsGrip = FBar && FBar->BorderStyle() == bbsSingle && FBar->CanDockAnywhere();
  Info.ShowsSizeGrip = FBar && FBar->IsSizeGripShown();
  Info.Vertical = IsVertical();
  Info.TextSize = TextSize();
  Info.BackgroundCache = BackgroundCache();
  Info.MainMenu = IsMainMenu();
  Info.HasMark = HasMark();
  Info.MarkState = GetMarkState();
  Info.PopupToolbarChain = IsPopupToolbarChain();
}

void TdxBarControl::DrawNonClientWithPainter(HDC DC, const TRect& R, int Flag, TColor Color, HBRUSH Brush) {
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  TRect origin = info.DockingStyle != dsNone ? info.DockOrigin : R;
  if (Flag) origin = TRect{R.Left - info.ClientRect.Left, R.Top - info.ClientRect.Top,
                           R.Right - info.ClientRect.Left, R.Bottom - info.ClientRect.Top};
  GetPainter()->DrawBarBackground(DC, info, Brush ? Brush : GetToolbarBrush(), Color == clNone ? clBtnFace : Color,
                                  origin, R);
}

void TdxBarControl::DrawNonClientArea(HDC DC) {
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  TdxBarPainter* painter = GetPainter();
  HRGN frame = CreateRectRgn(info.Bounds.Left, info.Bounds.Top, info.Bounds.Right, info.Bounds.Bottom);
  HRGN client = CreateRectRgn(info.ClientRect.Left, info.ClientRect.Top, info.ClientRect.Right,
                              info.ClientRect.Bottom);
  CombineRgn(frame, frame, client, RGN_DIFF);
  DeleteObject(client);
  DrawNonClient(DC, frame, 0, GetToolbarBrush());
  DeleteObject(frame);
  if (DockingStyle() == dsNone) {
    painter->DrawFloatingBarBorder(DC, info, info.Bounds);
    const int fw = painter->FloatingFrameWidth(), fh = painter->FloatingFrameHeight();
    const TRect caption{fw, fh + painter->FloatingCaptionTopSpace(), info.Bounds.Right - fw,
                        fh + painter->FloatingCaptionTopSpace() + painter->FloatingCaptionHeight()};
    painter->DrawFloatingCaption(DC, info, GetToolbarBrush(), caption);
    DrawMark(DC);
    DrawCloseButton(DC);
    if (info.ShowsCaptionButtons) dxBarDrawCaptionButtons(painter, DC, info, GetCaptionButtons());
    return;
  }
  if (FBar && FBar->BorderStyle() == bbsSingle) {
    painter->DrawDockedBarBorder(DC, info, info.Bounds);
  } else if (info.StatusBarLike) {
    // A status bar's frame is its top band and, at its right, the strip of its size grip:
    // the painter measures both from the whole window.
    TdxBarControlPaintInfo frame = info;
    frame.ClientRect = info.Bounds;
    painter->DrawStatusBarSizeGrip(DC, frame);
    painter->DrawStatusBarTopBand(DC, frame);
  }
}

// While another manager customizes, this toolbar shows dimmed: it takes no part.
void TdxBarControl::PaintNonClient(HDC DC) {
  DrawNonClientArea(DC);
  TdxBarManager* manager = GetBarManager();
  if (!manager || !manager->IsOtherManagerCustomizing()) return;
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  HRGN saved = nullptr;
  bool exists = false;
  SaveDCClipRegion(DC, saved, exists);
  ExcludeClipRect(DC, info.ClientRect.Left, info.ClientRect.Top, info.ClientRect.Right, info.ClientRect.Bottom);
  DrawDimmedOverlay(DC, info.Bounds);
  RestoreDCClipRegion(DC, saved, exists);
}

void TdxBarControl::DrawBackground() { FillBackgroundPart(GetCanvas()->Handle(), ClientRect()); }

void TdxBarControl::FillClientPaintInfo(TdxBarControlPaintInfo& Info) {
  if (FPaintingClientInfo) {
    Info = *FPaintingClientInfo;
    return;
  }
  FillPaintInfo(Info);
  // In client coordinates the dock's tiling and the window start further up and left.
  const TPoint d{Info.ClientRect.Left, Info.ClientRect.Top};
  Info.DockOrigin = TRect{Info.DockOrigin.Left - d.X, Info.DockOrigin.Top - d.Y, Info.DockOrigin.Right - d.X,
                          Info.DockOrigin.Bottom - d.Y};
  Info.WindowRect = TRect{-d.X, -d.Y, Info.WindowRect.Right - d.X, Info.WindowRect.Bottom - d.Y};
  Info.Bounds = ClientRect();
}

void TdxBarControl::FillBackgroundPart(HDC DC, const TRect& R) {
  TdxBarControlPaintInfo info;
  FillClientPaintInfo(info);
  GetPainter()->DrawBarBackground(DC, info, GetToolbarBrush(), clBtnFace, info.Bounds, R);
}

void TdxBarControl::DrawSeparator(const TRect& R, bool Vertical) {
  TdxBarControlPaintInfo info;
  FillClientPaintInfo(info);
  GetPainter()->DrawToolbarSeparator(GetCanvas()->Handle(), info, !Vertical, GetToolbarBrush(), R);
}

void TdxBarControl::DrawSeparators() {
  TCustomdxBarControlViewInfo* info = ViewInfo();
  for (int i = 0; i < info->GetSeparatorCount(); ++i) {
    TRect r;
    bool vertical = false;
    info->GetSeparatorInfo(i, r, vertical);
    DrawSeparator(r, vertical);
    GetCanvas()->ExcludeClipRectangle(r);
  }
}

void TdxBarControl::PaintBar() {
  if (IsDestroying()) return;
  TdxBarManager* manager = GetBarManager();
  if (ItemLinks() && !(manager && manager->IsDesigning()))
    for (int i = 0; i < ItemLinks()->Count(); ++i)
      if (TdxBarItemLink* link = ItemLinks()->Links(i);
          link->Item() && link->GetShownIndex() < 0 && link->Item()->WantsControlHiddenNotice())
        link->Item()->ControlHidden(link->Control());
  HDC dc = GetCanvas()->Handle();
  HRGN saved = nullptr;
  bool exists = false;
  SaveDCClipRegion(dc, saved, exists);
  TdxBarFinally restore([&] { RestoreDCClipRegion(dc, saved, exists); });
  TdxBarControlPaintInfo client;
  FillClientPaintInfo(client);
  FPaintingClientInfo = &client;
  TdxBarFinally forget([this] { FPaintingClientInfo = nullptr; });
  // The items write in the bar's font: selected once for them all, an item
  // with a font of its own selects that one.
  TCanvas* canvas = GetCanvas()->Canvas();
  const HGDIOBJ oldFont = SelectObject(dc, canvas->Font()->Handle());
  TdxBarFinally restoreFont([dc, oldFont, canvas] {
    // The canvas may have selected its font meanwhile: it selects it again when next needed.
    canvas->Refresh();
    SelectObject(dc, oldFont);
  });
  if (GetPainter()->BarHasOwnNonClient()) DrawBackground();
  PaintItemControls();
  DrawSeparators();
  if (ShowsMDIButtons()) DrawMDIButtons(dc, HasMDIButtons() ? 7u : 4u, true);
  if (DockingStyle() != dsNone) DrawMark(dc);
  if (!GetPainter()->BarHasOwnNonClient()) DrawBackground();
}

void TdxBarControl::Paint() {
  HDC dc = GetCanvas()->Handle();
  HRGN saved = nullptr;
  bool exists = false;
  SaveDCClipRegion(dc, saved, exists);
  PaintBar();
  RestoreDCClipRegion(dc, saved, exists);
  TdxBarManager* manager = GetBarManager();
  if (manager && manager->IsOtherManagerCustomizing()) DrawDimmedOverlay(dc, ClientRect());
}

// --- Focus, presses, keys ------------------------------------------------------------------

void TdxBarControl::TakeFocus(TdxBarItemControl* AControl) {
  TdxBarObjectGuard guard(this);
  // The keyboard takes over: the bar the pointer rests on lets its hot item go,
  // and the form's control ends a press or drag it holds.
  POINT cursor{};
  GetCursorPos(&cursor);
  if (auto* under = dynamic_cast<TCustomdxBarControl*>(FindControl(WindowFromPoint(cursor))); under && under != this)
    under->MouseLeave();
  if (guard.Alive()) dxBarSendCancelModeToActiveForm();
  if (!guard.Alive()) return;
  TdxBarManager* owner = GetBarManager();
  auto* parent = ParentBar();
  if (owner && !IsCustomizing() && (!IsPopupWindow() || !(parent && parent->IsFocusedBarControl())) &&
      IsOutsideEditorPopup()) {
    // The keyboard goes to this bar: its form comes to the top and is active first.
    TCustomForm* form = owner->GetMDIChildOrTopForm();
    if (form && form->HandleAllocated() && IsWindowVisible(form->Handle())) {
      HWND wnd = form->Handle();
      BringWindowToTop(wnd);
      if (!(GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD) && GetActiveWindow() != wnd) SetActiveWindow(wnd);
    }
  }
  FFocusedBeforeFocus = GetFocus();
  // A maximized document's system menu leads the main menu but is not where the keyboard starts.
  if (!AControl && ItemLinks())
    for (int i = 0; i < ItemLinks()->GetShownLinkCount() && !AControl; ++i)
      if (TdxBarItemControl* control = ItemLinks()->GetShownLink(i)->Control();
          control && !dynamic_cast<TSystemMenuSubItemControl*>(control))
        AControl = control;
  inherited::TakeFocus(AControl);
  TdxBarManager* manager = GetBarManager();
  if (manager && manager->FocusedBarControl != this) {
    FreeObjectLink(FPreviousFocused);
    FPreviousFocused = manager->FocusedBarControl ? CreateObjectLink(manager->FocusedBarControl) : nullptr;
    manager->FocusedBarControl = this;
  }
}

void TdxBarControl::LoseFocus() {
  TdxBarManager* manager = GetBarManager();
  if (manager && manager->FocusedBarControl == this)
    manager->FocusedBarControl =
        FPreviousFocused ? dynamic_cast<TCustomdxBarControl*>(FPreviousFocused->Target()) : nullptr;
  FreeObjectLink(FPreviousFocused);
  FPreviousFocused = nullptr;
  TdxBarObjectGuard guard(this);
  inherited::LoseFocus();
  if (!guard.Alive()) return;
  if (dxBarApplicationActive() && FFocusedBeforeFocus && IsWindowVisible(FFocusedBeforeFocus) &&
      GetFocus() != FFocusedBeforeFocus)
    ::SetFocus(FFocusedBeforeFocus);
  FFocusedBeforeFocus = nullptr;
}

void TdxBarControl::SetIsActive(bool Value) {
  TdxBarObjectGuard guard(this);
  if (!Value) {
    // While customizing, the toolbar that lets go drops its selection as the
    // pointer leaving it would: the manager forgets it too and the link no
    // longer looks selected, so one selection shows whatever is chosen next.
    if (IsCustomizing()) SelectItemControlByMouse(nullptr);
    if (!guard.Alive()) return;
    TdxBarItemControl* selected = GetSelectedItemControl();
    if (selected && selected->IsActive() && selected->Pressed()) selected->Deactivate(true);
    IsDowned = false;
  }
  if (!guard.Alive()) return;
  inherited::SetIsActive(Value);
  if (!Value && guard.Alive() && IsFocusedBarControl()) LoseFocus();
}

TCustomForm* TdxBarControl::GetOwnerForm() {
  if (auto* dock = dynamic_cast<TControl*>(DockControl()))
    if (TCustomForm* form = GetParentForm(dock)) return form;
  TdxBarManager* manager = GetBarManager();
  return manager ? manager->GetTopForm() : nullptr;
}

// A docked toolbar of a form in the background stays cold under the pointer,
// as the platform's own controls of an inactive window do; a window of the
// manager's form that is active (a floating toolbar's, a dialog inside it)
// keeps it live.
bool TdxBarControl::IsMouseIgnored() {
  if (inherited::IsMouseIgnored()) return true;
  // Asked at every mouse move: the form's own activation answers first, and
  // only a form in the background asks the system for the active window.
  if (TCustomForm* form = DockingStyle() != dsNone ? GetOwnerForm() : nullptr; form && !form->Active()) {
    TdxBarManager* manager = GetBarManager();
    TCustomForm* managerForm = manager ? manager->GetTopForm() : nullptr;
    const HWND active = GetActiveWindow();
    const bool insideManagerForm = managerForm && managerForm->HandleAllocated() && active &&
                                   (managerForm->Handle() == active || IsChild(managerForm->Handle(), active));
    if (!insideManagerForm) return true;
  }
  if (!BlocksOtherBars()) return false;
  TdxBarDesignController* controller = GetBarDesignController();
  IdxBarQuickControl* quick = controller ? controller->QuickControl() : nullptr;
  auto* open = quick ? dynamic_cast<TdxBarQuickControl*>(quick->Control()) : nullptr;
  return open && open != this && open->ParentBarControl() != this;
}

void TdxBarControl::PressItemControl(TdxBarItemControl* AControl) {
  TdxBarObjectGuard guard(this);
  if (AControl && AControl->IsEnabled() && AControl->AcceptsMouse()) {
    if (IsActive() && (!(GetBehaviourFlags() & bcbTakeFocusOnPress) || IsFocusedBarControl())) {
      AControl->SelectByKeyboard();
    } else {
      TakeFocus(AControl);
    }
    if (!guard.Alive()) return;
    if (IsActive() && !AControl->IsWindowed()) IsDowned = true;
    if (GetSelectedItemControl() && GetSelectedItemControl()->HoldsMouseCapture() && HandleAllocated()) {
      SetCapture(Handle());
      GetSelectedItemControl()->Repaint();
    }
  } else {
    SetActive(false);
    if (!guard.Alive()) return;
  }
  inherited::PressItemControl(AControl);
}

TRect TdxBarControl::MouseTrackingArea() {
  TRect r = TCustomdxBarControl::MouseTrackingArea();
  auto* dock = dynamic_cast<TWinControl*>(DockControl());
  if (!dock || !dock->HandleAllocated()) return r;
  TRect client = dock->ClientRect();
  MapRectBetweenWindows(dock->Handle(), nullptr, client);
  TRect clipped{std::max(r.Left, client.Left), std::max(r.Top, client.Top), std::min(r.Right, client.Right),
                std::min(r.Bottom, client.Bottom)};
  return IsEmptyRect(clipped) ? TRect{} : clipped;
}

void TdxBarControl::MouseLeave() {
  inherited::MouseLeave();
  MDIButtonsMouseLeave();
  if (!IsPopupToolbarChain()) UpdateCaptionButtonStates(TPoint{-1, -1}, false);
  if (GetMarkState() == 1) SetMarkState(0);
}

void TdxBarControl::DoKeyDown(uint16_t& Key) {
  if (Key == VK_ESCAPE) {
    Key = 0;
    CloseByEscape();
    return;
  }
  inherited::DoKeyDown(Key);
}

// A toolbar leaves its chain on an editor's Escape as on its own; the bars
// built on it that are menus (an application menu's pane) follow their flags.
void TdxBarControl::SelectOrCloseByEscape(TdxBarItemControl* AControl) {
  if (GetKind() == 0) CloseByEscape();
  else inherited::SelectOrCloseByEscape(AControl);
}

// A press on a toolbar's frame or caption first closes the menus its chain has
// open. A bar inside an editor's pop-up window leaves the chain to that window,
// which closes with it. Answers whether the bar is still there.
static bool CloseChainForFramePress(TdxBarControl* AControl) {
  if (!AControl->IsOutsideEditorPopup()) return true;
  TCustomdxBarControl* head = GetActiveBarControl();
  if (!head || !IsBarControlAlive(head) || GetChainRoot(head) != GetChainRoot(AControl)) return true;
  TdxBarObjectGuard guard(AControl);
  head->CloseUpChain();
  return guard.Alive();
}

// The dock keeps its rows as they are while a toolbar's window goes (a bar's
// OneOnRow stays). Bars whose window goes with the owner's are hidden and wait
// for its next window by the manager's handling of the owner's WM_DESTROY,
// right after this one: hiding frees the toolbar, which cannot happen inside
// its own window procedure; and a toolbar whose window goes alone (its dock's
// or its own made again) gets its new window at once, so its bar stays shown.
void TdxBarControl::WMDestroy(TMessage& Message) {
  TdxDockControl* dock = GetDockControl();
  const bool wasDestroying = dock && dock->BarHandleDestroying;
  if (dock) dock->BarHandleDestroying = true;
  TdxBarFinally restore([dock, wasDestroying] {
    if (dock) dock->BarHandleDestroying = wasDestroying;
  });
  if (FMarkHintTimer) KillTimerAndClear(Handle(), FMarkHintTimer);
  inherited::WndProc(Message);
}

void TdxBarControl::DestroyWnd() {
  FShowsAgain = DockingStyle() == dsNone && !IsPopupToolbarChain() && !IsInternalLocked() && FBar &&
                FBar->Visible() && IsWindowVisible(Handle()) && IsRecreatingWindow(this);
  inherited::DestroyWnd();
}

void TdxBarControl::CreateWnd() {
  inherited::CreateWnd();
  if (std::exchange(FShowsAgain, false)) ShowNoActivate();
}

void TdxBarControl::WndProc(TMessage& Message) {
  if (FHitTest != 2 && FHitTest != 20 && MDIButtonsMouse(Message)) return;
  switch (Message.Msg) {
    case WM_DESTROY:
      WMDestroy(Message);
      return;
    case WM_SETFOCUS:
      return;
    case CM_FONTCHANGED:
      CMFontChanged(Message);
      return;
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
      return;
    case WM_NCHITTEST:
      WMNCHitTest(Message);
      return;
    case WM_SIZING:
      WMSizing(Message);
      return;
    case WM_LBUTTONDOWN:
      if (FHitTest == 2 && !IsCustomizing()) {
        Message.Result = 0;
        StartMove();
        return;
      }
      // The caption's buttons answer the client hit test, but their presses are
      // frame presses all the same.
      if (FHitTest == 20 && !IsCustomizing()) {
        Message.Result = 0;
        if (CloseChainForFramePress(this)) CloseButtonLoop();
        return;
      }
      if (FHitTest == 21 && !IsCustomizing() && HasCaptionButtons()) {
        Message.Result = 0;
        const int index = GetCaptionButtons()->IndexOfButtonAt(WindowPointOfClient(this, Message.LParam));
        if (CloseChainForFramePress(this)) CaptionButtonLoop(index);
        return;
      }
      if (!IsCustomizing() && CanDrawMark() && Inside(GetMarkBounds(), WindowPointOfClient(this, Message.LParam))) {
        Message.Result = 0;
        if (IgnoreMouseClick) IgnoreMouseClick = false;
        else ToggleMark();
        return;
      }
      break;
    case WM_MOUSEMOVE:
      if (!IsCustomizing()) TrackMark(WindowPointOfClient(this, Message.LParam));
      if (!IsCustomizing() && !GetActiveBarControl() && DockingStyle() == dsNone && !IsPopupToolbarChain())
        UpdateCaptionButtonStates(WindowPointOfClient(this, Message.LParam), false);
      break;
    case WM_TIMER:
      if (Message.WParam == 1 && FMarkHintTimer) {
        MarkHintTimerTick();
        return;
      }
      break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (!CloseChainForFramePress(this)) return;
      // A second press soon after the first comes as a double click; it is a press all the same.
      if (Message.WParam == HTCLOSE && HasCloseButton()) {
        Message.Result = 0;
        CloseButtonLoop();
        return;
      }
      if (Message.WParam == HTBOTTOMRIGHT && FHitTest == 17) {
        Message.Result = 0;
        SizeFormFromGrip(Message.LParam);
        return;
      }
      break;
    case WM_WINDOWPOSCHANGING:
      WMWindowPosChanging(Message);
      return;
    case WM_GETMINMAXINFO:
      WMGetMinMaxInfo(Message);
      return;
    case WM_LBUTTONDBLCLK:
      // A second press on the close button or the mark counts as a press.
      if ((FHitTest == 20 || FHitTest == 21 || (CanDrawMark() && Inside(GetMarkBounds(), WindowPointOfClient(this, Message.LParam)))) &&
          !IsCustomizing()) {
        Message.Msg = WM_LBUTTONDOWN;
        WndProc(Message);
        return;
      }
      if (FHitTest == 2 && !IsCustomizing()) {
        Message.Result = 0;
        ToggleDocking();
        return;
      }
      break;
    case WM_NCCALCSIZE: {
      inherited::WndProc(Message);
      if (!Message.LParam) return;
      FHasSizeGrip = FBar && FBar->IsSizeGripShown();
      RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
      const TRect b = BarBorders(DockingStyle());
      r.left += b.Left;
      r.top += b.Top;
      r.right = std::max(r.left, r.right - int(b.Right));
      r.bottom = std::max(r.top, r.bottom - int(b.Bottom));
      return;
    }
    default:
      break;
  }
  inherited::WndProc(Message);
}

// --- The bar's window ----------------------------------------------------------------------

TdxDockControl* dxBarEdgeDock(TdxBarManager* AManager, TdxBarDockingStyle AStyle) {
  if (auto* dock = static_cast<TdxDockControl*>(AManager->EdgeDockControl(AStyle))) return dock;
  auto* form = dynamic_cast<TWinControl*>(AManager->Owner());
  if (!form) return nullptr;
  auto* dock = new TdxDockControl(AManager, AStyle, AManager);
  AManager->SetEdgeDockControl(AStyle, dock);
  AManager->AddDockControl(dock);
  dock->SetParent(form);
  if (form->HandleAllocated()) dock->HandleNeeded();
  return dock;
}

void TdxBar::UpdateBarControl() {
  TdxBarManager* manager = BarManager();
  if (!manager || manager->IsLoading() || manager->IsDestroying() || ComponentState().Contains(csDestroying))
    return;
  auto* placed = dynamic_cast<TdxDockControl*>(FDockControl);
  const TdxBarDockingStyle style = placed ? placed->DockingStyle() : DockingStyle();
  TdxDockControl* dock = nullptr;
  if (Visible() && !Hidden() && (placed || style != dsNone)) dock = placed ? placed : dxBarEdgeDock(manager, style);
  // A dock without a window yet gives its bars theirs when it gets one.
  if (dock && !dock->HandleAllocated() && dock->Parent() && dock->Parent()->HandleAllocated()) dock->HandleNeeded();
  if (dock && !dock->HandleAllocated()) return;
  auto* control = static_cast<TdxBarControl*>(FControl);
  if (!dock && Visible() && !Hidden() && !placed && style == dsNone) {
    ShowFloating();
    return;
  }
  if (!dock) {
    if (control) {
      FControl = nullptr;
      TdxDockControl* old = control->GetDockControl();
      control->Free();
      if (old) old->RealignBars();
    }
    return;
  }
  if (control && control->GetDockControl() == dock && control->DockingStyle() == style) return;
  if (control && control->DockingStyle() == dsNone) {
    // A floating window is a pop-up: a docked bar gets a child window anew.
    FControl = nullptr;
    control->Free();
    control = nullptr;
  }
  if (!control) {
    control = new TdxBarControl(manager, this);
    FControl = control;
  }
  TdxDockControl* old = control->GetDockControl();
  if (old && old != dock) {
    old->RemoveBarControl(control, nullptr, false);
    for (int r = old->GetRowCount() - 1; r >= 0; --r) old->Row(r)->RemoveBar(this, true);
  }
  control->SetDockingStyle(style);
  control->SetDockControl(dock);
  control->SetParent(dock);
  control->HandleNeeded();
  control->IncInternalLock();
  TdxBarFinally unlock([control] { control->DecInternalLock(); });
  dock->InsertBarControl(control, dock->ClientToScreen(TPoint{FDockedLeft, FDockedTop}), true);
  control->SetVisible(true);
  WasDocked = true;
  if (old && old != dock) old->RealignBars();
}

// A floating bar gets a window of its own at its floating place; one leaving a
// dock gets a new window (a docked one is a child of the dock).
void TdxBar::ShowFloating() {
  TdxBarManager* manager = BarManager();
  TCustomForm* form = manager ? manager->GetTopForm() : nullptr;
  if (!form || !form->HandleAllocated()) return;
  auto* control = static_cast<TdxBarControl*>(FControl);
  if (control && control->DockingStyle() != dsNone) {
    TdxDockControl* old = control->GetDockControl();
    if (old) {
      old->RemoveBarControl(control, nullptr, false);
      for (int r = old->GetRowCount() - 1; r >= 0; --r) old->Row(r)->RemoveBar(this, true);
    }
    FControl = nullptr;
    control->Free();
    control = nullptr;
    if (old) old->RealignBars();
  }
  if (!control) {
    control = new TdxBarControl(manager, this);
    FControl = control;
    control->SetDockingStyle(dsNone);
  }
  control->HandleNeeded();
  {
    // The toolbar is put where the bar says: it has nothing to tell the bar meanwhile.
    control->IncInternalLock();
    TdxBarFinally unlock([control] { control->DecInternalLock(); });
    // The size for floating is the whole window's, borders included.
    TSize size{};
    control->CalcSizeForDockingStyle(dsNone, size);
    // A floating bar shows with its form: not while the form is hidden or
    // minimized, nor while it is inactive where inactive forms hide theirs
    // (the form's activation shows them).
    const bool shows = manager->IsOwnerShown() &&
                       (!manager->HideFloatingBarsWhenInactive() || manager->InCustomizing() || manager->FormActive());
    SetWindowPos(control->Handle(), HWND_TOP, FFloatLeft, FFloatTop, size.cx, size.cy,
                 SWP_NOACTIVATE | (shows ? SWP_SHOWWINDOW : 0));
    control->Rebuild();
    control->UpdateAlphaBlend();
  }
  control->StoreBarPosition();
}

// --- The manager's docks -------------------------------------------------------------------

void TdxBarManager::AddDockControl(TObject* ADock) {
  if (std::find(FDockControls.begin(), FDockControls.end(), ADock) == FDockControls.end())
    FDockControls.push_back(ADock);
}

// No bar keeps the dock once it goes: one docked in it is hidden, and one that
// names it (as its dock or as the dock it returns to) forgets it.
void TdxBarManager::RemoveDockControl(TObject* ADock) {
  if (FBars && !IsDestroying()) {
    std::vector<TdxBar*> bars;
    for (int i = 0; i < FBars->Count(); ++i) bars.push_back(FBars->Items(i));
    for (TdxBar* bar : bars) {
      const TdxBarDockingStyle style = bar->DockingStyle();
      const bool dockedHere = bar->DockControl() == ADock ||
                              (!bar->DockControl() && style != dsNone && FEdgeDocks[style] == ADock);
      if (dockedHere && bar->Visible()) bar->SetVisible(false);
      if (bar->DockControl() == ADock) bar->SetDockControl(nullptr);
      if (bar->DockedDockControl() == ADock) bar->SetDockedDockControl(nullptr);
    }
  }
  std::erase(FDockControls, ADock);
  std::erase(FRedrawLockedDocks, ADock);
  for (TObject*& edge : FEdgeDocks)
    if (edge == ADock) edge = nullptr;
  if (auto* dock = dynamic_cast<TdxDockControl*>(ADock); dock && !dock->ComponentState().Contains(csDestroying))
    dock->SetParentColor(true);
}

void dxBarRealignDocks(TdxBarManager* AManager) {
  for (int i = 0; i < AManager->DockControlCount(); ++i)
    static_cast<TdxDockControl*>(AManager->DockControls(i))->RealignBars();
}

void dxBarRemoveBarFromDocks(TdxBarManager* AManager, TdxBar* ABar) {
  for (int i = 0; i < AManager->DockControlCount(); ++i) {
    auto* dock = static_cast<TdxDockControl*>(AManager->DockControls(i));
    for (int r = dock->GetRowCount() - 1; r >= 0; --r) dock->Row(r)->RemoveBar(ABar, true);
  }
}

void dxBarShowLoadedBars(TdxBarManager* AManager) {
  for (int i = 0; i < AManager->Bars()->Count(); ++i) AManager->Bars()->Items(i)->UpdateBarControl();
}

void dxBarFreeScreenParts(TdxBarManager* AManager) {
  for (int i = 0; AManager->Bars() && i < AManager->Bars()->Count(); ++i) {
    TdxBar* bar = AManager->Bars()->Items(i);
    if (TCustomdxBarControl* control = bar->GetBarControl()) {
      bar->SetBarControl(nullptr);
      control->Free();
    }
  }
  while (AManager->DockControlCount() > 0) {
    auto* dock = static_cast<TdxDockControl*>(AManager->DockControls(AManager->DockControlCount() - 1));
    const bool edge = dock->IsFormEdgeDock();
    if (edge) dock->Free();
    else dock->SetBarManager(nullptr);
  }
}
