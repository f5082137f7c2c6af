// A stacked axis's own line (device/figure_axis_spine.h).
#include "device/figure_axis_spine.h"

#include <algorithm>

#include "device/figure_layout_metrics.h"

namespace device {

using namespace layout;

namespace {

// One axis's line: across its direction at `across`, from `lo` to `hi` along it, ticks
// of kSpineTick toward `side` at `ticks`.
Stroke axis_line(const LayoutAxis& axis, double across, double lo, double hi, const std::vector<double>& ticks,
                 Rgb colour, float width) {
  Stroke s{{}, 1, colour, width, -1};
  auto point = [&](double along, double off) {
    s.xy.push_back(static_cast<float>(axis.x_axis ? along : across + off));
    s.xy.push_back(static_cast<float>(axis.x_axis ? across + off : along));
  };
  // One unbroken path: along the line, out and back at each tick.
  point(lo, 0);
  for (double t : ticks) {
    point(t, 0);
    point(t, axis.side * kSpineTick);
    point(t, 0);
  }
  point(hi, 0);
  return s;
}

}  // namespace

std::vector<Stroke> stacked_axis_lines(const LayoutPlan& plan, const TextPlacer& placer, const Placement& p) {
  std::vector<Stroke> lines;
  for (size_t a = 0; a < plan.axes.size(); ++a) {
    if (!(p.push[a] > 0)) continue;
    const LayoutAxis& axis = plan.axes[a];
    double lo = 1e300, hi = -1e300, inner = axis.side < 0 ? -1e300 : 1e300, size = 0;
    std::vector<double> ticks;
    Rgb colour = kBlack;
    for (size_t i = 0; i < plan.texts.size(); ++i) {
      const LayoutText& t = plan.texts[i];
      if (t.axis != static_cast<int32_t>(a) || t.kind != TextKind::Number) continue;
      lo = std::min(lo, p.along[i]);
      hi = std::max(hi, p.along[i]);
      if (!p.shown[i]) continue;
      ticks.push_back(p.along[i]);
      const Box& b = p.box[i];
      const double near = axis.x_axis ? (axis.side < 0 ? b.y1 : b.y0) : (axis.side < 0 ? b.x1 : b.x0);
      inner = axis.side < 0 ? std::max(inner, near) : std::min(inner, near);
      size = placer.label(i).size;
      colour = placer.label(i).colour;
    }
    if (ticks.empty()) continue;
    std::sort(ticks.begin(), ticks.end());
    // The numbers stand their gap beyond the ticks' ends.
    const double gap = (axis.x_axis ? kXNumberGap : kYNumberGap) * size;
    const double across = inner - axis.side * (gap + kSpineTick);
    lines.push_back(axis_line(axis, across, lo, hi, ticks, colour, plan.axis_width));
  }
  return lines;
}

}  // namespace device
