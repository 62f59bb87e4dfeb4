// The runtime's TCP client on winsock: the console's link to the wireless
// serial bridge. Errors never raise: a failed connect leaves the client
// unconnected and a failed send returns SOCKET_ERROR (-1). It dials an IPv4
// address and a port number only, read strictly (SocketAddress.h): a text
// the resolver would read as some other peer fails to connect. A connected
// socket never blocks its thread: a send the peer has no room for fails.
#pragma once

#include <cstdint>
#include <functional>

#include "Classes.h"
#include "System.h"
#include "Units.h"

class TTcpClient : public TComponent {
  VAMIRE_CLASS(TTcpClient, TComponent)
 public:
  explicit TTcpClient(TComponent* AOwner);
  ~TTcpClient() override;

  // The address and port as text, as typed ("192.168.1.10", "8899").
  const String& RemoteHost() const { return FRemoteHost; }
  void SetRemoteHost(const String& value) { FRemoteHost = value; }
  const String& RemotePort() const { return FRemotePort; }
  void SetRemotePort(const String& value) { FRemotePort = value; }

  // Active: a socket is held. Making the client active opens it.
  bool Active() const { return FSocket != InvalidSocket; }
  void SetActive(bool value);
  // Opens a socket and connects it to RemoteHost:RemotePort, waiting as
  // long as the platform does. When the connect fails the socket is
  // released again; an address or port that does not read strictly fails
  // with WSAEINVAL, no socket made.
  void Open();
  // Disconnects and releases the socket; does nothing when inactive.
  void Close();
  bool Connect();
  // Serves the thread while a connect is pending; answers false to give the
  // connect up (it then fails with WSAECONNABORTED).
  using TConnectServe = std::function<bool()>;
  // Dials as Connect does, but gives up after `timeoutMs` (WSAETIMEDOUT; 0
  // waits as long as the platform does) and, while the connect is pending,
  // calls `serve` whenever messages arrive for the thread, so that its
  // windows go on painting and closing. A connect asked for while one is
  // pending (from inside `serve`) fails with WSAEALREADY.
  bool ConnectWithin(unsigned timeoutMs, const TConnectServe& serve);
  void Disconnect() { Close(); }
  bool Connected() const { return FConnected; }

  // One send of `size` bytes; returns the count sent or -1 (also when not
  // connected). A broken connection is closed. A peer that stopped reading
  // never holds the thread: with no room at all the send fails at once
  // (WSAEWOULDBLOCK, nothing sent); a buffer that goes out only in part gets
  // a short wait for the rest, and is otherwise cut off with the connection
  // closed, so the peer never reads a cut buffer followed by the next.
  int SendBuf(const void* buffer, int size, int flags = 0);
  // The winsock error of the last failed operation (0 after a success).
  int LastError() const { return FLastError; }

 private:
  static constexpr uintptr_t InvalidSocket = ~uintptr_t(0);
  String FRemoteHost;
  String FRemotePort;
  uintptr_t FSocket = InvalidSocket;
  bool FConnected = false;
  bool FWinsockStarted = false;
  bool FConnecting = false;
  int FLastError = 0;
};

// Unit start and end: the form reader creates TTcpClient by class name while the unit runs.
extern const TUnitEntry SocketsUnit;
