// Keyboard navigation where no bar control is active yet: real keys move in
// the open quick-customization pop-up of a toolbar's mark. A menu scrolled
// under a dragged item hands the drag the row that comes under the pointer.
#include <functional>

#include "docking_test_support.h"
#include "dxBarAccessibility_win.h"
#include "dxBarButtons_win.h"
#include "dxBarDragInfo_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBarQuick_win.h"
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

// A toolbar of three captioned buttons on a form with room for the first two
// only: the mark's pop-up lists Gamma, then "Add or Remove Buttons".
class QuickNavigationTest : public testing::Test {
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
      button->SetOnClick(TNotifyEvent(&Counters[Bar->ItemLinks()->Count()], &TCounter::Click));
      Bar->ItemLinks()->AddItem(button);
    }
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    WaitUntil([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(50);
    const TRect r1 = Bar->ItemLinks()->Links(1)->ItemRect();
    Form->SetClientWidth(r1.Right + Toolbar()->GetMarkSize() + 16);
    test_support::PumpFor(80);
  }
  void TearDown() override {
    MoveTo(TPoint{5, 5});
    Form->Free();
  }
  TdxBarControl* Toolbar() { return static_cast<TdxBarControl*>(Bar->GetBarControl()); }
  static TPoint Centre(TCustomdxBarControl* ABar, TdxBarItemLink* ALink) {
    const TRect r = ALink->ItemRect();
    return ABar->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // A real click on the mark opens the pop-up; the pointer then rests beside the form.
  TdxBarQuickControl* Open() {
    RECT w{};
    GetWindowRect(Toolbar()->Handle(), &w);
    const TRect m = Toolbar()->GetMarkBounds();
    MoveTo(TPoint{w.left + (m.Left + m.Right) / 2, w.top + (m.Top + m.Bottom) / 2});
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    MouseInput(MOUSEEVENTF_LEFTUP);
    WaitUntil([this] { return Toolbar()->QuickPopup() && IsWindowVisible(Toolbar()->QuickPopup()->Handle()); });
    test_support::PumpFor(50);
    TdxBarQuickControl* quick = Toolbar()->QuickPopup();
    EXPECT_NE(quick, nullptr);
    return quick;
  }
  // The caption of the pop-up's selected row ("" for none).
  static String Selected(TCustomdxBarControl* ABar) {
    TdxBarItemControl* selected = ABar ? ABar->GetSelectedItemControl() : nullptr;
    return selected ? selected->Caption() : String();
  }
  static void Key(WORD AKey) { test_support::TypeHandled({AKey}); }

  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  TCounter Counters[3];
};

// The pointer selects a row of the pop-up (which stays inactive); the arrow
// keys then move from it along the rows, wrapping round, and Enter clicks the
// row's button, which closes the pop-up's chain.
TEST_F(QuickNavigationTest, FromARowThePointerSelectedTheArrowsMoveAndEnterClicks) {
  TdxBarQuickControl* quick = Open();
  ASSERT_NE(quick, nullptr);
  ASSERT_EQ(quick->ItemLinks()->Count(), 2);
  TdxBarItemLink* first = quick->ItemLinks()->Links(0);
  const String firstCaption = first->Caption();
  const String secondCaption = quick->ItemLinks()->Links(1)->Caption();
  MoveTo(Centre(quick, first));
  ASSERT_TRUE(WaitUntil([&] { return Selected(quick) == firstCaption; }));
  ASSERT_EQ(GetActiveBarControl(), nullptr) << "the pointer leaves the pop-up inactive";

  Key(VK_RIGHT);
  EXPECT_EQ(Selected(quick), secondCaption) << "Right moves to the next row";
  EXPECT_EQ(GetActiveBarControl(), quick) << "the pop-up takes the keys from then on";
  Key(VK_LEFT);
  EXPECT_EQ(Selected(quick), firstCaption);
  Key(VK_LEFT);
  EXPECT_EQ(Selected(quick), L"&Add or Remove Buttons") << "Left wraps round to the last row";
  Key(VK_RIGHT);
  EXPECT_EQ(Selected(quick), firstCaption);

  const int index = first->OriginalLink()->Index();
  Key(VK_RETURN);
  EXPECT_EQ(Counters[index].Clicks, 1) << "Enter clicks " << firstCaption;
  EXPECT_EQ(GetActiveBarControl(), nullptr);
}

// With no row selected the first arrow selects the first row; Down on
// "Add or Remove Buttons" opens its menu, whose rows the keys walk; Enter on a
// check row hides its link and the menu stays; Escape closes the menu, then
// lets the pop-up go.
TEST_F(QuickNavigationTest, KeysAloneReachTheCheckRowsAndEscapeStepsBack) {
  TdxBarQuickControl* quick = Open();
  ASSERT_NE(quick, nullptr);
  ASSERT_EQ(Selected(quick), L"");
  Key(VK_DOWN);
  EXPECT_EQ(Selected(quick), quick->ItemLinks()->Links(0)->Caption()) << "the first row";
  Key(VK_LEFT);
  ASSERT_EQ(Selected(quick), L"&Add or Remove Buttons");
  auto* access = dynamic_cast<TdxBarQuickAccessItem*>(quick->GetSelectedItemControl()->Item());
  ASSERT_NE(access, nullptr);
  Key(VK_DOWN);
  auto menu = [access] { return access->ItemLinks()->BarControl(); };
  ASSERT_TRUE(WaitUntil([&] { return menu() && IsWindowVisible(menu()->Handle()) && GetActiveBarControl() == menu(); }));
  test_support::PumpFor(150);  // the opening animation ends
  EXPECT_EQ(Selected(menu()), L"Alpha") << "opened by the keyboard: its first row";
  Key(VK_DOWN);
  EXPECT_EQ(Selected(menu()), L"Beta");
  Key(VK_RETURN);
  EXPECT_FALSE(Bar->ItemLinks()->Links(1)->Visible()) << "Enter on Beta's check row hides Beta";
  EXPECT_TRUE(Bar->ItemLinks()->Links(2)->Visible());
  EXPECT_EQ(GetActiveBarControl(), menu()) << "the menu stays";
  Key(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return GetActiveBarControl() == quick; })) << "Escape closes the menu only";
  EXPECT_FALSE(menu() && IsWindowVisible(menu()->Handle()));
  Key(VK_ESCAPE);
  EXPECT_EQ(GetActiveBarControl(), nullptr) << "a second Escape lets the pop-up go";
  EXPECT_EQ(Selected(quick), L"");
}

// The keys the pop-up does not take pass on: with its row selected by the
// pointer, Alt still closes it.
TEST_F(QuickNavigationTest, AltStillClosesItWithARowUnderThePointer) {
  TdxBarQuickControl* quick = Open();
  ASSERT_NE(quick, nullptr);
  MoveTo(Centre(quick, quick->ItemLinks()->Links(0)));
  ASSERT_TRUE(WaitUntil([&] { return Selected(quick) != L""; }));
  Key(VK_MENU);
  EXPECT_TRUE(WaitUntil([this] { return Toolbar()->QuickPopup() == nullptr && dxBarOpenQuickControl() == nullptr; }));
}

// Steps of real input run from a timer, so they go on inside a drag's own
// loop (it dispatches the timer's messages). A step answering false is asked
// again at the next tick: it waits for its condition. Past the bound the run
// gives up and lets the button go, which ends a drag the steps left running.
std::vector<std::function<bool()>> GSteps;
size_t GNextStep = 0, GStuckAt = 0;
DWORD GStepsStart = 0, GStepsBound = 0;
void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
  if (GNextStep >= GSteps.size()) return;
  if (GetTickCount() - GStepsStart > GStepsBound) {
    GStuckAt = GNextStep;
    GNextStep = GSteps.size();
    pointer_test::SendMouse(MOUSEEVENTF_LEFTUP);
    return;
  }
  if (GSteps[GNextStep]()) ++GNextStep;
}

// Runs the steps to their end within a bound a loaded machine keeps; the
// number of the step it gave up at, or -1 when all ran.
int RunSteps(std::vector<std::function<bool()>> ASteps, DWORD ABound = 30000) {
  GSteps = std::move(ASteps);
  GNextStep = 0;
  GStuckAt = GSteps.size();
  GStepsStart = GetTickCount();
  GStepsBound = ABound;
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, &RunStep);
  WaitUntil([] { return GNextStep >= GSteps.size(); }, ABound + 5000);
  KillTimer(nullptr, timer);
  test_support::PumpFor(50);
  return GStuckAt < GSteps.size() ? int(GStuckAt) : -1;
}

std::function<bool()> Move(std::function<TPoint()> AAt) {
  return [AAt] {
    pointer_test::SendMouse(MOUSEEVENTF_MOVE, AAt());
    return true;
  };
}

std::function<bool()> Button(DWORD AFlags) {
  return [AFlags] {
    pointer_test::SendMouse(AFlags);
    return true;
  };
}

// A toolbar with a "File" sub-item whose menu is longer than the screen, and
// a second toolbar with a "Print" button to drag, while the bars are customized.
class ScrollUnderDragTest : public testing::Test {
 protected:
  static constexpr int kRows = 60;
  void SetUp() override {
    F = std::make_unique<TDockFixture>();
    F->Form->Show();
    SetForegroundWindow(F->Form->Handle());
    WaitUntil([this] { return GetForegroundWindow() == F->Form->Handle(); });
    TdxBar* a = F->Manager->Bars()->Add();
    File = new TdxBarSubItem(F->Form);
    File->SetCaption(L"File");
    a->ItemLinks()->AddItem(File);
    for (int i = 0; i < kRows; ++i) File->ItemLinks()->AddItem(NewButton(L"Row " + std::to_wstring(i)));
    TdxBar* b = F->Manager->Bars()->Add();
    b->ItemLinks()->AddItem(NewButton(L"Print"));
    F->Show(a, dsTop);
    F->Show(b, dsBottom);
    test_support::PumpFor(50);
    F->Manager->SetCustomizing(true);
    Print = b->ItemLinks()->Links(0);
    FileLink = a->ItemLinks()->Links(0);
  }
  void TearDown() override {
    F->Manager->SetCustomizing(false);
    MoveTo(TPoint{5, 5});
    F.reset();
  }
  TdxBarButton* NewButton(const String& ACaption) {
    auto* item = new TdxBarButton(F->Form);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    return item;
  }
  TdxBarSubMenuControl* Menu() const {
    auto* menu = dynamic_cast<TdxBarSubMenuControl*>(File->ItemLinks()->BarControl());
    return menu && menu->HandleAllocated() && IsWindowVisible(menu->Handle()) ? menu : nullptr;
  }
  static TPoint Middle(HWND AWindow, const TRect& R) {
    POINT p{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    ClientToScreen(AWindow, &p);
    return TPoint{p.x, p.y};
  }
  // The menu's row under the pointer, nullptr for none.
  TdxBarItemLink* RowUnderPointer() const {
    TdxBarSubMenuControl* menu = Menu();
    if (!menu) return nullptr;
    POINT c{};
    GetCursorPos(&c);
    ScreenToClient(menu->Handle(), &c);
    const TPoint p{c.x, c.y};
    for (int i = 0; i < File->ItemLinks()->Count(); ++i) {
      const TRect r = File->ItemLinks()->Links(i)->ItemRect();
      if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) return File->ItemLinks()->Links(i);
    }
    return nullptr;
  }

  std::unique_ptr<TDockFixture> F;
  TdxBarSubItem* File = nullptr;
  TdxBarItemLink* Print = nullptr;
  TdxBarItemLink* FileLink = nullptr;
};

// Held on the menu's bottom arrow, the drag scrolls the menu to its end; when
// the arrow goes, the row now under the still pointer becomes the drop target
// with its insertion mark, and the release drops there.
TEST_F(ScrollUnderDragTest, TheRowScrolledUnderTheStillPointerBecomesTheDropTarget) {
  TdxBarDragInfo* info = F->Manager->DragInfo();
  const TPoint from = Middle(Print->BarControl()->Handle(), Print->ItemRect());
  TdxBarItemLink* last = File->ItemLinks()->Links(kRows - 1);
  bool arrowSeen = false;
  TdxBarItemLink *seenOver = nullptr, *seenUnder = nullptr;
  TdxBarDragState seenState = dgsIdle;
  bool seenLine = false;
  const int stuck = RunSteps({
      Move([from] { return from; }),
      Button(MOUSEEVENTF_LEFTDOWN),
      Move([from] { return TPoint{from.X + 9, from.Y + 2}; }),
      [info] { return info->CaptureWindow() && GetCapture() == info->CaptureWindow(); },
      Move([this] { return Middle(FileLink->BarControl()->Handle(), FileLink->ItemRect()); }),
      [this] { return Menu() != nullptr && Menu()->RunningAnimation() == nullptr; },
      Move([this] { return Middle(Menu()->Handle(), File->ItemLinks()->Links(2)->ItemRect()); }),
      [this, &arrowSeen] {
        arrowSeen = Menu()->BottomArrowShown();
        return true;
      },
      Move([this] { return Middle(Menu()->Handle(), Menu()->BottomArrowRect()); }),
      [this] { return Menu()->ScrollTimerRunning(); },
      [this] { return !Menu()->BottomArrowShown() && !Menu()->ScrollTimerRunning(); },
      [&] {
        seenOver = info->OverLink();
        seenUnder = RowUnderPointer();
        seenState = info->State();
        seenLine = info->LineVisible();
        return true;
      },
      Button(MOUSEEVENTF_LEFTUP),
      [this] { return !F->Manager->IsDragging(); },
  });
  ASSERT_EQ(stuck, -1) << "the step the run gave up at";
  ASSERT_TRUE(arrowSeen) << "the menu is longer than the screen";
  ASSERT_EQ(seenUnder, last) << "scrolled to its end, the menu's last row lies under the pointer";
  EXPECT_EQ(seenOver, last) << "the drag's target followed the scroll";
  EXPECT_EQ(seenState, dgsMove);
  EXPECT_TRUE(seenLine) << "the insertion mark shows at the row";
  ASSERT_EQ(File->ItemLinks()->Count(), kRows + 1) << "the release dropped Print into the menu";
  const int at = [this] {
    for (int i = 0; i < File->ItemLinks()->Count(); ++i)
      if (File->ItemLinks()->Links(i)->Caption() == L"Print") return i;
    return -1;
  }();
  EXPECT_GE(at, kRows - 1) << "next to the last row";
}

}  // namespace
