#include "platform/abnormal_end.h"

#include <dlfcn.h>
#include <link.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iterator>

namespace platform {
namespace {

constexpr int kAbnormalSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGQUIT};
// What each signal did before: the default end, or a sanitizer's report of the crash.
struct sigaction g_previous[std::size(kAbnormalSignals)];

std::atomic<void (*)()> g_steps[8];
std::atomic<bool> g_ending{false};

extern "C" void run_steps() {
  if (g_ending.exchange(true)) return;  // a second fault on the way out ends it as it is
  for (auto step = std::rbegin(g_steps); step != std::rend(g_steps); ++step)
    if (void (*f)() = step->load()) f();
}

extern "C" void on_abnormal_signal(int sig) {
  run_steps();
  // Then what the signal did before, at once (SA_NODEFER leaves it unblocked here).
  for (size_t i = 0; i < std::size(kAbnormalSignals); ++i)
    if (kAbnormalSignals[i] == sig) sigaction(sig, &g_previous[i], nullptr);
  raise(sig);
  _exit(128 + sig);
}

// A sanitizer's runtime, where the program was built with one, calls the function given
// to its __sanitizer_set_death_callback when it halts. Each runtime keeps its own (GCC's
// address and undefined-behaviour sanitizers are two libraries), so every loaded object
// that has one is told.
int tell_sanitizers(dl_phdr_info* object, size_t, void*) {
  void* handle = dlopen(object->dlpi_name[0] != '\0' ? object->dlpi_name : nullptr, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return 0;
  using SetCallback = void (*)(void (*)());
  if (auto set = reinterpret_cast<SetCallback>(dlsym(handle, "__sanitizer_set_death_callback"))) set(run_steps);
  dlclose(handle);
  return 0;
}

void take_over_signals() {
  struct sigaction action {};
  action.sa_handler = on_abnormal_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (size_t i = 0; i < std::size(kAbnormalSignals); ++i) {
    sigaction(kAbnormalSignals[i], nullptr, &g_previous[i]);
    if (g_previous[i].sa_handler != SIG_IGN) sigaction(kAbnormalSignals[i], &action, nullptr);
  }
  dl_iterate_phdr(tell_sanitizers, nullptr);
}

}  // namespace

void at_abnormal_end(void (*step)()) {
  static const bool taken = (take_over_signals(), true);
  (void)taken;
  for (auto& slot : g_steps) {
    void (*expected)() = nullptr;
    if (slot.load() == step || slot.compare_exchange_strong(expected, step)) return;
  }
}

}  // namespace platform
