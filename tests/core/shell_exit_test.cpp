// The temporary exit's shell must end on the "EXIT" its prompt asks for, in bash and in
// a plain POSIX sh, and still on "exit".
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <thread>

#include "core/core.h"

namespace {

// Runs `shell` interactively as the temporary exit would, types `line`, and returns the
// shell's exit status (-1 when it did not end within a few seconds).
int status_after(const std::string& shell, const std::string& line) {
  core::ShellStartup startup(shell, "");
  std::vector<std::string> env = startup.environment({"HOME=/nonexistent", "PATH=/usr/bin:/bin"});
  std::vector<std::string> words = {shell};
  words.insert(words.end(), startup.args().begin(), startup.args().end());
  words.push_back("-i");
  int in[2];
  if (pipe(in) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    close(in[1]);
    std::vector<char*> argv, envp;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    execve(shell.c_str(), argv.data(), envp.data());
    _exit(126);
  }
  close(in[0]);
  const std::string typed = line + "\necho still here\nexit 99\n";
  EXPECT_EQ(write(in[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  close(in[1]);
  int status = 0;
  for (int i = 0; i < 500; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace

TEST(TemporaryExit, BothExitSpellingsEndTheShell) {
  for (const std::string shell : {"/bin/bash", "/bin/sh", "/bin/dash"}) {
    if (access(shell.c_str(), X_OK) != 0) continue;
    SCOPED_TRACE(shell);
    // The status given to EXIT comes back: the word ended the shell itself, and was not
    // a "command not found" (127) followed by the later lines.
    EXPECT_EQ(status_after(shell, "EXIT 7"), 7);
    EXPECT_EQ(status_after(shell, "exit 5"), 5);
    EXPECT_EQ(status_after(shell, "EXIT"), 0);
  }
}

TEST(TemporaryExit, StartupFileKeepsTheUsersOwnShellStartup) {
  // A plain sh finds its start-up file through ENV; the user's ENV is read from it first.
  core::ShellStartup startup("/bin/sh", "/home/u/.shrc");
  auto env = startup.environment({"ENV=/home/u/.shrc", "HOME=/home/u"});
  ASSERT_EQ(env.size(), 2u);
  EXPECT_EQ(env[0], "HOME=/home/u");
  ASSERT_TRUE(env[1].starts_with("ENV="));
  std::FILE* f = std::fopen(env[1].substr(4).c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[256] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n).rfind(". '/home/u/.shrc'\n", 0), 0u);
  EXPECT_TRUE(startup.args().empty());

  core::ShellStartup bash("/usr/bin/bash", "");
  ASSERT_EQ(bash.args().size(), 2u);
  EXPECT_EQ(bash.args()[0], "--rcfile");
  EXPECT_EQ(bash.environment({"A=1"}), std::vector<std::string>{"A=1"});
}
