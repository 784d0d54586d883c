/*
 * Turns SIGTERM and SIGINT into a call on the Qt event loop through a self-pipe. The handler
 * writes one byte to a non-blocking pipe, and a QSocketNotifier on the read end drains it and runs
 * the quit callback. holdUntilTaken blocks both signals early so none is lost. The constructor
 * then installs the handler and unblocks them, delivering any signal held meanwhile. While an
 * EndAtOnce lives, the handler restores the default action and re-raises instead.
 */
#include "quit_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

namespace velmor::host {

namespace {

int pipeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT};
// The type a signal handler may read while the main flow writes it.
volatile sig_atomic_t endAtOnce = 0;

void onSignal(int sig) {
  if (endAtOnce) {
    // As by default: the signal, pending until this returns, ends the program.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  // write may change errno, and the interrupted code may be about to read it.
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a request to quit.
  [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
  errno = saved;
}

sigset_t quitSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : kSignals) sigaddset(&set, sig);
  return set;
}

}  // namespace

QuitSignals::EndAtOnce::EndAtOnce() { endAtOnce = 1; }
QuitSignals::EndAtOnce::~EndAtOnce() { endAtOnce = 0; }

void QuitSignals::holdUntilTaken() {
  // Threads created after this inherit the blocked mask.
  const sigset_t set = quitSignalSet();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

QuitSignals::QuitSignals(std::function<void()> quit, QObject* parent) : QObject(parent), quit_(std::move(quit)) {
  // Non-blocking so the handler never stalls on a full pipe and the drain loop stops at empty;
  // close-on-exec keeps the ends out of started programs.
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot make the signal pipe: ") + std::strerror(errno));
  }
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    // Reads until empty, so a burst of signals causes one quit call.
    while (::read(pipeFds[0], bytes, sizeof bytes) > 0) {
    }
    if (quit_) quit_();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (const int sig : kSignals) ::sigaction(sig, &action, nullptr);
  // One that came while they were held is handled now.
  const sigset_t set = quitSignalSet();
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

QuitSignals::~QuitSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  // Default actions return before the pipe closes, so no handler writes to a closed descriptor.
  for (const int sig : kSignals) ::sigaction(sig, &action, nullptr);
  delete notifier_;
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

}  // namespace velmor::host
