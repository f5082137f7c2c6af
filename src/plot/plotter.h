// The pen-plotter side of a plot (devices 23, 24, 26xx, 29xx): what the driver and the
// composition do only when the plot goes to a pen plotter or the LaserJet III.
//
// The HP-GL back end is not built yet: the device layer refuses these plots when the
// device is begun, with its own message. Until it exists the set-up questions (pen
// velocity, plotter model, P1/P2 corners) and the per-curve clip window are not asked
// or sent; the functions below are the seam where they go.
#pragma once
#include <cstdint>

#include "data/params.h"
#include "device/library.h"
#include "plot/plot.h"

namespace plot {

// 23, 24, and the four-digit forms 26xx and 29xx.
bool is_plotter(int32_t IDEV);
// The port for HPPLOT: xx of 26xx / 29xx, else IDEV - 22 (COM1 or COM2).
int32_t plotter_port(int32_t IDEV);

// Plot set-up before the composition: the pen velocity (and the clip window questions).
void plotter_setup(device::Library& lib, PlotState& state, const data::PlotParams& params);
// Before PLTBEG: the three set-up option flags on (quit offer, grid and orientation).
void plotter_compose_start(device::Library& lib);
// After the colours: the pen map, the status check, the velocity and " Plotting...".
// False when the user declined the plot.
bool plotter_compose_ready(device::Library& lib, PlotState& state, float velocity);
// Clipping to the grid of curve c's axes while it is drawn, and back to the whole page.
void plotter_clip_on(device::Library& lib, PlotState& state, const data::PlotParams& params,
                     int32_t c);
void plotter_clip_off(device::Library& lib, PlotState& state);

}  // namespace plot
