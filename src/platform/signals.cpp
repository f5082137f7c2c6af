/*
 * The handlers only set atomic flags and write one byte into a non-blocking self-pipe, whose read
 * end the key wait polls. take_interrupt empties the pipe and clears the interrupt flag, and
 * pending_termination reads the last termination signal. terminate_by runs the hook at most once,
 * removes temporaries, restores the terminal and re-raises the signal with its default action.
 */
#include "platform/signals.h"

#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

// A later SIGTERM or SIGHUP overwrites an earlier one.
std::atomic<int> g_termination{0};
std::atomic<bool> g_interrupt{false};
int g_pipe[2] = {-1, -1};
std::function<void()> g_hook;

extern "C" void on_watched_signal(int sig) {
  // write may change errno for the code the signal interrupted.
  const int saved_errno = errno;
  if (sig == SIGINT) g_interrupt = true;
  else g_termination = sig;
  // When the pipe is full the write fails and the byte is dropped, but the pipe is already
  // readable, so the wake still happens.
  if (g_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

void drain() {
  char buf[64];
  while (g_pipe[0] >= 0 && ::read(g_pipe[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace

void watch_signals() {
  // On failure both ends stay -1: handlers skip the write and signal_wake_fd returns -1.
  if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) g_pipe[0] = g_pipe[1] = -1;
  struct sigaction action {};
  // sa_flags stay zero (no SA_RESTART), so a blocked poll returns with EINTR.
  action.sa_handler = on_watched_signal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    sigaction(sig, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) sigaction(sig, &action, nullptr);
  }
}

int signal_wake_fd() { return g_pipe[0]; }

bool take_interrupt() {
  drain();
  return g_interrupt.exchange(false);
}

int pending_termination() { return g_termination.load(); }

void set_termination_hook(std::function<void()> hook) { g_hook = std::move(hook); }

void run_termination_hook() {
  // Cleared before the call so a second call, even from inside the hook, does nothing.
  std::function<void()> hook = std::move(g_hook);
  g_hook = nullptr;
  if (hook) hook();
}

void terminate_by(int sig, const std::function<void()>& restore_terminal) {
  run_termination_hook();
  remove_output_temporaries();  // of a store the signal interrupted
  if (restore_terminal) restore_terminal();
  signal(sig, SIG_DFL);
  raise(sig);
  // Only reached if raise returns; the status follows the 128 + signal convention, 143 for SIGTERM
  // (15).
  std::_Exit(128 + sig);
}

}  // namespace platform
