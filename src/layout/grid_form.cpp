// Grid Layout: titles, axis labels, colours and sizes, margins and divisions, grid
// style, axis types and limits on one form. Limits of logarithmic axes are shown and
// edited as real values; the exit checks store their logarithms again.
#include <cmath>

#include "layout/grid_detail.h"
#include "layout/layout.h"
#include "layout/layout_detail.h"
#include "screen/form_history.h"
#include "screen/screen.h"

namespace layout {
namespace {
using namespace grid;
namespace key = screen::exitkey;

void text(int32_t r, int32_t c, int32_t attr, std::string_view s) {
  screen::WRITS(r, c, attr, s);
}

void draw_captions() {
  const screen::ColorSet& c = screen::colors();
  const int32_t a = c.ICAPT;
  screen::CLS();
  screen::FILBOX(0, 24, 0, 79, ' ', c.IBACK);
  screen::FRAME(c.IFRAME);
  screen::FILBOX(6, 18, 37, 37, 179, c.IFRAME);
  text(0, 12, c.IHILIT, " M I R A D O X ");
  text(0, 54, c.IHILIT, " GRID LAYOUT ");
  text(1, 2, a, "TITLE1:");
  text(2, 2, a, "TITLE2:");
  text(3, 2, a, "X-AXIS LABEL:");
  text(4, 2, a, "Y-AXIS LABEL:");
  text(6, 2, c.IHILIT, "FEATURE");
  text(6, 40, c.IHILIT, "FEATURE");
  text(6, 14, a, "LOCATION  SIZE*  COLOR");
  text(7, 2, a, "TITLE1....... ");
  text(8, 2, a, "TITLE2");
  text(9, 2, a, "GRID/TIC MARKS.....X:");
  text(11, 2, a, "AXES...............X:");
  text(13, 2, a, "AXIS NUMBERS.......X:");
  text(15, 2, a, "AXIS LABELS........X:");
  for (int32_t r : {10, 12, 14, 16}) text(r, 21, a, "Y:");
  text(17, 2, a, "MARGIN FROM AXIS..X:");
  text(18, 2, a, "TO LABEL (% scrn).Y:");
  text(18, 20, a, "Y:");
  text(20, 7, a, "*SIZE FOR PEN PLOTTER ONLY");
  text(7, 40, a, "MARGIN FROM GRID       FROM LEFT:");
  text(8, 40, a, "TO SCREEN EDGE         ...BOTTOM:");
  text(9, 40, a, "    (% of screen)      ....RIGHT:");
  text(10, 40, a, "                       ......TOP:");
  text(11, 40, a, "# OF MAJOR GRID DIVISIONS......X:");
  text(12, 40, a, "                               Y:");
  text(13, 40, a, "# OF MINOR (TIC) DIVISIONS.....X:");
  text(14, 40, a, "    (per major division)       Y:");
  text(15, 40, a, "GRID STYLE ....................X:");
  text(16, 40, a, "    (Normal/Full/Tic)          Y:");
  text(17, 40, a, "AXIS TYPE (LOG/LIN)............X:");
  text(18, 71, a, "Y:");
  text(19, 40, a, "------------- LIMITS ---------------");
  text(20, 40, a, "XMIN=");
  text(20, 59, a, "XMAX=");
  text(21, 40, a, "YMIN=");
  text(21, 59, a, "YMAX=");
  text(23, 2, c.IHILIT, "Tab/Sh-Tab move horiz from cell-to-cell");
  text(23, 45, c.IHILIT, " F2-Colors ");
  text(23, 62, c.IHILIT, "F10 TO RETURN");
}

// F2: the colour numbers, for a user who has an EGA.
void ega_colours() {
  const screen::ColorSet& c = screen::colors();
  text(22, 2, c.IHILIT, " N/A for Color/Mono.  Pen # for plotter.  Do you have EGA (Y/N)");
  screen::SETCUR(22, 65);
  char answer = screen::ASKYNE();
  screen::FILBOX(22, 22, 2, 78, ' ', c.ITEXT);
  if (answer == 'Y') detail::colour_samples();
}

void to_real_limits(util::Text<3>& type, float& lo, float& hi) {
  if (!detail::stored_log(type)) return;
  lo = std::pow(10.0f, lo);
  hi = std::pow(10.0f, hi);
}

// What the form edits: the margins and divisions of this command and the parameter set.
struct Held {
  GridForm fields;
  data::PlotParams p;
  bool operator==(const Held&) const = default;
};
Held held(const Form& f) { return Held{f.fields, f.p}; }
}  // namespace

void grid_layout(GridForm& form, data::PlotParams& p, const data::TableStore& store) {
  const screen::HelpScreen help_screen("grid");
  Form f{form, p, store};
  const bool x_was_log = detail::stored_log(p.XTYPE), y_was_log = detail::stored_log(p.YTYPE);
  to_real_limits(p.XTYPE, p.XMN, p.XMX);
  to_real_limits(p.YTYPE, p.YMN, p.YMX);
  draw_captions();
  for (int32_t n = 1; n <= kFields; ++n) show_field(f, n);

  int32_t n = 1;
  bool clear = true;
  screen::FormHistory<Held, int32_t> history(held(f));
  for (;;) {
    if (clear) detail::clear_help_line(screen::colors().ITEXT);
    clear = true;
    const int32_t k = edit_field(f, n);
    if (const Held* back = history.take(k, held(f), n)) {
      f.fields = back->fields;
      f.p = back->p;
      for (int32_t i = 1; i <= kFields; ++i) show_field(f, i);
      continue;
    }
    const Moves m = moves(n);
    switch (k) {
      case key::Return: case key::Down: n = m.down; break;
      case key::Left: n = m.left; break;
      case key::Right: n = m.right; break;
      case key::Up: n = m.up; break;
      case key::F10: case key::Esc:
        if (!exit_checks(p, n)) break;
        // The other axes of a direction whose type changed follow its first axis.
        convert_additional_limits(p.XAXIS, x_was_log, detail::stored_log(p.XTYPE), p.XMN, p.XMX);
        convert_additional_limits(p.YAXIS, y_was_log, detail::stored_log(p.YTYPE), p.YMN, p.YMX);
        return;
      case key::F2:
        ega_colours();
        clear = false;  // the colour samples stay while the field is edited again
        break;
      default: screen::BEEP(); break;
    }
  }
}

}  // namespace layout
