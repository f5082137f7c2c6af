// Internals of the Specify Curves/Labels form: its state and the cell editors.
#pragma once
#include <cstdint>

#include "data/params.h"
#include "data/store.h"

namespace layout::curves {

inline constexpr int32_t kTopRow = 5, kBottomRow = 21, kCells = 16;

struct Form {
  data::PlotParams& p;
  const data::TableStore& store;
  int32_t curve = 1;  // current curve, 1..40
  int32_t row = kTopRow;
  int32_t cell = 1;   // current cell, 1..16
};

struct CellSpec {
  int32_t col, width;
};
CellSpec cell_spec(int32_t cell);

// The fixed texts of the form.
void draw_layout();
// Curve i's line on screen row r.
void draw_curve(const data::PlotParams& p, int32_t i, int32_t r);
// Edits the current cell; returns the exit key for the form's main loop (Esc in the
// X-location cell comes back as F10: leave through the log-axis check).
int32_t edit_cell(Form& f);

}  // namespace layout::curves
