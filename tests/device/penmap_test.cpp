// The pen mapping screen: its layout, moving between entries (wrapping both ways), and
// which edits survive Esc.
#include <array>

#include "device_fixture.h"

using namespace device;
using Pens = std::array<int32_t, 15>;

namespace {

Pens all_ones() {
  Pens p;
  p.fill(1);
  return p;
}

std::vector<std::string> printed_rows(const std::string& out) {
  std::vector<std::string> rows;
  size_t start = 0, end;
  while ((end = out.find('\n', start)) != std::string::npos) {
    rows.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  return rows;
}

}  // namespace

TEST(Penmap, ScreenShowsEveryColourWithItsPen) {
  DeviceFixture f("{screen}<F10>");
  Pens pens = all_ones();
  pens[9] = 12;
  PENMAP(15, pens);
  std::vector<std::string> rows = printed_rows(f.display.out.str());
  ASSERT_GE(rows.size(), 23u);
  EXPECT_EQ(rows[1], " ╒══════════════════╕");
  EXPECT_EQ(rows[2], " │ Screen color     │");
  EXPECT_EQ(rows[3], " │ to pen # mapping │");
  EXPECT_EQ(rows[4], " ├──────────────────┤");
  EXPECT_EQ(rows[5], " │ Screen    Pen    │");
  EXPECT_EQ(rows[6], " │  Color     #     │");
  EXPECT_EQ(rows[7], " │    1        1    │");
  EXPECT_EQ(rows[16], " │   10       12    │");
  EXPECT_EQ(rows[21], " │   15        1    │");
  EXPECT_EQ(rows[22], " ╘═    F10=done    ═╛");
  EXPECT_TRUE(f.screen_text().find_first_not_of(" \n") == std::string::npos) << "cleared on leaving";
}

TEST(Penmap, EntriesWrapAndEscKeepsTheEarlierEdits) {
  // Up from entry 1 goes to 15; Return on 15 goes back to 1; then 1, 2 and 3 are
  // changed, and Esc while editing 4 keeps those and the old value of 4.
  DeviceFixture f("<Up>9<Enter>2<Enter>3<Enter>4<Down>8<Esc>");
  Pens pens = all_ones();
  PENMAP(15, pens);
  Pens expected = all_ones();
  expected[14] = 9;
  expected[0] = 2;
  expected[1] = 3;
  expected[2] = 4;
  EXPECT_EQ(pens, expected);
  EXPECT_TRUE(f.display.frontend.finished());
}

TEST(Penmap, DownOnTheLastEntryWrapsAndOtherKeysBeep) {
  DeviceFixture f("<Up><Down>5<Tab>6<F10>");
  Pens pens = all_ones();
  PENMAP(15, pens);
  EXPECT_EQ(pens[0], 6) << "Down on 15 went to 1; Tab stayed on 1";
  EXPECT_EQ(f.display.frontend.beeps(), 1);
}
