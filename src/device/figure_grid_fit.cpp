// The figure's grid fitted to the room its texts leave (device/figure_grid_fit.h).
#include "device/figure_grid_fit.h"

#include <algorithm>
#include <array>

#include "device/figure_layout_metrics.h"

namespace device {

using namespace layout;

namespace {

// How far the grid (and `edge` around it) and the texts stick out of the page less its pad on each side: left,
// right, bottom, top; below 0, the room left there. A text larger than the page is left
// to be set smaller: no grid makes room for it.
std::array<double, 4> overflow(const Placement& p, const PageMap2D& m, const Box& page, double edge) {
  std::array<double, 4> o{-1e9, -1e9, -1e9, -1e9};
  auto reach = [&](const Box& b) {
    o[0] = std::max(o[0], page.x0 + kPad - b.x0);
    o[1] = std::max(o[1], b.x1 - (page.x1 - kPad));
    o[2] = std::max(o[2], page.y0 + kPad - b.y0);
    o[3] = std::max(o[3], b.y1 - (page.y1 - kPad));
  };
  reach({m.x.to_lo - edge, m.y.to_lo - edge, m.x.to_hi + edge, m.y.to_hi + edge});
  for (size_t i = 0; i < p.box.size(); ++i) {
    const Box& b = p.box[i];
    if (!p.shown[i] || b.empty() || b.x1 - b.x0 > page.x1 - page.x0 - 2 * kPad ||
        b.y1 - b.y0 > page.y1 - page.y0 - 2 * kPad)
      continue;
    reach(b);
  }
  return o;
}

// The map with one grid edge moved inwards by `d` points (outwards when d < 0; side: 0
// left, 1 right, 2 bottom, 3 top), held so the grid keeps its smallest size.
PageMap2D moved(PageMap2D m, int side, double d, const Box& page) {
  PageCut& c = side < 2 ? m.x : m.y;
  const double least = kSmallestGrid * (side < 2 ? page.x1 - page.x0 : page.y1 - page.y0);
  const double room = std::max(0.0, c.to_hi - c.to_lo - least);
  d = std::min(d, room);
  if (side % 2 == 0) c.to_lo += d;
  else c.to_hi -= d;
  return m;
}

}  // namespace

namespace {

bool same(const PageMap2D& a, const PageMap2D& b) {
  return a.x.to_lo == b.x.to_lo && a.x.to_hi == b.x.to_hi && a.y.to_lo == b.y.to_lo && a.y.to_hi == b.y.to_hi;
}

// One side of the grid moved by what sticks out there (or toward the room left there)
// over how far the outermost thing there moves with the edge. A grid that grows may
// show numbers that were left out, which then stick out: it grows by less, by halves.
PageMap2D fit_side(const TextPlacer& placer, const PageMap2D& m, int side, const Box& page, double edge) {
  const auto s = static_cast<size_t>(side);
  const double over = overflow(placer.place(m), m, page, edge)[s];
  if (over <= 0.01 && over >= -kGrowSlack) return m;
  const PageMap2D trial = moved(m, side, 1.0, page);
  const double lever = over - overflow(placer.place(trial), trial, page, edge)[s];
  if (lever <= 0.05) return m;
  double d = over / lever;
  if (d > 0) return moved(m, side, d, page);
  for (int tries = 0; tries < 4; ++tries, d /= 2) {
    const PageMap2D next = moved(m, side, d, page);
    if (overflow(placer.place(next), next, page, edge)[s] <= 0.01) return next;
  }
  return m;
}

}  // namespace

PageMap2D fitted(const TextPlacer& placer, PageMap2D m, const Box& page, double edge) {
  for (int round = 0; round < kFitRounds; ++round) {
    const PageMap2D before = m;
    for (int side = 0; side < 4; ++side) m = fit_side(placer, m, side, page, edge);
    if (same(m, before)) break;
  }
  return m;
}

void keep_on_page(const LayoutPlan& plan, Placement& p, const Box& page) {
  const size_t n = p.box.size();
  auto shift_onto_page = [&](const Box& b, const std::vector<size_t>& texts) {
    double dx = 0, dy = 0;
    if (b.x0 < page.x0 + kPad) dx = page.x0 + kPad - b.x0;
    else if (b.x1 > page.x1 - kPad) dx = page.x1 - kPad - b.x1;
    if (b.y0 < page.y0 + kPad) dy = page.y0 + kPad - b.y0;
    else if (b.y1 > page.y1 - kPad) dy = page.y1 - kPad - b.y1;
    for (size_t k : texts) {
      p.at[k] = {p.at[k].x + dx, p.at[k].y + dy};
      p.box[k] = {p.box[k].x0 + dx, p.box[k].y0 + dy, p.box[k].x1 + dx, p.box[k].y1 + dy};
    }
  };
  for (size_t a = 0; a < plan.axes.size(); ++a) {
    std::vector<size_t> texts;
    Box b = kNoBox;
    for (size_t i = 0; i < n; ++i)
      if (p.shown[i] && plan.texts[i].axis == static_cast<int32_t>(a)) {
        texts.push_back(i);
        b.add(p.box[i]);
      }
    if (!texts.empty()) shift_onto_page(b, texts);
  }
  for (size_t i = 0; i < n; ++i)
    if (p.shown[i] && plan.texts[i].axis < 0) shift_onto_page(p.box[i], {i});
}

}  // namespace device
