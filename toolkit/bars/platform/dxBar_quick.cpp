// The quick-customization pop-up of a toolbar's mark: a borderless pop-up
// toolbar that cannot be moved or sized, its check items that show or hide the
// toolbar's links, the quick-access sub-item with its check-column menu, and
// the close timer that shuts the pop-up once another bar takes over.
#include <windows.h>
#include <windowsx.h>

#include "dxBarQuick_win.h"
#include "dxBar_internal.h"

namespace {

TdxBarQuickControl* GOpenQuickControl = nullptr;

constexpr unsigned kCloseTimerInterval = 200;

}  // namespace

TdxBarQuickControl* dxBarOpenQuickControl() { return GOpenQuickControl; }

// --- Check items ----------------------------------------------------------------------------

// A menu that keeps a check column has the painter lay every row out past it;
// elsewhere the check takes a square of the row's height in front of the content.
int TdxCustomQuickCustItemControl::CheckColumnWidth() {
  return InMenu() && Parent() ? Parent()->CheckColumnWidth() : 0;
}

int TdxCustomQuickCustItemControl::CheckWidth() {
  if (const int column = CheckColumnWidth()) return column;
  const int height = CalcHeight();
  const TRect check = GetPainter()->QuickCustItemCheckRect(TRect{0, 0, height, height});
  return check.Right - check.Left + GetPainter()->QuickCustItemTextOffset();
}

int TdxCustomQuickCustItemControl::CalcWidth() { return TdxBarButtonControl::CalcWidth() + CheckWidth(); }

// A checked row also shows down, so that its state reads in every look.
void TdxCustomQuickCustItemControl::FillPaintInfo(TdxBarItemPaintInfo& Info) {
  TdxBarButtonControl::FillPaintInfo(Info);
  if (IsChecked()) Info.Down = true;
}

void TdxCustomQuickCustItemControl::DrawContent(const TRect& R, int Flag) {
  const HDC dc = DrawParams()->Canvas->Handle();
  TdxBarPainter* painter = GetPainter();
  const HBRUSH hot = Parent() ? Parent()->GetToolbarSelectedBrush() : nullptr;
  if (const int column = CheckColumnWidth()) {
    // The row is drawn whole, its background and column included; the check goes over its column.
    TdxBarButtonControl::DrawContent(R, Flag);
    const TRect cell{R.Left, R.Top, R.Left + column, R.Bottom};
    painter->DrawQuickCustItemCheck(dc, painter->QuickCustItemCheckRect(cell), IsChecked(), cell, hot);
    return;
  }
  // The check sits in the row's first square, as a glyph would.
  const TRect glyph{R.Left, R.Top, R.Left + (R.Bottom - R.Top), R.Bottom};
  const TRect check = painter->QuickCustItemCheckRect(glyph);
  const RECT area{R.Left, R.Top, check.Right + painter->QuickCustItemTextOffset(), R.Bottom};
  if (Parent()) FillRect(dc, &area, Parent()->GetToolbarBrush());
  painter->DrawQuickCustItemCheck(dc, check, IsChecked(), glyph, hot);
  TdxBarButtonControl::DrawContent(TRect{area.right, R.Top, R.Right, R.Bottom}, Flag);
}

TdxBarItemLink* TdxBarQuickCustItem::AddLinkFor(TdxBarItemLinks* ALinks, TdxBarItemLink* ARepresented) {
  TdxBarItemLink* link = ALinks->AddItem(this);
  link->Data = reinterpret_cast<intptr_t>(ARepresented);
  return link;
}

void TdxBarQuickCustItem::DoClick() {
  TdxBarItemLink* represented = RepresentedLink(ClickLink);
  if (represented) represented->SetVisible(!represented->Visible());
  TdxBarButton::DoClick();
  if (ClickLink && ClickLink->Control()) ClickLink->Control()->Repaint();
}

bool TdxBarQuickCustItemControl::IsChecked() {
  TdxBarItemLink* represented = Represented();
  return represented && represented->Visible();
}

String TdxBarQuickCustItemControl::Caption() {
  TdxBarItemLink* represented = Represented();
  return represented ? represented->Caption() : TdxBarButtonControl::Caption();
}

TBitmap* TdxBarQuickCustItemControl::Glyph() {
  TdxBarItemLink* represented = Represented();
  return represented ? represented->Glyph() : TdxBarButtonControl::Glyph();
}

String TdxBarQuickCustItemControl::Hint() {
  TdxBarItemLink* represented = Represented();
  return represented && represented->Item() ? represented->Item()->Hint() : TdxBarButtonControl::Hint();
}

bool TdxBarQuickCustItemControl::GetImageInfo(int ASize, int& AImageIndex, TCustomImageList*& AImages,
                                              TBitmap*& AGlyph) {
  TdxBarItemLink* represented = Represented();
  TdxBarItem* item = represented ? represented->Item() : nullptr;
  if (!item) return TdxBarButtonControl::GetImageInfo(ASize, AImageIndex, AImages, AGlyph);
  AImages = item->Images();
  const bool large = ASize == 2 && (item->LargeImageIndex() >= 0 || !item->LargeGlyph()->Empty());
  AImageIndex = large ? item->LargeImageIndex() : item->ImageIndex();
  AGlyph = large ? item->LargeGlyph() : represented->Glyph();
  return (AGlyph && !AGlyph->Empty()) || (AImages && AImageIndex >= 0 && AImageIndex < AImages->Count());
}

// --- The quick-access sub-item --------------------------------------------------------------

TdxBarQuickAccessItem::TdxBarQuickAccessItem(TComponent* AOwner) : TdxBarSubItem(AOwner) {
  ItemLinks()->SetUseRecentItems(false);
}

TdxBarSubMenuControl* TdxBarQuickAccessItem::CreateSubMenuControl() {
  return new TdxBarQuickAccessSubControl(BarManager());
}

// --- The pop-up -----------------------------------------------------------------------------

namespace {
// The hidden bar whose links the pop-up shows; the items of an earlier pop-up go first.
TdxBar* MakeTemporaryBar(TdxBarControl* AParentBarControl, TdxBar* ABar) {
  if (TdxBarDesignController* controller = GetBarDesignController()) controller->ClearInternalItems();
  TdxBarManager* manager = AParentBarControl ? AParentBarControl->GetBarManager() : nullptr;
  if (!manager) return nullptr;
  TdxBar* bar = manager->Bars()->Add();
  bar->SetAllowQuickCustomizing(false);
  bar->SetHidden(true);
  if (ABar) bar->SetFont(ABar->Font());
  bar->SetUseOwnFont(false);
  return bar;
}
}  // namespace

TdxBarQuickControl::TdxBarQuickControl(TdxBarControl* AParentBarControl, TdxBar* ABar)
    : TdxBarControl(AParentBarControl ? AParentBarControl->GetBarManager() : nullptr,
                    MakeTemporaryBar(AParentBarControl, ABar)),
      FParentBarControl(AParentBarControl),
      FPopupBar(ABar),
      FTemporaryBar(Bar()) {
  FCloseTimer = std::make_unique<TcxTimer>(nullptr);
  FCloseTimer->SetEnabled(false);
  FCloseTimer->SetInterval(kCloseTimerInterval);
  FCloseTimer->SetOnTimer(TNotifyEvent(this, &TdxBarQuickControl::CloseTimerTick));
  if (GOpenQuickControl && GOpenQuickControl != this) GOpenQuickControl->Hide();
  GOpenQuickControl = this;
}

TdxBarQuickControl::~TdxBarQuickControl() {
  if (GOpenQuickControl == this) GOpenQuickControl = nullptr;
  FCloseTimer.reset();
  SetItemLinks(nullptr);
  // The toolbar's own destruction still runs after this and asks its bar (its
  // background, its dock): it must not find the freed one.
  if (FTemporaryBar && Bar() == FTemporaryBar) ReleaseBar();
  if (FTemporaryBar && !FTemporaryBar->ComponentState().Contains(csDestroying)) FTemporaryBar->Free();
}

void TdxBarQuickControl::CreateParams(TCreateParams& Params) {
  TdxBarControl::CreateParams(Params);
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
}

// The painter's floating frame, without a caption.
TRect TdxBarQuickControl::FrameBorders() {
  TdxBarPainter* painter = GetPainter();
  const int w = painter->FloatingFrameWidth(), h = painter->FloatingFrameHeight();
  return TRect{w, h, w, h};
}

TRect TdxBarQuickControl::BarBorders(TdxBarDockingStyle AStyle) {
  return AStyle == dsNone ? FrameBorders() : TdxBarControl::BarBorders(AStyle);
}

void TdxBarQuickControl::GetPopupSize(TSize& Size) {
  CalcSizeForWidth(dsNone, 0, Size);
  const TRect b = FrameBorders();
  Size.cx += b.Left + b.Right;
  Size.cy += b.Top + b.Bottom;
}

// Below the mark, left-aligned to it, inside the work area of the monitor there;
// shown without taking the activation.
void TdxBarQuickControl::ShowAt(const TRect& OwnerBounds) {
  SetClosedByEscape(false);
  HandleNeeded();
  TSize size{};
  GetPopupSize(size);
  const TRect work = GetWorkAreaAtPoint(TPoint{OwnerBounds.Left, OwnerBounds.Bottom});
  int x = OwnerBounds.Left, y = OwnerBounds.Bottom;
  if (x + size.cx > work.Right) x = work.Right - size.cx;
  if (x < work.Left) x = work.Left;
  if (y + size.cy > work.Bottom) y = OwnerBounds.Top - size.cy;
  if (y < work.Top) y = work.Top;
  FOwnerBounds = OwnerBounds;
  SetOwnerBounds(OwnerBounds, FParentBarControl);
  SetDockingStyle(dsNone);
  SetWindowPos(Handle(), HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
  Rebuild();
}

void TdxBarQuickControl::FollowOwner(const TRect& OwnerBounds) {
  FOwnerBounds = OwnerBounds;
  SetOwnerBounds(OwnerBounds, FParentBarControl);
  UpdateShadowBounds();
  if (HandleAllocated()) SendMessageW(Handle(), WM_NCPAINT, 1, 0);
}

void TdxBarQuickControl::Hide() {
  FCloseTimer->SetEnabled(false);
  if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  // Closed: no longer the open pop-up; its opener frees it when its mark goes back to normal.
  if (GOpenQuickControl == this) GOpenQuickControl = nullptr;
  ResetParentMark();
}

void TdxBarQuickControl::CloseUp() {
  TdxBarObjectGuard guard(this);
  TdxBarControl::CloseUp();
  if (guard.Alive() && !ClosedByEscape() && HandleAllocated() && IsWindowVisible(Handle())) Hide();
}

// The press that closed the pop-up over the mark must not open it again.
void TdxBarQuickControl::ResetParentMark() {
  TdxBarControl* parent = FParentBarControl;
  if (!parent || !IsBarControlAlive(parent)) return;
  POINT cursor{};
  if (GetAsyncKeyState(VK_LBUTTON) < 0 && GetCursorPos(&cursor) && IsOnParentMark(cursor))
    parent->IgnoreMouseClick = true;
  parent->SetMarkState(0);
}

bool TdxBarQuickControl::IsOwnChain(TCustomdxBarControl* ABarControl) {
  for (TCustomdxBarControl* bar = ABarControl; bar; bar = bar->ParentBar())
    if (bar == this) return true;
  return false;
}

void TdxBarQuickControl::OtherBarSelected(TCustomdxBarControl* ABarControl) {
  if (!IsOwnChain(ABarControl) && !IsOwnChain(GetActiveBarControl())) FCloseTimer->SetEnabled(true);
}

void TdxBarQuickControl::CloseTimerTick(TObject*) {
  FCloseTimer->SetEnabled(false);
  TdxBarManager* manager = GetBarManager();
  TdxBarItemControl* selected = manager ? manager->SelectedItemControl : nullptr;
  if (!selected || IsOwnChain(selected->Parent())) return;
  try {
    Hide();
  } catch (...) {
    // Closing is best effort: the pop-up goes with its parent's mark anyway.
  }
}

HBRUSH TdxBarQuickControl::GetToolbarBrush() { return GetPainter()->QuickCustomizingBrush(this); }

void TdxBarQuickControl::DrawNonClientArea(HDC DC) {
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  const TRect b = FrameBorders();
  HRGN frame = CreateRectRgn(info.Bounds.Left, info.Bounds.Top, info.Bounds.Right, info.Bounds.Bottom);
  HRGN client = CreateRectRgn(info.Bounds.Left + b.Left, info.Bounds.Top + b.Top, info.Bounds.Right - b.Right,
                              info.Bounds.Bottom - b.Bottom);
  CombineRgn(frame, frame, client, RGN_DIFF);
  DeleteObject(client);
  FillRgn(DC, frame, GetToolbarBrush());
  DeleteObject(frame);
  GetPainter()->DrawFloatingBarBorder(DC, info, info.Bounds);
}

void TdxBarQuickControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCHITTEST: {
      // Neither moved nor sized: every part outside the client is border.
      FHitTested = true;
      POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
      ::ScreenToClient(Handle(), &p);
      const bool inClient = p.x >= 0 && p.y >= 0 && p.x < ClientWidth() && p.y < ClientHeight();
      Message.Result = inClient ? HTCLIENT : HTBORDER;
      return;
    }
    case WM_NCCALCSIZE: {
      if (!Message.LParam) break;
      RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
      const TRect b = FrameBorders();
      r.left += b.Left;
      r.top += b.Top;
      r.right = std::max(r.left, r.right - int(b.Right));
      r.bottom = std::max(r.top, r.bottom - int(b.Bottom));
      Message.Result = 0;
      return;
    }
    case WM_RBUTTONDOWN:
      // No context menu here.
      Message.Result = DefWindowProcW(Handle(), Message.Msg, Message.WParam, Message.LParam);
      return;
    default:
      break;
  }
  TdxBarControl::WndProc(Message);
}

IdxBarQuickControl* dxBarCreateQuickControl(TCustomdxBarControl* AToolbar, TdxBar* ABar) {
  auto* toolbar = dynamic_cast<TdxBarControl*>(AToolbar);
  if (!toolbar || !toolbar->GetBarManager()) return nullptr;
  auto* quick = new TdxBarQuickControl(toolbar, ABar);
  toolbar->FillQuickPopupLinks(quick->ItemLinks());
  if (toolbar->AllowsQuickCustomizing()) toolbar->AddQuickCustomizeItem(quick->ItemLinks());
  return quick;
}

void dxBarRegisterQuickItems() {
  RegisterBarItem(TdxBarQuickCustExtButton::StaticClass(), TdxBarQuickCustExtButtonControl::StaticClass(), false);
  RegisterBarItem(TdxBarQuickCustItem::StaticClass(), TdxBarQuickCustItemControl::StaticClass(), false);
  RegisterBarItem(TdxBarQuickAccessItem::StaticClass(), TdxBarSubItemControl::StaticClass(), false);
}
