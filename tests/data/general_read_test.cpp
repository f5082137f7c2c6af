// The general-file reader driven by keys: as-is, by items, by column pairs, with a key
// word and skipped lines, and where it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data_fixture.h"
#include "support/nearest_real.h"

namespace {

using data_test::Screen;

struct Result {
  int32_t t = 0, rows = -1, cols = -1;
  std::string screens;  // what {screen} directives printed
  bool keys_used = false;
  std::string last_screen;
};

Result run(const std::string& file, const std::string& keys, data::TableStore& s) {
  Screen scr(keys);
  data::InputLines in(file);
  Result r;
  data::read_general_file(in, s, r.t, r.rows, r.cols);
  r.screens = scr.d.out.str();
  r.keys_used = scr.keys_used();
  r.last_screen = scr.text();
  return r;
}

std::vector<float> column(const data::TableStore& s, int32_t t, int32_t c, int32_t rows) {
  std::vector<float> v;
  for (int32_t i = 1; i <= rows; ++i) v.push_back(s.value(t, i, c));
  return v;
}

// Table, no key word, no skips, the mode.
std::string plain(int table, int mode) {
  return std::to_string(table) + "<Enter>N<Enter>0<Enter>0<Enter>" + std::to_string(mode) + "<Enter>";
}

TEST(GeneralFile, ItemsAreSeparatedByBlankCommaEqualsSignOrTab) {
  EXPECT_EQ(data::count_items(""), 0);
  EXPECT_EQ(data::count_items("   ,, ,\t="), 0);
  EXPECT_EQ(data::count_items("1,,2  x=3"), 5);  // the empty field between the commas is one
  EXPECT_EQ(data::count_items("1;2;"), 3);
  EXPECT_EQ(data::count_items("x= 1, y= 2"), 4);
  EXPECT_EQ(data::count_items(" -1.5E2,abc"), 2);
  EXPECT_EQ(data::count_items("2/27/2003\t81.5\t82.0"), 3);
}

TEST(GeneralFile, AsIsReadsEveryLineUpToABlankOneWhenTheUserStopsThere) {
  auto s = data_test::make_store();
  Result r = run("1 2 3\n4,5,6\n 7  8  9\n\n10 11 12\n", plain(2, 1) + "N", s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.t, 2);
  EXPECT_EQ(r.rows, 3);
  EXPECT_EQ(r.cols, 3);
  EXPECT_EQ(column(s, 2, 1, 3), (std::vector<float>{1, 4, 7}));
  EXPECT_EQ(column(s, 2, 3, 3), (std::vector<float>{3, 6, 9}));
  EXPECT_NE(r.last_screen.find(" 3 vals/line"), std::string::npos);
  EXPECT_NE(r.last_screen.find("READ GENERAL FILE"), std::string::npos);
}

TEST(GeneralFile, ItemsTwoAndFiveOfSixUntilALineIsTooShort) {
  auto s = data_test::make_store();
  const std::string file = "1 2 3 4 5 6\n11 12 13 14 15 16\n21,22,23,24,25,26\n31 32 33 34\n41 42 43 44 45 46\n";
  Result r = run(file, plain(1, 2) + "2 5<Enter>{screen}x", s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.rows, 3);
  EXPECT_EQ(r.cols, 2);
  EXPECT_EQ(column(s, 1, 1, 3), (std::vector<float>{2, 12, 22}));
  EXPECT_EQ(column(s, 1, 2, 3), (std::vector<float>{5, 15, 25}));
  EXPECT_NE(r.last_screen.find(" Not enough items on line 4"), std::string::npos);
  EXPECT_NE(r.screens.find(" Line 4: 4 items, item 5 wanted"), std::string::npos) << r.screens;
  // The refusal clears the row it writes: nothing of "Reading  2 items:" is left.
  EXPECT_EQ(r.last_screen.find("items:   2  5"), std::string::npos);
}

TEST(GeneralFile, ColumnPairsCutFieldsThatTouch) {
  auto s = data_test::make_store();
  //           1234567890123456789012345678
  std::string file = "XX0012.50ABCDE00000000003.25tail\n"
                     "XX-1.5e2 ABCDE          -7.0\n";
  Result r = run(file, plain(3, 3) + "3 9  15 28<Enter>", s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.rows, 2);
  EXPECT_EQ(r.cols, 2);
  EXPECT_EQ(column(s, 3, 1, 2), (std::vector<float>{12.5f, -150.0f}));
  EXPECT_EQ(column(s, 3, 2, 2), (std::vector<float>{3.25f, -7.0f}));
  EXPECT_NE(r.last_screen.find("Reading  2 pairs:   3  9 15 28"), std::string::npos);
}

TEST(GeneralFile, SkippingAfterEachLineReadsEveryOtherLine) {
  for (const char* file : {"1 1\nskip\n2 2\nskip\n3 3\nskip\n", "1 1\nskip\n2 2\nskip\n3 3\n"}) {
    auto s = data_test::make_store();
    Result r = run(file, "1<Enter>N<Enter>0<Enter>1<Enter>1<Enter>", s);
    EXPECT_TRUE(r.keys_used);  // no message either way
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(column(s, 1, 2, 3), (std::vector<float>{1, 2, 3}));
  }
}

TEST(GeneralFile, KeyWordLineStartsThePreviewAndTheSkipCountsFromIt) {
  auto s = data_test::make_store();
  const std::string file = "header 1\nheader 2\nBEGINS too early? no: begins\njunk 4\nDATA BEGINS\n1 2\n3 4\n";
  // Line 3 holds "begins" (another case) and "BEGINS": the user says N there, Y on line 5.
  std::string keys = "1<Enter>Y<Enter>BEGINS<Enter>NY{screen}1<Enter>0<Enter>1<Enter>";
  Result r = run(file, keys, s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.rows, 2);
  EXPECT_EQ(column(s, 1, 1, 2), (std::vector<float>{1, 3}));
  EXPECT_EQ(column(s, 1, 2, 2), (std::vector<float>{2, 4}));
  EXPECT_NE(r.screens.find("The key word is on the    5 line of the file."), std::string::npos);
  EXPECT_NE(r.screens.find("│DATA BEGINS"), std::string::npos);
  EXPECT_EQ(r.screens.find("│header 1"), std::string::npos);
}

TEST(GeneralFile, KeyWordNotFoundAsksAgain) {
  auto s = data_test::make_store();
  Result r = run("1 2\n", "1<Enter>Y<Enter>nothere<Enter>xN<Enter>0<Enter>0<Enter>1<Enter>", s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.rows, 1);
}

TEST(GeneralFile, ReadingStopsAtTheTablesLastRowAndKeepsWhatItRead) {
  auto s = data_test::make_store(2, 50, 6);
  std::string file;
  for (int i = 1; i <= 60; ++i) file += std::to_string(i) + " " + std::to_string(i * i) + "\n";
  Result r = run(file, plain(1, 1) + "x", s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.rows, 50);
  EXPECT_EQ(s.value(1, 50, 2), 2500.0f);
  EXPECT_NE(r.last_screen.find(" Data read so far is stored in table."), std::string::npos);
}

TEST(GeneralFile, LineErrorsKeepTheRowsBefore) {
  struct Case {
    std::string file, message;
    int32_t rows;
  } cases[] = {
      {"1 2\n3 4 5\n", " Line 2: 3 items, 2 expected", 1},
      {"1 2\n# note\n3 4\n5\n", " Line 4: 1 items, 2 expected", 2},
      {"x y z\n", " End of file encountered trying to read first line", 0},
  };
  for (const Case& c : cases) {
    auto s = data_test::make_store();
    Result r = run(c.file, plain(1, 1) + "{screen}x", s);
    EXPECT_TRUE(r.keys_used) << c.message;
    EXPECT_EQ(r.rows, c.rows) << c.message;
    EXPECT_NE(r.screens.find(c.message), std::string::npos) << r.screens;
  }
}

TEST(GeneralFile, ValuesBeyondTheTablesColumnsAreNotStored) {
  auto s = data_test::make_store(2, 50, 2);
  s.without_undo().set_value(2, 1, 1, 99.0f);  // the next table's cell, just past table 1's columns
  Result r = run("1 2 3 4\n5 6 7 8\n", plain(1, 1), s);
  EXPECT_EQ(r.rows, 2);
  EXPECT_EQ(r.cols, 2);
  EXPECT_EQ(s.value(1, 2, 2), 6.0f);
  EXPECT_EQ(s.value(2, 1, 1), 99.0f);
  // Items or pairs beyond the columns are refused at entry.
  auto t = data_test::make_store(2, 50, 2);
  Result q = run("1 2 3 4\n", plain(1, 2) + "1 2 3<Enter>0 2<Enter>1 2x<Enter>1 2<Enter>", t);
  EXPECT_TRUE(q.keys_used);
  EXPECT_EQ(q.cols, 2);
  EXPECT_EQ(t.value(1, 1, 2), 2.0f);
}

TEST(GeneralFile, SetUpRefusalsAndQuitting) {
  auto s = data_test::make_store();
  // Table 0 and 9 refused; then mode 3 with an odd count, a too-wide pair, then nothing
  // entered and "Y" to quit.
  std::string keys = "0<Enter>x9<Enter>x1<Enter>N<Enter>0<Enter>0<Enter>4<Enter>3<Enter>"
                     "1 2 3<Enter>1 20<Enter><C-End><Enter>Y";
  Result r = run("1 2\n", keys, s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.t, 1);
  EXPECT_EQ(r.rows, 0);
  EXPECT_EQ(r.cols, 0);
}

TEST(GeneralFile, LongLinesAreReadWholeAndTheRightHalfCanBeShown) {
  auto s = data_test::make_store();
  std::string line = std::string(100, ' ') + "7 8" + std::string(100, ' ') + "9";  // the 9 lies past 127
  Result r = run(line + "\n", "1<Enter>N<Enter>Y<Enter>{screen}N<Enter>0<Enter>0<Enter>1<Enter>", s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.rows, 1);
  EXPECT_EQ(r.cols, 3);
  EXPECT_EQ(s.value(1, 1, 3), 9.0f);
  EXPECT_NE(r.screens.find("Do you want to see left half of lines (Y/N) ==>"), std::string::npos);
  EXPECT_NE(r.screens.find(" 6         7         8"), std::string::npos);  // the right half's ruler
}

// Reads `file` with `keys`, stores the table as a DATA file and reads that back into a
// fresh store: what a user would find in the table after storing it.
struct Stored {
  Result r;
  data::ImportReport report;
  data::TableStore back;
};
Stored import_and_store(const std::string& file, const std::string& keys) {
  auto s = data_test::make_store();
  Stored out;
  Screen scr(keys);
  data::InputLines in(file);
  data::read_general_file(in, s, out.r.t, out.r.rows, out.r.cols, out.report);
  out.r.keys_used = scr.keys_used();
  out.r.last_screen = scr.text();
  s.without_undo().set_counts(out.r.t, out.r.rows, out.r.cols);
  data::StringSink sink;
  EXPECT_EQ(data::write_data_file(sink, s), 0);
  out.back = data_test::make_store();
  EXPECT_TRUE(data_test::read_data_text(sink.data(), out.back));
  return out;
}

using Rows = std::vector<std::vector<float>>;
void expect_table(const data::TableStore& s, int32_t t, const Rows& rows, const std::string& what) {
  ASSERT_EQ(s.rows(t), static_cast<int32_t>(rows.size())) << what;
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(s.cols(t), static_cast<int32_t>(rows[i].size())) << what;
    for (size_t c = 0; c < rows[i].size(); ++c)
      EXPECT_FLOAT_EQ(s.value(t, static_cast<int32_t>(i + 1), static_cast<int32_t>(c + 1)), rows[i][c])
          << what << " row " << i + 1 << " column " << c + 1;
  }
}

// Real files' features: each stores exactly the values the file holds, and what it
// passed over is counted.
TEST(GeneralFile, FilesWithFeaturesStoreOnlyTheirValues) {
  struct Case {
    const char* what;
    std::string file, keys;
    Rows rows;
    int32_t comments, not_numeric, blanks, missing = 0;
  } cases[] = {
      {"three-digit exponents", "1 -5.7547E-004 2.0E+001\n2 3.1e-002 1e+002\n", plain(1, 1),
       {{1, -5.7547e-4f, 20}, {2, 0.031f, 100}}, 0, 0, 0},
      {"values not exact in binary", "0.0005 0.1\n-0.0005 1.0005\n", plain(1, 1),
       {{0.0005f, 0.1f}, {-0.0005f, 1.0005f}}, 0, 0, 0},
      {"date first, by items", "2/27/2003 81.5 82.0\n2/28/2003 80.25 83\n", plain(1, 2) + "2 3<Enter>",
       {{81.5f, 82.0f}, {80.25f, 83.0f}}, 0, 0, 0},
      // As-is, the first line's texts are labels only while every line repeats them.
      // As-is, text first on each line is a label, changing or not.
      {"date first, as-is", "2/27/2003 81.5 82.0\n2/28/2003 80.25 83\n", plain(1, 1),
       {{81.5f, 82.0f}, {80.25f, 83.0f}}, 0, 0, 0},
      {"missing value in the first line", "1 NaN 3\n4 5 6\n7 8 9\n", plain(1, 1), {{4, 5, 6}, {7, 8, 9}}, 0, 0, 0, 1},
      {"labels repeated on every line", "x= 1 y= 2\nx= 3 y= 4\n", plain(1, 1), {{1, 2}, {3, 4}}, 0, 0, 0},
      {"hex item, by items", "1 0xff00ff 3\n2 17 4\n", plain(1, 2) + "1 2<Enter>", {{2, 17}}, 0, 1, 0},
      {"partly numeric items", "1 12abc\n2 1.2.3\n3 4\n5 1e+100\n", plain(1, 2) + "1 2<Enter>", {{3, 4}}, 0, 3, 0},
      {"missing value mid-file", "1 2 3\n4 NaN 6\n7 8 9\n", plain(1, 1), {{1, 2, 3}, {7, 8, 9}}, 0, 0, 0, 1},
      {"comments anywhere", "# head\n1 2\n  # mid\n3 4\n! bang\n% pct\n5 6\n", plain(1, 1),
       {{1, 2}, {3, 4}, {5, 6}}, 4, 0, 0},
      // A heading line that names the columns is no skipped line.
      {"a heading line first", "time temp\n1 20.5\n2 21\n", plain(1, 1), {{1, 20.5f}, {2, 21}}, 0, 0, 0},
      {"a heading line of another count", "time\n1 20.5\n2 21\n", plain(1, 1), {{1, 20.5f}, {2, 21}}, 0, 1, 0},
      {"blocks, read on", "1 2\n3 4\n\n# next\n5 6\n\n\n7 8\n\n", plain(1, 1) + "Y",
       {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, 1, 0, 4},
      {"blocks, stop at the first", "1 2\n3 4\n\n5 6\n", plain(1, 1) + "N", {{1, 2}, {3, 4}}, 0, 0, 0},
      {"blank lines only at the end", "1 2\n3 4\n\n\n# end\n", plain(1, 1), {{1, 2}, {3, 4}}, 1, 0, 0},
      {"blocks by items", "a 1 2\n\nb 3 4\n", plain(1, 2) + "3 2<Enter>Y", {{2, 1}, {4, 3}}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Stored got = import_and_store(c.file, c.keys);
    EXPECT_TRUE(got.r.keys_used) << c.what;
    expect_table(got.back, 1, c.rows, c.what);
    EXPECT_EQ(got.report.comments, c.comments) << c.what;
    EXPECT_EQ(got.report.not_numeric, c.not_numeric) << c.what;
    EXPECT_EQ(got.report.blanks, c.blanks) << c.what;
    EXPECT_EQ(got.report.missing, c.missing) << c.what;
  }
}

// Every value stored is the real nearest to what the file says, however the line splits
// and whichever way the number is converted; an item that is not one whole number is
// no value, and its line is skipped.
TEST(GeneralFile, ValuesAreTheNearestRealAndOnlyWholeNumbersCount) {
  using testing_support::bits;
  std::vector<std::string> numbers = testing_support::edge_numbers();
  for (const std::string& t : testing_support::random_numbers(1000)) numbers.push_back(t);
  const std::vector<std::string> not_numbers = {"1.5D3", "2/27/2003", "1.2.3", "1e5x", "1E+", "--",
                                                "0x10",  "5e",        "+-",    "1e-",  "12abc", "1..2"};
  std::string file;
  for (size_t i = 0; i < numbers.size(); ++i) {
    const std::string& t = numbers[i];
    file += t + "," + t + "=\t" + t + "\n";
    if (i % 80 == 40) file += not_numbers[(i / 80) % not_numbers.size()] + " 1 2\n";
  }
  const int32_t skipped = static_cast<int32_t>((numbers.size() + 39) / 80);
  // Neighbours such as 16777216 and 16777217 are one value as stored: the import's
  // question at its end is answered N.
  for (const std::string& keys : {plain(1, 1) + "N", plain(1, 2) + "3 1<Enter>N"}) {
    auto s = data_test::make_store(1, 4000, 6);
    Screen scr(keys);
    data::InputLines in(file);
    data::ImportReport report;
    int32_t t = 0, rows = 0, cols = 0;
    data::read_general_file(in, s, t, rows, cols, report);
    EXPECT_TRUE(scr.keys_used()) << keys;
    ASSERT_EQ(rows, static_cast<int32_t>(numbers.size())) << keys;
    EXPECT_EQ(report.not_numeric, skipped) << keys;
    for (int32_t i = 1; i <= rows; ++i) {
      const uint32_t want = bits(testing_support::nearest_real(numbers[i - 1]));
      for (int32_t c = 1; c <= cols; ++c) EXPECT_EQ(bits(s.value(1, i, c)), want) << numbers[i - 1] << " " << keys;
    }
  }
}

TEST(GeneralFile, TabsSeparateItemsLikeBlanks) {
  const std::string blanks = "1 2.5 -3\n4 5e-003 6\n";
  std::string tabs = blanks;
  std::replace(tabs.begin(), tabs.end(), ' ', '\t');
  for (const std::string& keys : {plain(1, 1), plain(1, 2) + "3 1<Enter>"}) {
    Stored a = import_and_store(blanks, keys), b = import_and_store(tabs, keys);
    ASSERT_GT(a.r.rows, 1) << keys;
    EXPECT_EQ(a.r.rows, b.r.rows);
    EXPECT_EQ(a.r.cols, b.r.cols);
    for (int32_t i = 1; i <= a.r.rows; ++i)
      for (int32_t c = 1; c <= a.r.cols; ++c) EXPECT_EQ(a.back.value(1, i, c), b.back.value(1, i, c)) << keys;
  }
}

TEST(GeneralFile, BlankLineQuestionNamesTheLineAndIsAskedOnce) {
  auto s = data_test::make_store();
  Result r = run("1 2\n\n3 4\n\n5 6\n", plain(1, 1) + "{screen}Y", s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.rows, 3);
  EXPECT_NE(r.screens.find(" Blank line at line 2 - read on past blank lines (Y/N)? "), std::string::npos);
  EXPECT_EQ(r.last_screen.find("Blank line at line"), std::string::npos);  // cleared after the answer
}

// Items are read wherever they stand on the line: the 21st and the last of 25; one past
// the last is refused with the line's own count.
TEST(GeneralFile, ItemsBeyondTheTwentiethAreRead) {
  std::string line;
  for (int i = 1; i <= 25; ++i) line += std::to_string(i) + " ";  // 66 characters: no right half
  struct Case {
    const char* items;
    std::vector<float> row;
  } cases[] = {{"21", {21}}, {"1 25", {1, 25}}, {"25 20 1", {25, 20, 1}}};
  for (const Case& c : cases) {
    auto s = data_test::make_store();
    Result r = run(line + "\n" + line + "\n", plain(1, 2) + c.items + "<Enter>", s);
    EXPECT_TRUE(r.keys_used) << c.items;
    ASSERT_EQ(r.rows, 2) << c.items;
    for (size_t k = 0; k < c.row.size(); ++k) EXPECT_EQ(s.value(1, 2, static_cast<int32_t>(k + 1)), c.row[k]) << c.items;
  }
  auto s = data_test::make_store();
  Result r = run(line + "\n", plain(1, 2) + "26<Enter>{screen}x", s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.rows, 0);
  EXPECT_NE(r.screens.find(" Not enough items on line 1"), std::string::npos) << r.screens;
  EXPECT_NE(r.screens.find(" Line 1: 25 items, item 26 wanted"), std::string::npos) << r.screens;
}

TEST(GeneralFile, ColumnFieldThatIsNotWholeStopsWithLineAndReason) {
  struct Case {
    std::string file, message;
  } cases[] = {
      {"  1.5  2\n  12ab 3\n", " Line 2: columns 1-6 not a number"},
      {"  1.5  2\n1e+99   3\n", " Line 2: columns 1-6 beyond the range of a real"},
      {"  1.5  2\n        3\n", " Line 2: columns 1-6 blank"},
  };
  for (const Case& c : cases) {
    auto s = data_test::make_store();
    Result r = run(c.file, plain(1, 3) + "1 6 7 9<Enter>{screen}x", s);
    EXPECT_TRUE(r.keys_used);
    EXPECT_EQ(r.rows, 1);
    EXPECT_EQ(s.value(1, 1, 1), 1.5f);
    EXPECT_NE(r.screens.find(c.message), std::string::npos) << r.screens;
    EXPECT_NE(r.screens.find("Error reading value in the            1  pair."), std::string::npos);
  }
}

// A file read in blocks of 64 KB: rows of plain numbers run across the blocks' edges, some
// ended by CR LF, with a comment and a text line amid them and an end-of-file mark at a
// line's start. Every row is read whole with the nearest real of each value, every line
// is counted once, and the mark ends the read.
TEST(GeneralFile, PlainRowsAcrossBlockEdgesReadAsLineByLine) {
  testing_support::TempDir dir;
  constexpr int kRows = 12000, kMark = 11000;  // some 230 KB: three block edges before the mark
  std::string text;
  std::vector<std::string> middle;  // column 2's texts
  for (int i = 1; i <= kRows; ++i) {
    if (i == kMark + 1) text += '\x1a';
    if (i == 3000) text += "# a comment amid the rows\n";
    if (i == 6000) text += "x y z\n";
    char value[32];
    std::snprintf(value, sizeof value, "%.4f", i * 0.0005);
    middle.emplace_back(value);
    text += std::to_string(i) + " " + value + " " + std::to_string(-i) + (i % 3 == 0 ? "\r\n" : "\n");
  }
  testing_support::write_file(dir.file("rows.txt"), text);
  int error = 0;
  auto in = data::InputLines::open_file(dir.file("rows.txt"), error);
  ASSERT_TRUE(in);
  auto s = data_test::make_store(8, kRows, 6);
  Screen scr(plain(1, 1));
  int32_t t = 0, rows = 0, cols = 0;
  data::ImportReport report;
  data::read_general_file(*in, s, t, rows, cols, report);
  ASSERT_EQ(rows, kMark);
  EXPECT_EQ(cols, 3);
  EXPECT_EQ(report.comments, 1);
  EXPECT_EQ(report.not_numeric, 1);
  EXPECT_EQ(report.not_numeric_lines, std::vector<int32_t>{6001});  // after the comment line
  int wrong = 0;
  for (int i = 1; i <= kMark; ++i)
    wrong += s.value(1, i, 1) != static_cast<float>(i) || s.value(1, i, 2) != std::strtof(middle[i - 1].c_str(), nullptr) ||
             s.value(1, i, 3) != static_cast<float>(-i);
  EXPECT_EQ(wrong, 0);
}

TEST(GeneralFile, SummarySaysWhatWasReadSkippedAndWhereItStopped) {
  struct Case {
    int32_t rows, cols;
    data::ImportReport report;
    std::vector<std::string> rows_shown;
  } cases[] = {
      {300, 3, {}, {"300 rows x 3 columns read into table 1"}},
      {1, 1, {2, 1, 0, 0, ""}, {"1 row x 1 column read into table 1", "Lines skipped: 2 comment, 1 not numeric"}},
      {2, 2, {0, 0, 3, 17, "blank line, more data after it"},
       {"2 rows x 2 columns read into table 1",
        "Lines skipped: 3 blank; stopped at line 17: blank line, more data after it"}},
      {5, 2, {0, 0, 0, 9, "the table is full"},
       {"5 rows x 2 columns read into table 1", "Read stopped at line 9: the table is full"}},
      {0, 0, {}, {"Nothing read: table 1 is empty"}},
  };
  for (const Case& c : cases) EXPECT_EQ(data::import_summary(1, c.rows, c.cols, c.report), c.rows_shown);
}

}  // namespace
