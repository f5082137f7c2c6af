// The plot driver's messages on the text screen, each with the wait the user gets.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plot::detail {

// Fit type 1 while an axis is logarithmic; standard pause.
void report_log_fit_type1();
// X and Y tables of a curve with different row counts; standard pause.
void report_rows_differ();
// Row count above MAXROW or a column above MAXCOL (table t); standard pause.
void report_capacity(int32_t t, int32_t rows, int32_t MAXROW, int32_t col, int32_t MAXCOL);
// A curve naming a table outside the store; standard pause.
void report_table_outside(int32_t c, int32_t t, int32_t MAXTAB);
// A curve naming an axis other than 1..5; standard pause.
void report_axis_outside(int32_t c, int32_t ixax, int32_t iyax);
// A value <= 0 where its logarithm is needed ('X' or 'Y'); beep and key.
void report_value(char axis, int32_t t, int32_t row, float value);
// Spline data with two X values within 1.0E-10 at items i and i + 1; standard pause.
void report_duplicate_x(int32_t i, int32_t t, float x1, float y1, float x2, float y2);
// A failed spline evaluation at x (data starting at x1); " Hit any key...".
void report_spline_status(int32_t status, float x, float x1);
// A fit type 1 point too large to raise 10 to; standard pause.
void report_exponent(int32_t t, int32_t col, float x, float y);
// No curve passed the checks; beep and standard pause.
void report_no_fits();
// The after-plot lines for a least-squares fit that failed.
std::vector<std::string> failed_fit_text(int32_t c, int32_t status, int32_t degree);

}  // namespace plot::detail
