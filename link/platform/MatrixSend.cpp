/*
 * Runs a matrix builder to its end, then plays the steps it collected, in order, onto the ports.
 * The public calls differ only in the builder they hand to BuildAndSend, which supplies the
 * settings and an empty step list. Sending happens on the calling thread, so a call returns only
 * after its last write has been handed over and its pauses are over.
 */
#include "MatrixSend.h"

#include <type_traits>

#include "ConsoleState.h"
#include "Links.h"
#include "SerialComm.h"
#include "Sleep.h"

namespace {

// Builds from a fresh copy of the settings, then sends. A call whose building
// stops (an id its frame cannot carry, a base port that is no number) sends
// nothing: a device never gets half of what the operator asked for.
template <class TBuild>
auto BuildAndSend(TBuild build) {
  using TResult = decltype(build(std::declval<const TMatrixSettings&>(), std::declval<TMatrixSteps&>()));
  IConsoleState* console = LinkConsole();
  // With no console the builder never runs, and the caller gets a value-initialised result, zero
  // for an integer.
  if (!console) return TResult();
  TMatrixSteps steps;
  if constexpr (std::is_void_v<TResult>) {
    // An exception from the builder leaves here, before the send, and the local steps are dropped
    // with it.
    build(console->MatrixSettings(), steps);
    SendMatrixSteps(steps);
  } else {
    TResult result = build(console->MatrixSettings(), steps);
    SendMatrixSteps(steps);
    return result;
  }
}

// Binds the scene number, leaving the two-argument call BuildAndSend expects. The deduced return
// type lets void builders and those that answer a rule share it.
template <class TBuild>
auto WithPreset(TBuild build, int n) {
  return [build, n](const TMatrixSettings& s, TMatrixSteps& steps) { return build(s, n, steps); };
}

}  // namespace

void SendMatrixSteps(const TMatrixSteps& steps) {
  IConsoleState* console = LinkConsole();
  if (!console) return;
  for (const TMatrixStep& step : steps) {
    switch (step.Kind) {
      case TMatrixStepKind::Write: {
        // The routes take a sixteen-bit length, so one step must stay within 65535 bytes.
        const uint16_t length = uint16_t(step.Bytes.size());
        if (step.Port == TMatrixPort::VideoMatrix) {
          SendToVideoMatrix(step.Bytes.data(), length);
        } else if (step.Port == TMatrixPort::VgaMatrix) {
          SendToVgaMatrix(step.Bytes.data(), length);
        } else if (TComm* wall = console->Comm1()) {
          // Steps for the wall port skip the routing and go to Comm1 even when the bridge is the
          // chosen link.
          wall->WriteData(step.Bytes.data(), length);  // refused and lost when closed
        }
        break;
      }
      case TMatrixStepKind::Pause:
        SleepMs(step.PauseMs);
        break;
      case TMatrixStepKind::Echo:
        if (console->DebugMode()) console->AddLogLine(step.Line);
        break;
    }
  }
}

void SwitchMatrix(int output, int input) {
  BuildAndSend([output, input](const TMatrixSettings& s, TMatrixSteps& steps) {
    BuildSwitchMatrix(s, output, input, steps);
  });
}

void SaveVideoMatrixScene(int n) { BuildAndSend(WithPreset(BuildSaveVideoMatrixScene, n)); }
void RecallVideoMatrixScene(int n) { BuildAndSend(WithPreset(BuildRecallVideoMatrixScene, n)); }
void SaveVgaMatrixScene(int n) { BuildAndSend(WithPreset(BuildSaveVgaMatrixScene, n)); }
void RecallVgaMatrixScene(int n) { BuildAndSend(WithPreset(BuildRecallVgaMatrixScene, n)); }
// The matched rule is returned only after its steps have been sent.
int SendSavePresetString(int n) { return BuildAndSend(WithPreset(BuildSavePresetString, n)); }
int SendRecallPresetString(int n) { return BuildAndSend(WithPreset(BuildRecallPresetString, n)); }
