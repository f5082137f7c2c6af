// Specify Curves/Labels: the editors of the sixteen cells of a curve line, with their
// help lines and F1 look-ups.
#include <cmath>
#include <string>
#include <vector>

#include "layout/curves_detail.h"
#include "layout/layout_detail.h"
#include "screen/screen.h"
#include "util/format.h"

namespace layout::curves {
namespace {
using screen::exitkey::Esc;
using screen::exitkey::F1;
using screen::exitkey::F10;

void text(int32_t r, int32_t c, int32_t attr, std::string_view s) {
  screen::WRITS(r, c, attr, s);
}
void help(int32_t col, std::string_view s) { text(22, col, screen::colors().IHILIT, s); }

constexpr int32_t kTextHeader = 46;  // column of "----TEXT---" on the caption line

// Waits for a key after a look-up shown on row 22, then clears the row.
void hit_any_key(int32_t col) {
  const screen::ColorSet& c = screen::colors();
  text(22, col, c.ICAPT, "hit any key...");
  screen::GETKEY();
  detail::clear_help_line(c.ITEXT);
}

int32_t& int_field(data::PlotParams& p, int32_t cell, int k) {
  switch (cell) {
    case 1: return p.IXTBL[k];
    case 2: return p.IXCOL[k];
    case 3: return p.IYTBL[k];
    case 4: return p.IYCOL[k];
    case 5: return p.IXAX[k];
    case 6: return p.IYAX[k];
    case 7: return p.IFTYP[k];
    case 8: return p.IFDEG[k];
    case 9: return p.ICCLR[k];
    case 10: return p.ISTYL[k];
    case 11: return p.ISYMB[k];
    case 13: return p.LCOLR[k];
    default: return p.LSIZE[k];
  }
}

// F1 on a table cell: the table's title; a table that does not exist beeps.
void show_table_title(const data::TableStore& store, int32_t table) {
  if (table < 1 || table > store.MAXTAB) {
    screen::BEEP();
    return;
  }
  const screen::ColorSet& c = screen::colors();
  text(22, 2, c.ICAPT, "TITLE: ");
  screen::WRITS(22, 9, 50, c.IHILIT, store.title(table).view());
  hit_any_key(60);
}

// Help on a column cell: the column numbers and headings of the table.
void show_headings(const data::TableStore& store, int32_t table) {
  if (table < 1 || table > store.MAXTAB) return;
  std::vector<data::Heading> heads(6);
  std::vector<util::Item> items;
  for (int32_t col = 1; col <= 6; ++col) {
    if (col <= store.MAXCOL) heads[col - 1] = store.heading(table, col);
    items.emplace_back(col);
    items.emplace_back(heads[col - 1].view());
  }
  std::string line = util::format_records("(6(I1,A12))", items).front();
  line.resize(80, ' ');
  screen::WRITS(22, 1, 78, screen::colors().IHILIT, line);
}

// F1 on an axis cell: the label of that axis (axis 1 is labelled by the primary label).
void show_axis_label(const data::PlotParams& p, char dir, int32_t axis) {
  if (axis < 0 || axis > data::MXAXES) {
    screen::BEEP();
    return;
  }
  const screen::ColorSet& c = screen::colors();
  text(22, 2, c.ICAPT, "AXIS LABEL: ");
  std::string label = "<no axis was selected>";
  if (axis == 1) label = (dir == 'X' ? p.XLABEL : p.YLABEL).str();
  else if (axis > 1) label = (dir == 'X' ? p.XAXIS : p.YAXIS)[axis - 1].AXLBL.str();
  screen::WRITS(22, 15, 40, c.IHILIT, label);
  hit_any_key(56);
}

void write_help(const Form& f, int32_t cell, int k) {
  switch (cell) {
    case 1: case 3: help(32, "F1: TABLE HEADING"); break;
    case 2: if (f.p.IXTBL[k] != 0) show_headings(f.store, f.p.IXTBL[k]); break;
    case 4: if (f.p.IYTBL[k] != 0) show_headings(f.store, f.p.IYTBL[k]); break;
    case 5: case 6: help(33, "F1: AXIS TITLE"); break;
    case 7: help(4, " Fit 0=poly  1=log/log fit,lin plot  2=conn pts  3=spline  4=conn/nosort"); break;
    case 9: help(8, " N/A for Color/Mono.  Pen # for plotter.  Hit F1 for EGA colors"); break;
    case 10: help(11, " 1=Solid  2=Dotted  3=Dot-Dash  4=Short Dash  5=Long Dash "); break;
    case 11: help(17, " 1=Plus  2=Triangle  3=X  4=Square  5=Diamond "); break;
    default: break;
  }
}

// Integer cells; F1 look-ups and the fit-type limit keep the user in the cell.
int32_t edit_integer(Form& f) {
  const screen::ColorSet& c = screen::colors();
  const int k = f.curve - 1;
  const CellSpec s = cell_spec(f.cell);
  bool with_help = true;
  for (;;) {
    if (with_help) write_help(f, f.cell, k);
    with_help = true;
    int32_t key = 0;
    int32_t value = int_field(f.p, f.cell, k);
    key = screen::PUTITI(f.row, s.col, s.width, c.IEDIT, c.IDONE, value);
    if (f.cell == 7 && value >= 6 && key != Esc) {
      screen::BEEP();
      continue;
    }
    int_field(f.p, f.cell, k) = value;
    if (key != F1) return key;
    switch (f.cell) {
      case 1: case 3: {
        const int32_t table = f.cell == 1 ? f.p.IXTBL[k] : f.p.IYTBL[k];
        if (table == 0) screen::BEEP();
        else show_table_title(f.store, table);
        break;
      }
      case 5: show_axis_label(f.p, 'X', f.p.IXAX[k]); break;
      case 6: show_axis_label(f.p, 'Y', f.p.IYAX[k]); break;
      case 9:
        detail::colour_samples();
        with_help = false;  // the samples stay on the line while the cell is edited
        break;
      default: return key;
    }
  }
}

// The label text: edited over 40 cells of the row, then shown by its first 11.
int32_t edit_text(Form& f) {
  const screen::HelpScreen help_screen("curves-label");
  const screen::ColorSet& c = screen::colors();
  const int k = f.curve - 1;
  help(2, detail::kDollarHelp);
  // The header is lit where the caption line has it (over the text column, 46..56); lit
  // one column further right it would eat the blank before "COLR" for good.
  text(2, kTextHeader, c.IHILIT, "----TEXT---");
  screen::SaveArea saved{};
  screen::SAVBOX(f.row, f.row, 39, 78, 0, saved.data());
  screen::WRITS(f.row, 39, 40, c.IVALUE, f.p.LABTXT[k].view());
  std::string typed;
  const int32_t key = screen::GETFLD(f.row, 39, 40, c.IEDIT, c.IDONE, typed);
  f.p.LABTXT[k] = typed;
  const uint8_t left_attr = screen::GETCEL(f.row, 39).attr;
  screen::SAVBOX(f.row, f.row, 39, 78, 1, saved.data());
  screen::WRITS(f.row, 46, 11, left_attr, typed);
  text(2, kTextHeader, c.ICAPT, "----TEXT---");
  return key;
}

// The label's X location: a number, or "C" in the first column for cursor placement.
int32_t edit_x_location(Form& f) {
  const screen::HelpScreen help_screen("curves-locx");
  const screen::ColorSet& c = screen::colors();
  const int k = f.curve - 1;
  text(3, 68, c.IHILIT, "-X-");
  screen::SaveArea saved{};
  screen::SAVBOX(f.row, f.row, 59, 70, 0, saved.data());
  std::string shown = detail::general_text(f.p.XLAB[k]);
  if (f.p.LCURS[k]) shown[0] = 'C';
  screen::WRITS(f.row, 59, 12, c.IVALUE, shown);
  int32_t key = 0;
  for (;;) {
    help(9, " Cursor can be used to locate LABEL if \"C\"  in col 1 of LOC X ");
    std::string typed;
    key = screen::GETFLD(f.row, 59, 12, c.IEDIT, c.IDONE, typed);
    if (screen::exitkey::takes_back(key)) break;
    if (typed[0] == 'C' || typed[0] == 'c') {
      f.p.LCURS[k] = true;
      break;
    }
    if (key == Esc) break;
    int32_t end = 0, stat = 0;
    float v = 0.0f;
    screen::GETVAL(typed, 1, 12, end, v, stat);
    if (stat == 0 && std::isfinite(v)) {
      f.p.XLAB[k] = v;
      break;
    }
    screen::BEEP();
  }
  screen::SAVBOX(f.row, f.row, 59, 70, 1, saved.data());
  const std::string loc = f.p.LCURS[k] ? "C   " : detail::left_part(detail::general_text(f.p.XLAB[k]), 4);
  screen::WRITS(f.row, 67, 4, c.IVALUE, loc);
  text(3, 68, c.ICAPT, "-X-");
  return key == Esc ? F10 : key;
}

// The label's Y location, a real number.
int32_t edit_y_location(Form& f) {
  const screen::HelpScreen help_screen("curves-locy");
  const screen::ColorSet& c = screen::colors();
  const int k = f.curve - 1;
  help(9, " Cursor can be used to locate note if  \"C\"  in col 1 of LOC X ");
  text(3, 72, c.IHILIT, "-Y-");
  screen::SaveArea saved{};
  screen::SAVBOX(f.row, f.row, 67, 78, 0, saved.data());
  screen::WRITGN(f.row, 67, 12, c.IVALUE, f.p.YLAB[k]);
  int32_t key = screen::PUTITF(f.row, 67, 12, c.IEDIT, c.IDONE, f.p.YLAB[k]);
  screen::SAVBOX(f.row, f.row, 67, 78, 1, saved.data());
  screen::WRITS(f.row, 72, 4, c.IVALUE, detail::left_part(detail::general_text(f.p.YLAB[k]), 4));
  text(3, 72, c.ICAPT, "-Y-");
  return key;
}
}  // namespace

int32_t edit_cell(Form& f) {
  switch (f.cell) {
    case 12: return edit_text(f);
    case 15: return edit_x_location(f);
    case 16: return edit_y_location(f);
    default: return edit_integer(f);
  }
}

}  // namespace layout::curves
