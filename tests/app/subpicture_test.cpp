// The sub-picture windows (TForm12, Tform13) on the wire, the wall
// controller on COM5 and the selection fields 1,1 - 2,2: the rectangle moved
// and resized with the real pointer, the two frames of a finished drag with
// the 200 ms pause between them (recorded, and once measured between the writes),
// the channel, open, close and swap commands, and the linkage's routing.
#include <windows.h>

#include <gtest/gtest.h>

#include "EventMainWindow.h"
#include "OperatorErrors.h"
#include "OperatorInput.h"
#include "Unit12.h"
#include "Unit13.h"
#include "Unit14.h"
#include "support/RealKeys.h"

namespace {

using app_test::Events;
using app_test::MakeWindow;
using app_test::TRecordedPauses;

// The real pointer: each step waits until the system has it, then serves
// the windows a while.
template <class F>
void WaitFor(F done) {
  // Gives up after a second without failing; the caller's own checks then show what did not
  // happen. The unsigned subtraction stays right when the tick count wraps round to 0.
  const DWORD start = GetTickCount();
  while (!done() && GetTickCount() - start < 1000) test_support::PumpFor(5);
}

void MoveTo(const TPoint& p) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  // Absolute input runs from 0 to 65535 across the primary screen. Half the screen size is added
  // before the division to round to the nearest: at a width of 1920, an X of 960 gives 32785, and
  // the last pixel, 1919, gives exactly 65535.
  in.mi.dx = LONG((p.X * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
  in.mi.dy = LONG((p.Y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
  SendInput(1, &in, sizeof(INPUT));
  SetCursorPos(p.X, p.Y);  // the absolute scaling may round
  WaitFor([p] {
    POINT c{};
    return GetCursorPos(&c) && c.x == p.X && c.y == p.Y;
  });
  test_support::PumpFor(40);
}

void Button(DWORD flags, int key, bool down) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof(INPUT));
  // GetAsyncKeyState is negative while the key is down, so its sign is compared with the state
  // asked for. Going on sooner could start the next move before the system has taken the button's
  // change.
  WaitFor([key, down] { return (GetAsyncKeyState(key) < 0) == down; });
  test_support::PumpFor(60);
}

// A drag over the preview with the left (move) or right (resize) button,
// from a point of the rectangle by (dx, dy), in steps.
void DragRect(TSubPictureForm* form, bool left, int dx, int dy) {
  // The rectangle is read before the press, since the drag itself changes it. Its centre is used,
  // so that the press lands on the rectangle whatever its size.
  const TSubRect r = form->Rect();
  const TPoint from = form->Label8->ClientToScreen(TPoint{r.Left + r.Width / 2, r.Top + r.Height / 2});
  MoveTo(from);
  Button(left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN, left ? VK_LBUTTON : VK_RBUTTON, true);
  const int steps = 4;
  // Multiplying before dividing makes the last step land exactly on the full offset: a dy of 37
  // goes 9, 18, 27, 37.
  for (int i = 1; i <= steps; ++i) MoveTo(TPoint{from.X + dx * i / steps, from.Y + dy * i / steps});
  Button(left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP, left ? VK_LBUTTON : VK_RBUTTON, false);
}

void ExpectRect(const TSubRect& got, const TSubRect& expected) {
  EXPECT_EQ(got.Left, expected.Left);
  EXPECT_EQ(got.Top, expected.Top);
  EXPECT_EQ(got.Width, expected.Width);
  EXPECT_EQ(got.Height, expected.Height);
}

String Frame(int cmd, int par) {
  wchar_t text[32];
  // The form in which a sent frame appears in the event list: six bytes, of which only the command
  // and its parameter vary. Both are written as two capital hex digits, so 36 becomes 24.
  swprintf(text, 32, L"->C6,11,22,%02X,%02X,BB", cmd, par);
  return text;
}

class SubPictureTest : public app_test::TEventPeerTest {
 protected:
  void SetUp() override {
    TEventPeerTest::SetUp();
    UseLinkedMatrices();
  }

  template <class T>
  void ShowForm(T* form) {
    form->Show();
    // The real pointer acts on whatever window lies under it, so the form has to be in front
    // before a drag starts.
    SetForegroundWindow(form->Handle());
    test_support::PumpFor(150);
  }
};

TEST_F(SubPictureTest, ShowSizesThePreviewBySelectionAndResetsTheRectangleAsEachWindowDoes) {
  auto roaming = MakeWindow<TForm12>();
  ShowForm(roaming.get());
  EXPECT_EQ(roaming->Caption(), L"子画面漫游");
  EXPECT_EQ(roaming->Image1->Width(), 200);
  EXPECT_EQ(roaming->Image1->Height(), 200);
  EXPECT_EQ(roaming->Panel1->Width(), 202) << "the panel 2 pixels larger";
  ExpectRect(roaming->Rect(), {1, 1, 40, 40});
  EXPECT_EQ(roaming->Label7->Caption(), L"VBRAND");
  EXPECT_TRUE(roaming->CheckBox1->Checked()) << "the scale lock at start";
  EXPECT_EQ(roaming->ComboBox1->Items()->Count(), 2);

  // A rectangle moved, then a 6-row selection: 400 x 400, the rectangle kept.
  roaming->SetRect({50, 60, 40, 40});
  roaming->Hide();
  // Columns 1 to 2 and rows 1 to 6. Six rows are past the roaming window's limit of five, which
  // gives the fixed square and leaves the rectangle alone; the variant below, with the same
  // selection, gets 200 x 500.
  Main.Splice().Grid = {1, 1, 2, 6};
  ShowForm(roaming.get());
  EXPECT_EQ(roaming->Image1->Width(), 400);
  EXPECT_EQ(roaming->Image1->Height(), 400);
  ExpectRect(roaming->Rect(), {50, 60, 40, 40});
  EXPECT_GE(roaming->ClientHeight(), roaming->Panel1->Top() + 402) << "the window holds its preview";

  auto variant = MakeWindow<Tform13>();
  // Set before the first show to prove that this window resets its rectangle even for six rows,
  // and to its own minimum of 20 rather than 40.
  variant->SetRect({50, 60, 40, 40});
  ShowForm(variant.get());
  EXPECT_EQ(variant->Caption(), L"Form13");
  EXPECT_EQ(variant->Image1->Width(), 200);
  EXPECT_EQ(variant->Image1->Height(), 500) << "capped at 500";
  ExpectRect(variant->Rect(), {1, 1, 20, 20});
  // The largest size is that of the panel, 2 pixels more than the 200 x 500 image.
  EXPECT_EQ(variant->Limits().MaxWidth, 202);
  EXPECT_EQ(variant->Limits().MaxHeight, 502);
  EXPECT_FALSE(variant->CheckBox1->Checked());
  EXPECT_EQ(variant->ComboBox1->Items()->Count(), 4);
  EXPECT_EQ(Received("com5", 1).at("com5"), "") << "showing sends nothing";
}

// No code shows these windows, so the preview is drawn at the first show, not
// when the window is made: a window never shown holds no picture.
TEST_F(SubPictureTest, ThePreviewGridIsDrawnAtTheFirstShow) {
  auto roaming = MakeWindow<TForm12>();
  auto variant = MakeWindow<Tform13>();
  for (TSubPictureForm* form : {static_cast<TSubPictureForm*>(roaming.get()), static_cast<TSubPictureForm*>(variant.get())}) {
    SCOPED_TRACE(form->ClassName());
    EXPECT_TRUE(form->Image1->Picture()->Bitmap()->Empty()) << "nothing drawn before the window shows";
    ShowForm(form);
    TBitmap* preview = form->Image1->Picture()->Bitmap();
    ASSERT_EQ(preview->Width(), 200);
    HDC dc = preview->Canvas()->Handle();
    // Panels are 100 pixels wide and high, so (50, 50) is the middle of the first one, while (100,
    // 50) and (50, 100) lie on the lines to its right and below it.
    EXPECT_EQ(GetPixel(dc, 50, 50), RGB(0x3C, 0x3C, 0x3C)) << "the background";
    EXPECT_EQ(GetPixel(dc, 100, 50), RGB(0x8C, 0x8C, 0x8C)) << "the line between two panels";
    EXPECT_EQ(GetPixel(dc, 50, 100), RGB(0x8C, 0x8C, 0x8C));
  }
}

TEST_F(SubPictureTest, DragsWithTheRealPointerSendTheirTwoFramesWithTheRecordedPause) {
  auto form = MakeWindow<TForm12>();
  ShowForm(form.get());
  struct {
    const char* Name;
    bool Left;
    int Dx, Dy;
    TSubRect Expected;
    int First, Second;
  } cases[] = {
      {"moved into the preview", true, 70, 37, {71, 38, 40, 40}, 0xC2, 0xC3},
      {"moved to the top-left corner", true, -300, -300, {1, 1, 40, 40}, 0xC2, 0xC3},
      {"resized at rest", false, 0, 0, {1, 1, 40, 40}, 0xC4, 0xC6},
      {"resized with the lock to 120", false, 30, 80, {1, 1, 94, 94}, 0xC4, 0xC6},
  };
  // The cases share one window and each starts from the rectangle the last one left, so their
  // order matters: 1 + 70 and 1 + 37 give 71 and 38, the next drag brings it back to the corner,
  // and the two resizes start there at 40 x 40. The last reaches a height of 120, which the lock
  // turns into 94 x 94.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetChannels();
    Events().clear();
    {
      // Only the drag runs while pauses are recorded; the scope ends before the checks.
      TRecordedPauses pauses;
      DragRect(form.get(), c.Left, c.Dx, c.Dy);
    }
    ExpectRect(form->Rect(), c.Expected);
    const TSubWallValues v = c.Left ? MoveValues(c.Expected) : SizeValues(c.Expected);
    // Each frame has its own pause of 20 before it, and the 200 stands between the two. A resize
    // that changes nothing still sends both frames.
    EXPECT_EQ(Events(), (std::vector<String>{L"pause 20", Frame(c.First, v.First), L"pause 200", L"pause 20",
                                             Frame(c.Second, v.Second)}));
    EXPECT_EQ(Received("com5", 12).at("com5"),
              vamire_test::Hex({0xC6, 0x11, 0x22, uint8_t(c.First), uint8_t(v.First), 0xBB, 0xC6, 0x11, 0x22,
                                uint8_t(c.Second), uint8_t(v.Second), 0xBB}));
  }
  // The values the table's rectangles give, spelled out once.
  EXPECT_EQ(MoveValues({71, 38, 40, 40}).First, 36);
  EXPECT_EQ(MoveValues({71, 38, 40, 40}).Second, 19);
  EXPECT_EQ(SizeValues({1, 1, 94, 94}).First, 47);
}

// The one real-time case: the top's frame follows the left's 200 ms later.
TEST_F(SubPictureTest, TheSecondFrameOfADragFollowsAtLeast200MillisecondsLater) {
  auto form = MakeWindow<TForm12>();
  ShowForm(form.get());
  DragRect(form.get(), true, 20, 20);
  const auto got = Received("com5", 12);
  // The rectangle goes from 1, 1 to 21, 21. Half of that is 10.5, which the left rounds up to 11
  // (0B) and the top down to 10 (0A).
  EXPECT_EQ(got.at("com5"), "C6 11 22 C2 0B BB C6 11 22 C3 0A BB");
  const std::vector<int64_t> times = WriteTimes("com5");
  ASSERT_EQ(times.size(), 12u);
  // Bytes 0 to 5 are the first frame, so this is the gap between its last byte and the first byte
  // of the second.
  EXPECT_GE(times[6] - times[5], 200000) << "microseconds between the two frames";
}

TEST_F(SubPictureTest, TheButtonsSendChannelOpenCloseAndSwapAndClosingTheRoamingWindowSwitchesOff) {
  struct {
    bool Variant;
    int Item;
    const char* Com5;
  } channels[] = {
      {false, 0, "C6 11 22 C1 00 BB"}, {false, 1, "C6 11 22 C1 02 BB"}, {false, -1, "C6 11 22 C1 00 BB"},
      {true, 2, "C6 11 22 C1 03 BB"},  {true, 3, "C6 11 22 C1 05 BB"},
  };
  link_test::TNoPause fast;
  auto roaming = MakeWindow<TForm12>();
  auto variant = MakeWindow<Tform13>();
  ShowForm(roaming.get());
  ShowForm(variant.get());
  for (const auto& c : channels) {
    SCOPED_TRACE(c.Item);
    ResetChannels();
    TSubPictureForm* form = c.Variant ? static_cast<TSubPictureForm*>(variant.get()) : roaming.get();
    form->ComboBox1->SetItemIndex(c.Item);
    // SendMessageW returns only after the click has been handled, so the order of clicks is the
    // order of the frames. It also reaches a hidden button, which the real pointer could not
    // press.
    SendMessageW(form->BitBtn3->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(Received("com5", 6).at("com5"), c.Com5);
    EXPECT_EQ(form->ComboBox1->Text(), c.Item < 0 ? L"VIDEO" : form->ComboBox1->Items()->Strings(c.Item));
  }
  ResetChannels();
  for (TBitBtn* b : {roaming->BitBtn1, roaming->BitBtn2, roaming->BitBtn4})
    SendMessageW(b->Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(roaming->BitBtn4->Visible()) << "the swap button is hidden, its click still sends";
  variant->Close();
  roaming->Close();
  test_support::PumpFor(50);
  // Four frames of six bytes: open, close and swap from the three buttons, then the C0 00 that
  // closing the roaming window sends. Closing the variant first adds none.
  EXPECT_EQ(Received("com5", 24).at("com5"),
            "C6 11 22 C0 01 BB C6 11 22 C0 00 BB C6 11 22 C5 01 BB C6 11 22 C0 00 BB");
}

TEST_F(SubPictureTest, TheLinkagePausesThreeTimesPerPanelAndRoutesOnlyTheChosenMatrix) {
  struct {
    const char* Name;
    int Matrix;
    bool Manual;
    std::vector<String> Expected;
    std::string Com7;
  } cases[] = {
      {"VGA matrix, one output per panel", 1, false,
       {L"pause 7", L"pause 7", L"3V1.", L"pause 7", L"pause 7", L"pause 7", L"3V2.", L"pause 7"}, "3V1.3V2."},
      {"VGA matrix, a wired 0 skipped, a wired 9 routed", 1, true,
       {L"pause 7", L"pause 7", L"pause 7", L"pause 7", L"pause 7", L"3V9.", L"pause 7"}, "3V9."},
      {"video matrix chosen: the VGA wiring is not read", 0, true,
       {L"pause 7", L"3V1.", L"pause 7", L"pause 7", L"pause 7", L"3V2.", L"pause 7", L"pause 7"}, "3V1.3V2."},
      {"no matrix chosen", -1, false, std::vector<String>(6, L"pause 7"), ""},
  };
  auto form = MakeWindow<TForm12>();
  ShowForm(form.get());
  app_test::TSpliceTestWindow& view = Main.Splice();
  view.Grid = {1, 1, 2, 1};
  view.Interval = L"7";
  // The wiring counts only in the cases that set Manual for VGA. Otherwise the outputs are
  // numbered by panel, 1 and 2.
  view.Wiring = {{TWiringFamily::VGA, {{L"0", L"9"}}}};
  // Item 2 is input 3, the leading 3 in "3V1."; the number after the V is the output.
  form->ComboBox2->SetItemIndex(2);
  form->ComboBox1->SetItemIndex(1);
  form->CheckBox3->SetChecked(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetChannels();
    Events().clear();
    view.Cells.clear();
    view.Manual = {{TWiringFamily::VGA, c.Manual}};
    form->ComboBox3->SetItemIndex(c.Matrix);
    {
      TRecordedPauses pauses;
      form->BitBtn51Click(nullptr);
    }
    EXPECT_EQ(Events(), c.Expected);
    EXPECT_EQ(view.Cells.size(), 2u);
    // The key is column, then row: this is the second panel of the single row.
    EXPECT_EQ(view.Cells[std::make_pair(2, 1)], L"RGB");
    // Where nothing should come, one byte is still asked for, so the call is not made with a count
    // of 0.
    EXPECT_EQ(Received("com7", c.Com7.size() ? c.Com7.size() : 1).at("com7"), HexOf(c.Com7));
  }
  // Without linkage only the cells are written.
  Events().clear();
  form->CheckBox3->SetChecked(false);
  form->ComboBox1->SetItemIndex(0);
  form->BitBtn51Click(nullptr);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(view.Cells[std::make_pair(1, 1)], L"VIDEO");
}

// "切换" checks every switch as the splice does before anything changes: a
// wired output beyond what the brand's frame carries (CREATEK sends a port
// as one decimal byte, so 300 would reach output 44) or an id its frame
// cannot carry is refused with the splice's message, no pause taken, no
// cell written and nothing sent.
TEST_F(SubPictureTest, TheLinkageRefusesWhatTheSpliceRefusesBeforeAnyPauseOrFrame) {
  const struct {
    const char* Name;
    int Brand;
    const wchar_t* Id;
    std::vector<std::vector<String>> Wiring;
    const wchar_t* Message;
  } cases[] = {
      {"a wired output of 300 on a one-byte brand", 0, L"01", {{L"9", L"300"}}, L"数值范围：1到255。"},
      {"a wired output of 70000", 0, L"01", {{L"70000", L"9"}}, L"数值范围：0到65535。"},
      {"an id of 256 on a one-byte id", 2, L"256", {{L"1", L"2"}}, L"数值范围：0到255。"},
  };
  // Errors reach the operator in the console's words, as the main window
  // has them.
  struct TConsoleWords {
    // Tying the handler to an object's life takes it away again however the test ends, so later
    // tests do not run with it.
    TConsoleWords() { InstallOperatorErrorHandler(); }
    ~TConsoleWords() { RemoveOperatorErrorHandler(); }
  } words;
  auto form = MakeWindow<TForm12>();
  ShowForm(form.get());
  app_test::TSpliceTestWindow& view = Main.Splice();
  view.Grid = {1, 1, 2, 1};
  view.Interval = L"7";
  view.Manual = {{TWiringFamily::VGA, true}};
  form->ComboBox2->SetItemIndex(2);
  form->ComboBox1->SetItemIndex(1);
  form->ComboBox3->SetItemIndex(1);
  form->CheckBox3->SetChecked(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetChannels();
    Events().clear();
    view.Cells.clear();
    view.Wiring = {{TWiringFamily::VGA, c.Wiring}};
    // Brand and id are set anew for each case, because the allowed range depends on them: the same
    // check gives 1 to 255, 0 to 65535 or 0 to 255.
    Main.Matrix = encoders_test::Linked(encoders_test::Vga(c.Brand, c.Id));
    app_test::TMessages messages;
    {
      TRecordedPauses pauses;
      app_test::Press(form->BitBtn51);
    }
    EXPECT_EQ(messages.Texts, std::vector<String>{c.Message});
    EXPECT_EQ(Events(), std::vector<String>{});
    EXPECT_TRUE(view.Cells.empty()) << "the grid changed";
    // The whole map is compared, so a byte on any of the four channels fails the case, not only
    // one on the VGA matrix's port.
    EXPECT_EQ(Received("com7", 0), (std::map<std::string, std::string>{
                                       {"com5", ""}, {"com6", ""}, {"com7", ""}, {"tcp", ""}}));
  }
}

TEST_F(SubPictureTest, TheMatrixListSetsTheSignalTypeTheChannelWindowAndTheBrands) {
  auto form = MakeWindow<TForm12>();
  auto channels = MakeWindow<TForm14>();
  struct {
    int Matrix;
    int SignalType;
    int ChannelItem;
    String Brand;
  } cases[] = {{2, 3, 2, L"DBRAND"}, {1, 2, 1, Main.Matrix.VgaBrandText}, {0, 0, 0, L"VBRAND"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Matrix);
    form->ComboBox3->SetItemIndex(c.Matrix);
    // The test sets the index in code and then calls both handlers itself, Change before Click.
    // The results are checked only after the pair, so they do not tell which of the two did what.
    form->ComboBox3Change(nullptr);
    form->ComboBox3Click(nullptr);
    EXPECT_EQ(Main.Matrix.SignalTypeIndex, c.SignalType);
    EXPECT_EQ(channels->ComboBox4->ItemIndex(), c.ChannelItem);
    EXPECT_EQ(channels->Label7->Caption(), c.Brand);
    EXPECT_EQ(form->Label7->Caption(), c.Brand);
  }
  // The channel list chooses the matrix.
  form->ComboBox1->SetItemIndex(1);
  form->ComboBox1Change(nullptr);
  EXPECT_EQ(form->ComboBox3->ItemIndex(), 1);
  form->ComboBox1->SetItemIndex(0);
  form->ComboBox1Change(nullptr);
  EXPECT_EQ(form->ComboBox3->ItemIndex(), 0);
}

}  // namespace
