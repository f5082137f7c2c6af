// Interrupt and termination signals, turned into something the key wait can act on. A
// signal handler may do next to nothing safely, so the handlers only note the signal and
// wake the key wait through a pipe; the terminal frontend then gives an interrupt as the
// Ctrl-C key, and for a termination (SIGTERM, SIGHUP) runs the termination hook (which
// writes the recovery files) before it restores the terminal and ends the program.
#pragma once
#include <functional>

namespace platform {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP; a signal the program was started
// to ignore stays ignored. Safe to call more than once.
void watch_signals();
// Readable whenever a watched signal has arrived and was not yet taken.
int signal_wake_fd();
// True once for each interrupt (SIGINT) that arrived.
bool take_interrupt();
// The termination signal that arrived (SIGTERM or SIGHUP), or 0.
int pending_termination();

// What to do when a termination is noticed, before the terminal is restored.
void set_termination_hook(std::function<void()> hook);
// Runs the hook, once in the program's life (the keyboard going away also calls it).
void run_termination_hook();
// Runs the hook, restores the terminal, then ends the program as the signal would have.
[[noreturn]] void terminate_by(int sig, const std::function<void()>& restore_terminal);

}  // namespace platform
