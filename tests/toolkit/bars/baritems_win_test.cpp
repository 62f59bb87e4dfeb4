// Items, pop-up menus, combos and container items as a person meets
// them on bars already shown: an item's change leaves a link that overrides
// it alone, assignment copies the screen tip and the check, a pop-up menu
// takes its manager's font and shortcuts wherever it is owned, an inner
// manager's shortcut reaches the links of the manager around it, a menu
// opened for a control stays open for a click on that control, a closed
// combo list leaves its bar's window, a container's menu inlines a nested
// container, and the customization form's lists follow skins and reading order.
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "docking_test_support.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationDialogForms_win.h"
#include "dxBarCustomizationDialogs_win.h"
#include "dxBarCustomizationForm_win.h"
#include "dxBarEdit_win.h"
#include "dxBarItemControls_win.h"
#include "dxBarSubMenu_win.h"
#include "dxGDIPlusClasses_win.h"
#include "dxSkinBlack.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsDefaultPainters_win.h"
#include "dxScreenTip_win.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;

class TItemUnits : public testing::Environment {
 public:
  void SetUp() override {
    StartUnits();
    InitializeUnits({dxGDIPlusClassesUnit, dxSkinsCoreUnit, dxSkinsDefaultPaintersUnit, dxSkinBlackUnit});
  }
  void TearDown() override { FinalizeUnits(); }
};
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TItemUnits);

TPoint Centre(TWinControl* AControl, const TRect& R) {
  return AControl->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
}

void Click(const TPoint& P) {
  pointer_test::MoveTo(P);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
}

std::unique_ptr<TBitmap> Square(TColor AColor, int ASize = 16) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetWidth(ASize);
  bitmap->SetHeight(ASize);
  bitmap->Canvas()->Brush()->SetColor(AColor);
  bitmap->Canvas()->FillRect(TRect{0, 0, ASize, ASize});
  return bitmap;
}

// A shown form with a manager whose bars dock along its edges (TDockFixture).
class BarItemsTest : public testing::Test, public TDockFixture {
 protected:
  void SetUp() override {
    Form->SetBounds(60, 60, 640, 360);
    Form->Show();
    test_support::PumpFor(30);
  }
  void TearDown() override { pointer_test::MoveTo(TPoint{5, 5}); }
  void Settle() { test_support::PumpFor(40); }
  void BringFormForward() {
    SetForegroundWindow(Form->Handle());
    WaitUntil([this] { return GetForegroundWindow() == Form->Handle(); });
  }
  TdxBarButton* Button(const String& ACaption, TdxBarPaintStyle AStyle = psCaptionGlyph) {
    auto* button = new TdxBarButton(Form);
    button->SetCaption(ACaption);
    button->SetCategory(0);
    button->SetPaintStyle(AStyle);
    button->SetGlyph(Square(clRed).get());
    return button;
  }
  bool HasUpdate(TWinControl* AControl) { return GetUpdateRect(AControl->Handle(), nullptr, FALSE) != 0; }
};

// --- An item's change and the links that override it -------------------------------------

// A toolbar whose link shows its own caption, glyph or width neither lays out
// nor repaints when the item's value changes; a toolbar whose link follows
// the item shows the new value.
TEST_F(BarItemsTest, AnItemsChangeLeavesLinksThatOverrideItAlone) {
  struct TCase {
    const wchar_t* Name;
    TdxBarUserDefine Override;
    std::function<TdxBarItem*()> Make;
    std::function<void(TdxBarItemLink*)> Own;
    std::function<void(TdxBarItem*)> Change;
  } cases[] = {
      {L"Caption", udCaption, [&] { return Button(L"Print"); },
       [](TdxBarItemLink* l) { l->SetUserCaption(L"Mine"); },
       [](TdxBarItem* i) { i->SetCaption(L"Print the whole document now"); }},
      {L"Glyph", udGlyph, [&] { return Button(L"Print"); },
       [](TdxBarItemLink* l) { l->SetUserGlyph(Square(clBlue).get()); },
       [](TdxBarItem* i) { i->SetGlyph(Square(clLime).get()); }},
      {L"Width", udWidth,
       [&] {
         auto* edit = new TdxBarEdit(Form);
         edit->SetCategory(0);
         edit->SetWidth(60);
         return static_cast<TdxBarItem*>(edit);
       },
       [](TdxBarItemLink* l) { l->SetUserWidth(90); }, [](TdxBarItem* i) { i->SetWidth(150); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxBarItem* item = c.Make();
    TdxBar* own = MakeBar({});
    TdxBarItemLink* link = own->ItemLinks()->AddItem(item);
    c.Own(link);
    TdxBarUserDefines defines = link->UserDefine();
    defines.Include(c.Override);
    link->SetUserDefine(defines);
    TdxBarControl* ownToolbar = Show(own, dsTop, 0, 0);
    TdxBar* follows = MakeBar({});
    TdxBarItemLink* following = follows->ItemLinks()->AddItem(item);
    TdxBarControl* followingToolbar = Show(follows, dsTop, 0, 1);
    Settle();
    ASSERT_NE(link->Control(), nullptr);
    // Reads nil once the control is freed (a new one may take its address).
    TcxObjectLink* control = CreateObjectLink(link->Control());
    const TRect rect = link->ItemRect(), followingRect = following->ItemRect();
    const vamire_test::Capture before = vamire_test::CaptureClient(ownToolbar->Handle());

    c.Change(item);
    // A new caption or width of the following link moves the dock's rows: only
    // a glyph leaves the other toolbar where it is.
    if (c.Override == udGlyph) {
      EXPECT_FALSE(HasUpdate(ownToolbar)) << "the toolbar of the overriding link repaints";
    }
    EXPECT_NE(control->Target(), nullptr) << "the toolbar of the overriding link was rebuilt";
    FreeObjectLink(control);
    Settle();
    EXPECT_EQ(link->ItemRect(), rect);
    const vamire_test::Capture after = vamire_test::CaptureClient(ownToolbar->Handle());
    EXPECT_TRUE(after.SavePng((String(L"baritems_override_") + c.Name + L".png").c_str()));
    EXPECT_EQ(before.Pixels, after.Pixels) << "the overriding link shows something else";
    if (c.Override != udGlyph) {
      EXPECT_NE(following->ItemRect(), followingRect) << "the following link did not take the new value";
    }
    (void)followingToolbar;
    own->Free();
    follows->Free();
    Settle();
  }
}

// Assigning an item copies its screen tip; assigning a button to an action
// gives the action the button's check.
TEST_F(BarItemsTest, AssignmentCopiesTheScreenTipAndTheCheck) {
  auto* repository = new TdxBarScreenTipRepository(Form);
  TdxBarScreenTip* tip = repository->Items()->Add();
  TdxBarButton* source = Button(L"Print");
  source->SetScreenTip(tip);
  TdxBarButton* copy = Button(L"Copy");
  copy->Assign(source);
  EXPECT_EQ(copy->ScreenTip(), tip);

  for (const bool down : {true, false}) {
    SCOPED_TRACE(down);
    source->SetButtonStyle(bsChecked);
    source->SetDown(down);
    auto action = std::unique_ptr<TAction>(new TAction(nullptr));
    action->SetChecked(!down);
    action->Assign(source);
    EXPECT_EQ(action->Checked(), down);
    EXPECT_EQ(action->Caption(), L"Print");
  }
}

// --- Pop-up menus ---------------------------------------------------------------------------

// Counts clicks and link actions.
struct TCounter : TObject {
  int Clicks = 0, Actions = 0;
  void Clicked(TObject*) { ++Clicks; }
  void Action(TdxBarPopupMenuLink*, int&, int&, bool, bool& AllowPopup) {
    ++Actions;
    AllowPopup = true;
  }
};

// A pop-up menu bound to the manager from another form takes the manager's
// font and its shortcuts as one owned by the manager's own form does.
TEST_F(BarItemsTest, AManagersPopupMenusTakeItsFontAndShortCutsWhereverTheyAreOwned) {
  THostForm* other = MakeForm();
  auto* menu = new TdxBarPopupMenu(other);
  menu->SetBarManager(Manager);
  TCounter counter;
  TdxBarButton* item = Button(L"Print");
  item->SetShortCut(uint16_t('J') | 0x4000);
  item->SetOnClick(TNotifyEvent(&counter, &TCounter::Clicked));
  menu->ItemLinks()->AddItem(item);

  Manager->SetScaled(false);
  Manager->Font()->SetHeight(-24);
  EXPECT_EQ(menu->Font()->Height(), -24) << "the menu kept its old font";
  EXPECT_FALSE(menu->UseOwnFont());

  BringFormForward();
  test_support::TypeHandled({VK_CONTROL, 'J'});
  EXPECT_EQ(counter.Clicks, 1) << "the menu's shortcut went unheard";
  other->Free();
}

// A menu's own font comes from a change of its font and goes with
// UseOwnFont off; while it is on, the menu's edits take the menu's edit font.
TEST_F(BarItemsTest, APopupMenusOwnFontAndItsEditFont) {
  auto* menu = new TdxBarPopupMenu(Form);
  menu->Font()->SetName(L"Courier New");
  menu->Font()->SetSize(14);
  EXPECT_TRUE(menu->UseOwnFont());
  menu->SetUseOwnFont(false);
  EXPECT_EQ(menu->Font()->Size(), Manager->Font()->Size()) << "the manager's font did not come back";
  EXPECT_EQ(menu->Font()->Name(), Manager->Font()->Name());
  menu->Font()->SetName(L"Courier New");
  menu->Font()->SetSize(14);
  ASSERT_TRUE(menu->UseOwnFont());

  auto* edit = new TdxBarEdit(Form);
  edit->SetCategory(0);
  edit->SetWidth(120);
  TdxBarItemLink* link = menu->ItemLinks()->AddItem(edit);
  BringFormForward();
  const TPoint at = Form->ClientToScreen(TPoint{40, 60});
  menu->PopupEx(at.X, at.Y, 0, 0, false, nullptr, false, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return menu->GetBarControl() && IsWindowVisible(menu->GetBarControl()->Handle()); }));
  test_support::PumpFor(150);  // the opening animation ends
  const TRect r = link->ItemRect();
  Click(menu->GetBarControl()->ClientToScreen(TPoint{r.Right - 20, (r.Top + r.Bottom) / 2}));
  HWND inner = nullptr;
  WaitUntil([&] {
    inner = GetFocus();
    return inner && menu->GetBarControl() && IsChild(menu->GetBarControl()->Handle(), inner);
  });
  ASSERT_TRUE(inner && menu->GetBarControl() && IsChild(menu->GetBarControl()->Handle(), inner))
      << "the edit did not take the focus";
  LOGFONTW font{};
  GetObjectW(HFONT(SendMessageW(inner, WM_GETFONT, 0, 0)), sizeof(font), &font);
  EXPECT_STREQ(font.lfFaceName, L"Courier New") << "the edit shows the manager's edit font";
  test_support::TypeHandled({VK_ESCAPE});
  test_support::TypeHandled({VK_ESCAPE});
}

// A menu opened for a control, with no bounds to open beside, stays open
// when that control is clicked; a click elsewhere closes it.
TEST_F(BarItemsTest, AMenuOpenedForAControlStaysOpenForAClickOnIt) {
  auto* panel = new TPanel(Form);
  panel->SetParent(Form);
  panel->SetBounds(360, 150, 160, 90);
  auto* menu = new TdxBarPopupMenu(Form);
  menu->ItemLinks()->AddItem(Button(L"Print", psCaption));
  menu->ItemLinks()->AddItem(Button(L"Preview", psCaption));
  Settle();
  BringFormForward();
  const TPoint at = Form->ClientToScreen(TPoint{40, 60});
  auto open = [&] { return menu->GetBarControl() && IsWindowVisible(menu->GetBarControl()->Handle()); };
  menu->PopupEx(at.X, at.Y, 0, 0, false, nullptr, false, panel);
  ASSERT_TRUE(WaitUntil(open));
  test_support::PumpFor(150);
  Click(panel->ClientToScreen(TPoint{80, 45}));
  test_support::PumpFor(100);
  EXPECT_TRUE(open()) << "a click on the menu's own control closed it";
  Click(Form->ClientToScreen(TPoint{300, 300}));
  EXPECT_TRUE(WaitUntil([&] { return !open(); })) << "a click elsewhere left it open";
}

// A shortcut typed in a control of an inner manager's window reaches the
// pop-up menu that the manager around it links to that window.
TEST_F(BarItemsTest, AShortCutGoesOnToTheParentManagersMenuLinks) {
  auto* panel = new TPanel(Form);
  panel->SetParent(Form);
  panel->SetBounds(300, 120, 200, 100);
  new TdxBarManager(panel);
  auto* edit = new TEdit(panel);
  edit->SetParent(panel);
  edit->SetBounds(10, 10, 120, 24);
  auto* menu = new TdxBarPopupMenu(Form);
  TCounter counter;
  TdxBarButton* item = Button(L"Print", psCaption);
  item->SetShortCut(uint16_t('K') | 0x4000);
  item->SetOnClick(TNotifyEvent(&counter, &TCounter::Clicked));
  menu->ItemLinks()->AddItem(item);
  TdxBarPopupMenuLink* link = Manager->PopupMenuLinks()->Add();
  link->SetControl(panel);
  link->SetPopupMenu(menu);
  link->OnAction = TdxBarPopupMenuLinkActionEvent(&counter, &TCounter::Action);
  Settle();
  BringFormForward();
  edit->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return GetFocus() == edit->Handle(); }));
  test_support::TypeHandled({VK_CONTROL, 'K'});
  // Every key down is offered (Ctrl alone too): the link hears each.
  EXPECT_GT(counter.Actions, 0) << "the outer manager's link was not asked";
  EXPECT_EQ(counter.Clicks, 1);
}

// --- Combos and container items ---------------------------------------------------------

// A combo's list, owned by the toolbar while it is open, leaves the toolbar's
// window when it closes; it opens again after the toolbar was hidden and shown.
TEST_F(BarItemsTest, AClosedComboListLeavesItsBarsWindow) {
  auto* combo = new TdxBarCombo(Form);
  combo->SetCategory(0);
  combo->SetWidth(140);
  for (const wchar_t* line : {L"Apple", L"Pear", L"Plum"}) combo->Items()->Add(line);
  TdxBar* bar = MakeBar({});
  TdxBarItemLink* link = bar->ItemLinks()->AddItem(combo);
  Show(bar, dsTop);
  Settle();
  BringFormForward();
  auto toolbar = [&] { return static_cast<TdxBarControl*>(bar->GetBarControl()); };
  auto list = [&] { return combo->ListBox(); };
  auto drop = [&] {
    const TRect r = link->ItemRect();
    Click(toolbar()->ClientToScreen(TPoint{r.Right - 5, (r.Top + r.Bottom) / 2}));
    return WaitUntil([&] { return list() && list()->IsOpen(); });
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(drop()) << "the list did not open";
    EXPECT_EQ(GetWindow(list()->Handle(), GW_OWNER), GetAncestor(toolbar()->Handle(), GA_ROOT))
        << "the open list belongs to the bar's window";
    RECT first{};
    SendMessageW(list()->Handle(), LB_GETITEMRECT, 1, LPARAM(&first));
    POINT p{(first.left + first.right) / 2, (first.top + first.bottom) / 2};
    ClientToScreen(list()->Handle(), &p);
    Click(TPoint{p.x, p.y});
    ASSERT_TRUE(WaitUntil([&] { return !list()->IsOpen(); }));
    EXPECT_EQ(combo->Text(), L"Pear");
    EXPECT_FALSE(list()->HandleAllocated() && GetWindow(list()->Handle(), GW_OWNER))
        << "the closed list still belongs to the bar's window";
    bar->SetVisible(false);
    bar->SetVisible(true);
    Settle();
    combo->SetText(L"");
  }
}

// A container item on a toolbar whose links hold another container opens
// its menu with the inner container's links in place; the toolbar is not
// rebuilt from under the opening menu.
TEST_F(BarItemsTest, AContainersMenuInlinesANestedContainer) {
  auto* outer = new TdxBarContainerItem(Form);
  outer->SetCategory(0);
  outer->SetCaption(L"Outer");
  auto* inner = new TdxBarContainerItem(Form);
  inner->SetCategory(0);
  inner->SetCaption(L"Inner");
  TdxBarButton* alpha = Button(L"Alpha", psCaption);
  TdxBarButton* beta = Button(L"Beta", psCaption);
  outer->ItemLinks()->AddItem(alpha);
  outer->ItemLinks()->AddItem(inner);
  inner->ItemLinks()->AddItem(beta);
  TdxBar* bar = MakeBar({});
  TdxBarItemLink* link = bar->ItemLinks()->AddItem(outer);
  TdxBarControl* toolbar = Show(bar, dsTop);
  Settle();
  BringFormForward();
  ASSERT_NE(link->Control(), nullptr);
  TcxObjectLink* control = CreateObjectLink(link->Control());
  Click(Centre(toolbar, link->ItemRect()));
  auto menu = [&] { return dynamic_cast<TdxBarSubMenuControl*>(toolbar->ChildBar()); };
  ASSERT_TRUE(WaitUntil([&] { return menu() && IsWindowVisible(menu()->Handle()); })) << "no menu opened";
  test_support::PumpFor(150);
  EXPECT_NE(control->Target(), nullptr) << "the toolbar was rebuilt while its menu opened";
  FreeObjectLink(control);
  std::vector<std::wstring> shown;
  for (int i = 0; i < menu()->ItemLinks()->GetVisibleLinkCount(); ++i)
    shown.push_back(menu()->ItemLinks()->GetVisibleLink(i)->Item()->Caption());
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"Alpha", L"Beta"}));
  const vamire_test::Capture shot = vamire_test::CaptureClient(menu()->Handle());
  EXPECT_TRUE(shot.SavePng(L"baritems_nested_container.png"));
  test_support::TypeHandled({VK_ESCAPE});
}

// --- The customization form -----------------------------------------------------------------

class CustomizationListsTest : public BarItemsTest {
 protected:
  void TearDown() override {
    Manager->SetCustomizing(false);
    BarItemsTest::TearDown();
  }
  TdxBarCustomCustomizationForm* Open() {
    Manager->SetCustomizing(true);
    WaitUntil([] { return GetActiveCustomizationForm() && GetActiveCustomizationForm()->HandleAllocated(); });
    test_support::PumpFor(100);
    return GetActiveCustomizationForm();
  }
  // The first row of a list as it shows.
  static vamire_test::Capture FirstRow(TListBox* AList) {
    RECT row{};
    SendMessageW(AList->Handle(), LB_GETITEMRECT, 0, LPARAM(&row));
    RedrawWindow(AList->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const vamire_test::Capture all = vamire_test::CaptureClient(AList->Handle());
    vamire_test::Capture shot;
    shot.Width = all.Width;
    shot.Height = row.bottom - row.top;
    for (int y = row.top; y < row.bottom; ++y)
      for (int x = 0; x < all.Width; ++x) shot.Pixels.push_back(all.At(x, y));
    return shot;
  }
};

// Under a skin the toolbars and categories lists take the skin's content
// ground and text; in the standard look the window's.
TEST_F(CustomizationListsTest, TheToolbarsAndCategoriesListsTakeTheSkinsColours) {
  MakeBar({40})->SetCaption(L"Standard");
  Manager->LookAndFeel()->SetNativeStyle(false);
  Manager->LookAndFeel()->SetSkinName(L"Black");
  Manager->SetStyle(bmsUseLookAndFeel);
  TcxCustomLookAndFeelPainterClass skin = Manager->LookAndFeel()->CurrentSkinPainter();
  ASSERT_NE(skin, nullptr) << "the Black skin is not there";
  const TColor ground = skin->DefaultColor01(), text = skin->DefaultColor04();
  ASSERT_NE(ColorToRGB(ground), ColorToRGB(clWindow)) << "the skin gives no content colour of its own";
  TdxBarCustomCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  for (TListBox* list : {form->ToolbarsListBox(), form->CategoriesListBox()}) {
    EXPECT_EQ(ColorToRGB(list->Color()), ColorToRGB(ground));
    EXPECT_EQ(ColorToRGB(list->Font()->Color()), ColorToRGB(text));
  }
  const vamire_test::Capture shot = vamire_test::CaptureClient(form->CategoriesListBox()->Handle());
  EXPECT_TRUE(shot.SavePng(L"baritems_skin_lists.png"));
  EXPECT_EQ(shot.At(shot.Width - 3, shot.Height - 3), PixelRgb(ground)) << "the list's ground";
  Manager->SetCustomizing(false);
  Manager->SetStyle(bmsStandard);
  form = Open();
  EXPECT_EQ(form->ToolbarsListBox()->Color(), clWindow);
  EXPECT_EQ(form->ToolbarsListBox()->Font()->Color(), clWindowText);
}

// A toolbars list that reads right to left ends each caption 2 pixels before
// its right edge; left to right the caption starts after the check box.
TEST_F(CustomizationListsTest, ARightToLeftToolbarsListPlacesCaptionsAtTheRight) {
  MakeBar({40})->SetCaption(L"Standard");
  TdxBarCustomCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  TListBox* list = form->ToolbarsListBox();
  ASSERT_GT(list->Items()->Count(), 0);
  list->SetItemIndex(-1);
  // The caption's pixels: what differs from the row's ground beside the check box.
  auto inkSpan = [](const vamire_test::Capture& Row) {
    const uint32_t ground = Row.At(Row.Height + 1, 0);
    int first = Row.Width, last = -1;
    for (int y = 0; y < Row.Height; ++y)
      for (int x = Row.Height + 1; x < Row.Width; ++x)
        if (Row.At(x, y) != ground) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return std::pair{first, last};
  };
  const auto [leftFirst, leftLast] = inkSpan(FirstRow(list));
  ASSERT_GE(leftLast, 0) << "no caption drawn";
  EXPECT_LT(leftFirst, FirstRow(list).Height + 8) << "left to right, the caption follows the check box";

  SetWindowLongPtrW(list->Handle(), GWL_EXSTYLE, GetWindowLongPtrW(list->Handle(), GWL_EXSTYLE) | WS_EX_RTLREADING);
  const vamire_test::Capture row = FirstRow(list);
  EXPECT_TRUE(row.SavePng(L"baritems_rtl_toolbars.png"));
  const auto [rightFirst, rightLast] = inkSpan(row);
  ASSERT_GE(rightLast, 0) << "no caption drawn";
  EXPECT_GE(rightLast, row.Width - 2 - 4) << "the caption does not end at the right edge";
  EXPECT_LE(rightLast, row.Width - 3);
  EXPECT_GT(rightFirst, leftFirst + 20);
}

// The sub-menu editor belongs to the window the customization form belongs to.
TEST_F(CustomizationListsTest, TheSubMenuEditorBelongsWithTheCustomizationForm) {
  auto* sub = new TdxBarSubItem(Form);
  sub->SetCategory(0);
  sub->SetCaption(L"More");
  sub->ItemLinks()->AddItem(Button(L"Alpha", psCaption));
  TdxBarCustomCustomizationForm* form = Open();
  ASSERT_NE(form, nullptr);
  ShowSubMenuEditor(sub->ItemLinks());
  ASSERT_TRUE(WaitUntil([] { return dxBarSubMenuEditor && dxBarSubMenuEditor->HandleAllocated(); }));
  EXPECT_EQ(GetWindow(dxBarSubMenuEditor->Handle(), GW_OWNER), GetParent(form->Handle()));
  EXPECT_NE(GetParent(form->Handle()), nullptr);
  ShowSubMenuEditor(nullptr);
}

}  // namespace
