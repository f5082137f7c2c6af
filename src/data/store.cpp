/*
 * Sizes and empties the table store. cost_bytes gives the accounted size of a store. obtain first
 * releases everything, then allocates zeroed cells, zeroed counts and written marks, blank labels
 * and the four work vectors at the new size. release empties every buffer and the undo log and
 * sets the three capacities to 0. A heading index outside the capacity throws std::out_of_range.
 */
#include "data/store.h"

#include <stdexcept>

namespace data {

// Worked example: 2 tables, 10 rows, 3 columns give 10*(4*2*3 + 96) = 1200 plus 2*(58 + 12*3) =
// 188, so 1388 bytes. The int64 arithmetic keeps large budgets from overflowing int32.
int64_t TableStore::cost_bytes(int32_t tables, int32_t rows, int32_t cols) {
  return static_cast<int64_t>(rows) * (4LL * tables * cols + 96) +
         static_cast<int64_t>(tables) * (58 + 12LL * cols);
}

void TableStore::release() {
  tval_ = {};
  nrow_ = {};
  ncol_ = {};
  written_ = {};
  title_ = {};
  head_ = {};
  work_ = {};
  MAXTAB = MAXROW = MAXCOL = 0;
  undo.clear();
}

void TableStore::obtain(int32_t tables, int32_t rows, int32_t cols) {
  // Releasing first also empties `undo`, so no kept part of the old store can be put back into the
  // new one.
  release();
  MAXTAB = tables;
  MAXROW = rows;
  MAXCOL = cols;
  tval_ = ZeroArray<float>(static_cast<size_t>(tables) * rows * cols);
  nrow_.assign(tables, 0);
  ncol_.assign(tables, 0);
  written_.assign(tables, 0);
  title_.assign(tables, Title());
  head_.assign(static_cast<size_t>(tables) * cols, Heading());
  work_ = ZeroArray<float>(4 * static_cast<size_t>(rows));
}

void TableStore::outside_capacity() { throw std::out_of_range("table cell outside the store"); }

// Headings lie column-fastest per table: table 2, column 3 with MAXCOL 5 is index 2 + 1*5 = 7.
size_t TableStore::head_index(int32_t t, int32_t c) const {
  if (c < 1 || c > MAXCOL || t < 1 || t > MAXTAB) throw std::out_of_range("heading outside the store");
  return static_cast<size_t>(c - 1) + static_cast<size_t>(t - 1) * MAXCOL;
}

}  // namespace data
