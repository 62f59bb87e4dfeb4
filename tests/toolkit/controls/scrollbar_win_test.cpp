// The toolkit's scroll bar and a control's own bars: range checks, the parts
// and states a painter is asked for, a skin switching the bar's 3D look off,
// thumb dragging with its band, streams, a bar freed by its own scroll
// handler; which bars a control shows (without bars that switch each other
// on and off), where they go, and how they follow the system's metrics.
#include "BroadcastListener.h"
#include "cxLookAndFeels.h"
#include "dxThemeManager.h"
#include "scrollbar_test_support.h"

using namespace controls_test;

namespace {

// Drives one scroll bar, and then a control's own pair of bars, through window messages and
// setters, and compares what follows with exact positions, rectangles and painter calls. The
// single-bar tests read two recorders, the painter's call list and the scroll log. Both
// accumulate, so a test empties them or notes their count before the step it measures. The control
// tests set a content size, run a layout and read back which bars stand where. The later ones also
// count the paint messages the system sends, to tell one shared paint from several separate ones.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TControlsUnits);

// One bar of 121 x 17 pixels drawn by the recording painter. With 17-pixel arrows the track runs
// from 17 to 104, so it is 87 pixels long; the pixel numbers in the tests follow from that.
class ScrollBarTest : public testing::Test {
 protected:
  void SetUp() override {
    form = MakeForm();
    ShowQuietly(form);
    bar = new TcxScrollBar(form);
    bar->SetBounds(10, 10, 121, 17);
    bar->SetParent(form);
    // The skin is chosen by name, so it must be registered by now; the painter member did that
    // when the fixture was constructed, before SetUp ran.
    TRecordingPainterScope::Use(bar->LookAndFeel());
    log.Attach(bar);
  }
  // Deletes the bar along with its form while the log and the painter scope are still alive,
  // because members are destroyed only after TearDown.
  void TearDown() override { delete form; }
  // The calls of one paint of the whole bar.
  std::vector<TPartCall> Paint() {
    // Drops what earlier steps recorded. Repaint draws before it returns, so the second Take holds
    // this one paint and nothing else.
    TRecordingPainter::Get()->Take();
    bar->Repaint();
    return TRecordingPainter::Get()->Take();
  }
  // Passes client coordinates straight to the bar and leaves the real pointer where it is. The
  // handlers have run by the time this returns, so a test can check the result on the next line.
  void Send(UINT Msg, int X, int Y) {
    SendMessageW(bar->Handle(), Msg, Msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(X, Y));
  }
  // Declared first and so destroyed last: the skin stays registered until the other members are
  // gone.
  TRecordingPainterScope painter;
  THostForm* form = nullptr;
  TcxScrollBar* bar = nullptr;
  TScrollLog log;
};

TEST_F(ScrollBarTest, ARangeIsCheckedAsAWholeAndAnInvalidOneChangesNothing) {
  // The arguments are minimum, maximum, position and page size. Several values change here, yet
  // the log counts a single change.
  bar->SetRangeAndPosition(0, 100, 30, 100);
  EXPECT_EQ(bar->PageSize(), 100) << "a page as long as the range is accepted";
  EXPECT_EQ(log.Changes, 1);
  try {
    // The longest page accepted is Max - Min = 100, so 101 is the first value refused. The checks
    // after the catch show that position 40, valid in itself, was not taken over either.
    bar->SetRangeAndPosition(0, 100, 40, 101);
    ADD_FAILURE() << "a page one longer must raise";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), L"Scrollbar property out of range");
  }
  // A single setter is checked against the values already in force: a maximum of -1 lies below the
  // minimum of 0.
  EXPECT_THROW(bar->SetMax(-1), EInvalidOperation);
  EXPECT_EQ(bar->Max(), 100);
  EXPECT_EQ(bar->Position(), 30);
  EXPECT_EQ(bar->PageSize(), 100);
  bar->SetRangeAndPosition(0, 50, 80, 0);
  EXPECT_EQ(bar->Position(), 50) << "kept inside the range";
  EXPECT_EQ(log.Changes, 2);
  // Empties the recorder, so that a paint caused by the next call would be the only thing in it.
  TRecordingPainter::Get()->Take();
  bar->SetRangeAndPosition(0, 50, 50, 0);
  EXPECT_TRUE(TRecordingPainter::Get()->Take().empty()) << "nothing changed: nothing painted";
  EXPECT_EQ(log.Changes, 2);
}

TEST_F(ScrollBarTest, ThePainterIsAskedForEachPartInItsState) {
  // The thumb is 87 * 10 / 100 = 8.7, so 9 pixels long, which leaves 78 pixels of travel for the
  // positions 0 to 90 (99 - 10 + 1). Position 45 is half of that: 17 + 39 = 56, hence a thumb from
  // 56 to 65.
  bar->SetRangeAndPosition(0, 99, 45, 10);
  // The order matters below, where calls are picked by index: 0 background, 1 line up, 2 line
  // down, 3 thumb, 4 page up, 5 page down.
  EXPECT_EQ(Paint(), (std::vector<TPartCall>{{sbpNone, cxbsNormal, {0, 0, 121, 17}, true},
                                             {sbpLineUp, cxbsNormal, {0, 0, 17, 17}, true},
                                             {sbpLineDown, cxbsNormal, {104, 0, 121, 17}, true},
                                             {sbpThumbnail, cxbsNormal, {56, 0, 65, 17}, true},
                                             {sbpPageUp, cxbsNormal, {17, 0, 56, 17}, true},
                                             {sbpPageDown, cxbsNormal, {65, 0, 104, 17}, true}}))
      << "with the system's 17-pixel arrows";

  // A painter with hot parts shows the part under the mouse, and the pressed one.
  TRecordingPainter::Get()->Hot = true;
  // x = 110 lies in the line-down arrow (104 to 121), which is calls[2].
  Send(WM_MOUSEMOVE, 110, 5);
  auto calls = Paint();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[2].State, cxbsHot);
  EXPECT_EQ(calls[1].State, cxbsNormal);
  Send(WM_LBUTTONDOWN, 110, 5);
  calls = Paint();
  EXPECT_EQ(calls[2].State, cxbsPressed);
  // The button is still down and the pointer is now over the line-up arrow. The pressed arrow
  // loses its pressed look while the pointer is off it, but it remains the pressed part until the
  // release.
  Send(WM_MOUSEMOVE, 5, 5);
  calls = Paint();
  EXPECT_EQ(calls[1].State, cxbsNormal) << "another part is not hot while one is pressed";
  EXPECT_EQ(calls[2].State, cxbsNormal);
  Send(WM_LBUTTONUP, 5, 5);
  EXPECT_EQ(bar->PressedPart(), sbpNone);

  // Disabled: every part disabled, and no thumb.
  bar->SetEnabled(false);
  calls = Paint();
  // The background and the two arrows; the page areas are not asked for, just like the thumb.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].State, cxbsDisabled);
  EXPECT_EQ(calls[2].State, cxbsDisabled);

  // Turned vertical: the extent swaps and the painter hears of a vertical bar.
  bar->SetEnabled(true);
  // The press on the arrow above moved the bar one step, so the position is put back to get the
  // same thumb pixels, 56 to 65, now along the height.
  bar->SetPosition(45);
  bar->SetKind(sbVertical);
  EXPECT_EQ(bar->Width(), 17);
  EXPECT_EQ(bar->Height(), 121);
  calls = Paint();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0], (TPartCall{sbpNone, cxbsNormal, {0, 0, 17, 121}, false}));
  EXPECT_EQ(calls[3], (TPartCall{sbpThumbnail, cxbsNormal, {0, 56, 17, 65}, false}));
}

TEST_F(ScrollBarTest, ASkinSwitchesTheBarsOwn3DLookOffUntilItGoes) {
  // Two values are compared here: the inherited property holds the look in force, while the bar's
  // own one holds what was set. A skin changes the first and leaves the second.
  EXPECT_FALSE(bar->TControl::Ctl3D()) << "the recorder is a skin";
  EXPECT_TRUE(bar->Ctl3D()) << "as set";
  bar->LookAndFeel()->SetNativeStyle(true);
  bar->LookAndFeel()->SetSkinName(L"");
  bar->LookAndFeel()->SetNativeStyle(false);
  EXPECT_TRUE(bar->TControl::Ctl3D());
  // The second round starts from a look set to off. Removing the skin has to bring back the value
  // that was set, and not simply switch the look on.
  bar->SetCtl3D(false);
  TRecordingPainterScope::Use(bar->LookAndFeel());
  bar->LookAndFeel()->SetSkinName(L"");
  EXPECT_FALSE(bar->TControl::Ctl3D()) << "a 3D look set off stays off";
}

TEST_F(ScrollBarTest, TheThumbFollowsTheMouseNearTheBarAndSnapsBackFarFromIt) {
  bar->SetRangeAndPosition(0, 99, 45, 10);
  // Setting the range was itself a change; counting starts afresh for the drag.
  log.Changes = 0;
  Send(WM_LBUTTONDOWN, 60, 8);  // on the thumb (56..65)
  EXPECT_EQ(bar->PressedPart(), sbpThumbnail);
  // The pointer moved 20 pixels, so the thumb goes from 56 to 76. That is 59 of the 78 pixels of
  // travel, and 59 * 90 / 78 = 68.07 gives position 68.
  Send(WM_MOUSEMOVE, 80, 8);
  EXPECT_EQ(bar->ViewInfo()->Rects().Thumb, (TRect{76, 0, 85, 17}));
  EXPECT_EQ(bar->Position(), 68);
  // y = 161 is beyond the band below the bar and y = 140, used next, is within it. The button
  // stays down throughout, so the drag is suspended and not ended.
  Send(WM_MOUSEMOVE, 80, 8 + 17 + 136);
  EXPECT_EQ(bar->Position(), 45) << "outside the band the position returns";
  Send(WM_MOUSEMOVE, 80, 140);
  EXPECT_EQ(bar->Position(), 68) << "inside again, tracking resumes";
  // The thumb would start at 146 but stops at 95, where its 9 pixels end at the arrow (104). That
  // is the full travel, so position 90 and not Max, which is 99.
  Send(WM_MOUSEMOVE, 150, 8);
  EXPECT_EQ(bar->Position(), 90) << "the thumb stays between the arrows";
  const int changesWhileTracking = log.Changes;
  Send(WM_LBUTTONUP, 150, 8);
  EXPECT_EQ(bar->PressedPart(), sbpNone);
  EXPECT_EQ(bar->Position(), 90);
  EXPECT_EQ(log.Changes, changesWhileTracking + 1) << "the drag's end reports the new position";
  const auto codes = log.Codes();
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes.front(), scTrack);
  // The release adds two entries at the end of the log, the final position and then the end of
  // scrolling, so the position is the last but one.
  EXPECT_EQ(codes[codes.size() - 2], scPosition);
  EXPECT_EQ(codes.back(), scEndScroll);
  // The band does not bind an unlimited bar.
  bar->SetUnlimitedTracking(true);
  // The thumb now stands at 95 to 104, so x = 100 grabs it. Moving 40 pixels left puts it at 55,
  // and 38 * 90 / 78 = 43.8 is rounded to 44, although y = 400 is far outside the band.
  Send(WM_LBUTTONDOWN, 100, 8);
  Send(WM_MOUSEMOVE, 60, 400);
  EXPECT_EQ(bar->Position(), 44);
  Send(WM_LBUTTONUP, 60, 400);
}

TEST_F(ScrollBarTest, ScrollCodesAndClicksMoveByTheirSteps) {
  bar->SetRangeAndPosition(0, 100, 50, 10);
  bar->SetSmallChange(3);
  bar->SetLargeChange(10);
  struct TCase {
    TPoint At;
    int Expected;
  };
  // The cases build on each other, starting from 50: line up by 3 gives 47, line down 50, page up
  // by 10 gives 40, page down 50. The points hit the left arrow, the right arrow, and the track on
  // either side of the thumb.
  for (const TCase c : {TCase{{5, 5}, 47}, TCase{{115, 5}, 50}, TCase{{20, 5}, 40}, TCase{{100, 5}, 50}}) {
    Send(WM_LBUTTONDOWN, c.At.X, c.At.Y);
    EXPECT_EQ(bar->Position(), c.Expected);
    Send(WM_LBUTTONUP, c.At.X, c.At.Y);
  }
  // The code goes in the message directly, without the mouse. Bottom means Max itself, 100,
  // further than a drag could take a bar with a page of 10.
  SendMessageW(bar->Handle(), CN_HSCROLL, scBottom, 0);
  EXPECT_EQ(bar->Position(), 100);
  SendMessageW(bar->Handle(), CN_HSCROLL, scTop, 0);
  EXPECT_EQ(bar->Position(), 0);
  // A handler may change the position asked for; it stays in the range.
  struct TDoubler : TObject {
    // The handler gets the position about to be set, by reference. From 0, a line down asks for 3
    // and is turned into 60; a page down then asks for 70, is turned into 1400 and is cut back to
    // 100.
    void Scroll(TObject*, TScrollCode, int& Pos) { Pos *= 20; }
  } doubler;
  bar->OnScroll = TScrollEvent(&doubler, &TDoubler::Scroll);
  SendMessageW(bar->Handle(), CN_HSCROLL, scLineDown, 0);
  EXPECT_EQ(bar->Position(), 60);
  SendMessageW(bar->Handle(), CN_HSCROLL, scPageDown, 0);
  EXPECT_EQ(bar->Position(), 100);
}

TEST_F(ScrollBarTest, ABarFreedByItsOwnScrollHandlerIsLeftAlone) {
  auto* victim = new TQuarantinedScrollBar(form);
  victim->SetBounds(10, 40, 121, 17);
  victim->SetParent(form);
  struct TFreer : TObject {
    // Deletes the bar while its own mouse handler is still on the call stack; whatever that
    // handler does on its way out must not touch the object.
    void Scroll(TObject* Sender, TScrollCode, int&) { delete Sender; }
  } freer;
  victim->OnScroll = TScrollEvent(&freer, &TFreer::Scroll);
  SendMessageW(victim->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(110, 5));
  // Holds proves that the handler really ran and freed the bar, without which the next check would
  // pass for nothing. Intact then looks for writes into the freed memory.
  EXPECT_TRUE(TQuarantine::Holds(victim));
  EXPECT_TRUE(TQuarantine::Intact());
  // No button-up follows this press, so any mouse capture still held is given up by hand before
  // the next test.
  ReleaseCapture();
}

TEST_F(ScrollBarTest, AStreamTakesTheValuesInAnyOrderAndChecksThemTogether) {
  auto* loaded = new TcxScrollBar(form);
  loaded->SetParent(form);
  // Max is read first: below the default Min it would be refused one by one.
  LoadFromText(loaded, L"object Loaded: TcxScrollBar\n  Kind = sbVertical\n  LargeChange = 5\n  Max = -5\n"
                       L"  Min = -10\n  PageSize = 2\n  Position = -7\n  UnlimitedTracking = True\nend\n");
  EXPECT_EQ(loaded->Kind(), sbVertical);
  EXPECT_EQ(loaded->Min(), -10);
  EXPECT_EQ(loaded->Max(), -5);
  EXPECT_EQ(loaded->PageSize(), 2);
  EXPECT_EQ(loaded->Position(), -7);
  EXPECT_EQ(loaded->LargeChange(), 5);
  EXPECT_TRUE(loaded->UnlimitedTracking());
  // Saving writes the properties in name order, with Max ahead of Min, so the bar's own output
  // depends on the check waiting until all the values are read.
  const String text = SaveToText(loaded);
  EXPECT_NE(text.find(L"  Kind = sbVertical\n  LargeChange = 5\n  Max = -5\n  Min = -10\n  PageSize = 2\n"
                      L"  Position = -7\n"),
            String::npos)
      << UTF8Encode(text);
  auto* bad = new TcxScrollBar(form);
  bad->SetParent(form);
  try {
    LoadFromText(bad, L"object Bad: TcxScrollBar\n  Max = 5\n  Min = 10\nend\n");
    ADD_FAILURE() << "a range that is wrong as a whole is refused";
  } catch (const Exception& e) {
    // Searches for the text within the message and catches the base class, so the test does not
    // depend on how the reader passes the error on.
    EXPECT_NE(e.Message().find(L"Scrollbar property out of range"), String::npos) << UTF8Encode(e.Message());
  }
}

// --- A control's own bars ---------------------------------------------------------------------
class ControlScrollBarsTest : public testing::Test {
 protected:
  // The control is 200 x 100 without a border, and t is the thickness of a bar on this system. One
  // number serves both directions, hence the assertion that the two metrics agree.
  void SetUp() override {
    form = MakeForm();
    control = new TScrollingControl(form);
    control->SetBounds(10, 10, 200, 100);
    control->SetParent(form);
    ShowQuietly(form);
    t = GetSystemMetrics(SM_CYHSCROLL);
    ASSERT_EQ(GetSystemMetrics(SM_CXVSCROLL), t) << "the tables assume square corners";
  }
  void TearDown() override { delete form; }
  // Sets the content size and runs one layout. An exception becomes a failure with its text and
  // the test goes on, so the remaining rows of a table still run.
  void Show(int AWidth, int AHeight) {
    control->ContentWidth = AWidth;
    control->ContentHeight = AHeight;
    try {
      control->UpdateScrollBars();
    } catch (const Exception& e) {
      ADD_FAILURE() << UTF8Encode(e.Message());
    }
  }
  THostForm* form = nullptr;
  TScrollingControl* control = nullptr;
  int t = 0;
};

TEST_F(ControlScrollBarsTest, TheContentDecidesWhichBarsShowAndEachMakesRoomForTheOther) {
  struct TCase {
    const char* What;
    int Width, Height;
    bool H, V;
  };
  // With 17-pixel bars, content of 190 x 300 needs a vertical bar, which leaves a width of 183,
  // too little for 190. Content of 300 x 90 needs a horizontal bar, which leaves a height of 83,
  // too little for 90. All rows use the same control, so the last one starts with both bars
  // showing and has to lose them.
  const TCase cases[] = {
      {"fits", 150, 80, false, false},
      {"too tall", 150, 300, false, true},
      {"too wide", 300, 80, true, false},
      {"too tall, and then too wide for the room left", 190, 300, true, true},
      {"too wide, and then too tall for the room left", 300, 90, true, true},
      {"both", 300, 300, true, true},
      {"exactly the size", 200, 100, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Show(c.Width, c.Height);
    EXPECT_EQ(control->IsHScrollBarVisible(), c.H);
    EXPECT_EQ(control->IsVScrollBarVisible(), c.V);
    EXPECT_EQ(control->SizeGrip()->Visible(), c.H && c.V);
    const TRect client = control->GetClientBounds();
    // Each bar takes its thickness from the client area, and the bars are then expected along the
    // edges of what is left, with the grip filling the corner between them.
    EXPECT_EQ(client, (TRect{0, 0, 200 - (c.V ? t : 0), 100 - (c.H ? t : 0)}));
    if (c.H) {
      EXPECT_EQ(control->HScrollBar()->BoundsRect(), (TRect{0, client.Bottom, client.Right, 100}));
    }
    if (c.V) {
      EXPECT_EQ(control->VScrollBar()->BoundsRect(), (TRect{client.Right, 0, 200, client.Bottom}));
    }
    if (c.H && c.V) {
      EXPECT_EQ(control->SizeGrip()->BoundsRect(), (TRect{200 - t, 100 - t, 200, 100}));
    }
  }
}

TEST_F(ControlScrollBarsTest, SettingsAndOptionsShapeTheBars) {
  control->SetScrollBars(ssVertical);
  Show(300, 300);
  EXPECT_FALSE(control->IsHScrollBarVisible()) << "the control allows no horizontal bar";
  EXPECT_TRUE(control->IsVScrollBarVisible());
  control->SetScrollBars(ssBoth);
  // The content of 150 x 80 fits, so with hiding allowed neither bar would show.
  control->AllowHide = false;
  Show(150, 80);
  EXPECT_TRUE(control->IsHScrollBarVisible()) << "a bar that may not hide shows disabled";
  EXPECT_FALSE(control->HScrollBar()->Enabled());
  EXPECT_FALSE(control->VScrollBar()->Enabled());
  // With a border, the bars stand inside it.
  control->AllowHide = true;
  control->SetBorderStyle(cxcbsDefault);
  // A fixed look, so that the border is 2 pixels wide as the expected rectangle assumes. The bar
  // ends at 200 - 2 = 198 across, and at 98 - t down, above the horizontal bar.
  control->LookAndFeel()->SetNativeStyle(false);
  control->LookAndFeel()->SetKind(lfStandard);
  Show(300, 300);
  EXPECT_EQ(control->VScrollBar()->BoundsRect(), (TRect{198 - t, 2, 198, 98 - t}));
}

TEST_F(ControlScrollBarsTest, PixelBarsThatOnlyNeedEachOtherBothGo) {
  // The pages are fixed at the size left when both bars show, so they do not grow when a bar goes.
  // With 17-pixel bars the content of 200 x 100 never fits a page of 183 x 83, though it fits the
  // bare control exactly.
  control->FixedPageWidth = 200 - t;
  control->FixedPageHeight = 100 - t;
  Show(200, 100);
  EXPECT_TRUE(control->IsHScrollBarVisible()) << "bars by lines keep each other";
  EXPECT_TRUE(control->IsVScrollBarVisible());
  control->Pixel = true;
  Show(200, 100);
  EXPECT_FALSE(control->IsHScrollBarVisible()) << "by pixels, the content fits once both are gone";
  EXPECT_FALSE(control->IsVScrollBarVisible());
  Show(201, 100);
  EXPECT_TRUE(control->IsHScrollBarVisible()) << "one pixel more does not fit";
}

TEST_F(ControlScrollBarsTest, BarsThatWouldSwitchEachOtherOffStayDisabledInsteadOfFlickering) {
  // The control asks for a vertical bar when it has none and for none when it has one, so no
  // layout satisfies it. The layout must settle after a few computations, with the bar shown but
  // disabled.
  control->Contrary = true;
  control->UpdateScrollBars();
  EXPECT_TRUE(control->IsVScrollBarVisible());
  EXPECT_FALSE(control->VScrollBar()->Enabled());
  EXPECT_LT(control->Computations, 10);
}

TEST_F(ControlScrollBarsTest, TheBarsScrollTheControlAndFocusIt) {
  Show(300, 300);
  SendMessageW(control->VScrollBar()->Handle(), CN_VSCROLL, scLineDown, 0);
  // The position moves from 0 to 1 by one small step. Comparing the whole list also shows that the
  // horizontal bar reported nothing.
  EXPECT_EQ(control->Scrolled, (std::vector<std::pair<TScrollBarKind, int>>{{sbVertical, 1}}))
      << "bars that were never tracked report no end of scrolling";
  EXPECT_TRUE(control->IsInternalControl(control->VScrollBar()));
  EXPECT_TRUE(control->IsInternalControl(control->SizeGrip()));
  EXPECT_FALSE(control->IsInternalControl(form));
}

TEST_F(ControlScrollBarsTest, ASystemMetricsChangeResizesTheBarsOfEveryControl) {
  auto* second = new TScrollingControl(form);
  second->SetParent(form);
  TcxSettingsController* controller = cxSettingsController();
  ASSERT_NE(controller, nullptr);
  // Counted after both controls exist, so that deleting one of them at the end must lower it by
  // exactly one.
  const int listed = controller->ListenerCount();
  EXPECT_GE(listed, 2);
  Show(300, 300);
  // Sizes no layout would choose, so that only the broadcast can account for the right ones
  // afterwards.
  control->HScrollBar()->SetHeight(5);
  second->VScrollBar()->SetWidth(6);
  SendMessageW(controller->Handle(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  Pump();
  EXPECT_EQ(control->HScrollBar()->Height(), t);
  EXPECT_EQ(second->VScrollBar()->Width(), GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(control->HScrollBar()->BoundsRect(), (TRect{0, 100 - t, 200 - t, 100})) << "and places them anew";
  delete second;
  EXPECT_EQ(controller->ListenerCount(), listed - 1);
}

// The settings controller, the palette listener and the theme receiver all
// hear the system's broadcasts through the thread's one listener window.
TEST_F(ControlScrollBarsTest, EveryBroadcastHearerSharesTheThreadsOneListenerWindow) {
  Show(300, 300);
  const HWND listener = BroadcastListenerWindow();
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(cxSettingsController()->Handle(), listener);
  ASSERT_NE(SystemPaletteChangedListener(), nullptr);
  EXPECT_EQ(SystemPaletteChangedListener()->Handle(), listener);
  // There may be no theme receiver, and then there is nothing to compare.
  if (ThemeChangedEventReceiver()) {
    EXPECT_EQ(ThemeChangedEventReceiver()->Handle(), listener);
  }
  // What the window is sent reaches the controller as before.
  control->HScrollBar()->SetHeight(5);
  SendMessageW(listener, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  Pump();
  EXPECT_EQ(control->HScrollBar()->Height(), t);
}

// The system's paint messages of the thread, window by window, while it lives.
class TPaintWatch {
 public:
  TPaintWatch() {
    // A hook procedure gets no pointer of ours, so it finds the watch through this static. It is
    // set before the hook exists, and only one watch may live at a time.
    GWatch = this;
    FHook = SetWindowsHookExW(WH_CALLWNDPROC, &Hear, nullptr, GetCurrentThreadId());
  }
  ~TPaintWatch() {
    // Unhooked first: Hear uses GWatch without a check, so it must not be called once that is
    // null.
    UnhookWindowsHookEx(FHook);
    GWatch = nullptr;
  }
  // A copy would remove the same hook a second time and clear the static under the watch still in
  // use.
  TPaintWatch(const TPaintWatch&) = delete;
  TPaintWatch& operator=(const TPaintWatch&) = delete;
  int Paints(TWinControl* AControl) const { return int(std::count(FPainted.begin(), FPainted.end(), AControl->Handle())); }

 private:
  static LRESULT CALLBACK Hear(int ACode, WPARAM AWParam, LPARAM ALParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(ALParam);
    // This hook sees messages that are sent, such as the paints of an immediate update, and not
    // those a message loop dispatches. A paint with a device context in wParam is a request to
    // draw into that context and is left out.
    if (ACode == HC_ACTION && call->message == WM_PAINT && !call->wParam) GWatch->FPainted.push_back(call->hwnd);
    return CallNextHookEx(nullptr, ACode, AWParam, ALParam);
  }
  static inline TPaintWatch* GWatch = nullptr;
  HHOOK FHook;
  std::vector<HWND> FPainted;
};

// A window of the control's own beside its bars.
class TPaintedChild : public TCustomControl {
  VAMIRE_CLASS(TPaintedChild, TCustomControl)
 public:
  using TCustomControl::TCustomControl;
  int Paints = 0;

 protected:
  void Paint() override { ++Paints; }
};

// Without a rectangle to fill, the call only tells whether anything is waiting to be painted;
// FALSE keeps it from erasing the background, so asking changes nothing.
bool HasUpdateArea(TWinControl* AControl) { return GetUpdateRect(AControl->Handle(), nullptr, FALSE) != FALSE; }

// An uncovered control: its two bars and grip are painted in the one paint
// the system sends the first of them, and all three are left painted; a
// window of the control's own beside them still has its paint.
TEST_F(ControlScrollBarsTest, AnUncoveredControlsBarsAndGripPaintInOnePass) {
  TRecordingPainterScope recorder;
  TRecordingPainterScope::Use(control->LookAndFeel());
  auto* child = new TPaintedChild(control);
  child->SetBounds(10, 10, 40, 20);
  child->SetParent(control);
  Show(300, 300);
  Pump();
  // Showing the bars has already painted everything, so all three counters are reset before the
  // one redraw that is measured.
  TRecordingPainter::Get()->Take();
  TRecordingPainter::Get()->CornerPaints = 0;
  child->Paints = 0;

  TPaintWatch watch;
  // RDW_UPDATENOW has the paints sent before the call returns, so the hook can see them and no
  // Pump is needed.
  RedrawWindow(control->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  TWinControl* const parts[] = {control->HScrollBar(), control->VScrollBar(), control->SizeGrip()};
  // Only the sum is fixed: whichever of the three the system reaches first gets the paint.
  EXPECT_EQ(watch.Paints(parts[0]) + watch.Paints(parts[1]) + watch.Paints(parts[2]), 1);
  for (TWinControl* w : {parts[0], parts[1], parts[2], static_cast<TWinControl*>(control)})
    EXPECT_FALSE(HasUpdateArea(w)) << "each is left painted";
  bool horizontal = false, vertical = false;
  for (const TPartCall& call : TRecordingPainter::Get()->Take())
    (call.Horizontal ? horizontal : vertical) |= call.Part == sbpThumbnail;
  EXPECT_TRUE(horizontal && vertical) << "both bars are drawn";
  EXPECT_EQ(TRecordingPainter::Get()->CornerPaints, 1) << "the grip is drawn";
  EXPECT_EQ(child->Paints, 1);
  EXPECT_FALSE(HasUpdateArea(child));
}

// What the paint of one of them invalidates anew is painted again, not taken
// for painted with the rest.
TEST_F(ControlScrollBarsTest, WhatOneBarsPaintInvalidatesAnewIsPaintedAgain) {
  TRecordingPainterScope recorder;
  TRecordingPainterScope::Use(control->LookAndFeel());
  Show(300, 300);
  Pump();
  TRecordingPainter::Get()->Take();
  std::size_t invalidatedAt = 0;
  TRecordingPainter::Get()->OnPart = [&](const TPartCall& call) {
    // Acts once, at the first part of the vertical bar; without the second condition each later
    // vertical part would invalidate the horizontal bar again.
    if (call.Horizontal || invalidatedAt) return;
    // The painter records a call before reporting it, so this is at least 1 and 0 can stand for
    // "not yet". It is also the index of the first call made after the invalidation.
    invalidatedAt = TRecordingPainter::Get()->Calls.size();
    InvalidateRect(control->HScrollBar()->Handle(), nullptr, FALSE);
  };
  RedrawWindow(control->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // The new invalid area may be left for the message loop, so pending paints are let through
  // before the calls are read.
  Pump();
  const std::vector<TPartCall> calls = TRecordingPainter::Get()->Take();
  ASSERT_NE(invalidatedAt, 0u);
  EXPECT_TRUE(std::any_of(calls.begin() + invalidatedAt, calls.end(),
                          [](const TPartCall& c) { return c.Horizontal && c.Part == sbpThumbnail; }))
      << "the horizontal bar is painted after the vertical one invalidated it";
  EXPECT_FALSE(HasUpdateArea(control->HScrollBar()));
}

// A bar the toolkit repaints on its own (a scroll) paints alone, though its
// control was painted just before.
TEST_F(ControlScrollBarsTest, ABarRepaintedByTheToolkitPaintsAlone) {
  TRecordingPainterScope recorder;
  TRecordingPainterScope::Use(control->LookAndFeel());
  Show(300, 300);
  Pump();
  // Paints the control immediately before the scroll, so that a bar still counted as part of that
  // paint would draw its neighbours too.
  control->Invalidate();
  control->Update();
  TRecordingPainter::Get()->Take();
  TPaintWatch watch;
  // No Pump follows: the bar is expected to have repainted itself by the time SetPosition returns.
  control->VScrollBar()->SetPosition(20);
  EXPECT_EQ(watch.Paints(control->VScrollBar()), 1);
  EXPECT_EQ(watch.Paints(control->HScrollBar()) + watch.Paints(control->SizeGrip()), 0);
  for (const TPartCall& call : TRecordingPainter::Get()->Take()) EXPECT_FALSE(call.Horizontal) << call;
  EXPECT_FALSE(HasUpdateArea(control->VScrollBar()));
}

// Like the editors, tab controls and status bars: a control with no bars of its own.
class TBarlessControl : public TScrollingControl {
  VAMIRE_CLASS(TBarlessControl, TScrollingControl)
 public:
  using TScrollingControl::TScrollingControl;

 protected:
  bool HasScrollBars() override { return false; }
};

// Forms hold hundreds of controls that never show a bar, most of them never
// given a window: only a control that has bars makes them, when its window
// or its first layout needs them.
TEST(ControlScrollBarsPresence, OnlyAControlThatHasBarsMakesThemAndNotBeforeItsFirstLayout) {
  std::unique_ptr<TcxControl> barless(new TBarlessControl(nullptr));
  // Kept under its own type as well, because the content size is not a member of TcxControl; the
  // unique_ptr on the next line owns it.
  auto* scrolling = new TScrollingControl(nullptr);
  std::unique_ptr<TcxControl> owned(scrolling);
  for (TcxControl* c : {barless.get(), owned.get()}) {
    SCOPED_TRACE(c == barless.get() ? "without bars" : "with bars");
    EXPECT_EQ(c->HScrollBar(), nullptr);
    EXPECT_EQ(c->VScrollBar(), nullptr);
    EXPECT_EQ(c->SizeGrip(), nullptr);
  }
  barless->SetBounds(0, 0, 200, 100);
  // Neither control has a parent or a window here, so the layout alone decides whether bars are
  // made.
  barless->UpdateScrollBars();
  EXPECT_EQ(barless->HScrollBar(), nullptr) << "a layout makes none for a control without bars";
  scrolling->SetBounds(0, 0, 200, 100);
  // Taller than the 100 pixels of the control while the width stays 0, so only the vertical bar is
  // needed.
  scrolling->ContentHeight = 300;
  scrolling->UpdateScrollBars();
  ASSERT_NE(scrolling->VScrollBar(), nullptr) << "the first layout makes them, window or not";
  EXPECT_TRUE(scrolling->IsVScrollBarVisible());
  EXPECT_FALSE(scrolling->IsHScrollBarVisible());
  EXPECT_EQ(scrolling->GetClientBounds().Right, 200 - GetSystemMetrics(SM_CXVSCROLL));
}

}  // namespace
