// Device 28's page as a figure: the bounding box in the trailer holds everything
// Ghostscript finds drawn, in both orientations, and code page 437 text prints as the
// characters the screen shows while ASCII text keeps its bytes.
#include <cstdio>
#include <sstream>

#include "device/postscript.h"
#include "device_fixture.h"
#include "support/readers.h"

namespace device {
namespace {

using testing_support::quoted;
using testing_support::run_command;

// A plot whose axis numbers and title reach past the old fixed box: numbers left of and
// below the grid, a title above the page's grid, a rotated label at the left edge.
std::string draw_page(const std::string& path, bool portrait) {
  DeviceFixture f(path + "<Enter>" + (portrait ? "P" : "") + "<Enter>");
  PLTBEG(f.lib, 2808, kLibraryLevel);
  f.lib.XMIN = 0.0f;
  f.lib.XMAX = 10.0f;
  f.lib.YMIN = 0.0f;
  f.lib.YMAX = 100.0f;
  PSSCAL(f.lib, 1);
  std::vector<float> x{0, 10, 10, 0, 0}, y{0, 0, 100, 100, 0};
  PLINE(f.lib, x, y, 5, 1, 0);
  std::vector<float> mx{0, 10}, my{0, 100};
  PLINE(f.lib, mx, my, 2, 0, 5);
  for (int k = 0; k <= 10; ++k) PNUM(f.lib, static_cast<float>(k), -4.0f, 1, 0.15f, 0.0f, 23, k, 0);
  PTEXT(f.lib, 0.5f, 0.99f, 4, 0.3f, 0.0f, 22, "Tank test at 20\xF8" "C", 20);
  PTEXT(f.lib, 0.01f, 0.5f, 4, 0.2f, 90.0f, 21, "Pressure (kPa)", 14);
  PLTEND(f.lib);
  return testing_support::read_file(path);
}

struct BoxInts {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool parse_box(const std::string& text, const std::string& key, BoxInts& b) {
  size_t at = text.rfind(key);
  if (at == std::string::npos) return false;
  std::istringstream in(text.substr(at + key.size()));
  return static_cast<bool>(in >> b.x0 >> b.y0 >> b.x1 >> b.y1);
}

TEST(PostScriptPage, TheTrailersBoundingBoxHoldsWhatGhostscriptFindsDrawn) {
  REQUIRE_READER("gs");
  testing_support::TempDir dir;
  for (bool portrait : {false, true}) {
    const std::string path = dir.file(portrait ? "portrait.ps" : "landscape.ps");
    const std::string ps = draw_page(path, portrait);
    EXPECT_NE(ps.find("%%BoundingBox: (atend)\r\n"), std::string::npos);
    EXPECT_NE(ps.find("showpage\r\n%%Trailer\r\n%%BoundingBox: "), std::string::npos);
    BoxInts declared, found;
    ASSERT_TRUE(parse_box(ps, "%%Trailer\r\n%%BoundingBox: ", declared));
    auto gs = run_command("gs -dSAFER -dBATCH -dNOPAUSE -dQUIET -sDEVICE=bbox " + quoted(path));
    ASSERT_TRUE(parse_box(gs.output, "%%BoundingBox: ", found)) << gs.output;
    EXPECT_LE(declared.x0, found.x0) << portrait;
    EXPECT_LE(declared.y0, found.y0) << portrait;
    EXPECT_GE(declared.x1, found.x1) << portrait;
    EXPECT_GE(declared.y1, found.y1) << portrait;
    // Tight: no more than a few points of white around the drawing.
    EXPECT_LE(found.x0 - declared.x0 + declared.x1 - found.x1, 12) << portrait;
    EXPECT_LE(found.y0 - declared.y0 + declared.y1 - found.y1, 12) << portrait;
    EXPECT_EQ(ghostscript_problems(path), "");
  }
}

TEST(PostScriptPage, Cp437TextPrintsAsTheScreenShowsItAndAsciiKeepsItsBytes) {
  REQUIRE_READER("gs");
  testing_support::TempDir dir;
  const std::string path = dir.file("chars.ps");
  const std::string ps = draw_page(path, false);
  EXPECT_NE(ps.find(" (Pressure \\(kPa\\))\r\n"), std::string::npos) << "ASCII bytes as typed";
  EXPECT_NE(ps.find("/Times-Roman-437 findfont"), std::string::npos);
  EXPECT_NE(ps.find("/degree"), std::string::npos);
  auto text = run_command("gs -dSAFER -dBATCH -dNOPAUSE -dQUIET -sDEVICE=txtwrite -sOutputFile=- " +
                          quoted(path));
  EXPECT_NE(text.output.find("20°C"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Pressure"), std::string::npos) << text.output;
}

}  // namespace
}  // namespace device
