// Multiple Axes: one row per axis of a direction (label, limits, colour, label margin,
// position, margins, divisions). Label, limits and colour are stored as they are
// accepted; the geometry columns are converted into the records when F10 or Esc leaves.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "layout/axes_detail.h"
#include "layout/layout.h"
#include "layout/layout_detail.h"
#include "screen/form_history.h"
#include "screen/screen.h"

namespace layout {
namespace {
using axes::AxisRow;
namespace key = screen::exitkey;

// Axis k is on screen row kFirstRow + k - 1; kSpecs[cell - 1] gives that cell's column and width.
constexpr int32_t kFirstRow = 7, kLabelRow = 14, kCells = 10;
struct CellSpec {
  int32_t col, width;
};
constexpr CellSpec kSpecs[kCells] = {{4, 15}, {20, 10}, {31, 10}, {44, 2}, {49, 3},
                                     {55, 2}, {60, 2},  {65, 2},  {70, 2}, {75, 2}};
// Numbered from 1 so a cell indexes kSpecs at cell - 1 and Left/Right stop at 1 and kCells.
enum Cell { Label = 1, Min, Max, Colour, LabelMargin, Position, LowMargin, HighMargin, Divisions, Minor };

void text(int32_t r, int32_t c, int32_t attr, std::string_view s) {
  screen::WRITS(r, c, attr, s);
}

// axes and label refer to the caller's data, so label, limit and colour edits land there at once;
// rows keep the geometry columns until the screen leaves.
struct Screen {
  char dir;
  util::Text<40>& label;
  std::span<data::AxisRecord> axes;
  float OPLO, OPHI;
  bool log;
  const AxisDataRange& data_range;
  std::array<AxisRow, data::MXAXES> rows{};

  data::AxisRecord& record(int32_t k) { return axes[k - 1]; }
  // Axis 1 shows the direction's own label, not its record's AXLBL.
  std::string_view label_of(int32_t k) { return k == 1 ? label.view() : record(k).AXLBL.view(); }
  // On a log axis the limits are stored as base-10 exponents: a stored 2 shows as 100.
  float shown_limit(float v) const { return log ? std::pow(10.0f, v) : v; }
  // Any cell not listed maps to the minor column; it is only called for the integer cells.
  int32_t* integer(int32_t k, int32_t cell) {
    AxisRow& r = rows[k - 1];
    switch (cell) {
      case Colour: return &r.colour;
      case LabelMargin: return &r.label_margin;
      case Position: return &r.position;
      case LowMargin: return &r.low_margin;
      case HighMargin: return &r.high_margin;
      case Divisions: return &r.divisions;
      default: return &r.minor;
    }
  }
};

void show_cell(Screen& s, int32_t k, int32_t cell) {
  const int32_t attr = screen::colors().IVALUE, row = kFirstRow + k - 1;
  const CellSpec c = kSpecs[cell - 1];
  switch (cell) {
    case Label: screen::WRITS(row, c.col, c.width, attr, s.label_of(k)); break;
    case Min: case Max: {
      const data::AxisRecord& r = s.record(k);
      const float v = s.shown_limit(cell == Min ? r.AXMIN : r.AXMAX);
      screen::WRITS(row, c.col, c.width, attr, detail::value_text(v, 10, 4, 3));
      break;
    }
    default:
      // The one three-character column (label margin) is written with I3, the rest with I2.
      screen::WRITI(row, c.col, c.width, attr, *s.integer(k, cell), c.width == 3 ? "(I3)" : "(I2)");
  }
}

// Clears and redraws the whole screen from the current state, so it also serves after an undo.
void draw(Screen& s) {
  const screen::ColorSet& c = screen::colors();
  const int32_t a = c.ICAPT;
  const bool x = s.dir == 'X';
  screen::FILBOX(0, 24, 0, 79, ' ', c.IBACK);
  screen::FRAME(c.IFRAME);
  text(0, 32, c.IHILIT, " M I R A D O X ");
  text(3, 32, c.IHILIT, " MULTIPLE  -AXES ");
  // Puts the direction letter into the second blank before the dash of the heading, giving
  // "MULTIPLE X-AXES" or "MULTIPLE Y-AXES".
  screen::WRITS(3, 42, 1, c.IHILIT, std::string_view(&s.dir, 1));
  const std::string to = std::string(1, s.dir) + " TO";
  text(3, 74, a, "# OF");
  text(4, 43, a, "AXIS");
  text(4, 48, a, "LABEL");
  text(4, 54, a, "POSN");
  // The margin captions name the sides along the axis direction: left and right for X, bottom and
  // top for Y.
  text(4, 59, a, x ? "LEFT" : "BOTM");
  text(4, 64, a, x ? "RGHT" : "TOP");
  text(4, 69, a, "# OF");
  text(4, 74, a, "MINR");
  text(5, 43, a, "COLR");
  text(5, 48, a, "MARGN");
  text(5, 54, a, "FROM");
  text(5, 59, a, to);
  text(5, 64, a, to);
  text(5, 69, a, "MAJR");
  text(5, 74, a, "DIVS");
  text(6, 2, a, "#");
  text(6, 4, a, "AXIS LABEL");
  text(6, 21, a, "AXIS MIN");
  text(6, 32, a, "AXIS MAX");
  text(6, 54, a, x ? "BOTM" : "LEFT");
  text(6, 59, a, "MRGN");
  text(6, 64, a, "MRGN");
  text(6, 69, a, "DIVS");
  text(6, 74, a, "/DIV");
  for (int32_t k = 1; k <= data::MXAXES; ++k) {
    screen::WRITI(kFirstRow + k - 1, 2, 1, a, k, "(I1)");
    for (int32_t cell = 1; cell <= kCells; ++cell) show_cell(s, k, cell);
  }
  text(23, 33, c.IHILIT, " F10 TO RETURN ");
}

// A refused value: two lines at the bottom, a beep and a key.
void refuse(std::string_view first) {
  const screen::ColorSet& c = screen::colors();
  text(21, 2, c.IHILIT, first);
  text(22, 2, c.IHILIT, " - please hit <return> and re-try ");
  screen::BEEP();
  screen::GETKEY();
  screen::FILBOX(21, 22, 1, 78, ' ', c.IBACK);
}

std::string margins_message(char dir) { return std::string(1, dir) + " Margins too big - must sum to < 100"; }
std::string divisions_message(char dir) { return std::string(1, dir) + " Divisions must be at least 1"; }

// The whole label is edited on a line of its own below the table.
int32_t edit_label(Screen& s, int32_t k) {
  const screen::ColorSet& c = screen::colors();
  text(kLabelRow, 4, c.ICAPT, "LABEL OF AXIS  :");
  screen::WRITI(kLabelRow, 18, 1, c.ICAPT, k, "(I1)");
  screen::WRITS(kLabelRow, 21, 40, c.IVALUE, s.label_of(k));
  int32_t ikey = 0;
  std::string typed;
  // Whatever typed holds after the edit is stored into the record and, for axis 1, into the
  // direction's label.
  ikey = screen::GETFLD(kLabelRow, 21, 40, c.IEDIT, c.IDONE, typed);
  s.record(k).AXLBL = typed;
  if (k == 1) s.label = typed;
  screen::FILBOX(kLabelRow, kLabelRow, 1, 78, ' ', c.IBACK);
  show_cell(s, k, Label);
  return ikey;
}

int32_t edit_limit(Screen& s, int32_t k, int32_t cell) {
  const screen::ColorSet& c = screen::colors();
  const CellSpec field = kSpecs[cell - 1];
  float& stored = cell == Min ? s.record(k).AXMIN : s.record(k).AXMAX;
  for (;;) {
    int32_t ikey = 0;
    float v = s.shown_limit(stored);
    ikey = screen::PUTITF(kFirstRow + k - 1, field.col, field.width, c.IEDIT, c.IDONE, v);
    // Esc leaves the stored limit as it was.
    if (ikey == key::Esc) return ikey;
    // A refused value is shown again from the stored limit and edited afresh.
    if (s.log && v <= 0.0f) {
      refuse(" For LOG axis, axis limits must be >0.");
      show_cell(s, k, cell);
      continue;
    }
    // A typed 1000 on a log axis is stored as 3.
    stored = s.log ? std::log10(v) : v;
    return ikey;
  }
}

int32_t edit_integer(Screen& s, int32_t k, int32_t cell) {
  const screen::ColorSet& c = screen::colors();
  const CellSpec field = kSpecs[cell - 1];
  AxisRow& row = s.rows[k - 1];
  for (;;) {
    int32_t ikey = 0;
    int32_t v = *s.integer(k, cell);
    ikey = screen::PUTITI(kFirstRow + k - 1, field.col, field.width, c.IEDIT, c.IDONE, v);
    if (ikey == key::Esc) return ikey;
    // The margin check pairs the typed value with the other margin as it stands: low 60 with high
    // 40 is refused, since together they reach 100.
    const int32_t low = cell == LowMargin ? v : row.low_margin;
    const int32_t high = cell == HighMargin ? v : row.high_margin;
    if ((cell == LowMargin || cell == HighMargin) && low + high >= 100) {
      refuse(margins_message(s.dir));
    } else if (cell == Divisions && v < 1) {
      refuse(divisions_message(s.dir));
    } else {
      *s.integer(k, cell) = v;
      // Colour alone is written into the record right away; the other columns wait in the row.
      if (cell == Colour) s.record(k).AXCOLR = v;
      return ikey;
    }
    show_cell(s, k, cell);
  }
}

int32_t edit_cell(Screen& s, int32_t k, int32_t cell) {
  switch (cell) {
    case Label: return edit_label(s, k);
    case Min: case Max: return edit_limit(s, k, cell);
    default: return edit_integer(s, k, cell);
  }
}

// F2: the limits of axis k from its curves' data, rounded outward to the divisions its
// row shows; false when there is no data to take them from.
bool round_limits_from_data(Screen& s, int32_t k) {
  // data_range is empty when the caller has no table store; the range is also absent when axis k
  // has no data.
  if (!s.data_range) return false;
  std::optional<plot::Range> range = s.data_range(k);
  if (!range) return false;
  // Rounds to the division count as currently edited in the row, not the one in the record.
  plot::Range r = plot::round_limits(*range, s.rows[k - 1].divisions, s.log);
  s.record(k).AXMIN = r.lo;
  s.record(k).AXMAX = r.hi;
  show_cell(s, k, Min);
  show_cell(s, k, Max);
  return true;
}

// Rows that came in from the records unchanged may still leave no grid; such a row is
// refused on F10 and its cell becomes the current one.
bool rows_ok(Screen& s, int32_t& k, int32_t& cell) {
  // Rows are checked in order and each row's margins before its divisions; the first failure
  // becomes the current cell.
  for (int32_t i = 1; i <= data::MXAXES; ++i) {
    const AxisRow& r = s.rows[i - 1];
    if (r.low_margin + r.high_margin >= 100) {
      refuse(margins_message(s.dir));
      k = i;
      cell = LowMargin;
      return false;
    }
    if (r.divisions < 1) {
      refuse(divisions_message(s.dir));
      k = i;
      cell = Divisions;
      return false;
    }
  }
  return true;
}

// What the screen edits: the labels, the records and the rows' integer columns.
struct Held {
  // A full snapshot for the undo history; the defaulted == lets two snapshots be compared.
  util::Text<40> label;
  std::array<data::AxisRecord, data::MXAXES> records;
  std::array<AxisRow, data::MXAXES> rows;
  bool operator==(const Held&) const = default;
};
Held held(Screen& s) {
  Held h{s.label, {}, s.rows};
  std::copy(s.axes.begin(), s.axes.end(), h.records.begin());
  return h;
}
void hold(Screen& s, const Held& h) {
  s.label = h.label;
  std::copy(h.records.begin(), h.records.end(), s.axes.begin());
  s.rows = h.rows;
}
}  // namespace

void AXMNU(char DIR, util::Text<40>& LABEL, std::span<data::AxisRecord> AXES, int32_t MXMUL,
           float OPLO, float OPHI, const util::Text<3>& TYPE, const AxisDataRange& DATA_RANGE) {
  const screen::HelpScreen help_screen("axes");
  // Stops the program unless the caller's count is MXAXES and the span holds at least that many
  // records.
  if (MXMUL != data::MXAXES || AXES.size() < static_cast<size_t>(MXMUL))
    throw screen::ProgramStop(" MXMUL .NE. MXAXES IN AXMNU");
  // Only the first MXAXES records are edited, even if the span is longer.
  Screen s{DIR, LABEL, AXES.first(data::MXAXES), OPLO, OPHI, detail::stored_log(TYPE), DATA_RANGE};
  for (int32_t k = 1; k <= data::MXAXES; ++k)
    s.rows[k - 1] = axes::row_from_record(s.record(k), k, OPLO, OPHI);
  draw(s);

  std::pair<int32_t, int32_t> at{1, Label};  // axis and cell
  auto& [k, cell] = at;
  screen::FormHistory<Held, std::pair<int32_t, int32_t>> history(held(s));
  for (;;) {
    const int32_t ikey = edit_cell(s, k, cell);
    // When the history hands back a snapshot for this key, labels, records and rows are all
    // replaced and the screen is redrawn before the next edit.
    if (const Held* back = history.take(ikey, held(s), at)) {
      hold(s, *back);
      draw(s);
      continue;
    }
    switch (ikey) {
      // Return, like Down, moves to the next axis in the same column; on the last axis it beeps
      // and stays.
      case key::Return: case key::Down:
        if (k < data::MXAXES) ++k;
        else screen::BEEP();
        break;
      case key::Up:
        if (k > 1) --k;
        else screen::BEEP();
        break;
      case key::Left:
        if (cell > 1) --cell;
        else screen::BEEP();
        break;
      case key::Right:
        if (cell < kCells) ++cell;
        else screen::BEEP();
        break;
      // Either key leaves with everything accepted so far: the geometry columns go into
      // the records the same way.
      case key::F2:
        if (!round_limits_from_data(s, k)) screen::BEEP();
        break;
      case key::F10: case key::Esc:
        // On a refused row the loop goes on, editing the cell that rows_ok made current.
        if (!rows_ok(s, k, cell)) break;
        // Rows are converted only after every row has passed, so the records never hold a partial
        // set.
        for (int32_t i = 1; i <= data::MXAXES; ++i)
          axes::record_from_row(s.rows[i - 1], s.record(i), i, OPLO, OPHI);
        return;
      default: screen::BEEP(); break;
    }
  }
}

}  // namespace layout
