// The device table: every code the device prompt offers has one row, and the routing
// questions the rest of the program asks are answered from it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "device/device_table.h"

namespace device {
namespace {

// The prefix is six characters, so the check holds for two-digit codes only: code 27 must give "
// 27 - ". Each code must also be new to the set.
TEST(DeviceTable, OneRowPerPromptCodeWithItsOwnMenuLineAndStatus) {
  std::set<int32_t> codes;
  for (const DeviceInfo& d : all_devices()) {
    EXPECT_TRUE(codes.insert(d.code).second) << "code " << d.code << " twice";
    // The prompt's line starts with the code it offers.
    EXPECT_EQ(d.menu_line.substr(0, 6), " " + std::to_string(d.code) + " - ") << d.menu_line;
    // The status text must fit a 34-character field and contain "current)".
    EXPECT_LE(d.status.size(), 34u) << "the menu's status field";
    EXPECT_NE(d.status.find("current)"), std::string_view::npos) << d.status;
  }
  EXPECT_EQ(kFirstDevice, 20);
  EXPECT_EQ(kLastDevice, 32);
  // Thirteen distinct codes, the count from 20 to 32 inclusive; with the set refusing duplicates,
  // one row per code is expected.
  EXPECT_EQ(codes.size(), static_cast<size_t>(kLastDevice - kFirstDevice + 1)) << "no gaps";
}

// Codes come in two forms: a bare two-digit code, or a four-digit one whose last two digits are an
// output unit. Bare 26 and 28 still have a family but cannot begin a plot, while 2604 and 2808
// can; 2304 and 3000 find no row, as 23 and 30 take no unit.
TEST(DeviceTable, CodesAsCarriedFindTheirRow) {
  struct Case {
    int32_t IDEV;
    Family family;
    bool begins;  // PLTBEG takes it
  } cases[] = {
      {20, Family::Screen, true},       {25, Family::Screen, true},
      {27, Family::Screen, true},       {23, Family::Plotter, true},
      {26, Family::Plotter, false},     {2604, Family::Plotter, true},
      {2699, Family::Plotter, true},    {2904, Family::Plotter, true},
      {28, Family::PostScript, false},  {2808, Family::PostScript, true},
      {30, Family::Figure, true},       {31, Family::Figure, true},
      {32, Family::Figure, true},       {3000, Family::Invalid, false},
      {2304, Family::Invalid, false},   {33, Family::Invalid, false},
      {19, Family::Invalid, false},     {-2808, Family::Invalid, false},
      {0, Family::Invalid, false},      {99, Family::Invalid, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(family_of(c.IDEV), c.family) << c.IDEV;
    EXPECT_EQ(begins_plot(c.IDEV), c.begins) << c.IDEV;
  }
}

// A four-digit code splits as code = IDEV / 100, unit = IDEV % 100, e.g. 2699 gives 26 and 99;
// 2800 gives unit 0. Two-digit codes keep unit 0, and 3000, not a device taking a unit, stays
// whole.
TEST(DeviceTable, SetUpsSplitTheOutputUnitOffTheCodeTheyKeep) {
  struct Case {
    int32_t IDEV, code, unit;
    // Only the 26 and 29 forms write a plotter file; 28 does not.
    bool to_file;  // a plotter file (26, 29)
  } cases[] = {
      {2604, 26, 4, true},  {2699, 26, 99, true}, {2903, 29, 3, true},  {2808, 28, 8, false},
      {2800, 28, 0, false}, {23, 23, 0, false},   {26, 26, 0, true},    {30, 30, 0, false},
      {3000, 3000, 0, false},
  };
  for (const Case& c : cases) {
    CodeAndUnit split = split_unit(c.IDEV);
    EXPECT_EQ(split.code, c.code) << c.IDEV;
    EXPECT_EQ(split.unit, c.unit) << c.IDEV;
    EXPECT_EQ(plots_to_file(c.IDEV), c.to_file) << c.IDEV;
  }
}

// Lookup is exact and case-sensitive: "PDF" and "pd" find nothing and give 0, as does the empty
// ending. Devices with a unit come back in their carried four-digit form.
TEST(DeviceTable, OutputNameEndingsNameOneDeviceInItsCarriedForm) {
  struct Case {
    std::string_view extension;
    int32_t IDEV;
    bool carries_unit;
  } cases[] = {
      {"pdf", 30, false},   {"svg", 31, false},  {"png", 32, false}, {"ps", 2808, true},
      {"eps", 2808, true},  {"hpgl", 2604, true}, {"hgl", 2604, true}, {"pcl", 2904, true},
      {"", 0, false},       {"PDF", 0, false},    {"txt", 0, false},  {"pd", 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(device_for_extension(c.extension), c.IDEV) << c.extension;
    EXPECT_EQ(carries_unit(c.IDEV), c.carries_unit) << c.extension;
  }
  // Every ending names one device only.
  std::set<std::string_view> seen;
  // Empty endings are skipped, so rows without one do not collide.
  for (const DeviceInfo& d : all_devices())
    for (std::string_view e : d.extensions) {
      if (!e.empty()) {
        EXPECT_TRUE(seen.insert(e).second) << e;
      }
    }
  // The bare two-digit 28 carries no unit; only its four-digit form does.
  EXPECT_FALSE(carries_unit(28)) << "the two-digit form of a device with a unit";
  EXPECT_FALSE(carries_unit(3000)) << "no device";
}

// The prompt offers two-digit codes; 26, 28 and 29 gain a default unit (04, 08, 04), the rest pass
// through, and every result must be accepted by begins_plot.
TEST(DeviceTable, ThePromptsChoiceBecomesTheCodeCarried) {
  struct Case {
    int32_t chosen, carried;
  } cases[] = {{20, 20}, {23, 23}, {26, 2604}, {27, 27}, {28, 2808}, {29, 2904},
               {30, 30}, {31, 31}, {32, 32}};
  for (const Case& c : cases) {
    EXPECT_EQ(carried_code(c.chosen), c.carried) << c.chosen;
    EXPECT_TRUE(begins_plot(c.carried)) << c.carried;
  }
}

TEST(DeviceTable, ScreenQuestions) {
  for (const DeviceInfo& d : all_devices()) {
    // The screens are codes 20, 21, 22, 25 and 27; of these 20, 21 and 25 are monochrome, and
    // every screen except 27 has small digits.
    const bool screen = d.code == 20 || d.code == 21 || d.code == 22 || d.code == 25 || d.code == 27;
    EXPECT_EQ(is_screen(d.code), screen) << d.code;
    EXPECT_EQ(is_mono_screen(d.code), d.code == 20 || d.code == 21 || d.code == 25) << d.code;
    EXPECT_EQ(has_small_digits(d.code), screen && d.code != 27) << d.code;
    // File devices are 26 and every code from 28 up.
    EXPECT_EQ(d.kind == Kind::File, d.code == 26 || d.code >= 28) << d.code;
    EXPECT_EQ(d.adapter != Adapter::None, screen) << "every screen names its adapter";
  }
}

}  // namespace
}  // namespace device
