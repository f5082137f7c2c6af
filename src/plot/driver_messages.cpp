// The plot driver's messages. Table and row numbers take 2 columns, data item numbers 4,
// reals the exponent form 1PE12.4; a number too wide for its columns is written in full
// rather than as asterisks, so the message always tells which row is wrong.
#include "plot/driver_messages.h"

#include <string>
#include <vector>

#include "screen/screen.h"
#include "util/format.h"

namespace plot::detail {

namespace {

// Let edit_i format first; if it wrote any '*', the value overflowed the width and std::to_string
// returns it unpadded, so int_field(123, 2) gives "123" where int_field(7, 2) keeps edit_i's
// two-column form.
std::string int_field(int64_t value, int width) {
  std::string text;
  util::edit_i(text, value, width);
  if (text.find('*') == std::string::npos) return text;
  return std::to_string(value);
}

// Unlike int_field, there is no fallback here: the text is returned exactly as edit_e wrote it.
std::string real_field(float value) {
  std::string text;
  util::edit_e(text, value, 12, 4, 1);
  return text;
}

}  // namespace

void report_log_fit_type1() {
  screen::console_line(" ***** ERROR - Cannot request fit type 1 when either axis is LOG");
  screen::console_line("");
  screen::console_line("");
  screen::PAUSE();
}

void report_rows_differ() {
  screen::console_line(" ***** ERROR - # rows in X data not equal Y data");
  screen::PAUSE();
}

// Both lines are written on every call, whichever limit was exceeded, so the caller passes
// whichever column it found out of range as col.
void report_capacity(int32_t t, int32_t rows, int32_t MAXROW, int32_t col, int32_t MAXCOL) {
  screen::console_line(" ERROR - ITABLE=" + int_field(t, 2) + "  IROW=" + int_field(rows, 2) +
                       "  MAX # ROWS = " + int_field(MAXROW, 2));
  screen::console_line(" ERROR - ITABLE=" + int_field(t, 2) + "  ICOL=" + int_field(col, 2) +
                       "  MAX # COLS = " + int_field(MAXCOL, 2));
  screen::PAUSE();
}

void report_table_outside(int32_t c, int32_t t, int32_t MAXTAB) {
  screen::console_line(" ***** ERROR - Curve " + int_field(c, 2) + " uses table " +
                       int_field(t, 2) + ", but the store holds tables 1 to " +
                       int_field(MAXTAB, 2) + ".");
  screen::PAUSE();
}

void report_axis_outside(int32_t c, int32_t ixax, int32_t iyax) {
  screen::console_line(" ***** ERROR - Curve " + int_field(c, 2) + " uses X axis " +
                       int_field(ixax, 2) + " and Y axis " + int_field(iyax, 2) +
                       "; axes are numbered 1 to 5.");
  screen::PAUSE();
}

// Ends with BEEPKY rather than PAUSE, so the user gets a beep and a key wait.
void report_value(char axis, int32_t t, int32_t row, float value) {
  screen::console_line(" ***** ERROR - " + std::string(1, axis) + " value in table " +
                       int_field(t, 2) + " row " + int_field(row, 2) + " = " + real_field(value));
  screen::console_line("");
  screen::console_line(" Cannot be <= 0 or =1 for this type fit.");
  screen::BEEPKY();
}

// i is the position after sorting by X, not the table row: sorted X values 1, 2, 2 report i = 2,
// the first of the equal pair.
void report_duplicate_x(int32_t i, int32_t t, float x1, float y1, float x2, float y2) {
  screen::BEEP();
  screen::console_line(" ***** ERROR - cannot have more than one Y value");
  screen::console_line(" for the same X value.  Problem for data item " + int_field(i, 4) + " in ");
  screen::console_line(" table " + int_field(t, 2) + ".  Following are X-Y pairs:");
  screen::console_line(" X=" + real_field(x1) + "  Y=" + real_field(y1));
  screen::console_line(" X=" + real_field(x2) + "  Y=" + real_field(y2));
  screen::PAUSE();
}

// A status other than 1, 2 or 3 prints no line, and the user still waits for a key.
void report_spline_status(int32_t status, float x, float x1) {
  if (status == 1) screen::console_line(" Cannot have duplicate X values.");
  else if (status == 2) screen::console_line(" There is no variation in one of the variables.");
  else if (status == 3)
    screen::console_line(" Interp value < min in table:" + real_field(x) + real_field(x1));
  screen::HITKEY();
}

// Called when a fit point's log value exceeds 35 in size; for example y = 40 would mean 10**40,
// beyond the range of a 32-bit float.
void report_exponent(int32_t t, int32_t col, float x, float y) {
  screen::console_line(" ***** ERROR - Table # " + int_field(t, 2) + "  Col # " + int_field(col, 2) +
                       "  During");
  screen::console_line(" calculation of fit points, tried to use one of the following");
  screen::console_line(" X/Y values as exponent of 10.  (e.g.,  10**X):");
  screen::console_line("  X=" + real_field(x) + "     Y=" + real_field(y) +
                       "  but the value is too large.");
  screen::PAUSE();
}

// The driver calls this when no curve got past its checks to the copying stage, in the plot walk
// or after one chosen curve in the fit information list.
void report_no_fits() {
  screen::BEEP();
  screen::console_line(" ***** ERROR - No fits were requested or there was");
  screen::console_line("               no data in the specified table(s).");
  screen::PAUSE();
}

// The lines are not shown at once: the driver queues them and prints them after the plot, followed
// by a key wait. Status 10 and statuses 1 and 2 get their own reasons, and any other status gets
// the generic one.
std::vector<std::string> failed_fit_text(int32_t c, int32_t status, int32_t degree) {
  std::string head = " ***** ERROR - Curve " + int_field(c, 2) + ": ";
  std::string why;
  if (status == 10) why = "a fit of degree " + int_field(degree, 2) + " needs over 10 constants.";
  else if (status == 1 || status == 2) why = "the fit equations are singular.";
  else why = "the fit failed.";
  // The second line is indented 15 columns, so its text lines up under the text that follows "
  // ***** ERROR - " on the first line.
  return {head + why + " (status " + std::to_string(status) + ")",
          "               No fitted curve was drawn for it."};
}

}  // namespace plot::detail
