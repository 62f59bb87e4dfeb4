// The bar control base: the window behind every toolbar and menu, its layout
// of links, metrics, rebuilding, painting and messages; and the list of what
// its layout shows.
#include <windows.h>

#include <algorithm>

#include "SysUtils.h"
#include "dxBarControl_win.h"
#include "dxBarAccessibility_win.h"
#include "dxBar_internal.h"
#include "dxFading_win.h"

namespace {

bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// Ranges that merely touch do not overlap: 0 to 10 and 10 to 20 compare 10 with 10 and give false.
bool Overlap(int A1, int A2, int B1, int B2) { return std::max(A1, B1) < std::min(A2, B2); }

// Swaps the two axes, and a second call gives the first rectangle back. GetOwnerEdgeRect uses it
// to treat side-by-side bars as stacked ones.
TRect Swapped(const TRect& R) { return TRect{R.Top, R.Left, R.Bottom, R.Right}; }

}  // namespace

// --- TCustomdxBarControlViewInfo -----------------------------------------------------------

void TCustomdxBarControlViewInfo::Clear() {
  FShown.clear();
  FSeparators.clear();
}

void TCustomdxBarControlViewInfo::RemoveShownViewInfo(TdxBarItemControlViewInfo* AViewInfo) {
  std::erase(FShown, AViewInfo);
}

int TCustomdxBarControlViewInfo::IndexOfItemControl(const TdxBarItemControl* AControl) const {
  for (size_t i = 0; i < FShown.size(); ++i)
    if (FShown[i]->Control() == AControl) return int(i);
  return -1;
}

void TCustomdxBarControlViewInfo::AddSeparator(const TRect& R, bool InRow, TdxBarItemControl* AControl) {
  FSeparators.push_back(TdxBarSeparatorRecord{AControl, R, InRow});
}

// The index is not checked: it must come from FindSeparatorOf or lie below the number of
// separators.
void TCustomdxBarControlViewInfo::GetSeparatorInfo(int Index, TRect& R, bool& InRow) const {
  R = FSeparators[size_t(Index)].Rect;
  InRow = FSeparators[size_t(Index)].InRow;
}

bool TCustomdxBarControlViewInfo::FindSeparatorOf(const TdxBarItemControl* AControl, int& Index) const {
  for (size_t i = 0; i < FSeparators.size(); ++i)
    if (FSeparators[i].ItemControl == AControl) {
      Index = int(i);
      return true;
    }
  // Index is set on failure too, so a caller does not go on with an old number.
  Index = -1;
  return false;
}

// --- Construction and destruction ----------------------------------------------------------

TCustomdxBarControl::TCustomdxBarControl(TComponent* AOwner) : TCustomControl(AOwner) {
  FCanvas = std::make_unique<TcxCanvas>(Canvas());
  AddLiveBarControl(this);
  UpdateControlStyle();
  SetColor(clBtnFace);
  FShadow = std::make_unique<TdxBarShadow>(this);
  SetVisible(false);
  SetBounds(100, 100, 50, 30);
  FBackgroundCache = std::make_unique<TBitmap>();
}

// Takes apart the chain of bars and the window while the object is still whole and its virtual
// calls still reach the descendant. The destructor repeats only what may remain.
void TCustomdxBarControl::BeforeDestruction() {
  FState |= bcsBeforeDestruction;
  if (FChildBar && !FChildBar->IsDestroying()) {
    TCustomdxBarControl* child = FChildBar;
    // The pointer is cleared before the child is freed, so the child's own BeforeDestruction no
    // longer finds itself registered here.
    FChildBar = nullptr;
    child->Free();
  }
  if (FParentBar) {
    if (FParentBar->FChildBar == this) FParentBar->FChildBar = nullptr;
    FParentBar = nullptr;
  }
  inherited::BeforeDestruction();
  // The window goes while the descendant's answers are still there: its item
  // controls are told that their parent window goes.
  NotifyDestroyOnce();
  if (HandleAllocated()) DestroyHandle();
}

TCustomdxBarControl::~TCustomdxBarControl() {
  dxBarReleaseAccessibilityHelperOf(this);
  StopMouseTracking(this);
  if (TdxBarManager* manager = GetBarManager()) manager->UntrackBarControl(this);
  NotifyDestroyOnce();
  // From here ViewInfo makes no new object and DestroyWnd leaves out the steps that need the
  // descendant.
  FInDestructor = true;
  // Destroying the window also frees the item controls, through DestroyWnd. Without a window that
  // has to be done directly.
  if (HandleAllocated()) DestroyHandle();
  else DestroyControls();
  if (FItemLinks) {
    // The links may belong to another bar control by now; their back pointer is cleared only if it
    // still names this one.
    if (FItemLinks->BarControl() == this) FItemLinks->SetBarControl(nullptr);
    FItemLinks = nullptr;
  }
  if (TdxBarManager* manager = GetBarManager()) {
    // The manager outlives its bars' controls, so its pointers to this one and to an item control
    // on it are cleared here, or they would dangle.
    if (manager->FocusedBarControl == this) manager->FocusedBarControl = nullptr;
    if (manager->SelectedItemControl && manager->SelectedItemControl->Parent() == this)
      manager->AssignSelectedItemControl(nullptr);
  }
  dxBarForgetActiveBarControl(this);
  RemoveLiveBarControl(this);
  InvalidateObjectLinks(this);
  FShadow.reset();
  FBackgroundCache.reset();
  FViewInfo.reset();
  FActiveCanvas.reset();
  FCanvas.reset();
  FState |= bcsDestroyed;
}

void TCustomdxBarControl::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}

void TCustomdxBarControl::NotifyDestroyOnce() {
  if (FDestroyNotified) return;
  // Set before the call, so a handler that leads back here is not told twice. Both
  // BeforeDestruction and the destructor call this.
  FDestroyNotified = true;
  DoDestroy();
}

TdxBarManager* TCustomdxBarControl::GetBarManager() const { return dynamic_cast<TdxBarManager*>(Owner()); }

TCustomdxBarControlViewInfo* TCustomdxBarControl::ViewInfo() {
  // Made on first need: the class comes from the descendant, whose answers
  // are not there while this constructor runs.
  if (!FViewInfo && !FInDestructor)
    FViewInfo.reset(static_cast<TCustomdxBarControlViewInfo*>(GetViewInfoClass()->Create(this)));
  return FViewInfo.get();
}

void TCustomdxBarControl::SetItemLinks(TdxBarItemLinks* Value) {
  if (FItemLinks == Value) return;
  // The old item controls go while FItemLinks still names their links, since DestroyItemControls
  // walks that field.
  DestroyControls();
  if (FItemLinks && FItemLinks->BarControl() == this) FItemLinks->SetBarControl(nullptr);
  FItemLinks = Value;
  if (FItemLinks) FItemLinks->SetBarControl(this);
  // Without a window no controls are made now; CreateWnd makes them from the links set here.
  if (FItemLinks && HandleAllocated()) CreateControls();
}

void TCustomdxBarControl::SetChildBar(TCustomdxBarControl* Value) {
  if (FChildBar == Value) return;
  FChildBar = Value;
  // The other end of the pair is written directly, not through SetParentBar, so the two setters do
  // not call each other.
  if (Value) Value->FParentBar = this;
}

void TCustomdxBarControl::SetParentBar(TCustomdxBarControl* Value) {
  if (FParentBar == Value) return;
  FParentBar = Value;
  if (Value) Value->FChildBar = this;
}

TdxBarItemControl* TCustomdxBarControl::GetSelectedItemControl() const {
  return FSelectedLink ? FSelectedLink->Control() : nullptr;
}

void TCustomdxBarControl::ShowNoActivate() {
  if (!HandleAllocated()) return;
  // Shown without being activated, so the active window stays active while a menu or toolbar
  // appears.
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  if (TdxBarItemControl* selected = GetSelectedItemControl()) selected->ParentShown(true);
}

bool TCustomdxBarControl::SelectedByMouse() const {
  TdxBarItemControl* control = GetSelectedItemControl();
  return control && control->SelectedByMouse;
}

void TCustomdxBarControl::SetDockingStyle(TdxBarDockingStyle Value) {
  if (FDockingStyle == Value) return;
  FDockingStyle = Value;
  ClearBackgroundCache();
  Perform(CM_FONTCHANGED);
  UpdateAlphaBlend();
}

void TCustomdxBarControl::SetDockControl(TObject* Value) {
  FDockControl = Value;
  UpdateDoubleBuffered();
}

void TCustomdxBarControl::SetOwnerBounds(const TRect& R, TWinControl* AOwnerControl) {
  FOwnerBounds = R;
  FOwnerControl = AOwnerControl;
}

void TCustomdxBarControl::SetViewState(int Value) {
  // While customizing, a new view state is dropped, not kept for later.
  if (FViewState == Value || IsCustomizing()) return;
  FViewState = Value;
}

// --- Answers -------------------------------------------------------------------------------

uint16_t TCustomdxBarControl::GetBehaviourFlags() { return FParentBar ? FParentBar->GetBehaviourFlags() : 0x0013; }

TObject* TCustomdxBarControl::GetFader() { return dxFader(); }

bool TCustomdxBarControl::CanPaintItemControl(TdxBarItemControlViewInfo* AViewInfo) {
  if (IsDestroying() || !AViewInfo || !AViewInfo->Control() || !AViewInfo->Control()->ItemLink()) return false;
  // An item being painted blocks a second one from starting, as both would share the background
  // brush and the painting flag.
  if (!AViewInfo->Control()->CanDraw() || (FState & bcsPaintingItem) || IsUpdateLocked()) return false;
  return ViewInfo()->IndexOfItemControl(AViewInfo->Control()) != -1;
}

bool TCustomdxBarControl::AllowsItemCustomizing() {
  TdxBarManager* manager = GetBarManager();
  return manager && manager->IsDesigning();
}

bool TCustomdxBarControl::IsUpdateLocked() {
  TdxBarManager* manager = GetBarManager();
  return manager && manager->IsUpdateLocked();
}

bool TCustomdxBarControl::IsCustomizing() {
  TdxBarManager* manager = GetBarManager();
  return manager && manager->IsCustomizingOrDesigning();
}

bool TCustomdxBarControl::IsFlatPainted() { return GetPainter()->PaintsFlatItems(); }

bool TCustomdxBarControl::HasShadow() { return GetPainter()->BarControlHasShadow(this); }

bool TCustomdxBarControl::IsShadowVisible() { return HasShadow() && HandleAllocated() && IsWindowVisible(Handle()); }

int TCustomdxBarControl::GetMarkSize() { return HasMark() ? FMarkSize : 0; }

int TCustomdxBarControl::GetBeginGroupOffset(TdxBarItemLink* ALink) {
  // The first shown link gets no gap even when it begins a group: there is nothing before it to be
  // parted from.
  return ALink->BeginGroup() && ALink->GetShownIndex() > 0 ? GetBeginGroupSize() : 0;
}

int TCustomdxBarControl::GetItemTextSize(TdxBarItemControl* AControl) { return AControl->GetTextSize(); }

TFont* TCustomdxBarControl::GetEditFont() {
  TdxBarManager* manager = GetBarManager();
  return manager ? manager->EditFont() : Font();
}

void TCustomdxBarControl::GetItemRect(TdxBarItemControl* AControl, bool, TRect& R) {
  R = AControl ? AControl->ItemRect() : TRect{};
}

HRGN TCustomdxBarControl::CreateItemRegion(TdxBarItemControl* AControl) {
  TRect r;
  GetItemRect(AControl, false, r);
  // The caller owns the region and must delete it, as HitTestInsertion does.
  return CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
}

int TCustomdxBarControl::GetPainterTextSize() { return GetPainter()->MenuReferenceTextSize(); }

// The search goes from this bar's own painter up through the parent bars, then to the manager and
// last to the shared flat painter. A submenu without its own is therefore drawn like the bar it
// opened from.
TdxBarPainter* TCustomdxBarControl::GetPainter() {
  if (FPainter) return FPainter;
  if (FParentBar) return FParentBar->GetPainter();
  TdxBarManager* manager = GetBarManager();
  if (manager && manager->Painter()) return manager->Painter();
  return GetSharedFlatPainter();
}

HBRUSH TCustomdxBarControl::GetToolbarBrush() { return GetPainter()->ToolbarBrush(); }
HBRUSH TCustomdxBarControl::GetToolbarDownedBrush() { return GetPainter()->DownBrush(); }
HBRUSH TCustomdxBarControl::GetToolbarDownedSelectedBrush() { return GetPainter()->DownSelectedBrush(); }
HBRUSH TCustomdxBarControl::GetToolbarSelectedBrush() { return GetPainter()->SelectedBrush(); }
int TCustomdxBarControl::GetPainterOffset() { return GetPainter()->SubMenuTopOffset(); }
int TCustomdxBarControl::GetIconAreaSize() { return GetPainter()->MenuItemHeight(this); }

int TCustomdxBarControl::GetTextSize() {
  TcxCanvas* canvas = GetCanvas();
  // Measuring needs a device context with the font selected, so both are made sure of before the
  // handle is read.
  canvas->Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
  return GetPainter()->EditHeight(canvas->Handle());
}

// True when an edge of this window falls exactly on the facing edge of the owner's rectangle and
// they share more than a corner. Owner {10,0,60,20} and menu {10,20,110,200} meet at 20; with a
// top of 21 they would not.
bool TCustomdxBarControl::IsOwnerAdjacent() {
  if (IsEmptyRect(FOwnerBounds)) return false;
  const TRect c = BoundsRect(), o = FOwnerBounds;
  return ((c.Top == o.Bottom || c.Bottom == o.Top) && Overlap(c.Left, c.Right, o.Left, o.Right)) ||
         ((c.Left == o.Right || c.Right == o.Left) && Overlap(c.Top, c.Bottom, o.Top, o.Bottom));
}

bool TCustomdxBarControl::CanBeActive() {
  if (dxBarApplicationActive() || IsCustomizing()) return true;
  if (!HandleAllocated()) return false;
  // In an inactive application the whole chain of parent windows must be enabled. A modal dialog
  // that has disabled the form keeps its bars from becoming active.
  for (HWND w = Handle(); w; w = GetParent(w))
    if (!IsWindowEnabled(w)) return false;
  return true;
}

void TCustomdxBarControl::SetActive(bool Value) {
  // The hint goes on every call, even when the active state stays as it is.
  if (TdxBarManager* manager = GetBarManager()) manager->HideHint();
  if (Value == FIsActive || !CanBeActive()) {
    // While customizing, deactivating goes through even if the bar is inactive already; other
    // calls that change nothing stop here.
    if (!(IsCustomizing() && !Value)) return;
  }
  SetIsActive(Value);
}

void TCustomdxBarControl::CloseUp() {
  TdxBarObjectGuard guard(this);
  SetActive(false);
  // Deactivating may free this bar, so the parent is read only after the guard has been asked.
  if (!guard.Alive()) return;
  // Closing runs on to the parent bars, except after Escape, which closes just this level.
  if (FParentBar && !FClosedByEscape) FParentBar->CloseUpChain();
}

void TCustomdxBarControl::CloseUpChain() {
  // Deactivating can lead back here, through lost focus for example. The flag ends such a second
  // round, and it is cleared at the end only if the bar still exists.
  if (FState & bcsClosingUp) return;
  FState |= bcsClosingUp;
  TdxBarObjectGuard guard(this);
  TdxBarFinally clear([&] {
    if (guard.Alive()) FState &= uint16_t(~bcsClosingUp);
  });
  CloseUp();
}

void TCustomdxBarControl::CloseByEscape() {
  // Must be set before the chain starts, as CloseUp reads it to decide whether the parent closes
  // too.
  FClosedByEscape = true;
  CloseUpChain();
}

void TCustomdxBarControl::SelectOrCloseByEscape(TdxBarItemControl* AControl) {
  // Without this flag Escape closes the bar; with it the bar stays open and the given control is
  // selected.
  if (!(GetBehaviourFlags() & bcbSelectOnEscape)) {
    CloseByEscape();
    return;
  }
  // The key selects the row, wherever the pointer rests.
  if (AControl) AControl->SelectedByMouse = false;
  SetSelectedControl(AControl);
}

void TCustomdxBarControl::CalcHintPosition(TPoint& P, int Height) {
  // The distance is 20 pixels at 96 DPI and grows with the screen: where ScaleByScreenDPI(96)
  // gives 144 it is 30.
  P.Y += MulDiv(20, ScaleByScreenDPI(96), 96);
  const TRect work = GetMonitorWorkAreaAtPoint(P);
  if (P.Y + Height > work.Bottom && HandleAllocated()) {
    RECT r{};
    GetWindowRect(Handle(), &r);
    // No room below within the monitor's work area, so the hint ends at the window's top edge: a
    // top of 900 and a height of 40 give 860.
    P.Y = r.top - Height;
  }
}

// --- Metrics and layout --------------------------------------------------------------------

void TCustomdxBarControl::CalcMetrics() {
  // The canvas font comes first because GetTextSize measures with it, and the ratio, arrow and
  // icon sizes below build on that result.
  UpdateCanvasFont();
  TdxBarPainter* painter = GetPainter();
  FTextSize = GetTextSize();
  // Never below 1, so small fonts do not shrink what is scaled by it: 20 over a reference of 16
  // gives 1.25, but 12 over 16 gives 1. The cast keeps the division from dropping its fraction.
  FRatio = std::max(double(FTextSize) / GetPainterTextSize(), 1.0);
  // A fifth of the text size but at least 4: 30 gives 6, 15 would give 3 and is raised to 4.
  FMenuArrowHeight = std::max(FTextSize / 5, 4);
  FIconAreaSize = GetIconAreaSize();
  // The edit font's "0" sizes the edit items and the combo arrows.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetEditFont()->Handle());
  SIZE zero{};
  GetTextExtentPoint32W(dc, L"0", 1, &zero);
  // The former font goes back before the context is deleted, so the edit font is not left selected
  // in it.
  SelectObject(dc, old);
  DeleteDC(dc);
  FEditTextSize = painter->EditItemHeight(zero.cy);
  FComboBoxArrowWidth = painter->ComboDropDownButtonWidth(zero.cx);
}

void TCustomdxBarControl::CalcItemsRect() { FItemsRect = ClientRect(); }

void TCustomdxBarControl::CalcItemRects(int Kind, int FirstIndex) {
  // Reset to the full area before the hook below, which can then narrow it without adding to an
  // earlier narrowing.
  FVisibleItemsRect = FItemsRect;
  BeforeCalcItemRects();
  // Each link starts without a place, so one that is hidden or cut off this time does not keep its
  // old rectangle.
  if (FItemLinks)
    for (int i = 0; i < FItemLinks->Count(); ++i) FItemLinks->Links(i)->SetItemRect(TRect{});
  if (Kind == 0 || Kind == 2) {
    CalcLinksLayout();
  } else if (Kind == 1) {
    int lastBottom = 0;
    CalcLinksVertically(FirstIndex, lastBottom);
  }
  AfterCalcItemRects();
}

// Stacks the shown links from FirstIndex downwards until one does not fit. With an area from 0 to
// 50 and rows of 20, two rows are placed, the third would end at 60, and LastBottom stays at 40.
void TCustomdxBarControl::CalcLinksVertically(int FirstIndex, int& LastBottom) {
  const TRect& area = FVisibleItemsRect;
  int top = area.Top;
  LastBottom = top;
  if (!FItemLinks) return;
  bool placed = false;
  for (int i = std::max(FirstIndex, 0); i < FItemLinks->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = FItemLinks->GetShownLink(i);
    TdxBarItemControl* control = link->Control();
    if (!control) continue;
    const int linkTop = top + GetBeginGroupOffset(link);
    TRect r{area.Left, linkTop, area.Right, linkTop + control->FinalHeight()};
    if (r.Bottom > area.Bottom) {
      // A row that may be shown in part is cut at the area's bottom. In a 0 to 50 area the third
      // row of 20 becomes 40 to 50, and LastBottom is 50.
      if (AllowsPartialLastItem(r)) {
        r.Bottom = area.Bottom;
        link->SetItemRect(r);
        LastBottom = area.Bottom;
      } else if (!placed) {
        // Not even the first row fits, so LastBottom names the place where it would have started,
        // its group gap included.
        LastBottom = linkTop;
      }
      return;
    }
    link->SetItemRect(r);
    top = r.Bottom;
    LastBottom = top;
    placed = true;
  }
}

// Finds where a dragged item would land: the link under the point, the direction to compare in,
// and the side of the link. Link stays null when nothing is hit, and BeforeLink is then false.
void TCustomdxBarControl::HitTestInsertion(const TPoint& P, TdxBarItemLink*& Link, bool& Vertical, bool& BeforeLink,
                                           bool& AtSeparator) {
  Link = nullptr;
  Vertical = IsVerticalLayout();
  BeforeLink = false;
  AtSeparator = false;
  if (!FItemLinks) return;
  TRect r;
  for (int i = 0; i < FItemLinks->GetShownLinkCount() && !Link; ++i) {
    TdxBarItemLink* link = FItemLinks->GetShownLink(i);
    TdxBarItemControl* control = link->Control();
    if (!control || !control->IsItemOfOwnManager()) continue;
    HRGN region = CreateItemRegion(control);
    const bool hit = PtInRegion(region, P.X, P.Y);
    // The region belongs to this loop and is released before the result is looked at, so that the
    // continue below cannot leak it.
    DeleteObject(region);
    if (!hit) continue;
    Link = link;
    r = link->ItemRect();
    int separator = -1;
    const bool inItem = P.X >= r.Left && P.X < r.Right && P.Y >= r.Top && P.Y < r.Bottom;
    // A region can be larger than the item itself. A point inside the region but outside the item
    // is matched to the separator before that item, whose rectangle then replaces the item's.
    if (!inItem && ViewInfo()->FindSeparatorOf(control, separator)) {
      AtSeparator = true;
      const int itemTop = r.Top;
      bool inRow = false;
      ViewInfo()->GetSeparatorInfo(separator, r, inRow);
      // A separator above its item lies across the column, so the halves are taken from top to
      // bottom even in a horizontal bar.
      if (P.Y < itemTop) Vertical = true;
    }
  }
  if (!Link) return;
  // The nearer edge decides, and the exact middle counts as after. In an item from 100 to 140, a
  // point at 115 compares 15 with 25 and goes before; 120 compares 20 with 20 and goes after.
  BeforeLink = Vertical ? P.Y - r.Top < r.Bottom - P.Y : P.X - r.Left < r.Right - P.X;
}

// --- Item controls and rebuilding ----------------------------------------------------------

void TCustomdxBarControl::CreateControls() {
  // Creating and destroying shut each other out: a call of either during the other returns without
  // effect, so the links are not changed under a running loop.
  if (FState & (bcsCreatingControls | bcsDestroyingControls)) return;
  FState |= bcsCreatingControls;
  TdxBarFinally clear([this] { FState &= uint16_t(~bcsCreatingControls); });
  CreateItemControls();
}

void TCustomdxBarControl::DestroyControls() {
  if (FState & (bcsCreatingControls | bcsDestroyingControls)) return;
  FState |= bcsDestroyingControls;
  TdxBarFinally clear([this] { FState &= uint16_t(~bcsDestroyingControls); });
  DestroyItemControls();
}

void TCustomdxBarControl::CreateItemControls() {
  if (!FItemLinks) return;
  for (int i = 0; i < FItemLinks->GetVisibleLinkCount(); ++i) FItemLinks->GetVisibleLink(i)->CreateControl();
}

void TCustomdxBarControl::DestroyItemControls() {
  if (!FItemLinks) return;
  // Walks all links and not just the visible ones, since a link may have been hidden after its
  // control was made.
  for (int i = 0; i < FItemLinks->Count(); ++i) FItemLinks->Links(i)->FreeControl();
  // Uses the field and not ViewInfo(), which would make a view info merely to empty it.
  if (FViewInfo) FViewInfo->Clear();
}

bool TCustomdxBarControl::CanRebuild() const {
  if (IsDestroying() || !HandleAllocated()) return false;
  if (FState & (bcsCreatingControls | bcsDestroyingControls | bcsRebuilding)) return false;
  TdxBarManager* manager = GetBarManager();
  return !(manager && manager->IsUpdateLocked());
}

void TCustomdxBarControl::RebuildControls(bool ItemsChanged) {
  if (!CanRebuild()) {
    // A menu that the update lock kept from following its links follows them at the last unlock.
    TdxBarManager* manager = GetBarManager();
    // Limited to bars of kind 2 that have a window and are not being destroyed; for others a
    // rebuild refused here is dropped.
    if (manager && manager->IsUpdateLocked() && GetKind() == 2 && HandleAllocated() && !IsDestroying())
      manager->MarkSubMenuChanged(this);
    return;
  }
  FState |= bcsRebuilding;
  TdxBarObjectGuard guard(this);
  TdxBarFinally clear([&] {
    if (guard.Alive()) FState &= uint16_t(~bcsRebuilding);
  });
  // While customizing, the selected link is taken again by its new control.
  TdxBarItemLink* remembered = nullptr;
  if (IsCustomizing()) {
    remembered = FSelectedLink;
    // Cleared for the length of the rebuild, so nothing in it works with a selection whose control
    // is being freed.
    FSelectedLink = nullptr;
  }
  AfterRebuild(ItemsChanged);
  // The link may have been freed by the rebuild. It is looked up by address among the links first,
  // and its control is read only after it was found.
  if (guard.Alive() && remembered && FItemLinks && FItemLinks->IndexOfLink(remembered) >= 0 && remembered->Control())
    SetSelectedControl(remembered->Control());
}

void TCustomdxBarControl::AfterRebuild(bool ItemsChanged) {
  // Without changed items the base has nothing to do; the controls and links stay as they are.
  if (!ItemsChanged) return;
  DestroyControls();
  CreateControls();
}


bool TCustomdxBarControl::HasItemControl(TdxBarItemControl* AControl) const {
  return AControl && FItemLinks && FItemLinks->HasItemControl(AControl);
}

TdxBarItemControl* TCustomdxBarControl::ItemControlAtPos(const TPoint& P) {
  if (IsCustomizing() && !AllowsItemCustomizing()) return nullptr;
  TCustomdxBarControlViewInfo* info = ViewInfo();
  for (int i = 0; i < info->GetItemControlCount(); ++i) {
    const TRect& r = info->GetItemControlViewInfo(i)->Bounds();
    if (P.X >= r.Left && P.X < r.Right && P.Y >= r.Top && P.Y < r.Bottom) {
      TdxBarItemControl* control = info->GetItemControlViewInfo(i)->Control();
      // The first control whose bounds hold the point settles the matter: if hit tests ignore it
      // while customizing, the answer is null and no later control is tried.
      return IsCustomizing() && control->IgnoredByHitTest() ? nullptr : control;
    }
  }
  return nullptr;
}

// --- Container items -----------------------------------------------------------------------

void TCustomdxBarControl::ExpandContainerItems() {
  // Expanding again first gives back what the last expansion took: a container's
  // own link, out of the collection meanwhile, would be lost.
  if (!FExpandedLinks.empty()) CollapseContainerItems();
  if (!FItemLinks) return;
  // The count is read anew on each round because expanding adds links to this same collection.
  for (int i = 0; i < FItemLinks->Count(); ++i) {
    TdxBarItemLink* link = FItemLinks->Links(i);
    auto* container = dynamic_cast<IdxBarContainerExpansion*>(link->Item());
    if (!container || !link->Visible()) continue;
    auto data = std::make_unique<TdxBarContainerLinkData>(link->Item(), link, i);
    const bool replaces = container->InsertExpandedLinks(FItemLinks, i, data->ExpandedItems());
    const int inserted = data->ExpandedItems()->Count();
    // Recorded before the link leaves the collection, as the collapse needs this record to bring
    // it back.
    FExpandedLinks.push_back(std::move(data));
    if (replaces) {
      // The container's own link leaves the links until the collapse.
      link->SetCollection(nullptr);
      // Steps over the new rows. A container at 2 with 3 rows leaves them at 2 to 4 once its link
      // is out; i becomes 4 and the loop goes on at 5. With no rows, i steps back and the link
      // that moved up is visited.
      i += inserted - 1;
    } else {
      // Here the container's link stays in front of its rows, so one more place is skipped: from 2
      // with 3 rows the loop goes on at 6. Either way, the rows themselves are not expanded in
      // this pass.
      i += inserted;
    }
  }
}

void TCustomdxBarControl::CollapseContainerItems() {
  // The records are taken out of the field first, so a call that comes back here meanwhile finds
  // nothing to collapse twice.
  auto records = std::move(FExpandedLinks);
  FExpandedLinks.clear();
  for (auto& record : records)
    if (auto* container = dynamic_cast<IdxBarContainerExpansion*>(record->Item()))
      container->MarkExpandedListForClearing();
  // Undone from last to first, because each index was noted with the earlier expansions in place.
  // In a, C1, b, C2 with 3 rows for C1, C2 is noted at 5; it returns there, and drops to 3 when C1
  // collapses.
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    TdxBarContainerLinkData& record = **it;
    if (auto* container = dynamic_cast<IdxBarContainerExpansion*>(record.Item()))
      container->RemoveExpandedLinks(FItemLinks, record.ExpandedItems());
    TdxBarItemLink* link = record.ItemLink();
    // A link without a collection is one the expansion took out. A container link that stayed
    // among its rows needs no return.
    if (FItemLinks && link->Collection() == nullptr) {
      link->SetCollection(FItemLinks);
      link->SetIndex(std::min(record.ItemIndex(), FItemLinks->Count() - 1));
      link->TakePendingRecentIndex();
    }
  }
}

// --- Painting ------------------------------------------------------------------------------

TcxCanvas* TCustomdxBarControl::GetCanvas() {
  if (HandleAllocated()) {
    if (FActiveCanvas) {
      FActiveCanvas.reset();
      UpdateCanvasFont();
    }
    return FCanvas.get();
  }
  if (!FActiveCanvas) {
    // Lets sizes be measured before there is a window. It is kept for further calls until a window
    // exists.
    FActiveCanvas = std::make_unique<TcxScreenCanvas>();
    FActiveCanvas->Font()->Assign(Font());
  }
  return FActiveCanvas.get();
}

void TCustomdxBarControl::UpdateCanvasFont() {
  // Setting the font can lead back here through GetCanvas; the flag ends the inner call.
  if (FState & bcsUpdatingCanvasFont) return;
  FState |= bcsUpdatingCanvasFont;
  TdxBarFinally clear([this] { FState &= uint16_t(~bcsUpdatingCanvasFont); });
  TcxCanvas* canvas = GetCanvas();
  canvas->Font()->Assign(Font());
  // Turned a quarter clockwise: the text of a rotated toolbar runs downwards.
  if (IsRotated()) canvas->SetFontAngle(-90);
}

void TCustomdxBarControl::UpdateControlStyle() {
  TControlStyle style = ControlStyle();
  // The VCL would otherwise capture the mouse on each press, while this class follows the mouse
  // itself.
  style.Exclude(csCaptureMouse);
  TdxBarManager* manager = GetBarManager();
  if ((manager && manager->GetEffectiveStyle() != bmsStandard) || IsCustomizing()) style.Include(csDoubleClicks);
  else style.Exclude(csDoubleClicks);
  SetControlStyle(style);
}

void TCustomdxBarControl::UpdateDoubleBuffered() {
  TdxBarManager* manager = GetBarManager();
  const bool dimmed = manager && manager->IsOtherManagerCustomizing();
  SetDoubleBuffered(HasCustomBackground() || dimmed || GetPainter()->BarNeedsDoubleBuffer());
}

void TCustomdxBarControl::ClearBackgroundCache() {
  // A bitmap of size 0 by 0 stands for an empty cache; the object itself stays for the next use.
  if (FBackgroundCache) FBackgroundCache->SetSize(0, 0);
}

void TCustomdxBarControl::FillBackgroundPart(HDC DC, const TRect& R) { FillRect(DC, AsRect(R), GetToolbarBrush()); }

void TCustomdxBarControl::Paint() {}

void TCustomdxBarControl::PaintItemControls() {
  TCustomdxBarControlViewInfo* info = ViewInfo();
  TcxCanvas* canvas = GetCanvas();
  for (int i = 0; i < info->GetItemControlCount(); ++i) {
    TdxBarItemControlViewInfo* itemInfo = info->GetItemControlViewInfo(i);
    if (CanPaintItemControl(itemInfo)) PaintItemControl(canvas, itemInfo->Control());
    // Later background fills leave the items alone.
    canvas->ExcludeClipRectangle(itemInfo->Bounds());
  }
}

void TCustomdxBarControl::PaintItemControl(TcxCanvas* ACanvas, TdxBarItemControl* AControl) {
  // CanPaintItemControl refuses further items while this flag stands. The guard clears flag and
  // brush together, even if drawing throws, so no brush handle is left over from an earlier item.
  FState |= bcsPaintingItem;
  TdxBarFinally clear([this] {
    FState &= uint16_t(~bcsPaintingItem);
    FBackgroundBrush = nullptr;
  });
  FBackgroundBrush = GetToolbarBrush();
  DrawItemControl(AControl, ACanvas, AControl->ItemRect());
}

void TCustomdxBarControl::DrawItemControl(TdxBarItemControl* AControl, TcxCanvas* ACanvas, const TRect& R) {
  // Only the clip region is kept here: the item's drawing saves and restores
  // the objects it selects inside it, and a second saved state of the whole
  // DC, restored by reselecting every object, was a large part of a repaint.
  const HDC dc = ACanvas->Handle();
  {
    const TdxBarClipScope clip(dc);
    ACanvas->IntersectClipRectangle(AControl->ViewInfo()->Bounds());
    AControl->Draw(ACanvas, R, GetItemDrawFlags());
  }
  // Drawn after the clip scope has ended, so the item's bounds no longer cut off the frame.
  if (IsCustomizing()) DrawCustomizingFrame(AControl, dc, R);
}

// While customizing, the design controller's primary selection is framed
// twice in the window text colour, a further selected link with two dotted frames.
void TCustomdxBarControl::DrawCustomizingFrame(TdxBarItemControl* AControl, HDC DC, const TRect& R) {
  TdxBarItemLink* link = AControl->ItemLink();
  TdxBarDesignController* controller = GetBarDesignController();
  if (!link || !controller) return;
  if (controller->IsPrimarySelection(link)) DrawDoubleFrameRect(DC, R, COLOR_WINDOWTEXT);
  else if (link->IsSelected()) DrawDoubleFocusRect(DC, R);
}

void TCustomdxBarControl::DrawNonClient(HDC DC, HRGN Region, int Flag, HBRUSH Brush) {
  HRGN saved = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn gives 1 only when a clip region was set. Without one, the guard selects null, which
  // removes the clipping again in place of restoring an empty region.
  const bool hadClip = GetClipRgn(DC, saved) == 1;
  TdxBarFinally restore([&] {
    SelectClipRgn(DC, hadClip ? saved : nullptr);
    DeleteObject(saved);
  });
  ExtSelectClipRgn(DC, Region, RGN_AND);
  RECT w{};
  GetWindowRect(Handle(), &w);
  // The window's rectangle is moved to start at 0,0, since non-client drawing counts from the
  // window's corner.
  DrawNonClientWithPainter(DC, TRect{0, 0, w.right - w.left, w.bottom - w.top}, Flag, clNone, Brush);
}

void TCustomdxBarControl::WMNCPaint(TMessage& Message) {
  if (!HasNonClientArea()) {
    inherited::WndProc(Message);
    return;
  }
  // The message carries the update region in WParam. The context is released by the guard on any
  // way out, also when the inherited handler or the painting throws.
  HDC dc = GetNonClientDC(reinterpret_cast<HRGN>(Message.WParam));
  TdxBarFinally release([&] {
    ReleaseNonClientDC(dc);
    ++FNonClientReleases;
  });
  inherited::WndProc(Message);
  ++FNonClientPaints;
  PaintNonClient(dc);
}

// --- Window --------------------------------------------------------------------------------

void TCustomdxBarControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Without this class style, Windows sends no double-click messages to the window, just two plain
  // presses.
  Params.WindowClass.style |= CS_DBLCLKS;
}

void TCustomdxBarControl::CreateWnd() {
  inherited::CreateWnd();
  {
    // The creation measures and makes the controls below: a font change heard
    // now needs no rebuild of its own.
    FState |= bcsCreatingWindow;
    TdxBarFinally created([this] { FState &= uint16_t(~bcsCreatingWindow); });
    UpdateFont();
  }
  // The metrics come before the controls, so item controls that ask for sizes while being made
  // find the current ones.
  CalcMetrics();
  CreateControls();
  UpdateAlphaBlend();
}

void TCustomdxBarControl::DestroyWnd() {
  // In the destructor the descendant's answers are gone; BeforeDestruction
  // took the window down while they were there.
  if (!FInDestructor) {
    // The mark goes and the item controls are told while the window still exists; after the
    // inherited call there would be no handle for them to work with.
    SetMarkState(0);
    if (FItemLinks)
      for (int i = 0; i < FItemLinks->GetVisibleLinkCount(); ++i)
        if (TdxBarItemControl* control = FItemLinks->GetVisibleLink(i)->Control()) control->ParentWindowDestroyed();
  }
  // Windows may give an old handle value to a new window, which would then wrongly count as having
  // had its repaint posted.
  FCtlColorPosted.clear();
  inherited::DestroyWnd();
  DestroyControls();
}

void TCustomdxBarControl::Resize() { inherited::Resize(); }

void TCustomdxBarControl::WindowPosChanged(TMessage& Message) {
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  // With both flags set, nothing moved or changed size and the shadow keeps its bounds. A message
  // without a position record is treated as a move.
  if (!pos || (pos->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE)) UpdateShadowBounds();
  if (IsShadowVisible()) FShadow->SetPartsVisible(true);
  ClearBackgroundCache();
}

// Follows the parent pointers from the given bar upwards. A bar is not its own parent, and null
// gives false.
bool TCustomdxBarControl::IsParentOf(const TCustomdxBarControl* ABarControl) const {
  for (const TCustomdxBarControl* c = ABarControl ? ABarControl->ParentBar() : nullptr; c; c = c->ParentBar())
    if (c == this) return true;
  return false;
}

void TCustomdxBarControl::RefreshShadow() {
  if (FShadow) FShadow->RebuildParts();
}

void TCustomdxBarControl::UpdateShadowBounds() {
  const bool reaches = IsOwnerAdjacent() && GetPainter()->BarControlShadowReachesParent(this);
  // The owner's bounds are passed on only if the two windows touch and the painter lets the shadow
  // reach over; otherwise the shadow belongs to this window alone.
  FShadow->SetBounds(reaches ? FOwnerBounds : TRect{}, BoundsRect());
}

// Finds the one-pixel strip where this window meets its owner, shortened by a pixel at each end.
// Owner {10,0,60,20} and menu {10,20,110,200} give {1,0,49,1} in the menu's coordinates. The
// result is empty when they do not touch.
void TCustomdxBarControl::GetOwnerEdgeRect(bool Outside, TRect& R) {
  R = TRect{};
  if (IsEmptyRect(FOwnerBounds) || !IsOwnerAdjacent()) return;
  const TRect bounds = BoundsRect();
  TRect control{0, 0, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top};
  TRect owner{FOwnerBounds.Left - bounds.Left, FOwnerBounds.Top - bounds.Top, FOwnerBounds.Right - bounds.Left,
              FOwnerBounds.Bottom - bounds.Top};
  const bool horizontal = control.Top == owner.Bottom || control.Bottom == owner.Top;
  // Side by side, the axes are swapped so that the steps below serve both cases; the result is
  // swapped back at the end.
  if (!horizontal) {
    control = Swapped(control);
    owner = Swapped(owner);
  }
  const bool ownerAbove = control.Top == owner.Bottom;
  const int row = ownerAbove ? control.Top : control.Bottom - 1;
  const int shift = Outside ? (ownerAbove ? -1 : 1) : 0;
  R = TRect{std::max(control.Left, owner.Left) + 1, row + shift, std::min(control.Right, owner.Right) - 1,
            row + shift + 1};
  if (!horizontal) R = Swapped(R);
  // The outer strip lies on the owner's side and is given in the coordinates of BoundsRect: in the
  // same case {1,-1,49,0} becomes {11,19,59,20}.
  if (Outside) R = TRect{R.Left + Left(), R.Top + Top(), R.Right + Left(), R.Bottom + Top()};
}

void TCustomdxBarControl::WndProc(TMessage& Message) {
  if (HandleMouseMessage(Message)) return;
  switch (Message.Msg) {
    case WM_KEYDOWN:
      WMKeyDown(Message);
      return;
    case WM_MOUSELEAVE:
      WMMouseLeave();
      return;
    case WM_SETFOCUS:
      // An edit's editor hands the focus on itself as it closes.
      if (TdxBarItemControl* selected = GetSelectedItemControl(); !selected || !selected->IsWindowed()) {
        RestoreFocus();
        return;
      }
      break;
    case WM_CAPTURECHANGED:
      inherited::WndProc(Message);
      if (FDragDown)
        if (TdxBarManager* manager = GetBarManager(); manager && !manager->IsDragging()) {
          manager->SetDraggingItem(nullptr);
          manager->SetDraggingItemLink(nullptr);
        }
      // Losing the capture ends any press under way, so a later release cannot count as a click on
      // the old control.
      FDragDown = false;
      FClickedControl = nullptr;
      return;
    case WM_KILLFOCUS:
      inherited::WndProc(Message);
      // WParam names the window that takes the focus. Null means none of this thread's windows
      // does, as when the user switches to another program, and open menus close.
      if (Message.WParam == 0 && IsActive()) CloseUpChain();
      return;
    case WM_NCACTIVATE: {
      // Read before WParam is overwritten below, or a deactivation could no longer be told from an
      // activation.
      const bool activating = Message.WParam != 0;
      Message.WParam = 1;  // always drawn active
      inherited::WndProc(Message);
      if (activating && !IsCustomizing() && HandleAllocated())
        if (HWND parent = GetParent(Handle())) SendMessageW(parent, WM_NCACTIVATE, 1, 0);
      return;
    }
    case WM_MOUSEACTIVATE:
      // A click neither activates the window nor is lost: the mouse message still arrives and the
      // form keeps its activation.
      Message.Result = MA_NOACTIVATE;
      return;
    case WM_ERASEBKGND:
      // Tells Windows that the background is done, so it is not wiped before each paint and the
      // bar does not flicker.
      Message.Result = 1;
      return;
    case WM_PAINT:
      if (IsDestroying()) {
        // An update region left in place would make Windows send WM_PAINT again and again until
        // the window is gone.
        ValidateRect(Handle(), nullptr);
        Message.Result = 0;
        return;
      }
      break;
    case WM_NCPAINT:
      WMNCPaint(Message);
      return;
    case WM_PRINT:
      inherited::WndProc(Message);
      PaintNonClient(reinterpret_cast<HDC>(Message.WParam));
      return;
    case WM_PRINTCLIENT:
      PaintWindow(reinterpret_cast<HDC>(Message.WParam));
      Message.Result = 0;
      return;
    case WM_COMMAND: {
      inherited::WndProc(Message);
      // An edit's change that nobody took goes back to the edit, never to
      // this window itself.
      const HWND from = reinterpret_cast<HWND>(Message.LParam);
      // The test against this window's own handle and IsChild keep the message from being sent
      // back here, where it would go round without end.
      if (Message.Result == 0 && HIWORD(Message.WParam) == EN_CHANGE && from && from != Handle() &&
          IsChild(Handle(), from))
        SendMessageW(from, WM_COMMAND, Message.WParam, Message.LParam);
      return;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      const HWND inner = reinterpret_cast<HWND>(Message.LParam);
      if (!inner || !IsChild(Handle(), inner)) break;
      HDC dc = reinterpret_cast<HDC>(Message.WParam);
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      SetTextColor(dc, COLORREF(ColorToRGB(GetPainter()->ItemTextColor(false, IsFlatPainted()))));
      // A system brush, shared and not to be deleted, so handing it out on each message leaks
      // nothing.
      Message.Result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      if (WantsCtlColorPost() && std::find(FCtlColorPosted.begin(), FCtlColorPosted.end(), inner) ==
                                     FCtlColorPosted.end()) {
        // Remembered so that each inner window gets this message once. The repaint asks for the
        // colour again, and posting on every request would go on for ever.
        FCtlColorPosted.push_back(inner);
        PostMessageW(inner, CXM_BUFFEREDREPAINT, 0, 0);
      }
      return;
    }
    case WM_SETCURSOR:
      if (LOWORD(Message.LParam) == HTCLIENT) {
        ::SetCursor(GetCursorHandle(Cursor()));
        // A result of 1 ends the handling, so no other window sets its own cursor over this one.
        // Outside the client area the default handling stays.
        Message.Result = 1;
        return;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      // The inherited handler takes over the new position first, as the shadow is then laid out
      // from BoundsRect.
      inherited::WndProc(Message);
      if (!IsDestroying()) WindowPosChanged(Message);
      return;
    case CXM_BARREBUILD:
      Rebuild();
      return;
    default:
      break;
  }
  inherited::WndProc(Message);
}
