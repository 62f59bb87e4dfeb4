// The main window's clock and schedules with the clock set through the
// runtime's replaceable time of day (D-100) and every tick fired by the test
// (D-61): the browses and the timed power on the wire (the wall on COM5, the
// video matrix on COM6, the RGB/VGA matrix on COM7) with the pauses recorded
// in the order of the frames' debug echo; the scene switch and the slot
// boxes against a recording preset list; the status clock on a real status
// bar; a tick that comes while its own message box is open (D-95).
#include <windows.h>

#include <gtest/gtest.h>

#include "DialogService.h"
#include "FixedClock.h"
#include "RecordedEvents.h"
#include "ScheduleTestWindow.h"
#include "SysUtils.h"
#include "link/PeerTest.h"
#include "link/encoders_test.h"

using app_test::TScheduleTestWindow;

namespace {

using app_test::Clock;
using app_test::TSetClock;
using app_test::Events;

// Sent frames and pauses land in one shared event list in the order they happen. Take empties that
// list as it returns it, so each tick can be compared on its own; events left untaken would show
// up in the next tick's comparison.
class TEventWindow : public app_test::TEventConsoleOf<TScheduleTestWindow> {
 public:
  // What the ticks so far sent, and none of it again.
  std::vector<String> Take() { return std::exchange(Events(), {}); }
};

// The set clock and the recorded pauses are members, so they are in place before a test's body
// creates its window and last until the body has ended.
class SchedulesTest : public link_test::TPeerTest {
 protected:
  TSetClock clock;
  app_test::TRecordedPauses pauses;
};

String Stored(TScheduleTestWindow& w, const String& section, const String& key) {
  return w.Store.ReadString(section, key, L"<none>");
}

// Builds the events of one signal browse step: a switch for each output, each followed by the
// pause, the last one too. Switched(2, {1, 2}) gives "2V1.", "pause 7", "2V2.", "pause 7". The 7
// is the Interval text the calling test sets, so the two must change together.
std::vector<String> Switched(int input, std::initializer_list<int> outputs) {
  std::vector<String> lines;
  for (int o : outputs) {
    lines.push_back(IntToStr(input) + L"V" + IntToStr(o) + L".");
    lines.push_back(L"pause 7");
  }
  return lines;
}

TEST_F(SchedulesTest, SignalBrowseStepsEveryIntervalWrapsWithoutSwitchingAndStartsAgainNextTick) {
  TEventWindow w;
  OpenSerial(w);
  w.Matrix = encoders_test::Vga(0);  // CREATEK: "<input>V<output>."
  w.Matrix.Linkage = true;
  w.Interval = L"7";
  w.Fields[TBrowseField::InputStart] = L"1";
  w.Fields[TBrowseField::InputEnd] = L"3";
  w.Fields[TBrowseField::OutputStart] = L"1";
  w.Fields[TBrowseField::OutputEnd] = L"2";
  w.Fields[TBrowseField::InputInterval] = L"2";
  clock.Set(10, 0);
  w.Press(TBrowseKind::Signal);
  EXPECT_EQ(w.Buttons[TBrowseKind::Signal], L"关闭浏览");
  // With an interval of 2 the even ticks are due: inputs 1, 2 and 3 go out at ticks 2, 4 and 6. At
  // tick 8 the input has passed the end field 3, so that tick just returns to the start. Input 1
  // then goes out at tick 9, without waiting another two ticks.
  const std::vector<std::vector<String>> perTick = {
      {}, Switched(1, {1, 2}), {}, Switched(2, {1, 2}), {}, Switched(3, {1, 2}), {}, {}, Switched(1, {1, 2}), {}};
  for (size_t t = 0; t < perTick.size(); ++t) {
    SCOPED_TRACE("tick " + std::to_string(t + 1));
    w.Tick();
    EXPECT_EQ(w.Take(), perTick[t]);
  }
  std::map<std::string, std::string> expected{
      {"com5", ""}, {"com6", ""}, {"com7", HexOf("1V1.1V2.2V1.2V2.3V1.3V2.1V1.1V2.")}, {"tcp", ""}};
  // Eight switches of four characters make the 32 bytes: two outputs for each of the inputs 1, 2,
  // 3 and again 1. The comparison covers the other channels too, so a frame sent to the wall or
  // the video matrix would fail it.
  EXPECT_EQ(Received("com7", 32), expected);

  // Stopped, the ticks send nothing; the fields were stored at each press.
  w.Press(TBrowseKind::Signal);
  EXPECT_EQ(w.Buttons[TBrowseKind::Signal], L"信号浏览");
  // Four ticks span two full intervals of 2, so a browse still running would have come due within
  // them.
  for (int t = 0; t < 4; ++t) w.Tick();
  EXPECT_EQ(w.Take(), std::vector<String>{});
  // The five "Matrix" keys appear twice because the press that stops the browse stores the fields
  // just as the starting press does.
  EXPECT_EQ(w.Store.Written, (std::vector<String>{L"Matrix 1", L"Matrix 2", L"Matrix 3", L"Matrix 4", L"Matrix 5",
                                                  L"Matrix 1", L"Matrix 2", L"Matrix 3", L"Matrix 4", L"Matrix 5"}));
  EXPECT_EQ(Stored(w, L"scene", L"Matrix 4"), L"1");
  EXPECT_EQ(Stored(w, L"scene", L"Matrix 2"), L"2");
  OpenCommPorts(false);
}

TEST_F(SchedulesTest, SignalBrowseWhoseFirstInputIsPastTheLastNeverSwitches) {
  TEventWindow w;
  OpenSerial(w);
  w.Matrix = encoders_test::Vga(0);
  w.Matrix.Linkage = true;
  // The button's caption carries the language: started from "Signal View" it must turn to "Stop",
  // though nothing else in the window is switched to English.
  w.Buttons[TBrowseKind::Signal] = L"Signal View";
  w.Fields[TBrowseField::InputStart] = L"5";
  w.Fields[TBrowseField::InputEnd] = L"1";
  w.Fields[TBrowseField::InputInterval] = L"1";
  w.Press(TBrowseKind::Signal);
  EXPECT_EQ(w.Buttons[TBrowseKind::Signal], L"Stop");
  // With an interval of 1 every tick is due. Input 5 is already past the end field 1, so the
  // browse goes back to the start field, which is 5 again, and never reaches an input it may
  // switch. That is why BrowseInput still reads 5 after twelve ticks.
  for (int t = 0; t < 12; ++t) w.Tick();
  EXPECT_EQ(w.Take(), std::vector<String>{});
  EXPECT_EQ(w.Schedules.BrowseInput, 5);
  std::map<std::string, std::string> nothing{{"com5", ""}, {"com6", ""}, {"com7", ""}, {"tcp", ""}};
  EXPECT_EQ(Received("com7", 1), nothing);
  OpenCommPorts(false);
}

TEST_F(SchedulesTest, PresetBrowseRecallsOnTheWallAndBothMatricesAndLeavesThePresetListAlone) {
  TEventWindow w;
  OpenSerial(w);
  w.Matrix = encoders_test::Vga(8);  // VMW-JCVGA: "01PL<n>!"
  w.Matrix.VideoBrandIndex = 13;     // VMW-JCAV: "00PL<n>!"
  w.Matrix.VideoBrandText = encoders_test::VideoBrands[13];
  w.Matrix.Linkage = true;
  w.Response = L"30";
  w.Interval = L"7";
  // A list position outside the browsed range 1 to 2, so that any selection made by the browse
  // would show as a change from 6.
  w.PresetIndex = 6;
  w.Fields[TBrowseField::PresetStart] = L"1";
  w.Fields[TBrowseField::PresetEnd] = L"2";
  w.Fields[TBrowseField::PresetInterval] = L"2";
  w.Press(TBrowseKind::Preset);
  EXPECT_EQ(w.Buttons[TBrowseKind::Preset], L"关闭浏览");
  // Events of one recall in their required order: a pause of 20 that comes from neither field, the
  // wall's frame, the Response pause of 30, the video matrix, the Interval pause of 7, then the
  // RGB/VGA matrix. The preset number is the fifth byte of the wall's frame, so recall(2) expects
  // "->C6,11,FF,5A,02,BB".
  auto recall = [](int p) {
    const String n = IntToStr(p);
    return std::vector<String>{L"pause 20", L"->C6,11,FF,5A,0" + n + L",BB", L"pause 30", L"00PL" + n + L"!",
                               L"pause 7",  L"01PL" + n + L"!"};
  };
  // Every second tick recalls. Unlike the signal browse, the wrap costs no tick: after preset 2 at
  // tick 4, tick 6 already recalls preset 1 again.
  const std::vector<std::vector<String>> perTick = {{}, recall(1), {}, recall(2), {}, recall(1), {}, recall(2)};
  for (size_t t = 0; t < perTick.size(); ++t) {
    SCOPED_TRACE("tick " + std::to_string(t + 1));
    w.Tick();
    EXPECT_EQ(w.Take(), perTick[t]);
  }
  EXPECT_EQ(w.PresetIndex, 6);
  EXPECT_TRUE(w.Presets.empty()) << "the preset list is never touched";
  std::map<std::string, std::string> expected{
      {"com5", "C6 11 FF 5A 01 BB C6 11 FF 5A 02 BB C6 11 FF 5A 01 BB C6 11 FF 5A 02 BB"},
      {"com6", HexOf("00PL1!00PL2!00PL1!00PL2!")},
      {"com7", HexOf("01PL1!01PL2!01PL1!01PL2!")},
      {"tcp", ""}};
  // Waits on COM7 because its frame is the last of each recall. Four frames of six characters make
  // 24 bytes, and the wall's four six-byte frames come to 24 as well.
  EXPECT_EQ(Received("com7", 24), expected);
  w.Press(TBrowseKind::Preset);
  EXPECT_EQ(w.Buttons[TBrowseKind::Preset], L"预案浏览");
  EXPECT_EQ(w.Store.Written, (std::vector<String>{L"scene A", L"scene B", L"Time C", L"scene A", L"scene B", L"Time C"}));
  OpenCommPorts(false);
}

// Each case runs its ticks on a window of its own and then checks the wall's bytes, the timer's
// interval, whether the timer still runs and the stored flag. A tick that finds nothing to do sets
// the interval to 3000 ms, short enough to meet every minute. A tick that switches sets 61000 ms:
// fired at 7:30:00 it comes next at 7:31:01, so the same minute cannot switch twice. Mode 0 ends
// after its first event, while modes 1 and 2 keep the timer running.
TEST_F(SchedulesTest, TimedPowerSwitchesTheWholeWallAtItsMinutesAndAOnceScheduleEndsItself) {
  struct {
    const char* Name;
    TTimedPower Power;
    std::vector<std::pair<int, int>> Ticks;  // hour, minute
    std::string Com5;
    unsigned Interval;
    bool Enabled;
    const wchar_t* Flag;  // [timesetting] "flag" afterwards, "" untouched
  } cases[] = {
      {"daily, before the minute", {7, 30, 22, 0, true, 1}, {{7, 29}}, "", 3000, true, L""},
      {"daily, on", {7, 30, 22, 0, true, 1}, {{7, 30}}, "C6 11 FF 10 01 BB", 61000, true, L""},
      {"daily, on then off", {7, 30, 22, 0, true, 1}, {{7, 30}, {12, 0}, {22, 0}},
       "C6 11 FF 10 01 BB C6 11 FF 10 00 BB", 61000, true, L""},
      {"on and off in one minute, on first", {12, 0, 12, 0, true, 2}, {{12, 0}},
       "C6 11 FF 10 01 BB C6 11 FF 10 00 BB", 61000, true, L""},
      {"once: the first event ends it", {7, 30, 22, 0, true, 0}, {{7, 30}}, "C6 11 FF 10 01 BB", 61000, false, L"0"},
      {"switched off: the timer stops", {7, 30, 22, 0, false, 1}, {{7, 30}}, "", 3000, false, L""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetChannels();
    TEventWindow w;
    OpenSerial(w);
    w.Schedules.Power = c.Power;
    w.TimingSet->SetEnabled(true);
    // Starting from the long interval shows that a 3000 afterwards was set by the tick itself and
    // was not simply left from before.
    w.TimingSet->SetInterval(61000);
    for (auto [h, m] : c.Ticks) {
      // Second 30 shows that hour and minute decide the match; a tick need not fall on the full
      // minute.
      clock.Set(h, m, 30);
      w.Schedules.tmrTimingSetTimer(w.TimingSet);
    }
    std::map<std::string, std::string> expected{{"com5", c.Com5}, {"com6", ""}, {"com7", ""}, {"tcp", ""}};
    // The expected text has two digits per byte and a space between bytes, so (length + 1) / 3 is
    // the byte count: 17 characters are 6 bytes and 35 are 12. An empty expectation asks for one
    // byte, so that a stray frame would be seen.
    EXPECT_EQ(Received("com5", c.Com5.empty() ? 1 : (c.Com5.size() + 1) / 3), expected);
    EXPECT_EQ(w.TimingSet->Interval(), c.Interval);
    EXPECT_EQ(w.TimingSet->Enabled(), c.Enabled);
    EXPECT_EQ(w.Store.ReadString(L"timesetting", L"flag", L""), c.Flag);
    OpenCommPorts(false);
  }
}

TEST_F(SchedulesTest, TimedPowerReadsItsFieldsAtCreationAndArmsWhenTheFlagIsSet) {
  TScheduleTestWindow w;
  // The off minute "x" is no number and reads as 0, so the schedule still loads and arms, with its
  // off time at 22:00.
  w.Store.Values = {{{L"timesetting", L"ohour"}, L"7"}, {{L"timesetting", L"omin"}, L"30"},
                    {{L"timesetting", L"chour"}, L"22"}, {{L"timesetting", L"cmin"}, L"x"},
                    {{L"timesetting", L"mode"}, L"0"}, {{L"timesetting", L"flag"}, L"1"}};
  w.Schedules.LoadTimedPower(w.Store);
  const TTimedPower& p = w.Schedules.Power;
  EXPECT_EQ((std::vector<int>{p.PowerOnHour, p.PowerOnMinute, p.PowerOffHour, p.PowerOffMinute, p.TimedPowerMode}),
            (std::vector<int>{7, 30, 22, 0, 0}));
  EXPECT_TRUE(p.TimedPowerOn);
  EXPECT_TRUE(w.TimingSet->Enabled());
  // Loading again with the flag at 0 must also stop a timer that an earlier load started, not just
  // leave a new one unarmed.
  w.Store.Values[{L"timesetting", L"flag"}] = L"0";
  w.Schedules.LoadTimedPower(w.Store);
  EXPECT_FALSE(w.TimingSet->Enabled());
}

// --- Scene switch ------------------------------------------------------------------------------

void FillSlot(TScheduleTestWindow& w, int slot, const String& preset, const String& hour, const String& minute) {
  // Fills the three boxes of a slot and nothing more. Storing the values and arming the timer
  // belong to the click on the slot's box, so a test calls this before ClickSlot.
  w.Slots[{slot, TSlotField::Preset}] = preset;
  w.Slots[{slot, TSlotField::Hour}] = hour;
  w.Slots[{slot, TSlotField::Minute}] = minute;
}

TEST_F(SchedulesTest, SlotsOfTheSameMinuteLoadInSlotOrderAndTheOperatorsPresetComesBack) {
  TScheduleTestWindow w;
  FillSlot(w, 2, L"3", L"8", L"15");
  FillSlot(w, 5, L"7", L"8", L"15");
  FillSlot(w, 6, L"9", L"8", L"16");
  // Ticked out of order on purpose: the loads further down must follow the slot numbers, 2 before
  // 5, and not the order in which the operator ticked them.
  for (int slot : {5, 2, 6}) w.ClickSlot(slot, true);
  EXPECT_TRUE(w.SceneSwitch->Enabled());
  EXPECT_EQ(Stored(w, L"SceneSwitch", L"switch5"), L"1");
  EXPECT_EQ(Stored(w, L"SceneSwitch", L"v5"), L"7");
  EXPECT_EQ(Stored(w, L"SceneSwitch", L"h2"), L"8");
  EXPECT_EQ(Stored(w, L"SceneSwitch", L"m6"), L"16");
  w.PresetIndex = 9;

  // One second before the slots' minute nothing loads, and the timer keeps its 3-second step so
  // that it cannot pass over 8:15.
  clock.Set(8, 14, 59);
  w.Schedules.tmrSceneSwitchTimer(w.SceneSwitch);
  EXPECT_TRUE(w.Presets.empty());
  EXPECT_EQ(w.SceneSwitch->Interval(), 3000u);

  clock.Set(8, 15, 2);
  w.Schedules.tmrSceneSwitchTimer(w.SceneSwitch);
  // The operator's preset 9 is selected again after each load, not once at the end, so the list is
  // right between two slots as well. Slot 6, set for 8:16, adds no "load 9".
  EXPECT_EQ(w.Presets, (std::vector<String>{L"load 3", L"select 9", L"load 7", L"select 9"}));
  EXPECT_EQ(w.PresetIndex, 9);
  // A full minute's rest after a load: from 8:15:02 the next tick falls at 8:16:02, past the
  // slots' minute but still in time for slot 6.
  EXPECT_EQ(w.SceneSwitch->Interval(), 60000u);

  // An unticked slot does not load, even at its minute.
  w.Presets.clear();
  w.ClickSlot(2, false);
  // The clock still says 8:15 and slot 5 loads a second time. The handler does not remember a
  // minute it has served, so it is the 60000 ms interval alone that keeps a slot from loading
  // twice.
  w.Schedules.tmrSceneSwitchTimer(w.SceneSwitch);
  EXPECT_EQ(w.Presets, (std::vector<String>{L"load 7", L"select 9"}));
}

TEST_F(SchedulesTest, ClearingASlotKeepsTheTimerWhileAnotherIsTickedAndStopsItWithTheLast) {
  TScheduleTestWindow w;
  FillSlot(w, 4, L"1", L"6", L"0");
  FillSlot(w, 5, L"2", L"6", L"30");
  w.ClickSlot(4, true);
  w.ClickSlot(5, true);
  // Slot 5 is still ticked, so the timer must go on. Stopping it at any cleared box would silently
  // end the remaining slots.
  w.ClickSlot(4, false);
  EXPECT_TRUE(w.SceneSwitch->Enabled());
  EXPECT_EQ(Stored(w, L"SceneSwitch", L"switch4"), L"0");
  EXPECT_EQ(Stored(w, L"SceneSwitch", L"switch5"), L"1");
  w.ClickSlot(5, false);
  EXPECT_FALSE(w.SceneSwitch->Enabled());
}

TEST_F(SchedulesTest, ASlotWithAnEmptyFieldIsUntickedAgainWithASettingError) {
  // A new window for each round leaves one of the three fields empty at a time, so each field is
  // shown to be required by itself.
  for (TSlotField empty : {TSlotField::Preset, TSlotField::Hour, TSlotField::Minute}) {
    SCOPED_TRACE(int(empty));
    TScheduleTestWindow w;
    FillSlot(w, 4, L"1", L"6", L"0");
    w.Slots[{4, empty}] = L"";
    // The answer has to be registered before the click, because the message box is asked for and
    // answered inside ClickSlot.
    TDialogAnswerScope answers;
    answers.Expect(dkMessageDlg, mrOk);
    w.ClickSlot(4, true);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].Text, L"设置错误");
    EXPECT_FALSE(w.SlotBoxes[4]);
    // The refusal stores the box as "0", so the slot does not come back ticked at the next start,
    // while the slot's values are not written at all.
    EXPECT_EQ(Stored(w, L"SceneSwitch", L"switch4"), L"0");
    EXPECT_EQ(Stored(w, L"SceneSwitch", L"v4"), L"<none>");
    EXPECT_FALSE(w.SceneSwitch->Enabled());
  }
}

TEST_F(SchedulesTest, TheLoadingBlockFillsTheFieldsAndAStoredTickedSlotArmsTheSceneSwitch) {
  TScheduleTestWindow w;
  w.Store.Values = {{{L"SceneSwitch", L"switch3"}, L"1"}, {{L"SceneSwitch", L"v3"}, L"2"},
                    {{L"SceneSwitch", L"h3"}, L"6"},      {{L"SceneSwitch", L"m3"}, L"5"},
                    {{L"scene", L"Matrix 4"}, L"3"},      {{L"scene", L"Time C"}, L"20"},
                    {{L"setting", L"jzll"}, L"1"}};
  // Empties the browse fields first, so that each text checked below was put there by
  // LoadSettings.
  w.Fields.clear();
  w.Schedules.LoadSettings(w.Store);
  EXPECT_TRUE(w.SlotBoxes[3]);
  EXPECT_TRUE(w.SceneSwitch->Enabled());
  // The slot records count from 0 and the boxes and keys from 1, so slot 3 with its keys "v3",
  // "h3" and "m3" is record 2.
  EXPECT_EQ(w.Schedules.SceneSwitchSlots[2].Preset, 2);
  EXPECT_EQ(w.Schedules.SceneSwitchSlots[2].Hour, 6);
  EXPECT_EQ(w.Schedules.SceneSwitchSlots[2].Minute, 5);
  EXPECT_EQ(w.SlotField(7, TSlotField::Hour), L"0");
  // Stored values, else the table's defaults.
  EXPECT_EQ(w.Fields[TBrowseField::InputStart], L"3");
  // Defaults arrive as the text they are written in, with the leading zero: "01" where nothing is
  // stored, but a plain "3" where the store holds "3".
  EXPECT_EQ(w.Fields[TBrowseField::InputEnd], L"01");
  EXPECT_EQ(w.Fields[TBrowseField::OutputEnd], L"02");
  EXPECT_EQ(w.Fields[TBrowseField::PresetInterval], L"20");
  EXPECT_EQ(w.Fields[TBrowseField::PresetEnd], L"05");
  // The page boxes show their pages; an unticked one runs nothing.
  EXPECT_TRUE(w.PageTabs[TBrowseKind::Signal]);
  // Asked with count because reading the entry by [] would create it. The preset page's key "yall"
  // is absent from the store, so loading never touched that tab.
  EXPECT_EQ(w.PageTabs.count(TBrowseKind::Preset), 0u);
  w.SetBrowsePageBox(TBrowseKind::Preset, true);
  w.SetBrowsePageBox(TBrowseKind::Signal, false);
  EXPECT_TRUE(w.PageTabs[TBrowseKind::Preset]);
  EXPECT_FALSE(w.PageTabs[TBrowseKind::Signal]);
  EXPECT_EQ(Stored(w, L"setting", L"yall"), L"1");
  EXPECT_EQ(Stored(w, L"setting", L"jzll"), L"0");
  // The show's reset takes the start fields.
  w.Schedules.BrowseInputTicks = 4;
  // Takes input 3 from the loaded field and preset 1 from the default "01", and clears the tick
  // count. A count left at 4 would shorten the wait before the first switch.
  w.Schedules.ResetBrowse();
  EXPECT_EQ(w.Schedules.BrowseInput, 3);
  EXPECT_EQ(w.Schedules.BrowsePreset, 1);
  EXPECT_EQ(w.Schedules.BrowseInputTicks, 0);
}

// --- Conversion errors and nested ticks (D-95) ---------------------------------------------------

// A value a running browse cannot use (a field changed since it started)
// would be refused again every second: the browse stops with one message,
// its button idle again, and the tick that the box's own loop runs asks
// nothing (D-95). The other browse is left running.
TEST_F(SchedulesTest, ABadBrowseFieldStopsThatBrowseWithOneMessage) {
  // Each change is made while the browse runs, because Press checks the fields and would refuse a
  // text such as "x" at the start. The first two cases fail on a field's value, the third on the
  // preset the browse has reached.
  const struct {
    const char* Name;
    TBrowseKind Kind;
    void (*Change)(TScheduleTestWindow& w);  // while the browse runs
    const wchar_t* Message;
    const wchar_t* Idle;
  } cases[] = {
      {"signal interval no number", TBrowseKind::Signal,
       [](TScheduleTestWindow& w) { w.Fields[TBrowseField::InputInterval] = L"x"; }, L"“x”不是有效的整数值。",
       L"信号浏览"},
      {"signal output beyond the frames", TBrowseKind::Signal,
       [](TScheduleTestWindow& w) { w.Fields[TBrowseField::OutputEnd] = L"99999"; }, L"数值范围：1到65535。",
       L"信号浏览"},
      {"preset beyond the wall's", TBrowseKind::Preset,
       [](TScheduleTestWindow& w) {
         // The end field is raised along with the position, since with the end at 16 a browse
         // standing at 17 would wrap to the start instead of reaching the refusal.
         w.Fields[TBrowseField::PresetEnd] = L"20";
         w.Schedules.BrowsePreset = 17;  // the browse has come that far
       },
       L"数值范围：1到16。", L"预案浏览"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScheduleTestWindow w;
    // Intervals of 1 make both browses due at every tick, so the first tick after the change meets
    // the bad value.
    w.Fields = {{TBrowseField::InputStart, L"1"},     {TBrowseField::InputEnd, L"3"},
                {TBrowseField::OutputStart, L"1"},    {TBrowseField::OutputEnd, L"1"},
                {TBrowseField::InputInterval, L"1"},  {TBrowseField::PresetStart, L"1"},
                {TBrowseField::PresetEnd, L"16"},     {TBrowseField::PresetInterval, L"1"}};
    w.Response = w.Interval = L"0";
    const TBrowseKind other = c.Kind == TBrowseKind::Signal ? TBrowseKind::Preset : TBrowseKind::Signal;
    w.Press(c.Kind);
    w.Press(other);
    c.Change(w);
    TDialogAnswerScope answers;
    int nested = 0;
    // The answer runs a whole tick while the box is still open. The browse must therefore be
    // stopped before the message is shown: stopped afterwards, this inner tick would meet the same
    // value and ask again.
    answers.Expect(dkMessageBox, [&](TDialogRequest&) {
      w.Tick();  // the platform's message loop runs the timer's next tick here
      ++nested;
      return IDOK;
    });
    // Four due ticks would bring four messages if the browse went on. One request and one nested
    // tick show that it ended at the first.
    for (int t = 0; t < 4; ++t) w.Tick();
    EXPECT_EQ(nested, 1);
    ASSERT_EQ(answers.Requests().size(), 1u) << "one message, not one a second";
    EXPECT_EQ(answers.Requests()[0].Text, c.Message);
    EXPECT_EQ(w.Buttons[c.Kind], c.Idle) << "the browse goes on";
    EXPECT_TRUE(BrowseRunning(other, w.Buttons[other])) << "the other browse was stopped too";
    EXPECT_FALSE(w.ClockPanelText().empty()) << "the clock kept going";
  }
}

// A browse starts only on typed decimal numbers: nothing changes and
// nothing is stored for a field that is none. A start field stored so by a
// stopped browse starts from its default at the main window's show.
TEST_F(SchedulesTest, ABrowseStartsOnlyOnTypedNumbersAndAStartFieldThatIsNoneShowsFromItsDefault) {
  TScheduleTestWindow w;
  // "$2" is hexadecimal to the runtime's own conversion and would pass as 2, so its refusal shows
  // that a start asks for plain decimal digits.
  w.Fields = {{TBrowseField::InputStart, L"1"},  {TBrowseField::InputEnd, L"3"},
              {TBrowseField::OutputStart, L"1"}, {TBrowseField::OutputEnd, L"1"},
              {TBrowseField::InputInterval, L"$2"}};
  try {
    w.Press(TBrowseKind::Signal);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), L"“$2”不是有效的整数值。");
  }
  EXPECT_EQ(w.Buttons[TBrowseKind::Signal], L"信号浏览") << "not started";
  // All fields are checked before the first is written: although the four others are valid, none
  // of them has reached the store.
  EXPECT_TRUE(w.Store.Written.empty());
  w.Fields[TBrowseField::InputStart] = L"abc";
  w.Fields[TBrowseField::PresetStart] = L"";
  // A value that is neither the default nor in any field, so the 5 below must come from the reset.
  w.Schedules.BrowseInput = 9;
  w.Schedules.ResetBrowse();
  EXPECT_EQ(w.Schedules.BrowseInput, 5) << "\"Matrix 4\" defaults to 05";
  EXPECT_EQ(w.Schedules.BrowsePreset, 1) << "\"scene A\" defaults to 01";
}

// A negative pause is no pause, as splices and presets take it, not some 49
// days of a frozen window.
TEST_F(SchedulesTest, NegativeBrowsePausesAreSkipped) {
  TEventWindow w;
  OpenSerial(w);
  w.Matrix = encoders_test::Vga(8);
  w.Matrix.VideoBrandIndex = 13;
  w.Matrix.VideoBrandText = encoders_test::VideoBrands[13];
  w.Matrix.Linkage = true;
  // Both pauses are below zero, and their events must be missing altogether. The pause of 20
  // before the wall's frame comes from neither field and stays.
  w.Response = L"-30";
  w.Interval = L"-1";
  w.Fields[TBrowseField::PresetStart] = L"1";
  w.Fields[TBrowseField::PresetEnd] = L"1";
  w.Fields[TBrowseField::PresetInterval] = L"1";
  w.Press(TBrowseKind::Preset);
  w.Tick();
  EXPECT_EQ(w.Take(), (std::vector<String>{L"pause 20", L"->C6,11,FF,5A,01,BB", L"00PL1!", L"01PL1!"}));
  // Stops the preset browse before the signal browse starts. Left running, it would recall at the
  // next tick and bring its own "pause 20" into the events searched below.
  w.Press(TBrowseKind::Preset);
  w.Fields[TBrowseField::InputStart] = L"2";
  w.Fields[TBrowseField::InputEnd] = L"2";
  w.Fields[TBrowseField::OutputStart] = L"1";
  w.Fields[TBrowseField::OutputEnd] = L"2";
  w.Fields[TBrowseField::InputInterval] = L"1";
  w.Press(TBrowseKind::Signal);
  w.Tick();
  // A signal step normally adds a pause after each output, as Switched lists them, so with
  // Interval at -1 no event may contain the word.
  for (const String& e : w.Take()) EXPECT_EQ(e.find(L"pause"), String::npos) << UTF8Encode(e);
  OpenCommPorts(false);
}

// A slot the operator ticks takes decimal digits only; one ticked from
// cfg.ini keeps the runtime's reading, and a stored value that is no number
// reads as its default "0", so the slot still loads.
TEST_F(SchedulesTest, ATypedSlotValueThatIsNoDecimalNumberIsRefusedAndAStoredOneReadsAsItsDefault) {
  // The same refusal in both languages: "$c", which the runtime would read as 12, and "7x", which
  // is no number in any reading. Neither leaves a value in the store.
  const struct {
    const wchar_t* Preset;
    int Language;
    const wchar_t* Message;
  } typed[] = {{L"$c", 0, L"设置错误"}, {L"7x", 1, L"Setting error"}};
  for (const auto& c : typed) {
    TScheduleTestWindow w;
    w.LanguageFlag = c.Language;
    FillSlot(w, 2, c.Preset, L"6", L"0");
    TDialogAnswerScope answers;
    answers.Expect(dkMessageDlg, mrOk);
    w.ClickSlot(2, true);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].Text, c.Message);
    EXPECT_FALSE(w.SlotBoxes[2]);
    EXPECT_EQ(Stored(w, L"SceneSwitch", L"v2"), L"<none>");
  }
  TScheduleTestWindow w;
  // The text refused above when typed is accepted here from the store: "$c" is hexadecimal for 12.
  // The hour "xx" becomes 0 and the minute stays 30, so the slot is armed for 0:30 with preset 12.
  w.Store.Values = {{{L"SceneSwitch", L"switch1"}, L"1"}, {{L"SceneSwitch", L"v1"}, L"$c"},
                    {{L"SceneSwitch", L"h1"}, L"xx"},     {{L"SceneSwitch", L"m1"}, L"30"}};
  w.Fields.clear();
  // No answer is registered, because loading has to finish without a message; the empty request
  // list below confirms it.
  TDialogAnswerScope answers;
  w.Schedules.LoadSettings(w.Store);
  EXPECT_TRUE(answers.Requests().empty());
  EXPECT_TRUE(w.SlotBoxes[1]);
  EXPECT_TRUE(w.SceneSwitch->Enabled());
  EXPECT_EQ(w.SlotField(1, TSlotField::Hour), L"0");
  EXPECT_EQ(w.Schedules.SceneSwitchSlots[0].Preset, 12);
  EXPECT_EQ(w.Schedules.SceneSwitchSlots[0].Hour, 0);
  EXPECT_EQ(w.Schedules.SceneSwitchSlots[0].Minute, 30);
  // The replaced value is written back: "xx" in the store has become "0", matching what the hour
  // box shows.
  EXPECT_EQ(Stored(w, L"SceneSwitch", L"h1"), L"0");
}

// --- Status clock ------------------------------------------------------------------------------

TEST_F(SchedulesTest, TheStatusClockShowsDateTimeAndWeekdayInBothLanguages) {
  struct {
    int Language;
    int Day;  // December 2026: the 6th is a Sunday
    const wchar_t* Weekday;
  } cases[] = {{0, 6, L"星期日"}, {0, 11, L"星期五"}, {0, 12, L"星期六"}, {1, 6, L"Sun "}, {1, 10, L"Thur"},
               {1, 11, L"Fri "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Day);
    TScheduleTestWindow w;
    w.LanguageFlag = c.Language;
    // Assigned directly because the weekday depends on the date, which the fixture's Set(hour,
    // minute, second) does not take.
    Clock() = EncodeDate(2026, 12, c.Day) + EncodeTime(9, 5, 7, 0);
    w.Tick();
    // Date and time are formatted by the same runtime functions as the panel's text, so the check
    // holds under any regional format. Fixed are the single space, the three spaces before the
    // weekday and the closing dashes.
    EXPECT_EQ(w.ClockPanelText(), DateToStr(Clock()) + L" " + TimeToStr(Clock()) + L"   " + c.Weekday + L"---");
  }
}

TEST_F(SchedulesTest, AClockTextWrittenAgainCausesNoRepaint) {
  TScheduleTestWindow w;
  w.ShowHost();
  clock.Set(9, 5, 7);
  w.Tick();
  // Lets the first tick's repaint finish before the count is taken; otherwise it would be counted
  // against the unchanged text written next.
  test_support::Pump();
  const int painted = w.Bar->Paints;
  w.SetClockPanelText(w.ClockPanelText());
  test_support::Pump();
  EXPECT_EQ(w.Bar->Paints, painted);
  // One second later the text differs, and the count must rise. This shows that the equal count
  // above came from the skipped repaint and not from a bar that never paints.
  clock.Set(9, 5, 8);
  w.Tick();
  test_support::Pump();
  EXPECT_GT(w.Bar->Paints, painted);
}

// The one real-time check: Timer1 on the platform's clock and timer.
TEST(SchedulesRealTime, TheStatusClockChangesWithinTwoSeconds) {
  // Uses no fixture and so sets no clock: the text follows the machine's own time, and the timer
  // is a real one connected to the same handler the main window uses.
  TScheduleTestWindow w;
  w.ShowHost();
  TTimer timer(nullptr);
  timer.SetInterval(1000);
  timer.SetOnTimer(TNotifyEvent(&w.Schedules, &TConsoleSchedules::Timer1Timer));
  // The first text is made by hand, so the wait begins with something to compare. With a 1000 ms
  // timer and a text that shows seconds, 2000 ms leaves room for a late tick.
  w.Tick();
  const String first = w.ClockPanelText();
  EXPECT_TRUE(link_test::PumpUntil([&] { return w.ClockPanelText() != first; }, 2000));
}

}  // namespace
