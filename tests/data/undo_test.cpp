// The undo history: each kind of kept part restores exactly, redo does the change again,
// unchanged changes are dropped, a failed change can be cancelled, and the bound holds.
#include <gtest/gtest.h>

#include <bit>

#include "data/saved_state.h"
#include "data/store.h"

namespace {

// A store of 3 tables, 100 rows, 4 columns with table 1 holding rows x cols values.
data::TableStore filled(int32_t rows = 5, int32_t cols = 3) {
  data::TableStore s;
  s.obtain(3, 100, 4);
  s.set_rows(1, rows);
  s.set_cols(1, cols);
  for (int32_t c = 1; c <= cols; ++c)
    for (int32_t r = 1; r <= rows; ++r) s.set_value(1, r, c, static_cast<float>(10 * r + c) + 0.0005f);
  s.set_title(1, "RUN 7");
  s.set_heading(1, 1, "TIME");
  return s;
}

// Every cell of table 1 within the first 5 rows and 3 columns made zero.
void zero(data::TableStore& s) {
  for (int32_t c = 1; c <= 3; ++c)
    for (int32_t r = 1; r <= 5; ++r) s.set_value(1, r, c, 0.0f);
}

}  // namespace

TEST(UndoLog, EachChangeIsTakenBackAndDoneAgainExactly) {
  struct Case {
    const char* what;
    void (*change)(data::TableStore&);
  } cases[] = {
      {"typed cell",
       [](data::TableStore& s) {
         s.undo.keep_cells(s, 1, 2, 2, 3, 3);
         s.set_value(1, 2, 3, -1.5f);
       }},
      {"erase (counts only, cells stay)",
       [](data::TableStore& s) {
         s.undo.keep_cells(s, 1, 1, 1, 1, 2);
         s.erase(1);
         s.set_value(1, 1, 1, 0.0f);  // opening the erased table again
         s.set_value(1, 1, 2, 0.0f);
       }},
      {"deleted first line",
       [](data::TableStore& s) {
         s.undo.keep_deleted_row(s, 1, 1);
         for (int32_t r = 1; r < 5; ++r)
           for (int32_t c = 1; c <= 3; ++c) s.set_value(1, r, c, s.value(1, r + 1, c));
         s.set_rows(1, 4);
       }},
      {"deleted last line",
       [](data::TableStore& s) {
         s.undo.keep_deleted_row(s, 1, 5);
         s.set_rows(1, 4);
       }},
      {"heading and title",
       [](data::TableStore& s) {
         s.undo.keep_labels(s, 1);
         s.set_heading(1, 4, "NEW");
         s.set_title(1, "");
       }},
      {"generated column that lengthens the table",
       [](data::TableStore& s) {
         s.undo.keep_cells(s, 1, 1, 8, 4, 4);
         for (int32_t r = 1; r <= 8; ++r) s.set_value(1, r, 4, 0.0005f * r);
         s.set_rows(1, 8);
         s.set_cols(1, 4);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    data::TableStore s = filled();
    const uint64_t before = data::table_fingerprint(s);
    s.undo.begin(s, {1, 2, 3});
    k.change(s);
    s.undo.commit(s);
    const uint64_t after = data::table_fingerprint(s);
    ASSERT_NE(before, after);
    EXPECT_EQ(s.undo.undo(s), (data::UndoPlace{1, 2, 3}));
    EXPECT_EQ(data::table_fingerprint(s), before);
    EXPECT_EQ(s.undo.redo(s), (data::UndoPlace{1, 2, 3}));
    EXPECT_EQ(data::table_fingerprint(s), after);
    EXPECT_TRUE(s.undo.undo(s));
    EXPECT_EQ(data::table_fingerprint(s), before);
    EXPECT_FALSE(s.undo.undo(s));
  }
}

TEST(UndoLog, OrderOfChangesAndRedoCutOffByANewChange) {
  data::TableStore s = filled();
  for (int i = 1; i <= 150; ++i) {  // more than the 100 changes that must stay
    s.undo.begin(s, {1, 1, 1});
    s.undo.keep_cells(s, 1, 1, 1, 1, 1);
    s.set_value(1, 1, 1, static_cast<float>(i));
  }
  s.undo.commit(s);
  EXPECT_EQ(s.undo.undoable(), 150u);
  for (int i = 149; i >= 100; --i) {
    ASSERT_TRUE(s.undo.undo(s));
    EXPECT_EQ(s.value(1, 1, 1), static_cast<float>(i));
  }
  EXPECT_EQ(s.undo.redoable(), 50u);
  s.undo.begin(s, {1, 2, 2});
  s.undo.keep_cells(s, 1, 2, 2, 2, 2);
  s.set_value(1, 2, 2, 9.0f);
  s.undo.commit(s);
  EXPECT_EQ(s.undo.redoable(), 0u);
  EXPECT_FALSE(s.undo.redo(s));
}

TEST(UndoLog, ChangeThatChangedNothingIsDroppedAndCancelRestores) {
  data::TableStore s = filled();
  s.undo.begin(s, {1, 1, 1});
  s.undo.keep_cells(s, 1, 1, 1, 1, 1);
  s.set_value(1, 1, 1, s.value(1, 1, 1));  // a cell passed through unchanged
  s.undo.commit(s);
  EXPECT_EQ(s.undo.undoable(), 0u);

  const uint64_t before = data::table_fingerprint(s);
  s.undo.begin(s, {1, 1, 4});
  s.undo.keep_cells(s, 1, 1, 100, 4, 4);
  s.set_cols(1, 4);
  for (int32_t r = 1; r <= 3; ++r) s.set_value(1, r, 4, 0.0f);  // a formula failing at row 4
  s.undo.cancel(s);
  EXPECT_EQ(data::table_fingerprint(s), before);
  EXPECT_EQ(s.cols(1), 3);
  EXPECT_EQ(s.undo.undoable(), 0u);
  // Outside an open change nothing is kept.
  s.undo.keep_cells(s, 1, 1, 1, 1, 1);
  EXPECT_EQ(s.undo.bytes(), 0u);
}

// A change is kept when any bit of the cells it covers differs afterwards, wherever in
// the rectangle; a zero's sign counts, so undo brings back exactly what was there.
TEST(UndoLog, AnyBitChangedInTheRectangleKeepsTheChange) {
  struct Case {
    const char* what;
    void (*before)(data::TableStore&);  // on top of filled(); cells kept: rows 1-5, cols 1-3
    void (*change)(data::TableStore&);
    bool kept;
  } cases[] = {
      {"same values written", [](data::TableStore&) {},
       [](data::TableStore& s) { s.set_value(1, 5, 3, s.value(1, 5, 3)); }, false},
      {"first cell", [](data::TableStore&) {}, [](data::TableStore& s) { s.set_value(1, 1, 1, 0.5f); }, true},
      {"last cell", [](data::TableStore&) {}, [](data::TableStore& s) { s.set_value(1, 5, 3, 0.0f); }, true},
      {"zeros written over zeros", [](data::TableStore& s) { zero(s); },
       [](data::TableStore& s) { s.set_value(1, 3, 2, 0.0f); }, false},
      {"minus zero over zeros", [](data::TableStore& s) { zero(s); },
       [](data::TableStore& s) { s.set_value(1, 5, 3, -0.0f); }, true},
      {"zero over minus zero", [](data::TableStore& s) { zero(s); s.set_value(1, 4, 3, -0.0f); },
       [](data::TableStore& s) { s.set_value(1, 4, 3, 0.0f); }, true},
  };
  for (const Case& c : cases) {
    data::TableStore s = filled();
    c.before(s);
    const uint64_t before = data::table_fingerprint(s);
    const uint32_t corner = std::bit_cast<uint32_t>(s.value(1, 4, 3));
    s.undo.begin(s, {1, 1, 1});
    s.undo.keep_cells(s, 1, 1, 5, 1, 3);
    c.change(s);
    s.undo.commit(s);
    EXPECT_EQ(s.undo.undoable(), c.kept ? 1u : 0u) << c.what;
    if (!c.kept) continue;
    ASSERT_TRUE(s.undo.undo(s)) << c.what;
    EXPECT_EQ(data::table_fingerprint(s), before) << c.what;
    EXPECT_EQ(std::bit_cast<uint32_t>(s.value(1, 4, 3)), corner) << c.what;
  }
}

TEST(UndoLog, LargeTablesKeepLittle) {
  data::TableStore s;
  s.obtain(2, 200000, 6);
  s.set_rows(1, 200000);
  s.set_cols(1, 6);
  for (int32_t c = 1; c <= 6; ++c)
    for (int32_t r = 1; r <= 200000; ++r) s.set_value(1, r, c, static_cast<float>(r));
  // Erasing the whole table keeps its counts and two cells.
  s.undo.begin(s, {1, 1, 1});
  s.undo.keep_cells(s, 1, 1, 1, 1, 2);
  s.erase(1);
  s.undo.commit(s);
  EXPECT_LT(s.undo.bytes(), 1024u);
  ASSERT_TRUE(s.undo.undo(s));
  EXPECT_EQ(s.rows(1), 200000);
  EXPECT_EQ(s.value(1, 200000, 6), 200000.0f);
  // A new column of zeros keeps nothing for its cells.
  s.undo.begin(s, {2, 1, 1});
  s.undo.keep_cells(s, 2, 1, 200000, 1, 1);
  s.set_rows(2, 200000);
  s.undo.commit(s);
  EXPECT_LT(s.undo.bytes(), 2048u);
  // The bound: changes beyond it go, oldest first, the newest always stays.
  for (int i = 0; i < 40; ++i) {
    s.undo.begin(s, {1, 1, 1});
    s.undo.keep_cells(s, 1, 1, 200000, 1, 6);  // 4.8 MB each
    s.set_value(1, 1, 1, static_cast<float>(-i));
  }
  s.undo.commit(s);
  EXPECT_LE(s.undo.bytes(), data::UndoLog::kMaxBytes);
  EXPECT_GE(s.undo.undoable(), 20u);
}

TEST(SavedState, ChangedOnlyWhenTablesOrParametersDiffer) {
  data::TableStore s = filled();
  data::PlotParams p;
  data::SavedState saved;
  saved.all_saved(s, p);
  EXPECT_FALSE(saved.changed(s, p));
  s.set_value(1, 5, 3, 1.0f);
  EXPECT_TRUE(saved.tables_changed(s));
  s.set_value(1, 5, 3, 53.0005f);
  EXPECT_FALSE(saved.changed(s, p));  // changed back
  s.set_value(1, 6, 3, 1.0f);         // beyond the row count: not kept in a DATA file
  EXPECT_FALSE(saved.changed(s, p));
  s.set_heading(1, 4, "X");
  EXPECT_TRUE(saved.changed(s, p));
  saved.tables_saved(s);
  p.LABTXT[39] = "last label";
  EXPECT_TRUE(saved.params_changed(p));
  EXPECT_FALSE(saved.tables_changed(s));
  saved.params_saved(p);
  EXPECT_FALSE(saved.changed(s, p));
}
