// LABNOT: the user's annotations on a finished plot: the note block (ten lines at one
// place in grid fractions, so it stays put when the limits change) and the 40 free
// labels (each at its place in data units), each optionally led by a legend sample.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "device/device.h"
#include "plot/plot.h"

namespace plot {

namespace {

constexpr float kSizeUnit = 0.125f / 4.0f;  // page units per size code
// Legend sample offsets from the text start, in window fractions.
constexpr float kMarkerOffset = 0.05f, kLineStart = 0.08f, kLineEnd = 0.02f;

// The main window's fraction <-> data conversions.
struct Window {
  float xmin, xmax, ymin, ymax;
  float x_data(float f) const { return f * (xmax - xmin) + xmin; }
  float y_data(float f) const { return f * (ymax - ymin) + ymin; }
  float x_fraction(float v) const { return (v - xmin) / (xmax - xmin); }
};

// The marker and the short line of a legend, at data height y, left of text fraction f.
void draw_legend_sample(device::Library& lib, const Window& w, const Legend& legend, float f,
                        float y) {
  if (legend.marker_code() != 0) device::SYMBL(lib, w.x_data(f - kMarkerOffset), y, legend.marker_code());
  if (legend.line_code() == 0) return;
  float xs[2] = {w.x_data(f - kLineStart), w.x_data(f - kLineEnd)};
  float ys[2] = {y, y};
  device::PLINE(lib, xs, ys, 2, legend.line_code(), 0);
}

// One note line or label: legend sample (when it starts with "$"), then the text.
void draw_item(device::Library& lib, const Window& w, std::string_view text, float x, float y,
               int32_t mode, float f, float y_data, float height, int32_t colour) {
  if (text.empty() || text[0] != '$') {
    device::PTEXT(lib, x, y, mode, height, 0.0f, 12, text, 100 * colour + 40);
    return;
  }
  Legend legend = parse_legend(text);
  draw_legend_sample(lib, w, legend, f, y_data);
  std::string_view rest = text.substr(std::min<size_t>(legend.K - 1, text.size()));
  device::PTEXT(lib, x, y, mode, height, 0.0f, 12, rest, 100 * colour + 41 - legend.K);
}

bool on_screen(const device::Library& lib) {
  return device::family_of(lib.IDEV) == device::Family::Screen;
}

void draw_notes(device::Library& lib, const data::PlotParams& p, const Window& w) {
  // Nine raster rows of the device between lines, in grid fractions.
  float DY = (p.XIBN[7] - p.XIBN[6]) * 9.0f / static_cast<float>(lib.NY + 1) /
             (p.XIBN[3] - p.XIBN[2]);
  float H = static_cast<float>(p.NSIZE) * kSizeUnit;
  device::DrawingRole role(lib, device::Role::Note);
  for (int i = 1; i <= data::NNOTE; ++i) {
    const util::Text<40>& line = p.NOTE[i - 1];
    if (line.blank()) continue;
    float Y = p.YNOTE - static_cast<float>(i - 1) * DY;
    device::TextGroup group(lib, i);
    draw_item(lib, w, line.view(), p.XNOTE, Y, 2, p.XNOTE, w.y_data(Y), H, p.NCOLR);
  }
}

void draw_label(device::Library& lib, const data::PlotParams& p, const Window& w, int i) {
  float X = p.XLAB[i - 1], Y = p.YLAB[i - 1];
  if (p.XTYPE == "LOG") X = std::log10(X);
  if (p.YTYPE == "LOG") Y = std::log10(Y);
  // A label at or below 0 on a logarithmic axis has no place on the plot.
  if (!std::isfinite(X) || !std::isfinite(Y)) return;
  float H = static_cast<float>(p.LSIZE[i - 1]) * kSizeUnit;
  device::DrawingRole role(lib, device::Role::Label);
  device::TextGroup group(lib);
  draw_item(lib, w, p.LABTXT[i - 1].view(), X, Y, 1, w.x_fraction(X), Y, H, p.LCOLR[i - 1]);
}

}  // namespace

void LABNOT(device::Library& lib, data::PlotParams& params) {
  Window w{lib.XMIN, lib.XMAX, lib.YMIN, lib.YMAX};
  // Placing needs the plot on the screen; on paper a marked item keeps its stored place
  // and its mark, so it is placed at the next screen plot.
  bool interactive = on_screen(lib);
  float cx = 0.5f * (w.xmin + w.xmax), cy = 0.5f * (w.ymin + w.ymax);
  if (params.NCURS && interactive) place_notes(lib, params, cx, cy);
  draw_notes(lib, params, w);
  for (int i = 1; i <= data::NLABEL; ++i) {
    if (params.LABTXT[i - 1].blank()) continue;
    if (params.LCURS[i - 1] && interactive) place_label(lib, params, i, cx, cy);
    draw_label(lib, params, w, i);
  }
}

}  // namespace plot
