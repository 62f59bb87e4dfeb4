// The real console started on stored values that no longer fit: a preset
// record made on a larger wall, a signal type or a send order beyond their
// lists. The device peer plays the wall controller; exactly the frames the
// console may send arrive, in order, and no box of the program is left open.
// The program runs from a folder of this test's own beside the run folder,
// with a cfg.ini written whole per case.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleForms.h"
#include "MatrixEncoders.h"
#include "ProgramInput.h"
#include "ProgramRun.h"
#include "SysUtils.h"
#include "link/PeerTest.h"

namespace {

using app_test::Centre;
using app_test::Children;
using app_test::ClickAt;
using app_test::Find;
using app_test::TextOfWindow;
using app_test::TChild;
using app_test::TProgramRun;
using app_test::WaitFor;

const String RunFolder = app_test::WindowsPath(VAMIRE_RUN_FOLDER);
String Folder() { return RunFolder + L"\\stored"; }
String Cfg() { return Folder() + L"\\cfg.ini"; }

// A 3 x 3 wall on COM5 with matrix linkage on for HDMI through a matrix
// without preset memory ("SISO", HDMI list item 4). Both matrix boxes of the
// communication window are off, so the matrix frames go to the wall port
// too, in the order they are made; no pause is configured.
const char* const BaseLines =
    "[StartAnimation]\r\nifshow=0\r\n"
    "[config]\r\nlanguage=0\r\nrow=3\r\ncol=3\r\n"
    "[setting]\r\nauto open port=1\r\nserialCtrl=1\r\ncom port=5\r\ncom port A=6\r\ncom port B=7\r\n"
    "auto open port A=0\r\nauto open port B=0\r\nsignalindex=3\r\nlinkage=1\r\nhdmimux=4\r\nHDMI_id=01\r\n"
    "comm_send_cfg=0\r\nmux_delay1=0\r\nmux_delay2=0\r\n"
    "[scene]\r\nscene2=Second\r\nscene3=Third\r\n";

// Recorded on a 4 x 4 wall: panel 1,1 with input 2; panel 4,4 with input 3,
// which a 3 x 3 wall lacks; columns 2..3, rows 2..3 with input 5.
const wchar_t* const LargerWallRecord = L"3,1,1,1,1,2,4,4,4,4,3,2,2,3,3,5,";

void Store(const wchar_t* section, const wchar_t* key, const String& value) {
  WritePrivateProfileStringW(section, key, value.c_str(), Cfg().c_str());
}

std::string Hex(std::initializer_list<uint8_t> bytes) { return vamire_test::Hex(std::vector<uint8_t>(bytes)); }

// The SISO frame that routes input `in` (from 1) to output `output` (from 0),
// as the encoders build it for the settings above.
std::string SisoSwitch(int output, int in) {
  TMatrixSettings s;
  s.SignalTypeIndex = 3;
  s.SignalTypeText = L"HDMI";
  s.BrandLabel = L"SISO";
  s.Linkage = true;
  s.HdmiBrandIndex = 4;
  s.HdmiBrandText = L"SISO";
  s.HdmiId = L"01";
  std::vector<uint8_t> bytes;
  for (const TMatrixStep& step : BuildSwitchMatrix(s, output, in))
    if (step.Kind == TMatrixStepKind::Write) bytes.insert(bytes.end(), step.Bytes.begin(), step.Bytes.end());
  return vamire_test::Hex(bytes);
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string all;
  for (const std::string& p : parts)
    if (!p.empty()) all += (all.empty() ? "" : " ") + p;
  return all;
}

// What the wall port carries when preset `n` is recalled and the record
// above is replayed on the 3 x 3 wall: the two entries that fit, each as the
// wall's splice and then its panels' switches (one output per panel,
// row-major from 0).
std::string RecallAndReplay(uint8_t n) {
  return Joined({Hex({0xC6, 0x11, 0xFF, 0x5A, n, 0xBB}), Hex({0xC6, 0x11, 0x11, 0x20, 0x03, 0xBB}), SisoSwitch(0, 2),
                 Hex({0xC6, 0x22, 0x33, 0x20, 0x03, 0xBB}), SisoSwitch(4, 5), SisoSwitch(5, 5), SisoSwitch(7, 5),
                 SisoSwitch(8, 5)});
}

size_t ByteCount(const std::string& hex) { return (hex.size() + 1) / 3; }

bool ShowsText(HWND main, const String& text) {
  for (const TChild& c : Children(main))
    if (TextOfWindow(c.Window) == text) return true;
  return false;
}

class ProgramStoredValuesTest : public link_test::TPeerTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(app_test::CopyProgram(RunFolder, Folder())); }
  void SetUp() override {
    StartConsoleUnits();  // the encoders' unit strings for the expected frames
    link_test::TPeerTest::SetUp();
    DeleteFileW((Cfg() + L".bak").c_str());  // an earlier case's last good copy
    app_test::WriteFileBytes(Cfg(), BaseLines);
  }
  bool Start() {
    program = std::make_unique<TProgramRun>(Folder());
    if (!program->Started) return false;
    main = program->WaitForMainWindow();
    return main != nullptr;
  }
  const TChild* Button(const wchar_t* caption) {
    children = Children(main);
    return Find(children, L"TcxButton", caption);
  }
  // Every channel once `expected` bytes have reached the wall port.
  std::map<std::string, std::string> WallOnly(const std::string& expected) {
    return {{"com5", expected}, {"com6", ""}, {"com7", ""}, {"tcp", ""}};
  }
  // No window of the program but the main one, then a clean close.
  void CloseAndCheck() {
    for (const String& title : app_test::OtherWindowTitles(*program, main))
      ADD_FAILURE() << "a window of the program is open: " << link_test::Utf8(title);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program->EndsCleanly(15000));
    program.reset();
  }
  String StoredAfterClose(const wchar_t* section, const wchar_t* key) {
    wchar_t value[256] = {};
    GetPrivateProfileStringW(section, key, L"<none>", value, 256, Cfg().c_str());
    return value;
  }

  std::unique_ptr<TProgramRun> program;
  HWND main = nullptr;
  std::vector<TChild> children;
};

TEST_F(ProgramStoredValuesTest, ARecordFromALargerWallReplaysTheEntriesThatFitFromTheLoadButton) {
  // The HDMI type selects preset 3 in the list.
  Store(L"nativeMatrix", L"scene3", LargerWallRecord);
  ASSERT_TRUE(Start());
  const TChild* load = Button(L"调入预案");
  ASSERT_NE(load, nullptr);
  ClickAt(Centre(load->Rect));
  const std::string expected = RecallAndReplay(0x03);
  EXPECT_EQ(Received("com5", ByteCount(expected)), WallOnly(expected));
  CloseAndCheck();
}

// The scene switch loads preset 2 at the minute of its slot: the record is
// replayed as from the button, the operator's preset comes back into the
// list and the switch waits for the next minute instead of loading again
// 3 s later.
TEST_F(ProgramStoredValuesTest, ARecordFromALargerWallReplaysFromTheSceneSwitchWhichThenRestsTillTheNextMinute) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  if (now.wSecond > 40) {  // the slot's minute must last until the switch fires
    Sleep((61 - now.wSecond) * 1000);
    GetLocalTime(&now);
  }
  Store(L"nativeMatrix", L"scene2", LargerWallRecord);
  Store(L"SceneSwitch", L"switch1", L"1");
  Store(L"SceneSwitch", L"v1", L"2");
  Store(L"SceneSwitch", L"h1", IntToStr(now.wHour));
  Store(L"SceneSwitch", L"m1", IntToStr(now.wMinute));
  ASSERT_TRUE(Start());
  const std::string expected = RecallAndReplay(0x02);
  ASSERT_TRUE(WaitFor([&] { return peer.Received("com5").size() >= ByteCount(expected); }, 15000))
      << "the scene switch did not fire";
  EXPECT_EQ(Received("com5", ByteCount(expected)), WallOnly(expected));
  Sleep(4500);  // past the next 3-second tick
  EXPECT_EQ(vamire_test::Hex(peer.Received("com5")), expected) << "loaded again 3 s later";
  EXPECT_TRUE(WaitFor([&] { return ShowsText(main, L"Third"); }, 15000))
      << "the operator's preset (the HDMI type's) is back in the list";
  EXPECT_FALSE(ShowsText(main, L"Second"));
  CloseAndCheck();
}

// With linkage stored on, the input lists are filled at start: they show
// input 1, as they do without linkage, and the first splice switches the
// panel's output to it after the wall's frame, with no box about an input
// the operator never chose.
TEST_F(ProgramStoredValuesTest, TheFirstSpliceWithLinkageStoredOnSwitchesTheShownInput) {
  ASSERT_TRUE(Start());
  const TChild* splice = Button(L"拼接");
  ASSERT_NE(splice, nullptr);
  // The grid's selection starts on panel 1,1.
  ClickAt(Centre(splice->Rect));
  const std::string expected = Joined({Hex({0xC6, 0x11, 0x11, 0x20, 0x03, 0xBB}), SisoSwitch(0, 1)});
  EXPECT_EQ(Received("com5", ByteCount(expected)), WallOnly(expected));
  CloseAndCheck();
}

// A stored signal type beyond the list ("signalindex") and a stored send
// order beyond its two ("comm_send_cfg") read as their defaults, VIDEO and
// wall first: the splice and the single display send signal 0, never 0xFF
// or nothing, and the single display stores the type it sent.
TEST_F(ProgramStoredValuesTest, StoredIndicesBeyondTheirListsSendTheDefaultsAtTheWallPort) {
  const struct {
    const char* Name;
    const wchar_t* SignalIndex;
    const wchar_t* SendOrder;
    uint8_t Signal;
  } cases[] = {
      {"signal type 9", L"9", L"0", 0x00},
      {"signal type -1", L"-1", L"0", 0x00},
      {"send order -3", L"2", L"-3", 0x02},
      {"send order 7", L"2", L"7", 0x02},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetChannels();
    app_test::WriteFileBytes(Cfg(), BaseLines);
    Store(L"setting", L"linkage", L"0");
    Store(L"setting", L"signalindex", c.SignalIndex);
    Store(L"setting", L"comm_send_cfg", c.SendOrder);
    ASSERT_TRUE(Start());
    const TChild* splice = Button(L"拼接");
    const TChild* single = Button(L"单显");
    ASSERT_TRUE(splice && single);
    // The grid's selection starts on panel 1,1.
    ClickAt(Centre(splice->Rect));
    const std::string spliced = Hex({0xC6, 0x11, 0x11, 0x20, c.Signal, 0xBB});
    EXPECT_EQ(Received("com5", 6), WallOnly(spliced));
    ClickAt(Centre(single->Rect));
    const std::string both = spliced + " " + spliced;
    EXPECT_EQ(Received("com5", 12), WallOnly(both));
    CloseAndCheck();
    EXPECT_EQ(StoredAfterClose(L"setting", L"signalindex"), IntToStr(c.Signal));
  }
}

// --- Matrix ids ------------------------------------------------------------------------------
// The matrix frames go to the wall port (both matrix boxes are off). A
// stored id goes out only as what its brand's frame carries: a binary id
// byte 0..255, PEARMAIN's two-digit text 0..99, a text id as typed in
// decimal digits. Any other is refused at the splice before its first byte,
// the wall's frame too, with the console's message.
struct TIdCase {
  const char* Name;
  const wchar_t *SignalIndex, *BrandKey, *Brand, *IdKey, *Id;
  std::string Sent;      // at the wall port, after the wall's frame; "" when refused
  const wchar_t* Refusal;
};

std::string TextHex(const char* text) {
  return vamire_test::Hex(std::vector<uint8_t>(text, text + std::char_traits<char>::length(text)));
}

const std::vector<TIdCase>& IdCases() {
  static const std::vector<TIdCase> cases = {
      {"video byte 255", L"0", L"videomux", L"7", L"video_id", L"255", Hex({0xFF, 0xFF, 0x03, 0x01, 0x01, 0xAA}), nullptr},
      {"video byte 256", L"0", L"videomux", L"7", L"video_id", L"256", "", L"数值范围：0到255。"},
      {"video two digits 99", L"0", L"videomux", L"10", L"video_id", L"99", TextHex("N990990010001031000000B"),
       nullptr},
      {"video two digits 100", L"0", L"videomux", L"10", L"video_id", L"100", "", L"数值范围：0到99。"},
      {"video text 007", L"0", L"videomux", L"13", L"video_id", L"007", TextHex("0071[1!"), nullptr},
      {"video text -1", L"0", L"videomux", L"13", L"video_id", L"-1", "", L"“-1”不是有效的整数值。"},
      {"VGA byte 0", L"1", L"vgamux", L"2", L"vga_id", L"0",
       Hex({0x96, 0x00, 0x01, 0x06, 0xA3, 0x00, 0x00, 0x00, 0x00, 0x40}), nullptr},
      {"VGA byte $1A", L"1", L"vgamux", L"2", L"vga_id", L"$1A", "", L"“$1A”不是有效的整数值。"},
      {"DVI byte -1", L"2", L"dvimux", L"0", L"DVI_id", L"-1", "", L"“-1”不是有效的整数值。"},
      {"HDMI byte 255", L"3", L"hdmimux", L"16", L"HDMI_id", L"255", Hex({0xBB, 0x04, 0xFF, 0x02, 0x01, 0x01, 0x55}),
       nullptr},
      {"HDMI byte 256", L"3", L"hdmimux", L"16", L"HDMI_id", L"256", "", L"数值范围：0到255。"},
  };
  return cases;
}

class ProgramMatrixIds : public ProgramStoredValuesTest, public testing::WithParamInterface<size_t> {
 protected:
  // Input 1 chosen in the list beside "矩阵输入通道", which the linkage box
  // left with nothing chosen.
  void ChooseInputOne() { ASSERT_TRUE(app_test::ChooseFirstMatrixInput(main, L"矩阵输入通道")); }
  // The text of the program's message box, answered; "" when none shows.
  String AnswerBox() {
    HWND box = nullptr;
    auto shown = [&] {
      return (box = program->WindowOfClass(L"TMessageForm")) != nullptr ||
             (box = program->WindowOfClass(L"#32770")) != nullptr;
    };
    if (!WaitFor(shown, 20000) || !app_test::Settled(box)) return L"";
    String text;
    for (const TChild& c : Children(box))
      if (c.Class == L"Static" && c.Text.size() > text.size()) text = c.Text;
    EXPECT_TRUE(app_test::BringToFront(box)) << "the box did not come to the front";
    app_test::Key(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(box); }, 20000)) << "the box stays";
    return text;
  }
};

TEST_P(ProgramMatrixIds, AnIdGoesOutWithinItsBrandsFrameOrNothingGoesOut) {
  const TIdCase& c = IdCases()[GetParam()];
  Store(L"setting", L"signalindex", c.SignalIndex);
  Store(L"setting", c.BrandKey, c.Brand);
  Store(L"setting", c.IdKey, c.Id);
  ASSERT_TRUE(Start());
  ASSERT_NO_FATAL_FAILURE(ChooseInputOne());
  const TChild* splice = Button(L"拼接");
  ASSERT_NE(splice, nullptr);
  ClickAt(Centre(splice->Rect));
  if (c.Refusal) {
    EXPECT_EQ(AnswerBox(), c.Refusal);
    EXPECT_EQ(Received("com5", 1), WallOnly("")) << "a byte went out before the refusal";
  } else {
    const uint8_t signal = uint8_t(StrToInt(c.SignalIndex));
    const std::string expected = Hex({0xC6, 0x11, 0x11, 0x20, signal, 0xBB}) + " " + c.Sent;
    EXPECT_EQ(Received("com5", ByteCount(expected)), WallOnly(expected));
  }
  CloseAndCheck();
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramMatrixIds, testing::Range(size_t(0), IdCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return app_test::CaseName(IdCases()[info.param].Name);
                         });

}  // namespace
