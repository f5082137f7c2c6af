// A figure reduced to what its device can show. A curve of a million measured points
// has hundreds of them in every column of device pixels; drawing them all only inks the
// same pixels again, and costs the writer (and the reader of a PDF or SVG) in proportion.
// Before a writer writes, each curve keeps, for every run of points within one column of
// device dots, the first, the lowest, the highest and the last point: the stroked line
// then covers the same dots. For the vector formats, whose dots are those of a 1200-dpi
// printer, points that lie within that tolerance of the line through their neighbours go
// too. A marker that lands in the same dot as one of its curve already drawn is drawn
// once. All of it is linear in the points; the ends of every polyline are kept exactly.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "device/figure.h"

namespace device {

// The dot of the vector formats in page points: a 1200-dpi printer's. No print or zoom a
// reader uses shows a difference smaller than this.
inline constexpr double kPrintDot = 72.0 / 1200.0;
// The dot of a PNG at `dpi` dots per inch, in page points.
inline double png_dot(int dpi) { return 72.0 / dpi; }

// Where a figure's device dots lie: dot (column, row) holds the page points
// x0 + column * size .. and y1 - (row + 1) * size .. y1 - row * size (rows counted down
// from the top, as a PNG's are). The grid starts at the figure's crop box.
struct DotGrid {
  double x0 = 0, y1 = 0, size = 1;
  double column(double x) const;  // fractional; floor() is the dot's column
  double row(double y) const;
};
DotGrid dot_grid(const Figure& figure, double dot);

// Of each run of consecutive points (x, y pairs) whose x lie in one column of width
// `dot` counted from `x0`: the first, the lowest, the highest and the last point, in
// the order they come.
std::vector<float> column_extremes(std::span<const float> xy, double x0, double dot);

// Drops points that lie within `tolerance` of the segment the kept points draw past
// them (a sleeve along each segment from the last point kept); the first and the last
// point stay. Every input point stays within `tolerance` of the result.
std::vector<float> within_tolerance(std::span<const float> xy, double tolerance);

// The markers with one per dot of the grid: a later marker in a dot already holding one
// is dropped. `repeats`, when given, gets for each marker kept how many fell in its dot.
std::vector<float> one_per_dot(std::span<const float> xy, const DotGrid& grid,
                               std::vector<uint32_t>* repeats = nullptr);

// The figure as a device with dots of `dot` page points draws it; `simplify` also drops
// points within half a dot of the line (for the vector formats, which have no pixels to
// hide a difference in). Each stroke then lies within a dot of every point it had.
Figure reduce_figure(const Figure& figure, double dot, bool simplify);

}  // namespace device
