// Frames of the matrix switchers: route switches by signal type and brand,
// scene save and recall, and the preset strings of a few brands. Pure: each
// routine turns a settings snapshot into the ordered writes, pauses and debug
// echo lines that the sending side (MatrixSend) carries out.
#pragma once

#include <string>
#include <vector>

#include "MatrixSettings.h"

// Where a write goes: the video-matrix route, the RGB/VGA/DVI-matrix route, or
// straight to the wall controller's port (the VGA04 wake byte).
enum class TMatrixPort { VideoMatrix, VgaMatrix, WallPort };

enum class TMatrixStepKind {
  Write,  // one write call of Bytes to Port
  Pause,  // block the sending thread for PauseMs
  Echo,   // one line for the debug log pane, shown only in debug mode
};

struct TMatrixStep {
  TMatrixStepKind Kind = TMatrixStepKind::Write;
  TMatrixPort Port = TMatrixPort::VideoMatrix;
  bool Binary = false;  // a byte of a binary frame (else text)
  std::string Bytes;
  unsigned PauseMs = 0;
  String Line;
};
using TMatrixSteps = std::vector<TMatrixStep>;

// An id box's text that a frame cannot carry: not decimal digits (a "$1A",
// a "-1", a blank), or above High, the most the brand's frame holds (a byte
// 255, a two-digit text 99). The builders raise it before they add anything,
// and the senders send nothing of a call that raised it.
class EMatrixIdRefused : public EConvertError {
  VAMIRE_CLASS(EMatrixIdRefused, EConvertError)
 public:
  EMatrixIdRefused() = default;
  EMatrixIdRefused(const String& id, int high, bool digits);
  EMatrixIdRefused(const EMatrixIdRefused&) = default;
  const String& Id() const { return FId; }
  int High() const { return FHigh; }
  // The text was decimal digits, its value beyond 0..High.
  bool Digits() const { return FDigits; }

 private:
  String FId;
  int FHigh = 0;
  bool FDigits = false;
};

// --- Route switch -------------------------------------------------------------------
// The steps of SwitchMatrix(output, input): output is the matrix output
// counted from 0, input the matrix input counted from 1. Every rule that
// matches the signal type and brand adds its frame; none may match.
//
// An id that a matching frame cannot carry raises EMatrixIdRefused, and a
// base-port text that is no number EConvertError ("'x' is not a valid
// integer value"); `steps` then holds the frames complete before that one,
// and the senders send none of them.
void BuildSwitchMatrix(const TMatrixSettings& settings, int output, int input, TMatrixSteps& steps);
TMatrixSteps BuildSwitchMatrix(const TMatrixSettings& settings, int output, int input);

// Whether the frames of SwitchMatrix carry output `out` and input `in`
// (both from 1) whole, with no byte or byte text taking either modulo 256:
// what a brand's frame cannot tell apart, its matrix cannot be sent. True
// when an id is refused or a base port is no number (the send reports that).
bool SwitchMatrixCarries(const TMatrixSettings& settings, int out, int in);

// --- Scenes --------------------------------------------------------------------------
// Store or load scene n (the preset number, 1 to 16) on the video matrix
// (brand from the video list) or the RGB/VGA matrix (the VGA list). A brand
// without scene commands adds nothing. Errors as for BuildSwitchMatrix.
void BuildSaveVideoMatrixScene(const TMatrixSettings& settings, int n, TMatrixSteps& steps);
void BuildRecallVideoMatrixScene(const TMatrixSettings& settings, int n, TMatrixSteps& steps);
void BuildSaveVgaMatrixScene(const TMatrixSettings& settings, int n, TMatrixSteps& steps);
void BuildRecallVgaMatrixScene(const TMatrixSettings& settings, int n, TMatrixSteps& steps);

// --- Preset-button strings ------------------------------------------------------------
// The string the preset buttons send to the RGB/VGA matrix after the scenes.
// The rules are tried in order and only the first that matches counts; the
// result is its number (1 to 10), or NoPresetRule.
//
// Rule PresetRuleNativeMatrix (HDMI, "SISO", linkage) sends nothing here: the
// preset buttons record or replay their splices instead.
const int NoPresetRule = 0;
const int PresetRuleNativeMatrix = 8;
int BuildSavePresetString(const TMatrixSettings& settings, int n, TMatrixSteps& steps);
int BuildRecallPresetString(const TMatrixSettings& settings, int n, TMatrixSteps& steps);
