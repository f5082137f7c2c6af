#include "entry/table_shape.h"

#include <algorithm>

namespace entry::detail {

void reshape_table(data::TableStore& store, int32_t t, int32_t rows, int32_t cols) {
  const int32_t old_rows = store.rows(t), old_cols = store.cols(t);
  for (int32_t c = 1; c <= cols; ++c) {
    // A new column is zero in every row; an old one only in the new rows.
    const int32_t first_new_row = c > old_cols ? 1 : old_rows + 1;
    store.undo.keep_cells(store, t, first_new_row, rows, c, c);
    for (int32_t r = std::max(first_new_row, 1); r <= rows; ++r) store.set_value(t, r, c, 0.0f);
  }
  store.undo.keep_counts(store, t);
  store.set_rows(t, rows);
  store.set_cols(t, cols);
}

}  // namespace entry::detail
