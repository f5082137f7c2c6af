// The undo history and its write handle: each kind of write restores exactly, redo does
// the change again, unchanged changes are dropped, a failed change can be cancelled, a
// handle writes only within its change, and the bound holds.
#include <gtest/gtest.h>

#include <bit>

#include "data/saved_state.h"
#include "data/table_edit.h"
#include "support/same_tables.h"

namespace {

// A store of 3 tables, 100 rows, 4 columns with table 1 holding rows x cols values.
data::TableStore filled(int32_t rows = 5, int32_t cols = 3) {
  data::TableStore s;
  s.obtain(3, 100, 4);
  data::TableWriter fill = s.without_undo();
  fill.set_counts(1, rows, cols);
  for (int32_t c = 1; c <= cols; ++c)
    for (int32_t r = 1; r <= rows; ++r) fill.set_value(1, r, c, static_cast<float>(10 * r + c) + 0.0005f);
  fill.set_title(1, "RUN 7");
  fill.set_heading(1, 1, "TIME");
  return s;
}

// Every cell of table 1 within the first 5 rows and 3 columns made zero.
void zero(data::TableStore& s) { s.without_undo().fill_cells(1, {.r1 = 1, .r2 = 5, .c1 = 1, .c2 = 3}, 0.0f); }

}  // namespace

// Each change writes only through its handle, which keeps what it overwrites: nothing is
// kept by hand.
TEST(UndoLog, EachChangeIsTakenBackAndDoneAgainExactly) {
  struct Case {
    const char* what;
    void (*change)(data::TableEdit&);
  } cases[] = {
      {"typed cell", [](data::TableEdit& e) { e.set_value(1, 2, 3, -1.5f); }},
      {"erase (counts only, cells stay)",
       [](data::TableEdit& e) {
         e.keep(1, {.r1 = 1, .r2 = 1, .c1 = 1, .c2 = 2});
         e.set_counts(1, 0, 3);
         e.set_value(1, 1, 1, 0.0f);  // opening the erased table again
         e.set_value(1, 1, 2, 0.0f);
       }},
      {"deleted first line", [](data::TableEdit& e) { e.delete_row(1, 1); }},
      {"deleted last line", [](data::TableEdit& e) { e.delete_row(1, 5); }},
      {"cell typed, then its line deleted, then the cell that moved into its place typed",
       [](data::TableEdit& e) {
         e.set_value(1, 2, 1, 7.0f);
         e.delete_row(1, 2);
         e.set_value(1, 2, 1, 8.0f);  // row 3 before: kept again, as it moved
         e.set_value(1, 4, 3, 9.0f);  // the last row's old place, still within the move
       }},
      {"heading and title",
       [](data::TableEdit& e) {
         e.set_heading(1, 4, "NEW");
         e.set_title(1, "");
         e.set_heading(1, 1, "");  // labels kept once, before the first of them
       }},
      {"generated column that lengthens the table",
       [](data::TableEdit& e) {
         e.keep(1, {.r1 = 1, .r2 = 8, .c1 = 4, .c2 = 4});
         for (int32_t r = 1; r <= 8; ++r) e.set_value(1, r, 4, 0.0005f * r);
         e.set_counts(1, 8, 4);
       }},
      {"cells filled and copied, counts and labels cleared",
       [](data::TableEdit& e) {
         data::TableStore other = filled(7, 4);
         other.without_undo().fill_cells(1, {.r1 = 2, .r2 = 2, .c1 = 2, .c2 = 2}, -3.0f);
         e.copy_cells(1, {.r1 = 1, .r2 = 7, .c1 = 1, .c2 = 2}, other);
         e.fill_cells(1, {.r1 = 1, .r2 = 5, .c1 = 3, .c2 = 4}, 0.0f);
         e.set_counts(1, 7, 2);
         e.clear_labels(1);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    data::TableStore s = filled();
    const data::TableStore before = s;
    data::TableEdit edit = s.undo.begin(s, {1, 2, 3});
    k.change(edit);
    s.undo.commit(s);
    const data::TableStore after = s;
    ASSERT_NE(data::table_fingerprint(before), data::table_fingerprint(after));
    EXPECT_EQ(s.undo.undo(s), (data::UndoPlace{1, 2, 3}));
    EXPECT_TRUE(testing_support::same_tables(s, before));
    EXPECT_EQ(s.undo.redo(s), (data::UndoPlace{1, 2, 3}));
    EXPECT_TRUE(testing_support::same_tables(s, after));
    EXPECT_TRUE(s.undo.undo(s));
    EXPECT_TRUE(testing_support::same_tables(s, before));
    EXPECT_FALSE(s.undo.undo(s));
  }
}

TEST(UndoLog, OrderOfChangesAndRedoCutOffByANewChange) {
  data::TableStore s = filled();
  for (int i = 1; i <= 150; ++i) {  // more than the 100 changes that must stay
    s.undo.begin(s, {1, 1, 1}).set_value(1, 1, 1, static_cast<float>(i));
  }
  s.undo.commit(s);
  EXPECT_EQ(s.undo.undoable(), 150u);
  for (int i = 149; i >= 100; --i) {
    ASSERT_TRUE(s.undo.undo(s));
    EXPECT_EQ(s.value(1, 1, 1), static_cast<float>(i));
  }
  EXPECT_EQ(s.undo.redoable(), 50u);
  s.undo.begin(s, {1, 2, 2}).set_value(1, 2, 2, 9.0f);
  s.undo.commit(s);
  EXPECT_EQ(s.undo.redoable(), 0u);
  EXPECT_FALSE(s.undo.redo(s));
}

TEST(UndoLog, ChangeThatChangedNothingIsDroppedAndCancelRestores) {
  data::TableStore s = filled();
  s.undo.begin(s, {1, 1, 1}).set_value(1, 1, 1, s.value(1, 1, 1));  // a cell passed through unchanged
  s.undo.commit(s);
  EXPECT_EQ(s.undo.undoable(), 0u);

  const data::TableStore before = s;
  data::TableEdit edit = s.undo.begin(s, {1, 1, 4});
  edit.keep(1, {.r1 = 1, .r2 = 100, .c1 = 4, .c2 = 4});
  edit.set_counts(1, 5, 4);
  for (int32_t r = 1; r <= 3; ++r) edit.set_value(1, r, 4, 1.0f);  // a formula failing at row 4
  s.undo.cancel(s);
  EXPECT_TRUE(testing_support::same_tables(s, before));
  EXPECT_EQ(s.cols(1), 3);
  EXPECT_EQ(s.undo.undoable(), 0u);
}

// A handle writes only while its own change is open: afterwards every setter refuses and
// the tables stay as they are, so no write can escape the history.
TEST(UndoLog, AHandleWhoseChangeEndedRefusesToWrite) {
  struct Case {
    const char* what;
    void (*end)(data::TableStore&);
  } ends[] = {
      {"committed", [](data::TableStore& s) { s.undo.commit(s); }},
      {"cancelled", [](data::TableStore& s) { s.undo.cancel(s); }},
      {"another change begun", [](data::TableStore& s) { s.undo.begin(s, {1, 1, 1}); }},
      {"taken back", [](data::TableStore& s) { s.undo.undo(s); }},
      {"history cleared", [](data::TableStore& s) { s.undo.clear(); }},
  };
  for (const Case& k : ends) {
    SCOPED_TRACE(k.what);
    data::TableStore s = filled();
    data::TableEdit edit = s.undo.begin(s, {1, 1, 1});
    edit.set_value(1, 1, 1, 1.0f);
    k.end(s);
    const data::TableStore before = s;
    EXPECT_THROW(edit.set_value(1, 1, 1, 2.0f), std::logic_error);
    EXPECT_THROW(edit.fill_cells(1, {.r1 = 1, .r2 = 5, .c1 = 1, .c2 = 3}, 0.0f), std::logic_error);
    EXPECT_THROW(edit.set_counts(1, 0, 0), std::logic_error);
    EXPECT_THROW(edit.set_heading(1, 1, "X"), std::logic_error);
    EXPECT_THROW(edit.delete_row(1, 1), std::logic_error);
    EXPECT_TRUE(testing_support::same_tables(s, before));
  }
  data::TableEdit none;
  EXPECT_THROW(none.set_value(1, 1, 1, 2.0f), std::logic_error);
  EXPECT_THROW(none.set_title(1, "X"), std::logic_error);
}

// A build with assertions checks every write against the open change: a writer that
// keeps nothing, held from before the change began, is stopped at the first write of a
// part the change has not kept.
TEST(UndoLogDeathTest, AWriteTheOpenChangeHasNotKeptStopsADebugBuild) {
  data::TableStore s = filled();
  data::TableWriter stray = s.without_undo();
  data::TableEdit edit = s.undo.begin(s, {1, 1, 1});
  edit.set_value(1, 1, 1, 5.0f);
  stray.set_value(1, 1, 1, 6.0f);  // kept by the change: Ctrl-Z still brings back what was there
  EXPECT_DEBUG_DEATH(stray.set_value(1, 1, 2, 1.0f), "holds_cells");
  EXPECT_DEBUG_DEATH(stray.fill_cells(1, {.r1 = 1, .r2 = 5, .c1 = 1, .c2 = 1}, 0.0f), "holds_cells");
  EXPECT_DEBUG_DEATH(stray.set_counts(2, 9, 3), "holds_counts");  // table 1's are kept
  EXPECT_DEBUG_DEATH(stray.set_title(1, "X"), "holds_labels");
  EXPECT_DEBUG_DEATH(s.without_undo(), "is_open");
}

// A range kept whole and then written cell by cell is held once; a write outside it keeps
// its own cell. Writes without undo keep nothing.
TEST(UndoLog, ACellAlreadyHeldIsNotKeptAgain) {
  data::TableStore s;
  s.obtain(2, 200000, 6);
  data::TableEdit edit = s.undo.begin(s, {1, 1, 1});
  edit.keep(1, {.r1 = 1, .r2 = 200000, .c1 = 2, .c2 = 2});
  for (int32_t r = 1; r <= 200000; ++r) edit.set_value(1, r, 2, static_cast<float>(r));
  edit.set_value(1, 1, 3, 5.0f);
  s.undo.commit(s);
  EXPECT_LT(s.undo.bytes(), 1024u);  // rows of zeros: no cells held, a few parts
  ASSERT_TRUE(s.undo.undo(s));
  EXPECT_EQ(s.value(1, 200000, 2), 0.0f);
  EXPECT_EQ(s.value(1, 1, 3), 0.0f);
  ASSERT_TRUE(s.undo.redo(s));
  EXPECT_EQ(s.value(1, 200000, 2), 200000.0f);
  EXPECT_EQ(s.value(1, 1, 3), 5.0f);

  data::TableWriter fill = s.without_undo();
  fill.fill_cells(2, {.r1 = 1, .r2 = 200000, .c1 = 1, .c2 = 6}, 1.0f);
  fill.set_counts(2, 200000, 6);
  EXPECT_EQ(s.undo.undoable(), 1u);
  EXPECT_EQ(s.undo.redoable(), 0u);
}

// A change is kept when any bit of the cells it covers differs afterwards, wherever in
// the rectangle; a zero's sign counts, so undo brings back exactly what was there.
TEST(UndoLog, AnyBitChangedInTheRectangleKeepsTheChange) {
  struct Case {
    const char* what;
    void (*before)(data::TableStore&);  // on top of filled(); cells kept: rows 1-5, cols 1-3
    void (*change)(data::TableEdit&);
    bool kept;
  } cases[] = {
      {"same values written", [](data::TableStore&) {},
       [](data::TableEdit& e) { e.set_value(1, 5, 3, e.store().value(1, 5, 3)); }, false},
      {"first cell", [](data::TableStore&) {}, [](data::TableEdit& e) { e.set_value(1, 1, 1, 0.5f); }, true},
      {"last cell", [](data::TableStore&) {}, [](data::TableEdit& e) { e.set_value(1, 5, 3, 0.0f); }, true},
      {"zeros written over zeros", [](data::TableStore& s) { zero(s); },
       [](data::TableEdit& e) { e.set_value(1, 3, 2, 0.0f); }, false},
      {"minus zero over zeros", [](data::TableStore& s) { zero(s); },
       [](data::TableEdit& e) { e.set_value(1, 5, 3, -0.0f); }, true},
      {"zero over minus zero",
       [](data::TableStore& s) {
         zero(s);
         s.without_undo().set_value(1, 4, 3, -0.0f);
       },
       [](data::TableEdit& e) { e.set_value(1, 4, 3, 0.0f); }, true},
  };
  for (const Case& c : cases) {
    data::TableStore s = filled();
    c.before(s);
    const uint64_t before = data::table_fingerprint(s);
    const uint32_t corner = std::bit_cast<uint32_t>(s.value(1, 4, 3));
    data::TableEdit edit = s.undo.begin(s, {1, 1, 1});
    edit.keep(1, {.r1 = 1, .r2 = 5, .c1 = 1, .c2 = 3});
    c.change(edit);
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
  data::TableWriter fill = s.without_undo();
  fill.set_counts(1, 200000, 6);
  for (int32_t c = 1; c <= 6; ++c)
    for (int32_t r = 1; r <= 200000; ++r) fill.set_value(1, r, c, static_cast<float>(r));
  // Erasing the whole table keeps its counts and two cells.
  data::TableEdit erase = s.undo.begin(s, {1, 1, 1});
  erase.keep(1, {.r1 = 1, .r2 = 1, .c1 = 1, .c2 = 2});
  erase.set_counts(1, 0, 6);
  s.undo.commit(s);
  EXPECT_LT(s.undo.bytes(), 1024u);
  ASSERT_TRUE(s.undo.undo(s));
  EXPECT_EQ(s.rows(1), 200000);
  EXPECT_EQ(s.value(1, 200000, 6), 200000.0f);
  // A new column of zeros keeps nothing for its cells.
  data::TableEdit column = s.undo.begin(s, {2, 1, 1});
  column.fill_cells(2, {.r1 = 1, .r2 = 200000, .c1 = 1, .c2 = 1}, 0.0f);
  column.set_counts(2, 200000, 1);
  s.undo.commit(s);
  EXPECT_LT(s.undo.bytes(), 2048u);
  // The bound: changes beyond it go, oldest first, the newest always stays.
  for (int i = 0; i < 40; ++i) {
    data::TableEdit edit = s.undo.begin(s, {1, 1, 1});
    edit.keep(1, {.r1 = 1, .r2 = 200000, .c1 = 1, .c2 = 6});  // 4.8 MB each
    edit.set_value(1, 1, 1, static_cast<float>(-i));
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
  data::TableWriter edit = s.without_undo();
  edit.set_value(1, 5, 3, 1.0f);
  EXPECT_TRUE(saved.tables_changed(s));
  edit.set_value(1, 5, 3, 53.0005f);
  EXPECT_FALSE(saved.changed(s, p));  // changed back
  edit.set_value(1, 6, 3, 1.0f);      // beyond the row count: not kept in a DATA file
  EXPECT_FALSE(saved.changed(s, p));
  edit.set_heading(1, 4, "X");
  EXPECT_TRUE(saved.changed(s, p));
  saved.tables_saved(s);
  p.LABTXT[39] = "last label";
  EXPECT_TRUE(saved.params_changed(p));
  EXPECT_FALSE(saved.tables_changed(s));
  saved.params_saved(p);
  EXPECT_FALSE(saved.changed(s, p));
  // Work the user let go at the quit is nothing to recover, whatever changed.
  edit.set_value(1, 1, 1, -7.0f);
  p.LABTXT[0] = "first label";
  EXPECT_TRUE(saved.changed(s, p));
  saved.let_go();
  EXPECT_FALSE(saved.changed(s, p));
}
