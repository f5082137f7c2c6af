// Changing the row and column counts of one table without exposing old cell contents.
#pragma once
#include <cstdint>

#include "data/store.h"

namespace entry::detail {

// Sets NROW(t) = rows and NCOL(t) = cols. Cells that thereby join the table (rows past
// the old row count, columns past the old column count) are set to 0.0 first, so that
// values left over from earlier contents never come back as data. Shrinking keeps the
// cells as they are. The counts must lie within the store's capacity. What it overwrites
// is kept in the store's open undo change, if any.
void reshape_table(data::TableStore& store, int32_t t, int32_t rows, int32_t cols);

}  // namespace entry::detail
