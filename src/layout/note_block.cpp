// Note Block: ten note lines with their location, colour and size, and the void region
// (a rectangle of the grid kept free of grid lines). Locations and edges are shown and
// typed in data units and stored as fractions of the axis ranges, so they stay where
// they are on the grid when the limits change.
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "layout/layout.h"
#include "layout/layout_detail.h"
#include "screen/form_history.h"
#include "screen/screen.h"

namespace layout {
namespace {
namespace key = screen::exitkey;

void text(int32_t r, int32_t c, int32_t attr, std::string_view s) {
  screen::WRITS(r, c, attr, s);
}

// One axis as the conversions see it.
struct Axis {
  float lo, hi;
  bool log;
};
Axis x_axis(const data::PlotParams& p) { return {p.XMN, p.XMX, detail::stored_log(p.XTYPE)}; }
Axis y_axis(const data::PlotParams& p) { return {p.YMN, p.YMX, detail::stored_log(p.YTYPE)}; }

float shown(const Axis& a, float f) {
  const float v = a.lo + f * (a.hi - a.lo);
  return a.log ? std::pow(10.0f, v) : v;
}

// A typed value as a fraction of the axis range. A value that gives no fraction (equal
// limits, or a value of 0 or below on a logarithmic axis) is refused with a message.
bool to_fraction(const Axis& a, float v, float& f) {
  const char* problem = nullptr;
  if (a.log && v <= 0.0f) problem = "For a LOG axis the value must be >0.  Hit any key...";
  else if (a.hi == a.lo) problem = "The axis limits are equal: value not stored.  Hit any key...";
  if (problem) {
    detail::clear_help_line(screen::colors().ITEXT);
    text(22, 2, screen::colors().IHILIT, problem);
    screen::BEEPKY();
    detail::clear_help_line(screen::colors().ITEXT);
    return false;
  }
  f = ((a.log ? std::log10(v) : v) - a.lo) / (a.hi - a.lo);
  return true;
}

// The value a field showing `v` gives back when it is left as it is.
float as_displayed(float v) {
  const std::string text = detail::general_text(v);
  int32_t end = 0, stat = 0;
  float back = v;
  screen::GETVAL(text, 1, 12, end, back, stat);
  return stat == 0 ? back : v;
}

struct Edge {
  int32_t row;
  bool x;
};
constexpr Edge kEdges[4] = {{8, true}, {9, true}, {10, false}, {11, false}};

void show_status(bool on) { text(7, 57, screen::colors().IHILIT, on ? " ON" : "OFF"); }

void draw(const data::PlotParams& p) {
  const screen::ColorSet& c = screen::colors();
  screen::FILBOX(0, 23, 0, 79, ' ', c.IBACK);
  screen::FRAME(c.IFRAME);
  text(0, 33, c.IHILIT, " M I R A D O X ");
  text(23, 33, c.IHILIT, " F10 to return ");
  screen::BOX(4, 15, 3, 44, c.ICAPT);
  text(4, 19, c.ICAPT, " NOTES ");
  for (int i = 0; i < data::NNOTE; ++i) screen::WRITS(5 + i, 4, 40, c.IVALUE, p.NOTE[i].view());
  text(17, 4, c.ICAPT, " LOCATION ");
  text(18, 4, c.ICAPT, "(see note)");
  text(17, 15, c.ICAPT, "      X     ");
  text(17, 28, c.ICAPT, "      Y     ");
  screen::WRITGN(18, 15, 12, c.IVALUE, shown(x_axis(p), p.XNOTE));
  screen::WRITGN(18, 28, 12, c.IVALUE, shown(y_axis(p), p.YNOTE));
  text(19, 4, c.ICAPT, "COLOR");
  text(20, 4, c.ICAPT, "SIZE ");
  screen::WRITI(19, 10, 2, c.IVALUE, p.NCOLR, "(I2)");
  screen::WRITI(20, 10, 2, c.IVALUE, p.NSIZE, "(I2)");
  text(6, 52, c.ICAPT, "VOID REGION (see note)");
  text(7, 50, c.IBACK, "Status     (F1 to toggle)");
  show_status(p.LVOID);
  const char* names[4] = {"X min", "X max", "Y min", "Y max"};
  for (int e = 0; e < 4; ++e) {
    text(kEdges[e].row, 54, c.ICAPT, names[e]);
    const Axis a = kEdges[e].x ? x_axis(p) : y_axis(p);
    screen::WRITGN(kEdges[e].row, 60, 12, c.IVALUE, shown(a, p.VOIDLM[e]));
  }
  // The lines that tie both "(see note)" marks to the explanation.
  screen::FILBOX(12, 12, 54, 71, 196, c.ITEXT);
  screen::FILBOX(12, 12, 56, 56, 210, c.ITEXT);
  screen::FILBOX(13, 16, 56, 56, 186, c.ITEXT);
  screen::FILBOX(18, 18, 41, 41, 198, c.ITEXT);
  screen::FILBOX(18, 18, 42, 49, 205, c.ITEXT);
  static constexpr std::string_view kNote[5] = {"Locations displayed here    ", "in units of data.  Stored in",
                                                "program in % grid, so notes ", "do not move when axis limits",
                                                "change.                     "};
  for (int i = 0; i < 5; ++i) text(17 + i, 50, c.ITEXT, kNote[i]);
}

struct Form {
  data::PlotParams& p;
  int32_t line = 1;  // current note line
};

// Group 1: the note lines, one at a time, edited straight into the notes.
int32_t edit_note_line(Form& f) {
  const screen::ColorSet& c = screen::colors();
  text(22, 2, c.IHILIT, detail::kDollarHelp);
  std::string typed;
  const int32_t k = screen::GETFLD(4 + f.line, 4, 40, c.IEDIT, c.IDONE, typed);
  f.p.NOTE[f.line - 1] = typed;
  return k;
}

// Return, Down and Up move from note line to note line; true while they stay on one.
bool next_note_line(int32_t k, int32_t& line) {
  if ((k == key::Return || k == key::Down) && line < data::NNOTE) ++line;
  else if (k == key::Up && line > 1) --line;
  else return false;
  return true;
}

// Group 2: the X location, or "C" in its first column for cursor placement.
int32_t edit_x_location(Form& f) {
  const screen::ColorSet& c = screen::colors();
  for (;;) {
    text(22, 9, c.IHILIT, " Cursor can be used to locate LABEL if \"C\"  in col 1 of LOC X ");
    int32_t k = 0;
    std::string typed;
    k = screen::GETFLD(18, 15, 12, c.IEDIT, c.IDONE, typed);
    if (k == key::Esc || key::takes_back(k)) return k;
    if (typed[0] == 'C' || typed[0] == 'c') {
      f.p.NCURS = true;
      return k;
    }
    int32_t end = 0, stat = 0;
    float v = 0.0f;
    screen::GETVAL(typed, 1, 12, end, v, stat);
    if (stat != 0 || !std::isfinite(v)) {
      screen::BEEP();
      continue;
    }
    if (v == as_displayed(shown(x_axis(f.p), f.p.XNOTE))) return k;  // unchanged: the fraction stays as it is
    if (to_fraction(x_axis(f.p), v, f.p.XNOTE)) return k;
    screen::WRITGN(18, 15, 12, c.IVALUE, shown(x_axis(f.p), f.p.XNOTE));
  }
}

// A located value (Y location or a void edge) edited as a real number.
int32_t edit_located(int32_t row, int32_t col, const Axis& a, float& fraction) {
  const screen::ColorSet& c = screen::colors();
  for (;;) {
    const float before = shown(a, fraction);
    float v = before;
    int32_t k = screen::PUTITF(row, col, 12, c.IEDIT, c.IDONE, v);
    if (k == key::Esc || v == as_displayed(before)) return k;  // unchanged: the fraction stays
    if (to_fraction(a, v, fraction)) return k;
    screen::WRITGN(row, col, 12, c.IVALUE, before);
  }
}

int32_t edit_group(Form& f, int32_t g) {
  const screen::ColorSet& c = screen::colors();
  switch (g) {
    case 1: return edit_note_line(f);
    case 2: return edit_x_location(f);
    case 3: return edit_located(18, 28, y_axis(f.p), f.p.YNOTE);
    case 4: return screen::PUTITI(19, 10, 2, c.IEDIT, c.IDONE, f.p.NCOLR);
    case 5: return screen::PUTITI(20, 10, 2, c.IEDIT, c.IDONE, f.p.NSIZE);
    default: {
      const Edge& e = kEdges[g - 6];
      return edit_located(e.row, 60, e.x ? x_axis(f.p) : y_axis(f.p), f.p.VOIDLM[g - 6]);
    }
  }
}

// Successor groups on Left, Right, Up and Return/Down.
struct Moves {
  int32_t left, right, up, down;
};
constexpr Moves kMoves[9] = {{6, 6, 5, 2}, {3, 3, 1, 4}, {2, 9, 1, 4}, {4, 9, 2, 5}, {5, 9, 4, 1},
                             {1, 6, 9, 7}, {1, 7, 6, 8}, {1, 8, 7, 9}, {1, 9, 8, 2}};

// F10: reversed void edges send the user to the offending edge (0 when all is well).
int32_t void_problem(const data::PlotParams& p) {
  const int32_t hilit = screen::colors().IHILIT;
  if (p.VOIDLM[0] > p.VOIDLM[1]) {
    text(22, 28, hilit, "Void Xmin must be < Xmax");
    screen::BEEP();
    return 6;
  }
  if (p.VOIDLM[2] > p.VOIDLM[3]) {
    text(22, 28, hilit, "Void Ymin must be < Ymax");
    screen::BEEP();
    return 8;
  }
  return 0;
}
}  // namespace

void note_block(data::PlotParams& p) {
  const screen::HelpScreen help_screen("note");
  draw(p);
  Form f{p};
  int32_t g = 1;
  std::pair<int32_t, int32_t> at{g, f.line};  // group and note line
  screen::FormHistory<data::PlotParams, std::pair<int32_t, int32_t>> history(p);
  for (;;) {
    const int32_t k = edit_group(f, g);
    detail::clear_help_line(screen::colors().ITEXT);
    at = {g, f.line};
    if (const data::PlotParams* back = history.take(k, p, at)) {
      p = *back;
      std::tie(g, f.line) = at;
      draw(p);
      continue;
    }
    if (g == 1 && next_note_line(k, f.line)) continue;
    f.line = 1;
    const Moves& m = kMoves[g - 1];
    switch (k) {
      case key::Left: g = m.left; break;
      case key::Right: g = m.right; break;
      case key::Up: g = m.up; break;
      case key::Return: case key::Down: g = m.down; break;
      case key::F1:
        p.LVOID = !p.LVOID;
        show_status(p.LVOID);
        break;
      case key::Esc: return;
      case key::F10: {
        const int32_t bad = void_problem(p);
        if (bad == 0) return;
        g = bad;
        break;
      }
      default: screen::BEEP(); break;
    }
  }
}

}  // namespace layout
