// The clock, the browses, timed power and the scene switch on the real main
// window: streamed from its form file, loaded from "cfg.ini" at its show,
// its links opened by the show (the wall on COM5, the RGB/VGA matrix on
// COM7, or the bridge), the time of day set by the test (D-100). The timed
// power and the scene switch fire through the window's own timers; the
// browse ticks are fired by the test (D-61) so each step is asserted on its
// own. A bridge that answers late holds what falls due meanwhile, and one
// that drops the connection shows closed.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "EventMainWindow.h"
#include "FixedClock.h"
#include "MainWindowFixture.h"
#include "OperatorInput.h"
#include "StdCtrls.h"
#include "Unit10.h"
#include "cxButtons_win.h"
#include "cxCheckBox_win.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxPC_win.h"
#include "cxTextEdit_control_win.h"
#include "dxStatusBar_win.h"
#include "link/PeerTest.h"
#include "support/LayoutCheck.h"
#include "support/SilentListener.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

namespace {

using app_test::TIniRows;
using app_test::TMainWindowFixture;

TIniRows SerialRows() {
  return {{{L"setting", L"com port"}, L"5"},         {{L"setting", L"com port A"}, L"6"},
          {{L"setting", L"com port B"}, L"7"},       {{L"setting", L"auto open port"}, L"1"},
          {{L"setting", L"auto open port A"}, L"1"}, {{L"setting", L"auto open port B"}, L"1"},
          {{L"setting", L"serialCtrl"}, L"1"}};
}

TIniRows With(TIniRows rows, const TIniRows& more) {
  for (const auto& [key, value] : more) rows[key] = value;
  return rows;
}

template <class T>
T* Named(TForm1* form, const wchar_t* name) {
  return dynamic_cast<T*>(form->FindComponent(name));
}
TTimer* TimerOf(TForm1* form, const wchar_t* name) { return Named<TTimer>(form, name); }
String TextOf(TForm1* form, const wchar_t* name) {
  if (auto* edit = Named<TcxTextEdit>(form, name)) return edit->Text();
  return Named<TControl>(form, name)->Text();
}
String ClockText(TForm1* form) { return form->StatusBar1->Panels()->Items(2)->Text(); }
String StatusText(TForm1* form) { return form->StatusBar1->Panels()->Items(0)->Text(); }

// The wall on at 7:30 and off at the time given, once.
TIniRows OnceTimedPower(const wchar_t* offHour, const wchar_t* offMinute) {
  return {{{L"timesetting", L"ohour"}, L"7"},     {{L"timesetting", L"omin"}, L"30"},
          {{L"timesetting", L"chour"}, offHour}, {{L"timesetting", L"cmin"}, offMinute},
          {{L"timesetting", L"mode"}, L"0"},     {{L"timesetting", L"flag"}, L"1"}};
}

TIniRows BridgeRows(int port, bool autoOpen) {
  return {{{L"setting", L"serialCtrl"}, L"0"},
          {{L"setting", L"IPAddress"}, L"127.0.0.1"},
          {{L"setting", L"Port"}, IntToStr(port)},
          {{L"setting", L"auto open port"}, autoOpen ? L"1" : L"0"}};
}

// Runs `action` once, `ms` after it is armed, from the thread's own message
// loop: inside a wait of the console, which serves that loop.
class TLater {
 public:
  TLater(UINT ms, std::function<void()> action) {
    Action() = std::move(action);
    FTimer = SetTimer(nullptr, 0, ms, &Fire);
  }
  ~TLater() {
    KillTimer(nullptr, FTimer);
    Action() = nullptr;
  }

 private:
  static std::function<void()>& Action() {
    static std::function<void()> action;
    return action;
  }
  static void CALLBACK Fire(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (auto action = std::exchange(Action(), nullptr)) action();
  }
  UINT_PTR FTimer = 0;
};

class MainWindowSchedulesTest : public link_test::TPeerTest {
 protected:
  // Serves the window until `count` bytes reached `channel`.
  bool Serve(const std::string& channel, size_t count, int timeoutMs = 8000) {
    return link_test::PumpUntil([&] { return peer.Received(channel).size() >= count; }, timeoutMs);
  }
  app_test::TSetClock clock;
};

// --- Status clock --------------------------------------------------------------------------

TEST_F(MainWindowSchedulesTest, TheStatusClockShowsTheSetTimeThroughTimer1InBothLanguages) {
  struct {
    const wchar_t* Language;
    const wchar_t* Weekday;  // 2026-12-11 is a Friday
  } cases[] = {{L"0", L"星期五"}, {L"1", L"Fri "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Weekday));
    TMainWindowFixture f({{{L"config", L"language"}, c.Language}});
    clock.Set(9, 5, 7);
    f.Show();
    const String expected =
        DateToStr(app_test::Clock()) + L" " + TimeToStr(app_test::Clock()) + L"   " + c.Weekday + L"---";
    EXPECT_TRUE(link_test::PumpUntil([&] { return ClockText(f.Form) == expected; }, 3000))
        << UTF8Encode(ClockText(f.Form));
    EXPECT_TRUE(TimerOf(f.Form, L"Timer1")->Enabled());
    // The whole text shows: no size grip covers the right-aligned end of the
    // last panel, whose text area (less its bevel and margins) holds it.
    TdxStatusBar* bar = f.Form->StatusBar1;
    EXPECT_FALSE(bar->IsSizeGripAllocated());
    TBitmap measure;
    measure.Canvas()->Font()->Assign(bar->Font());
    const TRect panel = bar->ViewInfo()->Panels().at(2).Bounds;
    EXPECT_LE(measure.Canvas()->TextWidth(expected), panel.Right - panel.Left - 8);
    EXPECT_GE(panel.Right, bar->ClientWidth() - 2) << "the clock panel reaches the bar's right end";
  }
}

// --- Timed power ---------------------------------------------------------------------------

TEST_F(MainWindowSchedulesTest, TimedPowerFromTheFileSwitchesTheWallThroughItsOwnTimer) {
  TMainWindowFixture f(With(SerialRows(), OnceTimedPower(L"7", L"30")));
  clock.Set(7, 30, 10);
  f.Show();
  ASSERT_TRUE(f.Form->LinkOpen());
  TTimer* timer = TimerOf(f.Form, L"tmrTimingSet");
  ASSERT_TRUE(timer->Enabled()) << "armed at creation from \"flag\"";
  timer->SetInterval(50);  // the next tick soon; the handler sets its own intervals
  ASSERT_TRUE(Serve("com5", 12));
  EXPECT_EQ(Received("com5", 12),
            (std::map<std::string, std::string>{
                {"com5", "C6 11 FF 10 01 BB C6 11 FF 10 00 BB"}, {"com6", ""}, {"com7", ""}, {"tcp", ""}}))
      << "on first, then off, in one tick";
  EXPECT_FALSE(timer->Enabled()) << "a once schedule ends itself";
  EXPECT_EQ(timer->Interval(), 61000u);
  EXPECT_EQ(f.Ini(L"timesetting", L"flag"), L"0");
}

// --- Scene switch --------------------------------------------------------------------------

TEST_F(MainWindowSchedulesTest, StoredSlotsArmAtTheShowAndLoadTheirPresetsInSlotOrderKeepingTheOperatorsChoice) {
  TMainWindowFixture f(With(SerialRows(), {{{L"SceneSwitch", L"switch5"}, L"1"},
                                           {{L"SceneSwitch", L"v5"}, L"4"},
                                           {{L"SceneSwitch", L"h5"}, L"8"},
                                           {{L"SceneSwitch", L"m5"}, L"15"},
                                           {{L"SceneSwitch", L"switch3"}, L"1"},
                                           {{L"SceneSwitch", L"v3"}, L"2"},
                                           {{L"SceneSwitch", L"h3"}, L"8"},
                                           {{L"SceneSwitch", L"m3"}, L"15"},
                                           {{L"SceneSwitch", L"switch6"}, L"1"},
                                           {{L"SceneSwitch", L"v6"}, L"9"},
                                           {{L"SceneSwitch", L"h6"}, L"8"},
                                           {{L"SceneSwitch", L"m6"}, L"16"}}));
  TTimer* timer = TimerOf(f.Form, L"tmrSceneSwitch");
  EXPECT_FALSE(timer->Enabled()) << "off at creation";
  clock.Set(8, 15, 1);
  f.Show();
  ASSERT_TRUE(f.Form->LinkOpen());
  EXPECT_TRUE(timer->Enabled()) << "a stored ticked slot arms the scene switch at the show";
  EXPECT_TRUE(Named<TcxCheckBox>(f.Form, L"CheckBoxS3")->Checked());
  EXPECT_EQ(f.Form->Schedules.SceneSwitchSlots[4].Preset, 4);
  f.Form->ComboBox3->SetItemIndex(10);
  timer->SetInterval(50);
  ASSERT_TRUE(Serve("com5", 12));
  EXPECT_EQ(Received("com5", 12),
            (std::map<std::string, std::string>{
                {"com5", "C6 11 FF 5A 02 BB C6 11 FF 5A 04 BB"}, {"com6", ""}, {"com7", ""}, {"tcp", ""}}))
      << "slot 3 before slot 5; slot 6 is a minute later";
  EXPECT_EQ(f.Form->ComboBox3->ItemIndex(), 10);
  EXPECT_EQ(timer->Interval(), 60000u);
  EXPECT_TRUE(timer->Enabled());
}

TEST_F(MainWindowSchedulesTest, ASlotTickedWithAnEmptyFieldIsUntickedWithASettingError) {
  TMainWindowFixture f;
  f.Show();
  Named<TEdit>(f.Form, L"edtM4")->SetText(L"");
  Named<TCustomEdit>(f.Form, L"lbledtS4")->SetText(L"3");
  Named<TCustomEdit>(f.Form, L"lbledtT4")->SetText(L"6");
  TMainWindowFixture::Messages().clear();
  Named<TcxCheckBox>(f.Form, L"CheckBoxS4")->SetChecked(true);
  test_support::Pump();
  EXPECT_EQ(TMainWindowFixture::Messages(), std::vector<String>{L"设置错误"});
  EXPECT_FALSE(Named<TcxCheckBox>(f.Form, L"CheckBoxS4")->Checked());
  EXPECT_EQ(f.Ini(L"SceneSwitch", L"switch4"), L"0");
  EXPECT_FALSE(TimerOf(f.Form, L"tmrSceneSwitch")->Enabled());
  // Filled, the same box arms the timer and stores the slot.
  Named<TEdit>(f.Form, L"edtM4")->SetText(L"45");
  Named<TcxCheckBox>(f.Form, L"CheckBoxS4")->SetChecked(true);
  EXPECT_TRUE(TimerOf(f.Form, L"tmrSceneSwitch")->Enabled());
  EXPECT_EQ(f.Ini(L"SceneSwitch", L"m4"), L"45");
  EXPECT_EQ(f.Ini(L"SceneSwitch", L"switch4"), L"1");
}

// A slot no schedule meets (a preset the wall does not hold, an hour or a
// minute no day has) is refused when ticked, as the timing window refuses
// its times: the range message in the UI language, the box cleared, the
// slot not stored and the timer not armed.
TEST_F(MainWindowSchedulesTest, ASlotTickedWithAPresetOrTimeNoScheduleMeetsIsRefusedWithTheRange) {
  const struct {
    const wchar_t* Language;
    const wchar_t* Preset;
    const wchar_t* Hour;
    const wchar_t* Minute;
    const wchar_t* Message;
  } cases[] = {
      {L"0", L"17", L"6", L"30", L"数值范围：1到16。"},  {L"0", L"0", L"6", L"30", L"数值范围：1到16。"},
      {L"0", L"3", L"25", L"30", L"数值范围：0到23。"},  {L"0", L"3", L"-1", L"30", L"数值范围：0到23。"},
      {L"0", L"3", L"6", L"60", L"数值范围：0到59。"},   {L"1", L"3", L"24", L"0", L"Value range: 0 to 23."},
      {L"1", L"16", L"6", L"60", L"Value range: 0 to 59."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(String(c.Preset) + L" " + c.Hour + L":" + c.Minute));
    TMainWindowFixture f({{{L"config", L"language"}, c.Language}});
    f.Show();
    Named<TCustomEdit>(f.Form, L"lbledtS4")->SetText(c.Preset);
    Named<TCustomEdit>(f.Form, L"lbledtT4")->SetText(c.Hour);
    Named<TEdit>(f.Form, L"edtM4")->SetText(c.Minute);
    TMainWindowFixture::Messages().clear();
    Named<TcxCheckBox>(f.Form, L"CheckBoxS4")->SetChecked(true);
    test_support::Pump();
    EXPECT_EQ(TMainWindowFixture::Messages(), std::vector<String>{c.Message});
    EXPECT_FALSE(Named<TcxCheckBox>(f.Form, L"CheckBoxS4")->Checked());
    EXPECT_FALSE(TimerOf(f.Form, L"tmrSceneSwitch")->Enabled());
    EXPECT_EQ(f.Ini(L"SceneSwitch", L"switch4"), L"0");
    EXPECT_EQ(f.Ini(L"SceneSwitch", L"h4"), L"<none>") << "nothing of the slot stored";
  }
}

// Stored, such slots are unticked at the show with one message naming them;
// the others arm as before. A stored timed power whose times no day has stays
// off, said in the same message.
TEST_F(MainWindowSchedulesTest, StoredSlotsAndTimedPowerNoScheduleMeetsAreUntickedAtTheShowWithOneMessage) {
  const struct {
    const wchar_t* Language;
    bool TimedPower;
    String Message;
  } cases[] = {
      {L"0", false, L"预案开关第2、5、7项：保存的预案或时间无效（预案1到16，时0到23，分0到59），已取消勾选。"},
      {L"1", true,
       L"Timing Setting: a stored time is not a time of day (hour 0 to 23, minute 0 to 59); timed power is off.\n"
       L"Scene Switch 2, 5, 7: a stored scene or time is not valid (scene 1 to 16, hour 0 to 23, minute 0 to 59); "
       L"unticked."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Language));
    TIniRows rows = {{{L"config", L"language"}, c.Language},
                     {{L"SceneSwitch", L"switch2"}, L"1"}, {{L"SceneSwitch", L"v2"}, L"3"},
                     {{L"SceneSwitch", L"h2"}, L"25"},     {{L"SceneSwitch", L"m2"}, L"0"},
                     {{L"SceneSwitch", L"switch5"}, L"1"}, {{L"SceneSwitch", L"v5"}, L"17"},
                     {{L"SceneSwitch", L"h5"}, L"8"},      {{L"SceneSwitch", L"m5"}, L"0"},
                     {{L"SceneSwitch", L"switch6"}, L"1"}, {{L"SceneSwitch", L"v6"}, L"16"},
                     {{L"SceneSwitch", L"h6"}, L"23"},     {{L"SceneSwitch", L"m6"}, L"59"},
                     // No number: read as "0", no preset.
                     {{L"SceneSwitch", L"switch7"}, L"1"}, {{L"SceneSwitch", L"v7"}, L"?"},
                     {{L"timesetting", L"ohour"}, c.TimedPower ? L"7" : L"24"},
                     {{L"timesetting", L"omin"}, c.TimedPower ? L"60" : L"0"},
                     {{L"timesetting", L"flag"}, c.TimedPower ? L"1" : L"0"}};
    TMainWindowFixture f(rows);
    EXPECT_FALSE(TimerOf(f.Form, L"tmrTimingSet")->Enabled()) << "never armed on a time no day has";
    f.Show();
    EXPECT_EQ(TMainWindowFixture::Messages(), std::vector<String>{c.Message});
    EXPECT_FALSE(Named<TcxCheckBox>(f.Form, L"CheckBoxS2")->Checked());
    EXPECT_FALSE(Named<TcxCheckBox>(f.Form, L"CheckBoxS5")->Checked());
    EXPECT_FALSE(Named<TcxCheckBox>(f.Form, L"CheckBoxS7")->Checked());
    EXPECT_TRUE(Named<TcxCheckBox>(f.Form, L"CheckBoxS6")->Checked());
    EXPECT_TRUE(TimerOf(f.Form, L"tmrSceneSwitch")->Enabled()) << "slot 6 is armed";
    EXPECT_EQ(f.Form->Schedules.SceneSwitchSlots[5].Hour, 23);
    EXPECT_EQ(f.Form->Schedules.SceneSwitchSlots[1].Hour, 0) << "slot 2 took nothing";
    EXPECT_EQ(f.Ini(L"SceneSwitch", L"switch2"), L"0");
    EXPECT_EQ(f.Ini(L"SceneSwitch", L"switch5"), L"0");
    EXPECT_FALSE(TimerOf(f.Form, L"tmrTimingSet")->Enabled());
    EXPECT_FALSE(f.Form->Schedules.Power.TimedPowerOn);
  }
}

// --- Browsing ------------------------------------------------------------------------------

TEST_F(MainWindowSchedulesTest, TheSignalBrowseStepsTheLinkedMatrixThroughItsInputsFromTheButton) {
  TMainWindowFixture f(With(SerialRows(), {{{L"setting", L"signalindex"}, L"1"},
                                           {{L"setting", L"linkage"}, L"1"},
                                           {{L"setting", L"vgamux"}, L"0"},  // CREATEK
                                           {{L"setting", L"mux_delay2"}, L"20"},
                                           {{L"scene", L"Matrix 4"}, L"1"},
                                           {{L"scene", L"Matrix 1"}, L"3"},
                                           {{L"scene", L"Matrix 3"}, L"1"},
                                           {{L"scene", L"Matrix 5"}, L"2"},
                                           {{L"scene", L"Matrix 2"}, L"2"}}));
  f.Show();
  ASSERT_TRUE(f.Form->LinkOpen());
  TimerOf(f.Form, L"Timer1")->SetEnabled(false);  // the test fires the ticks
  auto* button = Named<TcxButton>(f.Form, L"BitBtn9");
  app_test::Press(button);
  EXPECT_EQ(button->Caption(), L"关闭浏览");
  const std::vector<std::string> perTick = {"", "1V1.1V2.", "", "2V1.2V2.", "", "3V1.3V2.", "", "", "1V1.1V2."};
  std::string all;
  for (size_t t = 0; t < perTick.size(); ++t) {
    SCOPED_TRACE("tick " + std::to_string(t + 1));
    f.Form->Timer1Timer(nullptr);
    all += perTick[t];
    EXPECT_EQ(Received("com7", all.size()),
              (std::map<std::string, std::string>{{"com5", ""}, {"com6", ""}, {"com7", HexOf(all)}, {"tcp", ""}}));
  }
  app_test::Press(button);
  EXPECT_EQ(button->Caption(), L"信号浏览");
  f.Form->Timer1Timer(nullptr);
  f.Form->Timer1Timer(nullptr);
  EXPECT_EQ(Received("com7", all.size()).at("com7"), HexOf(all)) << "stopped, nothing more";
  EXPECT_EQ(f.Ini(L"scene", L"Matrix 1"), L"3") << "the fields stored by the press";
}

TEST_F(MainWindowSchedulesTest, ThePresetBrowseRecallsOnTheWallOneIntervalApartAndLeavesTheListAlone) {
  TMainWindowFixture f(With(SerialRows(), {{{L"setting", L"mux_delay1"}, L"10"},
                                           {{L"setting", L"mux_delay2"}, L"10"},
                                           {{L"scene", L"scene A"}, L"2"},
                                           {{L"scene", L"scene B"}, L"3"},
                                           {{L"scene", L"Time C"}, L"1"}}));
  f.Show();
  TimerOf(f.Form, L"Timer1")->SetEnabled(false);
  f.Form->ComboBox3->SetItemIndex(7);
  auto* button = Named<TcxButton>(f.Form, L"BitBtn15");
  app_test::Press(button);
  EXPECT_EQ(button->Caption(), L"关闭浏览");
  for (int t = 0; t < 3; ++t) f.Form->Timer1Timer(nullptr);
  EXPECT_EQ(Received("com5", 18).at("com5"), "C6 11 FF 5A 02 BB C6 11 FF 5A 03 BB C6 11 FF 5A 02 BB");
  EXPECT_EQ(f.Form->ComboBox3->ItemIndex(), 7);
}

// A browse starts only over what the device addresses: the VGA matrix here
// sends its ports as decimal bytes (CREATEK, "dec(in) V dec(out) ."), so 255
// is its last; the wall holds presets 1..16. Anything else, typed or stored,
// is refused with the range message, the button stays idle and nothing is
// stored or sent; no end makes a step loop for hours or a counter overflow.
TEST_F(MainWindowSchedulesTest, BrowseEndsBeyondWhatTheDeviceAddressesAreRefusedAtTheButton) {
  const struct {
    const char* Name;
    const wchar_t* Button;
    TIniRows Fields;
    const wchar_t* Message;  // null: the browse starts
  } cases[] = {
      {"last output 255", L"BitBtn9", {{{L"scene", L"Matrix 5"}, L"255"}}, nullptr},
      {"last output 256", L"BitBtn9", {{{L"scene", L"Matrix 5"}, L"256"}}, L"数值范围：1到255。"},
      {"last output 99999", L"BitBtn9", {{{L"scene", L"Matrix 5"}, L"99999"}}, L"数值范围：1到65535。"},
      {"last output 2147483647", L"BitBtn9", {{{L"scene", L"Matrix 5"}, L"2147483647"}}, L"数值范围：1到65535。"},
      {"first output -2147483648", L"BitBtn9", {{{L"scene", L"Matrix 3"}, L"-2147483648"}}, L"数值范围：1到65535。"},
      {"first output 0", L"BitBtn9", {{{L"scene", L"Matrix 3"}, L"0"}}, L"数值范围：1到65535。"},
      {"first and last input 2147483647", L"BitBtn9",
       {{{L"scene", L"Matrix 4"}, L"2147483647"}, {{L"scene", L"Matrix 1"}, L"2147483647"}}, L"数值范围：1到65535。"},
      {"last input 300", L"BitBtn9", {{{L"scene", L"Matrix 1"}, L"300"}}, L"数值范围：1到255。"},
      // A brand that carries every port in full text (CHUANGGAO): one step
      // switches at most 256 outputs, each followed by its interval pause.
      {"256 outputs in full text", L"BitBtn9",
       {{{L"setting", L"vgamux"}, L"15"}, {{L"scene", L"Matrix 3"}, L"1000"}, {{L"scene", L"Matrix 5"}, L"1255"}},
       nullptr},
      {"257 outputs in full text", L"BitBtn9",
       {{{L"setting", L"vgamux"}, L"15"}, {{L"scene", L"Matrix 3"}, L"1000"}, {{L"scene", L"Matrix 5"}, L"1256"}},
       L"数值范围：1000到1255。"},
      {"last preset 16", L"BitBtn15", {{{L"scene", L"scene B"}, L"16"}}, nullptr},
      {"last preset 17", L"BitBtn15", {{{L"scene", L"scene B"}, L"17"}}, L"数值范围：1到16。"},
      {"first preset 0", L"BitBtn15", {{{L"scene", L"scene A"}, L"0"}}, L"数值范围：1到16。"},
      {"last preset 2147483647", L"BitBtn15", {{{L"scene", L"scene B"}, L"2147483647"}}, L"数值范围：1到16。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetChannels();
    TMainWindowFixture f(With(With(SerialRows(), {{{L"setting", L"signalindex"}, L"1"},
                                                  {{L"setting", L"linkage"}, L"1"},
                                                  {{L"setting", L"vgamux"}, L"0"},
                                                  {{L"setting", L"mux_delay2"}, L"0"}}),
                              c.Fields));
    f.Show();
    TimerOf(f.Form, L"Timer1")->SetEnabled(false);
    auto* button = Named<TcxButton>(f.Form, c.Button);
    const String idle = button->Caption();
    TMainWindowFixture::Messages().clear();
    app_test::Press(button);
    test_support::Pump();
    if (!c.Message) {
      EXPECT_TRUE(TMainWindowFixture::Messages().empty());
      EXPECT_EQ(button->Caption(), L"关闭浏览");
      continue;
    }
    EXPECT_EQ(TMainWindowFixture::Messages(), std::vector<String>{c.Message});
    EXPECT_EQ(button->Caption(), idle) << "the browse did not start";
    for (const auto& [key, value] : c.Fields) EXPECT_EQ(f.Ini(key.first, key.second), value) << "stored as it was";
    f.Form->Timer1Timer(nullptr);
    EXPECT_EQ(Received("com7", 0), (std::map<std::string, std::string>{{"com5", ""}, {"com6", ""}, {"com7", ""},
                                                                        {"tcp", ""}}));
  }
}

// The fields are read again at every step: ends changed while the browse
// runs stop the browse with one range message before a frame is sent.
TEST_F(MainWindowSchedulesTest, BrowseEndsChangedWhileRunningStopTheStepBeforeAnyFrame) {
  TMainWindowFixture f(With(SerialRows(), {{{L"setting", L"signalindex"}, L"1"},
                                           {{L"setting", L"linkage"}, L"1"},
                                           {{L"setting", L"vgamux"}, L"0"},
                                           {{L"setting", L"mux_delay2"}, L"0"},
                                           {{L"scene", L"Matrix 2"}, L"1"},
                                           {{L"scene", L"Matrix 4"}, L"1"},
                                           {{L"scene", L"Matrix 1"}, L"3"}}));
  f.Show();
  TimerOf(f.Form, L"Timer1")->SetEnabled(false);
  auto* button = Named<TcxButton>(f.Form, L"BitBtn9");
  const String idle = button->Caption();
  app_test::Press(button);
  Named<TCustomEdit>(f.Form, L"LabeledEdit11")->SetText(L"2147483647");
  TMainWindowFixture::Messages().clear();
  f.Form->Timer1Timer(nullptr);
  f.Form->Timer1Timer(nullptr);
  EXPECT_EQ(TMainWindowFixture::Messages(), std::vector<String>{L"数值范围：1到65535。"}) << "one message";
  EXPECT_EQ(button->Caption(), idle) << "the browse stopped";
  EXPECT_EQ(Received("com7", 0).at("com7"), "");
  Named<TCustomEdit>(f.Form, L"LabeledEdit11")->SetText(L"2");
  app_test::Press(button);
  f.Form->Timer1Timer(nullptr);
  EXPECT_EQ(Received("com7", 8).at("com7"), HexOf("1V1.1V2."));
}

// A preset browse step whose VGA scene takes an id its frame cannot carry
// (VGA01 sends it as one byte) stops before the wall's recall: one message,
// the browse stopped, nothing on any port.
TEST_F(MainWindowSchedulesTest, APresetBrowseStepWhoseSceneIdDoesNotFitSendsNothing) {
  for (const wchar_t* language : {L"0", L"1"}) {
    SCOPED_TRACE(UTF8Encode(language));
    ResetChannels();
    TMainWindowFixture f(With(SerialRows(), {{{L"config", L"language"}, language},
                                             {{L"setting", L"vgamux"}, L"2"},
                                             {{L"setting", L"vga_id"}, L"300"},
                                             {{L"setting", L"mux_delay1"}, L"0"},
                                             {{L"setting", L"mux_delay2"}, L"0"},
                                             {{L"scene", L"scene A"}, L"1"},
                                             {{L"scene", L"scene B"}, L"2"},
                                             {{L"scene", L"Time C"}, L"1"}}));
    f.Show();
    ASSERT_TRUE(f.Form->LinkOpen());
    TimerOf(f.Form, L"Timer1")->SetEnabled(false);
    auto* button = Named<TcxButton>(f.Form, L"BitBtn15");
    const String idle = button->Caption();
    app_test::Press(button);
    TMainWindowFixture::Messages().clear();
    f.Form->Timer1Timer(nullptr);
    f.Form->Timer1Timer(nullptr);
    EXPECT_EQ(TMainWindowFixture::Messages(),
              std::vector<String>{language[0] == L'1' ? L"Value range: 0 to 255." : L"数值范围：0到255。"});
    EXPECT_EQ(button->Caption(), idle) << "the browse stopped";
    EXPECT_EQ(Received("com5", 0), (std::map<std::string, std::string>{
                                       {"com5", ""}, {"com6", ""}, {"com7", ""}, {"tcp", ""}}));
  }
}

// --- A bridge that answers late, a bridge that goes ---------------------------------------------

// While the connect waits for a bridge that answers late, the timed power
// falls due: it is held, not sent into a link that is not there (nor its
// once-only event used up), and goes out once on the bridge when the
// connect is through.
TEST_F(MainWindowSchedulesTest, TimedPowerThatFallsDueWhileTheBridgeIsAwaitedGoesOutOnceItAnswers) {
  vamire_test::TSilentListener bridge;
  ASSERT_TRUE(bridge.Holding) << "no loopback port that leaves a connect unanswered";
  TMainWindowFixture f(With(BridgeRows(bridge.Port, false), OnceTimedPower(L"22", L"0")));
  clock.Set(7, 29, 50);
  f.Show();
  ASSERT_FALSE(f.Form->LinkOpen());
  TTimer* timer = TimerOf(f.Form, L"tmrTimingSet");
  ASSERT_TRUE(timer->Enabled());
  clock.Set(7, 30, 5);
  timer->SetInterval(50);  // due many times over while the connect waits
  TMainWindowFixture::Messages().clear();
  {
    TLater answer(700, [&] { bridge.Answer(); });
    app_test::Press(Named<TcxButton>(f.Form, L"BitBtn1"));
  }
  ASSERT_TRUE(f.Form->LinkOpen()) << "the late bridge was not reached";
  EXPECT_TRUE(TMainWindowFixture::Messages().empty());
  const auto serve = [] { test_support::PumpFor(20); };
  EXPECT_EQ(HexOf(bridge.Received(6, 5000, serve)), "C6 11 FF 10 01 BB");
  EXPECT_EQ(HexOf(bridge.Received(7, 500, serve)), "C6 11 FF 10 01 BB") << "once";
  EXPECT_FALSE(timer->Enabled()) << "the once schedule ended with it";
  EXPECT_EQ(f.Ini(L"timesetting", L"flag"), L"0");
}

// At start the console waits for the bridge inside its first show: the
// window is on the screen meanwhile, says it is connecting and shows the
// wait cursor, so the operator sees why nothing answers and can close it.
TEST_F(MainWindowSchedulesTest, WhileTheBridgeIsAwaitedAtTheShowTheWindowShowsItConnecting) {
  vamire_test::TSilentListener bridge;
  ASSERT_TRUE(bridge.Holding) << "no loopback port that leaves a connect unanswered";
  const struct {
    const wchar_t* Language;
    const wchar_t* Connecting;
    const wchar_t* Closed;
    const wchar_t* Failed;
  } cases[] = {{L"0", L" 正在连接…", L" 关闭", L"连接失败"},
               {L"1", L" connecting...", L" disconnect", L"Connection failed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Language));
    TMainWindowFixture f(With(BridgeRows(bridge.Port, true), {{{L"config", L"language"}, c.Language}}));
    const String address = (c.Language[0] == L'1' ? L"RemoteAddr:127.0.0.1:" : L"无线地址:127.0.0.1:") +
                           IntToStr(bridge.Port);
    bool visible = false;
    String status;
    TCursor cursor = crDefault;
    {
      TLater look(1500, [&] {
        visible = IsWindowVisible(f.Form->Handle());
        status = StatusText(f.Form);
        cursor = Screen->Cursor();
      });
      f.Form->Show();
    }
    EXPECT_TRUE(visible) << "the window was not on the screen while it waited";
    EXPECT_EQ(UTF8Encode(status), UTF8Encode(address + c.Connecting));
    EXPECT_EQ(cursor, crHourGlass);
    EXPECT_EQ(TMainWindowFixture::Messages(), std::vector<String>{c.Failed});
    EXPECT_EQ(UTF8Encode(StatusText(f.Form)), UTF8Encode(address + c.Closed));
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(IsWindowVisible(f.Form->Handle()));
  }
}

// A connection the bridge dropped is closed by the send that finds it gone:
// the window shows it closed as after "断开" (status, connect button) in the
// UI language, and the operator connects again.
TEST_F(MainWindowSchedulesTest, ABridgeConnectionClosedByASendShowsClosedAndConnectsAgain) {
  const struct {
    const wchar_t* Language;
    const wchar_t* Address;
    const wchar_t* Connected;
    const wchar_t* Closed;
  } cases[] = {{L"0", L"无线地址:127.0.0.1:", L" 已连接", L" 关闭"},
               {L"1", L"RemoteAddr:127.0.0.1:", L" connect", L" disconnect"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Language));
    ResetChannels();
    const int port = peer.BridgePort();
    const String address = c.Address + IntToStr(port);
    TMainWindowFixture f(With(BridgeRows(port, true), {{{L"config", L"language"}, c.Language}}));
    f.Show();
    ASSERT_TRUE(f.Form->LinkOpen());
    ASSERT_TRUE(link_test::PumpUntil([&] { return peer.Accepted() == 1; }, 3000));
    EXPECT_EQ(UTF8Encode(StatusText(f.Form)), UTF8Encode(address + c.Connected));
    peer.Close("tcp");
    auto* power = Named<TcxButton>(f.Form, L"BitBtn5");
    for (int press = 0; press < 10 && f.Form->LinkOpen(); ++press) {
      app_test::Press(power);
      test_support::PumpFor(100);
    }
    EXPECT_FALSE(f.Form->LinkOpen()) << "still shown connected";
    EXPECT_EQ(UTF8Encode(StatusText(f.Form)), UTF8Encode(address + c.Closed));
    EXPECT_TRUE(f.Form->BitBtn1->Enabled()) << "the connect button is offered";
    EXPECT_FALSE(f.Form->BitBtn2->Enabled());
    EXPECT_TRUE(TMainWindowFixture::Messages().empty());

    peer.Reset("tcp");
    app_test::Press(f.Form->BitBtn1);
    ASSERT_TRUE(f.Form->LinkOpen());
    EXPECT_EQ(UTF8Encode(StatusText(f.Form)), UTF8Encode(address + c.Connected));
    app_test::Press(power);
    EXPECT_EQ(Received("tcp", 6).at("tcp"), "C6 00 00 10 01 BB") << "the selection as the window holds it";
  }
}

// --- Settings round trip ---------------------------------------------------------------------

TEST_F(MainWindowSchedulesTest, StoredFieldsComeBackIntoTheControlsAndTheControlsStoreThem) {
  TMainWindowFixture f({{{L"scene", L"Matrix 4"}, L"7"},      {{L"scene", L"Time C"}, L"25"},
                        {{L"scene", L"scene B"}, L"12"},      {{L"SceneSwitch", L"v2"}, L"6"},
                        {{L"SceneSwitch", L"h2"}, L"21"},     {{L"SceneSwitch", L"m2"}, L"40"},
                        {{L"setting", L"jzll"}, L"1"}});
  f.Show();
  EXPECT_EQ(TextOf(f.Form, L"LabeledEdit6"), L"7");
  EXPECT_EQ(TextOf(f.Form, L"LabeledEdit7"), L"25");
  EXPECT_EQ(TextOf(f.Form, L"LabeledEdit9"), L"12");
  EXPECT_EQ(TextOf(f.Form, L"LabeledEdit3"), L"01") << "a missing key takes the table's default";
  EXPECT_EQ(TextOf(f.Form, L"lbledtS2"), L"6");
  EXPECT_EQ(TextOf(f.Form, L"lbledtT2"), L"21");
  EXPECT_EQ(TextOf(f.Form, L"edtM2"), L"40");
  EXPECT_EQ(TextOf(f.Form, L"edtM8"), L"0");
  EXPECT_FALSE(Named<TcxCheckBox>(f.Form, L"CheckBoxS2")->Checked());
  EXPECT_TRUE(Named<TcxCheckBox>(f.Form, L"CheckBox4")->Checked());
  EXPECT_TRUE(Named<TcxTabSheet>(f.Form, L"tsMatrixView")->TabVisible()) << "the stored box shows its page";
  EXPECT_FALSE(Named<TcxTabSheet>(f.Form, L"tsSceneView")->TabVisible());
  EXPECT_EQ(f.Form->Schedules.BrowseInput, 5) << "the show's reset ran before the loading block";

  // The operator changes them; a second window on the same file shows them.
  Named<TCustomEdit>(f.Form, L"LabeledEdit8")->SetText(L"4");
  app_test::Press(Named<TcxButton>(f.Form, L"BitBtn15"));
  app_test::Press(Named<TcxButton>(f.Form, L"BitBtn15"));
  Named<TcxCheckBox>(f.Form, L"CheckBoxS2")->SetChecked(true);
  Named<TcxCheckBox>(f.Form, L"CheckBox4")->SetChecked(false);
  Named<TcxCheckBox>(f.Form, L"CheckBox5")->SetChecked(true);
  EXPECT_FALSE(Named<TcxTabSheet>(f.Form, L"tsMatrixView")->TabVisible());
  EXPECT_TRUE(Named<TcxTabSheet>(f.Form, L"tsSceneView")->TabVisible());
  f.Form->Close();
  f.Form->Free();
  f.Form = TCustomForm::Create<TForm1>(nullptr);
  f.Show();
  EXPECT_EQ(TextOf(f.Form, L"LabeledEdit8"), L"4");
  EXPECT_EQ(f.Form->Schedules.BrowsePreset, 1) << "the reset reads the field before the loading block";
  EXPECT_TRUE(Named<TcxCheckBox>(f.Form, L"CheckBoxS2")->Checked());
  EXPECT_TRUE(TimerOf(f.Form, L"tmrSceneSwitch")->Enabled());
  EXPECT_EQ(f.Form->Schedules.SceneSwitchSlots[1].Hour, 21);
  EXPECT_FALSE(Named<TcxCheckBox>(f.Form, L"CheckBox4")->Checked());
  EXPECT_TRUE(Named<TcxCheckBox>(f.Form, L"CheckBox5")->Checked());
  EXPECT_TRUE(Named<TcxTabSheet>(f.Form, L"tsSceneView")->TabVisible());
}

// --- Mini panel: the links open again on the return -------------------------------------------

TForm10* GPanel = nullptr;
bool GMainHidden = false;
void CALLBACK CloseMiniPanel(HWND, UINT, UINT_PTR, DWORD) {
  if (!GPanel || !GPanel->Visible()) return;
  GMainHidden = !IsWindowVisible(static_cast<TForm1*>(MainWindow())->Handle());
  PostMessageW(GPanel->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

TEST_F(MainWindowSchedulesTest, AfterTheMiniPanelTheLinksOpenAgainAndTheWallIsReached) {
  TMainWindowFixture f(SerialRows());
  auto panel = app_test::MakeWindow<TForm10>();
  f.Show();
  ASSERT_TRUE(f.Form->LinkOpen());
  f.Form->ComboBox3->SetItemIndex(3);
  GPanel = panel.get();
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, &CloseMiniPanel);
  app_test::Press(Named<TcxButton>(f.Form, L"Button4"));
  KillTimer(nullptr, timer);
  GPanel = nullptr;
  test_support::PumpFor(150);
  EXPECT_TRUE(GMainHidden) << "the main window was hidden while the panel was open";
  EXPECT_TRUE(f.Form->BackFromMiniPanel);
  EXPECT_TRUE(f.Form->Visible());
  EXPECT_TRUE(f.Form->LinkOpen()) << "the show handled the links again";
  EXPECT_EQ(f.Form->ComboBox3->ItemIndex(), 3) << "no reload";
  EXPECT_TRUE(TMainWindowFixture::Messages().empty()) << UTF8Encode(TMainWindowFixture::Messages().front());
  // The wall answers after the return: the kept preset is loaded on it.
  app_test::Press(Named<TcxButton>(f.Form, L"BitBtn13"));
  EXPECT_EQ(Received("com5", 6).at("com5"), "C6 11 FF 5A 04 BB");
}

// --- Look ----------------------------------------------------------------------------------

TEST(MainWindowSchedulesLookTest, TheBrowseAndSceneSwitchPagesInBothLanguages) {
  for (const wchar_t* language : {L"0", L"1"}) {
    TMainWindowFixture f({{{L"config", L"language"}, language}, {{L"setting", L"jzll"}, L"1"},
                          {{L"setting", L"yall"}, L"1"}});
    f.Show();
    // The lower pages as debug mode shows them.
    f.Form->SetDebugMode(true);
    f.Form->UpdateControlStates();
    auto* pages = f.Form->PageControl1Pages;
    for (const wchar_t* page : {L"tsMatrixView", L"tsSceneView", L"tsSceneSwitch"}) {
      static_cast<TcxPageControl*>(pages)->SetActivePage(Named<TcxTabSheet>(f.Form, page));
      test_support::PumpFor(150);
      for (const std::string& problem : test_support::CheckLayout(pages)) ADD_FAILURE() << problem;
      RedrawWindow(f.Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      test_support::PumpFor(150);
      EXPECT_TRUE(vamire_test::CaptureWindow(f.Form->Handle())
                      .SavePng(std::wstring(L"console_TForm1_") + page + (language[0] == L'1' ? L"_en" : L"_zh") +
                               (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png"));
    }
  }
}

}  // namespace
