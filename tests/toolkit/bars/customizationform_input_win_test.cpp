// The customization form under the real pointer and keys: a command dragged
// from the commands list onto a toolbar of the demonstration form becomes a
// link there; the form's actions run their dialogs, answered with real keys;
// the wheel over a list that is not the active control; activation.
#include <functional>

#include "bars_demo_support.h"
#include "customization_test_support.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationDialogForms_win.h"
#include "dxBarCustomizationForm_win.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Served inside the manager's drag loop: once the item is being dragged, the
// pointer goes to the drop point and, a tick later, the button comes up.
TdxBarManager* GManager = nullptr;
TPoint GDropPoint;
int GStep = 0;
void CALLBACK DriveDrag(HWND, UINT, UINT_PTR, DWORD) {
  if (!GManager || !GManager->GetDraggingItem()) return;
  INPUT input{};
  input.type = INPUT_MOUSE;
  if (GStep < 4) {
    // A few moves, so the loop sees the pointer travel onto the toolbar.
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    const TPoint p{GDropPoint.X - (3 - GStep) * 10, GDropPoint.Y};
    input.mi.dx = LONG((p.X * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = LONG((p.Y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
  } else {
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  }
  ++GStep;
  if (GStep <= 5) SendInput(1, &input, sizeof(INPUT));
}

TEST(CustomizationFormInput, ACommandDraggedOntoAToolbarBecomesALink) {
  TBarsDemoForm* demo = MakeDemoForm(bmsStandard);
  ASSERT_NE(demo, nullptr);
  TdxBarManager* manager = demo->Manager();
  manager->SetCustomizing(true);
  auto* form = static_cast<TdxBarCustomizationForm*>(GetActiveCustomizationForm());
  ASSERT_NE(form, nullptr);
  // Beside the demonstration form, in front.
  form->SetBounds(demo->Left() + demo->Width() + 10, demo->Top(), form->Width(), form->Height());
  form->PageControl->SetActivePage(form->tsItems);
  SetForegroundWindow(form->Handle());
  pointer_test::WaitFor([form] { return GetForegroundWindow() == form->Handle(); });
  test_support::PumpFor(100);

  TListBox* list = form->lbItems;
  int entry = -1;
  for (int i = 0; i < list->Items()->Count() && entry < 0; ++i)
    if (static_cast<TdxBarItem*>(list->Items()->Objects(i))->Name() == L"ExitButton") entry = i;
  ASSERT_GE(entry, 0);
  list->SetTopIndex(entry);
  test_support::PumpFor(50);
  TdxBar* bar = demo->Bar(L"FormatBar");
  const int links = bar->ItemLinks()->Count();
  GDropPoint = LinkCentreOnScreen(demo->Toolbar(L"FormatBar"), bar->ItemLinks()->Links(0));
  const TRect r = list->ItemRect(entry);
  const TPoint from = list->ClientToScreen(TPoint{r.Left + 40, (r.Top + r.Bottom) / 2});
  pointer_test::MoveTo(from);
  GManager = manager;
  GStep = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, &DriveDrag);
  // The press and a move past the drag rectangle go in together: the drag
  // detection takes both from the queue.
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  const TPoint away{from.X - 20, from.Y};
  input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input[1].mi.dx = LONG((away.X * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
  input[1].mi.dy = LONG((away.Y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
  SendInput(2, input, sizeof(INPUT));
  const DWORD start = GetTickCount();
  while (GStep < 6 && GetTickCount() - start < 4000) {
    test_support::PumpFor(20);
    if (GStep >= 5) ++GStep;
  }
  KillTimer(nullptr, timer);
  GManager = nullptr;
  if (GetAsyncKeyState(VK_LBUTTON) < 0) pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  test_support::PumpFor(100);
  EXPECT_EQ(manager->GetDraggingItem(), nullptr);
  ASSERT_EQ(bar->ItemLinks()->Count(), links + 1);
  bool found = false;
  for (int i = 0; i < bar->ItemLinks()->Count(); ++i)
    found = found || bar->ItemLinks()->Links(i)->Item()->Name() == L"ExitButton";
  EXPECT_TRUE(found);
  manager->SetCustomizing(false);
  pointer_test::MoveTo(TPoint{5, 5});
  demo->Free();
}

// The demonstration form with its customization form open beside it, in front.
class CustomizationFormFlows : public testing::Test {
 protected:
  void Open(bool ADesigning) {
    Demo = MakeDemoForm(bmsStandard);
    ASSERT_NE(Demo, nullptr);
    Demo->SetDesigning(ADesigning);
    for (int i = 0; i < MakeItemsOnOpen; ++i) {
      auto* item = new TdxBarButton(Demo);
      item->SetBarManager(Demo->Manager());
      item->SetCaption(L"Extra " + IntToStr(i));
    }
    if (SecondCategoryOnOpen > 0) {
      const int second = Demo->Manager()->Categories()->Add(L"Second");
      for (int i = 0; i < SecondCategoryOnOpen; ++i) {
        auto* item = new TdxBarButton(Demo);
        item->SetBarManager(Demo->Manager());
        item->SetCaption(L"Second " + IntToStr(i));
        item->SetCategory(second);
      }
    }
    Demo->Manager()->SetCustomizing(true);
    Form = static_cast<TdxBarCustomizationForm*>(GetActiveCustomizationForm());
    ASSERT_NE(Form, nullptr);
    Form->SetBounds(Demo->Left() + Demo->Width() + 10, Demo->Top(), Form->Width(), Form->Height());
    SetForegroundWindow(Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(50);
  }
  void TearDown() override {
    if (!Demo) return;
    Demo->Manager()->SetCustomizing(false);
    Demo->Free();
  }
  static String Entries(TListBox* List) {
    String s;
    for (int i = 0; i < List->Items()->Count(); ++i) s += (i ? L"," : L"") + List->Items()->Strings(i);
    return s;
  }
  static String Selected(TListBox* List) {
    const int i = List->ItemIndex();
    return i >= 0 && i < List->Items()->Count() ? List->Items()->Strings(i) : String(L"(none)");
  }
  TBarsDemoForm* Demo = nullptr;
  TdxBarCustomizationForm* Form = nullptr;
  int MakeItemsOnOpen = 0;       // more commands in the first category
  int SecondCategoryOnOpen = 0;  // commands of a second category
};

// A real click on another category fills the commands list with its
// commands, and the list is drawn whole by the paints that follow: its frame
// and scroll bar with the new entries, back and forth.
TEST_F(CustomizationFormFlows, AClickOnACategoryShowsItsCommandsDrawnWhole) {
  MakeItemsOnOpen = 40;
  SecondCategoryOnOpen = 3;
  Open(false);
  TdxBarManager* manager = Demo->Manager();
  Form->PageControl->SetActivePage(Form->tsItems);
  test_support::PumpFor(50);
  TListBox* categories = Form->lbCategories;
  TListBox* commands = Form->lbItems;
  ASSERT_EQ(categories->Items()->Count(), 2);
  for (const int category : {1, 0}) {
    SCOPED_TRACE(category);
    const TRect r = categories->ItemRect(category);
    pointer_test::MoveTo(categories->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
    pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
    TList shown;
    manager->GetShownItemsOfCategory(manager->VisibleCategoryIndex(category), &shown);
    pointer_test::WaitFor([&] { return commands->Items()->Count() == shown.Count(); });
    test_support::PumpFor(100);
    ASSERT_EQ(commands->Items()->Count(), shown.Count());
    for (int i = 0; i < shown.Count(); ++i) EXPECT_EQ(commands->Items()->Objects(i), shown.Items(i)) << i;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    const bool bar = GetScrollInfo(commands->Handle(), SB_VERT, &info) && int(info.nPage) <= info.nMax;
    EXPECT_EQ(bar, shown.Count() > commands->ClientHeight() / commands->ItemHeight()) << "the scroll bar follows the entries";
    const vamire_test::Capture shot = vamire_test::CaptureWindow(Form->Handle());
    EXPECT_TRUE(shot.SavePng(L"bars_customizationform_category_" + std::to_wstring(category) +
                             (vamire_test::InThemedPrefix() ? L"_themed.png" : L"_plain.png")));
  }
  pointer_test::MoveTo(TPoint{5, 5});
}

// New and Rename from the toolbar actions: the name typed into the dialog
// shows in the toolbars list; Escape leaves everything as it was.
TEST_F(CustomizationFormFlows, NewAndRenameToolbarShowTheTypedNameInTheList) {
  Open(false);
  TListBox* list = Form->lbBarsList;
  const String before = Entries(list);
  const struct {
    const char* Name;
    TAction* TdxBarCustomizationForm::*Action;
    std::initializer_list<WORD> Keys;
    const wchar_t* Added;
  } cases[] = {{"new, cancelled", &TdxBarCustomizationForm::aNewToolBar, {VK_ESCAPE}, L""},
               {"new", &TdxBarCustomizationForm::aNewToolBar, {VK_END, '7', VK_RETURN}, L",Custom 17"},
               {"rename, cancelled", &TdxBarCustomizationForm::aRenameToolBar, {VK_END, 'X', VK_ESCAPE}, L",Custom 17"},
               {"rename", &TdxBarCustomizationForm::aRenameToolBar, {VK_END, 'X', VK_RETURN}, L",Custom 17x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TAction* action = Form->*c.Action;
    if (action == Form->aRenameToolBar) {
      list->SetItemIndex(list->Items()->Count() - 1);
      Form->UpdateToolbarActions();
    }
    ASSERT_TRUE(action->Enabled());
    const std::vector<WORD> keys(c.Keys);
    TModalDriver driver(L"TdxBarNameEd", {[&keys](HWND) {
                          for (WORD key : keys) test_support::SendKeys({key});
                        }});
    action->Execute();
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(Entries(list), before + c.Added);
  }
  EXPECT_NE(Demo->Manager()->FindBarByCaption(L"Custom 17x"), nullptr);
}

// Add, Insert and Rename of the categories pop-up: the dialog's name lands in
// the manager's categories and the list at the place the mode says, selected.
TEST_F(CustomizationFormFlows, CategoryAddInsertRenameTakeTheDialogsName) {
  Open(false);
  TListBox* list = Form->lbCategories;
  TStrings* categories = Demo->Manager()->Categories();
  const struct {
    const char* Name;
    TdxBarButton* TdxBarCustomizationForm::*Button;
    int SelectedFirst;
    std::initializer_list<WORD> Keys;
    const wchar_t *Listed, *Chosen;
  } cases[] = {{"add", &TdxBarCustomizationForm::CategoriesAdd, 0, {'T', VK_RETURN}, L"Default,t", L"t"},
               {"add, cancelled", &TdxBarCustomizationForm::CategoriesAdd, 0, {'Q', VK_ESCAPE}, L"Default,t", L"Default"},
               {"insert", &TdxBarCustomizationForm::CategoriesInsert, 1, {'I', VK_RETURN}, L"Default,i,t", L"i"},
               {"rename", &TdxBarCustomizationForm::CategoriesRename, 0, {VK_END, 'X', VK_RETURN}, L"Defaultx,i,t",
                L"Defaultx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    list->SetItemIndex(c.SelectedFirst);
    const std::vector<WORD> keys(c.Keys);
    TModalDriver driver(L"TdxBarNameEd", {[&keys](HWND) {
                          for (WORD key : keys) test_support::SendKeys({key});
                        }});
    (Form->*c.Button)->Click();
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(Entries(list), c.Listed);
    String names;
    for (int n = 0; n < categories->Count(); ++n) names += (n ? L"," : L"") + categories->Strings(n);
    EXPECT_EQ(names, c.Listed);
    EXPECT_EQ(Selected(list), c.Chosen);
  }
}

// Add Item: the dialog's new item joins the selected category, shows in the
// commands list and is the selected command there.
TEST_F(CustomizationFormFlows, AddItemShowsTheNewCommandSelected) {
  Open(false);
  Form->PageControl->SetActivePage(Form->tsItems);
  TdxBarManager* manager = Demo->Manager();
  const int items = manager->ItemCount(), listed = Form->lbItems->Items()->Count();
  String name;
  TModalDriver driver(L"TdxBarItemAddEditor", {[&name](HWND w) {
                        auto* d = FormOf<TdxBarItemAddEditor>(w);
                        name = d->Edit1->Text();
                        d->Edit2->SetFocus();
                        test_support::SendKeys({VK_END, 'Z', VK_RETURN});
                      }});
  Form->aAddItem->Update();
  ASSERT_TRUE(Form->aAddItem->Enabled());
  Form->aAddItem->Execute();
  test_support::Pump();
  ASSERT_EQ(manager->ItemCount(), items + 1);
  TdxBarItem* item = manager->FindItemByName(name);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Caption(), String(L"New Itemz"));
  EXPECT_EQ(item->Category(), 0);
  EXPECT_EQ(Form->lbItems->Items()->Count(), listed + 1);
  EXPECT_EQ(Selected(Form->lbItems), L"New Itemz");
  EXPECT_EQ(GetFocus(), Form->lbItems->Handle());
}

// Add Group Items: the rows chosen in the dialog join the selected group and
// show, selected, in the group-items list.
TEST_F(CustomizationFormFlows, AddGroupItemsShowsTheChosenEntriesInTheGroup) {
  Open(true);
  TdxBarManager* manager = Demo->Manager();
  TdxBarGroup* group = manager->AddGroup();
  group->SetName(L"Clipboard");
  Form->PageControl->SetActivePage(Form->tsGroups);
  ASSERT_EQ(Form->lbGroups->Items()->Count(), 1);
  Form->lbGroups->SetSelected(0, true);
  Form->lbGroups->Perform(CXM_CUSTOMIZELISTACTIONS, 0, 0);
  ASSERT_TRUE(Form->aAddGroupItem->Enabled());
  std::vector<TObject*> chosen;
  TModalDriver driver(L"TfrmAddGroupItems", {[&chosen](HWND w) {
                        TListBox* rows = FormOf<TfrmAddGroupItems>(w)->lbGroupItems;
                        // Two items of the first category (row 0 is its header).
                        for (int i : {1, 3}) {
                          rows->SetSelected(i, true);
                          chosen.push_back(rows->Items()->Objects(i));
                        }
                        FormOf<TfrmAddGroupItems>(w)->btnOk->SetFocus();
                        test_support::SendKeys({VK_RETURN});
                      }});
  Form->aAddGroupItem->Execute();
  ASSERT_EQ(chosen.size(), 2u);
  ASSERT_EQ(group->ItemCount(), 2);
  EXPECT_EQ(group->Items(0), chosen[0]);
  EXPECT_EQ(group->Items(1), chosen[1]);
  TListBox* entries = Form->lbGroupItems;
  ASSERT_EQ(entries->Items()->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(entries->Items()->Objects(i), chosen[size_t(i)]);
    EXPECT_TRUE(entries->Selected(i)) << i;
  }
}

// A real wheel turn over the commands list while the categories list is the
// active control scrolls the commands list by the system's wheel lines, up
// for a forward turn and down for a backward one; the active list stays put.
TEST_F(CustomizationFormFlows, TheWheelOverAnInactiveListScrollsThatList) {
  MakeItemsOnOpen = 40;
  Open(false);
  Form->PageControl->SetActivePage(Form->tsItems);
  TListBox* commands = Form->lbItems;
  TListBox* categories = Form->lbCategories;
  categories->SetFocus();
  test_support::PumpFor(50);
  ASSERT_EQ(Form->ActiveControl(), categories);
  UINT lines = 0;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  ASSERT_GT(lines, 0u);
  commands->SetTopIndex(int(lines) + 1);
  const TRect r = commands->ClientRect();
  pointer_test::MoveTo(commands->ClientToScreen(TPoint{r.Right / 2, r.Bottom / 2}));
  const struct {
    const char* Name;
    int Delta, Top;
  } cases[] = {{"backward", -WHEEL_DELTA, 2 * int(lines) + 1}, {"forward", WHEEL_DELTA, int(lines) + 1},
               {"forward again", WHEEL_DELTA, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = DWORD(c.Delta);
    SendInput(1, &input, sizeof(INPUT));
    pointer_test::WaitFor([&] { return commands->TopIndex() == c.Top; });
    EXPECT_EQ(commands->TopIndex(), c.Top);
    EXPECT_EQ(categories->TopIndex(), 0);
    EXPECT_EQ(Form->ActiveControl(), categories);
  }
  pointer_test::MoveTo(TPoint{5, 5});
}

// While the form is the active window its owner keeps an active caption: the
// owner's last non-client activation after the form came to the front is "active".
TEST_F(CustomizationFormFlows, ActivatingTheFormKeepsTheOwnersCaptionActive) {
  Open(false);
  static std::vector<WPARAM> ncActivations;
  static TWndMethod previous;
  previous = Demo->WindowProc();
  struct TWatch {
    void Proc(TMessage& M) {
      if (M.Msg == WM_NCACTIVATE) ncActivations.push_back(M.WParam);
      previous(M);
    }
  } watch;
  Demo->SetWindowProc(TWndMethod(&watch, &TWatch::Proc));
  for (HWND front : {Demo->Handle(), Form->Handle(), Demo->Handle(), Form->Handle()}) {
    ncActivations.clear();
    SetForegroundWindow(front);
    pointer_test::WaitFor([front] { return GetForegroundWindow() == front; });
    test_support::PumpFor(50);
    ASSERT_EQ(GetForegroundWindow(), front);
    if (front == Form->Handle()) {
      ASSERT_FALSE(ncActivations.empty());
      EXPECT_TRUE(ncActivations.back()) << "the owner's caption after the form came to the front";
    }
  }
  Demo->SetWindowProc(previous);
}

}  // namespace
