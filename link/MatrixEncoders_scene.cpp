// Scene save and recall on the matrices with a scene memory, and the preset
// strings a few brands take from the preset buttons.
#include "MatrixEncoders_frames.h"
#include "SysUtils.h"

namespace matrix_frames {

namespace {

// Builds the command that stores or loads scene n on the video or RGB/VGA matrix, and the extra
// string of the preset buttons. For scenes, the brand's list position is first reduced to one of a
// few frame forms, which Scene then fills with the id and number. Preset strings bypass these
// forms: PresetString tests signal type, brand texts and label itself and returns the number of
// the rule that matched. Save and recall share each path and differ by a flag.
enum class TSceneForm { None, Samplex, Checksum96, IdText, Star };

TSceneForm VideoSceneForm(int brand) {
  switch (brand) {
    case 4: return TSceneForm::Samplex;      // Samplex
    case 6: return TSceneForm::Checksum96;   // AV01
    case 13: return TSceneForm::IdText;      // VMW-JCAV
    case 16: return TSceneForm::Star;        // XM-AV
    case 17: return TSceneForm::Samplex;     // flowvia
    default: return TSceneForm::None;
  }
}

// Positions count within the VGA list, so they do not agree with those in VideoSceneForm: 8 has a
// scene form here and none there.
TSceneForm VgaSceneForm(int brand) {
  switch (brand) {
    case 1: return TSceneForm::Samplex;      // Samplex
    case 2: return TSceneForm::Checksum96;   // VGA01
    case 3: return TSceneForm::Checksum96;   // VGA02
    case 8: return TSceneForm::IdText;       // VMW-JCVGA
    case 10: return TSceneForm::Star;        // XM-VGA
    case 11: return TSceneForm::Samplex;     // flowvia
    default: return TSceneForm::None;
  }
}

// Only the Samplex form uses head. The id is checked just in the forms that carry it, so Star and
// None go through with any id text.
void Scene(TMatrixPort port, TSceneForm form, const wchar_t* head, const String& id, bool save, int n,
           TMatrixSteps& steps) {
  TSink f(steps, port);
  switch (form) {
    case TSceneForm::Samplex:
      // The scene number is hexadecimal: saving scene 10 with head PA and id 01 gives
      // PA01SF0A00NT.
      f.Text(head + IdText(id) + (save ? L"SF" : L"RF") + Hex2(n) + L"00NT");
      break;
    case TSceneForm::Checksum96:
      // The sum covers the start byte too: saving scene 2 with id 1 gives 96 01 11 03 00 02 AD.
      f.Binary(WithSum(Frame({0x96, IdByte(id), save ? 0x11 : 0x15, 0x03, 0x00, n}), 0, 5));
      break;
    case TSceneForm::IdText:
      f.Text(IdText(id) + (save ? L"PS" : L"PL") + Dec(n) + L"!");
      break;
    case TSceneForm::Star:
      f.Binary(Frame({0x2A, n, save ? 0x01 : 0x02, 0x00, 0x00, 0x21}));
      break;
    case TSceneForm::None:
      break;
  }
}

void VideoScene(const TMatrixSettings& s, bool save, int n, TMatrixSteps& steps) {
  Scene(TMatrixPort::VideoMatrix, VideoSceneForm(s.VideoBrandIndex), L"PA", s.VideoId, save, n, steps);
}

void VgaScene(const TMatrixSettings& s, bool save, int n, TMatrixSteps& steps) {
  Scene(TMatrixPort::VgaMatrix, VgaSceneForm(s.VgaBrandIndex), L"PV", s.VgaId, save, n, steps);
}

// First matching rule only. Text strings echo with "->", byte strings without.
int PresetString(const TMatrixSettings& s, bool save, int n, TMatrixSteps& steps) {
  // Order decides where two rules can match: label VGA06 is tested before btran-888, so it wins,
  // and it does not need linkage.
  TSink f(steps, TMatrixPort::VgaMatrix);
  const String& type = s.SignalTypeText;
  const bool vga = type == L"VGA";
  const wchar_t* echo = L"->";
  if (vga && s.VgaBrandText == L"CREATEK" && s.Linkage) {
    f.Text((save ? L"Save" : L"Recall") + Dec(n) + L".", echo);
    return 1;
  }
  if (vga && s.VgaBrandText == L"CHUANGGAO" && s.Linkage) {
    f.Text(L"<" + Dec(n) + L",R>", echo);
    return 2;
  }
  if (vga && s.VgaBrandText == L"Samplex" && s.Linkage) {
    // The number is decimal here, unlike in Scene: preset 10 goes as 10, where the scene command
    // has 0A.
    f.Text(L"PV" + IdText(s.VgaId) + (save ? L"SF" : L"RF") + NumN(n, 2) + L"00NT", echo);
    return 3;
  }
  if (vga && s.VgaBrandText == L"YJ_VGA" && s.Linkage) {
    f.Binary(Frame({0xC8, 0xA5, save ? 0x01 : 0x02, 0x01, n, 0x00, 0x55, 0xAA}));
    return 4;
  }
  if (vga && s.BrandLabel == L"VGA06") {
    f.Binary(Frame({0x03, 0x00, save ? 0x06 : 0x04, n}));
    return 5;
  }
  if (vga && s.VgaBrandText == L"btran-888" && s.Linkage) {
    f.Binary(Frame({0xF6, IdByte(s.VgaId), save ? 0x11 : 0x15, 0x03, 0x00, n, 0x00}));
    return 6;
  }
  if (type == L"DVI" && s.DviBrandText == L"YJ" && s.Linkage) {
    f.Text((save ? L"SAVE" : L"CALL") + Dec(n), echo);
    return 7;
  }
  // Stands ahead of the CREATEK label rule, which the same HDMI settings could also match and
  // which would send a string.
  if (type == L"HDMI" && s.HdmiBrandText == L"SISO" && s.Linkage) return PresetRuleNativeMatrix;
  if (vga && s.BrandLabel == L"AE-VGA") {
    f.Text(IdText(s.VgaId) + (save ? L"VSAVE" : L"VRETU") + Dec(n), echo);
    return 9;
  }
  if (type == L"HDMI" && s.BrandLabel == L"CREATEK") {
    f.Text((save ? L"Save" : L"Recall") + Dec(n) + L".", echo);
    return 10;
  }
  return NoPresetRule;
}

}  // namespace

}  // namespace matrix_frames

using namespace matrix_frames;

void BuildSaveVideoMatrixScene(const TMatrixSettings& settings, int n, TMatrixSteps& steps) {
  VideoScene(settings, true, n, steps);
}

void BuildRecallVideoMatrixScene(const TMatrixSettings& settings, int n, TMatrixSteps& steps) {
  VideoScene(settings, false, n, steps);
}

// Goes by the VGA brand position and VGA id whatever the signal type is, unlike the preset
// strings.
void BuildSaveVgaMatrixScene(const TMatrixSettings& settings, int n, TMatrixSteps& steps) {
  VgaScene(settings, true, n, steps);
}

void BuildRecallVgaMatrixScene(const TMatrixSettings& settings, int n, TMatrixSteps& steps) {
  VgaScene(settings, false, n, steps);
}

// The result separates two cases that both leave steps unchanged: 0 when no rule matched, 8 when
// the buttons handle splices instead.
int BuildSavePresetString(const TMatrixSettings& settings, int n, TMatrixSteps& steps) {
  return PresetString(settings, true, n, steps);
}

int BuildRecallPresetString(const TMatrixSettings& settings, int n, TMatrixSteps& steps) {
  return PresetString(settings, false, n, steps);
}
