// Specify Curves/Labels: one line per curve (40 curves, 17 on the screen), moved through
// like a spreadsheet; every value goes into the parameter set as its cell is left.
#include <algorithm>
#include <utility>

#include "layout/curves_detail.h"
#include "layout/layout.h"
#include "layout/layout_detail.h"
#include "screen/form_history.h"
#include "screen/screen.h"

namespace layout {
namespace {
using namespace curves;
namespace key = screen::exitkey;

void draw_page(const data::PlotParams& p, int32_t top) {
  for (int32_t r = kTopRow; r <= kBottomRow; ++r) draw_curve(p, top + r - kTopRow, r);
}

void next_curve(Form& f) {
  if (f.curve >= data::NCURV) {
    screen::BEEP();
    return;
  }
  ++f.curve;
  if (f.row == kBottomRow) {
    screen::SCROLL(0, kTopRow, kBottomRow, 1, 79, screen::colors().IBACK);
    draw_curve(f.p, f.curve, kBottomRow);
  } else {
    ++f.row;
  }
}

void previous_curve(Form& f) {
  if (f.curve <= 1) {
    screen::BEEP();
    return;
  }
  --f.curve;
  if (f.row == kTopRow) {
    screen::SCROLL(1, kTopRow, kBottomRow, 1, 79, screen::colors().IBACK);
    draw_curve(f.p, f.curve, kTopRow);
  } else {
    --f.row;
  }
}

void show_page_from(Form& f, int32_t top) {
  draw_page(f.p, top);
  f.curve = top;
  f.row = kTopRow;
}

void page_down(Form& f) {
  const int32_t bottom = f.curve + kBottomRow - f.row;
  if (bottom >= data::NCURV) {
    screen::BEEP();
    return;
  }
  show_page_from(f, std::min(bottom + 16, data::NCURV) - 16);
}

void page_up(Form& f) {
  const int32_t top = f.curve - (f.row - kTopRow);
  if (top < 2) {
    screen::BEEP();
    return;
  }
  show_page_from(f, std::max(top - 16, 1));
}

// After a step taken back or done again: the page shown again, the curve of the step on
// it (the page stays where it is when the curve is already in view).
void show_curve(Form& f, int32_t curve) {
  const int32_t top = f.curve - (f.row - kTopRow), rows = kBottomRow - kTopRow + 1;
  if (curve >= top && curve < top + rows) {
    draw_page(f.p, top);
    f.row = kTopRow + curve - top;
    f.curve = curve;
    return;
  }
  const int32_t new_top = std::clamp(curve - rows / 2, 1, data::NCURV - rows + 1);
  show_page_from(f, new_top);
  f.row = kTopRow + curve - new_top;
  f.curve = curve;
}

void illegal_entry() {
  const int32_t hilit = screen::colors().IHILIT;
  screen::WRITS(22, 2, hilit, "Illegal entry.  Hit any key to continue...");
  screen::BEEPKY();
  detail::clear_help_line(hilit);
}

// Labels that cannot stand on a logarithmic axis (location 0 or below) are placed with
// the cursor when the plot is drawn.
void mark_labels_for_log_axes(data::PlotParams& p) {
  const bool x_log = detail::log_type(p.XTYPE), y_log = detail::log_type(p.YTYPE);
  for (int i = 0; i < data::NLABEL; ++i) {
    if (p.LABTXT[i].blank()) continue;
    if ((x_log && p.XLAB[i] <= 0.0f) || (y_log && p.YLAB[i] <= 0.0f)) p.LCURS[i] = true;
  }
}
}  // namespace

void specify_curves(data::PlotParams& p, const data::TableStore& store) {
  const screen::HelpScreen help_screen("curves");
  Form f{p, store};
  draw_layout();
  draw_page(p, 1);
  std::pair<int32_t, int32_t> at{f.curve, f.cell};
  screen::FormHistory<data::PlotParams, std::pair<int32_t, int32_t>> history(p);
  for (;;) {
    const int32_t k = edit_cell(f);
    detail::clear_help_line(screen::colors().ITEXT);
    at = {f.curve, f.cell};
    if (const data::PlotParams* back = history.take(k, p, at)) {
      p = *back;
      f.cell = at.second;
      show_curve(f, at.first);
      continue;
    }
    switch (k) {
      case key::Return: case key::Down: next_curve(f); break;
      case key::Up: previous_curve(f); break;
      case key::Left: f.cell = std::max(f.cell - 1, 1); break;
      case key::Right: f.cell = std::min(f.cell + 1, kCells); break;
      case key::PgDn: page_down(f); break;
      case key::PgUp: page_up(f); break;
      case key::F10: mark_labels_for_log_axes(p); return;
      case key::Esc: return;
      default: illegal_entry(); break;
    }
  }
}

}  // namespace layout
