// Stacks of markers, and the rectangles of their ink.
#include "device/figure_marker_stacks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace device {

namespace {

constexpr int32_t kPlus = 1, kBox = 4;

bool shape_stacks(int32_t shape) { return shape == kPlus || shape == kBox; }

// A marker as the stacking sees it: its column of dots, its height, its place in `xy`.
struct Placed {
  double column;
  float y;
  uint32_t k;
};

// The markers in order of column, and up each column. They come along their curve,
// which mostly runs left to right: then only each column's few are sorted.
std::vector<Placed> by_column(const std::vector<float>& xy, double dot) {
  const size_t n = xy.size() / 2;
  std::vector<Placed> at(n);
  for (size_t k = 0; k < n; ++k)
    at[k] = {std::floor(xy[2 * k] / dot), xy[2 * k + 1], static_cast<uint32_t>(k)};
  auto up = [](const Placed& a, const Placed& b) { return a.column < b.column || (a.column == b.column && a.y < b.y); };
  auto left_of = [](const Placed& a, const Placed& b) { return a.column < b.column; };
  if (!std::is_sorted(at.begin(), at.end(), left_of)) {
    std::sort(at.begin(), at.end(), up);
    return at;
  }
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && at[j].column == at[i].column) ++j;
    std::sort(at.begin() + static_cast<std::ptrdiff_t>(i), at.begin() + static_cast<std::ptrdiff_t>(j), up);
    i = j;
  }
  return at;
}

void stack_item(Markers& m, double dot) {
  const size_t n = m.xy.size() / 2;
  if (!shape_stacks(m.shape) || !(m.width >= dot) || n < 2) return;
  const std::vector<Placed> at = by_column(m.xy, dot);
  std::vector<bool> stacked(n, false);
  // A stack closes where the next marker up the column is more than a line width above
  // it: below that, the level strokes of the two would leave a gap.
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && at[j].column == at[i].column && at[j].y - at[j - 1].y <= m.width) ++j;
    if (j - i >= 2) {
      float x0 = m.xy[2 * at[i].k], x1 = x0;
      for (size_t t = i; t < j; ++t) {
        const float x = m.xy[2 * at[t].k];
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        stacked[at[t].k] = true;
      }
      m.stacks.insert(m.stacks.end(), {x0, at[i].y, x1, at[j - 1].y});
    }
    i = j;
  }
  if (m.stacks.empty()) return;
  // The markers that stand alone keep the order they came in.
  std::vector<float> alone;
  for (size_t k = 0; k < n; ++k)
    if (!stacked[k]) alone.insert(alone.end(), {m.xy[2 * k], m.xy[2 * k + 1]});
  m.xy = std::move(alone);
}

}  // namespace

void stack_markers(Figure& figure, double dot) {
  for (Item& item : figure.items)
    if (auto* m = std::get_if<Markers>(&item)) stack_item(*m, dot);
}

int stack_ink(const Markers& m, size_t k, InkRect out[2]) {
  const double x0 = m.stacks[4 * k], y0 = m.stacks[4 * k + 1], x1 = m.stacks[4 * k + 2], y1 = m.stacks[4 * k + 3];
  const double arm = 3 * std::fabs(static_cast<double>(m.size)), half = m.width / 2.0;
  if (m.shape == kBox) {
    // The level sides swept up the stack fill its bottom and top bands, the upright ones
    // its two sides; inside is only what every box leaves open.
    out[0] = {x0 - arm - half, y0 - arm - half, x1 + arm + half, y1 + arm + half, false};
    const InkRect open{x1 - arm + half, y1 - arm + half, x0 + arm - half, y0 + arm - half, true};
    if (open.x0 >= open.x1 || open.y0 >= open.y1) return 1;
    out[1] = open;
    return 2;
  }
  // The plus: its level stroke swept up the stack, and its upright one made longer.
  out[0] = {x0 - arm, y0 - half, x1 + arm, y1 + half, false};
  out[1] = {x0 - half, y0 - arm, x1 + half, y1 + arm, false};
  return 2;
}

}  // namespace device
