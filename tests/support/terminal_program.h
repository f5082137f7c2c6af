// The program as a user runs it, in a pseudo-terminal of 80 x 25 that the test types into
// and reads, and ended by real signals; and headless runs of it on a key script. For the
// tests of what survives the ways a program can end. Needs MIRADOX_BINARY.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.h"

namespace testing_support {

struct Running {
  pid_t pid = -1;
  int master = -1;
  std::string seen;  // everything the program wrote to its terminal
  int status = -1;   // its wait status once it has ended

  // Starts the program in `dir`, with `env` added to its environment.
  explicit Running(const std::string& dir, const std::vector<std::pair<std::string, std::string>>& env = {}) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm", 1);
      setenv("MIRADOX_GRAPHICS", "symbols", 1);
      setenv("MIRADOX_STORE_KB", "1024", 1);
      unsetenv("MIRADOX_ADAPTER");
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      execl(MIRADOX_BINARY, MIRADOX_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Running() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (master >= 0) close(master);
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  // Reads what the program writes until it has been quiet a while: it waits for a key.
  void settle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char buf[4096];
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 300) <= 0) return;
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return;
      seen.append(buf, static_cast<size_t>(n));
    }
  }
  // Types `keys` without waiting for the program.
  void send(const std::string& keys) {
    ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  void type(const std::string& keys) {
    send(keys);
    settle();
  }
  // Reads what the program wrote so far, without waiting.
  void drain() {
    char buf[4096];
    for (pollfd p{master, POLLIN, 0}; poll(&p, 1, 0) > 0;) {
      const ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return;
      seen.append(buf, static_cast<size_t>(n));
    }
  }
  // The bytes the program has read so far (by read() from its terminal or any file: the
  // kernel's count in /proc/PID/io), or -1 when they cannot be known.
  long long bytes_read() const {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string name;
    long long count = -1;
    while (io >> name >> count)
      if (name == "rchar:") return count;
    return -1;
  }
  // Reads until `text` has been written (true), or 20 s have passed: a loaded machine
  // may take a while, and a quiet spell alone does not say the program has answered.
  bool wait_for(const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char buf[4096];
    while (seen.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= end) return false;
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return seen.find(text) != std::string::npos;
      seen.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  // The signal that ended the program, 0 when it exited; -1 when it did not end within
  // 20 s. SIG 0 only waits.
  int end_by(int sig) {
    if (sig != 0) kill(pid, sig);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char buf[4096];
    while (std::chrono::steady_clock::now() < end) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      }
      pollfd p{master, POLLIN, 0};  // keep the terminal drained so the program never blocks
      if (master < 0 || poll(&p, 1, 20) <= 0) {
        if (master < 0) usleep(20000);
        continue;
      }
      const ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) seen.append(buf, static_cast<size_t>(n));
      else usleep(20000);
    }
    return -1;
  }
  // Closes the terminal, as a user closes its window: the program is hung up on.
  void hang_up() {
    close(master);
    master = -1;
  }
  // The exit status once the program has exited by itself, else -1.
  int exit_status() const { return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// The screens of a headless run of `keys` in `dir`.
inline std::string headless(const std::string& dir, const std::string& keys) {
  write_file(dir + "/run.keys", keys);
  const std::string cmd = "cd '" + dir + "' && MIRADOX_STORE_KB=1024 '" MIRADOX_BINARY "' --script run.keys";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The names in `dir` that start with `prefix`, sorted.
inline std::vector<std::string> names_starting(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The names in `dir` that start with "MIRRECOV", sorted.
inline std::vector<std::string> recovery_names(const std::string& dir) { return names_starting(dir, "MIRRECOV"); }

}  // namespace testing_support
