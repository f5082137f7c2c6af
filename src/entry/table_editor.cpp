// The table editor's main loop: one cell edited at a time, the key that ended the edit
// deciding where the cursor goes next. The table grows by one row or one column when
// the cursor moves just past its last one, always with zeros.
#include <algorithm>
#include <string>

#include "entry/table_editor.h"
#include "entry/table_shape.h"
#include "screen/screen.h"

namespace entry {

std::string TABED(int32_t ITABLE, data::TableStore& store, EquationMemory& memory) {
  const screen::HelpScreen help_screen("editor");
  return detail::TableEditor(ITABLE, store, memory).run();
}

namespace detail {

namespace key = screen::exitkey;

int32_t TableEditor::rows_on_page() const {
  return std::clamp(store_.rows(t_) - kPageRows * page_, 0, kPageRows);
}

std::string TableEditor::run() {
  screen::tk().undo_keys = true;
  Next next = Next::DrawPage;
  while (next != Next::Leave) {
    if (next == Next::DrawPage) draw_page();
    next = edit_cell();
  }
  store_.undo.commit(store_);
  screen::tk().undo_keys = false;
  return leaving_message_;
}

// A line on row 24, below the frame, saying what a key did that leaves no other trace on
// the page; the next key takes it away.
void TableEditor::say(const std::string& text) {
  screen::WRITS(24, 1, 78, screen::colors().ITEXT, text);
  said_ = true;
}

void TableEditor::unsay() {
  if (said_) screen::WRITS(24, 1, 78, screen::colors().ITEXT, "");
  said_ = false;
}

TableEditor::Next TableEditor::edit_cell() {
  const screen::ColorSet& k = screen::colors();
  float value = store_.value(t_, table_row(), column_);
  // One key's work is one change to take back: what the previous key did ends here.
  store_.undo.commit(store_);
  const int32_t exit = screen::PUTITF(row_ + 2, cell_column(column_), 12, k.IEDIT, k.IDONE, value);
  unsay();
  if (exit == key::Esc) return Next::Leave;
  if (exit == key::Undo || exit == key::Redo) return take_back(exit);
  change_ = store_.undo.begin(store_, {t_, table_row(), column_});
  if (exit == key::F8) {
    // Only the row count goes; the cells stay. The first row's two are what opening the
    // table again overwrites.
    change_.keep(t_, {.r1 = 1, .r2 = 1, .c1 = 1, .c2 = 2});
    change_.set_counts(t_, 0, store_.cols(t_));
    leaving_message_ = "Table " + std::to_string(t_) + " erased - open it again and press Ctrl-Z to take it back";
    return Next::Leave;
  }
  if (exit == key::F9) return delete_line();

  // Every other key keeps the cell as the field shows it.
  change_.set_value(t_, table_row(), column_, value);
  const int32_t previous_row = row_;
  switch (exit) {
    case key::F10: return Next::Leave;
    case key::F6: return go_to();
    case key::F7: return generate_column();
    case key::Return:
    case key::Down:
      if (row_ < kPageRows) {
        ++row_;
        return after_move(previous_row);
      }
      [[fallthrough]];
    case key::PgDn:
      row_ = 1;
      ++page_;
      return Next::DrawPage;
    case key::PgUp:
      row_ = kPageRows;
      if (--page_ <= 0) {
        page_ = 0;
        row_ = std::min(kPageRows, store_.rows(t_));
      }
      return Next::DrawPage;
    case key::Up: --row_; return after_move(previous_row);
    case key::Left: --column_; return after_move(previous_row);
    case key::Right: ++column_; return after_move(previous_row);
    default: return Next::EditCell;  // F1..F5
  }
}

TableEditor::Next TableEditor::after_move(int32_t previous_row) {
  if (row_ < 1) return heading_row();
  grow_to_cursor(previous_row);
  return Next::EditCell;
}

// Keeps the cursor inside the table's capacity and lets the table grow to reach it.
void TableEditor::grow_to_cursor(int32_t previous_row) {
  const screen::ColorSet& k = screen::colors();
  if (row_ > kPageRows) {
    screen::BEEP();
    row_ = kPageRows;
  }
  if (column_ < 1) column_ = 1;
  if (column_ > store_.MAXCOL) column_ = std::max(1, store_.cols(t_));

  const int32_t R = table_row();
  if (R > store_.rows(t_)) {
    if (R > store_.MAXROW) {
      screen::BEEP();
      screen::WRITS(row_ + 2, 13, k.IHILIT, " ***** MAX # ROWS IN TABLE EXCEEDED - HIT ANY KEY ... ");
      screen::GETKEY();
      screen::WRITS(row_ + 2, 13, 54, k.ITEXT, "");
      row_ = previous_row;  // a cell beyond MAXROW could not be stored
    } else {
      reshape_table(change_, t_, R, store_.cols(t_));
      for (int32_t c = 1; c <= store_.cols(t_); ++c) show_zero(row_, c);
    }
  }

  if (column_ > store_.cols(t_)) {
    // Column 1 is on the screen even in a table without columns; its cells then count
    // as they are shown. Any other new column starts as zeros.
    if (column_ > 1) {
      change_.fill_cells(t_, {.r1 = 1, .r2 = store_.rows(t_), .c1 = column_, .c2 = column_}, 0.0f);
      for (int32_t r = 1; r <= rows_on_page(); ++r) show_zero(r, column_);
    }
    change_.set_counts(t_, store_.rows(t_), column_);
  }
}

}  // namespace detail
}  // namespace entry
