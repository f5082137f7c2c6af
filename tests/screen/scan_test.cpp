/*
 * Checks the number scanners. GETVAL reads one number with a status, GETVLS reads a list, and
 * scan_number finds a number inside longer text. read_item needs an item that is a number
 * throughout, and scan_exact_number is the short cut that must stop where the full scan does.
 * Values are compared bit for bit with the nearest real, over fixed edge cases and seeded random
 * texts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screen/screen.h"
#include "support/nearest_real.h"

namespace {
// Result of one GETVAL call; stat and end start at -1 so a field left unset shows in a failure.
struct Scan {
  int32_t stat, end;
  float value;
};
Scan scan(std::string_view text) {
  Scan s{-1, -1, 0};
  // Positions are 1-based and inclusive, here the whole text; end comes back as the number's last
  // character, 8 for ", -1.5E2 x" where the '2' sits.
  screen::GETVAL(text, 1, static_cast<int32_t>(text.size()), s.end, s.value, s.stat);
  return s;
}
}  // namespace

TEST(NumberScanner, Cases) {
  struct Case {
    const char* text;
    int32_t stat;
    float value;
    int32_t end;  // -1: not checked
  } cases[] = {
      {", -1.5E2 x", 0, -150.0f, 8}, {"--3", 0, -3.0f, 3},  {"\t7", 0, 7.0f, 2},
      {"1.2.3", 4, 0, -1},           {"1E", 1, 0, -1},      {"1Ex", 1, 0, -1},
      {"abc", 2, 0, -1},             {"     ", 3, 0, -1},   {"E5", 2, 0, -1},
      {"+-", 3, 0, -1},              {" . ", 0, 0.0f, 2},   {"12.5", 0, 12.5f, 4},
      {"0.1", 0, 0.1f, 3},           {"1.2345678", 0, 1.2345678f, 9}, {"2.5e-1,", 0, 0.25f, 6},
      {"0.0005", 0, 0.0005f, 6},     {"5.e3", 0, 5000.0f, 4},
      // Exponents of any length.
      {"-5.7547E-004", 0, -5.7547e-4f, 12}, {"1E+0000000000002", 0, 100.0f, 16},
      {"3.4028234e38", 0, 3.4028234e38f, 12}, {"1e-50", 0, 0.0f, 5}, {"0.000e400", 0, 0.0f, 9},
      // Beyond the range of a real.
      {"1E123", 6, 0, -1},           {"-1e39", 6, 0, -1},   {"3.5e38", 6, 0, -1},
      {"1e+100", 6, 0, -1},
      // Items that only begin with a number.
      {"2/27/2003", 5, 0, -1},       {"0xff00ff", 5, 0, -1}, {"12abc", 5, 0, -1},
      {"3-", 5, 0, -1},              {"1E5x", 5, 0, -1},    {"1D2", 5, 0, -1},
  };
  for (const Case& c : cases) {
    Scan s = scan(c.text);
    EXPECT_EQ(s.stat, c.stat) << c.text;
    // A value exists only for stat 0; the 0 given for failing cases is not checked.
    if (c.stat == 0) {
      EXPECT_FLOAT_EQ(s.value, c.value) << c.text;
    }
    if (c.end >= 0) {
      EXPECT_EQ(s.end, c.end) << c.text;
    }
  }
}

TEST(NumberScanner, Lists) {
  std::vector<float> v(20);
  int32_t n = 0, stat = -1;
  screen::GETVLS("1 2,3", 1, 5, v, n, 20, stat);
  EXPECT_EQ(stat, 0);
  ASSERT_EQ(n, 3);
  EXPECT_FLOAT_EQ(v[2], 3.0f);
  // With room for only two values, the third item gives stat 3.
  screen::GETVLS("1 2,3", 1, 5, v, n, 2, stat);
  EXPECT_EQ(stat, 3);
  // A second point fails the list with stat 4, as it does for the single number "1.2.3".
  screen::GETVLS("1 2.2.", 1, 6, v, n, 20, stat);
  EXPECT_EQ(stat, 4);
}

TEST(NumberScanner, ListStopsAtAnItemThatIsNotWhole) {
  std::vector<float> v(20);
  int32_t n = 0, stat = -1;
  screen::GETVLS("1 2x 3", 1, 6, v, n, 20, stat);
  // The list stops at "2x" with stat 5, keeping only the 1 read before it.
  EXPECT_EQ(stat, 5);
  EXPECT_EQ(n, 1);
  screen::GETVLS("1 2E-004", 1, 8, v, n, 20, stat);
  EXPECT_EQ(stat, 0);
  ASSERT_EQ(n, 2);
  EXPECT_FLOAT_EQ(v[1], 2e-4f);
}

// A number inside a longer text (a formula) ends at whatever cannot continue it.
TEST(NumberScanner, NumberInsideText) {
  // The exponent is complete at "1E2", so '+' ends the number: end 3, value 100.
  screen::NumberScan s = screen::scan_number("1E2+1", 1, 5);
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.end, 3);
  EXPECT_FLOAT_EQ(s.value, 100.0f);
  s = screen::scan_number("1E99*", 1, 5);
  EXPECT_EQ(s.status, 0);
  // Inside text a number beyond a real's range still scans with status 0 and sets overflow, where
  // GETVAL gives stat 6.
  EXPECT_TRUE(s.overflow);
}

TEST(NumberScanner, WholeItems) {
  struct Case {
    const char* item;
    bool number;
    float value;
  } cases[] = {
      {"81.5", true, 81.5f},   {"-5.7547E-004", true, -5.7547e-4f}, {"+.5", true, 0.5f},
      {"2/27/2003", false, 0}, {"0xff", false, 0},                   {"1.2.3", false, 0},
      {"12abc", false, 0},     {"", false, 0},                       {"1e+100", false, 0},
      {"-", false, 0},         {"NaN", false, 0},                    {"1e", false, 0},
  };
  for (const Case& c : cases) {
    float v = -99.0f;
    EXPECT_EQ(screen::read_item(c.item, v), c.number) << c.item;
    if (c.number) {
      EXPECT_FLOAT_EQ(v, c.value) << c.item;
    }
  }
}

// Every number is the real nearest to what was written, whichever way the scanner
// converts it; as an item, in a list, and with blanks or a comma after it.
TEST(NumberScanner, ValuesAreTheNearestReal) {
  using testing_support::bits;
  std::vector<std::string> texts = testing_support::edge_numbers();
  for (const std::string& t : testing_support::random_numbers(3000)) texts.push_back(t);
  for (const std::string& t : texts) {
    // Bits are compared, so a different sign of zero or a last-place difference counts as a
    // failure.
    const uint32_t want = bits(testing_support::nearest_real(t));
    float v = -99.0f;
    ASSERT_TRUE(screen::read_item(t, v)) << t;
    EXPECT_EQ(bits(v), want) << t;
    // Two blanks go before the number and ", 7" after it, so the number's last character is at
    // t.size() + 2.
    Scan s = scan("  " + t + ", 7");
    EXPECT_EQ(s.stat, 0) << t;
    EXPECT_EQ(bits(s.value), want) << t;
    EXPECT_EQ(s.end, static_cast<int32_t>(t.size()) + 2) << t;
    std::vector<float> list(20);
    int32_t n = 0, stat = -1;
    const std::string line = "1 " + t + " 2";
    screen::GETVLS(line, 1, static_cast<int32_t>(line.size()), list, n, 20, stat);
    // The middle item of "1 t 2" must be read whole, giving three values.
    ASSERT_EQ(n, 3) << t;
    EXPECT_EQ(bits(list[1]), want) << t;
  }
}

// The short cut reads only what the scanner reads whole: everything else it leaves to
// the full scan, which says what is wrong.
TEST(NumberScanner, ExactScanStopsWhereTheNumberEnds) {
  struct Case {
    const char* text;
    int32_t stop;  // characters read; -1: no number for the short cut
  } cases[] = {
      {"12.5", 4},   {"12.5 x", 4}, {"--3", 3},  {"+.5", 3},    {"1E5x", 3},   {"1.2.3", 3},
      {"1e-004", 6}, {"1E", -1},    {"1E+", -1}, {".", -1},     {"-", -1},     {"abc", -1},
      {"1D2", 1},    {"1e-50", -1}, {"1E39", -1}, {"12345678901234567890", -1}, {"0.0005=", 6},
  };
  for (const Case& c : cases) {
    const std::string_view t = c.text;
    float v = -99.0f;
    // Returns where reading stopped, or nullptr when it declines the text. For "1D2" it stops
    // after the 1, because the short cut takes no D exponent; "1E39" and twenty digits are
    // declined.
    const char* stop = screen::scan_exact_number(t.data(), t.data() + t.size(), v);
    if (c.stop < 0) {
      EXPECT_EQ(stop, nullptr) << c.text;
      EXPECT_EQ(v, -99.0f) << c.text;  // untouched
      continue;
    }
    ASSERT_NE(stop, nullptr) << c.text;
    EXPECT_EQ(stop - t.data(), c.stop) << c.text;
    // The short cut's value must equal the full scan's over just the characters it read, 1 to
    // stop.
    EXPECT_EQ(testing_support::bits(v), testing_support::bits(screen::scan_number(t, 1, c.stop).value)) << c.text;
  }
}
