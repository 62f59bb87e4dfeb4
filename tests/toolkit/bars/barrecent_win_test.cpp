// Recent links on toolbars under the real pointer: a personalized toolbar too
// short for its links shows the most recently used ones that fit (a new one
// its first links), its mark's pop-up offers the rest and closes with the
// click on a row, its mark ready to open it again, and a wider form shows
// more. Besides: while customizing, a toolbar that lets go of the pointer's
// selection shows no selection any more.
#include "docking_test_support.h"
#include "dxBarCustomizationForm_win.h"
#include "dxBarQuick_win.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

#include <functional>
#include <string>

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// A fixed-size command that writes its caption, so a capture shows which links a toolbar shows.
class TNamedItem : public TFixedItem {
  VAMIRE_CLASS(TNamedItem, TFixedItem)
 public:
  using TFixedItem::TFixedItem;
};

class TNamedItemControl : public TFixedItemControl {
  VAMIRE_CLASS(TNamedItemControl, TFixedItemControl)
 public:
  using TFixedItemControl::TFixedItemControl;
  void DrawContent(const TRect& R, int AState) override {
    TFixedItemControl::DrawContent(R, AState);
    RECT r{R.Left, R.Top, R.Right, R.Bottom};
    HDC dc = DrawParams()->Canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    const String caption = Fixed()->Caption();
    DrawTextW(dc, caption.c_str(), int(caption.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
};

class BarRecentTest : public testing::Test, public TDockFixture {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      RegisterBarItem(TNamedItem::StaticClass(), TNamedItemControl::StaticClass(), false);
      return true;
    }();
    (void)registered;
    Form->SetBounds(80, 80, 300, 200);
    // Recent links need a look other than the standard one.
    Manager->SetStyle(bmsEnhanced);
  }
  void TearDown() override { MoveTo(TPoint{5, 5}); }
  // A toolbar of six 60-pixel links A to F on the top dock.
  TdxBar* MakeNamedBar() {
    TdxBar* bar = Manager->Bars()->Add();
    for (const wchar_t* caption : {L"A", L"B", L"C", L"D", L"E", L"F"}) {
      auto* item = new TNamedItem(Form);
      item->FixedWidth = 60;
      item->SetCaption(caption);
      item->SetCategory(0);
      bar->ItemLinks()->AddItem(item);
    }
    return bar;
  }
  static TdxBarControl* Toolbar(TdxBar* ABar) { return static_cast<TdxBarControl*>(ABar->GetBarControl()); }
  // The captions of the links the toolbar shows on screen, in order.
  static String OnToolbar(TdxBar* ABar) {
    String shown;
    TdxBarItemLinks* links = ABar->ItemLinks();
    for (int i = 0; i < links->GetShownLinkCount(); ++i) {
      TdxBarItemLink* link = links->GetShownLink(i);
      const TRect r = link->ItemRect();
      if (r.Right > r.Left) shown += link->Caption();
    }
    return shown;
  }
  static void Click(const TPoint& P) {
    MoveTo(P);
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    MouseInput(MOUSEEVENTF_LEFTUP);
  }
  static TPoint MarkCentre(TdxBarControl* AToolbar) {
    const TRect m = AToolbar->GetMarkBounds();
    RECT w{};
    GetWindowRect(AToolbar->Handle(), &w);
    return TPoint{w.left + (m.Left + m.Right) / 2, w.top + (m.Top + m.Bottom) / 2};
  }
  // Opens the mark's pop-up by a real click and answers the captions of its link rows.
  TdxBarQuickControl* OpenMark(TdxBar* ABar, String& AListed) {
    TdxBarControl* toolbar = Toolbar(ABar);
    Click(MarkCentre(toolbar));
    WaitUntil([toolbar] {
      TdxBarQuickControl* q = toolbar->QuickPopup();
      return q && q->HandleAllocated() && IsWindowVisible(q->Handle());
    });
    TdxBarQuickControl* quick = toolbar->QuickPopup();
    AListed.clear();
    if (!quick) return nullptr;
    test_support::PumpFor(150);  // the opening animation ends
    for (int i = 0; i < quick->ItemLinks()->Count(); ++i)
      if (TdxBarItemLink* original = quick->ItemLinks()->Links(i)->OriginalLink()) AListed += original->Caption();
    return quick;
  }
  // A second real click on the dropped-down mark closes its pop-up.
  void CloseMark(TdxBar* ABar) {
    TdxBarControl* toolbar = Toolbar(ABar);
    Click(MarkCentre(toolbar));
    WaitUntil([toolbar] { return toolbar->QuickPopup() == nullptr; });
    ASSERT_EQ(toolbar->QuickPopup(), nullptr) << "the second click closes the pop-up";
  }
  void Widen(int AClientWidth) {
    Form->SetClientWidth(AClientWidth);
    test_support::PumpFor(50);
  }
};

// A toolbar built in code shows its first links; a link used from the mark's
// pop-up closes it and shows at once in place of the least recently used one,
// and a wider form shows the recent links that fit, in link order; each time
// a real click on the mark opens the pop-up on what does not fit.
TEST_F(BarRecentTest, AShortPersonalizedToolbarShowsItsMostRecentlyUsedLinks) {
  TdxBar* bar = MakeNamedBar();
  Form->SetClientWidth(260);
  Show(bar, dsTop);
  Form->Show();
  SetForegroundWindow(Form->Handle());
  WaitUntil([this] { return GetForegroundWindow() == Form->Handle(); });
  test_support::PumpFor(50);
  ASSERT_TRUE(Toolbar(bar)->Truncated) << "six links of 60 do not fit in 260";
  EXPECT_EQ(OnToolbar(bar), L"ABC") << "a new toolbar shows its first links";
  String listed;
  TdxBarQuickControl* quick = OpenMark(bar, listed);
  ASSERT_NE(quick, nullptr) << "the mark opens its pop-up";
  EXPECT_EQ(listed, L"DEF");
  // A real click on E's row: E was used last.
  TdxBarItemLink* row = quick->ItemLinks()->Links(1);
  ASSERT_EQ(row->Caption(), L"E");
  const TRect r = row->ItemRect();
  const HWND popup = quick->Handle();
  Click(quick->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
  WaitUntil([&] { return !IsWindowVisible(popup) && Toolbar(bar)->GetMarkState() != 2; });
  ASSERT_FALSE(IsWindowVisible(popup)) << "the row's click closes the pop-up";
  test_support::PumpFor(50);
  EXPECT_EQ(static_cast<TNamedItem*>(bar->ItemLinks()->Links(4)->Item())->Clicks, 1);
  EXPECT_EQ(bar->ItemLinks()->Links(4)->GetRecentIndex(), 0);
  EXPECT_EQ(OnToolbar(bar), L"ABE") << "C was used least recently of the three";
  vamire_test::Capture shot = vamire_test::CaptureWindow(Toolbar(bar)->Handle());
  EXPECT_TRUE(shot.SavePng(L"barrecent_short.png"));
  // The pop-up closed with the row's click: its mark is no longer dropped down,
  // so the next click on it opens the pop-up again.
  EXPECT_NE(Toolbar(bar)->GetMarkState(), 2) << "the mark went back when its pop-up closed";
  EXPECT_NE(OpenMark(bar, listed), nullptr) << "a next click on the mark opens its pop-up again";
  EXPECT_EQ(listed, L"CDF") << "the mark offers the rest, in link order";
  CloseMark(bar);
  const struct {
    int ClientWidth;
    const wchar_t* Shown;
    bool Truncated;
    const wchar_t* Listed;
  } wider[] = {{290, L"ABCE", true, L"DF"}, {600, L"ABCDEF", false, L""}};
  for (const auto& c : wider) {
    SCOPED_TRACE(c.ClientWidth);
    Widen(c.ClientWidth);
    EXPECT_EQ(OnToolbar(bar), c.Shown);
    EXPECT_EQ(Toolbar(bar)->Truncated, c.Truncated);
    EXPECT_NE(OpenMark(bar, listed), nullptr);
    EXPECT_EQ(listed, c.Listed);
    CloseMark(bar);
  }
}

// Customizing with two toolbars: a link selected on the top one, then the
// pointer chooses elsewhere; the top toolbar lets its selection go, on screen
// and in the manager, and only what was chosen next looks selected.
TEST_F(BarRecentTest, ACustomizingToolbarThatLetsGoShowsNoSelection) {
  Form->SetBounds(60, 60, 520, 300);
  TdxBar* top = MakeBar({40, 40, 40});
  TdxBar* bottom = MakeBar({40, 40});
  Show(top, dsTop);
  Show(bottom, dsBottom);
  Form->Show();
  test_support::PumpFor(50);
  Manager->SetCustomizing(true);
  auto* form = static_cast<TdxBarCustomizationForm*>(GetActiveCustomizationForm());
  ASSERT_NE(form, nullptr);
  form->SetBounds(Form->Left() + Form->Width() + 10, Form->Top(), form->Width(), form->Height());
  SetForegroundWindow(form->Handle());
  WaitUntil([form] { return GetForegroundWindow() == form->Handle(); });
  test_support::PumpFor(50);
  auto centre = [](TdxBarItemLink* ALink) {
    const TRect r = ALink->ItemRect();
    return ALink->BarControl()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  };
  // What the screen shows at a link's centre: the fixed items fill with the highlight when selected.
  auto looksSelected = [&](TdxBarItemLink* ALink) {
    const TPoint p = centre(ALink);
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, p.X, p.Y);
    ReleaseDC(nullptr, screen);
    return c == GetSysColor(COLOR_HIGHLIGHT);
  };
  TdxBarItemLink* chosen = top->ItemLinks()->Links(1);
  TdxBarItemLink* next = bottom->ItemLinks()->Links(0);
  const struct {
    const wchar_t* Where;
    std::function<TPoint()> Point;
    TdxBarItemLink* Selected;  // what looks selected afterwards
  } cases[] = {
      {L"a link of the other toolbar", [&] { return centre(next); }, next},
      {L"the customization form", [&] { return TPoint{form->Left() + 30, form->Top() + 100}; }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Where);
    Click(centre(chosen));
    WaitUntil([&] { return looksSelected(chosen); });
    ASSERT_TRUE(looksSelected(chosen)) << "the link chosen looks selected";
    ASSERT_EQ(Manager->SelectedItemControl, chosen->Control());
    Click(c.Point());
    WaitUntil([&] { return !looksSelected(chosen) && (!c.Selected || looksSelected(c.Selected)); });
    test_support::PumpFor(100);
    EXPECT_FALSE(looksSelected(chosen)) << "the toolbar let it go";
    EXPECT_EQ(Toolbar(top)->GetSelectedItemControl(), nullptr);
    EXPECT_EQ(Manager->SelectedItemControl, c.Selected ? c.Selected->Control() : nullptr);
    if (c.Selected) {
      EXPECT_TRUE(looksSelected(c.Selected));
    }
  }
  Manager->SetCustomizing(false);
}

}  // namespace
