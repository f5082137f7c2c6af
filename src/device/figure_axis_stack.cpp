// Axes that share a side stacked outward (device/figure_axis_stack.h).
#include "device/figure_axis_stack.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "device/figure_placement.h"

namespace device {

namespace {

bool same_side(const LayoutAxis& a, const LayoutAxis& b) {
  return a.x_axis == b.x_axis && a.side == b.side;
}

// The box moved outward (across its axis, toward the side of its numbers) by `d`.
Box pushed(Box b, const LayoutAxis& axis, double d) {
  double& lo = axis.x_axis ? b.y0 : b.x0;
  double& hi = axis.x_axis ? b.y1 : b.x1;
  lo += axis.side * d;
  hi += axis.side * d;
  return b;
}

// The box grown by `gap` across its axis, on both sides.
Box widened(Box b, const LayoutAxis& axis, double gap) {
  (axis.x_axis ? b.y0 : b.x0) -= gap;
  (axis.x_axis ? b.y1 : b.x1) += gap;
  return b;
}

}  // namespace

double stacking_push(const LayoutAxis& axis, Box texts, const std::vector<PlacedAxis>& inside,
                     double gap) {
  if (texts.empty()) return 0.0;
  double push = 0.0;
  // Pushing past one axis's texts may run into those of another further out: again
  // until none is in the way (each pass moves past at least one of them).
  for (size_t pass = 0; pass <= inside.size(); ++pass) {
    double more = 0.0;
    const Box here = widened(pushed(texts, axis, push), axis, gap);
    for (const PlacedAxis& other : inside) {
      if (!same_side(axis, *other.axis) || !overlap(here, other.texts)) continue;
      const Box& b = other.texts;
      const double need = axis.x_axis ? (axis.side < 0 ? here.y1 - b.y0 : b.y1 - here.y0)
                                      : (axis.side < 0 ? here.x1 - b.x0 : b.x1 - here.x0);
      more = std::max(more, need);
    }
    if (more <= 0.0) break;
    push += more;
  }
  return push;
}

std::vector<size_t> axes_inside_out(const std::vector<LayoutAxis>& axes) {
  std::vector<size_t> order(axes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Whole points: an axis placed at another's place in page units may land a rounding
  // step inside it, and the one given first (the main axis) stays inside.
  auto outward = [&](size_t k) { return std::round(axes[k].line * axes[k].side); };
  std::stable_sort(order.begin(), order.end(), [&](size_t u, size_t v) { return outward(u) < outward(v); });
  return order;
}

}  // namespace device
