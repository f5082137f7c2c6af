// The figure's page remapped around a moved grid.
#include "device/figure_page_map.h"

#include <utility>
#include <array>
#include <variant>

namespace device {

// Piecewise linear in three parts. Example with lo 10, hi 50, end 60, to_lo 20, to_hi 40: 5 maps
// to 5·20/10 = 10, 30 to 20 + 20·20/40 = 30, and 55 to 40 + 5·20/10 = 50, so 0 and end stay where
// they are.
double PageCut::operator()(double v) const {
  if (v < lo) return lo > 0 ? v * to_lo / lo : v - lo + to_lo;
  if (v > hi) return end > hi ? to_hi + (v - hi) * (end - to_hi) / (end - hi) : v - hi + to_hi;
  // A grid of no width sends everything inside it to to_lo.
  return hi > lo ? to_lo + (v - lo) * (to_hi - to_lo) / (hi - lo) : to_lo;
}

// Sets to_lo and to_hi equal to lo and hi, so identity() holds and the map changes nothing.
PageMap2D PageMap2D::identity(const Box& page, const Box& grid) {
  return {{grid.x0, grid.x1, page.x1, grid.x0, grid.x1}, {grid.y0, grid.y1, page.y1, grid.y0, grid.y1}};
}

namespace {

// The points where the segment p -> q crosses a grid edge, in order along it.
void add_crossings(std::vector<float>& out, const PageMap2D& map, double px, double py, double qx,
                   double qy) {
  std::array<double, 4> ts{};
  size_t n = 0;
  // The strict sign test skips ends lying on an edge and a segment parallel to it, so the division
  // never sees zero.
  for (double k : {map.x.lo, map.x.hi})
    if ((px - k) * (qx - k) < 0) ts[n++] = (k - px) / (qx - px);
  for (double k : {map.y.lo, map.y.hi})
    if ((py - k) * (qy - k) < 0) ts[n++] = (k - py) / (qy - py);
  // The crossings are sorted by their fraction t along p -> q, so they are emitted in the order
  // the segment meets them.
  for (size_t i = 1; i < n; ++i)  // at most four: in order by insertion
    for (size_t j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
  for (size_t i = 0; i < n; ++i) {
    out.push_back(static_cast<float>(map.x(px + ts[i] * (qx - px))));
    out.push_back(static_cast<float>(map.y(py + ts[i] * (qy - py))));
  }
}

void remap_stroke(Stroke& s, const PageMap2D& map) {
  std::vector<float> out;
  out.reserve(s.xy.size());
  for (size_t i = 0; i + 1 < s.xy.size(); i += 2) {
    // Crossings go in before each point after the first, so every piece lies within one linear
    // part of the map.
    if (i > 0) add_crossings(out, map, s.xy[i - 2], s.xy[i - 1], s.xy[i], s.xy[i + 1]);
    out.push_back(static_cast<float>(map.x(s.xy[i])));
    out.push_back(static_cast<float>(map.y(s.xy[i + 1])));
  }
  s.xy = std::move(out);
}

Box remap_box(const Box& b, const PageMap2D& map) {
  if (b.empty()) return b;
  return {map.x(b.x0), map.y(b.y0), map.x(b.x1), map.y(b.y1)};
}

}  // namespace

void remap_items(Figure& figure, const PageMap2D& map) {
  if (map.identity()) return;
  for (Item& item : figure.items) {
    if (auto* s = std::get_if<Stroke>(&item)) {
      remap_stroke(*s, map);
    } else if (auto* m = std::get_if<Markers>(&item)) {
      // Markers are single points, so each is mapped alone with no crossings.
      for (size_t i = 0; i + 1 < m->xy.size(); i += 2) {
        m->xy[i] = static_cast<float>(map.x(m->xy[i]));
        m->xy[i + 1] = static_cast<float>(map.y(m->xy[i + 1]));
      }
    }
  }
  for (Box& clip : figure.clips) clip = remap_box(clip, map);
  figure.bounds = remap_box(figure.bounds, map);
}

}  // namespace device
