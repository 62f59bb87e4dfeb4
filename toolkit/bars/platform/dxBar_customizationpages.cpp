// The customization form's pages: toolbars, commands, options, all commands,
// groups and the key-tips tree, with Close and Help below.
#include <windows.h>

#include <algorithm>

#include "cxAccessibility_win.h"
#include "cxMessages.h"
#include "dxBarAccessibility_win.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationDialogs_win.h"
#include "dxBarCustomizationForm_win.h"
#include "dxBarStrs.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

namespace {

String Res(const TResStringRec& AString) { return ResolveResourceString(&AString); }

// A caption's width in a control's font without its accelerator marks, or
// with them for text written as it stands.
int TextWidthOf(TControl* AControl, const String& AText, bool AAcceleratorMarks = false) {
  // With the marks kept, the text is copied whole and the loop does not run. Otherwise the copy is
  // built character by character: "&File" is measured as "File", "A&&B" as "A&B", and a single "&"
  // at the very end stays, since there is nothing after it to mark.
  String clean = AAcceleratorMarks ? AText : String();
  for (size_t i = 0; !AAcceleratorMarks && i < AText.size(); ++i) {
    if (AText[i] == L'&' && i + 1 < AText.size()) {
      ++i;
      if (AText[i] != L'&') {
        clean += AText[i];
        continue;
      }
    }
    clean += AText[i];
  }
  // The screen's device context is used, so the control needs no window of its own yet. The old
  // font goes back before the context is released, because a font must not stay selected in a
  // context that is given up.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, AControl->Font()->Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc, clean.c_str(), int(clean.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// The text is measured as it stands; accelerator marks make no difference to the height of a line.
int TextHeightOf(TControl* AControl, const String& AText) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, AControl->Font()->Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc, AText.c_str(), int(AText.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cy;
}

// The field's type chooses the cast, so a component that is absent or of another class leaves the
// field null instead of pointing at the wrong kind of object. The name is matched at run time: a
// spelling that differs from the form's still compiles.
template <class T>
void Bind(TComponent* AForm, const wchar_t* AName, T*& AField) {
  AField = dynamic_cast<T*>(AForm->FindComponent(AName));
}

// Whether the item's class publishes a shortcut.
bool HasShortCut(TdxBarItem* AItem) { return FindPublished(AItem->ClassType(), L"ShortCut") != nullptr; }

}  // namespace

TdxBarCustomizationForm::TdxBarCustomizationForm(TdxBarManager* ABarManager)
    : TdxBarCustomCustomizationForm(ABarManager) {}

TdxBarCustomizationForm::~TdxBarCustomizationForm() = default;

// Undoes what DoSetup hooked up, in an order that matters: the manager gets its event handlers
// back first, then each control its own window procedure, and the base class runs last. Without
// this, the manager or a control could still call into a form that is being torn down. A procedure
// that was not saved is empty and is skipped, which covers a form that was not fully set up.
void TdxBarCustomizationForm::BeforeDestruction() {
  RestoreManagerEvents();
  for (auto [control, proc] : {std::pair<TWinControl*, TWndMethod*>{LAllCommands, &FAllCommandsProc},
                               std::pair<TWinControl*, TWndMethod*>{lbGroups, &FGroupsProc},
                               std::pair<TWinControl*, TWndMethod*>{lbGroupItems, &FGroupItemsProc},
                               std::pair<TWinControl*, TWndMethod*>{PageControl, &FPageControlProc}})
    if (control && *proc) control->SetWindowProc(*proc);
  TdxBarCustomCustomizationForm::BeforeDestruction();
}

// Fills the fields from the form's components by name, then connects the events. The controls and
// actions wired in the second half are used without a null check, so each must exist in the form
// under exactly the name given here. DoSetup relies on these fields.
void TdxBarCustomizationForm::BindPages() {
  Bind(this, L"BottomPanel", BottomPanel);
  Bind(this, L"BClose", BClose);
  Bind(this, L"BHelp", BHelp);
  Bind(this, L"PageControl", PageControl);
  Bind(this, L"tsToolbars", tsToolbars);
  Bind(this, L"tsItems", tsItems);
  Bind(this, L"tsOptions", tsOptions);
  Bind(this, L"tsCommands", tsCommands);
  Bind(this, L"tsGroups", tsGroups);
  Bind(this, L"TabSheet1", TabSheet1);
  Bind(this, L"LabelToobars", LabelToobars);
  Bind(this, L"LabelCategories", LabelCategories);
  Bind(this, L"LabelCommands", LabelCommands);
  Bind(this, L"DescriptionLabel", DescriptionLabel);
  Bind(this, L"LabelDescription", LabelDescription);
  Bind(this, L"LabelMenuAnimations", LabelMenuAnimations);
  Bind(this, L"Label1", Label1);
  Bind(this, L"Label2", Label2);
  Bind(this, L"Label3", Label3);
  Bind(this, L"BBarNew", BBarNew);
  Bind(this, L"BBarRename", BBarRename);
  Bind(this, L"BBarDelete", BBarDelete);
  Bind(this, L"BBarReset", BBarReset);
  Bind(this, L"BResetUsageData", BResetUsageData);
  Bind(this, L"CategoriesPopupButtonPlace", CategoriesPopupButtonPlace);
  Bind(this, L"CommandsPopupButtonPlace", CommandsPopupButtonPlace);
  Bind(this, L"lbBarsList", lbBarsList);
  Bind(this, L"lbCategories", lbCategories);
  Bind(this, L"lbItems", lbItems);
  Bind(this, L"LAllCommands", LAllCommands);
  Bind(this, L"lbGroups", lbGroups);
  Bind(this, L"lbGroupItems", lbGroupItems);
  Bind(this, L"Bevel1", Bevel1);
  Bind(this, L"Bevel2", Bevel2);
  Bind(this, L"Bevel3", Bevel3);
  Bind(this, L"StandardOptionsPanel", StandardOptionsPanel);
  Bind(this, L"EnhancedOptionsPanel", EnhancedOptionsPanel);
  Bind(this, L"ComboBoxMenuAnimations", ComboBoxMenuAnimations);
  Bind(this, L"ComboBoxMenuAnimationsEx", ComboBoxMenuAnimationsEx);
  Bind(this, L"CBHint1", CBHint1);
  Bind(this, L"CBHint2", CBHint2);
  Bind(this, L"CBLargeIcons", CBLargeIcons);
  Bind(this, L"CBMenusShowRecentItemsFirst", CBMenusShowRecentItemsFirst);
  Bind(this, L"CBShowFullMenusAfterDelay", CBShowFullMenusAfterDelay);
  Bind(this, L"CBHint1Ex", CBHint1Ex);
  Bind(this, L"CBHint2Ex", CBHint2Ex);
  Bind(this, L"CBLargeIconsEx", CBLargeIconsEx);
  Bind(this, L"CBShowCommandsWithShortCut", CBShowCommandsWithShortCut);
  Bind(this, L"alGroupCustomize", alGroupCustomize);
  Bind(this, L"aAddGroup", aAddGroup);
  Bind(this, L"aDeleteGroup", aDeleteGroup);
  Bind(this, L"aMoveUpGroup", aMoveUpGroup);
  Bind(this, L"aMoveDownGroup", aMoveDownGroup);
  Bind(this, L"aAddGroupItem", aAddGroupItem);
  Bind(this, L"aDeleteGroupItem", aDeleteGroupItem);
  Bind(this, L"aMoveUpGroupItem", aMoveUpGroupItem);
  Bind(this, L"aMoveDownGroupItem", aMoveDownGroupItem);
  Bind(this, L"tvKeyTips", tvKeyTips);

  using F = TdxBarCustomizationForm;
  BClose->OnClick = TNotifyEvent(this, &F::CloseClick);
  BHelp->OnClick = TNotifyEvent(this, &F::HelpClick);
  // The four buttons share one handler, which tells them apart by the sender.
  for (TButton* button : {BBarNew, BBarRename, BBarDelete, BBarReset})
    button->OnClick = TNotifyEvent(this, &F::ToolbarButtonClick);
  lbItems->OnDrawItem = TDrawItemEvent(this, &F::DrawCommand);
  // Large icons, hints and shortcuts in hints each have two boxes, one per options panel. Both
  // boxes of a pair go to the same handler, which reads the state from whichever one sent the
  // click.
  const struct {
    TCheckBox* Box;
    void (F::*Handler)(TObject*);
  } boxes[] = {{CBMenusShowRecentItemsFirst, &F::RecentFirstClick}, {CBShowFullMenusAfterDelay, &F::FullMenusClick},
               {CBLargeIcons, &F::LargeIconsClick},  {CBLargeIconsEx, &F::LargeIconsClick},
               {CBHint1, &F::HintClick},             {CBHint1Ex, &F::HintClick},
               {CBHint2, &F::ShortCutHintClick},     {CBHint2Ex, &F::ShortCutHintClick},
               {CBShowCommandsWithShortCut, &F::ShortCutFilterClick}};
  for (const auto& b : boxes) b.Box->OnClick = TNotifyEvent(this, b.Handler);
  BResetUsageData->OnClick = TNotifyEvent(this, &F::ResetUsageDataClick);
  ComboBoxMenuAnimations->OnChange = TNotifyEvent(this, &F::AnimationsChange);
  ComboBoxMenuAnimationsEx->OnChange = TNotifyEvent(this, &F::AnimationsChange);
  LAllCommands->OnClick = TNotifyEvent(this, &F::AllCommandsClick);
  LAllCommands->OnDrawItem = TDrawItemEvent(this, &F::DrawAllCommand);
  lbGroups->OnClick = TNotifyEvent(this, &F::GroupsClick);
  lbGroupItems->OnClick = TNotifyEvent(this, &F::GroupItemsClick);
  lbGroups->OnDrawItem = TDrawItemEvent(this, &F::DrawGroupEntry);
  lbGroupItems->OnDrawItem = TDrawItemEvent(this, &F::DrawGroupEntry);
  // Moving up and moving down share a handler; the sign of the action's Tag gives the direction,
  // negative for up.
  const struct {
    TAction* Action;
    void (F::*Handler)(TObject*);
  } actions[] = {{aAddGroup, &F::AddGroupExecute},         {aDeleteGroup, &F::DeleteGroupExecute},
                 {aMoveUpGroup, &F::MoveGroupExecute},     {aMoveDownGroup, &F::MoveGroupExecute},
                 {aAddGroupItem, &F::AddGroupItemExecute}, {aDeleteGroupItem, &F::DeleteGroupItemExecute},
                 {aMoveUpGroupItem, &F::MoveGroupItemExecute}, {aMoveDownGroupItem, &F::MoveGroupItemExecute}};
  for (const auto& a : actions) a.Action->SetOnExecute(TNotifyEvent(this, a.Handler));
}

// Prepares the pages once the fields are bound. It must run once per form: a second run would save
// this form's own procedures as the controls' originals, and each message would then call itself
// without end.
void TdxBarCustomizationForm::DoSetup() {
  TdxBarManager* manager = BarManager();
  const bool designing = manager->IsDesigning();
  // Each section bevel runs from its label's right edge to its own right end.
  for (auto [bevel, label] : {std::pair{Bevel1, LabelDescription}, std::pair{Bevel3, Label3}, std::pair{Bevel2, Label2}}) {
    // For example, a bevel at 10 that is 300 wide ends at 310; with a label ending at 80 it
    // becomes 230 wide, starting at 80. A label that reaches past the bevel's end gives a width of
    // 0, not a negative one.
    const int right = bevel->Left() + bevel->Width();
    const int left = label->Left() + label->Width();
    bevel->SetBounds(left, bevel->Top(), std::max(0, right - left), bevel->Height());
  }
  // 1. The buttons below.
  BResetUsageData->SetEnabled(!designing);
  // The order counts here: the width is measured from the caption, and the left edge is worked out
  // from the width. With a text of 31 pixels the button is 80 wide; beside a page control from 8
  // to 408 it then starts at 328.
  BClose->SetCaption(Res(dxSBAR_CLOSE));
  BClose->SetWidth(TextWidthOf(BClose, BClose->Caption()) + 49);
  // Right-aligned with the page control's right edge.
  BClose->SetLeft(PageControl->Left() + PageControl->Width() - BClose->Width());
  RefreshHelpButton();
  // 2. Toolbars.
  BBarReset->SetVisible(!designing && manager->CanResetWhileStreamed());
  LabelToobars->SetCaption(Res(dxSBAR_TOOLBARS));
  LabelToobars->SetFocusControl(lbBarsList);
  tsToolbars->SetCaption(Res(dxSBAR_TABSHEET1));
  // 3. Commands.
  tsItems->SetCaption(Res(dxSBAR_TABSHEET2));
  LabelCommands->SetFocusControl(lbItems);
  LabelCategories->SetFocusControl(lbCategories);
  // The placeholders only mark where the two popup buttons go. Their fields are set to null right
  // after, so that no later code reaches for them.
  FCategoriesButton = TCheckableButton::CreateInPlaceOf(CategoriesPopupButtonPlace, LabelCategories, CategoriesPopupMenu, designing);
  FCommandsButton = TCheckableButton::CreateInPlaceOf(CommandsPopupButtonPlace, LabelCommands, CommandsPopupMenu, designing);
  CategoriesPopupButtonPlace = CommandsPopupButtonPlace = nullptr;
  LabelCategories->SetCaption(Res(dxSBAR_CATEGORIES));
  LabelCommands->SetCaption(Res(dxSBAR_COMMANDS));
  LabelDescription->SetCaption(Res(dxSBAR_DESCRIPTION));
  // 4. Options.
  SetupOptions();
  // 5, 6. All commands and groups exist at design time only.
  tsCommands->SetTabVisible(designing);
  // Besides hiding the pages, these two flags steer later work: RefreshAllLists, SelectionChanged,
  // ItemListChanged and ChainManagerEvents read them to decide whether the lists need attention.
  // They must therefore be set before the manager's events are chained below.
  tsGroups->SetTabVisible(designing);
  // Each list's procedure is saved before it is replaced, because the replacement passes on to it
  // the messages it does not keep for itself.
  FAllCommandsProc = LAllCommands->WindowProc();
  LAllCommands->SetWindowProc(TWndMethod(this, &TdxBarCustomizationForm::AllCommandsProc));
  FGroupsProc = lbGroups->WindowProc();
  lbGroups->SetWindowProc(TWndMethod(this, &TdxBarCustomizationForm::GroupsProc));
  FGroupItemsProc = lbGroupItems->WindowProc();
  lbGroupItems->SetWindowProc(TWndMethod(this, &TdxBarCustomizationForm::GroupItemsProc));
  // "Qq" has both a tall letter and a descender. The two extra pixels leave room around the text,
  // which DrawGroupEntry writes one pixel below the top of the entry.
  const int groupHeight = TextHeightOf(lbGroups, L"Qq") + 2;
  lbGroups->SetItemHeight(groupHeight);
  lbGroupItems->SetItemHeight(groupHeight);
  ChainManagerEvents();
  // The tabs were already inserted before this hook was in place, so the first fitting has to be
  // asked for directly.
  FPageControlProc = PageControl->WindowProc();
  PageControl->SetWindowProc(TWndMethod(this, &TdxBarCustomizationForm::PageControlProc));
  FitTabRow();
  // 7. Key tips.
  TabSheet1->SetTabVisible(false);
  FillKeyTips();
  // Chosen after the tabs have been shown or hidden, since hiding a tab can change the active
  // page.
  PageControl->SetActivePage(tsToolbars);
}

// Gives captions to the controls of one options panel, the one for the manager's effective style,
// and fills that panel's animation list. RefreshOptions shows a panel by the same test, so the two
// must stay in agreement.
void TdxBarCustomizationForm::SetupOptions() {
  tsOptions->SetCaption(Res(dxSBAR_TABSHEET3));
  const bool standard = BarManager()->GetEffectiveStyle() == bmsStandard;
  TLabel* label = standard ? LabelMenuAnimations : Label1;
  TComboBox* combo = standard ? ComboBoxMenuAnimations : ComboBoxMenuAnimationsEx;
  if (standard) {
    CBHint1->SetCaption(Res(dxSBAR_HINTOPT1));
    CBHint2->SetCaption(Res(dxSBAR_HINTOPT2));
    CBLargeIcons->SetCaption(Res(dxSBAR_LARGEICONS));
  } else {
    Label3->SetCaption(Res(dxSBAR_PERSMENUSANDTOOLBARS));
    Label2->SetCaption(Res(dxSBAR_OTHEROPTIONS));
    CBMenusShowRecentItemsFirst->SetCaption(Res(dxSBAR_MENUSSHOWRECENTITEMS));
    CBShowFullMenusAfterDelay->SetCaption(Res(dxSBAR_SHOWFULLMENUSAFTERDELAY));
    BResetUsageData->SetCaption(Res(dxSBAR_RESETUSAGEDATA));
    // Measured from the caption set just above, so the button fits the text in whatever language
    // the resources supply.
    BResetUsageData->SetWidth(TextWidthOf(BResetUsageData, BResetUsageData->Caption()) + 17);
    CBHint1Ex->SetCaption(Res(dxSBAR_HINTOPT1));
    CBHint2Ex->SetCaption(Res(dxSBAR_HINTOPT2));
    CBLargeIconsEx->SetCaption(Res(dxSBAR_LARGEICONS));
  }
  label->SetCaption(Res(dxSBAR_MENUANIMATIONS));
  // The combo box moves right only when the label's text would come within ten pixels of it. With
  // a label at 8 and a text of 100 pixels the limit is 118: a combo box at 110 moves to 118, one
  // at 150 stays.
  const int labelRight = label->Left() + TextWidthOf(label, label->Caption());
  if (combo->Left() < labelRight + 10) combo->SetLeft(labelRight + 10);
  // The five texts must stand in the order of the TdxBarMenuAnimations values, because
  // RefreshOptions and AnimationsChange convert directly between the list index and that type.
  // Clearing first keeps a repeated setup from adding them twice.
  combo->Items()->Clear();
  int widest = 0;
  for (const TResStringRec* text : {&dxSBAR_MENUANIM1, &dxSBAR_MENUANIM2, &dxSBAR_MENUANIM3, &dxSBAR_MENUANIM4,
                                    &dxSBAR_MENUANIM5}) {
    combo->Items()->Add(Res(*text));
    widest = std::max(widest, TextWidthOf(combo, Res(*text)));
  }
  // The widest entry sets the width, so no choice is cut off; the rest is room for the border and
  // the drop-down button.
  combo->SetWidth(widest + 54);
}

// Each toolbar button stands for its action: caption, enabled state and what a click runs.
void TdxBarCustomizationForm::ToolbarActionsUpdated() {
  for (auto [button, action] : {std::pair{BBarNew, aNewToolBar}, std::pair{BBarRename, aRenameToolBar},
                                std::pair{BBarDelete, aDeleteToolBar}, std::pair{BBarReset, aResetToolBar}}) {
    // Either side may still be null, as when the actions are updated before the buttons are bound;
    // such a pair is left alone.
    if (!button || !action) continue;
    button->SetCaption(action->Caption());
    button->SetEnabled(action->Enabled());
  }
}

// Finds the action behind the button. A sender other than the first three counts as the reset
// button.
void TdxBarCustomizationForm::ToolbarButtonClick(TObject* Sender) {
  TAction* action = Sender == BBarNew ? aNewToolBar
                    : Sender == BBarRename ? aRenameToolBar
                    : Sender == BBarDelete ? aDeleteToolBar : aResetToolBar;
  // The actions are brought up to date before the check, so the click is judged by the present
  // selection and not by the state the button last showed.
  UpdateToolbarActions();
  if (action && action->Enabled()) action->Execute();
}

// Copies the manager's settings into the controls of both panels, not just the visible one, so
// either is right whenever it is shown. Before the fields are bound there is nothing to fill and
// the call does nothing.
void TdxBarCustomizationForm::RefreshOptions() {
  if (!StandardOptionsPanel) return;
  TdxBarManager* manager = BarManager();
  const bool standard = manager->GetEffectiveStyle() == bmsStandard;
  StandardOptionsPanel->SetVisible(standard);
  EnhancedOptionsPanel->SetVisible(!standard);
  CBMenusShowRecentItemsFirst->SetChecked(manager->MenusShowRecentItemsFirst());
  CBShowFullMenusAfterDelay->SetChecked(manager->ShowFullMenusAfterDelay());
  // The delay option depends on recent items being shown first, so its box follows the one above.
  // RecentFirstClick keeps the same rule when the user clicks.
  CBShowFullMenusAfterDelay->SetEnabled(CBMenusShowRecentItemsFirst->Checked());
  for (TCheckBox* box : {CBLargeIcons, CBLargeIconsEx}) box->SetChecked(manager->LargeIcons());
  for (TCheckBox* box : {CBHint1, CBHint1Ex}) box->SetChecked(manager->ShowHint());
  for (TCheckBox* box : {CBHint2, CBHint2Ex}) box->SetChecked(manager->ShowShortCutInHint());
  // Shortcuts in hints need hints, so this box is enabled along with its neighbour; HintClick does
  // the same after a click. It has to follow the loop that sets CBHint1Ex.
  CBHint2Ex->SetEnabled(CBHint1Ex->Checked());
  for (TComboBox* combo : {ComboBoxMenuAnimations, ComboBoxMenuAnimationsEx})
    combo->SetItemIndex(int(manager->MenuAnimations()));
}

void TdxBarCustomizationForm::RefreshHelpButton() {
  if (!BHelp) return;
  BHelp->Glyph()->Assign(BarManager()->HelpButtonGlyph());
  BHelp->SetVisible(BarManager()->ShowHelpButton());
}

// The base class refreshes its own lists first. lbGroupItems needs no call here, because
// GroupsProc refills it when lbGroups receives CXM_CUSTOMIZELISTACTIONS. The null test covers a
// refresh that comes before the fields are bound.
void TdxBarCustomizationForm::RefreshAllLists() {
  TdxBarCustomCustomizationForm::RefreshAllLists();
  if (!LAllCommands) return;
  if (tsCommands->TabVisible()) RefreshList(LAllCommands);
  if (tsGroups->TabVisible()) RefreshList(lbGroups);
}

// The index counts hidden pages as well as visible ones. A number out of range, or a call before
// the fields are bound, is ignored.
void TdxBarCustomizationForm::ShowPage(int AIndex) {
  if (PageControl && AIndex >= 0 && AIndex < PageControl->PageCount()) PageControl->SetActivePageIndex(AIndex);
}

void TdxBarCustomizationForm::SetDescriptionText(const String& AText) {
  if (DescriptionLabel) DescriptionLabel->SetCaption(AText);
}

// The lists follow a selection made elsewhere, but not while the form or the manager is going
// away, when the entries may point at objects already gone. lbGroupItems is left out because it
// keeps its own selection in FSelectedGroupItems.
void TdxBarCustomizationForm::SelectionChanged(TObject* Sender) {
  TdxBarCustomCustomizationForm::SelectionChanged(Sender);
  if (Destroying() || BarManager()->IsDestroying() || !LAllCommands) return;
  if (tsCommands->TabVisible()) SynchronizeListSelection(LAllCommands);
  if (tsGroups->TabVisible()) SynchronizeListSelection(lbGroups);
}

void TdxBarCustomizationForm::ItemListChanged(TdxBarItem* AItem, TcxComponentCollectionNotification AAction) {
  TdxBarCustomCustomizationForm::ItemListChanged(AItem, AAction);
  if (!LAllCommands) return;
  // For ccnChanged the item itself is passed along, so that its entry alone can be renamed; other
  // actions pass null, which asks for the whole list. AllCommandsProc tells the two cases apart by
  // the message's LParam.
  if (tsCommands->TabVisible()) RefreshList(LAllCommands, AAction == ccnChanged ? AItem : nullptr, AAction == ccnChanged ? 1 : 0);
  if (tsGroups->TabVisible()) RefreshList(lbGroupItems);
}


// --- key tips -----------------------------------------------------------------------------

void TdxBarCustomizationForm::FillKeyTips() {
  // Cleared before the checks, so that each early return leaves an empty tree and not the nodes of
  // an earlier fill.
  tvKeyTips->Items()->Clear();
  // Key tips belong to the window that owns the manager. The handle is tested first because asking
  // a control for its handle would create the window.
  auto* owner = dynamic_cast<TWinControl*>(BarManager()->Owner());
  if (!owner || !owner->HandleAllocated()) return;
  IdxBarAccessibilityHelper* root = FindRootAccessibilityHelper(owner->Handle());
  if (!root) return;
  TcxAccessibilityHelper* helper = root->GetHelperObject();
  if (helper && helper->RootObject()) AddKeyTipNodes(nullptr, helper->RootObject(), 0);
}

// Adds one node per visible helper, the parent before its children, labelled with the class name
// of the owner object or left blank if there is none. A hidden helper takes its whole branch with
// it. Depth runs from 0 to 32, so a chain of helpers that leads back to itself still comes to an
// end.
void TdxBarCustomizationForm::AddKeyTipNodes(TTreeNode* AParent, TcxAccessibilityHelper* AHelper, int ADepth) {
  if (!AHelper || ADepth > 32 || !AHelper->IsObjectVisible()) return;
  TObject* owner = AHelper->OwnerObject();
  TTreeNode* node = tvKeyTips->Items()->AddChild(AParent, owner ? owner->ClassName() : String());
  for (int i = 0; i < AHelper->ChildObjectCount(); ++i) AddKeyTipNodes(node, AHelper->ChildObject(i), ADepth + 1);
}

// --- option clicks ------------------------------------------------------------------------

void TdxBarCustomizationForm::RecentFirstClick(TObject*) {
  CBShowFullMenusAfterDelay->SetEnabled(CBMenusShowRecentItemsFirst->Checked());
  BarManager()->SetMenusShowRecentItemsFirst(CBMenusShowRecentItemsFirst->Checked());
}
void TdxBarCustomizationForm::FullMenusClick(TObject*) {
  BarManager()->SetShowFullMenusAfterDelay(CBShowFullMenusAfterDelay->Checked());
}
void TdxBarCustomizationForm::ResetUsageDataClick(TObject*) { BarManager()->ResetUsageData(); }
void TdxBarCustomizationForm::LargeIconsClick(TObject* Sender) {
  BarManager()->SetLargeIcons(static_cast<TCheckBox*>(Sender)->Checked());
}
void TdxBarCustomizationForm::HintClick(TObject* Sender) {
  auto* box = static_cast<TCheckBox*>(Sender);
  // The other panel's box has no dependent box to switch, so the sender is compared before
  // anything is enabled or disabled.
  if (box == CBHint1Ex) CBHint2Ex->SetEnabled(box->Checked());
  BarManager()->SetShowHint(box->Checked());
}
void TdxBarCustomizationForm::ShortCutHintClick(TObject* Sender) {
  BarManager()->SetShowShortCutInHint(static_cast<TCheckBox*>(Sender)->Checked());
}
void TdxBarCustomizationForm::AnimationsChange(TObject* Sender) {
  // An index of -1 means nothing is chosen and is not passed on; otherwise the index is the
  // enumeration value itself, as SetupOptions filled the list in that order.
  const int index = static_cast<TComboBox*>(Sender)->ItemIndex();
  if (index >= 0) BarManager()->SetMenuAnimations(TdxBarMenuAnimations(index));
}

// --- commands list drawing ----------------------------------------------------------------

void TdxBarCustomizationForm::DrawCommand(TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
  auto* item = static_cast<TdxBarItem*>(lbItems->Items()->Objects(Index));
  if (!item) return;
  TCanvas* canvas = lbItems->Canvas();
  item->DrawCustomizingEntry(canvas, Rect, State.Contains(odSelected));
  // The last entry also paints the empty space under it. If it ends at 180 in a list 300 high, the
  // strip from 180 to 300 is filled; if it ends below the visible area, the maximum makes the
  // strip empty.
  if (Index == lbItems->Items()->Count() - 1) {
    const TRect below{Rect.Left, Rect.Bottom, Rect.Right, std::max(Rect.Bottom, lbItems->ClientHeight())};
    canvas->Brush()->SetColor(GetPainterClass()->GetListColor());
    canvas->FillRect(below);
  }
  // Drawn last, so that the focus mark lies on top of the entry.
  if (State.Contains(odFocused)) GetPainterClass()->DrawEntryFocus(canvas, Rect, item);
}

// --- all commands -------------------------------------------------------------------------

void TdxBarCustomizationForm::FillAllCommands() {
  // Works in two passes: first the entries are collected, then the four columns are measured over
  // the entries that were kept. DrawAllCommand depends on the widths left in FColumnWidths.
  TStrings* entries = LAllCommands->Items();
  entries->BeginUpdate();
  {
    // Tied to the inner block, so the list is unlocked before the widths are measured and the
    // scroll range is set.
    TdxBarFinally unlock([entries] { entries->EndUpdate(); });
    entries->Clear();
    const bool filtered = CBShowCommandsWithShortCut->Checked();
    for (int i = 0; i < BarManager()->ItemCount(); ++i) {
      TdxBarItem* item = BarManager()->Items(i);
      // Items with a negative category are left out. The filter asks whether the item's class
      // publishes a shortcut, not whether one is assigned: an item that could have a shortcut but
      // has none still appears.
      if (item->Category() < 0 || (filtered && !HasShortCut(item))) continue;
      entries->AddObject(item->Name(), item);
    }
  }
  // Starting again from zero lets the columns shrink when the longest text has gone.
  std::fill(std::begin(FColumnWidths), std::end(FColumnWidths), 0);
  for (int i = 0; i < entries->Count(); ++i) {
    auto* item = static_cast<TdxBarItem*>(entries->Objects(i));
    // These four texts must match those in DrawAllCommand, or the separators would no longer clear
    // the text.
    const String texts[4] = {item->Name(), item->Caption(), IntToStr(item->LinkCount()) + L" link(s)",
                             ShortCutToText(item->ShortCut())};
    // The entries are written as they stand, "&" included.
    for (int c = 0; c < 4; ++c)
      FColumnWidths[c] = std::max(FColumnWidths[c], TextWidthOf(LAllCommands, texts[c], true));
  }
  LAllCommands->Invalidate();
  // The scroll range lives in the list's window, so there must be one. The 40 stands for the ten
  // pixels DrawAllCommand adds to each of the four columns: widths of 100, 150, 60 and 50 give
  // 400.
  if (LAllCommands->HandleAllocated())
    LAllCommands->Perform(LB_SETHORIZONTALEXTENT,
                          WPARAM(FColumnWidths[0] + FColumnWidths[1] + FColumnWidths[2] + FColumnWidths[3] + 40), 0);
}

void TdxBarCustomizationForm::DrawAllCommand(TWinControl*, int Index, TRect Rect, TOwnerDrawState) {
  TCanvas* canvas = LAllCommands->Canvas();
  canvas->FillRect(Rect);
  auto* item = static_cast<TdxBarItem*>(LAllCommands->Items()->Objects(Index));
  if (!item) return;
  const String texts[4] = {item->Name(), item->Caption(), IntToStr(item->LinkCount()) + L" link(s)",
                           ShortCutToText(item->ShortCut())};
  // The last entry carries the column lines on down to the bottom of the list, as no other entry
  // would draw them there.
  const bool last = Index == LAllCommands->Items()->Count() - 1;
  int x = Rect.Left;
  // With a clear brush the text does not paint a background box over the separators.
  canvas->Brush()->SetStyle(bsClear);
  for (int c = 0; c < 4; ++c) {
    // With widths of 100 and 150 and a left edge of 0, the first text starts at 5, the first line
    // stands at 110, the second text at 115 and the second line at 270.
    canvas->TextOut(x + 5, Rect.Top + 1, texts[c]);
    x += FColumnWidths[c] + 10;
    if (c < 3) {
      canvas->Pen()->SetColor(canvas->Font()->Color());
      canvas->MoveTo(x, Rect.Top);
      canvas->LineTo(x, Rect.Bottom);
      if (last) {
        // Below the entry the list's plain background shows, where the font colour of a selected
        // entry might not be visible. The pen is still at the entry's bottom edge, so the line
        // simply continues.
        canvas->Pen()->SetColor(clWindowText);
        canvas->LineTo(x, LAllCommands->ClientHeight());
      }
    }
  }
  // The brush is made solid again because the FillRect that opens the next entry needs it.
  canvas->Brush()->SetStyle(bsSolid);
}

// Five tabs of these captions are wider than the form's fixed width with the
// tab control's usual inner margins (six pixels a side) in the dialog fonts of
// this system: the tabs give up as much of their margins as it takes for the
// row to fit, so it never scrolls. Whenever the tabs are laid out again (made,
// shown, hidden, another font) they are fitted again.
void TdxBarCustomizationForm::PageControlProc(TMessage& Message) {
  // The tab control handles the message first, so the new tab or font is already in place when the
  // row is measured. FitTabRow itself sends WM_SETFONT, which comes back through here; the flag
  // stops that from starting another fitting.
  FPageControlProc(Message);
  if (!FFittingTabs && (Message.Msg == TCM_INSERTITEMW || Message.Msg == WM_SETFONT)) FitTabRow();
}

void TdxBarCustomizationForm::FitTabRow() {
  if (!PageControl->HandleAllocated() || FFittingTabs) return;
  const HWND tabs = PageControl->Handle();
  const int count = int(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  FFittingTabs = true;
  // Clears the flag however the function is left; if it stayed set, the tabs would not be fitted
  // again.
  TdxBarFinally done([this] { FFittingTabs = false; });
  RECT client;
  ::GetClientRect(tabs, &client);
  const WPARAM font = WPARAM(SendMessageW(tabs, WM_GETFONT, 0, 0));
  // The selected tab stands out by two pixels a side; the last one, selected, stays inside too.
  const int normalMargin = 6, leastMargin = 1, verticalMargin = 3, selectedGrowth = 2;
  // Starts from the normal margin each time, so the tabs regain their width when there is room
  // again. One step takes two pixels from each tab: with five tabs in 400 pixels, a row ending at
  // 405 needs 407 and fails, while the next step ends at 395 and fits. If even the least margin is
  // too wide, that margin stays.
  for (int margin = normalMargin; margin >= leastMargin; --margin) {
    SendMessageW(tabs, TCM_SETPADDING, 0, MAKELPARAM(margin, verticalMargin));
    // Setting the font again lays the tabs out with the new margins.
    SendMessageW(tabs, WM_SETFONT, font, FALSE);
    // The last tab's right edge is the length of the row. Having no tabs, or getting no rectangle,
    // also ends the search, since there is nothing to compare.
    RECT last{};
    if (count == 0 || !SendMessageW(tabs, TCM_GETITEMRECT, WPARAM(count - 1), reinterpret_cast<LPARAM>(&last)) ||
        last.right + selectedGrowth <= client.right)
      break;
  }
  // The font was set without a repaint at each step, so the row is redrawn once at the end.
  InvalidateRect(tabs, nullptr, TRUE);
}

void TdxBarCustomizationForm::AllCommandsProc(TMessage& Message) {
  switch (Message.Msg) {
    case CXM_CUSTOMIZELISTFILL:
      // An item in LParam asks for a new name on the single entry at the index in WParam; an index
      // outside the list is ignored. Without an item the whole list is filled again.
      if (Message.LParam) {
        const int index = int(Message.WParam);
        if (index >= 0 && index < LAllCommands->Items()->Count())
          LAllCommands->Items()->SetStrings(index, reinterpret_cast<TdxBarItem*>(Message.LParam)->Name());
      } else {
        FillAllCommands();
      }
      break;
    case CXM_CUSTOMIZELISTSELECT: SynchronizeListSelection(LAllCommands); break;
    case WM_KEYDOWN:
      if (Message.WParam == VK_DELETE) {
        // The key is used up here and does not reach the list box. The customization messages, by
        // contrast, still go on to the original procedure.
        DeleteSelected(LAllCommands, true);
        return;
      }
      break;
  }
  FAllCommandsProc(Message);
}

void TdxBarCustomizationForm::AllCommandsClick(TObject*) { PushListSelection(LAllCommands); }
// The refill reads the box's new state in FillAllCommands, so no filter needs to be stored.
void TdxBarCustomizationForm::ShortCutFilterClick(TObject*) { RefreshList(LAllCommands); }

// --- groups -------------------------------------------------------------------------------

TdxBarGroup* TdxBarCustomizationForm::SelectedGroup() {
  // With several groups selected, the topmost one counts; with none the result is null. The group
  // items page works on this one group.
  for (int i = 0; i < lbGroups->Items()->Count(); ++i)
    if (lbGroups->Selected(i)) return static_cast<TdxBarGroup*>(lbGroups->Items()->Objects(i));
  return nullptr;
}

void TdxBarCustomizationForm::FillGroups() {
  lbGroups->Items()->Clear();
  for (int i = 0; i < BarManager()->GroupCount(); ++i)
    lbGroups->Items()->AddObject(BarManager()->Groups(i)->Name(), BarManager()->Groups(i));
}

void TdxBarCustomizationForm::FillGroupItems() {
  // Emptied before the group is looked up, so the list shows nothing while no group is selected.
  lbGroupItems->Items()->Clear();
  TdxBarGroup* group = SelectedGroup();
  if (!group) return;
  for (int i = 0; i < group->ItemCount(); ++i) lbGroupItems->Items()->AddObject(group->Items(i)->Name(), group->Items(i));
}

void TdxBarCustomizationForm::DrawGroupEntry(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState) {
  auto* list = static_cast<TListBox*>(Control);
  TCanvas* canvas = list->Canvas();
  canvas->FillRect(Rect);
  TObject* entry = list->Items()->Objects(Index);
  // Serves both lists: each entry of lbGroups is bold, while in lbGroupItems bold marks a group
  // nested inside the group.
  const bool bold = list == lbGroups || dynamic_cast<TdxBarGroup*>(entry);
  canvas->Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
  canvas->TextRect(Rect, Rect.Left + 2, Rect.Top + 1, list->Items()->Strings(Index));
}

void TdxBarCustomizationForm::UpdateGroupActions() {
  UpdateListActions(lbGroups, aAddGroup, aDeleteGroup, aMoveUpGroup, aMoveDownGroup);
  UpdateListActions(lbGroupItems, nullptr, aDeleteGroupItem, aMoveUpGroupItem, aMoveDownGroupItem);
  // Adding an entry depends on a group being selected in the other list, not on lbGroupItems
  // itself, hence the null above and the separate test here.
  aAddGroupItem->SetEnabled(SelectedGroup() != nullptr);
}

void TdxBarCustomizationForm::GroupsProc(TMessage& Message) {
  switch (Message.Msg) {
    case CXM_CUSTOMIZELISTFILL: FillGroups(); break;
    case CXM_CUSTOMIZELISTSELECT: SynchronizeListSelection(lbGroups); break;
    case CXM_CUSTOMIZELISTACTIONS:
      // The selected group may have changed, so its entries are refilled first; the actions are
      // judged afterwards, because they depend on what both lists then hold.
      RefreshList(lbGroupItems);
      UpdateGroupActions();
      break;
    case WM_KEYDOWN: {
      // GetKeyState sets the high bit while a key is held down, which makes the result negative.
      const bool ctrl = GetKeyState(VK_CONTROL) < 0;
      TAction* action = Message.WParam == VK_INSERT ? aAddGroup
                        : Message.WParam == VK_DELETE ? aDeleteGroup
                        : ctrl && Message.WParam == VK_UP ? aMoveUpGroup
                        : ctrl && Message.WParam == VK_DOWN ? aMoveDownGroup : nullptr;
      // A key that belongs to an action stops here even if the action is disabled. Otherwise
      // Ctrl+Up at the top of the list would reach the list box and move its selection instead.
      if (action) {
        if (action->Enabled()) action->Execute();
        return;
      }
      break;
    }
  }
  FGroupsProc(Message);
}

void TdxBarCustomizationForm::GroupItemsProc(TMessage& Message) {
  switch (Message.Msg) {
    case CXM_CUSTOMIZELISTFILL: FillGroupItems(); break;
    case CXM_CUSTOMIZELISTSELECT:
      // The remembered entries come back, not the designer's selection.
      for (int i = 0; i < lbGroupItems->Items()->Count(); ++i)
        lbGroupItems->SetSelected(i, FSelectedGroupItems.IndexOf(lbGroupItems->Items()->Objects(i)) >= 0);
      break;
    // No further list depends on these entries, so updating the actions is enough.
    case CXM_CUSTOMIZELISTACTIONS: UpdateGroupActions(); break;
    case WM_KEYDOWN: {
      const bool ctrl = GetKeyState(VK_CONTROL) < 0;
      TAction* action = Message.WParam == VK_INSERT ? aAddGroupItem
                        : Message.WParam == VK_DELETE ? aDeleteGroupItem
                        : ctrl && Message.WParam == VK_UP ? aMoveUpGroupItem
                        : ctrl && Message.WParam == VK_DOWN ? aMoveDownGroupItem : nullptr;
      if (action) {
        if (action->Enabled()) action->Execute();
        return;
      }
      break;
    }
  }
  FGroupItemsProc(Message);
}

// The groups page follows the manager's groups; the all-commands list, whose
// link counts change with every link, is refilled once the change is over.
void TdxBarCustomizationForm::ChainManagerEvents() {
  TdxBarManager* manager = BarManager();
  using F = TdxBarCustomizationForm;
  // The handlers found here are kept, so that the replacements can call them first and
  // RestoreManagerEvents can put them back.
  FPreviousGroupsChange = manager->OnGroupListChange;
  manager->OnGroupListChange =
      TMethod<void(TdxBarGroup*, TcxComponentCollectionNotification)>(this, &F::GroupsChanged);
  FGroupsChained = true;
  // The link events serve only the all-commands list, so they stay untouched when its page is
  // hidden. The page's visibility must already have been decided by then.
  if (!tsCommands->TabVisible()) return;
  FPreviousLinkAdd = manager->OnItemLinkAdd;
  FPreviousLinkDelete = manager->OnItemLinkDelete;
  FPreviousLinkChange = manager->OnItemLinkChange;
  manager->OnItemLinkAdd = TdxBarItemLinkEvent(this, &F::ItemLinkAdded);
  manager->OnItemLinkDelete = TdxBarItemLinkEvent(this, &F::ItemLinkDeleted);
  manager->OnItemLinkChange = TdxBarItemLinkEvent(this, &F::ItemLinkChanged);
  FLinksChained = true;
}

// Puts back only what was replaced: without the flags, a form that was not set up would overwrite
// the manager's handlers with empty ones. Clearing them makes a second call harmless to handlers
// set since.
void TdxBarCustomizationForm::RestoreManagerEvents() {
  TdxBarManager* manager = BarManager();
  if (FGroupsChained) manager->OnGroupListChange = FPreviousGroupsChange;
  if (FLinksChained) {
    manager->OnItemLinkAdd = FPreviousLinkAdd;
    manager->OnItemLinkDelete = FPreviousLinkDelete;
    manager->OnItemLinkChange = FPreviousLinkChange;
  }
  FGroupsChained = FLinksChained = false;
}

void TdxBarCustomizationForm::GroupsChanged(TdxBarGroup* AGroup, TcxComponentCollectionNotification AAction) {
  // The earlier handler hears of the change before the list is refreshed, and does so even while
  // the form is being destroyed.
  if (FPreviousGroupsChange) FPreviousGroupsChange(AGroup, AAction);
  if (!Destroying()) RefreshList(lbGroups);
}

void TdxBarCustomizationForm::ItemLinkAdded(TdxBarManager* Sender, TdxBarItemLink* ALink) {
  if (FPreviousLinkAdd) FPreviousLinkAdd(Sender, ALink);
  // The refresh is posted, not run at once, because the link may still be in the middle of being
  // added; the same holds for the two handlers below.
  if (!Destroying()) PostRefresh(LAllCommands);
}

void TdxBarCustomizationForm::ItemLinkDeleted(TdxBarManager* Sender, TdxBarItemLink* ALink) {
  if (FPreviousLinkDelete) FPreviousLinkDelete(Sender, ALink);
  if (!Destroying()) PostRefresh(LAllCommands);
}

void TdxBarCustomizationForm::ItemLinkChanged(TdxBarManager* Sender, TdxBarItemLink* ALink) {
  if (FPreviousLinkChange) FPreviousLinkChange(Sender, ALink);
  if (!Destroying()) PostRefresh(LAllCommands);
}
void TdxBarCustomizationForm::GroupsClick(TObject*) { PushListSelection(lbGroups); }

void TdxBarCustomizationForm::GroupItemsClick(TObject*) {
  // The user's choice is remembered as objects, not positions, so GroupItemsProc can select the
  // same entries again after a refill.
  FSelectedGroupItems.Clear();
  SelectedObjects(lbGroupItems, &FSelectedGroupItems);
  UpdateGroupActions();
}

void TdxBarCustomizationForm::AddGroupExecute(TObject*) {
  TdxBarGroup* group = nullptr;
  {
    // Adding the group can already bring a refresh through GroupsChanged, before the group has its
    // name; the lock keeps that state off the screen.
    lbGroups->Items()->BeginUpdate();
    TdxBarFinally unlock([this] { lbGroups->Items()->EndUpdate(); });
    group = BarManager()->AddGroup();
    String name;
    // A unique name comes from the designer, so without one the group is left as AddGroup made it.
    if (Designer()) Designer()->UniqueName(L"dxBarGroup", name);
    if (!name.empty()) group->SetName(name);
  }
  // Refreshed once the name is set, and before the selection, so that the new group already has an
  // entry to be selected.
  RefreshList(lbGroups);
  if (Designer()) Designer()->SelectComponent(group, 0);
  BarManager()->NotifyModified();
}

void TdxBarCustomizationForm::DeleteGroupExecute(TObject*) {
  DeleteSelected(lbGroups, true);
  RefreshList(lbGroups);
}

void TdxBarCustomizationForm::MoveGroupExecute(TObject* Sender) {
  // The move is worked out on a copy of the order; the manager is then brought into line with it.
  TList groups;
  for (int i = 0; i < BarManager()->GroupCount(); ++i) groups.Add(BarManager()->Groups(i));
  MoveSelected(lbGroups, &groups, static_cast<TComponent*>(Sender)->Tag() < 0 ? -1 : 1);
  // Positions before i are already final. To turn A, B, C into B, A, C, B is found at 1 and moved
  // to 0; A and C are then in place and need no move.
  for (int i = 0; i < groups.Count(); ++i) {
    const int from = BarManager()->IndexOfGroup(static_cast<TdxBarGroup*>(groups.Items(i)));
    if (from != i) BarManager()->MoveGroup(from, i);
  }
  RefreshList(lbGroups);
}

void TdxBarCustomizationForm::AddGroupItemExecute(TObject*) {
  TdxBarGroup* group = SelectedGroup();
  if (!group) return;
  std::vector<TdxBarComponent*> chosen;
  // Cancelling the dialog changes nothing: the group, the remembered selection and the modified
  // state stay as they are.
  if (!ShowAddGroupItemsDialog(group, chosen)) return;
  // The new entries replace the remembered selection, so they appear selected when the refresh
  // below brings it back.
  FSelectedGroupItems.Clear();
  for (TdxBarComponent* entry : chosen) {
    group->AddItem(entry);
    FSelectedGroupItems.Add(entry);
  }
  RefreshList(lbGroupItems);
  BarManager()->NotifyModified();
}

void TdxBarCustomizationForm::DeleteGroupItemExecute(TObject*) {
  TdxBarGroup* group = SelectedGroup();
  if (!group) return;
  // The selection is gathered before anything is removed, so changes to the group cannot disturb
  // the loop.
  TList selected;
  SelectedObjects(lbGroupItems, &selected);
  // Entries leave the group; the items themselves live on.
  for (int i = 0; i < selected.Count(); ++i) group->RemoveItem(static_cast<TdxBarComponent*>(selected.Items(i)));
  // The removed entries must not remain remembered, since the refill would look for them in vain.
  FSelectedGroupItems.Clear();
  RefreshList(lbGroupItems);
  BarManager()->NotifyModified();
}

void TdxBarCustomizationForm::MoveGroupItemExecute(TObject* Sender) {
  TdxBarGroup* group = SelectedGroup();
  if (!group) return;
  TList entries;
  for (int i = 0; i < group->ItemCount(); ++i) entries.Add(group->Items(i));
  MoveSelected(lbGroupItems, &entries, static_cast<TComponent*>(Sender)->Tag() < 0 ? -1 : 1);
  // The group keeps its entries in the new order: each leaves and joins again at the end.
  for (int i = 0; i < entries.Count(); ++i) {
    auto* entry = static_cast<TdxBarComponent*>(entries.Items(i));
    group->RemoveItem(entry);
    group->AddItem(entry);
  }
  // Read from the list before the refill empties it, so the moved entries are selected again and
  // can be moved another step.
  FSelectedGroupItems.Clear();
  SelectedObjects(lbGroupItems, &FSelectedGroupItems);
  RefreshList(lbGroupItems);
}
