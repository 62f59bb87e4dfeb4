// The bridge's address and port as stored in cfg.ini or typed in the
// communication window. A text that reads is the one peer it names: it
// prints back to itself (an address exactly, a port but for leading zeros),
// so no second reading of it can dial elsewhere.
#include "FuzzSupport.h"
#include "SocketAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256) return 0;
  fuzz::TFuzzReader in(data, size);
  const bool wide = in.Bool();
  const String text = wide ? fuzz::Wide(in.Data(), in.Left()) : in.Rest();
  uint32_t address = 0;
  if (ParseIPv4Address(text, address)) {
    fuzz::Check(address != 0, "the unspecified address was read");
    const String back = IntToStr(int(address >> 24)) + L"." + IntToStr(int(address >> 16 & 255)) + L"." +
                        IntToStr(int(address >> 8 & 255)) + L"." + IntToStr(int(address & 255));
    fuzz::Check(back == text, "an address does not print back to its text");
  }
  uint16_t port = 0;
  if (ParseTcpPort(text, port)) {
    fuzz::Check(port != 0, "port 0 was read");
    String digits = text;
    while (digits.size() > 1 && digits[0] == L'0') digits.erase(0, 1);
    fuzz::Check(IntToStr(int(port)) == digits, "a port does not print back to its text");
  }
  return 0;
}
