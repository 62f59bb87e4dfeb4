// Route frames of the DVI and HDMI matrix brands, also used for YUV, sent
// through the RGB/VGA/DVI route.
#include "MatrixEncoders_frames.h"
#include "SysUtils.h"

namespace matrix_frames {

namespace {

// Turns one route, output and input both counted from 1, into frames for a DVI or HDMI matrix and
// appends them to the caller's step list. SwitchDviHdmiGroup makes two independent choices in
// turn: first by position in the brand list, then by brand label within the same signal type. Each
// choice adds at most one frame, so one route may yield two, the list's first. A type that is
// neither DVI nor HDMI takes position 0 and has no label rule.
String BracketText(int out, int in) { return L"<" + Num(in) + L"," + Num(out) + L",V>"; }

// For other signal types k is 0 whatever the two brand indexes hold. A position without a case,
// such as -1, adds nothing, and neither does 7 under HDMI.
void DviHdmiIndexRule(TSink& f, const TMatrixSettings& s, int out, int in) {
  const bool dvi = s.SignalTypeText == L"DVI", hdmi = s.SignalTypeText == L"HDMI";
  const int k = dvi ? s.DviBrandIndex : hdmi ? s.HdmiBrandIndex : 0;
  const String& id = hdmi ? s.HdmiId : s.DviId;
  switch (k) {
    case 0:  // always with the DVI id, also for HDMI and YUV
      // An HDMI route at this position therefore depends on the DVI id box: text there that IdByte
      // refuses raises before the HDMI label rule has run.
      f.Binary(RouteTwiceFrame(0x96, IdByte(s.DviId), 0xAF, out, in));
      break;
    case 1:
      f.Text(InOutText(in, L",", out, L",V"));
      break;
    case 2:
      f.Text(IdOutInText(id, L"(", out, in));
      break;
    case 3:
      f.Text(InOutText(in, L"V", out, L"."));
      break;
    case 4:
      f.Binary(SisoFrame(0x00, IdByte(id), out, in));
      break;
    case 5:
      f.Text(dvi ? Num(in) + L"*" + Num(out) + L"%" : BracketText(out, in));
      break;
    case 6:
      if (dvi) f.Text(BracketText(out, in));
      else f.Binary(OdtFrame(out, in));
      break;
    case 7:
      // The last byte is a fixed 00, not a checksum: output 3 from input 5 gives F6 id 01 04 A1 02
      // 04 00.
      if (dvi) f.Binary(Frame({0xF6, IdByte(s.DviId), 0x01, 0x04, 0xA1, out - 1, in - 1, 0x00}));
      break;
    default:
      break;
  }
}

// Labels that DviLabelRule knows too can mean other bytes here: PG_MUL has command A6 instead of
// A5, and ANTAI ends in % instead of !. The two chains cannot be merged.
void HdmiLabelRule(TSink& f, const TMatrixSettings& s, int out, int in) {
  const String& label = s.BrandLabel;
  const String& id = s.HdmiId;
  if (label == L"PG_MUL") {
    f.Binary(RouteOnceFrame(0xBA, IdByte(id), 0xA6, out, in));
  } else if (label == L"LANMA") {
    f.Binary(LanmaFrame(IdByte(id), 0x05, out, in));
  } else if (label == L"HDMI01") {
    f.Binary(SisoFrame(0x00, 0x00, out, in));
  } else if (label == L"HDMI02") {
    f.Text(FlowviaText(L"PV", id, L"SW", out, in));
  } else if (label == L"ANTAI") {
    f.Text(InOutText(in, L"*", out, L"%"));
  } else if (label == L"BAK") {
    f.Text(IdOutIn2Text(id, L"<", out, in));
  } else if (label == L"JVZHEN") {
    f.Binary(C8Frame(0xA5, 0x06, 0x02, out, in));
  } else if (label == L"HDMI03") {
    f.Text(FlowviaText(L"PV", id, L"SV", out, in));
  } else if (label == L"SDVI0808") {
    f.Binary(SdviFrame(out, in));
  } else if (label == L"HDMI04") {
    f.Binary(SysFrame(IdByte(id), out, in));
  } else if (label == L"HDMI05") {
    f.Text(FlowviaText(L"PL", id, L"SW", out, in));
  } else if (label == L"HDMI06") {
    f.Text(InOutText(in, L"X", out, L"."));
  } else if (label == L"HDMI07") {
    // 96 starts a frame, so a checksum of 96 is sent as 6A.
    TFrame frame = RouteOnceFrame(0x96, IdByte(id), 0xA5, out, in);
    // The sum is hex 40 plus id, o and i, so it reaches 96 when these three add up to 86, as with
    // id 80, o 2 and i 4.
    if (frame.back() == 0x96) frame.back() = 0x6A;
    f.Binary(frame);
  } else if (label == L"HDMI08") {
    f.Binary(Frame({0x41, out, in, 0x7B, 0x21}));
  } else if (label == L"HDMI09") {
    f.Binary(BaxallFrame(out, in));
  } else if (label == L"HDMI10") {
    // Both ports count from 0 in this text: output 3 from input 5 gives cir24 and a line end.
    f.Text(L"cir" + Num(out - 1) + Num(in - 1) + L"\r\n");
  } else if (label == L"ANTAI2") {
    f.Text(Num(in) + L"*" + Num(out) + L"!");
  } else if (label == L"HDMI11") {
    f.Text(IdVVText(id, out, in));
  } else if (label == L"HDMI12") {
    f.Text(FlowviaText(L"PH", id, L"SW", out, in));
  } else if (label == L"ANTECE") {
    f.Text(AntecText(L":L", id, out, in));
  } else if (label == L"ITC") {
    f.Text(Num(in) + L"B" + Num(out) + L".");
  }
}

void DviLabelRule(TSink& f, const TMatrixSettings& s, int out, int in) {
  const String& label = s.BrandLabel;
  const String& id = s.DviId;
  if (label == L"PG_MUL") {
    f.Binary(RouteOnceFrame(0xBA, IdByte(id), 0xA5, out, in));
  } else if (label == L"LANMA") {
    f.Binary(LanmaFrame(IdByte(id), 0x05, out, in));
  } else if (label == L"CREATEK") {
    f.Text(InOutText(in, L"V", out, L"."));
  } else if (label == L"DVI01") {
    // Output comes before input, each with at least two digits: id 01, output 3 and input 5 give
    // 0103<05!.
    f.Text(IdOutIn2Text(id, L"<", out, in));
  } else if (label == L"DVI02") {
    f.Text(FlowviaText(L"PV", id, L"SW", out, in));
  } else if (label == L"DVI03") {
    f.Binary(C8Frame(0xA5, 0x06, 0x01, out, in));
  } else if (label == L"SDVI0808") {
    f.Binary(SdviFrame(out, in));
  } else if (label == L"ANTAI") {
    f.Text(InOutText(in, L"*", out, L"!"));
  } else if (label == L"DVI04") {
    f.Text(IdVVText(id, out, in));
  } else if (label == L"DVI05") {
    f.Text(FlowviaText(L"PD", id, L"SW", out, in));
  } else if (label == L"ANTECE") {
    f.Text(AntecText(L":L", id, out, in));
  }
}

}  // namespace

void SwitchDviHdmiGroup(const TMatrixSettings& s, int out, int in, TMatrixSteps& steps) {
  TSink f(steps, TMatrixPort::VgaMatrix);
  DviHdmiIndexRule(f, s, out, in);
  if (s.SignalTypeText == L"HDMI") HdmiLabelRule(f, s, out, in);
  if (s.SignalTypeText == L"DVI") DviLabelRule(f, s, out, in);
}

}  // namespace matrix_frames
