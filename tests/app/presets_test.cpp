// Scene presets, power control and the mini panel on the wire: the wall
// controller on COM5, the video matrix on COM6, the RGB/VGA/DVI matrix on
// COM7. Pauses are recorded in the order of the frames' debug echo, except
// where real pauses are measured between the program's writes.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DialogService.h"
#include "MemorySettings.h"
#include "PowerControl.h"
#include "Presets.h"
#include "RecordedEvents.h"
#include "SpliceTestWindow.h"
#include "TestMainWindow.h"
#include "Unit10.h"
#include "link/PeerTest.h"
#include "link/encoders_test.h"

using app_test::Events;
using app_test::TEventConsole;
using app_test::TRecordedPauses;
using link_test::TTestConsole;
using namespace encoders_test;

namespace {

// The main window's preset group as the preset actions see it.
class TPresetTestWindow : public IPresetWindow {
 public:
  // The splice window is built on the same console as the preset actions, so a splice replayed by
  // a load uses the matrix settings the test gave that console.
  explicit TPresetTestWindow(TTestConsole& console) : Splice(console) {}
  int PresetIndex() override { return Index; }
  void SetSaveCaption(const String& caption) override { Caption = caption; }
  int Language() override { return LanguageFlag; }
  ISettingsStore& Settings() override { return Store; }
  TNativeMatrixState& NativeState() override { return Native; }
  ISpliceWindow& SpliceWindow() override { return Splice; }
  void SetStatusText(const String& text) override { Status = text; }

  // The index counts from 0 and the frames carry the preset number from 1, so index 2 goes out as
  // byte 03 and is stored under the key scene3.
  int Index = 2;  // preset 3
  String Caption = L"保存预案";
  String Status;
  int LanguageFlag = 0;
  app_test::TMemorySettings Store;
  // Handed out by reference, so the recording and replay state lasts from one preset action to the
  // next and can be read after the press.
  TNativeMatrixState Native;
  app_test::TSpliceTestWindow Splice;
};

class PresetsTest : public link_test::TPeerTest {
 protected:
  // Serial ports open, then the communication window's linkage boxes as given.
  void Open(TTestConsole& console, bool videoBox, bool vgaBox) {
    OpenSerial(console);
    console.CheckBox2 = videoBox;
    console.CheckBox3 = vgaBox;
  }
  // Turns a brand string into the hex bytes the peer prints, so text and binary frames can be
  // joined in one expected value.
  static std::string Text(const char* text) { return HexOf(text); }
};

TEST_F(PresetsTest, SaveWithoutLinkageBoxesSendsTheWallFrameAndTheBrandStringOnly) {
  TEventConsole console;
  Open(console, false, false);
  console.Matrix = Linked(Vga(0));  // CREATEK
  TPresetTestWindow window(console);
  window.Splice.Response = L"30";
  {
    // The recorder lives just for the press. The recorded events can still be read after the
    // block, while the channels are read with the former pause function back in place.
    TRecordedPauses pauses;
    SavePreset(window);
  }
  // This is the basic order of a press: the frame's own 20 ms, the wall frame, 5 ms, the response
  // pause taken from the window's text, and then the brand string.
  EXPECT_EQ(Events(), (std::vector<String>{L"pause 20", L"->C6,11,FF,59,03,BB", L"pause 5", L"pause 30",
                                           L"->Save3."}));
  // Without its own box the VGA matrix is reached through the wall port.
  std::map<std::string, std::string> expected{
      {"com5", "C6 11 FF 59 03 BB " + Text("Save3.")}, {"com6", ""}, {"com7", ""}, {"tcp", ""}};
  // Twelve bytes are six of the wall frame and six characters of "Save3.".
  EXPECT_EQ(Received("com5", 12), expected);
  OpenCommPorts(false);
}

TEST_F(PresetsTest, WithTheLinkageBoxesBothMatricesStoreTheirSceneBetweenThePauses) {
  struct {
    const char* Name;
    void (*Action)(IPresetWindow&);
    const wchar_t* Frame;
    const wchar_t *VideoScene, *VgaScene, *Preset;
  } cases[] = {
      {"save", &SavePreset, L"->C6,11,FF,59,0C,BB", L"PA01SF0C00NT", L"PV01SF0C00NT", L"->PV01SF1200NT"},
      {"load", &LoadPreset, L"->C6,11,FF,5A,0C,BB", L"PA01RF0C00NT", L"PV01RF0C00NT", L"->PV01RF1200NT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetChannels();
    TEventConsole console;
    Open(console, true, true);
    console.Matrix = Linked(Vga(1));  // Samplex for VGA
    console.Matrix.VideoBrandIndex = 4;  // and for video
    console.Matrix.VideoBrandText = L"Samplex";
    console.Matrix.VideoId = L"01";
    TPresetTestWindow window(console);
    // Preset 12 tells the number formats apart: the wall frame and the scene strings carry it in
    // hex as 0C, while the brand string carries it in decimal as 12.
    window.Index = 11;
    window.Splice.Response = L"30";
    // The interval differs from the response pause of 30, so the event list shows which of the two
    // stands between the video scene and the VGA scene.
    window.Splice.Interval = L"7";
    {
      TRecordedPauses pauses;
      c.Action(window);
    }
    EXPECT_EQ(Events(), (std::vector<String>{L"pause 20", c.Frame, L"pause 5", L"pause 30", c.VideoScene, L"pause 7",
                                             c.VgaScene, L"pause 30", c.Preset}));
    // COM7 gets two strings of 12 characters in a row, the scene and then the brand string. The
    // echo's arrow is cut off with substr(2), as it isn't sent.
    const std::string vga = link_test::Utf8(c.VgaScene) + link_test::Utf8(String(c.Preset).substr(2));
    // The first letter of the case's name selects the command byte, 0x59 for save and 0x5A for
    // load.
    std::map<std::string, std::string> expected{{"com5", vamire_test::Hex({0xC6, 0x11, 0xFF, uint8_t(c.Name[0] == 's' ? 0x59 : 0x5A), 0x0C, 0xBB})},
                                                {"com6", Text(link_test::Utf8(c.VideoScene).c_str())},
                                                {"com7", Text(vga.c_str())},
                                                {"tcp", ""}};
    // COM7 is written last, so once its 24 bytes have been received the other channels have had
    // theirs.
    EXPECT_EQ(Received("com7", vga.size()), expected);
    OpenCommPorts(false);
  }
}

// A press whose scene or brand string takes an id its frame cannot carry,
// or a pause that is no number, sends nothing: the wall frame went first
// before, and the wall then held another scene than the matrices.
TEST_F(PresetsTest, AnIdOrPauseTheSequenceCannotTakeStopsThePressBeforeTheWallFrame) {
  // Each row spoils one value that a later step needs: an id above a byte, an id in a notation the
  // string can't take, a negative id, or a pause with a space in it. The fourth row leaves linkage
  // off and is refused through its brand string.
  struct {
    const char* Name;
    TMatrixSettings Settings;
    const wchar_t* Response;
  } cases[] = {
      {"VGA01 scene, id 256", Linked(Vga(2, L"256")), L"30"},
      {"Samplex scene, id $1A", Linked(Vga(1, L"$1A")), L"30"},
      {"btran-888 string, id -1", Linked(Vga(19, L"-1")), L"30"},
      {"AE-VGA string, id 1a, no linkage", Vga(14, L"1a"), L"30"},
      {"response pause", Linked(Vga(1)), L"3 0"},
  };
  for (void (*action)(IPresetWindow&) : {&SavePreset, &LoadPreset})
    for (const auto& c : cases) {
      SCOPED_TRACE(c.Name);
      ResetChannels();
      TEventConsole console;
      // The ports are open and both boxes are set, so the silence comes from the refusal and not
      // from a closed channel.
      Open(console, true, true);
      console.Matrix = c.Settings;
      TPresetTestWindow window(console);
      window.Index = 2;
      window.Splice.Response = c.Response;
      TRecordedPauses pauses;
      EXPECT_THROW(action(window), EConvertError);
      // An empty list means that not even the 20 ms pause before the wall frame was reached, so
      // the values are checked ahead of the whole sequence.
      EXPECT_EQ(Events(), std::vector<String>{});
      std::map<std::string, std::string> nothing{{"com5", ""}, {"com6", ""}, {"com7", ""}, {"tcp", ""}};
      EXPECT_EQ(Received("com5", 1), nothing);
      OpenCommPorts(false);
    }
}

// One case per row of the brand table, and rows that lose to an earlier
// one: with no linkage box every byte goes to the wall port after the frame.
TEST_F(PresetsTest, TheFirstMatchingBrandRowSendsItsStringForSaveAndLoad) {
  // N is the preset number, so the index below is N - 1. CHUANGGAO uses one string for both
  // actions, while the binary rows change a command byte: for preset 4, VGA06 saves with 03 00 06
  // 04 and loads with 03 00 04 04.
  struct {
    const char* Name;
    TMatrixSettings Settings;
    int N;
    std::string Save, Load;
  } cases[] = {
      {"CREATEK", Linked(Vga(0)), 3, Text("Save3."), Text("Recall3.")},
      {"CHUANGGAO", Linked(Vga(15)), 12, Text("<12,R>"), Text("<12,R>")},
      {"Samplex", Linked(Vga(1)), 12, Text("PV01SF1200NT"), Text("PV01RF1200NT")},
      {"YJ_VGA", Linked(Vga(17)), 2, "C8 A5 01 01 02 00 55 AA", "C8 A5 02 01 02 00 55 AA"},
      {"VGA06 without linkage", Vga(25), 4, "03 00 06 04", "03 00 04 04"},
      {"btran-888", Linked(Vga(19, L"1")), 3, "F6 01 11 03 00 03 00", "F6 01 15 03 00 03 00"},
      {"DVI YJ", Linked(Dvi(5)), 7, Text("SAVE7"), Text("CALL7")},
      {"AE-VGA", Vga(14), 3, Text("01VSAVE3"), Text("01VRETU3")},
      {"HDMI CREATEK", WithLabel(Hdmi(3), L"CREATEK"), 3, Text("Save3."), Text("Recall3.")},
      {"CREATEK before VGA06", Linked(WithLabel(Vga(0), L"VGA06")), 3, Text("Save3."), Text("Recall3.")},
      {"no row", Vga(0), 3, "", ""},
  };
  for (auto& c : cases) {
    for (bool save : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (save ? " save" : " load"));
      ResetChannels();
      TTestConsole console;
      Open(console, false, false);
      console.Matrix = c.Settings;
      TPresetTestWindow window(console);
      // The table holds preset numbers from 1 and the window an index from 0.
      window.Index = c.N - 1;
      link_test::TNoPause quick;
      save ? SavePreset(window) : LoadPreset(window);
      const std::string frame =
          vamire_test::Hex({0xC6, 0x11, 0xFF, uint8_t(save ? 0x59 : 0x5A), uint8_t(c.N), 0xBB});
      const std::string& brand = save ? c.Save : c.Load;
      // A setting that matches no row still sends the wall frame. The separating space is left out
      // then, because the comparison is exact.
      const std::string com5 = brand.empty() ? frame : frame + " " + brand;
      std::map<std::string, std::string> expected{{"com5", com5}, {"com6", ""}, {"com7", ""}, {"tcp", ""}};
      // A byte prints as two digits with a space between bytes, so n bytes take 3n - 1 characters.
      // The frame alone has 17, and (17 + 1) / 3 gives 6.
      EXPECT_EQ(Received("com5", (com5.size() + 1) / 3), expected);
      OpenCommPorts(false);
    }
  }
}

TEST_F(PresetsTest, TheFramePauseAndTheResponsePausesAreTakenForReal) {
  TTestConsole console;
  Open(console, true, true);
  console.Matrix = Linked(Vga(1));
  console.Matrix.VideoBrandIndex = 4;
  console.Matrix.VideoId = L"01";
  TPresetTestWindow window(console);
  // With no recorder and no shortened pauses in this test, these texts become real waiting time.
  window.Splice.Response = L"80";
  window.Splice.Interval = L"60";
  SavePreset(window);
  // Waits until both strings on COM7 are complete; the write times read next would otherwise be
  // too few.
  Received("com7", 24);
  const std::vector<int64_t> wall = WriteTimes("com5"), video = WriteTimes("com6"),
                             vga = WriteTimes("com7");
  ASSERT_EQ(wall.size(), 6u);
  ASSERT_EQ(video.size(), 12u);
  ASSERT_EQ(vga.size(), 24u);
  // The sender waits 20 + 5 + 80 ms between the wall frame and the video
  // scene, 60 ms before the VGA scene and 80 ms before the brand string.
  EXPECT_GE(video[0] - wall[0], 20000 + 5000 + 80000) << "frame pause, 5 ms and the response pause";
  EXPECT_GE(vga[0] - video[0], 60000) << "the interval pause";
  // Byte 12 is the first of the brand string, as the VGA scene before it fills bytes 0 to 11.
  EXPECT_GE(vga[12] - vga[0], 80000) << "the response pause before the brand string";
  OpenCommPorts(false);
}

// --- Native recording and replay ------------------------------------------------------------

TMatrixSettings Siso() { return WithLabel(Linked(Hdmi(4)), L"SISO"); }

TEST_F(PresetsTest, ARecordingStartedUnderOnePresetIsStoredUnderThePresetOfItsStop) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    TEventConsole console;
    console.Matrix = Siso();
    TPresetTestWindow window(console);
    window.LanguageFlag = language;
    window.Caption = IdleSaveCaption(language);
    TRecordedPauses pauses;
    // With these matrix settings SavePreset works as a toggle: the first press starts a recording,
    // the second stores it.
    SavePreset(window);
    EXPECT_TRUE(window.Native.NativeRecording) << "the first click starts recording";
    // The caption during a recording is the same in both language passes; the idle caption checked
    // at the end differs.
    EXPECT_EQ(window.Caption, L"正在录制");
    EXPECT_TRUE(window.Store.Written.empty()) << "nothing stored at the start";
    window.Splice.Grid = {1, 1, 2, 2};
    // The input list counts from 0 and the record from 1, so index 2 is stored as input 3 and
    // index 4 below as input 5.
    window.Splice.InputIndex = 2;
    SpliceSelection(window.Splice, window.Native);
    window.Splice.Grid = {3, 1, 3, 2};
    window.Splice.InputIndex = 4;
    SpliceSelection(window.Splice, window.Native);
    // The preset changes between the two presses. The key is made from the index at the second
    // press, so index 4 gives scene5.
    window.Index = 4;
    SavePreset(window);
    // The record is the number of splices followed by five numbers for each: left, top, right,
    // bottom and input. Every number ends with a comma, the last one too.
    EXPECT_EQ((window.Store.Values[{L"nativeMatrix", L"scene5"}]), L"2,1,1,2,2,3,3,1,3,2,5,");
    // A single write shows that nothing was stored under scene3, the preset chosen at the start.
    EXPECT_EQ(window.Store.Written, std::vector<String>{L"scene5"});
    EXPECT_FALSE(window.Native.NativeRecording);
    // The count and the text are emptied after storing, so a following recording doesn't begin
    // with these splices.
    EXPECT_EQ(window.Native.NativeRecordCount, 0);
    EXPECT_EQ(window.Native.NativeRecord, L"");
    EXPECT_EQ(window.Caption, language ? L"Save" : L"保存预案");
  }
}

TEST_F(PresetsTest, AReplayRunsOnlyCompleteEntriesAndNeverOutlivesTheLoad) {
  struct {
    const char* Name;
    // A null value leaves the store without the key, which is a different case from a key that
    // holds "0" or zeros.
    const wchar_t* Stored;  // null: no key
    std::vector<String> SpliceFrames;
  } cases[] = {
      {"no key", nullptr, {}},
      {"0", L"0", {}},
      {"0,0,0,0,0", L"0,0,0,0,0", {}},
      {"two splices", L"2,1,1,2,2,3,3,1,3,2,5,", {L"->C6,11,22,20,03,BB", L"->C6,31,32,20,03,BB"}},
      {"a count above the entries present", L"5,1,1,2,2,3,3,1,3", {L"->C6,11,22,20,03,BB"}},
      {"a number inside that is no number", L"2,1,1,2,2,3,3,1,x,2,5,", {L"->C6,11,22,20,03,BB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TEventConsole console;
    console.Matrix = Siso();
    TPresetTestWindow window(console);
    if (c.Stored) window.Store.Values[{L"nativeMatrix", L"scene3"}] = c.Stored;
    // The live selection and input differ from every record in the table, so a replay that read
    // them instead of the record would send other frames.
    window.Splice.Grid = {4, 4, 4, 4};
    window.Splice.InputIndex = 6;
    TDialogAnswerScope dialogs;
    // A dialog is expected just when no splice can be replayed. A partly readable record replays
    // its complete entries without a message.
    if (c.SpliceFrames.empty()) dialogs.Expect(dkMessageDlg, mrOk);
    TRecordedPauses pauses;
    LoadPreset(window);
    std::vector<String> frames;
    // Keeps the wall frames other than the recall itself and drops the pauses and the matrix
    // strings. In a splice frame a corner is one byte, column digit before row digit, so 3,1,3,2
    // appears as 31,32.
    for (const String& e : Events())
      if (e.rfind(L"->C6", 0) == 0 && e != L"->C6,11,FF,5A,03,BB") frames.push_back(e);
    EXPECT_EQ(frames, c.SpliceFrames);
    // Element 0 is the 20 ms pause before the frame, so the recall is element 1.
    EXPECT_EQ(Events()[1], L"->C6,11,FF,5A,03,BB") << "the recall frame goes out first in every case";
    ASSERT_EQ(dialogs.Requests().size(), c.SpliceFrames.empty() ? 1u : 0u);
    if (!dialogs.Requests().empty()) {
      EXPECT_EQ(dialogs.Requests()[0].Text, L"无预案记录");
    }
    // Both values are checked even where nothing was replayed: a replay left pending would make
    // the operator's next splice take recorded values.
    EXPECT_FALSE(window.Native.NativeReplaying);
    EXPECT_EQ(window.Native.NativeReplaysPending, 0);
    // The next splice reads the grid's selection and the input list.
    Events().clear();
    // Index 6 must give input 7 and the selection 4,4, the values set before the load, which shows
    // that the load left the window's own choice usable.
    SpliceSelection(window.Splice, window.Native);
    EXPECT_EQ(console.Selection.SelLeft, 4);
    EXPECT_EQ(window.Splice.Input, 7);
  }
}

// A record whose later splice the matrix cannot be sent (an input beyond
// every frame) is refused before the load's first byte: neither the wall's
// recall nor the splices before it go out, in either language.
TEST_F(PresetsTest, AReplayWhoseLaterSpliceIsRefusedSendsNothingOfTheLoad) {
  const struct {
    int Language;
    const wchar_t* Message;
  } cases[] = {{0, L"数值范围：1到65535。"}, {1, L"Value range: 1 to 65535."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    app_test::TTestMainWindow main;  // the console's language
    main.LanguageFlag = c.Language;
    TEventConsole console;
    console.Matrix = Siso();
    TPresetTestWindow window(console);
    window.LanguageFlag = c.Language;
    // The first entry is a valid splice to input 5. The second asks for input 70000, above the
    // limit of 65535, so the whole record has to be checked before the first entry is sent.
    window.Store.Values[{L"nativeMatrix", L"scene3"}] = L"2,1,1,1,1,5,2,2,2,2,70000,";
    TRecordedPauses pauses;
    String refused;
    // If nothing is thrown, the text stays empty and the comparison below fails, so a missing
    // refusal is caught without a separate check.
    try {
      LoadPreset(window);
    } catch (const Exception& e) {
      refused = e.Message();
    }
    EXPECT_EQ(refused, c.Message);
    // Neither the recall frame nor its pause may appear, so the refusal comes before the load
    // begins sending.
    EXPECT_EQ(Events(), std::vector<String>{});
    // The exception leaves LoadPreset early, and the replay state must be clear on that path as
    // well.
    EXPECT_FALSE(window.Native.NativeReplaying);
    EXPECT_EQ(window.Native.NativeReplaysPending, 0);
  }
}

// A record made on a 4 x 4 wall loaded on a 3 x 3 one: the entry on the
// fourth column is skipped, the others replayed in order, and the status
// bar tells how many were skipped in the UI language.
TEST_F(PresetsTest, AReplayOnASmallerWallSkipsTheEntriesOutsideItAndSaysSo) {
  const struct {
    int Language;
    const wchar_t* Status;
  } cases[] = {{0, L"已跳过1项不适合本拼接墙的预案记录"}, {1, L"1 recorded splice(s) that do not fit the wall skipped"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    TEventConsole console;
    console.Matrix = Siso();
    TPresetTestWindow window(console);
    window.LanguageFlag = c.Language;
    window.Splice.Columns = window.Splice.Rows = 3;
    // Three entries: panel 1,1 from input 2, panel 4,4 from input 3, and 2,2 to 3,3 from input 5.
    // The one that doesn't fit stands in the middle, so the test also shows that the entry after
    // it is still replayed.
    window.Store.Values[{L"nativeMatrix", L"scene3"}] = L"3,1,1,1,1,2,4,4,4,4,3,2,2,3,3,5,";
    TRecordedPauses pauses;
    LoadPreset(window);
    std::vector<String> frames;
    for (const String& e : Events())
      if (e.rfind(L"->C6", 0) == 0 && e != L"->C6,11,FF,5A,03,BB") frames.push_back(e);
    EXPECT_EQ(frames, (std::vector<String>{L"->C6,11,11,20,03,BB", L"->C6,22,33,20,03,BB"}));
    // The status gives the number skipped, here 1 of 3.
    EXPECT_EQ(window.Status, c.Status);
    EXPECT_FALSE(window.Native.NativeReplaying);
    EXPECT_EQ(window.Native.NativeReplaysPending, 0);
  }
}

// Told in the console's language: the Chinese text only in the Chinese console.
TEST_F(PresetsTest, NoRecordIsToldInTheEnglishConsolesWords) {
  TTestConsole console;
  console.Matrix = Siso();
  console.LanguageFlag = 1;
  TPresetTestWindow window(console);
  window.LanguageFlag = 1;
  TDialogAnswerScope dialogs;
  // The answer has to be registered before the load, because the dialog is opened inside
  // LoadPreset.
  dialogs.Expect(dkMessageDlg, mrOk);
  link_test::TNoPause quick;
  LoadPreset(window);
  ASSERT_EQ(dialogs.Requests().size(), 1u);
  EXPECT_EQ(dialogs.Requests()[0].Text, L"No preset record");
}

// --- Power -----------------------------------------------------------------------------------

class TPowerTestWindow : public IPowerWindow {
 public:
  TWallSelection GridSelection() override { return Grid; }
  bool DelayedPowerOn() override { return Delayed; }
  String DelaySeconds() override {
    // Counts the reads, so a test can tell that the box is read again for a panel or is not looked
    // at.
    ++SecondsReads;
    return Seconds;
  }
  // The default of two columns by two rows gives four panels, enough to tell row order from column
  // order.
  TWallSelection Grid{1, 1, 2, 2};
  bool Delayed = true;
  String Seconds = L"1";
  int SecondsReads = 0;
};

using PowerTest = link_test::TPeerTest;

TEST_F(PowerTest, DelayedPowerOnGoesPanelByPanelRowsOuterWithThePauseAfterEachTheLastToo) {
  // The column changes fastest: 11, 21, 12, 22. Two seconds become a pause of 2000 ms after each
  // panel, while "0" leaves the pause out altogether and doesn't record one of length 0.
  struct {
    const wchar_t* Seconds;
    std::vector<String> Events;
  } cases[] = {
      {L"2", {L"pause 20", L"->C6,11,11,10,01,BB", L"pause 2000", L"pause 20", L"->C6,21,21,10,01,BB", L"pause 2000",
              L"pause 20", L"->C6,12,12,10,01,BB", L"pause 2000", L"pause 20", L"->C6,22,22,10,01,BB",
              L"pause 2000"}},
      {L"0", {L"pause 20", L"->C6,11,11,10,01,BB", L"pause 20", L"->C6,21,21,10,01,BB", L"pause 20",
              L"->C6,12,12,10,01,BB", L"pause 20", L"->C6,22,22,10,01,BB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(String(c.Seconds)));
    ResetChannels();
    TEventConsole console;
    OpenSerial(console);
    console.Selection = {3, 3, 3, 3};  // the fields of an older mouse-up: not used
    TPowerTestWindow window;
    window.Seconds = c.Seconds;
    {
      TRecordedPauses pauses;
      PowerOn(window);
    }
    EXPECT_EQ(Events(), c.Events);
    EXPECT_EQ(window.SecondsReads, 4) << "read again for every panel";
    std::map<std::string, std::string> expected{
        {"com5", "C6 11 11 10 01 BB C6 21 21 10 01 BB C6 12 12 10 01 BB C6 22 22 10 01 BB"},
        {"com6", ""},
        {"com7", ""},
        {"tcp", ""}};
    EXPECT_EQ(Received("com5", 24), expected);
    OpenCommPorts(false);
  }
}

TEST_F(PowerTest, PowerOnAtOnceAndStandbyGoToTheSelectionFields) {
  TTestConsole console;
  OpenSerial(console);
  // Here the console's selection counts and not the grid, the reverse of the delayed case. Column
  // 2, row 1 to column 3, row 2 becomes the bytes 21 32.
  console.Selection = {2, 1, 3, 2};
  TPowerTestWindow window;
  window.Delayed = false;
  window.Grid = {1, 1, 1, 1};  // moved with the keys since: not used
  link_test::TNoPause quick;
  PowerOn(window);
  // Standby takes no window, so the console's selection is what it works from. Its frame differs
  // from power on in the last byte before BB, 00 instead of 01.
  Standby();
  EXPECT_EQ(window.SecondsReads, 0);
  std::map<std::string, std::string> expected{
      {"com5", "C6 21 32 10 01 BB C6 21 32 10 00 BB"}, {"com6", ""}, {"com7", ""}, {"tcp", ""}};
  EXPECT_EQ(Received("com5", 12), expected);
  OpenCommPorts(false);
}

// The seconds are checked before the first panel's frame: no number, or more
// than a minute a panel (the window waits them out), switches nothing on.
TEST_F(PowerTest, SecondsThatAreNoNumberOrBeyondAMinuteRaiseBeforeTheFirstFrame) {
  TEventConsole console;
  OpenSerial(console);
  TPowerTestWindow window;
  link_test::TNoPause quick;
  // The range is checked on the seconds before they are turned into milliseconds. 4294968 * 1000
  // would pass 2^32 by 704, so in 32 bits it would wrap to a pause of 0.7 seconds.
  const struct {
    const wchar_t *Seconds, *Message;
  } cases[] = {{L"x", L"“x”不是有效的整数值。"},
               {L"61", L"数值范围：0到60。"},
               {L"4294968", L"数值范围：0到60。"},
               {L"-1", L"数值范围：0到60。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Seconds));
    window.Seconds = c.Seconds;
    try {
      PowerOn(window);
      // Reached when PowerOn returns normally; without it a value accepted by mistake would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
  std::map<std::string, std::string> expected{{"com5", ""}, {"com6", ""}, {"com7", ""}, {"tcp", ""}};
  EXPECT_EQ(Received("com5", 1), expected);
  // The upper limit itself is allowed: 60 seconds on a single panel give one frame and a pause of
  // 60000 ms.
  window.Seconds = L"60";
  TRecordedPauses pauses;
  window.Grid = {1, 1, 1, 1};
  PowerOn(window);
  EXPECT_EQ(Events(), (std::vector<String>{L"pause 20", L"->C6,11,11,10,01,BB", L"pause 60000"}));
  OpenCommPorts(false);
}

TEST_F(PowerTest, OneSecondApartOnTheWire) {
  TTestConsole console;
  OpenSerial(console);
  TPowerTestWindow window;
  // Uses the window's defaults, one second and four panels, with real pauses. As the last panel is
  // followed by a pause too, the test takes at least four seconds.
  PowerOn(window);
  Received("com5", 24);
  const std::vector<int64_t> wall = WriteTimes("com5");
  ASSERT_EQ(wall.size(), 24u);
  // Six bytes make a frame, so index 6 * panel is the first byte of a panel's frame. The three
  // gaps between the four panels are measured, each at least 1000000 microseconds.
  for (size_t panel = 1; panel < 4; ++panel)
    EXPECT_GE(wall[6 * panel] - wall[6 * (panel - 1)], 1000000) << "panel " << panel;
  OpenCommPorts(false);
}

TEST(PowerSettingTest, TheDelayedBoxIsStoredAsItChanges) {
  app_test::TMemorySettings store;
  StoreDelayedPowerOn(store, true);
  // The box is kept as the text "1" or "0" and is written on the call itself, with no separate
  // saving step.
  EXPECT_EQ((store.Values[{L"setting", L"KJ"}]), L"1");
  StoreDelayedPowerOn(store, false);
  EXPECT_EQ((store.Values[{L"setting", L"KJ"}]), L"0");
}

// --- Mini panel --------------------------------------------------------------------------------

// What the modal loop saw while the panel was open, and the clicks it was
// given, one per timer tick (the loop runs inside ShowModal).
struct TMiniPanelRun {
  app_test::TTestMainWindow* Main = nullptr;
  std::vector<std::function<void(TForm10*)>> Steps;
  // The step to run at the next tick. It also marks the first tick, at which the window states are
  // sampled.
  size_t Next = 0;
  bool MainHiddenWhileOpen = false;
  bool Topmost = false;
};
// A timer procedure receives no pointer of the caller's, so the running test is passed to it
// through this global. It is null outside Run.
TMiniPanelRun* GRun = nullptr;

void CALLBACK MiniPanelTick(HWND, UINT, UINT_PTR, DWORD) {
  TForm10* form = ConsoleForm<TForm10>();
  // Ticks that come before the panel is visible, or after the last step, do nothing, so the steps
  // don't depend on how long the panel takes to open.
  if (!GRun || !form || !form->Visible() || GRun->Next >= GRun->Steps.size()) return;
  // Sampled before the first step runs, because a step may close the panel and bring the main
  // window back.
  if (GRun->Next == 0) {
    GRun->MainHiddenWhileOpen = !GRun->Main->HostVisible();
    GRun->Topmost = (GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  }
  // Next is raised before the step is called, so a tick served from inside a step would go on to
  // the following step and not repeat this one.
  GRun->Steps[GRun->Next++](form);
}

// Posted and not sent: the step returns first and the modal loop then delivers the click, so the
// panel isn't closed from within the timer procedure.
void Click(TButton* button) { PostMessageW(button->Handle(), BM_CLICK, 0, 0); }

class MiniPanelTest : public link_test::TPeerTest {
 protected:
  void SetUp() override {
    TPeerTest::SetUp();
    // The main window is created before the panel and outlives it; TearDown frees the panel first.
    Main = std::make_unique<app_test::TTestMainWindow>();
    Form = TCustomForm::Create<TForm10>(nullptr);
    std::vector<String> names;
    for (int n = 1; n <= 16; ++n) names.push_back(L"场景" + IntToStr(n));
    Main->SetPresets(names, 2);
    Main->ShowHost();
  }
  void TearDown() override {
    Form->Free();
    Main.reset();
  }
  // Shows the panel modally as the main window's button does, with the steps
  // taken from inside its loop.
  TMiniPanelRun Run(std::vector<std::function<void(TForm10*)>> steps) {
    TMiniPanelRun run;
    run.Main = Main.get();
    run.Steps = std::move(steps);
    GRun = &run;
    // With no window given, SetTimer makes a new id, which is needed to stop the timer. The ticks
    // are delivered by the message loop that runs inside ShowMiniPanel.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &MiniPanelTick);
    // Blocks until the panel closes, so the last step of a run has to close it or the test hangs.
    ShowMiniPanel();
    KillTimer(nullptr, timer);
    // The run is a local object, so the global must be cleared before it goes out of scope.
    GRun = nullptr;
    return run;
  }
  std::unique_ptr<app_test::TTestMainWindow> Main;
  TForm10* Form = nullptr;
};

TEST_F(MiniPanelTest, LoadRecallsTheChosenPresetOnTheWholeWallAndReturnShowsTheMainWindow) {
  OpenSerial(*Main);
  std::vector<String> items;
  // The steps capture local variables by reference. That holds because Run returns after the panel
  // has closed, while those variables still exist.
  TMiniPanelRun run = Run({
      [&](TForm10* f) {
        for (int i = 0; i < f->ComboBox3->Items()->Count(); ++i) items.push_back(f->ComboBox3->Items()->Strings(i));
        // The panel takes over the preset chosen in the main window, index 2 from SetUp, so the
        // first click loads preset 3.
        EXPECT_EQ(f->ComboBox3->ItemIndex(), 2);
        Click(f->Button1);
      },
      [&](TForm10* f) {
        // With nothing chosen the index is -1, and the number sent is the index plus 1, hence the
        // 00 in the second frame.
        f->ComboBox3->SetItemIndex(-1);
        Click(f->Button1);
      },
      [&](TForm10* f) { Click(f->Button2); },
  });
  EXPECT_EQ(items.size(), 16u);
  EXPECT_EQ(items[15], L"场景16");
  EXPECT_TRUE(run.MainHiddenWhileOpen);
  EXPECT_TRUE(run.Topmost);
  EXPECT_FALSE(Form->Visible());
  EXPECT_TRUE(Main->BackFromMiniPanel);
  // Counted as well as flagged, so a return that is reported twice by one closing would fail.
  EXPECT_EQ(Main->Returns, 1);
  EXPECT_TRUE(Main->HostVisible());
  EXPECT_EQ(Form->Button1->Caption(), L"场景调取");
  // The corner bytes 11 FF address the whole wall, as in the recall frame of LoadPreset, but the
  // command byte here is A1 and not 5A.
  std::map<std::string, std::string> expected{
      {"com5", "C6 11 FF A1 03 BB C6 11 FF A1 00 BB"}, {"com6", ""}, {"com7", ""}, {"tcp", ""}};
  EXPECT_EQ(Received("com5", 12), expected) << "no selection sends preset 0";
  OpenCommPorts(false);
}

TEST_F(MiniPanelTest, TheCloseBoxActsAsReturnAndEnglishTextsAreSet) {
  Main->LanguageFlag = 1;
  // Posts the command that the window's close box produces. It is the sole step, so the closing
  // itself has to show the main window again.
  TMiniPanelRun run = Run({[](TForm10* f) { PostMessageW(f->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }});
  EXPECT_TRUE(run.MainHiddenWhileOpen);
  EXPECT_FALSE(Form->Visible());
  EXPECT_TRUE(Main->BackFromMiniPanel);
  EXPECT_EQ(Main->Returns, 1);
  EXPECT_TRUE(Main->HostVisible());
  EXPECT_EQ(Form->Button1->Caption(), L"Load");
  EXPECT_EQ(Form->Button2->Caption(), L"Return");
  EXPECT_EQ(Form->Caption(), L"");
}

}  // namespace
