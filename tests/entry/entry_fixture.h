// A fresh store and a scripted screen for the data-entry tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/store.h"
#include "entry/entry.h"
#include "platform/script_frontend.h"
#include "screen/screen.h"
#include "support/test_support.h"

namespace entry_test {

struct Session {
  explicit Session(std::string_view keys, int32_t tables = 8, int32_t rows = 100, int32_t cols = 6)
      : display(keys), toolkit(display.video, display.frontend), scope(toolkit) {
    screen::IOINIT(350);
    store.obtain(tables, rows, cols);
    store.without_undo().clear_all();
  }

  // Fills table t with `rows` rows; cell (r, c) holds 100*r + c.
  void fill(int32_t t, int32_t rows, int32_t cols) {
    data::TableWriter write = store.without_undo();
    write.set_counts(t, rows, cols);
    for (int32_t r = 1; r <= rows; ++r)
      for (int32_t c = 1; c <= cols; ++c) write.set_value(t, r, c, static_cast<float>(100 * r + c));
  }

  void edit(int32_t t) { entry::TABED(t, store, memory); }
  // Runs the editor until the script has no keys left: the screen and the cursor are
  // then as the user saw them at the last key wait.
  void edit_until_keys_run_out(int32_t t) { EXPECT_THROW(edit(t), platform::ScriptExhausted); }

  std::string text(int r, int c, int n) const { return display.row(r).substr(c, n); }
  int cursor_row() const { return display.video.cursor_row(); }
  int cursor_col() const { return display.video.cursor_col(); }
  int beeps() const { return display.frontend.beeps(); }
  uint8_t attr(int r, int c) const { return display.video.get(r, c).attr; }

  testing_support::ScriptedDisplay display;
  screen::Toolkit toolkit;
  screen::ToolkitScope scope;
  data::TableStore store;
  entry::EquationMemory memory;
};

}  // namespace entry_test
