// The figure's display list: colours for white paper, widths and text sizes by role, page
// boxes, the crop, the text.
#include <algorithm>
#include <array>
#include <cmath>

#include "device/figure.h"
#include "platform/cp437.h"

namespace device {

Rgb paper_colour(int32_t colour) {
  // The sixteen screen colours with those that vanish or glare on white paper replaced:
  // white and bright white print black, brown/yellow and yellow a dark gold, and the
  // bright colours are darkened so thin lines stay visible.
  static constexpr std::array<Rgb, 16> kPaper = {{
      {255, 255, 255},  // 0 background: the paper
      {0, 0, 170},      // 1 blue
      {0, 140, 0},      // 2 green
      {0, 140, 140},    // 3 cyan
      {170, 0, 0},      // 4 red
      {170, 0, 170},    // 5 magenta
      {184, 134, 11},   // 6 brown (yellow on some adapters): dark gold
      {0, 0, 0},        // 7 white: black
      {85, 85, 85},     // 8 dark grey
      {40, 40, 230},    // 9 bright blue
      {0, 160, 0},      // 10 bright green
      {0, 150, 170},    // 11 bright cyan
      {215, 30, 30},    // 12 bright red
      {190, 30, 190},   // 13 bright magenta
      {184, 134, 11},   // 14 yellow: dark gold
      {0, 0, 0},        // 15 bright white: black
  }};
  int64_t c = colour;
  return kPaper[static_cast<size_t>(((c % 16) + 16) % 16)];
}

Rgb print_colour(int32_t colour) {
  static constexpr Rgb kBlue{0, 114, 178}, kBluishGreen{0, 158, 115}, kSkyBlue{86, 180, 233},
      kVermillion{213, 94, 0}, kReddishPurple{204, 121, 167}, kOrange{230, 159, 0};
  static constexpr std::array<Rgb, 16> kPrint = {{
      {255, 255, 255}, kBlue, kBluishGreen, kSkyBlue, kVermillion, kReddishPurple, kOrange,
      kBlack, {102, 102, 102}, kBlue, kBluishGreen, kSkyBlue, kVermillion, kReddishPurple,
      kOrange, kBlack,
  }};
  int64_t c = colour;
  return kPrint[static_cast<size_t>(((c % 16) + 16) % 16)];
}

Rgb figure_colour(Role role, int32_t colour, bool paper_colours) {
  if (!paper_colours) return paper_colour(colour);
  switch (role) {
    case Role::Grid: return kGridGrey;
    case Role::FineGrid: return kFineGridGrey;
    case Role::Curve:
    case Role::Marker:
    case Role::Fit:
    case Role::Label:
    case Role::Note:
    case Role::Other: return print_colour(colour);
    default: return kBlack;
  }
}

float line_width(Role role, bool fine_grid) {
  switch (role) {
    case Role::Curve:
    case Role::Fit:
    case Role::Label:
    case Role::Note: return 1.0f;
    case Role::Frame:
    case Role::Axis: return 0.8f;
    case Role::Grid: return fine_grid ? 0.25f : 0.4f;
    case Role::FineGrid: return 0.25f;
    case Role::Marker: return kMarkerLineWidth;
    default: return fine_grid ? 0.1f : 0.5f;  // the PostScript page's
  }
}

double text_points(Role role, float height) {
  if (role == Role::Other) {  // as the PostScript page sizes it: whole points
    float hh = height / 0.125f;
    if (!(hh > 0.0f)) hh = 0.86f;
    return std::max<int32_t>(1, static_cast<int32_t>(std::fmin(hh * 12.0f, 1.0e6f)));
  }
  double base = 10.0, reference = 0.125;
  if (role == Role::Number) base = 9.0, reference = 0.11;
  if (role == Role::Exponent) base = 9.0 * 0.7, reference = 0.11;  // as the axes scale them
  if (role == Role::PlotTitle) base = 11.0;
  double h = height > 0.0f ? height : reference;
  return std::clamp(base * h / reference, 1.0, 1.0e6);
}

std::vector<double> dash_pattern(int32_t style, double width) {
  // The PostScript page's patterns in points, here in line widths: a 1-point curve is
  // dashed as the page dashes, a thinner line finer and a thicker one coarser.
  static const std::vector<double> kPieces[] = {{}, {}, {1, 1}, {8, 2, 2, 2}, {8, 2}, {14, 4}};
  std::vector<double> dash = style >= 2 && style <= 5 ? kPieces[style] : std::vector<double>{};
  // A hairline still gets pieces a reader can see.
  for (double& d : dash) d *= std::max(width, 0.25);
  return dash;
}

void Box::add(double x, double y, double r) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (empty()) {
    *this = {x - r, y - r, x + r, y + r};
    return;
  }
  x0 = std::min(x0, x - r);
  y0 = std::min(y0, y - r);
  x1 = std::max(x1, x + r);
  y1 = std::max(y1, y + r);
}

void Box::add(const Box& b) {
  if (b.empty()) return;
  add(b.x0, b.y0);
  add(b.x1, b.y1);
}

Box Box::intersect(const Box& b) const {
  return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
}

Box crop_box(const Figure& figure) {
  if (!figure.page.empty()) return figure.page;
  Box b = figure.bounds;
  if (b.empty()) b = {0, 0, 72, 72};
  return {b.x0 - kFigureMargin, b.y0 - kFigureMargin, b.x1 + kFigureMargin,
          b.y1 + kFigureMargin};
}

std::string cp437_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto b = static_cast<uint8_t>(c);
    if (b >= 0x20 && b < 0x7F) out += c;  // 127 is the house sign
    else platform::append_utf8(out, platform::cp437_to_unicode(b));
  }
  return out;
}

}  // namespace device
