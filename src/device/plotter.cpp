// The pen-plotter family (23, 24, 26xx, 29xx) as far as it exists in this version: the
// option flags and status word of the plotter state block. The HP-GL back end is not
// built yet, so PCPLON refuses these devices and nothing reaches a plotter: sends report
// "no such port" (3) and the velocity and scaling commands send nothing.
#include "device/device.h"

namespace device {

void PLTFLG(Library& lib, bool quit_offer, bool grid_question, bool rotated) {
  lib.hp.quit_offer = quit_offer;
  lib.hp.grid_question = grid_question;
  lib.hp.rotated = rotated;
  lib.hp.option_marker = 1234;
}

void PLTSTS(const Library& lib, int32_t& status) { status = lib.hp.status; }

void HPPLOT(Library& lib, int32_t PORT, std::string_view STRING, int32_t& ISTAT) {
  (void)lib;
  (void)PORT;
  (void)STRING;
  ISTAT = 3;
}

void HPVEL(Library& lib, float VEL) {
  (void)lib;
  (void)VEL;
}

void plotter_page_changed(Library& lib) { (void)lib; }

}  // namespace device
