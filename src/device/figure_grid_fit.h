// The figure's grid fitted to the room its texts leave on the page, and what still does
// not fit moved onto it (device/figure_layout.h).
#pragma once
#include "device/figure_placement.h"

namespace device {

// The grid fitted to `page` side by side: shrunk until no text sticks out, grown into
// the room the texts leave, so the outermost text (or the grid's edge and `edge` points
// beyond it, where nothing stands further out) is the page's pad from its edge on every
// side.
PageMap2D fitted(const TextPlacer& placer, PageMap2D m, const Box& page, double edge);

// What the grid could not make room for is moved onto the page: an axis's numbers and
// title together, so they keep their places to one another, any other text alone.
void keep_on_page(const LayoutPlan& plan, Placement& p, const Box& page);

}  // namespace device
