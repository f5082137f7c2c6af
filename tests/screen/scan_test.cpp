#include <gtest/gtest.h>

#include <vector>

#include "screen/screen.h"

namespace {
struct Scan {
  int32_t stat, end;
  float value;
};
Scan scan(std::string_view text) {
  Scan s{-1, -1, 0};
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
      {", -1.5E2 x", 0, -150.0f, 8}, {"--3", 0, -3.0f, 3},  {"3-", 0, 3.0f, 1},
      {"1.2.3", 4, 0, -1},           {"1E", 1, 0, -1},      {"1Ex", 1, 0, -1},
      {"abc", 2, 0, -1},             {"     ", 3, 0, -1},   {"1E123", 0, 1.0e12f, 4},
      {"+-", 3, 0, -1},              {" . ", 0, 0.0f, 2},   {"12.5", 0, 12.5f, 4},
      {"0.1", 0, 0.1f, 3},           {"1.2345678", 0, 1.2345678f, 9}, {"2.5e-1,", 0, 0.25f, 6},
  };
  for (const Case& c : cases) {
    Scan s = scan(c.text);
    EXPECT_EQ(s.stat, c.stat) << c.text;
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
  screen::GETVLS("1 2,3", 1, 5, v, n, 2, stat);
  EXPECT_EQ(stat, 3);
  screen::GETVLS("1 2.2.", 1, 6, v, n, 20, stat);
  EXPECT_EQ(stat, 4);
}
