// The customization form's base: one form per process, the run-time
// selection, the three shared lists kept in step with the manager, and the
// toolbar, category and command actions.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "HelpService.h"
#include "cxMessages.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationDialogs_win.h"
#include "dxBarCustomizationForm_win.h"
#include "dxBarEdit_win.h"
#include "dxBarStrs.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

namespace {

// Set by ShowCustomizationForm once the form has finished AfterConstruction, and cleared before
// the form is freed. While a form is being built or torn down, the functions that ask for the
// active form therefore report none.
TdxBarCustomCustomizationForm* GActiveForm = nullptr;
// Set while the open form is being freed, so the two ways of closing
// (the form's own end and the manager leaving customizing) run once.
bool GClosing = false;

// The default factory. SetdxBarCustomizationFormFactory falls back to it when given null, so
// GFactory can be called without a test.
TdxBarCustomCustomizationForm* MakeConcreteForm(TdxBarManager* AManager) { return new TdxBarCustomizationForm(AManager); }
TdxBarCustomizationFormFactory GFactory = &MakeConcreteForm;

String Res(const TResStringRec& AString) { return ResolveResourceString(&AString); }

// The form a manager's window-disabling acts on: the nearest form at design
// time, else the document or top form.
TCustomForm* ManagerForm(TdxBarManager* AManager) {
  return AManager->IsDesigning() ? AManager->GetNearestForm() : AManager->GetMDIChildOrTopForm();
}

// The bar controls of every manager but AManager are drawn again, so their
// look follows whether a form is open.
void RefreshOtherBarControls(TdxBarManager* AManager) {
  for (int i = 0; i < dxBarManagerCount(); ++i) {
    TdxBarManager* other = dxBarManagers(i);
    if (other == AManager || !other->Bars()) continue;
    for (int b = 0; b < other->Bars()->Count(); ++b) {
      // A bar without a window control, without a handle or out of sight has nothing on screen to
      // redraw and is passed over.
      auto* control = dynamic_cast<TWinControl*>(other->Bars()->Items(b)->GetBarControl());
      if (!control || !control->HandleAllocated() || !IsWindowVisible(control->Handle())) continue;
      // InvalidateRect reaches the client area alone and waits for the next paint. The WM_NCPAINT
      // sent after it, with 1 standing for the whole frame, redraws the border at once.
      InvalidateRect(control->Handle(), nullptr, TRUE);
      SendMessageW(control->Handle(), WM_NCPAINT, 1, 0);
    }
  }
}

template <class T>
void Bind(TComponent* AForm, const wchar_t* AName, T*& AField) {
  // A component of another type leaves the field null just as a missing one does. That is why the
  // code using these fields tests them first: a form resource may leave some of them out.
  AField = dynamic_cast<T*>(AForm->FindComponent(AName));
}

// The selected entries in ascending order, asked of the window in one message
// (a message per entry costs a Wine server request each under the bar hooks).
std::vector<int> SelectedIndexes(TCustomListBox* AListBox) {
  std::vector<int> result;
  if (AListBox->HandleAllocated()) {
    HWND wnd = AListBox->Handle();
    // The two kinds of list need different messages: LB_GETSELCOUNT and LB_GETSELITEMS answer
    // LB_ERR for a single-selection list, and LB_GETCURSEL gives the focused entry rather than the
    // selection in a multiple one.
    if (!AListBox->MultiSelect()) {
      // LB_ERR is -1, so with nothing selected the result stays empty.
      const int index = int(SendMessageW(wnd, LB_GETCURSEL, 0, 0));
      if (index >= 0) result.push_back(index);
      return result;
    }
    const int count = int(SendMessageW(wnd, LB_GETSELCOUNT, 0, 0));
    if (count > 0) {
      result.resize(size_t(count));
      const int got = int(SendMessageW(wnd, LB_GETSELITEMS, WPARAM(count), LPARAM(result.data())));
      // The window reports how many indexes it really wrote. A failure gives -1, which is raised
      // to 0 so that the resize cannot turn it into a huge size.
      result.resize(size_t(std::max(got, 0)));
    }
    return result;
  }
  // Without a window there is nothing to send messages to, so the list is asked entry by entry.
  // Walking upwards keeps the ascending order that callers rely on when they take the front or the
  // last index.
  for (int i = 0; i < AListBox->Items()->Count(); ++i)
    if (AListBox->Selected(i)) result.push_back(i);
  return result;
}

}  // namespace

// The units whose controls the form resources hold: naming them here links
// their published tables into every program that can open the form.
extern const TUnitEntry* const dxBarCustomizationFormControlUnits[];
// A const array at namespace scope is local to its source file by default; the extern declaration
// just before gives this one external linkage. A null entry ends the table.
const TUnitEntry* const dxBarCustomizationFormControlUnits[] = {&StdCtrlsUnit, &StdListsUnit, &ExtCtrlsUnit,
                                                                &ButtonsUnit,  &ComCtrlsUnit, &ActnListUnit,
                                                                &ImgListUnit,  nullptr};

TdxBarCustomizationFormFactory dxBarCustomizationFormFactory() { return GFactory; }
void SetdxBarCustomizationFormFactory(TdxBarCustomizationFormFactory AFactory) {
  GFactory = AFactory ? AFactory : &MakeConcreteForm;
}
TdxBarCustomCustomizationForm* GetActiveCustomizationForm() { return GActiveForm; }
bool dxBarCustomizationFormOpen() { return GActiveForm != nullptr; }
HWND dxBarCustomizationFormWindow() {
  return GActiveForm && GActiveForm->HandleAllocated() ? GActiveForm->Handle() : nullptr;
}

// Opens or closes the one customization form. Opening while a form is open does nothing, even for
// a different manager. Closing frees the form if there is one, but the steps after that (submenu
// editor, hide event, redraw of the other managers' bars) run in either case.
void ShowCustomizationForm(TdxBarManager* ABarManager, bool AShow) {
  if (AShow) {
    if (GActiveForm) return;
    if (ABarManager->OnShowCustomizingForm) ABarManager->OnShowCustomizingForm(ABarManager);
    RefreshOtherBarControls(ABarManager);
    TdxBarCustomCustomizationForm* form = GFactory(ABarManager);
    try {
      // AfterConstruction is called here because it needs the finished object: it binds the
      // resource's controls and hooks the manager. If it throws, the form is freed, GActiveForm
      // stays null and the exception goes on to the caller.
      form->AfterConstruction();
    } catch (...) {
      form->Free();
      throw;
    }
    GActiveForm = form;
    form->Show();
    return;
  }
  // When the form is ending by itself, BeforeDestruction has set GClosing before it tells the
  // manager to stop customizing. A call arriving here on that path must not free the form a second
  // time, so it goes straight to the closing steps below.
  if (!GClosing && GActiveForm) {
    GClosing = true;
    // The guard resets the flag when this block is left, also by an exception. A flag left set
    // would keep later calls from closing a form.
    TdxBarFinally done([] { GClosing = false; });
    TdxBarCustomCustomizationForm* form = GActiveForm;
    // Cleared before Free, so code that runs during the destruction and asks for the active form
    // gets null instead of a half-destroyed object.
    GActiveForm = nullptr;
    form->Free();
  }
  FreeSubMenuEditor();
  if (ABarManager->OnHideCustomizingForm) ABarManager->OnHideCustomizingForm(ABarManager);
  RefreshOtherBarControls(ABarManager);
}

// AWhat chooses the part to refresh: 0 the whole appearance, 1 the help button, any other value
// the options. A call from a manager other than the one being customized is ignored.
void dxBarRefreshCustomizationForm(TdxBarManager* AManager, int AWhat) {
  if (!GActiveForm || GActiveForm->BarManager() != AManager) return;
  switch (AWhat) {
    case 0: GActiveForm->RefreshAppearance(); break;
    case 1: GActiveForm->RefreshHelpButton(); break;
    default: GActiveForm->RefreshOptions(); break;
  }
}

// --- run-time selection -------------------------------------------------------------------

void TdxBarRunTimeSelectionController::Release() {
  // The form gives its reference back through this method instead of deleting the controller, so
  // another holder of a reference does not end up with a freed object.
  if (--FRefCount == 0) Free();
}

void TdxBarRunTimeSelectionController::GetSelection(TList* AList) {
  // The selection is appended to AList without clearing it first. A caller that wants the
  // selection alone must pass an empty list.
  for (TPersistent* p : FSelection) AList->Add(p);
}

bool TdxBarRunTimeSelectionController::IsSelected(TPersistent* APersistent) const {
  return APersistent && std::find(FSelection.begin(), FSelection.end(), APersistent) != FSelection.end();
}

void TdxBarRunTimeSelectionController::SelectComponent(TPersistent* APersistent, int AOperation) {
  // Operations 0 and 2 have the same effect here and other values are ignored. What gets displaced
  // is decided by Select, not by the operation.
  if (AOperation == 0 || AOperation == 2) Select(APersistent);
}

void TdxBarRunTimeSelectionController::SetSelection(TList* AList) {
  // Each Select below may report several changes. The lock collects them into one
  // OnSelectionChanged when the outermost call ends, and none is sent if nothing changed.
  ++FLockCount;
  TdxBarFinally unlock([this] {
    if (--FLockCount == 0 && FChangedWhileLocked) {
      FChangedWhileLocked = false;
      Changed();
    }
  });
  // The old selection is not cleared first; the displacement rule of Select applies entry by
  // entry. Given two items A and B, selecting B displaces A and only B remains of the two, while a
  // bar and an item given together both stay.
  for (int i = 0; i < AList->Count(); ++i) Select(static_cast<TPersistent*>(AList->Items(i)));
}

void TdxBarRunTimeSelectionController::Select(TPersistent* APersistent) {
  // Selecting an object that is already selected returns without a notification, which also stops
  // a list and the controller from answering each other endlessly. Null passes this test and makes
  // the loop below remove every entry.
  if (APersistent && IsSelected(APersistent)) return;
  // A bar displaces the selected bar, an item the selected items; nothing else is displaced.
  const bool isBar = dynamic_cast<TdxBar*>(APersistent) != nullptr;
  const bool isItem = dynamic_cast<TdxBarItem*>(APersistent) != nullptr;
  // Runs from the end because Remove erases from the same vector; going forwards, the entry after
  // an erased one would be skipped.
  for (size_t i = FSelection.size(); i-- > 0;) {
    TPersistent* p = FSelection[i];
    if (!APersistent || (isBar && dynamic_cast<TdxBar*>(p)) || (isItem && dynamic_cast<TdxBarItem*>(p))) Remove(p);
  }
  if (APersistent) Add(APersistent);
}

void TdxBarRunTimeSelectionController::Add(TPersistent* APersistent) {
  FSelection.push_back(APersistent);
  // Asks to be told when the component is freed, so that Notification can drop it. Without this
  // the selection would keep a dangling pointer.
  if (auto* component = dynamic_cast<TComponent*>(APersistent)) component->FreeNotification(this);
  Changed();
  if (IdxBarSelectableItem* item = AsSelectableItem(APersistent)) item->SelectionChanged();
}

void TdxBarRunTimeSelectionController::Remove(TPersistent* APersistent) {
  auto it = std::find(FSelection.begin(), FSelection.end(), APersistent);
  // An object that is not selected causes no notification and no SelectionChanged call.
  if (it == FSelection.end()) return;
  FSelection.erase(it);
  if (auto* component = dynamic_cast<TComponent*>(APersistent)) component->RemoveFreeNotification(this);
  Changed();
  if (IdxBarSelectableItem* item = AsSelectableItem(APersistent)) item->SelectionChanged();
}

void TdxBarRunTimeSelectionController::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  auto it = std::find(FSelection.begin(), FSelection.end(), static_cast<TPersistent*>(AComponent));
  if (it == FSelection.end()) return;
  // The component is already being destroyed, so unlike in Remove its SelectionChanged is not
  // called. Only the entry goes, and the listeners are told.
  FSelection.erase(it);
  Changed();
}

void TdxBarRunTimeSelectionController::Changed() {
  // Under the lock a change is only noted; the guard in SetSelection sends it once the count is
  // back to zero.
  if (FLockCount > 0) {
    FChangedWhileLocked = true;
    return;
  }
  if (OnSelectionChanged) OnSelectionChanged(this);
}

// --- the form -----------------------------------------------------------------------------

TdxBarCustomCustomizationForm::TdxBarCustomCustomizationForm(TdxBarManager* ABarManager)
    : TForm(nullptr), FBarManager(ABarManager) {
  // The controls the form resources hold, whichever units the program started.
  RegisterClasses({TImageList::StaticClass(), TActionList::StaticClass(), TAction::StaticClass(),
                   TPageControl::StaticClass(), TTabSheet::StaticClass(), TTreeView::StaticClass(),
                   TToolBar::StaticClass(), TToolButton::StaticClass(), TBevel::StaticClass(),
                   TPanel::StaticClass(), TButton::StaticClass(), TBitBtn::StaticClass(), TLabel::StaticClass(),
                   TListBox::StaticClass(), TCheckBox::StaticClass(), TComboBox::StaticClass(),
                   TGroupBox::StaticClass(), TdxBarManager::StaticClass(), TdxBarPopupMenu::StaticClass()});
}

TdxBarCustomCustomizationForm::~TdxBarCustomCustomizationForm() {
  // Covers a form destroyed without passing through BeforeDestruction, which normally clears the
  // pointer earlier.
  if (GActiveForm == this) GActiveForm = nullptr;
}

void TdxBarCustomCustomizationForm::AfterConstruction() {
  TForm::AfterConstruction();
  // Must come before LoadTexts, LoadGlyphs and the list refreshes, since they work through the
  // fields bound here.
  BindComponents();
  BindPages();
  FBarListHelper = new TdxBarCustomizationFormBarListHelper(this, ToolbarsListBox());
  FCategoryListHelper = new TdxBarCustomizationFormCategoryListHelper(this, CategoriesListBox());
  FItemsListHelper = new TdxBarCustomizationFormItemsListHelper(this, CommandsListBox(), CategoriesListBox());
  Font()->SetName(FBarManager->Font()->Name());
  Font()->SetCharset(FBarManager->Font()->Charset());
  OnClose = TCloseEvent(this, &TdxBarCustomCustomizationForm::FormClose);
  OnShow = TNotifyEvent(this, &TdxBarCustomCustomizationForm::FormShow);
  OnHide = TNotifyEvent(this, &TdxBarCustomCustomizationForm::FormHide);
  // Keeps what was selected before the form took over. BeforeDestruction puts it back, unless the
  // form had installed its own run-time controller.
  if (Designer()) Designer()->GetSelection(&FSavedSelection);
  // The height the form has at this point becomes its minimum. Together with the hit test in
  // Dispatch this means the user can make the form taller but not shorter or wider.
  Constraints()->SetMinHeight(Height());
  LoadTexts();
  LoadGlyphs();
  if (BarManager1) BarManager1->SetFont(FBarManager->Font());
  // Outside design mode the form's own selection controller takes the place of the manager's
  // designer. The previous designer is kept so that BeforeDestruction can put it back. The first
  // toolbar, if there is one, starts out selected.
  if (!FBarManager->IsDesigning()) {
    FSelectionController = new TdxBarRunTimeSelectionController;
    FSelectionController->OnSelectionChanged = TNotifyEvent(this, &TdxBarCustomCustomizationForm::SelectionChanged);
    FPreviousDesigner = FBarManager->Designer();
    FBarManager->SetDesigner(FSelectionController);
    if (FBarManager->Bars()->Count() > 0) FSelectionController->SelectComponent(FBarManager->Bars()->Items(0), 0);
  }
  // The manager's handlers are chained, not replaced: the old ones are saved here, called first by
  // BarsChanged and ManagerItemsChanged, and put back by RestoreManagerHandlers.
  FPreviousBarsChange = FBarManager->Bars()->OnChange;
  FBarManager->Bars()->OnChange = TcxComponentCollectionChangeEvent(this, &TdxBarCustomCustomizationForm::BarsChanged);
  FPreviousItemsChange = FBarManager->OnItemListChange;
  FBarManager->OnItemListChange =
      TMethod<void(TdxBarItem*, TcxComponentCollectionNotification)>(this, &TdxBarCustomCustomizationForm::ManagerItemsChanged);
  // Marks that the saved handlers are real. If an earlier step throws, the form is freed with the
  // flag still false, and RestoreManagerHandlers does not overwrite the manager's handlers with
  // empty ones.
  FHandlersChained = true;
  DoSetup();
  RefreshAppearance();
}

void TdxBarCustomCustomizationForm::BindComponents() {
  // The names must match the component names in the form resource. A renamed component would not
  // fail to compile; its field would stay null and its command would quietly do nothing.
  Bind(this, L"imgGroups", imgGroups);
  Bind(this, L"alCustomize", alCustomize);
  Bind(this, L"aAddItem", aAddItem);
  Bind(this, L"aNewToolBar", aNewToolBar);
  Bind(this, L"aRenameToolBar", aRenameToolBar);
  Bind(this, L"aDeleteToolBar", aDeleteToolBar);
  Bind(this, L"aResetToolBar", aResetToolBar);
  Bind(this, L"aDeleteItem", aDeleteItem);
  Bind(this, L"aMoveUpItem", aMoveUpItem);
  Bind(this, L"aMoveDownItem", aMoveDownItem);
  Bind(this, L"aSubMenuEditor", aSubMenuEditor);
  Bind(this, L"aClearItemList", aClearItemList);
  Bind(this, L"BarManager1", BarManager1);
  Bind(this, L"CategoriesAdd", CategoriesAdd);
  Bind(this, L"CategoriesInsert", CategoriesInsert);
  Bind(this, L"CategoriesRename", CategoriesRename);
  Bind(this, L"CategoriesVisible", CategoriesVisible);
  Bind(this, L"CategoriesItemsVisible", CategoriesItemsVisible);
  Bind(this, L"CategoriesDelete", CategoriesDelete);
  Bind(this, L"CommandsAdd", CommandsAdd);
  Bind(this, L"CommandsDelete", CommandsDelete);
  Bind(this, L"CommandsClear", CommandsClear);
  Bind(this, L"CommandsMoveUp", CommandsMoveUp);
  Bind(this, L"CommandsMoveDown", CommandsMoveDown);
  Bind(this, L"CommandsSubMenuEditor", CommandsSubMenuEditor);
  Bind(this, L"CategoriesPopupMenu", CategoriesPopupMenu);
  Bind(this, L"CommandsPopupMenu", CommandsPopupMenu);
  using F = TdxBarCustomCustomizationForm;
  // Pairs each action with its handler. Both move actions share MoveItemExecute, which reads the
  // direction from the Tag of its sender.
  const struct {
    TAction* Action;
    void (F::*Handler)(TObject*);
  } actions[] = {{aAddItem, &F::AddItemExecute},           {aNewToolBar, &F::NewToolBarExecute},
                 {aRenameToolBar, &F::RenameToolBarExecute}, {aDeleteToolBar, &F::DeleteToolBarExecute},
                 {aResetToolBar, &F::ResetToolBarExecute},   {aDeleteItem, &F::DeleteItemExecute},
                 {aMoveUpItem, &F::MoveItemExecute},         {aMoveDownItem, &F::MoveItemExecute},
                 {aSubMenuEditor, &F::SubMenuEditorExecute}, {aClearItemList, &F::ClearItemListExecute}};
  for (const auto& a : actions)
    if (a.Action) a.Action->SetOnExecute(TNotifyEvent(this, a.Handler));
  // The command entries of the popup menus run the same handlers as the actions, with the menu
  // item as Sender. CommandsMoveUp and CommandsMoveDown therefore need a Tag of the right sign as
  // well.
  const struct {
    TdxBarItem* Item;
    void (F::*Handler)(TObject*);
  } buttons[] = {{CategoriesAdd, &F::CategoriesAddClick},       {CategoriesInsert, &F::CategoriesInsertClick},
                 {CategoriesRename, &F::CategoriesRenameClick}, {CategoriesVisible, &F::CategoriesVisibleClick},
                 {CategoriesDelete, &F::CategoriesDeleteClick}, {CommandsAdd, &F::AddItemExecute},
                 {CommandsDelete, &F::DeleteItemExecute},       {CommandsClear, &F::ClearItemListExecute},
                 {CommandsMoveUp, &F::MoveItemExecute},         {CommandsMoveDown, &F::MoveItemExecute},
                 {CommandsSubMenuEditor, &F::SubMenuEditorExecute}};
  for (const auto& b : buttons)
    if (b.Item) b.Item->SetOnClick(TNotifyEvent(this, b.Handler));
  if (CategoriesItemsVisible)
    CategoriesItemsVisible->OnChange = TNotifyEvent(this, &F::CategoriesItemsVisibleChange);
  if (CategoriesPopupMenu) CategoriesPopupMenu->OnPopup = TNotifyEvent(this, &F::CategoriesPopupShow);
  if (CommandsPopupMenu) CommandsPopupMenu->OnPopup = TNotifyEvent(this, &F::CommandsPopupShow);
}

void TdxBarCustomCustomizationForm::LoadTexts() {
  SetCaption(Res(dxSBAR_CAPTION));
  // Just the toolbar actions get their captions here. The commands' texts are set on the popup
  // menu items in the second table.
  const struct {
    TAction* Action;
    const TResStringRec& Text;
  } actions[] = {{aNewToolBar, dxSBAR_TNEW},
                 {aRenameToolBar, dxSBAR_TRENAME},
                 {aDeleteToolBar, dxSBAR_TDELETE},
                 {aResetToolBar, dxSBAR_TRESET}};
  for (const auto& a : actions)
    if (a.Action) a.Action->SetCaption(Res(a.Text));
  const struct {
    TdxBarItem* Item;
    const TResStringRec& Text;
  } buttons[] = {{CategoriesAdd, dxSBAR_ADDEX},        {CategoriesInsert, dxSBAR_INSERTEX},
                 {CategoriesRename, dxSBAR_RENAMEEX},   {CategoriesVisible, dxSBAR_VISIBLE},
                 {CategoriesDelete, dxSBAR_DELETE},     {CommandsAdd, dxSBAR_ADDEX},
                 {CommandsDelete, dxSBAR_DELETE},       {CommandsClear, dxSBAR_CLEAR},
                 {CommandsMoveUp, dxSBAR_MOVEUP},       {CommandsMoveDown, dxSBAR_MOVEDOWN},
                 {CommandsSubMenuEditor, dxSBAR_SUBMENUEDITOR}};
  for (const auto& b : buttons)
    if (b.Item) b.Item->SetCaption(Res(b.Text));
}

// The action glyphs: one strip of 16-pixel cells, magenta see-through.
void TdxBarCustomCustomizationForm::LoadGlyphs() {
  // Images that came with the form resource are kept, and the strip is added just to an empty
  // list; otherwise its cells would land behind the existing ones and the image indexes would not
  // match.
  if (!imgGroups || imgGroups->Count() > 0) return;
  HBITMAP strip = static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), L"DXBARCUSTOMIZEGLYPHS", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  // Without the bitmap resource the form still opens, with the image list left empty.
  if (!strip) return;
  TBitmap bitmap;
  bitmap.SetHandle(strip);
  imgGroups->AddMasked(&bitmap, TColor(0xFF00FF));
}

void TdxBarCustomCustomizationForm::BeforeDestruction() {
  // Set first: from here on BarsChanged, ManagerItemsChanged and SelectionChanged leave the lists
  // alone, although the teardown below still causes changes in the manager and the selection.
  FDestroying = true;
  if (GActiveForm == this) GActiveForm = nullptr;
  // The handlers go back before the manager leaves customizing, so changes made on that way no
  // longer reach this form.
  RestoreManagerHandlers();
  // A clear flag means the form is ending by itself, for example because the user closed it, and
  // the manager has to be told. The flag is raised around that call so that ShowCustomizationForm
  // does not free this form again. When ShowCustomizationForm started the closing, the flag is
  // already set and this step is skipped.
  if (!GClosing) {
    GClosing = true;
    TdxBarFinally done([] { GClosing = false; });
    FBarManager->SetCustomizing(false);
  }
  EnableOtherWindows();
  if (Designer() && !FSelectionController) Designer()->SetSelection(&FSavedSelection);
  FSavedSelection.Clear();
  // The pointers are set to null after the deletes because UpdateCommandActions and
  // SubMenuEditorExecute test FItemsListHelper before they use it.
  delete FBarListHelper;
  delete FCategoryListHelper;
  delete FItemsListHelper;
  FBarListHelper = nullptr, FCategoryListHelper = nullptr, FItemsListHelper = nullptr;
  if (FSelectionController) {
    // The previous designer is put back only if the manager still uses this form's controller; a
    // designer set by someone else in the meantime is left in place.
    if (FBarManager->Designer() == FSelectionController) FBarManager->SetDesigner(FPreviousDesigner);
    // The controller may live on if others hold references to it. Its handler is emptied so that
    // it cannot call into the freed form.
    FSelectionController->OnSelectionChanged = TNotifyEvent();
    FSelectionController->Release();
    FSelectionController = nullptr;
  }
  TForm::BeforeDestruction();
}

void TdxBarCustomCustomizationForm::RestoreManagerHandlers() {
  // The flag makes a second call harmless: handlers installed after the first restore are not
  // overwritten.
  if (!FHandlersChained) return;
  FHandlersChained = false;
  FBarManager->Bars()->OnChange = FPreviousBarsChange;
  FBarManager->OnItemListChange = FPreviousItemsChange;
}

// Closing the window frees the form, and the rest of the shutdown then runs from
// BeforeDestruction.
void TdxBarCustomCustomizationForm::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
void TdxBarCustomCustomizationForm::FormShow(TObject*) { DisableOtherWindows(); }
void TdxBarCustomCustomizationForm::FormHide(TObject*) { EnableOtherWindows(); }

void TdxBarCustomCustomizationForm::DisableOtherWindows() {
  // Starting from a clean state lets FDisabledWindows describe exactly the windows this pass
  // disables, also when the form is shown twice without being hidden.
  EnableOtherWindows();
  for (int i = 0; i < dxBarManagerCount(); ++i) {
    TdxBarManager* manager = dxBarManagers(i);
    // The customized manager's own form stays usable: its toolbars take the
    // commands dragged from the form.
    TCustomForm* form = ManagerForm(manager);
    if (!form || form == this || form == ManagerForm(FBarManager) || !form->HandleAllocated()) continue;
    // Just windows that are enabled now are disabled and recorded. A window that something else
    // had disabled stays out of the list, so EnableOtherWindows does not enable it by mistake. If
    // two managers share a form, the second finds it already disabled.
    if (IsWindowEnabled(form->Handle()) &&
        std::find(FDisabledWindows.begin(), FDisabledWindows.end(), form->Handle()) == FDisabledWindows.end()) {
      EnableWindow(form->Handle(), FALSE);
      FDisabledWindows.push_back(form->Handle());
    }
    // Other managers' floating toolbars wait too.
    if (manager != FBarManager) manager->DisableFloatingBarWindows();
  }
}

void TdxBarCustomCustomizationForm::EnableOtherWindows() {
  // A recorded window may have been destroyed while the form was open, hence the IsWindow test.
  for (HWND wnd : FDisabledWindows)
    if (IsWindow(wnd)) EnableWindow(wnd, TRUE);
  FDisabledWindows.clear();
  // Only the managers still alive can have windows to give back.
  for (int i = 0; i < dxBarManagerCount(); ++i)
    if (dxBarManagers(i) != FBarManager) dxBarManagers(i)->EnableFloatingBarWindows();
}

void TdxBarCustomCustomizationForm::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  // The style is replaced as a whole, while the extended and class styles are added to what the
  // base class chose.
  Params.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  Params.WindowClass.style |= CS_SAVEBITS | CS_OWNDC;
  // For a popup window the parent given here becomes its owner, which keeps the form above the
  // window being customized and hides it when that one is minimized.
  if (auto* owner = dynamic_cast<TWinControl*>(FBarManager->Owner()); owner && owner->HandleAllocated())
    Params.WndParent = owner->Handle();
}

bool TdxBarCustomCustomizationForm::HandleWheel(TMessage& Message) {
  POINT p{};
  GetCursorPos(&p);
  HWND under = WindowFromPoint(p);
  for (TListBox* list : {ToolbarsListBox(), CategoriesListBox(), CommandsListBox()}) {
    // Wheel messages go to the focused control, not to the one under the mouse. A list under the
    // cursor without the focus is scrolled here; the active list is skipped and takes the normal
    // path through Dispatch.
    if (!list || !list->HandleAllocated() || list->Handle() != under || list == ActiveControl()) continue;
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // The high word is a signed distance, so the cast to short matters: 120 is a turn forward and
    // scrolls up, while 0xFF88 becomes -120 and scrolls down. Without the cast both would count as
    // forward.
    const bool forward = short(HIWORD(Message.WParam)) > 0;
    for (UINT i = 0; i < lines; ++i) list->Perform(WM_VSCROLL, forward ? SB_LINEUP : SB_LINEDOWN, 0);
    Message.Result = 1;
    return true;
  }
  return false;
}

void TdxBarCustomCustomizationForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCHITTEST:
      TForm::Dispatch(Message);
      // Only the height may change.
      switch (Message.Result) {
        // Windows chooses the sizing direction from the hit code. The side edges become client
        // area and cannot be dragged, and a corner acts like the top or bottom edge next to it.
        case HTLEFT:
        case HTRIGHT: Message.Result = HTCLIENT; break;
        case HTTOPLEFT:
        case HTTOPRIGHT: Message.Result = HTTOP; break;
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT: Message.Result = HTBOTTOM; break;
      }
      return;
    case WM_ACTIVATE:
      TForm::Dispatch(Message);
      if (LOWORD(Message.WParam) != WA_INACTIVE && !FDestroying) {
        // The owner keeps an active caption while its customization form is active.
        TCustomForm* form = FBarManager->IsDesigning() ? FBarManager->GetNearestForm() : FBarManager->GetMDIChildOrTopForm();
        // WM_NCACTIVATE only makes the other form draw its caption as active; the activation
        // itself stays with this form.
        if (form && form != this && form->HandleAllocated())
          SendMessageW(form->Handle(), WM_NCACTIVATE, TRUE, 0);
      }
      return;
    case CM_MOUSEWHEEL:
    case WM_MOUSEWHEEL:
      if (HandleWheel(Message)) return;
      break;
    case CXM_CUSTOMIZELISTREFRESH: {
      auto* list = reinterpret_cast<TCustomListBox*>(Message.LParam);
      MSG pending;
      while (PeekMessageW(&pending, Handle(), CXM_CUSTOMIZELISTREFRESH, CXM_CUSTOMIZELISTREFRESH, PM_REMOVE)) {
      }
      RefreshList(list);
      return;
    }
  }
  TForm::Dispatch(Message);
}

void TdxBarCustomCustomizationForm::PostRefresh(TCustomListBox* AListBox) {
  // Posting lets the caller finish its own work before the list is refilled. Without a window the
  // request is dropped.
  if (HandleAllocated()) PostMessageW(Handle(), CXM_CUSTOMIZELISTREFRESH, 0, LPARAM(AListBox));
}

// --- lists --------------------------------------------------------------------------------

void TdxBarCustomCustomizationForm::RefreshList(TCustomListBox* AListBox, TObject* AObject, int AAction) {
  if (!AListBox) return;
  // While the manager goes, its objects go one by one: the list lets go of
  // all of them rather than show (or draw) ones already freed.
  if (FBarManager->IsDestroying()) {
    // Filling the list would read bars and items from a manager that is being taken apart, so the
    // method stops after clearing.
    AListBox->Items()->Clear();
    return;
  }
  AListBox->Items()->BeginUpdate();
  // Clearing the list loses the scroll position. It is remembered here and restored after the
  // fill, provided the list still has that many entries.
  const int top = AListBox->TopIndex();
  {
    TdxBarFinally unlock([AListBox] { AListBox->Items()->EndUpdate(); });
    // Action 1 with an object renews that single entry and leaves the others and the scroll
    // position as they are; anything else refills the whole list. An object that is not in the
    // list changes no entry, but the actions are still brought up to date.
    if (AAction == 1 && AObject) {
      const int index = AListBox->Items()->IndexOfObject(AObject);
      if (index >= 0) {
        // The selected state is read before the entry is filled again and set afterwards, because
        // replacing an entry can drop its selection.
        const bool selected = AListBox->Selected(index);
        AListBox->Perform(CXM_CUSTOMIZELISTFILL, WPARAM(index), LPARAM(AObject));
        AListBox->SetSelected(index, selected);
      }
      AListBox->Perform(CXM_CUSTOMIZELISTACTIONS, 0, 0);
    } else {
      AListBox->Items()->Clear();
      AListBox->Perform(CXM_CUSTOMIZELISTFILL, 0, 0);
      AListBox->Perform(CXM_CUSTOMIZELISTSELECT, 0, 0);
    }
    if (top < AListBox->Items()->Count()) AListBox->SetTopIndex(top);
  }
  // Stands outside the block so that the update lock has been released before the list is
  // scrolled.
  ScrollSelectionIntoView(AListBox);
}

void TdxBarCustomCustomizationForm::ScrollSelectionIntoView(TCustomListBox* AListBox) {
  if (!AListBox->HandleAllocated()) return;
  const std::vector<int> selected = SelectedIndexes(AListBox);
  if (selected.empty()) return;
  const int first = selected.front();
  // The lower limits of 1 prevent a division by zero and a page of no rows when the list is very
  // low.
  const int itemHeight = std::max(1, AListBox->ItemHeight());
  const int rows = std::max(1, AListBox->ClientHeight() / itemHeight);
  // Scrolls no further than needed to show the first selected entry. With 10 rows, top entry 2 and
  // first selected entry 14, 14 is not below 2 + 10, so the top becomes 14 - 10 + 1 = 5 and the
  // entry appears in the last row.
  if (first < AListBox->TopIndex()) AListBox->SetTopIndex(first);
  else if (first >= AListBox->TopIndex() + rows) AListBox->SetTopIndex(first - rows + 1);
}

void TdxBarCustomCustomizationForm::RefreshAllLists() {
  RefreshList(ToolbarsListBox());
  RefreshList(CategoriesListBox());
  RefreshList(CommandsListBox());
}

void TdxBarCustomCustomizationForm::RefreshAppearance() {
  RefreshOptions();
  RefreshAllLists();
  // The form's own bar manager takes over the look of the customized one. This must come before
  // the colors below are chosen, because the skin is looked up through BarManager1.
  if (BarManager1) {
    BarManager1->SetStyle(FBarManager->Style());
    BarManager1->LookAndFeel()->Assign(FBarManager->LookAndFeel());
  }
  // Under a skin the two lists take its content ground and text, where it gives them.
  TColor ground = clWindow, text = clWindowText;
  if (BarManager1 && BarManager1->GetPainterStyle() == bmsUseLookAndFeel)
    if (TcxCustomLookAndFeelPainterClass skin = BarManager1->LookAndFeel()->CurrentSkinPainter()) {
      // clDefault means the skin names no color here, and the normal window color stays.
      if (const TColor c = skin->DefaultColor01(); c != clDefault) ground = c;
      if (const TColor c = skin->DefaultColor04(); c != clDefault) text = c;
    }
  for (TListBox* list : {ToolbarsListBox(), CategoriesListBox()}) {
    list->SetColor(ground);
    list->Font()->SetColor(text);
  }
  CommandsListBox()->SetColor(ItemsListColor());
}

TColor TdxBarCustomCustomizationForm::ItemsListColor() {
  return FBarManager->GetEffectiveStyle() == bmsFlat ? clWindow : clBtnFace;
}

TdxBarCustomizationFormPainterClass TdxBarCustomCustomizationForm::GetPainterClass() {
  return dxBarCustomizationFormPainterClass(FBarManager);
}

void TdxBarCustomCustomizationForm::BarsChanged(TObject* Sender, TcxComponentCollectionItem* AItem,
                                                TcxComponentCollectionNotification AAction) {
  // The earlier handler is called even while the form is being destroyed; only the form's own
  // reaction is held back by the next line.
  if (FPreviousBarsChange) FPreviousBarsChange(Sender, AItem, AAction);
  if (FDestroying) return;
  // A changed bar needs just its own entry renewed. Other notifications can alter which bars exist
  // or their order, so the whole list is filled again.
  RefreshList(ToolbarsListBox(), AAction == ccnChanged ? AItem : nullptr, AAction == ccnChanged ? 1 : 0);
}

void TdxBarCustomCustomizationForm::ManagerItemsChanged(TdxBarItem* AItem, TcxComponentCollectionNotification AAction) {
  if (FPreviousItemsChange) FPreviousItemsChange(AItem, AAction);
  if (!FDestroying) ItemListChanged(AItem, AAction);
}

void TdxBarCustomCustomizationForm::ItemListChanged(TdxBarItem* AItem, TcxComponentCollectionNotification AAction) {
  RefreshList(CommandsListBox(), AAction == ccnChanged ? AItem : nullptr, AAction == ccnChanged ? 1 : 0);
}

void TdxBarCustomCustomizationForm::SelectedObjects(TCustomListBox* AListBox, TList* AList) {
  // Entries without an object are left out, so AList can receive fewer objects than there are
  // selected entries.
  for (int i : SelectedIndexes(AListBox))
    if (TObject* object = AListBox->Items()->Objects(i)) AList->Add(object);
}

void TdxBarCustomCustomizationForm::PushListSelection(TCustomListBox* AListBox) {
  IdxBarDesigner* designer = Designer();
  if (!designer) return;
  // Handing the selection to the designer comes back through SelectionChanged to
  // SynchronizeListSelection. The mark makes that method skip the list the selection came from, so
  // the user's choice is not rewritten while it is being passed on. The guard clears it on every
  // way out.
  FPushingList = AListBox;
  TdxBarFinally done([this] { FPushingList = nullptr; });
  TList selected;
  SelectedObjects(AListBox, &selected);
  // With nothing selected in the list the manager itself is selected in place of an entry, unless
  // it is already being destroyed.
  if (selected.Count() == 0) {
    if (!FBarManager->IsDestroying()) designer->SelectComponent(FBarManager, 2);
  } else {
    designer->SetSelection(&selected);
  }
}

void TdxBarCustomCustomizationForm::SynchronizeListSelection(TCustomListBox* AListBox) {
  // Categories are names, not designer objects: their selection is the list's own.
  if (AListBox == FPushingList || AListBox == CategoriesListBox()) return;
  if (IdxBarDesigner* designer = Designer()) {
    TList selection;
    designer->GetSelection(&selection);
    if (AListBox->MultiSelect()) {
      // Everything off in one message, then only the selected entries on.
      if (AListBox->HandleAllocated()) SendMessageW(AListBox->Handle(), LB_SETSEL, FALSE, -1);
      for (int i = 0; i < AListBox->Items()->Count(); ++i) {
        // With a window the message above has switched every entry off, so just the selected ones
        // need a call. Without one that message was not sent, and each entry is set on or off
        // explicitly.
        const bool selected = selection.IndexOf(AListBox->Items()->Objects(i)) >= 0;
        if (selected || !AListBox->HandleAllocated()) AListBox->SetSelected(i, selected);
      }
    } else {
      // A single-selection list can show one entry: if several match, the last one wins, and if
      // none does, -1 clears the selection.
      int index = -1;
      for (int i = 0; i < AListBox->Items()->Count(); ++i)
        if (selection.IndexOf(AListBox->Items()->Objects(i)) >= 0) index = i;
      AListBox->SetItemIndex(index);
      // The frame is drawn again with the list's next paint: a frame change
      // would measure and draw the whole window there and then, on every refill.
      if (AListBox->HandleAllocated()) RedrawWindow(AListBox->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
  }
  ScrollSelectionIntoView(AListBox);
  AListBox->Perform(CXM_CUSTOMIZELISTACTIONS, 0, 0);
}

void TdxBarCustomCustomizationForm::SelectionChanged(TObject*) {
  // While the form, the manager or the program is going away, the list entries may point at
  // objects already freed, so the lists are left untouched.
  if (FDestroying || FBarManager->IsDestroying() || (Application && Application->Terminated())) return;
  for (TListBox* list : {ToolbarsListBox(), CommandsListBox()})
    if (list) SynchronizeListSelection(list);
}

void TdxBarCustomCustomizationForm::DeleteSelected(TCustomListBox* AListBox, bool APush, void (*ARemover)(TObject*)) {
  const int count = AListBox->Items()->Count();
  const int index = AListBox->ItemIndex();
  // Chooses the entry to select after the deletion: the first unselected one after the focused
  // entry, otherwise the nearest unselected one before it. With A B C D, B and C selected and the
  // focus on B, it is D; with C and D selected and the focus on D, it is B.
  int next = -1;
  for (int i = std::max(index + 1, 0); i < count && next < 0; ++i)
    if (!AListBox->Selected(i)) next = i;
  for (int i = std::min(index, count - 1); i >= 0 && next < 0; --i)
    if (!AListBox->Selected(i)) next = i;
  // Entries keep their objects while the list is refilled by what freeing them changes.
  TObject* nextObject = next >= 0 ? AListBox->Items()->Objects(next) : nullptr;
  {
    AListBox->Items()->BeginUpdate();
    TdxBarFinally unlock([AListBox] { AListBox->Items()->EndUpdate(); });
    // The objects are copied to a list of their own first, because freeing one can refill the list
    // box and shift or remove its entries during the loop.
    TList selected;
    SelectedObjects(AListBox, &selected);
    for (int i = selected.Count() - 1; i >= 0; --i) {
      auto* object = static_cast<TObject*>(selected.Items(i));
      if (ARemover) ARemover(object);
      else object->Free();
    }
  }
  // The position is looked up again by object, since the earlier index no longer holds after the
  // deletions. If there is no such entry, -1 leaves nothing selected.
  const int at = nextObject ? AListBox->Items()->IndexOfObject(nextObject) : -1;
  if (AListBox->MultiSelect()) {
    for (int i = 0; i < AListBox->Items()->Count(); ++i) AListBox->SetSelected(i, i == at);
  }
  AListBox->SetItemIndex(at);
  if (APush) PushListSelection(AListBox);
  FBarManager->NotifyModified();
}

// Moves the selected objects one place within AList, in the list's own order, and gathers them
// into one block. The list box itself is not rearranged; the caller has to carry the new order
// over.
void TdxBarCustomCustomizationForm::MoveSelected(TCustomListBox* AListBox, TList* AList, int ADelta) {
  TList selected;
  SelectedObjects(AListBox, &selected);
  if (selected.Count() == 0) return;
  AListBox->Items()->BeginUpdate();
  {
    TdxBarFinally unlock([AListBox] { AListBox->Items()->EndUpdate(); });
    if (ADelta < 0) {
      // Upwards, the block starts one place before the first selected object, but not before 0.
      // With A B C D and B and D selected, the target is 0: B moves to 0 and D to 1, giving B D A
      // C.
      const int target = std::max(AList->IndexOf(selected.Items(0)) - 1, 0);
      for (int k = 0; k < selected.Count(); ++k) AList->Move(AList->IndexOf(selected.Items(k)), target + k);
    } else {
      const int last = selected.Count() - 1;
      // Downwards, the block ends one place after the last selected object, and it is built from
      // its end so that earlier moves are not disturbed. With A B C D and A and C selected, the
      // target is 3: C moves to 3 and A to 2, giving B D A C.
      const int target = std::min(AList->IndexOf(selected.Items(last)) + 1, AList->Count() - 1);
      for (int k = last; k >= 0; --k) AList->Move(AList->IndexOf(selected.Items(k)), target - (last - k));
    }
  }
  FBarManager->NotifyModified();
}

void TdxBarCustomCustomizationForm::UpdateListActions(TCustomListBox* AListBox, TAction* AAdd, TAction* ADelete,
                                                      TAction* AMoveUp, TAction* AMoveDown,
                                                      bool (*ACanDelete)(TObject*)) {
  const int count = AListBox->Items()->Count();
  int selected = 0, first = -1, last = -1;
  bool deletable = true;
  for (int i : SelectedIndexes(AListBox)) {
    ++selected;
    if (first < 0) first = i;
    last = i;
    TObject* object = AListBox->Items()->Objects(i);
    // A given test takes the place of the designer's permission. Without a test and without a
    // designer every entry counts as deletable. One refusal is enough to disable deleting for the
    // whole selection.
    if (ACanDelete) deletable = deletable && ACanDelete(object);
    else deletable = deletable && (!Designer() || Designer()->CanDesign(dynamic_cast<TComponent*>(object)));
  }
  // Selected entries that are exactly the first (last) ones of the list cannot move up (down).
  const bool atTop = selected > 0 && first == 0 && last == selected - 1;
  // The indexes are ascending, so comparing the first and last with the count is enough to
  // recognize an unbroken block. With 5 entries and 3 and 4 selected, last is 4 and first is 5 -
  // 2, so the block is at the bottom; with 2 and 4 selected it can still move down.
  const bool atBottom = selected > 0 && last == count - 1 && first == count - selected;
  if (AAdd) AAdd->SetEnabled(FBarManager->IsOwnerEditable());
  if (ADelete) ADelete->SetEnabled(selected > 0 && deletable);
  if (AMoveUp) AMoveUp->SetEnabled(selected > 0 && !atTop);
  if (AMoveDown) AMoveDown->SetEnabled(selected > 0 && !atBottom);
}

TdxBar* TdxBarCustomCustomizationForm::SelectedBar() {
  TListBox* list = ToolbarsListBox();
  const std::vector<int> selected = SelectedIndexes(list);
  // With several toolbars selected the first one counts. If none is selected, the focused entry is
  // used, and the result is null when there is none either.
  if (!selected.empty()) return static_cast<TdxBar*>(list->Items()->Objects(selected.front()));
  const int index = list->ItemIndex();
  return index >= 0 ? static_cast<TdxBar*>(list->Items()->Objects(index)) : nullptr;
}

void TdxBarCustomCustomizationForm::UpdateToolbarActions() {
  // Toolbars have no move actions, hence the two null arguments. Each bar is asked itself whether
  // it can be deleted.
  UpdateListActions(ToolbarsListBox(), aNewToolBar, aDeleteToolBar, nullptr, nullptr, [](TObject* AObject) {
    IdxBarSelectableItem* item = AsSelectableItem(AObject);
    return item && item->CanBeDeleted(false);
  });
  TdxBar* bar = SelectedBar();
  const bool runTime = !FBarManager->IsDesigning();
  // A predefined toolbar keeps its name at run time; at design time it can be renamed.
  if (aRenameToolBar) aRenameToolBar->SetEnabled(bar && !(bar->Predefined() && runTime));
  if (aResetToolBar) aResetToolBar->SetEnabled(bar && bar->CanReset());
  ToolbarActionsUpdated();
}

void TdxBarCustomCustomizationForm::UpdateCommandActions() {
  TListBox* list = CommandsListBox();
  UpdateListActions(list, aAddItem, aDeleteItem, aMoveUpItem, aMoveDownItem);
  // The helper is null before AfterConstruction has created it and again after BeforeDestruction
  // has deleted it.
  TdxBarItem* focused = FItemsListHelper ? FItemsListHelper->FocusedItem() : nullptr;
  if (aSubMenuEditor) aSubMenuEditor->SetEnabled(dynamic_cast<TCustomdxBarSubItem*>(focused) != nullptr ||
                                                 dynamic_cast<TdxBarContainerItem*>(focused) != nullptr);
  // An empty list has nothing to clear. Otherwise the loop stops at the first entry the designer
  // refuses, since one is enough to disable the action.
  bool clearable = list->Items()->Count() > 0;
  // The run-time selection lets everything be designed: no need to ask entry by entry.
  const bool ask = Designer() && Designer() != FSelectionController;
  for (int i = 0; ask && i < list->Items()->Count() && clearable; ++i)
    clearable = !Designer() || Designer()->CanDesign(dynamic_cast<TComponent*>(list->Items()->Objects(i)));
  if (aClearItemList) aClearItemList->SetEnabled(clearable);
  SetDescriptionText(focused ? focused->Description() : String());
}

void TdxBarCustomCustomizationForm::RefillCommandsList() { RefreshList(CommandsListBox()); }

void TdxBarCustomCustomizationForm::ExecuteListAction(TdxBarCustomizationListAction AAction) {
  TAction* action = nullptr;
  switch (AAction) {
    case dxclaNewToolBar: action = aNewToolBar; break;
    case dxclaDeleteToolBar: action = aDeleteToolBar; break;
    case dxclaAddItem: action = aAddItem; break;
    case dxclaDeleteItem: action = aDeleteItem; break;
    case dxclaMoveUpItem: action = aMoveUpItem; break;
    case dxclaMoveDownItem: action = aMoveDownItem; break;
    // The two category commands have no TAction here, so their preconditions are tested directly
    // and the click handlers are called.
    case dxclaInsertCategory:
      if (SelectedCategory() >= 0) CategoriesInsertClick(this);
      return;
    case dxclaDeleteCategory:
      if (CanDeleteCategory()) CategoriesDeleteClick(this);
      return;
  }
  if (!action) return;
  // The enabled state may be out of date when the command comes from the keyboard or a list, so it
  // is refreshed before it decides whether the action runs.
  action->Update();
  if (action->Enabled()) action->Execute();
}

void TdxBarCustomCustomizationForm::ToggleBarVisible(TdxBar* ABar) {
  // The test applies to showing as well as hiding: a bar it refuses keeps its state, and the user
  // hears a beep.
  if (TdxBarCustomizationFormBarListHelper::BarCanClose(ABar)) ABar->SetVisible(!ABar->Visible());
  else MessageBeep(0);
}

void TdxBarCustomCustomizationForm::ShowCategoriesPopup(const TPoint& AScreenPos) {
  if (CategoriesPopupMenu) CategoriesPopupMenu->Popup(AScreenPos.X, AScreenPos.Y);
}

void TdxBarCustomCustomizationForm::ShowCommandsPopup(const TPoint& AScreenPos) {
  if (CommandsPopupMenu) CommandsPopupMenu->Popup(AScreenPos.X, AScreenPos.Y);
}

// --- toolbar actions ----------------------------------------------------------------------

void TdxBarCustomCustomizationForm::NewToolBarExecute(TObject*) { FBarManager->AddToolbar(false, true); }

void TdxBarCustomCustomizationForm::RenameToolBarExecute(TObject*) {
  FBarManager->RenameToolbar(SelectedBar());
}

void TdxBarCustomCustomizationForm::DeleteToolBarExecute(TObject*) {
  TList selected;
  SelectedObjects(ToolbarsListBox(), &selected);
  // With no selected entry the focused toolbar is offered instead. If that is missing too, no
  // question is asked.
  if (selected.Count() == 0) {
    if (TdxBar* bar = SelectedBar()) selected.Add(bar);
    else return;
  }
  const String question = selected.Count() == 1
      ? Format(Res(dxSBAR_WANTTODELETETOOLBAR), {static_cast<TdxBar*>(selected.Items(0))->Caption()})
      : Res(dxSBAR_WANTTODELETETOOLBARS);
  if (ShowLibraryMessageBox(question, MB_OKCANCEL | MB_ICONWARNING) == IDOK) {
    // DeleteSelected works on selected entries, so in a single-selection list the focused one is
    // made selected first.
    if (!ToolbarsListBox()->MultiSelect()) ToolbarsListBox()->SetSelected(ToolbarsListBox()->ItemIndex(), true);
    DeleteSelected(ToolbarsListBox(), true);
  }
  if (HandleAllocated()) BringToFront();
}

void TdxBarCustomCustomizationForm::ResetToolBarExecute(TObject*) {
  if (TdxBar* bar = SelectedBar()) bar->ResetWithConfirmation();
  if (HandleAllocated()) BringToFront();
}

// --- categories ---------------------------------------------------------------------------

int TdxBarCustomCustomizationForm::SelectedCategory() { return CategoriesListBox()->ItemIndex(); }

// Mode: 0 add, 1 insert, 2 rename.
void TdxBarCustomCustomizationForm::SetCategoryName(int AMode) {
  TListBox* list = CategoriesListBox();
  const int index = SelectedCategory();
  // Adding needs no selected category, while inserting and renaming refer to the selected one.
  if (AMode != 0 && index < 0) return;
  // The list's row and the manager's category index are separate numberings. VisibleCategoryIndex
  // translates the row, and below each collection is changed with its own index.
  const int category = AMode == 0 ? -1 : FBarManager->VisibleCategoryIndex(index);
  String name = AMode == 2 ? FBarManager->Categories()->Strings(category) : String();
  // The dialog returns the new name through the same variable. If it is cancelled, neither the
  // manager nor the list has been touched.
  if (!ShowNameDialog(name, 1, AMode, nullptr, FBarManager)) return;
  TStrings* categories = FBarManager->Categories();
  switch (AMode) {
    case 0:
      categories->Add(name);
      list->Items()->Add(name);
      list->SetItemIndex(list->Items()->Count() - 1);
      break;
    case 1:
      categories->Insert(category, name);
      list->Items()->Insert(index, name);
      list->SetItemIndex(index);
      break;
    default:
      categories->SetStrings(category, name);
      list->Items()->SetStrings(index, name);
      list->SetItemIndex(index);
      break;
  }
  // The selected row may now stand for a different category, so the commands shown have to be read
  // again.
  RefillCommandsList();
  if (list->HandleAllocated() && list->CanFocus()) list->SetFocus();
}

void TdxBarCustomCustomizationForm::CategoriesAddClick(TObject*) { SetCategoryName(0); }
void TdxBarCustomCustomizationForm::CategoriesInsertClick(TObject*) { SetCategoryName(1); }
void TdxBarCustomCustomizationForm::CategoriesRenameClick(TObject*) { SetCategoryName(2); }

bool TdxBarCustomCustomizationForm::CanDeleteCategory() {
  // The last remaining category cannot be deleted, and one has to be selected.
  if (FBarManager->Categories()->Count() <= 1 || SelectedCategory() < 0) return false;
  TListBox* commands = CommandsListBox();
  for (int i = 0; i < commands->Items()->Count(); ++i)
    if (Designer() && !Designer()->CanDesign(dynamic_cast<TComponent*>(commands->Items()->Objects(i)))) return false;
  return true;
}

void TdxBarCustomCustomizationForm::CategoriesDeleteClick(TObject*) {
  if (!CanDeleteCategory()) return;
  TListBox* list = CategoriesListBox();
  const int index = SelectedCategory();
  const int category = FBarManager->VisibleCategoryIndex(index);
  const String question = Format(Res(dxSBAR_WANTTODELETECATEGORY), {FBarManager->Categories()->Strings(category)});
  if (ShowLibraryMessageBox(question, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
  if (Designer()) Designer()->SelectComponent(FBarManager, 2);
  FBarManager->Categories()->Delete(category);
  list->Items()->Delete(index);
  // The category that moves into the deleted row gets selected, or the new last one if the end was
  // deleted. With three rows, deleting row 2 selects min(2, 1) = 1, while deleting row 0 selects
  // row 0 again.
  list->SetItemIndex(std::min(index, list->Items()->Count() - 1));
  RefillCommandsList();
  if (list->HandleAllocated() && list->CanFocus()) list->SetFocus();
}

void TdxBarCustomCustomizationForm::CategoriesVisibleClick(TObject*) {
  const int index = SelectedCategory();
  if (index >= 0 && CategoriesVisible)
    FBarManager->SetCategoryVisible(FBarManager->VisibleCategoryIndex(index), CategoriesVisible->Down());
}

void TdxBarCustomCustomizationForm::CategoriesItemsVisibleChange(TObject*) {
  const int index = SelectedCategory();
  // The combo box index is cast directly to TdxBarItemVisible and CategoriesPopupShow casts it
  // back, so the entries must stand in the order of the enumeration's values.
  if (index >= 0 && CategoriesItemsVisible && CategoriesItemsVisible->ItemIndex() >= 0)
    FBarManager->SetCategoryItemsVisible(FBarManager->VisibleCategoryIndex(index),
                                         TdxBarItemVisible(CategoriesItemsVisible->ItemIndex()));
}

void TdxBarCustomCustomizationForm::CategoriesPopupShow(TObject*) {
  const int index = SelectedCategory();
  const bool selected = index >= 0;
  const int category = selected ? FBarManager->VisibleCategoryIndex(index) : -1;
  if (CategoriesInsert) CategoriesInsert->SetEnabled(selected);
  if (CategoriesRename) CategoriesRename->SetEnabled(selected);
  if (CategoriesVisible) {
    CategoriesVisible->SetEnabled(selected);
    // The test of selected comes first so that the manager is not asked about category -1.
    CategoriesVisible->SetDown(selected && FBarManager->CategoryVisible(category));
  }
  if (CategoriesItemsVisible) {
    CategoriesItemsVisible->SetEnabled(selected);
    if (selected) CategoriesItemsVisible->SetItemIndex(int(FBarManager->CategoryItemsVisible(category)));
  }
  if (CategoriesDelete) CategoriesDelete->SetEnabled(CanDeleteCategory());
}

void TdxBarCustomCustomizationForm::CommandsPopupShow(TObject*) {
  // The menu items are not tied to the actions; they copy their enabled state in the loop below.
  // The actions must therefore be up to date first.
  UpdateCommandActions();
  const struct {
    TdxBarItem* Button;
    TAction* Action;
  } pairs[] = {{CommandsAdd, aAddItem},         {CommandsDelete, aDeleteItem},
               {CommandsClear, aClearItemList}, {CommandsMoveUp, aMoveUpItem},
               {CommandsMoveDown, aMoveDownItem}, {CommandsSubMenuEditor, aSubMenuEditor}};
  for (const auto& p : pairs)
    if (p.Button && p.Action) p.Button->SetEnabled(p.Action->Enabled());
}

// --- commands -----------------------------------------------------------------------------

void TdxBarCustomCustomizationForm::AddItemExecute(TObject*) {
  const int index = SelectedCategory();
  TdxBarItem* item = nullptr;
  {
    // Updates of the manager are held back while the dialog is open. The inner block releases them
    // before the list is refilled, even if the dialog throws.
    FBarManager->LockUpdate();
    TdxBarFinally unlock([this] { FBarManager->UnlockUpdate(); });
    item = ShowAddItemDialog(FBarManager, index >= 0 ? FBarManager->VisibleCategoryIndex(index) : 0);
  }
  if (!item) return;
  // The list is filled before the item is selected, so that the new item already has an entry when
  // the selection is carried over to the lists.
  RefillCommandsList();
  if (Designer()) Designer()->SelectComponent(item, 0);
  if (CommandsListBox()->CanFocus()) CommandsListBox()->SetFocus();
}

void TdxBarCustomCustomizationForm::DeleteItemExecute(TObject*) {
  TListBox* list = CommandsListBox();
  if (!list->MultiSelect() && list->ItemIndex() >= 0) list->SetSelected(list->ItemIndex(), true);
  DeleteSelected(list, true);
  if (list->CanFocus()) list->SetFocus();
}

void TdxBarCustomCustomizationForm::MoveItemExecute(TObject* Sender) {
  auto* component = dynamic_cast<TComponent*>(Sender);
  // A negative Tag on the action or menu item means up; zero, a positive value or a sender that is
  // no component means down.
  const int delta = component && component->Tag() < 0 ? -1 : 1;
  TListBox* list = CommandsListBox();
  // The manager's item order is what moves; the list follows it.
  TList items;
  for (int i = 0; i < FBarManager->ItemCount(); ++i) items.Add(FBarManager->Items(i));
  TList selected;
  // The selected objects are remembered here because the refill below replaces the entries, and
  // the selection is set again from this list.
  SelectedObjects(list, &selected);
  MoveSelected(list, &items, delta);
  // Replays the order of the copy in the manager from front to back. Places before i are already
  // right, so each item is found at i or later and moving it does not disturb the finished part.
  // With A B C in the manager and B A C in the copy, B moves from 1 to 0 and the rest already
  // fits.
  for (int i = 0; i < items.Count(); ++i) {
    const int from = FBarManager->IndexOfItem(static_cast<TdxBarItem*>(items.Items(i)));
    if (from != i) FBarManager->MoveItem(from, i);
  }
  RefillCommandsList();
  for (int i = 0; i < list->Items()->Count(); ++i)
    list->SetSelected(i, selected.IndexOf(list->Items()->Objects(i)) >= 0);
  list->Perform(CXM_CUSTOMIZELISTACTIONS, 0, 0);
  if (list->CanFocus()) list->SetFocus();
}

void TdxBarCustomCustomizationForm::SubMenuEditorExecute(TObject*) {
  TdxBarItem* item = FItemsListHelper ? FItemsListHelper->FocusedItem() : nullptr;
  if (auto* sub = dynamic_cast<TCustomdxBarSubItem*>(item)) ShowSubMenuEditor(sub->ItemLinks());
  else if (auto* container = dynamic_cast<TdxBarContainerItem*>(item)) ShowSubMenuEditor(container->ItemLinks());
}

void TdxBarCustomCustomizationForm::ClearItemListExecute(TObject*) {
  const int index = SelectedCategory();
  if (index < 0) return;
  const String name = FBarManager->Categories()->Strings(FBarManager->VisibleCategoryIndex(index));
  if (ShowLibraryMessageBox(Format(Res(dxSBAR_WANTTOCLEARCOMMANDS), {name}), MB_OKCANCEL | MB_ICONWARNING) != IDOK)
    return;
  TListBox* list = CommandsListBox();
  list->Items()->BeginUpdate();
  // Keeps the list's updates locked until the method ends, around the lock that DeleteSelected
  // takes itself, so the step of selecting everything is not drawn.
  TdxBarFinally unlock([list] { list->Items()->EndUpdate(); });
  if (list->MultiSelect()) list->SelectAll();
  else
    for (int i = 0; i < list->Items()->Count(); ++i) list->SetSelected(i, true);
  // With every entry selected DeleteSelected finds no neighbor to select. Once the list is empty,
  // its push selects the manager instead.
  DeleteSelected(list, true);
}

void TdxBarCustomCustomizationForm::HelpButtonPressed() {
  if (FBarManager->IsDesigning()) return;
  if (FBarManager->OnHelpButtonClick) FBarManager->OnHelpButtonClick(FBarManager);
  // The event and the help topic do not exclude each other: a manager with both gets both, in this
  // order. A HelpContext of 0 means there is no topic to open.
  if (FBarManager->HelpContext != 0) ApplicationHelpContext(FBarManager->HelpContext);
}
