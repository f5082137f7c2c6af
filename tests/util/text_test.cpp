// Fixed-width texts: cutting, padding, trimming and the "NONE" name.
#include "util/text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(Text, AssignCutsAndPads) {
  util::Text<5> t("abcdefg");
  EXPECT_EQ(t.view(), "abcde");
  // Assigning a shorter text pads it with blanks to the full width of five, so "ab" is stored as
  // "ab" followed by three blanks.
  t = "ab";
  EXPECT_EQ(t.view(), "ab   ");
  EXPECT_EQ(t.trimmed(), "ab");
  EXPECT_TRUE(t == std::string_view("ab"));
  EXPECT_TRUE(t == std::string_view("ab   xyz"));  // compared after cutting to five
  EXPECT_FALSE(t == std::string_view("abc"));
  EXPECT_TRUE(util::Text<5>().blank());
  // Both sides pad to " a" followed by three blanks, so the trailing blank in the first makes no
  // difference.
  EXPECT_TRUE(util::Text<5>(" a ") == util::Text<5>(" a"));
}

TEST(Text, NoneNames) {
  EXPECT_TRUE(util::Text<48>("NONE").is_none());
  EXPECT_TRUE(util::Text<48>("none").is_none());
  EXPECT_FALSE(util::Text<48>("None").is_none());
  // Only "NONE" or "none" with nothing before or after counts; mixed case, a leading blank or a
  // suffix fails.
  EXPECT_FALSE(util::Text<48>(" NONE").is_none());
  EXPECT_FALSE(util::Text<48>("NONE.DAT").is_none());
}

}  // namespace
