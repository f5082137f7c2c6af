// Internals of the Grid Layout form: the field table and the per-field editors.
#pragma once
#include <cstdint>
#include <span>

#include "data/params.h"
#include "data/store.h"
#include "layout/layout.h"

namespace layout::grid {

inline constexpr int32_t kFields = 40;

struct Form {
  GridForm& fields;
  data::PlotParams& p;
  const data::TableStore& store;
};

enum class Kind { Text, Integer, Fixed, General, Letter, AxisType };
struct FieldSpec {
  int32_t row, col, width;
  Kind kind;
};
FieldSpec field_spec(int32_t n);

// Next field for Left, Right, Up and Down/Return.
struct Moves {
  int32_t left, right, up, down;
};
Moves moves(int32_t n);

// Writes field n's value in IVALUE.
void show_field(Form& f, int32_t n);
// Edits field n by its rules; returns the exit key for the form's loop.
int32_t edit_field(Form& f, int32_t n);

// The checks made on leaving the form: equal limits and non-positive limits on a
// logarithmic axis are refused (false, with `n` the field to edit next); otherwise the
// limits of logarithmic axes go back to their logarithms and true is returned.
bool exit_checks(data::PlotParams& p, int32_t& n);
// The limits of axes 2..5 of a direction (AXES holds all five) after its type has
// changed between linear (`was_log` false) and logarithmic storage: logarithms of real
// limits, or real limits from logarithms. An axis whose limits have no value on the new
// scale takes lo1 and hi1, the first axis's limits as now stored.
void convert_additional_limits(std::span<data::AxisRecord> axes, bool was_log, bool now_log,
                               float lo1, float hi1);

}  // namespace layout::grid
