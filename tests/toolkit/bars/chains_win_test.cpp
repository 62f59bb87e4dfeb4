// A real chain of a toolbar and two menus opened from it: where each chain
// starts, whose toolbar it is, the editor pop-up window a chain lives in, the
// shown pop-up menus, whether the head of the chain can take input, a menu
// that follows its links once the manager's update lock ends, where the focus
// given to a menu goes, and what a right click on a menu row offers.
#include "docking_test_support.h"  // first: it brings the standard controls

#include <functional>

#include "cxContainer_popup_win.h"
#include "dxBarButtons_win.h"
#include "dxBarItemControls_win.h"
#include "dxBarSubMenu_win.h"
#include "dxOffice11_win.h"
#include "support/RealKeys.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// A form whose toolbar has a File sub-item holding Open and a Recent sub-item
// with one entry.
class ChainTest : public testing::Test {
 protected:
  void SetUp() override {
    Form = MakeForm();
    Form->SetBounds(60, 60, 420, 260);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsStandard);
    Bar = Manager->Bars()->Add();
    File = AddSub(Bar->ItemLinks(), L"&File");
    Open = AddButton(File->ItemLinks(), L"&Open");
    Recent = AddSub(File->ItemLinks(), L"&Recent");
    Plan = AddButton(Recent->ItemLinks(), L"Plan");
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
    Form->Show();
    test_support::PumpFor(50);
  }
  void TearDown() override { Form->Free(); }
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
    ALinks->AddItem(item);
    return item;
  }
  TCustomdxBarControl* Toolbar() { return Bar->GetBarControl(); }
  static TdxBarSubMenuControl* MenuOf(TdxBarSubItem* AItem) {
    return dynamic_cast<TdxBarSubMenuControl*>(AItem->ItemLinks()->BarControl());
  }
  // Opens the sub-item's menu from its row, as the keyboard does.
  // A loaded machine may need a while before the row's control stands.
  static TdxBarSubMenuControl* Drop(TdxBarItemLinks* ALinks, TdxBarSubItem* AItem) {
    for (int tries = 0; tries < 100 && !MenuOf(AItem); ++tries) {
      for (int i = 0; i < ALinks->Count(); ++i)
        if (ALinks->Links(i)->Item() == AItem)
          if (auto* control = dynamic_cast<TdxBarButtonLikeControl*>(ALinks->Links(i)->Control()))
            control->DropDown(false);
      test_support::PumpFor(30);
    }
    return MenuOf(AItem);
  }
  // The toolbar, the File menu and the Recent menu, open.
  void OpenChain() {
    FileMenu = Drop(Bar->ItemLinks(), File);
    ASSERT_NE(FileMenu, nullptr);
    RecentMenu = Drop(File->ItemLinks(), Recent);
    ASSERT_NE(RecentMenu, nullptr);
    ASSERT_EQ(RecentMenu->ParentBar(), FileMenu);
    ASSERT_EQ(FileMenu->ParentBar(), Toolbar());
  }

  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  TdxBarSubItem *File = nullptr, *Recent = nullptr;
  TdxBarButton *Open = nullptr, *Plan = nullptr;
  TdxBarSubMenuControl *FileMenu = nullptr, *RecentMenu = nullptr;
};

TEST_F(ChainTest, EveryMemberOfAToolbarsChainLeadsToTheToolbar) {
  ASSERT_NO_FATAL_FAILURE(OpenChain());
  struct {
    const char* What;
    TCustomdxBarControl* Control;
  } members[] = {{"the toolbar", Toolbar()}, {"its menu", FileMenu}, {"the nested menu", RecentMenu}};
  for (const auto& m : members) {
    EXPECT_EQ(GetChainRoot(m.Control), Toolbar()) << m.What;
    EXPECT_EQ(GetOwnerToolbarControl(m.Control), Toolbar()) << m.What;
  }
  TdxBarItemControl* plan = Recent->ItemLinks()->Links(0)->Control();
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(ChainRootOfItemControl(plan), Toolbar());
  EXPECT_EQ(OwnerToolbarOfItemControl(plan), Toolbar());
  EXPECT_EQ(GetChainRoot(nullptr), nullptr);
  EXPECT_EQ(GetOwnerToolbarControl(nullptr), nullptr);
  EXPECT_EQ(ChainRootOfItemControl(nullptr), nullptr);
  EXPECT_EQ(OwnerToolbarOfItemControl(nullptr), nullptr);
  EXPECT_EQ(FindHostPopupWindow(RecentMenu, true), nullptr) << "a form is no editor's pop-up window";
}

// A pop-up menu's chain starts at the menu: it has no toolbar, and while it is
// shown some pop-up menu is visible.
TEST_F(ChainTest, APopupMenusChainHasNoToolbar) {
  auto* popup = new TdxBarPopupMenu(Form);
  popup->SetBarManager(Manager);
  popup->ItemLinks()->AddItem(Recent);
  EXPECT_FALSE(AnyPopupMenuVisible());
  popup->PopupEx(120, 120, 0, 0, false, nullptr, false, nullptr);
  for (int tries = 0; tries < 100 && !popup->GetBarControl(); ++tries) test_support::PumpFor(30);
  TdxBarSubMenuControl* menu = popup->GetBarControl();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(AnyPopupMenuVisible());
  TdxBarSubMenuControl* nested = Drop(popup->ItemLinks(), Recent);
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(GetChainRoot(nested), menu);
  EXPECT_EQ(GetOwnerToolbarControl(nested), nullptr) << "a menu is the root";
  EXPECT_EQ(OwnerToolbarOfItemControl(Recent->ItemLinks()->Links(0)->Control()), nullptr);
  menu->CloseUpChain();
  test_support::PumpFor(30);
  EXPECT_FALSE(AnyPopupMenuVisible());
}

// Opening a pop-up menu tells the active form's active control to end its mode first.
TEST_F(ChainTest, APopupMenuSendsTheActiveFormsControlTheCancelMode) {
  auto* edit = new TCancelCountingEdit(Form);
  edit->SetParent(Form);
  edit->SetBounds(20, 120, 150, 24);
  SetForegroundWindow(Form->Handle());
  edit->SetFocus();
  test_support::PumpFor(50);
  ASSERT_EQ(Form->ActiveControl(), edit);
  ASSERT_TRUE(Form->Active());
  auto* popup = new TdxBarPopupMenu(Form);
  popup->SetBarManager(Manager);
  popup->ItemLinks()->AddItem(Open);
  popup->PopupEx(120, 120, 0, 0, false, nullptr, false, nullptr);
  for (int tries = 0; tries < 100 && !popup->GetBarControl(); ++tries) test_support::PumpFor(30);
  ASSERT_NE(popup->GetBarControl(), nullptr);
  EXPECT_EQ(edit->CancelModes, 1);
  popup->GetBarControl()->CloseUpChain();
  test_support::PumpFor(30);
}

// The toolbar's dock moved into an editor's pop-up window: the toolbar is inside
// it, and a menu of the chain reaches it only when the walk follows parent bars.
TEST_F(ChainTest, AChainInsideAnEditorsPopupWindowFindsIt) {
  auto* host = new TcxCustomPopupWindow(Form);
  host->SetBounds(100, 100, 400, 200);
  host->HandleNeeded();
  ShowWindow(host->Handle(), SW_SHOWNOACTIVATE);
  auto* dock = static_cast<TdxDockControl*>(Manager->EdgeDockControl(dsTop));
  dock->SetParent(host);
  // Moving lets the windows go; they come back in the new parent.
  dock->HandleNeeded();
  Toolbar()->HandleNeeded();
  test_support::PumpFor(30);
  OpenChain();
  EXPECT_EQ(FindHostPopupWindow(Toolbar(), false), host);
  EXPECT_EQ(FindHostPopupWindow(dock, false), host);
  EXPECT_EQ(FindHostPopupWindow(RecentMenu, true), host) << "menu, menu, toolbar, dock, pop-up window";
  EXPECT_EQ(FindHostPopupWindow(RecentMenu, false), nullptr) << "a menu window is no child window";
  EXPECT_EQ(FindHostPopupWindow(host, true), nullptr) << "the pop-up window itself";
  EXPECT_FALSE(static_cast<TdxBarControl*>(Toolbar())->IsOutsideEditorPopup());
  if (FileMenu) FileMenu->CloseUpChain();
  dock->SetParent(Form);
  host->Free();
  EXPECT_TRUE(static_cast<TdxBarControl*>(Toolbar())->IsOutsideEditorPopup());
}

// A press on the toolbar's frame closes the menus of its chain, unless the toolbar
// lives in an editor's pop-up window. A docked toolbar answers no frame hit test
// of its own, so the press is handed to it as the window system would.
TEST_F(ChainTest, AFramePressClosesTheChainOutsideAnEditorsPopupWindow) {
  for (const bool inEditorPopup : {false, true}) {
    SCOPED_TRACE(inEditorPopup ? "in an editor's pop-up window" : "on the form");
    auto* dock = static_cast<TdxDockControl*>(Manager->EdgeDockControl(dsTop));
    TcxCustomPopupWindow* host = nullptr;
    if (inEditorPopup) {
      host = new TcxCustomPopupWindow(Form);
      host->SetBounds(100, 100, 400, 200);
      host->HandleNeeded();
      ShowWindow(host->Handle(), SW_SHOWNOACTIVATE);
      dock->SetParent(host);
      dock->HandleNeeded();
      Toolbar()->HandleNeeded();
      test_support::PumpFor(30);
    }
    Toolbar()->SetActive(true);
    ASSERT_NO_FATAL_FAILURE(OpenChain());
    RecentMenu->SetActive(true);
    ASSERT_EQ(GetActiveBarControl(), RecentMenu);
    RECT w{};
    GetWindowRect(Toolbar()->Handle(), &w);
    SendMessageW(Toolbar()->Handle(), WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(w.left, w.top));
    test_support::PumpFor(30);
    EXPECT_EQ(GetActiveBarControl() == RecentMenu, inEditorPopup) << "the head of the chain";
    EXPECT_EQ(MenuOf(File) && IsWindowVisible(MenuOf(File)->Handle()), inEditorPopup) << "the toolbar's menu";
    if (GetActiveBarControl()) GetActiveBarControl()->CloseUpChain();
    Toolbar()->SetActive(false);
    if (host) {
      dock->SetParent(Form);
      host->Free();
    }
    test_support::PumpFor(30);
  }
}

// A real press on the dock beside the toolbar brings the form, behind another
// window and inactive, to the top and activates it.
TEST_F(ChainTest, APressOnTheDockBringsItsFormForward) {
  THostForm* other = MakeForm();
  other->SetBounds(200, 90, 300, 260);
  other->Show();
  SetForegroundWindow(other->Handle());
  pointer_test::WaitFor([other] { return GetForegroundWindow() == other->Handle(); });
  ASSERT_EQ(GetForegroundWindow(), other->Handle());
  auto* dock = static_cast<TdxDockControl*>(Manager->EdgeDockControl(dsTop));
  RECT bar{}, d{};
  GetWindowRect(Toolbar()->Handle(), &bar);
  GetWindowRect(dock->Handle(), &d);
  const TPoint beside{bar.right + 10, (d.top + d.bottom) / 2};
  ASSERT_LT(beside.X, 200) << "left of the other window";
  ASSERT_EQ(WindowFromPoint(POINT{beside.X, beside.Y}), dock->Handle());
  pointer_test::MoveTo(beside);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
  EXPECT_EQ(GetForegroundWindow(), Form->Handle());
  EXPECT_EQ(GetActiveWindow(), Form->Handle());
  HWND above = Form->Handle();
  while ((above = GetWindow(above, GW_HWNDPREV)) && above != other->Handle()) {
  }
  EXPECT_EQ(above, nullptr) << "the other window lies below the form now";
  pointer_test::MoveTo(TPoint{5, 5});
  other->Free();
}

// The head of the chain takes input while it and the child windows it sits in are
// enabled; an owner window (the form below a menu) does not count.
TEST_F(ChainTest, TheActiveControlIsUsableWhileItsWindowAndChildParentsAreEnabled) {
  EXPECT_FALSE(IsActiveBarControlUsable()) << "no chain";
  static_cast<TdxBarControl*>(Toolbar())->TakeFocus(nullptr);
  ASSERT_EQ(GetActiveBarControl(), Toolbar());
  EXPECT_TRUE(IsActiveBarControlUsable());
  auto* dock = static_cast<TdxDockControl*>(Manager->EdgeDockControl(dsTop));
  EnableWindow(dock->Handle(), false);
  EXPECT_FALSE(IsActiveBarControlUsable()) << "the dock is a child-style parent";
  EnableWindow(dock->Handle(), true);
  Toolbar()->SetActive(true);
  ASSERT_NO_FATAL_FAILURE(OpenChain());
  RecentMenu->SetActive(true);
  ASSERT_EQ(GetActiveBarControl(), RecentMenu);
  EnableWindow(Form->Handle(), false);
  EXPECT_TRUE(IsActiveBarControlUsable()) << "the form only owns the menu window";
  EnableWindow(Form->Handle(), true);
  EnableWindow(RecentMenu->Handle(), false);
  EXPECT_FALSE(IsActiveBarControlUsable());
  EnableWindow(RecentMenu->Handle(), true);
  FileMenu->CloseUpChain();
  static_cast<TdxBarControl*>(Toolbar())->LoseFocus();
}

// Links added to an open menu while the manager is locked reach it at the last unlock.
TEST_F(ChainTest, AnOpenMenuFollowsItsLinksWhenTheLockEnds) {
  ASSERT_NO_FATAL_FAILURE(OpenChain());
  const int rows = FileMenu->ViewInfo()->GetItemControlCount();
  Manager->LockUpdate(true);
  TdxBarButton* save = AddButton(File->ItemLinks(), L"&Save");
  EXPECT_EQ(FileMenu->ViewInfo()->GetItemControlCount(), rows) << "held back by the lock";
  Manager->UnlockUpdate(true, true);
  EXPECT_EQ(MenuOf(File), FileMenu);
  EXPECT_EQ(FileMenu->ViewInfo()->GetItemControlCount(), rows + 1);
  EXPECT_NE(File->ItemLinks()->Links(File->ItemLinks()->Count() - 1)->Control(), nullptr);
  (void)save;
  FileMenu->CloseUpChain();
}

// A bar window never keeps a focus it is given: a menu hands it to the window
// its opener named (a pop-up menu's window-control owner), else to the
// manager's form, at once; a toolbar keeps it.
TEST_F(ChainTest, AMenuGivenTheFocusHandsItToTheWindowItWorksFor) {
  THostForm* host = MakeForm();
  host->SetBounds(480, 60, 200, 150);
  host->Show();
  auto* popup = new TdxBarPopupMenu(host);
  popup->SetBarManager(Manager);
  popup->ItemLinks()->AddItem(Recent);
  auto openPopup = [&]() -> TCustomdxBarControl* {
    popup->PopupEx(140, 140, 0, 0, false, nullptr, false, nullptr);
    for (int tries = 0; tries < 100 && !popup->GetBarControl(); ++tries) test_support::PumpFor(30);
    return popup->GetBarControl();
  };
  const struct {
    const char* What;
    std::function<TCustomdxBarControl*()> Open;
    HWND Expected;
  } cases[] = {
      {"the toolbar's menu", [&]() -> TCustomdxBarControl* { return Drop(Bar->ItemLinks(), File); }, Form->Handle()},
      {"a menu opened from it",
       [&]() -> TCustomdxBarControl* { return Drop(Bar->ItemLinks(), File) ? Drop(File->ItemLinks(), Recent) : nullptr; },
       Form->Handle()},
      {"a pop-up menu owned by another form", openPopup, host->Handle()},
      {"a menu opened from the pop-up menu",
       [&]() -> TCustomdxBarControl* { return openPopup() ? Drop(popup->ItemLinks(), Recent) : nullptr; },
       Form->Handle()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    SetForegroundWindow(Form->Handle());
    ::SetFocus(Form->Handle());
    test_support::PumpFor(30);
    TCustomdxBarControl* menu = c.Open();
    ASSERT_NE(menu, nullptr);
    TdxBarObjectGuard alive(menu);
    ::SetFocus(menu->Handle());
    EXPECT_EQ(GetFocus(), c.Expected) << "handed on inside the focus change";
    test_support::PumpFor(50);
    EXPECT_EQ(GetFocus(), c.Expected);
    if (alive.Alive()) {
      EXPECT_NE(GetFocus(), menu->Handle());
    }
    while (TCustomdxBarControl* active = GetActiveBarControl()) {
      active->CloseUpChain();
      test_support::PumpFor(30);
    }
  }
  ::SetFocus(Toolbar()->Handle());
  EXPECT_EQ(GetFocus(), Toolbar()->Handle()) << "a toolbar keeps the focus it is given";
  host->Free();
}

// A menu whose row is opened with the right button outside customizing fills
// its pop-up through the chain: the notice reaches the root menu, and a pop-up
// that the chain left empty is not shown.
class TFillingMenu : public TdxBarSubMenuControl {
  VAMIRE_CLASS(TFillingMenu, TdxBarSubMenuControl)
 public:
  using TdxBarSubMenuControl::TdxBarSubMenuControl;
  static inline int Notices = 0;
  static inline TdxBarItem* Entry = nullptr;
  void NotifyOwner(TObject* Value) override {
    ++Notices;
    if (auto* links = dynamic_cast<TdxBarItemLinks*>(Value); links && Entry) links->AddItem(Entry);
  }
};

class TFillingPopupMenu : public TdxBarPopupMenu {
  VAMIRE_CLASS(TFillingPopupMenu, TdxBarPopupMenu)
 public:
  using TdxBarPopupMenu::TdxBarPopupMenu;
  TClass GetSubMenuControlClass() override { return TFillingMenu::StaticClass(); }
};

TEST_F(ChainTest, ARightClickOnAMenuRowAsksTheRootOfTheChainWhatToOffer) {
  auto* popup = new TFillingPopupMenu(Form);
  popup->SetBarManager(Manager);
  popup->ItemLinks()->AddItem(Open);
  popup->ItemLinks()->AddItem(Recent);
  auto* entry = new TdxBarButton(Form);
  entry->SetCaption(L"Pin");
  entry->SetCategory(0);
  SetForegroundWindow(Form->Handle());
  for (bool fills : {false, true}) {
    SCOPED_TRACE(fills ? "the root offers an entry" : "the root offers nothing");
    TFillingMenu::Notices = 0;
    TFillingMenu::Entry = fills ? entry : nullptr;
    // Dropped from a button of the toolbar's size: not a context menu, so the
    // right button only asks for the pop-up.
    popup->PopupEx(140, 140, 40, 22, false, nullptr, false, nullptr);
    for (int tries = 0; tries < 100 && !popup->GetBarControl(); ++tries) test_support::PumpFor(30);
    ASSERT_NE(dynamic_cast<TFillingMenu*>(popup->GetBarControl()), nullptr);
    TdxBarSubMenuControl* nested = Drop(popup->ItemLinks(), Recent);
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(dynamic_cast<TFillingMenu*>(nested), nullptr) << "the nested menu is a plain one";
    const TRect row = Recent->ItemLinks()->Links(0)->ItemRect();
    pointer_test::MoveTo(nested->ClientToScreen(TPoint{(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2}));
    pointer_test::MouseInput(MOUSEEVENTF_RIGHTDOWN);
    pointer_test::MouseInput(MOUSEEVENTF_RIGHTUP);
    EXPECT_EQ(TFillingMenu::Notices, 1) << "the nested menu passed the notice up to its root";
    TdxBarCustomizingPopup* offered = GetBarDesignController()->CustomizingPopup();
    if (fills) {
      ASSERT_NE(offered, nullptr);
      EXPECT_TRUE(offered->HandleAllocated() && IsWindowVisible(offered->Handle()));
      ASSERT_EQ(offered->OwnLinks()->Count(), 1);
      EXPECT_EQ(offered->OwnLinks()->Links(0)->Item(), entry);
    } else {
      EXPECT_EQ(offered, nullptr) << "an empty pop-up is not shown";
      EXPECT_EQ(MenuOf(Recent), nested) << "and the menu stays open";
    }
    while (TCustomdxBarControl* active = GetActiveBarControl()) {
      active->CloseUpChain();
      test_support::PumpFor(30);
    }
    if (TdxBarCustomizingPopup* left = GetBarDesignController()->CustomizingPopup()) left->CloseUp();
    test_support::PumpFor(30);
  }
  TFillingMenu::Entry = nullptr;
  pointer_test::MoveTo(TPoint{5, 5});
}

// The brush of a bar control's own background comes from the painter of its
// manager's style: the button face for the classic looks, the edit-button
// colour for the Office 11 look, on toolbars and menus alike.
TEST_F(ChainTest, ABarControlsBrushComesFromItsPainter) {
  auto colourOf = [](HBRUSH ABrush) {
    LOGBRUSH info{};
    GetObjectW(ABrush, sizeof(info), &info);
    return info.lbColor & 0xFFFFFF;
  };
  const struct {
    TdxBarManagerStyle Style;
    COLORREF Expected;
  } cases[] = {{bmsStandard, GetSysColor(COLOR_BTNFACE)},
               {bmsEnhanced, GetSysColor(COLOR_BTNFACE)},
               {bmsOffice11, COLORREF(ColorToRGB(Office11EditButtonColor()))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Style));
    Manager->SetStyle(c.Style);
    test_support::PumpFor(30);
    ASSERT_NO_FATAL_FAILURE(OpenChain());
    for (TCustomdxBarControl* control : {Toolbar(), static_cast<TCustomdxBarControl*>(FileMenu),
                                         static_cast<TCustomdxBarControl*>(RecentMenu)})
      EXPECT_EQ(colourOf(control->GetControlBrush()), c.Expected);
    FileMenu->CloseUpChain();
    test_support::PumpFor(30);
  }
}

TEST(ChainRoutines, ThemeStateAndEnumerationNames) {
  TDockFixture f;
  f.Form->Show();
  TdxBar* bar = f.MakeBar({40});
  f.Show(bar, dsTop);
  TdxBarItemControl* control = bar->ItemLinks()->Links(0)->Control();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(ItemControlThemeState(control), 1);
  bar->ItemLinks()->Links(0)->Item()->SetEnabled(false);
  EXPECT_EQ(ItemControlThemeState(bar->ItemLinks()->Links(0)->Control()), 4);
  EXPECT_EQ(EnumNamesToStrings(VamireEnumNames(static_cast<TdxBarDockingStyle*>(nullptr))),
            (std::vector<String>{L"dsNone", L"dsLeft", L"dsTop", L"dsRight", L"dsBottom"}));
  EXPECT_EQ(EnumNamesToStrings(VamireEnumNames(static_cast<TdxBarItemVisible*>(nullptr))),
            (std::vector<String>{L"ivNever", L"ivInCustomizing", L"ivAlways"}));
}

}  // namespace
