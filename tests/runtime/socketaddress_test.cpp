// The bridge's address and port texts: read only as the peer they plainly
// name. Each refused text is one the platform's resolver reads as some other
// peer (wrapped, octal, shortened, blank-trimmed, hexadecimal or a name).
#include <gtest/gtest.h>

#include "SocketAddress.h"
#include "SysUtils.h"

namespace {

struct TAddressCase {
  const wchar_t* Text;
  bool Reads;
  uint32_t Address;
};

TEST(SocketAddressTest, AnAddressReadsOnlyAsFourPlainDecimalParts) {
  const TAddressCase cases[] = {
      {L"127.0.0.1", true, 0x7F000001},
      {L"192.168.1.10", true, 0xC0A8010A},
      {L"255.255.255.255", true, 0xFFFFFFFF},
      {L"10.0.0.0", true, 0x0A000000},
      {L"0.0.0.0", false, 0},          // this machine
      {L"0177.0.0.1", false, 0},       // octal: 127.0.0.1
      {L"192.168.001.010", false, 0},  // octal: 192.168.1.8
      {L"127.1", false, 0},            // shortened: 127.0.0.1
      {L"2130706433", false, 0},       // one number: 127.0.0.1
      {L"0x7f.0.0.1", false, 0},
      {L"256.0.0.1", false, 0},
      {L"1.2.3.4.5", false, 0},
      {L"1.2.3.", false, 0},
      {L"1..3.4", false, 0},
      {L" 127.0.0.1", false, 0},
      {L"127.0.0.1 ", false, 0},
      {L"127.0.0.1:8899", false, 0},
      {L"+1.2.3.4", false, 0},
      {L"localhost", false, 0},
      {L"", false, 0},
      {L"１.2.3.4", false, 0},  // a full-width digit
  };
  for (const TAddressCase& c : cases) {
    uint32_t address = 0xDEADBEEF;
    EXPECT_EQ(ParseIPv4Address(c.Text, address), c.Reads) << UTF8Encode(c.Text);
    EXPECT_EQ(address, c.Reads ? c.Address : 0xDEADBEEF) << UTF8Encode(c.Text) << ": refused, the value is kept";
  }
}

struct TPortCase {
  const wchar_t* Text;
  bool Reads;
  uint16_t Port;
};

TEST(SocketAddressTest, APortReadsOnlyAsADecimalNumberFrom1To65535) {
  const TPortCase cases[] = {
      {L"8899", true, 8899},   {L"1", true, 1},        {L"65535", true, 65535}, {L"08899", true, 8899},
      {L"114277", false, 0},   {L"65536", false, 0},   {L"0", false, 0},        {L"00000", false, 0},
      {L"-1", false, 0},       {L"$50", false, 0},     {L" 8899", false, 0},    {L"8899 ", false, 0},
      {L"abc", false, 0},      {L"http", false, 0},    {L"", false, 0},         {L"+8899", false, 0},
      {L"4294975195", false, 0},  // 8899 + 2^32: no wrap through 32 bits either
      {L"0x22C3", false, 0},
  };
  for (const TPortCase& c : cases) {
    uint16_t port = 4242;
    EXPECT_EQ(ParseTcpPort(c.Text, port), c.Reads) << UTF8Encode(c.Text);
    EXPECT_EQ(port, c.Reads ? c.Port : 4242) << UTF8Encode(c.Text);
  }
}

}  // namespace
