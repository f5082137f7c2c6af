// Real files' shapes read by the general-file reader: long lines, empty fields, decimal
// commas, label columns, line ends and marks, digits beyond a table's seven, heading
// lines. Each fixture gives the exact table and the summary's rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/general_items.h"
#include "data_fixture.h"

namespace {

using data_test::Screen;
using Rows = std::vector<std::vector<double>>;

// Table, no key word, no skips, the mode.
std::string plain(int mode) { return "1<Enter>N<Enter>0<Enter>0<Enter>" + std::to_string(mode) + "<Enter>"; }
// The same for a file with lines past column 80: the preview's right half is declined.
std::string wide(int mode) { return "1<Enter>N<Enter>N<Enter>0<Enter>0<Enter>" + std::to_string(mode) + "<Enter>"; }

// Gathers what one reading gives back: the table number, the row and column counts, the import
// report, the summary rows built from them, the screen output and whether every scripted key was
// taken.
struct Read {
  int32_t t = 0, rows = 0, cols = 0;
  data::ImportReport report;
  std::vector<std::string> summary;
  std::string screens;
  bool keys_used = false;
};

// Reads the text through an in-memory InputLines rather than a file, with the scripted keys
// answering the reader's questions. The summary is built from the same counts and report the
// reader filled, so one call lets a test check the store, the summary and the screen together. The
// Screen lives to the end, so its output and key use are taken after the reading.
Read read(const std::string& file, const std::string& keys, data::TableStore& s) {
  Screen scr(keys);
  data::InputLines in(file);
  Read r;
  data::read_general_file(in, s, r.t, r.rows, r.cols, r.report);
  r.summary = data::import_summary(r.t, r.rows, r.cols, r.report);
  r.screens = scr.d.out.str();
  r.keys_used = scr.keys_used();
  return r;
}

// "n,n+1,...": `count` numbers of eight digits from `first`, comma-separated.
std::string eight_digit_line(int first, int count) {
  // For first 10000001 and count 3 this gives "10000001,10000002,10000003\n"; with count 40 it is
  // 40 × 8 digits plus 39 commas, the 359-character line one case names.
  std::string line;
  for (int k = 0; k < count; ++k) line += (k ? "," : "") + std::to_string(first + k);
  return line + "\n";
}

// The values eight_digit_line writes, as the doubles the table should hold.
std::vector<double> sequence(int first, int count) {
  std::vector<double> v;
  for (int k = 0; k < count; ++k) v.push_back(first + k);
  return v;
}

// An empty rows means no row is expected; headings default to none; a nonzero tolerance switches
// the value check from exact to near.
struct Case {
  const char* what;
  std::string file, keys;
  Rows rows;
  std::vector<std::string> summary;
  std::vector<std::string> headings = {};
  double tolerance = 0.0;  // 0: the nearest real to the value given
};

// The row count and each expected row's width are asserted before any value is read, so a short
// table stops the case instead of reading cells the reader never filled.
void expect_case(const Case& c, int32_t columns = 6) {
  auto s = data_test::make_store(8, 60, columns);
  Read r = read(c.file, c.keys, s);
  EXPECT_TRUE(r.keys_used) << c.what;
  ASSERT_EQ(r.rows, static_cast<int32_t>(c.rows.size())) << c.what << "\n" << r.screens;
  for (size_t i = 0; i < c.rows.size(); ++i) {
    ASSERT_EQ(r.cols, static_cast<int32_t>(c.rows[i].size())) << c.what;
    for (size_t k = 0; k < c.rows[i].size(); ++k) {
      // Table 1, with 1-based row and column numbers.
      const float got = s.value(1, static_cast<int32_t>(i + 1), static_cast<int32_t>(k + 1));
      // With no tolerance the expected double is first cut to float, so a value like 420.1576508
      // must match the float the reader stored, not the decimal.
      if (c.tolerance > 0) EXPECT_NEAR(got, c.rows[i][k], c.tolerance) << c.what << " row " << i + 1 << " col " << k + 1;
      else EXPECT_EQ(got, static_cast<float>(c.rows[i][k])) << c.what << " row " << i + 1 << " col " << k + 1;
    }
  }
  // Summary rows and headings are compared whole, order and wording included.
  EXPECT_EQ(r.summary, c.summary) << c.what;
  EXPECT_EQ(r.report.headings, c.headings) << c.what;
}

TEST(GeneralFiles, EachShapeReadsItsTableAndSaysSo) {
  // The second line runs 16777177 to 16777216, which is 2^24; every integer up to it fits a float
  // exactly, so these eight-digit values can be compared exactly.
  const std::string forty = eight_digit_line(10000001, 40) + eight_digit_line(16777177, 40);
  const Case cases[] = {
      {"40 columns of 8-digit numbers, as-is", forty, wide(1),
       {sequence(10000001, 40), sequence(16777177, 40)},
       {"2 rows x 40 columns read into table 1"}},
      {"items 31 and 40 of a 359-character line", forty, wide(2) + "31 40<Enter>",
       {{10000031, 10000040}, {16777207, 16777216}},
       {"2 rows x 2 columns read into table 1"}},
      {"empty fields, NA and an empty last field, as-is", "1,,3\n4,5,6\n7,NA,9\n10,11,\n", plain(1),
       {{4, 5, 6}},
       {"1 row x 3 columns read into table 1", "Lines skipped: 3 missing value: lines 1, 3, 4"}},
      {"empty fields keep their places, by items", "1,,3\n4,5,6\n7,NA,9\n10,11,\n", plain(2) + "1 3<Enter>",
       {{1, 3}, {4, 6}, {7, 9}},
       {"3 rows x 2 columns read into table 1", "Lines skipped: 1 missing value: line 4"}},
      {"every line ends in a separator", "1,2,\n3,4,\n", plain(1), {{1, 2}, {3, 4}},
       {"2 rows x 2 columns read into table 1"}},
      {"semicolons and decimal commas, a heading line", "Zeit;Wert\n0,5;420,1576508\n1,0;421,25\n-1,5;-0,0005\n",
       plain(1), {{0.5, 420.1576508}, {1.0, 421.25}, {-1.5, -0.0005}},
       {"3 rows x 2 columns read into table 1; decimal commas; headings from line 1"}, {"Zeit", "Wert"}},
      {"tabs and decimal commas", "1\t420,1576508\t-0,5\n2\t3,25\t1,5E-03\n", plain(1),
       {{1, 420.1576508, -0.5}, {2, 3.25, 0.0015}},
       {"2 rows x 3 columns read into table 1; decimal commas"}},
      {"a first line with a point: commas separate", "1.5;2,5\n3;4.5\n", plain(1) + "x", {{1.5, 2, 5}},
       {"1 row x 3 columns read into table 1", "Read stopped at line 2: 2 items, 3 expected"}},
      {"dates first, as-is", "1974Q1 1.5 2\n1974Q2 2.5 3\n1974Q3 0.0005 4\n", plain(1),
       {{1.5, 2}, {2.5, 3}, {0.0005, 4}},
       {"3 rows x 2 columns read into table 1"}},
      {"two-word names first", "General Motors,10.5,3\nFord,11.25,4\nRed Bull Racing,12,5\n", plain(1),
       {{10.5, 3}, {11.25, 4}, {12, 5}},
       {"3 rows x 2 columns read into table 1"}},
      {"a label that turns into a number leaves no row", "A 1\nB 2\n3 x\n", plain(1), {},
       {"0 rows x 2 columns read into table 1; Lines skipped: 3 not numeric: lines 1,",
        "2, 3 (item 2 \"x\"); choose items (mode 2)"}},
      {"lines named with their item", "1 2\n3 n/a\n5 6\n7 n/a\n9 n/a\n11 n/a\n", plain(1), {{1, 2}, {5, 6}},
       {"2 rows x 2 columns read into table 1", "Lines skipped: 4 not numeric: lines 2, 4, 5, ... (item 2 \"n/a\")"}},
      {"D exponents: what the first line held", "1.0D+00 2.5D-01\n2.0D+00 3.5D-01\n", plain(1) + "x", {},
       {"0 rows x 0 columns read into table 1; Lines skipped: 2 not numeric: lines 1,",
        "2; no number read: line 1 holds \"1.0D+00 2.5D-01\""}},
      {"CR-only line ends", "1 2\r3 4\r5 6\r", plain(1), {{1, 2}, {3, 4}, {5, 6}},
       {"3 rows x 2 columns read into table 1"}},
      {"a byte-order mark before the first row", "\xEF\xBB\xBF" "1,2\n3,4\n", plain(1), {{1, 2}, {3, 4}},
       {"2 rows x 2 columns read into table 1"}},
      {"a byte-order mark before the heading, CR LF ends", "\xEF\xBB\xBFtime,temp\r\n1,20\r\n", plain(1), {{1, 20}},
       {"1 row x 2 columns read into table 1; headings from line 1"}, {"time", "temp"}},
      {"a heading line, names cut to 12", "time temperature_in_C press\n1 20.5 1013\n2 21 1012\n", plain(1),
       {{1, 20.5, 1013}, {2, 21, 1012}},
       {"2 rows x 3 columns read into table 1; headings from line 1"}, {"time", "temperature_", "press"}},
      {"heading names of the items chosen", "\"time\",\"temp\",\"press\"\n1,20.5,1013\n2,21,1012\n",
       plain(2) + "3 1<Enter>", {{1013, 1}, {1012, 2}},
       {"2 rows x 2 columns read into table 1; headings from line 1"}, {"press", "time"}},
      {"a heading over a label column", "date,open,close\n1974Q1,1.5,2\n1974Q2,2.5,3\n", plain(1),
       {{1.5, 2}, {2.5, 3}},
       {"2 rows x 2 columns read into table 1; headings from line 1"}, {"open", "close"}},
      {"a heading of another count is no heading", "run seven of the load cell\nt v\n1 2 3\n", plain(1), {{1, 2, 3}},
       {"1 row x 3 columns read into table 1", "Lines skipped: 2 not numeric: lines 1, 2"}},
  };
  // Forty columns, so the store holds the widest case.
  for (const Case& c : cases) expect_case(c, 40);
}

TEST(GeneralFiles, LongLinesAreReadWholeAndTooLongOnesRefusedWithTheirLine) {
  // A number that starts past column 127 and one that ends at the last character of a
  // line of exactly the longest length.
  const std::string pad(200, ' ');
  // One digit, kLongestLine − 9 spaces and the eight characters of "0.007591" give exactly
  // kLongestLine characters.
  std::string longest = "1" + std::string(data::detail::kLongestLine - 9, ' ') + "0.007591";
  ASSERT_EQ(longest.size(), data::detail::kLongestLine);
  const std::string file = "2" + pad + "0.007591\n" + longest + "\n" + longest + "9\n3 4\n";
  auto s = data_test::make_store();
  // wide(1) because the lines pass column 80; the x after the screen capture is the key pressed on
  // the line-too-long message.
  Read r = read(file, wide(1) + "{screen}x", s);
  EXPECT_TRUE(r.keys_used);
  ASSERT_EQ(r.rows, 2);
  EXPECT_EQ(s.value(1, 1, 2), 0.007591f);
  EXPECT_EQ(s.value(1, 2, 2), 0.007591f);
  EXPECT_NE(r.screens.find(" Line too long on line 3"), std::string::npos) << r.screens;
  EXPECT_EQ(r.summary, (std::vector<std::string>{"2 rows x 2 columns read into table 1",
                                                 "Read stopped at line 3: longer than 1048576 characters"}));
}

// A logger's time in epoch seconds: 1765680000.00, .02, .04 are one value as stored.
TEST(GeneralFiles, DigitsBeyondSevenAreKeptOnRequestOrCounted) {
  // Near 1765680000 the floats are 128 apart and 1765680000 is a multiple of 128, so all four
  // times, even the one a second later, store as the same value unless the first value is
  // subtracted.
  const std::string file = "1765680000.00,1.5\n1765680000.02,1.6\n1765680000.04,1.7\n1765680001.00,1.8\n";
  const std::string question = " Column 1 keeps only 7 digits - subtract its first value 1765680000 (Y/N)? ";
  struct Answer {
    const char* key;
    Rows rows;
    std::vector<std::string> summary;
  } answers[] = {
      {"Y", {{0, 1.5}, {0.02, 1.6}, {0.04, 1.7}, {1, 1.8}},
       {"4 rows x 2 columns read into table 1; column 1 less 1765680000"}},
      {"N", {{1765680000, 1.5}, {1765680000, 1.6}, {1765680000, 1.7}, {1765680000, 1.8}},
       {"4 rows x 2 columns read into table 1", "column 1: 3 rows lost their differences (7 digits kept)"}},
  };
  // Each answer gets a fresh store, so nothing from the other answer's reading is left in table 1.
  for (const Answer& a : answers) {
    auto s = data_test::make_store();
    Read r = read(file, plain(1) + "{screen}" + a.key, s);
    EXPECT_TRUE(r.keys_used) << a.key;
    EXPECT_NE(r.screens.find(question), std::string::npos) << r.screens;
    ASSERT_EQ(r.rows, 4) << a.key;
    // A relative 1e-6 plus an absolute 1e-6: after subtraction 0.02 is not exact as a float, and
    // the tolerance there is 1.02e-6; unsubtracted times get about 1765 of slack.
    for (size_t i = 0; i < a.rows.size(); ++i)
      for (size_t k = 0; k < 2; ++k)
        EXPECT_NEAR(s.value(1, static_cast<int32_t>(i + 1), static_cast<int32_t>(k + 1)), a.rows[i][k],
                    std::abs(a.rows[i][k]) * 1e-6 + 1e-6)
            << a.key << " row " << i + 1;
    EXPECT_EQ(r.summary, a.summary) << a.key;
  }
  // Values that differ within seven digits, or repeat exactly, ask nothing.
  for (const char* quiet : {"0.0005 1\n0.0006 1\n", "16777216 1\n16777216 2\n", "1.0 1\n1.00 2\n"}) {
    auto s = data_test::make_store();
    Read r = read(quiet, plain(1), s);
    EXPECT_TRUE(r.keys_used) << quiet;
    EXPECT_TRUE(r.report.precision.empty()) << quiet;
  }
}

TEST(GeneralFiles, SummaryFlowsOntoItsRowsWithinTheirWidth) {
  data::ImportReport r;
  r.comments = 12;
  r.missing = 40;
  r.missing_lines = {17, 18, 25};
  r.not_numeric = 7;
  r.not_numeric_lines = {3, 4, 9};
  r.bad_item = 5;
  r.bad_text = "n/a";
  r.stop_line = 900;
  r.stop_reason = "blank line, more data after it";
  r.decimal_commas = true;
  // Table 1, 850 rows, 5 columns, with every kind of skip and a stop set, so the summary has to
  // shorten its line lists to fit.
  const std::vector<std::string> rows = data::import_summary(1, 850, 5, r);
  // Too long for two rows with three lines named of each kind: one is named, and all of
  // it flows on from the first row.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "850 rows x 5 columns read into table 1; decimal commas; Lines skipped: 12",
                      "comment, 40 missing value: lines 17, ..., 7 not numeric: lines 3, ... (item 5",
                      "\"n/a\"); stopped at line 900: blank line, more data after it"}));
  // Each summary row must fit 78 characters, however the parts flow.
  for (const std::string& row : rows) EXPECT_LE(row.size(), 78u) << row;
}

}  // namespace
