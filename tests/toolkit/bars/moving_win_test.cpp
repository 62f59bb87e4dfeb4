// Toolbars moved by the real pointer: the move loop that docks a floating bar
// only after the docking wait, keeps it floating while Ctrl is held, ends on
// Escape and tears a docked bar off; a floating bar kept on a monitor; grip
// offsets, stored positions, the close button and focus bringing the form up.
#include <atomic>
#include <thread>

#include "floating_test_support.h"
#include "support/TestPrefix.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
using pointer_test::WaitFor;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Input sent from another thread while this one serves the windows (a move
// loop runs inside the press and returns only at the release).
class TInputScript {
 public:
  TInputScript& Move(const TPoint& P) {
    FSteps.push_back([P] {
      SetCursorPos(P.X, P.Y);
      Sleep(30);
    });
    return *this;
  }
  TInputScript& Mouse(DWORD Flags) {
    FSteps.push_back([Flags] {
      INPUT input{};
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = Flags;
      SendInput(1, &input, sizeof(INPUT));
      Sleep(60);
    });
    return *this;
  }
  TInputScript& Key(WORD Key, bool Up) {
    FSteps.push_back([Key, Up] {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = Key;
      input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
      SendInput(1, &input, sizeof(INPUT));
      Sleep(30);
    });
    return *this;
  }
  // A key message straight into the window's queue.
  TInputScript& Post(HWND Window, UINT Message, WPARAM Key) {
    FSteps.push_back([=] {
      PostMessageW(Window, Message, Key, 0);
      Sleep(30);
    });
    return *this;
  }
  TInputScript& Wait(DWORD Milliseconds) {
    FSteps.push_back([Milliseconds] { Sleep(Milliseconds); });
    return *this;
  }
  // Plays the steps while serving the windows here; returns once all ran and were served.
  void Play() {
    std::atomic<bool> done{false};
    std::thread player([&] {
      for (auto& step : FSteps) step();
      done = true;
    });
    while (!done) test_support::PumpFor(5);
    player.join();
    test_support::PumpFor(80);
  }

 private:
  std::vector<std::function<void()>> FSteps;
};

class MovingTest : public TFloatingTest {
 protected:
  void SetUp() override { Prepare({40, 40, 40}, TPoint{200, 180}, 130); }
  // Twenty pixels into the caption, clear of its buttons.
  static TPoint CaptionPoint(TdxBarControl* AControl) { return TFloatingTest::CaptionPoint(AControl, 20); }
  // Just below the top dock, well inside its docking zone, right of the docked bar.
  TPoint TopZonePoint() const {
    const TRect zone = F->Dock(dsTop)->GetDockingZoneRect();
    return TPoint{zone.Left + 320, zone.Bottom - 8};
  }
  // A drag of the floating bar's caption to P, held there Hold ms, nudged and released.
  void DragCaptionTo(const TPoint& P, DWORD Hold, bool Ctrl = false) {
    const TPoint from = CaptionPoint(Control(Floating));
    MoveTo(from);
    TInputScript script;
    script.Mouse(MOUSEEVENTF_LEFTDOWN);
    if (Ctrl) {
      // Under Xvfb the window system puts an injected key back to the real
      // keyboard's state whenever the pointer enters a window, and the bars'
      // keyboard hook takes injected keys: Ctrl's messages are posted, and
      // the bar, already in the zone, is nudged.
      HWND form = F->Form->Handle();
      script.Post(form, WM_KEYDOWN, VK_CONTROL).Move(TPoint{from.X + 1, from.Y}).Wait(Hold);
      script.Move(TPoint{from.X + 2, from.Y}).Mouse(MOUSEEVENTF_LEFTUP).Post(form, WM_KEYUP, VK_CONTROL);
    } else {
      for (int i = 1; i <= 4; ++i)
        script.Move(TPoint{from.X + (P.X - from.X) * i / 4, from.Y + (P.Y - from.Y) * i / 4});
      script.Wait(Hold).Move(TPoint{P.X + 1, P.Y}).Wait(40).Mouse(MOUSEEVENTF_LEFTUP);
    }
    script.Play();
  }
};

TEST_F(MovingTest, AFloatingBarDocksOnlyAfterTheWaitAndNeverWithCtrl) {
  ShowFloating();
  struct TCase {
    const char* Name;
    int Wait;
    bool Ctrl;
    TdxBarDockingStyle Expected;
  } const cases[] = {
      {"held in the zone shorter than the wait", 60000, false, dsNone},
      {"held with Ctrl", 0, true, dsNone},
      {"held past the wait", 0, false, dsTop},
  };
  for (const TCase& c : cases) {
    const bool first = &c == &cases[0];
    F->Manager->SetWaitForDockingTime(c.Wait);
    const TPoint before{Floating->FloatLeft(), Floating->FloatTop()};
    DragCaptionTo(TopZonePoint(), 200, c.Ctrl);
    EXPECT_EQ(Floating->DockingStyle(), c.Expected) << c.Name;
    EXPECT_EQ(F->Manager->Bars()->Moving(), false) << c.Name;
    TdxBarControl* control = Control(Floating);
    ASSERT_NE(control, nullptr) << c.Name;
    EXPECT_TRUE(IsWindowVisible(control->Handle())) << c.Name;
    if (c.Expected == dsNone) {
      if (first) {
        EXPECT_NE(TPoint(Floating->FloatLeft(), Floating->FloatTop()), before) << "it followed the mouse";
      }
      RECT w{};
      GetWindowRect(control->Handle(), &w);
      EXPECT_EQ(TPoint(w.left, w.top), TPoint(Floating->FloatLeft(), Floating->FloatTop())) << c.Name << ": stored";
    } else {
      EXPECT_TRUE(GetWindowLongW(control->Handle(), GWL_STYLE) & WS_CHILD) << c.Name;
      EXPECT_EQ(control->GetDockControl(), F->Dock(dsTop)) << c.Name;
      EXPECT_EQ(Floating->DockedDockingStyle(), dsTop) << c.Name;
    }
  }
}

TEST_F(MovingTest, EscapeEndsTheMoveWhereTheBarIs) {
  TdxBarControl* control = ShowFloating();
  const TPoint from = CaptionPoint(control);
  MoveTo(from);
  RECT start{};
  GetWindowRect(control->Handle(), &start);
  TInputScript script;
  script.Mouse(MOUSEEVENTF_LEFTDOWN)
      .Move(TPoint{from.X + 30, from.Y + 20})
      .Move(TPoint{from.X + 40, from.Y + 30})
      .Key(VK_ESCAPE, false)
      .Key(VK_ESCAPE, true)
      .Move(TPoint{from.X + 120, from.Y + 60})
      .Mouse(MOUSEEVENTF_LEFTUP);
  script.Play();
  ASSERT_EQ(Control(Floating), control);
  RECT w{};
  GetWindowRect(control->Handle(), &w);
  EXPECT_EQ(TPoint(w.left, w.top), TPoint(start.left + 40, start.top + 30)) << "moves after Escape do not count";
  EXPECT_FALSE(F->Manager->Bars()->Moving());
  EXPECT_NE(GetCapture(), F->Form->Handle()) << "the capture is given back";
}

TEST_F(MovingTest, ADockedBarDraggedAwayFloatsAndKeepsTheCursorOnItsPlace) {
  Docked->SetAlphaBlendValue(200);
  TdxBarControl* control = Control(Docked);
  RECT w{};
  GetWindowRect(control->Handle(), &w);
  POINT client{0, 0};
  ClientToScreen(control->Handle(), &client);
  const TPoint grip{(w.left + client.x) / 2, (w.top + w.bottom) / 2};
  MoveTo(grip);
  const TPoint to{grip.X + 150, grip.Y + 160};
  // What the move keeps, seen from inside its loop once the bar floats.
  static TdxBarControl* GWatched;
  static HWND GSeenCurrent, GSeenDocked, GSeenFloating;
  static bool GSeenDockedVisible;
  GWatched = control;
  GSeenDockedVisible = true;
  GSeenCurrent = GSeenDocked = GSeenFloating = nullptr;
  const HWND docked = control->Handle();
  const UINT_PTR watch = SetTimer(nullptr, 0, 15, [](HWND, UINT, UINT_PTR, DWORD) WINAPI {
    if (!GWatched->Moving() || GWatched->DockingStyle() != dsNone) return;
    GSeenCurrent = GWatched->Handle();
    GSeenDocked = GWatched->KeptDockedWindow();
    GSeenDockedVisible = IsWindowVisible(GSeenDocked) != FALSE;
    GSeenFloating = GWatched->KeptFloatingWindow();
  });
  TInputScript script;
  script.Mouse(MOUSEEVENTF_LEFTDOWN).Move(TPoint{grip.X + 50, grip.Y + 60}).Wait(60).Move(to).Mouse(MOUSEEVENTF_LEFTUP);
  script.Play();
  KillTimer(nullptr, watch);
  ASSERT_EQ(Docked->DockingStyle(), dsNone);
  ASSERT_EQ(Control(Docked), control) << "the same toolbar serves the bar, in a window of the new kind";
  HWND wnd = control->Handle();
  EXPECT_EQ(GSeenDocked, docked) << "while moving the docked window was kept";
  EXPECT_FALSE(GSeenDockedVisible) << "out of sight";
  EXPECT_EQ(GSeenFloating, GSeenCurrent) << "and the floating one served the bar";
  EXPECT_EQ(wnd, GSeenCurrent) << "the floating window made for the move stays the bar's";
  EXPECT_FALSE(IsWindow(docked)) << "the spare docked window went when the move ended";
  EXPECT_EQ(control->KeptDockedWindow(), nullptr);
  EXPECT_EQ(control->KeptFloatingWindow(), nullptr);
  EXPECT_TRUE(GetWindowLongW(wnd, GWL_STYLE) & WS_POPUP);
  EXPECT_EQ(GetWindow(wnd, GW_OWNER), F->Form->Handle());
  GetWindowRect(wnd, &w);
  EXPECT_TRUE(to.X >= w.left && to.X < w.right && to.Y >= w.top && to.Y < w.bottom)
      << "the cursor is still on the bar: " << w.left << "," << w.top << " " << w.right << "," << w.bottom;
  BYTE alpha = 0;
  ASSERT_TRUE(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  GetLayeredWindowAttributes(wnd, nullptr, &alpha, nullptr);
  EXPECT_EQ(alpha, 200);
  EXPECT_EQ(F->Dock(dsTop)->GetRowCount(), 0) << "its row left the dock";
  EXPECT_EQ(Docked->FloatLeft(), w.left);
}

// The dock moves a docked bar without any drag when its row changes: the bar
// keeps the place it shows at, so a layout saved then holds no stale place.
TEST_F(MovingTest, ADockedBarKeepsThePlaceItsDockMovesItTo) {
  const struct {
    const char* What;
    std::function<void()> Realign;
  } cases[] = {
      {"the form narrows and the bar moves left", [this] { F->Form->SetClientWidth(230); }},
      {"the form narrows to less than both bars", [this] { F->Form->SetClientWidth(90); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TearDown();
    SetUp();
    TdxBar* second = F->MakeBar({40, 40});
    F->Show(second, dsTop, 150, 0);
    test_support::PumpFor(50);
    TdxBarControl* control = Control(second);
    const TPoint before{control->Left(), control->Top()};
    c.Realign();
    test_support::PumpFor(80);
    ASSERT_NE(TPoint(control->Left(), control->Top()), before) << "the dock moved the bar";
    EXPECT_EQ(TPoint(second->DockedLeft(), second->DockedTop()), TPoint(control->Left(), control->Top()));
    TdxDockCol* col = control->GetDockCol();
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(second->OneOnRow(), col->DockRow()->GetColCount() == 1);
    EXPECT_EQ(second->DockedDockingStyle(), dsTop);
  }
}

// The bar follows its toolbar wherever a move takes it, and is told so once
// per change of docking, when the toolbar already stands in its new place;
// moves that change no docking tell nothing.
TEST_F(MovingTest, TheBarFollowsItsToolbarAndIsToldOncePerChange) {
  TdxBarControl* control = ShowFloating();
  F->Manager->SetWaitForDockingTime(0);
  struct TRecorder {
    std::vector<std::string> Seen;
    void Docking(TdxBarManager*, TdxBar* ABar) {
      auto* toolbar = static_cast<TdxBarControl*>(ABar->GetBarControl());
      std::string where = "floating";
      if (ABar->DockingStyle() != dsNone)
        where = toolbar && toolbar->GetDockCol() ? "in a row of its dock" : "in no row yet";
      Seen.push_back(std::to_string(int(ABar->DockingStyle())) + " " + where);
    }
  } recorder;
  F->Manager->OnBarDockingStyleChange = TdxBarEvent(&recorder, &TRecorder::Docking);
  const TPoint from = CaptionPoint(control);
  const struct {
    const char* What;
    std::function<void()> Do;
    std::vector<std::string> Told;
    TdxBarDockingStyle Style;
  } steps[] = {
      {"dragged across the form", [&] { DragCaptionTo(TPoint{from.X + 30, from.Y - 40}, 0); }, {}, dsNone},
      {"dragged onto the top dock", [&] { DragCaptionTo(TopZonePoint(), 200); }, {"2 in a row of its dock"}, dsTop},
      {"moved by its dock", [&] { F->Form->SetClientWidth(230); test_support::PumpFor(80); }, {}, dsTop},
      {"dragged off its dock",
       [&] {
         RECT w{};
         GetWindowRect(Control(Floating)->Handle(), &w);
         POINT client{0, 0};
         ClientToScreen(Control(Floating)->Handle(), &client);
         const TPoint grip{(w.left + client.x) / 2, (w.top + w.bottom) / 2};
         MoveTo(grip);
         TInputScript script;
         script.Mouse(MOUSEEVENTF_LEFTDOWN).Move(TPoint{grip.X + 40, grip.Y + 60}).Wait(60);
         script.Move(TPoint{grip.X + 50, grip.Y + 120}).Mouse(MOUSEEVENTF_LEFTUP);
         script.Play();
       },
       {"0 floating"},
       dsNone},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.What);
    recorder.Seen.clear();
    step.Do();
    EXPECT_EQ(recorder.Seen, step.Told);
    EXPECT_EQ(Floating->DockingStyle(), step.Style);
    EXPECT_EQ(Floating->DockControl(), nullptr) << "a form edge is named by the style alone";
    ASSERT_NE(Control(Floating), nullptr);
    EXPECT_EQ(Control(Floating)->DockingStyle(), step.Style);
    EXPECT_EQ(Control(Floating), control) << "the same toolbar throughout";
  }
  F->Manager->OnBarDockingStyleChange = TdxBarEvent();
}

TEST_F(MovingTest, ABarThatMayDockNowhereDoesNotMove) {
  TdxBarDockingStyles all;
  for (TdxBarDockingStyle s : {dsNone, dsLeft, dsTop, dsRight, dsBottom}) all.Include(s);
  TdxBarControl* control = ShowFloating();
  EXPECT_TRUE(control->CanMove());
  Floating->SetNotDocking(all);
  EXPECT_FALSE(control->CanMove());
  RECT before{};
  GetWindowRect(control->Handle(), &before);
  const TPoint from = CaptionPoint(control);
  MoveTo(from);
  TInputScript script;
  script.Mouse(MOUSEEVENTF_LEFTDOWN).Move(TPoint{from.X + 60, from.Y + 40}).Mouse(MOUSEEVENTF_LEFTUP);
  script.Play();
  RECT after{};
  GetWindowRect(control->Handle(), &after);
  EXPECT_TRUE(EqualRect(&before, &after));
}

// A look that frames its caption buttons makes the close button the window's
// close box (a non-client press); the others keep it in the client area. Either
// way a press released away from it does nothing, and a second press soon
// after (a double click to the window system) counts as a press.
TEST_F(MovingTest, TheCloseButtonHidesTheBarOnlyWhenReleasedOverIt) {
  const struct {
    TdxBarManagerStyle Style;
    LRESULT WantHit;
    int WantCode;
  } cases[] = {{bmsStandard, HTCLOSE, 1}, {bmsFlat, HTCLIENT, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << int(c.Style));
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    F->Manager->SetStyle(c.Style);
    TdxBarControl* control = ShowFloating();
    int closes = 0;
    struct TCounter {
      int* Count;
      void Close(TdxBarManager*, TdxBar*) { ++*Count; }
    } counter{&closes};
    F->Manager->OnBarClose = TdxBarEvent(&counter, &TCounter::Close);
    RECT w{};
    GetWindowRect(control->Handle(), &w);
    const TRect r = control->GetCloseButtonRect();
    ASSERT_GT(r.Right, r.Left);
    const TPoint on{w.left + (r.Left + r.Right) / 2, w.top + (r.Top + r.Bottom) / 2};
    EXPECT_EQ(SendMessageW(control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(on.X, on.Y)), c.WantHit);
    EXPECT_EQ(control->HitTestCode(), c.WantCode);
    // Pressed, dragged off and released elsewhere: nothing.
    MoveTo(on);
    TInputScript away;
    away.Mouse(MOUSEEVENTF_LEFTDOWN).Move(TPoint{on.X - 60, on.Y + 30}).Mouse(MOUSEEVENTF_LEFTUP);
    away.Play();
    EXPECT_TRUE(Floating->Visible());
    EXPECT_EQ(control->CloseButtonState(), 0);
    EXPECT_EQ(closes, 0);
    MoveTo(on);
    TInputScript click;
    click.Mouse(MOUSEEVENTF_LEFTDOWN).Mouse(MOUSEEVENTF_LEFTUP);
    click.Play();
    EXPECT_FALSE(Floating->Visible());
    EXPECT_EQ(closes, 1);
  }
}

TEST_F(MovingTest, TakingTheFocusBringsTheBarsFormUp) {
  THostForm* other = MakeForm();
  other->Show();
  SetForegroundWindow(other->Handle());
  WaitFor([&] { return GetForegroundWindow() == other->Handle(); });
  ASSERT_EQ(GetActiveWindow(), other->Handle());
  Control(Docked)->TakeFocus(nullptr);
  test_support::PumpFor(50);
  EXPECT_EQ(GetActiveWindow(), F->Form->Handle());
  Control(Docked)->LoseFocus();
  other->Free();
}

TEST_F(MovingTest, AFloatingBarAnswersMinimumAndMaximumSizes) {
  TdxBarControl* control = ShowFloating();
  MINMAXINFO info{};
  SendMessageW(control->Handle(), WM_GETMINMAXINFO, 0, LPARAM(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 10);
  EXPECT_EQ(info.ptMinTrackSize.y, 10);
  EXPECT_EQ(info.ptMaxTrackSize.x, 30000);
  EXPECT_EQ(info.ptMaxSize.y, 30000);
}

TEST_F(MovingTest, GripOffsetsScaleWithTheShape) {
  TdxBarControl* control = ShowFloating();
  TSize floating{}, top{};
  control->CalcSizeForDockingStyle(dsNone, floating);
  control->CalcSizeForDockingStyle(dsTop, top);
  control->GripRatioX = TPoint{25, 100};
  control->GripRatioY = TPoint{10, 20};
  TPoint offset;
  control->GetGripOffset(dsNone, offset);
  EXPECT_EQ(offset, TPoint(MulDiv(floating.cx, 25, 100), MulDiv(floating.cy, 10, 20)));
  control->GetGripOffset(dsTop, offset);
  EXPECT_EQ(offset, TPoint(MulDiv(top.cx, 25, 100), MulDiv(top.cy, 10, 20)));
}

// Monitors side by side: 0..1000 and 1000..1800 (the second shorter).
TEST(KeepOnWorkArea, ABarOffEveryMonitorComesBackIntoTheAreaAtTheCursor) {
  const std::vector<TRect> areas{TRect{0, 0, 1000, 700}, TRect{1000, 100, 1800, 600}};
  const TRect cursorArea = areas[1];
  struct TCase {
    const char* Name;
    TRect Bounds, Expected;
    bool Moved;
  } const cases[] = {
      {"on the first monitor", {100, 100, 200, 150}, {100, 100, 200, 150}, false},
      {"partly on the second", {1750, 550, 1850, 620}, {1750, 550, 1850, 620}, false},
      {"right of all", {1900, 300, 2000, 350}, {1700, 300, 1800, 350}, true},
      {"below the second only", {1200, 700, 1300, 750}, {1200, 550, 1300, 600}, true},
      {"above and right: into the corner", {1850, -80, 1950, -30}, {1700, 100, 1800, 150}, true},
      {"left of all", {-300, 200, -200, 250}, {1000, 200, 1100, 250}, true},
      {"touching the edge only", {1800, 200, 1900, 250}, {1700, 200, 1800, 250}, true},
  };
  for (const TCase& c : cases) {
    TRect r = c.Bounds;
    EXPECT_EQ(dxBarKeepOnWorkArea(r, areas, cursorArea), c.Moved) << c.Name;
    EXPECT_EQ(r, c.Expected) << c.Name;
  }
}

TEST_F(MovingTest, AFloatingBarMovedOffTheMonitorsSnapsBack) {
  TdxBarControl* control = ShowFloating();
  auto saved = TdxBarControl::MonitorWorkAreas;
  auto savedAt = TdxBarControl::WorkAreaAtPoint;
  TdxBarControl::MonitorWorkAreas = [] { return std::vector<TRect>{TRect{0, 0, 800, 600}}; };
  TdxBarControl::WorkAreaAtPoint = [](const TPoint&) { return TRect{0, 0, 800, 600}; };
  RECT w{};
  GetWindowRect(control->Handle(), &w);
  SetWindowPos(control->Handle(), nullptr, 900, 700, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT after{};
  GetWindowRect(control->Handle(), &after);
  EXPECT_EQ(TPoint(after.left, after.top), TPoint(800 - (w.right - w.left), 600 - (w.bottom - w.top)));
  SetWindowPos(control->Handle(), nullptr, 300, 650, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(control->Handle(), &after);
  EXPECT_EQ(TPoint(after.left, after.top), TPoint(300, 600 - (w.bottom - w.top))) << "only the side it lies beyond";
  TdxBarControl::MonitorWorkAreas = saved;
  TdxBarControl::WorkAreaAtPoint = savedAt;
}

}  // namespace
