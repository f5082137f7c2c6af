// The table store: MAXTAB tables of MAXROW rows and MAXCOL columns of 32-bit reals, with
// row and column counts, a 50-character title per table and a 12-character heading per
// column. Tables, rows and columns count from 1 at this interface.
#pragma once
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

  // Cell access; indices must lie within the capacity (std::out_of_range otherwise).
  float value(int32_t t, int32_t r, int32_t c) const { return tval_[index(t, r, c)]; }
  void set_value(int32_t t, int32_t r, int32_t c, float v) { tval_[index(t, r, c)] = v; }
  bool in_capacity(int32_t t, int32_t r, int32_t c) const {
    return t >= 1 && t <= MAXTAB && r >= 1 && r <= MAXROW && c >= 1 && c <= MAXCOL;
  }
  // Rows 1..MAXROW of one column (a column's cells lie together), for work over whole
  // columns that would otherwise pay the index check per cell.
  std::span<const float> column(int32_t t, int32_t c) const {
    return tval_.span(index(t, 1, c), static_cast<size_t>(MAXROW));
  }
  std::span<float> column(int32_t t, int32_t c) {
    return tval_.span(index(t, 1, c), static_cast<size_t>(MAXROW));
  }

  int32_t rows(int32_t t) const { return nrow_.at(t - 1); }
  void set_rows(int32_t t, int32_t n) { nrow_.at(t - 1) = n; }
  int32_t cols(int32_t t) const { return ncol_.at(t - 1); }
  void set_cols(int32_t t, int32_t n) { ncol_.at(t - 1) = n; }
  const Title& title(int32_t t) const { return title_.at(t - 1); }
  void set_title(int32_t t, std::string_view text) { title_.at(t - 1) = text; }
  const Heading& heading(int32_t t, int32_t c) const { return head_.at(head_index(t, c)); }
  void set_heading(int32_t t, int32_t c, std::string_view text) { head_.at(head_index(t, c)) = text; }

  void clear_all();                 // every table: counts 0, title and headings blank
  void clear_labels(int32_t t);     // title and headings of one table blank
  void erase(int32_t t) { set_rows(t, 0); }  // the editor's "erase table"

  // The changes made to the tables, for Ctrl-Z and Ctrl-Y in the table editor. It lives
  // beside the tables so that every writer holding the store can keep what it is about
  // to overwrite; obtain() and release() leave it empty.
  UndoLog undo;

  // The four work vectors of the plot driver (k = 0..3), MAXROW long.
  std::span<float> work(int k) { return work_.span(static_cast<size_t>(k) * MAXROW, static_cast<size_t>(MAXROW)); }

 private:
  // Inline: every reader and writer goes through it once per cell.
  size_t index(int32_t t, int32_t r, int32_t c) const {
    if (!in_capacity(t, r, c)) outside_capacity();
    return static_cast<size_t>(r - 1) +
           static_cast<size_t>(MAXROW) * (static_cast<size_t>(c - 1) + static_cast<size_t>(t - 1) * MAXCOL);
  }
  [[noreturn]] static void outside_capacity();
  size_t head_index(int32_t t, int32_t c) const;
  ZeroArray<float> tval_;  // row index fastest, then column, then table
  std::vector<int32_t> nrow_, ncol_;
  std::vector<Title> title_;
  std::vector<Heading> head_;
  ZeroArray<float> work_;
};

}  // namespace data
