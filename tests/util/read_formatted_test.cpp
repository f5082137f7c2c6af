// Formatted reading by columns: the records of the PLOT PARAMETERS file, blank and
// short fields, implied decimals, and fields that are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/nearest_real.h"
#include "util/format.h"

namespace {

using util::ItemOut;
using util::read_formatted;

TEST(ReadFormatted, TextRecordAsIgnoredColumnKeyAndText) {
  int32_t key = 0;
  std::string text;
  std::vector<ItemOut> outs{&key, &text};
  ASSERT_TRUE(read_formatted(" 11 PRESSURE", "(1X,I3,A60)", outs));
  EXPECT_EQ(key, 11);
  EXPECT_EQ(text, "PRESSURE" + std::string(52, ' '));  // short record: blank-padded
}

TEST(ReadFormatted, TitleLocationRecord) {
  int32_t key = 0, c1 = 0, c2 = 0, s1 = 0, s2 = 0;
  float x = 0, y = 0;
  std::vector<ItemOut> outs{&key, &x, &y, &c1, &c2, &s1, &s2};
  ASSERT_TRUE(read_formatted(" 12 107.000 103.000  1  1  4  4", "(I3,2F8.3,4I3)", outs));
  EXPECT_EQ(key, 12);
  EXPECT_EQ(x, 107.0f);
  EXPECT_EQ(y, 103.0f);
  EXPECT_EQ(s2, 4);
}

TEST(ReadFormatted, NumberFields) {
  struct Case {
    const char* record;
    const char* list;
    float expected;
  } cases[] = {
      {"     107", "(F8.3)", 0.107f},  // no point: three implied decimals
      {"  107.5 ", "(F8.3)", 107.5f},
      {"  2.500000E+00", "(E14.6)", 2.5f},
      {"  1.5D2", "(E7.1)", 150.0f},
      {"  1.5+2", "(E7.1)", 150.0f},          // exponent without its letter
      {"1.000000+100", "(E12.6)", INFINITY},  // too large for a real: rejected below
      {"        ", "(F8.3)", 0.0f},           // blank field
      {"", "(F8.3)", 0.0f},                   // beyond the record
      {" 1 2", "(F4.0)", 12.0f},              // blanks inside a field are ignored
      {"  15.0", "(1P,F6.2)", 1.5f},          // scale factor without exponent divides
      {" 1.500E+00", "(1P,E10.3)", 1.5f},
  };
  for (const auto& c : cases) {
    float v = -1;
    std::vector<ItemOut> outs{&v};
    bool ok = read_formatted(c.record, c.list, outs);
    if (std::isinf(c.expected)) {
      EXPECT_FALSE(ok) << c.record;
      continue;
    }
    ASSERT_TRUE(ok) << c.record;
    EXPECT_FLOAT_EQ(v, c.expected) << c.record;
  }
}

TEST(ReadFormatted, IntegerFieldsAndConversions) {
  int32_t i = -1;
  float f = -1;
  std::vector<ItemOut> int_out{&i};
  std::vector<ItemOut> float_out{&f};
  EXPECT_TRUE(read_formatted("1 2", "(I3)", int_out));
  EXPECT_EQ(i, 12);
  EXPECT_TRUE(read_formatted("   ", "(I3)", int_out));
  EXPECT_EQ(i, 0);
  EXPECT_FALSE(read_formatted("1.5", "(I3)", int_out));
  EXPECT_FALSE(read_formatted("abc", "(I3)", int_out));
  EXPECT_FALSE(read_formatted("99999999999", "(I11)", int_out));
  EXPECT_TRUE(read_formatted(" -2.7", "(F5.1)", int_out));
  EXPECT_EQ(i, -2);  // truncated toward zero
  EXPECT_TRUE(read_formatted(" 42", "(I3)", float_out));
  EXPECT_EQ(f, 42.0f);
  EXPECT_FALSE(read_formatted(" ****", "(F5.1)", float_out));
}

TEST(ReadFormatted, TextWithoutWidthGroupsAndReuse) {
  std::string a, b;
  std::vector<ItemOut> one{&a};
  EXPECT_TRUE(read_formatted(" hello world", "(1X,A)", one));
  EXPECT_EQ(a, "hello world");
  // The heading record: backslash columns skipped by their literal.
  std::vector<ItemOut> two{&a, &b};
  EXPECT_TRUE(read_formatted(" \\TIME         \\TEMP        ", "(6(1X,'\\',A12))", two));
  EXPECT_EQ(a, "TIME        ");
  EXPECT_EQ(b, "TEMP        ");
  // A reused list goes on in a blank record.
  int32_t x = -1, y = -1;
  std::vector<ItemOut> ints{&x, &y};
  EXPECT_TRUE(read_formatted(" 5 6", "(I2)", ints));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 0);
}

TEST(ReadFormatted, WrongOutputTypesThrow) {
  float f;
  std::string s;
  std::vector<ItemOut> to_float{&f};
  std::vector<ItemOut> to_text{&s};
  EXPECT_THROW(read_formatted("abc", "(A3)", to_float), std::invalid_argument);
  EXPECT_THROW(read_formatted("123", "(I3)", to_text), std::invalid_argument);
  EXPECT_THROW(read_formatted("123", "(3X)", to_text), std::invalid_argument);
}

}  // namespace

// Fields filled to their last character, with implied decimals, a scale factor and
// exponents of every form, read to the real nearest to the number they stand for.
TEST(ReadFormatted, FullFieldsReadToTheNearestReal) {
  struct Case {
    const char* record;
    const char* list;
    const char* number;  // the same value written plainly
  } cases[] = {
      {"-1234.5678", "(F10.4)", "-1234.5678"},     {"12345678", "(F8.3)", "12345.678"},
      {"00000005", "(F8.4)", "0.0005"},            {"0.0005", "(F6.4)", "0.0005"},
      {"-5.7547E-004", "(E12.4)", "-5.7547E-004"}, {" 9.999999E+37", "(E13.6)", "9.999999E+37"},
      {"1.17549435E-38", "(E14.8)", "1.17549435E-38"}, {"1.000000D-38", "(E12.6)", "1e-38"},
      {"16777217", "(F8.0)", "16777217"},          {"0.16777217", "(F10.8)", "0.16777217"},
      {"1234", "(1P,F4.3)", "0.1234"},             {"  15.0", "(1P,F6.2)", "1.5"},
      {"1.5E+03", "(1P,E7.1)", "1.5E3"},           {"2.5-2", "(E5.1)", "0.025"},
      {"1 2 3", "(F5.1)", "12.3"},                 {"  .5", "(F4.0)", ".5"},
  };
  for (const auto& c : cases) {
    float v = -1;
    std::vector<ItemOut> outs{&v};
    ASSERT_TRUE(read_formatted(c.record, c.list, outs)) << c.record << " " << c.list;
    EXPECT_EQ(testing_support::bits(v), testing_support::bits(testing_support::nearest_real(c.number)))
        << c.record << " " << c.list;
  }
}
