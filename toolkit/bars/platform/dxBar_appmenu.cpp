// The application menu's window with its extra pane and its row of buttons.
#include <algorithm>
#include <cmath>

#include "dxBar.h"
#include "dxBarAppMenu_win.h"
#include "dxBarPaintInfo_win.h"
#include "dxBar_internal.h"

namespace {
// Zero or negative width or height counts as empty, so a link whose rectangle was reset to TRect{}
// reads as not placed, and the RebuildList methods leave it out.
bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }
}  // namespace

// --- The bottom buttons --------------------------------------------------------------------

TdxBarApplicationMenuButtons::TdxBarApplicationMenuButtons(TPersistent* AMenu, TdxBarManager* AManager)
    : TCollection(TdxBarApplicationMenuButton::StaticClass()), FMenu(AMenu), FManager(AManager) {}

TdxBarApplicationMenuButton::TdxBarApplicationMenuButton(TCollection* ACollection) : TCollectionItem(ACollection) {
  // With a collection of another kind, or none, the manager stays null: the item is then made
  // without one and there is nothing to remove it from.
  auto* buttons = dynamic_cast<TdxBarApplicationMenuButtons*>(ACollection);
  TdxBarManager* manager = buttons ? buttons->BarManager() : nullptr;
  FButtonItem = new TdxBarApplicationMenuButtonItem(manager);
  // The row's own item, not one of the manager's commands. It stays out of
  // the design controller's internal items too: the controller frees those
  // whenever it builds its next menu, which would take the button with them.
  if (manager) manager->RemoveItem(FButtonItem);
  // The manager, its owner, frees it when it goes first.
  FButtonItemLink = CreateObjectLink(FButtonItem);
}

// FButtonItem is not cleared when the manager frees the item first, so only the link can tell
// whether there is still something to free. The link itself is released in either case.
TdxBarApplicationMenuButton::~TdxBarApplicationMenuButton() {
  if (FButtonItemLink->Target()) FButtonItem->Free();
  FreeObjectLink(FButtonItemLink);
}

// The other accessors reach the item through here rather than through FButtonItem, which may point
// at an item already freed. Once the item is gone, getters answer 0 or null and setters do
// nothing.
TdxBarApplicationMenuButtonItem* TdxBarApplicationMenuButton::ButtonItem() const {
  return FButtonItemLink->Target() ? FButtonItem : nullptr;
}

TdxBarButton* TdxBarApplicationMenuButton::Item() const {
  TdxBarApplicationMenuButtonItem* item = ButtonItem();
  return item ? item->ExternalItem() : nullptr;
}

void TdxBarApplicationMenuButton::SetItem(TdxBarButton* Value) {
  if (TdxBarApplicationMenuButtonItem* item = ButtonItem()) item->SetExternalItem(Value);
}

int TdxBarApplicationMenuButton::Width() const {
  TdxBarApplicationMenuButtonItem* item = ButtonItem();
  return item ? item->Width() : 0;
}

void TdxBarApplicationMenuButton::SetWidth(int Value) {
  if (TdxBarApplicationMenuButtonItem* item = ButtonItem()) item->SetWidth(Value);
}

// Copies through the accessors, so a source whose item is gone gives width 0 and no item. Both
// buttons then refer to the same external item; any other kind of source goes to the base class.
void TdxBarApplicationMenuButton::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TdxBarApplicationMenuButton*>(Source)) {
    SetWidth(other->Width());
    SetItem(other->Item());
    return;
  }
  TCollectionItem::Assign(Source);
}

// Lays the buttons out from the left, then moves them together so the last one placed ends at
// Area.Right. With an area from 0 to 200, widths 60 and 50 and a gap g, they first take 0..60 and
// 60+g..110+g; the shift is 90-g, giving 90-g..150-g and 150..200. The result has one entry per
// width, and buttons without room keep an empty rectangle.
std::vector<TRect> dxBarAppMenuButtonRects(const TRect& Area, const std::vector<int>& Widths) {
  std::vector<TRect> rects(Widths.size());
  int left = Area.Left, placed = 0;
  for (size_t i = 0; i < Widths.size(); ++i) {
    // The first button that does not fit ends the row, even if a later, narrower one would fit, so
    // the placed ones are always the leading entries. A button ending exactly at Area.Right still
    // fits.
    if (left + Widths[i] > Area.Right) break;
    rects[i] = TRect{left, Area.Top, left + Widths[i], Area.Bottom};
    left += Widths[i] + dxBarAppMenuButtonGap;
    ++placed;
  }
  // With nothing placed, the index placed - 1 below would be out of range.
  if (placed == 0) return rects;
  const int shift = Area.Right - rects[size_t(placed - 1)].Right;
  for (int i = 0; i < placed; ++i) {
    rects[size_t(i)].Left += shift;
    rects[size_t(i)].Right += shift;
  }
  return rects;
}

// --- The control of a bottom button --------------------------------------------------------

int TdxBarApplicationMenuButtonControl::GetContentParts() { return GetClassicContentParts(); }

int TdxBarApplicationMenuButtonControl::GetClassicContentParts() {
  return dxBarCaptionPart | (HasImage(GetClassicGlyphSize()) ? dxBarGlyphPart : 0);
}

// A positive width set on the item wins; 0 or less means the width is worked out as for a toolbar
// button.
int TdxBarApplicationMenuButtonControl::CalcWidth() {
  TdxBarApplicationMenuButtonItem* item = ButtonItem();
  return item && item->Width() > 0 ? item->Width() : CalcToolbarWidth();
}

int TdxBarApplicationMenuButtonControl::CalcHeight() { return CalcToolbarHeight(); }

// The cast relies on this control's draw parameters being of the application menu button kind.
// Width receives the item's own setting, so it is 0 for a button sized automatically, not the
// width it ends up with.
void TdxBarApplicationMenuButtonControl::FillDrawParams(bool Full) {
  TdxBarButtonLikeControl::FillDrawParams(Full);
  auto* p = static_cast<TdxBarApplicationMenuButtonControlDrawParams*>(DrawParams());
  TdxBarApplicationMenuButtonItem* item = ButtonItem();
  p->Width = item ? item->Width() : 0;
  p->Pressed = Pressed();
}

// The paint info is filled for the control first, then its rectangle is replaced by R, so the
// painter draws where the caller asked.
void TdxBarApplicationMenuButtonControl::DrawContent(const TRect& R, int) {
  TdxBarItemPaintInfo info;
  FillPaintInfo(info);
  info.ItemRect = R;
  GetPainter()->AppMenuDrawButton(DrawParams()->Canvas->Handle(), info);
}

// Invalidates the parent's whole client area without erasing, and only if its window already
// exists, so a repaint request never creates one.
void TdxBarApplicationMenuButtonControl::RepaintParent() {
  if (Parent() && Parent()->HandleAllocated()) InvalidateRect(Parent()->Handle(), nullptr, FALSE);
}

// --- The extra pane ------------------------------------------------------------------------

TdxBarExtraPaneDockControl::TdxBarExtraPaneDockControl(TComponent* AOwner) : TdxBarDockControl(AOwner) {
  AllowDocking = false;
}

// Null detaches the pane. The dock only refers to the pane and does not free it: that is left to
// the menu control.
void TdxBarExtraPaneDockControl::SetPaneControl(TdxBarExtraPaneControl* Value) {
  FPaneControl = Value;
  FitPaneControl();
}

// Makes the pane's window fill the dock's client area. It does nothing until both windows exist,
// so it has to run again once the handles are there; ShowPane does that by calling SetPaneControl
// after creating them.
void TdxBarExtraPaneDockControl::FitPaneControl() {
  if (!FPaneControl || !FPaneControl->HandleAllocated() || !HandleAllocated()) return;
  const TRect client = ClientRect();
  RECT now{};
  GetWindowRect(FPaneControl->Handle(), &now);
  POINT topLeft{now.left, now.top};
  ::ScreenToClient(Handle(), &topLeft);
  // The window's position was converted to dock client coordinates, so it compares directly with
  // the client rectangle. A pane that already fits is left alone, which spares it a frame change
  // on each call.
  if (topLeft.x == client.Left && topLeft.y == client.Top && now.right - now.left == client.Right - client.Left &&
      now.bottom - now.top == client.Bottom - client.Top)
    return;
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, which the pane answers by making its client
  // area the whole window.
  SetWindowPos(FPaneControl->Handle(), nullptr, client.Left, client.Top, client.Right - client.Left,
               client.Bottom - client.Top, SWP_NOACTIVATE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void TdxBarExtraPaneDockControl::WMSize(TMessage& Message) {
  // The plain dock's answer, without the bar dock's shrinking to an empty row.
  TdxDockControl::WMSize(Message);
  FitPaneControl();
}

// Works from the rectangles the links already carry, so the item rectangles must be calculated
// before this runs; CalcLayout keeps that order.
void TdxBarExtraPaneControlViewInfo::RebuildList() {
  Clear();
  auto* pane = static_cast<TdxBarExtraPaneControl*>(DescribedControl());
  TdxBarItemLinks* links = pane->ItemLinks();
  if (!links) return;
  const int separator = pane->GetPainter()->MenuSeparatorHeight();
  for (int i = 0; i < links->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = links->GetShownLink(i);
    TdxBarItemControl* control = link->Control();
    if (!control || IsEmptyRect(link->ItemRect())) continue;
    control->ViewInfo()->SetBounds(link->ItemRect());
    control->CalcParts();
    AddShownViewInfo(control->ViewInfo());
    // The separator lies directly above its link: with a link top of 40 and a separator height of
    // 6 it covers 34 to 40. The first shown link gets none, even when it begins a group.
    if (i > 0 && link->BeginGroup()) {
      const TRect r = link->ItemRect();
      AddSeparator(TRect{r.Left, r.Top - separator, r.Right, r.Top}, false, control);
    }
  }
}

TdxBarExtraPaneControl::TdxBarExtraPaneControl(TComponent* AOwner, TdxBar* ABar, TdxBarApplicationMenuControl* AMenu)
    : TdxBarControl(AOwner, ABar), FMenu(AMenu) {}

// Without this the dock would keep a pointer to a freed pane and use it at its next resize. When
// the menu frees the pane it has already detached it, so the test fails and nothing more happens.
TdxBarExtraPaneControl::~TdxBarExtraPaneControl() {
  if (FMenu && FMenu->PaneDock() && FMenu->PaneDock()->PaneControl() == this) FMenu->PaneDock()->SetPaneControl(nullptr);
}

// Flags, painter and inactive state are taken from the menu so that the pane looks and behaves as
// part of it. Without a menu there are no flags, and the other two fall back to the bar control's
// own.
uint16_t TdxBarExtraPaneControl::GetBehaviourFlags() { return FMenu ? FMenu->GetBehaviourFlags() : 0; }

TdxBarPainter* TdxBarExtraPaneControl::GetPainter() {
  return FMenu ? FMenu->GetPainter() : TdxBarControl::GetPainter();
}

bool TdxBarExtraPaneControl::IsInactive() { return FMenu ? FMenu->IsInactive() : TdxBarControl::IsInactive(); }

void TdxBarExtraPaneControl::CalcItemsRect() {
  FItemsRect = ClientRect();
  FItemsRect.Left += 2;
}

// The order matters: the items rectangle bounds the item rectangles, and the view info is built
// from those.
void TdxBarExtraPaneControl::CalcLayout() {
  CalcItemsRect();
  CalcItemRects(1, 0);
  CalcViewInfo();
}

void TdxBarExtraPaneControl::AfterRebuild(bool) {
  CalcLayout();
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
}

// Containers are expanded first so that the links they contribute get controls as well.
// DestroyItemControls undoes this in reverse, collapsing only after the controls are gone. While
// customizing, containers stay as they are.
void TdxBarExtraPaneControl::CreateItemControls() {
  if (!IsCustomizing()) ExpandContainerItems();
  TdxBarControl::CreateItemControls();
  // Set last here and cleared first in DestroyItemControls, so it is true only while the set of
  // controls is complete.
  ItemControlsBuilt = true;
}

void TdxBarExtraPaneControl::DestroyItemControls() {
  ItemControlsBuilt = false;
  TdxBarControl::DestroyItemControls();
  if (!IsCustomizing()) CollapseContainerItems();
}

// The pane does not close by itself: closing it closes the menu it sits in.
void TdxBarExtraPaneControl::CloseUp() {
  if (FMenu) FMenu->CloseUp();
}

void TdxBarExtraPaneControl::CloseByEscape() {
  if (!FMenu) return;
  // Marked before CloseUp, so the reason is already known while the menu closes.
  FMenu->SetClosedByEscape(true);
  FMenu->CloseUp();
}

// Invalidates just the control's own bounds. The cast relies on TRect having the same layout as
// RECT. Empty bounds mean the control has not been laid out, so there is nothing to repaint.
void TdxBarExtraPaneControl::RepaintItemControl(TdxBarItemControl* AControl) {
  if (!AControl || !HandleAllocated() || IsDestroying()) return;
  const TRect r = AControl->ViewInfo()->Bounds();
  if (!IsEmptyRect(r)) InvalidateRect(Handle(), reinterpret_cast<const RECT*>(&r), FALSE);
}

void TdxBarExtraPaneControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE:
      // Its frame is never Windows': the client is the whole window.
      if (Message.WParam) {
        // Answering 0 while WParam is set leaves the proposed window rectangle unchanged as the
        // client area. With WParam zero the message goes on to the base class.
        Message.Result = 0;
        return;
      }
      break;
    case WM_NCPAINT:
      Message.Result = 0;
      return;
    case WM_MOUSEACTIVATE:
      // A click in the pane still reaches it but does not activate its window, so activation stays
      // where it was.
      Message.Result = MA_NOACTIVATE;
      return;
    default:
      break;
  }
  TdxBarControl::WndProc(Message);
}

// Paints from the front backwards: separators, then items, then the background over the whole
// client area. The last fill counts on what was drawn before being clipped out, as is done here
// for each separator; filling without that would paint over it.
void TdxBarExtraPaneControl::Paint() {
  if (IsDestroying()) return;
  // Calculated again at each paint, so the rectangles fit the client area as it is now.
  CalcLayout();
  TcxCanvas* canvas = GetCanvas();
  HDC dc = canvas->Handle();
  TdxBarControlPaintInfo info;
  // Colours and state come from the menu, but the bounds filled in for it are replaced below by
  // the pane's own.
  if (FMenu) FMenu->FillPaintInfo(info);
  info.Bounds = info.ClientRect = ClientRect();
  HBRUSH brush = FMenu ? FMenu->GetToolbarBrush() : GetToolbarBrush();
  info.ToolbarBrush = brush;
  TCustomdxBarControlViewInfo* view = ViewInfo();
  for (int i = 0; i < view->GetSeparatorCount(); ++i) {
    TRect r;
    bool inRow = false;
    view->GetSeparatorInfo(i, r, inRow);
    GetPainter()->ExtraPaneFillBackground(dc, info, brush, r);
    // The line is drawn 2 pixels short at either end; the fill before it covers the full
    // rectangle, so those ends show background.
    GetPainter()->ExtraPaneDrawSeparator(dc, info, true, TRect{r.Left + 2, r.Top, r.Right - 2, r.Bottom});
    canvas->ExcludeClipRectangle(r);
  }
  PaintItemControls();
  GetPainter()->ExtraPaneFillBackground(dc, info, brush, ClientRect());
}

// --- The application menu control ----------------------------------------------------------

void TdxBarApplicationMenuControlViewInfo::RebuildList() {
  // The base class lists the rows first; the bottom buttons are appended, so one view info covers
  // both. Buttons that found no room in the row have an empty rectangle and are skipped.
  TdxBarSubMenuControlViewInfo::RebuildList();
  auto* menu = static_cast<TdxBarApplicationMenuControl*>(DescribedControl());
  TdxBarItemLinks* buttons = menu->BottomButtonLinks();
  if (!buttons) return;
  for (int i = 0; i < buttons->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = buttons->GetShownLink(i);
    TdxBarItemControl* control = link->Control();
    if (!control || IsEmptyRect(link->ItemRect())) continue;
    control->ViewInfo()->SetBounds(link->ItemRect());
    control->CalcParts();
    AddShownViewInfo(control->ViewInfo());
  }
}

TdxBarApplicationMenuControl::TdxBarApplicationMenuControl(TComponent* AOwner) : TdxBarSubMenuControl(AOwner) {
  TdxBarManager* manager = GetBarManager();
  // The links start without an owner; SetItemLinks later gives them the same owner as the menu's
  // rows.
  FBottomButtonLinks = std::make_unique<TdxBarApplicationMenuButtonItemLinks>(manager, nullptr);
  FBottomButtonLinks->SetBarControl(this);
  // Without a manager, or while designing or customizing, the menu gets neither a pane dock nor a
  // pane bar. Code that uses them therefore has to check for null.
  if (!manager || manager->IsCustomizingOrDesigning() || ComponentState().Contains(csDesigning)) return;
  FPaneDock = static_cast<TdxBarExtraPaneDockControl*>(GetDockControlClass()->Create(static_cast<TComponent*>(this)));
  FPaneDock->SetMenu(this);
  FPaneDock->SetDockAlign(dalNone);
  FPaneDock->SetBarManager(manager);
  FPaneDock->SetVisible(false);
  FPaneDock->SetParent(this);
  // Adding the bar and setting it up form one update of the manager's bars, which is ended even if
  // an exception leaves the constructor.
  manager->Bars()->BeginUpdate();
  TdxBarFinally endUpdate([manager] { manager->Bars()->EndUpdate(); });
  FPaneBar = manager->Bars()->Add();
  // The bar may be freed by the manager while this control lives. The link tells whether it still
  // exists, as FPaneBar itself is never reset.
  FPaneBarLink = CreateObjectLink(FPaneBar);
  // A manager going frees its bars before its components: the pane's control goes first.
  FPaneBar->FreeNotification(this);
  FPaneBar->SetAllowQuickCustomizing(false);
  FPaneBar->AllowCustomizing = false;
  FPaneBar->SetNotDocking(TdxBarDockingStyles{dsNone});
  FPaneBar->SetHidden(true);
  FPaneBar->SetFont(Font());
  FPaneBar->SetUseOwnFont(false);
}

// Takes things down from the inside out: the pane, its dock, the bar behind the pane, then the
// button links. The pane is detached before it is freed, so the dock never holds a pointer to a
// dying control.
TdxBarApplicationMenuControl::~TdxBarApplicationMenuControl() {
  if (FPaneDock) {
    if (TdxBarExtraPaneControl* pane = FPaneDock->PaneControl()) {
      FPaneDock->SetPaneControl(nullptr);
      pane->Free();
    }
    FPaneDock->Free();
    FPaneDock = nullptr;
  }
  // A manager going frees its bars and their controls itself.
  TdxBarManager* manager = GetBarManager();
  const bool managerGoing = !manager || manager->ComponentState().Contains(csDestroying);
  if (FPaneBarLink) {
    // The bar is freed here only if it still exists and the manager is not being destroyed;
    // otherwise it would be freed twice. The link is released either way.
    if (FPaneBarLink->Target() && !managerGoing) {
      FPaneBar->ItemLinks()->Clear();
      FPaneBar->Free();
    }
    FreeObjectLink(FPaneBarLink);
  }
  if (FBottomButtonLinks) {
    // The button controls go while their links still exist, and the links then drop their
    // references to this control and their owner before they are destroyed themselves.
    for (int i = 0; i < FBottomButtonLinks->Count(); ++i) FBottomButtonLinks->Links(i)->FreeControl();
    FBottomButtonLinks->SetBarControl(nullptr);
    FBottomButtonLinks->SetLinksOwner(nullptr);
  }
}

void TdxBarApplicationMenuControl::Notification(TComponent* AComponent, TOperation Operation) {
  TdxBarSubMenuControl::Notification(AComponent, Operation);
  // The null test also matters when no pane bar was made: a null component would otherwise match
  // the null FPaneBar.
  if (Operation != opRemove || !AComponent || AComponent != FPaneBar) return;
  if (TdxBarExtraPaneControl* pane = PaneControl()) {
    FPaneDock->SetPaneControl(nullptr);
    pane->Free();
  }
}

// Null when there are no links or their owner is not an application menu. Callers treat that as a
// menu without buttons or a pane.
IdxBarApplicationMenu* TdxBarApplicationMenuControl::ApplicationMenu() const {
  TdxBarItemLinks* links = ItemLinks();
  return links ? dynamic_cast<IdxBarApplicationMenu*>(links->LinksOwner()) : nullptr;
}

void TdxBarApplicationMenuControl::SetItemLinks(TdxBarItemLinks* Value) {
  TdxBarSubMenuControl::SetItemLinks(Value);
  FBottomButtonLinks->SetLinksOwner(Value ? Value->LinksOwner() : nullptr);
}

bool TdxBarApplicationMenuControl::HasItemControl(TdxBarItemControl* AControl) const {
  return TdxBarSubMenuControl::HasItemControl(AControl) || (AControl && FBottomButtonLinks->HasItemControl(AControl));
}

void TdxBarApplicationMenuControl::CreateItemControls() {
  TdxBarSubMenuControl::CreateItemControls();
  for (int i = 0; i < FBottomButtonLinks->GetVisibleLinkCount(); ++i) FBottomButtonLinks->GetVisibleLink(i)->CreateControl();
}

// Goes over every link, not just the visible ones as in CreateItemControls, so a button hidden in
// the meantime loses its control too.
void TdxBarApplicationMenuControl::DestroyItemControls() {
  for (int i = 0; i < FBottomButtonLinks->Count(); ++i) FBottomButtonLinks->Links(i)->FreeControl();
  TdxBarSubMenuControl::DestroyItemControls();
}

// Rebuilds the button links from scratch, so repeated calls do not add duplicates. The guard
// closes the update on the early return as well, which leaves the row empty. Buttons whose item is
// already gone are left out.
void TdxBarApplicationMenuControl::FillBottomButtons() {
  IdxBarApplicationMenu* menu = ApplicationMenu();
  FBottomButtonLinks->BeginUpdate();
  TdxBarFinally end([this] { FBottomButtonLinks->EndUpdate(); });
  FBottomButtonLinks->Clear();
  TdxBarApplicationMenuButtons* buttons = menu ? menu->GetButtons() : nullptr;
  if (!buttons) return;
  for (int i = 0; i < buttons->Count(); ++i)
    if (TdxBarApplicationMenuButtonItem* item = buttons->Button(i)->ButtonItem()) FBottomButtonLinks->AddItem(item);
}

// Empties the bar before anything else, so a menu without a list item leaves an empty pane rather
// than old entries. Each entry is stored as the object beside its text, which lets a line in the
// list lead back to its entry.
void TdxBarApplicationMenuControl::FillPane() {
  IdxBarApplicationMenu* menu = ApplicationMenu();
  if (!FPaneBar || !FPaneBarLink->Target()) return;
  TdxBarItemLinks* links = FPaneBar->ItemLinks();
  links->Clear();
  TdxBarExtraPaneListItem* list = menu ? menu->GetExtraPaneListItem() : nullptr;
  if (!list) return;
  TStrings* strings = list->Items();
  strings->BeginUpdate();
  {
    // The inner block ends the update of the strings before the list is added to the bar, so the
    // bar receives a list that is already filled.
    TdxBarFinally end([strings] { strings->EndUpdate(); });
    strings->Clear();
    for (int i = 0; i < menu->GetExtraPaneEntryCount(); ++i)
      if (TdxBarExtraPaneLine* entry = menu->GetExtraPaneEntry(i)) strings->AddObject(entry->DisplayText, entry);
  }
  links->AddItem(list);
}

// The height of the tallest button with a control, or 0 when none is shown, in which case
// GetItemsMargins reserves no extra room.
int TdxBarApplicationMenuControl::ButtonRowHeight() {
  int height = 0;
  for (int i = 0; i < FBottomButtonLinks->GetShownLinkCount(); ++i)
    if (TdxBarItemControl* control = FBottomButtonLinks->GetShownLink(i)->Control())
      height = std::max(height, control->FinalHeight());
  return height;
}

TRect TdxBarApplicationMenuControl::GetItemsMargins() {
  TRect r = TdxBarSubMenuControl::GetItemsMargins();
  const TRect offsets = GetPainter()->AppMenuFrameMargins();
  r.Left += int(std::lround(offsets.Left * Ratio()));
  r.Top += int(std::lround(offsets.Top * Ratio()));
  r.Right += int(std::lround(offsets.Right * Ratio()));
  // The 5 added below matches the 4 pixels above and 1 below that CalcItemsRect trims from the
  // button area. With a bottom offset of 20, a ratio of 1.5 and a row 28 high, the offset gives 30
  // but the row needs 33, so 33 is used.
  int bottom = int(std::lround(offsets.Bottom * Ratio()));
  // Looks without offsets of their own would leave the row no height at all:
  // the margin below the rows always has room for it.
  if (const int row = ButtonRowHeight(); row > 0) bottom = std::max(bottom, row + 5);
  r.Bottom += bottom;
  return r;
}

// Besides returning the size, this stores FPaneWidth, which CalcItemsRect reads, so it has to run
// before the layout. While customizing, the width stays 0 and the menu is sized by its rows alone.
TSize TdxBarApplicationMenuControl::GetNaturalSize() {
  TSize size = TdxBarSubMenuControl::GetNaturalSize();
  if (size.cx == 0) size.cx = 100;
  FPaneWidth = 0;
  if (IsCustomizing()) return size;
  if (IdxBarApplicationMenu* menu = ApplicationMenu()) {
    // A size other than 0 is scaled by the text size: 200 at text size 12 with a reference of 8
    // gives 300. Size 0 takes a share of the rows' width instead: a ratio of 1.5 and rows 100 wide
    // give 150. The fallback width of 100 above lets the ratio work for a menu without rows.
    const int paneSize = menu->GetExtraPaneSize();
    FPaneWidth = paneSize != 0 ? MulDiv(paneSize, TextSize(), GetPainter()->MenuReferenceTextSize())
                               : int(std::lround(menu->GetExtraPaneWidthRatio() * size.cx));
    FPaneWidth = std::max(FPaneWidth, 0);
  }
  size.cx += FPaneWidth;
  // However narrow the rows, the whole row of buttons shows.
  int row = 0, shown = 0;
  for (int i = 0; i < FBottomButtonLinks->GetShownLinkCount(); ++i)
    if (TdxBarItemControl* control = FBottomButtonLinks->GetShownLink(i)->Control()) {
      row += control->FinalWidth();
      ++shown;
    }
  if (shown > 0) {
    const TRect items = GetItemsMargins(), frame = GetMargins(true);
    // One gap fewer than there are buttons, and 1 pixel less because CalcItemsRect lets the button
    // area reach 1 pixel past the items on the right.
    row += (shown - 1) * dxBarAppMenuButtonGap - 1;
    size.cx = std::max<int>(size.cx, row + items.Left + items.Right + frame.Left + frame.Right);
  }
  return size;
}

// The button area is taken before the pane is cut off, so the row runs below both the items and
// the pane. With items from 4 to 304 and a pane width of 180, the pane gets 124..304 and the items
// keep 4..124.
void TdxBarApplicationMenuControl::CalcItemsRect() {
  TdxBarSubMenuControl::CalcItemsRect();
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  const TRect client = GetPainter()->SubMenuClientMargins(info);
  FButtonArea = TRect{FItemsRect.Left, FItemsRect.Bottom, FItemsRect.Right, ClientHeight() - client.Bottom};
  FButtonArea.Top += 4;
  FButtonArea.Right += 1;
  FButtonArea.Bottom -= 1;
  // Reset first, so that without a pane ShowPane and DrawAll find an empty rectangle rather than
  // the one from an earlier layout.
  FPaneArea = TRect{};
  if (IsCustomizing() || FPaneWidth <= 0) return;
  // A pane wider than the space takes all of it, leaving the rows no width but never a negative
  // one.
  const int width = std::min<int>(FPaneWidth, FItemsRect.Right - FItemsRect.Left);
  FPaneArea = TRect{FItemsRect.Right - width, FItemsRect.Top, FItemsRect.Right, FItemsRect.Bottom};
  FItemsRect.Right -= width;
}

void TdxBarApplicationMenuControl::CalcItemRects(int Kind, int FirstIndex) {
  TdxBarSubMenuControl::CalcItemRects(Kind, FirstIndex);
  std::vector<TdxBarItemLink*> links;
  std::vector<int> widths;
  // Clears every link, including hidden ones, so that none keeps a rectangle from an earlier
  // layout.
  for (int i = 0; i < FBottomButtonLinks->Count(); ++i) FBottomButtonLinks->Links(i)->SetItemRect(TRect{});
  for (int i = 0; i < FBottomButtonLinks->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = FBottomButtonLinks->GetShownLink(i);
    // Links and widths are collected together, so index i means the same button in both and in the
    // rectangles that come back.
    if (!link->Control()) continue;
    links.push_back(link);
    widths.push_back(link->Control()->FinalWidth());
  }
  const std::vector<TRect> rects = dxBarAppMenuButtonRects(FButtonArea, widths);
  for (size_t i = 0; i < links.size(); ++i) links[i]->SetItemRect(rects[i]);
}

bool TdxBarApplicationMenuControl::GetExtraScreenRect(TRect& R) {
  if (IsCustomizing() || !HandleAllocated()) return false;
  const TPoint topLeft = ClientToScreen(TPoint{FPaneArea.Left, FPaneArea.Top});
  R = TRect{topLeft.X, topLeft.Y, topLeft.X + FPaneArea.Right - FPaneArea.Left,
            topLeft.Y + FPaneArea.Bottom - FPaneArea.Top};
  return true;
}

// Passes on only controls whose parent is this menu and whose paint kind is 1. A control in the
// pane has another parent and must not scroll the rows.
void TdxBarApplicationMenuControl::MakeItemControlVisible(TdxBarItemControl* AControl) {
  if (AControl && AControl->GetPaintKind() == 1 && AControl->Parent() == this)
    TdxBarSubMenuControl::MakeItemControlVisible(AControl);
}

// Buttons and pane are filled before the rebuild, so that the layout takes them into account.
// ShowPane follows because it reads the pane area the layout sets, and the menu window is shown
// last.
void TdxBarApplicationMenuControl::ShowMenuWindow() {
  if (!HandleAllocated()) return;
  if (!IsCustomizing()) {
    FillBottomButtons();
    FillPane();
    // The rows were built before the buttons came: build again with them.
    RebuildControls(true);
  }
  ShowPane();
  TdxBarSubMenuControl::ShowMenuWindow();
}

void TdxBarApplicationMenuControl::ShowPane() {
  if (!FPaneDock || !FPaneBar || !FPaneBarLink->Target() || IsEmptyRect(FPaneArea)) return;
  TdxBarExtraPaneControl* pane = FPaneDock->PaneControl();
  // The pane is made the first time it is needed and reused when the menu is shown again.
  if (!pane) {
    pane = new TdxBarExtraPaneControl(GetBarManager(), FPaneBar, this);
    pane->SetDockingStyle(dsTop);
    pane->SetParent(FPaneDock);
    FPaneBar->SetBorderStyle(bbsNone);
  }
  // The dock gets its bounds first, then both windows are created, and only then is the pane
  // attached, since fitting it needs both handles. Rebuild comes after that, so it lays out at the
  // final size.
  FPaneDock->SetBounds(FPaneArea.Left, FPaneArea.Top, FPaneArea.Right - FPaneArea.Left,
                       FPaneArea.Bottom - FPaneArea.Top);
  FPaneDock->HandleNeeded();
  pane->HandleNeeded();
  FPaneDock->SetPaneControl(pane);
  pane->Rebuild();
  // Both windows are shown without activation, so opening the pane does not take the focus from
  // where it is.
  ShowWindow(pane->Handle(), SW_SHOWNA);
  SetWindowPos(FPaneDock->Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TdxBarApplicationMenuControl::DrawBorder(HDC DC, const TRect& R) {
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  info.Bounds = R;
  GetPainter()->AppMenuDrawBorder(DC, info);
}

TRect TdxBarApplicationMenuControl::GetPaintClipRect(const TdxBarControlPaintInfo& Info) {
  // The frame and the row of buttons lie outside the items rectangle.
  const TRect m = GetPainter()->SubMenuClientMargins(Info);
  return TRect{m.Left, m.Top, ClientWidth() - m.Right, ClientHeight() - m.Bottom};
}

void TdxBarApplicationMenuControl::DrawAll() {
  TdxBarSubMenuControl::DrawAll();
  HDC dc = GetCanvas()->Handle();
  TdxBarControlPaintInfo info;
  FillPaintInfo(info);
  const TRect client = GetPainter()->SubMenuClientMargins(info);
  const TRect inner{client.Left, client.Top, ClientWidth() - client.Right, ClientHeight() - client.Bottom};
  // Covers the side band, the rows and, if there is one, the pane. With rows at 24..124, a band 20
  // wide and a pane ending at 304, it spans 4..304.
  TRect content{FItemsRect.Left - info.SideBandWidth, FItemsRect.Top, FItemsRect.Right, FItemsRect.Bottom};
  if (!IsEmptyRect(FPaneArea)) content.Right = std::max(content.Right, FPaneArea.Right);
  GetPainter()->AppMenuDrawExtraPaneArea(dc, info, content, inner);
  GetPainter()->AppMenuDrawButtons(dc, info);
}

void TdxBarApplicationMenuControl::RepaintItemControl(TdxBarItemControl* AControl) {
  // A control in the pane has its bounds in the pane's coordinates, so the pane must invalidate
  // it; doing so here would hit the wrong window area.
  if (AControl && AControl->Parent() && AControl->Parent() != this) {
    AControl->Parent()->RepaintItemControl(AControl);
    return;
  }
  TdxBarSubMenuControl::RepaintItemControl(AControl);
}

void TdxBarApplicationMenuControl::SetSelectedControl(TdxBarItemControl* AControl) {
  // A pane link selected here shows as selected in the pane too.
  if (TdxBarExtraPaneControl* pane = PaneControl()) {
    // Anything outside the pane, including null, clears the pane's selection, so it never shows a
    // second selected item beside one in the rows or buttons.
    TdxBarItemControl* inPane = AControl && AControl->Parent() == pane ? AControl : nullptr;
    if (pane->GetSelectedItemControl() != inPane) pane->SetSelectedControl(inPane);
  }
  TdxBarSubMenuControl::SetSelectedControl(AControl);
}

// Returns the selectable links in the order the keyboard visits them: rows, pane, buttons. Empty
// groups are dropped, so callers can join the rest into one ring.
std::vector<std::vector<TdxBarItemLink*>> TdxBarApplicationMenuControl::NavigationGroups() {
  auto selectable = [](TdxBarItemLinks* ALinks) {
    std::vector<TdxBarItemLink*> result;
    if (!ALinks) return result;
    TdxBarItemLink* first = ALinks->GetFirstSelectableLink();
    // The search for the next link may wrap round to the first, which ends the walk. The size test
    // bounds it should the first link never come up again.
    for (TdxBarItemLink* link = first; link && result.size() <= size_t(ALinks->Count());
         link = ALinks->GetNextSelectableLink(link, false)) {
      if (!result.empty() && link == first) break;
      result.push_back(link);
    }
    return result;
  };
  std::vector<std::vector<TdxBarItemLink*>> groups;
  auto add = [&](std::vector<TdxBarItemLink*> AGroup) {
    if (!AGroup.empty()) groups.push_back(std::move(AGroup));
  };
  add(selectable(ItemLinks()));
  TdxBarExtraPaneControl* pane = PaneControl();
  // The pane joins only with more than one visible link; with a single one, keyboard movement
  // passes it by.
  if (pane && pane->ItemLinks() && pane->ItemLinks()->GetVisibleLinkCount() > 1) add(selectable(pane->ItemLinks()));
  add(selectable(FBottomButtonLinks.get()));
  return groups;
}

TdxBarItemLink* TdxBarApplicationMenuControl::GetNeighbourLink(TdxBarItemLink* ALink, bool AForward) {
  std::vector<TdxBarItemLink*> ring;
  for (const auto& group : NavigationGroups()) ring.insert(ring.end(), group.begin(), group.end());
  if (ring.empty()) return nullptr;
  const auto it = std::find(ring.begin(), ring.end(), ALink);
  // A link outside the ring, or null, enters it at the near end: the first link going forward, the
  // last going back.
  if (it == ring.end()) return AForward ? ring.front() : ring.back();
  const size_t n = ring.size(), i = size_t(it - ring.begin());
  // Adding n before subtracting keeps the unsigned index from wrapping below zero: with 5 links,
  // going back from index 0 gives (0 + 5 - 1) % 5 = 4.
  return ring[AForward ? (i + 1) % n : (i + n - 1) % n];
}

TdxBarItemLink* TdxBarApplicationMenuControl::FindAcceleratorLink(uint16_t Key, TShiftState Shift,
                                                                  TdxBarItemLink* AStart) {
  // Alt is dropped from this copy of the shift state, so a key matches the same with or without
  // it.
  Shift.Exclude(ssAlt);
  std::vector<TdxBarItemLink*> ring;
  for (const auto& group : NavigationGroups()) ring.insert(ring.end(), group.begin(), group.end());
  const size_t n = ring.size();
  const auto at = std::find(ring.begin(), ring.end(), AStart);
  // The search begins after AStart and tries AStart itself last, so repeating a key cycles through
  // links that share it: with 4 links and a start of 2 the order is 3, 0, 1, 2. An unknown start
  // counts as the last link, so the search begins at index 0. With an empty ring n - 1 wraps, but
  // the loop does not run.
  const size_t start = at == ring.end() ? n - 1 : size_t(at - ring.begin());
  for (size_t step = 1; step <= n; ++step) {
    TdxBarItemLink* link = ring[(start + step) % n];
    if (link->Item() && link->Item()->CanActivateByAccelerator(link) && link->MatchesAccelerator(Key, Shift))
      return link;
  }
  return nullptr;
}

// --- Accessibility -------------------------------------------------------------------------

TcxAccessibilityHelper* TdxBarApplicationMenuControlAccessibilityHelper::ChildObject(int AIndex) {
  // The pane's dock comes as one more child after those of the base class. ChildObjectCount and
  // IndexOfChildObject must keep to the same position.
  const int own = TdxBarSubMenuControlAccessibilityHelper::ChildObjectCount();
  if (AIndex < own) return TdxBarSubMenuControlAccessibilityHelper::ChildObject(AIndex);
  return AIndex == own ? BarHelperOf(QueryBarAccessibilityHelper(AppMenu()->PaneDock())) : nullptr;
}

int TdxBarApplicationMenuControlAccessibilityHelper::ChildObjectCount() {
  return TdxBarSubMenuControlAccessibilityHelper::ChildObjectCount() + (AppMenu()->PaneDock() ? 1 : 0);
}

int TdxBarApplicationMenuControlAccessibilityHelper::IndexOfChildObject(TcxAccessibilityHelper* AChild) {
  TdxBarExtraPaneDockControl* dock = AppMenu()->PaneDock();
  if (dock && AChild && AChild == BarHelperOf(QueryBarAccessibilityHelper(dock)))
    return TdxBarSubMenuControlAccessibilityHelper::ChildObjectCount();
  return TdxBarSubMenuControlAccessibilityHelper::IndexOfChildObject(AChild);
}

TdxBarAccessibilityHelper* TdxBarApplicationMenuControlAccessibilityHelper::GetKeyTipParent() {
  IdxBarApplicationMenuOpener* opener = nullptr;
  // An owner control that does not act as an opener leaves the key tips without a parent.
  if (!::Supports<IdxBarApplicationMenuOpener>(AppMenu()->OwnerControl(), opener)) return nullptr;
  return BarHelperOf(opener->GetApplicationMenuKeyTipParent());
}

void TdxBarApplicationMenuControlAccessibilityHelper::GetItemKeyTipPlacement(TdxBarItemControl* AControl,
                                                                            TPoint& APoint, uint8_t& AHorz,
                                                                            uint8_t& AVert) {
  TdxBarApplicationMenuControl* menu = AppMenu();
  if (AControl && menu->BottomButtonLinks()->HasItemControl(AControl)) {
    const TRect r = AControl->ItemRect();
    // The key tip of a bottom button is anchored at its centre, converted to screen coordinates: a
    // button at 100..160 by 10..34 gives the client point 130, 22.
    APoint = menu->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    AHorz = AVert = 1;
    return;
  }
  TdxBarSubMenuControlAccessibilityHelper::GetItemKeyTipPlacement(AControl, APoint, AHorz, AVert);
}

// The way back up from the dock to the menu, the counterpart of the menu listing the dock as its
// last child.
TcxAccessibilityHelper* TdxBarExtraPaneDockControlAccessibilityHelper::ParentObject() {
  auto* dock = static_cast<TdxBarExtraPaneDockControl*>(OwnerObject());
  return dock->Menu() ? BarHelperOf(QueryBarAccessibilityHelper(dock->Menu())) : nullptr;
}

bool TdxBarExtraPaneControlAccessibilityHelper::ConsumeNavigationKey(uint16_t& AKey) {
  // Tab becomes Down and Shift+Tab becomes Up; GetKeyState is negative while the key is held. AKey
  // is a reference, so the caller sees the changed key too.
  if (AKey == VK_TAB) AKey = GetKeyState(VK_SHIFT) < 0 ? VK_UP : VK_DOWN;
  auto* pane = static_cast<TdxBarExtraPaneControl*>(OwnerObject());
  // Up and Down are handed to the menu, whose ring also holds the rows and the buttons, so
  // movement can leave the pane. Other keys, or a pane without a menu, are handled by the bar
  // control's helper.
  if ((AKey == VK_UP || AKey == VK_DOWN) && pane->Menu())
    if (auto* menu = BarHelperOf(QueryBarAccessibilityHelper(pane->Menu())))
      return menu->ConsumeNavigationKey(AKey);
  return TdxBarControlAccessibilityHelper::ConsumeNavigationKey(AKey);
}

// Null means the object is none of the three kinds handled here.
TClass dxBarAppMenuHelperClassOf(TObject* AObject) {
  if (dynamic_cast<TdxBarApplicationMenuControl*>(AObject))
    return TdxBarApplicationMenuControlAccessibilityHelper::StaticClass();
  if (dynamic_cast<TdxBarExtraPaneControl*>(AObject)) return TdxBarExtraPaneControlAccessibilityHelper::StaticClass();
  if (dynamic_cast<TdxBarExtraPaneDockControl*>(AObject))
    return TdxBarExtraPaneDockControlAccessibilityHelper::StaticClass();
  return nullptr;
}
