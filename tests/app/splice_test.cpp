// Splice and single display on the wire: the wall controller on COM5, the
// video matrix on COM6, the RGB/VGA/DVI matrix on COM7 and the bridge on the
// device peer's loopback listener. Pauses are recorded in the order of the
// frames' debug echo, except where real pauses are measured.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "RecordedEvents.h"
#include "SpliceTestWindow.h"
#include "SysUtils.h"
#include "link/PeerTest.h"
#include "link/encoders_test.h"
#include "support/DevicePeer.h"

using app_test::Events;
using app_test::TEventConsole;
using app_test::TRecordedPauses;
using app_test::TSpliceTestWindow;
using link_test::TTestConsole;
using vamire_test::Hex;

namespace {

// The settings are taken by value, so the caller's own are left as they were and only the returned
// copy has the linkage changed.
TMatrixSettings Linked(TMatrixSettings s, bool linkage = true) {
  s.Linkage = linkage;
  return s;
}

using SpliceTest = link_test::TPeerTest;

// Order 0 sends the wall frame first, 1 the matrix texts first, and -1 nothing at all. With
// linkage off the matrix part drops out, but the response pause stays, after the wall frame or
// before it.
TEST_F(SpliceTest, TheSendOrderDecidesWhatGoesFirstAndTheResponsePauseIsAlwaysTaken) {
  const std::vector<String> wall = {L"pause 20", L"->C6,11,21,20,01,BB"};
  const std::vector<String> matrix = {L"3V1.", L"pause 7", L"3V2.", L"pause 7"};
  auto join = [](std::initializer_list<std::vector<String>> parts) {
    std::vector<String> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const std::vector<String> response = {L"pause 30"};
  struct {
    int Order;
    bool Linkage;
    std::vector<String> Expected;
    const char* Com5;
    std::string Com7;
  } cases[] = {
      {0, true, join({wall, response, matrix}), "C6 11 21 20 01 BB", HexOf("3V1.3V2.")},
      {1, true, join({matrix, response, wall}), "C6 11 21 20 01 BB", HexOf("3V1.3V2.")},
      {0, false, join({wall, response}), "C6 11 21 20 01 BB", ""},
      {1, false, join({response, wall}), "C6 11 21 20 01 BB", ""},
      {-1, true, {}, "", ""},
      {-1, false, {}, "", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE("order " + std::to_string(c.Order) + " linkage " + std::to_string(c.Linkage));
    ResetChannels();
    TEventConsole console;
    OpenSerial(console);
    console.Matrix = Linked(encoders_test::Vga(0), c.Linkage);  // CREATEK
    TSpliceTestWindow window(console);
    // The grid is left, top, right, bottom. Each corner becomes one byte with the column in the
    // high digit and the row in the low one, so 1,1 to 2,1 goes as 11 21.
    window.Grid = {1, 1, 2, 1};
    window.InputIndex = 2;
    window.Order = c.Order;
    window.Response = L"30";
    window.Interval = L"7";
    TNativeMatrixState native;
    {
      // The inner block ends the recording of pauses as soon as the splice is done; the events it
      // gathered are read afterwards.
      TRecordedPauses pauses;
      SpliceSelection(window, native);
    }
    EXPECT_EQ(Events(), c.Expected);
    // The selection and input are taken and the cells written whatever is sent.
    EXPECT_EQ(console.Selection.SelRight, 2);
    // InputIndex counts from 0 and Input from 1, so index 2 becomes input 3, the 3 in "3V1.".
    EXPECT_EQ(window.Input, 3);
    EXPECT_EQ(window.Cells.size(), 2u);
    EXPECT_EQ(window.Cells[std::make_pair(2, 1)], L"VGA");
    std::map<std::string, std::string> expected{{"com5", c.Com5}, {"com6", ""}, {"com7", c.Com7}, {"tcp", ""}};
    // The whole map is compared, so a frame on a wrong channel fails as well as a missing one. A
    // wall frame has six bytes; where none is expected the count asked for is 1.
    EXPECT_EQ(Received("com5", c.Com5[0] ? 6 : 1), expected);
    OpenCommPorts(false);
  }
}

// The VGA frames that a selection's panels get, one per panel, rows outer.
std::vector<String> MatrixLines() {
  std::vector<String> lines;
  for (const String& e : Events())
    if (e.rfind(L"pause", 0) != 0 && e.rfind(L"->", 0) != 0) lines.push_back(e);
  // What is neither a pause nor a wall echo, which starts with "->", is a line of the matrix.
  return lines;
}

int Count(const String& line) {
  int n = 0;
  // The comparison yields 0 or 1, so the sum is the number of events exactly equal to the line.
  for (const String& e : Events()) n += e == line;
  return n;
}

// Without manual wiring a panel's output is its place on the wall, row by row: on 4 columns the
// panel in column 1, row 2 has output 4 + 1 = 5. With manual wiring the output is read from the
// cell at the panel's row and column.
TEST_F(SpliceTest, PanelsSwitchTheirOwnOutputOrTheirWiredOneAndUnwiredPanelsAreSkipped) {
  struct {
    const char* Name;
    int Type;
    TWallSelection Grid;
    std::map<TWiringFamily, bool> Manual;
    std::map<TWiringFamily, std::vector<std::vector<String>>> Wiring;
    std::vector<String> Lines;
    int IntervalPauses;
  } cases[] = {
      {"one output per panel on 4 columns", 1, {1, 1, 3, 2}, {}, {},
       {L"3V1.", L"3V2.", L"3V3.", L"3V5.", L"3V6.", L"3V7."}, 6},
      {"manual 0 and empty skipped without pause", 1, {1, 1, 3, 1}, {{TWiringFamily::VGA, true}},
       {{TWiringFamily::VGA, {{L"0", L"", L"9"}}}}, {L"3V9."}, 1},
      {"a panel beyond the wiring grid is skipped (D-94)", 4, {1, 1, 2, 2}, {{TWiringFamily::VGA, true}},
       {{TWiringFamily::VGA, {{L"4"}}}}, {L"3V4."}, 1},
      {"DVI, HDMI and YUV use the DVI grid", 2, {2, 1, 2, 1}, {{TWiringFamily::DVI, true}, {TWiringFamily::VGA, true}},
       {{TWiringFamily::DVI, {{L"0", L"11"}}}, {TWiringFamily::VGA, {{L"0", L"0"}}}}, {}, 1},
      {"VIDEO2 switches nothing", 6, {1, 1, 2, 2}, {}, {}, {}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TEventConsole console;
    TMatrixSettings s = c.Type == 2 ? encoders_test::Dvi(3) : encoders_test::Vga(0);  // CREATEK both
    // The type index and its text are replaced together, so that both name the same signal in
    // every case.
    s.SignalTypeIndex = c.Type;
    s.SignalTypeText = encoders_test::SignalTypes[c.Type];
    console.Matrix = Linked(s);
    TSpliceTestWindow window(console);
    window.Grid = c.Grid;
    window.InputIndex = 2;
    window.Interval = L"7";
    window.Manual = c.Manual;
    // In the DVI case the two grids disagree on purpose: the DVI grid wires column 2 to output 11,
    // while the VGA grid holds 0 there. Reading the wrong grid would skip the panel and give no
    // frame.
    window.Wiring = c.Wiring;
    TNativeMatrixState native;
    {
      TRecordedPauses pauses;
      SpliceSelection(window, native);
    }
    if (c.Type == 2) {
      // The DVI brand's own frame: the wired output 11 (10 from 0), input 3.
      for (const TMatrixStep& step : BuildSwitchMatrix(console.Matrix, 10, 3))
        if (step.Kind == TMatrixStepKind::Echo) c.Lines.push_back(step.Line);
      // If the builder gave no echo, an empty list would be compared with an empty one and the
      // case would pass without proving anything.
      ASSERT_FALSE(c.Lines.empty());
    }
    EXPECT_EQ(MatrixLines(), c.Lines);
    // The interval pause belongs to a switched panel, so a skipped one adds none: the row 0,
    // empty, 9 gives a single pause.
    EXPECT_EQ(Count(L"pause 7"), c.IntervalPauses);
  }
}

TEST_F(SpliceTest, VideoPanelsSwitchThroughTheAvWiringAndTheirCellsNameTheInput) {
  TEventConsole console;
  OpenSerial(console);
  console.Matrix = Linked(encoders_test::Video(27));  // CREATEK
  TSpliceTestWindow window(console);
  window.Grid = {2, 1, 2, 1};
  window.InputIndex = 2;
  window.Manual = {{TWiringFamily::AV, true}, {TWiringFamily::VGA, true}};
  // Both families have a wired output for column 2, so the frame tells which grid was read: "3V4."
  // comes from the AV grid, while the VGA grid would have given "3V9.".
  window.Wiring = {{TWiringFamily::AV, {{L"0", L"4"}}}, {TWiringFamily::VGA, {{L"0", L"9"}}}};
  TNativeMatrixState native;
  {
    TRecordedPauses pauses;
    SpliceSelection(window, native);
  }
  EXPECT_EQ(window.Cells[std::make_pair(2, 1)], L"VIDEO3");
  std::map<std::string, std::string> expected{
      {"com5", "C6 21 21 20 00 BB"}, {"com6", HexOf("3V4.")}, {"com7", ""}, {"tcp", ""}};
  // The channels are compared before the second splice below, which sends a wall frame of its own.
  EXPECT_EQ(Received("com6", 4), expected);
  // Without linkage the cell holds the type alone.
  console.Matrix.Linkage = false;
  SpliceSelection(window, native);
  EXPECT_EQ(window.Cells[std::make_pair(2, 1)], L"VIDEO");
  OpenCommPorts(false);
}

// Each panel gets a frame in which both corners are the panel itself, followed by a 50 ms pause.
// The order is 1,1 then 2,1 then 1,2 then 2,2, columns running inside rows.
TEST_F(SpliceTest, SingleDisplaySendsOneFramePerPanelRowsOuterAndLeavesTheSelectionAlone) {
  TEventConsole console;
  OpenSerial(console);
  console.Matrix = Linked(encoders_test::Vga(0));
  TSpliceTestWindow window(console);
  window.Grid = {1, 1, 2, 2};
  // The selection is set to a panel outside the grid, so that any write to it by the single
  // display would show.
  console.Selection = {3, 3, 3, 3};
  {
    TRecordedPauses pauses;
    SingleDisplay(window);
  }
  EXPECT_EQ(Events(), (std::vector<String>{L"pause 20", L"->C6,11,11,20,01,BB", L"pause 50", L"pause 20",
                                           L"->C6,21,21,20,01,BB", L"pause 50", L"pause 20", L"->C6,12,12,20,01,BB",
                                           L"pause 50", L"pause 20", L"->C6,22,22,20,01,BB", L"pause 50"}));
  EXPECT_EQ(window.StoredSignalIndex, 1);
  EXPECT_EQ(window.Cells.size(), 4u);
  EXPECT_EQ(window.Cells[std::make_pair(2, 2)], L"VGA");
  EXPECT_EQ(console.Selection.SelLeft, 3) << "the selection fields stay";
  std::map<std::string, std::string> expected{
      {"com5", "C6 11 11 20 01 BB C6 21 21 20 01 BB C6 12 12 20 01 BB C6 22 22 20 01 BB"},
      {"com6", ""},
      {"com7", ""},
      {"tcp", ""}};
  EXPECT_EQ(Received("com5", 24), expected);
  OpenCommPorts(false);
}

// Every value a splice needs is checked before its first frame, in either
// send order: a refusal leaves the wall, the matrix and the grid's texts as
// they were.
TEST_F(SpliceTest, ATextThatIsNoNumberOrBeyondTheMatrixRaisesBeforeAnyFrame) {
  struct {
    const char* Name;
    const wchar_t* Response;
    const wchar_t* Interval;
    const wchar_t* WiredCell;
    int Brand;  // of the VGA list: 0 CREATEK (text), 2 VGA01 (binary, takes the id)
    const wchar_t* Id;
  } cases[] = {
      {"response pause", L"x", L"7", nullptr, 0, L"01"},
      {"interval pause", L"30", L"1 0", nullptr, 0, L"01"},
      {"wiring cell", L"30", L"7", L"a1", 0, L"01"},
      // A stored cell beyond what any matrix addresses, or the brand's
      // frame carries (CREATEK sends the output as a decimal byte).
      {"wiring cell -2147483648", L"30", L"7", L"-2147483648", 0, L"01"},
      {"wiring cell 65536", L"30", L"7", L"65536", 0, L"01"},
      {"wiring cell 256", L"30", L"7", L"256", 0, L"01"},
      // An id the binary frame cannot carry.
      {"id 256", L"30", L"7", nullptr, 2, L"256"},
      {"id $1A", L"30", L"7", nullptr, 2, L"$1A"},
  };
  // Both orders are run because the part that goes first differs: a check made only when its own
  // part is reached would let the other part out before the refusal.
  for (int order : {0, 1})
    for (auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + ", order " + std::to_string(order));
      TEventConsole console;
      console.Matrix = Linked(encoders_test::Vga(c.Brand, c.Id));
      TSpliceTestWindow window(console);
      window.Order = order;
      window.Grid = {1, 1, 2, 1};
      window.InputIndex = 2;
      window.Response = c.Response;
      window.Interval = c.Interval;
      // A null cell leaves the wiring automatic, so these cases fail on the pause or the id alone.
      if (c.WiredCell) {
        window.Manual = {{TWiringFamily::VGA, true}};
        // The first panel's cell is valid and only the second is bad. Checking panel by panel
        // while sending would already have switched output 1.
        window.Wiring = {{TWiringFamily::VGA, {{L"1", c.WiredCell}}}};
      }
      TNativeMatrixState native;
      TRecordedPauses pauses;
      EXPECT_THROW(SpliceSelection(window, native), EConvertError);
      // Events would hold pauses as well as echoed frames, so an empty list also shows that the
      // refusal comes before the first pause.
      EXPECT_EQ(Events(), std::vector<String>{}) << "nothing was sent";
      EXPECT_TRUE(window.Cells.empty());
    }
}

// The linkage box runs in the main window's first show: a count that is no
// number offers the default 255 inputs, a huge one no more than 65535, and
// the runtime's reading of a stored "$10" stands.
TEST_F(SpliceTest, AnInputCountThatIsNoNumberOffersTheDefaultInputs) {
  const String brands[4] = {L"CREATEK", L"CREATEK", L"CZ-VGA", L"CZ-VGA"};
  const struct {
    const wchar_t* Count;
    int Offered;
  } cases[] = {{L"abc", 255}, {L"", 255}, {L"2147483647", 65535}, {L"99999999999", 255}, {L"$10", 16}};
  // 2147483647 still fits a 32-bit integer and is cut to 65535, but 99999999999 does not fit,
  // counts as no number and gives 255. "$10" is read as hexadecimal, 16.
  for (const auto& c : cases) {
    // The count under test stands at index 1, the type passed to LinkageInputs below.
    const String counts[4] = {L"16", c.Count, L"8", L"8"};
    EXPECT_EQ(LinkageInputs(1, brands, counts).Count, c.Offered) << UTF8Encode(c.Count);
  }
}

// Types 0 to 3 pick the brand and count at their own index. Types 4 to 6 have no entry in the
// arrays: KeepLabel is set, Label is empty and the count is 255.
TEST_F(SpliceTest, TheLinkageBoxOffersEachFamilysInputsAndTheRestTwoHundredFiftyFive) {
  const String brands[4] = {L"VINET", L"CREATEK", L"CZ-DVI", L"SISO"};
  const String counts[4] = {L"16", L"32", L"8", L"4"};
  struct {
    int Type;
    bool Keep;
    const wchar_t* Label;
    int Count;
  } cases[] = {{0, false, L"VINET", 16}, {1, false, L"CREATEK", 32}, {2, false, L"CZ-DVI", 8},
               {3, false, L"SISO", 4},   {4, true, L"", 255},         {5, true, L"", 255},
               {6, true, L"", 255}};
  for (auto& c : cases) {
    TLinkageInputs in = LinkageInputs(c.Type, brands, counts);
    EXPECT_EQ(in.KeepLabel, c.Keep) << c.Type;
    EXPECT_EQ(in.Label, c.Label) << c.Type;
    EXPECT_EQ(in.Count, c.Count) << c.Type;
  }
}

// While recording, each splice appends its four corners and its input, each followed by a comma:
// 2,1,3,2 with input 3, then 1,1,1,1 with input 1.
TEST_F(SpliceTest, NativeMatrixSplicesAreRecordedAndReplaysKeepTheirSelection) {
  TEventConsole console;
  console.Matrix = encoders_test::WithLabel(encoders_test::Vga(0), L"VGA15");
  TSpliceTestWindow window(console);
  window.Grid = {2, 1, 3, 2};
  window.InputIndex = 2;
  TNativeMatrixState native;
  native.NativeRecording = true;
  TRecordedPauses pauses;
  SpliceSelection(window, native);
  window.Grid = {1, 1, 1, 1};
  window.InputIndex = 0;
  SpliceSelection(window, native);
  EXPECT_EQ(native.NativeRecordCount, 2);
  EXPECT_EQ(native.NativeRecord, L"2,1,3,2,3,1,1,1,1,1,");
  // The answer depends on label and type together: SISO gives true with type 3 but not with type
  // 1, and VGA15 gives false with type 3.
  EXPECT_TRUE(NativeMatrixMode(L"SISO", 3));
  EXPECT_FALSE(NativeMatrixMode(L"SISO", 1));
  EXPECT_FALSE(NativeMatrixMode(L"VGA15", 3));

  // A replay sets the fields itself; each splice counts one down.
  native = TNativeMatrixState{};
  native.NativeReplaying = true;
  native.NativeReplaysPending = 2;
  console.Selection = {2, 1, 3, 2};
  window.Input = 5;
  // The grid now differs from the selection. The frame 21,32 below shows that a replay sends the
  // console's selection and does not take the grid's, and Input stays 5 in the same way.
  window.Grid = {1, 1, 1, 1};
  // The first part of the test sent the same 21,32 frame; without the clearing it would be counted
  // too.
  Events().clear();
  SpliceSelection(window, native);
  EXPECT_TRUE(native.NativeReplaying);
  EXPECT_EQ(native.NativeReplaysPending, 1);
  EXPECT_EQ(Count(L"->C6,21,32,20,01,BB"), 1);
  SpliceSelection(window, native);
  // The second splice brings the pending count from 1 to 0, and that ends the replay.
  EXPECT_FALSE(native.NativeReplaying);
  EXPECT_EQ(native.NativeReplaysPending, 0);
  EXPECT_EQ(window.Input, 5);
}

TEST_F(SpliceTest, EndToEndFramesReachTheWallTheMatrixAndTheBridge) {
  {
    // Serial, VIDEO, click 2,3.
    TTestConsole console;
    OpenSerial(console);
    console.Matrix = encoders_test::Video(0);
    TSpliceTestWindow window(console);
    window.Grid = {2, 3, 2, 3};
    link_test::TNoPause quick;
    TNativeMatrixState native;
    SpliceSelection(window, native);
    std::map<std::string, std::string> expected{{"com5", "C6 23 23 20 00 BB"}, {"com6", ""}, {"com7", ""}, {"tcp", ""}};
    EXPECT_EQ(Received("com5", 6), expected);
    OpenCommPorts(false);
  }
  // The bytes of the serial part are dropped, so that the next comparison and its write times
  // start from empty channels.
  ResetChannels();
  {
    // 3 x 4, VGA, linkage, CREATEK on COM7, drag 2,1 to 3,2, input 3, in debug
    // mode, with the real pauses (100 ms each by default).
    TTestConsole console;
    OpenSerial(console);
    console.Debug = true;
    console.Matrix = Linked(encoders_test::Vga(0));
    TSpliceTestWindow window(console);
    // Columns 2 to 3 of rows 1 to 2 on a wall of 4 columns are outputs 2, 3, 6 and 7, which gives
    // the four matrix texts expected on COM7.
    window.Grid = {2, 1, 3, 2};
    window.InputIndex = 2;
    TNativeMatrixState native;
    auto start = std::chrono::steady_clock::now();
    SpliceSelection(window, native);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // This makes at least 20 + 100 + 400 = 520 ms. It is a lower bound only, as a loaded machine
    // may take longer.
    EXPECT_GE(ms, 20 + 100 + 4 * 100) << "the frame's pause, the response pause and four interval pauses";
    std::map<std::string, std::string> expected{
        {"com5", "C6 21 32 20 01 BB"}, {"com6", ""}, {"com7", HexOf("3V2.3V3.3V6.3V7.")}, {"tcp", ""}};
    EXPECT_EQ(Received("com7", 16), expected);
    EXPECT_EQ(console.Log, (std::vector<String>{L"->C6,21,32,20,01,BB", L"3V2.", L"3V3.", L"3V6.", L"3V7."}));
    // The pauses the sender took between its writes, timed where it writes.
    std::vector<int64_t> wall = WriteTimes("com5");
    std::vector<int64_t> vga = WriteTimes("com7");
    ASSERT_EQ(wall.size(), 6u);
    ASSERT_EQ(vga.size(), 16u);
    // wall[5] is the last byte of the wall frame and vga[0] the first of the matrix texts, so at
    // least 120000 microseconds lie between them.
    EXPECT_GE(vga[0] - wall[5], 20000 + 100000) << "the frame's pause and the response pause after the wall frame";
    // Each text has four characters, so indexes 4, 8 and 12 are the first bytes of the second,
    // third and fourth text, each measured from the start of the one before.
    for (size_t i = 4; i < 16; i += 4) EXPECT_GE(vga[i] - vga[i - 4], 100000) << "the interval before text " << i / 4;
    OpenCommPorts(false);
  }
  ResetChannels();
  {
    // Wireless, click 1,1: one chunk at the bridge.
    TTestConsole console;
    // Without the connection the rest of this part would prove nothing, so a failure ends the test
    // here.
    ASSERT_TRUE(link_test::ConnectToBridge(console, peer.BridgePort()));
    console.Matrix = encoders_test::Video(0);
    TSpliceTestWindow window(console);
    window.Grid = {1, 1, 1, 1};
    link_test::TNoPause quick;
    TNativeMatrixState native;
    SpliceSelection(window, native);
    peer.WaitFor("tcp", 6, 20000);
    // The six bytes are already there; the extra wait gives a stray further chunk time to arrive
    // before the chunks are counted.
    Sleep(100);
    std::vector<vamire_test::PeerChunk> chunks = peer.Chunks("tcp");
    // One chunk means the frame reached the bridge whole and not byte by byte. The assertion also
    // guards the index below.
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(Hex(chunks[0].Bytes), "C6 11 11 20 00 BB");
    ConnectRemote(false);
  }
}

}  // namespace
