#include "Splice.h"

#include <algorithm>

#include "FieldNumbers.h"
#include "Links.h"
#include "MatrixSend.h"
#include "Settings.h"
#include "Sleep.h"
#include "SysUtils.h"
#include "WallGrid.h"

namespace {

const int SignalVideo = 0, SignalVga = 1, SignalDvi = 2, SignalHdmi = 3, SignalSdi = 4, SignalYuv = 5;
const unsigned SingleDisplayPauseMs = 50;

}  // namespace

void PauseFor(const String& text) {
  const int ms = FieldInteger(text);
  if (ms > 0) SleepMs(uint32_t(std::min(ms, LongestPauseMs)));
}

int WiredOutput(ISpliceWindow& window, TWiringFamily family, int column, int row) {
  if (!window.WiringManual(family)) return (row - 1) * window.WallColumns() + column - 1;
  String cell = window.WiringCell(family, column - 1, row - 1);
  if (cell.empty() || cell == L"0") return -1;
  const int output = FieldInteger(cell);
  // A stored cell beyond what a matrix can address would overflow or wrap
  // to another output; it stops the splice as a cell that is no number does.
  if (output < 0 || output > MostMatrixPorts) RefuseOutOfRange(0, MostMatrixPorts);
  return output - 1;
}

namespace {
// The largest output (or input) from 1 that the brand's frames carry whole.
int LargestCarried(const TMatrixSettings& settings, bool output) {
  int low = 1, high = MostMatrixPorts;
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    if (SwitchMatrixCarries(settings, output ? middle : 1, output ? 1 : middle))
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}
}  // namespace

void CheckMatrixPorts(int out, int in) {
  if (out < 1 || out > MostMatrixPorts || in < 1 || in > MostMatrixPorts) RefuseOutOfRange(1, MostMatrixPorts);
  IConsoleState* console = LinkConsole();
  if (!console) return;
  const TMatrixSettings settings = console->MatrixSettings();
  // The frames built and not sent: an id or base port they cannot carry
  // raises here, before the action's first byte.
  TMatrixSteps steps;
  BuildSwitchMatrix(settings, out - 1, in, steps);
  if (!SwitchMatrixCarries(settings, out, 1)) RefuseOutOfRange(1, LargestCarried(settings, true));
  if (!SwitchMatrixCarries(settings, 1, in)) RefuseOutOfRange(1, LargestCarried(settings, false));
}

void SwitchPanel(ISpliceWindow& window, TWiringFamily family, int column, int row, int input) {
  const int output = WiredOutput(window, family, column, row);
  if (output < 0) return;
  CheckMatrixPorts(output + 1, input);
  SwitchMatrix(output, input);
  PauseFor(window.IntervalPause());
}

namespace {
// The wiring family whose grid routes a signal type; false for VIDEO2.
bool SwitchedFamily(int signalTypeIndex, TWiringFamily& family) {
  switch (signalTypeIndex) {
    case SignalVideo: family = TWiringFamily::AV; return true;
    case SignalVga:
    case SignalSdi: family = TWiringFamily::VGA; return true;
    case SignalDvi:
    case SignalHdmi:
    case SignalYuv: family = TWiringFamily::DVI; return true;
    default: return false;  // VIDEO2 switches no matrix
  }
}
}  // namespace

void CheckPanelSwitches(ISpliceWindow& window, TWiringFamily family, const TWallSelection& s, int input) {
  FieldInteger(window.IntervalPause());
  for (int row = s.SelTop; row <= s.SelBottom; ++row)
    for (int column = s.SelLeft; column <= s.SelRight; ++column) {
      const int output = WiredOutput(window, family, column, row);
      if (output >= 0) CheckMatrixPorts(output + 1, input);
    }
}

void CheckSplice(ISpliceWindow& window, const TWallSelection& s, int input) {
  const int order = window.SendOrder();
  if (order != 0 && order != 1) return;  // nothing is sent
  FieldInteger(window.ResponsePause());
  TWiringFamily family;
  if (window.Linkage() && SwitchedFamily(window.SignalTypeIndex(), family)) CheckPanelSwitches(window, family, s, input);
}

bool NativeMatrixMode(const String& modelLabel, int signalTypeIndex) {
  return (modelLabel == L"SISO" && signalTypeIndex == SignalHdmi) ||
         (modelLabel == L"VGA15" && signalTypeIndex == SignalVga);
}

void SwitchMatrixForSelection(ISpliceWindow& window) {
  TWiringFamily family;
  if (!window.Linkage() || !SwitchedFamily(window.SignalTypeIndex(), family)) return;
  const TWallSelection s = window.SelectionFields();
  const int input = window.MatrixInput();
  for (int row = s.SelTop; row <= s.SelBottom; ++row)
    for (int column = s.SelLeft; column <= s.SelRight; ++column) SwitchPanel(window, family, column, row, input);
}

void SpliceSelection(ISpliceWindow& window, TNativeMatrixState& native) {
  const int type = window.SignalTypeIndex();
  auto takeSelection = [&] {
    window.SetSelectionFields(window.GridSelection());
    window.SetMatrixInput(window.InputListIndex() + 1);
  };
  bool record = false;
  if (!NativeMatrixMode(window.ModelLabel(), type)) {
    takeSelection();
  } else if (native.NativeReplaying) {
    if (native.NativeReplaysPending == 1) native.NativeReplaying = false;
    --native.NativeReplaysPending;
  } else {
    takeSelection();
    record = native.NativeRecording;
  }

  // Every value the send order needs is checked before the first frame, so
  // a refusal leaves the wall, the matrices and the record as they were.
  const int order = window.SendOrder();
  CheckSplice(window, window.SelectionFields(), window.MatrixInput());
  if (record) {
    const TWallSelection s = window.SelectionFields();
    ++native.NativeRecordCount;
    native.NativeRecord += IntToStr(s.SelLeft) + L"," + IntToStr(s.SelTop) + L"," + IntToStr(s.SelRight) + L"," +
                           IntToStr(s.SelBottom) + L"," + IntToStr(window.MatrixInput()) + L",";
  }

  const TWallSelection s = window.SelectionFields();
  String text = SignalTypeName(type);
  if (window.Linkage() && type == SignalVideo) text += IntToStr(window.MatrixInput());
  for (int column = s.SelLeft; column <= s.SelRight; ++column)
    for (int row = s.SelTop; row <= s.SelBottom; ++row) window.SetCellText(column, row, text);

  switch (order) {
    case 0:
      SendWallCommand(0x20, type);
      PauseFor(window.ResponsePause());
      SwitchMatrixForSelection(window);
      break;
    case 1:
      SwitchMatrixForSelection(window);
      PauseFor(window.ResponsePause());
      SendWallCommand(0x20, type);
      break;
    default: break;  // no send order chosen: nothing is sent
  }
}

// The signal type is stored after the frames: a settings file that refuses
// it is reported once the wall has been told, not instead of telling it.
void SingleDisplay(ISpliceWindow& window) {
  const int type = window.VisibleSignalTypeIndex();
  const TWallSelection s = window.GridSelection();
  const String text = SignalTypeName(type);
  for (int row = s.SelTop; row <= s.SelBottom; ++row)
    for (int column = s.SelLeft; column <= s.SelRight; ++column) {
      window.SetCellText(column, row, text);
      SendWallFrame(BuildPanelCommand(column, row, 0x20, type));
      SleepMs(SingleDisplayPauseMs);
    }
  window.StoreSignalIndex(type);
}

TLinkageInputs LinkageInputs(int signalTypeIndex, const String (&brandTexts)[4], const String (&inputCounts)[4]) {
  TLinkageInputs result;
  int family = -1;
  switch (signalTypeIndex) {
    case SignalVideo: family = 0; break;
    case SignalVga: family = 1; break;
    case SignalDvi: family = 2; break;
    case SignalHdmi: family = 3; break;
    default: break;
  }
  if (family < 0) return result;
  result.KeepLabel = false;
  result.Label = brandTexts[family];
  result.Count = std::min(StoredInteger(inputCounts[family], result.Count), MostMatrixPorts);
  return result;
}
