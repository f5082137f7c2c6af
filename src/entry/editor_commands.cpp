// The table editor's commands: GoTo (F6), generate a column (F7), delete line (F9).
#include <algorithm>
#include <string>

#include "entry/table_editor.h"
#include "screen/screen.h"

namespace entry::detail {

// Takes back the newest change to the tables (or does again the last one taken back)
// and shows where it lay, switching to its table when it lay in another. What was being
// typed in the cell is dropped.
TableEditor::Next TableEditor::take_back(int32_t exit) {
  const auto place = exit == screen::exitkey::Undo ? store_.undo.undo(store_) : store_.undo.redo(store_);
  if (!place) {  // nothing to take back: the cursor stays, on a cell of the page
    screen::BEEP();
    row_ = std::clamp(row_, 1, kPageRows);
    return Next::DrawPage;
  }
  t_ = place->table;
  const int32_t r = std::clamp(place->row, 1, std::max(1, store_.rows(t_)));
  page_ = (r - 1) / kPageRows;
  row_ = r - kPageRows * page_;
  column_ = std::clamp(place->col, 1, std::max(1, store_.cols(t_)));
  return Next::DrawPage;
}

TableEditor::Next TableEditor::go_to() {
  const screen::HelpScreen help_screen("editor-goto");
  const screen::ColorSet& k = screen::colors();
  screen::FILBOX(5, 8, 20, 60, ' ', k.IHILIT);
  screen::WRITS(6, 24, k.IHILIT, "Enter data row number ===>");
  screen::WRITS(7, 24, k.IHILIT, "(Hit RETURN to proceed)");
  const int32_t width = goto_field_width(store_.MAXROW);
  screen::WRITS(6, 53, width, k.ITEXT, "");
  screen::EDFLD(6, 53, width, k.ITEXT, k.IDONE);
  std::string text = screen::READS(6, 53, width);
  int32_t end = 0, status = 0;
  float v = 0.0f;
  screen::GETVAL(text, 1, width, end, v, status);

  const int32_t nrow = store_.rows(t_);
  const int32_t last_page = (nrow - 1) / kPageRows;
  if (status != 0) {
    screen::BEEP();
    page_ = last_page;
    row_ = std::min(drawn_row_, nrow - kPageRows * page_);
    column_ = drawn_column_;
    return Next::DrawPage;
  }
  // The row number is the value plus 0.1, truncated; compared before the conversion so
  // that a huge value cannot overflow the integer.
  const float x = v + 0.1f;
  if (x >= 1.0f && x < static_cast<float>(nrow)) {
    const int32_t n = static_cast<int32_t>(x);
    page_ = (n - 1) / kPageRows;
    row_ = n - kPageRows * page_;
  } else {  // at or beyond the last row, or below 1: the last row
    page_ = last_page;
    row_ = nrow - kPageRows * page_;
  }
  return Next::DrawPage;
}

TableEditor::Next TableEditor::generate_column() {
  const int32_t IHILIT = screen::colors().IHILIT;
  screen::WINDOW(11, 20, 2, 77, IHILIT, nullptr, 0);
  int32_t status = 1;
  DOEQ(store_, status, t_, memory_);
  screen::WINDOW(11, 20, 2, 77, IHILIT, nullptr, 1);
  if (status == 0) {
    row_ = 1;
    column_ = 1;
  }
  // Drawn again after a refused formula too: a formula refused at a later row has
  // already stored its first rows (and may have raised the counts), and a cell that
  // still showed its old value would write it back when the cursor leaves it.
  return Next::DrawPage;
}

TableEditor::Next TableEditor::delete_line() {
  const int32_t n = store_.rows(t_), R = table_row();
  if (n == 1) return Next::EditCell;  // a table keeps at least one row
  change_.delete_row(t_, R);
  say("Line " + std::to_string(R) + " deleted - Ctrl-Z takes it back");
  if (page_ >= 1 && n - 1 == kPageRows * page_) {  // the page's only row went
    --page_;
    row_ = kPageRows;
    return Next::DrawPage;
  }
  const int32_t ncol = store_.cols(t_);
  const int32_t first_on_page = kPageRows * page_ + 1, last_on_page = kPageRows * page_ + kPageRows;
  for (int32_t r = std::max(R, first_on_page); r < n && r <= last_on_page; ++r)
    for (int32_t c = 1; c <= ncol; ++c) write_cell(r - kPageRows * page_, c);
  if (n <= last_on_page) {
    const int32_t IBACK = screen::colors().IBACK;
    for (int32_t c = 1; c <= std::max(1, ncol); ++c)
      screen::WRITS(n - kPageRows * page_ + 2, cell_column(c), 12, IBACK, "");
  }
  if (R == n) row_ = std::max(1, row_ - 1);
  return Next::EditCell;
}

}  // namespace entry::detail
