// The markers of a dense measured curve stand in stacks: in one column of a printer's
// dots, hundreds of them each a fraction of its line width above the one below. Together
// they ink what one marker swept up the stack inks, which one or two convex shapes
// describe. A PDF or SVG writes those instead of every marker of the stack, so that a
// figure of a million noisy points stays small and quick to write, to open and to print.
// A stack's ink differs from that of its markers by less than a dot at its edges (its
// markers lie up to a dot apart across the column), as everything the reduction keeps.
//
// The shapes and their strokes as the PostScript page draws them: square ends, mitred
// corners. A stroke swept up the stack covers the hull of where it starts and ends; a
// closed shape (box, triangle, diamond) leaves open only what every marker of the stack
// leaves open, the shape's inside at the stack's foot and at its head in common.
#pragma once
#include <cstddef>
#include <cstdint>

#include "device/figure.h"

namespace device {

// Moves the markers of every Markers item that stand in stacks (two or more in one
// column of dots `dot` wide, each close enough to the next up the column that their
// strokes meet) from its `xy` to its `stacks`. Close enough: within a line width for the
// box and the plus, whose strokes are level or upright; within two dots as well for the
// slanted shapes, whose corners would otherwise leave notches deeper than a dot. Nothing
// changes where the line is thinner than a dot.
void stack_markers(Figure& figure, double dot);

// One convex piece of a stack's ink, its corners in page points counter-clockwise; a
// `hole`'s go clockwise, so that, filled with the nonzero winding rule, it takes out of
// its stack the winding the stack's other piece adds, and overlapping stacks filled
// together ink their union.
struct InkPiece {
  static constexpr int kMostCorners = 16;
  double x[kMostCorners] = {}, y[kMostCorners] = {};
  int corners = 0;
  bool hole = false;
};

// The pieces that ink stack `k` of `m` (at most two); returns how many.
int stack_ink(const Markers& m, size_t k, InkPiece out[2]);

}  // namespace device
