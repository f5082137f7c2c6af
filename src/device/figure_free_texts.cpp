// Labels and note lines stepped clear of the texts placed before them
// (device/figure_placement.h).
#include <algorithm>
#include <cmath>

#include "device/figure_layout_metrics.h"
#include "device/figure_placement.h"

namespace device {

using namespace layout;

// A label or note line that runs into a text drawn before it moves by the least that
// clears every text before it, up or down and sideways to just past the texts near it,
// by two lines and its own width at most: so a legend line steps below the one above it
// and a label reaching out of the grid over an axis's numbers steps back in. Where
// nothing that near clears it, it stays.
void TextPlacer::part_free_texts(Placement& p) const {
  for (size_t i = 0; i < plan_.texts.size(); ++i) {
    const TextKind kind = plan_.texts[i].kind;
    if (kind != TextKind::Free && kind != TextKind::NoteLine) continue;
    auto clear = [&](const Box& a) {
      for (size_t j = 0; j < i; ++j)
        if (p.shown[j] && overlap(a, p.box[j])) return false;
      return true;
    };
    const Box a = p.box[i];
    if (clear(a)) continue;
    const double size = label(i).size, gap = 0.1 * size;
    const double most_y = 2 * kLineSpacing * size, most_x = a.x1 - a.x0;
    const Box near{a.x0 - most_x, a.y0 - most_y, a.x1 + most_x, a.y1 + most_y};
    std::vector<double> dxs{0.0}, dys{0.0};
    for (size_t j = 0; j < i; ++j) {
      const Box& b = p.box[j];
      if (!p.shown[j] || !overlap(near, b)) continue;
      for (double dy : {b.y0 - gap - a.y1, b.y1 + gap - a.y0})
        if (std::fabs(dy) <= most_y) dys.push_back(dy);
      for (double dx : {b.x0 - gap - a.x1, b.x1 + gap - a.x0})
        if (std::fabs(dx) <= most_x) dxs.push_back(dx);
    }
    std::vector<Point> moves;
    for (double dx : dxs)
      for (double dy : dys) moves.push_back({dx, dy});
    std::sort(moves.begin(), moves.end(), [](Point u, Point v) {
      return std::hypot(u.x, u.y) < std::hypot(v.x, v.y);
    });
    for (Point m : moves) {
      const Box moved{a.x0 + m.x, a.y0 + m.y, a.x1 + m.x, a.y1 + m.y};
      if (!clear(moved)) continue;
      p.at[i] = {p.at[i].x + m.x, p.at[i].y + m.y};
      p.box[i] = moved;
      break;
    }
  }
}

}  // namespace device
