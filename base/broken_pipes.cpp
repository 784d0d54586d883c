/*
 * Installs an empty SIGPIPE handler with SA_RESTART, so a broken-pipe write returns EPIPE and
 * other interrupted calls resume.
 */
#include "base/broken_pipes.h"

#include <csignal>

namespace velmor::posix {

namespace {
void onBrokenPipe(int) {}
}  // namespace

void outliveBrokenPipes() {
  struct sigaction action {};
  action.sa_handler = onBrokenPipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace velmor::posix
