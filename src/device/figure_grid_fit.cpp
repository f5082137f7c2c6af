// The figure's grid fitted to the room its texts leave (device/figure_grid_fit.h).
#include "device/figure_grid_fit.h"

#include <algorithm>
#include <array>

#include "device/figure_layout_metrics.h"

namespace device {

using namespace layout;

namespace {

// How far the texts stick out of the page on each side: left, right, bottom, top. A text
// larger than the page is left to be set smaller: no grid makes room for it.
std::array<double, 4> overflow(const Placement& p, const Box& page) {
  std::array<double, 4> o{-1e9, -1e9, -1e9, -1e9};
  for (size_t i = 0; i < p.box.size(); ++i) {
    const Box& b = p.box[i];
    if (!p.shown[i] || b.empty() || b.x1 - b.x0 > page.x1 - page.x0 - 2 * kPad ||
        b.y1 - b.y0 > page.y1 - page.y0 - 2 * kPad)
      continue;
    o[0] = std::max(o[0], page.x0 + kPad - p.box[i].x0);
    o[1] = std::max(o[1], p.box[i].x1 - (page.x1 - kPad));
    o[2] = std::max(o[2], page.y0 + kPad - p.box[i].y0);
    o[3] = std::max(o[3], p.box[i].y1 - (page.y1 - kPad));
  }
  return o;
}

// The map with one grid edge moved inwards by `d` points (side: 0 left, 1 right, 2 bottom,
// 3 top), held so the grid keeps its smallest size.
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

PageMap2D fitted(const TextPlacer& placer, PageMap2D m, const Box& page) {
  for (int round = 0; round < kFitRounds; ++round) {
    const auto over = overflow(placer.place(m), page);
    bool changed = false;
    for (int side = 0; side < 4; ++side) {
      if (over[static_cast<size_t>(side)] <= 0.01) continue;
      const PageMap2D trial = moved(m, side, 1.0, page);
      const double lever =
          over[static_cast<size_t>(side)] - overflow(placer.place(trial), page)[static_cast<size_t>(side)];
      if (lever <= 0.05) continue;
      const PageMap2D next = moved(m, side, over[static_cast<size_t>(side)] / lever, page);
      changed = changed || !(next.x.to_lo == m.x.to_lo && next.x.to_hi == m.x.to_hi &&
                             next.y.to_lo == m.y.to_lo && next.y.to_hi == m.y.to_hi);
      m = next;
    }
    if (!changed) break;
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
