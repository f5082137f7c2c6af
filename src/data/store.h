// The table store: MAXTAB tables of MAXROW rows and MAXCOL columns of 32-bit reals, with
// row and column counts, a 50-character title per table and a 12-character heading per
// column. Tables, rows and columns count from 1 at this interface.
#pragma once
#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/undo.h"
#include "platform/zero_pages.h"
#include "util/text.h"

namespace data {

using platform::ZeroArray;

using Title = util::Text<50>;
using Heading = util::Text<12>;

class TableWriter;

class TableStore {
 public:
  // Bytes a store of this size is accounted at: one row of capacity 4*MAXTAB*MAXCOL + 96
  // bytes, one table 58 + 12*MAXCOL bytes (counts, title, headings). The row cost still
  // counts the fit work matrix and vector the fits no longer need, so that a budget
  // gives the same row counts it always gave; what the store really occupies is only
  // the cells and work vectors written.
  static int64_t cost_bytes(int32_t tables, int32_t rows, int32_t cols);

  int32_t MAXTAB = 0, MAXROW = 0, MAXCOL = 0;

  // Releases the store and obtains it at the given size, every table empty.
  void obtain(int32_t tables, int32_t rows, int32_t cols);
  void release();

  // Reading; indices must lie within the capacity (std::out_of_range otherwise).
  float value(int32_t t, int32_t r, int32_t c) const { return tval_[index(t, r, c)]; }
  bool in_capacity(int32_t t, int32_t r, int32_t c) const {
    return t >= 1 && t <= MAXTAB && r >= 1 && r <= MAXROW && c >= 1 && c <= MAXCOL;
  }
  // Rows 1..MAXROW of one column (a column's cells lie together), for work over whole
  // columns that would otherwise pay the index check per cell.
  std::span<const float> column(int32_t t, int32_t c) const {
    return tval_.span(index(t, 1, c), static_cast<size_t>(MAXROW));
  }
  // The last row of table t any write has reached since the store was obtained (0: no
  // cell of it ever written, so every cell is still zero).
  int32_t rows_written(int32_t t) const { return written_.at(t - 1); }
  int32_t rows(int32_t t) const { return nrow_.at(t - 1); }
  int32_t cols(int32_t t) const { return ncol_.at(t - 1); }
  const Title& title(int32_t t) const { return title_.at(t - 1); }
  const Heading& heading(int32_t t, int32_t c) const { return head_.at(head_index(t, c)); }

  // Writing goes through the TableEdit an open change of `undo` gives (undo.begin),
  // which keeps what it overwrites, or through this writer, which keeps nothing, for
  // tables no change covers: a fresh or scratch store, a file read over the tables it
  // replaces, a table the editor starts. Never while a change is open.
  TableWriter without_undo();

  // The changes made to the tables, for Ctrl-Z and Ctrl-Y in the table editor. It lives
  // beside the tables so that every writer holding the store can open a change;
  // obtain() and release() leave it empty.
  UndoLog undo;

  // The four work vectors of the plot driver (k = 0..3), MAXROW long.
  std::span<float> work(int k) { return work_.span(static_cast<size_t>(k) * MAXROW, static_cast<size_t>(MAXROW)); }

 private:
  friend class TableWriter;  // every write
  friend class UndoLog;      // putting kept parts back

  // The writes themselves. A debug build checks each against the open change: what it
  // changes must have been kept.
  void put_value(int32_t t, int32_t r, int32_t c, float v) {
    assert(undo.holds_cells(t, r, r, c, c));
    tval_[index(t, r, c)] = v;
    note_written(t, r);
  }
  // Row r of columns 1..values.size(): one capacity check for the row, not one a cell.
  void put_row(int32_t t, int32_t r, std::span<const float> values) {
    if (values.empty()) return;
    const int32_t last = static_cast<int32_t>(values.size());
    assert(undo.holds_cells(t, r, r, 1, last));
    if (last > MAXCOL) outside_capacity();
    float* cell = &tval_[index(t, r, 1)];
    note_written(t, r);
    for (const float v : values) {
      *cell = v;
      cell += MAXROW;
    }
  }
  // Rows r1..r2 (r1 <= r2) of one column.
  std::span<float> column_to_write(int32_t t, int32_t c, int32_t r1, int32_t r2) {
    assert(undo.holds_cells(t, r1, r2, c, c));
    const size_t first = index(t, r1, c);
    const size_t last = index(t, r2, c);
    note_written(t, r2);
    return tval_.span(first, last - first + 1);
  }
  void put_counts(int32_t t, int32_t rows, int32_t cols) {
    assert(undo.holds_counts(t));
    nrow_.at(t - 1) = rows;
    ncol_.at(t - 1) = cols;
  }
  void put_title(int32_t t, std::string_view text) {
    assert(undo.holds_labels(t));
    title_.at(t - 1) = text;
  }
  void put_heading(int32_t t, int32_t c, std::string_view text) {
    assert(undo.holds_labels(t));
    head_.at(head_index(t, c)) = text;
  }

  // Inline: every reader and writer goes through it once per cell.
  size_t index(int32_t t, int32_t r, int32_t c) const {
    if (!in_capacity(t, r, c)) outside_capacity();
    return static_cast<size_t>(r - 1) +
           static_cast<size_t>(MAXROW) * (static_cast<size_t>(c - 1) + static_cast<size_t>(t - 1) * MAXCOL);
  }
  [[noreturn]] static void outside_capacity();
  void note_written(int32_t t, int32_t r) {
    int32_t& w = written_[static_cast<size_t>(t - 1)];  // t checked by index()
    if (r > w) w = r;
  }
  size_t head_index(int32_t t, int32_t c) const;
  ZeroArray<float> tval_;  // row index fastest, then column, then table
  std::vector<int32_t> nrow_, ncol_, written_;
  std::vector<Title> title_;
  std::vector<Heading> head_;
  ZeroArray<float> work_;
};

}  // namespace data

// The writers that without_undo() and undo.begin() give, complete wherever the store is.
#include "data/table_edit.h"  // IWYU pragma: export
