// The DATA file: bytes written, every version read, the heading split, and what a bad
// file does (a message, the read abandoned, the store within its capacity).
#include <gtest/gtest.h>

#include <vector>

#include "data_fixture.h"

namespace {

using data_test::crlf;
using data_test::make_store;
using data_test::read_data_text;
using data_test::Screen;

// Table 1 of the heat-test example, two rows of TIME and TEMP; heat_test.dat is its golden file,
// and other tests check the 23.5 at row 2, column 2. The counts are set before the values.
void fill_heat_test(data::TableStore& s) {
  data::TableWriter write = s.without_undo();
  write.set_title(1, "Heat test");
  write.set_counts(1, 2, 2);
  write.set_heading(1, 1, "TIME");
  write.set_heading(1, 2, "TEMP");
  write.set_value(1, 1, 1, 0.0f);
  write.set_value(1, 1, 2, 20.0f);
  write.set_value(1, 2, 1, 1.0f);
  write.set_value(1, 2, 2, 23.5f);
}

// Writes the whole store, expects status 0 from the writer, and returns the bytes.
std::string written(const data::TableStore& s) {
  data::StringSink sink;
  EXPECT_EQ(data::write_data_file(sink, s), 0);
  return sink.data();
}

// Only tables with rows in a are compared. Row counts are asserted first, so the loops never index
// past b's rows; headings are left to the callers. An ASSERT failing here returns from this helper
// only.
void expect_same_tables(const data::TableStore& a, const data::TableStore& b) {
  for (int32_t t = 1; t <= a.MAXTAB; ++t) {
    ASSERT_EQ(a.rows(t), b.rows(t)) << "table " << t;
    if (a.rows(t) == 0) continue;
    ASSERT_EQ(a.cols(t), b.cols(t)) << "table " << t;
    EXPECT_EQ(a.title(t).view(), b.title(t).view());
    for (int32_t i = 1; i <= a.rows(t); ++i)
      for (int32_t c = 1; c <= a.cols(t); ++c)
        ASSERT_EQ(a.value(t, i, c), b.value(t, i, c)) << t << "," << i << "," << c;
  }
}

TEST(DataFile, HeatTestExampleIsWrittenByteForByteAndReadBack) {
  Screen scr;
  auto s = make_store();
  fill_heat_test(s);
  const std::string bytes = written(s);
  EXPECT_EQ(bytes, data_test::golden_or_update("heat_test.dat", bytes));
  // The writer reports each table on row 10 from column 31.
  EXPECT_TRUE(scr.row(10).find("Writing table   1") == 31);

  auto back = make_store();
  ASSERT_TRUE(read_data_text(bytes, back));
  expect_same_tables(s, back);
  // Headings read back padded to twelve characters.
  EXPECT_EQ(back.heading(1, 1).view(), "TIME        ");
  EXPECT_EQ(back.heading(1, 2).view(), "TEMP        ");
  EXPECT_EQ(scr.row(10).substr(32, 16), "READ   1  TABLES");
}

TEST(DataFile, LineFeedOnlyFilesReadTheSame) {
  Screen scr;
  std::string lf = data_test::golden("heat_test.dat");
  // Every CR is removed, so the reader is fed LF-only records.
  std::erase(lf, '\r');
  auto s = make_store();
  ASSERT_TRUE(read_data_text(lf, s));
  EXPECT_EQ(s.value(1, 2, 2), 23.5f);
  EXPECT_EQ(s.title(1).trimmed(), "Heat test");
  EXPECT_EQ(s.heading(1, 2).trimmed(), "TEMP");
}

TEST(DataFile, RoundTripKeepsEveryTableAndTheSixthHeadingsFirstEightCharacters) {
  Screen scr;
  auto s = make_store(8, 100, 6);
  data::TableWriter write = s.without_undo();
  for (int32_t t : {1, 4, 8}) {
    // Table t gets 10*t rows; table 4 gets only three columns. The values are multiples of 0.5
    // with alternating sign, so they are exact in a float.
    write.set_counts(t, 10 * t, t == 4 ? 3 : 6);
    write.set_title(t, "Table number " + std::to_string(t) + " with a title of fifty characters!!");
    for (int32_t c = 1; c <= s.cols(t); ++c)
      write.set_heading(t, c, "HEAD" + std::to_string(c) + "-ABCDEFGH");
    for (int32_t i = 1; i <= s.rows(t); ++i)
      for (int32_t c = 1; c <= s.cols(t); ++c)
        write.set_value(t, i, c, (i % 2 ? -1.0f : 1.0f) * static_cast<float>(i * 125 + c) * 0.5f);
  }
  // Table 2 keeps its zero rows but gets three columns and a title, and the find below proves the
  // writer skips it.
  write.set_counts(2, s.rows(2), 3);  // a table without rows is not written
  write.set_title(2, "not written");
  const std::string bytes = written(s);
  EXPECT_EQ(bytes.find("not written"), std::string::npos);

  auto back = make_store(8, 100, 6);
  ASSERT_TRUE(read_data_text(bytes, back));
  expect_same_tables(s, back);
  // Fourteen-character headings are cut to the twelve-character field. The sixth heading runs into
  // columns past 80 and keeps only eight characters.
  EXPECT_EQ(back.heading(8, 5).view(), "HEAD5-ABCDEF");
  EXPECT_EQ(back.heading(8, 6).view(), "HEAD6-AB    ");  // columns 81..84 are not read
  EXPECT_EQ(back.heading(4, 3).view(), "HEAD3-ABCDEF");
}

TEST(DataFile, EmptyStoreGivesTheVersionRecordAloneAndReadingItChangesNothing) {
  Screen scr;
  auto s = make_store();
  EXPECT_EQ(written(s), " V4.14\r\n");
  auto other = make_store();
  fill_heat_test(other);
  // A file holding only the version record merges nothing, so the table filled before survives.
  ASSERT_TRUE(read_data_text(" V4.14\r\n", other));
  EXPECT_EQ(other.rows(1), 2);
  EXPECT_EQ(other.value(1, 2, 2), 23.5f);
}

TEST(DataFile, KeysFollowTheTableNumber) {
  Screen scr;
  auto s = make_store();
  s.without_undo().set_counts(3, 2, 0);
  const std::string bytes = written(s);
  // The header record puts key 100 and table, rows and columns in 12-wide fields. A 50-blank title
  // and an empty heading record " \" follow, then row records keyed 101 and 102 that carry no
  // values, since the table has no columns.
  EXPECT_EQ(bytes, " V4.14\r\n"
                   "         100           3           2           0\r\n" +
                       std::string(50, ' ') + "\r\n \\\r\n 101   \r\n 102   \r\n");
}

TEST(DataFile, LargeTableKeepsAsterisksInTheKeyAndReadsBackEqual) {
  Screen scr;
  auto s = make_store(2, 12000, 6);
  data::TableWriter write = s.without_undo();
  write.set_counts(1, 12000, 6);
  for (int32_t i = 1; i <= 12000; ++i)
    for (int32_t c = 1; c <= 6; ++c) write.set_value(1, i, c, static_cast<float>(i * 6 + c) * 0.25f);
  // Keys of 10000 and up overflow their four-character field as ****, yet the tables still read
  // back equal.
  const std::string bytes = written(s);
  EXPECT_NE(bytes.find("\r\n9999   "), std::string::npos);  // row 9959: key 9999
  EXPECT_NE(bytes.find("\r\n****   "), std::string::npos);  // row 9960 on: key 10000 and up

  auto back = make_store(2, 12000, 6);
  ASSERT_TRUE(read_data_text(bytes, back));
  expect_same_tables(s, back);
}

struct OldFile {
  const char* fixture;
  int32_t table, rows, cols;
  std::vector<float> values;  // row by row
  const char* title;
  const char* heading2;
};

// Each case reads one golden file of an older layout into a store whose target table has a stale
// title and heading. The empty expectations show that reading those layouts blanks them.
TEST(DataFile, OlderVersionsAreReadByTheirOwnRules) {
  const OldFile cases[] = {
      {"data_noversion.dat", 1, 2, 2, {0, 20, 1, 23.5f}, "", ""},
      {"data_noversion.dat", 3, 1, 3, {1, 2, 3}, "", ""},  // a row split over two lines
      {"data_v32.dat", 1, 2, 2, {5, 6, 7, 8}, "", ""},
      {"data_v40.dat", 2, 1, 2, {1.5f, -2.5f}, "Old title", "Y"},
  };
  for (const OldFile& c : cases) {
    SCOPED_TRACE(c.fixture);
    Screen scr;
    auto s = make_store();
    s.without_undo().set_title(c.table, "stale title");
    s.without_undo().set_heading(c.table, 2, "stale");
    ASSERT_TRUE(read_data_text(data_test::golden(c.fixture), s));
    EXPECT_EQ(s.rows(c.table), c.rows);
    EXPECT_EQ(s.cols(c.table), c.cols);
    EXPECT_EQ(s.title(c.table).trimmed(), c.title);
    EXPECT_EQ(s.heading(c.table, 2).trimmed(), c.heading2);
    // Entry k is row k/cols+1, column k%cols+1; with two columns, k=3 is row 2, column 2.
    for (size_t k = 0; k < c.values.size(); ++k)
      EXPECT_EQ(s.value(c.table, static_cast<int32_t>(k) / c.cols + 1, static_cast<int32_t>(k) % c.cols + 1), c.values[k]);
  }
}

TEST(DataFile, ReadingMergesIntoTheStore) {
  Screen scr;
  auto s = make_store();
  fill_heat_test(s);
  // data_v40.dat holds only table 2, so table 1 from the heat test is left untouched.
  ASSERT_TRUE(read_data_text(data_test::golden("data_v40.dat"), s));
  EXPECT_EQ(s.rows(1), 2);
  EXPECT_EQ(s.title(1).trimmed(), "Heat test");
  EXPECT_EQ(s.value(1, 2, 2), 23.5f);
  EXPECT_EQ(s.rows(2), 1);
}

TEST(DataFile, HeadingRecordSplitting) {
  struct Case {
    const char* record;
    std::vector<const char*> headings;
  } cases[] = {
      {"", {"", "", ""}},
      {" \\A", {"A", "", ""}},
      {" \\AB\\\\C", {"AB", "\\", "C"}},          // adjacent backslashes: the second is the heading
      {" \\X\\Y  ", {"X", "Y", ""}},              // a backslash inside a heading splits it
      {" \\ABCDEFGHIJKLMNOP\\Q", {"ABCDEFGHIJKL", "Q", ""}},
      {"\\1\\2\\3\\4\\5\\6\\7\\8", {"1", "2", "3"}},  // past the store's columns: dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // A three-column store with its labels cleared, so headings beyond the third column are
    // dropped and unset ones read as empty.
    auto s = make_store(2, 50, 3);
    s.without_undo().clear_labels(1);
    data::split_headings(c.record, s.without_undo(), 1);
    for (size_t k = 0; k < c.headings.size(); ++k)
      EXPECT_EQ(s.heading(1, static_cast<int32_t>(k) + 1).trimmed(), c.headings[k]);
  }
  // More than six backslashes: the seventh and later are text of the sixth heading.
  auto s = make_store(1, 50, 6);
  // In a six-column store the last heading takes the rest of the record, backslashes included.
  data::split_headings("\\1\\2\\3\\4\\5\\6\\7\\8", s.without_undo(), 1);
  EXPECT_EQ(s.heading(1, 6).trimmed(), "6\\7\\8");
}

TEST(DataFile, VersionIsTakenFromTheFirstVInColumnsOneToTwenty) {
  EXPECT_EQ(data::file_version(" V4.14").view(), "V4.14   ");
  EXPECT_EQ(data::file_version("  40 1 2 2 V3.2").view(), "V3.2    ");
  // The version is the eight characters from the V, whatever they are.
  EXPECT_EQ(data::file_version("xxV5.21 more text").view(), "V5.21 mo");
  // A V at column 21 is too late, and the result is all blanks.
  EXPECT_EQ(data::file_version(std::string(20, ' ') + "V4.14").view(), "        ");
  EXPECT_EQ(data::file_version("          40").view(), "        ");
  EXPECT_EQ(data::file_version("").view(), "        ");
}

struct BadFile {
  std::string text;
  std::string keys;     // what the message waits for
  std::string message;  // a piece of what the screen shows
};

// Each bad text is read into a store whose table 1 already has five rows. The checks are that the
// read fails, the screen shows the message, every scripted key is consumed, and every table's
// counts stay within 0..MAXROW and 0..MAXCOL. t1 is a valid table 1 that precedes some failures.
TEST(DataFile, BadFilesAreAbandonedWithAMessageAndTheStoreStaysWithinCapacity) {
  const std::string v = " V4.14\n";
  const std::string t1 = "  40 1 2 2\nT\n \\A \\B\n 41 1 2\n 42 3 4\n";
  const BadFile cases[] = {
      {v + "  70 9 1 1\nT\n\\\n 71 5\n", "x", " Trying to read table #            9 .  Max allowable is            8"},
      {v + "  70 2 51 1\n", "x", "trying to read           51  rows, limit is"},
      {v + "  70 2 1 7\n", "x", "trying to read            7  columns, limit is"},
      {v + "  70 0 1 1\n", "<Enter>", " ERROR reading TABLE#,#ROWS,#COLS for line #           70"},
      {v + "  70 -3 1 1\n", "<Enter>", " ERROR reading TABLE#,#ROWS,#COLS for line #           70"},
      {v + "  70 2 -1 1\n", "<Enter>", "rows          -1"},
      {v + "  70 2 1 -1\n", "<Enter>", "columns          -1"},
      {v + "  70 two 1 1\n", "<Enter>", " ERROR reading TABLE#,#ROWS,#COLS for line #           70"},
      {v + t1 + "  70 2 3 1\nT\n \\A\n 71 1\n", "<Enter>", " At line #           71"},
      {v + t1 + "  70 2 3 1\n", "<Enter>", " END of data file encountered before all expected data read."},
      {v + "  70 2 2 2\nT\n \\A \\B\n 71 1 x\n", "<Enter>", "reading data to be plotted at line #           71"},
      {v + "  70 2 1 1\nT\n \\A\n 71 " + std::string(70000, '1') + "\n", "<Enter>", "a line longer than        65536"},
      {v + "  70 2 1 1\nT\n \\A\n\x1a 71 5\n", "<Enter>", " END of data file"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.message);
    Screen scr(c.keys);
    auto s = make_store();
    s.without_undo().set_counts(1, 5, 1);
    s.without_undo().set_value(1, 1, 1, 42.0f);
    // The text is converted to CR LF records, as the writer produces.
    EXPECT_FALSE(read_data_text(crlf(c.text), s));
    EXPECT_TRUE(scr.shows(c.message)) << scr.text();
    EXPECT_TRUE(scr.keys_used());
    for (int32_t t = 1; t <= s.MAXTAB; ++t) {
      EXPECT_GE(s.rows(t), 0);
      EXPECT_LE(s.rows(t), s.MAXROW);
      EXPECT_GE(s.cols(t), 0);
      EXPECT_LE(s.cols(t), s.MAXCOL);
    }
  }
}

// The tables kept while a file's extent is found store what reading the file stores:
// every version's layout, titles and headings, a row split over lines, keys of
// asterisks; and into a store too small for them, the same message and the same tables.
TEST(DataFile, TablesKeptWhileSizingStoreWhatReadingTheFileStores) {
  Screen scr("<Enter><Enter><Enter>");
  auto big = make_store(2, 12000, 6);
  data::TableWriter big_w = big.without_undo();
  big_w.set_counts(1, 12000, 6);
  big_w.set_title(1, "Large");
  for (int32_t i = 1; i <= 12000; ++i)
    for (int32_t c = 1; c <= 6; ++c) big_w.set_value(1, i, c, static_cast<float>(i * 6 + c) * 0.25f);
  auto two = make_store();
  fill_heat_test(two);
  data::TableWriter two_w = two.without_undo();
  two_w.set_counts(5, 1, 3);
  two_w.set_title(5, "Fifth");
  two_w.set_heading(5, 3, "LAST");
  two_w.set_value(5, 1, 3, -7.5f);
  const std::string texts[] = {data_test::golden("heat_test.dat"), data_test::golden("data_noversion.dat"),
                               data_test::golden("data_v32.dat"),  data_test::golden("data_v40.dat"),
                               written(big),                       written(two)};
  for (const std::string& text : texts) {
    // Twelve thousand rows hold every table, while one row is too small for any of the multi-row
    // tables.
    for (int32_t rows : {12000, 1}) {  // room for every table, and too little for any
      SCOPED_TRACE(text.substr(0, 20) + " into rows " + std::to_string(rows));
      auto read = make_store(8, rows, 6), kept = make_store(8, rows, 6);
      read.without_undo().set_title(2, "stale");
      kept.without_undo().set_title(2, "stale");
      Screen by_reading("x");
      // The same text is read twice: once directly, and once as an extent pass that copies the
      // tables and then stores the copy. Both must return the same result, leave identical screen
      // text, and produce the same tables and every heading, including those of tables without
      // rows.
      const bool read_ok = read_data_text(text, read);
      const std::string read_screen = by_reading.text();

      Screen by_copy("x");
      data::InputLines in(text);
      const data::Version version = data::read_version(in);
      data::DataFileCopy copy;
      const auto extent = data::data_file_extent(in, version, &copy);
      // Finding the extent does not touch the store, so it succeeds for these files even when the
      // store is too small.
      ASSERT_TRUE(extent);
      EXPECT_EQ(data::store_data_copy(copy, kept), read_ok);
      EXPECT_EQ(by_copy.text(), read_screen);
      expect_same_tables(read, kept);
      for (int32_t t = 1; t <= read.MAXTAB; ++t)
        for (int32_t c = 1; c <= read.MAXCOL; ++c) EXPECT_EQ(kept.heading(t, c).view(), read.heading(t, c).view());
    }
  }
  // A file that cannot be read keeps nothing.
  Screen bad("<Enter>");
  data::InputLines in(crlf(" V4.14\n  70 2 2 2\nT\n \\A \\B\n 71 1 x\n"));
  data::DataFileCopy copy;
  // When the extent pass fails, the copy is left with no tables.
  EXPECT_FALSE(data::data_file_extent(in, data::read_version(in), &copy));
  EXPECT_TRUE(bad.shows("reading data to be plotted at line #           71"));
  EXPECT_TRUE(copy.tables.empty());
}

TEST(DataFile, AbandonedReadKeepsTheTablesReadBefore) {
  Screen scr("<Enter>");
  auto s = make_store();
  // The heat-test file followed by a table 2 whose row has an unreadable value.
  std::string text = data_test::golden("heat_test.dat") + "  70 2 2 2\r\nT\r\n \\A\r\n 71 1 oops\r\n";
  EXPECT_FALSE(read_data_text(text, s));
  EXPECT_EQ(s.rows(1), 2);
  EXPECT_EQ(s.value(1, 2, 2), 23.5f);
  // Table 1 stays as read, and table 2 already holds the row count from its header record.
  EXPECT_EQ(s.rows(2), 2);  // the counts already say the full size
  EXPECT_TRUE(scr.shows("Pause - Please enter a blank line"));
  EXPECT_TRUE(scr.shows("READ ERROR"));
}

}  // namespace
