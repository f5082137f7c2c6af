// `miradox plot`: placeholder until the figure devices land; every request fails cleanly.
#include "app/plot_command.h"

namespace app {

std::optional<Failure> run_plot_command(const PlotRequest& request, std::ostream&) {
  return Failure{request.out + ": rendering from the command line is not available yet", 1};
}

}  // namespace app
