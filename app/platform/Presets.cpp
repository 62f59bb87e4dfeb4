#include "Presets.h"

#include "Dialogs.h"
#include "FieldNumbers.h"
#include "Links.h"
#include "MatrixSend.h"
#include "PresetRecord.h"
#include "Sleep.h"
#include "SysUtils.h"

namespace {

const unsigned PresetFramePauseMs = 5;
const int SavePresetCommand = 0x59;
const int RecallPresetCommand = 0x5A;

String RecordKey(int n) { return L"scene" + IntToStr(n); }

bool MatrixLinked() {
  IConsoleState* console = LinkConsole();
  return console && (console->VideoLinkage() || console->VgaLinkage());
}

// The recorded splices of preset n that fit the wall, and how many did not.
std::vector<TRecordedSplice> FittingSplices(IPresetWindow& window, int n, int& skipped) {
  const std::vector<TRecordedSplice> stored =
      ReadNativeRecord(window.Settings().ReadString(L"nativeMatrix", RecordKey(n), L"0"));
  ISpliceWindow& splice = window.SpliceWindow();
  std::vector<TRecordedSplice> splices;
  for (const TRecordedSplice& s : stored)
    if (SpliceFitsWall(s, splice.WallColumns(), splice.WallRows())) splices.push_back(s);
  skipped = int(stored.size() - splices.size());
  return splices;
}

// Everything a press sends for preset n is built and read first: an id a
// frame cannot carry, or a pause that is no number, stops the press before
// the wall's frame, so the wall and the matrices keep one scene. A load that
// replays a record checks every splice of it too, so none goes out of a
// record that stops at a later one.
void CheckPress(IPresetWindow& window, bool save, int n) {
  ISpliceWindow& config = window.SpliceWindow();
  FieldInteger(config.ResponsePause());
  IConsoleState* console = LinkConsole();
  if (!console) return;
  const TMatrixSettings s = console->MatrixSettings();
  TMatrixSteps steps;
  if (MatrixLinked()) {
    FieldInteger(config.IntervalPause());
    (save ? BuildSaveVideoMatrixScene : BuildRecallVideoMatrixScene)(s, n, steps);
    (save ? BuildSaveVgaMatrixScene : BuildRecallVgaMatrixScene)(s, n, steps);
  }
  if ((save ? BuildSavePresetString : BuildRecallPresetString)(s, n, steps) != PresetRuleNativeMatrix || save) return;
  int skipped = 0;
  for (const TRecordedSplice& splice : FittingSplices(window, n, skipped))
    CheckSplice(window.SpliceWindow(), {splice.Left, splice.Top, splice.Right, splice.Bottom}, splice.Input);
}

// Steps 1 to 3 of both buttons: the wall frame, the matrices' scenes, the
// response pause.
void SendScene(IPresetWindow& window, int command, int n, void (*videoScene)(int), void (*vgaScene)(int)) {
  SendWallFrame(BuildWholeWallCommand(command, n));
  SleepMs(PresetFramePauseMs);
  ISpliceWindow& config = window.SpliceWindow();
  if (MatrixLinked()) {
    PauseFor(config.ResponsePause());
    videoScene(n);
    PauseFor(config.IntervalPause());
    vgaScene(n);
  }
  PauseFor(config.ResponsePause());
}

void ToggleRecording(IPresetWindow& window, int n) {
  TNativeMatrixState& native = window.NativeState();
  if (!native.NativeRecording) {
    window.SetSaveCaption(RecordingCaption);
    native.NativeRecording = true;
    native.NativeRecord.clear();
    native.NativeRecordCount = 0;
    return;
  }
  window.Settings().WriteString(L"nativeMatrix", RecordKey(n),
                                FormatNativeRecord(native.NativeRecordCount, native.NativeRecord));
  native.NativeRecordCount = 0;
  native.NativeRecord.clear();
  native.NativeRecording = false;
  window.SetSaveCaption(IdleSaveCaption(window.Language()));
}

// A cut or damaged record replays its complete entries only, a record made
// on a larger wall those that still fit it, and no replay state survives the
// load: the next splice reads the grid's selection.
void Replay(IPresetWindow& window, int n) {
  int skipped = 0;
  const std::vector<TRecordedSplice> splices = FittingSplices(window, n, skipped);
  if (splices.empty() && skipped == 0) {
    ShowMessage(window.Language() == 1 ? NoPresetRecordMessageEn : NoPresetRecordMessage);
    return;
  }
  ISpliceWindow& splice = window.SpliceWindow();
  TNativeMatrixState& native = window.NativeState();
  struct TEndReplay {
    TNativeMatrixState& Native;
    ~TEndReplay() {
      Native.NativeReplaying = false;
      Native.NativeReplaysPending = 0;
    }
  } endReplay{native};
  native.NativeReplaying = true;
  native.NativeReplaysPending = int(splices.size());
  for (const TRecordedSplice& s : splices) {
    splice.SetSelectionFields({s.Left, s.Top, s.Right, s.Bottom});
    splice.SetMatrixInput(s.Input);
    SpliceSelection(splice, native);
  }
  if (skipped > 0) window.SetStatusText(SkippedSplicesText(skipped, window.Language()));
}

}  // namespace

String SkippedSplicesText(int count, int language) {
  if (language == 1) return IntToStr(count) + L" recorded splice(s) that do not fit the wall skipped";
  return L"已跳过" + IntToStr(count) + L"项不适合本拼接墙的预案记录";
}

String IdleSaveCaption(int language) { return language == 1 ? L"Save" : L"保存预案"; }

void SavePreset(IPresetWindow& window) {
  const int n = window.PresetIndex() + 1;
  CheckPress(window, true, n);
  SendScene(window, SavePresetCommand, n, &SaveVideoMatrixScene, &SaveVgaMatrixScene);
  if (SendSavePresetString(n) == PresetRuleNativeMatrix) ToggleRecording(window, n);
}

void LoadPreset(IPresetWindow& window) {
  const int n = window.PresetIndex() + 1;
  CheckPress(window, false, n);
  SendScene(window, RecallPresetCommand, n, &RecallVideoMatrixScene, &RecallVgaMatrixScene);
  if (SendRecallPresetString(n) == PresetRuleNativeMatrix) Replay(window, n);
}
