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

// bash reads its start-up file after the environment and usually sets PS1 there; give it
// a start-up file that reads the user's own and then sets the prompt.
class BashStartup {
 public:
  explicit BashStartup(const std::string& shell) {
    if (shell.size() < 4 || shell.substr(shell.size() - 4) != "bash") return;
    static constexpr std::string_view kRc =
        "[ -f ~/.bashrc ] && . ~/.bashrc\nPS1='Type EXIT to return to MIRADOX\\n\\w> '\n";
    file_.emplace("bashrc", kRc);
    if (!file_->path().empty()) args_ = {"--rcfile", file_->path()};
  }
  const std::vector<std::string>& args() const { return args_; }

 private:
  std::optional<platform::TemporaryFile> file_;
  std::vector<std::string> args_;
};

void TMPDOS(Session& s) {
  const std::string shell = command_interpreter();
  BashStartup bash(shell);
  s.toolkit.frontend.suspend();
  const int ISTEXE =
      platform::run_program(shell, child_environment(platform::own_environment()), bash.args());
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
