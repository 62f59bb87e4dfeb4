// The address and port of a TCP peer as an operator types or stores them:
// read strictly, so that a text is either the one address it plainly names
// or refused. The platform's resolver reads more than that (a port modulo
// 65536, octal or shortened addresses, blanks and a service or host name),
// and each of those readings dials a peer the operator did not name.
#pragma once

#include <cstdint>

#include "System.h"

// Four decimal parts 0..255 joined by "." ("192.168.1.10"), without blanks,
// signs or leading zeros (which the platform would read as octal), and not
// 0.0.0.0 (which reaches this machine). The address in host byte order.
bool ParseIPv4Address(const String& text, uint32_t& address);
// Decimal digits only, 1..65535.
bool ParseTcpPort(const String& text, uint16_t& port);
