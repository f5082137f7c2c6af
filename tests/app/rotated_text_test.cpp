// The Y axis title is drawn a quarter turn counter-clockwise in every figure format: it
// reads from the bottom up with the tops of its letters to the left, in PDF, SVG and PNG
// alike. Checked on the pixels the formats' own renderers give (pdftoppm, rsvg-convert,
// the PNG itself) at one resolution, never on the file text. The title is lopsided,
// "MMM" then underscores, so a reading direction turned round puts its heavy end at the
// top and a mirrored or upside-down title puts the underscores on the wrong side.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/plot_command.h"
#include "support/readers.h"
#include "support/test_support.h"
#include "tank_fixture.h"

namespace {

using testing_support::run_command;

constexpr int kDpi = 150;
constexpr double kPixelsPerPoint = kDpi / 72.0;
const std::string kTitle = "MMM______";

// A rendering as ink on white paper: 0 paper .. 255 black.
struct Ink {
  int width = 0, height = 0;
  std::vector<uint8_t> dark;
  int at(int x, int y) const { return dark[static_cast<size_t>(y) * width + x]; }
};

Ink load_ink(const std::string& png) {
  Ink ink;
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    ink.width = cairo_image_surface_get_width(s);
    ink.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    ink.dark.resize(static_cast<size_t>(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y)
      for (int x = 0; x < ink.width; ++x) {
        const unsigned char* p = data + y * stride + 4 * x;  // B G R A, premultiplied
        const int uncovered = alpha ? 255 - p[3] : 0;         // over white paper
        const int light = (p[0] + p[1] + p[2]) / 3 + uncovered;
        ink.dark[static_cast<size_t>(y) * ink.width + x] =
            static_cast<uint8_t>(255 - std::min(light, 255));
      }
  }
  cairo_surface_destroy(s);
  return ink;
}

// Where the title's ink lies around its anchor (the middle of its baseline), in pixels,
// x to the right and y down as the images run.
struct TitleInk {
  double mass = 0;
  double left = 0, right = 0, top = 0, bottom = 0;  // the ink's box
  double below = 0, above = 0;                      // ink mass below and above the anchor
  double below_x = 0, above_x = 0;                  // mean x of the ink below and above

  // The heavy "MMM" starts the title: a title read from the bottom up has it below.
  bool reads_upward() const { return below > 2 * above; }
  // Its letters stand left of the baseline, the underscores hang right of it, whichever
  // end the title starts from.
  bool tops_to_the_left(double size) const {
    const double letters = below > above ? below_x : above_x;
    const double underscores = below > above ? above_x : below_x;
    return letters < 0 && underscores > letters + 0.2 * size;
  }
};

std::ostream& operator<<(std::ostream& out, const TitleInk& t) {
  return out << "box x " << t.left << ".." << t.right << " y " << t.top << ".." << t.bottom
             << ", mass below " << t.below << " above " << t.above << ", mean x below "
             << t.below_x << " above " << t.above_x;
}

// The ink of the band of columns a quarter-turned title fills beside its anchor: from
// two font sizes to its left (the tops of the letters) to one to its right. Nothing else
// of the plot is drawn there.
TitleInk title_ink(const Ink& ink, double ax, double ay, double size) {
  TitleInk t;
  const int x0 = std::max(0, static_cast<int>(ax - 2 * size));
  const int x1 = std::min(ink.width - 1, static_cast<int>(ax + size));
  double below_sx = 0, above_sx = 0;
  t.left = t.top = 1e9;
  t.right = t.bottom = -1e9;
  for (int y = 0; y < ink.height; ++y)
    for (int x = x0; x <= x1; ++x) {
      const int d = ink.at(x, y);
      if (d < 64) continue;
      const double px = x + 0.5 - ax, py = y + 0.5 - ay;
      t.mass += d;
      t.left = std::min(t.left, px);
      t.right = std::max(t.right, px);
      t.top = std::min(t.top, py);
      t.bottom = std::max(t.bottom, py);
      (py > 0 ? t.below : t.above) += d;
      (py > 0 ? below_sx : above_sx) += d * px;
    }
  if (t.below > 0) t.below_x = below_sx / t.below;
  if (t.above > 0) t.above_x = above_sx / t.above;
  return t;
}

// One attribute of the title's <text> element.
double title_attribute(const std::string& svg, const std::string& name) {
  const std::string xpath = "string(//*[local-name()='text'][.='" + kTitle + "']/@" + name + ")";
  auto r = run_command("xmllint --xpath " + testing_support::quoted(xpath) + " " +
                       testing_support::quoted(svg));
  EXPECT_EQ(r.status, 0) << r.output;
  return std::strtod(r.output.c_str(), nullptr);
}

TEST(RotatedText, TheYAxisTitleTurnsTheSameWayInPdfSvgAndPng) {
  REQUIRE_READER("pdftoppm");
  REQUIRE_READER("rsvg-convert");
  REQUIRE_READER("xmllint");
  testing_support::TempDir dir;
  // The title led by "<" stands twice as far from the axis, clear of its numbers.
  TankFiles files(dir, false, [](data::PlotParams& p) {
    p.YLABEL = "<" + kTitle;
    p.IYAX[1] = 1;  // one Y axis: the second's title would stand in the title's band
    p.XTYPE = "LIN";
    for (auto& label : p.LABTXT) label = "";
    for (auto& note : p.NOTE) note = "";
  });
  for (const char* ext : {".pdf", ".svg", ".png"}) {
    app::PlotRequest r;
    r.data = files.data;
    r.params = files.params;
    r.out = dir.file(std::string("figure") + ext);
    r.dpi = kDpi;  // at the default size: the layout keeps the pushed-out title on it
    std::ostringstream fits;
    auto failure = app::run_plot_command(r, fits);
    ASSERT_FALSE(failure) << ext << ": " << failure->message;
  }
  auto file = [&](const char* name) { return testing_support::quoted(dir.file(name)); };
  const std::string dpi = std::to_string(kDpi);
  auto pdf = run_command("pdftoppm -png -singlefile -r " + dpi + " " + file("figure.pdf") + " " +
                         file("from-pdf"));
  ASSERT_EQ(pdf.status, 0) << pdf.output;
  auto svg = run_command("rsvg-convert -d " + dpi + " -p " + dpi + " -o " + file("from-svg.png") +
                         " " + file("figure.svg"));
  ASSERT_EQ(svg.status, 0) << svg.output;

  // The anchor and size of the title, in page points of the figure, which all three
  // formats share.
  const double ax = title_attribute(dir.file("figure.svg"), "x") * kPixelsPerPoint;
  const double ay = title_attribute(dir.file("figure.svg"), "y") * kPixelsPerPoint;
  const double size = title_attribute(dir.file("figure.svg"), "font-size") * kPixelsPerPoint;
  ASSERT_GT(size, 4.0) << "the title's <text> was not found";

  struct Rendering {
    const char* format;
    std::string png;
    TitleInk title;
  } renderings[] = {{"PDF", dir.file("from-pdf.png"), {}},
                    {"SVG", dir.file("from-svg.png"), {}},
                    {"PNG", dir.file("figure.png"), {}}};
  Ink first;
  for (Rendering& g : renderings) {
    Ink ink = load_ink(g.png);
    ASSERT_GT(ink.width, 0) << g.format << ": the rendering does not decode";
    if (first.width == 0) first = ink;
    EXPECT_NEAR(ink.width, first.width, 1) << g.format << ": one page at one resolution";
    EXPECT_NEAR(ink.height, first.height, 1) << g.format;
    g.title = title_ink(ink, ax, ay, size);
    SCOPED_TRACE(std::string(g.format) + ": " + testing::PrintToString(g.title));
    ASSERT_GT(g.title.mass, 0) << "no ink beside the title's anchor";
    // A quarter turn: long upright, thin across, its baseline through the anchor.
    EXPECT_GT(g.title.bottom - g.title.top, 3 * (g.title.right - g.title.left));
    EXPECT_TRUE(g.title.reads_upward()) << "the heavy \"MMM\" belongs at the bottom";
    EXPECT_TRUE(g.title.tops_to_the_left(size)) << "letters left of the baseline, _ right";
  }
  // The three agree with one another to a fraction of a letter.
  const double tolerance = std::max(2.0, 0.15 * size);
  for (const Rendering& g : renderings) {
    const TitleInk& a = renderings[0].title;
    const TitleInk& b = g.title;
    EXPECT_NEAR(b.left, a.left, tolerance) << g.format << " against PDF";
    EXPECT_NEAR(b.right, a.right, tolerance) << g.format << " against PDF";
    EXPECT_NEAR(b.top, a.top, tolerance) << g.format << " against PDF";
    EXPECT_NEAR(b.bottom, a.bottom, tolerance) << g.format << " against PDF";
    EXPECT_NEAR(b.below_x, a.below_x, tolerance) << g.format << " against PDF";
    EXPECT_NEAR(b.above_x, a.above_x, tolerance) << g.format << " against PDF";
  }
}

}  // namespace
