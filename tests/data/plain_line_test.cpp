// The import's short cut for lines of plain numbers against the general split it stands
// in for: the same items and values where it reads a line, the line left alone where
// it must not, and a whole import the same to the last bit of every side result.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/general_items.h"
#include "data/general_read.h"
#include "data/plain_line.h"
#include "data/saved_state.h"
#include "data_fixture.h"
#include "support/nearest_real.h"

namespace {

using data::detail::LineItems;
using data::detail::plain_numbers;
using testing_support::bits;

// The short cut's reading of `line`, checked item by item against the general split:
// the count it gives, or -1.
int32_t plain_as_split(std::string_view line, bool decimal_commas, size_t room = 8) {
  std::vector<float> values(room);
  std::vector<std::string_view> texts(room);
  const int32_t n = plain_numbers(line, decimal_commas, values, texts);
  if (n < 0) return n;
  LineItems items;
  items.split(line, decimal_commas);
  EXPECT_EQ(items.count(), n) << line;
  EXPECT_FALSE(items.ends_in_separator()) << line;
  for (int32_t k = 0; k < std::min(n, items.count()); ++k) {
    float v = 0.0f;
    EXPECT_TRUE(items.number(k, v)) << line << " item " << k + 1;
    EXPECT_EQ(bits(values[k]), bits(v)) << line << " item " << k + 1;
    // The very characters of the line, which the precision watch measures from.
    EXPECT_EQ(texts[k].data(), items[k].data()) << line << " item " << k + 1;
    EXPECT_EQ(texts[k].size(), items[k].size()) << line << " item " << k + 1;
  }
  return n;
}

TEST(PlainLine, ReadsTheCommonLinesAsTheSplitDoesAndLeavesTheOthers) {
  struct Case {
    const char* line;
    int32_t points, commas;  // the count read, -1 left to the split; with decimal commas
  } cases[] = {
      {"1 2 3", 3, 3},
      {"  0.000010 -0.012345  +0.000002  ", 3, 3},
      {"1,2,3", 3, -1},  // a comma is part of a number when the file writes decimal commas
      {"1;2\t3", 3, 3},
      {"1 , 2 ;3", 3, -1},
      {"1=2 = 3", 3, 3},
      {"1e5 -2.5E-3 1E+2", 3, 3},
      {".5 5. -.5", 3, 3},
      {"--3 +-4", 2, 2},                       // signs as the screen scanner takes them
      {"", 0, 0},                              // a blank line holds no number
      {"   =  ", 0, 0},
      {"1,2,", -1, -1},                        // ends in an empty field
      {",1,2", -1, -1},                        // begins with one
      {"1,,2", -1, -1},
      {"1;;2", -1, -1},
      {"1\t\t2", -1, -1},
      {"# 1 2", -1, -1},                       // a comment
      {"1 x 3", -1, -1},
      {"1 2abc", -1, -1},
      {"1.5D3 2", -1, -1},                     // the general split knows D exponents
      {"\"1\" 2", -1, -1},                     // and quotes
      {"1.2.3", -1, -1},
      {"1e 2", -1, -1},
      {"1e+ 2", -1, -1},
      {". 1", -1, -1},
      {"- 1", -1, -1},
      {"1-2", -1, -1},
      {"NaN 1", -1, -1},
      {"1e-50 1", -1, -1},                     // beyond the exact conversion
      {"12345678901234567890 1", -1, -1},
      {"1234567890123456789 1", -1, -1},       // 19 digits, above what a real holds exactly
      {"1,5;2,5", 4, -1},                      // a decimal comma is the split's to read
      {"1.5;2,5", 3, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plain_as_split(c.line, false), c.points) << c.line;
    EXPECT_EQ(plain_as_split(c.line, true), c.commas) << c.line << " (decimal commas)";
  }
  // No more numbers than the row holds: the last that fits, and one more.
  EXPECT_EQ(plain_as_split("1 2 3", false, 3), 3);
  EXPECT_EQ(plain_as_split("1 2 3 4", false, 3), -1);
}

// Numbers at the edges of the exact conversion, in every place a number can stand on
// a line (first, between, last; fractions with and without eight more characters
// behind them): the short cut gives the nearest real or leaves the line.
TEST(PlainLine, NumbersAreTheNearestRealOrLeftToTheSplit) {
  std::vector<std::string> numbers = testing_support::edge_numbers();
  const std::vector<std::string> hard = {
      "0.0005", "9007199254740993", "1e22", "1e23", "4.9e-324", "1e-40", "1.401298e-45",
      "0.00000000000000000000000000000000000001", "12345678901234567", "123456789012345678",
      "1234567890123456789", "1.234567890123456789", "0.1000000000000000000", "100000000000000000000",
      "000000000000000000001", "0000000000000000001", "-0", "-0.000000", "+0.0", "16777216.0000000",
      "16777217.00000000", "0.0000001", "9999999.9", "99999999", "0.12345678", "1.5e10", "1.5e11",
      "3.4028235e38", "3.5e38", "00000000.00000000", "7.00000000000000000001"};
  numbers.insert(numbers.end(), hard.begin(), hard.end());
  for (const std::string& t : testing_support::random_numbers(2000)) numbers.push_back(t);
  int32_t taken = 0;
  for (const std::string& t : numbers) {
    for (const std::string& line : {t, t + " 1", "1 " + t, "1 " + t + "        1", "1," + t + ";" + t}) {
      std::array<float, 4> values{};
      std::array<std::string_view, 4> texts{};
      const int32_t n = plain_numbers(line, false, values, texts);
      if (n < 0) continue;
      ++taken;
      plain_as_split(line, false);
      for (int32_t k = 0; k < n; ++k) {
        if (texts[k] == t) {
          EXPECT_EQ(bits(values[k]), bits(testing_support::nearest_real(t))) << line;
        }
      }
    }
  }
  EXPECT_GT(taken, 5000) << "of " << 5 * numbers.size();  // most numbers take the short cut
}

// What an import gives: the table's cells, the counts, the report and the summary.
struct Import {
  int32_t rows = 0, cols = 0;
  uint64_t fingerprint = 0;
  data::ImportReport report;
  std::vector<std::string> summary;
};

Import import(const std::string& file, data::detail::GeneralChoices ch, bool plain_lines) {
  data_test::Screen scr;
  auto s = data_test::make_store(2, 8, 6);
  data::InputLines in(file);
  Import r;
  ch.table = 1;
  ch.interactive = false;
  ch.plain_lines = plain_lines;
  data::detail::read_general_lines(in, s, ch, r.rows, r.cols, r.report);
  // Every cell of the table, written or not, and the counts as the caller sets them.
  s.without_undo().set_counts(1, s.MAXROW, s.MAXCOL);
  r.fingerprint = data::table_fingerprint(s, 1);
  r.summary = data::import_summary(1, r.rows, r.cols, r.report);
  return r;
}

void expect_same(const Import& a, const Import& b, const std::string& what) {
  EXPECT_EQ(a.rows, b.rows) << what;
  EXPECT_EQ(a.cols, b.cols) << what;
  EXPECT_EQ(a.fingerprint, b.fingerprint) << what;
  EXPECT_EQ(a.summary, b.summary) << what;
  const data::ImportReport &x = a.report, &y = b.report;
  EXPECT_EQ(x.comments, y.comments) << what;
  EXPECT_EQ(x.not_numeric, y.not_numeric) << what;
  EXPECT_EQ(x.blanks, y.blanks) << what;
  EXPECT_EQ(x.missing, y.missing) << what;
  EXPECT_EQ(x.stop_line, y.stop_line) << what;
  EXPECT_EQ(x.stop_reason, y.stop_reason) << what;
  EXPECT_EQ(x.not_numeric_lines, y.not_numeric_lines) << what;
  EXPECT_EQ(x.missing_lines, y.missing_lines) << what;
  EXPECT_EQ(x.bad_item, y.bad_item) << what;
  EXPECT_EQ(x.bad_text, y.bad_text) << what;
  EXPECT_EQ(x.first_line, y.first_line) << what;
  EXPECT_EQ(x.first_text, y.first_text) << what;
  EXPECT_EQ(x.decimal_commas, y.decimal_commas) << what;
  EXPECT_EQ(x.as_is, y.as_is) << what;
  EXPECT_EQ(x.no_number, y.no_number) << what;
  EXPECT_EQ(x.heading_line, y.heading_line) << what;
  EXPECT_EQ(x.headings, y.headings) << what;
  ASSERT_EQ(x.precision.size(), y.precision.size()) << what;
  for (size_t k = 0; k < x.precision.size(); ++k) {
    EXPECT_EQ(x.precision[k].column, y.precision[k].column) << what;
    EXPECT_EQ(x.precision[k].rows, y.precision[k].rows) << what;
    EXPECT_EQ(x.precision[k].first, y.precision[k].first) << what;
  }
  EXPECT_EQ(x.offsets, y.offsets) << what;
}

TEST(PlainLine, AnImportIsTheSameWithAndWithoutTheShortCut) {
  using data::detail::BlankLines;
  using data::detail::GeneralChoices;
  GeneralChoices as_is, read_on, stop, first_less, skip_one;
  read_on.blank_lines = BlankLines::ReadOn;
  stop.blank_lines = BlankLines::Stop;
  first_less.offsets = {{1, true, 0.0}};
  skip_one.skip_after = 1;
  const std::string longest(data::detail::kLongestLine - 2, ' ');
  struct Case {
    const char* what;
    std::string file;
    GeneralChoices ch;
  } cases[] = {
      {"blanks", "1 2 3\n4.5 -6 +7\n  8  9  10  \n", as_is},
      {"commas, semicolons, tabs", "1,2,3\n4;5;6\n7\t8\t9\n10 , 11 ;12\n", as_is},
      {"a separator at each end", "1,2,3,\n4,5,6,\n", as_is},
      {"an empty field", "1,2,3\n4,,6\n7,8,9\n", as_is},
      {"text in a value's place", "1 2 3\n4 x 6\n7 8 9\n", as_is},
      {"a missing value", "1 2\n3 NaN\n5 -\n7 8\n", as_is},
      {"another count", "1 2 3\n4 5\n6 7 8\n", as_is},
      {"labels", "a 1 2\nb 3 4\nc 5 6\n", as_is},
      {"labels, then a line of as many values", "a 1 2\nb 3 4\n5 6\n", as_is},
      {"a label that turns into a value", "a 1 2\na 3 4\n5 6 7\n", as_is},
      {"a heading line", "time temp\n1 20.5\n2 21\n", as_is},
      {"a heading line, then a first row skipped", "time temp\n1 NaN\n2 21\n3 22\n", as_is},
      {"comments and blank lines, read on", "1 2\n# c\n3 4\n\n  % d\n5 6\n\n", read_on},
      {"blank lines, stop", "1 2\n3 4\n\n5 6\n", stop},
      {"quotes and D exponents", "1 2\n\"3\" 4\n1.5D3 4\n5 6\n", as_is},
      {"exponents and signs", "1 2\n1e5 -2.5E-3\n--3 +-4\n.5 5.\n", as_is},
      {"mantissas beyond the short cut", "1 2\n12345678901234567890 0.1234567890123\n1e-50 1e39\n", as_is},
      {"decimal commas", "1,5;2,5\n3,5;4,5\n5;6,25\n", as_is},
      {"equals signs", "1=2\n3 = 4\nx=5 y=6\n", as_is},
      {"more values than the table's columns", "1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n", as_is},
      {"more rows than the table's", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", as_is},
      {"digits beyond a real's", "16777216 1\n16777217 2\n16777218 3\n16777219.5 4\n", as_is},
      {"digits beyond a real's, less the first", "16777216 1\n16777217 2\n16777218 3\n", first_less},
      {"every other line", "1 2\nx y\n3 4\n5\n6 7\n", skip_one},
      {"CR LF ends and a byte-order mark", "\xEF\xBB\xBF" "1 2\r\n3 4\r\n5 6\r\n", as_is},
      {"the longest line", "1 2\n1" + longest + "2\n3 4\n", as_is},
      {"one more than the longest", "1 2\n1" + longest + " 2\n3 4\n", as_is},
  };
  for (const Case& c : cases) {
    const Import general = import(c.file, c.ch, false), plain = import(c.file, c.ch, true);
    EXPECT_GT(general.rows, 0) << c.what;
    expect_same(general, plain, c.what);
  }
}

}  // namespace
