// The temporary exit: the user's own shell as a child, with a prompt that says how to
// come back; all tables and settings stay in memory meanwhile.
#include <cstdlib>
#include <optional>

#include "core/core.h"
#include "platform/files.h"
#include "platform/shell.h"

namespace core {
namespace {

constexpr std::string_view kPrompt = "PROMPT=Type EXIT to return to MIRADOX$_$p$g";
// POSIX shells read PS1; the line above the working directory says the same.
constexpr std::string_view kPs1 = "PS1=Type EXIT to return to MIRADOX\n$PWD> ";

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

// The child's environment: the program's own, without its first PROMPT and PS1
// variables, then the new prompt strings at the end.
std::vector<std::string> child_environment(const std::vector<std::string>& own) {
  std::vector<std::string> env;
  bool prompt_dropped = false, ps1_dropped = false;
  for (const std::string& var : own) {
    if (!prompt_dropped && starts_with(var, "PROMPT=")) {
      prompt_dropped = true;
      continue;
    }
    if (!ps1_dropped && starts_with(var, "PS1=")) {
      ps1_dropped = true;
      continue;
    }
    env.push_back(var);
  }
  env.emplace_back(kPrompt);
  env.emplace_back(kPs1);
  return env;
}

// COMSPEC, else SHELL, else /bin/sh.
std::string command_interpreter() {
  for (const char* name : {"COMSPEC", "SHELL"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return "/bin/sh";
}

// The shell's start-up file: it reads the user's own, then sets the prompt (bash sets PS1
// in its start-up file, after the environment) and lets the upper-case EXIT that the
// prompt asks for end the shell as "exit" does. bash takes it as its --rcfile, other
// POSIX shells read it through ENV when interactive.
ShellStartup::ShellStartup(const std::string& shell, std::string_view own_env) {
  const bool bash = shell.ends_with("bash");
  std::string rc = "EXIT() { exit \"$@\"; }\n";
  if (bash) {
    rc = "[ -f ~/.bashrc ] && . ~/.bashrc\nPS1='Type EXIT to return to MIRADOX\\n\\w> '\n" + rc;
  } else if (!own_env.empty()) {
    rc = ". '" + std::string(own_env) + "'\n" + rc;
  }
  file_.emplace("shrc", rc);
  if (file_->path().empty()) return;
  if (bash) args_ = {"--rcfile", file_->path()};
  else env_ = "ENV=" + file_->path();
}

std::vector<std::string> ShellStartup::environment(std::vector<std::string> env) const {
  if (env_.empty()) return env;
  std::erase_if(env, [](const std::string& var) { return var.starts_with("ENV="); });
  env.push_back(env_);
  return env;
}

void TMPDOS(Session& s) {
  const screen::HelpScreen help_screen("tmpdos");
  const std::string shell = command_interpreter();
  const char* own_env = std::getenv("ENV");
  ShellStartup startup(shell, own_env ? own_env : "");
  s.toolkit.frontend.suspend();
  const int ISTEXE = platform::run_program(
      shell, startup.environment(child_environment(platform::own_environment())), startup.args());
  s.toolkit.frontend.resume();
  if (ISTEXE == 0) return;
  screen::CLS();
  screen::console_line(" ***** ERROR ");
  if (ISTEXE == 2) {
    screen::console_line(" Could not find COMMAND.COM.  If running on a dual floppy");
    screen::console_line(" PC, istall disk with COMMAND.COM in drive A and re-try.");
  } else {
    screen::console_line(" ISTEXE=" + std::to_string(ISTEXE));
  }
  screen::PAUSE();
}

}  // namespace core
