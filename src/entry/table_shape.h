// Changing the row and column counts of one table without exposing old cell contents.
#pragma once
#include <cstdint>

#include "data/table_edit.h"

namespace entry::detail {

// Sets NROW(t) = rows and NCOL(t) = cols. Cells that thereby join the table (rows past
// the old row count, columns past the old column count) are set to 0.0 first, so that
// values left over from earlier contents never come back as data. Shrinking keeps the
// cells as they are. The counts must lie within the store's capacity. What it overwrites
// is kept in the change of a data::TableEdit; a data::TableWriter keeps nothing.
template <class Writer>
void reshape_table(Writer write, int32_t t, int32_t rows, int32_t cols) {
  const int32_t old_rows = write.store().rows(t), old_cols = write.store().cols(t);
  for (int32_t c = 1; c <= cols; ++c) {
    // A new column is zero in every row; an old one only in the new rows.
    const int32_t first_new_row = c > old_cols ? 1 : old_rows + 1;
    write.fill_cells(t, {.r1 = first_new_row, .r2 = rows, .c1 = c, .c2 = c}, 0.0f);
  }
  write.set_counts(t, rows, cols);
}

}  // namespace entry::detail
