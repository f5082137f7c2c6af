// The figure's grid fitted to the room its texts leave on the page, and what still does
// not fit moved onto it (device/figure_layout.h).
#pragma once
#include "device/figure_placement.h"

namespace device {

// The grid shrunk side by side until no text sticks out of `page`, each side moved by
// what sticks out there over how far a text there moves with the edge.
PageMap2D fitted(const TextPlacer& placer, PageMap2D m, const Box& page);

// What the grid could not make room for is moved onto the page: an axis's numbers and
// title together, so they keep their places to one another, any other text alone.
void keep_on_page(const LayoutPlan& plan, Placement& p, const Box& page);

}  // namespace device
