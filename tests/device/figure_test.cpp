// The figure devices (30 PDF, 31 SVG, 32 PNG) through the primitives: the name question,
// the files their readers take, the crop, the clipping, the colours and the characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <vector>

#include "device/device.h"
#include "device/figure.h"
#include "device/figure_reduce.h"
#include "device_fixture.h"
#include "support/png_pixels.h"
#include "support/readers.h"

namespace device {
namespace {

using testing_support::quoted;
using testing_support::run_command;

// A grid frame in bright red, a curve that leaves the grid (clipped), a label with the
// CP437 degree sign and a note at the left edge of the page, on device `idev`.
void draw_sample(Library& lib, bool clip) {
  std::vector<float> fx{0, 1, 1, 0, 0}, fy{0, 0, 1, 1, 0};
  PLINE(lib, fx, fy, 5, 1201, 0);
  clip_to_grid(lib, clip);
  std::vector<float> cx{0.5f, 5.0f}, cy{0.5f, 0.5f};
  PLINE(lib, cx, cy, 2, 901, 0);
  SYMBL(lib, cx[0], cy[0], 104);
  clip_to_grid(lib, false);
  PTEXT(lib, 0.5f, 0.8f, 1, 0.2f, 0.0f, 22, "Water at 20\xF8" "C", 1500 + 14);
  PTEXT(lib, 0.2f, 0.5f, 4, 0.15f, 90.0f, 21, "Side note", 1500 + 9);
  PLTEND(lib);
}

using Image = testing_support::PngPixels;

Image decode_png(const std::string& path) { return testing_support::read_png_pixels(path); }

// The box of clearly red pixels, as fractions of the image: x0, y0, x1, y1.
std::array<double, 4> red_box(const Image& img) {
  int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint32_t c = img.at(x, y);
      int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
      // Thin lines are antialiased to pink: red clearly above green and blue.
      if (r > g + 50 && r > b + 50) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
  return {double(x0) / img.width, double(y0) / img.height, double(x1 + 1) / img.width,
          double(y1 + 1) / img.height};
}

struct FigurePlot : DeviceFixture {
  FigurePlot(int32_t idev, const std::string& keys) : DeviceFixture(keys) {
    PLTBEG(lib, idev, kLibraryLevel);
  }
};

// The figure device of a file name's extension.
int32_t device_for(const std::string& path) {
  return path.ends_with("pdf") ? dev::PDF : path.ends_with("svg") ? dev::SVG : dev::PNG;
}

TEST(FigureDevices, TheNameIsAskedAndEachFormatsReaderTakesTheFile) {
  REQUIRE_READER("pdftotext");
  REQUIRE_READER("xmllint");
  REQUIRE_READER("rsvg-convert");
  testing_support::TempDir dir;
  for (const char* name : {"f.pdf", "f.svg", "f.png"}) {
    const std::string path = dir.file(name);
    FigurePlot f(device_for(path), path + "<Enter><Enter>");
    EXPECT_NE(f.screen_text().find(" Enter file name for "), std::string::npos);
    draw_sample(f.lib, true);
    EXPECT_EQ(f.lib.fig.error, "");
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
  }
  auto text = run_command("pdftotext " + quoted(dir.file("f.pdf")) + " -");
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.output.find("Water at 20°C"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Side note"), std::string::npos) << text.output;
  EXPECT_EQ(run_command("xmllint --noout " + quoted(dir.file("f.svg"))).status, 0);
  EXPECT_NE(testing_support::read_file(dir.file("f.svg")).find(">Water at 20°C</text>"),
            std::string::npos);
  EXPECT_EQ(run_command("rsvg-convert -o " + quoted(dir.file("svg.png")) + " " +
                        quoted(dir.file("f.svg"))).status, 0);
  EXPECT_GT(decode_png(dir.file("f.png")).width, 0);
}

TEST(FigureDevices, TheGridFrameSitsAtTheSamePlaceInEveryFormat) {
  REQUIRE_READER("pdftoppm");
  REQUIRE_READER("rsvg-convert");
  testing_support::TempDir dir;
  for (const char* name : {"f.pdf", "f.svg", "f.png"}) {
    const std::string path = dir.file(name);
    FigurePlot f(device_for(path), path + "<Enter><Enter>");
    draw_sample(f.lib, true);
  }
  ASSERT_EQ(run_command("pdftoppm -r 150 -png -singlefile " + quoted(dir.file("f.pdf")) + " " +
                        quoted(dir.file("pdf"))).status, 0);
  ASSERT_EQ(run_command("rsvg-convert -o " + quoted(dir.file("svg.png")) + " " +
                        quoted(dir.file("f.svg"))).status, 0);
  auto png = red_box(decode_png(dir.file("f.png")));
  for (const char* rendered : {"pdf.png", "svg.png"}) {
    auto other = red_box(decode_png(dir.file(rendered)));
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(other[k], png[k], 0.01) << rendered << " side " << k;
  }
  // The frame is not the whole drawing: the note on the left is cropped in too.
  EXPECT_GT(png[0], 0.05);
}

// Ghostscript's box of what a PostScript file draws, in points: x0, y0, x1, y1.
std::array<double, 4> ghostscript_bbox(const std::string& path) {
  auto gs = run_command("gs -dSAFER -dBATCH -dNOPAUSE -dQUIET -sDEVICE=bbox " + quoted(path));
  std::array<double, 4> b{};
  size_t at = gs.output.find("%%HiResBoundingBox: ");
  if (at == std::string::npos ||
      std::sscanf(gs.output.c_str() + at, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &b[0], &b[1],
                  &b[2], &b[3]) != 4)
    ADD_FAILURE() << gs.output;
  return b;
}

TEST(FigureDevices, TheGridFrameSitsWhereThePostScriptPagePutsIt) {
  REQUIRE_READER("gs");
  testing_support::TempDir dir;
  // Device 28 upright (portrait): the frame alone, and the whole plot; its curve is not
  // clipped on paper, so the figure's is not either.
  auto postscript = [&](const std::string& name, bool whole) {
    DeviceFixture f(dir.file(name) + "<Enter>P<Enter>");
    PLTBEG(f.lib, 2808, kLibraryLevel);
    PSSCAL(f.lib, 1);
    if (whole) {
      draw_sample(f.lib, false);
    } else {
      std::vector<float> fx{0, 1, 1, 0, 0}, fy{0, 0, 1, 1, 0};
      PLINE(f.lib, fx, fy, 5, 1201, 0);
      PLTEND(f.lib);
    }
    return ghostscript_bbox(dir.file(name));
  };
  const auto frame = postscript("frame.ps", false), drawing = postscript("whole.ps", true);
  // The frame as fractions of the drawing, from the top left as an image has them.
  const double w = drawing[2] - drawing[0], h = drawing[3] - drawing[1];
  const std::array<double, 4> on_paper = {(frame[0] - drawing[0]) / w, (drawing[3] - frame[3]) / h,
                                          (frame[2] - drawing[0]) / w, (drawing[3] - frame[1]) / h};

  const std::string png = dir.file("f.png");
  FigurePlot f(dev::PNG, png + "<Enter>page<Enter>");
  draw_sample(f.lib, false);
  const Image img = decode_png(png);
  ASSERT_GT(img.width, 0);
  const double margin = kFigureMargin * f.lib.fig.dpi / 72.0;
  const auto red = red_box(img);
  const double iw = img.width - 2 * margin, ih = img.height - 2 * margin;
  const std::array<double, 4> in_figure = {(red[0] * img.width - margin) / iw,
                                           (red[1] * img.height - margin) / ih,
                                           (red[2] * img.width - margin) / iw,
                                           (red[3] * img.height - margin) / ih};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(in_figure[k], on_paper[k], 0.01) << "side " << k;
}

// The numbers of the first path in `svg` whose d attribute starts with `start`.
std::vector<double> path_numbers(const std::string& svg, const std::string& start) {
  std::vector<double> v;
  size_t at = svg.find(" d=\"" + start);
  if (at == std::string::npos) return v;
  const char* p = svg.c_str() + at + 4;
  while (*p != '"') {
    char* end = nullptr;
    double d = std::strtod(p, &end);
    if (end == p) {
      ++p;  // a path command letter or a blank
      continue;
    }
    v.push_back(d);
    p = end;
  }
  return v;
}

TEST(FigureDevices, ADenseCurveIsDrawnWithinAPrintersDotOfEveryPoint) {
  testing_support::TempDir dir;
  const std::string path = dir.file("dense.svg");
  FigurePlot f(dev::SVG, path + "<Enter><Enter>");
  const int n = 100001;
  std::vector<float> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    x[i] = static_cast<float>(i) / (n - 1);
    y[i] = 0.5f + 0.4f * std::sin(20.0f * x[i]);
  }
  std::vector<float> diagonal{0, 1};
  PLINE(f.lib, diagonal, diagonal, 2, 1, 0);  // gives the window's place in the file
  PLINE(f.lib, x, y, n, 1, 0);
  PLINE(f.lib, x, y, n, 0, 1);  // plus signs only
  PLTEND(f.lib);
  const std::string svg = testing_support::read_file(path);
  // Stroked paths (the window, the line, then the markers over as many paths as their
  // count needs), and filled ones: the ink of stacks of markers.
  std::vector<std::vector<double>> paths;
  std::vector<double> stacks;
  for (size_t at = svg.find(" d=\"M"); at != std::string::npos; at = svg.find(" d=\"M", at + 1)) {
    const std::vector<double> numbers = path_numbers(svg.substr(at), "M");
    const size_t tag = svg.rfind("<path", at);
    if (svg.compare(tag, 12, "<path fill=\"") == 0) stacks.insert(stacks.end(), numbers.begin(), numbers.end());
    else paths.push_back(numbers);
  }
  ASSERT_GE(paths.size(), 3u);
  const std::vector<double>&map = paths[0], &line = paths[1];
  std::vector<double> m;
  for (size_t k = 2; k < paths.size(); ++k) m.insert(m.end(), paths[k].begin(), paths[k].end());
  ASSERT_EQ(map.size(), 4u);
  auto file_x = [&](float v) { return map[0] + (map[2] - map[0]) * v; };
  auto file_y = [&](float v) { return map[1] + (map[3] - map[1]) * v; };
  // Beyond the tolerance: the file's two decimals, in the points and in the mapping.
  const double slack = 0.02;

  EXPECT_LT(line.size() / 2, static_cast<size_t>(n / 4)) << "a dense curve keeps few points";
  EXPECT_NEAR(line[0], file_x(x[0]), slack) << "the first point is kept";
  EXPECT_NEAR(line[line.size() - 1], file_y(y[n - 1]), slack) << "and the last";
  size_t seg = 0;
  double worst = 0;
  for (int i = 0; i < n; ++i) {
    const double px = file_x(x[i]), py = file_y(y[i]);
    while (seg + 4 < line.size() && line[seg + 2] < px) seg += 2;
    const double x0 = line[seg], y0 = line[seg + 1], x1 = line[seg + 2], y1 = line[seg + 3];
    const double len2 = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
    const double t = len2 > 0 ? std::clamp(((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / len2, 0.0, 1.0) : 0;
    worst = std::max(worst, std::hypot(px - (x0 + t * (x1 - x0)), py - (y0 + t * (y1 - y0))));
  }
  EXPECT_LE(worst, kPrintDot + slack);

  // Markers: a plus is M (x - r, y) h 2r m -r -r v 2r, six numbers, r its reach
  // (3 points at symbol factor 1, scaled for the figures). Every point is within a dot of
  // the marker drawn last (the curve never comes back to a dot it left), which is at one
  // of the points, or within a dot of the points of a stack of them where the curve
  // climbs steeply. A stack of plus signs is two rectangles, M x0 y0 H x1 V y1 H x0 z:
  // its level stroke r either side of the points and its upright one r above and below.
  const double r = 3.0 * kFigureMarkerScale;
  constexpr size_t kPlus = 6;  // numbers of a plus
  ASSERT_EQ(m.size() % kPlus, 0u);
  ASSERT_EQ(stacks.size() % 10, 0u);
  EXPECT_LT(m.size() / kPlus, static_cast<size_t>(n / 3)) << "markers within a dot of one drawn are left out";
  EXPECT_GT(stacks.size(), 0u) << "where the curve climbs, its markers stack";
  struct Points {
    double x0, x1, y0, y1;
  };
  std::vector<Points> stacked;
  for (size_t s = 0; s < stacks.size(); s += 10)
    stacked.push_back({std::min(stacks[s], stacks[s + 2]) + r, std::max(stacks[s], stacks[s + 2]) - r,
                       std::min(stacks[s + 6], stacks[s + 8]) + r, std::max(stacks[s + 6], stacks[s + 8]) - r});
  auto off = [](double v, double lo, double hi) { return std::max({0.0, lo - v, v - hi}); };
  size_t k = 0, first_stack = 0;
  worst = 0;
  for (int i = 0; i < n; ++i) {
    const double px = file_x(x[i]), py = file_y(y[i]);
    if (k + kPlus < m.size() && std::fabs(m[k + kPlus] + r - px) < slack && std::fabs(m[k + kPlus + 1] - py) < slack)
      k += kPlus;
    double best = std::max(std::fabs(m[k] + r - px), std::fabs(m[k + 1] - py));
    while (first_stack < stacked.size() && stacked[first_stack].x1 < px - 2 * kPrintDot) ++first_stack;
    for (size_t s = first_stack; s < stacked.size() && stacked[s].x0 <= px + kPrintDot; ++s)
      best = std::min(best, std::max(off(px, stacked[s].x0, stacked[s].x1), off(py, stacked[s].y0, stacked[s].y1)));
    worst = std::max(worst, best);
  }
  EXPECT_EQ(k + kPlus, m.size()) << "every marker drawn is at one of the points";
  EXPECT_LE(worst, kPrintDot + slack);
}

TEST(FigureDevices, ClippedCurvesStayInsideTheGridAndTheCropFollowsTheDrawing) {
  testing_support::TempDir dir;
  Image img[2];
  for (int clip = 0; clip < 2; ++clip) {
    const std::string path = dir.file("c" + std::to_string(clip) + ".png");
    FigurePlot f(dev::PNG, path + "<Enter>page<Enter>");
    f.lib.fig.dpi = 144;
    draw_sample(f.lib, clip == 1);
    img[clip] = decode_png(path);
    ASSERT_GT(img[clip].width, 0);
  }
  // The unclipped curve runs 4 grid widths past the frame; the clipped one ends at it.
  // Grid width: 10 of 23.46 page units on 720 points.
  const double grid = 2 * 720.0 * 10.0 / 23.46;  // pixels at 144 dpi
  EXPECT_NEAR(img[0].width - img[1].width, 4 * grid, 4 * grid * 0.01);
  auto frame = red_box(img[1]);
  // The clipped figure ends at the frame plus the 1/8-inch margin.
  EXPECT_NEAR((1.0 - frame[2]) * img[1].width, 2 * kFigureMargin, 2.0);
}

TEST(FigureDevices, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  testing_support::TempDir dir;
  const std::string old_file = dir.file("old.svg"), fresh = dir.file("new.svg");
  testing_support::write_file(old_file, "old");
  FigurePlot f(dev::SVG, old_file + "<Enter>N" + fresh + "<Enter><Enter>");
  draw_sample(f.lib, false);
  EXPECT_EQ(testing_support::read_file(old_file), "old");
  EXPECT_TRUE(std::filesystem::exists(fresh));

  FigurePlot g(dev::SVG, old_file + "<Enter>Y<Enter>");
  draw_sample(g.lib, false);
  EXPECT_NE(testing_support::read_file(old_file), "old");
}

TEST(FigureDevices, AFigureThatCannotBeWrittenIsReportedAndLeavesNoFile) {
  testing_support::TempDir dir;
  const std::string path = dir.file("no/such/dir/f.pdf");
  FigurePlot f(dev::PDF, path + "<Enter><Enter><Enter>");
  draw_sample(f.lib, false);
  EXPECT_EQ(f.lib.fig.error.rfind(path + ": ", 0), 0u) << f.lib.fig.error;
  EXPECT_NE(f.screen_text().find(" ***** ERROR - PDF output to " + path + " failed"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

TEST(FigureColours, ScreenColoursAsTheyPrintOnWhitePaper) {
  struct Case {
    int32_t colour;
    Rgb rgb;
  } cases[] = {{0, {255, 255, 255}}, {7, {0, 0, 0}},        {15, {0, 0, 0}},
               {6, {184, 134, 11}},  {14, {184, 134, 11}},  {16, {255, 255, 255}},
               {31, {0, 0, 0}},      {-1, {0, 0, 0}}};
  for (const Case& c : cases) EXPECT_EQ(paper_colour(c.colour), c.rgb) << c.colour;
  // Every other colour is readable on paper: none is near white.
  for (int32_t c = 1; c < 16; ++c) {
    Rgb rgb = paper_colour(c);
    EXPECT_LT(rgb.r + rgb.g + rgb.b, 3 * 200) << c;
  }
}

TEST(FigureText, Cp437BecomesUnicode) {
  EXPECT_EQ(cp437_to_utf8("20\xF8" "C"), "20°C");
  EXPECT_EQ(cp437_to_utf8("\xE6s \xF1 1%"), "µs ± 1%");
  EXPECT_EQ(cp437_to_utf8("a<b&c"), "a<b&c");
  // The edges of the plain ASCII range: 126 stays, 127 and the control bytes are the
  // screen's symbols, never raw bytes an XML or PDF reader refuses.
  EXPECT_EQ(cp437_to_utf8("~\x7F\x01"), "~⌂☺");
}

}  // namespace
}  // namespace device
