// A running program in a real (pseudo-)terminal, ended by SIGTERM or SIGHUP: with unsaved
// changes it leaves recovery files that the next start reads back and names on the menu's
// message row; without changes it leaves none. Also: Ctrl-C typed at the terminal
// reaches the store question instead of ending the program.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace {

struct Running {
  pid_t pid = -1;
  int master = -1;
  std::string seen;  // everything the program wrote to its terminal

  explicit Running(const std::string& dir) {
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
  void type(const std::string& keys) {
    ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    settle();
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
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      }
      pollfd p{master, POLLIN, 0};  // keep the terminal drained so the program never blocks
      if (poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) seen.append(buf, static_cast<size_t>(n));
      else usleep(20000);
    }
    return -1;
  }
};

// The screens of a headless run of `keys` in `dir`.
std::string headless(const std::string& dir, const std::string& keys) {
  testing_support::write_file(dir + "/run.keys", keys);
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

bool exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace

TEST(Recovery, UnsavedWorkSurvivesTerminationAndComesBackAtTheNextStart) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    testing_support::TempDir dir;
    {
      Running run(dir.path);
      run.settle();
      run.type("1");                  // table 1
      ASSERT_TRUE(run.wait_for("TABLE  1"));
      run.type("0.0005\r");           // a value not exact in binary
      run.type("\x1b[A\x1b[AMASS\r");  // up past row 1 to the heading
      ASSERT_TRUE(run.wait_for("MASS"));
      EXPECT_EQ(run.end_by(sig), sig);
    }
    ASSERT_TRUE(exists(dir.file("MIRRECOV.DAT")));
    ASSERT_TRUE(exists(dir.file("MIRRECOV.PAR")));
    const std::string again = headless(dir.path, "{screen}1{screen}<Esc>QN");
    EXPECT_NE(again.find("Unsaved work of the last run read back from MIRRECOV.DAT and MIRRECOV.PAR"),
              std::string::npos);
    EXPECT_NE(again.find("MASS"), std::string::npos);
    EXPECT_NE(again.find("5.00000E-04"), std::string::npos);
    // Read back, they step aside: the start after that one says nothing.
    EXPECT_FALSE(exists(dir.file("MIRRECOV.DAT")));
    EXPECT_TRUE(exists(dir.file("MIRRECOV.DAT~")));
    EXPECT_EQ(headless(dir.path, "{screen}QN").find("Unsaved work"), std::string::npos);
  }
}

TEST(Recovery, NothingIsWrittenWithoutChanges) {
  testing_support::TempDir dir;
  Running run(dir.path);
  run.settle();
  run.type("M");  // the menu drawn again: nothing in the tables or the plot description changes
  EXPECT_EQ(run.end_by(SIGTERM), SIGTERM);
  EXPECT_FALSE(exists(dir.file("MIRRECOV.DAT")));
  EXPECT_FALSE(exists(dir.file("MIRRECOV.PAR")));
}

TEST(Recovery, CtrlCAtTheTerminalAsksToStore) {
  testing_support::TempDir dir;
  Running run(dir.path);
  run.settle();
  run.type("1");
  run.type("5\r");
  run.seen.clear();
  run.type("\x03");
  EXPECT_TRUE(run.wait_for("Do you wish to store the data now ?"));
  run.type("N");
  EXPECT_EQ(run.end_by(0), 0);  // it has ended by itself
}

// After a store, SIGTERM and SIGHUP still reach the program's own handler: the work changed
// since the store comes back from the recovery files, and the terminal leaves the
// alternate screen it was drawn in.
TEST(Recovery, TerminationAfterAStoreStillRecoversAndRestoresTheTerminal) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    testing_support::TempDir dir;
    std::string seen;
    {
      Running run(dir.path);
      run.settle();
      run.type("1");
      ASSERT_TRUE(run.wait_for("TABLE  1"));
      run.type("5\r");
      run.type("\x1b[21~");                           // F10: back to the menu
      run.type("FWa.dat\ra.plt\x1b[21~");             // stored as a.dat and a.plt
      ASSERT_TRUE(exists(dir.file("a.dat")));
      run.type("1");
      ASSERT_TRUE(run.wait_for("TABLE  1"));
      run.type("\x1b[B0.0005\r");                     // row 2: changed after the store
      run.seen.clear();
      EXPECT_EQ(run.end_by(sig), sig);
      run.settle();  // what it wrote last, still in the terminal
      seen = run.seen;
    }
    int recovery_files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
      if (e.path().filename().string().starts_with("MIRRECOV")) ++recovery_files;
    EXPECT_EQ(recovery_files, 2);
    EXPECT_NE(seen.find("\x1b[?1049l"), std::string::npos) << "the alternate screen is left";
    const std::string again = headless(dir.path, "{screen}1{screen}<Esc>QN");
    EXPECT_NE(again.find("5.00000E-04"), std::string::npos);
  }
}
