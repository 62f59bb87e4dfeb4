// The customization form's list helpers on real list boxes: filling, the list
// messages, erasing below the last entry (pixels), the check area under a real
// double click, the keys of each list at run and design time, and a drag out
// of the commands list handing over to the manager's drag loop.
#include <map>

#include "bars_test_support.h"
#include "cxMessages.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationLists_win.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// The form's side of the lists: records what the helpers ask for.
class TRecordingOwner : public IdxBarCustomizationListOwner {
 public:
  TdxBarManager* Manager = nullptr;
  std::vector<TdxBarCustomizationListAction> Actions;
  std::map<TdxBar*, int> Toggles;
  int Pushes = 0, Synchronizations = 0, ToolbarUpdates = 0, CommandUpdates = 0, Refills = 0, Popups = 0;

  TdxBarManager* CustomizedBarManager() override { return Manager; }
  TdxBarCustomizationFormPainterClass CustomizationPainterClass() override {
    return dxBarCustomizationFormPainterClass(Manager);
  }
  void ExecuteListAction(TdxBarCustomizationListAction AAction) override { Actions.push_back(AAction); }
  void ToggleBarVisible(TdxBar* ABar) override { ++Toggles[ABar]; }
  void PushListSelection(TCustomListBox*) override { ++Pushes; }
  void SynchronizeListSelection(TCustomListBox*) override { ++Synchronizations; }
  void UpdateToolbarActions() override { ++ToolbarUpdates; }
  void UpdateCommandActions() override { ++CommandUpdates; }
  void RefillCommandsList() override { ++Refills; }
  void ShowCategoriesPopup(const TPoint&) override { ++Popups; }
  void ShowCommandsPopup(const TPoint&) override { ++Popups; }
};

class CustomizationListsTest : public testing::Test {
 protected:
  void SetUp() override {
    ManagerForm = MakeForm();
    Manager = new TdxBarManager(ManagerForm);
    Owner.Manager = Manager;
    for (const wchar_t* caption : {L"Standard", L"Hidden", L"Formatting"}) {
      TdxBar* bar = Manager->Bars()->Add();
      bar->SetCaption(caption);
      Bars.push_back(bar);
    }
    Bars[1]->SetHidden(true);
    Manager->Categories()->Add(L"Edit");
    for (const wchar_t* caption : {L"New", L"Open", L"Save"}) {
      auto* item = new TdxBarButton(ManagerForm);
      item->SetBarManager(Manager);
      item->SetCaption(caption);
      item->SetCategory(0);
      Items.push_back(item);
    }
    Form = MakeForm();
    BarList = MakeList(10);
    CategoryList = MakeList(150);
    CommandList = MakeList(290);
  }
  void TearDown() override {
    delete BarHelper;
    delete CategoryHelper;
    delete CommandHelper;
    Form->Free();
    ManagerForm->Free();
  }
  TListBox* MakeList(int Left) {
    auto* list = new TListBox(Form);
    list->SetParent(Form);
    list->SetBounds(Left, 10, 130, 200);
    return list;
  }
  // The helpers, made after the design flag is set, and the lists filled.
  void MakeHelpers(bool Designing) {
    ManagerForm->SetDesigning(Designing);
    BarHelper = new TdxBarCustomizationFormBarListHelper(&Owner, BarList);
    CategoryHelper = new TdxBarCustomizationFormCategoryListHelper(&Owner, CategoryList);
    CommandHelper = new TdxBarCustomizationFormItemsListHelper(&Owner, CommandList, CategoryList);
    for (TListBox* list : {BarList, CategoryList, CommandList}) list->Perform(CXM_CUSTOMIZELISTFILL, 0, 0);
  }
  void ShowInFront() {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(50);
  }
  TPoint ScreenPointOf(TListBox* List, int Index, int DX) {
    const TRect r = List->ItemRect(Index);
    POINT p{r.Left + DX, (r.Top + r.Bottom) / 2};
    ClientToScreen(List->Handle(), &p);
    return TPoint{p.x, p.y};
  }

  THostForm* ManagerForm = nullptr;
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TRecordingOwner Owner;
  std::vector<TdxBar*> Bars;
  std::vector<TdxBarItem*> Items;
  TListBox *BarList = nullptr, *CategoryList = nullptr, *CommandList = nullptr;
  TdxBarCustomizationFormBarListHelper* BarHelper = nullptr;
  TdxBarCustomizationFormCategoryListHelper* CategoryHelper = nullptr;
  TdxBarCustomizationFormItemsListHelper* CommandHelper = nullptr;


 public:
  // What the form's commands list does: the item draws its entry, then the painter's focus.
  void DrawCommand(TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
    auto* item = static_cast<TdxBarItem*>(CommandList->Items()->Objects(Index));
    item->DrawCustomizingEntry(CommandList->Canvas(), Rect, State.Contains(odSelected));
    if (State.Contains(odFocused)) Owner.CustomizationPainterClass()->DrawEntryFocus(CommandList->Canvas(), Rect, item);
  }
};

String Entries(TListBox* List) {
  String s;
  for (int i = 0; i < List->Items()->Count(); ++i) s += (i ? L"," : L"") + List->Items()->Strings(i);
  return s;
}

TEST_F(CustomizationListsTest, FillingAtRunAndDesignTime) {
  for (const bool designing : {false, true}) {
    SCOPED_TRACE(designing ? "design time" : "run time");
    MakeHelpers(designing);
    EXPECT_EQ(Entries(BarList), designing ? L"Standard,Hidden,Formatting" : L"Standard,Formatting");
    EXPECT_EQ(BarList->MultiSelect(), designing);
    EXPECT_EQ(CommandList->MultiSelect(), designing);
    EXPECT_EQ(Entries(CategoryList), L"Default,Edit");
    EXPECT_EQ(CategoryList->ItemIndex(), 0);
    EXPECT_EQ(Entries(CommandList), L"New,Open,Save");
    EXPECT_EQ(CommandList->ItemHeight(), 22);
    // With an object only its entry's text is written again.
    Bars[2]->SetCaption(L"Format");
    const int last = BarList->Items()->Count() - 1;
    BarList->Perform(CXM_CUSTOMIZELISTFILL, WPARAM(last), LPARAM(Bars[2]));
    EXPECT_EQ(BarList->Items()->Strings(last), L"Format");
    Bars[2]->SetCaption(L"Formatting");
    delete BarHelper;
    delete CategoryHelper;
    delete CommandHelper;
    BarHelper = nullptr, CategoryHelper = nullptr, CommandHelper = nullptr;
  }
}

TEST_F(CustomizationListsTest, ListMessagesReachTheForm) {
  MakeHelpers(false);
  const TWndMethod helperProc = CommandList->WindowProc();
  struct {
    TListBox* List;
    UINT Msg;
    int Synchronizations, ToolbarUpdates, CommandUpdates;
  } cases[] = {
      {BarList, CXM_CUSTOMIZELISTSELECT, 1, 0, 0},  {BarList, CXM_CUSTOMIZELISTACTIONS, 0, 1, 0},
      {CategoryList, CXM_CUSTOMIZELISTACTIONS, 0, 0, 0}, {CommandList, CXM_CUSTOMIZELISTACTIONS, 0, 0, 1},
      {CommandList, CXM_CUSTOMIZELISTSELECT, 1, 0, 0},
  };
  for (const auto& c : cases) {
    Owner.Synchronizations = Owner.ToolbarUpdates = Owner.CommandUpdates = 0;
    c.List->Perform(c.Msg, 0, 0);
    EXPECT_EQ(Owner.Synchronizations, c.Synchronizations) << c.Msg;
    EXPECT_EQ(Owner.ToolbarUpdates, c.ToolbarUpdates) << c.Msg;
    EXPECT_EQ(Owner.CommandUpdates, c.CommandUpdates) << c.Msg;
  }
  // Freeing a helper gives the list its own procedure back.
  delete CommandHelper;
  CommandHelper = nullptr;
  EXPECT_FALSE(CommandList->WindowProc() == helperProc);
  CommandList->Perform(CXM_CUSTOMIZELISTACTIONS, 0, 0);
  EXPECT_EQ(Owner.CommandUpdates, 0);
}

// Erasing fills only from the last entry's bottom down, so drawn entries never flicker.
TEST_F(CustomizationListsTest, ErasingPaintsOnlyBelowTheLastEntry) {
  MakeHelpers(false);
  CommandList->SetColor(TColor(0x0000FF));
  struct {
    int Entries;
    int FirstErased;  // -1: nothing
  } cases[] = {{3, 66}, {0, 0}, {9, -1}};
  for (const auto& c : cases) {
    CommandList->Items()->Clear();
    for (int i = 0; i < c.Entries; ++i) CommandList->Items()->AddObject(L"Entry", Items[0]);
    RECT client{};
    GetClientRect(CommandList->Handle(), &client);
    TSurface s(client.right, client.bottom);
    EXPECT_EQ(CommandList->Perform(WM_ERASEBKGND, WPARAM(s.DC()), 0), 1);
    int first = -1;
    for (int y = 0; y < s.Height() && first < 0; ++y)
      if (s.Pixel(client.right / 2, y) == 0xFF0000) first = y;
    EXPECT_EQ(first, c.FirstErased) << c.Entries << " entries";
    if (first >= 0) {
      EXPECT_EQ(s.Pixel(client.right / 2, s.Height() - 1), 0xFF0000u);
    }
  }
}

// A real double click: on the check area the press toggles and the double
// click does not; beside it only the double click toggles.
TEST_F(CustomizationListsTest, DoubleClickTogglesOnce) {
  MakeHelpers(false);
  ShowInFront();
  struct {
    const char* Name;
    int Index, DX, Clicks, Toggles;
  } cases[] = {{"check area", 0, 4, 2, 1}, {"caption", 1, 60, 2, 1}, {"caption, one click", 0, 60, 1, 0},
               {"check area, one click", 1, 4, 1, 1}};
  for (const auto& c : cases) {
    Owner.Toggles.clear();
    pointer_test::MoveTo(ScreenPointOf(BarList, c.Index, c.DX));
    for (int i = 0; i < c.Clicks; ++i) {
      pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
      pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
    }
    test_support::PumpFor(GetDoubleClickTime() + 50);
    TdxBar* bar = static_cast<TdxBar*>(BarList->Items()->Objects(c.Index));
    const int expected = c.Toggles;
    int total = 0;
    for (const auto& [toggled, count] : Owner.Toggles) total += count;
    EXPECT_EQ(total, expected) << c.Name;
    if (expected) {
      EXPECT_EQ(Owner.Toggles[bar], 1) << c.Name;
    }
  }
}

// The keys each list maps to the form's actions, at run time and (through the
// design flag) at design time; Ctrl+Up and Ctrl+Down are consumed.
TEST_F(CustomizationListsTest, Keys) {
  struct {
    const char* Name;
    bool Designing;
    int List;  // 0 toolbars, 1 categories, 2 commands
    std::initializer_list<WORD> Keys;
    std::vector<TdxBarCustomizationListAction> Actions;
  } cases[] = {
      {"toolbars Insert", false, 0, {VK_INSERT}, {dxclaNewToolBar}},
      {"toolbars Delete", false, 0, {VK_DELETE}, {dxclaDeleteToolBar}},
      {"toolbars Ctrl+Insert", false, 0, {VK_CONTROL, VK_INSERT}, {}},
      {"categories Insert, run time", false, 1, {VK_INSERT}, {}},
      {"categories Insert", true, 1, {VK_INSERT}, {dxclaInsertCategory}},
      {"categories Delete", true, 1, {VK_DELETE}, {dxclaDeleteCategory}},
      {"commands Insert, run time", false, 2, {VK_INSERT}, {}},
      {"commands Ctrl+Up, run time", false, 2, {VK_CONTROL, VK_UP}, {}},
      {"commands Insert", true, 2, {VK_INSERT}, {dxclaAddItem}},
      {"commands Delete", true, 2, {VK_DELETE}, {dxclaDeleteItem}},
      {"commands Ctrl+Up", true, 2, {VK_CONTROL, VK_UP}, {dxclaMoveUpItem}},
      {"commands Ctrl+Down", true, 2, {VK_CONTROL, VK_DOWN}, {dxclaMoveDownItem}},
      {"commands Shift+Ctrl+Up", true, 2, {VK_SHIFT, VK_CONTROL, VK_UP}, {}},
  };
  ShowInFront();
  bool designing = false;
  MakeHelpers(designing);
  for (const auto& c : cases) {
    if (c.Designing != designing) {
      delete BarHelper;
      delete CategoryHelper;
      delete CommandHelper;
      designing = c.Designing;
      MakeHelpers(designing);
    }
    TListBox* list = c.List == 0 ? BarList : c.List == 1 ? CategoryList : CommandList;
    list->SetFocus();
    list->SetItemIndex(1);
    Owner.Actions.clear();
    test_support::TypeHandled(c.Keys);
    EXPECT_EQ(Owner.Actions, c.Actions) << c.Name;
    if (!c.Actions.empty() && c.List == 2) {
      EXPECT_EQ(list->ItemIndex(), 1) << c.Name << ": the key is consumed";
    }
  }
}

TEST_F(CustomizationListsTest, SpaceTogglesTheFocusedToolbar) {
  MakeHelpers(false);
  ShowInFront();
  BarList->SetFocus();
  BarList->SetItemIndex(1);
  test_support::TypeHandled({VK_SPACE});
  ASSERT_EQ(Owner.Toggles.size(), 1u);
  EXPECT_EQ(Owner.Toggles.begin()->first, Bars[2]);
  EXPECT_EQ(Owner.Toggles.begin()->second, 1);
}

// A press on a command that leaves the drag rectangle hands the item to the
// manager's drag loop; a timer (served by that loop) notes the item and ends
// the drag with Escape.
TdxBarManager* GDragManager = nullptr;
TdxBarItem* GDraggedSeen = nullptr;
void CALLBACK WatchDrag(HWND, UINT, UINT_PTR, DWORD) {
  if (!GDragManager || GDraggedSeen || !GDragManager->GetDraggingItem()) return;
  GDraggedSeen = GDragManager->GetDraggingItem();
  INPUT keys[2]{};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

TEST_F(CustomizationListsTest, DragStartHandsOverToTheDragLoop) {
  MakeHelpers(false);
  ShowInFront();
  GDragManager = Manager;
  GDraggedSeen = nullptr;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, &WatchDrag);
  const TPoint from = ScreenPointOf(CommandList, 1, 40);
  pointer_test::MoveTo(from);
  // The press and a move past the drag rectangle go in together: the drag
  // detection takes both from the queue.
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  const TPoint to{from.X + 30, from.Y + 30};
  input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input[1].mi.dx = LONG((to.X * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
  input[1].mi.dy = LONG((to.Y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
  SendInput(2, input, sizeof(INPUT));
  const DWORD start = GetTickCount();
  while (!GDraggedSeen && GetTickCount() - start < 3000) test_support::PumpFor(10);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  KillTimer(nullptr, timer);
  GDragManager = nullptr;
  EXPECT_EQ(GDraggedSeen, Items[1]);
  EXPECT_EQ(Manager->GetDraggingItem(), nullptr);
  EXPECT_EQ(CommandList->ItemIndex(), 1);
  EXPECT_GE(Owner.Pushes, 1);
  // The list no longer follows the pointer as if its button were held.
  pointer_test::MoveTo(ScreenPointOf(CommandList, 2, 40));
  pointer_test::MoveTo(ScreenPointOf(CommandList, 0, 40));
  EXPECT_EQ(CommandList->ItemIndex(), 1);
}

// A plain click on a command selects it and leaves no tracking behind.
TEST_F(CustomizationListsTest, ClickOnACommandSelectsIt) {
  MakeHelpers(false);
  ShowInFront();
  pointer_test::MoveTo(ScreenPointOf(CommandList, 2, 40));
  // Press and release go in together: the drag detection waits for the release.
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
  test_support::PumpFor(200);
  EXPECT_EQ(CommandList->ItemIndex(), 2);
  EXPECT_EQ(Manager->GetDraggingItem(), nullptr);
  pointer_test::MoveTo(ScreenPointOf(CommandList, 0, 40));
  EXPECT_EQ(CommandList->ItemIndex(), 2);
  EXPECT_GE(Owner.Pushes, 1);
}

// At design time a category dragged down the list moves with the cursor, in
// the manager's categories and in the list; the list drags by hand again after.
TEST_F(CustomizationListsTest, CategoryDraggedAtDesignTimeMoves) {
  Manager->Categories()->Add(L"View");
  MakeHelpers(true);
  ShowInFront();
  ASSERT_EQ(Entries(CategoryList), L"Default,Edit,View");
  pointer_test::MoveTo(ScreenPointOf(CategoryList, 0, 30));
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  pointer_test::MoveTo(ScreenPointOf(CategoryList, 0, 45));
  pointer_test::MoveTo(ScreenPointOf(CategoryList, 1, 40));
  pointer_test::MoveTo(ScreenPointOf(CategoryList, 2, 40));
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Entries(CategoryList), L"Edit,View,Default");
  EXPECT_EQ(Manager->Categories()->Strings(2), L"Default");
  EXPECT_EQ(CategoryList->ItemIndex(), 2);
  EXPECT_EQ(CategoryList->DragMode(), dmManual);
}

// The toolbars list with its check boxes and the commands list with entries
// drawn by the items, as the form draws them, in every look: to look at.
TEST_F(CustomizationListsTest, CaptureOfTheListsInEveryLook) {
  Bars[0]->SetDockingStyle(dsTop);
  Bars[0]->SetVisible(true);
  Bars[2]->SetAllowClose(false);
  MakeHelpers(true);
  static_cast<TdxBarButton*>(Items[2])->SetButtonStyle(bsDropDown);
  CommandList->OnDrawItem = TDrawItemEvent(static_cast<CustomizationListsTest*>(this), &CustomizationListsTest::DrawCommand);
  CategoryList->SetVisible(false);
  BarList->SetBounds(10, 10, 130, 80);
  CommandList->SetBounds(150, 10, 170, 80);
  Form->SetClientWidth(330);
  Form->SetClientHeight(100);
  ShowInFront();
  const struct {
    const wchar_t* Name;
    TdxBarManagerStyle Style;
  } looks[] = {{L"standard", bmsStandard}, {L"flat", bmsFlat}, {L"office11", bmsOffice11}, {L"xp", bmsXP}};
  for (const auto& look : looks) {
    Manager->SetStyle(look.Style);
    CommandList->SetColor(Owner.CustomizationPainterClass()->GetListColor());
    CommandList->SetFocus();
    CommandList->SetItemIndex(0);
    CommandList->SetSelected(0, true);
    CommandList->SetSelected(2, true);
    RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    test_support::PumpFor(50);
    const vamire_test::Capture shot = vamire_test::CaptureClient(Form->Handle());
    EXPECT_TRUE(shot.SavePng(std::wstring(L"bars_customization_lists_") + look.Name +
                             (vamire_test::InThemedPrefix() ? L"_themed.png" : L"_plain.png")));
  }
}

}  // namespace
