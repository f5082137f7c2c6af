// The table editor driven by key scripts: typing, page moves, GoTo, erase, delete line,
// the heading row and the limits of the store.
#include <gtest/gtest.h>

#include "entry/table_editor.h"
#include "entry_fixture.h"

namespace {

using entry_test::Session;

// The key legend on screen row 23 from column 7; the page-key marker follows from column 68.
const std::string kFooter = " F6-GoTo  F7-Gen Col  F8-Erase Table  F9-Delete Line  F10-Return ";

TEST(TableEditor, TypesTheHeatTestTable) {
  // Up leaves row 1 for the heading row and Up again for the title; the column is kept on the way
  // back down, so 20 lands in row 1, column 2, and Shift-Tab returns to column 1 for the 0.
  Session s(
      "<Up>TIME<Tab>TEMP<Up>Heat test<Down><Down>"  // headings and title
      "20<S-Tab>0<Enter>1<Tab>23.5<F10>");
  s.edit(1);
  EXPECT_EQ(s.store.title(1), "Heat test");
  EXPECT_EQ(s.store.heading(1, 1), "TIME");
  EXPECT_EQ(s.store.heading(1, 2), "TEMP");
  EXPECT_EQ(s.store.rows(1), 2);
  EXPECT_EQ(s.store.cols(1), 2);
  EXPECT_EQ(s.store.value(1, 1, 1), 0.0f);
  EXPECT_EQ(s.store.value(1, 1, 2), 20.0f);
  EXPECT_EQ(s.store.value(1, 2, 1), 1.0f);
  EXPECT_EQ(s.store.value(1, 2, 2), 23.5f);

  // A second session reopens the stored table with no keys, so the first drawn screen can be read.
  Session again("");
  again.store = s.store;
  again.edit_until_keys_run_out(1);
  // Row 0 holds the title at column 12 for 50 cells and the page text at 63-78; row 1 holds
  // headings, row 2 column labels, and data starts at row 3 with each column 13 cells wide
  // (columns 2, 15, 28) and values right-aligned in 12 cells with six decimals.
  EXPECT_EQ(again.text(0, 1, 11), " TABLE  1= ");  // the number overwrites two cells
  EXPECT_EQ(again.text(0, 12, 50), std::string("Heat test") + std::string(41, ' '));
  EXPECT_EQ(again.text(0, 63, 16), " PAGE  1  OF  1 ");
  EXPECT_EQ(again.text(1, 2, 25), "TIME         TEMP        ");
  EXPECT_EQ(again.text(2, 4, 21), "   COL 1        COL 2");
  EXPECT_EQ(again.text(3, 2, 25), "    0.000000    20.000000");
  EXPECT_EQ(again.text(4, 2, 25), "    1.000000    23.500000");
  EXPECT_EQ(again.text(5, 2, 25), std::string(25, ' '));
  EXPECT_EQ(again.text(23, 7, 65), kFooter);
  EXPECT_EQ(again.text(23, 72, 2), "\xCD\xCD");  // no " PgDn " on a one-page table
  EXPECT_EQ(static_cast<uint8_t>(again.text(0, 0, 1)[0]), 213);  // the frame
  EXPECT_EQ(again.attr(0, 12), screen::colors().IVALUE);
  EXPECT_EQ(again.attr(0, 63), screen::colors().IHILIT);
  // The cursor starts on row 1, column 1: screen row 3, column 2.
  EXPECT_EQ(again.cursor_row(), 3);
  EXPECT_EQ(again.cursor_col(), 2);
}

TEST(TableEditor, PageDownOnATwentyRowTableAddsOneRowOfZeros) {
  Session first("");
  first.fill(1, 20, 2);
  first.edit_until_keys_run_out(1);
  // The page count is rows/20 + 1 with integer division, so 20 rows give 2 pages and the second
  // would begin with row 21.
  EXPECT_EQ(first.text(0, 63, 16), " PAGE  1  OF  2 ");
  EXPECT_EQ(first.text(23, 68, 6), " PgDn ");

  Session down("<PgDn>");
  down.fill(1, 20, 2);
  // A value planted beyond the row count must be overwritten with zero when PgDn adds row 21.
  down.store.without_undo().set_value(1, 21, 1, 777.0f);  // left over from earlier contents
  down.edit_until_keys_run_out(1);
  EXPECT_EQ(down.store.rows(1), 21);
  EXPECT_EQ(down.store.value(1, 21, 1), 0.0f);
  EXPECT_EQ(down.text(0, 63, 16), " PAGE  2  OF  2 ");
  EXPECT_EQ(down.text(23, 68, 9), " PgUp/Dn ");
  EXPECT_EQ(down.text(3, 2, 25), "    0.000000     0.000000");
  EXPECT_EQ(down.text(4, 2, 12), std::string(12, ' '));
  EXPECT_EQ(down.cursor_row(), 3);

  Session back("<PgDn><PgUp>");
  back.fill(1, 20, 2);
  back.edit_until_keys_run_out(1);
  EXPECT_EQ(back.text(0, 63, 16), " PAGE  1  OF  2 ");
  // PgUp from page 2 lands on row 20, the last row of page 1; its cell shows 100*20+1.
  EXPECT_EQ(back.cursor_row(), 22);  // row 20
  EXPECT_EQ(back.text(22, 2, 12), " 2001.000000");
}

TEST(TableEditor, EnterOnRowTwentyTurnsThePage) {
  // GoTo row 20, then Enter moves to row 21 on page 2, screen row 3; the 25-row table does not
  // grow.
  Session s("<F6>20<Enter><Enter>");
  s.fill(1, 25, 2);
  s.edit_until_keys_run_out(1);
  EXPECT_EQ(s.text(0, 63, 16), " PAGE  2  OF  2 ");
  EXPECT_EQ(s.cursor_row(), 3);
  EXPECT_EQ(s.store.rows(1), 25);
}

TEST(TableEditor, PagingPastTheEndFillsEveryNewRowWithZeros) {
  // PgDn from the heading row of a 5-row table: the table now reaches row 21.
  Session s("<Up><PgDn>");
  s.fill(1, 5, 2);
  for (int32_t r = 6; r <= 21; ++r) s.store.without_undo().set_value(1, r, 2, 777.0f);
  s.edit_until_keys_run_out(1);
  EXPECT_EQ(s.store.rows(1), 21);
  for (int32_t r = 6; r <= 21; ++r) EXPECT_EQ(s.store.value(1, r, 2), 0.0f) << "row " << r;
}

TEST(TableEditor, MovingPastTheLastRowOrColumnGrowsTheTableWithZeros) {
  // Down three times from row 1 reaches row 4 and grows the table; the new cells show as "0." at
  // the left of their fields, and the planted 555 becomes zero.
  Session rows("<Down><Down><Down>");
  rows.fill(1, 3, 2);
  rows.store.without_undo().set_value(1, 4, 1, 555.0f);
  rows.edit_until_keys_run_out(1);
  EXPECT_EQ(rows.store.rows(1), 4);
  EXPECT_EQ(rows.store.value(1, 4, 1), 0.0f);
  EXPECT_EQ(rows.store.value(1, 4, 2), 0.0f);
  EXPECT_EQ(rows.text(6, 2, 25), "0.           0.          ");
  EXPECT_EQ(rows.cursor_row(), 6);

  // Two Tabs reach column 3 at screen column 28 and add a column of zeros to every row.
  Session cols("<Tab><Tab>");
  cols.fill(1, 3, 2);
  cols.store.without_undo().set_value(1, 2, 3, 555.0f);
  cols.edit_until_keys_run_out(1);
  EXPECT_EQ(cols.store.cols(1), 3);
  for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(cols.store.value(1, r, 3), 0.0f);
  for (int r = 3; r <= 5; ++r) EXPECT_EQ(cols.text(r, 28, 12), "0.          ");
  EXPECT_EQ(cols.cursor_col(), 28);
}

TEST(TableEditor, ACellIsStoredAsItsDisplayEvenWithoutTyping) {
  Session s("<Down><F10>");
  s.fill(1, 2, 1);
  s.store.without_undo().set_value(1, 1, 1, 1.23456789f);
  s.edit(1);
  // Leaving the cell stores its six-decimal display, so 1.23456789 becomes 1.234568.
  EXPECT_EQ(s.store.value(1, 1, 1), 1.234568f);
}

TEST(TableEditor, EscLeavesWithoutStoringTheCellAndF10StoresIt) {
  Session esc("7<Esc>");
  esc.fill(1, 2, 2);
  esc.edit(1);
  // Esc keeps the filled value 100*1+1 and drops the typed 7.
  EXPECT_EQ(esc.store.value(1, 1, 1), 101.0f);

  Session f10("7<F10>");
  f10.fill(1, 2, 2);
  f10.edit(1);
  EXPECT_EQ(f10.store.value(1, 1, 1), 7.0f);
}

TEST(TableEditor, ACellThatHoldsNoNumberIsEditedAgain) {
  // "abc" is refused with a beep and the cell is edited again; 5 then Enter stores 5 and moves to
  // row 2, screen row 4.
  Session s("abc<Enter><C-End>5<Enter>");
  s.fill(1, 2, 1);
  s.edit_until_keys_run_out(1);
  EXPECT_EQ(s.store.value(1, 1, 1), 5.0f);
  EXPECT_EQ(s.cursor_row(), 4);
  EXPECT_GE(s.beeps(), 1);
}

TEST(TableEditor, GoToReachesRowsBeyondFourDigits) {
  // The store of 58,250 rows needs a five-cell GoTo field.
  Session typing("<F6>25000");
  typing.store.obtain(2, 58250, 2);
  typing.store.without_undo().clear_all();
  typing.fill(1, 30000, 2);
  typing.edit_until_keys_run_out(1);
  // With 58,250 rows the prompt field starts at column 58 in highlight, while column 57 is plain
  // text.
  EXPECT_EQ(typing.text(6, 24, 37), "Enter data row number ===>   25000   ");
  EXPECT_EQ(typing.text(7, 24, 23), "(Hit RETURN to proceed)");
  EXPECT_EQ(typing.attr(6, 57), screen::colors().ITEXT);
  EXPECT_EQ(typing.attr(6, 58), screen::colors().IHILIT);

  struct Case {
    const char* typed;
    const char* cell;
    const char* page;  // columns 62-78
  };
  // Row 25000 is the 20th row of page (25000-1)/20+1 = 1250 and holds 2500001, shown in E
  // notation; 0 and 99999 both go to the last row, 30000, on page 1500 of 30000/20+1 = 1501.
  const Case cases[] = {{"25000", " 2.50000E+06", "PAGE 1250 OF 1501"},
                        {"0", " 3.00000E+06", "PAGE 1500 OF 1501"},
                        {"99999", " 3.00000E+06", "PAGE 1500 OF 1501"}};
  for (const Case& c : cases) {
    Session s(std::string("<F6>") + c.typed + "<Enter>");
    s.store.obtain(2, 58250, 2);
    s.store.without_undo().clear_all();
    s.fill(1, 30000, 2);
    s.edit_until_keys_run_out(1);
    EXPECT_EQ(s.text(0, 62, 17), c.page) << c.typed;
    EXPECT_EQ(s.cursor_row(), 22) << c.typed;                     // row 20 of its page
    EXPECT_EQ(s.cursor_col(), 2) << c.typed;
    EXPECT_EQ(s.text(22, 2, 12), c.cell) << c.typed;
  }
}

// The page text keeps its look while the counts fit two digits, and past them shows
// them whole: it always ends at column 78, closes up its blanks to stay right of the
// title, and only five-digit counts reach over the title's last two columns.
TEST(TableEditor, PageTextShowsEveryCountWhole) {
  struct Case {
    int32_t rows;
    bool last_row;  // GoTo the table's last row, else the first page
    const char* text;
  } cases[] = {
      {1979, true, " PAGE 99  OF 99 "},      {1980, false, " PAGE  1  OF 100 "},
      {1981, true, " PAGE 100 OF 100 "},     {19980, true, "PAGE 999 OF 1000"},
      {19999, false, " PAGE 1 OF 1000 "},    {20000, true, "PAGE 1000 OF 1001"},
      {1000000, false, " PAGE 1 OF 50001 "}, {1000000, true, "PAGE 50000 OF 50001"},
  };
  for (const Case& c : cases) {
    // With last_row the script goes to the table's last row; otherwise it has no keys and page 1
    // stays shown.
    Session s(c.last_row ? "<F6>" + std::to_string(c.rows) + "<Enter>" : std::string());
    s.store.obtain(1, c.rows + 1, 2);
    s.store.without_undo().clear_all();
    s.fill(1, c.rows, 2);
    s.store.without_undo().set_title(1, std::string(50, 'T'));
    s.edit_until_keys_run_out(1);
    const auto width = static_cast<int32_t>(std::string_view(c.text).size());
    // The text always ends at column 78: "PAGE 50000 OF 50001" is 19 cells, so it starts at column
    // 60, over the title's last two columns.
    EXPECT_EQ(s.text(0, 79 - width, width), c.text) << c.rows;
    EXPECT_EQ(s.attr(0, 79 - width), screen::colors().IHILIT) << c.rows;
    EXPECT_EQ(static_cast<uint8_t>(s.text(0, 79, 1)[0]), 184) << c.rows;  // the frame's corner
    // Whatever of the title and the frame line the text leaves is as it was.
    const std::string left = s.text(0, 12, 79 - width - 12);
    // Row 0 from column 12 is compared with 50 title characters followed by the frame line, cut to
    // the length the page text leaves.
    EXPECT_EQ(left, (std::string(50, 'T') + "\xCD").substr(0, left.size())) << c.rows;
  }
}

TEST(TableEditor, GoToFieldIsAsWideAsTheLargestRowNumberWithinTheBox) {
  // Width is the digit count of the largest row number but never below 4 here: 100 and 9999 give
  // 4, 58250 gives 5, 1000000 gives 7.
  EXPECT_EQ(entry::detail::goto_field_width(100), 4);
  EXPECT_EQ(entry::detail::goto_field_width(9999), 4);
  EXPECT_EQ(entry::detail::goto_field_width(58250), 5);
  EXPECT_EQ(entry::detail::goto_field_width(1000000), 7);
  // 2147483647 has ten digits, yet the field is capped at 8.
  EXPECT_EQ(entry::detail::goto_field_width(2147483647), 8);  // the box ends at column 60
}

TEST(TableEditor, GoToFindsTheRowOrTheLastOne) {
  struct Case {
    const char* typed;
    int32_t table_row;
  };
  // 0, -5 and 9999 go to the last row, 45, and "12.95" goes to row 13.
  const Case cases[] = {{"0", 45},  {"-5", 45}, {"9999", 45}, {"45", 45},
                        {"44", 44}, {"12.95", 13}, {"1", 1},  {"21", 21}};
  for (const Case& c : cases) {
    Session s(std::string("<Tab><F6>") + c.typed + "<Enter>");
    s.store.obtain(8, 10000, 2);  // a five-cell GoTo field
    s.store.without_undo().clear_all();
    s.fill(1, 45, 2);
    s.edit_until_keys_run_out(1);
    // Screen row is table row - 20*page + 2: row 44 is on page index 2, so it shows at 44-40+2 =
    // 6, and the page digit at column 70 is '1' + 2.
    const int32_t page = (c.table_row - 1) / 20;
    EXPECT_EQ(s.cursor_row(), c.table_row - 20 * page + 2) << c.typed;
    EXPECT_EQ(s.cursor_col(), 15) << c.typed;  // the column is kept
    EXPECT_EQ(s.text(0, 69, 2), std::string(1, ' ') + static_cast<char>('1' + page)) << c.typed;
  }
}

TEST(TableEditor, GoToWithoutANumberShowsTheLastPageAtTheCursorOfTheLastDraw) {
  // "x" is no row number: it beeps once and shows the last page, yet the cursor sits at row 1,
  // column 1 rather than row 3, column 2, where it was.
  Session s("<Down><Down><Tab><F6>x<Enter>");
  s.fill(1, 45, 2);
  s.edit_until_keys_run_out(1);
  EXPECT_EQ(s.text(0, 63, 16), " PAGE  3  OF  3 ");
  EXPECT_EQ(s.cursor_row(), 3);  // row 1 and column 1, as when the first page was drawn
  EXPECT_EQ(s.cursor_col(), 2);
  EXPECT_EQ(s.beeps(), 1);
}

TEST(TableEditor, F8ErasesTheTableAndAnEmptyTableStartsAsOneRowOfTwoZeros) {
  // F8 leaves zero rows but keeps 3 columns.
  Session s("<F8>");
  s.fill(1, 5, 3);
  s.edit(1);
  EXPECT_EQ(s.store.rows(1), 0);
  EXPECT_EQ(s.store.cols(1), 3);

  Session again("<F10>");
  again.store = s.store;
  // When an empty table is opened it becomes one row of two zeros, with 2 columns, and the planted
  // 9 is overwritten.
  again.store.without_undo().set_value(1, 1, 2, 9.0f);
  again.edit(1);
  EXPECT_EQ(again.store.rows(1), 1);
  EXPECT_EQ(again.store.cols(1), 2);
  EXPECT_EQ(again.store.value(1, 1, 1), 0.0f);
  EXPECT_EQ(again.store.value(1, 1, 2), 0.0f);
}

TEST(TableEditor, DeleteLineMovesTheRowsBelowUp) {
  // Deleting row 2 leaves the values 101, 301, 401, 501; the cursor stays on screen row 4, now row
  // 2, and screen row 7 turns blank.
  Session s("<Down><F9>");
  s.fill(1, 5, 2);
  s.edit_until_keys_run_out(1);
  EXPECT_EQ(s.store.rows(1), 4);
  const float expected[] = {101, 301, 401, 501};
  for (int32_t r = 1; r <= 4; ++r) EXPECT_EQ(s.store.value(1, r, 1), expected[r - 1]);
  EXPECT_EQ(s.text(4, 2, 25), "  301.000000   302.000000");
  EXPECT_EQ(s.text(6, 2, 25), "  501.000000   502.000000");
  EXPECT_EQ(s.text(7, 2, 25), std::string(25, ' '));
  EXPECT_EQ(s.cursor_row(), 4);
}

TEST(TableEditor, DeleteLineAtTheEdges) {
  // A table's only row is not removed.
  Session only("<F9>");
  only.fill(1, 1, 2);
  only.edit_until_keys_run_out(1);
  EXPECT_EQ(only.store.rows(1), 1);
  EXPECT_EQ(only.cursor_row(), 3);

  Session last("<Down><Down><F9>");
  last.fill(1, 3, 2);
  last.edit_until_keys_run_out(1);
  EXPECT_EQ(last.store.rows(1), 2);
  EXPECT_EQ(last.text(5, 2, 25), std::string(25, ' '));
  EXPECT_EQ(last.cursor_row(), 4);  // up to the new last row

  // Deleting row 41, the only row on page 3, goes back to row 40 on page 2; 40 rows still count
  // 40/20+1 = 3 pages.
  Session page("<F6>41<Enter><F9>");
  page.fill(1, 41, 2);
  page.edit_until_keys_run_out(1);
  EXPECT_EQ(page.store.rows(1), 40);
  EXPECT_EQ(page.text(0, 63, 16), " PAGE  2  OF  3 ");
  EXPECT_EQ(page.cursor_row(), 22);  // row 40
}

TEST(TableEditor, UpFromRowOneVisitsTheHeadingAndTheTitle) {
  struct Case {
    const char* keys;
    int row, col;
  };
  // The heading row is screen row 1 and the title is row 0 at column 12; Esc on the heading row
  // returns to row 1 in the heading's column, and in every case the column count stays 2.
  const Case cases[] = {{"<Up>", 1, 2},
                        {"<Up><Up>", 0, 12},
                        {"<Up><Up><Down>", 1, 2},
                        {"<Up><Up><Down><Down>", 3, 2},
                        {"<Up><Tab><Esc>", 3, 15},
                        // a heading beyond the table's columns can be typed; the cursor
                        // comes back to the table's last column
                        {"<Up><Tab><Tab>X<Down>", 3, 15},
                        {"<Up><Tab><Tab><PgUp>", 3, 15}};
  for (const Case& c : cases) {
    Session s(c.keys);
    s.fill(1, 3, 2);
    s.edit_until_keys_run_out(1);
    EXPECT_EQ(s.cursor_row(), c.row) << c.keys;
    EXPECT_EQ(s.cursor_col(), c.col) << c.keys;
    EXPECT_EQ(s.store.cols(1), 2) << c.keys;
  }
  Session typed("<Up><Tab><Tab>X<Down>");
  typed.fill(1, 3, 2);
  typed.edit_until_keys_run_out(1);
  EXPECT_EQ(typed.store.heading(1, 3), "X");
}

TEST(TableEditor, HeadingRowPageKeysAndF10) {
  // PgUp from page 2 lands on row 20 of page 1, screen row 22.
  Session down("<F6>30<Enter><Up><PgUp>");
  down.fill(1, 30, 1);
  down.edit_until_keys_run_out(1);
  EXPECT_EQ(down.text(0, 63, 16), " PAGE  1  OF  2 ");
  EXPECT_EQ(down.cursor_row(), 22);

  // PgDn from the heading row of page 1 reaches row 21 on page 2, screen row 3.
  Session up("<Up><PgDn>");
  up.fill(1, 30, 1);
  up.edit_until_keys_run_out(1);
  EXPECT_EQ(up.text(0, 63, 16), " PAGE  2  OF  2 ");
  EXPECT_EQ(up.cursor_row(), 3);

  Session leave("<Up>NEW<F10>");
  leave.fill(1, 3, 1);
  leave.edit(1);
  EXPECT_EQ(leave.store.heading(1, 1), "NEW");
}

TEST(TableEditor, MovingBelowTheLastRowOfTheStoreIsRefused) {
  // With a store of 50 rows, Down from row 50 is refused with a message on screen row 13 from
  // column 13.
  Session s("<F6>50<Enter><Down>");
  s.store.obtain(8, 50, 2);
  s.store.without_undo().clear_all();
  s.fill(1, 50, 2);
  s.edit_until_keys_run_out(1);
  EXPECT_EQ(s.text(13, 13, 54), " ***** MAX # ROWS IN TABLE EXCEEDED - HIT ANY KEY ... ");

  // Any key clears the message back to ITEXT blanks and returns to row 50, screen row 12
  // (50-40+2), without growing the table.
  Session after("<F6>50<Enter><Down>x");
  after.store.obtain(8, 50, 2);
  after.store.without_undo().clear_all();
  after.fill(1, 50, 2);
  after.edit_until_keys_run_out(1);
  EXPECT_EQ(after.text(13, 13, 54), std::string(54, ' '));
  EXPECT_EQ(after.attr(13, 13), screen::colors().ITEXT);
  EXPECT_EQ(after.cursor_row(), 12);  // back on row 50
  EXPECT_EQ(after.store.rows(1), 50);
}

TEST(TableEditor, PageDownBeyondTheStoreIsRefusedWithThePause) {
  // PgDn from page 3 would reach past the store's 50 rows, so the message is written as a
  // free-form line followed by the pause, and the page and row count stay as they were.
  Session s("<F6>50<Enter><PgDn>{screen}<Enter>");
  s.store.obtain(8, 50, 2);
  s.store.without_undo().clear_all();
  s.fill(1, 50, 2);
  s.edit_until_keys_run_out(1);
  const std::string shown = "\n" + s.display.out.str();
  // A free-form line: its record's blank, then the message's own.
  EXPECT_NE(shown.find("\n  ***** WILL EXCEED MAX # ROWS IF PGDN *****\n"), std::string::npos);
  EXPECT_NE(shown.find("Pause - Please enter a blank line"), std::string::npos);
  EXPECT_EQ(s.text(0, 63, 16), " PAGE  3  OF  3 ");
  EXPECT_EQ(s.cursor_row(), 3);
  EXPECT_EQ(s.store.rows(1), 50);
}

TEST(TableEditor, AStoreOfOneColumnStartsATableOfOneColumn) {
  // With a one-column store, an empty table starts with one row of one column, and Tab does not
  // add a second column.
  Session s("<Tab>");
  s.store.obtain(8, 100, 1);
  s.store.without_undo().clear_all();
  s.edit_until_keys_run_out(1);
  EXPECT_EQ(s.store.rows(1), 1);
  EXPECT_EQ(s.store.cols(1), 1);
  EXPECT_EQ(s.cursor_col(), 2);
}

}  // namespace
