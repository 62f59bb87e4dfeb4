// Sub-items and their controls, and pop-up menus shown at a point.
#include <windows.h>

#include "dxBarSubMenu_win.h"
#include "dxBarHooks_win.h"
#include "dxBar_internal.h"

namespace {

// Would linking AItem into the links of AOwner make a menu contain itself?
bool MakesRecursiveMenu(IdxBarLinksOwner* AOwner, TdxBarItem* AItem) {
  // An item that holds no links of its own cannot close a circle.
  auto* owner = dynamic_cast<IdxBarLinksOwner*>(AItem);
  if (!owner) return false;
  if (owner == AOwner) return true;
  // Catches the indirect case: B may not be linked into A if B's links already contain A.
  return owner->GetItemLinks() && owner->GetItemLinks()->ContainsLinksOwner(AOwner);
}

// Shared by sub-items and pop-up menus. A null item is accepted. The item's own refusal comes
// first and leaves its own text in AErrorText; the recursion text is set only if the item had no
// objection.
bool CanPlaceInMenu(IdxBarLinksOwner* AOwner, TdxBarItem* AItem, String& AErrorText) {
  if (AItem && !AItem->CanBePlacedOn(1, nullptr, AErrorText)) return false;
  if (AItem && MakesRecursiveMenu(AOwner, AItem)) {
    AErrorText = ResolveResourceString(&dxSBAR_RECURSIVEMENUS);
    return false;
  }
  return true;
}

}  // namespace

// --- Sub-items -----------------------------------------------------------------------------

TCustomdxBarSubItem::TCustomdxBarSubItem(TComponent* AOwner)
    : TdxBarItem(AOwner), FItemLinks(std::make_unique<TdxBarSubMenuControlItemLinks>(BarManager(), this)) {
  SetShowCaption(true);
}

TCustomdxBarSubItem::~TCustomdxBarSubItem() = default;

void TCustomdxBarSubItem::BeforeDestruction() {
  // Takes this item off the bar's notification list, so the bar does not later call an item that
  // is gone.
  SetDetachingBar(-1);
  // An open menu is closed while the links it shows still exist.
  if (FItemLinks && FItemLinks->BarControl()) FItemLinks->BarControl()->Hide();
  TdxBarItem::BeforeDestruction();
}

// Worked out afresh on each call, so the answer follows the bar when it moves in the collection;
// -1 means no bar.
int TCustomdxBarSubItem::DetachingBar() const { return FDetachingBar ? FDetachingBar->IndexInCollection() : -1; }

// The bar is remembered, not its index: a bar freed or moved before it would
// otherwise hand the tear-off to whichever bar then has the old index.
void TCustomdxBarSubItem::SetDetachingBar(int Value) {
  TdxBarManager* manager = BarManager();
  const int count = manager ? manager->Bars()->Count() : 0;
  // An index out of range, or an item without a manager, means no bar.
  TdxBar* bar = Value >= 0 && Value < count ? manager->Bars()->Items(Value) : nullptr;
  if (bar == FDetachingBar) return;
  // The old bar is left before the new one is joined, so the item is registered with at most the
  // one bar it remembers.
  if (FDetachingBar) FDetachingBar->RemoveFreeNotificationItem(this);
  FDetachingBar = bar;
  if (bar) bar->AddFreeNotificationItem(this);
}

void TCustomdxBarSubItem::BarFreeNotification(int AOperation, TdxBar* ABar) {
  // The pointer is simply dropped, without unregistering from a bar that is itself going away.
  // Other bars are ignored.
  if (AOperation == 1 && ABar && ABar == FDetachingBar) FDetachingBar = nullptr;
}

void TCustomdxBarSubItem::BarManagerChanged() { FItemLinks->SetBarManager(BarManager()); }

bool TCustomdxBarSubItem::CanContainItem(TdxBarItem* AItem, String& AErrorText) {
  return CanPlaceInMenu(this, AItem, AErrorText);
}

TdxBarSubMenuControl* TCustomdxBarSubItem::CreateSubMenuControl() {
  // Starts with the item's own manager, but a link whose control is active brings its own. The
  // loop does not stop at the first, so with several active links the last one that has a manager
  // decides.
  TdxBarManager* manager = BarManager();
  for (int i = 0; i < LinkCount(); ++i)
    if (TdxBarItemLink* link = Links(i); link->Control() && link->Control()->IsActive())
      if (TdxBarManager* active = link->GetBarManager()) manager = active;
  return new TdxBarSubMenuControl(manager);
}

void TCustomdxBarSubItem::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TCustomdxBarSubItem::Popup() {
  if (OnPopup) OnPopup(this);
}

void TCustomdxBarSubItem::PaintSubMenuBar(TCanvas* ACanvas, const TRect& R) {
  if (OnPaintBar) OnPaintBar(this, ACanvas, R);
}

String TdxBarSubItem::GetDefaultCaption() { return L"New SubItem"; }

// --- The sub-item control ------------------------------------------------------------------

TdxBarSubMenuControl* TdxBarSubItemControl::SubMenu() const {
  TCustomdxBarSubItem* item = SubItem();
  if (!item) return nullptr;
  // The item's links can be on show through another control of the same item, so the menu counts
  // as this control's only if OpenerSubItem names it. A menu being destroyed counts as closed,
  // which lets DropDown open a new one.
  auto* menu = dynamic_cast<TdxBarSubMenuControl*>(item->ItemLinks()->BarControl());
  return menu && menu->OpenerSubItem == this && !menu->IsDestroying() ? menu : nullptr;
}

// Null is allowed and answers false.
bool dxBarRowDropsDown(TdxBarItemControl* AControl) {
  return dynamic_cast<TdxBarSubItemControl*>(AControl) || (AControl && AControl->HasDropDownPart());
}

bool TdxBarSubItemControl::IsDropDownKey(uint16_t Key) {
  return TdxBarButtonLikeControl::IsDropDownKey(Key) || Key == VK_RETURN;
}

int TdxBarSubItemControl::GetClassicContentParts() {
  TCustomdxBarSubItem* item = SubItem();
  const bool caption = GetPaintKind() == 1 || (item && item->ShowCaption());
  // Without a caption the glyph part is claimed even if there is no image, so the item never ends
  // up with no part at all.
  const bool glyph = HasImage(GetClassicGlyphSize()) || !caption;
  return (caption ? dxBarCaptionPart : 0) | (glyph ? dxBarGlyphPart : 0);
}

void TdxBarSubItemControl::FillPaintInfo(TdxBarItemPaintInfo& Info) {
  TdxBarButtonLikeControl::FillPaintInfo(Info);
  // The open state is not stored in the control but asked of SubMenu each time. On a bar it shows
  // as a pressed item; in a menu the item gets an arrow instead and is never drawn pressed.
  Info.DroppedDown = SubMenu() != nullptr;
  Info.Pressed = Info.DroppedDown && !InMenu();
  Info.ShowsArrow = InMenu();
  Info.SplitButton = false;
}

void TdxBarSubItemControl::DrawContent(const TRect& R, int) {
  TdxBarItemPaintInfo info;
  FillPaintInfo(info);
  info.ItemRect = R;
  GetPainter()->DrawButtonLikeItem(DrawParams()->Canvas->Handle(), info);
}

void TdxBarSubItemControl::ControlClick(bool ByMouse, wchar_t) {
  if (!IsEnabled() || !Parent()) return;
  TdxBarManager* manager = BarManager();
  // Clicking an item whose menu is already open never opens a second one. On a bar it closes the
  // menu, but only in the standard style or while customizing or designing; otherwise, and inside
  // menus, it stays open.
  if (SubMenu()) {
    if (manager && (manager->IsCustomizingOrDesigning() || manager->GetEffectiveStyle() == bmsStandard) &&
        !InMenu())
      CloseDropDown();
    return;
  }
  // Activate can run the application's handlers, which may free this control; after it no member
  // may be touched until the guard has been asked.
  TdxBarObjectGuard self(this);
  if (!InMenu()) Parent()->IsDowned = true;
  Activate(true, ByMouse);
  if (!self.Alive()) return;
  // Opened from the keyboard, the menu starts with its first selectable row chosen so that the
  // arrow keys have a place to go on from. A mouse click leaves the choice to the pointer.
  if (!ByMouse)
    if (TdxBarSubMenuControl* menu = SubMenu(); menu && menu->SelectsFirstOnOpen() && menu->ItemLinks())
      if (TdxBarItemLink* first = menu->ItemLinks()->GetFirstSelectableLink(); first && first->Control())
        menu->SelectItemControl(first->Control());
}

// Gives the menu's top left corner in screen coordinates and the item's extent along the side it
// opens from. Only one extent is set: the width if the menu opens to the right, the height if it
// opens below.
void TdxBarSubItemControl::GetDropDownPoint(TPoint& P, int& OwnerWidth, int& OwnerHeight) {
  const TRect r = ItemRect();
  TCustomdxBarControl* parent = Parent();
  OwnerWidth = OwnerHeight = 0;
  if (parent->GetKind() == 2) {
    P = parent->ClientToScreen(TPoint{r.Right, r.Top});
    // Raises the menu by its borders so that its rows, not its frame, start level with the item.
    // With borders of 1 and 2, an item at y 40 gives a menu at 37.
    P.Y -= GetPainter()->SubMenuOuterBorder() + GetPainter()->SubMenuInnerBorder();
    OwnerWidth = r.Right - r.Left;
  } else if (parent->IsVertical()) {
    P = parent->ClientToScreen(TPoint{r.Right, r.Top});
    OwnerWidth = r.Right - r.Left;
  } else {
    P = parent->ClientToScreen(TPoint{r.Left, r.Bottom});
    OwnerHeight = r.Bottom - r.Top;
  }
}

// Opens the item's menu: the application's handlers run first, then the menu is made, filled,
// placed and tied to its parent bar, and only then shown. Nothing happens if it is open already or
// the parent has no window.
void TdxBarSubItemControl::DropDown(bool ByMouse) {
  TCustomdxBarSubItem* item = SubItem();
  TCustomdxBarControl* parent = Parent();
  if (!item || !parent || SubMenu() || !parent->HandleAllocated()) return;
  // OnPopup and OnClick are the application's code and may free this control or open the menu
  // themselves, hence the checks after each.
  TdxBarObjectGuard self(this);
  item->Popup();
  if (!self.Alive()) return;
  if (item->Enabled()) item->DoClick();
  if (!self.Alive() || SubMenu()) return;
  // A menu of the same links open elsewhere goes first.
  if (TCustomdxBarControl* other = item->ItemLinks()->BarControl()) other->Hide();
  TdxBarSubMenuControl* menu = item->CreateSubMenuControl();
  // SubMenu recognises the menu by this field, so it must be set before anything asks whether the
  // item is dropped down.
  menu->OpenerSubItem = this;
  menu->SetItemLinks(item->ItemLinks());
  if (CanDropDown()) {
    RECT bounds{};
    GetWindowRect(parent->Handle(), &bounds);
    menu->SetParentBar(parent);
  }
  TPoint p;
  GetDropDownPoint(p, menu->OwnerItemWidth, menu->OwnerItemHeight);
  menu->SetBounds(p.X, p.Y, menu->Width(), menu->Height());
  // AnimateOpening is a request for one opening only and is cleared once passed on. A parent of
  // kind 0 has its menus animated in any case.
  menu->AnimateOpening = AnimateOpening || parent->GetKind() == 0;
  AnimateOpening = false;
  // The handler and the child link must be in place before ShowAnimated, since the menu may
  // already be closed again when that call returns.
  menu->CloseUpHandler = TNotifyEvent(this, &TdxBarSubItemControl::MenuClosed);
  parent->SetChildBar(menu);
  // On a bar the item is drawn pressed as soon as its menu exists, before the menu appears.
  if (!InMenu()) Repaint();
  // Showing the menu can end with the menu, this control or both gone, so each has its own guard.
  TdxBarObjectGuard menuAlive(menu);
  menu->ShowAnimated();
  if (!ByMouse && menuAlive.Alive() && self.Alive() && menu->SelectsFirstOnOpen() && menu->ItemLinks())
    if (TdxBarItemLink* first = menu->ItemLinks()->GetFirstSelectableLink(); first && first->Control())
      menu->SelectItemControl(first->Control());
}

// Only hides the menu; what the item has to do afterwards is in MenuClosed, which DropDown set as
// the closing handler.
void TdxBarSubItemControl::CloseDropDown() {
  if (TdxBarSubMenuControl* menu = SubMenu()) menu->Hide();
}

void TdxBarSubItemControl::MenuClosed(TObject*) {
  // Named with its class, so this very version runs and not an override.
  TdxBarItemControl::Deactivate(true);
  // The parent's child bar is cleared only if it is being destroyed; a menu that another item has
  // opened meanwhile keeps its place.
  if (Parent() && Parent()->ChildBar() && Parent()->ChildBar()->IsDestroying()) Parent()->SetChildBar(nullptr);
  if (TCustomdxBarSubItem* item = SubItem()) item->CloseUp();
  Repaint();
}

// --- Pop-up menus --------------------------------------------------------------------------

TdxBarCustomPopupMenu::TdxBarCustomPopupMenu(TComponent* AOwner) : TdxBarComponent(AOwner) {
  // A menu needs a manager for its font and links, so it cannot be made before the first one
  // exists.
  if (dxBarManagerCount() == 0) throw EdxException(ResolveResourceString(&dxSBAR_NOBARMANAGERS));
  FBackgroundBitmap = std::make_unique<TBitmap>();
  TdxBarManager* manager = nullptr;
  // Prefers the manager with the same owner, usually the one on the same form; failing that, the
  // first in the list serves.
  for (int i = 0; i < dxBarManagerCount() && !manager; ++i)
    if (dxBarManagers(i)->Owner() == AOwner) manager = dxBarManagers(i);
  if (!manager) manager = dxBarManagers(0);
  FEditFont = std::make_unique<TFont>();
  FFont = std::make_unique<TFont>();
  FFont->Assign(manager->Font());
  // Hooked up after the font has been copied: FontChanged would otherwise take that first copy for
  // a font of the menu's own.
  FFont->OnChange = TNotifyEvent(this, &TdxBarCustomPopupMenu::FontChanged);
  FItemLinks = std::make_unique<TdxBarSubMenuControlItemLinks>(manager, this);
  FItemLinks->SetUseRecentItems(false);
  FBarManager = manager;
  manager->AddPopupMenu(this);
}

TdxBarCustomPopupMenu::~TdxBarCustomPopupMenu() = default;

void TdxBarCustomPopupMenu::ApplyManagerFont() {
  TdxBarManager* manager = BarManager();
  if (FUseOwnFont || !manager) return;
  // Tells FontChanged that the change comes from the manager. The guard clears the flag even if
  // Assign throws; left set, it would keep later changes by the user from switching UseOwnFont on.
  FInternalFontChange = true;
  TdxBarFinally done([this] { FInternalFontChange = false; });
  FFont->Assign(manager->Font());
}

void TdxBarCustomPopupMenu::FontChanged(TObject*) {
  // Any change not made by ApplyManagerFont makes the font the menu's own, after which the
  // manager's font is no longer followed.
  if (!FInternalFontChange) FUseOwnFont = true;
  if (FUseOwnFont) AssignEditFont(FFont.get(), FEditFont.get(), false);
}

void TdxBarCustomPopupMenu::SetUseOwnFont(bool Value) {
  if (FUseOwnFont == Value) return;
  // Must be set before ApplyManagerFont, which does nothing while the menu uses its own font.
  FUseOwnFont = Value;
  if (Value) AssignEditFont(FFont.get(), FEditFont.get(), false);
  else ApplyManagerFont();
}

void TdxBarCustomPopupMenu::Loaded() {
  TdxBarComponent::Loaded();
  // Waits until loading is over, when the items that the links refer to can be found.
  FItemLinks->ResolveLoadedItems();
}

void TdxBarCustomPopupMenu::BeforeDestruction() {
  // With the handlers taken off, ControlClosed does not run here: OnCloseUp is not raised and
  // FOpen is not cleared. A message loop still running in Popup ends because its object link has
  // lost its target.
  if (TCustomdxBarControl* control = FItemLinks ? FItemLinks->BarControl() : nullptr) {
    // The closing handlers point at this menu: they must not run for it any more.
    if (auto* menu = dynamic_cast<TdxBarSubMenuControl*>(control)) {
      menu->CloseUpHandler = TNotifyEvent();
      menu->PopupHandler = TNotifyEvent();
    }
    control->Hide();
  }
  TdxBarComponent::BeforeDestruction();
}

void TdxBarCustomPopupMenu::SetBarManager(TdxBarManager* Value) {
  // Null is ignored, so the menu keeps the manager it has.
  if (!Value || Value == FBarManager) return;
  // The menu leaves the old manager's list before it enters the new one, and its links follow
  // last, so all three agree at the end.
  if (FBarManager) FBarManager->RemovePopupMenu(this);
  FBarManager = Value;
  Value->AddPopupMenu(this);
  FItemLinks->SetBarManager(Value);
}

TdxBarSubMenuControl* TdxBarCustomPopupMenu::GetBarControl() const {
  return dynamic_cast<TdxBarSubMenuControl*>(FItemLinks->BarControl());
}

bool TdxBarCustomPopupMenu::CanContainItem(TdxBarItem* AItem, String& AErrorText) {
  return CanPlaceInMenu(this, AItem, AErrorText);
}

// A menu class may show itself in a window of its own class.
TdxBarSubMenuControl* TdxBarCustomPopupMenu::CreateSubMenuControl() {
  TClass controlClass = GetSubMenuControlClass();
  // No class, or one that does not descend from TdxBarSubMenuControl, is replaced by the standard
  // one; the static_cast below depends on this.
  if (!controlClass || !controlClass->InheritsFrom(TdxBarSubMenuControl::StaticClass()))
    controlClass = TdxBarSubMenuControl::StaticClass();
  auto* control = static_cast<TdxBarSubMenuControl*>(controlClass->Create(FBarManager));
  // If the class yields no object, a standard control is made, so callers need not test for null.
  return control ? control : new TdxBarSubMenuControl(FBarManager);
}

void TdxBarCustomPopupMenu::PaintBar(TCanvas* ACanvas, const TRect& R) {
  if (OnPaintBar) OnPaintBar(this, ACanvas, R);
}

void TdxBarCustomPopupMenu::ControlClosed(TObject* Sender) {
  // A button's drop-down: the button shows itself released again.
  if (auto* menu = dynamic_cast<TdxBarSubMenuControl*>(Sender); menu && menu->OpenerButton) {
    TdxBarButtonControl* opener = menu->OpenerButton;
    // Cleared before the button is told, so a second closing call during DropDownClosed does not
    // tell it again.
    menu->OpenerButton = nullptr;
    opener->DropDownClosed();
  }
  // This ends the loop in Popup. It is set before OnCloseUp because that handler may free the
  // menu, after which no member may be written.
  FOpen = false;
  if (OnCloseUp) OnCloseUp(this);
}

void TdxBarCustomPopupMenu::ControlShown(TObject*) {
  // Popup's loop runs only while this is set, so it must be set before the handler gets a chance
  // to close the menu again.
  FOpen = true;
  if (OnPopup) OnPopup(this);
}

void dxBarSendCancelModeToActiveForm() {
  TCustomForm* form = Screen ? Screen->ActiveCustomForm() : nullptr;
  // An inactive form is left alone: its control has no input to cancel.
  if (!form || !form->Active()) return;
  if (TWinControl* control = form->ActiveControl()) control->Perform(CM_CANCELMODE, 0, 0);
}

void TdxBarCustomPopupMenu::Popup(int X, int Y) {
  // A menu already on show is neither moved nor opened twice.
  if (FItemLinks->BarControl()) return;
  dxBarSendCancelModeToActiveForm();
  TdxBarManager* manager = FBarManager;
  if (manager && !manager->IsCustomizingOrDesigning())
    if (HWND capture = GetCapture()) {
      // The window holding the mouse is told first so that it can end its drag in order; the
      // capture is then released in case it kept it. While customizing or designing, the capture
      // is left as it is.
      SendMessageW(capture, CM_CANCELMODE, 0, 0);
      ReleaseCapture();
    }
  // Without an owner control this is an independent menu, so another open chain is closed first,
  // unless the focus lies inside that chain.
  if (!FOwnerControl)
    if (TCustomdxBarControl* active = GetActiveBarControl()) {
      bool owner = false;
      if (!IsInActiveMenuChain(GetFocus(), owner)) active->CloseUpChain();
    }
  TdxBarSubMenuControl* control = CreateSubMenuControl();
  control->SetItemLinks(FItemLinks.get());
  // Only the place is set here; the width and height stay the control's own.
  control->SetBounds(X, Y, control->Width(), control->Height());
  // Opened from an item, the menu becomes the child of that item's bar and so part of its chain.
  if (OwnerItemControl && OwnerItemControl->Parent()) OwnerItemControl->Parent()->SetChildBar(control);
  // The owner control counts as part of the menu's chain also without bounds to open beside.
  control->SetOwnerBounds(FHasOwnerBounds ? FOwnerBounds : TRect{}, FOwnerControl);
  control->OwnerItemWidth = FOwnerWidth;
  control->OwnerItemHeight = FOwnerHeight;
  if (auto* host = dynamic_cast<TWinControl*>(Owner()); host && host->HandleAllocated())
    control->HostWindow = host->Handle();
  // Both handlers must be set before ShowAnimated: ControlShown sets FOpen, and without it the
  // loop below would end at its first message.
  control->CloseUpHandler = TNotifyEvent(this, &TdxBarCustomPopupMenu::ControlClosed);
  control->PopupHandler = TNotifyEvent(this, &TdxBarCustomPopupMenu::ControlShown);
  control->AnimateOpening = FShowAnimation;
  try {
    control->ShowAnimated();
  } catch (...) {
    // A menu that failed halfway is closed along with its chain before the error goes on to the
    // caller.
    control->CloseUpChain();
    throw;
  }
  // From here on the call returns only once the menu has closed, with messages handled in the loop
  // below.
  if (!FOwnMessageLoop) return;
  // A command run from the loop may free this menu. The link outlives it and tells so through a
  // null Target.
  TcxObjectLink* self = CreateObjectLink(this);
  TdxBarFinally free([self] { FreeObjectLink(self); });
  MSG msg{};
  for (;;) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW answers -1 on an error, when msg holds nothing to dispatch.
    if (got == -1) break;
    if (got == 0) {
      // The quit message was taken out of the queue here, so it is posted again with its exit code
      // for the loop outside to end as well.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    // The target is tested first, as FOpen may be read only while the menu still exists.
    if (!self->Target() || !FOpen) {
      // What ended the loop is handled after it, in the caller's loop.
      PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
      break;
    }
    // Posted commands are dropped while the menu's loop runs. Sent ones do not come through here,
    // as GetMessageW does not return them.
    if (msg.message == WM_COMMAND) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Passes its arguments to Popup through fields, since Popup takes only a point, and resets them
// afterwards so that they hold for this one call.
void TdxBarCustomPopupMenu::PopupEx(int X, int Y, int OwnerWidth, int OwnerHeight, bool ShowAnimation,
                                    const TRect* OwnerBounds, bool UseOwnMessageLoop, TWinControl* OwnerControl) {
  FOwnerWidth = OwnerWidth;
  FOwnerHeight = OwnerHeight;
  FShowAnimation = ShowAnimation;
  FHasOwnerBounds = OwnerBounds != nullptr;
  // The bounds are copied, so the caller's rectangle need not outlive the call.
  if (OwnerBounds) FOwnerBounds = *OwnerBounds;
  FOwnMessageLoop = UseOwnMessageLoop;
  FOwnerControl = OwnerControl;
  TcxObjectLink* self = CreateObjectLink(this);
  TdxBarFinally free([self] { FreeObjectLink(self); });
  // Declared after the guard that frees the link and therefore run before it, as it still needs
  // the link. If the menu was freed while open, no field is touched.
  TdxBarFinally reset([&] {
    if (!self->Target()) return;
    FOwnerWidth = FOwnerHeight = 0;
    // A later plain Popup is animated and runs its own message loop.
    FShowAnimation = FOwnMessageLoop = true;
    FHasOwnerBounds = false;
    FOwnerBounds = TRect{};
    FOwnerControl = nullptr;
  });
  Popup(X, Y);
}

void TdxBarCustomPopupMenu::PopupFromCursorPos() {
  POINT p{};
  GetCursorPos(&p);
  // The cursor position is already in screen coordinates, as Popup expects.
  Popup(p.x, p.y);
}

// --- Registry ------------------------------------------------------------------------------

void dxBarRegisterSubItems() {
  // Pairs each item class with the control class that shows it; the three list and container items
  // share one control class.
  RegisterBarItem(TdxBarSubItem::StaticClass(), TdxBarSubItemControl::StaticClass(), true);
  RegisterBarItem(TdxBarListItem::StaticClass(), TdxBarContainerItemControl::StaticClass(), true);
  RegisterBarItem(TdxBarContainerItem::StaticClass(), TdxBarContainerItemControl::StaticClass(), true);
  RegisterBarItem(TdxBarExtraPaneListItem::StaticClass(), TdxBarContainerItemControl::StaticClass(), false);
  // Lets a form file create the menu by its class name.
  RegisterClasses({TdxBarPopupMenu::StaticClass()});
}

// --- Pop-up menu links ---------------------------------------------------------------------

TdxBarPopupMenuLinks::TdxBarPopupMenuLinks(TdxBarManager* AManager)
    : TCollection(TdxBarPopupMenuLink::StaticClass()), FManager(AManager) {}

TPersistent* TdxBarPopupMenuLinks::GetOwner() { return FManager; }

bool TdxBarPopupMenuLinks::HandleShortCut(TControl* Control, uint16_t ShortCut) {
  auto offer = [&](TdxBarPopupMenuLink* ALink) {
    // A link without a menu starts out refused, but OnAction may allow it or give it a menu, so
    // the menu is asked for again afterwards.
    bool allow = ALink->PopupMenu() != nullptr;
    if (ALink->OnAction) {
      int x = -1, y = -1;
      // The point (-1, -1) and false for the mouse tell the handler that the keyboard is behind
      // the call.
      ALink->OnAction(ALink, x, y, false, allow);
    }
    return allow && ALink->PopupMenu() && ALink->PopupMenu()->ItemLinks()->HandleShortCut(ShortCut);
  };
  // A link to the very control goes first; only if none takes the shortcut are the links of the
  // windows around it tried.
  for (int i = 0; i < Count(); ++i)
    if (GetLink(i)->Control() == Control && offer(GetLink(i))) return true;
  for (int i = 0; i < Count(); ++i) {
    TdxBarPopupMenuLink* link = GetLink(i);
    auto* parent = dynamic_cast<TWinControl*>(link->Control());
    // Leaving out Control itself keeps a link from being offered the same shortcut twice.
    if (link->ProcessChildren && parent && parent != Control && parent->ContainsControl(Control) && offer(link))
      return true;
  }
  // A manager inside another window leaves the rest to the manager around it.
  TdxBarManager* outer = FManager ? FManager->GetParentManager() : nullptr;
  // Comparing with FManager keeps a manager that names itself as its parent from calling this
  // without end.
  return outer && outer != FManager && outer->PopupMenuLinks() && outer->PopupMenuLinks()->HandleShortCut(Control, ShortCut);
}

void TdxBarPopupMenuLinks::ComponentRemoved(TComponent* AComponent) {
  for (int i = 0; i < Count(); ++i) {
    TdxBarPopupMenuLink* link = GetLink(i);
    // The control is forgotten, not unhooked, because it is already on its way out. Both tests run
    // for each link, as several links may name the same component.
    if (link->Control() == AComponent) link->ForgetControl();
    if (link->PopupMenu() == AComponent) link->SetPopupMenu(nullptr);
  }
}

TdxBarPopupMenuLink::TdxBarPopupMenuLink(TCollection* ACollection) : TCollectionItem(ACollection) {}

// Gives a control that is still there its former window procedure back; otherwise it would go on
// calling a link that is gone.
TdxBarPopupMenuLink::~TdxBarPopupMenuLink() { SetControl(nullptr); }

TdxBarManager* TdxBarPopupMenuLink::BarManager() const {
  auto* links = dynamic_cast<TdxBarPopupMenuLinks*>(Collection());
  return links ? links->BarManager() : nullptr;
}

void TdxBarPopupMenuLink::SetControl(TControl* Value) {
  TdxBarManager* manager = BarManager();
  auto* form = manager ? dynamic_cast<TWinControl*>(manager->Owner()) : nullptr;
  // Only the manager's own form and what lies inside it.
  if (Value && form && Value != form && !form->ContainsControl(Value)) Value = nullptr;
  // Compared after the check above, so a control refused there counts as null and also unhooks the
  // current one.
  if (Value == FControl) return;
  if (FControl) {
    FControl->SetWindowProc(FPreviousWndProc);
    FPreviousWndProc = TWndMethod();
  }
  FControl = Value;
  if (FControl) {
    // The manager hears when the control goes, so no link outlives it.
    if (manager) FControl->FreeNotification(manager);
    // Saved before it is replaced: LinkWndProc passes every message on to it, and SetControl
    // restores it when the link lets go.
    FPreviousWndProc = FControl->WindowProc();
    FControl->SetWindowProc(TWndMethod(this, &TdxBarPopupMenuLink::LinkWndProc));
  }
}

// Unlike SetControl(nullptr), this does not touch the control, so it can be used while the control
// is being destroyed.
void TdxBarPopupMenuLink::ForgetControl() {
  FControl = nullptr;
  FPreviousWndProc = TWndMethod();
}

void TdxBarPopupMenuLink::SetPopupMenu(TdxBarPopupMenu* Value) {
  FPopupMenu = Value;
  // The manager is told when the menu goes, and ComponentRemoved then clears the pointer.
  if (TdxBarManager* manager = BarManager(); manager && FPopupMenu) FPopupMenu->FreeNotification(manager);
}

void TdxBarPopupMenuLink::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxBarPopupMenuLink*>(Source);
  if (!source) return TCollectionItem::Assign(Source);
  TdxBarManager* manager = BarManager();
  TComponent* root = manager ? manager->Owner() : nullptr;
  // Looks for components of the same names under this link's own form, so a link copied from
  // another form refers to its counterparts here. A name not found gives null and clears that side
  // of the link.
  auto find = [&](TComponent* AComponent) -> TComponent* {
    return root && AComponent ? root->FindComponent(AComponent->Name()) : nullptr;
  };
  TComponent* control = find(source->Control());
  TComponent* menu = find(source->PopupMenu());
  // Both types are checked before anything is changed, so a failed copy leaves the link as it was.
  if ((control && !dynamic_cast<TWinControl*>(control)) || (menu && !dynamic_cast<TdxBarPopupMenu*>(menu)))
    throw EInvalidCast(L"Invalid class typecast");
  SetControl(static_cast<TWinControl*>(control));
  SetPopupMenu(static_cast<TdxBarPopupMenu*>(menu));
  ProcessChildren = source->ProcessChildren;
}

void TdxBarPopupMenuLink::LinkWndProc(TMessage& Message) {
  TControl* control = FControl;
  // Passes a message straight on unless it asks for a context menu at run time. If ContextPopup is
  // already in place, this is a call within a call; hooking again would save the link's own
  // handler as the previous one and make it call itself.
  if (Message.Msg != WM_CONTEXTMENU || !control || control->ComponentState().Contains(csDesigning) ||
      control->OnContextPopup == TContextPopupEvent(this, &TdxBarPopupMenuLink::ContextPopup)) {
    if (FPreviousWndProc) FPreviousWndProc(Message);
    return;
  }
  // The handler is replaced only while this one message is handled; at other times OnContextPopup
  // still holds what the application set.
  FPreviousContextPopup = control->OnContextPopup;
  control->OnContextPopup = TContextPopupEvent(this, &TdxBarPopupMenuLink::ContextPopup);
  // Uses the local pointer, because FControl may have changed by the time the handler is put back.
  // The guard restores it after an exception too.
  TdxBarFinally restore([&] {
    control->OnContextPopup = FPreviousContextPopup;
    FPreviousContextPopup = TContextPopupEvent();
  });
  if (FPreviousWndProc) FPreviousWndProc(Message);
}

void TdxBarPopupMenuLink::ContextPopup(TObject* Sender, TPoint MousePos, bool& Handled) {
  // The application's own handler goes first, and the link's menu does not open if it reports the
  // request as handled.
  if (FPreviousContextPopup) FPreviousContextPopup(Sender, MousePos, Handled);
  if (Handled) return;
  bool onChild = false;
  // From the keyboard the point is (-1, -1), which lies on no child, so the request counts as made
  // to the control itself.
  if (auto* parent = dynamic_cast<TWinControl*>(FControl); parent && !(MousePos.X == -1 && MousePos.Y == -1))
    onChild = parent->ControlAtPos(MousePos, true, true) != nullptr;
  // A click on a child is left to that child unless ProcessChildren is set.
  if (ProcessChildren || !onChild) Handled = ShowAt(MousePos);
}

bool TdxBarPopupMenuLink::ShowAt(const TPoint& MousePos) {
  const bool byMouse = !(MousePos.X == -1 && MousePos.Y == -1);
  bool allow = FPopupMenu != nullptr;
  int x = MousePos.X, y = MousePos.Y;
  // The handler may move the point, refuse the menu or allow it, and may change the link's menu or
  // control, so both are tested afterwards.
  if (OnAction) OnAction(this, x, y, byMouse, allow);
  if (allow && FPopupMenu && FControl) {
    // The point is relative to the control: (5, 7) in a control whose client area starts at (100,
    // 200) on screen opens the menu at (105, 207).
    const TPoint screen = FControl->ClientToScreen(TPoint{x, y});
    FPopupMenu->Popup(screen.X, screen.Y);
  }
  // Answers the permission, not whether a menu appeared: if OnAction allows the action without a
  // menu, the request still counts as handled.
  return allow;
}

// --- What form files hold of sub-items and pop-up menus -------------------------------------

using CS = TCustomdxBarSubItem;
// Defaults must match what a new item holds, such as ShowCaption, which the constructor turns on;
// a value equal to its default is not written to the form file. DetachingBar is stored as an
// index, though the item remembers the bar itself.
VAMIRE_PUBLISHED(TCustomdxBarSubItem, Prop(L"BarSize", &CS::BarSize, &CS::SetBarSize).Default(int64_t(0)),
                 Prop(L"Detachable", &CS::Detachable).Default(false),
                 Prop(L"DetachingBar", &CS::DetachingBar, &CS::SetDetachingBar).Default(int64_t(-1)),
                 Prop(L"Glyph", &CS::Glyph, &CS::SetGlyph),
                 Prop(L"ImageIndex", &CS::ImageIndex, &CS::SetImageIndex).Default(int64_t(-1)),
                 Prop(L"LargeGlyph", &CS::LargeGlyph, &CS::SetLargeGlyph),
                 Prop(L"LargeImageIndex", &CS::LargeImageIndex, &CS::SetLargeImageIndex).Default(int64_t(-1)),
                 Prop(L"ShowCaption", &CS::ShowCaption, &CS::SetShowCaption).Default(true),
                 Prop(L"OnClick", &CS::OnClick, &CS::SetOnClick).Stored(&CS::IsOnClickStored),
                 Prop(L"OnDetaching", &CS::OnDetaching), Prop(L"OnPaintBar", &CS::OnPaintBar))

using SI = TdxBarSubItem;
// Adds to the inherited properties those that only the concrete sub-item shows, among them its
// links.
VAMIRE_PUBLISHED(TdxBarSubItem, Prop(L"AllowCustomizing", &SI::AllowCustomizing).Default(true),
                 Prop(L"ItemLinks", &SI::ItemLinks, &SI::SetItemLinks),
                 Prop(L"ItemOptions", &SI::ItemOptions, &SI::SetItemOptions),
                 Prop(L"OnCloseUp", &SI::OnCloseUp), Prop(L"OnPopup", &SI::OnPopup))

using CI = TCustomdxBarContainerItem;
VAMIRE_PUBLISHED(TCustomdxBarContainerItem, Prop(L"OnGetData", &CI::OnGetData))

using LI = TdxBarListItem;
VAMIRE_PUBLISHED(TdxBarListItem, Prop(L"Items", &LI::Items, &LI::SetItems),
                 Prop(L"ItemIndex", &LI::ItemIndex, &LI::SetItemIndex).Default(int64_t(-1)),
                 Prop(L"ShowCheck", &LI::ShowCheck).Default(false),
                 Prop(L"ShowNumbers", &LI::ShowNumbers).Default(true))

VAMIRE_PUBLISHED(TdxBarContainerItem,
                 Prop(L"ItemLinks", &TdxBarContainerItem::ItemLinks, &TdxBarContainerItem::SetItemLinks))

using PM = TdxBarPopupMenu;
// UseRecentItems defaults to false because the constructor switches it off on the links; if one
// changes, so must the other. Whether the font is written is decided by IsFontStored, not by
// comparison with a default.
VAMIRE_PUBLISHED(TdxBarPopupMenu,
                 Prop(L"BackgroundBitmap", &PM::BackgroundBitmap, &PM::SetBackgroundBitmap),
                 Prop(L"BarSize", &PM::BarSize, &PM::SetBarSize).Default(int64_t(0)),
                 Prop(L"Font", &PM::Font, &PM::SetFont).Stored(&PM::IsFontStored),
                 Prop(L"ItemLinks", &PM::ItemLinks, &PM::SetItemLinks),
                 Prop(L"ItemOptions", &PM::ItemOptions, &PM::SetItemOptions),
                 Prop(L"UseOwnFont", &PM::UseOwnFont, &PM::SetUseOwnFont).Default(false),
                 Prop(L"UseRecentItems", &PM::UseRecentItems, &PM::SetUseRecentItems).Default(false),
                 Prop(L"OnCloseUp", &PM::OnCloseUp), Prop(L"OnPaintBar", &PM::OnPaintBar),
                 Prop(L"OnPopup", &PM::OnPopup))
