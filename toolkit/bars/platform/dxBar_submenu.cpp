// The sub-menu control: the pop-up window of every drop-down menu, its place
// on the work area, its scroll arrows and keys, its painting and its closing.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>

#include "dxBarSubMenu_win.h"
#include "dxBarAccessibility_win.h"
#include "dxBar_internal.h"

// --- Placement -----------------------------------------------------------------------------

TdxBarMenuPlacement dxBarPlaceMenu(const TRect& WorkArea, int Left, int Top, int W, int H, int OwnerItemWidth,
                                   int OwnerItemHeight, bool CutsWidthToWorkArea) {
  // The owner item's sizes choose the case. A width means the menu opens beside an item whose
  // right edge is at Left; a height means it drops below an item whose bottom edge is at Top; with
  // both zero it opens at a bare point. Each overflow of the work area is then handled by
  // flipping, sliding or cutting, and the flips are reported so that the opening animation can
  // grow the same way.
  TdxBarMenuPlacement result;
  const int right = WorkArea.Right, bottom = WorkArea.Bottom;
  // 1. Right overflow.
  if (Left + W > right) {
    // Without an owner width, a menu dropped below an item slides back to the right edge. A menu
    // opened at a point flips to the point's left if it fits there, and slides otherwise.
    if (OwnerItemWidth == 0) {
      if (OwnerItemHeight != 0 || Left - W < WorkArea.Left) {
        Left = right - W;
      } else {
        Left -= W;
        result.FlipsLeft = true;
      }
    } else if (right - Left < Left - OwnerItemWidth - WorkArea.Left) {
      // The flip skips over the owner item. In a work area from 0 to 1000 with Left 900, W 200 and
      // an owner 150 wide, the 100 pixels on the right lose to 750 on the left, so Left becomes
      // 550 and the menu ends at 750, the item's left edge.
      Left = Left - OwnerItemWidth - W;
      result.FlipsLeft = true;
    }
  }
  // 2. Left overflow.
  if (Left < WorkArea.Left && OwnerItemWidth == 0) Left = WorkArea.Left;
  // 3. Clamps.
  if (Left + W > right) Left = right - W;
  // Runs after the clamp to the right, so a menu wider than the work area keeps its left edge in
  // view and loses its right end.
  if (Left < WorkArea.Left) Left = WorkArea.Left;
  if (CutsWidthToWorkArea && Left + W > right) W = right - Left;
  // 4. Bottom overflow.
  if (Top + H > bottom) {
    // A drop-down goes to the side of its item with more room. With a bottom of 800, Top 700, H
    // 300 and an item 20 high, 100 pixels below lose to 680 above: Top becomes 380 and the menu
    // ends at 680, the item's top edge.
    if (OwnerItemHeight != 0) {
      if (bottom - Top < Top - OwnerItemHeight - WorkArea.Top) {
        Top = Top - OwnerItemHeight - H;
        result.FlipsUp = true;
      } else {
        // Below has at least as much room, so the menu stays and is cut; rows that no longer fit
        // are reached by scrolling.
        H = bottom - Top;
      }
    } else if (OwnerItemWidth != 0) {
      // A menu beside its item slides up until it ends on the bottom edge, and this counts as no
      // flip.
      Top = bottom - H;
    } else if (Top - H < WorkArea.Top) {
      Top = bottom - H;
    } else {
      // Opened at a point with enough room above it: the menu ends where it would have begun.
      Top -= H;
      result.FlipsUp = true;
    }
  }
  // 5. Top overflow.
  if (Top < WorkArea.Top) {
    if (result.FlipsUp && OwnerItemHeight != 0) {
      // A menu flipped above its item gives up height at the top, so its bottom edge stays on the
      // item. With Top -120 and H 600 in a work area starting at 0, it becomes Top 0 and H 480,
      // still ending at 480.
      H -= WorkArea.Top - Top;
      Top = WorkArea.Top;
    } else {
      // In the other cases no edge has to stay put, so the menu moves down whole and is cut only
      // if it is higher than the work area.
      Top = WorkArea.Top;
      H = std::min(H, bottom - Top);
    }
  }
  result.Bounds = TRect{Left, Top, Left + W, Top + H};
  return result;
}

namespace {

// Null in either hook stands for the built-in behaviour. Both are shared by all menus of the
// process.
TdxBarWorkAreaFunc GWorkAreaFunc = nullptr;
TdxBarRandomFunc GRandomFunc = nullptr;

// Right and bottom edges are outside, so two rectangles that share an edge can't both claim a
// point, and an empty rectangle contains none.
bool PointIn(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}
bool IsEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// The runtime's linear congruential source, seeded once from the clock.
int DefaultRandom(int Range) {
  // The seed wraps at 32 bits by design of the unsigned type. The product with Range is taken in
  // 64 bits and its upper half kept, which scales the seed to 0 through Range - 1: a seed of
  // 0x80000000 with Range 100 gives 50.
  static uint32_t seed = GetTickCount();
  seed = seed * 0x08088405u + 1;
  return int((uint64_t(seed) * uint32_t(Range)) >> 32);
}

}  // namespace

// Hands back the former hook so that a caller can put it back afterwards; passing null returns to
// the monitor's own work area.
TdxBarWorkAreaFunc SetdxBarMenuWorkAreaFunc(TdxBarWorkAreaFunc Func) {
  TdxBarWorkAreaFunc previous = GWorkAreaFunc;
  GWorkAreaFunc = Func;
  return previous;
}

TRect dxBarMenuWorkArea(const TPoint& P) { return GWorkAreaFunc ? GWorkAreaFunc(P) : GetMonitorWorkAreaAtPoint(P); }

// The hook is asked just for the random animation, with a range of 100, and its answer goes
// straight into dxBarAnimationOfDraw().
TdxBarRandomFunc SetdxBarMenuRandomFunc(TdxBarRandomFunc Func) {
  TdxBarRandomFunc previous = GRandomFunc;
  GRandomFunc = Func;
  return previous;
}

// Splits a draw from 0 to 99 nearly evenly: 0 to 32 unfolds, 33 to 65 slides and 66 to 99 fades.
TdxBarMenuAnimations dxBarAnimationOfDraw(int Value) {
  if (Value < 33) return maUnfold;
  if (Value < 66) return maSlide;
  return maFade;
}

// --- The sub-menu control ------------------------------------------------------------------

void TdxBarSubMenuControlViewInfo::RebuildList() {
  // Builds the list of rows to paint from the rectangles already stored in the links, so the item
  // rectangles must be calculated before this runs; CalcLayout() keeps that order.
  Clear();
  auto* menu = static_cast<TdxBarSubMenuControl*>(DescribedControl());
  TdxBarItemLinks* links = menu->ItemLinks();
  if (!links) return;
  const TRect visible = menu->VisibleItemsRect();
  // The first row index is -1 for a moment while the window is being created, hence the lower
  // limit of 0.
  for (int i = std::max(menu->FirstRowIndex(), 0); i < links->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = links->GetShownLink(i);
    TdxBarItemControl* control = link->Control();
    if (!control || IsEmpty(link->ItemRect())) continue;
    TRect r = link->ItemRect();
    // The last row may reach past the visible area; it is trimmed here, and dropped if nothing of
    // it remains.
    r.Bottom = std::min(r.Bottom, visible.Bottom);
    if (IsEmpty(r)) continue;
    control->ViewInfo()->SetBounds(r);
    control->CalcParts();
    AddShownViewInfo(control->ViewInfo());
    // The same offset that reserved the room for a group line decides whether there is one, so
    // layout and separators can't disagree.
    if (menu->GetBeginGroupOffset(link) > 0)
      AddSeparator(menu->GetPainter()->SubMenuBeginGroupRect(r, false), false, control);
  }
}

TdxBarSubMenuControl::TdxBarSubMenuControl(TComponent* AOwner) : TCustomdxBarControl(AOwner) { SetWidth(0); }

// The animation thread works on this menu and must have stopped before the object goes. Both calls
// do nothing if DestroyWnd() has already done the work.
TdxBarSubMenuControl::~TdxBarSubMenuControl() {
  StopAnimation(false);
  KillScrollTimer();
}

void TdxBarSubMenuControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // The style is replaced, not extended, so the window has no system frame. Its border and detach
  // caption are made by WM_NCCALCSIZE and PaintNonClient() instead.
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle |= WS_EX_TOPMOST;
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC | CS_SAVEBITS;
  // For a pop-up window this is its owner: Windows keeps the menu above that window and destroys
  // the menu along with it.
  Params.WndParent = HostWindow ? HostWindow : ManagerFormWindow();
}

// The order matters. The anchor is noted before Place() moves the window, metrics are ready before
// the size is asked for, and the animation starts last because it records the final bounds and the
// flips.
void TdxBarSubMenuControl::CreateWnd() {
  BuildNonRecentBrush();
  inherited::CreateWnd();
  FAnchorLeft = Left();
  FAnchorTop = Top();
  SetActive(true);
  SetRecentLimit();
  CalcMetrics();
  // An index no row can have makes SetFirstRowIndex(0) see a change; with 0 already there it would
  // return early.
  FFirstRowIndex = -1;
  SetFirstRowIndex(0);
  Place();
  if (AnimateOpening) StartAnimation();
  PlayMenuSound(0);
}

// Undoes CreateWnd(): timers and thread stop first, while the handle they use still exists, then
// the open child menu closes, and the brush goes after the window that painted with it.
void TdxBarSubMenuControl::DestroyWnd() {
  StopAnimation(false);
  KillScrollTimer();
  KillExpandTimer();
  if (ChildBar() && !ChildBar()->IsDestroying()) ChildBar()->Hide();
  // Reopening in place to show every row is no closing: the chain stays as it is.
  if (!FReexpanding) {
    if (IsActive()) SetActive(false);
    dxBarForgetActiveBarControl(this);
    // The close-up handler is foreign code and may free this menu; in that case no member may be
    // touched any more.
    TdxBarObjectGuard guard(this);
    if (CloseUpHandler) CloseUpHandler(this);
    if (!guard.Alive()) return;
  }
  DestroyControls();
  inherited::DestroyWnd();
  DeleteNonRecentBrush();
}

// Hiding frees the menu, so callers must not use it afterwards unless a guard says it is alive. A
// call during destruction is ignored, which stops a second Free().
void TdxBarSubMenuControl::Hide() {
  if (IsDestroying()) return;
  FState |= bcsClosingUp;
  Free();
}

// Closing the chain above, or the child menu when there is no parent, can already free this menu;
// the guard keeps Hide() from running on a dead object.
void TdxBarSubMenuControl::CloseUp() {
  TdxBarObjectGuard guard(this);
  if (ParentBar()) {
    inherited::CloseUp();
  } else if (ChildBar()) {
    ChildBar()->Hide();
  }
  if (guard.Alive()) Hide();
  DispatchPendingPaintMessages();
}

// The answer comes from the top of the chain: each menu passes the question to its parent. One
// without a living parent answers no.
bool TdxBarSubMenuControl::IsPopupToolbarChain() {
  // A menu going with its form may outlive the bar it opened from.
  TCustomdxBarControl* parent = ParentBar();
  return parent && IsBarControlAlive(parent) && parent->IsPopupToolbarChain();
}

bool TdxBarSubMenuControl::IsCustomizing() {
  // Menus of a pop-up toolbar are ruled out first, and next those whose opening sub-item is being
  // edited in the items editor. The rest follow the base class.
  if (IsPopupToolbarChain()) return false;
  // The opener is asked only while its bar still holds it: the menu may outlive it.
  auto* opener = reinterpret_cast<TdxBarItemControl*>(OpenerSubItem);
  TCustomdxBarControl* parent = ParentBar();
  if (opener && parent && IsBarControlAlive(parent) && parent->HasItemControl(opener))
    if (auto* item = dynamic_cast<TdxBarSubItem*>(opener->Item()); item && item->InSubMenuItemsEditor) return false;
  return TCustomdxBarControl::IsCustomizing();
}

// Takes over the parent's flags, then clears 0x0040 and 0x0200 and sets 0x0002 and 0x0010 whatever
// the parent says. A parent with 0x0241 leaves 0x0001, which becomes 0x0013.
uint16_t TdxBarSubMenuControl::GetBehaviourFlags() {
  uint16_t flags = ParentBar() ? ParentBar()->GetBehaviourFlags() : 0x0013;
  flags &= uint16_t(~(0x0040 | 0x0200));
  return uint16_t(flags | 0x0002 | 0x0010);
}

// A menu opened at a point has no owner item, so both sizes are 0. Its sub-menus do have one and
// therefore ask their parent. WndProc() uses this to let right clicks pick rows.
bool TdxBarSubMenuControl::IsContextMenuChain() {
  if (OwnerItemWidth == 0 && OwnerItemHeight == 0) return true;
  auto* parent = dynamic_cast<TdxBarSubMenuControl*>(ParentBar());
  return parent && parent->IsContextMenuChain();
}

// --- Metrics -------------------------------------------------------------------------------

int TdxBarSubMenuControl::SideBandWidth() {
  // The band exists only if the owner of the links implements IdxBarSubMenuOwner; a menu without
  // links, or with another owner, gets a width of 0.
  auto* owner = ItemLinks() ? dynamic_cast<IdxBarSubMenuOwner*>(ItemLinks()->GetLinksOwner()) : nullptr;
  return owner ? owner->SubMenuBarSize() : 0;
}

// As wide as the text is high, as the painter adjusts that size for the icon column.
int TdxBarSubMenuControl::CheckColumnWidth() {
  // The painter changes the width in place through the reference parameter. Outside the quick
  // customizing pop-up there is no such column.
  if (!IsQuickCustomizingPopup()) return 0;
  int width = TextSize();
  GetPainter()->AdjustMenuItemHeight(width);
  return width;
}

int TdxBarSubMenuControl::DetachCaptionHeight() {
  TcxCanvas* canvas = GetCanvas();
  // Makes sure the font is selected into the canvas before its handle is used for measuring. The
  // height returned is that of the font and doesn't depend on the two letters.
  canvas->Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
  SIZE size{};
  GetTextExtentPoint32W(canvas->Handle(), L"Qq", 2, &size);
  return dxBarDetachCaptionHeight(size.cy);
}

// The frame around the client area, with the detach caption added at the top on request.
// WM_NCCALCSIZE, GetNaturalSize() and PaintNonClient() must use the same margins, or rows would be
// cut or gaps left.
TRect TdxBarSubMenuControl::GetMargins(bool WithDetachCaption) {
  const int b = GetPainter()->SubMenuOuterBorder();
  TRect r{b, b, b, b};
  if (WithDetachCaption && ShowsDetachCaption()) r.Top += GetPainter()->SubMenuTearOffAreaSize(DetachCaptionHeight());
  return r;
}

// The pop-up menu's own picture wins over the one shared through the manager. An empty bitmap
// counts as none, so callers need test just for null.
TBitmap* TdxBarSubMenuControl::BackgroundPicture() {
  TComponent* owner = ItemLinks() ? ItemLinks()->GetLinksOwner() : nullptr;
  if (auto* popup = dynamic_cast<TdxBarCustomPopupMenu*>(owner); popup && !popup->BackgroundBitmap()->Empty())
    return popup->BackgroundBitmap();
  TdxBarManager* manager = GetBarManager();
  TBitmap* shared = manager ? manager->Backgrounds()->SubMenu() : nullptr;
  return shared && !shared->Empty() ? shared : nullptr;
}

// Gathers what the painter needs for measuring as well as for drawing. GetItemsMargins() calls
// this method, so nothing here may ask for the items margins, or the two would call each other
// without end.
void TdxBarSubMenuControl::FillPaintInfo(TdxBarControlPaintInfo& Info) {
  // Stays all zero while there is no window, so the bounds are then empty rather than undefined.
  RECT w{};
  if (HandleAllocated()) GetWindowRect(Handle(), &w);
  Info.DockingStyle = dsNone;
  Info.Menu = true;
  Info.Bounds = TRect{0, 0, w.right - w.left, w.bottom - w.top};
  Info.ClientRect = ClientRect();
  TdxBarManager* manager = GetBarManager();
  Info.ManagerBarBitmap = manager ? manager->Backgrounds()->SubMenu() : nullptr;
  if (Info.ManagerBarBitmap && Info.ManagerBarBitmap->Empty()) Info.ManagerBarBitmap = nullptr;
  Info.BackgroundBitmap = BackgroundPicture();
  Info.HasBackgroundImage = Info.BackgroundBitmap != nullptr;
  Info.ToolbarBrush = GetToolbarBrush();
  Info.PaintingNonRecentRow = FPaintingNonRecent;
  Info.SelectedBrush = GetToolbarSelectedBrush();
  Info.DownSelectedBrush = GetToolbarDownedSelectedBrush();
  Info.MarkSize = GetPainter()->MarkSize();
  Info.SideBandWidth = SideBandWidth();
  Info.IconColumnWidth = IconAreaSize();
  Info.CheckColumnWidth = CheckColumnWidth();
  Info.TearOffHeight = ShowsDetachCaption() ? DetachCaptionHeight() : 0;
  Info.TearOffActive = FDetachCaptionHot;
  Info.TextSize = TextSize();
  Info.OwnerLinkRect = OwnerLinkRect(TPoint{w.left, w.top}, Info.Bounds);
}

// Where this menu touches the toolbar button that dropped it down: the shared
// edge, in the menu's window coordinates, less a pixel at each end so that the
// border's corners stay closed.
TRect TdxBarSubMenuControl::OwnerLinkRect(const TPoint& WindowOrigin, const TRect& Bounds) {
  auto* opener = reinterpret_cast<TdxBarItemControl*>(OpenerSubItem);
  TCustomdxBarControl* parent = ParentBar();
  if (!opener || !parent || parent->GetKind() == 2 || !parent->HandleAllocated() || !parent->HasItemControl(opener))
    return TRect{};
  const TRect item = opener->ItemRect();
  const TPoint topLeft = parent->ClientToScreen(TPoint{item.Left, item.Top});
  // Both rectangles are brought to the menu's window origin: the item goes from its bar's client
  // area to the screen and from there into the menu.
  TRect owner{topLeft.X - WindowOrigin.X, topLeft.Y - WindowOrigin.Y, 0, 0};
  owner.Right = owner.Left + item.Right - item.Left;
  owner.Bottom = owner.Top + item.Bottom - item.Top;
  // Grown by one so that an owner beside the menu meets its border pixels.
  TRect link{std::max(owner.Left - 1, Bounds.Left), std::max(owner.Top - 1, Bounds.Top),
             std::min(owner.Right + 1, Bounds.Right), std::min(owner.Bottom + 1, Bounds.Bottom)};
  // Growing by one pixel bridges touching edges but no gap: even a single free pixel between item
  // and menu leaves nothing here.
  if (link.Right <= link.Left || link.Bottom <= link.Top) return TRect{};
  // One pixel high means the item lies above or below. A menu at (100, 50) under a button spanning
  // 100 to 160 and ending at 50 gives a link from 0 to 61 in x and 0 to 1 in y, shortened here to
  // 1 through 59.
  if (link.Bottom - link.Top == 1) {
    link.Left = std::max(link.Left, owner.Left + 1);
    link.Right = std::min(link.Right, owner.Right - 1);
  } else if (link.Right - link.Left == 1) {
    link.Top = std::max(link.Top, owner.Top + 1);
    link.Bottom = std::min(link.Bottom, owner.Bottom - 1);
  } else {
    return TRect{};  // overlapping, not touching: no shared edge
  }
  return link.Right > link.Left && link.Bottom > link.Top ? link : TRect{};
}

TRect TdxBarSubMenuControl::GetItemsMargins() {
  // The side band is added to the painter's left margin, so the rows begin to its right and
  // DrawAll() finds the band's room just left of the items rectangle.
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  TRect r = GetPainter()->SubMenuClientMargins(info);
  r.Left += info.SideBandWidth;
  return r;
}

void TdxBarSubMenuControl::CalcMetrics() {
  inherited::CalcMetrics();
  int height = 0, width = 0;
  GetPainter()->CalcMenuArrowMetrics(GetCanvas()->Handle(), TextSize(), width, height);
  FMenuArrowWidth = width;
  FMenuArrowHeight = height;
  FMarkSize = GetPainter()->MarkSize();
}

void TdxBarSubMenuControl::CalcItemsRect() {
  // The expand mark takes its strip off the bottom, below the rows. The lower limits keep the
  // rectangle from turning inside out when the client area is smaller than its margins.
  const TRect m = GetItemsMargins();
  const int mark = HasMark() ? GetPainter()->MarkSize() : 0;
  FItemsRect = TRect{m.Left, m.Top, std::max<int>(m.Left, ClientWidth() - m.Right),
                     std::max<int>(m.Top, ClientHeight() - m.Bottom - mark)};
}

// Large menus double the size, and rows with descriptions take two and a half times: 20 becomes 40
// or 50.
int TdxBarSubMenuControl::GetItemTextSize(TdxBarItemControl* AControl) {
  const int size = TCustomdxBarControl::GetItemTextSize(AControl);
  TdxBarItemLinks* links = AControl->ItemLink() ? AControl->ItemLink()->GetLinks() : nullptr;
  if (!links || links->GetMenuItemSize() != misLarge) return size;
  return links->ShowDescriptions() ? int(Round(size * 2.5)) : 2 * size;
}

// The row at the top of the menu gets no group line, even if it begins a group. With a first row
// index of 3, row 3 has no offset and row 4 may have one, so scrolling changes the total height.
int TdxBarSubMenuControl::GetBeginGroupOffset(TdxBarItemLink* ALink) {
  if (!ALink->BeginGroup()) return 0;
  const int shown = ALink->GetShownIndex();
  if (shown <= 0 || shown <= FFirstRowIndex) return 0;
  return GetBeginGroupSize();
}

// Widest row by summed heights, counted from the first shown row and not from the first link.
// MarkRecentRuns() goes first because the loop reads StartsRecentRun, which adds a pixel where the
// painter frames such runs.
TSize TdxBarSubMenuControl::GetContentSize() {
  TSize size{0, 0};
  TdxBarItemLinks* links = ItemLinks();
  if (!links) return size;
  MarkRecentRuns();
  const bool framesRuns = GetPainter()->SubMenuFramesRecentGroups();
  for (int i = std::max(FFirstRowIndex, 0); i < links->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = links->GetShownLink(i);
    TdxBarItemControl* control = link->Control();
    if (!control) continue;
    size.cx = std::max<int>(size.cx, control->FinalWidth());
    size.cy += GetBeginGroupOffset(link) + control->FinalHeight() + (control->StartsRecentRun && framesRuns ? 1 : 0);
  }
  return size;
}

// The size of the whole window with frame. An empty menu still gets a width of 100 and the height
// of a text row; that test comes before the mark is added, so a mark alone doesn't pass for
// content.
TSize TdxBarSubMenuControl::GetNaturalSize() {
  TSize size = GetContentSize();
  if (size.cx == 0) size.cx = 100;
  if (size.cy <= 2) size.cy += TextSize();
  if (HasMark()) size.cy += GetPainter()->MarkSize();
  const TRect items = GetItemsMargins(), frame = GetMargins(true);
  size.cx += items.Left + items.Right + frame.Left + frame.Right;
  size.cy += items.Top + items.Bottom + frame.Top + frame.Bottom;
  return size;
}

// --- Placement -----------------------------------------------------------------------------

void TdxBarSubMenuControl::Place() {
  // SetBounds() can lead back here through the window's messages, hence the flag. The finaliser
  // clears it on each way out, including the early return below.
  if (FPlacing || !HandleAllocated()) return;
  FPlacing = true;
  TdxBarFinally clear([this] { FPlacing = false; });
  TRect extra{};
  // A rectangle supplied by the parent bar is used as it stands, without flips or fitting to the
  // work area.
  if (ParentBar() && ParentBar()->GetExtraScreenRect(extra)) {
    FPlacement = TdxBarMenuPlacement{extra, false, false};
    SetBounds(extra.Left, extra.Top, extra.Right - extra.Left, extra.Bottom - extra.Top);
    return;
  }
  const TSize natural = GetNaturalSize();
  // The current corner picks the monitor, so the window must stand at its anchor when this runs;
  // AfterRebuild() moves it back there first.
  const TRect work = dxBarMenuWorkArea(TPoint{Left(), Top()});
  FPlacement = dxBarPlaceMenu(work, Left(), Top(), natural.cx, natural.cy, OwnerItemWidth, OwnerItemHeight,
                              CutsWidthToWorkArea());
  TSize requested{};
  // A requested size is placed again from the same corner, not from where the first pass ended.
  if (GetRequestedSize(requested)) {
    const TdxBarMenuPlacement first = FPlacement;
    FPlacement = dxBarPlaceMenu(work, Left(), Top(), requested.cx, requested.cy, OwnerItemWidth, OwnerItemHeight,
                                CutsWidthToWorkArea());
    FPlacement.FlipsLeft = FPlacement.FlipsLeft != first.FlipsLeft;
    FPlacement.FlipsUp = FPlacement.FlipsUp != first.FlipsUp;
  }
  const TRect& b = FPlacement.Bounds;
  SetBounds(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
}

// --- Showing and the animation -------------------------------------------------------------

void TdxBarSubMenuControl::ShowAnimated() {
  // Settles how the menu opens before it has a window: HandleNeeded() runs CreateWnd(), which
  // reads AnimateOpening and the chosen animation, so both must be final by then.
  SetClosedByEscape(false);
  // The handler may still fill the menu, or free it, so it runs before links are counted and under
  // a guard. Reopening in place skips it, just as DestroyWnd() skips the close-up handler.
  if (PopupHandler && !FReexpanding) {
    TdxBarObjectGuard guard(this);
    PopupHandler(this);
    if (!guard.Alive()) return;
  }
  TdxBarManager* manager = GetBarManager();
  // The manager of the toolbar at the root of the chain, if it has one, takes precedence over the
  // menu's own.
  if (TCustomdxBarControl* root = GetOwnerToolbarControl(this))
    if (root->GetBarManager()) manager = root->GetBarManager();
  FOpeningAnimation = manager ? manager->MenuAnimations() : maNone;
  if (FOpeningAnimation == maRandom)
    FOpeningAnimation = dxBarAnimationOfDraw(GRandomFunc ? GRandomFunc(100) : DefaultRandom(100));
  // AnimateOpening stands for the animations run by the thread. Fading is left to
  // ShowMenuWindow(), and a menu without visible links, or one opened while customizing or
  // designing, appears at once.
  AnimateOpening = AnimateOpening && FOpeningAnimation != maNone && FOpeningAnimation != maFade && ItemLinks() &&
                   ItemLinks()->GetVisibleLinkCount() > 0 && !(manager && manager->IsCustomizingOrDesigning());
  HandleNeeded();
  ShowMenuWindow();
}

void TdxBarSubMenuControl::ShowMenuWindow() {
  if (!HandleAllocated()) return;
  using TAnimateWindow = BOOL(WINAPI*)(HWND, DWORD, DWORD);
  // The function is looked up at run time and may be null; a fading menu is then shown the plain
  // way.
  auto animate = reinterpret_cast<TAnimateWindow>(reinterpret_cast<void*>(dxBarAnimateWindowProc()));
  if (FOpeningAnimation == maFade && animate) {
    DispatchPendingPaintMessages();
    animate(Handle(), 150, AW_BLEND);
  } else {
    // With a thread running, the window isn't shown here, since it would flash up at full size
    // before the first frame.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (AnimateOpening ? 0 : SWP_SHOWWINDOW));
    DispatchPendingPaintMessages();
  }
}

// Needs the window at its final place, because the record is read from the live window and the
// placement's flips give the direction of growth.
void TdxBarSubMenuControl::StartAnimation() {
  TdxBarAnimationRecord record;
  record.Kind = FOpeningAnimation;
  record.GrowsLeft = FPlacement.FlipsLeft;
  record.GrowsUp = FPlacement.FlipsUp;
  RECT window{}, client{};
  GetWindowRect(Handle(), &window);
  ::GetClientRect(Handle(), &client);
  record.FinalLeft = window.left;
  record.FinalTop = window.top;
  record.FinalClientWidth = client.right;
  record.FinalClientHeight = client.bottom;
  // Frame thickness is the difference between window and client size. It stays the same while the
  // client area grows, so a frame's client size can be turned into a window size.
  record.FrameExtraWidth = (window.right - window.left) - client.right;
  record.FrameExtraHeight = (window.bottom - window.top) - client.bottom;
  FFinalBounds = TRect{window.left, window.top, window.right, window.bottom};
  dxBarSetUpAnimation(record);
  // Nothing to animate: clearing the flag makes ShowMenuWindow() show the window itself, as
  // otherwise it would stay hidden.
  if (dxBarAnimationFrameCount(record) <= 0) {
    AnimateOpening = false;
    return;
  }
  auto* thread = new TdxBarAnimationThread(this, record);
  // Set before the thread starts, so that Paint() and RepaintItemControl() already hold back when
  // the first frame comes.
  FRunningAnimation = thread;
  thread->SetOnTerminate(TNotifyEvent(this, &TdxBarSubMenuControl::AnimationTerminated));
  thread->Start();
}

// Just drops the pointer, which lets normal painting go on. The thread frees itself, so deleting
// it here would free it twice.
void TdxBarSubMenuControl::AnimationTerminated(TObject*) { FRunningAnimation = nullptr; }

void TdxBarSubMenuControl::StopAnimation(bool ShowFinalFrame) {
  TdxBarAnimationThread* thread = FRunningAnimation;
  if (!thread) return;
  // Cleared before anything else, so a call that comes back here during the wait finds no thread
  // and returns.
  FRunningAnimation = nullptr;
  thread->SetOnTerminate(TNotifyEvent());
  thread->ShowFinalFrame = ShowFinalFrame;
  if (thread->FramesDone) return;  // it ends and frees itself
  // Has to come before Terminate(): a thread that freed itself on ending would leave WaitFor() and
  // delete with a dead object.
  thread->SetFreeOnTerminate(false);
  thread->Terminate();
  thread->WaitFor();
  delete thread;
  if (ShowFinalFrame && HandleAllocated()) {
    AnimateOpening = false;
    const TRect& b = FFinalBounds;
    // Jumps to the end state. The window may still be hidden or partly grown, and SWP_FRAMECHANGED
    // has Windows calculate the frame anew for the full size.
    SetWindowPos(Handle(), nullptr, b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    Invalidate();
  }
}

// --- Scrolling -----------------------------------------------------------------------------

void TdxBarSubMenuControl::SetFirstRowIndex(int Index) {
  // Limited at 0 but not at the last row: callers must stop in time, as ScrollTick() does by
  // moving down just while the bottom arrow is shown.
  Index = std::max(Index, 0);
  if (Index == FFirstRowIndex) return;
  FFirstRowIndex = Index;
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
}

bool TdxBarSubMenuControl::BottomArrowShown() {
  TdxBarItemLinks* links = ItemLinks();
  // Compares the height of the remaining rows with the items rectangle, which must be up to date.
  // Rows that fit exactly need no arrow: 200 in 200 gives false, 201 gives true.
  if (!links || !HandleAllocated()) return false;
  // The rows from the first shown one need more height than the items rectangle has.
  int height = 0;
  for (int i = std::max(FFirstRowIndex, 0); i < links->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = links->GetShownLink(i);
    if (!link->Control()) continue;
    height += GetBeginGroupOffset(link) + link->Control()->FinalHeight();
  }
  const TRect items = TRect{FItemsRect};
  return height > items.Bottom - items.Top;
}

TRect TdxBarSubMenuControl::TopArrowRect() { return GetPainter()->ScrollButtonRect(TRect{FItemsRect}, TextSize(), true); }

TRect TdxBarSubMenuControl::BottomArrowRect() {
  return GetPainter()->ScrollButtonRect(TRect{FItemsRect}, TextSize(), false);
}

// A row cut off at the bottom is kept if some of it shows above the arrow button; one that starts
// at or below the button's top would be hidden by it.
bool TdxBarSubMenuControl::AllowsPartialLastItem(const TRect& R) { return R.Top < BottomArrowRect().Top; }

void TdxBarSubMenuControl::BeforeCalcItemRects() {}

void TdxBarSubMenuControl::CalcLayout() {
  // Each step feeds the next: the items rectangle bounds the row rectangles, and the view info is
  // built from those.
  CalcItemsRect();
  CalcItemRects(1, std::max(FFirstRowIndex, 0));
  CalcViewInfo();
}

// A hidden arrow has no hit area, although its rectangle can still be calculated; the rows there
// then take the mouse.
bool TdxBarSubMenuControl::PointOverArrow(const TPoint& P, bool Top) {
  if (Top) return TopArrowShown() && PointIn(TopArrowRect(), P);
  return BottomArrowShown() && PointIn(BottomArrowRect(), P);
}

TPoint TdxBarSubMenuControl::CursorInClient() {
  POINT p{};
  GetCursorPos(&p);
  if (HandleAllocated()) ::ScreenToClient(Handle(), &p);
  return TPoint{p.x, p.y};
}

void TdxBarSubMenuControl::HitTestInsertion(const TPoint& P, TdxBarItemLink*& Link, bool& Vertical,
                                            bool& BeforeLink, bool& AtSeparator) {
  // Scroll arrows and the expand mark lie over or beside rows but are no place to drop an item, so
  // they answer with no link.
  if (PointOverArrow(P, true) || PointOverArrow(P, false) || (HasMark() && PointIn(MarkRect(), P))) {
    Link = nullptr;
    Vertical = IsVerticalLayout();
    BeforeLink = AtSeparator = false;
    return;
  }
  inherited::HitTestInsertion(P, Link, Vertical, BeforeLink, AtSeparator);
}

bool TdxBarSubMenuControl::AllowsItemCustomizing() {
  if (inherited::AllowsItemCustomizing()) return true;
  TdxBarItemLinks* links = ItemLinks();
  TComponent* owner = links ? links->GetLinksOwner() : nullptr;
  if (auto* subItem = dynamic_cast<TdxBarSubItem*>(owner)) return subItem->AllowCustomizing;
  return dynamic_cast<TdxBarCustomPopupMenu*>(owner) != nullptr;
}

// The message is sent, not posted, so MouseMoveOn() has finished when it returns. A running scroll
// timer then tells that the point lay on an arrow, and the caller is told to stop.
void TdxBarSubMenuControl::SimulateMouseMove(int X, int Y, bool& Continue) {
  if (!HandleAllocated()) return;
  TdxBarObjectGuard guard(this);
  SendMessageW(Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(X, Y));
  if (guard.Alive() && FScrollTimer) Continue = false;
}

// The flag mirrors the window's timer. It is cleared even if the handle is gone, since the timer
// ends with its window.
void TdxBarSubMenuControl::KillScrollTimer() {
  if (!FScrollTimer) return;
  FScrollTimer = false;
  if (HandleAllocated()) KillTimer(Handle(), dxBarScrollTimerId);
}

// Moves one row for each tick while the real cursor rests on an arrow. Once that arrow has gone or
// the pointer has left it, the timer stops and the row now under the pointer gets a mouse move.
void TdxBarSubMenuControl::ScrollTick() {
  const TPoint p = CursorInClient();
  if (PointOverArrow(p, true)) {
    SetFirstRowIndex(FFirstRowIndex - 1);
  } else if (PointOverArrow(p, false)) {
    SetFirstRowIndex(FFirstRowIndex + 1);
  } else {
    KillScrollTimer();
    // The pointer may not have moved at all. An impossible last position makes the move that
    // follows count as a new one.
    FLastMousePos = TPoint{-1, -1};
    // A dragged item's loop reads the moves from the queue and holds what lies
    // under the pointer; a move sent to this window would pass it by, leaving
    // the drop target on the arrow that has gone.
    TdxBarManager* manager = GetBarManager();
    if (HWND form = manager && manager->IsDragging() ? ManagerFormWindow() : nullptr) {
      POINT c{};
      GetCursorPos(&c);
      ::ScreenToClient(form, &c);
      PostMessageW(form, WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
    } else if (HandleAllocated()) {
      SendMessageW(Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.X, p.Y));
    }
  }
}

// Null if the manager's owner isn't a window control or has no handle yet; callers have to allow
// for that.
HWND TdxBarSubMenuControl::ManagerFormWindow() {
  auto* form = dynamic_cast<TWinControl*>(GetBarManager() ? GetBarManager()->Owner() : nullptr);
  return form && form->HandleAllocated() ? form->Handle() : nullptr;
}

void TdxBarSubMenuControl::MakeItemControlVisible(TdxBarItemControl* AControl) {
  TdxBarItemLinks* links = ItemLinks();
  if (!AControl || !links || !HandleAllocated()) return;
  const int index = AControl->ItemLink()->GetShownIndex();
  if (index < 0) return;
  const int last = links->GetShownLinkCount() - 1;
  // Rows differ in height, so the first row index moves one step at a time and the layout is
  // calculated again after each. The counter bounds the loop in case no position satisfies both
  // tests.
  for (int guard = 0; guard <= last + 1; ++guard) {
    CalcLayout();
    const TRect r = AControl->ItemLink()->ItemRect();
    // The top arrow covers the row at the first index, so that row counts as hidden too. With the
    // arrow shown, first index 4 and wanted row 4, the test 4 < 5 scrolls back to 3.
    const bool before = index < FFirstRowIndex + (TopArrowShown() ? 1 : 0);
    // Tested only if the row isn't hidden at the top, so the two directions can't both apply in
    // one pass.
    const bool after = !before && (IsEmpty(r) || (BottomArrowShown() && r.Bottom > BottomArrowRect().Top));
    if (before && FFirstRowIndex > 0) {
      FFirstRowIndex -= 1;
    } else if (after && FFirstRowIndex < last) {
      FFirstRowIndex += 1;
    } else {
      break;
    }
  }
  CalcLayout();
  InvalidateRect(Handle(), nullptr, FALSE);
}

// --- Keys and the mouse --------------------------------------------------------------------

void TdxBarSubMenuControl::DoKeyDown(uint16_t& Key) {
  // A key ends the opening animation at once, so that it acts on the finished menu.
  StopAnimation(true);
  if (Key != VK_ESCAPE) {
    inherited::DoKeyDown(Key);
    return;
  }
  Key = 0;
  TCustomdxBarControl* parent = ParentBar();
  TdxBarItemControl* opener = parent ? parent->GetSelectedItemControl() : nullptr;
  // Set before the menu closes, because closing may free it.
  SetClosedByEscape(true);
  if (!opener) {
    Hide();
    return;
  }
  TdxBarObjectGuard parentAlive(parent);
  // Deactivating the opener can take this menu down, so no member of it is used from here on; the
  // parent is checked as well before its flag is changed.
  opener->Deactivate(true);
  if (parentAlive.Alive()) parent->IsDowned = false;
}

void TdxBarSubMenuControl::MouseLeaveControl() {
  // DrawArrows() hands the cursor position to the painter, so arrows have to be painted again when
  // the pointer leaves.
  if (BottomArrowShown() || TopArrowShown()) InvalidateRect(Handle(), nullptr, FALSE);
  inherited::MouseLeaveControl();
}

void TdxBarSubMenuControl::MouseMoveOn(TShiftState Shift, int X, int Y) {
  // The pointer is offered in turn to the detach caption, the expand mark, the scroll arrows and
  // last the rows. Each step may run foreign code that closes the menu, hence a guard around each.
  if (FRunningAnimation) {
    TdxBarObjectGuard guard(this);
    StopAnimation(true);
    if (!guard.Alive()) return;
  }
  const TPoint p{X, Y};
  if (ShowsDetachCaption()) {
    TdxBarObjectGuard guard(this);
    SetDetachCaptionHot(PointIn(DetachCaptionRect(), p));
    if (!guard.Alive()) return;
    if (FDetachCaptionHot) return;
  }
  // State 2 is set by a click on the mark and must outlast pointer moves; the other two states
  // just follow whether the pointer is on it.
  if (HasMark() && FMarkState != 2) {
    TdxBarObjectGuard guard(this);
    SetMarkState(PointIn(MarkRect(), p) ? 1 : 0);
    if (!guard.Alive()) return;
  }
  // The pointer inside this menu keeps the row that opened it selected.
  if (TCustomdxBarControl* parent = ParentBar()) {
    TdxBarItemControl* opener = reinterpret_cast<TdxBarItemControl*>(OpenerSubItem);
    if (opener && parent->GetSelectedItemControl() != opener && parent->HasItemControl(opener)) {
      TdxBarObjectGuard guard(this);
      parent->SelectItemControlByMouse(opener);
      if (!guard.Alive()) return;
    }
  }
  if (PointOverArrow(p, true) || PointOverArrow(p, false)) {
    POINT screen{};
    GetCursorPos(&screen);
    // Windows can send a move without any motion. Comparing the screen position with the one that
    // last started the timer keeps such a message from starting it again.
    if (!FScrollTimer && (screen.x != FLastScrollPos.X || screen.y != FLastScrollPos.Y)) {
      FLastScrollPos = TPoint{screen.x, screen.y};
      SetSelectedControl(nullptr);
      FScrollTimer = true;
      SetTimer(Handle(), dxBarScrollTimerId, GetScrollInterval(), nullptr);
    }
    return;
  }
  // The pointer has left the arrow for a row: scrolling ends, and the forgotten last position
  // makes sure this move is handled in full.
  if (FScrollTimer) {
    KillScrollTimer();
    FLastMousePos = TPoint{-1, -1};
  }
  // Read before the inherited handler, which may store the new position.
  const TPoint before = FLastMousePos;
  TdxBarObjectGuard guard(this);
  inherited::MouseMoveOn(Shift, X, Y);
  if (!guard.Alive() || (before.X == X && before.Y == Y)) return;
  // A hint on show goes as soon as the pointer moves on.
  TdxBarManager* manager = GetBarManager();
  if (manager && dxBarHintShown()) manager->HideHint();
}

void TdxBarSubMenuControl::MouseDownOn(TMouseButton Button, TShiftState Shift, int X, int Y, bool InClient) {
  // The pointer rests on a scroll arrow, so a left press must not reach the row beneath it.
  if (Button == mbLeft && FScrollTimer) return;
  TdxBarObjectGuard guard(this);
  StopAnimation(true);
  if (!guard.Alive()) return;
  if (Button == mbLeft && FDetachCaptionHot && PointIn(DetachCaptionRect(), TPoint{X, Y})) {
    DetachDrag();
    return;
  }
  if (Button == mbLeft && InClient && HasMark() && PointIn(MarkRect(), TPoint{X, Y})) {
    // A mark already hot is pressed and the click that follows is to be ignored. An idle one just
    // becomes hot and takes the selection away from the rows.
    if (FMarkState != 0) {
      IgnoreMouseClick = true;
      SetMarkState(2);
    } else {
      SetSelectedControl(nullptr);
      SetMarkState(1);
    }
    return;
  }
  inherited::MouseDownOn(Button, Shift, X, Y, InClient);
}

void TdxBarSubMenuControl::SetSelectedControl(TdxBarItemControl* AControl) {
  // Each change of selection starts the expand delay afresh, as long as the mark is idle.
  if (FMarkState == 0 && HandleAllocated()) {
    KillExpandTimer();
    if (CanStartExpandTimer()) StartExpandTimer(dxBarHotMarkTimerId, dxBarExpandDelay);
  }
  // Rows chosen with the mouse are left where they are; scrolling them would move the menu under
  // the pointer. Other selections, such as by key, are brought into view.
  if (AControl && !AControl->SelectedByMouse && HandleAllocated()) MakeItemControlVisible(AControl);
  inherited::SetSelectedControl(AControl);
}

void TdxBarSubMenuControl::AfterRebuild(bool ItemsChanged) {
  inherited::AfterRebuild(ItemsChanged);
  if (!HandleAllocated()) return;
  SetRecentLimit();
  // Noted before the window is moved, so that a menu still hidden isn't shown by a rebuild.
  const bool visible = IsWindowVisible(Handle());
  // Back to the corner first asked for, so Place() decides afresh. Starting from an already
  // flipped position would apply the owner's offset a second time.
  SetBounds(FAnchorLeft, FAnchorTop, Width(), Height());
  Place();
  // With fewer rows the menu may be scrolled further than needed. Rows come back at the top until
  // the rows would overflow at the bottom, and the step that caused this is undone.
  while (TopArrowShown() && !BottomArrowShown() && FFirstRowIndex > 0) {
    --FFirstRowIndex;
    if (BottomArrowShown()) {
      ++FFirstRowIndex;
      break;
    }
  }
  if (visible) ShowMenuWindow();
  CalcLayout();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void TdxBarSubMenuControl::CreateItemControls() {
  // Container items are replaced by their rows before controls are made for them. While
  // customizing, the containers themselves must stay to be edited.
  if (!IsCustomizing()) ExpandContainerItems();
  inherited::CreateItemControls();
}

// The reverse order of CreateItemControls(): controls go before the expanded rows they belong to
// are collapsed.
void TdxBarSubMenuControl::DestroyItemControls() {
  inherited::DestroyItemControls();
  if (!IsCustomizing()) CollapseContainerItems();
}

// The parent bar's font, else the pop-up menu's, else the manager's.
void TdxBarSubMenuControl::UpdateFont() {
  TFont* font = nullptr;
  TdxBarManager* manager = GetBarManager();
  TComponent* owner = ItemLinks() ? ItemLinks()->GetLinksOwner() : nullptr;
  if (TCustomdxBarControl* parent = ParentBar()) font = parent->Font();
  else if (auto* menu = dynamic_cast<TdxBarCustomPopupMenu*>(owner)) font = menu->Font();
  else if (manager) font = manager->Font();
  // The menu keeps its own font object and takes over the settings. The metrics must follow, as
  // the arrow size is derived from the text size.
  if (font) Font()->Assign(font);
  CalcMetrics();
}

TFont* TdxBarSubMenuControl::GetEditFont() {
  if (TCustomdxBarControl* parent = ParentBar()) return parent->GetEditFont();
  TComponent* owner = ItemLinks() ? ItemLinks()->GetLinksOwner() : nullptr;
  // Unlike in UpdateFont(), the pop-up menu's font counts here only if the menu is set to use its
  // own.
  if (auto* menu = dynamic_cast<TdxBarCustomPopupMenu*>(owner); menu && menu->UseOwnFont()) return menu->EditFont();
  return inherited::GetEditFont();
}

// --- Focus, tracking and the context menu --------------------------------------------------

void TdxBarSubMenuControl::RestoreFocus() {
  // The host window may have been destroyed while the menu was open, so its handle is tested
  // first.
  if (HostWindow && IsWindow(HostWindow)) ::SetFocus(HostWindow);
  else TCustomdxBarControl::RestoreFocus();
}

TRect TdxBarSubMenuControl::MouseTrackingArea() {
  TRect r = TCustomdxBarControl::MouseTrackingArea();
  // An empty area must stay empty: widened by a border of 3, a rectangle of no size would become 6
  // by 6 and catch the mouse.
  if (IsEmpty(r)) return r;
  const TRect m = GetMargins(false);
  return TRect{r.Left - m.Left, r.Top - m.Top, r.Right + m.Right, r.Bottom + m.Bottom};
}

// Each menu hands the value up, so it reaches the bar at the root; a menu without a parent drops
// it.
void TdxBarSubMenuControl::NotifyOwner(TObject* Value) {
  if (TCustomdxBarControl* parent = ParentBar()) parent->NotifyOwner(Value);
}

// While customizing, an empty menu offers the customizing pop-up of the row
// that opened it; outside customizing a row's pop-up holds what the chain puts in it.
void TdxBarSubMenuControl::ShowContextMenu(const TPoint& P) {
  TdxBarManager* manager = GetBarManager();
  TdxBarDesignController* controller = GetBarDesignController();
  if (!manager || !controller) return;
  TdxBarItemControl* control = ItemControlAtPos(P);
  if (IsCustomizing() || manager->IsDesigning() || !control || !control->ItemLink()) {
    TCustomdxBarControl* parent = ParentBar();
    if (parent && ItemLinks() && ItemLinks()->GetVisibleLinkCount() == 0) {
      // Without a selected row in the parent no pop-up appears, and the base class isn't asked
      // either.
      if (TdxBarItemControl* selection = parent->GetCustomizingSelection())
        controller->ShowCustomizingPopup(parent, selection->ItemLink());
      return;
    }
    TCustomdxBarControl::ShowContextMenu(P);
    return;
  }
  controller->ShowOwnerPopup(this);
}

// --- Window messages -----------------------------------------------------------------------

void TdxBarSubMenuControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // Claims the arrow, Tab and other keys, which dialog handling would otherwise use to move
      // the focus.
      Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
      return;
    case WM_MOUSEACTIVATE:
      // A click must not activate the menu, or the form beneath would lose its activation.
      Message.Result = MA_NOACTIVATE;
      return;
    case WM_NCCALCSIZE: {
      inherited::WndProc(Message);
      if (!Message.LParam) return;
      // With WParam zero LParam points to a plain RECT, otherwise to a structure that begins with
      // one, so this cast reaches the window rectangle in both forms.
      RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
      const TRect m = GetMargins(true);
      r.left += m.Left;
      r.top += m.Top;
      // A window smaller than its frame gets an empty client area, not a negative one.
      r.right = std::max(r.left, r.right - int(m.Right));
      r.bottom = std::max(r.top, r.bottom - int(m.Bottom));
      return;
    }
    case WM_NCHITTEST:
      // The detach caption lies in the frame but takes the mouse as the rows do.
      if (ShowsDetachCaption()) {
        // The coordinates are signed: on a monitor left of or above the main one they are
        // negative.
        const TPoint p = ScreenToClient(TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        if (PointIn(DetachCaptionRect(), p)) {
          Message.Result = HTCLIENT;
          return;
        }
      }
      break;
    case WM_TIMER:
      if (Message.WParam == dxBarScrollTimerId) {
        ScrollTick();
        return;
      }
      // Both timers of the expand mark end in one handler, which tells them apart by the
      // identifier.
      if (Message.WParam == dxBarHotMarkTimerId || Message.WParam == dxBarExpandTimerId) {
        ExpandTimerTick(Message.WParam);
        return;
      }
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      // Right clicks pick rows of a menu opened at a point.
      if (IsContextMenuChain()) {
        TdxBarObjectGuard guard(this);
        const UINT left = Message.Msg == WM_RBUTTONDOWN ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        // The right button's bit is taken out and the left one's put in for a press: MK_RBUTTON
        // alone becomes MK_LBUTTON on the way down and 0 on the way up. The right click itself
        // then still goes to the inherited handler.
        Perform(left, (Message.WParam & ~WPARAM(MK_RBUTTON)) | (left == WM_LBUTTONDOWN ? MK_LBUTTON : 0),
                Message.LParam);
        if (!guard.Alive()) return;
      }
      break;
    case WM_KEYDOWN: {
      TdxBarObjectGuard guard(this);
      StopAnimation(true);
      if (!guard.Alive()) return;
      const uint16_t key = uint16_t(Message.WParam);
      // The expand mark has the first say, before arrow keys are taken as navigation.
      if (HandleMarkKey(key)) return;
      if (key == VK_LEFT || key == VK_RIGHT) {
        TdxBarItemControl* selected = GetSelectedItemControl();
        // Right opens a row's own menu; a row without one lets the key go on to the next menu of the bar.
        if (key == VK_RIGHT && selected && selected->IsEnabled() && selected->IsDropDownKey(VK_RIGHT) &&
            dxBarRowDropsDown(selected)) {
          // The key is used up even if the row isn't a button-like control, so it doesn't also
          // move on to the next menu.
          if (auto* button = dynamic_cast<TdxBarButtonLikeControl*>(selected)) button->DropDownByKeyboard();
          return;
        }
        // Back to the parent menu, or on to the neighbouring menu of the bar.
        if (auto* helper = dynamic_cast<TdxBarSubMenuControlAccessibilityHelper*>(
                BarHelperOf(QueryBarAccessibilityHelper(this))))
          helper->NavigateHorizontally(key == VK_LEFT);
        return;
      }
      break;
    }
    default:
      break;
  }
  inherited::WndProc(Message);
}

namespace {
// The painter may exchange the toolbar brush for its own through the reference. Background, gap
// and client border all take their brush from here, so they match.
HBRUSH dxBarMenuRowBrush(TdxBarPainter* APainter) {
  HBRUSH brush = APainter->ToolbarBrush();
  APainter->SubMenuPickItemBrush(brush);
  return brush;
}
}  // namespace

// --- Painting ------------------------------------------------------------------------------

void TdxBarSubMenuControl::DrawBorder(HDC DC, const TRect& R) {
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  // The caller's rectangle replaces the window's measured bounds, so the border can be drawn for
  // another size.
  info.Bounds = R;
  GetPainter()->SubMenuDrawBorder(DC, info);
}

void TdxBarSubMenuControl::PaintNonClient(HDC DC) {
  RECT w{};
  GetWindowRect(Handle(), &w);
  // Non-client drawing counts from the window's corner, not from the client area's, so the
  // rectangle starts at 0.
  const TRect bounds{0, 0, w.right - w.left, w.bottom - w.top};
  DrawBorder(DC, bounds);
  if (!ShowsDetachCaption()) return;
  // Between the detach caption and the rows lies frame the client border
  // reaches into from inside: it is drawn here, where the frame is painted.
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  const TRect m = GetMargins(true);
  const TRect client{m.Left, m.Top, bounds.Right - m.Right, bounds.Bottom - m.Bottom};
  const int captionBottom = GetPainter()->SubMenuOuterBorder() + info.TearOffHeight;
  HBRUSH brush = dxBarMenuRowBrush(GetPainter());
  const RECT gap{client.Left, captionBottom, client.Right, client.Top};
  FillRect(DC, &gap, brush);
  GetPainter()->SubMenuDrawClientBorder(DC, info, brush, client);
}

void TdxBarSubMenuControl::FillBackgroundPart(HDC DC, const TRect& R) { DrawNonClientWithPainter(DC, R, 0, clNone, nullptr); }

void TdxBarSubMenuControl::DrawNonClientWithPainter(HDC DC, const TRect& R, int, TColor, HBRUSH Brush) {
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  GetPainter()->SubMenuFillBackground(DC, info, Brush ? Brush : GetToolbarBrush(), R);
}

void TdxBarSubMenuControl::RepaintItemControl(TdxBarItemControl* AControl) {
  // Nothing is painted here, the row's area is just marked for the next Paint(). During the
  // animation that would be lost, as Paint() returns at once.
  if (!AControl || !HandleAllocated() || FRunningAnimation || IsDestroying()) return;
  const TRect r = AControl->ViewInfo()->Bounds();
  if (IsEmpty(r) || !ViewInfo()->IsShown(AControl)) return;
  if (!CanPaintItemControl(AControl->ViewInfo())) return;
  // The cast relies on TRect having the same layout as RECT: left, top, right, bottom.
  InvalidateRect(Handle(), reinterpret_cast<const RECT*>(&r), FALSE);
}

void TdxBarSubMenuControl::PaintItemControls() {
  TCustomdxBarControlViewInfo* info = ViewInfo();
  TcxCanvas* canvas = GetCanvas();
  HDC dc = canvas->Handle();
  for (int i = 0; i < info->GetItemControlCount(); ++i) {
    TdxBarItemControl* control = info->GetItemControlViewInfo(i)->Control();
    control->LastInRow = i == info->GetItemControlCount() - 1;
    int separator = -1;
    // Group lines are painted before the rows and then cut out of the clip region, so that neither
    // rows nor background can cover them.
    if (info->FindSeparatorOf(control, separator)) {
      TRect r;
      bool inRow = false;
      info->GetSeparatorInfo(separator, r, inRow);
      TdxBarItemPaintInfo item;
      control->FillDrawParams(true);
      control->FillPaintInfo(item);
      item.Brush = GetToolbarBrush();
      // The line borrows its row's paint data but must not look selected when the row is.
      item.Selected = false;
      GetPainter()->SubMenuDrawBeginGroup(dc, item, r);
      canvas->ExcludeClipRectangle(r);
    }
  }
  inherited::PaintItemControls();
}

void TdxBarSubMenuControl::DrawArrows() {
  HDC dc = GetCanvas()->Handle();
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  const TPoint cursor = CursorInClient();
  // The row at the first index sits under the top button while that is shown.
  TdxBarItemLinks* links = ItemLinks();
  // With the top arrow shown, the first row in sight is the next one: first index 4 gives 5.
  // Whether it begins a group is passed on to the painter.
  const int visible = std::max(FFirstRowIndex, 0) + (TopArrowShown() ? 1 : 0);
  TdxBarItemLink* first = links && visible < links->GetShownLinkCount() ? links->GetShownLink(visible) : nullptr;
  const bool groupStarts = first && first->BeginGroup();
  for (const bool top : {true, false})
    if (top ? TopArrowShown() : BottomArrowShown())
      GetPainter()->DrawScrollButton(dc, info, GetToolbarBrush(), TRect{FItemsRect}, TextSize(), top, cursor,
                                     groupStarts);
}

void TdxBarSubMenuControl::DrawAll() {
  // The layout is calculated anew for each painting, since scrolling only changes the index and
  // invalidates the window. The background is filled after arrows, rows and mark, so whatever they
  // drew must be out of the clip region by then.
  CalcLayout();
  HDC dc = GetCanvas()->Handle();
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  TCustomdxBarControlViewInfo* view = ViewInfo();
  if (view->GetItemControlCount() > 0) {
    DrawArrows();
    PaintItemControls();
  }
  DrawMark();
  // What the rows leave of the items rectangle.
  GetPainter()->SubMenuFillBackground(dc, info, GetToolbarBrush(), FItemsRect);
  const int band = info.SideBandWidth;
  if (band > 0) {
    const TRect r{FItemsRect.Left - band, FItemsRect.Top, FItemsRect.Left, FItemsRect.Bottom};
    // A band wider than 0 implies that there are links, because SideBandWidth() gives 0 without
    // them; that is why they aren't tested here.
    auto* owner = dynamic_cast<IdxBarSubMenuOwner*>(ItemLinks()->GetLinksOwner());
    if (owner) owner->PaintSubMenuBar(GetCanvas()->Canvas(), r);
  }
}


HBRUSH TdxBarSubMenuControl::GetToolbarBrush() {
  // Applies while non-recent rows are painted, unless the painter keeps the menu brush for them or
  // no such brush was built.
  if (FPaintingNonRecent && FNonRecentBrush && !GetPainter()->NonRecentKeepsMenuBrush()) return FNonRecentBrush;
  return dxBarMenuRowBrush(GetPainter());
}

void TdxBarSubMenuControl::Paint() {
  if (FRunningAnimation || IsDestroying()) return;
  ++FClientPaints;
  HDC dc = GetCanvas()->Handle();
  HRGN saved = nullptr;
  bool exists = false;
  // The window class has its own device context, which keeps its clip region between paintings.
  // Without the restore, the exclusions made here would still hold the next time.
  SaveDCClipRegion(dc, saved, exists);
  TdxBarFinally restore([&] { RestoreDCClipRegion(dc, saved, exists); });
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  GetPainter()->SubMenuDrawClientBorder(dc, info, dxBarMenuRowBrush(GetPainter()), ClientRect());
  // Needed before the clip rectangle, which is derived from the items rectangle. The client border
  // above is drawn first because it lies outside that clip.
  CalcItemsRect();
  const TRect clip = GetPaintClipRect(info);
  IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
  DrawAll();
}

TRect TdxBarSubMenuControl::GetPaintClipRect(const TdxBarControlPaintInfo& Info) {
  // The clip reaches beyond the rows to take in the side band on the left and the mark at the
  // bottom, which would otherwise be cut away.
  const int bottom = HasMark() ? std::max<int>(FItemsRect.Bottom, MarkRect().Bottom) : FItemsRect.Bottom;
  return TRect{FItemsRect.Left - Info.SideBandWidth, FItemsRect.Top, FItemsRect.Right, bottom};
}
