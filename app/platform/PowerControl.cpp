#include "PowerControl.h"

#include "FieldNumbers.h"
#include "Links.h"
#include "Sleep.h"
#include "SysUtils.h"

namespace {
const int PowerCommand = 0x10;
const int PowerOnParameter = 1;
const int StandbyParameter = 0;
}  // namespace

void PowerOn(IPowerWindow& window) {
  if (!window.DelayedPowerOn()) {
    SendWallCommand(PowerCommand, PowerOnParameter);
    return;
  }
  // The seconds are checked before the first panel's frame, so a refused
  // field switches no panel on; the window waits them out for every panel.
  int seconds = TypedFieldInRange(window.DelaySeconds(), 0, LongestPowerOnDelaySeconds);
  bool first = true;
  const TWallSelection s = window.GridSelection();
  for (int row = s.SelTop; row <= s.SelBottom; ++row)
    for (int column = s.SelLeft; column <= s.SelRight; ++column) {
      SendWallFrame(BuildPanelCommand(column, row, PowerCommand, PowerOnParameter));
      if (!first) seconds = TypedFieldInRange(window.DelaySeconds(), 0, LongestPowerOnDelaySeconds);
      first = false;
      if (seconds > 0) SleepMs(uint32_t(seconds) * 1000u);
    }
}

void Standby() { SendWallCommand(PowerCommand, StandbyParameter); }

void StoreDelayedPowerOn(ISettingsStore& store, bool delayed) { WriteSettingBool(store, L"setting", L"KJ", delayed); }
