// The application menu's window: the pane's width from its size or ratio, the
// right-aligned row of buttons, child menus over the pane, the keyboard ring
// through rows, pane and buttons, and how it all looks in both prefixes.
#include <cmath>
#include <memory>

#include "dxBarAppMenu_win.h"
#include "docking_test_support.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
// Opens a real application menu window through a minimal menu class and checks where its parts lie
// and how keys move between them. The fixture builds a form with four rows, a pane and three
// buttons; a test adjusts sizes, ratio or entries first and then opens the menu, which asks for
// them through the interface. Results are read from the live control as rectangles, shown links,
// the selected link and a shared click counter. Real keys need the form in the foreground before
// the menu opens. Some tests also save pictures, which nothing here compares.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// The suffix keeps the pictures of a themed and a plain run apart, so that one run does not
// overwrite the other's.
std::wstring ShotName(const std::wstring& ABase) {
  return ABase + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png";
}

// The row is packed against the right edge: three 60-pixel buttons and two gaps of 6 take 192, so
// in 300 pixels the first starts at 108. In 150 pixels only two fit (126), which start at 24. A
// button that does not fit also ends the row for later ones, so the 20-pixel button after the
// 200-pixel one is left out although it would fit.
TEST(AppMenuButtonRow, ButtonsLineUpAtTheRightWithSixPixelGaps) {
  const struct {
    const char* What;
    TRect Area;
    std::vector<int> Widths;
    std::vector<int> Lefts;  // -1: left out
  } cases[] = {
      {"three 60-pixel buttons in 300 pixels", {0, 0, 300, 22}, {60, 60, 60}, {108, 174, 240}},
      {"the area's own left edge counts", {10, 5, 310, 27}, {60, 60, 60}, {118, 184, 250}},
      {"the first that does not fit ends the row", {0, 0, 150, 22}, {60, 60, 60}, {24, 90, -1}},
      {"one too wide leaves the rest out too", {0, 0, 150, 22}, {60, 200, 20}, {90, -1, -1}},
      {"exactly filled", {0, 0, 126, 22}, {60, 60}, {0, 66}},
      {"nothing", {0, 0, 100, 22}, {}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<TRect> rects = dxBarAppMenuButtonRects(c.Area, c.Widths);
    // There is one rectangle per width, left-out buttons included, so index i means the same
    // button in all three lists below.
    ASSERT_EQ(rects.size(), c.Widths.size()) << c.What;
    for (size_t i = 0; i < rects.size(); ++i) {
      if (c.Lefts[i] < 0) {
        // A left-out button is reported as an empty rectangle, not as a missing entry.
        EXPECT_TRUE(rects[i].Right <= rects[i].Left) << c.What << " button " << i;
        continue;
      }
      EXPECT_EQ(rects[i], (TRect{c.Lefts[i], c.Area.Top, c.Lefts[i] + c.Widths[i], c.Area.Bottom}))
          << c.What << " button " << i;
    }
  }
}

// The application menu that owns the links lies outside the library: this one
// holds just what the control reads.
class TTestAppMenu : public TdxBarPopupMenu, public IdxBarApplicationMenu {
 public:
  // The buttons take the manager as an argument because the menu's own is set only in the body,
  // after the members are built.
  TTestAppMenu(TComponent* AOwner, TdxBarManager* AManager)
      : TdxBarPopupMenu(AOwner), Buttons(this, AManager) {
    SetBarManager(AManager);
  }
  // This is what makes PopupEx open the application menu's control; the cast in the fixture's
  // Popup gives null without it.
  TdxBarSubMenuControl* CreateSubMenuControl() override { return new TdxBarApplicationMenuControl(BarManager()); }
  TdxBarApplicationMenuButtons* GetButtons() override { return &Buttons; }
  int GetExtraPaneSize() override { return PaneSize; }
  double GetExtraPaneWidthRatio() override { return Ratio; }
  int GetExtraPaneEntryCount() override { return int(Entries.size()); }
  // Only lends the line: Entries stays the owner, so clearing it ends the life of each pointer
  // handed out here.
  TdxBarExtraPaneLine* GetExtraPaneEntry(int Index) override { return Entries[size_t(Index)].get(); }
  TdxBarExtraPaneListItem* GetExtraPaneListItem() override { return List; }

  TdxBarApplicationMenuButtons Buttons;
  // At 0 the width comes from Ratio; a size such as 190 takes precedence over it.
  int PaneSize = 0;
  // A share of the rows' width, added to it: rows 200 wide with 0.5 get a pane of 100 and a menu
  // of 300.
  double Ratio = 0.5;
  std::vector<std::unique_ptr<TdxBarExtraPaneLine>> Entries;
  TdxBarExtraPaneListItem* List = nullptr;
};

// Derives from TObject so that it can be the target of a TNotifyEvent. The items share one
// counter, so the count tells how often something ran, not which item did.
class TCounter : public TObject {
 public:
  int Clicks = 0;
  void Click(TObject*) { ++Clicks; }
};

// Rows New, Open, Recent (a sub-item), Exit; a pane of recent files; three buttons.
class AppMenuTest : public testing::Test {
 protected:
  // The order the rows are added in fixes the link indexes the tests use: 0 New, 1 Open, 2 Recent,
  // 3 Exit. The menu stays closed here, so a test can still change it before calling Popup.
  void SetUp() override {
    Form = MakeForm();
    Form->SetBounds(60, 60, 640, 480);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsStandard);
    Menu = new TTestAppMenu(Form, Manager);
    New = AddButton(Menu->ItemLinks(), L"&New wall layout");
    Open = AddButton(Menu->ItemLinks(), L"&Open a saved wall layout...");
    Recent = new TdxBarSubItem(Form);
    Recent->SetCaption(L"&Recent");
    Menu->ItemLinks()->AddItem(Recent);
    AddButton(Recent->ItemLinks(), L"Plan");
    Exit = AddButton(Menu->ItemLinks(), L"E&xit");
    Menu->List = new TdxBarExtraPaneListItem(Form);
    Menu->List->SetCaption(L"Recent documents");
    for (const wchar_t* name : {L"Wall layout 3x3", L"Lobby screens"}) AddEntry(name);
    for (const wchar_t* caption : {L"Options", L"Help", L"Close"}) {
      TdxBarApplicationMenuButton* button = Menu->Buttons.Add();
      auto* item = new TdxBarButton(Form);
      item->SetCaption(caption);
      // The handler sits on the outside item, not on the row's button, so a click counted by way
      // of the row proves that the button passes it on.
      item->SetOnClick(TNotifyEvent(&Counter, &TCounter::Click));
      button->SetItem(item);
      button->SetWidth(60);
    }
    Form->Show();
    SetForegroundWindow(Form->Handle());
    // Activation is not immediate, and keys typed before the form is in the foreground would go to
    // another window.
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(50);
  }
  void TearDown() override {
    pointer_test::MoveTo(TPoint{5, 5});
    // The manager, the menu and the items have the form as their owner and go with it. Counter,
    // the target of their events, is a fixture member and outlives them.
    Form->Free();
  }
  TdxBarButton* AddButton(TdxBarItemLinks* ALinks, const String& ACaption) {
    auto* item = new TdxBarButton(Form);
    item->SetCaption(ACaption);
    item->SetOnClick(TNotifyEvent(&Counter, &TCounter::Click));
    ALinks->AddItem(item);
    return item;
  }
  void AddEntry(const String& AText) {
    auto line = std::make_unique<TdxBarExtraPaneLine>();
    line->DisplayText = AText;
    Menu->Entries.push_back(std::move(line));
  }
  // Gives null if the menu did not open or opened with another kind of control, so callers assert
  // before using it. The pointer belongs to this one opening: after CloseUpChain a test has to
  // call Popup again and use the new control.
  TdxBarApplicationMenuControl* Popup() {
    Menu->PopupEx(120, 100, 0, 0, false, nullptr, false, Form);
    auto* control = dynamic_cast<TdxBarApplicationMenuControl*>(Menu->GetBarControl());
    test_support::PumpFor(50);
    return control;
  }
  // Index 0 is the pane's heading, so the entry at position n is link n + 1.
  TdxBarItemLink* PaneLink(TdxBarApplicationMenuControl* AMenu, int AIndex) {
    return AMenu->PaneControl()->ItemLinks()->GetShownLink(AIndex);
  }
  // The index counts shown links only; it matches the index in Menu->Buttons as long as no button
  // is left out.
  TdxBarItemLink* ButtonLink(TdxBarApplicationMenuControl* AMenu, int AIndex) {
    return AMenu->BottomButtonLinks()->GetShownLink(AIndex);
  }

  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TTestAppMenu* Menu = nullptr;
  TdxBarButton *New = nullptr, *Open = nullptr, *Exit = nullptr;
  TdxBarSubItem* Recent = nullptr;
  TCounter Counter;
};

TEST_F(AppMenuTest, APaneRatioOfAHalfMakesTheMenuHalfAgainAsWideAsItsRows) {
  // The same rows in a plain menu give the rows' own width.
  auto* plain = new TdxBarPopupMenu(Form);
  // The same items are linked into a second menu, so captions, and with them the rows' width, are
  // equal in both.
  for (TdxBarItem* item : {static_cast<TdxBarItem*>(New), static_cast<TdxBarItem*>(Open),
                           static_cast<TdxBarItem*>(Recent), static_cast<TdxBarItem*>(Exit)})
    plain->ItemLinks()->AddItem(item);
  plain->PopupEx(120, 100, 0, 0, false, nullptr, false, Form);
  ASSERT_NE(plain->GetBarControl(), nullptr);
  // The width is copied before the menu closes, since the control it comes from is not to be used
  // afterwards.
  const int rows = plain->GetBarControl()->Width();
  plain->GetBarControl()->CloseUpChain();

  TdxBarApplicationMenuControl* menu = Popup();
  ASSERT_NE(menu, nullptr);
  // A half is rounded away from zero: rows 201 wide give a pane of 101, not 100.
  EXPECT_EQ(menu->PaneWidth(), int(std::lround(0.5 * rows)));
  EXPECT_EQ(menu->Width(), rows + menu->PaneWidth()) << "1.5 times the rows' width";
  EXPECT_EQ(menu->GetBehaviourFlags(), 0x009E);
  menu->CloseUpChain();

  // A pane size in pixels at the painter's reference text size wins over the ratio.
  Menu->PaneSize = 190;
  menu = Popup();
  ASSERT_NE(menu, nullptr);
  // The size scales with the text: at twice the reference text size, 190 becomes 380. Ratio is
  // still 0.5 here, so a pane of half the rows' width would mean the size was ignored.
  EXPECT_EQ(menu->PaneWidth(), MulDiv(190, menu->TextSize(), Manager->Painter()->MenuReferenceTextSize()));
  EXPECT_EQ(menu->Width(), rows + menu->PaneWidth());
}

TEST_F(AppMenuTest, ThePaneFillsItsAreaAndTheButtonsEndAtTheRightBelowTheRows) {
  Menu->Ratio = 0.8;
  TdxBarApplicationMenuControl* menu = Popup();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(IsWindowVisible(menu->Handle()));
  // The pane: right of the rows, shown in its dock, heading and three lines.
  const TRect pane = menu->PaneArea();
  EXPECT_EQ(pane.Right - pane.Left, menu->PaneWidth());
  EXPECT_EQ(menu->ItemsRect().Right, pane.Left) << "the rows give the pane their right-most pixels";
  ASSERT_NE(menu->PaneControl(), nullptr);
  EXPECT_TRUE(IsWindowVisible(menu->PaneDock()->Handle()));
  // Each rectangle is in its parent's coordinates: the dock is compared with the pane area in the
  // menu, the bar below with the dock's client area.
  EXPECT_EQ(menu->PaneDock()->BoundsRect(), pane);
  EXPECT_EQ(menu->PaneControl()->BoundsRect(), menu->PaneDock()->ClientRect()) << "the bar fills its dock";
  EXPECT_EQ(menu->PaneControl()->ItemLinks()->GetShownLinkCount(), 3) << "heading and two lines";
  // The pane numbers its lines itself: the entry was added as plain text, and the prefix also
  // gives it its accelerator.
  EXPECT_EQ(PaneLink(menu, 1)->Control()->Caption(), L"&1 Wall layout 3x3");
  EXPECT_GT(PaneLink(menu, 1)->ItemRect().Top, PaneLink(menu, 0)->ItemRect().Top) << "rows top-down";

  // The buttons: 60 wide, 6 apart, the last ending at the area's right edge, below the rows.
  const TRect area = menu->ButtonArea();
  EXPECT_EQ(area.Top, menu->ItemsRect().Bottom + 4);
  ASSERT_EQ(menu->BottomButtonLinks()->GetShownLinkCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const TRect r = ButtonLink(menu, i)->ItemRect();
    EXPECT_EQ(r.Right - r.Left, 60) << i;
    // One step is 66 pixels, 60 of button and 6 of gap: the first button ends 132 pixels left of
    // the edge, the second 66, the last right on it.
    EXPECT_EQ(r.Right, area.Right - (2 - i) * 66) << i;
    EXPECT_EQ(r.Top, area.Top) << i;
    EXPECT_GE(r.Bottom - r.Top, ButtonLink(menu, i)->Control()->FinalHeight()) << "the row has room";
    EXPECT_LE(r.Bottom, menu->ClientHeight());
    // The row has its own list of links, yet its controls must count as the menu's own.
    EXPECT_TRUE(menu->HasItemControl(ButtonLink(menu, i)->Control()));
    EXPECT_TRUE(menu->ViewInfo()->IsShown(ButtonLink(menu, i)->Control()));
  }
  EXPECT_EQ(ButtonLink(menu, 0)->Control()->Caption(), L"Options");
  EXPECT_NE(dynamic_cast<TdxBarApplicationMenuButtonControl*>(ButtonLink(menu, 0)->Control()), nullptr);

  test_support::PumpFor(100);
  EXPECT_TRUE(vamire_test::CaptureWindow(menu->Handle()).SavePng(ShotName(L"appmenu_standard")));
  // The menu is closed before the style changes, so the second picture shows a control made in the
  // new look.
  menu->CloseUpChain();
  Manager->SetStyle(bmsOffice11);
  menu = Popup();
  ASSERT_NE(menu, nullptr);
  test_support::PumpFor(100);
  EXPECT_TRUE(vamire_test::CaptureWindow(menu->Handle()).SavePng(ShotName(L"appmenu_office11")));
}

TEST_F(AppMenuTest, AButtonKeepsItsItemAndWidthInAnItemThatGoesWithIt) {
  TdxBarApplicationMenuButton* first = Menu->Buttons.Button(0);
  TdxBarApplicationMenuButton* copy = Menu->Buttons.Add();
  // Assign copies the item and the width, but the copy gets an internal item of its own, which is
  // why freeing the copy later leaves the first button alone.
  copy->Assign(first);
  EXPECT_EQ(copy->Item(), first->Item());
  EXPECT_EQ(copy->Width(), 60);
  ASSERT_NE(copy->ButtonItem(), nullptr);
  EXPECT_EQ(copy->ButtonItem()->BarManager(), Manager);
  EXPECT_EQ(copy->ButtonItem()->Caption(), L"Options") << "the item shows the outside button";
  copy->SetWidth(-5);
  EXPECT_EQ(copy->Width(), 0) << "no negative widths";
  // The link stands in for a pointer to the internal item: its target turns null when the item is
  // destroyed, which a plain pointer could not show.
  TcxObjectLink* link = CreateObjectLink(copy->ButtonItem());
  copy->Free();
  EXPECT_EQ(link->Target(), nullptr) << "the internal item goes with its button";
  FreeObjectLink(link);
  // The freed copy has also left the collection, which is back to the fixture's three.
  EXPECT_EQ(Menu->Buttons.Count(), 3);
}

// The row's own items are no commands of the manager (no customization list
// offers them), and the design controller building its own menus, which frees
// the items it made for the last one, leaves them to their buttons.
TEST_F(AppMenuTest, AButtonsItemIsNoCommandAndOutlivesTheControllersMenus) {
  for (int i = 0; i < Menu->Buttons.Count(); ++i) {
    TdxBarApplicationMenuButtonItem* item = Menu->Buttons.Button(i)->ButtonItem();
    ASSERT_NE(item, nullptr);
    // Compares pointers, not captions, as the outside button with the same caption is rightly
    // among the manager's items.
    for (int k = 0; k < Manager->ItemCount(); ++k) EXPECT_NE(Manager->Items(k), item) << "button " << i;
  }
  ASSERT_NE(GetBarDesignController(), nullptr);
  GetBarDesignController()->ClearInternalItems();
  EXPECT_NE(Menu->Buttons.Button(0)->ButtonItem(), nullptr);
  TdxBarApplicationMenuControl* menu = Popup();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->BottomButtonLinks()->GetShownLinkCount(), 3) << "every button still on the row";
}

TEST_F(AppMenuTest, RowsNarrowerThanTheButtonsStillShowEveryButton) {
  // Link 1 goes before link 0, because removing link 0 first would move the others down and the
  // second call would hit Recent. Recent and Exit are left.
  Menu->ItemLinks()->Links(1)->Free();
  Menu->ItemLinks()->Links(0)->Free();
  Menu->Ratio = 0;
  TdxBarApplicationMenuControl* menu = Popup();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->BottomButtonLinks()->GetShownLinkCount(), 3);
  // The three buttons and two gaps need 192 pixels. Touching both edges of the area means the menu
  // became just wide enough for them, whatever the short rows asked for.
  EXPECT_EQ(ButtonLink(menu, 0)->ItemRect().Left, menu->ButtonArea().Left) << "the menu grew to the row";
  EXPECT_EQ(ButtonLink(menu, 2)->ItemRect().Right, menu->ButtonArea().Right);
  test_support::PumpFor(100);
  EXPECT_TRUE(vamire_test::CaptureWindow(menu->Handle()).SavePng(ShotName(L"appmenu_narrow")));
}

TEST_F(AppMenuTest, AChildMenuCoversThePane) {
  TdxBarApplicationMenuControl* menu = Popup();
  ASSERT_NE(menu, nullptr);
  TRect screen;
  ASSERT_TRUE(menu->GetExtraScreenRect(screen));
  // The pane area is in the menu's client coordinates, while a child menu is placed on the screen,
  // so the corner is converted before comparing.
  const TPoint origin = menu->ClientToScreen(TPoint{menu->PaneArea().Left, menu->PaneArea().Top});
  EXPECT_EQ(screen.Left, origin.X);
  EXPECT_EQ(screen.Top, origin.Y);
  // Link 2 is Recent; it is selected first, and Activate then opens its child menu.
  menu->SelectItemControl(Menu->ItemLinks()->Links(2)->Control());
  Menu->ItemLinks()->Links(2)->Control()->Activate(true, false);
  test_support::PumpFor(50);
  auto* child = dynamic_cast<TdxBarSubMenuControl*>(Recent->ItemLinks()->BarControl());
  ASSERT_NE(child, nullptr);
  // Recent holds a single row, so the size cannot come from the child's own content.
  EXPECT_EQ(child->BoundsRect(), screen) << "the child takes exactly the pane's place";
}

TEST_F(AppMenuTest, TheKeyboardGoesRoundRowsPaneAndButtons) {
  TdxBarApplicationMenuControl* menu = Popup();
  ASSERT_NE(menu, nullptr);
  TdxBarItemLinks* rows = Menu->ItemLinks();
  // One group each for rows, pane and buttons, in ring order; the pane's holds two of its three
  // shown links.
  const auto groups = menu->NavigationGroups();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[1].size(), 2u) << "the heading is no stop";
  const struct {
    const char* What;
    TdxBarItemLink* From;
    bool Forward;
    TdxBarItemLink* To;
  } cases[] = {
      {"Down from the last row: the pane's first line", rows->Links(3), true, PaneLink(menu, 1)},
      {"Down from the pane's last line: the first button", PaneLink(menu, 2), true, ButtonLink(menu, 0)},
      {"Down from the last button: round to the first row", ButtonLink(menu, 2), true, rows->Links(0)},
      {"Up from the first row: the last button", rows->Links(0), false, ButtonLink(menu, 2)},
      {"Up from the pane's first line: the last row", PaneLink(menu, 1), false, rows->Links(3)},
      {"within the rows", rows->Links(1), true, rows->Links(2)},
  };
  // Asks for neighbours from a given link, without typing, so nothing is selected yet when the
  // real keys start below.
  for (const auto& c : cases) EXPECT_EQ(menu->GetNeighbourLink(c.From, c.Forward), c.To) << c.What;

  // Real keys: Up from nothing selected starts at the first row, as every bar control
  // does; then Down to the pane and on to the buttons.
  test_support::Type({VK_UP});
  pointer_test::WaitFor([&] { return menu->SelectedLink() != nullptr; });
  EXPECT_EQ(menu->SelectedLink(), rows->Links(0)) << "Up with nothing selected selects the first row";
  // Three presses go through the remaining rows and the fourth reaches the pane's first line, past
  // the heading.
  for (int i = 0; i < 4; ++i) test_support::Type({VK_DOWN});
  pointer_test::WaitFor([&] { return menu->SelectedLink() == PaneLink(menu, 1); });
  // The wait only gives the key time to arrive; its result is not used, so the check is repeated
  // as an expectation.
  EXPECT_EQ(menu->SelectedLink(), PaneLink(menu, 1));
  EXPECT_EQ(menu->PaneControl()->GetSelectedItemControl(), PaneLink(menu, 1)->Control())
      << "the pane shows its line selected";
  test_support::PumpFor(50);
  EXPECT_TRUE(vamire_test::CaptureWindow(menu->Handle()).SavePng(ShotName(L"appmenu_pane_selected")));
  // The first press goes to the pane's second line, the next leaves the pane for the first button.
  for (int i = 0; i < 2; ++i) test_support::Type({VK_DOWN});
  pointer_test::WaitFor([&] { return menu->SelectedLink() == ButtonLink(menu, 0); });
  EXPECT_EQ(menu->SelectedLink(), ButtonLink(menu, 0));
  // The pane keeps a selection of its own, which has to be cleared when the menu's selection moves
  // on.
  EXPECT_EQ(menu->PaneControl()->GetSelectedItemControl(), nullptr);
  test_support::Type({VK_RETURN});
  pointer_test::WaitFor([&] { return Counter.Clicks > 0; });
  EXPECT_EQ(Counter.Clicks, 1) << "Enter runs the button's outside item";
}

// Escape in an editor of the pane selects its line again, as in the rows: the
// pane follows the menu, not the toolbar it is built on.
TEST_F(AppMenuTest, ThePaneSelectsAgainOnAnEditorsEscape) {
  TdxBarApplicationMenuControl* menu = Popup();
  ASSERT_NE(menu, nullptr);
  TdxBarItemControl* line = PaneLink(menu, 1)->Control();
  menu->PaneControl()->SelectOrCloseByEscape(line);
  // An assertion rather than an expectation: had the menu closed, the pointers used below would no
  // longer be valid.
  ASSERT_EQ(Menu->GetBarControl(), menu) << "the menu stays open";
  EXPECT_EQ(menu->PaneControl()->GetSelectedItemControl(), line);
  EXPECT_FALSE(menu->PaneControl()->SelectedByMouse());
  menu->CloseUpChain();
}

// A key finds its accelerator among the rows, the pane's numbered lines and
// the buttons alike, in the keyboard ring's order from the selected link on.
TEST_F(AppMenuTest, AcceleratorsAreFoundInRowsPaneLinesAndButtons) {
  // The caption is changed on the outside item before the menu opens, and the button on the row
  // answers to its accelerator.
  Menu->Buttons.Button(1)->Item()->SetCaption(L"&Help");
  TdxBarApplicationMenuControl* menu = Popup();
  ASSERT_NE(menu, nullptr);
  TdxBarItemLinks* rows = Menu->ItemLinks();
  const struct {
    const char* What;
    uint16_t Key;
    TdxBarItemLink* From;
    TdxBarItemLink* Found;
  } cases[] = {
      {"a row", 'X', nullptr, rows->Links(3)},
      {"a button", 'H', nullptr, ButtonLink(menu, 1)},
      {"from a button on, round to the rows", 'N', ButtonLink(menu, 2), rows->Links(0)},
      {"the only match found again from itself", 'X', rows->Links(3), rows->Links(3)},
      {"no caption has it", 'Q', nullptr, nullptr},
      {"a pane line by its number", '1', nullptr, PaneLink(menu, 1)},
      {"the second pane line", '2', rows->Links(0), PaneLink(menu, 2)},
  };
  // The search starts behind the given link and comes round to that link last: from the last
  // button N wraps to the first row, and from Exit X finds Exit again. With no starting link it
  // covers the whole ring.
  for (const auto& c : cases) EXPECT_EQ(menu->FindAcceleratorLink(c.Key, TShiftState(), c.From), c.Found) << c.What;

  test_support::Type({'H'});
  pointer_test::WaitFor([&] { return Counter.Clicks > 0; });
  EXPECT_EQ(Counter.Clicks, 1) << "the button's key runs it";

  // A pane line's number picks that line of the list.
  Menu->List->SetOnClick(TNotifyEvent(&Counter, &TCounter::Click));
  ASSERT_NE(Popup(), nullptr);
  test_support::Type({'2'});
  pointer_test::WaitFor([&] { return Counter.Clicks > 1; });
  EXPECT_EQ(Counter.Clicks, 2) << "the line's key runs the list";
  // The key counts from 1 and ItemIndex from 0, so 2 picks index 1.
  EXPECT_EQ(Menu->List->ItemIndex(), 1);
}

// A window that opens the menu and names where its key tips go back to.
class TOpenerPanel : public TPanel, public IdxBarApplicationMenuOpener {
  VAMIRE_CLASS(TOpenerPanel, TPanel)
 public:
  using TPanel::TPanel;
  // Offers the opener interface first and leaves other ids to the base class; a query for the
  // interface would not find it otherwise.
  bool GetInterface(const TGUID& iid, void** obj) override {
    return InterfaceTable<IdxBarApplicationMenuOpener>(this, iid, obj) || inherited::GetInterface(iid, obj);
  }
  IdxBarAccessibilityHelper* GetApplicationMenuKeyTipParent() override { return KeyTipParent; }
  // Null means that the window names no parent; the test sets it while the menu is open.
  IdxBarAccessibilityHelper* KeyTipParent = nullptr;
};

TEST_F(AppMenuTest, TheKeyTipParentIsWhatTheOpeningWindowNames) {
  auto* opener = new TOpenerPanel(Form);
  opener->SetParent(Form);
  opener->SetBounds(100, 10, 80, 20);
  const TRect bounds = opener->BoundsRect();
  Menu->PopupEx(120, 100, 0, 0, false, &bounds, false, opener);
  test_support::PumpFor(50);
  auto* menu = dynamic_cast<TdxBarApplicationMenuControl*>(Menu->GetBarControl());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->OwnerControl(), opener);
  TdxBarAccessibilityHelper* helper = BarHelperOf(QueryBarAccessibilityHelper(menu));
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->GetKeyTipParent(), nullptr) << "the opener names none";
  // The menu is not opened again in between, so the helper has to ask the opener on each call
  // instead of keeping the first answer. The dock's helper serves only as some helper to name.
  opener->KeyTipParent = QueryBarAccessibilityHelper(menu->PaneDock());
  EXPECT_EQ(helper->GetKeyTipParent(), BarHelperOf(opener->KeyTipParent));
}

TEST_F(AppMenuTest, APaneOfOneLinkIsNoStop) {
  // The lines are cleared before the menu opens, so the pane is built with its heading only.
  Menu->Entries.clear();
  TdxBarApplicationMenuControl* menu = Popup();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->PaneControl(), nullptr);
  EXPECT_EQ(menu->PaneControl()->ItemLinks()->GetShownLinkCount(), 1) << "the heading alone";
  EXPECT_EQ(menu->GetNeighbourLink(Menu->ItemLinks()->Links(3), true), ButtonLink(menu, 0))
      << "Down from the last row: the first button";
}

}  // namespace
