// The accessibility objects of the bar parts: docks, toolbars, menus, the
// mark, the caption buttons and the item controls by kind. Each answers from
// its owner at the moment of the call and keeps no state of its own.
#include <unordered_map>

#include "Menus.h"
#include "dxBar.h"
#include "dxBarAccessibility_win.h"
#include "dxBarAppMenu_win.h"
#include "dxBarButtons_win.h"
#include "dxBarCaptionButtons_win.h"
#include "dxBarDock_win.h"
#include "dxBarEdit_win.h"
#include "dxBarItemControls_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

namespace {

// Each control's helper, made on first request; the control's destructor releases it.
std::unordered_map<TObject*, IdxBarAccessibilityHelper*>& Helpers() {
  // The map is allocated once and never deleted, so a control destroyed late in shutdown can still
  // look itself up and take its entry out.
  static auto* map = new std::unordered_map<TObject*, IdxBarAccessibilityHelper*>;
  return *map;
}

// The first match wins, so a derived class has to be tested before its base: sub-menus and
// toolbars before TCustomdxBarControl, plain buttons before button-like controls, and
// TdxBarItemControl last. A new kind placed below its base would silently get the base's helper.
// Null means the object gets no helper at all.
TClass HelperClassOf(TObject* AObject) {
  if (auto* button = dynamic_cast<TdxBarCaptionButton*>(AObject)) return button->GetAccessibilityHelperClass();
  if (auto* buttons = dynamic_cast<TdxBarCaptionButtons*>(AObject)) return buttons->GetAccessibilityHelperClass();
  // Asked ahead of the general bar and item tests, so a class named here wins over the one those
  // tests would choose.
  if (TClass appMenuPart = dxBarAppMenuHelperClassOf(AObject)) return appMenuPart;
  if (dynamic_cast<TdxBarSubMenuControl*>(AObject)) return TdxBarSubMenuControlAccessibilityHelper::StaticClass();
  if (dynamic_cast<TdxBarControl*>(AObject)) return TdxBarControlAccessibilityHelper::StaticClass();
  if (dynamic_cast<TCustomdxBarControl*>(AObject)) return TCustomdxBarControlAccessibilityHelper::StaticClass();
  if (dynamic_cast<TdxDockControl*>(AObject)) return TdxDockControlAccessibilityHelper::StaticClass();
  if (dynamic_cast<TdxBarWinControl*>(AObject)) return TdxBarWinControlAccessibilityHelper::StaticClass();
  if (dynamic_cast<TdxBarSubItemControl*>(AObject)) return TdxBarSubItemControlAccessibilityHelper::StaticClass();
  if (dynamic_cast<TdxBarButtonControl*>(AObject)) return TdxBarButtonControlAccessibilityHelper::StaticClass();
  if (dynamic_cast<TdxBarButtonLikeControl*>(AObject))
    return TdxBarButtonLikeControlAccessibilityHelper::StaticClass();
  if (dynamic_cast<TdxBarItemControl*>(AObject)) return TdxBarItemControlAccessibilityHelper::StaticClass();
  return nullptr;
}

// This goes through the query, so merely asking about a parent, child or neighbour can create its
// helper.
TdxBarAccessibilityHelper* HelperOf(TObject* AObject) { return BarHelperOf(QueryBarAccessibilityHelper(AObject)); }

TdxBarNavigationController* Controller() { return GetBarNavigationController(); }

// The handle is read only once it is known to exist. IsWindowVisible also looks at the parent
// windows, so a control inside a hidden parent counts as not shown.
bool WindowShown(TWinControl* AControl) {
  return AControl && AControl->HandleAllocated() && IsWindowVisible(AControl->Handle());
}

// Zero width or height counts as empty, and so does a rectangle with its edges reversed.
bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// A rectangle in a window's coordinates moved to the screen by the window's rectangle.
TRect OffsetBy(const TRect& R, const TRect& Window) {
  // Both edges move by the same amount, so the size is kept: a part from 5 to 25 in a window whose
  // left edge is at 100 comes out as 105 to 125.
  return TRect{R.Left + Window.Left, R.Top + Window.Top, R.Right + Window.Left, R.Bottom + Window.Top};
}

// A control without a window yields an all-zero rectangle, which IsEmptyRect recognises.
TRect WindowRectOf(TWinControl* AControl) {
  RECT r{};
  if (AControl && AControl->HandleAllocated()) GetWindowRect(AControl->Handle(), &r);
  return TRect{r.left, r.top, r.right, r.bottom};
}

// A key given to a bar control's selected item control: whether it took it.
bool SendKeyToSelected(TCustomdxBarControl* ABar, uint16_t AKey) {
  if (!ABar || !ABar->HandleAllocated()) return false;
  TdxBarItemControl* selected = ABar->GetSelectedItemControl();
  if (!selected) return false;
  // Worked out before the key is sent, because handling the key may change or destroy the selected
  // control; the pointer is not used again afterwards.
  const bool dropDown = selected->IsEnabled() && selected->IsDropDownKey(AKey);
  TMessage message{WM_KEYDOWN, WPARAM(AKey), 0, 0};
  ABar->SendKeyToSelectedControl(message);
  // The key counts as taken if it was a drop-down key for an enabled control, if it was Enter, or
  // if the handler cleared WParam. Enter is therefore reported as taken whenever something is
  // selected, even if the control did nothing with it.
  return dropDown || AKey == VK_RETURN || message.WParam == 0;
}

// A toolbar whose menu is open moves on to its next (or previous) item and
// opens that item's menu in turn, as the toolbar stays dropped down.
void MoveToNextMenu(TCustomdxBarControl* AToolbar, uint16_t AKey) {
  if (!AToolbar->HandleAllocated()) return;
  // The key message is handled before SendMessageW returns and may destroy the toolbar, so the
  // guard is checked before the toolbar is touched again.
  TdxBarObjectGuard guard(AToolbar);
  TdxBarItemControl* before = AToolbar->GetSelectedItemControl();
  SendMessageW(AToolbar->Handle(), WM_KEYDOWN, AKey, 0);
  if (!guard.Alive()) return;
  TdxBarItemControl* after = AToolbar->GetSelectedItemControl();
  auto* button = dynamic_cast<TdxBarButtonLikeControl*>(after);
  // The menu opens only if the selection really moved, the new item has a menu and that menu is
  // not already showing. Without these tests a toolbar with nowhere to go would open the same item
  // again.
  if (button && after != before && dxBarRowDropsDown(after) && !button->IsShowingDropDown())
    button->DropDownByKeyboard();
}

// Swaps the two axes for a vertical toolbar: Left with Up and Right with Down. Turning a key twice
// gives the first key back, and other keys pass through unchanged.
uint16_t TurnedArrow(uint16_t AKey) {
  switch (AKey) {
    case VK_LEFT: return VK_UP;
    case VK_UP: return VK_LEFT;
    case VK_RIGHT: return VK_DOWN;
    case VK_DOWN: return VK_RIGHT;
    default: return AKey;
  }
}

}  // namespace

// --- Unit-level routines -------------------------------------------------------------------

IdxBarAccessibilityHelper* QueryBarAccessibilityHelper(TObject* AObject) {
  // Nothing is looked up or created once finalizing has begun, so callers must be ready for null
  // even for an object that had a helper before.
  if (!AObject || dxBarFinalizing()) return nullptr;
  auto& helpers = Helpers();
  if (auto it = helpers.find(AObject); it != helpers.end()) return it->second;
  TClass cls = HelperClassOf(AObject);
  if (!cls) return nullptr;
  // The cast holds only while every class that HelperClassOf can return descends from
  // TdxBarAccessibilityHelper.
  auto* helper = static_cast<TdxBarAccessibilityHelper*>(cls->Create(AObject));
  IdxBarAccessibilityHelper* result = helper;
  // This reference belongs to the map and keeps the helper alive between calls;
  // dxBarReleaseAccessibilityHelperOf gives it back.
  result->AddRef();
  // The key is the bare address of the object. An entry left behind after the object's destruction
  // would be handed to whatever is later created at the same address.
  helpers[AObject] = result;
  return result;
}

// The caller's pointer is cleared first, so code that runs during the notice cannot reach the
// helper through it. The notice comes before Release because others may still hold references, and
// their helper must know that its owner is gone.
void ReleaseAccessibilityHelper(IdxBarAccessibilityHelper*& AHelper) {
  if (!AHelper) return;
  IdxBarAccessibilityHelper* helper = AHelper;
  AHelper = nullptr;
  helper->NotifyOwnerGone();
  helper->Release();
}

void dxBarReleaseAccessibilityHelperOf(TObject* AOwner) {
  auto& helpers = Helpers();
  auto it = helpers.find(AOwner);
  if (it == helpers.end()) return;
  IdxBarAccessibilityHelper* helper = it->second;
  // The entry leaves the map before the helper is notified, so a lookup made during the release
  // cannot find the outgoing helper. An owner that never had one is passed over above.
  helpers.erase(it);
  ReleaseAccessibilityHelper(helper);
}

// The root is the control of the main menu bar belonging to the window's manager. If there is no
// manager, no main menu or no control for it yet, the answer is null.
IdxBarAccessibilityHelper* FindRootAccessibilityHelper(HWND AWindow) {
  TdxBarManager* manager = FindManagerOfWindow(AWindow);
  TdxBar* mainMenu = manager ? manager->GetMainMenuBar() : nullptr;
  TCustomdxBarControl* control = mainMenu ? mainMenu->GetBarControl() : nullptr;
  return control ? QueryBarAccessibilityHelper(control) : nullptr;
}

// --- Windows: docks and bar controls ------------------------------------------------------

HWND TdxBarWindowAccessibilityHelper::OwnerWindowHandle() {
  return WindowControl()->HandleAllocated() ? WindowControl()->Handle() : nullptr;
}
long TdxBarWindowAccessibilityHelper::StateOf(int) {
  return WindowShown(WindowControl()) ? 0 : STATE_SYSTEM_INVISIBLE;
}
// A hidden window reports an empty rectangle rather than the place where it would appear.
TRect TdxBarWindowAccessibilityHelper::ScreenRectOf(int) {
  return IsObjectVisible() ? WindowRectOf(WindowControl()) : TRect{};
}

// --- Dock control --------------------------------------------------------------------------

TdxDockControl* TdxDockControlAccessibilityHelper::DockControl() const {
  // The unchecked cast relies on HelperClassOf pairing this helper with docks only. The same holds
  // for the other owner accessors below, and they are usable only while the owner is alive.
  return static_cast<TdxDockControl*>(OwnerObject());
}
TdxBarManager* TdxDockControlAccessibilityHelper::OwningManager() { return DockControl()->BarManager(); }

// Children are numbered row after row. With rows of 3 and 2 toolbars, index 4 passes the first
// row, becomes 1 and names the second toolbar of the second row. An index past the last row gives
// null.
TcxAccessibilityHelper* TdxDockControlAccessibilityHelper::ChildObject(int AIndex) {
  TdxDockControl* dock = DockControl();
  for (int r = 0; r < dock->GetRowCount(); ++r) {
    TdxDockRow* row = dock->Row(r);
    if (AIndex < row->GetColCount()) return HelperOf(row->GetCol(AIndex)->BarControl());
    AIndex -= row->GetColCount();
  }
  return nullptr;
}

int TdxDockControlAccessibilityHelper::ChildObjectCount() {
  int count = 0;
  for (int r = 0; r < DockControl()->GetRowCount(); ++r) count += DockControl()->Row(r)->GetColCount();
  return count;
}

// Children are compared by identity, which works because the map gives the same helper for the
// same control every time. The search asks for each child in turn and may create helpers on the
// way.
int TdxDockControlAccessibilityHelper::IndexOfChildObject(TcxAccessibilityHelper* AChild) {
  for (int i = 0; i < ChildObjectCount(); ++i)
    if (ChildObject(i) == AChild) return i;
  return -1;
}


// --- Bar controls --------------------------------------------------------------------------

TCustomdxBarControl* TCustomdxBarControlAccessibilityHelper::BarControl() const {
  return static_cast<TCustomdxBarControl*>(OwnerObject());
}

// A bar that is being destroyed reports no items, so its view info is not read during teardown.
// The child routines take their range from here.
int TCustomdxBarControlAccessibilityHelper::ItemChildCount() {
  TCustomdxBarControl* bar = HelperBarControl();
  return bar && !bar->IsDestroying() ? bar->ViewInfo()->GetItemControlCount() : 0;
}

TcxAccessibilityHelper* TCustomdxBarControlAccessibilityHelper::ChildObject(int AIndex) {
  // This test also covers a bar that is gone or being destroyed: the count is then 0 and every
  // index is refused before the view info is read.
  if (AIndex < 0 || AIndex >= ItemChildCount()) return nullptr;
  return HelperOf(HelperBarControl()->ViewInfo()->GetItemControlViewInfo(AIndex)->Control());
}

int TCustomdxBarControlAccessibilityHelper::ChildObjectCount() { return ItemChildCount(); }

int TCustomdxBarControlAccessibilityHelper::IndexOfChildObject(TcxAccessibilityHelper* AChild) {
  auto* item = dynamic_cast<TdxBarItemControlAccessibilityHelper*>(AChild);
  // The item's owner must be alive, since ItemControl() would otherwise hand out a pointer to a
  // destroyed control. Null and helpers of other kinds have already failed the cast and give -1.
  if (!item || !item->OwnerObjectAlive() || !HelperBarControl()) return -1;
  return HelperBarControl()->ViewInfo()->IndexOfItemControl(item->ItemControl());
}


// Navigation between items is refused while the selected control has its own window and is active,
// which leaves the keys to that control.
bool TCustomdxBarControlAccessibilityHelper::AllowsChildNavigation(uint16_t) {
  TdxBarItemControl* selected = BarControl()->GetSelectedItemControl();
  return !(selected && selected->IsWindowed() && selected->IsActive());
}

IdxBarAccessibilityHelper* TCustomdxBarControlAccessibilityHelper::FindLogicalNeighbour(int AIndex,
                                                                                        TShiftState AShift) {
  // With Ctrl the move is between whole toolbars, forward or, with Shift, backward, and AIndex
  // plays no part.
  if (AShift.Contains(ssCtrl)) {
    TCustomdxBarControl* next = BarControl()->FindNextToolbar(!AShift.Contains(ssShift));
    return next ? QueryBarAccessibilityHelper(next) : nullptr;
  }
  TdxBarAccessibilityHelper* child = LogicalChild(AIndex);
  if (!child) return nullptr;
  const bool shift = AShift.Contains(ssShift);
  const int direction = BarControl()->IsVertical() ? (shift ? dxBarDirDown : dxBarDirUp)
                                                   : (shift ? dxBarDirLeft : dxBarDirRight);
  return child->FindNeighbour(direction);
}

void TCustomdxBarControlAccessibilityHelper::GetItemKeyTipPlacement(TdxBarItemControl* AControl, TPoint& APoint,
                                                                    uint8_t& AHorz, uint8_t& AVert) {
  const TRect r = HelperOf(AControl)->ScreenRectOf(CHILDID_SELF);
  // The tip is anchored at the centre of the item: edges at 100 and 140 give 120.
  APoint = TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  AHorz = AVert = 2;
}

// The candidates are the visible, selectable children other than the item itself, and
// FindBestNeighbour picks among them by direction. Children that are null or of a foreign helper
// class drop out at the cast.
IdxBarAccessibilityHelper* TCustomdxBarControlAccessibilityHelper::FindItemNeighbour(TdxBarItemControl* AControl,
                                                                                    int ADirection) {
  TdxBarAccessibilityHelper* own = HelperOf(AControl);
  std::vector<TdxBarAccessibilityHelper*> candidates;
  for (int i = 0; i < ChildObjectCount(); ++i)
    if (auto* child = dynamic_cast<TdxBarAccessibilityHelper*>(ChildObject(i)))
      if (child != own && child->IsObjectVisible() && child->IsSelectable()) candidates.push_back(child);
  return FindBestNeighbour(own, candidates, ADirection, true);
}

// A bar that holds the focus gives it up altogether; one without it only has its selected item
// cleared.
void TCustomdxBarControlAccessibilityHelper::DropItemSelection() {
  TCustomdxBarControl* bar = BarControl();
  if (bar->IsFocusedBarControl()) bar->LoseFocus();
  else bar->SelectItemControl(nullptr);
}

// --- Toolbar -------------------------------------------------------------------------------

TdxBarControl* TdxBarControlAccessibilityHelper::Toolbar() const { return static_cast<TdxBarControl*>(OwnerObject()); }

// A toolbar control may have no bar behind it, and then its own manager answers.
TdxBarManager* TdxBarControlAccessibilityHelper::OwningManager() {
  return Toolbar()->Bar() ? Toolbar()->Bar()->BarManager() : Toolbar()->GetBarManager();
}

void STDMETHODCALLTYPE TdxBarControlAccessibilityHelper::NotifyOwnerGone() {
  // The mark's helper has this same toolbar as its owner but is not in the helper map, so nobody
  // else would tell it that the toolbar is gone. It has to be told here, before the reference to
  // it is dropped.
  if (FMark) FMark->NotifyOwnerGone();
  FMark = nullptr;
  TCustomdxBarControlAccessibilityHelper::NotifyOwnerGone();
}

TdxBarAccessibilityHelper* TdxBarControlAccessibilityHelper::MarkHelper() {
  // Created directly and kept in FMark, because the map holds one helper per object and the
  // toolbar's entry is already this helper.
  if (!FMark) FMark = new TdxBarControlMarkAccessibilityHelper(Toolbar());
  return FMark.Get();
}

TdxBarAccessibilityHelper* TdxBarControlAccessibilityHelper::CaptionButtonsHelper() {
  TdxBarControl* toolbar = Toolbar();
  // A popup bar takes precedence over the toolbar's own bar when both are there. With neither,
  // there is no caption button group.
  TdxBar* bar = toolbar->PopupBar() ? toolbar->PopupBar() : toolbar->Bar();
  return bar ? HelperOf(bar->CaptionButtons()) : nullptr;
}

TcxAccessibilityHelper* TdxBarControlAccessibilityHelper::ChildObject(int AIndex) {
  // The caption buttons come right after the items: with 4 items, indexes 0 to 3 are items and 4
  // is the button group.
  if (AIndex == ItemChildCount()) return CaptionButtonsHelper();
  return TCustomdxBarControlAccessibilityHelper::ChildObject(AIndex);
}
// The extra place is counted even when the toolbar has no bar, and ChildObject then returns null
// for it, so code that walks the children must allow for a null one.
int TdxBarControlAccessibilityHelper::ChildObjectCount() { return ItemChildCount() + 1; }
int TdxBarControlAccessibilityHelper::IndexOfChildObject(TcxAccessibilityHelper* AChild) {
  // The null test matters because CaptionButtonsHelper can return null too, and a null child would
  // then seem to be found at the last place.
  if (AChild && AChild == CaptionButtonsHelper()) return ItemChildCount();
  return TCustomdxBarControlAccessibilityHelper::IndexOfChildObject(AChild);
}

bool TdxBarControlAccessibilityHelper::ConsumeNavigationKey(uint16_t& AKey) {
  if (TCustomdxBarControlAccessibilityHelper::ConsumeNavigationKey(AKey)) return true;
  // The base sees the key as pressed; only afterwards is it turned, so that Down on a vertical
  // toolbar reaches the selected item as Right. AKey is a reference, so the caller is left with
  // the turned key even when the result is false.
  if (Toolbar()->IsVertical()) AKey = TurnedArrow(AKey);
  return SendKeyToSelected(Toolbar(), AKey);
}

// The toolbar takes the focus with no item chosen; an item's own TakeSelection passes its control
// instead.
void TdxBarControlAccessibilityHelper::TakeSelection(bool) { Toolbar()->TakeFocus(nullptr); }

void TdxBarControlAccessibilityHelper::DropSelection(IdxBarAccessibilityHelper* ANewObject) {
  TCustomdxBarControlAccessibilityHelper::DropSelection(ANewObject);
  Toolbar()->CloseUpChain();
}

// A toolbar that is not in a dock has no parent object.
TcxAccessibilityHelper* TdxBarControlAccessibilityHelper::ParentObject() {
  TdxDockControl* dock = Toolbar()->GetDockControl();
  return dock ? HelperOf(dock) : nullptr;
}

IdxBarAccessibilityHelper* TdxBarControlAccessibilityHelper::FindItemNeighbour(TdxBarItemControl* AControl,
                                                                              int ADirection) {
  if (Toolbar()->IsVertical()) {
    // The table is indexed by the number of the direction, so it depends on the numeric values of
    // the dxBarDir constants. Renumbering those means reordering this row.
    static const int kTurned[] = {dxBarDirUp, dxBarDirLeft, dxBarDirDown, dxBarDirRight};
    ADirection = kTurned[ADirection & 3];
  }
  // Left and Right follow the order of the item links rather than positions on the screen. The
  // other two directions are left to the base's search by position.
  if (ADirection == dxBarDirLeft || ADirection == dxBarDirRight) {
    TdxBarItemLinks* links = Toolbar()->ItemLinks();
    if (!links || !AControl) return nullptr;
    TdxBarItemLink* link = ADirection == dxBarDirLeft ? links->GetPrevSelectableLink(AControl->ItemLink(), false)
                                                      : links->GetNextSelectableLink(AControl->ItemLink(), false);
    // A link can exist without a control, and such a link gives no neighbour.
    return link && link->Control() ? QueryBarAccessibilityHelper(link->Control()) : nullptr;
  }
  return TCustomdxBarControlAccessibilityHelper::FindItemNeighbour(AControl, ADirection);
}

// --- Sub-menu ------------------------------------------------------------------------------

TdxBarSubMenuControl* TdxBarSubMenuControlAccessibilityHelper::SubMenu() const {
  return static_cast<TdxBarSubMenuControl*>(OwnerObject());
}
TdxBarManager* TdxBarSubMenuControlAccessibilityHelper::OwningManager() { return SubMenu()->GetBarManager(); }

bool TdxBarSubMenuControlAccessibilityHelper::ConsumeNavigationKey(uint16_t& AKey) {
  if (TCustomdxBarControlAccessibilityHelper::ConsumeNavigationKey(AKey)) return true;
  TdxBarSubMenuControl* menu = SubMenu();
  // The animation is ended before the key is acted on, so selection and opening work on a menu
  // that has settled.
  if (menu->RunningAnimation()) menu->StopAnimation(true);
  const bool byTab = AKey == VK_TAB;
  if (byTab)
    AKey = (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) ? VK_UP : VK_DOWN;
  // Enter runs or opens the selected row; Right opens a row's own menu.
  TdxBarItemControl* selected = menu->GetSelectedItemControl();
  // Right is sent on as Enter when the selected row has a menu of its own. If the key is not
  // taken, Right goes on to horizontal navigation below, while Enter ends as not consumed, for
  // instance when no row is selected.
  if (AKey == VK_RETURN || (AKey == VK_RIGHT && selected && selected->IsDropDownKey(VK_RIGHT) && dxBarRowDropsDown(selected)))
    if (SendKeyToSelected(menu, VK_RETURN)) return true;
  switch (AKey) {
    case VK_LEFT:
    // The arrows are reported as consumed even when there is nowhere to move, so they do not
    // travel any further.
    case VK_RIGHT: NavigateHorizontally(AKey == VK_LEFT); return true;
    case VK_UP:
    case VK_DOWN: NavigateVertically(AKey == VK_UP, byTab); return true;
    default: return false;
  }
}

void TdxBarSubMenuControlAccessibilityHelper::GetItemKeyTipPlacement(TdxBarItemControl* AControl, TPoint& APoint,
                                                                     uint8_t& AHorz, uint8_t& AVert) {
  const TRect r = HelperOf(AControl)->ScreenRectOf(CHILDID_SELF);
  TdxBarSubMenuControl* menu = SubMenu();
  const TPoint origin = menu->ClientToScreen(TPoint{0, 0});
  // The tips line up in the middle of the icon column whatever the width of the row. With the
  // client origin at 200, items starting at 2 and an icon area of 24, X is 200 + 2 + 12 = 214. Y
  // is the middle of the row.
  APoint = TPoint{origin.X + menu->ItemsRect().Left + menu->IconAreaSize() / 2, (r.Top + r.Bottom) / 2};
  AHorz = AVert = 1;
}

// The opener is taken to be the item selected in the parent bar. A menu without a parent bar, or
// whose parent has nothing selected, has no key tip parent.
TdxBarAccessibilityHelper* TdxBarSubMenuControlAccessibilityHelper::GetKeyTipParent() {
  TCustomdxBarControl* parent = SubMenu()->ParentBar();
  TdxBarItemControl* opener = parent ? parent->GetSelectedItemControl() : nullptr;
  return opener ? HelperOf(opener) : nullptr;
}

void TdxBarSubMenuControlAccessibilityHelper::EscapeFromKeyTips() {
  TdxBarAccessibilityHelper* parent = GetKeyTipParent();
  TdxBarAccessibilityHelper* container = FindKeyTipContainerAbove(parent);
  // The target is found and held by a reference before Escape is sent, because closing the menu
  // breaks the link to its parent and may release helpers.
  TcxHelperRef<TdxBarAccessibilityHelper> remembered = container ? container : parent;
  if (SubMenu()->HandleAllocated()) SendMessageW(SubMenu()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  // The menu and this helper may be gone by now, so only the local reference and the controller
  // are used from here on.
  if (TdxBarNavigationController* controller = Controller()) controller->ShowKeyTips(remembered.Get(), String());
}

// Unlike the base, a sub-menu only clears its selection and does not give up focus here.
void TdxBarSubMenuControlAccessibilityHelper::DropItemSelection() { SubMenu()->SelectItemControl(nullptr); }

TdxBarItemLink* TdxBarSubMenuControlAccessibilityHelper::NeighbourLink(TdxBarItemLink* ALink, bool AForward) {
  TdxBarItemLinks* links = SubMenu()->ItemLinks();
  if (!links) return nullptr;
  // With no current link, both directions start at the first selectable link, so Up in a menu
  // without a selection also lands there. A menu with no fitting links gives null.
  if (ALink) return SubMenu()->GetNeighbourLink(ALink, AForward);
  return links->GetFittingLinkCount() == 0 ? nullptr : links->GetFirstSelectableLink();
}

// A neighbour inside the menu is tried first, for menus with several items side by side. Failing
// that, Right moves to the owning toolbar's next menu, and Left goes back to the parent or to the
// toolbar's previous menu.
void TdxBarSubMenuControlAccessibilityHelper::NavigateHorizontally(bool ALeft) {
  TdxBarSubMenuControl* menu = SubMenu();
  TdxBarNavigationController* controller = Controller();
  if (!controller) return;
  if (TdxBarItemControl* selected = menu->GetSelectedItemControl()) {
    TdxBarAccessibilityHelper* own = HelperOf(selected);
    IdxBarAccessibilityHelper* found = own->FindNeighbour(ALeft ? dxBarDirLeft : dxBarDirRight);
    // The search may answer with the item itself, which does not count as a move; the key then
    // goes on to the toolbar or parent.
    if (found && BarHelperOf(found) != own) {
      controller->TransferSelection(false, found, own);
      return;
    }
  }
  TCustomdxBarControl* toolbar = GetOwnerToolbarControl(menu);
  if (!ALeft) {
    if (!toolbar || (toolbar->GetBehaviourFlags() & bcbIgnoreMouseSelection)) return;
    // Without a selected item on the toolbar there is no place to move on from, and Right does
    // nothing.
    if (toolbar->GetSelectedItemControl()) MoveToNextMenu(toolbar, VK_RIGHT);
    return;
  }
  TCustomdxBarControl* parent = menu->ParentBar();
  TdxBarItemControl* opener = parent ? parent->GetSelectedItemControl() : nullptr;
  if (!opener) return;
  // The parent's kind is tested first, so the toolbar branches are reached only from menus whose
  // parent is of another kind. A vertical toolbar gets no move to its previous menu: the menu is
  // sent Escape instead.
  if (parent->GetKind() == 2) {
    opener->Deactivate(true);
  } else if (toolbar && toolbar->IsVertical()) {
    if (menu->HandleAllocated()) SendMessageW(menu->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  } else if (toolbar && !(toolbar->GetBehaviourFlags() & bcbIgnoreMouseSelection)) {
    // Moving on may close and destroy this menu, so nothing of it may be used after the call.
    MoveToNextMenu(toolbar, VK_LEFT);
  }
}

void TdxBarSubMenuControlAccessibilityHelper::NavigateVertically(bool AUp, bool AByTab) {
  TdxBarSubMenuControl* menu = SubMenu();
  TdxBarItemControl* selected = menu->GetSelectedItemControl();
  IdxBarAccessibilityHelper* current = selected ? QueryBarAccessibilityHelper(selected) : nullptr;
  // The direction is turned round here: the helper takes "forward", so Up passes false. With
  // nothing selected a null link is passed, which starts at the first selectable row.
  TdxBarItemLink* link = NeighbourLink(selected ? selected->ItemLink() : nullptr, !AUp);
  if (link && link->Control())
    if (TdxBarNavigationController* controller = Controller())
      controller->TransferSelection(AByTab, QueryBarAccessibilityHelper(link->Control()), current);
}

// --- Parts of a toolbar: the mark and the caption buttons ----------------------------------

TdxBarControl* TdxBarToolbarPartAccessibilityHelper::Toolbar() const {
  return static_cast<TdxBarControl*>(OwnerObject());
}
TdxBarManager* TdxBarToolbarPartAccessibilityHelper::OwningManager() { return Toolbar()->GetBarManager(); }
// A part has no window of its own and answers with the toolbar's.
HWND TdxBarToolbarPartAccessibilityHelper::OwnerWindowHandle() {
  TcxAccessibilityHelper* parent = ParentObject();
  return parent ? parent->OwnerWindowHandle() : nullptr;
}
TcxAccessibilityHelper* TdxBarToolbarPartAccessibilityHelper::ParentObject() { return HelperOf(Toolbar()); }

long TdxBarToolbarPartAccessibilityHelper::PartState(bool AHidden) {
  TcxAccessibilityHelper* parent = ParentObject();
  // The parent's state is the starting point, so a hidden toolbar hides its parts as well, and a
  // part with an empty rectangle is hidden even on a visible toolbar. As ScreenRectOf is read
  // here, a part's ScreenRectOf must not ask for the state in return, or the two would call each
  // other without end.
  long state = parent ? parent->StateOf(CHILDID_SELF) : STATE_SYSTEM_INVISIBLE;
  const TRect r = ScreenRectOf(CHILDID_SELF);
  if (AHidden || r.Right <= r.Left || r.Bottom <= r.Top) state |= STATE_SYSTEM_INVISIBLE;
  return state;
}

bool TdxBarControlMarkAccessibilityHelper::ConsumeNavigationKey(uint16_t& AKey) {
  if (TdxBarAccessibilityHelper::ConsumeNavigationKey(AKey)) return true;
  if (AKey != VK_RETURN && AKey != VK_SPACE) return false;
  // The selection is given up before the mark changes state, so keyboard selection does not stay
  // on the mark while the toolbar reacts.
  DropSelection(nullptr);
  Toolbar()->SetMarkState(2);
  return true;
}

bool TdxBarControlMarkAccessibilityHelper::TreatsAsNavigationKey(uint16_t AKey) {
  // These keys are claimed on top of the base's own. ConsumeNavigationKey handles Enter and Space
  // itself and leaves Escape to the base.
  return TdxBarAccessibilityHelper::TreatsAsNavigationKey(AKey) || AKey == VK_RETURN || AKey == VK_ESCAPE ||
         AKey == VK_SPACE;
}

void TdxBarControlMarkAccessibilityHelper::TakeSelection(bool AByTab) {
  TdxBarAccessibilityHelper::TakeSelection(AByTab);
  // The mark is drawn in the window's frame, outside the client area, so an ordinary invalidate
  // would not repaint it; RDW_FRAME includes the frame. DropSelection does the same to remove the
  // highlight.
  if (Toolbar()->HandleAllocated()) RedrawWindow(Toolbar()->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TdxBarControlMarkAccessibilityHelper::DropSelection(IdxBarAccessibilityHelper* ANewObject) {
  TdxBarAccessibilityHelper::DropSelection(ANewObject);
  if (Toolbar()->HandleAllocated()) RedrawWindow(Toolbar()->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// The mark's bounds are in the bar window's coordinates.
TRect TdxBarControlMarkAccessibilityHelper::ScreenRectOf(int) {
  TdxBarControl* toolbar = Toolbar();
  if (!toolbar->HasMark() || !toolbar->HandleAllocated()) return TRect{};
  return OffsetBy(toolbar->GetMarkBounds(), WindowRectOf(toolbar));
}
long TdxBarControlMarkAccessibilityHelper::StateOf(int) { return PartState(!Toolbar()->HasMark()); }

// --- Caption buttons -----------------------------------------------------------------------

TdxBarCaptionButtons* TdxBarCaptionButtonsAccessibilityHelper::Buttons() const {
  return static_cast<TdxBarCaptionButtons*>(OwnerObject());
}
// Null if the buttons belong to no bar or the bar has no control at the moment. The parent,
// rectangle and state below all depend on this.
TCustomdxBarControl* TdxBarCaptionButtonsAccessibilityHelper::BarControl() const {
  return Buttons()->Bar() ? Buttons()->Bar()->GetBarControl() : nullptr;
}
TdxBarManager* TdxBarCaptionButtonsAccessibilityHelper::OwningManager() {
  return Buttons()->Bar() ? Buttons()->Bar()->BarManager() : nullptr;
}
TcxAccessibilityHelper* TdxBarCaptionButtonsAccessibilityHelper::ChildObject(int AIndex) {
  const int count = Buttons()->Count();
  // Children run in the reverse of the collection's order: with 3 buttons, child 0 is Items(2) and
  // child 2 is Items(0).
  return AIndex >= 0 && AIndex < count ? HelperOf(Buttons()->Items(count - 1 - AIndex)) : nullptr;
}
int TdxBarCaptionButtonsAccessibilityHelper::ChildObjectCount() { return Buttons()->Count(); }
int TdxBarCaptionButtonsAccessibilityHelper::IndexOfChildObject(TcxAccessibilityHelper* AChild) {
  auto* button = dynamic_cast<TdxBarCaptionButtonAccessibilityHelper*>(AChild);
  if (!button || !button->OwnerObjectAlive()) return -1;
  TdxBarCaptionButton* owner = button->Button();
  // A button from another bar's collection has an index too, but it would be meaningless here.
  if (owner->Collection() != Buttons()) return -1;
  // This mirrors the reversal in ChildObject: with 3 buttons, the one with Index 2 is child 0. The
  // two must be changed together.
  return Buttons()->Count() - 1 - owner->Index();
}
HWND TdxBarCaptionButtonsAccessibilityHelper::OwnerWindowHandle() {
  TcxAccessibilityHelper* parent = ParentObject();
  return parent ? parent->OwnerWindowHandle() : nullptr;
}
TcxAccessibilityHelper* TdxBarCaptionButtonsAccessibilityHelper::ParentObject() {
  TCustomdxBarControl* control = BarControl();
  return control ? HelperOf(control) : nullptr;
}
TRect TdxBarCaptionButtonsAccessibilityHelper::ScreenRectOf(int) {
  TCustomdxBarControl* control = BarControl();
  if (!control || !control->HandleAllocated()) return TRect{};
  TRect bounds;
  Buttons()->GetButtonsBounds(bounds);
  // The bounds are relative to the window, frame included, so they are moved by the window
  // rectangle and not through ClientToScreen.
  return IsEmptyRect(bounds) ? TRect{} : OffsetBy(bounds, WindowRectOf(control));
}
long TdxBarCaptionButtonsAccessibilityHelper::StateOf(int) {
  TcxAccessibilityHelper* parent = ParentObject();
  long state = parent ? parent->StateOf(CHILDID_SELF) : STATE_SYSTEM_INVISIBLE;
  auto* bar = dynamic_cast<TCustomdxBarControlAccessibilityHelper*>(parent);
  // The group is hidden with its toolbar, when it has no area, and when the bar reports its
  // children as hidden.
  if (IsEmptyRect(ScreenRectOf(CHILDID_SELF)) || (bar && bar->ChildrenHidden())) state |= STATE_SYSTEM_INVISIBLE;
  return state;
}
void TdxBarCaptionButtonsAccessibilityHelper::DropSelection(IdxBarAccessibilityHelper* ANewObject) {
  TdxBarAccessibilityHelper::DropSelection(ANewObject);
  UpdateButtonStatesFromCursor();
}
void TdxBarCaptionButtonsAccessibilityHelper::UpdateButtonStatesFromCursor() {
  TCustomdxBarControl* control = BarControl();
  if (!control || !control->HandleAllocated()) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  const TRect window = WindowRectOf(control);
  // Once keyboard selection changes, the highlight has to match the mouse again. The cursor is
  // converted to window coordinates: at 150, 40 over a window at 100, 30 it becomes 50, 10.
  Buttons()->UpdateButtonStates(TPoint{cursor.x - window.Left, cursor.y - window.Top}, false);
}

TdxBarCaptionButton* TdxBarCaptionButtonAccessibilityHelper::Button() const {
  return static_cast<TdxBarCaptionButton*>(OwnerObject());
}
TdxBarCaptionButtonsAccessibilityHelper* TdxBarCaptionButtonAccessibilityHelper::ParentHelper() {
  return dynamic_cast<TdxBarCaptionButtonsAccessibilityHelper*>(ParentObject());
}
TdxBarManager* TdxBarCaptionButtonAccessibilityHelper::OwningManager() {
  TdxBarCaptionButtonsAccessibilityHelper* parent = ParentHelper();
  return parent ? parent->OwningManager() : nullptr;
}
HWND TdxBarCaptionButtonAccessibilityHelper::OwnerWindowHandle() {
  TcxAccessibilityHelper* parent = ParentObject();
  return parent ? parent->OwnerWindowHandle() : nullptr;
}
TcxAccessibilityHelper* TdxBarCaptionButtonAccessibilityHelper::ParentObject() {
  // The parent is the button collection's helper and not the toolbar's, so handle, manager and
  // state pass up through the group.
  return HelperOf(Button()->Collection());
}
TRect TdxBarCaptionButtonAccessibilityHelper::ScreenRectOf(int) {
  TCustomdxBarControl* control = Button()->GetBarControl();
  // A button that has no area in the current layout gives an empty rectangle, which StateOf turns
  // into invisible.
  if (!control || !control->HandleAllocated() || IsEmptyRect(Button()->Rect())) return TRect{};
  return OffsetBy(Button()->Rect(), WindowRectOf(control));
}
long TdxBarCaptionButtonAccessibilityHelper::StateOf(int) {
  TcxAccessibilityHelper* parent = ParentObject();
  long state = parent ? parent->StateOf(CHILDID_SELF) : STATE_SYSTEM_INVISIBLE;
  if (IsEmptyRect(ScreenRectOf(CHILDID_SELF))) state |= STATE_SYSTEM_INVISIBLE;
  return state;
}
bool TdxBarCaptionButtonAccessibilityHelper::ConsumeNavigationKey(uint16_t& AKey) {
  if (TdxBarAccessibilityHelper::ConsumeNavigationKey(AKey)) return true;
  if (AKey == VK_RETURN || AKey == VK_SPACE) {
    // The selection is dropped before the click because the click may close the bar, and with it
    // the button. Escape below keeps the same order for the same reason.
    DropSelection(nullptr);
    Click();
    return true;
  }
  if (AKey == VK_ESCAPE) {
    DropSelection(nullptr);
    if (TCustomdxBarControl* control = Button()->GetBarControl()) control->CloseByEscape();
    return true;
  }
  return false;
}
bool TdxBarCaptionButtonAccessibilityHelper::TreatsAsNavigationKey(uint16_t AKey) {
  return TdxBarAccessibilityHelper::TreatsAsNavigationKey(AKey) || AKey == VK_RETURN || AKey == VK_ESCAPE ||
         AKey == VK_SPACE;
}
void TdxBarCaptionButtonAccessibilityHelper::TakeSelection(bool AByTab) {
  TdxBarAccessibilityHelper::TakeSelection(AByTab);
  // The group's button states are refreshed after the base has recorded the change; DropSelection
  // follows the same order.
  if (TdxBarCaptionButtonsAccessibilityHelper* parent = ParentHelper()) parent->UpdateButtonStatesFromCursor();
}
void TdxBarCaptionButtonAccessibilityHelper::DropSelection(IdxBarAccessibilityHelper* ANewObject) {
  TdxBarAccessibilityHelper::DropSelection(ANewObject);
  if (TdxBarCaptionButtonsAccessibilityHelper* parent = ParentHelper()) parent->UpdateButtonStatesFromCursor();
}
String TdxBarCaptionButtonAccessibilityHelper::AssignedKeyTipText() { return Button()->KeyTip; }
void TdxBarCaptionButtonAccessibilityHelper::GetKeyTipInfo(TdxBarKeyTipInfo& AInfo) {
  TdxBarAccessibilityHelper::GetKeyTipInfo(AInfo);
  if (AInfo.Visible) {
    const TRect r = ScreenRectOf(CHILDID_SELF);
    AInfo.BasePoint.X = (r.Left + r.Right) / 2;
    AInfo.HorzAlign = 2;
    TdxBarCaptionButtonsAccessibilityHelper* parent = ParentHelper();
    // The toolbar's helper decides the vertical place, so the tips of all its buttons share one
    // rule. If the parent is not a toolbar, the vertical values set by the base stay.
    if (auto* toolbar = dynamic_cast<TdxBarControlAccessibilityHelper*>(parent ? parent->ParentObject() : nullptr)) {
      int y = 0;
      toolbar->GetCaptionButtonKeyTipPlacement(y, AInfo.VertAlign);
      AInfo.BasePoint.Y = y;
    }
  }
  // Set outside the visibility test, so a hidden button still reports whether it can be used.
  AInfo.Enabled = Button()->Enabled();
}
void TdxBarCaptionButtonAccessibilityHelper::ExecuteKeyTip(TObject*) {
  // Keyboard control ends before the click, so whatever the click opens or closes does not happen
  // in the middle of key tip mode.
  if (TdxBarNavigationController* controller = Controller()) controller->EndKeyboardControl();
  Click();
}
// The bar control's click for the button's index.
void TdxBarCaptionButtonAccessibilityHelper::Click() {
  // On a toolbar the click goes through the bar control; on any other bar, or on none, the cast
  // gives null and the button is clicked directly.
  auto* control = dynamic_cast<TdxBarControl*>(Button()->GetBarControl());
  if (control) control->CaptionButtonClick(Button()->Index());
  else Button()->Click();
}

// --- Item controls -------------------------------------------------------------------------

TdxBarItemControl* TdxBarItemControlAccessibilityHelper::ItemControl() const {
  return static_cast<TdxBarItemControl*>(OwnerObject());
}

TCustomdxBarControlAccessibilityHelper* TdxBarItemControlAccessibilityHelper::ParentHelper() {
  return dynamic_cast<TCustomdxBarControlAccessibilityHelper*>(ParentObject());
}

TdxBarManager* TdxBarItemControlAccessibilityHelper::OwningManager() { return ItemControl()->BarManager(); }

IdxBarAccessibilityHelper* TdxBarItemControlAccessibilityHelper::FindNeighbour(int ADirection) {
  TCustomdxBarControlAccessibilityHelper* parent = ParentHelper();
  // Only the bar knows how its items are arranged, so the search is passed to it, and each kind of
  // bar applies its own rule.
  return parent ? parent->FindItemNeighbour(ItemControl(), ADirection) : nullptr;
}

bool TdxBarItemControlAccessibilityHelper::ConsumeNavigationKey(uint16_t& AKey) {
  if (TdxBarAccessibilityHelper::ConsumeNavigationKey(AKey)) return true;
  TCustomdxBarControlAccessibilityHelper* parent = ParentHelper();
  // Keys that the item does not use go up to its bar, where toolbars and sub-menus do the actual
  // moving. The bar may rewrite AKey through the reference.
  return parent && parent->ConsumeNavigationKey(AKey);
}

void TdxBarItemControlAccessibilityHelper::TakeSelection(bool AByTab) {
  TdxBarItemControl* control = ItemControl();
  TCustomdxBarControl* bar = control->Parent();
  if (!bar) return;
  // Selecting or focusing runs code that may destroy the control, so the guard is checked before
  // the control is used again.
  TdxBarObjectGuard guard(control);
  if (bar->IsActive()) bar->SelectItemControl(control);
  else bar->TakeFocus(control);
  // A control with its own window is also clicked, to enter it. Tab always does this; other moves
  // do so only on bars without bcbSelectOnEscape, where the item would otherwise just be selected.
  if (guard.Alive() && control->IsWindowed() && (AByTab || !(bar->GetBehaviourFlags() & bcbSelectOnEscape)))
    control->ControlClick(false);
}

void TdxBarItemControlAccessibilityHelper::DropSelection(IdxBarAccessibilityHelper* ANewObject) {
  TdxBarAccessibilityHelper::DropSelection(ANewObject);
  auto* next = dynamic_cast<TdxBarItemControlAccessibilityHelper*>(BarHelperOf(ANewObject));
  TCustomdxBarControlAccessibilityHelper* parent = ParentHelper();
  // When the selection goes to another item of the same bar, that item's TakeSelection replaces
  // it. Clearing it here would make a focused toolbar lose its focus between the two steps.
  if (next && next->ParentObject() == parent) return;
  if (parent) parent->DropItemSelection();
}

HWND TdxBarItemControlAccessibilityHelper::OwnerWindowHandle() {
  TCustomdxBarControl* bar = ItemControl()->Parent();
  return bar && bar->HandleAllocated() ? bar->Handle() : nullptr;
}

TcxAccessibilityHelper* TdxBarItemControlAccessibilityHelper::ParentObject() {
  TCustomdxBarControl* bar = ItemControl()->Parent();
  return bar ? HelperOf(bar) : nullptr;
}

TRect TdxBarItemControlAccessibilityHelper::ScreenRectOf(int) {
  TCustomdxBarControl* bar = ItemControl()->Parent();
  if (!bar || !IsObjectVisible()) return TRect{};
  const TRect r = ItemControl()->ViewInfo()->Bounds();
  const TPoint topLeft = bar->ClientToScreen(TPoint{r.Left, r.Top});
  // Only the top left corner is converted and the size is added to it. Bounds of 10, 5, 60, 25
  // whose corner lands at 210, 105 become 210, 105, 260, 125.
  return TRect{topLeft.X, topLeft.Y, topLeft.X + r.Right - r.Left, topLeft.Y + r.Bottom - r.Top};
}

bool TdxBarItemControlAccessibilityHelper::IsSelectable() { return IsObjectVisible() && ItemControl()->CanSelect(); }

long TdxBarItemControlAccessibilityHelper::StateOf(int) {
  TCustomdxBarControl* bar = ItemControl()->Parent();
  TCustomdxBarControlAccessibilityHelper* parent = ParentHelper();
  // An item counts as visible if its bar's window is shown and the bar does not report its
  // children as hidden; the item's own bounds are not looked at.
  if (WindowShown(bar) && !(parent && parent->ChildrenHidden())) return 0;
  return STATE_SYSTEM_INVISIBLE;
}

String TdxBarItemControlAccessibilityHelper::AssignedKeyTipText() {
  TdxBarItem* item = ItemControl()->Item();
  return item ? item->KeyTip() : String();
}

String TdxBarItemControlAccessibilityHelper::DefaultKeyTipText() {
  TdxBarItem* item = ItemControl()->Item();
  const uint16_t shortCut = item ? item->ShortCut() : 0;
  // The range is Ctrl with a letter from A to Z and no other modifier: 0x4000 is the Ctrl flag,
  // 0x41 to 0x5A are the letters. For 0x4043 the text ends in C, and that last character becomes
  // the tip.
  if (shortCut >= 0x4041 && shortCut <= 0x405A) {
    const String text = ShortCutToText(shortCut);
    if (!text.empty()) return text.substr(text.size() - 1);
  }
  String caption = item ? item->Caption() : String();
  const int position = AcceleratorPosition(caption, false);
  // The position counts from 1, so 1 takes the first character of the caption; 0 means that there
  // is no accelerator. The upper bound keeps substr inside the caption.
  if (position > 0 && position <= int(caption.size())) return AnsiUpperCase(caption.substr(size_t(position - 1), 1));
  return L"Y";
}

void TdxBarItemControlAccessibilityHelper::GetKeyTipInfo(TdxBarKeyTipInfo& AInfo) {
  TdxBarAccessibilityHelper::GetKeyTipInfo(AInfo);
  if (AInfo.Visible) {
    if (TCustomdxBarControlAccessibilityHelper* parent = ParentHelper())
      parent->GetItemKeyTipPlacement(ItemControl(), AInfo.BasePoint, AInfo.HorzAlign, AInfo.VertAlign);
  } else {
    // A hidden item has no place for a tip, so only the action is set: the key still works,
    // through HiddenItemKeyTip.
    AInfo.OnExecute = TNotifyEvent(this, &TdxBarItemControlAccessibilityHelper::HiddenItemKeyTip);
  }
  AInfo.Enabled = ItemControl()->IsEnabled();
}

void TdxBarItemControlAccessibilityHelper::HiddenItemKeyTip(TObject* Sender) {
  TCustomdxBarControlAccessibilityHelper* parent = ParentHelper();
  TCustomdxBarControlAccessibilityHelper* twin = KeyTipUsesTwin() && parent ? parent->KeyTipTwinBarHelper() : nullptr;
  if (twin && parent->HelperBarControl() && twin->HelperBarControl()) {
    // The twin bar is expected to hold the same items in the same order, so the item's index here
    // finds its counterpart there. If the index is not found, or the twin has fewer items, the
    // item runs its own key tip instead.
    const int index = parent->HelperBarControl()->ViewInfo()->IndexOfItemControl(ItemControl());
    TCustomdxBarControlViewInfo* info = twin->HelperBarControl()->ViewInfo();
    if (index >= 0 && index < info->GetItemControlCount()) {
      HelperOf(info->GetItemControlViewInfo(index)->Control())->ExecuteKeyTip(Sender);
      return;
    }
  }
  ExecuteKeyTip(Sender);
}

// --- Item controls by kind -----------------------------------------------------------------

void TdxBarButtonLikeControlAccessibilityHelper::ExecuteKeyTip(TObject*) {
  TdxBarNavigationController* controller = Controller();
  if (!controller) return;
  // An item without a menu to open is simply clicked, and no further tips are shown.
  if (!OpensDropDownOnKeyTip()) {
    ClickFromKeyboard();
    return;
  }
  // Moving the selection or opening the menu may destroy the owner and release the map's
  // reference. This one keeps the helper alive to the end of the method.
  TcxHelperRef<IdxBarAccessibilityHelper> self = static_cast<IdxBarAccessibilityHelper*>(this);
  controller->TransferSelection(true, this, nullptr);
  if (OwnerObjectAlive() && DropDownFromKeyboard()) {
    // The present tips are replaced first, then those of the bar that is now active are shown. If
    // opening failed or the control did not survive, neither call is made.
    controller->ShowKeyTips(nullptr, String());
    if (TCustomdxBarControl* active = GetActiveBarControl())
      controller->ShowKeyTips(QueryBarAccessibilityHelper(active), String());
  }
}

void TdxBarButtonLikeControlAccessibilityHelper::ClickFromKeyboard() {
  if (TdxBarNavigationController* controller = Controller()) controller->EndKeyboardControl();
  // Ending keyboard control may already have destroyed the owner, so it is checked before the item
  // is read.
  if (!OwnerObjectAlive()) return;
  TdxBarItemControl* control = ItemControl();
  TdxBarItem* item = control->Item();
  if (!item) return;
  TdxBarObjectGuard guard(item);
  const bool unclick = item->UnclickAfterDoing;
  // The flag is switched off for this one click and put back on leaving the method, even if the
  // click throws. The guard covers a click that destroys its own item.
  item->UnclickAfterDoing = false;
  TdxBarFinally restore([&] {
    if (guard.Alive()) item->UnclickAfterDoing = unclick;
  });
  control->ExecuteClick(false);
}

bool TdxBarButtonControlAccessibilityHelper::OpensDropDownOnKeyTip() {
  auto* button = dynamic_cast<TdxBarButton*>(ItemControl()->Item());
  // Only buttons with one of the two drop-down styles open a menu; other styles, or an item that
  // is not a TdxBarButton, lead to a plain click.
  return button && (button->ButtonStyle() == bsDropDown || button->ButtonStyle() == bsCheckedDropDown);
}

bool TdxBarButtonControlAccessibilityHelper::DropDownFromKeyboard() {
  auto* control = static_cast<TdxBarButtonLikeControl*>(ItemControl());
  TdxBarObjectGuard guard(control);
  control->DropDownByKeyboard();
  // Opening can fail or destroy the control, so success means that the control survived and its
  // menu is showing. ExecuteKeyTip shows the next tips only on true.
  return guard.Alive() && control->IsShowingDropDown();
}

bool TdxBarSubItemControlAccessibilityHelper::DropDownFromKeyboard() {
  auto* control = static_cast<TdxBarButtonLikeControl*>(ItemControl());
  // The guard is needed here as well, since opening a sub-item's menu can also destroy the control
  // that opened it.
  TdxBarObjectGuard guard(control);
  control->DropDownByKeyboard();
  return guard.Alive() && control->IsShowingDropDown();
}

void TdxBarWinControlAccessibilityHelper::ExecuteKeyTip(TObject*) {
  TdxBarNavigationController* controller = Controller();
  if (!controller) return;
  TcxHelperRef<IdxBarAccessibilityHelper> self = static_cast<IdxBarAccessibilityHelper*>(this);
  // Keyboard control ends first here, and only then is the control selected. The local reference
  // keeps the helper alive if the owner is destroyed in between.
  controller->EndKeyboardControl();
  // The first argument marks the move as made by Tab, the case in which an item's TakeSelection
  // also clicks into a control with its own window.
  if (OwnerObjectAlive()) controller->TransferSelection(true, this, nullptr);
}
