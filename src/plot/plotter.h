// The pen-plotter side of a plot (devices 23, 24, 26xx, 29xx): what the driver and the
// composition do only when the plot goes to a pen plotter or the LaserJet III. Before
// the device is begun the user is asked the pen velocity, the plotter model (once per
// run, with its P1/P2 corners) and the pen map; while curves are drawn the plotter
// clips each one to the grid of its axes.
#pragma once
#include <array>
#include <cstdint>

#include "data/params.h"
#include "device/library.h"
#include "plot/plot.h"

namespace plot {

// 23, 24, and the four-digit forms 26xx and 29xx.
bool is_plotter(int32_t IDEV);

// The plotter's clip window (x1, y1, x2, y2) for a page extent and grid box: the grid
// mapped from the page onto the P1..P2 rectangle. On a pen plotter in plotter units,
// onto the model's P1/P2; on the LaserJet (HP-GL/2) in the user units of the scaling in
// force, onto the user units that scaling puts at P1/P2.
// The first call of a run asks the model (and, for "other", whether to clip and its
// corners); CLIP tells whether curves are clipped.
void HPCLIP(device::Library& lib, std::array<float, 4>& IW, bool& CLIP, float PXL, float PXR,
            float PYB, float PYT, float GXL, float GXR, float GYB, float GYT);
// The clip window command: "IW " and the four corners in F10.3, ";".
std::string clip_command(const std::array<float, 4>& IW);

// Plot set-up before the composition: the pen velocity, the plotter questions of the
// clip window, then the pen mapping screen.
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
