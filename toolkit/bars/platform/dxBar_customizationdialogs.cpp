// The customization dialogs: naming toolbars and categories, the live
// sub-menu editor, adding an item and adding entries to a group.
#include <algorithm>
#include <utility>

#include "dxBarCustomizationDialogForms_win.h"
#include "dxBarControl_win.h"
#include "dxBarCustomizationForm_win.h"
#include "dxBarStrs.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

// Runs three modal dialogs and one modeless editor used while toolbars are customized. Each modal
// dialog is created by its Show function, bound to its form's components in Loaded, filled by
// Prepare, and freed by a scope guard after the result has been read. Input is checked in
// FormCloseQuery, so a refused name keeps the dialog open with the typed text intact. The sub-menu
// editor is a single shared window held in dxBarSubMenuEditor; it hangs the real menu control
// under its caption and follows the life of the links' owner through free notifications.
VAMIRE_PUBLISHED(TdxBarNameEd, Handler(L"ENameChange", &TdxBarNameEd::ENameChange),
                 Handler(L"FormShow", &TdxBarNameEd::FormShow),
                 Handler(L"FormCloseQuery", &TdxBarNameEd::FormCloseQuery))
// The editor's form carries a Tag that the runtime's forms do not publish.
VAMIRE_PUBLISHED(TdxBarSubMenuEditor,
                 Prop(L"Tag", &TdxBarSubMenuEditor::Tag, &TdxBarSubMenuEditor::SetTag).Default(int64_t(0)),
                 Handler(L"FormClose", &TdxBarSubMenuEditor::FormClose))
VAMIRE_PUBLISHED(TdxBarItemAddEditor, Handler(L"ComboBox1Change", &TdxBarItemAddEditor::ComboBox1Change),
                 Handler(L"FormShow", &TdxBarItemAddEditor::FormShow),
                 Handler(L"FormCloseQuery", &TdxBarItemAddEditor::FormCloseQuery))
VAMIRE_PUBLISHED(TfrmAddGroupItems, Handler(L"lbGroupItemsDrawItem", &TfrmAddGroupItems::lbGroupItemsDrawItem),
                 Handler(L"lbGroupItemsMeasureItem", &TfrmAddGroupItems::lbGroupItemsMeasureItem))

TdxBarSubMenuEditor* dxBarSubMenuEditor = nullptr;

namespace {

// The form's component of that name as the field's type; a form file without
// it fails loudly instead of leaving a null the dialog would use later.
// Several at once, as name and field pairs.
inline void Bind(TComponent*) {}
// Takes one name and field pair per call and recurses on the rest until the overload with the form
// alone ends it. Names and fields must therefore alternate.
template <class T, class... TRest>
void Bind(TComponent* AForm, const wchar_t* AName, T*& AField, TRest&&... ARest) {
  // The cast also gives null for a component of the right name but another class, so that case
  // ends in the same exception.
  AField = dynamic_cast<T*>(AForm->FindComponent(AName));
  if (!AField) throw EdxException(String(L"The form ") + AForm->ClassName() + L" has no " + AName);
  Bind(AForm, std::forward<TRest>(ARest)...);
}

// Copies only the font's name and charset, so the form keeps its own size and style.
void TakeFontFrom(TCustomForm* AForm, TdxBarManager* AManager) {
  if (!AManager) return;
  AForm->Font()->SetName(AManager->Font()->Name());
  AForm->Font()->SetCharset(AManager->Font()->Charset());
}

}  // namespace

// --- Name dialog ---------------------------------------------------------------------------

void TdxBarNameEd::Loaded() {
  inherited::Loaded();
  Bind(this, L"LName", LName, L"EName", EName, L"BOK", BOK, L"BCancel", BCancel);
}

void TdxBarNameEd::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Owned by the window active when the handle is made, so the dialog stays above it; with none
  // active the inherited parent stands.
  if (HWND active = GetActiveWindow()) Params.WndParent = active;
}

// Needs the fields bound in Loaded. The meaning of AMode depends on AKind: 1 is insert for a
// category (AKind 1) but rename for a toolbar.
void TdxBarNameEd::Prepare(const String& AName, int AKind, int AMode, TdxBar* ABar, TdxBarManager* AManager) {
  Kind = AKind;
  Bar = ABar;
  BarManager = AManager;
  TakeFontFrom(this, AManager);
  if (AKind == 1) {
    static const TResStringRec* const captions[] = {&dxSBAR_CATEGORYADD, &dxSBAR_CATEGORYINSERT,
                                                    &dxSBAR_CATEGORYRENAME};
    // The clamp keeps the array index valid: -1 gives the add caption and 5 gives the rename
    // caption.
    SetCaption(ResolveResourceString(captions[std::clamp(AMode, 0, 2)]));
    LName->SetCaption(ResolveResourceString(&dxSBAR_CATEGORYNAME));
  } else {
    SetCaption(ResolveResourceString(AMode == 1 ? &dxSBAR_TOOLBARRENAME : &dxSBAR_TOOLBARADD));
    LName->SetCaption(ResolveResourceString(&dxSBAR_TOOLBARNAME));
  }
  EName->SetText(AName);
  BOK->SetCaption(ResolveResourceString(&dxSBAR_DIALOGOK));
  BCancel->SetCaption(ResolveResourceString(&dxSBAR_DIALOGCANCEL));
  // Called directly so that OK matches the starting text: it begins disabled when AName is empty.
  ENameChange(nullptr);
}

void TdxBarNameEd::ENameChange(TObject*) { BOK->SetEnabled(!EName->Text().empty()); }

void TdxBarNameEd::FormShow(TObject*) { SetActiveControl(EName); }

void TdxBarNameEd::FormCloseQuery(TObject*, bool& CanClose) {
  // Only an accepted toolbar name is compared with the existing bars; a cancel or a category name
  // passes straight through.
  if (ModalResult() != mrOk || Kind != 0 || !BarManager) return;
  const String name = EName->Text();
  TdxBar* other = BarManager->FindBarByCaption(name);
  // Finding the bar being edited is no clash, so a rename that leaves the caption unchanged is
  // accepted.
  if (!other || other == Bar) return;
  ShowLibraryMessageBox(Format(ResolveResourceString(&dxSBAR_TOOLBAREXISTS), {name}), MB_ICONERROR);
  CanClose = false;
  SetActiveControl(EName);
}

// Name is both input and output: it supplies the starting text and is overwritten only after OK.
// The edit is read before the guard frees the dialog on return.
bool ShowNameDialog(String& Name, int Kind, int Mode, TdxBar* Bar, TdxBarManager* Manager) {
  auto* dialog = TCustomForm::Create<TdxBarNameEd>(nullptr);
  TdxBarFinally free([dialog] { dialog->Free(); });
  dialog->Prepare(Name, Kind, Mode, Bar, Manager);
  if (dialog->ShowModal() != mrOk) return false;
  Name = dialog->EName->Text();
  return true;
}

// --- Sub-menu editor -----------------------------------------------------------------------

TdxBarSubMenuEditor::~TdxBarSubMenuEditor() {
  // The menu is reached through FItemLinks, so it is closed while that field is still in place.
  // After the owner's removal the field is already null and nothing is touched.
  CloseSubMenu();
  if (dxBarSubMenuEditor == this) dxBarSubMenuEditor = nullptr;
}

void TdxBarSubMenuEditor::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // The style is replaced outright, which leaves out a sizing border, while the extended and class
  // styles are only added to.
  Params.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  Params.WindowClass.style |= CS_SAVEBITS | CS_OWNDC;
  // It stays with the window the customization form itself belongs to.
  if (TdxBarCustomCustomizationForm* form = GetActiveCustomizationForm(); form && form->HandleAllocated())
    Params.WndParent = GetParent(form->Handle());
}

// The menu is looked up through the links each time and not stored, so there is no second pointer
// here to go stale.
TCustomdxBarControl* TdxBarSubMenuEditor::SubMenu() const { return FItemLinks ? FItemLinks->BarControl() : nullptr; }

// The order matters: CloseSubMenu finds the old menu through FItemLinks, so it must run before the
// new value is stored. Passing null dismisses the editor, and the caller must not use it
// afterwards.
void TdxBarSubMenuEditor::SetItemLinks(TdxBarItemLinks* Value) {
  if (FItemLinks == Value) return;
  if (FLinksOwner) {
    FLinksOwner->RemoveFreeNotification(this);
    FLinksOwner = nullptr;
  }
  // The menu of the links shown so far goes with them.
  CloseSubMenu();
  FItemLinks = Value;
  if (!Value) {
    ReleaseSelf();
    return;
  }
  FLinksOwner = Value->GetLinksOwner();
  // Lets the editor hear of the owner's destruction in Notification, as it keeps a bare pointer to
  // links it does not own.
  if (FLinksOwner) FLinksOwner->FreeNotification(this);
}

void TdxBarSubMenuEditor::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FLinksOwner) {
    // The owner's links are gone already (their menu with them): forget them unread.
    FLinksOwner = nullptr;
    // Must be cleared before ReleaseSelf, because the destructor calls CloseSubMenu, which would
    // otherwise read the dead links.
    FItemLinks = nullptr;
    FSubMenuWidth = 0;
    ReleaseSelf();
  }
}

// Release posts the destruction, so a message handler still running on this form can finish first.
// Without a handle there is no window to post to, and the form is freed at once. The check for
// csDestroying prevents a second free.
void TdxBarSubMenuEditor::ReleaseSelf() {
  if (ComponentState().Contains(csDestroying)) return;
  if (HandleAllocated())
    Release();
  else
    Free();
}

void TdxBarSubMenuEditor::OpenSubMenu() {
  // Links that already have a bar control are left alone, so repeated activation does not build a
  // second menu.
  if (!FItemLinks || FItemLinks->BarControl() || !HandleAllocated()) return;
  TdxBarManager* manager = FItemLinks->BarManager();
  if (!manager) return;
  auto* menu = new TdxBarSubMenuControl(manager);
  menu->SetItemLinks(FItemLinks);
  RECT r{};
  GetWindowRect(Handle(), &r);
  // The menu's top left corner meets the editor's bottom left corner, in screen coordinates.
  menu->SetBounds(r.left, r.bottom, menu->Width(), menu->Height());
  menu->AnimateOpening = true;
  // The menu can be destroyed while it is being shown, so its width is read only if the guard
  // still finds it alive.
  TdxBarObjectGuard alive(menu);
  menu->ShowAnimated();
  if (!alive.Alive()) return;
  // Stored before the resize, so that WM_GETMINMAXINFO already limits the editor to the same width
  // as the menu.
  FSubMenuWidth = menu->Width();
  SetBounds(Left(), Top(), FSubMenuWidth, Height());
}

void TdxBarSubMenuEditor::CloseSubMenu() {
  if (TCustomdxBarControl* menu = SubMenu()) menu->Hide();
  // Zero lifts the width limit applied in WM_GETMINMAXINFO until the next menu opens.
  FSubMenuWidth = 0;
}

void TdxBarSubMenuEditor::PlaceSubMenu() {
  TCustomdxBarControl* menu = SubMenu();
  if (!menu || !menu->HandleAllocated() || !HandleAllocated()) return;
  RECT r{};
  GetWindowRect(Handle(), &r);
  // Only the position changes: the flags keep size, stacking order and activation as they are.
  // With the editor's left at 100 and bottom at 240, the menu goes to (100, 240).
  SetWindowPos(menu->Handle(), nullptr, r.left, r.bottom, 0, 0,
               SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

void TdxBarSubMenuEditor::KeepOnWorkArea() {
  RECT r{};
  GetWindowRect(Handle(), &r);
  HMONITOR monitor = MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return;
  // Only the left and top edges are brought in. A window at (-40, 10) on a work area starting at
  // (0, 30) moves to (0, 30); its size is unchanged.
  const int left = std::max(r.left, info.rcWork.left), top = std::max(r.top, info.rcWork.top);
  if (left != r.left || top != r.top) SetBounds(left, top, Width(), Height());
}

void TdxBarSubMenuEditor::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SHOWWINDOW:
      inherited::Dispatch(Message);
      // A nonzero WParam means the window is being shown, not hidden.
      if (Message.WParam) KeepOnWorkArea();
      return;
    case WM_ACTIVATE:
      inherited::Dispatch(Message);
      if (LOWORD(Message.WParam) != WA_INACTIVE && FItemLinks) {
        // While a command is dragged the menu opens only for links that can take it.
        TdxBarManager* manager = FItemLinks->BarManager();
        if (manager && manager->IsDragging()) {
          String error;
          TdxBarItem* item = manager->GetDraggingItem();
          // Leaves the menu closed when the dragged item is unknown or the links' owner refuses
          // it; the activation itself has already been handled.
          if (!item || !FItemLinks->LinksOwner() || !FItemLinks->LinksOwner()->CanContainItem(item, error)) return;
        }
        OpenSubMenu();
      }
      return;
    case WM_GETMINMAXINFO: {
      inherited::Dispatch(Message);
      auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
      if (HandleAllocated()) {
        // Equal minimum and maximum make a dimension fixed. The height is always held at its
        // present value, the width only while a menu is open: a menu 180 wide gives 180 for both
        // limits.
        info->ptMinTrackSize.y = info->ptMaxTrackSize.y = Height();
        if (FSubMenuWidth > 0) info->ptMinTrackSize.x = info->ptMaxTrackSize.x = FSubMenuWidth;
      }
      return;
    }
    case WM_MOVE:
      inherited::Dispatch(Message);
      // Keeps the menu attached to the caption while the editor is dragged.
      PlaceSubMenu();
      return;
    case WM_NCLBUTTONDOWN:
      // The message ends here, so the inherited handling does not start its own tracking of the
      // close button.
      if (Message.WParam == HTCLOSE) {
        CloseSubMenu();
        Message.Result = 0;
        return;
      }
      // Activating the editor raises WM_ACTIVATE, which is the path that opens the menu, so a
      // press on the caption brings it back.
      if (HandleAllocated() && GetActiveWindow() != Handle()) SetActiveWindow(Handle());
      break;
    default:
      break;
  }
  inherited::Dispatch(Message);
}

// Closing destroys the form instead of hiding it, and the destructor then clears
// dxBarSubMenuEditor.
void TdxBarSubMenuEditor::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void ShowSubMenuEditor(TdxBarItemLinks* ItemLinks) {
  if (!ItemLinks) return;
  if (TdxBarManager* manager = ItemLinks->BarManager()) {
    manager->SetCustomizing(true);
    // The commands to drop into the menu are on the form's Commands page.
    if (manager->IsCustomizingOrDesigning())
      if (TdxBarCustomCustomizationForm* form = GetActiveCustomizationForm()) form->ShowCommandsPage();
  }
  // One editor serves all calls; an existing one is pointed at the new links, which closes its
  // former menu.
  if (!dxBarSubMenuEditor) dxBarSubMenuEditor = TCustomForm::Create<TdxBarSubMenuEditor>(nullptr);
  // With no client area only the caption remains, and the menu sits directly below it.
  dxBarSubMenuEditor->SetClientHeight(0);
  dxBarSubMenuEditor->SetItemLinks(ItemLinks);
  Application->ProcessMessages();
  // Handling the pending messages can destroy the editor, whose destructor clears this pointer, so
  // it is tested again before use.
  if (!dxBarSubMenuEditor) return;
  dxBarSubMenuEditor->Show();
  // Shown again while it was active: the new links open at once.
  if (dxBarSubMenuEditor->HandleAllocated() && GetActiveWindow() == dxBarSubMenuEditor->Handle() &&
      !dxBarSubMenuEditor->SubMenu())
    PostMessageW(dxBarSubMenuEditor->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
}

void FreeSubMenuEditor() {
  // The destructor resets the pointer, so calling this again does nothing.
  if (dxBarSubMenuEditor) dxBarSubMenuEditor->Free();
}

// --- Add-item dialog -----------------------------------------------------------------------

void TdxBarItemAddEditor::Loaded() {
  inherited::Loaded();
  Bind(this, L"LName", LName, L"LCaption", LCaption, L"LType", LType, L"LCategory", LCategory, L"Edit1", Edit1,
       L"Edit2", Edit2, L"ComboBox1", ComboBox1, L"ComboBox2", ComboBox2, L"BOk", BOk, L"BCancel", BCancel);
}

// AManager must not be null, as its categories are read without a check; ShowAddItemDialog ensures
// this.
void TdxBarItemAddEditor::Prepare(TdxBarManager* AManager, int ACategoryIndex) {
  BarManager = AManager;
  TakeFontFrom(this, AManager);
  ComboBox2->Items()->Assign(AManager->Categories());
  // An index outside the list falls back to the first category: with five categories, both -1 and
  // 7 select 0.
  ComboBox2->SetItemIndex(ACategoryIndex >= 0 && ACategoryIndex < ComboBox2->Items()->Count() ? ACategoryIndex : 0);
  ComboBox1->Items()->Clear();
  if (TdxBarItemList* registry = GetBarItemRegistry())
    for (int i = 0; i < registry->OfferedCount(); ++i)
      ComboBox1->Items()->Add(registry->OfferedItemClass(i)->ClassName());
  ComboBox1->SetItemIndex(0);
  ComboBox1Change(nullptr);
  Edit2->SetText(ResolveResourceString(&dxSBAR_NEWITEMCAPTION));
}

// Row numbers in ComboBox1 are the registry's offered indexes, so Prepare must add the classes in
// that order and without gaps.
TClass TdxBarItemAddEditor::SelectedClass() const {
  TdxBarItemList* registry = GetBarItemRegistry();
  return registry ? registry->OfferedItemClass(ComboBox1->ItemIndex()) : nullptr;
}

// Choosing another class replaces whatever name was typed with a new one for that class.
void TdxBarItemAddEditor::ComboBox1Change(TObject*) {
  if (TClass itemClass = SelectedClass(); itemClass && BarManager)
    Edit1->SetText(BarManager->GetNewItemName(itemClass));
}

void TdxBarItemAddEditor::FormShow(TObject*) { SetActiveControl(Edit1); }

void TdxBarItemAddEditor::FormCloseQuery(TObject*, bool& CanClose) {
  if (ModalResult() != mrOk) return;
  TClass itemClass = SelectedClass();
  if (!itemClass || !BarManager) return;
  // The item is created while the dialog is still open, so a failure can be corrected in place. It
  // belongs to the manager's owner and not to the dialog, and so outlives it.
  auto* item = static_cast<TdxBarItem*>(itemClass->Create(BarManager->Owner()));
  try {
    // Setting a component's name throws when it is not a valid identifier or the owner already has
    // a component of that name; the handler below turns this into a message.
    item->SetName(Edit1->Text());
    item->SetCategory(ComboBox2->ItemIndex());
    item->SetCaption(Edit2->Text());
    // Assigned last, so Item never points to an object that the handler frees.
    Item = item;
  } catch (const Exception& E) {
    // The operator learns why and corrects the typed name; nothing half-made stays.
    item->Free();
    CanClose = false;
    ShowLibraryMessageBox(E.Message(), MB_ICONERROR);
    SetActiveControl(Edit1);
  }
}

// Returns null on cancel or without a manager. The item was already built in FormCloseQuery; this
// only hands it over.
TdxBarItem* ShowAddItemDialog(TdxBarManager* Manager, int CategoryIndex) {
  if (!Manager) return nullptr;
  auto* dialog = TCustomForm::Create<TdxBarItemAddEditor>(nullptr);
  TdxBarFinally free([dialog] { dialog->Free(); });
  dialog->Prepare(Manager, CategoryIndex);
  return dialog->ShowModal() == mrOk ? dialog->Item : nullptr;
}

// --- Add-group-items dialog ----------------------------------------------------------------

TfrmAddGroupItems::~TfrmAddGroupItems() {
  // Gives the list its own window procedure back, so that messages during its destruction do not
  // reach a form that is already gone.
  if (lbGroupItems && FPreviousListProc) lbGroupItems->SetWindowProc(FPreviousListProc);
}

void TfrmAddGroupItems::Loaded() {
  inherited::Loaded();
  Bind(this, L"pnlBottom", pnlBottom, L"pnlLeftMargin", pnlLeftMargin, L"pnlRightMargin", pnlRightMargin,
       L"pnlTopMargin", pnlTopMargin, L"lbGroupItems", lbGroupItems, L"btnOk", btnOk, L"btnCancel", btnCancel);
  // Must be saved before the replacement, since ListWndProc forwards to it and would otherwise
  // call itself.
  FPreviousListProc = lbGroupItems->WindowProc();
  lbGroupItems->SetWindowProc(TWndMethod(this, &TfrmAddGroupItems::ListWndProc));
}

void TfrmAddGroupItems::ListWndProc(TMessage& Message) {
  // Rows paint over themselves and the rest below the last row is filled in
  // WM_PAINT, so nothing flickers while the list scrolls.
  if (Message.Msg == WM_ERASEBKGND) {
    // A nonzero result tells Windows that the background has been dealt with.
    Message.Result = 1;
    return;
  }
  // The list handles the message first, so on WM_PAINT the rows are drawn before the space under
  // them is filled.
  FPreviousListProc(Message);
  if (Message.Msg != WM_PAINT || !lbGroupItems->HandleAllocated()) return;
  const int count = lbGroupItems->Items()->Count();
  RECT client{};
  ::GetClientRect(lbGroupItems->Handle(), &client);
  int top = 0;
  if (count > 0) {
    RECT last{};
    SendMessageW(lbGroupItems->Handle(), LB_GETITEMRECT, WPARAM(count - 1), LPARAM(&last));
    // The last row's bottom is where the empty space starts. Ten unscrolled rows of 18 end at 180,
    // so a client height of 300 leaves 180 to 300 to fill; an empty list is filled from 0.
    top = std::max(0, int(last.bottom));
  }
  if (top >= client.bottom) return;
  HDC dc = GetDC(lbGroupItems->Handle());
  RECT rest{client.left, top, client.right, client.bottom};
  FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
  ReleaseDC(lbGroupItems->Handle(), dc);
}

void TfrmAddGroupItems::Prepare(TdxBarGroup* AGroup) {
  Group = AGroup;
  TdxBarManager* manager = AGroup ? AGroup->BarManager() : nullptr;
  TakeFontFrom(this, manager);
  // Follows TakeFontFrom so that the list gets the manager's typeface, and precedes the measuring,
  // which uses the list's font.
  lbGroupItems->Font()->Assign(Font());
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, lbGroupItems->Font()->Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc, L"Qq", 2, &size);
  // The previous font goes back before the shared screen context is released.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // Two pixels are added to the text height, so text 16 high gives rows of 18.
  FRowHeight = size.cy + 2;
  lbGroupItems->SetItemHeight(FRowHeight);
  FillList();
}

// Builds two sorts of row: headers, with a leading "~" and no object, and entries, which carry
// their component as the object. Drawing and CollectSelection both rely on that difference.
void TfrmAddGroupItems::FillList() {
  TStrings* rows = lbGroupItems->Items();
  rows->BeginUpdate();
  // Ends the update on every way out, including the early return without a manager.
  TdxBarFinally end([rows] { rows->EndUpdate(); });
  rows->Clear();
  TdxBarManager* manager = Group ? Group->BarManager() : nullptr;
  if (!manager) return;
  // A single group would be the one being edited, which is skipped below, so the header would
  // stand over nothing.
  if (manager->GroupCount() > 1) {
    rows->Add(L"~< Groups >");
    for (int i = 0; i < manager->GroupCount(); ++i)
      if (TdxBarGroup* other = manager->Groups(i); other != Group) rows->AddObject(other->Name(), other);
  }
  TList items;
  for (int c = 0; c < manager->Categories()->Count(); ++c) {
    items.Clear();
    // Categories with nothing to show get no header. The same list is reused, hence the Clear
    // before each one.
    if (manager->GetShownItemsOfCategory(c, &items) == 0) continue;
    rows->Add(L"~" + manager->Categories()->Strings(c));
    for (int i = 0; i < items.Count(); ++i) {
      auto* item = static_cast<TdxBarItem*>(items.Items(i));
      rows->AddObject(item->Caption(), item);
    }
  }
}

void TfrmAddGroupItems::lbGroupItemsMeasureItem(TWinControl*, int, int& Height) { Height = FRowHeight; }

void TfrmAddGroupItems::lbGroupItemsDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
  TCanvas* canvas = lbGroupItems->Canvas();
  HDC dc = canvas->Handle();
  // Brings the canvas font and brush into the device context, since the direct GDI calls below
  // bypass the canvas that would normally do so.
  canvas->RequiredState(TCanvasStates{csHandleValid, csFontValid, csBrushValid});
  const String text = lbGroupItems->Items()->Strings(Index);
  TObject* object = lbGroupItems->Items()->Objects(Index);
  RECT r{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
  // A header is told by its missing object: a caption may start with "~" too.
  if (!object) {
    // Removes just the one mark added by FillList, so "~File" is drawn as "File".
    const String caption = !text.empty() && text[0] == L'~' ? text.substr(1) : text;
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetBkMode(dc, OPAQUE);
    // ETO_OPAQUE fills the whole row with the background colour in the same call that draws the
    // text.
    ExtTextOutW(dc, r.left + 2, r.top + 1, ETO_OPAQUE, &r, caption.c_str(), UINT(caption.size()), nullptr);
    return;
  }
  const bool selected = State.Contains(odSelected);
  // The cast is unchecked and depends on FillList attaching nothing but groups and items to rows.
  auto* component = static_cast<TdxBarComponent*>(object);
  const bool inGroup = Group && Group->IndexOfItem(component) >= 0;
  // Entries already in the group are drawn in the pale button colour, but a selected one takes the
  // normal highlight so that the selection stays visible.
  if (inGroup && !selected) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
  } else {
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  }
  SetBkMode(dc, TRANSPARENT);
  const String shown = L"   " + text;
  // DT_NOPREFIX shows an ampersand in a caption as it is instead of underlining the next letter.
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  if (auto* item = dynamic_cast<TdxBarItem*>(component)) {
    // Items are shown in two columns, caption and component name. For a row from 0 to 200 the
    // caption ends at 100, the dividing line covers pixel 100 and the name starts at 102.
    const int middle = (r.left + r.right) / 2;
    RECT left{r.left, r.top, middle, r.bottom};
    DrawTextW(dc, shown.c_str(), int(shown.size()), &left, flags);
    RECT line{middle, r.top, middle + 1, r.bottom};
    FillRect(dc, &line, GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT right{middle + 2, r.top + 1, r.right, r.bottom};
    const String name = item->Name();
    DrawTextW(dc, name.c_str(), int(name.size()), &right, flags);
  } else {
    // A group's row text is already its name, so it gets the full width without a second column.
    DrawTextW(dc, shown.c_str(), int(shown.size()), &r, flags);
  }
}

// Appends in list order without clearing AResult. Selected headers are passed over because they
// have no object.
void TfrmAddGroupItems::CollectSelection(std::vector<TdxBarComponent*>& AResult) {
  for (int i = 0; i < lbGroupItems->Items()->Count(); ++i)
    if (lbGroupItems->Selected(i))
      if (TObject* object = lbGroupItems->Items()->Objects(i))
        AResult.push_back(static_cast<TdxBarComponent*>(object));
}

// ResultList is touched only after OK, and true can come with nothing added if no entry was
// selected. The pointers refer to existing components, so they stay valid once the dialog is
// freed.
bool ShowAddGroupItemsDialog(TdxBarGroup* Group, std::vector<TdxBarComponent*>& ResultList) {
  if (!Group) return false;
  auto* dialog = TCustomForm::Create<TfrmAddGroupItems>(nullptr);
  TdxBarFinally free([dialog] { dialog->Free(); });
  dialog->Prepare(Group);
  if (dialog->ShowModal() != mrOk) return false;
  dialog->CollectSelection(ResultList);
  return true;
}
