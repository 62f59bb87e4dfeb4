/*
 * Reduces typed text to hexadecimal digits and packs them in pairs into bytes. HexPairsToBytes
 * does not check its characters, so it must be given the output of HexDigitsOf.
 */
#include "DebugInput.h"

#include "SysUtils.h"

namespace {

bool IsHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

int HexValue(wchar_t c) {
  if (c <= L'9') return c - L'0';
  // Setting bit 0x20 turns a capital into its small letter: "A" (0x41) becomes 0x61 and gives 10.
  return (c | 0x20) - L'a' + 10;
}

}  // namespace

String HexDigitsOf(const String& text) {
  String digits;
  for (wchar_t c : text)
    if (IsHexDigit(c)) digits += c;
  return digits;
}

std::vector<uint8_t> HexPairsToBytes(const String& digits) {
  std::vector<uint8_t> bytes;
  // "1A2" gives the single byte 0x1A. Writing i + 1 < size() avoids size() - 1, which would wrap
  // round on an empty text.
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(uint8_t(HexValue(digits[i]) << 4 | HexValue(digits[i + 1])));
  return bytes;
}

String DebugSendTooLongMessage(int language) {
  if (language == 1) return L"At most " + IntToStr(DebugSendMaxBytes) + L" bytes can be sent at once.";
  return L"一次最多发送" + IntToStr(DebugSendMaxBytes) + L"个字节";
}
