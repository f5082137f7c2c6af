// Multiple Axes: conversion between an axis record (page units) and the integer
// percentages and counts its screen row shows.
#include "layout/axes_detail.h"
#include "layout/layout_detail.h"

namespace layout::axes {
using detail::to_int;

// Axis 1's position is shown as a percentage of the other direction's page; the other axes keep
// their stored position. 0.49 is added before each conversion to an integer.
AxisRow row_from_record(const data::AxisRecord& r, int32_t k, float OPLO, float OPHI) {
  AxisRow row;
  row.colour = r.AXCOLR;
  row.label_margin = to_int(r.AXLMRG);
  if (k == 1) {
    const float other = OPHI - OPLO;
    row.position = other == 0.0f ? 0 : to_int((r.AXPOS - OPLO) * 100.0f / other + 0.49f);
  } else {
    row.position = to_int(r.AXPOS + 0.49f);
  }
  const float extent = r.AXPHI - r.AXPLO;
  if (extent != 0.0f) {
    row.low_margin = to_int((r.AXGLO - r.AXPLO) * 100.0f / extent + 0.49f);
    row.high_margin = to_int((r.AXPHI - r.AXGHI) * 100.0f / extent + 0.49f);
  }
  // The 0.1 keeps a grid span that float arithmetic leaves just under a whole number from losing a
  // division.
  row.divisions = to_int(r.AXGHI - r.AXGLO + 0.1f);
  row.minor = r.AXNTIC / (row.divisions <= 0 ? 1 : row.divisions);
  return row;
}

// The grid runs from 0 to the division count and the page is widened so the margins are those
// shares of it. Low 10, high 20, divisions 7: w is 70, AXPLO is -1 and AXPHI is 9, so of the
// 10-unit page, 1 (10%) lies below and 2 (20%) above.
void record_from_row(const AxisRow& row, data::AxisRecord& r, int32_t k, float OPLO, float OPHI) {
  const float w = static_cast<float>(100 - (row.low_margin + row.high_margin));
  const float n = static_cast<float>(row.divisions);
  r.AXLMRG = static_cast<float>(row.label_margin);
  r.AXGLO = 0.0f;
  r.AXGHI = n;
  r.AXPLO = -(static_cast<float>(row.low_margin) / w) * n;
  r.AXPHI = (static_cast<float>(row.high_margin) / w + 1.0f) * n;
  const float p = static_cast<float>(row.position);
  r.AXPOS = k == 1 ? OPLO + (OPHI - OPLO) * p / 100.0f : p;
  // The row holds minor divisions per major division; the record holds their total.
  r.AXNTIC = row.minor * row.divisions;
}

}  // namespace layout::axes
