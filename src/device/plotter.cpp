// The plotter state block as the plot driver sees it: the three set-up option flags it
// sets before a plot and the status word it reads while drawing (0 once the user has
// declined the plot or quit during transmission).
#include "device/device.h"

namespace device {

void PLTFLG(Library& lib, bool quit_offer, bool grid_question, bool rotated) {
  lib.hp.quit_offer = quit_offer;
  lib.hp.grid_question = grid_question;
  lib.hp.rotated = rotated;
  lib.hp.option_marker = 1234;
}

void PLTSTS(const Library& lib, int32_t& status) { status = lib.hp.status; }

}  // namespace device
