#include "platform/host/DdeServe.h"

#include <signal.h>

#include <csignal>

#include "platform/host/Host.h"
#include "platform/host/QueryAnswer.h"
#include "platform/host/StopFlag.h"
#include "platform/win/DdeSocket.h"
#include "platform/win/MessageQueue.h"

namespace {

volatile std::sig_atomic_t gStopServing = 0;

// A drawing under way would hold the loop: it is abandoned, and so is any drawing until the end.
void StopServing(int) {
  gStopServing = 1;
  RequestHostStop();
}

// Installs the stop handler for the life of the scope; the old handlers come back after.
class StopSignals {
 public:
  StopSignals() {
    struct sigaction action {};
    action.sa_handler = &StopServing;  // no SA_RESTART: a signal ends the wait at once
    sigaction(SIGINT, &action, &oldInterrupt_);
    sigaction(SIGTERM, &action, &oldTerminate_);
  }
  ~StopSignals() {
    sigaction(SIGINT, &oldInterrupt_, nullptr);
    sigaction(SIGTERM, &oldTerminate_, nullptr);
    ClearHostStop();
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction oldInterrupt_ {};
  struct sigaction oldTerminate_ {};
};

void DispatchPendingMessages(Host& host) {
  WindowMessage message;
  while (PeekWindowMessage(message, 0, true)) {
    if (host.RouteToModelessDialogs(message)) continue;
    TranslateWindowMessage(message);
    DispatchWindowMessage(message);
  }
}

}  // namespace

std::string ServeDde(Host& host, const std::string& socketPath, std::ostream& out) {
  // A stop that comes while the socket is made ends the serving before it begins.
  gStopServing = 0;
  StopSignals signals;
  CDdeSocketServer server(&QueryAnswer);
  if (const std::string failure = server.Listen(socketPath); !failure.empty()) return failure;
  out << "serving on " << socketPath << std::endl;
  while (gStopServing == 0) {
    DispatchPendingMessages(host);
    server.Poll(200, &gStopServing);
  }
  server.Flush();  // the reply to the command that ran when the signal came
  DispatchPendingMessages(host);
  return "";
}
