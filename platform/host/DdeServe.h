// The host's "serve" mode: its message loop runs, and other programs hold DDE conversations with
// the plug-in's services through the private socket.
#pragma once

#include <ostream>
#include <string>

class Host;

// Runs until SIGINT or SIGTERM, which end it after the command running, once that is answered;
// a page drawing under way is abandoned, failing its command. Then answers "". Answers at once
// why not when the socket cannot be made at the path (CDdeSocketServer::Listen). The handlers are
// set before the socket is made: a signal that comes meanwhile ends the serving at once.
std::string ServeDde(Host& host, const std::string& socketPath, std::ostream& out);
