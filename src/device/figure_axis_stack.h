// Axes that share a side of the figure stacked outward (device/figure_layout.h): a second
// Y axis placed at or near the first, or two X axes both below the grid, would set their
// numbers and titles over each other; the outer one's texts are set off beyond those of
// the axis inside it, as twin axes are in a report.
#pragma once
#include <cstddef>
#include <vector>

#include "device/figure.h"
#include "device/figure_layout.h"

namespace device {

// An axis whose texts are placed, and the box they take.
struct PlacedAxis {
  const LayoutAxis* axis = nullptr;
  Box texts = kNoBox;
};

// How far (points, outward) the texts of `axis`, in `texts`, must move to stand `gap`
// beyond those of every axis placed before on its side whose texts they would run into
// or come nearer than `gap` to. 0 when they are clear.
double stacking_push(const LayoutAxis& axis, Box texts, const std::vector<PlacedAxis>& inside,
                     double gap);

// The axes in the order they are stacked: on each side from the grid outward (by where
// they run), an axis given earlier first where two run at the same place.
std::vector<size_t> axes_inside_out(const std::vector<LayoutAxis>& axes);

}  // namespace device
