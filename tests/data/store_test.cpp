// The table store: cells addressed from 1, zero until written, tables independent, and
// a capacity that costs nothing until rows are written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "data/store.h"

namespace {

// Resident memory of this process in bytes.
int64_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

constexpr int64_t kMB = 1024 * 1024;

TEST(TableStore, CornersOfEveryTableAreIndependentAndStartAtZero) {
  data::TableStore s;
  s.obtain(3, 1000, 4);
  struct Cell {
    int32_t t, r, c;
  };
  std::vector<Cell> corners;
  for (int32_t t = 1; t <= 3; ++t)
    for (int32_t r : {1, 1000})
      for (int32_t c : {1, 4}) corners.push_back({t, r, c});
  for (const Cell& x : corners) EXPECT_EQ(s.value(x.t, x.r, x.c), 0.0f);
  float v = 0.0005f;
  for (const Cell& x : corners) s.without_undo().set_value(x.t, x.r, x.c, v += 1.0f);
  v = 0.0005f;
  for (const Cell& x : corners) EXPECT_EQ(s.value(x.t, x.r, x.c), v += 1.0f) << x.t << " " << x.r << " " << x.c;
  EXPECT_EQ(s.value(2, 500, 2), 0.0f);
  // One beyond the capacity in any direction, and 0, are refused.
  for (const Cell& x : {Cell{4, 1, 1}, Cell{1, 1001, 1}, Cell{1, 1, 5}, Cell{0, 1, 1}, Cell{1, 0, 1}})
    EXPECT_THROW(s.value(x.t, x.r, x.c), std::out_of_range);
  // A new store of the same size holds zeros again.
  s.obtain(3, 1000, 4);
  EXPECT_EQ(s.value(3, 1000, 4), 0.0f);
}

TEST(TableStore, WorkVectorsAreSeparateAndRowsLong) {
  data::TableStore s;
  s.obtain(2, 300, 3);
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(s.work(k).size(), 300u);
    s.work(k).back() = static_cast<float>(k + 1);
    s.work(k).front() = static_cast<float>(-k - 1);
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(s.work(k).back(), k + 1);
    EXPECT_EQ(s.work(k).front(), -k - 1);
  }
  EXPECT_EQ(s.value(2, 300, 3), 0.0f);  // the work vectors are not cells
}

TEST(TableStore, CopiesHoldTheSameCellsAndStayApart) {
  data::TableStore s;
  s.obtain(2, 5000, 2);
  s.without_undo().set_counts(2, 5000, s.cols(2));
  s.without_undo().set_title(2, "kept");
  s.without_undo().set_value(2, 5000, 2, 7.5f);
  s.without_undo().set_value(1, 1, 1, -1.0f);
  data::TableStore copy = s;
  s.without_undo().set_value(2, 5000, 2, 0.0f);
  EXPECT_EQ(copy.value(2, 5000, 2), 7.5f);
  EXPECT_EQ(copy.value(1, 1, 1), -1.0f);
  EXPECT_EQ(copy.value(1, 2500, 2), 0.0f);
  EXPECT_EQ(copy.rows(2), 5000);
  EXPECT_EQ(copy.title(2).trimmed(), "kept");
  data::TableStore moved = std::move(copy);
  EXPECT_EQ(moved.value(2, 5000, 2), 7.5f);
}

// Obtaining capacity takes no memory; writing a table takes about what it holds, and
// nothing of the other tables' capacity.
TEST(TableStore, CostsWhatItHolds) {
  data::TableStore s;
  const int64_t before = resident_bytes();
  s.obtain(8, 10'000'000, 6);  // 1.9 GB of cells
  EXPECT_LT(resident_bytes() - before, 16 * kMB);
  EXPECT_EQ(s.value(8, 10'000'000, 6), 0.0f);
  const int64_t obtained = resident_bytes();
  for (int32_t c = 1; c <= 3; ++c)
    for (int32_t r = 1; r <= 1'000'000; ++r) s.without_undo().set_value(1, r, c, static_cast<float>(r));
  const int64_t used = resident_bytes() - obtained;
  EXPECT_GE(used, 11 * kMB);  // 3 columns x 1e6 rows x 4 bytes
  EXPECT_LT(used, 20 * kMB);  // and large pages round each column up
  s.release();
  EXPECT_LT(resident_bytes(), obtained + 4 * kMB);
}

}  // namespace
