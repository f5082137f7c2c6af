// The markers of a dense measured curve stand in stacks: in one column of a printer's
// dots, hundreds of boxes each a fraction of its line width above the one below. Together
// they ink what one marker's strokes swept up the stack ink, which two rectangles
// describe. A PDF or SVG writes those instead of every marker of the stack, so that a
// figure of a million noisy points stays small and quick to write, to open and to print.
// A stack's ink differs from that of its markers by less than a dot at its edges (its
// markers lie up to a dot apart across the column), as everything the reduction keeps.
//
// Only shapes whose strokes are level or upright stack (the box and the plus); the
// others are drawn marker by marker.
#pragma once
#include <cstddef>
#include <cstdint>

#include "device/figure.h"

namespace device {

// Moves the markers of every Markers item that stand in stacks (two or more in one
// column of dots `dot` wide, each within a line width of the next up the column) from its
// `xy` to its `stacks`. Nothing changes where the shape does not stack or its line is
// thinner than a dot (then its markers would not close up).
void stack_markers(Figure& figure, double dot);

// One rectangle of a stack's ink, in page points. A `hole` is cut from the ink of the
// rectangles of its stack: drawn the other way round, it takes the winding they add
// back out, so overlapping stacks filled together (nonzero winding) ink their union.
struct InkRect {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool hole = false;
};

// The rectangles that ink stack `k` of `m` (at most two); returns how many.
int stack_ink(const Markers& m, size_t k, InkRect out[2]);

}  // namespace device
