// Two table stores compared whole: every table's counts, title and headings, and every
// cell of the capacity, counted or not, bit for bit (so -0.0 differs from 0.0). A failure
// names the first difference.
#pragma once
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "data/store.h"

namespace testing_support {

inline testing::AssertionResult same_tables(const data::TableStore& a, const data::TableStore& b) {
  // Sizes are compared first, so the loops below walk the same capacity in both stores.
  if (a.MAXTAB != b.MAXTAB || a.MAXROW != b.MAXROW || a.MAXCOL != b.MAXCOL)
    return testing::AssertionFailure() << "stores of different sizes";
  // Tables and columns are numbered from 1 up to the maximum, inclusive.
  for (int32_t t = 1; t <= a.MAXTAB; ++t) {
    const std::string table = "table " + std::to_string(t);
    if (a.rows(t) != b.rows(t) || a.cols(t) != b.cols(t))
      return testing::AssertionFailure() << table << " counts " << a.rows(t) << "x" << a.cols(t) << " vs "
                                         << b.rows(t) << "x" << b.cols(t);
    if (!(a.title(t) == b.title(t)))
      return testing::AssertionFailure() << table << " title '" << a.title(t).view() << "' vs '"
                                         << b.title(t).view() << "'";
    // Every column up to MAXCOL is compared, not only the counted ones, so cells outside the
    // counts must match as well.
    for (int32_t c = 1; c <= a.MAXCOL; ++c) {
      if (!(a.heading(t, c) == b.heading(t, c)))
        return testing::AssertionFailure() << table << " heading " << c << " '" << a.heading(t, c).view()
                                           << "' vs '" << b.heading(t, c).view() << "'";
      const auto x = a.column(t, c), y = b.column(t, c);
      // Equal bytes settle the column in one call; only a column that differs is walked row by row
      // to name the row.
      if (std::memcmp(x.data(), y.data(), x.size_bytes()) == 0) continue;
      for (size_t r = 0; r < x.size(); ++r)
        if (std::bit_cast<uint32_t>(x[r]) != std::bit_cast<uint32_t>(y[r]))
          return testing::AssertionFailure() << table << " row " << r + 1 << " column " << c << ": " << x[r]
                                             << " vs " << y[r];
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace testing_support
