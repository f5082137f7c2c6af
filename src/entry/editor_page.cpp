// Drawing one page of the table editor: frame, title, headings, 20 rows of cells and
// the command line. A page past the table's end makes the table grow to reach it.
#include <algorithm>
#include <string>

#include "entry/table_editor.h"
#include "entry/table_shape.h"
#include "screen/screen.h"
#include "util/format.h"

namespace entry::detail {

int32_t goto_field_width(int32_t MAXROW) {
  int32_t digits = 1;
  for (int32_t n = MAXROW; n >= 10; n /= 10) ++digits;
  return std::clamp(digits, 4, 8);
}

void TableEditor::draw_fixed_parts() {
  const screen::ColorSet& k = screen::colors();
  screen::FILBOX(0, 23, 0, 79, ' ', k.IBACK);
  screen::FRAME(k.IFRAME);
  screen::WRITS(0, 1, k.ICAPT, " TABLE   = ");
  screen::WRITI(0, 8, 2, k.ICAPT, t_, "(I2)");
  screen::WRITS(0, 12, 50, k.IVALUE, store_.title(t_).view());
  for (int32_t c = 1; c <= store_.MAXCOL; ++c) {
    screen::WRITS(1, cell_column(c), 12, k.IVALUE, store_.heading(t_, c).view());
    screen::WRITS(2, 13 * (c - 1) + 4, k.ICAPT, "   COL ");
    screen::WRITI(2, 13 * (c - 1) + 11, 1, k.ICAPT, c, "(I1)");
  }
  screen::WRITS(23, 7, k.IHILIT, " F6-GoTo  F7-Gen Col  F8-Erase Table  F9-Delete Line  F10-Return ");
}

// " PAGE nn  OF nn " at the right of the top frame line. Page numbers too wide for I2
// are shown whole, the text ending where it always ends (column 78) and closing up its
// blanks to stay within the frame line right of the title (columns 62-78); only
// numbers of five digits and more reach over the end of the title.
void TableEditor::show_page_text() {
  constexpr int32_t kLast = 78, kRoom = kLast - 61;
  const int32_t page = page_ + 1, pages = store_.rows(t_) / kPageRows + 1;
  std::string text = " PAGE " + util::count_text(page, 2) + "  OF " + util::count_text(pages, 2) + " ";
  if (static_cast<int32_t>(text.size()) > kRoom) {
    text = "PAGE " + std::to_string(page) + " OF " + std::to_string(pages);
    if (static_cast<int32_t>(text.size()) + 2 <= kRoom) text = " " + text + " ";
  }
  const auto width = static_cast<int32_t>(text.size());
  screen::WRITS(0, kLast + 1 - width, width, screen::colors().IHILIT, text);
}

void TableEditor::write_cell(int32_t page_row, int32_t c) {
  screen::WRITGN(page_row + 2, cell_column(c), 12, screen::colors().IVALUE,
                 store_.value(t_, kPageRows * page_ + page_row, c));
}

void TableEditor::show_zero(int32_t page_row, int32_t c) {
  screen::WRITS(page_row + 2, cell_column(c), 12, screen::colors().IVALUE, "0.");
}

void TableEditor::draw_page() {
  const int32_t IHILIT = screen::colors().IHILIT;
  for (;;) {
    draw_fixed_parts();
    if (page_ == 0) {
      show_page_text();
      // " PgDn " whenever the page text counts more than one page: a table of exactly
      // 20 rows is "PAGE 1 OF 2", its second page holding the row that PgDn adds.
      if (store_.rows(t_) >= kPageRows) screen::WRITS(23, 68, IHILIT, " PgDn ");
      // An empty table starts as one row of two zeros (one when a table has one column).
      // Not a change of its own: undoing it would only start the table again. Erasing
      // keeps the cells it overwrites.
      if (store_.rows(t_) == 0) {
        store_.undo.commit(store_);
        reshape_table(store_.without_undo(), t_, 1, std::min(2, store_.MAXCOL));
      }
    } else {
      const int32_t first_row = kPageRows * page_ + 1;
      if (first_row > store_.MAXROW) {
        --page_;
        screen::CLS();
        screen::BEEP();
        constexpr std::string_view kTooFar = " ***** WILL EXCEED MAX # ROWS IF PGDN *****";
        for (const std::string& line : util::free_form({kTooFar})) screen::console_line(line);
        screen::PAUSE();
        continue;
      }
      // Every row up to the page's first one joins the table as zeros.
      if (store_.rows(t_) < first_row) reshape_table(change_, t_, first_row, store_.cols(t_));
      show_page_text();
      screen::WRITS(23, 68, IHILIT, " PgUp/Dn ");
    }
    const int32_t shown_columns = std::max(1, store_.cols(t_));
    for (int32_t r = 1; r <= rows_on_page(); ++r)
      for (int32_t c = 1; c <= shown_columns; ++c) write_cell(r, c);
    drawn_row_ = row_;
    drawn_column_ = column_;
    return;
  }
}

}  // namespace entry::detail
