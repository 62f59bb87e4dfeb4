/*
 * Talks to a peer process over loopback TCP in a text protocol. Each request opens its own
 * connection, sends one command line and reads the answer until the connection ends, so nothing
 * stays open between calls. A reply that does not start with OK makes the call throw, except in
 * WaitFor and in a bare Request. Payload bytes travel as hex digits both ways. Chunks parses what
 * the peer received, and Received and ByteTimes flatten its result into bytes and into one time
 * per byte.
 */
#include "DevicePeer.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace vamire_test {
namespace {

// scripts/wine-exec passes the slot's port on (scripts/env.sh); with no slot the
// peer is the shared one. A slot's program without the port would reach the
// shared peer while its COM ports lead to the slot's own: it is refused instead.
int ControlPort() {
  if (const char* v = std::getenv("VAMIRE_PEER_PORT")) return std::atoi(v);
  const char* slot = std::getenv("VAMIRE_SLOT");
  if (slot && *slot) throw std::runtime_error("device peer: VAMIRE_SLOT is set but not VAMIRE_PEER_PORT (run through scripts/wine-exec)");
  return 47811;
}

// Winsock has to be started before the first socket is made; the static in Request does this once,
// on first use.
struct WinsockUp {
  WinsockUp() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
};

// Reads unseparated digit pairs: "0aff" gives 0x0A, 0xFF. A single digit left at the end is
// dropped, and a pair that does not start as a hex number makes stoi throw.
std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Returns the whole reply, OK included, so callers have to read past that word. An empty reply
// throws too.
std::string Expect(const std::string& reply, const std::string& request) {
  if (reply.rfind("OK", 0) != 0) throw std::runtime_error("device peer refused \"" + request + "\": " + reply);
  return reply;
}

}  // namespace

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string s;
  char buf[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
    s += buf;
  }
  return s;
}

std::string DevicePeer::Request(const std::string& line) {
  static WinsockUp up;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) throw std::runtime_error("device peer: no socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(u_short(ControlPort()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    closesocket(s);
    throw std::runtime_error("device peer is not running on port " + std::to_string(ControlPort()) + " (scripts/test starts it)");
  }
  std::string out = line + "\n";
  send(s, out.data(), int(out.size()), 0);
  std::string reply;
  char buf[65536];
  // TCP may deliver the reply in pieces, so it is gathered until recv returns 0 (the peer closed)
  // or an error.
  for (int n; (n = recv(s, buf, sizeof buf, 0)) > 0;) reply.append(buf, size_t(n));
  closesocket(s);
  return reply;
}

void DevicePeer::Reset(const std::string& channel) { Expect(Request("reset " + channel), "reset " + channel); }

std::vector<PeerChunk> DevicePeer::Chunks(const std::string& channel) {
  std::istringstream in(Expect(Request("get " + channel), "get " + channel));
  std::string ok;
  size_t n = 0;
  in >> ok >> n;
  std::vector<PeerChunk> chunks(n);
  for (auto& c : chunks) {
    std::string hex;
    in >> c.TimeUs >> hex;
    c.Bytes = FromHex(hex);
  }
  return chunks;
}

std::vector<uint8_t> DevicePeer::Received(const std::string& channel) {
  std::vector<uint8_t> all;
  for (auto& c : Chunks(channel)) all.insert(all.end(), c.Bytes.begin(), c.Bytes.end());
  return all;
}

std::vector<int64_t> DevicePeer::ByteTimes(const std::string& channel) {
  std::vector<int64_t> times;
  // A chunk of 3 bytes read at 100 adds 100 three times, which keeps the times in step with the
  // bytes of Received.
  for (auto& c : Chunks(channel)) times.insert(times.end(), c.Bytes.size(), c.TimeUs);
  return times;
}

size_t DevicePeer::WaitFor(const std::string& channel, size_t count, int timeoutMs) {
  // The reply is not checked for OK: its second word is returned as the total, so the caller must
  // compare it with the count asked for.
  std::istringstream in(Request("wait " + channel + " " + std::to_string(count) + " " + std::to_string(timeoutMs)));
  std::string word;
  size_t total = 0;
  in >> word >> total;
  return total;
}

void DevicePeer::Send(const std::string& channel, const std::vector<uint8_t>& bytes) {
  std::string hex;
  char buf[3];
  for (uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", b);
    hex += buf;
  }
  Expect(Request("send " + channel + " " + hex), "send " + channel);
}

void DevicePeer::Close(const std::string& channel) { Expect(Request("close " + channel), "close " + channel); }

int DevicePeer::BridgePort() {
  std::istringstream in(Expect(Request("port tcp"), "port tcp"));
  std::string ok;
  int port = 0;
  in >> ok >> port;
  return port;
}

int DevicePeer::Accepted() {
  std::istringstream in(Expect(Request("accepted tcp"), "accepted tcp"));
  std::string ok;
  int count = -1;
  in >> ok >> count;
  return count;
}

bool DevicePeer::Held(const std::string& channel) {
  std::istringstream in(Expect(Request("held " + channel), "held " + channel));
  std::string ok;
  int count = 0;
  in >> ok >> count;
  return count > 0;
}

std::string DevicePeer::Line(const std::string& channel, const std::string& set) {
  const std::string request = "line " + channel + (set.empty() ? "" : " " + set);
  // Cuts off "OK " and the line end: "OK baud=9600 stop=1\n" becomes "baud=9600 stop=1".
  std::string reply = Expect(Request(request), request).substr(3);
  while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r')) reply.pop_back();
  return reply;
}

}  // namespace vamire_test
