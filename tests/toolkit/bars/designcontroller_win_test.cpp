// The design controller: the customizing pop-up of a link at run time and at
// design time (under a stand-in designer), Group and Ungroup, deleting the
// selection with and without its items, the question about items with several
// links, the toolbars pop-up and the name entry's blank-name message.
#include <algorithm>

#include "DialogService.h"
#include "dxBarAppMenu_win.h"
#include "dxBarButtons_win.h"
#include "dxBarDesign_win.h"
#include "dxBarEdit_win.h"
#include "docking_test_support.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
// The call runs during static initialization, so the environment is registered before main runs
// the tests, and its set-up comes before the first of them. googletest owns the object and deletes
// it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Hides nothing: every action a link supports is offered.
class TAllActionsHelper : public TCustomdxBarControlDesignHelper {
  VAMIRE_CLASS(TAllActionsHelper, TCustomdxBarControlDesignHelper)
 public:
  // Tests register this class for one kind of bar control, to reach entries that the control's
  // usual helper filters out.
  uint16_t GetHiddenActions() override { return 0; }
};

// Raised by each button's OnDestroy and reset in SetUp, because freeing the form at the end of a
// test can raise it again after the last check.
int GItemsFreed = 0;
class TFreeCounter : public TObject {
 public:
  void Freed(TObject*) { ++GItemsFreed; }
};
// Lives at file scope because the buttons' events keep its address until the form is freed.
TFreeCounter GFreeCounter;

// A form with a toolbar of nine buttons "B0".."B8" and a "File" menu item
// whose menu holds "New" and "Open"; "B1" is also linked into the menu.
class DesignControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    GItemsFreed = 0;
    // The controller is fetched, not created here, so whatever a test registers in it has to be
    // unregistered by that same test.
    Controller = GetBarDesignController();
    ASSERT_NE(Controller, nullptr);
    Form = MakeForm();
    Form->SetBounds(80, 80, 520, 300);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsStandard);
    Bar = Manager->Bars()->Add();
    Bar->SetCaption(L"Standard");
    // Button "Bn" starts out at toolbar link n, so 0 to 8 are buttons. The File item added below
    // takes index 9 and makes ten links in all.
    for (int i = 0; i < 9; ++i) Buttons.push_back(AddButton(Bar->ItemLinks(), L"B" + IntToStr(i)));
    File = new TdxBarSubItem(Form);
    File->SetCaption(L"File");
    File->SetCategory(0);
    Bar->ItemLinks()->AddItem(File);
    AddButton(File->ItemLinks(), L"New");
    AddButton(File->ItemLinks(), L"Open");
    // This gives B1 its second link and the File menu its third row, after New and Open. The test
    // about items with several links depends on it.
    File->ItemLinks()->AddItem(Buttons[1]);
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
    Form->Show();
    test_support::PumpFor(50);
  }
  void TearDown() override {
    // The manager points at the fixture's own Designer. It is detached first, so that tearing down
    // the form and its bars does not report to it.
    Manager->SetDesigner(nullptr);
    Form->Free();
  }
  TdxBarButton* AddButton(TdxBarItemLinks* ALinks, const String& ACaption) {
    auto* item = new TdxBarButton(Form);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    // Only buttons made here are counted when they go; the File sub-item has no such handler, so
    // GItemsFreed does not cover it.
    item->OnDestroy = TNotifyEvent(&GFreeCounter, &TFreeCounter::Freed);
    ALinks->AddItem(item);
    return item;
  }
  TdxBarControl* Toolbar() { return static_cast<TdxBarControl*>(Bar->GetBarControl()); }
  // The index is the current position, not an identity: once link 5 is deleted, ToolbarLink(5)
  // returns what used to be link 6.
  TdxBarItemLink* ToolbarLink(int I) { return Bar->ItemLinks()->Links(I); }
  void EnterDesignTime() {
    Form->SetDesigning(true);
    Manager->SetDesigner(&Designer);
  }
  // The entries' captions, "|" before a group start, ">" inside a sub item
  // (the item classes of "Add &Item" are left out: the registry decides them).
  static std::vector<std::wstring> Captions(TdxBarItemLinks* ALinks, const std::wstring& APrefix = L"") {
    // Walks depth first, so a sub-item's rows follow it directly: a File item with two rows gives
    // "File", ">New", ">Open". The prefix stands before the group mark, so a nested group start
    // reads ">|Open". The captions are the items' own, not a link's user caption.
    std::vector<std::wstring> out;
    for (int i = 0; i < ALinks->Count(); ++i) {
      TdxBarItemLink* link = ALinks->Links(i);
      out.push_back(APrefix + (link->BeginGroup() ? L"|" : L"") + link->Item()->Caption());
      if (auto* sub = dynamic_cast<TdxBarSubItem*>(link->Item()); sub && sub->Caption() != L"Add &Item") {
        const auto inner = Captions(sub->ItemLinks(), APrefix + L">");
        out.insert(out.end(), inner.begin(), inner.end());
      }
    }
    return out;
  }
  // The controller's entry of an action and value.
  TdxBarItem* Entry(int Action, int Value) {
    // Searches the links of the last Fill, which must have run before, as Entries is null until
    // then. Sub-items are descended into but never returned themselves, even with a matching tag.
    // The result is null when the entry was filtered out, so callers that click it assert first
    // where that could happen.
    TdxBarItemLinks* links = Entries.get();
    std::vector<TdxBarItemLinks*> pending{links};
    while (!pending.empty()) {
      // Taking from the back visits nested menus in no visual order, which does not matter because
      // entries are told apart by tag and not by position.
      TdxBarItemLinks* l = pending.back();
      pending.pop_back();
      for (int i = 0; i < l->Count(); ++i) {
        TdxBarItem* item = l->Links(i)->Item();
        if (!dynamic_cast<TdxBarSubItem*>(item) && item->Tag() == dxBarCustomizingTag(Action, Value)) return item;
        if (auto* sub = dynamic_cast<TdxBarSubItem*>(item)) pending.push_back(sub->ItemLinks());
      }
    }
    return nullptr;
  }
  // Fills the pop-up's links for a right click on ALink of ABarControl.
  std::vector<std::wstring> Fill(TCustomdxBarControl* ABarControl, TdxBarItemLink* ALink) {
    // Each call starts with a new set of links, so an entry looked up before this call must be
    // looked up again afterwards.
    Entries = std::make_unique<TdxBarSubMenuControlItemLinks>(Manager, nullptr);
    // The link is selected before filling, as a right click would do. Tests that need another
    // selection therefore set Designer.Selected after Fill, not before.
    Controller->SelectSelectableItem(ALink, 2);
    Controller->FillCustomizingLinks(Entries.get(), ABarControl, ALink);
    return Captions(Entries.get());
  }

  TdxBarDesignController* Controller = nullptr;
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  // Holds B0 to B8 only, not New and Open. The form owns the items, so a pointer here is dead once
  // a test has deleted that item, as with Buttons[5].
  std::vector<TdxBarButton*> Buttons;
  TdxBarSubItem* File = nullptr;
  TFakeDesigner Designer;
  std::unique_ptr<TdxBarItemLinks> Entries;
};

TEST_F(DesignControllerTest, CustomizingPopupEntriesAtRunTimeAndDesignTime) {
  const std::vector<std::wstring> styles{L"|Defa&ult style", L"&Text Only (Always)", L"Text &Only (in Menus)",
                                         L"Image &and Text"};
  // Customizing without a designer is the run-time case; the same fixture becomes the design-time
  // case further down.
  Manager->SetCustomizing(true);
  std::vector<std::wstring> expected{L"&Reset", L"&Delete", L"|&Name:"};
  expected.insert(expected.end(), styles.begin(), styles.end());
  expected.push_back(L"|Begin a &Group");
  EXPECT_EQ(Fill(Toolbar(), ToolbarLink(3)), expected) << "run time, a button on a toolbar";
  EXPECT_TRUE(Entry(dxcaPaintStyle, 0)->Enabled());
  EXPECT_TRUE(static_cast<TdxBarButton*>(Entry(dxcaPaintStyle, 0))->Down()) << "the current style is down";
  EXPECT_FALSE(Entry(dxcaBeginGroup, 0)->Enabled() && ToolbarLink(0) == ToolbarLink(3));

  // A menu row: the menu's helper hides the paint styles.
  auto* menu = new TdxBarSubMenuControl(Manager);
  menu->SetItemLinks(File->ItemLinks());
  EXPECT_EQ(Fill(menu, File->ItemLinks()->Links(0)),
            (std::vector<std::wstring>{L"&Reset", L"&Delete", L"|&Name:", L"|Begin a &Group"}))
      << "run time, a menu row";
  EXPECT_FALSE(Entry(dxcaBeginGroup, 0)->Enabled()) << "the first row cannot begin a group";
  EXPECT_EQ(static_cast<TdxBarEdit*>(Entry(dxcaName, 0))->Text(), L"New") << "the name entry shows the caption";

  // Design time: the editors' entries come first while one object is selected.
  Manager->SetCustomizing(false);
  EnterDesignTime();
  EXPECT_EQ(Fill(menu, File->ItemLinks()->Links(1)),
            (std::vector<std::wstring>{L"Add &SubItem", L"Add &Button", L"Add L&argeButton", L"Add &Item",
                                       L"Add &Separator", L"&Reset", L"&Delete", L"Delete Item", L"Delete Link",
                                       L"|&Caption:", L"|Begin a &Group", L"&Visible", L"&Most recently used"}))
      << "design time, a menu row";
  // Skips the first four entries and compares from "&Reset" on. A toolbar thus has four entries
  // ahead of it where the menu row above has five, "Add &Separator" being the fifth.
  const std::vector<std::wstring> toolbar = Fill(Toolbar(), ToolbarLink(3));
  EXPECT_EQ(std::vector<std::wstring>(toolbar.begin() + 4, toolbar.end()),
            (std::vector<std::wstring>{L"&Reset", L"&Delete", L"Delete Item", L"Delete Link", L"|&Caption:",
                                       styles[0], styles[1], styles[2], styles[3], L"|Begin a &Group", L"&Visible"}))
      << "design time, a toolbar: position, view levels, button group and distributed are filtered out";
  // Ctrl+Delete in the VCL's shortcut encoding: 0x4000 for Ctrl plus 0x2E for the key gives
  // 0x402E.
  EXPECT_EQ(Entry(dxcaDeleteItem, 0)->ShortCut(), uint16_t(0x4000 | VK_DELETE));
  // "Add &Item" offers one entry per offered item class, by class name.
  auto* items = dynamic_cast<TdxBarSubItem*>(Entries->Links(3)->Item());
  ASSERT_NE(items, nullptr);
  const std::vector<std::wstring> classes = Captions(items->ItemLinks());
  EXPECT_NE(std::find(classes.begin(), classes.end(), L"TdxBarButton"), classes.end());
  EXPECT_NE(std::find(classes.begin(), classes.end(), L"TdxBarSubItem"), classes.end());
  // Entries is a fixture member and would otherwise outlive the menu whose rows it was filled for.
  Entries.reset();
  menu->Free();
}

// The application menu has a design helper of its own: its rows answer as a
// menu's, and a helper registered later for menus (one that hides nothing)
// does not reach them.
TEST_F(DesignControllerTest, TheApplicationMenuKeepsItsOwnDesignHelper) {
  auto* menu = new TdxBarSubMenuControl(Manager);
  menu->SetItemLinks(File->ItemLinks());
  auto* appMenu = new TdxBarApplicationMenuControl(Manager);
  appMenu->SetItemLinks(File->ItemLinks());
  EnterDesignTime();
  TdxBarItemLink* row = File->ItemLinks()->Links(1);
  const std::vector<std::wstring> menuRow = Fill(menu, row);
  EXPECT_EQ(Fill(appMenu, row), menuRow) << "an application menu row offers what a menu row offers";
  // Registered after both controls have answered once, so the next two checks show that the newer
  // helper wins for menus and is not inherited by the application menu.
  Controller->RegisterDesignHelper(TdxBarSubMenuControl::StaticClass(), TAllActionsHelper::StaticClass());
  EXPECT_GT(Fill(menu, row).size(), menuRow.size()) << "the menus' new helper hides nothing";
  EXPECT_EQ(Fill(appMenu, row), menuRow) << "the application menu keeps its own helper";
  // The controller outlasts this fixture; a helper left registered would change the lists that
  // later tests compare.
  Controller->UnregisterDesignHelper(TdxBarSubMenuControl::StaticClass(), TAllActionsHelper::StaticClass());
  Entries.reset();
  appMenu->Free();
  menu->Free();
}

TEST_F(DesignControllerTest, GroupGivesTheFirstSelectedLinkTheStart) {
  EnterDesignTime();
  // The usual toolbar helper filters the button group entries out. Without this one, Entry would
  // find no Group entry.
  Controller->RegisterDesignHelper(TdxBarControl::StaticClass(), TAllActionsHelper::StaticClass());
  Fill(Toolbar(), ToolbarLink(7));
  // Listed out of order on purpose: link 2 must become the start because it comes first on the
  // toolbar, although 7 was selected first.
  Designer.Selected = {ToolbarLink(7), ToolbarLink(2), ToolbarLink(4)};
  TdxBarItem* group = Entry(dxcaButtonGroup, dxBarButtonGroupGroup);
  ASSERT_NE(group, nullptr);
  group->OnClick()(group);
  for (int i = 0; i < 9; ++i) {
    // Links 3, 5 and 6 lie between the selected ones and must stay ungrouped, so every button is
    // checked and not just the three.
    const TdxBarButtonGroupPosition expected = i == 2 ? bgpStart : (i == 4 || i == 7) ? bgpMember : bgpNone;
    EXPECT_EQ(ToolbarLink(i)->ButtonGroup(), expected) << "link " << i;
  }
  TdxBarItem* ungroup = Entry(dxcaButtonGroup, dxBarButtonGroupUngroup);
  ungroup->OnClick()(ungroup);
  for (int i : {2, 4, 7}) EXPECT_EQ(ToolbarLink(i)->ButtonGroup(), bgpNone) << "link " << i;
  Controller->UnregisterDesignHelper(TdxBarControl::StaticClass(), TAllActionsHelper::StaticClass());
}

TEST_F(DesignControllerTest, DeleteItemFreesTheItemOnceAndItsLinkWithIt) {
  EnterDesignTime();
  Fill(Toolbar(), ToolbarLink(5));
  TdxBarItemLink* link = ToolbarLink(5);
  TdxBarItemLink* next = ToolbarLink(6);
  // Both the link and its own item are selected. Deleting the item also takes the link, so the
  // controller must not handle either of them a second time.
  Designer.Selected = {link, Buttons[5]};
  // Counted after Fill, because the pop-up's entries are links too and would otherwise spoil the
  // difference.
  const int links = TdxBarItemLink::LiveCount();
  const int items = Manager->ItemCount();
  TdxBarItem* deleteItem = Entry(dxcaDeleteItem, 0);
  ASSERT_NE(deleteItem, nullptr);
  EXPECT_TRUE(deleteItem->Enabled());
  deleteItem->OnClick()(deleteItem);
  EXPECT_EQ(GItemsFreed, 1) << "the item goes once";
  EXPECT_EQ(TdxBarItemLink::LiveCount(), links - 1) << "its link went with it";
  EXPECT_EQ(Manager->ItemCount(), items - 1);
  // Ten links less one: B0 to B4, B6 to B8 and File.
  EXPECT_EQ(Bar->ItemLinks()->Count(), 9);
  EXPECT_EQ(Designer.Selected, (std::vector<TPersistent*>{Form})) << "an item has no follower: its owner is selected";

  // Without Destruction a link goes alone and the next link is selected.
  Designer.Selected = {next};
  EXPECT_TRUE(Controller->DeleteSelectedObjects(false, false));
  EXPECT_EQ(TdxBarItemLink::LiveCount(), links - 2);
  EXPECT_EQ(GItemsFreed, 1);
  EXPECT_EQ(Designer.Selected, (std::vector<TPersistent*>{Buttons[7]})) << "the following link's item";
  // The two sides record the same choice differently: the designer holds the item, the controller
  // holds the link.
  EXPECT_EQ(Controller->LastSelectedItem(), static_cast<IdxBarSelectableItem*>(ToolbarLink(5)));
  EXPECT_EQ(ToolbarLink(5)->Item(), Buttons[7]);
}

TEST_F(DesignControllerTest, DeletingLinksOfAnItemWithSeveralLinksAsksFirst) {
  EnterDesignTime();
  // The item is selected, not one of its links, so the deletion concerns both the toolbar link and
  // the menu row.
  Designer.Selected = {Buttons[1]};
  ASSERT_EQ(Buttons[1]->LinkCount(), 2);
  const int links = TdxBarItemLink::LiveCount();
  {
    TDialogAnswerScope answers;
    answers.Expect(dkMessageBox, IDNO);
    // The call returns true even when the answer is No, so the result does not tell whether
    // anything was deleted; the counts below do.
    EXPECT_TRUE(Controller->DeleteSelectedObjects(false, false));
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].Text,
              L"One of the selected objects is an item which has several links. Are you sure you want to delete "
              L"these links?");
    // Type also carries icon and default-button bits, so the mask leaves only the button set to
    // compare.
    EXPECT_EQ(answers.Requests()[0].Type & MB_TYPEMASK, UINT(MB_YESNO));
  }
  EXPECT_EQ(TdxBarItemLink::LiveCount(), links) << "No leaves everything";
  EXPECT_EQ(Buttons[1]->LinkCount(), 2);
  {
    TDialogAnswerScope answers;
    answers.Expect(dkMessageBox, IDYES);
    EXPECT_TRUE(Controller->DeleteSelectedObjects(false, false));
  }
  EXPECT_EQ(Buttons[1]->LinkCount(), 0) << "Yes deletes the links";
  EXPECT_EQ(GItemsFreed, 0) << "the item stays";
  EXPECT_EQ(TdxBarItemLink::LiveCount(), links - 2);
}

TEST_F(DesignControllerTest, ToolbarsPopupListsTheBarsThatCanClose) {
  // Three more bars cover the cases: a hidden one and the main menu must be missing from the list,
  // while one that is merely not visible must be in it, unchecked.
  TdxBar* hidden = Manager->Bars()->Add();
  hidden->SetCaption(L"Hidden");
  hidden->SetHidden(true);
  TdxBar* menuBar = Manager->Bars()->Add();
  menuBar->SetCaption(L"Main Menu");
  menuBar->SetIsMainMenu(true);
  TdxBar* closed = Manager->Bars()->Add();
  closed->SetCaption(L"Drawing");
  TdxBarSubMenuControlItemLinks links(Manager, nullptr);
  Controller->FillToolbarsLinks(&links, Manager);
  EXPECT_EQ(Captions(&links), (std::vector<std::wstring>{L"Standard", L"Drawing", L"|&Customize..."}));
  EXPECT_TRUE(static_cast<TdxBarButton*>(links.Links(0)->Item())->Down()) << "a visible bar is checked";
  EXPECT_FALSE(static_cast<TdxBarButton*>(links.Links(1)->Item())->Down());
  // Calls the handler directly, with the entry as sender, so no menu has to be open.
  links.Links(1)->Item()->OnClick()(links.Links(1)->Item());
  EXPECT_TRUE(closed->Visible()) << "the entry toggles its bar";
  Manager->CanCustomize = false;
  // Fills the same links object again. Two captions and not five show that filling replaces the
  // earlier entries instead of adding to them.
  Controller->FillToolbarsLinks(&links, Manager);
  EXPECT_EQ(Captions(&links), (std::vector<std::wstring>{L"Standard", L"Drawing"}));
}

TEST_F(DesignControllerTest, ABlankNameShowsTheMessageAndKeepsTheCaption) {
  Manager->SetCustomizing(true);
  Fill(Toolbar(), ToolbarLink(2));
  auto* name = static_cast<TdxBarEdit*>(Entry(dxcaName, 0));
  ASSERT_NE(name, nullptr);
  {
    TDialogAnswerScope answers;
    answers.Expect(dkMessageBox, IDOK);
    // Setting the text alone commits nothing here; the Enter key below is what makes the entry
    // check and apply the name.
    name->SetText(L"");
    uint16_t key = VK_RETURN;
    name->KeyDown(key, TShiftState());
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].Text, L"A command name cannot be blank. Please enter a name.");
    EXPECT_EQ(answers.Requests()[0].Type & MB_ICONMASK, UINT(MB_ICONSTOP));
  }
  EXPECT_EQ(ToolbarLink(2)->Caption(), L"B2");
  name->SetText(L"Print");
  // KeyDown takes the key by reference and may change it, so the second press gets a fresh
  // variable.
  uint16_t key = VK_RETURN;
  name->KeyDown(key, TShiftState());
  EXPECT_EQ(ToolbarLink(2)->UserCaption(), L"Print") << "at run time the link's own caption";
  // The rename stays with this one link; other links of the same item would go on showing B2.
  EXPECT_EQ(Buttons[2]->Caption(), L"B2");
}

TEST_F(DesignControllerTest, AddNewItemLinksAfterTheCustomizingLink) {
  EnterDesignTime();
  Fill(Toolbar(), ToolbarLink(3));
  TdxBarItem* add = nullptr;
  // Found by caption among the top-level entries, and the loop ends at the first match.
  for (int i = 0; i < Entries->Count() && !add; ++i)
    if (Entries->Links(i)->Item()->Caption() == L"Add &Button") add = Entries->Links(i)->Item();
  ASSERT_NE(add, nullptr);
  add->OnClick()(add);
  // The new link goes in at index 4, right after the customized link 3, and pushes B4 from 4 to 5.
  TdxBarItem* item = ToolbarLink(4)->Item();
  EXPECT_EQ(item->ClassType(), TdxBarButton::StaticClass());
  EXPECT_EQ(item->Caption(), L"New Button");
  EXPECT_FALSE(item->Name().empty());
  EXPECT_EQ(ToolbarLink(5)->Item(), Buttons[4]);
}

// The pop-up a right click on a toolbar button opens while customizing, captured.
TEST_F(DesignControllerTest, RightClickWhileCustomizingOpensThePopup) {
  SetForegroundWindow(Form->Handle());
  pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
  Manager->SetCustomizing(true);
  const TRect r = ToolbarLink(3)->ItemRect();
  // ItemRect is in the toolbar's client coordinates, while the pointer moves in screen
  // coordinates.
  pointer_test::MoveTo(Toolbar()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  // Press and release go in one call, so no other input can come between them.
  SendInput(2, input, sizeof(INPUT));
  // SendInput only queues the click; the pop-up appears once the form's messages have been
  // handled.
  pointer_test::WaitFor([this] { return Controller->CustomizingPopup() != nullptr; });
  test_support::PumpFor(100);
  TdxBarCustomizingPopup* popup = Controller->CustomizingPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(Controller->CustomizingItemLink(), ToolbarLink(3));
  // The run-time list for a toolbar button: Reset, Delete and Name, four paint styles, and Begin a
  // Group make 3 + 4 + 1 = 8.
  EXPECT_EQ(popup->OwnLinks()->Count(), 8);
  const vamire_test::Capture shot = vamire_test::CaptureWindow(popup->Handle());
  // The suffix keeps the picture from one prefix from overwriting the other's.
  EXPECT_TRUE(shot.SavePng(std::wstring(L"customizing_popup") +
                           (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png"));
  popup->CloseUp();
  test_support::PumpFor(20);
  EXPECT_EQ(Controller->CustomizingPopup(), nullptr);
  // The form starts at 80, 80, so this parks the pointer outside it and the next test does not
  // begin with a hovered button.
  pointer_test::MoveTo(TPoint{5, 5});
}

// Delete and Escape reach the controller through the keyboard hook, with the
// form focused: while customizing, Delete deletes the selected link (outside
// customizing the key is the form's); at design time Ctrl+Delete deletes the
// selected item once with its link, and Escape selects the selection's parent.
TEST_F(DesignControllerTest, DeleteAndEscapeKeysActOnTheSelection) {
  // Real key strokes go to the focused window of the foreground thread. This is repeated after
  // each change of mode, since opening or closing the customization form can move the focus.
  auto focusForm = [this] {
    SetForegroundWindow(Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
    ::SetFocus(Form->Handle());
    test_support::PumpFor(30);
  };
  focusForm();
  const int links = TdxBarItemLink::LiveCount();
  Manager->SetCustomizing(true);
  focusForm();
  // The customization form's own pop-up menus hold links while it is open.
  const int formLinks = TdxBarItemLink::LiveCount() - links;
  Controller->SelectSelectableItem(ToolbarLink(2), 2);
  TdxBarItem* deleted = ToolbarLink(2)->Item();
  test_support::SendKeys({VK_DELETE});
  test_support::PumpFor(50);
  // Say 15 links before and 4 more held by the customization form: 19 while customizing, 18 after
  // the key. Once that form is closed the count falls to 14, the "links - 1" checked further down.
  EXPECT_EQ(TdxBarItemLink::LiveCount(), links + formLinks - 1) << "the selected link goes";
  EXPECT_EQ(Bar->ItemLinks()->Count(), 9);
  EXPECT_EQ(deleted->LinkCount(), 0);
  EXPECT_EQ(GItemsFreed, 0) << "its item stays";
  Manager->SetCustomizing(false);
  focusForm();

  // Selects a link again, so that the key's lack of effect comes from the mode and not from an
  // empty selection.
  Controller->SelectSelectableItem(ToolbarLink(2), 2);
  test_support::SendKeys({VK_DELETE});
  test_support::PumpFor(50);
  EXPECT_EQ(TdxBarItemLink::LiveCount(), links - 1) << "outside customizing Delete deletes nothing";

  EnterDesignTime();
  focusForm();
  ASSERT_EQ(ToolbarLink(4)->Item(), Buttons[5]) << "B2's link went before it";
  Designer.Selected = {ToolbarLink(4), Buttons[5]};
  const int items = Manager->ItemCount();
  test_support::SendKeys({VK_CONTROL, VK_DELETE});
  test_support::PumpFor(50);
  EXPECT_EQ(GItemsFreed, 1) << "Ctrl+Delete deletes the item once";
  EXPECT_EQ(Manager->ItemCount(), items - 1);
  // Two fewer than at the start: B2's link went while customizing, and B5's went with its item
  // just now.
  EXPECT_EQ(TdxBarItemLink::LiveCount(), links - 2) << "its link went with it";

  // Position 3 now holds B4. A link's parent is its bar, so one Escape moves the selection up from
  // the link to Bar.
  Designer.Selected = {ToolbarLink(3)};
  test_support::SendKeys({VK_ESCAPE});
  test_support::PumpFor(50);
  EXPECT_EQ(Designer.Selected, (std::vector<TPersistent*>{Bar})) << "Escape selects the link's bar";
}

}  // namespace
