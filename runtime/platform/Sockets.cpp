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

bool TTcpClient::Connect() {
  if (FConnected) return true;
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
  if (connect(s, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
    FLastError = WSAGetLastError();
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
  int sent = send(SOCKET(FSocket), static_cast<const char*>(buffer), size, flags);
  if (sent == SOCKET_ERROR) {
    FLastError = WSAGetLastError();
    if (FLastError != WSAEWOULDBLOCK && FLastError != WSAEINTR) Close();
  } else {
    FLastError = 0;
  }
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
