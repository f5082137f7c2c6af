// The heading row of the table editor, reached by Up from a page's first row: the
// column headings and the table title, each stored as soon as its field is left.
#include <algorithm>

#include "entry/table_editor.h"
#include "screen/screen.h"

namespace entry::detail {

namespace key = screen::exitkey;

TableEditor::HeadingExit TableEditor::edit_headings(int32_t& c) {
  const screen::ColorSet& k = screen::colors();
  bool on_title = false;
  for (;;) {
    int32_t exit = 0;
    std::string text;
    store_.undo.commit(store_);
    if (on_title) {
      exit = screen::EDFLD(0, 12, 50, k.IEDIT, k.IDONE);
      text = screen::READS(0, 12, 50);
    } else {
      exit = screen::EDFLD(1, cell_column(c), 12, k.IEDIT, k.IDONE);
      text = screen::READS(1, cell_column(c), 12);
    }
    unsay();
    if (exit == key::Undo || exit == key::Redo) return exit == key::Undo ? HeadingExit::Undo : HeadingExit::Redo;
    change_ = store_.undo.begin(store_, {t_, 1, c});
    if (on_title) change_.set_title(t_, text);
    else change_.set_heading(t_, c, text);
    switch (exit) {
      case key::Up:
        if (on_title) screen::BEEP();
        on_title = true;
        break;
      case key::Return:
      case key::Down:
        if (!on_title) return HeadingExit::BackToTable;
        on_title = false;
        break;
      case key::Left:
      case key::Right:
        if (on_title) screen::BEEP();
        else c = std::clamp(c + (exit == key::Left ? -1 : 1), 1, store_.MAXCOL);
        break;
      case key::Esc: return HeadingExit::BackToTable;
      case key::PgUp: return HeadingExit::PageUp;
      case key::PgDn: return HeadingExit::PageDown;
      case key::F10: return HeadingExit::Leave;
      default: screen::BEEP();
    }
  }
}

TableEditor::Next TableEditor::heading_row() {
  int32_t c = column_;
  const HeadingExit exit = edit_headings(c);
  // Back in the table the cursor stays within the table's columns, whichever heading
  // was edited last, so no cell is typed outside the table.
  column_ = std::clamp(c, 1, std::max(1, store_.cols(t_)));
  // Every way back into the table lands on a row of the page: row 0 is the heading row,
  // not a cell.
  switch (exit) {
    case HeadingExit::Leave: return Next::Leave;
    case HeadingExit::Undo:
    case HeadingExit::Redo:
      row_ = 1;
      return take_back(exit == HeadingExit::Undo ? key::Undo : key::Redo);
    case HeadingExit::PageDown:
      ++page_;
      if (store_.MAXROW < kPageRows * page_) --page_;
      row_ = 1;
      return Next::DrawPage;
    case HeadingExit::PageUp:
      if (page_ == 0) {
        row_ = 1;
        return Next::EditCell;
      }
      --page_;
      row_ = kPageRows;
      return Next::DrawPage;
    case HeadingExit::BackToTable:
      row_ = 1;
      grow_to_cursor(1);
      return Next::EditCell;
  }
  return Next::EditCell;
}

}  // namespace entry::detail
