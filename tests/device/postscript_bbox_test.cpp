// Device 28's page as a figure: the bounding box in the header holds everything
// Ghostscript finds drawn, in both orientations, and code page 437 text prints as the
// characters the screen shows while ASCII text keeps its bytes.
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "device/postscript.h"
#include "device_fixture.h"
#include "support/readers.h"

namespace device {
namespace {

using testing_support::quoted;
using testing_support::run_command;

// Device 28's page begun, scaled to 0 .. 10 by 0 .. 100.
void begin_page(DeviceFixture& f) {
  PLTBEG(f.lib, 2808, kLibraryLevel);
  f.lib.XMIN = 0.0f;
  f.lib.XMAX = 10.0f;
  f.lib.YMIN = 0.0f;
  f.lib.YMAX = 100.0f;
  PSSCAL(f.lib, 1);
}

// A plot whose axis numbers and title reach past the old fixed box: numbers left of and
// below the grid, a title above the page's grid, a rotated label at the left edge.
std::string draw_page(const std::string& path, bool portrait) {
  DeviceFixture f(path + "<Enter>" + (portrait ? "P" : "") + "<Enter>");
  begin_page(f);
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

TEST(PostScriptPage, TheHeadersBoundingBoxHoldsWhatGhostscriptFindsDrawn) {
  REQUIRE_READER("gs");
  testing_support::TempDir dir;
  for (bool portrait : {false, true}) {
    const std::string path = dir.file(portrait ? "portrait.ps" : "landscape.ps");
    const std::string ps = draw_page(path, portrait);
    EXPECT_EQ(ps.find("(atend)"), std::string::npos);
    EXPECT_EQ(ps.find("%%BoundingBox", ps.find("%%Trailer")), std::string::npos);
    BoxInts declared, found;
    ASSERT_TRUE(parse_box(ps, "EPSF-1.2\r\n%%Title: MIRADOX setup\r\n%%BoundingBox: ", declared));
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

// The header's box, to the hundredth of a point.
struct BoxReals {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool header_box(const std::string& ps, BoxReals& b) {
  const std::string key = "\r\n%%HiResBoundingBox: ";
  size_t at = ps.find(key);
  if (at == std::string::npos || at > ps.find("%%EndComments") || at > ps.find("newpath")) return false;
  std::istringstream in(ps.substr(at + key.size()));
  return static_cast<bool>(in >> b.x0 >> b.y0 >> b.x1 >> b.y1);
}

// The size of the first page of a PDF, in points.
bool pdf_page_size(const std::string& pdf, double& w, double& h) {
  auto info = run_command("pdfinfo " + quoted(pdf));
  size_t at = info.output.find("Page size:");
  return at != std::string::npos &&
         std::sscanf(info.output.c_str() + at, "Page size: %lf x %lf", &w, &h) == 2;
}

TEST(PostScriptPage, EveryReaderCropsToTheHeadersBox) {
  REQUIRE_READER("gs");
  REQUIRE_READER("ps2pdf");
  REQUIRE_READER("pdfinfo");
  testing_support::TempDir dir;
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    const std::string path = dir.file(portrait ? "portrait.eps" : "landscape.eps");
    BoxReals box;
    ASSERT_TRUE(header_box(draw_page(path, portrait), box));
    // Ghostscript without -q reads the header's comments too, and must not stop there.
    auto plain = run_command("gs -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + quoted(path));
    EXPECT_EQ(plain.status, 0) << plain.output;
    EXPECT_EQ(plain.output.find("rror"), std::string::npos) << plain.output;
    // Cropped as an EPS, at 72 dpi: one pixel a point.
    const std::string png = dir.file("crop.png");
    ASSERT_EQ(run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=png16m -sOutputFile=" +
                          quoted(png) + " " + quoted(path)).status, 0);
    auto pixels = run_command("file " + quoted(png));
    int pw = 0, ph = 0;
    size_t at = pixels.output.find("PNG image data, ");
    ASSERT_NE(at, std::string::npos) << pixels.output;
    ASSERT_EQ(std::sscanf(pixels.output.c_str() + at, "PNG image data, %d x %d", &pw, &ph), 2);
    EXPECT_NEAR(pw, box.x1 - box.x0, 1.5);
    EXPECT_NEAR(ph, box.y1 - box.y0, 1.5);
    // ps2pdf -dEPSCrop, as epstopdf and pdflatex's conversion do it.
    const std::string pdf = dir.file("crop.pdf");
    ASSERT_EQ(run_command("ps2pdf -dEPSCrop " + quoted(path) + " " + quoted(pdf)).status, 0);
    double w = 0, h = 0;
    ASSERT_TRUE(pdf_page_size(pdf, w, h));
    EXPECT_NEAR(w, box.x1 - box.x0, 1.0);
    EXPECT_NEAR(h, box.y1 - box.y0, 1.0);
  }
}

// Pages whose ink lies mostly far off the paper: the box stays on the Letter page and
// every reader still takes the file.
TEST(PostScriptPage, InkFarOffThePaperGivesABoxOnThePage) {
  REQUIRE_READER("gs");
  testing_support::TempDir dir;
  struct Case {
    const char* name;
    float xmax;             // the window's X end (0 .. xmax)
    float marker_x;         // a marker there, in data units
  };
  const Case cases[] = {
      {"a marker a million windows off", 10.0f, 1.0e7f},
      {"an axis from 0 to -1e-30", -1.0e-30f, 5.0f},
      {"the smallest axis a float holds", 1.0e-38f, 1.0e-39f},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("far" + std::to_string(k++) + ".eps");
    {
      DeviceFixture f(path + "<Enter><Enter>");
      PLTBEG(f.lib, 2808, kLibraryLevel);
      f.lib.XMIN = 0.0f;
      f.lib.XMAX = c.xmax;
      f.lib.YMIN = 0.0f;
      f.lib.YMAX = 100.0f;
      PSSCAL(f.lib, 1);
      std::vector<float> x{0, c.xmax}, y{0, 100};
      PLINE(f.lib, x, y, 2, 1, 0);
      SYMBL(f.lib, c.marker_x, 50.0f, 4);
      PLTEND(f.lib);
    }
    const std::string ps = testing_support::read_file(path);
    BoxReals box;
    ASSERT_TRUE(header_box(ps, box));
    BoxInts whole;
    ASSERT_TRUE(parse_box(ps, "\r\n%%BoundingBox: ", whole));
    EXPECT_GE(whole.x0, 0);
    EXPECT_GE(whole.y0, 0);
    EXPECT_LE(whole.x1, 612);
    EXPECT_LE(whole.y1, 792);
    EXPECT_LE(whole.x0, box.x0);
    EXPECT_GE(whole.x1, box.x1);
    auto plain = run_command("gs -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + quoted(path));
    EXPECT_EQ(plain.status, 0) << plain.output;
  }
}

// A plot abandoned part-way (the next plot begins before this one ended) leaves no file:
// never a page without its end or a header without its box.
TEST(PostScriptPage, AnAbandonedPlotLeavesNoHalfPage) {
  testing_support::TempDir dir;
  const std::string path = dir.file("stopped.eps");
  DeviceFixture f(path + "<Enter><Enter>");
  begin_page(f);
  std::vector<float> x{0, 10}, y{0, 100};
  PLINE(f.lib, x, y, 2, 1, 0);
  PLTBEG(f.lib, dev::VGA, kLibraryLevel);  // the next plot, on the screen
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path)) << "nothing half-written beside it";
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
