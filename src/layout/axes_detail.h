// Internals of the Multiple Axes screen: one axis record as the integers its row shows.
#pragma once
#include <cstdint>

#include "data/params.h"

namespace layout::axes {

// The integer columns of one axis row, in percent where they are margins or positions.
struct AxisRow {
  int32_t colour = 0, label_margin = 0, position = 0, low_margin = 0, high_margin = 0,
          divisions = 0, minor = 0;
  bool operator==(const AxisRow&) const = default;
};

// The row of axis k (1..5) from its record; OPLO / OPHI the other direction's page.
// Empty page extents show positions and margins of 0; a grid without divisions shows
// the minor divisions undivided.
AxisRow row_from_record(const data::AxisRecord& r, int32_t k, float OPLO, float OPHI);
// The record of axis k from its row (the margins must leave room for the grid and the
// divisions be at least 1: the screen refuses anything else before it gets here).
void record_from_row(const AxisRow& row, data::AxisRecord& r, int32_t k, float OPLO, float OPHI);

}  // namespace layout::axes
