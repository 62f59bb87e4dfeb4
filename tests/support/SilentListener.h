// A loopback listener that leaves a connect unanswered, for the tests of a
// bridge that is off or unplugged, without a packet beyond the loopback.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <string>
#include <vector>

namespace vamire_test {

// A loopback listener that never accepts, its queue filled by connects of
// its own: a further connect gets no answer at all, as from a bridge that is
// off or unplugged, and waits until the platform gives up (minutes).
class TSilentListener {
 public:
  TSilentListener() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    FListener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof at;
    if (bind(FListener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(FListener, 1) != 0 ||
        getsockname(FListener, reinterpret_cast<sockaddr*>(&at), &size) != 0)
      return;
    Port = ntohs(at.sin_port);
    for (int i = 0; i < 16 && !Holding; ++i) {
      SOCKET filler = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
      u_long nonBlocking = 1;
      ioctlsocket(filler, FIONBIO, &nonBlocking);
      connect(filler, reinterpret_cast<sockaddr*>(&at), sizeof at);
      FFillers.push_back(filler);
      fd_set done;
      FD_ZERO(&done);
      FD_SET(filler, &done);
      timeval wait{0, 500000};
      Holding = select(0, nullptr, &done, nullptr, &wait) == 0;  // unanswered: the queue is full
    }
  }
  ~TSilentListener() {
    if (FPeer != INVALID_SOCKET) closesocket(FPeer);
    for (SOCKET s : FFillers) closesocket(s);
    closesocket(FListener);
    WSACleanup();
  }
  TSilentListener(const TSilentListener&) = delete;
  TSilentListener& operator=(const TSilentListener&) = delete;

  // From now on a connect is answered, as by a bridge that comes up late: the
  // listener's own connects leave its queue, so a connect still pending gets
  // its answer when the platform asks again (a second or so later).
  void Answer() {
    for (SOCKET s : FFillers) closesocket(s);
    FFillers.clear();
    u_long nonBlocking = 1;
    ioctlsocket(FListener, FIONBIO, &nonBlocking);
    for (SOCKET c; (c = accept(FListener, nullptr, nullptr)) != INVALID_SOCKET;) closesocket(c);
  }
  // What the first connection answered after Answer() sent so far; serves
  // the thread's messages with `serve` between looks, until `count` bytes
  // came or `ms` passed.
  template <class Serve>
  std::string Received(size_t count, int ms, Serve serve) {
    const DWORD start = GetTickCount();
    for (;;) {
      if (FPeer == INVALID_SOCKET) FPeer = accept(FListener, nullptr, nullptr);
      if (FPeer != INVALID_SOCKET) {
        u_long nonBlocking = 1;
        ioctlsocket(FPeer, FIONBIO, &nonBlocking);
        char buffer[256];
        for (int n; (n = recv(FPeer, buffer, sizeof buffer, 0)) > 0;) FBytes.append(buffer, size_t(n));
      }
      if (FBytes.size() >= count || int(GetTickCount() - start) > ms) return FBytes;
      serve();
    }
  }
  int Port = 0;
  bool Holding = false;

 private:
  SOCKET FPeer = INVALID_SOCKET;
  std::string FBytes;
  SOCKET FListener = INVALID_SOCKET;
  std::vector<SOCKET> FFillers;
};

}  // namespace vamire_test
