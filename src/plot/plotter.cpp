// The pen-plotter steps of a plot. See plotter.h: the questions and the clip window wait
// for the HP-GL back end; the rest uses the plotter state block as it exists.
#include "plot/plotter.h"

#include "device/device.h"
#include "screen/screen.h"

namespace plot {

bool is_plotter(int32_t IDEV) {
  return IDEV == device::dev::PLOTTER_COM1 || IDEV == device::dev::PLOTTER_COM2 ||
         IDEV / 100 == device::dev::PLOTTER_FILE || IDEV / 100 == device::dev::LASERJET;
}

int32_t plotter_port(int32_t IDEV) {
  int32_t kind = IDEV / 100;
  if (kind == device::dev::PLOTTER_FILE || kind == device::dev::LASERJET) return IDEV % 100;
  return IDEV - 22;
}

void plotter_setup(device::Library& lib, PlotState& state, const data::PlotParams& params) {
  (void)lib;
  (void)params;
  // Not asked until the HP-GL back end exists: the default velocity stands.
  state.velocity = kDefaultVelocity;
}

void plotter_compose_start(device::Library& lib) { device::PLTFLG(lib, true, true, true); }

bool plotter_compose_ready(device::Library& lib, PlotState& state, float velocity) {
  STPMAP(lib, device::kPenMapSize, state.pen_map);
  screen::CLS();
  int32_t status = 1;
  device::PLTSTS(lib, status);
  if (velocity > 0.01f) device::HPVEL(lib, velocity);
  if (status == 0) return false;
  screen::console_line(" Plotting...");
  return true;
}

void plotter_clip_on(device::Library& lib, PlotState& state, const data::PlotParams& params,
                     int32_t c) {
  (void)lib;
  (void)state;
  (void)params;
  (void)c;
}

void plotter_clip_off(device::Library& lib, PlotState& state) {
  (void)lib;
  (void)state;
}

}  // namespace plot
