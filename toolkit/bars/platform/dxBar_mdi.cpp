// MDI tracking: the manager of the application's main form follows the
// documents of its MDI client. A maximised document puts its system-menu item
// first on the main menu; the documents' own main menus are merged into the
// main form's, and merges are undone while customizing and redone after.
#include <windows.h>

#include "Menus.h"
#include "dxBarButtons_win.h"
#include "dxBarMDI_win.h"
#include "dxBar_internal.h"

namespace {

// WM_APP + 200: the main menu's bar control rebuilds once the maximised
// document's buttons are known.
constexpr UINT kRebuildMessage = WM_APP + 200;

// The glyphs of the predefined item bitmaps HBMMENU_POPUP_CLOSE (8) to
// HBMMENU_POPUP_MINIMIZE (11).
const wchar_t* PredefinedGlyphName(HBITMAP Bitmap) {
  // The handle's numeric value is the test here, since these bitmaps are constants and not GDI
  // objects. A null handle or another predefined value gives nullptr, which sends BuildLinks on to
  // the entry's own bitmaps.
  switch (reinterpret_cast<UINT_PTR>(Bitmap)) {
    case 8: return L"DXBARCLOSE";
    case 9: return L"DXBARRESTORE";
    case 10: return L"DXBARMAXIMIZE";
    case 11: return L"DXBARMINIMIZE";
    default: return nullptr;
  }
}

// The predefined HBMMENU values (1 to 11, and -1 for a callback) are no bitmaps.
bool IsRealBitmap(HBITMAP Bitmap) {
  // The value is read as signed so that -1 can be compared as such. Null is turned away too: 0 is
  // neither above 11 nor below -1.
  const auto value = reinterpret_cast<INT_PTR>(Bitmap);
  return value > 11 || value < -1;
}

// A predefined or null handle, or a copy that fails, leaves the glyph as it was, so BuildLinks can
// test for an empty glyph afterwards.
void SetGlyphFromBitmap(TdxBarItem* AItem, HBITMAP Bitmap) {
  if (!IsRealBitmap(Bitmap)) return;
  // The menu keeps its own bitmap: the glyph takes a copy.
  if (HBITMAP copy = static_cast<HBITMAP>(CopyImage(Bitmap, IMAGE_BITMAP, 0, 0, 0)))
    AItem->Glyph()->SetHandle(copy);
}

// The bitmap is looked up in the executable's own resources, as GetModuleHandleW(nullptr) names
// the process's main module. A name not found there leaves the glyph untouched.
void SetGlyphFromResource(TdxBarItem* AItem, const wchar_t* Name) {
  if (HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), Name)) AItem->Glyph()->SetHandle(bitmap);
}

TdxBar* MainMenuBarOf(TdxBarManager* AManager) { return AManager ? AManager->GetMainMenuBar() : nullptr; }

}  // namespace

// Null stands for no application, no main form, no MDI client or no active document, so callers
// need only one test.
HWND GetActiveMDIChildHandle() {
  TCustomForm* mainForm = Application ? Application->MainForm() : nullptr;
  if (!mainForm || !mainForm->ClientHandle()) return nullptr;
  return reinterpret_cast<HWND>(SendMessageW(mainForm->ClientHandle(), WM_MDIGETACTIVE, 0, 0));
}

// --- The system-menu item -------------------------------------------------------------------

void TSystemMenuSubItem::Popup() {
  // BuildLinks registers what it creates with the controller, so the entries of an earlier opening
  // are cleared here before new ones are built.
  if (TdxBarDesignController* controller = GetBarDesignController()) controller->ClearInternalItems();
  // The live menu, not a copy: what the document enables now is what shows.
  if (HMENU menu = IsWindow(FMDIChildWindow) ? GetSystemMenu(FMDIChildWindow, FALSE) : nullptr)
    BuildLinks(ItemLinks(), menu);
  // The inherited call comes last because the links have to be in place before the menu opens.
  TCustomdxBarSubItem::Popup();
}

// Turns one level of a Windows menu into bar items and calls itself for submenus, so the whole
// tree is built at once on opening. Entries are addressed by position because separators and
// submenus have no dependable command id.
void TSystemMenuSubItem::BuildLinks(TdxBarItemLinks* ALinks, HMENU AMenu) {
  TdxBarDesignController* controller = GetBarDesignController();
  bool beginGroup = false;
  const int count = GetMenuItemCount(AMenu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[1024] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_FTYPE | MIIM_STRING | MIIM_BITMAP;
    info.dwTypeData = text;
    // The call below overwrites cch with the text's length, so the structure and its buffer are
    // set up afresh for each entry.
    info.cch = UINT(std::size(text));
    if (!GetMenuItemInfoW(AMenu, UINT(i), TRUE, &info)) continue;
    if (info.fType & MFT_SEPARATOR) {
      // A separator makes no item: it is remembered and becomes the group start of the next link.
      // Two separators in a row give one group line, and one at the end of the menu gives none.
      beginGroup = true;
      continue;
    }
    if (info.fType & MFT_BITMAP) GetMenuStringW(AMenu, UINT(i), text, int(std::size(text)), MF_BYPOSITION);
    text[std::size(text) - 1] = L'\0';
    const String whole = text;
    // Menu text holds the caption and shortcut parted by a tab. For "Close\tAlt+F4" the tab is at
    // 5, giving "Close" and "Alt+F4". Without a tab, find returns npos and substr takes the whole
    // text as the caption.
    const size_t tab = whole.find(L'\t');
    const String caption = whole.substr(0, tab);
    const String shortCut = tab == String::npos ? String() : whole.substr(tab + 1);
    const bool checked = (info.fState & MFS_CHECKED) != 0;

    TdxBarItem* item;
    if (info.hSubMenu) {
      auto* sub = new TdxBarSubItem(Owner());
      if (controller) controller->AddInternalItem(sub);
      BuildLinks(sub->ItemLinks(), info.hSubMenu);
      item = sub;
    } else {
      auto* button = new TdxBarButton(Owner());
      if (controller) controller->AddInternalItem(button);
      if (checked) {
        button->SetButtonStyle(bsChecked);
        button->SetDown(true);
      }
      // The command id travels in the tag, and EntryClick reads it back. Nested calls run on this
      // same object, so entries of submenus reach the same handler and the same document.
      button->SetTag(intptr_t(info.wID));
      button->SetOnClick(TNotifyEvent(this, &TSystemMenuSubItem::EntryClick));
      item = button;
    }
    item->SetCaption(caption);
    item->SetEnabled((info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0);
    // A predefined bitmap wins, then the check-mark bitmap that fits the entry's state. The item's
    // own bitmap is used only for a bitmap entry whose glyph is still empty.
    if (const wchar_t* name = PredefinedGlyphName(info.hbmpItem)) {
      SetGlyphFromResource(item, name);
    } else {
      if (checked && info.hbmpChecked) SetGlyphFromBitmap(item, info.hbmpChecked);
      else if (!checked && info.hbmpUnchecked) SetGlyphFromBitmap(item, info.hbmpUnchecked);
      if (item->Glyph()->Empty() && (info.fType & MFT_BITMAP)) SetGlyphFromBitmap(item, info.hbmpItem);
    }
    item->SetShortCut(TextToShortCut(shortCut));
    TdxBarItemLink* link = ALinks->AddItem(item);
    link->SetBeginGroup(beginGroup);
    // Reset only once a link has been added, so an entry skipped above does not swallow the group
    // start.
    beginGroup = false;
  }
}

void TSystemMenuSubItem::EntryClick(TObject* Sender) {
  auto* button = dynamic_cast<TComponent*>(Sender);
  if (!button) return;
  // The command may close the document, and this item with it: nothing of
  // this object is read after the message.
  const HWND child = FMDIChildWindow;
  SendMessageW(child, WM_SYSCOMMAND, WPARAM(button->Tag()), 0);
}

// --- Its control ----------------------------------------------------------------------------

void TSystemMenuSubItemControl::FillPaintInfo(TdxBarItemPaintInfo& Info) {
  // The inherited call fills in the record first; the arrow is switched off after it so that this
  // value stands.
  TdxBarSubItemControl::FillPaintInfo(Info);
  Info.ShowsArrow = false;
}

// The document's small icon over the bar's background.
void TSystemMenuSubItemControl::DrawContent(const TRect& R, int Flag) {
  // Inside a menu, or without its item, the control is drawn like an ordinary submenu item.
  TSystemMenuSubItem* item = SystemMenuItem();
  if (InMenu() || !item) {
    TdxBarSubItemControl::DrawContent(R, Flag);
    return;
  }
  const HDC dc = DrawParams()->Canvas->Handle();
  const RECT rect{R.Left, R.Top, R.Right, R.Bottom};
  if (Parent()) FillRect(dc, &rect, Parent()->GetToolbarBrush());
  const HWND child = item->MDIChildWindow();
  // Icons are tried from the most specific to the most general: the window's small one, its big
  // one, the class's small one, the class's big one, then the system's stock icon.
  auto icon = reinterpret_cast<HICON>(SendMessageW(child, WM_GETICON, ICON_SMALL, 0));
  if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(child, WM_GETICON, ICON_BIG, 0));
  // A window without an icon of its own shows its class's, as its caption does.
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(child, GCLP_HICONSM));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(child, GCLP_HICON));
  if (!icon) icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
  // The icon found belongs to the window, its class or the system and must not be destroyed. The
  // 16 by 16 copy is ours, and DestroyIcon below releases that copy alone.
  HICON copy = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, 16, 16, 0));
  if (!copy) return;
  // Centres the icon: in a rectangle from 10 to 32 the spare width is 22 - 16 = 6, so x is 10 + 3
  // = 13.
  const int x = R.Left + (R.Right - R.Left - 16) / 2;
  const int y = R.Top + (R.Bottom - R.Top - 16) / 2;
  DrawIconEx(dc, x, y, copy, 16, 16, 0, nullptr, DI_NORMAL);
  DestroyIcon(copy);
}

// Without a manager the inherited answer stands; with one, the item cannot be selected while bars
// are being customized or designed.
bool TSystemMenuSubItemControl::CanSelect() {
  TdxBarManager* manager = BarManager();
  return TdxBarSubItemControl::CanSelect() && !(manager && manager->IsCustomizingOrDesigning());
}

// The menu stays shut while the design controller reports a drag.
bool TSystemMenuSubItemControl::CanDropDown() {
  TdxBarDesignController* controller = GetBarDesignController();
  return TdxBarSubItemControl::CanDropDown() && !(controller && controller->Dragging);
}

// Runs the default command of the document's system menu. The window handle is read and the open
// menus are closed before the message is sent, because the command may close the document and take
// the item with it.
void TSystemMenuSubItemControl::DoubleClick() {
  TSystemMenuSubItem* item = SystemMenuItem();
  if (!item) return;
  const HWND child = item->MDIChildWindow();
  CloseDropDown();
  if (TCustomdxBarControl* parent = Parent()) parent->CloseUpChain();
  // FALSE asks for the command's id rather than its position, and GMDI_USEDISABLED lets a disabled
  // entry count as the default. A result of -1 means the menu has no default, and nothing is sent.
  const UINT command = GetMenuDefaultItem(GetSystemMenu(child, FALSE), FALSE, GMDI_USEDISABLED);
  if (command != UINT(-1)) SendMessageW(child, WM_SYSCOMMAND, WPARAM(command), 0);
}

void dxBarRegisterMDIItems() {
  RegisterBarItem(TSystemMenuSubItem::StaticClass(), TSystemMenuSubItemControl::StaticClass(), false);
}

// --- The manager's side ---------------------------------------------------------------------

void TdxBarManager::HandleMDIChange(HWND) {
  // The parameter is ignored and the state is asked for anew, so a repeated call that finds the
  // same document in the same state reports no change.
  const HWND active = GetActiveMDIChildHandle();
  const bool wasMaximized = FMDIMaximized;
  FMDIMaximized = active && IsZoomed(active);
  // The lock spans all the menu changes below. The block after it runs when the method is left, so
  // the bars are unlocked only after MDIStateChanged has done its work.
  LockUpdate(false);
  TdxBarFinally finish([this, wasMaximized] {
    bool changed = false;
    for (int i = 0; i < FBars->Count() && !changed; ++i) changed = FBars->Items(i)->IsChanged();
    if (changed) UnlockUpdate(true, false);
    else UnlockUpdateNoLayout(false);
    // Restoring takes the MDI buttons away: the main menu lays its row out again
    // without their room, as it does with it on maximizing.
    if (FMDIMaximized || wasMaximized)
      if (TdxBar* menu = GetMainMenuBar(); menu && menu->GetBarControl() && menu->GetBarControl()->HandleAllocated())
        PostMessageW(menu->GetBarControl()->Handle(), kRebuildMessage, 0, 0);
  });
  // The field is updated before the change is reported, so a nested call compares against the new
  // document.
  const HWND previous = FPreviousMDIChild;
  FPreviousMDIChild = active;
  // Going from document A to B reports kind 1 for A and then kind 0 for B, so A's menus are taken
  // out before B's go in. Kind 2 means the same document was maximised or restored. FMDIMaximized
  // already holds the new state in all of these calls.
  if (active != previous) {
    MDIStateChanged(1, previous);
    MDIStateChanged(0, active);
  } else if (FMDIMaximized != wasMaximized) {
    MDIStateChanged(2, active);
  }
}

void TdxBarManager::MDIStateChanged(int Kind, HWND ChildWindow) {
  TdxBar* mainMenu = GetMainMenuBar();
  if (mainMenu) {
    if (Kind != 1 && FMDIMaximized) AddSystemMenuItem(ChildWindow);
    else if ((Kind == 1 || (Kind == 2 && !FMDIMaximized)) && HasInternalItems()) ClearInternalItems();
  }

  // With no document the window is null, so nothing is merged, but the handlers at the end are
  // still called.
  TdxBarManager* child = ChildWindow ? FindManagerOfWindow(ChildWindow) : nullptr;
  TdxBar* childMenu = MainMenuBarOf(child);
  enum { None, Merge, Unmerge } action = None;
  // With AlwaysMerge the merge follows activation alone, so kind 2 changes nothing. Without it a
  // document's menu is merged only while maximised: kind 0 merges if it is, and kind 2 merges or
  // unmerges by the new state.
  if (mainMenu && childMenu && child != this) {
    if (Kind == 2 && AlwaysMerge) action = None;
    else if (Kind != 1 && (AlwaysMerge || FMDIMaximized)) action = Merge;
    else if (Kind == 1 || (Kind == 2 && !FMDIMaximized)) action = Unmerge;
  }
  if (action == Merge) {
    // A handler does the merging in place of Merge. If it left the document's menu unmarked, the
    // merge is recorded here, so that unmerging later finds the bar and its earlier visibility.
    // Recording must come before hiding, as it notes whether the bar was visible.
    if (OnMenuMerge) {
      OnMenuMerge(this, child, true);
      if (!childMenu->MergedWith()) childMenu->RecordMergeInto(mainMenu);
      childMenu->SetVisibleKeepingBounds(false);
    } else if (childMenu->MergedWith() != mainMenu) {
      mainMenu->Merge(childMenu);
    }
  } else if (action == Unmerge) {
    // The list is copied first, so the loop at the end still knows the bars whatever UnMerge and
    // the handler do to the main menu's own list. Visibility is put back last, after the handler
    // has run.
    std::vector<TdxBar*> merged;
    mainMenu->CopyMergedBars(merged);
    mainMenu->UnMerge(nullptr, false);
    if (OnMenuMerge) OnMenuMerge(this, child, false);
    for (TdxBar* bar : merged) bar->SetVisibleKeepingBounds(bar->VisibleBeforeMerging());
  }
  if (OnMerge && child && action != None) OnMerge(this, child, action == Merge);

  const TdxBarMDIStateChangeEventData data{Kind, ChildWindow};
  FMDIStateChangedHandlers->CallHandlers(this, &data);
}

void TdxBarManager::AddSystemMenuItem(HWND ChildWindow) {
  // A document without a system menu gets no item, and the internal items are then left as they
  // are.
  if (!ChildWindow || !GetSystemMenu(ChildWindow, FALSE)) return;
  TdxBar* mainMenu = GetMainMenuBar();
  if (!mainMenu) return;
  // One item for the maximised document: a new one replaces the last.
  ClearInternalItems();
  auto* item = new TSystemMenuSubItem(Owner());
  FInternalItems.Add(item);
  item->SetMDIChildWindow(ChildWindow);
  TdxBarItemLink* link = mainMenu->ItemLinks()->AddItem(item);
  // The link is added first and then moved to the front, where the system-menu item belongs.
  link->SetIndex(0);
}

void TdxBarManager::ClearInternalItems() { FInternalItems.Clear(); }

// Index 0 minimizes, 1 restores and 2 closes; other values are ignored. The target is the document
// active at the time of the call.
void TdxBarManager::ExecuteMDIButton(int Index) {
  static const WPARAM commands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
  if (Index < 0 || Index > 2) return;
  if (HWND active = GetActiveMDIChildHandle()) SendMessageW(active, WM_SYSCOMMAND, commands[Index], 0);
}

// Undoes the merges and saves them for RemergeAfterCustomizing. Bars merged within this manager
// are noted beforehand, because their link to the target bar is what identifies them.
void TdxBarManager::UnmergeForCustomizing() {
  std::vector<TdxBar*> noted;
  for (int i = 0; i < FBars->Count(); ++i)
    if (TdxBar* bar = FBars->Items(i); bar->MergedWith() && bar->MergedWith()->BarManager() == this)
      noted.push_back(bar);
  // Unmerging can free bars, so the loop runs backwards and checks the index again. If the count
  // drops from 5 to 3 while i is 4, then i = 3 is skipped and i = 2 goes on.
  for (int i = FBars->Count() - 1; i >= 0; --i) {
    if (i >= FBars->Count()) continue;  // freed meanwhile
    TdxBar* bar = FBars->Items(i);
    // Saving has to come before unmerging, or there would be nothing left to record.
    bar->SaveMergedBars();
    const bool keep = bar->KeepWhenEmptied;
    // A bar that exists only through merging must outlive being emptied here, since it is the
    // target when merging is redone. Its flag is put back at the end of each pass.
    if (bar->CreatedByMerging) bar->KeepWhenEmptied = true;
    TdxBarFinally restore([bar, keep] { bar->KeepWhenEmptied = keep; });
    bar->UnmergeBarsOfManager(nullptr, false);
  }
  // A noted bar may have been freed by now, so its pointer is first compared with the bars still
  // in the list and used only on a match.
  for (TdxBar* bar : noted)
    for (int i = 0; i < FBars->Count(); ++i)
      if (FBars->Items(i) == bar) bar->SetVisibleKeepingBounds(bar->VisibleBeforeMerging());
}

void TdxBarManager::RemergeAfterCustomizing() {
  // A bar merged again keeps the visibility it had before its first merge: a
  // document's menu bar, hidden all through customizing, shows again when its
  // document is restored.
  auto remerge = [](TdxBar* ABar) {
    // Bars already merged into this one are passed over, so a merge is not made twice.
    for (int j = 0; j < ABar->SavedMergedBarCount(); ++j)
      if (ABar->SavedMergedBars(j)->MergedWith() != ABar) ABar->Merge(ABar->SavedMergedBars(j), false);
    ABar->ClearSavedMergedBars();
  };
  // Ordinary bars are merged again first, and those created by merging follow in a second pass.
  for (int i = 0; i < FBars->Count(); ++i)
    if (TdxBar* bar = FBars->Items(i); !bar->CreatedByMerging) remerge(bar);
  for (int i = 0; i < FBars->Count(); ++i)
    if (TdxBar* bar = FBars->Items(i); bar->CreatedByMerging) {
      // Read before merging again and applied after it, so the bar ends with its earlier
      // visibility.
      const bool visible = bar->VisibleBeforeMerging();
      remerge(bar);
      bar->SetHidden(false);
      bar->SetVisible(visible);
    }
}

// --- The bar's merge data -------------------------------------------------------------------

void TdxBar::SaveMergedBars() {
  // The previous list goes first, so a bar with nothing merged ends up with an empty saved list
  // and not an old one.
  ClearSavedMergedBars();
  if (FMergedBars.empty()) return;
  if (!FSavedMergedNotifier) {
    FSavedMergedNotifier = std::make_unique<TcxFreeNotificator>(nullptr);
    FSavedMergedNotifier->OnFreeNotification = TcxFreeNotificationEvent(this, &TdxBar::SavedMergedBarFreed);
  }
  // This is a copy, so it survives the unmerging that follows. Each saved bar is registered with
  // the notifier, as the list does not own them.
  FSavedMergedBars = FMergedBars;
  for (TdxBar* bar : FSavedMergedBars) FSavedMergedNotifier->AddSender(bar);
}

void TdxBar::ClearSavedMergedBars() {
  // The senders are removed while the list still names them. The notifier itself is kept for the
  // next save.
  if (FSavedMergedNotifier)
    for (TdxBar* bar : FSavedMergedBars) FSavedMergedNotifier->RemoveSender(bar);
  FSavedMergedBars.clear();
}

void TdxBar::SavedMergedBarFreed(TComponent* Sender) {
  std::erase(FSavedMergedBars, dynamic_cast<TdxBar*>(Sender));
}

void TdxBar::RecordMergeInto(TdxBar* ABar) {
  // The first record wins: a bar already merged keeps its target and the visibility noted then,
  // and a null target or the bar itself is refused.
  if (!ABar || ABar == this || FMergedWith) return;
  FMergedWith = ABar;
  ABar->FMergedBars.push_back(this);
  FVisibleBeforeMerging = Visible();
}

// Showing or hiding a bar can change the size of the MDI document that holds it, so the document's
// bounds are noted before and put back after. For other owners this is a plain SetVisible.
void TdxBar::SetVisibleKeepingBounds(bool Value) {
  TdxBarManager* manager = BarManager();
  TCustomForm* document = manager && manager->OwnerIsMDIChild(false) ? dynamic_cast<TCustomForm*>(manager->Owner())
                                                                       : nullptr;
  RECT before{};
  const bool keep = document && document->HandleAllocated() && GetWindowRect(document->Handle(), &before);
  // SetBounds takes coordinates relative to the parent, while GetWindowRect gives screen ones.
  // With the parent's client area at (100, 150), a window at (130, 200) to (430, 400) becomes (30,
  // 50) to (330, 250).
  if (keep) MapWindowPoints(nullptr, GetParent(document->Handle()), reinterpret_cast<POINT*>(&before), 2);
  SetVisible(Value);
  // The handle is checked again because SetVisible may have cost the form its window. A maximised
  // document is left alone, since its size follows the MDI client.
  if (!keep || !document->HandleAllocated() || IsZoomed(document->Handle())) return;
  RECT after{};
  GetWindowRect(document->Handle(), &after);
  MapWindowPoints(nullptr, GetParent(document->Handle()), reinterpret_cast<POINT*>(&after), 2);
  if (!EqualRect(&before, &after))
    document->SetBounds(before.left, before.top, before.right - before.left, before.bottom - before.top);
}
