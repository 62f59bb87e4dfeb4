// Floating toolbars under the real pointer: a bar shown floating gets a pop-up
// of its own owned by the form, its frame's hit codes, sizing at an edge that
// rewraps its items, its alpha, and the double click that docks and floats it.
#include "dxBarCaptionButtons_win.h"
#include "dxScreenTip_win.h"
#include "floating_test_support.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
using pointer_test::WaitFor;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

class FloatingTest : public TFloatingTest {
 protected:
  void SetUp() override { Prepare({40, 40, 40, 40}, TPoint{120, 150}, 170); }
  // Both clicks are queued at once: the first press on a grip runs the move
  // loop, which returns only at its release.
  void DoubleClick(const TPoint& P) {
    MoveTo(P);
    INPUT input[4]{};
    for (int i = 0; i < 4; ++i) {
      input[i].type = INPUT_MOUSE;
      input[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    }
    SendInput(4, input, sizeof(INPUT));
    test_support::PumpFor(150);
  }
};

TEST_F(FloatingTest, AFloatingBarHasAPopupOfItsOwnAtItsPlace) {
  TdxBarControl* control = ShowFloating();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->HandleAllocated());
  HWND wnd = control->Handle();
  EXPECT_TRUE(GetWindowLongW(wnd, GWL_STYLE) & WS_POPUP);
  EXPECT_EQ(GetWindow(wnd, GW_OWNER), F->Form->Handle()) << "owned by the form";
  EXPECT_TRUE(IsWindowVisible(wnd));
  RECT w{};
  GetWindowRect(wnd, &w);
  EXPECT_EQ(TPoint(w.left, w.top), TPoint(Floating->FloatLeft(), Floating->FloatTop()));
  const TRect last = Floating->ItemLinks()->Links(3)->ItemRect();
  EXPECT_GT(last.Right, last.Left) << "every item has room";
  EXPECT_LE(last.Right, control->ClientWidth());
  EXPECT_EQ(GetForegroundWindow(), F->Form->Handle()) << "showing it took no activation";
  RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  test_support::PumpFor(50);
  const vamire_test::Capture shot = vamire_test::CaptureWindow(wnd);
  EXPECT_TRUE(shot.SavePng(std::wstring(L"bars_floating") + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") +
                           L".png"));
  // Hidden and shown again, it comes back to the same place.
  Floating->SetVisible(false);
  test_support::PumpFor(50);
  EXPECT_TRUE(!Floating->GetBarControl() || !IsWindowVisible(Floating->GetBarControl()->Handle()));
  Floating->SetVisible(true);
  test_support::PumpFor(50);
  ASSERT_NE(Floating->GetBarControl(), nullptr);
  GetWindowRect(Floating->GetBarControl()->Handle(), &w);
  EXPECT_EQ(TPoint(w.left, w.top), TPoint(Floating->FloatLeft(), Floating->FloatTop()));
}

TEST_F(FloatingTest, TheFrameAnswersItsHitCodes) {
  TdxBarControl* control = ShowFloating();
  HWND wnd = control->Handle();
  RECT w{};
  GetWindowRect(wnd, &w);
  const TRect item = Floating->ItemLinks()->Links(0)->ItemRect();
  const TPoint onItem = control->ClientToScreen(TPoint{(item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2});
  const int cy = (w.top + w.bottom) / 2, cx = (w.left + w.right) / 2;
  struct TCase {
    const char* Name;
    TPoint At;
    LRESULT Answer;
    int Code;
  };
  const TCase cases[] = {
      {"top edge", {cx, w.top}, HTTOP, HTTOP},           {"right edge", {w.right - 1, cy}, HTRIGHT, HTRIGHT},
      {"bottom edge", {cx, w.bottom - 1}, HTBOTTOM, HTBOTTOM}, {"left edge", {w.left, cy}, HTLEFT, HTLEFT},
      {"caption", CaptionPoint(control), HTCLIENT, 2},   {"an item", onItem, HTCLIENT, 0},
  };
  for (const TCase& c : cases) {
    const LRESULT answer = SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(c.At.X, c.At.Y));
    EXPECT_EQ(answer, c.Answer) << c.Name;
    EXPECT_EQ(control->HitTestCode(), c.Code) << c.Name;
  }
}

TEST_F(FloatingTest, SizingAtAnEdgeRewrapsAndACornerDoesNothing) {
  TdxBarControl* control = ShowFloating();
  HWND wnd = control->Handle();
  RECT w{};
  GetWindowRect(wnd, &w);
  // Room for one item a row.
  RECT narrower{w.left, w.top, w.left + 70, w.bottom};
  SendMessageW(wnd, WM_SIZING, WMSZ_RIGHT, LPARAM(&narrower));
  EXPECT_LT(narrower.right - narrower.left, w.right - w.left) << "narrower";
  EXPECT_GT(narrower.bottom - narrower.top, w.bottom - w.top)
      << "the items wrap into more rows: " << w.right - w.left << "x" << w.bottom - w.top << " -> "
      << narrower.right - narrower.left << "x" << narrower.bottom - narrower.top << " client " << control->ClientWidth()
      << "x" << control->ClientHeight();
  RECT corner{w.left, w.top, w.right - 30, w.bottom + 40};
  SendMessageW(wnd, WM_SIZING, WMSZ_BOTTOMRIGHT, LPARAM(&corner));
  EXPECT_TRUE(EqualRect(&corner, &w)) << "a corner keeps the bounds";
  RECT high{w.left, -100, w.right, w.bottom - w.top - 100};
  SendMessageW(wnd, WM_SIZING, WMSZ_BOTTOMRIGHT, LPARAM(&high));
  GetWindowRect(wnd, &w);
  RECT top{w.left, -100, w.right, -100 + (w.bottom - w.top)};
  SendMessageW(wnd, WM_SIZING, WMSZ_TOP, LPARAM(&top));
  EXPECT_EQ(top.top, -15) << "never higher than -15";
}

TEST_F(FloatingTest, AlphaWhileFloatingGoneWhenDocked) {
  Floating->SetAlphaBlendValue(200);
  TdxBarControl* control = ShowFloating();
  HWND wnd = control->Handle();
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  ASSERT_TRUE(GetLayeredWindowAttributes(wnd, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 200);
  EXPECT_TRUE(flags & LWA_ALPHA);
  // A double click on the caption of a bar never docked docks it on the top
  // edge, in a new row after the dock's last.
  TdxDockControl* top = F->Dock(dsTop);
  const int rows = top->GetRowCount();
  DoubleClick(CaptionPoint(control));
  WaitFor([&] { return Floating->DockingStyle() == dsTop; });
  ASSERT_EQ(Floating->DockingStyle(), dsTop);
  EXPECT_EQ(top->GetRowCount(), rows + 1);
  EXPECT_EQ(Floating->Row(), rows);
  TCustomdxBarControl* docked = Floating->GetBarControl();
  ASSERT_NE(docked, nullptr);
  EXPECT_TRUE(GetWindowLongW(docked->Handle(), GWL_STYLE) & WS_CHILD);
  EXPECT_FALSE(GetWindowLongW(docked->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) << "docked, it is opaque";
}

TEST_F(FloatingTest, ADoubleClickOnADockedGripFloatsTheBar) {
  auto* control = static_cast<TdxBarControl*>(Docked->GetBarControl());
  RECT w{};
  GetWindowRect(control->Handle(), &w);
  POINT client{0, 0};
  ClientToScreen(control->Handle(), &client);
  ASSERT_GT(client.x, w.left) << "the grip lies before the client area";
  DoubleClick(TPoint{(w.left + client.x) / 2, (w.top + w.bottom) / 2});
  WaitFor([&] { return Docked->DockingStyle() == dsNone; });
  EXPECT_EQ(Docked->DockingStyle(), dsNone);
  TCustomdxBarControl* floating = Docked->GetBarControl();
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(GetWindowLongW(floating->Handle(), GWL_STYLE) & WS_POPUP);
  EXPECT_TRUE(IsWindowVisible(floating->Handle()));
  // And back to the dock it came from.
  DoubleClick(CaptionPoint(static_cast<TdxBarControl*>(floating)));
  WaitFor([&] { return Docked->DockingStyle() == dsTop; });
  EXPECT_EQ(Docked->DockingStyle(), dsTop);
}

// --- Hints under the pointer and caption buttons ------------------------------------------

class TClicks : public TObject {
 public:
  void Clicked(TObject* Sender) { Senders.push_back(Sender); }
  std::vector<TObject*> Senders;
};

class HoverTest : public TFloatingTest {
 protected:
  void SetUp() override {
    Prepare({40, 40}, TPoint{120, 150}, 200);
    Repository = new TdxBarScreenTipRepository(F->Form);
    Tip = Repository->Items()->Add();
    Tip->Header()->SetText(L"Pin the bar");
    Tip->Description()->SetText(L"It stays in front of the form.");
    // A black pin on magenta, which is transparent.
    Glyph.SetWidth(10);
    Glyph.SetHeight(10);
    HDC g = Glyph.Canvas()->Handle();
    RECT all{0, 0, 10, 10}, head{2, 1, 8, 5}, pin{4, 5, 6, 10};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(g, &all, magenta);
    DeleteObject(magenta);
    FillRect(g, &head, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(g, &pin, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (const wchar_t* hint : {L"Pin", L"Help"}) {
      TdxBarCaptionButton* button = Floating->CaptionButtons()->Add();
      button->Hint = hint;
      button->SetGlyph(&Glyph);
      button->SetOnClick(TNotifyEvent(&Clicks, &TClicks::Clicked));
    }
    Floating->CaptionButtons()->Items(0)->SetScreenTip(Tip);
  }
  void TearDown() override {
    Application->SetHintShortCuts(true);
    F->Manager->HideHint();
    if (dxBarHintReshowTimerRunning()) dxBarFireHintReshowTimer();
    TFloatingTest::TearDown();
  }
  // The screen point in the middle of a window-coordinate rectangle of a bar control.
  static TPoint ScreenMiddle(TWinControl* AControl, const TRect& R) {
    RECT w{};
    GetWindowRect(AControl->Handle(), &w);
    return TPoint{w.left + (R.Left + R.Right) / 2, w.top + (R.Top + R.Bottom) / 2};
  }
  // The text of the hint shown now (empty while none shows).
  static String ShownHint() {
    TdxBarHintWindow* window = dxBarHintWindow();
    return window && window->IsShown() ? window->ShownText() : String();
  }
  TdxBarScreenTipRepository* Repository = nullptr;
  TdxBarScreenTip* Tip = nullptr;
  TBitmap Glyph;
  TClicks Clicks;
};

// The pointer resting on a toolbar item selects it, and the selection asks for
// the item's hint (the standard look shows its short part; the screen tip is
// the skin look's, see the screen-tip tests); leaving the item takes it away.
// An item with a shortcut names it in the hint as the application asks (its
// HintShortCuts), though the manager does not.
TEST_F(HoverTest, AHoveredItemShowsItsHintAndLeavingHidesIt) {
  TdxBarItem* item = Docked->ItemLinks()->Links(1)->Item();
  item->SetHint(L"Open|Opens a file");
  item->SetScreenTip(Tip);
  auto* bar = static_cast<TdxBarControl*>(Docked->GetBarControl());
  ASSERT_NE(bar, nullptr);
  TdxBarItemControl* control = Docked->ItemLinks()->Links(1)->Control();
  ASSERT_NE(control, nullptr);
  POINT origin{0, 0};
  ClientToScreen(bar->Handle(), &origin);
  const TRect r = Docked->ItemLinks()->Links(1)->ItemRect();
  const TPoint onItem{origin.x + (r.Left + r.Right) / 2, origin.y + (r.Top + r.Bottom) / 2};
  // Off the bar, onto the form's empty client area.
  const TPoint offBar{F->Form->Left() + 300, F->Form->Top() + 250};
  MoveTo(onItem);
  WaitFor([&] { return F->Manager->HintObject() == control; });
  ASSERT_EQ(F->Manager->HintObject(), control) << "the hovered item asks for its hint";
  EXPECT_TRUE(dxBarHintTimerRunning()) << "after the show delay";
  dxBarFireHintTimer();
  EXPECT_EQ(ShownHint(), L"Open") << "the short part of the hint";
  MoveTo(offBar);
  WaitFor([&] { return !dxBarHintWindow()->IsShown(); });
  EXPECT_FALSE(dxBarHintWindow()->IsShown()) << "leaving the item hides its hint";
  EXPECT_NE(F->Manager->HintObject(), control);

  item->SetShortCut(uint16_t(0x4000 | 'O'));
  ASSERT_FALSE(F->Manager->ShowShortCutInHint());
  ASSERT_TRUE(Application->HintShortCuts()) << "on by default";
  struct TCase {
    bool HintShortCuts;
    const wchar_t* Shown;
  };
  for (const TCase& c : {TCase{true, L"Open (Ctrl+O)"}, TCase{false, L"Open"}}) {
    SCOPED_TRACE(c.HintShortCuts);
    Application->SetHintShortCuts(c.HintShortCuts);
    if (dxBarHintReshowTimerRunning()) dxBarFireHintReshowTimer();
    MoveTo(onItem);
    WaitFor([&] { return F->Manager->HintObject() == control; });
    ASSERT_TRUE(dxBarHintTimerRunning()) << "after the show delay";
    dxBarFireHintTimer();
    EXPECT_EQ(ShownHint(), c.Shown);
    MoveTo(offBar);
    WaitFor([&] { return !dxBarHintWindow()->IsShown(); });
  }
}

// Caption buttons sit at the caption's end before the close button, the mark
// before them; each is hit-tested, hot under the pointer with its screen tip,
// and clicked by a press and release on it, but not by a release elsewhere.
// The look is captured in both prefixes.
TEST_F(HoverTest, CaptionButtonsAreLaidOutHotUnderThePointerAndClicked) {
  TdxBarControl* control = ShowFloating();
  ASSERT_NE(control, nullptr);
  TdxBarCaptionButtons* buttons = Floating->CaptionButtons();
  TdxBarCaptionButton* first = buttons->Items(0);
  TdxBarCaptionButton* second = buttons->Items(1);
  const TRect close = control->GetCloseButtonRect();
  ASSERT_FALSE(close.Right <= close.Left) << "a floating bar shows its close button";
  EXPECT_GT(first->Rect().Right, first->Rect().Left);
  EXPECT_LE(first->Rect().Right, close.Left) << "the first button next to the close button";
  EXPECT_LE(second->Rect().Right, first->Rect().Left) << "the second before it";
  EXPECT_GE(first->Rect().Top, close.Top - 2);
  EXPECT_LE(first->Rect().Bottom, close.Bottom + 2);
  if (control->HasMark()) {
    EXPECT_LE(control->GetMarkBounds().Right, second->Rect().Left) << "the mark before them";
  }
  RedrawWindow(control->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  test_support::PumpFor(50);
  EXPECT_TRUE(vamire_test::CaptureWindow(control->Handle())
                  .SavePng(std::wstring(L"bars_floating_caption_buttons") +
                           (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png"));

  const TPoint onFirst = ScreenMiddle(control, first->Rect());
  EXPECT_EQ(SendMessageW(control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(onFirst.X, onFirst.Y)), HTCLIENT);
  EXPECT_EQ(control->HitTestCode(), 21) << "a caption button";
  MoveTo(onFirst);
  WaitFor([&] { return first->State() == TdxBarCaptionButton::StateHot; });
  EXPECT_EQ(first->State(), TdxBarCaptionButton::StateHot);
  EXPECT_EQ(second->State(), TdxBarCaptionButton::StateNormal);
  EXPECT_EQ(F->Manager->HintObject(), first);
  dxBarFireHintTimer();
  EXPECT_EQ(ShownHint(), L"Pin") << "the hot button's hint";
  MoveTo(ScreenMiddle(control, second->Rect()));
  WaitFor([&] { return second->State() == TdxBarCaptionButton::StateHot; });
  EXPECT_EQ(first->State(), TdxBarCaptionButton::StateNormal);
  EXPECT_EQ(F->Manager->HintObject(), second);
  dxBarFireHintTimer();
  EXPECT_EQ(ShownHint(), L"Help");

  // Press and release on the first button, queued at once: the press runs the button's own loop.
  auto pressAndRelease = [&](const TPoint& AFrom, const TPoint& ATo) {
    MoveTo(AFrom);
    pointer_test::MouseInput(MOUSEEVENTF_MOVE, AFrom);
    INPUT input[3]{};
    input[0].type = input[1].type = input[2].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dx = LONG((ATo.X * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input[1].mi.dy = LONG((ATo.Y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, input, sizeof(INPUT));
    test_support::PumpFor(150);
  };
  pressAndRelease(onFirst, onFirst);
  WaitFor([&] { return !Clicks.Senders.empty(); });
  ASSERT_EQ(Clicks.Senders.size(), 1u);
  EXPECT_EQ(Clicks.Senders[0], first);
  EXPECT_EQ(first->State(), TdxBarCaptionButton::StateHot) << "released, the button under the pointer is hot again";
  pressAndRelease(onFirst, CaptionPoint(control, 12));
  EXPECT_EQ(Clicks.Senders.size(), 1u) << "released elsewhere, nothing is clicked";
  EXPECT_EQ(first->State(), TdxBarCaptionButton::StateNormal);
  EXPECT_EQ(Floating->DockingStyle(), dsNone) << "a press on a button never moves the bar";
  // In a look with a mark, the mark goes before the buttons.
  F->Manager->SetStyle(bmsEnhanced);
  test_support::PumpFor(50);
  control = static_cast<TdxBarControl*>(Floating->GetBarControl());
  ASSERT_TRUE(control->HasMark());
  EXPECT_LE(control->GetMarkBounds().Right, second->Rect().Left);
  EXPECT_GE(control->GetMarkBounds().Left, 0);
  RedrawWindow(control->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  test_support::PumpFor(50);
  EXPECT_TRUE(vamire_test::CaptureWindow(control->Handle())
                  .SavePng(std::wstring(L"bars_floating_caption_buttons_mark") +
                           (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png"));
  // A disabled button never turns hot.
  first->SetEnabled(false);
  MoveTo(ScreenMiddle(control, second->Rect()));
  MoveTo(onFirst);
  EXPECT_EQ(first->State(), TdxBarCaptionButton::StateDisabled);
}

}  // namespace
