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

// The text of a child window of the program, asked across the process.
String TextOfWindow(HWND window) {
  wchar_t text[256] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 3000, &length);
  return text;
}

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
    DWORD code = 1;
    EXPECT_TRUE(program->WaitForEnd(15000, code));
    EXPECT_EQ(code, 0u);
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
  EXPECT_TRUE(ShowsText(main, L"Third")) << "the operator's preset (the HDMI type's) is back in the list";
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

}  // namespace
