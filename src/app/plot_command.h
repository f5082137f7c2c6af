// `miradox plot`: a stored plot rendered straight to a figure file, with no screen and no keys.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/command_line.h"

namespace app {

// Why a plot command failed: one line naming the file and the reason, and the exit status
// (1 for a failed run, 2 for a request the command cannot take).
struct Failure {
  std::string message;
  int status = 1;
};

// Reads request.data and request.params, plots every curve and writes request.out through a
// temporary file renamed into place, so a failure never leaves a partial OUT nor replaces an
// existing one. With request.fits the fitted constants go to `fits` as a plain table.
std::optional<Failure> run_plot_command(const PlotRequest& request, std::ostream& fits);

}  // namespace app
