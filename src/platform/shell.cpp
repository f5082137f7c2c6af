/*
 * Runs child processes through posix_spawn and blocks until they finish. Both run_command (through
 * /bin/sh -c) and run_program go through spawn_and_wait, which ignores SIGINT and SIGQUIT in this
 * process while the child runs, resets them to their defaults in the child, and then puts back
 * whatever handlers were there before.
 */
#include "platform/shell.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

// Spawns argv with envp and waits; the child gets the default SIGINT behaviour, the
// program ignores it meanwhile (a Ctrl-C in the child must not end the program).
int spawn_and_wait(const char* path, char* const argv[], char* const envp[], int& status) {
  struct sigaction ignore {}, old_int {}, old_quit {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, path, nullptr, &attr, argv, envp);
  posix_spawnattr_destroy(&attr);
  if (rc == 0) {
    // A signal arriving during the wait makes waitpid fail with EINTR; the wait is simply
    // repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  return rc;
}

}  // namespace

int run_command(std::string_view command) {
  std::string cmd(command);
  char sh[] = "/bin/sh", dash_c[] = "-c";
  char* argv[] = {sh, dash_c, cmd.data(), nullptr};
  int status = 0;
  // Also -1 when the shell died from a signal rather than exiting.
  if (spawn_and_wait("/bin/sh", argv, environ, status) != 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int run_program(const std::string& path, const std::vector<std::string>& environment,
                const std::vector<std::string>& args) {
  // A program that exists but cannot be executed returns that errno, for example EACCES.
  if (access(path.c_str(), X_OK) != 0) return errno == ENOENT ? 2 : errno;
  // The copies give mutable char* pointers into strings that live until the spawn returns.
  std::vector<std::string> env = environment;
  std::vector<char*> envp;
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = {path};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int status = 0;
  int rc = spawn_and_wait(path.c_str(), argv.data(), envp.data(), status);
  // The child's own exit status is not reported, only whether it started; ENOENT maps to 2 as in
  // the check above.
  return rc == ENOENT ? 2 : rc;
}

std::vector<std::string> own_environment() {
  std::vector<std::string> env;
  // A null environ gives an empty list.
  for (char** e = environ; e && *e; ++e) env.emplace_back(*e);
  return env;
}

}  // namespace platform
