// The details of the test peers that scripts/peers.sh started (hostapd as a
// RADIUS server): port, shared secrets, client addresses, certificate paths.
#ifndef TESTSUPPORT_PEERS_H
#define TESTSUPPORT_PEERS_H

#include <map>
#include <string>

// The values of peers.txt in `unixFolder` (a Linux path, read through Wine's
// Z: drive); empty when the peers were not started.
std::map<std::string, std::string> ReadPeers(const std::string &unixFolder);

#endif
