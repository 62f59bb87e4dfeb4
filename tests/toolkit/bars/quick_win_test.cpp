// The quick-customization pop-up, opened through its seam as a toolbar's mark
// opens it: a pop-up that cannot be moved or sized, whose "Add or Remove
// Buttons" menu lists the toolbar's links as check rows; unchecking one hides
// its link at once and the menu stays; a press that closes the pop-up over the
// mark does not open it again; another bar taking over starts its close timer.
#include "dxBarMDI_win.h"
#include "dxBarQuick_win.h"
#include "docking_test_support.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

std::wstring ShotName(const std::wstring& ABase) {
  return ABase + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png";
}

// What the toolbar's mark puts into its pop-up: the entry whose menu lists one
// check row per link of the bar.
class TQuickFiller : public TObject {
 public:
  TdxBar* Bar = nullptr;
  TdxBarQuickAccessItem* Access = nullptr;
  void Fill(TObject*) {
    if (Access->ItemLinks()->Count() > 0) return;
    auto* rows = new TdxBarQuickCustItem(Access->Owner());
    GetBarDesignController()->AddInternalItem(rows);
    for (int i = 0; i < Bar->ItemLinks()->Count(); ++i) rows->AddLinkFor(Access->ItemLinks(), Bar->ItemLinks()->Links(i));
  }
};

class QuickTest : public testing::Test {
 protected:
  void SetUp() override {
    Form = MakeForm();
    Form->SetBounds(80, 80, 460, 300);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsFlat);
    Bar = Manager->Bars()->Add();
    Bar->SetCaption(L"Tools");
    for (const wchar_t* caption : {L"Alpha", L"Beta", L"Gamma"}) {
      auto* button = new TdxBarButton(Form);
      button->SetCaption(caption);
      button->SetPaintStyle(psCaption);
      Bar->ItemLinks()->AddItem(button);
    }
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(50);
  }
  void TearDown() override {
    MoveTo(TPoint{5, 5});
    delete Quick;
    Form->Free();
  }
  TdxBarControl* Toolbar() { return static_cast<TdxBarControl*>(Bar->GetBarControl()); }
  // Where the mark would be: the toolbar's last pixels, in screen coordinates.
  TRect MarkRect() {
    RECT r{};
    GetWindowRect(Toolbar()->Handle(), &r);
    return TRect{r.right - 12, r.top, r.right, r.bottom};
  }
  void Open() {
    Quick = new TdxBarQuickControl(Toolbar(), Bar);
    Filler.Bar = Bar;
    Filler.Access = new TdxBarQuickAccessItem(Form);
    Filler.Access->SetCaption(L"&Add or Remove Buttons");
    Filler.Access->OnPopup = TNotifyEvent(&Filler, &TQuickFiller::Fill);
    GetBarDesignController()->AddInternalItem(Filler.Access);
    Quick->ItemLinks()->AddItem(Filler.Access)->SetBeginGroup(true);
    Quick->ShowAt(MarkRect());
    test_support::PumpFor(30);
  }
  TPoint Centre(TCustomdxBarControl* ABar, TdxBarItemLink* ALink) {
    const TRect r = ALink->ItemRect();
    return ABar->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  static void Click(const TPoint& P) {
    MoveTo(P);
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    MouseInput(MOUSEEVENTF_LEFTUP);
  }
  TdxBarSubMenuControl* AccessMenu() {
    return dynamic_cast<TdxBarSubMenuControl*>(Filler.Access->ItemLinks()->BarControl());
  }

  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  TdxBarQuickControl* Quick = nullptr;
  TQuickFiller Filler;
};

TEST_F(QuickTest, PopupIsABorderedWindowThatCannotBeMovedOrSized) {
  Open();
  ASSERT_TRUE(Quick->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(Quick->Handle()));
  EXPECT_EQ(Quick->GetKind(), 1);
  EXPECT_TRUE(Quick->IsPopupWindow());
  EXPECT_TRUE(Quick->IsQuickCustomizingPopup());
  EXPECT_FALSE(Quick->AllowsCloseButton());
  EXPECT_FALSE(Quick->HasCloseButton());
  EXPECT_EQ(dxBarOpenQuickControl(), Quick);
  EXPECT_NE(GetActiveWindow(), Quick->Handle()) << "shown without taking the activation";
  RECT w{}, c{};
  GetWindowRect(Quick->Handle(), &w);
  GetClientRect(Quick->Handle(), &c);
  EXPECT_EQ(w.left, MarkRect().Left) << "left-aligned below the mark";
  EXPECT_EQ(w.top, MarkRect().Bottom);
  EXPECT_EQ(Quick->HitTested(), false);
  const struct {
    POINT Where;
    LRESULT Code;
  } cases[] = {{{w.left, w.top}, HTBORDER},
               {{w.right - 1, w.bottom - 1}, HTBORDER},
               {{w.left + (w.right - w.left) / 2, w.top + (w.bottom - w.top) / 2}, HTCLIENT}};
  for (const auto& k : cases)
    EXPECT_EQ(SendMessageW(Quick->Handle(), WM_NCHITTEST, 0, MAKELPARAM(k.Where.x, k.Where.y)), k.Code)
        << k.Where.x << "," << k.Where.y;
  EXPECT_TRUE(Quick->HitTested());
  EXPECT_EQ(Quick->CloseTimer()->Interval(), 200u);
  EXPECT_FALSE(Quick->CloseTimer()->Enabled());
}

TEST_F(QuickTest, UncheckingARowHidesItsLinkAtOnceAndTheMenuStays) {
  Open();
  Click(Centre(Quick, Quick->ItemLinks()->Links(0)));
  pointer_test::WaitFor([this] { return AccessMenu() != nullptr; });
  TdxBarSubMenuControl* menu = AccessMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->ClassName(), L"TdxBarQuickAccessSubControl");
  EXPECT_TRUE(menu->IsQuickCustomizingPopup());
  ASSERT_EQ(Filler.Access->ItemLinks()->Count(), 3);
  TdxBarItemLink* betaRow = Filler.Access->ItemLinks()->Links(1);
  auto* betaControl = dynamic_cast<TdxBarQuickCustItemControl*>(betaRow->Control());
  ASSERT_NE(betaControl, nullptr);
  EXPECT_EQ(betaControl->Caption(), L"Beta") << "the row shows the link it stands for";
  EXPECT_TRUE(betaControl->IsChecked());
  test_support::PumpFor(50);
  vamire_test::Capture quickShot = vamire_test::CaptureWindow(Quick->Handle());
  EXPECT_TRUE(quickShot.SavePng(ShotName(L"quick_popup")));
  vamire_test::Capture menuShot = vamire_test::CaptureWindow(menu->Handle());
  EXPECT_TRUE(menuShot.SavePng(ShotName(L"quick_rows")));

  const int shownBefore = Bar->ItemLinks()->GetVisibleLinkCount();
  Click(Centre(menu, betaRow));
  test_support::PumpFor(50);
  EXPECT_FALSE(Bar->ItemLinks()->Links(1)->Visible()) << "the link is hidden at once";
  EXPECT_EQ(Bar->ItemLinks()->GetVisibleLinkCount(), shownBefore - 1);
  EXPECT_EQ(AccessMenu(), menu) << "the menu stays open";
  EXPECT_FALSE(betaControl->IsChecked());
  menuShot = vamire_test::CaptureWindow(menu->Handle());
  EXPECT_TRUE(menuShot.SavePng(ShotName(L"quick_rows_unchecked")));

  Click(Centre(menu, betaRow));
  test_support::PumpFor(50);
  EXPECT_TRUE(Bar->ItemLinks()->Links(1)->Visible()) << "checking it again shows it";
  EXPECT_EQ(AccessMenu(), menu);
}

// The press that closes the pop-up over its mark leaves the parent ignoring
// the click, so the mark does not open the pop-up again; a press elsewhere does not.
TEST_F(QuickTest, ThePressThatClosesItOverTheMarkDoesNotReopenIt) {
  for (const bool overMark : {true, false}) {
    SCOPED_TRACE(overMark);
    Open();
    Toolbar()->IgnoreMouseClick = false;
    const TRect mark = MarkRect();
    MoveTo(overMark ? TPoint{(mark.Left + mark.Right) / 2, (mark.Top + mark.Bottom) / 2}
                    : TPoint{mark.Left - 200, mark.Bottom + 150});
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    if (dxBarOpenQuickControl() == Quick) Quick->Hide();  // as the mark's own click does
    EXPECT_FALSE(IsWindowVisible(Quick->Handle()));
    EXPECT_EQ(dxBarOpenQuickControl(), nullptr);
    EXPECT_EQ(Toolbar()->IgnoreMouseClick, overMark);
    EXPECT_EQ(Toolbar()->GetMarkState(), 0);
    MouseInput(MOUSEEVENTF_LEFTUP);
    test_support::PumpFor(30);
    delete Quick;
    Quick = nullptr;
  }
}

TEST_F(QuickTest, APressOutsideClosesItAndAnotherBarStartsTheCloseTimer) {
  Open();
  Toolbar()->SelectItemControl(Bar->ItemLinks()->Links(0)->Control());
  EXPECT_TRUE(Quick->CloseTimer()->Enabled()) << "another bar selected an item";
  Toolbar()->SelectItemControl(nullptr);
  Quick->CloseTimer()->SetEnabled(false);
  RECT client{};
  GetWindowRect(Form->Handle(), &client);
  Click(TPoint{client.left + 40, client.bottom - 40});
  test_support::PumpFor(30);
  EXPECT_FALSE(IsWindowVisible(Quick->Handle())) << "a press elsewhere closes the pop-up";
  EXPECT_EQ(dxBarOpenQuickControl(), nullptr);
}

// The last rows of the item registry: the library's own kinds, none offered to users.
TEST(QuickItemRegistry, LastRowsInOrderAndNotOffered) {
  TdxBarItemList* registry = GetBarItemRegistry();
  ASSERT_NE(registry, nullptr);
  const struct {
    TClass Item, Control;
  } rows[] = {{TdxBarQuickCustExtButton::StaticClass(), TdxBarQuickCustExtButtonControl::StaticClass()},
              {TdxBarQuickCustItem::StaticClass(), TdxBarQuickCustItemControl::StaticClass()},
              {TdxBarQuickAccessItem::StaticClass(), TdxBarSubItemControl::StaticClass()},
              {TSystemMenuSubItem::StaticClass(), TSystemMenuSubItemControl::StaticClass()}};
  int previous = -1;
  for (const auto& row : rows) {
    int at = -1;
    for (int i = 0; i < registry->Count() && at < 0; ++i)
      if (registry->ItemClassAt(i) == row.Item) at = i;
    ASSERT_GE(at, 0) << UTF8Encode(row.Item->ClassName());
    EXPECT_GT(at, previous) << "in the table's order";
    previous = at;
    EXPECT_EQ(registry->ControlClassOf(row.Item), row.Control);
    for (int n = 0; n < registry->OfferedCount(); ++n) EXPECT_NE(registry->OfferedItemClass(n), row.Item);
  }
}

}  // namespace
