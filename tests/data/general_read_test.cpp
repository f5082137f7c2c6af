// The general-file reader driven by keys: as-is, by items, by column pairs, with a key
// word and skipped lines, and where it stops.
#include <gtest/gtest.h>

#include <vector>

#include "data_fixture.h"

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

TEST(GeneralFile, ItemsAreRunsOfCharactersOtherThanBlankAndComma) {
  EXPECT_EQ(data::count_items(""), 0);
  EXPECT_EQ(data::count_items("   ,, ,"), 0);
  EXPECT_EQ(data::count_items("1,,2  x=3"), 3);
  EXPECT_EQ(data::count_items(" -1.5E2,abc"), 2);
}

TEST(GeneralFile, AsIsReadsEveryLineUpToTheFirstBlankOne) {
  auto s = data_test::make_store();
  Result r = run("1 2 3\n4,5,6\n 7  8  9\n\n10 11 12\n", plain(2, 1), s);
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
  Result r = run(file, plain(1, 2) + "2 5<Enter>x", s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.rows, 3);
  EXPECT_EQ(r.cols, 2);
  EXPECT_EQ(column(s, 1, 1, 3), (std::vector<float>{2, 12, 22}));
  EXPECT_EQ(column(s, 1, 2, 3), (std::vector<float>{5, 15, 25}));
  EXPECT_NE(r.last_screen.find(" Not enough items on line"), std::string::npos);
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
      {"1 2\n3 4 5\n", " Number of columns changed ???", 1},
      {"1 2\n3 x\n", "** Error in data file on next line **", 1},
      {"1 2.3.4\n", "** Error in data file on next line **", 0},
  };
  for (const Case& c : cases) {
    auto s = data_test::make_store();
    Result r = run(c.file, plain(1, 1) + "x", s);
    EXPECT_TRUE(r.keys_used) << c.message;
    EXPECT_EQ(r.rows, c.rows) << c.message;
    EXPECT_NE(r.last_screen.find(c.message), std::string::npos) << r.last_screen;
  }
}

TEST(GeneralFile, ValuesBeyondTheTablesColumnsAreNotStored) {
  auto s = data_test::make_store(2, 50, 2);
  s.set_value(2, 1, 1, 99.0f);  // the next table's cell, just past table 1's columns
  Result r = run("1 2 3 4\n5 6 7 8\n", plain(1, 1), s);
  EXPECT_EQ(r.rows, 2);
  EXPECT_EQ(r.cols, 2);
  EXPECT_EQ(s.value(1, 2, 2), 6.0f);
  EXPECT_EQ(s.value(2, 1, 1), 99.0f);
  // Items or pairs beyond the columns are refused at entry.
  auto t = data_test::make_store(2, 50, 2);
  Result q = run("1 2 3 4\n", plain(1, 2) + "1 2 3<Enter>0 2<Enter>1 2<Enter>", t);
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

TEST(GeneralFile, LongLinesAreCutAndTheRightHalfCanBeShown) {
  auto s = data_test::make_store();
  std::string line = std::string(100, ' ') + "7 8" + std::string(100, ' ') + "9";  // the 9 lies past 127
  Result r = run(line + "\n", "1<Enter>N<Enter>Y<Enter>{screen}N<Enter>0<Enter>0<Enter>1<Enter>", s);
  EXPECT_TRUE(r.keys_used);
  EXPECT_EQ(r.rows, 1);
  EXPECT_EQ(r.cols, 2);
  EXPECT_NE(r.screens.find("Do you want to see left half of lines (Y/N) ==>"), std::string::npos);
  EXPECT_NE(r.screens.find(" 6         7         8"), std::string::npos);  // the right half's ruler
}

}  // namespace
