// The figure's page remapped around a moved grid: each direction cut at the grid's two
// edges, the margins and the grid each stretched on their own (device/figure_layout.h).
#pragma once
#include "device/figure.h"

namespace device {

// One direction: the page [0, end] with the grid [lo, hi] in it, the grid moved to
// [to_lo, to_hi]. Values beyond the page go on at the slope of their margin.
struct PageCut {
  double lo = 0, hi = 1, end = 1, to_lo = 0, to_hi = 1;
  double operator()(double v) const;
  bool identity() const { return to_lo == lo && to_hi == hi; }
};

struct PageMap2D {
  PageCut x, y;
  static PageMap2D identity(const Box& page, const Box& grid);
  bool identity() const { return x.identity() && y.identity(); }
};

// Every stroke, marker and clip of the figure through the map. A stroke is cut where it
// crosses a grid edge, so each piece stays straight where the map is.
void remap_items(Figure& figure, const PageMap2D& map);

}  // namespace device
