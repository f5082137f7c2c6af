// Free-form records: the writer's layout (byte for byte against the file examples)
// and the reader's items, statements, skips and line ends.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/nearest_real.h"
#include "support/test_support.h"
#include "util/format.h"

namespace {

using util::free_form;
using util::FreeFormReader;
using util::ReadStatus;
using util::StringLines;
using Records = std::vector<std::string>;

TEST(FreeFormWriter, TableHeaderOfTheDataExample) {
  EXPECT_EQ(free_form({40, 1, 2, 2}), Records{"          40           1           2           2"});
}

TEST(FreeFormWriter, RealsInFifteenColumns) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {
      {10.0, "      10.000000"},
      {-1.5, "      -1.500000"},
      {0.0, "   0.000000E+00"},
      {-0.0, "   0.000000E+00"},
      {0.65, "   6.500000E-01"},
      {double(0.65f), "   6.500000E-01"},
      {1.0, "       1.000000"},
      {9999999.0, " 9999999.000000"},
      {-9999999.0, "-9999999.000000"},
      {12345678.0, "   1.234568E+07"},
      {9999999.9999999, "   1.000000E+07"},  // rounds to eight digits: exponent form
      {double(1234567.1f), " 1234567.125000"},
      {0.5, "   5.000000E-01"},
      {-1e-5, "  -1.000000E-05"},
      {1e100, "   1.000000+100"},
  };
  for (const auto& c : cases) EXPECT_EQ(util::free_form_real(c.value), c.expected) << c.value;
}

TEST(FreeFormWriter, ItemsAfterOneBlankAndRecordsBelowColumnEighty) {
  EXPECT_EQ(free_form({0.65f}), Records{"    6.500000E-01"});
  EXPECT_EQ(free_form({true, false, "abc", 5}), Records{" T F abc           5"});
  EXPECT_EQ(free_form({}), Records{" "});
  // Four reals fill 64 columns; a fifth would reach column 80.
  Records five = free_form({1.0f, 2.0f, 3.0f, 4.0f, 5.0f});
  ASSERT_EQ(five.size(), 2u);
  EXPECT_EQ(five[0].size(), 64u);
  EXPECT_EQ(five[1], "        5.000000");
  // Six integers take 72 columns; a text of 6 still fits (79), one of 7 does not.
  EXPECT_EQ(free_form({1, 2, 3, 4, 5, 6, "abcdef"}).size(), 1u);
  Records moved = free_form({1, 2, 3, 4, 5, 6, "abcdefg"});
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[1], " abcdefg");
  // A text longer than a record gets one of its own.
  Records long_text = free_form({1, std::string_view(std::string(90, 'x'))});
  ASSERT_EQ(long_text.size(), 2u);
  EXPECT_EQ(long_text[1].size(), 91u);
}

TEST(FreeFormWriter, WriterKeepsItsOpenRecord) {
  util::FreeFormWriter w;
  w.add({19, 1.0f});
  w.add(2.0f);
  EXPECT_EQ(w.records(), Records{"          19        1.000000        2.000000"});
}

TEST(FreeFormReader, ItemsAcrossLinesWithCommasAndEveryRealForm) {
  StringLines lines("  1, 2.5,,-3E2\n\n 4.0D0\t.5 5. -1.5+2 1.5d-3,+7\n");
  FreeFormReader r(lines);
  int32_t i = 0;
  std::vector<float> reals;
  ASSERT_EQ(r.read(i), ReadStatus::Ok);
  EXPECT_EQ(i, 1);
  float f = 0;
  while (r.read(f) == ReadStatus::Ok) reals.push_back(f);
  EXPECT_EQ(reals, (std::vector<float>{2.5f, -300.0f, 4.0f, 0.5f, 5.0f, -150.0f, 1.5e-3f, 7.0f}));
  EXPECT_EQ(r.read(f), ReadStatus::End);
  EXPECT_EQ(r.line_number(), 3);
}

TEST(FreeFormReader, WrongItemsAreErrors) {
  struct Case {
    const char* text;
    int kind;  // 0 integer, 1 real, 2 logical
    ReadStatus expected;
  } cases[] = {
      {"3.0", 0, ReadStatus::Error},   {"3e2", 0, ReadStatus::Error},
      {"-", 0, ReadStatus::Error},     {"2147483648", 0, ReadStatus::Error},
      {"+12", 0, ReadStatus::Ok},      {"abc", 1, ReadStatus::Error},
      {"1.5.3", 1, ReadStatus::Error}, {"1.5E", 1, ReadStatus::Error},
      {"****", 1, ReadStatus::Error},  {".", 1, ReadStatus::Error},
      {"1E39", 1, ReadStatus::Error},  {"X", 2, ReadStatus::Error},
      {"", 0, ReadStatus::End},        {" , \n", 1, ReadStatus::End},
  };
  for (const auto& c : cases) {
    StringLines lines(c.text);
    FreeFormReader r(lines);
    int32_t i;
    float f;
    bool b;
    ReadStatus got = c.kind == 0 ? r.read(i) : c.kind == 1 ? r.read(f) : r.read(b);
    EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
  }
}

TEST(FreeFormReader, LogicalsInheritClassicForms) {
  StringLines lines("T .FALSE. .t. false F");
  FreeFormReader r(lines);
  std::vector<bool> got;
  bool b = false;
  while (r.read(b) == ReadStatus::Ok) got.push_back(b);
  EXPECT_EQ(got, (std::vector<bool>{true, false, true, false, false}));
}

TEST(FreeFormReader, SpecialAndTinyReals) {
  StringLines lines("1E-50 Inf -Infinity NaN");
  FreeFormReader r(lines);
  float f = 1;
  ASSERT_EQ(r.read(f), ReadStatus::Ok);
  EXPECT_EQ(f, 0.0f);  // underflow reads as zero
  ASSERT_EQ(r.read(f), ReadStatus::Ok);
  EXPECT_TRUE(std::isinf(f) && f > 0);
  ASSERT_EQ(r.read(f), ReadStatus::Ok);
  EXPECT_TRUE(std::isinf(f) && f < 0);
  ASSERT_EQ(r.read(f), ReadStatus::Ok);
  EXPECT_TRUE(std::isnan(f));
}

TEST(FreeFormReader, EachStatementStartsOnAFreshRecord) {
  StringLines lines("1 2 3\n4 5\n6\n7 8\n9\n");
  FreeFormReader r(lines);
  int32_t a = 0, b = 0;
  r.begin_statement();
  ASSERT_EQ(r.read(a), ReadStatus::Ok);
  ASSERT_EQ(r.read(b), ReadStatus::Ok);
  EXPECT_EQ(b, 2);
  r.begin_statement();  // 3 is skipped
  ASSERT_EQ(r.read(a), ReadStatus::Ok);
  EXPECT_EQ(a, 4);
  ASSERT_EQ(r.read(b), ReadStatus::Ok);
  r.begin_statement();  // the record ended with the statement: nothing more is skipped
  r.begin_statement();  // and a second call changes nothing
  ASSERT_EQ(r.read(a), ReadStatus::Ok);
  EXPECT_EQ(a, 6);
  ASSERT_EQ(r.read(b), ReadStatus::Ok);  // a statement runs on into the next line
  EXPECT_EQ(b, 7);
  r.begin_statement();  // 8 is skipped
  ASSERT_EQ(r.read(a), ReadStatus::Ok);
  EXPECT_EQ(a, 9);
  r.begin_statement();
  EXPECT_EQ(r.read(a), ReadStatus::End);
}

TEST(FreeFormReader, SkipTakesAsterisksAndRecordsMixWithItems) {
  // A DATA file with a row key too wide for I4, in DOS line ends.
  StringLines lines(
      " V4.14\r\n          40 1 2\r\n 2\r\nHeat test  \r\n \\TIME \\TEMP\r\n****  1.0 2.0 "
      "extra\r\n  42 3 4\r\n");
  FreeFormReader r(lines);
  std::string record;
  ASSERT_EQ(r.read_record(record), ReadStatus::Ok);
  EXPECT_EQ(record, " V4.14");
  int32_t key, table, rows, cols;
  r.begin_statement();
  ASSERT_EQ(r.read(key), ReadStatus::Ok);
  ASSERT_EQ(r.read(table), ReadStatus::Ok);
  ASSERT_EQ(r.read(rows), ReadStatus::Ok);
  ASSERT_EQ(r.read(cols), ReadStatus::Ok);
  EXPECT_EQ(cols, 2);
  ASSERT_EQ(r.read_record(record), ReadStatus::Ok);
  EXPECT_EQ(record, "Heat test  ");
  ASSERT_EQ(r.read_record(record), ReadStatus::Ok);
  EXPECT_EQ(record, " \\TIME \\TEMP");
  float x, y;
  r.begin_statement();
  ASSERT_EQ(r.skip(), ReadStatus::Ok);
  ASSERT_EQ(r.read(x), ReadStatus::Ok);
  ASSERT_EQ(r.read(y), ReadStatus::Ok);
  EXPECT_EQ(y, 2.0f);
  r.begin_statement();
  ASSERT_EQ(r.read(key), ReadStatus::Ok);
  EXPECT_EQ(key, 42);
  r.begin_statement();
  EXPECT_EQ(r.skip(), ReadStatus::End);
  EXPECT_EQ(r.read_record(record), ReadStatus::End);
}

TEST(FreeFormReader, ReadsBackWhatTheWriterWrote) {
  const float values[] = {0.0f,        -0.0f,      0.65f,         1.0f / 3.0f,
                          -1234567.1f, 9999999.0f, 3.4028235e38f, 1.17549435e-38f,
                          1e-45f,      -2.5e-7f,   12345678.0f};
  util::FreeFormWriter w;
  for (float v : values) w.add(v);
  std::string text;
  for (const auto& rec : w.records()) text += rec + "\r\n";
  StringLines lines(text);
  FreeFormReader r(lines);
  for (float v : values) {
    float got = 1;
    ASSERT_EQ(r.read(got), ReadStatus::Ok);
    // Seven significant digits keep a float within a few of its units in the last place.
    EXPECT_NEAR(got, v, std::fabs(v) * 2e-7f + 1e-45f) << v;
  }
}

TEST(LineSources, LineEndsAndEndOfFileMark) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},       {"a\r\nb\nc", {"a", "b", "c"}}, {"a\n\n", {"a", ""}},
      {"\r\n", {""}}, {"1 2\n\x1a", {"1 2"}},         {"1\x1a junk\n3\n", {"1"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    std::string line;
    StringLines s(c.text);
    while (s.next_line(line)) got.push_back(line);
    EXPECT_EQ(got, c.lines) << c.text;
    got.clear();
    std::istringstream in(c.text);
    util::StreamLines st(in);
    while (st.next_line(line)) got.push_back(line);
    EXPECT_EQ(got, c.lines) << c.text;
    EXPECT_FALSE(st.failed());
  }
}

}  // namespace

namespace {
// A DATA file's row record: its key, three numbers in 1PE14.6 and more blanks than the
// writer puts, so that numbers end at blanks, a comma, a tab and the line's end.
std::string row_record(const std::string& a, const std::string& b, const std::string& c) {
  return "  41     " + a + ",\t" + b + "   " + c;
}
}  // namespace

// Whichever way the reader converts a number, it is the real nearest to what was
// written: the numbers at the edges of its short cut, D and Q exponents, an exponent
// after a bare sign, and many more, each alone and inside a row record.
TEST(FreeFormReader, RealsAreTheNearestReal) {
  using testing_support::bits;
  std::vector<std::string> texts = testing_support::edge_numbers();
  for (const char* t :
       {"1.5D2", "-2.5d-3", "7.25Q1", "4.5q+0", "1.5+3", "2.5-2", "+7", "+0.0005D0", "1.25E+0000000002"})
    texts.emplace_back(t);
  for (const std::string& t : testing_support::random_numbers(3000)) texts.push_back(t);
  for (const std::string& t : texts) {
    const uint32_t want = bits(testing_support::nearest_real(t));
    StringLines alone(t);
    FreeFormReader r(alone);
    float f = -99.0f;
    ASSERT_EQ(r.read(f), ReadStatus::Ok) << t;
    EXPECT_EQ(bits(f), want) << t;
    const std::string record = row_record(t, t, t);
    StringLines row(record);
    FreeFormReader rr(row);
    int32_t key = 0;
    ASSERT_EQ(rr.read(key), ReadStatus::Ok);
    for (int k = 0; k < 3; ++k) {
      f = -99.0f;
      ASSERT_EQ(rr.read(f), ReadStatus::Ok) << t << " field " << k;
      EXPECT_EQ(bits(f), want) << t << " field " << k;
    }
    EXPECT_EQ(rr.read(f), ReadStatus::End) << t;
  }
}

// A number that runs into something that cannot continue it is an error, and the item
// is used up whole; a failed read leaves the value as it was.
TEST(FreeFormReader, NumbersRunningIntoOtherCharactersAreErrorsAndUsedUp) {
  StringLines lines("1.5x 2 1.5E+x 3 1.2.3 4 1e5/2 5 12E 6");
  FreeFormReader r(lines);
  std::vector<float> good;
  int errors = 0;
  for (;;) {
    float f = -99.0f;
    const ReadStatus st = r.read(f);
    if (st == ReadStatus::End) break;
    if (st == ReadStatus::Error) {
      ++errors;
      EXPECT_EQ(f, -99.0f);
    } else {
      good.push_back(f);
    }
  }
  EXPECT_EQ(errors, 5);
  EXPECT_EQ(good, (std::vector<float>{2, 3, 4, 5, 6}));
}
