// A test of frames on the wire: the device peer's channels (wall port COM5,
// port A COM6, port B COM7, the bridge) start empty, the serial ports open
// with both matrices on their own ports, and what every channel received is
// compared at once, so a byte where it shouldn't be fails the test too.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LinkTestConsole.h"
#include "support/DevicePeer.h"

namespace link_test {

// When the program handed each byte to a serial port, in microseconds of
// QueryPerformanceCounter, stamped on the sender's thread by a watcher on
// every TComm write while an object of this class lives. A sender pauses
// between frames on its own thread, between two writes, so the gap between
// these stamps is at least the pause however loaded the machine is; the
// peer's arrival times are not, as a late read of a frame's last byte
// shortens the gap it sees.
class TWriteClock {
 public:
  TWriteClock() {
    Clear();
    FPrevious = SetCommWriteWatch(&Record);
  }
  ~TWriteClock() { SetCommWriteWatch(FPrevious); }
  TWriteClock(const TWriteClock&) = delete;
  TWriteClock& operator=(const TWriteClock&) = delete;

  static void Clear() {
    std::lock_guard<std::mutex> lock(Log().Lock);
    Log().Writes.clear();
  }
  // The stamp of every byte written to `channel` ("com5" for //./COM5), in order.
  static std::vector<int64_t> ByteTimes(const std::string& channel) {
    std::vector<int64_t> times;
    for (const TWrite& w : Writes(channel)) times.insert(times.end(), w.Bytes.size(), w.TimeUs);
    return times;
  }
  static std::vector<uint8_t> Bytes(const std::string& channel) {
    std::vector<uint8_t> bytes;
    for (const TWrite& w : Writes(channel)) bytes.insert(bytes.end(), w.Bytes.begin(), w.Bytes.end());
    return bytes;
  }

 private:
  struct TWrite {
    int64_t TimeUs;
    std::string Channel;
    std::vector<uint8_t> Bytes;
  };
  struct TLog {
    std::mutex Lock;
    std::vector<TWrite> Writes;
  };
  static TLog& Log() {
    static TLog log;
    return log;
  }
  static std::vector<TWrite> Writes(const std::string& channel) {
    std::lock_guard<std::mutex> lock(Log().Lock);
    std::vector<TWrite> out;
    for (const TWrite& w : Log().Writes)
      if (w.Channel == channel) out.push_back(w);
    return out;
  }
  static int64_t NowUs() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return count.QuadPart / frequency.QuadPart * 1000000 + count.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
  }
  static void Record(const TComm& comm, const void* buffer, uint16_t length) {
    const int64_t now = NowUs();
    std::string channel;
    const String& name = comm.CommName();
    for (size_t i = name.find_last_of(L"/\\") + 1; i < name.size(); ++i)
      channel += char(towlower(name[i]));
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    std::lock_guard<std::mutex> lock(Log().Lock);
    Log().Writes.push_back({now, channel, std::vector<uint8_t>(bytes, bytes + length)});
  }
  TCommWriteWatch FPrevious = nullptr;
};

class TPeerTest : public testing::Test {
 protected:
  static constexpr const char* Channels[] = {"com5", "com6", "com7", "tcp"};

  void SetUp() override { ResetChannels(); }
  void ResetChannels() {
    for (const char* c : Channels) peer.Reset(c);
    TWriteClock::Clear();
  }
  // Opens the three serial ports with both matrices on their own ports.
  void OpenSerial(TTestConsole& console) {
    console.CheckBox2 = console.CheckBox3 = true;
    NameCommPorts();
    OpenCommPorts(true);
    ASSERT_TRUE(console.LinkOpen());
  }
  // What every channel got once `expected` bytes have arrived on `channel`.
  std::map<std::string, std::string> Received(const std::string& channel, size_t expected) {
    peer.WaitFor(channel, expected, 3000);
    Sleep(100);  // time for a stray byte to show up where it shouldn't
    std::map<std::string, std::string> got;
    for (const char* c : Channels) got[c] = vamire_test::Hex(peer.Received(c));
    return got;
  }
  // When each byte that arrived on serial `channel` was handed to its port
  // (TWriteClock): the gaps between frames as the program made them. The
  // peer must have received exactly the bytes written, in the same order,
  // or the test fails and the answer is empty.
  std::vector<int64_t> WriteTimes(const std::string& channel) {
    const std::string wire = vamire_test::Hex(peer.Received(channel));
    const std::string written = vamire_test::Hex(TWriteClock::Bytes(channel));
    if (wire != written) {
      ADD_FAILURE() << channel << " carried " << wire << " but the program wrote " << written;
      return {};
    }
    return TWriteClock::ByteTimes(channel);
  }
  static std::string HexOf(const std::string& text) {
    return vamire_test::Hex(std::vector<uint8_t>(text.begin(), text.end()));
  }
  vamire_test::DevicePeer peer;
  TWriteClock clock;
};

}  // namespace link_test
