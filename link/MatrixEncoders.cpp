// Frame shapes shared by the matrix brands, the text formats and checksums,
// and the step list they are written into.
#include "MatrixEncoders_frames.h"

#include <algorithm>

#include "SysUtils.h"

namespace matrix_frames {

// The encoders only add to this count; SwitchMatrixCarries clears it before each trial. Being per
// thread, a trial is not disturbed by frames built on another thread.
thread_local int CutNumbers = 0;

namespace {
// A number that a byte or a byte's text takes modulo 256 is counted: the
// frame then addresses another port than the one asked for.
int Counted(int x) {
  // The number itself is returned unchanged and the caller does the cutting: 256 is counted and
  // then becomes 0, -1 is counted and becomes 255.
  if (x < 0 || x > 0xFF) ++CutNumbers;
  return x;
}
}  // namespace

TFrame Frame(std::initializer_list<int> values) {
  TFrame frame;
  // One byte more than the values, so that a checksum can be appended without a new allocation.
  frame.reserve(values.size() + 1);
  for (int v : values) frame.push_back(uint8_t(Counted(v)));
  return frame;
}

// Both ends are included, so last must be below the frame's size. For the bytes F4 02 21 03 00 00
// and the range 1 to 5 the sum is 26 hexadecimal; a larger one keeps its low eight bits.
uint8_t Sum(const TFrame& frame, size_t first, size_t last) {
  unsigned sum = 0;
  for (size_t i = first; i <= last; ++i) sum += frame[i];
  return uint8_t(sum);
}

uint8_t Xor(const TFrame& frame, size_t first, size_t last) {
  uint8_t x = 0;
  for (size_t i = first; i <= last; ++i) x ^= frame[i];
  return x;
}

// The range counts positions in the frame as it stands before the checksum is appended.
TFrame WithSum(TFrame frame, size_t first, size_t last) {
  frame.push_back(Sum(frame, first, last));
  return frame;
}

TFrame WithSum7(TFrame frame, size_t first, size_t last) {
  // Clears the top bit, so a sum of A6 hexadecimal is sent as 26.
  frame.push_back(Sum(frame, first, last) & 0x7F);
  return frame;
}

TFrame WithXor(TFrame frame, size_t first, size_t last) {
  frame.push_back(Xor(frame, first, last));
  return frame;
}

// --- Texts ------------------------------------------------------------------------------

String Num(int x) { return std::to_wstring(x); }

// Cut to a byte and counted, unlike Num: 300 gives "44".
String Dec(int x) { return std::to_wstring(unsigned(Counted(x)) & 0xFFu); }

// The zero depends on the number before the cut: 7 gives "07", 12 gives "12".
String Dec2(int x) { return x < 10 ? L"0" + Dec(x) : Dec(x); }

String NumN(int x, size_t width) {
  // Widened first, because negating the smallest int would overflow. The width covers digits only
  // and never shortens: with width 2, -5 gives "-05" and 123 stays "123".
  long long v = x;
  String digits = std::to_wstring(v < 0 ? -v : v);
  if (digits.size() < width) digits.insert(0, width - digits.size(), L'0');
  return v < 0 ? L"-" + digits : digits;
}

String Hex2(int x) { return IntToHex(int32_t(unsigned(Counted(x)) & 0xFFu), 2); }

// --- Frame shapes -----------------------------------------------------------------------

TFrame OdtFrame(int out, int in) { return WithSum(Frame({0xF4, in, 0x21, out, 0x00, 0x00}), 1, 5); }

TFrame RouteTwiceFrame(int start, int id, int cmd, int out, int in) {
  // Ports count from 1 here and from 0 in the frame, so output 1 goes out as 0. The sum covers all
  // nine bytes, start byte included; its last index must follow any change in the list.
  return WithSum(Frame({start, id, 0x01, 0x06, cmd, out - 1, in - 1, out - 1, in - 1}), 0, 8);
}

TFrame RouteOnceFrame(int start, int id, int cmd, int out, int in) {
  return WithSum(Frame({start, id, 0x01, 0x04, cmd, out - 1, in - 1}), 0, 6);
}

// The input byte goes before the output byte, the reverse of the parameters, and no checksum is
// added.
TFrame LanmaFrame(int id, int cmd, int out, int in) { return Frame({0xFF, id, cmd, in, out, 0xAA}); }

TFrame SysFrame(int id, int out, int in) { return Frame({0xBB, 0x04, id, 0x02, in, out, 0x55}); }

TFrame SisoFrame(int mode, int id, int out, int in) {
  // The input is split over two bytes, 300 becoming 1 and 44, so inputs up to 65535 are not
  // counted as cut, while the output has a single byte. The start byte stays out of the XOR.
  return WithXor(Frame({0xF2, in / 256, in % 256, 0x22, out, mode, id}), 1, 6);
}

TFrame C8Frame(int b1, int b2, int b3, int out, int in) { return Frame({0xC8, b1, b2, b3, in, out, 0x55, 0xAA}); }

TFrame SdviFrame(int out, int in) { return WithSum(Frame({0xEB, 0x90, 0x02, 0x02, out - 1, in - 1}), 1, 5); }

TFrame PearmainFrame(int id, int b2, int out, int in) {
  // An output from 200 up needs the longer frame with its other start byte: 450 is sent as 2 and
  // 50. The input is split by hundreds in both, 345 as 3 and 45.
  if (out < 200) return Frame({0xF6, id, b2, out, in / 100, in % 100, 0x1F});
  return Frame({0xF7, id, b2, out / 200, out % 200, in / 100, in % 100, 0x1F});
}

TFrame BaxallFrame(int out, int in) { return WithSum(Frame({0xF3, 0x00, in, 0x22, out, 0x00, 0x00}), 1, 6); }

TFrame Route81Frame(int start, int out, int in) {
  return WithSum(Frame({start, in, 0x00, 0x81, out, 0x00, 0x00}), 1, 6);
}

namespace {
// The value of a text of decimal digits only (D-140), held at 2^40 far
// above any id; -1 for any other text, the empty one too.
int64_t DigitsValue(const String& text) {
  if (text.empty()) return -1;
  int64_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return -1;
    // The cap keeps a digit string of any length from overflowing, yet the loop runs on, so a
    // later character that is no digit still gives -1.
    value = std::min<int64_t>(value * 10 + (c - L'0'), INT64_C(1) << 40);
  }
  return value;
}
}  // namespace

int IdValue(const String& id, int high) {
  const int64_t value = DigitsValue(id);
  // The last argument picks the message: with a limit of 255, "300" is told the range, while "12a"
  // and an empty text are told they are no number.
  if (value < 0 || value > high) throw EMatrixIdRefused(id, high, value >= 0);
  return int(value);
}

int IdByte(const String& id) { return IdValue(id, 0xFF); }

// Returns the caller's own text, so leading zeros survive and the length is not limited; the
// reference lives only as long as the argument.
const String& IdText(const String& id) {
  if (DigitsValue(id) < 0) throw EMatrixIdRefused(id, INT32_MAX, false);
  return id;
}

int BasePortNumber(const String& base, int offset) {
  // Ports count from 1, so base 17 with offset 3 gives 19. The sum is made in 64 bits so that the
  // range test below sees the true value.
  const int64_t number = int64_t(StrToInt(base)) + offset - 1;
  if (number < INT32_MIN || number > INT32_MAX) vamire_detail::RaiseConvertError(&SInvalidInteger, base);
  return int(number);
}

String InOutText(int in, const wchar_t* middle, int out, const wchar_t* tail) {
  return Dec(in) + middle + Dec(out) + tail;
}

String SamplexText(const wchar_t* head, const String& id, const String& baseOut, const String& baseIn, int out,
                   int in) {
  // The leading zero follows the port numbers themselves, not the numbers
  // after the base ports are added.
  const int input = BasePortNumber(baseIn, in), output = BasePortNumber(baseOut, out);
  // Input 3 on base 17 is written "019", and on base 1 "03".
  return head + IdText(id) + L"SW" + (in <= 9 ? L"0" : L"") + Dec(input) + (out <= 9 ? L"0" : L"") + Dec(output) +
         L"NT";
}

String FlowviaText(const wchar_t* head, const String& id, const wchar_t* cmd, int out, int in) {
  return head + IdText(id) + cmd + Dec2(in) + Dec2(out) + L"NT";
}

String IdOutInText(const String& id, const wchar_t* middle, int out, int in) {
  return IdText(id) + Dec(out) + middle + Dec(in) + L"!";
}

String IdOutIn2Text(const String& id, const wchar_t* middle, int out, int in) {
  return IdText(id) + Dec2(out) + middle + Dec2(in) + L"!";
}

// NumN does not cut to a byte, so large ports appear whole and are not counted. Id "2", output 4
// and input 12 give "2V12V04".
String IdVVText(const String& id, int out, int in) { return IdText(id) + L"V" + NumN(in, 2) + L"V" + NumN(out, 2); }

String AntecText(const wchar_t* mode, const String& id, int out, int in) {
  return L"!" + IdText(id) + mode + Dec(in) + L"*" + Dec(out) + L"~";
}

// --- Step list --------------------------------------------------------------------------

TSink::TSink(TMatrixSteps& steps, TMatrixPort port) : FSteps(steps), FPort(port) {}

// Only appends to the list; nothing is sent here, so the order of calls is the order of the steps.
void TSink::Write(TMatrixPort port, bool binary, std::string bytes) {
  TMatrixStep step;
  step.Kind = TMatrixStepKind::Write;
  step.Port = port;
  step.Binary = binary;
  step.Bytes = std::move(bytes);
  FSteps.push_back(std::move(step));
}

void TSink::Echo(String line) {
  TMatrixStep step;
  step.Kind = TMatrixStepKind::Echo;
  step.Line = std::move(line);
  FSteps.push_back(std::move(step));
}

void TSink::Pause(unsigned ms) {
  TMatrixStep step;
  step.Kind = TMatrixStepKind::Pause;
  step.PauseMs = ms;
  FSteps.push_back(std::move(step));
}

void TSink::WriteBytes(const TFrame& frame) {
  // Each byte becomes a step of its own. The count-and-character constructor keeps zero bytes,
  // which many frames contain.
  for (uint8_t b : frame) Write(FPort, true, std::string(1, char(b)));
}

String TSink::HexList(const TFrame& frame, const wchar_t* separator) {
  String line;
  for (size_t i = 0; i < frame.size(); ++i) {
    if (i) line += separator;
    line += Hex2(frame[i]);
  }
  return line;
}

void TSink::Binary(const TFrame& frame) {
  WriteBytes(frame);
  Echo(HexList(frame, L","));
}

void TSink::BinaryUnseparated(const TFrame& frame) {
  WriteBytes(frame);
  Echo(HexList(frame, L""));
}

void TSink::Text(const String& text, const wchar_t* echoPrefix) {
  // The text goes out as one ANSI step; the prefix appears in the echo only.
  Write(FPort, false, StringToAnsi(text));
  Echo(echoPrefix + text);
}

void TSink::Framed(int first, const String& text, int last) {
  WriteBytes(Frame({first}));
  Write(FPort, false, StringToAnsi(text));
  WriteBytes(Frame({last}));
  Echo(Hex2(first) + L"," + text + L"," + Hex2(last));
}

// Goes to the wall port whatever port the sink was made for, and leaves no echo.
void TSink::WallText(const String& text) { Write(TMatrixPort::WallPort, false, StringToAnsi(text)); }

}  // namespace matrix_frames

// --- Route switch -----------------------------------------------------------------------

using namespace matrix_frames;

// A text that is no number says so as the runtime's conversion does; a number
// beyond the frame names the range it must keep.
EMatrixIdRefused::EMatrixIdRefused(const String& id, int high, bool digits)
    : EConvertError(digits ? L"'" + id + L"' is not within 0.." + IntToStr(high)
                           : Format(LoadResString(&SInvalidInteger), {id})),
      FId(id),
      FHigh(high),
      FDigits(digits) {}

void BuildSwitchMatrix(const TMatrixSettings& settings, int output, int input, TMatrixSteps& steps) {
  // The output arrives counted from 0 and is raised to count from 1; the input is passed on as it
  // is.
  const int out = output + 1, in = input;
  const int t = settings.SignalTypeIndex;
  const String& type = settings.SignalTypeText;
  // The three tests are independent, so one setting can add steps from more than one group: index
  // 0 with the text "VGA" runs the first two. A type matching none adds no step.
  if (t == 0) SwitchVideoGroup(settings, out, in, steps);
  if (type == L"VGA" || t == 4) SwitchVgaGroup(settings, out, in, steps);
  if (t == 3 || t == 5 || type == L"DVI") SwitchDviHdmiGroup(settings, out, in, steps);
}

TMatrixSteps BuildSwitchMatrix(const TMatrixSettings& settings, int output, int input) {
  TMatrixSteps steps;
  BuildSwitchMatrix(settings, output, input, steps);
  return steps;
}

bool SwitchMatrixCarries(const TMatrixSettings& settings, int out, int in) {
  // The numbers a frame cuts for output 1 and input 1 are the brand's own
  // (an id above 255); only more than those means the ports were cut.
  auto cut = [&](int o, int i) {
    CutNumbers = 0;
    TMatrixSteps steps;
    try {
      // Takes 1 off because BuildSwitchMatrix adds it back. The steps are thrown away; only the
      // count matters.
      BuildSwitchMatrix(settings, o - 1, i, steps);
    } catch (...) {
      return -1;  // an id that is no number: sending says so itself
    }
    return CutNumbers;
  };
  const int own = cut(1, 1), asked = cut(out, in);
  // If port 1 cuts nothing and output 300 cuts one number, the answer is false. A trial that threw
  // counts as carried, which leaves the error to the real sending.
  return own < 0 || asked < 0 || asked <= own;
}
