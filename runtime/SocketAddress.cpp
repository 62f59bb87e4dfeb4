#include "SocketAddress.h"

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The decimal number of text[from, to): at most `digits` digits, each one a
// digit; false for an empty run.
bool DecimalRun(const String& text, size_t from, size_t to, size_t digits, uint32_t& value) {
  if (from >= to || to - from > digits) return false;
  value = 0;
  for (size_t i = from; i < to; ++i) {
    if (!IsDigit(text[i])) return false;
    value = value * 10 + uint32_t(text[i] - L'0');
  }
  return true;
}

}  // namespace

bool ParseIPv4Address(const String& text, uint32_t& address) {
  uint32_t result = 0;
  size_t from = 0;
  for (int part = 0; part < 4; ++part) {
    const size_t end = part < 3 ? text.find(L'.', from) : text.size();
    if (end == String::npos) return false;
    uint32_t value = 0;
    if (!DecimalRun(text, from, end, 3, value) || value > 255) return false;
    if (end - from > 1 && text[from] == L'0') return false;
    result = result << 8 | value;
    from = end + 1;
  }
  if (result == 0) return false;
  address = result;
  return true;
}

bool ParseTcpPort(const String& text, uint16_t& port) {
  // Five digits hold every port; leading zeros are plain decimal here.
  size_t from = 0;
  while (from + 1 < text.size() && text[from] == L'0') ++from;
  uint32_t value = 0;
  if (!DecimalRun(text, from, text.size(), 5, value) || value < 1 || value > 65535) return false;
  port = uint16_t(value);
  return true;
}
