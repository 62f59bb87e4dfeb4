#include "ConsoleSchedules.h"

#include <iterator>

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

const TSlotField SlotFields[] = {TSlotField::Preset, TSlotField::Hour, TSlotField::Minute};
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

void TConsoleSchedules::LoadTimedPower(ISettingsStore& store) {
  Power = ReadTimedPower(store);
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
  // A slot value that is no number reads as its default, so an armed slot
  // still loads.
  for (int slot = 1; slot <= SceneSlotCount; ++slot)
    for (TSlotField field : SlotFields) {
      const String stored = store.ReadString(SlotSection, SlotKey(field, slot), L"0");
      int32_t value;
      FWindow.SetSlotField(slot, field, TryStrToInt(stored, value) ? stored : String(L"0"));
    }
  FLoadingSlots = true;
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
}

// --- Timer1 ---------------------------------------------------------------------------------
void TConsoleSchedules::Timer1Timer(TObject* Sender) {
  Unnested(FInTimer1, Sender, [this] {
    UpdateStatusClock();
    BrowseStep(TBrowseKind::Signal);
    BrowseStep(TBrowseKind::Preset);
  });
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
  SendWallFrame(0xC6, 0x11, 0xFF, 0x5A, p, 0xBB);
  PauseFor(FWindow.ResponsePause());
  RecallVideoMatrixScene(p);
  PauseFor(FWindow.IntervalPause());
  RecallVgaMatrixScene(p);
  BrowsePresetTicks = 0;
  ++BrowsePreset;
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
void TConsoleSchedules::tmrTimingSetTimer(TObject* Sender) {
  Unnested(FInTimingSet, Sender, [this] { TimedPowerStep(); });
}

void TConsoleSchedules::TimedPowerStep() {
  TTimer* timer = FWindow.TimingSetTimer();
  timer->SetInterval(3000);
  if (!Power.TimedPowerOn) {
    timer->SetEnabled(false);
    return;
  }
  int hour, minute;
  CurrentHourMinute(hour, minute);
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
  Unnested(FInSceneSwitch, Sender, [this] { SceneSwitchStep(); });
}

void TConsoleSchedules::SceneSwitchStep() {
  int hour, minute;
  CurrentHourMinute(hour, minute);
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
void TConsoleSchedules::SlotBoxClick(int slot) {
  if (FWindow.SlotBox(slot)) {
    // An empty field, or one that is no number, is refused alike.
    for (TSlotField field : SlotFields) {
      const String text = FWindow.SlotField(slot, field);
      int32_t value;
      if (FLoadingSlots ? TryStrToInt(text, value) : TryTypedInteger(text, value)) continue;
      FWindow.SetSlotBox(slot, false);  // runs the unticked case below
      ShowMessage(SlotSettingError(FWindow.Language()));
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
    // A ticked slot whose field was changed to something that is no number
    // since keeps what it had.
    int32_t preset, hour, minute;
    if (!TryStrToInt(FWindow.SlotField(slot, TSlotField::Preset), preset) ||
        !TryStrToInt(FWindow.SlotField(slot, TSlotField::Hour), hour) ||
        !TryStrToInt(FWindow.SlotField(slot, TSlotField::Minute), minute))
      continue;
    TSceneSlot& s = SceneSwitchSlots[size_t(slot - 1)];
    s.Preset = preset;
    s.Hour = hour;
    s.Minute = minute;
    WriteSettingBool(store, SlotSection, L"switch" + IntToStr(slot), true);
    WriteSettingInteger(store, SlotSection, SlotKey(TSlotField::Preset, slot), s.Preset);
    WriteSettingInteger(store, SlotSection, SlotKey(TSlotField::Hour, slot), s.Hour);
    WriteSettingInteger(store, SlotSection, SlotKey(TSlotField::Minute, slot), s.Minute);
  }
  batch.Commit();
}
