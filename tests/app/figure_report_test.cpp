// A figure for a report, made by `miradox plot` with the default settings: a plot with two
// Y axes, a LOG X axis, legend labels, a note with "20°C" and markers on both X limits.
// Its PDF is the size asked, with 9-point numbers and 1-point curves; rendered, it has a
// black frame and numbers, a light-grey grid, no dark gold, and every marker whole; the
// PNG says its resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "app/plot_command.h"
#include "data/data.h"
#include "screen/screen.h"
#include "support/png_pixels.h"
#include "support/readers.h"
#include "support/test_support.h"
#include "report_fixture.h"

namespace {

using testing_support::run_command;

constexpr double kCm = 72 / 2.54;

std::optional<app::Failure> plot(const ReportFiles& files, const std::string& out,
                                 double width = 0, double height = 0) {
  app::PlotRequest r;
  r.data = files.data;
  r.params = files.params;
  r.out = out;
  if (width > 0) {
    r.width = width;
    r.height = height;
  }
  std::ostringstream fits;
  return app::run_plot_command(r, fits);
}

struct Rgb {
  int r, g, b;
};

struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> px;
  const Rgb& at(int x, int y) const { return px[static_cast<size_t>(y * width + x)]; }
};

Image decode_png(const std::string& path) {
  const testing_support::PngPixels png = testing_support::read_png_pixels(path);
  Image img{png.width, png.height, {}};
  img.px.reserve(png.px.size());
  for (uint32_t c : png.px)
    img.px.push_back({static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)});
  return img;
}

// A figure rendered at 150 dpi: the PDF through pdftoppm, the PNG as written.
Image rendered(const std::string& figure, const testing_support::TempDir& dir) {
  if (!figure.ends_with(".pdf")) return decode_png(figure);
  const std::string stem = dir.file("rendered");
  EXPECT_EQ(run_command("pdftoppm -r 150 -png -singlefile " + testing_support::quoted(figure) + " " + testing_support::quoted(stem)).status, 0);
  return decode_png(stem + ".png");
}

bool black(const Rgb& c) { return std::max({c.r, c.g, c.b}) < 40; }
bool light_grey(const Rgb& c) {
  return std::abs(c.r - c.g) < 8 && std::abs(c.g - c.b) < 8 && c.r >= 150 && c.r <= 235;
}
// The old figures' dark gold (184, 134, 11), as the middle of a line of it renders.
bool dark_gold(const Rgb& c) {
  return std::abs(c.r - 184) < 12 && std::abs(c.g - 134) < 12 && std::abs(c.b - 11) < 12;
}
// The print palette's vermillion (213, 94, 0), the colour of the pressure curve (bright
// red), at any strength over white or black: its hue, (r - g) / (r - b) = 0.56, tells it
// from the palette's orange (0.31) and from greys.
bool vermillion(const Rgb& c) {
  const double chroma = c.r - c.b;
  return chroma > 40 && (c.r - c.g) / chroma > 0.45 && (c.r - c.g) / chroma < 0.7;
}

// The pixel counts of the groups of touching pixels of a colour, left to right by the
// group's leftmost pixel.
std::vector<std::pair<int, int>> blobs(const Image& img, bool (*is)(const Rgb&)) {
  std::vector<int> seen(img.px.size(), 0);
  std::vector<std::pair<int, int>> found;  // leftmost x, pixel count
  for (int y0 = 0; y0 < img.height; ++y0)
    for (int x0 = 0; x0 < img.width; ++x0) {
      const size_t i0 = static_cast<size_t>(y0 * img.width + x0);
      if (seen[i0] || !is(img.px[i0])) continue;
      std::vector<std::pair<int, int>> stack{{x0, y0}};
      seen[i0] = 1;
      int count = 0, left = x0;
      while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        ++count;
        left = std::min(left, x);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
            const size_t n = static_cast<size_t>(ny * img.width + nx);
            if (!seen[n] && is(img.px[n])) {
              seen[n] = 1;
              stack.push_back({nx, ny});
            }
          }
      }
      found.push_back({left, count});
    }
  std::sort(found.begin(), found.end());
  return found;
}

struct Size {
  const char* name;
  double width, height;  // points; 0: the default
};
const Size kSizes[] = {{"default 16 cm x 12 cm", 0, 0}, {"8 cm x 6 cm", 8 * kCm, 6 * kCm}};

TEST(ReportFigure, ThePdfIsTheSizeAskedWithNinePointNumbersAndOnePointCurves) {
  REQUIRE_READER("pdfinfo");
  REQUIRE_READER("pdftotext");
  REQUIRE_READER("qpdf");
  testing_support::TempDir dir;
  ReportFiles files(dir, false);
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
    const std::string pdf = dir.file("figure.pdf");
    auto failure = plot(files, pdf, size.width, size.height);
    ASSERT_FALSE(failure) << failure->message;

    double w = 0, h = 0;
    auto info = run_command("pdfinfo " + testing_support::quoted(pdf));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info.output, m, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts")))
        << info.output;
    w = std::stod(m[1]);
    h = std::stod(m[2]);
    EXPECT_NEAR(w, size.width > 0 ? size.width : 16 * kCm, 1.0);
    EXPECT_NEAR(h, size.height > 0 ? size.height : 12 * kCm, 1.0);

    // The axis numbers are the words made only of digits: the Y numbers 90 .. 220, the
    // temperatures and the LOG axis's multipliers at 9 points, the LOG axis's raised
    // decade exponents at 0.7 of that.
    auto text = run_command("pdftotext -bbox " + testing_support::quoted(pdf) + " -");
    std::regex word("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([0-9.]+)</word>");
    int nine = 0, exponents = 0;
    for (auto it = std::sregex_iterator(text.output.begin(), text.output.end(), word);
         it != std::sregex_iterator(); ++it) {
      const double height = std::stod((*it)[2]) - std::stod((*it)[1]);
      if (std::fabs(height - 9.0) <= 1.0) ++nine;
      else if (std::fabs(height - 0.7 * 9.0) <= 0.7) ++exponents;
      else ADD_FAILURE() << "number " << (*it)[3] << " is " << height << " points high";
    }
    EXPECT_GT(nine, 20);
    EXPECT_EQ(exponents, 3) << "10 to the 0, 1 and 2";
    EXPECT_NE(text.output.find("20°C"), std::string::npos);

    // The content's line widths: 1 for the curves (and legend lines), 0.8 for the frame
    // and ticks, 0.6 for the markers, 0.4 for the grid, 0.25 for the LOG axis's
    // in-decade lines; nothing else.
    const std::string qdf = dir.file("figure.qdf");
    ASSERT_EQ(run_command("qpdf --qdf --object-streams=disable " + testing_support::quoted(pdf) + " " + testing_support::quoted(qdf)).status, 0);
    const std::string content = testing_support::read_file(qdf);
    std::set<double> widths;
    std::regex width_op("(^|\\s)([0-9.]+) w\\s");
    for (auto it = std::sregex_iterator(content.begin(), content.end(), width_op); it != std::sregex_iterator(); ++it)
      widths.insert(std::stod((*it)[2]));
    EXPECT_EQ(widths, (std::set<double>{0.25, 0.4, 0.6, 0.8, 1.0}));
  }
}

TEST(ReportFigure, RenderedItHasABlackFrameAGreyGridNoGoldAndSaysItsResolution) {
  REQUIRE_READER("pdftoppm");
  testing_support::TempDir dir;
  ReportFiles files(dir, false);
  for (const char* name : {"figure.pdf", "figure.png"}) {
    SCOPED_TRACE(name);
    const std::string out = dir.file(name);
    auto failure = plot(files, out);
    ASSERT_FALSE(failure) << failure->message;
    const Image img = rendered(out, dir);
    ASSERT_GT(img.width, 0);
    // 16 cm at 150 dpi.
    EXPECT_NEAR(img.width, 16 / 2.54 * 150, 2);
    long dark = 0, grey = 0, gold = 0;
    for (const Rgb& c : img.px) {
      dark += black(c);
      grey += light_grey(c);
      gold += dark_gold(c);
    }
    EXPECT_GT(dark, 3000) << "frame, ticks, numbers and titles in black";
    EXPECT_GT(grey, 1000) << "the grid in light grey";
    EXPECT_EQ(gold, 0) << "nothing in the screen's dark gold";
  }
  // The PNG written says it is 150 dots per inch: its pHYs chunk, in dots per metre.
  const std::string png = testing_support::read_file(dir.file("figure.png"));
  const size_t at = png.find("pHYs");
  ASSERT_NE(at, std::string::npos);
  ASSERT_LT(at, png.find("IDAT")) << "the chunk comes before the image data";
  auto be32 = [&](size_t i) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<uint8_t>(png[i + k]);
    return v;
  };
  EXPECT_EQ(be32(at + 4), be32(at + 8)) << "square pixels";
  EXPECT_EQ(std::lround(be32(at + 4) * 0.0254), 150);
  EXPECT_EQ(png[at + 12], '\x01') << "the unit is the metre";
  // The chunk's CRC (over its type and data), as a reader checks it.
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = at; i < at + 13; ++i) {
    crc ^= static_cast<uint8_t>(png[i]);
    for (int k = 0; k < 8; ++k) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  EXPECT_EQ(be32(at + 13), crc ^ 0xFFFFFFFFu);
}

TEST(ReportFigure, MarkersOnTheXLimitsAreWholeInEveryFormat) {
  REQUIRE_READER("pdftoppm");
  REQUIRE_READER("rsvg-convert");
  testing_support::TempDir dir;
  ReportFiles files(dir, true);
  for (const char* name : {"m.pdf", "m.svg", "m.png"}) {
    SCOPED_TRACE(name);
    const std::string out = dir.file(name);
    auto failure = plot(files, out);
    ASSERT_FALSE(failure) << failure->message;
    std::string png = out;
    if (out.ends_with(".svg")) {
      png = dir.file("svg.png");
      ASSERT_EQ(run_command("rsvg-convert -d 150 -p 150 -o " + testing_support::quoted(png) + " " + testing_support::quoted(out)).status, 0);
    }
    const Image img = png.ends_with(".pdf") ? rendered(png, dir) : decode_png(png);
    // Twelve boxes, one for each point, and the legend's box (with its line); specks of a
    // few pixels where the palette's colours touch are not markers.
    std::vector<int> counts;
    std::string seen;
    for (auto& [x, n] : blobs(img, vermillion)) {
      seen += " " + std::to_string(n);
      if (n >= 20) counts.push_back(n);
    }
    ASSERT_EQ(counts.size(), 13u) << "pixel counts:" << seen;
    std::vector<int> sorted = counts;
    std::sort(sorted.begin(), sorted.end());
    const double interior = sorted[sorted.size() / 2];
    // A marker cut at the grid's edge keeps half its pixels. Each limit's marker also
    // sits on a line with ticks (the frame on the first, the second Y axis on the last),
    // whose pixels mix with its own: its count is 84 % (cairo, rsvg) to 128 % (pdftoppm)
    // of an interior one's.
    EXPECT_GE(counts.front(), 0.8 * interior) << "the marker on the first X limit";
    EXPECT_LE(counts.front(), 1.35 * interior) << "the marker on the first X limit";
    EXPECT_GE(counts.back(), 0.8 * interior) << "the marker on the last X limit";
    EXPECT_LE(counts.back(), 1.35 * interior) << "the marker on the last X limit";
  }
}

}  // namespace
