// The console's links to its devices: the wall frames (always the wall port
// Comm1 or the bridge), opening and closing the serial ports and the bridge
// connection, and the routing of matrix bytes. Everything they read or write
// of the windows goes through the registered IConsoleState (LinkConsole()).
#pragma once

#include <cstdint>

#include "ConsoleState.h"
#include "WallFrame.h"

// Sends the low bytes of six integers to the wall controller, pauses 20 ms
// and, in debug mode, logs "->" and the bytes. Nothing is checked or reported.
void SendWallFrame(int b0, int b1, int b2, int b3, int b4, int b5);
void SendWallFrame(const TWallFrame& frame);
// Sends cmd and par to the panels of the current selection.
void SendWallCommand(int cmd, int par);
// Sends the frames of a multi-frame action with the pauses between them.
void SendWallSequence(const TWallSequence& steps);

// Sets each port's CommName to "//./" and its port box's text (Comm1 the
// wall port, Comm2 port A, Comm3 port B), as the connect buttons do before
// opening.
void NameCommPorts();
// Opens (true) or closes (false) the serial ports; the outcome is LinkOpen.
// Once the operator's session ends nothing is opened: an open does nothing,
// and one under way opens no further port.
void OpenCommPorts(bool open);
// The longest a bridge connect waits for an answer before it counts as
// failed, as a refused one does.
const unsigned BridgeConnectTimeoutMs = 5000;
// Connects (true) or disconnects (false) the bridge; the outcome is LinkOpen.
// The connect waits at most BridgeConnectTimeoutMs, and meanwhile the
// windows paint and may be closed; closing ends the wait with nothing shown.
// The wait shows as a "connecting" status, and the console hears of its
// start and end (SetLinkWaiting). Once the operator's session ends a
// connect does nothing.
void ConnectRemote(bool connect);
// Route a matrix frame's bytes to the video matrix, or to the RGB/VGA/DVI
// matrix: its own port, the wall port or the bridge. No pause, no check.
void SendToVideoMatrix(const void* bytes, uint16_t length);
void SendToVgaMatrix(const void* bytes, uint16_t length);
// Sends raw bytes on the bridge. Here and in every route above, a send that
// closed the connection (refused, or gone out only in part) leaves the
// console showing the link closed, as "断开" does.
void SendToBridge(const void* bytes, uint16_t length);

// The message boxes of the link routines go through this procedure, which a
// test replaces to answer them. The default is the runtime's ShowMessage.
using TLinkMessageProc = void (*)(const String& text);
TLinkMessageProc SetLinkMessageProc(TLinkMessageProc proc);
void ShowLinkMessage(const String& text);
