// The table editor's state and steps. One TableEditor lives from the menu command to
// Esc, F8 or F10; it works straight on the store, so nothing needs saving on the way out.
#pragma once
#include <cstdint>
#include <string>

#include "data/table_edit.h"
#include "entry/entry.h"

namespace entry::detail {

inline constexpr int32_t kPageRows = 20;

// Screen column of the 12-cell field of table column c.
inline int32_t cell_column(int32_t c) { return 13 * (c - 1) + 2; }

// Cells the GoTo field needs for the store's largest row number: 4 at least, and no
// wider than the pop-up box leaves (it ends at column 60, the field starts at 53).
int32_t goto_field_width(int32_t MAXROW);

class TableEditor {
 public:
  TableEditor(int32_t ITABLE, data::TableStore& store, EquationMemory& memory)
      : t_(ITABLE), store_(store), memory_(memory) {}
  std::string run();  // the line for the menu's message row, if any

 private:
  enum class Next { EditCell, DrawPage, Leave };
  // How the heading row was left.
  enum class HeadingExit { BackToTable, PageUp, PageDown, Leave, Undo, Redo };

  int32_t table_row() const { return kPageRows * page_ + row_; }
  void say(const std::string& text);
  void unsay();
  int32_t rows_on_page() const;

  // editor_page.cpp
  void draw_page();
  void draw_fixed_parts();
  void show_page_text();
  void write_cell(int32_t page_row, int32_t c);
  void show_zero(int32_t page_row, int32_t c);

  // table_editor.cpp
  Next edit_cell();
  Next after_move(int32_t previous_row);
  void grow_to_cursor(int32_t previous_row);

  // editor_heading.cpp
  Next heading_row();
  HeadingExit edit_headings(int32_t& c);

  // editor_commands.cpp
  Next take_back(int32_t exit);  // Ctrl-Z, Ctrl-Y
  Next go_to();
  Next generate_column();
  Next delete_line();

  int32_t t_;
  data::TableStore& store_;
  data::TableEdit change_;  // the one writer of the change the latest key opened
  EquationMemory& memory_;
  int32_t page_ = 0, row_ = 1, column_ = 1;
  int32_t drawn_row_ = 1, drawn_column_ = 1;  // the cursor when a page was last drawn
  bool said_ = false;                           // row 24 holds a line of say()
  std::string leaving_message_;
};

}  // namespace entry::detail
