// Route frames of the RGB/VGA matrix brands (the VGA list of the matrix
// configuration, which also serves SDI), sent through the RGB/VGA route.
#include "MatrixEncoders_frames.h"
#include "SysUtils.h"

namespace matrix_frames {

namespace {

// Turns one route, output and input both counted from 1, into frames for an RGB/VGA matrix brand.
// SwitchVgaGroup passes the same sink through four rule sets in a fixed order: list position, list
// text, brand label, then a second set of list texts. Each set adds the frame of at most one brand
// and does not know what the others did, so a brand label can add a second frame after the list's.
// Frames go out in the order the sets run.
void VgaIndexRule(TSink& f, const TMatrixSettings& s, int out, int in) {
  const String& id = s.VgaId;
  switch (s.VgaBrandIndex) {
    case 0:  // CREATEK
      f.Text(InOutText(in, L"V", out, L"."));
      break;
    case 1:  // Samplex
      // The one route here that reads the base-port boxes, so besides a refused id it can fail on
      // a base port that is no number.
      f.Text(SamplexText(L"PV", id, s.OutputBasePort, s.InputBasePort, out, in));
      break;
    case 2:  // VGA01
      f.Binary(RouteTwiceFrame(0x96, IdByte(id), 0xA3, out, in));
      break;
    case 3:  // VGA02
      // Ends in a fixed 00, where label VGA13 has the same layout with a checksum: output 3 from
      // input 5 gives 96 id 01 04 A0 02 04 00.
      f.Binary(Frame({0x96, IdByte(id), 0x01, 0x04, 0xA0, out - 1, in - 1, 0x00}));
      break;
    case 4: {  // Triolion: EB starts a frame, so a checksum of EB is sent as 14
      // The sum leaves out the start byte. With id 229, output 2 and input 2 it is 229+2+2+1+1 =
      // 235, which is EB, so 14 is sent.
      TFrame frame = WithSum(Frame({0xEB, IdByte(id), 0x02, 0x02, out - 1, in - 1}), 1, 5);
      if (frame.back() == 0xEB) frame.back() = 0x14;
      f.Binary(frame);
      break;
    }
    case 5:  // CK-VGA
      f.Binary(LanmaFrame(IdByte(id), 0x04, out, in));
      break;
    case 6:  // VGA03
      f.Text(AntecText(L":G", id, out, in));
      break;
    case 7:  // VGA04: a wake-up byte to the wall controller's port first
      // The wake byte and the route text go to different ports, so the pause between them is a
      // step of its own and the three must keep this order.
      f.WallText(L".");
      f.Pause(5);
      f.Text(InOutText(in, L"V", out, L"."));
      break;
    case 8:  // VMW-JCVGA
      f.Text(IdOutInText(id, L"(", out, in));
      break;
    case 9:  // VGA05
      f.Text(L"*" + InOutText(in, L"R", out, L"#"));
      break;
    case 10:  // XM-VGA
      f.Text(IdOutIn2Text(id, L"(", out, in));
      break;
    case 11:  // flowvia
      f.Text(FlowviaText(L"PV", id, L"SW", out, in));
      break;
    case 12:  // MK
      f.Binary(SysFrame(IdByte(id), out, in));
      break;
    case 13:  // SISO
      f.Binary(SisoFrame(0x00, IdByte(id), out, in));
      break;
    default:
      break;
  }
}

// None of these texts is a brand noted beside the cases of VgaIndexRule. A brand entered in both
// places would get two frames for one route.
void VgaListRule(TSink& f, const TMatrixSettings& s, int out, int in) {
  const String& list = s.VgaBrandText;
  const String& id = s.VgaId;
  if (list == L"AE-VGA") {
    f.Text(IdVVText(id, out, in));
  } else if (list == L"CHUANGGAO") {
    f.Text(Num(in) + L"B" + Num(out) + L".");
  } else if (list == L"ODT") {
    f.Binary(OdtFrame(out, in));
  } else if (list == L"YJ_VGA") {
    f.Binary(C8Frame(0xAA, 0x00, 0x03, out, in));
  } else if (list == L"PC-VGA") {
    // Three digits each let the numbers stand without a separator: input 5 to output 12 gives
    // ^SWI005012$.
    f.Text(L"^SWI" + NumN(in, 3) + NumN(out, 3) + L"$");
  } else if (list == L"btran-888") {
    f.Binary(RouteTwiceFrame(0xF6, IdByte(id), 0xAF, out, in));
  } else if (list == L"VGA3") {
    // Both ports go in as counted from 1, input first: input 5 to output 3 gives 7E FF 05 03 00
    // 0D.
    f.Binary(Frame({0x7E, 0xFF, in, out, 0x00, 0x0D}));
  } else if (list == L"PG_MUL") {
    f.Binary(RouteOnceFrame(0xBA, IdByte(id), 0xA0, out, in));
  } else if (list == L"ANTAI") {
    f.Text(InOutText(in, L"*", out, L"%"));
  } else if (list == L"ANTAI2") {
    f.Text(InOutText(in, L"G", out, L"!"));
  } else if (list == L"ANTAI3") {
    f.Text(InOutText(in, L"*", out, L"!"));
  } else if (list == L"CZ-VGA") {
    f.Text(InOutText(in, L",", out, L",V"));
  }
}

void VgaLabelRule(TSink& f, const TMatrixSettings& s, int out, int in) {
  const String& label = s.BrandLabel;
  const String& id = s.VgaId;
  if (label == L"LANMA") {
    f.Binary(LanmaFrame(IdByte(id), 0x03, out, in));
  } else if (label == L"VGA06") {
    f.Binary(SysFrame(IdByte(id), out, in));
  } else if (label == L"VGA07") {
    f.Text(IdText(id) + L"I" + Dec(in) + L"O" + Dec(out) + L"<!");
  } else if (label == L"VGA08") {
    f.Text(L"<" + InOutText(in, L",", out, L",V>"));
  } else if (label == L"VGA09") {
    f.Text(IdText(id) + L"V" + Dec2(in) + L"V" + Dec2(out));
  } else if (label == L"VGA10") {
    f.Binary(C8Frame(0xA5, 0x06, 0x03, out, in));
  } else if (label == L"VGA11") {
    f.Text(InOutText(in, L"V", out, L""));
  } else if (label == L"VGA12") {
    // Differs from VGA09 only in the letter before the output: id 01, input 5 and output 12 give
    // 01V05M12.
    f.Text(IdText(id) + L"V" + Dec2(in) + L"M" + Dec2(out));
  } else if (label == L"VGA13") {
    f.Binary(RouteOnceFrame(0x96, IdByte(id), 0xA0, out, in));
  } else if (label == L"VGA14") {
    f.Binary(LanmaFrame(IdByte(id), 0x05, out, in));
  } else if (label == L"TMX-VGA") {
    f.Binary(Route81Frame(0xFF, out, in));
  } else if (label == L"ANTECE") {
    f.Text(AntecText(L":L", id, out, in));
  }
}

// Tests the list text again, but after the labels, so a frame from here follows a label's frame.
// Moving these brands into VgaListRule would reverse that order.
void VgaLateListRule(TSink& f, const TMatrixSettings& s, int out, int in) {
  const String& list = s.VgaBrandText;
  const String& id = s.VgaId;
  if (list == L"SISO-02") {
    f.Binary(SisoFrame(0x01, IdByte(id), out, in));
  } else if (list == L"WDK-VGA") {
    // The sum covers all seven bytes before it: id 1, output 3 and input 5 give A5 00 01 01 03 05
    // 02 B1.
    f.Binary(WithSum(Frame({0xA5, 0x00, IdByte(id), 0x01, out, in, 0x02}), 0, 6));
  } else if (list == L"PEARMAIN") {
    f.Binary(PearmainFrame(IdByte(id), 0x00, out, in));
  }
}

}  // namespace

void SwitchVgaGroup(const TMatrixSettings& s, int out, int in, TMatrixSteps& steps) {
  TSink f(steps, TMatrixPort::VgaMatrix);
  VgaIndexRule(f, s, out, in);
  VgaListRule(f, s, out, in);
  // Other signal types served by this list, such as SDI, get the list frames but none chosen by
  // label.
  if (s.SignalTypeText == L"VGA") VgaLabelRule(f, s, out, in);
  VgaLateListRule(f, s, out, in);
}

}  // namespace matrix_frames
