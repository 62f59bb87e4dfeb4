// The customization form: its form files, opening it from the demonstration
// form, the questions of the toolbar actions, the list rules (moves, the next
// selection after a delete, deferred refreshes), the run-time selection,
// a real drag of a command onto a toolbar, and captures of every page.
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "DialogService.h"
#include "FormText.h"
#include "HelpService.h"
#include "bars_demo_support.h"
#include "cxMessages.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationDialogForms_win.h"
#include "dxBarCustomizationForm_win.h"
#include "dxGDIPlusClasses_win.h"
#include "dxSkinBlue.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsDefaultPainters_win.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;

class TFormUnits : public testing::Environment {
 public:
  void SetUp() override {
    StartUnits();
    InitializeUnits({dxGDIPlusClassesUnit, dxSkinsCoreUnit, dxSkinsDefaultPaintersUnit, dxSkinBlueUnit});
  }
  void TearDown() override { FinalizeUnits(); }
};
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TFormUnits);

String ReadResourceText(const char* AName) {
  std::ifstream in(std::string("Z:") + VAMIRE_BARS_RESOURCE_DIR + "/" + AName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  String s = UTF8Decode(text.str());
  std::erase(s, L'\r');
  return s;
}

// Counts the whole refills of a list while it lives.
class TFillCounter {
 public:
  explicit TFillCounter(TListBox* AList) : FList(AList), FPrevious(AList->WindowProc()) {
    AList->SetWindowProc(TWndMethod(this, &TFillCounter::Proc));
  }
  ~TFillCounter() { FList->SetWindowProc(FPrevious); }
  int Fills = 0;

 private:
  void Proc(TMessage& M) {
    if (M.Msg == CXM_CUSTOMIZELISTFILL && M.LParam == 0) ++Fills;
    FPrevious(M);
  }
  TListBox* FList;
  TWndMethod FPrevious;
};

// The form as the library opens it for the demonstration form's manager.
class CustomizationFormTest : public testing::Test {
 protected:
  void SetUp() override {
    Demo = MakeDemoForm(bmsStandard);
    ASSERT_NE(Demo, nullptr);
  }
  void TearDown() override {
    if (Demo) {
      Demo->Manager()->SetCustomizing(false);
      Demo->Free();
    }
  }
  TdxBarCustomizationForm* Open() {
    Demo->Manager()->SetCustomizing(true);
    test_support::Pump();
    return static_cast<TdxBarCustomizationForm*>(GetActiveCustomizationForm());
  }
  static String Entries(TListBox* List) {
    String s;
    for (int i = 0; i < List->Items()->Count(); ++i) s += (i ? L"," : L"") + List->Items()->Strings(i);
    return s;
  }
  TBarsDemoForm* Demo = nullptr;
};

// Each form file is read by the runtime's reader without an unknown property,
// the concrete one over the base one as the form's constructor reads them.
TEST_F(CustomizationFormTest, FormFilesReadWithNoUnknownProperty) {
  TdxBarManager* manager = Demo->Manager();
  for (const char* file : {"dxBarCustomCustomizationForm.dfm", "dxBarCustomizationForm.dfm"}) {
    SCOPED_TRACE(file);
    const String text = ReadResourceText(file);
    ASSERT_FALSE(text.empty());
    // The base stream alone for the base file; both, as a form reads them, for the concrete one.
    auto* form = new TdxBarCustomizationForm(manager);
    String error;
    if (String(UTF8Decode(file)) == L"dxBarCustomizationForm.dfm")
      error = ReadFormText(ReadResourceText("dxBarCustomCustomizationForm.dfm"), form);
    ASSERT_EQ(error, L"");
    EXPECT_EQ(ReadFormText(text, form), L"");
    form->Free();
  }
}

// The base form as its own file names it: the concrete form supplies the lists.
class TBaseCustomizationForm : public TdxBarCustomCustomizationForm {
 public:
  using TdxBarCustomCustomizationForm::TdxBarCustomCustomizationForm;
  TListBox* ToolbarsListBox() override { return nullptr; }
  TListBox* CategoriesListBox() override { return nullptr; }
  TListBox* CommandsListBox() override { return nullptr; }
};

// Each form file read into its form and written back gives the file's text
// again; the concrete form's file holds only what differs from the base form's.
// The form's outer and client sizes differ by this prefix's frame: the files
// hold one of them, the writer writes both, so neither is compared here.
TEST_F(CustomizationFormTest, FormFilesWriteBackUnchanged) {
  TdxBarManager* manager = Demo->Manager();
  const struct {
    const char* File;
    const char* AncestorFile;
    std::function<TComponent*()> Make;
  } cases[] = {
      {"dxBarCustomCustomizationForm.dfm", nullptr, [=] { return new TBaseCustomizationForm(manager); }},
      {"dxBarCustomizationForm.dfm", "dxBarCustomCustomizationForm.dfm",
       [=] { return new TdxBarCustomizationForm(manager); }},
      {"dxBarNameEd.dfm", nullptr, [] { return new TdxBarNameEd(nullptr); }},
      {"dxBarPopupMenuEd.dfm", nullptr, [] { return new TdxBarSubMenuEditor(nullptr); }},
      {"dxBarItemEd.dfm", nullptr, [] { return new TdxBarItemAddEditor(nullptr); }},
      {"dxBarAddGroupItemsEd.dfm", nullptr, [] { return new TfrmAddGroupItems(nullptr); }},
  };
  const auto withoutFormSize = [](const String& AText) {
    String result;
    for (size_t start = 0, end; start < AText.size(); start = end) {
      end = AText.find(L'\n', start);
      end = end == String::npos ? AText.size() : end + 1;
      const String line = AText.substr(start, end - start);
      if (!line.starts_with(L"  Width = ") && !line.starts_with(L"  Height = ") &&
          !line.starts_with(L"  ClientWidth = ") && !line.starts_with(L"  ClientHeight = "))
        result += line;
    }
    return result;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    const String text = ReadResourceText(c.File);
    ASSERT_FALSE(text.empty());
    TComponent* form = c.Make();
    TComponent* ancestor = nullptr;
    if (c.AncestorFile) {
      ancestor = c.Make();
      ASSERT_EQ(ReadFormText(ReadResourceText(c.AncestorFile), ancestor), L"");
      ASSERT_EQ(ReadFormText(ReadResourceText(c.AncestorFile), form), L"");
    }
    ASSERT_EQ(ReadFormText(text, form), L"");
    const String written = WriteFormText(form, ancestor);
    EXPECT_EQ(withoutFormSize(written), withoutFormSize(text));
    if (const char* dump = getenv("VAMIRE_DUMP_FORMS")) {
      std::ofstream out(std::string(dump) + "/" + c.File, std::ios::binary);
      out << UTF8Encode(written);
    }
    form->Free();
    if (ancestor) ancestor->Free();
  }
}

TEST_F(CustomizationFormTest, OpenedAtRunTimeShowsThreePagesAndTheStandardOptions) {
  TdxBarCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Demo->Manager()->InCustomizing());
  EXPECT_EQ(form->Caption(), L"Customize");
  EXPECT_EQ(form->imgGroups->Count(), 6) << "the action glyphs";
  std::vector<String> tabs;
  for (int i = 0; i < form->PageControl->PageCount(); ++i)
    if (form->PageControl->Pages(i)->TabVisible()) tabs.push_back(form->PageControl->Pages(i)->Caption());
  EXPECT_EQ(tabs, (std::vector<String>{L" Toolbars ", L" Commands ", L" Options "}));
  EXPECT_EQ(form->BResetUsageData->Caption(), L"&Reset my usage data");
  EXPECT_TRUE(form->BResetUsageData->Enabled());
  EXPECT_TRUE(form->StandardOptionsPanel->Visible());
  EXPECT_FALSE(form->EnhancedOptionsPanel->Visible());
  // The toolbars of the form, the categories, and the default category's commands.
  EXPECT_EQ(Entries(form->lbBarsList), L"Main Menu,Standard,Format,Status");
  EXPECT_EQ(Entries(form->lbCategories), L"Default");
  EXPECT_GT(form->lbItems->Items()->Count(), 10);
  // The customized form stays usable: its toolbars take the dragged commands.
  EXPECT_TRUE(IsWindowEnabled(Demo->Handle()));
  // The form grows only in height.
  EXPECT_EQ(form->Perform(WM_NCHITTEST, 0, MAKELPARAM(form->Left() + 1, form->Top() + form->Height() / 2)), HTCLIENT);
  form->Close();
  test_support::Pump();
  EXPECT_EQ(GetActiveCustomizationForm(), nullptr);
  EXPECT_FALSE(Demo->Manager()->InCustomizing());
  EXPECT_TRUE(IsWindowEnabled(Demo->Handle()));
}

TEST_F(CustomizationFormTest, ASecondManagerOpensNoSecondFormAndWaits) {
  THostForm* other = MakeForm();
  auto* manager = new TdxBarManager(other);
  other->Show();
  test_support::Pump();
  TdxBarCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  // The other manager's form waits while the form is open.
  EXPECT_FALSE(IsWindowEnabled(other->Handle()));
  manager->SetCustomizing(true);
  EXPECT_FALSE(manager->InCustomizing());
  EXPECT_EQ(GetActiveCustomizationForm(), form);
  int forms = 0;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (dynamic_cast<TdxBarCustomCustomizationForm*>(Screen->Forms(i))) ++forms;
  EXPECT_EQ(forms, 1);
  Demo->Manager()->SetCustomizing(false);
  EXPECT_TRUE(IsWindowEnabled(other->Handle()));
  other->Free();
}

// The delete question names the one selected toolbar, or speaks of "selected
// toolbars" for more; a cancelled question deletes nothing.
TEST_F(CustomizationFormTest, DeletingToolbarsAsksByHowManyAreSelected) {
  Demo->SetDesigning(true);
  TdxBarCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  TListBox* list = form->lbBarsList;
  ASSERT_TRUE(list->MultiSelect());
  const struct {
    std::vector<int> Selected;
    const wchar_t* Question;
  } cases[] = {{{1}, L"Are you sure you want to delete the 'Standard' toolbar?"},
               {{1, 2, 3}, L"Are you sure you want to delete selected toolbars?"}};
  for (const auto& c : cases) {
    list->ClearSelection();
    for (int i : c.Selected) list->SetSelected(i, true);
    TDialogAnswerScope answers;
    answers.Expect(dkMessageBox, IDCANCEL);
    form->DeleteToolBarExecute(nullptr);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].Text, c.Question);
    EXPECT_EQ(answers.Requests()[0].Type & (MB_OKCANCEL | MB_ICONWARNING), UINT(MB_OKCANCEL | MB_ICONWARNING));
    EXPECT_EQ(Demo->Manager()->Bars()->Count(), 4);
  }
  // Answered OK, the selected toolbars go and the next unselected entry is selected.
  list->ClearSelection();
  list->SetSelected(1, true);
  list->SetSelected(2, true);
  list->SetItemIndex(1);
  list->SetSelected(1, true);
  list->SetSelected(2, true);
  TDialogAnswerScope answers;
  answers.Expect(dkMessageBox, IDOK);
  form->DeleteToolBarExecute(nullptr);
  EXPECT_EQ(Entries(list), L"Main Menu,Status");
  EXPECT_TRUE(list->Selected(1));
  EXPECT_FALSE(list->Selected(0));
}

// Move up is disabled for a selection starting at entry 0; entries 0 and 2
// move as one block to 0 and 1.
TEST_F(CustomizationFormTest, MovingCommandsAsOneBlock) {
  Demo->SetDesigning(true);
  TdxBarCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  TListBox* list = form->lbItems;
  ASSERT_GE(list->Items()->Count(), 4);
  const String first = list->Items()->Strings(0), second = list->Items()->Strings(1),
               third = list->Items()->Strings(2);
  struct {
    std::vector<int> Selected;
    bool Up, Down;
  } cases[] = {{{0}, false, true}, {{0, 1}, false, true}, {{0, 2}, true, true}, {{1}, true, true}};
  for (const auto& c : cases) {
    list->ClearSelection();
    for (int i : c.Selected) list->SetSelected(i, true);
    form->UpdateCommandActions();
    EXPECT_EQ(form->aMoveUpItem->Enabled(), c.Up) << c.Selected.size();
    EXPECT_EQ(form->aMoveDownItem->Enabled(), c.Down) << c.Selected.size();
  }
  list->ClearSelection();
  list->SetSelected(0, true);
  list->SetSelected(2, true);
  form->MoveItemExecute(form->aMoveUpItem);
  EXPECT_EQ(list->Items()->Strings(0), first);
  EXPECT_EQ(list->Items()->Strings(1), third);
  EXPECT_EQ(list->Items()->Strings(2), second);
  EXPECT_TRUE(list->Selected(0));
  EXPECT_TRUE(list->Selected(1));
  EXPECT_FALSE(list->Selected(2));
  // The pop-up menu's move buttons take their direction from the form file's Tag.
  ASSERT_NE(form->CommandsMoveUp, nullptr);
  ASSERT_NE(form->CommandsMoveDown, nullptr);
  EXPECT_EQ(form->CommandsMoveUp->Tag(), -1);
  EXPECT_EQ(form->CommandsMoveDown->Tag(), 1);
  form->CommandsMoveDown->Click();
  EXPECT_EQ(list->Items()->Strings(0), second);
  EXPECT_EQ(list->Items()->Strings(1), first);
  EXPECT_EQ(list->Items()->Strings(2), third);
  form->CommandsMoveUp->Click();
  EXPECT_EQ(list->Items()->Strings(0), first);
  EXPECT_EQ(list->Items()->Strings(1), third);
  EXPECT_EQ(list->Items()->Strings(2), second);
}

// After a delete the first unselected entry after the item index is selected,
// else the nearest unselected one before it.
TEST_F(CustomizationFormTest, DeletingSelectsTheNextUnselectedEntry) {
  Demo->SetDesigning(true);
  TdxBarCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  TListBox* list = form->lbBarsList;  // Main Menu, Standard, Format, Status
  const struct {
    int Index;
    std::vector<int> Selected;
    String Left, Chosen;
  } cases[] = {{1, {1}, L"Main Menu,Format,Status", L"Format"},
               {3, {2, 3}, L"Main Menu,Standard", L"Standard"},
               {0, {0, 1}, L"Format,Status", L"Format"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Index);
    // Stand-ins the list owns, so nothing of the demonstration goes.
    list->Items()->Clear();
    for (const wchar_t* name : {L"Main Menu", L"Standard", L"Format", L"Status"}) list->Items()->AddObject(name, new TObject);
    list->SetItemIndex(c.Index);
    list->ClearSelection();
    for (int i : c.Selected) list->SetSelected(i, true);
    form->DeleteSelected(list, false, [](TObject* AObject) {
      auto* l = static_cast<TdxBarCustomizationForm*>(GetActiveCustomizationForm())->lbBarsList;
      l->Items()->Delete(l->Items()->IndexOfObject(AObject));
      AObject->Free();
    });
    EXPECT_EQ(Entries(list), c.Left);
    ASSERT_GE(list->ItemIndex(), 0);
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), c.Chosen);
    for (int i = 0; i < list->Items()->Count(); ++i) list->Items()->Objects(i)->Free();
    list->Items()->Clear();
  }
  list->Items()->Clear();
}

// Three refreshes posted before the form reads its messages refill the list once.
TEST_F(CustomizationFormTest, PendingRefreshesOfAListRefillItOnce) {
  TdxBarCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  TFillCounter counter(form->lbBarsList);
  for (int i = 0; i < 3; ++i) form->PostRefresh(form->lbBarsList);
  test_support::Pump();
  EXPECT_EQ(counter.Fills, 1);
}

TEST_F(CustomizationFormTest, AtRunTimeHiddenBarsAreNotListed) {
  Demo->Bar(L"FormatBar")->SetHidden(true);
  TdxBarCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Entries(form->lbBarsList), L"Main Menu,Standard,Status");
}

// At run time the form's selection holds one bar and one item; a second bar
// replaces the first, and groups are never displaced.
TEST_F(CustomizationFormTest, RunTimeSelectionKeepsOneBarAndOneItem) {
  TdxBarCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  TdxBarManager* manager = Demo->Manager();
  IdxBarDesigner* designer = manager->Designer();
  ASSERT_NE(designer, nullptr);
  TdxBarGroup* group = manager->AddGroup();
  TdxBar* standard = Demo->Bar(L"StandardBar");
  TdxBar* format = Demo->Bar(L"FormatBar");
  TdxBarItem* item = manager->Items(0);
  auto selection = [designer] {
    TList list;
    designer->GetSelection(&list);
    std::vector<void*> v;
    for (int i = 0; i < list.Count(); ++i) v.push_back(list.Items(i));
    return v;
  };
  designer->SelectComponent(group, 0);
  designer->SelectComponent(standard, 0);
  designer->SelectComponent(item, 0);
  designer->SelectComponent(format, 0);
  designer->SelectComponent(standard, 1);  // other operations are ignored
  const std::vector<void*> expected{group, item, format};
  EXPECT_EQ(selection(), expected);
  // The toolbars list follows: Format is the selected entry.
  EXPECT_EQ(form->lbBarsList->Items()->Strings(form->lbBarsList->ItemIndex()), L"Format");
  // A freed selected object leaves the selection.
  group->Free();
  EXPECT_EQ(selection(), (std::vector<void*>{item, format}));
}

// The manager's form freed while customizing: its items and bars go before
// the manager, and the open form lets go of each instead of keeping it listed.
TEST_F(CustomizationFormTest, FreeingTheFormOfTheManagerWhileOpenClosesTheForm) {
  for (const bool designing : {false, true}) {
    if (!Demo) Demo = MakeDemoForm(bmsStandard);
    Demo->SetDesigning(designing);
    TdxBarCustomizationForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->lbItems->SetItemIndex(1);
    Demo->Free();
    Demo = nullptr;
    test_support::Pump();
    EXPECT_EQ(GetActiveCustomizationForm(), nullptr);
  }
}

// Link events reach the open form: the all-commands list is refilled once the
// change is over (its links column counts them), the owner's own handlers
// still run first, and closing gives them back.
TEST_F(CustomizationFormTest, AllCommandsFollowLinksAddedRemovedAndChanged) {
  Demo->SetDesigning(true);
  TdxBarManager* manager = Demo->Manager();
  static int ownerEvents;
  ownerEvents = 0;
  struct TOwner {
    void Link(TdxBarManager*, TdxBarItemLink*) { ++ownerEvents; }
  } owner;
  const TdxBarItemLinkEvent own(&owner, &TOwner::Link);
  manager->OnItemLinkAdd = manager->OnItemLinkDelete = manager->OnItemLinkChange = own;
  TdxBarCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->CBShowCommandsWithShortCut->SetChecked(false);
  form->RefreshList(form->LAllCommands);
  TdxBarItem* item = manager->Items(0);
  TdxBar* bar = Demo->Bar(L"FormatBar");
  const int widthBefore = form->AllCommandsColumnWidth(2);
  std::vector<TdxBarItemLink*> added;
  // Ten more links make the links column of that item wider ("NN link(s)").
  for (int i = 0; i < 10; ++i) added.push_back(bar->ItemLinks()->AddItem(item));
  EXPECT_EQ(form->AllCommandsColumnWidth(2), widthBefore) << "refilled only after the change";
  test_support::Pump();
  const int widthWith = form->AllCommandsColumnWidth(2);
  EXPECT_GT(widthWith, widthBefore);
  EXPECT_EQ(ownerEvents, 10);
  // Each kind of link event, on its own, brings a refill.
  auto counter = std::make_unique<TFillCounter>(form->LAllCommands);
  const struct {
    const char* Name;
    std::function<void()> Change;
  } cases[] = {{"changed", [&] { added[0]->SetBeginGroup(!added[0]->BeginGroup()); }},
               {"removed", [&] { added.back()->Free(), added.pop_back(); }},
               {"added", [&] { added.push_back(bar->ItemLinks()->AddItem(item)); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    counter->Fills = 0;
    ownerEvents = 0;
    c.Change();
    test_support::Pump();
    EXPECT_EQ(counter->Fills, 1);
    EXPECT_GE(ownerEvents, 1);
  }
  counter.reset();
  while (added.size() > 1) added.back()->Free(), added.pop_back();
  test_support::Pump();
  EXPECT_LT(form->AllCommandsColumnWidth(2), widthWith) << "removed links counted again";
  manager->SetCustomizing(false);
  // The owner's handlers are its own again.
  ownerEvents = 0;
  added.back()->Free();
  EXPECT_EQ(ownerEvents, 1);
  EXPECT_TRUE(manager->OnItemLinkAdd == own);
  EXPECT_TRUE(manager->OnItemLinkChange == own);
}

// The groups page follows the manager's groups: added, renamed, moved and
// freed while the form is open; the owner's handler runs first and is given back.
TEST_F(CustomizationFormTest, GroupsPageFollowsTheManagersGroups) {
  Demo->SetDesigning(true);
  TdxBarManager* manager = Demo->Manager();
  static int ownerEvents;
  ownerEvents = 0;
  struct TOwner {
    void Groups(TdxBarGroup*, TcxComponentCollectionNotification) { ++ownerEvents; }
  } owner;
  const TMethod<void(TdxBarGroup*, TcxComponentCollectionNotification)> own(&owner, &TOwner::Groups);
  manager->OnGroupListChange = own;
  TdxBarGroup* files = manager->AddGroup();
  files->SetName(L"Files");
  TdxBarCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->tsGroups->TabVisible());
  EXPECT_EQ(Entries(form->lbGroups), L"Files");
  TdxBarGroup* edit = nullptr;
  const struct {
    const char* Name;
    std::function<void()> Change;
    const wchar_t* Shown;
  } cases[] = {{"added", [&] { edit = manager->AddGroup(); }, L"Files,"},
               {"renamed", [&] { edit->SetName(L"Edit"); }, L"Files,Edit"},
               {"moved", [&] { manager->MoveGroup(1, 0); }, L"Edit,Files"},
               {"freed", [&] { files->Free(); }, L"Edit"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ownerEvents = 0;
    c.Change();
    EXPECT_EQ(Entries(form->lbGroups), c.Shown);
    EXPECT_GE(ownerEvents, 1);
  }
  manager->SetCustomizing(false);
  EXPECT_TRUE(manager->OnGroupListChange == own);
  edit->Free();
}

// Every page of the form in the standard and the skin look: to look at.
// The help button does nothing at design time; at run time it fires the
// manager's event and asks the application for the manager's help context,
// when it has one.
TEST_F(CustomizationFormTest, TheHelpButtonOpensTheManagersHelpContextAtRunTime) {
  const struct {
    bool Designing;
    int Context;
    int Events;
    size_t Requests;
  } cases[] = {{false, 0, 1, 0}, {false, 42, 1, 1}, {true, 42, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Designing << " " << c.Context);
    TdxBarManager* manager = Demo->Manager();
    Demo->SetDesigning(c.Designing);
    manager->HelpContext = c.Context;
    manager->SetShowHelpButton(true);
    int events = 0;
    struct TCounter {
      int* Count;
      void Fired(TObject*) { ++*Count; }
    } counter{&events};
    manager->OnHelpButtonClick = TNotifyEvent(&counter, &TCounter::Fired);
    TdxBarCustomizationForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->BHelp->Visible());
    THelpRecorder help;
    form->BHelp->Click();
    EXPECT_EQ(events, c.Events);
    ASSERT_EQ(help.Requests().size(), c.Requests);
    if (c.Requests) {
      EXPECT_EQ(help.Requests()[0].Command, UINT(HELP_CONTEXT));
      EXPECT_EQ(help.Requests()[0].Data, ULONG_PTR(c.Context));
    }
    manager->OnHelpButtonClick = nullptr;
    manager->SetCustomizing(false);
    Demo->SetDesigning(false);
  }
}

// The all-commands columns are as wide as their widest entry as it is
// written, "&" included, so no column line crosses a caption.
TEST_F(CustomizationFormTest, AllCommandsColumnsFitTheirEntriesAsWritten) {
  Demo->SetDesigning(true);
  TdxBarCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  TListBox* list = form->LAllCommands;
  ASSERT_GT(list->Items()->Count(), 0);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, list->Font()->Handle());
  bool withMark = false;
  for (int i = 0; i < list->Items()->Count(); ++i) {
    auto* item = static_cast<TdxBarItem*>(list->Items()->Objects(i));
    const String texts[2] = {item->Name(), item->Caption()};
    for (int c = 0; c < 2; ++c) {
      SIZE size{};
      GetTextExtentPoint32W(dc, texts[c].c_str(), int(texts[c].size()), &size);
      EXPECT_GE(form->AllCommandsColumnWidth(c), size.cx) << UTF8Encode(texts[c]);
    }
    withMark = withMark || item->Caption().find(L'&') != String::npos;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  EXPECT_TRUE(withMark) << "a caption with an accelerator mark is listed";
  Demo->Manager()->SetCustomizing(false);
  Demo->SetDesigning(false);
}

// Every tab of the row shows at once in the form's fixed width: the last one
// ends inside the tab control and no scroll arrows appear.
TEST_F(CustomizationFormTest, TheTabRowNeedsNoScrolling) {
  for (const bool designing : {false, true}) {
    SCOPED_TRACE(designing ? "design time" : "run time");
    Demo->SetDesigning(designing);
    TdxBarCustomizationForm* form = Open();
    ASSERT_NE(form, nullptr);
    test_support::PumpFor(20);
    const HWND tabs = form->PageControl->Handle();
    const int count = int(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    EXPECT_EQ(count, designing ? 5 : 3);
    RECT client, last{};
    GetClientRect(tabs, &client);
    ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMRECT, WPARAM(count - 1), reinterpret_cast<LPARAM>(&last)));
    EXPECT_LE(last.right + 2, client.right);  // room for the last tab to stand out when selected
    const HWND arrows = FindWindowExW(tabs, nullptr, UPDOWN_CLASSW, nullptr);
    EXPECT_TRUE(!arrows || !IsWindowVisible(arrows));
    // Each tab still holds its caption.
    for (int i = 0; i < count; ++i) {
      RECT r{};
      SendMessageW(tabs, TCM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
      wchar_t text[64] = {};
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = 64;
      SendMessageW(tabs, TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
      HDC dc = GetDC(tabs);
      HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(tabs, WM_GETFONT, 0, 0)));
      SIZE size{};
      GetTextExtentPoint32W(dc, text, int(wcslen(text)), &size);
      SelectObject(dc, old);
      ReleaseDC(tabs, dc);
      EXPECT_GE(r.right - r.left, size.cx + 2) << i;
    }
    Demo->Manager()->SetCustomizing(false);
    Demo->SetDesigning(false);
  }
}

TEST_F(CustomizationFormTest, CaptureOfEveryPage) {
  for (const bool skin : {false, true}) {
    if (skin) {
      Demo->Manager()->LookAndFeel()->SetNativeStyle(false);
      Demo->Manager()->LookAndFeel()->SetSkinName(L"Blue");
    }
    Demo->Manager()->SetStyle(skin ? bmsUseLookAndFeel : bmsStandard);
    Demo->SetDesigning(skin);
    TdxBarCustomizationForm* form = Open();
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < form->PageControl->PageCount(); ++i) {
      if (!form->PageControl->Pages(i)->TabVisible()) continue;
      form->PageControl->SetActivePageIndex(i);
      RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
      test_support::PumpFor(50);
      const vamire_test::Capture shot = vamire_test::CaptureWindow(form->Handle());
      EXPECT_TRUE(shot.SavePng(std::wstring(L"bars_customizationform_") + (skin ? L"designskin_" : L"standard_") +
                               std::to_wstring(i) + (vamire_test::InThemedPrefix() ? L"_themed.png" : L"_plain.png")));
    }
    Demo->Manager()->SetCustomizing(false);
    Demo->SetDesigning(false);
  }
}

}  // namespace
