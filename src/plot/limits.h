// Axis limits from the data: the range the curves on an axis plot, that range rounded
// outward to the axis's own divisions, and the points a plot leaves outside its limits.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/params.h"
#include "data/store.h"

namespace plot {

struct Range {
  float lo = 0, hi = 0;
};

// The smallest and largest value that the curves drawn on axis k (1..5) of direction
// 'X' or 'Y' have there, in the units the limits are stored in (logarithms on a LOG
// axis, where values at or below 0 have no place); nothing when the curves have none.
std::optional<Range> axis_data_range(const data::PlotParams& p, const data::TableStore& store,
                                     char dir, int32_t k);

// Limits that hold `data`, rounded outward so that the axis's `divisions` major divisions
// (the grid's, as the axes divide it) each span a round step: 1, 2, 2.5 or 5 times a power
// of ten, so every number along the axis is round. A LOG axis (`data` in logarithms) gets
// whole decades. A range of one value gets the round step around it.
Range round_limits(Range data, int32_t divisions, bool log);

// The major divisions axis k of a direction has, as the axes divide its grid.
int32_t axis_divisions(const data::PlotParams& p, char dir, int32_t k);

// Sets the limits of axis k from its curves' data, rounded; false (and the limits left
// as they are) when its curves have no data. Axis 1 is the main axis of the grid layout.
bool set_round_limits(data::PlotParams& p, const data::TableStore& store, char dir, int32_t k,
                      int32_t divisions);
// The same for every axis of both directions that a curve uses.
void set_all_round_limits(data::PlotParams& p, const data::TableStore& store);

// For every curve with points outside the limits of its axes, one line a direction:
// "curve 2: 312 of 500 points outside the X limits 0 .. 10".
std::vector<std::string> points_outside_limits(const data::PlotParams& p,
                                               const data::TableStore& store);

}  // namespace plot
