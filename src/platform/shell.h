// The command interpreter: a one-line command (the standard pause) and the user's own
// shell as a child (the temporary exit).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Runs `command` through /bin/sh -c and waits; returns its exit status, or -1 when it
// could not be started.
int run_command(std::string_view command);

// Starts the program `path` with `environment` (NAME=value strings) and waits for it.
// Returns 0, or the error code of the start: 2 when the program does not exist,
// other errno values otherwise.
int run_program(const std::string& path, const std::vector<std::string>& environment,
                const std::vector<std::string>& args = {});

// The program's own environment, as NAME=value strings in order.
std::vector<std::string> own_environment();

}  // namespace platform
