// The figure's display list: colours for white paper, page boxes, the crop, the text.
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
    if (b < 0x80 && b >= 0x20) out += c;
    else platform::append_utf8(out, platform::cp437_to_unicode(b));
  }
  return out;
}

}  // namespace device
