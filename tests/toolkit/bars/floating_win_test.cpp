// Floating toolbars under the real pointer: a bar shown floating gets a pop-up
// of its own owned by the form, its frame's hit codes, sizing at an edge that
// rewraps its items, its alpha, and the double click that docks and floats it.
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

}  // namespace
