// The track bar as the edge-blending window uses it (Max 100, PageSize 2)
// under the real keyboard and pointer: each real change fires OnChange once,
// presses beside the thumb step or jump, a drag follows the pointer, and a
// track no longer than its thumb jumps to Min. A gallery of bars is captured
// for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "cxTrackBar_win.h"
#include "edit_test_support.h"
#include "support/HostForm.h"
#include "support/WindowCapture.h"

namespace {

class TTrackBarUnits : public edit_test::TEditUnits {
 public:
  void SetUp() override {
    edit_test::TEditUnits::SetUp();
    // The base class brings up the editor units first, and the track bar's unit is added on top of
    // them.
    InitializeUnits({cxTrackBarUnit});
  }
};
// The initializer runs before main, so the environment is known before any test starts. Google
// Test owns the object and deletes it, so nothing here may do so.
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TTrackBarUnits);

// Handles messages until the given time has passed, at least once even for zero. The wait ends on
// new input or after 10 ms, so the clock is checked even when nothing arrives. The unsigned
// subtraction stays right when GetTickCount wraps round.
void PumpFor(DWORD AMilliseconds) {
  const DWORD start = GetTickCount();
  do {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Application->ProcessMessages();
  } while (GetTickCount() - start < AMilliseconds);
}

// Sends a real button or move event through the system's input queue. With no point given the
// pointer stays where it is, as for a release after a press. The event's own offsets are zero, so
// MOUSEEVENTF_MOVE adds nothing to the place SetCursorPos chose.
void SendMouse(DWORD AFlags, const TPoint* AAt = nullptr) {
  if (AAt) SetCursorPos(AAt->X, AAt->Y);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = AFlags;
  SendInput(1, &input, sizeof(INPUT));
  // SendInput only queues the event. The bar sees it when this thread handles its messages, so a
  // check made without pumping would read the old state.
  PumpFor(80);
}

// Press and release go in one SendInput call, so no other input can come between them. The key
// goes to whichever window has the focus, so a test must focus the bar first.
void SendKey(WORD AKey) {
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = AKey;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, input, sizeof(INPUT));
  PumpFor(60);
}

// Repaints the whole bar before capturing it. This hides stale pixels left by a partial repaint,
// so a test looking for those must use AsShown instead.
vamire_test::Capture Shot(TcxTrackBar* ABar) {
  ABar->Invalidate();
  PumpFor(80);
  return vamire_test::CaptureClient(ABar->Handle());
}

class TChangeLog : public TObject {
  VAMIRE_CLASS(TChangeLog, TObject)
 public:
  TChangeLog() = default;
  // The sender is cast without a check, so this handler may be attached only to track bars. It
  // records the position as it is during the event, which gives both the number and the order of
  // changes.
  void Change(TObject* Sender) { Positions.push_back(static_cast<TcxTrackBar*>(Sender)->Position()); }
  std::vector<int> Positions;
};

class TTrackBarFixture : public testing::Test {
 protected:
  void SetUp() override {
    Form = test_support::MakeForm(460, 300);
    Bar = Add(20, 20, 196, 40);
    Bar->TrackProperties()->Update([](auto& V) {
      V.Max = 100;
      V.PageSize = 2;
    });
    // Log is a member of the fixture and so outlives the form, which TearDown deletes before the
    // members are destroyed.
    Bar->TrackProperties()->OnChange = TNotifyEvent(&Log, &TChangeLog::Change);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    PumpFor(100);
  }
  void TearDown() override {
    // A failed ASSERT can leave a test with the button still down. The release keeps that state
    // from reaching the next test and the user's desktop.
    SendMouse(MOUSEEVENTF_LEFTUP);
    delete Form;
  }
  TcxTrackBar* Add(int X, int Y, int AWidth, int AHeight) {
    auto* bar = new TcxTrackBar(Form);
    bar->SetParent(Form);
    bar->SetBounds(X, Y, AWidth, AHeight);
    // The classic look, drawn the same in every prefix.
    bar->Style()->LookAndFeel()->SetNativeStyle(false);
    bar->Style()->LookAndFeel()->SetKind(lfStandard);
    return bar;
  }
  TPoint ScreenAt(TcxTrackBar* ABar, int X, int Y) { return ABar->ClientToScreen(TPoint{X, Y}); }
  // Works out the layout anew on each call, so the point belongs to the present position and look.
  // The result is in screen coordinates, as SetCursorPos needs; call it again after the thumb has
  // moved.
  TPoint ThumbCentre(TcxTrackBar* ABar) {
    const TcxTrackBarLayout l = ABar->CalcLayout(nullptr);
    return ScreenAt(ABar, (l.Thumb.Left + l.Thumb.Right) / 2, (l.Thumb.Top + l.Thumb.Bottom) / 2);
  }

  test_support::THostForm* Form = nullptr;
  TcxTrackBar* Bar = nullptr;
  TChangeLog Log;
};

TEST_F(TTrackBarFixture, KeysChangeThePositionAndFireOnChangeOncePerRealChange) {
  Bar->SetPosition(99);
  EXPECT_TRUE(Log.Positions.empty()) << "code writing the position is no user change";
  Bar->SetFocus();
  PumpFor(50);
  // Without the focus the keys would go to some other window, so the test stops here.
  ASSERT_EQ(GetFocus(), Bar->Handle());
  // 99 + 2 passes Max and ends at 100, which is still a real change and is logged. The three keys
  // after it find the bar already at Max.
  SendKey(VK_NEXT);
  EXPECT_EQ(Bar->Position(), 100);
  SendKey(VK_NEXT);
  SendKey(VK_RIGHT);
  SendKey(VK_END);
  EXPECT_EQ(Log.Positions, std::vector<int>{100}) << "at Max nothing changes";
  SendKey(VK_HOME);
  SendKey(VK_DOWN);
  SendKey(VK_PRIOR);
  // Home logs 0, Down logs 1, and Page Up takes 1 - 2 back to 0.
  EXPECT_EQ(Log.Positions, (std::vector<int>{100, 0, 1, 0}));
  EXPECT_EQ(Bar->GetDisplayText(), L"0");
}

TEST_F(TTrackBarFixture, ValuesReadAsPositionsWithinTheRange) {
  Bar->TrackProperties()->Update([](auto& V) { V.Min = 5; });
  // A fraction is not rounded: 2.5 gives Min, as do an empty value and text that is no decimal
  // integer. Whole numbers are clamped, so 500 gives 100 and -4 gives 5.
  struct Case {
    Variant Value;
    int Expected;
  } cases[] = {{Variant(L" 42 "), 42}, {Variant(L"wall"), 5}, {Variant(L"0x10"), 5}, {Variant(500), 100},
               {Variant(-4), 5},       {Variant(), 5},         {Variant(2.5), 5}};
  for (const Case& c : cases) {
    Bar->SetEditValue(c.Value);
    EXPECT_EQ(Bar->Position(), c.Expected) << VarToStr(c.Value);
  }
  Bar->TrackProperties()->Update([](auto& V) { V.Min = 50, V.Max = 10; });
  // 30 lies between the two reversed bounds, so neither clamping order could leave it as it is.
  Bar->SetEditValue(Variant(30));
  EXPECT_EQ(Bar->Position(), 50) << "Min above Max reads every position as Min";
}

TEST_F(TTrackBarFixture, PressesBesideTheThumbStepOrJumpAndADragFollowsThePointer) {
  Bar->SetPosition(50);
  // The layout is taken once at position 50. TrackStart and TickOffset do not depend on the
  // position, so they still hold for the jump below, but the thumb's rectangle does not.
  const TcxTrackBarLayout l = Bar->CalcLayout(nullptr);
  const int y = (l.Track.Top + l.Track.Bottom) / 2;
  const TPoint before = ScreenAt(Bar, 12, y);
  SendMouse(MOUSEEVENTF_LEFTDOWN, &before);
  SendMouse(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Bar->Position(), 49) << "one step towards the press";
  Bar->TrackProperties()->Update([](auto& V) { V.ThumbStep = cxtsJump; });
  // The cast drops the fraction, which could place the press just short of position 25. The extra
  // pixel puts it past that point.
  const TPoint jump = ScreenAt(Bar, l.TrackStart + int(25 * l.TickOffset) + 1, y);
  SendMouse(MOUSEEVENTF_LEFTDOWN, &jump);
  SendMouse(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Bar->Position(), 25);
  // Read after the jump, because the drag has to start on the thumb's new place.
  const TPoint from = ThumbCentre(Bar);
  SendMouse(MOUSEEVENTF_LEFTDOWN, &from);
  EXPECT_EQ(Bar->ThumbState(), tbtsPressed);
  const TPoint to{from.X + 20, from.Y};
  SendMouse(MOUSEEVENTF_MOVE, &to);
  SendMouse(MOUSEEVENTF_LEFTUP);
  // A drag counts over the control's width of 196, not over the track: 100 * 20 / 196 is 10, so
  // about 35 is expected. The tolerance of 1 allows for rounding.
  EXPECT_NEAR(Bar->Position(), 25 + 100 * 20 / 196, 1);
  EXPECT_NE(Bar->ThumbState(), tbtsPressed);
  EXPECT_EQ(Log.Positions.size(), 3u) << "one change per press and one for the drag";
}

// What the window shows now, without asking it to paint first.
vamire_test::Capture AsShown(HWND AWindow) {
  RECT r{};
  GetClientRect(AWindow, &r);
  HDC dc = GetDC(AWindow);
  vamire_test::Capture c = vamire_test::CaptureDC(dc, 0, 0, r.right, r.bottom);
  ReleaseDC(AWindow, dc);
  return c;
}

TEST_F(TTrackBarFixture, TheThumbShowsWhereTheDragHasTakenItWhileTheButtonIsStillDown) {
  Bar->SetPosition(20);
  const vamire_test::Capture start = Shot(Bar);
  const TPoint from = ThumbCentre(Bar);
  SendMouse(MOUSEEVENTF_LEFTDOWN, &from);
  // Several short moves, each painted in turn, so that the old and new thumb places lie close
  // together and a badly chosen repaint area would leave traces.
  for (int step = 1; step <= 4; ++step) {
    const TPoint to{from.X + 12 * step, from.Y};
    SendMouse(MOUSEEVENTF_MOVE, &to);
  }
  // 48 pixels on a width of 196 are about 24 positions, which takes the thumb from 20 to about 44.
  ASSERT_GT(Bar->Position(), 40);
  ASSERT_EQ(Bar->ThumbState(), tbtsPressed);
  // Must come before CaptureClient below, which has the window paint itself; afterwards the two
  // pictures could no longer tell whether the drag's own repaints were complete.
  const vamire_test::Capture shown = AsShown(Bar->Handle());
  EXPECT_NE(shown.Pixels, start.Pixels) << "the thumb has left its place";
  EXPECT_EQ(shown.Pixels, vamire_test::CaptureClient(Bar->Handle()).Pixels)
      << "nothing of the old thumb is left to a later repaint";
  shown.SavePng(L"trackbar_dragging.png");
}

TEST_F(TTrackBarFixture, AJumpOnATrackNoLongerThanTheThumbGivesMin) {
  // Track 7..33 and a thumb exactly as long: no room to move in.
  TcxTrackBar* narrow = Add(20, 100, 40, 40);
  // The width of 40 less 7 at each end leaves the 26 pixels given to the thumb.
  narrow->TrackProperties()->Update([](auto& V) {
    V.Min = 3, V.Max = 100, V.AutoSize = false, V.ThumbWidth = 26, V.ThumbStep = cxtsJump;
  });
  narrow->TrackProperties()->OnChange = TNotifyEvent(&Log, &TChangeLog::Change);
  narrow->SetPosition(50);
  PumpFor(50);
  const TcxTrackBarLayout l = narrow->CalcLayout(nullptr);
  ASSERT_EQ(l.TickOffset, 0);
  // x = 2 lies left of the track's start at 7, and so beside a thumb that fills the whole track.
  const TPoint beside = ScreenAt(narrow, 2, (l.Track.Top + l.Track.Bottom) / 2);
  SendMouse(MOUSEEVENTF_LEFTDOWN, &beside);
  SendMouse(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(narrow->Position(), 3);
  // One entry only: writing 50 from code fires nothing, and the jump from 50 to 3 is a single
  // change.
  EXPECT_EQ(Log.Positions, std::vector<int>{3});
}

TEST_F(TTrackBarFixture, ThePointerOverTheThumbMakesItHotInEveryLook) {
  Bar->SetPosition(50);
  for (TcxLookAndFeelKind kind : {lfStandard, lfUltraFlat, lfOffice11}) {
    Bar->Style()->LookAndFeel()->SetKind(kind);
    // The pointer still rests on the thumb from the previous round, so it is moved away first;
    // otherwise the hot state could be left over from the look before.
    const TPoint corner = ScreenAt(Bar, 1, 1);
    SendMouse(MOUSEEVENTF_MOVE, &corner);
    EXPECT_EQ(Bar->ThumbState(), tbtsNormal) << kind;
    // Asked for after SetKind, so the point comes from the layout of the look being tested.
    const TPoint centre = ThumbCentre(Bar);
    SendMouse(MOUSEEVENTF_MOVE, &centre);
    EXPECT_EQ(Bar->ThumbState(), tbtsHot) << kind;
    // The hot thumb is filled with the look's highlight, on screen too.
    const TColor fill = kind == lfStandard ? clSilver : GetEditButtonHighlightColor(false, kind == lfOffice11);
    const vamire_test::Capture shot = Shot(Bar);
    const TPoint at = Bar->ScreenToClient(centre);
    const COLORREF c = COLORREF(ColorToRGB(fill));
    // A COLORREF keeps red in its lowest byte, while the capture holds it in the highest of three.
    // The bytes are therefore exchanged: 0x0000FF becomes 0xFF0000.
    EXPECT_EQ(shot.At(at.X, at.Y), uint32_t(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c))) << kind;
  }
}

// A custom thumb takes its size from OnGetThumbRect, widens the band to it and
// is drawn by OnDrawThumb in the rectangle the layout gives it.
class TThumbHooks : public TObject {
  VAMIRE_CLASS(TThumbHooks, TObject)
 public:
  TThumbHooks() = default;
  // Gives a size of 16 by 30 at the origin. The place on the bar comes from the layout, which is
  // why the drawing handler receives a different rectangle.
  void GetRect(TObject*, TRect& ARect) { ARect = TRect{0, 0, 16, 30}; }
  void Draw(TObject*, TcxCanvas* ACanvas, const TRect& ARect) {
    Drawn.push_back(ARect);
    ACanvas->FillRect(ARect, clRed);
  }
  std::vector<TRect> Drawn;
};

TEST_F(TTrackBarFixture, ACustomThumbIsSizedAndDrawnByItsHandlers) {
  TThumbHooks hooks;
  Bar->TrackProperties()->OnGetThumbRect = TcxGetThumbRectEvent(&hooks, &TThumbHooks::GetRect);
  Bar->TrackProperties()->OnDrawThumb = TcxDrawThumbEvent(&hooks, &TThumbHooks::Draw);
  Bar->TrackProperties()->Update([](auto& V) { V.ThumbType = cxttCustom; });
  Bar->SetPosition(50);
  const TcxTrackBarLayout l = Bar->CalcLayout(nullptr);
  EXPECT_EQ(l.Thumb.Right - l.Thumb.Left, 16);
  EXPECT_EQ(l.Thumb.Bottom - l.Thumb.Top, 30);
  EXPECT_EQ(l.Band.Bottom - l.Band.Top, 30) << "the band grows to the custom thumb";
  const vamire_test::Capture shot = Shot(Bar);
  ASSERT_FALSE(hooks.Drawn.empty());
  // The bar may have been painted more than once, so only the last rectangle is compared with the
  // current layout.
  EXPECT_EQ(hooks.Drawn.back(), l.Thumb);
  EXPECT_EQ(shot.At((l.Thumb.Left + l.Thumb.Right) / 2, (l.Thumb.Top + l.Thumb.Bottom) / 2), 0xFF0000u);
  // Without a drawing handler a custom thumb draws nothing.
  hooks.Drawn.clear();
  Bar->TrackProperties()->OnDrawThumb = nullptr;
  Bar->TrackProperties()->Changed();
  const vamire_test::Capture bare = Shot(Bar);
  EXPECT_NE(bare.At((l.Thumb.Left + l.Thumb.Right) / 2, (l.Thumb.Top + l.Thumb.Bottom) / 2), 0xFF0000u);
}

// Needs no form, but does rely on the global environment having initialized the track bar's unit,
// which puts the properties in the registry.
TEST(TrackBarUnit, RegistersItsPropertiesUnderTheirDescription) {
  TcxRegisteredClasses* registry = EditPropertiesRegistry();
  const int index = registry->IndexOf(TcxTrackBarProperties::StaticClass());
  // A negative index means that the class is not registered, and it must not be passed on to
  // Descriptions.
  ASSERT_GE(index, 0);
  EXPECT_EQ(registry->Descriptions(index), L"TrackBar");
  EXPECT_EQ(FindClass(L"TcxTrackBar"), TcxTrackBar::StaticClass());
}

TEST_F(TTrackBarFixture, AnEmptySelectionDrawsNothingAndAGalleryIsCaptured) {
  Bar->SetPosition(30);
  const vamire_test::Capture none = Shot(Bar);
  Bar->TrackProperties()->Update([](auto& V) { V.SelectionStart = V.SelectionEnd = 5; });
  // An empty selection has to match the picture without one pixel for pixel, so nothing else about
  // the bar may change between the two shots.
  EXPECT_EQ(Shot(Bar).Pixels, none.Pixels);
  Bar->TrackProperties()->Update([](auto& V) { V.SelectionStart = 10, V.SelectionEnd = 60; });
  EXPECT_NE(Shot(Bar).Pixels, none.Pixels);

  TcxTrackBar* numbers = Add(20, 80, 196, 50);
  numbers->TrackProperties()->Update([](auto& V) {
    V.Max = 100, V.Frequency = 25, V.TickType = tbttNumbers, V.TickMarks = cxtmBoth;
  });
  numbers->SetPosition(75);
  TcxTrackBar* vertical = Add(240, 20, 60, 200);
  vertical->TrackProperties()->Update([](auto& V) { V.Orientation = tboVertical, V.TickMarks = cxtmBoth; });
  vertical->SetPosition(3);
  TcxTrackBar* fixed = Add(20, 150, 196, 40);
  fixed->TrackProperties()->Update([](auto& V) { V.AutoSize = false, V.Max = 20, V.TickType = tbttValueNumber; });
  fixed->SetPosition(12);
  TcxTrackBar* turned = Add(320, 80, 130, 70);
  turned->TrackProperties()->Update([](auto& V) {
    V.Max = 100, V.Frequency = 50, V.TickType = tbttNumbers, V.TextOrientation = tbtoVertical;
  });
  TcxTrackBar* office = Add(320, 20, 120, 40);
  office->Style()->LookAndFeel()->SetKind(lfOffice11);
  PumpFor(100);
  Form->Invalidate();
  PumpFor(150);
  const vamire_test::Capture shot = vamire_test::CaptureClient(Form->Handle());
  // The pixel at (2, 2) stands for the background, since no bar starts nearer than 20 pixels to
  // the form's corner.
  EXPECT_GT(shot.CountNot(shot.At(2, 2)), 500u);
  shot.SavePng(L"trackbar_gallery.png");
  // The turned "100" below the thumb stands taller than it is wide.
  const TcxTrackBarLayout l = turned->CalcLayout(nullptr);
  // The picture is of the whole form while the layout is in the bar's own coordinates, so the
  // bar's corner is added to each pixel looked up.
  const TPoint origin = Form->ScreenToClient(turned->ClientToScreen(TPoint{0, 0}));
  // The bounds start inside out, so the first black pixel sets all four. If none is found, right
  // stays -1 and the ASSERT below catches it before the sizes are compared.
  int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
  for (int y = l.Thumb.Bottom; y < turned->Height(); ++y)
    for (int x = turned->Width() / 2 + 10; x < turned->Width(); ++x)
      if (shot.At(origin.X + x, origin.Y + y) == 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "the number is drawn";
  // Upright, "100" would be wider than tall. The search starts 10 pixels right of the bar's middle
  // to leave out the number 50, so the extent measured is that of the last number.
  EXPECT_GT(bottom - top, 2 * (right - left)) << left << " " << right << " " << top << " " << bottom;
}

}  // namespace
