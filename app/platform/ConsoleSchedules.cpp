#include "ConsoleSchedules.h"

#include <iterator>
#include <utility>

#include "CfgIni.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FieldNumbers.h"
#include "HiddenWindow.h"
#include "Links.h"
#include "MatrixSend.h"
#include "Sleep.h"
#include "Splice.h"
#include "SysUtils.h"

namespace {

const wchar_t* const SceneSection = L"scene";
const wchar_t* const SlotSection = L"SceneSwitch";
String SlotSettingError(int language) { return language == 1 ? L"Setting error" : L"设置错误"; }

struct TBrowseKey {
  TBrowseField Field;
  const wchar_t* Key;
};
// Each browse's fields with their keys, in the order a browse button stores them.
const TBrowseKey SignalKeys[] = {{TBrowseField::InputEnd, L"Matrix 1"},
                                 {TBrowseField::InputInterval, L"Matrix 2"},
                                 {TBrowseField::OutputStart, L"Matrix 3"},
                                 {TBrowseField::InputStart, L"Matrix 4"},
                                 {TBrowseField::OutputEnd, L"Matrix 5"}};
const TBrowseKey PresetKeys[] = {{TBrowseField::PresetStart, L"scene A"},
                                 {TBrowseField::PresetEnd, L"scene B"},
                                 {TBrowseField::PresetInterval, L"Time C"}};

struct TBrowseKeys {
  const TBrowseKey* Begin;
  const TBrowseKey* End;
  const TBrowseKey* begin() const { return Begin; }
  const TBrowseKey* end() const { return End; }
};
TBrowseKeys BrowseKeys(TBrowseKind kind) {
  if (kind == TBrowseKind::Signal) return {std::begin(SignalKeys), std::end(SignalKeys)};
  return {std::begin(PresetKeys), std::end(PresetKeys)};
}

// A start field as a number; one that is no number (stored so by a stopped
// browse) starts from the field's default, so the main window's show goes on.
int StartValue(IScheduleWindow& window, TBrowseField field, const wchar_t* key) {
  return StoredInteger(window.BrowseField(field), StrToInt(FindSettingKey(SceneSection, key)->Default));
}

// What a slot's field may hold to be met: a preset the wall holds, an hour
// and a minute of a day.
struct TSlotRange {
  TSlotField Field;
  int Low, High;
};
const TSlotRange SlotRanges[] = {
    {TSlotField::Preset, 1, PresetCount}, {TSlotField::Hour, 0, LastHour}, {TSlotField::Minute, 0, LastMinute}};
String SlotKey(TSlotField field, int slot) {
  const wchar_t* prefix = field == TSlotField::Preset ? L"v" : field == TSlotField::Hour ? L"h" : L"m";
  return prefix + IntToStr(slot);
}

const wchar_t* PageKey(TBrowseKind kind) { return kind == TBrowseKind::Signal ? L"jzll" : L"yall"; }

// A browse step's outputs first..last (both already within the matrix's
// range), at most MostBrowseOutputs of them; else the range message for the
// last one.
void CheckBrowseOutputs(int first, int last) {
  if (last - first >= MostBrowseOutputs) RefuseOutOfRange(first, first + MostBrowseOutputs - 1);
}

// A preset the wall can recall, 1..16; else the range message.
void CheckPresetNumber(int n) {
  if (n < 1 || n > PresetCount) RefuseOutOfRange(1, PresetCount);
}

void CurrentHourMinute(int& hour, int& minute) {
  int second, msec;
  DecodeTime(Now(), hour, minute, second, msec);
}

// A tick held while the bridge is awaited, by the minute it fell due in:
// each minute is run once when the wait is over.
void HoldMinute(std::vector<std::pair<int, int>>& held, int hour, int minute) {
  for (const auto& m : held)
    if (m == std::pair{hour, minute}) return;
  held.emplace_back(hour, minute);
}

}  // namespace

// The Win32 loop of a message box shown inside a tick runs that timer's
// later ticks; this keeps them from entering the handler again (D-95).
template <class Body>
void TConsoleSchedules::Unnested(bool& running, TObject* sender, Body body) {
  if (running) return;
  running = true;
  try {
    body();
  } catch (...) {
    // Reported while the handler still counts as running, so the box's own
    // loop cannot start the next tick's box.
    HandleCallbackException(sender);
  }
  running = false;
}

// A stored time no day has would keep the timer armed and never meet it:
// the timed power stays off, and the first show says so.
void TConsoleSchedules::LoadTimedPower(ISettingsStore& store) {
  Power = ReadTimedPower(store);
  FTimedPowerRefused = Power.TimedPowerOn && !TimedPowerTimesValid(Power);
  if (FTimedPowerRefused) Power.TimedPowerOn = false;
  FWindow.TimingSetTimer()->SetEnabled(Power.TimedPowerOn);
}

void TConsoleSchedules::ResetBrowse() {
  BrowseInput = StartValue(FWindow, TBrowseField::InputStart, L"Matrix 4");
  BrowsePreset = StartValue(FWindow, TBrowseField::PresetStart, L"scene A");
  BrowseInputTicks = 0;
  BrowsePresetTicks = 0;
}

void TConsoleSchedules::LoadSettings(ISettingsStore& store) {
  for (TBrowseKind kind : {TBrowseKind::Signal, TBrowseKind::Preset})
    for (const TBrowseKey& k : BrowseKeys(kind))
      FWindow.SetBrowseField(k.Field, store.ReadString(SceneSection, k.Key, FindSettingKey(SceneSection, k.Key)->Default));
  // A slot value that is no number reads as its default "0": an armed slot
  // still loads when that is a time, and is refused as a preset.
  for (int slot = 1; slot <= SceneSlotCount; ++slot)
    for (const TSlotRange& r : SlotRanges) {
      const String stored = store.ReadString(SlotSection, SlotKey(r.Field, slot), L"0");
      int32_t value;
      FWindow.SetSlotField(slot, r.Field, TryStrToInt(stored, value) ? stored : String(L"0"));
    }
  FLoadingSlots = true;
  FRefusedSlots.clear();
  try {
    for (int slot = 1; slot <= SceneSlotCount; ++slot)
      FWindow.SetSlotBox(slot, ReadSettingBool(store, SlotSection, L"switch" + IntToStr(slot), false));
  } catch (...) {
    FLoadingSlots = false;
    throw;
  }
  FLoadingSlots = false;
  for (TBrowseKind kind : {TBrowseKind::Signal, TBrowseKind::Preset})
    FWindow.SetBrowsePageBox(kind, ReadSettingBool(store, L"setting", PageKey(kind), false));
  // What the load refused, in one message.
  String refused;
  if (std::exchange(FTimedPowerRefused, false)) refused = RefusedTimedPowerMessage(FWindow.Language());
  if (!FRefusedSlots.empty())
    refused += (refused.empty() ? L"" : L"\n") + RefusedSlotsMessage(FRefusedSlots, FWindow.Language());
  if (!refused.empty()) ShowMessage(refused);
}

// --- Timer1 ---------------------------------------------------------------------------------
void TConsoleSchedules::Timer1Timer(TObject* Sender) {
  Unnested(FInTimer1, Sender, [this] {
    UpdateStatusClock();
    if (FLinkWaiting) {
      FHeldBrowse = true;
      return;
    }
    BrowseSteps();
  });
}

void TConsoleSchedules::BrowseSteps() {
  BrowseStep(TBrowseKind::Signal);
  BrowseStep(TBrowseKind::Preset);
}

// --- While the bridge is awaited ------------------------------------------------------------
void TConsoleSchedules::SetLinkWaiting(bool waiting) { FLinkWaiting = waiting; }

bool TConsoleSchedules::HasHeldTicks() const {
  return FHeldBrowse || !FHeldPower.empty() || !FHeldScenes.empty();
}

// Each held minute once, in the order they fell due; a schedule that ended
// meanwhile (a once-only power event) runs no further minute.
void TConsoleSchedules::RunHeldTicks() {
  if (FLinkWaiting) return;
  TTimer* power = FWindow.TimingSetTimer();
  for (const auto& held : std::exchange(FHeldPower, {}))
    if (power->Enabled()) Unnested(FInTimingSet, power, [&] { TimedPowerStep(held.first, held.second); });
  TTimer* scenes = FWindow.SceneSwitchTimer();
  for (const auto& held : std::exchange(FHeldScenes, {}))
    if (scenes->Enabled()) Unnested(FInSceneSwitch, scenes, [&] { SceneSwitchStep(held.first, held.second); });
  if (std::exchange(FHeldBrowse, false)) Unnested(FInTimer1, nullptr, [this] { BrowseSteps(); });
}

// A step that refuses a value (a field changed while the browse runs, a
// matrix brand that no longer carries the input) would refuse it again every
// second: the browse stops, its button shows the idle text again, and the
// refusal is reported once.
void TConsoleSchedules::BrowseStep(TBrowseKind kind) {
  const String caption = FWindow.BrowseButtonCaption(kind);
  if (!BrowseRunning(kind, caption)) return;
  try {
    if (kind == TBrowseKind::Signal) SignalBrowseStep();
    else PresetBrowseStep();
  } catch (...) {
    FWindow.SetBrowseButtonCaption(kind, ToggledBrowseCaption(kind, caption));
    throw;
  }
}

void TConsoleSchedules::UpdateStatusClock() {
  const TDateTime now = Now();
  FWindow.SetClockPanelText(DateToStr(now) + L" " + TimeToStr(now) + L"   ");
  FWindow.SetClockPanelText(FWindow.ClockPanelText() + WeekdayText(DayOfWeek(now), FWindow.Language()) + L"---");
}

void TConsoleSchedules::SignalBrowseStep() {
  if (++BrowseInputTicks < FieldInteger(FWindow.BrowseField(TBrowseField::InputInterval))) return;
  if (FieldInteger(FWindow.BrowseField(TBrowseField::InputEnd)) < BrowseInput) {
    // The ticks stay as they are, so the first input comes on the next tick.
    BrowseInput = FieldInteger(FWindow.BrowseField(TBrowseField::InputStart));
    return;
  }
  const int first = FieldInteger(FWindow.BrowseField(TBrowseField::OutputStart));
  const int last = FieldInteger(FWindow.BrowseField(TBrowseField::OutputEnd));
  // Only what the matrix can be sent: the loop and the input stay bounded,
  // whatever the fields were changed to while the browse runs.
  if (first <= last) {
    CheckMatrixPorts(first, BrowseInput);
    CheckMatrixPorts(last, BrowseInput);
    CheckBrowseOutputs(first, last);
  } else {
    CheckMatrixPorts(1, BrowseInput);
  }
  for (int output = first; output <= last; ++output) {
    SwitchMatrix(output - 1, BrowseInput);
    PauseFor(FWindow.IntervalPause());
  }
  BrowseInputTicks = 0;
  ++BrowseInput;
}

void TConsoleSchedules::PresetBrowseStep() {
  if (++BrowsePresetTicks < FieldInteger(FWindow.BrowseField(TBrowseField::PresetInterval))) return;
  if (FieldInteger(FWindow.BrowseField(TBrowseField::PresetEnd)) < BrowsePreset)
    BrowsePreset = FieldInteger(FWindow.BrowseField(TBrowseField::PresetStart));
  const int p = BrowsePreset;
  CheckPresetNumber(p);
  CheckPresetRecall(p);
  SendWallFrame(0xC6, 0x11, 0xFF, 0x5A, p, 0xBB);
  PauseFor(FWindow.ResponsePause());
  RecallVideoMatrixScene(p);
  PauseFor(FWindow.IntervalPause());
  RecallVgaMatrixScene(p);
  BrowsePresetTicks = 0;
  ++BrowsePreset;
}

// Every frame and pause of a preset browse step, built and read before its
// first byte: an id a scene frame cannot carry leaves the wall and both
// matrices on one scene.
void TConsoleSchedules::CheckPresetRecall(int p) {
  FieldInteger(FWindow.ResponsePause());
  FieldInteger(FWindow.IntervalPause());
  IConsoleState* console = LinkConsole();
  if (!console) return;
  const TMatrixSettings settings = console->MatrixSettings();
  TMatrixSteps steps;
  BuildRecallVideoMatrixScene(settings, p, steps);
  BuildRecallVgaMatrixScene(settings, p, steps);
}

void TConsoleSchedules::BrowseButtonClick(TBrowseKind kind) {
  const String caption = FWindow.BrowseButtonCaption(kind);
  const bool start = !BrowseRunning(kind, caption);
  // A browse starts only on typed numbers: with one that is none each tick
  // would stop at it. Nothing changes and nothing is stored.
  if (start) {
    for (const TBrowseKey& k : BrowseKeys(kind)) TypedFieldInteger(FWindow.BrowseField(k.Field));
    CheckBrowseEnds(kind);
  }
  FWindow.SetBrowseButtonCaption(kind, ToggledBrowseCaption(kind, caption));
  if (start) {
    if (kind == TBrowseKind::Signal)
      BrowseInput = FieldInteger(FWindow.BrowseField(TBrowseField::InputStart));
    else
      BrowsePreset = FieldInteger(FWindow.BrowseField(TBrowseField::PresetStart));
  }
  ISettingsStore& store = FWindow.Settings();
  TSettingsBatch batch;
  for (const TBrowseKey& k : BrowseKeys(kind)) store.WriteString(SceneSection, k.Key, FWindow.BrowseField(k.Field));
  batch.Commit();
}

// A browse starts only over what the device can address: inputs and
// outputs the matrix's frames carry, presets the wall holds.
void TConsoleSchedules::CheckBrowseEnds(TBrowseKind kind) {
  auto field = [this](TBrowseField f) { return TypedFieldInteger(FWindow.BrowseField(f)); };
  if (kind == TBrowseKind::Signal) {
    CheckMatrixPorts(field(TBrowseField::OutputStart), field(TBrowseField::InputStart));
    CheckMatrixPorts(field(TBrowseField::OutputEnd), field(TBrowseField::InputEnd));
    CheckBrowseOutputs(field(TBrowseField::OutputStart), field(TBrowseField::OutputEnd));
    return;
  }
  CheckPresetNumber(field(TBrowseField::PresetStart));
  CheckPresetNumber(field(TBrowseField::PresetEnd));
}

void TConsoleSchedules::BrowsePageBoxClick(TBrowseKind kind) {
  const bool checked = FWindow.BrowsePageBox(kind);
  FWindow.SetBrowsePageTabVisible(kind, checked);
  WriteSettingBool(FWindow.Settings(), L"setting", PageKey(kind), checked);
}

// --- tmrTimingSet -------------------------------------------------------------------------
// A tick that falls due while the bridge is awaited would send into a link
// that is not there (and use up a once-only event): it is held.
void TConsoleSchedules::tmrTimingSetTimer(TObject* Sender) {
  Unnested(FInTimingSet, Sender, [this] {
    int hour, minute;
    CurrentHourMinute(hour, minute);
    if (FLinkWaiting) return HoldMinute(FHeldPower, hour, minute);
    TimedPowerStep(hour, minute);
  });
}

void TConsoleSchedules::TimedPowerStep(int hour, int minute) {
  TTimer* timer = FWindow.TimingSetTimer();
  timer->SetInterval(3000);
  if (!Power.TimedPowerOn) {
    timer->SetEnabled(false);
    return;
  }
  // The on event first, so both go out when they share a minute.
  const struct {
    int Hour, Minute, Power;
  } events[] = {{Power.PowerOnHour, Power.PowerOnMinute, 1}, {Power.PowerOffHour, Power.PowerOffMinute, 0}};
  bool once = false;
  for (const auto& e : events) {
    if (hour != e.Hour || minute != e.Minute) continue;
    SendWallFrame(0xC6, 0x11, 0xFF, 0x10, e.Power, 0xBB);
    // Past the matching minute, so each event fires once a day.
    timer->SetInterval(61000);
    if (Power.TimedPowerMode == 0) {
      timer->SetEnabled(false);
      once = true;
    }
  }
  // Stored after both events of the minute went out: a file that refuses the
  // write is reported once and stops neither of them.
  if (once) WriteSettingBool(FWindow.Settings(), L"timesetting", L"flag", false);
}

// --- tmrSceneSwitch -------------------------------------------------------------------------
void TConsoleSchedules::tmrSceneSwitchTimer(TObject* Sender) {
  Unnested(FInSceneSwitch, Sender, [this] {
    int hour, minute;
    CurrentHourMinute(hour, minute);
    if (FLinkWaiting) return HoldMinute(FHeldScenes, hour, minute);
    SceneSwitchStep(hour, minute);
  });
}

void TConsoleSchedules::SceneSwitchStep(int hour, int minute) {
  const int chosen = FWindow.PresetListIndex();
  TTimer* timer = FWindow.SceneSwitchTimer();
  timer->SetInterval(3000);
  for (int slot = 1; slot <= SceneSlotCount; ++slot) {
    const TSceneSlot& s = SceneSwitchSlots[size_t(slot - 1)];
    if (!FWindow.SlotBox(slot) || s.Hour != hour || s.Minute != minute) continue;
    // A preset number the list does not hold would load with no preset selected.
    if (s.Preset < 1 || s.Preset > PresetCount) continue;
    // However the load ends, the operator's preset comes back and the
    // timer passes the minute, so a failed load is neither repeated every
    // 3 s nor leaves the scheduled preset selected.
    struct TAfterLoad {
      IScheduleWindow& Window;
      int Chosen;
      TTimer* Timer;
      ~TAfterLoad() {
        Window.SetPresetListIndex(Chosen);
        Timer->SetInterval(60000);
      }
    } afterLoad{FWindow, chosen, timer};
    FWindow.LoadPreset(s.Preset);
  }
}

// --- Schedule slots -------------------------------------------------------------------------
// Why a slot cannot be scheduled, or "" when it can: an empty field or one
// that is no number ("设置错误"; a typed one takes decimal digits only, a
// stored one keeps the runtime's reading), a preset the wall does not hold,
// an hour or minute no day has (the range message). Such a slot would stay
// ticked and never fire.
String TConsoleSchedules::SlotRefusal(int slot, bool typed) {
  for (const TSlotRange& r : SlotRanges) {
    const String text = FWindow.SlotField(slot, r.Field);
    int32_t value;
    if (!(typed ? TryTypedInteger(text, value) : TryStrToInt(text, value))) return SlotSettingError(FWindow.Language());
    if (value < r.Low || value > r.High) return OutOfRangeMessage(r.Low, r.High);
  }
  return String();
}

void TConsoleSchedules::SlotBoxClick(int slot) {
  if (FWindow.SlotBox(slot)) {
    const String refusal = SlotRefusal(slot, !FLoadingSlots);
    if (!refusal.empty()) {
      FWindow.SetSlotBox(slot, false);  // runs the unticked case below
      // The load names every slot it unticked in one message.
      if (FLoadingSlots) FRefusedSlots.push_back(slot);
      else ShowMessage(refusal);
      return;
    }
    SaveSceneSwitchSchedule();
    FWindow.SceneSwitchTimer()->SetEnabled(true);
    return;
  }
  WriteSettingBool(FWindow.Settings(), SlotSection, L"switch" + IntToStr(slot), false);
  for (int k = 1; k <= SceneSlotCount; ++k)
    if (FWindow.SlotBox(k)) return;
  FWindow.SceneSwitchTimer()->SetEnabled(false);
}

void TConsoleSchedules::SaveSceneSwitchSchedule() {
  ISettingsStore& store = FWindow.Settings();
  TSettingsBatch batch;
  for (int slot = 1; slot <= SceneSlotCount; ++slot) {
    if (!FWindow.SlotBox(slot)) continue;
    // A ticked slot whose field was changed since to something that is no
    // number, or that no schedule meets, keeps what it had.
    if (!SlotRefusal(slot, false).empty()) continue;
    TSceneSlot& s = SceneSwitchSlots[size_t(slot - 1)];
    s.Preset = StrToInt(FWindow.SlotField(slot, TSlotField::Preset));
    s.Hour = StrToInt(FWindow.SlotField(slot, TSlotField::Hour));
    s.Minute = StrToInt(FWindow.SlotField(slot, TSlotField::Minute));
    WriteSettingBool(store, SlotSection, L"switch" + IntToStr(slot), true);
    WriteSettingInteger(store, SlotSection, SlotKey(TSlotField::Preset, slot), s.Preset);
    WriteSettingInteger(store, SlotSection, SlotKey(TSlotField::Hour, slot), s.Hour);
    WriteSettingInteger(store, SlotSection, SlotKey(TSlotField::Minute, slot), s.Minute);
  }
  batch.Commit();
}
