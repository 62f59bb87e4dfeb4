/*
 * Turns button captions and stored timing texts into the decisions the main window and the timing
 * dialog need, keeping no state of its own. A browse's state lives in its button's caption, which
 * BrowseRunning reads and ToggledBrowseCaption replaces. Timed power takes two paths from one
 * section: ReadTimedPower converts straight to integers, while ReadTimingFields keeps the times as
 * text until TimingSchedule converts them. Neither path checks ranges, so TimedPowerTimesValid has
 * to be asked before a schedule is used.
 */
#include "Schedules.h"

#include "SysUtils.h"

namespace {

const wchar_t* const WeekdaysChinese[] = {L"星期日", L"星期一", L"星期二", L"星期三",
                                          L"星期四", L"星期五", L"星期六"};
const wchar_t* const WeekdaysEnglish[] = {L"Sun ", L"Mon ", L"Tue ", L"Wed ", L"Thur", L"Fri ", L"Sat "};

const wchar_t* const RunningChinese = L"关闭浏览";
const wchar_t* const RunningEnglish = L"Stop";

struct TIdleTexts {
  const wchar_t* Chinese;
  const wchar_t* English;
};
TIdleTexts IdleTexts(TBrowseKind kind) {
  return kind == TBrowseKind::Signal ? TIdleTexts{L"信号浏览", L"Signal View"} : TIdleTexts{L"预案浏览", L"Model View"};
}

const wchar_t* const TimingSection = L"timesetting";

}  // namespace

String WeekdayText(int dayOfWeek, int language) {
  // Day 1 gives index 0 and day 7 gives 6. The day must be at least 1: the C++ remainder keeps the
  // sign, so 0 would give -1.
  const int i = (dayOfWeek - 1) % 7;
  return language == 1 ? WeekdaysEnglish[i] : WeekdaysChinese[i];
}

bool BrowseRunning(TBrowseKind kind, const String& caption) {
  const TIdleTexts idle = IdleTexts(kind);
  // An unknown caption, an empty one included, counts as running. Both languages are compared, so
  // an idle button is recognised whichever UI language its caption was set in.
  return caption != idle.Chinese && caption != idle.English;
}

String ToggledBrowseCaption(TBrowseKind kind, const String& caption) {
  const TIdleTexts idle = IdleTexts(kind);
  if (BrowseRunning(kind, caption)) return caption == RunningChinese ? idle.Chinese : idle.English;
  // Reached with an idle caption only, so one that is not the Chinese text is the English one:
  // "Signal View" becomes "Stop".
  return caption == idle.Chinese ? RunningChinese : RunningEnglish;
}

TTimedPower ReadTimedPower(ISettingsStore& store) {
  TTimedPower p;
  // Text that is no number gives 0, while a number such as 25 comes through unchanged for
  // TimedPowerTimesValid to refuse.
  p.PowerOnHour = ReadSettingInteger(store, TimingSection, L"ohour", 0);
  p.PowerOffHour = ReadSettingInteger(store, TimingSection, L"chour", 0);
  p.PowerOnMinute = ReadSettingInteger(store, TimingSection, L"omin", 0);
  p.PowerOffMinute = ReadSettingInteger(store, TimingSection, L"cmin", 0);
  p.TimedPowerOn = ReadSettingBool(store, TimingSection, L"flag", false);
  p.TimedPowerMode = ReadSettingInteger(store, TimingSection, L"mode", 0);
  return p;
}

TTimingFields ReadTimingFields(ISettingsStore& store) {
  TTimingFields f;
  f.OnHour = store.ReadString(TimingSection, L"ohour", L"0");
  f.OnMinute = store.ReadString(TimingSection, L"omin", L"0");
  f.OffHour = store.ReadString(TimingSection, L"chour", L"0");
  f.OffMinute = store.ReadString(TimingSection, L"cmin", L"0");
  f.Mode = ReadSettingInteger(store, TimingSection, L"mode", 0);
  f.Flag = ReadSettingBool(store, TimingSection, L"flag", false);
  return f;
}

TTimedPower TimingSchedule(const TTimingFields& fields) {
  TTimedPower p;
  p.PowerOnHour = StrToInt(fields.OnHour);
  p.PowerOffHour = StrToInt(fields.OffHour);
  p.PowerOnMinute = StrToInt(fields.OnMinute);
  p.PowerOffMinute = StrToInt(fields.OffMinute);
  // Set whatever fields.Flag holds; the box reaches the store through WriteTimingFields and does
  // not switch this result off.
  p.TimedPowerOn = true;
  p.TimedPowerMode = fields.Mode;
  return p;
}

void WriteTimingFields(ISettingsStore& store, const TTimingFields& fields) {
  store.WriteString(TimingSection, L"ohour", fields.OnHour);
  store.WriteString(TimingSection, L"chour", fields.OffHour);
  store.WriteString(TimingSection, L"omin", fields.OnMinute);
  store.WriteString(TimingSection, L"cmin", fields.OffMinute);
  WriteSettingInteger(store, TimingSection, L"mode", fields.Mode);
  WriteSettingBool(store, TimingSection, L"flag", fields.Flag);
}

bool IsTimeOfDay(int hour, int minute) { return hour >= 0 && hour <= LastHour && minute >= 0 && minute <= LastMinute; }

bool TimedPowerTimesValid(const TTimedPower& power) {
  return IsTimeOfDay(power.PowerOnHour, power.PowerOnMinute) && IsTimeOfDay(power.PowerOffHour, power.PowerOffMinute);
}

String RefusedTimedPowerMessage(int language) {
  if (language == 1)
    return L"Timing Setting: a stored time is not a time of day (hour 0 to 23, minute 0 to 59); timed power is off.";
  return L"定时设置：保存的时间无效（时0到23，分0到59），定时开关机未启用。";
}

String RefusedSlotsMessage(const std::vector<int>& slots, int language) {
  String numbers;
  // The first number gets no separator because `numbers` is still empty: slots 2 and 5 give "2,
  // 5". The parentheses are needed, as + binds tighter than ?:.
  for (int slot : slots) numbers += (numbers.empty() ? L"" : language == 1 ? L", " : L"、") + IntToStr(slot);
  if (language == 1)
    return L"Scene Switch " + numbers + L": a stored scene or time is not valid (scene 1 to 16, hour 0 to 23, " +
           L"minute 0 to 59); unticked.";
  return L"预案开关第" + numbers + L"项：保存的预案或时间无效（预案1到16，时0到23，分0到59），已取消勾选。";
}
