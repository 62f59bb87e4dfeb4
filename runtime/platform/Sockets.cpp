#include "Sockets.h"

#include <winsock2.h>

#include "SocketAddress.h"
#include "Streaming.h"

// Winsock counts its start-ups, so each client holds one of its own, taken
// at its first connection: a form holding a client loads no socket library
// until the link is used.
TTcpClient::TTcpClient(TComponent* AOwner) : TComponent(AOwner) {}

TTcpClient::~TTcpClient() {
  Close();
  if (FWinsockStarted) WSACleanup();
}

void TTcpClient::SetActive(bool value) {
  if (value == Active()) return;
  if (value) Open();
  else Close();
}

void TTcpClient::Open() {
  if (FConnected) return;
  Connect();
}

bool TTcpClient::Connect() { return ConnectWithin(0, nullptr); }

namespace {

// The longest a send waits for the rest of a buffer the peer took in part.
const unsigned SendRestMs = 200;
// How often a pending connect is looked at while nothing else happens.
const DWORD ConnectPollMs = 20;

// The outcome of a non-blocking connect: 0 once connected, the winsock error
// once it failed, WSAEWOULDBLOCK while it is pending.
int ConnectState(SOCKET s) {
  fd_set writable, failed;
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(s, &writable);
  FD_SET(s, &failed);
  timeval now{0, 0};
  const int ready = select(0, nullptr, &writable, &failed, &now);
  if (ready == SOCKET_ERROR) return WSAGetLastError();
  if (ready == 0) return WSAEWOULDBLOCK;
  int error = 0;
  int size = sizeof error;
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) != 0) return WSAGetLastError();
  // The one socket is in the failed set when select left it any entry (the set's
  // own count: FD_ISSET calls into ws2_32, which the delay-loaded library of the
  // 32-bit build does not carry).
  if (error == 0 && failed.fd_count > 0) return WSAECONNREFUSED;
  return error;
}

// Waits for a pending connect, serving the thread's messages when `serve`
// is given; 0 or the winsock error.
int AwaitConnect(SOCKET s, unsigned timeoutMs, const TTcpClient::TConnectServe& serve) {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (;;) {
    // Served on every round, not only when the wait below says so: messages
    // already queued before the connect do not wake it.
    if (serve && !serve()) return WSAECONNABORTED;
    const int state = ConnectState(s);
    if (state != WSAEWOULDBLOCK) return state;
    QueryPerformanceCounter(&now);
    const uint64_t elapsedMs = uint64_t(now.QuadPart - start.QuadPart) * 1000u / uint64_t(frequency.QuadPart);
    if (timeoutMs && elapsedMs >= timeoutMs) return WSAETIMEDOUT;
    DWORD wait = ConnectPollMs;
    if (timeoutMs && timeoutMs - elapsedMs < wait) wait = DWORD(timeoutMs - elapsedMs);
    if (serve) MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
    else Sleep(wait);
  }
}

// Whether `s` can take more bytes within `ms`.
bool Writable(SOCKET s, unsigned ms) {
  fd_set writable;
  FD_ZERO(&writable);
  FD_SET(s, &writable);
  timeval wait{long(ms / 1000), long(ms % 1000) * 1000};
  return select(0, nullptr, &writable, nullptr, &wait) == 1;
}

}  // namespace

bool TTcpClient::ConnectWithin(unsigned timeoutMs, const TConnectServe& serve) {
  if (FConnected) return true;
  if (FConnecting) {
    FLastError = WSAEALREADY;
    return false;
  }
  Close();
  // Only the address and port the texts plainly name are dialled; anything
  // else fails here, before a socket or the resolver is touched.
  uint32_t address = 0;
  uint16_t port = 0;
  if (!ParseIPv4Address(FRemoteHost, address) || !ParseTcpPort(FRemotePort, port)) {
    FLastError = WSAEINVAL;
    return false;
  }
  if (!FWinsockStarted) {
    WSADATA data;
    const int started = WSAStartup(MAKEWORD(2, 2), &data);
    if (started != 0) {
      FLastError = started;
      return false;
    }
    FWinsockStarted = true;
  }
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(address);
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) {
    FLastError = WSAGetLastError();
    return false;
  }
  // Non-blocking from the start: the connect is waited for here, bounded,
  // and the sends never hold the thread.
  u_long nonBlocking = 1;
  int error = ioctlsocket(s, FIONBIO, &nonBlocking) == 0 ? 0 : WSAGetLastError();
  if (!error && connect(s, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
    error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK || error == WSAEINPROGRESS) {
      FConnecting = true;
      error = AwaitConnect(s, timeoutMs, serve);
      FConnecting = false;
    }
  }
  if (error) {
    FLastError = error;
    closesocket(s);
    return false;
  }
  FSocket = uintptr_t(s);
  FConnected = true;
  FLastError = 0;
  return true;
}

void TTcpClient::Close() {
  if (FSocket == InvalidSocket) return;
  SOCKET s = SOCKET(FSocket);
  if (FConnected) shutdown(s, SD_BOTH);
  closesocket(s);
  FSocket = InvalidSocket;
  FConnected = false;
}

int TTcpClient::SendBuf(const void* buffer, int size, int flags) {
  if (!FConnected) {
    FLastError = WSAENOTCONN;
    return SOCKET_ERROR;
  }
  const SOCKET s = SOCKET(FSocket);
  const char* bytes = static_cast<const char*>(buffer);
  int sent = 0;
  while (sent < size) {
    const int now = send(s, bytes + sent, size - sent, flags);
    if (now != SOCKET_ERROR) {
      sent += now;
      continue;
    }
    FLastError = WSAGetLastError();
    if (FLastError != WSAEWOULDBLOCK) {
      if (FLastError != WSAEINTR) Close();
      return sent ? sent : SOCKET_ERROR;
    }
    if (sent == 0) return SOCKET_ERROR;  // no room at all: nothing went out
    if (!Writable(s, SendRestMs)) {
      Close();  // the rest would follow a cut buffer
      return sent;
    }
  }
  FLastError = 0;
  return sent;
}

// The address is streamed; whether the client is connected is decided at run time.
VAMIRE_PUBLISHED(TTcpClient,
                 Prop(L"RemoteHost", &TTcpClient::RemoteHost, &TTcpClient::SetRemoteHost),
                 Prop(L"RemotePort", &TTcpClient::RemotePort, &TTcpClient::SetRemotePort))

namespace {
void InitSockets() { RegisterClasses({TTcpClient::StaticClass()}); }
void DoneSockets() { UnRegisterClasses({TTcpClient::StaticClass()}); }
}  // namespace

const TUnitEntry SocketsUnit = {L"Sockets", &InitSockets, &DoneSockets};
