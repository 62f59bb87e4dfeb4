// The quick-customization pop-up, opened by a real click on a toolbar's mark:
// a pop-up that cannot be moved or sized, listing the links that did not fit
// and "Add or Remove Buttons", whose menu lists the toolbar's links as check
// rows; unchecking one hides its link at once and the menu stays; the press
// that closes the pop-up over the mark does not open it again; another bar
// taking over starts its close timer.
#include "dxBarMDI_win.h"
#include "dxBarQuick_win.h"
#include "docking_test_support.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

#include <algorithm>
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

std::wstring ShotName(const std::wstring& ABase) {
  return ABase + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png";
}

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
    Form->Free();
  }
  TdxBarControl* Toolbar() { return static_cast<TdxBarControl*>(Bar->GetBarControl()); }
  // The mark, in screen coordinates.
  TRect MarkRect() {
    RECT r{};
    GetWindowRect(Toolbar()->Handle(), &r);
    const TRect m = Toolbar()->GetMarkBounds();
    return TRect{r.left + m.Left, r.top + m.Top, r.left + m.Right, r.top + m.Bottom};
  }
  TPoint MarkCentre() {
    const TRect m = MarkRect();
    return TPoint{(m.Left + m.Right) / 2, (m.Top + m.Bottom) / 2};
  }
  // A real click on the mark opens the pop-up.
  void Open() {
    ASSERT_TRUE(Toolbar()->CanDrawMark());
    Click(MarkCentre());
    pointer_test::WaitFor([this] { return Toolbar()->QuickPopup() != nullptr; });
    test_support::PumpFor(30);
    Quick = Toolbar()->QuickPopup();
    ASSERT_NE(Quick, nullptr);
    ASSERT_GT(Quick->ItemLinks()->Count(), 0);
    Access = dynamic_cast<TdxBarQuickAccessItem*>(Quick->ItemLinks()->Links(Quick->ItemLinks()->Count() - 1)->Item());
    ASSERT_NE(Access, nullptr) << "the pop-up ends with the quick-access entry";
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
    return dynamic_cast<TdxBarSubMenuControl*>(Access->ItemLinks()->BarControl());
  }
  // What the screen shows of a window (and of another one beside it): a
  // layered pop-up answers its own DC with nothing.
  static vamire_test::Capture ScreenShot(HWND AWindow, HWND AAlso = nullptr) {
    RECT w{}, also{};
    GetWindowRect(AWindow, &w);
    if (AAlso && GetWindowRect(AAlso, &also)) UnionRect(&w, &w, &also);
    HDC screen = GetDC(nullptr);
    vamire_test::Capture shot = vamire_test::CaptureDC(screen, w.left, w.top, w.right - w.left, w.bottom - w.top);
    ReleaseDC(nullptr, screen);
    return shot;
  }
  // The pop-up is gone once the mark no longer holds it.
  bool Closed() { return Toolbar()->QuickPopup() == nullptr && dxBarOpenQuickControl() == nullptr; }

  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  TdxBarQuickControl* Quick = nullptr;
  TdxBarQuickAccessItem* Access = nullptr;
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
  EXPECT_EQ(GetBarDesignController()->QuickControl()->Control(), Quick) << "the controller knows the pop-up";
  Click(Centre(Quick, Quick->ItemLinks()->Links(Quick->ItemLinks()->Count() - 1)));
  pointer_test::WaitFor([this] { return AccessMenu() != nullptr; });
  TdxBarSubMenuControl* menu = AccessMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->ClassName(), L"TdxBarQuickAccessSubControl");
  EXPECT_TRUE(menu->IsQuickCustomizingPopup());
  ASSERT_GE(Access->ItemLinks()->Count(), 3) << "a row per link, then the library's own entries";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(TdxBarQuickCustItem::RepresentedLink(Access->ItemLinks()->Links(i)), Bar->ItemLinks()->Links(i));
  TdxBarItemLink* betaRow = Access->ItemLinks()->Links(1);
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

// The press on the mark that closes the pop-up does not open it again: with
// the pop-up merely shown (the mark's own click closes it) and with its menu
// open (the press closes the open menus first, then the pop-up's close makes
// the mark ignore that press).
TEST_F(QuickTest, ThePressThatClosesItOverTheMarkDoesNotReopenIt) {
  for (const bool menuOpen : {false, true}) {
    SCOPED_TRACE(menuOpen);
    Open();
    if (menuOpen) {
      Click(Centre(Quick, Quick->ItemLinks()->Links(Quick->ItemLinks()->Count() - 1)));
      pointer_test::WaitFor([this] { return AccessMenu() != nullptr; });
      ASSERT_NE(AccessMenu(), nullptr);
    }
    Click(MarkCentre());
    test_support::PumpFor(100);
    EXPECT_TRUE(Closed()) << "mark state " << Toolbar()->GetMarkState();
    EXPECT_NE(Toolbar()->GetMarkState(), 2);
    EXPECT_EQ(GetBarDesignController()->QuickControl(), nullptr);
    EXPECT_FALSE(Toolbar()->IgnoreMouseClick) << "the ignored press is used up";
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    MoveTo(TPoint{5, 5});
    test_support::PumpFor(30);
  }
  Open();
  EXPECT_NE(Quick, nullptr) << "the next click on the mark opens it again";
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
  EXPECT_TRUE(Closed()) << "a press elsewhere closes the pop-up";
  EXPECT_EQ(Toolbar()->GetMarkState(), 0);
}

// A real press on the pop-up's border closes the menu opened from it: a press
// on a toolbar's frame ends what its chain had open.
TEST_F(QuickTest, APressOnItsBorderClosesTheMenuOpenedFromIt) {
  Open();
  Click(Centre(Quick, Quick->ItemLinks()->Links(Quick->ItemLinks()->Count() - 1)));
  pointer_test::WaitFor([this] { return AccessMenu() != nullptr; });
  ASSERT_NE(AccessMenu(), nullptr);
  RECT w{};
  GetWindowRect(Quick->Handle(), &w);
  const TPoint border{w.left, (w.top + w.bottom) / 2};
  ASSERT_EQ(SendMessageW(Quick->Handle(), WM_NCHITTEST, 0, MAKELPARAM(border.X, border.Y)), HTBORDER);
  Click(border);
  test_support::PumpFor(50);
  TdxBarSubMenuControl* menu = AccessMenu();
  EXPECT_FALSE(menu && menu->HandleAllocated() && IsWindowVisible(menu->Handle()));
  EXPECT_EQ(GetActiveBarControl(), nullptr);
}

TEST_F(QuickTest, AltClosesIt) {
  Open();
  ASSERT_EQ(GetActiveBarControl(), nullptr);
  test_support::SendKeys({VK_MENU});
  test_support::PumpFor(50);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(Toolbar()->GetMarkState(), 0);
}

// While the pop-up is open every other toolbar ignores the mouse: passing
// over its button lights nothing (nor starts the pop-up's close timer) and a
// press there clicks nothing; the pop-up's own toolbar still answers.
TEST_F(QuickTest, OtherBarsIgnoreTheMouseWhileItIsOpen) {
  TdxBar* other = Manager->Bars()->Add();
  auto* delta = new TdxBarButton(Form);
  delta->SetCaption(L"Delta");
  delta->SetPaintStyle(psCaption);
  int clicks = 0;
  struct TCounter {
    int* Count;
    void Click(TObject*) { ++*Count; }
  } counter{&clicks};
  delta->SetOnClick(TNotifyEvent(&counter, &TCounter::Click));
  other->ItemLinks()->AddItem(delta);
  other->SetRow(1);
  other->SetDockingStyle(dsTop);
  other->SetVisible(true);
  test_support::PumpFor(50);
  auto* otherBar = static_cast<TdxBarControl*>(other->GetBarControl());
  ASSERT_NE(otherBar, nullptr);
  Open();
  EXPECT_TRUE(otherBar->IsMouseIgnored());
  EXPECT_FALSE(Toolbar()->IsMouseIgnored()) << "the toolbar it was opened from";
  EXPECT_FALSE(Quick->IsMouseIgnored());
  const TPoint onDelta = Centre(otherBar, other->ItemLinks()->Links(0));
  MoveTo(TPoint{onDelta.X - 3, onDelta.Y});
  MoveTo(onDelta);
  test_support::PumpFor(300);
  EXPECT_EQ(otherBar->GetSelectedItemControl(), nullptr) << "nothing lights up there";
  EXPECT_FALSE(Closed()) << "and the pop-up stays";
  EXPECT_TRUE(ScreenShot(Form->Handle()).SavePng(ShotName(L"quick_other_bar_ignored")));
  MouseInput(MOUSEEVENTF_LEFTDOWN);
  MouseInput(MOUSEEVENTF_LEFTUP);
  test_support::PumpFor(50);
  EXPECT_EQ(clicks, 0) << "a press there clicks nothing";
  MoveTo(TPoint{5, 5});
  test_support::PumpFor(30);
  if (Closed()) Open();
  Toolbar()->SetMarkState(0);
  pointer_test::WaitFor([this] { return Closed(); });
  EXPECT_FALSE(otherBar->IsMouseIgnored()) << "once it closed";
  Click(onDelta);
  test_support::PumpFor(50);
  EXPECT_EQ(clicks, 1);
}

// The form narrows while the pop-up is open: the toolbar is cut short and
// its mark moves, and the pop-up's owner is the mark where it is now.
TEST_F(QuickTest, ItsOwnerFollowsTheMarkAsTheToolbarChanges) {
  Open();
  const TRect before = MarkRect();
  ASSERT_EQ(Quick->OwnerBounds(), before);
  EXPECT_EQ(static_cast<TCustomdxBarControl*>(Quick)->OwnerBounds(), before);
  const TRect r0 = Bar->ItemLinks()->Links(0)->ItemRect();
  Form->SetClientWidth(r0.Right + Toolbar()->GetMarkSize() + 16);
  test_support::PumpFor(80);
  ASSERT_EQ(Toolbar()->QuickPopup(), Quick) << "still open";
  const TRect now = MarkRect();
  ASSERT_NE(now, before) << "the mark moved";
  EXPECT_EQ(Quick->OwnerBounds(), now);
  EXPECT_EQ(static_cast<TCustomdxBarControl*>(Quick)->OwnerBounds(), now);
  RedrawWindow(Quick->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test_support::PumpFor(50);
  EXPECT_TRUE(ScreenShot(Form->Handle(), Quick->Handle()).SavePng(ShotName(L"quick_owner_follows")));
}

// A toolbar too short for its links: the links that did not fit come first,
// in link order and standing for their links, then "Add or Remove Buttons".
TEST_F(QuickTest, AShortToolbarListsItsHiddenLinksFirst) {
  // Room for the first button and the mark only.
  const TRect r0 = Bar->ItemLinks()->Links(0)->ItemRect();
  Form->SetClientWidth(r0.Right + Toolbar()->GetMarkSize() + 16);
  test_support::PumpFor(80);
  ASSERT_TRUE(Toolbar()->Truncated) << Toolbar()->ClientWidth();
  Open();
  // The links that do not show on the toolbar: the last ones.
  int hidden = 0;
  for (int i = 0; i < Bar->ItemLinks()->Count(); ++i) {
    TdxBarItemLink* link = Bar->ItemLinks()->Links(i);
    bool shown = false;
    for (int k = 0; k < Bar->ItemLinks()->GetShownLinkCount(); ++k) shown |= Bar->ItemLinks()->GetShownLink(k) == link;
    const TRect r = link->ItemRect();
    hidden += !shown || r.Right <= r.Left ? 1 : 0;
  }
  ASSERT_GT(hidden, 0);
  ASSERT_EQ(Quick->ItemLinks()->Count(), hidden + 1);
  for (int i = 0; i < hidden; ++i) {
    TdxBarItemLink* copy = Quick->ItemLinks()->Links(i);
    EXPECT_EQ(copy->OriginalLink(), Bar->ItemLinks()->Links(3 - hidden + i)) << i;
  }
  EXPECT_EQ(Access->Caption(), L"&Add or Remove Buttons");
  EXPECT_TRUE(Quick->ItemLinks()->Links(hidden)->BeginGroup());
}

// The menu's entries after the rows: "&Reset Toolbar" only when the manager
// and the bar both allow resetting, beginning a group; the customize entry
// begins a group when there is no reset entry.
TEST_F(QuickTest, TheResetEntryNeedsBothTheManagerAndTheBar) {
  auto* access = new TdxBarQuickAccessItem(Form);
  const struct {
    bool Manager, Bar, Reset;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Manager << c.Bar);
    Manager->AllowReset = c.Manager;
    Bar->AllowReset = c.Bar;
    Manager->CanCustomize = true;
    Toolbar()->PopulateQuickCustomizeMenu(access->ItemLinks());
    Toolbar()->PopulateQuickCustomizeMenu(access->ItemLinks());  // filled again, not added to
    TdxBarItemLinks* links = access->ItemLinks();
    ASSERT_EQ(links->Count(), 3 + (c.Reset ? 1 : 0) + 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(dynamic_cast<TdxBarQuickCustItem*>(links->Links(i)->Item()));
    if (c.Reset) {
      EXPECT_EQ(links->Links(3)->Item()->Caption(), L"&Reset Toolbar");
      EXPECT_TRUE(links->Links(3)->BeginGroup());
      EXPECT_FALSE(links->Links(4)->BeginGroup());
    } else {
      EXPECT_TRUE(links->Links(3)->BeginGroup());
    }
    EXPECT_EQ(links->Links(links->Count() - 1)->Item()->Caption(), L"&Customize...");
    EXPECT_TRUE(dynamic_cast<TdxBarQuickCustExtButton*>(links->Links(links->Count() - 1)->Item()));
  }
  access->Free();
}

// The last rows of the item registry: the library's own kinds, none offered to users.
// The pop-up's own background: the window colour in the flat look, the menu
// colour in the Office 11 look, as its frame shows it on screen.
TEST_F(QuickTest, ThePopupsBackgroundIsTheLooksQuickBrush) {
  struct TCase {
    TdxBarManagerStyle Style;
    const wchar_t* Shot;
  };
  for (const TCase& c : {TCase{bmsFlat, L"quick_brush_flat"}, TCase{bmsOffice11, L"quick_brush_office11"}}) {
    Manager->SetStyle(c.Style);
    test_support::PumpFor(30);
    Open();
    const HBRUSH brush = Quick->GetToolbarBrush();
    EXPECT_EQ(brush, Quick->GetPainter()->QuickCustomizingBrush(Quick));
    LOGBRUSH lb{};
    GetObject(brush, sizeof(lb), &lb);
    const COLORREF want = c.Style == bmsFlat ? GetSysColor(COLOR_WINDOW) : COLORREF(ColorToRGB(Office11MenuColor()));
    EXPECT_EQ(lb.lbColor, want);
    // Past any opening animation, then painted whole.
    test_support::PumpFor(400);
    RedrawWindow(Quick->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test_support::PumpFor(50);
    RECT w{};
    GetWindowRect(Quick->Handle(), &w);
    const vamire_test::Capture shot = ScreenShot(Quick->Handle());
    EXPECT_TRUE(shot.SavePng(ShotName(c.Shot)));
    const uint32_t rgb = GetRValue(want) << 16 | GetGValue(want) << 8 | GetBValue(want);
    EXPECT_GT(std::count(shot.Pixels.begin(), shot.Pixels.end(), rgb), 0) << "the frame shows the brush";
    // The client is the brush too, save the row's text and check box: most of it, and nothing left black.
    POINT origin{0, 0};
    ClientToScreen(Quick->Handle(), &origin);
    RECT client{};
    GetClientRect(Quick->Handle(), &client);
    int brushed = 0, black = 0;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) {
        const uint32_t pixel = shot.At(origin.x - w.left + x, origin.y - w.top + y);
        brushed += pixel == rgb;
        black += pixel == 0;
      }
    const int area = client.right * client.bottom;
    EXPECT_GT(brushed, area / 2) << "of " << area << " client pixels";
    EXPECT_LT(black, area / 4) << "only the text is dark";
    if (c.Style == bmsOffice11) {
      // Framed as a menu: the menu border, then the brush up to the client.
      const COLORREF border = ColorToRGB(Office11MenuBorderColor());
      const int y = shot.Height / 2;
      EXPECT_EQ(shot.At(0, y), uint32_t(GetRValue(border) << 16 | GetGValue(border) << 8 | GetBValue(border)));
      for (int x = 1; x < origin.x - w.left; ++x) EXPECT_EQ(shot.At(x, y), rgb) << "frame column " << x;
    }
    Click(MarkCentre());
    pointer_test::WaitFor([this] { return Closed(); });
    ASSERT_TRUE(Closed());
  }
}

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
