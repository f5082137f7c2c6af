// The pen-plotter steps of a plot: the set-up questions asked before the device is begun
// (pen velocity; plotter model and P1/P2 corners, once per run; the pen map) and the clip
// window that keeps each curve inside the grid of its axes.
#include "plot/plotter.h"

#include <cmath>
#include <string>

#include "device/device.h"
#include "screen/screen.h"
#include "util/format.h"

namespace plot {

namespace {

// P1x, P1y, P2x, P2y in plotter units of the known models, not rotated and rotated.
struct Corners {
  std::array<float, 4> plain, rotated;
};
constexpr std::array<Corners, 3> kModels = {{
    {{250, 596, 10250, 7796}, {154, 244, 7354, 10244}},  // HP7475A
    {{250, 279, 10250, 7479}, {0, 0, 0, 0}},              // HP7470A (no rotated corners)
    {{80, 320, 10080, 7520}, {320, 80, 7520, 10080}},     // HP7550A
}};

// One number typed on a console line; false when the line holds none.
bool typed_number(const std::string& answer, float& value) {
  if (answer.find_first_not_of(" \t") == std::string::npos) return false;
  int32_t end = 0, status = 0;
  screen::GETVAL(answer, 1, static_cast<int32_t>(answer.size()), end, value, status);
  return status == 0 && std::isfinite(value);
}

float ask_velocity() {
  screen::CLS();
  for (;;) {
    screen::console_text(" Input pen velocity (default=38): ");
    std::string answer = screen::console_read_line(8);
    if (answer.find_first_not_of(" \t") == std::string::npos) return kDefaultVelocity;
    float value = 0.0f;
    if (typed_number(answer, value)) return value;
    screen::BEEP();
  }
}

int32_t ask_plotter_type() {
  screen::CLS();
  screen::console_line(" Input your plotter type:");
  const std::string indent(10, ' ');
  screen::console_line(indent + "1 = HP7475A");
  screen::console_line(indent + "2 = HP7470A");
  screen::console_line(indent + "3 = HP7550A");
  screen::console_line(indent + "4 = other");
  screen::console_line("");
  for (;;) {
    screen::console_text(" (1/2/3/4) ? ");
    float value = 0.0f;
    if (typed_number(screen::console_read_line(80), value) && value == std::trunc(value) &&
        value >= 1.0f && value <= 4.0f)
      return static_cast<int32_t>(value);
    screen::BEEP();
  }
}

// Console lines as the free-form reader's input.
class ConsoleLines : public util::LineSource {
 public:
  bool next_line(std::string& line) override {
    line = screen::console_read_line(80);
    return true;
  }
};

// Four reals, free form, across lines if need be; asked again after a bad item.
std::array<float, 4> ask_corners(std::string_view prompt) {
  for (;;) {
    screen::console_line(prompt);
    ConsoleLines lines;
    util::FreeFormReader reader(lines);
    reader.begin_statement();
    std::array<float, 4> corners{};
    bool ok = true;
    for (float& v : corners) ok = ok && reader.read(v) == util::ReadStatus::Ok && std::isfinite(v);
    if (ok) return corners;
    screen::BEEP();
  }
}

// The questions for a plotter of another model: whether to clip, and its corners.
void ask_other_plotter(device::ClipSetup& setup) {
  screen::console_line(" The plotter can restrict lines to be within");
  screen::console_line(" the grid (i.e.,\"clip\" the data).  To do this you must");
  screen::console_line(" enter the P1 & P2 settings.  These are in the manual.");
  screen::console_text(" Do you want to do this (y/n)? :");
  char answer = screen::ASKYNE();
  screen::console_line("");
  if (answer != 'Y') {
    setup.clip = false;
    return;
  }
  screen::console_line(" The plotter must be at \"power-on\" settings");
  screen::console_line(" (i.e., you must not have set P1 & P2 manually).");
  setup.other = ask_corners(" Enter non-rotated default P1x,P1y,P2x,P2y values:");
  setup.other_rotated = ask_corners(" Enter rotated P1x,P1y,P2x,P2y values:");
}

// Page extent and grid box of curve c's axes (the main ones from XIBN).
struct PageAndGrid {
  float PXL, PXR, PYB, PYT, GXL, GXR, GYB, GYT;
};
PageAndGrid page_and_grid(const data::PlotParams& p, int32_t c) {
  const int32_t i = c - 1;
  if (p.IXAX[i] == 1 && p.IYAX[i] == 1)
    return {p.XIBN[4], p.XIBN[5], p.XIBN[6], p.XIBN[7], p.XIBN[0], p.XIBN[1], p.XIBN[2], p.XIBN[3]};
  const data::AxisRecord& X = p.XAXIS[p.IXAX[i] - 1];
  const data::AxisRecord& Y = p.YAXIS[p.IYAX[i] - 1];
  return {X.AXPLO, X.AXPHI, Y.AXPLO, Y.AXPHI, X.AXGLO, X.AXGHI, Y.AXGLO, Y.AXGHI};
}

// P1x, P1y, P2x, P2y of the plotter model asked for, in the orientation of the plot.
std::array<float, 4> model_corners(const device::Library& lib) {
  const device::ClipSetup& setup = lib.hp.clip;
  const bool rotated = lib.hp.rotated;
  if (setup.IPTYPE == 4) return rotated ? setup.other_rotated : setup.other;
  const Corners& model = kModels[static_cast<size_t>(setup.IPTYPE - 1)];
  return rotated ? model.rotated : model.plain;
}

// The user units that the scaling command in force ("SC") puts at P1 and P2: the page
// extent times HPSC. The LaserJet reads the clip window in these units (HP-GL/2 takes
// IW in user units while scaling is on), where a pen plotter takes plotter units.
std::array<float, 4> scaled_corners(const device::Library& lib) {
  const float s = lib.hp.HPSC;
  return {lib.PXL * s, lib.PYB * s, lib.PXR * s, lib.PYT * s};
}

}  // namespace

bool is_plotter(int32_t IDEV) { return device::is_plotter(IDEV); }

void HPCLIP(device::Library& lib, std::array<float, 4>& IW, bool& CLIP, float PXL, float PXR,
            float PYB, float PYT, float GXL, float GXR, float GYB, float GYT) {
  device::ClipSetup& setup = lib.hp.clip;
  if (setup.IPTYPE == 0) {
    setup.clip = true;
    setup.IPTYPE = lib.paper.plotter_model != 0 ? lib.paper.plotter_model : ask_plotter_type();
    if (setup.IPTYPE == 4) ask_other_plotter(setup);
  }
  const std::array<float, 4> P = lib.hp.laserjet ? scaled_corners(lib) : model_corners(lib);
  IW[0] = P[0] + (GXL - PXL) * (P[2] - P[0]) / (PXR - PXL);
  IW[2] = P[0] + (GXR - PXL) * (P[2] - P[0]) / (PXR - PXL);
  IW[1] = P[1] + (GYB - PYB) * (P[3] - P[1]) / (PYT - PYB);
  IW[3] = P[1] + (GYT - PYB) * (P[3] - P[1]) / (PYT - PYB);
  // A model without corners for this orientation (the HP7470A turned), or a page of no
  // size, would give a window of no size, clipping every curve away: such a plot is not
  // clipped.
  bool usable = P[0] != P[2] && P[1] != P[3];
  for (float v : IW) usable = usable && std::isfinite(v);
  CLIP = setup.clip && usable;
}

std::string clip_command(const std::array<float, 4>& IW) {
  std::string cmd = "IW ";
  for (size_t i = 0; i < IW.size(); ++i) {
    if (i > 0) cmd += ',';
    cmd += util::format("(F10.3)", {IW[i]});
  }
  cmd += ';';
  return cmd;
}

void plotter_setup(device::Library& lib, PlotState& state, const data::PlotParams& params) {
  const screen::HelpScreen help_screen("plotter");
  // What the set-up record holds is not asked.
  state.velocity = lib.paper.pen_velocity ? *lib.paper.pen_velocity : ask_velocity();
  std::array<float, 4> IW{};
  bool clip = false;
  const auto& x = params.XIBN;
  HPCLIP(lib, IW, clip, x[4], x[5], x[6], x[7], x[0], x[1], x[2], x[3]);
  // The pen map comes next, just before the device's own questions.
  if (!lib.paper.pen_map_kept) device::PENMAP(device::kPenMapSize, state.pen_map);
}

void plotter_compose_start(device::Library& lib) { device::PLTFLG(lib, true, true, true); }

bool plotter_compose_ready(device::Library& lib, PlotState& state, float velocity) {
  STPMAP(lib, device::kPenMapSize, state.pen_map);
  screen::CLS();
  if (velocity > 0.01f) device::HPVEL(lib, velocity);
  // Read after the velocity went out: a quit during that send ends the plot too.
  int32_t status = 1;
  device::PLTSTS(lib, status);
  if (status == 0) return false;
  screen::console_line(" Plotting...");
  return true;
}

void plotter_clip_on(device::Library& lib, PlotState& state, const data::PlotParams& params,
                     int32_t c) {
  (void)state;
  if (!lib.hp.clip.clip) return;
  PageAndGrid g = page_and_grid(params, c);
  std::array<float, 4> IW{};
  bool clip = false;
  HPCLIP(lib, IW, clip, g.PXL, g.PXR, g.PYB, g.PYT, g.GXL, g.GXR, g.GYB, g.GYT);
  if (clip) device::plotter_command(lib, clip_command(IW));
}

void plotter_clip_off(device::Library& lib, PlotState& state) {
  (void)state;
  if (lib.hp.clip.clip) device::plotter_command(lib, "IW;");
}

}  // namespace plot
