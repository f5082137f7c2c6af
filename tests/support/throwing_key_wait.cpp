// Loaded into the program by the tests alone (LD_PRELOAD), never part of it: once the
// file named by MIRADOX_FAULT_FILE exists, the program's next wait for a key (its poll)
// throws, as a fault nothing in the program expected would. The file says what is
// thrown: "logic" a std::logic_error, anything else a value of no standard type. It
// throws once, and removes the file.
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

std::atomic<bool> g_thrown{false};

void throw_when_asked() {
  const char* file = std::getenv("MIRADOX_FAULT_FILE");
  if (!file || g_thrown) return;
  std::ifstream in(file);
  std::string kind;
  if (!in || !std::getline(in, kind)) return;
  g_thrown = true;
  ::unlink(file);
  if (kind == "logic") throw std::logic_error("injected fault");
  throw 42;
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int poll(pollfd* fds, nfds_t n, int timeout) {
  static const auto real = next<int (*)(pollfd*, nfds_t, int)>("poll");
  throw_when_asked();
  return real(fds, n, timeout);
}

// The same call where the program was built with _FORTIFY_SOURCE.
extern "C" int __poll_chk(pollfd* fds, nfds_t n, int timeout, size_t fds_length) {
  static const auto real = next<int (*)(pollfd*, nfds_t, int, size_t)>("__poll_chk");
  throw_when_asked();
  return real(fds, n, timeout, fds_length);
}
