// The figures' layout in points. The plot driver places axis numbers, axis titles, plot
// titles and note lines in page units, which scale with the figure, while a figure sets
// its text in points: in a small figure the numbers would run into their titles and text
// off the page. So the figure back end draws everything on the page scaled to the figure
// (the nominal layout) and notes, for each of those texts, what it belongs to: an axis
// (where it runs, on which side its numbers stand), the block of notes, a legend sample.
// When the plot ends this pass sets numbers and titles off their axes by their measured
// extents (an axis's beyond those of another on its side inside it), stacks the plot
// titles above the grid and the note lines a line apart, and fits the main grid to the
// figure: shrunk until every text is on it, grown into the margins the text leaves. The page is mapped piecewise:
// each margin and the grid stretch on their own, so lines, curves and markers keep their
// places relative to the grid and every axis at the grid's edge stays at its edge.
//
// Why here and not in the driver: only the figure knows a text's extent (font and size in
// points) and the figure's size, the grid's final size is known only when every axis has
// been drawn (the additional axes come after the main ones), and the designed devices
// (screens, pen plotters, PostScript) must go on drawing exactly as they did.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "device/figure.h"

namespace device {

// An axis whose numbers and title are set off it in points.
struct LayoutAxis {
  bool x_axis = true;   // numbers spread along x and stand off in y
  double line = 0;      // where it runs across its direction, nominal page points
  double tick_end = 0;  // where its ticks end across, nominal points (outward or not)
  int side = -1;        // -1: numbers below an X axis / left of a Y axis; +1: above / right
  bool far = false;     // the title a line further out
};

enum class TextKind : uint8_t { Free, Number, Exponent, AxisTitle, PlotTitle, NoteLine };

// A text of the figure and what it belongs to.
struct LayoutText {
  size_t item = 0;        // its Label in Figure::items
  size_t first = 0;       // the items from here up to `item` (its legend sample) move with it
  TextKind kind = TextKind::Free;
  int32_t axis = -1;      // Number, Exponent (of the number before it), AxisTitle
  int32_t rank = 0;       // Number: the highest ranks are left out first where numbers crowd
  int32_t note_line = 0;  // NoteLine: its line in the block, from 1
  double x = 0, y = 0;    // the point the driver gave (before justification), nominal points
  double ascent = 0, descent = 0;  // of the font at the text's size
};

struct LayoutPlan {
  Box grid = kNoBox;  // the plot's main grid, nominal points; empty: the page is not remapped
  float axis_width = 0.8f;  // of an axis line the layout adds (a stacked axis's), points
  std::vector<LayoutAxis> axes;
  // The ticks an axis drew outside the grid: item and axis. A stacked axis draws its own
  // line and ticks by its numbers instead, and these would run into the inner axis's.
  std::vector<std::pair<size_t, int32_t>> axis_strokes;
  std::vector<LayoutText> texts;
};

// Lays the figure out: its items drawn on `nominal`, the page scaled to the figure (0, 0
// at its lower left). Texts are moved, numbers that crowd are left out, the other items
// follow the grid; a figure with a size (Figure::page) is fitted to it, a text longer
// than it set smaller. Every text's box is added to the figure's bounds.
void lay_out(Figure& figure, const LayoutPlan& given, const Box& nominal);

// The most the layout may stretch a nominal grid on `page` (1 when it only shrinks it):
// until its edges are the page's pad from the page's edges.
double largest_grid_growth(const Box& page, const Box& grid);

}  // namespace device
