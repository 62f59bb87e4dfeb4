// Lists and recent items under the real pointer and keys: a list item shows
// its lines as they are at each opening and a click on a line counts on the
// link that shows the list; the pointer selects nothing while customizing, on
// a hidden bar or when a move reaches a bar it is not over; an accelerator of
// a row the recent limit hides shows the row first; the keyboard taking a
// toolbar lets the hot bar go and ends the form's mode.
#include <functional>

#include "docking_test_support.h"
#include "dxBarButtons_win.h"
#include "dxBarEdit_win.h"
#include "dxBarSubMenu_win.h"
#include "support/RealKeys.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

struct TCounter {
  int Clicks = 0;
  void Click(TObject*) { ++Clicks; }
};

// A form with a main menu (File: New, Open, Recent with Plan, Exit) docked on
// top and a manager in the look a test asks for.
class BarListsTest : public testing::Test, public TDockFixture {
 protected:
  void SetUp() override {
    Form->SetBounds(80, 80, 520, 320);
    Menu = Manager->Bars()->Add();
    Menu->SetIsMainMenu(true);
    File = AddSub(Menu->ItemLinks(), L"&File");
    New = AddButton(File->ItemLinks(), L"&New");
    Open = AddButton(File->ItemLinks(), L"&Open");
    Recent = AddSub(File->ItemLinks(), L"&Recent");
    AddButton(Recent->ItemLinks(), L"Plan");
    Exit = AddButton(File->ItemLinks(), L"E&xit");
    Show(Menu, dsTop);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    WaitUntil([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(50);
  }
  void TearDown() override {
    MoveTo(TPoint{5, 5});
    if (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
    test_support::PumpFor(30);
  }
  TdxBarSubItem* AddSub(TdxBarItemLinks* ALinks, const String& ACaption) {
    auto* item = new TdxBarSubItem(Form);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    ALinks->AddItem(item);
    return item;
  }
  TdxBarButton* AddButton(TdxBarItemLinks* ALinks, const String& ACaption) {
    auto* item = new TdxBarButton(Form);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    item->SetOnClick(TNotifyEvent(&Counter, &TCounter::Click));
    ALinks->AddItem(item);
    return item;
  }
  TdxBarControl* MenuBar() { return static_cast<TdxBarControl*>(Menu->GetBarControl()); }
  static TPoint Centre(TCustomdxBarControl* ABar, TdxBarItemLink* ALink) {
    const TRect r = ALink->ItemRect();
    return ABar->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  static TdxBarSubMenuControl* MenuOf(TCustomdxBarSubItem* AItem) {
    return dynamic_cast<TdxBarSubMenuControl*>(AItem->ItemLinks()->BarControl());
  }
  static void Click(const TPoint& P) {
    MoveTo(P);
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    MouseInput(MOUSEEVENTF_LEFTUP);
  }
  // Clicks a link of a bar and waits for the menu of the sub-item it shows.
  TdxBarSubMenuControl* Drop(TCustomdxBarControl* ABar, TdxBarItemLink* ALink) {
    auto* sub = static_cast<TCustomdxBarSubItem*>(ALink->Item());
    Click(Centre(ABar, ALink));
    WaitUntil([sub] { return MenuOf(sub) && IsWindowVisible(MenuOf(sub)->Handle()); });
    test_support::PumpFor(150);  // the opening animation ends
    return MenuOf(sub);
  }
  void CloseChain() {
    if (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
    WaitUntil([] { return GetActiveBarControl() == nullptr; });
  }
  // The captions of the rows a menu shows now.
  static std::vector<String> Rows(TdxBarSubMenuControl* AMenu) {
    std::vector<String> rows;
    TdxBarItemLinks* links = AMenu->ItemLinks();
    for (int i = 0; i < links->GetShownLinkCount(); ++i) rows.push_back(links->GetShownLink(i)->Caption());
    return rows;
  }
  // File's rows: New and Open used often, the others never.
  void UseNewAndOpenOnly() {
    Manager->SetStyle(bmsEnhanced);
    TdxBarItemLinks* links = File->ItemLinks();
    for (int i = 0; i < links->Count(); ++i) links->Links(i)->SetUseCount(i < 2 ? 100 : 0);
    for (int i = 2; i < links->Count(); ++i) links->Links(i)->MoveToRecentEnd();
    test_support::PumpFor(50);
  }
  TdxBarListItem* MakeList(std::initializer_list<const wchar_t*> ALines) {
    auto* list = new TdxBarListItem(Form);
    list->SetCaption(L"Windows");
    list->SetCategory(0);
    for (const wchar_t* line : ALines) list->Items()->Add(line);
    return list;
  }

  TdxBar* Menu = nullptr;
  TdxBarSubItem *File = nullptr, *Recent = nullptr;
  TdxBarButton *New = nullptr, *Open = nullptr, *Exit = nullptr;
  TCounter Counter;
};

// --- A list item's lines ----------------------------------------------------------------------

// Opened from a toolbar twice, a list shows at the second opening the lines it
// has then: a changed line its new caption, a moved check, a line added since
// a button of its own. A click on a line counts once on the toolbar's link.
TEST_F(BarListsTest, AListOnAToolbarShowsItsLinesAsTheyAreAtEachOpening) {
  Manager->SetStyle(bmsEnhanced);  // a look that counts uses
  TdxBarListItem* list = MakeList({L"Plan", L"Budget"});
  list->ShowCheck = true;
  list->SetItemIndex(0);
  TdxBarItemLink* listLink = Menu->ItemLinks()->AddItem(list);
  test_support::PumpFor(50);

  TdxBarSubMenuControl* menu = Drop(MenuBar(), listLink);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Rows(menu), (std::vector<String>{L"&1 Plan", L"&2 Budget"}));
  CloseChain();

  list->Items()->SetStrings(0, L"Plan 2");
  list->Items()->Add(L"Letters");
  list->Items()->Add(L"Notes");
  list->SetItemIndex(1);
  menu = Drop(MenuBar(), listLink);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Rows(menu), (std::vector<String>{L"&1 Plan 2", L"&2 Budget", L"&3 Letters", L"&4 Notes"}));
  ASSERT_EQ(list->ButtonCount(), 4);
  EXPECT_FALSE(list->Button(0)->Down()) << "the check moved with the item index";
  EXPECT_TRUE(list->Button(1)->Down());
  EXPECT_EQ(list->Button(3)->Tag(), 3);

  const int uses = listLink->UseCount();
  TdxBarItemLink* notes = menu->ItemLinks()->GetShownLink(3);
  EXPECT_EQ(notes->OriginalLink(), listLink) << "a line stands for the link that shows the list";
  Click(Centre(menu, notes));
  WaitUntil([list] { return list->ItemIndex() == 3 && GetActiveBarControl() == nullptr; });
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(listLink->UseCount(), uses + 1) << "the click counts once on the toolbar's link";
}

// In a menu that shows recent rows first, a list whose lines the user picks
// stays among the recent rows: the use counts on the list's own link, and the
// next opening shows its lines with New and Open.
TEST_F(BarListsTest, ALineUsedInAMenuKeepsItsListAmongTheRecentRows) {
  TdxBarListItem* list = MakeList({L"Plan", L"Budget"});
  TdxBarItemLink* listLink = File->ItemLinks()->AddItem(list);
  UseNewAndOpenOnly();
  const int uses = listLink->UseCount();

  TdxBarSubMenuControl* menu = Drop(MenuBar(), Menu->ItemLinks()->Links(0));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Rows(menu), (std::vector<String>{L"&New", L"&Open"})) << "the list was never used";
  menu->ExpandTimerTick(dxBarExpandTimerId);
  WaitUntil([this, &menu] { return (menu = MenuOf(File)) && !menu->HasMark() && IsWindowVisible(menu->Handle()); });
  ASSERT_NE(menu, nullptr);
  test_support::PumpFor(150);
  TdxBarItemLink* budget = nullptr;
  for (int i = 0; i < menu->ItemLinks()->GetShownLinkCount(); ++i)
    if (menu->ItemLinks()->GetShownLink(i)->Caption() == L"&2 Budget") budget = menu->ItemLinks()->GetShownLink(i);
  ASSERT_NE(budget, nullptr) << "the expanded menu shows the lines";
  Click(Centre(menu, budget));
  WaitUntil([] { return GetActiveBarControl() == nullptr; });
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(listLink->UseCount(), uses + 1) << "the line's use counts on the list's link";
  EXPECT_EQ(listLink->GetRecentIndex(), 0) << "the list's link is the most recently used";

  menu = Drop(MenuBar(), Menu->ItemLinks()->Links(0));
  ASSERT_NE(menu, nullptr);
  const std::vector<String> rows = Rows(menu);
  EXPECT_NE(std::find(rows.begin(), rows.end(), String(L"&2 Budget")), rows.end())
      << "the list's lines are among the recent rows";
  EXPECT_NE(std::find(rows.begin(), rows.end(), String(L"&New")), rows.end());
}

// --- The pointer that does not count ----------------------------------------------------------

// Hovering a sub-item of a toolbar while customizing drops no menu down; a move
// that reaches a hidden toolbar or a toolbar the pointer is not over selects
// nothing.
TEST_F(BarListsTest, ThePointerSelectsNothingWhileCustomizingOnAHiddenBarOrFromOutside) {
  TdxBarItemLink* file = Menu->ItemLinks()->Links(0);
  const TPoint over = Centre(MenuBar(), file);
  const TRect r = file->ItemRect();
  const LPARAM client = MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  struct TCase {
    const char* What;
    std::function<void()> Arrange, Move, Restore;
  } cases[] = {
      {"customizing: the real pointer hovers File",
       [&] {
         Manager->SetCustomizing(true);
         SetForegroundWindow(Form->Handle());
         WaitUntil([this] { return GetForegroundWindow() == Form->Handle() && Form->Active(); });
       },
       [&] {
         MoveTo(TPoint{over.X + 1, over.Y});
         MoveTo(over);
       },
       [&] { Manager->SetCustomizing(false); }},
      {"a hidden toolbar", [&] { ShowWindow(MenuBar()->Handle(), SW_HIDE); },
       [&] {
         MoveTo(over);
         SendMessageW(MenuBar()->Handle(), WM_MOUSEMOVE, 0, client);
       },
       [&] { ShowWindow(MenuBar()->Handle(), SW_SHOWNA); }},
      {"the pointer elsewhere", [] {},
       [&] {
         MoveTo(TPoint{over.X, over.Y + 150});
         SendMessageW(MenuBar()->Handle(), WM_MOUSEMOVE, 0, client);
       },
       [] {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    MoveTo(TPoint{5, 5});
    test_support::PumpFor(50);
    c.Arrange();
    test_support::PumpFor(50);
    c.Move();
    // Nothing is to happen: the dropping down would have come within this time.
    test_support::PumpFor(600);
    EXPECT_EQ(MenuOf(File), nullptr) << "no menu dropped down";
    EXPECT_EQ(MenuBar()->SelectedLink(), nullptr) << "nothing selected";
    if (TdxBarSubMenuControl* menu = MenuOf(File)) menu->CloseUpChain();
    c.Restore();
    MoveTo(TPoint{5, 5});
    test_support::PumpFor(50);
  }
  // The same move over a shown toolbar outside customizing selects File.
  MoveTo(over);
  SendMessageW(MenuBar()->Handle(), WM_MOUSEMOVE, 0, client);
  EXPECT_EQ(MenuBar()->SelectedLink(), file);
}

// --- Accelerators of rows the recent limit hides ----------------------------------------------

// A row hidden by the recent limit and reached by its accelerator is shown
// first: a row two rows' key only selects, a sub-item whose menu opens beside
// it, a command alone with its key that then runs.
TEST_F(BarListsTest, AnAcceleratorOfAHiddenRowExpandsTheMenuFirst) {
  AddButton(File->ItemLinks(), L"E&xport");  // shares X with Exit
  AddButton(File->ItemLinks(), L"&Print");
  UseNewAndOpenOnly();
  struct TCase {
    const char* What;
    WORD Key;
    bool StaysOpen;
    std::function<bool()> Done;
  } cases[] = {
      {"a sub-item opens its menu beside its shown row", 'R', true, [this] { return MenuOf(Recent) != nullptr; }},
      {"a key two rows share selects the first of them", 'X', true,
       [this] { return MenuOf(File) && MenuOf(File)->SelectedLink() == File->ItemLinks()->Links(3); }},
      {"a command alone with its key runs", 'P', false, [this] { return Counter.Clicks == 1; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Counter.Clicks = 0;
    TdxBarSubMenuControl* menu = Drop(MenuBar(), Menu->ItemLinks()->Links(0));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->HasMark()) << "the menu opened with its recent rows";
    test_support::Type({c.Key});
    EXPECT_TRUE(WaitUntil(c.Done));
    if (c.StaysOpen) {
      menu = MenuOf(File);
      ASSERT_NE(menu, nullptr);
      EXPECT_FALSE(menu->HasMark()) << "the menu expanded";
      EXPECT_TRUE(dxBarMenusExpanded());
    }
    if (TdxBarSubMenuControl* nested = MenuOf(Recent)) {
      EXPECT_GE(File->ItemLinks()->Links(2)->GetShownIndex(), 0) << "Recent's row is shown";
      const TPoint row = menu->ClientToScreen(TPoint{0, File->ItemLinks()->Links(2)->ItemRect().Top});
      EXPECT_NEAR(nested->Top(), row.Y, 12) << "the nested menu stands beside Recent's row";
    }
    CloseChain();
  }
}

// --- The keyboard taking a toolbar ------------------------------------------------------------

// Alt with a key two items of a toolbar share moves the keyboard onto that
// toolbar: the toolbar the pointer rests on lets its hot item go, and the
// form's focused control is told to end its mode.
TEST_F(BarListsTest, TheKeyboardTakingAToolbarLetsTheHotBarGoAndEndsTheFormsMode) {
  auto* edit = new TCancelCountingEdit(Form);
  edit->SetParent(Form);
  edit->SetBounds(20, 200, 150, 24);
  TdxBar* tools = Manager->Bars()->Add();
  AddButton(tools->ItemLinks(), L"&Print");
  AddButton(tools->ItemLinks(), L"&Paste");
  TdxBarControl* toolbar = Show(tools, dsTop, 0, 1);
  TdxBar* other = Manager->Bars()->Add();
  AddButton(other->ItemLinks(), L"Zoom");
  TdxBarControl* hot = Show(other, dsTop, 0, 2);
  test_support::PumpFor(50);
  edit->SetFocus();
  WaitUntil([edit] { return GetFocus() == edit->Handle(); });
  MoveTo(Centre(hot, other->ItemLinks()->Links(0)));
  ASSERT_TRUE(WaitUntil([hot] { return hot->SelectedLink() != nullptr; })) << "the pointer makes Zoom hot";
  edit->CancelModes = 0;

  // The keyboard's toolbar is told by the selection it takes.
  TdxBarItemLink* taken = nullptr;
  test_support::SendKeys({VK_MENU, 'P'});
  WaitUntil([&] { return (taken = toolbar->SelectedLink()) != nullptr; });
  EXPECT_EQ(taken, tools->ItemLinks()->Links(0)) << "the first of the two is selected";
  test_support::PumpFor(100);
  EXPECT_EQ(hot->SelectedLink(), nullptr) << "the toolbar under the pointer let its hot item go";
  EXPECT_EQ(edit->CancelModes, 1) << "the form's focused control ended its mode";
  CloseChain();
}

}  // namespace
