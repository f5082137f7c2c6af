// A stacked axis's own line (device/figure_axis_stack.h). An axis whose numbers stand
// beyond those of another axis on its side would otherwise have them far from its line
// and ticks, under the inner axis's: it gets a line of its own just inside its numbers,
// along the span of its numbers, with a tick at each number shown, as a twin axis set
// off its plot in a report has.
#pragma once
#include "device/figure.h"
#include "device/figure_layout.h"
#include "device/figure_placement.h"

namespace device {

// The lines of the axes the placement `p` pushed out, in the colour of their numbers.
std::vector<Stroke> stacked_axis_lines(const LayoutPlan& plan, const TextPlacer& placer, const Placement& p);

}  // namespace device
